/*
 * Builds the list screen for expiry events and registers it under a route and under a list name.
 * The kind chips, the fetch and the counters share one state object: a chip writes the chosen kind
 * there and asks for a new query, the fetch reads it and stores the answer's counts, and the
 * counters are redrawn when the list shows rows. The search runs on the events already loaded,
 * through expiryLogMatches. The free functions turn one event into texts and take absent or
 * unreadable fields without failing.
 */
#include "app/pages/notifications/expiry_alert_logs_screen.h"
#include "core/text/search_fold.h"

#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/stock_api.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QPointer>
#include <cmath>
#include <optional>
#include <functional>
#include <memory>

namespace {

// The key does several jobs: it is the event_type value, the kind sent to the backend, the name of
// its count in the stats and the end of the chip's object name. Changing it in one place breaks
// the others.
struct ExpiryLogKind {
    QString key;
    Tr3 chip;
    QString badge;
    Tone tone;
    char32_t icon;
};

// Made on each use, so the labels follow the language in use.
QList<ExpiryLogKind> expiryLogKinds() {
    // The chips follow this order, after the "all" chip.
    return {
        {QStringLiteral("alert_created"), Tr3("ExpiryAlertLogsScreen", "Alertes"), QCoreApplication::translate("ExpiryAlertLogsScreen", "Alerte"), Tone::warning,
         LucideIcons::bellRing},
        {QStringLiteral("email_sent"), Tr3("ExpiryAlertLogsScreen", "Emails"), QCoreApplication::translate("ExpiryAlertLogsScreen", "Email"), Tone::info,
         LucideIcons::mail},
        {QStringLiteral("stock_adjusted"), Tr3("ExpiryAlertLogsScreen", "Ajustements"), QCoreApplication::translate("ExpiryAlertLogsScreen", "Ajustement stock"),
         Tone::danger, LucideIcons::slidersHorizontal},
    };
}

// Absent, null and unreadable values all come back as an empty text, so callers need only test for
// emptiness.
QString expiryLogText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// Falls back step by step: created_at, then notified_at, then a dash. A text that fits neither
// date format is shown as it came rather than dropped.
QString expiryLogDate(const QJsonObject& e) {
    QString raw = expiryLogText(e, "created_at");
    if (raw.isEmpty()) raw = expiryLogText(e, "notified_at");
    if (raw.trimmed().isEmpty()) return QStringLiteral("—");
    QDateTime d = QDateTime::fromString(raw, Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(raw, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : raw;
}

// Kept alive by the fetch and chip callbacks that hold it. The chip pointers are borrowed; the
// widgets belong to the chip row.
struct ExpiryLogState {
    QString eventType = QStringLiteral("all");
    QList<KitChip*> chips;
    // The counts of the last answer (none before one came), and what shows them.
    QJsonObject stats;
    // Empty until the list has been built, which is why the fetch tests it before the call.
    std::function<void()> showCounts;

    // Relies on the "eventType" property that createExpiryAlertLogsScreen puts on each chip;
    // exactly one chip matches.
    void markChosen() {
        for (KitChip* c : chips) c->setSelected(c->property("eventType").toString() == eventType);
    }
};

} // namespace

// Cuts towards zero: " 3.7 " gives 3 and -0.5 gives 0. A boolean, an object or an array gives
// none.
std::optional<qint64> expiryLogWhole(const QJsonValue& value) {
    double d = 0;
    if (value.isDouble()) d = value.toDouble();
    else if (value.isString()) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // A text such as "inf" or "nan" also reads as a double, and converting such a value, or one
    // beyond the range of qint64, is undefined. The bound keeps the cast below well inside that
    // range.
    if (!std::isfinite(d) || std::abs(d) > 1e12) return std::nullopt;
    return static_cast<qint64>(std::trunc(d));
}

// The sign picks the wording: -3 gives "Expiré depuis 3 j", 0 the text for today and 5 gives "Dans
// 5 j".
QString expiryLogCountdown(const QJsonObject& event) {
    const auto d = expiryLogWhole(event.value(u"days_until_expiry"));
    if (!d) return {};
    if (*d < 0) return QCoreApplication::translate("ExpiryAlertLogsScreen", "Expiré depuis %1 j").arg(-*d);
    if (*d == 0) return QCoreApplication::translate("ExpiryAlertLogsScreen", "Expire aujourd’hui");
    return QCoreApplication::translate("ExpiryAlertLogsScreen", "Dans %1 j").arg(*d);
}

// Empty parts are skipped so no separator stands alone. The date part is never empty, so neither
// is the subtitle: lot A1 with 5 days left and no date gives "Lot A1 · Dans 5 j · —".
QString expiryLogSubtitle(const QJsonObject& e) {
    QStringList parts;
    const QString lot = expiryLogText(e, "lot_number");
    if (!lot.isEmpty()) parts << QCoreApplication::translate("ExpiryAlertLogsScreen", "Lot %1").arg(lot);
    const QString sku = expiryLogText(e, "sku");
    if (!sku.isEmpty()) parts << QStringLiteral("SKU ") + sku;
    const QString countdown = expiryLogCountdown(e);
    if (!countdown.isEmpty()) parts << countdown;
    parts << expiryLogDate(e);
    return parts.join(QStringLiteral(" · "));
}

// A blank search lets every event through. The event type is searched by its raw key, such as
// "email_sent", not by the translated badge.
bool expiryLogMatches(const QJsonObject& e, const QString& search) {
    if (search.trimmed().isEmpty()) return true;
    QStringList hay;
    for (const char* key : {"product_name", "sku", "lot_number", "event_type", "notes"}) {
        const QJsonValue v = e.value(QLatin1String(key));
        if (!v.isNull() && !v.isUndefined()) hay << ApiRead::text(v).value_or(QString());
    }
    return searchMatches(hay.join(u' '), search);
}

ListScreenBase* createExpiryAlertLogsScreen() {
    // Shared because the callbacks below outlive this function.
    auto state = std::make_shared<ExpiryLogState>();
    ListScreen<ExpiryLogRow>::Setup s;
    s.name = QStringLiteral("expiryLogs");
    s.title = Tr3("ExpiryAlertLogsScreen", "Journal péremption");
    s.subtitle = Tr3("ExpiryAlertLogsScreen", "Historique des alertes DLC et sorties stock");
    s.search = Tr3("ExpiryAlertLogsScreen", "Produit, lot, SKU…");
    s.wholeList = true;
    s.grid = true;
    s.gridMinTile = 300;
    s.hero = true;
    s.heroColors = {CorvantaPalette::orange600, CorvantaPalette::amber500, CorvantaPalette::amber400};
    s.backBar = true;
    s.emptyIcon = LucideIcons::calendarClock;
    s.emptyTitle = Tr3("ExpiryAlertLogsScreen", "Aucun log de péremption");
    s.noMatchText = Tr3("ExpiryAlertLogsScreen", "Aucun log de péremption");
    s.loadError = Tr3("ExpiryAlertLogsScreen", "Erreur");
    s.pageSize = 40;
    s.id = [](const ExpiryLogRow& r) { return r.uid; };
    s.match = [](const ExpiryLogRow& r, const QString& text, const FilterValues&) { return expiryLogMatches(r.event, text); };
    // The query argument is ignored: the kind comes from the shared state and the search is done
    // by the match function above. "all" is sent as an empty kind.
    s.fetch = [state](const ListQuery&, QObject* rx, PageDone<ExpiryLogRow> done) {
        const QString type = state->eventType == u"all" ? QString() : state->eventType;
        StockApi::fetchExpiryAlertLogsWithError(type, rx, [state, done](ExpiryAlertLogsResult r) {
            // A failed reload keeps the events and their counts, as every list does.
            if (!r.error) state->stats = r.stats;
            // The stats are untouched here, so the redraw after the failure shows the counts of
            // the last good answer, or zeros before one came.
            if (r.error) {
                done(PageResult<ExpiryLogRow>::failure(*r.error));
                if (state->showCounts) state->showCounts();
                return;
            }
            PageResult<ExpiryLogRow> out;
            qint64 uid = 0;
            // Rows are numbered 1, 2, 3 in the order of the answer, so a uid is unique within one
            // answer but may name another event after a reload.
            for (const QJsonObject& e : r.items) out.rows << ExpiryLogRow{e, ++uid};
            done(std::move(out));
        });
    };
    s.card = [](const ExpiryLogRow& r) {
        RowCard c;
        c.title = expiryLogText(r.event, "product_name");
        if (c.title.isEmpty()) c.title = QCoreApplication::translate("ExpiryAlertLogsScreen", "Produit #%1").arg(expiryLogText(r.event, "product_id"));
        c.subtitle = expiryLogSubtitle(r.event);
        QString type = expiryLogText(r.event, "event_type");
        // Only an absent or null type is taken as a created alert. Another unknown type keeps its
        // own text, with the warning status and bell set below, since no kind in the loop matches
        // it.
        if (!r.event.contains(u"event_type") || r.event.value(u"event_type").isNull()) type = QStringLiteral("alert_created");
        c.status = Status::warning(type);
        c.icon = LucideIcons::bellRing;
        for (const ExpiryLogKind& k : expiryLogKinds())
            if (k.key == type) {
                c.status = Status{k.badge, k.tone};
                c.icon = k.icon;
            }
        const QString channel = expiryLogText(r.event, "channel");
        if (!channel.isEmpty()) c.badge = Status::neutral(channel);
        c.chevron = false;
        return c;
    };
    // The setup is moved into the list, so everything on it must be set before this line.
    auto* list = new ListScreen<ExpiryLogRow>(std::move(s));
    list->setObjectName(QStringLiteral("expiryLogs"));
    // The three counts of the answer and the events the search lets through. The state
    // keeps this function: it holds the state weakly, so the two never keep each other.
    const auto counters = [list, weak = std::weak_ptr<ExpiryLogState>(state)] {
        const std::shared_ptr<ExpiryLogState> state = weak.lock();
        if (!state) return;
        // An absent, unreadable or negative count is shown as 0.
        const auto count = [&](const char* key) {
            return QString::number(qMax<qint64>(0, expiryLogWhole(state->stats.value(QLatin1String(key))).value_or(0)));
        };
        // The first three figures come from the answer's stats and do not move with the search;
        // the last one is the list's row count.
        list->setStats({{Tr3("ExpiryAlertLogsScreen", "Alertes"), count("alert_created"), LucideIcons::bellRing, CorvantaPalette::amber500},
                        {Tr3("ExpiryAlertLogsScreen", "Emails"), count("email_sent"), LucideIcons::mail, CorvantaPalette::sky500},
                        {Tr3("ExpiryAlertLogsScreen", "Ajustements"), count("stock_adjusted"), LucideIcons::slidersHorizontal, CorvantaPalette::red500},
                        {Tr3("ExpiryAlertLogsScreen", "Affichés"), QString::number(list->rowCount()), LucideIcons::eye, CorvantaPalette::indigo600}});
    };
    QObject::connect(list, &ListScreenBase::rowsShown, list, counters);
    state->showCounts = counters;
    // Draws the counters once at the start, with zeros, before an answer has come.
    counters();

    // The backend answers one kind at a time: a chip is a new query.
    QList<std::pair<QString, Tr3>> kinds{{QStringLiteral("all"), Tr3("ExpiryAlertLogsScreen", "Tous")}};
    for (const ExpiryLogKind& k : expiryLogKinds()) kinds.append({k.key, k.chip});
    // The chip callbacks hold the list through this guard, so a click after its deletion does
    // nothing to it.
    QPointer<ListScreenBase> guard(list);
    // The chips are made in their row, where they show: one styled apart is styled again when moved in.
    auto* chips = new KitChipRow({}, list->partsParent());
    for (const auto& [key, label] : kinds) {
        // The chip already chosen asks again too.
        auto* chip = new KitChip(label, [state, guard, key = key] {
            // The kind must be stored before the requery, because the fetch reads it from the
            // state.
            state->eventType = key;
            state->markChosen();
            if (guard) guard->requery();
        }, CorvantaPalette::amber500, KitChip::Look::outline, chips->chipParent());
        chip->setObjectName(QStringLiteral("expiryLogsKind_") + key);
        chip->setProperty("eventType", key);
        state->chips.append(chip);
        chips->addChip(chip);
    }
    // Needs the chips to be in the state with their property set, so it comes after the loop; it
    // selects "all".
    state->markChosen();
    list->addBelowSearchWidget(chips);
    return list;
}

void registerExpiryAlertLogsScreen() {
    ScreenRegistry::route(Routes::expiryAlertLog, ScreenRegistry::Handler<NoArg>([](QWidget* context, const NoArg&, RouteDone done) {
                              ListScreenBase* page = createExpiryAlertLogsScreen();
                              // The page yields no value: closing it answers the caller with an
                              // empty result.
                              PageStack::push(context, page, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
    ScreenRegistry::listScreen(QStringLiteral("expiryLogs"), [] { return createExpiryAlertLogsScreen(); });
}
