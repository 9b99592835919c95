/*
 * Builds the product list page: a kit list whose rows are painted as cards, the controls around
 * it, the paged fetch behind it and the filter sheet, and registers the routes that lead to these
 * pages. One shared ProductsListState ties the parts together: the controls write filters and
 * selection into it, the fetch reads the filters and writes back meta, stats, currency and total,
 * and the card painter reads currency, view mode and selection. A filter change updates that state
 * first, then redraws the controls, then asks the list to load again. The first answer brings the
 * shops, which can change the shop filter and cause a second load.
 */
#include "app/pages/catalog/products_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/image_cache.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet.h"
#include "app/pages/catalog/product_badges.h"
#include "app/pages/catalog/product_detail_screen.h"
#include "app/pages/catalog/product_activities_screen.h"
#include "app/registry/prompt_routes.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QButtonGroup>
#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QSet>
#include <QVBoxLayout>
#include <memory>
#include <QCoreApplication>

// The id is pulled out once because selection, opening and transfers work by id, while the whole
// map stays with the row for painting.
ProductRow ProductRow::from(const QJsonObject& product) { return {ProductsParse::integer(product.value(u"id")), product}; }

// Shops the user may filter by, in the order of the meta. The result is empty before the meta has
// come, when it lists no shop, or when none of its shops is among the allowed ids. The right to
// manage all shops skips the id check.
QList<QJsonObject> ProductsShopScope::accessibleShops(const std::optional<ProductsFilterMeta>& meta) {
    if (!meta || meta->shops.isEmpty()) return {};
    if (meta->stockManageAllShops) return meta->shops;
    QList<QJsonObject> out;
    for (const QJsonObject& s : meta->shops)
        if (meta->stockAllowedShopIds.contains(ProductsParse::id(s.value(u"id")))) out << s;
    return out;
}

// Returns 0 when no shop is accessible. With several, the meta's default counts only if it is
// itself accessible, else the first one is taken: for shops 3 and 7, a default of 7 gives 7 and a
// default of 9 gives 3. A single accessible shop wins whatever the default says.
qint64 ProductsShopScope::defaultShopId(const std::optional<ProductsFilterMeta>& meta) {
    const QList<QJsonObject> shops = accessibleShops(meta);
    if (shops.isEmpty()) return 0;
    if (shops.size() > 1 && meta->defaultShopId)
        for (const QJsonObject& s : shops)
            if (ProductsParse::id(s.value(u"id")) == *meta->defaultShopId) return *meta->defaultShopId;
    return ProductsParse::id(shops.first().value(u"id"));
}

namespace {
using R = CorvantaRole;
constexpr QRgb kProductsIndigo = CorvantaPalette::indigo600;
constexpr QRgb kProductsIndigoLight = CorvantaPalette::indigo500;
constexpr QRgb kProductsCardBorder = CorvantaPalette::slate200;
constexpr int kProductsGridGap = 10;

// What the list keeps beside its rows; shared by the fetch, the delegate and the chrome.
struct ProductsListState {
    // The filters in force. Controls change a copy and hand it to reloadWith, and productsFetch
    // writes back the shop it actually asked for.
    ProductsFilters filters;
    // Empty until a first page has brought it; from then on it is kept, and later requests no
    // longer ask for it.
    std::optional<ProductsFilterMeta> meta;
    std::optional<ProductsStats> stats;
    QString currency = QStringLiteral("€");
    // The count sent with the first page. While it is empty, the header counts the rows loaded so
    // far.
    std::optional<qint64> total;
    // Tells a shop filter of 0 that the user chose as "All" from a 0 that still waits for the
    // default shop.
    bool allShops = false;
    bool grid = true;
    bool selectMode = false;
    // Held by product id, not by row, so it survives a reload; ids no longer listed are dropped
    // only when a transfer starts.
    QSet<qint64> selected;
    // Both callbacks are empty until ProductsChrome is constructed, so callers test them first.
    std::function<void()> refresh; // redraws the chrome after a change
    std::function<void()> create;  // opens the product editor, as "New" does
};
using ProductsStatePtr = std::shared_ptr<ProductsListState>;

// A single accessible shop leaves nothing to choose, so "All" and the shop's part in the active
// filters depend on this.
bool productsSeveralShops(const ProductsListState& st) { return ProductsShopScope::accessibleShops(st.meta).size() > 1; }

// A shop filter of 0 takes the default shop, unless "All" was chosen or no meta is known yet.
void productsApplyShopDefaults(const ProductsListState& st, ProductsFilters& f) {
    // The first request has no meta and goes out with shop 0. productsFetch calls this again on a
    // copy once the meta is there, and a changed shopId tells it that the page must be asked for
    // again.
    if (f.shopId != 0 || st.allShops || !st.meta) return;
    f.shopId = ProductsShopScope::defaultShopId(st.meta);
}

// The resting state is sort "name", no category, brand, type or stock filter, and the default
// shop. The search text does not count, and neither does the shop while fewer than two are
// accessible.
bool productsHasActiveFilters(const ProductsListState& st) {
    const ProductsFilters& f = st.filters;
    return f.categoryId > 0 || f.brandId > 0 || !f.type.isEmpty() || !f.stock.isEmpty() || f.sort != u"name" ||
           (productsSeveralShops(st) && f.shopId != ProductsShopScope::defaultShopId(st.meta));
}

// Empty means that the title shows no shop: either the filtered id is not among the accessible
// shops, or no shop is filtered and there are not several to call "All".
QString productsActiveShopLabel(const ProductsListState& st) {
    if (st.filters.shopId > 0) {
        for (const QJsonObject& s : ProductsShopScope::accessibleShops(st.meta))
            if (ProductsParse::id(s.value(u"id")) == st.filters.shopId) return ApiRead::text(s.value(u"name")).value_or(QString());
        return {};
    }
    if (productsSeveralShops(st)) return QCoreApplication::translate("ProductsScreen", "Tous");
    return {};
}

// An id missing from the list, for example because the meta has not come, still gives a readable
// chip: 12 becomes "#12". An entry that is found but has no name gives an empty text.
QString productsMetaName(const QList<QJsonObject>& list, qint64 id) {
    for (const QJsonObject& o : list)
        if (ProductsParse::id(o.value(u"id")) == id) return ApiRead::text(o.value(u"name")).value_or(QString());
    return QStringLiteral("#%1").arg(id);
}

QString productsChipStyle() {
    // Each arg call fills the lowest-numbered markers still open, so the order of the calls
    // matters: the first fills %1 to %3, the second the radius %4, the third the gradient colours
    // %5 and %6.
    return CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; padding: @space.s @space.mdPlus; }"
                          "QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %5, stop:1 %6);"
                          " color: @white; border-color: %5; }"))
        .arg(R::css(R::surfaceCard), R::css(R::textMuted), R::css(R::borderSubtle))
        .arg(CorvantaShape::pill)
        .arg(R::css(kProductsIndigo), R::css(kProductsIndigoLight));
}

// One chip of a row where one value is chosen: the row's exclusive group
// tells a screen reader so.
QPushButton* productsChip(const QString& name, const QString& text, bool checked, QButtonGroup* group, QWidget* parent) {
    auto* c = new QPushButton(text, parent);
    c->setObjectName(name);
    c->setCheckable(true);
    // The chip joins the group before it is checked, so the exclusive group sees the change.
    // During a rebuild the old chips are still in the group awaiting deletion, and checking the
    // new one takes the mark off the old.
    group->addButton(c);
    c->setChecked(checked);
    c->setCursor(Qt::PointingHandCursor);
    c->setFont(CorvantaType::font(TypeStyle::label));
    c->setStyleSheet(productsChipStyle());
    return c;
}

