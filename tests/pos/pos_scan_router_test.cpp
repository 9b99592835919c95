#include "app/pages/pos/pos_scan_router.h"
#include "pos/pos_keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/gtest_qtry.h"

namespace {
// A till in miniature: the search field and the other kinds of field a till holds.
class ScanRouterTill : public ::testing::Test {
protected:
    void SetUp() override {
        till = std::make_unique<QWidget>();
        auto* col = new QVBoxLayout(till.get());
        search = new QLineEdit;
        search->setObjectName("search");
        field = new QLineEdit;
        field->setObjectName("field");
        spin = new QSpinBox;
        spin->setRange(0, 1000000);
        spin->setValue(5);
        combo = new QComboBox;
        combo->setEditable(true);
        button = new QPushButton("OK");
        for (QWidget* w : {static_cast<QWidget*>(search), static_cast<QWidget*>(field), static_cast<QWidget*>(spin),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(button)})
            col->addWidget(w);
        router = new PosScanRouter(till.get(), search);
        router->onScanned = [this](const QString& code) { scans << code; };
        router->takesStrayKey = [this] { return strayToSearch; };
        router->setActive(true);
        till->show();
        QApplication::setActiveWindow(till.get());
        (void)QTest::qWaitForWindowActive(till.get());
    }
    void focus(QWidget* w) {
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
    }
    static QString textOf(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* s = qobject_cast<QSpinBox*>(w)) return s->cleanText();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        return {};
    }
    std::unique_ptr<QWidget> till;
    QLineEdit* search = nullptr;
    QLineEdit* field = nullptr;
    QSpinBox* spin = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* button = nullptr;
    PosScanRouter* router = nullptr;
    QStringList scans;
    bool strayToSearch = true;
};
} // namespace

TEST_F(ScanRouterTill, ABurstInAnyFieldIsACodeAndNeverReachesTheField) {
    for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(spin), static_cast<QWidget*>(combo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        focus(w);
        const QString before = textOf(w);
        scans.clear();
        posScanBurst("3760001099904");
        EXPECT_EQ(scans, QStringList{"3760001099904"});
        EXPECT_EQ(textOf(w), before);
        // Typing goes on as ever: each key lands, in order.
        if (auto* s = qobject_cast<QSpinBox*>(w)) s->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(w)) c->lineEdit()->selectAll();
        posTypeText("12");
        QTRY_COMPARE(textOf(w), QString("12"));
        EXPECT_EQ(scans.size(), 1);
    }
}

TEST_F(ScanRouterTill, WhatIsTypedReachesTheFieldBeforeTheNextKeyClickOrFocus) {
    focus(field);
    // A burst without Enter is fast typing: it reaches the field whole.
    posKeyStamp() += 1000;
    for (const QChar c : QString("abc")) {
        posKeyStamp() += 1;
        posSendKey(field, c.unicode(), QString(c));
    }
    QTRY_COMPARE(field->text(), QString("abc"));
    // A key that edits comes after the characters typed before it.
    posTypeKey('d');
    posKeyStamp() += 1000;
    posSendKey(field, Qt::Key_Backspace, QString());
    EXPECT_EQ(field->text(), "abc");
    // A typed Enter submits what was typed.
    QSignalSpy submitted(field, &QLineEdit::returnPressed);
    posTypeKey('x');
    posKeyStamp() += 1000;
    posSendKey(field, Qt::Key_Return, "\r");
    EXPECT_EQ(submitted.size(), 1);
    EXPECT_EQ(field->text(), "abcx");
    // A click or a move of the focus: the key typed just before is in the field first.
    posTypeKey('y');
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(field->text(), "abcxy");
    focus(field);
    posTypeKey('z');
    focus(spin);
    EXPECT_EQ(field->text(), "abcxyz");
    EXPECT_TRUE(scans.isEmpty());
}

