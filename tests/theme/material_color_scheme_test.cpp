/*
 * Checks the colour scheme derived from a seed and the hue, chroma and tone conversion under it.
 * Two tests compare scheme roles with tables of expected colours, within a per-channel tolerance.
 * The others read results back through Hct::fromArgb or lstarFromArgb and check what must hold for
 * them: tone, hue, chroma, or an exact round trip. Each test builds its own schemes and colours,
 * so the order they run in does not matter.
 */
#include "app/theme/material_color_scheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using detail::Hct;
using detail::argbFromHct;
using detail::lstarFromArgb;

std::string hex(QRgb c)
{
    // Eight hex digits and the terminator take 9 of the 16 bytes.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(c));
    return buf;
}

::testing::AssertionResult near(const char* role, QColor actual, QRgb expected, int tolerance)
{
    // The tolerance applies to each channel alone, not to their sum: with 1, 0xFF6851A5 passes for
    // 0xFF6750A4, but 0xFF6950A4 fails on red. Alpha has no tolerance and must be 255, whatever
    // the expected value carries.
    const QRgb a = actual.rgba();
    if (qAlpha(a) == 255 && std::abs(qRed(a) - qRed(expected)) <= tolerance
        && std::abs(qGreen(a) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(a) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << role << " is " << hex(a) << ", expected " << hex(expected);
}

// One row of an expectation table. The pointer to member picks the role out of whichever scheme
// expectRoles built, so a table holds no colours of a particular scheme; the name serves only the
// failure message.
struct Role {
    const char* name;
    QColor MaterialColorScheme::*member;
    QRgb expected;
};

void expectRoles(QRgb seed, int tolerance, const std::vector<Role>& roles)
{
    // The scheme is built once and every row reads from it. A wrong role does not stop the loop,
    // so one run lists all the roles that moved.
    const MaterialColorScheme s = MaterialColorScheme::lightFromSeed(seed);
    for (const Role& r : roles)
        EXPECT_TRUE(near(r.name, s.*(r.member), r.expected, tolerance)) << "seed " << hex(seed);
}

using S = MaterialColorScheme;

// The design kit's baseline tokens came from earlier tooling and differ from
// the current maths by one step in places: allow one step per channel.
TEST(MaterialColorSchemeTest, BaselineSeedGivesTheMaterialBaselineLightScheme)
{
    expectRoles(0xFF6750A4, 1, {
        {"primary", &S::primary, 0xFF6750A4},
        {"onPrimary", &S::onPrimary, 0xFFFFFFFF},
        {"primaryContainer", &S::primaryContainer, 0xFFEADDFF},
        {"onPrimaryContainer", &S::onPrimaryContainer, 0xFF21005D},
        {"secondary", &S::secondary, 0xFF625B71},
        {"tertiary", &S::tertiary, 0xFF7E5260},
        {"surface", &S::surface, 0xFFFFFBFF},
        {"onSurface", &S::onSurface, 0xFF1C1B1E},
        {"surfaceVariant", &S::surfaceVariant, 0xFFE7E0EC},
        {"outline", &S::outline, 0xFF79747E},
    });
}

// A seed far outside what the palettes' tones can hold: exercises the
// gamut-limited branch of the solver on most tones, and every role mapping.
// These are the colour utilities' own published results, matched exactly.
TEST(MaterialColorSchemeTest, HighChromaSeedGivesEveryRole)
{
    expectRoles(0xFFFA2BEC, 0, {
        {"primary", &S::primary, 0xFFAB00A2},
        {"onPrimary", &S::onPrimary, 0xFFFFFFFF},
        {"primaryContainer", &S::primaryContainer, 0xFFFFD7F3},
        {"onPrimaryContainer", &S::onPrimaryContainer, 0xFF390035},
        {"secondary", &S::secondary, 0xFF6E5868},
        {"onSecondary", &S::onSecondary, 0xFFFFFFFF},
        {"secondaryContainer", &S::secondaryContainer, 0xFFF8DAEE},
        {"onSecondaryContainer", &S::onSecondaryContainer, 0xFF271624},
        {"tertiary", &S::tertiary, 0xFF815343},
        {"onTertiary", &S::onTertiary, 0xFFFFFFFF},
        {"tertiaryContainer", &S::tertiaryContainer, 0xFFFFDBD0},
        {"onTertiaryContainer", &S::onTertiaryContainer, 0xFF321207},
        {"error", &S::error, 0xFFBA1A1A},
        {"onError", &S::onError, 0xFFFFFFFF},
        {"errorContainer", &S::errorContainer, 0xFFFFDAD6},
        {"onErrorContainer", &S::onErrorContainer, 0xFF410002},
        {"background", &S::background, 0xFFFFFBFF},
        {"onBackground", &S::onBackground, 0xFF1F1A1D},
        {"surface", &S::surface, 0xFFFFFBFF},
        {"onSurface", &S::onSurface, 0xFF1F1A1D},
        {"surfaceVariant", &S::surfaceVariant, 0xFFEEDEE7},
        {"onSurfaceVariant", &S::onSurfaceVariant, 0xFF4E444B},
        {"outline", &S::outline, 0xFF80747B},
        {"outlineVariant", &S::outlineVariant, 0xFFD2C2CB},
        {"shadow", &S::shadow, 0xFF000000},
        {"scrim", &S::scrim, 0xFF000000},
        {"inverseSurface", &S::inverseSurface, 0xFF342F32},
        {"onInverseSurface", &S::onInverseSurface, 0xFFF8EEF2},
        {"inversePrimary", &S::inversePrimary, 0xFFFFABEE},
    });
    // Pure blue: primary chroma is far below the seed's, hue must still hold.
    expectRoles(0xFF0000FF, 0, {{"primary", &S::primary, 0xFF343DFF}});
}

TEST(MaterialColorSchemeTest, RolesSitAtTheirTones)
{
    const S s = S::lightFromSeed(0xFF4F46E5);
    const struct {
        const char* name;
        QColor S::*member;
        double tone;
    } tones[] = {
        {"primary", &S::primary, 40},     {"primaryContainer", &S::primaryContainer, 90},
        {"onPrimaryContainer", &S::onPrimaryContainer, 10}, {"secondary", &S::secondary, 40},
        {"tertiaryContainer", &S::tertiaryContainer, 90}, {"background", &S::background, 99},
        {"onSurfaceVariant", &S::onSurfaceVariant, 30}, {"outline", &S::outline, 50},
        {"outlineVariant", &S::outlineVariant, 80}, {"inverseSurface", &S::inverseSurface, 20},
        {"inversePrimary", &S::inversePrimary, 80},
    };
    // Rounding to 8-bit channels shifts a colour slightly off its whole tone, hence the half step:
    // primary may measure from 39.5 to 40.5.
    for (const auto& t : tones)
        EXPECT_NEAR(lstarFromArgb((s.*(t.member)).rgb()), t.tone, 0.5) << t.name;
    // Primary keeps the seed's hue; tertiary is turned 60 degrees from it.
    const double seedHue = Hct::fromArgb(0xFF4F46E5).hue;
    // A plain difference is enough here because this blue-violet seed's hue lies far from the
    // point where 360 wraps to 0.
    EXPECT_NEAR(Hct::fromArgb(s.primary.rgb()).hue, seedHue, 2.0);
    // The turn may carry the hue past 360. From 340 it would land on 40, and 40 - 340 + 360 gives
    // 60 again; without the added 360, fmod would keep the sign and return -300.
    EXPECT_NEAR(std::fmod(Hct::fromArgb(s.tertiary.rgb()).hue - seedHue + 360.0, 360.0), 60.0, 3.0);

    // A dull seed still gives a colourful primary (chroma at least 48) while
    // secondary and the neutrals keep their fixed low chroma.
    const S dull = S::lightFromSeed(0xFF77737F);
    // Guards the premise: with a more colourful seed, the primary's chroma below would not show
    // that a minimum was applied.
    ASSERT_LT(Hct::fromArgb(0xFF77737F).chroma, 10.0);
    EXPECT_NEAR(Hct::fromArgb(dull.primary.rgb()).chroma, 48.0, 1.0);
    EXPECT_NEAR(Hct::fromArgb(dull.secondary.rgb()).chroma, 16.0, 1.0);
    // Outline and inverse surface come from separate neutrals, told apart by their chroma of 8 and
    // 4.
    EXPECT_NEAR(Hct::fromArgb(dull.outline.rgb()).chroma, 8.0, 1.0);
    EXPECT_NEAR(Hct::fromArgb(dull.inverseSurface.rgb()).chroma, 4.0, 1.0);
}

TEST(HctTest, EverySampledColourSurvivesARoundTrip)
{
    // Steps of 5 hit both ends of each channel (0 and 255) and the greys.
    int failures = 0;
    // 52 values per channel, so 140,608 colours in all.
    for (int r = 0; r <= 255; r += 5)
        for (int g = 0; g <= 255; g += 5)
            for (int b = 0; b <= 255; b += 5) {
                const QRgb c = qRgb(r, g, b);
                const Hct h = Hct::fromArgb(c);
                const QRgb back = argbFromHct(h.hue, h.chroma, h.tone);
                // The count goes up only on a mismatch, since && skips the increment otherwise.
                // The first five are printed; later ones are still counted for the total checked
                // after the loops.
                if (back != c && ++failures <= 5)
                    ADD_FAILURE() << hex(c) << " came back as " << hex(back);
            }
    EXPECT_EQ(failures, 0);
    // Colours the steps of 5 never reach, with channels such as 3, 21 and 254 just inside the
    // ends.
    for (QRgb c : {0xFFFE0315u, 0xFF15FE03u, 0xFF0315FEu, 0xFF4F46E5u}) {
        const Hct h = Hct::fromArgb(c);
        EXPECT_EQ(hex(argbFromHct(h.hue, h.chroma, h.tone)), hex(c));
    }
}

TEST(HctTest, UnreachableChromaGivesTheMostChromaticColourOfThatHueAndTone)
{
    for (double hue : {15.0, 120.0, 250.0, 330.0}) {
        for (double tone : {20.0, 50.0, 90.0}) {
            // A chroma of 200 is beyond what sRGB holds at these hues and tones, so the solver
            // must give up chroma while keeping the other two.
            const QRgb c = argbFromHct(hue, 200.0, tone);
            const Hct h = Hct::fromArgb(c);
            EXPECT_NEAR(h.tone, tone, 0.5) << hue << "/" << tone;
            // The remainder is signed and takes the short way round: 359 against 1 gives -2, not
            // 358.
            EXPECT_NEAR(std::remainder(h.hue - hue, 360.0), 0.0, 4.0) << hue << "/" << tone;
            // With every channel strictly between 0 and 255 there would still be room for more
            // chroma, so the most chromatic colour must have one at an end.
            const bool onGamutBoundary = qRed(c) == 0 || qRed(c) == 255 || qGreen(c) == 0
                                         || qGreen(c) == 255 || qBlue(c) == 0 || qBlue(c) == 255;
            EXPECT_TRUE(onGamutBoundary) << hex(c);
        }
    }
    // No chroma, or the ends of the tone range, are greys of that L*.
    EXPECT_EQ(hex(argbFromHct(200.0, 0.0, 50.0)), hex(qRgb(119, 119, 119)));
    // Chroma 30 is asked for, yet tone 0 can only be black and tone 100 only white.
    EXPECT_EQ(hex(argbFromHct(40.0, 30.0, 0.0)), hex(0xFF000000));
    EXPECT_EQ(hex(argbFromHct(40.0, 30.0, 100.0)), hex(0xFFFFFFFF));
}

} // namespace
