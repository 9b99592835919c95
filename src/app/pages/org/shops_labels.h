#pragma once

// How one shop record reads: its status (maintenance before active before
// inactive) with its colour, its type and its products count, in the three
// interface languages. A flag counts only as the number 1 or true; a count is
// a whole number, 0 when unreadable.

#include <QJsonObject>
#include <QJsonValue>
#include <QRgb>
#include <QString>
#include <optional>

class AppLocalizations;

class ShopsLabels {
public:
    ShopsLabels() = delete;
    enum class State { maintenance, active, inactive };

    static bool flag(const QJsonValue& value); // the number 1 or true
    static qint64 count(const QJsonValue& value); // a whole number, else 0
    static State state(const QJsonObject& shop);
    static QRgb statusColor(const QJsonObject& shop);
    static QString statusLabel(const AppLocalizations& l10n, const QJsonObject& shop);
    // Unknown types as they are; none gives "—".
    static QString typeLabel(const AppLocalizations& l10n, const std::optional<QString>& type);
    static QString productsCountLabel(const AppLocalizations& l10n, const QJsonObject& shop);
    // "250 u." (Turkish "250 sen."); empty when there is no stock.
    static QString stockUnitsLabel(const AppLocalizations& l10n, const QJsonObject& shop);
    // "CODE · City", each part only when not empty.
    static QString subtitle(const QJsonObject& shop);
    // The shop's type icon: warehouse, shop and warehouse, or shop.
    static char32_t typeIcon(const QJsonValue& type);
    // A shop's id, 0 when unreadable.
    static qint64 id(const QJsonObject& shop);
};
