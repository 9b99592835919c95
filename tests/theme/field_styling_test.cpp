// The theme's field and scroll bar rules, handed to those widgets alone, draw
// every cascade pixel for pixel as the same rules set on the application did:
// the widget's own sheet and its ancestors' still win over them, whatever
// their selectors. Labels, frames and buttons no sheet names stay with the
// plain style, and moving them costs no styling.
#include "app/theme/corvanta_theme.h"
#include "app/theme/field_styling.h"
#include "framework/theme_styling_faults.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>

namespace {
enum class State { plain, focused, error, disabled, readOnly };

struct CascadeCase {
    const char* name;
    QString aboveSheet; // on the frame around the field
    QString ownSheet;   // on the field itself
    std::function<QWidget*()> make;
    State state;
};

QWidget* lineEdit() { return new QLineEdit(QStringLiteral("Fleurs & Co")); }
QWidget* plainText() { return new QPlainTextEdit(QStringLiteral("Une note\nsur deux lignes")); }
QWidget* combo() {
    auto* c = new QComboBox;
    c->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    return c;
}
QWidget* editableCombo() {
    auto* c = new QComboBox;
    c->setEditable(true);
    c->addItem(QStringLiteral("Saisie"));
    return c;
}
QWidget* spin() {
    auto* s = new QSpinBox;
    s->setValue(12);
    return s;
}
// A scroll area taller inside than out: its scroll bar shows.
QWidget* scrolled() {
    auto* area = new QScrollArea;
    auto* inner = new QLabel(QStringLiteral("Haut\n\n\n\n\n\n\n\n\n\n\n\n\nBas"));
    area->setWidget(inner);
    return area;
}

// The case drawn in a window of its own, as it shows.
QImage drawn(const CascadeCase& c) {
    QWidget window;
    window.resize(360, 150);
    auto* outer = new QVBoxLayout(&window);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("box"));
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    QWidget* field = c.make();
    column->addWidget(field);
    if (!c.aboveSheet.isEmpty()) frame->setStyleSheet(c.aboveSheet);
    if (!c.ownSheet.isEmpty()) field->setStyleSheet(c.ownSheet);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    switch (c.state) {
    case State::plain: break;
    case State::focused:
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        field->setFocus();
        break;
    case State::error:
        field->setProperty("error", true);
        field->style()->unpolish(field);
        field->style()->polish(field);
        break;
    case State::disabled: field->setEnabled(false); break;
    case State::readOnly:
        static_cast<QPlainTextEdit*>(field)->setReadOnly(true);
        field->style()->unpolish(field);
        field->style()->polish(field);
        break;
    }
    QApplication::processEvents();
    return window.grab().toImage();
}

// The same case under the rules set on the application, as the program did.
QImage drawnUnderApplicationSheet(const CascadeCase& c, const QString& rules) {
    installFieldStyling(*qApp, QString());
    qApp->setStyleSheet(rules);
    const QImage image = drawn(c);
    qApp->setStyleSheet(QString());
    installFieldStyling(*qApp, rules);
    return image;
}

class FieldStyling : public ::testing::TestWithParam<CascadeCase> {};
} // namespace

