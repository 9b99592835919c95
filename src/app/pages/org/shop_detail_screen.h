#pragma once

// One shop or warehouse: the hero with its status, type and default badges,
// the maintenance banner, six key figures, the catalogue and contact cards,
// and four tabs (overview, recent sales, team, stock). From the bar: edit,
// make default, maintenance on or off, deactivate (asked first; the shop is
// marked inactive, never removed). Texts are French in every language but the
// status and type labels. Closes with true after an edit or a deactivation.
//
// Object names: shopDetail (kit names: shopDetailAction_edit, _default,
// _maintenance, _deactivate...), shopDetailTabs, shopDetailBanner,
// shopDetailKpi_<key>, shopDetailContact, shopDetailCopy_<phone|email>,
// shopDetailMaintenanceReason.

#include "app/kit/detail_page.h"
#include "services/api/shops_api.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class ShopDetailScreen : public DetailPage<ShopDetailResult> {
    Q_OBJECT
public:
    ShopDetailScreen(qint64 shopId, std::optional<ShopsMeta> meta);
    static void open(QWidget* from, const std::optional<ShopsMeta>& meta, qint64 shopId,
                     std::function<void(std::optional<bool>)> done = {});

    qint64 shopId() const { return id_; }
    int currentTab() const;
    void showTab(int index);
    void edit();
    void setDefault(std::function<void()> finished);
    void toggleMaintenance(std::function<void()> finished);
    void deactivate(std::function<void()> finished);

private:
    static Setup setup(ShopDetailScreen* self, qint64 shopId);
    void build(DetailBody& body, const ShopDetailResult& r);
    void snack(const QString& text, bool failure);
    qint64 id_;
    std::optional<ShopsMeta> meta_;
};

// The readings of the detail's cards and tabs, shared with their tests.
namespace shop_detail {
// "dd/MM/yyyy · HH:mm" as sent (no zone change); "—" when absent; unreadable text as it is.
QString saleDate(const QJsonValue& value);
// "dd/MM/yyyy" of the creation date; a text that does not read is shown as sent.
QString createdDate(const QJsonValue& value);
// A map's name, else its code; a text unless it begins with "{"; else nothing.
std::optional<QString> countryLabel(const QJsonValue& value);
// First letters of the first and last words, upper-cased; "?" for a blank name.
QString initials(const QString& name);
// "#,##0" in French digit grouping, whatever the interface language.
QString grouped(qint64 n);
// A quantity with its decimals kept (12.7 stays 12.7), grouped the French way.
QString quantity(const QJsonValue& value);
QString productsCountText(qint64 n);      // "Aucun article", "1 article", "12 articles"
QString lowStockCardText(qint64 n);       // "3 alertes stock (rupture ou stock bas)"
QString lowStockBannerText(qint64 n);     // "3 produits en rupture ou stock bas"
// The address line: address and city, trimmed, joined by ", ".
QString addressLine(const QJsonObject& shop);
// A warehouse or stock line's active flag: 1, true or "1".
bool activeFlag(const QJsonValue& value);
struct StockLine {
    QString title;
    QString subtitle;
    QString status;
    QRgb color = 0;
};
StockLine stockLine(const QJsonObject& product);
// The maintenance banner's text.
QString maintenanceText(const QJsonObject& shop);
}