void productsClearRow(QHBoxLayout* row) {
    // takeAt hands over the layout item, so it is deleted here. Its widget is deleted later
    // instead of at once, because a rebuild often starts from the click of a chip in this very
    // row, and that chip must live until its signal has returned. Stretches have no widget and
    // just go.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

// Made under `parent`, its strip under its viewport: a scroll area built
// apart has its bars styled there and again once moved in.
QWidget* productsScrollRow(QHBoxLayout*& row, const QString& name, QWidget* parent) {
    // The scroll area is the return value, while the layout inside it comes back through row.
    // Callers fill that layout and use its parent widget as the parent of their chips.
    auto* scroll = new QScrollArea(parent);
    auto* host = new QWidget(scroll->viewport());
    row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::sm);
    scroll->setObjectName(name);
    scroll->setFocusPolicy(Qt::NoFocus); // its chips are the stops
    scroll->setWidget(host);
    // The host fills the viewport when the chips are few, and is scrolled sideways when they need
    // more width than there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setFixedHeight(44);
    return scroll;
}

// ---------------------------------------------------------------- cards

void productsPaintBadge(QPainter& p, const QRect& at, const ProductBadge& b, QRect* used) {
    const QFont f = CorvantaType::font(TypeStyle::caption);
    const QFontMetrics fm(f);
    // Only the top left corner of the given rectangle is used; the size comes from the text. A
    // text 40 px wide in a font 14 px high makes a badge of 54 by 20.
    const QRect r(at.topLeft(), QSize(fm.horizontalAdvance(b.text) + 14, fm.height() + 6));
    QPainterPath path;
    // The half pixel inset puts the centre of the 1 px border in the middle of a pixel, so the
    // line is not smeared over two.
    path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, QColor::fromRgba(b.background));
    // A border colour of 0 means that the badge has none.
    if (b.border) {
        p.setPen(QPen(QColor::fromRgba(b.border), 1));
        p.drawPath(path);
    }
    p.setFont(f);
    p.setPen(QColor::fromRgba(b.foreground));
    p.drawText(r, Qt::AlignCenter, b.text);
    // The caller needs the real extent to place a second badge beside this one.
    if (used) *used = r;
}

// Paints the grid and list cards of the products list from the row's product map.
class ProductCardDelegate : public QStyledItemDelegate {
public:
    ProductCardDelegate(KitListView* view, RecordListModel<ProductRow>* model, ProductsStatePtr st)
        : QStyledItemDelegate(view), view_(view), model_(model), st_(std::move(st)) {
        // paint draws a placeholder for a picture that the cache does not hold yet, so a picture
        // that arrives has to trigger a repaint. The whole viewport is redrawn, as the signal is
        // not matched to a row. With the view as context, the connection ends with it.
        connect(&KitImageCache::instance(), &KitImageCache::ready, view, [v = QPointer<KitListView>(view)] {
            if (v) v->viewport()->update();
        });
    }
    // Set by ProductsChrome::relayout to the same size as the view's grid. It includes the gap
    // around the card, which paint takes off again.
    QSize cell;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cell; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() < 0 || index.row() >= model_->count()) return;
        const ProductRow& row = model_->rowAt(index.row());
        // Half the gap is taken off each side, so two neighbours stand 5 + 5 = 10 px apart: a cell
        // 200 px wide holds a card of 190.
        const QRect r = option.rect.adjusted(kProductsGridGap / 2, kProductsGridGap / 2, -kProductsGridGap / 2, -kProductsGridGap / 2);
        // The mark comes from the shared state, not from the view's selection model, so a change
        // to it needs an explicit viewport update, which refresh makes.
        const bool selected = st_->selectMode && st_->selected.contains(row.id);
        const bool hovered = option.state & QStyle::State_MouseOver;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // The path lies 1 px inside the card because the border is centred on it: the 2 px line of
        // a selected card reaches 1 px outwards and still stays within r.
        card.addRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 16, 16);
        p->fillPath(card, hovered ? R::color(R::surfaceHover) : R::color(R::surfaceCard));
        if (st_->grid) paintGrid(*p, r, row.map, selected, card);
        else paintList(*p, r, row.map, selected);
        // Drawn after the content, so that the picture in the grid look does not cover the border.
        p->setPen(QPen(selected ? QColor::fromRgba(kProductsIndigo) : QColor::fromRgba(kProductsCardBorder), selected ? 2 : 1));
        p->setBrush(Qt::NoBrush);
        p->drawPath(card);
        if (option.state & QStyle::State_HasFocus && view_->hasFocus()) {
            p->setPen(QPen(R::color(R::borderFocus), 1, Qt::DashLine));
            p->drawRoundedRect(QRectF(r).adjusted(3, 3, -3, -3), 14, 14);
        }
        p->restore();
    }

