// The reports screen against the fake backend: what its loads send, the
// presets, a failed reload, the charts and the coherence card.
#include "dashboard/dashboard_fixture.h"
#include "support/list_helpers.h"

#include "app/kit/card_column.h"
#include "app/kit/charts.h"
#include "app/kit/chip.h"
#include "app/kit/figure_tile.h"
#include "app/pages/accounting/finance_coherence_card.h"
#include "app/pages/reports/reports_screen.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/widgets/corvanta_box.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {
// Builds the answer of the report route, wrapped in success and data as the screen receives it.
// Amounts are numbers in some places and text with a decimal comma in others ("12,50"), so both
// forms pass through the screen. The customer balance has no name, and there are no latest
// expenses; tests below count on both gaps.
QJsonObject reportAnswer(bool withMeta) {
    QJsonObject data{{"currency_symbol", "€"},
                     {"stats", QJsonObject{{"sales", 1000}, {"sales_collected", 756}, {"sales_remaining", 244}, {"net", 300}, {"net_cash", 200},
                                           {"customer_debt_total", 50}, {"customers_in_debt", 2}, {"purchases", 500}, {"expenses", 200}}},
                     {"latest_sales", QJsonArray{QJsonObject{{"id", 7}, {"sale_number", "V-7"}, {"total", "12,50"}, {"sold_at", "2026-03-05 14:07:00"},
                                                             {"payment_status", "PAID"}}}},
                     {"latest_purchases", QJsonArray{QJsonObject{{"order_number", "CF-1"}, {"total", 40}, {"order_date", "2026-03-01"}, {"status", "received"}}}},
                     {"customer_balances", QJsonArray{QJsonObject{{"balance", "12,50"}}}},
                     {"pdf_types", QJsonArray{QJsonObject{{"id", "sales_summary"}, {"label", "Ventes"}}}}};
    // The shop's id is sent as text while ReportsFilters holds a number, so finding "Gare" for
    // shopId 3 also proves that the two are matched. Without meta the answer has no shop list at
    // all.
    if (withMeta) data.insert("meta", QJsonObject{{"shops", QJsonArray{QJsonObject{{"id", "3"}, {"name", "Gare"}}}}});
    return QJsonObject{{"success", true}, {"data", data}};
}
// Gives each chart type the smallest series that shows its behaviour: two parts of a whole for the
// payments, a total of zero for the daily sales, and one value of 1200 for the others. Labels and
// data have the same length in each.
QJsonObject chartAnswer(const QString& type) {
    if (type == u"payments_breakdown")
        return {{"labels", QJsonArray{"cash", "card"}}, {"datasets", QJsonArray{QJsonObject{{"data", QJsonArray{1, 7}}}}}};
    if (type == u"sales_daily") return {{"labels", QJsonArray{"a", "b"}}, {"datasets", QJsonArray{QJsonObject{{"data", QJsonArray{0, 0}}}}}};
    return {{"labels", QJsonArray{"x"}}, {"datasets", QJsonArray{QJsonObject{{"data", QJsonArray{1200}}}}}};
}
} // namespace

// Common ground for the screen tests: a backend that answers the charts, a screen opened and left
// until idle, and small readers for what it shows. A test registers its own answer for the report
// route before calling open(), because opening starts the loads. After an action that loads again
// it calls waitIdle() before reading requests or widgets, and it clears the recorded requests
// first when it wants to look at the new ones alone.
class ReportsScreenTest : public DashboardFixture {
protected:
    // The base set-up runs first, then the rights are granted, so both are in place before a test
    // creates its screen. The charts handler answers by the type in the query, which lets one
    // route serve them all.
    void SetUp() override {
        DashboardFixture::SetUp();
        grant({"reports.view", "sales.view"});
        backend.on("GET", "/api/rapports-charts.php", [](const RecordedRequest& r) { return FakeResponse::json(chartAnswer(r.queryValue("type"))); });
    }
    // Returns the screen once its first report and charts have arrived, so a test can read the
    // recorded requests straight away.
    ReportsScreen* open() {
        auto* screen = show(new ReportsScreen);
        waitIdle(screen);
        return screen;
    }
    // The tab at the two window sizes looked at by eye, back at the first afterwards.
    void shots(const QString& name) {
        for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            nav->resize(size);
            settle();
            saveScreenshot(nav.get(), QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        // Later checks in the same test measure widgets, so they need the window back at the size
        // they started with.
        nav->resize(1280, 720);
        settle();
    }
    // A chip of the banner; empty when hidden.
    QString hero(const char* name) {
        auto* l = find<QLabel>(name);
        // A missing label and a hidden one both give an empty text, so a comparison fails with a
        // message instead of following a null pointer.
        return l && !l->isHidden() ? l->text() : QString();
    }
    // Report and charts have separate loading flags, and a screen with its report in place may
    // still be waiting for charts, so both must be down. The wait lasts at most 8 seconds. A
    // timeout is recorded as a failure but does not stop the test, so later checks may fail as a
    // consequence.
    void waitIdle(ReportsScreen* s) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isLoading() && !s->isChartsLoading(); }, 8000));
        settle();
    }
};

