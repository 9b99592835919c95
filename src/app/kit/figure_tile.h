#pragma once

// One figure of a page's figure strip (a list's KPIs, a record page's figures):
// an icon in a square tinted by the figure's colour, a caption over the value,
// updated in place. showFigures() keeps a row's tiles and only adds or removes
// the difference, so a reload never rebuilds the strip.
//
// A stacked tile (Look::stacked, for cards in a wrapping grid) puts the icon
// above the value and the caption under it. Either shape can carry a hint line
// under the figure (setHint) and a thin bar of a share 0-1 in the figure's
// colour (setProgress, clamped; none hides it).
//
//   auto* t = new KitFigureTile({QStringLiteral("metric"), 160, {}, true, true}, parent);
//   t->show({Tr3::untranslated(caption), value, LucideIcons::coins, CorvantaPalette::emerald500});
//   t->setHint(tr("76 % collected"));
//   t->setProgress(0.76);
//
// Object names: <name> (the tile), <name>Value, <name>Label (the caption),
// <name>Hint, <name>Progress (a KitFigureBar).

#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QBoxLayout>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPainter>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>

// The thin bar of a figure's share: a track in the subtle border colour, the
// share filled in the figure's colour.
class KitFigureBar : public QWidget {
public:
    explicit KitFigureBar(QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(CorvantaSpace::xs); }
    void setShare(double share, QColor colour) {
        share_ = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
        colour_ = colour;
        update();
    }
    double share() const { return share_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double r = height() / 2.0;
        p.setBrush(CorvantaRole::color(CorvantaRole::borderSubtle));
        p.drawRoundedRect(QRectF(rect()), r, r);
        if (share_ <= 0) return;
        p.setBrush(colour_);
        p.drawRoundedRect(QRectF(0, 0, std::max(2 * r, width() * share_), height()), r, r);
    }

private:
    double share_ = 0;
    QColor colour_;
};

class KitFigureTile : public CorvantaBox {
public:
    struct Look {
        QString name;
        int minimumWidth = 150;
        QMargins padding;
        bool valueInColour = false; // the value wears the figure's colour (a count of variances reads red)
        bool stacked = false;       // icon, then value, then caption, one under the other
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
        label_->setObjectName(look_.name + QStringLiteral("Label"));
        value_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary));
        value_->setObjectName(look_.name + QStringLiteral("Value"));
        if (look_.valueInColour || look_.stacked) value_->setMaxLines(1);
        hint_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::textSubtle));
        hint_->setObjectName(look_.name + QStringLiteral("Hint"));
        hint_->hide();
        bar_ = new KitFigureBar;
        bar_->setObjectName(look_.name + QStringLiteral("Progress"));
        bar_->hide();
        if (look_.stacked)
            setLayout(columnLayout({layoutItem(tile_, 0, Qt::AlignLeft), layoutSpace(CorvantaSpace::xs), value_, label_, hint_, bar_, layoutStretch()},
                                   CorvantaSpace::xs, look_.padding));
        else
            setLayout(rowLayout({tile_, layoutSpace(CorvantaSpace::md), columnLayout({label_, value_, hint_, bar_}, 2), layoutStretch()}, 0,
                                look_.padding));
        setMinimumWidth(look_.minimumWidth);
    }

    // The line under the figure (empty: none).
    void setHint(const QString& hint) {
        hint_->setText(hint);
        hint_->setVisible(!hint.isEmpty());
    }
    // The figure's share 0-1 as a bar in its colour (none: no bar).
    void setProgress(std::optional<double> share) {
        if (share) bar_->setShare(*share, QColor::fromRgba(colour_));
        bar_->setVisible(share.has_value());
    }

    void show(const ListKpi& k) {
        label_->setText(k.label.text());
        value_->setText(k.value);
        if (look_.valueInColour) {
            value_->setColor(QColor::fromRgba(k.color));
            value_->setProperty("tone", QVariant::fromValue(uint(k.color)));
        }
        colour_ = k.color;
        bar_->setShare(bar_->share(), QColor::fromRgba(k.color));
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
    CorvantaText* hint_;
    KitFigureBar* bar_;
    QRgb colour_ = CorvantaRole::accent;
};
