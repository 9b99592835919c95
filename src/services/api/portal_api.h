#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The customer-portal client. The portal has a session of its own, captured
// from the portal's answers and kept under "portal_cookie" in the session
// store: it is sent on portal requests only, and the employee's session
// cookie never is. Signing the employee out (or another identity signing in)
// forgets it.

struct PortalLoginResult {
    std::optional<QJsonObject> data; // the portal identity
    std::optional<QString> error;
    bool loggedIn = false;
    bool requiresEnterpriseId = false;
    bool success = false;
};

struct PortalMeResult {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
    bool loggedIn = false;
};

struct PortalOrdersResult {
    QString currencySymbol = QStringLiteral("€");
    std::optional<QString> error;
    QList<QJsonObject> items;
    qint64 total = 0;
};

struct PortalOrderDetailResult {
    QString currencySymbol = QStringLiteral("€");
    std::optional<QString> error;
    std::optional<QJsonObject> order;
};

class PortalApi {
public:
    // enterpriseId is sent only when above 0.
    static void portalLogin(const QString& email, qint64 enterpriseId, const QString& password, QObject* receiver,
                            std::function<void(PortalLoginResult)> done);
    // Without a portal cookie: not signed in, nothing sent.
    static void portalMe(QObject* receiver, std::function<void(PortalMeResult)> done);
    // Ends the portal session; the cookie is forgotten whatever the answer.
    static void portalLogout(QObject* receiver, std::function<void()> done);
    // The first page of the customer's orders.
    static void fetchPortalOrdersWithError(QObject* receiver, std::function<void(PortalOrdersResult)> done);
    static void fetchPortalOrderDetail(qint64 orderId, QObject* receiver,
                                       std::function<void(PortalOrderDetailResult)> done);

    // Test seam: forget the in-memory cookie so that the store is read again, as after a restart.
    static void resetForTesting();
};
