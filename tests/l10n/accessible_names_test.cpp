// Accessible names are derived when assistive technology asks: from the
// control's texts of that moment, never over a name the screen set, and with
// Qt's own role, states and actions kept.
#include "app/theme/accessible_names.h"
#include "app/kit/chip.h"
#include "app/kit/tab_bar.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/gtest_qtry.h"
#include "support/test_environment.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {
QAccessibleInterface* accessibleOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// The NameChanged events sent while a test runs, by the object they name.
QList<QObject*> nameChanges;

TEST(AccessibleNames, AreDerivedWhenAskedFromTheTextsOfThatMoment) {
    resetTestEnvironment();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* icon = new QToolButton;
    icon->setText(QString(QChar(0xE1B2))); // an icon-font glyph reads as nothing
    icon->setToolTip(QStringLiteral("Effacer"));
    auto* captioned = new QPushButton(QStringLiteral("&Continuer"));
    captioned->setToolTip(QStringLiteral("Passer à l'étape suivante"));
    auto* named = new QToolButton;
    named->setToolTip(QStringLiteral("Fermer"));
    named->setAccessibleName(QStringLiteral("Fermer la fiche"));
    auto* field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Rechercher"));
    auto* caption = new QLabel(QStringLiteral("Téléphone"));
    auto* captionedField = new QLineEdit;
    caption->setBuddy(captionedField);
    // Asked for before a parent takes it (as an assistive technology does on the first change it hears of).
    auto* early = new QToolButton;
    early->setToolTip(QStringLiteral("Ajouter"));
    ASSERT_NE(accessibleOf(early), nullptr);
    auto* card = new CorvantaTapBox;
    card->setFocusPolicy(Qt::StrongFocus);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(new QLabel(QStringLiteral("Boutique Centre")));
    cardLayout->addWidget(new QLabel(QStringLiteral("12 ventes")));
    // Fields whose placeholder is an example or bullets, under the caption of their form row.
    auto* hostCaption = new QLabel(QStringLiteral("Adresse IP"));
    auto* host = new QLineEdit;
    host->setPlaceholderText(QStringLiteral("192.168.1.100"));
    auto* passwordRow = new QWidget;
    auto* passwordColumn = new QVBoxLayout(passwordRow);
    passwordColumn->addWidget(new QLabel(QStringLiteral("Mot de passe")));
    auto* passwordBox = new QWidget;
    auto* passwordLine = new QHBoxLayout(passwordBox);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    password->setPlaceholderText(QStringLiteral("••••••••"));
    passwordLine->addWidget(password);
    passwordLine->addWidget(new QToolButton); // its eye toggle
    passwordColumn->addWidget(passwordBox);
    auto* example = new QLineEdit; // no caption: an example names nothing, the tooltip does
    example->setPlaceholderText(QStringLiteral("06 12 34 56 78"));
    example->setToolTip(QStringLiteral("Téléphone du client"));
    // A field's own buttons: its action's tooltip names one, an icon that only decorates reads as the field.
    auto* coded = new QLineEdit;
    coded->setAccessibleName(QStringLiteral("Code-barres"));
    QPixmap glyph(16, 16);
    glyph.fill(Qt::gray);
    QAction* scan = coded->addAction(QIcon(glyph), QLineEdit::TrailingPosition);
    scan->setToolTip(QStringLiteral("Scanner un code"));
    QAction* decoration = coded->addAction(QIcon(glyph), QLineEdit::LeadingPosition);
    const auto fieldButton = [coded](const QAction* action) -> QWidget* {
        for (QToolButton* b : coded->findChildren<QToolButton*>())
            if (b->defaultAction() == action) return b;
        return nullptr;
    };
    // A switch drawn without a caption beside its tile's title; one whose
    // box holds another control has no title of its own to take.
    const auto switchRow = [](const QString& title, QWidget* beside, QCheckBox* toggle) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        for (QWidget* w : {(QWidget*)new QLabel(title), beside, (QWidget*)toggle}) row->addWidget(w);
        return box;
    };
    auto* tileSwitch = new QCheckBox;
    auto* tile = switchRow(QStringLiteral("Produit actif"), new QLabel(QStringLiteral("Visible en caisse")), tileSwitch);
    auto* crowdedSwitch = new QCheckBox;
    auto* crowded = switchRow(QStringLiteral("Options"), new QPushButton(QStringLiteral("Détails")), crowdedSwitch);
    for (QWidget* w : {(QWidget*)icon, (QWidget*)captioned, (QWidget*)named, (QWidget*)field, (QWidget*)caption,
                       (QWidget*)captionedField, (QWidget*)early, (QWidget*)card, (QWidget*)hostCaption, (QWidget*)host,
                       (QWidget*)passwordRow, (QWidget*)example, (QWidget*)coded, (QWidget*)tile, (QWidget*)crowded})
        layout->addWidget(w);
    window.show();
    ASSERT_TRUE(fieldButton(scan) && fieldButton(decoration));

    struct Case {
        QWidget* widget;
        const char* spoken;
    } cases[] = {
        {icon, "Effacer"},                          // an icon button by its tooltip
        {captioned, "Continuer"},                   // a caption is read as it stands
        {named, "Fermer la fiche"},                 // the screen's own name is kept
        {field, "Rechercher"},                      // a field by its placeholder
        {captionedField, "Téléphone"},              // or by the label naming it
        {early, "Ajouter"},                         // named once it is a control
        {card, "Boutique Centre, 12 ventes"},       // a card by the texts it shows
        {host, "Adresse IP"},                       // a field by its caption, never an example value
        {password, "Mot de passe"},                 // nor bullets
        {example, "Téléphone du client"},
        {fieldButton(scan), "Scanner un code"},
        {fieldButton(decoration), "Code-barres"},
        {tileSwitch, "Produit actif"},
        {crowdedSwitch, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(spokenAccessibleName(c.widget), QString::fromUtf8(c.spoken)) << c.spoken;

    // Nothing is written onto the widgets: the name follows a new tooltip at once.
    EXPECT_TRUE(icon->accessibleName().isEmpty());
    icon->setToolTip(QStringLiteral("Vider le champ"));
    EXPECT_EQ(spokenAccessibleName(icon), "Vider le champ");

    // Qt's role, actions and text of the control are kept.
    EXPECT_EQ(accessibleOf(icon)->role(), QAccessible::Button);
    ASSERT_NE(accessibleOf(icon)->actionInterface(), nullptr);
    EXPECT_TRUE(accessibleOf(icon)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(accessibleOf(field)->role(), QAccessible::EditableText);
    field->setText(QStringLiteral("thé"));
    ASSERT_NE(accessibleOf(field)->textInterface(), nullptr);
    EXPECT_EQ(accessibleOf(field)->textInterface()->text(0, 3), "thé");
    // The parent lists the control as its child.
    QAccessibleInterface* parent = accessibleOf(icon)->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->child(parent->indexOfChild(accessibleOf(icon))), accessibleOf(icon));

    // A control going away takes its interface along; asking again builds a new one.
    const QAccessible::Id id = QAccessible::uniqueId(accessibleOf(named));
    delete named;
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    auto* again = new QToolButton(&window);
    again->setToolTip(QStringLiteral("Fermer"));
    again->show();
    EXPECT_EQ(spokenAccessibleName(again), "Fermer");
}

// Roles as the controls behave: a chip, card or tile is a button (never a
// filler), one of an exclusive set a radio button; the kit's tabs are tabs.
// While a sheet is open, only the sheet is there for a screen reader.
TEST(AccessibleNames, ControlsAreAnnouncedAsTheyBehaveAndASheetHidesThePageBehind) {
    resetTestEnvironment();
    CorvantaModalRoute::setAnimationsEnabled(false);
    QWidget window;
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    auto* chip = new KitChip(Tr3::untranslated(u"Impayées"), [] {});
    chip->setSelected(true);
    auto* filterChip = new KitChip(Tr3::untranslated(u"Toutes"), [] {});
    filterChip->setProperty("filterKey", QStringLiteral("status"));
    auto* card = new CorvantaTapBox;
    auto* still = new CorvantaTapBox;
    still->setTapEnabled(false);
    auto* day = new QPushButton(QStringLiteral("Jour"));
    auto* week = new QPushButton(QStringLiteral("Semaine"));
    auto* group = new QButtonGroup(&window);
    for (QPushButton* b : {day, week}) {
        b->setCheckable(true);
        group->addButton(b);
    }
    auto* lone = new QPushButton(QStringLiteral("Gras"));
    lone->setCheckable(true);
    auto* tabs = new KitTabBar(QStringLiteral("period"), {{QStringLiteral("day"), Tr3::untranslated(u"Jour")},
                                                          {QStringLiteral("week"), Tr3::untranslated(u"Semaine")}});
    // A link chip opens something: a button, never a check.
    auto* linkChip = new KitChip(Tr3::untranslated(u"Employés"), [] {}, CorvantaRole::accent, KitChip::Look::link);
    linkChip->setSelected(true);
    // A bar a screen renamed still tells which of its tabs is chosen.
    auto* sideTabs = new KitTabBar(QStringLiteral("panel"), {{QStringLiteral("a"), Tr3::untranslated(u"Général")},
                                                             {QStringLiteral("b"), Tr3::untranslated(u"Adresse")}});
    sideTabs->setLook(KitTabBar::Look::list);
    sideTabs->setObjectName(QStringLiteral("panelSideList"));
    sideTabs->setCurrent(1);
    for (QWidget* w : {(QWidget*)chip, (QWidget*)filterChip, (QWidget*)card, (QWidget*)still, (QWidget*)day, (QWidget*)week,
                       (QWidget*)lone, (QWidget*)tabs, (QWidget*)linkChip, (QWidget*)sideTabs})
        layout->addWidget(w);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* weekTab = tabs->findChild<QWidget*>(QStringLiteral("periodTab_week"));
    QWidget* dayTab = tabs->findChild<QWidget*>(QStringLiteral("periodTab_day"));
    ASSERT_TRUE(weekTab && dayTab);
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        const char* what;
    } cases[] = {
        {chip, QAccessible::Button, "chip"},          {filterChip, QAccessible::RadioButton, "a filter's chip"},
        {card, QAccessible::Button, "tappable card"}, {still, QAccessible::Client, "card that takes no tap"},
        {day, QAccessible::RadioButton, "exclusive"}, {lone, QAccessible::CheckBox, "a lone toggle"},
        {tabs, QAccessible::PageTabList, "tab bar"},  {weekTab, QAccessible::PageTab, "tab"},
        {linkChip, QAccessible::Button, "a link chip"}, {sideTabs, QAccessible::PageTabList, "a tab list"},
    };
    for (const Case& c : cases) EXPECT_EQ(accessibleOf(c.widget)->role(), c.role) << c.what;
    EXPECT_TRUE(accessibleOf(chip)->state().checked);
    EXPECT_FALSE(accessibleOf(filterChip)->state().checked);
    EXPECT_TRUE(accessibleOf(dayTab)->state().selected);
    EXPECT_FALSE(accessibleOf(weekTab)->state().selected);
    EXPECT_FALSE(accessibleOf(linkChip)->state().checkable);
    EXPECT_FALSE(accessibleOf(linkChip)->state().checked);
    EXPECT_TRUE(accessibleOf(sideTabs->findChild<QWidget*>(QStringLiteral("panelTab_b")))->state().selected);
    EXPECT_FALSE(accessibleOf(sideTabs->findChild<QWidget*>(QStringLiteral("panelTab_a")))->state().selected);

    EXPECT_FALSE(accessibleOf(card)->state().invisible);
    QPointer<QPushButton> inSheet;
    CorvantaModalRoute* route = CorvantaModalRoute::open(&window, {}, [&](CorvantaModalRoute*) {
        inSheet = new QPushButton(QStringLiteral("Valider"));
        return inSheet.data();
    }, [](std::optional<std::any>) {});
    ASSERT_NE(route, nullptr);
    QTRY_VERIFY(inSheet && inSheet->isVisible());
    EXPECT_TRUE(accessibleOf(card)->state().invisible);
    EXPECT_TRUE(accessibleOf(tabs)->state().invisible);
    EXPECT_FALSE(accessibleOf(inSheet)->state().invisible);
    EXPECT_EQ(accessibleOf(route)->role(), QAccessible::Dialog);
    EXPECT_TRUE(accessibleOf(route)->state().modal);
    EXPECT_FALSE(accessibleOf(&window)->state().invisible);
    route->closeWithoutValue();
    QTRY_VERIFY(!accessibleOf(card)->state().invisible);
    CorvantaModalRoute::setAnimationsEnabled(true);
}

