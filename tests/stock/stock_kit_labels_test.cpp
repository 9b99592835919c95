// The logistics page kit's three forms and the stock and logistics labels.
#include "app/pages/stock/logistics_labels.h"
#include "app/pages/stock/logistics_page_kit.h"
#include "app/pages/stock/stock_labels.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "support/case_names.h"
#include "support/gtest_qtry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct StockLabelCase {
    std::string name;
    std::function<QString(const AppLocalizations&)> label;
    QString en, fr, tr;
};
void PrintTo(const StockLabelCase& c, std::ostream* os) { printCaseName(c.name, os); }

class StockLabelsTable : public ::testing::TestWithParam<StockLabelCase> {
protected:
    void TearDown() override { LocaleController::instance().setFromApiCode("fr_FR", false); }
};

TEST_P(StockLabelsTable, ReadsInEachLanguage) {
    const auto& c = GetParam();
    const std::pair<const char*, QString> langs[] = {{"en_US", c.en}, {"fr_FR", c.fr}, {"tr_TR", c.tr}};
    for (const auto& [code, expected] : langs) {
        LocaleController::instance().setFromApiCode(code, false);
        EXPECT_EQ(c.label(AppLocalizations::current()), expected) << code;
    }
}

const auto filterOf = [](QString key) { return [key](const AppLocalizations& l) { return StockLabels::stockFilterLabel(l, key); }; };
const auto statusOf = [](QString key) { return [key](const AppLocalizations& l) { return StockLabels::status(l, key); }; };
const auto grnOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::grnStatus(l, key); }; };
const auto putOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::putawayStatus(l, key); }; };
const auto countOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::countStatus(l, key); }; };
const auto transferOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::transferStatus(l, key); }; };

INSTANTIATE_TEST_SUITE_P(
    Labels, StockLabelsTable,
    ::testing::Values(
        StockLabelCase{"filter low", filterOf("low"), "Below threshold", "Sous seuil", "Eşiğin altında"},
        StockLabelCase{"filter expired plural", filterOf("expired"), "Expired", "Périmés", "Süresi dolmuş"},
        StockLabelCase{"filter expiry", filterOf("expiry"), "Expiry soon", "DLC proche", "Süresi yakında dolacak"},
        StockLabelCase{"filter leading space is all", filterOf(" low"), "All", "Tous", "Hepsi"},
        StockLabelCase{"filter capitals is all", filterOf("LOW"), "All", "Tous", "Hepsi"},
        StockLabelCase{"filter empty is all", filterOf(""), "All", "Tous", "Hepsi"},
        StockLabelCase{"status ok", statusOf("ok"), "OK", "OK", "tamam"},
        StockLabelCase{"status other", statusOf("weird"), "—", "—", "—"},
        StockLabelCase{"grn verified", grnOf("verified"), "Verified", "Vérifié", "Doğrulandı"},
        StockLabelCase{"grn completed", grnOf("completed"), "Validated", "Validé", "Doğrulandı"},
        StockLabelCase{"grn capital unchanged", grnOf("Draft"), "Draft", "Draft", "Draft"},
        StockLabelCase{"grn space unchanged", grnOf(" draft"), " draft", " draft", " draft"},
        StockLabelCase{"grn empty", grnOf(""), "", "", ""},
        StockLabelCase{"putaway completed feminine", putOf("completed"), "Completed", "Terminée", "Tamamlandı"},
        StockLabelCase{"count completed masculine", countOf("completed"), "Closed", "Clôturé", "Kapalı"},
        StockLabelCase{"count pending unchanged", countOf("pending"), "pending", "pending", "pending"},
        StockLabelCase{"count type none", [](const AppLocalizations& l) { return LogisticsLabels::countType(l, std::nullopt); },
                       "Full inventory", "Inventaire complet", "Tam envanter"},
        StockLabelCase{"count type cycle", [](const AppLocalizations& l) { return LogisticsLabels::countType(l, QString("cycle")); },
                       "Cycle count", "Inventaire tournant", "Döngü sayısı"},
        StockLabelCase{"transfer in transit", transferOf("in_transit"), "In transit", "En transit", "Transit halinde"},
        StockLabelCase{"transfer other", transferOf("weird"), "weird", "weird", "weird"}),
    NamedCase());

// ---- the module page

