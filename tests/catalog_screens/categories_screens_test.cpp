// What the category screens send and show, against the fake backend.
#include "catalog_screens/catalog_fixture.h"

#include "app/pages/catalog/category_form_sheet.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include <QPointer>
#include <optional>
#include "support/screenshot.h"

namespace {
// Root pages, sublevels, searches, details and writes all use this path, so only the method and
// the query tell them apart.
const QString kCategoriesPath = QStringLiteral("/api/categories.php");

// A null parent makes a root category. The children count is only a figure in the answer and
// creates no rows.
QJsonObject category(int id, const QString& name, const QJsonValue& parent = QJsonValue::Null, int children = 0) {
    return {{"id", id}, {"name", name}, {"parent_id", parent}, {"products_count", 2}, {"subcategories_count", children},
            {"description", ""}};
}

class CategoriesScreensTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        // The order of the checks matters: an id means a detail, then parent_id means a sublevel,
        // and what remains is a root page, a search or the figures request.
        backend.on("GET", kCategoriesPath, [this](const RecordedRequest& r) {
            if (!r.queryValue("id").isEmpty())
                return FakeResponse::json({{"success", true}, {"data", category(r.queryValue("id").toInt(), "Boissons", QJsonValue::Null, 1)}});
            // Every sublevel gets the same single row, Jus, whichever parent is asked for. Tests
            // that care about the level check it through askedLevel.
            if (r.query.hasQueryItem("parent_id"))
                return FakeResponse::json({{"success", true}, {"data", QJsonArray{category(21, "Jus", 2)}}});
            // roots is read at each request, so a test can change the rows between two loads.
            QJsonObject answer{{"success", true}, {"data", roots}};
            // Only the request over every level carries the figures.
            if (r.queryValue("all") == "1" && !r.query.hasQueryItem("q"))
                answer.insert("stats", QJsonObject{{"total_categories", 9}, {"root_categories", 4}, {"total_products", 30}});
            return FakeResponse::json(answer);
        });
    }
    // The whole history is searched and not just the last request, so a later request cannot hide
    // the one looked for.
    bool askedLevel(int parent) const {
        for (const auto& r : backend.requestsTo(kCategoriesPath))
            if (r.queryValue("parent_id") == QString::number(parent)) return true;
        return false;
    }
    // Boissons, id 2, sits at row 1 and reports one subcategory, which the sublevel and detail
    // tests rely on.
    QJsonArray roots{category(1, "Épicerie"), category(2, "Boissons", QJsonValue::Null, 1)};
};
} // namespace

TEST_F(CategoriesScreensTest, FirstLoadAsksTheRootLevelPagedThenTheFiguresOnce) {
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    const auto requests = backend.requestsTo(kCategoriesPath);
    // At least two requests are needed: the first page of rows and the one for the figures.
    ASSERT_GE(requests.size(), 2);
    const auto first = requests[0];
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "20");
    EXPECT_EQ(first.queryValue("meta"), "1");
    EXPECT_FALSE(first.query.hasQueryItem("parent_id"));
    EXPECT_FALSE(first.query.hasQueryItem("all"));
    bool askedFigures = false;
    // The figures request is known by all=1 without a page, which sets it apart from a search,
    // where both are sent.
    for (const auto& r : requests) askedFigures = askedFigures || (r.queryValue("all") == "1" && !r.query.hasQueryItem("page"));
    EXPECT_TRUE(askedFigures);
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Épicerie", "Boissons"}));
    const auto kpis = find<QWidget>("categoriesKpis")->findChildren<CorvantaText*>("listKpiValue");
    ASSERT_EQ(kpis.size(), 3);
    EXPECT_EQ(kpis[0]->text(), "9");
    // Known figures are not asked again.
    const int before = backend.countOf(kCategoriesPath);
    list->reload();
    waitFirstPage(list);
    // The match is exact: the reload may add only its page request, and asking for the figures
    // again would make it two.
    EXPECT_EQ(backend.countOf(kCategoriesPath), before + 1);
}

TEST_F(CategoriesScreensTest, SearchLooksThroughEveryLevelAndComputesFiguresWhenNoneCome) {
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    // The rows change after the list has opened, so only the search returns them. Their counts are
    // a number, a text and a missing value.
    roots = QJsonArray{category(1, "Jus", QJsonValue::Null), QJsonObject{{"id", 3}, {"name", "Jus de fruit"}, {"parent_id", 2}, {"products_count", "3"}},
                       QJsonObject{{"id", 4}, {"name", "Jus de légume"}, {"parent_id", 2}}};
    type("categoriesSearch", " jus ");
    QTest::keyClick(find<QLineEdit>("categoriesSearch"), Qt::Key_Return);
    // The wait is on the trimmed q, because other requests on this path may be recorded before the
    // search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requestsTo(kCategoriesPath).last().queryValue("q") == "jus"; }, 8000));
    const auto search = backend.requestsTo(kCategoriesPath).last();
    EXPECT_EQ(search.queryValue("all"), "1");
    EXPECT_EQ(search.queryValue("page"), "1");
    // The opening load held two rows, so a count of three shows that the search answer has been
    // applied before the figures are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 3; }, 8000));
    const auto kpis = find<QWidget>("categoriesKpis")->findChildren<CorvantaText*>("listKpiValue");
    // A request with q gets no stats, so the figures come from the rows: 3 categories, 1 with a
    // null parent, and 2 + 3 + 0 = 5 products, the text "3" counting as a number and the missing
    // count as nothing.
    EXPECT_EQ(kpis[0]->text(), "3");
    EXPECT_EQ(kpis[1]->text(), "1");
    EXPECT_EQ(kpis[2]->text(), "5");
}

