// Load on the test backend: N till clients sign in, read the point-of-sale
// data and the sales list and post sales for a set time, while M others do
// nothing but sign in. Prints throughput, p50/p99 per request kind and the
// errors, then checks the database: every answered sale stored once, the
// stock moved by exactly the quantities sold.
//
//   bench_backend_load [--clients 200] [--seconds 60] [--sign-ins 0]
//                      [--sales-before 0] [--iterations 120000]
//
// The backend is started on a fresh data folder (its stock raised so that no
// sale runs out), with --sales-before sales already stored when asked. The
// tills come in over the first sixth of the run (at most 10 s).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// The tills sign in as the cashier and the sign-in-only clients as the manager. The cashier's
// address also picks the enterprise whose products are sold and which gets the earlier sales, so
// that account must exist in the seeded data.
const QString kCashier = QStringLiteral("cashier@demo.corvanta.test");
const QString kManager = QStringLiteral("manager@demo.corvanta.test");
const QString kPassword = QStringLiteral("demo-corvanta");

// The backend process on one data folder; started again on the same folder.
class LoadBackend {
public:
    LoadBackend(QString dataDir, int iterations) : dataDir_(std::move(dataDir)), iterations_(iterations) {}
    ~LoadBackend() { stop(); }

    // Returns the port the backend listens on, or 0 when it ends early or gives no ready line
    // within 60 s. It is started with port 0, so the real port is read from its output and may
    // differ at each start. Call stop() before starting again: the former QProcess is replaced
    // here.
    quint16 start() {
        process_ = std::make_unique<QProcess>();
        // One merged stream, so the ready line is found on whichever channel it comes, and a
        // failed start can print everything the backend said.
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->start(QStringLiteral(CORVANTA_TEST_BACKEND),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir_,
                         QStringLiteral("--password-iterations"), QString::number(iterations_)});
        QByteArray seen;
        static const QRegularExpression ready(QStringLiteral("Listening on http://127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && process_->state() != QProcess::NotRunning) {
            // Waits in steps of 100 ms so that the time limit and the end of the process are
            // noticed even when nothing is printed.
            process_->waitForReadyRead(100);
            seen += process_->readAll();
            if (const auto m = ready.match(QString::fromUtf8(seen)); m.hasMatch()) {
                // Its request log is not needed: drop it as it comes.
                QObject::connect(process_.get(), &QProcess::readyRead, process_.get(), [p = process_.get()] { p->readAll(); });
                return quint16(m.captured(1).toUInt());
            }
        }
        out() << "the backend did not start:\n" << seen << Qt::endl;
        return 0;
    }
    // Asks the backend to end, kills it after 10 s, then waits until it is gone, as the database
    // is opened or the folder removed next. Does nothing when it was never started or has already
    // ended, so the destructor may follow an explicit stop.
    void stop() {
        if (!process_ || process_->state() == QProcess::NotRunning) return;
        process_->terminate();
        if (!process_->waitForFinished(10000)) process_->kill();
        process_->waitForFinished(5000);
    }
    QString databasePath() const { return dataDir_ + QStringLiteral("/backend.sqlite"); }

private:
    QString dataDir_;
    int iterations_;
    std::unique_ptr<QProcess> process_;
};

// Direct access to the backend's store while it is stopped, or read-only in WAL mode.
class LoadStore {
public:
    explicit LoadStore(const QString& path) {
        // Qt registers connections by name, and adding a name already in use replaces the earlier
        // connection; the counter gives each store its own.
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("load-%1").arg(++count_));
        db_.setDatabaseName(path);
        if (!db_.open()) out() << "cannot open " << path << ": " << db_.lastError().text() << Qt::endl;
    }
    // Qt wants no handle or query left on a connection when it is removed. So the name is copied
    // first and the member handle emptied before removeDatabase. Queries taken from run() must be
    // gone too: declare them after the store, so that they are destroyed before it.
    ~LoadStore() {
        const QString name = db_.connectionName();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Binds the values to the ? marks in order. A failure is printed and the failed query
    // returned; its next() gives false, so callers see it as an empty result.
    QSqlQuery run(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q(db_);
        q.prepare(sql);
        for (const QVariant& b : binds) q.addBindValue(b);
        if (!q.exec()) out() << "SQL failed: " << q.lastError().text() << " in " << sql << Qt::endl;
        return q;
    }
    // First column of the first row, or an invalid QVariant when there is no row or the query
    // failed; toLongLong() then makes it 0.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q = run(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    QSqlDatabase& db() { return db_; }

private:
    static inline int count_ = 0;
    QSqlDatabase db_;
};

