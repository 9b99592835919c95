// The one sheet frame: its busy guard and close lock hold for whatever work a
// sheet runs, closeWith hands the value to the opener, and the body scrolls
// with the submit kept in view; the loading sheet offers nothing before its
// record was read, shows a failed read with Retry, and applies only the latest read.
#include "app/kit/load_state.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_idle_gate.h"
#include "app/theme/accessible_names.h"
#include "app/widgets/corvanta_box.h"
#include "framework/moved_parts.h"
#include "ui_kit/kit_test_support.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Opens sheets in a test window and checks how the frame, the loading sheet and the route around
// them behave while work runs, records load and the user tries to leave. Sheet::open calls a
// builder with the new route, the builder returns the content, and a last callback receives the
// closing value or an empty optional. Tests keep the Finished function of a run, or the pending
// reads in HeldReads, and call them when they want the work to end. The name given here prefixes
// object names, so "busySheet" yields busySheetSubmit. Calls to settle() let queued work such as
// deletions happen before the next check.
SheetFrame::Options frameOptions(const QString& name) {
    SheetFrame::Options s;
    s.name = name;
    s.title = Tr3::untranslated(u"Fiche");
    s.submitLabel = Tr3::untranslated(u"Valider");
    s.cancelLabel = Tr3::untranslated(u"Annuler");
    return s;
}

// A null or hidden widget counts as not shown. Otherwise its whole rectangle must lie in the
// window: in a window 600 high, a button 40 high at y = 580 ends at 620 and fails. Clipping by a
// parent in between, such as a scroll area, is not noticed.
bool shownIn(QWidget* w, QWidget* window) {
    if (!w || !w->isVisible()) return false;
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return window->rect().contains(r);
}

// A loading sheet whose reads are answered by the test, in any order.
struct HeldReads {
    // Tests take an entry out before calling it, so the size is the number of reads still
    // unanswered, not the number ever started.
    QList<LoadingSheet::Loaded> pending;
    int builds = 0;
    // The callbacks keep a pointer to this object, so it must stay in place for as long as a sheet
    // may start a read or build a body.
    LoadingSheet::Setup setup() {
        LoadingSheet::Setup s;
        // Assigning through the base reference fills in just the frame's part of the setup and
        // leaves load and build to be set below.
        static_cast<SheetFrame::Options&>(s) = frameOptions(QStringLiteral("recordSheet"));
        s.load = [this](QObject*, LoadingSheet::Loaded done) { pending << std::move(done); };
        s.build = [this](LoadingSheet* sheet, const QJsonObject& record) {
            ++builds;
            // A new label under the same object name for each build, so counting the labels shows
            // whether an earlier body was left behind.
            auto* name = new QLabel(record.value("name").toString());
            name->setObjectName(QStringLiteral("recordSheetName"));
            sheet->addToBody(name);
        };
        return s;
    }
};
} // namespace

TEST_F(KitTest, SheetFrameRunsOneWorkAtATimeAndCannotCloseUnderIt) {
    KitWindow w;
    std::optional<int> result;
    // Kept apart from result, because an empty result alone could mean either "closed without a
    // value" or "not reported yet".
    bool completed = false;
    SheetFrame* frame = nullptr;
    auto* route = Sheet::open<int>(
        w.page, Sheet::Kind::form,
        [&](CorvantaModalRoute* r) {
            // The builder runs inside open(), which is why frame can be checked as soon as open()
            // returns.
            frame = new SheetFrame(frameOptions(QStringLiteral("busySheet")), r);
            return frame;
        },
        [&](std::optional<int> v) {
            result = v;
            completed = true;
        });
    ASSERT_NE(frame, nullptr);
    int runs = 0;
    SheetFrame::Finished finish;
    QObject::connect(frame, &SheetFrame::submitRequested, frame, [&] {
        // The work only stores its Finished function, so the frame stays busy until the test calls
        // finish().
        frame->runBusy([&](SheetFrame::Finished f) {
            ++runs;
            finish = f;
        });
    });
    auto* submit = w.find<QPushButton>("busySheetSubmit");
    clickWidget(submit);
    clickWidget(submit);
    EXPECT_EQ(runs, 1) << "a second press while the work runs starts nothing";
    EXPECT_TRUE(frame->isBusy());
    EXPECT_FALSE(w.find<QWidget>("busySheetCancel")->isEnabled());
    EXPECT_FALSE(w.find<QWidget>("busySheetClose")->isEnabled());
    // Three different ways out are tried in a row: through the route's dismiss, through its plain
    // close and through the frame. None may finish the route while the work runs.
    route->dismiss();
    route->closeWithoutValue();
    frame->closeWithoutValue();
    EXPECT_FALSE(route->isFinished()) << "barrier, Escape, close and cancel wait for the work";

    finish();
    EXPECT_FALSE(frame->isBusy());
    clickWidget(submit);
    EXPECT_EQ(runs, 2) << "once over, the work can run again";
    // Keeps the second run's function beyond the life of the sheet, so that the last line can call
    // it once the route is gone.
    SheetFrame::Finished second = finish;
    finish = {};
    // A late finished() of an earlier run lifts nothing of the current one.
    frame->runBusy([](SheetFrame::Finished) {});
    EXPECT_TRUE(frame->isBusy());
    // The frame is still busy here, yet this goes through: the busy guard holds back closing
    // without a value, not the work handing over its answer.
    frame->closeWith(42);
    w.settle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(result, std::optional<int>(42));
    second(); // the route is over: nothing happens
}

