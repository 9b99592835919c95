// What the kit guarantees every screen without the screen asking: the wheel
// changes only the focused field, select fields show their choice, texts are
// shown literally, sheets scroll and keep their primary action in view.
#include "kit_test_support.h"
#include "ui_kit/guarantee_support.h"

#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/filters.h"
#include "app/kit/record_list_model.h"
#include "app/kit/sheet.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_select_field.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// A page taller than its window with one field of each kind in it.
struct WheelPage {
    KitWindow win{800, 400};
    QScrollArea* area = new QScrollArea(win.page);
    QComboBox* combo = new QComboBox;
    QSpinBox* spin = new QSpinBox;
    QDoubleSpinBox* decimal = new QDoubleSpinBox;
    QDateEdit* date = new QDateEdit(QDate(2026, 5, 10));
    QTimeEdit* time = new QTimeEdit(QTime(10, 30));
    WheelPage() {
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        combo->addItems({"Pro", "Enterprise", "Starter"});
        spin->setRange(0, 100);
        spin->setValue(50);
        decimal->setRange(0, 100);
        decimal->setValue(5);
        for (QWidget* w : std::initializer_list<QWidget*>{combo, spin, decimal, date, time}) {
            col->addWidget(w);
            col->addSpacing(300);
        }
        area->setWidget(content);
        area->setWidgetResizable(true);
        area->setGeometry(win.page->rect());
        area->show();
        win.settle();
    }
    QList<QWidget*> fields() const { return {combo, spin, decimal, date, time}; }
    QString values() const {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(combo->currentIndex())
            .arg(spin->value())
            .arg(decimal->value())
            .arg(date->date().toString(Qt::ISODate), time->time().toString());
    }
};
} // namespace

TEST_F(KitTest, TheWheelOverAnUnfocusedFieldScrollsThePageAndChangesNothing) {
    WheelPage p;
    const QString before = p.values();
    for (QWidget* field : p.fields()) {
        p.area->ensureWidgetVisible(field);
        p.win.settle();
        const int scroll = p.area->verticalScrollBar()->value();
        wheelTurn(field, scroll > 0 ? 1 : -1);
        p.win.settle();
        EXPECT_EQ(p.values(), before) << field->metaObject()->className();
        EXPECT_NE(p.area->verticalScrollBar()->value(), scroll) << "the page scrolls: " << field->metaObject()->className();
        EXPECT_FALSE(field->hasFocus()) << "a turn does not take the focus";
    }
}

// The focus the user gave lets the wheel turn a field; the focus the program
// gave (a sheet's first field, a window coming back) scrolls the page instead.
TEST_F(KitTest, TheWheelChangesOnlyAFieldTheUserFocused) {
    struct Case {
        Qt::FocusReason reason;
        bool turns;
    };
    for (const Case& c : {Case{Qt::MouseFocusReason, true}, Case{Qt::TabFocusReason, true}, Case{Qt::BacktabFocusReason, true},
                          Case{Qt::OtherFocusReason, false}, Case{Qt::PopupFocusReason, false},
                          Case{Qt::ActiveWindowFocusReason, false}}) {
        SCOPED_TRACE(int(c.reason));
        WheelPage p;
        p.area->ensureWidgetVisible(p.spin);
        p.win.settle();
        p.spin->setFocus(c.reason);
        p.win.settle();
        ASSERT_TRUE(p.spin->hasFocus());
        wheelTurn(p.spin, 1);
        EXPECT_EQ(p.spin->value(), c.turns ? 51 : 50);
        p.combo->setFocus(c.reason);
        p.win.settle();
        wheelTurn(p.combo, -1);
        EXPECT_EQ(p.combo->currentIndex(), c.turns ? 1 : 0);
    }
    // A click in the field gives it the turn, even after the program focused it.
    WheelPage p;
    p.spin->setFocus(Qt::OtherFocusReason);
    p.win.settle();
    QTest::mouseClick(p.spin, Qt::LeftButton, {}, QPoint(4, p.spin->height() / 2));
    wheelTurn(p.spin, 1);
    EXPECT_EQ(p.spin->value(), 51);
}

