// The test backend's invoicing: totals kept to the cent and in agreement with
// the lines, payments booked against the document, a cancelled document left
// alone, a sale invoiced at most once, documents only with a session, and
// another enterprise's documents out of reach.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Runs the invoice routes on a backend built anew for each test. Tests write through create() and
// pay(), or call a route directly, then read back through detail() and offeredSales(), so that
// what is stored is checked as well as what the write answered. The calls act with the manager's
// session unless a test passes another one to try rights or enterprise limits. Amounts are chosen
// so that each expected total can be worked out by hand.
class InvoicesBackendTest : public ::testing::Test {
protected:
    // A failed assertion here keeps gtest from running the test body, so no test goes on with a
    // backend that is not ready.
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        manager = b->ownOwner; // assigned to both shops, every right
    }
    // The fields of extra are laid over the defaults, and insert replaces a key already there:
    // passing type "quote" turns the default invoice into a quote.
    ContractReply create(const QJsonObject& extra) {
        QJsonObject body{{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", 0}};
        for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
        return b->write("POST", "invoices", body, manager);
    }
    ContractReply pay(qint64 id, double amount) {
        return b->write("POST", "invoices", {{"action", "payment"}, {"invoice_id", id}, {"amount", amount}, {"payment_method", "cash"}, {"note", ""}},
                        manager);
    }
    // The document's own fields sit under "invoice" in this answer, with "items" and "payments"
    // beside it.
    QJsonObject detail(qint64 id) { return b->call("GET", "invoices", {{"id", QString::number(id)}}, manager).data(); }
    // Reads the list again on each call, so its size before and after an invoicing can be
    // compared.
    QJsonArray offeredSales() {
        return b->call("GET", "invoices", {{"meta", "1"}}, manager).data().value("meta").toObject().value("sales").toArray();
    }
    std::unique_ptr<ContractBackend> b;
    QString manager;
};

// The rate is a percentage: 20 means 20 %, not 0.20.
QJsonObject invoicesBackendLine(double qty, double price, double rate) {
    return {{"description", "Article"}, {"quantity", qty}, {"unit_price", price}, {"tax_rate", rate}};
}

} // namespace

TEST_F(InvoicesBackendTest, TotalsComeFromTheLinesWithTheDiscountSpreadAndANumberIsGiven) {
    // Whatever totals are sent, the lines decide: 15 off spreads 10 / 5, tax 20 % of 90.
    const ContractReply r = create({{"discount_total", 15}, {"subtotal", 1}, {"tax_total", 1}, {"total", 1},
                                    {"items", QJsonArray{invoicesBackendLine(1, 100, 20), invoicesBackendLine(1, 50, 0)}}});
    ASSERT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
    const QJsonObject d = r.data();
    EXPECT_EQ(d.value("subtotal").toDouble(), 150.0);
    EXPECT_EQ(d.value("tax_total").toDouble(), 18.0);
    // 150 - 15 + 18 = 153; the 1 sent for each total has no effect.
    EXPECT_EQ(d.value("total").toDouble(), 153.0);
    EXPECT_TRUE(d.value("invoice_number").toString().startsWith("FAC-")) << d.value("invoice_number").toString().toStdString();
    const QJsonArray items = detail(d.value("id").toInteger()).value("items").toArray();
    ASSERT_EQ(items.size(), 2);
    // The tax stored with the line is worked out after the discount: 20 % of 100 - 10 is 18, where
    // the full price would give 20.
    EXPECT_EQ(items[0].toObject().value("tax_amount").toDouble(), 18.0);
    // Without lines the amounts typed are kept; a negative total is refused.
    const ContractReply byHand = create({{"subtotal", 100}, {"discount_total", 10}, {"tax_total", 20}, {"total", 110}});
    EXPECT_EQ(byHand.data().value("total").toDouble(), 110.0);
    // 1 - 5 + 0 is indeed -4, so the amounts agree with each other and the refusal is for the
    // sign.
    EXPECT_EQ(create({{"subtotal", 1}, {"discount_total", 5}, {"tax_total", 0}, {"total", -4}}).status, 422);
    EXPECT_EQ(create({{"items", QJsonArray{invoicesBackendLine(1, 10, 120)}}}).status, 422);
    // A quote is numbered as one, and two documents never share a number.
    EXPECT_TRUE(create({{"type", "quote"}}).data().value("invoice_number").toString().startsWith("DEV-"));
    // A caller may propose a number, but one already taken is refused, not quietly replaced by the
    // next free one.
    EXPECT_EQ(create({{"invoice_number", d.value("invoice_number")}}).status, 422);
}

