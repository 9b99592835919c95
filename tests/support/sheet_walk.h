#pragma once

// Opens, one after the other, every sheet, dialog and page that a screen's
// buttons and its lists' first rows open, hands each to a check, and closes
// it again. A modal loop (a system file or print dialog, a menu) is left at
// once, so a button that runs one never stops the walk.
#include "app/kit/page_stack.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/list_helpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace sheet_walk {

// Leaves every modal loop and popup as soon as one runs.
class ModalGuard {
public:
    ModalGuard() {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
                else modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Until no spinner turns under `root` (or a second has gone by).
inline void settle(QWidget* root) {
    (void)QTest::qWaitFor([root] {
        if (!root) return true;
        for (const auto* ring : root->findChildren<CorvantaProgressRing*>())
            if (ring->isVisible()) return false;
        return true;
    }, 1000);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Where a widget of the page lies: inside a sheet or pushed page, or not.
// (Up to `root`: the walk of a pushed page offers that page's own buttons.)
inline bool insideOpened(const QWidget* w, const QWidget* root = nullptr) {
    for (const QWidget* p = w; p && p != root; p = p->parentWidget())
        if (qobject_cast<const CorvantaModalRoute*>(p) || qobject_cast<const CorvantaPageRoute*>(p)) return true;
    return false;
}

// The buttons a screen offers: shown, enabled, named, outside any sheet; not
// the sign-out.
inline QList<QPointer<QAbstractButton>> offeredButtons(QWidget* root) {
    static const QRegularExpression skip(QStringLiteral("logout|signout|deconnexion"), QRegularExpression::CaseInsensitiveOption);
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->objectName().isEmpty() || insideOpened(b, root)) continue;
        if (b->objectName().contains(skip)) continue;
        out << b;
    }
    return out;
}

struct Opened {
    QString by;            // the button's object name, or "row <view>"
    QPointer<QWidget> what; // the sheet's content, the pushed page, or a window of its own
    QWidget* window = nullptr; // the window it shows in
    std::function<void()> pressAgain; // the opener once more, as a user's second press
};

inline QList<QWidget*> visibleTopLevels() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) out << w;
    return out;
}

// What was open in a window before an opener ran: it stays open after.
struct Before {
    QList<QWidget*> tops;
    QList<QPointer<QWidget>> routesAndPages;
    bool holds(QWidget* w) const {
        for (const QPointer<QWidget>& p : routesAndPages)
            if (p == w) return true;
        return false;
    }
};
inline Before openNow(QWidget* window) {
    Before b{visibleTopLevels(), {}};
    for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(window)) b.routesAndPages << r;
    for (CorvantaPageRoute* p : CorvantaPageRoute::openPages(window)) b.routesAndPages << p;
    return b;
}

// What a click opened in `window` (and the windows of their own that appeared).
inline QList<Opened> openedSince(QWidget* window, const Before& before, const QString& by) {
    QList<Opened> out;
    for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(window))
        if (!r->isFinished() && r->content() && !before.holds(r)) out << Opened{by, r->content(), window};
    for (CorvantaPageRoute* p : CorvantaPageRoute::openPages(window))
        if (!p->isClosed() && p->page() && !before.holds(p)) out << Opened{by, p->page(), window};
    for (QWidget* top : visibleTopLevels())
        if (!before.tops.contains(top) && top != window) out << Opened{by, top, top};
    return out;
}
inline QList<Opened> openedSince(QWidget* window, const QList<QWidget*>& topsBefore, const QString& by) {
    return openedSince(window, Before{topsBefore, {}}, by);
}

// Closes what was opened since `before`, the topmost first.
inline void closeOpened(QWidget* window, const Before& before) {
    const QList<QWidget*>& topsBefore = before.tops;
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        const QList<CorvantaModalRoute*> routes = CorvantaModalRoute::openRoutes(window);
        for (auto it = routes.crbegin(); it != routes.crend(); ++it)
            if (!(*it)->isFinished() && !before.holds(*it)) {
                (*it)->closeWithoutValue();
                any = true;
            }
        for (CorvantaPageRoute* p : CorvantaPageRoute::openPages(window))
            if (!p->isClosed() && !before.holds(p)) {
                p->closePage();
                any = true;
            }
        for (QWidget* top : visibleTopLevels())
            if (!topsBefore.contains(top) && top != window) {
                for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(top)) r->closeWithoutValue();
                top->hide();
                top->deleteLater();
                any = true;
            }
        QApplication::processEvents();
        if (!any) break;
    }
    QTest::qWait(0);
    QApplication::processEvents();
}
inline void closeOpened(QWidget* window, const QList<QWidget*>& topsBefore) { closeOpened(window, Before{topsBefore, {}}); }

