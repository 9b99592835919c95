/*
 * Shows the put-away lists with their search, status chip and figures, and opens one list whose
 * lines are put away by tap or moved by long press. The detail page fetches the list, its lines,
 * progress and bins in one answer and keeps them as members that the cards, buttons and guards
 * read. Each change goes through action(), which allows one request at a time and reloads after
 * success, so the screen shows what the backend holds rather than a local guess. Mouse events on
 * the rows pass through eventFilter first, which tells a hold from a tap.
 */
#include "app/pages/logistics/putaway_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet_helpers.h"
#include "app/kit/status_table.h"
#include "app/pages/stock/logistics_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/logistics_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {


// Also the detail page's title until a list number is known.
const Tr3 kPutawayTitle = Tr3("PutawayScreen", "Mise en rayon");

// Empty texts are skipped so that no separator is left hanging. The progress part appears only
// when item_count is above zero: 3 done of 5 reads "3 / 5", while a list without lines shows no "0
// / 0".
RowCard putawayListCard(const QJsonObject& l) {
    RowCard c;
    c.title = ApiRead::textOr(l, "list_number");
    QStringList parts;
    for (const char* key : {"grn_number", "warehouse_name"})
        if (const QString t = ApiRead::textOr(l, QLatin1String(key)); !t.isEmpty()) parts << t;
    if (const qint64 total = ProductsParse::integer(l.value("item_count")); total > 0)
        parts << QStringLiteral("%1 / %2").arg(ProductsParse::integer(l.value("done_count"))).arg(total);
    c.subtitle = parts.join(QStringLiteral(" · "));
    c.icon = LucideIcons::grid2x2;
    c.status = Status{LogisticsLabels::putawayStatus(AppLocalizations::current(), ApiRead::textOr(l, "status")),
                      PutawayScreen::statusTone(l.value("status"))};
    return c;
}

// Joins the code and name of the line's bin, leaving out whichever is empty. An empty result means
// the line has no bin to show, and the card then drops the whole part.
QString putawayBinLabel(const QJsonObject& line) {
    QStringList parts;
    for (const char* key : {"bin_code", "bin_name"})
        if (const QString t = ApiRead::textOr(line, QLatin1String(key)); !t.isEmpty()) parts << t;
    return parts.join(QStringLiteral(" · "));
}

} // namespace

// ---------------------------------------------------------------- the lists

Tone PutawayScreen::statusTone(const QJsonValue& status) {
    // A status not in the table, "pending" among them, gets the warning tone.
    static const StatusTable tones{{{"completed", Tone::success}, {"cancelled", Tone::neutral}, {"in_progress", Tone::info}}, Tone::warning};
    return tones.tone(status.toString());
}

// Keeps the order of the input. The page's match function calls this with one record at a time, so
// the chip and search rules live only here.
QList<QJsonObject> PutawayScreen::filter(const QList<QJsonObject>& items, const QString& status, const QString& query) {
    QList<QJsonObject> out;
    for (const QJsonObject& l : items) {
        if (!status.isEmpty() && status != u"all" && ApiRead::textOr(l, "status") != status) continue;
        if (!WholeList::matches(l, {"list_number", "grn_number", "warehouse_name"}, query)) continue;
        out << l;
    }
    return out;
}

// The setup must be complete before it is moved into the ListScreen; `s` is not to be used
// afterwards. The figures are refreshed once for the empty start and again each time the rows are
// shown.
PutawayScreen::PutawayScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("putawayScreen"));
    auto s = WholeList::pushedPage(QStringLiteral("putaway"), kPutawayTitle, Tr3("PutawayScreen", "Rangez les réceptions en emplacements"),
                                   {CorvantaPalette::violet600, CorvantaPalette::violet500, CorvantaPalette::cyan500},
                                   Tr3("PutawayScreen", "Rechercher une liste…"), LucideIcons::grid2x2);
    s.listHeader = kPutawayTitle;
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("PutawayScreen", "Statut"),
                                    {{QStringLiteral("pending"), Tr3("PutawayScreen", "À faire")},
                                     {QStringLiteral("in_progress"), Tr3("PutawayScreen", "En cours")},
                                     {QStringLiteral("completed"), Tr3("PutawayScreen", "Terminée")}})};
    s.emptyText = Tr3("PutawayScreen", "Aucune liste de mise en rayon");
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        LogisticsApi::fetchPutawayListWithError(rx, [done](PutawayListResult r) { done(WholeList::answer(r.error, r.items)); });
    };
    s.card = putawayListCard;
    // Coming back does not reload: refresh does.
    s.open = [this](ListScreenBase*, const QJsonObject& l) { PutawayDetailScreen::open(this, ProductsParse::id(l.value("id"))); };
    s.match = [](const QJsonObject& l, const QString& text, const FilterValues& filters) {
        // A list of one record goes through the shared filter: still there means it matches, an
        // empty result means it does not.
        return !filter({l}, filters.value(QStringLiteral("status")), text).isEmpty();
    };
    list_ = new ListScreen<QJsonObject>(std::move(s));
    setLayout(columnLayout({list_}));
    connect(list_, &ListScreenBase::rowsShown, this, &PutawayScreen::refresh);
    refresh();
}

