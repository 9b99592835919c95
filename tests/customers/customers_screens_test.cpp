// What the customer screens send and show, against the fake backend.
#include "customers/customers_fixture.h"

#include "app/kit/card_column.h"
#include "app/kit/card_delegate.h"
#include "app/kit/info_line.h"
#include "app/kit/detail_page.h"
#include "app/pages/customers/customer_detail_screen.h"
#include "app/pages/customers/customer_form_sheet.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/customers/customers_screen.h"
#include "app/registry/document_routes.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_select_field.h"
#include "core/locale/locale_controller.h"
#include "app/widgets/entity_form_sections.h"
#include "services/products/products_format.h"
#include "support/screenshot.h"
#include "support/language_texts.h"
#include "support/list_helpers.h"
#include "ui_kit/guarantee_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScrollBar>

namespace {
const QString kCustomersPath = QStringLiteral("/api/customers.php");
const QString kPortalPath = QStringLiteral("/api/customer-portal.php");
const QString kOrdersPath = QStringLiteral("/api/customer-orders.php");

QJsonObject customerMap(int id, const QString& first, const QString& last, double balance) {
    return {{"id", id}, {"first_name", first}, {"last_name", last}, {"balance", balance}, {"email", first.toLower() + "@example.test"},
            {"phone", "+33 6 70 00 00 02"}, {"credit_limit", 200}, {"loyalty_points", 40}, {"is_active", true}};
}

// The total and the number of pages are given apart from the rows, so an answer can hold fewer
// rows than it announces: the debts test sends 30 rows with a total of 31 over 2 pages. The
// options come only when asked for.
QJsonObject listAnswer(const QJsonArray& customers, int total, int pages, bool withMeta) {
    QJsonObject data{{"customers", customers},
                     {"stats", QJsonObject{{"total", total}, {"active", total}, {"with_credit", 3}, {"balance_total", 45.5}}},
                     {"pagination", QJsonObject{{"total", total}, {"per_page", 30}, {"total_pages", pages}}}};
    if (withMeta) data.insert("meta", QJsonObject{{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}}},
                                                  {"countries", QJsonArray{}}});
    return {{"success", true}, {"data", data}};
}

// Holds the customer's record, sales and movements as members. The backend's handler reads them
// when a request arrives, so a test can change them before opening the page, or before a reload,
// and the page shows the new values.
class CustomersScreensTest : public CustomersFixture {
protected:
    // The base set-up comes first, then the default answers. A test that needs others registers
    // its own for the same path, which then takes the place of this one.
    void SetUp() override {
        CustomersFixture::SetUp();
        backend.on("GET", kCustomersPath, [this](const RecordedRequest& r) {
            if (!r.queryValue("id").isEmpty())
                return FakeResponse::json({{"success", true}, {"data", QJsonObject{{"customer", detail}, {"sales", sales}, {"balance_history", history}, {"currency_symbol", "€"}}}});
            // One customer owes 45.5 and the other nothing, so a single list shows both tones of
            // balance.
            return FakeResponse::json(listAnswer({customerMap(7, "Karim", "Benali", 45.5), customerMap(8, "Amélie", "Durand", 0)}, 2, 1,
                                                 r.queryValue("meta") == "1"));
        });
    }
    // Opens customer 7 and waits for the record. The closing is noted in a flag as well as in the
    // result, because a page may close with an empty result. An EXPECT is used since a fatal
    // assertion cannot stand in a function that returns a value; callers check the pointer.
    CustomerDetailScreen* openDetail() {
        CustomerDetailScreen::open(nav.get(), 7, std::nullopt, [this](std::optional<bool> r) {
            detailClosed = true;
            detailResult = r;
        });
        settle();
        auto* page = nav->findChild<CustomerDetailScreen*>();
        if (page) EXPECT_TRUE(QTest::qWaitFor([&] { return page->hasRecord(); }, 8000));
        return page;
    }
    QJsonObject detail = customerMap(7, "Karim", "Benali", 45.5);
    QJsonArray sales;
    QJsonArray history;
    bool detailClosed = false;
    std::optional<bool> detailResult;
};
} // namespace

