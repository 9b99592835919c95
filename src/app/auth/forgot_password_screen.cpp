#include "app/auth/forgot_password_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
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
#include <QScrollArea>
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
    explicit ResetIllustration(QWidget* parent) : QWidget(parent) {
        setFixedHeight(120);
        timer_.setInterval(33);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            phase_ += 0.05;
            update();
        });
    }
    void setStep(int step) {
        step_ = step;
        update();
    }
    bool isAnimating() const { return timer_.isActive(); }

protected:
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, height() / 2.0);
        const double pulse = 0.5 + 0.5 * std::sin(phase_);
        QRadialGradient halo(c, 58);
        halo.setColorAt(0, CorvantaColors::withOpacity(CorvantaColors::indigo, 0.14 + 0.06 * pulse));
        halo.setColorAt(1, CorvantaColors::withOpacity(CorvantaColors::indigo, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 58, 58);
        const QRectF tile(c.x() - 34, c.y() - 34 + 3 * std::sin(phase_ * 0.8), 68, 68);
        QPainterPath path;
        path.addRoundedRect(tile, 20, 20);
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        g.setColorAt(0, CorvantaColors::color(CorvantaColors::indigo));
        g.setColorAt(1, CorvantaColors::color(CorvantaKitColors::violet));
        p.fillPath(path, g);
        p.setPen(Qt::white);
        p.setFont(corvantaIconFont(32));
        p.drawText(tile, Qt::AlignCenter, lucideGlyph(step_ == 0 ? LucideIcons::mail : LucideIcons::shieldCheck));
        if (step_ == 0) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(CorvantaColors::color(CorvantaKitColors::rose));
            p.drawEllipse(QPointF(tile.right() - 6, tile.top() + 6), 7 + pulse, 7 + pulse);
        } else {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(CorvantaColors::color(CorvantaKitColors::emerald));
            p.drawEllipse(QPointF(tile.right() - 6, tile.top() + 6), 8, 8);
        }
    }

private:
    QTimer timer_;
    double phase_ = 0;
    int step_ = 0;
};

namespace {
QLabel* circle(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFixedSize(30, 30);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(corvantaTitleFont(13, QFont::ExtraBold));
    return l;
}
} // namespace

ForgotPasswordScreen::ForgotPasswordScreen(std::optional<QString> email, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaColors::color(CorvantaColors::pageBackground));
    setPalette(pal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header band.
    auto* header = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), 0)
                                       .withBorder(CorvantaColors::color(CorvantaColors::line), 0),
                                   this);
    header->setFixedHeight(64);
    auto* hr = new QHBoxLayout(header);
    hr->setContentsMargins(12, 8, 20, 8);
    hr->setSpacing(12);
    back_ = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaColors::color(CorvantaColors::ink), 40,
                               CorvantaColors::color(CorvantaKitColors::mist), 12, header);
    back_->setObjectName(QStringLiteral("forgotBack"));
    auto* logo = new QLabel(header);
    logo->setPixmap(corvantaLogoPixmap(34));
    logo->setFixedSize(34, 34);
    auto* brand = new QLabel(QStringLiteral("Corvanta"), header);
    brand->setFont(corvantaTitleFont(19, QFont::ExtraBold));
    brand->setStyleSheet(QStringLiteral("color: #0F172A;"));
    recovery_ = authLabel({}, 12, QFont::DemiBold, CorvantaColors::color(CorvantaColors::slate), header);
    recovery_->setWordWrap(false);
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
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(16, 24, 16, 32);
    AuthSurface::Style cardStyle;
    cardStyle.strip = true;
    cardStyle.shadow = true;
    cardStyle.radius = CorvantaAuthMetrics::cardRadius;
    cardStyle.padding = {24, 22, 24, 24};
    auto* card = new AuthSurface(cardStyle, page);
    card->setMaximumWidth(520);
    pageRow->addStretch(1);
    pageRow->addWidget(card, 100, Qt::AlignTop);
    pageRow->addStretch(1);
    scroll->setWidget(page);
    root->addWidget(scroll, 1);

    auto* col = card->body();
    // Stepper.
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto* c = new QVBoxLayout;
        c->setSpacing(6);
        auto* dot = circle(card);
        dot->setText(QString::number(i + 1));
        auto* label = authLabel({}, 12, QFont::Bold, CorvantaColors::color(CorvantaColors::slate), card);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(false);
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
            lc->setContentsMargins(0, 14, 0, 0);
            lc->addWidget(line);
            lc->addStretch(1);
            stepper->addLayout(lc, 1);
        }
    }
    col->addLayout(stepper);
    col->addSpacing(14);
    illustration_ = new ResetIllustration(card);
    col->addWidget(illustration_);
    col->addSpacing(8);
    title_ = new QLabel(card);
    title_->setObjectName(QStringLiteral("forgotTitle"));
    title_->setFont(corvantaTitleFont(22, QFont::ExtraBold));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    title_->setStyleSheet(QStringLiteral("color: #0F172A;"));
    subtitle_ = authLabel({}, 14, QFont::Normal, CorvantaColors::color(CorvantaColors::slate), card);
    subtitle_->setAlignment(Qt::AlignCenter);
    col->addWidget(title_);
    col->addSpacing(6);
    col->addWidget(subtitle_);
    col->addSpacing(20);

    email_ = new ModernAuthField({}, LucideIcons::mail, card);
    email_->edit()->setObjectName(QStringLiteral("forgotEmail"));
    if (email) email_->edit()->setText(*email);
    col->addWidget(email_);
    pin_ = new CorvOtpPinInput(card);
    pin_->setObjectName(QStringLiteral("forgotCode"));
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
    pc->setSpacing(14);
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
    col->addSpacing(14);
    errorBox_ = new AuthErrorBox(QStringLiteral("forgotError"), card);
    col->addWidget(errorBox_);
    col->addSpacing(14);
    primary_ = new GradientButton({}, card);
    primary_->setObjectName(QStringLiteral("forgotPrimary"));
    primary_->setHeight(CorvantaAuthMetrics::resetButtonHeight);
    col->addWidget(primary_);
    col->addSpacing(6);
    resend_ = authTextButton({}, LucideIcons::refreshCw, QStringLiteral("forgotResend"), card);
    col->addWidget(resend_, 0, Qt::AlignHCenter);

    connect(back_, &QToolButton::clicked, this, [this] { close(false); });
    connect(primary_, &QAbstractButton::clicked, this, [this] { next(); });
    connect(resend_, &QAbstractButton::clicked, this, [this] { sendCode(); });
    connect(email_->edit(), &QLineEdit::returnPressed, this, [this] { next(); });
    connect(confirm_->edit(), &QLineEdit::returnPressed, this, [this] { next(); });
    connect(newPassword_->edit(), &QLineEdit::returnPressed, this, [this] { confirm_->edit()->setFocus(); });
    retranslate();
}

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
    auto cb = onResult_;
    PageStack::pop(this);
    if (cb) cb(result);
}

void ForgotPasswordScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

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
    newPassword_->setObscured(newPassword_->isObscured());
    confirm_->setObscured(confirm_->isObscured());
    setAuthTextButtonText(resend_, t.authResendCode());
    back_->setToolTip(QCoreApplication::translate("ForgotPasswordScreen", "Retour"));
    refresh();
}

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
    for (int i = 0; i < 3; ++i) {
        const bool on = i <= step_;
        stepCircles_[i]->setStyleSheet(on ? QStringLiteral("QLabel { background: #4F46E5; color: white; border-radius: 15px; }")
                                          : QStringLiteral("QLabel { background: #E2E8F0; color: #64748B; border-radius: 15px; }"));
        stepLabels_[i]->setStyleSheet(on ? QStringLiteral("color: #4F46E5;") : QStringLiteral("color: #94A3B8;"));
    }
    for (int i = 0; i < 2; ++i)
        stepLines_[i]->setStyleSheet(i < step_ ? QStringLiteral("background: #4F46E5; border-radius: 1px;")
                                               : QStringLiteral("background: #E2E8F0; border-radius: 1px;"));
    illustration_->setStep(step_);
    email_->setVisible(step_ == 0);
    pin_->setVisible(step_ == 1);
    passwords_->setVisible(step_ == 2);
    resend_->setVisible(step_ == 1);
    resend_->setEnabled(!loading_);
    pin_->setInputEnabled(!loading_);
    pin_->setHasError(pinError_);
    if (loading_ || step_ != 1) pin_->setOnCompleted({});
    else pin_->setOnCompleted([this](const QString&) { next(); });
    email_->edit()->setReadOnly(loading_);
    errorBox_->setMessage(error_);
    primary_->setLabel(step_ == 2 ? QCoreApplication::translate("ForgotPasswordScreen", "Réinitialiser") : t.authContinue());
    primary_->setBusy(loading_);
}

QString ForgotPasswordScreen::otpCode() const { return pin_->isVisible() || step_ == 1 ? pin_->value() : QString(); }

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
            const bool resend = step_ == 1;
            step_ = 1;
            error_.reset();
            pinError_ = false;
            verifiedCode_.clear();
            refresh();
            if (resend) pin_->clear();
            return;
        }
        error_ = r.error && !r.error->isEmpty()
                     ? *r.error
                     : QCoreApplication::translate("ForgotPasswordScreen", "Erreur lors de l'envoi");
        refresh();
    });
}

void ForgotPasswordScreen::next() {
    if (loading_) return;
    if (step_ == 0) return sendCode();
    if (step_ == 2) return reset();
    const QString code = otpCode();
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
            verifiedCode_ = pin_->value();
            error_.reset();
            pinError_ = false;
            refresh();
            newPassword_->edit()->setFocus();
            return;
        }
        refresh();
        pin_->clear();
        error_ = *error;
        pinError_ = true;
        refresh();
    });
}

void ForgotPasswordScreen::reset() {
    if (loading_) return;
    const QString code = verifiedCode_.isEmpty() ? otpCode() : verifiedCode_;
    if (auto message = validateOtpCode(code)) {
        error_ = *message;
        pinError_ = true;
        refresh();
        return;
    }
    const QString password = newPassword_->edit()->text();
    const QString confirmation = confirm_->edit()->text();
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
                QWidget* anchor = window();
                CorvantaSnackBar::show(anchor, text, {CorvantaSnackBar::standardDurationMs,
                                                      CorvantaColors::color(CorvantaKitColors::emeraldDeep)});
                close(true);
                return;
            }
            error_ = r.error && !r.error->isEmpty() ? *r.error
                                                    : QCoreApplication::translate("ForgotPasswordScreen", "Erreur");
            refresh();
        });
}
