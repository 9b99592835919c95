// Shops: the labels and readings as tables, the form's body, and the list and
// detail against the fake backend.
#include "core/locale/locale_controller.h"
#include "org_fixture.h"

#include "app/kit/detail_page.h"
#include "app/kit/info_line.h"
#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/kit/tab_bar.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/pages/org/boutiques_screen.h"
#include "app/pages/org/shop_detail_screen.h"
#include "app/pages/org/shop_form_sheet.h"
#include "app/pages/org/shops_labels.h"
#include "l10n/app_localizations.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QTabBar>

namespace {

// Builds one shop row as the server sends it: active, not default, not in maintenance, with flags
// as the numbers 0 and 1. Tests vary it through extra rather than by building rows of their own,
// and several expectations lean on the defaults, such as the city "Lyon" that ends up in the
// contact address.
QJsonObject orgShopRow(int id, const QString& name, QJsonObject extra = {}) {
    QJsonObject o{{"id", id}, {"name", name}, {"code", "c" + QString::number(id)}, {"city", "Lyon"}, {"type", "boutique"},
                  {"is_active", 1}, {"is_default", 0}, {"maintenance_mode", 0}, {"products_count", 3}, {"stock_units", 40}};
    // Inserting under an existing key replaces its value, so extra must come after the defaults.
    // {"is_default", 1} turns the 0 into 1, and a null city wipes out "Lyon".
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

// Builds a list answer. The total fills both the counters and the pagination, but the page count
// is not worked out from it, so the caller has to keep the two in step: 6 shops at 12 per page is
// 1 page.
QJsonObject orgShopsPage(const QJsonArray& shops, int total, int pages, bool meta) {
    QJsonObject data{{"shops", shops},
                     {"stats", QJsonObject{{"total", total}, {"active", total}, {"maintenance", 0}, {"default_count", 1}}},
                     {"pagination", QJsonObject{{"page", 1}, {"per_page", 12}, {"total", total}, {"total_pages", pages}}},
                     {"pdf_types", QJsonArray{QJsonObject{{"id", "list"}, {"label", "Liste"}}}}};
    // Without meta the key is left out altogether instead of being sent empty. The tests on when
    // the screen asks for meta=1 depend on that difference.
    if (meta) data.insert("meta", QJsonObject{{"countries", QJsonArray{QJsonObject{{"id", 1}, {"name", "France"}}}}, {"shop_types", QJsonArray{}}});
    return {{"success", true}, {"data", data}};
}

// Wraps a shop row in a full detail answer. Each list holds a single entry, so the widgets looked
// up later end in _0. The one low_stock entry is an empty object because only the number of
// entries shows up in the expectations. The product is marked "low" at 12.7 against a minimum of
// 5, so a status computed from the quantity instead of read from the record would not match.
QJsonObject orgShopDetail(QJsonObject shop) {
    return {{"success", true},
            {"data", QJsonObject{{"shop", shop},
                                 {"kpis", QJsonObject{{"sales", 1200.5}, {"sales_count", 1234}, {"employees", 2}, {"products_count", 12}, {"stock_units", 250}}},
                                 {"recent_sales", QJsonArray{QJsonObject{{"sale_number", "VTE-1"}, {"sold_at", "2024-03-05T14:07:00"}, {"total", 12.5}}}},
                                 {"employees", QJsonArray{QJsonObject{{"first_name", "Inès"}, {"last_name", "Moreau"}}}},
                                 {"low_stock", QJsonArray{QJsonObject{}}},
                                 {"stock_products", QJsonArray{QJsonObject{{"name", "Thé"}, {"qty", 12.7}, {"stock_min", 5}, {"stock_status", "low"}}}},
                                 {"warehouses", QJsonArray{QJsonObject{{"name", "Réserve"}, {"is_active", true}}}}}}};
}

} // namespace

// Checks the label functions without any screen. They receive a catalogue, yet the shared locale
// controller is switched as well, so that both name the same language for each call. The checks
// are EXPECT and not ASSERT, so a failure still reaches the reset at the end and no later test
// inherits the language.
TEST(ShopsLabelsTest, StatusTypeAndCountsReadTheRecordAsSent) {
    const AppLocalizations& en = lookupAppLocalizations(QLocale(QStringLiteral("en")));
    const AppLocalizations& tr = lookupAppLocalizations(QLocale(QStringLiteral("tr")));
    // Each row gives a record and the three readings wanted from it. Colours are written as
    // 0xAARRGGBB, with FF for fully opaque.
    struct Case {
        const char* name;
        QJsonObject shop;
        const char* status;
        QRgb color;
        const char* count;
    } cases[] = {
        {"maintenance wins over inactive", {{"maintenance_mode", 1}, {"is_active", 0}}, "Maintenance", 0xFFF59E0B, "No items"},
        {"active as true", {{"is_active", true}, {"products_count", 1}}, "Active", 0xFF10B981, "1 item"},
        {"text one is the flag", {{"is_active", "1"}, {"products_count", 12}}, "Active", 0xFF10B981, "12 items"},
        {"text zero is off", {{"is_active", "0"}, {"products_count", 12}}, "Inactive", 0xFF94A3B8, "12 items"},
        {"decimal count is none", {{"is_active", 1}, {"products_count", 3.5}}, "Active", 0xFF10B981, "No items"},
        {"count as text", {{"is_active", 1}, {"products_count", "12"}}, "Active", 0xFF10B981, "12 items"},
    };
    // The labels follow the interface language.
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    // Flags and counts may arrive as numbers, booleans or text, and the table covers these forms.
    // A count of 3.5 is not cut down to 3 but treated as no count, giving "No items", while the
    // text "12" reads as 12.
    for (const Case& c : cases) {
        EXPECT_EQ(ShopsLabels::statusLabel(en, c.shop), QLatin1String(c.status)) << c.name;
        EXPECT_EQ(ShopsLabels::statusColor(c.shop), c.color) << c.name;
        EXPECT_EQ(ShopsLabels::productsCountLabel(en, c.shop), QLatin1String(c.count)) << c.name;
    }
    EXPECT_EQ(ShopsLabels::typeLabel(en, QStringLiteral("both")), u"Shop + Warehouse");
    // A type code the catalogue does not know is shown as it was sent, and only a missing one
    // becomes a dash.
    EXPECT_EQ(ShopsLabels::typeLabel(en, QStringLiteral("kiosque")), u"kiosque");
    EXPECT_EQ(ShopsLabels::typeLabel(en, std::nullopt), u"—");
    // The controller moves to Turkish together with the catalogue passed in, then back to English
    // before the next English check.
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    EXPECT_EQ(ShopsLabels::stockUnitsLabel(tr, {{"stock_units", 250}}), u"250 sen.");
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    // Zero units give an empty text, unlike the product count, which has words of its own for
    // zero.
    EXPECT_TRUE(ShopsLabels::stockUnitsLabel(en, {{"stock_units", 0}}).isEmpty());
    // The code is trimmed and put in capitals, so " ctr " becomes "CTR". When there is no code the
    // separator goes too, leaving the city alone.
    EXPECT_EQ(ShopsLabels::subtitle({{"code", " ctr "}, {"city", "Paris"}}), u"CTR · Paris");
    EXPECT_EQ(ShopsLabels::subtitle({{"city", "Paris"}}), u"Paris");
    LocaleController::instance().resetForTesting();
}

// The expected texts are French though no language is set here, so the test rests on the language
// in force when nothing has chosen one. That is one reason why each test that switches language
// has to reset the controller.
TEST(ShopDetailReadingsTest, CardsAndTabsReadTheDetailAsSent) {
    using namespace shop_detail;
    // Three words give the first and the last initial: "jean  paul sartre" yields J and S. The
    // doubled space must not count as an empty word, and a blank name falls back to "?".
    struct Initials {
        const char* name;
        const char* expected;
    } initialsCases[] = {{"  ", "?"}, {"inès", "I"}, {"jean  paul sartre", "JS"}};
    for (const auto& c : initialsCases) EXPECT_EQ(initials(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;

    // An empty name counts as missing, so the code takes its place.
    EXPECT_EQ(countryLabel(QJsonObject{{"name", ""}, {"code", "FR"}}), QStringLiteral("FR"));
    // Text holding a JSON object is refused rather than shown raw as a country name, while
    // ordinary text is accepted and trimmed.
    EXPECT_EQ(countryLabel(QStringLiteral("{\"id\":1}")), std::nullopt);
    EXPECT_EQ(countryLabel(QStringLiteral(" Belgique ")), QStringLiteral("Belgique"));
    EXPECT_EQ(countryLabel(QJsonValue()), std::nullopt);

    // The date and time may be separated by a space, as here, or by a "T", as in the detail
    // fixture. Text that cannot be read as a date comes back unchanged, and null becomes a dash.
    EXPECT_EQ(saleDate(QStringLiteral("2024-03-05 14:07:00")), u"05/03/2024 · 14:07");
    EXPECT_EQ(saleDate(QStringLiteral("hier")), u"hier");
    EXPECT_EQ(saleDate(QJsonValue()), u"—");
    // An unreadable creation date is shown as sent, never as today.
    EXPECT_EQ(createdDate(QStringLiteral("bientôt")), u"bientôt");
    // Only the day is kept for a creation date; the 09:00 is dropped, whereas a sale date keeps
    // its time.
    EXPECT_EQ(createdDate(QStringLiteral("2025-06-02T09:00:00")), u"02/06/2025");

    EXPECT_EQ(productsCountText(0), u"Aucun article");
    EXPECT_EQ(productsCountText(2), u"2 articles");
    EXPECT_EQ(lowStockCardText(1), u"1 alerte stock (rupture ou stock bas)");
    EXPECT_EQ(lowStockBannerText(3), u"3 produits en rupture ou stock bas");
    // A missing street leaves no stray comma before the city. With both present the parts are
    // joined, as in the contact test's "3 quai Rambaud, Lyon".
    EXPECT_EQ(addressLine({{"city", " Lyon "}}), u"Lyon");

    // "is_active" as true, 1 or "1" is active.
    for (const QJsonValue& v : {QJsonValue(true), QJsonValue(1), QJsonValue(QStringLiteral("1"))}) EXPECT_TRUE(activeFlag(v));
    EXPECT_FALSE(activeFlag(QJsonValue(0)));

    // Quantities keep their decimals.
    const StockLine low = stockLine({{"name", "Thé"}, {"qty", 12.7}, {"stock_min", 0}, {"stock_status", "low"}, {"sku", "BOI"}});
    // A minimum of 0 shows no threshold at all, so the line goes straight from the quantity to the
    // reference. Compare the "Seuil 5" below, where the minimum is 5.
    EXPECT_EQ(low.subtitle, QString::fromUtf8("Qté 12,7 · BOI"));
    EXPECT_EQ(low.status, u"Stock bas");
    // An untracked product shows a sentence in place of a quantity, so the missing qty is not
    // printed as 0.
    EXPECT_EQ(stockLine({{"stock_status", "not_tracked"}}).subtitle, u"Stock non suivi");
    // The thousands separator is U+202F, a narrow no-break space. It is written as an escape
    // because it looks like a plain space in an editor, which would make a mismatch hard to spot.
    // The escape takes exactly four hex digits, so the 500 after it remains text.
    EXPECT_EQ(stockLine({{"qty", 1500}, {"stock_min", 5}}).subtitle, QString::fromUtf8("Qté 1\u202f500 · Seuil 5"));
    EXPECT_EQ(grouped(1234), QString::fromUtf8("1\u202f234"));
    // A tiny fraction is rounded away and leaves no trailing zeros, so 2.0001 reads "2", while
    // 12.7 above keeps its decimal.
    EXPECT_EQ(quantity(QJsonValue(2.0001)), u"2");
}

// The readings were French in every language, glued from pieces: each is one
// sentence of the catalogues now, with its plural form.
TEST(ShopDetailReadingsTest, SpeakTheInterfaceLanguageInWholeSentences) {
    using namespace shop_detail;
    // One row per language, one column per reading. The number format changes along with the
    // words: 1204.5 is written with a narrow space and a comma in French, a comma and a point in
    // English, a point and a comma in Turkish. French also puts a space before the colon.
    struct Case {
        const char* lang;
        const char* noItems;
        const char* oneItem;
        const char* items;
        const char* alerts;
        const char* banner;
        const char* status;
        const char* subtitle;
        const char* maintenance;
    } cases[] = {
        {"fr_FR", "Aucun article", "1 article", "3 articles", "2 alertes stock (rupture ou stock bas)", "1 produit en rupture ou stock bas",
         "Rupture", "Qté 1\u202f204,5 · Seuil 5", "Maintenance : travaux"},
        {"en_US", "No items", "1 item", "3 items", "2 stock alerts (out of stock or low stock)", "1 product out of stock or low on stock",
         "Out of stock", "Qty 1,204.5 · Threshold 5", "Maintenance: travaux"},
        {"tr_TR", "Ürün yok", "1 ürün", "3 ürün", "2 stok uyarısı (tükenen veya azalan stok)", "Stoku tükenen veya azalan 1 ürün",
         "Tükendi", "Miktar 1.204,5 · Eşik 5", "Bakım: travaux"},
    };
    for (const Case& c : cases) {
        // These functions take no catalogue and read the interface language when called, so the
        // switch has to come before the first reading of each row.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.lang), false);
        // The counts 0, 1 and 3 reach the separate wordings for none, one and several. Turkish
        // keeps the noun unchanged after a number, so "1 ürün" and "3 ürün" are both right.
        EXPECT_EQ(productsCountText(0), QString::fromUtf8(c.noItems)) << c.lang;
        EXPECT_EQ(productsCountText(1), QString::fromUtf8(c.oneItem)) << c.lang;
        EXPECT_EQ(productsCountText(3), QString::fromUtf8(c.items)) << c.lang;
        EXPECT_EQ(lowStockCardText(2), QString::fromUtf8(c.alerts)) << c.lang;
        EXPECT_EQ(lowStockBannerText(1), QString::fromUtf8(c.banner)) << c.lang;
        // Quantities are written the interface language's way too.
        const StockLine out = stockLine({{"qty", 1204.5}, {"stock_min", 5}, {"stock_status", "out"}});
        EXPECT_EQ(out.status, QString::fromUtf8(c.status)) << c.lang;
        EXPECT_EQ(out.subtitle, QString::fromUtf8(c.subtitle)) << c.lang;
        // The reason is the shop's own data and stays "travaux" in each language; only the words
        // around it are translated.
        EXPECT_EQ(maintenanceText({{"maintenance_reason", "travaux"}}), QString::fromUtf8(c.maintenance)) << c.lang;
    }
    LocaleController::instance().resetForTesting();
}

// Covers the form's conversions without opening it: settings text to request value, stored
// settings to editable text, and field values to the request body.
TEST(ShopFormSheetTest, SettingsAndFieldsFollowTheRecord) {
    // Three results have to stay distinct: blank input gives a held empty string, invalid JSON
    // gives no value, and valid JSON gives the trimmed text. Merging the first two would make
    // clearing the settings look like a typing error.
    EXPECT_EQ(ShopFormSheet::settingsPayload(QStringLiteral("  ")), QString());
    EXPECT_EQ(ShopFormSheet::settingsPayload(QStringLiteral("{a:1}")), std::nullopt);
    EXPECT_EQ(ShopFormSheet::settingsPayload(QStringLiteral(" [1, 2] ")), QStringLiteral("[1, 2]"));
    // A bare number is valid JSON, so the top level need not be an object or a list.
    EXPECT_EQ(ShopFormSheet::settingsPayload(QStringLiteral("3")), QStringLiteral("3"));
    // Settings sent as a list are shown, not dropped.
    EXPECT_EQ(ShopFormSheet::settingsText(QJsonArray{1, 2}), QStringLiteral("[\n  1,\n  2\n]"));
    // Settings stored as JSON text are parsed and laid out again with two-space indents. Text that
    // does not parse is returned untouched, so its content is not lost from the field.
    EXPECT_EQ(ShopFormSheet::settingsText(QStringLiteral("{\"a\":1}")), QStringLiteral("{\n  \"a\": 1\n}"));
    EXPECT_EQ(ShopFormSheet::settingsText(QStringLiteral("pas du json")), QStringLiteral("pas du json"));

    // An edited shop without a usable id is never saved as a new one.
    EXPECT_EQ(ShopFormSheet::fields({{"name", "A"}}, QJsonObject{{"name", "A"}}, true), std::nullopt);
    // An id that is present but not a number is refused just like a missing one.
    EXPECT_EQ(ShopFormSheet::fields({{"name", "A"}}, QJsonObject{{"id", "x"}}, true), std::nullopt);
    // With no country list, the shop's own country travels unchanged.
    const auto kept = ShopFormSheet::fields({{"name", "A"}, {"maintenance_mode", false}, {"maintenance_reason", " x "}},
                                            QJsonObject{{"id", 4}, {"country_id", 2}}, false);
    // Stops the test here if there is no body, since dereferencing an empty optional is undefined
    // behaviour.
    ASSERT_TRUE(kept);
    const QJsonObject body = kept->toJson();
    // Passing an existing record makes the action "update"; the creation test below passes none
    // and gets "create".
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("country_id"), 2);
    // The form's boolean leaves as the number 0. The reason is trimmed and still sent although
    // maintenance is off.
    EXPECT_EQ(body.value("maintenance_mode"), 0);
    EXPECT_EQ(body.value("maintenance_reason"), "x");
}

// Adds nothing to the fixture; it gives these tests a suite name of their own while backend, nav
// and the lookup helpers come from the base class.
class ShopsScreenTest : public OrgFixture {};

// Follows the requests from the first display to a submitted search. The answers are registered
// before the push because showing the screen is what sets the loading off, with one list request
// and four for the charts.
TEST_F(ShopsScreenTest, ListAsksTwelveWithTheSubmittedQueryAndChartsForThirtyDays) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage({orgShopRow(1, "Boutique Gare")}, 1, 1, true)));
    backend.on("GET", "/api/boutiques-charts.php", FakeResponse::json(jsonObject(R"({"labels":["A"],"datasets":[{"data":[3]}]})")));
    auto* screen = new BoutiquesScreen;
    nav->push(screen);
    // Requests and answers travel through the event loop, so the test has to let it run until the
    // condition holds, for 8 seconds at most. Reading the counts straight after the push would be
    // too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/boutiques-charts.php") == 4; }, 8000));
    QStringList types;
    for (const auto& r : backend.requestsTo("/api/boutiques-charts.php")) {
        EXPECT_EQ(r.queryValue("days"), "30");
        types << r.queryValue("type");
    }
    // The order in which the four chart requests arrive is not part of the check, so the types are
    // sorted before comparing.
    types.sort();
    EXPECT_EQ(types, (QStringList{"employees_by_shop", "sales_by_shop", "sales_count_by_shop", "stock_by_shop"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->list()->controller()->isLoading(); }, 8000));
    EXPECT_EQ(backend.requestsTo("/api/shops.php").first().queryValue("meta"), "1");

    // Typing alone searches nothing; Enter does, with the chip's status and no meta once held.
    auto* search = find<QLineEdit>("shopsSearch");
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, "lyon");
    settle();
    EXPECT_EQ(backend.countOf("/api/shops.php"), 1);
    // Changing the filter loads the list by itself. The test waits for that load and then clears
    // the record, so the request read after Enter is not the one the filter caused.
    FilterValues f;
    f.set("status", "active");
    screen->list()->setFilterValues(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->list()->controller()->isLoading(); }, 8000));
    backend.clearRequests();
    // Meta again: it is only dropped once an answer carried it... this one did, so no meta.
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/shops.php") >= 1; }, 8000));
    const RecordedRequest r = backend.requestsTo("/api/shops.php").last();
    // The whole query is compared as text, which pins the order of the parameters and also proves
    // that meta=1 is absent.
    EXPECT_EQ(r.query.toString(), "page=1&per_page=12&q=lyon&status=active");
}