TEST_F(ReportsScreenTest, FirstLoadAsksForMetaThenNineChartsWithTheFilters) {
    // The shop list is sent only when asked for, so a screen that forgot to ask, or forgot the
    // list later, would have no shop name to show.
    backend.on("GET", "/api/rapports.php", [](const RecordedRequest& r) { return FakeResponse::json(reportAnswer(r.queryValue("meta") == "1")); });
    ReportsScreen* screen = open();
    const auto reports = requestsWith("GET", "/api/rapports.php");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().queryValue("meta"), "1");
    // Filters that are not set must be absent from the query, not sent with an empty value.
    for (const char* key : {"date_from", "date_to", "shop_id"}) EXPECT_FALSE(reports.first().query.hasQueryItem(key)) << key;
    auto charts = requestsWith("GET", "/api/rapports-charts.php");
    ASSERT_EQ(charts.size(), 9);
    QStringList types;
    for (const auto& c : charts) {
        types << c.queryValue("type");
        // The charts ask for 30 days and 10 entries even though no period has been chosen.
        EXPECT_EQ(c.queryValue("days"), "30");
        EXPECT_EQ(c.queryValue("limit"), "10");
    }
    // The order in which the chart requests arrive is not part of the check, so both lists are
    // sorted before they are compared.
    std::sort(types.begin(), types.end());
    QStringList expected = ReportsScreen::chartTypes();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(types, expected);

    // A shop from the filters sheet, then "7 jours": the shop stays, in the hero and on the wire.
    backend.clearRequests();
    ReportsFilters f;
    f.shopId = 3;
    screen->applyFilters(f);
    waitIdle(screen);
    // The second load leaves meta out, so the shop name expected further down has to come from the
    // list kept since the first one.
    EXPECT_FALSE(requestsWith("GET", "/api/rapports.php").first().query.hasQueryItem("meta"));
    // Filters applied from outside the chips count as "custom", even with a shop and no dates.
    EXPECT_EQ(screen->presetKey(), "custom");
    backend.clearRequests();
    click("reportsPeriodChip_7d");
    waitIdle(screen);
    // The "7d" preset on its own has shopId 0, so the screen must carry the 3 over from the
    // filters in use.
    EXPECT_EQ(screen->filters().shopId, 3);
    EXPECT_EQ(hero("reportsHeroShop"), "Gare");
    const QString from = QDate::currentDate().addDays(-7).toString(Qt::ISODate);
    const auto report = requestsWith("GET", "/api/rapports.php").first();
    EXPECT_EQ(report.queryValue("date_from"), from);
    EXPECT_EQ(report.queryValue("shop_id"), "3");
    charts = requestsWith("GET", "/api/rapports-charts.php");
    ASSERT_EQ(charts.size(), 9);
    // Each chart must get the same period and shop as the report; otherwise the tabs would
    // describe different sets of figures.
    for (const auto& c : charts) {
        EXPECT_EQ(c.queryValue("date_from"), from);
        EXPECT_EQ(c.queryValue("date_to"), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(c.queryValue("shop_id"), "3");
    }
}

