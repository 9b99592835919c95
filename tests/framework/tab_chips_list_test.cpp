// The tab bar's chips and list looks (a page's panels on narrow and wide
// windows), and the chips that open something instead of choosing.
#include "app/kit/chip.h"
#include "app/kit/tab_bar.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "support/page_styling_probe.h"
#include "ui_kit/kit_test_support.h"

#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {
// Exercises the tab bar in its chips and list looks, and the chips that open something. Most tests
// put a bar of the first few panels below in a window, let it settle, then find its tabs by object
// name and compare geometry, selection or style events. The panel order matters: tests choose by
// index, so 1 is "address" and 7 is "security". The styling tests instead watch how often widgets
// are styled, and the last test uses chips alone, with callbacks that raise a counter.
QList<KitTab> kitPanels(int count) {
    const QList<KitTab> all = {{QStringLiteral("general"), Tr3::untranslated(u"Général"), LucideIcons::building},
                               {QStringLiteral("address"), Tr3::untranslated(u"Adresse"), LucideIcons::mapPin},
                               {QStringLiteral("legal"), Tr3::untranslated(u"Légal"), LucideIcons::scale},
                               {QStringLiteral("tax"), Tr3::untranslated(u"Fiscalité"), LucideIcons::percent},
                               {QStringLiteral("prefs"), Tr3::untranslated(u"Préférences"), LucideIcons::slidersHorizontal},
                               {QStringLiteral("hardware"), Tr3::untranslated(u"Matériel POS"), LucideIcons::monitor},
                               {QStringLiteral("receipt"), Tr3::untranslated(u"Ticket caisse"), LucideIcons::receipt},
                               {QStringLiteral("security"), Tr3::untranslated(u"Sécurité"), LucideIcons::shieldCheck}};
    return all.mid(0, count);
}
} // namespace

// Both looks: every tab shows its icon beside its label, a click or the keys
// of the look's direction choose, the chosen tab alone is marked (bold in
// the list), and a bar renamed by its screen keeps its tabs' names.
TEST_F(KitTest, TabChipsAndTabListShowIconsAndChooseByClickOrKeys) {
    // The keys belong to the look's direction: chips lie in a row and take Left and Right, the
    // list is a column and takes Up and Down.
    struct Case {
        KitTabBar::Look look;
        Qt::Key next, previous;
        const char* what;
    };
    for (const Case& c : {Case{KitTabBar::Look::chips, Qt::Key_Right, Qt::Key_Left, "chips"},
                          Case{KitTabBar::Look::list, Qt::Key_Down, Qt::Key_Up, "list"}}) {
        SCOPED_TRACE(c.what);
        KitWindow w(1280, 720);
        auto* bar = new KitTabBar(QStringLiteral("page"), kitPanels(3));
        bar->setLook(c.look);
        bar->setObjectName(QStringLiteral("pageSelector"));
        auto* col = new QVBoxLayout(w.page);
        // Left alignment keeps the layout from stretching the bar across the 1280 px page.
        col->addWidget(bar, 0, Qt::AlignLeft);
        col->addStretch();
        w.settle();
        QList<QPushButton*> tabs;
        for (const char* key : {"general", "address", "legal"}) {
            // Tab names start with the "page" given to the constructor, not with the object name
            // set above, so screens can rename the bar and still find its tabs.
            auto* t = bar->findChild<QPushButton*>(QStringLiteral("pageTab_") + QLatin1String(key));
            ASSERT_TRUE(t) << key;
            EXPECT_FALSE(t->icon().isNull()) << key;
            EXPECT_TRUE(t->isVisible()) << key;
            tabs << t;
        }
        EXPECT_EQ(tabs[0]->text(), "Général");
        if (c.look == KitTabBar::Look::list) {
            EXPECT_EQ(bar->width(), KitTabBar::listWidth);
            EXPECT_GT(tabs[1]->y(), tabs[0]->y()) << "one under another";
            EXPECT_EQ(tabs[1]->x(), tabs[0]->x());
            // Strictly more than three rows, since the bar also holds the space around and between
            // them.
            EXPECT_GT(bar->height(), 3 * tabs[0]->height()) << "every row shows, none scrolled away";
            EXPECT_GE(tabs[0]->font().weight(), QFont::Bold) << "the chosen row's label is bold";
            EXPECT_LT(tabs[1]->font().weight(), QFont::Bold);
        } else {
            // QRect::right() is the last pixel inside the tab, hence the extra 1: a tab at x 0 and
            // 100 wide ends at 99, and the next at 108 gives 108 - 99 - 1 = 8.
            EXPECT_EQ(tabs[1]->x() - tabs[0]->geometry().right() - 1, CorvantaSpace::sm) << "8 px apart";
            EXPECT_EQ(tabs[1]->y(), tabs[0]->y());
        }
        QSignalSpy changed(bar, &KitTabBar::currentChanged);
        clickWidget(tabs[2]);
        EXPECT_EQ(bar->current(), 2);
        EXPECT_EQ(bar->tabName(), "page");
        EXPECT_TRUE(tabs[2]->property("selected").toBool());
        EXPECT_FALSE(tabs[0]->property("selected").toBool());
        // The keys go to the bar itself rather than to a tab, so it is the bar that must turn them
        // into a choice.
        bar->setFocus();
        QTest::keyClick(bar, c.previous);
        EXPECT_EQ(bar->current(), 1);
        QTest::keyClick(bar, c.next);
        EXPECT_EQ(bar->current(), 2);
        // One signal for each move: the click from 0 to 2, the previous key to 1, the next key
        // back to 2.
        EXPECT_EQ(changed.size(), 3);
        saveScreenshot(w.window.get(), QStringLiteral("kit_tab_%1").arg(QLatin1String(c.what)));
    }
}

