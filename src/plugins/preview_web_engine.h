#pragma once

// The contract between the application and the web-view plug-in
// (src/plugins/webengine), which alone links Qt WebEngine. Only Qt types and
// plain callbacks cross it: the plug-in shares no symbol with the application.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QWidget;

struct PreviewWebPageOptions {
    // The page's own scripts. Scripts the application runs (measures, styles)
    // run in a separate world and work either way.
    bool pageScripts = true;
    // The origins ("https://host:port") a request may go to; data: addresses
    // always load, every other request is blocked.
    QStringList allowedOrigins;
    // The page's ground, shown before the document paints.
    QString background = QStringLiteral("#ffffff");
};

struct PreviewWebPageEvents {
    // The document finished loading (ok false: the page failed to load).
    std::function<void(bool ok)> loadFinished;
};

// One web view showing one document at a time. The view is the page: deleting
// widget() releases everything.
class PreviewWebPage {
public:
    virtual ~PreviewWebPage() = default;
    virtual QWidget* widget() = 0;
    // Shows the HTML; relative addresses resolve against baseUrl. No other
    // navigation is ever accepted.
    virtual void load(const QString& html, const QUrl& baseUrl) = 0;
    // Runs a script in the application's own world; done gets its value.
    virtual void runScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    // Requests refused so far (another host, another scheme, a navigation).
    virtual QStringList refusedRequests() const = 0;
};

class PreviewWebEngine {
public:
    virtual ~PreviewWebEngine() = default;
    // A new view, not yet parented, or null when the engine cannot start.
    virtual PreviewWebPage* createPage(const PreviewWebPageOptions& options, PreviewWebPageEvents events) = 0;
};

#define PreviewWebEngine_iid "org.corvanta.PreviewWebEngine/1"
Q_DECLARE_INTERFACE(PreviewWebEngine, PreviewWebEngine_iid)
