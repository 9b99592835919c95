// Opening and closing a register at the point of sale, against a fake
// backend that keeps one register session the way the real one does.
#include "register_fixture.h"

#include "app/pages/pos/register/pos_register_sheets.h"
#include "services/api/pos_api.h"
#include "services/products/products_parse.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// One shop's register as the backend keeps it.
struct RegisterBackend {
    // Empty means that no register is open. There is a single slot whatever the shop, and tests
    // set it directly to stage what the backend knows.
    std::optional<QJsonObject> open;
    // Sessions as they were recorded at closing, with their counted amount and difference.
    QList<QJsonObject> closed;
    // The first register opened in a test gets id 41, which the dismissed opening test looks for.
    qint64 nextId = 41;
    // Read when a session request is handled, so a test can change it between two requests. Sales
    // are not delayed.
    int delayMs = 0;

    // The handlers capture this object, so it must stay in place for as long as the backend can
    // call them.
    void install(FakeBackend& backend) {
        backend.on("*", "/api/pos-sessions.php", [this](const RecordedRequest& r) {
            // The state has already changed when the delay is put on the answer. That is what lets
            // a test walk away from a request that still takes effect.
            FakeResponse answer = handle(r);
            answer.delayMs = delayMs;
            return answer;
        });
        // Adds a sale to the open session, or answers 409 when there is none. Every sale raises
        // the revenue and the count, but only a cash sale raises the cash figures.
        backend.on("POST", "/api/pos-sales.php", [this](const RecordedRequest& r) {
            if (!open) return FakeResponse::json(jsonOf(R"({"success":false,"error":"Caisse fermée"})"), 409);
            const QJsonObject sale = r.json();
            const double total = ProductsParse::decimal(sale.value("total"));
            QJsonObject s = *open;
            s["total_sales"] = ProductsParse::decimal(s.value("total_sales")) + total;
            // Both revenue fields move together, so a reader gets the same figure whichever one it
            // prefers.
            s["ca_total_computed"] = s["total_sales"];
            s["total_sales_count"] = ProductsParse::integer(s.value("total_sales_count")) + 1;
            if (sale.value("payment_method").toString() == "cash") {
                s["cash_sales_net"] = ProductsParse::decimal(s.value("cash_sales_net")) + total;
                // Has to follow the line above, because it reads the net cash just raised: opening
                // 100 and a first cash sale of 45.5 give 145.5.
                s["expected_cash_now"] = ProductsParse::decimal(s.value("opening_cash")) + s["cash_sales_net"].toDouble();
            }
            open = s;
            return okData(QJsonObject{{"id", 501}, {"sale_number", "V-20240305-1"}, {"total", total}});
        });
    }

    // GET reads the open session, POST opens one and PUT closes it; other methods get 405. A GET
    // with nothing open answers success false, which the client reads as no session rather than as
    // a failed call.
    FakeResponse handle(const RecordedRequest& r) {
        if (r.method == "GET") return open ? okData(*open) : FakeResponse::json(jsonOf(R"({"success":false})"));
        if (r.method == "POST") {
            const QJsonObject body = r.json();
            // A second opening is refused and leaves the first session untouched. Tests use this
            // to provoke a refusal.
            if (open) return FakeResponse::json(jsonOf(R"({"success":false,"error":"Déjà ouverte"})"), 409);
            const double opening = body.value("opening_cash").toDouble();
            open = QJsonObject{{"id", nextId++}, {"shop_id", body.value("shop_id")}, {"status", "open"},
                               {"opening_cash", opening}, {"cash_sales_net", 0}, {"total_sales", 0},
                               {"ca_total_computed", 0}, {"total_sales_count", 0}, {"expected_cash_now", opening}};
            return okData(*open);
        }
        if (r.method == "PUT") {
            const QJsonObject body = r.json();
            // The closing must name the session that is open. Any other id gets 404 before
            // anything is changed, so the register stays open.
            if (!open || open->value("id").toInteger() != body.value("session_id").toInteger())
                return FakeResponse::json(jsonOf(R"({"success":false,"error":"Session inconnue"})"), 404);
            QJsonObject s = *open;
            const double closing = body.value("closing_cash").toDouble();
            // Worked out again from opening plus net cash, not read from expected_cash_now, so
            // that records staged without that field can be closed too. With 100 and 45.5, a count
            // of 140 records a difference of -5.5.
            const double expected = ProductsParse::decimal(s.value("opening_cash")) + ProductsParse::decimal(s.value("cash_sales_net"));
            s["status"] = "closed";
            s["closing_cash"] = closing;
            s["expected_cash"] = expected;
            s["cash_difference"] = closing - expected;
            s["notes"] = body.value("notes");
            closed << s;
            // The record is kept in closed first; from here on a GET finds no open session.
            open.reset();
            return okData(s);
        }
        return FakeResponse::json(jsonOf(R"({"success":false})"), 405);
    }
};

