/*
 * Drives the billing pages of the console through their widgets while a real backend answers, from
 * the list to the create sheet, the detail sheet and back to the list. Each test selects a
 * section, waits for its list to finish loading, fills in or presses controls found by object
 * name, and then checks what the page shows after the backend has answered. Since the calls are
 * asynchronous, every step that depends on an answer is polled with a timeout before the next one
 * starts. Open sheets are modal routes on the window, so a sheet that has gone from the top is the
 * sign that a submit went through. Screenshots are saved along the way.
 */
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/billing/create_subscription_sheet.h"
#include "superadmin/pages/billing/plan_form_sheet.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"
#include "superadmin/pages/billing/platform_payments_screen.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"
#include "superadmin/pages/billing/platform_subscriptions_screen.h"
#include "superadmin/pages/platform_invoice_pdf_viewer.h"
#include "superadmin/platform_screens.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "app/kit/page_stack.h"
#include "app/widgets/corvanta_box.h"
#include "services/values/money.h"
#include "support/backend_harness.h"
#include "support/console_on_backend.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <cmath>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

class BillingConsole : public ConsoleOnBackend {
protected:
    // Selects the section and returns its page as the expected type, or null when another kind of
    // page is shown. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value, so callers must check the pointer themselves.
    template <class Screen>
    Screen* show(PlatformSection section) {
        home->selectSection(section);
        auto* s = qobject_cast<Screen*>(home->currentPage());
        EXPECT_NE(s, nullptr);
        return s;
    }
    // The sheet or dialog in front, or null when none is open. The tests wait for null to know
    // that a sheet has closed.
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(window.get()); }
    // Asks through the application's own API and waits for the answer. Only an exact name counts,
    // as the search can return similar ones. The result is 0 when nothing matches or the read
    // fails, which callers rule out with an assertion.
    qint64 enterpriseNamed(const QString& name) {
        qint64 id = 0;
        bool done = false;
        PlatformEnterprisesQuery q;
        q.q = name;
        PlatformEnterprisesApi::instance().fetchList(q, window.get(), [&](PlatformRead<PlatformListResult> r) {
            if (r.ok())
                for (const QJsonObject& e : r.data->items)
                    if (e.value("name").toString() == name) id = e.value("id").toInteger();
            done = true;
        });
        // The QTRY macros leave the enclosing function with a bare return, which would not compile
        // in one that returns an id. The small void lambda gives them a function to leave.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 15000); }();
        return id;
    }
};

