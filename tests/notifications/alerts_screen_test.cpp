// The alerts section against the fake backend: what it asks, its sections,
// acknowledgements and the texts of its cards.
#include "app/pages/alerts/alert_cards.h"
#include "app/kit/chip.h"
#include "app/pages/alerts/alerts_screen.h"
#include "catalog_screens/catalog_fixture.h"
#include "core/locale/locale_controller.h"

#include <QJsonArray>
#include <QPushButton>

namespace {

class AlertsScreenTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        ApiService::instance().applyPermissions(
            QJsonObject{{"alerts.view", true}, {"stock.view", true}, {"stock.manage", true}, {"products.view", true}}, 1, false,
            std::nullopt);
        // The member is read at each request, so a test can change the answer and see the change
        // after a reload.
        backend.on("GET", "/api/alerts.php", [this](const RecordedRequest&) { return FakeResponse::json(answer); });
        // The 150 ms delay keeps an acknowledgement running long enough for a second click to fall
        // within it.
        backend.on("POST", "/api/alert-ack.php", FakeResponse::json(QJsonObject{{"success", true}}).after(150));
    }
    // Shows the screen and returns once its first page is in. The check is an EXPECT because an
    // ASSERT can only be used in a function that returns void.
    ListScreenBase* open() {
        auto* list = createAlertsScreen();
        nav->push(list);
        settle();
        EXPECT_TRUE(waitFirstPage(list));
        return list;
    }
    // The row scrolled into view first: the hero and figures take the top of the page.
    bool markRow(ListScreenBase* list, int row, const QString& key = QStringLiteral("mark")) {
        list->view()->scrollTo(list->view()->model()->index(row, 0));
        settle();
        // False means that the row offers no such action, which several tests expect.
        return clickRowAction(list->view(), row, key);
    }
    // The id also serves as the product id, and the threshold is fixed at 10.
    static QJsonObject entry(qint64 id, const QString& name, double qty) {
        return {{"id", id}, {"product_id", id}, {"name", name}, {"qty", qty}, {"stock_min", 10}, {"sku", "S-" + QString::number(id)}};
    }
    // With this answer the list has six rows, since headings and the text of an empty section are
    // rows too: 0 and 1 for the threshold section, 2 for the out of stock heading, 3 for Thé vert,
    // 4 for the expiry heading, 5 for Yaourt. The tests below use rows 3 and 5 by number.
    QJsonObject answer{{"success", true},
                       {"stats", QJsonObject{{"low", 0}, {"out", 1}, {"expiry", 1}}},
                       {"low", QJsonArray{}},
                       {"out", QJsonArray{entry(4, "Thé vert", 0)}},
                       {"expiry", QJsonArray{QJsonObject{{"product_id", 5}, {"name", "Yaourt"}, {"days_left", 3},
                                                         {"expiry_date", "2026-03-05"}}}}};
};

