// A generated shop's day: random sequences of the shop's operations (sales
// paid every way, discounts at and around their bounds, holds and resumes,
// returns of every refund kind, debt payments short, exact and over,
// invoices and their payments, expenses, stock adjustments, transfers,
// register closes and opens), some of them lost and sent again under their
// key, some cut by a disk that fails at a random statement and then sent
// again, and the store reopened as a restarted backend. After every step the
// books are checked against the records and against a model the test keeps.
//
// SHOP_DAY_STEPS sets the number of steps (300 by default), SHOP_DAY_SEED the
// seed (80 by default; "random" draws one). A failure prints the seed and
// the steps to replay it.
#include "contract_backend.h"

#include <QDate>
#include <QRandomGenerator>
#include <QUuid>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// Rounds to two decimals, halves away from zero: 0.5 x 0.35 = 0.175 becomes 0.18. The model rounds
// after each sum, so that binary residue does not build up over a long day.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

// Each operation logs itself, sends its write, checks the answer and, if the write was taken,
// applies the same effect to the model fields; checkBooks() then compares model and database. The
// choices are drawn from rng_, so adding, removing or reordering a draw changes all the steps that
// follow for a given seed. The idempotency keys are random UUIDs and do differ between runs.
class ShopDay {
public:
    explicit ShopDay(quint32 seed) : rng_(seed), seed_(seed) {}

    bool start() {
        b_ = std::make_unique<ContractBackend>();
        if (!b_->ready) return fail("backend: " + b_->failure.toStdString());
        owner_ = b_->ownOwner;
        eid_ = b_->ownEnterprise;
        // Prices include the tax: a sale's total is its lines less its discount.
        db().run("UPDATE enterprises SET tax_settings = '{\"enabled\":true,\"prices_include_tax\":true}' WHERE id = ?", {eid_});
        // Both times move by the same amount, which keeps the gap between a session's last use and
        // its expiry unchanged.
        db().run("UPDATE sessions SET last_seen_at = last_seen_at + 864000, expires_at = expires_at + 864000");
        centre_ = scalar("SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = ?", {eid_}).toLongLong();
        gare_ = scalar("SELECT id FROM shops WHERE code = 'GAR' AND enterprise_id = ?", {eid_}).toLongLong();
        // Takes products with no variants and no stock in the shop's warehouses, so that the one
        // product_stock row is all the shop holds and a single number can model it. The ORDER BY
        // makes the choice repeatable, which replaying a seed relies on.
        const QJsonArray products = rows("SELECT ps.product_id FROM product_stock ps JOIN products p ON p.id = ps.product_id AND "
                                         "p.enterprise_id = ? WHERE ps.shop_id = ? AND NOT EXISTS (SELECT 1 FROM product_variants v "
                                         "WHERE v.product_id = p.id) AND NOT EXISTS (SELECT 1 FROM warehouse_stock ws JOIN warehouses w ON w.id = ws.warehouse_id "
                                         "WHERE ws.product_id = p.id AND w.shop_id = ps.shop_id) ORDER BY p.id LIMIT 5",
                                         {eid_, centre_});
        for (const QJsonValue& v : products) {
            const qint64 p = v.toObject().value("product_id").toInteger();
            products_ << p;
            // Enough of each to sell all day; the transfers' other end starts at a known figure too.
            db().run("UPDATE product_stock SET quantity = 200 WHERE product_id = ? AND shop_id = ?", {p, centre_});
            // OR IGNORE leaves an existing row and its quantity alone. The model therefore reads
            // both figures back from the database instead of assuming 200 and 0.
            db().run("INSERT OR IGNORE INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, 0)", {p, gare_});
            for (qint64 shop : {centre_, gare_})
                stock_[{p, shop}] = scalar("SELECT quantity FROM product_stock WHERE product_id = ? AND shop_id = ?", {p, shop}).toDouble();
        }
        // Taken after the direct updates above, which set quantities without going through the
        // backend. The movements summed later start from here and are added to stockStart_, so
        // both marks must describe the same moment.
        firstMovement_ = scalar("SELECT COALESCE(MAX(id), 0) FROM stock_movements").toLongLong();
        firstSale_ = scalar("SELECT COALESCE(MAX(id), 0) FROM sales").toLongLong();
        stockStart_ = stock_;
        for (int i = 0; i < 3; ++i) {
            const ContractReply c = write("POST", "pos-customers", {{"first_name", QStringLiteral("Client %1").arg(i)}, {"credit_limit", 500}});
            if (c.status != 200) return fail("customer");
            customers_ << c.data().value("id").toInteger();
            // The model starts at zero, so the customers are created here rather than taken from
            // the demo data with a history.
            balance_[customers_.last()] = 0;
        }
        supplier_ = scalar("SELECT MIN(id) FROM suppliers WHERE enterprise_id = ? AND is_active = 1", {eid_}).toLongLong();
        // anyOf() needs a list that is not empty; this check is what lets the operations draw a
        // product or a customer without testing first.
        if (products_.size() < 3 || customers_.size() < 3) return fail("demo data");
        return openRegister();
    }