TEST_F(InvoicesBackendTest, PaymentsUpdateWhatIsPaidAndTheBalanceNeverGoesBelowZero) {
    const qint64 id = create({{"items", QJsonArray{invoicesBackendLine(1, 100, 0)}}}).data().value("id").toInteger();
    ContractReply r = pay(id, 40);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.data().value("balance_due").toDouble(), 60.0);
    EXPECT_EQ(r.data().value("payment_status"), "partial");
    // Above what is due: refused with its field, nothing paid.
    r = pay(id, 80);
    // 80 is less than the total of 100 but more than the 60 still due, so the limit is the
    // remaining balance, not the total.
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.json.value("field").toString(), QStringLiteral("amount"));
    r = pay(id, 60);
    // 40 + 60 = 100: paying exactly what is due is accepted, and the refused 80 has not been
    // counted.
    EXPECT_EQ(r.data().value("amount_paid").toDouble(), 100.0);
    EXPECT_EQ(r.data().value("balance_due").toDouble(), 0.0);
    EXPECT_EQ(r.data().value("payment_status"), "paid");
    EXPECT_EQ(r.data().value("status"), "paid");
    // Two rows for three attempts: the refused payment left no trace in the list either.
    EXPECT_EQ(detail(id).value("payments").toArray().size(), 2);
    // Neither amount is above the balance, now 0, so the limit that stopped 80 does not explain
    // these refusals.
    for (double bad : {0.0, -5.0}) EXPECT_EQ(pay(id, bad).status, 422) << bad;
}

TEST_F(InvoicesBackendTest, ACancelledDocumentTakesNoPaymentNoEditAndNoSecondCancel) {
    const qint64 id = create({{"items", QJsonArray{invoicesBackendLine(2, 10, 20)}}}).data().value("id").toInteger();
    const QUrlQuery byId{{"id", QString::number(id)}};
    EXPECT_EQ(b->call("DELETE", "invoices", byId, manager).status, 200);
    // DELETE cancels without removing: the document can still be read, with its status changed.
    EXPECT_EQ(detail(id).value("invoice").toObject().value("status"), "cancelled");
    EXPECT_EQ(b->call("DELETE", "invoices", byId, manager).status, 409);
    // The total is 2 x 10 plus 20 %, so 24, and 5 would fit within it. The 409 is about the
    // document's state, where a wrong amount gives 422.
    EXPECT_EQ(pay(id, 5).status, 409);
    EXPECT_EQ(b->write("POST", "invoices", {{"action", "update"}, {"id", id}, {"notes", "x"}}, manager).status, 409);
}

