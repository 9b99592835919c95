/*
 * Turns JSON values and numbers into the short texts of the dashboard. Amounts go through the
 * shared decimal reader first, then each formatter applies its own rounding or cut.
 */
#include "app/pages/dashboard/dashboard_format.h"

#include "core/json/api_read.h"
#include "services/products/products_parse.h"

#include <QRegularExpression>
#include <cmath>

QString DashboardFormat::currency(const QJsonValue& value, const QString& symbol) {
    const double v = ProductsParse::decimal(value);
    return QString::number(qRound64(v)) + u' ' + symbol;
}

QString DashboardFormat::intText(const QJsonValue& value) {
    // The fraction is dropped, not rounded: 4.9 gives 4 and -4.9 gives -4.
    return QString::number(qint64(std::trunc(ProductsParse::decimal(value))));
}

QString DashboardFormat::dateShort(const QJsonValue& value) {
    const std::optional<QString> text = ApiRead::text(value);
    if (!text) return QStringLiteral("—");
    return text->size() >= 10 ? text->left(10) : *text;
}

QString DashboardFormat::fullName(const QJsonObject& row) {
    // Trimming removes the joining space when one of the two names is missing.
    const QString name = (ApiRead::textOr(row, QStringLiteral("first_name")) + u' ' + ApiRead::textOr(row, QStringLiteral("last_name"))).trimmed();
    if (!name.isEmpty()) return name;
    return ApiRead::textOr(row, QStringLiteral("email"), QStringLiteral("—"));
}

QString DashboardFormat::formatCompactMoney(double amount) {
    // 999,960 gives 9999.6 tenths of a thousand, rounded to 10000, so 1000k is reached and it
    // reads "1.0M".
    if (std::round(amount / 1e3 * 10) / 10 >= 1000) return QString::number(amount / 1e6, 'f', 1) + u'M';
    if (std::round(amount) >= 1000) return QString::number(amount / 1e3, 'f', 1) + u'k';
    return QString::number(amount, 'f', 0);
}

QString DashboardFormat::evolutionText(double percent) {
    const QString n = QString::number(percent, 'f', 1);
    // Zero takes the plus sign: "+0.0 %".
    return (percent >= 0 ? QStringLiteral("+") + n : n) + QStringLiteral(" %");
}

QString DashboardFormat::quantity(const QJsonValue& value) {
    const double q = ProductsParse::decimal(value);
    // Decimal noise is hidden: 2.00004 reads "2".
    if (std::abs(q - std::round(q)) < 1e-4) return QString::number(qint64(std::round(q)));
    return QString::number(q, 'f', 3).remove(QRegularExpression(QStringLiteral("0+$")));
}