void PutawayScreen::load() { list_->reload(); }

void PutawayScreen::refresh() {
    // Counts run over all the rows held, not those left by the search or chip, so the figures stay
    // put while the user filters.
    const QList<QJsonObject>& held = list_->heldRows();
    qint64 running = 0, done = 0;
    for (const QJsonObject& l : held) {
        if (ApiRead::textOr(l, "status") == u"in_progress") ++running;
        if (ApiRead::textOr(l, "status") == u"completed") ++done;
    }
    using R = CorvantaRole;
    list_->setStats({{Tr3("PutawayScreen", "Lignes"), QString::number(held.size()), LucideIcons::grid2x2, R::accentAlt},
                     {Tr3("PutawayScreen", "En cours"), QString::number(running), LucideIcons::clock, R::markInfo},
                     {Tr3("PutawayScreen", "Terminée"), QString::number(done), LucideIcons::circleCheck, R::markSuccess}});
}

// ---------------------------------------------------------------- one list

bool PutawayDetailScreen::isPutAway(const QJsonObject& line) {
    return ApiRead::flag(line.value("is_putaway"));
}

// Both buttons are built before the list page because refresh() uses them, and it runs at the end
// of this constructor. With nothing loaded yet that first refresh hides both.
PutawayDetailScreen::PutawayDetailScreen(qint64 id, QWidget* parent) : QWidget(parent), id_(id) {
    setObjectName(QStringLiteral("putawayDetailScreen"));
    start_ = new CorvantaButton(Tr3("PutawayScreen", "Démarrer").text(), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accentAlt));
    start_->setObjectName(QStringLiteral("putawayDetailStart"));
    start_->setLeadingIcon(LucideIcons::play);
    start_->setMetrics(48, 14);
    connect(start_, &QPushButton::clicked, this, [this] { action(QStringLiteral("start")); });
    complete_ = new CorvantaButton(Tr3("PutawayScreen", "Terminer la liste").text(), CorvantaButton::Look::filled,
                                   CorvantaRole::color(CorvantaRole::catalogueEmerald));
    complete_->setObjectName(QStringLiteral("putawayDetailComplete"));
    complete_->setLeadingIcon(LucideIcons::check);
    complete_->setMetrics(48, 14);
    connect(complete_, &QPushButton::clicked, this, [this] { action(QStringLiteral("complete")); });
    // The list's lines are the rows; the list itself, its progress and bins come with them.
    auto s = WholeList::pushedPage(QStringLiteral("putawayLines"), kPutawayTitle, {},
                                   {CorvantaPalette::violet600, CorvantaPalette::violet500, CorvantaPalette::cyan500}, {}, LucideIcons::package);
    s.listHeader = Tr3("PutawayScreen", "Lignes");
    s.emptyText = Tr3("PutawayScreen", "Aucune ligne");
    s.clearOnError = true; // a list that failed to load shows its error, never its former lines
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        // Taken when the request starts, so that its answer can later tell whether a newer load
        // has begun.
        const ListScreenBase::LoadTicket asking(rx);
        LogisticsApi::fetchPutawayDetail(id_, rx, [this, done, asking](PutawayDetailResult r) {
            // An answer with a list is stored, while a failure clears the state only if its
            // request is still the latest: a late failure cannot wipe a list that a newer load
            // brought. The members are set before done() hands over the rows, because the cards
            // and refresh() read them.
            if (r.list || asking.isLatest()) {
                list_ = r.list;
                progress_ = r.list ? r.progress : std::nullopt;
                bins_ = r.list ? r.bins : QList<QJsonObject>{};
            }
            // A missing list counts as a failure even when the backend gave no error text: the
            // error is then an empty string rather than no value. When the list is there, an error
            // beside it is ignored.
            done(WholeList::answer(r.list ? std::nullopt : std::optional<QString>(r.error.value_or(QString())), r.items,
                                   QCoreApplication::translate("PutawayScreen", "Liste introuvable")));
        });
    };
    // The card depends on page state as well as on the line: isActive() comes from list_, so the
    // same line loses its hint once the list is completed or cancelled.
    s.card = [this](const QJsonObject& line) {
        const bool done = isPutAway(line);
        RowCard c;
        c.title = line.value("product_name").isString() ? line.value("product_name").toString() : QCoreApplication::translate("PutawayScreen", "Produit");
        QStringList parts{QStringLiteral("× %1").arg(ProductsParse::integer(line.value("quantity")))};
        if (const QString bin = putawayBinLabel(line); !bin.isEmpty())
            parts << Tr3("PutawayScreen", "Emplacement").text() + QStringLiteral(": ") + bin;
        // The hint shows only where a tap would do something, under the same conditions that
        // tapLine checks.
        if (isActive() && !done) parts << QCoreApplication::translate("PutawayScreen", "Tap = ranger · appui long = emplacement");
        c.subtitle = parts.join(QStringLiteral(" · "));
        c.icon = done ? LucideIcons::circleCheck : LucideIcons::grid2x2;
        c.status = done ? Status::success(Tr3("PutawayScreen", "Terminée").text())
                        : Status::warning(Tr3("PutawayScreen", "À faire").text());
        c.chevron = false;
        return c;
    };
    rows_ = new ListScreen<QJsonObject>(std::move(s));
    // Connected by row number instead of through the setup's open function, because tapLine checks
    // the row against the model itself.
    connect(rows_->view(), &KitListView::rowOpened, this, [this](int row) { tapLine(row); });
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the presses.
    rows_->view()->viewport()->installEventFilter(this);
    rows_->view()->setContextMenuPolicy(Qt::DefaultContextMenu);
    hold_ = new QTimer(this);
    hold_->setSingleShot(true);
    hold_->setInterval(550);
    // The flag is set before the sheet opens so that the release ending this press is not taken
    // for a tap, which would put the line away as well.
    connect(hold_, &QTimer::timeout, this, [this] {
        holdFired_ = true;
        changeBin(heldRow_);
    });
    rows_->addBelowSearchWidget(layoutHost(rowLayout({layoutItem(start_, 1), layoutItem(complete_, 1)}, 10)));
    setLayout(columnLayout({rows_}));
    connect(rows_, &ListScreenBase::rowsShown, this, &PutawayDetailScreen::refresh);
    refresh();
}

