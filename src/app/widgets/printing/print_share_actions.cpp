/*
 * Starts receipt prints and document shares for a screen and tells the user how they ended.
 * Results come back through callbacks, possibly after the screen has closed, so each callback
 * holds a QPointer and checks it before touching the widget. Feedback passes through one
 * replaceable presenter, by default the snack bar. The share button takes its anchor rectangle,
 * turns busy, runs its action, and returns to rest when the action calls back or throws.
 */
#include "app/widgets/printing/print_share_actions.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/printing/receipt_print_service.h"

#include <QGuiApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

// The application's snack bar at the bottom of the window.
void showSnackBar(QWidget* context, const QString& text, int durationMs) {
    CorvantaSnackBar::Options options;
    options.durationMs = durationMs;
    CorvantaSnackBar::show(context, text, options);
}

// The presenter is a function-local static, created on first use and shared by
// setPrintFeedbackPresenter and present.
PrintFeedbackPresenter& presenter() {
    static PrintFeedbackPresenter p = showSnackBar;
    return p;
}

void present(QWidget* context, const QString& text, int durationMs) {
    if (context && presenter()) presenter()(context, text, durationMs);
}

// The pointer is guarded because the widget may be destroyed while the print is running; a hidden
// or destroyed widget gets no message. A cancelled print is silent too, and a failure without its
// own message falls back to the general "unavailable" text.
void reportPrint(QPointer<QWidget> context, const ReceiptPrintResult& r, const std::function<void(bool)>& done) {
    if (context && context->isVisible()) {
        const auto& l = AppLocalizations::of(context);
        if (r.success) present(context, l.printReceiptSent(), kPrintFeedbackDefaultMs);
        else if (!r.cancelled) present(context, r.message.value_or(l.printUnavailable()), kPrintFeedbackFailureMs);
    }
    // This stays outside the visibility check so the caller learns the outcome even when the
    // screen is gone. The callback must therefore not assume that the widget still exists.
    if (done) done(r.success);
}

} // namespace

void setPrintFeedbackPresenter(PrintFeedbackPresenter p) { presenter() = p ? std::move(p) : showSnackBar; }

void printSaleReceiptWithFeedback(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber,
                                  std::function<void(bool)> done) {
    const auto& l = AppLocalizations::of(context);
    // Without a sale number the title ends with the internal id: sale 42 gives the unnumbered
    // wording followed by "42".
    const QString title = saleNumber ? l.printSaleTitleWithNumber() + *saleNumber
                                     : l.printSaleTitleWithoutNumber() + QString::number(saleId);
    QPointer<QWidget> guard(context);
    // The service answers even when the screen is gone; the outcome is then only returned.
    ReceiptPrintService::instance().printSaleReceipt(saleId, title, nullptr, [guard, done](ReceiptPrintResult r) {
        reportPrint(guard, r, done);
    });
}

void printInvoiceReceiptWithFeedback(QWidget* context, qint64 invoiceId, const QString& title,
                                     std::function<void(bool)> done) {
    QPointer<QWidget> guard(context);
    ReceiptPrintService::instance().printInvoiceReceipt(invoiceId, title, nullptr, [guard, done](ReceiptPrintResult r) {
        reportPrint(guard, r, done);
    });
}

void showDocumentShareFeedback(QWidget* context, const DocumentShareResult& result, const QString& failureText) {
    if (result.cancelled || !context || !context->isVisible()) return;
    if (result.success) return present(context, AppLocalizations::of(context).shareOpened(), kPrintFeedbackDefaultMs);
    // The result's message serves only as a condition: the text shown is failureText, and a
    // failure that carries no message stays silent.
    if (result.message) present(context, failureText, kPrintFeedbackFailureMs);
}

QRect documentShareOriginFrom(QWidget* context) {
    // A control that is shown has been laid out.
    if (context && context->isVisible() && context->width() > 0 && context->height() > 0) {
        return QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
    }
    const QScreen* screen = context && context->screen() ? context->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    // On a 1920 x 1080 screen at the origin this gives x = 960 - 24 = 936 and y = 1080 - 72 - 24 =
    // 984, so the square's centre lies 72 px above the bottom edge.
    return QRect(s.x() + s.width() / 2 - 24, s.y() + s.height() - 72 - 24, 48, 48);
}

// ---------------------------------------------------------------- share button

DocumentShareIconButton::DocumentShareIconButton(ShareAction action, const QString& tooltip, char32_t icon,
                                                 int iconSize, const QColor& color, QWidget* parent)
    : QWidget(parent), action_(std::move(action)), color_(color) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("documentShareButton"));
    button_->setToolTip(tooltip);
    button_->setAutoRaise(true);
    button_->setFont(corvantaIconFont(iconSize));
    button_->setText(lucideGlyph(icon));
    QPalette p = button_->palette();
    p.setColor(QPalette::ButtonText, color);
    button_->setPalette(p);
    spinner_ = new CorvantaProgressRing(20, 2, color, this);
    spinner_->setObjectName(QStringLiteral("documentShareSpinner"));
    spinner_->setContentsMargins(CorvantaSpacing::md, CorvantaSpacing::md, CorvantaSpacing::md, CorvantaSpacing::md);
    spinner_->hide();
    layout->addWidget(button_);
    layout->addWidget(spinner_);
    connect(button_, &QToolButton::clicked, this, &DocumentShareIconButton::handleShare);
}

// The button and the ring share one layout, and exactly one of them is visible after this call.
void DocumentShareIconButton::setBusy(bool busy) {
    busy_ = busy;
    button_->setVisible(!busy);
    spinner_->setVisible(busy);
}

void DocumentShareIconButton::handleShare() {
    if (busy_ || !action_) return;
    // The anchor is the button as shown, before the spinner takes its place.
    const QRect origin = documentShareOriginFrom(button_);
    // Busy is set before the action runs because the action may call back at once; set afterwards,
    // it would leave the spinner turning after the share had ended. The action has to call back
    // for the button to return.
    setBusy(true);
    QPointer<DocumentShareIconButton> self(this);
    try {
        action_(origin, [self](DocumentShareResult r) {
            if (!self) return;
            showDocumentShareFeedback(self, r, AppLocalizations::of(self).shareFailed());
            self->setBusy(false);
        });
    } catch (const std::exception& e) {
        // Nothing may escape a click handler: the button restores itself and
        // the failure is logged.
        qWarning("share action failed: %s", e.what());
        // The action may have destroyed the button before throwing, hence the check.
        if (self) self->setBusy(false);
    }
}
