/*
 * Checks the settings and the layout arithmetic that other code builds on: where the API address
 * is taken from, the error for a platform without Firebase options, the width classes with the
 * widths derived from them, and the typed preference store. The environment, the ini directory and
 * the Preferences instance are shared by the whole process, so the tests that touch them reset
 * them before or after. The store is checked through its file: values are written, the store is
 * reset onto the same directory, and they are read again.
 */
#include "core/config/env_config.h"
#include "core/platform/adaptive_breakpoint.h"
#include "core/platform/adaptive_layout.h"
#include "core/prefs/preferences.h"
#include "firebase_options.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(EnvConfigTest, DefaultsThenEnvironmentThenIni) {
    QTemporaryDir dir;
    EnvConfig::setIniDirectoryForTesting(dir.path());
    // A value set in the developer's own shell would hide the default.
    qunsetenv("CORVANTA_API_BASE_URL");
    EXPECT_FALSE(EnvConfig::read("API_BASE_URL").has_value());
    EXPECT_FALSE(EnvConfig::read("anything").has_value());
    EXPECT_EQ(EnvConfig::apiBaseUrl(), EnvConfig::defaultApiBaseUrl());
    EXPECT_TRUE(EnvConfig::defaultApiBaseUrl().startsWith("https://"));

    QFile ini(dir.filePath("corvanta.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[general]\napi_base_url = http://127.0.0.1:8787\n");
    ini.close();
    // The address was already read once as the default, so this also shows that the first answer
    // is not kept.
    EXPECT_EQ(EnvConfig::apiBaseUrl(), "http://127.0.0.1:8787");

    // The ini file is still in place here, so the environment wins over it.
    qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:9999");
    EXPECT_EQ(EnvConfig::apiBaseUrl(), "http://127.0.0.1:9999");
    qunsetenv("CORVANTA_API_BASE_URL");
    EnvConfig::setIniDirectoryForTesting({});
}

TEST(FirebaseOptionsTest, DesktopHasNoOptions) {
    // Caught by hand instead of with EXPECT_THROW, so that the message can be checked for the
    // platform's name.
    try {
        DefaultFirebaseOptions::currentPlatform();
        FAIL() << "expected an error";
    } catch (const UnsupportedPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find(DefaultFirebaseOptions::platformName().toStdString()), std::string::npos);
    }
}

TEST(AdaptiveBreakpointTest, BoundariesBelongToTheUpperClass) {
    using B = AdaptiveBreakpoint;
    // Each limit is the first width of the upper class: 599.99 is compact, 600 is medium. Zero and
    // negative widths fall in the lowest class.
    const std::pair<double, B> cases[] = {
        {599.99, B::compact}, {600, B::medium},   {959.99, B::medium},   {960, B::expanded},
        {1439.99, B::expanded}, {1440, B::wide}, {1919.99, B::wide}, {1920, B::ultraWide},
        {-5, B::compact},     {0, B::compact},
    };
    for (const auto& [w, b] : cases) EXPECT_EQ(adaptiveBreakpointForWidth(w), b) << w;
    EXPECT_FALSE(AdaptiveLayout::isExpandedWidth(959.99));
    EXPECT_TRUE(AdaptiveLayout::isExpandedWidth(960));
    EXPECT_EQ(toString(B::ultraWide), "AdaptiveBreakpoint.ultraWide");
}

// Ordered comparisons with NaN are false, so "below the limit" and "at least the limit" both fail;
// the two answers can therefore disagree.
TEST(AdaptiveBreakpointTest, NotANumberIsUltraWideButNotExpanded) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto m = AdaptiveMetrics::forSize(nan, 100);
    EXPECT_EQ(m.breakpoint, AdaptiveBreakpoint::ultraWide);
    EXPECT_FALSE(AdaptiveLayout::isExpandedWidth(nan));
    EXPECT_FALSE(std::isnan(m.contentMaxWidth()));
    EXPECT_FALSE(std::isnan(m.authFormColumnWidth()));
    EXPECT_GE(AdaptiveMetrics::forSize(-20, 10).contentMaxWidth(), 0);
}

TEST(AdaptiveBreakpointTest, DerivedWidthsChangeFactorAcrossClasses) {
    // The share drops at class edges: 1439 gives 1352.66 (94 %), 1440 gives 1296 (90 %). The ends
    // are held: 960 stays 960 rather than 902.4, and 2200 stops at 1760 where 86 % would give
    // 1892.
    const std::pair<double, double> content[] = {{960, 960},   {1300, 1222}, {1439, 1352.66}, {1440, 1296},
                                                 {1600, 1440}, {1920, 1651.2}, {2200, 1760},  {700, 640}};
    for (const auto& [w, expected] : content)
        EXPECT_NEAR(AdaptiveMetrics::forSize(w, 800).contentMaxWidth(), expected, 1e-9) << w;
    // Here 1300 gives 442 (34 %) and 1440 gives 460.8 (32 %); 2200 stops at 580 instead of 660 (30
    // %), and 500 takes the full width.
    const std::pair<double, double> form[] = {{960, 400},  {1300, 442}, {1440, 460.8},
                                              {1600, 512}, {1920, 576}, {2200, 580}, {500, 500}};
    for (const auto& [w, expected] : form)
        EXPECT_NEAR(AdaptiveMetrics::forSize(w, 800).authFormColumnWidth(), expected, 1e-9) << w;
}

TEST(PreferencesTest, TypedReadsIgnoreOtherTypesAndWritesAreDurable) {
    resetTestEnvironment();
    auto& p = Preferences::instance();
    p.setString("s", "text");
    p.setBool("b", true);
    p.setInt("i", 7);
    p.setDouble("d", 2.5);
    p.setStringList("l", {"a", "b"});

    EXPECT_EQ(p.getString("s").value_or(""), "text");
    EXPECT_FALSE(p.getBool("s").has_value());
    EXPECT_FALSE(p.getString("b").has_value());
    EXPECT_EQ(p.getInt("i").value_or(0), 7);
    // A double is not cut down to an int, but the int 7 below may be read as 7.0.
    EXPECT_FALSE(p.getInt("d").has_value());
    EXPECT_EQ(p.getDouble("i").value_or(0), 7.0);
    EXPECT_EQ(p.getStringList("l").value_or(QStringList{}), (QStringList{"a", "b"}));
    EXPECT_FALSE(p.getStringList("s").has_value());

    // Reload from disk, as the next run would.
    const QString dir = QFileInfo(p.filePath()).absolutePath();
    p.resetForTesting(dir);
    EXPECT_TRUE(p.getBool("b").value_or(false));
    EXPECT_TRUE(p.remove("b"));
    // The second reload shows that the removal reached the file and not just memory.
    p.resetForTesting(dir);
    EXPECT_FALSE(p.contains("b"));
}

TEST(PreferencesTest, DamagedFileReadsAsEmpty) {
    QTemporaryDir dir;
    QFile f(dir.filePath("preferences.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    f.close();
    Preferences::instance().resetForTesting(dir.path());
    EXPECT_TRUE(Preferences::instance().keys().isEmpty());
    // A damaged file must not block the store: it still takes new values.
    EXPECT_TRUE(Preferences::instance().setString("k", "v"));
    // Moves the shared store off the temporary directory, which is deleted when the test ends.
    resetTestEnvironment();
}
