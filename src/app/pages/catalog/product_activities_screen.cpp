/*
 * Builds the page that shows what happened to one product: a strip of figures, a row of filter
 * chips and a list of foldable event tiles. The load callback fetches the whole answer, the build
 * callback turns it into widgets, and a chip then filters that answer in memory without another
 * request. The chosen filter and the open tiles sit in one shared state object, created with the
 * page and handed to each timeline built for it, so a new timeline starts from the same choices.
 * Tiles find their place in that state by event key, which has to be worked out from the
 * unfiltered list.
 */
#include "app/pages/catalog/product_activities_screen.h"

#include "app/kit/detail_page.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/products_api.h"
#include "services/products/products_parse.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <memory>
#include <QCoreApplication>

// Only a missing or null "id" falls through to the index, so an id of 0 still counts as an id. The
// key names the tile's widgets and is also its entry in the set of open tiles, so two events with
// the same key would share one open state.
QString ProductActivitiesScreen::eventKey(const QJsonObject& event, int indexInAnswer) {
    const QJsonValue id = event.value(u"id");
    if (!id.isUndefined() && !id.isNull()) return ApiRead::text(id).value_or(QString());
    // Keyed by the place in the whole answer, so a filter never moves the key to another event.
    return QStringLiteral("#") + QString::number(indexInAnswer);
}

QString ProductActivitiesScreen::detailsText(const QJsonValue& details) {
    // toJson indents by four spaces a level and ends with a line break. trimmed() drops the break
    // and the replace halves the indent: a key two levels down moves from eight spaces to four.
    if (details.isObject()) return QString::fromUtf8(QJsonDocument(details.toObject()).toJson(QJsonDocument::Indented)).trimmed().replace(QStringLiteral("    "), QStringLiteral("  "));
    if (details.isUndefined() || details.isNull()) return {};
    return ApiRead::text(details).value_or(QString());
}

