/*
 * Works out paddings, column counts and tile sizes from a width, and arranges widgets by them.
 * Both layout classes use a single doLayout() for measuring and placing: heightForWidth() runs it
 * with apply false and setGeometry() with apply true, so the height promised and the height used
 * follow the same rules. The row, button and grid widgets are thin shells around
 * AdaptiveSwitchLayout in a fixed mode. DetailPageLayout instead builds its body on a resize and
 * afterwards changes only margins.
 */
#include "app/widgets/adaptive/adaptive_responsive.h"

#include "core/platform/adaptive_breakpoint.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

double detailLayoutWidth(const QWidget* widget) {
    if (!widget) return 0;
    const QWidget* parent = widget->parentWidget();
    if (parent && std::isfinite(double(parent->width())) && parent->width() > 0) return parent->width();
    return widget->window()->width();
}

double detailEffectiveMaxWidth(double w) {
    // Written as !(w > 0) so that zero and negative widths also end here, with the full 1280.
    if (!std::isfinite(w) || !(w > 0)) return 1280;
    // A width of 1000 gives 960, 650 gives 640 because 624 is below the lower bound, and from
    // about 1334 on the result stays at 1280.
    if (w > 640) return std::clamp(w * 0.96, 640.0, 1280.0);
    return w;
}

double detailSideInset(double w, double m) {
    if (std::isfinite(w) && w > 0 && w > m) return (w - m) / 2;
    return 0;
}

double detailSideInset(double w) { return detailSideInset(w, detailEffectiveMaxWidth(w)); }

QMargins DetailPadding::toMargins() const {
    return {int(std::lround(left)), int(std::lround(top)), int(std::lround(right)), int(std::lround(bottom))};
}

DetailPadding detailHorizontalPadding(double w, double top, double bottom) {
    // At w 1000 the effective maximum is 960, so each side gets an inset of 20 plus a gutter of
    // 24, 44 in all. At 500 there is no inset and only the gutter of 20 remains.
    const double gutter = w >= 960 ? 24 : (w > 400 ? 20 : 16);
    const double side = detailSideInset(w, detailEffectiveMaxWidth(w)) + gutter;
    return {side, top, side, bottom};
}

int adaptiveGridColumns(double width, int mediumCount, int expandedCount, AdaptiveGridCounts c) {
    // NaN fits no width class, so it is settled before the breakpoint lookup.
    if (std::isnan(width)) return c.ultraWide;
    switch (adaptiveBreakpointForWidth(width)) {
    case AdaptiveBreakpoint::compact: return c.compact;
    case AdaptiveBreakpoint::medium: return mediumCount;
    case AdaptiveBreakpoint::expanded: return expandedCount;
    case AdaptiveBreakpoint::wide: return c.wide;
    case AdaptiveBreakpoint::ultraWide: return c.ultraWide;
    }
    return c.compact;
}

WrapGridMetrics adaptiveWrapGridMetrics(double W, double minTile, double spacing, int n) {
    // Zero columns tells callers that no grid is possible, and the check also keeps the divisions
    // below from a zero divisor.
    if (n <= 0 || !std::isfinite(W) || !(W > 0) || !(minTile > 0)) return {0, 0};
    // Never std::clamp here: with no children its bounds would cross.
    const int c = std::max(1, std::min(int(std::floor(W / minTile)), n));
    // Gaps come out of the tiles and do not count when columns are chosen: W 450, minTile 150 and
    // spacing 10 give 3 columns of 143.33. Few children get wider tiles, since there are never
    // more columns than children.
    return {c, (W - (c - 1) * spacing) / c};
}

// ---------------------------------------------------------------- switch layout

