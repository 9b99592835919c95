/*
 * Builds two screens: a filterable list of warehouses, and the page of one warehouse with its bins
 * and stock lines. In the list, the chips write status_ and type_, and the list's match callback
 * passes both to the static filter(); opening a row pushes the detail page with the known shops,
 * and a callback reloads the list afterwards. On the detail page, startLoad() stores the answer in
 * warehouse_, bins_ and lines_, and refresh() redraws the page from those and tab_. Forms are
 * built by static functions that return a FormSpec whose submit calls the API, and a sheet that
 * reports a save makes its screen load again.
 */
#include "app/pages/logistics/warehouses_screen.h"

#include "app/kit/chip.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/warehouses_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>

namespace {

// Active only for the number 1 or true: the text "1" is not active.
bool warehouseIsActive(const QJsonValue& value) {
    // A missing or null field is neither a bool nor a number, so it reads as inactive. The
    // figures, the filter, the cards and the form switches share this test, so they agree on the
    // same record.
    return (value.isBool() && value.toBool()) || (value.isDouble() && value.toDouble() == 1.0);
}

// Adds up the rows in one pass. A count that can't be read adds 0, but its warehouse still counts
// in the first figure: two rows with stock_units 40 and none give 2 warehouses and 40 units.
// References are a plain sum of the rows' counts, with nothing merged between warehouses.
QList<ListKpi> warehousesStats(const QList<QJsonObject>& items) {
    qint64 active = 0, products = 0, units = 0;
    for (const QJsonObject& w : items) {
        if (warehouseIsActive(w.value("is_active"))) ++active;
        products += ApiRead::wholeNumber(w.value("product_count")).value_or(0);
        units += ApiRead::wholeNumber(w.value("stock_units")).value_or(0);
    }
    return {{Tr3("WarehousesScreen", "Entrepôts"), QString::number(items.size()), LucideIcons::warehouse, CorvantaRole::accentAlt},
            {Tr3("WarehousesScreen", "Actif"), QString::number(active), LucideIcons::circleCheck, CorvantaRole::catalogueEmerald},
            {Tr3("WarehousesScreen", "Références"), QString::number(products), LucideIcons::package, CorvantaRole::accent},
            {Tr3("WarehousesScreen", "Unités stock"), QString::number(units), LucideIcons::boxes, CorvantaPalette::amber500}};
}

// The subtitle has two halves around a dash: type, shop and code, then the counts. A "central"
// warehouse without a shop, with code "wh-01", 12 bins and 30 products reads "Central · Sans
// boutique · WH-01 — 12 emplacements · 30 refs" in French. The shop part has a fallback text,
// while an empty code is left out with its separator.
RowCard warehouseCard(const QJsonObject& w) {
    const bool active = warehouseIsActive(w.value("is_active"));
    QStringList parts{WarehousesScreen::typeLabel(w.value("type"))};
    const QString shop = ApiRead::textOr(w, "shop_name").trimmed();
    parts << (shop.isEmpty() ? Tr3("WarehousesScreen", "Sans boutique").text() : shop);
    const QString code = ApiRead::textOr(w, "code").trimmed();
    if (!code.isEmpty()) parts << code.toUpper();
    const QString metrics = QStringList{Tr3("WarehousesScreen", "%1 emplacements").arg(ApiRead::wholeNumber(w.value("bin_count")).value_or(0)).text(),
                                        Tr3("WarehousesScreen", "%1 refs").arg(ApiRead::wholeNumber(w.value("product_count")).value_or(0)).text()}
                                .join(QStringLiteral(" · "));
    RowCard c;
    // The dash replaces a name that is missing or not text; an empty text is kept as it is.
    c.title = w.value("name").isString() ? w.value("name").toString() : QStringLiteral("—");
    c.subtitle = parts.join(QStringLiteral(" · ")) + QStringLiteral(" — ") + metrics;
    c.trailing = Tr3("WarehousesScreen", "%1 u.").arg(ApiRead::wholeNumber(w.value("stock_units")).value_or(0)).text();
    c.icon = LucideIcons::warehouse;
    c.status = active ? Status::success(Tr3("WarehousesScreen", "Actif").text())
                      : Status::neutral(Tr3("WarehousesScreen", "Inactif").text());
    return c;
}

// The null choice comes first, so a warehouse can be left without a shop. Ids go through
// ProductsParse::id, as the starting value in editForm() does, so that the two compare equal. Shop
// names are data and so are wrapped as untranslated.
QList<SelectChoice> warehouseShopChoices(const QList<QJsonObject>& shops, const Tr3& none) {
    QList<SelectChoice> out{{QJsonValue(QJsonValue::Null), none}};
    for (const QJsonObject& s : shops)
        out << SelectChoice{QJsonValue(ProductsParse::id(s.value("id"))), Tr3::untranslated(ApiRead::textOr(s, "name"))};
    return out;
}

} // namespace

