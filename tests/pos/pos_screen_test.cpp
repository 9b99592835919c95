#include "app/kit/chip.h"
#include "app/lifecycle/app_review_service.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "app/theme/accessible_names.h"
#include "app/widgets/locale_dropdown.h"
#include "app/widgets/printing/a4_printer_settings_sheet.h"
#include "app/widgets/printing/thermal_printer_settings_sheet.h"
#include "support/accessible_walk.h"
#include "app/kit/image_cache.h"
#include "app/registry/prompt_routes.h"
#include "app/registry/screen_registry.h"
#include "api/api_fixture.h"
#include "app/navigation/app_shell.h"
#include "app/pages/pos/pos_product_grid.h"
#include "app/pages/pos/pos_screen.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/pages/pos/pos_wedge_input.h"
#include "app/pages/pos/pos_widgets.h"
#include "pos/pos_keys.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_search_select_field.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/pos/pos_till_catalogue.h"
#include "services/products/products_format.h"
#include "services/values/money.h"
#include "support/screenshot.h"
#include "support/language_texts.h"
#include "support/list_helpers.h"

#include <QFile>
#include <QJsonArray>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QAbstractButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QComboBox>
#include <QBuffer>
#include <QJsonDocument>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QListView>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

QJsonArray sampleProducts() {
    QJsonArray list;
    const char* names[] = {"Chocolate bar", "Green tea", "Olive oil 1L", "Basmati rice 5kg", "Espresso beans",
                           "Sparkling water", "Honey jar", "Butter cookies", "Orange juice", "Sea salt"};
    for (int i = 0; i < 10; ++i) {
        QJsonObject p{{"id", i + 1},
                      {"name", names[i]},
                      {"barcode", QString("400000000%1").arg(i + 1)},
                      {"sku", QString("SKU-%1").arg(i + 1)},
                      {"sale_price", 2.5 + i * 3},
                      {"category_id", i % 2 + 1},
                      {"cost_price", 1}};
        if (i == 2) p.insert("track_stock", 1), p.insert("stock", 3);
        if (i == 4) p.insert("track_stock", true), p.insert("stock", 0);
        if (i == 6) p.insert("expiry_alert", true), p.insert("days_until_expiry", 3);
        list.append(p);
    }
    return list;
}

// A backend for one register session, with a live cart that keeps its state.
class PosBackend {
public:
    explicit PosBackend(FakeBackend& b, bool sessionOpen = true, const QJsonArray& products = sampleProducts())
        : backend(b) {
        backend.on("GET", "/api/pos-sessions.php", [this, sessionOpen](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"success", true},
                                                  {"data", sessionOpen ? QJsonValue(obj(R"({"id":5,"shop_id":2})")) : QJsonValue()}});
        });
        serveProducts(products);
        // The customer chooser's search: the customers whose name holds the typed text.
        backend.on("GET", "/api/pos-customers.php", [](const RecordedRequest& r) {
            const QJsonArray all{obj(R"({"id":9,"first_name":"Ada","last_name":"Lovelace","phone":"0601"})"),
                                 obj(R"({"id":12,"first_name":"Grace","last_name":"Hopper"})")};
            // One customer by id: the till naming a customer it holds only by number.
            if (r.query.hasQueryItem("id")) {
                for (const QJsonValue& c : all)
                    if (QString::number(c["id"].toInteger()) == r.queryValue("id"))
                        return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"customer", c}}}});
                return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Client introuvable"}}, 404);
            }
            QJsonArray found;
            for (const QJsonValue& c : all) {
                const QString name = c["first_name"].toString() + u' ' + c["last_name"].toString();
                if (name.contains(r.queryValue("customer_search"), Qt::CaseInsensitive)) found.append(c);
            }
            return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"customers", found}}}});
        });
        backend.on("*", "/api/pos-cart-sync.php", [this](const RecordedRequest& r) {
            if (r.method == "PUT") {
                cart = r.json().value("cart").toObject();
                ++version;
                return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"version", version}}}});
            }
            if (r.method == "DELETE") {
                cart = {};
                version = 0;
                return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonValue()}});
            }
            if (version == 0) return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonValue()}});
            return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"version", version}, {"cart", cart}}}});
        });
        backend.on("POST", "/api/pos-sales.php", [](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"success", true},
                                                  {"data", obj(R"({"id":77,"sale_number":"V-0077","total":5,"amount_paid":50})")}})
                .after(250);
        });
    }
    // The point-of-sale data with these products (the back office changed them).
    void serveProducts(const QJsonArray& products) {
        QJsonObject data{{"products", products},
                         {"categories", QJsonArray{obj(R"({"id":1,"name":"Grocery"})"), obj(R"({"id":2,"name":"Drinks"})")}},
                         {"shops", QJsonArray{obj(R"({"id":2,"name":"Main"})")}},
                         {"currency_symbol", "€"},
                         {"tax_settings", obj(R"({"enabled":true,"prices_include_tax":false,"show_tax_on_receipt":true})")},
                         {"tax_rates", QJsonArray{obj(R"({"id":1,"rate":20,"is_default":true})")}},
                         {"pos_hardware_settings", obj(R"({"scanner":{"input_mode":"both"}})")}};
        backend.on("GET", "/api/pos-data.php", FakeResponse::json(QJsonObject{{"success", true}, {"data", data}}));
    }
    // Another device of the same session changes the live cart.
    void otherDevicePushes(const QJsonObject& payload) {
        cart = payload;
        ++version;
    }
    QList<RecordedRequest> cartRequests(const QByteArray& method) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo("/api/pos-cart-sync.php"))
            if (r.method == method) out.append(r);
        return out;
    }
    FakeBackend& backend;
    QJsonObject cart;
    qint64 version = 0;
};


// Every text a person can read in the window: captions, labels, placeholders,
// tooltips, list entries and the snack bar.
QStringList posReadableTexts(QWidget* window) {
    QStringList out;
    auto add = [&](const QString& t) {
        if (!t.trimmed().isEmpty()) out << t;
    };
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        if (!w->isVisible()) continue;
        add(w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
        if (auto* t = qobject_cast<CorvantaText*>(w)) add(t->text());
        if (auto* b = qobject_cast<CorvantaSnackBar*>(w)) add(b->text());
    }
    return out;
}

// French-only letters and words; Turkish shares ç, ö, ü, â and î, so those do not count.
bool posLooksFrench(const QString& text) {
    static const QRegularExpression marks(QStringLiteral("[éèêëàôùœ]|\\b(Aucun|Aucune|Tous|Fermer|Produit|Produits|panier|caisse|"
                                                         "Valider|Annuler|client|vente|Remise|Terminer|Rechercher|Choisir|"
                                                         "Nouveau|boutique|Montant|Espèces|introuvable|du|des|les|pour|avec|"
                                                         "une|aux|sur|Ajouter|Scanner le)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return marks.match(text).hasMatch();
}

class PosScreenTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        PosCartSyncService::instance().resetForTesting();
        PosCartSyncService::pushDelayMs() = 350;
        PosCartSyncService::pollIntervalMs() = 1000;
        CorvantaModalRoute::setAnimationsEnabled(false);
        PosSheetCalls::paymentSheet() = nullptr;
        PosScreen::forgetKeptCatalogueForTesting();
        savedLookups = PosApi::lostAnswerLookups;
        savedRetryMs = std::exchange(PosApi::lostAnswerRetryMs, 50);
    }
    void TearDown() override {
        PosApi::lostAnswerLookups = savedLookups;
        PosApi::lostAnswerRetryMs = savedRetryMs;
        screen.reset();
        PosScreen::forgetKeptCatalogueForTesting();
        PosCartSyncService::instance().resetForTesting();
        // The real sheets a test installed go with it.
        PosSheetCalls::paymentSheet() = nullptr;
        PosSheetCalls::quantitySheet() = nullptr;
        PosSheetCalls::successSheet() = nullptr;
        PosSheetCalls::quickCustomerSheet() = nullptr;
        PosSheetCalls::batchScan() = nullptr;
        PosSheetCalls::scanModeChoice() = nullptr;
        PosSheetCalls::openRegisterSheet() = nullptr;
        PosSheetCalls::closeRegisterSheet() = nullptr;
        ApiFixture::TearDown();
    }
    PosScreen* open(QSize size = {1280, 720}) {
        screen = std::make_unique<PosScreen>(std::nullopt, [] {});
        screen->resize(size);
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen.get());
        QSignalSpy loaded(screen.get(), &PosScreen::loaded);
        EXPECT_TRUE(loaded.wait(8000));
        return screen.get();
    }
    int savedLookups = 3, savedRetryMs = 1000;
    QJsonObject product(int id) { return screen->posData()->products.at(id - 1); }
    QLineEdit* searchField() { return screen->findChild<QLineEdit*>("posSearchField"); }
    // The till opened with the cashier's cursor in its search field, where a scanner types.
    void openWithSearchFocused() {
        open();
        searchField()->setFocus();
        QTRY_VERIFY(searchField()->hasFocus());
    }
    // As the cashier does: opens the extras and the chooser, types, taps the
    // first customer found (the row after "No customer").
    void chooseCustomer(const QString& typed, qint64 id) {
        screen->setCartExtrasExpanded(true);
        CorvantaSearchSelectField* field = nullptr;
        QTRY_VERIFY((field = screen->findChild<CorvantaSearchSelectField*>("customerDropdown")) && field->isVisible());
        QTest::mouseClick(field->box(), Qt::LeftButton);
        QLineEdit* search = nullptr;
        QTRY_VERIFY((search = screen->window()->findChild<QLineEdit*>("selectSearch")) && search->isVisible());
        QTest::keyClicks(search, typed);
        // The typed text's answer, one customer, has replaced the opening one.
        const auto answered = [&] {
            const QList<RecordedRequest> asked = backend.requestsTo("/api/pos-customers.php");
            return !asked.isEmpty() && asked.last().queryValue("customer_search") == typed;
        };
        QWidget* found = nullptr;
        QTRY_VERIFY(answered() && !screen->window()->findChild<QWidget*>("selectOption2") &&
                    (found = screen->window()->findChild<QWidget*>("selectOption1")) && found->isVisible());
        QTest::mouseClick(found, Qt::LeftButton);
        QTRY_COMPARE(screen->cartState().selectedCustomerId, id);
    }

    // The payment sheet answers at once: the total, paid.
    static void payTheTotalAtOnce() {
        PosSheetCalls::paymentSheet() = [](QWidget*, const PosCheckoutSummary& sale, const QString&,
                                           std::function<void(std::optional<PosCheckoutPayment>)> done) {
            PosCheckoutPayment p;
            p.amountPaid = sale.total;
            done(p);
        };
    }

    std::unique_ptr<PosScreen> screen;
};
} // namespace

TEST_F(PosScreenTest, QuickChangesGiveOnePushOfTheLastState) {
    PosBackend pos(backend);
    open();
    screen->addToCart(product(1));
    screen->addToCart(product(1));
    screen->addToCart(product(1));
    QTRY_COMPARE_WITH_TIMEOUT(pos.cartRequests("PUT").size(), 1, 3000);
    // No second push is the check: there is no event to wait for, so a short wait past the debounce.
    QTest::qWait(500);
    ASSERT_EQ(pos.cartRequests("PUT").size(), 1);
    const QJsonObject body = pos.cartRequests("PUT").first().json();
    EXPECT_EQ(body["session_id"], 5);
    EXPECT_TRUE(body["device_id"].toString().startsWith("desk_"));
    const QJsonObject line = body["cart"]["cart"].toArray().at(0).toObject();
    EXPECT_EQ(line["quantity"], 3);
    EXPECT_EQ(line["product_id"], 1);
    EXPECT_EQ(PosCartSyncService::instance().lastVersion(), 1);

    // A new sale empties the cart and deletes the live cart of the session.
    screen->newSale();
    QTRY_COMPARE_WITH_TIMEOUT(pos.cartRequests("DELETE").size(), 1, 3000);
    EXPECT_EQ(pos.cartRequests("DELETE").first().json(), obj(R"({"session_id":5})"));
}

TEST_F(PosScreenTest, ComingBackToThePointOfSaleReusesItsCatalogue) {
    PosBackend pos(backend);
    open();
    const qsizetype products = screen->posData()->products.size();
    ASSERT_GT(products, 0);
    // Leaving and coming back (or tapping its tile while on it) builds a new
    // screen: the kept catalogue shows at once, and is read again behind it
    // for what another device changed.
    screen.reset();
    open();
    EXPECT_EQ(screen->posData()->products.size(), products);
    EXPECT_EQ(backend.requestsTo("/api/pos-sessions.php").size(), 2);
    QTRY_COMPARE(backend.requestsTo("/api/pos-data.php").size(), 2);
    // Another user of the workstation never gets it.
    ApiService::instance().employeeId += 1;
    screen.reset();
    open();
    EXPECT_EQ(backend.requestsTo("/api/pos-data.php").size(), 3);
}

// The kept catalogue of another user (or shop) is let go before the new one
// is asked for, so the program never holds both.
TEST_F(PosScreenTest, AnotherUsersKeptCatalogueGoesBeforeTheNewOneIsAsked) {
    PosBackend pos(backend);
    open();
    screen.reset();
    const int kept = PosProductList::liveCatalogues();
    std::vector<int> aliveWhenAsked;
    QObject watch;
    QObject::connect(&backend, &FakeBackend::requestReceived, &watch, [&](const RecordedRequest& r) {
        if (r.path == QStringLiteral("/api/pos-data.php")) aliveWhenAsked.push_back(PosProductList::liveCatalogues());
    });
    ApiService::instance().employeeId += 1;
    open();
    EXPECT_EQ(aliveWhenAsked, std::vector<int>{kept - 1});
    EXPECT_EQ(screen->posData()->products.size(), sampleProducts().size());
    // The same user again: the kept catalogue shows, read again behind it
    // while it is the only one held.
    screen.reset();
    open();
    QTRY_COMPARE(aliveWhenAsked.size(), 2u);
    EXPECT_EQ(aliveWhenAsked.back(), kept);
}

TEST_F(PosScreenTest, NewerCartOfAnotherDeviceIsAppliedAndAPendingLocalPushDropped) {
    PosBackend pos(backend);
    open();
    // This device's own push comes back with the same version: nothing is re-applied.
    screen->addToCart(product(2));
    QTRY_COMPARE_WITH_TIMEOUT(pos.cartRequests("PUT").size(), 1, 3000);
    // Nothing re-applied is the check: no event to wait for, so a wait past the next poll.
    QTest::qWait(1300);
    EXPECT_EQ(screen->cartState().cart.size(), 1);

    // A local change waits for its debounce while the other device pushes a newer cart.
    PosCartSyncService::pushDelayMs() = 4000;
    screen->addToCart(product(3));
    ASSERT_TRUE(PosCartSyncService::instance().hasPendingPush());
    QJsonObject remote = PosCartSyncService::buildPayload(PosCartState{});
    remote["cart"] = QJsonArray{obj(R"({"product_id":6,"quantity":4,"unit_price":17.5})")};
    remote["discountType"] = "fixed";
    remote["discountValue"] = 5;
    remote["promoCode"] = "DUO";
    pos.otherDevicePushes(remote);
    QTRY_COMPARE_WITH_TIMEOUT(screen->cartState().cart.size(), 1, 3000);
    EXPECT_EQ(screen->cartState().cart[0]["product_id"], 6);
    EXPECT_EQ(screen->cartState().cart[0]["product_name"], "Sparkling water");
    EXPECT_EQ(screen->cartState().promoCode, "DUO");
    EXPECT_EQ(screen->cartState().discountValue, 5);
    // The stale local push is not sent: screen and server agree.
    EXPECT_FALSE(PosCartSyncService::instance().hasPendingPush());
    // No push is the check: no event to wait for, so a short wait.
    QTest::qWait(300);
    EXPECT_EQ(pos.cartRequests("PUT").size(), 1);
    EXPECT_EQ(PosCartSyncService::instance().lastVersion(), 2);
    // The applied cart is stored without being echoed back.
    const auto stored = storedSecret(SecureSessionStorage::posCartKey);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->contains("DUO"));
}

TEST_F(PosScreenTest, WedgeScannerFromAnywhereOnlyExactCodesAdd) {
    PosBackend pos(backend);
    open();
    QAbstractItemView* grid = screen->productGrid();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());

    // The scanner types into whatever has the focus, then Enter.
    for (const QChar ch : QStringLiteral("4000000002")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(screen->cartState().cart.size(), 1);
    EXPECT_EQ(screen->cartState().cart[0]["product_id"], 2);
    EXPECT_TRUE(searchField()->text().isEmpty());

    // A part of one product's name is not sold blindly: it opens the search.
    QTest::keyClicks(searchField(), "espresso");
    QTest::keyClick(searchField(), Qt::Key_Return);
    // Nothing sold is the check: no event to wait for, so a short wait.
    QTest::qWait(100);
    EXPECT_EQ(screen->cartState().cart.size(), 1);
    EXPECT_EQ(searchField()->text(), "espresso");
    EXPECT_EQ(screen->visibleProductCount(), 1);

    // An unknown code says so and stays in the field.
    searchField()->clear();
    QTest::keyClicks(searchField(), "999999");
    QTest::keyClick(searchField(), Qt::Key_Return);
    QTRY_VERIFY(CorvantaSnackBar::current(screen.get()));
    EXPECT_EQ(CorvantaSnackBar::current(screen.get())->text(), "Produit introuvable");
    EXPECT_EQ(searchField()->text(), "999999");
    EXPECT_EQ(screen->cartState().cart.size(), 1);

    // The SKU in another case, with blanks around it, is an exact code too.
    searchField()->clear();
    QTest::keyClicks(searchField(), " sku-4 ");
    QTest::keyClick(searchField(), Qt::Key_Return);
    QTRY_COMPARE(screen->cartState().cart.size(), 2);
}

