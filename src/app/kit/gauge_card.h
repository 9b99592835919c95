#pragma once

// A score gauge on the kit's painted cards: a ring (its track, and an arc for
// a share from 0 to 1 in a tone) with a short label in its middle, drawn in
// the place of the card's leading tile, and an optional small avatar (the
// initials, or a picture through the shared image cache) on the ring's lower
// right edge. Everything else on the card stays the RowCard's.
//
// A list whose cards carry a gauge puts GaugeCardDelegate on its view; the
// screen gives each row's gauge:
//
//   list->view()->setItemDelegate(new GaugeCardDelegate(list->view(), [list](int row) {
//       return scoreGauge(list->model()->rowAt(row));
//   }));

#include "app/kit/card_delegate.h"

#include <QString>
#include <functional>
#include <optional>

class QPainter;

struct CardGauge {
    std::optional<double> share; // 0..1, clamped; none: the track alone
    QString label;               // in the ring ("64", "—")
    Tone tone = Tone::neutral;   // the arc's and the label's colour
    QString initials;            // the avatar's text; with neither it nor a picture: no avatar
    QString imageUrl;            // the avatar's picture (an absolute backend address)
};

// Paints the gauge (and its avatar) in `r`, a square.
void paintCardGauge(QPainter& p, const QRect& r, const CardGauge& gauge);

class GaugeCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    using GaugeOf = std::function<CardGauge(int row)>;
    GaugeCardDelegate(KitListView* view, GaugeOf gaugeOf);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the gauge is drawn inside a row's rectangle (the leading tile's place).
    static QRect gaugeRect(const QRect& row);

private:
    KitListView* view_;
    GaugeOf gaugeOf_;
};