// ---------------------------------------------------------------- the list

QList<QPair<QString, Tr3>> WarehousesScreen::typeOptions() {
    // Serves the filter chips, typeLabel() and the choices of createForm(). "all" is a filter
    // value and not a type, so the latter two skip it. A type added here gets a chip, a label and
    // a creation choice, but editForm() keeps its own list and typeColor() its own cases.
    return {{QStringLiteral("all"), Tr3("WarehousesScreen", "Tous")},
            {QStringLiteral("central"), Tr3("WarehousesScreen", "Central")},
            {QStringLiteral("local"), Tr3("WarehousesScreen", "Local")},
            {QStringLiteral("external"), Tr3("WarehousesScreen", "Externe")},
            {QStringLiteral("transit"), Tr3("WarehousesScreen", "Transit")}};
}

// A type that is missing, not text, unknown or "all" gets the label "Local", so the caller has a
// text to show whatever the record holds.
QString WarehousesScreen::typeLabel(const QJsonValue& type) {
    const QString t = type.isString() ? type.toString() : QString();
    for (const auto& [key, label] : typeOptions())
        if (key == t && key != u"all") return label.text();
    return Tr3("WarehousesScreen", "Local").text();
}

// toString() gives an empty text for a value that is not text, which then falls through to the
// last colour, the one "local" gets too.
QRgb WarehousesScreen::typeColor(const QJsonValue& type) {
    const QString t = type.toString();
    if (t == u"central") return CorvantaRole::accent;
    if (t == u"external") return CorvantaPalette::amber500;
    if (t == u"transit") return CorvantaRole::catalogueSky;
    return CorvantaRole::accentAlt;
}

// A row must pass the status, type and text tests together, and the kept rows stay in their
// incoming order. Only "active" and "inactive" restrict the status; another value, such as "all",
// lets both kinds through.
QList<QJsonObject> WarehousesScreen::filter(const QList<QJsonObject>& items, const QString& status, const QString& type,
                                            const QString& query) {
    QList<QJsonObject> out;
    for (const QJsonObject& w : items) {
        const bool active = warehouseIsActive(w.value("is_active"));
        if (status == u"active" && !active) continue;
        if (status == u"inactive" && active) continue;
        // A warehouse without a text type counts as "local", in line with its label, so it shows
        // under the "local" chip as well as under "all".
        const QString t = w.value("type").isString() ? w.value("type").toString() : QStringLiteral("local");
        if (type != u"all" && t != type) continue;
        if (!WholeList::matches(w, {"name", "code", "shop_name", "address"}, query)) continue;
        out << w;
    }
    return out;
}

// Needs only the shops, not a screen. The spec carries its own submit, so the values go from the
// sheet to the API without passing through WarehousesScreen, which only learns whether something
// was saved.
FormSpec WarehousesScreen::createForm(const QList<QJsonObject>& shops) {
    FormSpec f;
    f.name = QStringLiteral("warehouseForm");
    f.title = Tr3("WarehousesScreen", "Nouvel entrepôt");
    f.subtitle = Tr3("WarehousesScreen", "Zones de stockage et emplacements");
    f.icon = LucideIcons::warehouse;
    f.accent = CorvantaRole::accentAlt;
    f.submitLabel = Tr3("WarehousesScreen", "Créer");
    f.fields << FieldSpec::text("name", Tr3("WarehousesScreen", "Nom"))
                    .require(Tr3("WarehousesScreen", "Le nom est obligatoire"))
                    .max(120);
    f.fields << FieldSpec::text("code", Tr3("WarehousesScreen", "Code interne"), Tr3("WarehousesScreen", "WH-01")).max(40);
    QList<SelectChoice> types;
    for (const auto& [key, label] : typeOptions())
        if (key != u"all") types << SelectChoice{QJsonValue(key), label};
    f.fields << FieldSpec::select("type", Tr3("WarehousesScreen", "Type"), types, Tr3("WarehousesScreen", "Sélectionner…"))
                    .titled(Tr3("WarehousesScreen", "Type d'entrepôt"))
                    .from(QStringLiteral("local"));
    // With no shops known there would be nothing to pick but "none", so the field is left out; the
    // form still works because the name is what it requires.
    if (!shops.isEmpty())
        f.fields << FieldSpec::select("shop_id", Tr3("WarehousesScreen", "Boutique liée (optionnel)"),
                                      warehouseShopChoices(shops, Tr3("WarehousesScreen", "— Aucune —")),
                                      Tr3("WarehousesScreen", "Sélectionner…"))
                        .titled(Tr3("WarehousesScreen", "Boutique"))
                        .from(QJsonValue(QJsonValue::Null));
    f.fields << FieldSpec::multiline("address", Tr3("WarehousesScreen", "Adresse"));
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        WarehouseFields w;
        w.name = v.text("name");
        w.code = v.text("code");
        w.address = v.text("address");
        // An empty choice is sent as "local", the same value the field starts from.
        w.type = v.text("type").isEmpty() ? QStringLiteral("local") : v.text("type");
        // Only a positive id is copied. With the null choice, shopId keeps the default that
        // WarehouseFields gives it.
        if (const auto shop = v.integer("shop_id"); shop && *shop > 0) w.shopId = *shop;
        WarehousesApi::createWarehouse(w, rx, std::move(done));
    };
    return f;
}

