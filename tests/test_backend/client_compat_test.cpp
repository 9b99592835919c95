// The application's own backend client against the test backend: sign-in,
// session check, a restart over the same store, restore after expiry, sign-out.
#include "support/await.h"
#include "support/backend_harness.h"
#include "support/test_environment.h"

#include "services/api/account_api.h"
#include "services/api/api_service.h"
#include "services/api/brands_api.h"
#include "services/api/cash_register_api.h"
#include "services/api/categories_api.h"
#include "services/api/enterprise_settings_api.h"
#include "services/api/notifications_api.h"
#include "services/api/pos_api.h"

#include <QTest>
#include "services/api/products_api.h"
#include "services/api/sales_api.h"
#include "services/api/search_api.h"
#include "services/printing/receipt_documents_api.h"
#include "services/secure_session_storage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QObject>
#include <gtest/gtest.h>
#include <optional>

using namespace demo_accounts;

namespace {

// Drives the application's own client classes against a real backend process and checks what they
// make of its answers. Each test starts its own process, connects the client to it, signs in, and
// applies the returned identity before it checks the session; the later calls rely on that state
// in the ApiService singleton. The client answers through callbacks, and this helper turns each
// one into an optional that the tests treat as empty when no answer came. Where the answer is
// itself optional, the outer level tells whether it arrived and the inner one whether it holds a
// value.
template <class T, class Start>
std::optional<T> await(Start start) {
    return awaitForReceiver<T>(std::move(start), 15000);
}

// Holds the backend process of one test. GoogleTest builds a new fixture object for each test, so
// brands, sales and register sessions made in one test do not reach the next through this process.
class ClientCompatTest : public ::testing::Test {
protected:
    // Each test calls this first, with the command line options it needs. The client is connected
    // only after the process has started, because the port comes from it. The function returns
    // void because the fatal assertion inside requires it.
    void start(QStringList args = {}) {
        backend_ = std::make_unique<BackendProcess>(std::move(args));
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        connectClientTo(backend_->port());
    }
    // Runs before the fixture is destroyed, so the client is released while the backend process
    // object still exists.
    void TearDown() override { releaseClient(); }

    // The codes are left out for a first attempt. An account that asks for a code is signed in by
    // a second call with the same email and password plus the code.
    static std::optional<ApiLoginResult> login(const QString& email, const QString& password,
                                               const ApiService::LoginCodes& codes = {}) {
        return await<ApiLoginResult>([&](QObject* r, auto done) {
            ApiService::instance().login(email, password, codes, r, std::move(done));
        });
    }
    // Has three outcomes: true or false as the client reports it, or empty without an answer.
    // Comparing with an optional that holds true therefore rejects both of the others.
    static std::optional<bool> checkSession() {
        return await<bool>([](QObject* r, auto done) { ApiService::instance().checkSession(r, std::move(done)); });
    }
    // The sign-out callback carries no value, so a small adapter passes true to fit the waiting
    // helper. That true only says the callback ran, not how the backend answered.
    static void logout() {
        std::optional<bool> done = await<bool>([](QObject* r, auto finished) {
            ApiService::instance().logout(r, [finished] { finished(true); });
        });
        ASSERT_TRUE(done.has_value());
    }

