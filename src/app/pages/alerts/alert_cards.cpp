/*
 * Turns one alert's JSON entry into display text and then into a RowCard. alertEntryCard is the
 * entry point for a whole card: it picks title, icon, status and buttons by kind, and takes its
 * lines from the smaller functions here. Those functions keep no state, so a card depends on its
 * entry, its kind and the interface language. alertProductId also decides whether a card gets
 * buttons, and the alerts screen applies the same test before acting.
 */
#include "app/pages/alerts/alert_cards.h"

#include "app/kit/tr3.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

// The cast to an integer also drops a negative zero: -0.4 rounds to -0.0 and is shown as "0",
// while 1234.5 becomes 1235 before grouping.
QString alertCardsWhole(double value) {
    // Halves away from zero, then the fr_FR grouping in every language.
    const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    return QLocale(QLocale::French, QLocale::France).toString(static_cast<qint64>(rounded));
}

QString alertCardsText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

} // namespace

// These keys double as the values of the screen's type filter and as the kind sent when an alert
// is acknowledged, so a change here must be made there too.
QString alertKindKey(AlertKind kind) {
    switch (kind) {
    case AlertKind::low: return QStringLiteral("low");
    case AlertKind::out: return QStringLiteral("out");
    case AlertKind::expiry: return QStringLiteral("expiry");
    }
    return {};
}

QString alertQuantityLine(const QJsonObject& entry, AlertKind kind) {
    if (kind == AlertKind::out) return Tr3("AlertCards", "Qté : 0 • Rupture").text();
    const QString q = alertCardsWhole(ProductsParse::decimal(entry.value(u"qty")));
    const QString t = alertCardsWhole(ProductsParse::decimal(entry.value(u"stock_min")));
    return Tr3("AlertCards", "Qté : %1 • Seuil : %2").text().arg(q, t);
}

// A missing or null lot number gives a dash, and so does an expiry date that is blank after
// trimming.
QString alertBatchLine(const QJsonObject& entry) {
    const QString lot = entry.contains(u"lot_number") && !entry.value(u"lot_number").isNull() ? alertCardsText(entry, "lot_number")
                                                                                              : QStringLiteral("—");
    const QString raw = alertCardsText(entry, "expiry_date").trimmed();
    QString date = QStringLiteral("—");
    if (!raw.isEmpty()) {
        // The first ten characters give the day, but a longer text must also parse as a whole.
        // "2025-03-09 14:30:00" gives 09/03/2025, while "2025-03-09abc" loses its date and is
        // shown as it came.
        QDate d = QDate::fromString(raw.left(10), Qt::ISODate);
        if (raw.size() > 10 && !QDateTime::fromString(raw, Qt::ISODate).isValid() &&
            !QDateTime::fromString(raw, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
            d = QDate();
        date = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : raw;
    }
    return QStringLiteral("Lot ") + lot + Tr3("AlertCards", " • Expire le %1").text().arg(date);
}

QString alertDaysBadge(const QJsonObject& entry) {
    const qint64 days = ProductsParse::integer(entry.value(u"days_left"));
    return Tr3("AlertCards", "%1 j restant(s)").text().arg(days);
}

// Day 7 is still urgent and day 8 is not; a negative count, for a batch already past its date, is
// urgent as well.
bool alertIsUrgent(const QJsonObject& entry) { return ProductsParse::integer(entry.value(u"days_left")) <= 7; }

QString alertSectionCount(int count) {
    if (count == 1) return Tr3("AlertCards", "1 alerte").text();
    return QString::number(count) + Tr3("AlertCards", " alertes").text();
}

// For low and out, an "id" key that is present wins even when its value is unusable; "product_id"
// is read just when the key is absent. An expiry entry's own "id" is ignored.
qint64 alertProductId(const QJsonObject& entry, AlertKind kind) {
    if (kind != AlertKind::expiry && entry.contains(u"id")) return ProductsParse::id(entry.value(u"id"));
    return ProductsParse::id(entry.value(u"product_id"));
}

RowCard alertEntryCard(const QJsonObject& entry, AlertKind kind) {
    RowCard c;
    // The backend names expiry entries' products "product_name"; "name" when it sends one.
    c.title = alertCardsText(entry, "name");
    if (c.title.isEmpty()) c.title = alertCardsText(entry, "product_name");
    c.imageUrl = ApiService::resolveAssetUrl(alertCardsText(entry, "image_url"));
    c.chevron = false;
    // Without a product id of at least 1 there is nothing to adjust or acknowledge, so the card
    // shows no buttons.
    const bool actionable = alertProductId(entry, kind) >= 1;
    if (kind == AlertKind::expiry) {
        c.icon = LucideIcons::calendarClock;
        c.subtitle = alertBatchLine(entry);
        const bool urgent = alertIsUrgent(entry);
        c.status = urgent ? Status::danger(alertDaysBadge(entry)) : Status::info(alertDaysBadge(entry));
        c.borderTone = urgent ? Tone::danger : Tone::neutral;
    } else {
        c.icon = kind == AlertKind::out ? LucideIcons::packageX : LucideIcons::trendingDown;
        QStringList lines{alertQuantityLine(entry, kind)};
        const QString sku = alertCardsText(entry, "sku");
        if (!sku.isEmpty()) lines << QStringLiteral("SKU ") + sku;
        c.subtitle = lines.join(QStringLiteral(" · "));
        c.status = kind == AlertKind::out ? Status::danger(Tr3("AlertCards", "Rupture").text())
                                          : Status::warning(Tr3("AlertCards", "Sous seuil").text());
        if (actionable)
            c.actions << CardAction{QStringLiteral("adjust"), LucideIcons::slidersHorizontal, Tr3("AlertCards", "Ajuster").text(),
                                    Tone::accent};
    }
    if (actionable)
        c.actions << CardAction{QStringLiteral("mark"), LucideIcons::check, Tr3("AlertCards", "Marquer").text(), Tone::neutral};
    return c;
}

// Falls back to the bare number when no choice has this id, for example before the choices have
// been loaded.
QString alertMetaName(const QList<QJsonObject>& choices, qint64 id) {
    for (const QJsonObject& c : choices)
        if (ProductsParse::id(c.value(u"id")) == id) return alertCardsText(c, "name");
    return QString::number(id);
}
