// Rights finer than "some right": every write route × every permission of the
// role catalogue, one permission at a time, against the rights each write is
// recorded to need (write_rights.tsv, kept with the routes: a new write route
// is refused here until its rights are written down, and a check removed or
// loosened shows as a permission that now opens a write). The owner opens
// every write. Then the rights no single permission says: a manager handing
// out a role above their own or editing the owner; and the amounts and states
// of the money records: nothing refunded, paid or credited past what the
// record allows, and every move a record's state forbids answers 409.
#include "contract_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kRightsFile = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("write_rights.tsv"));

// Routes any visitor may write to, and the platform's own (see the access matrix).
bool outsideTheTenant(const QString& file) {
    static const QSet<QString> open{"login", "logout", "session-restore", "auth-me", "check-email", "check-unique", "inscription",
                                    "forgot-password", "reset-password", "otp-verify", "portal-auth", "api-ping", "countries",
                                    "currencies", "portal-orders"};
    return open.contains(file) || file.startsWith(u"platform-");
}

class WriteRightsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }
    QStringList catalogue() {
        const QJsonObject all = QJsonDocument::fromJson(
            b.ctx.db.scalar("SELECT permissions FROM roles WHERE enterprise_id = ? AND slug = 'owner'", {b.ownEnterprise}).toByteArray()).object();
        QStringList keys = all.keys();
        keys.sort();
        return keys;
    }
    // An employee of the demo enterprise in both shops whose role grants exactly `rights`.
    QString holding(const QStringList& rights) {
        const QString session = b.sessionWithRights(rights);
        const qint64 employee = b.ctx.db.scalar("SELECT MAX(id) FROM employees").toLongLong();
        b.ctx.db.run("INSERT INTO employee_shops (employee_id, shop_id) SELECT ?, id FROM shops WHERE enterprise_id = ?", {employee, b.ownEnterprise});
        return session;
    }
    ContractBackend b;
};