    std::unique_ptr<BackendProcess> backend_;
};

TEST_F(ClientCompatTest, SignInCheckRestartAndSignOut) {
    start();
    const auto in = login(kManager, kPassword);
    ASSERT_TRUE(in.has_value());
    ASSERT_TRUE(in->success) << in->error.value_or(QString()).toStdString();
    ApiService& api = ApiService::instance();
    // The user type and role from the sign-in answer are handed to the client before the session
    // check, the same order as in the other tests.
    api.applyLoginIdentity(in->userType, in->roleSlug);
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_EQ(api.enterpriseName.value_or(QString()), QStringLiteral("Maison Corvanta Démo"));
    EXPECT_EQ(api.currencySymbol, QStringLiteral("€"));
    EXPECT_TRUE(api.hasPermission(QStringLiteral("settings.view")));
    // The manager sets up the workstation's printers from the point of sale.
    EXPECT_TRUE(api.hasPermission(QStringLiteral("hardware.printer")));
    // The manager can view the settings but not manage them, so this catches a client that grants
    // every permission asked for.
    EXPECT_FALSE(api.hasPermission(QStringLiteral("settings.manage")));
    EXPECT_EQ(api.roleSlug.value_or(QString()), "manager");
    // The unread count follows the answer of the check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return api.unreadNotificationCount > 0; }, 5000));
    EXPECT_TRUE(api.rememberToken().has_value());

    // A new client over the same store is still signed in.
    ApiService::resetForTesting();
    // No sign-in happens on this new client, so a true result has to rest on what the earlier one
    // left in the store.
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_TRUE(ApiService::instance().hasPermission(QStringLiteral("pos.access")));

    logout();
    // The reset drops the client's memory, so the false result below shows that sign-out left
    // nothing in the store that could restore the session.
    ApiService::resetForTesting();
    EXPECT_EQ(checkSession(), std::optional<bool>(false));
}

TEST_F(ClientCompatTest, WrongPasswordAndCodeStep) {
    start();
    // A refused password is still an answer: the outer optional is filled, success is false and
    // the error text is not empty.
    const auto wrong = login(kManager, QStringLiteral("nope"));
    ASSERT_TRUE(wrong.has_value());
    EXPECT_FALSE(wrong->success);
    EXPECT_FALSE(wrong->error.value_or(QString()).isEmpty());

    const auto first = login(kOwner, kPassword);
    ASSERT_TRUE(first.has_value());
    // A correct password counts as success even though the code is still missing. Callers have to
    // look at requiresOtp as well before they treat the user as signed in.
    EXPECT_TRUE(first->success);
    EXPECT_TRUE(first->requiresOtp);
    // The code is taken from the backend process through the harness, and its length is checked
    // before it is used, so a missing code fails here and not in the second sign-in.
    const QString code = backend_->lastCodeFor(kOwner);
    ASSERT_EQ(code.size(), 6);
    const auto done = login(kOwner, kPassword, {code, {}});
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->success) << done->error.value_or(QString()).toStdString();
    EXPECT_FALSE(done->requiresOtp);
    ApiService::instance().applyLoginIdentity(done->userType, done->roleSlug);
    EXPECT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_EQ(ApiService::instance().roleSlug.value_or(QString()), "owner");
}

TEST_F(ClientCompatTest, AnExpiredSessionIsRestoredSilently) {
    // Sessions are given a lifetime of 600, so moving the clock by 601 below puts this one just
    // past its end without any real waiting.
    start({QStringLiteral("--enable-faults"), QStringLiteral("--session-ttl"), QStringLiteral("600")});
    const auto in = login(kCashier, kPassword);
    ASSERT_TRUE(in.has_value() && in->success);
    ApiService::instance().applyLoginIdentity(in->userType, in->roleSlug);
    // Both values are copied before the reset, because afterwards the singleton no longer holds
    // the state of the first sign-in.
    const std::optional<QString> firstCookie = ApiService::instance().cookie();
    const std::optional<QString> firstToken = ApiService::instance().rememberToken();
    ASSERT_EQ(BackendClient(backend_->port()).moveClock(601).status, 200);
    ApiService::resetForTesting();
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    // The check succeeded after expiry, and both cookie and remember token have to differ from the
    // first pair: restoring opens a new session and replaces the token instead of reusing it.
    EXPECT_NE(ApiService::instance().cookie(), firstCookie);
    EXPECT_NE(ApiService::instance().rememberToken(), firstToken);
    EXPECT_EQ(ApiService::instance().roleSlug.value_or(QString()), "cashier");
}

