/*
 * Lays out the code-entry sheet and runs it as a small state machine kept in verifying_,
 * resending_, errorFlag_ and error_. A completed code goes to submit(), a press on the resend
 * button to resend(); both raise their flag, call the opener's action, and lower the flag when its
 * callback answers. refresh() is the step that carries these flags to the widgets and the route,
 * so it has to follow a change of them. The error text and its flag are set and cleared together,
 * and an edit of the boxes clears both.
 */
#include "app/widgets/auth/otp_code_dialog.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// The logo in a round, softly tinted halo.
class LogoHalo : public QWidget {
public:
    explicit LogoHalo(QWidget* parent) : QWidget(parent) { setFixedSize(84, 84); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Radius 42 is half of the fixed 84, so the tint reaches its faintest stop exactly at the
        // circle's edge.
        QRadialGradient g(rect().center(), 42);
        g.setColorAt(0, CorvantaColors::withOpacity(CorvantaColors::indigo, 0.16));
        g.setColorAt(1, CorvantaColors::withOpacity(CorvantaKitColors::sky, 0.04));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        // 16 + 52 + 16 = 84 centres the tile; the inset of 7 on each side below leaves 52 - 14 =
        // 38, the size asked of the logo pixmap, so changing one number means changing the others.
        const QRectF tile(16, 16, 52, 52);
        QPainterPath path;
        path.addRoundedRect(tile, 14, 14);
        p.fillPath(path, Qt::white);
        p.drawPixmap(tile.adjusted(7, 7, -7, -7).toRect(), corvantaLogoPixmap(38));
    }
};

// A thin bar with slightly rounded corners whose gradient runs over the current width, so it
// follows the sheet when that is resized.
class AccentStrip : public QWidget {
public:
    explicit AccentStrip(QWidget* parent) : QWidget(parent) { setFixedHeight(CorvantaAuthMetrics::strip); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, CorvantaColors::color(CorvantaColors::indigo));
        g.setColorAt(1, CorvantaColors::color(CorvantaKitColors::sky));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 2, 2);
        p.fillPath(path, g);
    }
};

// The address on a rounded background. The layout margins keep the icon and text off the curved
// ends, and the text stays on one line so that the shape remains a single-row pill.
class SentToPill : public QWidget {
public:
    SentToPill(const QString& email, QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 7, 14, 7);
        row->setSpacing(8);
        row->addWidget(corvantaIcon(LucideIcons::mail, 15, CorvantaColors::color(CorvantaColors::indigo), this));
        auto* l = authLabel(email, 13, QFont::Bold, CorvantaColors::color(CorvantaColors::indigo), this);
        l->setWordWrap(false);
        l->setObjectName(QStringLiteral("otpDialogSentTo"));
        row->addWidget(l);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A radius of half the height makes both ends semicircles whatever height the font gives
        // the row.
        path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(path, CorvantaColors::color(CorvantaKitColors::indigoMist));
    }
};
} // namespace

