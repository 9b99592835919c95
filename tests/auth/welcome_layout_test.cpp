// The welcome screen's arrangement by width, its banner, the partner strip, and how it looks.
#include "auth_fixture.h"

#include "app/auth/auth_glass_card.h"
#include "app/auth/auth_tutorial_screen.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/auth/partners_carousel.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>

// Opens the welcome screen at chosen window sizes and checks where its parts end up, what they
// show and how they behave over time. Most tests call openWelcome, look widgets up by objectName
// and compare panes, positions or sizes, with settle between an action and its check. Tests that
// open the page several times drop nav between rounds, so each round starts on a new page. The
// last test builds the navigator by hand, because it has to hook into the card before the first
// paint. The tab-stop walk and the first-frame probe near the end serve that test.
class WelcomeLayoutTest : public AuthFixture {
protected:
    QWidget* banner() const { return find<QWidget>("authApiBanner"); }
    // The named scrolling pane that holds a widget, or an empty text.
    static QString paneOf(QWidget* w) {
        // The walk starts at the widget itself and stops at the nearest scroll area, so nested
        // panes give the inner one. A null widget never enters the loop and gives an empty text,
        // which then fails the name comparison instead of crashing.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<QScrollArea*>(p)) return p->objectName();
        return {};
    }
    // mapTo needs root to be an ancestor of w. Two results can be compared only when they were
    // taken against the same root.
    static int yIn(QWidget* w, QWidget* root) { return w->mapTo(root, QPoint(0, 0)).y(); }
};