    // One random operation, then the checks: every one of them when `full`,
    // else those of the records the step wrote (a long day checks the whole
    // books every so many steps, so that it stays linear).
    bool step(int n, bool full = true) {
        // The thresholds are cumulative shares of 0 to 99: a draw of 47 is past 30 and 36 but
        // below 50, so it is a return, which has 14 chances in 100. Resumes and returns turn into
        // a sale while there is nothing to resume or return.
        const int pick = int(rng_.bounded(100));
        bool ok = true;
        if (pick < 30) ok = sell();
        else if (pick < 36) ok = resumeHeld();
        else if (pick < 50) ok = returnGoods();
        else if (pick < 58) ok = payDebt();
        else if (pick < 66) ok = invoiceAndPay();
        else if (pick < 71) ok = expense();
        else if (pick < 78) ok = adjustStock();
        else if (pick < 84) ok = transfer();
        else if (pick < 88) ok = closeAndOpen();
        else if (pick < 95) ok = cutWrite();
        else ok = restart();
        if (!ok) return false;
        return checkBooks(n, full);
    }

    std::string replay() const {
        std::ostringstream out;
        out << "seed " << seed_ << " (SHOP_DAY_SEED=" << seed_ << "), steps:\n";
        // Each operation adds one log line, whatever its outcome, so the numbers here match the
        // step number in a checkBooks() message. A new operation should keep to that.
        for (size_t i = 0; i < log_.size(); ++i) out << "  " << i + 1 << ". " << log_[i] << '\n';
        return out.str();
    }
    std::string failure() const { return failure_; }

private:
    // ------------------------------------------------------------ plumbing
    Database& db() { return b_->ctx.db; }
    QVariant scalar(const char* sql, const QVariantList& binds = {}) { return db().scalar(QString::fromLatin1(sql), binds); }
    QJsonArray rows(const char* sql, const QVariantList& binds = {}) { return db().rows(QString::fromLatin1(sql), binds); }
    ContractReply write(const QByteArray& method, const QString& file, const QJsonObject& body, const QString& key = {}) {
        // Without a key the write goes out plain; both ways act as the owner of the enterprise
        // under test.
        return key.isEmpty() ? b_->write(method, file, body, owner_) : b_->keyed(key, method, file, body, owner_);
    }
    // A keyed write; now and then its answer is "lost" and the same write sent
    // again, which must answer the same and record nothing more.
    ContractReply keyedWrite(const QByteArray& method, const QString& file, const QJsonObject& body) {
        const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const ContractReply first = write(method, file, body, key);
        // Only an accepted write is expected to leave a record, so the key of a refused one is not
        // kept for the check in checkBooks().
        if (first.status == 200) keys_ << qMakePair(file, key);
        if (rng_.bounded(4) == 0) {
            const ContractReply again = write(method, file, body, key);
            // Appends to the line of the current operation, so the caller must have logged before
            // it calls this.
            log_.back() += " (answer lost, sent again)";
            // The result of fail() is not returned here. The caller goes on with the first answer,
            // and checkBooks() ends the step because failure_ is set.
            if (again.status != first.status || again.json != first.json) fail("a retried write answered otherwise");
        }
        return first;
    }
    bool fail(const std::string& what) {
        // Keeps the first message, as later ones are often consequences of it. It returns false so
        // that callers can write "return fail(...)".
        if (failure_.empty()) failure_ = what;
        return false;
    }
    // A value listed more than once is drawn more often: with {0, 0, 0, 5, 33.3, 100} half the
    // draws give 0.
    double pick(std::initializer_list<double> values) { return *(values.begin() + rng_.bounded(int(values.size()))); }
    qint64 anyOf(const QList<qint64>& ids) { return ids.at(int(rng_.bounded(int(ids.size())))); }

    bool openRegister() {
        // An opening amount from 0.00 to 199.99, in whole cents.
        opening_ = cents(double(rng_.bounded(20000)) / 100.0);
        const ContractReply r = write("POST", "pos-sessions", {{"opening_cash", opening_}, {"shop_id", centre_}});
        if (r.status != 200) return fail("register open: " + r.json.value("error").toString().toStdString());
        session_ = r.data().value("id").toInteger();
        // Cash is counted per register session, so it restarts at zero with each opening. Debts
        // and stock carry over.
        cashIn_ = 0;
        return true;
    }

