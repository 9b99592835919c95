#pragma once

// (Built in kit_card.cpp, beside the card pieces it is made of.)
//
// A tile that opens another screen from inside a panel (rate the app, the
// way to the security hub): a leading glyph, a title over a line, a chevron
// at the right; the whole tile takes the tap (mouse, Enter, Space). Looks:
// - tinted: a tint of the accent, the glyph white on a badge of the accent's
//   gradient, the title in the primary text, the line muted;
// - dark: the ink gradient, the glyph, the title and the chevron white, the
//   line subtle.
// Its texts follow the interface language.
//
//   auto* tile = new KitLinkTile({QStringLiteral("settingsAppReview"), LucideIcons::star,
//                                 Tr3("Ctx", "Noter l'app"), Tr3("Ctx", "Avis des stores")},
//                                [=] { ScreenRegistry::open(page, Routes::appReview); });
//
// Object names: the name given (the tile), <name>Title, <name>Line.

#include "app/kit/tr3.h"
#include "app/widgets/corvanta_box.h"

#include <functional>

class KitLinkTile : public CorvantaTapBox {
    Q_OBJECT
public:
    enum class Look { tinted, dark };
    struct Setup {
        QString name;
        char32_t icon = 0;
        Tr3 title;
        Tr3 line;
        Look look = Look::tinted;
    };
    KitLinkTile(Setup setup, std::function<void()> open, QWidget* parent = nullptr);
    Look look() const { return setup_.look; }

protected:
    void changeEvent(QEvent* e) override;

private:
    Setup setup_;
    CorvantaText* title_;
    CorvantaText* line_;
};
