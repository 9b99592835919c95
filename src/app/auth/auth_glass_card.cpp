/*
 * Runs the sign-in form: credentials first, then an e-mail code, an authenticator code or both, as
 * the backend's answers require. The handlers change state fields and call refresh(), which
 * derives the visible step, texts, errors and enabled controls from them. Each verification calls
 * the same login again with the credentials still held in the hidden fields, plus the codes
 * gathered so far. A complete sign-in passes through finishLogin(), which checks the session
 * before signedIn is emitted. Two flags, loading_ and finishing_, keep a second request from
 * starting while one is running.
 */
#include "app/auth/auth_glass_card.h"

#include "app/auth/forgot_password_screen.h"
#include "app/kit/glass_card.h"
#include "app/kit/kit_card.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/corvanta_box.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
const QRegularExpression& emailPattern() {
    static const QRegularExpression re(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return re;
}
// Anchored at both ends, so 012345 passes while 12345 and 12 345 fail.
const QRegularExpression& sixDigits() {
    static const QRegularExpression re(QStringLiteral("^\\d{6}$"));
    return re;
}

// A function and not a constant, so the text is looked up in the language in force when the error
// occurs.
QString required() { return QCoreApplication::translate("AuthGlassCard", "Ce champ est requis"); }
QString signInError() { return QCoreApplication::translate("AuthGlassCard", "Erreur de connexion"); }

// A soft box of a code step: the hint's tone fills it and, lighter, rings it.
CorvantaBox* infoBox(QRgb fill, QRgb tone, QWidget* parent) {
    auto d = CorvantaDecoration::filled(CorvantaRole::color(fill), 16);
    d.withBorder(CorvantaColors::withOpacity(tone, 0.25), 1);
    auto* box = new CorvantaBox(d, parent);
    // buildCodeStep() casts the box's layout back to QHBoxLayout without a check, so the layout
    // set here must stay of that type.
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    row->setSpacing(CorvantaSpace::md);
    return box;
}

QLabel* hintLabel(int weight, QRgb role, QWidget* parent, int size = CorvantaFontSize::label) {
    auto* l = kitLabel({}, corvantaBodyFont(size, QFont::Weight(weight)), CorvantaRole::color(role), parent);
    l->setWordWrap(true);
    return l;
}
} // namespace