// One id is a number and the other is text, as both forms must work: choosing the second shop has
// to send the number 2.
const QList<QJsonObject> kShops{jsonOf(R"({"id":1,"name":"Centre"})"), jsonOf(R"({"id":"2","name":"Nord"})")};

// Keeps what a sheet reports when it ends. The flag is separate from the value because a dismissed
// sheet does report, but with nothing: closed is then true and value empty.
template <class T>
struct Outcome {
    bool closed = false;
    std::optional<T> value;
    // The callback writes into this object, so the Outcome has to exist still when the sheet
    // reports.
    std::function<void(std::optional<T>)> sink() {
        return [this](std::optional<T> v) {
            closed = true;
            value = std::move(v);
        };
    }
};

// Sends real key presses, so the sheet reacts as it does to a cashier. The field is emptied first,
// which makes an empty text a way to clear it. The assertion leaves only this helper, not the
// calling test.
void typeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}
} // namespace

class RegisterSheetsTest : public RegisterTest {
protected:
    RegisterBackend registers;
    std::unique_ptr<KitWindow> w;

    void SetUp() override {
        RegisterTest::SetUp();
        registers.install(backend);
        // Built after the base SetUp, once animations are off and the fake backend answers.
        w = std::make_unique<KitWindow>(1280, 720);
    }
    void TearDown() override {
        // The window and any sheet in it go first, while the backend and the locale they use are
        // still up.
        w.reset();
        RegisterTest::TearDown();
    }
    QWidget* sheet() const { return w->top() ? w->top()->content() : nullptr; }
    QString bannerText() const { return shown(w->find("registerError")); }
    // The banner may exist while hidden, so finding it is not enough.
    bool bannerShown() const {
        auto* b = w->find("registerError");
        return b && b->isVisible();
    }
    // Shows the opening sheet for kShops. Without a selected id the sheet itself marks the first
    // shop.
    void openSheet(Outcome<QJsonObject>& out, std::optional<qint64> selected = std::nullopt) {
        PosOpenRegisterSheet::show(w->page, kShops, "€", selected, out.sink());
        w->settle();
        ASSERT_NE(w->find("posOpenRegisterSheet"), nullptr);
    }
    // Shows the closing sheet, despite its name; it does not dismiss one. The figures may still be
    // awaiting the backend on return, so tests that need the refreshed ones wait until the net
    // cash is no longer "…".
    void closeSheet(Outcome<bool>& out, const QJsonObject& session) {
        PosCloseRegisterSheet::show(w->page, "€", session, out.sink());
        w->settle();
        ASSERT_NE(w->find("posCloseRegisterSheet"), nullptr);
    }
    // The value widgets share one object name, so the row is found first and the value inside it.
    // A missing row reads as "<missing>" instead of crashing.
    QString summary(const char* row) const { return shown(named(w->find(row), "registerSummaryValue")); }
    QString difference() const { return shown(w->find("registerDifferenceValue")); }
    QString tone() const { return w->find("registerDifference")->property("tone").toString(); }
    // Keeps the event loop running while it waits, up to 8 seconds, and returns false when the
    // condition never holds.
    bool waitFor(std::function<bool()> cond) { return QTest::qWaitFor(cond, 8000); }
};

