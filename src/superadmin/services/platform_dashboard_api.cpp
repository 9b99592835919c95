/*
 * Fetches the dashboard in one request and turns its raw JSON into numbers, texts and lists on
 * demand. fromJson stores the KPI, chart and recent parts as they came, and the accessors convert
 * a value each time they are called, without a further request. Parsing is strict about the three
 * parts, which must be objects when present, but the chart and recent accessors give empty results
 * for missing or misshapen content.
 */
#include "superadmin/services/platform_dashboard_api.h"

#include "services/products/products_parse.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>

namespace {
// A part that must be an object when present: absent or null give an empty one.
QJsonObject dashboardPart(const QJsonObject& d, const QString& key) {
    const QJsonValue v = d.value(key);
    if (v.isUndefined() || v.isNull()) return {};
    if (!v.isObject()) throw ApiReadError(QStringLiteral("\"%1\" n'est pas un objet").arg(key));
    return v.toObject();
}

// Lenient where dashboardPart throws: a wrong type counts as an empty array, so one bad chart does
// not fail the whole dashboard.
QJsonArray dashboardArray(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    return v.isArray() ? v.toArray() : QJsonArray{};
}

QString dashboardText(const QJsonValue& v) { return ApiRead::text(v).value_or(QString()); }
} // namespace

PlatformDashboardData PlatformDashboardData::fromJson(const QJsonObject& d) {
    PlatformDashboardData r;
    r.kpis = dashboardPart(d, QStringLiteral("kpis"));
    r.charts = dashboardPart(d, QStringLiteral("charts"));
    r.recent = dashboardPart(d, QStringLiteral("recent"));
    const QJsonValue symbol = d.value(u"currency_symbol");
    // An absent or null symbol leaves the field as the struct was built.
    if (!symbol.isUndefined() && !symbol.isNull()) r.currencySymbol = dashboardText(symbol);
    r.generatedAt = ApiRead::text(d.value(u"generated_at"));
    return r;
}

qint64 PlatformDashboardData::kpiInt(const QString& key) const { return ProductsParse::integer(kpis.value(key)); }

// Plain digits without grouping: 12500 gives "12500", whatever the locale.
QString PlatformDashboardData::kpiCount(const QString& key) const { return QString::number(kpiInt(key)); }

QString PlatformDashboardData::kpiLabel(const QString& key, const QString& fallback) const {
    const auto t = ApiRead::text(kpis.value(key));
    // Trimming serves the test only. Blank text gives the fallback, but " 12 " is returned with
    // its blanks.
    if (t && !t->trimmed().isEmpty()) return *t;
    return fallback;
}

QString PlatformDashboardData::kpiHealthScore() const {
    const QJsonValue v = kpis.value(u"health_avg_score");
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().isEmpty()) || (v.isBool() && !v.toBool()))
        return QStringLiteral("—");
    const double score = ProductsParse::decimal(v);
    // Written as a negation so that NaN, for which every ordered comparison is false, gives the
    // dash along with zero and negative scores.
    if (!(score > 0)) return QStringLiteral("—");
    // The interface language's decimal mark ("56,9" in French).
    if (score == std::floor(score)) return QLocale().toString(static_cast<qint64>(score));
    // 56.87 becomes 568.7, rounds to 569 and shows as 56.9. Wholeness was tested before rounding,
    // so 56.96 shows as 57.0 while an exact 57 has no decimal.
    return QLocale().toString(std::round(score * 10.0) / 10.0, 'f', 1);
}

QJsonObject PlatformDashboardData::chart(const QString& key) const {
    const QJsonValue v = charts.value(key);
    return v.isObject() ? v.toObject() : QJsonObject{};
}

QStringList PlatformDashboardData::chartLabels(const QString& key) const {
    QStringList out;
    for (const QJsonValue& v : dashboardArray(chart(key), QStringLiteral("labels"))) out << dashboardText(v);
    return out;
}

// Each element yields one number, with 0.0 for what cannot be read, so positions still match the
// labels: ["12.5", "x", 3] gives 12.5, 0, 3.
QList<double> PlatformDashboardData::chartValues(const QString& key) const {
    QList<double> out;
    for (const QJsonValue& v : dashboardArray(chart(key), QStringLiteral("values"))) {
        if (v.isDouble()) {
            out << v.toDouble();
            continue;
        }
        // A point is the only decimal mark here: "1,5" does not read.
        bool ok = false;
        const double d = dashboardText(v).trimmed().toDouble(&ok);
        out << (ok && std::isfinite(d) ? d : 0.0);
    }
    return out;
}

QStringList PlatformDashboardData::chartColors(const QString& key) const {
    QStringList out;
    for (const QJsonValue& v : dashboardArray(chart(key), QStringLiteral("colors"))) out << dashboardText(v);
    return out;
}

QList<QJsonObject> PlatformDashboardData::recentList(const QString& key) const {
    QList<QJsonObject> out;
    // Entries that are not objects are skipped, so the result can be shorter than the array.
    for (const QJsonValue& v : dashboardArray(recent, key))
        if (v.isObject()) out << v.toObject();
    return out;
}

PlatformDashboardApi& PlatformDashboardApi::instance() {
    static PlatformDashboardApi api;
    return api;
}

void PlatformDashboardApi::fetchOverview(QObject* receiver, std::function<void(PlatformRead<PlatformDashboardData>)> done) {
    platformRead<PlatformDashboardData>(platformUri(path), &PlatformDashboardData::fromJson, receiver, std::move(done));
}
