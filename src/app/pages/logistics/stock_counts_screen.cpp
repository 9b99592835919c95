/*
 * Lists the stock counts, starts new ones from a form, and edits one count line by line until it
 * is closed. The detail page turns each loaded line into a card with a text field, and typing
 * redraws only that card's icon and difference badge. Saving checks all the lines, sends them
 * together and reloads; closing asks first, then saves, and completes the count only once that
 * save has succeeded. saving_ keeps these requests from overlapping, and the load generation keeps
 * an overtaken answer from replacing newer lines.
 */
#include "app/pages/logistics/stock_counts_screen.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet_helpers.h"
#include "app/kit/status_table.h"
#include "app/pages/stock/logistics_labels.h"
#include "app/pages/stock/stock_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/warehouses_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A count without a shop name, null included, is shown as covering all shops.
QString stockCountShopName(const QJsonObject& c) {
    return c.value("shop_name").isString() ? c.value("shop_name").toString() : QCoreApplication::translate("StockCountsScreen", "Toutes boutiques");
}

// No value means the type is missing or not text; an empty text is still passed on as a value, so
// the label function can tell the two apart.
std::optional<QString> stockCountTypeOf(const QJsonObject& c) {
    return c.value("count_type").isString() ? std::optional<QString>(c.value("count_type").toString()) : std::nullopt;
}

RowCard stockCountCard(const QJsonObject& c) {
    RowCard card;
    card.title = ApiRead::textOr(c, "count_number");
    card.subtitle = stockCountShopName(c) + QStringLiteral(" · ") + LogisticsLabels::countType(AppLocalizations::current(), stockCountTypeOf(c));
    card.icon = LucideIcons::clipboardList;
    card.status = Status{LogisticsLabels::countStatus(AppLocalizations::current(), ApiRead::textOr(c, "status")),
                         StockCountsScreen::statusTone(c.value("status"))};
    return card;
}

} // namespace

// ---------------------------------------------------------------- the counts

Tone StockCountsScreen::statusTone(const QJsonValue& status) {
    // "in_progress" is not in the table and takes the default warning tone, as does any unknown
    // status.
    static const StatusTable tones{{{"completed", Tone::success}, {"cancelled", Tone::neutral}}, Tone::warning};
    return tones.tone(status.toString());
}

// An empty status or "all" lets each status through; the query is then looked for in the count
// number and shop name. The page's match function uses this too, one record at a time.
QList<QJsonObject> StockCountsScreen::filter(const QList<QJsonObject>& items, const QString& status, const QString& query) {
    QList<QJsonObject> out;
    for (const QJsonObject& c : items) {
        if (!status.isEmpty() && status != u"all" && ApiRead::textOr(c, "status") != status) continue;
        if (!WholeList::matches(c, {"count_number", "shop_name"}, query)) continue;
        out << c;
    }
    return out;
}

