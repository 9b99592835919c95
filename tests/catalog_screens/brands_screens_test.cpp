// What the brand screens send and show, against the fake backend.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/picture.h"
#include "support/screenshot.h"

namespace {
// List pages, single brands and writes share this one path, so the tests tell requests apart by
// method and by the id query value, and a plain count on the path covers all of them.
const QString kBrandsPath = QStringLiteral("/api/brands.php");

// The totals differ on purpose from the rows held: 12 brands against the two rows in shown, so a
// counter filled from the wrong source fails the test. With withStats false the stats key is
// absent rather than zero.
QJsonObject brandsAnswer(const QJsonArray& brands, bool withStats = true) {
    QJsonObject o{{"success", true}, {"data", brands}};
    if (withStats) o.insert("stats", QJsonObject{{"total_brands", 12}, {"total_products", 40}, {"with_logo", 3}});
    return o;
}
// The count is a QJsonValue so that a test can send it as a number or as text, and both forms must
// display alike.
QJsonObject brand(int id, const QString& name, const QJsonValue& products = 2) {
    return {{"id", id}, {"name", name}, {"logo_url", QJsonValue::Null}, {"products_count", products}};
}

class BrandsScreensTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        // The handler reads shown when a request arrives, not when it is registered, so a test
        // that reassigns shown changes the next answer without registering the route again.
        backend.on("GET", kBrandsPath, [this](const RecordedRequest& r) {
            // A non-empty id marks the detail request. Its answer is named Nike whatever the id,
            // with the count sent as the text "7".
            if (!r.queryValue("id").isEmpty())
                return FakeResponse::json({{"success", true}, {"data", brand(r.queryValue("id").toInt(), "Nike", "7")}});
            return FakeResponse::json(brandsAnswer(shown));
        });
    }
    // One count is a number (the default 2) and the other is the text "3", so the plain list
    // answer already covers both forms.
    QJsonArray shown{brand(5, "Nike"), brand(6, "Adidas", "3")};
};
} // namespace

TEST_F(BrandsScreensTest, FirstRequestAsksPageOneWithPageSizeAndMetaAndShowsTheCounters) {
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    const auto first = backend.requestsTo(kBrandsPath).first();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "20");
    EXPECT_EQ(first.queryValue("meta"), "1");
    EXPECT_FALSE(first.query.hasQueryItem("q"));
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Nike", "Adidas"}));
    // Adidas carries its count as text, and the accessible label must still read 3.
    EXPECT_EQ(list->view()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), "Adidas, 3 produit(s)");
    // The header counts the rows held; the first counter is the backend's total.
    EXPECT_EQ(find<CorvantaText>("brandsCount")->text(), "2");
    const auto kpis = find<QWidget>("brandsKpis")->findChildren<CorvantaText*>("listKpiValue");
    ASSERT_EQ(kpis.size(), 3);
    EXPECT_EQ(kpis[0]->text(), "12");
    // The strip's order is not the order of the JSON keys: with_logo (3) comes second and
    // total_products (40) last.
    EXPECT_EQ(kpis[1]->text(), "3");
    EXPECT_EQ(kpis[2]->text(), "40");
    saveScreenshot(nav.get(), "brands_list_1280x720");
    // An answer without counters removes the strip.
    backend.on("GET", kBrandsPath, FakeResponse::json(brandsAnswer(shown, false)));
    // The route has to be replaced before this call, because the reload takes whatever answer is
    // registered when its request arrives.
    list->reload();
    waitFirstPage(list);
    EXPECT_FALSE(find<QWidget>("brandsKpis")->isVisible());
}

TEST_F(BrandsScreensTest, SearchIsSentOnEnterTrimmedAndClearingReloadsTheWholeList) {
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    type("brandsSearch", "  nik ");
    // The pause gives a delayed search time to go out. The count must stay at 1, which is the load
    // made by openList.
    QTest::qWait(400);
    EXPECT_EQ(backend.countOf(kBrandsPath), 1) << "typing sends nothing";
    QTest::keyClick(find<QLineEdit>("brandsSearch"), Qt::Key_Return);
    ASSERT_TRUE(waitRequests(kBrandsPath, 2));
    // The last request is the search, since the one before it is the opening load. Its q has lost
    // the spaces typed around "nik".
    const auto search = backend.requestsTo(kBrandsPath).last();
    EXPECT_EQ(search.queryValue("q"), "nik");
    EXPECT_EQ(search.queryValue("page"), "1");
    // The search has to finish before the field is cleared, so that the third request counted
    // below belongs to the clearing.
    waitFirstPage(list);
    // Clearing the field sends no Enter key, so the reload that follows comes from the text
    // becoming empty.
    find<QLineEdit>("brandsSearch")->clear();
    ASSERT_TRUE(waitRequests(kBrandsPath, 3));
    EXPECT_FALSE(backend.requestsTo(kBrandsPath).last().query.hasQueryItem("q"));
}

