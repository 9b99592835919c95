#include "kit_test_support.h"

#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_text_controller.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/layout_builders.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

TEST_F(KitTest, HeroPillOnlyWithLabelAndAction) {
    const auto g = CorvantaGradient::indigo();
    EXPECT_FALSE(CorvantaPremiumHero("T", "S", g, "New", 0xE13D, {}).hasActionPill());
    EXPECT_FALSE(CorvantaPremiumHero("T", "S", g, "", 0xE13D, [] {}).hasActionPill());
    int taps = 0;
    CorvantaPremiumHero hero("T", "S", g, "New", 0xE13D, [&] { ++taps; });
    EXPECT_TRUE(hero.hasActionPill());
    hero.resize(500, 120);
    hero.show();
    clickWidget(hero.findChild<QWidget*>("heroAction"));
    EXPECT_EQ(taps, 1);
}

TEST_F(KitTest, BadgeFillAndEmptyStateButton) {
    const QColor c(0x10B981);
    QColor expected = c;
    expected.setAlphaF(0.12f);
    EXPECT_EQ(CorvantaBadge("Paid", c).fill(), expected);
    EXPECT_EQ(CorvantaBadge("Paid", c, QColor(0xF1F5F9)).fill(), QColor(0xF1F5F9));
    EXPECT_FALSE(CorvantaEmptyState(0xE077, "Nothing", "Add", {}).hasAction());
    EXPECT_TRUE(CorvantaEmptyState(0xE077, "Nothing", "Add", [] {}).hasAction());
}

TEST_F(KitTest, FormFieldKeyboardAndRequiredLabel) {
    CorvantaTextController ctrl("abc");
    CorvantaFormField one(&ctrl, "Code", {}, std::nullopt, 1, true);
    EXPECT_EQ(one.keyboardType(), CorvantaKeyboardType::text);
    EXPECT_EQ(one.shownLabel(), "Code *");
    auto* edit = qobject_cast<QLineEdit*>(one.input());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "abc");
    QTest::keyClicks(edit, "d");
    EXPECT_EQ(ctrl.text(), "abcd");
    CorvantaFormField two(&ctrl, "Address", {}, std::nullopt, 2);
    EXPECT_EQ(two.keyboardType(), CorvantaKeyboardType::multiline);
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(two.input()), nullptr);
    CorvantaFormField phone(&ctrl, "Phone", {}, CorvantaKeyboardType::phone);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(phone.input())->inputMethodHints() & Qt::ImhDialableCharactersOnly);
}

TEST_F(KitTest, FeatureCardBusyIgnoresTaps) {
    int taps = 0;
    CorvantaFeatureActionCard card(0xE412, "AI", "Insights", "Run", [&] { ++taps; }, true, CorvantaGradient::indigo());
    card.resize(300, 240);
    card.show();
    clickWidget(card.findChild<QWidget*>("featureAction"));
    EXPECT_EQ(taps, 0);
    card.setBusy(false);
    clickWidget(card.findChild<QWidget*>("featureAction"));
    EXPECT_EQ(taps, 1);
}

TEST_F(KitTest, ModuleLayoutShowsOneOfSpinnerErrorBody) {
    CorvantaModuleLayout::Config c;
    c.title = "Stock";
    c.loading = true;
    c.error = "Boom";
    EXPECT_EQ(CorvantaModuleLayout(c, new QWidget).shows(), CorvantaModuleLayout::Shows::spinner);
    c.loading = false;
    EXPECT_EQ(CorvantaModuleLayout(c, new QWidget).shows(), CorvantaModuleLayout::Shows::error);
    c.error.clear();
    EXPECT_EQ(CorvantaModuleLayout(c, new QWidget).shows(), CorvantaModuleLayout::Shows::body);
    EXPECT_NEAR(CorvantaModuleLayout::sideMargin(1200), 144, 1e-9);
    EXPECT_NEAR(CorvantaModuleLayout::sideMargin(960), 24, 1e-9);
    EXPECT_NEAR(CorvantaModuleLayout::sideMargin(800), 20, 1e-9);
    EXPECT_NEAR(CorvantaModuleLayout::sideMargin(400), 16, 1e-9);
}

TEST_F(KitTest, StatsRowWrapsFiveItemsAtFiveHundred) {
    QList<CorvantaStatItem> items;
    for (int i = 0; i < 5; ++i) items << CorvantaStatItem{QString("L%1").arg(i), "12", QColor(0x4F46E5)};
    QWidget host;
    auto* row = new CorvantaStatsRow(items, &host);
    row->setGeometry(0, 0, 500, 300);
    host.resize(500, 300);
    host.show();
    QApplication::processEvents();
    const auto cards = row->findChildren<QWidget*>("statCard");
    ASSERT_EQ(cards.size(), 5);
    EXPECT_EQ(cards[0]->width(), 119);
    EXPECT_EQ(cards[3]->y(), cards[0]->y());
    EXPECT_GT(cards[4]->y(), cards[0]->y());
}

