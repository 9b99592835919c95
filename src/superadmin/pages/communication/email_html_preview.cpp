#include "superadmin/pages/communication/email_html_preview.h"

#include "app/kit/sheet.h"
#include "app/widgets/preview_web_view_controller.h"
#include "superadmin/pages/communication/communication_widgets.h"
#include "services/api/api_service.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
std::function<PreviewWebView*(QWidget*)>& emailPreviewFactory() {
    static std::function<PreviewWebView*(QWidget*)> f;
    return f;
}
} // namespace

void EmailHtmlPreview::setViewFactoryForTesting(std::function<PreviewWebView*(QWidget*)> factory) {
    emailPreviewFactory() = std::move(factory);
}

EmailHtmlPreview::EmailHtmlPreview(const QString& html, QWidget* parent) : QWidget(parent), html_(html) {
    setObjectName(QStringLiteral("emailHtmlPreview"));
    stack_ = new QStackedLayout(this);
    errorPage_ = new QWidget(this);
    auto* el = new QVBoxLayout(errorPage_);
    el->addStretch();
    error_ = new QLabel(errorPage_);
    error_->setObjectName(QStringLiteral("emailHtmlPreviewError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setStyleSheet(QStringLiteral("color:#64748B"));
    auto* retry = commButton(QStringLiteral("Réessayer"), QStringLiteral("emailHtmlPreviewRetry"), errorPage_, QStringLiteral("#7C3AED"), true);
    connect(retry, &QPushButton::clicked, this, &EmailHtmlPreview::init);
    el->addWidget(error_);
    el->addWidget(retry, 0, Qt::AlignCenter);
    el->addStretch();
    viewHost_ = new QWidget(this);
    new QVBoxLayout(viewHost_);
    viewHost_->layout()->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(errorPage_);
    stack_->addWidget(viewHost_);
    init();
}

QString EmailHtmlPreview::errorText() const { return stack_->currentWidget() == errorPage_ ? error_->text() : QString(); }

void EmailHtmlPreview::setHtml(const QString& html) {
    if (html == html_ || html == handed_) return;
    html_ = html;
    init();
}

void EmailHtmlPreview::init() {
    if (view_) {
        view_->deleteLater();
        view_ = nullptr;
    }
    if (html_.isEmpty()) {
        loading_ = false;
        error_->setText(QStringLiteral("Aucun contenu HTML"));
        stack_->setCurrentWidget(errorPage_);
        return;
    }
    loading_ = true;
    view_ = emailPreviewFactory() ? emailPreviewFactory()(viewHost_) : createPreviewWebView(viewHost_);
    if (!view_) {
        loading_ = false;
        error_->setText(QStringLiteral("Impossible de charger l'aperçu"));
        stack_->setCurrentWidget(errorPage_);
        return;
    }
    view_->setObjectName(QStringLiteral("emailHtmlPreviewView"));
    viewHost_->layout()->addWidget(view_);
    connect(view_, &PreviewWebView::pageFinished, this, [this] { loading_ = false; });
    view_->loadHtml(html_, ApiService::baseUrl());
    handed_ = html_;
    stack_->setCurrentWidget(viewHost_);
}

CorvantaModalRoute* EmailHtmlPreview::openFullscreen(QWidget* context, const QString& html, std::function<void()> closed) {
    return Sheet::open<bool>(context, Sheet::Kind::picker, 900,
                             [html](CorvantaModalRoute* route) {
                                 auto* frame = new CommSheetFrame(route, QStringLiteral("emailHtmlPreviewPage"), QStringLiteral("Aperçu email"), {});
                                 frame->setMinimumHeight(560);
                                 frame->bodyLayout()->addWidget(new EmailHtmlPreview(html), 1);
                                 return frame;
                             },
                             [closed](std::optional<bool>) {
                                 if (closed) closed();
                             });
}
