/*
 * Walks the user through a password reset in three steps held in step_: 0 asks for the email, 1
 * for the code, 2 for the new password. The widgets of all steps are built once, and refresh()
 * shows those of the current step and derives texts, colours and enabled states from step_,
 * loading_, error_ and pinError_. The main button, Enter and a completed code lead to next(),
 * which sends the code, verifies it or calls reset(). A request sets loading_ until its answer
 * arrives, which blocks a second one meanwhile. The screen reports its result once, through
 * close() or the page stack's callback, with closed_ as the shared latch.
 */
#include "app/auth/forgot_password_screen.h"

#include "app/kit/glass_card.h"
#include "app/kit/kit_card.h"
#include "app/kit/page_stack.h"
#include "app/kit/scroll_column.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/account_api.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <QCoreApplication>

namespace {
const QRegularExpression& forgotPasswordEmailPattern() {
    static const QRegularExpression re(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return re;
}
} // namespace

// The still picture of each step: an envelope with a notification dot, then a
// shield with a check; it breathes gently while shown.
class ResetIllustration : public QWidget {
public:
    // A tick every 33 ms adds 0.05 to the phase, so one full sine cycle takes about 126 ticks, a
    // little over four seconds. The timer is only configured here; showEvent() starts it.
    explicit ResetIllustration(QWidget* parent) : QWidget(parent) {
        setFixedHeight(120);
        timer_.setInterval(33);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            phase_ += 0.05;
            update();
        });
    }
    // Step 0 draws the envelope; any other value draws the shield, so steps 1 and 2 share a
    // picture.
    void setStep(int step) {
        step_ = step;
        update();
    }
    bool isAnimating() const { return timer_.isActive(); }

protected:
    // The timer runs only between show and hide, so a hidden picture causes no repaints. The phase
    // is kept, and the movement resumes where it stopped.
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, height() / 2.0);
        // Maps the sine from -1..1 to 0..1. The halo's centre opacity therefore swings between
        // 0.14 and 0.20, and the step 0 dot's radius between 7 and 8.
        const double pulse = 0.5 + 0.5 * std::sin(phase_);
        QRadialGradient halo(c, 58);
        halo.setColorAt(0, CorvantaColors::withOpacity(CorvantaRole::accent, 0.14 + 0.06 * pulse));
        halo.setColorAt(1, CorvantaColors::withOpacity(CorvantaRole::accent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 58, 58);
        // The tile floats 3 pixels up and down around the centre, slightly slower than the halo
        // pulses. At the fixed height of 120 its top moves between 23 and 29, so it stays inside
        // the widget.
        const QRectF tile(c.x() - 34, c.y() - 34 + 3 * std::sin(phase_ * 0.8), 68, 68);
        QPainterPath path;
        path.addRoundedRect(tile, 20, 20);
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        g.setColorAt(0, CorvantaRole::color(CorvantaRole::accent));
        g.setColorAt(1, CorvantaRole::color(CorvantaRole::accentAlt));
        p.fillPath(path, g);
        const QColor onAccent = CorvantaRole::color(CorvantaRole::textOnAccent);
        p.setPen(onAccent);
        p.setFont(corvantaIconFont(32));
        p.drawText(tile, Qt::AlignCenter, lucideGlyph(step_ == 0 ? LucideIcons::mail : LucideIcons::shieldCheck));
        if (step_ == 0) {
            p.setPen(QPen(onAccent, 3));
            p.setBrush(CorvantaRole::color(CorvantaRole::markDanger));
            p.drawEllipse(QPointF(tile.right() - 6, tile.top() + 6), 7 + pulse, 7 + pulse);
        } else {
            p.setPen(QPen(onAccent, 3));
            p.setBrush(CorvantaRole::color(CorvantaRole::catalogueEmerald));
            p.drawEllipse(QPointF(tile.right() - 6, tile.top() + 6), 8, 8);
        }
    }

private:
    QTimer timer_;
    double phase_ = 0;
    int step_ = 0;
};

