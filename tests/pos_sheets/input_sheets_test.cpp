/*
 * Opens the quantity sheet and the quick customer sheet in real windows and works them with keys
 * and clicks, then checks what their callbacks hand back. An empty optional in a callback stands
 * for a sheet closed without a value, so the tests look at both the number of calls and the value.
 * The customer tests add a fake backend, whose recorded requests show what was sent and how often.
 * Between the two groups, the functions that name a customer and merge a created one into the
 * loaded list are checked without a window.
 */
#include "pos_sheets_support.h"
#include "app/kit/sheet_frame.h"

#include "api/api_fixture.h"
#include "app/pages/pos/sheets/pos_quantity_sheet.h"
#include "app/pages/pos/sheets/pos_quick_customer_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_search_select_field.h"
#include <QJsonArray>

#include <QComboBox>
#include <QSet>
#include <QToolButton>

// ---------------------------------------------------------------- quantity

namespace {
// Opens the quantity sheet in a window of its own and records each answer. The callback captures
// this, so the object has to stay where it was built while the sheet is open.
struct OpenQuantity {
    SheetWindow win;
    // Counted apart from the result, because an empty result alone cannot tell a cancelled sheet
    // from one that has not answered yet.
    int calls = 0;
    std::optional<double> result;
    explicit OpenQuantity(const QJsonObject& product, int w = 800, int h = 600) : win(w, h) {
        PosQuantitySheet::open(win.page, product, [this](std::optional<double> q) {
            ++calls;
            result = q;
        });
        // The tests type straight after construction, so the sheet has to be shown and focused by
        // the end of the constructor.
        win.settle();
    }
};
} // namespace

// Comma and point both work as the decimal mark and outer spaces are dropped. Each case gets a new
// sheet, so no refusal carries over to the next.
TEST_F(PosSheetsTest, QuantitySheetReadsTypedQuantities) {
    struct Case {
        QString typed;
        // Empty means that the text is refused: the sheet stays open and the callback is not
        // called on Enter.
        std::optional<double> result;
    } cases[] = {{"1,250", 1.25}, {"1.250", 1.25}, {"  2 ", 2.0}, {"", std::nullopt}, {"0", std::nullopt},
                 {"-1", std::nullopt}, {"abc", std::nullopt}};
    for (const Case& c : cases) {
        OpenQuantity q(QJsonObject{{"name", "Riz"}, {"unit_symbol", "kg"}});
        // The field has the focus as soon as the sheet shows: type, then Enter.
        ASSERT_EQ(QApplication::focusWidget(), q.win.find<QLineEdit>("quantityField"));
        q.win.type(c.typed);
        q.win.key(Qt::Key_Return);
        if (c.result) {
            EXPECT_EQ(q.calls, 1) << c.typed.toStdString();
            EXPECT_EQ(q.result, c.result) << c.typed.toStdString();
            EXPECT_EQ(q.win.top(), nullptr);
            continue;
        }
        // Nothing is added, and the sheet says why instead of closing as if all were well.
        EXPECT_EQ(q.calls, 0) << c.typed.toStdString();
        // A refused entry leaves the sheet on top, with its error in the frame rather than in a
        // separate message.
        ASSERT_NE(q.win.top(), nullptr);
        auto* frame = q.win.find<SheetFrame>("quantitySheet");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->errorText(), "Enter a quantity above 0, e.g. 1.250") << c.typed.toStdString();
        // Escape after a refusal still answers the caller, once and without a value.
        q.win.key(Qt::Key_Escape);
        EXPECT_EQ(q.calls, 1);
        EXPECT_FALSE(q.result);
    }
}

