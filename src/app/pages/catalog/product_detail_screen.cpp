/*
 * Builds the page for one product from two API answers, the product itself and its activity
 * statistics. create fills a ProductPage setup: its load joins both answers into a
 * ProductDetailRecord, and detailBuild turns that record into a picture pager, a summary, a
 * history teaser and a run of cards. Callbacks that open another screen hold the page through a
 * QPointer and ask it to reload afterwards, so nothing here patches the cards in place. The
 * product id travels beside the record in captured lambdas, because the record has no field for
 * it.
 */
#include "app/pages/catalog/product_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/kit/picture.h"
#include "app/pages/catalog/product_activities_screen.h"
#include "app/pages/catalog/product_badges.h"
#include "app/pages/catalog/product_codes_card.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/products_api.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <QCoreApplication>

// An images array settles the answer by itself, even when it is empty; primary_image_url is read
// only when images is missing or of another type. The order of the array is the order in which
// DetailPicturePager goes through the pictures, starting from the first.
QStringList ProductDetailScreen::pictureUrls(const QJsonObject& product) {
    QStringList out;
    const QJsonValue images = product.value(u"images");
    if (images.isArray()) {
        // Entries that are not objects are skipped, so a list holding a bare string and one object
        // gives a single url.
        for (const QJsonValue& v : images.toArray())
            if (v.isObject()) out << ApiRead::text(v.toObject().value(u"url")).value_or(QString());
        return out;
    }
    const QString primary = ApiRead::text(product.value(u"primary_image_url")).value_or(QString());
    if (!primary.isEmpty()) out << primary;
    return out;
}

namespace {
using R = CorvantaRole;

struct ProductDetailRecord {
    QJsonObject product;
    // Used for amounts when the API names no currency; the load in create also falls back to it
    // for an empty text.
    QString currency = QStringLiteral("€");
    // Zero covers both no activity and a total that could not be read; the history teaser then
    // drops the count.
    qint64 activityTotal = 0;
};
using ProductPage = DetailPage<ProductDetailRecord>;

// Accents for detailCard, kept as raw QRgb because that function makes two colours from each: a 12
// % tint for the tile and the full colour for the icon. Indigo and violet also form the gradient
// of a pager without pictures, and slate is the default icon colour of a lot row.
constexpr QRgb kDetailSky = CorvantaPalette::sky500;
constexpr QRgb kDetailAmber = CorvantaPalette::amber500;
constexpr QRgb kDetailIndigo = CorvantaPalette::indigo600;
constexpr QRgb kDetailGreen = CorvantaPalette::emerald500;
constexpr QRgb kDetailViolet = CorvantaPalette::violet500;
constexpr QRgb kDetailSlateDark = CorvantaPalette::slate900;
constexpr QRgb kDetailSlate = CorvantaPalette::slate500;

// Gives an empty string both for a missing key and for a value from which ApiRead::text gets no
// text, so a caller that must tell missing from empty asks detailPresent first.
QString detailText(const QJsonObject& m, const char* key) { return ApiRead::text(m.value(QLatin1String(key))).value_or(QString()); }
// Tests for a key with a non-null value, not for content: an empty name is present although
// detailText returns nothing for it. Callers that need real content test both, as detailNameOf
// does.
bool detailPresent(const QJsonObject& m, const char* key) {
    const QJsonValue v = m.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}
QString detailYesNo(bool on) { return on ? QCoreApplication::translate("ProductDetailScreen", "Oui") : QCoreApplication::translate("ProductDetailScreen", "Non"); }

CorvantaBox* detailWhiteCard() {
    CorvantaDecoration d = CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::hero);
    d.withBorder(R::color(R::borderSubtle), 1);
    return new CorvantaBox(d);
}

// A card with its tinted icon and bold title over the content.
CorvantaBox* detailCard(const QString& name, const QString& title, char32_t icon, QRgb accent, QLayout* content) {
    auto* card = detailWhiteCard();
    card->setObjectName(name);
    auto* tile = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accent, 0.12), 10));
    tile->setFixedSize(34, 34);
    tile->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 18, QColor::fromRgba(accent)), 0, Qt::AlignCenter)}));
    auto* head = rowLayout({tile, layoutSpace(10), layoutItem(new CorvantaText(title, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary)), 1)});
    // Built with card as its parent, so the widgets of the header and of content become children
    // of card. The caller hands content over and must not put it in another layout.
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::md);
    col->addLayout(head);
    col->addLayout(content);
    return card;
}