// Lays out the header, the credentials, the error box and the button with empty texts;
// retranslate() at the end fills them in. The code step is left out until refresh() needs it.
AuthGlassCard::AuthGlassCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("authGlassCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    surface_ = new KitGlassCard(this);
    outer->addWidget(surface_);
    auto* col = surface_->body();

    // Header row.
    auto* header = new QHBoxLayout;
    header->setSpacing(CorvantaSpace::md);
    back_ = corvantaIconButton(LucideIcons::arrowLeft, 18, CorvantaRole::color(CorvantaRole::textBody), 38,
                               CorvantaRole::color(CorvantaRole::surfaceSunken), 12, surface_);
    back_->setObjectName(QStringLiteral("loginBack"));
    stepIcon_ = new QLabel(surface_);
    stepIcon_->setFixedSize(44, 44);
    stepIcon_->setAlignment(Qt::AlignCenter);
    stepIcon_->setFont(corvantaIconFont(20));
    stepIcon_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLabel { background: @accentSoft; color: @accent; border-radius: 14px; }")));
    title_ = kitLabel({}, corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold),
                      CorvantaRole::color(CorvantaRole::textPrimary), surface_);
    title_->setObjectName(QStringLiteral("loginTitle"));
    subtitle_ = hintLabel(QFont::Medium, CorvantaRole::textMuted, surface_);
    subtitle_->setObjectName(QStringLiteral("loginSubtitle"));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(CorvantaSpace::xxs);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    header->addWidget(back_, 0, Qt::AlignVCenter);
    header->addWidget(stepIcon_, 0, Qt::AlignVCenter);
    header->addLayout(titles, 1);
    col->addLayout(header);
    col->addSpacing(CorvantaSpace::lgPlus);

    // Credentials.
    credentials_ = new QWidget(surface_);
    auto* cc = new QVBoxLayout(credentials_);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(0);
    email_ = new ModernAuthField({}, LucideIcons::mail, credentials_);
    email_->edit()->setObjectName(QStringLiteral("loginEmail"));
    email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    password_ = new ModernAuthField({}, LucideIcons::lock, credentials_);
    password_->edit()->setObjectName(QStringLiteral("loginPassword"));
    password_->edit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    password_->addVisibilityToggle(QStringLiteral("loginPasswordToggle"));
    password_->setObscured(true);
    forgot_ = authTextButton({}, LucideIcons::keyRound, QStringLiteral("loginForgotPassword"), credentials_);
    cc->addWidget(email_);
    cc->addSpacing(CorvantaSpace::mdPlus);
    cc->addWidget(password_);
    cc->addSpacing(CorvantaSpace::xs);
    cc->addWidget(forgot_, 0, Qt::AlignRight);
    col->addWidget(credentials_);

    // This spacer and the one before the button are kept as members because refresh() resizes
    // them. A hidden widget gives up its place in a layout, but a spacer does not.
    gapError_ = new QSpacerItem(0, CorvantaSpace::mdPlus, QSizePolicy::Minimum, QSizePolicy::Fixed);
    col->addItem(gapError_);
    errorBox_ = new AuthErrorBox(QStringLiteral("loginError"), surface_);
    col->addWidget(errorBox_);
    gapSubmit_ = new QSpacerItem(0, CorvantaSpace::mdPlus, QSizePolicy::Minimum, QSizePolicy::Fixed);
    col->addItem(gapSubmit_);
    submit_ = new GradientButton({}, surface_);
    submit_->setObjectName(QStringLiteral("loginSubmit"));
    col->addWidget(submit_);

    connect(submit_, &QAbstractButton::clicked, this, [this] { handleLogin(); });
    // textEdited reports only the user's typing, not setText(). The first keystroke after an error
    // removes it; later ones find none and skip the refresh.
    connect(email_->edit(), &QLineEdit::textEdited, this, [this] {
        if (emailError_) {
            emailError_.reset();
            refresh();
        }
    });
    connect(password_->edit(), &QLineEdit::textEdited, this, [this] {
        if (passwordError_) {
            passwordError_.reset();
            refresh();
        }
    });
    connect(email_->edit(), &QLineEdit::returnPressed, this, [this] { password_->edit()->setFocus(); });
    connect(password_->edit(), &QLineEdit::returnPressed, this, [this] {
        if (!loading_) handleLogin();
    });
    connect(back_, &QToolButton::clicked, this, [this] { backFromOtp(); });
    connect(forgot_, &QAbstractButton::clicked, this, [this] { ForgotPasswordScreen::open(this, std::nullopt, {}); });

    // Ends in refresh(), so this also sets the first step's visibility.
    retranslate();
}