// With no shop at all the empty block offers the creation, and "New shop"
// floats over the page; in the three languages, at both window sizes.
TEST_F(ShopsScreenTest, AnEmptyListOffersToCreateAShopAndTheAddButtonFloats) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage({}, 0, 1, true)));
    struct Case {
        const char* code;
        const char* create;
        const char* add;
    };
    const Case cases[] = {{"fr_FR", "Créer une boutique", "Nouvelle boutique"},
                          {"en_US", "Create a shop", "New shop"},
                          {"tr_TR", "Bir mağaza oluştur", "Yeni mağaza"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        auto* screen = new BoutiquesScreen;
        nav->push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->list()->controller()->isLoading(); }, 8000));
        settle();
        auto* create = find<QPushButton>("shopsEmptyAction");
        ASSERT_NE(create, nullptr);
        EXPECT_TRUE(create->isVisible());
        EXPECT_EQ(create->text(), QString::fromUtf8(c.create));
        auto* add = find<QPushButton>("shopsFab");
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->text(), QString::fromUtf8(c.add));
        // The geometry is checked in one language only; the two others check the texts and the
        // form opening.
        if (QLatin1String(c.code) == QLatin1String("fr_FR"))
            for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
                nav->resize(size);
                settle();
                EXPECT_TRUE(add->isVisible());
                // The floating button stays inside the page, at its bottom right.
                const QRect inPage(add->mapTo(screen, QPoint(0, 0)), add->size());
                // The button's top-left corner was first mapped into the screen's coordinates,
                // because its own position is relative to its direct parent. The whole rectangle
                // must fit, and its centre must lie past half the width: beyond 400 on a page 800
                // wide.
                EXPECT_TRUE(screen->rect().contains(inPage)) << size.width();
                EXPECT_GT(inPage.center().x(), screen->width() / 2) << size.width();
                saveScreenshot(nav.get(), QStringLiteral("org_shops_empty_%1x%2").arg(size.width()).arg(size.height()));
            }
        // The French round leaves the window at 800x600, so the usual size is restored before the
        // click.
        nav->resize(1280, 720);
        click("shopsEmptyAction");
        EXPECT_NE(find<QLineEdit>("shopForm_name"), nullptr) << "the creation form opens";
        // Destroying the navigator takes the screen and the open form with it. Otherwise the next
        // round's lookups by name could find widgets in the previous language. The new window has
        // to be shown, because the visibility checks fail inside a hidden one.
        nav.reset();
        nav = std::make_unique<Navigator>();
        nav->resize(1280, 720);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
    }
    LocaleController::instance().resetForTesting();
}

