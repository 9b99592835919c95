// The placed chip: a tap runs its callback, selection paints the tone (filled
// or as a tinted outline) and the rest look is the card's, its label follows
// the interface language; its row scrolls sideways instead of widening the page.
#include "app/kit/chip.h"
#include "app/kit/filters.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/side_scroll.h"
#include "app/theme/corvanta_roles.h"
#include "support/language_texts.h"
#include "ui_kit/kit_test_support.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// These tests place chips, chip rows and filter bars in a real window and check what a tap
// reports, what is painted and how the rows are laid out. A plain chip only runs its callback and
// leaves its selection to its owner; FilterChipBar is such an owner, turning a tap into a new
// selection and a valuesChanged signal. Layout and visibility arrive through the event loop, so
// the tests process events or wait before they measure. Several tests run a table of cases, each
// in a window of its own.
TEST_F(KitTest, ChipRunsItsTapAndPaintsItsToneOnlyWhenSelected) {
    using R = CorvantaRole;
    KitWindow w;
    int taps = 0;
    auto* filled = new KitChip(Tr3::untranslated(u"Tous"), [&] { ++taps; });
    // This one has an empty callback, its own tone and the outline look, so it differs from the
    // first chip in all three.
    auto* outline = new KitChip(Tr3::untranslated(u"Boutique"), {}, R::markDanger, KitChip::Look::outline);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(filled);
    col->addWidget(outline);
    col->addStretch();
    QApplication::processEvents();

    EXPECT_EQ(filled->tone(), R::accent) << "the accent unless told";
    // At rest the look and the tone do not show: both chips wear the same fill and border.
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
    // The tone goes to the border. The fill is neither the full tone, as on a filled chip, nor the
    // plain surface it returns to below.
    EXPECT_NE(outline->decoration().fill, R::color(R::markDanger)) << "an outline chip is only tinted";
    outline->setSelected(false);
    EXPECT_EQ(outline->decoration().fill, R::color(R::surfaceCard));
}

// A disabled chip (an action not possible now) looks sunken, ignores taps and
// comes back to its look, selected or not, once enabled.
TEST_F(KitTest, DisabledChipIsSunkenAndIgnoresTaps) {
    using R = CorvantaRole;
    KitWindow w;
    int taps = 0;
    auto* chip = new KitChip(Tr3::untranslated(u"Mise en attente"), [&] { ++taps; });
    // The icon is a second CorvantaText beside the label, which is why the colours below are
    // checked over all such children.
    chip->setIcon(0xe0a1);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(chip);
    col->addStretch();
    QApplication::processEvents();
    // Kept before the chip is disabled, so the colour that comes back can be compared with the
    // real one.
    const QColor restText = chip->findChild<CorvantaText*>()->color();

    chip->setEnabled(false);
    EXPECT_EQ(chip->decoration().fill, R::color(R::surfaceSunken));
    for (auto* t : chip->findChildren<CorvantaText*>()) EXPECT_EQ(t->color(), R::color(R::textSubtle)) << "label and icon";
    clickWidget(chip);
    EXPECT_EQ(taps, 0);

    // The selection is stored while the chip is disabled but does not show. It appears once the
    // chip is enabled, without a second setSelected() call.
    chip->setSelected(true);
    EXPECT_EQ(chip->decoration().fill, R::color(R::surfaceSunken)) << "disabled wins over selected";
    chip->setEnabled(true);
    EXPECT_EQ(chip->decoration().fill, R::color(R::accent));
    chip->setSelected(false);
    EXPECT_EQ(chip->decoration().fill, R::color(R::surfaceCard));
    EXPECT_EQ(chip->findChild<CorvantaText*>()->color(), restText);
    clickWidget(chip);
    // Only the tap after enabling counts. The one made while disabled was not saved up.
    EXPECT_EQ(taps, 1);
}

