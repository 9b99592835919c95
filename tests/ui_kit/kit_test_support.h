#pragma once

#include "app/pages/search/search_results_screen.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The global search route as the composition root installs it (the registry
// is cleared between tests).
inline void installSearchResultsRoute() {
    ScreenRegistry::route(Routes::globalSearch, ScreenRegistry::Handler<SearchRequest>([](QWidget* from, const SearchRequest& r, RouteDone done) {
                              SearchResultsScreen::open(from, r.query, r.scan, r.scanSourceLabel, r.rawScan, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}

// A shown top-level window of a given size, the usual opener of sheets.
struct KitWindow {
    std::unique_ptr<QWidget> window;
    QWidget* page = nullptr;
    explicit KitWindow(int w = 1280, int h = 720) {
        window = std::make_unique<QWidget>();
        window->resize(w, h);
        window->setAutoFillBackground(true);
        page = new QWidget(window.get());
        page->setGeometry(0, 0, w, h);
        window->show();
        // Keyboard focus exists only in the active window.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(window.get()); }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        auto* r = top();
        return r ? r->findChild<T*>(name) : window->findChild<T*>(name);
    }
    void settle() const {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        CorvantaModalRoute::setAnimationsEnabled(false);
    }
    void TearDown() override { QApplication::processEvents(); }
};

inline void clickWidget(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// The message bar's text in the window of `context`, or empty.
inline QString snackText(const QWidget* context) {
    auto* bar = CorvantaSnackBar::current(context);
    return bar ? bar->text() : QString();
}