// With an idle gate the user may walk away from a run: each way out closes
// the sheet at once (cancel alone stays off), and the opener hears of it only
// when the run has ended, with what the sheet closed with; a sheet closed
// with a value after its run reports at once.
TEST_F(KitTest, SheetFrameWithAnIdleGateClosesDuringItsRunAndReportsAfterIt) {
    // The first three ways leave during the run and expect an empty result; "answered" ends the
    // run first and expects its 7.
    enum class Way { closeButton, escape, barrier, answered };
    const struct {
        Way way;
        std::optional<int> expected;
    } cases[] = {{Way::closeButton, std::nullopt}, {Way::escape, std::nullopt}, {Way::barrier, std::nullopt},
                 {Way::answered, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        KitWindow w;
        bool completed = false;
        std::optional<int> result;
        SheetFrame* frame = nullptr;
        auto* gate = new SheetIdleGate(w.page);
        // Turns null when the gate is deleted, which is how the end of the test sees that the gate
        // removed itself.
        QPointer<SheetIdleGate> gateAlive(gate);
        auto* route = Sheet::open<int>(
            w.page, Sheet::Kind::form,
            [&](CorvantaModalRoute* r) {
                SheetFrame::Options o = frameOptions(QStringLiteral("gateSheet"));
                // The gate is needed in two places: here, so the frame lets the user leave during
                // a run, and around the result callback through hold(), so the report waits for
                // the run. It therefore has to exist before the sheet is opened.
                o.idleGate = gate;
                frame = new SheetFrame(o, r);
                return frame;
            },
            gate->hold<int>([&](std::optional<int> v) {
                completed = true;
                result = v;
            }));
        w.settle();
        ASSERT_NE(frame, nullptr);
        SheetFrame::Finished finish;
        frame->runBusy([&](SheetFrame::Finished f) { finish = f; });
        EXPECT_FALSE(w.find<QWidget>("gateSheetCancel")->isEnabled()) << "cancel stays off while the run goes on";
        // A closed route gets deleted, so it is watched through a QPointer rather than used
        // through the raw pointer afterwards.
        QPointer<CorvantaModalRoute> alive(route);
        switch (c.way) {
        case Way::closeButton:
            EXPECT_TRUE(w.find<QWidget>("gateSheetClose")->isEnabled());
            clickWidget(w.find<QWidget>("gateSheetClose"));
            break;
        case Way::escape: QTest::keyClick(route, Qt::Key_Escape); break;
        // The point (4, 4) is in the route's corner, outside the panel, so the click lands on the
        // barrier.
        case Way::barrier: QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(4, 4)); break;
        case Way::answered:
            // Ending the run reports nothing by itself, because the sheet is still open; the value
            // arrives with closeWith.
            finish();
            EXPECT_FALSE(completed);
            frame->closeWith(7);
            break;
        }
        if (c.way != Way::answered) {
            // Checked before settle(), while the closed route has not been deleted yet.
            ASSERT_TRUE(alive && alive->isFinished()) << "the sheet closes at once";
            // Lets queued work run on purpose: a report sent too early would show up here.
            w.settle();
            EXPECT_FALSE(completed) << "reported before the run ended";
            finish();
            finish(); // a second end changes nothing
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(result, c.expected);
        w.settle();
        EXPECT_FALSE(gateAlive) << "the gate goes once it delivered";
    }
}

TEST_F(KitTest, SheetFrameScrollsItsBodyAndKeepsTheSubmitInViewAt800x600) {
    KitWindow w(800, 600);
    SheetFrame* frame = nullptr;
    Sheet::open<bool>(
        w.page, Sheet::Kind::form,
        [&](CorvantaModalRoute* r) {
            frame = new SheetFrame(frameOptions(QStringLiteral("tallSheet")), r);
            // Thirty lines of at least 40 pixels need 1200, twice the height of the window, so the
            // body cannot fit without scrolling.
            for (int i = 0; i < 30; ++i) {
                auto* line = new QLabel(QStringLiteral("Ligne %1").arg(i));
                line->setMinimumHeight(40);
                frame->addToBody(line);
            }
            return frame;
        },
        [](std::optional<bool>) {});
    w.settle();
    EXPECT_TRUE(shownIn(w.find<QWidget>("tallSheetSubmit"), w.window.get()));
    auto* body = w.find<QAbstractScrollArea>("tallSheetBody");
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->verticalScrollBar()->maximum(), 0) << "the body scrolls instead of squeezing its lines";
    saveScreenshot(w.window.get(), QStringLiteral("kit_sheet_frame_800x600"));
}

