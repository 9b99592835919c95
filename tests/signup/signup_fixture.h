/*
 * Brings a test to an open sign-up wizard and drives it as a user would. SetUp registers the
 * replies for the reference lists and the availability checks, then openSignup clicks through from
 * the welcome screen. The other helpers find widgets by object name and send them input. A reply
 * must be on the shared backend before the request it answers, so a test that needs different
 * lists replaces them before openSignup. Steps change asynchronously: follow pressNext with
 * waitStep before touching the next step.
 */
#pragma once

#include "auth/auth_fixture.h"

#include "app/auth/signup_controls.h"
#include "app/auth/signup_screen.h"
#include "support/gtest_qtry.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>

// The sign-up opened from the welcome screen's footer, against the fake backend
// with two countries and two currencies.
class SignupFixture : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        LocaleController::instance().setFromApiCode("en_US", false);
        backend.on("GET", "/api/countries.php",
                   FakeResponse::raw(R"([{"id":2,"name":"France","code":"FR","phone_code":"33"},
                                         {"id":7,"name":"Sénégal","code":"SN","phone_code":"221"}])",
                                     "application/json"));
        backend.on("GET", "/api/currencies.php",
                   FakeResponse::raw(R"([{"id":1,"code":"XOF","name":"Franc CFA","symbol":"CFA"},
                                         {"id":3.0,"code":"EUR","name":"Euro","symbol":"€","is_default":1}])",
                                     "application/json"));
        backend.on("GET", "/api/check-email.php", FakeResponse::json(QJsonObject{{"available", true}}));
        backend.on("GET", "/api/check-unique.php", FakeResponse::json(QJsonObject{{"available", true}}));
    }
    SignupWizard* openSignup(QSize size = {1280, 720}) {
        openWelcome(size);
        QTest::mouseClick(find<QWidget>("authSignupFooter"), Qt::LeftButton);
        SignupWizard* w = nullptr;
        // The predicate sets w on each poll, so after a timeout the caller may receive null.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (w = nav->findChild<SignupWizard*>()) && w->isVisible(); }, 8000));
        settle();
        return w;
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    // Nothing is cleared first, so a second call extends the field: "A" then "telier" gives
    // "Atelier".
    void type(const char* name, const QString& text) {
        auto* e = edit(name);
        EXPECT_NE(e, nullptr) << name;
        if (!e) return;
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    void choose(const char* name, const QVariant& value) {
        auto* c = find<QComboBox>(name);
        ASSERT_NE(c, nullptr) << name;
        const int i = c->findData(value);
        ASSERT_GE(i, 0) << name;
        c->setCurrentIndex(i);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand.
        emit c->activated(i);
    }
    void pressNext() { QTest::mouseClick(find<QPushButton>("signupNext"), Qt::LeftButton); }
    // A company step that passes its local rules.
    void fillStep1(const QString& name = QStringLiteral("Atelier Essai")) {
        type("signupEntName", name);
        type("signupEntEmail", "Contact@Atelier.test ");
        choose("signupSector", "retail");
    }
    void fillStep3() {
        type("signupAdminFirst", "Awa");
        type("signupAdminLast", "Diop");
        type("signupAdminEmail", "awa@atelier.test");
        type("signupPassword", "Sup3rSecret!");
        type("signupPasswordConfirm", "Sup3rSecret!");
    }
    bool waitStep(SignupWizard* w, int step) {
        return QTest::qWaitFor([&] { return w->step() == step && !w->isValidating(); }, 8000);
    }
};