TEST_F(KitTest, ChipLabelFollowsTheLanguageAndItsRowScrollsSideways) {
    KitWindow w(320, 200);
    QList<QWidget*> chips;
    // Eight chips with a real label need more than the 320 px of this window, so the row has to
    // scroll.
    for (int i = 0; i < 8; ++i) chips << new KitChip(testTr3(u"Unpaid", u"Impayées", u"Ödenmemiş"), {});
    auto* row = new KitChipRow(chips);
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(row);
    col->addStretch();
    QApplication::processEvents();

    // The row takes plain widgets, so the list holds QWidget pointers. The cast is sound because
    // only KitChips were put in.
    auto* first = static_cast<KitChip*>(chips.first());
    EXPECT_EQ(first->labelText(), inLanguage(u"Unpaid", u"Impayées", u"Ödenmemiş"));
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    QEvent change(QEvent::LanguageChange);
    // The event is sent to this one chip and handled before the call returns, so its label can be
    // read at once.
    QApplication::sendEvent(first, &change);
    EXPECT_EQ(first->labelText(), "Unpaid");
    first->setLabel(Tr3::untranslated(u"Boutique : Gare  ×"));
    EXPECT_EQ(first->labelText(), "Boutique : Gare  ×");

    EXPECT_LE(row->width(), w.page->width()) << "eight chips do not widen a narrow page";
    auto* scroll = row->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A maximum above 0 means the content is wider than the area that shows it. The range is set
    // by the layout, hence the wait.
    QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    EXPECT_LT(row->height(), 100) << "as tall as a chip, not stretched";
    // The row scrolls, no chip is squeezed (the relabelled one once its row was laid out again).
    for (QWidget* c : chips) QTRY_VERIFY(c->width() >= c->sizeHint().width());
}

TEST_F(KitTest, ChipRowGrowsToChipsAddedAfterItWasShown) {
    KitWindow w(800, 400);
    auto* later = new QWidget; // a screen fills this from an answer
    auto* laterRow = new QHBoxLayout(later);
    // Without margins the empty container adds no height, so the row starts out measured around
    // nothing.
    laterRow->setContentsMargins(0, 0, 0, 0);
    auto* row = new KitChipRow({later});
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(row);
    col->addStretch();
    QApplication::processEvents();
    auto* chip = new KitChip(Tr3::untranslated(u"Gare"), {});
    // The chip goes into the inner layout and the row itself is not called, so it has to notice
    // the change in its content.
    laterRow->addWidget(chip);
    QTRY_VERIFY(row->height() >= chip->sizeHint().height());
    // visibleRegion() leaves out what the parents clip. When its height reaches the chip's own,
    // nothing of the chip is cut off.
    QTRY_VERIFY(chip->isVisible() && chip->visibleRegion().boundingRect().height() >= chip->height());
}

// A row made empty where it shows and filled chip by chip lays them out as
// one given its chips: in the order added, from the left, none squeezed.
TEST_F(KitTest, ChipRowFilledThroughItsChipParentKeepsTheOrderAdded) {
    KitWindow w(800, 400);
    auto* col = new QVBoxLayout(w.page);
    auto* row = new KitChipRow({}, w.page);
    col->addWidget(row);
    col->addStretch();
    QList<KitChip*> chips;
    for (const char16_t* label : {u"Toutes", u"Terminées", u"En attente"}) {
        // The chip is created inside the row's own chip parent and so is not a separate window at
        // any moment. Being a child does not place it: addChip() does.
        chips << new KitChip(Tr3::untranslated(label), {}, CorvantaRole::accent, KitChip::Look::filled, row->chipParent());
        row->addChip(chips.last());
    }
    QApplication::processEvents();
    QTRY_VERIFY(chips.first()->isVisible());
    EXPECT_EQ(chips.first()->x(), 0);
    for (int i = 1; i < chips.size(); ++i) {
        // QRect::right() is x + width - 1, so a larger x means the two chips do not overlap.
        EXPECT_GT(chips[i]->x(), chips[i - 1]->geometry().right()) << i;
        EXPECT_GE(chips[i]->width(), chips[i]->sizeHint().width()) << i;
    }
    // Three short chips end within the left half of the 800 px row, which would fail if they were
    // spread out or stretched.
    EXPECT_LT(chips.last()->geometry().right(), row->width() / 2) << "left-aligned, the room after them";
}

