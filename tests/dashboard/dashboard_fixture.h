#pragma once

// The dashboard, reports and journal screens against the fake backend, in a
// real page stack, with a role's rights.
#include "catalog_screens/catalog_fixture.h"
#include "core/locale/locale_controller.h"
#include "support/screenshot.h"

#include <QJsonArray>
#include <QJsonDocument>

class DashboardFixture : public CatalogFixture {
protected:
    void grant(const QStringList& keys) {
        QJsonObject p;
        for (const QString& k : keys) p.insert(k, true);
        ApiService::instance().applyPermissions(p, 1, false, std::nullopt);
    }
    static FakeResponse answer(const char* json) { return FakeResponse::json(QJsonDocument::fromJson(QByteArray(json))); }
    static FakeResponse envelope(const QJsonObject& data) { return FakeResponse::json(QJsonObject{{"success", true}, {"data", data}}); }
    // Tells every widget that the language changed, as the application object does.
    void switchLanguageTo(const char* apiCode) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(apiCode), false);
        for (QWidget* w : QApplication::allWidgets()) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(w, &change);
        }
        settle();
    }
    template <class T>
    T* show(T* screen, int width = 1280, int height = 720) {
        nav->resize(width, height);
        nav->push(screen);
        settle();
        return screen;
    }
};