// Follows three answers in order: a good one, a refusal, then a good one for the retry. The
// filters being tried and the filters of the figures on screen must stay apart until a load
// succeeds.
TEST_F(ReportsScreenTest, FailedReloadKeepsTheHeroOnTheFiguresShown) {
    backend.onSequence("GET", "/api/rapports.php",
                       {FakeResponse::json(reportAnswer(true)), FakeResponse::json(QJsonObject{{"success", false}, {"error", "Erreur serveur"}}),
                        FakeResponse::json(reportAnswer(false))});
    ReportsScreen* screen = open();
    EXPECT_EQ(hero("reportsHeroPeriod"), "Toute la période");
    click("reportsPeriodChip_30d");
    waitIdle(screen);
    ASSERT_TRUE(screen->error());
    EXPECT_EQ(find<QLabel>("reportsReloadErrorText")->text(), "Erreur serveur");
    // The figures are still those of the first load, so the banner and the preset must go on
    // describing them, not the 30 days that failed.
    EXPECT_EQ(hero("reportsHeroPeriod"), "Toute la période");
    EXPECT_EQ(screen->presetKey(), "all");
    // Retry asks again for what failed.
    backend.clearRequests();
    click("reportsReloadRetry");
    waitIdle(screen);
    EXPECT_FALSE(screen->error());
    // The retry sends the 30 days that failed, although the screen went back to "all" in the
    // meantime; the preset moves to "30d" only now that the answer is good.
    EXPECT_EQ(requestsWith("GET", "/api/rapports.php").first().queryValue("date_from"), QDate::currentDate().addDays(-30).toString(Qt::ISODate));
    EXPECT_EQ(screen->presetKey(), "30d");
}