// The answers here carry no meta, so the screen has nothing to hold and must keep asking for it.
// The charts answer with an error, and the list still has to load and search normally.
TEST_F(ShopsScreenTest, FirstRequestCarriesTheWholeQueryWhileNoMetaIsHeld) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage({}, 0, 1, false)));
    backend.on("GET", "/api/boutiques-charts.php", FakeResponse::json(jsonObject(R"({"error":"x"})")));
    auto* screen = new BoutiquesScreen;
    nav->push(screen);
    // The count alone becomes true once the request is out, before its answer is handled; the
    // loading check covers the rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/shops.php") == 1 && !screen->list()->controller()->isLoading(); }, 8000));
    // Calling search submits at once, unlike typing in the field. With the first load and the
    // filter change, that makes exactly 3 requests, and the last carries both criteria.
    screen->list()->search("lyon");
    FilterValues f;
    f.set("status", "active");
    screen->list()->setFilterValues(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/shops.php") == 3; }, 8000));
    EXPECT_EQ(backend.requestsTo("/api/shops.php").last().query.toString(), "page=1&per_page=12&meta=1&q=lyon&status=active");
}

// Follows a refused action from the card's menu to the message. The server answers 409 with its
// own error text, and that text must reach the user in place of a generic one.
TEST_F(ShopsScreenTest, FailedSetDefaultSaysWhy) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage({orgShopRow(1, "Gare")}, 1, 1, true)));
    backend.on("GET", "/api/boutiques-charts.php", FakeResponse::json(jsonObject(R"({"labels":[],"datasets":[]})")));
    backend.on("POST", "/api/shops-crud.php", FakeResponse::json(jsonObject(R"({"success":false,"error":"Boutique inactive"})"), 409));
    auto* screen = new BoutiquesScreen;
    nav->push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    // Through the card's menu: "Voir les détails", and "Définir par défaut" for a shop that is not the default.
    ASSERT_TRUE(clickRowAction(screen->list()->view(), 0, "menu"));
    // The menu entries are waited for because they may not exist yet when the click returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("shopMenu_default") != nullptr; }, 4000));
    EXPECT_EQ(find<QPushButton>("shopMenu_detail")->text(), "Voir les détails");
    EXPECT_EQ(find<QPushButton>("shopMenu_default")->text(), "Définir par défaut");
    QTest::mouseClick(find<QPushButton>("shopMenu_default"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }, 8000));
    EXPECT_EQ(snack(), "Boutique inactive");
    // Objects are compared whole and regardless of key order, so an extra field in the body would
    // fail the test as surely as a missing one.
    EXPECT_EQ(requestsWith("POST", "/api/shops-crud.php").first().json(), (QJsonObject{{"action", "set_default"}, {"id", 1}}));
}