private:
    static QString nameOf(const QJsonObject& m) {
        const QString n = ApiRead::text(m.value(u"name")).value_or(QString());
        return n.isEmpty() ? QStringLiteral("—") : n;
    }
    // The currency is that of the last first page, so it must be in the state before the rows are
    // painted.
    QString priceOf(const QJsonObject& m) const {
        return ProductsFormat::money(QJsonValue(ProductsFormat::salePrice(m)), st_->currency);
    }
    // Fills r with a sunken background and then the picture or a glyph, all cut to clip. The save
    // and restore pair keeps the clip from reaching the text painted afterwards.
    static void paintPicture(QPainter& p, const QRect& r, const QJsonObject& m, const QPainterPath& clip, int iconSize) {
        const QString url = ApiService::resolveAssetUrl(ApiRead::text(m.value(u"primary_image_url")).value_or(QString()));
        p.save();
        p.setClipPath(clip);
        p.fillRect(r, R::color(R::surfaceSunken));
        const QPixmap* pix = url.isEmpty() ? nullptr : KitImageCache::instance().pixmap(url);
        if (pix && !pix->isNull()) {
            // Scaled to cover the whole area and then cropped around the middle. A picture of 400
            // by 200 in a space of 100 by 100 becomes 200 by 100, and the part starting at x = 50
            // is drawn.
            const QPixmap scaled = pix->scaled(r.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap(r, scaled, QRect((scaled.width() - r.width()) / 2, (scaled.height() - r.height()) / 2, r.width(), r.height()));
        } else {
            p.setFont(corvantaIconFont(iconSize));
            p.setPen(R::color(R::textSubtle));
            // The package glyph stands for a product without a picture address, the other one for
            // an address whose pixmap the cache cannot give at this moment.
            p.drawText(r, Qt::AlignCenter, lucideGlyph(url.isEmpty() ? LucideIcons::package : LucideIcons::imageOff));
        }
        p.restore();
    }
    void paintGrid(QPainter& p, const QRect& r, const QJsonObject& m, bool selected, const QPainterPath& card) const {
        const int textBlock = 104;
        // The text keeps its 104 px and the picture takes the rest, but at least 40 px: a card 290
        // px high gives a picture of 186. The 1 px offset leaves room for the border.
        const QRect pic(r.left() + 1, r.top() + 1, r.width() - 2, qMax(40, r.height() - textBlock));
        QPainterPath clip;
        clip.addRect(pic);
        // The intersection with the card rounds the upper corners of the picture while its lower
        // edge stays straight.
        paintPicture(p, pic, m, clip.intersected(card), 40);
        const ProductBadge expiry = ProductBadges::expiry(m);
        // An empty size is enough here, since the badge measures itself from its text.
        if (!expiry.isEmpty()) productsPaintBadge(p, QRect(pic.topLeft() + QPoint(8, 8), QSize()), expiry, nullptr);
        if (selected) {
            const QRect mark(pic.right() - 34, pic.top() + 8, 26, 26);
            p.setBrush(QColor::fromRgba(kProductsIndigo));
            p.setPen(Qt::NoPen);
            p.drawEllipse(mark);
            p.setPen(QPen(CorvantaPalette::color(CorvantaPalette::white), 2.2));
            p.drawPolyline(QPolygon{mark.topLeft() + QPoint(7, 13), mark.topLeft() + QPoint(11, 18), mark.topLeft() + QPoint(19, 8)});
        }
        const QRect text(r.left() + 12, pic.bottom() + 8, r.width() - 24, textBlock - 12);
        const QFont nameFont = CorvantaType::font(TypeStyle::bodyStrong);
        p.setFont(nameFont);
        p.setPen(R::color(R::textPrimary));
        const QFontMetrics fm(nameFont);
        // Room for exactly two lines is reserved even when the name fits on one, so prices line up
        // across the cards.
        const QRect nameRect(text.left(), text.top(), text.width(), fm.height() * 2);
        // The name is cut before it is wrapped, to two line widths less two average characters,
        // because wrapping at words leaves unused space at the end of the first line. For a width
        // of 150 and an average of 7 the limit is 300 - 14 = 286 px.
        p.drawText(nameRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   fm.elidedText(nameOf(m), Qt::ElideRight, text.width() * 2 - fm.averageCharWidth() * 2));
        p.setFont(CorvantaType::font(TypeStyle::label));
        p.setPen(QColor::fromRgba(kProductsIndigo));
        const int priceTop = nameRect.bottom() + 2;
        p.drawText(QRect(text.left(), priceTop, text.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, priceOf(m));
        QRect used;
        productsPaintBadge(p, QRect(QPoint(text.left(), priceTop + 22), QSize()), ProductBadges::stock(m), &used);
        // The expiry badge already lies on the picture; it is repeated beside the stock badge only
        // if more than 60 px remain after the 6 px gap.
        if (!expiry.isEmpty() && used.right() + 6 + 60 < text.right())
            productsPaintBadge(p, QRect(QPoint(used.right() + 6, used.top()), QSize()), expiry, nullptr);
    }
    void paintList(QPainter& p, const QRect& r, const QJsonObject& m, bool selected) const {
        // Centred vertically: a card 98 px high leaves (98 - 64) / 2 = 17 px above the picture.
        const QRect pic(r.left() + 12, r.top() + (r.height() - 64) / 2, 64, 64);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(pic), 12, 12);
        paintPicture(p, pic, m, clip, 26);
        const QString price = priceOf(m);
        const QFont priceFont = CorvantaType::font(TypeStyle::bodyStrong);
        // The price is measured first and gets the width it needs; the name and the lines under it
        // share what remains between the picture and this column.
        const int priceWidth = QFontMetrics(priceFont).horizontalAdvance(price) + 8;
        const QRect right(r.right() - 12 - priceWidth, r.top() + 12, priceWidth, r.height() - 24);
        p.setFont(priceFont);
        p.setPen(QColor::fromRgba(kProductsIndigo));
        p.drawText(QRect(right.left(), right.top(), right.width(), 22), Qt::AlignRight | Qt::AlignVCenter, price);
        p.setFont(corvantaIconFont(18));
        // A selected row swaps the chevron for a check, as the list look has no mark on the
        // picture.
        p.setPen(selected ? QColor::fromRgba(kProductsIndigo) : R::color(R::textSubtle));
        p.drawText(QRect(right.left(), right.top() + 26, right.width(), 22), Qt::AlignRight | Qt::AlignVCenter,
                   lucideGlyph(selected ? LucideIcons::circleCheck : LucideIcons::chevronRight));
        const int left = pic.right() + 12;
        const int width = right.left() - 8 - left;
        int y = r.top() + 10;
        const QFont nameFont = CorvantaType::font(TypeStyle::bodyStrong);
        const QFontMetrics nfm(nameFont);
        p.setFont(nameFont);
        p.setPen(R::color(R::textPrimary));
        p.drawText(QRect(left, y, width, nfm.height()), Qt::AlignLeft | Qt::AlignVCenter, nfm.elidedText(nameOf(m), Qt::ElideRight, width));
        y += nfm.height() + 2;
        QStringList lines;
        const QString sku = ApiRead::text(m.value(u"sku")).value_or(QString());
        if (!sku.isEmpty()) lines << QStringLiteral("SKU ") + sku;
        const QString category = ApiRead::text(m.value(u"category_name")).value_or(QString());
        if (!category.isEmpty()) lines << category;
        const QFont small = CorvantaType::font(TypeStyle::caption);
        const QFontMetrics sfm(small);
        p.setFont(small);
        p.setPen(R::color(R::textMuted));
        // Without SKU and category, y stays where it is and the stock badge moves up into the free
        // line.
        if (!lines.isEmpty()) {
            p.drawText(QRect(left, y, width, sfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       sfm.elidedText(lines.join(QStringLiteral(" · ")), Qt::ElideRight, width));
            y += sfm.height() + 4;
        }
        QRect used;
        productsPaintBadge(p, QRect(QPoint(left, y), QSize()), ProductBadges::stock(m), &used);
        const ProductBadge expiry = ProductBadges::expiry(m);
        if (!expiry.isEmpty()) productsPaintBadge(p, QRect(QPoint(used.right() + 6, used.top()), QSize()), expiry, nullptr);
    }
    KitListView* view_;
    RecordListModel<ProductRow>* model_;
    ProductsStatePtr st_;
};

// ---------------------------------------------------------------- tiles

class ProductsStatsRow : public QScrollArea {
public:
    // The row starts hidden and appears with the first call of show, so no empty band stands above
    // the list before the stats have come.
    explicit ProductsStatsRow(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("productsTiles"));
        setFocusPolicy(Qt::NoFocus); // a row, no stop of its own
        auto* host = new QWidget(viewport());
        row_ = new QHBoxLayout(host);
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(kProductsGridGap);
        setWidget(host);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        setFixedHeight(112);
        hide();
    }
    // Replaces all tiles on each call. It is called on every refresh of the chrome, so the tiles
    // hold no state of their own.
    void show(const QList<ProductsStatTile>& tiles) {
        productsClearRow(row_);
        for (const ProductsStatTile& t : tiles) {
            CorvantaDecoration d = CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card);
            d.withBorder(R::color(R::borderSubtle), 1);
            auto* box = new CorvantaBox(d);
            box->setObjectName(QStringLiteral("productsTile_") + t.key);
            // The tiles share the width equally through their stretch and scroll once they reach
            // this minimum: five of them need 5 * 160 + 4 * 10 = 840 px.
            box->setMinimumWidth(160);
            box->setFixedHeight(108);
            auto* title = new CorvantaText(t.title, CorvantaType::font(TypeStyle::label), R::color(R::textMuted));
            auto* value = new CorvantaText(t.value, CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary));
            value->setObjectName(box->objectName() + QStringLiteral("Value"));
            auto* caption = new CorvantaText(t.caption, CorvantaType::font(TypeStyle::caption), R::color(R::textSubtle));
            caption->setObjectName(box->objectName() + QStringLiteral("Caption"));
            box->setLayout(columnLayout({rowLayout({corvantaIcon(tileIcon(t.key), 16, QColor::fromRgba(t.accent)), layoutSpace(6),
                                                    layoutItem(title, 1)}),
                                         layoutSpace(6), value, layoutSpace(2), caption, layoutStretch()},
                                        0, {14, 12, 14, 10}));
            row_->addWidget(box, 1);
        }
        // The show declared in this class hides QWidget::show, so visibility is set through
        // setVisible.
        setVisible(true);
    }

private:
    // Any key not named here falls through to the last icon, so a new tile needs its own line to
    // look different.
    static char32_t tileIcon(const QString& key) {
        if (key == u"catalog") return LucideIcons::package;
        if (key == u"value") return LucideIcons::coins;
        if (key == u"out") return LucideIcons::packageX;
        if (key == u"low") return LucideIcons::triangleAlert;
        if (key == u"soon") return LucideIcons::calendarClock;
        return LucideIcons::calendarX;
    }
    QHBoxLayout* row_;
};