// Covers the fallbacks for incomplete products as well: without a unit the label says "u", without
// a name the sheet says "Product", and the unit " m " is trimmed to "m".
TEST_F(PosSheetsTest, QuantitySheetLabelsCancelAndEscape) {
    {
        OpenQuantity q(QJsonObject{{"name", "Tissu"}});
        EXPECT_EQ(q.win.find<CorvantaText>("quantityFieldLabel")->text(), "Quantity (u)");
        // A valid quantity is typed first, so the empty result shows that Cancel drops it.
        q.win.type("3");
        clickOn(q.win.find<QWidget>("quantityCancel"));
        EXPECT_EQ(q.calls, 1);
        EXPECT_FALSE(q.result);
    }
    {
        OpenQuantity q(QJsonObject{{"unit_symbol", " m "}});
        EXPECT_EQ(q.win.find<CorvantaText>("quantityProduct")->text(), "Product");
        EXPECT_EQ(q.win.find<CorvantaText>("quantityFieldLabel")->text(), "Quantity (m)");
        // Here too the field holds a valid quantity when Escape is pressed.
        q.win.type("2.5");
        q.win.key(Qt::Key_Escape);
        EXPECT_FALSE(q.result);
    }
    for (const char* lang : {"fr", "en", "tr"}) {
        // The language is set before the windows open, so both sheets are built with its texts.
        setLanguage(lang);
        OpenQuantity small(QJsonObject{{"name", "Riz parfumé"}, {"unit_symbol", "kg"}}, 800, 600);
        small.win.type("1,5");
        saveScreenshot(small.win.window.get(), QString("pos_quantity_%1_800").arg(lang));
        OpenQuantity wide(QJsonObject{{"name", "Riz parfumé"}, {"unit_symbol", "kg"}}, 1280, 720);
        saveScreenshot(wide.win.window.get(), QString("pos_quantity_%1_1280").arg(lang));
    }
}

// ---------------------------------------------------------------- customers

TEST_F(PosSheetsTest, CustomerNamesAndTheCreatedOne) {
    // Two records share the id 4, once as a number and once as text, one has the id 0, and one has
    // spaces around its name.
    const QList<QJsonObject> customers{
        {{"id", 4}, {"first_name", "Awa"}, {"last_name", "Diop"}},
        {{"id", "4"}, {"first_name", "Second"}, {"last_name", "Four"}},
        {{"id", 9}},
        {{"id", 0}, {"first_name", "Nobody"}},
        {{"id", "7"}, {"first_name", " Ali "}},
    };
    // A searched option's record is named by its label; a record without names by its number.
    const struct { QJsonObject customer; const char* name; } names[] = {
        {customers[0], "Awa Diop"},
        {customers[2], "Customer #9"},
        {customers[4], "Ali"},
        {posCustomerFromOption(5, "Léa Dubois", "0601"), "Léa Dubois"},
        {posCustomerFromOption(6, " ", {}), "Customer #6"},
    };
    // Names are trimmed, so " Ali " gives "Ali", and a label of blanks counts as no name, so
    // option 6 falls back to its number.
    for (const auto& c : names) EXPECT_EQ(posCustomerName(c.customer), QString::fromUtf8(c.name)) << c.name;

    // A created customer replaces the loaded one with its id, else is appended.
    const PosCreatedCustomer again = PosCreatedCustomer::fromAnswer({{"id", "4"}, {"first_name", "Awa"}, {"last_name", "Ndiaye"}});
    // The answer is normalised on the way in: the text id "4" becomes the number 4 and a missing
    // credit limit becomes 0.
    EXPECT_EQ(again.customer, (QJsonObject{{"id", 4}, {"first_name", "Awa"}, {"last_name", "Ndiaye"}, {"credit_limit", 0}}));
    EXPECT_EQ(again.message, "Awa Ndiaye added to cart");
    const QList<QJsonObject> replaced = posApplyCreatedCustomer(customers, again);
    // The size stays at five although two records carry the id 4, and the first of them takes the
    // new name. The match therefore works on the value of the id, whether it came as number or
    // text.
    EXPECT_EQ(replaced.size(), customers.size());
    EXPECT_EQ(replaced[0].value("last_name").toString(), "Ndiaye");
    // The id 30 is not in the list, so this record goes to its end, with the limit of 500 it was
    // sent with.
    const PosCreatedCustomer fresh = PosCreatedCustomer::fromAnswer({{"id", 30}, {"first_name", "Moussa"}, {"credit_limit", 500}});
    EXPECT_EQ(posApplyCreatedCustomer(customers, fresh).last(), fresh.customer);
    const PosCreatedCustomer noId = PosCreatedCustomer::fromAnswer({{"first_name", "X"}});
    // An answer without an id can neither replace nor be appended, so the list comes back as it
    // was.
    EXPECT_EQ(posApplyCreatedCustomer(customers, noId), customers);
}