TEST_F(CustomersScreensTest, APaymentTypedWithACommaIsPostedOnceAndClosesTheSheet) {
    // Stays empty until the sheet answers with a value. A sheet closed without one would leave it
    // empty too, and the wait below would then fail.
    std::optional<bool> result;
    CustomerPaymentSheet::open(nav.get(), 7, "Karim Benali", 45.5, [&](std::optional<bool> r) { result = r; });
    settle();
    EXPECT_EQ(find<CorvantaText>("customerPaymentBalance")->text(), "Solde actuel : 45.50");
    // A space inside the number makes the amount invalid. Read up to the space it would be a
    // payment of 1, so it is refused and nothing is sent.
    type("customerPaymentAmount", "1 000");
    click("customerPaymentSubmit");
    EXPECT_EQ(find<CorvantaText>("customerPaymentError")->text(), "Montant invalide");
    EXPECT_TRUE(requestsWith("POST", kCustomersPath).isEmpty());
    saveScreenshot(nav.get(), "customer_payment_1280x720");

    // The answer is held back for 300 ms so that the second Enter and the press of the button fall
    // while the payment is still under way.
    backend.on("POST", kCustomersPath, FakeResponse::json({{"success", true}, {"message", "Paiement enregistré"}}).after(300));
    type("customerPaymentAmount", "12,5");
    // Enter in the amount sends; Enter again and the button while it runs send nothing.
    auto* amount = find<QLineEdit>("customerPaymentAmount");
    QTest::keyClick(amount, Qt::Key_Return);
    QTest::keyClick(amount, Qt::Key_Return);
    click("customerPaymentSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    EXPECT_EQ(*result, true);
    const auto posts = requestsWith("POST", kCustomersPath);
    ASSERT_EQ(posts.size(), 1);
    // The comma has become a decimal point, 12,5 giving the number 12.5, and the untouched note
    // goes out with its default text.
    EXPECT_EQ(posts[0].json(), (QJsonObject{{"action", "payment"}, {"customer_id", 7}, {"amount", 12.5}, {"note", "Paiement client"}}));
}

TEST_F(CustomersScreensTest, AFailedPaymentKeepsTheSheetAndTheSecondPressSendsAgain) {
    std::optional<bool> result;
    bool done = false;
    // The callback sets a flag besides the result, so the test can tell that the sheet has not
    // answered at all, whatever the value would have been.
    CustomerPaymentSheet::open(nav.get(), 7, "Karim Benali", -3.5, [&](std::optional<bool> r) { result = r; done = true; });
    settle();
    EXPECT_EQ(find<CorvantaText>("customerPaymentBalance")->text(), "Solde actuel : -3.50");
    EXPECT_EQ(find<CorvantaText>("customerPaymentBalance")->color(), QColor(0xFF10B981)) << "a credit balance is green";
    // A clear refusal by the backend, unlike an answer that was lost: the sheet shows its text and
    // stays open.
    backend.on("POST", kCustomersPath, FakeResponse::json({{"success", false}, {"error", "Client introuvable"}}, 404));
    type("customerPaymentAmount", "5");
    click("customerPaymentSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("customerPaymentError")->text() == "Client introuvable"; }, 8000));
    EXPECT_FALSE(done);
    // The failure must have freed the button again. Were the sheet still taken as busy, this press
    // would be swallowed and the second request never come.
    click("customerPaymentSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kCustomersPath).size() == 2; }, 8000));
}

TEST_F(CustomersScreensTest, TheListShowsNoNewButtonWithoutTheManagingRight) {
    // The right is withdrawn before the list is built, and given back below before a second list
    // is opened, so each list is made under one state of the right.
    grant(false);
    auto* list = openList("customers");
    ASSERT_TRUE(list);
    EXPECT_EQ(find<QWidget>("customersFab"), nullptr);
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Karim Benali", "Amélie Durand"}));
    // The card is read from the model, not from the screen. Initials come from first and last
    // name, and the tone of the amount from the balance: 45.5 owed is danger, 0 is success.
    const RowCard first = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(first.initials, "KB");
    EXPECT_EQ(first.trailingTone, Tone::danger);
    const RowCard second = list->view()->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(second.trailingTone, Tone::success);
    grant(true);
    auto* managed = openList("customers");
    ASSERT_TRUE(managed);
    // "Nouveau" floats over the cards, at the right, at the left on a compact page;
    // the hero's overline goes there too.
    auto* fab = managed->findChild<QWidget*>("customersFab");
    // Searched inside the list just opened, not in the whole navigator, so that the list opened
    // earlier without the right cannot be the one examined.
    ASSERT_NE(fab, nullptr);
    EXPECT_EQ(find<QWidget>("customersCreate"), nullptr);
    // Comparing with the middle of the page tells right from left without tying the test to exact
    // margins.
    EXPECT_GT(fab->x(), managed->width() / 2);
    auto* overline = managed->findChild<CorvantaText*>("customersHeroOverline");
    ASSERT_NE(overline, nullptr);
    EXPECT_EQ(overline->text(), "CORVANTA");
    EXPECT_TRUE(overline->isVisible());
    // The loyalty programme opens from the hero, beside its texts, under them
    // on a compact page.
    auto* hero = managed->findChild<QWidget*>("customersHero");
    ASSERT_NE(hero, nullptr);
    auto* loyalty = hero->findChild<QAbstractButton*>("customersLoyalty");
    ASSERT_NE(loyalty, nullptr);
    auto* heroTexts = hero->findChild<QWidget*>("customersHeroTexts");
    ASSERT_NE(heroTexts, nullptr);
    // The button's position is taken in the hero's coordinates to compare it with the texts. On a
    // wide page it starts past their right edge; at 400 px the same comparison is made downwards,
    // against their bottom edge.
    EXPECT_GE(loyalty->mapTo(hero, QPoint(0, 0)).x(), heroTexts->geometry().right());
    saveScreenshot(nav.get(), "customers_list_1280x720");
    // The same list is made narrower, not opened again, so the hero and the floating button must
    // rearrange themselves on a resize.
    nav->resize(400, 720);
    settle();
    EXPECT_LT(fab->x(), managed->width() / 2);
    EXPECT_FALSE(overline->isVisible());
    EXPECT_GE(loyalty->mapTo(hero, QPoint(0, 0)).y(), heroTexts->geometry().bottom());
    saveScreenshot(nav.get(), "customers_list_400x720");
}

// One card a line: the contact line, then the credit limit on a line of its
// own. In the grid: the avatar and the name at the top, the balance lower and
// the phone with the status badge at the foot of the cell.
TEST_F(CustomersScreensTest, TheCardsCreditHasItsOwnLineAndTheGridCardItsPartsInOrder) {
    auto* list = openList("customers");
    ASSERT_TRUE(list);
    KitListView* view = list->view();
    const auto cardAt = [&](int row) { return view->model()->index(row, 0).data(RecordListModelBase::CardRole).value<RowCard>(); };
    const RowCard karim = cardAt(0);
    EXPECT_EQ(karim.subtitle, "karim@example.test • +33 6 70 00 00 02");
    // The expected amount is formatted by the same function the app offers for money, so the check
    // is about which figure stands on the line and not about how money is written.
    EXPECT_EQ(karim.subtitleNote, "Crédit " + ProductsFormat::money(200.0, QStringLiteral("€")));
    EXPECT_EQ(karim.tile.note, "+33 6 70 00 00 02");

    // 1280: three columns of cells 1.55 times as wide as they are tall.
    ASSERT_EQ(view->columns(), 3);
    ASSERT_TRUE(view->cardDelegate()->drawsTile(karim));
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    // The tolerance leaves room for widths and heights rounded to whole pixels.
    EXPECT_NEAR(double(cell.width()) / cell.height(), 1.55, 0.02);
    // The view is painted into an image of the viewport's size. visualRect() speaks the viewport's
    // coordinates, so the cell's rectangle can be used on the image as it is.
    QImage image(view->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view->viewport()->render(&image);
    // The first and last lines of `area` holding the colour (-1 when none).
    struct Lines {
        int first = -1;
        int last = -1;
    };
    // Scans the area row by row and leaves a row at its first matching pixel, so it yields the
    // topmost and the lowest row where the colour occurs. Red, green and blue must each lie within
    // the tolerance: with 4, a wanted 100 accepts 96 to 104. Transparency is not compared.
    const auto linesOf = [&](const QRect& area, QRgb role, int tolerance) {
        const QColor want = QColor::fromRgba(role);
        int first = -1, last = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - want.red()) <= tolerance && std::abs(c.green() - want.green()) <= tolerance &&
                    std::abs(c.blue() - want.blue()) <= tolerance) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            }
        return Lines{first, last};
    };
    // Six pixels are cut off on each side to keep the cell's edge out of the search.
    const QRect inside = cell.adjusted(6, 6, -6, -6);
    const QRect leftHalf(inside.left(), inside.top(), inside.width() / 2, inside.height());
    const QRect rightHalf(inside.center().x(), inside.top(), inside.width() / 2, inside.height());
    // The avatar is sought in the first 60 px and the name only to the right of them, so the
    // initials in the avatar cannot be taken for the name.
    const auto avatar = linesOf(QRect(inside.left(), inside.top(), 60, inside.height()), CorvantaRole::accentSoft, 4);
    // Text is drawn with smoothed edges and needs a wide tolerance, 30 or 40; the avatar and the
    // badge are flat areas, for which 4 and 3 are enough.
    const auto name = linesOf(QRect(inside.left() + 60, inside.top(), inside.width() - 60, inside.height()), CorvantaRole::textPrimary, 40);
    const auto balance = linesOf(inside, CorvantaRole::statusDangerFg, 30);
    // The name's soft edges hold greys of every shade: the phone is looked for under the head.
    const auto phone = linesOf(QRect(leftHalf.left(), cell.center().y(), leftHalf.width(), cell.bottom() - cell.center().y()),
                               CorvantaRole::textMuted, 40);
    const auto badge = linesOf(rightHalf, CorvantaRole::statusSuccessBg, 3);
    const std::pair<const char*, Lines> parts[] = {{"avatar", avatar}, {"name", name}, {"balance", balance}, {"phone", phone}, {"badge", badge}};
    // Checked before the order of the parts, because a part not found has -1 for its lines, and -1
    // would pass the two checks that something stands high in the cell.
    for (const auto& [part, lines] : parts) EXPECT_GE(lines.first, 0) << part << " shown";
    EXPECT_LT(avatar.first, cell.top() + cell.height() / 4) << "the avatar at the top";
    EXPECT_LT(name.last, cell.center().y()) << "the name at the top";
    EXPECT_GT(balance.first, cell.center().y()) << "the balance pushed down";
    EXPECT_GT(phone.first, balance.last) << "the phone under the balance";
    EXPECT_GT(badge.first, balance.last) << "the badge on the phone's line";
    // With the check above, the badge begins under the balance and no lower than the phone's last
    // row. The two thus share a line although their heights differ.
    EXPECT_LE(badge.first, phone.last);
    saveScreenshot(nav.get(), "customers_cards_1280x720");

    // 800: one card a line, its credit under the contact line.
    nav->resize(800, 600);
    settle();
    ASSERT_EQ(view->columns(), 1);
    EXPECT_FALSE(view->cardDelegate()->drawsTile(karim));
    // A copy of the card without its credit note gives the height a row would have without that
    // line; the real row must be taller.
    RowCard oneLine = karim;
    oneLine.subtitleNote.clear();
    EXPECT_GT(view->visualRect(view->model()->index(0, 0)).height(), CardDelegate::rowHeight(oneLine)) << "the credit's own line";
    saveScreenshot(nav.get(), "customers_cards_800x600");
}

// The four figures in a grid of tiles at least 160 px wide from a 640 px page,
// 10 px apart both ways; a narrower page scrolls them sideways, 168 px tiles 8
// px apart. Every tile 72 px tall.
TEST_F(CustomersScreensTest, TheStatisticsAreAGridFrom640PixelsAndAStripBelow) {
    auto* list = openList("customers");
    ASSERT_TRUE(list);
    // The expected layout at each size. At 640 the four tiles wrap into three and one, and 639 is
    // the first width that shows the strip, for which the column count is not used.
    struct Case {
        QSize size;
        bool grid;
        int columns;
    } cases[] = {{{1280, 720}, true, 4}, {{800, 600}, true, 4}, {{640, 600}, true, 3}, {{639, 600}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        nav->resize(c.size);
        settle();
        QWidget* grid = find<QWidget>("customersKpiGrid");
        QWidget* strip = find<QWidget>("customersKpis");
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(grid->isVisible(), c.grid);
        EXPECT_EQ(strip->isVisible(), !c.grid);
        QList<QWidget*> tiles;
        // The grid and the strip each hold tiles of the same name, so only the direct children of
        // the one expected to show are taken, and of these only the visible ones.
        for (QWidget* w : (c.grid ? grid : strip)->findChildren<QWidget*>(QStringLiteral("listKpi"), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) tiles << w;
        ASSERT_EQ(tiles.size(), 4);
        // Sorted by line and then from left to right, so that an index means a place on the screen
        // whatever the order in which the tiles were created.
        std::sort(tiles.begin(), tiles.end(), [](QWidget* a, QWidget* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
        EXPECT_EQ(tiles[0]->findChild<CorvantaText*>("listKpiLabel")->text(), "Total");
        EXPECT_EQ(tiles[3]->findChild<CorvantaText*>("listKpiValue")->text(), ProductsFormat::moneyCompact(45.5, QStringLiteral("€")));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tiles[i]->height(), 72);
            if (!c.grid) {
                EXPECT_EQ(tiles[i]->width(), 168);
                EXPECT_EQ(tiles[i]->y(), tiles[0]->y());
                // QRect::right() is the last pixel inside, one less than x + width, hence the
                // extra -1. A tile at 0 that is 168 wide ends at 167; with the next at 176, the
                // gap is 176 - 167 - 1 = 8.
                if (i > 0) EXPECT_EQ(tiles[i]->x() - tiles[i - 1]->geometry().right() - 1, 8);
                continue;
            }
            const int line = i / c.columns, column = i % c.columns;
            EXPECT_GE(tiles[i]->width(), 148) << "tiles of at least 160 px but for the gaps";
            EXPECT_EQ(tiles[i]->y(), line * (72 + 10));
            // One pixel of play, since the width of the page need not divide evenly among the
            // columns.
            if (column > 0) EXPECT_NEAR(tiles[i]->x() - tiles[i - 1]->geometry().right() - 1, 10, 1);
        }
        if (c.size == QSize(1280, 720) || c.size == QSize(800, 600) || !c.grid)
            saveScreenshot(nav.get(), QStringLiteral("customers_statistics_%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
}

TEST_F(CustomersScreensTest, TheFiltersSheetSpeaksTheListsWordsAndResetClearsWhatWasChosen) {
    // The language is changed before the list is opened, so that the list and its sheet are built
    // with the Turkish words.
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    auto* list = openList("customers");
    ASSERT_TRUE(list);
    click("customersFilters");
    ASSERT_NE(find("customersFiltersSheet"), nullptr);
    for (const char* field : {"customersFilter_status", "customersFilter_has_credit"})
        EXPECT_EQ(find<CorvantaSelectFieldBase>(field)->shownText(), "Hepsi") << field;
    auto* reset = find("customersFiltersReset");
    auto* apply = find("customersFiltersApply");
    // Three pixels of play cover the rounding of the thirds. The gap checked next needs no -1,
    // because x + width already lies one past the last pixel.
    EXPECT_NEAR(apply->width(), 2 * reset->width(), 3) << "Reset a third of the row, Apply two thirds";
    EXPECT_EQ(apply->x() - (reset->x() + reset->width()), 12);
    saveScreenshot(nav.get(), "customers_filters_tr_1280x720");

    // A choice made, then Reset: the sheet closes at once and the list asks without any filter.
    QTest::mouseClick(find<CorvantaSelectFieldBase>("customersFilter_status")->box(), Qt::LeftButton);
    settle();
    QWidget* option = find("selectOption1");
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
    settle();
    EXPECT_EQ(find<CorvantaSelectFieldBase>("customersFilter_status")->shownText(), "Aktif");
    // Counted before Reset is pressed, so the wait below ends on a request made after it and not
    // on an earlier one.
    const qsizetype asked = backend.requestsTo(kCustomersPath).size();
    click("customersFiltersReset");
    EXPECT_EQ(top(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requestsTo(kCustomersPath).size() > asked; }, 8000));
    const RecordedRequest last = backend.requestsTo(kCustomersPath).last();
    // The filters must be gone from the query, not sent with an empty value.
    EXPECT_FALSE(last.query.hasQueryItem("status"));
    EXPECT_FALSE(last.query.hasQueryItem("has_credit"));
}

TEST_F(CustomersScreensTest, TheFilterOptionsAreAskedForUntilAnAnswerBringsThem) {
    auto* list = openList("customers");
    ASSERT_TRUE(list);
    // The first request asks for the filter options, and the default answer brings them. Having
    // them, the list must not ask again when it reloads.
    EXPECT_EQ(backend.requestsTo(kCustomersPath).first().queryValue("meta"), "1");
    list->reload();
    idle(list);
    EXPECT_FALSE(backend.requestsTo(kCustomersPath).last().query.hasQueryItem("meta"));
}

TEST_F(CustomersScreensTest, DebtorsAreAskedThirtyAPageAndTheLastPageIsNotPassed) {
    // Page 1 holds customers 1 to 30, and any other page holds customer 31 alone. A request beyond
    // page 2 would therefore bring that row once more and show in the row count as well as in the
    // pages asked.
    backend.on("GET", kCustomersPath, [](const RecordedRequest& r) {
        const int page = r.queryValue("page").toInt();
        QJsonArray rows;
        for (int i = page == 1 ? 0 : 30; i < (page == 1 ? 30 : 31); ++i) rows.append(customerMap(i + 1, "Débiteur", QString::number(i + 1), 10));
        return FakeResponse::json(listAnswer(rows, 31, 2, r.queryValue("meta") == "1"));
    });
    auto* list = openList("debts");
    ASSERT_TRUE(list);
    const auto first = backend.requestsTo(kCustomersPath).first();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "30");
    EXPECT_EQ(first.queryValue("has_balance"), "1");
    EXPECT_EQ(first.queryValue("meta"), "1");
    EXPECT_EQ(list->rowCount(), 30);
    saveScreenshot(nav.get(), "debts_1280x720");
    // The first scroll to the end fetches page 2; the next two must fetch nothing. The maximum is
    // read again each time because it grows when rows are added.
    for (int i = 0; i < 3; ++i) {
        auto* bar = list->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        settle();
        idle(list);
    }
    EXPECT_EQ(list->rowCount(), 31);
    QStringList pages;
    for (const auto& r : backend.requestsTo(kCustomersPath)) pages << r.queryValue("page");
    // Comparing the whole list proves the order and the number of requests at once: no page is
    // skipped, asked twice or asked past the last.
    EXPECT_EQ(pages, (QStringList{"1", "2"}));
    // The first page brought the options with it, so the request for the second leaves them out.
    EXPECT_FALSE(backend.requestsTo(kCustomersPath).last().query.hasQueryItem("meta"));
}

TEST_F(CustomersScreensTest, TheDebtsEmptyStateIsHiddenWhileALoadErrorShows) {
    backend.on("GET", kCustomersPath, FakeResponse::json({{"success", false}, {"error", "Base indisponible"}}, 500));
    auto* list = openList("debts");
    ASSERT_TRUE(list);
    EXPECT_TRUE(find<QWidget>("debtsError")->isVisible());
    // After a failed load the list has no rows either, yet that must not be presented as a
    // customer base without debts.
    EXPECT_FALSE(find<QWidget>("debtsEmpty")->isVisible());
    EXPECT_EQ(find<CorvantaText>("debtsErrorText")->text(), "Base indisponible");
}

TEST_F(CustomersScreensTest, TappingAReadyOrderPostsPickedUpOnceAndOtherStepsIgnoreTaps) {
    backend.on("GET", kOrdersPath, FakeResponse::json({{"success", true}, {"currency_symbol", "€"},
                                                       {"data", QJsonArray{QJsonObject{{"id", 5}, {"order_number", "CMD-1"}, {"status", "ready"},
                                                                                       {"status_label", "Prête"}, {"total", 12.5}},
                                                                           QJsonObject{{"id", 6}, {"order_number", "CMD-2"}, {"status", "picked_up"}},
                                                                           QJsonObject{{"id", 9}, {"total", 3}}}}}));
    // The step is answered after 300 ms, so that the second tap on the same card falls before the
    // answer.
    backend.on("POST", kOrdersPath, FakeResponse::json(QJsonObject{{"success", true}}).after(300));
    auto* list = qobject_cast<ListScreenBase*>(makeCustomerOrdersScreen());
    nav->push(list);
    settle();
    idle(list);
    ASSERT_EQ(list->rowCount(), 3);
    const auto kpis = list->findChildren<CorvantaText*>("listKpiValue");
    ASSERT_EQ(kpis.size(), 3);
    EXPECT_EQ(kpis[0]->text(), "0") << "an order without status is counted nowhere";
    EXPECT_EQ(kpis[2]->text(), "1");
    saveScreenshot(nav.get(), "customer_orders_1280x720");
    // Row 1 is the order already picked up. It has no further step, so the tap must send nothing.
    clickRow(list->view(), 1);
    settle();
    EXPECT_TRUE(requestsWith("POST", kOrdersPath).isEmpty()) << "a picked-up order stays";
    clickRow(list->view(), 0);
    clickRow(list->view(), 0); // the card is inactive until the answer arrives
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf(kOrdersPath) >= 3; }, 8000)); // load, step, reload
    const auto posts = requestsWith("POST", kOrdersPath);
    // Two taps on the ready order, one request: a second one would ask the backend for a step the
    // order has already made.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].json(), (QJsonObject{{"action", "update_status"}, {"id", 5}, {"status", "picked_up"}}));
    // The list has been loaded again after the step. It must be at rest before another row is
    // tapped.
    idle(list);
    clickRow(list->view(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kOrdersPath).size() == 2; }, 8000));
    // The third order came without a status, and a tap moves it to confirmed, the step the backend
    // allows from pending. It is counted in no figure, yet it can still be moved on.
    EXPECT_EQ(requestsWith("POST", kOrdersPath)[1].json().value("status"), "confirmed");
}

