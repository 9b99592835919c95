/*
 * Turns raw customer records into what the customer screens show: a row with ready texts and
 * parsed numbers, and the filter options converted between typed lists and the JSON form a list
 * screen holds. customersHeldMeta reads those options back from a list.
 */
#include "app/pages/customers/customers_shared.h"

#include "app/kit/list_screen.h"
#include "app/pages/customers/customers_labels.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QJsonArray>

namespace {
QString customersDashIfMissing(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    // Only a missing or null field gets the dash; a present value that cannot be read as text
    // gives an empty string.
    if (v.isNull() || v.isUndefined()) return QStringLiteral("—");
    return ApiRead::text(v).value_or(QString());
}
QJsonArray customersArrayOf(const QList<QJsonObject>& list) {
    QJsonArray a;
    for (const QJsonObject& o : list) a.append(o);
    return a;
}
} // namespace

CustomerRow CustomerRow::from(const QJsonObject& c) {
    CustomerRow r;
    r.id = ProductsParse::id(c.value(u"id"));
    r.name = CustomersLabels::fullName(c);
    r.email = customersDashIfMissing(c, "email");
    r.phone = customersDashIfMissing(c, "phone");
    r.balance = ProductsParse::decimal(c.value(u"balance"));
    r.creditLimit = ProductsParse::decimal(c.value(u"credit_limit"));
    r.active = CustomersLabels::isActive(c);
    // The source record stays with the row, so fields not copied above remain readable.
    r.map = c;
    return r;
}

QJsonObject customersMetaJson(const CustomersMeta& meta) {
    return {{"shops", customersArrayOf(meta.shops)}, {"countries", customersArrayOf(meta.countries)}};
}

CustomersMeta customersMetaOf(const QJsonObject& options) { return CustomersMeta::fromJson(options); }

std::optional<CustomersMeta> customersHeldMeta(const ListScreenBase* list) {
    // An empty options object counts as none held.
    if (!list || list->filterOptions().isEmpty()) return std::nullopt;
    return customersMetaOf(list->filterOptions());
}

Tone customersBalanceTone(double balance) { return balance > 0 ? Tone::danger : Tone::success; }
