// Reading the answers of the sales, returns, register, invoice, customer and
// accounting operations: realistic answers, tolerant numbers, and the
// failure texts of each pattern.
#include "sales_api_fixture.h"

#include "core/locale/locale_controller.h"
#include "services/api/accounting_api.h"
#include "services/api/cash_register_api.h"
#include "services/api/customers_api.h"
#include "services/api/invoices_api.h"
#include "services/api/sale_returns_api.h"
#include "services/api/sales_api.h"

namespace {
// The literal goes through jsonObject first, so this helper serves answers whose top level is a
// JSON object. Empty bodies and padded text need FakeResponse::raw instead. The status defaults to
// 200, and the cases that pair a readable body with 403 or 500 pass it explicitly.
FakeResponse readsAnswer(const char* json, int status = 200) { return FakeResponse::json(jsonObject(json), status); }
// The body is the same whatever the status, so when two HTML cases of one operation expect
// different texts, the difference comes from the status alone: in the invoice list 502 gives
// "Erreur serveur (502)" while 200 gives "Réponse invalide".
FakeResponse html(int status) { return FakeResponse::raw("<html><body>error</body></html>", "text/html", status); }
} // namespace

class ReadsTest : public SalesApiTest {
protected:
    // Turns a callback operation into a plain return value: awaitResult supplies the callback, op
    // starts the request with the fixture's receiver, and value() unwraps what came back. R must
    // be spelled out by the caller, because nothing in the arguments lets the compiler deduce it.
    // R may itself be an optional; the returned optional is then the operation's own verdict and
    // the test still has to check it.
    template <class R, class Op>
    R run(Op op) {
        return awaitResult<R>([&](auto cb) { op(&receiver, cb); }).value();
    }
};

// ---------------------------------------------------------------- sales

TEST_F(ReadsTest, SalesListRealisticAnswer) {
    // Mixes the number forms on purpose: "12" is text, "1520,75" is text with a decimal comma,
    // 126.7 is a plain number and 1.0 is a whole count written as a decimal. "customers" is null
    // inside "meta" and must not cost the caller the rest of the meta.
    backend.on("GET", "/api/sales.php", readsAnswer(R"({"success":true,"data":{"currency_symbol":"TL",
        "sales":[{"id":1,"sale_number":"V-1","total":"42.5"},{"id":2}],
        "stats":{"total_sales":"12","total_amount":"1520,75","avg_amount":126.7,"completed_count":10,
                 "pending_count":1.0,"cancelled_count":1,"paid_count":9,"partial_count":"2","unpaid_count":1},
        "pagination":{"total":12,"total_pages":1},
        "meta":{"shops":[{"id":1,"name":"Centre"}],"employees":[],"customers":null}}})"));
    const auto list = run<std::optional<SalesListResult>>(
        [](QObject* r, auto cb) { SalesApi::fetchSalesList({}, 1, true, r, cb); });
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currencySymbol, "TL");
    EXPECT_EQ(list->sales.size(), 2);
    // Counters sent as text are read, not a reason to lose the whole history.
    EXPECT_EQ(list->stats.totalSales, 12);
    // The comma is read as the decimal separator, so "1520,75" becomes 1520.75 rather than 0 or
    // 152075.
    EXPECT_DOUBLE_EQ(list->stats.totalAmount, 1520.75);
    EXPECT_EQ(list->stats.pendingCount, 1);
    EXPECT_EQ(list->stats.partialCount, 2);
    EXPECT_EQ(list->pagination.totalPages, 1);
    // An ASSERT and not an EXPECT, since the next line dereferences meta and has to be skipped
    // when it is absent.
    ASSERT_TRUE(list->meta);
    EXPECT_EQ(list->meta->shops.size(), 1);
}

TEST_F(ReadsTest, SalesListDefaultsAndFailures) {
    // One row per answer. `readable` says whether the operation yields a result at all; `meta` is
    // looked at only for readable rows, so its value in the failing rows has no effect.
    struct Case {
        const char* name;
        FakeResponse response;
        bool readable;
        bool meta;
    };
    // The rows separate what may be missing from what may not. An empty "data" object reads with
    // defaults, but a missing "data" gives no result. A 500 status defeats even a body with
    // success true, and one list of the wrong kind ("sales" as an object) discards the whole
    // answer. "meta":null counts as absent, while "meta":{} counts as present although the request
    // passed false for its meta argument: presence follows the answer, not the request.
    const Case cases[] = {
        {"no pagination, meta null", readsAnswer(R"({"success":true,"data":{"meta":null}})"), true, false},
        {"empty meta", readsAnswer(R"({"success":true,"data":{"meta":{}}})"), true, true},
        {"error status", readsAnswer(R"({"success":true,"data":{}})", 500), false, false},
        {"refused", readsAnswer(R"({"success":false,"error":"x"})"), false, false},
        {"data missing", readsAnswer(R"({"success":true})"), false, false},
        {"sales of the wrong kind", readsAnswer(R"({"success":true,"data":{"sales":{"a":1}}})"), false, false},
        {"HTML page", html(200), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass registers the same method and address again, so the loop relies on the newest
        // registration being the one that answers.
        backend.on("GET", "/api/sales.php", c.response);
        const auto list = run<std::optional<SalesListResult>>(
            [](QObject* r, auto cb) { SalesApi::fetchSalesList({}, 1, false, r, cb); });
        // This ASSERT leaves the whole test function, not just the current pass, so after a
        // mismatch the remaining rows are not run. SCOPED_TRACE puts the row's name in the failure
        // output.
        ASSERT_EQ(list.has_value(), c.readable);
        // Rows that are expected to be unreadable stop here, as there is no list to dereference
        // below.
        if (!list) continue;
        EXPECT_EQ(list->pagination.total, 0);
        EXPECT_EQ(list->pagination.totalPages, 1) << "an empty answer is one empty page";
        EXPECT_EQ(list->meta.has_value(), c.meta);
        EXPECT_EQ(list->currencySymbol, "€");
    }
    // No session test: without a cookie the request still goes, without "Cookie".
    EXPECT_TRUE(backend.last().header("cookie").isEmpty());
}

TEST_F(ReadsTest, SaleDetail) {
    // Leaves out both "sale" and "receipt". The two are reported differently: the sale comes back
    // as an empty object, the receipt as an absent optional. Lists that are present are filled as
    // usual.
    backend.on("GET", "/api/sales.php", readsAnswer(R"({"success":true,"data":{"items":[{"product_name":"Pain"}],
        "payments":[{"method":"cash","amount":5}]}})"));
    auto detail = run<std::optional<SalesDetailResult>>(
        [](QObject* r, auto cb) { SalesApi::fetchSaleDetail(5, r, cb); });
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->sale.isEmpty());
    EXPECT_FALSE(detail->receipt.has_value());
    EXPECT_EQ(detail->items.size(), 1);
    EXPECT_EQ(detail->payments.size(), 1);

    // The reverse of the first answer: sale and receipt are present, items and payments are
    // missing. The receipt becomes an engaged optional as soon as its object is in the answer.
    backend.on("GET", "/api/sales.php", readsAnswer(R"({"success":true,"data":{"sale":{"id":5},"receipt":{"html":"r"}}})"));
    detail = run<std::optional<SalesDetailResult>>([](QObject* r, auto cb) { SalesApi::fetchSaleDetail(5, r, cb); });
    EXPECT_EQ(detail->sale.value("id").toInt(), 5);
    EXPECT_TRUE(detail->receipt.has_value());
}