TEST_F(BillingConsole, AnInvoiceIsCreatedOpenedWithItsPdfAndPaidIntoTheRevenue) {
    auto* screen = show<PlatformInvoicesScreen>(PlatformSection::platformInvoices);
    ASSERT_TRUE(screen);
    auto* list = screen->list();
    // The wait covers both conditions: a list that has stopped loading but holds no rows would not
    // do for the steps below.
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && list->rowCount() > 0, 15000);
    // The revenue before the test's own invoice; demo invoices already count towards it, so only
    // the difference is checked later.
    const double paidBefore = screen->stats().value("revenue_paid").toDouble();
    const qint64 second = enterpriseNamed(QStringLiteral("Atelier Second"));
    ASSERT_GT(second, 0);
    screen->openCreate();
    // FormSheet::of must not be given a missing route, so the route is tested first and the
    // assertion catches both cases.
    FormSheet* sheet = top() ? FormSheet::of(top()) : nullptr;
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->objectName(), "createInvoice");
    sheet->setValue("enterprise_id", second);
    // Amounts are typed with a decimal comma, as a French user would. 120,50 and 24,10 must arrive
    // as 120.5 and 24.1 and come back as a total of 144,60.
    sheet->findChild<QLineEdit*>("createInvoice_amount")->setText("120,50");
    sheet->findChild<QLineEdit*>("createInvoice_tax_amount")->setText("24,10");
    sheet->setValue("status", "sent");
    sheet->findChild<QPushButton*>("createInvoiceSubmit")->click();
    // First the sheet closes, then the list reloads. Reading the first row before the reload is
    // over could return the row that was on top before.
    QTRY_VERIFY_WITH_TIMEOUT(!top(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && list->rowCount() > 0, 15000);
    const QJsonObject row = list->model()->rowAt(0); // newest first
    EXPECT_EQ(row.value("enterprise_name").toString(), "Atelier Second");
    EXPECT_TRUE(row.value("total_label").toString().startsWith("144,60"));
    EXPECT_DOUBLE_EQ(row.value("total_amount").toDouble(), 144.6);

    screen->openDetail(row);
    auto* detail = top() ? top()->findChild<InvoiceDetailSheet*>() : nullptr;
    ASSERT_TRUE(detail);
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isLoading(), 15000);
    // Presses the action whose visible label matches. The comma expression clicks and then returns
    // true; false means that the invoice does not offer that action now.
    auto press = [&](const QString& label) {
        for (QPushButton* b : detail->findChildren<QPushButton*>("invoiceAction"))
            if (b->text() == label) return b->click(), true;
        return false;
    };
    ASSERT_TRUE(press("Voir le PDF"));
    PlatformInvoicePdfViewer* pdf = nullptr;
    // The viewer may sit inside the main window, be a window of its own or be a child of another
    // top-level window, so all three places are searched.
    auto findViewer = [&]() -> PlatformInvoicePdfViewer* {
        if (auto* inside = window->findChild<PlatformInvoicePdfViewer*>()) return inside;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<PlatformInvoicePdfViewer*>(w)) return v;
            else if (auto* c = w->findChild<PlatformInvoicePdfViewer*>()) return c;
        return nullptr;
    };
    // The assignment inside the condition runs again on each poll, so pdf holds the viewer as soon
    // as it exists.
    QTRY_VERIFY_WITH_TIMEOUT((pdf = findViewer()) != nullptr, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!pdf->isLoading(), 15000);
    EXPECT_FALSE(pdf->error().has_value()) << pdf->error().value_or(QString()).toStdString();
    EXPECT_GE(pdf->pageCount(), 1);
    saveScreenshot(pdf->window(), "billing_invoice_pdf");
    // Escape leaves the viewer, as its back arrow does, and the invoice sheet is there again.
    QPointer<PlatformInvoicePdfViewer> viewer = pdf;
    pdf->activateWindow();
    QTest::keyClick(pdf->window(), Qt::Key_Escape);
    // Closing may delete the viewer or merely hide it. The QPointer turns null on deletion, so the
    // check does not touch a freed widget.
    QTRY_VERIFY_WITH_TIMEOUT(viewer.isNull() || !viewer->isVisible(), 5000);
    ASSERT_TRUE(press("Marquer payée"));
    // The detail sheet shows the new status first, then the list behind it reloads; the revenue is
    // read only after both.
    QTRY_VERIFY_WITH_TIMEOUT(detail->shown().value("status").toString() == "paid", 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 15000);
    EXPECT_NEAR(screen->stats().value("revenue_paid").toDouble() - paidBefore, 144.6, 0.001);
    const auto* shown = screen->findChild<CorvantaText*>("listKpiValue");
    ASSERT_TRUE(shown);
    // The expected text is built by the same formatter as elsewhere in the application, so this
    // checks the rounding and style of the figure and not only its value.
    EXPECT_EQ(shown->text(), Money::text(paidBefore + 144.6, Money::Style::whole)) << "money reads as it does everywhere";

    // The enterprise's own page lists it.
    bool listed = false, done = false;
    PlatformEnterprisesApi::instance().fetchDetail(second, window.get(), [&](PlatformRead<PlatformEnterpriseDetailResult> r) {
        if (r.ok())
            for (const QJsonObject& i : r.data->invoices) listed = listed || i.value("id").toInteger() == row.value("id").toInteger();
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    EXPECT_TRUE(listed);
}

TEST_F(BillingConsole, APendingPaymentIsRecordedThenMarkedPaidWithItsHistory) {
    auto* screen = show<PlatformPaymentsScreen>(PlatformSection::platformPayments);
    ASSERT_TRUE(screen);
    auto* list = screen->list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && list->rowCount() > 0, 15000);
    const qint64 second = enterpriseNamed(QStringLiteral("Atelier Second"));
    ASSERT_GT(second, 0);
    // The payment methods come from the backend's filter options. Using the first one keeps the
    // test valid if the choices change.
    const auto methods = list->filterOptions().value("manual_methods").toArray();
    ASSERT_FALSE(methods.isEmpty());
    screen->openCreate();
    FormSheet* sheet = top() ? FormSheet::of(top()) : nullptr;
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->objectName(), "createPayment");
    sheet->setValue("enterprise_id", second);
    sheet->findChild<QLineEdit*>("createPayment_amount")->setText("80,00");
    // The status choice is looked up as a plain QWidget, which has no click(), so a real mouse
    // event is sent to it.
    QTest::mouseClick(sheet->findChild<QWidget*>("createPaymentStatus_pending"), Qt::LeftButton);
    sheet->findChild<QCheckBox*>("createPayment_link_plan")->click(); // no plan to activate
    sheet->setValue("payment_method", methods.first().toObject().value("value"));
    sheet->submit();
    QTRY_VERIFY_WITH_TIMEOUT(!top(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 15000);
    std::optional<QJsonObject> row;
    // The new payment is found by enterprise, amount and status together, since its id is not
    // known here and demo payments may share one of these values. If several match, the last one
    // is kept.
    for (const QJsonObject& r : list->model()->rows())
        if (r.value("enterprise_name") == "Atelier Second" && r.value("amount").toDouble() == 80 && r.value("status") == "pending") row = r;
    ASSERT_TRUE(row) << "the recorded payment is listed";

    screen->openDetail(*row);
    auto* detail = top() ? top()->findChild<PaymentDetailSheet*>() : nullptr;
    ASSERT_TRUE(detail);
    // The sheet opens on the list row and then reads the full record. Pressing an action waits for
    // that read.
    QTRY_VERIFY_WITH_TIMEOUT(detail->recordRead(), 15000);
    detail->press("Marquer comme payé");
    QTRY_VERIFY_WITH_TIMEOUT(detail->shown().value("status").toString() == "completed", 15000);
    QStringList history;
    // The history entries are collected afresh on every poll, because the sheet may rebuild them
    // when the payment is read again. Without the clear, texts from earlier polls would pile up.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        history.clear();
        for (auto* h : detail->findChildren<CorvantaText*>("paymentHistoryEntry")) history << h->text();
        return history.join(" | ").contains("Marqué payé");
    }(), 15000);
    saveScreenshot(window.get(), "billing_payment_detail");
}

