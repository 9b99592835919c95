#pragma once

// One figure of a page's figure strip (a list's KPIs, a record page's figures):
// an icon in a square tinted by the figure's colour, a caption over the value,
// updated in place. showFigures() keeps a row's tiles and only adds or removes
// the difference, so a reload never rebuilds the strip.
//
// Object names: <name> (the tile), <name>Value.

#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QBoxLayout>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QString>
#include <QVariant>

class KitFigureTile : public CorvantaBox {
public:
    struct Look {
        QString name;
        int minimumWidth = 150;
        QMargins padding;
        bool valueInColour = false; // the value wears the figure's colour (a count of variances reads red)
    };

    KitFigureTile(Look look, QWidget* parent)
        : CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::card - 4), parent),
          look_(std::move(look)) {
        using R = CorvantaRole;
        setObjectName(look_.name);
        tile_ = new CorvantaBox(CorvantaDecoration::filled(R::color(R::accentSoft), 10));
        tile_->setFixedSize(36, 36);
        icon_ = corvantaIcon(0, 18, R::color(R::accent));
        tile_->setLayout(columnLayout({layoutItem(icon_, 0, Qt::AlignCenter)}));
        label_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        value_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary));
        value_->setObjectName(look_.name + QStringLiteral("Value"));
        if (look_.valueInColour) value_->setMaxLines(1);
        setLayout(rowLayout({tile_, layoutSpace(CorvantaSpace::md), columnLayout({label_, value_}, 2), layoutStretch()}, 0,
                            look_.padding));
        setMinimumWidth(look_.minimumWidth);
    }

    void show(const ListKpi& k) {
        label_->setText(k.label.text());
        value_->setText(k.value);
        if (look_.valueInColour) {
            value_->setColor(QColor::fromRgba(k.color));
            value_->setProperty("tone", QVariant::fromValue(uint(k.color)));
        }
        setCorvantaIcon(icon_, k.icon, 18, QColor::fromRgba(k.color));
        tile_->setDecoration(CorvantaDecoration::filled(corvantaAlpha(k.color, 0.12), 10));
    }

    // Shows `figures` in `row` (tiles parented to `host`), keeping the tiles already there.
    static void showFigures(QBoxLayout* row, QWidget* host, const Look& look, const QList<ListKpi>& figures) {
        QList<KitFigureTile*> tiles;
        for (int i = 0; i < row->count(); ++i)
            if (auto* t = dynamic_cast<KitFigureTile*>(row->itemAt(i)->widget())) tiles << t;
        while (tiles.size() > figures.size()) delete tiles.takeLast();
        while (tiles.size() < figures.size()) {
            auto* t = new KitFigureTile(look, host);
            row->addWidget(t, 1);
            tiles << t;
        }
        for (int i = 0; i < figures.size(); ++i) tiles[i]->show(figures[i]);
    }

private:
    Look look_;
    CorvantaBox* tile_;
    QLabel* icon_;
    CorvantaText* label_;
    CorvantaText* value_;
};
