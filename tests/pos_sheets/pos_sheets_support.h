/*
 * Gives the sheet tests a real window to open sheets over, a fixture that puts shared state back
 * around each test, and helpers that click and type through Qt's event system. Opening a sheet and
 * sending input both take effect over later event loop turns, so a test opens a sheet on the page,
 * settles, then looks widgets up by object name. Lookups and settling both start from the topmost
 * modal route of the window.
 */
#pragma once

#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "services/printing/printing_backend.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A shown window of a given size holding a page, the opener of the sheets.
struct SheetWindow {
    std::unique_ptr<QWidget> window;
    QWidget* page = nullptr;
    explicit SheetWindow(int w = 800, int h = 600) {
        window = std::make_unique<QWidget>();
        window->resize(w, h);
        window->setAutoFillBackground(true);
        // Owned by the window through Qt's parent link, so it must not be deleted separately.
        page = new QWidget(window.get());
        page->setGeometry(0, 0, w, h);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(window.get()); }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // The top sheet is searched first, so its widget wins over one of the same name beneath;
        // null means neither holds it.
        auto* r = top();
        T* w = r ? r->findChild<T*>(name) : nullptr;
        return w ? w : window->findChild<T*>(name);
    }
    void settle() const {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // A sheet built on one turn is shown on the next.
        if (QPointer<CorvantaModalRoute> r = top(); r && !r->isPresented()) {
            (void)QTest::qWaitFor([r] { return !r || r->isPresented(); }, 2000);
            QApplication::processEvents();
        }
    }
    QString snack() const {
        auto* bar = CorvantaSnackBar::current(window.get());
        return bar ? bar->text() : QString();
    }
    // Keys go to the focused widget, as they would from the keyboard.
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) const {
        QWidget* f = QApplication::focusWidget();
        // With no focus widget the window itself gets the key.
        QTest::keyClick(f ? f : window.get(), k, m);
        settle();
    }
    void type(const QString& text) const {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClicks(f ? f : window.get(), text);
        settle();
    }
};

class PosSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        CorvantaModalRoute::setAnimationsEnabled(false);
        setLanguage("en");
    }
    void TearDown() override {
        // Runs after the test body, whose stubs may have left hooks capturing destroyed locals,
        // hence before events are processed.
        PrintingBackend::resetForTesting();
        QApplication::processEvents();
    }
    static void setLanguage(const QString& code) { LocaleController::instance().setFromApiCode(code, false); }
};

inline void clickOn(QWidget* w) {
    // A fatal failure returns from this helper only; the calling test carries on.
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

inline void retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // Deletes the selected text, so an empty replacement leaves the field empty.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QApplication::processEvents();
}