// Latencies of one request kind.
struct LoadSeries {
    // In order of arrival, failed requests included, so the size is also the number of requests
    // finished.
    QList<double> ms;
    int errors = 0;
    // Nearest rank on a sorted copy, 0 when empty. With 100 values, p = 0.99 gives 0.99 * 99 + 0.5
    // = 98.51, so index 98, the second largest.
    double percentile(double p) const {
        if (ms.isEmpty()) return 0;
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[qBound<qsizetype>(0, qsizetype(p * double(sorted.size() - 1) + 0.5), sorted.size() - 1)];
    }
};

struct LoadProduct {
    qint64 id = 0;
    double price = 0;
};

// What checkStore needs to find a sale again: the idempotency key it was sent with, the id the
// backend answered, and the quantities that must have left the stock.
struct AnsweredSale {
    QString key;
    qint64 id = 0;
    QHash<qint64, double> sold; // product -> quantity
};

// Shared by reference between the clients and main. Everything runs on the one event loop, so no
// lock is needed, but it must outlive the clients.
struct LoadRun {
    QHash<QString, LoadSeries> series;
    QList<AnsweredSale> answered;
    QList<LoadProduct> products;
    QList<QString> errorSamples;
    // Once set, clients begin no further round: signIn() and next() return at once. A request
    // already sent still finishes and is counted.
    bool stopping = false;
    // Requests sent and not yet finished; main ends the run when this is 0 after the stop.
    int inFlight = 0;
};