TEST_F(AlertsScreenTest, FirstLoadAsksForTheChoicesAndSendsSearchAndFilters) {
    ListScreenBase* list = open();
    ASSERT_EQ(backend.countOf("/api/alerts.php"), 1);
    EXPECT_EQ(backend.last().query.toString(), "meta=1");
    // The search text and the filters are set one after the other, and the second request is
    // expected to carry both.
    list->setSearchText(QStringLiteral("ab"));
    FilterValues f;
    f.set("type", "low");
    f.set("category_id", "3");
    f.set("days", "30");
    list->setFilterValues(f);
    ASSERT_TRUE(waitRequests("/api/alerts.php", 2));
    const RecordedRequest r = backend.last();
    EXPECT_EQ(r.queryValue("meta"), "1") << "no answer carried the choices yet";
    EXPECT_EQ(r.queryValue("q"), "ab");
    EXPECT_EQ(r.queryValue("type"), "low");
    EXPECT_EQ(r.queryValue("category_id"), "3");
    EXPECT_EQ(r.queryValue("days"), "30");
    // A filter that was not set is left out of the query, not sent empty.
    EXPECT_FALSE(r.query.hasQueryItem("brand_id"));

    // The active filters other than the type, each removable; an id without a name shows the id.
    ASSERT_TRUE(waitFirstPage(list));
    ASSERT_NE(find<QWidget>("alertsActive_days"), nullptr);
    EXPECT_NE(find<QWidget>("alertsActive_category_id"), nullptr);
    // The type is shown by its own chips in the page, so it is not repeated among the removable
    // filters.
    EXPECT_EQ(find<QWidget>("alertsActive_type"), nullptr);
    // No answer has brought the category names yet, so the label is built from the id 3.
    EXPECT_EQ(find<QWidget>("alertsActive_category_id")->findChild<CorvantaText*>()->text(), "Cat. 3  ×");
    click("alertsActive_days");
    ASSERT_TRUE(waitRequests("/api/alerts.php", 3));
    EXPECT_FALSE(backend.last().query.hasQueryItem("days"));
    EXPECT_EQ(backend.last().queryValue("q"), "ab") << "the field's text goes with every reload";
    ASSERT_TRUE(waitFirstPage(list));

    // Once an answer brought the choices, they are not asked again.
    answer.insert("meta", QJsonObject{{"categories", QJsonArray{QJsonObject{{"id", "3"}, {"name", "Thés"}}}}});
    // This reload still asks for the choices, because they are only known once its answer has
    // arrived. The one after it is therefore the first that can leave meta out.
    list->reload();
    ASSERT_TRUE(waitRequests("/api/alerts.php", 4));
    ASSERT_TRUE(waitFirstPage(list));
    list->reload();
    ASSERT_TRUE(waitRequests("/api/alerts.php", 5));
    EXPECT_FALSE(backend.last().query.hasQueryItem("meta"));
}

TEST_F(AlertsScreenTest, SectionsFollowTheTypeAndEmptyShownSectionsGiveTheEmptyState) {
    // The language is set before open(), so the headings are built in English.
    LocaleController::instance().setFromApiCode("en_US", false);
    ListScreenBase* list = open();
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Below threshold", "No threshold alerts.", "Out of stock", "Thé vert",
                                                    "Expiry soon", "Yaourt"}));
    // Only the threshold section is asked for, and it has no entry. Its heading and "No threshold
    // alerts." must then give way to the page's empty state, hence the row count of 0. With all
    // sections shown, the same empty section keeps its two rows.
    FilterValues f;
    f.set("type", "low");
    list->setFilterValues(f);
    ASSERT_TRUE(waitRequests("/api/alerts.php", 2));
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(find<QWidget>("alertsEmpty")->isVisible());
}

TEST_F(AlertsScreenTest, MarkSendsTheEntryAndMarkAllSendsOneRequest) {
    ListScreenBase* list = open();
    // Row 5 is the expiry entry, which carries no batch id: an expiry alert names its batch, 0 then.
    ASSERT_TRUE(markRow(list, 5));
    ASSERT_TRUE(waitRequests("/api/alert-ack.php", 1));
    // The entry has no lot_id, and the body still names one, as 0. The out of stock mark further
    // down sends no such key.
    EXPECT_EQ(backend.requestsTo("/api/alert-ack.php").last().json(), (QJsonObject{{"type", "expiry"}, {"product_id", 5}, {"lot_id", 0}}));
    // The reload replaces the rows, so it is awaited before the next row is used.
    ASSERT_TRUE(waitRequests("/api/alerts.php", 2)) << "a successful mark reloads";
    EXPECT_EQ(snack(), "Alerte enregistrée");

    ASSERT_TRUE(markRow(list, 3));
    ASSERT_TRUE(waitRequests("/api/alert-ack.php", 2));
    EXPECT_EQ(backend.requestsTo("/api/alert-ack.php").last().json(), (QJsonObject{{"type", "out"}, {"product_id", 4}}));

    // The second click comes while the first request is still waiting for its delayed answer, and
    // must send nothing.
    click("alertsMarkAll");
    click("alertsMarkAll");
    ASSERT_TRUE(waitRequests("/api/alert-ack.php", 3));
    // The wait is longer than the 150 ms answer, so a second request would have been counted by
    // now.
    QTest::qWait(300);
    EXPECT_EQ(backend.countOf("/api/alert-ack.php"), 3);
    EXPECT_EQ(backend.requestsTo("/api/alert-ack.php").last().json(), (QJsonObject{{"type", "all"}}));
}