TEST_F(CustomersScreensTest, EditingCustomerSevenPostsAnUpdateWithTheNineteenKeys) {
    // The stored date carries a time of day, which the form must drop: what is posted is
    // 1990-05-17 alone.
    detail.insert("birth_date", "1990-05-17 00:00:00");
    detail.insert("credit_limit", 200);
    auto* page = openDetail();
    ASSERT_TRUE(page);
    saveScreenshot(nav.get(), "customer_detail_1280x720");
    backend.on("POST", kCustomersPath, FakeResponse::json({{"success", true}, {"data", detail}}));
    click("customerDetailAction_edit");
    // Makes sure that the sheet on top is a form sheet before its fields are looked up by name.
    ASSERT_NE(FormSheet::of(top()), nullptr);
    saveScreenshot(nav.get(), "customer_form_1280x720");
    // The form's sections, each under its header, in order.
    QList<int> tops;
    for (const char* key : {"section_identity", "first_name", "section_contact", "phone", "section_address", "address", "section_tax", "tax_number"}) {
        auto* w = find<QWidget>(QStringLiteral("customerForm_") + QLatin1String(key));
        ASSERT_NE(w, nullptr) << key;
        tops << w->mapTo(w->window(), QPoint()).y();
    }
    for (int i = 1; i < tops.size(); ++i) EXPECT_LT(tops[i - 1], tops[i]) << i;
    EXPECT_NE(qobject_cast<EntityFormSectionHeader*>(find<QWidget>("customerForm_section_contact")), nullptr);
    click("customerFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kCustomersPath).isEmpty(); }, 8000));
    const QJsonObject body = requestsWith("POST", kCustomersPath)[0].json();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("id"), 7);
    // The action and the id are set aside and the rest compared as a whole, so a key missing and a
    // key too many both fail. An edit sends the complete record, changed or not.
    QStringList keys = body.keys();
    keys.removeAll("action");
    keys.removeAll("id");
    QStringList nineteen{"first_name", "last_name", "phone", "email", "code", "address", "city", "postal_code", "tax_number", "notes",
                         "credit_limit", "loyalty_points", "customer_group", "loyalty_card_qr", "birth_date", "shop_id", "country_id",
                         "is_active", "portal_enabled"};
    // QJsonObject lists its keys in sorted order, so the expected names have to be sorted as well
    // before the two lists are compared.
    std::sort(nineteen.begin(), nineteen.end());
    EXPECT_EQ(keys, nineteen);
    EXPECT_EQ(body.value("birth_date"), "1990-05-17");
    EXPECT_EQ(body.value("credit_limit"), 200);
    EXPECT_EQ(body.value("loyalty_points"), 40);
    EXPECT_EQ(body.value("is_active"), true);
    // The record has no shop, and the form states this as 0 instead of leaving the key out; the
    // backend's create test sends the same 0.
    EXPECT_EQ(body.value("shop_id"), 0);
}