TEST_F(KitTest, LoadingSheetOffersNothingBeforeItsRecordAndRetriesAFailedRead) {
    KitWindow w;
    HeldReads reads;
    auto* route = LoadingSheet::open<bool>(w.page, reads.setup(), [](std::optional<bool>) {});
    ASSERT_NE(route, nullptr);
    auto* sheet = w.find<LoadingSheet>("recordSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(reads.pending.size(), 1);
    auto* submit = w.find<QWidget>("recordSheetSubmit");
    EXPECT_FALSE(submit->isVisible()) << "no action is offered while the record is read";
    EXPECT_TRUE(w.find<QWidget>("recordSheetLoading")->isVisible());

    // The entry leaves the list before it is answered, so the single entry found after Retry can
    // only be the new read.
    reads.pending.takeFirst()(std::nullopt, QStringLiteral("Boutique introuvable"));
    w.settle();
    EXPECT_EQ(sheet->loadState()->errorText(), "Boutique introuvable");
    EXPECT_FALSE(submit->isVisible());
    EXPECT_FALSE(sheet->recordRead());
    // A failed read must not reach the build callback, as there is no record to build from.
    EXPECT_EQ(reads.builds, 0);

    clickWidget(w.find<QWidget>("recordSheetLoadRetry"));
    ASSERT_EQ(reads.pending.size(), 1);
    reads.pending.takeFirst()(QJsonObject{{"name", "Fleurs & Co"}}, {});
    w.settle();
    EXPECT_TRUE(sheet->recordRead());
    EXPECT_TRUE(submit->isVisible());
    EXPECT_FALSE(w.find<QWidget>("recordSheetLoading")->isVisible());
    auto* name = w.find<QLabel>("recordSheetName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Fleurs & Co");
}

TEST_F(KitTest, LoadingSheetAppliesOnlyTheLatestReadAndBuildsItsBodyAnew) {
    KitWindow w;
    HeldReads reads;
    LoadingSheet::open<bool>(w.page, reads.setup(), [](std::optional<bool>) {});
    auto* sheet = w.find<LoadingSheet>("recordSheet");
    ASSERT_NE(sheet, nullptr);
    // The first build, from the read that opening the sheet started. Taking it out leaves the list
    // empty for the two reloads.
    reads.pending.takeFirst()(QJsonObject{{"name", "Avant"}}, {});
    w.settle();
    sheet->reload();
    sheet->reload();
    ASSERT_EQ(reads.pending.size(), 2);
    // The newest read answers first; the older one arrives late and is dropped.
    reads.pending.takeLast()(QJsonObject{{"name", "Après"}}, {});
    // With the newest entry already taken, the last one left is the older reload.
    reads.pending.takeLast()(QJsonObject{{"name", "Périmé"}}, {});
    w.settle();
    // Searches for all labels of that name, since a find that returns one would hide a leftover
    // from the first body.
    const QList<QLabel*> names = sheet->findChildren<QLabel*>("recordSheetName");
    ASSERT_EQ(names.size(), 1) << "the body of the earlier record is gone";
    EXPECT_EQ(names.first()->text(), "Après");
    // One build for "Avant" and one for "Après"; the dropped read builds nothing.
    EXPECT_EQ(reads.builds, 2);
}

TEST_F(KitTest, SheetFrameHeadingFollowsTheRecordItRead) {
    KitWindow w;
    HeldReads reads;
    LoadingSheet::Setup setup = reads.setup();
    // Replaces the counting build in this copy of the setup, so reads.builds stays at zero here.
    // The load callback still feeds reads.pending.
    setup.build = [](LoadingSheet* sheet, const QJsonObject& record) {
        sheet->setHeading(Tr3::untranslated(record.value("number").toString()), Tr3::untranslated(u"Payée"));
    };
    LoadingSheet* sheet = nullptr;
    // Opened through Sheet::open with its own builder, so the test gets the LoadingSheet pointer
    // directly instead of looking it up.
    Sheet::open<bool>(
        w.page, Sheet::Kind::form,
        [&](CorvantaModalRoute* r) {
            sheet = new LoadingSheet(setup, r);
            return sheet;
        },
        [](std::optional<bool>) {});
    ASSERT_NE(sheet, nullptr);
    auto* title = sheet->findChild<CorvantaText*>(QStringLiteral("sheetTitle"));
    auto* subtitle = sheet->findChild<CorvantaText*>(QStringLiteral("sheetSubtitle"));
    ASSERT_TRUE(title && subtitle);
    EXPECT_EQ(title->text(), "Fiche") << "the opening title stands until the record is read";
    ASSERT_EQ(reads.pending.size(), 1);
    reads.pending.takeFirst()(QJsonObject{{"number", "FA-0012"}}, {});
    // No settle() in between: the heading changes within the call that answers the read.
    EXPECT_EQ(title->text(), "FA-0012");
    EXPECT_EQ(subtitle->text(), QString::fromUtf8("Payée"));
    // The stored options follow the new heading too, so code reading the title from them does not
    // get the opening one.
    EXPECT_EQ(sheet->frameOptions().title.text(), "FA-0012");
}

TEST_F(KitTest, SheetFrameKeepsSpareRoomUnderItsContent) {
    KitWindow w;
    // A tall window around a very short content, so that there is spare height which could end up
    // in the wrong place.
    w.window->resize(900, 900);
    HeldReads reads;
    LoadingSheet* sheet = nullptr;
    Sheet::open<bool>(
        w.page, Sheet::Kind::form,
        [&](CorvantaModalRoute* r) {
            sheet = new LoadingSheet(reads.setup(), r);
            return sheet;
        },
        [](std::optional<bool>) {});
    ASSERT_NE(sheet, nullptr);
    // A frame built once, and a body built again after a reload: the first widget stays at the top.
    auto* first = new QLabel(QStringLiteral("Tout en haut"));
    sheet->addToBody(first);
    ASSERT_EQ(reads.pending.size(), 1);
    reads.pending.takeFirst()(QJsonObject{{"name", "Fleurs & Co"}}, {});
    QApplication::processEvents();
    auto* name = w.find<QLabel>("recordSheetName");
    ASSERT_NE(name, nullptr);
    auto* body = w.find<QWidget>("recordSheetBody");
    ASSERT_NE(body, nullptr);
    QTRY_VERIFY(name->isVisible());
    // The label must start within 40 pixels of the body's top. Spare room placed above it, or
    // shared out around it, would push it further down.
    EXPECT_LT(name->mapTo(body, QPoint(0, 0)).y(), 40) << "no gap over the first widget of a rebuilt body";
    // Built with no route and no parent, so it is a window of its own that nobody else frees;
    // hence the delete at the end.
    auto* frame = new SheetFrame(frameOptions(QStringLiteral("plainSheet")), nullptr);
    frame->resize(600, 800);
    auto* top = new QLabel(QStringLiteral("Premier"));
    frame->addToBody(top);
    frame->show();
    QApplication::processEvents();
    auto* plainBody = frame->findChild<QWidget*>(QStringLiteral("plainSheetBody"));
    ASSERT_NE(plainBody, nullptr);
    EXPECT_LT(top->mapTo(plainBody, QPoint(0, 0)).y(), 40) << "a widget added to a fresh frame sits above the closing stretch";
    delete frame;
}

// A sheet whose content scrolls within itself opens as tall as it asks, as a
// bottom sheet and as a dialog, and never taller than the window allows.
TEST_F(KitTest, SheetOpensAtTheHeightItAsksForWithinTheWindow) {
    // The sizes cover a bottom sheet, a dialog with enough height for the request, and a window of
    // 400 that is lower than the 520 asked for.
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{1280, 400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        KitWindow w(width, height);
        std::optional<int> heights[2];
        for (int asked = 0; asked < 2; ++asked) {
            Sheet::Presentation p;
            // Only the second round asks for a height. The first shows what the same one-line
            // content takes by itself.
            if (asked) p.minHeight = 520;
            auto* route = Sheet::open<bool>(
                w.page, Sheet::Kind::form, p, [](CorvantaModalRoute*) { return new QLabel(QStringLiteral("Une ligne")); },
                [](std::optional<bool>) {});
            w.settle();
            // Read while the sheet is open, since the panel goes away with the route.
            heights[asked] = route->panel()->height();
            route->closeWithoutValue();
            w.settle();
        }
        EXPECT_LT(*heights[0], 300) << "a short content makes a short sheet";
        // The smaller of the two limits applies. In the window of 400, 520 cannot fit, so the
        // sheet need only reach 400 less the inset above and below.
        EXPECT_GE(*heights[1], std::min(520, height - 2 * CorvantaKitMetrics::adaptiveDialogVerticalInset)) << "the height asked";
        EXPECT_LE(*heights[1], height);
    }
}

// A sheet that only its own actions close: barrier, Escape and drag leave it
// open, whichever way it shows; it keeps the width asked of it and, as a
// dialog, the share of the window's height asked of it.
TEST_F(KitTest, SheetThatIsNotDismissibleClosesOnlyThroughItsOwnActions) {
    struct Case {
        int width, height;
        CorvantaModalRoute::Presentation shown;
    };
    // The width of the window decides the form: 800 gives a bottom sheet and 1280 a dialog.
    for (const Case& c : {Case{800, 600, CorvantaModalRoute::Presentation::bottomSheet},
                          Case{1280, 720, CorvantaModalRoute::Presentation::dialog}}) {
        SCOPED_TRACE(c.width);
        KitWindow w(c.width, c.height);
        std::optional<bool> result;
        bool completed = false;
        SheetFrame* frame = nullptr;
        SheetFrame::Options o = frameOptions(QStringLiteral("doneSheet"));
        o.header = false;
        // In order: a width of 640, not dismissible, and the full height of the window as the
        // share a dialog may take.
        auto* route = Sheet::open<bool>(
            w.page, Sheet::Kind::form, Sheet::Presentation{640, false, 1.0},
            [&](CorvantaModalRoute* r) {
                frame = new SheetFrame(o, r);
                // At least 1200 pixels of lines, more than either window has, so the height of the
                // panel is set by its limit and not by its content.
                for (int i = 0; i < 30; ++i) {
                    auto* line = new QLabel(QStringLiteral("Ligne %1").arg(i));
                    line->setMinimumHeight(40);
                    frame->addToBody(line);
                }
                auto* more = new QPushButton(QStringLiteral("Encore"));
                more->setObjectName(QStringLiteral("doneSheetMore"));
                frame->addBelowSubmit(more);
                return frame;
            },
            [&](std::optional<bool> v) {
                result = v;
                completed = true;
            });
        ASSERT_NE(frame, nullptr);
        w.settle();
        EXPECT_EQ(route->presentation(), c.shown);
        EXPECT_LE(route->panel()->width(), 640);
        // Only the dialog is measured against the usual share. Exceeding dialogMaxHeightFactor
        // times 720 shows that the requested share replaced it.
        if (c.shown == CorvantaModalRoute::Presentation::dialog)
            EXPECT_GT(route->panel()->height(), CorvantaKitMetrics::dialogMaxHeightFactor * c.height)
                << "a tall dialog takes the share of the height asked of it";
        EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("doneSheetClose")), nullptr) << "no header, no close button";
        EXPECT_EQ(frame->findChild<CorvantaText*>(QStringLiteral("sheetTitle")), nullptr);
        auto* submit = w.find<QWidget>("doneSheetSubmit");
        auto* more = w.find<QWidget>("doneSheetMore");
        ASSERT_TRUE(submit && more);
        EXPECT_GT(more->mapTo(w.window.get(), QPoint(0, 0)).y(), submit->mapTo(w.window.get(), QPoint(0, 0)).y())
            << "the second way to confirm sits under the submit";

        QTest::keyClick(route, Qt::Key_Escape);
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(4, 4)); // the barrier
        w.settle();
        EXPECT_FALSE(completed) << "neither Escape nor the barrier closes it";
        // Closing from the sheet's own code still works, and its value reaches the opener.
        frame->closeWith(true);
        w.settle();
        EXPECT_TRUE(completed);
        EXPECT_EQ(result, std::optional<bool>(true));
    }
}