// ---------------------------------------------------------------- returns

TEST_F(ReadsTest, ReturnsListWithoutSession) {
    // signedIn() has not been called, so the operation must answer by itself: the session text,
    // with no request reaching the backend. Page and page count still come back as 1, which keeps
    // a pager valid on the error path. The sales list behaves otherwise and sends its request
    // without a cookie.
    const auto list = run<SaleReturnsListResult>(
        [](QObject* r, auto cb) { SaleReturnsApi::fetchSaleReturnsListWithError("", r, cb); });
    EXPECT_EQ(list.error, QString("Session expirée"));
    EXPECT_EQ(list.page, 1);
    EXPECT_EQ(list.totalPages, 1);
    EXPECT_EQ(backend.requests().size(), 0);
}

TEST_F(ReadsTest, ReturnsListAnswers) {
    // Has to come before the loop. Without a session each row would end in "Session expirée"
    // before its answer was ever requested.
    signedIn();
    // A `nullopt` error marks an answer that was accepted. The counts are checked in every row, so
    // the failing rows also pin down the defaults of page 1, total 0 and one page.
    struct Case {
        const char* name;
        FakeResponse response;
        std::optional<QString> error;
        qsizetype items;
        qint64 page, total, totalPages;
    };
    // Counts arrive as text ("4" gives 4), as decimals (7.0 gives 7) or unreadable ("x" for
    // total_pages falls back to 1, a missing total to 0), and none of this is an error. For a
    // refusal, the error is turned into text whatever its kind, so the number 42 shows as "42",
    // and a refusal with no error at all shows "Erreur". An empty body is reported as a network
    // failure instead.
    const Case cases[] = {
        {"realistic", readsAnswer(R"({"success":true,"data":{"items":[{"id":3,"sale_number":"V-9"}],"total":"1",
             "page":1,"total_pages":"4"}})"), std::nullopt, 1, 1, 1, 4},
        {"counts as decimals", readsAnswer(R"({"success":true,"data":{"total":7.0,"total_pages":4.0}})"), std::nullopt, 0,
         1, 7, 4},
        {"counts missing or unreadable", readsAnswer(R"({"success":true,"data":{"total_pages":"x"}})"), std::nullopt, 0, 1,
         0, 1},
        {"refused without text", readsAnswer(R"({"success":false})"), QString("Erreur"), 0, 1, 0, 1},
        {"refused with a number", readsAnswer(R"({"success":false,"error":42})"), QString("42"), 0, 1, 0, 1},
        {"empty body", FakeResponse::raw("", "application/json"), QString("Erreur réseau"), 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/sale-returns.php", c.response);
        const auto list = run<SaleReturnsListResult>(
            [](QObject* r, auto cb) { SaleReturnsApi::fetchSaleReturnsListWithError("", r, cb); });
        EXPECT_EQ(list.error, c.error);
        EXPECT_EQ(list.items.size(), c.items);
        EXPECT_EQ(list.page, c.page);
        EXPECT_EQ(list.total, c.total);
        EXPECT_EQ(list.totalPages, c.totalPages);
    }
}

TEST_F(ReadsTest, ReturnEligibilityAndCreation) {
    // The first half runs without a session. Reading eligibility and creating a return both fail
    // with the same text, and the request count taken after the two shows that the write was not
    // sent either.
    EXPECT_EQ(run<SaleReturnEligibleResult>([](QObject* r, auto cb) { SaleReturnsApi::fetchSaleReturnEligible(8, r, cb); })
                  .error,
              QString("Session expirée"));
    const auto noSession = run<ApiActionResult>([](QObject* r, auto cb) {
        SaleReturnsApi::createSaleReturn(8, "damaged", "", {}, "cash", true, r, cb);
    });
    EXPECT_EQ(noSession.error, QString("Session expirée"));
    EXPECT_EQ(backend.requests().size(), 0);

    signedIn();
    // Success without "data" yields an empty object, not an absent optional. A caller can
    // therefore use the presence of data to tell acceptance from refusal, which the next answer
    // shows: there data is absent and the error is "Erreur".
    backend.on("GET", "/api/sale-returns.php", readsAnswer(R"({"success":true})"));
    auto eligible =
        run<SaleReturnEligibleResult>([](QObject* r, auto cb) { SaleReturnsApi::fetchSaleReturnEligible(8, r, cb); });
    EXPECT_EQ(eligible.data, QJsonObject{});
    EXPECT_FALSE(eligible.error.has_value());
    backend.on("GET", "/api/sale-returns.php", readsAnswer(R"({"success":false})"));
    eligible =
        run<SaleReturnEligibleResult>([](QObject* r, auto cb) { SaleReturnsApi::fetchSaleReturnEligible(8, r, cb); });
    EXPECT_FALSE(eligible.data.has_value());
    EXPECT_EQ(eligible.error, QString("Erreur"));

    // The answer carries no message, and none is made up: message stays absent. The invoice and
    // customer writes differ here, as they supply a fixed French text.
    backend.on("POST", "/api/sale-returns.php", readsAnswer(R"({"success":true})"));
    const auto created = run<ApiActionResult>([](QObject* r, auto cb) {
        SaleReturnsApi::createSaleReturn(8, "damaged", "", {}, "cash", true, r, cb);
    });
    EXPECT_TRUE(created.success);
    EXPECT_FALSE(created.message.has_value());
    // The boolean true given to createSaleReturn travels as the number 1. QJsonValue compares
    // kinds as well as values, so a JSON true in the body would fail this check.
    EXPECT_EQ(backend.last().json().value("restock"), QJsonValue(1));
}

// ---------------------------------------------------------------- cash register

