// How the back office and the register sheets write their figures, and the
// cash balance check in cents.
#include "register_fixture.h"

#include "app/pages/cash_register/cash_register_format.h"
#include "services/values/money.h"
#include "app/pages/pos/register/pos_register_sheets.h"

namespace {
// French grouping as the French locale writes it.
QString frGroup() { return QLocale(QLocale::French, QLocale::France).groupSeparator(); }
} // namespace

// The amount arrives as a number, as text with a decimal comma, as null and as unreadable text;
// the last two come out as zero instead of failing. The language changes each round while the
// expected text does not, so a figure that followed the interface language would fail here.
TEST(CashRegisterFormatTest, MoneyUsesFrenchDigitsInEveryLanguage) {
    for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
        SCOPED_TRACE(lang);
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        EXPECT_EQ(Money::text(1234.5, Money::Style::report, "€"), "1" + frGroup() + "234,50 €");
        EXPECT_EQ(Money::text(QStringLiteral("12,5"), Money::Style::report, "TL"), "12,50 TL");
        EXPECT_EQ(Money::text(QJsonValue(), Money::Style::report, "€"), "0,00 €");
        EXPECT_EQ(Money::text(QStringLiteral("n/a"), Money::Style::report, "€"), "0,00 €");
        EXPECT_EQ(Money::text(-2.5, Money::Style::report, "€"), "-2,50 €");
        // The third decimal is rounded away, 1234567.891 becoming 567,89 in its last group, and
        // the separator is repeated for every three digits.
        EXPECT_EQ(Money::text(1234567.891, Money::Style::report, "CFA"), "1" + frGroup() + "234" + frGroup() + "567,89 CFA");
    }
    // The controller is one shared instance and this plain TEST has no fixture to restore it.
    // RegisterBalanceTest expects French amounts without choosing a language, so Turkish must not
    // be left behind.
    LocaleController::instance().resetForTesting();
}