TEST_F(ReportsScreenTest, TabsShowTheReportAndItsCharts) {
    backend.on("GET", "/api/rapports.php", FakeResponse::json(reportAnswer(true)));
    ReportsScreen* screen = open();
    auto* overview = find<QWidget>("reportsOverview");
    ASSERT_NE(overview, nullptr);
    QStringList hints;
    for (auto* l : overview->findChildren<CorvantaText*>("reportsMetricHint")) hints << l->text();
    // 756 collected out of 1000 sold is 75.6 %, shown rounded to 76.
    EXPECT_TRUE(hints.contains("76 % du CA encaissé"));
    EXPECT_TRUE(hints.contains("2 client(s) concerné(s)"));
    // Only the collected figure carries a share bar, of what was collected.
    QList<double> shares;
    // isVisibleTo asks whether the bar would show inside the overview, so bars hidden within their
    // own tile are left out of the count.
    for (auto* w : overview->findChildren<QWidget*>("reportsMetricProgress"))
        if (auto* bar = dynamic_cast<KitFigureBar*>(w); bar && bar->isVisibleTo(overview)) shares << bar->share();
    ASSERT_EQ(shares.size(), 1);
    // The tolerance accepts the exact 0.756 as well as the rounded 0.76.
    EXPECT_NEAR(shares.first(), 0.76, 0.01);
    auto* card = overview->findChild<FinanceCoherenceCard*>();
    ASSERT_NE(card, nullptr);
    QStringList labels;
    for (const auto& l : card->lines()) labels << l.label;
    // The order matters as much as the names, since the next check reads a line by its index.
    // "Reste sur ventes" is there because 244 remains to be collected; without it the debts line
    // would move up to index 2.
    EXPECT_EQ(labels, (QStringList{"CA ventes (période)", "Encaissé", "Reste sur ventes", "Dettes clients", "Factures émises", "Marge brute",
                                   "Résultat (CA − achats − dépenses)", "Trésorerie nette"}));
    EXPECT_EQ(card->lines().at(3).subtitle, "2 clients");
    auto* balances = overview->findChild<CardColumn*>("reportsBalances");
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(rowTitles(balances), QStringList{"Client"}) << "a customer without a name";
    // Looks only for the whole part of "12,50", which leaves the currency and decimal format free
    // while proving that the text amount was not read as zero.
    EXPECT_TRUE(balances->cardAt(0).trailing.contains("12")) << balances->cardAt(0).trailing.toStdString();
    EXPECT_EQ(balances->cardAt(0).trailingTone, Tone::danger) << "a balance owed reads red";
    shots("reports_overview");

    screen->setTab(1);
    settle();
    auto* daily = find<ReportChartCard>("reportsChart_sales_daily");
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->trailingValue()); // a zero total shows no total
    auto* qty = find<ReportChartCard>("reportsChart_top_products_qty");
    // This chart receives the same 1200 as the one on the next line, so it is the type of chart,
    // not the value, that decides whether a total is shown.
    EXPECT_FALSE(qty->trailingValue());
    EXPECT_TRUE(find<ReportChartCard>("reportsChart_top_products_ca")->trailingValue());
    auto* payments = find<ReportChartCard>("reportsChart_payments_breakdown");
    auto* segments = qobject_cast<SegmentBreakdownChart*>(payments->chart());
    ASSERT_NE(segments, nullptr);
    // The parts are 1 and 7 out of 8, so 12.5 % and 87.5 %. Each is rounded by itself, which is
    // why the two texts add up to 101.
    EXPECT_EQ(segments->shareTexts(), (QStringList{"13%", "88%"}));
    shots("reports_charts");

    screen->setTab(2);
    settle();
    QStringList titles, subtitles;
    QList<RowCard> cards;
    // Gathers the cards of all the lists in the tab. The answer has no latest expenses, so one
    // sale and one purchase are expected.
    for (auto* list : find<QWidget>("reportsActivity")->findChildren<CardColumn*>())
        for (int i = 0; i < list->count(); ++i) cards << list->cardAt(i);
    for (const RowCard& c : cards) {
        titles << c.title;
        subtitles << c.subtitle;
    }
    EXPECT_EQ(titles, (QStringList{"V-7", "CF-1"}));
    // A sale's time is reformatted for reading, while a purchase's date, on the next line, is
    // shown as it was sent.
    EXPECT_EQ(subtitles.first(), "05/03/2026 · 14:07 · Paiement : Payée");
    EXPECT_EQ(subtitles.at(1), "2026-03-01 · Statut : Reçu");
    ASSERT_EQ(cards.size(), 2);
    // The kind and the status as pills in their tones; only a sale opens a page.
    EXPECT_EQ(cards[0].badge.label, "Vente");
    EXPECT_EQ(cards[0].badge.tone, Tone::success);
    EXPECT_EQ(cards[0].status.label, "Payée");
    EXPECT_TRUE(cards[0].chevron);
    EXPECT_EQ(cards[1].badge.label, "Achat");
    EXPECT_EQ(cards[1].badge.tone, Tone::warning);
    EXPECT_EQ(cards[1].status.label, QString::fromUtf8("Reçu"));
    EXPECT_FALSE(cards[1].chevron);
    QList<qint64> salesOpened;
    ScreenRegistry::route(Routes::saleDetail, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone) { salesOpened << id; }));
    // The purchase is clicked before the sale. The list must then hold 7 alone, which shows that
    // the first click opened no sale.
    clickRow(find<CardColumn>("reportsLatestPurchasesCards"), 0);
    clickRow(find<CardColumn>("reportsLatestSalesCards"), 0);
    QTRY_COMPARE(salesOpened, QList<qint64>{7});
    ScreenRegistry::unroute(Routes::saleDetail);
    shots("reports_activity");
    click("reportsKindChip_purchases");
    settle();
    // Choosing one kind takes the other blocks out, so there is nothing left to find under the
    // sales name, not even an empty list.
    EXPECT_EQ(find<QWidget>("reportsLatestSales"), nullptr);
    EXPECT_NE(find<QWidget>("reportsLatestPurchases"), nullptr);
    // The tabs were built again off screen: their chip rows are still as tall as their chips.
    for (const char* name : {"reportsKindChip_purchases", "reportsPeriodChip_7d"}) {
        // The period chips sit in the first tab, so that tab has to be shown before their height
        // means anything.
        if (QString(name).startsWith("reportsPeriod")) screen->setTab(0);
        settle();
        auto* chip = find<KitChip>(name);
        ASSERT_NE(chip, nullptr) << name;
        // The visible region is cut by the parents, so a row that had collapsed would leave less
        // height than the chip itself has. The check is repeated for a while because the layout
        // may still be settling.
        QTRY_VERIFY(chip->isVisible() && chip->visibleRegion().boundingRect().height() >= chip->height());
    }
}

