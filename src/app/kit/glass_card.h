#pragma once

// The raised card of the sign-in pages (the sign-in card, the password reset):
// the card surface with large rounded corners, the brand gradient strip along
// its top, a soft accent shadow below it, and a padded body column that the
// screen fills. Every value comes from the theme: the fill is the card role,
// the padding the spacing scale.
//
//   auto* card = new KitGlassCard(parent);
//   card->body()->addWidget(title);
//
// Header only: it has no slots or signals of its own.

#include "app/theme/corvanta_roles.h"
#include "app/widgets/auth/auth_form_controls.h"

class KitGlassCard : public AuthSurface {
public:
    explicit KitGlassCard(QWidget* parent = nullptr) : AuthSurface(look(), parent) {}

    static Style look() {
        Style s;
        s.fill = CorvantaRole::color(CorvantaRole::surfaceCard);
        s.radius = CorvantaAuthMetrics::cardRadius;
        s.strip = true;
        s.shadow = true;
        s.padding = {CorvantaSpace::xl, CorvantaSpace::lgPlus, CorvantaSpace::xl, CorvantaSpace::xl};
        return s;
    }
};