TEST_F(BillingConsole, ACouponIsCreatedThenEditedOverItsFreshRecord) {
    auto* screen = show<PlatformPromoCodesScreen>(PlatformSection::promoCodes);
    ASSERT_TRUE(screen);
    auto* list = screen->list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && list->rowCount() > 0, 15000);
    screen->openCreate();
    FormSheet* form = top() ? FormSheet::of(top()) : nullptr;
    ASSERT_TRUE(form);
    // Typed key by key, so the input's own handling of keystrokes runs. The code is entered in
    // lower case and must be listed as E2E-ETE.
    QTest::keyClicks(form->findChild<QLineEdit*>("promoForm_codeInput"), "e2e-ete");
    QTest::keyClicks(form->findChild<QLineEdit*>("promoForm_value"), "15");
    form->findChild<QPushButton*>("promoFormSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!top(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 15000);
    std::optional<QJsonObject> row;
    // Polls for the row itself, as the list may be idle for a moment before its reload has
    // started.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        for (const QJsonObject& r : list->model()->rows())
            if (r.value("code") == "E2E-ETE") row = r;
        return row.has_value();
    }(), 15000);

    screen->openDetail(*row);
    auto* detail = top() ? top()->findChild<PromoCodeDetailSheet*>() : nullptr;
    ASSERT_TRUE(detail);
    QTRY_VERIFY_WITH_TIMEOUT(detail->recordRead(), 15000);
    detail->press("Modifier");
    // The order of the conditions matters: there must be a route, it must hold a form, and that
    // form must have read the current record. Typing earlier could be overwritten by the record
    // when it arrives.
    QTRY_VERIFY_WITH_TIMEOUT(top() && FormSheet::of(top()) && FormSheet::of(top())->recordRead(), 15000);
    // The first form closed after the create, so the pointer has to be fetched again before use.
    form = FormSheet::of(top());
    auto* value = form->findChild<QLineEdit*>("promoForm_value");
    EXPECT_EQ(form->findChild<QLineEdit*>("promoForm_codeInput")->text(), "E2E-ETE");
    // The field already holds the old value. Selecting it first makes the typed 20 replace it;
    // otherwise the digits would be added to what is there.
    value->selectAll();
    QTest::keyClicks(value, "20");
    form->findChild<QPushButton*>("promoFormSubmit")->click();
    // Comparing with the earlier pointer shows that the edit returned to the same detail sheet and
    // did not open a second one.
    QTRY_VERIFY_WITH_TIMEOUT(top() && top()->findChild<PromoCodeDetailSheet*>() == detail, 15000);
    // The old record may still be shown at this point, so the wait is for the new value, 20, and
    // not just for a finished read.
    QTRY_VERIFY_WITH_TIMEOUT(detail->recordRead() && detail->shown().value("value").toDouble() == 20, 15000);
    EXPECT_EQ(detail->shown().value("code").toString(), "E2E-ETE");
}