TEST_F(AlertsScreenTest, AdjustOpensTheStockSheetAndExpiryEntriesOfferNone) {
    // Opening the adjustment sheet involves the list of reasons; an empty list is enough for this
    // test.
    backend.on("GET", "/api/stock-adjustment-reasons.php", FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonArray{}}}));
    ListScreenBase* list = open();
    // The expiry row is checked first, while no sheet covers the list.
    EXPECT_FALSE(markRow(list, 5, "adjust"));
    ASSERT_TRUE(markRow(list, 3, "adjust"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }, 5000));
}

TEST_F(AlertsScreenTest, EntryWithoutProductOffersNoAction) {
    // An id of 0 with no product_id leaves nothing that an acknowledgement or an adjustment could
    // refer to.
    answer.insert("out", QJsonArray{QJsonObject{{"id", 0}, {"name", "Sans id"}}});
    ListScreenBase* list = open();
    EXPECT_FALSE(clickRowAction(list->view(), 3, "mark"));
    EXPECT_FALSE(clickRowAction(list->view(), 3, "adjust"));
    // The expiry entry in the same list has a product and keeps its action, so the two refusals
    // above come from the entry and not from the list.
    EXPECT_TRUE(clickRowAction(list->view(), 5, "mark"));
}

// "Journal DLC" is French in every language; the rest of the hero and the type
// chips follow the language ("Hepsi" for every type in Turkish).
TEST_F(AlertsScreenTest, TheHeroFollowsTheLanguageButItsLogButtonStaysFrench) {
    struct Case {
        const char* code;
        QString title;
        QString markAll;
        QString allTypes;
    };
    const Case cases[] = {{"en_US", "Alert center", "Mark all seen", "All"}, {"tr_TR", "Uyarı merkezi", "Tümünü görüldü olarak işaretle", "Hepsi"}};
    for (const Case& c : cases) {
        // Adds the language code to any failure in this round, as both rounds run the same checks.
        SCOPED_TRACE(c.code);
        // Set before open(), so each round builds its screen in its own language.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        ListScreenBase* list = open();
        auto* hero = list->findChild<QWidget*>("alertsHero");
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(list->findChild<CorvantaText*>("alertsHeroTitle")->text(), c.title);
        EXPECT_EQ(list->findChild<QPushButton*>("alertsJournal")->text(), "Journal DLC");
        EXPECT_EQ(list->findChild<QPushButton*>("alertsMarkAll")->text(), c.markAll);
        EXPECT_EQ(list->findChild<CorvantaText*>("alertsHeroOverline")->text(), "CORVANTA");
        EXPECT_EQ(list->findChild<KitChip*>("alertsChip_all")->labelText(), c.allTypes);
        // The pictures are taken in one language only, at a wide and a narrow size.
        if (QLatin1String(c.code) == QLatin1String("en_US"))
            for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
                nav->resize(size);
                settle();
                saveScreenshot(nav.get(), QStringLiteral("alerts_hero_%1x%2").arg(size.width()).arg(size.height()));
            }
        // The page is removed and the size restored, so the next round starts from the same state.
        nav->pop();
        nav->resize(1280, 720);
        settle();
    }
    // The controller is shared with the tests that follow, which expect French texts.
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

