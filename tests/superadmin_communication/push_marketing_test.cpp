/*
 * Tests the superadmin push campaign pages against a fake backend: text helpers, the compose sheet
 * with its audience count, the detail sheet, the campaign list and the look of the enterprise tick
 * boxes. PushWidgets installs a GET handler that answers by resource; tests steer it through two
 * flags or register another answer over it. In the compose sheet a preview fills title and
 * message, a change of audience starts a count, and Send turns that count into a question before
 * anything is posted. The last test compares drawn pixels instead of texts.
 */
#include "superadmin_communication/communication_fixture.h"

#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/platform_push_marketing_screen.h"
#include "superadmin/pages/communication/push_campaign_detail_sheet.h"
#include "superadmin/pages/communication/push_marketing_compose_sheet.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>

namespace {
const QString kPushPath = QStringLiteral("/api/platform-push-marketing.php");

TEST(PushValues, ConfirmationsCardsAndRecipientRows) {
    // The platform team is counted in devices alone, so the 4 does not appear in the text. The
    // other audiences name the enterprises and give the devices as an approximation.
    EXPECT_EQ(commPushConfirmText("platform_admins", 4, 7), "7 appareil(s) équipe plateforme seront notifiés.");
    EXPECT_EQ(commPushConfirmText("all", 12, 30), "12 entreprise(s) · ~30 appareil(s) push.");
    EXPECT_EQ(commPushConfirmText("enterprises", 2, 6), "2 entreprise(s) · ~6 appareil(s) push.");
    QList<QJsonObject> recipients;
    // 21 recipients are one more than the 20 rows shown, so the rest reads "+ 1 autres…". With the
    // last one removed, exactly 20 remain and there is no such line.
    for (int i = 0; i < 21; ++i) recipients << QJsonObject{{"name", QStringLiteral("E%1").arg(i)}, {"push_sent", i}};
    const CommRecipientRows over = commPushRecipientRows(recipients);
    EXPECT_EQ(over.rows.size(), 20);
    EXPECT_EQ(over.more, "+ 1 autres…");
    recipients.removeLast();
    EXPECT_TRUE(commPushRecipientRows(recipients).more.isEmpty());
    // A row falls back from name to type and from push_sent to devices. An empty recipient still
    // yields a row, with "0 push".
    const CommRecipientRows shapes = commPushRecipientRows({QJsonObject{{"type", "Équipe"}, {"devices", 3}}, QJsonObject{}});
    EXPECT_EQ(shapes.rows[0], (QPair<QString, QString>{"Équipe", "3 push"}));
    EXPECT_EQ(shapes.rows[1].second, "0 push");
    // An empty audience label reads as "Audience", a count of 0 enterprises is left out, and the
    // sending time is shown without its seconds.
    EXPECT_EQ(PlatformPushMarketingScreen::card(QJsonObject{{"audience_label", ""}, {"enterprises_count", 0}, {"sent_at", "2025-03-01 08:30:45"}}).subtitle,
              "Audience · 0 push · 01/03/2025 08:30");
    // An empty sent_at gives no date at all: created_at is set here but does not stand in for it.
    // With 12 enterprises the count does appear.
    EXPECT_EQ(PlatformPushMarketingScreen::card(QJsonObject{{"enterprises_count", 12}, {"sent_at", ""}, {"created_at", "2025-01-01"}}).subtitle,
              "Audience · 0 push · 12 ent.");
    EXPECT_EQ(PlatformPushMarketingScreen::card(QJsonObject{}).title, "Sans titre");
    // Without a template_count from the server the line says 200; a count that is present, such as
    // 3, replaces it.
    EXPECT_EQ(PlatformPushMarketingScreen::heroLine({}), "200 templates · FCM · ciblage avancé");
    EXPECT_EQ(PlatformPushMarketingScreen::heroLine(QJsonObject{{"template_count", 3}}), "3 templates · FCM · ciblage avancé");
}

// Fixture for the compose tests. Its GET handler plays the whole server side of the sheet, so a
// test needs to register just the POST answer. Tests of the list and the detail sheet replace the
// handler with their own.
class PushWidgets : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        // Captures this, so the flags are read when a request arrives, not when the handler is
        // registered. Changing a flag mid-test affects the next count.
        backend.on("GET", kPushPath, [this](const RecordedRequest& r) {
            const QString resource = r.queryValue("resource");
            if (resource == "preview") {
                // A note's preview renders it into the message, so a test can tell which preview is shown.
                const QString note = r.queryValue("custom_note");
                const QString message = note.isEmpty() ? QStringLiteral("Message rendu") : QStringLiteral("Message rendu · ") + note;
                return FakeResponse::json(QJsonObject{{"success", true},
                                                      {"data", QJsonObject{{"title", "Rendu"}, {"message", message}, {"type", "info"},
                                                                           {"preview", "Ligne"}}}});
            }
            // The ids come as 5 then 2, so a list sent in the order shown can be told from a
            // sorted one. The third enterprise has no id and must not be tickable. The plans
            // travel in the same answer.
            if (resource == "enterprises")
                return FakeResponse::json(QJsonObject{
                    {"success", true},
                    {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 5}, {"name", "Cinq"}}, QJsonObject{{"id", 2}, {"name", "Deux"}},
                                                              QJsonObject{{"name", "Sans id"}}}},
                                         {"plans", QJsonArray{QJsonObject{{"id", 3}, {"name", "Business"}}}}}}});
            // The devices are always three per enterprise id, so a label gives away which ids were
            // counted: "5,2" gives 2 enterprises and 6 devices. Empty parts are skipped because
            // splitting an empty string would otherwise give one piece and count one enterprise.
            if (resource == "audience-count") {
                if (failCount) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500);
                const int ids = int(r.queryValue("enterprise_ids").split(',', Qt::SkipEmptyParts).size());
                FakeResponse f = FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"enterprises", ids}, {"devices", ids * 3}}}});
                // The 400 ms leave time to press Send while the count is still under way. A
                // failing count returns earlier and is not delayed.
                return slowCount ? f.after(400) : f;
            }
            return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{}}});
        });
    }
    // The recorded audience counts in the order of gets(), so last() is the latest count asked
    // for.
    QList<RecordedRequest> counts() const {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : gets(kPushPath))
            if (r.queryValue("resource") == "audience-count") out << r;
        return out;
    }
    // The options the sheet would otherwise have to do without. "marketing" is listed before
    // "info" while the preview answers "info", so a test can tell the rendered type from the first
    // in the list.
    static QJsonObject filters() {
        return {{"audiences", QJsonArray{QJsonObject{{"value", "all"}, {"label", "Toutes"}}, QJsonObject{{"value", "enterprises"}, {"label", "Choisies"}},
                                         QJsonObject{{"value", "plan"}, {"label", "Par plan"}}}},
                {"notification_types", QJsonArray{QJsonObject{{"value", "marketing"}, {"label", "Marketing"}}, QJsonObject{{"value", "info"}, {"label", "Info"}}}},
                {"templates", QJsonArray{QJsonObject{{"key", "k1"}, {"label", "K1"}}}}};
    }
    // Set these before the action that starts a count: a request already answered is not affected.
    bool slowCount = false;
    bool failCount = false;
};

