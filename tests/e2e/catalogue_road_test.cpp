// Brands and categories end to end, against the local test backend in its own
// process: the demo manager creates a brand, finds it, renames and deletes
// it, the list following each step; then creates a subcategory.
#include "e2e/e2e_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/registry/screen_registry.h"
#include "services/api/brands_api.h"
#include "support/list_helpers.h"

#include <QPushButton>

namespace {
class CatalogueRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        if (HasFatalFailure()) return;
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        home = waitForHome();
        ASSERT_NE(home, nullptr);
        // A backend without catalogue writes refuses the method itself; deleting
        // no brand (id 0) tells which one runs without changing anything.
        std::optional<ApiActionResult> probe;
        QObject rx;
        BrandsApi::deleteBrand(0, &rx, [&](ApiActionResult r) { probe = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.has_value(); }, 8000));
        if (probe->error.value_or(QString()) == QStringLiteral("Méthode non autorisée"))
            GTEST_SKIP() << "the local backend does not serve brand and category writes";
    }
    ListScreenBase* openSection(const char* tile, const QString& name) {
        auto* w = waitFor<QWidget>(tile);
        EXPECT_NE(w, nullptr) << tile;
        if (!w) return nullptr;
        QTest::mouseClick(w, Qt::LeftButton);
        ListScreenBase* list = nullptr;
        (void)QTest::qWaitFor([&] { return (list = app->findChild<ListScreenBase*>(name + "Screen")) && list->isVisible(); }, 8000);
        if (list) idle(list);
        return list;
    }
    static bool idle(ListScreenBase* list) {
        QTest::qWait(50);
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    FormSheet* form() const { return FormSheet::of(CorvantaModalRoute::topmost(app)); }
    // Types into a form's field and submits, then waits for the sheet to close.
    bool submitForm(const QString& field, const QString& text) {
        FormSheet* f = form();
        if (!f) return false;
        auto* e = f->findChild<QLineEdit*>(f->form().name + "_" + field);
        if (!e) return false;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::mouseClick(f->findChild<QPushButton*>(f->form().name + "Submit"), Qt::LeftButton);
        return QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 8000);
    }
    bool search(ListScreenBase* list, const QString& text) {
        auto* s = list->findChild<QLineEdit*>(list->name() + "Search");
        if (!s) return false;
        s->setText(text);
        QTest::keyClick(s, Qt::Key_Return);
        return idle(list);
    }
    AppHomeScreen* home = nullptr;
};
} // namespace

TEST_F(CatalogueRoadTest, ABrandIsCreatedFoundRenamedAndDeleted) {
    auto* list = openSection("navTile_brands", "brands");
    ASSERT_NE(list, nullptr);
    const int before = list->rowCount();

    QTest::mouseClick(list->findChild<QPushButton*>("brandsCreate"), Qt::LeftButton);
    ASSERT_TRUE(submitForm("name", "Zephyr Road"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == before + 1; }, 8000)) << list->rowCount();

    ASSERT_TRUE(search(list, "Zephyr"));
    ASSERT_EQ(rowTitles(list->view()), QStringList{"Zephyr Road"});

    ASSERT_TRUE(clickRowAction(list->view(), 0, "edit"));
    ASSERT_TRUE(submitForm("name", "Zephyr Trail"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(list->view()) == QStringList{"Zephyr Trail"}; }, 8000))
        << rowTitles(list->view()).join(", ").toStdString();

    ASSERT_TRUE(clickRowAction(list->view(), 0, "delete"));
    auto* confirm = waitFor<QPushButton>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 0 && !list->controller()->isLoading(); }, 8000));
    EXPECT_TRUE(list->findChild<QWidget*>("brandsEmpty")->isVisible());

    ASSERT_TRUE(search(list, ""));
    EXPECT_EQ(list->rowCount(), before);
}

TEST_F(CatalogueRoadTest, ASubcategoryIsCreatedUnderACategory) {
    auto* list = openSection("navTile_categories", "categories");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount(), 0);
    // A category of its own, so the drill-down has a known parent.
    QTest::mouseClick(list->findChild<QPushButton*>("categoriesCreate"), Qt::LeftButton);
    ASSERT_TRUE(submitForm("name", "Road Parent"));
    ASSERT_TRUE(search(list, "Road Parent"));
    ASSERT_EQ(rowTitles(list->view()), QStringList{"Road Parent"});

    clickRow(list->view(), 0);
    auto* title = waitFor<CorvantaText>("categoryDetailTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->text() == "Road Parent"; }, 8000));
    QTest::mouseClick(app->findChild<QWidget*>("categoryDetailBack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 8000));

    // The subcategory: the form opened from the list, the new category chosen as
    // its parent (the list reloads its parent choices after a creation).
    QJsonValue parent;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!form()) QTest::mouseClick(list->findChild<QPushButton*>("categoriesCreate"), Qt::LeftButton);
        FormSheet* f = form();
        if (!f) return false;
        for (const FieldSpec& field : f->form().fields)
            for (const SelectChoice& c : field.choices)
                if (field.key == "parent_id" && c.label.text() == "Road Parent") parent = c.value;
        if (parent.isDouble()) return true;
        CorvantaModalRoute::topmost(app)->closeWithoutValue();
        return false;
    }, 8000)) << "the new category is offered as a parent";
    form()->setValue("parent_id", parent);
    ASSERT_TRUE(submitForm("name", "Road Child"));

    // The parent's level, as its drill-down opens it, lists the new subcategory.
    ScreenRegistry::open(list, Routes::categoryChildren, CategoryLevel{qint64(parent.toDouble()), QStringLiteral("Road Parent")});
    ListScreenBase* children = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* p = app->findChild<QWidget*>("categoryChildrenPage");
        children = p ? p->findChild<ListScreenBase*>() : nullptr;
        return children && !children->controller()->isLoading() && children->rowCount() > 0;
    }, 8000));
    EXPECT_EQ(rowTitles(children->view()), QStringList{"Road Child"});
}