// The list's setup must be complete before it is moved into the ListScreen. The chips come after,
// since they are added to the list, and refresh() comes last because it reads both the chips and
// the list.
WarehousesScreen::WarehousesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("warehousesScreen"));
    auto s = WholeList::pushedPage(QStringLiteral("warehouses"), Tr3("WarehousesScreen", "Entrepôts"),
                                   Tr3("WarehousesScreen", "Stockage logistique, emplacements et niveaux de stock."),
                                   {CorvantaPalette::violet700, CorvantaPalette::violet600, CorvantaPalette::violet400},
                                   Tr3("WarehousesScreen", "Rechercher un entrepôt…"), LucideIcons::warehouse);
    s.listHeader = Tr3("WarehousesScreen", "Vos entrepôts");
    s.floating = ListScreenBase::Create{Tr3("WarehousesScreen", "Nouvel entrepôt"), LucideIcons::plus, [this](ListScreenBase*) { create(); }};
    s.emptyText = Tr3("WarehousesScreen", "Aucun entrepôt");
    s.noMatchText = Tr3("WarehousesScreen", "Aucun résultat");
    s.emptyAction = ListScreenBase::Create{Tr3("WarehousesScreen", "Créer"), LucideIcons::plus,
                                           [this](ListScreenBase*) { create(); }};
    // The ListQuery is ignored: the request asks for warehouses without any criteria, and status,
    // type and text are applied here by the match callback below.
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        WarehousesApi::fetchWarehousesWithError(rx, [this, done](WarehousesResult r) {
            // A failed load keeps the shops already known for the next form.
            if (!r.shops.isEmpty()) shops_ = r.shops;
            // The error and the rows go on together, so the list gets both from the same answer.
            done(WholeList::answer(r.error, r.items));
        });
    };
    s.card = warehouseCard;
    s.open = [this](ListScreenBase*, const QJsonObject& w) { open(w); };
    // Wraps the single row in a list so that filter() stays the one place where the rules live.
    // The FilterValues are unused because the chips keep their state in status_ and type_, read
    // afresh at each call.
    s.match = [this](const QJsonObject& w, const QString& text, const FilterValues&) {
        return !filter({w}, status_, type_, text).isEmpty();
    };
    // The setup is moved from here, so a field set on it after this line would not reach the list.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    QList<QWidget*> statusRow;
    const QList<std::tuple<QString, Tr3, QRgb>> statuses{
        {QStringLiteral("all"), Tr3("WarehousesScreen", "Tous"), CorvantaRole::accentAlt},
        {QStringLiteral("active"), Tr3("WarehousesScreen", "Actif"), CorvantaRole::catalogueEmerald},
        {QStringLiteral("inactive"), Tr3("WarehousesScreen", "Inactif"), CorvantaRole::textMuted}};
    for (const auto& [key, label, color] : statuses) {
        // The order matters: status_ is set first because refresh() reads it to mark the chip and
        // refilter() reads it through the match callback. The key is captured by value, as the
        // loop variable is gone when the chip is pressed.
        auto* chip = new KitChip(label, [this, key] {
            status_ = key;
            refresh();
            list_->refilter();
        }, color);
        chip->setObjectName(QStringLiteral("warehousesStatus_") + key);
        statusChips_ << qMakePair(key, chip);
        statusRow << chip;
    }
    QList<QWidget*> typeRow;
    for (const auto& [key, label] : typeOptions()) {
        // Works like the status chips but writes type_, so the two rows combine: "inactive" with
        // "transit" keeps only the warehouses that are both.
        auto* chip = new KitChip(label, [this, key] {
            type_ = key;
            refresh();
            list_->refilter();
        }, CorvantaRole::accentAlt, KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("warehousesType_") + key);
        typeChips_ << qMakePair(key, chip);
        typeRow << chip;
    }
    list_->addBelowSearchWidget(new KitChipRow(statusRow));
    list_->addBelowSearchWidget(new KitChipRow(typeRow));
    setLayout(columnLayout({list_}));
    // The figures come from the rows the list holds, so they are computed again when it signals
    // rowsShown. Without this they would keep their old values after a load until a chip is
    // pressed.
    connect(list_, &ListScreenBase::rowsShown, this, &WarehousesScreen::refresh);
    // Marks the chips that match the starting status_ and type_, since none has been pressed yet.
    refresh();
}