// A decimal comma is understood, blank and unreadable text count as 0, and a negative amount is
// sent as it is, leaving the decision to the backend.
TEST_F(RegisterSheetsTest, OpeningSendsTheShopAndTheAmountAsTyped) {
    struct Case {
        const char* typed;
        double sent;
    };
    for (const Case& c : {Case{"12,50", 12.5}, Case{"", 0}, Case{"abc", 0}, Case{"-5", -5}, Case{"100", 100}}) {
        SCOPED_TRACE(c.typed);
        // The previous round left a register open, and the backend would refuse this one with 409.
        registers.open.reset();
        // Makes the count of requests below cover this round alone.
        backend.clearRequests();
        Outcome<QJsonObject> out;
        openSheet(out, 2);
        EXPECT_FALSE(w->find("registerShopTile0")->property("selected").toBool());
        EXPECT_TRUE(w->find("registerShopTile1")->property("selected").toBool());
        typeInto(w->find<QLineEdit>("registerOpeningAmount"), c.typed);
        clickWidget(w->find("registerOpenSubmit"));
        ASSERT_TRUE(waitFor([&] { return out.closed; }));
        const auto posts = backend.requestsTo("/api/pos-sessions.php");
        // Exactly one request also shows that the sheet opens the register without reading the
        // session first.
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(posts[0].method, "POST");
        EXPECT_EQ(posts[0].json(), (QJsonObject{{"opening_cash", c.sent}, {"shop_id", 2}}));
        ASSERT_TRUE(out.value.has_value());
        EXPECT_EQ(ProductsParse::id(out.value->value("shop_id")), 2);
    }
}

TEST_F(RegisterSheetsTest, OpeningWithoutSelectionMarksTheFirstShopAndATapChangesIt) {
    Outcome<QJsonObject> out;
    openSheet(out);
    EXPECT_TRUE(w->find("registerShopTile0")->property("selected").toBool());
    clickWidget(w->find("registerShopTile1"));
    EXPECT_TRUE(w->find("registerShopTile1")->property("selected").toBool());
    EXPECT_FALSE(w->find("registerShopTile0")->property("selected").toBool());
    clickWidget(w->find("registerOpenSubmit"));
    ASSERT_TRUE(waitFor([&] { return out.closed; }));
    EXPECT_EQ(backend.last().json().value("shop_id").toInteger(), 2);
}

// With no shop to choose from, the outcome is reported inside show itself, which is why nothing is
// waited for here.
TEST_F(RegisterSheetsTest, EmptyShopListShowsNothingAndClosesAtOnce) {
    Outcome<QJsonObject> out;
    PosOpenRegisterSheet::show(w->page, {}, "€", std::nullopt, out.sink());
    EXPECT_TRUE(out.closed);
    EXPECT_FALSE(out.value.has_value());
    EXPECT_EQ(w->top(), nullptr);
}

