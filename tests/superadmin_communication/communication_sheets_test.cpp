// Every sheet of the desk at both window sizes, against answers that fill
// them, and the next page of a list asked once with the same filters.
#include "superadmin_communication/communication_fixture.h"

#include "superadmin/pages/communication/announcement_detail_sheet.h"
#include "superadmin/pages/communication/announcement_form_sheet.h"
#include "superadmin/pages/communication/email_campaign_detail_sheet.h"
#include "superadmin/pages/communication/email_marketing_compose_sheet.h"
#include "superadmin/pages/communication/platform_announcements_screen.h"
#include "superadmin/pages/communication/push_campaign_detail_sheet.h"
#include "superadmin/pages/communication/push_marketing_compose_sheet.h"
#include "support/screenshot.h"

#include <QJsonArray>
#include <QScrollBar>

namespace {

// Builds the value and label pairs the filters use, the label being the value in capitals: "info"
// gives value "info" and label "INFO".
QJsonArray commSheetOptions(std::initializer_list<const char*> values) {
    QJsonArray out;
    for (const char* v : values) out.append(QJsonObject{{"value", v}, {"label", QString::fromLatin1(v).toUpper()}});
    return out;
}

class CommunicationSheets : public CommFixture {
protected:
    // Registers one answer for the GETs of all three endpoints, holding the fields of every sheet
    // at once: details, previews, audience counts and recipients. Each sheet picks what it needs,
    // so a test need not set up answers per sheet.
    void SetUp() override {
        CommFixture::SetUp();
        // The same campaign object serves both e-mail and push, hence a subject and a title,
        // recipients and push counts side by side.
        const QJsonObject campaign{{"id", 1}, {"subject", "Promo de printemps"}, {"title", "Nouveau dans Corvanta"}, {"status", "sent"},
                                   {"status_label", "Envoyée"}, {"recipients_count", 2}, {"sent_count", 2}, {"recipients", QJsonArray{"a@x.com", "b@y.com"}},
                                   {"message", "Découvrez les rapports de marge."}, {"push_sent", 4}, {"in_app_created", 9},
                                   {"template_label", "Nouveauté"}, {"body_excerpt", "Caisse, stock et factures."}};
        const QJsonObject announcement{{"id", 1}, {"title", "Maintenance dimanche"}, {"message", "Coupure de 3 h à 4 h."}, {"type", "maintenance"},
                                       {"type_label", "Maintenance"}, {"status_key", "live"}, {"status_label", "En ligne"},
                                       {"target_label", "Toutes les entreprises"}, {"author_name", "Opérateur"}};
        for (const QString& path : {QStringLiteral("/api/platform-announcements.php"), QStringLiteral("/api/platform-email-marketing.php"),
                                    QStringLiteral("/api/platform-push-marketing.php")})
            backend.on("GET", path, answer({{"data", QJsonObject{{"announcement", announcement}, {"campaign", campaign},
                                                                 {"subject", "Gérez votre commerce"}, {"title", "Nouveau"}, {"message", "Texte rendu"},
                                                                 {"preview", "Aperçu du texte rendu"}, {"devices", 12}, {"enterprises", 4},
                                                                 {"items", QJsonArray{QJsonObject{{"id", 3}, {"name", "Café des Arts"}}}}}}}));
    }
    // The filters are handed to the sheets directly, as no list screen is there to load them. The
    // template's category "produit" matches the one entry in "categories".
    static QJsonObject filters() {
        return {{"types", commSheetOptions({"info", "maintenance", "urgent"})},
                {"targets", commSheetOptions({"all", "specific_plans"})},
                {"audiences", commSheetOptions({"all", "enterprises", "plan"})},
                {"notification_types", commSheetOptions({"marketing", "info"})},
                {"locales", commSheetOptions({"fr_FR", "en_US"})},
                {"categories", commSheetOptions({"produit"})},
                {"templates", QJsonArray{QJsonObject{{"key", "t1"}, {"label", "Présentation"}, {"category", "produit"}, {"category_label", "Produit"},
                                                     {"icon", "store"}, {"title", "Titre"}, {"message", "Message"}}}},
                {"push_enabled", true}};
    }
    // Saves the window under a name that carries its size, for example
    // console_push_campaign_800x600, so the two rounds do not overwrite each other. The short wait
    // beforehand lets pending layout and painting finish.
    void shoot(const QString& name) {
        QTest::qWait(50);
        saveScreenshot(window.get(), QStringLiteral("console_%1_%2x%3").arg(name).arg(window->width()).arg(window->height()));
        // The sheet is closed here so that the next one does not open on top of it and lookups by
        // name do not find the old widgets.
        if (auto* route = CorvantaModalRoute::topmost(window.get())) route->closeWithoutValue();
        QTest::qWait(20);
    }
};

TEST_F(CommunicationSheets, EverySheetOpensFilledAtBothSizes) {
    // The window is resized before the sheets open, so each one is laid out for that size from the
    // start.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        window->resize(size);
        // With no announcement given, the form opens for a new one. It is looked up at once,
        // whereas the sheets below are waited for.
        AnnouncementFormSheet::open(window.get(), filters(), std::nullopt, [](std::optional<bool>) {});
        ASSERT_NE(find("announcementForm"), nullptr);
        shoot("announcement_form");
        // Only the id is passed as the known row, so the rest of what the sheet shows has to come
        // from the backend's answer.
        AnnouncementDetailSheet::open(window.get(), 1, QJsonObject{{"id", 1}}, filters(), [] {}, [](std::optional<bool>) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("announcementActionDelete"); }, 8000));
        shoot("announcement_detail");
        EmailMarketingComposeSheet::open(window.get(), filters(), [](std::optional<bool>) {});
        // The field can exist while still empty, so the wait is for its text; a screenshot taken
        // earlier would show an unfilled sheet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("emailSubject") && !find<QLineEdit>("emailSubject")->text().isEmpty(); }, 8000));
        shoot("email_compose");
        EmailCampaignDetailSheet::open(window.get(), 1, QJsonObject{{"id", 1}}, [] {}, [](std::optional<bool>) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("emailCampaignDelete"); }, 8000));
        shoot("email_campaign");
        PushMarketingComposeSheet::open(window.get(), filters(), [](std::optional<bool>) {});
        // As with the e-mail subject, the title must be filled and not merely present.
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("pushTitle") && !find<QLineEdit>("pushTitle")->text().isEmpty(); }, 8000));
        shoot("push_compose");
        PushCampaignDetailSheet::open(window.get(), 1, QJsonObject{{"id", 1}}, [] {}, [](std::optional<bool>) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("pushCampaignPreview"); }, 8000));
        shoot("push_campaign");
    }
}