TEST_F(KitTest, ASelectFieldShowsTheChosenEntryWithoutTheCallersHelp) {
    KitWindow win(1280, 720);
    QList<CorvantaSelectOption<qint64>> options{{0, "— Aucun client —"}, {7, "Fleurs & Co"}, {9, "Jean Dupont"}};
    CorvantaSelectFieldBase::Look look;
    look.label = "Client";
    std::optional<qint64> told;
    auto* field = new CorvantaSelectField<qint64>(look, options, qint64(0), [&](qint64 v) { told = v; }, win.page);
    field->setGeometry(20, 20, 400, 90);
    field->show();
    win.settle();
    ASSERT_EQ(field->shownText(), "— Aucun client —");
    clickWidget(field->box());
    win.settle();
    clickWidget(win.find("selectOption1"));
    win.settle();
    EXPECT_EQ(told, 7);
    EXPECT_EQ(field->value(), 7);
    EXPECT_EQ(field->shownText(), "Fleurs & Co");
}

TEST_F(KitTest, KitTextsShowAnAmpersandAsItIs) {
    KitWindow win(800, 600);
    auto* button = new CorvantaButton("RH & Marketing", CorvantaButton::Look::outlined, Qt::blue, win.page);
    EXPECT_EQ(shownButtonText(button->text()), "RH & Marketing");
    button->setText("Support & contacts");
    EXPECT_EQ(shownButtonText(button->text()), "Support & contacts");
    EXPECT_EQ(button->caption(), "Support & contacts");
    button->setBusy(true);
    button->setBusy(false);
    EXPECT_EQ(shownButtonText(button->text()), "Support & contacts");

    FilterSpec shopFilter = FilterSpec::choice("shop", Tr3::untranslated(u"Boutique"), {{"1", Tr3::untranslated(u"Fleurs & Co")}});
    auto* chips = new FilterChipBar("amp", {shopFilter}, win.page);
    auto* chip = chips->findChild<KitChip*>("ampChip_1");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->labelText(), "Fleurs & Co");
}

TEST_F(KitTest, ACardShowsEveryLineItIsGiven) {
    KitWindow win(800, 600);
    auto* model = new RecordListModel<RowCard>([](const RowCard& c) { return c; }, {}, win.page);
    RowCard one{"T-1 Imprimante", "Fleurs & Co • Jean"};
    RowCard two{"T-2 Caisse", "Fleurs & Co • Jean\nHaute • 12/05/2026"};
    model->replace({one, two});
    auto* view = new KitListView(win.page);
    view->setModel(model);
    view->setGeometry(0, 0, 600, 400);
    view->show();
    win.settle();
    const int h1 = view->visualRect(model->index(0)).height();
    const int h2 = view->visualRect(model->index(1)).height();
    EXPECT_EQ(h1, CardDelegate::rowHeight(one));
    EXPECT_GT(h2, h1) << "the second line gets room of its own";
    EXPECT_EQ(h2, CardDelegate::rowHeight(two));
}

TEST_F(KitTest, ASheetTallerThanTheWindowScrollsInsteadOfSquashingItsFields) {
    KitWindow win(800, 600);
    QList<QLineEdit*> edits;
    QPushButton* apply = nullptr;
    Sheet::open<bool>(win.page, Sheet::Kind::form, [&](CorvantaModalRoute*) {
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        for (int i = 0; i < 20; ++i) {
            auto* e = new QLineEdit;
            e->setMinimumHeight(40);
            col->addWidget(e);
            edits << e;
        }
        apply = new QPushButton("Appliquer");
        col->addWidget(apply);
        return content;
    }, [](std::optional<bool>) {});
    win.settle();
    ASSERT_NE(win.top(), nullptr);
    for (QLineEdit* e : edits) EXPECT_GE(e->height(), 40);
    EXPECT_TRUE(reachable(apply, win.window.get()));
}