TEST_F(BrandsScreensTest, FailedFirstLoadShowsTheErrorWithRetryNotTheEmptyText) {
    // The failure is registered before openList because opening the list is what sends the first
    // request.
    backend.on("GET", kBrandsPath, FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500));
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    // openList waits only for loading to end, so it also returns the list after a failed load.
    EXPECT_TRUE(find<QWidget>("brandsError")->isVisible());
    EXPECT_FALSE(find<QWidget>("brandsEmpty")->isVisible());
    EXPECT_FALSE(find<CorvantaText>("brandsErrorText")->text().isEmpty());
    // The retry meets a successful answer with no rows, which is the case where the empty text
    // does belong on screen.
    backend.on("GET", kBrandsPath, FakeResponse::json(brandsAnswer({})));
    click("brandsRetry");
    waitFirstPage(list);
    EXPECT_TRUE(find<QWidget>("brandsEmpty")->isVisible());
}

TEST_F(BrandsScreensTest, CreateSendsTheTrimmedNameAndNoLogoThenTheListReloads) {
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    backend.on("POST", kBrandsPath, FakeResponse::json({{"success", true}, {"data", brand(9, "Puma")}}));
    click("brandsCreate");
    ASSERT_NE(form(), nullptr);
    // The name has not been filled in yet, so this submit must stop at the field error without
    // reaching the backend.
    click("brandFormSubmit");
    EXPECT_TRUE(requestsWith("POST", kBrandsPath).isEmpty()) << "a blank name is refused";
    EXPECT_EQ(find<CorvantaText>("brandForm_nameError")->text(), "Le nom est obligatoire");
    type("brandForm_name", "  Puma  ");
    click("brandFormSubmit");
    // A null top() means that no modal is left, so the form has closed after the successful
    // answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000));
    const auto posts = requestsWith("POST", kBrandsPath);
    ASSERT_EQ(posts.size(), 1);
    // The whole object is compared, so an extra key such as logo_base64 would fail here as surely
    // as an untrimmed name.
    EXPECT_EQ(posts[0].json(), (QJsonObject{{"name", "Puma"}}));
    ASSERT_TRUE(waitRequests(kBrandsPath, 3)); // the list, the write, the reload
}