// Runs the customer sheet against the fake backend, with modal animations off and the interface in
// English, since the tests compare English texts.
class QuickCustomerTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // Without animations a sheet is in its final place as soon as it opens, so clicks and
        // visibility checks need not wait for a transition.
        CorvantaModalRoute::setAnimationsEnabled(false);
        LocaleController::instance().setFromApiCode("en", false);
    }
};

// Follows one creation from the refusal of empty names, through the busy state, to the record in
// the callback.
TEST_F(QuickCustomerTest, CreatesOnTheWireAndClosesWithTheRecord) {
    // The answer is held back on purpose. The checks of the busy sheet further down need a time in
    // which the request is out and unanswered.
    backend.on("POST", "/api/pos-customers.php",
               FakeResponse::json(QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"id", 31}, {"first_name", "Awa"}, {"last_name", "Diop"}}}})
                   .after(150));
    SheetWindow win;
    std::optional<QJsonObject> result;
    int calls = 0;
    PosQuickCustomerSheet::open(win.page, [&](std::optional<QJsonObject> r) {
        ++calls;
        result = r;
    });
    win.settle();
    // The names are required: nothing is sent without them.
    clickOn(win.find<QWidget>("customerSubmit"));
    for (const char* name : {"customer_first_nameError", "customer_last_nameError"}) {
        EXPECT_TRUE(win.find<CorvantaText>(name)->isVisible()) << name;
        EXPECT_EQ(win.find<CorvantaText>(name)->text(), "First and last name required");
    }
    // The count of zero shows that the names are checked in the sheet, before the backend is
    // asked.
    EXPECT_EQ(backend.countOf("/api/pos-customers.php"), 0);

    win.find<QLineEdit>("customer_first_name")->setFocus();
    // The spaces around this name and the email are there to be trimmed; the body checked at the
    // end holds "Awa" without them.
    win.type("  Awa ");
    win.key(Qt::Key_Return); // on to the next field
    win.type("Diop");
    win.key(Qt::Key_Tab);
    win.type("+221 77 000");
    win.key(Qt::Key_Tab);
    win.type(" awa@example.test ");
    win.key(Qt::Key_Tab);
    auto* limit = win.find<QLineEdit>("customer_credit_limit");
    // Return and Tab both lead on from field to field, so by now the focus must have reached the
    // credit limit.
    ASSERT_EQ(QApplication::focusWidget(), limit);
    // Selecting everything makes the typed amount replace whatever the field already holds.
    limit->selectAll();
    win.type("1500,5");
    // In this last field Return submits the form instead of moving on.
    win.key(Qt::Key_Return);
    // Busy: the buttons are off and a second submit sends nothing more.
    auto* create = win.find<CorvantaButton>("customerSubmit");
    EXPECT_TRUE(create->isBusy());
    EXPECT_FALSE(win.find<QWidget>("customerCancel")->isEnabled());
    EXPECT_FALSE(win.find<QToolButton>("customerClose")->isEnabled());
    create->click();
    // While the request is out, Escape must not close the sheet, or the caller would be told that
    // nothing was created.
    win.key(Qt::Key_Escape);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    // Still one request after Return and the extra click.
    EXPECT_EQ(backend.countOf("/api/pos-customers.php"), 1);
    const RecordedRequest sent = backend.requestsTo("/api/pos-customers.php").first();
    // The body carries the trimmed texts, and the limit typed as "1500,5" goes out as the number
    // 1500.5.
    EXPECT_EQ(sent.json(), (QJsonObject{{"first_name", "Awa"},
                                        {"last_name", "Diop"},
                                        {"phone", "+221 77 000"},
                                        {"email", "awa@example.test"},
                                        {"credit_limit", 1500.5}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->value("id").toInt(), 31);
}

// Submits against three prepared answers in turn: a refusal with a reason, a refusal without one,
// and a success. The sheet stays open until the last.
TEST_F(QuickCustomerTest, RefusalKeepsTheSheetAndItsFields) {
    backend.onSequence("POST", "/api/pos-customers.php",
                       {FakeResponse::json(QJsonObject{{"success", false}, {"error", "Téléphone déjà utilisé"}}),
                        FakeResponse::json(QJsonObject{{"success", false}}),
                        FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"id", 5}}}})});
    SheetWindow win;
    std::optional<QJsonObject> result;
    int calls = 0;
    PosQuickCustomerSheet::open(win.page, [&](std::optional<QJsonObject> r) {
        ++calls;
        result = r;
    });
    win.settle();
    win.find<QLineEdit>("customer_first_name")->setText("Awa");
    win.find<QLineEdit>("customer_last_name")->setText("Diop");
    // Letters in the credit limit are refused under the field and never sent as zero.
    win.find<QLineEdit>("customer_credit_limit")->setText("abc");
    clickOn(win.find<QWidget>("customerSubmit"));
    // Had a request gone out, this pause leaves time for its answer before the callback count is
    // read.
    QTest::qWait(200);
    EXPECT_EQ(calls, 0);
    win.find<QLineEdit>("customer_credit_limit")->setText("50");
    clickOn(win.find<QWidget>("customerSubmit"));
    auto* error = win.find<CorvantaText>("customerError");
    // Waits for the text as well as the visibility, so that only the backend's own reason ends the
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible() && error->text() == "Téléphone déjà utilisé"; }, 5000));
    EXPECT_EQ(backend.last().json().value("credit_limit").toDouble(), 50.0);
    // The button is free again and the names are still there, so the cashier can retry without
    // typing them anew.
    EXPECT_FALSE(win.find<CorvantaButton>("customerSubmit")->isBusy());
    EXPECT_EQ(win.find<QLineEdit>("customer_first_name")->text(), "Awa");
    clickOn(win.find<QWidget>("customerSubmit"));
    // A refusal without a reason gets the sheet's general text, which replaces the earlier one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->text() == "Error creating customer"; }, 5000));
    EXPECT_EQ(calls, 0);
    clickOn(win.find<QWidget>("customerSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    // This answer holds only an id, and that is enough for the sheet to close with a record.
    EXPECT_TRUE(result);
}

// Search and creation use the same path and differ by method, GET for the list and POST for the
// new record. The chooser passes on its whole list with each selection.
TEST_F(QuickCustomerTest, ChooserSearchesSelectsAndAddsTheCreatedCustomer) {
    backend.on("POST", "/api/pos-customers.php",
               FakeResponse::json(QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"id", 12}, {"first_name", "Ali"}, {"last_name", "Kane"}}}}));
    backend.on("GET", "/api/pos-customers.php",
               FakeResponse::json(QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"customers", QJsonArray{QJsonObject{
                                                                                     {"id", 3}, {"name", "Awa Diop"}, {"phone", "0601"}}}}}}}));
    SheetWindow win;
    // Starts with an empty list and the selected id 99, which no loaded record matches.
    auto* chooser = new PosCustomerChooser({}, 99, win.page);
    chooser->setGeometry(20, 20, 360, 110);
    chooser->show();
    // The outer optional tells whether onChosen ran at all; the inner one is the id it passed,
    // which may itself be empty.
    std::optional<std::optional<qint64>> chosen;
    QList<QJsonObject> adopted;
    qint64 createdId = 0;
    chooser->onChosen = [&](const QList<QJsonObject>& list, std::optional<qint64> id) {
        adopted = list;
        chosen = id;
    };
    chooser->onCreated = [&](const QList<QJsonObject>& list, const PosCreatedCustomer& c) {
        adopted = list;
        createdId = c.id;
    };
    win.settle();
    // A selection that was never loaded keeps its number.
    EXPECT_EQ(chooser->field()->shownText(), "Customer #99");
    EXPECT_TRUE(win.find<QWidget>("customerHint")->isVisible());
    clickOn(chooser->field()->box());
    // The options depend on the backend's answer, so the wanted one is awaited before it is
    // clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return win.window->findChild<QWidget*>("selectOption1") != nullptr; }, 5000));
    clickOn(win.window->findChild<QWidget*>("selectOption1"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, 3);
    // The list was empty before, so the one record in it is the customer found by the search.
    ASSERT_EQ(adopted.size(), 1);
    EXPECT_EQ(posCustomerName(adopted[0]), "Awa Diop");
    EXPECT_EQ(chooser->field()->shownText(), "Awa Diop");

    clickOn(win.window->findChild<QWidget*>("customerAdd"));
    win.find<QLineEdit>("customer_first_name")->setText("Ali");
    win.find<QLineEdit>("customer_last_name")->setText("Kane");
    clickOn(win.find<QWidget>("customerSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return createdId == 12; }, 5000));
    // The created customer joins the one found earlier instead of taking its place.
    EXPECT_EQ(adopted.size(), 2);
    EXPECT_EQ(chooser->field()->shownText(), "Ali Kane");
    EXPECT_EQ(win.snack(), "Ali Kane added to cart");
}

// Opens the sheet in three languages and two sizes. Besides the pictures it checks that the main
// fields lie within the window's width.
TEST_F(QuickCustomerTest, Screenshots) {
    QSet<QString> submitTexts;
    for (const char* lang : {"fr", "en", "tr"}) {
        LocaleController::instance().setFromApiCode(lang, false);
        for (QSize size : {QSize(800, 600), QSize(1280, 720)}) {
            SCOPED_TRACE(QString("%1 %2").arg(lang).arg(size.width()).toStdString());
            SheetWindow win(size.width(), size.height());
            PosQuickCustomerSheet::open(win.page, [](std::optional<QJsonObject>) {});
            win.settle();
            win.type("Awa");
            // The typed name landed in the first field; no field is cut at the window's sides.
            EXPECT_EQ(win.find<QLineEdit>("customer_first_name")->text(), "Awa");
            for (const char* name : {"customer_first_name", "customer_last_name", "customer_credit_limit", "customerSubmit"}) {
                QWidget* w = win.find<QWidget>(name);
                ASSERT_NE(w, nullptr) << name;
                EXPECT_TRUE(w->isVisible()) << name;
                // The position is mapped to the window, because x() alone is relative to the
                // widget's parent.
                const int left = w->mapTo(win.window.get(), QPoint(0, 0)).x();
                EXPECT_GE(left, 0) << name;
                EXPECT_LE(left + w->width(), win.window->width()) << name;
            }
            // The two-letter language code in front keeps equal texts of different languages apart
            // in the set; it is cut off again below.
            submitTexts.insert(lang + win.find<QPushButton>("customerSubmit")->text());
            saveScreenshot(win.window.get(), QString("pos_quick_customer_%1_%2").arg(lang).arg(size.width()));
        }
    }
    QSet<QString> distinct;
    for (const QString& t : submitTexts) distinct.insert(t.mid(2));
    // Three texts means one for each language and the same one at both sizes. A shared translation
    // would give fewer, a text that changes with the size more.
    EXPECT_EQ(distinct.size(), 3) << "the create button speaks each language";
}
