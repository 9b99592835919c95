#pragma once

#include <QBoxLayout>
#include <QMargins>
#include <QWidget>
#include <initializer_list>

// Declarative layout building, so screens read top to bottom:
//
//   attachLayout(card, columnLayout({title, layoutSpace(6), subtitle,
//                                    rowLayout({icon, label, layoutStretch()}, 8)}, 0, {14, 14, 14, 14}));
struct LayoutItem {
    enum class Kind { widget, layout, space, stretch };
    LayoutItem(QWidget* w, int stretch = 0, Qt::Alignment a = {}) : kind(Kind::widget), widget(w), factor(stretch), align(a) {}
    LayoutItem(QLayout* l, int stretch = 0) : kind(Kind::layout), layout(l), factor(stretch) {}
    Kind kind;
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int factor = 0;
    Qt::Alignment align;
    int size = 0;
};

LayoutItem layoutSpace(int px);
LayoutItem layoutStretch(int factor = 1);
// A widget with its stretch factor and alignment inside the box.
inline LayoutItem layoutItem(QWidget* w, int stretch, Qt::Alignment a = {}) { return LayoutItem(w, stretch, a); }

QVBoxLayout* columnLayout(std::initializer_list<LayoutItem> items, int spacing = 0, QMargins margins = {});
QHBoxLayout* rowLayout(std::initializer_list<LayoutItem> items, int spacing = 0, QMargins margins = {});
void addLayoutItems(QBoxLayout* box, std::initializer_list<LayoutItem> items);
// Installs the layout on the widget and returns the widget.
template <typename W>
W* attachLayout(W* host, QLayout* layout) {
    host->setLayout(layout);
    return host;
}
// The height a layout needs at a width, whether or not it wraps.
int layoutHeightFor(const QLayout* layout, int width);
// A plain transparent widget holding a layout.
QWidget* layoutHost(QLayout* layout, QWidget* parent = nullptr);