AdaptiveSwitchLayout::AdaptiveSwitchLayout(Mode mode, double threshold, double spacing, double runSpacing,
                                           QWidget* parent)
    : QLayout(parent), mode_(mode), threshold_(threshold), spacing_(spacing), runSpacing_(runSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves deleting the items to its subclasses. The widgets inside them are not deleted
// here; they belong to their parent widget.
AdaptiveSwitchLayout::~AdaptiveSwitchLayout() {
    while (!items_.isEmpty()) delete items_.takeFirst();
}

void AdaptiveSwitchLayout::addItem(QLayoutItem* item) { items_ << item; }
QLayoutItem* AdaptiveSwitchLayout::itemAt(int i) const { return i >= 0 && i < items_.size() ? items_[i] : nullptr; }
// The caller owns the item it gets back; a null for an index out of range ends the usual loop that
// empties a layout.
QLayoutItem* AdaptiveSwitchLayout::takeAt(int i) { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }

bool AdaptiveSwitchLayout::isRow(double w) const {
    // In this mode threshold_ is the minimum tile width, not a switching point, so it is not
    // compared with w.
    if (mode_ == Mode::wrapGrid) return std::isfinite(w) && w > 0;
    return w >= threshold_;
}

namespace {
// The visible items side by side, as the preferred size of both flowing layouts.
QSize rowSizeHint(const QList<QLayoutItem*>& items, double spacing) {
    int w = 0, h = 0;
    for (QLayoutItem* it : items) {
        if (it->isEmpty()) continue;
        // Each visible item adds a gap after itself and the surplus one is taken off at the end;
        // the max covers a list with nothing visible.
        w += it->sizeHint().width() + int(spacing);
        h = std::max(h, it->sizeHint().height());
    }
    return {std::max(0, w - int(spacing)), h};
}
} // namespace

int AdaptiveSwitchLayout::itemHeight(QLayoutItem* item, int width) {
    if (item->hasHeightForWidth()) return item->heightForWidth(width);
    return item->sizeHint().height();
}

QSize AdaptiveSwitchLayout::sizeHint() const { return rowSizeHint(items_, spacing_); }

QSize AdaptiveSwitchLayout::minimumSize() const {
    // An item counts for at most 120 px, so one wide child cannot keep the parent from shrinking
    // to the width where the layout switches.
    int w = 0;
    for (QLayoutItem* it : items_)
        if (!it->isEmpty()) w = std::max(w, std::min(it->minimumSize().width(), 120));
    return {w, 0};
}

int AdaptiveSwitchLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

void AdaptiveSwitchLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int AdaptiveSwitchLayout::doLayout(const QRect& r, bool apply) const {
    // Hidden items are left out before anything is counted, so they take up neither a column, a
    // share of the width nor a gap.
    QList<QLayoutItem*> vis;
    for (QLayoutItem* it : items_)
        if (!it->isEmpty()) vis << it;
    const int n = int(vis.size());
    if (n == 0) return 0;
    const double W = r.width();
    const int gap = int(spacing_);
    if (mode_ == Mode::wrapGrid) {
        const WrapGridMetrics m = adaptiveWrapGridMetrics(W, threshold_, spacing_, n);
        double y = 0;
        if (m.columns > 0) {
            for (int start = 0; start < n; start += m.columns) {
                // The row's height is settled before any tile is placed, because all tiles of a
                // row get the height of the tallest.
                int rowH = 0;
                for (int i = start; i < std::min(n, start + m.columns); ++i)
                    rowH = std::max(rowH, itemHeight(vis[i], int(m.tileWidth)));
                for (int i = start; i < std::min(n, start + m.columns); ++i) {
                    const int col = i - start;
                    // Both edges are rounded, not the width, so errors do not add up: tiles of
                    // 143.33 with spacing 10 cover 0 to 143, 153 to 297 and 307 to 450, ending
                    // exactly at the full width.
                    const int x = int(std::lround(col * (m.tileWidth + spacing_)));
                    const int x2 = int(std::lround(col * (m.tileWidth + spacing_) + m.tileWidth));
                    if (apply) vis[i]->setGeometry(QRect(r.x() + x, r.y() + int(y), x2 - x, rowH));
                }
                y += rowH + (start + m.columns < n ? runSpacing_ : 0);
            }
            return int(std::ceil(y));
        }
        // No usable width: the children flow at their own widths.
        int x = 0, y2 = 0, rowH = 0;
        for (QLayoutItem* it : vis) {
            const QSize s = it->sizeHint();
            if (apply) it->setGeometry(QRect(r.x() + x, r.y() + y2, s.width(), s.height()));
            x += s.width() + gap;
            rowH = std::max(rowH, s.height());
        }
        return y2 + rowH;
    }
    if (isRow(W)) {
        QList<int> widths;
        if (mode_ == Mode::buttonBar) {
            // The widths are differences of rounded edges: 300 px for three buttons with spacing
            // 10 gives 93, 94 and 93, which with the two gaps fill 300.
            const double share = (W - (n - 1) * spacing_) / n;
            for (int i = 0; i < n; ++i) widths << int(std::lround((i + 1) * (share + spacing_) - spacing_) -
                                                      std::lround(i * (share + spacing_)));
        } else {
            int total = 0, expanding = 0;
            for (QLayoutItem* it : vis) {
                widths << it->sizeHint().width();
                total += widths.last();
                if (it->expandingDirections() & Qt::Horizontal) ++expanding;
            }
            // What is left for the children once the gaps are taken off. Preferred widths of 200
            // and 300 in a room of 400 shrink to 160 and 240.
            const int room = int(W) - (n - 1) * gap;
            if (total > room) {
                // Too wide at their own widths: share the room in proportion.
                for (int& w : widths) w = int(double(w) * room / std::max(1, total));
            } else if (expanding > 0) {
                // Integer division: 101 spare pixels for two expanding children give 50 each, and
                // the last pixel stays empty at the right.
                const int extra = (room - total) / expanding;
                for (int i = 0; i < n; ++i)
                    if (vis[i]->expandingDirections() & Qt::Horizontal) widths[i] += extra;
            }
        }
        int h = 0;
        // Heights are asked for only after the widths are final, since wrapped content grows
        // taller as it gets narrower.
        for (int i = 0; i < n; ++i) h = std::max(h, itemHeight(vis[i], widths[i]));
        if (apply) {
            int x = r.x();
            for (int i = 0; i < n; ++i) {
                // Buttons all take the row's height; the children of a plain row keep their own
                // and line up at the top.
                const int ih = mode_ == Mode::buttonBar ? h : itemHeight(vis[i], widths[i]);
                vis[i]->setGeometry(QRect(x, r.y(), widths[i], ih));
                x += widths[i] + gap;
            }
        }
        return h;
    }
    // Stacked form: each child gets the full width, with spacing_ between neighbours and none
    // after the last.
    int y = 0;
    for (int i = 0; i < n; ++i) {
        const int h = itemHeight(vis[i], int(W));
        if (apply) vis[i]->setGeometry(QRect(r.x(), r.y() + y, int(W), h));
        y += h + (i < n - 1 ? gap : 0);
    }
    return y;
}

AdaptiveRowColumn::AdaptiveRowColumn(const QList<QWidget*>& children, double rowMinWidth, double spacing, QWidget* parent)
    : QWidget(parent), rowMinWidth_(rowMinWidth),
      layout_(new AdaptiveSwitchLayout(AdaptiveSwitchLayout::Mode::rowColumn, rowMinWidth, spacing, 0, this)) {
    // Created with this widget as its parent, the layout is already installed, so addWidget() also
    // reparents each child to this widget.
    for (QWidget* c : children) layout_->addWidget(c);
}
bool AdaptiveRowColumn::isRow() const { return layout_->isRow(width()); }

AdaptiveButtonBar::AdaptiveButtonBar(const QList<QWidget*>& children, double rowMinWidth, double spacing, QWidget* parent)
    : QWidget(parent), rowMinWidth_(rowMinWidth),
      layout_(new AdaptiveSwitchLayout(AdaptiveSwitchLayout::Mode::buttonBar, rowMinWidth, spacing, 0, this)) {
    for (QWidget* c : children) layout_->addWidget(c);
}
bool AdaptiveButtonBar::isRow() const { return layout_->isRow(width()); }

AdaptiveWrapGrid::AdaptiveWrapGrid(const QList<QWidget*>& children, double minTileWidth, double spacing,
                                   double runSpacing, QWidget* parent)
    : QWidget(parent), minTileWidth_(minTileWidth), spacing_(spacing),
      layout_(new AdaptiveSwitchLayout(AdaptiveSwitchLayout::Mode::wrapGrid, minTileWidth, spacing, runSpacing, this)) {
    for (QWidget* c : children) layout_->addWidget(c);
}
void AdaptiveWrapGrid::addTile(QWidget* child) { layout_->addWidget(child); }
WrapGridMetrics AdaptiveWrapGrid::metrics() const {
    // Counts visible tiles only, as doLayout() does, so the result agrees with what is on screen.
    int n = 0;
    for (int i = 0; i < layout_->count(); ++i)
        if (!layout_->itemAt(i)->isEmpty()) ++n;
    return adaptiveWrapGridMetrics(width(), minTileWidth_, spacing_, n);
}

// ---------------------------------------------------------------- detail layout

DetailPageLayout::DetailPageLayout(Builder builder, double topPadding, double bottomPadding, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)), top_(topPadding), bottom_(bottomPadding) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