// Label over value, one or two columns.
QGridLayout* detailInfoGrid(const QString& prefix, const QList<std::pair<QString, QString>>& items, bool twoColumns) {
    // Returned without a parent, so the caller must add the grid to a layout, which then takes
    // ownership of it.
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(CorvantaSpace::md);
    g->setVerticalSpacing(CorvantaSpace::md);
    const int columns = twoColumns ? 2 : 1;
    for (int i = 0; i < items.size(); ++i) {
        auto* label = new CorvantaText(items[i].first, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        auto* value = new CorvantaText(items[i].second, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary));
        value->setMaxLines(3);
        // The name carries the position, not the meaning: with the prefix productDetailStockValue
        // the fourth item is productDetailStockValue3. Inserting an item in the middle renumbers
        // those after it.
        value->setObjectName(prefix + QString::number(i));
        // Fills row by row. With two columns item 3 lands in row 3 / 2 = 1, column 3 % 2 = 1, and
        // a fifth item stands alone in row 2. With one column the row is i itself.
        g->addLayout(columnLayout({label, layoutSpace(2), value}), i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c) g->setColumnStretch(c, 1);
    return g;
}

// A border of 0 means no border, as the shop rows ask for; the lot rows pass a real colour.
QWidget* detailTintedRow(QLayout* layout, QRgb fill, QRgb border) {
    CorvantaDecoration d = CorvantaDecoration::filled(QColor::fromRgba(fill), 12);
    if (border) d.withBorder(QColor::fromRgba(border), 1);
    auto* box = new CorvantaBox(d);
    box->setLayout(layout);
    return box;
}

// The label becomes part of the message, so SKU gives "SKU copié".
void detailCopy(QWidget* page, const QString& label, const QString& value) {
    QGuiApplication::clipboard()->setText(value);
    CorvantaSnackBar::show(page, label + QCoreApplication::translate("ProductDetailScreen", " copié"));
}

QWidget* detailCopyRow(QWidget* page, const QString& key, const QString& label, const QString& value) {
    auto* box = new CorvantaTapBox(CorvantaDecoration::filled(R::color(R::surfaceSunken), 12));
    box->setObjectName(QStringLiteral("productDetailCopy_") + key);
    box->setCursor(Qt::PointingHandCursor);
    box->setLayout(rowLayout({LayoutItem(columnLayout({new CorvantaText(label, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)),
                                                       new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary))},
                                                      2),
                                         1),
                              corvantaIcon(LucideIcons::copy, 16, R::color(R::textMuted))},
                             8, {12, 8, 12, 8}));
    // The label and value are captured by copy, so a click copies the text the row was built with.
    // The lambda does not keep the page alive; the guard turns null once the page is destroyed,
    // hence the test.
    QPointer<QWidget> guard(page);
    QObject::connect(box, &CorvantaTapBox::clicked, box, [guard, label, value] {
        if (guard) detailCopy(guard, label, value);
    });
    return box;
}

// ---------------------------------------------------------------- header and summary

class DetailPicturePager : public QWidget {
public:
    // Takes one of three forms: a gradient with an icon when there are no urls, a lone picture for
    // one url, and a picture with arrows and dots for several. Arrows and dots are not in the
    // layout; they float over the picture and are placed by hand.
    explicit DetailPicturePager(const QStringList& urls, int height) : urls_(urls) {
        setObjectName(QStringLiteral("productDetailPictures"));
        // Without pictures the banner is 168 high whatever the caller asked for; otherwise the
        // height from detailBuild applies, 300 or 240.
        setFixedHeight(urls.isEmpty() ? 168 : height);
        auto* stackCol = new QVBoxLayout(this);
        stackCol->setContentsMargins(0, 0, 0, 0);
        if (urls.isEmpty()) {
            CorvantaDecoration d;
            d.gradient = CorvantaGradient::of({kDetailIndigo, kDetailViolet});
            d.corners = CorvantaCorners::all(CorvantaShape::hero);
            auto* box = new CorvantaBox(d);
            box->setObjectName(QStringLiteral("productDetailNoPicture"));
            box->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::image, 64, CorvantaPalette::withAlpha(CorvantaPalette::white, 90)), 0, Qt::AlignCenter)}));
            stackCol->addWidget(box);
            // Leaves before picture_ is set, so show must not be reached in this form; no arrows
            // exist here to call it.
            return;
        }
        picture_ = new PictureBox(LucideIcons::image, 56);
        picture_->setObjectName(QStringLiteral("productDetailPicture"));
        picture_->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }").arg(R::css(R::surfaceSunken)).arg(CorvantaShape::hero));
        stackCol->addWidget(picture_);
        if (urls.size() > 1) {
            auto* prev = corvantaIconButton(LucideIcons::chevronLeft, 20, CorvantaPalette::color(CorvantaPalette::white), 36, CorvantaPalette::withAlpha(CorvantaPalette::slate900, 110), 18, this);
            prev->setObjectName(QStringLiteral("productDetailPicturePrev"));
            auto* next = corvantaIconButton(LucideIcons::chevronRight, 20, CorvantaPalette::color(CorvantaPalette::white), 36, CorvantaPalette::withAlpha(CorvantaPalette::slate900, 110), 18, this);
            next->setObjectName(QStringLiteral("productDetailPictureNext"));
            // Adding the size before taking the remainder keeps the index from going negative:
            // with 3 pictures at index 0, (0 + 3 - 1) % 3 = 2, so going back from the first
            // reaches the last. The next arrow wraps the other way, (2 + 1) % 3 = 0.
            connect(prev, &QToolButton::clicked, this, [this] { show((index_ + urls_.size() - 1) % urls_.size()); });
            connect(next, &QToolButton::clicked, this, [this] { show((index_ + 1) % urls_.size()); });
            prev_ = prev;
            next_ = next;
            // Created after the picture has joined the pager, so it is stacked above it: Qt draws
            // later siblings on top.
            dots_ = new QWidget(this);
            dots_->setObjectName(QStringLiteral("productDetailDots"));
            auto* row = new QHBoxLayout(dots_);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(CorvantaSpace::s);
            for (int i = 0; i < urls.size(); ++i) {
                auto* dot = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 3));
                dot->setFixedHeight(6);
                row->addWidget(dot);
                dotList_ << dot;
            }
        }
        // Comes last, once the dot list is filled, because show sizes the dots and marks the
        // first. The final width of the pager is not known in the constructor, so resizeEvent
        // centres the dots again.
        show(0);
    }
    int index() const { return index_; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // 36 is the button size: in a height of 300 the arrows sit at (300 - 36) / 2 = 132. The
        // next arrow starts at width() - 48, which leaves 12 on its right, the same as the
        // previous one has on its left.
        if (prev_) prev_->move(12, (height() - 36) / 2);
        if (next_) next_->move(width() - 48, (height() - 36) / 2);
        if (dots_) {
            dots_->adjustSize();
            dots_->move((width() - dots_->width()) / 2, height() - 22);
        }
    }