// A tap on a button (a category chip, "Nouvelle vente") leaves the keyboard
// where it was: the cashier types on into the search. Reached with Tab, the
// button keeps what is typed at it (the case below).
TEST_F(ScanRouterTill, AClickedButtonLeavesTheKeyboardWhereItWas) {
    QSignalSpy pressed(button, &QPushButton::clicked);
    focus(search);
    search->setText("caf");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_TRUE(search->hasFocus());
    posTypeKey('e');
    EXPECT_EQ(search->text(), "cafe");
    // With nothing focused before, what is typed after the tap is a search.
    till->setFocusPolicy(Qt::StrongFocus);
    focus(till.get());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed.size(), 2);
    EXPECT_FALSE(button->hasFocus());
    posTypeKey('7');
    EXPECT_EQ(search->text(), "7");
    // The fields still take the keyboard from a click.
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(ScanRouterTill, StrayKeysGoToTheSearchFieldOnlyWithNoControlFocused) {
    // Nothing but the till has the focus: what is typed is a search.
    till->setFocusPolicy(Qt::StrongFocus);
    focus(till.get());
    posTypeKey('7');
    EXPECT_EQ(search->text(), "7");
    EXPECT_TRUE(search->hasFocus());
    // At a focused button a typed key is dropped ("5" then Enter meant for the
    // button never looks up product 5), Space and Enter are the button's.
    search->clear();
    QSignalSpy pressed(button, &QPushButton::clicked);
    focus(button);
    posTypeKey('5');
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(button->hasFocus());
    posKeyStamp() += 1000;
    posSendKey(button, Qt::Key_Space, " ");
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(button->hasFocus());
    // A scanner's burst at the button is still a code.
    posScanBurst("3760001099904");
    EXPECT_EQ(scans, QStringList{"3760001099904"});
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(pressed.size(), 1);
    // With a sheet open, its buttons keep the keys; a burst is still a code.
    strayToSearch = false;
    focus(button);
    posScanBurst("4000000002");
    EXPECT_EQ(scans, (QStringList{"3760001099904", "4000000002"}));
    EXPECT_TRUE(search->text().isEmpty());
}

TEST_F(ScanRouterTill, WithoutAWedgeScannerKeysGoWhereTheyAreTyped) {
    router->scansEnabled = [] { return false; };
    focus(field);
    posScanBurst("123");
    EXPECT_EQ(field->text(), "123");
    EXPECT_TRUE(scans.isEmpty());
}

// A burst whose next keys wait in the window system's queue while the till is
// busy (a catalogue applied, a sale's answer) reaches the search field after
// the gap of a burst has passed by the screen's clock, its stamps still a
// scanner's few milliseconds apart: it is one code, not its tail.
TEST(PosWedgeInputTest, ABurstHeldUpBehindABusyMomentIsStillOneCode) {
    QLineEdit search;
    search.show();
    PosWedgeInput wedge(&search);
    QStringList scans;
    int typed = 0;
    wedge.onScanned = [&](const QString& code) { scans << code; };
    wedge.onTyped = [&] { ++typed; };
    const QString code = QStringLiteral("4000000000017");
    const struct {
        int heldAfter; // keys handled before the busy moment
        ulong gapMs;   // between the stamps of two keys
        QStringList scans;
    } cases[] = {
        {5, 2, {code}},
        {1, 2, {code}},
        {12, 2, {code}},
        {5, 1000, {}}, // a person typing: no scan, however the screen is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldAfter);
        SCOPED_TRACE(c.gapMs);
        scans.clear();
        search.clear();
        posKeyStamp() += 1000;
        auto key = [&](int k, const QString& text) {
            posKeyStamp() += c.gapMs;
            posSendKey(&search, k, text);
        };
        for (int i = 0; i < code.size(); ++i) {
            if (i == c.heldAfter) QTest::qWait(3 * PosWedgeInput::burstGapMs); // the screen busy, the keys queued
            key(Qt::Key_0 + code.at(i).digitValue(), QString(code.at(i)));
        }
        key(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(scans, c.scans);
    }
    // A run the gap ended still filtered the grid as typed.
    EXPECT_GT(typed, 0);
}