void WarehousesScreen::load() { list_->reload(); }

// Redraws from the current state and does not filter, so a chip must also call refilter(). The
// keys in a row are distinct, so at most one chip per row is marked.
void WarehousesScreen::refresh() {
    for (const auto& [key, chip] : statusChips_) chip->setSelected(key == status_);
    for (const auto& [key, chip] : typeChips_) chip->setSelected(key == type_);
    list_->setStats(warehousesStats(list_->heldRows()));
}

void WarehousesScreen::create() {
    // The sheet's callback may run after this screen is destroyed. The QPointer is null by then,
    // and the callback does nothing.
    QPointer<WarehousesScreen> self(this);
    FormSheet::open(this, createForm(shops_), [self](std::optional<bool> saved) {
        // saved may be empty, false or true; only true reloads, so a sheet that ends without a
        // save costs no request.
        if (self && saved && *saved) self->load();
    });
}

void WarehousesScreen::open(const QJsonObject& warehouse) {
    QPointer<WarehousesScreen> self(this);
    // The callback isn't told whether anything changed on the detail page, so the list reloads
    // each time it runs. Passing shops_ spares the page its own request for them when they are
    // known.
    WarehouseDetailScreen::open(this, ProductsParse::id(warehouse.value("id")), shops_, [self] {
        if (self) self->load();
    });
}

// ---------------------------------------------------------------- the detail

namespace {

// Only the parts that are present are joined: name "Allée A" and zone "Sec" give "Allée A · Sec",
// and a zone alone gives "Sec" without a separator. A status appears for an inactive bin only, so
// the usual case stays plain.
RowCard warehouseBinCard(const QJsonObject& b) {
    RowCard c;
    c.title = ApiRead::textOr(b, "code");
    QStringList parts;
    for (const char* key : {"name", "zone"})
        if (const QString t = ApiRead::textOr(b, QLatin1String(key)); !t.isEmpty()) parts << t;
    c.subtitle = parts.join(QStringLiteral(" · "));
    c.icon = LucideIcons::grid2x2;
    if (!warehouseIsActive(b.value("is_active"))) c.status = Status::neutral(QCoreApplication::translate("WarehousesScreen", "Inactif"));
    // The edit action reaches editBin() through the actionTriggered connection made in the
    // WarehouseDetailScreen constructor.
    c.actions = {CardAction::edit()};
    c.chevron = false;
    return c;
}

// Sku "AB1" in bin "A-03" gives "SKU AB1 · Empl. A-03"; either part is dropped when empty. The
// card has no action, and its rows get no open handler, so stock lines are read-only here.
RowCard warehouseLineCard(const QJsonObject& l) {
    RowCard c;
    c.title = l.value("product_name").isString() && !l.value("product_name").toString().isEmpty() ? l.value("product_name").toString()
                                                                                               : QCoreApplication::translate("WarehousesScreen", "Produit");
    QStringList parts;
    if (const QString sku = ApiRead::textOr(l, "sku"); !sku.isEmpty()) parts << QStringLiteral("SKU ") + sku;
    if (const QString bin = ApiRead::textOr(l, "bin_code"); !bin.isEmpty()) parts << QStringLiteral("Empl. ") + bin;
    c.subtitle = parts.join(QStringLiteral(" · "));
    c.icon = LucideIcons::package;
    c.status = Status::success(QString::number(ProductsParse::integer(l.value("quantity"))));
    c.chevron = false;
    return c;
}

} // namespace

// Called while the RecordPage base is being initialised, before this class's own members exist.
// The screen pointer may therefore only be stored in the callback here; reading a member through
// it at this point would be undefined.
RecordPage::Setup WarehouseDetailScreen::setupFor(WarehouseDetailScreen* screen) {
    RecordPage::Setup s;
    s.name = QStringLiteral("warehouseDetail");
    s.fallbackTitle = Tr3("WarehousesScreen", "Entrepôt");
    s.loadError = Tr3("WarehousesScreen", "Entrepôt introuvable");
    s.heroTitle = s.fallbackTitle;
    s.heroColors = {CorvantaPalette::violet700, CorvantaPalette::violet600, CorvantaPalette::violet400};
    s.accent = CorvantaRole::accentAlt;
    s.sectionTitle = Tr3("WarehousesScreen", "Emplacements");
    s.floating = RecordPage::Floating{Tr3("WarehousesScreen", "Emplacement"), LucideIcons::plus, [screen] { screen->addBin(); }};
    s.loadAtOnce = false; // the tabs' rows are built first
    return s;
}

