#pragma once

// The steps of a stepped form (a wizard), one shown at a time, the stack only
// as tall as the step shown. A QStackedWidget asks the room of its tallest
// page whatever the pages' size policies: its layout answers a height for a
// width with the largest of every page's, and a column around takes that
// answer as the least it may give. A short step after a tall one then sat in
// a card as tall as the tallest, blank below its content. Here the height,
// its minimum and the height for a width are the shown step's; the width
// stays the widest step's, so a card keeps its width from step to step.
//
//   auto* steps = new KitStepStack(card);
//   for (QWidget* step : {company(), address(), summary()}) steps->addWidget(step);
//   steps->setCurrentIndex(1); // the card shrinks or grows to the new step
//
// Header only: it has no slots or signals of its own.

#include <QStackedLayout>
#include <QWidget>

#include <algorithm>

class KitStepStack : public QWidget {
public:
    explicit KitStepStack(QWidget* parent = nullptr) : QWidget(parent), layout_(new Layout(this)) {}

    int addWidget(QWidget* step) { return layout_->addWidget(step); }
    int count() const { return layout_->count(); }
    QWidget* widget(int index) const { return layout_->widget(index); }
    int currentIndex() const { return layout_->currentIndex(); }
    QWidget* currentWidget() const { return layout_->currentWidget(); }
    void setCurrentIndex(int index) {
        if (index == currentIndex()) return;
        layout_->setCurrentIndex(index);
        // The layout around asks the new step's height again.
        layout_->invalidate();
        updateGeometry();
    }

private:
    // Widgets with a layout are measured through it (a layout item never asks
    // such a widget's own heightForWidth), so the measures live here.
    class Layout : public QStackedLayout {
    public:
        explicit Layout(QWidget* parent) : QStackedLayout(parent) { setContentsMargins(0, 0, 0, 0); }
        QSize sizeHint() const override { return measured(&QWidget::sizeHint); }
        QSize minimumSize() const override { return measured(&QWidget::minimumSizeHint); }
        bool hasHeightForWidth() const override {
            const QWidget* step = currentWidget();
            return step && step->hasHeightForWidth();
        }
        int heightForWidth(int width) const override {
            const QWidget* step = currentWidget();
            if (!step) return -1;
            const int h = step->hasHeightForWidth() ? step->heightForWidth(width) : step->sizeHint().height();
            return std::max(h, shown(step, &QWidget::minimumSizeHint).height());
        }

    private:
        // A hint as a layout would take it: never below the widget's own minimum.
        static QSize shown(const QWidget* w, QSize (QWidget::*hint)() const) {
            return (w->*hint)().expandedTo(w->minimumSize());
        }
        QSize measured(QSize (QWidget::*hint)() const) const {
            int width = 0;
            for (int i = 0; i < count(); ++i)
                if (const QWidget* step = widget(i)) width = std::max(width, shown(step, hint).width());
            const QWidget* step = currentWidget();
            return {width, step ? shown(step, hint).height() : 0};
        }
    };
    Layout* layout_;
};