TEST_F(WriteRightsTest, EachWriteOpensToThePermissionsItIsRecordedToNeedAndToTheOwner) {
    const QStringList rights = catalogue();
    ASSERT_GT(rights.size(), 20);
    QHash<QString, QString> sessions;
    for (const QString& r : rights) sessions.insert(r, holding({r}));
    QStringList files = b.ctx.routes.keys();
    files.sort();
    QStringList live;
    for (const QString& file : files) {
        if (outsideTheTenant(file)) continue;
        for (const QByteArray method : {QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")}) {
            const int asOwner = b.call(method, file, {}, b.ownOwner, "{}").status;
            if (asOwner == 405) continue;
            EXPECT_FALSE(asOwner == 401 || asOwner == 403) << file.toStdString() << ' ' << method.constData() << ": the owner is refused";
            QStringList opening;
            for (const QString& r : rights) {
                const int status = b.call(method, file, {}, sessions.value(r), "{}").status;
                if (status != 401 && status != 403) opening << r;
            }
            live << file + u'\t' + QString::fromLatin1(method) + u'\t' +
                        (opening.size() == rights.size() ? QStringLiteral("*") : opening.join(u' '));
        }
    }
    if (qEnvironmentVariableIsSet("CORVANTA_WRITE_RIGHTS_RECORD")) {
        QFile out(kRightsFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("# route\tmethod\tthe single permissions that open it (* every employee; none: it needs several)\n");
        out.write(live.join(u'\n').toUtf8() + '\n');
        GTEST_SKIP() << "recorded " << live.size() << " writes";
    }
    QFile in(kRightsFile);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << kRightsFile.toStdString();
    QStringList recorded;
    for (const QByteArray& line : in.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#')) recorded << QString::fromUtf8(line);
    const QSet<QString> liveSet(live.cbegin(), live.cend()), recordedSet(recorded.cbegin(), recorded.cend());
    for (const QString& l : live)
        EXPECT_TRUE(recordedSet.contains(l)) << "opens otherwise than recorded (or is new): " << l.toStdString();
    for (const QString& r : recorded) EXPECT_TRUE(liveSet.contains(r)) << "recorded, no longer so: " << r.toStdString();
}

TEST_F(WriteRightsTest, AManagerHandsOutNoRoleAboveTheirOwnAndLeavesTheOwnerAlone) {
    const QString hr = holding({"employees.view", "employees.manage"});
    const qint64 managerRole = b.ctx.db.scalar("SELECT id FROM roles WHERE enterprise_id = ? AND slug = 'manager'", {b.ownEnterprise}).toLongLong();
    const qint64 cashierRole = b.ctx.db.scalar("SELECT id FROM roles WHERE enterprise_id = ? AND slug = 'cashier'", {b.ownEnterprise}).toLongLong();
    const qint64 owner = b.ctx.db.scalar("SELECT id FROM employees WHERE email = ?", {QString::fromLatin1(demo::kOwnerEmail)}).toLongLong();
    const auto employee = [](const char* email, qint64 role) {
        return QJsonObject{{"action", "create"}, {"first_name", "Léa"}, {"last_name", "Roux"}, {"email", email}, {"role_id", role}};
    };
    // A role granting rights the caller lacks: refused; one within them: taken.
    const QString before = b.dump();
    EXPECT_EQ(b.write("POST", "employees-crud", employee("lea@roles.test", managerRole), hr).status, 403);
    EXPECT_EQ(b.write("POST", "employees-crud", employee("lea@roles.test", managerRole), b.sessionOf(QString::fromLatin1(demo::kManagerEmail))).status, 200);
    const qint64 hrRole = b.ctx.db.scalar("SELECT role_id FROM employees WHERE id = (SELECT MAX(id) FROM employees WHERE email LIKE '%@contract.test')").toLongLong();
    EXPECT_EQ(b.write("POST", "employees-crud", employee("tom@roles.test", hrRole), hr).status, 200);
    // The owner's record is the owner's: neither the manager nor the clerk edits it.
    for (const QString& session : {hr, b.sessionOf(QString::fromLatin1(demo::kManagerEmail))}) {
        const ContractReply edited = b.write("POST", "employees-crud", {{"action", "update"}, {"id", owner}, {"first_name", "Autre"},
                                                                         {"last_name", "Nom"}, {"email", "autre@roles.test"}, {"role_id", cashierRole}},
                                             session);
        EXPECT_EQ(edited.status, 403);
    }
    EXPECT_EQ(b.ctx.db.scalar("SELECT email FROM employees WHERE id = ?", {owner}).toString(), QString::fromLatin1(demo::kOwnerEmail));
    (void)before;
}

TEST_F(WriteRightsTest, NoMoneyRecordGivesBackOrTakesMoreThanItHoldsAndForbiddenMovesAnswer409) {
    const QString owner = b.ownOwner;
    const qint64 shop = b.ctx.db.scalar("SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = ?", {b.ownEnterprise}).toLongLong();
    const QJsonObject session = b.write("POST", "pos-sessions", {{"opening_cash", 0}, {"shop_id", shop}}, owner).data();
    const qint64 product = b.ctx.db.scalar("SELECT product_id FROM product_stock WHERE shop_id = ? AND quantity >= 10 AND product_id NOT IN "
                                           "(SELECT product_id FROM product_variants) ORDER BY product_id LIMIT 1", {shop}).toLongLong();
    // A sale of three lines with a cart discount, every line given back: the refunds add up to what was paid, no more.
    const ContractReply sold = b.write("POST", "pos-sales",
                                       {{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_price", 3.33}},
                                                            QJsonObject{{"product_id", product}, {"quantity", 2}, {"unit_price", 1.99}},
                                                            QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_price", 10}}}},
                                        {"shop_id", shop}, {"pos_session_id", session.value("id")}, {"payment_method", "cash"},
                                        {"amount_paid", 20}, {"discount_type", "percentage"}, {"discount_value", 15}},
                                       owner);
    ASSERT_EQ(sold.status, 200) << sold.json.value("error").toString().toStdString();
    const qint64 saleId = sold.data().value("id").toInteger();
    const double paid = sold.data().value("total").toDouble();
    double refunded = 0;
    const double lineTotals[] = {3.33, 3.98, 10};
    int index = 0;
    for (const QJsonValue& v : b.call("GET", "sale-returns", {{"sale_id", QString::number(saleId)}}, owner).data().value("items").toArray()) {
        const QJsonObject l = v.toObject();
        const ContractReply back = b.write("POST", "sale-returns",
                                           {{"sale_id", saleId}, {"reason", "other"}, {"refund_method", "cash"}, {"restock", 1},
                                            {"items", QJsonArray{QJsonObject{{"sale_item_id", l.value("sale_item_id")}, {"quantity", l.value("quantity_remaining")}}}}},
                                           owner);
        ASSERT_EQ(back.status, 200) << back.json.value("error").toString().toStdString();
        const double amount = back.data().value("total_amount").toDouble();
        // Each line gives back its share of the discount: 15 % less than its price.
        EXPECT_NEAR(amount, lineTotals[index++] * 0.85, 0.011);
        refunded += amount;
    }
    EXPECT_DOUBLE_EQ(refunded, paid);
    // A refunded sale takes no further return.
    const ContractReply again = b.write("POST", "sale-returns", {{"sale_id", saleId}, {"reason", "other"}, {"refund_method", "cash"},
                                                                 {"items", QJsonArray{QJsonObject{{"sale_item_id", 1}, {"quantity", 1}}}}},
                                        owner);
    EXPECT_EQ(again.status, 409) << again.json.value("error").toString().toStdString() << " "
                                 << b.ctx.db.scalar("SELECT status FROM sales WHERE id = ?", {saleId}).toString().toStdString();

    // A cancelled invoice takes no payment (one above the balance is taken as typed, the balance stays at 0).
    const qint64 invoice = b.write("POST", "invoices", {{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", 0},
                                                        {"items", QJsonArray{QJsonObject{{"description", "A"}, {"quantity", 1}, {"unit_price", 50}, {"tax_rate", 0}}}}},
                                   owner).data().value("id").toInteger();
    const auto pay = [&](double amount) {
        return b.write("POST", "invoices", {{"action", "payment"}, {"invoice_id", invoice}, {"amount", amount}, {"payment_method", "cash"}}, owner);
    };
    EXPECT_EQ(pay(30).status, 200);
    EXPECT_EQ(b.call("DELETE", "invoices", {{"id", QString::number(invoice)}}, owner).status, 200);
    EXPECT_EQ(pay(20).status, 409);
    EXPECT_EQ(b.call("DELETE", "invoices", {{"id", QString::number(invoice)}}, owner).status, 409);

    // A commission is paid once.
    const qint64 employee = b.ctx.db.scalar("SELECT id FROM employees WHERE enterprise_id = ? ORDER BY id LIMIT 1", {b.ownEnterprise}).toLongLong();
    const qint64 commission = b.ctx.db.insert("INSERT INTO commissions (enterprise_id, employee_id, amount, status, created_at) "
                                              "VALUES (?, ?, 12.5, 'pending', '2026-01-01 10:00:00')", {b.ownEnterprise, employee});
    ASSERT_GT(commission, 0);
    EXPECT_EQ(b.write("POST", "commissions", {{"id", commission}}, owner).status, 200);
    EXPECT_EQ(b.write("POST", "commissions", {{"id", commission}}, owner).status, 409);

    // Register, transfer and purchase order: each move their state forbids.
    // (The same close again is its retry and says closed; another count is another close.)
    EXPECT_EQ(b.write("PUT", "pos-sessions", {{"session_id", session.value("id")}, {"closing_cash", 0}}, owner).status, 200);
    EXPECT_EQ(b.write("PUT", "pos-sessions", {{"session_id", session.value("id")}, {"closing_cash", 1}}, owner).status, 409);
    const qint64 gare = b.ctx.db.scalar("SELECT id FROM shops WHERE code = 'GAR' AND enterprise_id = ?", {b.ownEnterprise}).toLongLong();
    const qint64 transfer = b.write("POST", "stock-transfers", {{"from_shop_id", shop}, {"to_shop_id", gare},
                                                                {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}}}}},
                                    owner).data().value("id").toInteger();
    EXPECT_EQ(b.write("POST", "stock-transfers", {{"action", "receive"}, {"id", transfer}}, owner).status, 200);
    EXPECT_EQ(b.write("POST", "stock-transfers", {{"action", "receive"}, {"id", transfer}}, owner).status, 409);
    EXPECT_EQ(b.write("POST", "stock-transfers", {{"action", "cancel"}, {"id", transfer}}, owner).status, 409);
}

} // namespace
