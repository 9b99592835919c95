/*
 * Builds the requests for the shop list, one shop's detail, the charts and the shop writes, and
 * turns the JSON answers into plain records. Reads pass the answer's data object to the fromJson
 * functions, which call one another for the nested blocks. Posted writes meet in shopAction, while
 * deletion builds its own call to the same endpoint; both wrap the caller's callback so that only
 * the outcome gets through. Nothing is kept between calls: each result reaches the caller through
 * its done callback.
 */
#include "services/api/shops_api.h"

#include "services/api/api_family_support.h"
#include "services/api/reports_api.h"

#include <QPointer>

namespace {
const QString kShopsCrud = QStringLiteral("shops-crud");

// An int makes QJsonObject hold the number 1 or 0; a bool inserted directly would be written as
// true or false.
int shopsFlag01(bool on) { return on ? 1 : 0; }

// The writes report success and error only.
ShopsApi::ActionDone withoutMessage(ShopsApi::ActionDone done) {
    // The result is taken by value, so clearing two of its fields touches this copy only. Screens
    // that use these writes must supply their own success text.
    return [done = std::move(done)](ApiActionResult r) {
        r.message.reset();
        r.data.reset();
        done(std::move(r));
    };
}
} // namespace

// ---------------------------------------------------------------- records

ApiQuery ShopsFilters::toQuery() const {
    // An empty search leaves "q" out altogether. The text is not trimmed here, so a single space
    // counts as a search and is sent.
    ApiQuery query;
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    query.addText(QStringLiteral("status"), status).addText(QStringLiteral("type"), type);
    return query;
}

ShopsStats ShopsStats::fromJson(const QJsonObject& json) {
    // The values fill the struct by position, and all four are qint64: reordering the fields of
    // ShopsStats without this list would swap counters with no compile error.
    return {parseInt(json.value(u"total")), parseInt(json.value(u"active")), parseInt(json.value(u"maintenance")),
            parseInt(json.value(u"default_count"))};
}

ShopsMeta ShopsMeta::fromJson(const QJsonObject& json) {
    // Filled by position too, with two lists of the same type: countries must stay first.
    return {ApiRead::objectList(json, QStringLiteral("countries")), ApiRead::objectList(json, QStringLiteral("shop_types"))};
}

ShopsListResult ShopsListResult::fromJson(const QJsonObject& data) {
    ShopsListResult r;
    r.shops = ApiRead::objectList(data, QStringLiteral("shops"));
    r.stats = ShopsStats::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("stats")));
    r.pagination = ApiPage::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("pagination")));
    r.pdfTypes = ApiRead::objectList(data, QStringLiteral("pdf_types"));
    // meta stays unset when the answer has no such object, which lets a caller tell "not sent"
    // from "sent with empty lists" and keep the choices it already has.
    if (const auto meta = ApiRead::object(data, QStringLiteral("meta"))) r.meta = ShopsMeta::fromJson(*meta);
    return r;
}

ShopDetailKpis ShopDetailKpis::fromJson(const QJsonObject& json) {
    ShopDetailKpis k;
    // The two amounts are read as doubles, the counts as whole numbers.
    k.sales = parseDouble(json.value(u"sales"));
    k.salesCount = parseInt(json.value(u"sales_count"));
    k.stockValuation = parseDouble(json.value(u"stock_valuation"));
    k.employees = parseInt(json.value(u"employees"));
    k.productsCount = parseInt(json.value(u"products_count"));
    k.stockUnits = parseInt(json.value(u"stock_units"));
    return k;
}

ShopDetailResult ShopDetailResult::fromJson(const QJsonObject& data) {
    ShopDetailResult r;
    // The record's own default symbol is passed as the fallback, so it is defined in one place,
    // the struct.
    r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), r.currencySymbol);
    r.shop = ApiRead::objectOrEmpty(data, QStringLiteral("shop"));
    r.kpis = ShopDetailKpis::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("kpis")));
    r.recentSales = ApiRead::objectList(data, QStringLiteral("recent_sales"));
    r.employees = ApiRead::objectList(data, QStringLiteral("employees"));
    r.lowStock = ApiRead::objectList(data, QStringLiteral("low_stock"));
    r.stockProducts = ApiRead::objectList(data, QStringLiteral("stock_products"));
    r.warehouses = ApiRead::objectList(data, QStringLiteral("warehouses"));
    return r;
}