TEST_F(ReadsTest, CashRegisterOverview) {
    // No signedIn() here: the overview is requested without a session, and the last check confirms
    // that no cookie went out. The stats again mix text, comma decimals, plain numbers and a
    // negative sum, -4.5, whose sign must survive.
    backend.on("GET", "/api/pos-cash-register.php", readsAnswer(R"({"success":true,"privileged_view":true,"data":{
        "currency_symbol":"TL",
        "stats":{"sessions_open":"2","sessions_closed":14,"total_sales":"1520,75","total_sales_count":31.0,
                 "opening_cash_sum":"300","cash_difference_sum":-4.5,"cash_difference_positive":1,
                 "cash_difference_negative":2},
        "per_shop":[{"shop_id":1,"total":"800"}],"chart_days":[{"day":"2026-01-05","total":120}],
        "open_sessions":[{"id":9}],"pdf_types":[{"key":"summary","label":"Résumé"}],
        "meta":{"shops":[{"id":1,"name":"Centre"}]}}})"));
    const auto fetch = run<CashRegisterOverviewFetch>(
        [](QObject* r, auto cb) { CashRegisterApi::fetchCashRegisterOverview({}, true, r, cb); });
    // Streams the operation's own error text into the failure output, so a broken read shows its
    // reason and not just a false condition.
    ASSERT_TRUE(fetch.data) << fetch.error.value_or("").toStdString();
    // Refers into `fetch`, which lives until the end of the test, so the reference stays valid for
    // the checks below.
    const CashRegisterOverviewResult& o = *fetch.data;
    EXPECT_EQ(o.currencySymbol, "TL");
    EXPECT_EQ(o.stats.sessionsOpen, 2); // a counter sent as text is read
    EXPECT_DOUBLE_EQ(o.stats.totalSales, 1520.75);
    EXPECT_EQ(o.stats.totalSalesCount, 31);
    EXPECT_DOUBLE_EQ(o.stats.cashDifferenceSum, -4.5);
    EXPECT_EQ(o.perShop.size(), 1);
    EXPECT_EQ(o.chartDays.size(), 1);
    EXPECT_EQ(o.openSessions.size(), 1);
    EXPECT_EQ(o.pdfTypes.size(), 1);
    ASSERT_TRUE(o.meta);
    EXPECT_EQ(o.meta->shops.size(), 1);
    EXPECT_TRUE(backend.last().header("cookie").isEmpty()); // no session test
}

TEST_F(ReadsTest, CashRegisterOutcomes) {
    // The overview does not need a session, but the cookie check after the loop does: it shows
    // that an existing session is passed along.
    signedIn();
    struct Case {
        const char* name;
        FakeResponse response;
        std::optional<QString> error;
    };
    // The text depends on where reading stops. "data":null is an invalid answer, although an empty
    // "data" object is accepted. A refusal shows the backend's own text even with status 403, and
    // "Erreur serveur" when there is none. A wrong kind deeper down ("shops" as 3) and an HTML
    // page both end as "Erreur réseau".
    const Case overview[] = {
        {"data null", readsAnswer(R"({"success":true,"data":null})"), QString("Réponse invalide")},
        {"refused without text", readsAnswer(R"({"success":false})"), QString("Erreur serveur")},
        {"refused with text", readsAnswer(R"({"success":false,"error":"Accès refusé"})", 403), QString("Accès refusé")},
        {"shops of the wrong kind", readsAnswer(R"({"success":true,"data":{"meta":{"shops":3}}})"), QString("Erreur réseau")},
        {"HTML page", html(500), QString("Erreur réseau")},
        {"no stats, no meta", readsAnswer(R"({"success":true,"data":{}})"), std::nullopt},
    };
    for (const Case& c : overview) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/pos-cash-register.php", c.response);
        const auto fetch = run<CashRegisterOverviewFetch>(
            [](QObject* r, auto cb) { CashRegisterApi::fetchCashRegisterOverview({}, false, r, cb); });
        EXPECT_EQ(fetch.error, c.error);
        // Data and error exclude each other: one of the two is present in every row, and never
        // both.
        EXPECT_EQ(fetch.data.has_value(), !c.error);
        if (fetch.data) {
            EXPECT_EQ(fetch.data->stats.sessionsOpen, 0);
            EXPECT_FALSE(fetch.data->meta.has_value());
        }
    }
    // After the loop, last() is the request of the final row. It carries the session cookie and no
    // Accept header.
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=tenant1");
    EXPECT_TRUE(backend.last().header("accept").isEmpty());

    // A refused sessions list is silent: no error, no items and an empty pagination object. A
    // caller cannot tell it from an empty list, unlike the overview above, where the same body
    // gives "Erreur serveur".
    backend.on("GET", "/api/pos-cash-register.php", readsAnswer(R"({"success":false})"));
    const auto sessions = run<CashRegisterSessionsResult>(
        [](QObject* r, auto cb) { CashRegisterApi::fetchCashRegisterSessions({}, 1, r, cb); });
    EXPECT_FALSE(sessions.error.has_value());
    EXPECT_TRUE(sessions.items.isEmpty());
    EXPECT_TRUE(sessions.pagination.isEmpty());

    backend.on("GET", "/api/pos-cash-register.php",
               readsAnswer(R"({"success":true,"data":{"items":[{"id":9,"status":"open"}],"pagination":{"total":1}}})"));
    const auto page = run<CashRegisterSessionsResult>(
        [](QObject* r, auto cb) { CashRegisterApi::fetchCashRegisterSessions({}, 1, r, cb); });
    EXPECT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.pagination.value("total").toInt(), 1);

    // A detail answer without "session" is not an error. The session is simply absent, and the
    // list and the summary come back empty.
    backend.on("GET", "/api/pos-cash-register.php", readsAnswer(R"({"success":true,"data":{"sales":[]}})"));
    const auto detail = run<CashRegisterDetailResult>(
        [](QObject* r, auto cb) { CashRegisterApi::fetchCashRegisterDetail(9, r, cb); });
    EXPECT_FALSE(detail.error.has_value());
    EXPECT_FALSE(detail.session.has_value());
    EXPECT_TRUE(detail.sales.isEmpty());
    EXPECT_TRUE(detail.salesSummary.isEmpty());

    // An empty body, in contrast to an incomplete object, does count as a failure of the detail
    // request.
    backend.on("GET", "/api/pos-cash-register.php", FakeResponse::raw("", "application/json"));
    EXPECT_EQ(run<CashRegisterDetailResult>(
                  [](QObject* r, auto cb) { CashRegisterApi::fetchCashRegisterDetail(9, r, cb); })
                  .error,
              QString("Erreur réseau"));
}