// Returns 0 for details that are not an object, for text that does not parse as a whole number and
// for zero or negative ids, so callers need only test for a value above 0.
qint64 ProductActivitiesScreen::saleIdOf(const QJsonObject& event) {
    const QJsonValue details = event.value(u"details");
    if (!details.isObject()) return 0;
    const QJsonValue v = details.toObject().value(u"sale_id");
    bool ok = false;
    // Going through text lets a number and a numeric string take the same path: " 42 " is trimmed
    // and gives 42, while "abc" leaves ok false and ends as 0.
    const qint64 id = ApiRead::text(v).value_or(QString()).trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Missing or null gives a dash, and text that cannot be read as a date is shown as it came, so an
// odd value stays visible in the tile instead of vanishing.
QString ProductActivitiesScreen::dateText(const QJsonValue& occurredAt) {
    if (occurredAt.isUndefined() || occurredAt.isNull()) return QStringLiteral("—");
    const QString raw = ApiRead::text(occurredAt).value_or(QString());
    if (raw.isEmpty()) return raw;
    QString iso = raw;
    // Only the first blank becomes the ISO separator: "2026-03-01 14:05:00" turns into
    // "2026-03-01T14:05:00". The untouched text stays in raw for the fallback below.
    const qsizetype blank = iso.indexOf(u' ');
    if (blank >= 0) iso[blank] = u'T';
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    if (!at.isValid()) return raw;
    static const QLocale french(QLocale::French, QLocale::France);
    // Text with a UTC mark or an offset is converted to the computer's time zone here. Text
    // without one was already read as local time, so its hour does not move: 14:05 stays 14:05.
    return french.toString(at.toLocalTime(), QStringLiteral("dd MMM yyyy • HH:mm"));
}

namespace {
using R = CorvantaRole;
using HistoryPage = DetailPage<ProductActivitiesResult>;

// What lives as long as the page: the filter and the open tiles survive reloads.
struct HistoryState {
    QString filter = QStringLiteral("all");
    // Holds the keys from eventKey for the tiles that are unfolded; a key that is absent means
    // folded, so a new page starts with its tiles closed.
    QSet<QString> expanded;
};
using HistoryStatePtr = std::shared_ptr<HistoryState>;

QString historyText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }
// A missing or null figure reads "0", so the strip and the "Tout" chip show a number even when the
// answer carries no statistics.
QString historyStat(const QJsonObject& stats, const char* key) {
    const QJsonValue v = stats.value(QLatin1String(key));
    return v.isUndefined() || v.isNull() ? QStringLiteral("0") : ApiRead::text(v).value_or(QStringLiteral("0"));
}

// The colour depends on the source alone. A source without a line of its own, "activity_log" among
// them, ends in violet.
QRgb historyColorFor(const QString& source) {
    if (source == u"sale") return CorvantaPalette::emerald500;
    if (source == u"stock_movement") return CorvantaPalette::sky500;
    if (source == u"purchase") return CorvantaPalette::amber500;
    if (source == u"stock_transfer") return CorvantaPalette::indigo500;
    if (source == u"system") return CorvantaPalette::indigo600;
    return CorvantaPalette::violet500;
}

// The order of the tests decides mixed cases. Sale comes first, so type "sale_deleted" gets the
// cart and not the bin. The other known sources come next, and the type is looked at only for what
// remains: source "activity_log" with type "product_updated" contains "update" and gets the
// pencil.
char32_t historyIconFor(const QString& type, const QString& source) {
    if (source == u"sale" || type.contains(u"sale")) return LucideIcons::shoppingCart;
    if (source == u"stock_movement") return LucideIcons::package;
    if (source == u"purchase") return LucideIcons::truck;
    if (source == u"stock_transfer") return LucideIcons::arrowLeftRight;
    if (type == u"product_created") return LucideIcons::sparkles;
    if (type.contains(u"delete")) return LucideIcons::trash2;
    if (type.contains(u"update") || type.contains(u"adjust")) return LucideIcons::pencil;
    return LucideIcons::activity;
}

// An event without a usable sale id does nothing when its button is pressed. The sale page is
// preferred when the registry has it; otherwise the same id opens the receipt viewer.
void historyOpenSale(QWidget* from, const QJsonObject& event) {
    const qint64 sale = ProductActivitiesScreen::saleIdOf(event);
    if (sale <= 0) return;
    if (ScreenRegistry::has(Routes::saleDetail)) ScreenRegistry::open(from, Routes::saleDetail, sale);
    else ScreenRegistry::open(from, Routes::receiptViewer, sale);
}

// One event: a header that folds and unfolds its details.
QWidget* historyTile(QWidget* page, const QJsonObject& e, const QString& key, const HistoryStatePtr& st) {
    const QString source = historyText(e, "source");
    const QRgb color = historyColorFor(source);
    auto* tile = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
    tile->setObjectName(QStringLiteral("historyTile_") + key);
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* head = new CorvantaTapBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::card));
    head->setObjectName(QStringLiteral("historyTileHead_") + key);
    head->setCursor(Qt::PointingHandCursor);
    auto* iconBox = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(color, 0.12), 12));
    iconBox->setFixedSize(42, 42);
    iconBox->setLayout(columnLayout({layoutItem(corvantaIcon(historyIconFor(historyText(e, "type"), source), 20, QColor::fromRgba(color)), 0, Qt::AlignCenter)}));
    const QString title = historyText(e, "title");
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    auto* titleText = new CorvantaText(title.isEmpty() ? QCoreApplication::translate("ProductActivitiesScreen", "Activité") : title, CorvantaType::font(TypeStyle::bodyStrong),
                                       R::color(R::textPrimary));
    titleText->setObjectName(QStringLiteral("historyTileTitle_") + key);
    texts->addWidget(titleText);
    const QString subtitle = historyText(e, "subtitle");
    if (!subtitle.isEmpty()) texts->addWidget(new CorvantaText(subtitle, CorvantaType::font(TypeStyle::body), R::color(R::textBody)));
    const QString actor = historyText(e, "actor_name");
    texts->addWidget(new CorvantaText(ProductActivitiesScreen::dateText(e.value(u"occurred_at")) + QStringLiteral("  ·  ") +
                                          (actor.isEmpty() ? QStringLiteral("—") : actor),
                                      CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)));
    // Read once for the first look of the tile; later clicks ask the shared set again instead of
    // this value.
    const bool open = st->expanded.contains(key);
    auto* chevron = corvantaIcon(open ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18, R::color(R::textMuted));
    head->setLayout(rowLayout({layoutItem(iconBox, 0, Qt::AlignTop), layoutSpace(12), LayoutItem(texts, 1), layoutItem(chevron, 0, Qt::AlignTop)},
                              0, {14, 12, 14, 12}));
    col->addWidget(head);

    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("historyTileDetails_") + key);
    const QString text = ProductActivitiesScreen::detailsText(e.value(u"details"));
    // The block shows the same string that the copy button puts on the clipboard. The fixed-width
    // font keeps the JSON indents lined up.
    auto* block = new QLabel(text);
    block->setObjectName(QStringLiteral("historyTileDetailsText_") + key);
    block->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    block->setTextInteractionFlags(Qt::TextSelectableByMouse);
    block->setWordWrap(true);
    block->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLabel { background: %1; border-radius: @radius.badge; padding: @space.smPlus; color: %2; }")
                             .arg(R::css(R::surfaceSunken), R::css(R::textBody))));
    auto* buttons = new QHBoxLayout;
    // The test is on the event's source, not on whether a sale id is present; the id is read only
    // when the button is pressed.
    if (source == u"sale") {
        auto* sale = new CorvantaButton(QCoreApplication::translate("ProductActivitiesScreen", "Voir la vente"), CorvantaButton::Look::ghost, QColor::fromRgba(color));
        sale->setObjectName(QStringLiteral("historyOpenSale_") + key);
        sale->setLeadingIcon(LucideIcons::receipt, 16);
        // The event is captured by value because e is a reference that is valid only during this
        // call. The QPointer turns null once the page is destroyed, so the handler never opens a
        // sale from a dead widget.
        QObject::connect(sale, &QPushButton::clicked, sale, [page = QPointer<QWidget>(page), e] {
            if (page) historyOpenSale(page, e);
        });
        buttons->addWidget(sale);
    }
    buttons->addStretch(1);
    auto* copy = new CorvantaButton(QCoreApplication::translate("ProductActivitiesScreen", "Copier"), CorvantaButton::Look::ghost, R::color(R::accent));
    copy->setObjectName(QStringLiteral("historyCopy_") + key);
    copy->setLeadingIcon(LucideIcons::copy, 16);
    // Copying needs no page, so it happens in any case; only the snack bar depends on the page
    // still being there.
    QObject::connect(copy, &QPushButton::clicked, copy, [page = QPointer<QWidget>(page), text] {
        QGuiApplication::clipboard()->setText(text);
        if (page) CorvantaSnackBar::show(page, QCoreApplication::translate("ProductActivitiesScreen", "Détails copiés"));
    });
    buttons->addWidget(copy);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(R::css(R::borderSubtle)));
    auto* dcol = new QVBoxLayout(details);
    dcol->setContentsMargins(CorvantaSpace::mdPlus, 0, CorvantaSpace::mdPlus, CorvantaSpace::md);
    dcol->setSpacing(CorvantaSpace::sm);
    dcol->addWidget(divider);
    dcol->addWidget(block);
    dcol->addLayout(buttons);
    details->setVisible(open);
    col->addWidget(details);
    // The set is updated together with the widgets, so the next rebuild, after a chip or a reload,
    // finds the tile as the user left it. Using head as the context object ends the connection
    // with the tile, whose details and chevron are captured as raw pointers.
    QObject::connect(head, &CorvantaTapBox::clicked, head, [st, key, details, chevron] {
        const bool now = !st->expanded.contains(key);
        if (now) st->expanded.insert(key);
        else st->expanded.remove(key);
        details->setVisible(now);
        setCorvantaIcon(chevron, now ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18, R::color(R::textMuted));
    });
    return tile;
}