// ---------------------------------------------------------------- the screen's chrome

// Everything around the rows: "New", tiles, the search row's buttons, shop and
// quick chips, the active filters, the catalogue header and the selection bar.
class ProductsChrome : public QObject {
public:
    // The list is the parent, so the chrome lives and dies with it. The constructor builds the
    // widgets in the order in which they stack, with their texts mostly empty, then sets up the
    // view, publishes its callbacks in the shared state, and ends with relayout and refresh, which
    // give sizes and texts.
    ProductsChrome(ListScreen<ProductRow>* list, ProductsStatePtr st) : QObject(list), list_(list), st_(std::move(st)) {
        // Each part made under the page it shows in: one built apart is styled again when moved in.
        QWidget* const parts = list->partsParent();
        newButton_ = new CorvantaButton(QCoreApplication::translate("ProductsScreen", "Nouveau"), CorvantaButton::Look::filled, R::color(R::accent), parts);
        newButton_->setObjectName(QStringLiteral("productsNew"));
        newButton_->setLeadingIcon(LucideIcons::plus, 18);
        connect(newButton_, &QPushButton::clicked, this, [this] { openCreate(); });
        // Kept as a member because relayout shifts the stretch between its two items: index 0 is
        // the spacer, index 1 the button.
        newRow_ = rowLayout({layoutStretch(), newButton_});
        list->addTopWidget(layoutHost(newRow_, parts));
        tiles_ = new ProductsStatsRow(parts);
        list->addTopWidget(tiles_);

        selectToggle_ = new CorvantaButton({}, CorvantaButton::Look::outlined, R::color(R::accent), parts);
        selectToggle_->setObjectName(QStringLiteral("productsSelectMode"));
        selectToggle_->setLeadingIcon(LucideIcons::listChecks, 16);
        // Leaving selection mode drops the selection, so no hidden selection comes back when the
        // mode is entered again.
        connect(selectToggle_, &QPushButton::clicked, this, [this] {
            st_->selectMode = !st_->selectMode;
            if (!st_->selectMode) st_->selected.clear();
            refresh();
        });
        list->addSearchRowWidget(selectToggle_);
        filters_ = new CorvantaButton({}, CorvantaButton::Look::outlined, R::color(R::accent), parts);
        filters_->setObjectName(QStringLiteral("productsFilters"));
        filters_->setLeadingIcon(LucideIcons::slidersHorizontal, 16);
        connect(filters_, &QPushButton::clicked, this, [this] { openFilters(); });
        list->addSearchRowWidget(filters_);

        auto* shopBox = new QWidget(parts);
        shopBox->setObjectName(QStringLiteral("productsShops"));
        shopLabel_ = new CorvantaText({}, CorvantaType::font(TypeStyle::label), R::color(R::textMuted), shopBox);
        shopBox->setLayout(rowLayout({layoutItem(shopLabel_, 0, Qt::AlignVCenter), layoutSpace(8),
                                      layoutItem(productsScrollRow(shopRow_, QStringLiteral("productsShopRow"), shopBox), 1)}));
        shopBox_ = shopBox;
        list->addBelowSearchWidget(shopBox);
        list->addBelowSearchWidget(productsScrollRow(quickRow_, QStringLiteral("productsQuick"), parts));
        activeBox_ = new QWidget(parts);
        activeBox_->setObjectName(QStringLiteral("productsActiveFilters"));
        activeRow_ = new QHBoxLayout(activeBox_);
        activeRow_->setContentsMargins(0, 0, 0, 0);
        activeRow_->setSpacing(CorvantaSpace::sm);
        list->addBelowSearchWidget(activeBox_);

        catalogTitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
        catalogTitle_->setObjectName(QStringLiteral("productsCatalogTitle"));
        catalogCount_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        catalogCount_->setObjectName(QStringLiteral("productsCatalogCount"));
        gridButton_ = corvantaIconButton(LucideIcons::layoutGrid, 16, R::color(R::textMuted), 30, Qt::transparent, 10);
        gridButton_->setObjectName(QStringLiteral("productsGridView"));
        listButton_ = corvantaIconButton(LucideIcons::list, 16, R::color(R::textMuted), 30, Qt::transparent, 10);
        listButton_->setObjectName(QStringLiteral("productsListView"));
        connect(gridButton_, &QToolButton::clicked, this, [this] { setGrid(true); });
        connect(listButton_, &QToolButton::clicked, this, [this] { setGrid(false); });
        auto* toggle = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceSunken), CorvantaShape::pill));
        toggle->setLayout(rowLayout({gridButton_, listButton_}, 2, {3, 3, 3, 3}));
        list->addBelowSearchWidget(layoutHost(rowLayout(
            {LayoutItem(columnLayout({catalogTitle_, catalogCount_}, 2), 1), layoutItem(toggle, 0, Qt::AlignVCenter)}), parts));

        // The selection bar under the rows, so it never hides one.
        CorvantaDecoration bar = CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card);
        bar.withBorder(R::color(R::borderSubtle), 1).withShadow(CorvantaPalette::withAlpha(CorvantaPalette::slate900, 40), 18, 4);
        selectionBar_ = new CorvantaBox(bar, list);
        selectionBar_->setObjectName(QStringLiteral("productsSelectionBar"));
        selectionCount_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary));
        selectionCount_->setObjectName(QStringLiteral("productsSelectionCount"));
        deselect_ = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::accent));
        deselect_->setObjectName(QStringLiteral("productsDeselectAll"));
        transfer_ = new CorvantaButton({}, CorvantaButton::Look::filled, R::color(R::accent));
        transfer_->setObjectName(QStringLiteral("productsTransfer"));
        transfer_->setLeadingIcon(LucideIcons::arrowLeftRight, 16);
        connect(deselect_, &QPushButton::clicked, this, [this] {
            st_->selected.clear();
            refresh();
        });
        connect(transfer_, &QPushButton::clicked, this, [this] { openBulkTransfer(); });
        selectionBar_->setLayout(rowLayout({layoutItem(selectionCount_, 1), deselect_, transfer_}, 10, {16, 10, 12, 10}));
        selectionBar_->hide();
        // Added to the page's own column after what it already holds, so when the bar shows it
        // takes height of its own instead of lying over the cards.
        if (auto* column = qobject_cast<QVBoxLayout*>(list->layout())) column->addWidget(selectionBar_);
        // The list is watched for language and size changes, the viewport further down for its
        // size; both arrive in eventFilter.
        list->installEventFilter(this);

        // The rows: painted cards in a grid or a list.
        KitListView* view = list->view();
        delegate_ = new ProductCardDelegate(view, list->model(), st_);
        view->setItemDelegate(delegate_);
        // Icon mode serves both looks: the list look is a grid of one or two wide columns.
        // Switching therefore changes the cell size and the delegate's paint branch, not the view
        // mode.
        view->setViewMode(QListView::IconMode);
        view->setFlow(QListView::LeftToRight);
        view->setWrapping(true);
        view->setResizeMode(QListView::Adjust);
        // Icon mode would otherwise let the user drag the cards about.
        view->setMovement(QListView::Static);
        // Holds because the delegate returns the same size hint for each index; cards of differing
        // height would break it.
        view->setUniformItemSizes(true);
        // The gap between cards is part of the cell and is taken off in paint, so the view must
        // add none.
        view->setSpacing(0);
        view->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
        connect(list, &ListScreenBase::firstPageShown, this, [this] { refresh(); });
        // Further pages are added without a full refresh; only the count may need to follow.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] { refreshCount(); });
        st_->refresh = [this] { refresh(); };
        st_->create = [this] { openCreate(); };
        relayout();
        refresh();
    }

    // Brings all the controls into line with the shared state and can be called at any time. It
    // loads nothing and leaves cell sizes alone: those who need other rows call the list
    // afterwards, and those who change the look call relayout first.
    void refresh() {
        ApiService& api = ApiService::instance();
        newButton_->setText(QCoreApplication::translate("ProductsScreen", "Nouveau"));
        // The editor may not be installed yet; without the right the button stays visible but off.
        newButton_->setVisible(ScreenRegistry::has(Routes::productForm));
        newButton_->setEnabled(api.hasPermission(QStringLiteral("products.manage")));
        // The button of the empty list belongs to the list and may not exist, so it is looked up
        // on each refresh and follows "New" in both visibility and right. isVisibleTo gives the
        // right answer even while the page itself is not on screen.
        if (auto* add = list_->findChild<QWidget*>(QStringLiteral("productsEmptyAction"))) {
            add->setVisible(newButton_->isVisibleTo(list_));
            add->setEnabled(newButton_->isEnabled());
        }
        if (st_->stats) tiles_->show(ProductsListTexts::tiles(*st_->stats, st_->currency));
        // Selecting serves the stock transfer, so the toggle needs both the right and an installed
        // transfer screen.
        const bool canSelect = api.hasPermission(QStringLiteral("stock.manage")) && ScreenRegistry::has(Routes::productStockTransfer);
        selectToggle_->setVisible(canSelect);
        selectToggle_->setLeadingIcon(st_->selectMode ? LucideIcons::x : LucideIcons::listChecks, 16);
        selectToggle_->setToolTip(QCoreApplication::translate("ProductsScreen", "Sélectionner"));
        selectToggle_->setProperty("on", st_->selectMode);
        filters_->setText(QCoreApplication::translate("ProductsScreen", "Filtres"));
        const bool active = productsHasActiveFilters(*st_);
        filters_->setLook(active ? CorvantaButton::Look::tonal : CorvantaButton::Look::outlined);
        rebuildShops();
        rebuildQuick();
        rebuildActive(active);
        const QString shop = productsActiveShopLabel(*st_);
        catalogTitle_->setText(QCoreApplication::translate("ProductsScreen", "Catalogue") + (shop.isEmpty() ? QString() : QStringLiteral(" · ") + shop));
        refreshCount();
        styleToggle(gridButton_, st_->grid);
        styleToggle(listButton_, !st_->grid);
        gridButton_->setToolTip(QCoreApplication::translate("ProductsScreen", "Vue grille"));
        listButton_->setToolTip(QCoreApplication::translate("ProductsScreen", "Vue liste"));
        refreshSelectionBar();
        // Selection and view mode are not part of the model, so no model signal repaints the cards
        // after they change.
        list_->view()->viewport()->update();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A filter sees the event before the list does. Queuing the refresh lets the list handle
        // its own language change first.
        if (e->type() == QEvent::LanguageChange && o == list_) QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
        if (e->type() == QEvent::Resize) {
            // Both widths matter to relayout: that of the list decides the number of columns, that
            // of the view the size of a cell.
            if (o == list_->view()->viewport() || o == list_) relayout();
            if (o == list_) placeSelectionBar();
        }
        return QObject::eventFilter(o, e);
    }