// Each read of the client, through its own strict readers, against the answers.
TEST_F(ClientCompatTest, TheClientReadsEveryAnswerShape) {
    start();
    const auto in = login(kManager, kPassword);
    ASSERT_TRUE(in.has_value() && in->success);
    ApiService::instance().applyLoginIdentity(in->userType, in->roleSlug);
    ASSERT_EQ(checkSession(), std::optional<bool>(true));

    // The outer optional says that the callback ran; the data inside is filled only when the
    // client could read the answer, and otherwise the error text explains the failure.
    const auto settings = await<FetchResult<EnterpriseSettingsData>>(
        [](QObject* r, auto done) { EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(r, std::move(done)); });
    ASSERT_TRUE(settings && settings->data) << settings->error.value_or(QString()).toStdString();
    EXPECT_FALSE(settings->data->meta.currencies.isEmpty());
    EXPECT_EQ(settings->data->text(QStringLiteral("currency_code")).value_or(QString()), "EUR");

    // The two optionals are checked apart: a missing outer value means no answer came, a missing
    // inner one means the client got no preview from it.
    const auto preview = await<std::optional<QString>>([](QObject* r, auto done) {
        EnterpriseSettingsApi::fetchReceiptPreviewHtml(QJsonObject{{"format", "thermal"}, {"width_mm", 80}}, r, std::move(done));
    });
    ASSERT_TRUE(preview.has_value());
    EXPECT_TRUE(preview->has_value());

    // A part of a word is searched here, and the first hit has to be a product with a sale price,
    // which the client reads into typed fields.
    const auto search = await<FetchResult<GlobalSearchResult>>(
        [](QObject* r, auto done) { SearchApi::fetchGlobalSearchWithError(QStringLiteral("caf"), false, 15, r, std::move(done)); });
    ASSERT_TRUE(search && search->data) << search->error.value_or(QString()).toStdString();
    ASSERT_FALSE(search->data->results.isEmpty());
    EXPECT_EQ(search->data->results.first().entity.value_or(QString()), "product");
    EXPECT_TRUE(search->data->results.first().salePrice.has_value());

    const auto profile = await<FetchResult<EmployeeProfileData>>(
        [](QObject* r, auto done) { AccountApi::fetchProfileWithError(r, std::move(done)); });
    ASSERT_TRUE(profile && profile->data) << profile->error.value_or(QString()).toStdString();
    EXPECT_EQ(profile->data->assignedShops.size(), 2);
    EXPECT_FALSE(profile->data->sessions.isEmpty());

    const auto notes = await<FetchResult<NotificationsListData>>(
        [](QObject* r, auto done) { NotificationsApi::fetchNotificationsWithError(1, QStringLiteral("unread"), r, std::move(done)); });
    ASSERT_TRUE(notes && notes->data) << notes->error.value_or(QString()).toStdString();
    EXPECT_FALSE(notes->data->items.isEmpty());
    // Reading the list also has to keep the shared unread count of the client in step: the
    // singleton must show the same number as the answer just read.
    EXPECT_EQ(ApiService::instance().unreadNotificationCount, notes->data->unread);
    const auto chart = await<NotificationChartResult>(
        [](QObject* r, auto done) { NotificationsApi::fetchNotificationChart(QStringLiteral("types"), r, std::move(done)); });
    ASSERT_TRUE(chart.has_value());
    EXPECT_FALSE(chart->error.has_value());
    // Labels and values are two parallel lists matched by position, so a chart can be drawn only
    // if their lengths agree.
    EXPECT_EQ(chart->labels.size(), chart->values.size());
    const auto alerts = await<FetchResult<AlertsListResult>>(
        [](QObject* r, auto done) { NotificationsApi::fetchAlertsWithError(AlertsFilters{}, true, r, std::move(done)); });
    ASSERT_TRUE(alerts && alerts->data) << alerts->error.value_or(QString()).toStdString();
    EXPECT_GT(alerts->data->stats.out, 0);
    EXPECT_TRUE(alerts->data->meta.has_value());

    ProductsListRequest request;
    request.withMeta = true;
    const auto products = await<FetchResult<ProductsListResult>>(
        [&](QObject* r, auto done) { ProductsApi::fetchProductsListWithError(request, r, std::move(done)); });
    ASSERT_TRUE(products && products->data) << products->error.value_or(QString()).toStdString();
    // The total counts the whole catalogue and not the rows of the page received, so it stays 45
    // whatever the page size is.
    EXPECT_EQ(products->data->pagination.total, 45);
    EXPECT_EQ(products->data->stats.totalProducts, 45);
    ASSERT_TRUE(products->data->meta.has_value());
    EXPECT_EQ(products->data->meta->stockAllowedShopIds.size(), 2);
    // The id comes from the list just read, so the detail request below asks for a product that is
    // known to exist.
    const qint64 productId = products->data->data.first().value("id").toInteger();
    const auto product = await<std::optional<QJsonObject>>(
        [&](QObject* r, auto done) { ProductsApi::fetchProductDetailRaw(productId, r, std::move(done)); });
    ASSERT_TRUE(product.has_value() && product->has_value());
    const auto categories = await<QList<QJsonObject>>(
        [](QObject* r, auto done) { CategoriesApi::fetchCategories(r, std::move(done)); });
    ASSERT_TRUE(categories.has_value());
    EXPECT_EQ(categories->size(), 4);
    const auto brands = await<BrandsListResult>(
        [](QObject* r, auto done) { BrandsApi::fetchBrandsListWithError(QString(), r, std::move(done)); });
    ASSERT_TRUE(brands && brands->data);
    EXPECT_TRUE(brands->stats.has_value());

    // No shop is given here, while the register test asks for shop 1. The answer carries all 45
    // products at once, with no paging.
    const auto pos = await<std::optional<PosData>>(
        [](QObject* r, auto done) { PosApi::fetchPosData(std::nullopt, r, std::move(done)); });
    ASSERT_TRUE(pos.has_value() && pos->has_value());
    EXPECT_EQ((*pos)->products.size(), 45);
    EXPECT_EQ((*pos)->taxRates.size(), 3);
    const auto sales = await<std::optional<SalesListResult>>(
        [](QObject* r, auto done) { SalesApi::fetchSalesList(SalesFilters{}, 1, true, r, std::move(done)); });
    ASSERT_TRUE(sales.has_value() && sales->has_value());
    EXPECT_EQ((*sales)->stats.totalSales, 30);
    EXPECT_TRUE((*sales)->meta.has_value());
    // The first listed sale supplies the id for the detail request, which has to return at least
    // one item line.
    const qint64 saleId = (*sales)->sales.first().value("id").toInteger();
    const auto sale = await<std::optional<SalesDetailResult>>(
        [&](QObject* r, auto done) { SalesApi::fetchSaleDetail(saleId, r, std::move(done)); });
    ASSERT_TRUE(sale.has_value() && sale->has_value());
    EXPECT_FALSE((*sale)->items.isEmpty());
}