// A sideways row measures itself whenever its content may have changed size,
// also when nothing resizes the row itself (a screen never calls fit()).
TEST_F(KitTest, SideScrollRowStaysAsTallAsItsContentWhateverMakesItGrow) {
    // One way for the content to grow. grow gets the window, the strip inside the scroll area and
    // the strip's layout, and uses what it needs.
    struct Case {
        const char* what;
        bool builtOffScreen; // measured before it had a window, as a bar built before its page
        std::function<void(KitWindow&, QWidget* strip, QHBoxLayout* row)> grow;
    };
    const QList<Case> cases{
        {"a style sheet of the window it is placed in", false,
         [](KitWindow& w, QWidget*, QHBoxLayout*) { w.window->setStyleSheet("QPushButton { padding: 22px 14px; }"); }},
        {"the same style sheet, the row measured before it was placed", true,
         [](KitWindow& w, QWidget*, QHBoxLayout*) { w.window->setStyleSheet("QPushButton { padding: 22px 14px; }"); }},
        {"a taller child added after it was shown", false,
         [](KitWindow&, QWidget*, QHBoxLayout* row) {
             // At 70 px it is taller than the row has been so far, so the row must grow to show
             // it.
             auto* tall = new QPushButton("Nord");
             tall->setMinimumHeight(70);
             row->addWidget(tall);
         }},
        {"a taller child of its content that was hidden, shown", false,
         [](KitWindow&, QWidget* strip, QHBoxLayout*) {
             for (auto* b : strip->findChildren<QPushButton*>("hiddenTall")) b->show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWindow w(800, 400);
        auto* scroll = new KitSideScroll;
        auto* strip = new QWidget;
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        auto* chip = new QPushButton("Tous");
        row->addWidget(chip);
        auto* hidden = new QPushButton("Nord");
        // The name lets the last case find this button and show it.
        hidden->setObjectName("hiddenTall");
        hidden->setMinimumHeight(64);
        // A hidden widget takes no part in its layout's size hint, so its 64 px count only once it
        // is shown.
        hidden->hide();
        row->addWidget(hidden);
        row->addStretch();
        scroll->setWidget(strip);
        // This measurement happens before the row has a window, so the window's style sheet cannot
        // be in it. The row must measure again after it is placed.
        if (c.builtOffScreen) scroll->fit();
        auto* col = new QVBoxLayout(w.page);
        col->addWidget(scroll);
        col->addStretch();
        QTRY_VERIFY(scroll->isVisible() && scroll->height() >= strip->sizeHint().height());
        // The settled height is the baseline for the growth.
        const int before = scroll->height();
        c.grow(w, strip, row);
        // First the content must really have grown. Otherwise the height check after it would pass
        // with a row that did nothing.
        QTRY_VERIFY(strip->sizeHint().height() > before);
        // The height must match exactly: a smaller one would cut the content and a larger one
        // would leave a gap.
        QTRY_COMPARE(scroll->height(), strip->sizeHint().height());
        for (QPushButton* b : strip->findChildren<QPushButton*>())
            if (b->isVisible()) QTRY_VERIFY(b->visibleRegion().boundingRect().height() >= b->height());
    }
}

// A chip row shows what lies under it: inside a sheet, the sheet's surface
// around and after its chips, never a band of the window's grey.
TEST_F(KitTest, ChipRowsInASheetShowTheSheetSurfaceUnderTheirChips) {
    // make is a function, so each case builds its row while its sheet is being built, and no
    // widget is shared between windows.
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
    };
    const QList<Case> cases{
        {"a placed chip row", [] { return new KitChipRow({new KitChip(Tr3::untranslated(u"Tous"), {})}); }},
        {"a generated chip bar",
         [] {
             return new FilterChipBar("band", {FilterSpec::choice("status", Tr3::untranslated(u"Statut"),
                                                                  {{"paid", Tr3::untranslated(u"Payée")}})});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWindow w;
        // The window gets a grey of its own, so a row that painted the window's background would
        // stand out against the sheet.
        QPalette grey = w.window->palette();
        grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        w.window->setPalette(grey);
        QWidget* row = nullptr;
        // The builder runs within open(): it fills row through the captured reference, and the
        // pointer is checked right after the call. The last argument takes the sheet's result,
        // which does not matter here.
        Sheet::open<bool>(
            w.page, Sheet::Kind::form,
            [&](CorvantaModalRoute* r) {
                SheetFrame::Options o;
                o.name = QStringLiteral("bandSheet");
                o.title = Tr3::untranslated(u"Fiche");
                auto* frame = new SheetFrame(o, r);
                row = c.make();
                frame->addToBody(row);
                return frame;
            },
            [](std::optional<bool>) {});
        ASSERT_NE(row, nullptr);
        QTRY_VERIFY(row->isVisible() && row->height() > 0);
        w.settle();
        // The whole window is grabbed, not the row alone, because what shows through the row is
        // painted by the widgets beneath it.
        const QImage shot = w.window->grab().toImage();
        const QPoint rowTopLeft = row->mapTo(w.window.get(), QPoint(0, 0));
        // Beside the row in the body's padding, and inside the row after its last chip.
        const QColor surface = shot.pixelColor(rowTopLeft + QPoint(-6, row->height() / 2));
        // This point is 4 px in from the row's right end at half its height, where the few chips
        // of either case do not reach.
        const QColor underRow = shot.pixelColor(rowTopLeft + QPoint(row->width() - 4, row->height() / 2));
        // Without this check a sheet that was grey itself would let the next comparison pass for
        // the wrong reason.
        EXPECT_NE(surface, QColor(0x80, 0x80, 0x80)) << "the sheet paints its own surface";
        EXPECT_EQ(underRow.name(), surface.name()) << "no band of the window's colour under the chips";
        // The sheet is closed and the close settled before the window goes out of scope at the end
        // of the round.
        w.top()->closeWithoutValue();
        w.settle();
    }
}

// A menu chip ends the row before it: it reads the option chosen (else its
// label), a press opens "All" and the options, and it waits for options like a row.
TEST_F(KitTest, AMenuChipEndsThePreviousRowAndChoosesFromItsMenu) {
    KitWindow w(800, 400);
    // The options come later, from the "plans" list of an answer. The status filter below has its
    // options from the start.
    FilterSpec plan = FilterSpec::fromMeta("plan_id", Tr3::untranslated(u"Plan"), "plans");
    // Both flags are set: the filter belongs to the chips, and shows there as one chip with a
    // menu.
    plan.chips = plan.menuChip = true;
    plan.allLabel = Tr3::untranslated(u"Tous plans");
    FilterSpec status = FilterSpec::choice("status", Tr3::untranslated(u"Statut"), {{"open", Tr3::untranslated(u"Ouvertes")}});
    // The order matters. The plan filter comes second, so its menu chip joins the row of the
    // status filter.
    auto* bar = new FilterChipBar("gen", {status, plan});
    QList<FilterValues> reported;
    QObject::connect(bar, &FilterChipBar::valuesChanged, bar, [&](const FilterValues& v) { reported << v; });
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(bar);
    col->addStretch();
    QApplication::processEvents();
    EXPECT_EQ(bar->findChild<KitChip*>("genChip_plan_id_menu"), nullptr) << "no options, no chip";
    // The ids are numbers in the answer but turn up as text in object names and reported values:
    // id 3 becomes "genMenu_plan_id_3" and "3".
    bar->setFilterOptions(QJsonObject{{"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Business"}}, QJsonObject{{"id", 3}, {"name", "Pro"}}}}});
    QApplication::processEvents();
    auto* chip = bar->findChild<KitChip*>("genChip_plan_id_menu");
    auto* open = bar->findChild<KitChip*>("genChip_open");
    ASSERT_TRUE(chip && open);
    EXPECT_EQ(bar->findChild<KitChip*>("genChip_plan_id_2"), nullptr) << "the options are the menu's, not chips";
    EXPECT_EQ(bar->findChild<QWidget*>("genChips_plan_id"), nullptr) << "no row of its own";
    // The same parent means the same row. The positions are mapped into the bar before they are
    // compared.
    EXPECT_EQ(chip->parentWidget(), open->parentWidget());
    EXPECT_GT(chip->mapTo(bar, QPoint()).x(), open->mapTo(bar, QPoint()).x());
    EXPECT_EQ(chip->labelText(), "Plan");
    EXPECT_FALSE(chip->isSelected());
    struct Pick { const char* action; const char* value; const char* label; };
    // The order is part of the test: the first pick sets a plan, the second clears it, and the
    // label goes from "Plan" to "Pro" and back.
    for (const Pick& p : {Pick{"genMenu_plan_id_3", "3", "Pro"}, Pick{"genMenu_plan_id_all", "", "Plan"}}) {
        SCOPED_TRACE(p.action);
        clickWidget(chip);
        // The menu is looked up under the chip after each press, so each round works with the menu
        // that press opened.
        auto* menu = chip->findChild<QMenu*>("genMenu_plan_id");
        ASSERT_NE(menu, nullptr);
        QTRY_VERIFY(menu->isVisible());
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text();
        // The filter's own "All" label comes first, then the options in the order of the answer.
        EXPECT_EQ(texts, (QStringList{"Tous plans", "Business", "Pro"}));
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(p.action));
        ASSERT_NE(action, nullptr);
        // trigger() runs the action without a click on the menu, so the menu does not close by
        // itself and is closed in the next step.
        action->trigger();
        menu->close();
        // Deletions put off with deleteLater() are carried out now, so the lookups that follow
        // cannot find an object that is about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_EQ(reported.last().value("plan_id"), QString::fromLatin1(p.value));
        // The chip is looked up again instead of trusting the earlier pointer, since a choice may
        // have the bar build its chips anew.
        chip = bar->findChild<KitChip*>("genChip_plan_id_menu");
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->labelText(), QString::fromLatin1(p.label));
        QTRY_VERIFY(chip->width() >= chip->sizeHint().width()); // the new label whole, not cut
        // The first character tells the cases apart: "3" starts with a digit, so the chip is
        // selected, while "" starts with the terminating zero, so it is not.
        EXPECT_EQ(chip->isSelected(), *p.value != 0);
        EXPECT_EQ(reported.last().value("status"), "") << "the row's own filter is left alone";
    }
    // First of the bar, it stands on a row of its own.
    auto* alone = new FilterChipBar("solo", {plan});
    alone->setFilterOptions(QJsonObject{{"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Business"}}}}});
    col->insertWidget(0, alone);
    QApplication::processEvents();
    // The first filter of a bar leaves its key out of the chip names, so this is "soloChip_menu",
    // while the same filter in second place gave "genChip_plan_id_menu".
    auto* soloChip = alone->findChild<KitChip*>("soloChip_menu");
    ASSERT_NE(soloChip, nullptr);
    // isVisibleTo() asks whether the chip would show if the bar did, so it does not depend on the
    // window.
    EXPECT_TRUE(soloChip->isVisibleTo(alone));
    EXPECT_EQ(alone->findChildren<KitChip*>().size(), 1) << "no chip of \"All\" beside it";
}

