/*
 * Builds the page of sector modules and the screens its tiles lead to. The page turns fixed groups
 * of tiles into grids; a tap goes through sectorOpenTile, which picks the expiry log, the expiry
 * settings form or a record list by the tile's file name. From a list, a manufacturing order opens
 * a sheet that can change its status, and other records open a read-only sheet. Requests are
 * asynchronous, so callbacks reach widgets through QPointer and keep shared values in shared
 * pointers. After a status change the sheet loads again and the list behind it reloads.
 */
#include "app/pages/sector/sector_operations_screen.h"

#include "app/kit/detail_page.h"
#include "app/kit/kit_card.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet.h"
#include "app/kit/tile_grid.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/logistics_api.h"
#include "services/api/resource_api.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <QCoreApplication>

namespace {

// Wraps a screen in a page with a back button above it. The name becomes the prefix for both
// object names: "sectorResource" gives "sectorResourcePage" and "sectorResourceBack". The content
// has stretch 1, so it takes the height left under the button row.
QWidget* sectorWithBack(QWidget* content, const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name + QStringLiteral("Page"));
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                                    CorvantaRole::color(CorvantaRole::surfacePage), 10);
    back->setObjectName(name + QStringLiteral("Back"));
    // The wrapper is what gets pushed on the stack, so it is also what the back button pops, not
    // the content inside it.
    QPointer<QWidget> self(page);
    QObject::connect(back, &QToolButton::clicked, page, [self] {
        if (self) PageStack::pop(self);
    });
    page->setLayout(columnLayout({layoutHost(rowLayout({back, layoutStretch()}, 0, {16, 12, 16, 0})), layoutItem(content, 1)}));
    return page;
}

// The style is applied as given, so callers that use @ tokens pass it through
// CorvantaStyle::themed first. An empty style leaves the label's default look, and an empty name
// leaves the object unnamed.
QLabel* sectorLabel(const QString& text, const QString& style, const QString& name = {}) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText); // record values come from the backend
    l->setWordWrap(true);
    l->setStyleSheet(style);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// One titled block of the page. The title stays a Tr3 and is resolved when the page is built,
// while the tiles hold texts that are already translated.
struct SectorGroup {
    Tr3 title;
    QList<sector::ResourceTile> tiles;
};

// The file name in a tile does several jobs: it is the resource requested from the backend, the
// key that sectorOpenTile and the list's open handler compare against, and, without ".php", the
// key of the tile in its grid. Renaming one here means changing those comparisons too. The texts
// are translated at the time of the call, and the logistics tiles carry the same first value as
// the production ones.
QList<SectorGroup> sectorGroups() {

    return {{Tr3("SectorOperationsScreen", "Pharmacie"),
             {{"pharmacy", QCoreApplication::translate("SectorOperationsScreen", "Ordonnances"), QCoreApplication::translate("SectorOperationsScreen", "RX & délivrance"),
               LucideIcons::fileText, "prescriptions.php", CorvantaPalette::cyan600},
              {"pharmacy", QCoreApplication::translate("SectorOperationsScreen", "Médicaments contrôlés"),
               QCoreApplication::translate("SectorOperationsScreen", "Prescription obligatoire"), LucideIcons::shieldCheck, "controlled-medications.php", CorvantaPalette::sky500},
              {"pharmacy", QCoreApplication::translate("SectorOperationsScreen", "Alertes péremption"), QCoreApplication::translate("SectorOperationsScreen", "Config entreprise"),
               LucideIcons::bell, "expiry-alert-settings.php", CorvantaPalette::amber500},
              {"pharmacy", QCoreApplication::translate("SectorOperationsScreen", "Journal péremption"), QCoreApplication::translate("SectorOperationsScreen", "Historique alertes DLC"), LucideIcons::history, "expiry-alert-logs.php", CorvantaPalette::orange600},
              {"pharmacy", QCoreApplication::translate("SectorOperationsScreen", "Rappels produits"), QCoreApplication::translate("SectorOperationsScreen", "Blocage vente actif"),
               LucideIcons::circleSlash, "product-recalls.php", CorvantaPalette::red500}}},
            {Tr3("SectorOperationsScreen", "Production"),
             {{"manufacturing", QCoreApplication::translate("SectorOperationsScreen", "Nomenclatures"), QCoreApplication::translate("SectorOperationsScreen", "Bill of materials"),
               LucideIcons::layers, "bill-of-materials.php", CorvantaPalette::violet600},
              {"manufacturing", QCoreApplication::translate("SectorOperationsScreen", "Ordres de fab."), QCoreApplication::translate("SectorOperationsScreen", "OF & statuts"),
               LucideIcons::factory, "manufacturing-orders.php", CorvantaPalette::violet600}}},
            {Tr3("SectorOperationsScreen", "Logistique"),
             {{"manufacturing", QCoreApplication::translate("SectorOperationsScreen", "Prélèvement"), QCoreApplication::translate("SectorOperationsScreen", "Listes picking"), LucideIcons::listChecks,
               "picking-lists.php", CorvantaPalette::indigo600},
              {"manufacturing", QCoreApplication::translate("SectorOperationsScreen", "Expéditions"), QCoreApplication::translate("SectorOperationsScreen", "Suivi transport"), LucideIcons::truck,
               "shipments.php", CorvantaPalette::emerald600}}}};
}