// The cashier sells from the keyboard alone: a search that leaves one product
// is added with Enter, and the arrows go through the results.
TEST_F(PosScreenTest, TheKeyboardAloneFindsAndAddsProducts) {
    PosBackend pos(backend);
    ASSERT_NO_FATAL_FAILURE(openWithSearchFocused());
    posTypeText("honey");
    QTRY_COMPARE(screen->visibleProductCount(), 1);
    QTest::keyClick(searchField(), Qt::Key_Return);
    QTRY_COMPARE(screen->cartState().cart.size(), 1);
    EXPECT_EQ(screen->cartState().cart[0]["product_id"], 7);
    EXPECT_TRUE(searchField()->text().isEmpty());
    EXPECT_EQ(screen->visibleProductCount(), 10);

    // Several results: Down enters them, the arrows move, Enter adds the current one, Up from the first row goes back.
    posTypeText("o");
    QTRY_VERIFY(screen->visibleProductCount() > 2);
    QTest::keyClick(searchField(), Qt::Key_Return); // more than one: nothing is sold blindly
    EXPECT_EQ(screen->cartState().cart.size(), 1);
    QAbstractItemView* grid = screen->productGrid();
    QTest::keyClick(searchField(), Qt::Key_Down);
    QTRY_VERIFY(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    const qint64 second = grid->model()->index(1, 0).data(PosProductModel::ProductIdRole).toLongLong();
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_COMPARE(screen->cartState().cart.size(), 2);
    EXPECT_EQ(screen->cartState().cart[1]["product_id"], second);
    QTest::keyClick(grid, Qt::Key_Up);
    QTRY_VERIFY(searchField()->hasFocus());
}

TEST_F(PosScreenTest, TolerantFlagsGuardRecalledAndTrackedProducts) {
    PosBackend pos(backend);
    open();
    QJsonObject recalled = product(1);
    recalled["is_recalled"] = 1;
    screen->addToCart(recalled);
    EXPECT_TRUE(screen->cartState().cart.isEmpty());
    // Product 3 tracks its stock with "track_stock" 1 and has 3 in stock.
    for (int i = 0; i < 5; ++i) screen->addToCart(product(3));
    ASSERT_EQ(screen->cartState().cart.size(), 1);
    EXPECT_EQ(screen->cartState().cart[0]["quantity"], 3);
    screen->addToCart(product(5)); // tracked, none in stock
    EXPECT_EQ(screen->cartState().cart.size(), 1);
}

TEST_F(PosScreenTest, TypedPriceAndDiscountReadTheDecimalCommaAndRefuseTheUnreadable) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("en_US", false);
    open();
    screen->addToCart(product(1)); // 2.50 €, cost 1
    auto typePrice = [&](const QString& text) {
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = screen->findChild<QLineEdit*>("posLinePrice")) && field->isVisible());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        posTypeText(text); // as a person types: a burst ending with Enter is a scan
        QTest::keyClick(field, Qt::Key_Return);
    };
    auto unitPrice = [&] { return screen->cartState().cart[0]["unit_price"].toDouble(); };
    const struct {
        const char* typed;
        double price;       // the line's price afterwards
        const char* error;  // start of the message under the line, "" for none
    } cases[] = {
        {"1,80", 1.8, ""},
        {"0,80", 1.8, "Min. price"}, // under the cost, never read as 0
        {"3.20", 3.2, ""},
        {"abc", 3.2, "Enter a valid number"},
        {"", 3.2, "Enter a valid number"},
        {"-1", 3.2, "Enter a valid number"},
        {"1 234,5", 1234.5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typePrice(QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(unitPrice(), c.price);
        if (!*c.error) {
            EXPECT_FALSE(screen->priceErrors().contains(0));
        } else {
            EXPECT_TRUE(screen->priceErrors().value(0).startsWith(QString::fromUtf8(c.error)))
                << screen->priceErrors().value(0).toStdString();
            QTRY_VERIFY([&] {
                const auto shown = screen->findChildren<QLabel*>("posLinePriceError");
                return std::any_of(shown.cbegin(), shown.cend(), [&](QLabel* l) {
                    return l->isVisible() && l->text() == screen->priceErrors().value(0);
                });
            }());
        }
    }

    // The discount field: "5,5" is 5.5, an unreadable text is refused with a message.
    screen->setCartExtrasExpanded(true);
    screen->setDiscountType("percentage");
    QLineEdit* discount = nullptr;
    QTRY_VERIFY((discount = screen->findChild<QLineEdit*>("posDiscountValue")) && discount->isVisible());
    discount->setFocus();
    QTRY_VERIFY(discount->hasFocus());
    posTypeText("5,5");
    QTRY_COMPARE(discount->text(), QString("5,5"));
    EXPECT_DOUBLE_EQ(screen->cartState().discountValue, 5.5);
    posTypeKey('x');
    QTRY_COMPARE(discount->text(), QString("5,5x"));
    // Refused: nothing applies, not the 5.5 typed before it.
    EXPECT_DOUBLE_EQ(screen->cartState().discountValue, 0);
    EXPECT_TRUE(screen->discountError().startsWith("Enter a valid number"));
    QLabel* discountError = nullptr;
    QTRY_VERIFY((discountError = screen->findChild<QLabel*>("posDiscountError")) && discountError->isVisible());
    EXPECT_EQ(discountError->text(), screen->discountError());
    QTest::keyClick(discount, Qt::Key_Backspace);
    EXPECT_TRUE(screen->discountError().isEmpty());
    EXPECT_DOUBLE_EQ(screen->cartState().discountValue, 5.5);
}

// Whether the whole widget shows in the viewport of the scroll area around it.
static bool inViewOfItsScrollArea(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            const QRect shown(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            return area->viewport()->rect().contains(shown);
        }
    }
    return w->isVisible();
}

// A discount cannot give the goods away, and one the field refuses applies
// nothing: typed key by key, a percentage above 100 or a text that is no number
// holds "Encaisser" until it is corrected, and a fixed amount above the
// subtotal is refused rather than capped unseen.
TEST_F(PosScreenTest, ARefusedDiscountAppliesNothingAndHoldsTheCheckout) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("fr_FR", false);
    int sheets = 0;
    PosSheetCalls::paymentSheet() = [&](QWidget*, const PosCheckoutSummary&, const QString&,
                                        std::function<void(std::optional<PosCheckoutPayment>)> done) {
        ++sheets;
        done(std::nullopt);
    };
    open();
    screen->resize(1280, 660); // what the shell leaves the till of a 1280x720 window
    screen->addToCart(product(4)); // 11,50 €
    screen->addToCart(product(4)); // 23,00 € before tax
    screen->setCartExtrasExpanded(true);
    const double full = screen->pricing().total(screen->cartState());
    auto* checkout = screen->findChild<QPushButton*>("posCheckout");
    ASSERT_NE(checkout, nullptr);
    QLineEdit* value = nullptr;
    auto typeDiscount = [&](const char* type, const char* typed) {
        screen->setDiscountType(type);
        QTRY_VERIFY((value = screen->findChild<QLineEdit*>("posDiscountValue")) && value->isVisible());
        value->setFocus();
        QTRY_VERIFY(value->hasFocus());
        value->selectAll();
        QTest::keyClick(value, Qt::Key_Backspace);
        posTypeText(QString::fromUtf8(typed)); // as a person types, each key applied as it comes
        QTRY_COMPARE(value->text(), QString::fromUtf8(typed));
    };
    const struct {
        const char* type;
        const char* typed;
        const char* error;
    } refused[] = {
        {"percentage", "100,01", "Une remise en pourcentage va de 0 à 100 %"},
        {"percentage", "150", "Une remise en pourcentage va de 0 à 100 %"},
        {"percentage", "12a", "Saisissez un nombre valide"},
        {"fixed", "50", "Une remise fixe ne peut pas dépasser le sous-total"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        typeDiscount(c.type, c.typed);
        EXPECT_DOUBLE_EQ(screen->cartState().discountValue, 0);
        EXPECT_DOUBLE_EQ(screen->pricing().total(screen->cartState()), full);
        EXPECT_TRUE(screen->discountError().startsWith(QString::fromUtf8(c.error))) << screen->discountError().toStdString();
        QLabel* error = screen->findChild<QLabel*>("posDiscountError");
        QTRY_VERIFY(error->isVisible());
        EXPECT_TRUE(error->text().startsWith(QString::fromUtf8(c.error)));
        // In view, not below the cart panel's fold.
        QTRY_VERIFY(inViewOfItsScrollArea(error));
        EXPECT_FALSE(checkout->isEnabled());
        screen->openPaymentFlow();
        EXPECT_EQ(sheets, 0);
        EXPECT_FALSE(screen->isCheckoutBusy());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(saveScreenshot(screen.get(), "pos_discount_refused_1280x720").isEmpty());
    // Corrected: what is typed applies, and the checkout goes on.
    typeDiscount("fixed", "23");
    EXPECT_DOUBLE_EQ(screen->pricing().discountTotal(screen->cartState()), 23);
    EXPECT_TRUE(checkout->isEnabled());
    typeDiscount("percentage", "10");
    EXPECT_DOUBLE_EQ(screen->cartState().discountValue, 10);
    EXPECT_TRUE(checkout->isEnabled());
    screen->openPaymentFlow();
    EXPECT_EQ(sheets, 1);
}

// The cart's extras are made when first opened, not in the cart panel's turn:
// what was set before shows in them, a discount chosen at once applies to the
// sale's totals, and their fields follow the toggle in the Tab order.
TEST_F(PosScreenTest, TheCartExtrasAreMadeWhenFirstOpenedAndWhatIsChosenAtOnceApplies) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("fr_FR", false);
    open();
    screen->addToCart(product(4)); // 11,50 €
    screen->addToCart(product(4));
    screen->setDiscountType("percentage");
    screen->setDiscountValueText("10");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const char* name : {"posDiscountType", "posDiscountValue", "customerDropdown", "posWholesale", "posPromoCode"})
        EXPECT_EQ(screen->findChild<QWidget*>(name), nullptr) << name << " is made with the extras closed";
    EXPECT_NEAR(screen->pricing().discountTotal(screen->cartState()), 2.3, 1e-9);

    auto* toggle = screen->findChild<QWidget*>("posExtrasToggle");
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QComboBox* type = nullptr;
    QLineEdit* value = nullptr;
    QTRY_VERIFY((type = screen->findChild<QComboBox*>("posDiscountType")) && type->isVisible());
    QTRY_VERIFY((value = screen->findChild<QLineEdit*>("posDiscountValue")) && value->isVisible());
    EXPECT_EQ(type->currentData().toString(), "percentage");
    EXPECT_EQ(value->text(), "10");

    // From the toggle, Tab goes through the extras' fields, then on to the checkout, as when they were made with the panel.
    auto tabbable = [&](QWidget* w) { return w->isVisibleTo(screen.get()) && (w->focusPolicy() & Qt::TabFocus); };
    auto* extras = screen->findChild<QWidget*>("posCartExtras");
    ASSERT_NE(extras, nullptr);
    QList<QWidget*> fields;
    for (QWidget* w = toggle->nextInFocusChain(); w != toggle; w = w->nextInFocusChain())
        if (extras->isAncestorOf(w) && tabbable(w)) fields << w;
    ASSERT_GE(fields.size(), 7); // customer, its add button, discount type and value, wholesale, prescription, promo code
    QWidget* next = toggle;
    for (QWidget* field : fields) {
        do next = next->nextInFocusChain();
        while (!tabbable(next));
        EXPECT_EQ(next, field) << "Tab reaches " << next->objectName().toStdString() << " before "
                               << field->objectName().toStdString();
    }
    do next = next->nextInFocusChain();
    while (!tabbable(next));
    EXPECT_EQ(next->objectName(), "posCheckout");

    // Chosen by keys right after opening: a fixed amount, then typed.
    PosCartState fixed = screen->cartState();
    fixed.discountType = "fixed";
    fixed.discountValue = 2;
    const QString shownTotal = screen->formatPrice(screen->pricing().total(fixed));
    type->setFocus();
    QTRY_VERIFY(type->hasFocus());
    QTest::keyClick(type, Qt::Key_Down);
    QTRY_COMPARE(screen->cartState().discountType, QString("fixed"));
    value->setFocus();
    QTRY_VERIFY(value->hasFocus());
    value->selectAll();
    QTest::keyClick(value, Qt::Key_Backspace);
    posTypeText("2");
    QTRY_COMPARE(value->text(), QString("2"));
    EXPECT_DOUBLE_EQ(screen->pricing().totals(screen->cartState()).discount, 2);
    // The panel's total is the sale's, discount taken.
    auto* total = screen->findChild<QLabel*>("posTotalValue");
    ASSERT_NE(total, nullptr);
    QTRY_COMPARE(total->text(), shownTotal);
}

TEST_F(PosScreenTest, ThePriceDialogWritesThePriceInTheInterfacesLanguageAndKeepsItsDecimals) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("fr_FR", false);
    open();
    screen->addToCart(product(1)); // 2,50 €
    const struct {
        double price;
        const char* shown;
    } cases[] = {{2.5, "2,50"}, {1.125, "1,125"}, {1234, "1234,00"}}; // the cost is 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        screen->updateUnitPrice(0, QString::number(c.price));
        QTRY_COMPARE(screen->cartState().cart[0]["unit_price"].toDouble(), c.price);
        screen->editPrice(0);
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = screen->window()->findChild<QLineEdit*>("posEditPriceField")) && field->isVisible());
        EXPECT_EQ(field->text(), QString(c.shown));
        // Confirmed unchanged, the price stays exactly what it was.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(CorvantaModalRoute::topmost(screen->window()), nullptr);
        EXPECT_DOUBLE_EQ(screen->cartState().cart[0]["unit_price"].toDouble(), c.price);
    }
}

TEST_F(PosScreenTest, CartRestoredAfterRestart) {
    PosBackend pos(backend, /*sessionOpen=*/false);
    open();
    screen->addToCart(product(4));
    screen->addToCart(product(4));
    screen->setCustomer(9);
    QTRY_VERIFY(storedSecret(SecureSessionStorage::posCartKey).has_value());
    EXPECT_EQ(pos.cartRequests("PUT").size(), 0); // no register: nothing pushed
    screen.reset();
    restartClient();

    open();
    ASSERT_EQ(screen->cartState().cart.size(), 1);
    EXPECT_EQ(screen->cartState().cart[0]["quantity"], 2);
    EXPECT_EQ(screen->cartState().selectedCustomerId, 9);
}

TEST_F(PosScreenTest, CheckoutPostsOnceAndEmptiesEveryCopyOfTheCart) {
    PosBackend pos(backend);
    int sheetsOpened = 0;
    std::function<void(std::optional<PosCheckoutPayment>)> answerSheet;
    PosSheetCalls::paymentSheet() = [&](QWidget*, const PosCheckoutSummary& sale, const QString& symbol,
                                        std::function<void(std::optional<PosCheckoutPayment>)> done) {
        ++sheetsOpened;
        EXPECT_TRUE(sale.allowCredit);
        EXPECT_EQ(symbol, "€");
        EXPECT_EQ(sale.customerLabel, "Ada Lovelace");
        EXPECT_NEAR(sale.total, 2.5 * 2 * 1.2, 1e-9);
        answerSheet = std::move(done); // the cashier answers the sheet below
    };
    open();
    screen->addToCart(product(1));
    screen->addToCart(product(1));
    chooseCustomer("lovel", 9); // searched on demand: the point of sale loads no customer list
    screen->setLoyaltyText("15");
    QSignalSpy completed(screen.get(), &PosScreen::saleCompleted);
    screen->openPaymentFlow();
    screen->openPaymentFlow(); // a second press while the first checkout runs does nothing
    EXPECT_TRUE(PosCartSyncService::instance().isHeld());
    ASSERT_TRUE(answerSheet);
    // While the sheet still asks how the sale is paid, no other completion reaches the backend.
    screen->completeSale(PosCheckoutPayment{}, false);
    screen->addToCart(product(2)); // the cart is frozen meanwhile

    PosCheckoutPayment p;
    p.paymentMethod = "split";
    p.amountPaid = 6;
    p.payments = QJsonArray{obj(R"({"method":"card","amount":3,"reference":"R1"})"), obj(R"({"method":"cash","amount":3})")};
    answerSheet(p);
    screen->completeSale(PosCheckoutPayment{}, false); // nor does a second completion while the sale is posted
    ASSERT_TRUE(completed.wait(8000));
    // The checkout ends once the live cart is deleted and the register read again.
    QTRY_COMPARE_WITH_TIMEOUT(pos.cartRequests("DELETE").size(), 1, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!PosCartSyncService::instance().isHeld(), 8000);
    EXPECT_EQ(sheetsOpened, 1);
    ASSERT_EQ(backend.countOf("/api/pos-sales.php"), 1);
    const QJsonObject sale = backend.requestsTo("/api/pos-sales.php").first().json();
    EXPECT_EQ(sale["shop_id"], 2);
    EXPECT_EQ(sale["pos_session_id"], 5);
    EXPECT_EQ(sale["customer_id"], 9);
    EXPECT_EQ(sale["loyalty_points_redeem"], 15);
    EXPECT_EQ(sale["payment_method"], "split");
    EXPECT_EQ(sale["payments"].toArray().size(), 2);
    EXPECT_EQ(sale["items"].toArray().size(), 1);
    EXPECT_EQ(sale["items"].toArray().at(0).toObject()["quantity"], 2);
    EXPECT_EQ(sale["is_hold"], false);

    EXPECT_TRUE(screen->cartState().cart.isEmpty());
    EXPECT_EQ(screen->cartState().selectedCustomerId, 9); // the customer stays
    EXPECT_EQ(screen->cartState().loyaltyRedeemPoints, 0);
    EXPECT_EQ(screen->lastSale()->value("sale_number"), "V-0077");
    const auto stored = storedSecret(SecureSessionStorage::posCartKey);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(QJsonDocument::fromJson(stored->toUtf8()).object()["cart"].toArray().isEmpty());
}

