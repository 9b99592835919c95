/*
 * Lays out, paints and hit-tests records as cards in a QListView, as full-width rows or as a
 * wrapped grid, and adds painting helpers and a pixmap cache for picture tiles. A row's card is
 * read from the model's CardRole for sizing, painting and clicking, and the same static rectangle
 * functions serve drawing and hit testing, so a button is hit where it is drawn. The view holds
 * the column count and the pressed row, which the delegate reads back to choose size and look.
 * Whatever adds height in paint() must also be counted in rowHeight() or tileHeight().
 */
#include "app/kit/card_delegate.h"

#include "app/kit/grid_shape.h"

#include "app/kit/image_cache.h"
#include "app/kit/tile_paint.h"
#include "app/kit/record_list_model.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"

#include <QKeyEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

namespace {
using R = CorvantaRole;
constexpr int kCardGap = 4;          // vertical gap between cards
constexpr int kCardPad = CorvantaSpace::md;
constexpr int kActionSide = 30;

QColor cardToneFg(Tone t) { return R::color(toneRoles(t).fg); }
QColor cardToneBg(Tone t) { return R::color(toneRoles(t).bg); }
// The gap comes off above and below, so two neighbouring cards stand 8 pixels apart. rowHeight()
// and tileHeight() add the same 2 * kCardGap back.
QRect cardRectOf(const QRect& row) { return row.adjusted(0, kCardGap, 0, -kCardGap); }
constexpr int kButtonHeight = 30;
// A button sits at the top of its line, so the remainder of the line is the space below it.
constexpr int kButtonLine = kButtonHeight + CorvantaSpace::sm;
// A wide button takes a line of its own, while the narrow ones share a single line: two narrow and
// one wide give 2. buttonRect() lays the buttons out by the same count, so the two must change
// together.
int cardButtonLines(const RowCard& c) {
    int lines = 0;
    bool narrow = false;
    for (const CardButton& b : c.buttons) {
        if (b.wide) ++lines;
        else narrow = true;
    }
    return lines + (narrow ? 1 : 0);
}
// The card without its foot of buttons: what the title, tile and icons centre in.
QRect cardBodyOf(const QRect& row, const RowCard& c) {
    // buttonRect() starts the first line of buttons on the pixel row right after this rectangle.
    return cardRectOf(row).adjusted(0, 0, 0, -cardButtonLines(c) * kButtonLine);
}
int cardChevronWidth(const RowCard& c) { return c.chevron ? 20 : 0; }
constexpr int kTitleHeight = 22;
constexpr int kSubtitleLine = 18;
// The empty case is handled apart because split() on an empty string returns one empty line, which
// would count as a subtitle line in the height of the text block.
QStringList cardSubtitleLines(const RowCard& c) { return c.subtitle.isEmpty() ? QStringList() : c.subtitle.split(u'\n'); }
constexpr int kPillHeight = 20;
constexpr int kPillGap = 6;
constexpr int kPillLine = kPillHeight + 4; // the line of extra pills under the subtitle
constexpr QSize kThumbnailSize(48, 64);
int cardPillLine(const RowCard& c) { return c.pills.isEmpty() ? 0 : kPillLine; }
constexpr int kFootLine = 22; // the foot line's bold amount needs a little more than a subtitle line
int cardFootLine(const RowCard& c) { return c.footStart.isEmpty() && c.footEnd.isEmpty() ? 0 : kFootLine; }
// The 64 is the height of kThumbnailSize; cardIconsY() centres a stacked card's head by it, so
// both have to stay equal.
int cardLeadHeight(const RowCard& c) { return c.thumbnail.isEmpty() ? CorvantaShape::listRowTile : 64; }
constexpr int kNoteLine = 16;
int cardNoteLine(const RowCard& c) { return c.subtitleNote.isEmpty() ? 0 : kNoteLine; }
// The subtitle's note reads a step smaller than the subtitle.
QFont cardNoteFont() { return corvantaBodyFont(CorvantaFontSize::overline); }
// A pill in its tone, or in the record's own colour over that colour at 12 %.
QColor pillFg(const Status& s) { return s.accent ? QColor::fromRgba(s.accent) : cardToneFg(s.tone); }
QColor pillBg(const Status& s) {
    // An accent of 0 means the record has no colour of its own, and the tone decides.
    if (!s.accent) return cardToneBg(s.tone);
    QColor c = QColor::fromRgba(s.accent);
    c.setAlphaF(0.12);
    return c;
}
void paintPill(QPainter* p, const QRectF& pill, const Status& s, const QFont& font) {
    KitTilePaint::pill(p, pill, s.label, font, pillBg(s), pillFg(s));
}
// Draws a small page with a coloured band on top. The accent fades over the first 35 % of the
// height, then the gradient jumps to the card surface within one per cent, which reads as an edge.
// At a height of 64 the band with its icon is 22 pixels tall.
void paintThumbnail(QPainter* p, const QRect& r, const CardThumbnail& t) {
    QColor top = QColor::fromRgba(t.accent);
    QColor faded = top;
    // Multiplied by the accent's own alpha, so a translucent accent still fades instead of growing
    // stronger.
    faded.setAlphaF(0.35 * top.alphaF());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(0.35, faded);
    g.setColorAt(0.36, R::color(R::surfaceCard));
    g.setColorAt(1, R::color(R::surfaceCard));
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 10, 10);
    // The plain surface goes first because the band is translucent towards its lower end and would
    // otherwise let the card behind show through.
    p->fillPath(path, R::color(R::surfaceCard));
    p->fillPath(path, g);
    QColor edge = top;
    edge.setAlphaF(0.3);
    p->setPen(QPen(edge, 1));
    p->drawPath(path);
    if (t.icon) paintCorvantaIcon(*p, QRect(r.left(), r.top(), r.width(), int(r.height() * 0.35)), t.icon, 16, R::color(R::textOnAccent));
}
// The leading tile: the record's picture once loaded, else its initials or icon on the accent's tint.
void paintLeadTile(QPainter* p, const QRect& lead, const RowCard& card) {
    // No url, no pixmap yet or a null pixmap all end at the initials or the icon. The view
    // repaints its rows on the image cache's ready signal, and this lookup then runs again.
    const QPixmap* picture = card.imageUrl.isEmpty() ? nullptr : KitImageCache::instance().pixmap(card.imageUrl);
    QPainterPath tilePath;
    tilePath.addRoundedRect(QRectF(lead), 12, 12);
    if (picture && !picture->isNull()) {
        p->fillPath(tilePath, R::color(R::surfaceSunken));
        p->save();
        p->setClipPath(tilePath);
        // Scaled in device pixels to stay sharp on dense screens, then drawn at its logical size:
        // at a ratio of 2, a tile of 40 takes a picture fitted into 80 pixels and shows it 40
        // wide. The aspect ratio is kept, so the sunken surface stays visible beside a picture
        // that is not square.
        const QPixmap scaled = picture->scaled(lead.size() * p->device()->devicePixelRatioF(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
        const QSizeF s = QSizeF(scaled.size()) / p->device()->devicePixelRatioF();
        p->drawPixmap(QRectF(QPointF(lead.center()) - QPointF(s.width() / 2, s.height() / 2), s), scaled,
                      QRectF(scaled.rect()));
        p->restore();
        return;
    }
    p->fillPath(tilePath, R::color(R::accentSoft));
    if (!card.initials.isEmpty()) {
        p->setFont(CorvantaType::font(TypeStyle::bodyStrong));
        p->setPen(R::color(R::accent));
        p->drawText(lead, Qt::AlignCenter, card.initials);
    } else if (card.icon) {
        paintCorvantaIcon(*p, lead, card.icon, 20, R::color(R::accent));
    }
}

// A text broken between words on at most `most` lines of `width`, the last
// one elided with whatever did not fit.
QStringList cardWrapped(const QString& text, const QFont& font, int width, int most) {
    // Empty text or no width gives no lines at all. The limit must be at least 1, because the test
    // for the last line compares with most - 1.
    QStringList out;
    if (text.isEmpty() || width <= 0) return out;
    const QFontMetrics fm(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last permitted line takes the whole rest of the text, not just what the layout put
        // on it, so the ellipsis appears when something is left over. With a limit of 2, the first
        // line is stored as laid out and the second is elided from its start to the end of the
        // text.
        if (out.size() == most - 1) {
            out << fm.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

constexpr int kTileTitleLines = 2;

// The grid look of a card with CardTile on: the tile and the title at the
// top, the amount, then the note and the status, at the foot.
void paintTileLook(QPainter* p, const QRect& c, const RowCard& card) {
    // The head hangs from the card's top and the foot from its bottom, so a cell taller than
    // tileHeight() just widens the space between them.
    const int tile = CorvantaShape::listRowTile;
    const QRect lead(c.left() + kCardPad, c.top() + kCardPad, tile, tile);
    paintLeadTile(p, lead, card);
    const QFont titleFont = CorvantaType::font(TypeStyle::headline);
    // QRect::right() is the last column inside the rectangle, hence the + 1 to step past the tile.
    const int left = lead.right() + 1 + CorvantaSpace::md;
    const int textWidth = qMax(0, c.right() - kCardPad - left);
    const QStringList lines = cardWrapped(card.title, titleFont, textWidth, kTileTitleLines);
    const int lineHeight = QFontMetrics(titleFont).height();
    // Centres the title's lines on the tile: one line sits at its middle, two spread evenly above
    // and below.
    int y = lead.center().y() - int(lines.size()) * lineHeight / 2;
    p->setFont(titleFont);
    p->setPen(R::color(R::textPrimary));
    for (const QString& line : lines) {
        p->drawText(QRect(left, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }

    // The foot, from the bottom up: the note and the status, then the amount.
    const QFont pillFont = CorvantaType::font(TypeStyle::overline);
    const int footLeft = c.left() + kCardPad;
    const int footWidth = c.width() - 2 * kCardPad;
    // bottom() is the last row inside the card, so the + 1 makes the pills end exactly kCardPad
    // above the card's edge.
    const int noteTop = c.bottom() - kCardPad - kPillHeight + 1;
    // Moves leftwards as pills are placed, the status outermost and the badge beside it. In a foot
    // 200 wide, a pill of 60 leaves the mark at 200 - 60 - 6 = 134, and the note then gets what
    // remains before it, less a small gap.
    int pillsLeft = footLeft + footWidth;
    for (const Status* s : {&card.status, &card.badge}) {
        if (s->isEmpty()) continue;
        const int w = qMin(QFontMetrics(pillFont).horizontalAdvance(s->label) + 16, pillsLeft - footLeft);
        // KitTilePaint::pill() keeps 8 pixels of the width free of text, so a pill this narrow
        // could show no label.
        if (w <= 8) break;
        pillsLeft -= w;
        paintPill(p, QRectF(pillsLeft, noteTop, w, kPillHeight), *s, pillFont);
        pillsLeft -= kPillGap;
    }
    const QFont noteFont = CorvantaType::font(TypeStyle::caption);
    const int noteWidth = qMax(0, pillsLeft - CorvantaSpace::sm - footLeft);
    p->setFont(noteFont);
    p->setPen(R::color(R::textMuted));
    p->drawText(QRect(footLeft, noteTop, noteWidth, kPillHeight), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(noteFont).elidedText(card.tile.note, Qt::ElideRight, noteWidth));
    // The amount is elided on the left, which keeps its last characters readable.
    if (!card.trailing.isEmpty()) {
        const QFont amountFont = CorvantaType::font(TypeStyle::headline);
        p->setFont(amountFont);
        p->setPen(card.trailingTone == Tone::neutral ? R::color(R::textPrimary) : cardToneFg(card.trailingTone));
        p->drawText(QRect(footLeft, noteTop - CorvantaSpace::xs - kTitleHeight, footWidth, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(amountFont).elidedText(card.trailing, Qt::ElideLeft, footWidth));
    }
}
} // namespace

CardAction CardAction::edit() {
    return {QStringLiteral("edit"), LucideIcons::pencil, QString(), Tone::neutral};
}
CardAction CardAction::remove() {
    return {QStringLiteral("delete"), LucideIcons::trash2, QString(), Tone::danger};
}

// The view is the QObject parent, which deletes the delegate, and also the source of the cell
// width, the pressed row and the focus.
CardDelegate::CardDelegate(KitListView* view) : QStyledItemDelegate(view), view_(view) {}

// The base row already holds the title and one subtitle line, so only further lines add height.
// The text and the side column stand next to each other, hence the larger of the two extras
// counts: three subtitle lines and a trailing note give max(36, 18) = 36. Button lines and the
// outer gaps come on top.
int CardDelegate::rowHeight(const RowCard& card) {
    const int extraLines = qMax(0, int(cardSubtitleLines(card).size()) - 1);
    const int textExtra = extraLines * kSubtitleLine + cardNoteLine(card) + cardPillLine(card) + cardFootLine(card);
    // The side column's note is a third line beside the one-line card's two.
    const int sideExtra = card.trailingNote.isEmpty() ? 0 : kSubtitleLine;
    return CorvantaShape::listRow + qMax(textExtra, sideExtra) + cardButtonLines(card) * kButtonLine + 2 * kCardGap;
}

// Adds up, from top to bottom, what paintTileLook() places: the head, a gap, the amount, then the
// line with note and pills. A change there has to be repeated here.
int CardDelegate::tileHeight() {
    return 2 * kCardPad + CorvantaShape::listRowTile + CorvantaSpace::md + kTitleHeight + CorvantaSpace::xs + kPillHeight + 2 * kCardGap;
}

// The tile look needs a grid, so the same card falls back to the row look in a single column. The
// mouse release asks this too, because a tile shows no buttons or actions to hit.
bool CardDelegate::drawsTile(const RowCard& card) const { return card.tile.on && view_ && view_->cellWidth() > 0; }

// In a grid the cell width rules and the offered rectangle is ignored. A whole-line card spans the
// columns and the gaps between them: 3 columns of 200 with a spacing of 5 give 600 + 2 * 2 * 5 =
// 620. In a plain list the card takes the offered width, or 320 while there is none.
QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (const int cell = view_ ? view_->cellWidth() : 0; cell > 0) {
        const RowCard card = index.data(RecordListModelBase::CardRole).value<RowCard>();
        // As wide as a line of cells with the gaps between them: the flow puts it on a line of its own.
        if (card.wholeLine) return {view_->columns() * cell + (view_->columns() - 1) * 2 * view_->spacing(), rowHeight(card)};
        return {cell, KitGridAspect::cardHeight(view_, cell, card.tile.on ? tileHeight() : rowHeight(card))};
    }
    return {option.rect.width() > 0 ? option.rect.width() : 320,
            rowHeight(index.data(RecordListModelBase::CardRole).value<RowCard>())};
}

// Compares the body's real height with the natural one. In a row of exactly rowHeight() both are
// equal and the card keeps its one-line look; it takes a taller cell, with 24 pixels and a gap to
// spare, and a status or badge to show. Painting and hit testing both depend on this answer, so it
// rests on the row and the card alone.
bool CardDelegate::stacks(const QRect& row, const RowCard& card) {
    // The line of status pills under the head, and a gap: less room than that keeps the one-line look.
    const int natural = rowHeight(card) - 2 * kCardGap - cardButtonLines(card) * kButtonLine;
    const bool sidePills = !card.status.isEmpty() || !card.badge.isEmpty();
    return sidePills && cardBodyOf(row, card).height() >= natural + kPillLine + CorvantaSpace::md;
}

// The height the icons and the chevron centre on: the card's middle, or the head's in a stacked card.
static int cardIconsY(const QRect& row, const RowCard& card) {
    const QRect c = cardBodyOf(row, card);
    // The stacked value puts the head's top at kCardPad below the card's top, since paint()
    // centres the leading tile on this height.
    return CardDelegate::stacks(row, card) ? c.top() + kCardPad + cardLeadHeight(card) / 2 : c.center().y();
}

// The actions are packed against the right edge, or against the chevron, in their given order.
// With two of them the first starts 59 pixels left of that edge and the second 29, so the last one
// ends exactly on it.
QRect CardDelegate::actionRect(const QRect& row, const RowCard& card, int i) {
    const QRect c = cardBodyOf(row, card);
    const int n = int(card.actions.size());
    const int right = c.right() - kCardPad - cardChevronWidth(card);
    const int x = right - (n - i) * kActionSide + 1;
    return {x, cardIconsY(row, card) - kActionSide / 2, kActionSide, kActionSide};
}

// Returns the index of the action under the point, or -1 when there is none.
int CardDelegate::actionAt(const QRect& row, const RowCard& card, const QPoint& pos) {
    for (int i = 0; i < card.actions.size(); ++i)
        if (actionRect(row, card, i).contains(pos)) return i;
    return -1;
}

QRect CardDelegate::buttonRect(const QRect& row, const RowCard& card, int i) {
    // An index out of range yields an empty rectangle, which contains no point.
    if (i < 0 || i >= card.buttons.size()) return {};
    const QRect c = cardRectOf(row);
    const int left = c.left() + kCardPad;
    const int width = c.width() - 2 * kCardPad;
    int narrowCount = 0;
    // Stays -1 for a wide button, which is how the end of the function tells the two kinds apart.
    int narrowIndex = -1;
    for (int k = 0; k < card.buttons.size(); ++k)
        if (!card.buttons[k].wide) {
            if (k == i) narrowIndex = narrowCount;
            ++narrowCount;
        }
    // The narrow buttons' line comes first, then one line per wide button.
    int line = narrowCount > 0 ? 1 : 0;
    for (int k = 0; k < i; ++k)
        if (card.buttons[k].wide) ++line;
    const int top = cardBodyOf(row, card).bottom() + 1;
    if (narrowIndex >= 0) {
        const int gap = CorvantaSpace::sm;
        // A narrow index of 0 or more means at least one narrow button was counted, so the divisor
        // is not zero. Pixels lost in the division stay free at the right.
        const int w = (width - (narrowCount - 1) * gap) / narrowCount;
        return {left + narrowIndex * (w + gap), top, w, kButtonHeight};
    }
    return {left, top + line * kButtonLine, width, kButtonHeight};
}

int CardDelegate::buttonAt(const QRect& row, const RowCard& card, const QPoint& pos) {
    for (int i = 0; i < card.buttons.size(); ++i)
        if (buttonRect(row, card, i).contains(pos)) return i;
    return -1;
}

// Paints from the back to the front: surface, border, buttons, then the leading tile and the right
// side. The right side is placed first and moves the mark `right` inwards; the title and subtitle
// then get the width that is left.
void CardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const RowCard card = index.data(RecordListModelBase::CardRole).value<RowCard>();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect full = cardRectOf(option.rect);
    // Everything but the buttons centres in the card above its foot.
    const QRect c = cardBodyOf(option.rect, card);
    const bool hover = option.state & QStyle::State_MouseOver;
    const bool pressed = view_ && view_->pressedRow() == index.row();
    const bool focused = (option.state & QStyle::State_HasFocus) && view_ && view_->hasFocus();

    QPainterPath path;
    // The half pixel puts the centre of a one-pixel stroke on the middle of a pixel, so the
    // antialiased border does not smear over two.
    path.addRoundedRect(QRectF(full).adjusted(0.5, 0.5, -0.5, -0.5), CorvantaShape::card - 4, CorvantaShape::card - 4);
    p->fillPath(path, R::color(pressed ? R::surfaceSunken : hover ? R::surfaceHover : R::surfaceCard));
    const bool ringed = focused || card.emphasised;
    QColor border = R::color(ringed ? R::borderFocus : R::borderSubtle);
    // The focus ring and the emphasis win over the card's own border tone.
    if (!ringed && card.borderTone != Tone::neutral) {
        border = cardToneFg(card.borderTone);
        border.setAlphaF(0.3);
    }
    p->setPen(QPen(border, ringed ? 1.5 : 1.0));
    p->drawPath(path);
    // The tile look replaces everything below, so this early exit needs its own restore(). It gets
    // the full card because tiles have no foot of buttons.
    if (drawsTile(card)) {
        paintTileLook(p, full, card);
        p->restore();
        return;
    }
    const QFont buttonFont = CorvantaType::font(TypeStyle::label);
    for (int i = 0; i < card.buttons.size(); ++i) {
        const CardButton& b = card.buttons[i];
        const QRect r = buttonRect(option.rect, card, i);
        const QColor fg = b.tone == Tone::neutral ? R::color(R::accent) : cardToneFg(b.tone);
        QPainterPath bp;
        bp.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), CorvantaShape::control, CorvantaShape::control);
        QColor fill = fg;
        fill.setAlphaF(b.wide ? 0.12 : 0.06);
        p->fillPath(bp, fill);
        QColor edge = fg;
        edge.setAlphaF(0.35);
        p->setPen(QPen(edge, 1));
        p->drawPath(bp);
        const QFontMetrics fm(buttonFont);
        const int iconRoom = b.icon ? 16 + CorvantaSpace::xs : 0;
        const QString text = fm.elidedText(b.label, Qt::ElideRight, qMax(0, r.width() - iconRoom - 2 * CorvantaSpace::sm));
        const int textWidth = fm.horizontalAdvance(text) + 1;
        // The icon and the label are centred as one group, so the start moves left by half of
        // their joint width.
        const int x = r.center().x() - (iconRoom + textWidth) / 2;
        if (b.icon) paintCorvantaIcon(*p, QRect(x, r.center().y() - 8, 16, 16), b.icon, 14, fg);
        p->setFont(buttonFont);
        p->setPen(fg);
        p->drawText(QRect(x + iconRoom, r.top(), textWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // Leading thumbnail, picture or icon tile.
    const int tile = CorvantaShape::listRowTile;
    const QSize leadSize = card.thumbnail.isEmpty() ? QSize(tile, tile) : kThumbnailSize;
    const bool stacked = stacks(option.rect, card);
    const int iconsY = cardIconsY(option.rect, card);
    const QRect lead(QPoint(c.left() + kCardPad, iconsY - leadSize.height() / 2), leadSize);
    if (!card.thumbnail.isEmpty()) paintThumbnail(p, lead, card.thumbnail);
    else paintLeadTile(p, lead, card);

    // Right side, from the edge inwards: chevron, actions, trailing and status.
    int right = c.right() - kCardPad;
    if (card.chevron) {
        paintCorvantaIcon(*p, QRect(right - 16, iconsY - 8, 16, 16), LucideIcons::chevronRight, 16,
                          R::color(R::textSubtle));
        // actionRect() computes its places on its own from the same edge and the same chevron
        // width; the two have to agree or the title would run under the icons.
        right -= cardChevronWidth(card);
    }
    for (int i = 0; i < card.actions.size(); ++i) {
        const CardAction& a = card.actions[i];
        const QRect r = actionRect(option.rect, card, i);
        paintCorvantaIcon(*p, r, a.icon, 16, a.tone == Tone::neutral ? R::color(R::textMuted) : cardToneFg(a.tone));
    }
    right -= int(card.actions.size()) * kActionSide + (card.actions.isEmpty() ? 0 : CorvantaSpace::sm);

    const QFont titleFont = CorvantaType::font(TypeStyle::headline);
    const QFont subFont = CorvantaType::font(TypeStyle::caption);
    const QFont trailFont = CorvantaType::font(TypeStyle::bodyStrong);
    const QFont pillFont = CorvantaType::font(TypeStyle::overline);
    // The widths measured from here on are natural ones. Their largest becomes the side column,
    // capped at two thirds of the card: on a card 300 wide it stops at 200 and the texts in it are
    // elided.
    int trailingWidth = 0;
    // A pixel or two of room: the advance is rounded down and would elide the last glyph.
    if (!card.trailing.isEmpty()) trailingWidth = QFontMetrics(trailFont).horizontalAdvance(card.trailing) + 2;
    const QFont noteFont = CorvantaType::font(TypeStyle::caption);
    const int noteWidth = card.trailingNote.isEmpty() ? 0 : QFontMetrics(noteFont).horizontalAdvance(card.trailingNote) + 2;
    int pillWidth = 0;
    if (!card.status.isEmpty()) pillWidth = QFontMetrics(pillFont).horizontalAdvance(card.status.label) + 16;
    const int badgeWidth = card.badge.isEmpty() ? 0 : QFontMetrics(pillFont).horizontalAdvance(card.badge.label) + 16;
    // Status and badge share one line, so their widths add up with the gap: 60 and 50 give 116,
    // while a badge alone stays at 50.
    if (badgeWidth > 0) pillWidth = (pillWidth > 0 ? pillWidth + 6 : 0) + badgeWidth;
    // The amount and the pills are read whole ("Termi…" says nothing): the
    // title gives way first, down to a third of the card.
    // A stacked card keeps only the amount beside the head; its pills get a line under it.
    const int sideWidth = qMin(qMax(qMax(trailingWidth, noteWidth), stacked ? 0 : pillWidth), c.width() * 2 / 3);
    // The title and every subtitle line, centred as one block.
    const QStringList lines = cardSubtitleLines(card);
    // Has to match the offsets used further down for subtitle, note, pills and foot line, or the
    // block is no longer centred.
    const int block = kTitleHeight + int(lines.size()) * kSubtitleLine + (lines.isEmpty() ? 0 : 2) + cardNoteLine(card) + cardPillLine(card) +
                      cardFootLine(card);
    // Stacked: the head's text starts level with its tile.
    const int top = stacked ? lead.top() : c.center().y() - block / 2;
    // A card whose states stand on their own line under the title keeps its
    // amount on the title's line: the states then run under the amount too,
    // so two of them fit a grid's card whole.
    const bool amountOnTitleLine = !stacked && !card.pills.isEmpty() && trailingWidth > 0 && pillWidth == 0;
    // Remembers the edge before the amount takes its share, so the extra pills can later run
    // beneath the amount.
    const int pillsRight = right;
    if (amountOnTitleLine && sideWidth > 0) {
        p->setFont(trailFont);
        p->setPen(card.trailingTone == Tone::neutral ? R::color(R::textPrimary) : cardToneFg(card.trailingTone));
        p->drawText(QRect(right - sideWidth, top, sideWidth, kTitleHeight), Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(trailFont).elidedText(card.trailing, Qt::ElideLeft, sideWidth));
        right -= sideWidth + CorvantaSpace::md;
    } else if (stacked && sideWidth > 0) {
        p->setFont(trailFont);
        p->setPen(card.trailingTone == Tone::neutral ? R::color(R::textPrimary) : cardToneFg(card.trailingTone));
        p->drawText(QRect(right - sideWidth, lead.top(), sideWidth, kTitleHeight), Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(trailFont).elidedText(card.trailing, Qt::ElideLeft, sideWidth));
        right -= sideWidth + CorvantaSpace::md;
    } else if (sideWidth > 0) {
        const bool both = trailingWidth > 0 && pillWidth > 0;
        // The note, a line of its own between the amount and the pills.
        const int noteLine = noteWidth > 0 ? kSubtitleLine : 0;
        // Centres the side column. Amount and pills together are 42 tall and start 20 above the
        // middle; either one alone starts 10 above. A note shifts the start up by 9 more. With the
        // middle at 50 and all three present, the amount is at 21, the note at 41 and the pills at
        // 61.
        const int top = (both ? c.center().y() - 20 : c.center().y() - 10) - noteLine / 2;
        if (trailingWidth > 0) {
            p->setFont(trailFont);
            p->setPen(card.trailingTone == Tone::neutral ? R::color(R::textPrimary) : cardToneFg(card.trailingTone));
            const QRect tr(right - sideWidth, top, sideWidth, 20);
            p->drawText(tr, Qt::AlignRight | Qt::AlignVCenter,
                        QFontMetrics(trailFont).elidedText(card.trailing, Qt::ElideLeft, sideWidth));
        }
        if (noteLine > 0) {
            p->setFont(noteFont);
            p->setPen(R::color(R::textMuted));
            p->drawText(QRect(right - sideWidth, top + (trailingWidth > 0 ? 20 : 0), sideWidth, kSubtitleLine), Qt::AlignRight | Qt::AlignVCenter,
                        QFontMetrics(noteFont).elidedText(card.trailingNote, Qt::ElideRight, sideWidth));
        }
        if (pillWidth > 0) {
            // The status at the right, the badge left of it, sharing the side's width.
            const int y = (both ? top + 22 : top) + noteLine;
            int edge = right;
            int room = qMin(pillWidth, sideWidth);
            // Draws one pill from the right and shrinks the room for the next, so the badge gives
            // way before the status. With room for 80, a status of 60 leaves 80 - 60 - 6 = 14 for
            // the badge, which is then elided.
            const auto drawPill = [&](const Status& s, int natural) {
                const int w = qMin(natural, room);
                if (w <= 8) return;
                paintPill(p, QRectF(edge - w, y, w, kPillHeight), s, pillFont);
                edge -= w + kPillGap;
                room -= w + kPillGap;
            };
            if (!card.status.isEmpty()) drawPill(card.status, QFontMetrics(pillFont).horizontalAdvance(card.status.label) + 16);
            if (badgeWidth > 0) drawPill(card.badge, badgeWidth);
        }
        right -= sideWidth + CorvantaSpace::md;
    }

    // Title and subtitle.
    const int left = lead.right() + CorvantaSpace::md;
    // On a narrow card the right side may reach past the start of the text; the width then stays
    // at 0 instead of turning negative.
    const int textWidth = qMax(0, right - left);
    p->setFont(titleFont);
    p->setPen(R::color(R::textPrimary));
    p->drawText(QRect(left, top, textWidth, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(titleFont).elidedText(card.title, Qt::ElideRight, textWidth));
    p->setFont(subFont);
    p->setPen(R::color(R::textMuted));
    for (int i = 0; i < lines.size(); ++i)
        p->drawText(QRect(left, top + kTitleHeight + 2 + i * kSubtitleLine, textWidth, kSubtitleLine), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(subFont).elidedText(lines[i], Qt::ElideRight, textWidth));
    const int noteTop = top + kTitleHeight + int(lines.size()) * kSubtitleLine + (lines.isEmpty() ? 0 : 2);
    if (!card.subtitleNote.isEmpty()) {
        const QFont noteFont = cardNoteFont();
        p->setFont(noteFont);
        p->setPen(R::color(R::textMuted));
        p->drawText(QRect(left, noteTop, textWidth, kNoteLine), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(noteFont).elidedText(card.subtitleNote, Qt::ElideRight, textWidth));
    }
    // The extra pills, left to right, as many as fit the text's width (and
    // the amount's, when it stands on the title's line).
    const int pillTop = noteTop + cardNoteLine(card) + (kPillLine - kPillHeight);
    // With the amount on the title's line, the pills may use the width up to the edge it started
    // from.
    const int pillsWidth = amountOnTitleLine ? qMax(0, pillsRight - left) : textWidth;
    int x = left;
    for (const Status& s : card.pills) {
        if (s.isEmpty()) continue;
        const int w = QFontMetrics(pillFont).horizontalAdvance(s.label) + 16;
        // Stops at the first pill that does not fit, even if a later one would, so earlier pills
        // take precedence. These pills are not shortened.
        if (x + w > left + pillsWidth) break;
        paintPill(p, QRectF(x, pillTop, w, kPillHeight), s, pillFont);
        x += w + kPillGap;
    }
    if (cardFootLine(card) > 0) {
        // The amount reads whole; the date gives way first.
        const QRect foot(left, pillTop - (kPillLine - kPillHeight) + cardPillLine(card), textWidth, kFootLine);
        // The start text claims its full width first, up to the whole line, and the end text is
        // elided into the rest.
        const int startWidth = card.footStart.isEmpty() ? 0 : qMin(QFontMetrics(trailFont).horizontalAdvance(card.footStart) + 2, textWidth);
        p->setFont(trailFont);
        p->setPen(cardToneFg(card.footTone));
        p->drawText(QRect(foot.left(), foot.top(), startWidth, foot.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(trailFont).elidedText(card.footStart, Qt::ElideRight, startWidth));
        const int endWidth = qMax(0, textWidth - startWidth - (startWidth > 0 ? CorvantaSpace::md : 0));
        p->setFont(subFont);
        p->setPen(R::color(R::textSubtle));
        p->drawText(QRect(foot.right() + 1 - endWidth, foot.top(), endWidth, foot.height()), Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(subFont).elidedText(card.footEnd, Qt::ElideRight, endWidth));
    }
    // stacks() has made sure that the body offers a pill line and a gap beyond its natural height,
    // and this block uses that room.
    if (stacked) {
        // The status, then the badge, on their own line under the head, from the card's left.
        const int y = qMax(lead.bottom(), top + block) + CorvantaSpace::md;
        int px = c.left() + kCardPad;
        const int end = c.right() - kCardPad;
        for (const Status* s : {&card.status, &card.badge}) {
            if (s->isEmpty()) continue;
            const int w = qMin(QFontMetrics(pillFont).horizontalAdvance(s->label) + 16, end - px);
            // Too narrow for a label; nothing after it would fit either, so the loop ends.
            if (w <= 8) break;
            paintPill(p, QRectF(px, y, w, kPillHeight), *s, pillFont);
            px += w + kPillGap;
        }
    }
    p->restore();
}

// ---------------------------------------------------------------- view

KitListView::KitListView(QWidget* parent) : QListView(parent), delegate_(new CardDelegate(this)) {
    // setItemDelegate() does not take ownership; the delegate lives as long as the view because
    // the view is its parent.
    setItemDelegate(delegate_);
    // Rows are as tall as their lines, so sizes are not uniform.
    setUniformItemSizes(false);
    // No row is ever selected. The current index still moves with mouse and keys and is what
    // Return opens.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // The hover look in paint() rests on State_MouseOver, which needs hover events on the
    // viewport.
    viewport()->setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; outline: none; }"));
    // A picture that arrives repaints the rows.
    connect(&KitImageCache::instance(), &KitImageCache::ready, viewport(), [this] { viewport()->update(); });
}

namespace {
constexpr int kGridGap = 10; // between the cards of the grid, both ways
constexpr int kGridMostColumns = 6; // a wide window's grid of narrow tiles
}

void KitListView::setColumns(int columns) {
    // Out-of-range requests are clamped to 1 to 6, and the test below then skips the relayout when
    // nothing changes.
    columns = qBound(1, columns, kGridMostColumns);
    if (columns == columns_) return;
    columns_ = columns;
    const bool grid = columns_ > 1;
    // The grid is the same list flowing left to right and wrapping at the
    // view's width: paging, keyboard and hit testing stay the list's own.
    setFlow(grid ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(grid);
    setResizeMode(grid ? QListView::Adjust : QListView::Fixed);
    // The spacing lies on both sides of a cell, so half the gap on each gives 10 pixels between
    // two cards.
    setSpacing(grid ? kGridGap / 2 : 0);
    scheduleDelayedItemsLayout();
}

// Returns 0 in a plain list, which the delegate takes as the sign that there is no grid.
int KitListView::cellWidth() const {
    if (columns_ <= 1) return 0;
    // spacing() lies on both sides of every cell, and the wrapping layout keeps
    // room for a vertical scroll bar; one pixel spare so rounding never wraps early.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int free = viewport()->width() - 2 * columns_ * spacing() - bar;
    // A viewport of 640 with 3 columns, a spacing of 5 and a bar of 10 leaves 600 free and gives
    // cells of 199. Below 120 the minimum holds, and fewer cells than columns then fit on a line.
    return qMax(120, free / columns_ - 1);
}

void KitListView::resizeEvent(QResizeEvent* e) {
    QListView::resizeEvent(e);
    // The cell width follows the viewport, so the size hints are stale after a resize and the
    // items must be laid out again.
    if (columns_ > 1) scheduleDelayedItemsLayout();
}

void KitListView::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    // Any other button, or a press beside the rows, stores -1, which no valid row equals on
    // release.
    pressedRow_ = i.isValid() && e->button() == Qt::LeftButton ? i.row() : -1;
    if (i.isValid()) setCurrentIndex(i);
    viewport()->update();
    QListView::mousePressEvent(e);
}

void KitListView::mouseReleaseEvent(QMouseEvent* e) {
    // The pressed row is copied and cleared first, so the pressed look goes away even when the
    // release turns out not to be a click.
    const int pressed = pressedRow_;
    pressedRow_ = -1;
    viewport()->update();
    QListView::mouseReleaseEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // A click counts only when the left button is released on the row it was pressed on; dragging
    // to another row cancels it.
    if (e->button() != Qt::LeftButton || !i.isValid() || i.row() != pressed) return;
    const RowCard card = i.data(RecordListModelBase::CardRole).value<RowCard>();
    // A grid's tile look shows neither: the whole card opens.
    const bool tile = delegate_->drawsTile(card);
    // visualRect() stands in for the option's rectangle used in paint(), so both sides compute the
    // same places. Buttons are tested before actions, and a hit on neither opens the row.
    const int button = tile ? -1 : CardDelegate::buttonAt(visualRect(i), card, e->position().toPoint());
    const int action = tile ? -1 : CardDelegate::actionAt(visualRect(i), card, e->position().toPoint());
    if (button >= 0) emit actionTriggered(i.row(), card.buttons[button].key);
    else if (action >= 0) emit actionTriggered(i.row(), card.actions[action].key);
    else emit rowOpened(i.row());
}

void KitListView::keyPressEvent(QKeyEvent* e) {
    // The keyboard opens the whole card and does not reach its buttons or actions. Other keys go
    // on to the list, which moves the current row.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && currentIndex().isValid()) {
        emit rowOpened(currentIndex().row());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

// ---------------------------------------------------------------- picture tiles (tile_paint.h)

void KitTilePaint::pill(QPainter* p, const QRectF& rect, const QString& text, const QFont& font, const QColor& fill,
                        const QColor& textColor) {
    // A radius of half the height rounds the ends fully. The painter keeps the font and pen set
    // here, so callers must set their own before further text.
    QPainterPath pp;
    pp.addRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
    p->fillPath(pp, fill);
    p->setFont(font);
    p->setPen(textColor);
    // Eight pixels of the width stay free of text. The card pills are measured as label plus 16,
    // so a label is cut only when its pill was narrowed.
    p->drawText(rect, Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, int(rect.width()) - 8));
}

// Places a badge 6 pixels inside the chosen corner and returns its rectangle. With a right edge at
// 200 and a text 40 wide, it is 54 wide and starts at 140. The width follows the text and is not
// limited by the surrounding rectangle.
QRectF KitTilePaint::badge(QPainter* p, const QRectF& within, Qt::Corner corner, const QString& text, const QFont& font,
                           const QColor& tone) {
    constexpr qreal inset = 6;
    const qreal w = QFontMetricsF(font).horizontalAdvance(text) + 14;
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    const QRectF r(right ? within.right() - inset - w : within.left() + inset,
                   bottom ? within.bottom() - inset - badgeHeight : within.top() + inset, w, badgeHeight);
    pill(p, r, text, font, tone, R::color(R::textOnAccent));
    return r;
}

void KitTilePaint::card(QPainter* p, const QRectF& rect, qreal radius, const CardState& state) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    // A muted card does not react to the pointer, but it can still show the focus ring.
    const bool lifted = state.hovered && !state.muted;
    if (lifted) {
        QColor lift = R::color(R::accent);
        lift.setAlphaF(0.08);
        // Drawn before the surface and 2 pixels lower, so just a thin tinted edge shows beneath
        // the card.
        p->fillPath(path.translated(0, 2), lift);
    }
    p->fillPath(path, R::color(R::surfaceCard));
    const bool ringed = state.focused || lifted;
    // Focus or hover overrides the card's own border colour; without one, the subtle border is
    // used.
    const QColor border = ringed ? R::color(R::borderFocus) : state.border.value_or(R::color(R::borderSubtle));
    p->setPen(QPen(border, state.focused ? 2 : 1));
    p->drawPath(path);
}

QRectF KitTilePaint::picture(QPainter* p, const QRectF& rect, qreal radius, const QPixmap* picture, char32_t placeholder) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    p->fillPath(path, R::color(R::surfaceSunken));
    if (picture && !picture->isNull()) {
        // Fits the picture with 4 pixels of margin on each side, enlarging a small one as well:
        // 200 by 100 in a square of 108 becomes 100 by 50.
        const QSizeF s = QSizeF(picture->size()).scaled(rect.size() - QSizeF(8, 8), Qt::KeepAspectRatio);
        p->save();
        p->setClipPath(path);
        p->drawPixmap(QRectF(rect.center() - QPointF(s.width() / 2, s.height() / 2), s), *picture, QRectF(picture->rect()));
        p->restore();
    } else if (placeholder) {
        // The glyph is a third of the height but at least 20: a height of 90 gives 30, one of 45
        // gives 20. A placeholder of 0 leaves just the sunken surface.
        p->setFont(corvantaIconFont(qMax(20, int(rect.height() / 3))));
        p->setPen(R::color(R::textSubtle));
        p->drawText(rect, Qt::AlignCenter, lucideGlyph(placeholder));
    }
    return rect;
}

// Dims whatever lies beneath by covering it with the surface colour at 55 %, so it has to be
// painted after the tile's content.
void KitTilePaint::veil(QPainter* p, const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    QColor veil = R::color(R::surfaceCard);
    veil.setAlphaF(0.55);
    p->fillPath(path, veil);
}

// The limit is kept in KiB, the same unit as the cost given on insert, and is at least 1.
KitTileCache::KitTileCache(qint64 maxBytes) : images_(std::max<qint64>(1, maxBytes / 1024)) {}

// Size and pixel ratio are part of the key, as in key|200x120@2, so a resize or a move to another
// screen paints afresh instead of stretching an old picture.
QString KitTileCache::sized(const QString& key, const QRect& rect, qreal dpr) {
    return key + QStringLiteral("|%1x%2@%3").arg(rect.width()).arg(rect.height()).arg(dpr);
}

// The key must change with anything the callback draws differently, because on a hit the callback
// is not run. Pictures drawn through this overload are not tied to an item and leave by eviction.
void KitTileCache::draw(QPainter* p, const QRect& rect, const QString& key,
                        const std::function<void(QPainter*, const QRect&)>& paint) {
    if (rect.isEmpty()) return;
    const qreal dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
    drawSized(p, rect, dpr, sized(key, rect, dpr), paint);
}

// Also remembers which pictures belong to an item. `key` stands for the item's content and `look`
// for one of its appearances: a new look adds a picture, while a new key drops the item's earlier
// ones at once rather than leaving them to eviction.
void KitTileCache::draw(QPainter* p, const QRect& rect, qint64 item, const QString& key, const QString& look,
                        const std::function<void(QPainter*, const QRect&)>& paint) {
    if (rect.isEmpty()) return;
    const qreal dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
    // The separator keeps the two parts apart, so that "ab" with "c" and "a" with "bc" do not meet
    // in one key.
    const QString full = sized(key + QChar(0x1e) + look, rect, dpr);
    ItemPictures& shown = items_[item];
    if (shown.key != key) {
        for (const QString& earlier : std::as_const(shown.pictures)) images_.remove(earlier);
        shown.key = key;
        shown.pictures.clear();
    }
    if (!shown.pictures.contains(full)) {
        // Its looks at one size, and a size or two before a resize.
        constexpr qsizetype kPicturesOfAnItem = 8;
        // The list is in order of first drawing, so a ninth picture pushes out the one added
        // first, even if it was shown recently.
        if (shown.pictures.size() >= kPicturesOfAnItem) images_.remove(shown.pictures.takeFirst());
        shown.pictures.append(full);
    }
    // The clean-up comes after the drawing because it may erase the entry `shown` refers to. With
    // 10 pictures kept, it starts once more than 84 items are recorded.
    drawSized(p, rect, dpr, full, paint);
    // The items none of whose pictures is kept any more are forgotten now and then.
    if (items_.size() > 2 * images_.count() + 64)
        items_.removeIf([this](const auto& it) {
            // An item counts as forgotten when none of its keys is still in the image cache, which
            // evicts by cost without telling this map.
            return std::none_of(it.value().pictures.cbegin(), it.value().pictures.cend(),
                                [this](const QString& picture) { return images_.contains(picture); });
        });
}

void KitTileCache::drawSized(QPainter* p, const QRect& rect, qreal dpr, const QString& full,
                             const std::function<void(QPainter*, const QRect&)>& paint) {
    // The pointer belongs to the cache and an insert could delete its picture, so it is used at
    // once and not kept.
    if (const QPixmap* kept = images_.object(full)) {
        p->drawPixmap(rect.topLeft(), *kept);
        return;
    }
    auto* image = new QPixmap(rect.size() * dpr);
    // Set before the painter opens, so the callback draws in logical coordinates while the pixmap
    // holds device pixels.
    image->setDevicePixelRatio(dpr);
    // A new pixmap has undefined content; clearing it keeps the parts the callback leaves
    // untouched see-through.
    image->fill(Qt::transparent);
    {
        QPainter tp(image);
        // Font and pen are handed over from the outer painter; other settings, such as render
        // hints, the callback must set itself.
        tp.setFont(p->font());
        tp.setPen(p->pen());
        // The callback gets a rectangle at the origin, not the place on screen, so the picture can
        // be reused wherever the item moves. The scope ends the painter before the pixmap is
        // drawn.
        paint(&tp, QRect(QPoint(0, 0), rect.size()));
    }
    p->drawPixmap(rect.topLeft(), *image);
    // Cost in KiB; an image larger than the whole cache is drawn and not kept.
    const qint64 cost = std::max<qint64>(1, qint64(image->width()) * image->height() * image->depth() / 8 / 1024);
    // insert() takes ownership and may delete the image right away when it costs more than the
    // limit, which is why it is drawn first. A pixmap of 400 by 240 at 32 bits costs 375.
    images_.insert(full, image, cost);
}