TEST_F(PushWidgets, ChosenEnterprisesAreCountedAndSentInTheirOrderAndNothingElse) {
    bool closed = false;
    PushMarketingComposeSheet::open(window.get(), filters(), [&](std::optional<bool>) { closed = true; });
    auto* sheet = find<PushMarketingComposeSheet>("pushCompose");
    // The title shows that the first preview has been applied, so the notification type from the
    // same answer can be checked next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("pushTitle")->text() == "Rendu"; }, 8000));
    EXPECT_EQ(sheet->notificationType(), "info") << "the rendered template's type";
    ASSERT_TRUE(click("pushAudienceTab_plan"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QAbstractButton>("pushPlan_3"); }, 8000));
    // A plan is chosen and then the audience is switched, leaving a choice behind on purpose. The
    // check on plan_ids below shows that it stays out of the body.
    ASSERT_TRUE(click("pushPlan_3"));
    ASSERT_TRUE(click("pushAudienceTab_enterprises"));
    auto* list = find<QListWidget>("pushEnterpriseList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }, 8000));
    EXPECT_EQ(list->item(2)->flags() & Qt::ItemIsUserCheckable, Qt::NoItemFlags) << "no id, no tick: 0 never goes out";
    // Ticked in the order of the list, id 5 and then id 2. Both the count and the posted body must
    // keep that order.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    // The count of both ticks may start a moment after the ticks: wait for its answer, not for any quiet moment.
    // The label names the ticks at once; the devices come from the count of both, so wait for that request too.
    const QString both = "resource=audience-count&audience=enterprises&enterprise_ids=5%2C2";
    // Three things must hold together: the last request counts both ids (the comma is encoded as
    // %2C), no count is under way, and the label shows its result, 2 × 3 = 6 devices. Any one
    // alone could already be true after the first tick. On a timeout the label's text is printed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !counts().isEmpty() && platformRawQuery(counts().last()) == both && !sheet->isCounting() &&
               find<QLabel>("pushAudienceCount")->text() == "2 entreprise(s) · ~6 appareil(s) push";
    }, 8000)) << find<QLabel>("pushAudienceCount")->text().toStdString();
    EXPECT_EQ(platformRawQuery(counts().last()), both);
    type("pushTitle", "Promo");
    // Delayed by 300 ms so that the second press on Send below happens while the first campaign is
    // still being sent.
    backend.on("POST", kPushPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Campagne envoyée : 6 push"}}).after(300));
    ASSERT_TRUE(click("pushSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("dialogMessage"); }, 5000));
    // The question repeats the counted figures, so the operator confirms the audience that was
    // just computed.
    EXPECT_EQ(find<CorvantaText>("dialogMessage")->text(), "2 entreprise(s) · ~6 appareil(s) push.");
    ASSERT_TRUE(click("confirmButton"));
    // Pressed again during the sending; the single POST checked below shows that it had no effect.
    find<QAbstractButton>("pushSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    ASSERT_EQ(posts(kPushPath).size(), 1);
    const QJsonObject body = posts(kPushPath)[0].json();
    // Ids are posted as numbers, in the order of the list rather than sorted.
    EXPECT_EQ(body.value("enterprise_ids"), (QJsonArray{5, 2}));
    EXPECT_FALSE(body.contains("plan_ids")) << "the other audience's choice stays home";
    EXPECT_EQ(body.value("title"), "Promo");
    // The message was not edited, so the rendered text goes out, while the title typed over the
    // preview replaces "Rendu".
    EXPECT_EQ(body.value("message"), "Message rendu");
    EXPECT_EQ(body.value("template_key"), "k1");
    EXPECT_EQ(snack(), "Campagne envoyée : 6 push");
}

TEST_F(PushWidgets, SendWaitsForTheCountUnderWayAndIsRefusedAfterAFailedOne) {
    PushMarketingComposeSheet::open(window.get(), filters(), [](std::optional<bool>) {});
    auto* sheet = find<PushMarketingComposeSheet>("pushCompose");
    // Waits for the opening count to end as well, since the check of isCounting() after the tick
    // must speak of the tick's own count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("pushTitle")->text() == "Rendu" && !sheet->isCounting(); }, 8000));
    // The title is typed before the note because the note starts another preview, whose answer
    // carries the title "Rendu" again.
    type("pushTitle", "Mon titre");
    type("pushNote", "Bonus");
    // The note's own preview comes a pause after the typing: wait for it to be shown, however slow the machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<PushPreviewCard>("pushPreviewCard")->shownBody() == "Message rendu · Bonus" && !sheet->isCounting(); }, 8000));
    EXPECT_EQ(find<QLineEdit>("pushTitle")->text(), "Mon titre") << "a later preview keeps the operator's title";
    ASSERT_TRUE(click("pushAudienceTab_enterprises"));
    // Switching the audience starts a count of its own. It has to be over before slowCount is set,
    // or the tick below would not be the one being measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QListWidget>("pushEnterpriseList")->count() == 3 && !sheet->isCounting(); }, 8000));
    slowCount = true;
    find<QListWidget>("pushEnterpriseList")->item(0)->setCheckState(Qt::Checked);
    // True straight after the tick, without an event loop turn. The sheet therefore counts as busy
    // from the change itself, leaving no gap in which Send could use the former count.
    ASSERT_TRUE(sheet->isCounting());
    // The press is remembered rather than lost: no question appears now, but it does once the
    // count has come in, without a second press.
    ASSERT_TRUE(click("pushSubmit"));
    EXPECT_EQ(find<CorvantaText>("dialogMessage"), nullptr) << "no question before the count of this audience";
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("dialogMessage"); }, 5000));
    // One ticked enterprise gives 1 × 3 = 3 devices, so the question was built from the count that
    // Send waited for.
    EXPECT_EQ(find<CorvantaText>("dialogMessage")->text(), "1 entreprise(s) · ~3 appareil(s) push.");
    // Cancelling posts nothing and leaves the sheet open, so the same sheet is used for the
    // failing count.
    ASSERT_TRUE(click("cancelButton"));
    slowCount = false;
    failCount = true;
    // Two enterprises are now ticked and their count fails. The earlier result for one enterprise
    // must not be used in its place.
    find<QListWidget>("pushEnterpriseList")->item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isCounting(); }, 8000));
    ASSERT_TRUE(click("pushSubmit"));
    // With no valid count Send answers with a message and asks nothing. It takes a new count
    // before the campaign can go out.
    EXPECT_EQ(snack(), "Audience non calculée : actualisez le décompte avant d'envoyer");
    EXPECT_EQ(find<CorvantaText>("dialogMessage"), nullptr);
    EXPECT_TRUE(posts(kPushPath).isEmpty());
    saveScreenshot(window.get(), "console_push_compose_1280x720");
}

