#pragma once

// The sector operations hub: pharmacy, production and logistics tiles, each
// opening its resource list, the expiry alert settings or the expiry alert
// log (installed by the alerts work; "coming soon" until then).
//
// Object names: sectorOperations, sectorTile_<resource file without .php>.

#include <QJsonObject>
#include "app/theme/corvanta_roles.h"
#include <QJsonValue>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <QJsonArray>
#include <functional>
#include <optional>

class SectorOperationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SectorOperationsScreen(QWidget* parent = nullptr);
};

// The generic list of one sector resource: search at each keystroke over the
// rows held, one card per record, a key/value sheet per record (the
// manufacturing order sheet for orders). A failed load shows the error with Retry.
namespace sector {
struct ResourceTile {
    QString module;
    QString title;
    QString subtitle;
    char32_t icon = 0;
    QString file; // "prescriptions.php"
    QRgb accent = CorvantaPalette::indigo600;
};
QWidget* resourceScreen(const ResourceTile& tile);
QWidget* expirySettingsScreen(const QString& title, QRgb accent);
void openOrderSheet(QWidget* from, qint64 orderId, const QJsonObject& row, QRgb accent, std::function<void()> changed);

// The card texts of a record.
QString label(const QJsonObject& record);
QString subtitle(const QJsonObject& record);
QString trailing(const QJsonObject& record);
QRgb badgeColor(const QString& status, QRgb accent);
QString searchHaystack(const QJsonObject& record);
// The detail sheet's label of a key ("prescriber_name" → "Prescriber Name") and text of a value.
QString formatKey(const QString& key);
QString formatValue(const QJsonValue& value);
// The manufacturing order's status label and next statuses.
QString orderStatusLabel(const QString& status);
QStringList orderNextStatuses(const QString& status);
// A product line of an order: the finished product or one component.
struct OrderLine {
    QString name;     // "product_name", else "Produit #" and its "product_id"
    QString quantity; // "qty" as sent
};
// The finished product: the stock preview's, else the order's own; none without one.
std::optional<OrderLine> orderFinished(const QJsonObject& order);
// The components: the stock preview's list (even empty), else the bill of materials'.
QList<OrderLine> orderComponents(const QJsonObject& order);
// The backend's stock warning, when its preview is not ok; empty otherwise.
QString orderStockWarning(const QJsonObject& order);
// A days text as sent: a whole number (a sign and digits, blanks around it
// ignored); 90 when it does not read as one. The backend owns the range.
int expiryDays(const QString& text);
QJsonArray expiryEmails(const QString& text);
}

void registerSectorScreens();
