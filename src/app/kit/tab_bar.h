#pragma once

// The one tab bar of the kit: a row of tabs (an optional icon and a text shown
// literally, "&" stays "&"), the chosen one drawn tonal in the accent, the
// others as text. A click, or Left/Right on the focused bar, chooses a tab;
// it scrolls sideways when narrower than its tabs. Texts follow the language.
//
// Look::pills draws the tabs as equal pills filling the bar: the chosen one in
// the accent's indigo-to-violet gradient with white text, the others
// transparent with grey text (a page's two or three main views). A change
// slides the gradient from the old pill to the new one over 220 ms, each
// pill's text turning white as the gradient comes under it; with the kit's
// animations off (KitMotion, kit_motion.h) it is at the new pill at once.
//
// Look::chips draws the tabs as chips in a row 8 px apart (a page's panels
// on a narrow window): the chosen one filled with the accent, its icon and
// label white, the others on the card surface with a thin subtle border; the
// chosen chip is brought into view when it is out of sight.
//
// Look::list stands the tabs one under another in a card of the card
// surface with a subtle border, listWidth wide (a page's panels beside the
// shown one on a wide window): each row its icon and label at the left, the
// chosen row tinted with the accent, its icon and label in the accent, the
// label bold. Up/Down choose as Left/Right do.
//
// Object names: <name>Tabs (the bar; a screen may give the bar a name of its
// own, its tabs keep theirs), <name>Tab_<key> (a tab), <name>TabHighlight
// (the pills' sliding gradient).

#include "app/kit/tr3.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QPushButton;
class QScrollArea;
class QVariantAnimation;

struct KitTab {
    QString key;
    Tr3 label;
    char32_t icon = 0;
};

class KitTabBar : public QWidget {
    Q_OBJECT
    // Read by the screen reader's view of the tabs (which one is selected).
    Q_PROPERTY(QString currentKey READ currentKey)
    // The name its tabs are named from (<tabName>Tab_<key>), whatever the bar's own.
    Q_PROPERTY(QString tabName READ tabName)
public:
    enum class Look { tonal, pills, chips, list };
    // Made in its look: setLook() afterwards makes every tab again. Its
    // scroll is made, and its tabs measured (and so styled), once the bar is
    // polished where it shows: a bar made apart and placed before it shows
    // is styled once.
    KitTabBar(const QString& name, QList<KitTab> tabs, QWidget* parent = nullptr, Look look = Look::tonal);
    int current() const { return current_; }
    QString currentKey() const;
    // Chooses a tab (out of range: nothing); emits currentChanged when it changed.
    void setCurrent(int index);
    int count() const { return int(tabs_.size()); }
    void setLook(Look look);
    Look look() const { return look_; }
    QString tabName() const { return name_; }
    // The width of the list look.
    static constexpr int listWidth = 260;

signals:
    void currentChanged(int index);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void restyle();
    // Pills: starts the gradient's slide to the chosen pill, or puts it there.
    void moveHighlight(bool animated);
    void placeHighlight(double progress);
    QList<KitTab> tabs_;
    void addButtons();
    // The chips' and the list's tabs: their look for the chosen state.
    void styleTab(int index);
    void placeStrip(); // the strip in a scroll of the look's kind
    void fitScroll();
    // The scroll's height for the tabs, once the bar is polished.
    void measure();
    QString name_;
    QList<QPushButton*> buttons_;
    QBoxLayout* row_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    int current_ = -1;
    Look look_ = Look::tonal;
    QWidget* highlight_ = nullptr;      // pills: the chosen pill's gradient
    QVariantAnimation* slide_ = nullptr; // pills: the gradient's slide to a newly chosen pill
    QRect slideFrom_;                    // where the slide started
};
