// The load state of a page that brings its own shapes: a skeleton in place of
// the spinner while loading, an error with a title, an icon of the page's
// choosing and Retry.
#include "app/kit/load_state.h"
#include "app/kit/skeleton.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "support/page_styling_probe.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

TEST_F(KitTest, SkeletonKeepsFixedBlocksAndSharesTheRestOfARow) {
    KitWindow w(600, 500);
    auto* view = new LoadStateView(QStringLiteral("skel"));
    auto* col = new QVBoxLayout(w.page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(view);
    view->setLoadingView(new KitSkeleton({{{180, 28}}, {{0, 88}}, {{0, 108}, {0, 108}}}));
    view->showLoading();
    w.settle();
    auto* skeleton = w.find<KitSkeleton>(QStringLiteral("skelLoading"));
    ASSERT_NE(skeleton, nullptr) << "the placeholder takes the spinner's place and name";
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_EQ(w.window->findChildren<QWidget*>(QStringLiteral("skelLoading")).size(), 1);
    const QList<QWidget*> blocks = skeleton->findChildren<QWidget*>(QStringLiteral("kitSkeletonBlock"));
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0]->size(), QSize(180, 28)) << "a fixed block keeps its size";
    EXPECT_EQ(blocks[0]->x(), blocks[1]->x()) << "and sits at the left";
    EXPECT_GT(blocks[1]->width(), 400) << "a shared block alone fills its row";
    EXPECT_EQ(blocks[2]->width(), blocks[3]->width()) << "shared blocks split the row evenly";
    EXPECT_GT(blocks[3]->x(), blocks[2]->geometry().right());
    EXPECT_EQ(blocks[2]->y(), blocks[3]->y());
}

TEST_F(KitTest, LoadErrorShowsItsTitleAndIconOnlyWhenGivenAndRetries) {
    KitWindow w(600, 500);
    auto* view = new LoadStateView(QStringLiteral("pageState"));
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(view);
    QSignalSpy retries(view, &LoadStateView::retryRequested);
    const auto title = [&] { return w.find<CorvantaText>(QStringLiteral("pageStateLoadErrorTitle")); };

    view->showError(QStringLiteral("Connexion impossible."));
    w.settle();
    ASSERT_NE(title(), nullptr);
    EXPECT_FALSE(title()->isVisible()) << "no title unless the page gives one";
    EXPECT_EQ(view->errorText(), "Connexion impossible.");

    view->setErrorTitle(Tr3::untranslated(u"Impossible de charger la page"));
    view->setErrorIcon(LucideIcons::cloudOff, CorvantaRole::color(CorvantaRole::textSubtle));
    w.settle();
    EXPECT_TRUE(title()->isVisible());
    EXPECT_EQ(title()->text(), "Impossible de charger la page");
    EXPECT_EQ(view->errorText(), "Connexion impossible.") << "the title leaves the error's text alone";
    view->showError({});
    EXPECT_EQ(view->errorText(), "Impossible de charger cet élément.");
    view->setErrorTitle({});
    w.settle();
    EXPECT_FALSE(title()->isVisible());

    QTest::mouseClick(w.find<QPushButton>(QStringLiteral("pageStateLoadRetry")), Qt::LeftButton);
    EXPECT_EQ(retries.size(), 1);
    view->showLoading();
    w.settle();
    EXPECT_FALSE(view->isShowingError());
    EXPECT_TRUE(w.find<QWidget>(QStringLiteral("pageStateLoading"))->isVisible());
}

// A placeholder taller than the window (the dashboard's, on a small screen)
// scrolls inside the load state: the state asks none of its height, so a
// window around it keeps its size, and the placeholder's top is in view.
TEST_F(KitTest, APlaceholderTallerThanTheWindowScrollsAndAsksNoHeight) {
    QWidget window;
    auto* col = new QVBoxLayout(&window);
    col->setContentsMargins(0, 0, 0, 0);
    auto* view = new LoadStateView(QStringLiteral("tall"));
    col->addWidget(view);
    view->setLoadingView(new KitSkeleton({{{180, 28}}, {{0, 300}}, {{0, 300}, {0, 300}}, {{0, 300}}}));
    view->showLoading();
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    auto* skeleton = window.findChild<KitSkeleton*>(QStringLiteral("tallLoading"));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_GT(skeleton->height(), 900) << "the placeholder keeps its blocks whole";
    EXPECT_LT(view->minimumSizeHint().height(), 600);
    EXPECT_EQ(window.size(), QSize(800, 600)) << "the window keeps its size";
    const QList<QWidget*> blocks = skeleton->findChildren<QWidget*>(QStringLiteral("kitSkeletonBlock"));
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_EQ(blocks.first()->visibleRegion().boundingRect(), blocks.first()->rect()) << "its top shows";
    // The page can be scrolled to the placeholder's end.
    QScrollArea* area = nullptr;
    for (QWidget* p = skeleton->parentWidget(); p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus) << "no tab stop on a placeholder";
    // Its error, once the load fails, shows in the same room.
    view->showError(QStringLiteral("Connexion impossible."));
    QApplication::processEvents();
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("tallLoadRetry"))->isVisible());
    EXPECT_EQ(window.size(), QSize(800, 600));
}

// A placeholder given to a state that shows is styled once, where it shows:
// the area it scrolls in is made in the state, never apart and moved in,
// where its own sheet would style it, bars and all, a second time.
TEST_F(KitTest, APlaceholderGivenToAShownStateIsStyledOnceWhereItShows) {
    KitWindow w(600, 500);
    auto* col = new QVBoxLayout(w.page);
    auto* view = new LoadStateView(QStringLiteral("once"), w.page);
    col->addWidget(view);
    w.settle();
    QPointer<KitSkeleton> skeleton;
    const auto styling = PageStylingProbe::during([&] {
        skeleton = new KitSkeleton({{{180, 28}}, {{0, 88}}, {{0, 108}, {0, 108}}});
        view->setLoadingView(skeleton);
        view->showLoading();
        w.settle();
    });
    ASSERT_TRUE(skeleton && skeleton->isVisible());
    auto* area = qobject_cast<QScrollArea*>(skeleton->parentWidget() ? skeleton->parentWidget()->parentWidget() : nullptr);
    ASSERT_NE(area, nullptr) << "the placeholder scrolls in an area of the state";
    QList<QWidget*> tree = area->findChildren<QWidget*>();
    tree.prepend(area);
    for (QWidget* part : tree)
        EXPECT_EQ(styling->timesRepolished(part), 0) << part->metaObject()->className() << " " << part->objectName().toStdString();
}