// On a narrow window the chips scroll sideways, never cut short, and the
// chosen one is brought into sight.
TEST_F(KitTest, TheChosenChipOfANarrowBarComesIntoSight) {
    KitWindow w(360, 640);
    // All eight panels are needed here: together they are wider than the 360 px window, so the
    // last chip starts out of sight.
    auto* bar = new KitTabBar(QStringLiteral("page"), kitPanels(8));
    bar->setLook(KitTabBar::Look::chips);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(bar);
    col->addStretch();
    w.settle();
    auto* scroll = bar->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    auto* last = bar->findChild<QPushButton*>(QStringLiteral("pageTab_security"));
    ASSERT_TRUE(last);
    EXPECT_GE(last->width(), last->sizeHint().width()) << "a chip is never cut short";
    EXPECT_GE(scroll->viewport()->height(), last->height()) << "the scroll bar takes no room from the chips";
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    bar->setCurrent(7);
    // Polled rather than read at once, so the scroll may arrive after setCurrent returns.
    QTRY_VERIFY(scroll->horizontalScrollBar()->value() > 0);
    // The chip's rectangle in viewport coordinates. The whole of it must lie inside, so a chip
    // scrolled only partly into sight fails.
    const QRect inView = QRect(last->mapTo(scroll->viewport(), QPoint()), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inView));
}

// A tab chosen restyles the two tabs whose look changed, not the others: a
// sheet set again, even the same, styles its tab anew.
TEST_F(KitTest, ChoosingATabRestylesOnlyTheTabsWhoseLookChanged) {
    for (const KitTabBar::Look look : {KitTabBar::Look::chips, KitTabBar::Look::list}) {
        KitWindow w(1280, 720);
        auto* bar = new KitTabBar(QStringLiteral("page"), kitPanels(4));
        bar->setLook(look);
        auto* col = new QVBoxLayout(w.page);
        col->addWidget(bar, 0, Qt::AlignLeft);
        col->addStretch();
        w.settle();
        // Counts style changes by object name. It is declared after the window, so it is destroyed
        // first, and Qt then drops it from the tabs it was filtering.
        struct Restyles : QObject {
            QMap<QString, int> seen;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::StyleChange) ++seen[o->objectName()];
                // Returning false lets the event go on to the tab, so counting does not alter the
                // styling being counted.
                return false;
            }
        } restyles;
        const QList<QPushButton*> tabs = bar->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^pageTab_")));
        ASSERT_EQ(tabs.size(), 4);
        // Installed only once the window has settled, so the first styling of the tabs is not
        // counted.
        for (QPushButton* t : tabs) t->installEventFilter(&restyles);
        // The choice moves from tab 0 to tab 1. Tabs 2 and 3 are unchosen before and after, so
        // their counts must stay at zero.
        bar->setCurrent(1);
        EXPECT_EQ(restyles.seen.value(QStringLiteral("pageTab_legal")), 0);
        EXPECT_EQ(restyles.seen.value(QStringLiteral("pageTab_tax")), 0);
        EXPECT_GT(restyles.seen.value(QStringLiteral("pageTab_address")), 0) << "the chosen tab wears its new look";
    }
}

