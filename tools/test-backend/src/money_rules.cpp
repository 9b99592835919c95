/*
 * Reads money, quantities and dates out of JSON values and settles returns against sales. Each
 * reader of Check yields a value or nullopt, and a nullopt comes with a refusal recorded through
 * Check::refuse(), which keeps just the first. A caller can thus run several checks in a row and
 * look at ok() or refusal() once, as long as it does not dereference an empty optional in between.
 * settleReturn() and refundMethods() hold no state and work on plain figures.
 */
#include "money_rules.h"

#include "checked_number.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace money {

namespace {

QString amountText(double v) { return QLocale(QLocale::French).toString(v, 'f', 2); }

} // namespace

// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double cents(double amount) { return std::round(amount * 100.0) / 100.0; }

QDate earliestDate() { return QDate(2000, 1, 1); }
// Worked out from today's date at each call, so the bound moves in a long-running process.
QDate latestDate() { return QDate::currentDate().addYears(10); }

std::optional<double> Check::amount(const QJsonValue& v, const QString& field, double min, std::optional<double> fallback) {
    if ((v.isUndefined() || v.isNull()) && fallback) return *fallback;
    const auto read = wire::readNumber(v, wire::NumberRange::between(-1e15, 1e15));
    if (!read) {
        refuse(field, QStringLiteral("Montant invalide : %1").arg(field));
        return std::nullopt;
    }
    // Rounding comes before the bounds, so a payment with min 0.01 refuses 0.004, which rounds to
    // 0, and takes 0.006 as 0.01.
    const double c = cents(*read);
    if (c < min - 1e-9) {
        refuse(field, min > 0 ? QStringLiteral("Montant invalide : au moins %1").arg(amountText(min))
                              : QStringLiteral("Montant invalide : un montant négatif n'est pas admis"));
        return std::nullopt;
    }
    if (c > kAmountLimit) {
        refuse(field, QStringLiteral("Montant invalide : %1 au plus").arg(amountText(kAmountLimit)));
        return std::nullopt;
    }
    return c;
}

std::optional<double> Check::price(const QJsonValue& v, const QString& field, double min, std::optional<double> fallback) {
    if ((v.isUndefined() || v.isNull()) && fallback) return *fallback;
    const auto read = wire::readNumber(v, wire::NumberRange::between(-1e15, 1e15));
    if (!read || *read < min || *read > kAmountLimit) {
        refuse(field, !read || *read <= kAmountLimit ? QStringLiteral("Montant invalide : %1").arg(field)
                                                     : QStringLiteral("Montant invalide : %1 au plus").arg(amountText(kAmountLimit)));
        return std::nullopt;
    }
    return *read;
}

std::optional<double> Check::quantity(const QJsonValue& v, const QString& field, double min, std::optional<double> fallback) {
    if ((v.isUndefined() || v.isNull()) && fallback) return *fallback;
    const auto read = wire::readNumber(v, wire::NumberRange::between(-1e15, 1e15));
    if (!read) {
        refuse(field, QStringLiteral("Quantité invalide : %1").arg(field));
        return std::nullopt;
    }
    if (*read < min) {
        refuse(field, min > 0 ? QStringLiteral("Quantité invalide : au moins %1").arg(min)
                              : QStringLiteral("Quantité invalide : une quantité négative n'est pas admise"));
        return std::nullopt;
    }
    // The size is bounded on both sides, so a removal allowed by a negative min still cannot pass
    // a million units.
    if (std::abs(*read) > kQuantityLimit) {
        refuse(field, QStringLiteral("Quantité invalide : %1 unités au plus").arg(QLocale(QLocale::French).toString(kQuantityLimit, 'f', 0)));
        return std::nullopt;
    }
    return *read;
}

std::optional<QDate> Check::date(const QJsonValue& v, const QString& field, bool required) {
    const QString text = wire::text(v).trimmed();
    if (text.isEmpty()) {
        // An omitted optional date is a success holding an invalid QDate; nullopt is kept for
        // refusals.
        if (!required) return QDate();
        refuse(field, QStringLiteral("Date requise : %1").arg(field));
        return std::nullopt;
    }
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid()) {
        refuse(field, QStringLiteral("Date invalide : %1").arg(field));
        return std::nullopt;
    }
    if (d < earliestDate() || d > latestDate()) {
        refuse(field, QStringLiteral("Date hors limites : entre le %1 et le %2")
                          .arg(earliestDate().toString(QStringLiteral("dd/MM/yyyy")), latestDate().toString(QStringLiteral("dd/MM/yyyy"))));
        return std::nullopt;
    }
    return d;
}

bool Check::paidAtMostDue(double amount, double due, const QString& field) {
    // With 10.004 due, rounded to 10.00, a payment of 10.00 passes and 10.01 is refused.
    return require(amount <= cents(due) + kCent, field,
                   QStringLiteral("Montant supérieur au reste dû (%1)").arg(amountText(std::max(0.0, cents(due)))));
}

bool Check::notBefore(const QDate& later, const QDate& earlier, const QString& field, const QString& text) {
    // An invalid date on either side passes, which suits the empty optional dates from date().
    return require(!later.isValid() || !earlier.isValid() || later >= earlier, field, text);
}

bool Check::stockStaysPositive(double now, double delta, const QString& field, const QString& name) {
    // The tolerance absorbs rounding left by fractional quantities: 2 in stock less 2.00005
    // passes, less 2.001 does not.
    return require(now + delta >= -1e-4, field, QStringLiteral("Stock insuffisant : %1").arg(name));
}

bool Check::require(bool holds, const QString& field, const QString& text) {
    if (!holds) refuse(field, text);
    return holds;
}

void Check::refuse(const QString& field, const QString& text) {
    if (!refusal_) refusal_ = qMakePair(field, text);
}

ApiReply Check::refusal() const {
    // The money:: prefix is needed, since Check::refuse hides the free function of the same name
    // here.
    return refusal_ ? money::refuse(refusal_->first, refusal_->second) : ApiReply::ok();
}

ApiReply refuse(const QString& field, const QString& text) { return ApiReply::fail(422, text, {{"field", field}}); }

ReturnSettlement settleReturn(double value, double saleDue, double paidNotGivenBack) {
    ReturnSettlement s;
    // value must not be negative, as std::clamp needs ordered bounds. A return of 100 with 30 due
    // and 50 paid takes 30 off the debt and gives back 50; the last 20 is settled in neither
    // field.
    s.debtReduced = cents(std::clamp(saleDue, 0.0, value));
    s.givenBack = cents(std::clamp(value - s.debtReduced, 0.0, std::max(0.0, paidNotGivenBack)));
    return s;
}

QStringList refundMethods(bool hasCustomer, double saleDue, double paidNotGivenBack) {
    QStringList methods;
    // Leftovers of half a cent or less count as nothing, so they open no refund.
    if (paidNotGivenBack > kCent) methods << QStringLiteral("cash") << QStringLiteral("card") << QStringLiteral("mobile_money");
    if (hasCustomer) {
        if (saleDue > kCent) methods << QStringLiteral("reduce_debt");
        methods << QStringLiteral("store_credit");
    }
    methods << QStringLiteral("no_refund");
    return methods;
}

} // namespace money
