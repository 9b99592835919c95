#pragma once

// Sheets that write money, opened over a shown page, with their answers
// lost: no sheet animations, no writes left unresolved by an earlier test,
// lookups asked again at once, and the sheet's parts found by name.
//
//   class MySheets : public LostAnswerFixture<ApiFixture> { ... };
//
// Base is the fixture that gives the backend (a fake one, or the test
// backend through the real client).
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/idempotent_write.h"
#include "services/api/unresolved_writes.h"

#include <QCoreApplication>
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