TEST_F(PosScreenTest, SaleWithoutAPaymentReferenceSendsNull) {
    PosBackend pos(backend);
    PosSheetCalls::installDefaults(); // the real payment sheet
    PosSheetCalls::successSheet() = [](QWidget*, const PosSuccessInfo&, std::function<void()> closed) { closed(); };
    open();
    screen->addToCart(product(1));
    QSignalSpy completed(screen.get(), &PosScreen::saleCompleted);
    screen->openPaymentFlow();
    QPushButton* confirm = nullptr;
    QTRY_VERIFY((confirm = screen->window()->findChild<QPushButton*>("confirmPayment")) && confirm->isVisible());
    confirm->click(); // cash, the total, no reference typed
    ASSERT_TRUE(completed.wait(5000));
    const QJsonObject sale = backend.requestsTo("/api/pos-sales.php").first().json();
    ASSERT_TRUE(sale.contains("payment_reference"));
    EXPECT_TRUE(sale["payment_reference"].isNull()) << QJsonDocument(sale).toJson().toStdString();

    // A reference the sheet gives goes as it is.
    QTRY_VERIFY(!screen->isCheckoutBusy());
    screen->addToCart(product(2));
    PosCheckoutPayment card;
    card.paymentMethod = "card";
    card.amountPaid = 100;
    card.paymentReference = QStringLiteral("AUTH-77");
    screen->completeSale(card, false);
    QTRY_COMPARE(backend.countOf("/api/pos-sales.php"), 2);
    EXPECT_EQ(backend.requestsTo("/api/pos-sales.php").at(1).json()["payment_reference"], "AUTH-77");
    // The other tests of this file script the sheets they need.
}

// The success sheet follows the sale's answer: the register's figures, read
// again after every sale, come beside it (a backend slow to commit the live
// cart's clearing once held the sheet seconds), and land once answered.
TEST_F(PosScreenTest, TheSuccessSheetDoesNotWaitForTheRegistersFigures) {
    PosBackend pos(backend);
    open();
    bool answer = false;
    backend.on("GET", "/api/pos-sessions.php", [&](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", obj(R"({"id":5,"shop_id":2,"total_sales_count":1})")}})
            .until([&] { return answer; });
    });
    bool shown = false;
    PosSheetCalls::successSheet() = [&](QWidget*, const PosSuccessInfo&, std::function<void()> closed) {
        shown = true;
        closed();
    };
    screen->addToCart(product(1));
    screen->completeSale(PosCheckoutPayment{}, false);
    QTRY_VERIFY_WITH_TIMEOUT(shown, 8000);
    QTRY_COMPARE(backend.countOf("/api/pos-sessions.php"), 2); // the register is read again after the sale
    EXPECT_FALSE(screen->registerSession()->contains("total_sales_count")) << "not answered yet";
    answer = true;
    QTRY_VERIFY_WITH_TIMEOUT(screen->registerSession()->contains("total_sales_count"), 8000);
}

TEST_F(PosScreenTest, NewSaleClearsTheLoyaltyPointsWithTheCustomer) {
    PosBackend pos(backend);
    open();
    screen->setCustomer(9);
    screen->setLoyaltyText("40");
    screen->newSale();
    EXPECT_FALSE(screen->cartState().selectedCustomerId);
    EXPECT_EQ(screen->cartState().loyaltyRedeemPoints, 0);
}

TEST_F(PosScreenTest, Screenshots) {
    PosBackend pos(backend);
    open({1280, 720});
    screen->addToCart(product(1));
    screen->addToCart(product(3));
    screen->addToCart(product(8));
    screen->setDiscountType("percentage");
    screen->setDiscountValueText("10");
    // The cart's three lines laid out whole, each price in the field's own
    // format, before the picture is taken: a busy machine only delays this.
    const auto linesLaidOut = [&] {
        for (int i = 0; i < 3; ++i) {
            auto* tile = screen->findChild<QWidget*>(QStringLiteral("posCartLine%1").arg(i));
            if (!tile || !tile->isVisible() || tile->height() < tile->minimumSizeHint().height()) return false;
        }
        return true;
    };
    QTRY_VERIFY(linesLaidOut());
    auto* firstPrice = screen->findChild<QWidget*>("posCartLine0")->findChild<QLineEdit*>("posLinePrice");
    ASSERT_NE(firstPrice, nullptr);
    EXPECT_EQ(firstPrice->text(), QStringLiteral("2,50")); // the interface is French here
    EXPECT_FALSE(saveScreenshot(screen.get(), "pos_screen_1280x720").isEmpty());
    // A smaller size is taken once the layout of the larger one has given up
    // its minimum: asked again until the screen has it, then laid out.
    const auto resizedTo = [&](QSize size) {
        screen->resize(size);
        return screen->size() == size;
    };
    QTRY_VERIFY(resizedTo({800, 600}) && linesLaidOut());
    EXPECT_FALSE(saveScreenshot(screen.get(), "pos_screen_800x600").isEmpty());
    auto* cartBar = screen->findChild<QWidget*>("posCartBar");
    ASSERT_NE(cartBar, nullptr);
    QTRY_VERIFY(resizedTo({600, 700}) && cartBar->isVisible());
    EXPECT_FALSE(saveScreenshot(screen.get(), "pos_screen_compact_600").isEmpty());
    screen->openCartSheet();
    CorvantaModalRoute* sheet = nullptr;
    QTRY_VERIFY((sheet = CorvantaModalRoute::topmost(screen->window())) && sheet->isVisible() &&
                sheet->findChild<QWidget*>("posCartLine0") && sheet->findChild<QWidget*>("posCartLine0")->isVisible());
    // The olive oil has 3 left, a low stock: its line says so in the low
    // stock's colour in the sheet too, whose lines are moved to the window.
    const auto stockColour = [](QWidget* in) {
        auto* tile = in->findChild<QWidget*>("posCartLine1");
        auto* stock = tile ? tile->findChild<QLabel*>("posLineStock") : nullptr;
        return stock && stock->isVisible() ? stock->palette().color(QPalette::WindowText).rgb() : QRgb(0);
    };
    EXPECT_EQ(stockColour(sheet), CorvantaPosColors::lowStock);
    EXPECT_FALSE(saveScreenshot(screen->window(), "pos_cart_sheet_600").isEmpty());
}

TEST_F(PosScreenTest, SaleRecordedAfterTheScreenClosedStillEmptiesTheStoredCart) {
    PosBackend pos(backend);
    payTheTotalAtOnce();
    open();
    screen->addToCart(product(2));
    QTRY_VERIFY(storedSecret(SecureSessionStorage::posCartKey).value_or(QString()).contains("Green tea"));
    screen->openPaymentFlow();
    QTRY_COMPARE(backend.countOf("/api/pos-sales.php"), 1);
    screen.reset(); // the cashier leaves while the sale is being posted
    QTRY_VERIFY_WITH_TIMEOUT(!storedSecret(SecureSessionStorage::posCartKey).has_value(), 3000);
    QTRY_COMPARE(pos.cartRequests("DELETE").size(), 1);
}

// A sale whose answer is lost is not offered again as a new sale: the cart
// stays with its reference, through a restart, and the retry carries it.
TEST_F(PosScreenTest, LostAnswerKeepsTheCartAndItsReferenceForTheRetry) {
    PosBackend pos(backend);
    payTheTotalAtOnce();
    const QByteArray html = "<html><body>502 Bad Gateway</body></html>";
    backend.on("POST", "/api/pos-sales.php", FakeResponse::raw(html, "text/html", 502));
    backend.on("GET", "/api/pos-sales.php", FakeResponse::raw(html, "text/html", 502)); // nor can it be asked
    const int savedLookups = std::exchange(PosApi::lostAnswerLookups, 1);
    open();
    screen->addToCart(product(2));
    screen->openPaymentFlow();
    QTRY_COMPARE(backend.countOf("/api/pos-sales.php"), 2); // the post, then the question
    PosApi::lostAnswerLookups = savedLookups;
    const QByteArray key = backend.requestsTo("/api/pos-sales.php").first().header("idempotency-key");
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(backend.requestsTo("/api/pos-sales.php").last().queryValue("reference"), QString::fromLatin1(key));
    QTRY_VERIFY(!PosCartSyncService::instance().isHeld());
    EXPECT_EQ(screen->cartState().cart.size(), 1);
    EXPECT_FALSE(screen->lastSale().has_value());
    QTRY_VERIFY(storedSecret(SecureSessionStorage::posCartKey).value_or(QString()).contains(QString::fromLatin1(key)));

    screen.reset();
    restartClient();
    backend.clearRequests();
    backend.on("POST", "/api/pos-sales.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", obj(R"({"id":78,"sale_number":"V-0078"})")}}));
    open();
    ASSERT_EQ(screen->cartState().cart.size(), 1);
    QSignalSpy completed(screen.get(), &PosScreen::saleCompleted);
    screen->openPaymentFlow();
    ASSERT_TRUE(completed.wait(5000));
    // The kept sale was asked for first (the backend could not say), then sent again under its key.
    QList<RecordedRequest> posts;
    for (const auto& r : backend.requestsTo("/api/pos-sales.php")) {
        if (r.method == "POST") posts << r;
        else EXPECT_EQ(r.queryValue("reference"), QString::fromLatin1(key));
    }
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().header("idempotency-key"), key);
    EXPECT_TRUE(screen->cartState().cart.isEmpty());
    EXPECT_TRUE(screen->cartState().saleReference.isEmpty()); // the next sale gets its own
}

TEST_F(PosScreenTest, ShellScanRunsTheNewestScreensScan) {
    PosBackend pos(backend, /*sessionOpen=*/false);
    open();
    ASSERT_TRUE(ScreenRegistry::has(Routes::posScan));
    auto older = std::move(screen);
    open(); // the home builds a new screen before the old one goes
    older.reset();
    ASSERT_TRUE(ScreenRegistry::has(Routes::posScan));
    // Without a register the scan only says so: the newest screen answered.
    ScreenRegistry::open(screen.get(), Routes::posScan);
    QTRY_VERIFY(CorvantaSnackBar::current(screen.get()));
    EXPECT_EQ(CorvantaSnackBar::current(screen.get())->text(),
              inLanguage(u"Open the register before scanning", u"Ouvrez la caisse avant de scanner",
                                     u"Taramadan önce kaydı açın"));
    screen.reset();
    EXPECT_FALSE(ScreenRegistry::has(Routes::posScan));
}

TEST_F(PosScreenTest, KeysReachTheSearchFieldWhenNothingHoldsTheFocus) {
    PosBackend pos(backend);
    open();
    // A window that is not active gives no widget the focus: the key handed to
    // the search field must not be caught again and again.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QApplication::setActiveWindow(nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(screen->productGrid(), &press);
    EXPECT_EQ(searchField()->text(), "7");
}

namespace {
QJsonArray largeCatalogue(int count) {
    QJsonArray list;
    const char* words[] = {"Honey", "Tea", "Coffee", "Rice", "Oil", "Water", "Salt", "Soap"};
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", i + 1},
                                {"name", QString("%1 %2").arg(words[i % 8]).arg(i)},
                                {"barcode", QString("40%1").arg(i, 11, 10, QChar('0'))},
                                {"sku", QString("SKU-%1").arg(i)},
                                {"sale_price", 1 + i % 50}});
    return list;
}
} // namespace

TEST_F(PosScreenTest, ScanAfterAnUnknownCodeStartsClean) {
    PosBackend pos(backend);
    ASSERT_NO_FATAL_FAILURE(openWithSearchFocused());
    // An unknown code, typed or scanned, stays for correction...
    qint64 next = 7;
    for (const bool scanned : {true, false}) {
        if (scanned) posScanBurst("99999999999");
        else {
            for (const char c : std::string("999999")) posTypeKey(c);
            QTest::keyClick(searchField(), Qt::Key_Return);
        }
        QTRY_VERIFY(CorvantaSnackBar::current(screen.get()));
        EXPECT_EQ(CorvantaSnackBar::current(screen.get())->text(), "Produit introuvable");
        EXPECT_TRUE(searchField()->text().startsWith("999999"));
        // ...but the next scan is not glued to it.
        const auto lines = screen->cartState().cart.size();
        posScanBurst(QString("400000000%1").arg(next));
        QTRY_COMPARE(screen->cartState().cart.size(), lines + 1);
        ASSERT_EQ(screen->cartState().cart.size(), lines + 1);
        EXPECT_EQ(screen->cartState().cart.last()["product_id"], next++);
        EXPECT_TRUE(searchField()->text().isEmpty());
    }
    // Even when the cashier moved the cursor into the old code, a burst is a code of its own.
    posScanBurst("0000");
    QTRY_VERIFY(!searchField()->text().isEmpty());
    searchField()->deselect();
    searchField()->end(false);
    posScanBurst("4000000009");
    QTRY_COMPARE(screen->cartState().cart.size(), 3);
    ASSERT_EQ(screen->cartState().cart.size(), 3);
    EXPECT_EQ(screen->cartState().cart.last()["product_id"], 9);
}

namespace {
// What a field under the cursor shows (a line edit or a drop-down).
QString posFieldText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    return {};
}
} // namespace

