/*
 * Reads a chart answer into lists of labels, values and colours that are matched by index.
 * Malformed labels throw, while datasets of an unexpected shape simply give no values.
 */
#include "services/api/report_chart_data.h"

#include "services/api/api_read.h"

#include <QJsonArray>

ReportChartData ReportChartData::fromJson(const QJsonObject& json) {
    ReportChartData chart;
    const QJsonValue labels = json.value(QStringLiteral("labels"));
    if (labels.isArray()) {
        // A label that has no text becomes "null" instead of being dropped, so the labels after it
        // keep their index.
        for (const QJsonValue& l : labels.toArray()) chart.labels << ApiRead::text(l).value_or(QStringLiteral("null"));
    } else if (!labels.isUndefined() && !labels.isNull()) {
        throw ApiReadError(QStringLiteral("labels is not a list"));
    }

    const QJsonValue datasets = json.value(QStringLiteral("datasets"));
    const QJsonArray sets = datasets.toArray();
    if (datasets.isArray() && !sets.isEmpty()) {
        // The first element decides the shape. An object is a series, and only that first one is
        // read; otherwise the list itself holds the values, so [3, "x", 5] gives 3 and 5.
        if (sets.first().isObject()) {
            const QJsonObject series = sets.first().toObject();
            const QJsonValue data = series.value(QStringLiteral("data"));
            if (data.isArray())
                for (const QJsonValue& v : data.toArray()) chart.values << parseDouble(v);
            const QJsonValue bg = series.value(QStringLiteral("backgroundColor"));
            // A single colour is stored once. With three values and "red", the padding below gives
            // red, default, default.
            if (bg.isString()) {
                chart.colors << bg.toString();
            } else if (bg.isArray()) {
                for (const QJsonValue& c : bg.toArray()) chart.colors << ApiRead::text(c).value_or(defaultColor);
            }
        } else {
            for (const QJsonValue& v : sets)
                if (v.isDouble()) chart.values << v.toDouble();
        }
    }
    while (chart.colors.size() < chart.values.size()) chart.colors << defaultColor;
    return chart;
}
