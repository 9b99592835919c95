/*
 * Builds the expenses list page and ties its parts together through one shared state. Each fetch
 * reads the selected category from that state and writes back the currency and the meta; page one
 * also refreshes the month's figures, the breakdown and, when they changed, the category chips.
 * Choosing a chip stores the category and then refilters the list. A delete asks first, then
 * reloads the list once the server has accepted it. The callbacks hold the state by shared pointer
 * while the state holds the widgets by guarded pointers, so a late reply finds null instead of a
 * deleted list.
 */
#include "app/pages/accounting/expenses_screen.h"

#include "app/kit/chip.h"
#include "app/kit/kit_card.h"
#include "app/kit/list_screen.h"
#include "app/pages/accounting/expense_form_sheet.h"
#include "app/pages/accounting/expense_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/accounting_api.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <limits>
#include <memory>
#include <QCoreApplication>

namespace {

// The narrowest a row of the month's breakdown gets beside another.
constexpr double kExpensesBreakdownTile = 220;
// Shared by the width watch, the rebuild and the queued check in create; they must agree on it, or
// the breakdown would be rebuilt at the wrong widths.
constexpr int kExpensesBreakdownWide = 640;

// Runs `changed` when the watched widget's width crosses the breakdown's threshold.
class ExpensesWidthWatch : public QObject {
public:
    // Being a child of the watched widget, the watch is deleted with it and needs no other owner.
    ExpensesWidthWatch(QWidget* watched, std::function<void(bool wide)> changed) : QObject(watched), changed_(std::move(changed)) {
        watched->installEventFilter(this);
    }
    // Calls back on every resize with the side of the threshold the width is now on; it remembers
    // no earlier side, so the callback has to compare. Returning false lets the widget handle the
    // event as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) changed_(static_cast<QWidget*>(o)->width() >= kExpensesBreakdownWide);
        return false;
    }

private:
    std::function<void(bool)> changed_;
};

// A field that yields no text becomes an empty string, so callers test isEmpty() and need no
// optional.
QString expensesText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

// What the list keeps between its pages: the vocabulary, the figures and the meta.
struct ExpensesState {
    QString currency = QStringLiteral("€");
    // The built-in categories serve until a first page brings a different, non-empty list.
    QStringList categories = ExpenseLabels::categories();
    QString category; // empty: all
    // Kept from the last reply that carried it; while it is empty, page one asks for it.
    std::optional<AccountingMeta> meta;
    ExpensesStats stats;
    // Ids whose delete request is still waiting for a reply; they stop a second request for the
    // same expense.
    QSet<qint64> deleting;
    // These pointers turn null when their widget is destroyed, and are null until create sets
    // them, so each use checks first.
    QPointer<ListScreenBase> list;
    QPointer<QWidget> chips;
    QPointer<QWidget> breakdown;
    // The layout the breakdown was last built in, compared with the current width to tell whether
    // a rebuild is needed.
    bool breakdownWide = false;
};

// Replaces the whole chip row from the state's categories and selection. It also runs from inside
// a chip's own click, which is why the old row goes through deleteLater: deleting it directly
// would destroy the chip while its callback is still running.
void expensesRebuildChips(const std::shared_ptr<ExpensesState>& state) {
    QWidget* host = state->chips;
    if (!host) return;
    auto* column = host->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // "Toutes" carries the empty key, the same value that means no filter in the state. At most
    // six categories follow, so there are never more than seven chips, and later categories get
    // none.
    QList<QPair<QString, Tr3>> choices{{QString(), Tr3("ExpensesScreen", "Toutes")}};
    for (const QString& c : state->categories.mid(0, 6))
        choices << qMakePair(c, Tr3::untranslated(ExpensesScreen::chipLabel(c))); // the stored category's first word, as it is
    // Made where they show: a chip styled apart is styled again when moved in.
    auto* row = new KitChipRow({}, host);
    for (int i = 0; i < choices.size(); ++i) {
        const QString value = choices[i].first;
        // A category is a new query: the previous one's rows go at once.
        auto* chip = new KitChip(choices[i].second, [state, value] {
            // The category must be set before refilter, because the fetch reads it from the state
            // and not from the query.
            state->category = value;
            expensesRebuildChips(state);
            if (state->list) state->list->refilter();
        }, CorvantaRole::accent, KitChip::Look::filled, row->chipParent());
        chip->setObjectName(QStringLiteral("expensesChip_%1").arg(i));
        // Compares full keys, not labels, so two categories that share a first word are not both
        // selected.
        chip->setSelected(value == state->category);
        row->addChip(chip);
    }
    column->addWidget(row);
}