// The code steps, built when the backend first asks for a code: most
// sign-ins never show them, and they cost the card's first frame.
void AuthGlassCard::buildCodeStep() {
    codeStep_ = new QWidget(surface_);
    auto* cs = new QVBoxLayout(codeStep_);
    cs->setContentsMargins(0, 0, 0, 0);
    cs->setSpacing(0);
    otpInfo_ = infoBox(CorvantaRole::accentSoft, CorvantaRole::accent, codeStep_);
    {
        auto* l = static_cast<QHBoxLayout*>(otpInfo_->layout());
        l->addWidget(corvantaIcon(LucideIcons::mailCheck, 20, CorvantaRole::color(CorvantaRole::accent), otpInfo_),
                     0, Qt::AlignTop);
        auto* t = new QVBoxLayout;
        t->setSpacing(CorvantaSpace::hairline);
        otpInfoTitle_ = hintLabel(QFont::Bold, CorvantaRole::textPrimary, otpInfo_);
        otpInfoEmail_ = hintLabel(QFont::Bold, CorvantaRole::accent, otpInfo_);
        otpInfoEmail_->setObjectName(QStringLiteral("loginOtpEmail"));
        otpInfoHint_ = hintLabel(QFont::Medium, CorvantaRole::textMuted, otpInfo_, CorvantaFontSize::caption);
        otpInfoHint_->setObjectName(QStringLiteral("loginOtpHint"));
        t->addWidget(otpInfoTitle_);
        t->addWidget(otpInfoEmail_);
        t->addWidget(otpInfoHint_);
        l->addLayout(t, 1);
    }
    totpInfo_ = infoBox(CorvantaRole::statusSuccessBg, CorvantaRole::markSuccess, codeStep_);
    {
        auto* l = static_cast<QHBoxLayout*>(totpInfo_->layout());
        l->addWidget(corvantaIcon(LucideIcons::smartphone, 20, CorvantaRole::color(CorvantaRole::statusSuccessFg),
                                  totpInfo_),
                     0, Qt::AlignTop);
        totpInfoText_ = hintLabel(QFont::DemiBold, CorvantaRole::statusSuccessFg, totpInfo_);
        totpInfoText_->setObjectName(QStringLiteral("loginTotpHint"));
        l->addWidget(totpInfoText_, 1);
    }
    pin_ = new CorvOtpPinInput(codeStep_);
    pin_->setObjectName(QStringLiteral("loginCode"));
    // Any change in the boxes withdraws the error of the previous attempt. clear() triggers this
    // too, which is why the verify methods put their message back after emptying the boxes.
    pin_->setOnChanged([this](const QString&) {
        if (pinError_ || error_) {
            pinError_ = false;
            error_.reset();
            refresh();
        }
    });
    resend_ = authTextButton({}, LucideIcons::refreshCw, QStringLiteral("loginResendCode"), codeStep_);
    cs->addWidget(otpInfo_);
    cs->addWidget(totpInfo_);
    cs->addSpacing(CorvantaSpace::cardSide);
    cs->addWidget(pin_);
    gapResend_ = new QSpacerItem(0, CorvantaSpace::smPlus, QSizePolicy::Minimum, QSizePolicy::Fixed);
    cs->addItem(gapResend_);
    cs->addWidget(resend_, 0, Qt::AlignHCenter);
    connect(resend_, &QAbstractButton::clicked, this, [this] { resendLoginOtp(); });
    // The code step goes right after the credentials, so it takes their place while they are
    // hidden and keeps the error box below it.
    QBoxLayout* col = surface_->body();
    col->insertWidget(col->indexOf(credentials_) + 1, codeStep_);
    // The constructor's retranslate() ran before these labels existed, so they get their texts
    // here.
    retranslateCodeStep();
}

// The authenticator flag is tested first because both flags are set when it follows an e-mail
// code. Clearing totpStep_ alone then brings the e-mail step back.
AuthGlassCard::Step AuthGlassCard::step() const {
    if (totpStep_) return Step::authenticator;
    if (otpStep_) return Step::emailCode;
    return Step::credentials;
}

// Surrounding spaces are dropped from the e-mail, but the password is passed on exactly as typed,
// since a space may belong to it.
QString AuthGlassCard::typedEmail() const { return email_->edit()->text().trimmed(); }
QString AuthGlassCard::typedPassword() const { return password_->edit()->text(); }

void AuthGlassCard::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void AuthGlassCard::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Showing the card again, for example after another page covered it, neither repeats the
    // set-up nor pulls the focus back to the e-mail.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Only the user's own moves count as taking the focus: a page switch (the
    // sign-out) hands it to whatever widget comes first in the new page's chain.
    qApp->installEventFilter(this);
    // The e-mail takes the focus when the page opens, unless the user has put it elsewhere.
    QTimer::singleShot(0, this, [this] { focusEmailUnlessTaken(); });
}

bool AuthGlassCard::event(QEvent* e) {
    // Under a window manager the window becomes active only after it is shown,
    // and the host then hands the focus to its view: the e-mail takes it back
    // on the first activation, unless the user has already moved it.
    if (e->type() == QEvent::WindowActivate && !activatedOnce_ && isVisible()) {
        activatedOnce_ = true;
        focusEmailUnlessTaken();
    }
    return QWidget::event(e);
}

