// The test backend's money rules over any JSON a write can carry: every
// reader of an amount, a price, a payment, a quantity and a date, each
// relation, and the settlement of a return, which must never give back more
// than was paid nor take more off the debt than is owed.
#include "fuzz_input.h"
#include "money_rules.h"

#include <QJsonArray>
#include <cmath>
#include <cstdlib>

namespace {
double fuzzNumber(const QJsonValue& v) {
    const double d = v.toDouble();
    return std::isfinite(d) ? d : 0.0;
}

void readAll(const QJsonValue& v, int depth) {
    if (depth > 16) return;
    money::Check check;
    const QString field = QStringLiteral("field");
    (void)check.amount(v, field);
    (void)check.amount(v, field, -money::kAmountLimit, 0.0);
    (void)check.price(v, field);
    (void)check.payment(v, field);
    (void)check.quantity(v, field);
    (void)check.quantity(v, field, -money::kQuantityLimit, 1.0);
    (void)check.date(v, field, true);
    (void)check.date(v, field, false);
    (void)money::cents(fuzzNumber(v));
    if (!check.ok()) (void)check.refusal(), (void)check.text();
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) readAll(it.value(), depth + 1);
    } else if (v.isArray()) {
        for (const QJsonValue& item : v.toArray()) readAll(item, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument doc = QJsonDocument::fromJson(fuzzBytes(data, size));
    if (doc.isObject()) readAll(doc.object(), 0);
    else if (doc.isArray()) readAll(doc.array(), 0);
    readAll(QJsonValue(fuzzText(data, size)), 0);

    // The relations and the settlement over the first numbers of the input.
    const QJsonArray numbers = doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("n")).toArray();
    const double a = fuzzNumber(numbers.at(0)), b = fuzzNumber(numbers.at(1)), c = fuzzNumber(numbers.at(2));
    money::Check relations;
    (void)relations.paidAtMostDue(a, b, QStringLiteral("amount"));
    (void)relations.stockStaysPositive(a, b, QStringLiteral("quantity"), QStringLiteral("Riz"));
    (void)relations.notBefore(QDate::fromJulianDay(qint64(std::fmod(std::fabs(a), 1e7))), QDate::currentDate(),
                              QStringLiteral("due_date"), QStringLiteral("x"));
    (void)money::refundMethods(a > 0, b, c);
    if (a >= 0 && b >= 0 && c >= 0 && a <= money::kAmountLimit && b <= money::kAmountLimit && c <= money::kAmountLimit) {
        const money::ReturnSettlement s = money::settleReturn(a, b, c);
        // Each part rounded to the cent: within a cent of what the sale allows,
        // never below nothing.
        constexpr double cent = 0.0100001;
        if (s.debtReduced < 0 || s.givenBack < 0 || s.debtReduced > b + cent || s.givenBack > c + cent ||
            s.debtReduced + s.givenBack > a + 2 * cent)
            std::abort();
    }
    return 0;
}