// The chips and the timeline under them; a chip rebuilds only the timeline.
class HistoryTimeline : public QWidget {
public:
    // Keeps its own copy of the result, since refresh() reads the events again long after the
    // caller's reference may have gone. The chips and the list layout must both exist before the
    // refresh() at the end, which uses them.
    HistoryTimeline(QWidget* page, const ProductActivitiesResult& r, HistoryStatePtr st) : page_(page), result_(r), st_(std::move(st)) {
        setObjectName(QStringLiteral("historyTimeline"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::md);
        auto* chipsHost = new QWidget;
        auto* chips = new QHBoxLayout(chipsHost);
        chips->setContentsMargins(0, 0, 0, 0);
        chips->setSpacing(CorvantaSpace::sm);
        // One filter at a time: an exclusive group, as a screen reader hears it.
        auto* group = new QButtonGroup(chipsHost);
        // Apart from "all", each key is compared with an event's "source" as it stands, so a
        // changed key would leave its chip with an empty list. A source that has no chip, such as
        // "system", appears only under "all". The number in the first chip comes from the
        // statistics, not from counting the events.
        const QList<std::pair<QString, QString>> keys{
            {QStringLiteral("all"), QCoreApplication::translate("ProductActivitiesScreen", "Tout (") + historyStat(r.stats, "total") + u')'},
            {QStringLiteral("sale"), QCoreApplication::translate("ProductActivitiesScreen", "Ventes")},
            {QStringLiteral("stock_movement"), QCoreApplication::translate("ProductActivitiesScreen", "Mouvements")},
            {QStringLiteral("activity_log"), QCoreApplication::translate("ProductActivitiesScreen", "Modifications")},
            {QStringLiteral("purchase"), QCoreApplication::translate("ProductActivitiesScreen", "Achats")},
            {QStringLiteral("stock_transfer"), QCoreApplication::translate("ProductActivitiesScreen", "Transferts")}};
        for (const auto& [key, label] : keys) {
            auto* c = new QPushButton(label, chipsHost);
            c->setObjectName(QStringLiteral("historyChip_") + key);
            c->setCheckable(true);
            group->addButton(c);
            c->setCursor(Qt::PointingHandCursor);
            c->setFont(CorvantaType::font(TypeStyle::label));
            c->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; padding: @space.s @space.mdPlus; }"
                                            "QPushButton:checked { background: %5; color: @white; border-color: %5; }"))
                                 .arg(R::css(R::surfaceCard), R::css(R::textBody), R::css(R::borderSubtle))
                                 .arg(CorvantaShape::pill)
                                 .arg(R::css(R::accent)));
            // clicked, unlike toggled, is not emitted by setChecked, so the calls to setChecked in
            // refresh() do not lead back here.
            connect(c, &QPushButton::clicked, this, [this, key] {
                st_->filter = key; // a selected chip stays selected
                refresh();
            });
            chips->addWidget(c);
            chips_ << c;
        }
        chips->addStretch(1);
        // The row scrolls sideways when the chips are wider than the page. With the height fixed
        // and the vertical bar off, it stays a single line.
        auto* scroll = new QScrollArea;
        scroll->setWidget(chipsHost);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(46);
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        col->addWidget(scroll);
        list_ = new QVBoxLayout;
        list_->setSpacing(CorvantaSpace::smPlus);
        col->addLayout(list_);
        refresh();
    }