// Rebuilds the title and the category rows from the stored figures, for a new first page or a new
// layout width. With no categories the whole block is hidden, title included.
void expensesRebuildBreakdown(const std::shared_ptr<ExpensesState>& state) {
    QWidget* host = state->breakdown;
    if (!host) return;
    auto* col = static_cast<QVBoxLayout*>(host->layout());
    while (QLayoutItem* item = col->takeAt(0)) {
        // Out of sight at once: the rebuilt rows replace them before the old ones are deleted.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    host->setVisible(!state->stats.byCategory.isEmpty());
    if (state->stats.byCategory.isEmpty()) return;
    col->addWidget(new CorvantaText(QCoreApplication::translate("ExpensesScreen", "Répartition du mois"),
                                    CorvantaType::font(TypeStyle::headline), CorvantaRole::color(CorvantaRole::textPrimary)));
    // Side by side from 640 px, each row at least 220 wide; one a line below.
    const bool wide = host->width() >= kExpensesBreakdownWide;
    // Recorded with each layout so that the resizes caused by building it compare equal and do not
    // start another rebuild.
    state->breakdownWide = wide;
    QList<QWidget*> cells;
    // Shows the first four categories in the order received; the others are left out.
    const QList<QJsonObject> rows = state->stats.byCategory.mid(0, 4);
    for (int i = 0; i < rows.size(); ++i) {
        auto* cell = new KitCard;
        cell->setObjectName(QStringLiteral("expensesBreakdownRow%1").arg(i));
        auto* r = new QHBoxLayout(cell);
        r->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
        const QString category = expensesText(rows[i], "category");
        r->addWidget(new CorvantaText(category, CorvantaType::font(TypeStyle::body), QColor::fromRgba(ExpenseLabels::categoryColor(category))), 1);
        r->addWidget(new CorvantaText(ProductsFormat::money(QJsonValue(ProductsParse::decimal(rows[i].value(u"total"))), state->currency),
                                      CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary)));
        cells << cell;
    }
    // Narrow layouts ask for a minimum cell width that no window reaches, which leaves one cell to
    // a line. At 639 px that applies; at 640 px the minimum is 220 and cells can share a line.
    auto* grid = new AdaptiveWrapGrid(cells, wide ? kExpensesBreakdownTile : std::numeric_limits<double>::max(), CorvantaSpace::sm, CorvantaSpace::sm);
    grid->setObjectName(QStringLiteral("expensesBreakdownGrid"));
    col->addWidget(grid);
}

// Asks for confirmation, sends the delete, then reloads or shows the error. The id is captured
// instead of the row, since the list may change while the dialog is open.
void expensesDelete(const std::shared_ptr<ExpensesState>& state, const QJsonObject& expense) {
    const qint64 id = ProductsParse::id(expense.value(u"id"));
    // A row without a usable id, or one already being deleted, sends nothing.
    if (id < 1 || !state->list || state->deleting.contains(id)) return;
    CorvantaConfirmOptions o;
    o.message = expensesText(expense, "category") + QStringLiteral(" — ") +
                ProductsFormat::money(QJsonValue(ProductsParse::decimal(expense.value(u"amount"))), state->currency);
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    o.cancelLabel = QCoreApplication::translate("ExpensesScreen", "Annuler");
    showCorvantaConfirmDialog(state->list, QCoreApplication::translate("ExpensesScreen", "Supprimer cette dépense ?"),
                              QCoreApplication::translate("ExpensesScreen", "Supprimer"),
                              [state, id](std::optional<bool> yes) {
                                  // Checked again because time has passed: the list may be gone,
                                  // or the same id confirmed elsewhere. A dialog closed without an
                                  // answer counts as no.
                                  if (!state->list || !yes || !*yes || state->deleting.contains(id)) return;
                                  state->deleting.insert(id);
                                  AccountingApi::deleteExpense(id, state->list, [state, id](ApiActionResult r) {
                                      // Released before anything else, on failure too, so the user
                                      // can try the same expense again.
                                      state->deleting.remove(id);
                                      if (!state->list) return;
                                      if (!r.success) {
                                          // The server's own message comes first; the generic text
                                          // stands in when it is missing or empty.
                                          const QString e = r.error.value_or(QString());
                                          CorvantaSnackBar::show(state->list, e.isEmpty() ? QCoreApplication::translate("ExpensesScreen", "Erreur") : e,
                                                                 {5000, CorvantaPalette::color(CorvantaPalette::red500)});
                                          return;
                                      }
                                      // The rows are asked for again instead of removing one
                                      // locally, since the month's total, count and breakdown come
                                      // only with a first-page reply.
                                      state->list->reload();
                                      const QString m = r.message.value_or(QString());
                                      CorvantaSnackBar::show(state->list,
                                                             m.isEmpty() ? QCoreApplication::translate("ExpensesScreen", "Dépense supprimée") : m,
                                                             {CorvantaSnackBar::standardDurationMs, CorvantaPalette::color(CorvantaPalette::emerald500)});
                                  });
                              },
                              o);
}

