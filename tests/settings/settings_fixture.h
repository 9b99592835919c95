/*
 * Drives the settings page against a fake backend, so that a test reads as a user's steps.
 * openSettings registers the answer to the load, shows the page in a Navigator and waits for the
 * load to end; the helpers then find widgets by name and act on them, and posts() tells what was
 * sent. They work on the open page, so openSettings comes first. A failed ASSERT in a helper ends
 * that helper but not the calling test.
 */
#pragma once

#include "auth/auth_fixture.h"

#include "app/pages/settings/settings_screen.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"

#include "app/widgets/corvanta_select_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// The settings of "Boutique Lumière" as the backend sends them.
inline QJsonObject sampleSettings() {
    // The mixed shapes matter to the tests: country_id is a string while default_currency_id is a
    // number, registration_number is null while phone is empty, shop 1 has a null rate and shop 2
    // has rate 8. Rates 7 and 8 count as custom through is_custom and source; rate 9 has neither.
    return jsonObject(R"({"success":true,"data":{
        "name":"Boutique Lumière","legal_name":"Lumière SARL","email":"contact@lumiere.test","phone":"","website":"",
        "address":"3 rue Haute","city":"Lyon","postal_code":"69001","tax_number":"FR12","registration_number":null,
        "country_id":"1","default_currency_id":1,"sector":"retail","timezone":"Europe/Paris","locale":"fr_FR",
        "currency_code":"EUR","currency_symbol":"€","logo_url":"",
        "can_manage_security":true,
        "security_policy":{"login_otp_required":true,"email_change_otp_required":true,"password_change_otp_required":false,
                           "login_alert_email":true,"mfa_available":true,"mfa_required":false},
        "receipt_settings":{"format":"thermal","width_mm":80,"footer_message":"Merci","signature_text":"","qr_caption":""},
        "pos_hardware_settings":{"scanner":{"input_mode":"hid"},"cash_drawer":{"enabled":true,"drawer_pin":2,"network_host":"","network_port":9100}},
        "tax_settings":{"enabled":true,"default_tax_rate_id":7,"prices_include_tax":true,"show_tax_on_receipt":true,"show_tax_breakdown":true},
        "tax_rates":[{"id":7,"name":"TVA 20 %","rate":20,"type":"vat","is_default":true,"is_custom":true},
                     {"id":8,"name":"TVA 10 %","rate":10,"type":"vat","is_default":false,"source":"enterprise"},
                     {"id":9,"name":"Référence","rate":5.5,"type":"vat"}],
        "shops_tax":[{"id":1,"name":"Centre","tax":{"enabled":true,"default_tax_rate_id":null}},
                     {"id":2,"name":"Gare","tax":{"enabled":true,"default_tax_rate_id":8}}],
        "meta":{"countries":[{"id":1,"name":"France"},{"id":12,"name":"Maroc"}],
                "currencies":[{"id":1,"code":"EUR","symbol":"€","name":"Euro"}],
                "sectors":[{"key":"retail","label":"Commerce"},{"key":"service","label":"Services"}],
                "timezones":[{"value":"Europe/Paris","label":"Paris"}]}}})");
}

inline QJsonObject settingsOk(const QJsonObject& extra = {}) {
    QJsonObject o{{"success", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

class SettingsFixture : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        // The locale controller is shared by the whole process, so a test that switched to English
        // could otherwise leave its language to the next.
        LocaleController::instance().setFromApiCode("fr_FR", false);
        signedInAs(QStringLiteral("PHPSESSID=emp"));
        backend.on("POST", "/api/receipt-preview.php",
                   FakeResponse::raw("<html><body><div class=\"page receipt\">Ticket</div></body></html>", "text/html"));
    }
    // A new call replaces nav and deletes the Navigator of the call before, so a pointer to a page
    // opened there should not be used afterwards.
    SettingsScreen* openSettings(const QJsonObject& answer = sampleSettings(), QSize size = {1280, 720}) {
        backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(answer));
        nav = std::make_unique<Navigator>();
        nav->resize(size);
        auto* screen = new SettingsScreen([this](AppSection s) { navigated << s; });
        nav->push(screen);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        // A failed load ends the wait too, through isLoading, so a test can open the page on a bad
        // answer. EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->hasRecord() || !screen->isLoading(); }, 8000));
        settle();
        return screen;
    }
    void openTab(SettingsScreen* screen, int tab) {
        auto* b = find<QPushButton>(QStringLiteral("settingsTab_%1").arg(tab));
        ASSERT_TRUE(b) << tab;
        b->click();
        QTRY_COMPARE(screen->selectedTab(), tab);
        settle();
    }
    void type(const QString& name, const QString& text) {
        auto* e = find<QLineEdit>(name);
        ASSERT_TRUE(e) << name.toStdString();
        e->setText(text);
    }
    void flip(const QString& name) {
        auto* c = find<QCheckBox>(name);
        ASSERT_TRUE(c) << name.toStdString();
        ASSERT_TRUE(c->isEnabled()) << name.toStdString();
        c->click();
        settle();
    }
    void choose(const QString& name, int index) {
        auto* c = find<QComboBox>(name);
        ASSERT_TRUE(c) << name.toStdString();
        c->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand.
        emit c->activated(index);
        settle();
    }
    // Opens the panel's select field and taps the option reading `label`.
    void pick(const QString& name, const QString& label) {
        auto* f = find<CorvantaSelectFieldBase>(name);
        ASSERT_TRUE(f) << name.toStdString();
        ASSERT_TRUE(f->isEnabled()) << name.toStdString();
        // Remembered to tell the picker from a route already open: the first wait ends when the
        // topmost route differs from this one, the second when it is this one again.
        QWidget* before = CorvantaModalRoute::topmost(nav.get());
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(nav.get()) != before; }, 5000)) << name.toStdString();
        CorvantaModalRoute* picker = CorvantaModalRoute::topmost(nav.get());
        CorvantaTapBox* option = nullptr;
        for (auto* t : picker->findChildren<CorvantaTapBox*>())
            for (auto* text : t->findChildren<CorvantaText*>())
                if (text->text() == label) option = t;
        ASSERT_TRUE(option) << label.toStdString();
        emit option->clicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(nav.get()) == before; }, 5000));
        settle();
    }
    // The text of a message line, whichever widget draws it.
    QString statusText(const QString& name) {
        // A page rebuilt on a tab change may hold the old line until it is deleted: the shown one counts.
        for (auto* t : nav->findChildren<CorvantaText*>(name))
            if (t->isVisible()) return t->text();
        // A label just put in a shown page is shown by the next event loop turn: not hidden on purpose counts.
        for (auto* l : nav->findChildren<QLabel*>(name))
            if (!(l->testAttribute(Qt::WA_WState_ExplicitShowHide) && l->testAttribute(Qt::WA_WState_Hidden))) return l->text();
        return {};
    }
    // A disabled button fails here, since click() would do nothing on it and the test would fail
    // later at a less clear place. There is no settle() after the click, so a test can look at the
    // state right after it.
    void press(const QString& name) {
        auto* b = find<QPushButton>(name);
        ASSERT_TRUE(b) << name.toStdString();
        ASSERT_TRUE(b->isEnabled()) << name.toStdString();
        b->click();
    }
    // The load uses the same path as the saves, hence the filter on the method. The list grows
    // during a test, so later saves are expected as 2, 3 and so on.
    QList<RecordedRequest> posts() const {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : backend.requestsTo("/api/parametres-entreprise.php"))
            if (r.method == "POST") out << r;
        return out;
    }
    QList<AppSection> navigated;
};