TEST_F(BillingConsole, TheFiveScreensAndTheirCreateSheetsOnDemoData) {
    const struct { PlatformSection section; const char* name; } sections[] = {
        {PlatformSection::subscriptions, "subscriptions"}, {PlatformSection::subscriptionPlans, "plans"},
        {PlatformSection::platformInvoices, "invoices"},   {PlatformSection::platformPayments, "payments"},
        {PlatformSection::promoCodes, "promo_codes"}};
    // Each section is opened at a wide and a small window size, so layouts that depend on the
    // width are both built and captured.
    for (const QSize& size : {QSize(1280, 720), QSize(800, 600)}) {
        window->resize(size);
        for (const auto& s : sections) {
            home->selectSection(s.section);
            QWidget* page = home->currentPage();
            ASSERT_TRUE(page) << s.name;
            // The page may be the list itself or contain it, so the cast is tried first and the
            // search in its children second.
            auto* kitList = qobject_cast<ListScreenBase*>(page);
            if (!kitList) kitList = page->findChild<ListScreenBase*>();
            ASSERT_TRUE(kitList) << s.name;
            // the demo data fills every list
            QTRY_VERIFY_WITH_TIMEOUT(!kitList->controller()->isLoading() && kitList->rowCount() > 0, 15000);
            if (qobject_cast<PlatformSubscriptionPlansScreen*>(page)) EXPECT_EQ(kitList->rowCount(), 3);
            for (int i = 0; i < 3; ++i) QApplication::processEvents(); // children added to a shown page appear on the next turn
            // The width ends each file name, as in billing_plans_1280 and
            // billing_plans_create_800, so the two passes do not overwrite each other.
            const QString suffix = QStringLiteral("_%1").arg(size.width());
            saveScreenshot(window.get(), QStringLiteral("billing_%1%2").arg(QLatin1String(s.name), suffix));
            QPushButton* create = nullptr;
            // The create button is recognised by the end of its object name. Names containing
            // "Empty" are skipped, so the button meant here is the page's regular one.
            for (auto* b : page->findChildren<QPushButton*>())
                if (b->objectName().endsWith("Create") && !b->objectName().contains("Empty")) create = b;
            ASSERT_TRUE(create) << s.name;
            create->click();
            QTRY_VERIFY_WITH_TIMEOUT(top() != nullptr, 15000);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            saveScreenshot(window.get(), QStringLiteral("billing_%1_create%2").arg(QLatin1String(s.name), suffix));
            top()->closeWithoutValue();
            // The sheet must be gone before the next section is selected; otherwise the wait for a
            // new sheet would be met by the old one.
            QTRY_VERIFY_WITH_TIMEOUT(top() == nullptr, 5000);
        }
    }
}

TEST_F(BillingConsole, TheBillingTabRoutesAreInstalledAndAPresetEnterpriseNeedsNoList) {
    // These routes are opened by name from other pages, so a missing registration would show up
    // only at run time.
    for (bool installed : {ScreenRegistry::has(PlatformRoutes::createSubscription), ScreenRegistry::has(PlatformRoutes::createInvoice),
                           ScreenRegistry::has(PlatformRoutes::invoiceDetail), ScreenRegistry::has(PlatformRoutes::createPayment),
                           ScreenRegistry::has(PlatformRoutes::paymentDetail)})
        EXPECT_TRUE(installed);
    const qint64 e = enterpriseNamed(QStringLiteral("Bijouterie Solène"));
    ASSERT_GT(e, 0);
    // Two levels of optional: the outer one tells whether the callback has run at all, the inner
    // one whether the sheet closed with a value.
    std::optional<std::optional<bool>> result;
    PlatformSheetRequest request;
    // The request carries both the id and the enterprise's own record, so the sheet can name the
    // enterprise without fetching a list to choose from.
    request.enterpriseId = e;
    request.enterprise = QJsonObject{{"id", e}, {"name", "Bijouterie Solène"}, {"email", "contact@solene.test"}};
    ScreenRegistry::open(window.get(), PlatformRoutes::createSubscription, request, [&](std::optional<bool> r) { result = r; });
    // The tab gave no plans: they come from the subscriptions answer.
    QTRY_VERIFY_WITH_TIMEOUT(top() && FormSheet::of(top()) && FormSheet::of(top())->objectName() == "createSubscription", 15000);
    FormSheet* sheet = FormSheet::of(top());
    EXPECT_TRUE(sheet->findChild<QWidget*>("createSubscription_notice"));
    int planTiles = 0;
    // Each matching name adds 1 and any other adds 0. The demo data has three plans, so three
    // tiles mean that the fetched plans reached the sheet.
    for (QWidget* w : sheet->findChildren<QWidget*>())
        planTiles += w->objectName().startsWith("createSubscriptionPlan_");
    EXPECT_EQ(planTiles, 3);
    top()->closeWithoutValue();
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    EXPECT_FALSE(result->has_value()); // closed without a write
}

} // namespace
