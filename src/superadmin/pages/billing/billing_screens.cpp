/*
 * Connects the billing pages and sheets to the console: sections and list screens get factories,
 * routes get handlers that open a sheet, and forms get sample data. The creation routes first pass
 * through a shared helper that makes sure the sheet has its choices, fetching a list answer when
 * the caller's meta lacks them; the detail routes open straight from the row they receive. Results
 * travel back through the route's done callback. One registration call installs all of it, and the
 * only thing kept is what the registries hold.
 */
#include "superadmin/pages/billing/billing_screens.h"

#include "app/kit/form_sheet.h"
#include "app/registry/screen_registry.h"
#include "core/json/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/pages/billing/create_subscription_sheet.h"
#include "superadmin/pages/billing/plan_form_sheet.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"
#include "superadmin/pages/billing/platform_payments_screen.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"
#include "superadmin/pages/billing/platform_subscriptions_screen.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_routes.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// The sheet's choices from the billing tab's meta; when it carries none, from
// the list answer's filters, so a tab opened without them still offers plans
// and currencies. `open` runs once, only while `from` lives.
void billingWithFilters(QWidget* from, const QJsonObject& meta, const char* needed,
                        const std::function<void(const std::function<void(PlatformRead<PlatformListResult>)>&)>& fetch,
                        std::function<void(QJsonObject)> open) {
    // Only the presence of the key counts: an empty "plans" array is still used as is, and other
    // lists missing from the meta do not cause a fetch. On this path the sheet opens at once,
    // before the helper returns.
    if (meta.contains(QLatin1String(needed))) return open(meta);
    // The answer arrives later, when the page may already be destroyed. The open callbacks hold
    // `from` as a plain pointer, so they may run only after this guard has been tested.
    QPointer<QWidget> guard(from);
    fetch([guard, meta, open](PlatformRead<PlatformListResult> r) {
        if (!guard) return;
        // A failed fetch gives empty filters instead of stopping, so the sheet still opens with
        // whatever the meta holds.
        QJsonObject filters = r.ok() ? r.data->filters : QJsonObject{};
        // The meta is laid over the answer and wins on a shared key: with "plans" in the meta and
        // "plans" and "currencies" in the answer, the result has the meta's plans and the answer's
        // currencies.
        for (auto it = meta.begin(); it != meta.end(); ++it) filters.insert(it.key(), it.value());
        open(filters);
    });
}