void PutawayDetailScreen::open(QWidget* from, qint64 id, std::function<void()> closed) {
    PageStack::push(from, new PutawayDetailScreen(id), std::move(closed));
}

// With no list loaded the status is empty and this is false, which blocks taps and bin changes and
// hides both buttons. Completed and cancelled lists are read-only the same way.
bool PutawayDetailScreen::isActive() const {
    const QString s = list_ ? ApiRead::textOr(*list_, "status") : QString();
    return s == u"pending" || s == u"in_progress";
}

void PutawayDetailScreen::load() { rows_->reload(); }

// Brings the buttons, figures and title in line with the members. Called after each load and
// whenever busy_ changes, so it must stay free of requests.
void PutawayDetailScreen::refresh() {
    const QString status = list_ ? ApiRead::textOr(*list_, "status") : QString();
    const qint64 done = progress_ ? ProductsParse::integer(progress_->value("done_lines")) : 0;
    const qint64 total = progress_ ? ProductsParse::integer(progress_->value("total_lines")) : 0;
    start_->setVisible(isActive() && status == u"pending");
    // Shown only when nothing is left: 5 of 5 shows it, 4 of 5 does not, and 0 of 0 is held back
    // by the test for a total above zero.
    complete_->setVisible(isActive() && done == total && total > 0);
    // A running request disables the buttons but leaves them in place, so the layout does not
    // jump.
    start_->setEnabled(!busy_);
    complete_->setEnabled(!busy_);
    if (list_)
        rows_->setStats({{Tr3("PutawayScreen", "Progression"), QStringLiteral("%1 / %2").arg(done).arg(total), LucideIcons::grid2x2, CorvantaRole::accentAlt},
                         {Tr3("PutawayScreen", "Statut"), LogisticsLabels::putawayStatus(AppLocalizations::current(), status), LucideIcons::circleCheck,
                          toneRoles(PutawayScreen::statusTone(list_->value("status"))).fg},
                         {Tr3("PutawayScreen", "Emplacement"), QString::number(bins_.size()), LucideIcons::warehouse, CorvantaRole::catalogueSky}});
    QStringList sub;
    if (list_)
        for (const char* key : {"grn_number", "warehouse_name"})
            if (const QString t = ApiRead::textOr(*list_, QLatin1String(key)); !t.isEmpty()) sub << t;
    const QString number = list_ ? ApiRead::textOr(*list_, "list_number") : QString();
    rows_->setTitle(number.isEmpty() ? kPutawayTitle : Tr3::untranslated(number), Tr3::untranslated(sub.join(QStringLiteral(" · "))));
}

