// The buttons' glyph icons: Qt keeps an icon's scaled pixmaps in its
// program-wide pixmap cache under that icon's key, beyond the icon's life, so
// every button built afresh (each sheet of each sale) must draw through an icon
// already there rather than a new one.
#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

TEST(ButtonIcons, AButtonBuiltAgainDrawsThroughTheSameIcon) {
    auto build = [] {
        auto b = std::make_unique<CorvantaButton>(QStringLiteral("Valider"), CorvantaButton::Look::filled, QColor(0xFF4F46E5));
        b->setLeadingIcon(LucideIcons::checkCircle2, 20);
        b->resize(200, 48);
        (void)b->grab(); // painted, as a shown sheet's button is
        return b->icon().cacheKey();
    };
    const qint64 first = build();
    EXPECT_EQ(build(), first);
    // Another glyph, size or colour is another icon.
    const QIcon base = corvantaButtonIcon(LucideIcons::checkCircle2, 20, QColor(0xFF4F46E5));
    for (const QIcon& other : {corvantaButtonIcon(LucideIcons::coins, 20, QColor(0xFF4F46E5)),
                               corvantaButtonIcon(LucideIcons::checkCircle2, 18, QColor(0xFF4F46E5)),
                               corvantaButtonIcon(LucideIcons::checkCircle2, 20, QColor(0xFFFFFFFF))})
        EXPECT_NE(other.cacheKey(), base.cacheKey());
    EXPECT_EQ(corvantaButtonIcon(LucideIcons::checkCircle2, 20, QColor(0xFF4F46E5)).cacheKey(), base.cacheKey());
}