TEST_F(PushWidgets, DetailShowsTwentyRecipientsAndAFailedDeletionKeepsItOpen) {
    QJsonArray recipients;
    // One recipient more than the detail sheet lists. The rows are numbered from 0, so the last
    // one shown is 19 and no label 20 exists.
    for (int i = 0; i < 21; ++i) recipients.append(QJsonObject{{"name", QStringLiteral("E%1").arg(i)}, {"push_sent", 1}});
    backend.on("GET", kPushPath, FakeResponse::json(QJsonObject{
        {"success", true}, {"data", QJsonObject{{"campaign", QJsonObject{{"id", 8}, {"title", "T"}, {"status", "draft"}, {"status_label", "Brouillon"},
                                                                         {"recipients", recipients}, {"author_name", ""}}}}}}));
    int changed = 0;
    bool closed = false;
    // The row handed over holds just the id, so the recipients and labels below have to come from
    // the fetched campaign.
    PushCampaignDetailSheet::open(window.get(), 8, QJsonObject{{"id", 8}}, [&] { ++changed; }, [&](std::optional<bool>) { closed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("pushCampaignMoreRecipients"); }, 8000));
    EXPECT_EQ(find<CorvantaText>("pushCampaignMoreRecipients")->text(), "+ 1 autres…");
    EXPECT_NE(find<QLabel>("pushCampaignRecipient_19"), nullptr);
    EXPECT_EQ(find<QLabel>("pushCampaignRecipient_20"), nullptr);
    // The campaign names no template, which the sheet words as a custom one.
    EXPECT_EQ(find<QLabel>("pushCampaignInfo_Template")->text(), "Personnalisé");
    EXPECT_EQ(find<QLabel>("pushCampaignInfo_Type")->text(), "Information") << "the default type, as a word";
    EXPECT_NE(find<QLabel>("pushCampaignInfo_Auteur"), nullptr) << "an empty author still has its row";
    EXPECT_EQ(find<QLabel>("pushCampaignStatus")->text(), "Brouillon");
    // The first deletion is refused. The server's text goes to the snack and the sheet stays open,
    // so the operator can try again.
    backend.on("POST", kPushPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Refusé"}}, 409));
    ASSERT_TRUE(click("pushCampaignDelete"));
    ASSERT_TRUE(click("confirmButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Refusé"; }, 8000));
    EXPECT_FALSE(closed);
    // Registered over the refusal for the second attempt. A final changed of 1 shows that the
    // refused attempt did not report a change.
    backend.on("POST", kPushPath, FakeResponse::json(QJsonObject{{"success", true}}));
    ASSERT_TRUE(click("pushCampaignDelete"));
    ASSERT_TRUE(click("confirmButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(changed, 1);
}

TEST_F(PushWidgets, TheListHidesItsChipsWithoutStatusesAndAChipNeverClearsItself) {
    // Captured by reference and empty at first. Filling it later changes what the next reload
    // receives, without registering a new handler.
    QJsonObject listFilters;
    backend.on("GET", kPushPath, [&](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"title", "Promo"}, {"status", "sent"}}}},
                                 {"stats", QJsonObject{{"push_total", 17}}}, {"filters", listFilters}}}});
    });
    auto* screen = new PlatformPushMarketingScreen(window.get());
    screen->resize(window->size());
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    // The chips' container exists even without statuses, so its visibility is checked, not its
    // presence.
    EXPECT_FALSE(find("pushCampaignsChips")->isVisible()) << "no statuses: not even \"Tous\"";
    EXPECT_EQ(find<CorvantaText>("pushCampaignsHeroLine")->text(), "200 templates · FCM · ciblage avancé");
    listFilters = QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "sent"}, {"label", "Envoyée"}}}}, {"template_count", 3}};
    // The new filters reach the screen just through a reload, which brings both the "sent" chip
    // and the template count of 3.
    screen->list()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("pushCampaignsChip_sent"); }, 8000));
    ASSERT_TRUE(click("pushCampaignsChip_sent"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(kPushPath).last().queryValue("status") == "sent"; }, 8000));
    // Taken once the filtered request has left, so that the second tap can be measured as exactly
    // one more request.
    const int before = int(gets(kPushPath).size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    // Tapping the active chip again asks for the same status once more. It works as a refresh, not
    // as a switch; the chip for all is the way back.
    ASSERT_TRUE(click("pushCampaignsChip_sent"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(kPushPath).size() == before + 1; }, 8000));
    EXPECT_EQ(gets(kPushPath).last().queryValue("status"), "sent") << "tapped again, the chip keeps its status";
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    ASSERT_TRUE(click("pushCampaignsChip_all"));
    // The status parameter is missing altogether for all campaigns, not sent empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gets(kPushPath).last().query.hasQueryItem("status"); }, 8000));
    EXPECT_EQ(find<CorvantaText>("pushCampaignsHeroLine")->text(), "3 templates · FCM · ciblage avancé");
    saveScreenshot(window.get(), "console_push_marketing_1280x720");
    window->resize(800, 600);
    // The screen gets its size by hand here, as when it was created, to match the resized window.
    screen->resize(window->size());
    saveScreenshot(window.get(), "console_push_marketing_800x600");
}

} // namespace