TEST_F(BrandsScreensTest, EditSendsTheIdAndRemovingTheLogoSendsAnEmptyText) {
    // The rows are replaced before the list opens, so the first load already carries a brand with
    // a stored logo.
    shown = QJsonArray{QJsonObject{{"id", 5}, {"name", "Nike"}, {"logo_url", "https://elsewhere.test/n.png"}, {"products_count", 1}}};
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    backend.on("PUT", kBrandsPath, FakeResponse::json(ok()));
    ASSERT_TRUE(clickRowAction(list->view(), 0, "edit"));
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(find<QLineEdit>("brandForm_name")->text(), "Nike");
    // A stored logo of another host is not shown, and can still be removed.
    EXPECT_FALSE(find<PictureBox>("brandForm_logo_base64Box")->showsPicture());
    click("brandForm_logo_base64Remove");
    type("brandForm_name", "Nike Sport");
    click("brandFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("PUT", kBrandsPath).isEmpty(); }, 8000));
    // Removal has to be stated in the body: the logo_base64 key is present here, whereas a brand
    // created without a logo leaves the key out.
    EXPECT_EQ(requestsWith("PUT", kBrandsPath)[0].json(), (QJsonObject{{"id", 5}, {"name", "Nike Sport"}, {"logo_base64", ""}}));
}

TEST_F(BrandsScreensTest, APickedLogoTravelsAsADataUrlAndOneByteOverTwoMebibytesIsRefused) {
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    // The limit is 2 x 1024 x 1024 = 2097152 bytes, so this picture is one byte over it.
    PickedImage picked{QByteArray(2097152 + 1, 'x'), QString()};
    // The fake picker captures picked by reference, so the smaller bytes assigned later are what
    // the second click receives.
    KitImagePicker::setForTesting([&](QWidget*, KitImagePicker::Done done) { done(KitImagePicker::Outcome::picked, picked); });
    backend.on("POST", kBrandsPath, FakeResponse::json(ok()));
    click("brandsCreate");
    type("brandForm_name", "Puma");
    click("brandForm_logo_base64Box");
    // The refusal shows as soon as the picture is picked, before any submit.
    EXPECT_EQ(form()->errorText(), "Logo trop lourd (max 2 Mo)");
    picked.bytes = QByteArray(2097152, 'x');
    click("brandForm_logo_base64Box");
    // An accepted picture clears the error left by the refused one.
    EXPECT_EQ(form()->errorText(), "");
    click("brandFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kBrandsPath).isEmpty(); }, 8000));
    const QString logo = requestsWith("POST", kBrandsPath)[0].json().value("logo_base64").toString();
    EXPECT_TRUE(logo.startsWith("data:image/jpeg;base64,")) << "no MIME type known: image/jpeg";
    // The part after the last comma is the Base64 text, whose alphabet has no comma. Decoding it
    // gives back the full 2097152 bytes, so the limit applies to the raw picture and not to its
    // longer encoded form of 2796204 characters.
    EXPECT_EQ(QByteArray::fromBase64(logo.mid(logo.lastIndexOf(',') + 1).toLatin1()).size(), 2097152);
}

TEST_F(BrandsScreensTest, DeleteIsSentOnlyAfterConfirmationAndTheListFollows) {
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    backend.on("DELETE", kBrandsPath, FakeResponse::json(ok()));
    // Row 1 is Adidas, id 6, which is the id the request must carry further down.
    ASSERT_TRUE(clickRowAction(list->view(), 1, "delete"));
    EXPECT_EQ(find<CorvantaText>("dialogMessage")->text(), "Supprimer « Adidas » ?");
    click("cancelButton");
    EXPECT_TRUE(requestsWith("DELETE", kBrandsPath).isEmpty());
    ASSERT_TRUE(clickRowAction(list->view(), 1, "delete"));
    // The backend's rows change before the confirmation, because the list may reload as soon as
    // the delete is answered.
    shown = QJsonArray{brand(5, "Nike")};
    click("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("DELETE", kBrandsPath).isEmpty(); }, 8000));
    EXPECT_EQ(requestsWith("DELETE", kBrandsPath)[0].queryValue("id"), "6");
    // The request being recorded does not mean that the reload is over, so the shorter list is
    // waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 1; }, 8000));
    EXPECT_EQ(snack(), "Marque supprimée");
}

TEST_F(BrandsScreensTest, DetailShowsTheBrandAndADeletionThereReloadsTheList) {
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    clickRow(list->view(), 0);
    // The title may not exist yet, or not hold the name yet, so each poll looks it up again and
    // checks for null.
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* t = find<CorvantaText>("brandDetailTitle"); return t && t->text() == "Nike"; }, 8000));
    EXPECT_EQ(backend.requestsTo(kBrandsPath).last().queryValue("id"), "5");
    EXPECT_EQ(find<CorvantaText>("detailBadge0Text")->text(), "7 produit(s)") << "a count sent as text";
    EXPECT_EQ(find<CorvantaText>("detailCell1")->text(), "Aucun");
    // The count is taken once the detail has loaded, so only the delete and the reload can add to
    // it.
    const int before = backend.countOf(kBrandsPath);
    backend.on("DELETE", kBrandsPath, FakeResponse::json(ok()));
    click("brandDetailAction_delete");
    click("confirmButton");
    // Depth 1 means that the detail page has closed and only the list remains on the stack.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->depth() == 1; }, 8000));
    ASSERT_TRUE(waitRequests(kBrandsPath, before + 2)); // the delete and the list's reload
}

TEST_F(BrandsScreensTest, AFailedDetailLoadShowsNotFoundWithRetryAndNoActions) {
    // Only the request with an id fails. The list still has to load, or there would be no row to
    // click.
    backend.on("GET", kBrandsPath, [](const RecordedRequest& r) {
        if (!r.queryValue("id").isEmpty()) return FakeResponse::json({{"success", false}, {"error", "x"}}, 404);
        return FakeResponse::json(brandsAnswer({brand(5, "Nike")}));
    });
    auto* list = openList("brands");
    ASSERT_TRUE(list);
    clickRow(list->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find<QWidget>("brandDetailError"); return e && e->isVisible(); }, 8000));
    // The text is the screen's own and not the "x" sent by the backend, and the title falls back
    // to a general word because no name arrived.
    EXPECT_EQ(find<CorvantaText>("brandDetailErrorText")->text(), "Marque introuvable");
    EXPECT_EQ(find<CorvantaText>("brandDetailTitle")->text(), "Marque");
    EXPECT_FALSE(find<QWidget>("brandDetailAction_delete")->isVisible());
}
