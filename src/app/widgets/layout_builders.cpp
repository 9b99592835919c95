/*
 * Turns lists of LayoutItem values into Qt box layouts. columnLayout and rowLayout create a box,
 * set its spacing and margins, then hand the list to addLayoutItems, which picks the box call by
 * each item's kind. The layouts come back without a parent, so the caller has to install or nest
 * them.
 */
#include "app/widgets/layout_builders.h"

LayoutItem layoutSpace(int px) {
    // The cast picks the widget constructor, since a bare nullptr fits both pointer overloads.
    LayoutItem i(static_cast<QWidget*>(nullptr));
    i.kind = LayoutItem::Kind::space;
    i.size = px;
    return i;
}

LayoutItem layoutStretch(int factor) {
    LayoutItem i(static_cast<QWidget*>(nullptr));
    i.kind = LayoutItem::Kind::stretch;
    i.factor = factor;
    return i;
}

void addLayoutItems(QBoxLayout* box, std::initializer_list<LayoutItem> items) {
    for (const LayoutItem& it : items) {
        switch (it.kind) {
        case LayoutItem::Kind::widget:
            // A null widget is skipped, so the list may hold an optional one.
            if (it.widget) box->addWidget(it.widget, it.factor, it.align);
            break;
        case LayoutItem::Kind::layout:
            if (it.layout) box->addLayout(it.layout, it.factor);
            break;
        case LayoutItem::Kind::space: box->addSpacing(it.size); break;
        case LayoutItem::Kind::stretch: box->addStretch(it.factor); break;
        }
    }
}

QVBoxLayout* columnLayout(std::initializer_list<LayoutItem> items, int spacing, QMargins margins) {
    auto* box = new QVBoxLayout;
    box->setSpacing(spacing);
    box->setContentsMargins(margins);
    addLayoutItems(box, items);
    return box;
}

QHBoxLayout* rowLayout(std::initializer_list<LayoutItem> items, int spacing, QMargins margins) {
    auto* box = new QHBoxLayout;
    box->setSpacing(spacing);
    box->setContentsMargins(margins);
    addLayoutItems(box, items);
    return box;
}

QWidget* layoutHost(QLayout* layout, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setLayout(layout);
    return w;
}

int layoutHeightFor(const QLayout* layout, int width) {
    if (!layout) return 0;
    // The size hint takes no account of the width, so wrapping layouts are asked separately.
    if (layout->hasHeightForWidth()) return layout->totalHeightForWidth(width);
    return layout->totalSizeHint().height();
}