// Opens the form with no record, which selects creation, and with empty meta, so it must work
// without country or type lists.
TEST_F(ShopsScreenTest, CreatingSendsTrimmedNameEmptySettingsAndNoId) {
    backend.on("POST", "/api/shops-crud.php", FakeResponse::json(jsonObject(R"({"success":true})")));
    auto* page = new QWidget;
    nav->push(page);
    std::optional<bool> result;
    // The result is filled by the callback. A form closed without a value would leave it empty and
    // the wait below would time out, so getting past the wait means an outcome was reported.
    ShopFormSheet::open(page, ShopsMeta{}, std::nullopt, [&](std::optional<bool> r) { result = r; });
    settle();
    auto* name = find<QLineEdit>("shopForm_name");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "  Shop A ");
    // A new shop offers no maintenance switch, and the body must accordingly leave the key out
    // instead of sending 0.
    EXPECT_EQ(find<QWidget>("shopForm_maintenance_mode"), nullptr);
    click("shopFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    const QJsonObject body = requestsWith("POST", "/api/shops-crud.php").first().json();
    EXPECT_EQ(body.value("action"), "create");
    EXPECT_EQ(body.value("name"), "Shop A");
    // Blank settings are still sent, as an empty string; a missing key would compare as undefined
    // and fail.
    EXPECT_EQ(body.value("settings"), "");
    EXPECT_FALSE(body.contains("id"));
    EXPECT_FALSE(body.contains("maintenance_mode"));
}

