#pragma once

// Sheets that write money, opened over a shown page, with their answers
// lost: no sheet animations, no writes left unresolved by an earlier test,
// lookups asked again at once, and the sheet's parts found by name.
//
//   class MySheets : public LostAnswerFixture<ApiFixture> { ... };
//
// Base is the fixture that gives the backend (a fake one, or the test
// backend through the real client). FakeLostAnswerFixture below is the same
// over a fake backend, the client signed in to it.
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/fake_backend.h"
#include "services/api/idempotent_write.h"
#include "services/api/unresolved_writes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QTest>
#include <QWidget>
#include <memory>
#include <utility>

template <class Base>
class LostAnswerFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        CorvantaModalRoute::setAnimationsEnabled(false);
        UnresolvedWrites::forgetForTesting();
        savedRetry_ = std::exchange(IdempotentWrite::lookupRetryMs, 20);
        savedLookups_ = std::exchange(IdempotentWrite::lookups, 2);
        host = std::make_unique<QWidget>();
        host->resize(1280, 720);
        host->show();
        (void)QTest::qWaitForWindowExposed(host.get());
    }
    void TearDown() override {
        host.reset();
        UnresolvedWrites::forgetForTesting();
        IdempotentWrite::lookupRetryMs = savedRetry_;
        IdempotentWrite::lookups = savedLookups_;
        CorvantaModalRoute::setAnimationsEnabled(true);
        Base::TearDown();
    }

    // A part of the sheet on top of the host, if one is open.
    template <class T = QWidget>
    T* inSheet(const QString& name) const {
        auto* r = CorvantaModalRoute::topmost(host.get());
        return r ? r->findChild<T*>(name) : nullptr;
    }
    // The text the sheet shows under that name, empty while hidden or closed.
    QString shownIn(const QString& name) const {
        auto* t = inSheet<CorvantaText>(name);
        return t && t->isVisible() ? t->text() : QString();
    }
    bool sheetOpen() const { return CorvantaModalRoute::topmost(host.get()) != nullptr; }
    static void settle() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> host;

private:
    int savedRetry_ = 0, savedLookups_ = 0;
};

// Over a fake backend (Base gives `backend` and `signedInAs`), the client
// signed in: the keys the writes went under, and the lookup of a key down or
// answering "not recorded".
template <class Base>
class FakeLostAnswerFixture : public LostAnswerFixture<Base> {
protected:
    void SetUp() override {
        LostAnswerFixture<Base>::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        this->signedInAs(QStringLiteral("PHPSESSID=desk1"));
    }
    // The Idempotency-Key of each write (POST) to the path, in order.
    QList<QByteArray> postedKeys(const QString& path) const {
        QList<QByteArray> keys;
        for (const auto& r : this->backend.requestsTo(path))
            if (r.method == "POST") keys << r.header("idempotency-key");
        return keys;
    }
    // The backend cannot be asked about a key: its outcome stays unknown.
    void lookupDown() { this->backend.on("GET", kLookup, FakeResponse::raw("<html>502</html>", "text/html", 502)); }
    // Asked about a key, the backend recorded nothing under it.
    void lookupFindsNothing() {
        this->backend.on("GET", kLookup, FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"found", false}}}}));
    }
    inline static const QString kLookup = QStringLiteral("/api/idempotency.php");
};
