// The application's own backend client against the test backend: sign-in,
// session check, a restart over the same store, restore after expiry, sign-out.
#include "support/backend_harness.h"
#include "support/test_environment.h"

#include "services/api/account_api.h"
#include "services/api/api_service.h"
#include "services/api/brands_api.h"
#include "services/api/categories_api.h"
#include "services/api/enterprise_settings_api.h"
#include "services/api/notifications_api.h"
#include "services/api/pos_api.h"
#include "services/api/products_api.h"
#include "services/api/sales_api.h"
#include "services/api/search_api.h"
#include "services/secure_session_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

using namespace demo_accounts;

namespace {

template <class T, class Start>
std::optional<T> await(Start start) {
    std::optional<T> result;
    QObject receiver;
    start(&receiver, [&result](T value) { result = std::move(value); });
    QElapsedTimer timer;
    timer.start();
    while (!result && timer.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result;
}

class ClientCompatTest : public ::testing::Test {
protected:
    void start(QStringList args = {}) {
        backend_ = std::make_unique<BackendProcess>(std::move(args));
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        qputenv("CORVANTA_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(backend_->port()));
        resetTestEnvironment();
        SecureSessionStorage::instance().useInMemoryStoreForTesting();
        SecureSessionStorage::instance().resetForTesting();
        ApiService::resetForTesting();
    }
    void TearDown() override {
        ApiService::resetForTesting();
        qunsetenv("CORVANTA_API_BASE_URL");
    }

    static std::optional<ApiLoginResult> login(const QString& email, const QString& password,
                                               const ApiService::LoginCodes& codes = {}) {
        return await<ApiLoginResult>([&](QObject* r, auto done) {
            ApiService::instance().login(email, password, codes, r, std::move(done));
        });
    }
    static std::optional<bool> checkSession() {
        return await<bool>([](QObject* r, auto done) { ApiService::instance().checkSession(r, std::move(done)); });
    }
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
    api.applyLoginIdentity(in->userType, in->roleSlug);
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_EQ(api.enterpriseName.value_or(QString()), QStringLiteral("Maison Corvanta Démo"));
    EXPECT_EQ(api.currencySymbol, QStringLiteral("€"));
    EXPECT_TRUE(api.hasPermission(QStringLiteral("settings.view")));
    EXPECT_FALSE(api.hasPermission(QStringLiteral("accounting.view")));
    EXPECT_EQ(api.roleSlug.value_or(QString()), "manager");
    EXPECT_GT(api.unreadNotificationCount, 0);
    EXPECT_TRUE(api.rememberToken().has_value());

    // A new client over the same store is still signed in.
    ApiService::resetForTesting();
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_TRUE(ApiService::instance().hasPermission(QStringLiteral("pos.access")));

    logout();
    ApiService::resetForTesting();
    EXPECT_EQ(checkSession(), std::optional<bool>(false));
}

TEST_F(ClientCompatTest, WrongPasswordAndCodeStep) {
    start();
    const auto wrong = login(kManager, QStringLiteral("nope"));
    ASSERT_TRUE(wrong.has_value());
    EXPECT_FALSE(wrong->success);
    EXPECT_FALSE(wrong->error.value_or(QString()).isEmpty());

    const auto first = login(kOwner, kPassword);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->success);
    EXPECT_TRUE(first->requiresOtp);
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
    start({QStringLiteral("--session-ttl"), QStringLiteral("1")});
    const auto in = login(kCashier, kPassword);
    ASSERT_TRUE(in.has_value() && in->success);
    ApiService::instance().applyLoginIdentity(in->userType, in->roleSlug);
    const std::optional<QString> firstCookie = ApiService::instance().cookie();
    const std::optional<QString> firstToken = ApiService::instance().rememberToken();
    QThread::msleep(2100);
    ApiService::resetForTesting();
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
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

    const auto settings = await<FetchResult<EnterpriseSettingsData>>(
        [](QObject* r, auto done) { EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(r, std::move(done)); });
    ASSERT_TRUE(settings && settings->data) << settings->error.value_or(QString()).toStdString();
    EXPECT_FALSE(settings->data->meta.currencies.isEmpty());
    EXPECT_EQ(settings->data->text(QStringLiteral("currency_code")).value_or(QString()), "EUR");

    const auto preview = await<std::optional<QString>>([](QObject* r, auto done) {
        EnterpriseSettingsApi::fetchReceiptPreviewHtml(QJsonObject{{"format", "thermal"}, {"width_mm", 80}}, r, std::move(done));
    });
    ASSERT_TRUE(preview.has_value());
    EXPECT_TRUE(preview->has_value());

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
    EXPECT_EQ(ApiService::instance().unreadNotificationCount, notes->data->unread);
    const auto chart = await<NotificationChartResult>(
        [](QObject* r, auto done) { NotificationsApi::fetchNotificationChart(QStringLiteral("types"), r, std::move(done)); });
    ASSERT_TRUE(chart.has_value());
    EXPECT_FALSE(chart->error.has_value());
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
    EXPECT_EQ(products->data->pagination.total, 12);
    EXPECT_EQ(products->data->stats.totalProducts, 12);
    ASSERT_TRUE(products->data->meta.has_value());
    EXPECT_EQ(products->data->meta->stockAllowedShopIds.size(), 2);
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

    const auto pos = await<std::optional<PosData>>(
        [](QObject* r, auto done) { PosApi::fetchPosData(std::nullopt, r, std::move(done)); });
    ASSERT_TRUE(pos.has_value() && pos->has_value());
    EXPECT_EQ((*pos)->products.size(), 12);
    EXPECT_EQ((*pos)->taxRates.size(), 3);
    const auto sales = await<std::optional<SalesListResult>>(
        [](QObject* r, auto done) { SalesApi::fetchSalesList(SalesFilters{}, 1, true, r, std::move(done)); });
    ASSERT_TRUE(sales.has_value() && sales->has_value());
    EXPECT_EQ((*sales)->stats.totalSales, 5);
    EXPECT_TRUE((*sales)->meta.has_value());
    const qint64 saleId = (*sales)->sales.first().value("id").toInteger();
    const auto sale = await<std::optional<SalesDetailResult>>(
        [&](QObject* r, auto done) { SalesApi::fetchSaleDetail(saleId, r, std::move(done)); });
    ASSERT_TRUE(sale.has_value() && sale->has_value());
    EXPECT_FALSE((*sale)->items.isEmpty());
}

} // namespace