void expensesOpenCreate(const std::shared_ptr<ExpensesState>& state) {
    if (!state->list) return;
    // The form opens even if no meta has arrived yet, with an empty one in its place. It gets the
    // state's current categories, so it offers the same vocabulary as the chips.
    ExpenseFormSheet::open(state->list, state->meta.value_or(AccountingMeta{}), state->categories, state->list->reloadWhenSaved());
}

} // namespace

QString ExpensesScreen::formatDate(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString t = ApiRead::text(value).value_or(QString());
    QString iso = t.trimmed();
    // "2024-03-05 14:30:00" has its blank at index 10 and becomes "2024-03-05T14:30:00". The size
    // test keeps at(10) within the text.
    if (iso.size() > 10 && iso.at(10) == u' ') iso[10] = u'T';
    QDate d = QDate::fromString(iso, Qt::ISODate);
    // Text not accepted as a date is tried as a date with a time. The day is taken as written,
    // with no conversion to local time, so it does not shift near midnight.
    if (!d.isValid()) {
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
        if (dt.isValid()) d = dt.date();
    }
    // Unreadable text is returned as received, without the trimming used for parsing.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
}

QString ExpensesScreen::chipLabel(const QString& category) {
    // "Loyer & charges locatives" has its first blank at 5 and gives "Loyer"; "Assurance" has none
    // and stays whole.
    const qsizetype blank = category.indexOf(u' ');
    return blank < 0 ? category : category.left(blank);
}