private:
    // Expects an existing picture_ and an index from 0 to urls_.size() - 1, which the arrows keep
    // to through the remainder. An index outside would give an empty source and leave no dot
    // marked.
    void show(int i) {
        index_ = i;
        picture_->setSource(ApiService::resolveAssetUrl(urls_.value(i)));
        for (int d = 0; d < dotList_.size(); ++d) {
            // The current dot is a bar 18 wide and the others are 6, so three pictures take 18 + 6
            // + 6 = 30 plus the gaps, whichever is current.
            dotList_[d]->setFixedWidth(d == i ? 18 : 6);
            dotList_[d]->setDecoration(CorvantaDecoration::filled(d == i ? CorvantaPalette::color(CorvantaPalette::white) : CorvantaPalette::withAlpha(CorvantaPalette::white, 110), 3));
        }
        // The dots have just been given their widths, so the strip is fitted to them before its
        // centre is worked out from dots_->width(); the reverse order would centre it by its old
        // size.
        if (dots_) {
            dots_->adjustSize();
            dots_->move((width() - dots_->width()) / 2, height() - 22);
        }
    }
    QStringList urls_;
    int index_ = 0;
    PictureBox* picture_ = nullptr;
    // The arrows and the dots stay null, and dotList_ empty, unless there are at least two urls;
    // code that touches them has to test first.
    QWidget* prev_ = nullptr;
    QWidget* next_ = nullptr;
    QWidget* dots_ = nullptr;
    QList<CorvantaBox*> dotList_;
};

// The dash stands in for a missing, null or empty name, so that the summary and the codes card
// have something to show.
QString detailNameOf(const QJsonObject& p) {
    const QString n = detailText(p, "name");
    return detailPresent(p, "name") && !n.isEmpty() ? n : QStringLiteral("—");
}

QWidget* detailSummary(const ProductDetailRecord& rec) {
    const AppLocalizations& l = AppLocalizations::current();
    const QJsonObject& p = rec.product;
    auto* card = detailWhiteCard();
    card->setObjectName(QStringLiteral("productDetailSummary"));
    auto* name = new CorvantaText(detailNameOf(p), CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary));
    name->setObjectName(QStringLiteral("productDetailName"));
    name->setMaxLines(2);
    // Joining a list means a product without a SKU ends after its stock, with no separator left
    // hanging.
    QStringList parts{ProductsLabels::typeLabel(l, detailText(p, "type")),
                      ProductBadges::stockQuantityText(p) + QCoreApplication::translate("ProductDetailScreen", " en stock")};
    if (!detailText(p, "sku").isEmpty()) parts << detailText(p, "sku");
    auto* line = new CorvantaText(parts.join(QStringLiteral(" · ")), CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
    line->setObjectName(QStringLiteral("productDetailSummaryLine"));
    line->setMaxLines(2);
    // Both prices are read once and feed the displayed amounts as well as the margin, so the three
    // figures agree with each other.
    const double sale = ProductsFormat::salePrice(p);
    const double cost = ProductsFormat::costPrice(p);
    auto* price = new CorvantaText(ProductsFormat::money(QJsonValue(sale), rec.currency), CorvantaType::font(TypeStyle::title1),
                                   R::color(R::accent));
    price->setObjectName(QStringLiteral("productDetailPrice"));
    auto* costText = new CorvantaText(QCoreApplication::translate("ProductDetailScreen", "Coût ") + ProductsFormat::money(QJsonValue(cost), rec.currency),
                                      CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
    costText->setObjectName(QStringLiteral("productDetailCost"));
    auto* margin = new CorvantaText(ProductDetailTexts::margin(sale, cost), CorvantaType::font(TypeStyle::title3),
                                    QColor::fromRgba(R::statusSuccessFg));
    margin->setObjectName(QStringLiteral("productDetailMargin"));
    auto* marginBox = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(R::statusSuccessBg), 12));
    marginBox->setLayout(columnLayout({new CorvantaText(QCoreApplication::translate("ProductDetailScreen", "Marge"), CorvantaType::font(TypeStyle::caption),
                                                        QColor::fromRgba(R::statusSuccessFg)),
                                       margin},
                                      2, {12, 8, 12, 8}));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(R::css(R::borderSubtle)));
    // The price column takes the stretch, which pushes the margin box to the right edge at its own
    // width.
    card->setLayout(columnLayout({name, layoutSpace(4), line, layoutSpace(12), divider, layoutSpace(12),
                                  rowLayout({LayoutItem(columnLayout({price, costText}, 2), 1), layoutItem(marginBox, 0, Qt::AlignVCenter)})},
                                 0, {18, 16, 18, 16}));
    return card;
}

// ---------------------------------------------------------------- cards