void DetailPageLayout::resizeEvent(QResizeEvent*) { update(width() > 0 ? width() : detailLayoutWidth(this)); }

// Hides QWidget::update() inside this class: calling it with a width recomputes the padding and
// does not ask for a repaint.
void DetailPageLayout::update(double w) {
    const DetailPadding p = detailHorizontalPadding(w, top_, bottom_);
    const QMargins m = p.toMargins();
    const double cw = w - p.left - p.right;
    // contentWidth_ keeps the last announced value, so a run of tiny changes adds up until it
    // reaches half a pixel and counts.
    if (m == padding_ && std::abs(cw - contentWidth_) < 0.5 && body_) return;
    padding_ = m;
    contentWidth_ = cw;
    // Building waits until here because the builder needs the real padding and width. If it
    // returns null, the next resize asks it again.
    if (!body_ && builder_) {
        body_ = builder_(this, m, cw);
        if (body_) layout()->addWidget(body_);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(body_)) {
        // The body is built once; a new width only moves its padding.
        if (scroll->widget() && scroll->widget()->layout()) scroll->widget()->layout()->setContentsMargins(m);
    }
    // Also emitted after the first build. A body that is not a scroll area with a laid-out widget
    // gets no new margins above and has to follow this signal.
    emit paddingChanged(m, cw);
}