// ---------------------------------------------------------------- invoices

TEST_F(ReadsTest, InvoicesListReading) {
    signedIn();
    // "overdue_count":true is the odd one out. A boolean is not converted to 1 but read as 0,
    // whereas "7" and "12,5" are read as numbers. The answer also lacks "pagination" at the top
    // and "templates" inside "meta", and both must fall back to defaults.
    backend.on("GET", "/api/invoices.php", readsAnswer(R"({"success":true,"data":{"currency_symbol":"€",
        "stats":{"total_amount":"12,5","avg_amount":6.25,"invoice_count":"7","quote_count":2,"credit_count":0,
                 "overdue_count":true,"total_count":9},
        "invoices":[{"id":1,"invoice_number":"F-2026-001"}],
        "meta":{"customers":[{"id":3}],"currencies":[{"id":1,"code":"EUR"}],"default_currency_id":"1"}}})"));
    auto list = run<FetchResult<InvoicesListResult>>(
        [](QObject* r, auto cb) { InvoicesApi::fetchInvoicesListWithError({}, 1, true, r, cb); });
    ASSERT_TRUE(list.data) << list.error.value_or("").toStdString();
    EXPECT_DOUBLE_EQ(list.data->stats.totalAmount, 12.5);
    EXPECT_EQ(list.data->stats.invoiceCount, 7);
    EXPECT_EQ(list.data->stats.overdueCount, 0);
    EXPECT_EQ(list.data->invoices.size(), 1);
    EXPECT_EQ(list.data->pagination.total, 0);
    EXPECT_EQ(list.data->pagination.totalPages, 1); // no pagination object
    ASSERT_TRUE(list.data->meta);
    // The identifier was sent as the text "1" and is still read as the number 1.
    EXPECT_EQ(list.data->meta->defaultCurrencyId, 1);
    EXPECT_TRUE(list.data->meta->templates.isEmpty());

    // Here "pagination" exists but is empty, a different situation from the missing object above.
    // Both must lead to one page, and hasMore() must then be false so that a list does not go on
    // asking for further pages.
    backend.on("GET", "/api/invoices.php", readsAnswer(R"({"success":true,"data":{"pagination":{}}})"));
    list = run<FetchResult<InvoicesListResult>>(
        [](QObject* r, auto cb) { InvoicesApi::fetchInvoicesListWithError({}, 1, false, r, cb); });
    EXPECT_EQ(list.data->pagination.totalPages, 1) << "a page count below 1 reads as 1";
    EXPECT_FALSE(list.data->pagination.hasMore());
    EXPECT_FALSE(list.data->meta.has_value());
}

TEST_F(ReadsTest, EnvelopeFetchTexts) {
    // Every row is a failure, so the expected error is a plain QString and needs no optional.
    struct Case {
        const char* name;
        FakeResponse response;
        QString error;
    };
    // Traces the order of the tests on an answer. A body that is not an object is judged by its
    // status: 502 and 404 appear in the text, 200 gives "Réponse invalide". A JSON object is
    // judged by its content even with status 500, so the backend's text wins. "success":1 is not
    // true and counts as a refusal. A list of the wrong kind ends in the connection text. Blanks
    // and line breaks around the object do not matter.
    const Case cases[] = {
        {"HTML with 502", html(502), "Erreur serveur (502)"},
        {"HTML with 200", html(200), "Réponse invalide"},
        {"empty body with 404", FakeResponse::raw("", "text/plain", 404), "Erreur serveur (404)"},
        {"JSON error with 500", readsAnswer(R"({"success":false,"error":"Base indisponible"})", 500), "Base indisponible"},
        {"refused without text", readsAnswer(R"({"success":1})"), "Erreur serveur"},
        {"list of the wrong kind", readsAnswer(R"({"success":true,"data":{"invoices":{"a":1}}})"),
         "Connexion impossible. Vérifiez le serveur."},
        {"object between blank lines", FakeResponse::raw("\n {\"success\":false,\"error\":\"x\"} \n", "application/json"),
         "x"},
    };
    signedIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/invoices.php", c.response);
        const auto list = run<FetchResult<InvoicesListResult>>(
            [](QObject* r, auto cb) { InvoicesApi::fetchInvoicesListWithError({}, 1, false, r, cb); });
        EXPECT_FALSE(list.data.has_value());
        EXPECT_EQ(list.error, c.error);
    }
}

TEST_F(ReadsTest, EnvelopeFetchWithoutSession) {
    // The three list operations share one session text, longer than the "Session expirée" of the
    // returns. The invoice detail has no place for an error, so an absent result is all it can
    // report. The request count at the end covers the four calls together.
    const auto invoices = run<FetchResult<InvoicesListResult>>(
        [](QObject* r, auto cb) { InvoicesApi::fetchInvoicesListWithError({}, 1, false, r, cb); });
    EXPECT_EQ(invoices.error, QString("Session expirée. Reconnectez-vous."));
    const auto customers = run<FetchResult<CustomersListResult>>(
        [](QObject* r, auto cb) { CustomersApi::fetchCustomersListWithError({}, 1, r, cb); });
    EXPECT_EQ(customers.error, QString("Session expirée. Reconnectez-vous."));
    const auto expenses = run<FetchResult<ExpensesListResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchExpensesListWithError("all", 1, "", r, cb); });
    EXPECT_EQ(expenses.error, QString("Session expirée. Reconnectez-vous."));
    const auto detail = run<std::optional<InvoiceDetailResult>>(
        [](QObject* r, auto cb) { InvoicesApi::fetchInvoiceDetail(5, r, cb); });
    EXPECT_FALSE(detail.has_value());
    EXPECT_EQ(backend.requests().size(), 0);
}