// From a page of 520 the hero holds the overline and its texts at the left and
// its buttons at their right; below, no overline and the buttons under the texts.
TEST_F(AlertsScreenTest, TheHeroPutsItsButtonsBesideItsTextsFromA520PixelPage) {
    ListScreenBase* list = open();
    auto* texts = list->findChild<QWidget*>("alertsHeroTexts");
    auto* buttons = list->findChild<QWidget*>("alertsHeroButtons");
    ASSERT_TRUE(texts && buttons);
    struct Case {
        // The pair 520 and 519 pins the limit to the pixel. The last width, 800, comes after two
        // compact ones to check that the layout also goes back to the wide form.
        int width;
        bool compact;
    } cases[] = {{1280, false}, {520, false}, {519, true}, {400, true}, {800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        nav->resize(c.width, 720);
        settle();
        // The limit applies to the page, so the page must really have the width given to the
        // window. Otherwise the checks at 519 and 520 would test another width.
        ASSERT_EQ(list->width(), c.width);
        EXPECT_EQ(list->findChild<QWidget*>("alertsHeroOverline")->isVisible(), !c.compact);
        // Both rectangles are converted to the list's coordinates; positions relative to different
        // parents could not be compared.
        const QRect t(texts->mapTo(list, QPoint()), texts->size());
        const QRect b(buttons->mapTo(list, QPoint()), buttons->size());
        if (c.compact) {
            EXPECT_GT(b.top(), t.bottom()) << "the buttons under the texts";
        } else {
            // Two checks are needed to say beside: the buttons start past the middle of the texts,
            // and they start above the texts' lower edge.
            EXPECT_GT(b.left(), t.left() + t.width() / 2) << "the buttons at the right";
            EXPECT_LT(b.top(), t.bottom()) << "beside the texts, not under them";
        }
        // At every width each button must lie entirely within the card, so a button cut off or
        // pushed out by the narrow layout is caught.
        for (auto* button : {list->findChild<QWidget*>("alertsJournal"), list->findChild<QWidget*>("alertsMarkAll")}) {
            const QRect r(button->mapTo(list, QPoint()), button->size());
            EXPECT_TRUE(QRect(list->findChild<QWidget*>("alertsHero")->mapTo(list, QPoint()), list->findChild<QWidget*>("alertsHero")->size()).contains(r))
                << button->objectName().toStdString() << " inside the card";
        }
    }
    nav->resize(1280, 720);
}

// The card texts come from free functions, so neither a screen nor a backend is needed. The
// language still has to be set, as it chooses the wording.
TEST(AlertCards, QuantityBatchAndDaysTexts) {
    struct Case { QString lang; QJsonObject entry; AlertKind kind; QString line; };
    // The separator is taken from Qt's French locale because the exact character depends on the
    // locale data Qt brings along.
    const QString g = QLocale(QLocale::French, QLocale::France).groupSeparator();
    // An out of stock entry reads 0 even though its quantity says 3. The text "12,5" is understood
    // with its comma and rounded to 13. 1234.4 becomes 1234, grouped the French way in the English
    // text as well.
    const QList<Case> quantity = {
        {"en_US", {{"qty", 3}, {"stock_min", 5}}, AlertKind::out, "Qty: 0 · Out of stock"},
        {"fr_FR", {{"qty", "12,5"}, {"stock_min", 20}}, AlertKind::low, "Qté : 13 • Seuil : 20"},
        {"en_US", {{"qty", 1234.4}, {"stock_min", 2}}, AlertKind::low, "Qty: 1" + g + "234 · Threshold: 2"},
    };
    for (const Case& c : quantity) {
        LocaleController::instance().setFromApiCode(c.lang, false);
        EXPECT_EQ(alertQuantityLine(c.entry, c.kind), c.line);
    }
    LocaleController::instance().setFromApiCode("en_US", false);
    // A missing lot number is shown as a dash, and the date is written day first even in English.
    EXPECT_EQ(alertBatchLine({{"expiry_date", "2026-03-05"}}), "Lot — · Expires 05/03/2026");
    // A date that cannot be read is shown as it came. With a time behind it, as in the next check,
    // only the day is kept.
    EXPECT_EQ(alertBatchLine({{"lot_number", "L1"}, {"expiry_date", "soon"}}), "Lot L1 · Expires soon");
    EXPECT_EQ(alertBatchLine({{"lot_number", "L1"}, {"expiry_date", "2026-03-05 14:30:00"}}), "Lot L1 · Expires 05/03/2026");
    EXPECT_EQ(alertDaysBadge({{"days_left", -2}}), "-2 day(s) left");
    // Seven days is the last value that counts as urgent; eight is past the limit.
    EXPECT_TRUE(alertIsUrgent({{"days_left", 7}}));
    EXPECT_FALSE(alertIsUrgent({{"days_left", 8}}));
    LocaleController::instance().setFromApiCode("fr_FR", false);
    // Zero takes the plural here; only 1 takes the singular.
    EXPECT_EQ(alertSectionCount(0), "0 alertes");
    EXPECT_EQ(alertSectionCount(1), "1 alerte");
    EXPECT_EQ(alertSectionCount(2), "2 alertes");
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(alertSectionCount(1), "1 uyarı");
    // An entry without a sku must leave the label out too, not show it with nothing behind it.
    EXPECT_TRUE(alertEntryCard({{"id", 3}, {"name", "x"}}, AlertKind::low).subtitle.indexOf("SKU") < 0);
}

} // namespace

