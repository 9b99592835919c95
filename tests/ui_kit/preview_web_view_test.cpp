/*
 * Runs the preview web view against two local HTTP servers: one is the configured backend, the
 * other a foreign host that should receive nothing. Controllers are created asynchronously, one
 * with page scripts allowed and one without, and both load the same HTML. The test then compares
 * the servers' request logs, the controller's list of refused addresses and values read back from
 * the page. Without the optional module, creation still answers, but with null.
 */
#include "kit_test_support.h"

#include "app/widgets/preview_web_view_controller.h"
#include "core/platform/optional_module.h"
#include "support/fake_backend.h"
#include "support/web_view_helpers.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {
// Turns the asynchronous creation into a plain return value by running the event loop until the
// callback answers, for at most five seconds. An answer given inside the call itself fails the
// test. Null is a valid answer, so a separate flag records that one came.
PreviewWebViewController* makeController(QWidget* owner, bool pageScripts) {
    PreviewWebViewController* made = nullptr;
    bool answered = false;
    PreviewWebViewController::Settings settings;
    settings.pageScripts = pageScripts;
    createPreviewWebViewController(owner, settings, [&](PreviewWebViewController* c) {
        made = c;
        answered = true;
    });
    EXPECT_FALSE(answered) << "the controller comes on a later turn";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    return made;
}

} // namespace

TEST_F(KitTest, WithoutTheWebViewModuleNoControllerIsMade) {
    KitWindow win(400, 300);
    // useOptionalModules() is not called in this test, so the callback delivers null.
    EXPECT_EQ(makeController(win.page, true), nullptr);
}

TEST_F(KitTest, TheWebViewShowsOnlyItsDocumentAndLoadsOnlyFromTheBackend) {
    if (!webEngineRuns()) GTEST_SKIP() << kNoWebEngineReason;
    useOptionalModules();
    FakeBackend backend, elsewhere;
    ASSERT_TRUE(backend.start());
    ASSERT_TRUE(elsewhere.start());
    qputenv("CORVANTA_API_BASE_URL", backend.baseUrl().toString().toUtf8());
    QImage dot(2, 2, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    backend.on("GET", "/uploads/logo.png", FakeResponse::raw(png, "image/png"));
    // The foreign server has valid answers ready, so a request that slipped through would succeed
    // and show up in its log.
    elsewhere.on("*", "/track.png", FakeResponse::raw(png, "image/png"));
    elsewhere.on("*", "/", FakeResponse::raw("<html><body>away</body></html>", "text/html"));

    KitWindow win(600, 600);
    auto* column = new QVBoxLayout(win.page);
    PreviewWebViewController* withScripts = makeController(win.page, true);
    ASSERT_NE(withScripts, nullptr) << "the web view module did not load from " << qPrintable(OptionalModule::directory());
    PreviewWebViewController* withoutScripts = makeController(win.page, false);
    ASSERT_NE(withoutScripts, nullptr);
    column->addWidget(withScripts->view());
    column->addWidget(withoutScripts->view());

    // The foreign host is this machine under another name: only the origin decides.
    const QString foreign = QStringLiteral("http://localhost:%1").arg(elsewhere.port());
    // Each part of the page serves one check: the relative image resolves against the base URL
    // passed to loadHtml, the absolute one points to the foreign host, the 700 px block gives a
    // known minimum height, and the title shows whether the script ran.
    const QString html = QStringLiteral(
        "<!DOCTYPE html><html><head></head><body style=\"margin:0\">"
        "<img src=\"/uploads/logo.png\"><img src=\"%1/track.png\">"
        "<a id=\"away\" href=\"%1/\">site</a><div style=\"height:700px\">Total</div>"
        "<script>document.title = 'ran';</script></body></html>")
        .arg(foreign);
    // The spies are attached before loading so that no signal is missed; the first one's count is
    // read again at the end to show that no second page finished.
    QSignalSpy finished(withScripts, &PreviewWebViewController::pageFinished);
    QSignalSpy finishedQuiet(withoutScripts, &PreviewWebViewController::pageFinished);
    withScripts->loadHtml(html, backend.baseUrl().toString());
    withoutScripts->loadHtml(html, backend.baseUrl().toString());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(finishedQuiet.count(), 1, 20000);
    saveScreenshot(win.window.get(), "preview_web_view_600x600");

    // The backend's own picture loads; the other host is never asked.
    QTRY_VERIFY(backend.countOf("/uploads/logo.png") >= 1);
    EXPECT_EQ(elsewhere.requests().size(), 0);
    EXPECT_TRUE(withScripts->refusedRequests().contains(foreign + "/track.png"));
    // The document's own scripts run only where allowed (never in e-mails).
    EXPECT_EQ(evaluateInPreview(withScripts, "document.title").toString(), "ran");
    EXPECT_NE(evaluateInPreview(withoutScripts, "document.title").toString(), "ran");
    // The document is measured at its own height, not the view's.
    int height = 0;
    // The height arrives through a callback, so zero means no answer yet.
    withScripts->measureContentHeight([&](int h) { height = h; });
    QTRY_VERIFY(height > 0);
    EXPECT_GE(height, 700);

    // A link, a script's navigation and a pop-up all stay on the document.
    evaluateInPreview(withScripts, "document.getElementById('away').click(); window.open('" + foreign + "/'); 1");
    // The trailing 1 makes the script evaluate to a plain number instead of the assigned address.
    evaluateInPreview(withScripts, "location.href = '" + foreign + "/'; 1");
    // Refusals are recorded as the attempts are handled, so the count is polled.
    QTRY_VERIFY(withScripts->refusedRequests().count(foreign + "/") >= 2);
    EXPECT_EQ(evaluateInPreview(withScripts, "document.body.innerText.indexOf('Total') >= 0").toBool(), true);
    EXPECT_EQ(elsewhere.requests().size(), 0);
    EXPECT_EQ(finished.count(), 1) << "no other page was loaded";
    // The variable belongs to the whole process and would otherwise carry over into later tests.
    qunsetenv("CORVANTA_API_BASE_URL");
}
