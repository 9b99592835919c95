#pragma once

// The rules every write of money or goods obeys, in one place: the bounds of
// an amount, a quantity and a date, and the relations between a document and
// what is paid, returned or moved against it. Routes read their values
// through a money::Check and ask it the relations; the first rule broken is
// the answer (422, the field, a French text) and nothing is written, since
// the route's transaction is undone on a refusal (BackendContext::route),
// which also keeps one answer per Idempotency-Key and caller.
#include "http_types.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace money {

// The most one write may carry: far above any shop's payment, expense or
// document, far below where the figures summed over a year lose the cent.
inline constexpr double kAmountLimit = 100'000'000.0;
// The most units one line may move (sold, adjusted, transferred, received, ordered).
inline constexpr double kQuantityLimit = 1'000'000.0;
// Two amounts within half a cent are equal.
inline constexpr double kCent = 0.005;

double cents(double amount); // rounded to the cent

// The dates a document, an expense or a payment may carry: from 2000 to ten
// years after today.
QDate earliestDate();
QDate latestDate();

class Check {
public:
    // An amount of money sent in `field`: a finite number, rounded to the
    // cent, between `min` and kAmountLimit. Absent or null: `fallback` when
    // given, else refused.
    std::optional<double> amount(const QJsonValue& v, const QString& field, double min = 0.0,
                                 std::optional<double> fallback = std::nullopt);
    // A price or a figure of money that keeps its decimals (a unit price of
    // 0,125): finite, between `min` and kAmountLimit.
    std::optional<double> price(const QJsonValue& v, const QString& field, double min = 0.0,
                                std::optional<double> fallback = std::nullopt);
    // A payment: above zero once rounded to the cent.
    std::optional<double> payment(const QJsonValue& v, const QString& field) { return amount(v, field, 0.01); }
    // A quantity of goods: finite, at most kQuantityLimit in size, at least
    // `min` (a negative min allows a removal).
    std::optional<double> quantity(const QJsonValue& v, const QString& field, double min = 0.0,
                                   std::optional<double> fallback = std::nullopt);
    // A date "yyyy-MM-dd" (a time after it is ignored) within the sane range;
    // empty or absent gives an invalid QDate when `required` is false.
    std::optional<QDate> date(const QJsonValue& v, const QString& field, bool required);

    // Relations. Each refuses when broken and returns whether it held.
    // An amount paid against what is still due (an invoice, a sale).
    bool paidAtMostDue(double amount, double due, const QString& field);
    // A later date of a pair (a due date after the issue date).
    bool notBefore(const QDate& later, const QDate& earlier, const QString& field, const QString& text);
    // What is left of a stock once a change is made: never below zero.
    bool stockStaysPositive(double now, double delta, const QString& field, const QString& name);
    // Any other relation the caller states.
    bool require(bool holds, const QString& field, const QString& text);

    bool ok() const { return !refusal_; }
    // The answer of the first rule broken: 422 with "field".
    ApiReply refusal() const;
    // Its text alone, for a caller that answers in its own form.
    QString text() const { return refusal_ ? refusal_->second : QString(); }

private:
    void refuse(const QString& field, const QString& text);
    std::optional<QPair<QString, QString>> refusal_;
};

// The same answer, for a rule a caller checks outside a Check.
ApiReply refuse(const QString& field, const QString& text);

// How a return of goods worth `value` is settled against its sale: the part
// of the sale still owed comes off the debt first, and only the rest is given
// back, never more than what was paid and not yet given back.
struct ReturnSettlement {
    double debtReduced = 0; // off the customer's balance, for this sale's debt
    double givenBack = 0;   // in the refund method: cash, card, mobile money, or credit on the balance
};
ReturnSettlement settleReturn(double value, double saleDue, double paidNotGivenBack);

// The refund methods a sale offers: money back only for what was paid and
// not yet given back; the debt or a store credit on the balance only for a
// sale with a customer; "no_refund" always.
QStringList refundMethods(bool hasCustomer, double saleDue, double paidNotGivenBack);

} // namespace money