// Each handler tests `done` before calling it, because a route may be opened without a callback.
// Handlers copy what they need from the request into their lambdas: it comes as a reference, and
// the sheet may open only after a fetch, when the handler has long returned.
void installBillingTabRoutes() {
    ScreenRegistry::route(PlatformRoutes::createSubscription,
                          ScreenRegistry::Handler<PlatformSheetRequest>([](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                              QList<QJsonObject> enterprises;
                              // An empty enterprise object would show up as a blank choice, so the
                              // list stays empty instead; the enterprise id is passed on
                              // separately either way.
                              if (!r.enterprise.isEmpty()) enterprises << r.enterprise;
                              billingWithFilters(from, r.meta, "plans",
                                                 [from](auto cb) {
                                                     PlatformSubscriptionsApi::instance().fetchList(PlatformSubscriptionsQuery{}, from, cb);
                                                 },
                                                 [from, enterprises, id = r.enterpriseId, done](const QJsonObject& filters) {
                                                     QList<QJsonObject> plans;
                                                     // A plan without an "id" is dropped, as are entries
                                                     // that are not objects: {"name": "Pro"} alone never
                                                     // reaches the sheet. When "plans" is missing
                                                     // altogether, the loop does not run and the sheet
                                                     // gets an empty list.
                                                     for (const QJsonValue& p : filters.value(u"plans").toArray())
                                                         if (p.isObject() && p.toObject().contains(u"id")) plans << p.toObject();
                                                     CreateSubscriptionSheet::open(from, enterprises, plans, id,
                                                                                   [done](std::optional<bool> created) {
                                                                                       // The sheet's outcome goes on unchanged, including
                                                                                       // an empty one.
                                                                                       if (done) done(created);
                                                                                   });
                                                 });
                          }));
    ScreenRegistry::route(PlatformRoutes::createInvoice,
                          ScreenRegistry::Handler<PlatformSheetRequest>([](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                              // "currencies" is the key that decides here; a meta that has it
                              // skips the fetch.
                              billingWithFilters(from, r.meta, "currencies",
                                                 [from](auto cb) {
                                                     PlatformInvoicesQuery q;
                                                     // Only the filters of the answer are read, never its
                                                     // rows, so the smallest page is enough.
                                                     q.perPage = 1;
                                                     PlatformInvoicesApi::instance().fetchList(q, from, cb);
                                                 },
                                                 [from, r, done](const QJsonObject& filters) {
                                                     // `r` is captured by value, which copies the whole
                                                     // request, so the enterprise and its id are still
                                                     // valid when the answer comes in.
                                                     CreateInvoiceSheet::open(from, filters, r.enterpriseId, r.enterprise,
                                                                              [done](std::optional<bool> created) {
                                                                                  if (done) done(created);
                                                                              });
                                                 });
                          }));
    ScreenRegistry::route(PlatformRoutes::invoiceDetail,
                          ScreenRegistry::Handler<PlatformSheetRequest>([](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                              // The sheet closes without a result; the tab learns of each write as it happens.
                              InvoiceDetailSheet::open(from, ProductsParse::id(r.row.value(u"id")), r.row, [done] {
                                  // Reports true for each call the sheet makes, so `done` can run
                                  // several times for one opening, or not at all. A caller must
                                  // not treat it as a one-time closing signal.
                                  if (done) done(true);
                              });
                          }));
    ScreenRegistry::route(PlatformRoutes::createPayment,
                          ScreenRegistry::Handler<PlatformSheetRequest>([](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                              // The payment sheet hangs on "manual_methods" rather than on
                              // "currencies", so a meta taken from the invoice side without the
                              // methods leads to a fetch, and its own currencies still win over
                              // the fetched ones.
                              billingWithFilters(from, r.meta, "manual_methods",
                                                 [from](auto cb) {
                                                     PlatformPaymentsQuery q;
                                                     // As for invoices, one row suffices because only the
                                                     // filters are used.
                                                     q.perPage = 1;
                                                     PlatformPaymentsApi::instance().fetchList(q, from, cb);
                                                 },
                                                 [from, r, done](const QJsonObject& filters) {
                                                     CreatePaymentSheet::open(from, filters, r.enterpriseId, r.enterprise,
                                                                              [done](std::optional<CreatePaymentResult> result) {
                                                                                  // A created link opens in the browser from here too.
                                                                                  if (result && !result->manual)
                                                                                      openPaymentLink(ApiRead::textOr(result->answer, QStringLiteral("singpay_payment_url")));
                                                                                  // The caller learns only that a payment was created:
                                                                                  // any result, manual or by link, becomes true, and a
                                                                                  // sheet closed without one passes on an empty value.
                                                                                  // The link is opened before this call, so it does
                                                                                  // not depend on `done` being set.
                                                                                  if (done) done(result ? std::optional<bool>(true) : std::nullopt);
                                                                              });
                                                 });
                          }));
    ScreenRegistry::route(PlatformRoutes::paymentDetail,
                          ScreenRegistry::Handler<PlatformSheetRequest>([](QWidget* from, const PlatformSheetRequest& r, RouteDone done) {
                              // The id is read from the row and the row itself is handed over too,
                              // so the request must carry a row with an "id"; the request's meta
                              // is not used here.
                              PaymentDetailSheet::open(from, ProductsParse::id(r.row.value(u"id")), r.row, [done] {
                                  if (done) done(true);
                              });
                          }));
}

} // namespace