    // ------------------------------------------------------------ operations
    struct Cart {
        QJsonArray items;
        // The total the backend is expected to reach by itself; sell() compares it with the
        // answer.
        double total = 0;
        // The two discount fields of the request, which sell() merges into the body.
        QJsonObject discount;
    };
    Cart cart() {
        Cart c;
        double subtotal = 0;
        const int lines = 1 + int(rng_.bounded(3));
        QList<qint64> used;
        for (int i = 0; i < lines; ++i) {
            qint64 p = anyOf(products_);
            // A product drawn twice is skipped, so a cart may have fewer lines than drawn but has
            // at least one. One line per product matters to inStock(), which compares each line
            // with the stock on its own.
            if (used.contains(p)) continue;
            used << p;
            const double qty = pick({1, 1, 2, 3, 0.5});
            const double price = pick({4.2, 9.99, 0.35, 12.5, 100});
            const double pct = pick({0, 0, 0, 5, 33.3, 100});
            const double gross = qty * price;
            // Each line is rounded before it is added, and the backend's subtotal has to agree: 3
            // x 12.5 less 33.3 % is 25.0125, which counts as 25.01.
            const double line = cents(gross * (1 - pct / 100));
            subtotal += line;
            c.items.append(QJsonObject{{"product_id", p}, {"quantity", qty}, {"unit_price", price}, {"discount_percent", pct}, {"discount_amount", 0}});
        }
        subtotal = cents(subtotal);
        // The sale's discount at and around its bounds.
        const int kind = int(rng_.bounded(4));
        // Kinds 0 and 3 both mean no discount, so about half the carts have none.
        double discount = 0;
        if (kind == 1) {
            const double v = pick({0, 0.01, 10, 99.99, 100});
            // Near the bounds the rounding decides: on 9.99, a discount of 0.01 % comes to 0.00
            // and one of 99.99 % to 9.99, which leaves a total of zero.
            discount = cents(subtotal * v / 100);
            c.discount = {{"discount_type", "percentage"}, {"discount_value", v}};
        } else if (kind == 2) {
            const double v = pick({0.01, 1, subtotal, subtotal + 5});
            // A fixed discount counts up to the subtotal and no further. On 12.50 the request may
            // ask for 17.50; the discount is then 12.50 and the total 0, not -5.
            discount = cents(std::min(v, subtotal));
            c.discount = {{"discount_type", "fixed"}, {"discount_value", v}};
        } else {
            c.discount = {{"discount_type", "none"}, {"discount_value", 0}};
        }
        c.total = cents(subtotal - discount);
        return c;
    }

    bool sell() {
        Cart c = cart();
        QJsonObject body{{"items", c.items}, {"shop_id", centre_}, {"pos_session_id", session_}};
        for (auto it = c.discount.begin(); it != c.discount.end(); ++it) body.insert(it.key(), it.value());
        const int way = int(rng_.bounded(6));
        const char* ways[] = {"cash with change", "card", "split", "credit", "part-paid credit", "hold"};
        log_.push_back(QStringLiteral("sale %1, %2 lines, total %3").arg(QLatin1String(ways[way])).arg(c.items.size()).arg(c.total).toStdString());
        double cash = 0, paid = c.total; // the cash handed over, and all that was tendered
        qint64 customer = 0;
        if (way == 0) {
            // The amount tendered is at or above the total; settle() works out the change from the
            // excess.
            cash = paid = cents(c.total + pick({0, 0.05, 5, 20}));
            body.insert("payment_method", "cash");
            body.insert("amount_paid", cash);
        } else if (way == 1) {
            body.insert("payment_method", "card");
            body.insert("amount_paid", c.total);
        } else if (way == 2) {
            const double part = cents(c.total / 2);
            cash = part;
            // The card part is the total less the rounded cash part, not a second rounded half, so
            // the two add up: 9.99 splits into 5.00 and 4.99.
            body.insert("payments", QJsonArray{QJsonObject{{"method", "cash"}, {"amount", part}}, QJsonObject{{"method", "card"}, {"amount", cents(c.total - part)}}});
        } else if (way == 3 || way == 4) {
            customer = anyOf(customers_);
            // The first credit way pays nothing; the second pays a tenth, half or 99 % in cash and
            // owes the rest.
            paid = way == 3 ? 0 : cents(c.total * pick({0.1, 0.5, 0.99}));
            cash = paid;
            body.insert("is_credit", true);
            body.insert("customer_id", customer);
            body.insert("payment_method", "cash");
            body.insert("amount_paid", paid);
        } else {
            body.insert("is_hold", true);
            paid = 0;
        }
        // Sometimes names a customer on a fully paid sale, which must add nothing to that
        // customer's balance. The assignment inside the call also sets the variable that settle()
        // receives. Held sales get no customer.
        if (rng_.bounded(3) == 0 && customer == 0 && way != 5) body.insert("customer_id", customer = anyOf(customers_));
        const ContractReply r = keyedWrite("POST", "pos-sales", body);
        // The last units: a sale beyond the stock is refused whole.
        if (way != 5 && !inStock(body)) {
            // The model still holds the stock from before the sale, so it can tell which answer is
            // due. On a refusal the step ends before settle(), and checkBooks() then proves that
            // nothing was taken. A hold skips this test because it takes no stock.
            if (r.status != 409) return fail("a sale beyond the stock answered " + std::to_string(r.status));
            log_.back() += " (refused: beyond the stock)";
            return true;
        }
        if (r.status != 200) return fail("sale refused: " + r.json.value("error").toString().toStdString());
        const QJsonObject sale = r.data();
        // Half a cent of tolerance absorbs binary residue but not a difference of one cent.
        if (std::abs(sale.value("total").toDouble() - c.total) > 0.005)
            return fail(QStringLiteral("sale total %1, its lines and discounts give %2").arg(sale.value("total").toDouble()).arg(c.total).toStdString());
        if (way == 5) {
            // Its completion takes the sale over, with the key it is sent with.
            if (!keys_.isEmpty() && keys_.last().first == u"pos-sales") keys_.removeLast();
            // A held sale changes no stock, cash or balance in the model. Its body is kept so that
            // resumeHeld() can send the same lines again.
            held_.insert(sale.value("id").toInteger(), body);
            return true;
        }
        settle(body, c.total, paid, cash, customer);
        // Known from here on to returnGoods(). A sale stays in the list even once all of it has
        // come back.
        sales_ << sale.value("id").toInteger();
        return true;
    }

