/*
 * Shared ground for the billing widget tests: a fixture that signs in and talks to the fake
 * `backend`, helpers that search only the topmost modal route, and a recorder for links handed to
 * the desktop. A test stubs replies on `backend`, drives the widgets, then reads back what was
 * sent through `lastQueryOf` and `lastBodyOf`.
 */
#pragma once

#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/platform_fixture.h"
#include "support/gtest_qtry.h"
#include "app/widgets/corvanta_snack_bar.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

// The sheet or dialog on top of `window`'s window, if any.
inline CorvantaModalRoute* billingTopRoute(QWidget* window) { return CorvantaModalRoute::topmost(window->window()); }

template <class T>
T* billingTopSheet(QWidget* window) {
    CorvantaModalRoute* r = billingTopRoute(window);
    return r ? r->findChild<T*>() : nullptr;
}

// Presses the button labelled `text` on the topmost dialog; false when there is none.
inline bool billingPressDialog(QWidget* window, const QString& text) {
    CorvantaModalRoute* r = billingTopRoute(window);
    if (!r) return false;
    for (QPushButton* b : r->findChildren<QPushButton*>())
        if (b->text() == text) {
            b->click();
            return true;
        }
    return false;
}

class BillingWidgets : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Set before a test builds its first screen, so sheets and dialogs appear and close
        // without a transition to wait for.
        CorvantaModalRoute::setAnimationsEnabled(false);
        signedInAs("PHPSESSID=op1");
    }
    static QJsonObject page(const QJsonArray& items, const QJsonObject& stats = {}, const QJsonObject& filters = {},
                            int totalPages = 1) {
        return QJsonObject{{"items", items}, {"pagination", QJsonObject{{"page", 1}, {"total_pages", totalPages}}},
                           {"stats", stats}, {"filters", filters}};
    }
    // The query of the last request to `path`.
    QByteArray lastQueryOf(const QString& path) const {
        const auto r = backend.requestsTo(path);
        return r.isEmpty() ? QByteArray() : platformRawQuery(r.last());
    }
    // Walks the log backwards to the newest POST. An empty object means none was sent, which tests
    // use to show that a refusal stayed local.
    QJsonObject lastBodyOf(const QString& path) const {
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it)
            if (it->path == path && it->method == "POST") return it->json();
        return {};
    }
};

// Records the addresses the system would have opened.
class BillingUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name. Schemes that must not open are registered too, so a
    // wrong one would show up in `opened`.
    BillingUrlRecorder() {
        for (const char* scheme : {"https", "http", "file", "javascript"}) QDesktopServices::setUrlHandler(scheme, this, "record");
    }
    // The handlers point at this object, so they are removed before it goes.
    ~BillingUrlRecorder() override {
        for (const char* scheme : {"https", "http", "file", "javascript"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void record(const QUrl& url) { opened << url; }
};