TEST_F(ReadsTest, InvoiceDetailAndWrites) {
    signedIn();
    // Success with no "data" still gives a detail, only with an empty invoice and no items. A
    // refusal gives no detail at all, so a caller has to test the optional first and then whether
    // the invoice is empty.
    backend.on("GET", "/api/invoices.php", readsAnswer(R"({"success":true})"));
    auto detail =
        run<std::optional<InvoiceDetailResult>>([](QObject* r, auto cb) { InvoicesApi::fetchInvoiceDetail(5, r, cb); });
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->invoice.isEmpty());
    EXPECT_TRUE(detail->items.isEmpty());
    backend.on("GET", "/api/invoices.php", readsAnswer(R"({"success":false})"));
    detail =
        run<std::optional<InvoiceDetailResult>>([](QObject* r, auto cb) { InvoicesApi::fetchInvoiceDetail(5, r, cb); });
    EXPECT_FALSE(detail.has_value());

    struct WriteCase {
        const char* name;
        // std::function lets operations with different arguments sit in one table. Each entry
        // already holds its own arguments and leaves only the receiver and the callback open.
        std::function<void(QObject*, std::function<void(ApiActionResult)>)> op;
        QByteArray method;
        FakeResponse response;
        bool success;
        std::optional<QString> message, error;
    };
    // Builds one save operation per identifier. The id is captured by value because the inner
    // lambda is run from the loop, long after this outer call has returned.
    const auto save = [](std::optional<qint64> id) {
        return [id](QObject* r, std::function<void(ApiActionResult)> cb) {
            InvoicesApi::saveInvoice(id, jsonObject(R"({"type":"invoice"})"), r, cb);
        };
    };
    const auto pay = [](QObject* r, std::function<void(ApiActionResult)> cb) {
        InvoicesApi::recordInvoicePayment(5, 10, "cash", "", r, cb);
    };
    // The success text depends on the operation, not on the answer: saving without an id says
    // "Document créé", with id 12 "Document mis à jour", and a payment says "Paiement enregistré"
    // even though the backend sent "ok". Success is also withdrawn when "data" is a list instead
    // of an object. Payments have their own failure texts: an empty body names the status, as in
    // "(500)", and an HTML page with 200 gives "Réponse serveur invalide".
    const WriteCase cases[] = {
        {"created", save(std::nullopt), "POST", readsAnswer(R"({"success":true,"data":{"id":14}})"), true,
         QString("Document créé"), std::nullopt},
        {"updated", save(12), "POST", readsAnswer(R"({"success":true})"), true, QString("Document mis à jour"), std::nullopt},
        // A refused save shows the backend's error, not a success text.
        {"update refused", save(12), "POST", readsAnswer(R"({"success":false,"error":"Numéro déjà utilisé"})"), false,
         std::nullopt, QString("Numéro déjà utilisé")},
        {"data of the wrong kind", save(12), "POST", readsAnswer(R"({"success":true,"data":[1]})"), false, std::nullopt,
         QString("Erreur réseau")},
        {"payment recorded", pay, "POST", readsAnswer(R"({"success":true,"message":"ok"})"), true,
         QString("Paiement enregistré"), std::nullopt},
        {"payment with an empty answer", pay, "POST", FakeResponse::raw("", "text/plain", 500), false, std::nullopt,
         QString("Réponse vide du serveur (500)")},
        {"payment with an HTML page", pay, "POST", html(200), false, std::nullopt, QString("Réponse serveur invalide")},
        {"cancelled", [](QObject* r, auto cb) { InvoicesApi::deleteInvoice(5, r, cb); }, "DELETE",
         readsAnswer(R"({"success":true})"), true, QString("Document annulé"), std::nullopt},
        {"cancel refused", [](QObject* r, auto cb) { InvoicesApi::deleteInvoice(5, r, cb); }, "DELETE",
         readsAnswer(R"({"success":false,"error":"Facture payée"})"), false, std::nullopt, QString("Facture payée")},
        {"generated", [](QObject* r, auto cb) { InvoicesApi::generateInvoicesFromSales({3}, r, cb); }, "POST",
         readsAnswer(R"({"success":true,"data":{"created":1}})"), true, QString("Facture(s) générée(s)"), std::nullopt},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(c.method, "/api/invoices.php", c.response);
        // WriteCase has no path column, so the answer is registered under both addresses.
        // Whichever one an operation uses, it meets the answer of its own row.
        backend.on(c.method, "/api/invoices-from-sales.php", c.response);
        const auto result = run<ApiActionResult>(c.op);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST_F(ReadsTest, DocumentAddresses) {
    // The controller is one instance for the whole process, and the document addresses take their
    // "lang" from it when they are built. The locale must therefore be set before each call, and
    // it stays changed for whatever runs afterwards in the same process.
    LocaleController::instance().setFromApiCode("en_US", false);
    const QString base = backend.baseUrl().toString();
    EXPECT_EQ(InvoicesApi::invoicePdfUrl(7), base + "/api/invoice-pdf.php?invoice_id=7&lang=en");
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(InvoicesApi::invoiceReceiptUrl(7), base + "/api/invoice-receipt.php?invoice_id=7&lang=tr");
    // German is not among the languages put into the address, so "de_DE" falls back to "fr";
    // "en_US" and "tr_TR" above are shortened to "en" and "tr".
    LocaleController::instance().setFromApiCode("de_DE", false);
    EXPECT_TRUE(InvoicesApi::invoicePdfUrl(7).endsWith("&lang=fr"));
    // The report address carries no "lang", and with empty filters only the type is left in the
    // query.
    EXPECT_EQ(AccountingApi::accountingReportUrl("journal", {}), base + "/api/accounting-report.php?type=journal");
    // Only the filters that are set reach the address. The whole string is compared, so the order
    // date_from, shop_id, status is part of what is checked, and reordering the parameters would
    // fail this test.
    AccountingFilters filters;
    filters.dateFrom = "2026-01-01";
    filters.shopId = 4;
    filters.status = "posted";
    EXPECT_EQ(AccountingApi::accountingReportUrl("trial_balance", filters),
              base + "/api/accounting-report.php?type=trial_balance&date_from=2026-01-01&shop_id=4&status=posted");
    EXPECT_EQ(backend.requests().size(), 0); // built without a session, nothing sent
}

// ---------------------------------------------------------------- customers

TEST_F(ReadsTest, CustomersListAndDetail) {
    signedIn();
    // List and detail share one address, so the backend decides by query: id 7 gets the detail,
    // page 2 an empty pagination object, and everything else the full list. The id is tested
    // first.
    backend.on("GET", "/api/customers.php", [](const RecordedRequest& r) {
        if (r.queryValue("id") == "7")
            return readsAnswer(R"({"success":true,"data":{"customer":{"id":7,"balance":"-12,5"},
                "sales":[{"id":1}],"balance_history":[{"type":"payment","amount":20}]}})");
        if (r.queryValue("page") == "2") return readsAnswer(R"({"success":true,"data":{"pagination":{}}})");
        return readsAnswer(R"({"success":true,"data":{"currency_symbol":"TL",
            "stats":{"total":"40","active":38,"with_credit":"5","balance_total":"1 250"},
            "customers":[{"id":7,"first_name":"Ana"}],"meta":{"shops":[],"countries":[{"code":"TR"}]}}})");
    });
    // Asks for page 1 with an explicit size of 20 and the meta flag. The answer has no pagination
    // object, so the size checked below cannot have come from the backend.
    auto list = run<FetchResult<CustomersListResult>>(
        [](QObject* r, auto cb) { CustomersApi::fetchCustomersListWithError({}, 1, r, cb, 20, true); });
    ASSERT_TRUE(list.data);
    EXPECT_EQ(list.data->stats.total, 40);
    EXPECT_EQ(list.data->stats.withCredit, 5);
    EXPECT_DOUBLE_EQ(list.data->stats.balanceTotal, 0); // a thousands blank does not read
    EXPECT_EQ(list.data->pagination.perPage, 20);       // no pagination object
    EXPECT_EQ(list.data->pagination.totalPages, 1);
    EXPECT_EQ(list.data->meta->countries.size(), 1);

    // Leaves out the two trailing arguments and gets page 2, whose pagination object is present
    // but empty.
    list = run<FetchResult<CustomersListResult>>(
        [](QObject* r, auto cb) { CustomersApi::fetchCustomersListWithError({}, 2, r, cb); });
    EXPECT_EQ(list.data->pagination.perPage, 20) << "a missing size keeps the default";
    EXPECT_EQ(list.data->pagination.totalPages, 1) << "a page count below 1 reads as 1";
    EXPECT_FALSE(list.data->meta.has_value());

    const auto detail = run<std::optional<CustomerDetailResult>>(
        [](QObject* r, auto cb) { CustomersApi::fetchCustomerDetail(7, r, cb); });
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->customer.value("id").toInt(), 7);
    EXPECT_EQ(detail->balanceHistory.size(), 1);
    // The detail answer names no currency, so the default applies. The "TL" of the earlier list is
    // not carried over from one request to another.
    EXPECT_EQ(detail->currencySymbol, "€");

    // Starting from a filter on balance, copyWith with a search text must change only that text.
    // If it reset the other field, typing a name would silently drop the balance filter. Default
    // filters add nothing to the query.
    CustomersFilters debtors;
    debtors.hasBalance = "1";
    const CustomersFilters searched = debtors.copyWith(QString("Ana"));
    EXPECT_EQ(searched.q, "Ana");
    EXPECT_EQ(searched.hasBalance, "1");
    EXPECT_TRUE(CustomersFilters{}.toQuery().isEmpty());
}