// Builds the rows, then the summary, the tabs and the chips, and only then draws and loads.
// refresh() touches nearly all of these widgets, so a new one that it uses must be created before
// built_ is set.
WarehouseDetailScreen::WarehouseDetailScreen(qint64 id, QList<QJsonObject> shops, QWidget* parent)
    : RecordPage(setupFor(this), parent), id_(id), shops_(std::move(shops)) {
    setObjectName(QStringLiteral("warehouseDetailScreen"));
    binRows_ = new RecordRows(QStringLiteral("warehouseBins"), warehouseBinCard,
                                       [this](const QJsonObject& b) { editBin(b); }, LucideIcons::grid2x2);
    connect(binRows_->view(), &KitListView::actionTriggered, this, [this](int row, const QString&) {
        // The signal carries only a row number, so it is checked against the model before the
        // record is read.
        if (row >= 0 && row < binRows_->model()->count()) editBin(binRows_->model()->rowAt(row));
    });
    binRows_->setEmpty(QCoreApplication::translate("WarehousesScreen", "Aucun emplacement"), QCoreApplication::translate("WarehousesScreen", "Ajouter"), [this] { addBin(); });
    lineRows_ = new RecordRows(QStringLiteral("warehouseLines"), warehouseLineCard, {}, LucideIcons::package);
    lineRows_->setEmpty(QCoreApplication::translate("WarehousesScreen", "Aucun stock enregistré dans cet entrepôt"));

    // Summary: badges, the shop and address line, and the edit button.
    badges_ = new QHBoxLayout;
    badges_->setSpacing(CorvantaSpace::s);
    summaryLine_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
    summaryLine_->setObjectName(QStringLiteral("warehouseDetailSummary"));
    auto* edit = new CorvantaButton(QCoreApplication::translate("WarehousesScreen", "Modifier"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt));
    edit->setObjectName(QStringLiteral("warehouseDetailEdit"));
    edit->setLeadingIcon(LucideIcons::pencil);
    connect(edit, &QPushButton::clicked, this, [this] { editWarehouse(); });
    auto* badgeRow = new QHBoxLayout;
    badgeRow->addLayout(badges_);
    badgeRow->addStretch(1);
    badgeRow->addWidget(edit);
    auto* summaryColumn = new QVBoxLayout;
    summaryColumn->setSpacing(CorvantaSpace::sm);
    summaryColumn->addLayout(badgeRow);
    summaryColumn->addWidget(summaryLine_);
    // The badges, the button and the text line share one host, so refresh() can hide the whole
    // summary in one call when there is no warehouse.
    summary_ = layoutHost(summaryColumn);

    tabs_ = new QStackedWidget;
    // The order of these two pages is part of the logic: refresh() uses tab_ directly as the
    // index, with 0 for bins and 1 for stock.
    tabs_->addWidget(binRows_);
    tabs_->addWidget(lineRows_);
    auto* content = layoutHost(columnLayout({summary_, layoutSpace(12), tabs_}));

    binTab_ = new KitChip(Tr3("WarehousesScreen", "Emplacements"), [this] { setTab(0); }, CorvantaRole::accentAlt);
    binTab_->setObjectName(QStringLiteral("warehouseDetailTab_bins"));
    stockTab_ = new KitChip(Tr3("WarehousesScreen", "Stock"), [this] { setTab(1); }, CorvantaRole::accentAlt);
    stockTab_->setObjectName(QStringLiteral("warehouseDetailTab_stock"));

    addChipRow(layoutHost(rowLayout({binTab_, stockTab_, layoutStretch()}, CorvantaSpace::sm)));
    setContent(content);
    // refresh() returns at once until this is set, so it must come after the last widget and
    // before the first draw.
    built_ = true;
    refresh();
    // Starts the first load by hand, as setupFor() turned the automatic one off. The refresh()
    // before it has already drawn the empty state.
    reload();
}

