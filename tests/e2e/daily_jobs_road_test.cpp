// A shop's day end to end, against the local test backend in its own process:
// the demo manager sells two bottles of water, scans the next customer's
// first item while the success sheet still shows (the next cart holds it),
// sells one T-shirt in size M, gives one bottle back, sees the register
// session and the dashboard count what was kept, invoices the partly returned
// sale and opens its PDF on a workstation without a PDF viewer.
#include "e2e/e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/kit/record_list_model.h"
#include "app/pages/dashboard/dashboard_screen.h"
#include "app/pages/invoicing/invoice_detail_screen.h"
#include "app/pages/pos/pos_screen.h"
#include "app/widgets/corvanta_box.h"
#include "services/printing/local_document.h"
#include "support/list_helpers.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Plays one shop day through the window, where each stage feeds the next: the number of the first
// sale is kept to find it again for the return and for the invoice, and the revenue read at the
// start is the baseline for the net at the end. Scans are plain key presses, either into the
// search field or into whatever has the focus. The helpers report failure by value (false, an
// empty string, −1), so the test can assert on them and stop at the broken stage. The document
// opener and the "Save as" picker are replaced by hooks shared by the whole process, which
// TearDown resets.
const QString kWaterCode = QStringLiteral("3760001000016"); // 0.90
const QString kJuiceCode = QStringLiteral("3760001000023"); // 2.40
const QString kShirtCode = QStringLiteral("3760001000900"); // variable: S, M, L

class DailyJobsRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        if (HasFatalFailure()) return;
        signInAsManager();
    }
    // Both hooks hold lambdas that refer to locals of the test body, which are gone by now, so
    // they are cleared first, before the application is deleted.
    void TearDown() override {
        setLocalDocumentOpenerForTesting(nullptr);
        InvoiceDetailScreen::setSaveAsPickerForTesting({});
        E2eFixture::TearDown();
    }
    // Returns false rather than asserting, so that calls can be chained in a condition and the
    // caller decides what a missing widget means.
    bool click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        if (!w) return false;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    // Searches the texts below the widget, not the widget itself, and accepts a partial match:
    // "23,20" is found in "23,20 €". A null widget shows nothing.
    static bool shows(QWidget* w, const QString& text) {
        if (!w) return false;
        for (auto* t : w->findChildren<CorvantaText*>())
            if (t->text().contains(text)) return true;
        return false;
    }
    // Adds up quantities rather than counting lines, so two scans of the same product give 2
    // whether the cart merges them or not. Needs pos to be set.
    double unitsInCart() const {
        double units = 0;
        for (const QJsonObject& line : pos->cartState().cart) units += line.value(u"quantity").toDouble();
        return units;
    }
    // A keyboard-wedge scanner: the code then Enter, into whatever has the focus.
    void wedge(const QString& code) {
        // Asked again for each key, because a key may move the focus, for instance when the sheet
        // closes in the middle of a code. With no focus the window itself gets the key.
        auto target = [&]() -> QWidget* { return QApplication::focusWidget() ? QApplication::focusWidget() : app; };
        for (const QChar ch : code) QTest::keyClicks(target(), QString(ch));
        QTest::keyClick(target(), Qt::Key_Return);
    }
    void scanInField(const QString& code) {
        auto* field = waitFor<QLineEdit>("posSearchField");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Cash, the amount due: the success sheet's sale number.
    QString payCash() {
        // Stops at the first button that does not appear, and the empty result tells the caller
        // that no sale was made.
        if (!click("posCheckout") || !click("payMethod_cash") || !click("confirmPayment")) return {};
        auto* number = waitFor<CorvantaText>("successSaleNumber", 15000);
        // The number is the last word of the label: a text ending in " 17" gives "17".
        return number ? number->text().trimmed().section(u' ', -1) : QString();
    }
    // Shows the dashboard and waits for settled figures. −1 stands for a failure, which the first
    // caller tells apart from a day without sales, where the value is 0.
    double todaysRevenue() {
        home->selectSection(AppSection::dashboard);
        auto* dashboard = app->findChild<DashboardScreen*>();
        if (!dashboard || !QTest::qWaitFor([&] { return dashboard->isVisible() && !dashboard->isLoading() && dashboard->lastData(); }, 10000))
            return -1;
        return dashboard->lastData()->kpis.value(u"ca_jour").toDouble();
    }

    // Set by the test once the point of sale is visible; unitsInCart() dereferences it without a
    // check.
    PosScreen* pos = nullptr;
};
} // namespace

