#pragma once

#include <QString>

class AppLocalizations;

// Localised labels of the stock screens.
class StockLabels {
public:
    StockLabels() = delete;
    // A stock-status filter key ("low", "out", "expiry", "expired"); any other
    // key, the empty one included, is "All". Compared exactly.
    static QString stockFilterLabel(const AppLocalizations& l, const QString& key);
    // A stock line's "stock_status" ("ok", "low", "out"); any other is "—".
    static QString status(const AppLocalizations& l, const QString& key);
};