private:
    void refreshCount() {
        catalogCount_->setText(ProductsListTexts::countLabel(st_->total.value_or(list_->rowCount())));
    }
    static void styleToggle(QToolButton* b, bool on) {
        b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { background: %1; border: none; border-radius: @radius.chip; color: %2; }"))
                             .arg(on ? R::css(R::surfaceCard) : QStringLiteral("transparent"), on ? R::css(kProductsIndigo) : R::css(R::textMuted)));
    }
    // The cells are resized before refresh repaints, so the cards are not redrawn in the new look
    // with the old size.
    void setGrid(bool grid) {
        if (st_->grid == grid) return;
        st_->grid = grid;
        relayout();
        refresh();
    }
    // Columns and cell sizes from the width the rows have.
    void relayout() {
        // Below 520 px "New" spans the width.
        const bool compact = list_->width() < 520;
        newRow_->setStretch(0, compact ? 0 : 1);
        newRow_->setStretch(1, compact ? 1 : 0);
        newButton_->setSizePolicy(compact ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
        KitListView* view = list_->view();
        // Room for the scroll bar is kept either way, so its coming and going never rewraps the grid.
        const int width = qMax(200, view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width());
        int columns = 1;
        double aspect = 0.72;
        if (st_->grid) {
            const int page = list_->width();
            // The breakpoints use the width of the page, not of the view: 1200 px gives three
            // columns, 1500 four. From four columns on, the smaller ratio makes the cards a little
            // taller for their width.
            columns = page >= 1920 ? 5 : page >= 1440 ? 4 : page >= 960 ? 3 : 2;
            aspect = columns >= 4 ? 0.68 : 0.72;
        } else {
            columns = list_->width() >= 900 ? 2 : 1;
        }
        // Pixels to spare, or the view wraps the last column onto the next line.
        const int cellWidth = (width - 16) / columns;
        // Tall cells are capped so a short window still shows five cards once
        // the header has scrolled away (a 600 px window: three lines of two).
        const int lines = (5 + columns - 1) / columns;
        // The height one line may take if five cards are to fit: with two columns (5 + 1) / 2 = 3
        // lines, so a page 600 px high gives 200 px a line, less the gap and a small margin.
        // Before the page has a height, 300 stands in and the cap has no effect.
        const int fit = list_->height() > 0 ? list_->height() / lines - kProductsGridGap - CorvantaSpace::xs : 300;
        // The smallest of the ratio's height, 300 and the fit wins, but the fit counts as at least
        // 150. A cell 182 px wide at 0.72 wants int(172 / 0.72) = 238; with a fit of 180 the card
        // gets 180 and the cell 190 with its gap. The list look has a fixed height of 108.
        const int height = st_->grid ? std::min({int((cellWidth - kProductsGridGap) / aspect), 300, qMax(150, fit)}) + kProductsGridGap : 108;
        const QSize cell(cellWidth, height);
        // Most resizes leave the cell as it is and stop here. The new size is stored before the
        // view is told, so a resize event raised by the new layout finds it unchanged and does not
        // start another round.
        if (delegate_->cell == cell) return;
        delegate_->cell = cell;
        view->setGridSize(cell);
        view->doItemsLayout();
    }
    void placeSelectionBar() { selectionBar_->setMaximumWidth(720); }
    void refreshSelectionBar() {
        const int n = int(st_->selected.size());
        selectionCount_->setText(n == 1 ? QCoreApplication::translate("ProductsScreen", "1 sélectionné")
                                        : QString::number(n) + QCoreApplication::translate("ProductsScreen", " sélectionnés"));
        deselect_->setText(QCoreApplication::translate("ProductsScreen", "Tout désélectionner"));
        transfer_->setText(QCoreApplication::translate("ProductsScreen", "Transfert"));
        // Both conditions are needed: entering the mode with nothing selected shows no bar yet.
        selectionBar_->setVisible(st_->selectMode && n > 0);
        placeSelectionBar();
    }
    // The common path of the shop, quick and active-filter chips and of the sheet. The state must
    // be set before refilter, because productsFetch reads the filters from it; refresh comes in
    // between so that the chips answer the click before the rows arrive.
    void reloadWith(const ProductsFilters& f) {
        st_->filters = f;
        refresh();
        list_->refilter();
    }
    // Rebuilds the shop chips from the meta. Until the meta has come, or when no shop is
    // accessible, the whole box is hidden.
    void rebuildShops() {
        const QList<QJsonObject> shops = ProductsShopScope::accessibleShops(st_->meta);
        shopBox_->setVisible(!shops.isEmpty());
        shopLabel_->setText(QCoreApplication::translate("ProductsScreen", "Boutique"));
        productsClearRow(shopRow_);
        // Made once and kept under the chrome; only the chips in it change with each rebuild.
        if (!shopGroup_) shopGroup_ = new QButtonGroup(this);
        if (shops.isEmpty()) return;
        auto add = [this](qint64 id, const QString& text) {
            auto* c = productsChip(QStringLiteral("productsShop_%1").arg(id), text, st_->filters.shopId == id, shopGroup_,
                                   shopRow_->parentWidget());
            connect(c, &QPushButton::clicked, this, [this, id] {
                ProductsFilters f = st_->filters;
                f.shopId = id;
                // Must be set before reloadWith. With the flag off, productsApplyShopDefaults
                // would replace the chosen 0 with the default shop, and "All" could not be
                // selected.
                st_->allShops = id == 0 && productsSeveralShops(*st_);
                reloadWith(f);
            });
            shopRow_->addWidget(c);
        };
        if (shops.size() > 1) add(0, QCoreApplication::translate("ProductsScreen", "Tous"));
        for (const QJsonObject& s : shops) {
            const QString name = ApiRead::text(s.value(u"name")).value_or(QString());
            add(ProductsParse::id(s.value(u"id")), name.isEmpty() ? QCoreApplication::translate("ProductsScreen", "Boutique") : name);
        }
        shopRow_->addStretch(1);
    }
    // One chip for each value of the stock filter. The empty value is "All" and takes "all" in its
    // object name, as the name would otherwise end at the underscore.
    void rebuildQuick() {
        productsClearRow(quickRow_);
        if (!quickGroup_) quickGroup_ = new QButtonGroup(this);
        const QList<std::pair<QString, QString>> chips{
            {QString(), QCoreApplication::translate("ProductsScreen", "Tous")},
            {QStringLiteral("out"), QCoreApplication::translate("ProductsScreen", "Rupture")},
            {QStringLiteral("low"), QCoreApplication::translate("ProductsScreen", "Stock bas")},
            {QStringLiteral("ok"), QCoreApplication::translate("ProductsScreen", "En stock")},
            {QStringLiteral("expiry"), QCoreApplication::translate("ProductsScreen", "Péremption")},
            {QStringLiteral("expired"), QCoreApplication::translate("ProductsScreen", "Périmés")}};
        for (const auto& [value, text] : chips) {
            auto* c = productsChip(QStringLiteral("productsQuick_") + (value.isEmpty() ? QStringLiteral("all") : value), text,
                                   st_->filters.stock == value, quickGroup_, quickRow_->parentWidget());
            connect(c, &QPushButton::clicked, this, [this, value] {
                ProductsFilters f = st_->filters;
                f.stock = value;
                reloadWith(f);
            });
            quickRow_->addWidget(c);
        }
        quickRow_->addStretch(1);
    }
    void rebuildActive(bool active) {
        const AppLocalizations& l = AppLocalizations::current();
        productsClearRow(activeRow_);
        activeBox_->setVisible(active);
        if (!active) return;
        const ProductsFilters& f = st_->filters;
        // Adds one removable chip. Its reset changes a copy of the filters as they are at the time
        // of the click, so other filters set in the meantime are kept.
        auto add = [this](const QString& key, const QString& text, std::function<void(ProductsFilters&)> reset) {
            auto* c = new CorvantaButton(text, CorvantaButton::Look::tonal, R::color(R::accent), activeBox_);
            c->setObjectName(QStringLiteral("productsChip_") + key);
            c->setMetrics(30, CorvantaShape::pill, CorvantaFontSize::caption, QFont::DemiBold);
            c->setLeadingIcon(LucideIcons::x, 12);
            connect(c, &QPushButton::clicked, this, [this, reset = std::move(reset)] {
                ProductsFilters next = st_->filters;
                reset(next);
                reloadWith(next);
            });
            activeRow_->addWidget(c);
        };
        if (!f.stock.isEmpty())
            add(QStringLiteral("stock"), ProductsLabels::stockFilterLabel(l, f.stock), [](ProductsFilters& n) { n.stock.clear(); });
        if (f.categoryId > 0)
            add(QStringLiteral("category"),
                QCoreApplication::translate("ProductsScreen", "Cat. ") + productsMetaName(st_->meta ? st_->meta->categories : QList<QJsonObject>{}, f.categoryId),
                [](ProductsFilters& n) { n.categoryId = 0; });
        if (f.brandId > 0)
            add(QStringLiteral("brand"),
                QCoreApplication::translate("ProductsScreen", "Marque: ") + productsMetaName(st_->meta ? st_->meta->brands : QList<QJsonObject>{}, f.brandId),
                [](ProductsFilters& n) { n.brandId = 0; });
        if (!f.type.isEmpty()) add(QStringLiteral("type"), ProductsLabels::typeLabel(l, f.type), [](ProductsFilters& n) { n.type.clear(); });
        if (f.sort != u"name")
            add(QStringLiteral("sort"), ProductsLabels::sortLabel(l, f.sort), [](ProductsFilters& n) { n.sort = QStringLiteral("name"); });
        const qint64 def = ProductsShopScope::defaultShopId(st_->meta);
        // The chip names a shop other than the default, and removing it returns to the default:
        // with default 3 and filter 7 it shows shop 7 and resets to 3. With "All" chosen there is
        // no such chip.
        if (productsSeveralShops(*st_) && f.shopId != def && !st_->allShops) {
            const QString shop = productsActiveShopLabel(*st_);
            add(QStringLiteral("shop"), shop.isEmpty() ? QCoreApplication::translate("ProductsScreen", "Boutique") : shop, [this, def](ProductsFilters& n) {
                n.shopId = def;
                st_->allShops = false;
            });
        }
        activeRow_->addStretch(1);
    }
    void openFilters() {
        QPointer<ProductsChrome> self(this);
        // Without meta the sheet still opens, with no categories or brands beyond "All". An empty
        // result means the sheet was left without a choice, and the filters stay as they are.
        ProductsFiltersSheet::open(list_, st_->filters, st_->meta.value_or(ProductsFilterMeta{}), [self](std::optional<ProductsFilters> f) {
            if (self && f) self->reloadWith(*f);
        });
    }
    void openCreate() {
        // Checked here as well as on the button, because the empty list's action comes to the same
        // method through the shared state.
        if (!ApiService::instance().hasPermission(QStringLiteral("products.manage"))) return;
        QPointer<ListScreenBase> list(list_);
        ScreenRegistry::open(list_, Routes::productForm, ProductFormRequest{}, [list](std::optional<bool> saved) {
            // The list may be gone by the time the editor closes, and closing it without saving
            // changes nothing here.
            if (!list || !saved || !*saved) return;
            list->reload();
            // A new product counts towards the rating prompt.
            ScreenRegistry::openIfInstalled(list.data(), Routes::positiveAction, PositiveAction::productSaved);
        });
    }
    void openBulkTransfer() {
        if (st_->selected.isEmpty()) return;
        if (!ApiService::instance().hasPermission(QStringLiteral("stock.manage"))) {
            CorvantaSnackBar::show(list_, QCoreApplication::translate("ProductsScreen", "Permission stock requise"));
            return;
        }
        // Only the products still listed, in list order.
        QList<qint64> ids;
        // Walking the rows and not the set gives a stable order: with 4 and 9 selected and rows 7,
        // 9, 2 listed, only 9 is transferred.
        for (const ProductRow& r : list_->model()->rows())
            if (st_->selected.contains(r.id)) ids << r.id;
        transferEach(ids, false);
    }
    // The transfer sheet takes one product: the selected ones follow one another.
    void transferEach(QList<qint64> ids, bool moved) {
        // The end of the chain. If nothing was moved, the selection stays for another try; if at
        // least one transfer went through, selection mode ends and the list is loaded again for
        // the new stock.
        if (ids.isEmpty()) {
            if (!moved) return;
            st_->selectMode = false;
            st_->selected.clear();
            refresh();
            list_->reload();
            return;
        }
        // ids is a copy, so each step owns the rest of its queue. For 5, 8, 9: a completed
        // transfer of 5 sets moved, dismissing the sheet for 8 skips 9, and because moved is set
        // the list is still reloaded.
        const qint64 id = ids.takeFirst();
        QPointer<ProductsChrome> self(this);
        const RouteOutcome o = ScreenRegistry::open(list_, Routes::productStockTransfer, id, [self, ids, moved](std::optional<bool> done) {
            if (!self) return;
            if (!done) return self->transferEach({}, moved); // dismissed: the rest is not asked
            self->transferEach(ids, moved || *done);
        });
        // If the screen did not open there is no sheet to carry on the chain, so it is ended here,
        // keeping what was moved before.
        if (o != RouteOutcome::opened) transferEach({}, moved);
    }

    ListScreen<ProductRow>* list_;
    ProductsStatePtr st_;
    // Created in the constructor before the first relayout, which writes its cell size.
    ProductCardDelegate* delegate_ = nullptr;
    CorvantaButton* newButton_;
    QHBoxLayout* newRow_;
    ProductsStatsRow* tiles_;
    CorvantaButton* selectToggle_;
    CorvantaButton* filters_;
    QWidget* shopBox_;
    CorvantaText* shopLabel_;
    QHBoxLayout* shopRow_ = nullptr;
    QButtonGroup* shopGroup_ = nullptr;
    QButtonGroup* quickGroup_ = nullptr;
    QHBoxLayout* quickRow_ = nullptr;
    QWidget* activeBox_;
    QHBoxLayout* activeRow_;
    CorvantaText* catalogTitle_;
    CorvantaText* catalogCount_;
    QToolButton* gridButton_;
    QToolButton* listButton_;
    CorvantaBox* selectionBar_;
    CorvantaText* selectionCount_;
    CorvantaButton* deselect_;
    CorvantaButton* transfer_;
};

