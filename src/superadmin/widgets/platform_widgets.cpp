/*
 * Paints and lays out small QWidget building blocks. The cards and the icon tile keep the values
 * given to them and redraw from these on every paint event. The flow box paints nothing itself:
 * one placement routine both measures its height and moves its children. Two free functions build
 * a coloured label and a font with an icon fallback.
 */
#include "superadmin/widgets/platform_widgets.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

PlatformGradientCard::PlatformGradientCard(QWidget* parent, int radius, bool sky)
    : QWidget(parent), radius_(radius), sky_(sky) {}

void PlatformGradientCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(CorvantaRole::accent));
    if (sky_) {
        g.setColorAt(0.5, QColor(CorvantaRole::accentMid));
        g.setColorAt(1, QColor(CorvantaRole::consoleGradientSky));
    } else {
        g.setColorAt(1, QColor(CorvantaRole::accentAlt));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

PlatformWhiteCard::PlatformWhiteCard(QWidget* parent, int radius) : QWidget(parent), radius_(radius) {}

void PlatformWhiteCard::setAccent(std::optional<QColor> top, std::optional<QColor> left) {
    top_ = top;
    left_ = left;
    update();
}

void PlatformWhiteCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside the
    // widget: at width 100 the path runs from 0.5 to 99.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius_, radius_);
    p.fillPath(path, QColor(CorvantaPalette::white));
    // The clip makes the 4 px accent strips follow the rounded corners. It is lifted before the
    // border is stroked, or the outer half of the pen would be cut off.
    p.setClipPath(path);
    if (top_) p.fillRect(QRectF(r.left(), r.top(), r.width(), 4), *top_);
    if (left_) p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), *left_);
    p.setClipping(false);
    p.setPen(QPen(QColor(CorvantaRole::borderSubtle), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

PlatformIconTile::PlatformIconTile(char32_t icon, QColor color, QColor background, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), background_(background) {
    setFixedSize(size, size);
}

void PlatformIconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (background_.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(background_);
        p.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
    }
    // The glyph takes 55% of the tile, rounded down, but at least 8: a tile of 30 gives 16, a tile
    // of 12 gives 8 instead of 6.
    const int glyph = std::max(8, static_cast<int>(width() * 0.55));
    paintCorvantaIcon(p, QRectF(rect()), icon_, glyph, color_);
}

PlatformFlowBox::PlatformFlowBox(int hSpacing, int vSpacing, QWidget* parent) : QWidget(parent), h_(hSpacing), v_(vSpacing) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void PlatformFlowBox::addItem(QWidget* w) {
    w->setParent(this);
    items_.append(w);
    w->show();
    updateGeometry();
}

// With width 300, spacing 10 and three items of 140x30, the second sits at x = 150 and ends at
// 290; the third would end at 440, so it wraps and the height is 60 + v_.
int PlatformFlowBox::place(int width, bool apply) const {
    int x = 0, y = 0, line = 0;
    for (QWidget* w : items_) {
        const QSize s = w->sizeHint();
        // An item wider than the box stays on its line when it is the first there, cut to the
        // box's width below.
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += line + v_;
            line = 0;
        }
        if (apply) w->setGeometry(x, y, std::min(s.width(), width), s.height());
        x += s.width() + h_;
        line = std::max(line, s.height());
    }
    return y + line;
}

int PlatformFlowBox::heightForWidth(int width) const { return place(width, false); }
QSize PlatformFlowBox::sizeHint() const { return {300, heightForWidth(300)}; }
void PlatformFlowBox::resizeEvent(QResizeEvent* e) {
    place(e->size().width(), true);
    QWidget::resizeEvent(e);
}

QLabel* platformLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

QFont platformMixedFont(int pixelSize, QFont::Weight weight) {
    QFont f = corvantaBodyFont(pixelSize, weight);
    f.setFamilies({f.family(), corvantaIconFamily()});
    return f;
}
