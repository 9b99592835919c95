/*
 * Builds a static, scrollable page from the registry's description of a section: a coloured
 * header, a card with the description and table names, and a closing note. Everything happens in
 * the constructor, which reads the section's meta once; afterwards the page keeps only the section
 * value, so showing another section takes a new page.
 */
#include "superadmin/navigation/platform_placeholder_page.h"

#include "app/theme/corvanta_roles.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "app/kit/kit_card.h"
#include "app/kit/flow_box.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PlatformPlaceholderPage::PlatformPlaceholderPage(PlatformSection section, QWidget* parent)
    : QWidget(parent), section_(section) {
    setObjectName(QStringLiteral("platformPlaceholder"));
    const PlatformSectionMeta& meta = platformSectionMeta(section);
    auto* scroll = new QScrollArea(this);
    // The content follows the viewport's width, so the wrapped texts below break into more lines
    // in a narrow window instead of staying at a fixed width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    // The scroll area reaches the page's edges; the padding belongs to the content's own layout
    // and scrolls with it.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Created without a parent: the scroll area takes ownership at setWidget, the last step, once
    // the layout is filled.
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::mdPlus);

    auto* hero = kitGradientBox(CorvantaShape::hero, false, content);
    auto* heroCol = new QVBoxLayout(hero);
    heroCol->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    // An alpha of 46 out of 255 is about 18 %, so the header's gradient shows through the tile
    // behind the icon.
    heroCol->addWidget(new KitIconTile(meta.icon, QColor(CorvantaRole::textOnAccent), CorvantaPalette::withAlpha(CorvantaPalette::white, 46), 44, hero), 0, Qt::AlignLeft);
    auto* title = kitLabel(meta.title, corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold), QColor(CorvantaRole::textOnAccent), hero);
    title->setObjectName(QStringLiteral("platformPlaceholderTitle"));
    heroCol->addWidget(title);
    heroCol->addWidget(kitLabel(meta.subtitle, corvantaBodyFont(CorvantaFontSize::label), QColor::fromRgba(CorvantaPalette::whiteA87), hero));
    col->addWidget(hero);

    auto* card = new KitCard(content);
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide);
    cardCol->setSpacing(CorvantaSpace::smPlus);
    auto* headRow = new QHBoxLayout;
    headRow->addWidget(new KitIconTile(LucideIcons::construction, QColor(CorvantaPalette::indigo600), QColor(CorvantaPalette::indigo50), 28, card));
    // The stretch of 1 gives the label all the width left beside the icon tile.
    headRow->addWidget(kitLabel(QStringLiteral("Page en développement"), corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold),
                                     QColor(CorvantaPalette::slate900), card),
                       1);
    cardCol->addLayout(headRow);
    auto* description = kitLabel(meta.description, corvantaBodyFont(CorvantaFontSize::label), QColor(CorvantaPalette::slate700), card);
    description->setWordWrap(true);
    cardCol->addWidget(description);
    // A section without tables gets neither the caption nor an empty chip box.
    if (!meta.tables.isEmpty()) {
        auto* caption = kitLabel(QStringLiteral("Tables concernées (base de données)"),
                                      corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold), QColor(CorvantaPalette::slate500), card);
        caption->setObjectName(QStringLiteral("platformPlaceholderTablesCaption"));
        cardCol->addWidget(caption);
        auto* chips = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, card);
        chips->setObjectName(QStringLiteral("platformPlaceholderTables"));
        for (const QString& table : meta.tables) {
            auto* chip = kitLabel(table, corvantaBodyFont(CorvantaFontSize::overline, QFont::DemiBold), QColor(CorvantaPalette::indigo600), chips);
            // The chips share one object name, so a lookup by this name must expect several
            // matches; the box around them has its own.
            chip->setObjectName(QStringLiteral("platformTableChip"));
            chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @indigo50; border-radius: 8px; padding: @space.xs @space.sm; color: @indigo600;")));
            chips->addItem(chip);
        }
        cardCol->addWidget(chips);
    }
    col->addWidget(card);

    auto* note = new QWidget(content);
    note->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @slate100; border-radius: 12px;")));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    noteRow->addWidget(new KitIconTile(LucideIcons::info, QColor(CorvantaPalette::slate500), Qt::transparent, 20, note));
    auto* noteText = kitLabel(QStringLiteral("L'API et l'interface web propriétaire seront branchées ici prochainement."),
                                   corvantaBodyFont(CorvantaFontSize::caption), QColor(CorvantaPalette::slate500), note);
    noteText->setWordWrap(true);
    // The text takes the remaining width, which is what it wraps to.
    noteRow->addWidget(noteText, 1);
    col->addWidget(note);
    // Takes up the spare height, so that on a tall window the blocks stay at the top instead of
    // spreading apart.
    col->addStretch(1);
    scroll->setWidget(content);
}
