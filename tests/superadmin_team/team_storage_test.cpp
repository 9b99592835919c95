// Storage by tenant and one tenant's files.
#include "superadmin_team/team_fixture.h"

#include "superadmin/pages/team/storage/platform_storage_screen.h"
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QProgressBar>

namespace {

// Exercises the storage pages on three levels: static formatting rules, the screen and its file
// sheet against canned answers, and the storage API of a backend process. The screen tests answer
// one GET path for both tenants and files, told apart by the resource parameter, and count
// requests to show what was sent or reloaded. Questions are first dismissed and then accepted, so
// a post must follow the acceptance alone. The backend test changes data step by step, and its
// later checks rest on the earlier ones.
TEST(TeamStorageValues, PercentFillAndPictures) {
    struct Case { QJsonValue percent; QString text; double fill; };
    // The text rounds but is not limited, so 99.5 reads 100 % and -4 stays -4 %. The bar is the
    // percentage divided by 100 and held between 0 and 1: 12.4 gives 0.124 and 130 gives 1.0. A
    // null counts as 0 in both.
    for (const Case& c : {Case{99.5, "100 %", 0.995}, Case{130, "130 %", 1.0}, Case{-4, "-4 %", 0.0}, Case{QJsonValue(), "0 %", 0.0},
                          Case{12.4, "12 %", 0.124}}) {
        EXPECT_EQ(PlatformStorageScreen::percentText(c.percent), c.text);
        EXPECT_DOUBLE_EQ(PlatformStorageScreen::fill(c.percent), c.fill);
    }
    // An image MIME type is enough without a path, and a .jpg path is enough without a type. With
    // neither, LOGO.PNG in capitals and .jpeg are not taken as pictures.
    EXPECT_TRUE(StorageEnterpriseDetailSheet::isPicture({{"mime_type", "image/webp"}}));
    EXPECT_TRUE(StorageEnterpriseDetailSheet::isPicture({{"file_path", "a/b.jpg"}}));
    EXPECT_FALSE(StorageEnterpriseDetailSheet::isPicture({{"file_path", "a/LOGO.PNG"}, {"mime_type", ""}}));
    EXPECT_FALSE(StorageEnterpriseDetailSheet::isPicture({{"file_path", "a/b.jpeg"}}));
}

class TeamStorage : public TeamFixture {};

// Builds one page of files with ids from + 1 to from + count: (0, 40, 2) gives 1 to 40 and (40, 1,
// 2) gives 41 alone. The tenant's totals are the same on both pages, and 49,75 of 50,00 Mo matches
// its 99.5 percent. The first file has a null entity type.
QJsonObject teamStorageFiles(int from, int count, int totalPages) {
    QJsonArray items;
    for (int i = from; i < from + count; ++i)
        items.append(QJsonObject{{"id", i + 1}, {"file_name", QStringLiteral("f%1.pdf").arg(i + 1)}, {"size_label", "1 Ko"},
                                 {"entity_type", i == 0 ? QJsonValue() : QJsonValue("invoice_pdf")}});
    return {{"items", items}, {"pagination", QJsonObject{{"total_pages", totalPages}}},
            {"enterprise", QJsonObject{{"name", "Maison"}, {"files_count", 41}, {"storage_percent", 99.5}, {"storage_mismatch", true},
                                       {"storage_used_label", "49,75 Mo"}, {"storage_quota_label", "50,00 Mo"}}}};
}

TEST_F(TeamStorage, FilesPageBehindLoadMoreAndADeletionConfirmsThenReloadsBoth) {
    // The quota flag is the number 1 while the percentage is 120, so a status drawn from either a
    // loose flag or the percentage would show up in the check below.
    const QJsonObject list{{"items", QJsonArray{QJsonObject{{"id", 7}, {"name", "Maison"}, {"storage_percent", 120}, {"storage_over_quota", 1}}}},
                           {"stats", QJsonObject{{"total_files", 41}}},
                           {"filters", QJsonObject{{"flags", QJsonArray{QJsonObject{{"value", ""}, {"label", "Toutes"}}}},
                                                   {"entity_types", QJsonArray{QJsonObject{{"value", "invoice_pdf"}, {"label", "Facture PDF"}}}}}}};
    backend.on("GET", "/api/platform-storage.php", [list](const RecordedRequest& r) {
        if (r.queryValue("resource") == "files")
            return FakeResponse::json(QJsonObject{{"success", true},
                                                  {"data", r.queryValue("page") == "2" ? teamStorageFiles(40, 1, 2) : teamStorageFiles(0, 40, 2)}});
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", list}});
    });
    backend.on("POST", "/api/platform-storage.php", done());
    auto* screen = show(new PlatformStorageScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 1, 5000);
    const auto first = gets("/api/platform-storage.php")[0];
    // Comparing the whole query string also proves that filters not chosen are left out, which
    // checks on single parameters would miss.
    EXPECT_EQ(first.query.query(QUrl::FullyEncoded), "resource=enterprises&page=1&per_page=30&sort=usage");
    // A flag sent as 1 is not over quota.
    const RowCard card = screen->list()->model()->index(0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_TRUE(card.status.isEmpty());
    EXPECT_EQ(card.trailing, "120 %");
    shoot("platform_storage");
    clickRow(screen->list()->view(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(find("storageFilesMore"), 5000);
    // The top of the stack is the surrounding sheet, so the file sheet is looked up among its
    // children.
    auto* sheet = top()->findChild<StorageEnterpriseDetailSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->fileCount(), 40);
    EXPECT_EQ(find<QLabel>("storageFilesPercent")->text(), "100 %");
    EXPECT_NE(find("storageFilesMismatch"), nullptr);
    shoot("storage_files");
    click("storageFilesMore");
    // The second page is added to the first, 40 + 1, and does not replace it. As page 2 of 2 is
    // the last, the button for more then goes away.
    QTRY_COMPARE_WITH_TIMEOUT(sheet->fileCount(), 41, 5000);
    EXPECT_EQ(find("storageFilesMore"), nullptr);

    // The count is taken before the deletion, so the later wait for two more GETs covers the
    // reload of the file list and of the tenant list behind it.
    const int listLoads = int(gets("/api/platform-storage.php").size());
    sheet->confirmDelete(QJsonObject{{"id", 41}, {"file_name", "f41.pdf"}, {"size_label", "1 Ko"}});
    settle();
    top()->dismiss(); // dismissing the question sends nothing
    settle();
    EXPECT_TRUE(posts("/api/platform-storage.php").isEmpty());
    sheet->confirmDelete(QJsonObject{{"id", 41}, {"file_name", "f41.pdf"}, {"size_label", "1 Ko"}});
    settle();
    // The confirming button is found by its French label, so changing that label breaks this step:
    // no click, and the wait for the post runs out.
    for (QAbstractButton* b : top()->findChildren<QAbstractButton*>())
        if (b->text() == "Supprimer") b->click();
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-storage.php").size(), 1, 5000);
    // The file name and size given to confirmDelete() do not go out; the body holds the action and
    // the id.
    EXPECT_EQ(posts("/api/platform-storage.php")[0].json(), (QJsonObject{{"action", "delete"}, {"id", 41}}));
    QTRY_VERIFY_WITH_TIMEOUT(gets("/api/platform-storage.php").size() >= listLoads + 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(snackShown("Supprimé"), 5000);
}

TEST_F(TeamStorage, RecomputeAllAsksFirstSendsOnlyTheActionAndCannotRunTwice) {
    backend.on("GET", "/api/platform-storage.php", ok(QJsonObject{{"items", QJsonArray{}}}));
    FakeResponse slow = done("3 compteur(s) recalculé(s)");
    // The 300 ms delay keeps the run open long enough to see the button disabled and to try a
    // second run.
    slow.after(300);
    backend.on("POST", "/api/platform-storage.php", slow);
    auto* screen = show(new PlatformStorageScreen);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->list()->controller()->isLoading(), 5000);
    EXPECT_TRUE(find("platformStorageEmpty")->isVisible());
    screen->recalcAll();
    settle();
    // Dismissing the question must leave the backend untouched, so no post is expected before the
    // second call.
    top()->dismiss();
    settle();
    EXPECT_TRUE(posts("/api/platform-storage.php").isEmpty());
    screen->recalcAll();
    settle();
    for (QAbstractButton* b : top()->findChildren<QAbstractButton*>())
        if (b->text() == "Recalculer") b->click();
    settle();
    EXPECT_FALSE(find("platformStorageCreate")->isEnabled());
    screen->recalcAll(); // a second run while the first is under way does nothing
    settle();
    // The second call does not even open its question, so nothing is on top; the post count below
    // then stays at one.
    EXPECT_EQ(top(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-storage.php").size(), 1, 5000);
    EXPECT_EQ(posts("/api/platform-storage.php")[0].json(), (QJsonObject{{"action", "recalc_all"}}));
    // The snack shows the message from the backend's answer, with the number of counters it
    // reports.
    QTRY_VERIFY_WITH_TIMEOUT(snackShown("3 compteur(s) recalculé(s)"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(find("platformStorageCreate")->isEnabled(), 5000);
}

TEST(TeamStorageBackend, OverQuotaMismatchRecalcAndDelete) {
    BackendProcess backend;
    // Without a running backend no later step can work, so the test stops here and prints the
    // process output as the reason.
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient client(backend.port());
    const QString op = client.login(demo_accounts::kOperator, demo_accounts::kOperatorPassword).sessionCookie();
    const auto over = client.get("platform-storage", QUrlQuery{{"resource", "enterprises"}, {"flag", "over_quota"}}, op);
    ASSERT_TRUE(over.success());
    // An empty list would let the loop below pass without checking a single tenant, so it is ruled
    // out first.
    ASSERT_FALSE(over.data()["items"].toArray().isEmpty());
    // toBool() gives false for a number, so this also requires the backend to send a JSON true and
    // not 1, the form the screen relies on.
    for (const QJsonValue v : over.data()["items"].toArray()) EXPECT_TRUE(v.toObject()["storage_over_quota"].toBool());
    const auto mismatch = client.get("platform-storage", QUrlQuery{{"resource", "enterprises"}, {"flag", "mismatch"}}, op).data()["items"].toArray();
    ASSERT_FALSE(mismatch.isEmpty());
    const qint64 e = mismatch[0].toObject()["id"].toInteger();
    // The chosen tenant is known to have counters that disagree with its files; recomputing must
    // clear the flag read next.
    ASSERT_TRUE(client.post("platform-storage", {{"action", "recalc_enterprise"}, {"enterprise_id", e}}, op).success());
    const auto files = client.get("platform-storage", QUrlQuery{{"resource", "files"}, {"enterprise_id", QString::number(e)}}, op);
    EXPECT_FALSE(files.data()["enterprise"].toObject()["storage_mismatch"].toBool());
    // The count is read after the recomputation, so the deletion below is measured from a
    // corrected number.
    const int count = files.data()["enterprise"].toObject()["files_count"].toInt();
    const qint64 file = files.data()["items"].toArray()[0].toObject()["id"].toInteger();
    ASSERT_TRUE(client.post("platform-storage", {{"action", "delete"}, {"id", file}}, op).success());
    const auto after = client.get("platform-storage", QUrlQuery{{"resource", "files"}, {"enterprise_id", QString::number(e)}}, op);
    // Deleting must lower the stored count by one and leave no new mismatch, so the counters
    // follow the files without another recomputation.
    EXPECT_EQ(after.data()["enterprise"].toObject()["files_count"].toInt(), count - 1);
    EXPECT_FALSE(after.data()["enterprise"].toObject()["storage_mismatch"].toBool());
    // The same request without the session cookie is refused with 401.
    EXPECT_EQ(client.get("platform-storage", QUrlQuery{{"resource", "enterprises"}}).status, 401);
}

} // namespace