// A birth date lies between 1920 and today; the day picked shows in the
// field and is what the new customer is saved with.
TEST_F(CustomersScreensTest, ABirthDateIsPickedAmongPastDaysShownAndSaved) {
    // Without a record the form makes a new customer; the empty options are enough to open it.
    auto* route = CustomerFormSheet::open(nav.get(), CustomersMeta{}, std::nullopt, {});
    ASSERT_NE(route, nullptr);
    settle();
    auto* birth = find<CorvantaDateField>("customerForm_birth_date");
    ASSERT_NE(birth, nullptr);
    // The plan is asked for a given moment, so the bounds can be checked without opening the
    // calendar.
    const CorvantaDateField::OpenPlan plan = birth->planAt(QDateTime::currentDateTime());
    EXPECT_EQ(plan.first.date(), QDate(1920, 1, 1));
    EXPECT_EQ(plan.last.date(), QDate::currentDate());
    const QString picked = pickDate(birth);
    ASSERT_EQ(picked, QDate::currentDate().toString(Qt::ISODate)) << "the picker opens on its last day at most";
    // The field shows the date in its display form, while the form keeps the ISO text, which is
    // what the request below has to carry.
    EXPECT_EQ(birth->shownText(), corvantaDateDisplay(picked, QString()));
    type("customerForm_first_name", "Ana");
    type("customerForm_last_name", "Lopez");
    backend.on("POST", kCustomersPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"id", 9}}}}));
    click("customerFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kCustomersPath).isEmpty(); }, 8000));
    EXPECT_EQ(requestsWith("POST", kCustomersPath)[0].json().value("birth_date"), picked);
}

