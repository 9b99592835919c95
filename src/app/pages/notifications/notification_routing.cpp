/*
 * Reads a notification's target and display fields, opens the page it points to, and hands these
 * helpers to the detail sheet. The readers go through notificationParseData, so a record without a
 * usable data object simply yields empty results. Navigation takes the route name and the numeric
 * parameters from there, picks the matching screen and reports through a callback.
 * installNotificationSheetServices must run before the sheet can use these helpers.
 */
#include "app/pages/notifications/notification_routing.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

#include <QJsonValue>
#include <QPushButton>
#include <QCoreApplication>

namespace {
// An unreadable value becomes an empty text, which the readers below treat like an absent one.
QString notificationRoutingText(const QJsonValue& v) { return ApiRead::text(v).value_or(QString()); }
} // namespace

// Only a real JSON object is accepted; data sent as a text holding JSON gives an empty object.
QJsonObject notificationParseData(const QJsonObject& notification) {
    const QJsonValue data = notification.value(u"data");
    return data.isObject() ? data.toObject() : QJsonObject{};
}

std::optional<QString> notificationRouteName(const QJsonObject& notification) {
    const QString route = notificationRoutingText(notificationParseData(notification).value(u"route"));
    if (route.isEmpty()) return std::nullopt;
    return route;
}

bool notificationHasRoute(const QJsonObject& notification) { return notificationRouteName(notification).has_value(); }

QMap<QString, qint64> notificationRouteParams(const QJsonObject& notification) {
    QMap<QString, qint64> out;
    const QJsonValue params = notificationParseData(notification).value(u"route_params");
    if (!params.isObject()) return out;
    const QJsonObject o = params.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        const qint64 id = notificationRoutingText(it.value()).trimmed().toLongLong(&ok);
        // Entries that fail are left out, not stored as 0: {"product_id": " 42 ", "ticket_id":
        // "x"} gives only product_id = 42.
        if (ok && id > 0) out.insert(it.key(), id);
    }
    return out;
}

// The record's own ui_type wins, then the one in data, then the plain type. An empty ui_type
// counts as absent, but a type that is present and empty gives an empty text rather than none.
std::optional<QString> notificationUiType(const QJsonObject& notification) {
    const QString own = notificationRoutingText(notification.value(u"ui_type"));
    if (!own.isEmpty()) return own;
    const QString fromData = notificationRoutingText(notificationParseData(notification).value(u"ui_type"));
    if (!fromData.isEmpty()) return fromData;
    const QJsonValue type = notification.value(u"type");
    if (type.isUndefined() || type.isNull()) return std::nullopt;
    return notificationRoutingText(type);
}

std::optional<QString> notificationImageUrl(const QJsonObject& notification) {
    const QString raw = notificationRoutingText(notificationParseData(notification).value(u"image_url"));
    if (raw.isEmpty()) return std::nullopt;
    // The address is resolved before it is judged, so a raw value that resolves to nothing also
    // gives none.
    const QString url = ApiService::resolveAssetUrl(raw);
    if (url.isEmpty()) return std::nullopt;
    return url;
}

