/*
 * Supplies the logistics lists with one way to search loaded JSON records, set up a page, read the
 * status chip and ask for confirmation. The functions hold no state: a page takes the setup, adds
 * its own parts, then combines the chosen status with logisticsMatches for each record.
 */
#include "app/pages/logistics/logistics_shared.h"

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/api/api_read.h"

#include <QJsonValue>

QString logisticsSearchText(const QJsonObject& record, const QStringList& keys, bool numbersToo) {
    QStringList parts;
    for (const QString& key : keys) {
        // A missing key gives an undefined value, which is neither text nor number and so adds
        // nothing.
        const QJsonValue v = record.value(key);
        if (v.isString()) parts << v.toString();
        else if (numbersToo && v.isDouble()) parts << v.toVariant().toString();
    }
    return parts.join(u' ').toLower();
}

bool logisticsMatches(const QJsonObject& record, const QStringList& keys, const QString& query, bool numbersToo) {
    // A query of blanks trims to empty and matches every record; " AB " finds "xab1".
    const QString q = query.trimmed().toLower();
    return q.isEmpty() || logisticsSearchText(record, keys, numbersToo).contains(q);
}

ListScreen<QJsonObject>::Setup logisticsPageSetup(const QString& name, const Tr3& title, const Tr3& subtitle,
                                                 QList<QRgb> heroColors, const Tr3& searchHint, char32_t emptyIcon) {
    ListScreen<QJsonObject>::Setup s;
    s.name = name;
    s.title = title;
    s.subtitle = subtitle;
    s.hero = true;
    s.heroColors = std::move(heroColors);
    s.backBar = true;
    s.wholeList = true;
    s.search = searchHint;
    s.emptyIcon = emptyIcon;
    // Records without a whole-number id all get the key 0.
    s.id = [](const QJsonObject& o) { return ApiRead::wholeNumber(o.value("id")).value_or(0); };
    return s;
}

FilterSpec logisticsStatusChips(const Tr3& label, QList<FilterOption> statuses) {
    return FilterSpec::choice(QStringLiteral("status"), label, std::move(statuses));
}

QString logisticsStatusChosen(const FilterValues& filters) {
    const QString status = filters.value(QStringLiteral("status"));
    // No chip chosen reads as "all", so callers compare against one word instead of two cases.
    return status.isEmpty() ? QStringLiteral("all") : status;
}

bool logisticsIsActive(const QJsonValue& value) {
    // So 1 and true pass, while 2, "1", null and a missing value do not.
    return (value.isBool() && value.toBool()) || (value.isDouble() && value.toDouble() == 1.0);
}

void logisticsConfirm(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                      bool destructive, std::function<void()> yes, const QString& cancelLabel) {
    CorvantaConfirmOptions o;
    o.message = text;
    o.destructive = destructive;
    o.cancelLabel = cancelLabel;
    showCorvantaConfirmDialog(context, title, confirmLabel, [yes = std::move(yes)](std::optional<bool> ok) {
        // Dismissing the dialog may give no value at all, which counts as a refusal just like
        // false.
        if (ok && *ok && yes) yes();
    }, o);
}