private:
    // Brings the chips and the list in line with the shared filter. It serves both the first fill
    // and each chip click, so a timeline built after a reload shows the filter chosen before it.
    void refresh() {
        // Finds the chip by its object name, so the prefix here must match the one given in the
        // constructor.
        for (QPushButton* c : chips_) c->setChecked(c->objectName() == QStringLiteral("historyChip_") + st_->filter);
        // takeAt hands the item over to the caller but leaves its widget alone, so both have to be
        // deleted. The chips live outside list_, which means the button whose click is being
        // handled is not among the widgets deleted here.
        while (QLayoutItem* item = list_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        int shown = 0;
        for (int i = 0; i < result_.events.size(); ++i) {
            const QJsonObject& e = result_.events[i];
            if (st_->filter != u"all" && historyText(e, "source") != st_->filter) continue;
            // i is the place in the whole answer and not the count of tiles shown. With events
            // sale, purchase, sale and no ids, the "sale" filter gives the keys "#0" and "#2", the
            // same as under "all".
            list_->addWidget(historyTile(page_, e, ProductActivitiesScreen::eventKey(e, i), st_));
            ++shown;
        }
        // Also reached when the answer holds no events at all, since nothing was added in that
        // case either.
        if (shown == 0) {
            auto* empty = layoutHost(columnLayout({layoutItem(corvantaIcon(LucideIcons::history, 48, R::color(R::textSubtle)), 0, Qt::AlignHCenter),
                                                   layoutSpace(10),
                                                   layoutItem(new CorvantaText(QCoreApplication::translate("ProductActivitiesScreen", "Aucune activité pour ce filtre"),
                                                                               CorvantaType::font(TypeStyle::body), R::color(R::textMuted)),
                                                              0, Qt::AlignHCenter)},
                                                  0, {0, 32, 0, 32}));
            empty->setObjectName(QStringLiteral("historyEmpty"));
            list_->addWidget(empty);
        }
    }
    QWidget* page_;
    ProductActivitiesResult result_;
    // Shared with the page's build callback and with the click handlers of the tiles, so a change
    // made in one place is seen by the others.
    HistoryStatePtr st_;
    QList<QPushButton*> chips_;
    QVBoxLayout* list_;
};