TEST_F(ReadsTest, CustomerWrites) {
    // Runs before signedIn(), so the delete has to be turned down locally; the request count
    // proves that nothing was sent.
    EXPECT_EQ(run<ApiActionResult>([](QObject* r, auto cb) { CustomersApi::deleteCustomer(7, r, cb); }).error,
              QString("Session expirée"));
    EXPECT_EQ(backend.requests().size(), 0);
    signedIn();
    // Unlike the invoice table, this one has a path per row, because the operations go to four
    // different addresses.
    struct Case {
        const char* name;
        std::function<void(QObject*, std::function<void(ApiActionResult)>)> op;
        QByteArray method;
        QString path;
        FakeResponse response;
        bool success;
        std::optional<QString> message, error;
    };
    const auto save = [](std::optional<qint64> id) {
        return [id](QObject* r, std::function<void(ApiActionResult)> cb) { CustomersApi::saveCustomer(id, {}, r, cb); };
    };
    const auto pay = [](QObject* r, std::function<void(ApiActionResult)> cb) {
        CustomersApi::recordCustomerPayment(7, "", 20, r, cb);
    };
    // An HTML page is reported differently by operation: a save says "Erreur réseau", a payment
    // names the status, as in "Erreur serveur (502)". Saves and payments use fixed success texts,
    // while portal and loyalty actions show the backend's message. In the last row "success" is
    // the text "true", not the boolean, so it counts as a refusal and the error "x" is shown.
    const Case cases[] = {
        {"created", save(std::nullopt), "POST", "/api/customers.php", readsAnswer(R"({"success":true,"data":{"id":7}})"),
         true, QString("Client créé"), std::nullopt},
        {"update refused", save(7), "POST", "/api/customers.php",
         readsAnswer(R"({"success":false,"error":"Téléphone déjà utilisé"})"), false, std::nullopt,
         QString("Téléphone déjà utilisé")},
        {"HTML answer", save(7), "POST", "/api/customers.php", html(500), false, std::nullopt, QString("Erreur réseau")},
        {"payment recorded", pay, "POST", "/api/customers.php", readsAnswer(R"({"success":true})"), true,
         QString("Paiement enregistré"), std::nullopt},
        {"payment refused", pay, "POST", "/api/customers.php", readsAnswer(R"({"success":false,"error":"Montant"})"), false,
         std::nullopt, QString("Montant")},
        {"payment HTML page", pay, "POST", "/api/customers.php", html(502), false, std::nullopt,
         QString("Erreur serveur (502)")},
        {"portal password", [](QObject* r, auto cb) { CustomersApi::customerPortalAction(7, "pw", r, cb); }, "POST",
         "/api/customer-portal.php", readsAnswer(R"({"success":true,"message":"Mot de passe défini"})"), true,
         QString("Mot de passe défini"), std::nullopt},
        {"loyalty points", [](QObject* r, auto cb) { CustomersApi::adjustLoyaltyPoints(7, 5, "", r, cb); }, "POST",
         "/api/loyalty.php", readsAnswer(R"({"success":true,"message":"Points ajustés"})"), true, QString("Points ajustés"),
         std::nullopt},
        {"campaign sent", [](QObject* r, auto cb) { CustomersApi::marketingCampaignAction(4, r, cb); }, "POST",
         "/api/marketing-campaigns.php", readsAnswer(R"({"success":"true","error":"x"})"), false, std::nullopt,
         QString("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(c.method, c.path, c.response);
        const auto result = run<ApiActionResult>(c.op);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST_F(ReadsTest, LoyaltyOrdersAndCampaigns) {
    // The two session texts differ by the final full stop, and the comparison is exact, so they
    // cannot be merged into one constant without changing this test.
    EXPECT_EQ(run<CustomerOrdersResult>(
                  [](QObject* r, auto cb) { CustomersApi::fetchCustomerOrdersWithError("", std::nullopt, r, cb); })
                  .error,
              QString("Session expirée."));
    EXPECT_EQ(run<LoyaltyResult>([](QObject* r, auto cb) { CustomersApi::fetchLoyaltyWithError(r, cb); }).error,
              QString("Session expirée"));
    // The status change tests no session: it goes without "Cookie".
    backend.on("POST", "/api/customer-orders.php", html(500));
    const auto moved = run<CustomerOrderStatusResult>(
        [](QObject* r, auto cb) { CustomersApi::updateCustomerOrderStatus(3, "ready", r, cb); });
    EXPECT_FALSE(moved.success);
    EXPECT_EQ(moved.error, QString("Connexion impossible."));
    EXPECT_TRUE(backend.last().header("cookie").isEmpty());

    // Must stay below the status change: with a session already open, that request would carry a
    // cookie and the check for an empty header would fail.
    signedIn();
    // A null program is a valid answer, meaning an absent program with no transactions and no
    // error.
    backend.on("GET", "/api/loyalty.php", readsAnswer(R"({"success":true,"data":{"program":null}})"));
    auto loyalty = run<LoyaltyResult>([](QObject* r, auto cb) { CustomersApi::fetchLoyaltyWithError(r, cb); });
    EXPECT_FALSE(loyalty.program.has_value());
    EXPECT_TRUE(loyalty.transactions.isEmpty());
    EXPECT_FALSE(loyalty.error.has_value());
    backend.on("GET", "/api/loyalty.php", readsAnswer(R"({"success":true,"data":{"program":{"name":"Club",
        "points_per_currency":"1"},"transactions":[{"points":10},{"points":-5}]}})"));
    loyalty = run<LoyaltyResult>([](QObject* r, auto cb) { CustomersApi::fetchLoyaltyWithError(r, cb); });
    EXPECT_EQ(loyalty.program->value("name").toString(), "Club");
    EXPECT_EQ(loyalty.transactions.size(), 2);

    // Customer orders have a different shape: "data" is the list itself and the currency stands
    // beside it at the top level, not inside.
    backend.on("GET", "/api/customer-orders.php",
               readsAnswer(R"({"success":true,"currency_symbol":"TL","data":[{"id":1,"status":"pending"}]})"));
    auto orders = run<CustomerOrdersResult>(
        [](QObject* r, auto cb) { CustomersApi::fetchCustomerOrdersWithError("", std::nullopt, r, cb); });
    EXPECT_EQ(orders.currency, QString("TL"));
    EXPECT_EQ(orders.data->size(), 1);
    backend.on("GET", "/api/customer-orders.php", readsAnswer(R"({"success":false})"));
    orders = run<CustomerOrdersResult>(
        [](QObject* r, auto cb) { CustomersApi::fetchCustomerOrdersWithError("", std::nullopt, r, cb); });
    // A refused list leaves the three fields absent, error included. A caller that looks only at
    // the error would take this for success, so data has to be tested before it is used.
    EXPECT_FALSE(orders.data.has_value() || orders.error.has_value() || orders.currency.has_value());

    // Replaces the HTML answer registered for this address at the start of the test, so the same
    // status change now succeeds.
    backend.on("POST", "/api/customer-orders.php", readsAnswer(R"({"success":true})"));
    EXPECT_TRUE(run<CustomerOrderStatusResult>(
                    [](QObject* r, auto cb) { CustomersApi::updateCustomerOrderStatus(3, "ready", r, cb); })
                    .success);

    backend.on("GET", "/api/marketing-campaigns.php",
               readsAnswer(R"({"success":true,"data":{"items":[{"id":4,"name":"Soldes","type":"sms"}]}})"));
    EXPECT_EQ(run<MarketingCampaignsResult>(
                  [](QObject* r, auto cb) { CustomersApi::fetchMarketingCampaignsWithError(r, cb); })
                  .items.size(),
              1);
    // An empty body is a failure with a text, not an empty list of campaigns.
    backend.on("GET", "/api/marketing-campaigns.php", FakeResponse::raw("", "text/plain"));
    EXPECT_EQ(run<MarketingCampaignsResult>(
                  [](QObject* r, auto cb) { CustomersApi::fetchMarketingCampaignsWithError(r, cb); })
                  .error,
              QString("Erreur réseau"));
}

// ---------------------------------------------------------------- accounting

TEST_F(ReadsTest, AccountingDashboard) {
    signedIn();
    // Amounts come as text with a comma ("15230,50" gives 15230.5) next to plain numbers, and
    // counts as text ("6", "3"). The pagination object is only partly filled, and total_pages must
    // be read even though the total is missing.
    backend.on("GET", "/api/accounting.php", readsAnswer(R"({"success":true,"data":{"currency_symbol":"€",
        "stats":{"sales":"15230,50","expenses":4200,"supplier_payments":"1800","net":9230.5,"sales_collected":14000,
                 "sales_remaining":1230.5,"customer_debt_total":"1230,5","customers_in_debt":"6","net_cash":12000},
        "journal_entries":[{"id":1,"status":"posted"}],"expenses":[],"customer_balances":[{"id":7}],
        "supplier_payments":[],"accounts":[{"code":"512"}],"trial_balance":[{"code":"512","debit":100}],
        "pagination":{"total_pages":"3","page":1},
        "meta":{"shops":[],"currencies":[{"id":1}],"employees":[],"default_currency_id":1}}})"));
    const auto dashboard = run<FetchResult<AccountingDashboardResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchAccountingDashboardWithError({}, 1, true, r, cb, true); });
    ASSERT_TRUE(dashboard.data);
    const AccountingDashboardResult& d = *dashboard.data;
    EXPECT_DOUBLE_EQ(d.stats.sales, 15230.5);
    EXPECT_DOUBLE_EQ(d.stats.customerDebtTotal, 1230.5);
    EXPECT_EQ(d.stats.customersInDebt, 6);
    EXPECT_EQ(d.journalEntries.size(), 1);
    EXPECT_EQ(d.trialBalance.size(), 1);
    EXPECT_EQ(d.pagination.totalPages, 3);
    EXPECT_EQ(d.meta->defaultCurrencyId, 1);

    // No "pagination" at all, with page 2 requested; the page count still falls back to 1. The
    // next answer has the object but leaves it empty, so the two ways of lacking a count are
    // checked separately.
    backend.on("GET", "/api/accounting.php", readsAnswer(R"({"success":true,"data":{}})"));
    auto empty = run<FetchResult<AccountingDashboardResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchAccountingDashboardWithError({}, 2, false, r, cb); });
    EXPECT_EQ(empty.data->pagination.totalPages, 1);
    EXPECT_FALSE(empty.data->meta.has_value());
    backend.on("GET", "/api/accounting.php", readsAnswer(R"({"success":true,"data":{"pagination":{}}})"));
    empty = run<FetchResult<AccountingDashboardResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchAccountingDashboardWithError({}, 2, false, r, cb); });
    EXPECT_EQ(empty.data->pagination.totalPages, 1) << "a page count below 1 reads as 1";

    // The journal entry is served from the same address as the dashboard, so this registration
    // takes the place of the previous one. Lines are counted as they come: two empty objects are
    // still two lines.
    backend.on("GET", "/api/accounting.php", readsAnswer(R"({"success":true,"data":{"entry":{"id":9},"lines":[{},{}]}})"));
    const auto entry = run<std::optional<JournalEntryDetailResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchJournalEntryDetail(9, r, cb); });
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->lines.size(), 2);
}