// Options that bring their own "All" (an entry of empty value) get no second
// one from the kit: that entry is the row's first chip, selected while nothing
// is chosen, and clears the filter; by default the kit's "All" stands for it.
TEST_F(KitTest, OptionsThatBringTheirOwnAllGetNoSecondOne) {
    // The first entry has an empty value, the same value that stands for no choice in the reported
    // filter values.
    const QJsonObject answer{{"cycles", QJsonArray{QJsonObject{{"value", ""}, {"label", "Tous cycles"}},
                                                   QJsonObject{{"value", "monthly"}, {"label", "Mensuel"}}}}};
    // Both settings end with two chips. With false the first reads "Tous cycles" from the answer;
    // with true it reads "Tous", and the answer's empty entry is not shown as well.
    struct Case { bool addsAll; QStringList labels; };
    for (const Case& c : {Case{false, {"Tous cycles", "Mensuel"}}, Case{true, {"Tous", "Mensuel"}}}) {
        SCOPED_TRACE(c.addsAll);
        KitWindow w(800, 300);
        // The last two arguments name the fields that hold an option's value and text. The plans
        // above used none and were read from "id" and "name".
        FilterSpec cycle = FilterSpec::fromMeta("billing_cycle", Tr3::untranslated(u"Cycle"), "cycles", "value", "label");
        cycle.chips = true;
        cycle.addsAll = c.addsAll;
        auto* bar = new FilterChipBar("own", {cycle}, w.page);
        QList<FilterValues> reported;
        QObject::connect(bar, &FilterChipBar::valuesChanged, bar, [&](const FilterValues& v) { reported << v; });
        bar->setFilterOptions(answer);
        w.settle();
        QStringList labels;
        for (KitChip* chip : bar->findChildren<KitChip*>()) labels << chip->labelText();
        EXPECT_EQ(labels, c.labels);
        // The chip has the same name in both cases, whether its label came from the answer or from
        // the kit.
        auto* all = bar->findChild<KitChip*>("ownChip_all");
        auto* monthly = bar->findChild<KitChip*>("ownChip_monthly");
        ASSERT_TRUE(all && monthly);
        EXPECT_TRUE(all->isSelected());
        clickWidget(monthly);
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_EQ(reported.last().value("billing_cycle"), "monthly");
        EXPECT_FALSE(all->isSelected());
        clickWidget(all);
        // Clearing is reported as an empty value, so a listener hears of it just as it hears of a
        // choice.
        EXPECT_EQ(reported.last().value("billing_cycle"), "");
        EXPECT_TRUE(all->isSelected());
    }
}

