// The six-box code input, the shared code check and the code dialog.
#include "auth_fixture.h"

#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace {
// Types like a user: each key goes to the box that has the focus.
void typeKeys(const QString& text) {
    // The focus is looked up again for each character, because the input moves it to the next box
    // after a digit. With no focused widget the assertion leaves this helper only; the calling
    // test carries on. Keys are sent as Latin-1, which is enough for the digits and letters used
    // here.
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c.toLatin1());
    }
}

// The two callbacks write into one list, so a test can check their relative order as well as their
// values. They capture this, so the recorder must stay alive and in place for as long as the input
// can call back.
struct Recorder {
    QStringList events; // "changed:<v>" and "completed:<v>" in order
    void attach(CorvOtpPinInput& input) {
        input.setOnChanged([this](const QString& v) { events << "changed:" + v; });
        input.setOnCompleted([this](const QString& v) { events << "completed:" + v; });
    }
    // Matches the text "completed:" within each entry; a "changed:" entry does not contain it and
    // is not counted.
    int completions() const { return int(events.filter("completed:").size()); }
};

// The window is held by value and the input is its child, so destroying this struct deletes the
// input too.
struct PinWindow {
    QWidget window;
    CorvOtpPinInput* input;
    PinWindow() {
        window.resize(420, 120);
        input = new CorvOtpPinInput(&window);
        input->setGeometry(20, 20, 380, 56);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        settle();
    }
    QLineEdit* box(int i) const { return input->box(i); }
    // Gives -1 when none of the six boxes has the focus, which is also how the tests see that the
    // input has let go of it after the last box.
    int focusedBox() const {
        for (int i = 0; i < 6; ++i)
            if (box(i)->hasFocus()) return i;
        return -1;
    }
    // Uses the application clipboard, so whatever it held before is overwritten. The box that gets
    // the focus here is where the spread of digits starts.
    void paste(int i, const QString& text) {
        box(i)->setFocus();
        QGuiApplication::clipboard()->setText(text);
        box(i)->paste();
        settle();
    }
};
} // namespace

TEST(OtpValidation, MessagesByDigitCount) {
    LocaleController::instance().setFromApiCode("en_US", false);
    // The message depends on how many digits there are, not on the length of the text. "12a3" has
    // three digits and is incomplete, "abc" has none and reads like an empty entry, and "12 34 56"
    // has six once the spaces are ignored, so it passes. No value means no error.
    const struct {
        QString code;
        std::optional<QString> message;
    } cases[] = {{"", QString("Enter the code received by email")},
                 {"abc", QString("Enter the code received by email")},
                 {"12a3", QString("Incomplete code (6 digits)")},
                 {"12345", QString("Incomplete code (6 digits)")},
                 {"1234567", QString("Invalid code")},
                 {"12 34 56", std::nullopt},
                 {"123456", std::nullopt}};
    // Prints the tested code on failure, since all rows share this one line.
    for (const auto& c : cases) EXPECT_EQ(validateOtpCode(c.code), c.message) << c.code.toStdString();
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    // Here the texts are passed in explicitly instead of relying on the default argument used in
    // the table above.
    EXPECT_EQ(validateOtpCode("1", lookupAppLocalizations(QLocale(QLocale::Turkish))), "Eksik kod (6 rakam)");
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
    EXPECT_EQ(validateOtpCode("", lookupAppLocalizations(QLocale(QLocale::French))), "Saisissez le code reçu par email");
    // The locale controller is one shared instance, so the language set here would otherwise carry
    // over into later tests.
    LocaleController::instance().resetForTesting();
}

