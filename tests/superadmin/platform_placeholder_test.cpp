// The placeholder page a console section shows while it has no page of its
// own: no section needs it today, so it is kept working here.
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_sections.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/navigation/platform_placeholder_page.h"
#include "superadmin/platform_screens.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(PlatformPlaceholder, ShowsTheSectionsTitleAndTablesAndOffersNoAction) {
    // Help has no tables, so it covers the empty case: no chip and no caption. A section with
    // tables must show one chip for each and the caption above them.
    for (PlatformSection s : {PlatformSection::storageQuota, PlatformSection::platformActivity, PlatformSection::help}) {
        const PlatformSectionMeta& meta = platformSectionMeta(s);
        PlatformPlaceholderPage page(s);
        page.resize(800, 600);
        page.show();
        EXPECT_EQ(page.section(), s);
        // An assertion that stops the test, because the next line dereferences the same lookup and
        // would crash on null.
        ASSERT_NE(page.findChild<QLabel*>("platformPlaceholderTitle"), nullptr);
        EXPECT_EQ(page.findChild<QLabel*>("platformPlaceholderTitle")->text(), meta.title);
        EXPECT_EQ(page.findChildren<QLabel*>("platformTableChip").size(), meta.tables.size());
        // Compares two booleans: the caption exists exactly when the section lists tables, so an
        // empty list with a caption fails just as a missing caption does.
        EXPECT_EQ(page.findChild<QLabel*>("platformPlaceholderTablesCaption") != nullptr, !meta.tables.isEmpty());
        EXPECT_TRUE(page.findChildren<QAbstractButton*>().isEmpty());
    }
    PlatformPlaceholderPage shown(PlatformSection::storageQuota);
    shown.resize(1280, 720);
    saveScreenshot(&shown, QStringLiteral("console_placeholder_1280x720"));
}

TEST(PlatformPlaceholder, ASectionWithoutAPageOpensIt) {
    // Screens and hooks are registered globally, so both are cleared before the home screen is
    // built. A page left by another test would otherwise open in place of the placeholder.
    PlatformScreens::resetForTesting();
    PlatformConsoleHooks::resetForTesting();
    SuperAdminHomeScreen home;
    home.resize(1280, 720);
    home.selectSection(PlatformSection::storageQuota);
    // The cast gives null when the current page is of another type, which is how a section that
    // has gained its own page would show up here.
    auto* page = qobject_cast<PlatformPlaceholderPage*>(home.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->section(), PlatformSection::storageQuota);
}

} // namespace