// A scanner types wherever the cursor is: its code reaches the cart, never the field.
TEST_F(PosScreenTest, AScanGoesToTheCartWhateverFieldHoldsTheCursor) {
    PosBackend pos(backend);
    PosSheetCalls::installDefaults(); // the real payment sheet
    open();
    screen->addToCart(product(1));
    screen->setCustomer(9);
    screen->setCartExtrasExpanded(true);
    screen->setDiscountType("percentage");
    QWidget* win = screen->window();
    // The newest shown widget of that name (a sheet just closed may still be on its way out).
    auto find = [&](const char* name) -> QWidget* {
        QWidget* w = nullptr;
        const auto shown = [&] {
            w = nullptr;
            for (QWidget* c : win->findChildren<QWidget*>(name))
                if (c->isVisible() && !c->window()->isHidden()) w = c;
            return w != nullptr;
        };
        return QTest::qWaitFor(shown, 8000) ? w : nullptr;
    };
    auto closeSheets = [&] {
        while (CorvantaModalRoute* top = CorvantaModalRoute::topmost(win)) {
            top->dismiss();
            QTRY_VERIFY(CorvantaModalRoute::topmost(win) != top);
        }
    };
    const struct {
        const char* field;
        std::function<void()> reach; // opens what holds the field
        bool paying = false;         // the payment sheet is open: nothing is added, and it says why
    } cases[] = {
        {"posSearchField", {}},
        {"posDiscountValue", {}},
        {"posLinePrice", {}},
        {"posPromoCode", {}},
        {"posPrescription", {}},
        {"posLoyalty", {}},
        {"posDiscountType", {}},
        {"posEditPriceField", [&] { screen->editPrice(0); }},
        {"selectSearch", [&] { QTest::mouseClick(win->findChild<CorvantaSearchSelectField*>("customerDropdown")->box(), Qt::LeftButton); }},
        {"paymentAmount", [&] { screen->openPaymentFlow(); }, true},
        {"customer_first_name", [&] { win->findChild<QToolButton*>("customerAdd")->click(); }},
        {"registerCounted", [&] {
             screen->closeRegisterDialog(); // the cart is not paid: it asks first
             QWidget* yes = find("confirmButton");
             if (yes) QTest::mouseClick(yes, Qt::LeftButton);
         }},
        {"registerNotes", [&] {
             screen->closeRegisterDialog();
             QWidget* yes = find("confirmButton");
             if (yes) QTest::mouseClick(yes, Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        if (c.reach) c.reach();
        QWidget* field = find(c.field);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        const QString shown = posFieldText(field);
        posScanBurst("4000000002");
        if (c.paying) {
            QTRY_VERIFY(CorvantaSnackBar::current(screen.get()));
            EXPECT_EQ(CorvantaSnackBar::current(screen.get())->text(), "Encaissement en cours");
            EXPECT_EQ(screen->cartState().cart.size(), 1);
        } else {
            QTRY_COMPARE(screen->cartState().cart.size(), 2);
            EXPECT_EQ(screen->cartState().cart[1]["product_id"], 2);
        }
        EXPECT_EQ(posFieldText(field), shown);
        EXPECT_DOUBLE_EQ(screen->cartState().discountValue, 0);
        EXPECT_TRUE(screen->cartState().promoCode.isEmpty());
        EXPECT_EQ(screen->cartState().cart[0]["unit_price"].toDouble(), 2.5);
        closeSheets();
        if (!c.paying) screen->removeLine(1);
        QTRY_COMPARE(screen->cartState().cart.size(), 1);
    }
}

namespace {
// The cart panel's line tiles, by line up to the last one with a tile: a
// line far from the view has none (null).
QList<QPointer<QWidget>> posShownCartTiles(QWidget* screen) {
    static const QRegularExpression named(QStringLiteral("^posCartLine(\\d+)$"));
    QList<QPointer<QWidget>> out;
    for (QWidget* tile : screen->findChildren<QWidget*>(named)) {
        const int line = named.match(tile->objectName()).captured(1).toInt();
        if (out.size() <= line) out.resize(line + 1);
        EXPECT_FALSE(out[line]) << "two tiles show line " << line;
        out[line] = tile;
    }
    return out;
}
QString posTileQuantity(QWidget* tile) { return tile->findChild<QLabel*>("posLineQty")->text(); }
// Each tile at its own height, one under the other in cart order, none over another.
bool posCartTilesStacked(const QList<QPointer<QWidget>>& tiles) {
    QWidget* above = nullptr;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        if (!tiles[i]->isVisible() || tiles[i]->height() < tiles[i]->heightForWidth(tiles[i]->width())) return false;
        if (above && tiles[i]->y() <= above->geometry().bottom()) return false;
        above = tiles[i];
    }
    return true;
}
} // namespace

TEST_F(PosScreenTest, AScanBuildsOnlyTheTileOfItsLineAndTheOtherTilesActOnTheirOwnLine) {
    PosBackend pos(backend);
    ASSERT_NO_FATAL_FAILURE(openWithSearchFocused());
    for (const int id : {1, 2, 3}) posScanBurst(QString("400000000%1").arg(id));
    QTRY_COMPARE(screen->cartState().cart.size(), 3);
    const QList<QPointer<QWidget>> first = posShownCartTiles(screen.get());
    ASSERT_EQ(first.size(), 3);

    // A new line: one more tile, the others are the same widgets.
    posScanBurst("4000000006");
    QTRY_COMPARE(screen->cartState().cart.size(), 4);
    QList<QPointer<QWidget>> tiles = posShownCartTiles(screen.get());
    ASSERT_EQ(tiles.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tiles[i], first[i]) << i;

    // The same code again: only its line's tile shows the new quantity (the
    // tile that showed the line, filled again).
    posScanBurst("4000000002");
    QTRY_COMPARE(screen->cartState().cart[1]["quantity"].toDouble(), 2.0);
    tiles = posShownCartTiles(screen.get());
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[1], first[1]);
    EXPECT_EQ(posTileQuantity(tiles[1]), "2");
    EXPECT_EQ(tiles[0], first[0]);
    EXPECT_EQ(tiles[2], first[2]);

    // The first line removed: the tiles after it move up and act on their new place.
    const QPointer<QWidget> water = tiles[3];
    QTest::mouseClick(tiles[0]->findChild<QToolButton*>("posLineRemove"), Qt::LeftButton);
    QTRY_COMPARE(screen->cartState().cart.size(), 3);
    QTRY_VERIFY(!first[0] || (first[0]->isHidden() && first[0]->objectName().isEmpty())); // kept for another line
    const QList<QPointer<QWidget>> moved = posShownCartTiles(screen.get());
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved[0], tiles[1]);
    EXPECT_EQ(moved[1], first[2]);
    EXPECT_EQ(moved[2], water);
    QTest::mouseClick(moved[2]->findChild<QToolButton*>("posLinePlus"), Qt::LeftButton);
    QTRY_COMPARE(screen->cartState().cart[2]["quantity"].toDouble(), 2.0);
    EXPECT_EQ(screen->cartState().cart[2]["product_id"], 6);
    EXPECT_EQ(screen->cartState().cart[0]["quantity"].toDouble(), 2.0);
    EXPECT_EQ(screen->cartState().cart[1]["quantity"].toDouble(), 1.0);
    QTRY_COMPARE(posTileQuantity(posShownCartTiles(screen.get())[2]), QString("2"));
    QTRY_VERIFY(posCartTilesStacked(posShownCartTiles(screen.get())));

    // A tile that grows pushes down those under it, not the ones above.
    {
        const QList<QPointer<QWidget>> now = posShownCartTiles(screen.get());
        const int firstTop = now[0]->y(), secondTop = now[1]->y(), thirdTop = now[2]->y();
        const int secondHeight = now[1]->height();
        auto* note = new QLabel(QStringLiteral("1\n2\n3\n4"));
        qobject_cast<QBoxLayout*>(now[1]->layout())->addWidget(note);
        QTRY_VERIFY(now[1]->height() > secondHeight && posCartTilesStacked(now));
        EXPECT_EQ(now[0]->y(), firstTop);
        EXPECT_EQ(now[1]->y(), secondTop);
        delete note; // and back up when it shrinks again
        QTRY_VERIFY(now[1]->height() == secondHeight && now[2]->y() == thirdTop && posCartTilesStacked(now));
    }

    // A price typed and not confirmed is set back by the next change of the cart, as ever.
    QLineEdit* price = posShownCartTiles(screen.get())[0]->findChild<QLineEdit*>("posLinePrice");
    const QString shownPrice = price->text();
    price->setFocus();
    QTest::keyClicks(price, "9");
    searchField()->setFocus();
    posScanBurst("4000000007");
    QTRY_COMPARE(screen->cartState().cart.size(), 4);
    tiles = posShownCartTiles(screen.get());
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[0]->findChild<QLineEdit*>("posLinePrice")->text(), shownPrice);
    // Every tile shows its own line.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posTileQuantity(tiles[i]), ProductsFormat::qty(screen->cartState().cart[i]["quantity"].toDouble()));
    }
}

namespace {
// What the grid and the cart's pay button (its total) went through since the last clear.
class PosPaintWatch : public QObject {
public:
    PosPaintWatch(QAbstractItemView* grid, QWidget* pay) : grid_(grid), viewport_(grid->viewport()), pay_(pay) {
        for (QObject* o : {grid_, viewport_, pay_}) o->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == viewport_) gridPainted += static_cast<QPaintEvent*>(event)->region();
        if (event->type() == QEvent::Paint && watched == pay_) payPainted = true;
        // A new size lays every product out again.
        if (event->type() == QEvent::Resize && watched == grid_) ++gridResized;
        return false;
    }
    void clear() { gridPainted = {}, payPainted = false, gridResized = 0; }
    QRegion gridPainted;
    bool payPainted = false;
    int gridResized = 0;

private:
    QObject* grid_;
    QObject* viewport_;
    QObject* pay_;
};
} // namespace

namespace {
QScrollArea* posCartScroll(QWidget* tile) {
    for (QWidget* w = tile->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) return scroll;
    return nullptr;
}
// How much of the tile the cart's view shows.
QRect posShownPart(QWidget* tile) {
    QScrollArea* scroll = posCartScroll(tile);
    return scroll ? QRect(tile->mapTo(scroll->viewport(), QPoint(0, 0)), tile->size()) & scroll->viewport()->rect() : QRect();
}
// Scrolls the cart panel as the cashier's wheel does until the line's tile
// is wholly in view; that tile.
QWidget* posScrollToCartLine(QWidget* screen, int line) {
    auto* panel = screen->findChild<QWidget*>(QStringLiteral("posCartPanel"));
    auto* scroll = panel ? panel->findChild<QScrollArea*>() : nullptr;
    if (!scroll) return nullptr;
    QScrollBar* bar = scroll->verticalScrollBar();
    for (int tries = 0; tries < 400; ++tries) {
        const QList<QPointer<QWidget>> tiles = posShownCartTiles(screen);
        QWidget* tile = tiles.value(line);
        if (tile && posShownPart(tile).size() == tile->size()) return tile;
        // Up while the line is above the first tile in view, down otherwise.
        int firstShown = -1;
        for (int i = 0; i < tiles.size() && firstShown < 0; ++i)
            if (tiles[i] && !posShownPart(tiles[i]).isEmpty()) firstShown = i;
        const bool up = tile ? tile->mapTo(scroll->viewport(), QPoint()).y() < 0 : firstShown >= 0 && line < firstShown;
        const int step = bar->singleStep() * 3;
        bar->setValue(bar->value() + (up ? -step : step));
        QCoreApplication::processEvents();
    }
    return nullptr;
}
// The line's tile wholly in the cart's view.
bool posLineInView(QWidget* screen, int line) {
    const QList<QPointer<QWidget>> tiles = posShownCartTiles(screen);
    return line < tiles.size() && tiles[line] && posShownPart(tiles[line]).size() == tiles[line]->size();
}
} // namespace

TEST_F(PosScreenTest, TheScannedLineComesIntoViewBelowALongCart) {
    PosBackend pos(backend, true, largeCatalogue(40));
    ASSERT_NO_FATAL_FAILURE(openWithSearchFocused());
    const auto inView = [&](int line) { return posLineInView(screen.get(), line); };
    // Far more lines than the cart shows at 720 px: each new one is seen as it is scanned.
    for (int n = 0; n < 14; ++n) {
        posScanBurst(QString("40%1").arg(n, 11, 10, QChar('0')));
        QTRY_COMPARE(screen->cartState().cart.size(), n + 1);
        SCOPED_TRACE(n);
        QTRY_VERIFY_WITH_TIMEOUT(inView(n), 1000);
    }
    EXPECT_FALSE(inView(0)) << "the cart is not long enough to need scrolling";
    // The first product again: its line, at the top, shows its new quantity in view.
    posScanBurst(QString("40%1").arg(0, 11, 10, QChar('0')));
    QTRY_COMPARE(screen->cartState().cart[0]["quantity"].toDouble(), 2.0);
    QTRY_VERIFY(inView(0));
}

namespace {
// The paint events each watched widget received since the last clear.
class PosTilePaints : public QObject {
public:
    void watch(QWidget* w) {
        w->installEventFilter(this);
        painted.insert(w, 0);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++painted[static_cast<QWidget*>(watched)];
        return false;
    }
    QHash<QWidget*, int> painted;
};
} // namespace

// A line scanned under a long cart moves the lines in view up by copying what
// they showed: the window paints the new line, not again every line in view
// (three tiles repainted whole on every scan, more than half of the frame).
// And whatever the cashier does, scans, "+" and "-" and removals in any order,
// the tiles show the cart's lines and the totals the cart's.
TEST_F(PosScreenTest, AScanUnderALongCartPaintsItsOwnLineAndEveryTileShowsTheCart) {
    PosBackend pos(backend, true, largeCatalogue(40));
    ASSERT_NO_FATAL_FAILURE(openWithSearchFocused());
    const auto inView = [&](int line) { return posLineInView(screen.get(), line); };
    const auto scan = [&](int product) { posScanBurst(QString("40%1").arg(product, 11, 10, QChar('0'))); };
    for (int n = 0; n < 10; ++n) {
        scan(n);
        QTRY_COMPARE(screen->cartState().cart.size(), n + 1);
        QTRY_VERIFY(inView(n));
    }
    // Laid out (the column holds its last line), and longer than the view: its scroll bar is in.
    QScrollBar* bar = posCartScroll(posShownCartTiles(screen.get()).constLast())->verticalScrollBar();
    const auto laidOut = [&] {
        QWidget* last = posShownCartTiles(screen.get()).constLast();
        return last->geometry().bottom() < last->parentWidget()->height();
    };
    QTRY_VERIFY(laidOut() && bar->isVisible() && bar->maximum() > 0 && inView(9));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        screen->window()->repaint(); // nothing left to paint from before
        const QList<QPointer<QWidget>> before = posShownCartTiles(screen.get());
        PosTilePaints paints;
        for (QWidget* tile : before)
            if (tile && !posShownPart(tile).isEmpty()) paints.watch(tile);
        ASSERT_GE(paints.painted.size(), 2);
        QPointer<QWidget> pay = screen->findChild<QWidget*>("posCheckout");
        paints.watch(pay);
        const int lines = int(screen->cartState().cart.size());
        scan(10 + round);
        QTRY_COMPARE(screen->cartState().cart.size(), lines + 1);
        QTRY_VERIFY(inView(lines) && paints.painted.value(pay) > 0);
        QCoreApplication::processEvents(); // the frame after it, if any
        for (auto it = paints.painted.cbegin(); it != paints.painted.cend(); ++it) {
            if (it.key() == pay || posShownPart(it.key()).isEmpty()) continue;
            EXPECT_EQ(it.value(), 0) << qPrintable(it.key()->objectName()) << " was painted again";
        }
    }

    const auto fresh = [&] {
        const PosData& data = *screen->posData();
        PosCartState copy = screen->cartState();
        copy.cart.clear();
        for (const QJsonObject& l : screen->cartState().cart) copy.cart.append(l);
        return PosPricing(data.products, data.taxSettings, data.taxRates).totals(copy);
    };
    const auto shownIsTheCart = [&] {
        const QList<QJsonObject>& cart = screen->cartState().cart;
        const QList<QPointer<QWidget>> tiles = posShownCartTiles(screen.get());
        if (tiles.size() > cart.size() || tiles.isEmpty() != cart.isEmpty()) return false;
        // The lines with a tile are one run, with none missing in it (but for
        // the tile with the keyboard's focus, which stays with its line).
        const auto hasTile = [](const QPointer<QWidget>& t) { return t && !t->isAncestorOf(QApplication::focusWidget()); };
        const auto firstTile = std::find_if(tiles.cbegin(), tiles.cend(), hasTile);
        const auto lastTile = std::find_if(tiles.crbegin(), tiles.crend(), hasTile).base();
        if (firstTile < lastTile && !std::all_of(firstTile, lastTile, [](const QPointer<QWidget>& t) { return bool(t); })) return false;
        const QString symbol = screen->posData()->currencySymbol;
        for (int i = 0; i < tiles.size(); ++i) {
            const double qty = cart[i]["quantity"].toDouble(), unit = cart[i]["unit_price"].toDouble();
            // A line with no tile is out of view (the tiles in view are a run
            // with room above and below, checked as the lines are scrolled to).
            if (!tiles[i]) continue;
            if (posTileQuantity(tiles[i]) != ProductsFormat::qty(qty) ||
                tiles[i]->findChild<QLabel*>("posLineTotal")->text() != Money::text(unit * qty, Money::Style::grouped, symbol))
                return false;
        }
        const QString total = screen->formatPrice(fresh().total);
        return screen->findChild<QLabel*>("posTotalValue")->text() == total &&
               qobject_cast<QPushButton*>(screen->findChild<QWidget*>("posCheckout"))->text().endsWith(total) &&
               posCartTilesStacked(tiles);
    };
    ASSERT_TRUE(shownIsTheCart());
    quint32 seed = 84;
    const auto next = [&](quint32 below) { return (seed = seed * 1103515245u + 12345u) / 65536u % below; };
    for (int step = 0; step < 30; ++step) {
        const int n = int(screen->cartState().cart.size());
        const quint32 what = n == 0 ? 0 : next(4);
        const int at = n == 0 ? 0 : int(next(quint32(n)));
        SCOPED_TRACE(testing::Message() << "step " << step << ", change " << what << " at " << at);
        const QList<QJsonObject> was = screen->cartState().cart;
        if (what == 0) {
            searchField()->setFocus();
            scan(int(next(40)));
        } else {
            const char* button = what == 1 ? "posLinePlus" : what == 2 ? "posLineMinus" : "posLineRemove";
            QWidget* tile = posScrollToCartLine(screen.get(), at);
            ASSERT_TRUE(tile);
            QTest::mouseClick(tile->findChild<QToolButton*>(button), Qt::LeftButton);
        }
        QTRY_VERIFY(screen->cartState().cart != was || what == 2);
        QTRY_VERIFY(shownIsTheCart());
    }
}

TEST_F(PosScreenTest, AScanNeitherLaysOutNorRepaintsTheGridBeyondTheCardWhoseStockMoved) {
    PosBackend pos(backend);
    for (const QSize size : {QSize(1280, 720), QSize(1280, 900)}) { // the short window hides the scan chips
        SCOPED_TRACE(size.height());
        open(size);
        QAbstractItemView* grid = screen->productGrid();
        searchField()->setFocus();
        QTRY_VERIFY(searchField()->hasFocus());
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
        PosPaintWatch watch(grid, screen->findChild<QWidget*>("posCheckout"));
        // Products 1 and 2 are not tracked, 3 is (its card shows what is left).
        const QRect trackedCard = grid->visualRect(grid->model()->index(2, 0));
        ASSERT_TRUE(grid->viewport()->rect().contains(trackedCard));
        const struct {
            const char* code;
            bool cardPainted;
        } scans[] = {{"4000000001", false}, {"4000000003", true}, {"4000000001", false}, {"4000000003", true}, {"4000000002", false}};
        const auto articles = [&] {
            double n = 0;
            for (const auto& line : screen->cartState().cart) n += line["quantity"].toDouble();
            return n;
        };
        double expected = 0;
        for (const auto& scan : scans) {
            SCOPED_TRACE(scan.code);
            watch.clear();
            posScanBurst(scan.code);
            expected += 1;
            QTRY_COMPARE(articles(), expected);
            // The frame that shows the new total has painted every card it paints.
            QTRY_VERIFY(watch.payPainted);
            EXPECT_EQ(watch.gridResized, 0);
            if (scan.cardPainted) {
                EXPECT_FALSE(watch.gridPainted.isEmpty());
                EXPECT_TRUE(QRegion(trackedCard).contains(watch.gridPainted.boundingRect()));
            } else {
                EXPECT_TRUE(watch.gridPainted.isEmpty()) << watch.gridPainted.boundingRect().width();
            }
        }
        ASSERT_EQ(screen->cartState().cart.size(), 3);
        EXPECT_EQ(screen->cartState().cart[1]["quantity"].toDouble(), 2.0);
        // Neither the scans nor emptying the field after them filtered the grid to other rows.
        EXPECT_EQ(resets.size(), 0);
        // Taking the tracked line out shows its whole stock again.
        watch.clear();
        screen->removeLine(1);
        QTRY_VERIFY(watch.payPainted);
        EXPECT_FALSE(watch.gridPainted.isEmpty());
        EXPECT_TRUE(QRegion(trackedCard).contains(watch.gridPainted.boundingRect()));
        screen->newSale();
        screen.reset();
    }
}

