// The register's close sheet: the lines it shows add up to the cash it expects.
#include "cash_register/register_fixture.h"

#include "app/pages/pos/register/pos_register_sheets.h"
#include "services/values/money.h"

#include "support/screenshot.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Puts a 1280 by 720 window on top of what RegisterTest prepares, and reads the figure of a
// summary line from the name of its row.
class CloseSheetFigures : public RegisterTest {
protected:
    std::unique_ptr<KitWindow> w;
    void SetUp() override {
        RegisterTest::SetUp();
        w = std::make_unique<KitWindow>(1280, 720);
    }
    void TearDown() override {
        // The window is destroyed before the base class tears down, in the reverse order of SetUp,
        // so its widgets still find what RegisterTest provided.
        w.reset();
        RegisterTest::TearDown();
    }
    // The same value name is looked up inside the given row, so the row decides which figure is
    // read.
    QString summary(const char* row) const { return shown(named(w->find(row), "registerSummaryValue")); }
};
} // namespace

TEST_F(CloseSheetFigures, OpeningPlusNetCashLessRefundsIsTheExpectedCash) {
    // Named: the day the cashier saw (100 + 32,85 - 8,40 = 124,45), generated beside it.
    QList<std::array<qint64, 3>> days{{10000, 3285, 840}, {0, 0, 0}, {5000, 1200, 0}};
    // The fixed seed gives the same forty days on each run, so a failing day can be reproduced
    // from its trace.
    QRandomGenerator rng(81);
    // The upper bounds are excluded, and refunds may exceed opening plus net, so a negative
    // expected cash can occur here too.
    for (int i = 0; i < 40; ++i) days.append({rng.bounded(0, 50000), rng.bounded(0, 900000), rng.bounded(0, 20000)});
    for (const auto& [opening, net, refunds] : days) {
        const QJsonObject session{{"id", 41},
                                  {"shop_id", 1},
                                  {"opening_cash", Money::fromCents(opening)},
                                  {"cash_sales_net", Money::fromCents(net)},
                                  {"cash_refunds", Money::fromCents(refunds)},
                                  {"expected_cash_now", Money::fromCents(opening + net - refunds)}};
        for (const bool fromBackend : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(opening).arg(net).arg(refunds).arg(fromBackend).toStdString());
            QJsonObject s = session;
            if (!fromBackend) s.remove("expected_cash_now"); // worked out from the lines
            const RegisterSessionTotals t = RegisterSessionTotals::of(s, Money::fromCents(opening));
            EXPECT_EQ(Money::cents(t.cashRefunds), refunds);
            // Compared in whole cents, so the rounding of doubles plays no part: 10000 + 3285 -
            // 840 = 12445.
            EXPECT_EQ(opening + Money::cents(t.cashNet) - Money::cents(t.cashRefunds), Money::cents(t.expected));
        }
    }
}

TEST_F(CloseSheetFigures, TheCashRefundsHaveTheirLine) {
    useLanguage("fr_FR");
    const QJsonObject session{{"id", 41}, {"shop_id", 1}, {"opening_cash", 100}, {"cash_sales_net", 32.85},
                              {"cash_refunds", 8.4}, {"expected_cash_now", 124.45}, {"total_sales_count", 3}};
    backend.on("GET", "/api/pos-sessions.php", [session](const RecordedRequest&) { return okData(session); });
    PosCloseRegisterSheet::show(w->page, "€", session, [](std::optional<bool>) {});
    w->settle();
    // The line shows "…" until its figure is there, so the other lines are read only after it has
    // changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary("registerSummaryCashNet") != "…"; }, 8000));
    EXPECT_EQ(summary("registerSummaryOpening"), QString::fromUtf8("100,00 €"));
    EXPECT_EQ(summary("registerSummaryCashNet"), QString::fromUtf8("32,85 €"));
    ASSERT_NE(w->find("registerSummaryCashRefunds"), nullptr);
    EXPECT_TRUE(w->find("registerSummaryCashRefunds")->isVisible());
    // The session holds the refunds as a positive 8.4. The line shows them with a minus, so the
    // column reads as a sum.
    EXPECT_EQ(summary("registerSummaryCashRefunds"), QString::fromUtf8("-8,40 €"));
    EXPECT_EQ(summary("registerSummaryExpected"), QString::fromUtf8("124,45 €"));
    saveScreenshot(w->window.get(), "pos_close_register_refunds_fr_1280");
}