TEST_F(DailyJobsRoadTest, SellScanTheNextSellAVariantReturnOneAndInvoice) {
    // The day may already have sales in the demo data, so the final check compares the difference
    // and not the total.
    const double revenueBefore = todaysRevenue();
    ASSERT_GE(revenueBefore, 0);

    home->selectSection(AppSection::pos);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) && pos->isVisible(); }, 10000));
    ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
    // The register may already be open. If its button does not show within three seconds, the
    // opening is skipped.
    if (waitFor<QWidget>("posOpenRegister", 3000)) {
        ASSERT_TRUE(click("posOpenRegister"));
        auto* amount = waitFor<QLineEdit>("registerOpeningAmount");
        ASSERT_NE(amount, nullptr);
        // Selects any amount already in the field so that the typed 50 replaces it instead of
        // being added to it.
        amount->selectAll();
        QTest::keyClicks(amount, "50");
        ASSERT_TRUE(click("registerOpenSubmit"));
        ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
    }

    // Two bottles of water, paid in cash.
    for (int i = 1; i <= 2; ++i) {
        scanInField(kWaterCode);
        // Each scan has to land before the next is typed, so a lost one is noticed at its own
        // turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return unitsInCart() == i; }, 8000));
    }
    const QString firstSale = payCash();
    ASSERT_FALSE(firstSale.isEmpty());
    ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet"), nullptr);
    // The scan that follows goes to the focused widget, so the sheet must have taken the focus
    // first; otherwise the test would not cover a scan made over the sheet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == app->findChild<QWidget*>("successNewSale"); }, 5000));

    // The next customer's juice is scanned while the sheet still shows: the next cart holds it.
    wedge(kJuiceCode);
    // Exactly 1: the two bottles already paid for are gone and the juice is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unitsInCart() == 1; }, 8000)) << "the first scan after the sale was lost";
    EXPECT_EQ(pos->cartState().cart.first().value(u"product_name").toString(), QStringLiteral("Jus d'orange 1 L"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 5000)) << "the success sheet closed";

    // One T-shirt: the point of sale asks which variant, and sells size M.
    scanInField(kShirtCode);
    CorvantaTapBox* medium = nullptr;
    // The variants are S, M, L; row 1, counting from 0, is expected to be M, which the next line
    // confirms before choosing it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (medium = inTop<CorvantaTapBox>("posVariantRow1")) != nullptr; }, 8000));
    ASSERT_TRUE(shows(medium, "M"));
    emit medium->clicked();
    // The juice and the T-shirt make 2; the shirt is the last line of the cart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unitsInCart() == 2; }, 8000));
    const QJsonObject shirt = pos->cartState().cart.last();
    EXPECT_FALSE(shirt.value(u"variant_id").isNull());
    EXPECT_NEAR(shirt.value(u"unit_price").toDouble(), 19.9, 1e-9);
    ASSERT_FALSE(payCash().isEmpty());
    ASSERT_TRUE(click("successNewSale"));

    // One bottle of the first sale comes back.
    home->selectSection(AppSection::sales);
    auto* sales = waitFor<ListScreenBase>("salesScreen");
    ASSERT_NE(sales, nullptr);
    auto* search = sales->findChild<QLineEdit*>("salesSearch");
    QTest::keyClicks(search, firstSale);
    QTest::keyClick(search, Qt::Key_Return);
    // Waiting for this one title, and not just for the end of loading, keeps the click on row 0
    // from opening another sale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sales->controller()->isLoading() && rowTitles(sales->view()) == QStringList{firstSale}; }, 8000));
    clickRow(sales->view(), 0);
    ASSERT_TRUE(click("saleAction_return"));
    QWidget* water = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (auto* sheet = inTop<QWidget>("saleReturnSheet"))
            for (auto* line : sheet->findChildren<QWidget*>())
                if (line->objectName().startsWith("saleReturnLine_")) water = line;
        return water != nullptr;
    }, 8000));
    // One press returns one of the two bottles, which is why the sale then reads as partly and not
    // fully refunded.
    QTest::mouseClick(water->findChild<QToolButton*>("saleReturnPlus"), Qt::LeftButton);
    QTest::mouseClick(inTop<QPushButton>("saleReturnSubmit"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QPushButton>("confirmButton") != nullptr; }, 4000)) << "asked before it is recorded";
    QTest::mouseClick(inTop<QPushButton>("confirmButton"), Qt::LeftButton);
    // inTop() falls back to the whole window, so null here means that the sheet is gone and not
    // merely covered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QWidget>("saleReturnSheet") == nullptr; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(app->findChild<QWidget*>("saleDetailHero"), "Partiellement remboursée"); }, 8000));
    ASSERT_TRUE(click("saleDetailBack"));

    // What was kept: 2 × 0.90 − 0.90 + 2.40 + 19.90 = 23.20, in the dashboard and the register session.
    EXPECT_NEAR(todaysRevenue() - revenueBefore, 23.20, 0.001) << "the dashboard, shown again, counts the net";
    home->selectSection(AppSection::pos);
    ASSERT_TRUE(click("posCloseRegister"));
    auto* revenue = waitFor<QWidget>("registerSummaryRevenue");
    ASSERT_NE(revenue, nullptr);
    // No baseline is subtracted here, so the session has to contain this test's sales alone. The
    // 50 put in at opening is not part of the revenue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(revenue, "23,20"); }, 8000)) << "the register session counts the net";
    ASSERT_NE(CorvantaModalRoute::topmost(app), nullptr);
    QWidget* focus = QApplication::focusWidget();
    // Escape goes to the focused widget when it lies inside the sheet, otherwise to the sheet
    // itself, so the key cannot end up in the page behind it.
    QTest::keyClick(focus && CorvantaModalRoute::topmost(app)->isAncestorOf(focus) ? focus : CorvantaModalRoute::topmost(app), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 5000));

    // The partly returned sale is invoiced; its PDF opens, here with no viewer: "Save as…".
    home->selectSection(AppSection::invoices);
    auto* invoices = waitFor<ListScreenBase>("invoicesScreen");
    ASSERT_NE(invoices, nullptr);
    auto* header = waitFor<CorvantaTapBox>("invoicesSalesHeader");
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
    CorvantaTapBox* row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* t : app->findChildren<CorvantaTapBox*>())
            if (t->objectName().startsWith("invoicesSale_") && t->isVisible() && t->height() > 0 && shows(t, firstSale)) row = t;
        return row != nullptr;
    }, 8000)) << "the sale is offered for invoicing";
    // 1.80 sold − 0.90 returned = 0.90.
    EXPECT_TRUE(shows(row, "0,90")) << "offered with what was kept";
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    auto* generate = waitFor<CorvantaButton>("invoicesGenerate");
    ASSERT_TRUE(QTest::qWaitFor([&] { return generate->isEnabled(); }, 3000));
    generate->click();
    // Loading over, a row present and the button no longer busy: any one of these alone could hold
    // before the new invoice is listed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !invoices->controller()->isLoading() && invoices->rowCount() > 0 && !generate->isBusy(); }, 10000));
    clickRow(invoices->view(), 0);
    QStringList opened;
    // Has to be in place before the PDF button is pressed. It records the path and answers false,
    // which leads the page to its fallback.
    setLocalDocumentOpenerForTesting([&](const QString& path) {
        opened << path;
        return false; // no PDF viewer on this workstation
    });
    // The folder is deleted with this object at the end of the test, along with the saved copy.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("facture.pdf");
    // Answers at once with the target, so no file dialog waits for a user.
    InvoiceDetailScreen::setSaveAsPickerForTesting([&](QWidget*, const QString&, std::function<void(const QString&)> chosen) { chosen(target); });
    ASSERT_TRUE(click("invoiceDetailPdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QPushButton>("confirmButton") != nullptr; }, 10000));
    // One attempt to open, made before the fallback was offered; its path is that of the kept
    // document.
    ASSERT_EQ(opened.size(), 1);
    QFile kept(opened.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A PDF starts with these four bytes, so an error page or an empty file saved under that name
    // would fail.
    EXPECT_TRUE(kept.read(4) == "%PDF");
    EXPECT_TRUE(shows(CorvantaModalRoute::topmost(app), QDir::toNativeSeparators(opened.first()))) << "says where the document is";
    QTest::mouseClick(inTop<QPushButton>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, 5000));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.read(4) == "%PDF");
}
