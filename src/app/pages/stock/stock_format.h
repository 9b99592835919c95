#pragma once

#include <QString>
#include <optional>

// Stock quantities as the stock, inventory, transfer and reorder screens
// write them: French grouping and decimal comma in every interface language.
class StockFormat {
public:
    StockFormat() = delete;
    // "#,##0.##" (at most `decimals` decimals, none when whole) in fr_FR: 1234.5 gives "1 234,5".
    static QString quantity(double value, int decimals = 2);
    // "#,##0" in fr_FR: rounded to a whole number.
    static QString whole(double value);
    // A typed quantity: "," or "." as the decimal mark, spaces ignored; none when unreadable.
    static std::optional<double> parse(const QString& text);
};
