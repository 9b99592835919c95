/*
 * Builds the synchronisation log as a generic list configured by callbacks. The fetch callback
 * turns the service's records into rows and two figures, and syncLogCard turns each row into a
 * card. Starting a synchronisation and retrying a row both end in a snack bar, and in a reload
 * when they succeed. Answers can arrive after the page has gone, so the callbacks hold the list
 * through a guarded pointer.
 */
#include "app/pages/security/sync_logs_screen.h"

#include "app/pages/security/security_page_support.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <QCoreApplication>

namespace {

// A status outside these three, "pending" included, gets the neutral tone.
Tone syncLogTone(const QString& status) {
    if (status == u"completed") return Tone::success;
    if (status == u"failed") return Tone::danger;
    if (status == u"in_progress") return Tone::warning;
    return Tone::neutral;
}

// Unlike securityFormatDate, this leaves out the year and shows a dash for a text it cannot parse.
// An absent date becomes an empty text, fails both parses and ends as the dash too.
QString syncLogDate(const QJsonValue& v) {
    const QString text = ApiRead::text(v).value_or(QString());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when.isValid() ? when.toLocalTime().toString(QStringLiteral("dd/MM HH:mm")) : QStringLiteral("—");
}

// The server's own wording wins when it is not empty. The given text covers a silent success, and
// a generic error covers a silent failure.
QString syncLogOutcome(const ApiActionResult& r, const QString& successText) {
    if (r.success) return r.message && !r.message->isEmpty() ? *r.message : successText;
    return r.error && !r.error->isEmpty() ? *r.error : QCoreApplication::translate("SyncLogsScreen", "Erreur");
}

} // namespace

// An id that cannot be read, or a negative one, becomes 0.
SyncLogRow SyncLogRow::from(const QJsonObject& record) {
    return {qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0)), record};
}

RowCard syncLogCard(const SyncLogRow& row) {
    const QJsonObject& r = row.record;
    QString status = ApiRead::text(r.value(u"status")).value_or(QString());
    // The default replaces only an absent or null status; an empty text stays empty and takes the
    // neutral tone. The type below follows the same rule.
    if (r.value(u"status").isUndefined() || r.value(u"status").isNull()) status = QStringLiteral("pending");
    QString type = ApiRead::text(r.value(u"sync_type")).value_or(QString());
    if (r.value(u"sync_type").isUndefined() || r.value(u"sync_type").isNull()) type = QStringLiteral("upload");
    const qint64 records = ApiRead::wholeNumber(r.value(u"records_synced")).value_or(0);
    QString device = ApiRead::text(r.value(u"device_id")).value_or(QString());
    // Here an empty text gets the default as well, unlike the status and the type.
    if (device.isEmpty()) device = QCoreApplication::translate("SyncLogsScreen", "Appareil POS");
    RowCard c;
    // With type "upload" and 12 records the untranslated title reads "upload · 12 enreg.".
    c.title = QStringLiteral("%1 · %2%3").arg(type).arg(records).arg(QCoreApplication::translate("SyncLogsScreen", " enreg."));
    c.subtitle = syncLogDate(r.value(u"started_at")) + QStringLiteral(" · ") + device;
    c.icon = LucideIcons::refreshCw;
    c.status = Status{status, syncLogTone(status)};
    c.chevron = false;
    // Only a failed row offers the retry. The key must match the one tested in the action callback
    // of createSyncLogsScreen.
    if (status == u"failed") c.actions = {CardAction{QStringLiteral("retry"), LucideIcons::rotateCw, QCoreApplication::translate("SyncLogsScreen", "Relancer"), Tone::accent}};
    return c;
}

ListScreen<SyncLogRow>* createSyncLogsScreen() {
    ListScreen<SyncLogRow>::Setup s;
    s.name = QStringLiteral("syncLogs");
    s.title = Tr3("SyncLogsScreen", "Sync offline POS");
    s.subtitle = Tr3("SyncLogsScreen", "Journal des synchronisations");
    s.wholeList = true;
    s.clearOnError = true;
    s.emptyIcon = LucideIcons::refreshCw;
    s.emptyTitle = Tr3("SyncLogsScreen", "Aucune synchronisation");
    s.loadError = Tr3("SyncLogsScreen", "Erreur");
    // One synchronisation at a time, whichever of the header's and the empty
    // block's buttons asked for it: both hide while one runs, and a press that
    // still reaches one sends nothing.
    auto running = std::make_shared<bool>(false);
    // The flag is captured as a shared pointer, so the copies of this function held by the two
    // buttons see the same value.
    const auto syncNow = [running](ListScreenBase* list) {
        if (*running) return;
        *running = true;
        QPointer<ListScreenBase> guard(list);
        const auto setButtons = [](ListScreenBase* l, bool shown) {
            // The buttons are looked up by object name at each call, and one that does not exist
            // is skipped. The names start with the list name set above, so the two must change
            // together.
            for (const char* name : {"syncLogsCreate", "syncLogsEmptyAction"})
                if (auto* b = l->findChild<QWidget*>(QLatin1String(name))) b->setVisible(shown);
        };
        setButtons(list, false);
        SecurityApi::createSyncLog(list, [guard, running, setButtons](ApiActionResult r) {
            *running = false;
            if (!guard) return;
            setButtons(guard, true);
            securitySnack(guard, syncLogOutcome(r, QCoreApplication::translate("SyncLogsScreen", "Sync OK")), r.success);
            if (r.success) guard->reload();
        });
    };
    s.create = ListScreenBase::Create{Tr3("SyncLogsScreen", "Sync maintenant"), LucideIcons::refreshCw, syncNow};
    s.emptyAction = s.create;
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<SyncLogRow> done) {
        SecurityApi::fetchSyncLogsWithError(rx, [done](SyncLogsResult r) {
            // An error with an empty text is still a failure, so the test is on its presence and a
            // generic text fills the gap.
            if (r.error) return done(PageResult<SyncLogRow>::failure(r.error->isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error));
            PageResult<SyncLogRow> out;
            for (const QJsonObject& o : r.items) out.rows << SyncLogRow::from(o);
            // The first figure counts the rows received; the second is the service's own pending
            // number, not a count made from the rows.
            out.kpis = QList<ListKpi>{{Tr3("SyncLogsScreen", "Entrées"), QString::number(r.items.size()), LucideIcons::list, CorvantaPalette::emerald500},
                                      {Tr3("SyncLogsScreen", "En attente"), QString::number(r.pending), LucideIcons::clock, CorvantaPalette::amber500}};
            done(std::move(out));
        });
    };
    s.card = syncLogCard;
    s.id = [](const SyncLogRow& r) { return r.id; };
    s.action = [](ListScreenBase* list, const SyncLogRow& row, const QString& key) {
        if (key != u"retry") return;
        QPointer<ListScreenBase> guard(list);
        // The row's id goes into the request here; the answer needs only the guarded list.
        SecurityApi::retrySyncLog(row.id, list, [guard](ApiActionResult r) {
            if (!guard) return;
            securitySnack(guard, syncLogOutcome(r, QCoreApplication::translate("SyncLogsScreen", "Relancé")), r.success);
            if (r.success) guard->reload();
        });
    };
    return new ListScreen<SyncLogRow>(std::move(s));
}
