#pragma once

#include <QJsonObject>
#include <QString>

class AppLocalizations;

// Short texts of the catalogue's wire values (product type, sort key, stock
// filter, expiry state) and of a product's stock state, in the language of the
// catalogue given. Values are compared exactly; an unknown one takes the
// table's last row.
class ProductsLabels {
public:
    ProductsLabels() = delete;

    static QString typeLabel(const AppLocalizations& l10n, const QString& type);
    static QString stockStatusLabel(const AppLocalizations& l10n, const QJsonObject& product);
    static QString sortLabel(const AppLocalizations& l10n, const QString& sort);
    static QString stockFilterLabel(const AppLocalizations& l10n, const QString& stock);
    // Empty when no expiry badge is to be shown.
    static QString expiryStatusLabel(const AppLocalizations& l10n, const QJsonObject& item);
};