TEST_P(FieldStyling, DrawsAsTheApplicationSheetDid) {
    const CascadeCase& c = GetParam();
    const QString rules = buildCorvantaTheme().styleSheet;
    ASSERT_EQ(installedFieldRules(), rules) << "the theme's field styling, as in the program";
    const QImage now = drawn(c);
    const QImage before = drawnUnderApplicationSheet(c, rules);
    ASSERT_EQ(now.size(), before.size());
    int differing = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != before.pixel(x, y)) ++differing;
    if (differing) {
        now.save(QStringLiteral(CORVANTA_SCREENSHOT_DIR "/field_styling_%1_now.png").arg(QLatin1String(c.name)));
        before.save(QStringLiteral(CORVANTA_SCREENSHOT_DIR "/field_styling_%1_before.png").arg(QLatin1String(c.name)));
    }
    EXPECT_EQ(differing, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cascades, FieldStyling,
    ::testing::Values(
        CascadeCase{"lineEdit", {}, {}, lineEdit, State::plain},
        CascadeCase{"lineEditFocused", {}, {}, lineEdit, State::focused},
        CascadeCase{"lineEditInError", {}, {}, lineEdit, State::error},
        CascadeCase{"lineEditDisabled", {}, {}, lineEdit, State::disabled},
        CascadeCase{"textFocused", {}, {}, plainText, State::focused},
        CascadeCase{"textInError", {}, {}, plainText, State::error},
        CascadeCase{"comboFocused", {}, {}, combo, State::focused},
        CascadeCase{"comboDisabled", {}, {}, combo, State::disabled},
        CascadeCase{"editableComboFocused", {}, {}, editableCombo, State::focused},
        CascadeCase{"spinFocused", {}, {}, spin, State::focused},
        CascadeCase{"scrollBar", {}, {}, scrolled, State::plain},
        // A sheet of its own beats the theme's focus rule, though less precise.
        CascadeCase{"ownBorderlessFocused", {}, QStringLiteral("QLineEdit { background: transparent; border: none; }"), lineEdit, State::focused},
        CascadeCase{"ownBareDeclarations", {}, QStringLiteral("color: #b91c1c; padding: 2px;"), lineEdit, State::focused},
        // So does a sheet above, for the field's state rules and its error border.
        CascadeCase{"aboveBorderFocused", QStringLiteral("QLineEdit { border: 1px solid #16a34a; }"), {}, lineEdit, State::focused},
        CascadeCase{"aboveBorderInError", QStringLiteral("QLineEdit { border: 1px solid #16a34a; }"), {}, lineEdit, State::error},
        CascadeCase{"aboveStarBackground", QStringLiteral("background: #fef3c7; color: #334155;"), {}, combo, State::plain},
        // The one above with an id loses to the field's own, however weighty.
        CascadeCase{"aboveIdOwnFocus", QStringLiteral("#box QLineEdit { border: 3px solid #16a34a; }"),
                    QStringLiteral("QLineEdit:focus { border: 1px solid #2563eb; }"), lineEdit, State::focused},
        // A frameless area keeping its multi-line fields' box, editable or not.
        CascadeCase{"multiLineKeptFocused", QStringLiteral("QAbstractScrollArea { border: none; }") + corvantaMultiLineFieldStyleSheet(), {},
                    plainText, State::focused},
        CascadeCase{"multiLineReadOnly", QStringLiteral("QAbstractScrollArea { border: none; }") + corvantaMultiLineFieldStyleSheet(), {},
                    plainText, State::readOnly},
        // Scroll bar rules of an area's own beat the theme's.
        CascadeCase{"aboveScrollBar",
                    QStringLiteral("QScrollBar:vertical { width: 12px; margin: 4px 2px 4px 0px; } QScrollBar::handle { background: #6366f1; }"), {},
                    scrolled, State::plain}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

// A label, frame or button that no sheet names is drawn by the plain style,
// and moving it to another parent styles it no more; a field is dressed.
TEST(FieldStylingScope, OnlyTheKindsTheRulesNameAreDressed) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Nom"));
    auto* button = new QPushButton(QStringLiteral("Enregistrer"));
    auto* frame = new QFrame;
    auto* field = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button), static_cast<QWidget*>(frame), static_cast<QWidget*>(field)})
        column->addWidget(w);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    EXPECT_FALSE(drawnByStyleSheetStyle(label));
    EXPECT_FALSE(drawnByStyleSheetStyle(button));
    EXPECT_FALSE(drawnByStyleSheetStyle(frame));
    EXPECT_TRUE(drawnByStyleSheetStyle(field));
    EXPECT_EQ(field->styleSheet(), themeRulesFor(field));
    EXPECT_FALSE(themeRulesFor(field).contains(QStringLiteral("QScrollBar")));
    EXPECT_TRUE(ownStyleSheet(field).isEmpty());

    struct StyleChanges : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::StyleChange;
            return false;
        }
    } changes;
    label->installEventFilter(&changes);
    frame->setParent(nullptr);
    label->setParent(frame);
    EXPECT_EQ(changes.count, 0);
    delete frame;

    // A sheet the field's own code sets later is kept under the theme's rules.
    field->setStyleSheet(QStringLiteral("QLineEdit { border: none; }"));
    EXPECT_TRUE(field->styleSheet().startsWith(themeRulesFor(field)));
    EXPECT_EQ(ownStyleSheet(field), QStringLiteral("QLineEdit { border: none; }"));
    field->setStyleSheet(QString());
    EXPECT_EQ(field->styleSheet(), themeRulesFor(field));
}
