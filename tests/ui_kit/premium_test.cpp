/*
 * Builds the premium widgets and entity form parts directly and checks what they report for given
 * arguments. Several checks read an accessor on a temporary that is not shown. Those on layout,
 * visibility or clicks first size and show the widget or its host, as geometry is settled by then.
 * Click handlers are lambdas over local variables, so an effect can be counted or fed back into
 * the widget.
 */
#include "kit_test_support.h"

#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/layout_builders.h"

#include <QLineEdit>
#include <QToolButton>

TEST_F(KitTest, HeroPillOnlyWithLabelAndAction) {
    const auto g = CorvantaGradient::indigo();
    // The pill needs both parts: here a label has no action, next an action has no label.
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
    // Four cards share the first row: (500 - 3 * 8) / 4 = 119. The fifth drops to a second row.
    EXPECT_EQ(cards[0]->width(), 119);
    EXPECT_EQ(cards[3]->y(), cards[0]->y());
    EXPECT_GT(cards[4]->y(), cards[0]->y());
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
    // Declared before construction because the callback captures the variable by reference and
    // reads it at click time, when it points to the section.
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
    // The chevron turns over time, so the half turn is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(section->chevronTurns(), 0.5, 1000);
    clickWidget(section->heading());
    clickWidget(section->heading());
    EXPECT_EQ(field->text(), "kept");
}