TEST_F(PosScreenTest, FastScanBurstsIntoALargeCatalogueAreNeitherLostNorGlued) {
    const int count = 10000;
    PosBackend pos(backend, true, largeCatalogue(count));
    open();
    ASSERT_EQ(screen->posData()->products.size(), count);
    searchField()->setFocus();
    QTRY_VERIFY(searchField()->hasFocus());
    QList<qint64> expected;
    for (int n = 0; n < 30; ++n) {
        const int index = (n * 337 + 11) % count;
        expected.append(index + 1);
        posScanBurst(QString("40%1").arg(index, 11, 10, QChar('0')));
        if (n % 10 == 9) {
            // Typed keys between the scans filter the grid key by key, once
            // the gap of a burst has shown they are no scan.
            posTypeKey('o'); // Honey, Coffee, Oil, Soap
            QTRY_COMPARE(screen->visibleProductCount(), count / 2);
            posTypeKey('i');
            QTRY_COMPARE(screen->visibleProductCount(), count / 8);
            posTypeKey('l');
            QTRY_COMPARE(screen->visibleProductCount(), count / 8);
            QTest::keyClick(searchField(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(searchField(), Qt::Key_Backspace);
            EXPECT_EQ(screen->visibleProductCount(), count);
        }
    }
    // Thirty lines priced on a loaded machine take a while; none may be missing.
    QTRY_COMPARE_WITH_TIMEOUT(screen->cartState().cart.size(), 30, 30000);
    ASSERT_EQ(screen->cartState().cart.size(), 30);
    QList<qint64> got;
    for (const auto& line : screen->cartState().cart) {
        got.append(line["product_id"].toInteger());
        EXPECT_EQ(line["quantity"], 1) << line["product_id"].toInteger();
    }
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(CorvantaSnackBar::current(screen.get())); // no code was read as unknown
    EXPECT_TRUE(searchField()->text().isEmpty());
}

TEST_F(PosScreenTest, AScanLeavesTheGridAloneFromItsFirstKey) {
    // A scan's first key filtered the whole catalogue at once (the burst was
    // only known at its second key), and its end brought every card back: the
    // grid laid all its cards out twice a scan.
    const int count = 2000;
    PosBackend pos(backend, true, largeCatalogue(count));
    open();
    ASSERT_EQ(screen->posData()->products.size(), count);
    searchField()->setFocus();
    QTRY_VERIFY(searchField()->hasFocus());
    QTRY_COMPARE(screen->visibleProductCount(), count);
    int resets = 0;
    QObject::connect(screen->productGrid()->model(), &QAbstractItemModel::modelReset, screen.get(), [&] { ++resets; });
    const struct {
        const char* code;
        int lines; // cart lines afterwards
    } scans[] = {{"4000000000017", 1}, {"99999999999", 1}, {"4000000001234", 2}};
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.code);
        posScanBurst(QString::fromLatin1(scan.code));
        QTRY_COMPARE_WITH_TIMEOUT(screen->cartState().cart.size(), scan.lines, 10000);
        QTest::qWait(3 * PosWedgeInput::burstGapMs);
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(screen->visibleProductCount(), count);
    }
    // A person's key still filters, once the gap has passed.
    posTypeKey('9');
    EXPECT_EQ(screen->visibleProductCount(), count);
    QTRY_VERIFY(screen->visibleProductCount() < count);
    EXPECT_EQ(resets, 1);
    // The search emptied brings every card back in place in the same turn: the
    // grid does not lay its cards out again, a batch at a time, over the turns
    // that follow (a scan's end would pay for them).
    QAbstractItemView* grid = screen->productGrid();
    searchField()->clear();
    ASSERT_EQ(screen->visibleProductCount(), count);
    const QModelIndex last = grid->model()->index(count - 1, 0);
    grid->scrollTo(last);
    const QRect lastCard = grid->visualRect(last);
    ASSERT_FALSE(lastCard.isEmpty());
    EXPECT_TRUE(grid->viewport()->rect().contains(lastCard));
    EXPECT_EQ(grid->indexAt(lastCard.center()), last);
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
}


namespace {
// The process's resident memory, in KiB (0 where /proc is not there).
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
} // namespace

namespace {
// Counts the widgets polished under a widget (each one built and styled).
class PosPolishes : public QObject {
public:
    explicit PosPolishes(QWidget* under) : under_(under) { qApp->installEventFilter(this); }
    ~PosPolishes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Polish && watched->isWidgetType() && under_->isAncestorOf(static_cast<QWidget*>(watched)))
            ++count;
        return false;
    }
    int count = 0;

private:
    QWidget* under_;
};
QString posTileName(QWidget* tile) { return tile->findChild<CorvantaText*>()->text(); }
} // namespace

// A tile built and styled for each line cost a scan under a long cart more
// than a frame, and some 130 kB a line kept after the cart was emptied: a
// long cart holds the tiles of the lines near its view, and a line scanned
// into it fills one of those.
TEST_F(PosScreenTest, AScanUnderA200LineCartBuildsAndStylesNoTile) {
    const int lines = 200;
    PosBackend pos(backend, true, largeCatalogue(lines + 1));
    open();
    const PosProductList& products = screen->posData()->products;
    QTest::qWait(50);
#if defined(__GLIBC__)
    malloc_trim(0); // what earlier tests freed is not there for the lines to reuse
#endif
    const qint64 residentBefore = residentKiB();
    for (int i = 0; i < lines; ++i) screen->addToCart(products.at(i));
    ASSERT_EQ(screen->cartState().cart.size(), lines);
#if !defined(__SANITIZE_ADDRESS__)
    // Some 200 KiB a tile was 40 MiB for this cart.
    EXPECT_LT(residentKiB() - residentBefore, 20 * 1024) << "KiB for the cart's lines";
#endif
    searchField()->setFocus();
    QTRY_VERIFY(searchField()->hasFocus() && posLineInView(screen.get(), lines - 1));
    QWidget* panel = screen->findChild<QWidget*>("posCartPanel");
    const auto tiles = [&] { return panel->findChildren<PosCartItemTile*>().size(); };
    const qsizetype held = tiles();
    EXPECT_LT(held, 20) << "a tile for every line";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = int(screen->cartState().cart.size());
        PosPolishes polished(panel);
        posScanBurst(QString("40%1").arg(round == 0 ? lines : 7, 11, 10, QChar('0')));
        if (round == 0) {
            QTRY_COMPARE(screen->cartState().cart.size(), before + 1);
            QTRY_VERIFY(posLineInView(screen.get(), before));
            QWidget* tile = posShownCartTiles(screen.get()).value(before);
            EXPECT_EQ(posTileName(tile), products.name(lines));
            EXPECT_EQ(posTileQuantity(tile), "1");
        } else { // a line far above the view: it comes into view with its new quantity
            QTRY_COMPARE(screen->cartState().cart[7]["quantity"].toDouble(), 2.0);
            QTRY_VERIFY(posLineInView(screen.get(), 7));
            EXPECT_EQ(posTileName(posShownCartTiles(screen.get()).value(7)), products.name(7));
            EXPECT_EQ(posTileQuantity(posShownCartTiles(screen.get()).value(7)), "2");
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(polished.count, 0) << "widgets built and styled for the scan";
        EXPECT_EQ(tiles(), held);
    }
    screen->newSale();
    QTRY_VERIFY(posShownCartTiles(screen.get()).isEmpty());
    EXPECT_EQ(tiles(), held);
}

// However far the cart is scrolled, each tile in view shows its own line and
// acts on it, and the Tab key goes from one line's controls to the next line's.
TEST_F(PosScreenTest, ALongCartScrolledShowsAndActsOnEachLineOnItsTileAndTabGoesLineByLine) {
    const int lines = 40;
    PosBackend pos(backend, true, largeCatalogue(lines));
    open();
    const PosProductList& products = screen->posData()->products;
    for (int i = 0; i < lines; ++i) screen->addToCart(products.at(i));
    for (const int line : {0, 23, 39, 11, 1}) {
        SCOPED_TRACE(line);
        QWidget* tile = posScrollToCartLine(screen.get(), line);
        ASSERT_TRUE(tile);
        EXPECT_EQ(posTileName(tile), products.name(line));
        QTest::mouseClick(tile->findChild<QToolButton*>("posLinePlus"), Qt::LeftButton);
        QTRY_COMPARE(posTileQuantity(posShownCartTiles(screen.get()).value(line)), QString("2"));
        EXPECT_EQ(screen->cartState().cart[line]["quantity"].toDouble(), 2.0);
        const QList<QPointer<QWidget>> shown = posShownCartTiles(screen.get());
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i]) EXPECT_EQ(posTileName(shown[i]), products.name(i)) << "line " << i;
    }
    double added = 0;
    for (const QJsonObject& l : screen->cartState().cart) added += l["quantity"].toDouble();
    EXPECT_EQ(added, lines + 5);
    // From the price button of a line, Tab goes on to the next line's, brought into view.
    QWidget* tile = posScrollToCartLine(screen.get(), 20);
    ASSERT_TRUE(tile);
    tile->findChild<QWidget*>("posLineEditPrice")->setFocus();
    for (int line = 21; line <= 24; ++line) {
        SCOPED_TRACE(line);
        QWidget* from = QApplication::focusWidget();
        do QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        while (QApplication::focusWidget()->objectName() != QLatin1String("posLineEditPrice") && QApplication::focusWidget() != from);
        QWidget* next = posShownCartTiles(screen.get()).value(line);
        ASSERT_TRUE(next) << qPrintable(QApplication::focusWidget()->objectName()) << " in "
                          << qPrintable(QApplication::focusWidget()->parentWidget()->objectName());
        EXPECT_TRUE(next->isAncestorOf(QApplication::focusWidget()));
        QWidget* focused = QApplication::focusWidget();
        QTRY_VERIFY(posShownPart(focused).size() == focused->size());
    }
}

TEST_F(PosScreenTest, TheGridsCardsGoRowAfterRowAndTheArrowsFollowThem) {
    PosBackend pos(backend, true, largeCatalogue(40));
    open();
    QAbstractItemView* grid = screen->productGrid();
    QTRY_COMPARE(screen->visibleProductCount(), 40);
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    int cols = 1;
    while (grid->visualRect(grid->model()->index(cols, 0)).top() == first.top()) ++cols;
    ASSERT_GE(cols, 3);
    for (int row : {1, cols - 1, cols, cols + 1, 39}) {
        SCOPED_TRACE(row);
        const QRect card = grid->visualRect(grid->model()->index(row, 0));
        EXPECT_EQ(card.size(), first.size());
        EXPECT_EQ(card.left(), first.left() + (row % cols) * first.width());
        EXPECT_EQ(card.top(), first.top() + (row / cols) * first.height());
    }
    EXPECT_FALSE(grid->indexAt(QPoint(first.left() + cols * first.width() + 1, first.center().y())).isValid())
        << "beside the last column";
    // From the search field into the cards, then across and down them.
    searchField()->setFocus();
    QTRY_VERIFY(searchField()->hasFocus());
    QTest::keyClick(searchField(), Qt::Key_Down);
    ASSERT_TRUE(grid->hasFocus());
    const struct {
        Qt::Key key;
        int row; // the current card afterwards
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, cols + 1}, {Qt::Key_Left, cols}, {Qt::Key_End, 39},
                 {Qt::Key_Right, 39}, {Qt::Key_Home, 0}, {Qt::Key_Left, 0}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.key);
        QTest::keyClick(grid, move.key);
        EXPECT_EQ(grid->currentIndex().row(), move.row);
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    }
    // The first row's Up goes back to the search field.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_TRUE(searchField()->hasFocus());
}

TEST_F(PosScreenTest, EnglishAndTurkishShowNoFrenchOnTheScreenAndItsSheets) {
    PosBackend pos(backend);
    PosSheetCalls::installDefaults();
    for (const char* language : {"en_US", "tr_TR"}) {
        SCOPED_TRACE(language);
        LocaleController::instance().setFromApiCode(language, false);
        open();
        QStringList french;
        auto look = [&](const char* where) {
            QTest::qWait(50);
            for (const QString& t : posReadableTexts(screen->window()))
                if (posLooksFrench(t)) french << QString::fromUtf8(where) + QStringLiteral(": ") + t;
        };
        screen->addToCart(product(1));
        screen->setCartExtrasExpanded(true);
        screen->setCustomer(9);
        screen->setDiscountType("percentage");
        look("screen");
        screen->handleHidScan("99999999999");
        look("unknown code");
        screen->addToCart(QJsonObject{{"id", 50}, {"name", "Recalled"}, {"is_recalled", true}, {"sale_price", 1}});
        look("recalled");

        auto closeSheet = [&] {
            if (auto* route = CorvantaModalRoute::topmost(screen->window())) route->closeWithoutValue();
            for (auto* page : CorvantaPageRoute::openPages(screen->window())) page->closePage();
            QTRY_VERIFY(CorvantaModalRoute::topmost(screen->window()) == nullptr);
        };
        screen->openPaymentFlow();
        QTRY_VERIFY(screen->window()->findChild<QWidget*>("posPaymentSheet"));
        look("payment sheet");
        closeSheet();
        QTRY_VERIFY(!screen->isCheckoutBusy());

        auto* add = screen->findChild<QToolButton*>("customerAdd");
        ASSERT_NE(add, nullptr);
        add->click();
        look("new customer sheet");
        closeSheet();

        PosSheetCalls::quantitySheet()(screen.get(), product(1), [](std::optional<double>) {});
        look("quantity sheet");
        closeSheet();

        PosSheetCalls::successSheet()(screen.get(), PosSuccessInfo{"€", QStringLiteral("paid"), 77, "V-0077", 10, 2.5, 0, 7.5}, [] {});
        look("success sheet");
        closeSheet();

        PosSheetCalls::closeRegisterSheet()(screen.get(), "€", obj(R"({"id":5,"shop_id":2,"opening_amount":50})"),
                                            [](std::optional<bool>) {});
        look("close register sheet");
        closeSheet();

        PosSheetCalls::openRegisterSheet()(screen.get(), screen->posData()->shops, "€", 2, [](std::optional<QJsonObject>) {});
        look("open register sheet");
        closeSheet();

        PosSheetCalls::batchScan()(screen.get(), "€", ScanCaptureMode::barcode, screen->posData()->products,
                                   [](const QJsonObject&, std::optional<qint64>, std::function<void()> added) { added(); }, [] {});
        look("scan screen");
        closeSheet();

        EXPECT_TRUE(french.isEmpty()) << french.join("\n").toStdString();
        screen.reset();
    }
}