QWidget* detailStockCard(ProductPage* page, const ProductDetailRecord& rec, bool two, std::function<void()> transfer,
                         std::function<void()> adjust) {
    // The two callbacks are used only if their buttons get built: this card decides what is
    // offered, detailBuild decides what a click does.
    const QJsonObject& p = rec.product;
    QList<std::pair<QString, QString>> items{
        {QCoreApplication::translate("ProductDetailScreen", "Quantité"), ProductBadges::stockQuantityText(p)},
        {QCoreApplication::translate("ProductDetailScreen", "Suivi"), detailYesNo(ProductsParse::flag(p.value(u"track_stock")))},
        {QCoreApplication::translate("ProductDetailScreen", "Alerte stock bas"), detailYesNo(ProductsParse::flag(p.value(u"alert_stock")))},
        {QCoreApplication::translate("ProductDetailScreen", "Seuil min."), detailPresent(p, "stock_min") ? detailText(p, "stock_min") : QStringLiteral("0")}};
    // The two limits treat a missing value differently: no stock_min reads 0, while no stock_max
    // drops its row, since a 0 there would read as a real upper limit.
    if (detailPresent(p, "stock_max")) items << std::pair{QCoreApplication::translate("ProductDetailScreen", "Seuil max."), detailText(p, "stock_max")};
    auto* col = new QVBoxLayout;
    col->setSpacing(CorvantaSpace::smPlus);
    col->addLayout(detailInfoGrid(QStringLiteral("productDetailStockValue"), items, two));
    // Usable entries are collected first because the heading depends on them: an array with no
    // objects in it gives no heading and no rows.
    QList<QJsonObject> shops;
    const QJsonValue byShop = p.value(u"stock_by_shop");
    if (byShop.isArray())
        for (const QJsonValue& v : byShop.toArray())
            if (v.isObject()) shops << v.toObject();
    if (!shops.isEmpty()) {
        col->addWidget(new CorvantaText(QCoreApplication::translate("ProductDetailScreen", "Par boutique"), CorvantaType::font(TypeStyle::label),
                                        R::color(R::textPrimary)));
        int i = 0;
        for (const QJsonObject& s : shops) {
            const QString name = detailPresent(s, "shop_name") ? detailText(s, "shop_name") : QCoreApplication::translate("ProductDetailScreen", "Global");
            auto* qty = new CorvantaText(ProductDetailTexts::shopQuantity(ProductsParse::decimal(s.value(u"quantity"))),
                                         CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary));
            qty->setObjectName(QStringLiteral("productDetailShopQty%1").arg(i));
            auto* shopName = new CorvantaText(name, CorvantaType::font(TypeStyle::body), R::color(R::textBody));
            // i moves on only here, after the quantity has used it, so both labels of a shop share
            // a number: the first gets productDetailShopQty0 and productDetailShopName0.
            shopName->setObjectName(QStringLiteral("productDetailShopName%1").arg(i++));
            col->addWidget(detailTintedRow(rowLayout({layoutItem(shopName, 1), qty}, 8, {12, 8, 12, 8}), R::surfaceSunken, 0));
        }
    }
    // Each button needs this right and a registered route. Both are looked up while the card is
    // built, so a change of rights shows in the buttons only after the next build.
    const bool stockRight = ApiService::instance().hasPermission(QStringLiteral("stock.manage"));
    if (stockRight && ScreenRegistry::has(Routes::productStockTransfer)) {
        auto* b = new CorvantaButton(QCoreApplication::translate("ProductDetailScreen", "Transfert / affectation"),
                                     CorvantaButton::Look::outlined, QColor::fromRgba(kDetailSky));
        b->setObjectName(QStringLiteral("productDetailTransfer"));
        b->setLeadingIcon(LucideIcons::arrowLeftRight, 16);
        // The page is the context object, so the connection ends with the page as well as with the
        // button.
        QObject::connect(b, &QPushButton::clicked, page, std::move(transfer));
        col->addWidget(b);
    }
    if (stockRight && ScreenRegistry::has(Routes::productStockAdjust)) {
        auto* b = new CorvantaButton(QCoreApplication::translate("ProductDetailScreen", "Ajuster le stock"), CorvantaButton::Look::outlined,
                                     QColor::fromRgba(kDetailSky));
        b->setObjectName(QStringLiteral("productDetailAdjust"));
        b->setLeadingIcon(LucideIcons::slidersHorizontal, 16);
        QObject::connect(b, &QPushButton::clicked, page, std::move(adjust));
        col->addWidget(b);
    }
    return detailCard(QStringLiteral("productDetailCard_stock"), QCoreApplication::translate("ProductDetailScreen", "Stock"), LucideIcons::package, kDetailSky, col);
}

// Either sign is enough. A product with tracking off but lots on record keeps its card, and one
// with tracking on but no lots gets the card with a message in place of rows.
bool detailHasLots(const QJsonObject& p) {
    const QJsonValue lots = p.value(u"lots");
    return ProductsParse::flag(p.value(u"track_lot")) || (lots.isArray() && !lots.toArray().isEmpty());
}

