// The steps of a stepped form: the stack is as tall as the step shown, in a
// card that scrolls with its page on a short window, whichever step came
// before; the card keeps its width from step to step, and a shown step that
// grows grows the stack with it.
#include "app/kit/scroll_column.h"
#include "app/kit/step_stack.h"
#include "ui_kit/guarantee_support.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* stepStackText(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

// What a step needs at its width: its height for that width where it wraps, else its hint.
int stepStackNeed(QWidget* step) {
    const int own = step->hasHeightForWidth() ? step->heightForWidth(step->width()) : step->sizeHint().height();
    return qMax(own, step->minimumSizeHint().height());
}

// A page of a short window: a card holding the steps, a button under it, the
// page scrolling when the card is taller than the window.
struct StepStackPage {
    KitWindow window{800, 600};
    QWidget* card = new QWidget;
    KitStepStack* steps = new KitStepStack;
    QPushButton* next = new QPushButton(QStringLiteral("Continuer"));
    QWidget* tallBlock = nullptr;
    QWidget* hiddenBlock = nullptr;

    StepStackPage() {
        // A long wrapping text over a block taller than the window.
        auto* tall = new QWidget;
        auto* tc = new QVBoxLayout(tall);
        tc->setContentsMargins(0, 0, 0, 0);
        tc->addWidget(stepStackText(QStringLiteral("Nom, raison sociale, e-mail et téléphone de l'entreprise. ").repeated(12)));
        tallBlock = new QWidget;
        tallBlock->setFixedHeight(700);
        tc->addWidget(tallBlock);
        // Two wrapping lines and a block shown later; the column ends with a stretch, as steps do.
        auto* brief = new QWidget;
        auto* bc = new QVBoxLayout(brief);
        bc->setContentsMargins(0, 0, 0, 0);
        bc->addWidget(stepStackText(QStringLiteral("J'accepte les conditions d'utilisation et la politique de confidentialité.")));
        hiddenBlock = new QWidget;
        hiddenBlock->setFixedHeight(120);
        hiddenBlock->hide();
        bc->addWidget(hiddenBlock);
        bc->addStretch(1);
        // Nothing that wraps: its hint is all it needs.
        auto* plain = new QWidget;
        auto* pc = new QVBoxLayout(plain);
        pc->setContentsMargins(0, 0, 0, 0);
        auto* box = new QWidget;
        box->setFixedHeight(80);
        pc->addWidget(box);
        pc->addStretch(1);
        for (QWidget* step : {tall, brief, plain}) steps->addWidget(step);

        auto* cardCol = new QVBoxLayout(card);
        cardCol->setContentsMargins(20, 20, 20, 20);
        cardCol->addWidget(steps);
        auto* column = new QWidget;
        auto* col = new QVBoxLayout(column);
        col->addWidget(card);
        col->addWidget(next);
        col->addStretch(1);
        auto* pageCol = new QVBoxLayout(window.page);
        pageCol->setContentsMargins(0, 0, 0, 0);
        pageCol->addWidget(new KitScrollColumn(column));
        QApplication::processEvents();
    }
    // The card holds the shown step at its own height, the button right under it, nothing drawn over anything.
    void expectFitted(const char* what) {
        QWidget* step = steps->currentWidget();
        const int need = stepStackNeed(step);
        QTest::qWaitFor([&] { return qAbs(steps->height() - need) <= 1; }, 2000);
        EXPECT_NEAR(steps->height(), need, 1) << what;
        EXPECT_EQ(step->geometry(), steps->rect()) << what;
        EXPECT_EQ(next->y(), card->geometry().bottom() + 1 + card->parentWidget()->layout()->spacing()) << what;
        EXPECT_EQ(layoutFaults(window.window.get()), QStringList()) << what;
    }
};

} // namespace

