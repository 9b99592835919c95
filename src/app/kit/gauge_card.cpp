/*
 * Draws a score ring over a card that CardDelegate has already painted. paint() runs the base
 * first, covers the leading tile with the card's present colour, then asks gaugeOf_ for the row's
 * gauge and hands it to paintCardGauge, which paints track, arc, label and avatar in that order,
 * the avatar last because it overlaps the ring.
 */
#include "app/kit/gauge_card.h"

#include "app/kit/image_cache.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

namespace {
using R = CorvantaRole;
constexpr int kGaugeStroke = 4;
constexpr int kAvatarSide = 20;
constexpr int kRowGap = 4; // the gap the card delegate leaves above and below each card

void paintGaugeAvatar(QPainter& p, const QRect& r, const CardGauge& g) {
    // Null until the cache holds the picture, so the initials stand in meanwhile. The pixmap stays
    // the cache's own and is used within this call alone.
    const QPixmap* picture = g.imageUrl.isEmpty() ? nullptr : KitImageCache::instance().pixmap(g.imageUrl);
    const bool pictured = picture && !picture->isNull();
    if (!pictured && g.initials.isEmpty()) return;
    QPainterPath circle;
    circle.addEllipse(QRectF(r));
    // A ring of the card's colour keeps the avatar apart from the gauge under it.
    p.setPen(QPen(R::color(R::surfaceCard), 2));
    p.setBrush(R::color(R::accentSoft));
    p.drawPath(circle);
    if (pictured) {
        p.save();
        p.setClipPath(circle);
        p.drawPixmap(r, picture->scaled(r.size() * p.device()->devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                        Qt::SmoothTransformation));
        p.restore();
        return;
    }
    p.setFont(CorvantaType::font(TypeStyle::overline));
    p.setPen(R::color(R::accent));
    p.drawText(r, Qt::AlignCenter, g.initials.left(2));
}
} // namespace

void paintCardGauge(QPainter& p, const QRect& r, const CardGauge& g) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its outline, so insetting by half the stroke, 2 px, keeps the ring
    // inside `r`.
    const QRectF ring = QRectF(r).adjusted(kGaugeStroke / 2.0, kGaugeStroke / 2.0, -kGaugeStroke / 2.0, -kGaugeStroke / 2.0);
    const QColor fg = R::color(toneRoles(g.tone).fg);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(R::color(R::borderSubtle), kGaugeStroke));
    p.drawEllipse(ring);
    if (g.share) {
        // Qt counts arcs in sixteenths of a degree, counterclockwise when positive: a share of
        // 0.25 starts at 1440 and spans -1440.
        const double share = std::clamp(*g.share, 0.0, 1.0);
        p.setPen(QPen(fg, kGaugeStroke, Qt::SolidLine, Qt::RoundCap));
        // From twelve o'clock, clockwise.
        p.drawArc(ring, 90 * 16, -int(share * 360 * 16));
    }
    p.setFont(CorvantaType::font(TypeStyle::bodyStrong));
    p.setPen(fg);
    p.drawText(r, Qt::AlignCenter, g.label);
    // right() is the last column inside `r`, so the avatar ends at right() - 20 + 5 + 19, 4 px
    // past the ring's square, and likewise below.
    paintGaugeAvatar(p, QRect(r.right() - kAvatarSide + 5, r.bottom() - kAvatarSide + 5, kAvatarSide, kAvatarSide), g);
    p.restore();
}

GaugeCardDelegate::GaugeCardDelegate(KitListView* view, GaugeOf gaugeOf)
    : CardDelegate(view), view_(view), gaugeOf_(std::move(gaugeOf)) {}

QRect GaugeCardDelegate::gaugeRect(const QRect& row) {
    // Without the gaps the centre is the card's: a row from 0 to 79 gives a card from 4 to 75,
    // centred on 39.
    const QRect card = row.adjusted(0, kRowGap, 0, -kRowGap);
    const int side = CorvantaShape::listRowTile;
    return {card.left() + CorvantaSpace::md, card.center().y() - side / 2, side, side};
}

void GaugeCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    CardDelegate::paint(p, option, index);
    // With no gauge function the card keeps the tile the base painted.
    if (!gaugeOf_) return;
    const QRect r = gaugeRect(option.rect);
    // The gauge stands in the tile's place, on the card's own colour of the moment.
    const bool pressed = view_ && view_->pressedRow() == index.row();
    const bool hover = option.state & QStyle::State_MouseOver;
    p->save();
    p->fillRect(r.adjusted(-1, -1, 1, 1), R::color(pressed ? R::surfaceSunken : hover ? R::surfaceHover : R::surfaceCard));
    p->restore();
    paintCardGauge(*p, r, gaugeOf_(index.row()));
}