// Watches the whole application but only takes notes: it consumes no event and leaves the result
// to the base class. Once a mouse, Tab, Backtab or shortcut focus lands in this window the flag
// stays set. Focus moved by plain code carries another reason and is ignored, as is focus in
// another window.
bool AuthGlassCard::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && !userMovedFocus_) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        auto* w = qobject_cast<QWidget*>(watched);
        if ((why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
             why == Qt::ShortcutFocusReason) && w && w->window() == window())
            userMovedFocus_ = true;
    }
    return QWidget::eventFilter(watched, e);
}

void AuthGlassCard::focusEmailUnlessTaken() {
    if (!isVisible() || step() != Step::credentials) return;
    // Only a widget the user moved the focus to, and the keyboard can reach,
    // counts as taken: the host's view or the first widget of the page that a
    // page switch picked leave typing going somewhere the user did not choose.
    QWidget* f = window()->focusWidget();
    // The last test leaves out the containers around the card: a host view that holds the focus is
    // not a choice of the user's. A field outside the card reached with Tab does count, and keeps
    // the focus.
    const bool taken = userMovedFocus_ && f && f != email_->edit() && window()->isAncestorOf(f) && f->isVisible() &&
                       (f->focusPolicy() & Qt::TabFocus) && !f->isAncestorOf(this);
    // The reason given is not one that eventFilter() accepts, so this call is not mistaken for a
    // move by the user.
    if (!taken) email_->edit()->setFocus(Qt::ActiveWindowFocusReason);
}

void AuthGlassCard::retranslate() {
    const auto& t = AppLocalizations::current();
    email_->setLabel(QCoreApplication::translate("AuthGlassCard", "Email professionnel"));
    email_->refreshHint();
    password_->setLabel(QCoreApplication::translate("AuthGlassCard", "Mot de passe"));
    password_->setObscured(password_->isObscured());
    setAuthTextButtonText(forgot_, QCoreApplication::translate("AuthGlassCard", "Mot de passe oublié ?"));
    // The code step may not exist yet; buildCodeStep() sets its texts itself when it is made.
    if (codeStep_) retranslateCodeStep();
    submit_->setLabel(t.authContinue());
    back_->setToolTip(QCoreApplication::translate("AuthGlassCard", "Retour"));
    refresh();
}

void AuthGlassCard::retranslateCodeStep() {
    setAuthTextButtonText(resend_, AppLocalizations::current().authResendCode());
    otpInfoTitle_->setText(QCoreApplication::translate("AuthGlassCard", "Code envoyé par email"));
    totpInfoText_->setText(QCoreApplication::translate("AuthGlassCard", "Ouvrez Google Authenticator et saisissez le code à 6 chiffres."));
}

