/*
 * Gives widget tests a signed-in operator, a visible 1280 by 720 window and helpers that act on it
 * by object name. Tests queue answers on the fake backend, open a screen or sheet over the window,
 * drive it with the helpers, then read back the requests that were recorded. Modal animations are
 * a global switch, off during a test and on again after it.
 */
#pragma once

#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/platform_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <memory>

// An operator signed in, a window to open sheets over, and the ways a user
// reaches its widgets: by name, clicks, typing, the snackbar shown.
class CommFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
        CorvantaModalRoute::setAnimationsEnabled(false);
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    void TearDown() override {
        // The window and the sheets inside it go first, while the base fixture they may still use
        // is standing.
        window.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        PlatformFixture::TearDown();
    }
    template <class T = QWidget>
    T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }
    // Clicks a button or a chip by name once it is shown and enabled.
    bool click(const QString& name) {
        // The widget is looked up again on each poll, since it may not exist yet or may be
        // replaced while waiting.
        if (!QTest::qWaitFor([&] { auto* b = find<QWidget>(name); return b && b->isVisible() && b->isEnabled(); }, 5000))
            return false;
        // A widget that is not a button, such as a chip, gets a real mouse click instead.
        if (auto* b = find<QAbstractButton>(name)) b->click();
        else QTest::mouseClick(find<QWidget>(name), Qt::LeftButton);
        QApplication::processEvents();
        return true;
    }
    // A line edit is typed key by key over its old text; a text edit is filled in one step. An
    // unknown name does nothing, so check the result.
    void type(const QString& name, const QString& text) {
        if (auto* e = find<QLineEdit>(name)) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        } else if (auto* t = find<QTextEdit>(name)) {
            t->setPlainText(text);
        }
    }
    QString snack() const {
        auto* s = CorvantaSnackBar::current(window.get());
        return s ? s->text() : QString();
    }
    QList<RecordedRequest> posts(const QString& path) const {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : backend.requestsTo(path))
            if (r.method == "POST") out << r;
        return out;
    }
    QList<RecordedRequest> gets(const QString& path) const {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : backend.requestsTo(path))
            if (r.method == "GET") out << r;
        return out;
    }
    // Sets "success" last, so it is true even if the given object says otherwise.
    static FakeResponse answer(const QJsonObject& top) {
        QJsonObject o = top;
        o.insert("success", true);
        return FakeResponse::json(o);
    }
    std::unique_ptr<QWidget> window;
};