// One simulated till (or, with signInOnly, one sign-in after another).
class LoadClient : public QObject {
public:
    LoadClient(quint16 port, LoadRun& run, bool signInOnly) : port_(port), run_(run), signInOnly_(signInOnly) {
        nam_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    void begin() { signIn(); }

private:
    using Done = std::function<void(int status, const QJsonObject& answer)>;

    void send(const QString& kind, const QByteArray& verb, const QString& path, const QJsonObject& body, Done done,
              const QByteArray& key = {}) {
        // The one way out for all requests: it times the request, files its latency and errors
        // under `kind`, then calls `done`, which chooses the client's next step. Each client thus
        // has at most one request under way.
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2").arg(port_).arg(path)));
        req.setRawHeader("Content-Type", "application/json");
        if (!cookie_.isEmpty()) req.setRawHeader("Cookie", cookie_);
        if (!key.isEmpty()) req.setRawHeader("Idempotency-Key", key);
        // A sign-in stampede queues for the hashing CPUs: it may take long, and is still no error.
        req.setTransferTimeout(kind == u"sign-in" ? 120000 : 30000);
        // On the heap because the handler runs after send() has returned; the handler deletes it.
        // It starts before the request is handed over, so connecting and queueing count in the
        // latency.
        auto* timer = new QElapsedTimer;
        timer->start();
        ++run_.inFlight;
        QNetworkReply* reply = verb == "GET" ? nam_.get(req)
                                             : nam_.sendCustomRequest(req, verb, QJsonDocument(body).toJson(QJsonDocument::Compact));
        connect(reply, &QNetworkReply::finished, this, [this, reply, timer, kind, done] {
            const double ms = double(timer->nsecsElapsed()) / 1e6;
            delete timer;
            // Lowered before `done` may send the next request and raise it again. Both happen
            // within one handler, so the poll in main can't see the 0 in between.
            --run_.inFlight;
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray bytes = reply->readAll();
            // Qt joins several Set-Cookie headers with newlines. Only the name and value are kept:
            // "PHPSESSID=abc; path=/" becomes "PHPSESSID=abc", which is sent back as it is.
            for (const QByteArray& c : reply->rawHeader("Set-Cookie").split('\n'))
                if (c.startsWith("PHPSESSID=")) cookie_ = c.left(c.indexOf(';'));
            const QJsonObject answer = QJsonDocument::fromJson(bytes).object();
            LoadSeries& s = run_.series[kind];
            s.ms.append(ms);
            // A network failure or timeout leaves no status, read as 0, and a body that isn't a
            // JSON object has no "success"; both count as errors, as does a 200 whose answer
            // doesn't say success.
            if (status < 200 || status >= 300 || answer.value(u"success") != QJsonValue(true)) {
                ++s.errors;
                // Ten samples at most over all request kinds together, so that a failing run
                // doesn't flood the output.
                if (run_.errorSamples.size() < 10)
                    run_.errorSamples << QStringLiteral("%1: %2 %3 %4").arg(kind).arg(status).arg(reply->errorString(),
                                                                                                  QString::fromUtf8(bytes.left(200)));
            }
            done(status, answer);
        });
    }

    // Start of both kinds of client, and where a till returns after a 401 or when its register
    // could not be opened.
    void signIn() {
        if (run_.stopping) return;
        cookie_.clear();
        const QString who = signInOnly_ ? kManager : kCashier;
        send(QStringLiteral("sign-in"), "POST", QStringLiteral("login.php"), {{"email", who}, {"password", kPassword}},
             [this](int status, const QJsonObject&) {
            // A sign-in-only client goes round here for the whole run, at once after a 200. Any
            // client that was refused waits 200 ms, so that failures don't become a tight loop.
            // The timer is tied to the client and dropped with it.
            if (signInOnly_ || status != 200) return QTimer::singleShot(status == 200 ? 0 : 200, this, [this] { signIn(); });
            openRegister();
        });
    }

    void openRegister() {
        send(QStringLiteral("register"), "POST", QStringLiteral("pos-sessions.php"), {{"opening_cash", 100}, {"shop_id", 1}},
             [this](int status, const QJsonObject& answer) {
            // The register's id goes into each sale this till posts. A missing id reads as 0 and
            // sends the till back to sign in.
            session_ = answer.value(u"data").toObject().value(u"id").toInteger();
            if (status != 200 || session_ <= 0) return QTimer::singleShot(200, this, [this] { signIn(); });
            next();
        });
    }

    // One round of a till: each of the three requests is equally likely. There is no pause between
    // rounds, so a till's rate follows from how fast the backend answers. Errors other than 401
    // don't stop it.
    void next() {
        if (run_.stopping) return;
        const auto again = [this](int status, const QJsonObject&) {
            if (status == 401) return signIn();
            next();
        };
        switch (QRandomGenerator::global()->bounded(3)) {
        case 0: return send(QStringLiteral("pos data"), "GET", QStringLiteral("pos-data.php?shop_id=1"), {}, again);
        case 1: return send(QStringLiteral("sales list"), "GET", QStringLiteral("sales.php?page=1&per_page=20"), {}, again);
        default: return postSale();
        }
    }

    void postSale() {
        auto* rng = QRandomGenerator::global();
        QJsonArray items;
        AnsweredSale sale;
        // The "load-" prefix is what checkStore counts this run's sales by; change both together.
        sale.key = QStringLiteral("load-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int lines = 1 + rng->bounded(3);
        for (int i = 0; i < lines && !run_.products.isEmpty(); ++i) {
            const LoadProduct& p = run_.products[rng->bounded(int(run_.products.size()))];
            // A product drawn twice is skipped, so a sale may have fewer lines than drawn.
            // Inserting it again would replace the first quantity in `sold` while both lines were
            // posted, and the stock check would be wrong.
            if (sale.sold.contains(p.id)) continue;
            const double qty = 1 + rng->bounded(3);
            sale.sold.insert(p.id, qty);
            items.append(QJsonObject{{"product_id", p.id}, {"variant_id", QJsonValue::Null}, {"product_name", ""},
                                     {"quantity", qty}, {"unit_price", p.price}, {"discount_percent", 0},
                                     {"discount_amount", 0}});
        }
        const QJsonObject body{{"items", items},          {"shop_id", 1},         {"pos_session_id", session_},
                               {"payment_method", "cash"}, {"amount_paid", 10000}, {"payment_reference", QJsonValue::Null},
                               {"is_hold", false},         {"is_credit", false},   {"customer_id", QJsonValue::Null},
                               {"discount_type", "none"},  {"discount_value", 0}};
        send(QStringLiteral("sale write"), "POST", QStringLiteral("pos-sales.php"), body,
             [this, sale](int status, const QJsonObject& answer) mutable {
            // Only confirmed sales are kept. One that failed here is not sent again with its key;
            // if the backend stored it all the same, checkStore reports it as stored without an
            // answer.
            if (status == 200 && answer.value(u"success") == QJsonValue(true)) {
                sale.id = answer.value(u"data").toObject().value(u"id").toInteger();
                run_.answered.append(sale);
            }
            if (status == 401) return signIn();
            next();
        }, sale.key.toLatin1());
    }

    quint16 port_;
    LoadRun& run_;
    bool signInOnly_;
    // One manager per client, so that tills don't queue behind each other for Qt's few connections
    // per host.
    QNetworkAccessManager nam_;
    QByteArray cookie_;
    qint64 session_ = 0;
};

// Stock high enough that no sale is refused, and optionally many stored sales.
void prepareStore(const QString& path, int salesBefore) {
    LoadStore store(path);
    // A sale takes at most 3 of a product, so this lasts for over 300 million sales.
    store.run(QStringLiteral("UPDATE product_stock SET quantity = 1000000000"));
    if (salesBefore <= 0) return;
    const qint64 eid = store.scalar(QStringLiteral("SELECT enterprise_id FROM employees WHERE email = ?"), {kCashier}).toLongLong();
    const qint64 employee = store.scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {kCashier}).toLongLong();
    // The scalar takes the first row, so all earlier sales are of the enterprise's product with
    // the lowest id.
    const qint64 product = store.scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? ORDER BY id"), {eid}).toLongLong();
    // One transaction and statements prepared once: otherwise SQLite would commit each insert on
    // its own, which is far slower for many sales.
    store.db().transaction();
    QSqlQuery sale(store.db()), item(store.db()), pay(store.db());
    sale.prepare(QStringLiteral("INSERT INTO sales (enterprise_id, shop_id, employee_id, number, subtotal, total, amount_paid, "
                                "amount_tendered, payment_method, payment_status, status, source, created_at) "
                                "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 'cash', 'paid', 'completed', 'pos', ?)"));
    item.prepare(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, product_name, quantity, unit_price, line_total) "
                                "VALUES (?, ?, 'Article', 1, ?, ?)"));
    pay.prepare(QStringLiteral("INSERT INTO sale_payments (sale_id, method, amount, created_at) VALUES (?, 'cash', ?, ?)"));
    const QDateTime start = QDateTime::currentDateTime().addDays(-365);
    for (int i = 1; i <= salesBefore; ++i) {
        // Totals run from 1 to 97. Each sale has one line of quantity 1, so the same figure serves
        // as unit price, line total and payment.
        const double total = 1 + i % 97;
        // Spreads the sales evenly over the past 365 days, the last one at the present time: with
        // 1000 sales they are 31536 s apart. The product needs 64 bits, as 69 * 365 * 86400 is
        // already beyond an int.
        const QString at = start.addSecs(qint64(i) * 365 * 86400 / salesBefore).toString(Qt::ISODate);
        // The values follow the order of the ? marks, shop_id being a literal 1. After exec(),
        // addBindValue starts again at the first mark, so the statement can be reused.
        for (const QVariant& v : QVariantList{eid, employee, QStringLiteral("OLD-%1").arg(i, 6, 10, QLatin1Char('0')), total,
                                              total, total, total, at})
            sale.addBindValue(v);
        sale.exec();
        const QVariant id = sale.lastInsertId();
        for (const QVariant& v : QVariantList{id, product, total, total}) item.addBindValue(v);
        item.exec();
        for (const QVariant& v : QVariantList{id, total, at}) pay.addBindValue(v);
        pay.exec();
    }
    store.db().commit();
}