TEST_F(ReportsScreenTest, BarsAndSegmentsWearTheSeriesColoursOneEach) {
    backend.on("GET", "/api/rapports.php", FakeResponse::json(reportAnswer(true)));
    // Takes the place of the handler from SetUp for this test: two types get series with colours,
    // and the others still go through chartAnswer.
    backend.on("GET", "/api/rapports-charts.php", [](const RecordedRequest& r) {
        const QString type = r.queryValue("type");
        // Three values but only two colours, written in two notations, to exercise both the
        // parsing and the filling of the missing one.
        if (type == u"stock_status")
            return FakeResponse::json(QJsonObject{{"labels", QJsonArray{"OK", "Stock bas", "Rupture"}},
                                                  {"datasets", QJsonArray{QJsonObject{{"data", QJsonArray{5, 3, 1}},
                                                                                      {"backgroundColor", QJsonArray{"#10B981", "rgb(245,158,11)"}}}}}});
        if (type == u"invoices_status")
            return FakeResponse::json(QJsonObject{{"labels", QJsonArray{"paid", "overdue"}},
                                                  {"datasets", QJsonArray{QJsonObject{{"data", QJsonArray{4, 1}},
                                                                                      {"backgroundColor", QJsonArray{"#10B981", "#EF4444"}}}}}});
        return FakeResponse::json(chartAnswer(type));
    });
    ReportsScreen* screen = open();
    screen->setTab(1);
    settle();
    // A colour the series does not give is the chart set's indigo, as the series' own list is padded.
    auto* stock = qobject_cast<KitBarChart*>(find<ReportChartCard>("reportsChart_stock_status")->chart());
    ASSERT_NE(stock, nullptr);
    // rgb(245,158,11) is F5 9E 0B in hexadecimal, with full opacity in front. The third bar has no
    // colour of its own and takes chartDefaultColor.
    EXPECT_EQ(stock->tones(), (QList<QRgb>{0xFF10B981, 0xFFF59E0B, chartDefaultColor}));
    // Reads the painted pixels as well as the list of tones, so a bar drawn in another colour than
    // the one it reports is caught. The three values are above zero, so each bar has a centre to
    // sample.
    const QImage image = stock->grab().toImage();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(image.pixelColor(KitBarChart::barAt(QRectF(stock->rect()), stock->values(), i).center().toPoint()).rgb(), stock->barColor(i).rgb()) << i;
    auto* invoices = qobject_cast<KitSegmentChart*>(find<ReportChartCard>("reportsChart_invoices_status")->chart());
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(invoices->segmentColor(0).rgb(), 0xFF10B981u);
    EXPECT_EQ(invoices->segmentColor(1).rgb(), 0xFFEF4444u);
    // 4 and 1 out of 5 give exact shares, with no rounding involved.
    EXPECT_EQ(invoices->shareTexts(), (QStringList{"80%", "20%"}));
}

TEST_F(ReportsScreenTest, ActivityNumbersSentAsNumbersShowAsTheirText) {
    QJsonObject answer = reportAnswer(true);
    // toObject returns a copy, so the changed data has to be inserted back into the answer below
    // to have an effect.
    QJsonObject data = answer.value("data").toObject();
    data.insert("latest_sales", QJsonArray{QJsonObject{{"id", 9}, {"sale_number", 1042}, {"total", 5}, {"payment_status", "paid"}}});
    data.insert("latest_purchases", QJsonArray{QJsonObject{{"order_number", 77}, {"total", 3}, {"status", "sent"}}});
    data.insert("latest_expenses", QJsonArray{QJsonObject{{"category", "Loyer"}, {"amount", 9}, {"expense_date", "2026-03-03"}, {"description", ""}}});
    answer.insert("data", data);
    backend.on("GET", "/api/rapports.php", FakeResponse::json(answer));
    ReportsScreen* screen = open();
    screen->setTab(2);
    settle();
    QStringList titles, subtitles;
    // Reading the lists by name fixes the order of the titles: sale, purchase, expense, whatever
    // their place on the screen.
    for (const char* name : {"reportsLatestSalesCards", "reportsLatestPurchasesCards", "reportsLatestExpensesCards"}) {
        auto* list = find<CardColumn>(name);
        ASSERT_NE(list, nullptr) << name;
        titles << list->cardAt(0).title;
        subtitles << list->cardAt(0).subtitle;
    }
    EXPECT_EQ(titles, (QStringList{"1042", "77", "Loyer"}));
    // This purchase has no order date, so a dash holds its place before the status.
    EXPECT_EQ(subtitles.at(1), "— · Statut : Envoyé");
    EXPECT_EQ(subtitles.at(2), "2026-03-03") << "an empty description adds nothing";
    EXPECT_EQ(find<QLabel>("reportsLatestSalesCount")->text(), "1");
}