// A refusal must cost the cashier nothing: the sheet stays up with its amount and shop, and can be
// sent again or cancelled.
TEST_F(RegisterSheetsTest, RefusedOpeningKeepsTheValuesAndCanBeRetried) {
    useLanguage("en_US");
    registers.open = jsonOf(R"({"id":7,"shop_id":1})"); // the backend refuses a second register
    Outcome<QJsonObject> out;
    openSheet(out, 1);
    typeInto(w->find<QLineEdit>("registerOpeningAmount"), "50");
    clickWidget(w->find("registerOpenSubmit"));
    ASSERT_TRUE(waitFor([&] { return bannerShown(); }));
    EXPECT_EQ(bannerText(), "Unable to open the register. Try again.");
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(w->find<QLineEdit>("registerOpeningAmount")->text(), "50");
    EXPECT_TRUE(w->find("registerShopTile0")->property("selected").toBool());
    EXPECT_TRUE(w->find<QPushButton>("registerCancel")->isEnabled());

    // Pressing again clears the banner while the new request runs.
    registers.open.reset();
    // Leaves time to look at the busy state before the answer comes.
    registers.delayMs = 300;
    clickWidget(w->find("registerOpenSubmit"));
    EXPECT_FALSE(bannerShown());
    EXPECT_TRUE(w->find<CorvantaButton>("registerOpenSubmit")->isBusy());
    EXPECT_FALSE(w->find<QPushButton>("registerCancel")->isEnabled());
    clickWidget(w->find("registerOpenSubmit")); // busy: no second request
    ASSERT_TRUE(waitFor([&] { return out.closed; }));
    EXPECT_TRUE(out.value.has_value());
    int posts = 0;
    // One refused and one accepted request make 2; the click on the busy button would make it 3.
    for (const auto& r : backend.requestsTo("/api/pos-sessions.php")) posts += r.method == "POST";
    EXPECT_EQ(posts, 2);
}

// The cashier closes the sheet while the opening runs: the close is reported
// once the backend has answered, so that re-reading the session finds the
// register the backend did open.
TEST_F(RegisterSheetsTest, DismissedOpeningReportsItsCloseAfterTheAnswer) {
    Outcome<QJsonObject> out;
    openSheet(out, 1);
    // Raised once the sheet is up, so that it can be dismissed well before the answer to the
    // opening arrives.
    registers.delayMs = 400;
    clickWidget(w->find("registerOpenSubmit"));
    clickWidget(w->find("registerSheetClose"));
    w->settle();
    EXPECT_EQ(w->top(), nullptr);
    EXPECT_FALSE(out.closed) << "reported before the request was answered";
    ASSERT_TRUE(waitFor([&] { return out.closed; }));
    // Nothing is handed over although the backend did open a register. The caller has to read the
    // session again to learn of it.
    EXPECT_FALSE(out.value.has_value());

    registers.delayMs = 0;
    // Two layers: the outer one tells whether an answer came, the inner one whether a session is
    // open.
    const auto reread = awaitResult<std::optional<QJsonObject>>([&](auto cb) { PosApi::fetchPosSession(1, &receiver, cb); });
    ASSERT_TRUE(reread && *reread);
    EXPECT_EQ(ProductsParse::id((**reread).value("id")), 41);
}

// With no request running there is nothing to wait for, so the close is reported during the click
// itself.
TEST_F(RegisterSheetsTest, CancelBeforeAnyRequestClosesAtOnce) {
    Outcome<QJsonObject> out;
    openSheet(out);
    clickWidget(w->find("registerCancel"));
    EXPECT_TRUE(out.closed);
    EXPECT_FALSE(out.value.has_value());
    EXPECT_EQ(backend.requestsTo("/api/pos-sessions.php").size(), 0);
}

