#pragma once

// Small bounded pieces of detail bodies: a status pill, a strip of figures,
// an icon tile and an empty state.

#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class QGridLayout;

// A rounded pill with a short text; its fill is the text colour at 12 % unless given.
class KitPill : public CorvantaBox {
    Q_OBJECT
public:
    KitPill(const QString& text, QColor color, std::optional<QColor> fill = std::nullopt, QWidget* parent = nullptr);
    QString text() const;

private:
    CorvantaText* label_;
};

// Figures side by side (two a row below 520 px of width): a label over a large value in its colour.
class KitStatTiles : public QWidget {
    Q_OBJECT
public:
    explicit KitStatTiles(const QList<CorvantaStatItem>& items, QWidget* parent = nullptr);
    QString valueAt(int index) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void arrange();
    QList<QWidget*> tiles_;
    QList<CorvantaText*> values_;
    QGridLayout* grid_;
    int columns_ = 0;
};

// An icon on a tinted rounded square, 44 x 44.
class KitIconTile : public CorvantaBox {
    Q_OBJECT
public:
    KitIconTile(char32_t icon, QColor color, QWidget* parent = nullptr);
};

// A centred icon over a muted message.
class KitEmptyState : public QWidget {
    Q_OBJECT
public:
    KitEmptyState(char32_t icon, const QString& message, QWidget* parent = nullptr);
};