TEST_F(CustomersScreensTest, TheFormRefusesHalfPointsAndAnEditWithoutAnId) {
    // Without an id the record is still one being edited. The form must refuse it rather than fall
    // back on creating a customer. The birth date that is no date shows in passing that the form
    // opens all the same.
    detail.remove("id");
    detail.insert("birth_date", "bientôt");
    auto* route = CustomerFormSheet::open(nav.get(), CustomersMeta{}, detail, {});
    ASSERT_NE(route, nullptr);
    settle();
    // The points field stands in the advanced part, which is unfolded before anything is typed
    // there.
    find<EntityFormCollapsible>("customerFormAdvanced")->setExpanded(true);
    settle();
    // A half point stops at the field, with the field's own error. With 5 the fields are in order
    // and the refusal comes from the missing id, so it shows in the form's general error instead.
    type("customerForm_loyalty_points", "12.5");
    click("customerFormSubmit");
    EXPECT_FALSE(find<CorvantaText>("customerForm_loyalty_pointsError")->text().isEmpty());
    type("customerForm_loyalty_points", "5");
    click("customerFormSubmit");
    settle();
    EXPECT_TRUE(requestsWith("POST", kCustomersPath).isEmpty()) << "no second customer is made of the one being edited";
    EXPECT_FALSE(find<CorvantaText>("customerFormError")->text().isEmpty());
}