namespace {
// The tick box of one row as drawn in the view, and of a check box of the
// kit's forms in the same state on the same ground.
QImage rowIndicator(QListWidget* list, int row) {
    // Rebuilds by hand the option a view gives its style when it paints a row, so that the style
    // itself tells where the tick box lies. No position is hard-coded, and a change of theme does
    // not break the test.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(row));
    // Both features are needed: the style has to know that the row has a tick box as well as text
    // to place the box as the view does.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // visualItemRect() is in viewport coordinates, so the viewport is grabbed and not the list,
    // whose frame would shift the cut.
    return list->viewport()->grab().toImage().copy(box);
}

// Draws a throwaway check box on the given ground and cuts out its indicator, the counterpart of
// rowIndicator(). The cut is copied into an image of its own before the box is deleted, so ground
// is left without the extra child.
QImage formIndicator(QWidget* ground, bool ticked) {
    auto* box = new QCheckBox(QStringLiteral("x"), ground);
    box->setChecked(ticked);
    box->show();
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage out = box->grab().toImage().copy(r);
    delete box;
    return out;
}

TEST_F(PushWidgets, TheEnterprisesTickBoxesAreTheFormsCheckBoxesTickedOrNot) {
    PushMarketingComposeSheet::open(window.get(), filters(), [](std::optional<bool>) {});
    ASSERT_TRUE(click("pushAudienceTab_enterprises"));
    auto* list = find<QListWidget>("pushEnterpriseList");
    // The list must be visible as well as filled, since the rectangles and pixels below depend on
    // its being laid out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 3 && list->isVisible(); }, 8000));
    list->item(0)->setCheckState(Qt::Checked);
    // Lets the tick be handled before the view is grabbed.
    QApplication::processEvents();
    const QImage ticked = rowIndicator(list, 0);
    const QImage unticked = rowIndicator(list, 1);
    // Two missing images would compare equal, so the comparisons below mean something only if the
    // cut gave a picture.
    ASSERT_FALSE(ticked.isNull());
    EXPECT_NE(ticked, unticked) << "a ticked enterprise is told from an unticked one";
    // The middle lies away from the rim, so in an empty box it shows the pure filling.
    const QPoint middle(unticked.width() / 2, unticked.height() / 2);
    EXPECT_EQ(unticked.pixelColor(middle), QApplication::palette().color(QPalette::Base)) << "filled as the theme's fields, not black";
    // The view's ground is the sheet's card; the forms' boxes are drawn on the same. Their rims
    // blend with the ground: the boxes inside them are compared.
    QWidget ground;
    ground.setPalette(QApplication::palette());
    // QImage's comparison also looks at the format, so both images are first brought to ARGB32.
    // One pixel is then cut from every side: a box of 16 by 16 would be compared as 14 by 14.
    const auto inner = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32).copy(image.rect().adjusted(1, 1, -1, -1)); };
    EXPECT_TRUE(inner(ticked) == inner(formIndicator(&ground, true))) << "ticked, as a form's ticked check box";
    EXPECT_TRUE(inner(unticked) == inner(formIndicator(&ground, false))) << "unticked, as a form's empty check box";
    saveScreenshot(window.get(), "console_push_enterprises_1280x720");
    window->resize(800, 600);
    // The new size has to be laid out first, or the scrolling below would work with the old
    // positions. The walk up the parents then asks each enclosing scroll area in turn, from the
    // inside out.
    QApplication::processEvents();
    // The list is below the fold here: scrolled to, as the operator would.
    for (QWidget* w = list->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(list);
    // A second round lets the scrolled position take effect before the picture is taken.
    QApplication::processEvents();
    saveScreenshot(window.get(), "console_push_enterprises_800x600");
}
} // namespace