// A loading sheet opens at the height of its spinner and takes its content's
// height once the record is read: every line of a body that fits the window
// shows without scrolling, as a dialog and as a bottom sheet.
TEST_F(KitTest, LoadingSheetGrowsToItsRecordOnceRead) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        KitWindow w(size.width(), size.height());
        HeldReads reads;
        LoadingSheet::Setup setup = reads.setup();
        // Eight lines of at least 36 pixels ask for 288 or more, far above a spinner but still
        // small enough for both windows.
        setup.build = [](LoadingSheet* sheet, const QJsonObject&) {
            for (int i = 0; i < 8; ++i) {
                auto* line = new QLabel(QStringLiteral("Ligne %1").arg(i));
                line->setObjectName(QStringLiteral("recordLine"));
                line->setMinimumHeight(36);
                sheet->addToBody(line);
            }
        };
        LoadingSheet::open<bool>(w.page, setup, [](std::optional<bool>) {});
        auto* panel = w.top()->findChild<QWidget*>(QStringLiteral("modalPanel"));
        ASSERT_NE(panel, nullptr);
        // Must be taken before the read is answered, as it is the base the growth is measured
        // from.
        const int loadingHeight = panel->height();
        EXPECT_LT(loadingHeight, size.height()) << "the spinner does not fill the window";
        ASSERT_EQ(reads.pending.size(), 1);
        reads.pending.takeFirst()(QJsonObject{{"name", "Fleurs & Co"}}, {});
        auto* body = w.find<QAbstractScrollArea>("recordSheetBody");
        ASSERT_NE(body, nullptr);
        // Asks for half the lines' height as growth, 8 * 36 / 2 = 144, because the content also
        // takes the place of the spinner, whose height is already in the base.
        QTRY_VERIFY(panel->height() > loadingHeight + 8 * 36 / 2);
        QTRY_COMPARE(body->verticalScrollBar()->maximum(), 0);
        // The scroll area shows or hides its bar on a queued call after the range changes.
        QTRY_VERIFY2(!body->verticalScrollBar()->isVisible(), "a body that fits shows no scroll bar");
        // visibleRegion() leaves out what parents clip, so a line cut off by the scroll area comes
        // out lower than its own height.
        for (QLabel* line : body->findChildren<QLabel*>(QStringLiteral("recordLine")))
            EXPECT_GE(line->visibleRegion().boundingRect().height(), line->height()) << line->text().toStdString();
        EXPECT_TRUE(shownIn(w.find<QWidget>("recordSheetSubmit"), w.window.get()));
        saveScreenshot(w.window.get(), QStringLiteral("kit_loading_sheet_read_%1").arg(size.width()));
    }
}

