#pragma once

// One customer: a header with the initials and status, three tabs (summary,
// sales, account; each built when first chosen), a bottom bar that collects a debt or edits, and a menu.
// Closes with true after a deactivation, so the list that opened it reloads.
//
// Object names: customerDetail (the page, kit names below it), customerDetailTabs,
// customerDetailBar, customerDetailCollect, customerDetailEditBar, customerChip_<key>,
// customerKpi_<key>, customerSale_<index>, customerBalance_<index>, customerMenu_<key>.

#include "app/kit/detail_page.h"
#include "app/registry/screen_registry.h"
#include "services/api/customers_api.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <optional>

class CustomerDetailScreen : public DetailPage<CustomerDetailResult> {
    Q_OBJECT
public:
    CustomerDetailScreen(qint64 customerId, std::optional<CustomersMeta> meta);
    static void open(QWidget* from, qint64 customerId, std::optional<CustomersMeta> meta, RouteDone done = {});

    qint64 customerId() const { return id_; }
    int currentTab() const;
    void showTab(int index);

    void edit();
    void adjustLoyalty();
    void deactivate();
    void setPortalPassword();
    void openPortal();
    void payment();
    void call();
    void email();
    void copy(const QString& label, const QString& value);
    void showMoreMenu();
    void openSale(qint64 saleId, const QString& saleNumber = {});

    // "tel:" or "mailto:" with the value percent-encoded as the path.
    static QUrl contactUrl(const QString& scheme, const QString& value);
    // The text of the points sheet as a whole number, or none.
    static std::optional<qint64> readPointsBalance(const QString& text);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static Setup setup(CustomerDetailScreen* self, qint64 customerId);
    void build(DetailBody& body, const CustomerDetailResult& r);
    void refreshBottomBar(const CustomerDetailResult& r);
    void alignBar();
    bool canManage() const;
    QJsonObject customer() const;
    void snack(const QString& text, bool failure = false);
    void launch(const QUrl& url, const QString& failureText);

    qint64 id_;
    std::optional<CustomersMeta> meta_;
    bool writing_ = false; // a deactivation, points or password write under way: a second one waits
    QWidget* bar_ = nullptr;
    QPointer<QWidget> column_; // the body's column, made anew with each build
};

// The three tab contents, built from the held result.
namespace customer_detail {
QWidget* summaryTab(CustomerDetailScreen* page, const CustomerDetailResult& r);
QWidget* salesTab(CustomerDetailScreen* page, const CustomerDetailResult& r);
QWidget* accountTab(CustomerDetailScreen* page, const CustomerDetailResult& r);
// "dd/MM/yyyy HH:mm" (or the pattern given) of an ISO date or date-time; a text that does not parse as is.
QString dateText(const QJsonValue& value, const QString& pattern, const QString& whenAbsent);
QString addressText(const QJsonObject& customer);
}
