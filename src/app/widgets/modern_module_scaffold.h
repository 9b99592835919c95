/*
 * Declares the widgets a module page is made of: header, figure card, filter chips and list card.
 * Content goes in through the constructors and taps come back through callbacks. The pointers they
 * keep refer to child widgets, held for later restyling or for the accessors.
 */
#pragma once

#include "app/widgets/corvanta_box.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;

// Full-width gradient header of a module page; narrow under 600 px of window.
class ModernModuleHero : public CorvantaBox {
    Q_OBJECT
public:
    ModernModuleHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                     const QList<QWidget*>& actions = {}, QAbstractButton* leadingButton = nullptr, QWidget* parent = nullptr);
    bool isNarrow() const { return narrow_; }
    bool actionsBesideTitle() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    // Sets margins, fonts and the cell of the actions for one form; does nothing when that form is
    // already in place.
    void apply(bool narrow);
    bool narrow_ = false;
    // False until apply() has run once, so that narrow_'s starting value is not taken for a layout
    // already made.
    bool applied_ = false;
    CorvantaText* title_;
    CorvantaText* subtitle_;
    // Null when the header was built without actions.
    QWidget* actions_ = nullptr;
    class QGridLayout* grid_;
};

class ModernKpiCard : public CorvantaBox {
    Q_OBJECT
public:
    ModernKpiCard(const QString& label, const QString& value, char32_t icon, QColor color, QWidget* parent = nullptr);
    CorvantaText* valueText() const { return value_; }

private:
    CorvantaText* value_;
};

// "Tous" and one chip per option; a tap reports its key (none for "Tous").
class ModernFilterChipRow : public QWidget {
    Q_OBJECT
public:
    ModernFilterChipRow(const QList<QPair<QString, QString>>& options, const std::optional<QString>& selectedKey,
                        std::function<void(std::optional<QString>)> onSelected, QWidget* parent = nullptr);
    // The selected chip's label.
    QString selectedLabel() const;
    // The "All" chip comes first, then the options in the order given, so option i is at index i +
    // 1.
    QList<QWidget*> chips() const { return chips_; }

private:
    QList<QWidget*> chips_;
    QString selected_;
};

class ModernListCard : public QWidget {
    Q_OBJECT
public:
    ModernListCard(const QString& title, const QString& subtitle, const QString& trailingText,
                   const std::optional<QString>& statusLabel = std::nullopt,
                   const std::optional<QColor>& statusColor = std::nullopt, std::function<void()> onTap = {},
                   QWidget* parent = nullptr);
    QWidget* statusPill() const { return pill_; }

private:
    // Stays null when no status label was given.
    QWidget* pill_ = nullptr;
};