// Builds the card directly from figures, with no screen or backend. Optional rows shift the ones
// after them, so the indexes used here depend on whether the remaining amount is shown.
TEST(FinanceCoherenceCard, RowsFollowTheFigures) {
    FinanceCoherenceCard::Figures f;
    f.currencySymbol = QStringLiteral("€");
    // Less than a cent remains, so the row is left out; further down 0.01 is enough to bring it
    // back.
    f.remaining = 0.009;
    f.customersInDebt = 1;
    f.extraLines = {{std::nullopt, QStringLiteral("Libre"), QStringLiteral("n/a")}};
    FinanceCoherenceCard card(f);
    QStringList labels;
    for (const auto& l : card.lines()) labels << l.label;
    EXPECT_FALSE(labels.contains("Reste sur ventes"));
    EXPECT_EQ(card.lines().at(2).color, 0xFF64748Bu); // no debt: slate
    // The number of debtors is written under the row even when the amount owed is zero, and one
    // debtor takes the singular.
    EXPECT_EQ(card.lines().at(2).subtitle, "1 client");
    // With no remaining row, the debts are at index 2 and the extra line comes right after, its
    // text kept as given.
    EXPECT_EQ(card.lines().at(3).value, "n/a");
    EXPECT_EQ(card.lines().at(3).color, 0xFF334155u);
    f.remaining = 0.01;
    f.customerDebts = 5;
    FinanceCoherenceCard second(f);
    EXPECT_EQ(second.lines().at(2).label, "Reste sur ventes");
    // The remaining row now holds index 2, so the debts move to 3, where an amount above zero
    // turns them from slate to red.
    EXPECT_EQ(second.lines().at(3).color, 0xFFEF4444u);
    // With no debtors the subtitle is empty, not "0 clients".
    EXPECT_EQ(FinanceCoherenceCard::debtorsSubtitle(0), "");
    EXPECT_EQ(FinanceCoherenceCard::debtorsSubtitle(2), "2 clients");
}

// Covers the two sheets opened from the banner. Both appear some time after the click, so each is
// waited for before its widgets are used.
TEST_F(ReportsScreenTest, FiltersSheetChoosesTheShopAndExportListsTheReports) {
    backend.on("GET", "/api/rapports.php", [](const RecordedRequest& r) { return FakeResponse::json(reportAnswer(r.queryValue("meta") == "1")); });
    ReportsScreen* screen = open();
    // "Personnalisé" opens the sheet; dismissing it changes nothing.
    click("reportsPeriodChip_custom");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("reportsFiltersSheet") != nullptr; }, 3000));
    top()->dismiss();
    settle();
    // Choosing "Personnalisé" is not a choice of period yet: until the sheet is applied, the
    // preset stays as it was.
    EXPECT_EQ(screen->presetKey(), "all");
    // The chips show the period still on screen, not the dismissed choice.
    EXPECT_TRUE(find<KitChip>("reportsPeriodChip_all")->isSelected());
    EXPECT_FALSE(find<KitChip>("reportsPeriodChip_custom")->isSelected());
    click("reportsHeroFilters");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QComboBox>("reportsFilterShop") != nullptr; }, 3000));
    auto* shop = find<QComboBox>("reportsFilterShop");
    // The answer names one shop, so the other entry, at index 0, is not one of its shops, and
    // "Gare" is at index 1.
    ASSERT_EQ(shop->count(), 2);
    shots("reports_filters_sheet");
    shop->setCurrentIndex(1);
    // Cleared just before applying, so the first report request found afterwards is the one sent
    // by the sheet.
    backend.clearRequests();
    click("reportsFilterApply");
    waitIdle(screen);
    // Only the shop was changed, with no dates, and the preset still becomes "custom".
    EXPECT_EQ(screen->presetKey(), "custom");
    EXPECT_EQ(requestsWith("GET", "/api/rapports.php").first().queryValue("shop_id"), "3");
    EXPECT_EQ(hero("reportsHeroShop"), "Gare");

    click("reportsHeroExport");
    // The rows come from the pdf_types of the report answer, which has one entry: row 0 exists and
    // row 1 does not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("reportPdfLabel0") != nullptr; }, 3000));
    EXPECT_EQ(find<CorvantaText>("reportPdfLabel0")->text(), "Ventes");
    EXPECT_EQ(find<QWidget>("reportPdfRow1"), nullptr);
}

