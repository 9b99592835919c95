#pragma once

// A row that scrolls sideways when it is narrower than its content (figure
// tiles, filter chips) instead of widening the whole page; it is exactly as
// tall as the content, plus the scroll bar while one shows.

#include <QScrollArea>
#include <QScrollBar>

class KitSideScroll : public QScrollArea {
public:
    explicit KitSideScroll(QWidget* parent = nullptr) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    }
    // Sets the height for the content's and the row's current widths.
    void fit() {
        QWidget* content = widget();
        if (!content) return;
        const bool scrolls = content->minimumSizeHint().width() > width();
        setFixedHeight(content->sizeHint().height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        fit();
    }
};
