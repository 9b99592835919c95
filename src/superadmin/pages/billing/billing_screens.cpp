#include "superadmin/pages/billing/billing_screens.h"

#include "services/products/products_parse.h"

#include <QPointer>
#include "superadmin/navigation/platform_console_hooks.h"
#include "superadmin/navigation/platform_routes.h"
#include "superadmin/pages/billing/create_subscription_sheet.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"
#include "superadmin/pages/billing/platform_payments_screen.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"
#include "superadmin/pages/billing/platform_subscriptions_screen.h"

void registerBillingConsoleScreens() {
    PlatformScreens::section(PlatformSection::subscriptions, [](const PlatformSectionContext&) -> QWidget* {
        return new PlatformSubscriptionsScreen;
    });
    PlatformScreens::section(PlatformSection::subscriptionPlans, [](const PlatformSectionContext&) -> QWidget* {
        return new PlatformSubscriptionPlansScreen;
    });
    ScreenRegistry::route(PlatformRoutes::createSubscription,
                          ScreenRegistry::Handler<PlatformSheetRequest>(
                              [](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                                  QList<QJsonObject> enterprises;
                                  if (!r.enterprise.isEmpty()) enterprises << r.enterprise;
                                  CreateSubscriptionSheet::open(from, enterprises, BillingText::objects(r.meta.value(u"plans")),
                                                                r.enterpriseId, [done](std::optional<bool> created) {
                                                                    if (done) done(created);
                                                                });
                              }));
    PlatformScreens::section(PlatformSection::platformInvoices, [](const PlatformSectionContext&) -> QWidget* {
        return new PlatformInvoicesScreen;
    });
    ScreenRegistry::route(PlatformRoutes::createInvoice,
                          ScreenRegistry::Handler<PlatformSheetRequest>(
                              [](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                                  CreateInvoiceSheet::open(from, r.meta, r.enterpriseId, r.enterprise,
                                                           [done](std::optional<bool> created) {
                                                               if (done) done(created);
                                                           });
                              }));
    ScreenRegistry::route(PlatformRoutes::invoiceDetail,
                          ScreenRegistry::Handler<PlatformSheetRequest>(
                              [](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                                  // The sheet closes without a result; the tab learns of writes as they happen.
                                  InvoiceDetailSheet::open(from, ProductsParse::id(r.row.value(u"id")), r.row, [done] {
                                      if (done) done(true);
                                  });
                              }));
    PlatformScreens::section(PlatformSection::platformPayments, [](const PlatformSectionContext&) -> QWidget* {
        return new PlatformPaymentsScreen;
    });
    ScreenRegistry::route(PlatformRoutes::createPayment,
                          ScreenRegistry::Handler<PlatformSheetRequest>(
                              [](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                                  QPointer<QWidget> opener(from);
                                  CreatePaymentSheet::open(from, r.meta, r.enterpriseId, r.enterprise,
                                                           [done, opener](std::optional<CreatePaymentResult> result) {
                                                               // A created link opens in the browser from here too.
                                                               if (result && !result->manual && opener)
                                                                   billingOpenPaymentLink(BillingText::text(result->answer, "singpay_payment_url"));
                                                               if (done) done(result ? std::optional<bool>(true) : std::nullopt);
                                                           });
                              }));
    ScreenRegistry::route(PlatformRoutes::paymentDetail,
                          ScreenRegistry::Handler<PlatformSheetRequest>(
                              [](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                                  PaymentDetailSheet::open(from, ProductsParse::id(r.row.value(u"id")), r.row, [done] {
                                      if (done) done(true);
                                  });
                              }));
    PlatformScreens::section(PlatformSection::promoCodes, [](const PlatformSectionContext&) -> QWidget* {
        return new PlatformPromoCodesScreen;
    });
}