namespace {
// The accessibility events the program sends, as a screen reader would get them.
struct HeardEvent {
    QAccessible::Event type;
    // Objects may be deleted after their event was recorded. The pointer then turns null instead
    // of matching some newer object at the same address.
    QPointer<QObject> object;
};
// The accessibility handler is a plain function and can carry no state, so the list it writes to
// has to be reachable without an argument.
QList<HeardEvent>& heardEvents() {
    static QList<HeardEvent> events;
    return events;
}
// Keeps the three event types the tests ask about and drops the rest, such as name or value
// changes.
void hearEvent(QAccessibleEvent* e) {
    const QAccessible::Event t = e->type();
    if (t == QAccessible::DialogStart || t == QAccessible::DialogEnd || t == QAccessible::Focus)
        heardEvents() << HeardEvent{t, e->object()};
}
// Records for as long as it lives. The handler is shared by the whole process, so the earlier one
// is put back on destruction; until then events go to hearEvent alone.
struct HearingEvents {
    HearingEvents() {
        // Cleared before the handler goes in, so events from an earlier round are not counted in
        // this one.
        heardEvents().clear();
        previous = QAccessible::installUpdateHandler(hearEvent);
    }
    ~HearingEvents() { QAccessible::installUpdateHandler(previous); }
    QAccessible::UpdateHandler previous;
};
int heardCount(QAccessible::Event type, const QObject* object) {
    const auto& all = heardEvents();
    return int(std::count_if(all.cbegin(), all.cend(), [&](const HeardEvent& e) { return e.type == type && e.object == object; }));
}
} // namespace