// Sends the request for one load, identified by its generation. The answer fills the members,
// redraws, and then reports the outcome to the base page under the same number.
void WarehouseDetailScreen::startLoad(int generation) {
    QPointer<WarehouseDetailScreen> self(this);
    WarehousesApi::fetchWarehouseDetail(id_, this, [self, generation](WarehouseDetailResult r) {
        // If a newer load has begun, this answer is dropped whole, so a slow early reply can't
        // overwrite fresher data or end the newer load.
        if (!self || !self->isLatest(generation)) return;
        // A failed reload leaves no warehouse: the error page shows.
        self->warehouse_ = r.warehouse;
        self->bins_ = r.bins;
        self->lines_ = r.stockLines;
        self->refresh();
        // The server's text is used only when there is no warehouse to show, and it is set before
        // finishLoad() so that it is in place when the failure is reported.
        if (!r.warehouse && r.error && !r.error->isEmpty()) self->setLoadErrorDetail(*r.error);
        // Success means that a warehouse came back, not that the error is empty.
        self->finishLoad(generation, r.warehouse.has_value());
    });
    // Needed when the page was opened without shops. The generation isn't checked, because the
    // shops don't depend on which load asked for them. An empty answer leaves shops_ empty, so the
    // next load asks again.
    if (shops_.isEmpty())
        WarehousesApi::fetchWarehousesWithError(this, [self](WarehousesResult r) {
            // No redraw is needed: shops_ is read only when the edit form opens.
            if (self && !r.shops.isEmpty()) self->shops_ = r.shops;
        });
}

void WarehouseDetailScreen::open(QWidget* from, qint64 id, const QList<QJsonObject>& shops, std::function<void()> closed) {
    PageStack::push(from, new WarehouseDetailScreen(id, shops), std::move(closed));
}

// The backend's count wins, even when it is 0. Without a readable one, the stock lines are
// counted: 3 lines give 3, even if two of them name the same product.
qint64 WarehouseDetailScreen::productCount(const QJsonObject& warehouse, const QList<QJsonObject>& lines) {
    if (const auto n = ApiRead::wholeNumber(warehouse.value("product_count"))) return *n;
    return lines.size();
}

// Same order of preference as productCount(): the total given by the backend, else the sum of the
// lines. Quantities 5, 7 and null add up to 12, and no lines give 0.
qint64 WarehouseDetailScreen::stockUnits(const QJsonObject& warehouse, const QList<QJsonObject>& lines) {
    if (const auto n = ApiRead::wholeNumber(warehouse.value("stock_units"))) return *n;
    qint64 sum = 0;
    for (const QJsonObject& l : lines) sum += ApiRead::wholeNumber(l.value("quantity")).value_or(0);
    return sum;
}

void WarehouseDetailScreen::load() { reload(); }

void WarehouseDetailScreen::setTab(int tab) {
    // Any value but 1 becomes 0, which leaves tab_ a valid index for the two stacked pages and
    // makes exactly one of the two chips selected.
    tab_ = tab == 1 ? 1 : 0;
    refresh();
}