QWidget* detailLotsCard(const QJsonObject& p) {
    // The same window feeds the caption and each lotRow call, so the number of days announced is
    // the one the rows are judged by.
    const int window = ProductDetailTexts::lotWindow(p);
    auto* col = new QVBoxLayout;
    col->setSpacing(CorvantaSpace::sm);
    col->addWidget(new CorvantaText(QCoreApplication::translate("ProductDetailScreen", "Alerte %1 j avant la DLC").arg(window),
                                    CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)));
    QList<QJsonObject> lots;
    const QJsonValue v = p.value(u"lots");
    if (v.isArray())
        for (const QJsonValue& e : v.toArray())
            if (e.isObject()) lots << e.toObject();
    // Reached, for example, with track_lot on and an empty lots array: detailHasLots lets the card
    // through and this text replaces the rows.
    if (lots.isEmpty())
        col->addWidget(new CorvantaText(QCoreApplication::translate("ProductDetailScreen", "Suivi par lots activé — aucun lot enregistré."),
                                        CorvantaType::font(TypeStyle::body), R::color(R::textBody)));
    // Read once before the loop, so the rows are judged against the same day even if midnight
    // passes meanwhile.
    const QDate today = QDate::currentDate();
    int i = 0;
    for (const QJsonObject& lot : lots) {
        const ProductLotRow row = ProductDetailTexts::lotRow(lot, window, today);
        // The neutral colours stay for a tone other than expired or soon. A tone added later would
        // therefore show as a neutral row, with an amber status text if it has one, since the
        // status tests for expired alone.
        QRgb fill = CorvantaPalette::slate50, border = CorvantaPalette::slate200, icon = kDetailSlate;
        if (row.tone == ProductLotRow::Tone::expired) {
            fill = corvantaAlpha(CorvantaPalette::red500, 0.08).rgba();
            border = corvantaAlpha(CorvantaPalette::red500, 0.30).rgba();
            icon = CorvantaPalette::red500;
        } else if (row.tone == ProductLotRow::Tone::soon) {
            fill = CorvantaPalette::amber50;
            border = CorvantaPalette::amber200;
            icon = CorvantaPalette::amber600;
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(CorvantaSpace::xxs);
        texts->addWidget(new CorvantaText(row.title, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary)));
        auto* line = new CorvantaText(row.line, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        line->setObjectName(QStringLiteral("productDetailLotLine%1").arg(i));
        texts->addWidget(line);
        if (!row.status.isEmpty()) {
            auto* status = new CorvantaText(row.status, CorvantaType::font(TypeStyle::label),
                                            QColor::fromRgba(row.tone == ProductLotRow::Tone::expired ? CorvantaPalette::red500 : CorvantaPalette::amber600));
            status->setObjectName(QStringLiteral("productDetailLotStatus%1").arg(i));
            texts->addWidget(status);
        }
        auto* box = detailTintedRow(rowLayout({layoutItem(corvantaIcon(row.tone == ProductLotRow::Tone::expired ? LucideIcons::triangleAlert
                                                                                                               : LucideIcons::package,
                                                                       18, QColor::fromRgba(icon)),
                                                          0, Qt::AlignTop),
                                               LayoutItem(texts, 1)},
                                              10, {12, 10, 12, 10}),
                                    fill, border);
        // The line, the status and the box of a lot share i, so it may advance only here, at its
        // last use.
        box->setObjectName(QStringLiteral("productDetailLot%1").arg(i++));
        col->addWidget(box);
    }
    return detailCard(QStringLiteral("productDetailCard_lots"),
                      QCoreApplication::translate("ProductDetailScreen", "Lots & péremption"), LucideIcons::calendarClock,
                      kDetailAmber, col);
}

// Blank text counts as no price: two spaces fail once trimmed. Zero is not ruled out, so the text
// 0 passes and is shown as an amount.
bool detailHasPrice(const QJsonObject& p, const char* key) {
    return detailPresent(p, key) && !detailText(p, key).trimmed().isEmpty();
}

QWidget* detailCodesCard(ProductPage* page, const QJsonObject& p) {
    auto* col = new QVBoxLayout;
    col->setSpacing(CorvantaSpace::smPlus);
    // Codes the product lacks are passed on as empty text, a missing name as a dash. The copy rows
    // below are stricter and appear only for a SKU or barcode with content, so a click has
    // something to copy.
    col->addWidget(productCodesCard(detailText(p, "barcode"), detailText(p, "qr_code"), detailNameOf(p), detailText(p, "sku")));
    if (detailPresent(p, "sku") && !detailText(p, "sku").isEmpty())
        col->addWidget(detailCopyRow(page, QStringLiteral("sku"), QStringLiteral("SKU"), detailText(p, "sku")));
    if (detailPresent(p, "barcode") && !detailText(p, "barcode").isEmpty())
        col->addWidget(detailCopyRow(page, QStringLiteral("barcode"), QCoreApplication::translate("ProductDetailScreen", "Code-barres"), detailText(p, "barcode")));
    return detailCard(QStringLiteral("productDetailCard_codes"), QCoreApplication::translate("ProductDetailScreen", "Codes & QR"),
                      LucideIcons::barcode, kDetailViolet, col);
}

// ---------------------------------------------------------------- page actions

void detailReloadIfChanged(QPointer<ProductPage> page, std::optional<bool> changed) {
    // Reloads on an explicit true alone. A false result, no result, or a page destroyed in the
    // meantime leaves things as they are; changed is tested before it is dereferenced.
    if (page && changed && *changed) page->reload();
}

void detailOpenTransfer(ProductPage* page, qint64 id) {
    // The right is tested again at click time, because it may have gone since the button was
    // built; the user is then told instead of the route being opened.
    if (!ApiService::instance().hasPermission(QStringLiteral("stock.manage"))) {
        CorvantaSnackBar::show(page, QCoreApplication::translate("ProductDetailScreen", "Permission stock requise"));
        return;
    }
    // The callback runs when the transfer screen reports back, possibly long after this function
    // has returned, so it holds a QPointer instead of the raw page.
    QPointer<ProductPage> self(page);
    ScreenRegistry::open(page, Routes::productStockTransfer, id, [self](std::optional<bool> r) { detailReloadIfChanged(self, r); });
}

// A true result reloads the whole record, so the quantity, the split by shop and the activity
// total are renewed together rather than one by one.
void detailOpenAdjust(ProductPage* page, qint64 id) {
    QPointer<ProductPage> self(page);
    ScreenRegistry::open(page, Routes::productStockAdjust, id, [self](std::optional<bool> r) { detailReloadIfChanged(self, r); });
}