// FilterChipBar generates KitChips: the same look, the tap reported, the owner
// choosing which one is selected.
TEST_F(KitTest, GeneratedChipsAreKitChipsThatTheBarSelects) {
    KitWindow w(800, 400);
    // The "&" is deliberate test data: a QPushButton would take it as a shortcut mark and not show
    // it, while the chip must show the text as written.
    auto* bar = new FilterChipBar("gen", {FilterSpec::choice("status", Tr3::untranslated(u"Statut"),
                                                             {{"open", Tr3::untranslated(u"Ouvertes & prêtes")},
                                                              {"done", Tr3::untranslated(u"Terminées")}})});
    QList<FilterValues> reported;
    QObject::connect(bar, &FilterChipBar::valuesChanged, bar, [&](const FilterValues& v) { reported << v; });
    auto* col = new QVBoxLayout(w.page);
    col->addWidget(bar);
    col->addStretch();
    QApplication::processEvents();
    auto* all = bar->findChild<KitChip*>("genChip_all");
    auto* open = bar->findChild<KitChip*>("genChip_open");
    ASSERT_TRUE(all && open);
    EXPECT_TRUE(bar->findChildren<QPushButton*>().isEmpty()) << "no chip of its own look";
    EXPECT_EQ(open->labelText(), "Ouvertes & prêtes");
    EXPECT_TRUE(all->isSelected());
    // A fresh chip outside any window gives the resting fill to compare with, so the check holds
    // whatever that colour is.
    EXPECT_EQ(open->decoration().fill, KitChip(Tr3::untranslated(u"x"), {}).decoration().fill) << "the placed chip's look";
    clickWidget(open);
    // One tap gives exactly one report, which also makes last() valid below.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.last().value("status"), "open");
    EXPECT_TRUE(open->isSelected());
    // Choosing an option must also clear "All": within the filter one chip is selected at a time.
    EXPECT_FALSE(all->isSelected());
    EXPECT_EQ(open->decoration().fill, QColor::fromRgba(CorvantaRole::accent));
    clickWidget(open); // a chosen chip stays chosen
    EXPECT_TRUE(open->isSelected());
    FilterValues none;
    // Values without an entry for the filter count as no choice, so "All" is selected again with
    // no tap involved.
    bar->setValues(none);
    EXPECT_TRUE(all->isSelected());
    EXPECT_FALSE(open->isSelected());
    // The row's area is named after the filter's key, unlike the chips of a first filter.
    auto* rowArea = bar->findChild<QWidget*>("genChips_status");
    ASSERT_NE(rowArea, nullptr);
    // The chip must show at its full height inside the scrolling row, once the layout has settled.
    QTRY_VERIFY(open->visibleRegion().boundingRect().height() >= open->height());
}
