// Accessible names are derived when assistive technology asks: from the
// control's texts of that moment, never over a name the screen set, and with
// Qt's own role, states and actions kept.
#include "app/theme/accessible_names.h"
#include "app/widgets/corvanta_box.h"
#include "support/gtest_qtry.h"
#include "support/test_environment.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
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
    for (QWidget* w : {(QWidget*)icon, (QWidget*)captioned, (QWidget*)named, (QWidget*)field, (QWidget*)caption,
                       (QWidget*)captionedField, (QWidget*)early, (QWidget*)card})
        layout->addWidget(w);
    window.show();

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