TEST_F(CustomersScreensTest, PortalPasswordIsTrimmedAndFiveLettersAreRefused) {
    auto* page = openDetail();
    ASSERT_TRUE(page);
    backend.on("POST", kPortalPath, FakeResponse::json(QJsonObject{{"success", true}}));
    click("customerChip_password");
    // Nine characters are typed, five of them letters. The length must be measured after trimming,
    // or the spaces would carry the password over the minimum of six.
    type("customerPortalPasswordField", "  abcde  ");
    click("customerPortalPasswordSave");
    EXPECT_EQ(snack(), testTr3(u"Min. 6 characters", u"Min. 6 caractères", u"En az 6 karakter").text());
    EXPECT_TRUE(requestsWith("POST", kPortalPath).isEmpty());
    // The second try starts again from the chip and not from the sheet of the first.
    click("customerChip_password");
    type("customerPortalPasswordField", " abcdef ");
    click("customerPortalPasswordSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kPortalPath).isEmpty(); }, 8000));
    // Six letters are just enough, and the spaces around them are gone from what is sent.
    EXPECT_EQ(requestsWith("POST", kPortalPath)[0].json(),
              (QJsonObject{{"action", "set_password"}, {"customer_id", 7}, {"password", "abcdef"}}));
}

TEST_F(CustomersScreensTest, DeactivationIsConfirmedThenTheDetailClosesWithTrue) {
    auto* page = openDetail();
    ASSERT_TRUE(page);
    backend.on("DELETE", kCustomersPath, FakeResponse::json({{"success", true}, {"message", "Client désactivé"}}));
    // The page first asks for confirmation. The request goes out only after the second press, and
    // the page closes once the backend has agreed.
    page->showMoreMenu();
    settle();
    click("customerMenu_deactivate");
    ASSERT_NE(find<QWidget>("confirmButton"), nullptr);
    EXPECT_TRUE(requestsWith("DELETE", kCustomersPath).isEmpty()) << "nothing before the confirmation";
    click("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailClosed; }, 8000));
    // The page hands true to whoever opened it, so the opener can tell this closing from one
    // without a change.
    EXPECT_EQ(detailResult, true);
    // The customer to deactivate is named in the query of the DELETE request.
    EXPECT_EQ(requestsWith("DELETE", kCustomersPath)[0].queryValue("id"), "7");
}

// The bottom bar stands in the window, whole, as soon as the customer shows on
// the first tab (it once kept only its margins until another tab was chosen),
// its ends in line with the tabs' column.
TEST_F(CustomersScreensTest, TheBottomBarIsInViewOnTheFirstTabAtEveryWidth) {
    // What stands in the bar depends on the balance: with 45.5 owed, the amount and the button to
    // collect it; with nothing owed, a single edit button.
    const struct {
        double balance;
        QStringList shown; // from the bar's left end to its right end
    } cases[] = {{45.5, {"customerDetailOutstanding", "customerDetailCollect"}}, {0, {"customerDetailEditBar"}}};
    for (const auto& c : cases) {
        for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(c.balance).arg(size.width()).arg(size.height()).toStdString());
            // Balance and size are both set before the page opens, so its very first layout is
            // made under them.
            detail.insert("balance", c.balance);
            nav->resize(size);
            settle();
            // Looked at once the page has laid itself out after the customer
            // came, before any other event: the frame the user sees first.
            auto* page = openDetail();
            ASSERT_TRUE(page);
            // Delivers only the layout requests already posted and leaves all other events
            // waiting. Running the whole event loop here could let a later layout put right what
            // the first one got wrong.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ASSERT_EQ(page->currentTab(), 0);
            for (const QString& name : c.shown) {
                auto* w = find<QWidget>(name);
                ASSERT_NE(w, nullptr) << name.toStdString();
                EXPECT_TRUE(w->isVisible()) << name.toStdString();
                // The widget's rectangle is brought into the navigator's coordinates. It must lie
                // inside entirely, since a bar cut off at the bottom would still count as visible.
                const QRect at(w->mapTo(nav.get(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(nav->rect().contains(at)) << name.toStdString() << " at " << at.y() << "+" << at.height();
                // The amount is a line of text and needs 16 px at least, while a button must offer
                // 48.
                EXPECT_GE(at.height(), name == u"customerDetailOutstanding" ? 16 : 48) << name.toStdString();
            }
            auto* column = find<QWidget>("customerDetailColumn");
            ASSERT_NE(column, nullptr);
            const int left = column->mapTo(nav.get(), QPoint(0, 0)).x();
            EXPECT_EQ(find<QWidget>(c.shown.first())->mapTo(nav.get(), QPoint(0, 0)).x(), left);
            auto* last = find<QWidget>(c.shown.last());
            // Mapping the point at x = width gives the position just past the widget, which equals
            // the column's left plus its width when the two end together. With the single edit
            // button, first and last are the same widget, so it must fill the whole column.
            EXPECT_EQ(last->mapTo(nav.get(), QPoint(last->width(), 0)).x(), left + column->width());
            if (c.balance > 0)
                saveScreenshot(nav.get(), QStringLiteral("customer_detail_summary_%1x%2").arg(size.width()).arg(size.height()));
            page->finish(std::nullopt);
            // openDetail() finds the page by its type, so the old one has to be destroyed before
            // the next case, or it would be returned again with the previous balance.
            ASSERT_TRUE(QTest::qWaitFor([&] { return nav->findChild<CustomerDetailScreen*>() == nullptr; }, 4000));
        }
    }
}

TEST_F(CustomersScreensTest, WithoutTheManagingRightTheDetailOffersNoEditNorDeactivationNorPoints) {
    grant(false);
    // With nothing owed the bar would offer only editing. Without the right that goes too, so
    // neither of its buttons may exist.
    detail.insert("balance", 0);
    auto* page = openDetail();
    ASSERT_TRUE(page);
    EXPECT_EQ(find<QWidget>("customerDetailAction_edit"), nullptr);
    EXPECT_EQ(find<QWidget>("customerDetailEditBar"), nullptr);
    EXPECT_EQ(find<QWidget>("customerDetailCollect"), nullptr);
    page->showMoreMenu();
    settle();
    EXPECT_EQ(find<QWidget>("customerMenu_deactivate"), nullptr);
    EXPECT_EQ(find<QWidget>("customerMenu_points"), nullptr);
    // The call entry needs no right. Finding it proves that the menu did open, without which the
    // two absences above would say nothing.
    EXPECT_NE(find<QWidget>("customerMenu_call"), nullptr);
}

TEST_F(CustomersScreensTest, APointsBalanceIsSentAsTheChangeAndAnUnchangedOneSendsNothing) {
    auto* page = openDetail();
    ASSERT_TRUE(page);
    backend.on("POST", "/api/loyalty.php", FakeResponse::json(QJsonObject{{"success", true}}));
    page->adjustLoyalty();
    settle();
    // The sheet opens on the present 40 points. Saving them as they are is a change of 0, for
    // which no request is made.
    click("customerPointsSave"); // 40 unchanged
    settle();
    EXPECT_EQ(backend.countOf("/api/loyalty.php"), 0);
    page->adjustLoyalty();
    settle();
    // Points are whole numbers: the refused value keeps the sheet open, and the next value is
    // typed into that same sheet.
    type("customerPointsValue", "12.5");
    click("customerPointsSave");
    EXPECT_NE(top(), nullptr) << "a half point stays in the sheet";
    type("customerPointsValue", "100");
    click("customerPointsSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/loyalty.php") == 1; }, 8000));
    // The sheet asks for the new balance but the backend takes a difference, so 100 typed over 40
    // goes out as 60.
    EXPECT_EQ(backend.requestsTo("/api/loyalty.php")[0].json(),
              (QJsonObject{{"action", "adjust_points"}, {"customer_id", 7}, {"points", 60}, {"description", "Ajustement manuel"}}));
}

