/*
 * Helpers the enterprise pages build their widgets with: one empties a layout for refilling, one
 * styles a button from a single colour, and the card paints its own border over the white card
 * beneath.
 */
#include "superadmin/pages/enterprises/enterprise_ui.h"

#include "app/theme/corvanta_roles.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

void entUiClearLayout(QLayout* layout) {
    // Nested layouts are emptied before they are deleted, as deleting a layout leaves its widgets
    // alive. Widgets go at once, so never call this from a signal of one of them.
    while (QLayoutItem* it = layout->takeAt(0)) {
        if (it->layout()) entUiClearLayout(it->layout());
        delete it->widget();
        delete it;
    }
}

QPushButton* entUiButton(const QString& name, const QString& label, QRgb color, bool filled, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    const QColor c(color);
    b->setStyleSheet(CorvantaStyle::themed(filled ? QStringLiteral("QPushButton{background:%1;color:@textOnAccent;border:none;border-radius:12px;padding:@space.sm @space.mdPlus;"
                                             "font-weight:700}QPushButton:disabled{background:@slate300}").arg(c.name())
                            : QStringLiteral("QPushButton{color:%1;background:rgba(%2,%3,%4,28);border:1px solid rgba(%2,%3,%4,90);"
                                             "border-radius:12px;padding:7px @space.md;font-weight:700}QPushButton:disabled{color:@textSubtle}")
                                  .arg(c.name()).arg(c.red()).arg(c.green()).arg(c.blue())));
    return b;
}

void EntUiTapCard::setBorder(QColor color, double width) {
    border_ = color;
    borderWidth_ = width;
    update();
}

void EntUiTapCard::paintEvent(QPaintEvent* e) {
    PlatformWhiteCard::paintEvent(e);
    if (borderWidth_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, borderWidth_));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so the rectangle shrinks by half the width: a 2 px border is
    // inset by 1 and is not cut off.
    const double h = borderWidth_ / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), 16, 16);
}
