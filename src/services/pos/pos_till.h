#pragma once

#include "services/pos/pos_cart.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The discount field of the till as the cashier typed it.
struct PosDiscountField {
    QString text;  // what is typed, kept while it is refused
    QString error; // why it is refused; empty while it is read
    bool refused() const { return !error.isEmpty(); }
};

// What the payment sheet is told about the sale it is to take payment for:
// what it shows is what the sale records.
struct PosCheckoutSummary {
    double subtotal = 0;
    double discount = 0; // the discount the sale records (0: none)
    QString discountType; // "none", "percentage", "fixed"
    double discountValue = 0;
    double total = 0;
    bool allowCredit = false;              // a customer is chosen: what is not paid becomes their debt
    std::optional<qint64> customerId;
    std::optional<QString> customerLabel;  // the customer by name, as the till shows them
};

// The till's rules, kept apart from its widgets: the cart and its extras, the
// customer, the discount, and what may be paid. The point-of-sale screen shows
// this model and hands it the cashier's acts; every rule here is tested without
// a widget (tests/pos/pos_till_test.cpp).
class PosTill {
public:
    PosCartState state;
    PosPricing pricing;
    PosDiscountField discount;
    QMap<int, QString> priceErrors; // a line's refused unit price, by line
    // The chosen customer's record, as the chooser or the backend gave it: the
    // customer shows by name after a sale, a new catalogue, a restart.
    std::optional<QJsonObject> knownCustomer;

    // ---- Discount
    // The discount type chosen; "none" clears the value. Moving between a
    // percentage and an amount judges the value anew for the new type.
    void chooseDiscountType(const QString& type);
    // A text typed in the discount field, as it stands after each key: a text
    // the field refuses applies no discount (the value is 0) and holds the
    // checkout until it is corrected or cleared.
    void typeDiscount(const QString& text);
    // The discount the sale records.
    double discountTaken() const { return pricing.discountTotal(state); }

    // ---- Checkout
    // Why the cart cannot be paid now ("" when it can): a refused discount, a
    // fixed discount above the subtotal (the lines changed after it was typed).
    QString checkoutRefusal() const;
    // What the payment sheet is given.
    PosCheckoutSummary checkoutSummary(const QList<QJsonObject>& loadedCustomers) const;

    // ---- Customer
    void rememberCustomer(const QList<QJsonObject>& customers, std::optional<qint64> id);
    // The customers known by name: the loaded ones and the one chosen.
    QList<QJsonObject> knownCustomers(const QList<QJsonObject>& loaded) const;
    // The chosen customer's name ("Client #id" only while their record is not known).
    std::optional<QString> customerLabel(const QList<QJsonObject>& loaded) const;
    // The customer record of a kept cart or a pulled live cart, when it is the chosen one.
    void adoptStoredCustomer(const QJsonObject& stored);
    // The summary of the extras under "Options supplémentaires".
    QString extrasSummary(const QList<QJsonObject>& loaded) const;

    // ---- Sale boundaries
    // A new sale: nothing of the last one but the shop stays.
    void newSale();
    // A sale recorded (or held): the cart goes, the customer stays.
    void saleRecorded();

    // A customer's name as the till writes it ("Client #id" when the record has none).
    static QString customerName(const QJsonObject& customer);
    static QString fixedAboveSubtotalText();
};