// A sheet opening is heard as a dialog opening, whichever way it shows: the
// dialog starts, then the field that took the focus inside it is announced;
// closing it ends the dialog, once.
TEST_F(KitTest, SheetOpensAndClosesAsADialogForAScreenReader) {
    for (const auto& [size, shown] : {std::pair{QSize(800, 600), CorvantaModalRoute::Presentation::bottomSheet},
                                      std::pair{QSize(1280, 720), CorvantaModalRoute::Presentation::dialog}}) {
        SCOPED_TRACE(size.width());
        KitWindow w(size.width(), size.height());
        // Created after the window, so events from showing the window itself are not in the list.
        const HearingEvents hearing;
        QLineEdit* field = nullptr;
        auto* route = Sheet::open<bool>(
            w.page, Sheet::Kind::form,
            [&](CorvantaModalRoute* r) {
                auto* frame = new SheetFrame(frameOptions(QStringLiteral("heardSheet")), r);
                frame->addToBody(new QLabel(QStringLiteral("Une ligne")));
                field = new QLineEdit;
                field->setObjectName(QStringLiteral("heardSheetField"));
                frame->addToBody(field);
                return frame;
            },
            [](std::optional<bool>) {});
        ASSERT_TRUE(route && field);
        w.settle();
        EXPECT_EQ(route->presentation(), shown);
        EXPECT_EQ(spokenAccessibleName(route), "Fiche") << "the dialog is named by the sheet's title";
        // A copy, because the iterators found in it must stay valid while the live list may still
        // grow.
        const QList<HeardEvent> opened = heardEvents();
        const auto start = std::find_if(opened.cbegin(), opened.cend(), [&](const HeardEvent& e) {
            return e.type == QAccessible::DialogStart && e.object == route;
        });
        ASSERT_NE(start, opened.cend()) << "the sheet starts a dialog";
        EXPECT_EQ(heardCount(QAccessible::DialogStart, route), 1);
        // The search starts at the DialogStart event, so a focus change heard before it does not
        // count: this is what checks the order.
        const auto focusAfter = std::find_if(start, opened.cend(), [](const HeardEvent& e) { return e.type == QAccessible::Focus; });
        ASSERT_NE(focusAfter, opened.cend()) << "the focused field is announced inside the dialog";
        EXPECT_EQ(focusAfter->object, field);
        EXPECT_EQ(heardCount(QAccessible::DialogEnd, route), 0) << "an open sheet has not ended";

        const QPointer<CorvantaModalRoute> closing(route);
        route->closeWithoutValue();
        // Counted before settle(), while the route still exists and the recorded object can be
        // compared with it.
        EXPECT_EQ(heardCount(QAccessible::DialogEnd, closing), 1) << "closing ends the dialog";
        w.settle();
        EXPECT_TRUE(closing.isNull());
        // By now the route is deleted and its recorded pointer is null, so the ends are counted by
        // type alone.
        EXPECT_EQ(std::count_if(heardEvents().cbegin(), heardEvents().cend(),
                                [](const HeardEvent& e) { return e.type == QAccessible::DialogEnd; }),
                  1);
    }
}

