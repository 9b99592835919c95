// The placed chip: a tap runs its callback, selection paints the tone (filled
// or as a tinted outline) and the rest look is the card's, its label follows
// the interface language; its row scrolls sideways instead of widening the page.
#include "app/kit/chip.h"
#include "app/theme/corvanta_roles.h"
#include "support/language_texts.h"
#include "ui_kit/kit_test_support.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TEST_F(KitTest, ChipRunsItsTapAndPaintsItsToneOnlyWhenSelected) {
    using R = CorvantaRole;
    KitWindow w;
    int taps = 0;
    auto* filled = new KitChip(Tr3::untranslated(u"Tous"), [&] { ++taps; });
    auto* outline = new KitChip(Tr3::untranslated(u"Boutique"), {}, R::markDanger, KitChip::Look::outline);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(filled);
    col->addWidget(outline);
    col->addStretch();
    QApplication::processEvents();

    EXPECT_EQ(filled->tone(), R::accent) << "the accent unless told";
    for (KitChip* c : {filled, outline}) {
        EXPECT_FALSE(c->isSelected());
        EXPECT_EQ(c->decoration().fill, R::color(R::surfaceCard));
        EXPECT_EQ(c->decoration().border, R::color(R::borderSubtle));
    }
    clickWidget(filled);
    clickWidget(filled);
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(filled->isSelected()) << "the screen decides what is selected";
    clickWidget(outline); // no callback: nothing happens, nothing breaks

    filled->setSelected(true);
    outline->setSelected(true);
    EXPECT_EQ(filled->decoration().fill, R::color(R::accent));
    EXPECT_EQ(outline->decoration().border, R::color(R::markDanger));
    EXPECT_NE(outline->decoration().fill, R::color(R::markDanger)) << "an outline chip is only tinted";
    outline->setSelected(false);
    EXPECT_EQ(outline->decoration().fill, R::color(R::surfaceCard));
}

TEST_F(KitTest, ChipLabelFollowsTheLanguageAndItsRowScrollsSideways) {
    KitWindow w(320, 200);
    QList<QWidget*> chips;
    for (int i = 0; i < 8; ++i) chips << new KitChip(testTr3(u"Unpaid", u"Impayées", u"Ödenmemiş"), {});
    auto* row = new KitChipRow(chips);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(row);
    col->addStretch();
    QApplication::processEvents();

    auto* first = static_cast<KitChip*>(chips.first());
    EXPECT_EQ(first->labelText(), inLanguage(u"Unpaid", u"Impayées", u"Ödenmemiş"));
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(first, &change);
    EXPECT_EQ(first->labelText(), "Unpaid");
    first->setLabel(Tr3::untranslated(u"Boutique : Gare  ×"));
    EXPECT_EQ(first->labelText(), "Boutique : Gare  ×");

    EXPECT_LE(row->width(), w.page->width()) << "eight chips do not widen a narrow page";
    auto* scroll = row->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    EXPECT_LT(row->height(), 100) << "as tall as a chip, not stretched";
}

TEST_F(KitTest, ChipRowGrowsToChipsAddedAfterItWasShown) {
    KitWindow w(800, 400);
    auto* later = new QWidget; // a screen fills this from an answer
    auto* laterRow = new QHBoxLayout(later);
    laterRow->setContentsMargins(0, 0, 0, 0);
    auto* row = new KitChipRow({later});
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(row);
    col->addStretch();
    QApplication::processEvents();
    auto* chip = new KitChip(Tr3::untranslated(u"Gare"), {});
    laterRow->addWidget(chip);
    QTRY_VERIFY(row->height() >= chip->sizeHint().height());
    QTRY_VERIFY(chip->isVisible() && chip->visibleRegion().boundingRect().height() >= chip->height());
}
