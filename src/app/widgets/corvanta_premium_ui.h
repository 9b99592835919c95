#pragma once

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QColor>
#include <QString>
#include <functional>

// Gradient banner with a title, a subtitle and an optional action pill.
class CorvantaPremiumHero : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaPremiumHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                        const QString& actionLabel = {}, char32_t actionIcon = 0xE13D,
                        std::function<void()> onAction = {}, QWidget* parent = nullptr);
    bool hasActionPill() const { return pill_ != nullptr; }

private:
    QWidget* pill_ = nullptr;
};

// One figure of a statistics strip.
struct CorvantaStatItem {
    QString label;
    QString value;
    QColor color;
};