TEST_F(WelcomeLayoutTest, ArrangementFollowsTheWidthClass) {
    struct Case {
        int width;
        AuthWelcomeScreen::Arrangement arrangement;
        bool banner;
    };
    // The widths sit on both sides of each limit, 599/600 and 959/960, so a comparison that is off
    // by one pixel fails. The last width lies well inside the split range.
    const QList<Case> cases = {{599, AuthWelcomeScreen::Arrangement::compact, false},
                               {600, AuthWelcomeScreen::Arrangement::column, true},
                               {959, AuthWelcomeScreen::Arrangement::column, true},
                               {960, AuthWelcomeScreen::Arrangement::split, true},
                               {1280, AuthWelcomeScreen::Arrangement::split, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto* screen = openWelcome({c.width, 720});
        EXPECT_EQ(screen->arrangement(), c.arrangement);
        // The banner has to exist at each width, even at 599 where it is expected hidden: the call
        // goes through the pointer.
        EXPECT_EQ(banner()->isVisible(), c.banner);
        auto* card = screen->card();
        auto* carousel = screen->carousel();
        switch (c.arrangement) {
        case AuthWelcomeScreen::Arrangement::compact:
            EXPECT_EQ(paneOf(card), "welcomeCompactList");
            break;
        case AuthWelcomeScreen::Arrangement::column:
            EXPECT_EQ(paneOf(card), "welcomeColumn");
            // In one column the order is vertical: banner, then card, then partner strip. Split
            // puts the strip in another pane, so there the x positions are compared instead.
            EXPECT_LT(yIn(banner(), screen), yIn(card, screen));
            EXPECT_GT(yIn(carousel, screen), yIn(card, screen));
            break;
        case AuthWelcomeScreen::Arrangement::split:
            EXPECT_EQ(paneOf(card), "welcomeFormPane");
            // Banner, card and footer scroll together in the form pane, while the strip belongs to
            // the left one.
            EXPECT_EQ(paneOf(banner()), "welcomeFormPane");
            EXPECT_EQ(paneOf(find<QWidget>("authSignupFooter")), "welcomeFormPane");
            EXPECT_EQ(paneOf(carousel), "welcomeLeftPane");
            EXPECT_GT(card->mapTo(screen, QPoint(0, 0)).x(), carousel->mapTo(screen, QPoint(0, 0)).x());
            break;
        }
        nav.reset();
    }
}

TEST_F(WelcomeLayoutTest, TypedCredentialsSurviveAChangeOfArrangement) {
    auto* screen = openWelcome({1280, 720});
    // The field is looked up again after each resize rather than kept as a pointer, so the test
    // holds whether the screen moves its widgets or makes new ones.
    find<QLineEdit>("loginEmail")->setText("amina@lumiere.fr");
    // Resizing the live window from 1280 to 420 and back crosses both limits twice, without
    // opening the page again.
    nav->resize(420, 800);
    settle();
    EXPECT_EQ(screen->arrangement(), AuthWelcomeScreen::Arrangement::compact);
    EXPECT_EQ(find<QLineEdit>("loginEmail")->text(), "amina@lumiere.fr");
    nav->resize(1280, 720);
    settle();
    EXPECT_EQ(screen->arrangement(), AuthWelcomeScreen::Arrangement::split);
    EXPECT_EQ(find<QLineEdit>("loginEmail")->text(), "amina@lumiere.fr");
}

TEST_F(WelcomeLayoutTest, OnlineBannerOnlyForTheServicesOwnHostOverHttps) {
    // The host has to match as a whole, ignoring case, and the scheme has to be https. A path
    // after the host is fine, but the name as a prefix of another host, inside a path or under a
    // subdomain does not count.
    const struct {
        const char* url;
        bool online;
    } cases[] = {{"https://app.corvanta.com", true},
                 {"https://app.corvanta.com/api/", true},
                 {"https://APP.corvanta.com", true},
                 {"http://app.corvanta.com", false},
                 {"https://app.corvanta.com.example.net", false},
                 {"https://example.net/app.corvanta.com", false},
                 {"https://staging.app.corvanta.com", false},
                 {"http://192.168.1.20:8080", false}};
    for (const auto& c : cases) EXPECT_EQ(AuthWelcomeScreen::isOnlineServer(c.url), c.online) << c.url;

    // The banner shows the URL exactly as set, its title in the interface language.
    useBase(QStringLiteral("https://app.corvanta.com/"));
    LocaleController::instance().setFromApiCode("en_US", false);
    openWelcome({1280, 720});
    EXPECT_EQ(find<QLabel>("authApiBannerTitle")->text(), "Corvanta online server — same API as the mobile app");
    EXPECT_EQ(find<QLabel>("authApiBannerUrl")->text(), "https://app.corvanta.com/");
    nav.reset();
    useBase(QStringLiteral("http://192.168.1.20:8080"));
    LocaleController::instance().setFromApiCode("tr_TR", false);
    openWelcome({1280, 720});
    EXPECT_EQ(find<QLabel>("authApiBannerTitle")->text(), QString::fromUtf8("Geliştirme sunucusu"));
    EXPECT_EQ(find<QLabel>("authApiBannerUrl")->text(), "http://192.168.1.20:8080");
    nav.reset();
    // The base stays the plain http one set above, so only the language differs between this title
    // and the Turkish one.
    LocaleController::instance().setFromApiCode("fr_FR", false);
    openWelcome({1280, 720});
    EXPECT_EQ(find<QLabel>("authApiBannerTitle")->text(), QString::fromUtf8("Serveur de développement"));
    // A language picked on the page: the title follows at once, the others' texts with it.
    switchLanguage("tr_TR");
    EXPECT_EQ(find<QLabel>("authApiBannerTitle")->text(), QString::fromUtf8("Geliştirme sunucusu"));
    switchLanguage("fr_FR");
    EXPECT_EQ(find<QLabel>("authApiBannerTitle")->text(), QString::fromUtf8("Serveur de développement"));
}

TEST_F(WelcomeLayoutTest, CarouselLoopsAndStopsWhenHidden) {
    auto* screen = openWelcome({1280, 720});
    auto* carousel = screen->carousel();
    // The figures below are read from the strip's layout, so the test polls until the strip says
    // it is ready and stops here if it never does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->isLoopReady(); }, 3000));
    const double h = carousel->halfExtent();
    // Half of what does not fit: content 2000 wide in a strip of 600 gives (2000 - 600) / 2 = 700.
    EXPECT_DOUBLE_EQ(h, (PartnersCarousel::contentWidth() - carousel->strip()->width()) / 2);
    EXPECT_TRUE(carousel->isTicking());
    const double start = carousel->offset();
    // The strip starts around the middle of its range, at h. Only a lower bound is checked,
    // because ticks may already have moved it forward.
    EXPECT_GE(start, h - 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->offset() > start + 3; }, 2000));

    // A page pushed over the welcome screen hides the strip: nothing ticks.
    auto* tutorial = AuthTutorialScreen::open(screen);
    settle();
    EXPECT_FALSE(carousel->isVisible());
    EXPECT_FALSE(carousel->isTicking());
    // Hiding is not a pause with a delayed resume: nothing may be waiting to start the strip again
    // while it is covered. After the drag further down, a pending resume is what is expected.
    EXPECT_FALSE(carousel->isResumePending());
    const double hidden = carousel->offset();
    // The flags alone would not show a timer still running, so the offset itself is watched for
    // 120 ms and has to stay exactly equal.
    QTest::qWait(120);
    EXPECT_EQ(carousel->offset(), hidden);
    QTest::mouseClick(tutorial->findChild<QAbstractButton*>("tutorialBack"), Qt::LeftButton);
    settle();
    // Coming back restarts the ticking by itself, without the delay that follows a drag.
    EXPECT_TRUE(carousel->isTicking());

    // A drag pauses it; it resumes only after the resume delay, and the offset
    // is brought back inside the loop band.
    QWidget* strip = carousel->strip();
    const QPoint a(strip->width() / 2, strip->height() / 2);
    QTest::mousePress(strip, Qt::LeftButton, {}, a);
    // The event is built by hand so that the left button counts as held during the move. Its own
    // button is NoButton, since a move is not caused by a press.
    QMouseEvent move(QEvent::MouseMove, QPointF(a + QPoint(3000, 0)), strip->mapToGlobal(QPointF(a + QPoint(3000, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    EXPECT_TRUE(carousel->isPaused());
    EXPECT_FALSE(carousel->isTicking());
    QTest::mouseRelease(strip, Qt::LeftButton, {}, a + QPoint(3000, 0));
    EXPECT_TRUE(carousel->isResumePending());
    // With h at 700 the band runs from 105 to 1295. The 1e-9 only absorbs rounding when the offset
    // lands on an edge.
    EXPECT_GE(carousel->offset(), 0.15 * h - 1e-9);
    EXPECT_LE(carousel->offset(), 1.85 * h + 1e-9);
    EXPECT_FALSE(carousel->isTicking());
}

TEST_F(WelcomeLayoutTest, HeroSizesOnNarrowWindows) {
    struct Case {
        int width, animation, title;
    };
    // The two sizes do not step together: from 420 to 350 both shrink, from 350 to 330 only the
    // title does, 25 to 23, while the animation stays at 130.
    for (const Case& c : {Case{420, 156, 27}, Case{350, 130, 25}, Case{330, 130, 23}}) {
        SCOPED_TRACE(c.width);
        openWelcome({c.width, 700});
        auto* anim = find<QWidget>("heroIllustration");
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->height(), c.animation);
        EXPECT_EQ(find<QWidget>("heroTitle")->font().pixelSize(), c.title);
        nav.reset();
    }
}

TEST_F(WelcomeLayoutTest, ScreenshotsInThreeLanguages) {
    // By the width limits above, 1280 is split, 800 one column, and 420 and 340 the compact list.
    // With three languages that makes twelve rounds.
    for (QSize size : {QSize(1280, 720), QSize(800, 600), QSize(420, 820), QSize(340, 720)}) {
        for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
            openWelcome(size);
            switchLanguage(QString::fromLatin1(lang));
            settle(8);
            // The language is cut to its first two letters, giving names such as
            // welcome_1280x720_fr.
            const QString name = QStringLiteral("welcome_%1x%2_%3")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QString::fromLatin1(lang).left(2));
            EXPECT_FALSE(saveScreenshot(nav.get(), name).isEmpty());
            // No label is cut: every one is at least as wide as it needs, or wraps.
            for (QLabel* l : nav->findChildren<QLabel*>()) {
                // Hidden labels may not have been laid out, wrapping ones may well be narrower
                // than their hint, and the lucide font draws icons, not words.
                if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->font().family() == "lucide") continue;
                // One pixel of slack for rounding: a label that wants 120 passes at 119 and fails
                // at 118.
                EXPECT_GE(l->width(), l->sizeHint().width() - 1) << name.toStdString() << " " << l->text().toStdString();
            }
            // Nothing is wider than the window.
            EXPECT_LE(find<QWidget>("authGlassCard")->width(), size.width());
            // The sign-in card further down the one-column arrangements.
            for (const char* pane : {"welcomeColumn", "welcomeCompactList"}) {
                // Only a pane that exists in the current arrangement is scrolled and photographed.
                if (auto* scroll = find<QScrollArea>(pane)) {
                    scroll->ensureWidgetVisible(find<QWidget>("authGlassCard"), 0, 16);
                    settle();
                    saveScreenshot(nav.get(), name + QStringLiteral("_signin"));
                }
            }
            nav.reset();
        }
    }
    // The tutorial page, once.
    openWelcome({1280, 720});
    switchLanguage("fr_FR");
    QTest::mouseClick(find<QWidget>("authTutorialLink"), Qt::LeftButton);
    settle(6);
    EXPECT_NE(qobject_cast<AuthTutorialScreen*>(nav->top()), nullptr);
    saveScreenshot(nav.get(), "tutorial_1280x720_fr");
    // The same card as the help page's, opening the same address.
    QList<QUrl> videos;
    // platform() hands out a shared object by reference, so a copy is kept to put back later. The
    // replacement refers to the local videos list and must not outlive this test.
    const auto saved = CorvantaTutorial::platform();
    // The second callback records the address instead of opening it, so the click starts no
    // outside program.
    CorvantaTutorial::platform() = {[](const QUrl&) { return true; }, [&](const QUrl& u) { videos << u; return true; }};
    auto* watch = find<QWidget>("tutorialVideoWatch");
    ASSERT_NE(watch, nullptr);
    QTest::mouseClick(watch, Qt::LeftButton, {}, watch->rect().center());
    CorvantaTutorial::platform() = saved;
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(videos[0], CorvantaTutorial::watchUrl());
}

