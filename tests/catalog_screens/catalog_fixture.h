/*
 * Runs real screens in a visible Navigator and lets tests act on them by object name. SetUp
 * prepares the client and its permissions before the screens are registered and the window is
 * shown, and openList then builds a list, pushes it and waits for its load to end. click and type
 * both go through find, which prefers the topmost modal, so they act on an open sheet before the
 * page under it. Answers must be registered on the backend before the action that requests them,
 * and the request helpers read back what it recorded.
 */
#pragma once

// Brand and category screens against the fake backend, inside a real page
// stack, driven through their rows, fields and buttons.
#include "api/api_fixture.h"
#include "app/app_routes.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/navigation/navigator.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/list_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

class CatalogFixture : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // This setting is static and outlives the test, so TearDown turns it back on.
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
        ApiService::instance().applyPermissions(
            QJsonObject{{"brands.manage", true}, {"categories.manage", true}, {"products.view", true}}, 1, false, std::nullopt);
        AppRoutes::registerTenantScreens();
        nav = std::make_unique<Navigator>();
        nav->resize(1280, 720);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
    }
    void TearDown() override {
        // The screens are destroyed while the base fixture is still up, before its own TearDown
        // runs.
        nav.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        ApiFixture::TearDown();
    }
    // Opens a registered list as its section would and waits for its first page.
    ListScreenBase* openList(const QString& name) {
        auto* list = qobject_cast<ListScreenBase*>(ScreenRegistry::makeListScreen(name));
        EXPECT_NE(list, nullptr) << name.toStdString();
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and callers must check for null.
        if (!list) return nullptr;
        nav->push(list);
        settle();
        waitFirstPage(list);
        return list;
    }
    bool waitFirstPage(ListScreenBase* list) {
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    template <class T = QWidget>
    T* find(const QString& name) const {
        // A name missing from the modal is still searched for in the whole navigator, so a match
        // may lie on a page beneath it.
        if (auto* r = CorvantaModalRoute::topmost(nav.get())) {
            if (auto* w = r->findChild<T*>(name)) return w;
        }
        return nav->findChild<T*>(name);
    }
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(nav.get()); }
    FormSheet* form() const { return FormSheet::of(top()); }
    void settle() const {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            // processEvents does not by itself deliver deferred deletes, so they are sent
            // explicitly. Several rounds let events posted by one round run in the next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void click(const QString& name) {
        auto* w = find<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    void type(const QString& name, const QString& text, bool replace = true) {
        auto* e = find<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        if (replace) e->selectAll();
        // Typing replaces the selected text, but an empty text types nothing, so the selection is
        // deleted by key.
        if (replace && text.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        // QTest types Latin-1 only: other letters go in as key events carrying their text.
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(e, c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
    }
    bool waitRequests(const QString& path, int count, int ms = 8000) {
        // The count covers every method on the path, and more requests than asked for also satisfy
        // it.
        return QTest::qWaitFor([&] { return backend.countOf(path) >= count; }, ms);
    }
    QList<RecordedRequest> requestsWith(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(path))
            if (r.method == method) out << r;
        return out;
    }
    QString snack() const {
        auto* s = CorvantaSnackBar::current(nav.get());
        return s ? s->text() : QString();
    }
    static QJsonObject ok(const QJsonObject& extra = {}) {
        QJsonObject o{{"success", true}};
        // insert overwrites, so a success key in extra replaces the default true.
        for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
        return o;
    }

    std::unique_ptr<Navigator> nav;
};
