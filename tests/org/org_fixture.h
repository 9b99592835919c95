/*
 * Gives each test a visible 1280 by 720 Navigator over the fake backend. SetUp readies the base
 * fixture, session, permissions and screens before the window exists; TearDown destroys the window
 * before the base. Tests push pages on nav, reach widgets through find and click, and read back
 * recorded requests and the snack bar text.
 */
#pragma once

// The organisation screens against the fake backend, inside a real page stack.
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
#include <QLineEdit>
#include <QPushButton>

class OrgFixture : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
        ApiService::instance().applyPermissions(QJsonObject{{"boutiques.manage", true}, {"employees.view", true}, {"employees.manage", true}}, 1,
                                                true, std::nullopt);
        AppRoutes::registerTenantScreens();
        nav = std::make_unique<Navigator>();
        nav->resize(1280, 720);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
    }
    void TearDown() override {
        nav.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        ApiFixture::TearDown();
    }
    template <class T = QWidget>
    T* find(const QString& name) const {
        // The topmost modal is searched first, so a name found both there and in the page below
        // resolves to the modal.
        if (auto* r = CorvantaModalRoute::topmost(nav.get()))
            if (auto* w = r->findChild<T*>(name)) return w;
        return nav->findChild<T*>(name);
    }
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(nav.get()); }
    void settle() const {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            // processEvents alone can leave deleteLater objects alive, so their deletion is
            // forced. Further rounds run what earlier ones queued.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void click(const QString& name) {
        auto* w = find<QWidget>(name);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    QList<RecordedRequest> requestsWith(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(path))
            if (r.method == method) out << r;
        return out;
    }
    QString snack() const {
        auto* s = CorvantaSnackBar::current(nav.get());
        // With no snack bar the result is a null string, which also compares equal to "".
        return s ? s->text() : QString();
    }
    std::unique_ptr<Navigator> nav;
};