// Sends one action for this list. While a request is running further calls are dropped, not
// queued, so a double tap sends only one. The bin and item stay empty for actions on the whole
// list, such as "start" and "complete".
void PutawayDetailScreen::action(const QString& action, std::optional<qint64> binId, std::optional<qint64> itemId) {
    if (busy_) return;
    busy_ = true;
    // Greys out the buttons before the request leaves.
    refresh();
    // The page may be closed while the request runs; the pointer then turns null and the answer is
    // dropped.
    QPointer<PutawayDetailScreen> self(this);
    LogisticsApi::putawayAction(action, binId, itemId, id_, this, [self](ApiActionResult r) {
        if (!self) return;
        // Cleared on failure too, otherwise the page would stay locked after one error.
        self->busy_ = false;
        self->refresh();
        (r.success ? Snack::success : Snack::failure)(self, r.success ? r.message.value_or(QStringLiteral("OK")) : r.error.value_or(Tr3("PutawayScreen", "Erreur").text()));
        // Nothing was changed locally, so the new line states, progress and status come from this
        // reload. After a failure the rows shown are still valid.
        if (r.success) self->load();
    });
}

// Puts the tapped line away. The range check guards against a row number that no longer exists
// after a reload, and a line already put away is left alone, since a tap does not undo it.
void PutawayDetailScreen::tapLine(int row) {
    if (holdFired_ || busy_ || !isActive() || row < 0 || row >= rows_->model()->count()) return;
    const QJsonObject& line = rows_->model()->rowAt(row);
    if (isPutAway(line)) return;
    action(QStringLiteral("put_item"), std::nullopt, ProductsParse::id(line.value("id")));
}

// Offers the list's bins for one line, with the same guards as a tap. Without bins there is
// nothing to choose, so no sheet opens. The row may be -1 when the press or menu fell outside the
// lines.
void PutawayDetailScreen::changeBin(int row) {
    if (busy_ || !isActive() || row < 0 || row >= rows_->model()->count() || bins_.isEmpty()) return;
    const QJsonObject line = rows_->model()->rowAt(row);
    if (isPutAway(line)) return;
    // An id below 1 means that the line has no bin yet, so the sheet opens with nothing selected.
    const qint64 current = ProductsParse::id(line.value("destination_bin_id"));
    QList<CorvantaSelectOption<qint64>> options;
    for (const QJsonObject& b : bins_) {
        QStringList parts;
        for (const char* key : {"code", "name"})
            if (const QString t = ApiRead::textOr(b, QLatin1String(key)); !t.isEmpty()) parts << t;
        options << CorvantaSelectOption<qint64>{ProductsParse::id(b.value("id")), parts.join(QStringLiteral(" · ")), QString(),
                                                LucideIcons::grid2x2};
    }
    QPointer<PutawayDetailScreen> self(this);
    // Read before the sheet opens: the rows may be reloaded meanwhile, and the row number could
    // then point at another line.
    const qint64 item = ProductsParse::id(line.value("id"));
    showCorvantaSelectSheet<qint64>(this, CorvantaRole::color(CorvantaRole::accentAlt), options,
                                    current >= 1 ? std::optional<qint64>(current) : std::nullopt,
                                    Tr3("PutawayScreen", "Emplacement").text(),
                                    [self, current, item](std::optional<qint64> chosen) {
                                        // The bin the line already has sends nothing.
                                        if (self && chosen && *chosen != current)
                                            self->action(QStringLiteral("reassign_bin"), *chosen, item);
                                    });
}

// Separates three gestures on the rows: a short press passes on to the view and ends in tapLine, a
// left press held for 550 ms opens the bin sheet, and the context menu opens it at once. Events
// not consumed here go on to the base class.
bool PutawayDetailScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows_->view()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Starts each press afresh. If the sheet took the release of the last hold, the flag
            // would still be set and would block taps.
            holdFired_ = false;
            // A press on empty space gives an invalid index whose row is -1, and the timer is not
            // started.
            heldRow_ = rows_->view()->indexAt(e->position().toPoint()).row();
            if (e->button() == Qt::LeftButton && heldRow_ >= 0) hold_->start();
            break;
        }
        case QEvent::MouseButtonRelease:
            // Letting go after, say, 300 ms stops the timer before it fires, and the press remains
            // an ordinary tap.
            hold_->stop();
            // A long press chose the bin: its release is no tap.
            if (holdFired_) {
                holdFired_ = false;
                // Consumes the release so that the view never sees a completed click.
                return true;
            }
            break;
        case QEvent::ContextMenu: {
            auto* e = static_cast<QContextMenuEvent*>(event);
            // The menu needs no timer and finds its own row, so it does not depend on an earlier
            // press.
            changeBin(rows_->view()->indexAt(e->pos()).row());
            return true;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