TEST_F(PosScreenTest, CustomerChooserSearchesOnDemandAndKeepsTheChosenAndTheCreatedOne) {
    PosBackend pos(backend);
    // The backend answers with a customer whose id was already chosen.
    backend.on("POST", "/api/pos-customers.php",
               FakeResponse::json(obj(R"({"success":true,"data":{"id":12,"first_name":"Grace","last_name":"Brewster"}})")));
    LocaleController::instance().setFromApiCode("en_US", false);
    open();
    EXPECT_TRUE(screen->posData()->customers.isEmpty()) << "no customer list comes with the catalogue";
    EXPECT_EQ(backend.countOf("/api/pos-customers.php"), 0) << "nothing is searched before the cashier asks";
    screen->setCartExtrasExpanded(true);
    CorvantaSearchSelectField* field = nullptr;
    QTRY_VERIFY((field = screen->findChild<CorvantaSearchSelectField*>("customerDropdown")) && field->isVisible());
    EXPECT_EQ(field->shownText(), "No customer");
    auto* hint = screen->findChild<QWidget*>("customerHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());

    // Typed text is searched on the backend; the picked customer is selected and named.
    chooseCustomer("hop", 12);
    const RecordedRequest asked = backend.requestsTo("/api/pos-customers.php").last();
    EXPECT_EQ(asked.method, "GET");
    EXPECT_EQ(asked.queryValue("customer_search"), "hop");
    QTRY_VERIFY((hint = screen->findChild<QWidget*>("customerHint")) && hint->isVisible());
    EXPECT_EQ(qobject_cast<CorvantaText*>(hint)->text(), "Customer selected for this cart");
    EXPECT_EQ(field->shownText(), "Grace Hopper");
    EXPECT_EQ(screen->selectedCustomerLabel(), "Grace Hopper");
    EXPECT_TRUE(screen->cartExtrasSummary().startsWith("Grace Hopper"));

    // Choosing "No customer" clears the cart's customer.
    QTest::mouseClick(field->box(), Qt::LeftButton);
    QWidget* none = nullptr;
    QTRY_VERIFY((none = screen->window()->findChild<QWidget*>("selectOption0")) && none->isVisible());
    QTest::mouseClick(none, Qt::LeftButton);
    QTRY_VERIFY(!screen->cartState().selectedCustomerId);
    EXPECT_EQ(field->shownText(), "No customer");

    // Creating a customer whose id is known replaces that entry and selects it.
    auto* add = screen->findChild<QToolButton*>("customerAdd");
    ASSERT_NE(add, nullptr);
    add->click();
    QLineEdit* first = nullptr;
    QTRY_VERIFY((first = screen->window()->findChild<QLineEdit*>("customer_first_name")) && first->isVisible());
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    posTypeText("Grace");
    auto* last = screen->window()->findChild<QLineEdit*>("customer_last_name");
    ASSERT_NE(last, nullptr);
    last->setFocus();
    QTRY_VERIFY(last->hasFocus());
    posTypeText("Brewster");
    auto* create = screen->window()->findChild<QPushButton*>("customerSubmit");
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_COMPARE(screen->cartState().selectedCustomerId, 12);
    QTRY_VERIFY(CorvantaSnackBar::current(screen.get()) != nullptr);
    EXPECT_EQ(CorvantaSnackBar::current(screen.get())->text(), "Grace Brewster added to cart");
    QTRY_COMPARE(field->shownText(), "Grace Brewster");
    EXPECT_EQ(screen->posData()->customers.size(), 1); // replaced, not appended
    EXPECT_EQ(screen->selectedCustomerLabel(), "Grace Brewster");

    // A cart brought back with a customer this program never saw keeps it, by number.
    screen->setCustomer(77);
    QTRY_COMPARE(field->shownText(), "Customer #77");
    EXPECT_EQ(screen->selectedCustomerLabel(), "Customer #77");
}

// The customer stays selected after a sale, by name, also on a till opened again.
TEST_F(PosScreenTest, TheCustomerKeptAfterASaleKeepsItsName) {
    PosBackend pos(backend);
    payTheTotalAtOnce();
    LocaleController::instance().setFromApiCode("en_US", false);
    open();
    // Chosen from the keyboard: typed, then the arrows down to the one found, then Enter.
    screen->setCartExtrasExpanded(true);
    CorvantaSearchSelectField* chooser = nullptr;
    QTRY_VERIFY((chooser = screen->findChild<CorvantaSearchSelectField*>("customerDropdown")) && chooser->isVisible());
    QTest::mouseClick(chooser->box(), Qt::LeftButton);
    QLineEdit* search = nullptr;
    QTRY_VERIFY((search = screen->window()->findChild<QLineEdit*>("selectSearch")) && search->isVisible());
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    // The rows of the answer shown (those of earlier answers are on their way out).
    auto row = [&](const char* name) -> QWidget* {
        for (QWidget* w : screen->window()->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    };
    posTypeText("hop");
    QTRY_VERIFY(!backend.requestsTo("/api/pos-customers.php").isEmpty() &&
                backend.requestsTo("/api/pos-customers.php").last().queryValue("customer_search") == "hop" &&
                !row("selectOption2"));
    QTRY_VERIFY(row("selectOption1"));
    QTest::keyClick(search, Qt::Key_Down);
    QTRY_COMPARE(QApplication::focusWidget(), row("selectOption0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_COMPARE(QApplication::focusWidget(), row("selectOption1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(screen->cartState().selectedCustomerId, 12);
    screen->addToCart(product(1));
    screen->openPaymentFlow();
    QTRY_VERIFY_WITH_TIMEOUT(screen->cartState().cart.isEmpty() && !screen->isCheckoutBusy(), 8000);
    EXPECT_EQ(screen->cartState().selectedCustomerId, 12);
    EXPECT_EQ(screen->selectedCustomerLabel(), "Grace Hopper");
    // The program started again (nothing kept but the stored cart) names it too.
    screen.reset();
    restartClient();
    PosScreen::forgetKeptCatalogueForTesting();
    open();
    ASSERT_EQ(screen->cartState().selectedCustomerId, 12);
    QTRY_COMPARE(screen->selectedCustomerLabel(), std::optional<QString>("Grace Hopper"));
    screen->setCartExtrasExpanded(true);
    CorvantaSearchSelectField* field = nullptr;
    QTRY_VERIFY((field = screen->findChild<CorvantaSearchSelectField*>("customerDropdown")) && field->isVisible());
    QTRY_COMPARE(field->shownText(), "Grace Hopper");
}

namespace {
// The payment sheet, cancelled at once, keeps the customer it is told of (a
// customer always allows credit).
void sheetTellsTheCustomer(std::optional<QString>& told) {
    PosSheetCalls::paymentSheet() = [&told](QWidget*, const PosCheckoutSummary& sale, const QString&,
                                            std::function<void(std::optional<PosCheckoutPayment>)> done) {
        told = sale.customerLabel;
        EXPECT_TRUE(sale.allowCredit);
        done(std::nullopt);
    };
}
} // namespace

// The customer chosen on another device of the register comes with the live
// cart by name: the till shows it, and tells the payment sheet, never as
// "Client #43" (a sign-out and sign-in brings the cart back from there).
TEST_F(PosScreenTest, ACustomerPulledWithTheLiveCartIsShownByName) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("fr_FR", false);
    std::optional<QString> told;
    sheetTellsTheCustomer(told);
    open();
    QJsonObject remote = PosCartSyncService::buildPayload(PosCartState{});
    remote["cart"] = QJsonArray{obj(R"({"product_id":1,"quantity":1,"unit_price":2.5})")};
    remote["selectedCustomerId"] = 43;
    remote["customer"] = obj(R"({"id":43,"first_name":"Awa","last_name":"Diop"})");
    pos.otherDevicePushes(remote);
    QTRY_COMPARE_WITH_TIMEOUT(screen->cartState().selectedCustomerId, 43, 5000);
    EXPECT_EQ(screen->selectedCustomerLabel(), std::optional<QString>("Awa Diop"));
    QLabel* shown = nullptr;
    QTRY_VERIFY((shown = screen->findChild<QLabel*>("posCartCustomer")) && shown->isVisible());
    EXPECT_EQ(shown->text(), "Client : Awa Diop");
    screen->openPaymentFlow();
    EXPECT_EQ(told, std::optional<QString>("Awa Diop"));
    // This till's own changes push the record along for the other devices.
    screen->addToCart(product(2));
    QTRY_VERIFY_WITH_TIMEOUT(!pos.cartRequests("PUT").isEmpty(), 5000);
    const QJsonObject pushed = pos.cartRequests("PUT").last().json().value("cart").toObject();
    EXPECT_EQ(pushed.value("customer").toObject().value("last_name"), "Diop");
}

// Leaving the register open or a cart unpaid is never done without a word.
TEST_F(PosScreenTest, ClosingTheRegisterOrTheProgramWithAnUnpaidCartSaysSo) {
    PosBackend pos(backend);
    PosSheetCalls::installDefaults(); // the real closing sheet
    LocaleController::instance().setFromApiCode("en_US", false);
    open();
    screen->addToCart(product(1));
    QWidget* win = screen->window();
    auto dialogSays = [&](const QString& message) {
        QWidget* shown = nullptr;
        if (!QTest::qWaitFor([&] { return (shown = win->findChild<QWidget*>("dialogMessage")) && shown->isVisible(); }, 5000))
            return false;
        auto* text = qobject_cast<CorvantaText*>(shown);
        return text && text->text() == message;
    };
    auto answer = [&](const char* button) {
        QWidget* b = win->findChild<QWidget*>(button);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE(CorvantaModalRoute::topmost(win) == nullptr || win->findChild<QWidget*>("posCloseRegisterSheet") != nullptr, true);
    };
    screen->closeRegisterDialog();
    EXPECT_TRUE(dialogSays("The cart holds 1 line not yet paid."));
    answer("cancelButton");
    EXPECT_EQ(win->findChild<QWidget*>("posCloseRegisterSheet"), nullptr);
    screen->closeRegisterDialog();
    EXPECT_TRUE(dialogSays("The cart holds 1 line not yet paid."));
    answer("confirmButton");
    QTRY_VERIFY(win->findChild<QWidget*>("posCloseRegisterSheet"));
    CorvantaModalRoute::topmost(win)->dismiss();
    QTRY_COMPARE(CorvantaModalRoute::topmost(win), nullptr);

    // Quitting the program: it says what is left open, and quits only when told to.
    EXPECT_FALSE(win->close());
    EXPECT_TRUE(dialogSays("The register is still open: close it to count the drawer.\nThe cart holds 1 line not yet paid."));
    EXPECT_TRUE(win->isVisible());
    answer("confirmButton");
    QTRY_VERIFY(!win->isVisible());
}

TEST_F(PosScreenTest, CardPicturesComeThroughTheSharedCacheWithTheSession) {
    withStoredCookie("PHPSESSID=pos1");
    restartClient();
    KitImageCache::instance().clear();
    QJsonArray products = sampleProducts();
    QJsonObject first = products[0].toObject();
    first.insert("image_url", "storage/uploads/p1.png");
    products[0] = first;
    QJsonObject second = products[1].toObject();
    second.insert("image_url", "http://pictures.elsewhere.test/p2.png");
    products[1] = second;
    PosBackend pos(backend, true, products);
    QImage picture(6, 6, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    backend.on("GET", "/api/media.php", FakeResponse::raw(png, "image/png"));
    open();
    const QString url = ApiService::resolveAssetUrl("storage/uploads/p1.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return KitImageCache::instance().pixmap(url) != nullptr; }, 5000));
    // One download, with the session; the other host's picture is never asked for.
    ASSERT_EQ(backend.countOf("/api/media.php"), 1);
    EXPECT_TRUE(backend.requestsTo("/api/media.php")[0].header("cookie").contains("PHPSESSID=pos1"));
}

TEST_F(PosScreenTest, QuickActionChipsKeepTheirIconsAndWholeLabelsAndScrollSideways) {
    PosBackend pos(backend);
    open();
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        screen->resize(size);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        int chips = 0;
        for (const char* name : {"posHoldChip", "posPendingChip", "posNewSaleChip"}) {
            auto* chip = screen->findChild<KitChip*>(QLatin1String(name));
            ASSERT_NE(chip, nullptr) << name;
            ++chips;
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << name << " squeezed";
            for (auto* text : chip->findChildren<CorvantaText*>()) {
                EXPECT_FALSE(text->isElided()) << name << ": " << text->shownText().toStdString();
                EXPECT_GT(text->width(), 0) << name << ": its icon or label is gone";
            }
        }
        EXPECT_EQ(chips, 3);
        saveScreenshot(screen.get(), QString("pos_screen_chips_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(PosScreenTest, SmallWindowsShowTwoWholeRowsOfProductCards) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("en_US", false);
    open({800, 600});
    screen->addToCart(product(1));
    // 800x570 is what a window manager's title bar leaves of an 800x600 window.
    for (QSize size : {QSize(800, 600), QSize(800, 570), QSize(1024, 768), QSize(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        screen->resize(size);
        QAbstractItemView* grid = screen->productGrid();
        // The grid lays its cards out again after the resize: wait for it to fit the new size.
        QTRY_VERIFY(grid->visualRect(grid->model()->index(0, 0)).isValid() &&
                    grid->visualRect(grid->model()->index(0, 0)).right() <= grid->viewport()->width());
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        ASSERT_TRUE(first.isValid());
        // Two whole rows of cards, names and prices included, in the visible grid.
        EXPECT_GE(first.top(), 0);
        EXPECT_LE(first.top() + 2 * first.height(), grid->viewport()->height() + 1)
            << "grid " << grid->viewport()->height() << " card " << first.height();
        EXPECT_GE(first.height(), 120);
        saveScreenshot(screen.get(), QString("pos_screen_unscrolled_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(PosScreenTest, TheNextCustomersFirstScanClosesTheSuccessSheetAndStartsTheNextSale) {
    PosBackend pos(backend);
    PosSheetCalls::installDefaults(); // the real success sheet
    payTheTotalAtOnce();
    open();
    screen->addToCart(product(1));
    screen->openPaymentFlow();
    QTRY_VERIFY_WITH_TIMEOUT(screen->window()->findChild<QWidget*>("posSaleSuccessSheet"), 8000);
    QTRY_COMPARE(QApplication::focusWidget(), screen->window()->findChild<QWidget*>("successNewSale"));
    ASSERT_TRUE(screen->cartState().cart.isEmpty());

    // The scanner sends the next item's code while the sheet still shows: nothing of it is lost.
    for (const QChar ch : QStringLiteral("4000000002")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(screen->cartState().cart.size(), 1);
    EXPECT_EQ(screen->cartState().cart[0]["product_id"], 2);
    EXPECT_EQ(CorvantaModalRoute::topmost(screen->window()), nullptr) << "the success sheet closed";
    EXPECT_EQ(backend.countOf("/api/pos-sales.php"), 1);

    // The next sale's success sheet goes with Escape too, wherever the focus went.
    screen->openPaymentFlow();
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/pos-sales.php"), 2, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaModalRoute::topmost(screen->window()) &&
                                 CorvantaModalRoute::topmost(screen->window())->findChild<QWidget*>("posSaleSuccessSheet"),
                             8000);
    searchField()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(CorvantaModalRoute::topmost(screen->window()), nullptr);

    // Another sheet keeps its keys: a sheet opened during the sale is no end-of-sale sheet.
    screen->addToCart(product(2));
    auto* other = showCorvantaConfirmDialog(screen.get(), "?", "OK", [](std::optional<bool>) {});
    QTRY_VERIFY(CorvantaModalRoute::topmost(screen->window()) == other);
    for (const QChar ch : QStringLiteral("4000000004")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    EXPECT_EQ(CorvantaModalRoute::topmost(screen->window()), other);
    EXPECT_EQ(screen->cartState().cart.size(), 1);
    other->dismiss();
}

TEST_F(PosScreenTest, NewSaleChipAsksBeforeEmptyingAFilledCart) {
    PosBackend pos(backend);
    open();
    auto* chip = screen->findChild<QWidget*>("posNewSaleChip");
    ASSERT_NE(chip, nullptr);
    auto press = [&] { QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center()); };
    press(); // an empty cart: nothing to ask
    EXPECT_EQ(CorvantaModalRoute::topmost(screen->window()), nullptr);
    screen->addToCart(product(1));
    // A button of the question now asked (the last one's may still wait for deletion).
    auto answer = [&](const char* name) {
        QPushButton* b = nullptr;
        QTRY_VERIFY(CorvantaModalRoute::topmost(screen->window()) &&
                    (b = CorvantaModalRoute::topmost(screen->window())->findChild<QPushButton*>(name)));
        b->click();
    };
    press();
    answer("cancelButton");
    QTRY_VERIFY(CorvantaModalRoute::topmost(screen->window()) == nullptr);
    EXPECT_EQ(screen->cartState().cart.size(), 1) << "kept when the cashier says no";
    press();
    answer("confirmButton");
    QTRY_VERIFY(screen->cartState().cart.isEmpty());
}

// The hold chip can only be pressed with something to hold; the held sales
// are listed as cards and the one tapped is resumed into the cart.
TEST_F(PosScreenTest, HeldSalesListResumesTheTappedSaleAndHoldWaitsForACart) {
    PosBackend pos(backend);
    backend.on("GET", "/api/pos-sales.php", [](const RecordedRequest& r) {
        if (r.queryValue("pending") == "1")
            return FakeResponse::json(QJsonObject{
                {"success", true},
                {"data", QJsonArray{obj(R"({"id":31,"sale_number":"V-0031","customer_name":"Ada","total":5})"),
                                    obj(R"({"id":32,"sale_number":"V-0032","total":16.5})")}}});
        if (r.queryValue("id") == "32")
            return FakeResponse::json(QJsonObject{
                {"success", true},
                {"data", obj(R"({"id":32,"sale_number":"V-0032","items":[{"product_id":1,"product_name":"Chocolate bar",
                              "quantity":3,"unit_price":2.5}]})")}});
        return FakeResponse::json(QJsonObject{{"success", false}, {"message", "not found"}}, 404);
    });
    open();
    auto* hold = screen->findChild<QWidget*>("posHoldChip");
    ASSERT_NE(hold, nullptr);
    EXPECT_FALSE(hold->isEnabled()) << "an empty cart has nothing to hold";
    screen->addToCart(product(2));
    EXPECT_TRUE(hold->isEnabled());
    screen->clearCart();
    EXPECT_FALSE(hold->isEnabled());

    auto* pending = screen->findChild<QWidget*>("posPendingChip");
    QTest::mouseClick(pending, Qt::LeftButton, {}, pending->rect().center());
    QListView* list = nullptr;
    QTRY_VERIFY((list = screen->window()->findChild<QListView*>("posPendingSales")) && list->isVisible());
    const QStringList titles = rowTitles(list);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles.at(0).contains("V-0031")) << titles.join(" | ").toStdString();
    clickRow(list, 1);
    QTRY_COMPARE(screen->cartState().resumedSaleId, std::optional<qint64>(32));
    ASSERT_EQ(screen->cartState().cart.size(), 1);
    EXPECT_DOUBLE_EQ(screen->cartState().cart.first().value("quantity").toDouble(), 3);
    QTRY_VERIFY(CorvantaModalRoute::topmost(screen->window()) == nullptr);
}

TEST_F(PosScreenTest, CardsShowTheExactPriceInTheInterfacesMoneyFormat) {
    QJsonArray products = sampleProducts(); // French, the fallback language
    for (const auto& [i, price] : {std::pair{0, 2.5}, {1, 0.9}, {2, 16.5}}) {
        QJsonObject p = products[i].toObject();
        p["sale_price"] = price;
        products[i] = p;
    }
    PosBackend pos(backend, true, products);
    open();
    const QStringList expected{"2,50 €", "0,90 €", "16,50 €"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(posCardPrice(products[i].toObject()["sale_price"].toDouble(), "€"), expected[i]);
    // The cart charges what the card says, written the same way.
    screen->addToCart(product(3));
    QTRY_VERIFY(screen->findChild<QLabel*>("posLineTotal"));
    EXPECT_EQ(screen->findChild<QLabel*>("posLineTotal")->text(), "16,50 €");
    EXPECT_EQ(screen->findChild<QLineEdit*>("posLinePrice")->text(), "16,50");
    EXPECT_FALSE(saveScreenshot(screen.get(), "pos_grid_exact_prices_1280x720").isEmpty());
    screen->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(screen.get(), "pos_grid_exact_prices_800x600").isEmpty());
}

TEST_F(PosScreenTest, ACompletedSaleCountsTowardsTheRatingPromptOnceItsSheetClosesAndAHeldOneDoesNot) {
    PosBackend pos(backend);
    QList<PositiveAction> counted;
    ScreenRegistry::route(Routes::positiveAction, ScreenRegistry::Handler<PositiveAction>([&](QWidget*, const PositiveAction& a, RouteDone) {
                              counted << a;
                          }));
    std::function<void()> closeSheet;
    PosSheetCalls::successSheet() = [&](QWidget*, const PosSuccessInfo&, std::function<void()> closed) { closeSheet = std::move(closed); };
    open();

    // Put on hold: no sale ended, nothing counted.
    screen->addToCart(product(1));
    bool held = false;
    screen->completeSale(PosCheckoutPayment{}, true, [&] { held = true; });
    QTRY_VERIFY_WITH_TIMEOUT(held, 8000);
    EXPECT_FALSE(closeSheet);
    EXPECT_TRUE(counted.isEmpty());

    // Paid: counted once, when the success sheet has closed.
    QTRY_VERIFY(!screen->isCheckoutBusy());
    screen->addToCart(product(2));
    PosCheckoutPayment cash;
    cash.amountPaid = 100;
    screen->completeSale(cash, false);
    QTRY_VERIFY_WITH_TIMEOUT(bool(closeSheet), 8000);
    EXPECT_TRUE(counted.isEmpty()) << "counted before the cashier has seen the sale end";
    closeSheet();
    EXPECT_EQ(counted, QList<PositiveAction>{PositiveAction::saleCompleted});
    PosSheetCalls::successSheet() = nullptr;
}

namespace {
// The payment sheet answering at once: the whole total paid in cash.
void payWholeTotalAtOnce() {
    PosSheetCalls::paymentSheet() = [](QWidget*, const PosCheckoutSummary& sale, const QString&,
                                       std::function<void(std::optional<PosCheckoutPayment>)> done) {
        PosCheckoutPayment p;
        p.amountPaid = sale.total;
        done(p);
    };
}
QJsonArray productsWithStockOf3(double stock) {
    QJsonArray products = sampleProducts();
    QJsonObject oil = products[2].toObject();
    oil["stock"] = stock;
    products[2] = oil;
    return products;
}
} // namespace

// What the till sells leaves its stock at once: the card, the guards and the
// catalogue kept for coming back all say so, without reading it again.
TEST_F(PosScreenTest, StockSoldHereLeavesTheTillAtOnceAndStaysWhenComingBack) {
    PosBackend pos(backend);
    payWholeTotalAtOnce();
    open();
    for (int i = 0; i < 3; ++i) screen->addToCart(product(3)); // "Olive oil 1L": 3 in stock
    ASSERT_EQ(screen->cartState().cart.size(), 1);
    QSignalSpy completed(screen.get(), &PosScreen::saleCompleted);
    screen->openPaymentFlow();
    ASSERT_TRUE(completed.wait(5000));
    EXPECT_EQ(screen->posData()->products.record(2).stock, 0);
    EXPECT_EQ(screen->pricing().availableStock({}, 3), 0);
    const QModelIndex card = screen->productGrid()->model()->index(2, 0);
    EXPECT_TRUE(PosProductDelegate::isOutOfStock(screen->posData()->products.record(2), 0));
    EXPECT_TRUE(card.isValid());
    QTRY_VERIFY(!PosCartSyncService::instance().isHeld());
    screen->addToCart(product(3));
    EXPECT_TRUE(screen->cartState().cart.isEmpty());
    EXPECT_TRUE(posReadableTexts(screen.get()).contains("Produit en rupture de stock"));

    screen.reset();
    pos.serveProducts(productsWithStockOf3(0)); // as the backend now has it
    open();
    EXPECT_EQ(screen->posData()->products.record(2).stock, 0); // the kept copy, at once
    QTRY_COMPARE(backend.requestsTo("/api/pos-data.php").size(), 2); // read again behind it
    QTest::qWait(50);
    EXPECT_EQ(screen->posData()->products.record(2).stock, 0);
    EXPECT_EQ(product(3)["stock"], 0);
}

// Stock received (or any product change) in the back office reaches the till:
// it reads its catalogue again when it is shown next, and so does a new screen.
TEST_F(PosScreenTest, BackOfficeWriteIsReadWhenTheTillIsShownAgain) {
    PosBackend pos(backend);
    open();
    screen->hide();
    pos.serveProducts(productsWithStockOf3(10));
    backend.on("POST", "/api/stock-movements.php", FakeResponse::json(QJsonObject{{"success", true}}));
    bool answered = false;
    ApiService::instance().send(ApiCall::post("stock-movements", {{"product_id", 3}, {"quantity", 7}}), nullptr,
                                [&](const ApiResponse&) { answered = true; });
    QTRY_VERIFY(answered);
    EXPECT_EQ(backend.requestsTo("/api/pos-data.php").size(), 1); // nothing is read while the till is not shown
    screen->show();
    QTRY_COMPARE(screen->posData()->products.record(2).stock, 10);
    EXPECT_EQ(backend.requestsTo("/api/pos-data.php").size(), 2);
    EXPECT_EQ(screen->pricing().availableStock({}, 3), 10);

    // Stock received on another device, which this client never saw written:
    // shown again, the till reads it (behind the catalogue it shows).
    screen->hide();
    pos.serveProducts(productsWithStockOf3(14));
    screen->show();
    QTRY_COMPARE(screen->posData()->products.record(2).stock, 14);
    EXPECT_EQ(backend.requestsTo("/api/pos-data.php").size(), 3);
    EXPECT_EQ(screen->pricing().availableStock({}, 3), 14);
    screen.reset();
    open();
    EXPECT_EQ(screen->posData()->products.record(2).stock, 14);
    // The till's own writes (live cart, sales, register) are not back-office changes.
    for (const char* path : {"/api/pos-cart-sync.php", "/api/pos-sales.php", "/api/pos-sessions.php", "/api/auth/login.php"})
        EXPECT_FALSE(PosTillCatalogue::changesCatalogue(path, "POST")) << path;
    EXPECT_TRUE(PosTillCatalogue::changesCatalogue("/api/sale-returns.php", "POST"));
    EXPECT_FALSE(PosTillCatalogue::changesCatalogue("/api/products.php", "GET"));
}

// A new sign-in never gets the catalogue of the last one, and an opened
// register reads the catalogue of its shop.
TEST_F(PosScreenTest, SignOutAndOpeningARegisterReadTheCatalogueAgain) {
    PosBackend pos(backend, /*sessionOpen=*/false);
    open();
    screen.reset();
    ApiService::instance().clearTenantCaches(); // sign-out
    pos.serveProducts(productsWithStockOf3(8));
    open();
    EXPECT_EQ(backend.requestsTo("/api/pos-data.php").size(), 2);
    EXPECT_EQ(screen->posData()->products.record(2).stock, 8);

    pos.serveProducts(productsWithStockOf3(6));
    screen->adoptRegisterSession(obj(R"({"id":5,"shop_id":2})"));
    QTRY_COMPARE(screen->posData()->products.record(2).stock, 6);
    ASSERT_EQ(backend.requestsTo("/api/pos-data.php").size(), 3);
    EXPECT_EQ(backend.requestsTo("/api/pos-data.php").last().queryValue("shop_id"), "2");
}

// The catalogue read without a register is the one of the shop the backend
// answered for: a register opened in that shop asks only what changed and
// leaves the grid as it is; one opened in another shop reads that shop's
// stock whole, and so does going back.
TEST_F(PosScreenTest, ARegisterOpenedInTheCataloguesShopReadsItAgainOnlyForAnotherShop) {
    PosBackend pos(backend, /*sessionOpen=*/false);
    const QHash<QString, double> oilStock{{"2", 3}, {"4", 9}};
    backend.on("GET", "/api/pos-data.php", [&](const RecordedRequest& r) {
        const QString shop = r.query.hasQueryItem("shop_id") ? r.queryValue("shop_id") : QStringLiteral("2");
        QJsonObject data{{"shop_id", shop.toInt()}, {"catalogue_version", 7}, {"currency_symbol", "€"},
                         {"shops", QJsonArray{obj(R"({"id":2,"name":"Main"})"), obj(R"({"id":4,"name":"Station"})")}}};
        data["products"] = r.query.hasQueryItem("changed_since") ? QJsonArray{} : productsWithStockOf3(oilStock.value(shop));
        if (r.query.hasQueryItem("changed_since")) {
            data["changed_since"] = r.queryValue("changed_since").toLongLong();
            data["removed_product_ids"] = QJsonArray{};
        }
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", data}});
    });
    open();
    const auto reads = [&] { return backend.requestsTo("/api/pos-data.php"); };
    ASSERT_EQ(reads().size(), 1);
    ASSERT_EQ(screen->posData()->products.record(2).stock, 3);
    auto* grid = screen->findChild<QListView*>("posProductGrid");
    ASSERT_TRUE(grid && grid->model());

    struct Step {
        qint64 shop;
        bool wholeRead;
        double stock;
    };
    const Step steps[] = {{2, false, 3}, {4, true, 9}, {2, true, 3}};
    qint64 session = 5;
    for (const Step& step : steps) {
        const QString where = QStringLiteral("register opened in shop %1").arg(step.shop);
        const qsizetype before = reads().size();
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
        screen->adoptRegisterSession(QJsonObject{{"id", ++session}, {"shop_id", step.shop}});
        QTRY_VERIFY(reads().size() > before);
        const RecordedRequest asked = reads().last();
        EXPECT_EQ(asked.queryValue("shop_id"), QString::number(step.shop)) << qPrintable(where);
        EXPECT_EQ(!asked.query.hasQueryItem("changed_since"), step.wholeRead) << qPrintable(where);
        if (step.wholeRead) QTRY_COMPARE(resets.size(), 1);
        else QTest::qWait(100);
        EXPECT_EQ(reads().size(), before + 1) << qPrintable(where);
        EXPECT_EQ(screen->posData()->products.record(2).stock, step.stock) << qPrintable(where);
        if (!step.wholeRead) EXPECT_EQ(resets.size(), 0) << qPrintable(where) << ": the grid was laid out again";
    }
}

// After a crash or a restart the kept cart and its sale reference win over
// an older live cart; a kept sale is asked for before anything else, and is
// never posted under a new key.
TEST_F(PosScreenTest, KeptCartAndItsSaleWinOverAnOlderLiveCartAtRestart) {
    struct Case {
        const char* name;
        bool withReference;
        bool recorded;      // the backend holds the kept reference's sale
        bool unpushed;      // the kept cart's last change never reached the live cart
        qint64 keptVersion; // the live cart version the kept cart last matched
        qint64 liveVersion;
        int keptLines, liveLines;
        int expectedLines;
    };
    const Case cases[] = {
        {"sale recorded, its answer lost", true, true, false, 1, 1, 1, 1, 0},
        {"sale not recorded", true, false, false, 1, 1, 1, 1, 1},
        {"a line scanned just before the crash", false, false, true, 1, 1, 2, 1, 2},
        {"another device changed the cart since", false, false, false, 1, 2, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        PosBackend pos(backend);
        payWholeTotalAtOnce();
        const PosProductList catalogue = PosProductList::fromObjects([] {
            QList<QJsonObject> out;
            for (const auto& p : sampleProducts()) out << p.toObject();
            return out;
        }());
        const auto cartOf = [&](int lines) {
            PosCartState s;
            s.selectedShopId = 2;
            for (int i = 0; i < lines; ++i) s.cart << PosCart::newLine(catalogue.at(i), std::nullopt, 1, 2.5 + i * 3);
            return s;
        };
        PosCartState kept = cartOf(c.keptLines);
        kept.liveSessionId = 5;
        kept.liveVersion = c.keptVersion;
        kept.unpushedChange = c.unpushed;
        const QString reference = c.withReference ? kept.ensureSaleReference([] { return QStringLiteral("kept-ref-1"); }) : QString();
        storeSecret(SecureSessionStorage::posCartKey,
                    QString::fromUtf8(QJsonDocument(kept.toStoredJson()).toJson(QJsonDocument::Compact)));
        pos.cart = PosCartSyncService::buildPayload(cartOf(c.liveLines));
        pos.version = c.liveVersion;
        const QJsonObject recordedSale = obj(R"({"id":80,"sale_number":"V-0080","status":"completed","total":2.5})");
        backend.on("GET", "/api/pos-sales.php", [&](const RecordedRequest& r) {
            const bool known = c.recorded && r.queryValue("reference") == reference;
            return FakeResponse::json(QJsonObject{{"success", true}, {"data", known ? QJsonValue(recordedSale) : QJsonValue()}});
        });
        restartClient();
        open();
        EXPECT_EQ(screen->cartState().cart.size(), c.expectedLines);
        const auto lookups = backend.requestsTo("/api/pos-sales.php");
        EXPECT_EQ(lookups.size(), c.withReference ? 1 : 0);
        if (c.withReference && c.recorded) {
            ASSERT_TRUE(screen->lastSale());
            EXPECT_EQ(screen->lastSale()->value("sale_number"), "V-0080");
            QTRY_COMPARE(pos.cartRequests("DELETE").size(), 1);
        } else if (c.withReference) {
            EXPECT_EQ(screen->cartState().saleReference, reference);
            QSignalSpy completed(screen.get(), &PosScreen::saleCompleted);
            screen->openPaymentFlow();
            ASSERT_TRUE(completed.wait(5000));
            const auto posts = backend.requestsTo("/api/pos-sales.php");
            ASSERT_EQ(posts.size(), 2);
            EXPECT_EQ(posts.last().method, "POST");
            EXPECT_EQ(posts.last().header("idempotency-key"), reference.toLatin1());
        } else if (c.unpushed) {
            // The live cart follows the kept one.
            QTRY_COMPARE_WITH_TIMEOUT(pos.cart["cart"].toArray().size(), c.keptLines, 3000);
        }
        screen.reset();
        PosCartSyncService::instance().resetForTesting();
        SecureSessionStorage::instance().clearPosCart();
    }
}

// A cart kept by one user (a session that ended without signing out) is never
// shown to another, of the same company or not; its own user gets it back, as
// does a start that cannot ask who is signed in (offline), and a cart kept
// before its user was written with it.
TEST_F(PosScreenTest, AKeptCartGoesBackOnlyToTheUserWhoLeftIt) {
    PosBackend pos(backend, /*sessionOpen=*/false);
    const auto signedInAs = [](std::optional<qint64> enterprise, qint64 employee) {
        restartClient();
        ApiService::instance().enterpriseId = enterprise;
        ApiService::instance().employeeId = employee;
        ApiService::instance().userType = QStringLiteral("employee");
    };
    struct Case {
        const char* who;
        std::optional<qint64> enterprise;
        qint64 employee;
        bool restored;
    };
    for (const Case& c : {Case{"the same user", 7, 3, true}, Case{"not known yet (offline)", std::nullopt, 0, true},
                          Case{"another employee of the company", 7, 4, false}, Case{"another company", 8, 3, false}}) {
        SCOPED_TRACE(c.who);
        signedInAs(7, 3);
        open();
        screen->addToCart(product(4));
        QTRY_VERIFY(storedSecret(SecureSessionStorage::posCartKey).has_value());
        screen.reset();

        signedInAs(c.enterprise, c.employee);
        open();
        EXPECT_EQ(screen->cartState().cart.size(), c.restored ? 1 : 0);
        if (!c.restored) QTRY_VERIFY(!storedSecret(SecureSessionStorage::posCartKey).has_value());
        screen.reset();
        awaitResult<bool>([](auto cb) { SecureSessionStorage::instance().clearPosCart(nullptr, cb); });
    }
    // Kept before its user was written with it: restored.
    signedInAs(7, 4);
    storeSecret(SecureSessionStorage::posCartKey,
                QJsonDocument(QJsonObject{{"cart", QJsonArray{obj(R"({"product_id":4,"product_name":"Espresso beans","quantity":1,"unit_price":11.5})")}}})
                    .toJson(QJsonDocument::Compact));
    open();
    EXPECT_EQ(screen->cartState().cart.size(), 1);
}

// What a screen reader hears of the till with lines in the cart and of every
// sheet it opens: a name for every control and every sheet, whether each
// choice is the chosen one, and nothing of the till behind an open sheet.
TEST_F(PosScreenTest, AScreenReaderHearsEveryControlOfTheTillAndOfEverySheet) {
    PosBackend pos(backend);
    PosSheetCalls::installDefaults();
    LocaleController::instance().setFromApiCode("en_US", false);
    open();
    for (int id : {1, 2, 4}) screen->addToCart(product(id));
    QTRY_VERIFY(screen->findChild<QWidget*>("posCartLine2"));
    QStringList heardWrong;
    const auto listenTo = [&](const char* where, QWidget* sheetOf = nullptr) {
        QTest::qWait(50);
        const accessible_walk::Heard heard = accessible_walk::heardIn(screen->window());
        for (const QString& w : heard.unnamed) heardWrong << QString::fromUtf8(where) + QStringLiteral(": unnamed ") + w;
        for (const QString& w : heard.unnamedDialogs) heardWrong << QString::fromUtf8(where) + QStringLiteral(": unnamed sheet ") + w;
        for (const QString& w : heard.unstated) heardWrong << QString::fromUtf8(where) + QStringLiteral(": no chosen state ") + w;
        if (!sheetOf) return heard;
        // Behind the sheet the till is not there: not its buttons, not its product grid's cards.
        for (QWidget* w : heard.reached)
            if (!sheetOf->isAncestorOf(w)) heardWrong << QString::fromUtf8(where) + QStringLiteral(": heard behind the sheet ") + w->objectName();
        return heard;
    };
    listenTo("till");
    ASSERT_GT(QAccessible::queryAccessibleInterface(screen->productGrid())->childCount(), 0) << "the grid's cards, with no sheet open";
    // Each line's buttons say what they do to which line.
    QStringList lineNames;
    for (const char* name : {"posLineMinus", "posLinePlus", "posLineEditPrice"})
        for (QWidget* b : screen->findChildren<QWidget*>(name))
            if (b->isVisible()) lineNames << spokenAccessibleName(b); // a tile kept for the next line is not heard
    EXPECT_EQ(lineNames.size(), 9);
    EXPECT_TRUE(lineNames.contains(QStringLiteral("Increase quantity · Green tea"))) << lineNames.join(", ").toStdString();
    EXPECT_TRUE(lineNames.contains(QStringLiteral("Edit price · Basmati rice 5kg"))) << lineNames.join(", ").toStdString();

    const auto topSheet = [&] { return static_cast<QWidget*>(CorvantaModalRoute::topmost(screen->window())); };
    const auto closeSheet = [&] {
        while (auto* route = CorvantaModalRoute::topmost(screen->window())) route->closeWithoutValue();
        for (auto* page : CorvantaPageRoute::openPages(screen->window())) page->closePage();
        QTRY_VERIFY(CorvantaModalRoute::topmost(screen->window()) == nullptr);
    };
    const auto sheetNamed = [&](const char* where) {
        QWidget* sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (sheet = topSheet()) != nullptr; }, 3000)) << where;
        if (!sheet) return;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sheet);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Dialog) << where;
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << where;
        listenTo(where, sheet);
        // The product grid's cards are not there behind the sheet either.
        if (QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(screen->productGrid())) {
            EXPECT_TRUE(grid->state().invisible) << where;
            EXPECT_EQ(grid->childCount(), 0) << where;
        }
        closeSheet();
    };

    screen->openPaymentFlow();
    QTRY_VERIFY(screen->window()->findChild<QWidget*>("payMethod_cash"));
    {
        // The chosen method says so, the others that they are not.
        auto* cash = screen->window()->findChild<QWidget*>("payMethod_cash");
        auto* card = screen->window()->findChild<QWidget*>("payMethod_card");
        ASSERT_TRUE(cash && card);
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(card)->state().checked);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(card)->state().checkable);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(cash)->state().checked);
    }
    sheetNamed("payment sheet");
    QTRY_VERIFY(!screen->isCheckoutBusy());

    PosSheetCalls::openRegisterSheet()(screen.get(), {obj(R"({"id":2,"name":"Main"})"), obj(R"({"id":3,"name":"Annex"})")}, "€", 3,
                                       [](std::optional<QJsonObject>) {});
    QTRY_VERIFY(screen->window()->findChild<QWidget*>("registerShopTile1"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(screen->window()->findChild<QWidget*>("registerShopTile1"))->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(screen->window()->findChild<QWidget*>("registerShopTile0"))->state().checked);
    sheetNamed("open register sheet");

    PosSheetCalls::closeRegisterSheet()(screen.get(), "€", obj(R"({"id":5,"shop_id":2,"opening_amount":50})"), [](std::optional<bool>) {});
    sheetNamed("close register sheet");
    PosSheetCalls::quantitySheet()(screen.get(), product(1), [](std::optional<double>) {});
    sheetNamed("quantity sheet");
    PosSheetCalls::successSheet()(screen.get(), PosSuccessInfo{"€", QStringLiteral("paid"), 77, "V-0077", 10, 2.5, 0, 7.5}, [] {});
    sheetNamed("success sheet");

    ThermalPrinterSettingsSheet::open(screen.get());
    QTRY_VERIFY(screen->window()->findChild<QSlider*>("thermalPaper"));
    {
        // The paper slider says its name and the width in millimetres.
        auto* paper = screen->window()->findChild<QSlider*>("thermalPaper");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(paper);
        EXPECT_EQ(iface->text(QAccessible::Name), "Paper width (mm)");
        QAccessibleValueInterface* value = iface->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), 58);
        EXPECT_EQ(value->maximumValue().toInt(), 80);
        paper->setValue(69);
        EXPECT_EQ(value->currentValue().toInt() % 2, 0) << "on a 2 mm stop";
    }
    sheetNamed("thermal printer sheet");
    A4PrinterSettingsSheet::open(screen.get());
    sheetNamed("A4 printer sheet");

    screen->setCartExtrasExpanded(true);
    CorvantaSearchSelectField* customers = nullptr;
    QTRY_VERIFY((customers = screen->findChild<CorvantaSearchSelectField*>("customerDropdown")) && customers->isVisible());
    QTest::mouseClick(customers->box(), Qt::LeftButton);
    sheetNamed("customer picker");

    showLocalePickerSheet(screen.get(), QStringLiteral("en_US"), [](const QString&) {});
    sheetNamed("language sheet");
    AppReviewModal::show(screen.get(), AppReviewTrigger::saleCompleted);
    sheetNamed("review prompt");
    SaleReturnFormSheet::open(screen.get(), 77, [](std::optional<bool>) {});
    sheetNamed("return sheet");

    EXPECT_TRUE(heardWrong.isEmpty()) << heardWrong.join("\n").toStdString();
}

// A backend that says which version its catalogue answer holds: shown again,
// the till asks only for what changed since its copy, and a line refused for
// stock asks again; the products that did not change are never sent again.
TEST_F(PosScreenTest, ShownAgainTheTillReadsOnlyWhatChangedSinceItsCopy) {
    PosBackend pos(backend);
    qint64 version = 7;
    QJsonArray products = sampleProducts();
    QList<qint64> changedIds; // changed after `version - 1`
    backend.on("GET", "/api/pos-data.php", [&](const RecordedRequest& r) {
        QJsonArray sent;
        QJsonObject data{{"catalogue_version", version}, {"currency_symbol", "€"}, {"shops", QJsonArray{obj(R"({"id":2,"name":"Main"})")}}};
        if (r.query.hasQueryItem("changed_since")) {
            for (const QJsonValue& p : products)
                if (changedIds.contains(p["id"].toInteger())) sent.append(p);
            data["changed_since"] = r.queryValue("changed_since").toLongLong();
            data["removed_product_ids"] = QJsonArray{};
        } else {
            sent = products;
        }
        data["products"] = sent;
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", data}});
    });
    open();
    ASSERT_EQ(screen->posData()->catalogueVersion, 7);
    const int full = int(backend.requestsTo("/api/pos-data.php").size());
    const auto lastAsked = [&] { return backend.requestsTo("/api/pos-data.php").last().queryValue("changed_since"); };

    // Goods received elsewhere: only the oil changed.
    QJsonObject oil = products[2].toObject();
    oil["stock"] = 12;
    products[2] = oil;
    changedIds = {3};
    version = 9;
    screen->hide();
    screen->show();
    QTRY_COMPARE(screen->posData()->products.record(2).stock, 12);
    EXPECT_EQ(lastAsked(), "7");
    EXPECT_EQ(screen->posData()->catalogueVersion, 9);
    EXPECT_EQ(screen->posData()->products.size(), sampleProducts().size());
    EXPECT_EQ(screen->posData()->products.at(0), sampleProducts()[0].toObject());
    EXPECT_EQ(screen->pricing().availableStock({}, 3), 12);

    // Nothing changed: asked from the new version, the grid stays as it is.
    changedIds.clear();
    screen->hide();
    screen->show();
    QTRY_COMPARE(lastAsked(), "9");
    // A line refused for stock asks for what changed (the oil sold out elsewhere).
    oil["stock"] = 0;
    products[2] = oil;
    changedIds = {3};
    version = 10;
    screen->setCartExtrasExpanded(false);
    for (int i = 0; i < 12; ++i) screen->addToCart(product(3));
    const qsizetype before = backend.requestsTo("/api/pos-data.php").size();
    screen->addToCart(product(3)); // a 13th: refused, the stock is read again
    QTRY_VERIFY(backend.requestsTo("/api/pos-data.php").size() > before);
    EXPECT_EQ(lastAsked(), "9");
    QTRY_COMPARE(screen->posData()->products.record(2).stock, 0);
    for (const RecordedRequest& r : backend.requestsTo("/api/pos-data.php").mid(full))
        EXPECT_TRUE(r.query.hasQueryItem("changed_since")) << "the whole catalogue was read again";
}

// A code scanned as the till opens, before even its first rows show, waits
// for the catalogue and goes to the cart once it is in, once; a code scanned
// after a failed load is not kept for a later one.
namespace {
// The point-of-sale data, answered once `release` is set.
void servePosDataOnceReleased(FakeBackend& backend, const bool& release) {
    QJsonObject data{{"products", sampleProducts()}, {"currency_symbol", "€"}, {"shops", QJsonArray{obj(R"({"id":2,"name":"Main"})")}}};
    backend.on("GET", "/api/pos-data.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", data}}).until([&release] { return release; }));
}
} // namespace