// Goes from the detail page through the maintenance dialog to the saved request and the reload.
// The row is marked default so that the same page can also show that "set default" is not offered.
TEST_F(ShopsScreenTest, ShopPutInMaintenanceSendsTheReasonAndReloads) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopDetail(orgShopRow(7, "Gare", {{"is_default", 1}}))));
    backend.on("POST", "/api/shops-crud.php", FakeResponse::json(jsonObject(R"({"success":true})")));
    ShopDetailScreen::open(nav.get(), std::nullopt, 7);
    auto* page = nav->findChild<ShopDetailScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    // The default shop offers no "set default".
    auto* def = find<QWidget>("shopDetailAction_default");
    // Both an action never built and one built but hidden are accepted.
    EXPECT_TRUE(def == nullptr || !def->isVisible());
    EXPECT_NE(find<QWidget>("shopDetailTabs"), nullptr);
    saveScreenshot(nav.get(), "org_shop_detail_1280x720");
    // The key figures stay short cards, not blocks a third as tall as they are wide.
    auto* figure = find<QWidget>("detailCell0");
    ASSERT_NE(figure, nullptr);
    EXPECT_LE(figure->parentWidget()->height(), 130);
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "org_shop_detail_800x600");
    nav->resize(1280, 720);
    settle();
    click("shopDetailAction_maintenance");
    auto* reason = find<QLineEdit>("shopDetailMaintenanceReason");
    ASSERT_NE(reason, nullptr);
    QTest::keyClicks(reason, "  Travaux ");
    auto* dialog = top();
    ASSERT_NE(dialog, nullptr);
    // The button is found by its French label among those of the topmost dialog, so changing the
    // wording or the test language breaks this lookup.
    QPushButton* activate = nullptr;
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "Activer") activate = b;
    ASSERT_NE(activate, nullptr);
    QTest::mouseClick(activate, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/shops-crud.php").size() == 1; }, 8000));
    // The reason typed with spaces around it is sent trimmed, and the flag goes as the number 1.
    EXPECT_EQ(requestsWith("POST", "/api/shops-crud.php").first().json(),
              (QJsonObject{{"action", "maintenance"}, {"id", 7}, {"maintenance_mode", 1}, {"maintenance_reason", "Travaux"}}));
    // The first GET opened the page; the second shows that the shop was read again after saving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("GET", "/api/shops.php").size() == 2; }, 8000));
}

