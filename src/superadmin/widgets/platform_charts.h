#pragma once

// The console dashboard's chart pieces: a card that frames a chart, a donut
// with optional centre texts, its legend with shares, and a segment
// breakdown. Geometry and texts are pure functions, tested on their own.

#include "app/theme/console_palette.h"
#include "app/theme/corvanta_roles.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

// "#rrggbb" or a text holding three integers ("rgb(r,g,b)"); anything else
// gives the default token's colour, the console violet.
QColor platformChartColorFromToken(const QString& token);
inline const QString platformChartDefaultToken = CorvantaRole::css(CorvantaConsolePalette::violet);

struct PlatformDonutArc {
    double startDegrees; // clockwise from the top
    double sweepDegrees;
    QColor color;
};
// One arc per positive value, in order, each starting where the last ended.
QList<PlatformDonutArc> platformDonutArcs(const QList<double>& values, const QStringList& colors);
// The ring's radius in a square of that width: half less 4 less half the 22 px stroke.
double platformDonutRadius(double width);

struct PlatformLegendEntry {
    QString text; // "<label> (<share>%)"
    QColor color;
};
// None when the values add up to 0 or less.
QList<PlatformLegendEntry> platformLegendEntries(const QStringList& labels, const QList<double>& values,
                                                 const QStringList& colors);

// French compact figures: 980, "12,3 k", "1,5 M", "2 Md", "1 Bn" (no-break space before the scale).
QString platformCompactFrench(double value);

class PlatformChartCard : public QWidget {
    Q_OBJECT
public:
    PlatformChartCard(const QString& title, const QString& subtitle, QWidget* content, QWidget* trailing = nullptr,
                      QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

class PlatformDonutChart : public QWidget {
    Q_OBJECT
public:
    PlatformDonutChart(QList<double> values, QStringList colors, int size, std::optional<QString> centerValue = {},
                       std::optional<QString> centerLabel = {}, QWidget* parent = nullptr);
    bool isEmptyChart() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<double> values_;
    QStringList colors_;
    std::optional<QString> centerValue_, centerLabel_;
};

class PlatformChartLegend : public QWidget {
    Q_OBJECT
public:
    PlatformChartLegend(const QStringList& labels, const QList<double>& values, const QStringList& colors,
                        QWidget* parent = nullptr);
    const QList<PlatformLegendEntry>& entries() const { return entries_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QRectF> layoutFor(int width) const;
    QList<PlatformLegendEntry> entries_;
};

// One stacked bar of the segments and a row per segment with its value.
class PlatformSegmentBreakdown : public QWidget {
    Q_OBJECT
public:
    PlatformSegmentBreakdown(QStringList labels, QList<double> values, QStringList colors, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    QStringList colors_;
};
