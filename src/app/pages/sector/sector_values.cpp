/*
 * Turns the JSON records of the sector lists and orders into the texts, colours and lines that
 * cards and sheets show, and reads typed expiry settings back into values. The functions keep no
 * state between calls; each result depends on its arguments and, for some words, on the installed
 * translation. Scalars pass through sectorValueText, so a number reads the same on a card, in a
 * sheet and in an order line. searchHaystack starts from label and subtitle, which makes the texts
 * of a card searchable too. The order functions look in the stock preview first and fall back to
 * the order's own fields.
 */
#include "app/pages/sector/sector_operations_screen.h"
#include "app/theme/corvanta_roles.h"

#include "services/api/api_read.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QCoreApplication>

namespace {

// Missing and null both count as absent, but an empty string counts as present: it ends the search
// for a fallback key in sectorFirst, label and trailing.
bool sectorPresent(const QJsonObject& r, const char* key) {
    const QJsonValue v = r.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

QString sectorValueText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    // Fifteen significant digits keep ids and amounts out of exponent form: 1234567 stays
    // "1234567", where the default six digits would give "1.23457e+06". Trailing zeros go, so
    // 12.50 reads "12.5".
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return ApiRead::text(v).value_or(QString());
}

// The order of the keys is their priority; the first one present wins.
QString sectorFirst(const QJsonObject& r, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (sectorPresent(r, k)) return sectorValueText(r.value(QLatin1String(k)));
    return {};
}

} // namespace

namespace sector {

QString label(const QJsonObject& r) {
    for (const char* k : {"prescription_number", "order_number", "list_number", "shipment_number", "name", "product_name"})
        if (sectorPresent(r, k)) return sectorValueText(r.value(QLatin1String(k)));
    // A record with none of these keys is named by its id: 12 gives "#12".
    return QStringLiteral("#") + sectorValueText(r.value(u"id"));
}

// created_at is the last resort and comes out as sent, without the day format that trailing
// applies.
QString subtitle(const QJsonObject& r) { return sectorFirst(r, {"status_label", "customer_name", "prescriber_name", "reason", "bom_name", "created_at"}); }

QString trailing(const QJsonObject& r) {
    for (const char* k : {"total", "quantity_planned", "quantity"})
        if (sectorPresent(r, k)) return sectorValueText(r.value(QLatin1String(k)));
    // Only the first date key present is used: a created_at that is too short gives the dash, and
    // updated_at is not tried.
    for (const char* k : {"created_at", "updated_at"})
        if (sectorPresent(r, k)) {
            const QString t = sectorValueText(r.value(QLatin1String(k)));
            if (t.size() < 10) return QStringLiteral("—");
            QDateTime d = QDateTime::fromString(t, Qt::ISODate);
            // A text that does not parse as a whole timestamp is tried again on its first ten
            // characters. The day is the one written in the text, with no time zone conversion.
            QDate day = d.isValid() ? d.date() : QDate::fromString(t.left(10), Qt::ISODate);
            return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : t.left(10);
        }
    return QStringLiteral("—");
}

// Matches word stems, so French and English statuses share a colour: "livr" covers "Livré" and
// "Livraison". Cancellation is tested first and wins when a text fits several groups; a status
// that fits none takes the accent.
QRgb badgeColor(const QString& status, QRgb accent) {
    const QString s = status.toLower();
    if (s.contains(u"annul") || s.contains(u"cancel")) return CorvantaPalette::red500;
    if (s.contains(u"attente") || s.contains(u"pending") || s.contains(u"draft")) return CorvantaPalette::amber500;
    if (s.contains(u"livr") || s.contains(u"fulfill") || s.contains(u"completed") || s.contains(u"shipped")) return CorvantaPalette::emerald600;
    return accent;
}

QString searchHaystack(const QJsonObject& r) {
    QStringList parts{label(r), subtitle(r)};
    for (const char* k : {"customer_name", "prescriber_name", "reason", "status", "status_label", "product_name", "bom_name", "notes"})
        if (r.value(QLatin1String(k)).isString()) parts << r.value(QLatin1String(k)).toString();
    // Lower-cased here, so the text searched for must be lower-cased as well.
    return parts.join(u' ').toLower();
}

QString formatKey(const QString& key) {
    // Skipping empty parts guarantees that each word has a first character for w[0] below;
    // "_bom__name" gives "Bom Name".
    QStringList words = QString(key).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& w : words) w[0] = w[0].toUpper();
    return words.join(u' ');
}