TEST_F(ReadsTest, ExpensesList) {
    signedIn();
    // The categories hold an empty text, a number and a null. Empty and null entries are dropped
    // and the number becomes text, so ["", "Loyer", 5, null] is expected as "Loyer" and "5", in
    // the order of the answer.
    backend.on("GET", "/api/expenses.php", readsAnswer(R"({"success":true,"data":{"categories":["","Loyer",5,null],
        "stats":{"total_count":"4","month_total":"950,5","by_category":[{"category":"Loyer","total":800}],
        "period_total":1200},"items":[{"id":1,"amount":"800"}],"pagination":{"total_pages":2}}})"));
    auto list = run<FetchResult<ExpensesListResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchExpensesListWithError("all", 1, "", r, cb); });
    ASSERT_TRUE(list.data);
    EXPECT_EQ(list.data->categories, QStringList({"Loyer", "5"}));
    EXPECT_EQ(list.data->stats.totalCount, 4);
    EXPECT_DOUBLE_EQ(list.data->stats.monthTotal, 950.5);
    EXPECT_EQ(list.data->stats.byCategory.size(), 1);
    EXPECT_EQ(list.data->pagination.totalPages, 2);

    // No object test and the short exception text: an HTML page is a transport failure.
    backend.on("GET", "/api/expenses.php", html(500));
    list = run<FetchResult<ExpensesListResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchExpensesListWithError("all", 1, "", r, cb); });
    EXPECT_EQ(list.error, QString("Connexion impossible."));
    // A readable refusal without a text gives "Erreur serveur", so it can be told from the
    // connection text that the HTML page produced just before.
    backend.on("GET", "/api/expenses.php", readsAnswer(R"({"success":false})"));
    list = run<FetchResult<ExpensesListResult>>(
        [](QObject* r, auto cb) { AccountingApi::fetchExpensesListWithError("all", 1, "", r, cb); });
    EXPECT_EQ(list.error, QString("Erreur serveur"));
}

