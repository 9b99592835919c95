// The hub's module page (the kit's record page) over its load, and the stock and logistics labels.
#include "app/pages/stock/logistics_labels.h"
#include "app/kit/hero.h"
#include "app/kit/record_page.h"
#include "app/widgets/corvanta_box.h"
#include "app/pages/stock/stock_logistics_screen.h"
#include "app/pages/stock/stock_labels.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "support/case_names.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two groups of tests live here. The label table switches the global locale to English, French and
// Turkish in turn and hands each label function the translations current at that moment. The page
// tests drive a RecordPage whose load callback only queues its completion function, so a test
// decides when each load ends and with what error, and can look at the page in between. The last
// test opens a hub module by number and looks for the resulting page among the application's
// top-level windows.
struct StockLabelCase {
    std::string name;
    std::function<QString(const AppLocalizations&)> label;
    QString en, fr, tr;
};
void PrintTo(const StockLabelCase& c, std::ostream* os) { printCaseName(c.name, os); }

class StockLabelsTable : public ::testing::TestWithParam<StockLabelCase> {
protected:
    // Each case ends on Turkish, and the locale outlives the test, while the module page test
    // further down expects French text.
    void TearDown() override { LocaleController::instance().setFromApiCode("fr_FR", false); }
};

TEST_P(StockLabelsTable, ReadsInEachLanguage) {
    const auto& c = GetParam();
    const std::pair<const char*, QString> langs[] = {{"en_US", c.en}, {"fr_FR", c.fr}, {"tr_TR", c.tr}};
    for (const auto& [code, expected] : langs) {
        // The locale has to change before current() is called, since the label function reads its
        // text from the translations passed in.
        LocaleController::instance().setFromApiCode(code, false);
        EXPECT_EQ(c.label(AppLocalizations::current()), expected) << code;
    }
}

// Each helper turns a key into a label function that the table runs later, so the key is captured
// by value; a reference would dangle by then.
const auto filterOf = [](QString key) { return [key](const AppLocalizations& l) { return StockLabels::stockFilterLabel(l, key); }; };
const auto statusOf = [](QString key) { return [key](const AppLocalizations& l) { return StockLabels::status(l, key); }; };
const auto grnOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::grnStatus(l, key); }; };
const auto putOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::putawayStatus(l, key); }; };
const auto countOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::countStatus(l, key); }; };
const auto transferOf = [](QString key) { return [key](const AppLocalizations& l) { return LogisticsLabels::transferStatus(l, key); }; };