// Builds the form that starts a count. The shops are passed in rather than fetched, so the form
// can be made before they are known; it then has no shop field and the count is created without a
// shop.
FormSpec StockCountsScreen::startForm(const QList<QJsonObject>& shops) {
    FormSpec f;
    f.name = QStringLiteral("stockCountForm");
    f.title = Tr3("StockCountsScreen", "Nouvel inventaire");
    f.subtitle = Tr3("StockCountsScreen", "Comptage physique du stock");
    f.icon = LucideIcons::clipboardList;
    f.accent = CorvantaRole::catalogueSky;
    f.submitLabel = Tr3("StockCountsScreen", "Démarrer");
    f.failureText = Tr3("StockCountsScreen", "Erreur");
    if (!shops.isEmpty()) {
        // The value 0 stands for all shops and is preselected below. It is only a choice in the
        // form: submit turns it into no shop before the request.
        QList<SelectChoice> choices{{QJsonValue(0), Tr3("StockCountsScreen", "Toutes les boutiques")}};
        for (const QJsonObject& s : shops)
            choices << SelectChoice{QJsonValue(ProductsParse::id(s.value("id"))), Tr3::untranslated(ApiRead::textOr(s, "name"))};
        f.fields << FieldSpec::select("shop_id", Tr3("StockCountsScreen", "Boutique"), choices, Tr3("StockCountsScreen", "Sélectionner…")).from(0);
    }
    f.fields << FieldSpec::select("count_type", Tr3("StockCountsScreen", "Type de comptage"),
                                  {{QJsonValue("full"), Tr3("StockCountsScreen", "Inventaire complet")},
                                   {QJsonValue("cycle"), Tr3("StockCountsScreen", "Inventaire tournant")}},
                                  Tr3("StockCountsScreen", "Sélectionner…"))
                    .from(QStringLiteral("full"));
    f.fields << FieldSpec::multiline("notes", Tr3("StockCountsScreen", "Notes (optionnel)")).max(500);
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // Gives no value when the form has no shop field. A chosen 7 is sent as 7, while 0 or
        // nothing is sent as no shop at all.
        const auto shop = v.integer("shop_id");
        // An empty type falls back to "full", the same value the field starts from.
        WarehousesApi::createStockCount(v.text("count_type").isEmpty() ? QStringLiteral("full") : v.text("count_type"), v.text("notes"),
                                        shop && *shop >= 1 ? shop : std::nullopt, rx, std::move(done));
    };
    return f;
}

// Both the floating button and the action of the empty list lead to start(), so a first count
// begins the same way as later ones.
StockCountsScreen::StockCountsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stockCountsScreen"));
    auto s = WholeList::pushedPage(QStringLiteral("stockCounts"), Tr3("StockCountsScreen", "Inventaires"),
                                   Tr3("StockCountsScreen", "Comptages physiques et écarts de stock."),
                                   {CorvantaPalette::sky700, CorvantaPalette::sky500, CorvantaPalette::sky400},
                                   Tr3("StockCountsScreen", "Rechercher un inventaire…"), LucideIcons::clipboardList);
    s.listHeader = Tr3("StockCountsScreen", "Sessions d'inventaire");
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("StockCountsScreen", "Statut"),
                                    {{QStringLiteral("in_progress"), Tr3("StockCountsScreen", "En cours")},
                                     {QStringLiteral("completed"), Tr3("StockCountsScreen", "Terminés")}})};
    s.floating = ListScreenBase::Create{Tr3("StockCountsScreen", "Nouvel inventaire"), LucideIcons::clipboardList, [this](ListScreenBase*) { start(); }};
    s.emptyText = Tr3("StockCountsScreen", "Aucun inventaire");
    s.emptyAction = ListScreenBase::Create{Tr3("StockCountsScreen", "Démarrer"), LucideIcons::plus, [this](ListScreenBase*) { start(); }};
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        WarehousesApi::fetchStockCountsWithError(rx, [this, done](StockCountsResult r) {
            // The shops arrive with the counts and are kept for the form. An answer without shops,
            // such as a failed load, leaves the earlier ones in place, so the form does not lose
            // its shop field.
            if (!r.shops.isEmpty()) shops_ = r.shops;
            done(WholeList::answer(r.error, r.items));
        });
    };
    s.card = stockCountCard;
    s.open = [this](ListScreenBase*, const QJsonObject& c) {
        QPointer<StockCountsScreen> self(this);
        // The list reloads when the detail page closes, because the count may have been completed
        // there and its status and figures would be out of date.
        StockCountDetailScreen::open(this, ProductsParse::id(c.value("id")), [self] {
            if (self) self->load();
        });
    };
    // Runs the shared filter on a list of one; the record matches if it survives.
    s.match = [](const QJsonObject& c, const QString& text, const FilterValues& filters) {
        return !filter({c}, filters.value(QStringLiteral("status")), text).isEmpty();
    };
    list_ = new ListScreen<QJsonObject>(std::move(s));
    setLayout(columnLayout({list_}));
    connect(list_, &ListScreenBase::rowsShown, this, &StockCountsScreen::refresh);
    refresh();
}

void StockCountsScreen::load() { list_->reload(); }