// The plain description of a row that the list's setup asks for; the cards on this page are
// painted by ProductCardDelegate instead.
RowCard productsRowCard(const ProductRow& r) {
    RowCard c;
    c.title = ApiRead::text(r.map.value(u"name")).value_or(QString());
    if (c.title.isEmpty()) c.title = QStringLiteral("—");
    c.subtitle = ApiRead::text(r.map.value(u"sku")).value_or(QString());
    c.trailing = ProductsFormat::money(QJsonValue(ProductsFormat::salePrice(r.map)));
    const ProductBadge b = ProductBadges::stock(r.map);
    // Out of stock is tested before low stock, so a product that meets both conditions is shown
    // with the stronger status.
    c.status = ProductsFormat::isOutOfStock(r.map) ? Status::danger(b.text)
               : ProductsFormat::isLowStock(r.map) ? Status::warning(b.text)
                                                   : Status::success(b.text);
    return c;
}

void productsFetch(const ProductsStatePtr& st, const ListQuery& q, QObject* rx, PageDone<ProductRow> done) {
    // rx is the list itself. It supplies the search text and the generation, and it also serves as
    // the receiver of the request.
    auto* list = qobject_cast<ListScreenBase*>(rx);
    ProductsListRequest req;
    req.filters = st->filters;
    // The field as it reads now, submitted or not.
    req.filters.q = list ? list->searchText() : q.text;
    productsApplyShopDefaults(*st, req.filters);
    req.page = q.page;
    req.perPage = q.pageSize;
    req.withStats = true;
    // Noted when the request leaves. An answer counts only while the list exists and its
    // generation is still this one; a late answer to an older search is dropped without calling
    // done, so it can neither add rows nor overwrite the state.
    const int generation = list ? list->controller()->generation() : 0;
    QPointer<ListScreenBase> guard(list);
    auto latest = [guard, generation] { return guard && guard->controller()->generation() == generation; };
    // Further pages only add rows. Stats, currency, total and filters in the shared state stay as
    // the first page set them.
    if (q.page > 1) {
        ProductsApi::fetchProductsList(req, rx, [done, latest](std::optional<ProductsListResult> r) {
            if (!latest()) return;
            if (!r) return done(PageResult<ProductRow>::failure(QString()));
            PageResult<ProductRow> out;
            for (const QJsonObject& o : r->data) out.rows << ProductRow::from(o);
            out.hasMore = r->pagination.hasMore();
            done(std::move(out));
        });
        return;
    }
    // The meta is asked for until it has come once, then kept for the life of the page.
    req.withMeta = !st->meta;
    ProductsApi::fetchProductsListWithError(req, rx, [st, req, done, latest, guard](FetchResult<ProductsListResult> r) {
        if (!latest()) return;
        if (!r.data) return done(PageResult<ProductRow>::failure(r.error.value_or(QString())));
        // The filters as they were sent, with the default shop filled in, and not as the state may
        // read by now.
        ProductsFilters applied = req.filters;
        if (r.data->meta && !st->meta) {
            st->meta = r.data->meta;
            ProductsFilters again = applied;
            productsApplyShopDefaults(*st, again);
            // Example: the first request left with shop 0 and the meta now names 3 as default. 3
            // differs from 0, so this page is dropped without calling done and the list loads
            // again. The next request carries shop 3 and the meta is known, so this branch is not
            // taken twice. Without any accessible shop the id stays 0 and the page is used.
            if (again.shopId != applied.shopId) {
                // This page belongs to no shop: ask again for the default one.
                st->filters.shopId = again.shopId;
                if (st->refresh) st->refresh();
                // latest() has just shown that the list still exists, so guard can be used without
                // another test.
                guard->reload();
                return;
            }
        }
        // The state keeps its own q. The text of this request came from the search field, which is
        // read afresh for each request.
        const QString q = st->filters.q;
        st->filters = applied;
        st->filters.q = q;
        // Stats, currency and total are stored before done, because done hands over the rows and
        // their prices are painted with this currency.
        st->stats = r.data->stats;
        st->currency = r.data->currencySymbol;
        st->total = r.data->pagination.total;
        PageResult<ProductRow> out;
        for (const QJsonObject& o : r.data->data) out.rows << ProductRow::from(o);
        out.hasMore = r.data->pagination.hasMore();
        done(std::move(out));
        // Runs after done, so the controls are redrawn when the rows have already been handed
        // over.
        if (st->refresh) st->refresh();
    });
}
} // namespace

