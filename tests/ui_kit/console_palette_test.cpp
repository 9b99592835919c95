// The console's palette steps are known to the style sheets by name.
#include "app/theme/console_palette.h"
#include "app/theme/corvanta_roles.h"

#include <gtest/gtest.h>

// Names after an @ in a style sheet become the hex colours of the palette.
TEST(ConsolePalette, StyleSheetsNameTheConsoleSteps) {
    using P = CorvantaConsolePalette;
    struct Case { const char* in; QString out; };
    // The last two sheets hold two names each, so every name must be replaced, not just the first.
    for (const Case& c : {Case{"border:1px solid @red300", "border:1px solid #fca5a5"},
                          Case{"color:@consoleViolet", "color:#6c5ce7"},
                          Case{"background:@indigo300;color:@blue900", "background:#a5b4fc;color:#1e3a8a"},
                          Case{"color:@red800;border-color:@orange300", "color:#991b1b;border-color:#fdba74"}})
        EXPECT_EQ(CorvantaStyle::themed(QString::fromUtf8(c.in)), c.out) << c.in;
    // A constant used from code gives the same lower-case hex form.
    EXPECT_EQ(CorvantaRole::css(P::red400), QStringLiteral("#ef5350"));
}