// No name is passed when the field is missing or null, which keeps that apart from an empty name.
// This callback carries no result, unlike those of the stock screens, so the page reloads whenever
// it is called.
void detailOpenHistory(ProductPage* page, qint64 id, const QJsonObject& product) {
    QPointer<ProductPage> self(page);
    const QString name = detailText(product, "name");
    ProductActivitiesScreen::open(page, id, detailPresent(product, "name") ? std::optional<QString>(name) : std::nullopt, [self] {
        if (self) self->reload();
    });
}

// The caller must be told through finished that the action is over, and the refusal, failure and
// success paths each do so. Nothing is deleted before a confirmed yes.
void detailDelete(ProductPage* page, qint64 id, const QJsonObject& product, std::function<void()> finished) {
    const QString name = detailPresent(product, "name") ? detailText(product, "name") : QCoreApplication::translate("ProductDetailScreen", "ce produit");
    const QString deleted = QCoreApplication::translate("ProductDetailScreen", "Produit supprimé");
    const QString failed = QCoreApplication::translate("ProductDetailScreen", "Erreur");
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("ProductDetailScreen", "« %1 » sera retiré du catalogue.").arg(name);
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<ProductPage> self(page);
    showCorvantaConfirmDialog(page, QCoreApplication::translate("ProductDetailScreen", "Supprimer le produit ?"), QCoreApplication::translate("ProductDetailScreen", "Supprimer"),
                              [self, id, deleted, failed, finished](std::optional<bool> yes) {
                                  // A dialog closed without an answer gives nullopt and counts as
                                  // a no.
                                  if (!self || !yes || !*yes) return finished();
                                  ProductsApi::deleteProduct(id, self, [self, deleted, failed, finished](ApiActionResult r) {
                                      finished();
                                      if (!r.success) {
                                          // A missing error and an empty one both end up as an
                                          // empty string here, so the generic text covers the two
                                          // cases.
                                          const QString e = r.error.value_or(QString());
                                          CorvantaSnackBar::show(self, e.isEmpty() ? failed : e,
                                                                 {CorvantaSnackBar::standardDurationMs, R::color(R::destructive)});
                                          return;
                                      }
                                      // The page closes first; the confirmation shows on the screen below.
                                      QPointer<QWidget> below(self->window());
                                      // Closes with true, the value that detailReloadIfChanged
                                      // takes from other screens as a change. The window was read
                                      // before this call because self may no longer be usable
                                      // after it.
                                      self->finish(true);
                                      if (below) CorvantaSnackBar::show(below, deleted);
                                  });
                              },
                              o);
}

