#pragma once

// A row that scrolls sideways when it is narrower than its content (figure
// tiles, filter chips) instead of widening the whole page; it is exactly as
// tall as the content, plus the scroll bar while one shows. It paints no
// background: around and after its content shows what lies under the row (a
// sheet's surface, a card's fill).
//
// It measures itself again whenever the content may have changed size: when
// the row is polished or shown, when its style or font changes, when it is
// resized, and whenever the content's layout asks again (children added,
// shown, hidden, restyled: a row built off screen and styled only once it is
// placed, or chips that come with an answer). A screen never calls fit().

#include <QScrollArea>

class KitSideScroll : public QScrollArea {
public:
    explicit KitSideScroll(QWidget* parent = nullptr);
    // Sets the height for the content's and the row's current widths.
    void fit();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};