// The sheet starts from the record it was handed and refreshes it by shop, but takes the answer
// only if the session id matches. Id 41 brings 100 + 45.5 = 145.50; id 99 or no session leaves the
// handed 100 + 10 = 110.00.
TEST_F(RegisterSheetsTest, ClosingFiguresComeFromTheSameSession) {
    useLanguage("en_US");
    const QJsonObject handed = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100,"cash_sales_net":10,
        "total_sales":30,"total_sales_count":1})");
    struct Case {
        const char* name;
        std::optional<QJsonObject> backendHas;
        const char* cashNet;
        const char* revenue;
        const char* expected;
    };
    const Case cases[] = {
        {"same session refreshed", jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100,"cash_sales_net":45.5,
            "ca_total_computed":80,"total_sales_count":3})"),
         "45.50 €", "80.00 €", "145.50 €"},
        // Another cashier's register in the same shop: never this cashier's figures.
        {"another session", jsonOf(R"({"id":99,"shop_id":1,"opening_cash":500,"cash_sales_net":900,
            "expected_cash_now":1400})"),
         "10.00 €", "30.00 €", "110.00 €"},
        {"none open", std::nullopt, "10.00 €", "30.00 €", "110.00 €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registers.open = c.backendHas;
        // Holds the refresh back so that the placeholders can be seen.
        registers.delayMs = 200;
        Outcome<bool> out;
        closeSheet(out, handed);
        EXPECT_EQ(summary("registerSummaryCashNet"), "…");
        EXPECT_EQ(summary("registerSummaryRevenue"), "…");
        // Opening and expected cash are shown from the handed record at once; only net cash and
        // revenue wait for the refresh.
        EXPECT_EQ(summary("registerSummaryExpected"), "110.00 €");
        EXPECT_EQ(summary("registerSummaryOpening"), "100.00 €");
        ASSERT_TRUE(waitFor([&] { return summary("registerSummaryCashNet") != "…"; }));
        EXPECT_EQ(summary("registerSummaryCashNet"), c.cashNet);
        EXPECT_EQ(summary("registerSummaryRevenue"), c.revenue);
        EXPECT_EQ(summary("registerSummaryExpected"), c.expected);
        // The count stays that of the record handed in.
        EXPECT_EQ(shown(named(w->find("registerSummaryRevenue"), "registerSummaryCaption")), "1 sale");
        EXPECT_EQ(backend.requestsTo("/api/pos-sessions.php").last().queryValue("shop_id"), "1");
        clickWidget(w->find("registerCancel"));
        ASSERT_TRUE(out.closed);
    }
}

// The field is first filled with 100 + 400 = 500 and moves to 520 on refresh. A typed 480 stays,
// whereas 0 and 500.01, one cent from the first figure, are replaced.
TEST_F(RegisterSheetsTest, CountedAmountFollowsTheRefreshUnlessTheCashierTypedOne) {
    const QJsonObject handed = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100,"cash_sales_net":400})");
    registers.open = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100,"cash_sales_net":420})");
    struct Case {
        const char* typed; // nullptr: untouched
        const char* after;
    };
    for (const Case& c : {Case{nullptr, "520,00"}, Case{"480", "480"}, Case{"500.01", "520,00"}, Case{"0", "520,00"}}) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        // The typing has to be done before the refresh arrives, or the cases would not test what
        // they are for.
        registers.delayMs = 250;
        Outcome<bool> out;
        closeSheet(out, handed);
        auto* counted = w->find<QLineEdit>("registerCounted");
        EXPECT_EQ(counted->text(), "500,00"); // the interface language's decimal mark
        if (c.typed) typeInto(counted, c.typed);
        ASSERT_TRUE(waitFor([&] { return summary("registerSummaryCashNet") != "…"; }));
        EXPECT_EQ(counted->text(), c.after);
        // Ends this round's sheet so that the next lookup by name finds the new one.
        clickWidget(w->find("registerCancel"));
    }
}

// Expected cash stays at 1000, as no session is open on the backend to change it. Point and comma
// both work as decimal mark, and an empty field counts as 0, hence a shortage of the full 1000.
TEST_F(RegisterSheetsTest, DifferenceFollowsEveryKeystroke) {
    const QJsonObject handed = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":1000,"cash_sales_net":0})");
    Outcome<bool> out;
    closeSheet(out, handed);
    auto* counted = w->find<QLineEdit>("registerCounted");
    struct Case {
        const char* typed;
        const char* shown;
        const char* tone;
    };
    for (const Case& c : {Case{"1000", "+0,00 €", "balanced"}, Case{"1000.01", "+0,01 €", "surplus"},
                          Case{"1020", "+20,00 €", "surplus"}, Case{"980", "-20,00 €", "shortage"},
                          Case{"999,99", "-0,01 €", "shortage"}, Case{"", "-1\u202F000,00 €", "shortage"}}) {
        SCOPED_TRACE(c.typed);
        typeInto(counted, c.typed);
        // Read straight after the typing, without waiting: the difference is worked out locally.
        EXPECT_EQ(difference(), QString::fromUtf8(c.shown));
        EXPECT_EQ(tone(), c.tone);
    }
}