// Registers factories, not widgets: no page or form is built during this call, only when a
// registry runs the lambda. Section pages are created with the parent from their context.
void registerBillingConsoleScreens() {
    PlatformScreens::section(PlatformSection::subscriptions, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformSubscriptionsScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::subscriptionPlans, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformSubscriptionPlansScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::platformInvoices, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformInvoicesScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::platformPayments, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformPaymentsScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::promoCodes, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformPromoCodesScreen(ctx.parent);
    });
    // These screens are created without a parent, so whoever calls the factory has to take
    // ownership of the widget.
    ScreenRegistry::listScreen(QStringLiteral("platformInvoices"), [] { return new PlatformInvoicesScreen; });
    ScreenRegistry::listScreen(QStringLiteral("platformPayments"), [] { return new PlatformPaymentsScreen; });
    // The suites open the creation over a currency and a subscription of enterprise 1.
    ScreenRegistry::form(QStringLiteral("createInvoiceForm"), [] {
        // The sample bypasses the fetching helper and passes its lists directly, under the same
        // "currencies" key the route asks for. The subscription's "enterprise_id" has to stay 1 to
        // match the enterprise named above.
        return CreateInvoiceSheet::form(nullptr, QJsonObject{{"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}}}},
                                                             {"subscriptions", QJsonArray{QJsonObject{{"id", 4}, {"enterprise_id", 1}, {"amount", 29}}}}},
                                        0);
    });
    // The suites open a manual payment over a currency, a method and a plan, its amount typed.
    ScreenRegistry::form(QStringLiteral("createPaymentForm"), [] {
        // The keys mirror the filters that the payment route hands to the sheet, so renaming one
        // there means renaming it here.
        FormSpec f = CreatePaymentSheet::form(nullptr, QJsonObject{{"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}}}},
                                                                   {"manual_methods", QJsonArray{QJsonObject{{"value", "bank_transfer"}, {"label", "Virement"}}}},
                                                                   {"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Pro"}, {"price_monthly", 49}}}}},
                                              0);
        // The loop takes each field by reference, so the change lands in the form that is
        // returned; a copy would lose it. The field is found by its key, and if no field is called
        // "amount" the form goes out unchanged, without an error.
        for (FieldSpec& field : f.fields)
            if (field.key == u"amount") field.initial = QStringLiteral("29.00");
        return f;
    });
    // The lists on the kit join the list contract suite.
    ScreenRegistry::listScreen(QStringLiteral("promoCodes"), [] { return new PlatformPromoCodesScreen; });
    ScreenRegistry::listScreen(QStringLiteral("subscriptions"), [] { return new PlatformSubscriptionsScreen; });
    ScreenRegistry::listScreen(QStringLiteral("plans"), [] { return new PlatformSubscriptionPlansScreen; });
    ScreenRegistry::form(QStringLiteral("planForm"), [] { return PlanFormSheet::form(nullptr, std::nullopt); });
    // The suites open a new coupon over one tenant.
    ScreenRegistry::form(QStringLiteral("promoForm"), [] {
        return PromoCodeFormSheet::form(nullptr, QJsonObject{{"enterprises", QJsonArray{QJsonObject{{"id", 1}, {"name", "Acme"}}}}}, std::nullopt);
    });
    // The suites open the creation over two enterprises and two plans.
    ScreenRegistry::form(QStringLiteral("createSubscriptionForm"), [] {
        // The second enterprise has no email, so the sample holds one record with it and one
        // without. Both plans carry an "id", as the route's own filter requires.
        return CreateSubscriptionSheet::form(nullptr, {QJsonObject{{"id", 1}, {"name", "Acme"}, {"email", "owner@acme.test"}}, QJsonObject{{"id", 2}, {"name", "Bijoux"}}},
                                             {QJsonObject{{"id", 1}, {"name", "Starter"}, {"price_monthly", 29}}, QJsonObject{{"id", 2}, {"name", "Pro"}, {"price_monthly", 49}}},
                                             0);
    });
    ScreenRegistry::form(QStringLiteral("subscriptionEditForm"), [] {
        // Editing needs just the subscription's record, with no lists of enterprises or plans
        // beside it.
        return EditSubscriptionSheet::form(QJsonObject{{"id", 5}, {"status", "active"}, {"billing_cycle", "monthly"}, {"amount", 49}});
    });
    // The sheet routes are installed in the same call, so a single registration covers pages,
    // forms and routes.
    installBillingTabRoutes();
}