namespace {
struct FormFixture {
    KitWindow win{800, 600};
    CorvantaTextController name{"Main"};
    int submits = 0;
    std::function<void(bool)> pending;
    std::optional<std::optional<bool>> result;
    void open(std::optional<QColor> accent = std::nullopt) {
        showCorvantaFormSheet(
            win.page, "New shop", "Name and address", 0xE3E4, {new CorvantaFormField(&name, "Name")}, "Save",
            [this](std::function<void(bool)> done) {
                ++submits;
                pending = std::move(done);
            },
            [this](std::optional<bool> r) { result = r; }, accent);
        win.settle();
    }
};
} // namespace

TEST_F(KitTest, FormSheetSubmitsOnceAndClosesWithTrue) {
    FormFixture f;
    f.open();
    auto* submit = f.win.find<CorvantaButton>("formSubmit");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->accent(), QColor(0x4F46E5));
    clickWidget(submit);
    clickWidget(submit); // busy: ignored
    EXPECT_EQ(f.submits, 1);
    EXPECT_TRUE(submit->isBusy());
    // While the save runs, the sheet cannot be dismissed: its answer must reach the opener.
    QTest::mouseClick(f.win.top(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f.result.has_value());
    f.pending(true);
    ASSERT_TRUE(f.result.has_value());
    EXPECT_EQ(*f.result, std::optional<bool>(true));
}

TEST_F(KitTest, FormSheetStaysOpenOnFalseAndGivesNoValueOnClose) {
    FormFixture f;
    f.open(QColor(0x10B981));
    auto* submit = f.win.find<CorvantaButton>("formSubmit");
    EXPECT_EQ(submit->accent(), QColor(0x10B981));
    saveScreenshot(f.win.window.get(), "form_sheet_800x600");
    auto* input = f.win.find<QLineEdit>("formFieldInput");
    EXPECT_TRUE(input->hasFocus());
    QTest::keyClicks(input, " Street");
    clickWidget(submit);
    f.pending(false);
    EXPECT_FALSE(f.result.has_value());
    EXPECT_FALSE(submit->isBusy());
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_EQ(input->text(), "Main Street");
    clickWidget(f.win.find("sheetClose"));
    ASSERT_TRUE(f.result.has_value());
    EXPECT_FALSE(f.result->has_value());
    EXPECT_EQ(f.name.text(), "Main Street"); // the caller's controller keeps the text
}

TEST_F(KitTest, FormSheetFailingSubmitLeavesItOpen) {
    KitWindow win(800, 600);
    std::optional<std::optional<bool>> result;
    showCorvantaFormSheet(win.page, "T", "S", 0xE3E4, {}, "Save",
                          [](std::function<void(bool)>) { throw std::runtime_error("network"); },
                          [&](std::optional<bool> r) { result = r; });
    win.settle();
    auto* submit = win.find<CorvantaButton>("formSubmit");
    clickWidget(submit);
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(submit->isBusy());
    EXPECT_NE(win.top(), nullptr);
}

TEST_F(KitTest, EntitySectionsDecorationAndCollapsible) {
    auto* edit = new QLineEdit;
    EntityDecoratedField plain(edit, entityInputDecoration("Name"));
    EXPECT_FALSE(plain.hasPrefixIcon());
    EXPECT_TRUE(edit->placeholderText().isEmpty());
    EntityDecoratedField withIcon(new QLineEdit, entityInputDecoration("Mail", "a@b.c", 0xE0CC));
    EXPECT_TRUE(withIcon.hasPrefixIcon());
    EXPECT_FALSE(EntityFormSectionHeader("Identity", {}, 0xE19F).hasSubtitle());

    QWidget host;
    bool expanded = false;
    auto* field = new QLineEdit("kept");
    EntityFormCollapsible* section = nullptr;
    section = new EntityFormCollapsible("More", "Notes, tags", expanded, [&] {
        expanded = !expanded;
        section->setExpanded(expanded);
    }, field, 0xE0CC, &host);
    host.resize(400, 300);
    section->setGeometry(0, 0, 400, 300);
    host.show();
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(section->chevronTurns(), 0);
    clickWidget(section->heading());
    EXPECT_TRUE(field->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(section->chevronTurns(), 0.5, 1000);
    clickWidget(section->heading());
    clickWidget(section->heading());
    EXPECT_EQ(field->text(), "kept");
}

TEST_F(KitTest, ModuleLayoutRefreshWaitsForItsCompletion) {
    std::function<void()> finish;
    int runs = 0;
    CorvantaModuleLayout::Config c;
    c.title = "Stock";
    c.onRefresh = [&](std::function<void()> done) {
        ++runs;
        finish = std::move(done);
    };
    CorvantaModuleLayout layout(c, new QWidget);
    layout.resize(800, 600);
    layout.show();
    QTest::keyClick(&layout, Qt::Key_F5);
    EXPECT_TRUE(layout.isRefreshing());
    QTest::keyClick(&layout, Qt::Key_F5); // one refresh at a time
    EXPECT_EQ(runs, 1);
    finish();
    EXPECT_FALSE(layout.isRefreshing());
}