// The children are created top to bottom in display order. retranslate() and refresh() use them
// through the member pointers without null checks, so both calls have to stay after the last
// widget is made.
OtpCodeDialog::OtpCodeDialog(const QString& title, const QString& message, const QString& sentTo,
                             ResendAction onResend, VerifyAction onVerify, CorvantaModalRoute* route, QWidget* parent)
    : QWidget(parent), onResend_(std::move(onResend)), onVerify_(std::move(onVerify)), route_(route) {
    setObjectName(QStringLiteral("otpCodeDialog"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 8, 24, 24);
    col->setSpacing(0);
    col->addWidget(new AccentStrip(this));
    col->addSpacing(20);
    col->addWidget(new LogoHalo(this), 0, Qt::AlignHCenter);
    col->addSpacing(14);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("otpDialogTitle"));
    titleLabel->setFont(corvantaTitleFont(22, QFont::ExtraBold));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("color: #0F172A;"));
    col->addWidget(titleLabel);
    col->addSpacing(6);
    auto* msg = authLabel(message, 14, QFont::Normal, CorvantaColors::color(CorvantaColors::slate), this);
    msg->setAlignment(Qt::AlignCenter);
    col->addWidget(msg);
    col->addSpacing(12);
    col->addWidget(new SentToPill(sentTo, this), 0, Qt::AlignHCenter);
    col->addSpacing(20);

    input_ = new CorvOtpPinInput(this);
    input_->setObjectName(QStringLiteral("otpDialogInput"));
    // The first edit after a failure takes the error away. input_->clear() notifies as well, which
    // is why the callbacks below clear the boxes before they set a new error.
    input_->setOnChanged([this](const QString&) {
        if (error_) {
            error_.reset();
            errorFlag_ = false;
            refresh();
        }
    });
    col->addWidget(input_);
    col->addSpacing(10);
    // Created without text, like the verifying label and both buttons: retranslate() fills them
    // in, so a language change takes the same path as construction.
    note_ = authLabel({}, 12, QFont::Medium, CorvantaColors::color(CorvantaColors::slateLight), this);
    note_->setObjectName(QStringLiteral("otpDialogLifetime"));
    note_->setAlignment(Qt::AlignCenter);
    col->addWidget(note_);
    col->addSpacing(12);

    errorBox_ = new AuthErrorBox(QStringLiteral("otpDialogError"), this);
    col->addWidget(errorBox_);

    verifyingRow_ = new QWidget(this);
    auto* vr = new QHBoxLayout(verifyingRow_);
    vr->setContentsMargins(0, 8, 0, 0);
    vr->setSpacing(8);
    vr->addStretch(1);
    vr->addWidget(new CorvantaProgressRing(16, 2, CorvantaColors::color(CorvantaColors::indigo), verifyingRow_));
    verifyingLabel_ = authLabel({}, 13, QFont::DemiBold, CorvantaColors::color(CorvantaColors::slate), verifyingRow_);
    verifyingLabel_->setWordWrap(false);
    vr->addWidget(verifyingLabel_);
    vr->addStretch(1);
    col->addWidget(verifyingRow_);
    col->addSpacing(16);

    resendButton_ = new CorvantaButton(QString(), CorvantaButton::Look::tonal, CorvantaColors::color(CorvantaColors::indigo), this);
    resendButton_->setObjectName(QStringLiteral("otpDialogResend"));
    cancelButton_ = new CorvantaButton(QString(), CorvantaButton::Look::ghost, CorvantaColors::color(CorvantaColors::slate), this);
    cancelButton_->setObjectName(QStringLiteral("otpDialogCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(resendButton_, 1);
    buttons->addWidget(cancelButton_, 1);
    col->addLayout(buttons);
    retranslate();

    connect(resendButton_, &QPushButton::clicked, this, [this] { resend(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        if (isBusy()) return;
        if (route_) route_->closeWithoutValue();
    });
    // Applies the idle state: hides the verifying row and gives the input its completion handler,
    // which is set nowhere else.
    refresh();
}

void OtpCodeDialog::retranslate() {
    const QString minutes = QString::number(kCodeLifetimeMinutes);
    note_->setText(QCoreApplication::translate("OtpCodeDialog", "Code à usage unique · %1 min")
                       .arg(minutes));
    verifyingLabel_->setText(QCoreApplication::translate("OtpCodeDialog", "Vérification en cours…"));
    if (!resendButton_->isBusy()) resendButton_->setText(QCoreApplication::translate("OtpCodeDialog", "Renvoyer"));
    cancelButton_->setText(QCoreApplication::translate("OtpCodeDialog", "Annuler"));
}

void OtpCodeDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

// Copies the state to the widgets and changes none of it, so repeated calls are harmless. While
// busy, the input and both buttons are disabled, the completion handler is removed and the route
// is locked against closing.
void OtpCodeDialog::refresh() {
    const bool busy = isBusy();
    input_->setInputEnabled(!busy);
    input_->setHasError(errorFlag_);
    if (busy) input_->setOnCompleted({});
    else input_->setOnCompleted([this](const QString& code) { submit(code); });
    errorBox_->setMessage(error_);
    verifyingRow_->setVisible(verifying_);
    resendButton_->setEnabled(!busy);
    cancelButton_->setEnabled(!busy);
    resendButton_->setBusy(resending_);
    if (route_) route_->setCloseLocked(busy);
}

void OtpCodeDialog::submit(const QString& code) {
    if (isBusy()) return;
    // An incomplete code, such as five digits, ends here with its message and never makes the
    // dialog busy or reaches the opener's action.
    if (auto message = validateOtpCode(code)) {
        error_ = *message;
        errorFlag_ = true;
        refresh();
        return;
    }
    // Raised before the action is called, so an action that answers at once, inside the call,
    // still finds the flag set and lowers it last.
    verifying_ = true;
    error_.reset();
    errorFlag_ = false;
    refresh();
    if (!onVerify_) return;
    // The guarded pointer turns null when the dialog is destroyed, so a late answer returns before
    // touching a member. The code is captured by value because the reference may not outlive this
    // call.
    QPointer<OtpCodeDialog> self(this);
    onVerify_(code, this, [self, code](std::optional<QString> error) {
        if (!self) return;
        self->verifying_ = false;
        if (!error) {
            // Releases the close lock held during the check before the route is asked to close
            // with the code.
            self->refresh();
            if (self->route_) self->route_->close(code);
            return;
        }
        // Enables the input again first, since clear() focuses the first box only when input is
        // enabled.
        self->refresh();
        // Emptied first, so the error shows over empty boxes until the user types.
        self->input_->clear();
        // Set after clear(), whose change notification would otherwise wipe the new error at once.
        self->error_ = *error;
        self->errorFlag_ = true;
        self->refresh();
    });
}

void OtpCodeDialog::resend() {
    if (isBusy()) return;
    resending_ = true;
    error_.reset();
    errorFlag_ = false;
    refresh();
    if (!onResend_) return;
    QPointer<OtpCodeDialog> self(this);
    onResend_(this, [self](bool sent) {
        if (!self) return;
        self->resending_ = false;
        self->refresh();
        // A sent code makes the typed digits obsolete, so the boxes are emptied. After a failure
        // they keep their digits, since an earlier code may still be typed in.
        if (sent) {
            self->input_->clear();
            return;
        }
        self->error_ = AppLocalizations::current().authUnableToResend();
        self->errorFlag_ = true;
        self->refresh();
    });
}

CorvantaModalRoute* OtpCodeDialog::show(QWidget* context, ResendAction onResend, VerifyAction onVerify,
                                        const QString& email, const QString& message, const QString& title,
                                        std::function<void(std::optional<QString>)> onResult) {
    // The builder captures the texts and actions by value, so it does not depend on the caller's
    // references. The QString type argument matches the accepted code that submit() passes to
    // close().
    return showCorvantaBottomSheet<QString>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            return new OtpCodeDialog(title, message, email, onResend, onVerify, route);
        },
        std::move(onResult), CorvantaBottomSheetOptions{false, false, std::nullopt});
}