TEST_F(AlertsScreenTest, TheExpiryWindowIsAFreeWholeNumberInRangeOrTheSheetSaysWhy) {
    ListScreenBase* list = open();
    click("alertsFilters");
    auto* days = find<QLineEdit>("alertsFilter_days");
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->text(), "90") << "the window starts at its default";
    bool subtitled = false;
    // The sentence has no object name to look for, so every text of the sheet is compared with it.
    for (auto* t : top()->findChildren<CorvantaText*>()) subtitled = subtitled || t->text() == "Type, catégorie, marque, boutique, péremption.";
    EXPECT_TRUE(subtitled) << "the sheet says what it filters";
    struct Case {
        const char* typed;
        bool refused;
    };
    // The refused inputs cover a word, a fraction, zero and a negative number. Each must be
    // stopped in the sheet.
    for (const Case& c : {Case{"abc", true}, Case{"4.5", true}, Case{"0", true}, Case{"-3", true}}) {
        SCOPED_TRACE(c.typed);
        // The count is taken before each attempt, so the comparison at the end shows that this
        // very input sent no request.
        const int before = backend.countOf("/api/alerts.php");
        type("alertsFilter_days", QString::fromLatin1(c.typed));
        click("alertsFiltersApply");
        // A closed sheet would leave no error label to read, so the test stops here if the sheet
        // is gone.
        ASSERT_NE(top(), nullptr) << "the sheet stays open";
        auto* error = find<CorvantaText>("alertsFilter_daysError");
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), "Saisissez un nombre entier à partir de 1");
        EXPECT_EQ(backend.countOf("/api/alerts.php"), before);
    }
    // A window of more than a year is a question like any other.
    type("alertsFilter_days", QStringLiteral("400"));
    EXPECT_FALSE(find<CorvantaText>("alertsFilter_daysError")->isVisible()) << "typing clears the error";
    click("alertsFiltersApply");
    // This is only the second request: the first came from opening the screen, and the refused
    // inputs added none.
    ASSERT_TRUE(waitRequests("/api/alerts.php", 2));
    EXPECT_EQ(backend.last().queryValue("days"), "400");
    ASSERT_TRUE(waitFirstPage(list));

    // Back to the default (or empty): no window in the query.
    click("alertsFilters");
    // An empty field is accepted, unlike the refused inputs above, and removes the 400 days
    // applied before.
    type("alertsFilter_days", QString());
    click("alertsFiltersApply");
    ASSERT_TRUE(waitRequests("/api/alerts.php", 3));
    EXPECT_FALSE(backend.last().query.hasQueryItem("days"));
}