TEST_F(CommunicationSheets, TheNextPageIsAskedOnceWithTheSameFilters) {
    const QString path = QStringLiteral("/api/platform-announcements.php");
    // Takes the place of the fixed answer from SetUp for this path. Each page has 20 rows with ids
    // of its own: page 1 gives 100 to 119, page 2 gives 200 to 219, out of 2 pages in total.
    backend.on("GET", path, [&](const RecordedRequest& r) {
        const int page = r.queryValue("page").toInt();
        QJsonArray items;
        for (int i = 0; i < 20; ++i) items.append(QJsonObject{{"id", page * 100 + i}, {"title", QStringLiteral("A%1").arg(page * 100 + i)}});
        FakeResponse f = FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", items}, {"pagination", QJsonObject{{"page", page}, {"total_pages", 2}}},
                                 {"filters", QJsonObject{{"types", commSheetOptions({"urgent"})}}}}}});
        // Page 2 is held back for 200 ms, so that the second scroll below happens while its
        // request is still under way.
        return page == 2 ? f.after(200) : f;
    });
    // The window is the parent and so owns the screen; it is deleted with it in TearDown.
    auto* screen = new PlatformAnnouncementsScreen(window.get());
    screen->resize(window->size());
    screen->show();
    // The chip is built from the filters in the first answer, so it can be clicked only after that
    // answer has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 20 && find<QWidget>("announcementsChip_type_urgent"); }, 8000));
    ASSERT_TRUE(click("announcementsChip_type_urgent"));
    // Two GETs by now, the first load and the reload with the filter. The rows stay at 20 because
    // the filtered page replaces the old one instead of adding to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(path).size() == 2 && screen->list()->rowCount() == 20; }, 8000));
    auto* bar = screen->list()->view()->verticalScrollBar();
    // Two moves near the bottom, both within reach of the next page: the first asks for page 2,
    // the second must not ask again while that answer is pending.
    bar->setValue(bar->maximum());
    bar->setValue(bar->maximum() - 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 40; }, 8000));
    // All 40 rows are loaded and page 2 is the last, so reaching the end again must send nothing.
    // The wait leaves time for a stray request to be recorded.
    bar->setValue(bar->maximum());
    QTest::qWait(100);
    // Three requests in all: first load, filtered reload, page 2. A fatal assertion is needed
    // here, because the lines below read the third entry.
    ASSERT_EQ(gets(path).size(), 3) << "the last page asks for nothing more";
    EXPECT_EQ(gets(path)[2].queryValue("page"), "2");
    // The filter chosen with the chip must travel with the next page, or the list would mix
    // filtered and unfiltered rows.
    EXPECT_EQ(gets(path)[2].queryValue("type"), "urgent");
}

} // namespace
