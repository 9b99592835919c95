#include "app/widgets/preview_web_view_controller.h"

#include "core/config/env_config.h"
#include "core/platform/optional_module.h"
#include "plugins/preview_web_engine.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// Qt's own hooks for the context every shared one joins (what QGuiApplication
// makes at construction when Qt::AA_ShareOpenGLContexts is set before it).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {
// The document's own height, whatever the view's: the root's box, not the
// scrolling area (which is never shorter than the view).
const char* kContentHeightScript =
    "(function(){var d=document.documentElement,b=document.body;"
    "var h=Math.max(d.getBoundingClientRect().height,b?b.getBoundingClientRect().height:0,b?b.scrollHeight:0);"
    "return Math.ceil(h);})()";
} // namespace

void prepareWebViewGraphics() {
    // The web view renders with contexts shared with the window's. Made here,
    // before its engine is loaded, not at start-up: creating the shared context
    // loads the system's OpenGL driver, which no other screen uses and which
    // cost a start on an X display more than the rest of it.
    if (qt_gl_global_share_context()) return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create(); // kept even when it fails, as Qt does: the engine then draws without sharing
    qt_gl_set_global_share_context(context);
    // Gone with the application, while its windowing system is still there.
    qAddPostRoutine([] {
        delete qt_gl_global_share_context();
        qt_gl_set_global_share_context(nullptr);
    });
}

PreviewWebViewController::PreviewWebViewController(QObject* parent) : QObject(parent) {}

PreviewWebViewController::~PreviewWebViewController() {
    if (view_) delete view_.data();
}

void PreviewWebViewController::attach(PreviewWebPage* page) {
    page_ = page;
    view_ = page->widget();
    view_->setObjectName(QStringLiteral("previewWebView"));
}

QWidget* PreviewWebViewController::view() const { return view_; }

void PreviewWebViewController::loadHtml(const QString& html, const QString& baseUrl) {
    if (!view_) return;
    page_->load(html, QUrl(baseUrl.endsWith(u'/') ? baseUrl : baseUrl + u'/'));
}

void PreviewWebViewController::measureContentHeight(std::function<void(int)> done) {
    runScript(QString::fromLatin1(kContentHeightScript), [done = std::move(done)](const QVariant& v) {
        if (done) done(v.toInt());
    });
}

void PreviewWebViewController::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (!view_) return;
    QPointer<PreviewWebViewController> self(this);
    page_->runScript(script, [self, done = std::move(done)](const QVariant& v) {
        if (self && self->view_ && done) done(v);
    });
}

QStringList PreviewWebViewController::refusedRequests() const { return view_ ? page_->refusedRequests() : QStringList(); }

QStringList PreviewWebViewController::allowedOrigins() {
    const QUrl base(EnvConfig::apiBaseUrl().trimmed());
    const QString scheme = base.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || base.host().isEmpty()) return {};
    const int port = base.port(scheme == u"https" ? 443 : 80);
    return {scheme + QStringLiteral("://") + base.host().toLower() + u':' + QString::number(port)};
}

void PreviewWebViewController::pageLoaded(bool ok) {
    if (ok) emit pageFinished();
    else emit loadFailed();
}

void createPreviewWebViewController(QObject* owner, PreviewWebViewController::Settings settings,
                                    std::function<void(PreviewWebViewController*)> done) {
    QPointer<QObject> guard(owner);
    // Completes on a later turn in every case, as callers expect of it.
    QTimer::singleShot(0, owner, [guard, settings, done = std::move(done)] {
        if (!guard) return;
        if (!OptionalModule::isLoaded(OptionalModule::webView)) prepareWebViewGraphics();
        auto* engine = qobject_cast<PreviewWebEngine*>(OptionalModule::instance(OptionalModule::webView));
        if (!engine) return done(nullptr);
        auto* controller = new PreviewWebViewController(guard);
        QPointer<PreviewWebViewController> weak(controller);
        PreviewWebPageOptions options;
        options.pageScripts = settings.pageScripts;
        options.allowedOrigins = PreviewWebViewController::allowedOrigins();
        PreviewWebPageEvents events;
        events.loadFinished = [weak](bool ok) {
            if (weak) weak->pageLoaded(ok);
        };
        PreviewWebPage* page = engine->createPage(options, std::move(events));
        if (!page) {
            delete controller;
            return done(nullptr);
        }
        controller->attach(page);
        done(controller);
    });
}