namespace {
// Counts the style changes a widget and its children receive: a tree moved
// under the application's style sheet gets one each, and is polished again.
struct StyleChanges : QObject {
    int count = 0;
    // Returning false passes the event on, so watching does not alter how the widgets behave.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StyleChange) ++count;
        return false;
    }
    // Covers the children that exist at the time of the call; a child added later is not watched,
    // so call it once the tree is complete.
    void watch(QWidget* w) {
        w->installEventFilter(this);
        for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(this);
    }
};
} // namespace

// A sheet's frame is built where it will show, so opening it does not move
// (and style again) a tree already built; one shown on the next turn stays out
// of sight until that turn, is announced then, and a close before it never shows.
TEST_F(KitTest, SheetFramesAreBuiltInPlaceAndASheetShownOnTheNextTurnWaitsForIt) {
    KitWindow w;
    // Moving a widget causes a style change because of this style sheet. Without one, the count of
    // zero below would prove nothing.
    ASSERT_FALSE(qApp->styleSheet().isEmpty()) << "the theme's style sheet, as in the program";
    for (const bool nextTurn : {false, true}) {
        SCOPED_TRACE(nextTurn ? "next turn" : "at once");
        const HearingEvents hearing;
        StyleChanges changes;
        QWidget* builtIn = nullptr;
        Sheet::Presentation p;
        p.showOnNextTurn = nextTurn;
        auto* route = Sheet::open<bool>(
            w.page, Sheet::Kind::form, p,
            [&](CorvantaModalRoute* r) {
                auto* frame = new SheetFrame(frameOptions(QStringLiteral("placedSheet")), r);
                // The parent the frame got from its constructor, to be compared with its parent
                // once the sheet is open.
                builtIn = frame->parentWidget();
                auto* field = new QLineEdit;
                field->setObjectName(QStringLiteral("placedSheetField"));
                frame->addToBody(field);
                // The first polish is done before the counting starts, so only styling caused by
                // opening the sheet is counted.
                frame->ensurePolished();
                changes.watch(frame);
                return frame;
            },
            [](std::optional<bool>) {});
        ASSERT_TRUE(route && builtIn);
        EXPECT_EQ(route->content()->parentWidget(), builtIn) << "the frame stays where it was built";
        EXPECT_EQ(changes.count, 0) << "nothing of the built frame was styled again";
        // Tested before any event runs: the plain sheet is visible already, and the one for the
        // next turn is neither visible nor announced.
        EXPECT_EQ(route->isVisible(), !nextTurn);
        EXPECT_EQ(heardCount(QAccessible::DialogStart, route), nextTurn ? 0 : 1);
        w.settle();
        QTRY_VERIFY(route->isVisible());
        EXPECT_EQ(heardCount(QAccessible::DialogStart, route), 1);
        EXPECT_EQ(w.window->focusWidget(), w.find<QLineEdit>("placedSheetField")) << "the first field has the focus once shown";
        route->closeWithoutValue();
        w.settle();
    }
    // Closed on the turn it opened: it never shows.
    Sheet::Presentation p;
    // This part has a fresh Presentation, since those of the loop ended with their rounds.
    p.showOnNextTurn = true;
    QPointer<CorvantaModalRoute> route = Sheet::open<bool>(
        w.page, Sheet::Kind::form, p, [](CorvantaModalRoute*) { return new QLabel(QStringLiteral("Une ligne")); },
        [](std::optional<bool>) {});
    ASSERT_TRUE(route);
    bool everShown = false;
    // Connecting after open() is early enough, because the sheet waits for the next turn before it
    // shows.
    QObject::connect(route, &CorvantaModalRoute::presented, [&] { everShown = true; });
    route->closeWithoutValue();
    // Gives the queued show time to run, so that a show not cancelled by the close would be
    // noticed.
    QTest::qWait(50);
    w.settle();
    EXPECT_FALSE(everShown);
    EXPECT_TRUE(route.isNull());
}

