#pragma once

#include "api/api_fixture.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/services/platform_impersonation_api.h"

// The query as it went over the wire.
inline QByteArray platformRawQuery(const RecordedRequest& r) { return r.query.query(QUrl::FullyEncoded).toUtf8(); }

// A fake backend, a signed-in operator's stored cookie and clean console hooks.
class PlatformFixture : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // A super administrator unless a test says otherwise: every console action is offered.
        ApiService::instance().roleSlug = QStringLiteral("super_admin");
        PlatformScreens::resetForTesting();
        PlatformConsoleHooks::resetForTesting();
        PlatformImpersonationApi::instance().resetForTesting();
    }
    void TearDown() override {
        PlatformScreens::resetForTesting();
        PlatformConsoleHooks::resetForTesting();
        ApiFixture::TearDown();
    }
    // A restarted client forgets the role: the operator stays a super administrator.
    void signedInAs(const QString& cookie) {
        ApiFixture::signedInAs(cookie);
        ApiService::instance().roleSlug = QStringLiteral("super_admin");
    }
    static FakeResponse ok(const QJsonObject& data) { return FakeResponse::json(QJsonObject{{"success", true}, {"data", data}}); }
};