TEST_F(ShopsScreenTest, ScreenshotsOfTheList) {
    QJsonArray rows;
    // Shop 1 is the default, shop 2 is in maintenance and 3 to 5 are plain, so one picture shows
    // all three kinds of card.
    for (int i = 1; i <= 5; ++i) rows << orgShopRow(i, QStringLiteral("Boutique %1").arg(i), i == 2 ? QJsonObject{{"maintenance_mode", 1}} : QJsonObject{{"is_default", i == 1 ? 1 : 0}});
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage(rows, 5, 1, true)));
    backend.on("GET", "/api/boutiques-charts.php", FakeResponse::json(jsonObject(R"({"labels":["A","B"],"datasets":[{"data":[3,5]}]})")));
    auto* screen = new BoutiquesScreen;
    nav->push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 5; }, 8000));
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 720)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("org_shops_%1x%2").arg(size.width()).arg(size.height()));
    }
}

// Tab pages are built on first choice, so a missing employee widget proves that the team page does
// not exist yet. After the click it exists, and the overview page is hidden but kept.
TEST_F(ShopsScreenTest, ShopDetailTabsAreTheKitsAndBuildTheirPageWhenChosen) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopDetail(orgShopRow(7, "Gare"))));
    ShopDetailScreen::open(nav.get(), std::nullopt, 7);
    auto* page = nav->findChild<ShopDetailScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    EXPECT_NE(find<QWidget>("shopDetailTab_overview"), nullptr);
    EXPECT_EQ(find<QWidget>("shopDetailEmployee_0"), nullptr) << "the team tab is built only when chosen";
    click("shopDetailTab_team");
    auto* employee = find<QWidget>("shopDetailEmployee_0");
    ASSERT_NE(employee, nullptr);
    EXPECT_TRUE(employee->isVisible());
    EXPECT_EQ(page->currentTab(), 2);
    EXPECT_FALSE(find<QWidget>("shopDetailTabPage_overview")->isVisible());
    // A reload keeps the tab chosen.
    page->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    settle();
    EXPECT_EQ(page->currentTab(), 2);
    // The widget is looked up again because the reload may have rebuilt the page, which would
    // leave the earlier pointer dangling. The macro keeps trying until it is visible.
    QTRY_VERIFY(find<QWidget>("shopDetailEmployee_0") && find<QWidget>("shopDetailEmployee_0")->isVisible());
}