void detailBuild(DetailBody& body, const ProductDetailRecord& rec, ProductPage* page, qint64 id) {
    const AppLocalizations& l = AppLocalizations::current();
    const QJsonObject& p = rec.product;
    const int width = body.width();
    // The picture height follows the width of the window, while the cards below follow that of the
    // body: 300 from a window width of 720, 240 under it.
    body.add(new DetailPicturePager(ProductDetailScreen::pictureUrls(p), page->window()->width() >= 720 ? 300 : 240));
    body.add(detailSummary(rec));

    auto* teaser = new CorvantaTapBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
    teaser->setObjectName(QStringLiteral("productDetailHistoryTeaser"));
    teaser->setCursor(Qt::PointingHandCursor);
    // A total of 12 reads "Historique · 12 événements". With 0, which also stands for an
    // unreadable total, the text makes no claim about the number.
    const QString teaserText = rec.activityTotal < 1
                                   ? QCoreApplication::translate("ProductDetailScreen", "Historique complet")
                                   : QCoreApplication::translate("ProductDetailScreen", "Historique · %1 événements").arg(rec.activityTotal);
    auto* teaserLabel = new CorvantaText(teaserText, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary));
    teaserLabel->setObjectName(QStringLiteral("productDetailHistoryText"));
    auto* teaserCount = new CorvantaText(rec.activityTotal < 1 ? QString() : QString::number(rec.activityTotal), CorvantaType::font(TypeStyle::body),
                                         R::color(R::textMuted));
    teaser->setLayout(rowLayout({corvantaIcon(LucideIcons::history, 18, R::color(R::accent)), layoutSpace(10), layoutItem(teaserLabel, 1),
                                 teaserCount, layoutSpace(6), corvantaIcon(LucideIcons::chevronRight, 16, R::color(R::textMuted))},
                                0, {16, 12, 16, 12}));
    QPointer<ProductPage> self(page);
    // p is a reference into rec, but the capture copies the object itself, so a click still works
    // after rec is gone.
    QObject::connect(teaser, &CorvantaTapBox::clicked, page, [self, id, p] {
        if (self) detailOpenHistory(self, id, p);
    });
    body.add(teaser);

    // The cards: two columns from 900 px of width.
    const bool twoColumns = width >= 900;
    const int cardWidth = twoColumns ? (width - 12) / 2 : width;
    // Chooses how the grids inside the cards are laid out. In one column a width of 600 gives 568,
    // so items sit two by two. At 900 the second card column starts and a card shrinks to (900 -
    // 12) / 2 = 444, which gives 412 and one item per row; two by two returns at 1116, where 552 -
    // 32 = 520.
    const bool twoItems = cardWidth - 32 >= 520;
    QList<QWidget*> cards;
    cards << detailStockCard(page, rec, twoItems,
                             [self, id] {
                                 if (self) detailOpenTransfer(self, id);
                             },
                             [self, id] {
                                 if (self) detailOpenAdjust(self, id);
                             });
    if (detailHasLots(p)) cards << detailLotsCard(p);
    cards << detailCard(QStringLiteral("productDetailCard_classification"), QCoreApplication::translate("ProductDetailScreen", "Classification"),
                        LucideIcons::layers, kDetailIndigo,
                        detailInfoGrid(QStringLiteral("productDetailClassValue"),
                                       {{QCoreApplication::translate("ProductDetailScreen", "Catégorie"), detailPresent(p, "category_name") ? detailText(p, "category_name") : QStringLiteral("—")},
                                        {QCoreApplication::translate("ProductDetailScreen", "Sous-catégorie"),
                                         detailPresent(p, "subcategory_name") ? detailText(p, "subcategory_name") : QStringLiteral("—")},
                                        {QCoreApplication::translate("ProductDetailScreen", "Marque"), detailPresent(p, "brand_name") ? detailText(p, "brand_name") : QStringLiteral("—")},
                                        {QCoreApplication::translate("ProductDetailScreen", "Type"), ProductsLabels::typeLabel(l, detailText(p, "type"))}},
                                       twoItems));
    // One price with content is enough for the card, and each is tested again for its own row, so
    // a lone wholesale price gives a card with a single row.
    if (detailHasPrice(p, "min_sale_price") || detailHasPrice(p, "wholesale_price")) {
        QList<std::pair<QString, QString>> prices;
        if (detailHasPrice(p, "min_sale_price"))
            prices << std::pair{QCoreApplication::translate("ProductDetailScreen", "Prix min."),
                                ProductsFormat::money(QJsonValue(ProductsParse::decimal(p.value(u"min_sale_price"))), rec.currency)};
        if (detailHasPrice(p, "wholesale_price"))
            prices << std::pair{QCoreApplication::translate("ProductDetailScreen", "Prix gros"),
                                ProductsFormat::money(QJsonValue(ProductsParse::decimal(p.value(u"wholesale_price"))), rec.currency)};
        cards << detailCard(QStringLiteral("productDetailCard_prices"), QCoreApplication::translate("ProductDetailScreen", "Autres prix"),
                            LucideIcons::coins, kDetailGreen, detailInfoGrid(QStringLiteral("productDetailPriceValue"), prices, twoItems));
    }
    cards << detailCodesCard(page, p);
    const QString shortDescription = detailText(p, "short_description");
    const QString description = detailText(p, "description");
    // Either text alone brings the card, and each gets its paragraph only when it has content, so
    // no empty label takes up space.
    if (!shortDescription.isEmpty() || !description.isEmpty()) {
        auto* col = new QVBoxLayout;
        col->setSpacing(CorvantaSpace::s);
        if (!shortDescription.isEmpty()) col->addWidget(new CorvantaText(shortDescription, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary)));
        if (!description.isEmpty()) col->addWidget(new CorvantaText(description, CorvantaType::font(TypeStyle::body), R::color(R::textMuted)));
        cards << detailCard(QStringLiteral("productDetailCard_description"), QCoreApplication::translate("ProductDetailScreen", "Description"),
                            LucideIcons::fileText, kDetailSlateDark, col);
    }
    // A missing expiry_alert_days is shown as 30 j, whereas a missing sort_order leaves its row
    // out.
    QList<std::pair<QString, QString>> options{
        {QCoreApplication::translate("ProductDetailScreen", "Suivi lots"), detailYesNo(ProductsParse::flag(p.value(u"track_lot")))},
        {QCoreApplication::translate("ProductDetailScreen", "Alerte DLC"),
         (detailPresent(p, "expiry_alert_days") ? detailText(p, "expiry_alert_days") : QStringLiteral("30")) + QStringLiteral(" j")},
        {QCoreApplication::translate("ProductDetailScreen", "Actif"), detailYesNo(ProductsParse::flag(p.value(u"is_active")))}};
    if (detailPresent(p, "sort_order")) options << std::pair{QCoreApplication::translate("ProductDetailScreen", "Ordre"), detailText(p, "sort_order")};
    cards << detailCard(QStringLiteral("productDetailCard_options"), QCoreApplication::translate("ProductDetailScreen", "Options"), LucideIcons::settings2,
                        kDetailSlate, detailInfoGrid(QStringLiteral("productDetailOptionValue"), options, twoItems));

    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("productDetailCards"));
    host->setProperty("columns", twoColumns ? 2 : 1);
    if (twoColumns) {
        // Two columns filled in turn, each card at its own height.
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::md);
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        left->setSpacing(CorvantaSpace::md);
        right->setSpacing(CorvantaSpace::md);
        // Even positions go left and odd ones right, so an optional card shifts those after it:
        // without lots the classification card has index 1 and goes right, with lots it has index
        // 2 and goes left.
        for (int i = 0; i < cards.size(); ++i) (i % 2 ? right : left)->addWidget(cards[i]);
        // The stretch takes up the spare height of the shorter column; without it the cards there
        // would be spread out or stretched to match the other.
        left->addStretch(1);
        right->addStretch(1);
        row->addLayout(left, 1);
        row->addLayout(right, 1);
    } else {
        auto* col = new QVBoxLayout(host);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::md);
        for (QWidget* c : cards) col->addWidget(c);
    }
    body.add(host);
}
} // namespace