    bool inStock(const QJsonObject& body) {
        for (const QJsonValue& v : body.value("items").toArray())
            if (v.toObject().value("quantity").toDouble() > stock_[{v.toObject().value("product_id").toInteger(), centre_}] + 1e-4) return false;
        return true;
    }

    // Applies an accepted sale to the model. 32.50 in cash for 12.50 gives 20.00 change and adds
    // 12.50 to the drawer. A credit sale of 100 with 10 paid adds 10 to the drawer and 90 to the
    // balance. For a split sale tendered equals the total, so there is no change and only the cash
    // half counts.
    void settle(const QJsonObject& body, double total, double tendered, double cash, qint64 customer) {
        for (const QJsonValue& v : body.value("items").toArray())
            stock_[{v.toObject().value("product_id").toInteger(), centre_}] -= v.toObject().value("quantity").toDouble();
        // The drawer keeps the cash less the change; what is not paid is owed.
        const double change = std::max(0.0, std::min(cash, tendered - total));
        cashIn_ = cents(cashIn_ + cash - change);
        if (customer > 0) balance_[customer] = cents(balance_[customer] + std::max(0.0, total - std::min(tendered, total)));
    }

    bool resumeHeld() {
        if (held_.isEmpty()) return sell();
        // The lowest id, so the oldest hold. It is taken out of the map before the write, so a
        // resume refused for lack of stock is not tried again.
        const qint64 id = held_.firstKey();
        QJsonObject body = held_.take(id);
        body.remove("is_hold");
        body.insert("resumed_sale_id", id);
        // The register may have been closed and opened again since the hold, so the session in the
        // kept body can be out of date.
        body.insert("pos_session_id", session_);
        body.insert("payment_method", "card");
        // The total as the backend computed it when the sale was held.
        const double total = scalar("SELECT total FROM sales WHERE id = ?", {id}).toDouble();
        body.insert("amount_paid", total);
        log_.push_back(QStringLiteral("resume held sale %1 by card, %2").arg(id).arg(total).toStdString());
        const ContractReply r = keyedWrite("POST", "pos-sales", body);
        // Tested against the stock of now: a hold reserves nothing, and later sales, transfers or
        // adjustments may have used up the goods.
        if (!inStock(body)) {
            if (r.status != 409) return fail("a resumed sale beyond the stock answered " + std::to_string(r.status));
            log_.back() += " (refused: beyond the stock)";
            return true;
        }
        if (r.status != 200) return fail("resume refused: " + r.json.value("error").toString().toStdString());
        // Paid in full by card, so neither the drawer nor a balance changes; only the stock does.
        settle(body, total, total, 0, body.value("customer_id").toInteger());
        sales_ << id;
        return true;
    }

    bool returnGoods() {
        if (sales_.isEmpty()) return sell();
        const qint64 sale = anyOf(sales_);
        const ContractReply e = b_->call("GET", "sale-returns", {{"sale_id", QString::number(sale)}}, owner_);
        // A sale with nothing left to return is no failure; the step just counts as one without a
        // write.
        if (e.status != 200 || e.data().value("items").toArray().isEmpty()) {
            log_.push_back(QStringLiteral("no return left on sale %1").arg(sale).toStdString());
            return true;
        }
        const QJsonObject line = e.data().value("items").toArray().at(int(rng_.bounded(int(e.data().value("items").toArray().size())))).toObject();
        const QJsonArray offered = e.data().value("refund_methods").toArray();
        // The refund method is drawn from those the backend offers for this sale, so a refusal
        // below is a contradiction between its two answers.
        const QString method = offered.at(int(rng_.bounded(int(offered.size())))).toString();
        const double left = line.value("quantity_remaining").toDouble();
        // Half the time all that is left of the line, otherwise one unit at most: of 3 left it
        // returns 1, of 0.5 left it returns 0.5.
        const double qty = rng_.bounded(2) == 0 ? left : std::min(left, 1.0);
        const bool restock = rng_.bounded(4) != 0;
        log_.push_back(QStringLiteral("return %1 of sale %2 line %3, %4, restock %5").arg(qty).arg(sale).arg(line.value("sale_item_id").toInteger())
                           .arg(method).arg(restock).toStdString());
        const ContractReply r = keyedWrite("POST", "sale-returns",
                                           {{"sale_id", sale}, {"reason", "defect"}, {"notes", ""}, {"refund_method", method}, {"restock", restock ? 1 : 0},
                                            {"items", QJsonArray{QJsonObject{{"sale_item_id", line.value("sale_item_id")}, {"quantity", qty}}}}});
        if (r.status != 200) return fail("return refused: " + r.json.value("error").toString().toStdString());
        // A return may split in two: a part that lowers the debt whatever the method, and a part
        // given back. With 4 off the debt and 6 back, store credit lowers the balance by 10, while
        // cash lowers it by 4 and takes 6 from the drawer.
        const double debt = r.data().value("debt_reduction").toDouble(), back = r.data().value("refund_amount").toDouble();
        // Read from the sale's row because sales_ keeps ids only; 0 stands for a sale without a
        // customer.
        const qint64 customer = scalar("SELECT COALESCE(customer_id, 0) FROM sales WHERE id = ?", {sale}).toLongLong();
        if (customer > 0)
            balance_[customer] = cents(balance_[customer] - debt - (method == u"store_credit" || method == u"reduce_debt" ? back : 0));
        if (method == u"cash") cashIn_ = cents(cashIn_ - back);
        // Goods not put back on the shelf leave the stock as it is, although the refund is the
        // same.
        if (restock) {
            const qint64 p = line.value("product_id").toInteger();
            stock_[{p, centre_}] += qty;
        }
        return true;
    }