// Draws the whole page from warehouse_, bins_, lines_ and tab_, and is called after any of them
// changes. It copes with an absent warehouse, which is the state before the first answer and after
// a failed load.
void WarehouseDetailScreen::refresh() {
    if (!built_) return;
    binTab_->setSelected(tab_ == 0);
    stockTab_->setSelected(tab_ == 1);
    tabs_->setCurrentIndex(tab_);
    binRows_->setRecords(bins_);
    lineRows_->setRecords(lines_);
    const bool active = warehouse_ && warehouseIsActive(warehouse_->value("is_active"));
    // The badges are rebuilt each time, so the old ones go first. takeAt() hands over the layout
    // item but doesn't delete its widget, so both are deleted here; otherwise old badges would
    // stay on screen and pile up.
    while (QLayoutItem* item = badges_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (warehouse_) {
        badges_->addWidget(new CorvantaBadge(WarehousesScreen::typeLabel(warehouse_->value("type")), CorvantaRole::color(CorvantaRole::accentAlt)));
        auto* state = new CorvantaBadge(active ? QCoreApplication::translate("WarehousesScreen", "Actif") : QCoreApplication::translate("WarehousesScreen", "Inactif"), CorvantaRole::color(active ? CorvantaRole::catalogueEmerald : CorvantaRole::textMuted));
        state->setObjectName(QStringLiteral("warehouseDetailActive"));
        badges_->addWidget(state);
        if (const QString code = ApiRead::textOr(*warehouse_, "code"); !code.isEmpty())
            badges_->addWidget(new CorvantaBadge(code, CorvantaRole::color(CorvantaRole::accent), CorvantaPalette::color(CorvantaPalette::slate100)));
        QStringList line;
        const QString shop = ApiRead::textOr(*warehouse_, "shop_name");
        line << (shop.isEmpty() ? QCoreApplication::translate("WarehousesScreen", "Sans boutique") : shop);
        if (const QString address = ApiRead::textOr(*warehouse_, "address"); !address.isEmpty()) line << address;
        summaryLine_->setText(line.join(QStringLiteral(" · ")));
    }
    // Without a warehouse the line keeps its previous text, and hiding the summary keeps that text
    // from being seen.
    summary_->setVisible(warehouse_.has_value());
    // The count follows the visible tab: with 12 bins and 30 lines it is 12 on the first tab and
    // 30 on the second.
    setCount(int(tab_ == 0 ? bins_.size() : lines_.size()));
    using R = CorvantaRole;
    if (warehouse_)
        setFigures({{Tr3("WarehousesScreen", "Emplacements"), QString::number(bins_.size()), LucideIcons::grid2x2, R::accentAlt},
                    {Tr3("WarehousesScreen", "Références"), QString::number(productCount(*warehouse_, lines_)), LucideIcons::package, R::accent},
                    {Tr3("WarehousesScreen", "Unités stock"), QString::number(stockUnits(*warehouse_, lines_)), LucideIcons::boxes, CorvantaPalette::amber500},
                    {Tr3("WarehousesScreen", "Statut"), active ? Tr3("WarehousesScreen", "Actif").text() : Tr3("WarehousesScreen", "Inactif").text(),
                     LucideIcons::circleCheck, active ? R::catalogueEmerald : R::textMuted}});
    else
        setFigures({});
    // The floating button adds bins: it shows on the bins tab only.
    setFloatingHidden(tab_ != 0);
    // A missing or empty name falls back to the generic title, which is also what shows before the
    // first answer.
    setHero(warehouse_ && !ApiRead::textOr(*warehouse_, "name").isEmpty() ? Tr3::untranslated(ApiRead::textOr(*warehouse_, "name"))
                                                                                      : Tr3("WarehousesScreen", "Entrepôt"),
                     Tr3());
    setSectionTitle((tab_ == 0 ? Tr3("WarehousesScreen", "Emplacements") : Tr3("WarehousesScreen", "Stock")));
}

// One form serves both cases: without a bin it starts blank and creates, with one it starts from
// the bin's values and updates.
FormSpec WarehouseDetailScreen::binForm(qint64 warehouseId, const std::optional<QJsonObject>& bin) {
    FormSpec f;
    f.name = QStringLiteral("warehouseBinForm");
    f.title = (bin ? Tr3("WarehousesScreen", "Modifier emplacement") : Tr3("WarehousesScreen", "Nouvel emplacement"));
    f.subtitle = bin ? Tr3::untranslated(ApiRead::textOr(*bin, "code")) : Tr3("WarehousesScreen", "Allée, étagère, zone");
    f.icon = LucideIcons::grid2x2;
    f.accent = CorvantaRole::catalogueEmerald;
    f.submitLabel = (bin ? Tr3("WarehousesScreen", "Enregistrer") : Tr3("WarehousesScreen", "Ajouter"));
    f.failureText = Tr3("WarehousesScreen", "Erreur");
    f.fields << FieldSpec::text("code", Tr3("WarehousesScreen", "Code"), Tr3("WarehousesScreen", "A-03"))
                    .require(Tr3("WarehousesScreen", "Le code est obligatoire"))
                    .max(40)
                    .from(bin ? QJsonValue(ApiRead::textOr(*bin, "code")) : QJsonValue(QString()));
    f.fields << FieldSpec::text("name", Tr3("WarehousesScreen", "Nom"), Tr3("WarehousesScreen", "Allée A étagère 3"))
                    .max(120)
                    .from(bin ? QJsonValue(ApiRead::textOr(*bin, "name")) : QJsonValue(QString()));
    f.fields << FieldSpec::text("zone", Tr3("WarehousesScreen", "Zone"), Tr3("WarehousesScreen", "Sec, Réfrigéré…"))
                    .max(80)
                    .from(bin ? QJsonValue(ApiRead::textOr(*bin, "zone")) : QJsonValue(QString()));
    // Shown only when editing, as createWarehouseBin() takes no active flag.
    if (bin) f.fields << FieldSpec::toggle("is_active", Tr3("WarehousesScreen", "Emplacement actif")).from(warehouseIsActive(bin->value("is_active")));
    // The 0 is a mere filler for a new bin: submit uses binId only when editing.
    const qint64 binId = bin ? ProductsParse::id(bin->value("id")) : 0;
    // Everything is captured by value because submit runs after this function has returned, when
    // the bin reference may no longer be valid.
    f.submit = [warehouseId, binId, editing = bin.has_value()](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // The values are matched by position: code, name, warehouse, zone. Reordering the text
        // members of WarehouseBinFields would still compile but would mix them up.
        WarehouseBinFields b{v.text("code"), v.text("name"), warehouseId, v.text("zone")};
        if (editing) WarehousesApi::updateWarehouseBin(binId, b, v.flag("is_active"), rx, std::move(done));
        else WarehousesApi::createWarehouseBin(b, rx, std::move(done));
    };
    return f;
}

// Every field starts from the stored record, since submit sends the complete set of values and not
// just the changed ones.
FormSpec WarehouseDetailScreen::editForm(const QJsonObject& warehouse, const QList<QJsonObject>& shops) {
    FormSpec f;
    f.name = QStringLiteral("warehouseEditForm");
    f.title = Tr3("WarehousesScreen", "Modifier entrepôt");
    f.subtitle = Tr3::untranslated(ApiRead::textOr(warehouse, "name"));
    f.icon = LucideIcons::pencil;
    f.accent = CorvantaRole::accentAlt;
    f.submitLabel = Tr3("WarehousesScreen", "Enregistrer");
    f.failureText = Tr3("WarehousesScreen", "Erreur");
    f.fields << FieldSpec::text("name", Tr3("WarehousesScreen", "Nom")).require(Tr3("WarehousesScreen", "Le nom est obligatoire")).max(120)
                    .from(ApiRead::textOr(warehouse, "name"));
    f.fields << FieldSpec::text("code", Tr3("WarehousesScreen", "Code")).max(40).from(ApiRead::textOr(warehouse, "code"));
    const QList<SelectChoice> types{{QJsonValue("local"), Tr3("WarehousesScreen", "Local")},
                                    {QJsonValue("central"), Tr3("WarehousesScreen", "Central")},
                                    {QJsonValue("external"), Tr3("WarehousesScreen", "Externe")},
                                    {QJsonValue("transit"), Tr3("WarehousesScreen", "Transit")}};
    // A type that is missing or not text starts as "local", so saving the form writes that type to
    // the record.
    const QJsonValue type = warehouse.value("type").isString() ? warehouse.value("type") : QJsonValue("local");
    f.fields << FieldSpec::select("type", Tr3("WarehousesScreen", "Type"), types, Tr3("WarehousesScreen", "Sélectionner…")).from(type);
    if (!shops.isEmpty()) {
        // A missing shop and a null one both select the null choice. Otherwise the id is read as
        // in warehouseShopChoices(), so a stored id finds its entry in the list.
        const QJsonValue shop = warehouse.value("shop_id").isNull() || warehouse.value("shop_id").isUndefined()
                                    ? QJsonValue(QJsonValue::Null)
                                    : QJsonValue(ProductsParse::id(warehouse.value("shop_id")));
        f.fields << FieldSpec::select("shop_id", Tr3("WarehousesScreen", "Boutique"), warehouseShopChoices(shops, Tr3("WarehousesScreen", "— Aucune —")),
                                      Tr3("WarehousesScreen", "Sélectionner…"))
                        .from(shop);
    }
    f.fields << FieldSpec::multiline("address", Tr3("WarehousesScreen", "Adresse")).from(ApiRead::textOr(warehouse, "address"));
    // "is_active" 1 or true is active: the switch starts on for them, so saving never deactivates one.
    f.fields << FieldSpec::toggle("is_active", Tr3("WarehousesScreen", "Entrepôt actif")).from(warehouseIsActive(warehouse.value("is_active")));
    const qint64 id = ProductsParse::id(warehouse.value("id"));
    const QString originalType = type.toString();
    f.submit = [id, originalType](const FormValues& v, QObject* rx, FormSpec::Done done) {
        WarehouseFields w;
        w.name = v.text("name");
        w.code = v.text("code");
        w.address = v.text("address");
        // If the form returns no type, the one it started from is sent, so an edit of another
        // field does not change the type.
        w.type = v.text("type").isEmpty() ? originalType : v.text("type");
        if (const auto shop = v.integer("shop_id"); shop && *shop > 0) w.shopId = *shop;
        WarehousesApi::updateWarehouse(id, w, v.flag("is_active"), rx, std::move(done));
    };
    return f;
}

void WarehouseDetailScreen::addBin() {
    QPointer<WarehouseDetailScreen> self(this);
    FormSheet::open(this, binForm(id_, std::nullopt), [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->load();
    });
}

// The warehouse id comes from the page and not from the bin. A save reloads the whole page, so the
// rows, the count and the figures are renewed together.
void WarehouseDetailScreen::editBin(const QJsonObject& bin) {
    QPointer<WarehouseDetailScreen> self(this);
    FormSheet::open(this, binForm(id_, bin), [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->load();
    });
}

void WarehouseDetailScreen::editWarehouse() {
    // The form is built from the loaded record, and dereferencing an empty optional is undefined,
    // so nothing opens until a load has succeeded.
    if (!warehouse_) return;
    QPointer<WarehouseDetailScreen> self(this);
    FormSheet::open(this, editForm(*warehouse_, shops_), [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->load();
    });
}
