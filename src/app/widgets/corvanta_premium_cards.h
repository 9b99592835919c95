#pragma once

// The small premium pieces the module pages draw with: a white list card,
// a badge, a tinted icon, an empty state and a strip of statistics.
#include "app/widgets/corvanta_box.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

struct CorvantaStatItem;

// A white list card: leading visual, title, subtitle, chips and a trailing part.
class CorvantaPremiumCard : public QWidget {
    Q_OBJECT
public:
    CorvantaPremiumCard(const QString& title, const QString& subtitle, QWidget* leading, QWidget* trailing = nullptr,
                        const QList<QWidget*>& chips = {}, std::function<void()> onTap = {},
                        QMargins margin = {0, 0, 0, 10}, QWidget* parent = nullptr);
    CorvantaTapBox* surface() const { return surface_; }

private:
    CorvantaTapBox* surface_;
};


class CorvantaBadge : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaBadge(const QString& label, QColor color, std::optional<QColor> background = std::nullopt, QWidget* parent = nullptr);
    QColor fill() const { return decoration().fill; }
};


class CorvantaIconAvatar : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaIconAvatar(char32_t icon, QColor color, QWidget* parent = nullptr);
};


class CorvantaEmptyState : public QWidget {
    Q_OBJECT
public:
    CorvantaEmptyState(char32_t icon, const QString& message, const QString& actionLabel = {},
                       std::function<void()> onAction = {}, QWidget* parent = nullptr);
    bool hasAction() const { return action_ != nullptr; }

private:
    QWidget* action_ = nullptr;
};


// Statistic cards in a wrap grid, at least 120 px each.
class CorvantaStatsRow : public QWidget {
    Q_OBJECT
public:
    explicit CorvantaStatsRow(const QList<CorvantaStatItem>& items, QWidget* parent = nullptr);
};

