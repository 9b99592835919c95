#include "superadmin/navigation/platform_placeholder_page.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PlatformPlaceholderPage::PlatformPlaceholderPage(PlatformSection section, QWidget* parent)
    : QWidget(parent), section_(section) {
    setObjectName(QStringLiteral("platformPlaceholder"));
    const PlatformSectionMeta& meta = platformSectionMeta(section);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 16, 16, 24);
    col->setSpacing(14);

    auto* hero = new PlatformGradientCard(content);
    auto* heroCol = new QVBoxLayout(hero);
    heroCol->setContentsMargins(20, 20, 20, 20);
    heroCol->addWidget(new PlatformIconTile(meta.icon, Qt::white, QColor(255, 255, 255, 46), 44, hero), 0, Qt::AlignLeft);
    auto* title = platformLabel(meta.title, corvantaTitleFont(22, QFont::ExtraBold), Qt::white, hero);
    title->setObjectName(QStringLiteral("platformPlaceholderTitle"));
    heroCol->addWidget(title);
    heroCol->addWidget(platformLabel(meta.subtitle, corvantaBodyFont(13), QColor(255, 255, 255, 220), hero));
    col->addWidget(hero);

    auto* card = new PlatformWhiteCard(content);
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(18, 18, 18, 18);
    cardCol->setSpacing(10);
    auto* headRow = new QHBoxLayout;
    headRow->addWidget(new PlatformIconTile(LucideIcons::construction, QColor(0xFF4F46E5), QColor(0xFFEEF2FF), 28, card));
    headRow->addWidget(platformLabel(QStringLiteral("Page en développement"), corvantaTitleFont(15, QFont::Bold),
                                     QColor(0xFF0F172A), card),
                       1);
    cardCol->addLayout(headRow);
    auto* description = platformLabel(meta.description, corvantaBodyFont(13), QColor(0xFF334155), card);
    description->setWordWrap(true);
    cardCol->addWidget(description);
    if (!meta.tables.isEmpty()) {
        auto* caption = platformLabel(QStringLiteral("Tables concernées (base de données)"),
                                      corvantaBodyFont(11, QFont::Bold), QColor(0xFF64748B), card);
        caption->setObjectName(QStringLiteral("platformPlaceholderTablesCaption"));
        cardCol->addWidget(caption);
        auto* chips = new PlatformFlowBox(8, 8, card);
        chips->setObjectName(QStringLiteral("platformPlaceholderTables"));
        for (const QString& table : meta.tables) {
            auto* chip = platformLabel(table, corvantaBodyFont(11, QFont::DemiBold), QColor(0xFF4F46E5), chips);
            chip->setObjectName(QStringLiteral("platformTableChip"));
            chip->setStyleSheet(QStringLiteral("background: #EEF2FF; border-radius: 8px; padding: 4px 8px; color: #4F46E5;"));
            chips->addItem(chip);
        }
        cardCol->addWidget(chips);
    }
    col->addWidget(card);

    auto* note = new QWidget(content);
    note->setStyleSheet(QStringLiteral("background: #F1F5F9; border-radius: 12px;"));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(14, 12, 14, 12);
    noteRow->addWidget(new PlatformIconTile(LucideIcons::info, QColor(0xFF64748B), Qt::transparent, 20, note));
    auto* noteText = platformLabel(QStringLiteral("L'API et l'interface web propriétaire seront branchées ici prochainement."),
                                   corvantaBodyFont(12), QColor(0xFF64748B), note);
    noteText->setWordWrap(true);
    noteRow->addWidget(noteText, 1);
    col->addWidget(note);
    col->addStretch(1);
    scroll->setWidget(content);
}