TEST_F(RegisterSheetsTest, ClosingOnTheWire) {
    registers.open = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100,"cash_sales_net":0})");
    Outcome<bool> out;
    closeSheet(out, *registers.open);
    // Typing before the refresh is in could see the counted amount replaced.
    ASSERT_TRUE(waitFor([&] { return summary("registerSummaryCashNet") != "…"; }));
    // A drawer short of 1,50 with blank notes: the difference is to be explained first.
    EXPECT_EQ(shown(w->find("registerNotesLabel")), "Notes (optionnel)");
    // 98.5 against 100 is 1.50 short, which turns the note from optional to required and changes
    // its label.
    typeInto(w->find<QLineEdit>("registerCounted"), "98,5");
    EXPECT_EQ(shown(w->find("registerNotesLabel")), QString::fromUtf8("Notes (expliquez l'écart)"));
    // Blanks and line breaks alone do not count as an explanation.
    w->find<QPlainTextEdit>("registerNotes")->setPlainText("   \n  ");
    clickWidget(w->find("registerCloseSubmit"));
    ASSERT_TRUE(waitFor([&] { return bannerShown(); }));
    EXPECT_EQ(bannerText(), QString::fromUtf8("Expliquez l'écart de caisse dans les notes avant de fermer."));
    // The sheet stops this closing itself; no PUT reaches the backend.
    for (const auto& r : backend.requestsTo("/api/pos-sessions.php")) EXPECT_NE(r.method, "PUT");
    EXPECT_FALSE(out.closed);
    w->find<QPlainTextEdit>("registerNotes")->setPlainText("  Pièce tombée  ");
    clickWidget(w->find("registerCloseSubmit"));
    ASSERT_TRUE(waitFor([&] { return out.closed; }));
    EXPECT_EQ(out.value, std::optional<bool>(true));
    // The PUT being the last request shows that nothing is read again after a closing. The note is
    // sent without its outer blanks.
    const RecordedRequest put = backend.last();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.json(), (QJsonObject{{"session_id", 41}, {"closing_cash", 98.5}, {"notes", QString::fromUtf8("Pièce tombée")}}));

    // A drawer that balances needs no note: blank notes are sent empty.
    registers.open = jsonOf(R"({"id":42,"shop_id":1,"opening_cash":100,"cash_sales_net":0})");
    Outcome<bool> balanced;
    closeSheet(balanced, *registers.open);
    ASSERT_TRUE(waitFor([&] { return summary("registerSummaryCashNet") != "…"; }));
    w->find<QPlainTextEdit>("registerNotes")->setPlainText("   \n  ");
    clickWidget(w->find("registerCloseSubmit"));
    ASSERT_TRUE(waitFor([&] { return balanced.closed; }));
    // The counted amount was left at the suggested 100, so the difference is zero and the note
    // rule does not apply.
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"session_id", 42}, {"closing_cash", 100}, {"notes", ""}}));
}

