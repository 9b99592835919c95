#include "app/kit/kit_card.h"

#include "app/theme/corvanta_fonts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

KitCard::KitCard(QWidget* parent, int radius)
    : CorvantaTapBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), radius)
                         .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1),
                     parent),
      radius_(radius) {
    setTapEnabled(false);
    connect(this, &CorvantaTapBox::clicked, this, [this] {
        if (tap_) tap_();
    });
}

void KitCard::setAccent(std::optional<QColor> top, std::optional<QColor> left) {
    top_ = top;
    left_ = left;
    update();
}

void KitCard::setOutline(QColor color, double width) {
    outline_ = color;
    outlineWidth_ = width;
    update();
}

void KitCard::setOnTap(std::function<void()> tap) {
    tap_ = std::move(tap);
    setTapEnabled(bool(tap_));
}

void KitCard::paintEvent(QPaintEvent* e) {
    CorvantaTapBox::paintEvent(e);
    if (!top_ && !left_ && outlineWidth_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius_, radius_);
    p.setClipPath(path);
    if (top_) p.fillRect(QRectF(r.left(), r.top(), r.width(), accentWidth), *top_);
    if (left_) p.fillRect(QRectF(r.left(), r.top(), accentWidth, r.height()), *left_);
    p.setClipping(false);
    if (top_ || left_) {
        // The stripes run under the card's border, as on the cards without one.
        p.setPen(QPen(decoration().border, decoration().borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    if (outlineWidth_ > 0) {
        const double h = outlineWidth_ / 2;
        p.setPen(QPen(outline_, outlineWidth_));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), radius_, radius_);
    }
}

KitIconTile::KitIconTile(char32_t icon, QColor color, QColor background, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), background_(background) {
    setFixedSize(size, size);
}

void KitIconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (background_.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(background_);
        p.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
    }
    const int glyph = std::max(8, static_cast<int>(width() * 0.55));
    paintCorvantaIcon(p, QRectF(rect()), icon_, glyph, color_);
}

CorvantaBox* kitGradientBox(int radius, bool sky, QWidget* parent) {
    using R = CorvantaRole;
    CorvantaDecoration d;
    d.corners = CorvantaCorners::all(radius);
    d.gradient = sky ? CorvantaGradient::of({R::accent, R::accentMid, R::consoleGradientSky})
                     : CorvantaGradient::of({R::accent, R::accentAlt});
    return new CorvantaBox(d, parent);
}

QLabel* kitLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

QFont kitIconTextFont(int pixelSize, QFont::Weight weight) {
    QFont f = corvantaBodyFont(pixelSize, weight);
    f.setFamilies({f.family(), corvantaIconFamily()});
    return f;
}