// The point of sale and the register back office through the client's own
// operations: open, sell, hold, live cart, close, then the back office.
TEST_F(ClientCompatTest, TheClientRunsARegisterDay) {
    start({QStringLiteral("--password-iterations"), QStringLiteral("1000")});
    const auto in = login(kCashier, kPassword);
    ASSERT_TRUE(in.has_value() && in->success);
    ApiService::instance().applyLoginIdentity(in->userType, in->roleSlug);
    ASSERT_EQ(checkSession(), std::optional<bool>(true));

    // Before the register is opened, the answer arrives but holds no session: the outer optional
    // is filled and the inner one is empty.
    const auto none = await<std::optional<QJsonObject>>([](QObject* r, auto done) { PosApi::fetchPosSession(1, r, std::move(done)); });
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    // Opens the register of shop 1 with 50.0 in cash. That amount returns in the closing count at
    // the end of the test.
    const auto opened = await<std::optional<QJsonObject>>([](QObject* r, auto done) { PosApi::openPosRegister(1, 50.0, r, std::move(done)); });
    ASSERT_TRUE(opened.has_value() && opened->has_value());
    const qint64 session = (*opened)->value("id").toInteger();
    const auto current = await<std::optional<QJsonObject>>([](QObject* r, auto done) { PosApi::fetchPosSession(1, r, std::move(done)); });
    ASSERT_TRUE(current.has_value() && current->has_value());
    // Asking again has to find the session just opened, which shows that it is kept by the backend
    // and not only returned once.
    EXPECT_EQ((*current)->value("id").toInteger(), session);

    const auto pos = await<std::optional<PosData>>([](QObject* r, auto done) { PosApi::fetchPosData(1, r, std::move(done)); });
    ASSERT_TRUE(pos.has_value() && pos->has_value());
    const QJsonObject product = (*pos)->products.first();
    // One line of quantity 1 without discount, so the sale total equals the product's price. The
    // same line serves the paid sale, the held sale and the live cart.
    const QJsonObject line{{"product_id", product.value("id")}, {"variant_id", QJsonValue::Null},
                           {"product_name", product.value("name")}, {"quantity", 1.0},
                           {"unit_price", product.value("sale_price")}, {"discount_percent", 0.0}, {"discount_amount", 0.0}};
    const double price = product.value("sale_price").toDouble();
    // Builds the sale for both cases. A held sale carries no register session, while a paid one is
    // tied to the session opened above; the other fields stay the same.
    const auto saleMap = [&](bool hold, double paid) {
        return QJsonObject{{"items", QJsonArray{line}}, {"shop_id", 1}, {"pos_session_id", hold ? QJsonValue::Null : QJsonValue(session)},
                           {"payment_method", "cash"}, {"amount_paid", paid}, {"payment_reference", QJsonValue::Null},
                           {"is_hold", hold}, {"is_credit", false}, {"customer_id", QJsonValue::Null},
                           {"discount_type", "none"}, {"discount_value", 0.0}};
    };
    // Pays 5 more than the price, so the change has to be 5. Each sale in this test gets its own
    // new reference.
    const auto sold = await<QJsonObject>([&](QObject* r, auto done) { PosApi::completeSale(saleMap(false, price + 5), PosApi::newSaleReference(), r, std::move(done)); });
    ASSERT_TRUE(sold.has_value());
    ASSERT_FALSE(sold->contains("error")) << sold->value("error").toString().toStdString();
    const PosCompletedSale shown = PosCompletedSale::fromAnswer(*sold, price, price + 5);
    ASSERT_TRUE(shown.id.has_value());
    EXPECT_NEAR(shown.change, 5.0, 1e-9);
    EXPECT_EQ(shown.paymentStatus.value_or(QString()), "paid");
    // The same sale with nothing paid is neither held nor on credit, so it has to come back with
    // an error text.
    const auto refused = await<QJsonObject>([&](QObject* r, auto done) { PosApi::completeSale(saleMap(false, 0), PosApi::newSaleReference(), r, std::move(done)); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->value("error").toString().isEmpty());

    // Paying 0 is accepted here because the sale is only put on hold; the call just above was
    // refused with the same amount.
    const auto held = await<QJsonObject>([&](QObject* r, auto done) { PosApi::completeSale(saleMap(true, 0), PosApi::newSaleReference(), r, std::move(done)); });
    ASSERT_TRUE(held.has_value() && held->contains("id"));
    const auto pending = await<QList<QJsonObject>>([](QObject* r, auto done) { PosApi::fetchPendingSales(r, std::move(done)); });
    ASSERT_TRUE(pending.has_value());
    // Exactly one entry is expected, so neither the completed sale nor the refused one may appear
    // among the pending sales.
    ASSERT_EQ(pending->size(), 1);
    const auto resumed = await<std::optional<QJsonObject>>([&](QObject* r, auto done) {
        PosApi::fetchPendingSale(held->value("id").toInteger(), r, std::move(done));
    });
    ASSERT_TRUE(resumed.has_value() && resumed->has_value());
    EXPECT_EQ((*resumed)->value("items").toArray().size(), 1);

    const QJsonObject cart{{"cart", QJsonArray{line}}, {"discountType", "none"}, {"discountValue", 0.0}};
    const auto pushed = await<std::optional<QJsonObject>>([&](QObject* r, auto done) {
        PosApi::pushPosLiveCart(cart, QStringLiteral("desk_1_1"), session, r, std::move(done));
    });
    ASSERT_TRUE(pushed.has_value() && pushed->has_value());
    // The first push to this session gives version 1. The pull below has to show 1 again, because
    // reading the cart does not raise the version.
    EXPECT_EQ(PosLiveCartState::fromJson(**pushed).version, 1);
    const auto pulled = await<std::optional<QJsonObject>>([&](QObject* r, auto done) { PosApi::fetchPosLiveCart(session, r, std::move(done)); });
    ASSERT_TRUE(pulled.has_value() && pulled->has_value());
    const PosLiveCartState state = PosLiveCartState::fromJson(**pulled);
    EXPECT_EQ(state.version, 1);
    // The cart is optional in the state, so its presence is asserted before it is dereferenced on
    // the next line.
    ASSERT_TRUE(state.cart.has_value());
    EXPECT_EQ(state.cart->value("cart").toArray().size(), 1);
    const auto cleared = await<bool>([&](QObject* r, auto done) { PosApi::clearPosLiveCart(session, r, std::move(done)); });
    EXPECT_EQ(cleared, std::optional<bool>(true));

    const auto receipt = await<std::optional<QString>>([&](QObject* r, auto done) {
        ReceiptDocumentsApi::fetchReceiptHtml(*shown.id, r, std::move(done));
    });
    ASSERT_TRUE(receipt.has_value() && receipt->has_value());

    // The drawer should hold the opening 50 plus the price, since the 5 of change went back to the
    // customer. The count given is 1 less: with a price of 12, 61 is counted against 62, a
    // difference of -1.
    const auto closed = await<std::optional<QJsonObject>>([&](QObject* r, auto done) {
        PosApi::closePosRegister(session, 50.0 + price - 1.0, QStringLiteral("écart"), r, std::move(done));
    });
    ASSERT_TRUE(closed.has_value() && closed->has_value());
    EXPECT_NEAR((*closed)->value("cash_difference").toDouble(), -1.0, 1e-9);

    const auto overview = await<CashRegisterOverviewFetch>([](QObject* r, auto done) {
        CashRegisterApi::fetchCashRegisterOverview(CashRegisterFilters{}, true, r, std::move(done));
    });
    ASSERT_TRUE(overview.has_value() && overview->data.has_value()) << overview->error.value_or(QString()).toStdString();
    EXPECT_EQ(overview->data->stats.sessionsClosed, 1);
    // The missing 1 at closing makes this the one session counted with a negative difference.
    EXPECT_EQ(overview->data->stats.cashDifferenceNegative, 1);
    EXPECT_TRUE(overview->data->meta.has_value());
    const auto sessions = await<CashRegisterSessionsResult>([](QObject* r, auto done) {
        CashRegisterApi::fetchCashRegisterSessions(CashRegisterFilters{}, 1, r, std::move(done));
    });
    ASSERT_TRUE(sessions.has_value());
    EXPECT_FALSE(sessions->error.has_value());
    EXPECT_EQ(sessions->items.size(), 1);
    const auto detail = await<CashRegisterDetailResult>([&](QObject* r, auto done) {
        CashRegisterApi::fetchCashRegisterDetail(session, r, std::move(done));
    });
    ASSERT_TRUE(detail.has_value() && detail->session.has_value());
    // Only the completed sale belongs to the session. The refused sale was not recorded and the
    // held one carried no session id.
    EXPECT_EQ(detail->sales.size(), 1);
    // The cash sum is the price of the sale and not the amount handed over, which was 5 higher.
    EXPECT_NEAR(detail->salesSummary.value("cash").toDouble(), price, 1e-9);
}

// The brand and category families' own writes and reads against the resource engine.
TEST_F(ClientCompatTest, TheClientKeepsBrandsAndCategories) {
    start({QStringLiteral("--password-iterations"), QStringLiteral("1000")});
    const auto in = login(kManager, kPassword);
    ASSERT_TRUE(in.has_value() && in->success);
    ApiService::instance().applyLoginIdentity(in->userType, in->roleSlug);
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    // A 1x1 PNG as the client sends a picture.
    const QString png = QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==");

    // No id means that a new brand is created. The spaces around the name are there on purpose:
    // the stored name checked below has none.
    const auto made = await<ApiActionResult>([&](QObject* r, auto done) {
        BrandsApi::saveBrand(std::nullopt, QStringLiteral("  Maison Lune "), png, false, r, std::move(done));
    });
    ASSERT_TRUE(made && made->success) << made->error.value_or(QString()).toStdString();
    EXPECT_EQ(made->message.value_or(QString()), QStringLiteral("Marque créée"));
    ASSERT_TRUE(made->data.has_value());
    const qint64 brand = made->data->value("id").toInteger();
    EXPECT_EQ(made->data->value("name").toString(), QStringLiteral("Maison Lune"));
    EXPECT_TRUE(made->data->value("logo_url").toString().endsWith(".png"));

    // The name differs from the first only in its capitals and still has to be refused, so brand
    // names are compared without regard to case.
    const auto twice = await<ApiActionResult>([&](QObject* r, auto done) {
        BrandsApi::saveBrand(std::nullopt, QStringLiteral("maison lune"), std::nullopt, false, r, std::move(done));
    });
    ASSERT_TRUE(twice.has_value());
    EXPECT_FALSE(twice->success);
    // A refusal carries its text in the error and leaves the message empty; a success fills the
    // message. Callers can tell the two apart by these fields too.
    EXPECT_FALSE(twice->message.has_value());
    EXPECT_EQ(twice->error.value_or(QString()), QStringLiteral("Une marque porte déjà ce nom"));

    const auto listed = await<BrandsListResult>(
        [](QObject* r, auto done) { BrandsApi::fetchBrandsListWithError(QStringLiteral("lune"), r, std::move(done)); });
    ASSERT_TRUE(listed && listed->data) << listed->error.value_or(QString()).toStdString();
    ASSERT_EQ(listed->data->size(), 1);
    // The search narrows the rows but not the statistics: one row matches "lune", while the total
    // counts all 3 brands, the two present at the start and the new one.
    EXPECT_EQ(listed->stats->totalBrands, 3);
    EXPECT_EQ(listed->stats->withLogo, 1);
    // With an id, the same call updates the brand. No picture is sent and the flag is true, which
    // removes the logo, as the detail read below confirms.
    const auto renamed = await<ApiActionResult>([&](QObject* r, auto done) {
        BrandsApi::saveBrand(brand, QStringLiteral("Maison Soleil"), std::nullopt, true, r, std::move(done));
    });
    ASSERT_TRUE(renamed && renamed->success) << renamed->error.value_or(QString()).toStdString();
    EXPECT_EQ(renamed->message.value_or(QString()), QStringLiteral("Marque mise à jour"));
    const auto brandShown = await<std::optional<QJsonObject>>(
        [&](QObject* r, auto done) { BrandsApi::fetchBrandDetail(brand, r, std::move(done)); });
    ASSERT_TRUE(brandShown && brandShown->has_value());
    EXPECT_EQ((*brandShown)->value("name").toString(), QStringLiteral("Maison Soleil"));
    EXPECT_TRUE((*brandShown)->value("logo_url").isNull()); // the logo was removed
    // A brand in use stays; an unused one goes, and is then unknown.
    const auto terroir = await<BrandsListResult>(
        [](QObject* r, auto done) { BrandsApi::fetchBrandsListWithError(QStringLiteral("Terroir"), r, std::move(done)); });
    ASSERT_TRUE(terroir && terroir->data && terroir->data->size() == 1);
    const qint64 used = terroir->data->first().value("id").toInteger();
    // A product count above zero is the reason this brand cannot be deleted, so it is checked
    // before the refusal is tested.
    EXPECT_GT(terroir->data->first().value("products_count").toInteger(), 0);
    const auto refused = await<ApiActionResult>([&](QObject* r, auto done) { BrandsApi::deleteBrand(used, r, std::move(done)); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->success);
    EXPECT_FALSE(refused->error.value_or(QString()).isEmpty());
    const auto gone = await<ApiActionResult>([&](QObject* r, auto done) { BrandsApi::deleteBrand(brand, r, std::move(done)); });
    ASSERT_TRUE(gone && gone->success) << gone->error.value_or(QString()).toStdString();
    const auto missing = await<std::optional<QJsonObject>>(
        [&](QObject* r, auto done) { BrandsApi::fetchBrandDetail(brand, r, std::move(done)); });
    // For a deleted brand the call still answers, but with an empty inner value, so an unknown id
    // is told apart from no answer.
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());

    // No parent is set, so this category is created at the root level. The object is used again
    // further down for the update that has to be refused.
    CategorySave parent;
    parent.name = QStringLiteral("Boulangerie");
    parent.description = QStringLiteral("Pains et viennoiseries");
    parent.sortOrder = 2;
    const auto root = await<ApiActionResult>([&](QObject* r, auto done) { CategoriesApi::saveCategory(parent, r, std::move(done)); });
    ASSERT_TRUE(root && root->success) << root->error.value_or(QString()).toStdString();
    EXPECT_EQ(root->message.value_or(QString()), QStringLiteral("Catégorie créée"));
    const qint64 rootId = root->data->value("id").toInteger();
    CategorySave child;
    child.name = QStringLiteral("Viennoiseries");
    // The id the backend gave the first category makes this one its child, so the parent has to be
    // saved first.
    child.parentId = rootId;
    child.imageBase64 = png;
    const auto sub = await<ApiActionResult>([&](QObject* r, auto done) { CategoriesApi::saveCategory(child, r, std::move(done)); });
    ASSERT_TRUE(sub && sub->success) << sub->error.value_or(QString()).toStdString();
    const qint64 subId = sub->data->value("id").toInteger();
    EXPECT_EQ(sub->data->value("parent_id").toInteger(), rootId);

    const auto roots = await<QList<QJsonObject>>([](QObject* r, auto done) { CategoriesApi::fetchCategories(r, std::move(done)); });
    ASSERT_TRUE(roots.has_value());
    // The four categories present at the start and "Boulangerie" make 5; the child "Viennoiseries"
    // is left out of this read.
    EXPECT_EQ(roots->size(), 5); // the root level only
    CategoriesListRequest children;
    // Setting a parent limits the list to its direct children, here the one just created.
    children.parentId = rootId;
    const auto under = await<CategoriesListResult>(
        [&](QObject* r, auto done) { CategoriesApi::fetchCategoriesListWithError(children, r, std::move(done)); });
    ASSERT_TRUE(under && under->data) << under->error.value_or(QString()).toStdString();
    ASSERT_EQ(under->data->size(), 1);
    EXPECT_EQ(under->data->first().value("name").toString(), QStringLiteral("Viennoiseries"));
    CategoriesListRequest every;
    // Asks for every level at once: 5 root categories and 1 child make 6, while the root count in
    // the statistics stays at 5.
    every.all = true;
    const auto all = await<CategoriesListResult>(
        [&](QObject* r, auto done) { CategoriesApi::fetchCategoriesListWithError(every, r, std::move(done)); });
    ASSERT_TRUE(all && all->data && all->stats);
    EXPECT_EQ(all->data->size(), 6);
    EXPECT_EQ(all->stats->totalCategories, 6);
    EXPECT_EQ(all->stats->rootCategories, 5);
    const auto rootShown = await<std::optional<QJsonObject>>(
        [&](QObject* r, auto done) { CategoriesApi::fetchCategoryDetail(rootId, r, std::move(done)); });
    ASSERT_TRUE(rootShown && rootShown->has_value());
    EXPECT_EQ((*rootShown)->value("children").toArray().size(), 1);
    EXPECT_EQ((*rootShown)->value("description").toString(), QStringLiteral("Pains et viennoiseries"));

    // A category under its own child, and a parent with children deleted, are refused.
    parent.id = rootId;
    // With its id set, the object now updates the existing category. Placing it under its own
    // child would make each the parent of the other, so a walk up the tree would never reach a
    // root.
    parent.parentId = subId;
    const auto loop = await<ApiActionResult>([&](QObject* r, auto done) { CategoriesApi::saveCategory(parent, r, std::move(done)); });
    ASSERT_TRUE(loop.has_value());
    EXPECT_FALSE(loop->success);
    EXPECT_FALSE(loop->message.has_value());
    // The refused move left the tree as it was, so this category still has its child and cannot be
    // deleted.
    const auto busy = await<ApiActionResult>([&](QObject* r, auto done) { CategoriesApi::deleteCategory(rootId, r, std::move(done)); });
    ASSERT_TRUE(busy.has_value());
    EXPECT_FALSE(busy->success);
    // The child goes first, because its parent is refused as long as it has children; in the
    // reverse order the first deletion would fail.
    for (const qint64 id : {subId, rootId}) {
        const auto removed = await<ApiActionResult>([&](QObject* r, auto done) { CategoriesApi::deleteCategory(id, r, std::move(done)); });
        ASSERT_TRUE(removed && removed->success) << removed->error.value_or(QString()).toStdString();
    }
}

} // namespace
