#pragma once

// The reports screen's own kit: banner, pill tab bar, period chips, headline
// card, indicator tiles, section headers, result strip, status chips,
// activity cards and the empty block, with the period label, the presets'
// filters and the tone of a payment status. Stateless: texts in, actions out.

#include "services/api/reports_api.h"

#include <QDate>
#include <QFrame>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

enum class ReportsStatusTone { success, warning, danger, neutral, info };
enum class ReportsActivityType { sale, purchase, expense };

// "Toute la période", "a → b", "Jusqu'au b", "Depuis a".
QString reportsPeriodLabel(const ReportsFilters& filters);
// "7d", "30d": today's calendar date less 7 or 30 days (summer time moves
// nothing); "month": the first of the month; anything else: no dates. Shop 0.
ReportsFilters reportsFiltersForPreset(const QString& key, const QDate& today = QDate::currentDate());
ReportsStatusTone paymentStatusTone(const std::optional<QString>& status);
// The strip's margin: net ÷ sales × 100 within ±999, 0 without sales.
double reportsMarginPercent(double net, double sales);

struct ReportsToneColors {
    QRgb background;
    QRgb text;
};
ReportsToneColors reportsToneColors(ReportsStatusTone tone);

class ReportsHero : public QFrame {
    Q_OBJECT
public:
    ReportsHero(std::function<void()> onFilters, std::function<void()> onExport, QWidget* parent = nullptr);
    void setState(const QString& periodLabel, const std::optional<QString>& shopLabel, bool loading);
    QString periodText() const;
    QString shopText() const; // empty when the chip is hidden

private:
    QLabel* period_;
    QLabel* shop_;
    QLabel* busy_;
};

class ReportsPillTabBar : public QFrame {
    Q_OBJECT
public:
    explicit ReportsPillTabBar(QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return current_; }

signals:
    void selected(int index);

private:
    QList<QPushButton*> segments_;
    int current_ = 0;
};

class ReportsPeriodChips : public QWidget {
    Q_OBJECT
public:
    ReportsPeriodChips(const QString& selected, std::function<void(QString)> onSelect, QWidget* parent = nullptr);
};

QWidget* reportsMainKpiCard(const QString& title, double amount, const QString& symbol, const QString& subtitle, char32_t icon,
                            QRgb accent, const QString& badgeCaption, const QString& badgeValue);
QWidget* reportsMetricTile(const QString& label, const QString& value, char32_t icon, QRgb accent,
                           const std::optional<QString>& hint, std::optional<double> progress);
QWidget* reportsSectionHeader(const QString& title, const QString& subtitle, char32_t icon, QWidget* trailing = nullptr);
QWidget* reportsHealthStrip(double net, double sales, const QString& symbol);
QWidget* reportsStatusChip(const QString& label, ReportsStatusTone tone);
QWidget* reportsActivityCard(ReportsActivityType type, const QString& title, const QString& amount, const QString& subtitle,
                             const QString& statusLabel, ReportsStatusTone tone, std::function<void()> onTap);
QWidget* reportsEmptyBlock(const QString& message, char32_t icon);