QJsonObject ShopSaveFields::toJson() const {
    // saveBody starts the object from the id. The inserts below would replace a key of the same
    // name that it had already set.
    QJsonObject body = detail::saveBody(id);
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("code"), code);
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("address"), address);
    body.insert(QStringLiteral("city"), city);
    body.insert(QStringLiteral("postal_code"), postalCode);
    body.insert(QStringLiteral("phone"), phone);
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("is_default"), shopsFlag01(isDefault));
    body.insert(QStringLiteral("is_active"), shopsFlag01(isActive));
    // Without a country, or with an id below 1, the key is left out rather than sent as 0.
    if (countryId && *countryId >= 1) body.insert(QStringLiteral("country_id"), *countryId);
    // Mode and reason travel together or not at all: with no mode set, a reason that was filled in
    // is dropped. With the mode set to false, 0 is sent along with whatever the reason holds.
    if (maintenanceMode) {
        body.insert(QStringLiteral("maintenance_mode"), shopsFlag01(*maintenanceMode));
        body.insert(QStringLiteral("maintenance_reason"), maintenanceReason);
    }
    // Sent as a JSON string holding JSON text, not as a nested object; "" is sent as it is.
    body.insert(QStringLiteral("settings"), settings);
    return body;
}

// ---------------------------------------------------------------- operations

void ShopsApi::fetchShopsListWithError(const ListOptions& options, QObject* receiver,
                                       std::function<void(FetchResult<ShopsListResult>)> done) {
    ApiQuery q;
    // Everything needed from options is copied into the query here, so the reference need not
    // outlive this call.
    q.add(QStringLiteral("page"), options.page)
        .add(QStringLiteral("per_page"), options.perPage)
        .addOption(QStringLiteral("meta"), options.withMeta)
        .append(options.filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<ShopsListResult>>(
        ApiCall::get(QStringLiteral("shops"), q),
        [](const QJsonObject& answer) { return ShopsListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), EnvelopeVariant::strictRead);
}

void ShopsApi::fetchShopDetailWithError(qint64 id, QObject* receiver,
                                        std::function<void(FetchResult<ShopDetailResult>)> done) {
    // The cookie is loaded first, and its presence is checked only inside the callback. The lambda
    // holds copies of id and done because it may run after this method has returned.
    ApiService::instance().loadCookie(receiver, [id, receiver, done] {
        // Without a session no request is made, and the caller still gets its answer through done.
        if (!ApiService::instance().hasSessionCookie())
            return done(FetchResult<ShopDetailResult>::failure(ApiTexts::sessionExpiredDot()));
        // A refusal without a text still reports "Erreur serveur", so the
        // screen shows an error with a retry rather than nothing at all.
        ApiService::instance().envelopeFetch<FetchResult<ShopDetailResult>>(
            ApiCall::get(QStringLiteral("shops"), ApiQuery{}.add(QStringLiteral("id"), id)),
            [](const QJsonObject& answer) { return ShopDetailResult::fromJson(ApiRead::data(answer)); }, receiver,
            done, EnvelopeVariant::strictRead);
    });
}

void ShopsApi::fetchBoutiquesChart(const QString& type, QObject* receiver,
                                   std::function<void(std::optional<ReportChartData>)> done) {
    // The period is fixed at 30 days for each chart type.
    detail::fetchChart(ApiCall::get(QStringLiteral("boutiques-charts"),
                                    {{QStringLiteral("type"), type}, {QStringLiteral("days"), QStringLiteral("30")}}),
                       detail::ChartRules::organisation, receiver, std::move(done));
}

void ShopsApi::saveShop(const ShopSaveFields& fields, QObject* receiver, ActionDone done) {
    // Creating and editing share this path; the id in fields makes the difference.
    shopAction(fields.toJson(), receiver, std::move(done));
}

void ShopsApi::deleteShop(qint64 id, QObject* receiver, ActionDone done) {
    // The id goes in the query string here, whereas the posted writes carry it in the body. The
    // callback is wrapped on the spot because this call does not pass through shopAction.
    ApiService::instance().actionWrite(ApiCall::del(kShopsCrud, ApiQuery{}.add(QStringLiteral("id"), id)), receiver,
                                       withoutMessage(std::move(done)));
}

void ShopsApi::setShopDefault(qint64 id, QObject* receiver, ActionDone done) {
    shopAction({{QStringLiteral("action"), QStringLiteral("set_default")}, {QStringLiteral("id"), id}}, receiver,
               std::move(done));
}

void ShopsApi::setShopMaintenance(qint64 id, bool on, const QString& reason, QObject* receiver, ActionDone done) {
    // The reason is sent when maintenance is switched off as well, with whatever text the caller
    // gives.
    shopAction({{QStringLiteral("action"), QStringLiteral("maintenance")},
                {QStringLiteral("id"), id},
                {QStringLiteral("maintenance_mode"), shopsFlag01(on)},
                {QStringLiteral("maintenance_reason"), reason}},
               receiver, std::move(done));
}

QString ShopsApi::boutiquesPdfUrl(const QString& type) {
    // Only builds the address; no request is sent here.
    return ApiService::documentAddress(QStringLiteral("boutiques-report"), ApiQuery{{QStringLiteral("type"), type}});
}

void ShopsApi::shopAction(const QJsonObject& body, QObject* receiver, ActionDone done) {
    // Wrapping the callback here gives saveShop, setShopDefault and setShopMaintenance the same
    // trimmed result.
    ApiService::instance().actionWrite(ApiCall::post(kShopsCrud, body).withAccept(), receiver,
                                       withoutMessage(std::move(done)));
}