TEST_F(CustomersScreensTest, ASecondAdjustmentWaitsForTheFirstSoTheChangeIsNotCountedTwice) {
    auto* page = openDetail();
    ASSERT_TRUE(page);
    // The answer takes 400 ms, which leaves time to try a second adjustment before the first has
    // ended.
    backend.on("POST", "/api/loyalty.php", FakeResponse::json(QJsonObject{{"success", true}}).after(400));
    page->adjustLoyalty();
    settle();
    type("customerPointsValue", "100");
    click("customerPointsSave");
    page->adjustLoyalty(); // while the first is under way, from the points still shown
    settle();
    // No sheet may open yet. From the 40 still shown, another 100 would send 60 a second time, and
    // the customer would end with 160.
    EXPECT_EQ(top(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/loyalty.php") == 1; }, 8000));
    // Leaves time for an unwanted second request to turn up before the count is read again.
    QTest::qWait(100);
    EXPECT_EQ(backend.countOf("/api/loyalty.php"), 1);
}

// The backend adds the change it is sent: a change whose answer was lost is
// asked about under its key before another is sent from a new sheet; found
// recorded, nothing is added on top of it; not recorded, the new change goes
// under the same key, so that the first, should it still land, is taken for it.
TEST_F(CustomersScreensTest, APointsChangeWhoseAnswerWasLostIsNeverAddedTwice) {
    const QString loyalty = QStringLiteral("/api/loyalty.php"), lookup = QStringLiteral("/api/idempotency.php");
    // Gathers the key of each POST in order of arrival; other methods on the same path are passed
    // over.
    const auto postedKeys = [&] {
        QList<QByteArray> keys;
        for (const RecordedRequest& r : backend.requestsTo(loyalty))
            if (r.method == "POST") keys << r.header("idempotency-key");
        return keys;
    };
    // Both outcomes are played on one page, one after the other, so the second also shows that the
    // first lost change was settled and does not hold the page any more.
    const struct {
        const char* name;
        bool recorded;
    } cases[] = {{"recorded", true}, {"not recorded", false}};
    auto* page = openDetail();
    ASSERT_TRUE(page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The connection drops after the change is posted, and the lookup answers with a page that
        // is not JSON. The app thus learns neither that the change was recorded nor that it was
        // not, and the outcome stays unknown.
        backend.on("POST", loyalty, FakeResponse::connectionReset());
        backend.on("GET", lookup, FakeResponse::raw("<html>502</html>", "text/html", 502));
        page->adjustLoyalty();
        settle();
        type("customerPointsValue", "100");
        click("customerPointsSave");
        // Once the first write has given up asking (its outcome unknown), a new sheet opens.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Asking repeatedly does no harm: as the previous test shows, no sheet opens while an
            // adjustment is under way, so the first sheet to appear marks the end of the first
            // write.
            page->adjustLoyalty();
            settle();
            return top() != nullptr;
        }, 10000));
        ASSERT_FALSE(postedKeys().isEmpty());
        // The first key is kept for the comparison, since the same write may have been posted more
        // than once before it was given up.
        const QByteArray key = postedKeys().first();
        EXPECT_FALSE(key.isEmpty());

        // The points still read 40: the same 100 typed again is a change of 60 once more.
        backend.clearRequests();
        QJsonObject data{{"found", c.recorded}};
        // A recorded change comes back with the status and body of its original answer; one that
        // is not recorded has only found set to false.
        if (c.recorded) data = QJsonObject{{"found", true}, {"status", 200}, {"body", QJsonObject{{"success", true}}}};
        backend.on("GET", lookup, FakeResponse::json(QJsonObject{{"success", true}, {"data", data}}));
        backend.on("POST", loyalty, FakeResponse::json(QJsonObject{{"success", true}}));
        type("customerPointsValue", "100");
        click("customerPointsSave");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.requestsTo(lookup).isEmpty(); }, 8000));
        // The lookup must name the key of the lost change, not a new one made for this sheet.
        EXPECT_EQ(backend.requestsTo(lookup).first().queryValue("key").toUtf8(), key);
        if (c.recorded) {
            // That nothing is sent cannot be waited for, so a pause gives a wrong request the time
            // to arrive before the check.
            QTest::qWait(200);
            EXPECT_TRUE(postedKeys().isEmpty());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !postedKeys().isEmpty(); }, 8000));
            // One request, and under the old key. With a new key the backend would add 60 twice if
            // the first change still arrived: 40 would become 160 instead of 100.
            EXPECT_EQ(postedKeys(), QList<QByteArray>{key});
        }
        settle();
    }
}