TEST_F(ShopsScreenTest, ShopDetailSpeaksTurkish) {
    // Set before the page opens, so its texts are built in Turkish from the start.
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopDetail(orgShopRow(7, "Gare"))));
    ShopDetailScreen::open(nav.get(), std::nullopt, 7);
    auto* page = nav->findChild<ShopDetailScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    // A missing label gives a text naming it instead of a null pointer, so the failure says which
    // one was not found and the remaining checks still run.
    const auto text = [&](const char* name) {
        auto* l = page->findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("(none: %1)").arg(QLatin1String(name));
    };
    EXPECT_EQ(text("shopDetailLowStockText"), QString::fromUtf8("1 stok uyarısı (tükenen veya azalan stok)"));
    EXPECT_EQ(text("shopDetailWarehouse_0Status"), QStringLiteral("Aktif"));
    click("shopDetailTab_stock");
    // These labels belong to the stock page, so they are read only after its tab has been chosen.
    EXPECT_EQ(text("shopDetailProduct_0Status"), QString::fromUtf8("Düşük stok"));
    EXPECT_EQ(text("shopDetailProduct_0Sub"), QString::fromUtf8("Miktar 12,7 · Eşik 5"));
    saveScreenshot(nav.get(), "turkish_shop_detail_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "turkish_shop_detail_800x600");
    LocaleController::instance().resetForTesting();
}

// The chart answers arrive while their page does not exist, so the screen has to hold them and
// hand them over when the page is built. The test then checks that neither a list reload nor
// moving between tabs repeats that work.
TEST_F(ShopsScreenTest, TheListAndAnalyticsTabsAreTheKitsAndTheChartsPageIsBuiltWhenFirstChosen) {
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage({orgShopRow(1, "Gare")}, 1, 1, true)));
    backend.on("GET", "/api/boutiques-charts.php", FakeResponse::json(jsonObject(R"({"labels":["A","B"],"datasets":[{"data":[3,5]}]})")));
    auto* screen = new BoutiquesScreen;
    nav->push(screen);
    // The charts load from the start, before their page exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/boutiques-charts.php") == 4; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    settle();
    EXPECT_NE(find<KitTabBar>("boutiquesTabs"), nullptr);
    EXPECT_EQ(find<QWidget>("boutiquesCharts"), nullptr) << "built only when chosen";
    EXPECT_EQ(screen->currentTab(), 0);

    click("boutiquesTab_analytics");
    EXPECT_EQ(screen->currentTab(), 1);
    auto* charts = find<QWidget>("boutiquesCharts");
    ASSERT_NE(charts, nullptr);
    EXPECT_TRUE(charts->isVisible());
    EXPECT_FALSE(screen->list()->isVisible());
    auto* sales = find<SimpleBarChart>("boutiquesChart_sales_by_shop");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->values(), (QList<double>{3, 5})) << "the answers read before the page was built";
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("org_shops_analytics_%1x%2").arg(size.width()).arg(size.height()));
    }

    // A list reload keeps the tab chosen and asks no chart again.
    screen->list()->reload();
    // One request from opening the screen and one from the reload make 2; waiting for loading to
    // end makes sure the answer has been applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/shops.php") == 2 && !screen->list()->controller()->isLoading(); }, 8000));
    settle();
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_TRUE(charts->isVisible());
    EXPECT_EQ(backend.countOf("/api/boutiques-charts.php"), 4);

    // The keys move between the tabs; the charts page is not built twice.
    auto* bar = find<KitTabBar>("boutiquesTabs");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Left);
    // Left goes from tab 1 to tab 0, and Right then brings the charts back.
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_TRUE(screen->list()->isVisible());
    QTest::keyClick(bar, Qt::Key_Right);
    settle();
    // A single match means the page built earlier was shown again, which also keeps the charts
    // pointer valid for the next check.
    EXPECT_EQ(screen->findChildren<QWidget*>("boutiquesCharts").size(), 1);
    EXPECT_TRUE(charts->isVisible());
}