// The first three figures count all the counts held, whatever the search; only the last uses the
// rows left after filtering. With 12 held and 3 matching, they read 12 and 3.
void StockCountsScreen::refresh() {
    const QList<QJsonObject>& held = list_->heldRows();
    qint64 running = 0, done = 0;
    for (const QJsonObject& c : held) {
        if (ApiRead::textOr(c, "status") == u"in_progress") ++running;
        if (ApiRead::textOr(c, "status") == u"completed") ++done;
    }
    using R = CorvantaRole;
    list_->setStats({{Tr3("StockCountsScreen", "Sessions"), QString::number(held.size()), LucideIcons::clipboardList, R::markInfo},
                     {Tr3("StockCountsScreen", "En cours"), QString::number(running), LucideIcons::clock, R::markWarning},
                     {Tr3("StockCountsScreen", "Terminés"), QString::number(done), LucideIcons::circleCheck, R::markSuccess},
                     {Tr3("StockCountsScreen", "Filtrés"), QString::number(list_->rowCount()), LucideIcons::search, R::accent}});
}

void StockCountsScreen::start() {
    QPointer<StockCountsScreen> self(this);
    // Uses the shops known at this moment: before the first answer the form opens without the shop
    // field. The list reloads only when the form reports true, so cancelling costs no request.
    FormSheet::open(this, startForm(shops_), [self](std::optional<bool> started) {
        if (self && started && *started) self->load();
    });
}

// ---------------------------------------------------------------- one count

// A weighed product is counted in decimals: read as typed, never cut to a whole number or to 0.
std::optional<double> StockCountDetailScreen::counted(const QString& text) { return StockFormat::parse(text); }

// Called while the base class is being constructed, when the screen's own members do not exist
// yet. It may store the pointer for later but must not read anything through it.
RecordPage::Setup StockCountDetailScreen::setupFor(StockCountDetailScreen* screen) {
    RecordPage::Setup s;
    s.name = QStringLiteral("stockCountDetail");
    s.fallbackTitle = Tr3("StockCountsScreen", "Inventaire");
    s.loadError = Tr3("StockCountsScreen", "Inventaire introuvable");
    s.heroTitle = s.fallbackTitle;
    s.heroColors = {CorvantaPalette::sky700, CorvantaPalette::sky500, CorvantaPalette::sky400};
    s.accent = CorvantaRole::catalogueSky;
    s.search = Tr3("StockCountsScreen", "Rechercher un produit…");
    // The search hides and shows cards already built; it does not ask the backend again.
    s.onSearch = [screen] { screen->refresh(); };
    s.sectionTitle = Tr3("StockCountsScreen", "Lignes");
    s.loadAtOnce = false; // the lines' widgets are built first
    return s;
}