TEST(AccessibleNames, AChangeOfTheTextsANameIsDerivedFromIsAnnounced) {
    resetTestEnvironment();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* icon = new QToolButton;
    icon->setToolTip(QStringLiteral("Effacer"));
    auto* field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Rechercher"));
    auto* caption = new QLabel(QStringLiteral("Téléphone"));
    auto* captionedField = new QLineEdit;
    caption->setBuddy(captionedField);
    auto* card = new CorvantaTapBox;
    card->setFocusPolicy(Qt::StrongFocus);
    auto* cardLayout = new QVBoxLayout(card);
    auto* cardTitle = new QLabel(QStringLiteral("Boutique Centre"));
    cardLayout->addWidget(cardTitle);
    auto* named = new QToolButton;
    named->setToolTip(QStringLiteral("Fermer"));
    named->setAccessibleName(QStringLiteral("Fermer la fiche"));
    for (QWidget* w : {(QWidget*)icon, (QWidget*)field, (QWidget*)caption, (QWidget*)captionedField, (QWidget*)card, (QWidget*)named})
        layout->addWidget(w);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    nameChanges.clear();
    struct Recording {
        Recording() {
            observeAccessibleNameChangesForTesting([](QObject* o) { nameChanges << o; });
        }
        ~Recording() { observeAccessibleNameChangesForTesting({}); }
    } recording;
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    struct Case {
        QWidget* widget;
        std::function<void()> change;
        const char* spoken; // after the change
    } cases[] = {
        {icon, [&] { icon->setToolTip(QStringLiteral("Vider le champ")); }, "Vider le champ"},
        {field, [&] { field->setPlaceholderText(QStringLiteral("Rechercher un client")); }, "Rechercher un client"},
        {captionedField, [&] { caption->setText(QStringLiteral("Portable")); }, "Portable"},
        {card, [&] { cardTitle->setText(QStringLiteral("Boutique Nord")); }, "Boutique Nord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoken);
        (void)spokenAccessibleName(c.widget); // an assistive technology reads the name first
        settle();
        nameChanges.clear();
        c.change();
        QTRY_VERIFY(nameChanges.contains(c.widget));
        EXPECT_EQ(spokenAccessibleName(c.widget), QString::fromUtf8(c.spoken));
    }
    // Nothing changed, nothing announced: a repaint alone sends no event.
    nameChanges.clear();
    icon->repaint();
    field->update();
    settle();
    EXPECT_TRUE(nameChanges.isEmpty());
    // A name the screen set does not follow its tooltip, so no change is announced for it.
    (void)spokenAccessibleName(named);
    named->setToolTip(QStringLiteral("Quitter"));
    settle();
    EXPECT_FALSE(nameChanges.contains(named));
    EXPECT_EQ(spokenAccessibleName(named), "Fermer la fiche");
}
} // namespace