TEST_F(InvoicesBackendTest, ASaleIsInvoicedOnceAndARefusedBatchMakesNothing) {
    const QJsonArray offered = offeredSales();
    // Two are needed: one to invoice, and one still free to go into the batch that must fail.
    ASSERT_GE(offered.size(), 2) << "the demo data leaves sales to invoice";
    const qsizetype offeredBefore = offered.size();
    const qint64 first = offered[0].toObject().value("id").toInteger();
    const qint64 second = offered[1].toObject().value("id").toInteger();
    // Counts the invoices of all enterprises, so the comparison further down would also notice one
    // made in the wrong place.
    const qint64 before = b->ctx.db.scalar("SELECT COUNT(*) FROM invoices").toLongLong();
    ContractReply r = b->write("POST", "invoices-from-sales", {{"sale_ids", QJsonArray{first}}}, manager);
    ASSERT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
    const qint64 made = r.data().value("invoice_ids").toArray().first().toInteger();
    const QJsonObject invoice = detail(made).value("invoice").toObject();
    // Compared with the total offered before the invoicing, since the sale leaves that list once
    // it is invoiced.
    EXPECT_EQ(invoice.value("total").toDouble(), offered[0].toObject().value("total").toDouble());
    EXPECT_EQ(invoice.value("sale_id").toInteger(), first);
    EXPECT_EQ(offeredSales().size(), offeredBefore - 1);
    // The second sale with the first again: refused, and the second is not invoiced either.
    r = b->write("POST", "invoices-from-sales", {{"sale_ids", QJsonArray{second, first}}}, manager);
    // The free sale comes first in the batch on purpose: a route that stored invoices one by one
    // would already have made one for it before reaching the sale that is refused.
    EXPECT_EQ(r.status, 409);
    EXPECT_EQ(b->ctx.db.scalar("SELECT COUNT(*) FROM invoices").toLongLong(), before + 1);
    EXPECT_EQ(offeredSales().size(), offeredBefore - 1);
    // Linking the sale to another invoice by hand is refused too.
    EXPECT_EQ(create({{"sale_id", first}}).status, 422);
    // Writes need the right, reads the view right.
    const QString viewer = b->sessionWithRights({"invoices.view"});
    // The second sale is still free to invoice, so the 403 comes from the missing right and not
    // from a conflict.
    EXPECT_EQ(b->write("POST", "invoices-from-sales", {{"sale_ids", QJsonArray{second}}}, viewer).status, 403);
    EXPECT_EQ(b->write("POST", "invoices", {{"action", "create"}}, viewer).status, 403);
    EXPECT_EQ(b->call("GET", "invoices", {}, b->sessionWithRights({"sales.view"})).status, 403);
}

TEST_F(InvoicesBackendTest, DocumentsNeedASessionAndStayInTheirEnterprise) {
    const qint64 id = create({{"items", QJsonArray{invoicesBackendLine(1, 9.5, 20)}}}).data().value("id").toInteger();
    // Calls the route's handler with a request built by hand, because these answers are documents
    // whose raw bytes are checked. An empty session sends no cookie at all.
    const auto raw = [&](const QString& file, const QString& session) {
        ApiRequest r;
        r.method = "GET";
        r.file = file;
        r.query = QUrlQuery{{"invoice_id", QString::number(id)}, {"lang", "fr"}};
        if (!session.isEmpty()) r.headers.insert("cookie", QByteArray("PHPSESSID=") + session.toLatin1());
        return b->ctx.routes.value(file)(b->ctx, r);
    };
    const ApiReply pdf = raw("invoice-pdf", manager);
    EXPECT_EQ(pdf.status, 200);
    // A PDF file begins with these bytes, so this tells a real document from an error text sent
    // with status 200.
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
    EXPECT_EQ(raw("invoice-pdf", {}).status, 401);
    EXPECT_EQ(raw("invoice-receipt", {}).status, 401);
    EXPECT_EQ(raw("invoice-receipt", manager).status, 200);
    // 404 and not 403, so another enterprise is not told that the document exists.
    EXPECT_EQ(raw("invoice-pdf", b->otherOwner).status, 404);
    EXPECT_EQ(b->call("GET", "invoices", {{"id", QString::number(id)}}, b->otherOwner).status, 404);
    EXPECT_EQ(b->call("DELETE", "invoices", {{"id", QString::number(id)}}, b->otherOwner).status, 404);
    // Asks for 100 per page so that the check covers more than a short first page.
    for (const QJsonValue& v : b->call("GET", "invoices", {{"per_page", "100"}}, b->otherOwner).data().value("invoices").toArray())
        EXPECT_NE(v.toObject().value("id").toInteger(), id);
}
