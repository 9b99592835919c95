#pragma once

// Creates or edits a customer: identity, contact, address, loyalty and
// credit, tax and notes, shop and the two switches, sent in one request
// with the nineteen keys of the customer payload.

#include "app/kit/form_sheet.h"
#include "services/api/customers_api.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

class CustomerFormSheet {
public:
    CustomerFormSheet() = delete;
    // No customer: a creation. A customer map without an id of 1 or more is
    // refused at save time rather than saved as a second customer.
    static FormSpec form(const CustomersMeta& meta, const std::optional<QJsonObject>& customer);
    static CorvantaModalRoute* open(QWidget* context, const CustomersMeta& meta, const std::optional<QJsonObject>& customer,
                                    std::function<void(std::optional<bool>)> onResult);

    // The body sent for the form's values, in the payload's key order.
    static QJsonObject payload(const FormValues& values, const QJsonObject& stored);
    // "1,5" 1.5; empty 0; none when it is not a number (refused on its field).
    static std::optional<double> readCreditLimit(const QString& text);
    // "-5" -5; empty 0; none for "12.5" or letters.
    static std::optional<qint64> readPoints(const QString& text);
    // A stored birth date as the date field takes it: "1990-05-17 00:00:00" gives
    // "1990-05-17"; a text that is not a date gives the empty text.
    static QString birthDateOf(const QJsonValue& stored);
    // The stored credit limit as the field shows it: 0.0, 1500.0, 12.5.
    static QString creditText(double value);
};
