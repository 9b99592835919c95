#pragma once

#include "api/api_fixture.h"
#include "services/api/portal_api.h"
#include "services/api/pos_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A fresh client, store and caches talking to a fake backend on loopback.
class SalesApiTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        resetCaches();
    }
    void TearDown() override {
        resetCaches();
        ApiFixture::TearDown();
    }
    static void resetCaches() {
        PortalApi::resetForTesting();
        PosApi::setCachedPosHardwareSettings(std::nullopt);
    }
    // The session a previous run left; the client starts over and reads it on first use.
    void signedIn(const QString& cookie = QStringLiteral("PHPSESSID=tenant1")) { signedInAs(cookie); }
    // Waits until the backend has seen `count` requests in all.
    bool waitForRequests(int count, int timeoutMs = 8000) {
        return waitUntil([&] { return backend.requests().size() >= count; }, timeoutMs);
    }
};