TEST_F(WelcomeLayoutTest, NarrowWindowHasNoSidewaysOverflow) {
    auto* screen = openWelcome({340, 720});
    auto* list = find<QScrollArea>("welcomeCompactList");
    ASSERT_NE(list, nullptr);
    // The minimum width is compared, not the current one: a scroll area can squeeze its content
    // only down to that minimum, and anything above the viewport's width would have to scroll
    // sideways.
    for (QWidget* w : {static_cast<QWidget*>(screen->card()), static_cast<QWidget*>(screen->carousel()),
                       find<QWidget>("authSignupFooter"), find<QWidget>("authBrandHeader"), find<QWidget>("authTrustChips"),
                       find<QWidget>("authHeroPanel")})
        EXPECT_LE(w->minimumSizeHint().width(), list->viewport()->width()) << w->objectName().toStdString();
}

namespace {
// The objectNames of the page's Tab stops in the order Tab visits them (the
// panes that scroll, which differ by arrangement, left out).
QStringList tabStops(QWidget* root) {
    QStringList stops;
    QWidget* w = root;
    do {
        // The focus chain is a ring through the whole window, so the walk comes back to root after
        // passing widgets outside it, which isAncestorOf drops. The cap of 80 stops bounds the
        // list.
        w = w->nextInFocusChain();
        if (root->isAncestorOf(w) && w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QScrollArea*>(w))
            stops << w->objectName();
    } while (w != root && stops.size() < 80);
    return stops;
}

// At the card's first paint: what was built then, and whether the card took
// keys in the turn after that paint, before any other.
struct CardFirstFrame : QObject {
    // Has to be set before the filter is installed, because both handlers read it without a check.
    AuthWelcomeScreen* screen = nullptr;
    bool painted = false;
    // Starts true, like builtWhenTyped, so a probe that never ran fails the test instead of
    // passing it.
    bool builtAtPaint = true;
    bool focusedThen = false;
    QString typedThen;
    bool builtWhenTyped = true;
    // A filter sees the event before the card does, so this looks at the page just ahead of the
    // first painting. Returning false lets the card paint as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!painted && e->type() == QEvent::Paint && o == screen->card()) {
            painted = true;
            builtAtPaint = screen->carousel() || screen->findChild<QWidget*>("authHeroPanel") ||
                           screen->findChild<QWidget*>("authSignupFooter");
            // Ahead of the turns the page queued during the paint.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        auto* email = screen->findChild<QLineEdit*>("loginEmail");
        // Noted before typing, because keyClicks delivers to the given field whether or not it has
        // the focus.
        focusedThen = screen->window()->focusWidget() == email;
        QTest::keyClicks(email, "amina@lumiere.fr");
        // A filled text also tells the waiting test that this turn has run.
        typedThen = email->text();
        builtWhenTyped = screen->carousel() != nullptr;
        return true;
    }
};
} // namespace