AdaptiveDetailContainer::AdaptiveDetailContainer(QWidget* child, int padding, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(padding, padding, padding, padding);
    if (child) l->addWidget(child);
}

// ---------------------------------------------------------------- wrap flow

WrapFlowLayout::WrapFlowLayout(double spacing, double runSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), runSpacing_(runSpacing) {
    setContentsMargins(0, 0, 0, 0);
}
WrapFlowLayout::~WrapFlowLayout() {
    while (!items_.isEmpty()) delete items_.takeFirst();
}
void WrapFlowLayout::addItem(QLayoutItem* item) { items_ << item; }
QLayoutItem* WrapFlowLayout::itemAt(int i) const { return i >= 0 && i < items_.size() ? items_[i] : nullptr; }
QLayoutItem* WrapFlowLayout::takeAt(int i) { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }
QSize WrapFlowLayout::sizeHint() const { return rowSizeHint(items_, spacing_); }
QSize WrapFlowLayout::minimumSize() const {
    int w = 0;
    for (QLayoutItem* it : items_)
        if (!it->isEmpty()) w = std::max(w, std::min(it->minimumSize().width(), 200));
    return {w, 0};
}
int WrapFlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }
void WrapFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}
int WrapFlowLayout::doLayout(const QRect& r, bool apply) const {
    // Positions stay in doubles so that fractional spacings add up exactly; they are cut to whole
    // pixels only when an item is placed.
    double x = 0, y = 0, lineH = 0;
    bool any = false;
    for (QLayoutItem* it : items_) {
        if (it->isEmpty()) continue;
        QSize s = it->sizeHint();
        // An item wider than the line is cut to the line's width, and its height is asked for only
        // afterwards so that it fits the narrower form.
        s.setWidth(std::min(s.width(), std::max(1, r.width())));
        if (it->hasHeightForWidth()) s.setHeight(it->heightForWidth(s.width()));
        // The first item of a line never wraps, however wide. In 300 px with spacing 8, items of
        // 120 and 100 leave x at 236, so a third of 90 would reach 326 and starts a new line.
        if (any && x > 0 && x + s.width() > r.width()) {
            x = 0;
            y += lineH + runSpacing_;
            lineH = 0;
        }
        if (apply) it->setGeometry(QRect(r.x() + int(x), r.y() + int(y), s.width(), s.height()));
        x += s.width() + spacing_;
        lineH = std::max(lineH, double(s.height()));
        any = true;
    }
    return any ? int(std::ceil(y + lineH)) : 0;
}