// Fills the setup first, since it is moved into the list, then creates the breakdown and the chips
// under the finished list. The callbacks share the state, which therefore lives as long as any of
// them.
QWidget* ExpensesScreen::create(QWidget* parent) {
    auto state = std::make_shared<ExpensesState>();
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("expenses");
    s.title = Tr3("ExpensesScreen", "Dépenses");
    s.subtitle = Tr3("ExpensesScreen", "Charges réelles — compta, rapports et résultat net");
    s.search = Tr3("ExpensesScreen", "Rechercher…");
    s.searchOnType = false;
    s.grid = true;
    s.emptyIcon = LucideIcons::receipt;
    s.emptyTitle = Tr3("ExpensesScreen", "Aucune dépense");
    s.loadError = Tr3("ExpensesScreen", "Impossible de charger les dépenses.");
    s.create = ListScreenBase::Create{Tr3("ExpensesScreen", "Nouvelle dépense"), LucideIcons::plus,
                                      [state](ListScreenBase*) { expensesOpenCreate(state); }};
    s.emptyAction = ListScreenBase::Create{Tr3("ExpensesScreen", "Ajouter une dépense"), LucideIcons::plus,
                                           [state](ListScreenBase*) { expensesOpenCreate(state); }};
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        // Only page one updates the figures, and it requests the meta only while none is kept; a
        // failed first load leaves it empty, so the next one asks again.
        const bool first = q.page == 1;
        AccountingApi::fetchExpensesListWithError(
            state->category, q.page, q.text, rx,
            [state, done, first](FetchResult<ExpensesListResult> r) {
                auto out = pageFrom(r, &ExpensesListResult::items, [](const QJsonObject& o) { return o; });
                if (r.data) {
                    state->currency = r.data->currencySymbol;
                    // A reply without meta leaves the earlier one in place.
                    if (r.data->meta) state->meta = r.data->meta;
                    if (first) {
                        state->stats = r.data->stats;
                        // An empty list from the server does not wipe the known categories, and an
                        // unchanged one keeps the existing chips.
                        if (!r.data->categories.isEmpty() && r.data->categories != state->categories) {
                            state->categories = r.data->categories;
                            expensesRebuildChips(state);
                        }
                        expensesRebuildBreakdown(state);
                        out.kpis = QList<ListKpi>{
                            {Tr3("ExpensesScreen", "Ce mois"),
                             ProductsFormat::money(QJsonValue(state->stats.monthTotal), state->currency), LucideIcons::calendar, CorvantaPalette::red500},
                            {Tr3("ExpensesScreen", "Enregistrées"), QString::number(state->stats.totalCount), LucideIcons::receipt, CorvantaPalette::indigo600}};
                    }
                }
                // Reached on failure too, so the list gets an outcome for each page it asked for.
                done(std::move(out));
            },
            first && !state->meta.has_value());
    };
    s.card = [state](const QJsonObject& x) {
        RowCard c;
        const QString category = expensesText(x, "category");
        c.title = category.isEmpty() ? QCoreApplication::translate("ExpensesScreen", "Dépense") : category;
        // The date always has its place, "—" when absent; shop and employee join only when they
        // have text. A date of 2024-03-05 and the shop "Centre" give "05/03/2024 • Centre".
        QStringList parts{ExpensesScreen::formatDate(x.value(u"expense_date"))};
        if (const QString shop = expensesText(x, "shop_name"); !shop.isEmpty()) parts << shop;
        if (const QString who = expensesText(x, "employee_name").trimmed(); !who.isEmpty()) parts << who;
        const QString description = expensesText(x, "description");
        // The description on its own line above the date, shop and employee.
        c.subtitle = (description.isEmpty() ? QString() : description + u'\n') + parts.join(QStringLiteral(" • "));
        c.trailing = ProductsFormat::money(QJsonValue(ProductsParse::decimal(x.value(u"amount"))), state->currency);
        c.trailingTone = Tone::danger;
        c.icon = LucideIcons::receipt;
        c.chevron = false;
        // Delete is offered under the same condition expensesDelete checks, an id of 1 or more, so
        // the button never leads to a silent refusal for lack of an id.
        if (ProductsParse::id(x.value(u"id")) >= 1) c.actions = {CardAction::remove()};
        return c;
    };
    s.id = [](const QJsonObject& x) { return ProductsParse::id(x.value(u"id")); };
    s.action = [state](ListScreenBase*, const QJsonObject& x, const QString& key) {
        if (key == u"delete") expensesDelete(state, x);
    };
    auto* list = new ListScreen<QJsonObject>(std::move(s), parent);
    state->list = list;
    auto* breakdown = new QWidget(list->partsParent());
    breakdown->setObjectName(QStringLiteral("expensesBreakdown"));
    auto* bc = new QVBoxLayout(breakdown);
    bc->setContentsMargins(0, 0, 0, 0);
    bc->setSpacing(CorvantaSpace::s);
    // Stays hidden until a first page brings categories to show.
    breakdown->hide();
    state->breakdown = breakdown;
    // After the resize, never inside it: showing the breakdown while it is being built resizes it too.
    new ExpensesWidthWatch(breakdown, [state, breakdown](bool) {
        // Queued on the breakdown itself, so a call still pending when the widget is destroyed is
        // dropped.
        QMetaObject::invokeMethod(breakdown, [state, breakdown] {
            // Reads the width when it runs, not when the resize came. Going from 700 to 600 px
            // rebuilds once; further calls queued by the same drag then find the stored layout
            // equal and do nothing.
            if ((breakdown->width() >= kExpensesBreakdownWide) != state->breakdownWide) expensesRebuildBreakdown(state);
        }, Qt::QueuedConnection);
    });
    list->addTopWidget(breakdown);
    auto* chips = new QWidget(list->partsParent());
    chips->setObjectName(QStringLiteral("expensesCategoryChips"));
    auto* column = new QVBoxLayout(chips);
    column->setContentsMargins(0, 0, 0, 0);
    // Must be set before expensesRebuildChips, which returns without building anything while the
    // pointer is null.
    state->chips = chips;
    expensesRebuildChips(state);
    list->addBelowSearchWidget(chips);
    return list;
}
