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
// Header only: neither class declares slots or signals of its own.

#include <QLayout>
#include <QStackedLayout>
#include <QWidget>

#include <algorithm>

// Pages one at a time, measured by the page shown: its height, its minimum and
// its height for a width; the width is the widest page's. A QStackedLayout
// asks the largest of every page's, so a page built but not yet shown (a
// screen's content while its load state is up) could grow the window past the
// screen. Set on a widget as any layout; switching pages asks the layouts
// around again.
class KitShownPageLayout : public QStackedLayout {
public:
    explicit KitShownPageLayout(QWidget* parent = nullptr) : QStackedLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
        connect(this, &QStackedLayout::currentChanged, this, [this] {
            invalidate();
            if (QWidget* owner = parentWidget()) owner->updateGeometry();
        });
    }
    // Shows `page`. A page never shown has no native state yet, so Qt passed
    // none of its changes (a row rearranged for the window's width) up to the
    // layouts around, which kept its first measures; it is measured anew
    // first, else showing it would grow the window by those.
    void showPage(QWidget* page) {
        if (page && !page->testAttribute(Qt::WA_WState_Created)) {
            const QList<QWidget*> all = page->findChildren<QWidget*>();
            for (QWidget* w : all) remeasure(w);
            remeasure(page);
        }
        setCurrentWidget(page);
    }
    QSize sizeHint() const override { return measured(&QWidget::sizeHint); }
    QSize minimumSize() const override { return measured(&QWidget::minimumSizeHint); }
    bool hasHeightForWidth() const override {
        const QWidget* page = currentWidget();
        return page && page->hasHeightForWidth();
    }
    int heightForWidth(int width) const override {
        const QWidget* page = currentWidget();
        if (!page) return -1;
        const int h = page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
        return std::max(h, shown(page, &QWidget::minimumSizeHint).height());
    }

private:
    static void remeasure(QWidget* w) {
        w->updateGeometry(); // its measures cached by the layout around
        if (QLayout* own = w->layout()) own->invalidate();
    }
    // A hint as a layout would take it: never below the widget's own minimum.
    static QSize shown(const QWidget* w, QSize (QWidget::*hint)() const) {
        return (w->*hint)().expandedTo(w->minimumSize());
    }
    QSize measured(QSize (QWidget::*hint)() const) const {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            if (const QWidget* page = widget(i)) width = std::max(width, shown(page, hint).width());
        const QWidget* page = currentWidget();
        return {width, page ? shown(page, hint).height() : 0};
    }
};

class KitStepStack : public QWidget {
public:
    // Widgets with a layout are measured through it (a layout item never asks
    // such a widget's own heightForWidth), so the measures live in the layout.
    explicit KitStepStack(QWidget* parent = nullptr) : QWidget(parent), layout_(new KitShownPageLayout(this)) {}

    int addWidget(QWidget* step) { return layout_->addWidget(step); }
    int count() const { return layout_->count(); }
    QWidget* widget(int index) const { return layout_->widget(index); }
    int currentIndex() const { return layout_->currentIndex(); }
    QWidget* currentWidget() const { return layout_->currentWidget(); }
    // The card shrinks or grows to the new step.
    void setCurrentIndex(int index) { layout_->setCurrentIndex(index); }

private:
    KitShownPageLayout* layout_;
};
