// The web view of the HTML previews, over Qt WebEngine. Loaded by the
// application on the first preview, so start-up never pays for Chromium.
//
// Every view shares one off-the-record profile (nothing reaches the disk: no
// cache, no cookies, no local storage) and is locked to its own document:
// link clicks, redirects, pop-ups and downloads are refused, and a request
// interceptor lets through only data: addresses and the backend's own origin.

#include "plugins/preview_web_engine.h"

#include <QContextMenuEvent>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

QString originOf(const QUrl& url) {
    const int defaultPort = url.scheme() == u"https" ? 443 : 80;
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + u':' +
           QString::number(url.port(defaultPort));
}

bool alwaysAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == u"data" || url.toString() == u"about:blank";
}

// The one gate of every request a page makes, sub-resources included.
class OriginInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    OriginInterceptor(QStringList origins, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), origins_(std::move(origins)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (alwaysAllowed(url)) return;
        const QString scheme = url.scheme().toLower();
        if ((scheme == u"http" || scheme == u"https") && origins_.contains(originOf(url))) return;
        info.block(true);
        QMutexLocker lock(&mutex_);
        refused_.append(url.toString());
    }
    QStringList refused() const {
        QMutexLocker lock(&mutex_);
        return refused_;
    }

private:
    const QStringList origins_;
    QStringList refused_;
    mutable QMutex mutex_;
};

QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile; // no storage name: off the record
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setSpellCheckEnabled(false);
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
    }
    return profile;
}

class LockedPage : public QWebEnginePage {
public:
    LockedPage(QWebEngineProfile* profile, QStringList* refused, QObject* parent)
        : QWebEnginePage(profile, parent), refused_(refused) {}
    // The next main-frame navigation is the document the application loads.
    void expectDocument() { expecting_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame) {
            if (expecting_ && type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted) {
                expecting_ = false;
                return true;
            }
        } else if (alwaysAllowed(url)) {
            return true;
        }
        refused_->append(url.toString());
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    QStringList* refused_;
    bool expecting_ = false;
};

class WebPreviewView : public QWebEngineView, public PreviewWebPage {
public:
    WebPreviewView(const PreviewWebPageOptions& options, PreviewWebPageEvents events) : events_(std::move(events)) {
        setObjectName(QStringLiteral("previewWebEngineView"));
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        // A profile per view would start a browser context each time: the
        // profile is shared and the gate is the view's own.
        page_ = new LockedPage(sharedProfile(), &navigationsRefused_, this);
        interceptor_ = new OriginInterceptor(options.allowedOrigins, this);
        page_->setUrlRequestInterceptor(interceptor_);
        page_->setBackgroundColor(QColor(options.background));
        QWebEngineSettings* s = page_->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, options.pageScripts);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        QObject::connect(page_, &QWebEnginePage::featurePermissionRequested, page_,
                         [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                             page_->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                         });
        QObject::connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            if (events_.loadFinished) events_.loadFinished(ok);
        });
        setPage(page_);
    }
    ~WebPreviewView() override {
        // The page, a child made before the interceptor, goes first after the
        // view. Deleting it answers the scripts still running: those answers
        // reach nobody, as the view's owner may be half destroyed by then.
        *alive_ = false;
    }

    QWidget* widget() override { return this; }
    void load(const QString& html, const QUrl& baseUrl) override {
        page_->expectDocument();
        page_->setHtml(html, baseUrl);
    }
    void runScript(const QString& script, std::function<void(const QVariant&)> done) override {
        page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                             [alive = alive_, done = std::move(done)](const QVariant& v) {
                                 if (*alive && done) done(v);
                             });
    }
    QStringList refusedRequests() const override { return interceptor_->refused() + navigationsRefused_; }

protected:
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

private:
    PreviewWebPageEvents events_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    OriginInterceptor* interceptor_ = nullptr;
    LockedPage* page_ = nullptr;
    QStringList navigationsRefused_;
};

} // namespace

namespace {

// Whether the engine may start in this process. Under AddressSanitizer it
// may not: Qt WebEngine's own allocations abort it there (a
// new-delete-type-mismatch inside libQt6WebEngineCore), so every preview
// takes its fallback, and the first refusal says why.
bool engineMayStart() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool said = [] {
        qWarning("web view: Qt WebEngine is not started under AddressSanitizer (its allocator aborts there); "
                 "previews use their fallback");
        return true;
    }();
    (void)said;
    return false;
#else
    return true;
#endif
}

// Before the engine's first start. Chromium ends the whole process when it
// runs as root with its sandbox ("Running as root without --no-sandbox is
// not supported"): as root it starts without the sandbox, which the platform
// does not allow it there anyway.
void prepareEngineStart() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
#if defined(Q_OS_UNIX)
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

} // namespace

class WebEnginePreviewPlugin : public QObject, public PreviewWebEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PreviewWebEngine_iid)
    Q_INTERFACES(PreviewWebEngine)
public:
    PreviewWebPage* createPage(const PreviewWebPageOptions& options, PreviewWebPageEvents events) override {
        if (!engineMayStart()) return nullptr;
        prepareEngineStart();
        return new WebPreviewView(options, std::move(events));
    }
};

#include "webengine_preview_plugin.moc"