TEST_F(RegisterSheetsTest, ClosingRefusalsAndAnUnusableSession) {
    useLanguage("en_US");
    {
        Outcome<bool> out;
        // This id cannot be read as a number, so the closing is refused on the spot and the banner
        // needs no waiting.
        closeSheet(out, jsonOf(R"({"id":"x","shop_id":1})"));
        clickWidget(w->find("registerCloseSubmit"));
        EXPECT_EQ(bannerText(), "Invalid session");
        for (const auto& r : backend.requestsTo("/api/pos-sessions.php")) EXPECT_NE(r.method, "PUT");
        clickWidget(w->find("registerCancel"));
    }
    {
        registers.open.reset(); // the backend knows no such open session
        Outcome<bool> out;
        closeSheet(out, jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100})"));
        typeInto(w->find<QLineEdit>("registerCounted"), "90");
        // 90 against 100 leaves a difference. Without a note the sheet would stop there, and the
        // backend's refusal would never be reached.
        w->find<QPlainTextEdit>("registerNotes")->setPlainText("Billet abîmé");
        clickWidget(w->find("registerCloseSubmit"));
        ASSERT_TRUE(waitFor([&] { return bannerShown(); }));
        EXPECT_EQ(bannerText(), "Unable to close the register. Try again.");
        EXPECT_FALSE(out.closed);
        EXPECT_EQ(w->find<QLineEdit>("registerCounted")->text(), "90");
        EXPECT_EQ(w->find<QPlainTextEdit>("registerNotes")->toPlainText(), "Billet abîmé");
        // The button must be free again after a refusal, or the cashier could not retry.
        EXPECT_FALSE(w->find<CorvantaButton>("registerCloseSubmit")->isBusy());
        clickWidget(w->find("registerCancel"));
    }
}

TEST_F(RegisterSheetsTest, DismissedClosingReportsItsCloseAfterTheAnswer) {
    registers.open = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100})");
    Outcome<bool> out;
    closeSheet(out, *registers.open);
    // Raised only now, so the sheet comes up without delay and the answer to the closing is the
    // one held back.
    registers.delayMs = 400;
    clickWidget(w->find("registerCloseSubmit"));
    clickWidget(w->find("registerSheetClose"));
    EXPECT_FALSE(out.closed);
    ASSERT_TRUE(waitFor([&] { return out.closed; }));
    // Empty even though the closing succeeded: whoever dismissed the sheet gets no result and must
    // read the session again.
    EXPECT_FALSE(out.value.has_value());
    // Re-reading now shows the register closed.
    registers.delayMs = 0;
    const auto reread = awaitResult<std::optional<QJsonObject>>([&](auto cb) { PosApi::fetchPosSession(1, &receiver, cb); });
    ASSERT_TRUE(reread.has_value());
    EXPECT_FALSE(reread->has_value());
}

// A closing the backend refuses after the cashier walked away is reported as
// no closing, and the register stays open on the backend.
TEST_F(RegisterSheetsTest, DismissedClosingThatFailsIsNeverReportedAsClosed) {
    registers.open = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100})");
    Outcome<bool> out;
    // The sheet closes 99 while the backend has 41 open, so the PUT ends in 404.
    closeSheet(out, jsonOf(R"({"id":99,"shop_id":1,"opening_cash":100})")); // a session the backend does not know
    registers.delayMs = 400;
    clickWidget(w->find("registerCloseSubmit"));
    // Cancel is blocked during the request, but the sheet can still be dismissed through its close
    // button.
    EXPECT_FALSE(w->find<QPushButton>("registerCancel")->isEnabled());
    clickWidget(w->find("registerSheetClose"));
    w->settle();
    EXPECT_EQ(w->top(), nullptr);
    EXPECT_FALSE(out.closed);
    ASSERT_TRUE(waitFor([&] { return out.closed; }));
    EXPECT_FALSE(out.value.has_value());
    // The refused closing left the session in place and recorded nothing.
    EXPECT_TRUE(registers.open.has_value());
    EXPECT_TRUE(registers.closed.isEmpty());
}