// Chooses the screen from the file name: the alert log has its own registered route, the alert
// settings are a form, and the remaining tiles share the generic record list.
void sectorOpenTile(QWidget* from, const sector::ResourceTile& tile) {
    // The route is opened through the registry without the back-button wrapper used below, hence
    // the early return.
    if (tile.file == u"expiry-alert-logs.php") {
        ScreenRegistry::open(from, Routes::expiryAlertLog, NoArg{});
        return;
    }
    // The form needs just the title and the accent, since it names its own resource; the list
    // needs the whole tile for its file, icon and subtitle.
    QWidget* content = tile.file == u"expiry-alert-settings.php" ? sector::expirySettingsScreen(tile.title, tile.accent) : sector::resourceScreen(tile);
    // The wrapper takes its name from the content, so both builders must have set their object
    // name before they return: "expirySettings" gives "expirySettingsPage".
    PageStack::push(from, sectorWithBack(content, content->objectName()));
}

} // namespace

// Lays out the hero and then a heading and a tile grid per group, in one scrolling column. Nothing
// is requested from the backend here; that starts when a tile opens its screen.
SectorOperationsScreen::SectorOperationsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sectorOperations"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    // Makes the inner widget follow the width of the viewport. Without it the column would stay at
    // its own size hint and the grids would not adapt when the page is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lgPlus, CorvantaSpace::xl, CorvantaSpace::xxl);
    col->setSpacing(CorvantaSpace::smPlus);
    // The module's header: title and subtitle on the kit's gradient, no chips, no button.
    auto* hero = new CorvantaPremiumHero(QCoreApplication::translate("SectorOperationsScreen", "Opérations métier"),
                                         QCoreApplication::translate("SectorOperationsScreen", "Pharmacie, fabrication et expéditions — modules sectoriels"),
                                         CorvantaGradient::indigo());
    hero->setObjectName(QStringLiteral("sectorOperationsHero"));
    col->addWidget(hero);
    // Shared by the tile actions and the width callback below, which are stored in the grids and
    // may be called at a later time.
    QPointer<SectorOperationsScreen> self(this);
    for (const SectorGroup& g : sectorGroups()) {
        col->addWidget(sectorLabel(g.title.text(), CorvantaStyle::themed(QStringLiteral("font-size:@font.lead;font-weight:700;margin-top:@space.md;"))));
        // The key of a tile is its file without the extension, so "bill-of-materials.php" becomes
        // "bill-of-materials". Title and subtitle are wrapped as untranslated because sectorGroups
        // has already translated them.
        QList<KitTile> tiles;
        for (const sector::ResourceTile& tile : g.tiles)
            tiles << KitTile{QString(tile.file).remove(QStringLiteral(".php")), tile.icon, Tr3::untranslated(tile.title),
                             Tr3::untranslated(tile.subtitle), tile.accent, [self, tile] {
                                 if (self) sectorOpenTile(self, tile);
                             }};
        // 1 column below 600 px, 2 below 960, 3 below 1440, 4 from there,
        // counted on the width the shell offers the page (its content frame's,
        // before the frame's padding), not on the inset grid's.
        col->addWidget(new KitTileGrid(QStringLiteral("sectorTile"), tiles,
                                       {[](int w) { return w < 600 ? 1 : w < 960 ? 2 : w < 1440 ? 3 : 4; },
                                        [](int columns) { return columns == 1 ? 1.35 : 1.2; }, false, CorvantaSpace::smPlus,
                                        [self] { return KitTileGrid::offeredWidthOf(self); }}));
    }
    // Takes up the spare height, so on a tall window the groups stay together at the top instead
    // of being spread apart.
    col->addStretch(1);
    // The scroll area takes ownership of the inner widget, and the outer layout then gives the
    // scroll area to this page.
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