TEST_F(ReadsTest, AccountingWritesAndCommissions) {
    signedIn();
    struct Case {
        const char* name;
        std::function<void(QObject*, std::function<void(ApiActionResult)>)> op;
        QByteArray method;
        QString path;
        FakeResponse response;
        bool success;
        std::optional<QString> message, error;
        // Says whether the result is expected to hand on the answer's "data" object. Of these rows
        // only the first sends one that can be read.
        bool data;
    };
    const auto journal = [](QObject* r, std::function<void(ApiActionResult)> cb) {
        AccountingApi::saveJournalEntry({}, r, cb);
    };
    const auto expense = [](QObject* r, std::function<void(ApiActionResult)> cb) {
        AccountingApi::saveExpense({}, r, cb);
    };
    // These writes prefer the backend's message and use the fixed text only when it is missing:
    // "Écriture n°3" replaces "Écriture enregistrée". The refused account keeps both its message
    // "m" and its error, so a present message does not prove success. "data" as the text "x" turns
    // a reported success into "Erreur réseau".
    const Case cases[] = {
        {"journal saved without message", journal, "POST", "/api/accounting.php",
         readsAnswer(R"({"success":true,"data":{"id":3}})"), true, QString("Écriture enregistrée"), std::nullopt, true},
        {"journal saved with message", journal, "POST", "/api/accounting.php",
         readsAnswer(R"({"success":true,"message":"Écriture n°3"})"), true, QString("Écriture n°3"), std::nullopt, false},
        {"journal refused", journal, "POST", "/api/accounting.php",
         readsAnswer(R"({"success":false,"error":"Déséquilibre"})"), false, std::nullopt, QString("Déséquilibre"), false},
        {"expense saved", expense, "POST", "/api/expenses.php", readsAnswer(R"({"success":true})"), true,
         QString("Dépense enregistrée"), std::nullopt, false},
        {"expense data of the wrong kind", expense, "POST", "/api/expenses.php",
         readsAnswer(R"({"success":true,"data":"x"})"), false, std::nullopt, QString("Erreur réseau"), false},
        {"account refused", [](QObject* r, auto cb) { AccountingApi::saveAccount(12, {}, r, cb); }, "POST",
         "/api/accounting.php", readsAnswer(R"({"success":false,"error":"Code existant","message":"m"})"), false,
         QString("m"), QString("Code existant"), false},
        {"expense deleted", [](QObject* r, auto cb) { AccountingApi::deleteExpense(3, r, cb); }, "DELETE",
         "/api/expenses.php", readsAnswer(R"({"success":true,"message":"Supprimée"})"), true, QString("Supprimée"),
         std::nullopt, false},
        {"commission paid HTML", [](QObject* r, auto cb) { AccountingApi::markCommissionPaid(6, r, cb); }, "POST",
         "/api/commissions.php", html(500), false, std::nullopt, QString("Erreur réseau"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(c.method, c.path, c.response);
        const auto result = run<ApiActionResult>(c.op);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.data.has_value(), c.data);
    }

    // The currency stands beside "data" here, as in the customer orders, but this operation looks
    // for it inside and so keeps its default. The stats stay a raw JSON object, read by key with
    // no conversion to a typed structure.
    backend.on("GET", "/api/commissions.php", readsAnswer(R"({"success":true,"currency_symbol":"TL",
        "data":{"items":[{"id":6,"amount":"12,5","status":"pending"}],"stats":{"pending_total":12.5}}})"));
    auto commissions =
        run<CommissionsResult>([](QObject* r, auto cb) { AccountingApi::fetchCommissionsWithError(r, cb); });
    EXPECT_EQ(commissions.items.size(), 1);
    EXPECT_EQ(commissions.stats.value("pending_total").toDouble(), 12.5);
    EXPECT_EQ(commissions.currencySymbol, "€"); // read inside "data" only
    // A refusal gives an empty list without an error, and the currency still holds its default, so
    // a screen can show the result without a special case.
    backend.on("GET", "/api/commissions.php", readsAnswer(R"({"success":false})"));
    commissions = run<CommissionsResult>([](QObject* r, auto cb) { AccountingApi::fetchCommissionsWithError(r, cb); });
    EXPECT_FALSE(commissions.error.has_value());
    EXPECT_TRUE(commissions.items.isEmpty());
    EXPECT_EQ(commissions.currencySymbol, "€");
}