// A bar built apart (a page makes its selector, then places it) styles each
// of its widgets once, in every look: its scroll, whose bars are polished as
// it is made, and its tabs wait until the bar is polished where it shows.
TEST_F(KitTest, ABarBuiltApartAndPlacedStylesEachOfItsWidgetsOnce) {
    for (const KitTabBar::Look look : {KitTabBar::Look::tonal, KitTabBar::Look::pills, KitTabBar::Look::chips, KitTabBar::Look::list}) {
        SCOPED_TRACE(int(look));
        KitWindow w(1280, 720);
        // Declared outside the lambda because the checks after the probe still need the bar, which
        // by then belongs to the window's widget tree.
        KitTabBar* bar = nullptr;
        // The whole life of the bar up to its first showing runs inside the probe: made without a
        // parent, given its look and choice, put in a holder that has no parent either, and only
        // then placed in the page.
        const auto styling = PageStylingProbe::during([&] {
            bar = new KitTabBar(QStringLiteral("page"), kitPanels(4));
            bar->setLook(look);
            bar->setCurrent(1);
            auto* holder = new QWidget;
            (new QVBoxLayout(holder))->addWidget(bar);
            auto* col = new QVBoxLayout(w.page);
            col->addWidget(holder);
            col->addStretch();
            w.settle();
        });
        auto* tab = bar->findChild<QPushButton*>(QStringLiteral("pageTab_address"));
        ASSERT_TRUE(tab);
        EXPECT_TRUE(tab->isVisible());
        EXPECT_GE(tab->height(), tab->sizeHint().height()) << "measured once placed";
        QStringList again;
        // Only the bar and its descendants count, since the page around may be styled for its own
        // reasons. The bar is compared separately because isAncestorOf does not include the widget
        // itself, and null entries are skipped before use.
        for (const auto& [widget, times] : styling->repolished)
            if (widget && (widget == bar || bar->isAncestorOf(static_cast<QWidget*>(widget.data()))))
                again << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        // Comparing names instead of a count makes a failure show which widgets were styled again.
        EXPECT_EQ(again, QStringList());
    }
}

// Chips that open something: a link is neutral (its icon muted), an action
// wears its tone on the border, icon and label; neither can be selected.
TEST_F(KitTest, LinkAndActionChipsOpenWithoutBeingSelected) {
    using R = CorvantaRole;
    KitWindow w;
    int opened = 0;
    auto* link = new KitChip(Tr3::untranslated(u"Employés"), [&] { ++opened; }, R::accent, KitChip::Look::link);
    auto* action = new KitChip(Tr3::untranslated(u"Clés API"), [&] { ++opened; }, R::accent, KitChip::Look::action);
    auto* col = new QVBoxLayout(w.page);
    for (KitChip* c : {link, action}) {
        c->setIcon(LucideIcons::users);
        col->addWidget(c);
    }
    col->addStretch();
    w.settle();
    // The icon is a text element too, so it is recognised as the one whose text is not the label.
    // With no such element the colour is invalid and the comparison fails instead of passing by
    // chance.
    const auto glyphColor = [](KitChip* c) {
        for (CorvantaText* t : c->findChildren<CorvantaText*>())
            if (t->text() != c->labelText()) return t->color();
        return QColor();
    };
    const auto labelColor = [](KitChip* c) {
        for (CorvantaText* t : c->findChildren<CorvantaText*>())
            if (t->text() == c->labelText()) return t->color();
        return QColor();
    };
    EXPECT_EQ(link->decoration().fill, R::color(R::surfaceCard));
    EXPECT_EQ(link->decoration().border, R::color(R::borderSubtle));
    EXPECT_EQ(labelColor(link), R::color(R::textPrimary));
    EXPECT_EQ(glyphColor(link), R::color(R::textMuted));
    EXPECT_EQ(action->decoration().fill, R::color(R::surfaceCard));
    EXPECT_EQ(action->decoration().border, R::color(R::accent));
    EXPECT_EQ(labelColor(action), R::color(R::accent));
    EXPECT_EQ(glyphColor(action), R::color(R::accent));
    // Neither look is a choice, so setSelected must leave the chip unselected, yet the click after
    // it must still run the callback: one click on each chip brings the counter to 2.
    for (KitChip* c : {link, action}) {
        EXPECT_FALSE(c->isChoice());
        c->setSelected(true);
        EXPECT_FALSE(c->isSelected());
        clickWidget(c);
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(glyphColor(link), R::color(R::textMuted)) << "a tap changes nothing of its look";
}
