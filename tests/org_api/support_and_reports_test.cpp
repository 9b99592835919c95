/*
 * Runs the support, dashboard and report calls against a fake backend and pins both halves of the
 * exchange: the request that goes out and what the JSON or HTML reply becomes. A reply is set on
 * the backend first, then the call runs through await, which passes in a callback and returns the
 * value it received; setting the same route again replaces the earlier reply. Small helpers on the
 * two fixtures wrap the calls that are repeated. Tests that expect no request at all clear the
 * recorded ones before calling.
 */
#include "org_api_fixture.h"

#include "services/api/reports_api.h"
#include "services/api/support_api.h"

namespace {

using Action = std::function<void(ApiActionResult)>;

// ---------------------------------------------------------------- support

class SupportApiTest : public OrgApiTest {
protected:
    // await supplies cb and returns the result it is called with, so a test reads the asynchronous
    // call as a plain value. The page is 1 unless a test asks for another.
    FetchResult<SupportListResult> list(const SupportFilters& f, int page = 1) {
        return await<FetchResult<SupportListResult>>(
            [&](auto cb) { SupportApi::fetchSupportListWithError(f, page, &receiver, cb); });
    }
};

// An empty text is left out of the query, and so is the word all in a status or a priority.
TEST_F(SupportApiTest, FiltersLeaveOutEmptyTextsAndAll) {
    struct Case {
        SupportFilters filters;
        QList<QPair<QString, QString>> query;
    };
    // Each row gives the search text, status and priority, then the pairs expected. The last one
    // shows that all is special in the two choices only: as search text it is an ordinary word, so
    // {"all","all","all"} still sends q=all.
    const QList<Case> cases = {
        {{}, {}},
        {{"", "", "urgent"}, {{"priority", "urgent"}}},
        {{"imprimante", "in_progress", "all"}, {{"q", "imprimante"}, {"status", "in_progress"}}},
        {{"all", "all", "all"}, {{"q", "all"}}},
    };
    // The lists are compared in order, so this also fixes that q comes before status.
    for (const Case& c : cases) EXPECT_EQ(c.filters.toQuery().items(), c.query);
}

// Each row holds a name, the request expected, the reply to give and a lambda that makes the call
// and checks the result. A new support call needs just one more row here.
TEST_F(SupportApiTest, ListTicketAndWrites) {
    const QList<WireCase> table = {
        {"list page 2", Wire::read("/api/support.php", {{"status", "open"}, {"page", "2"}, {"per_page", "12"}}),
         answer(R"({"success":true,"stats":{"total":"5","open":5.0,"in_progress":1,"resolved":null,"urgent":"x"},
                    "pagination":{"total":13,"total_pages":2},
                    "tickets":[{"id":1,"ticket_number":"SUP-0001","subject":"Imprimante"}]})"),
         [&] {
             // The empty text and the priority all are gone from the expected query, while
             // per_page=12 is added by the API and not by this caller.
             auto r = list({"", "open", "all"}, 2);
             // The assertion must come before r.data is dereferenced. It leaves this lambda only,
             // which is possible because the lambda returns nothing.
             ASSERT_TRUE(r.data) << r.error.value_or("").toStdString();
             // Counts are read leniently: the text "5" and the number 5.0 both give 5, while null
             // and the text "x" give 0 and do not fail the whole list.
             EXPECT_EQ(r.data->stats.total, 5);
             EXPECT_EQ(r.data->stats.open, 5);
             EXPECT_EQ(r.data->stats.inProgress, 1);
             EXPECT_EQ(r.data->stats.resolved, 0);
             EXPECT_EQ(r.data->stats.urgent, 0);
             EXPECT_EQ(r.data->pagination.totalPages, 2);
             EXPECT_EQ(r.data->pagination.total, 13);
             EXPECT_EQ(r.data->tickets.first().value("ticket_number").toString(), "SUP-0001");
         }},
        {"ticket", Wire::read("/api/support.php", {{"id", "41"}}),
         answer(R"({"success":true,"ticket":{"subject":"Imprimante","status":"open"},
                    "messages":[{"message":"Bonjour","sender_type":"employee"},{"message":"Réponse","sender_type":"support"}]})"),
         [&] {
             // The reply carries ticket and messages side by side at its top level, not under
             // data, and both end up in one SupportTicketDetail.
             auto r = await<FetchResult<SupportTicketDetail>>(
                 [&](auto cb) { SupportApi::fetchSupportTicketWithError(41, &receiver, cb); });
             ASSERT_TRUE(r.data);
             EXPECT_EQ(r.data->ticket.value("subject").toString(), "Imprimante");
             // The size is asserted because the next line indexes element 1.
             ASSERT_EQ(r.data->messages.size(), 2);
             EXPECT_EQ(r.data->messages[1].value("sender_type").toString(), "support");
         }},
        {"creation", Wire::write("/api/support-crud.php", obj(R"({"action":"create","subject":"Caisse","message":"Écran noir","priority":"medium"})")),
         answer(R"({"success":true,"message":"Ticket SUP-0002 ouvert","data":{"id":42}})"),
         [&] {
             auto r = await<ApiActionResult>([&](Action cb) {
                 SupportApi::supportCreateTicket("Caisse", "Écran noir", "medium", &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             // A successful creation has its own fixed text, which takes the place of the
             // backend's "Ticket SUP-0002 ouvert". The edit row below keeps the backend's message
             // instead.
             EXPECT_EQ(r.message, "Ticket créé");
             EXPECT_EQ(r.data->value("id").toInt(), 42);
         }},
        {"edit", Wire::write("/api/support-crud.php", obj(R"({"action":"update","id":42,"subject":"Caisse 2","priority":"high"})")),
         answer(R"({"success":true,"message":"Modifié","data":null})"),
         [&] {
             auto r = await<ApiActionResult>([&](Action cb) {
                 SupportApi::supportUpdateTicket(42, "Caisse 2", "high", &receiver, cb);
             });
             EXPECT_EQ(r.message, "Modifié");
             // A null data counts as no data and leaves the message readable, unlike the text sent
             // as data in the message row.
             EXPECT_FALSE(r.data);
         }},
        {"status", Wire::write("/api/support-crud.php", obj(R"({"action":"status","id":42,"status":"resolved"})")),
         answer(R"({"success":true})"),
         [&] { await<ApiActionResult>([&](Action cb) { SupportApi::supportSetTicketStatus(42, "resolved", &receiver, cb); }); }},
        {"message", Wire::write("/api/support-crud.php", obj(R"({"action":"message","id":42,"message":"Merci"})")),
         answer(R"({"success":true,"data":"sent"})"),
         [&] {
             auto r = await<ApiActionResult>([&](Action cb) { SupportApi::supportSendMessage(42, "Merci", &receiver, cb); });
             EXPECT_FALSE(r.success) << "a data that is not an object cannot be read";
             EXPECT_EQ(r.error, "Erreur réseau");
         }},
    };
    // Nothing in the rows has run until here; the table only stores the lambdas.
    runWireTable(table);
}

// Failures of the list and of a single ticket are worded differently for the same reply, so each
// has its own helper and its own expectations.
TEST_F(SupportApiTest, ListAndTicketFailures) {
    auto listError = [&](FakeResponse reply) {
        backend.on("GET", "/api/support.php", std::move(reply));
        return list({}).error;
    };
    // For an HTML body the status decides the wording: 500 is reported with its code, and the same
    // page without an error status is an invalid reply.
    EXPECT_EQ(listError(html("<html>Fatal</html>", 500)), "Erreur serveur (500)");
    EXPECT_EQ(listError(html("<html>Fatal</html>")), "Réponse invalide");
    // A refusal that brings no error text falls back to a general one.
    EXPECT_EQ(listError(answer(R"({"success":false})")), "Erreur serveur");
    // The reply claims success, but its tickets are an object where a list belongs, so it ends as
    // an error and not as an empty list.
    EXPECT_EQ(listError(answer(R"({"success":true,"tickets":{"a":1}})")), "Connexion impossible. Vérifiez le serveur.");

    backend.on("GET", "/api/support.php", answer(R"({"success":true})"));
    auto empty = list({});
    // A bare success is a valid empty list, and its page count starts at 1 rather than 0.
    ASSERT_TRUE(empty.data);
    EXPECT_EQ(empty.data->pagination.totalPages, 1);
    backend.on("GET", "/api/support.php", answer(R"({"success":true,"pagination":{"total":3}})"));
    const auto counted = list({});
    EXPECT_EQ(counted.data->pagination.total, 3);
    EXPECT_EQ(counted.data->pagination.totalPages, 1) << "a page count below 1 reads as 1";

    auto ticket = [&](FakeResponse reply) {
        backend.on("GET", "/api/support.php", std::move(reply));
        return await<FetchResult<SupportTicketDetail>>(
            [&](auto cb) { SupportApi::fetchSupportTicketWithError(1, &receiver, cb); });
    };
    // The page that gave "Erreur serveur (500)" for the list gives this shorter text for a ticket.
    EXPECT_EQ(ticket(html("<html>Fatal</html>", 500)).error, "Connexion impossible.");
    EXPECT_EQ(ticket(answer(R"({"success":false,"error":"Accès refusé"})", 403)).error, "Accès refusé");
    // A null ticket and absent messages are read as empty values, not as a failure.
    auto noMessages = ticket(answer(R"({"success":true,"ticket":null})"));
    ASSERT_TRUE(noMessages.data);
    EXPECT_TRUE(noMessages.data->messages.isEmpty());
    EXPECT_TRUE(noMessages.data->ticket.isEmpty());

    withoutSession();
    // The earlier calls of this test were recorded too, so they are cleared; otherwise the empty
    // request list below could not show that the call stopped before the network.
    backend.clearRequests();
    EXPECT_EQ(list({}).error, "Session expirée. Reconnectez-vous.");
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Reads stop early without a session, but a write is still sent, without a cookie, and the
// backend's own refusal is what comes back.
TEST_F(SupportApiTest, WritesGoWithoutASessionAndCreationTextOnlyOnSuccess) {
    withoutSession();
    backend.on("POST", "/api/support-crud.php", answer(R"({"success":false,"error":"Non connecté","message":"Connectez-vous"})", 401));
    auto r = await<ApiActionResult>([&](Action cb) { SupportApi::supportCreateTicket("a", "b", "low", &receiver, cb); });
    // Asserted first, since last() below needs a recorded request.
    ASSERT_EQ(backend.countOf("/api/support-crud.php"), 1);
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty());
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Non connecté");
    // The fixed creation text must not appear on a refusal, or a ticket that was never opened
    // would be announced.
    EXPECT_NE(r.message, "Ticket créé");
}

TEST_F(SupportApiTest, ReportAddressEncodesItsType) {
    EXPECT_EQ(SupportApi::supportReportUrl("tickets"), base() + "/api/support-report.php?type=tickets");
    // A space becomes + in the query, so a real plus has to become %2B; & and = are encoded as
    // well, or x=1 would turn into a parameter of its own.
    EXPECT_EQ(SupportApi::supportReportUrl("messages&x=1 2+3"),
              base() + "/api/support-report.php?type=messages%26x%3D1+2%2B3");
}

// ---------------------------------------------------------------- dashboard and reports

class ReportsApiTest : public OrgApiTest {
protected:
    FetchResult<DashboardData> dashboard() {
        return await<FetchResult<DashboardData>>([&](auto cb) { ReportsApi::fetchDashboardWithError(&receiver, cb); });
    }
    // This call reports no error text: an empty optional is the whole sign of failure, as opposed
    // to a chart without labels.
    std::optional<ReportChartData> chart(const QString& type) {
        return await<std::optional<ReportChartData>>(
            [&](auto cb) { ReportsApi::fetchReportChart(type, &receiver, cb); });
    }
    // Sets the reply and makes the call in one step, with type sales and no filters, so the cases
    // differ in the reply alone.
    ReportHtmlResult reportHtml(FakeResponse reply) {
        backend.on("GET", "/api/rapports-report-html.php", std::move(reply));
        return await<ReportHtmlResult>([&](auto cb) {
            ReportsApi::fetchReportHtmlWithError("sales", {}, &receiver, cb);
        });
    }
};

TEST_F(ReportsApiTest, DashboardIsReadFromData) {
    backend.on("GET", "/api/dashboard.php", answer(R"({"success":true,"data":{
        "kpis":{"ca_jour":"120.50","ca_mois":3400,"evolution_ca_jour_pct":12,"evolution_ca_mois_pct":null},
        "total_alertes":4.0,
        "recent_sales":[{"id":1,"sale_number":"V-0001","shop_name":"Centre","total":"12.5"}],
        "stock_alerts":[{"name":"Café","sku":"CAF","qty":"2"}],
        "customer_debts":null,
        "ca_trend_7d":[{"date":"2026-12-14","ca":100,"label":"Lun"}]
    }})"));
    auto r = dashboard();
    expectWire(backend.last(), Wire::read("/api/dashboard.php"));
    ASSERT_TRUE(r.data) << r.error.value_or("").toStdString();
    const DashboardData& d = *r.data;
    // The reply has no currency_symbol, which gives the euro sign.
    EXPECT_EQ(d.currencySymbol, "€");
    EXPECT_EQ(d.totalAlertes, 4);
    EXPECT_EQ(d.recentSales.size(), 1);
    EXPECT_EQ(d.stockAlerts.size(), 1);
    // A list sent as null and one that is absent, as recent_activity is here, both read as empty.
    EXPECT_TRUE(d.customerDebts.isEmpty());
    EXPECT_TRUE(d.recentActivity.isEmpty());
    EXPECT_EQ(d.caTrend7d.size(), 1);
    EXPECT_EQ(d.evolutionCaJourPct(), 12.0);
    // A null percentage is no value, which differs from an evolution of 0.
    EXPECT_FALSE(d.evolutionCaMoisPct());

    backend.on("GET", "/api/dashboard.php",
               answer(R"({"success":true,"data":{"currency_symbol":"","total_alertes":"7","kpis":{"evolution_ca_mois_pct":"-3,5"}}})"));
    r = dashboard();
    ASSERT_TRUE(r.data) << "a count sent as text is still read";
    // The default stands in for an absent symbol only; one sent empty stays empty.
    EXPECT_EQ(r.data->currencySymbol, "");
    EXPECT_EQ(r.data->totalAlertes, 7);
    // The decimal comma is accepted in text: "-3,5" reads as -3.5.
    EXPECT_EQ(r.data->evolutionCaMoisPct(), -3.5);
}

TEST_F(ReportsApiTest, DashboardTellsSessionProblemsApart) {
    struct Case {
        const char* name;
        FakeResponse reply;
        QString error;
    };
    // Status and body both count. A 401 means an expired session even with a page as its body,
    // while the sign-in form is recognised without an error status. The 503 text is reported
    // without its code, and the refusal keeps the backend's words.
    const QList<Case> cases = {
        {"expired, with a page", html("<html>Non autorisé</html>", 401), "Session expirée. Reconnectez-vous."},
        {"the sign-in page", html("<html><form action=\"connexion.php\"></form></html>"), "Session invalide. Reconnectez-vous."},
        {"other text", FakeResponse::raw("Maintenance", "text/plain", 503), "Réponse invalide du serveur"},
        {"a list where a list of objects belongs", answer(R"({"success":true,"data":{"recent_sales":[1]}})"),
         "Connexion impossible."},
        {"refusal", answer(R"({"success":false,"error":"Droits insuffisants"})", 403), "Droits insuffisants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/dashboard.php", c.reply);
        auto r = dashboard();
        EXPECT_FALSE(r.data);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(ReportsApiTest, ReportsDashboardQueryAndRecords) {
    backend.on("GET", "/api/rapports.php", answer(R"({"success":true,"data":{
        "currency_symbol":"TL",
        "stats":{"sales":"1250,75","purchases":300,"customers_in_debt":"4","net":"x"},
        "latest_sales":[{"id":1,"total":10}],
        "pdf_types":[{"id":"sales","label":"Ventes"}],
        "meta":{"shops":[{"id":3,"name":"Centre"}]}
    }})"));
    // The empty end date is left out of the query, and the flag true in the call adds meta=1.
    ReportsFilters f{"2026-12-01", "", 3};
    auto r = await<FetchResult<ReportsDashboardResult>>(
        [&](auto cb) { ReportsApi::fetchReportsDashboardWithError(f, true, &receiver, cb); });
    expectWire(backend.last(), Wire::read("/api/rapports.php", {{"meta", "1"}, {"date_from", "2026-12-01"}, {"shop_id", "3"}}));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->currencySymbol, "TL");
    // "1250,75" is text with a decimal comma and reads as 1250.75, while the unreadable "x" for
    // net reads as 0.
    EXPECT_DOUBLE_EQ(r.data->stats.sales, 1250.75);
    EXPECT_DOUBLE_EQ(r.data->stats.purchases, 300);
    EXPECT_EQ(r.data->stats.customersInDebt, 4);
    EXPECT_DOUBLE_EQ(r.data->stats.net, 0);
    EXPECT_EQ(r.data->pdfTypes.first().value("id").toString(), "sales");
    ASSERT_TRUE(r.data->meta);
    EXPECT_EQ(r.data->meta->shops.size(), 1);

    backend.on("GET", "/api/rapports.php", answer(R"({"success":true,"data":{"meta":{}}})"));
    r = await<FetchResult<ReportsDashboardResult>>(
        [&](auto cb) { ReportsApi::fetchReportsDashboardWithError({}, false, &receiver, cb); });
    expectWire(backend.last(), Wire::read("/api/rapports.php"));
    // An empty meta object still counts as present, with no shops. Below, a reply without data has
    // no meta at all and falls back to the euro sign.
    ASSERT_TRUE(r.data->meta);
    EXPECT_TRUE(r.data->meta->shops.isEmpty());
    backend.on("GET", "/api/rapports.php", answer(R"({"success":true})"));
    r = await<FetchResult<ReportsDashboardResult>>(
        [&](auto cb) { ReportsApi::fetchReportsDashboardWithError({}, false, &receiver, cb); });
    EXPECT_FALSE(r.data->meta);
    EXPECT_EQ(r.data->currencySymbol, "€");
}

TEST_F(ReportsApiTest, Charts) {
    backend.on("GET", "/api/rapports-charts.php",
               answer(R"({"labels":["Lun","Mar"],"datasets":[{"data":["1,5",2],"backgroundColor":"#4f46e5"}]})"));
    auto c = chart("sales_daily");
    // The caller names just the type; 30 days and a limit of 10 come from the API's defaults.
    expectWire(backend.last(), Wire::read("/api/rapports-charts.php", {{"type", "sales_daily"}, {"days", "30"}, {"limit", "10"}}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->labels, (QStringList{"Lun", "Mar"}));
    // Values may mix text and numbers: "1,5" and 2 become 1.5 and 2.0. The outer parentheses keep
    // the macro from splitting the braces at their comma.
    EXPECT_EQ(c->values, (QList<double>{1.5, 2.0}));

    backend.on("GET", "/api/rapports-charts.php", answer(R"({"error":"Type inconnu","labels":["x"]})", 400));
    // The labels sent along with the error are dropped.
    c = chart("nope");
    ASSERT_TRUE(c) << "a refusal is an empty chart";
    EXPECT_TRUE(c->labels.isEmpty());
    backend.on("GET", "/api/rapports-charts.php", answer(R"({"error":"","labels":["x"]})"));
    // An empty error text is not a refusal, so the labels are kept.
    EXPECT_EQ(chart("x")->labels, QStringList{"x"});
    backend.on("GET", "/api/rapports-charts.php", html("<html>500</html>", 500));
    EXPECT_FALSE(chart("x"));
    // Labels must be a list. A single text makes the reply unreadable, which gives no chart
    // instead of an empty one.
    backend.on("GET", "/api/rapports-charts.php", answer(R"({"labels":"Lun"})"));
    EXPECT_FALSE(chart("x"));

    withoutSession();
    backend.clearRequests();
    EXPECT_FALSE(chart("x"));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ReportsApiTest, ReportHtmlRules) {
    auto ok = reportHtml(html("  <!DOCTYPE html><HTML><body>Rapport</body></HTML> "));
    // The blanks around the document are trimmed, while the case of its tags is left as sent.
    EXPECT_EQ(ok.html, "<!DOCTYPE html><HTML><body>Rapport</body></HTML>");
    EXPECT_FALSE(ok.error);
    Wire w = Wire::read("/api/rapports-report-html.php", {{"type", "sales"}});
    // Wire::read fills in an accept value that does not fit this call, so it is emptied before the
    // comparison.
    w.accept = {};
    expectWire(backend.last(), w);

    struct Case {
        const char* name;
        FakeResponse reply;
        QString error;
    };
    // The text inside pre wins over the status: with a 500 the warning itself is shown, not the
    // code. An empty pre gives the general text, and a blank body is reported with its status,
    // here 204.
    const QList<Case> cases = {
        {"empty", html(" ", 204), "Réponse vide (204)"},
        {"the backend's warning", html("<pre>Aucune vente sur la période</pre>", 500), "Aucune vente sur la période"},
        {"an empty warning", html("<pre> </pre>"), "Erreur serveur"},
        {"an error page", html("<html>Fatal</html>", 500), "Erreur serveur (500)"},
        {"not HTML", answer(R"({"success":false})"), "Réponse invalide du serveur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = reportHtml(c.reply);
        EXPECT_FALSE(r.html);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(ReportsApiTest, DocumentAddresses) {
    EXPECT_EQ(ReportsApi::reportsPdfUrl("sales", {}), base() + "/api/rapports-report.php?type=sales");
    EXPECT_EQ(ReportsApi::reportsHtmlUrl("sales", {"2026-12-01", "2026-12-31", 3}),
              base() + "/api/rapports-report-html.php?type=sales&date_from=2026-12-01&date_to=2026-12-31&shop_id=3");
    // A shop id of -1 and empty dates add nothing to the address, just like the default filters in
    // the first line.
    EXPECT_EQ(ReportsApi::reportsPdfUrl("top products", {"", "", -1}), base() + "/api/rapports-report.php?type=top+products");
}

} // namespace
