/*
 * Declares the styled pieces that pages are built from, from the gradient banner to the statistics
 * row. They share one pattern: the content goes in through the constructor and none of the classes
 * declares a setter, so new content means a new widget. Callbacks and optional parts default to
 * empty, and the widget is then built without them.
 */
#pragma once

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>


// Gradient banner with a title, a subtitle and an optional action pill.
class CorvantaPremiumHero : public CorvantaBox {
    Q_OBJECT
public:
    // The pill appears only if actionLabel is not empty and onAction is set; actionIcon alone has
    // no effect.
    CorvantaPremiumHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                        const QString& actionLabel = {}, char32_t actionIcon = 0xE13D,
                        std::function<void()> onAction = {}, QWidget* parent = nullptr);
    bool hasActionPill() const { return pill_ != nullptr; }

private:
    QWidget* pill_ = nullptr;
};

// A white list card: leading visual, title, subtitle, chips and a trailing part.
class CorvantaPremiumCard : public QWidget {
    Q_OBJECT
public:
    // leading and trailing may be null. margin is the space around the white surface, not the
    // padding inside it.
    CorvantaPremiumCard(const QString& title, const QString& subtitle, QWidget* leading, QWidget* trailing = nullptr,
                        const QList<QWidget*>& chips = {}, std::function<void()> onTap = {},
                        QMargins margin = {0, 0, 0, 10}, QWidget* parent = nullptr);
    // The white box inside the margin. The card owns it, so the pointer is valid only as long as
    // the card.
    CorvantaTapBox* surface() const { return surface_; }

private:
    CorvantaTapBox* surface_;
};

class CorvantaBadge : public CorvantaBox {
    Q_OBJECT
public:
    // Without a background the fill is derived from color at 12 percent opacity, and fill()
    // returns the colour in use.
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
    // True only if both a caption and a callback were given.
    bool hasAction() const { return action_ != nullptr; }

private:
    QWidget* action_ = nullptr;
};

// One figure for CorvantaStatsRow. color is used for the value text and, much fainter, for the
// card's shadow.
struct CorvantaStatItem {
    QString label;
    QString value;
    QColor color;
};

// Statistic cards in a wrap grid, at least 120 px each.
class CorvantaStatsRow : public QWidget {
    Q_OBJECT
public:
    explicit CorvantaStatsRow(const QList<CorvantaStatItem>& items, QWidget* parent = nullptr);
};