namespace sector {

// Builds a list screen for one backend resource by filling a Setup with callbacks. The list calls
// fetch for the rows, match for the search, card to draw a row and open on a tap. The row count
// lives in a shared integer, because the text that reads it and the signal that updates it are
// separate lambdas that outlast this function.
QWidget* resourceScreen(const ResourceTile& tile) {
    auto count = std::make_shared<int>(0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("sectorResource");
    s.title = Tr3::untranslated(tile.title);
    // A tile without a subtitle falls back to the module's general description, the same text as
    // on the hero of the sector page.
    s.subtitle = Tr3::untranslated(tile.subtitle.isEmpty() ? QCoreApplication::translate("SectorOperationsScreen", "Pharmacie, fabrication et expéditions — modules sectoriels")
                                                   : tile.subtitle);
    s.search = Tr3("SectorOperationsScreen", "Rechercher…");
    // The rows arrive in a single answer, so a search filters the loaded rows through match below
    // rather than asking the backend again.
    s.wholeList = true;
    s.emptyIcon = tile.icon;
    s.emptyTitle = Tr3("SectorOperationsScreen", "Aucun enregistrement");
    s.emptyText = Tr3("SectorOperationsScreen", "Créez des données depuis le tableau de bord web ou attendez la synchronisation.");
    // A search that finds nothing shows the same sentence as a resource without records. This copy
    // has to come after emptyText is set.
    s.noMatchText = s.emptyText;
    s.loadError = Tr3("SectorOperationsScreen", "Chargement impossible.");
    s.listHeader = Tr3("SectorOperationsScreen", "Enregistrements");
    // The singular is for exactly one row: 1 gives "1 enregistrement", while 0 and 12 give "0
    // enregistrements" and "12 enregistrements".
    s.countText = [count] {
        return *count == 1 ? QCoreApplication::translate("SectorOperationsScreen", "1 enregistrement")
                           : QString::number(*count) + QCoreApplication::translate("SectorOperationsScreen", " enregistrements");
    };
    // Copied out of the tile, as are the accent and the icon further down, because the callbacks
    // run after this function has returned and the reference may no longer be valid.
    const QString file = tile.file;
    // The query argument is ignored: the request depends on the file alone. `rx` is passed on as
    // the receiver of the answer.
    s.fetch = [file](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        ResourceApi::fetchLot2ResourceList(file, rx, [done](ResourceListResult r) {
            // An error ends here as a failure, so it is kept apart from an answer with no rows.
            if (r.error) return done(PageResult<QJsonObject>::failure(*r.error));
            PageResult<QJsonObject> out;
            // An answer without an error but also without data counts as an empty list, which
            // leads to the empty text and not to the load error.
            out.rows = r.data.value_or(QList<QJsonObject>{});
            // There are no further pages to ask for, since the answer holds the complete list.
            out.hasMore = false;
            done(std::move(out));
        });
    };
    // A blank or space-only search keeps every row. Otherwise the trimmed, lower-cased text must
    // occur in the row's haystack; the comparison is case-sensitive, so it depends on
    // searchHaystack giving lower-case text. "  RX " is looked up as "rx".
    s.match = [count](const QJsonObject& r, const QString& text, const FilterValues&) {
        const QString q = text.trimmed().toLower();
        return q.isEmpty() || searchHaystack(r).contains(q);
    };
    const QRgb accent = tile.accent;
    s.card = [accent, icon = tile.icon](const QJsonObject& r) {
        RowCard c;
        c.title = label(r);
        c.subtitle = subtitle(r);
        c.trailing = trailing(r);
        // The key may be missing (undefined) or null, and in both cases the card gets no status at
        // all instead of an empty badge.
        const QJsonValue st = r.value(u"status_label");
        if (!st.isNull() && !st.isUndefined()) {
            const QString t = ApiRead::text(st).value_or(QString());
            const QRgb color = badgeColor(t, accent);
            // A card status is a tone, not a free colour, so the colour from badgeColor is mapped
            // back: red500 is danger, amber500 warning, emerald600 success. Any other colour
            // becomes info, including an accent that is none of these three. A new colour in
            // badgeColor needs a branch here to get a tone of its own.
            c.status = color == CorvantaPalette::red500 ? Status::danger(t) : color == CorvantaPalette::amber500 ? Status::warning(t) : color == CorvantaPalette::emerald600 ? Status::success(t) : Status::info(t);
        }
        c.icon = icon;
        return c;
    };
    s.id = [](const QJsonObject& r) { return parseInt(r.value(u"id")); };
    // Manufacturing orders get the sheet with status actions. Records of the other resources open
    // a plain detail sheet made from the row already in the list, without another request.
    s.open = [file, accent, icon = tile.icon](ListScreenBase* list, const QJsonObject& r) {
        if (file == u"manufacturing-orders.php") {
            QPointer<ListScreenBase> self(list);
            // An id that can't be read as a whole number becomes 0. openOrderSheet then shows the
            // row as it is, without loading the detail, and its status buttons do nothing.
            return openOrderSheet(list, ApiRead::wholeNumber(r.value(u"id")).value_or(0), r, accent, [self] {
                // Runs after a status change, when the list may already be gone; the reload brings
                // the new status into the rows.
                if (self) self->reload();
            });
        }
        Sheet::open<bool>(list, Sheet::Kind::picker, 640, [r, accent, icon](CorvantaModalRoute* route) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("sectorDetail"));
            auto* col = new QVBoxLayout(w);
            col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
            auto* head = new QHBoxLayout;
            // The icon, then the caption over the record's title.
            head->setSpacing(CorvantaSpace::sm);
            head->addWidget(corvantaIcon(icon, CorvantaSpace::lg, QColor::fromRgba(accent)), 0, Qt::AlignTop);
            auto* titles = new QVBoxLayout;
            titles->setSpacing(0);
            titles->addWidget(sectorLabel(QCoreApplication::translate("SectorOperationsScreen", "Détail"), CorvantaStyle::themed(QStringLiteral("font-size:@font.caption;color:@textMuted;")),
                                          QStringLiteral("sectorDetailCaption")));
            // The theme tokens are resolved first, then %1 is replaced by the accent in #rrggbb
            // form.
            titles->addWidget(sectorLabel(label(r), CorvantaStyle::themed(QStringLiteral("font-size:@font.title3;font-weight:800;color:%1;")).arg(QColor::fromRgba(accent).name()),
                                          QStringLiteral("sectorDetailTitle")));
            head->addLayout(titles, 1);
            auto* close = new CorvantaButton(QStringLiteral("✕"), CorvantaButton::Look::ghost, CorvantaPalette::color(CorvantaPalette::slate500));
            close->setObjectName(QStringLiteral("sectorDetailClose"));
            QObject::connect(close, &QPushButton::clicked, close, [route] { route->close(false); });
            head->addWidget(close);
            col->addLayout(head);
            QStringList keys = r.keys();
            std::sort(keys.begin(), keys.end());
            for (const QString& k : keys) {
                // Technical columns are left out, so the sheet shows just the fields that describe
                // the record.
                if (k == u"id" || k == u"enterprise_id" || k == u"created_at" || k == u"updated_at" || k == u"deleted_at") continue;
                const QJsonValue v = r.value(k);
                // Null values and empty strings are skipped to avoid rows with a label and no
                // value. A 0 or false is real information and stays.
                if (v.isNull() || (v.isString() && v.toString().isEmpty())) continue;
                auto* row = new QHBoxLayout;
                row->addWidget(sectorLabel(formatKey(k), CorvantaStyle::themed(QStringLiteral("color:@slate500;"))), 2);
                // The object name uses the raw key while the label shows the formatted one, so a
                // lookup by name doesn't depend on the wording. Label and value share the width by
                // stretch 2 to 3.
                row->addWidget(sectorLabel(formatValue(v), CorvantaStyle::themed(QStringLiteral("color:@slate900;font-weight:600;")), QStringLiteral("sectorDetail_") + k), 3);
                col->addLayout(row);
            }
            return w;
        }, std::function<void(std::optional<bool>)>());
    };
    // The setup is moved into the list, so `s` must not be read after this line; its callbacks
    // must be complete by now.
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    list->setObjectName(QStringLiteral("sectorResource"));
    QPointer<ListScreen<QJsonObject>> self(list);
    // The shared count has to be written before refreshCount, because countText reads it when the
    // header is redrawn. In the other order the header would show the previous number.
    QObject::connect(list, &ListScreenBase::rowsShown, list, [self, count] {
        if (!self) return;
        *count = self->rowCount();
        self->refreshCount();
    });
    return list;
}