QList<LoadProduct> shopProducts(const QString& path) {
    LoadStore store(path);
    QList<LoadProduct> list;
    // Only active products with a stock row in shop 1, the shop the tills sell in and whose stock
    // is compared afterwards.
    QSqlQuery q = store.run(QStringLiteral("SELECT p.id, p.sale_price FROM products p JOIN employees e ON e.enterprise_id = "
                                           "p.enterprise_id JOIN product_stock st ON st.product_id = p.id AND st.shop_id = 1 "
                                           "WHERE e.email = ? AND p.is_active = 1"),
                            {kCashier});
    while (q.next()) list.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    return list;
}

// The starting point for checkStore: read it after prepareStore has raised the stock and before
// the first sale.
QHash<qint64, double> stockOfShop(const QString& path) {
    LoadStore store(path);
    QHash<qint64, double> stock;
    QSqlQuery q = store.run(QStringLiteral("SELECT product_id, quantity FROM product_stock WHERE shop_id = 1"));
    while (q.next()) stock.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    return stock;
}

// Every answered sale stored once under its key, nothing more, and the stock
// moved by exactly what was sold. Returns the number of faults found.
int checkStore(const QString& path, const LoadRun& run, const QHash<qint64, double>& before) {
    LoadStore store(path);
    int faults = 0;
    int doubled = 0, missing = 0;
    for (const AnsweredSale& s : run.answered) {
        const qint64 n = store.scalar(QStringLiteral("SELECT COUNT(*) FROM sales WHERE idempotency_key = ?"), {s.key}).toLongLong();
        const qint64 id = store.scalar(QStringLiteral("SELECT id FROM sales WHERE idempotency_key = ?"), {s.key}).toLongLong();
        if (n == 0) ++missing;
        if (n > 1) ++doubled;
        // Stored once, but under another id than the till was told.
        if (n == 1 && id != s.id) ++faults;
    }
    const qint64 stored = store.scalar(QStringLiteral("SELECT COUNT(*) FROM sales WHERE idempotency_key LIKE 'load-%'")).toLongLong();
    // Rows beyond the answered sales that were found. With no key doubled, 100 answered, 2 of them
    // missing and 99 rows stored gives 99 - 100 + 2 = 1 sale no till got an answer for.
    const qint64 unanswered = stored - qint64(run.answered.size()) + missing;
    QHash<qint64, double> sold;
    for (const AnsweredSale& s : run.answered)
        for (auto it = s.sold.cbegin(); it != s.sold.cend(); ++it) sold[it.key()] += it.value();
    int stockFaults = 0;
    QSqlQuery q = store.run(QStringLiteral("SELECT product_id, quantity FROM product_stock WHERE shop_id = 1"));
    while (q.next()) {
        const qint64 product = q.value(0).toLongLong();
        // A product no till sold counts as 0 sold, so its stock must be unchanged. Quantities are
        // doubles, hence the small tolerance below.
        const double expected = before.value(product) - sold.value(product);
        if (std::abs(q.value(1).toDouble() - expected) > 1e-6) ++stockFaults;
    }
    out() << "database: " << run.answered.size() << " answered sales; stored once: " << (run.answered.size() - missing - doubled)
          << ", missing: " << missing << ", doubled: " << doubled << ", wrong id: " << faults
          << "; stored without an answer: " << unanswered << "; products whose stock is off: " << stockFaults << Qt::endl;
    return faults + missing + doubled + stockFaults + int(unanswered);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load on the test backend"));
    parser.addHelpOption();
    const QCommandLineOption clientsOpt(QStringLiteral("clients"), QStringLiteral("till clients"), QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption secondsOpt(QStringLiteral("seconds"), QStringLiteral("run time"), QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption signInsOpt(QStringLiteral("sign-ins"), QStringLiteral("clients that only sign in"), QStringLiteral("n"),
                                        QStringLiteral("0"));
    const QCommandLineOption beforeOpt(QStringLiteral("sales-before"), QStringLiteral("sales stored before the run"),
                                       QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption iterOpt(QStringLiteral("iterations"), QStringLiteral("PBKDF2 rounds of the demo passwords"),
                                     QStringLiteral("n"), QStringLiteral("120000"));
    parser.addOptions({clientsOpt, secondsOpt, signInsOpt, beforeOpt, iterOpt});
    parser.process(app);
    const int clients = parser.value(clientsOpt).toInt();
    const int seconds = parser.value(secondsOpt).toInt();
    const int signIns = parser.value(signInsOpt).toInt();

    // Declared before the backend, so that on every return the backend is stopped before its
    // folder is deleted.
    QTemporaryDir dir;
    LoadBackend backend(dir.path(), parser.value(iterOpt).toInt());
    // First start seeds the demo data; then the store is prepared while it is stopped.
    if (backend.start() == 0) return 1;
    backend.stop();
    prepareStore(backend.databasePath(), parser.value(beforeOpt).toInt());
    LoadRun run;
    run.products = shopProducts(backend.databasePath());
    const QHash<qint64, double> before = stockOfShop(backend.databasePath());
    // Second start on the prepared folder. The port may have changed, so the clients get this one.
    const quint16 port = backend.start();
    if (port == 0) return 1;

    std::vector<std::unique_ptr<LoadClient>> all;
    for (int i = 0; i < clients; ++i) all.push_back(std::make_unique<LoadClient>(port, run, false));
    for (int i = 0; i < signIns; ++i) all.push_back(std::make_unique<LoadClient>(port, run, true));
    // The tills come in over the first seconds, as at opening time; the
    // sign-in clients start at once.
    const int rampMs = qMin(10000, seconds * 1000 / 6);
    for (int i = 0; i < int(all.size()); ++i) {
        LoadClient* c = all[size_t(i)].get();
        // Tills come first in the list. With 200 tills and 60 s the ramp is 10000 ms, so till i
        // begins after 50 * i ms, the last at 9950 ms.
        QTimer::singleShot(i < clients ? rampMs * i / qMax(1, clients) : 0, c, [c] { c->begin(); });
    }
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, [&run] { run.stopping = true; });
    // After the stop, requests in flight are let finish.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!run.stopping) return;
        // Starts at the first poll after the stop. The limit is a little above the longest request
        // timeout, 120 s for a sign-in, so that even one sent just before the stop can end by
        // itself.
        static QElapsedTimer grace;
        if (!grace.isValid()) grace.start();
        if (grace.elapsed() > 125000) app.quit();
        if (run.inFlight == 0) app.quit();
    });
    poll.start(100);
    app.exec();
    // Includes the ramp and the wait for the last answers; the requests per second are taken over
    // this time, not over --seconds.
    const double elapsed = double(wall.elapsed()) / 1000.0;
    // The clients go before the backend stops, so that no reply broken by its end reaches the
    // figures. The database is checked once the backend is down.
    all.clear();
    backend.stop();

    qsizetype requests = 0;
    int errors = 0;
    for (const LoadSeries& s : run.series) {
        requests += s.ms.size();
        errors += s.errors;
    }
    out() << clients << " till clients and " << signIns << " sign-in clients for " << seconds << " s (" << elapsed << " s with the last answers)\n";
    out() << "requests: " << requests << " (" << QString::number(double(requests) / elapsed, 'f', 1) << "/s), errors: " << errors << "\n";
    // A QHash has no fixed order; sorting keeps the lines in the same order from run to run.
    QStringList kinds = run.series.keys();
    kinds.sort();
    for (const QString& kind : kinds) {
        const LoadSeries& s = run.series[kind];
        out() << "  " << kind.leftJustified(11) << " n=" << QString::number(s.ms.size()).rightJustified(7)
              << "  p50 " << QString::number(s.percentile(0.5), 'f', 1).rightJustified(8) << " ms"
              << "  p99 " << QString::number(s.percentile(0.99), 'f', 1).rightJustified(8) << " ms"
              << "  errors " << s.errors << "\n";
    }
    for (const QString& e : run.errorSamples) out() << "  error: " << e << "\n";
    out().flush();
    const int faults = checkStore(backend.databasePath(), run, before);
    // Exit code 0 needs both no failed request and no fault in the database; 2 means either
    // occurred, 1 that the backend did not start.
    return errors == 0 && faults == 0 ? 0 : 2;
}
