#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class CorvantaModalRoute;

// Asks how much of a product sold by weight, length, area or volume goes
// into the cart. Opened by the cart when such a product is added without a
// preset quantity:
//
//   PosQuantitySheet::open(this, product, [this, product](std::optional<double> qty) { ... });
//
// `product` is the product map of the point-of-sale data (its "name",
// "unit_symbol" and "unit_name" are read). onResult receives the typed
// quantity when it is above 0 ("1,250" and "1.250" are both 1.25); no value
// when the sheet was closed or the text was empty, 0, negative or not a number.
class PosQuantitySheet {
public:
    static CorvantaModalRoute* open(QWidget* context, const QJsonObject& product,
                                    std::function<void(std::optional<double>)> onResult);
};