namespace {

// Text for the order sheet in a type style and a colour role. The name is optional; headings that
// nothing looks up go without one.
QWidget* orderText(const QString& text, TypeStyle style, QRgb role, const QString& name = {}) {
    auto* t = new CorvantaText(text, CorvantaType::font(style), CorvantaRole::color(role));
    if (!name.isEmpty()) t->setObjectName(name);
    return t;
}

// One figure of the order: its label above its value.
QWidget* orderFigure(const QString& label, const QString& value, const QString& name) {
    // The card gets the given name and its value the same name plus "Value", so "mfgOrderPlanned"
    // holds "mfgOrderPlannedValue".
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceSunken), CorvantaShape::control));
    card->setObjectName(name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    col->setSpacing(CorvantaSpace::xxs);
    col->addWidget(orderText(label, TypeStyle::caption, CorvantaRole::textMuted));
    col->addWidget(orderText(value, TypeStyle::bodyStrong, CorvantaRole::textPrimary, name + QStringLiteral("Value")));
    return card;
}

// A product line: icon, name and the quantity it adds or takes, in its tone.
QWidget* orderLineCard(const sector::OrderLine& line, const QString& quantity, QRgb fg, QRgb bg, char32_t icon, const QString& name) {
    // The quantity arrives as finished text with its sign, and `fg` colours both the icon and that
    // text. The product name keeps the normal text colour and takes the spare width, which pushes
    // the quantity to the right edge.
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(bg), CorvantaShape::control));
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    row->setSpacing(CorvantaSpace::sm);
    row->addWidget(corvantaIcon(icon, 16, CorvantaRole::color(fg), card));
    row->addWidget(orderText(line.name, TypeStyle::body, CorvantaRole::textPrimary, name + QStringLiteral("Name")), 1);
    row->addWidget(orderText(quantity, TypeStyle::bodyStrong, fg, name + QStringLiteral("Qty")));
    return card;
}

} // namespace