class LogisticsPageTest : public ::testing::Test {
protected:
    LogisticsModulePage* make(bool withFab, bool withOnFab) {
        LogisticsModulePage::Config c;
        c.name = "kit";
        c.title = Tr3::same(u"Transferts");
        c.searchHint = Tr3::same(u"Rechercher");
        c.onSearchChanged = [this] { ++searchCalls; };
        c.onRefresh = [this] { ++refreshCalls; };
        c.sectionTitle = Tr3::same(u"Liste");
        if (withFab) c.fabLabel = Tr3::same(u"Nouveau");
        if (withOnFab) c.onFab = [this] { ++fabCalls; };
        content = new QWidget;
        content->setObjectName("kitContent");
        c.content = content;
        page.reset(new LogisticsModulePage(c));
        page->resize(800, 600);
        page->show();
        return page.get();
    }
    std::unique_ptr<LogisticsModulePage> page;
    QWidget* content = nullptr;
    int searchCalls = 0, refreshCalls = 0, fabCalls = 0;
};

TEST_F(LogisticsPageTest, ChoosesItsFormFromLoadingErrorAndContent) {
    using F = LogisticsModulePage::Form;
    using B = LogisticsModulePage::Body;
    struct Row { bool loading; std::optional<QString> error; bool hasContent; F form; B body; };
    const Row rows[] = {
        {true, std::nullopt, false, F::spinner, B::spinner},
        {false, QString("Boom"), false, F::error, B::error},
        {true, QString("Boom"), false, F::error, B::spinner},
        {false, QString("Boom"), true, F::full, B::error},
        {true, std::nullopt, true, F::full, B::spinner},
        {true, QString("Boom"), true, F::full, B::spinner},
        {false, std::nullopt, false, F::full, B::content},
    };
    make(true, true);
    for (const Row& r : rows) {
        page->setState({r.loading, r.error, r.hasContent, 0, {}});
        EXPECT_EQ(page->form(), r.form) << r.loading << r.hasContent;
        EXPECT_EQ(page->body(), r.body) << r.loading << r.hasContent;
        EXPECT_EQ(content->isVisible(), r.form == F::full && r.body == B::content);
    }
}

TEST_F(LogisticsPageTest, RetrySearchAndCounterCallBack) {
    make(true, true);
    page->setState({false, QString("Réseau indisponible"), false, 0, {}});
    EXPECT_EQ(page->errorText(), "Réseau indisponible");
    auto* retry = page->findChild<QPushButton*>("kitErrorRetry");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), "Réessayer");
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(refreshCalls, 1);

    page->setState({false, std::nullopt, true, 0, {{"Total", "3", Qt::red}}});
    EXPECT_EQ(page->findChild<CorvantaText*>("kitCount")->text(), "0");
    auto* search = page->findChild<QLineEdit*>("kitSearch");
    ASSERT_TRUE(search);
    QTest::keyClicks(search, "ab");
    EXPECT_EQ(searchCalls, 2);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(searchCalls, 3);
    EXPECT_EQ(page->searchText(), "ab");
    ASSERT_TRUE(page->findChild<QWidget*>("kitStats"));
    QTest::keyClick(page.get(), Qt::Key_F5);
    EXPECT_EQ(refreshCalls, 2);
}

TEST_F(LogisticsPageTest, FabNeedsBothLabelAndAction) {
    make(true, false);
    EXPECT_EQ(page->fab(), nullptr);
    make(false, true);
    EXPECT_EQ(page->fab(), nullptr);
    make(true, true);
    ASSERT_TRUE(page->fab());
    page->setState({false, std::nullopt, true, 2, {}});
    QTRY_VERIFY(page->fab()->isVisible());
    emit page->fab()->clicked();
    EXPECT_EQ(fabCalls, 1);
}

TEST(LogisticsKitPieces, RowInsetAndStripe) {
    EXPECT_EQ(logisticsRowInset(960), int(std::lround(detailSideInset(960))) + 24);
    EXPECT_EQ(logisticsRowInset(959), int(std::lround(detailSideInset(959))) + 20);
    EXPECT_EQ(logisticsRowInset(400), 16);
    EXPECT_EQ(logisticsRowInset(401), 20);
    LogisticsEntityCard plain({"T", "S", 0, QColor(Qt::blue), {}, {}, {}, std::nullopt});
    EXPECT_EQ(plain.stripeColor(), QColor(Qt::blue));
    EXPECT_FALSE(plain.surface()->isTapEnabled());
    LogisticsEntityCard striped({"T", "S", 0, QColor(Qt::blue), [] {}, {}, {}, QColor(Qt::red)});
    EXPECT_EQ(striped.stripeColor(), QColor(Qt::red));
}

} // namespace
