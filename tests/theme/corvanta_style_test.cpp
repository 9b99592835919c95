// Style sheets written with role names: every name the theme knows becomes its
// colour or size, anything else is left as written.
#include "app/theme/corvanta_roles.h"

#include <gtest/gtest.h>

TEST(CorvantaStyleThemed, RoleNamesBecomeColoursAndSizes) {
    using R = CorvantaRole;
    struct Case {
        const char* in;
        QString out;
    };
    for (const Case& c : {Case{"color:@textMuted", "color:" + R::css(R::textMuted)},
                          Case{"QPushButton{border:1px solid @borderSubtle;font-size:@caption}",
                               "QPushButton{border:1px solid " + R::css(R::borderSubtle) + ";font-size:" +
                                   QString::number(CorvantaType::pixelSize(TypeStyle::caption)) + "px}"},
                          Case{"a@accent@accentAlt", "a" + R::css(R::accent) + R::css(R::accentAlt)},
                          Case{"border-radius:@radius.chip", "border-radius:" + QString::number(CorvantaKitRadii::chip) + "px"},
                          // Unknown names, a lone "@" and plain text stay.
                          Case{"color:@nope; @ x", "color:@nope; @ x"}, Case{"", ""},
                          Case{"background:%1", "background:%1"}})
        EXPECT_EQ(CorvantaStyle::themed(QString::fromUtf8(c.in)), c.out) << c.in;
    // Applied after arg(): the argument's own text is themed too, the markers of arg() are gone.
    EXPECT_EQ(CorvantaStyle::themed(QStringLiteral("color:%1;background:@surfaceCard").arg("@textPrimary")),
              "color:" + R::css(R::textPrimary) + ";background:" + R::css(R::surfaceCard));
}