TEST_F(KitTest, AStepStackIsAsTallAsTheStepShownWhicheverCameBefore) {
    StepStackPage page;
    page.expectFitted("the tall step first");
    EXPECT_GT(page.card->height(), 600) << "the tall step scrolls with the page";
    const int width = page.card->width();
    for (const int index : {1, 2, 0, 2, 1}) {
        page.steps->setCurrentIndex(index);
        SCOPED_TRACE(index);
        page.expectFitted("after a switch");
        EXPECT_EQ(page.card->width(), width) << "the card keeps its width";
        EXPECT_EQ(page.steps->sizeHint().width(), page.steps->widget(0)->sizeHint().width()) << "the widest step's";
    }
    EXPECT_LT(page.card->height(), 200) << "the short step ends with its text";
}

TEST_F(KitTest, AShownStepThatGrowsOrShrinksTakesTheStackWithIt) {
    StepStackPage page;
    page.steps->setCurrentIndex(1);
    page.expectFitted("short");
    const int before = page.steps->height();
    page.hiddenBlock->show();
    page.expectFitted("with its block");
    EXPECT_GE(page.steps->height(), before + 120);
    page.hiddenBlock->hide();
    page.expectFitted("without it again");
    EXPECT_EQ(page.steps->height(), before);
    // A step that is not shown changes nothing.
    page.tallBlock->setFixedHeight(900);
    page.expectFitted("a hidden step grew");
    EXPECT_EQ(page.steps->height(), before);
}

namespace {
// A screen's load state and its content, one shown at a time, in a window of
// a small screen. The content is built while the load state is up: two blocks
// in a column, moved side by side for the window's width before it shows, as
// a screen arranges itself once it knows its room.
struct ShownPageScreen {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    KitShownPageLayout* pages = nullptr;
    QWidget* loading = new QWidget;
    QWidget* content = new QWidget;
    QWidget* blocks = new QWidget;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* row = new QHBoxLayout;
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;

    ShownPageScreen() {
        auto* outer = new QVBoxLayout(window.get());
        outer->setContentsMargins(0, 0, 0, 0);
        auto* host = new QWidget;
        outer->addWidget(host);
        pages = new KitShownPageLayout(host);
        loading->setMinimumHeight(120);
        for (QWidget* b : {first, second}) b->setMinimumHeight(350);
        column = new QVBoxLayout(blocks);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(first);
        column->addWidget(second);
        column->addLayout(row);
        auto* contentColumn = new QVBoxLayout(content);
        contentColumn->setContentsMargins(0, 0, 0, 0);
        contentColumn->addWidget(blocks);
        pages->addWidget(loading);
        pages->addWidget(content);
        pages->setCurrentWidget(loading);
        window->resize(800, 600);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }
    void sideBySide() {
        column->removeWidget(first);
        column->removeWidget(second);
        row->addWidget(first);
        row->addWidget(second);
    }
};
} // namespace

TEST_F(KitTest, APageNotShownDoesNotGrowTheWindow) {
    ShownPageScreen screen;
    EXPECT_EQ(screen.window->size(), QSize(800, 600)) << "the content's two blocks (700 px) are not shown yet";
    EXPECT_LT(screen.window->minimumHeight(), 600);
}

TEST_F(KitTest, APageRearrangedBeforeItsFirstShowIsMeasuredAsItIsShown) {
    ShownPageScreen screen;
    screen.sideBySide(); // 350 px now
    screen.pages->showPage(screen.content);
    QApplication::processEvents();
    EXPECT_EQ(screen.window->size(), QSize(800, 600)) << "measured by its former column of 700 px";
    EXPECT_EQ(screen.content->size(), screen.window->size());
    EXPECT_EQ(screen.first->height(), screen.content->height()) << "the blocks side by side fill the page";
    // Shown once, later changes reach the layouts around as usual.
    screen.pages->showPage(screen.loading);
    screen.row->removeWidget(screen.first);
    screen.column->insertWidget(0, screen.first);
    screen.pages->showPage(screen.content);
    QTRY_VERIFY(screen.window->height() >= 700);
}
