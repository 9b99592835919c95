/*
 * Reads one shop's JSON record into the status, colour, wording and icon shown for it. state()
 * sets the order of precedence, and both statusColor() and statusLabel() switch on its result, so
 * colour and wording follow the same decision. The quantity labels take their numbers from
 * count(), which turns unreadable values into 0.
 */
#include "app/pages/org/shops_labels.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <QRegularExpression>
#include <QCoreApplication>

bool ShopsLabels::flag(const QJsonValue& value) {
    return ApiRead::flag(value);
}

qint64 ShopsLabels::count(const QJsonValue& value) {
    QString text;
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A number must equal its own whole part: 12.0 gives 12, while 12.5 gives 0 and is not
        // rounded.
        if (d != double(qint64(d))) return 0;
        return qint64(d);
    }
    if (!value.isString()) return 0;
    text = value.toString().trimmed();
    // Accepts digits with an optional sign, so " +7 " gives 7 once trimmed, but "12.0" and "1 200"
    // give 0.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch()) return 0;
    // Digits too large for qint64 make toLongLong() return 0, the same answer as unreadable text.
    return text.toLongLong();
}

ShopsLabels::State ShopsLabels::state(const QJsonObject& shop) {
    // Tested first, so a shop that is both active and in maintenance reads as maintenance.
    if (flag(shop.value(u"maintenance_mode"))) return State::maintenance;
    if (flag(shop.value(u"is_active"))) return State::active;
    return State::inactive;
}

QRgb ShopsLabels::statusColor(const QJsonObject& shop) {
    switch (state(shop)) {
    case State::maintenance: return CorvantaPalette::amber500;
    case State::active: return CorvantaPalette::emerald500;
    case State::inactive: break;
    }
    return CorvantaPalette::slate400;
}

QString ShopsLabels::statusLabel(const AppLocalizations& l, const QJsonObject& shop) {
    switch (state(shop)) {
    case State::maintenance: return QCoreApplication::translate("ShopsLabels", "Maintenance");
    case State::active: return QCoreApplication::translate("ShopsLabels", "Active");
    case State::inactive: break;
    }
    return QCoreApplication::translate("ShopsLabels", "Inactif");
}

QString ShopsLabels::typeLabel(const AppLocalizations& l, const std::optional<QString>& type) {
    if (!type) return QStringLiteral("—");
    if (*type == u"boutique") return QCoreApplication::translate("ShopsLabels", "Boutique");
    if (*type == u"entrepot") return QCoreApplication::translate("ShopsLabels", "Entrepôt");
    if (*type == u"both") return QCoreApplication::translate("ShopsLabels", "Boutique + Entrepôt");
    return *type;
}

QString ShopsLabels::productsCountLabel(const AppLocalizations& l, const QJsonObject& shop) {
    const qint64 n = count(shop.value(u"products_count"));
    // A negative or unreadable count reads as no article too.
    if (n < 1) return QCoreApplication::translate("ShopsLabels", "Aucun article");
    if (n == 1) return QCoreApplication::translate("ShopsLabels", "1 article");
    return QString::number(n) + QCoreApplication::translate("ShopsLabels", " articles");
}

QString ShopsLabels::stockUnitsLabel(const AppLocalizations& l, const QJsonObject& shop) {
    const qint64 n = count(shop.value(u"stock_units"));
    if (n <= 0) return {};
    return QString::number(n) + QCoreApplication::translate("ShopsLabels", " u.");
}

QString ShopsLabels::subtitle(const QJsonObject& shop) {
    const QString code = ApiRead::text(shop.value(u"code")).value_or(QString()).trimmed().toUpper();
    const QString city = ApiRead::text(shop.value(u"city")).value_or(QString()).trimmed();
    QStringList parts;
    // Joining a list avoids a stray separator: " ab1 " with "Lyon" gives "AB1 · Lyon", and a blank
    // code gives "Lyon" alone.
    if (!code.isEmpty() && !shop.value(u"code").isNull()) parts << code;
    if (!city.isEmpty() && !shop.value(u"city").isNull()) parts << city;
    return parts.join(QStringLiteral(" · "));
}

char32_t ShopsLabels::typeIcon(const QJsonValue& type) {
    const QString t = type.toString();
    if (t == u"entrepot") return LucideIcons::warehouse;
    if (t == u"both") return LucideIcons::building;
    // Any other type, or a value that is not a string, gets the shop icon.
    return LucideIcons::store;
}

qint64 ShopsLabels::id(const QJsonObject& shop) { return parseInt(shop.value(u"id")); }