TEST_F(CategoriesScreensTest, CreateSendsTheBodyWithTheSlugFollowingTheName) {
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    backend.on("POST", kCategoriesPath, FakeResponse::json(ok()));
    click("categoriesCreate");
    ASSERT_NE(form(), nullptr);
    type("categoryForm_name", "Thé & Café");
    // The é leaves no letter behind and the space, ampersand and space give a single hyphen, so
    // "Thé & Café" becomes th-caf with no hyphen at the end.
    EXPECT_EQ(find<QLineEdit>("categoryForm_slug")->text(), "th-caf");
    click("categoryFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kCategoriesPath).isEmpty(); }, 8000));
    // Optional fields left blank are sent as null and the order as the number 0, so the body
    // always names its five keys here.
    EXPECT_EQ(requestsWith("POST", kCategoriesPath)[0].json(),
              (QJsonObject{{"name", "Thé & Café"}, {"parent_id", QJsonValue::Null}, {"description", QJsonValue::Null},
                           {"slug", "th-caf"}, {"sort_order", 0}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000));
}

TEST_F(CategoriesScreensTest, EditSendsTheIdTheOrderAndARootParent) {
    // The edited row has a parent and an order sent as the text "4". Its parent, id 1, is also in
    // the list.
    roots = QJsonArray{QJsonObject{{"id", 7}, {"name", "Frais"}, {"parent_id", 1}, {"slug", ""}, {"sort_order", "4"}}, category(1, "Épicerie")};
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    backend.on("PUT", kCategoriesPath, FakeResponse::json(ok()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 2; }, 8000));
    ASSERT_TRUE(clickRowAction(list->view(), 0, "edit"));
    ASSERT_NE(form(), nullptr);
    // The form must start from the stored parent, otherwise the change to null below would prove
    // nothing.
    EXPECT_EQ(form()->value("parent_id"), QJsonValue(1));
    type("categoryForm_name", "Produits frais");
    EXPECT_EQ(find<QLineEdit>("categoryForm_slug")->text(), "") << "an edited category's slug never follows";
    form()->setValue("parent_id", QJsonValue::Null); // "— Aucune (racine) —"
    // type selects the existing text first, so -3 replaces the stored order instead of being added
    // to it. Negative orders are accepted.
    type("categoryForm_sort_order", "-3");
    click("categoryFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("PUT", kCategoriesPath).isEmpty(); }, 8000));
    // A blank slug travels as null, and the order is a JSON number although it was typed as text.
    EXPECT_EQ(requestsWith("PUT", kCategoriesPath)[0].json(),
              (QJsonObject{{"id", 7}, {"name", "Produits frais"}, {"parent_id", QJsonValue::Null}, {"description", QJsonValue::Null},
                           {"slug", QJsonValue::Null}, {"sort_order", -3}}));
}

TEST_F(CategoriesScreensTest, DisplayOrderThatIsNoWholeNumberIsRefusedNeverSentAsZero) {
    struct Case {
        const char* typed;
        std::optional<int> sent; // none: refused under the field, nothing submitted
    };
    // 1.5 and abc are refused, a blank field counts as 0, and " 12 " is accepted as 12 once its
    // spaces are ignored.
    for (const Case& c : {Case{"1.5", std::nullopt}, Case{"abc", std::nullopt}, Case{"", 0}, Case{" 12 ", 12}}) {
        // The real category form is used with only its submit replaced, so its own checks decide
        // whether the callback runs at all.
        FormSpec categoryForm = CategoryFormSheet::form({}, std::nullopt);
        QJsonObject body;
        bool submitted = false;
        categoryForm.submit = [&body, &submitted](const FormValues& v, QObject*, FormSpec::Done done) {
            submitted = true;
            body = v.body();
            // Reporting success lets the sheet finish as it would after a real write.
            done(ApiActionResult{true, {}, {}, {}});
        };
        // QPointer turns null when the sheet is destroyed, which makes the later check valid
        // whether or not the sheet has closed itself.
        QPointer<CorvantaModalRoute> sheet = FormSheet::open(nav.get(), categoryForm, {});
        type("categoryForm_name", "X");
        type("categoryForm_sort_order", c.typed);
        if (QString(c.typed).isEmpty()) find<QLineEdit>("categoryForm_sort_order")->clear();
        click("categoryFormSubmit");
        settle();
        EXPECT_EQ(submitted, c.sent.has_value()) << c.typed;
        // The body is compared only for accepted values, since a refused one never fills it.
        if (c.sent) EXPECT_EQ(body.value("sort_order"), QJsonValue(*c.sent)) << c.typed;
        // A refused form stays open, and find would look in it first during the next case, so it
        // is dismissed here.
        if (!submitted && sheet) sheet->dismiss();
        settle();
    }
}

TEST_F(CategoriesScreensTest, ASubcategoryIsCreatedUnderTheLevelItIsOpenedFrom) {
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    ASSERT_TRUE(clickRowAction(list->view(), 1, "children"));
    // Row 1 is Boissons, so opening its children must ask for parent_id 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedLevel(2); }, 8000));
    auto* page = find<QWidget>("categoryChildrenPage");
    ASSERT_NE(page, nullptr);
    // The list is looked up inside the page because the root list is still on the stack below and
    // uses the same object names.
    auto* child = page->findChild<ListScreenBase*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child->rowCount() == 1; }, 8000));
    backend.on("POST", kCategoriesPath, FakeResponse::json(ok()));
    // The button is taken from the page for the same reason: the root list's own button would
    // create a category without this parent.
    QTest::mouseClick(page->findChild<QWidget*>("categoriesCreate"), Qt::LeftButton);
    settle();
    ASSERT_NE(form(), nullptr);
    type("categoryForm_name", "Sodas");
    click("categoryFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kCategoriesPath).isEmpty(); }, 8000));
    // No parent was chosen in the form, so the 2 comes from the level that the form was opened
    // from.
    EXPECT_EQ(requestsWith("POST", kCategoriesPath)[0].json().value("parent_id"), QJsonValue(2));
    // The breadcrumb closes the level, and the level below reloads.
    const int before = backend.countOf(kCategoriesPath);
    QTest::mouseClick(page->findChild<QWidget*>("categoriesBreadcrumb"), Qt::LeftButton);
    ASSERT_TRUE(waitRequests(kCategoriesPath, before + 1));
    EXPECT_EQ(nav->depth(), 1);
}