    bool payDebt() {
        const qint64 customer = anyOf(customers_);
        // Balances can be below zero after store credit or an overpayment; such a customer owes
        // nothing.
        const double owed = std::max(0.0, balance_[customer]);
        const double amount = cents(pick({owed / 2, owed, owed + 3, 1}));
        log_.push_back(QStringLiteral("debt payment of %1 for customer %2 owing %3").arg(amount).arg(customer).arg(owed).toStdString());
        // With nothing owed, half and all of the debt are both zero, and no write is sent for
        // them.
        if (amount <= 0) return true;
        const ContractReply r = keyedWrite("POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", amount}, {"note", ""}});
        if (r.status != 200) return fail("debt payment refused: " + r.json.value("error").toString().toStdString());
        // Paying over the debt is accepted and leaves a credit: 23 paid on 20 owed gives -3. The
        // drawer figure is not touched, so the register check also requires that these payments
        // stay out of its expected cash.
        balance_[customer] = cents(balance_[customer] - amount);
        return true;
    }

    bool invoiceAndPay() {
        const double price = pick({10, 99.99, 0.5});
        const double qty = pick({1, 3});
        log_.push_back(QStringLiteral("invoice of %1 x %2, then payments").arg(qty).arg(price).toStdString());
        // No balance, stock or cash changes in the model for an invoice or its payments, so the
        // checks after the step also require that these stay apart from the customers' balances
        // and the register.
        const ContractReply inv = keyedWrite("POST", "invoices",
                                             {{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", anyOf(customers_)},
                                              {"items", QJsonArray{QJsonObject{{"description", "Service"}, {"quantity", qty}, {"unit_price", price}, {"tax_rate", 0}}}}});
        if (inv.status != 200) return fail("invoice refused: " + inv.json.value("error").toString().toStdString());
        const qint64 id = inv.data().value("id").toInteger();
        const double total = inv.data().value("total").toDouble();
        const double first = cents(total * pick({0.3, 1.0}));
        if (keyedWrite("POST", "invoices", {{"action", "payment"}, {"invoice_id", id}, {"amount", first}}).status != 200)
            return fail("invoice payment refused");
        // Above what is left: refused, nothing changed.
        const ContractReply over = write("POST", "invoices", {{"action", "payment"}, {"invoice_id", id}, {"amount", cents(total - first + 0.01)}});
        if (over.status != 422) return fail("an invoice paid above its total was taken");
        return true;
    }

    bool expense() {
        const double amount = pick({12.5, 0.01, 999.99});
        log_.push_back(QStringLiteral("expense of %1").arg(amount).toStdString());
        // The model has no figure for expenses. What gets checked is the answer, the single record
        // under the key, and that the register's expected cash does not move.
        const ContractReply r = keyedWrite("POST", "expenses", {{"category", "Fournitures"}, {"amount", amount},
                                                                {"expense_date", QDate::currentDate().toString(Qt::ISODate)}});
        if (r.status != 200) return fail("expense refused: " + r.json.value("error").toString().toStdString());
        return true;
    }

    bool adjustStock() {
        const qint64 p = anyOf(products_);
        const QString mode = QStringList{"add", "remove", "set"}.at(int(rng_.bounded(3)));
        const double now = stock_[{p, centre_}];
        // The shop's own figure and one above it aim at the lower bound: removing all of it must
        // reach zero and be accepted, removing one more must be refused. Adding 0, or setting the
        // present figure, changes nothing but must still succeed.
        const double value = pick({1, 5, 0, now, now + 1});
        log_.push_back(QStringLiteral("stock %1 %2 of product %3 (holds %4)").arg(mode).arg(value).arg(p).arg(now).toStdString());
        const ContractReply r = keyedWrite("POST", "stock-adjust", {{"product_id", p}, {"shop_id", centre_}, {"mode", mode}, {"value", value}});
        const double after = mode == u"set" ? value : mode == u"add" ? now + value : now - value;
        if (after < -1e-4) {
            if (r.status != 422) return fail("a stock taken below zero was accepted");
            return true;
        }
        if (r.status != 200) return fail("stock adjustment refused: " + r.json.value("error").toString().toStdString());
        // Set only once the write was accepted; a refused one returns earlier with the model
        // unchanged.
        stock_[{p, centre_}] = after;
        return true;
    }

    bool transfer() {
        const qint64 p = anyOf(products_);
        // The huge quantity is there to exceed the stock. 1 or 2 can exceed it too once the shelf
        // is nearly empty, so the model decides which answer is due.
        const double qty = pick({1, 2, 1e9});
        log_.push_back(QStringLiteral("transfer %1 of product %2 to the other shop, received").arg(qty).arg(p).toStdString());
        const ContractReply t = keyedWrite("POST", "stock-transfers",
                                           {{"from_shop_id", centre_}, {"to_shop_id", gare_}, {"items", QJsonArray{QJsonObject{{"product_id", p}, {"quantity", qty}}}}});
        if (qty > stock_[{p, centre_}]) {
            if (t.status != 422) return fail("a transfer beyond the stock was accepted");
            return true;
        }
        if (t.status != 200) return fail("transfer refused: " + t.json.value("error").toString().toStdString());
        // Received within the same step, so checkBooks() does not run while goods are between the
        // shops, and both ends of the model can change together.
        const ContractReply in = write("POST", "stock-transfers", {{"action", "receive"}, {"id", t.data().value("id").toInteger()}});
        if (in.status != 200) return fail("transfer receipt refused: " + in.json.value("error").toString().toStdString());
        stock_[{p, centre_}] -= qty;
        stock_[{p, gare_}] += qty;
        return true;
    }

    bool closeAndOpen() {
        // Counts the drawer right, 1 short or 2.50 over, but not below zero. With 0.50 expected
        // and 1 short the count is 0, and the difference due is -0.50.
        const double counted = std::max(0.0, cents(opening_ + cashIn_ + pick({0, -1, 2.5})));
        log_.push_back(QStringLiteral("register closed counting %1, opened again").arg(counted).toStdString());
        const QJsonObject body{{"session_id", session_}, {"closing_cash", counted}};
        if (write("PUT", "pos-sessions", body).status != 200) return fail("register close refused");
        // The answer lost, the close sent again: it says closed.
        const ContractReply again = write("PUT", "pos-sessions", body);
        if (again.status != 200 || again.data().value("status").toString() != u"closed") return fail("a close sent again was refused");
        // Read after the second close, so it also shows that the repeat did not alter the figure.
        // It has to come before openRegister(), which replaces session_, opening_ and cashIn_.
        const double difference = scalar("SELECT cash_difference FROM pos_sessions WHERE id = ?", {session_}).toDouble();
        if (std::abs(difference - cents(counted - opening_ - cashIn_)) > 0.005) return fail("the close's difference is not counted − expected");
        return openRegister();
    }

    // A write cut by a disk that refuses one of its statements: nothing of it
    // stays, and the same write sent again is recorded once.
    bool cutWrite() {
        const qint64 customer = anyOf(customers_);
        const double amount = 2.5;
        const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The write may need fewer statements than the one chosen to fail; it then succeeds, which
        // is why 200 is a valid answer below.
        const int k = int(rng_.bounded(4));
        log_.push_back(QStringLiteral("debt payment of %1 for customer %2 cut at statement %3, then sent again").arg(amount).arg(customer).arg(k).toStdString());
        const QString before = b_->dump();
        db().simulateFullDisk(k, false);
        const ContractReply cut = write("POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", amount}, {"note", ""}}, key);
        // The disk has to work again before anything else touches the database: the second dump
        // and the retry depend on it.
        db().simulateFullDisk(-1);
        if (cut.status == 200) {
            balance_[customer] = cents(balance_[customer] - amount);
        } else {
            if (cut.status != 503) return fail("a write the disk refused answered " + std::to_string(cut.status));
            // Comparing the whole dump catches a leftover in any table it covers, including a key
            // stored for a write that was undone, which would spoil the retry.
            if (b_->dump() != before) return fail("a write the disk refused left part of itself");
            const ContractReply again = write("POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", amount}, {"note", ""}}, key);
            if (again.status != 200) return fail("the retry of a cut write was refused");
            // The balance drops once on either path, by the first write or by its retry, so a
            // payment recorded twice shows up as 2.50 too little.
            balance_[customer] = cents(balance_[customer] - amount);
        }
        // Added by hand because these writes do not go through keyedWrite().
        keys_ << qMakePair(QStringLiteral("customers"), key);
        return true;
    }

    bool restart() {
        log_.push_back("backend restarted");
        // The model stays in memory and the same owner session is used afterwards, so the checks
        // of this step compare what was really stored and need the session to outlive the restart.
        return b_->reopen() ? true : fail("reopen: " + b_->failure.toStdString());
    }

    // ------------------------------------------------------------ the books
    bool checkBooks(int n, bool full) {
        // Stops on a failure noted without ending the operation, such as a retry that answered
        // differently in keyedWrite().
        if (!failure_.empty()) return false;
        const auto broken = [&](const QString& what) { return fail(QStringLiteral("after step %1: %2").arg(n).arg(what).toStdString()); };
        // Each sale: its lines make its subtotal, less its discount its total;
        // its payments make what it was paid, never above its total.
        for (const QJsonValue& v : rows("SELECT s.id, s.subtotal, s.discount_amount, s.total, s.amount_paid, s.status, "
                                        "(SELECT COALESCE(SUM(line_total), 0) FROM sale_items i WHERE i.sale_id = s.id) AS lines, "
                                        "(SELECT COALESCE(SUM(amount), 0) FROM sale_payments p WHERE p.sale_id = s.id) AS payments, "
                                        "(SELECT COALESCE(SUM(COALESCE(refund_amount, total_amount)), 0) FROM sale_returns r WHERE r.sale_id = s.id "
                                        "AND r.refund_method <> 'no_refund') AS given_back FROM sales s WHERE s.enterprise_id = ? AND s.id > ?",
                                        {eid_, full ? firstSale_ : std::max(firstSale_, scalar("SELECT MAX(id) FROM sales").toLongLong() - 3)})) {
            // A quick check looks at ids above the highest less 3: with 120 as the highest, at 118
            // to 120. A return on an older sale is therefore verified at the next full check.
            const QJsonObject s = v.toObject();
            const qint64 id = s.value("id").toInteger();
            if (std::abs(s.value("lines").toDouble() - s.value("subtotal").toDouble()) > 0.005) return broken(QStringLiteral("sale %1: lines ≠ subtotal").arg(id));
            if (std::abs(s.value("subtotal").toDouble() - s.value("discount_amount").toDouble() - s.value("total").toDouble()) > 0.005)
                return broken(QStringLiteral("sale %1: subtotal − discount ≠ total").arg(id));
            // A held sale must already have right lines and totals, but it has no payments to
            // compare yet.
            if (s.value("status").toString() == u"pending") continue;
            if (std::abs(s.value("payments").toDouble() - s.value("amount_paid").toDouble()) > 0.005)
                return broken(QStringLiteral("sale %1: payments ≠ paid").arg(id));
            if (s.value("amount_paid").toDouble() > s.value("total").toDouble() + 0.005) return broken(QStringLiteral("sale %1: paid above its total").arg(id));
            // Refunds cannot exceed what was paid: if 10 was paid on a credit sale of 100 and all
            // the goods come back, at most 10 may be given back.
            if (s.value("given_back").toDouble() > s.value("amount_paid").toDouble() + 0.005)
                return broken(QStringLiteral("sale %1: %2 given back of %3 paid").arg(id).arg(s.value("given_back").toDouble()).arg(s.value("amount_paid").toDouble()));
        }
        // Each customer's balance: credit sales − payments − what returns took off.
        for (auto it = balance_.cbegin(); it != balance_.cend(); ++it) {
            // Compares the stored balance with the model, not with a sum of other rows, so an
            // effect missing from all the records is noticed too.
            const double stored = scalar("SELECT balance FROM customers WHERE id = ?", {it->first}).toDouble();
            if (std::abs(stored - it->second) > 0.005)
                return broken(QStringLiteral("customer %1: balance %2, the day gives %3").arg(it->first).arg(stored).arg(it->second));
        }
        // Each product's stock in each shop: what the day gives, and the start plus its movements.
        for (auto it = stock_.cbegin(); it != stock_.cend(); ++it) {
            const auto [p, shop] = it->first;
            const double stored = scalar("SELECT quantity FROM product_stock WHERE product_id = ? AND shop_id = ?", {p, shop}).toDouble();
            if (std::abs(stored - it->second) > 1e-4)
                return broken(QStringLiteral("product %1 in shop %2: stock %3, the day gives %4").arg(p).arg(shop).arg(stored).arg(it->second));
            if (stored < -1e-4) return broken(QStringLiteral("product %1: stock below zero").arg(p));
            // Movements carry signed quantities: from 200, a sale of 2 and a return of 1 must
            // leave 199. This catches a quantity changed without a movement, and a movement
            // without its change, even where the stock agrees with the model.
            const double moved = scalar("SELECT COALESCE(SUM(quantity), 0) FROM stock_movements WHERE id > ? AND product_id = ? AND shop_id = ?",
                                        {firstMovement_, p, shop}).toDouble();
            if (std::abs(stockStart_.at(it->first) + moved - stored) > 1e-4)
                return broken(QStringLiteral("product %1 in shop %2: stock %3, its movements give %4").arg(p).arg(shop).arg(stored)
                                  .arg(stockStart_.at(it->first) + moved));
        }
        // The register's expected cash: opening + cash in − cash out.
        const ContractReply reg = b_->call("GET", "pos-sessions", {{"shop_id", QString::number(centre_)}}, owner_);
        // Needs an open register in this shop, which holds after each step because closeAndOpen()
        // opens the next one at once.
        const double expected = reg.data().value("expected_cash_now").toDouble();
        if (std::abs(expected - cents(opening_ + cashIn_)) > 0.005)
            return broken(QStringLiteral("register: expected cash %1, the day gives %2").arg(expected).arg(cents(opening_ + cashIn_)));
        // One record per key.
        for (const auto& [file, key] : full ? keys_ : keys_.mid(std::max<qsizetype>(0, keys_.size() - 3))) {
            // A key is stored either in its own table or on the sale it created, so both counts
            // are added. 0 means the record was lost, 2 that the write was recorded twice.
            const qint64 stored = scalar("SELECT COUNT(*) FROM idempotency_keys WHERE key = ?", {key}).toLongLong() +
                                  scalar("SELECT COUNT(*) FROM sales WHERE idempotency_key = ?", {key}).toLongLong();
            if (stored != 1) return broken(QStringLiteral("key %1 (%2): %3 records").arg(key, file).arg(stored));
        }
        // The lists' totals are their rows' sums.
        const double revenue = b_->call("GET", "sales", {}, owner_).data().value("stats").toObject().value("total_amount").toDouble();
        // Covers the whole enterprise, demo sales included, because the list's figure does as
        // well. Returns are taken off at their full value, whether or not money was given back.
        const double rowsRevenue = cents(scalar("SELECT COALESCE(SUM(s.total - (SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r "
                                                "WHERE r.sale_id = s.id)), 0) FROM sales s WHERE s.enterprise_id = ? AND "
                                                "s.status IN ('completed', 'partially_refunded')",
                                                {eid_}).toDouble());
        if (std::abs(revenue - rowsRevenue) > 0.005) return broken(QStringLiteral("sales list revenue %1, its rows %2").arg(revenue).arg(rowsRevenue));
        // One row per page, so a total that added up just the visible page would not match.
        const double owed = b_->call("GET", "customers", {{"per_page", "1"}}, owner_).data().value("stats").toObject().value("balance_total").toDouble();
        // Only positive balances count: a customer with credit does not lower what the others owe.
        const double rowsOwed = cents(scalar("SELECT COALESCE(SUM(balance), 0) FROM customers WHERE enterprise_id = ? AND balance > 0", {eid_}).toDouble());
        if (std::abs(owed - rowsOwed) > 0.005) return broken(QStringLiteral("customers list owed %1, its rows %2").arg(owed).arg(rowsOwed));
        // The checks above run after every step, some over fewer rows; the dashboard is left to
        // the full ones.
        if (!full) return true;
        // The dashboard's day and debts, from the same rows.
        const QJsonObject kpis = b_->call("GET", "dashboard", {}, owner_).data().value("kpis").toObject();
        // A return is taken off the day of its sale, not the day it was made. The bare date works
        // as a lower bound because an ISO timestamp of the same day sorts after it as text.
        const double today = cents(scalar("SELECT COALESCE(SUM(s.total - (SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r "
                                          "WHERE r.sale_id = s.id)), 0) FROM sales s WHERE s.enterprise_id = ? AND "
                                          "s.status IN ('completed', 'partially_refunded') AND s.created_at >= ?",
                                          {eid_, QDate::currentDate().toString(Qt::ISODate)}).toDouble());
        if (std::abs(kpis.value("ca_jour").toDouble() - today) > 0.005)
            return broken(QStringLiteral("dashboard day's revenue %1, its rows %2").arg(kpis.value("ca_jour").toDouble()).arg(today));
        if (std::abs(kpis.value("encours_clients").toDouble() - rowsOwed) > 0.005)
            return broken(QStringLiteral("dashboard debts %1, its rows %2").arg(kpis.value("encours_clients").toDouble()).arg(rowsOwed));
        return true;
    }

    QRandomGenerator rng_;
    quint32 seed_;
    std::unique_ptr<ContractBackend> b_;
    QString owner_;
    qint64 eid_ = 0, centre_ = 0, gare_ = 0, session_ = 0, supplier_ = 0, firstMovement_ = 0, firstSale_ = 0;
    // Together the expected drawer content of the open register: cash in is net of change and cash
    // refunds, and can go below zero.
    double opening_ = 0, cashIn_ = 0;
    QList<qint64> products_, customers_, sales_;
    // Held sales by id, each with the body it was sent with.
    QMap<qint64, QJsonObject> held_;
    // What each customer owes; below zero the shop owes the customer.
    std::map<qint64, double> balance_;
    // Keyed by product, then shop. stock_ follows the operations, while stockStart_ stays as it
    // was at the start.
    std::map<std::pair<qint64, qint64>, double> stock_, stockStart_;
    // The file written to and the key of each accepted write; the file serves the failure message.
    QList<QPair<QString, QString>> keys_;
    std::vector<std::string> log_;
    std::string failure_;
};

TEST(ShopDay, TheBooksBalanceAfterEveryStep) {
    const QByteArray seedText = qgetenv("SHOP_DAY_SEED");
    const quint32 seed = seedText == "random" ? QRandomGenerator::global()->generate() : seedText.isEmpty() ? 80u : seedText.toUInt();
    const int steps = qEnvironmentVariableIsSet("SHOP_DAY_STEPS") ? qEnvironmentVariableIntValue("SHOP_DAY_STEPS") : 300;
    ShopDay day(seed);
    ASSERT_TRUE(day.start()) << day.failure() << "\n" << day.replay();
    // Up to 599 steps each one is checked in full; 3000 steps give a full check every tenth. The
    // lower bound of 1 keeps the modulo below from dividing by zero in runs shorter than 300, and
    // the last step is checked in full in any case.
    const int every = std::max(1, steps / 300);
    for (int n = 1; n <= steps; ++n)
        ASSERT_TRUE(day.step(n, n % every == 0 || n == steps)) << day.failure() << "\n" << day.replay();
    std::cout << "[ info ] " << steps << " steps of a shop's day balanced, seed " << seed << std::endl;
}

} // namespace
