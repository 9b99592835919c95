#pragma once

// A hub page's two grids: the tiles that open its modules and the figures
// above them.
//
// KitTileGrid: one tap tile per module (an icon on a tint of the module's
// colour, the title on up to two lines, the subtitle on up to three, and
// "Ouvrir →" in the module's colour; texts follow the interface language), in
// as many columns as `columns` gives for the width (the grid's own, or the
// window's with `byWindowWidth`), each tile keeping the width-over-height
// shape `widthOverHeight` gives for that count, `spacing` apart both ways.
// The grid is as tall as its rows. A tap (mouse, Enter, Space) runs the
// tile's callback. With `tileSize` the tiles keep that size instead and
// wrap, as many a line as fit. Object names: <name>_<key> (a tile, a CorvantaTapBox),
// kitTileOpen (its "Ouvrir" cue).
//
// KitFigureGrid: one small card per figure (its caption, then the value large
// in the figure's colour), each at least `minTileWidth` wide, wrapping onto
// more lines when the width is short. Object names: miniStat (a card),
// miniStatValue (its value).
//
//   auto* tiles = new KitTileGrid(QStringLiteral("hubTile"), {{"transfers", LucideIcons::arrowLeftRight,
//                                 Tr3("Ctx", "Transferts"), Tr3("Ctx", "Inter-boutiques"), CorvantaRole::accent, open}},
//                                 {[](int w) { return w < 960 ? 2 : 3; }, [](int c) { return c == 3 ? 1.05 : 0.92; }});
//   auto* figures = new KitFigureGrid({{Tr3("Ctx", "Modules"), QStringLiteral("8"), CorvantaRole::accent}});

#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"

#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaTapBox;
class CorvantaText;

struct KitTile {
    QString key;
    char32_t icon = 0;
    Tr3 title;
    Tr3 subtitle;
    QRgb colour = CorvantaRole::accent;
    std::function<void()> onTap;
};

class KitTileGrid : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        std::function<int(int width)> columns;
        std::function<double(int columns)> widthOverHeight;
        bool byWindowWidth = false;
        int spacing = CorvantaSpace::md;
        // The width the columns are counted from (the page's, before its side
        // insets); none: the grid's own, or the window's with byWindowWidth.
        std::function<int()> offeredWidth;
        // Tiles of one fixed size for the measured width, as many a line as
        // the grid's width holds (at least one), from the left; an empty size
        // leaves that width to `columns` and `widthOverHeight`.
        std::function<QSize(int measured)> tileSize;
    };
    KitTileGrid(const QString& name, const QList<KitTile>& tiles, Shape shape, QWidget* parent = nullptr);
    // The width the shell offers `page`: that of the content frame it sits
    // in (before the frame's own side padding), else the page's own.
    static int offeredWidthOf(const QWidget* page);
    int columns() const { return columns_; }
    CorvantaTapBox* tile(int index) const { return tiles_.value(index); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int columnsFor(int width) const;
    int measuredWidth(int width) const;
    std::optional<QSize> fixedTile(int width) const;
    Shape shape_;
    QList<CorvantaTapBox*> tiles_;
    int columns_ = 1;
};

struct KitFigure {
    Tr3 label;
    QString value;
    QRgb colour = CorvantaRole::accent;
};

class KitFigureGrid : public QWidget {
    Q_OBJECT
public:
    explicit KitFigureGrid(const QList<KitFigure>& figures, int minTileWidth = 150, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    QList<KitFigure> figures_;
    QList<CorvantaText*> labels_;
};
