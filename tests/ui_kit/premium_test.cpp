#include "kit_test_support.h"

#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/layout_builders.h"

#include <QLineEdit>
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