// The one place where state reaches the widgets. It can be called at any time and repeatedly; a
// handler that changes a step, busy or error field must call it afterwards, or the card keeps
// showing the old state.
void AuthGlassCard::refresh() {
    const Step s = step();
    const bool busy = loading_ || finishing_;
    // busyChanged is sent only on a real change. The shown value is stored before the signal goes
    // out, so a slot that leads back here does not send it twice.
    if (busy != busyShown_) {
        busyShown_ = busy;
        emit busyChanged(busy);
    }
    switch (s) {
    case Step::credentials:
        title_->setText(QCoreApplication::translate("AuthGlassCard", "Connexion"));
        subtitle_->setText(QCoreApplication::translate("AuthGlassCard", "Accédez à votre tableau de bord"));
        stepIcon_->setText(lucideGlyph(LucideIcons::logIn));
        break;
    case Step::emailCode:
        title_->setText(QCoreApplication::translate("AuthGlassCard", "Code de sécurité"));
        // The total depends on what follows: with an authenticator code still to come this is step
        // 2 of 3, otherwise it is the last of 2.
        subtitle_->setText(totpAfterOtp_ ? QCoreApplication::translate("AuthGlassCard", "Étape 2 sur 3")
                                         : QCoreApplication::translate("AuthGlassCard", "Étape 2 sur 2 · Vérification email"));
        stepIcon_->setText(lucideGlyph(LucideIcons::mailCheck));
        break;
    case Step::authenticator:
        title_->setText(QCoreApplication::translate("AuthGlassCard", "Authenticator"));
        subtitle_->setText(QCoreApplication::translate("AuthGlassCard", "Étape 3 sur 3 · 2FA"));
        stepIcon_->setText(lucideGlyph(LucideIcons::shieldCheck));
        break;
    }
    const bool inCode = s != Step::credentials;
    // Built before the block below, which sets up its widgets. Once made it stays and is only
    // shown or hidden.
    if (inCode && !codeStep_) buildCodeStep();
    back_->setVisible(inCode);
    back_->setEnabled(!busy);
    credentials_->setVisible(!inCode);
    if (codeStep_) {
        codeStep_->setVisible(inCode);
        otpInfo_->setVisible(s == Step::emailCode);
        totpInfo_->setVisible(s == Step::authenticator);
        resend_->setVisible(s == Step::emailCode);
        resend_->setEnabled(!busy);
        otpInfoEmail_->setText(otpEmail_.value_or(QString()));
        otpInfoHint_->setText(totpAfterOtp_ ? QCoreApplication::translate("AuthGlassCard", "Puis vous validerez avec Authenticator.")
                                            : QCoreApplication::translate("AuthGlassCard", "Saisissez les 6 chiffres (vérifiez les spams)."));
        pin_->setInputEnabled(!busy);
        pin_->setHasError(pinError_);
        // The same boxes serve both codes, so the current step decides which verification a
        // complete code starts. While a request runs or the credentials show, no handler is set
        // and filling the boxes sends nothing.
        if (busy || !inCode) pin_->setOnCompleted({});
        else if (s == Step::emailCode) pin_->setOnCompleted([this](const QString& c) { verifyOtpAndLogin(c); });
        else pin_->setOnCompleted([this](const QString& c) { verifyTotpAndLogin(c); });
        gapResend_->changeSize(0, s == Step::emailCode ? CorvantaSpace::smPlus : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A spacer's changed size takes effect only once its layout is invalidated; the same holds
        // for the gaps of the main column below.
        codeStep_->layout()->invalidate();
    }
    email_->setErrorText(emailError_);
    password_->setErrorText(passwordError_);
    email_->edit()->setReadOnly(busy);
    password_->edit()->setReadOnly(busy);
    errorBox_->setMessage(error_);
    submit_->setVisible(!inCode);
    submit_->setBusy(busy);
    // Gaps go with what they separate, so a step without them ends tight.
    const bool hasError = error_ && !error_->isEmpty();
    // On the credentials step both gaps are open. On a code step the button is hidden, so the
    // second gap closes and the first opens only for an error message.
    gapError_->changeSize(0, hasError || !inCode ? CorvantaSpace::mdPlus : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gapSubmit_->changeSize(0, !inCode ? CorvantaSpace::mdPlus : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    surface_->body()->invalidate();
    if (s != shownStep_) {
        // A new step: its first input takes the focus, so typing goes on there.
        shownStep_ = s;
        // Delayed to the next turn of the event loop, so the caller can finish first, such as
        // emptying the boxes after refresh(). The state is tested again then, because the card may
        // have been hidden or a new request started.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() || loading_) return;
            if (step() == Step::credentials) email_->edit()->setFocus();
            else if (pin_ && pin_->isInputEnabled()) pin_->box(0)->setFocus();
        });
    }
}

void AuthGlassCard::setLoading(bool loading) {
    loading_ = loading;
    refresh();
}

// Does nothing before the first code step is built. When boxes are emptied the change callback
// runs and clears error_ and pinError_, so set an error that must stay after this call.
void AuthGlassCard::clearCodeInput() {
    if (pin_) pin_->clear();
}

// Expects the trimmed text. Empty input is tested first, so it is reported as required and not as
// invalid. The result is only stored; the caller has to refresh to show it.
bool AuthGlassCard::validateEmail(const QString& email) {
    if (email.isEmpty()) emailError_ = required();
    else if (!emailPattern().match(email).hasMatch())
        emailError_ = AppLocalizations::current().authInvalidEmail();
    else emailError_.reset();
    return !emailError_;
}

bool AuthGlassCard::validatePassword(const QString& password) {
    if (password.isEmpty()) passwordError_ = required();
    else passwordError_.reset();
    return !passwordError_;
}

// Sends the first request, without codes. The answer leads to the e-mail code, the authenticator
// code, the end of the sign-in or an error.
void AuthGlassCard::handleLogin() {
    if (loading_ || finishing_) return;
    const QString email = typedEmail();
    const QString password = typedPassword();
    // The password is checked only once the e-mail passes, so with both fields empty only the
    // e-mail is marked at first.
    if (!validateEmail(email)) {
        refresh();
        return;
    }
    if (!validatePassword(password)) {
        refresh();
        return;
    }
    loading_ = true;
    error_.reset();
    pinError_ = false;
    refresh();
    ApiService::instance().login(email, password, {}, this, [this, email](ApiLoginResult r) {
        // Tested before the authenticator because an answer may ask for both. The e-mail code then
        // comes first, and totpAfterOtp_ remembers that another step follows.
        if (r.success && r.requiresOtp) {
            loading_ = false;
            otpStep_ = true;
            totpStep_ = false;
            totpAfterOtp_ = r.requiresTotp;
            // The address shown is the one the backend names, or the typed one if it names none.
            otpEmail_ = r.email && !r.email->isEmpty() ? *r.email : email;
            refresh();
            return;
        }
        // Only an authenticator code is asked for. Any earlier e-mail code is dropped, so
        // verifyTotpAndLogin() sends an empty one in its place.
        if (r.success && r.requiresTotp) {
            loading_ = false;
            otpStep_ = false;
            totpStep_ = true;
            emailOtpCode_.clear();
            totpAfterOtp_ = false;
            error_.reset();
            refresh();
            clearCodeInput();
            return;
        }
        loading_ = false;
        if (r.success) error_.reset();
        else error_ = r.error && !r.error->isEmpty() ? *r.error : signInError();
        refresh();
        if (r.success) {
            finishLogin(r);
            return;
        }
        // Ready for another try.
        password_->edit()->setFocus();
        password_->edit()->selectAll();
    });
}

// There is no separate resend request: logging in again without a code makes the backend ask for
// one anew.
void AuthGlassCard::resendLoginOtp() {
    if (loading_ || finishing_) return;
    const QString email = typedEmail();
    loading_ = true;
    error_.reset();
    pinError_ = false;
    refresh();
    ApiService::instance().login(email, typedPassword(), {}, this, [this, email](ApiLoginResult r) {
        loading_ = false;
        // Being asked for a code is the expected answer here. Anything else, even a success
        // without that request, ends in an error message and leaves the step as it is.
        if (r.success && r.requiresOtp) {
            otpEmail_ = r.email && !r.email->isEmpty() ? *r.email : email;
            refresh();
            clearCodeInput();
            return;
        }
        error_ = r.error && !r.error->isEmpty() ? *r.error : AppLocalizations::current().authUnableToResend();
        refresh();
    });
}

void AuthGlassCard::verifyOtpAndLogin(const QString& code) {
    if (loading_ || finishing_) return;
    // validateOtpCode() returns a message when it refuses the code and nothing when it accepts it,
    // so a refused code never reaches the backend.
    if (auto message = validateOtpCode(code)) {
        error_ = *message;
        pinError_ = true;
        refresh();
        return;
    }
    loading_ = true;
    error_.reset();
    pinError_ = false;
    refresh();
    // The codes travel as a pair, e-mail code first and authenticator code second; the second is
    // still empty at this point.
    ApiService::instance().login(typedEmail(), typedPassword(), {code, {}}, this, [this, code](ApiLoginResult r) {
        // The e-mail code is accepted but not the end. It is kept because the next request must
        // carry both codes, and otpStep_ stays set so that the back button can return here.
        if (r.success && r.requiresTotp) {
            loading_ = false;
            emailOtpCode_ = code;
            totpStep_ = true;
            pinError_ = false;
            error_.reset();
            refresh();
            clearCodeInput();
            return;
        }
        // A success that still asks for an e-mail code means this one was not accepted, so it is
        // handled like a failure.
        if (!r.success || r.requiresOtp) {
            loading_ = false;
            error_ = r.error && !r.error->isEmpty()
                         ? *r.error
                         : QCoreApplication::translate("AuthGlassCard", "Code invalide ou expiré");
            pinError_ = true;
            refresh();
            // Emptying the boxes notifies a change, which would hide the message again.
            const auto keep = error_;
            clearCodeInput();
            error_ = keep;
            pinError_ = true;
            refresh();
            return;
        }
        loading_ = false;
        refresh();
        finishLogin(r);
    });
}

// Sends the authenticator code together with the stored e-mail code, which is empty when the
// backend asked for the authenticator alone.
void AuthGlassCard::verifyTotpAndLogin(const QString& code) {
    if (loading_ || finishing_) return;
    if (!sixDigits().match(code).hasMatch()) {
        error_ = QCoreApplication::translate("AuthGlassCard", "Code à 6 chiffres requis");
        pinError_ = true;
        refresh();
        return;
    }
    loading_ = true;
    error_.reset();
    pinError_ = false;
    refresh();
    ApiService::instance().login(typedEmail(), typedPassword(), {emailOtpCode_, code}, this, [this](ApiLoginResult r) {
        loading_ = false;
        if (r.success) {
            refresh();
            finishLogin(r);
            return;
        }
        error_ = r.error && !r.error->isEmpty()
                     ? *r.error
                     : QCoreApplication::translate("AuthGlassCard", "Code authenticator incorrect");
        // Emptying the boxes runs the change callback, which clears the message and the mark, so
        // both are set again before the refresh.
        const auto keep = error_;
        clearCodeInput();
        error_ = keep;
        pinError_ = true;
        refresh();
    });
}

// Goes back one step. After an e-mail code, leaving the authenticator returns to that code, since
// otpStep_ is still set; if the authenticator came directly, it returns to the credentials.
// Leaving the e-mail step also forgets its code and the pending third step.
void AuthGlassCard::backFromOtp() {
    if (loading_ || finishing_) return;
    if (totpStep_) {
        totpStep_ = false;
    } else {
        otpStep_ = false;
        emailOtpCode_.clear();
        totpAfterOtp_ = false;
    }
    error_.reset();
    pinError_ = false;
    refresh();
    clearCodeInput();
}

// The identity is applied before the session check and before signedIn, because
// AppRoutes::signedInHome() chooses the home from what ApiService holds. An answer without a user
// type leaves the identity as it was.
void AuthGlassCard::finishLogin(const ApiLoginResult& result) {
    ApiService& api = ApiService::instance();
    if (result.userType && !result.userType->isEmpty()) {
        api.applyLoginIdentity(result.userType, result.roleSlug);
        // The message is stored only when the warning flag is set and the text is not empty;
        // otherwise the value already in ApiService stays.
        if (result.shopAssignmentWarning && result.shopAssignmentMessage && !result.shopAssignmentMessage->isEmpty())
            api.shopAssignmentMessage = result.shopAssignmentMessage;
    }
    // The card stays busy while the session is checked, so a second press
    // cannot start another sign-in; the application opens only on a good check.
    finishing_ = true;
    refresh();
    api.checkSession(this, [this](bool ok) {
        finishing_ = false;
        // There is no refresh on this path, so the card still looks busy while signedIn is handled
        // and the page is replaced.
        if (ok) {
            // The root decides where a signed-in user goes.
            emit signedIn();
            return;
        }
        // The step flags are untouched, so the message appears on the step the user was on and the
        // controls come back for another try.
        error_ = QCoreApplication::translate("AuthGlassCard", "La session n'a pas pu être ouverte. Réessayez.");
        refresh();
    });
}
