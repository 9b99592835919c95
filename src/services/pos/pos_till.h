#pragma once

#include "services/pos/pos_cart.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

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

// What an act on the cart's lines came to, for the screen to show.
struct PosLineOutcome {
    bool changed = false;          // the cart changed: shown again and kept
    QString refusal;               // what the cashier is told; empty when nothing was refused
    bool stockRefused = false;     // refused for stock: what the till holds of it may be behind the shop's
    std::optional<qint64> product; // the product the act was about
};

// A unit price as typed: the price, or why it is refused.
struct PosPriceCheck {
    std::optional<double> price;
    QString refusal;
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
    // Codes scanned while the catalogue is on its way, in the order scanned.
    QStringList waitingScans;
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

    // ---- Lines (pos_till_lines.cpp)
    // Why the product cannot be sold now (recalled, out of stock), before its
    // quantity is asked; no refusal when it can.
    PosLineOutcome refuseProduct(const QJsonObject& product) const;
    // Adds `quantity` of the product (of that variant): a new line at the
    // price its quantity gets, or, when the cart has its line already, that
    // line raised by `step` (what was weighed, or one unit) as setQuantity does.
    PosLineOutcome addProduct(const QJsonObject& product, std::optional<qint64> variantId, double quantity, double step);
    // A line's quantity: held to the stock left to it (refused when none is
    // left), repriced for its quantity; at 0 the line goes.
    PosLineOutcome setQuantity(int index, double quantity);
    PosLineOutcome removeLine(int index);
    // A line's unit price as typed under it: refused (the reason kept under
    // the line in priceErrors) when not a number, below 0 or below the line's minimum.
    PosLineOutcome typeUnitPrice(int index, const QString& text, const QString& currencySymbol);
    // The same judgement for the price sheet, whose wording of the minimum is its own.
    static PosPriceCheck judgeUnitPrice(const QJsonObject& line, const QString& text, const QString& currencySymbol,
                                        bool inSheet);
    // Every line priced anew for its quantity (wholesale on or off).
    void repriceLines();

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
    // The chosen customer whose record the till does not hold (a cart brought
    // back without it): their record is to be read, to show them by name.
    std::optional<qint64> customerToName(const QList<QJsonObject>& loaded) const;
    // A customer's record read from the backend: kept when they are still the chosen one.
    bool customerRead(const QJsonObject& customer);
    // The summary of the extras under "Options supplémentaires".
    QString extrasSummary(const QList<QJsonObject>& loaded) const;

    // ---- Codes scanned before the catalogue is in
    // A code scanned while the catalogue is read: kept, to be looked up once it is in.
    void scanBeforeCatalogue(const QString& code);
    // The codes kept, handed over once (the catalogue is in).
    QStringList takeWaitingScans() { return std::exchange(waitingScans, {}); }

    // ---- Sale boundaries
    // A new sale: nothing of the last one but the shop stays.
    void newSale();
    // A sale recorded (or held): the cart goes, the customer stays.
    void saleRecorded();

    // A customer's name as the till writes it ("Client #id" when the record has none).
    static QString customerName(const QJsonObject& customer);
    static QString fixedAboveSubtotalText();
};