// Describes the page through callbacks and returns it unattached; open hands it to the navigation.
// The rights and routes behind the edit and delete actions are looked up once, while the page is
// created.
QWidget* ProductDetailScreen::create(qint64 productId) {
    const ApiService& api = ApiService::instance();
    ProductPage::Setup s;
    s.name = QStringLiteral("productDetail");
    s.fallbackTitle = Tr3("ProductDetailScreen", "Produit");
    s.loadError = Tr3("ProductDetailScreen", "Produit introuvable");
    s.maxWidth = 1180;
    // 900 is also the width at which detailBuild switches to two card columns, so the two values
    // have to stay in step.
    s.rebuildWidths = {500, 900};
    s.load = [productId](QObject* rx, std::function<void(std::optional<ProductDetailRecord>)> done) {
        // Both requests run at once and are applied together.
        struct Join {
            // Two layers: the outer one says that the request has answered, the inner one whether
            // it brought an object. A failed fetch thus counts as answered, and the page can
            // report it instead of waiting.
            std::optional<std::optional<QJsonObject>> detail;
            std::optional<qint64> total;
        };
        // Held by both callbacks, so it lives until the later one is done with it. A new one is
        // made for each load, so a reload starts with both slots empty.
        auto join = std::make_shared<Join>();
        auto finish = [join, done] {
            // Both callbacks end here: the first to arrive finds the other slot empty and returns,
            // the second goes on. The order of the answers does not matter.
            if (!join->detail || !join->total) return;
            const std::optional<QJsonObject>& answer = *join->detail;
            // A failed fetch becomes a null value, which the object test rejects just as it does a
            // missing product, so both end as one failure.
            const QJsonValue product = answer ? answer->value(u"product") : QJsonValue();
            if (!product.isObject()) return done(std::nullopt);
            ProductDetailRecord rec;
            rec.product = product.toObject();
            // answer can be dereferenced here: product could not have been an object without it.
            const QString currency = ApiRead::text(answer->value(u"currency")).value_or(QString());
            rec.currency = currency.isEmpty() ? QStringLiteral("€") : currency;
            rec.activityTotal = *join->total;
            done(rec);
        };
        ProductsApi::fetchProductDetailRaw(productId, rx, [join, finish](std::optional<QJsonObject> r) {
            join->detail = std::move(r);
            finish();
        });
        ProductsApi::fetchProductActivitiesWithError(
            productId, rx,
            [join, finish](FetchResult<ProductActivitiesResult> r) {
                const QJsonValue t = r.data ? r.data->stats.value(u"total") : QJsonValue();
                bool ok = false;
                // Takes a JSON number or numeric text: 12 and a padded "12" both give 12, and the
                // number 12.7 is cut to 12. Missing statistics do not fail the page; the total
                // just becomes 0.
                const qint64 n = t.isDouble() ? qint64(t.toDouble()) : ApiRead::text(t).value_or(QString()).trimmed().toLongLong(&ok);
                // ok is left false when t is a number, hence the separate isDouble test; without
                // it a valid number would be replaced by 0.
                join->total = t.isDouble() || ok ? n : 0;
                finish();
            },
            5);
    };
    // An unnamed product gives an empty title here, not the dash of detailNameOf.
    s.title = [](const ProductDetailRecord& r) { return detailText(r.product, "name"); };
    s.build = [productId](DetailBody& body, const ProductDetailRecord& r, ProductPage* page) { detailBuild(body, r, page, productId); };
    s.actions << ProductPage::Action{QStringLiteral("history"), LucideIcons::history, Tone::neutral, Tr3("ProductDetailScreen", "Historique"),
                                     [productId](ProductPage* page, const ProductDetailRecord& r, std::function<void()> finished) {
                                         // Called before the screen opens, as the action has no
                                         // result to wait for; detailOpenHistory arranges the
                                         // reload itself.
                                         finished();
                                         detailOpenHistory(page, productId, r.product);
                                     }};
    if (api.hasPermission(QStringLiteral("products.manage")) && ScreenRegistry::has(Routes::productForm))
        s.actions << ProductPage::Action{QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("ProductDetailScreen", "Modifier"),
                                         [productId](ProductPage* page, const ProductDetailRecord& r, std::function<void()> finished) {
                                             QPointer<ProductPage> self(page);
                                             // The loaded product goes to the form along with its
                                             // id. finished is kept for the form's callback, so
                                             // the action lasts until the form reports back.
                                             const RouteOutcome o = ScreenRegistry::open(page, Routes::productForm, ProductFormRequest{productId, {}, r.product},
                                                                                         [self, finished](std::optional<bool> saved) {
                                                                                             finished();
                                                                                             detailReloadIfChanged(self, saved);
                                                                                         });
                                             // When the form did not open there is no result to
                                             // wait for, so the action is ended here instead.
                                             if (o != RouteOutcome::opened) finished();
                                         }};
    if (api.hasPermission(QStringLiteral("products.delete")))
        s.actions << ProductPage::Action{QStringLiteral("delete"), LucideIcons::trash2, Tone::danger, Tr3("ProductDetailScreen", "Supprimer"),
                                         [productId](ProductPage* page, const ProductDetailRecord& r, std::function<void()> finished) {
                                             // The duty to call finished passes to detailDelete
                                             // along with the function.
                                             detailDelete(page, productId, r.product, std::move(finished));
                                         }};
    return new ProductPage(std::move(s));
}

void ProductDetailScreen::open(QWidget* context, qint64 productId, std::function<void(std::optional<bool>)> done) {
    // The cast relies on create returning a ProductPage. static_cast checks nothing at run time,
    // so returning a widget of another kind from create would make this undefined behaviour.
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(productId)), std::move(done));
}