// Shows a manufacturing order and lets the user move it to a next status. `row` is the record
// known to the caller and is drawn at once; with a positive id the full detail is then fetched and
// drawn over it. `changed` may be empty and runs after a successful status change, not when the
// sheet is closed.
void openOrderSheet(QWidget* from, qint64 orderId, const QJsonObject& row, QRgb accent, std::function<void()> changed) {
    Sheet::open<bool>(from, Sheet::Kind::picker, 640, [orderId, row, accent, changed](CorvantaModalRoute* route) -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("mfgOrderSheet"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::xl);
        col->setSpacing(CorvantaSpace::md);
        auto* head = new QHBoxLayout;
        head->setSpacing(CorvantaSpace::md);
        auto* badgeIcon = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accent, 0.12), CorvantaShape::control));
        badgeIcon->setFixedSize(40, 40);
        auto* bi = new QVBoxLayout(badgeIcon);
        bi->setContentsMargins(0, 0, 0, 0);
        bi->addWidget(corvantaIcon(LucideIcons::factory, 20, QColor::fromRgba(accent), badgeIcon), 0, Qt::AlignCenter);
        head->addWidget(badgeIcon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(CorvantaSpace::xxs);
        auto* title = new CorvantaText(QString(), CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary));
        title->setObjectName(QStringLiteral("mfgOrderTitle"));
        auto* subtitle = new CorvantaText(QString(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        subtitle->setObjectName(QStringLiteral("mfgOrderSubtitle"));
        texts->addWidget(title);
        texts->addWidget(subtitle);
        head->addLayout(texts, 1);
        // A host with its own layout, so that a redraw can swap the status badge without touching
        // the rest of the header.
        auto* statusHost = new QWidget;
        auto* statusRow = new QHBoxLayout(statusHost);
        statusRow->setContentsMargins(0, 0, 0, 0);
        head->addWidget(statusHost, 0, Qt::AlignVCenter);
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("mfgOrderClose"));
        QObject::connect(close, &QToolButton::clicked, close, [route] { route->close(false); });
        head->addWidget(close, 0, Qt::AlignTop);
        col->addLayout(head);
        auto* error = new CorvantaText(QString(), CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::statusDangerFg));
        error->setObjectName(QStringLiteral("mfgOrderError"));
        // Hidden until a detail request fails with a text; the load step below sets the text and
        // the visibility together.
        error->hide();
        col->addWidget(error);
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("mfgOrderContent"));
        auto* body = new QVBoxLayout(content);
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(CorvantaSpace::sm);
        col->addWidget(content);
        // True while a status request is running. It is shared by the buttons of successive
        // redraws, so a button created during a request is also held back.
        auto busy = std::make_shared<bool>(false);
        auto show = std::make_shared<std::function<void(const QJsonObject&)>>();
        auto load = std::make_shared<std::function<void()>>();
        QPointer<QWidget> self(w);
        *show = [self, title, subtitle, statusRow, body, orderId, accent, busy, load, changed](const QJsonObject& o) {
            // Answers can arrive after the sheet has been closed, and the labels and layouts
            // captured here go away with it.
            if (!self) return;
            // An order without a text number is shown by its id: id 42 gives "#42".
            title->setText(o.value(u"order_number").isString() ? o.value(u"order_number").toString() : QStringLiteral("#%1").arg(orderId));
            // The name of the bill of materials comes first, then that of the finished product.
            // With neither, the subtitle is hidden so it leaves no empty line.
            QString sub = o.value(u"bom_name").isString() ? o.value(u"bom_name").toString() : QString();
            if (sub.isEmpty() && o.value(u"finished_product_name").isString()) sub = o.value(u"finished_product_name").toString();
            subtitle->setText(sub);
            subtitle->setVisible(!sub.isEmpty());
            const QString st = o.value(u"status").toString();
            // Taking an item out of a layout deletes neither the item nor its widget, so both are
            // released here. The widget goes through deleteLater, which waits for the event loop
            // in case one of its own handlers is still running.
            while (QLayoutItem* item = statusRow->takeAt(0)) {
                if (item->widget()) item->widget()->deleteLater();
                delete item;
            }
            auto* badge = new CorvantaBadge(orderStatusLabel(st), QColor::fromRgba(accent));
            badge->setObjectName(QStringLiteral("mfgOrderStatus"));
            statusRow->addWidget(badge);
            // The body is emptied and built again on each redraw, so sections that no longer
            // apply, such as an old warning or old buttons, disappear by themselves.
            while (QLayoutItem* item = body->takeAt(0)) {
                if (item->widget()) item->widget()->deleteLater();
                delete item;
            }
            // Returns the first of two fields that is present and not null, else the given text.
            // With shop_name null and shop_id 7 the figure shows the formatted 7; with both
            // missing it shows "—". A null second key means there is no alternative field.
            const auto val = [&](const char* a, const char* b, const QString& absent) {
                for (const char* k : {a, b})
                    if (k && !o.value(QLatin1String(k)).isNull() && !o.value(QLatin1String(k)).isUndefined()) return formatValue(o.value(QLatin1String(k)));
                return absent;
            };
            // Used twice: to choose between 160 and 140 for the figure grid, with the limit at 720
            // px, and to work out the room for the action buttons.
            const int wide = self->window() ? self->window()->width() : 0;
            body->addWidget(new AdaptiveWrapGrid({orderFigure(QCoreApplication::translate("SectorOperationsScreen", "Planifié"), val("quantity_planned", nullptr, QStringLiteral("—")), QStringLiteral("mfgOrderPlanned")),
                                                  orderFigure(QCoreApplication::translate("SectorOperationsScreen", "Produit"), val("quantity_produced", nullptr, QStringLiteral("0")), QStringLiteral("mfgOrderProduced")),
                                                  orderFigure(QCoreApplication::translate("SectorOperationsScreen", "Boutique"), val("shop_name", "shop_id", QStringLiteral("—")), QStringLiteral("mfgOrderShop")),
                                                  orderFigure(QCoreApplication::translate("SectorOperationsScreen", "Entrepôt"), val("warehouse_name", "warehouse_id", QStringLiteral("—")), QStringLiteral("mfgOrderWarehouse"))},
                                                 wide >= 720 ? 160 : 140, CorvantaSpace::sm, CorvantaSpace::sm));
            // An order whose record yields no finished product gets neither the heading nor the
            // line.
            if (const auto finished = orderFinished(o)) {
                body->addWidget(orderText(QCoreApplication::translate("SectorOperationsScreen", "Produit fini"), TypeStyle::headline, CorvantaRole::textPrimary));
                body->addWidget(orderLineCard(*finished, QCoreApplication::translate("SectorOperationsScreen", "+ %1 en stock").arg(finished->quantity), CorvantaRole::statusSuccessFg,
                                              CorvantaRole::statusSuccessBg, LucideIcons::packageCheck, QStringLiteral("mfgOrderFinished")));
            }
            // The minus sign is added when the line is drawn. Object names are numbered from 0 in
            // list order, so the first component is "mfgOrderComponent0".
            const QList<OrderLine> components = orderComponents(o);
            if (!components.isEmpty()) {
                body->addWidget(orderText(QCoreApplication::translate("SectorOperationsScreen", "Composants (consommation)"), TypeStyle::headline, CorvantaRole::textPrimary));
                for (int i = 0; i < components.size(); ++i)
                    body->addWidget(orderLineCard(components[i], QStringLiteral("− ") + components[i].quantity, CorvantaRole::statusDangerFg,
                                                  CorvantaRole::statusDangerBg, LucideIcons::package, QStringLiteral("mfgOrderComponent%1").arg(i)));
            }
            if (const QString warning = orderStockWarning(o); !warning.isEmpty()) {
                auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::statusWarningBg), CorvantaShape::control));
                box->setObjectName(QStringLiteral("mfgOrderStockWarning"));
                auto* r = new QHBoxLayout(box);
                r->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
                r->addWidget(corvantaIcon(LucideIcons::triangleAlert, 16, CorvantaRole::color(CorvantaRole::statusWarningFg), box), 0, Qt::AlignTop);
                r->addWidget(orderText(warning, TypeStyle::body, CorvantaRole::statusWarningFg, QStringLiteral("mfgOrderStockWarningText")), 1);
                body->addWidget(box);
            }
            // The allowed moves depend on the current status alone. When there are none the
            // function ends here without the actions heading, so a section meant for every order
            // has to be added above this point.
            const QStringList nexts = orderNextStatuses(st);
            if (nexts.isEmpty()) return;
            body->addWidget(orderText(QStringLiteral("Actions"), TypeStyle::headline, CorvantaRole::textPrimary, QStringLiteral("mfgOrderActions")));
            // Side by side from 420 px for the buttons, else one under the other at full width.
            const int room = qMin(640, wide) - 2 * CorvantaSpace::xl;
            auto* actions = new QWidget;
            actions->setObjectName(QStringLiteral("mfgOrderButtons"));
            // `room` is the window width, at most the 640 of the sheet, less the left and right
            // margins. A 360 px window can't reach 420, so its buttons are stacked.
            QBoxLayout* arow = room >= 420 ? static_cast<QBoxLayout*>(new QHBoxLayout(actions)) : new QVBoxLayout(actions);
            arow->setContentsMargins(0, 0, 0, 0);
            arow->setSpacing(CorvantaSpace::sm);
            for (const QString& next : nexts) {
                // Cancelling is red and completing is green, whatever the module's accent; other
                // moves use the accent. The icons below follow the same split.
                const QRgb color = next == u"cancelled" ? CorvantaPalette::red500 : next == u"completed" ? CorvantaPalette::emerald500 : accent;
                auto* b = new CorvantaButton(orderStatusLabel(next), CorvantaButton::Look::filled, QColor::fromRgba(color));
                b->setLeadingIcon(next == u"completed" ? LucideIcons::circleCheck : next == u"cancelled" ? LucideIcons::circleX : LucideIcons::arrowRight, 16);
                b->setObjectName(QStringLiteral("mfgOrderTo_") + next);
                b->setEnabled(!*busy);
                QObject::connect(b, &QPushButton::clicked, b, [self, next, orderId, busy, load, changed] {
                    // Stops a click during a running request, and a click on an order without a
                    // usable id, before a dialog is shown.
                    if (!self || *busy || orderId <= 0) return;
                    CorvantaConfirmOptions opt;
                    // Completing has its own message because it also moves stock: components are
                    // taken out and the finished product is added. Other moves just name the
                    // target status, as in the button's label.
                    opt.message = next == u"completed" ? QCoreApplication::translate("SectorOperationsScreen", "Les composants BOM seront débités et le produit fini crédité en stock.")
                                                       : QCoreApplication::translate("SectorOperationsScreen", "Passer au statut « %1 ».").arg(orderStatusLabel(next));
                    opt.cancelLabel = QCoreApplication::translate("SectorOperationsScreen", "Annuler");
                    showCorvantaConfirmDialog(self, next == u"completed" ? QCoreApplication::translate("SectorOperationsScreen", "Terminer l’OF ?") : QCoreApplication::translate("SectorOperationsScreen", "Changer le statut ?"),
                                              QCoreApplication::translate("SectorOperationsScreen", "Confirmer"), [self, next, orderId, busy, load, changed](std::optional<bool> yes) {
                                                  // Checked again because time has passed since the
                                                  // click: the sheet may be closed or another request
                                                  // may have started. An absent answer counts as a
                                                  // refusal, the same as false.
                                                  if (!self || !yes || !*yes || *busy) return;
                                                  *busy = true;
                                                  // The buttons are found by their name prefix and not
                                                  // held as pointers, because a redraw may have
                                                  // replaced them while the dialog was open. A new
                                                  // action button needs the "mfgOrderTo_" prefix to be
                                                  // blocked too.
                                                  for (auto* button : self->findChildren<CorvantaButton*>(QString(), Qt::FindChildrenRecursively))
                                                      if (button->objectName().startsWith(u"mfgOrderTo_")) button->setEnabled(false);
                                                  LogisticsApi::updateManufacturingOrderStatus(orderId, next, self, [self, busy, load, changed](ManufacturingOrderStatusResult r) {
                                                      *busy = false;
                                                      // The flag is released before this check, so it is
                                                      // reset even when the sheet has been closed in the
                                                      // meantime.
                                                      if (!self) return;
                                                      if (r.success) {
                                                          // The backend's own message is preferred, with "OK"
                                                          // when it sends none.
                                                          CorvantaSnackBar::show(self, r.message.value_or(QStringLiteral("OK")),
                                                                                 {CorvantaSnackBar::standardDurationMs, CorvantaPalette::color(CorvantaPalette::emerald500)});
                                                          (*load)();
                                                          // The sheet is told to load first, then the caller
                                                          // is notified; for the record list this means a
                                                          // reload. The callback is tested because an empty
                                                          // std::function would throw when called.
                                                          if (changed) changed();
                                                      } else {
                                                          // A missing error and an empty one are treated alike
                                                          // and give the general "Erreur", so the bar is not
                                                          // blank.
                                                          CorvantaSnackBar::show(self, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error,
                                                                                 {CorvantaSnackBar::standardDurationMs, CorvantaPalette::color(CorvantaPalette::red500)});
                                                          // A failure causes no redraw, so the existing
                                                          // buttons have to be enabled again by hand. After a
                                                          // success the load builds new ones.
                                                          for (auto* button : self->findChildren<CorvantaButton*>())
                                                              if (button->objectName().startsWith(u"mfgOrderTo_")) button->setEnabled(true);
                                                      }
                                                  });
                                              },
                                              opt);
                });
                arow->addWidget(b);
            }
            // Keeps the buttons at the left at their own width. The cast is valid because this
            // condition is the one that chose the horizontal layout above; change both together.
            if (room >= 420) static_cast<QHBoxLayout*>(arow)->addStretch(1);
            body->addWidget(actions);
        };
        *load = [self, orderId, row, show, error] {
            // Draws the known row first, so the sheet has content while the request runs, then
            // draws again with the answer. It runs on opening and after each successful status
            // change.
            if (!self) return;
            (*show)(row);
            // Without a positive id there is no record to ask for, and the sheet stays with the
            // caller's row.
            if (orderId <= 0) return;
            ResourceApi::fetchLot2ResourceDetail(QStringLiteral("manufacturing-orders.php"), orderId, self, [self, show, error, row](ResourceDetailResult r) {
                if (!self) return;
                // A later success clears an earlier error, since the text and the visibility are
                // set on each answer. When the answer has no data, the caller's row is drawn
                // again, so an error appears above usable content and not in place of it.
                error->setText(r.error.value_or(QString()));
                error->setVisible(r.error.has_value() && !r.error->isEmpty());
                (*show)(r.data.value_or(row));
            });
        };
        (*load)();
        // Built without a parent and returned to the sheet, with the first drawing already done.
        return w;
    }, std::function<void(std::optional<bool>)>());
}