TEST_F(PosScreenTest, ACodeScannedWhileTheCatalogueLoadsIsLookedUpOnceItIsIn) {
    PosBackend pos(backend);
    bool release = false;
    servePosDataOnceReleased(backend, release);
    screen = std::make_unique<PosScreen>(std::nullopt, [] {});
    screen->resize(1280, 720);
    screen->show();
    QSignalSpy loaded(screen.get(), &PosScreen::loaded);
    QTRY_VERIFY(!backend.requestsTo("/api/pos-data.php").isEmpty());
    ASSERT_TRUE(screen->isLoading());
    screen->handleHidScan("4000000002"); // "Green tea"
    screen->handleHidScan("  ");
    release = true;
    ASSERT_TRUE(loaded.wait(8000));
    QTRY_COMPARE(screen->cartState().cart.size(), 1);
    EXPECT_EQ(screen->cartState().cart[0].value("product_id").toInteger(), 2);
    EXPECT_EQ(screen->cartState().cart[0].value("quantity").toDouble(), 1);
    EXPECT_TRUE(screen->till().waitingScans.isEmpty());

    // The model keeps what is scanned in order and hands it over once.
    PosTill till;
    for (const char* code : {"1", "", " ", "2"}) till.scanBeforeCatalogue(QString::fromUtf8(code));
    EXPECT_EQ(till.takeWaitingScans(), (QStringList{"1", "2"}));
    EXPECT_TRUE(till.takeWaitingScans().isEmpty());
}

