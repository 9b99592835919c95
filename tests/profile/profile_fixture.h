/*
 * Supplies one complete profile answer and a fixture that shows the profile page with it, for
 * tests that run against the fake backend. SetUp fixes the language and signs in first;
 * openProfile() then scripts the GET answer, builds a navigator, pushes the page and returns once
 * a record has loaded. The page reports navigation and logout through callbacks, which the fixture
 * records in its own members. Tests script further answers after openProfile(), and the load it
 * caused is already in the request counts.
 */
#pragma once

#include "auth/auth_fixture.h"

#include "app/pages/profile/profile_screen.h"
#include "support/gtest_qtry.h"

#include <QPushButton>

// The profile of "Amina Ba" as the backend sends it.
inline QJsonObject sampleProfile() {
    // Types are mixed on purpose of the checks: ids and flags come both as text and as numbers,
    // and some entries lack fields. The second session has id 0 and no user agent, and the second
    // device has no device_type, so fallbacks are exercised. Changing a value here changes what
    // many tests expect.
    return jsonObject(R"({"success":true,"data":{
        "employee":{"id":"34","first_name":"Amina","last_name":"Ba","email":"amina@lumiere.test","phone":"+221 77 000 00 00",
                    "role_name":"Gérante","is_active":"1","shop_name":"Centre","hire_date":"2024-03-05","commission_rate":2.5,
                    "last_login_at":"2025-01-31 10:00:00","two_factor_enabled":"0","avatar_url":null},
        "enterprise":{"name":"Boutique Lumière","sector":"retail"},
        "kpis":{"sales_total":"1250.5","sales_count":12,"commissions":40,"hours":"36"},
        "assigned_shops":[{"name":"Centre","can_manage_stock":1},{"name":"Plateau","can_manage_stock":0}],
        "recent_sales":[{"sale_number":"VTE-1","sold_at":"2025-03-07 09:05:00","total":10},
                        {"sale_number":"VTE-2","sold_at":"2025-03-07","total":20},
                        {"sale_number":"VTE-3","sold_at":"2025-03-07","total":30},
                        {"sale_number":"VTE-4","sold_at":"2025-03-07","total":40},
                        {"sale_number":"VTE-5","sold_at":"2025-03-07","total":50}],
        "currency_symbol":"€",
        "sessions":[{"id":"5","user_agent":"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit","ip_address":"10.0.0.2",
                     "last_activity_at_display":"31/01/2025 10:00"},
                    {"id":0,"created_at_display":"30/01/2025 08:00"}],
        "devices":[{"id":3,"platform":"android","device_type":"Pixel 8","device_id":"dev-1","is_active":1,
                    "last_used_at":"2025-01-31 10:00:00"},
                   {"id":4,"platform":"windows","is_active":"1","updated_at":"2025-01-02"}],
        "security_policy":{"email_change_otp_required":true,"password_change_otp_required":false,"mfa_available":true,
                           "login_otp_required":false,"mfa_required":false},
        "two_factor_pending":false,
        "account_delete":{"scope":"employee","enterprise_name":"Boutique Lumière","warnings":[]},
        "permissions":{"dashboard.view":true},"role_slug":"manager","can_manage_roles":false}})");
}

class ProfileFixture : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        // The language is set before any page is built, because the tests compare visible texts
        // and dates.
        LocaleController::instance().setFromApiCode("en_US", false);
        signedInAs(QStringLiteral("PHPSESSID=emp"));
    }
    ProfileScreen* openProfile(const QJsonObject& answer = sampleProfile(), QSize size = {1280, 720}) {
        // The answer has to be in place before the page exists, since the page loads its record
        // without being asked by the test.
        backend.on("GET", "/api/profil.php", FakeResponse::json(answer));
        nav = std::make_unique<Navigator>();
        nav->resize(size);
        auto* screen = new ProfileScreen([this](AppSection s) { navigated << s; }, [this] { ++logouts; });
        nav->push(screen);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        // EXPECT is used because a fatal ASSERT returns without a value, which does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->hasRecord(); }, 8000));
        settle();
        return screen;
    }
    QList<AppSection> navigated;
    int logouts = 0;
};