// The order matters: the base is made without loading, then the widgets, then built_ lets
// refresh() work, and only then does the first load start. An answer fills linesColumn_, so that
// has to exist first.
StockCountDetailScreen::StockCountDetailScreen(qint64 id, QWidget* parent) : RecordPage(setupFor(this), parent), id_(id) {
    setObjectName(QStringLiteral("stockCountDetailScreen"));
    linesHost_ = new QWidget;
    linesColumn_ = new QVBoxLayout(linesHost_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(CorvantaSpace::smPlus);
    empty_ = new CorvantaText(QCoreApplication::translate("StockCountsScreen", "Aucune ligne"), CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
    empty_->setObjectName(QStringLiteral("stockCountDetailEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    save_ = new CorvantaButton(QCoreApplication::translate("StockCountsScreen", "Enregistrer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::catalogueSky));
    save_->setObjectName(QStringLiteral("stockCountDetailSave"));
    save_->setLeadingIcon(LucideIcons::save);
    save_->setMetrics(50, 14);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    close_ = new CorvantaButton(QCoreApplication::translate("StockCountsScreen", "Clôturer"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::catalogueEmerald));
    close_->setObjectName(QStringLiteral("stockCountDetailClose"));
    close_->setLeadingIcon(LucideIcons::check);
    close_->setMetrics(50, 14);
    connect(close_, &QPushButton::clicked, this, [this] { complete(); });
    buttons_ = layoutHost(rowLayout({layoutItem(save_, 1), layoutItem(close_, 1)}, 10));
    setContent(layoutHost(columnLayout({linesHost_, empty_, layoutSpace(12), buttons_})));
    // Until this is set refresh() returns at once, since it would use widgets that are not there.
    built_ = true;
    refresh();
    reload();
}

// Fetches the count and its lines for one load. The generation travels with the request, and an
// answer overtaken by a newer load is dropped before it touches the lines or the waiting callback,
// which is left for the newer answer.
void StockCountDetailScreen::startLoad(int generation) {
    QPointer<StockCountDetailScreen> self(this);
    WarehousesApi::fetchStockCountDetail(id_, this, [self, generation](StockCountDetailResult r) {
        if (!self || !self->isLatest(generation)) return;
        if (r.count) {
            self->count_ = r.count;
            self->lines_ = r.items;
            // The cards come before refresh(), which filters them and counts those shown.
            self->rebuildLines();
            self->refresh();
        } else if (r.error) {
            // Keeps the count and lines already on hand; only the error text is passed on.
            self->setLoadErrorDetail(*r.error);
        }
        // Taken out before it runs, so it runs once, and a callback that starts another load can
        // set a new one without it being wiped here.
        const std::function<void()> then = std::exchange(self->afterLoad_, {});
        self->finishLoad(generation, r.count.has_value());
        // Runs after a failed load as well. For save() that is right: the figures were already
        // accepted, and only showing them again went wrong.
        if (then) then();
    });
}

void StockCountDetailScreen::open(QWidget* from, qint64 id, std::function<void()> closed) {
    PageStack::push(from, new StockCountDetailScreen(id), std::move(closed));
}

// Only a loaded count in progress can be edited. This one test governs the fields, the buttons and
// complete().
bool StockCountDetailScreen::isEditable() const { return count_ && ApiRead::textOr(*count_, "status") == u"in_progress"; }

void StockCountDetailScreen::load(std::function<void()> then) {
    // Set before reload() so that the answer finds it. A call without a callback clears one that
    // was still waiting.
    afterLoad_ = std::move(then);
    reload();
}

// Replaces all the cards with new ones made from lines_. The fields start from the loaded figures,
// so text typed but not saved is lost; call it only when new lines have arrived.
void StockCountDetailScreen::rebuildLines() {
    // Each field is a child of its card and is deleted with it, so fields_ is only cleared;
    // deleting its entries too would free them twice.
    qDeleteAll(cards_);
    cards_.clear();
    fields_.clear();
    const QColor muted = CorvantaRole::color(CorvantaRole::textMuted);
    for (const QJsonObject& line : lines_) {
        const qint64 lineId = ProductsParse::id(line.value("id"));
        // Starts from the saved count, else the system quantity, else 0. With no count and a
        // system quantity of 12 the field shows 12, while a saved count of 0 stays 0, because only
        // null and missing values fall through.
        const QJsonValue start = !line.value("counted_quantity").isNull() && !line.value("counted_quantity").isUndefined()
                                     ? line.value("counted_quantity")
                                     : (!line.value("system_quantity").isNull() && !line.value("system_quantity").isUndefined()
                                            ? line.value("system_quantity")
                                            : QJsonValue(0));
        auto* field = new QLineEdit(ApiRead::text(start).value_or(QString()));
        field->setObjectName(QStringLiteral("stockCountCounted_%1").arg(lineId));
        field->setFixedWidth(72);
        field->setAlignment(Qt::AlignCenter);
        field->setPlaceholderText(QCoreApplication::translate("StockCountsScreen", "Compté"));
        field->setEnabled(isEditable());
        // Captures the line's id, not its position or the card, so the lookup stays valid however
        // the lines are ordered. The starting text is set before this connection and sends no
        // signal, which is why refreshLine is called once below.
        connect(field, &QLineEdit::textChanged, this, [this, lineId] { refreshLine(lineId); });
        auto* title = new CorvantaText(line.value("product_name").isString() ? line.value("product_name").toString() : QCoreApplication::translate("StockCountsScreen", "Produit"),
                                       CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* sub = new CorvantaText(QCoreApplication::translate("StockCountsScreen", "SKU %1 • Système: %2")
                                         .arg(line.value("sku").isString() ? line.value("sku").toString() : QStringLiteral("—"),
                                              StockFormat::quantity(ProductsParse::decimal(line.value("system_quantity")), 3)),
                                     CorvantaType::font(TypeStyle::caption), muted);
        // The two slots stay empty here; refreshLine fills them and replaces their contents as the
        // user types, leaving the field and its cursor alone.
        auto* avatarSlot = new QHBoxLayout;
        avatarSlot->setContentsMargins(0, 0, 0, 0);
        auto* badgeSlot = new QHBoxLayout;
        badgeSlot->setContentsMargins(0, 0, 0, 0);
        auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), CorvantaShape::card).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        card->setObjectName(QStringLiteral("stockCountLine_%1").arg(lineId));
        auto* texts = layoutHost(columnLayout({title, layoutSpace(2), sub}));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
        row->setSpacing(CorvantaSpace::md);
        row->addLayout(avatarSlot);
        row->addWidget(texts, 1);
        row->addLayout(badgeSlot);
        row->addWidget(field);
        // The layouts are stored as untyped pointers, so refreshLine must cast them back to
        // exactly QHBoxLayout. They belong to the card's row layout and live as long as the card.
        card->setProperty("avatarSlot", QVariant::fromValue<void*>(avatarSlot));
        card->setProperty("badgeSlot", QVariant::fromValue<void*>(badgeSlot));
        // Kept as a number on the card so that typing need not search lines_ for the system
        // quantity.
        card->setProperty("system", ProductsParse::decimal(line.value("system_quantity")));
        card->setProperty("search", WholeList::searchText(line, {"product_name", "sku"}));
        linesColumn_->addWidget(card);
        // Both maps must hold the line before refreshLine, which finds the card and the field by
        // id.
        cards_.insert(lineId, card);
        fields_.insert(lineId, field);
        refreshLine(lineId);
    }
}

// Redraws the icon and badge of one line from the text in its field. An unknown id does nothing.
void StockCountDetailScreen::refreshLine(qint64 lineId) {
    QWidget* card = cards_.value(lineId);
    if (!card) return;
    const double system = card->property("system").toDouble();
    // Text that cannot be read as a number counts as the system quantity here, so a half-typed
    // line shows no difference. This affects the display only: save() refuses such a field.
    const double c = counted(fields_.value(lineId)->text()).value_or(system);
    // Decimals are compared with a margin because sums such as 0.1 + 0.2 do not equal 0.3 exactly
    // in binary.
    const bool same = std::abs(c - system) < 0.0001;
    auto* avatarSlot = static_cast<QHBoxLayout*>(card->property("avatarSlot").value<void*>());
    auto* badgeSlot = static_cast<QHBoxLayout*>(card->property("badgeSlot").value<void*>());
    // Taking an item out of a layout does not delete its widget, so both are deleted; otherwise
    // old badges would pile up on the card with each key typed.
    for (QHBoxLayout* slot : {avatarSlot, badgeSlot})
        while (QLayoutItem* item = slot->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    const QRgb tone = same ? CorvantaRole::catalogueEmerald : (c < system ? CorvantaPalette::red500 : CorvantaPalette::amber500);
    auto* avatar = new CorvantaIconAvatar(same ? LucideIcons::circleCheck : LucideIcons::alertTriangle, CorvantaRole::color(tone));
    avatar->setObjectName(QStringLiteral("stockCountAvatar"));
    avatar->setProperty("tone", QVariant::fromValue(uint(tone)));
    avatarSlot->addWidget(avatar);
    if (!same) {
        // With a system quantity of 10, typing 12.5 gives 2.5, an amber badge with a plus sign;
        // typing 8 gives -2, a red one. An equal count has no badge.
        const double d = c - system;
        const QString text = d > 0 ? QStringLiteral("+") + StockFormat::quantity(d, 3) : StockFormat::quantity(d, 3);
        auto* badge = new CorvantaBadge(text, CorvantaPalette::color(d > 0 ? CorvantaPalette::amber500 : CorvantaPalette::red500));
        badge->setObjectName(QStringLiteral("stockCountBadge"));
        badge->setProperty("text", text);
        badge->setProperty("tone", QVariant::fromValue(uint(d > 0 ? CorvantaPalette::amber500 : CorvantaPalette::red500)));
        badgeSlot->addWidget(badge);
    }
}

// Applies the search and the current state to widgets that already exist, so typed text survives
// it. It runs after loads, on each search and whenever saving_ changes.
void StockCountDetailScreen::refresh() {
    // Guards against a search callback arriving before the constructor has made the widgets.
    if (!built_) return;
    const QString status = count_ ? ApiRead::textOr(*count_, "status") : QString();
    const QString q = searchText().trimmed().toLower();
    int shown = 0;
    for (QWidget* card : std::as_const(cards_)) {
        const bool match = q.isEmpty() || card->property("search").toString().contains(q);
        card->setVisible(match);
        if (match) ++shown;
    }
    // The same text serves a count without lines and a search that finds none.
    empty_->setVisible(shown == 0);
    buttons_->setVisible(isEditable());
    save_->setEnabled(!saving_);
    close_->setEnabled(!saving_);
    save_->setBusy(saving_);
    // The cards are built once per load, but the status can differ with each one, so the fields
    // are brought in line here too.
    for (QLineEdit* f : std::as_const(fields_)) f->setEnabled(isEditable());
    // Counted from the variance the backend sent, not from the fields: the figure follows the
    // typed quantities only after a save and its reload.
    qint64 variances = 0;
    for (const QJsonObject& l : lines_)
        if (std::abs(ProductsParse::decimal(l.value("variance"))) >= 0.0001) ++variances;
    setCount(shown);
    using R = CorvantaRole;
    if (count_)
        setFigures({{Tr3("StockCountsScreen", "Lignes"), QString::number(lines_.size()), LucideIcons::clipboardList, R::accent},
                    {Tr3("StockCountsScreen", "Écarts"), QString::number(variances), LucideIcons::alertTriangle,
                     variances == 0 ? R::markSuccess : R::markDanger},
                    {Tr3("StockCountsScreen", "Statut"), LogisticsLabels::countStatus(AppLocalizations::current(), status), LucideIcons::circleCheck,
                     toneRoles(StockCountsScreen::statusTone(count_->value("status"))).fg}});
    else
        setFigures({});
    QString subtitle;
    if (count_) {
        subtitle = LogisticsLabels::countType(AppLocalizations::current(), stockCountTypeOf(*count_)) + QStringLiteral(" • ") +
                   stockCountShopName(*count_);
        // The date and notes are added only when present, so no bullet is left without a text
        // behind it.
        if (const QString date = ApiRead::textOr(*count_, "count_date"); !date.isEmpty()) subtitle += QCoreApplication::translate("StockCountsScreen", " • Date : %1").arg(date);
        if (const QString notes = ApiRead::textOr(*count_, "notes"); !notes.isEmpty()) subtitle += QStringLiteral(" • ") + notes;
    }
    const QString number = count_ ? ApiRead::textOr(*count_, "count_number") : QString();
    setHero(number.isEmpty() ? Tr3("StockCountsScreen", "Inventaire") : Tr3::untranslated(number), Tr3::untranslated(subtitle));
}

// Checks all the lines first and sends nothing if one fails, so a count is never stored in part by
// this call. `done` gets false for an invalid field or a refused request, and true once the reload
// after a successful save has finished. If a save is already running the call returns without
// calling `done`.
void StockCountDetailScreen::save(std::function<void(bool saved)> done) {
    if (saving_) return;
    QJsonArray items;
    // Goes through the loaded lines, not the visible cards, so lines hidden by the search are
    // saved too.
    for (const QJsonObject& line : lines_) {
        const qint64 lineId = ProductsParse::id(line.value("id"));
        QLineEdit* field = fields_.value(lineId);
        const auto value = field ? counted(field->text()) : std::nullopt;
        // An emptied or unreadable field is no count: it is never sent as 0.
        if (!value || *value < 0) {
            Snack::failure(this, QCoreApplication::translate("StockCountsScreen", "Quantité comptée manquante ou invalide : %1")
                                     .arg(line.value("product_name").isString() ? line.value("product_name").toString() : QCoreApplication::translate("StockCountsScreen", "Produit")));
            if (field) {
                // The search may have hidden this card, and a hidden field cannot show the focus,
                // so it is brought back first.
                if (QWidget* card = cards_.value(lineId)) card->setVisible(true);
                field->setFocus();
                field->selectAll();
            }
            if (done) done(false);
            return;
        }
        // Whole figures are sent as integers and others as decimals: 3.0 goes out as 3, while 2.5
        // stays 2.5.
        items.append(QJsonObject{{"id", lineId}, {"counted_quantity", *value == std::round(*value) ? QJsonValue(qint64(*value)) : QJsonValue(*value)}});
    }
    // Set only after all the lines have passed, so an invalid field never leaves the page locked.
    saving_ = true;
    refresh();
    QPointer<StockCountDetailScreen> self(this);
    WarehousesApi::updateStockCountItems(id_, items, this, [self, done = std::move(done)](ApiActionResult r) {
        // If the page was closed meanwhile, nothing more happens and `done` is not called.
        if (!self) return;
        self->saving_ = false;
        self->refresh();
        (r.success ? Snack::success : Snack::failure)(self, r.success ? QCoreApplication::translate("StockCountsScreen", "Comptages enregistrés") : r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
        if (!r.success) {
            if (done) done(false);
            return;
        }
        // Success is reported only after the reload, so whoever waits on `done` sees the lines as
        // the backend now holds them.
        self->load([self, done] {
            if (self && done) done(true);
        });
    });
}

void StockCountDetailScreen::complete() {
    // Checked before the question is asked, so a count that is already closed or being saved never
    // shows it.
    if (saving_ || !isEditable()) return;
    QPointer<StockCountDetailScreen> self(this);
    // Closing sets the shop's stock to the counted figures: asked first.
    askToConfirm(this,
                 KitQuestion{QCoreApplication::translate("StockCountsScreen", "Clôturer l'inventaire ?"),
                             QCoreApplication::translate("StockCountsScreen", "Les quantités comptées remplaceront le stock de la boutique."),
                             QCoreApplication::translate("StockCountsScreen", "Clôturer"), QCoreApplication::translate("StockCountsScreen", "Annuler"), false},
                 [self] {
                     // The page may have been closed while the question was open.
                     if (self) self->completeConfirmed();
                 });
}

// Saves what is in the fields first, then closes the count. Without that save the figures typed
// since the last one would be missing from the closed count.
void StockCountDetailScreen::completeConfirmed() {
    QPointer<StockCountDetailScreen> self(this);
    save([self](bool saved) {
        // A failed save stops here: the count is never closed on figures the backend did not take.
        if (!self || !saved) return;
        // save() released the flag when its own request ended, so it is set again to keep the
        // buttons disabled during the closing request.
        self->saving_ = true;
        self->refresh();
        WarehousesApi::completeStockCount(self->id_, self, [self](ApiActionResult r) {
            if (!self) return;
            self->saving_ = false;
            self->refresh();
            (r.success ? Snack::success : Snack::failure)(self, r.success ? r.message.value_or(QCoreApplication::translate("StockCountsScreen", "Inventaire clôturé")) : r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
            // Leaves the page only on success; the list's closing callback then reloads the
            // counts. After a failure the page stays open so the user can try again.
            if (r.success) PageStack::pop(PageStack::pushedPageOf(self));
        });
    });
}