// The tap on the till paints the load state first: the cart panel, as costly
// as the rest of the till, is made in a turn of its own once that frame is
// out, while the catalogue is still on its way; a till never painted makes it
// when the catalogue comes in. Either way it stands where it shows.
TEST_F(PosScreenTest, TheCartPanelIsMadeAfterTheTapsFrameOrWithTheCatalogue) {
    PosBackend pos(backend);
    bool release = false;
    servePosDataOnceReleased(backend, release);
    screen = std::make_unique<PosScreen>(std::nullopt, [] {});
    EXPECT_EQ(screen->findChild<QWidget*>("posCartPanel"), nullptr) << "made in the tap's turn";
    QSignalSpy loaded(screen.get(), &PosScreen::loaded);
    screen->resize(1280, 720);
    screen->show();
    QTRY_VERIFY(screen->findChild<QWidget*>("posCartPanel") != nullptr);
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(screen->findChild<QWidget*>("posCartPanel")->parentWidget()->objectName(), "posCartPanelBox");
    release = true;
    ASSERT_TRUE(loaded.wait(8000));
    EXPECT_TRUE(screen->findChild<QWidget*>("posCartPanel")->isVisible());

    // Never shown (the kept catalogue comes at once): made with it.
    auto hidden = std::make_unique<PosScreen>(std::nullopt, [] {});
    QSignalSpy hiddenLoaded(hidden.get(), &PosScreen::loaded);
    ASSERT_TRUE(hiddenLoaded.wait(8000));
    QWidget* panel = hidden->findChild<QWidget*>("posCartPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget()->objectName(), "posCartPanelBox");
    EXPECT_EQ(hidden->findChild<QLabel*>("posCartCount")->text(), "Aucun article");
}

// A cart brought back from the disk naming its customer by number only (kept
// without the record, or by an older program): the till reads that customer
// and shows them by name, on the till and in the payment sheet's first lines;
// one it cannot find stays by number, asked for once.
TEST_F(PosScreenTest, AKeptCustomerKnownOnlyByNumberIsReadAndShownByName) {
    PosBackend pos(backend);
    LocaleController::instance().setFromApiCode("fr_FR", false);
    std::optional<QString> told;
    sheetTellsTheCustomer(told);
    storeSecret(SecureSessionStorage::posCartKey,
                QJsonDocument(QJsonObject{{"cart", QJsonArray{obj(R"({"product_id":1,"quantity":1,"unit_price":2.5})")}},
                                          {"selectedCustomerId", 12}})
                    .toJson(QJsonDocument::Compact));
    open();
    ASSERT_EQ(screen->cartState().selectedCustomerId, 12);
    QTRY_COMPARE(screen->selectedCustomerLabel(), std::optional<QString>("Grace Hopper"));
    QLabel* shown = nullptr;
    QTRY_VERIFY((shown = screen->findChild<QLabel*>("posCartCustomer")) && shown->isVisible());
    EXPECT_EQ(shown->text(), "Client : Grace Hopper");
    screen->openPaymentFlow();
    EXPECT_EQ(told, std::optional<QString>("Grace Hopper"));
    // Kept with the cart: the next start names them without asking.
    QTRY_VERIFY(storedSecret(SecureSessionStorage::posCartKey).value_or(QString()).contains("Hopper"));

    screen->setCustomer(77);
    QTRY_VERIFY(backend.requestsTo("/api/pos-customers.php").last().queryValue("id") == "77");
    const qsizetype asked = backend.requestsTo("/api/pos-customers.php").size();
    screen->addToCart(product(2));
    QTest::qWait(50);
    EXPECT_EQ(backend.requestsTo("/api/pos-customers.php").size(), asked);
    EXPECT_EQ(screen->selectedCustomerLabel(), std::optional<QString>("Client #77"));
}

// Sales in a row keep what one sale needs: as many objects under the window
// after each, one painted card for each product in view (a sold card's earlier
// pictures stayed until the cache was full), and no product's map held decoded
// once its cart is gone (every product sold stayed decoded, some 3 KiB a sale
// over a day across the catalogue).
TEST_F(PosScreenTest, SalesInARowKeepOnlyWhatOneSaleNeeds) {
    // Counted in stock: each sale changes its card's stock line.
    QJsonArray products = largeCatalogue(60);
    for (QJsonValueRef p : products) {
        QJsonObject o = p.toObject();
        o.insert("track_stock", true), o.insert("stock", 500);
        p = o;
    }
    PosBackend pos(backend, true, products);
    qint64 saleId = 100;
    backend.on("POST", "/api/pos-sales.php", [&](const RecordedRequest&) {
        ++saleId;
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"id", saleId}, {"sale_number", QString("V-%1").arg(saleId)}, {"total", 5}, {"amount_paid", 5}}}});
    });
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw("<div class=\"receipt\">Ticket</div>", "text/html"));
    PosSheetCalls::installDefaults(); // the real success sheet
    open();
    const auto sell = [&](const QList<int>& productIds) {
        for (const int id : productIds) screen->addToCart(product(id));
        screen->completeSale(PosCheckoutPayment{}, false);
        QPushButton* newSale = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((newSale = screen->findChild<QPushButton*>("successNewSale")) && newSale->isVisible(), 8000);
        QTRY_VERIFY(screen->findChild<QWidget*>("thermalReceiptPreview"));
        newSale->click();
        QTRY_VERIFY(!screen->findChild<QWidget*>("posSaleSuccessSheet") && !screen->isCheckoutBusy());
    };
    const auto alive = [&] { return screen->findChildren<QObject*>().size(); };
    QAbstractItemView* grid = screen->productGrid();
    ASSERT_TRUE(grid);
    auto* cards = qobject_cast<PosProductDelegate*>(grid->itemDelegate());
    ASSERT_TRUE(cards);
    // Each sale: one of the first products, in view, sold again in turn, and
    // one of those far below, each sold once.
    int sales = 0;
    const auto sellMore = [&](int count) {
        for (int i = 0; i < count; ++i, ++sales) sell({1 + sales % 3, 40 + sales});
        QTest::qWait(20); // the cards of the last sale painted
    };
    sellMore(3);
    const qsizetype afterThree = alive(), cardsAfterThree = cards->keptCards();
    const int decodedAfterThree = screen->pricing().decodedProducts();
    sellMore(9);
    EXPECT_EQ(alive(), afterThree);
    EXPECT_EQ(cards->keptCards(), cardsAfterThree) << "a sold card's earlier pictures are never shown again";
    EXPECT_EQ(screen->pricing().decodedProducts(), decodedAfterThree) << "the sales' products were decoded for their cart only";
    EXPECT_EQ(backend.countOf("/api/pos-sales.php"), 12);
}

// A cart filled and cleared again and again holds nothing of the carts before
// it: as many objects under the window, no product of theirs decoded.
TEST_F(PosScreenTest, ACartClearedKeepsNothingOfItsLines) {
    PosBackend pos(backend, true, largeCatalogue(60));
    open();
    int next = 20;
    const auto fillAndClear = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            for (int i = 0; i < 4; ++i) screen->addToCart(product(next++));
            ASSERT_EQ(screen->cartState().cart.size(), 4);
            screen->clearCart();
            ASSERT_TRUE(screen->cartState().cart.isEmpty());
        }
        QTest::qWait(20);
    };
    fillAndClear(2);
    const qsizetype objects = screen->findChildren<QObject*>().size();
    const int decoded = screen->pricing().decodedProducts();
    fillAndClear(6);
    EXPECT_EQ(screen->findChildren<QObject*>().size(), objects);
    EXPECT_EQ(screen->pricing().decodedProducts(), decoded);
}

// The grid's cards show the stock left after the cart from the catalogue's
// records: painting them decoded each tracked product shown (some 3 KiB a
// card, kept until the cart was emptied).
TEST_F(PosScreenTest, TheGridsCardsShowTheStockLeftWithoutDecodingTheirProducts) {
    PosBackend pos(backend);
    open();
    QAbstractItemView* grid = screen->productGrid();
    auto* model = qobject_cast<PosProductModel*>(grid->model());
    ASSERT_TRUE(model);
    screen->addToCart(product(3));
    screen->clearCart();
    ASSERT_EQ(screen->pricing().decodedProducts(), 0);
    grid->viewport()->repaint();
    EXPECT_EQ(screen->pricing().decodedProducts(), 0) << "products decoded to paint their cards";
    // What a card says is left is what the till counts, with lines of it in the cart.
    screen->addToCart(product(3));
    screen->addToCart(product(2));
    int tracked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const PosProductRecord& record = model->recordAt(row);
        if (!record.trackStock) continue;
        ++tracked;
        EXPECT_EQ(model->availableFor(record), screen->pricing().availableStock(screen->cartState().cart, record.id)) << record.id;
    }
    EXPECT_GE(tracked, 2);
}
