/*
 * Turns the backend's JSON values into display texts, reads typed amounts back as numbers, and
 * builds the confirm question and the label-value line. The functions keep no state, so they can
 * be called in any order. Dates that arrive as non-text values go through the as-sent conversion,
 * and two-decimal texts go through the rounding to cents, so a change to either helper also shows
 * in its dependents.
 */
#include "superadmin/pages/billing/billing_kit.h"

#include "app/theme/corvanta_roles.h"
#include "app/kit/sheet.h"
#include "app/kit/status_table.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QDesktopServices>
#include <QUrl>
#include <cmath>

namespace BillingText {

QString asSent(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull()) return {};
    if (v.isString()) return v.toString();
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        // A number written without a point arrives as an integer.
        if (v.toVariant().typeId() != QMetaType::Double) return QString::number(v.toInteger());
        // The shortest form drops the point of a whole double, so 1200.0 prints as "1200" and gets
        // ".0" back below; a text with an exponent is left as it is.
        QString t = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (!t.contains(u'.') && !t.contains(u'e') && !t.contains(u"inf") && !t.contains(u"nan")) t += QStringLiteral(".0");
        return t;
    }
    // Arrays and objects have no single-line text and end here as an empty one.
    return {};
}

QString dateShort(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull()) return QStringLiteral("—");
    const QString t = v.isString() ? v.toString() : asSent(v);
    return t.size() >= 10 ? t.left(10) : t;
}

QString text(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

// Only one separator can survive: "12,5" gives 12.5, but "1,234.50" becomes "1.234.50" and yields
// none. Negative amounts pass, so range checks belong to the caller.
std::optional<double> typedAmount(const QString& typed) {
    QString t = typed;
    t.replace(u',', u'.');
    t = t.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // The parser accepts "inf" and "nan" as numbers, hence the second test.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

double cents(double amount) { return static_cast<double>(std::llround(amount * 100.0)) / 100.0; }

QString twoDecimals(double v) { return QString::number(cents(v), 'f', 2); }

QString wholeEuros(double v) { return QString::number(std::llround(v)) + QStringLiteral(" €"); }

QList<QJsonObject> objects(const QJsonValue& list) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : list.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

bool hasMore(const QJsonObject& pagination, int page) {
    const qint64 total = ProductsParse::integer(pagination.value(u"total_pages"));
    return page < (total > 0 ? total : 1);
}

} // namespace BillingText

void billingConfirm(QWidget* context, const QString& title, const QString& message, const QString& cancel,
                    const QString& confirm, bool destructive, std::function<void()> yes) {
    CorvantaConfirmOptions o;
    o.message = message;
    o.cancelLabel = cancel;
    o.destructive = destructive;
    // A dialog closed without an answer counts as a no.
    showCorvantaConfirmDialog(context, title, confirm, [yes = std::move(yes)](std::optional<bool> r) {
        if (r.value_or(false) && yes) yes();
    }, o);
}

QLabel* billingRowLine(const QString& label, const QString& value, int labelWidth, QWidget* parent) {
    // The two texts go in with one call, so a "%3" inside a label is not taken for a placeholder;
    // escaping keeps "<" and "&" literal.
    auto* l = new QLabel(CorvantaStyle::themed(QStringLiteral("<table><tr><td width=%1 style='color:@textMuted'>%2</td><td><b>%3</b></td></tr></table>"))
                             .arg(labelWidth).arg(label.toHtmlEscaped(), value.toHtmlEscaped()),
                         parent);
    l->setTextFormat(Qt::RichText);
    // Keeps the unescaped value readable without parsing the HTML.
    l->setProperty("rowValue", value);
    l->setObjectName(QStringLiteral("row_") + label);
    return l;
}