namespace {
// The fixed size of 30 belongs with the 15px border radius set in refresh(): half the side is what
// makes the label round. Text and colours are filled in later.
QLabel* circle(QWidget* parent) {
    auto* l = kitLabel({}, corvantaTitleFont(CorvantaFontSize::label, QFont::ExtraBold),
                       CorvantaRole::color(CorvantaRole::textOnAccent), parent);
    l->setFixedSize(30, 30);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// Builds the widgets of every step at once, mostly with empty texts. retranslate() must stay the
// last call, since it and refresh() use nearly all the members created here.
ForgotPasswordScreen::ForgotPasswordScreen(std::optional<QString> email, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaRole::color(CorvantaRole::surfacePage));
    setPalette(pal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header band.
    auto* header = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), 0)
                                       .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 0),
                                   this);
    header->setFixedHeight(64);
    auto* hr = new QHBoxLayout(header);
    hr->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::lgPlus, CorvantaSpace::sm);
    hr->setSpacing(CorvantaSpace::md);
    back_ = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                               CorvantaRole::color(CorvantaRole::surfaceSunken), 12, header);
    back_->setObjectName(QStringLiteral("forgotBack"));
    auto* logo = new QLabel(header);
    logo->setPixmap(corvantaLogoPixmap(34));
    logo->setFixedSize(34, 34);
    auto* brand = kitLabel(QStringLiteral("Corvanta"), corvantaTitleFont(CorvantaFontSize::figureStrong, QFont::ExtraBold),
                           CorvantaRole::color(CorvantaRole::textPrimary), header);
    recovery_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold),
                         CorvantaRole::color(CorvantaRole::textMuted), header);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(brand);
    names->addWidget(recovery_);
    hr->addWidget(back_);
    hr->addWidget(logo);
    hr->addLayout(names);
    hr->addStretch(1);
    root->addWidget(header);

    // Scrolling body, centred in a readable column.
    auto* card = new KitGlassCard;
    root->addWidget(KitScrollColumn::centred(card, 520, {CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg,
                                                         CorvantaSpace::xxl}, this),
                    1);

    auto* col = card->body();
    // Stepper.
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(0);
    // Makes three circles with captions and a line after each of the first two. refresh() relies
    // on these counts when it indexes stepCircles_, stepLabels_ and stepLines_.
    for (int i = 0; i < 3; ++i) {
        auto* c = new QVBoxLayout;
        c->setSpacing(CorvantaSpace::s);
        auto* dot = circle(card);
        dot->setText(QString::number(i + 1));
        auto* label = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold),
                               CorvantaRole::color(CorvantaRole::textMuted), card);
        label->setAlignment(Qt::AlignCenter);
        c->addWidget(dot, 0, Qt::AlignHCenter);
        c->addWidget(label, 0, Qt::AlignHCenter);
        stepCircles_ << dot;
        stepLabels_ << label;
        stepper->addLayout(c, 1);
        if (i < 2) {
            auto* line = new QWidget(card);
            line->setFixedHeight(3);
            line->setMinimumWidth(24);
            stepLines_ << line;
            auto* lc = new QVBoxLayout;
            // The top margin and the stretch below hold the line at the height of the circles;
            // without them it would be centred over circle and caption together.
            lc->setContentsMargins(0, CorvantaSpace::mdPlus, 0, 0);
            lc->addWidget(line);
            lc->addStretch(1);
            stepper->addLayout(lc, 1);
        }
    }
    col->addLayout(stepper);
    col->addSpacing(CorvantaSpace::mdPlus);
    illustration_ = new ResetIllustration(card);
    col->addWidget(illustration_);
    col->addSpacing(CorvantaSpace::sm);
    title_ = kitLabel({}, corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold),
                      CorvantaRole::color(CorvantaRole::textPrimary), card);
    title_->setObjectName(QStringLiteral("forgotTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    subtitle_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::body), CorvantaRole::color(CorvantaRole::textMuted), card);
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setWordWrap(true);
    col->addWidget(title_);
    col->addSpacing(CorvantaSpace::s);
    col->addWidget(subtitle_);
    col->addSpacing(CorvantaSpace::lgPlus);

    email_ = new ModernAuthField({}, LucideIcons::mail, card);
    email_->edit()->setObjectName(QStringLiteral("forgotEmail"));
    if (email) email_->edit()->setText(*email);
    col->addWidget(email_);
    pin_ = new CorvOtpPinInput(card);
    pin_->setObjectName(QStringLiteral("forgotCode"));
    // The first change of the code after an error removes the message and the red state. Testing
    // error_ first avoids a full refresh() for each further digit.
    pin_->setOnChanged([this](const QString&) {
        if (error_) {
            error_.reset();
            pinError_ = false;
            refresh();
        }
    });
    col->addWidget(pin_);
    passwords_ = new QWidget(card);
    auto* pc = new QVBoxLayout(passwords_);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->setSpacing(CorvantaSpace::mdPlus);
    newPassword_ = new ModernAuthField({}, LucideIcons::lock, passwords_);
    newPassword_->edit()->setObjectName(QStringLiteral("forgotNewPassword"));
    newPassword_->addVisibilityToggle(QStringLiteral("forgotNewPasswordToggle"));
    newPassword_->setObscured(true);
    confirm_ = new ModernAuthField({}, LucideIcons::lockKeyhole, passwords_);
    confirm_->edit()->setObjectName(QStringLiteral("forgotConfirmPassword"));
    confirm_->addVisibilityToggle(QStringLiteral("forgotConfirmPasswordToggle"));
    confirm_->setObscured(true);
    pc->addWidget(newPassword_);
    pc->addWidget(confirm_);
    col->addWidget(passwords_);
    col->addSpacing(CorvantaSpace::mdPlus);
    errorBox_ = new AuthErrorBox(QStringLiteral("forgotError"), card);
    col->addWidget(errorBox_);
    col->addSpacing(CorvantaSpace::mdPlus);
    primary_ = new GradientButton({}, card);
    primary_->setObjectName(QStringLiteral("forgotPrimary"));
    primary_->setHeight(CorvantaAuthMetrics::resetButtonHeight);
    col->addWidget(primary_);
    col->addSpacing(CorvantaSpace::s);
    resend_ = authTextButton({}, LucideIcons::refreshCw, QStringLiteral("forgotResend"), card);
    col->addWidget(resend_, 0, Qt::AlignHCenter);

    connect(back_, &QToolButton::clicked, this, [this] { close(false); });
    connect(primary_, &QAbstractButton::clicked, this, [this] { next(); });
    connect(resend_, &QAbstractButton::clicked, this, [this] { sendCode(); });
    connect(email_->edit(), &QLineEdit::returnPressed, this, [this] { next(); });
    connect(confirm_->edit(), &QLineEdit::returnPressed, this, [this] { next(); });
    // Enter in the first password field only moves on to the confirmation; Enter there submits.
    connect(newPassword_->edit(), &QLineEdit::returnPressed, this, [this] { confirm_->edit()->setFocus(); });
    retranslate();
}

// Creates the screen, pushes it and focuses the email field. onResult receives true after a
// successful reset and false after any other way of closing.
ForgotPasswordScreen* ForgotPasswordScreen::open(QWidget* context, std::optional<QString> email,
                                                 std::function<void(bool)> onResult) {
    auto* screen = new ForgotPasswordScreen(std::move(email));
    screen->onResult_ = std::move(onResult);
    QPointer<ForgotPasswordScreen> guard(screen);
    PageStack::push(context, screen, [guard] {
        // Closed by any other means than a reset: no reset happened.
        if (guard && !guard->closed_) {
            guard->closed_ = true;
            if (guard->onResult_) guard->onResult_(false);
        }
    });
    screen->email_->edit()->setFocus();
    return screen;
}

void ForgotPasswordScreen::close(bool result) {
    if (closed_) return;
    closed_ = true;
    // The callback is copied before the pop, so the call below reads no member and still works if
    // popping destroys the screen. Nothing after pop() may touch this object.
    auto cb = onResult_;
    PageStack::pop(this);
    if (cb) cb(result);
}

void ForgotPasswordScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

// Sets the texts that do not depend on the step, then lets refresh() set those that do. It runs at
// construction and again on each language change, without altering the step or the typed values.
void ForgotPasswordScreen::retranslate() {
    const auto& t = AppLocalizations::current();
    recovery_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Récupération sécurisée"));
    const QString steps[3] = {QCoreApplication::translate("ForgotPasswordScreen", "Email"), QCoreApplication::translate("ForgotPasswordScreen", "Code OTP"),
                              QCoreApplication::translate("ForgotPasswordScreen", "Nouveau MDP")};
    for (int i = 0; i < 3; ++i) stepLabels_[i]->setText(steps[i]);
    email_->setLabel(QCoreApplication::translate("ForgotPasswordScreen", "Email du compte"));
    email_->refreshHint();
    newPassword_->setLabel(QCoreApplication::translate("ForgotPasswordScreen", "Nouveau mot de passe"));
    confirm_->setLabel(QCoreApplication::translate("ForgotPasswordScreen", "Confirmer"));
    // Each field is given its own current state again, so a language change neither reveals nor
    // hides a password.
    newPassword_->setObscured(newPassword_->isObscured());
    confirm_->setObscured(confirm_->isObscured());
    setAuthTextButtonText(resend_, t.authResendCode());
    back_->setToolTip(QCoreApplication::translate("ForgotPasswordScreen", "Retour"));
    refresh();
}

// Brings every widget in line with the state members and can be called at any time. Code that
// changes step_, loading_, error_ or pinError_ has to call it afterwards, or the screen keeps
// showing the old state.
void ForgotPasswordScreen::refresh() {
    const auto& t = AppLocalizations::current();
    switch (step_) {
    case 0:
        title_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Mot de passe oublié"));
        subtitle_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Un code à 6 chiffres sera envoyé à votre adresse professionnelle."));
        break;
    case 1:
        title_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Vérifiez votre email"));
        subtitle_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Saisissez le code reçu (vérifiez les spams)."));
        break;
    default:
        title_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Nouveau mot de passe"));
        subtitle_->setText(QCoreApplication::translate("ForgotPasswordScreen", "Choisissez un mot de passe fort (8+ caractères)."));
        break;
    }
    // A step reached so far wears the accent; the others stay grey.
    for (int i = 0; i < 3; ++i) {
        // Circles up to and including the current step are lit, lines only before it. At step 1,
        // circles 1 and 2 and the first line wear the accent, while circle 3 and the second line
        // stay grey.
        const bool on = i <= step_;
        stepCircles_[i]->setStyleSheet(CorvantaStyle::themed(
            on ? QStringLiteral("QLabel { background: @accent; color: @textOnAccent; border-radius: 15px; }")
               : QStringLiteral("QLabel { background: @borderSubtle; color: @textMuted; border-radius: 15px; }")));
        stepLabels_[i]->setStyleSheet(CorvantaStyle::text(on ? CorvantaRole::accent : CorvantaRole::textSubtle));
    }
    for (int i = 0; i < 2; ++i)
        stepLines_[i]->setStyleSheet(CorvantaStyle::themed(i < step_ ? QStringLiteral("background: @accent; border-radius: 1px;")
                                                                     : QStringLiteral("background: @borderSubtle; border-radius: 1px;")));
    illustration_->setStep(step_);
    // The email field is hidden after step 0 but keeps its text, which the verify and reset
    // requests read again. All of them therefore go out for the same address.
    email_->setVisible(step_ == 0);
    pin_->setVisible(step_ == 1);
    passwords_->setVisible(step_ == 2);
    resend_->setVisible(step_ == 1);
    resend_->setEnabled(!loading_);
    pin_->setInputEnabled(!loading_);
    pin_->setHasError(pinError_);
    // Completing the code submits it only at step 1 with no request running. Otherwise the handler
    // is replaced by an empty one, so a filled field cannot start another verification.
    if (loading_ || step_ != 1) pin_->setOnCompleted({});
    else pin_->setOnCompleted([this](const QString&) { next(); });
    email_->edit()->setReadOnly(loading_);
    errorBox_->setMessage(error_);
    primary_->setLabel(step_ == 2 ? QCoreApplication::translate("ForgotPasswordScreen", "Réinitialiser") : t.authContinue());
    primary_->setBusy(loading_);
}

// Gives an empty text once the code field is hidden at step 2, which is why next() stores the
// verified code separately.
QString ForgotPasswordScreen::otpCode() const { return pin_->isVisible() || step_ == 1 ? pin_->value() : QString(); }

// Serves both the first send and the resend button. A malformed address is refused before any
// request; a failed request leaves the step as it was, so the user can try again.
void ForgotPasswordScreen::sendCode() {
    if (loading_) return;
    const QString email = email_->edit()->text().trimmed();
    if (!forgotPasswordEmailPattern().match(email).hasMatch()) {
        error_ = AppLocalizations::current().authInvalidEmail();
        refresh();
        return;
    }
    loading_ = true;
    error_.reset();
    refresh();
    ApiService::instance().forgotPassword(email, this, [this](ApiActionResult r) {
        loading_ = false;
        if (r.success) {
            // Must be read before step_ is overwritten: only a request started at step 1 is a
            // resend.
            const bool resend = step_ == 1;
            step_ = 1;
            error_.reset();
            pinError_ = false;
            // A new code has been requested, so one verified earlier must not be used by reset().
            verifiedCode_.clear();
            refresh();
            // Digits typed for the earlier code are emptied after refresh() has enabled the field
            // again. A first send has nothing to clear.
            if (resend) pin_->clear();
            return;
        }
        // Prefers the service's own message and falls back to a general one when it is absent or
        // empty, so the error box never receives an empty text here.
        error_ = r.error && !r.error->isEmpty()
                     ? *r.error
                     : QCoreApplication::translate("ForgotPasswordScreen", "Erreur lors de l'envoi");
        refresh();
    });
}

// Does the work of the current step. Steps 0 and 2 are handed on; what follows the two returns is
// the code check of step 1.
void ForgotPasswordScreen::next() {
    if (loading_) return;
    if (step_ == 0) return sendCode();
    if (step_ == 2) return reset();
    const QString code = otpCode();
    // validateOtpCode() returns a message when it refuses the code and nothing when it accepts it,
    // so a refused code costs no request.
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
    AccountApi::verifyOtpCode(code, email_->edit()->text().trimmed(), QStringLiteral("password_reset"), this, [this](std::optional<QString> error) {
        loading_ = false;
        if (!error) {
            step_ = 2;
            // Kept for reset(), which has to send the code along with the new password. The field
            // was disabled during the request, so it still holds what was verified.
            verifiedCode_ = pin_->value();
            error_.reset();
            pinError_ = false;
            refresh();
            // Comes after refresh(), which has just made the password fields visible.
            newPassword_->edit()->setFocus();
            return;
        }
        // The order matters. The first refresh() enables the code field again, then it is emptied,
        // and only then is the error set. Set earlier, the error could be wiped by the field's
        // change handler when clear() empties it.
        refresh();
        pin_->clear();
        error_ = *error;
        pinError_ = true;
        refresh();
    });
}

// Checks code, length and confirmation in that order and shows only the first problem found. The
// request starts once all three pass.
void ForgotPasswordScreen::reset() {
    if (loading_) return;
    // Normally the code that next() stored after verification, since the code field is hidden at
    // this step.
    const QString code = verifiedCode_.isEmpty() ? otpCode() : verifiedCode_;
    if (auto message = validateOtpCode(code)) {
        error_ = *message;
        pinError_ = true;
        refresh();
        return;
    }
    const QString password = newPassword_->edit()->text();
    const QString confirmation = confirm_->edit()->text();
    // The password is taken as typed, without trimming, so spaces count towards the 8 and must be
    // repeated in the confirmation. Seven characters are refused even when both fields agree.
    if (password.size() < 8) {
        error_ = QCoreApplication::translate("ForgotPasswordScreen", "Minimum 8 caractères");
        refresh();
        return;
    }
    if (password != confirmation) {
        error_ = QCoreApplication::translate("ForgotPasswordScreen", "Les mots de passe ne correspondent pas");
        refresh();
        return;
    }
    loading_ = true;
    error_.reset();
    refresh();
    ApiService::instance().resetPassword(
        email_->edit()->text().trimmed(), code, password, confirmation, this, [this](ApiActionResult r) {
            loading_ = false;
            if (r.success) {
                refresh();
                const QString text = r.message && !r.message->isEmpty()
                                         ? *r.message
                                         : AppLocalizations::current().authPasswordUpdated();
                // The message is anchored to the window rather than to this screen, which close()
                // is about to take off the page stack. window() has to be asked before that
                // happens.
                QWidget* anchor = window();
                CorvantaSnackBar::show(anchor, text, {CorvantaSnackBar::standardDurationMs,
                                                      CorvantaRole::color(CorvantaRole::markSuccess)});
                close(true);
                return;
            }
            // A failure stays at step 2 with both passwords and the verified code kept, so the
            // user can submit again at once.
            error_ = r.error && !r.error->isEmpty() ? *r.error
                                                    : QCoreApplication::translate("ForgotPasswordScreen", "Erreur");
            refresh();
        });
}