TEST(OtpPinInput, PasteSpreadsOverTheBoxes) {
    struct Case {
        const char* name;
        QString prefill; // typed into the first boxes first
        int box;
        QString pasted;
        QString value;
        int completions;
        int focus; // -1: none
    };
    // Digits fill boxes from the pasted one to the last, and the surplus is dropped. "12345678"
    // into box 3 puts 1, 2 and 3 in boxes 3 to 5: alone that gives "123" and no completion, while
    // after "987" it gives "987123" and completes. The focus leaves once the last box is filled,
    // even if earlier ones are empty; "12 3" stops at box 2, so box 3 gets it.
    const QList<Case> cases = {
        {"separated code into box 0", "", 0, "1-2 3456", "123456", 1, -1},
        {"eight digits into box 3", "", 3, "12345678", "123", 0, -1},
        {"eight digits into box 3 after three", "987", 3, "12345678", "987123", 1, -1},
        {"short paste moves on", "", 0, "12 3", "123", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PinWindow w;
        // Typed before the recorder is attached, so that the events below come from the paste
        // alone.
        typeKeys(c.prefill);
        Recorder r;
        r.attach(*w.input);
        w.paste(c.box, c.pasted);
        EXPECT_EQ(w.input->value(), c.value);
        EXPECT_EQ(r.completions(), c.completions);
        EXPECT_EQ(w.focusedBox(), c.focus);
        // Must stop the test here, because first() and last() below need a list that is not empty.
        ASSERT_FALSE(r.events.isEmpty());
        // One notification for the whole paste, the change before the completion.
        EXPECT_EQ(r.events.first(), "changed:" + c.value);
        if (c.completions) EXPECT_EQ(r.events.last(), "completed:" + c.value);
        // The pasted text must not stay whole in the box that received it.
        for (int i = 0; i < 6; ++i) EXPECT_LE(w.box(i)->text().size(), 1);
    }
}

// One window and one recorder serve the whole test, so each part starts from the state the part
// before it left, and moving a part changes what the later ones expect.
TEST(OtpPinInput, TypingMovesAlongAndBackspaceMovesBack) {
    PinWindow w;
    Recorder r;
    r.attach(*w.input);
    EXPECT_EQ(w.focusedBox(), 0); // the first box takes the focus when shown
    typeKeys("4");
    EXPECT_EQ(w.focusedBox(), 1);
    typeKeys("x"); // a letter changes nothing
    EXPECT_EQ(w.input->value(), "4");
    EXPECT_EQ(w.focusedBox(), 1);
    // The digits land in boxes 1 and 2, giving "427" and leaving the empty box 3 focused for the
    // Backspace.
    typeKeys("27");
    EXPECT_EQ(w.focusedBox(), 3);
    // Backspace in the empty box 3 empties box 2 and focuses it.
    QTest::keyClick(w.box(3), Qt::Key_Backspace);
    EXPECT_EQ(w.input->value(), "42");
    EXPECT_EQ(w.focusedBox(), 2);
    EXPECT_EQ(r.events.last(), "changed:42");
    // Backspace in the empty first box does nothing.
    w.input->clear();
    EXPECT_EQ(r.events.last(), "changed:");
    EXPECT_EQ(w.focusedBox(), 0);
    // Counts events instead of reading the last one, because a second "changed:" would look just
    // like the one already there.
    const int before = int(r.events.size());
    QTest::keyClick(w.box(0), Qt::Key_Backspace);
    EXPECT_EQ(r.events.size(), before);
    // The sixth digit completes; a digit typed after the last one is dropped.
    typeKeys("123456");
    EXPECT_EQ(r.events.last(), "completed:123456");
    EXPECT_EQ(w.focusedBox(), -1);
    w.box(5)->setFocus();
    // Puts the caret behind the digit, so the 9 arrives after it instead of in front.
    w.box(5)->end(false);
    typeKeys("9");
    EXPECT_EQ(w.input->value(), "123456");
    EXPECT_EQ(w.focusedBox(), -1);
    // Deleting a digit reports the shorter value; filling it again completes again.
    w.box(2)->setFocus();
    w.box(2)->end(false);
    // The value joins the filled boxes without marking the gap: "123456" without its 3 reads
    // "12456". The focus stays in box 2, which is why the 3 typed next goes back into its place.
    QTest::keyClick(w.box(2), Qt::Key_Backspace);
    EXPECT_EQ(r.events.last(), "changed:12456");
    typeKeys("3");
    EXPECT_EQ(r.events.last(), "completed:123456");
    // The total covers the whole test. The boxes go from incomplete to full twice, with the typed
    // "123456" and with the refilled 3, so one more completion is reported without such a change.
    EXPECT_EQ(r.completions(), 3);
}

TEST(OtpPinInput, DisabledInputTakesNoFocusOrTyping) {
    QWidget window;
    window.resize(420, 120);
    auto* input = new CorvOtpPinInput(&window);
    // Disabled before the window is shown, since an enabled input gives its first box the focus at
    // that moment.
    input->setInputEnabled(false);
    input->setGeometry(20, 20, 380, 56);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    settle();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(input->box(i)->hasFocus());
    // Sent to the input itself, because no box has the focus for typeKeys to find.
    QTest::keyClicks(input, "123");
    EXPECT_TRUE(input->value().isEmpty());
    // On an enabled input clear() focuses the first box, as the typing test shows; a disabled one
    // must leave the focus alone.
    input->clear();
    EXPECT_FALSE(input->box(0)->hasFocus());
}

// ---------------------------------------------------------------- the dialog

class OtpDialogTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        LocaleController::instance().setFromApiCode("en_US", false);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    void TearDown() override {
        // The dialog lives inside this window and its callbacks capture the fixture, so it goes
        // before the base fixture is torn down.
        window.reset();
        AuthFixture::TearDown();
    }
    // Neither callback answers by itself. Each stores its done function, so a test can look at the
    // dialog while a request is pending and then choose the answer by calling the stored function.
    void open() {
        OtpCodeDialog::show(
            window.get(),
            [this](QObject*, std::function<void(bool)> done) {
                ++resends;
                pendingResend = std::move(done);
            },
            [this](const QString& code, QObject*, std::function<void(std::optional<QString>)> done) {
                verified << code;
                pendingVerify = std::move(done);
            },
            "amina@lumiere.fr", "Check your inbox.", "Security code",
            [this](std::optional<QString> code) {
                // Kept apart from the result, because a cancelled dialog also reports back, with
                // no code.
                closed = true;
                result = code;
            });
        settle();
        dialog = window->findChild<OtpCodeDialog*>();
    }
    // The text counts only while the label's parent is visible, so a hidden message reads as no
    // error.
    QString error() const {
        auto* l = window->findChild<QLabel*>("otpDialogError");
        return l && l->parentWidget()->isVisible() ? l->text() : QString();
    }
    QAbstractButton* button(const char* name) const { return window->findChild<QAbstractButton*>(name); }

    std::unique_ptr<QWidget> window;
    // Does not own the dialog; it is looked up again by each open() and should not be used once
    // that dialog has closed.
    OtpCodeDialog* dialog = nullptr;
    int resends = 0;
    QStringList verified;
    std::function<void(bool)> pendingResend;
    std::function<void(std::optional<QString>)> pendingVerify;
    bool closed = false;
    std::optional<QString> result;
};