TEST_F(CustomersScreensTest, FiveSalesShowThreeTilesAndTheTotalOfAll) {
    // Totals of 10, 20, 30, 40 and 50, with only the first sale completed. The three tiles add up
    // to 60 and all five sales to 150, so the total checked below tells which of the two is shown.
    for (int i = 1; i <= 5; ++i)
        sales.append(QJsonObject{{"id", 100 + i}, {"sale_number", QString("VTE-%1").arg(i)}, {"total", 10.0 * i},
                                 {"status", i == 1 ? "completed" : "pending"}, {"sold_at", "2026-03-04 09:05:00"}});
    auto* page = openDetail();
    ASSERT_TRUE(page);
    auto* summary = find<QWidget>("customerSummaryTab");
    ASSERT_NE(summary, nullptr);
    auto* latest = summary->findChild<CardColumn*>("customerLatestSales");
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(rowTitles(latest), (QStringList{"VTE-1", "VTE-2", "VTE-3"}));
    // The four figures stand in two pairs at every width: what is owed beside the credit, the sales beside the points.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        // Gives a figure's place in the navigator, or (-1, -1) when it is missing, so that a
        // missing figure fails the comparisons instead of crashing the test.
        const auto at = [&](const char* key) {
            auto* w = find<QWidget>(QStringLiteral("customerKpi_") + QLatin1String(key));
            return w ? w->mapTo(nav.get(), QPoint(0, 0)) : QPoint(-1, -1);
        };
        EXPECT_EQ(at("due").y(), at("credit").y()) << size.width();
        EXPECT_LT(at("due").x(), at("credit").x()) << size.width();
        EXPECT_EQ(at("sales").x(), at("due").x()) << size.width();
        EXPECT_GT(at("sales").y(), at("due").y()) << size.width();
        EXPECT_EQ(at("points").y(), at("sales").y()) << size.width();
    }
    nav->resize(1280, 720);
    settle();
    EXPECT_EQ(latest->cardAt(0).status.tone, Tone::success) << "completed";
    EXPECT_EQ(latest->cardAt(1).status.tone, Tone::warning) << "any other status";
    // Only the digits are sought in the text, whatever the currency sign and decimals around them.
    EXPECT_NE(latest->cardAt(2).trailing.indexOf("30"), -1);
    EXPECT_NE(summary->findChild<CorvantaText*>("customerSalesTotal")->text().indexOf("150"), -1);
    // The sales tab is built when it is first chosen, and stays chosen over a reload.
    EXPECT_EQ(find<QWidget>("customerSalesTab"), nullptr);
    click("customerDetailTab_sales");
    ASSERT_NE(find<QWidget>("customerSalesTab"), nullptr);
    auto* all = find<QWidget>("customerSalesTab")->findChild<CardColumn*>("customerSalesList");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count(), 5);
    EXPECT_EQ(page->currentTab(), 1);
    page->reload();
    // The record alone is not enough to wait for: the sales tab has to be there again too before
    // it is examined.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && find<QWidget>("customerSalesTab") != nullptr; }, 5000));
    EXPECT_EQ(page->currentTab(), 1);
    // Asks whether the tab would show if the page did, so the answer does not depend on the state
    // of the window around it.
    EXPECT_TRUE(find<QWidget>("customerSalesTab")->isVisibleTo(page));
    page->showTab(0);
    settle();
    // The tab and its column are looked up again after the reload; pointers taken before it may
    // belong to widgets that were replaced.
    summary = find<QWidget>("customerSummaryTab");
    ASSERT_NE(summary, nullptr);
    // The sale opens its page where installed, else its receipt.
    // The receipt's title names the sale: the route carries its number.
    std::optional<SaleReceiptRequest> opened;
    // A handler that only notes the request takes the place of the receipt page, so the test can
    // read what the tapped row passes on.
    ScreenRegistry::route(Routes::saleReceipt,
                          ScreenRegistry::Handler<SaleReceiptRequest>([&](QWidget*, const SaleReceiptRequest& r, RouteDone) { opened = r; }));
    // With no route for the sale's own page, the tap has to fall back on the receipt.
    ScreenRegistry::unroute(Routes::saleDetail);
    latest = summary->findChild<CardColumn*>("customerLatestSales");
    ASSERT_NE(latest, nullptr);
    clickRow(latest, 0);
    ASSERT_TRUE(opened.has_value());
    // The first tile is the sale made with i = 1, whose id is 100 + 1.
    EXPECT_EQ(opened->saleId, 101);
    EXPECT_EQ(opened->saleNumber, std::optional<QString>("VTE-1"));
    page->showTab(2);
    settle();
    saveScreenshot(nav.get(), "customer_detail_account_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "customer_detail_800x600");
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "customer_detail_400x720");
}

TEST_F(CustomersScreensTest, TheCodeLineCopiesTheCodeAndTheMovementsReadAsDebtsAndPayments) {
    // A customer with a code and one whose code is null. The second shows a dash, and a dash is
    // nothing to copy, so the button must be missing.
    struct CustomerCodeCase {
        QJsonValue code;
        QString shown;
        bool copyOffered;
    };
    const QList<CustomerCodeCase> cases{{"CLI-0007", "CLI-0007", true}, {QJsonValue::Null, "—", false}};
    // The debt has no description and falls back on the name of its type, "Dette", while the
    // payment shows its own, "Espèces". Only the debt says what balance it left, which its
    // subtitle repeats.
    history = QJsonArray{QJsonObject{{"type", "debt"}, {"amount", 30}, {"created_at", "2026-03-04 09:05:00"}, {"balance_after", 45.5}},
                         QJsonObject{{"type", "payment"}, {"amount", 12.5}, {"description", "Espèces"}}};
    CustomerDetailScreen* page = nullptr;
    for (const CustomerCodeCase& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        detail.insert("code", c.code);
        if (!page) {
            page = openDetail();
            ASSERT_TRUE(page);
        } else {
            page->reload(); // the same page reads the changed record
        }
        KitInfoCard* info = nullptr;
        // The card is looked up on every round because a reload may replace it. Waiting for the
        // expected value keeps the first case's code from being accepted in the second. The line
        // count is tested before line(0) is read, so an empty card only prolongs the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            info = find<KitInfoCard>("customerInfo");
            return page->hasRecord() && info && info->lineCount() > 0 && info->line(0)->value() == c.shown;
        }, 8000));
        EXPECT_EQ(info->line(0)->caption(), "Code");
        auto* copy = info->findChild<CorvantaButton*>("customerCopyCode");
        EXPECT_EQ(copy != nullptr, c.copyOffered);
        if (copy) {
            // Emptied first, so the text read afterwards can only come from this press and not
            // from an earlier copy.
            QGuiApplication::clipboard()->clear();
            QTest::mouseClick(copy, Qt::LeftButton);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "CLI-0007");
        }
        auto* moves = find<CardColumn>("customerLatestMovements");
        ASSERT_NE(moves, nullptr);
        EXPECT_EQ(rowTitles(moves), (QStringList{"Dette", "Espèces"}));
        // Seen from what the customer owes: a debt adds to it and is marked as danger, a payment
        // takes away from it and is marked as success. The amounts themselves arrive positive in
        // both cases.
        EXPECT_TRUE(moves->cardAt(0).trailing.startsWith("+"));
        EXPECT_EQ(moves->cardAt(0).trailingTone, Tone::danger);
        EXPECT_NE(moves->cardAt(0).subtitle.indexOf("Solde après : "), -1);
        EXPECT_TRUE(moves->cardAt(1).trailing.startsWith("-"));
        EXPECT_EQ(moves->cardAt(1).trailingTone, Tone::success);
        saveScreenshot(find<QWidget>("customerSummaryTab"), QStringLiteral("customer_summary_code_%1").arg(c.copyOffered));
    }
}