// Beside the card, what is around it (the hero's column: hero, chips,
// tutorial link, partner strip; the footer under the card) is built after the
// card is on screen: the card is painted, focused and takes keys first; then
// each part comes in its pane, the card stays where it was painted and Tab
// still goes round the page in reading order.
TEST_F(WelcomeLayoutTest, TheCardIsPaintedAndTakesKeysBeforeWhatIsAroundItIsBuilt) {
    nav = std::make_unique<Navigator>();
    nav->resize(1280, 720);
    auto* screen = static_cast<AuthWelcomeScreen*>(AppRoutes::welcomeScreen());
    CardFirstFrame first;
    first.screen = screen;
    // The filter has to be on the card before show(), or the first paint would go unseen.
    screen->card()->installEventFilter(&first);
    nav->push(screen);
    nav->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.painted && !first.typedThen.isEmpty(); }, 5000));
    // Kept from before the surrounding parts exist and compared once they are all in, to show that
    // their arrival does not shift or resize the card.
    const QRect cardAtFirstFrame(screen->card()->mapTo(screen, QPoint(0, 0)), screen->card()->size());
    EXPECT_FALSE(first.builtAtPaint) << "the hero's column was built before the card's first frame";
    EXPECT_TRUE(first.focusedThen) << "the e-mail did not have the focus in the card's first frame";
    EXPECT_EQ(first.typedThen, "amina@lumiere.fr");
    EXPECT_FALSE(first.builtWhenTyped);

    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isComplete(); }, 5000));
    settle();
    for (const char* part : {"authHeroPanel", "authTrustChips", "authTutorialLink", "partnersCarousel", "authSignupFooter"}) {
        SCOPED_TRACE(part);
        auto* w = find<QWidget>(part);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(paneOf(w), QString(part) == "authSignupFooter" ? "welcomeFormPane" : "welcomeLeftPane");
    }
    // QRect::bottom() is the last row inside: a card at 100 with height 400 ends at 499, so the
    // footer has to start at 500 or lower.
    EXPECT_GT(yIn(find<QWidget>("authSignupFooter"), screen), cardAtFirstFrame.bottom());
    EXPECT_EQ(QRect(screen->card()->mapTo(screen, QPoint(0, 0)), screen->card()->size()), cardAtFirstFrame);
    EXPECT_EQ(find<QLineEdit>("loginEmail")->text(), "amina@lumiere.fr");
    const QStringList stops = tabStops(screen);
    ASSERT_GE(stops.size(), 2) << stops.join(", ").toStdString();
    // Qt puts a new widget at the end of the focus chain, so parts built late would come last
    // unless the page places them. The link has to follow the language field directly.
    EXPECT_EQ(stops.indexOf("authTutorialLink"), stops.indexOf("localeDropdown") + 1) << stops.join(", ").toStdString();
    EXPECT_GT(stops.indexOf("authSignupFooter"), stops.indexOf("loginSubmit")) << stops.join(", ").toStdString();
    // One column (and the compact list) has the same stops in the same order.
    nav->resize(800, 600);
    settle();
    ASSERT_EQ(screen->arrangement(), AuthWelcomeScreen::Arrangement::column);
    EXPECT_EQ(tabStops(screen), stops);
}