// Each button of `root` and the first row of each of its lists, one at a
// time: what it opens is handed to `check`, then closed. At most `limit`
// openers are tried.
// What was open before the walk (a page the walk was started on) stays open.
inline void walk(QWidget* window, QWidget* root, const std::function<void(const Opened&)>& check, int limit = 24) {
    ModalGuard guard;
    QPointer<QWidget> page(root);
    const Before before = openNow(window);
    struct Opener {
        QString name;
        std::function<void()> run;
    };
    QList<Opener> openers;
    for (const QPointer<QAbstractButton>& b : offeredButtons(root))
        openers << Opener{b->objectName(), [b] {
                              if (b && b->isVisible() && b->isEnabled()) b->click();
                          }};
    static const QRegularExpression skip(QStringLiteral("logout|signout|deconnexion|Chip_"), QRegularExpression::CaseInsensitiveOption);
    for (CorvantaTapBox* t : root->findChildren<CorvantaTapBox*>()) {
        // Tiles and cards that open something; a filter chip only reloads the list.
        if (!t->isVisible() || !t->isTapEnabled() || t->objectName().isEmpty() || insideOpened(t, root) || t->objectName().contains(skip)) continue;
        QPointer<CorvantaTapBox> box(t);
        openers << Opener{t->objectName(), [box] {
                              if (box && box->isVisible()) QTest::mouseClick(box, Qt::LeftButton);
                          }};
    }
    for (QListView* v : root->findChildren<QListView*>()) {
        if (!v->isVisible() || insideOpened(v, root) || !v->model() || v->model()->rowCount() == 0) continue;
        QPointer<QListView> view(v);
        openers << Opener{QStringLiteral("row ") + (v->objectName().isEmpty() ? QStringLiteral("list") : v->objectName()), [view] {
                              if (view && view->isVisible() && view->model() && view->model()->rowCount() > 0) clickRow(view, 0);
                          }};
    }
    int tried = 0;
    for (const Opener& o : openers) {
        if (!page || tried >= limit) break;
        ++tried;
        o.run();
        settle(window);
        for (Opened& opened : openedSince(window, before, o.name)) {
            if (!opened.what) continue;
            settle(opened.window);
            opened.pressAgain = o.run;
            check(opened);
        }
        closeOpened(window, before);
    }
}

// ---------------------------------------------------------------- checks

// The route that shows `w`, if a sheet or dialog does.
inline CorvantaModalRoute* routeOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* r = qobject_cast<CorvantaModalRoute*>(p)) return r;
    return nullptr;
}

// A yes/no question (the kit's: its confirming and cancelling buttons).
inline bool isQuestion(const QWidget* w) {
    return w && w->findChild<QWidget*>(QStringLiteral("confirmButton")) && w->findChild<QWidget*>(QStringLiteral("cancelButton"));
}

// A question's opener pressed again while it is open: the open one stays on
// top and no second question stacks up (whose "yes" would run the deed twice).
inline QStringList askedTwiceFaults(const Opened& o) {
    QStringList out;
    if (!isQuestion(o.what) || !o.pressAgain) return out;
    CorvantaModalRoute* route = routeOf(o.what);
    if (!route) return out;
    const auto questions = [&o] {
        int n = 0;
        for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(o.window))
            if (!r->isFinished() && isQuestion(r->content())) ++n;
        return n;
    };
    const int before = questions();
    o.pressAgain();
    settle(o.window);
    if (questions() > before) out << QStringLiteral("a second press opens a second question");
    else if (CorvantaModalRoute::topmost(o.window) != route) out << QStringLiteral("a second press leaves its question under another");
    return out;
}

// Labels under `root` that print markup the program built ("<b>", "<br>",
// "&nbsp;") as plain text. `hostile` (a user's text that holds markup) is
// left out: it must stay as typed.
inline QStringList rawMarkup(const QWidget* root, const QString& hostile = {}) {
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*(b|i|u|br|span|div|p|font|a|small|strong|table|tr|td|ul|li|h[1-6])\\b[^>]*>|&nbsp;|&amp;|&lt;|&gt;"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>()) {
        if (!l->isVisible()) continue;
        const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) continue;
        QString t = l->text();
        if (!hostile.isEmpty()) t.remove(hostile);
        if (t.contains(tag)) out << (l->objectName().isEmpty() ? QStringLiteral("QLabel") : l->objectName()) + QStringLiteral(": ") + l->text();
    }
    return out;
}

// What keeps a sheet from fitting its window: wider or lower than the
// window, or a sideways scroll bar showing.
inline QStringList fitFaults(const Opened& o) {
    QStringList out;
    QWidget* w = o.what;
    if (!w || !o.window) return out;
    const QRect inWindow(w->mapTo(o.window, QPoint(0, 0)), w->size());
    const QRect win = o.window->rect();
    if (w != o.window) {
        if (inWindow.right() > win.right() + 1 || inWindow.left() < win.left() - 1)
            out << QStringLiteral("wider than the window: %1 px in %2").arg(inWindow.width()).arg(win.width());
        if (inWindow.bottom() > win.bottom() + 1) out << QStringLiteral("runs past the window's bottom by %1 px").arg(inWindow.bottom() - win.bottom());
    }
    for (const QAbstractScrollArea* a : w->findChildren<QAbstractScrollArea*>()) {
        if (!a->isVisible() || a->inherits("KitSideScroll") || a->inherits("KitChipRow")) continue;
        if (a->horizontalScrollBar() && a->horizontalScrollBar()->isVisible() && a->horizontalScrollBar()->maximum() > 0)
            out << QStringLiteral("scrolls sideways: ") + (a->objectName().isEmpty() ? QString::fromLatin1(a->metaObject()->className()) : a->objectName());
    }
    return out;
}

} // namespace sheet_walk