// Date and time separated by a blank or a T read alike, and a date alone reads as midnight. Empty,
// null and undefined values give a dash, while text that is no date is shown unchanged.
TEST(CashRegisterFormatTest, DateForms) {
    struct Case {
        QJsonValue value;
        QString screen;
        QString sheet;
    };
    const Case cases[] = {
        {QStringLiteral("2024-03-05 14:07:00"), "05/03/2024 14:07", "05/03/2024 · 14:07"},
        {QStringLiteral("2024-03-05T14:07:33"), "05/03/2024 14:07", "05/03/2024 · 14:07"},
        // The time of day stays as written, whatever the zone.
        {QStringLiteral("2024-03-05T14:07:00+05:00"), "05/03/2024 14:07", "05/03/2024 · 14:07"},
        {QStringLiteral("2024-03-05"), "05/03/2024 00:00", "05/03/2024 · 00:00"},
        {QString(), "—", "—"},
        {QJsonValue(), "—", "—"},
        {QJsonValue(QJsonValue::Undefined), "—", "—"},
        {QStringLiteral("bientôt"), "bientôt", "bientôt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        EXPECT_EQ(CashRegisterFormat::dateTime(c.value), c.screen);
        EXPECT_EQ(CashRegisterFormat::sheetDateTime(c.value), c.sheet);
    }
    EXPECT_EQ(CashRegisterFormat::chartDay(QStringLiteral("2024-03-05")), "05/03");
    // Unlike dateTime, chartDay drops text it cannot read and returns an empty string.
    EXPECT_EQ(CashRegisterFormat::chartDay(QStringLiteral("mardi")), "");
}

// Missing, zero, negative and unreadable counts become 1, and 7.9 is cut to 7 rather than rounded.
// 1e12 does not fit a 32-bit int, so the cap has to act before the value is narrowed.
TEST(CashRegisterFormatTest, PageCountIsHeldBetweenOneAndTheCap) {
    const std::pair<QJsonValue, int> cases[] = {
        {QJsonValue(QJsonValue::Undefined), 1}, {0, 1}, {-4, 1}, {QStringLiteral("abc"), 1}, {1, 1},
        {5, 5}, {QStringLiteral("3"), 3}, {7.9, 7}, {999999, 999999}, {1e12, 999999}, {QStringLiteral("5000000"), 999999},
    };
    for (const auto& [pages, expected] : cases) {
        SCOPED_TRACE(pages.toVariant().toString().toStdString());
        EXPECT_EQ(CashRegisterFormat::pageCount(pages), expected);
    }
}

// The closing sheet compares whole cents: a floating-point difference just
// below 0.01 is still a cent, and sums like 0.1 + 0.2 balance against 0.3.
TEST(RegisterBalanceTest, ComparesCents) {
    struct Case {
        double counted, expected;
        // Counted minus expected, so a shortage is negative: 80 against 100 gives -2000.
        qint64 cents;
        RegisterBalance::Tone tone;
        const char* text;
    };
    using T = RegisterBalance::Tone;
    // In the interface language (French here), as every amount of the point of sale.
    const Case cases[] = {
        {1000.01, 1000, 1, T::surplus, "+0,01 €"},
        {100.01, 100, 1, T::surplus, "+0,01 €"},
        {999.99, 1000, -1, T::shortage, "-0,01 €"},
        {145.5, 145.5, 0, T::balanced, "+0,00 €"},
        {0.1 + 0.2, 0.3, 0, T::balanced, "+0,00 €"},
        {120, 100, 2000, T::surplus, "+20,00 €"},
        {80, 100, -2000, T::shortage, "-20,00 €"},
        {140, 145.5, -550, T::shortage, "-5,50 €"},
        {0, 145.5, -14550, T::shortage, "-145,50 €"},
        {12345.678, 0, 1234568, T::surplus, "+12\u202F345,68 €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // In doubles 1000.01 - 1000 is slightly less than 0.01, so cutting to whole cents would
        // lose the cent; rounding gives 1. Likewise 12345.678 becomes 1234568 cents.
        const RegisterBalance b = RegisterBalance::of(c.counted, c.expected);
        EXPECT_EQ(b.differenceCents, c.cents);
        EXPECT_EQ(b.tone, c.tone);
        EXPECT_EQ(b.text("€"), QString::fromUtf8(c.text));
    }
}

// Revenue takes ca_total_computed when it is present and not null, then total_sales, then 0.
// Expected cash takes expected_cash_now only when it is above zero: the first row keeps 150
// although 100 + 45.5 is 145.5, while 0 and -3 fall back to that sum.
TEST(RegisterBalanceTest, SessionTotals) {
    struct Case {
        const char* session;
        double opening, cashNet, revenue, expected;
    };
    const Case cases[] = {
        {R"({"cash_sales_net":45.5,"ca_total_computed":80,"total_sales":70,"expected_cash_now":150})", 100, 45.5, 80, 150},
        // No usable expected cash from the backend: opening plus net cash.
        {R"({"cash_sales_net":"45,5","total_sales":70})", 100, 45.5, 70, 145.5},
        {R"({"cash_sales_net":45.5,"expected_cash_now":0})", 100, 45.5, 0, 145.5},
        {R"({"cash_sales_net":45.5,"expected_cash_now":-3})", 100, 45.5, 0, 145.5},
        // A present 0 is taken as it is.
        {R"({"ca_total_computed":0,"total_sales":70})", 20, 0, 0, 20},
        {R"({"ca_total_computed":null,"total_sales":"70"})", 0, 0, 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        // The opening amount is passed beside the session, since none of these records holds an
        // opening_cash.
        const auto t = RegisterSessionTotals::of(jsonOf(c.session), c.opening);
        EXPECT_DOUBLE_EQ(t.cashNet, c.cashNet);
        EXPECT_DOUBLE_EQ(t.revenue, c.revenue);
        EXPECT_DOUBLE_EQ(t.expected, c.expected);
    }
}