// Open with 100, sell 45.50 in cash, then close: 145.50 counted balances,
// 140 counted is 5.50 short, and the backend records it so.
TEST_F(RegisterSheetsTest, EndToEndOpenSellClose) {
    useLanguage("en_US");
    Outcome<QJsonObject> opened;
    openSheet(opened, 1);
    typeInto(w->find<QLineEdit>("registerOpeningAmount"), "100");
    clickWidget(w->find("registerOpenSubmit"));
    ASSERT_TRUE(waitFor([&] { return opened.closed; }));
    ASSERT_TRUE(opened.value.has_value());
    // This copy still has a net cash of 0, so the 145.50 expected below can only come from the
    // refresh.
    const QJsonObject session = *opened.value; // what the point of sale holds: no sale yet

    // The customer hands over 50, but the backend adds the total of 45.5, which is what stays in
    // the drawer.
    const auto sale = awaitResult<QJsonObject>([&](auto cb) {
        PosApi::completeSale(QJsonObject{{"session_id", session.value("id")}, {"payment_method", "cash"}, {"total", 45.5},
                                         {"amount_paid", 50}},
                             PosApi::newSaleReference(), &receiver, cb);
    });
    ASSERT_TRUE(sale && !sale->contains("error"));

    Outcome<bool> closed;
    closeSheet(closed, session);
    ASSERT_TRUE(waitFor([&] { return summary("registerSummaryCashNet") != "…"; }));
    EXPECT_EQ(summary("registerSummaryExpected"), "145.50 €");
    // The suggested count equals the expected cash and uses the English decimal point, since it
    // follows the interface language.
    EXPECT_EQ(w->find<QLineEdit>("registerCounted")->text(), "145.50");
    EXPECT_EQ(difference(), "+0.00 €");
    EXPECT_EQ(tone(), "balanced");
    settle();
    saveScreenshot(w->window.get(), "register_close_balanced_1280x720");

    typeInto(w->find<QLineEdit>("registerCounted"), "140");
    EXPECT_EQ(difference(), "-5.50 €");
    EXPECT_EQ(tone(), "shortage");
    // Needed because 140 is 5.50 short; the closing would otherwise be held back for want of an
    // explanation.
    w->find<QPlainTextEdit>("registerNotes")->setPlainText("Change given twice");
    clickWidget(w->find("registerCloseSubmit"));
    ASSERT_TRUE(waitFor([&] { return closed.closed; }));
    EXPECT_EQ(closed.value, std::optional<bool>(true));
    ASSERT_EQ(registers.closed.size(), 1);
    EXPECT_DOUBLE_EQ(registers.closed[0].value("closing_cash").toDouble(), 140);
    EXPECT_DOUBLE_EQ(registers.closed[0].value("cash_difference").toDouble(), -5.5);
}

TEST_F(RegisterSheetsTest, Screenshots) {
    for (auto [wd, ht] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        // Replaces the window made in SetUp, so each size starts without a sheet from the round
        // before.
        w = std::make_unique<KitWindow>(wd, ht);
        Outcome<QJsonObject> out;
        openSheet(out, 1);
        settle();
        saveScreenshot(w->window.get(), QStringLiteral("register_open_%1x%2").arg(wd).arg(ht));
        clickWidget(w->find("registerCancel"));
        // Opening 100 plus 45.5 gives 145.50 expected, so the 150 typed below shows a surplus of
        // 4.50.
        registers.open = jsonOf(R"({"id":41,"shop_id":1,"opening_cash":100,"cash_sales_net":45.5,"total_sales_count":2})");
        Outcome<bool> closing;
        closeSheet(closing, *registers.open);
        // The picture should show the refreshed figures, and a late refresh must not touch the
        // typed amount.
        ASSERT_TRUE(waitFor([&] { return summary("registerSummaryCashNet") != "…"; }));
        typeInto(w->find<QLineEdit>("registerCounted"), "150");
        QTest::qWait(300); // the difference colour settles
        settle();
        saveScreenshot(w->window.get(), QStringLiteral("register_close_%1x%2").arg(wd).arg(ht));
        clickWidget(w->find("registerCancel"));
    }
}