std::optional<QString> notificationProductName(const QJsonObject& notification) {
    const QString name = notificationRoutingText(notificationParseData(notification).value(u"product_name")).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

QStringList notificationDetailLines(const QJsonObject& notification) {
    // The order here is the order of the lines shown. An empty label means the value stands alone,
    // as for the category and brand. The table is static, so it holds source texts and the
    // translation happens on each call.
    static const QList<std::pair<const char*, const char*>> keys = {
        {"sku", "SKU"},
        {"qty", QT_TRANSLATE_NOOP("NotificationRouting", "Qté")},
        {"stock_min", "Min"},
        {"stock_max", "Max"},
        {"category_name", ""},
        {"brand_name", ""},
        {"lot_number", QT_TRANSLATE_NOOP("NotificationRouting", "Lot")},
        {"expiry_date", QT_TRANSLATE_NOOP("NotificationRouting", "Exp.")},
        {"invoice_number", QT_TRANSLATE_NOOP("NotificationRouting", "N°")},
    };
    const QJsonObject data = notificationParseData(notification);
    QStringList lines;
    for (const auto& [key, label] : keys) {
        const QString value = notificationRoutingText(data.value(QLatin1String(key))).trimmed();
        if (value.isEmpty()) continue;
        // labels without a catalogue entry (SKU, Min, Max) read the same in every language
        const QString l = QCoreApplication::translate("NotificationRouting", label);
        // A qty of 5 gives "Qté 5" in French; a brand name gives just the name.
        lines << (l.isEmpty() ? value : l + u' ' + value);
    }
    return lines;
}

// The routes named here are the ones navigateFromNotification handles; a new route needs an entry
// in both, or the button lacks a label or leads nowhere.
std::optional<QString> notificationActionLabel(const QJsonObject& notification) {
    const auto route = notificationRouteName(notification);
    if (!route) return std::nullopt;
    if (*route == u"product_detail") return QCoreApplication::translate("NotificationRouting", "Voir le produit");
    if (*route == u"invoices") return QCoreApplication::translate("NotificationRouting", "Voir la facture");
    if (*route == u"support_ticket") return QCoreApplication::translate("NotificationRouting", "Voir le ticket");
    if (*route == u"customer_detail" || *route == u"debts") return QCoreApplication::translate("NotificationRouting", "Dettes");
    if (*route == u"help") return QCoreApplication::translate("NotificationRouting", "Voir l'aide");
    return std::nullopt;
}

bool navigateFromNotification(QWidget* context, const QJsonObject& notification, std::function<void(bool)> done) {
    const auto finish = [done](bool v) {
        if (done) done(v);
    };
    const auto route = notificationRouteName(notification);
    // Without a route or a parent widget there is nothing to open, and the caller is told at once.
    if (!route || !context) {
        finish(false);
        return false;
    }
    const QMap<QString, qint64> params = notificationRouteParams(notification);
    // The closed page's own result is ignored: closing counts as true whatever it answered.
    const RouteDone closed = [done](std::optional<bool>) {
        if (done) done(true);
    };
    // An identifier that is missing or was rejected by notificationRouteParams reads as 0 and
    // opens nothing. Otherwise the registry's outcome decides.
    const auto byId = [&](const Route<qint64>& r, const char* key) {
        const qint64 id = params.value(QLatin1String(key), 0);
        if (id < 1) return false;
        return ScreenRegistry::tryOpen(context, r, id, closed) == RouteOutcome::opened;
    };
    bool opened = false;
    if (*route == u"product_detail") opened = byId(Routes::productDetail, "product_id");
    else if (*route == u"invoices") opened = byId(Routes::invoiceDetail, "invoice_id");
    else if (*route == u"customer_detail") opened = byId(Routes::customerDetail, "customer_id");
    else if (*route == u"support_ticket") opened = byId(Routes::supportTicketDetail, "ticket_id");
    else if (*route == u"help") opened = ScreenRegistry::tryOpen(context, Routes::help, NoArg{}, closed) == RouteOutcome::opened;
    else if (*route == u"debts") {
        // The debts list, as a page of its own over the current screen.
        if (QWidget* debts = ApiService::instance().permissions.value(QStringLiteral("customers.view"))
                                 ? ScreenRegistry::makeListScreen(QStringLiteral("debts"))
                                 : nullptr) {
            // Reached only with the customers.view permission and a list made by the registry;
            // otherwise opened stays false.
            debts->setAutoFillBackground(true);
            // The registry hands back a plain widget, so the cast may give null; the button then
            // becomes a direct child of the page and is not placed in the list's top area.
            auto* list = qobject_cast<ListScreenBase*>(debts);
            auto* back = new QPushButton(QStringLiteral("← ") + QCoreApplication::translate("NotificationRouting", "Retour"), list ? list->partsParent() : debts);
            back->setObjectName(QStringLiteral("notificationDebtsBack"));
            back->setFlat(true);
            QObject::connect(back, &QPushButton::clicked, debts, [debts] { PageStack::pop(debts); });
            if (list) list->addTopWidget(back);
            PageStack::push(context, debts, [closed] { closed(std::nullopt); });
            opened = true;
        }
    }
    // Gathers the remaining failures: an unknown route, a missing identifier, a refused permission
    // or a screen that did not open. After a successful opening, the answer is left to the closed
    // callback.
    if (!opened) finish(false);
    return opened;
}

// Fills the shared services object in place, so running it again just sets the same functions.
void installNotificationSheetServices() {
    NotificationSheetServices& s = NotificationSheetServices::instance();
    s.uiType = notificationUiType;
    s.imageUrl = notificationImageUrl;
    s.productName = notificationProductName;
    s.detailLines = notificationDetailLines;
    s.actionLabel = [](const QWidget*, const QJsonObject& n) { return notificationActionLabel(n); };
    s.hasRoute = notificationHasRoute;
    // The sheet gets no word of the outcome: both the return value and the done callback are left
    // out.
    s.navigate = [](QWidget* context, const QJsonObject& n) { navigateFromNotification(context, n); };
}
