#pragma once

// The tenant's shops and warehouses: counters against the shop quota, state
// chips, one card per shop, and the shop sheet with its actions (default,
// activate or deactivate, maintenance with a reason). Actions go out here;
// a success asks the detail page to reload.

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

// "<n> boutique" / "<n> boutiques" (0 and 1 singular).
QString enterpriseShopsCountLine(int count);
// Whether a shop passes the filter ("all", "active", "maintenance", "inactive", "default").
bool enterpriseShopPasses(const QJsonObject& shop, const QString& filter);
// "tel:" and "mailto:" addresses from a checked phone number or e-mail, URL-encoded; empty when unusable.
QString enterpriseTelUrl(const QString& phone);
QString enterpriseMailtoUrl(const QString& email);

class EnterpriseShopsTab : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void()>;
    EnterpriseShopsTab(qint64 enterpriseId, QWidget* parent = nullptr);
    // Refills the tab from a detail answer; the filter is kept.
    void setData(const QJsonObject& enterprise, const QList<QJsonObject>& shops, const QJsonObject& stats, Changed changed);
    const QString& filter() const { return filter_; }
    void setFilter(const QString& filter);
    bool isBusy() const { return busy_; }
    void openShop(const QJsonObject& shop);
    // Sends one shop action; `finished(success)` runs when the answer is in.
    void shopAction(const QString& action, qint64 shopId, const QJsonObject& fields, std::function<void(bool)> finished = {});
    // Told when the operator picks a chip, so a rebuilt tab keeps it.
    std::function<void(const QString&)> onFilter;

private:
    void render();

    qint64 id_;
    QJsonObject enterprise_, stats_;
    QList<QJsonObject> shops_;
    Changed changed_;
    QString filter_ = QStringLiteral("all");
    bool busy_ = false;
    QVBoxLayout* body_;
    QWidget* veil_;
};
