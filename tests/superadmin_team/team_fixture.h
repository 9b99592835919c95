/*
 * Gives each test a signed-in session, freshly reset console state and a visible navigator, and
 * takes them down again in the opposite direction. A test prepares fake replies, pushes a page,
 * drives it by object name and then examines the recorded requests or the snack bar texts. Pushing
 * and clicking also let pending events run, whereas typing does not, so a test that depends on the
 * effect of typed text has to call settle() itself.
 */
#pragma once

// The operator-team pages against the fake backend, inside a real page stack.
#include "api/api_fixture.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/navigation/navigator.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/services/platform_impersonation_api.h"
#include "support/gtest_qtry.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

class TeamFixture : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        // The registries, hooks and service are process-wide, so they are cleared before any page
        // can read them.
        PlatformScreens::resetForTesting();
        PlatformConsoleHooks::resetForTesting();
        PlatformImpersonationApi::instance().resetForTesting();
        signedInAs(QStringLiteral("PHPSESSID=op1"));
        nav = std::make_unique<Navigator>();
        nav->resize(1280, 720);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
    }
    void TearDown() override {
        // Pages go before the state they may use, and the base fixture comes last.
        nav.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        PlatformScreens::resetForTesting();
        PlatformConsoleHooks::resetForTesting();
        ApiFixture::TearDown();
    }
    static FakeResponse ok(const QJsonObject& data) { return FakeResponse::json(QJsonObject{{"success", true}, {"data", data}}); }
    // Without a message the key is left out altogether rather than sent empty.
    static FakeResponse done(const QString& message = {}) {
        QJsonObject o{{"success", true}};
        if (!message.isEmpty()) o.insert("message", message);
        return FakeResponse::json(o);
    }
    template <class W>
    W* show(W* screen) {
        nav->push(screen);
        settle();
        return screen;
    }
    template <class T = QWidget>
    T* find(const QString& name) const {
        if (auto* r = CorvantaModalRoute::topmost(nav.get()))
            if (auto* w = r->findChild<T*>(name)) return w;
        return nav->findChild<T*>(name);
    }
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(nav.get()); }
    void settle() const {
        // Several rounds, because handling one event can post others. Deferred deletions are sent
        // explicitly, since processEvents() alone does not always deliver them; otherwise closed
        // pages could still be found.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void click(const QString& name) {
        auto* w = find<QWidget>(name);
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_NE(w, nullptr) << name.toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    void type(const QString& name, const QString& text) {
        auto* e = find<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        e->setFocus();
        // Replaces the whole text and emits textChanged, but not textEdited as real typing would.
        e->setText(text);
    }
    QList<RecordedRequest> posts(const QString& path) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(path))
            if (r.method == "POST") out << r;
        return out;
    }
    QList<RecordedRequest> gets(const QString& path) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(path))
            if (r.method == "GET") out << r;
        return out;
    }
    // The snack bars' texts now shown anywhere.
    static QStringList snackTexts() {
        QStringList out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* bar = qobject_cast<CorvantaSnackBar*>(w)) out << bar->text();
        return out;
    }
    static bool snackShown(const QString& text) { return snackTexts().contains(text); }
    void shoot(const QString& name) {
        for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            nav->resize(size);
            settle();
            saveScreenshot(nav->window(), QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        // Back to the size from SetUp, so later steps do not run in the 800x600 layout.
        nav->resize(1280, 720);
        settle();
    }
    std::unique_ptr<Navigator> nav;
};