QString formatValue(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined()) return QStringLiteral("—");
    if (v.isBool()) return v.toBool() ? QCoreApplication::translate("SectorValues", "Oui") : QCoreApplication::translate("SectorValues", "Non");
    if (v.isDouble()) return sectorValueText(v);
    if (v.isArray()) {
        QStringList parts;
        // Elements go through sectorValueText, not formatValue: inside a list a boolean reads
        // "true" and a date stays as sent.
        for (const QJsonValue& e : v.toArray()) parts << sectorValueText(e);
        return parts.join(QStringLiteral(", "));
    }
    if (v.isObject()) {
        QStringList lines;
        const QJsonObject o = v.toObject();
        // QJsonObject iterates in key order, so the lines are sorted by key, whatever order the
        // backend sent.
        for (auto it = o.begin(); it != o.end(); ++it) lines << it.key() + QStringLiteral(": ") + sectorValueText(it.value());
        return lines.join(u'\n');
    }
    const QString t = v.toString();
    if (t.isEmpty()) return QStringLiteral("—");
    static const QRegularExpression datePrefix(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    // Only texts that begin like a date reach the parsers; the rest is shown unchanged.
    if (!datePrefix.match(t).hasMatch()) return t;
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        // A text that looks like a date but is none, such as "2026-13-45", is shown as sent.
        if (!day.isValid()) return t;
        d = QDateTime(day, QTime(0, 0));
    }
    // A time sent with a zone is shown in UTC: "2026-07-22T10:15:00+02:00" gives "22/07/2026
    // 08:15". One without a zone keeps its clock time.
    if (d.timeSpec() != Qt::LocalTime) d = d.toUTC();
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// An empty status counts as a draft, here and in orderNextStatuses; the two must agree. An unknown
// status is shown as sent.
QString orderStatusLabel(const QString& status) {
    if (status.isEmpty() || status == u"draft") return QCoreApplication::translate("SectorValues", "Brouillon");
    if (status == u"planned") return QCoreApplication::translate("SectorValues", "Planifié");
    if (status == u"in_progress") return QCoreApplication::translate("SectorValues", "En cours");
    if (status == u"completed") return QCoreApplication::translate("SectorValues", "Terminé");
    if (status == u"cancelled") return QCoreApplication::translate("SectorValues", "Annulé");
    return status;
}

QStringList orderNextStatuses(const QString& status) {
    if (status.isEmpty() || status == u"draft") return {QStringLiteral("planned"), QStringLiteral("cancelled")};
    if (status == u"planned") return {QStringLiteral("in_progress"), QStringLiteral("cancelled")};
    if (status == u"in_progress") return {QStringLiteral("completed"), QStringLiteral("cancelled")};
    // Completed, cancelled and unknown statuses lead nowhere.
    return {};
}

namespace {
OrderLine orderLineOf(const QJsonObject& line) {
    QString name = sectorValueText(line.value(u"product_name"));
    // An unnamed product is shown by its id: 7 gives "Produit #7".
    if (name.isEmpty()) name = QCoreApplication::translate("SectorValues", "Produit #") + sectorValueText(line.value(u"product_id"));
    return {name, sectorValueText(line.value(u"qty"))};
}
} // namespace

std::optional<OrderLine> orderFinished(const QJsonObject& order) {
    const QJsonValue preview = order.value(u"stock_preview");
    if (preview.isObject() && preview.toObject().value(u"finished").isObject()) return orderLineOf(preview.toObject().value(u"finished").toObject());
    if (order.value(u"finished_product").isObject()) return orderLineOf(order.value(u"finished_product").toObject());
    return std::nullopt;
}

QList<OrderLine> orderComponents(const QJsonObject& order) {
    const QJsonValue preview = order.value(u"stock_preview");
    QJsonArray lines;
    // The test is on the type, not on the length: an empty preview list still hides the bill of
    // materials.
    if (preview.isObject() && preview.toObject().value(u"components").isArray()) lines = preview.toObject().value(u"components").toArray();
    else if (order.value(u"bom_components").isArray()) lines = order.value(u"bom_components").toArray();
    QList<OrderLine> out;
    for (const QJsonValue& v : lines)
        if (v.isObject()) out << orderLineOf(v.toObject());
    return out;
}

QString orderStockWarning(const QJsonObject& order) {
    const QJsonValue preview = order.value(u"stock_preview");
    if (!preview.isObject()) return {};
    const QJsonObject p = preview.toObject();
    if (ApiRead::isTrue(p.value(u"ok"))) return {};
    return sectorValueText(p.value(u"error"));
}

int expiryDays(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    // toInt also fails on overflow, so "99999999999" gives 90, as "30.5" and an empty text do; "
    // +45 " gives 45 and "-5" stays -5.
    const int d = whole.match(t).hasMatch() ? t.toInt(&ok) : 0;
    return ok ? d : 90;
}

// Splits at commas only and drops blank parts: "a, ,b," gives two entries. Order and duplicates
// are kept, and the form of an address is not checked.
QJsonArray expiryEmails(const QString& text) {
    QJsonArray out;
    for (const QString& part : text.split(u','))
        if (const QString t = part.trimmed(); !t.isEmpty()) out << t;
    return out;
}

} // namespace sector
