/*
 * Gives the register tests a signed-in client on a fake backend, plus helpers to build JSON
 * answers, find widgets by object name and read their text. SetUp and TearDown wrap those of
 * ApiFixture, and the language lives in a shared controller that is reset after each test.
 */
#pragma once

#include "api/api_fixture.h"
#include "ui_kit/kit_test_support.h"

#include "app/widgets/corvanta_box.h"
#include "core/locale/locale_controller.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

// Text that does not parse gives an empty object, not an error.
inline QJsonObject jsonOf(const char* text) { return QJsonDocument::fromJson(text).object(); }
inline FakeResponse okData(const QJsonValue& data) {
    return FakeResponse::json(QJsonObject{{"success", true}, {"data", data}});
}

// The client signed in against a fake backend, a shown window, no animations.
class RegisterTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
    }
    void TearDown() override {
        LocaleController::instance().resetForTesting();
        // Events still queued are run before the base class takes its part down.
        QApplication::processEvents();
        ApiFixture::TearDown();
    }
    static void useLanguage(const char* apiCode) { LocaleController::instance().setFromApiCode(QString::fromLatin1(apiCode), false); }

    // The text shown by a CorvantaText (or the first one inside a widget).
    static QString shown(QWidget* w) {
        // Two different placeholders let a failed comparison tell a missing widget from one
        // without text.
        if (!w) return QStringLiteral("<missing>");
        if (auto* t = qobject_cast<CorvantaText*>(w)) return t->text();
        if (auto* t = w->findChild<CorvantaText*>()) return t->text();
        return QStringLiteral("<no text>");
    }
    template <typename T = QWidget>
    static T* named(QWidget* root, const QString& name) {
        return root ? root->findChild<T*>(name) : nullptr;
    }
    static void settle(int rounds = 6) {
        for (int i = 0; i < rounds; ++i) QApplication::processEvents();
    }
    // The requests to a path whose query holds key=value.
    QList<RecordedRequest> requestsWith(const QString& path, const QString& key, const QString& value) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(path))
            if (r.queryValue(key) == value) out << r;
        return out;
    }
};