namespace {
// A mouse event as the window system delivers it: to the widget under the point.
void mouseAt(QWidget* window, QEvent::Type type, QPoint at, ulong stamp) {
    QWidget* target = window->childAt(at);
    if (!target) target = window;
    const QPointF local = target->mapFrom(window, at);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, target->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    e.setTimestamp(stamp);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}
} // namespace

// The first click of a double click closes the sheet from its submit; the
// second lands where the sheet was and opens nothing behind it. A click
// elsewhere right after is a click.
TEST_F(KitTest, ADoubleClickOnASubmitThatClosesItsSheetOpensNothingBehind) {
    KitWindow win(1280, 720);
    int behind = 0;
    auto* row = new QPushButton("Row", win.page);
    row->setGeometry(win.page->rect());
    row->show();
    QObject::connect(row, &QPushButton::clicked, [&] { ++behind; });
    std::optional<bool> result;
    // A sheet whose submit closes it at once, over the row.
    const auto openSaveSheet = [&] {
        Sheet::open<bool>(win.page, Sheet::Kind::form, [](CorvantaModalRoute* route) {
            auto* b = new QPushButton("Save");
            b->setObjectName("saveNow");
            b->setMinimumHeight(60);
            QObject::connect(b, &QPushButton::clicked, route, [route] { route->close(true); });
            return b;
        }, [&](std::optional<bool> r) { result = r; });
        win.settle();
    };
    openSaveSheet();
    auto* save = win.find<QPushButton>("saveNow");
    ASSERT_NE(save, nullptr);
    const QPoint at = save->mapTo(win.window.get(), save->rect().center());
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    win.settle();
    ASSERT_EQ(result, std::optional<bool>(true));
    ASSERT_TRUE(CorvantaModalRoute::openRoutes(win.window.get()).isEmpty());
    // The click's press came at this time on the events' clock (the test's clock moves on
    // by more than a double click's time after each release, so its clicks never pair).
    const ulong pressed = ulong(QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval);
    mouseAt(win.window.get(), QEvent::MouseButtonPress, at, pressed + 120);
    mouseAt(win.window.get(), QEvent::MouseButtonDblClick, at, pressed + 120);
    mouseAt(win.window.get(), QEvent::MouseButtonRelease, at, pressed + 180);
    EXPECT_EQ(behind, 0) << "the double click's second press is not a click on the row";
    const QPoint elsewhere = at + QPoint(0, 200);
    mouseAt(win.window.get(), QEvent::MouseButtonPress, elsewhere, pressed + 200);
    mouseAt(win.window.get(), QEvent::MouseButtonRelease, elsewhere, pressed + 260);
    EXPECT_EQ(behind, 1);
    // The same spot once the double click's time is over is a click too.
    result.reset();
    openSaveSheet();
    QTest::mouseClick(win.find<QPushButton>("saveNow"), Qt::LeftButton);
    win.settle();
    ASSERT_EQ(result, std::optional<bool>(true));
    const ulong later = ulong(QTest::lastMouseTimestamp);
    mouseAt(win.window.get(), QEvent::MouseButtonPress, at, later);
    mouseAt(win.window.get(), QEvent::MouseButtonRelease, at, later + 60);
    EXPECT_EQ(behind, 2);
}

// An opener that reads before it opens its sheet holds a token: a second
// press meanwhile, or while the sheet is open, gets none.
TEST_F(KitTest, AnOpenerPreparesOneSheetAtATime) {
    KitWindow win(1280, 720);
    Sheet::Preparing first = Sheet::prepare(win.page);
    ASSERT_TRUE(first);
    EXPECT_FALSE(Sheet::prepare(win.page)) << "still reading";
    auto* route = Sheet::open<bool>(win.page, Sheet::Kind::form, [](CorvantaModalRoute*) { return new QWidget; }, [](std::optional<bool>) {});
    first.reset();
    win.settle();
    EXPECT_FALSE(Sheet::prepare(win.page)) << "its sheet is open";
    route->closeWithoutValue();
    win.settle();
    EXPECT_TRUE(Sheet::prepare(win.page));
}
