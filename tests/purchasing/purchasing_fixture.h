/*
 * Sets up the rights of a purchasing manager on top of the catalogue fixture and supplies the
 * steps page tests share: wrapping fake answers, choosing in sheets, confirming dialogs, reading
 * texts and taking screenshots. The rights go into the one ApiService instance, so a later grant
 * replaces those given in SetUp. The steps that wait give up after 8 seconds and return false
 * without failing the test, so callers must check the result.
 */
#pragma once

// Purchasing pages against the fake backend inside a real page stack, with a
// role that manages purchases and suppliers.
#include "catalog_screens/catalog_fixture.h"

#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QJsonArray>

class PurchasingFixture : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        grant(true);
    }
    // Passing false takes away both manage rights but keeps the view rights, which gives a
    // read-only user.
    static void grant(bool manage) {
        ApiService::instance().applyPermissions(QJsonObject{{"purchases.view", true},
                                                            {"purchases.manage", manage},
                                                            {"suppliers.view", true},
                                                            {"suppliers.manage", manage},
                                                            {"products.view", true}},
                                                1, false, std::nullopt);
    }
    static QJsonObject answer(const QJsonObject& data) { return {{"success", true}, {"data", data}}; }
    // Picks the option of the open select sheet that shows `text`.
    bool pick(const QString& text) {
        if (!QTest::qWaitFor([&] { return find("selectSheet") != nullptr; }, 8000)) return false;
        // Options are numbered from 0 without gaps, so the first missing index means the text is
        // not offered.
        for (int i = 0;; ++i) {
            auto* option = find(QStringLiteral("selectOption%1").arg(i));
            if (!option) return false;
            for (auto* t : option->findChildren<CorvantaText*>())
                if (t->text() == text) {
                    QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
                    settle();
                    return true;
                }
        }
    }
    bool confirmDialog() {
        QPushButton* button = nullptr;
        if (!QTest::qWaitFor([&] { return (button = find<QPushButton>("confirmButton")) != nullptr; }, 8000)) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        return true;
    }
    // The text of every CorvantaText under a widget, joined.
    static QString textsOf(QWidget* w) {
        // A null widget gives an empty text, so the result can be used before checking that the
        // widget exists.
        QStringList out;
        if (w)
            for (auto* t : w->findChildren<CorvantaText*>()) out << t->text();
        return out.join(u'|');
    }
    void shoot(QWidget* page, const QString& name) {
        for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 760)}) {
            nav->resize(size);
            settle();
            saveScreenshot(page, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        // Back to the desktop size, so that later steps do not run in the 400-pixel layout.
        nav->resize(1280, 720);
        settle();
    }
};