TEST_F(OtpDialogTest, RejectedCodeEmptiesBoxesThenAcceptedCodeCloses) {
    open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window->findChild<QLabel*>("otpDialogSentTo")->text(), "amina@lumiere.fr");
    saveScreenshot(window.get(), "otp_dialog_800x600_en");
    // The sixth digit starts the verification by itself, with no button pressed.
    QTest::keyClicks(dialog->input(), "111111");
    ASSERT_EQ(verified, QStringList{"111111"});
    // While verifying, nothing else can start.
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(dialog->input()->isInputEnabled());
    EXPECT_FALSE(button("otpDialogResend")->isEnabled());
    EXPECT_FALSE(button("otpDialogCancel")->isEnabled());
    // A text passed to the stored function refuses the code and is shown as given; passing no
    // value, as further down, accepts it.
    pendingVerify(QString("Code invalide ou expiré"));
    settle();
    EXPECT_EQ(error(), "Code invalide ou expiré");
    EXPECT_TRUE(dialog->input()->value().isEmpty());
    EXPECT_TRUE(dialog->input()->hasError());
    // The first digit after a refusal already removes the message. Five more make six and start
    // the second verification.
    QTest::keyClicks(dialog->input(), "2");
    EXPECT_TRUE(error().isEmpty());
    QTest::keyClicks(dialog->input(), "22222");
    ASSERT_EQ(verified.size(), 2);
    pendingVerify(std::nullopt);
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, QString("222222"));
}

TEST_F(OtpDialogTest, ResendEmptiesBoxesOrShowsItsFailure) {
    open();
    QTest::keyClicks(dialog->input(), "123");
    QTest::mouseClick(button("otpDialogResend"), Qt::LeftButton);
    EXPECT_EQ(resends, 1);
    EXPECT_TRUE(dialog->isBusy());
    // The first request is still unanswered, so this click must not start another.
    QTest::mouseClick(button("otpDialogResend"), Qt::LeftButton);
    EXPECT_EQ(resends, 1);
    // A failed resend keeps the typed "123"; a successful one further down empties the boxes.
    pendingResend(false);
    settle();
    EXPECT_EQ(error(), "Unable to resend code");
    EXPECT_EQ(dialog->input()->value(), "123");
    QTest::mouseClick(button("otpDialogResend"), Qt::LeftButton);
    pendingResend(true);
    settle();
    EXPECT_TRUE(error().isEmpty());
    EXPECT_TRUE(dialog->input()->value().isEmpty());
    // Cancel gives no code, even with digits typed.
    QTest::keyClicks(dialog->input(), "12345");
    QTest::mouseClick(button("otpDialogCancel"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(closed);
    // The result starts out empty as well, so this proves something only together with the closed
    // flag above.
    EXPECT_FALSE(result.has_value());
}

TEST_F(OtpDialogTest, LifetimeNoteMatchesTheBackendsTenMinutes) {
    const struct {
        const char* locale;
        QString note;
    } cases[] = {{"en_US", "One-time code · 10 min"},
                 {"fr_FR", "Code à usage unique · 10 min"},
                 {"tr_TR", "Tek kullanımlık kod · 10 dk"}};
    for (const auto& c : cases) {
        // Set before opening, so that the dialog is built in this language.
        LocaleController::instance().setFromApiCode(c.locale, false);
        open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(window->findChild<QLabel*>("otpDialogLifetime")->text(), c.note) << c.locale;
        QTest::mouseClick(button("otpDialogCancel"), Qt::LeftButton);
        settle();
        // The next round looks the dialog up by type, so it must wait until the old one is gone or
        // it could find that one instead.
        QTRY_VERIFY(window->findChild<OtpCodeDialog*>() == nullptr);
    }
}