// In English and Turkish the activity tab follows the language, but for the kind
// badges of its cards, which stay French like the rest of the reports' own kit.
TEST_F(ReportsScreenTest, ActivityTextsFollowTheLanguageButTheKindBadgesStayFrench) {
    QJsonObject answer = reportAnswer(true);
    QJsonObject data = answer.value("data").toObject();
    // No sale number, purchase number or expense category is sent here, so the titles must fall
    // back on a general word, which is where the language shows.
    data.insert("latest_sales", QJsonArray{QJsonObject{{"id", 0}, {"total", 5}, {"payment_status", "unpaid"}}});
    data.insert("latest_purchases", QJsonArray{QJsonObject{{"total", 5}}});
    data.insert("latest_expenses", QJsonArray{QJsonObject{{"amount", 3}, {"expense_date", "2026-03-02"}}});
    answer.insert("data", data);
    backend.on("GET", "/api/rapports.php", FakeResponse::json(answer));
    struct Case {
        const char* code;
        QStringList titles;
        QString saleSubtitle;
        QString expenseStatus;
    };
    // French comes last, so the shared language is back to French when the loop ends, as other
    // tests in this file expect.
    const Case cases[] = {
        {"en_US", {"Sale", "Order", "Expense"}, "— · Payment: Unpaid", "Recorded"},
        {"tr_TR", {"Satış", "Sipariş", "Gider"}, "— · Ödeme: ödenmemiş", "Kaydedildi"},
        {"fr_FR", {"Vente", "Commande", "Dépense"}, "— · Paiement : Impayée", "Enregistrée"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The language is set before the screen is opened, so its texts are built in that language
        // from the start.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        ReportsScreen* screen = open();
        screen->setTab(2);
        settle();
        QList<RowCard> cards;
        // A list that is missing is skipped here and shows up in the count below, which has to
        // hold before the cards are read by index.
        for (const char* name : {"reportsLatestSalesCards", "reportsLatestPurchasesCards", "reportsLatestExpensesCards"})
            if (auto* list = find<CardColumn>(name))
                for (int i = 0; i < list->count(); ++i) cards << list->cardAt(i);
        ASSERT_EQ(cards.size(), 3);
        QStringList titles, badges;
        for (const RowCard& card : cards) {
            titles << card.title;
            badges << card.badge.label;
        }
        EXPECT_EQ(titles, c.titles);
        // The purchase shows both words at once: its title follows the language ("Order",
        // "Commande") while its badge stays "Achat".
        EXPECT_EQ(badges, (QStringList{"Vente", "Achat", "Dépense"}));
        EXPECT_EQ(cards[0].subtitle, c.saleSubtitle);
        EXPECT_FALSE(cards[0].chevron) << "a sale without an id opens nothing";
        EXPECT_EQ(cards[2].status.label, c.expenseStatus);
        if (QLatin1String(c.code) == QLatin1String("en_US")) shots("reports_activity_english");
        // The next round opens a screen whose widgets have the same names, so this one is removed
        // first to keep the lookups from finding the old language.
        nav->pop();
        settle();
    }
}
