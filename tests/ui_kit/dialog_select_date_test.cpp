/*
 * Drives the kit's dialogs, select sheets and date pickers as a user would, with clicks and keys
 * in a test window, and checks what reaches the callbacks. Most tests open a popup over the
 * window's page, let it settle, look up its parts by object name and act on them. An empty
 * optional stands for a dismissal throughout, so results are kept in optionals or beside a called
 * flag to tell it from a real answer. The search and date rules are also checked directly through
 * their helper functions.
 */
#include "kit_test_support.h"

#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_search_select_field.h"
#include "app/widgets/corvanta_select_field.h"
#include "core/locale/locale_controller.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// ---------------------------------------------------------------- dialog

TEST_F(KitTest, ConfirmDialogHasThreeOutcomes) {
    KitWindow win(1280, 720);
    enum class Act { confirm, cancel, barrier, escape };
    struct Case {
        Act act;
        // Confirm gives true and the cancel button gives false, while a click beside the card or
        // Escape gives no value at all, so a caller can tell a refusal from a dismissal.
        std::optional<bool> expected;
    } cases[] = {{Act::confirm, true}, {Act::cancel, false}, {Act::barrier, std::nullopt}, {Act::escape, std::nullopt}};
    for (const Case& c : cases) {
        bool called = false;
        // Starts at a value that differs from the expected one: false for confirm, true for
        // cancel, and false where nothing is expected. A callback that never ran can't pass the
        // comparison by luck.
        std::optional<bool> got = !c.expected.value_or(true);
        showCorvantaConfirmDialog(win.page, "Delete?", "Delete", [&](std::optional<bool> r) {
            called = true;
            got = r;
        });
        win.settle();
        ASSERT_NE(win.top(), nullptr);
        if (c.act == Act::confirm) clickWidget(win.find("confirmButton"));
        if (c.act == Act::cancel) clickWidget(win.find("cancelButton"));
        // The point (5, 5) lies in the corner of the overlay, far from the centred card, so the
        // click lands on the barrier.
        if (c.act == Act::barrier) QTest::mouseClick(win.top(), Qt::LeftButton, {}, QPoint(5, 5));
        // The key goes to whichever widget has the focus, so this also needs the open dialog to
        // have taken it.
        if (c.act == Act::escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        win.settle();
        EXPECT_TRUE(called);
        EXPECT_EQ(got, c.expected) << int(c.act);
    }
}

TEST_F(KitTest, DestructiveConfirmIsDangerWhateverTheTone) {
    KitWindow win(1280, 720);
    CorvantaConfirmOptions o;
    // The two options contradict each other on purpose: the destructive flag must win over the
    // success tone for the tone, the icon and the confirm button's colour.
    o.destructive = true;
    o.tone = CorvantaDialogTone::success;
    showCorvantaConfirmDialog(win.page, "Remove", "Remove", nullptr, o);
    win.settle();
    auto* d = qobject_cast<CorvantaModernDialog*>(win.top()->content());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tone(), CorvantaDialogTone::danger);
    EXPECT_EQ(d->icon(), char32_t(0xE18E));
    auto* confirm = win.find<CorvantaButton>("confirmButton");
    EXPECT_EQ(confirm->accent(), QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(confirm->look(), CorvantaButton::Look::filled);
    // No message: no body text.
    EXPECT_EQ(win.find("dialogMessage"), nullptr);
    // Default cancel label in French, the fallback language.
    EXPECT_EQ(win.find<CorvantaButton>("cancelButton")->caption(), "Annuler");
    EXPECT_EQ(toString(CorvantaDialogTone::warning), "CorvantaDialogTone.warning");
}

TEST_F(KitTest, LogoutConfirmationCountsDismissalAsNo) {
    KitWindow win(1280, 720);
    // Set before the dialog is opened, so that its texts are made in Turkish.
    LocaleController::instance().setFromApiCode("tr_TR", false);
    std::optional<bool> got;
    // The callback takes a plain bool, so a dismissal has to be turned into false on the way. The
    // optional only tells that false apart from a callback that was not called.
    confirmCorvantaLogout(win.page, [&](bool r) { got = r; });
    win.settle();
    auto* d = qobject_cast<CorvantaModernDialog*>(win.top()->content());
    EXPECT_EQ(d->icon(), char32_t(0xE10E));
    EXPECT_EQ(win.find<CorvantaText>("dialogTitle")->text(), "Oturum kapatılsın mı?");
    EXPECT_EQ(win.find<CorvantaButton>("confirmButton")->caption(), "Oturumu kapat");
    EXPECT_EQ(win.find<CorvantaButton>("cancelButton")->caption(), "İptal");
    saveScreenshot(win.window.get(), "dialog_logout_tr_1280");
    QTest::mouseClick(win.top(), Qt::LeftButton, {}, QPoint(5, 5));
    win.settle();
    EXPECT_EQ(got, false);
}

TEST_F(KitTest, DialogActionsShareTheRowAndLongBodiesScroll) {
    // Covers a dialog with no buttons, with one that fills the row, and with several that share
    // it.
    for (int count : {0, 1, 3}) {
        KitWindow win(800, 600);
        QList<CorvantaDialogAction> actions;
        for (int i = 0; i < count; ++i) actions << CorvantaDialogAction{QString("A%1").arg(i), {}, i == 0, false};
        QString longText;
        for (int i = 0; i < 80; ++i) longText += "A long line of body text that wraps. ";
        auto* body = new CorvantaText(longText, QFont(), Qt::black);
        showCorvantaModernDialog<int>(win.page, "Title", body, actions, 0, nullptr);
        win.settle();
        auto* d = qobject_cast<CorvantaModernDialog*>(win.top()->content());
        ASSERT_EQ(d->actionButtons().size(), count);
        const int cardW = d->card()->width();
        EXPECT_EQ(cardW, 400);
        // One action takes the whole inner width: the 400 px card less 44 px of padding, 356.
        if (count == 1) EXPECT_EQ(d->actionButtons()[0]->width(), 400 - 44);
        if (count == 3) {
            const auto b = d->actionButtons();
            // Three buttons split the same 356 px less two 10 px gaps, about 112 each. The
            // tolerance of 1 leaves room for rounding.
            EXPECT_NEAR(b[0]->width(), b[2]->width(), 1);
            EXPECT_EQ(b[1]->x() - (b[0]->x() + b[0]->width()), 10);
        }
        // The card stays within 88 % of the window; only the body scrolls.
        EXPECT_LE(d->card()->height(), int(600 * 0.88));
        if (count == 3) saveScreenshot(win.window.get(), "dialog_long_800x600");
        win.top()->closeWithoutValue();
    }
    // A window narrower than the card plus 48 keeps 24 px on each side.
    KitWindow narrow(360, 640);
    showCorvantaConfirmDialog(narrow.page, "Title", "OK", nullptr);
    narrow.settle();
    auto* d = qobject_cast<CorvantaModernDialog*>(narrow.top()->content());
    // The card's geometry is relative to the dialog, so it is moved into window coordinates before
    // the margins are measured.
    const QRect card = d->card()->geometry().translated(d->mapTo(narrow.window.get(), QPoint(0, 0)));
    EXPECT_EQ(card.left(), 24);
    // QRect::right() is the last column inside the rectangle, x + width - 1, hence the extra 1.
    // The card is 360 - 48 = 312 wide here, so its right edge is 335 and 360 - 335 - 1 = 24.
    EXPECT_EQ(narrow.window->width() - card.right() - 1, 24);
}

// ---------------------------------------------------------------- select

namespace {
// Builds n options whose values start at 1, so an option's value is its index plus one and the two
// can't be mixed up unnoticed. Names repeat after eight, and only the third option has a subtitle.
QList<CorvantaSelectOption<int>> shops(int n) {
    QList<CorvantaSelectOption<int>> out;
    const char* names[] = {"Central", "Harbour", "Market Hall", "Station", "Old Town", "Airport", "Riverside", "Campus"};
    for (int i = 0; i < n; ++i) out << CorvantaSelectOption<int>{i + 1, names[i % 8], i == 2 ? "Hall B" : QString(), 0};
    return out;
}
} // namespace

TEST_F(KitTest, SelectSearchBoxFromSevenOptions) {
    // The box needs both the flag and at least seven options: six are too few, and 30 without the
    // flag still show none.
    EXPECT_FALSE(corvantaSelectShowsSearch(true, 6));
    EXPECT_TRUE(corvantaSelectShowsSearch(true, 7));
    EXPECT_FALSE(corvantaSelectShowsSearch(false, 30));
    struct Case {
        const char* label;
        const char* subtitle;
        const char* query;
        bool match;
    } cases[] = {
        {"Market Hall", "", "   ", true},  {"Market Hall", "", "HALL", true}, {"Station", "Hall B", "hall", true},
        {"Station", "", "xyz", false},      {"Épicerie", "", "épi", true},     {"Epicerie", "", "épi", true},
    };
    // A blank query matches everything, case is ignored, and the subtitle is searched as well as
    // the label. Accents are ignored too: "épi" finds both "Épicerie" and "Epicerie".
    for (const Case& c : cases) EXPECT_EQ(corvantaSelectMatches(c.label, c.subtitle, c.query), c.match) << c.query;
}

TEST_F(KitTest, SelectSheetFiltersAndReturnsTheTappedValue) {
    KitWindow win(800, 600);
    std::optional<int> got;
    showCorvantaSelectSheet<int>(win.page, QColor(0x4F46E5), shops(8), 2, "Shop", [&](std::optional<int> v) { got = v; }, true);
    win.settle();
    auto* search = win.find<QLineEdit>("selectSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->hasFocus());
    saveScreenshot(win.window.get(), "select_sheet_800x600");
    // Typed in capitals, it leaves only "Harbour" of the eight names.
    QTest::keyClicks(search, "HAR");
    win.settle();
    // Options keep the number of their place in the full list while filtered, so "Harbour" is
    // still option 1 although it is the only one shown.
    EXPECT_TRUE(win.find("selectOption1")->isVisible());
    EXPECT_FALSE(win.find("selectOption0")->isVisible());
    clickWidget(win.find("selectOption1"));
    // The callback gets the option's value, 2, not its index 1.
    EXPECT_EQ(got, 2);
}

TEST_F(KitTest, SelectFieldShowsPlaceholderAndOpensOnlyWhenItCan) {
    KitWindow win(800, 600);
    int changes = 0;
    CorvantaSelectFieldBase::Look look;
    look.label = "Shop";
    look.required = true;
    // The value 99 belongs to none of the three options (1 to 3), so the field counts as empty: it
    // shows the placeholder, and the required border with it.
    auto* field = new CorvantaSelectField<int>(look, shops(3), 99, [&](int) { ++changes; }, win.page);
    field->setGeometry(20, 20, 360, 80);
    field->show();
    EXPECT_TRUE(field->showsPlaceholder());
    EXPECT_EQ(field->shownText(), "Sélectionner…");
    EXPECT_TRUE(field->showsRequiredBorder());
    // A value set from code changes the text and clears the border, but must not call the change
    // callback; the count of 0 at the end covers this as well.
    field->setValue(2);
    EXPECT_EQ(field->shownText(), "Harbour");
    EXPECT_FALSE(field->showsRequiredBorder());
    // Disabled: no sheet.
    field->setEnabledField(false);
    clickWidget(field->box());
    EXPECT_EQ(win.top(), nullptr);
    // No options: no sheet.
    auto* empty = new CorvantaSelectField<int>(look, {}, std::nullopt, [&](int) { ++changes; }, win.page);
    empty->setGeometry(20, 120, 360, 80);
    empty->show();
    clickWidget(empty->box());
    EXPECT_EQ(win.top(), nullptr);
    // Enabled: opens, and closing changes nothing.
    field->setEnabledField(true);
    clickWidget(field->box());
    ASSERT_NE(win.top(), nullptr);
    clickWidget(win.find("selectClose"));
    win.settle();
    EXPECT_EQ(changes, 0);
}

TEST_F(KitTest, SelectSheetTellsChosenNoneFromDismissal) {
    KitWindow win(800, 600);
    using Id = std::optional<int>;
    // The option's value is itself optional, so "No warehouse" is a real choice with an empty
    // value. The callback then gets an optional of an optional: outer empty for a dismissal, inner
    // empty for this choice.
    QList<CorvantaSelectOption<Id>> options{{std::nullopt, "No warehouse", {}, 0}, {Id(4), "Main depot", {}, 0}};
    std::optional<Id> got;
    bool called = false;
    showCorvantaSelectSheet<Id>(win.page, QColor(0x4F46E5), options, Id(4), "Warehouse", [&](std::optional<Id> v) {
        called = true;
        got = v;
    });
    win.settle();
    clickWidget(win.find("selectOption0"));
    ASSERT_TRUE(called);
    ASSERT_TRUE(got.has_value()); // a choice, not a dismissal
    EXPECT_FALSE(got->has_value());

    // Through the field: choosing "none" reaches onChanged.
    int changes = 0;
    // Starts at 4, so that finding it empty afterwards proves the callback delivered the empty
    // choice.
    Id last = 4;
    CorvantaSelectFieldBase::Look look;
    look.label = "Warehouse";
    auto* field = new CorvantaSelectField<Id>(look, options, Id(4), [&](Id v) { ++changes; last = v; }, win.page);
    field->setGeometry(10, 10, 300, 80);
    field->show();
    clickWidget(field->box());
    clickWidget(win.find("selectOption0"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(last.has_value());
}

TEST_F(KitTest, SearchedSelectShowsOnlyTheLatestAnswerAndKeepsTheChosenOption) {
    KitWindow win(800, 600);
    // Answers held back until the test releases them, so they can come out of order.
    struct Pending {
        QString query;
        std::function<void(std::optional<QList<CorvantaFoundOption>>)> done;
    };
    QList<Pending> pending;
    // Stands in for the data source: it answers nothing, only keeps the query and its completion
    // callback.
    const CorvantaOptionSearch search = [&](const QString& q, QObject*, auto done) { pending.append({q, std::move(done)}); };
    // Releases the answers kept for one query, then lets the window settle so the list on screen
    // is up to date. Entries stay in the list, so the test clears it before asking anew.
    const auto answer = [&](const QString& q, QList<CorvantaFoundOption> found) {
        for (const Pending& p : pending)
            if (p.query == q) p.done(found);
        win.settle();
    };
    std::optional<CorvantaFoundOption> last;
    CorvantaSelectFieldBase::Look look;
    look.label = "Customer";
    // The fixed option is offered above whatever a search finds, as option 0, so found entries
    // start at option 1.
    const CorvantaFoundOption all{0, "All", {}};
    auto* field = new CorvantaSearchSelectField(look, {all}, all, search, [&](const CorvantaFoundOption& o) { last = o; }, win.page);
    field->setGeometry(20, 20, 360, 80);
    field->show();
    clickWidget(field->box());
    win.settle();
    ASSERT_EQ(pending.size(), 1) << "the sheet asks once on opening";
    EXPECT_EQ(pending[0].query, "");
    auto* typed = win.find<QLineEdit>("selectSearch");
    ASSERT_NE(typed, nullptr);
    // Two key presses, but the field waits for a pause in typing, so they cause one search between
    // them.
    QTest::keyClicks(typed, "Du");
    QTRY_COMPARE(pending.size(), 2); // one search for the whole word, after the pause
    EXPECT_EQ(pending[1].query, "Du");
    QTest::keyClick(typed, 'r');
    QTRY_COMPARE(pending.size(), 3);
    // The latest answer first, then the older ones: only the latest is shown.
    answer("Dur", {{7, "Amélie Durand", "06 11"}});
    // Had this late answer been accepted, its two people would fill options 1 and 2, so option 2
    // would exist. The empty query's answer has one person only and would show up as a wrong id
    // after the click.
    answer("Du", {{8, "Paul Dupont", {}}, {9, "Léa Dubois", {}}});
    answer("", {{1, "Anne Aubert", {}}});
    ASSERT_NE(win.find<CorvantaTapBox>("selectOption1"), nullptr);
    EXPECT_EQ(win.find<CorvantaTapBox>("selectOption2"), nullptr) << "an older answer replaced the latest";
    clickWidget(win.find("selectOption1"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, 7);
    EXPECT_EQ(field->shownText(), "Amélie Durand");
    pending.clear(); // a closed sheet is never answered (its searches are bound to it)
    // Reopened, a search that no longer finds her leaves the choice as it was.
    clickWidget(field->box());
    win.settle();
    // An empty list is a successful search without hits, unlike the empty optional used for a
    // failure below.
    answer("", {});
    clickWidget(win.find("selectClose"));
    win.settle();
    pending.clear();
    EXPECT_EQ(field->shownText(), "Amélie Durand");
    EXPECT_EQ(field->chosen()->id, 7);
    // A failed search says so and still offers the fixed option.
    clickWidget(field->box());
    win.settle();
    // Holds only because the list was cleared after the last closing; the reopened sheet asks once
    // again with an empty query.
    ASSERT_EQ(pending.size(), 1);
    pending[0].done(std::nullopt);
    win.settle();
    auto* note = win.find<CorvantaText>("selectSearchNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    clickWidget(win.find("selectOption0"));
    EXPECT_EQ(last->id, 0);
    EXPECT_EQ(field->shownText(), "All");
}

// ---------------------------------------------------------------- date

TEST_F(KitTest, DateGridCellsAndHelpers) {
    // March 2026 starts on a Sunday: six blanks.
    auto march = corvantaDaysInMonth(QDate(2026, 3, 1));
    // Counts the empty cells before day 1. Six of them for a Sunday means that the weeks start on
    // Monday.
    int blanks = 0;
    while (!march[blanks]) ++blanks;
    EXPECT_EQ(blanks, 6);
    // The grid is padded to whole weeks: 6 blanks and 31 days make 37 cells, filled up to 42.
    EXPECT_EQ(march.size() % 7, 0);
    // February 2021: 28 days from a Monday, exactly four rows.
    EXPECT_EQ(corvantaDaysInMonth(QDate(2021, 2, 1)).size(), 28);
    // A leap February has 29 days.
    int days = 0;
    // Blank cells count for nothing, so this gives the days of the month whatever the padding.
    for (const auto& c : corvantaDaysInMonth(QDate(2024, 2, 1))) days += c ? 1 : 0;
    EXPECT_EQ(days, 29);

    // The times are odd on purpose: clamping returns the bound itself, time included, while the
    // check for a selectable day compares dates only.
    const QDateTime first(QDate(2026, 1, 10), QTime(15, 0)), last(QDate(2026, 1, 20), QTime(9, 0));
    EXPECT_EQ(corvantaClampDate(QDateTime(QDate(2026, 1, 1), QTime()), first, last), first);
    EXPECT_EQ(corvantaClampDate(QDateTime(QDate(2026, 2, 1), QTime()), first, last), last);
    EXPECT_TRUE(corvantaDateSelectable(QDate(2026, 1, 10), first, last)); // the first day, whatever its time
    EXPECT_FALSE(corvantaDateSelectable(QDate(2026, 1, 9), first, last));

    // An empty value shows the placeholder, text that is no date is shown unchanged, and an ISO
    // date is written out in French.
    EXPECT_EQ(corvantaDateDisplay("", "Choisir une date"), "Choisir une date");
    EXPECT_EQ(corvantaDateDisplay("not a date", "x"), "not a date");
    EXPECT_EQ(corvantaDateDisplay("2026-01-05", "x"), "lundi 5 janvier 2026");
    // The month title gets a capital letter, unlike the month within a written-out date.
    EXPECT_EQ(corvantaMonthTitle(QDate(2026, 1, 1)), "Janvier 2026");
}

TEST_F(KitTest, DateFieldOpensOnAWeekAheadAndReturnsTenCharacters) {
    KitWindow win(800, 600);
    QString value;
    CorvantaDateField::Look look;
    look.label = "Delivery";
    auto* field = new CorvantaDateField(look, "", [&](QString v) { value = v; }, win.page);
    field->setGeometry(20, 20, 360, 80);
    field->show();
    const QDateTime now = QDateTime::currentDateTime();
    // The plan takes the current time as an argument, so the test can compare it with the same
    // moment: a week ahead at first, 730 days as the limit.
    const auto plan = field->planAt(now);
    EXPECT_EQ(plan.initial.date(), now.date().addDays(7));
    EXPECT_EQ(plan.last.date(), now.date().addDays(730));
    clickWidget(field->findChild<QWidget*>("dateFieldBox"));
    ASSERT_NE(win.top(), nullptr);
    saveScreenshot(win.window.get(), "date_picker_800x600");
    // "+30 j" then confirm.
    clickWidget(win.find("quick30"));
    clickWidget(win.find("confirmDate"));
    // The quick pick counts from today, not from the day preselected a week ahead. The value is
    // handed on as yyyy-MM-dd, ten characters without a time.
    EXPECT_EQ(value, now.date().addDays(30).toString("yyyy-MM-dd"));
    EXPECT_EQ(value.size(), 10);
}

TEST_F(KitTest, DatePickerClampsQuickPicksAndLeavesSelectionOnMonthShift) {
    KitWindow win(800, 600);
    const QDateTime now = QDateTime::currentDateTime();
    std::optional<QDateTime> got;
    bool called = false;
    // The range runs from now to ten days ahead, while the initial date lies 400 days ahead and so
    // outside it.
    showCorvantaDatePicker(win.page, QColor(0x4F46E5), now, now.addDays(400), now.addDays(10), "Expiry",
                           [&](std::optional<QDateTime> d) {
                               called = true;
                               got = d;
                           });
    win.settle();
    // The initial date after the range opens on the last date.
    auto* confirm = win.find<QPushButton>("confirmDate");
    EXPECT_EQ(confirm->property("caption").toString(), corvantaConfirmCaption(now.addDays(10).date()));
    // Thirty days ahead is past the limit too, so the pick is clamped to the tenth day and the
    // caption stays the same.
    clickWidget(win.find("quick30"));
    EXPECT_EQ(confirm->property("caption").toString(), corvantaConfirmCaption(now.addDays(10).date()));
    const QString before = confirm->property("caption").toString();
    // Paging only changes the month on view. The chosen day stays, even when its month is no
    // longer shown.
    clickWidget(win.find("nextMonth"));
    clickWidget(win.find("nextMonth"));
    EXPECT_EQ(confirm->property("caption").toString(), before);
    clickWidget(win.find("datePickerClose"));
    win.settle();
    // Closing still calls back, once with no date, so the caller knows the picker is gone.
    EXPECT_TRUE(called);
    EXPECT_FALSE(got.has_value());
}

TEST_F(KitTest, DateFieldClearAndDisabled) {
    KitWindow win(800, 600);
    int calls = 0;
    // Starts as "x", so the empty string seen later must have come from the callback.
    QString last = "x";
    CorvantaDateField::Look look;
    look.label = "Expiry";
    auto* field = new CorvantaDateField(look, "2026-05-04", [&](QString v) { ++calls; last = v; }, win.page);
    field->setGeometry(20, 20, 360, 80);
    field->show();
    EXPECT_EQ(field->shownText(), "lundi 4 mai 2026");
    clickWidget(field->findChild<QWidget*>("dateFieldClear"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, "");
    // When disabled, neither the clear button nor the box may react: the count stays at 1 and no
    // picker opens.
    field->setEnabledField(false);
    clickWidget(field->findChild<QWidget*>("dateFieldClear"));
    clickWidget(field->findChild<QWidget*>("dateFieldBox"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(win.top(), nullptr);
}