QWidget* makeProductsScreen(QWidget* parent) {
    // Shared by the lambdas of the setup and by the chrome, so it lives until the last of them is
    // gone.
    auto st = std::make_shared<ProductsListState>();
    ListScreen<ProductRow>::Setup s;
    s.name = QStringLiteral("products");
    s.title = Tr3("ProductsScreen", "Produits");
    s.search = Tr3("ProductsScreen", "Nom, SKU, code-barres…");
    s.searchOnType = false; // submitting the field searches, typing alone loads nothing
    s.emptyIcon = LucideIcons::package;
    s.emptyTitle = Tr3("ProductsScreen", "Aucun produit trouvé");
    s.loadError = Tr3("ProductsScreen", "Impossible de charger les produits.");
    // The empty list's action opens the editor as "New" does, under the same right.
    s.emptyAction = ListScreenBase::Create{Tr3("ProductsScreen", "Ajouter un produit"), LucideIcons::plus, [st](ListScreenBase*) {
                                               if (st->create) st->create();
                                           }};
    s.pageSize = 20;
    s.loadMoreWithin = 240;
    s.fetch = [st](const ListQuery& q, QObject* rx, PageDone<ProductRow> done) { productsFetch(st, q, rx, std::move(done)); };
    s.card = productsRowCard;
    s.id = [](const ProductRow& r) { return r.id; };
    s.open = [st](ListScreenBase* list, const ProductRow& r) {
        if (st->selectMode) {
            // remove returns true if the id was in the set, so one line toggles: a selected row is
            // taken out, any other is put in.
            if (!st->selected.remove(r.id)) st->selected.insert(r.id);
            if (st->refresh) st->refresh();
            return;
        }
        QPointer<ListScreenBase> guard(list);
        // The result is ignored and the list reloads on each return, whatever happened on the
        // detail page; only a list that has been destroyed in the meantime is left alone.
        ScreenRegistry::open(list, Routes::productDetail, r.id, [guard](std::optional<bool>) {
            if (guard) guard->reload();
        });
    };
    auto* list = new ListScreen<ProductRow>(std::move(s), parent);
    // The chrome is not stored here because it makes itself a child of the list, which deletes it.
    // It needs the finished list, whose view, model and layout it works on.
    new ProductsChrome(list, st);
    return list;
}