// Checks the layout at three window sizes. Cards keep a fixed shape while there are several
// columns; in a single column their height follows their content.
TEST_F(ShopsScreenTest, TheTabsAreTwoEqualPillsAndTheGridCardsKeepTheirShapeByWidth) {
    QJsonArray rows;
    for (int i = 1; i <= 6; ++i) rows << orgShopRow(i, QStringLiteral("Boutique %1").arg(i));
    backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopsPage(rows, 6, 1, true)));
    backend.on("GET", "/api/boutiques-charts.php", FakeResponse::json(jsonObject(R"({"labels":["A"],"datasets":[{"data":[1]}]})")));
    auto* screen = new BoutiquesScreen;
    nav->push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 6; }, 8000));
    auto* bar = find<KitTabBar>("boutiquesTabs");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->look(), KitTabBar::Look::pills);
    // Width, columns and the card's width over its height.
    const struct {
        QSize size;
        int columns;
        double ratio;
    } cases[] = {{{1280, 720}, 3, 1.55}, {{1000, 700}, 2, 1.35}, {{800, 600}, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        nav->resize(c.size);
        settle();
        auto* list = find<QPushButton>("boutiquesTab_list");
        auto* analytics = find<QPushButton>("boutiquesTab_analytics");
        ASSERT_TRUE(list && analytics);
        // One pixel of difference is allowed because an odd width cannot be split evenly. The
        // check is retried since the layout may still be settling after the resize.
        QTRY_VERIFY(qAbs(list->width() - analytics->width()) <= 1);
        EXPECT_GT(list->width() + analytics->width(), bar->width() * 3 / 4) << "the pills fill the bar";
        KitListView* view = screen->list()->view();
        QTRY_COMPARE(view->columns(), c.columns);
        const QModelIndex first = view->model()->index(0, 0);
        if (c.ratio > 0) {
            // The height follows from the cell's width: at a ratio of 1.55, a cell 400 wide must
            // be 258 high.
            QTRY_COMPARE(view->visualRect(first).height(), qRound(view->cellWidth() / c.ratio));
        } else {
            // The expected height is asked of the delegate for this very row's card data, so the
            // check follows the design if the card's content changes.
            QTRY_COMPARE(view->visualRect(first).height(),
                         CardDelegate::rowHeight(first.data(RecordListModelBase::CardRole).value<RowCard>()));
        }
        saveScreenshot(nav.get(), QStringLiteral("org_shops_grid_%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
    click("boutiquesTab_analytics");
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_TRUE(find<QPushButton>("boutiquesTab_analytics")->property("selected").toBool());
}

// Compares a shop with all its contact details to one with none. The second sets the city to null,
// since the default "Lyon" would otherwise produce an address line.
TEST_F(ShopsScreenTest, ContactLinesOfferCopyOnlyForThePhoneAndTheEmail) {
    struct ShopContactCase {
        const char* name;
        QJsonObject extra;
        QStringList lines;
        QStringList copies; // keys with a "Copier" button
    };
    const QList<ShopContactCase> cases{
        {"every line",
         {{"address", "3 quai Rambaud"}, {"phone", " 04 78 00 00 00 "}, {"email", "gare@example.org"}, {"country", QJsonObject{{"name", "France"}}}},
         {"3 quai Rambaud, Lyon", "France", "04 78 00 00 00", "gare@example.org"},
         {"phone", "email"}},
        {"nothing filled in", {{"city", QJsonValue::Null}}, {}, {}},
    };
    for (const ShopContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The second round registers the same path again and relies on the new answer being the
        // one served.
        backend.on("GET", "/api/shops.php", FakeResponse::json(orgShopDetail(orgShopRow(7, "Gare", c.extra))));
        ShopDetailScreen::open(nav.get(), std::nullopt, 7);
        const auto pages = nav->findChildren<ShopDetailScreen*>();
        ASSERT_FALSE(pages.isEmpty());
        // The page from the earlier round may still be under the navigator, so the last one is
        // taken; findChild could return the older page.
        ShopDetailScreen* page = pages.last();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
        auto* card = page->findChild<KitInfoCard*>("shopDetailContact");
        ASSERT_NE(card, nullptr);
        QStringList lines;
        for (int i = 0; i < card->lineCount(); ++i) lines << card->line(i)->value();
        EXPECT_EQ(lines, c.lines);
        // The note must show exactly when there are no lines. Visibility is asked relative to the
        // card, so the answer does not depend on the widgets around it.
        EXPECT_EQ(card->note() != nullptr && card->note()->isVisibleTo(card), c.lines.isEmpty());
        if (c.lines.isEmpty()) EXPECT_EQ(card->note()->text(), "Aucune coordonnée renseignée");
        QStringList copies;
        // "shopDetailCopy_" is 15 characters long, so mid(15) leaves the key alone, such as
        // "phone". The list is compared in the order found, phone before email.
        for (auto* b : card->findChildren<CorvantaButton*>())
            if (b->objectName().startsWith("shopDetailCopy_")) copies << b->objectName().mid(15);
        EXPECT_EQ(copies, c.copies);
        // The number of lines goes into the file name, so the two rounds write separate pictures,
        // 4 and 0.
        saveScreenshot(card, QStringLiteral("org_shop_contact_%1").arg(c.lines.size()));
        if (c.copies.contains("phone")) {
            // Cleared first, so that text left by something else cannot make the check pass.
            QGuiApplication::clipboard()->clear();
            auto* copy = card->findChild<CorvantaButton*>("shopDetailCopy_phone");
            QTest::mouseClick(copy, Qt::LeftButton);
            // The record holds the number with spaces around it; the copy has to be the trimmed
            // text shown on the line.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "04 78 00 00 00");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }, 4000));
            EXPECT_EQ(snack(), "Copié");
        }
    }
}
