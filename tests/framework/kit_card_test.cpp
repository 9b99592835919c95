// The wrapping flow of widgets and the hand-built card pieces: where items
// land as the width changes, what a card paints and when it answers a tap.
#include "app/kit/kit_card.h"
#include "app/kit/empty_state.h"
#include "app/kit/flow_box.h"
#include "core/locale/locale_controller.h"
#include "support/language_texts.h"
#include "app/theme/lucide_icons.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// An item of the flow that asks for a given size.
class Block : public QWidget {
public:
    explicit Block(QSize size) : size_(size) {}
    QSize sizeHint() const override { return size_; }

private:
    QSize size_;
};
// Blocks are made without a parent; the flow they are added to takes them in.
QWidget* block(int w, int h) { return new Block({w, h}); }

// Draws the widget afresh on each call and reads one pixel in the widget's own coordinates. The
// point is used directly as an image pixel, which fits a device pixel ratio of 1.
QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
} // namespace

TEST_F(KitTest, FlowWrapsItsItemsByWidthAndGrowsToTheLinesItNeeds) {
    // Three 100 px items, 10 apart; the second line starts at 30 + 6.
    struct Case { int width; QList<QPoint> at; int height; };
    // Three items need 3 * 100 + 2 * 10 = 320 px. One pixel less sends the third to a second line,
    // 30 + 6 + 30 = 66 high. At 150 px two items (210) do not fit either, so each has its own
    // line: 3 * 30 + 2 * 6 = 102.
    const QList<Case> cases{
        {400, {{0, 0}, {110, 0}, {220, 0}}, 30},
        {320, {{0, 0}, {110, 0}, {220, 0}}, 30},   // exactly fits
        {319, {{0, 0}, {110, 0}, {0, 36}}, 66},
        {150, {{0, 0}, {0, 36}, {0, 72}}, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        KitWindow w(c.width, 400);
        auto* flow = new KitFlowBox(10, 6);
        for (int i = 0; i < 3; ++i) flow->addItem(block(100, 30));
        auto* col = new QVBoxLayout(w.page);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(flow);
        col->addStretch();
        // heightForWidth() is a pure calculation and can be checked at once. The real height and
        // the positions follow only when the layout has run, so the next check waits for it.
        EXPECT_EQ(flow->heightForWidth(c.width), c.height);
        QTRY_COMPARE(flow->height(), c.height);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(flow->items()[i]->pos(), c.at[i]) << "item " << i;
    }
}

TEST_F(KitTest, FlowNeverWidensItsPageAndForgetsDeletedItems) {
    KitFlowBox flow(8, 8);
    for (int i = 0; i < 11; ++i) flow.addItem(block(120, 20));
    EXPECT_LE(flow.sizeHint().width(), 300) << "a long flow must not ask for the width of all its items";
    // Two items take 120 + 8 + 120 = 248 px and a third would need 376, so eleven items fill six
    // lines: 120 + 40 = 160.
    EXPECT_EQ(flow.heightForWidth(300), 6 * 20 + 5 * 8) << "two a line";
    // The box is now narrower than the 120 px an item asks for, so the item has to give way.
    flow.resize(60, 10);
    flow.show();
    EXPECT_EQ(flow.items().first()->width(), 60) << "an item is never wider than the box";
    // The item is deleted directly, without telling the flow. The ten left make five lines: 100 +
    // 32 = 132.
    delete flow.items().first();
    EXPECT_EQ(flow.items().size(), 10);
    EXPECT_EQ(flow.heightForWidth(300), 5 * 20 + 4 * 8) << "no room kept for the deleted item";
}

TEST_F(KitTest, FlowPlacesAnItemAtTheSizeItKeepsNotItsHint) {
    // Tiles of a fixed 92 x 88 whose hint is smaller, 10 apart: side by side, never over one another.
    KitWindow w(360, 400);
    auto* flow = new KitFlowBox(10, 10);
    for (int i = 0; i < 4; ++i) {
        QWidget* tile = block(40, 20);
        // A fixed size sets the minimum and maximum but leaves the hint at 40 x 20. Placed by its
        // hint, the second tile would start at x = 50, over the first.
        tile->setFixedSize(92, 88);
        flow->addItem(tile);
    }
    auto* col = new QVBoxLayout(w.page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(flow);
    col->addStretch();
    w.settle();
    // Three tiles take 3 * 92 + 2 * 10 = 296 px of the 360 and a fourth would need 398, so it
    // starts the second line at 88 + 10 = 98.
    const QList<QPoint> at{{0, 0}, {102, 0}, {204, 0}, {0, 98}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(flow->items()[i]->geometry(), QRect(at[i], QSize(92, 88))) << "item " << i;
    EXPECT_EQ(flow->heightForWidth(360), 88 + 10 + 88);
}

TEST_F(KitTest, CardPaintsItsStripesAndAnswersATapOnlyOnceGivenOne) {
    KitWindow w(400, 300);
    auto* card = new KitCard(w.page, 12);
    card->setGeometry(20, 20, 200, 100);
    card->show();
    const QColor surface = CorvantaRole::color(CorvantaRole::surfaceCard);
    // Both points lie in the middle of an edge, 2 px in and away from the corners. Before an
    // accent is set they show the plain surface, so the stripes found there later come from
    // setAccent().
    EXPECT_EQ(pixel(card, {100, 2}), surface);
    EXPECT_EQ(pixel(card, {2, 50}), surface);

    const QColor top(CorvantaRole::markWarning), left(CorvantaRole::markSuccess);
    card->setAccent(top, left);
    EXPECT_EQ(pixel(card, {100, 2}), top);
    EXPECT_EQ(pixel(card, {2, 50}), left);
    // This is y = 2 + 4 + 2 = 8, just past the top stripe.
    EXPECT_EQ(pixel(card, {100, 2 + KitCard::accentWidth + 2}), surface) << "the stripe is 4 px";

    int taps = 0;
    EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);
    clickWidget(card);
    EXPECT_EQ(taps, 0);
    card->setOnTap([&] { ++taps; });
    clickWidget(card);
    // The key goes to a focused card. Before it had a tap the card took no focus at all, so this
    // also depends on setOnTap().
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(taps, 2) << "a click and Space";
    // An empty function takes the tap away again, and the count stays at 2.
    card->setOnTap({});
    clickWidget(card);
    EXPECT_EQ(taps, 2);
}

TEST_F(KitTest, IconTileGradientBoxAndLabelWearTheirColours) {
    KitIconTile tile(LucideIcons::info, QColor(CorvantaRole::accent), QColor(CorvantaRole::accentSoft), 40);
    EXPECT_EQ(tile.size(), QSize(40, 40));
    // The point (20, 2) is the middle of the top edge, which is filled, while (0, 0) falls outside
    // the rounding.
    EXPECT_EQ(pixel(&tile, {20, 2}), QColor(CorvantaRole::accentSoft)) << "the tinted square";
    EXPECT_NE(pixel(&tile, {0, 0}), QColor(CorvantaRole::accentSoft)) << "rounded corners";
    KitIconTile bare(LucideIcons::info, QColor(CorvantaRole::accent), Qt::transparent, 40);
    EXPECT_EQ(pixel(&bare, {20, 2}), pixel(&bare, {0, 0})) << "no square behind a bare glyph";

    for (bool sky : {false, true}) {
        SCOPED_TRACE(sky);
        // The box comes back as a raw pointer without a parent, so the smart pointer has to delete
        // it.
        std::unique_ptr<CorvantaBox> box(kitGradientBox(8, sky));
        box->resize(200, 100);
        const QImage img = box->grab().toImage();
        // The gradient is read 4 px in from two opposite corners, clear of the rounding. The
        // colours there are close to its ends but not equal to them, hence the tolerance of 12.
        const QColor end = img.pixelColor(196, 96);
        const QColor want(sky ? CorvantaRole::consoleGradientSky : CorvantaRole::accentAlt);
        EXPECT_NEAR(end.red(), want.red(), 12);
        EXPECT_NEAR(end.blue(), want.blue(), 12);
        EXPECT_NEAR(img.pixelColor(4, 4).red(), QColor(CorvantaRole::accent).red(), 12);
    }

    std::unique_ptr<QLabel> label(kitLabel(QStringLiteral("Corvanta"), kitIconTextFont(CorvantaFontSize::body), QColor(CorvantaRole::textMuted)));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(CorvantaRole::textMuted));
    EXPECT_TRUE(label->font().families().size() >= 2) << "the icon font stands behind the words";
}

// The painted icon button wears corvantaIconButton's colours without a style
// sheet of its own: its fill, the deeper fill under the pointer, the ring only
// for a focus that came from the keyboard, and a click.
TEST_F(KitTest, IconButtonPaintsItsFillHoverAndKeyboardRingWithoutAStyleSheet) {
    KitWindow w(200, 100);
    const QColor glyph(CorvantaRole::accent), soft = CorvantaColors::withOpacity(CorvantaColors::indigo, 0.1);
    struct Case {
        QColor background, hover;
    };
    const QColor opaque(CorvantaRole::accentSoft);
    // An opaque background hovers as a darker shade of itself. A translucent one keeps its colour
    // and gains 0.1 of alpha, here from 0.1 to 0.2.
    const Case cases[] = {{opaque, opaque.darker(106)}, {soft, QColor::fromRgbF(soft.redF(), soft.greenF(), soft.blueF(), soft.alphaF() + 0.1f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background.name(QColor::HexArgb).toStdString());
        auto* button = new KitIconButton(LucideIcons::plus, 15, glyph, 32, c.background, 9, w.page);
        // The line edit is there to take the focus away from the button between the two focus
        // checks.
        auto* other = new QLineEdit(w.page);
        button->move(10, 10);
        other->move(60, 10);
        button->show();
        other->show();
        EXPECT_TRUE(button->styleSheet().isEmpty());
        EXPECT_EQ(button->size(), QSize(32, 32));
        EXPECT_EQ(button->hoverBackground(), c.hover);
        // Each call grabs the button again, so it reads the state of that moment.
        const auto at = [&](QPoint p) { return button->grab().toImage().pixelColor(p); };
        // The middle of the top edge, clear of both the rounded corners and the glyph, shows the
        // fill alone.
        const QColor plain = at({16, 3});
        EXPECT_NE(at({0, 0}), plain) << "rounded corners";
        EXPECT_NE(at({16, 16}), plain) << "the glyph in the middle";
        QTest::mouseMove(button, {16, 3});
        // The hover fill is drawn only once the button knows the pointer is over it, so the test
        // waits for that before it grabs.
        QTRY_VERIFY(button->underMouse());
        EXPECT_NE(at({16, 3}), plain) << "the hover fill";
        QTest::mouseMove(w.page, {150, 90});
        QTRY_VERIFY(!button->underMouse());
        EXPECT_EQ(at({16, 3}), plain);
        // The middle of the left edge is where the keyboard ring shows. Its colour without focus
        // is kept for the comparisons below.
        const QColor edge = at({1, 16});
        button->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(at({1, 16}), edge) << "no ring for a click's focus";
        // The focus must leave first. setFocus() on a widget that already has it does nothing, and
        // the Tab reason would not arrive.
        other->setFocus(Qt::OtherFocusReason);
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        EXPECT_NE(at({1, 16}), edge) << "the keyboard's ring";
        int clicks = 0;
        QObject::connect(button, &QToolButton::clicked, [&] { ++clicks; });
        clickWidget(button);
        EXPECT_EQ(clicks, 1);
        // Both widgets stand at fixed places on a shared page, so they are removed before the next
        // case puts its own there.
        delete button;
        delete other;
    }
}

// The empty state of a view that is not a kit list: glyph, title and help
// centred, the help line hidden when there is none, texts following the language.
TEST_F(KitTest, EmptyStateCentresItsTextsAndFollowsTheLanguage) {
    KitWindow w(600, 400);
    // Counts the visible top-level windows. A widget without a parent becomes one as soon as it is
    // shown.
    const auto shownWindows = [] {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets()) n += t->isVisible() ? 1 : 0;
        return n;
    };
    const int windowsBefore = shownWindows();
    auto* empty = new KitEmptyState(QStringLiteral("gridEmpty"), LucideIcons::package,
                                    testTr3(u"No product found", u"Aucun produit trouvé", u"Ürün bulunamadı"),
                                    testTr3(u"Change the search", u"Modifiez la recherche", u"Aramayı değiştirin"));
    auto* bare = new KitEmptyState(QStringLiteral("bareEmpty"), LucideIcons::package, Tr3::untranslated(u"Rien"), Tr3());
    // Built before it is placed, it never shows a piece as a window of its own
    // (which would take the activation from the window the cashier works in).
    EXPECT_EQ(shownWindows(), windowsBefore);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(empty, 1);
    col->addWidget(bare, 1);
    // Lets the layout run, since the positions checked below mean nothing before it.
    QApplication::processEvents();

    auto* title = empty->findChild<CorvantaText*>(QStringLiteral("gridEmptyTitle"));
    auto* text = empty->findChild<CorvantaText*>(QStringLiteral("gridEmptyText"));
    ASSERT_TRUE(title && text);
    EXPECT_EQ(title->text(), inLanguage(u"No product found", u"Aucun produit trouvé", u"Ürün bulunamadı"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_NEAR(title->geometry().center().x(), empty->width() / 2, 2) << "centred";
    EXPECT_GT(title->geometry().top(), empty->height() / 4) << "in the middle of the view, not at its top";
    // The help label is still created for an empty text, so it is found and only its visibility is
    // asked.
    EXPECT_FALSE(bare->findChild<CorvantaText*>(QStringLiteral("bareEmptyText"))->isVisible()) << "no empty help line";

    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the texts can be read straight after.
    // The labels found earlier are still the ones shown: the texts change in place.
    QApplication::sendEvent(empty, &change);
    EXPECT_EQ(title->text(), "Ürün bulunamadı");
    EXPECT_EQ(text->text(), "Aramayı değiştirin");
}