// Keys match exactly, without trimming or case folding, and each family has its own fallback: an
// unknown filter such as "LOW" reads as All, an unknown stock status as a dash, and an unknown
// receipt, count or transfer status comes back unchanged. The same key can also read differently
// by family: "completed" is Validé for a receipt, Terminée for a putaway and Clôturé for a count.
INSTANTIATE_TEST_SUITE_P(
    Labels, StockLabelsTable,
    ::testing::Values(
        StockLabelCase{"filter low", filterOf("low"), "Below threshold", "Sous seuil", "Eşiğin altında"},
        StockLabelCase{"filter expired plural", filterOf("expired"), "Expired", "Périmés", "Süresi dolmuş"},
        StockLabelCase{"filter expiry", filterOf("expiry"), "Expiry soon", "DLC proche", "Süresi yakında dolacak"},
        StockLabelCase{"filter leading space is all", filterOf(" low"), "All", "Tous", "Hepsi"},
        StockLabelCase{"filter capitals is all", filterOf("LOW"), "All", "Tous", "Hepsi"},
        StockLabelCase{"filter empty is all", filterOf(""), "All", "Tous", "Hepsi"},
        StockLabelCase{"status ok", statusOf("ok"), "OK", "OK", "Tamam"},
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

// A record's page whose loads the test answers: the kit's record page as the hub's module pages use it.
class LogisticsPageTest : public ::testing::Test {
protected:
    enum class Form { spinner, error, full };
    // Loading counts as the spinner only while no record is held. A reload over a held record
    // therefore stays full, and no record with no load running means the error form.
    Form form() const { return page->isLoading() && !page->hasRecord() ? Form::spinner : (!page->hasRecord() ? Form::error : Form::full); }
    RecordPage* make(bool withFab) {
        RecordPage::Setup s;
        s.name = "kit";
        s.fallbackTitle = Tr3::untranslated(u"Transferts");
        s.heroTitle = s.fallbackTitle;
        s.search = Tr3::untranslated(u"Rechercher");
        s.onSearch = [this] { ++searchCalls; };
        // Storing done without calling it keeps the page loading until answer() runs it.
        s.load = [this](QObject*, std::function<void(std::optional<QString>)> done) { loads << done; };
        s.sectionTitle = Tr3::untranslated(u"Liste");
        if (withFab) s.floating = RecordPage::Floating{Tr3::untranslated(u"Nouveau"), 0, [this] { ++fabCalls; }};
        content = new QWidget;
        content->setObjectName("kitContent");
        s.content = content;
        // Must come before the new page is built and shown, as that queues its first load;
        // clearing afterwards would lose it. It also drops completions that belong to the page
        // about to be replaced.
        loads.clear();
        // reset() destroys any earlier page, so a test may call make() twice, but pointers taken
        // from the first page are dead afterwards.
        page.reset(new RecordPage(std::move(s)));
        page->resize(800, 600);
        page->show();
        return page.get();
    }
    // Ends the oldest waiting load; no error means success. With nothing waiting, the ASSERT
    // leaves only this helper, and the calling test goes on.
    void answer(std::optional<QString> error = std::nullopt) {
        ASSERT_FALSE(loads.isEmpty());
        loads.takeFirst()(std::move(error));
        QApplication::processEvents();
    }
    std::unique_ptr<RecordPage> page;
    QWidget* content = nullptr;
    // Completions not answered yet, oldest first. Its size counts waiting loads, not all loads
    // ever asked for.
    QList<std::function<void(std::optional<QString>)>> loads;
    int searchCalls = 0, fabCalls = 0;
};

TEST_F(LogisticsPageTest, ChoosesItsFormFromTheFrameworkLoad) {
    make(true);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(form(), Form::spinner);
    EXPECT_TRUE(page->findChild<QWidget*>("kitSpinner")->isVisible());
    EXPECT_FALSE(content->isVisible());
    // A first load that fails leaves no record to show, hence the error form rather than an empty
    // page.
    answer(QString("Boom"));
    EXPECT_EQ(form(), Form::error);
    EXPECT_EQ(page->errorText(), "Boom");
    EXPECT_TRUE(page->findChild<QWidget*>("kitError")->isVisible());
    EXPECT_FALSE(content->isVisible());
    page->reload();
    answer();
    EXPECT_EQ(form(), Form::full);
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(page->errorText().isEmpty());
    // A reload while the record is held keeps it in view; only the latest answer counts.
    page->reload();
    page->reload();
    EXPECT_EQ(form(), Form::full);
    answer(QString("Late")); // the older of the two
    EXPECT_EQ(form(), Form::full);
    // This one answers the newest reload, so its error counts, and it replaces the record that was
    // in view.
    answer(QString("Gone"));
    EXPECT_EQ(form(), Form::error);
    EXPECT_EQ(page->errorText(), "Gone");
}

TEST_F(LogisticsPageTest, RetrySearchAndCounterCallBack) {
    make(true);
    answer(QString("Réseau indisponible"));
    EXPECT_EQ(page->errorText(), "Réseau indisponible");
    auto* retry = page->findChild<QPushButton*>("kitRetry");
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    // answer() had emptied the queue, so this single entry is the load started by the retry
    // button.
    EXPECT_EQ(loads.size(), 1) << "Retry loads again";
    answer();

    page->setCount(4);
    page->setFigures({{Tr3::untranslated(u"Total"), "3", 0, qRgb(255, 0, 0)}});
    EXPECT_EQ(page->findChild<CorvantaText*>("kitCount")->text(), "4");
    // value(0) gives a default figure when the list is empty, so a miss fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(page->figures().value(0).value, "3");
    auto* search = page->findChild<QLineEdit*>("kitSearch");
    ASSERT_TRUE(search);
    QTest::keyClicks(search, "ab");
    // One call for each key typed; Return then adds a third without changing the text.
    EXPECT_EQ(searchCalls, 2);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(searchCalls, 3);
    EXPECT_EQ(page->searchText(), "ab");
    ASSERT_TRUE(page->findChild<QWidget*>("kitFigures"));
    QTest::keyClick(page.get(), Qt::Key_F5);
    EXPECT_EQ(loads.size(), 1) << "F5 loads again";
    QTest::mouseClick(page->findChild<QWidget*>("kitAction_refresh"), Qt::LeftButton);
    // The F5 load was never answered, so it still waits beside the new one: 1 + 1 = 2.
    EXPECT_EQ(loads.size(), 2) << "and so does the refresh button";
}

TEST_F(LogisticsPageTest, TheFloatingActionShowsOnlyWhileARecordIsHeld) {
    make(false);
    // Without a floating action in the setup, the page creates no button at all, rather than a
    // hidden one.
    EXPECT_EQ(page->floatingButton(), nullptr);
    make(true);
    ASSERT_TRUE(page->floatingButton());
    EXPECT_FALSE(page->floatingButton()->isVisible()) << "not while loading";
    answer();
    QTRY_VERIFY(page->floatingButton()->isVisible());
    // Emitting the signal runs the callback without depending on the button's position or on
    // simulated mouse input.
    emit page->floatingButton()->clicked();
    EXPECT_EQ(fabCalls, 1);
    // Hiding on request wins even though a record is held.
    page->setFloatingHidden(true);
    EXPECT_FALSE(page->floatingButton()->isVisible());
}

// A module this build does not hold opens a page of its own: its hero and
// "Bientôt disponible", with nothing to load and no figures.
TEST(LogisticsHubModules, AModuleNotInThisBuildOpensItsComingSoonPage) {
    QWidget from;
    from.resize(1280, 720);
    from.show();
    // Number 7 leads to the page named "insights", which the search below relies on.
    StockLogisticsScreen::openModule(&from, 7);
    RecordPage* page = nullptr;
    // The lambda scans the windows afresh on every poll, so a page that appears only after some
    // event processing is still found, and the assignment keeps it for the checks that follow.
    QTRY_VERIFY((page = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<RecordPage*>(w); p && p->objectName() == "insights") return p;
        // The cast gives both returns the same type; with a bare nullptr the lambda's return type
        // could not be deduced.
        return static_cast<RecordPage*>(nullptr);
    }()) != nullptr);
    // Takes over the page so that it is destroyed even when an ASSERT returns early, and before
    // the from widget, which was declared first.
    std::unique_ptr<QWidget> owned(page);
    QTRY_VERIFY(page->hasRecord());
    auto* hero = page->findChild<KitHero*>("insightsHero");
    ASSERT_TRUE(hero);
    QStringList texts;
    for (auto* t : hero->findChildren<CorvantaText*>()) texts << t->text();
    // On a mismatch, all the hero's texts are printed, which shows what the page displayed
    // instead.
    EXPECT_TRUE(texts.contains("Insights IA")) << texts.join('|').toStdString();
    bool soon = false;
    // The label must be visible as well as present, so a hidden one does not satisfy the check.
    for (auto* t : page->findChildren<CorvantaText*>()) soon = soon || (t->text() == "Bientôt disponible" && t->isVisible());
    EXPECT_TRUE(soon);
    EXPECT_FALSE(page->findChild<QWidget*>("insightsFigures")->isVisible());
    page->resize(1280, 720);
    saveScreenshot(page, "logistics_coming_soon_1280x720");
    page->resize(800, 600);
    saveScreenshot(page, "logistics_coming_soon_800x600");
}

} // namespace
