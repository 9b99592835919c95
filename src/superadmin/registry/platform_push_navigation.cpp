/*
 * Turns a notification's payload into a move inside the console. A valid ticket id leads to the
 * ticket's sheet, an enterprise id to its detail page, and a few other routes just to their
 * section. Opening a sheet or page is put off with a timer after the section switch, so the opener
 * is held weakly and checked again before use. `done` hears the result on each path, at once or
 * later.
 */
#include "superadmin/registry/platform_push_navigation.h"

#include "services/api/api_read.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/services/platform_support_api.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

// An id that is missing or not a whole number gives 0, as does another route. A text such as "-5"
// is returned as -5, so callers have to test for `id <= 0`.
qint64 platformPushTicketId(const QJsonObject& payload) {
    const QString route = ApiRead::text(payload.value(u"route")).value_or(QString());
    if (route != u"platform_support_ticket" && route != u"support_ticket") return 0;
    const QJsonValue params = payload.value(u"route_params");
    const QJsonObject p = params.isObject() ? params.toObject() : QJsonObject{};
    const QString text = ApiRead::text(p.value(u"ticket_id")).value_or(QString());
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : 0;
}

namespace {
// Unlike the ticket id, a zero or negative number is already turned into 0 here. Params that are
// no object read as an empty one and give 0 too.
qint64 platformPushParam(const QJsonObject& payload, const char* key) {
    const QJsonValue params = payload.value(u"route_params");
    const QString text = ApiRead::text(params.toObject().value(QLatin1String(key))).value_or(QString());
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}
} // namespace

void navigateFromPlatformPush(QWidget* from, const QJsonObject& payload, PlatformSelect onSelect,
                              std::function<void(bool)> done) {
    auto finish = [done](bool v) {
        if (done) done(v);
    };
    // Opened here, read everywhere: the server's copy is marked read too.
    if (const QJsonValue n = payload.value(u"notification_id"); n.isDouble() && n.toInteger() > 0)
        PlatformNotificationsApi::instance().markRead(n.toInteger(), nullptr, [](ApiActionResult) {});
    // The read mark above has gone out by now, wherever the payload leads. It needs a JSON number:
    // an id sent as the text "42" marks nothing.
    const qint64 id = platformPushTicketId(payload);
    if (id <= 0) {
        const QString route = ApiRead::text(payload.value(u"route")).value_or(QString());
        // A company that signed up opens on its own record.
        if (const qint64 enterprise = platformPushParam(payload, "enterprise_id");
            route == u"platform_enterprise" && enterprise > 0 && ScreenRegistry::has(PlatformRoutes::enterpriseDetail)) {
            if (onSelect) onSelect(PlatformSection::enterprises);
            QPointer<QWidget> page(from);
            // Waits for the next turn of the event loop, so the section switch can return first.
            // `finish(true)` follows the opening directly and does not wait for the page to close.
            QTimer::singleShot(0, [page, enterprise, finish] {
                if (!page) return finish(false);
                ScreenRegistry::open(page, PlatformRoutes::enterpriseDetail, enterprise, {});
                finish(true);
            });
            return;
        }
        // The console's other notifications open the section they are about.
        static const QHash<QString, PlatformSection> sections{{QStringLiteral("platform_admin_alerts"), PlatformSection::adminAlerts},
                                                              {QStringLiteral("platform_payments"), PlatformSection::platformPayments},
                                                              {QStringLiteral("platform_enterprise"), PlatformSection::enterprises}};
        // A "platform_enterprise" payload without a usable id lands here and opens the enterprises
        // list. An unknown route, or a ticket route with a bad id, finds no entry and ends with
        // false.
        const auto it = sections.constFind(route);
        if (it == sections.constEnd() || !onSelect) return finish(false);
        onSelect(*it);
        return finish(true);
    }
    if (onSelect) onSelect(PlatformSection::supportTickets);
    QPointer<QWidget> page(from);
    // The page may vanish during the delay or while the detail loads, so it is checked at both
    // points. The section stays switched even when the result is false.
    QTimer::singleShot(280, [page, id, finish] {
        if (!page) return finish(false);
        PlatformSupportApi::instance().fetchDetail(id, nullptr, [page, id, finish](PlatformRead<PlatformSupportDetailResult> r) {
            if (!page || !r.data) return finish(false);
            const auto& open = PlatformConsoleHooks::instance().openSupportTicket;
            if (!open) return finish(false); // no ticket sheet installed yet
            open(page, id, r.data->ticket, [finish] { finish(true); });
        });
    });
}
