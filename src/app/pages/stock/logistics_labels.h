#pragma once

#include <QString>
#include <optional>

class AppLocalizations;

// Localised names of the status and type codes of receipts, put-away lists,
// counts and transfers. Codes are compared exactly; a status outside a table
// is shown as it came.
class LogisticsLabels {
public:
    LogisticsLabels() = delete;
    static QString grnStatus(const AppLocalizations& l, const QString& status);
    static QString putawayStatus(const AppLocalizations& l, const QString& status);
    static QString countStatus(const AppLocalizations& l, const QString& status);
    // "cycle" is the cycle count; every other value, none included, the full inventory.
    static QString countType(const AppLocalizations& l, const std::optional<QString>& type);
    static QString transferStatus(const AppLocalizations& l, const QString& status);
};
