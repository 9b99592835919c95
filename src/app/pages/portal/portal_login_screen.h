#pragma once

// The customer portal: a shop's customer (not an employee) signs in with the
// e-mail and portal password the shop set and follows their click & collect
// orders. Everything goes through PortalApi on the portal's own cookie; the
// employee's session is neither needed nor touched.

#include "app/kit/detail_page.h"
#include "services/api/portal_api.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class QLabel;
class QLineEdit;
class QToolButton;

class PortalLoginScreen : public QWidget {
    Q_OBJECT
public:
    // enterpriseId below 1 stands for none (the employee's enterprise is used).
    PortalLoginScreen(const QString& email, qint64 enterpriseId, const QString& enterpriseName, QWidget* parent = nullptr);

    // Pushes the sign-in page over `context`; done runs when it, or the portal
    // home that replaces it, is closed.
    static PortalLoginScreen* open(QWidget* context, const QString& email, qint64 enterpriseId, const QString& enterpriseName,
                                   std::function<void()> done = {});

    bool isBusy() const { return busy_; }
    std::optional<QString> error() const { return error_; }
    // The enterprise a sign-in goes to: the page's, else the employee's, else 0.
    qint64 effectiveEnterpriseId() const;
    void submit();

private:
    void tryResume();
    void goHome(const QJsonObject& profile);
    void refresh();

    QString email_;
    qint64 enterpriseId_;
    QString enterpriseName_;
    bool busy_ = false;
    bool left_ = false;
    std::optional<QString> error_;
    std::function<void()> done_;
    QLineEdit* emailEdit_;
    QLineEdit* passwordEdit_;
    QToolButton* eye_;
    QLabel* errorLabel_;
    CorvantaButton* submit_;
};

// The signed-in customer's home: name, two figures and the orders. Leaving it
// by any way ends the portal session.
class PortalHomeScreen : public DetailPage<PortalOrdersResult> {
    Q_OBJECT
public:
    explicit PortalHomeScreen(const QJsonObject& profile);
    ~PortalHomeScreen() override;

    const QJsonObject& profile() const { return profile_; }
    QString currencySymbol() const { return symbol_; }
    void openOrder(const QJsonObject& order);
    void logout();

    // "dd/MM/yyyy HH:mm", in local time for a value with a zone.
    static QString fmtDate(const QJsonValue& value);
    static QRgb statusColor(const QString& status);

protected:
    // Texts are laid out with the record: a new language builds the page again.
    void changeEvent(QEvent* e) override;

private:
    static Setup setup(PortalHomeScreen* self);
    void build(DetailBody& body, const PortalOrdersResult& r);
    QJsonObject profile_;
    QString symbol_;
    bool signedOut_ = false;
};

// Installs the customer-portal route (Routes::customerPortal).
void registerPortalScreens();