TEST_F(CategoriesScreensTest, DeleteIsSentOnlyAfterConfirmation) {
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    // The backend refuses the delete, so this test covers both the confirmation and what follows a
    // failed write.
    backend.on("DELETE", kCategoriesPath, FakeResponse::json({{"success", false}, {"error", "Catégorie utilisée"}}, 400));
    ASSERT_TRUE(clickRowAction(list->view(), 0, "delete"));
    click("cancelButton");
    EXPECT_TRUE(requestsWith("DELETE", kCategoriesPath).isEmpty());
    ASSERT_TRUE(clickRowAction(list->view(), 0, "delete"));
    click("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("DELETE", kCategoriesPath).isEmpty(); }, 8000));
    EXPECT_EQ(requestsWith("DELETE", kCategoriesPath)[0].queryValue("id"), "1");
    // The request is recorded before its answer has been shown, so the message needs a wait of its
    // own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }, 8000));
    EXPECT_EQ(snack(), "Catégorie utilisée");
    // Both rows are still there after the refusal.
    EXPECT_EQ(list->rowCount(), 2);
}

TEST_F(CategoriesScreensTest, DetailShowsRootAndDashForMissingValuesAndOpensTheSubcategories) {
    auto* list = openList("categories");
    ASSERT_TRUE(list);
    // Row 1 has id 2, and the detail answer gives it a null parent, an empty description and one
    // subcategory.
    clickRow(list->view(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* t = find<CorvantaText>("categoryDetailTitle"); return t && t->text() == "Boissons"; }, 8000));
    EXPECT_EQ(find<CorvantaText>("detailCell0")->text(), "Racine");
    EXPECT_EQ(find<CorvantaText>("detailCell1")->text(), "—");
    EXPECT_EQ(find<CorvantaText>("detailBadge1Text")->text(), "1 sous-cat.");
    saveScreenshot(nav.get(), "category_detail_1280x720");
    click("categoryDetailChildren");
    // The level asked for must be the id of the category shown, 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedLevel(2); }, 8000));
}

TEST(CategorySlug, FollowsTheNameRule) {
    struct Case {
        const char* name;
        const char* slug;
    };
    // Letters outside a-z are dropped after lowercasing, as the É of Électronique shows. Runs of
    // spaces or hyphens shrink to one hyphen, none is left at either end, and a name of symbols
    // alone gives an empty slug.
    for (const Case& c : {Case{"Électronique", "lectronique"}, Case{"Thé & Café", "th-caf"}, Case{"  Fresh   Fruit  ", "fresh-fruit"},
                          Case{"&&&", ""}, Case{"A1--b2", "a1-b2"}})
        EXPECT_EQ(categorySlugify(QString::fromUtf8(c.name)), QString::fromUtf8(c.slug)) << c.name;
}
