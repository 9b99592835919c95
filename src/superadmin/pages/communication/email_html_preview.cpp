/*
 * Shows an e-mail's HTML in an embedded web view and swaps to an error page with a retry button
 * when there is nothing to show or loading fails. Each load goes through init(), which discards
 * the current view and asks for a new controller that arrives in a callback. A generation number
 * ties each callback to the load that asked for it. The signals of the controller then end the
 * loading state, either by hiding the spinner or by switching to the error page.
 */
#include "superadmin/pages/communication/email_html_preview.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/preview_web_view_controller.h"
#include "services/api/api_service.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

// Null until a controller has arrived, and again once it has been deleted.
PreviewWebViewController* EmailHtmlPreview::controller() const { return controller_.data(); }

EmailHtmlPreview::EmailHtmlPreview(const QString& html, QWidget* parent) : QWidget(parent), html_(html) {
    setObjectName(QStringLiteral("emailHtmlPreview"));
    stack_ = new QStackedLayout(this);
    errorPage_ = new QWidget(this);
    auto* el = new QVBoxLayout(errorPage_);
    el->addStretch();
    error_ = new QLabel(errorPage_);
    error_->setObjectName(QStringLiteral("emailHtmlPreviewError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@textMuted")));
    auto* retry = new CorvantaButton(QStringLiteral("Réessayer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt), errorPage_);
    retry->setObjectName(QStringLiteral("emailHtmlPreviewRetry"));
    connect(retry, &QPushButton::clicked, this, &EmailHtmlPreview::init);
    el->addWidget(error_);
    el->addWidget(retry, 0, Qt::AlignCenter);
    el->addStretch();
    viewHost_ = new QWidget(this);
    auto* grid = new QGridLayout(viewHost_);
    grid->setContentsMargins(0, 0, 0, 0);
    // A thin spinner over the view while the page loads.
    spinner_ = new CorvantaProgressRing(24, 2, CorvantaColors::color(CorvantaColors::indigo));
    spinner_->setObjectName(QStringLiteral("emailHtmlPreviewSpinner"));
    grid->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    stack_->addWidget(errorPage_);
    stack_->addWidget(viewHost_);
    // Must come last: init() uses the stack, the error label, the spinner and the view host.
    init();
}

// The label keeps its old text after a successful retry, so the text counts only while the error
// page is the current one.
QString EmailHtmlPreview::errorText() const { return stack_->currentWidget() == errorPage_ ? error_->text() : QString(); }

void EmailHtmlPreview::setHtml(const QString& html) {
    if (html == html_ || html == handed_) return;
    html_ = html;
    init();
}

void EmailHtmlPreview::init() {
    // Raised before anything else, even for empty HTML, so a controller still on its way cannot
    // cover what this call shows. For example, if load 1 is pending when Retry starts load 2, the
    // first callback finds 1 against 2 and deletes its controller.
    const int generation = ++generation_;
    // The QPointer becomes null here, and deleting a null one does nothing.
    delete controller_;
    if (html_.isEmpty()) {
        loading_ = false;
        error_->setText(QStringLiteral("Aucun contenu HTML"));
        stack_->setCurrentWidget(errorPage_);
        return;
    }
    loading_ = true;
    spinner_->show();
    stack_->setCurrentWidget(viewHost_);
    // An e-mail's own scripts never run here, and its links lead nowhere.
    PreviewWebViewController::Settings settings;
    settings.pageScripts = false;
    const QString html = html_;
    createPreviewWebViewController(this, settings, [this, generation, html](PreviewWebViewController* controller) {
        if (generation != generation_) {
            delete controller;
            return;
        }
        // A null controller means no web view could be made.
        if (!controller) return fail();
        controller_ = controller;
        controller->view()->setObjectName(QStringLiteral("emailHtmlPreviewView"));
        // The view shares grid cell 0,0 with the spinner and is added later, so it would hide the
        // spinner without the raise() that follows.
        static_cast<QGridLayout*>(viewHost_->layout())->addWidget(controller->view(), 0, 0);
        spinner_->raise();
        connect(controller, &PreviewWebViewController::pageFinished, this, [this] {
            loading_ = false;
            spinner_->hide();
        });
        // A failure reported after the page has finished is ignored, since loading_ is false by
        // then and the page stays visible.
        connect(controller, &PreviewWebViewController::loadFailed, this, [this] {
            if (loading_) fail();
        });
        // Started only after both signals are connected, so even an immediate result is noticed.
        controller->loadHtml(html, ApiService::baseUrl());
        handed_ = html;
    });
}

// Leaves the controller in place behind the error page; the next init() deletes it.
void EmailHtmlPreview::fail() {
    loading_ = false;
    spinner_->hide();
    error_->setText(QStringLiteral("Impossible de charger l'aperçu"));
    stack_->setCurrentWidget(errorPage_);
}

CorvantaModalRoute* EmailHtmlPreview::openFullscreen(QWidget* context, const QString& html, std::function<void()> closed) {
    return Sheet::open<bool>(context, Sheet::Kind::picker, 900,
                             [html](CorvantaModalRoute* route) {
                                 SheetFrame::Options o;
                                 o.name = QStringLiteral("emailHtmlPreviewPage");
                                 o.title = Tr3::untranslated(QStringLiteral("Aperçu email"));
                                 o.icon = LucideIcons::mail;
                                 o.accent = CorvantaRole::accentAlt;
                                 auto* frame = new SheetFrame(o, route);
                                 frame->setMinimumHeight(560);
                                 // Created without a parent, as the layout gives it one; the
                                 // stretch of 1 lets it take the spare height.
                                 frame->bodyColumn()->addWidget(new EmailHtmlPreview(html), 1);
                                 return frame;
                             },
                             [closed](std::optional<bool>) {
                                 // The callback is optional, and calling an empty std::function
                                 // would throw.
                                 if (closed) closed();
                             });
}