// How much darker a module header's gradient ends than the tile's colour (percent).
constexpr int kSectorHeroShade = 135;

// Builds the form for the expiry alert settings on a DetailPage. The load callback gives one
// record or a failure, build turns the record into controls, and the save button posts their
// contents to the same resource.
QWidget* expirySettingsScreen(const QString& title, QRgb accent) {
    DetailPage<QJsonObject>::Setup s;
    s.name = QStringLiteral("expirySettings");
    s.fallbackTitle = Tr3::untranslated(title);
    s.loadError = Tr3("SectorOperationsScreen", "Impossible de charger les paramètres.");
    s.showBack = false;
    s.barWithRecord = false; // the header below carries the title; the bar only beside an error
    s.load = [](QObject* rx, std::function<void(std::optional<QJsonObject>)> done) {
        // The receiver is the page itself, held weakly because the answer may come later. It is
        // cast back to DetailPageBase to hand over the backend's error text before the failure is
        // reported.
        QPointer<QObject> page(rx);
        ResourceApi::fetchLot2ResourceList(QStringLiteral("expiry-alert-settings.php"), rx, [page, done](ResourceListResult r) {
            // A refused load shows the error, never defaults that a save would write over the real settings.
            if (r.error) {
                if (auto* p = qobject_cast<DetailPageBase*>(page.data())) p->setLoadErrorDetail(*r.error);
                return done(std::nullopt);
            }
            // The resource answers with a list, and its first row is taken as the settings. An
            // empty list is a valid state with nothing saved yet: it gives an empty record, and
            // the form opens with its defaults of 90 days, no addresses and alerts switched on.
            const QList<QJsonObject> rows = r.data.value_or(QList<QJsonObject>{});
            done(rows.isEmpty() ? QJsonObject{} : rows.first());
        });
    };
    s.title = [title](const QJsonObject&) { return title; };
    // Runs with the loaded record. The gradient goes from the accent to a darker shade:
    // QColor::darker(135) divides the brightness by 1.35, which leaves about 74 percent of it.
    s.build = [accent, title](DetailBody& body, const QJsonObject& rec, DetailPage<QJsonObject>* page) {
        // The module's header: the tile's title over what it sets, on the tile's colour.
        auto* hero = new CorvantaPremiumHero(title, QCoreApplication::translate("SectorOperationsScreen", "Config entreprise"),
                                             CorvantaGradient::of({accent, QColor::fromRgba(accent).darker(kSectorHeroShade).rgba()}));
        hero->setObjectName(QStringLiteral("expirySettingsHero"));
        body.add(hero);
        // A missing or null value shows 90, the same number that an unreadable text is sent as. A
        // stored 30 is shown as "30".
        auto* days = new QLineEdit(rec.contains(u"alert_days_before") && !rec.value(u"alert_days_before").isNull()
                                       ? formatValue(rec.value(u"alert_days_before")) : QStringLiteral("90"));
        days->setObjectName(QStringLiteral("expiryDays"));
        auto* emails = new QLineEdit;
        emails->setObjectName(QStringLiteral("expiryEmails"));
        emails->setPlaceholderText(QCoreApplication::translate("SectorOperationsScreen", "pharmacie@exemple.fr, gerant@exemple.fr"));
        // The addresses may come as an array or as one string. From an array only non-empty
        // strings are kept, because toString gives an empty text for numbers and null: ["a@b", "",
        // null, 5] is shown as "a@b". A string is shown unchanged, and any other type leaves the
        // field empty.
        const QJsonValue e = rec.value(u"notify_emails");
        if (e.isArray()) {
            QStringList parts;
            for (const QJsonValue& v : e.toArray())
                if (const QString t = formatValue(v); !v.toString().isEmpty() && t != u"—") parts << t;
            emails->setText(parts.join(QStringLiteral(", ")));
        } else if (e.isString()) emails->setText(e.toString());
        auto* active = new QCheckBox(QCoreApplication::translate("SectorOperationsScreen", "Alertes actives"));
        active->setObjectName(QStringLiteral("expiryActive"));
        // A record without this field counts as active, so the box is ticked until the backend
        // explicitly says otherwise.
        const QJsonValue a = rec.value(u"is_active");
        active->setChecked(a.isUndefined() || a.isNull() || ApiRead::flag(a));
        // The form: one card under the header, its controls stretched to its width.
        auto* card = new KitCard;
        card->setObjectName(QStringLiteral("expirySettingsCard"));
        auto* form = new QVBoxLayout(card);
        form->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
        form->setSpacing(CorvantaSpace::sm);
        // The hints choose a suitable on-screen keyboard but don't validate anything; other
        // characters can still be typed or pasted, so the texts are parsed when saving.
        days->setInputMethodHints(Qt::ImhDigitsOnly);
        emails->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        form->addWidget(sectorLabel(QCoreApplication::translate("SectorOperationsScreen", "Jours avant alerte"), QString()));
        form->addWidget(days);
        form->addWidget(sectorLabel(QCoreApplication::translate("SectorOperationsScreen", "E-mails de notification"), QString()));
        form->addWidget(emails);
        form->addWidget(active);
        body.add(card);
        // Created with an empty action and connected below, because the handler needs the button
        // itself to read and set its busy state.
        auto* save = body.button(QCoreApplication::translate("SectorOperationsScreen", "Enregistrer"), LucideIcons::save, accent, {});
        save->setObjectName(QStringLiteral("expirySave"));
        QPointer<DetailPageBase> self(page);
        QObject::connect(save, &QPushButton::clicked, save, [self, save, days, emails, active] {
            // The busy state doubles as the lock against a second click while a save is running.
            if (!self || save->isBusy()) return;
            // An unreadable days text is sent as 90 and left as typed; the range is the backend's.
            const int d = expiryDays(days->text());
            save->setBusy(true);
            // The three settings are sent together from the current controls, so a save also
            // writes the ones the user didn't touch. This is why the form must not be built after
            // a failed load.
            const QJsonObject body{{"alert_days_before", d}, {"is_active", active->isChecked()}, {"notify_emails", expiryEmails(emails->text())}};
            // The page and the button are tracked separately: the answer may find the button
            // deleted, and its busy state is cleared before the page is checked.
            QPointer<CorvantaButton> button(save);
            ResourceApi::postLot2Resource(QStringLiteral("expiry-alert-settings.php"), body, self, [self, button](ResourcePostResult r) {
                if (button) button->setBusy(false);
                if (!self) return;
                if (r.success) {
                    // The form keeps what was typed; it isn't loaded again after a save.
                    CorvantaSnackBar::show(self, QCoreApplication::translate("SectorOperationsScreen", "Paramètres enregistrés"));
                    return;
                }
                // An empty error text is replaced by a general one, so the red bar has something
                // to say.
                const QString e = r.error.value_or(QString());
                CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("SectorOperationsScreen", "Impossible d'enregistrer") : e,
                                       {CorvantaSnackBar::standardDurationMs, CorvantaPalette::color(CorvantaPalette::red500)});
            });
        });
    };
    auto* page = new DetailPage<QJsonObject>(std::move(s));
    page->setObjectName(QStringLiteral("expirySettings"));
    return page;
}

} // namespace sector

// Registers a factory for the sector section: the page is built when the registry calls it, with
// the parent taken from the section's context.
void registerSectorScreens() {
    ScreenRegistry::section(AppSection::sectorOperations, [](const SectionContext& ctx) -> QWidget* { return new SectorOperationsScreen(ctx.parent); });
}