// ---------------------------------------------------------------- filter sheet

void ProductsFiltersSheet::open(QWidget* context, const ProductsFilters& filters, const ProductsFilterMeta& meta,
                                std::function<void(std::optional<ProductsFilters>)> onResult) {
    // The sheet works on its own copy of the filters and returns a value only through "Apply" or
    // "Reset"; the caller's filters are not touched while it is open.
    Sheet::open<ProductsFilters>(
        context, Sheet::Kind::picker,
        [filters, meta](CorvantaModalRoute* route) -> QWidget* {
            const AppLocalizations& l = AppLocalizations::current();
            // Shared by the handlers of all the controls, which outlive this builder function. It
            // starts as a full copy, so fields that the sheet does not offer, such as shop and
            // stock, come back unchanged.
            auto chosen = std::make_shared<ProductsFilters>(filters);
            QPointer<CorvantaModalRoute> guard(route);
            auto* header = corvantaSheetHeader(QCoreApplication::translate("ProductsScreen", "Filtres avancés"), QString(),
                                               LucideIcons::slidersHorizontal,
                                               [guard] {
                                                   if (guard) guard->closeWithoutValue();
                                               },
                                               std::nullopt);
            QList<QWidget*> rows;
            auto label = [](const QString& t) { return new CorvantaText(t, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary)); };
            auto combo = [&](const QString& name, const QList<QJsonObject>& options, qint64 current, std::function<void(qint64)> set) {
                auto* c = new QComboBox;
                c->setObjectName(name);
                c->setFont(CorvantaType::font(TypeStyle::body));
                c->setMinimumHeight(40);
                // An id of 0 is the filter's own value for "no restriction", so this entry needs
                // no special handling in the setter.
                c->addItem(QCoreApplication::translate("ProductsScreen", "Tous"), qint64(0));
                for (const QJsonObject& o : options)
                    c->addItem(ApiRead::text(o.value(u"name")).value_or(QString()), ProductsParse::id(o.value(u"id")));
                // If the current id is not among the options, the first entry is shown. The index
                // is set before the signal is connected, so this does not write to chosen: the
                // incoming id stays until the user picks something.
                const int at = c->findData(current);
                c->setCurrentIndex(at < 0 ? 0 : at);
                QObject::connect(c, &QComboBox::currentIndexChanged, c, [c, set = std::move(set)](int) { set(c->currentData().toLongLong()); });
                return c;
            };
            rows << label(QCoreApplication::translate("ProductsScreen", "Catégorie"))
                 << combo(QStringLiteral("productsFilterCategory"), meta.rootCategories(), filters.categoryId,
                          [chosen](qint64 v) { chosen->categoryId = v; });
            rows << label(QCoreApplication::translate("ProductsScreen", "Marque"))
                 << combo(QStringLiteral("productsFilterBrand"), meta.brands, filters.brandId, [chosen](qint64 v) { chosen->brandId = v; });
            // Single-choice chips: choosing the selected one keeps it.
            auto chipRow = [&](const QString& prefix, const QStringList& values, std::function<QString(const QString&)> text,
                               QString ProductsFilters::*member) {
                // Builds one group of chips for the string field given by member, so type and sort
                // share the code. Object names are the prefix plus the value, with "all" for the
                // empty one.
                auto* host = new QWidget;
                auto* flow = new QGridLayout(host);
                flow->setContentsMargins(0, 0, 0, 0);
                flow->setSpacing(CorvantaSpace::sm);
                // Filled while the chips are made and read when one is clicked; sharing it lets
                // each handler see the complete list, including the chips added after its own.
                auto chips = std::make_shared<QList<QPushButton*>>();
                auto* group = new QButtonGroup(host);
                int i = 0;
                for (const QString& v : values) {
                    auto* c = productsChip(prefix + (v.isEmpty() ? QStringLiteral("all") : v), text(v), (*chosen).*member == v, group, host);
                    QObject::connect(c, &QPushButton::clicked, c, [chosen, chips, c, v, member] {
                        (*chosen).*member = v;
                        for (QPushButton* o : *chips) o->setChecked(o == c);
                    });
                    *chips << c;
                    flow->addWidget(c, i / 3, i % 3);
                    ++i;
                }
                return host;
            };
            rows << label(QCoreApplication::translate("ProductsScreen", "Type"))
                 << chipRow(QStringLiteral("productsFilterType_"),
                            {QString(), QStringLiteral("simple"), QStringLiteral("variable"), QStringLiteral("weighed"),
                             QStringLiteral("dimension"), QStringLiteral("bundle"), QStringLiteral("service")},
                            [&l](const QString& v) { return v.isEmpty() ? QCoreApplication::translate("ProductsScreen", "Tous") : ProductsLabels::typeLabel(l, v); },
                            &ProductsFilters::type);
            rows << label(QCoreApplication::translate("ProductsScreen", "Tri"))
                 << chipRow(QStringLiteral("productsFilterSort_"),
                            {QStringLiteral("name"), QStringLiteral("price_asc"), QStringLiteral("price_desc"), QStringLiteral("stock_asc"),
                             QStringLiteral("stock_desc"), QStringLiteral("sku")},
                            [&l](const QString& v) { return ProductsLabels::sortLabel(l, v); }, &ProductsFilters::sort);
            auto* reset = new CorvantaButton(QCoreApplication::translate("ProductsScreen", "Réinitialiser"), CorvantaButton::Look::outlined, R::color(R::accent));
            reset->setObjectName(QStringLiteral("productsFiltersReset"));
            auto* apply = new CorvantaButton(QCoreApplication::translate("ProductsScreen", "Appliquer"), CorvantaButton::Look::filled, R::color(R::accent));
            apply->setObjectName(QStringLiteral("productsFiltersApply"));
            QObject::connect(reset, &QPushButton::clicked, route, [guard] {
                // Closes at once with default filters, so there is no need to put the controls
                // back one by one and then apply.
                if (guard) guard->close(ProductsFilters{});
            });
            QObject::connect(apply, &QPushButton::clicked, route, [guard, chosen] {
                // The value is copied out at the moment of the click, with whatever the controls
                // have written into it so far.
                if (guard) guard->close(*chosen);
            });
            rows << layoutHost(columnLayout({reset, apply}, 10));
            auto* body = new KeyboardAdaptiveScrollBody(rows, {20, 8, 20, 16}, 10);
            return layoutHost(columnLayout({header, layoutItem(body, 1)}));
        },
        std::move(onResult));
}

// ---------------------------------------------------------------- registration

void registerProductsScreens() {
    // The same builder serves two entries: as a section it gets the parent from the context, as a
    // list screen it is made without one.
    ScreenRegistry::section(AppSection::products, [](const SectionContext& ctx) { return makeProductsScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("products"), [] { return makeProductsScreen(); });
    ScreenRegistry::route(Routes::productDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              ProductDetailScreen::open(from, id, std::move(done));
                          }));
    ScreenRegistry::route(Routes::productHistory, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              // The history page reports only that it was closed. Its callback is
                              // turned into an empty result for the route, after a test because
                              // done may be empty.
                              ProductActivitiesScreen::open(from, id, std::nullopt, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