// The frame makes its header, body and footer where they show, none apart and
// moved in, and they show as they always did: the header above the body above
// the footer, the cancel before a submit twice its width (a wide submit), and
// Tab from the close button to cancel, then submit.
TEST_F(KitTest, SheetFrameMakesItsPartsInPlaceAndShowsThemInTheirOrder) {
    KitWindow w;
    // Created before the sheet is opened, so that it is there while the frame builds its parts.
    MovedParts moved;
    SheetFrame::Options o = frameOptions(QStringLiteral("placedParts"));
    o.subtitle = Tr3::untranslated(u"Un sous-titre");
    o.wideSubmit = true;
    SheetFrame* frame = nullptr;
    Sheet::open<bool>(
        w.page, Sheet::Kind::form,
        [&](CorvantaModalRoute* r) {
            frame = new SheetFrame(o, r);
            // Giving the field the body's own parent from the start means that addToBody has
            // nothing to move.
            auto* field = new QLineEdit(frame->bodyParent());
            field->setObjectName(QStringLiteral("placedPartsField"));
            frame->addToBody(field);
            return frame;
        },
        [](std::optional<bool>) {});
    ASSERT_NE(frame, nullptr);
    w.settle();
    EXPECT_EQ(moved.frameParts(frame), QStringList());
    EXPECT_EQ(moved.under(frame), QStringList()) << "the body's field was made in place too";

    auto* title = w.find<QWidget>("sheetTitle");
    auto* subtitle = w.find<QWidget>("sheetSubtitle");
    auto* close = w.find<QWidget>("placedPartsClose");
    auto* body = w.find<QWidget>("placedPartsBody");
    auto* field = w.find<QWidget>("placedPartsField");
    auto* cancel = w.find<QWidget>("placedPartsCancel");
    auto* submit = w.find<QWidget>("placedPartsSubmit");
    ASSERT_TRUE(title && subtitle && close && body && field && cancel && submit);
    // Both helpers map to the frame, since the parts sit in different parents and their own x and
    // y do not compare.
    const auto top = [frame](QWidget* x) { return x->mapTo(frame, QPoint(0, 0)).y(); };
    const auto left = [frame](QWidget* x) { return x->mapTo(frame, QPoint(0, 0)).x(); };
    EXPECT_LT(top(title), top(subtitle));
    EXPECT_LT(top(subtitle) + subtitle->height(), top(body));
    EXPECT_LE(top(body) + body->height(), top(submit));
    // The title's left edge plus its width less one is its last pixel column; the button must
    // begin after it.
    EXPECT_GT(left(close), left(title) + title->width() - 1) << "the close button ends the header's row";
    EXPECT_EQ(top(cancel), top(submit));
    EXPECT_LT(left(cancel) + cancel->width(), left(submit));
    // The tolerance leaves room for rounding: 201 against 100 pixels passes, equal widths do not.
    EXPECT_NEAR(double(submit->width()) / cancel->width(), 2.0, 0.1);
    QList<QWidget*> order;
    // The focus chain is a ring, so the walk ends when it is back at the close button. Widgets
    // other than cancel and submit are skipped, and a repeated one would still be recorded and
    // fail the comparison.
    for (QWidget* x = close->nextInFocusChain(); x && x != close && order.size() < 3; x = x->nextInFocusChain())
        if (x == cancel || x == submit) order << x;
    EXPECT_EQ(order, (QList<QWidget*>{cancel, submit})) << "Tab runs from the close button to cancel, then submit";
}