// From 640 pixels up, the four cells share the card's width equally and the card is returned as it
// is. Below that, each cell is fixed at 88 pixels and the card is wrapped in an area that scrolls
// sideways. The caller gets a different kind of widget in each case and should rely on QWidget
// only.
QWidget* historyStats(const QJsonObject& stats, int width) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
    card->setObjectName(QStringLiteral("historyStats"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    row->setSpacing(CorvantaSpace::sm);
    // QT_TRANSLATE_NOOP only marks the label for the translation tools; the lookup happens in the
    // loop, when the label is drawn. The second entry is the key in the statistics and must match
    // the answer.
    const QList<std::tuple<const char*, const char*, QRgb>> figures{
        {QT_TRANSLATE_NOOP("ProductActivitiesScreen", "Total"), "total", CorvantaPalette::indigo600},
        {QT_TRANSLATE_NOOP("ProductActivitiesScreen", "Ventes"), "sales", CorvantaPalette::emerald500},
        {QT_TRANSLATE_NOOP("ProductActivitiesScreen", "Stock"), "movements", CorvantaPalette::sky500},
        {QT_TRANSLATE_NOOP("ProductActivitiesScreen", "Journal"), "logs", CorvantaPalette::violet500}};
    for (const auto& [label, key, color] : figures) {
        auto* value = new CorvantaText(historyStat(stats, key), CorvantaType::font(TypeStyle::title2), QColor::fromRgba(color));
        value->setObjectName(QStringLiteral("historyStat_") + QLatin1String(key));
        value->setAlignment(Qt::AlignHCenter);
        auto* name = new CorvantaText(QCoreApplication::translate("ProductActivitiesScreen", label), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        name->setAlignment(Qt::AlignHCenter);
        auto* cell = layoutHost(columnLayout({value, name}, 2));
        if (width < 640) cell->setFixedWidth(88);
        row->addWidget(cell, width < 640 ? 0 : 1);
    }
    if (width >= 640) return card;
    // Takes up the spare width, so the fixed cells stay together on the left when the area is
    // wider than they are.
    row->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is off, so the height has to hold the whole card; it is taken from the
    // card's size hint once the cells are in place.
    scroll->setFixedHeight(card->sizeHint().height() + 14);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return scroll;
}
} // namespace

QWidget* ProductActivitiesScreen::create(qint64 productId, const std::optional<QString>& productName) {
    // Created here and not in the build callback, which would start each rebuild with the filter
    // on "all" and the tiles folded.
    auto st = std::make_shared<HistoryState>();
    HistoryPage::Setup s;
    s.name = QStringLiteral("productHistory");
    s.fallbackTitle = Tr3("ProductActivitiesScreen", "Historique");
    s.loadError = Tr3("ProductActivitiesScreen", "Historique indisponible");
    // The same 640 at which historyStats changes its layout; the two numbers have to be changed
    // together.
    s.rebuildWidths = {640};
    s.load = [productId](QObject* rx, std::function<void(std::optional<ProductActivitiesResult>)> done) {
        // The request can outlast the page, so the page is held through a QPointer and tested
        // before use.
        QPointer<DetailPageBase> page(qobject_cast<DetailPageBase*>(rx));
        ProductsApi::fetchProductActivitiesWithError(productId, rx, [page, done](FetchResult<ProductActivitiesResult> r) {
            // The error text is handed over before done, so it is already in place when done
            // receives the empty value that stands for a failure.
            if (!r.data && page) page->setLoadErrorDetail(r.error.value_or(QString()));
            done(r.data);
        });
    };
    // A name passed by the caller wins as it is, even an empty one. Only without one does the
    // product's name from the answer count, and "Produit" stands in when that is empty too.
    s.title = [productName](const ProductActivitiesResult& r) {
        QString name = productName.value_or(QString());
        if (!productName) name = historyText(r.product, "name");
        if (!productName && name.isEmpty()) name = QCoreApplication::translate("ProductActivitiesScreen", "Produit");
        return QCoreApplication::translate("ProductActivitiesScreen", "Historique · %1").arg(name);
    };
    s.build = [st](DetailBody& body, const ProductActivitiesResult& r, HistoryPage* page) {
        body.add(historyStats(r.stats, body.width()));
        body.add(new HistoryTimeline(page, r, st));
    };
    s.actions << HistoryPage::Action{QStringLiteral("refresh"), LucideIcons::refreshCw, Tone::neutral, Tr3("ProductActivitiesScreen", "Actualiser"),
                                     [](HistoryPage* page, const ProductActivitiesResult&, std::function<void()> finished) {
                                         // The action is reported as finished before the reload
                                         // starts, so it does not wait for the new answer.
                                         finished();
                                         page->reload();
                                     }};
    return new HistoryPage(std::move(s));
}

// The cast relies on create() returning a DetailPage, so it must be revisited if create() ever
// returns another kind of widget. The page's result is dropped, and closed is tested first because
// calling an empty std::function throws.
void ProductActivitiesScreen::open(QWidget* context, qint64 productId, const std::optional<QString>& productName, std::function<void()> closed) {
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(productId, productName)), [closed](std::optional<bool>) {
        if (closed) closed();
    });
}
