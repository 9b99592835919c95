#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

// One chart series as the chart endpoints send it.
struct ReportChartData {
    QStringList labels;
    QList<double> values;
    QStringList colors; // CSS colours; never fewer than values

    static inline const QString defaultColor = QStringLiteral("rgb(79,70,229)");

    // Throws ApiReadError when "labels" is present and not a list.
    static ReportChartData fromJson(const QJsonObject& json);
};
