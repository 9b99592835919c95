// The point of sale's data of a shop, the sales history (filtered list with
// statistics, one sale) and the returns of sales (what can still be returned,
// recording a return with its refund and restock, the returns list).
#include "backend_context.h"
#include "list_figures.h"
#include "catalogue_rows.h"
#include "json_bytes.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "routes/customer_search.h"
#include "search_folding.h"
#include "routes/pos_catalogue_changes.h"
#include "routes/stock_store.h"
#include "money_rules.h"
#include "routes/sale_figures.h"

#include <QDateTime>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <deque>
#include <future>
#include <string>
#include <QSet>
#include <QUuid>
#include <cmath>

#include <QJsonDocument>
#include <sqlite3.h>
#include <utility>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A null column, an empty text, text that is not JSON or JSON that is not an object each come out
// as an empty object, since QJsonDocument::fromJson then gives a document without one. Callers can
// read settings from the result without checking for failure first.
QJsonObject storedObject(const QJsonValue& text) { return QJsonDocument::fromJson(text.toString().toUtf8()).object(); }

// The join to shops drops assignments to inactive shops and to shops of another enterprise. The
// order matters: posData takes the first id as its default shop, so sorting by shop_id gives an
// employee the same default at each opening. An empty list means no point of sale at all, which
// posData answers with a 403.
QJsonArray assignedShopIds(BackendContext& ctx, const Identity& who) {
    QJsonArray ids;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT es.shop_id FROM employee_shops es JOIN shops s ON s.id = es.shop_id "
                                                          "WHERE es.employee_id = ? AND s.enterprise_id = ? AND s.is_active = 1 "
                                                          "ORDER BY es.shop_id"),
                                           {who.userId, who.enterpriseId}))
        ids.append(v.toObject().value("shop_id"));
    return ids;
}

// A statement run on the store's own SQLite connection, its rows read as
// SQLite holds them (UTF-8 text, 64-bit integers, doubles): no QVariant or
// QString per value, which was most of the time of a large catalogue.
class PosNativeRows {
public:
    // Prepares the statement and binds its integers. A failure is logged and leaves stmt_ null
    // rather than thrown, so next() is false and columnCount() is 0: the caller sees a result
    // without rows. The column readers below do not test for null, so they may be called only once
    // next() has returned true, or for columnName once columnCount() is above zero.
    PosNativeRows(Database& db, const QString& sql, std::initializer_list<qint64> binds) {
        const QVariant handle = db.nativeHandle();
        // The variant holds a sqlite3* by value, so constData() points at that pointer and has to
        // be dereferenced once more. The type name is compared first because the cast itself
        // checks nothing: a variant holding another type would be read as a wrong address.
        sqlite3* native = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(handle.constData())
                              : nullptr;
        const QByteArray text = sql.toUtf8();
        if (!native || sqlite3_prepare_v2(native, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
            qWarning().noquote() << "SQL prepare failed:" << (native ? sqlite3_errmsg(native) : "no SQLite connection")
                                 << "in" << sql.simplified();
            stmt_ = nullptr;
            return;
        }
        // SQLite numbers its parameters from 1, not 0, and the values are bound by position. The
        // order of `binds` must therefore follow the order of the question marks in the SQL text,
        // including those that come from pieces of SQL joined into it.
        int index = 1;
        for (const qint64 b : binds) sqlite3_bind_int64(stmt_, index++, b);
    }
    // sqlite3_finalize accepts a null statement and does nothing, so a failed prepare needs no
    // test here.
    ~PosNativeRows() { sqlite3_finalize(stmt_); }
    // The object owns its statement. A copy would hold the same pointer and finalize it a second
    // time.
    PosNativeRows(const PosNativeRows&) = delete;
    PosNativeRows& operator=(const PosNativeRows&) = delete;

    // False at the end of the rows, when a step fails, and when the statement was never prepared;
    // the three look the same to the caller's loop.
    bool next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    int columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
    bool isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    int type(int i) const { return sqlite3_column_type(stmt_, i); }
    qint64 integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    // Column i's value as held, valid until the next step: read through it, a
    // value's type, bytes and text cost one look-up of the column, not three.
    sqlite3_value* value(int i) const { return sqlite3_column_value(stmt_, i); }
    // The text must be asked for before the byte count: SQLite may convert the value to UTF-8 on
    // the first call, and the count then belongs to the converted text. The view points into
    // SQLite's own memory, so it has to be used or copied before the next step.
    QByteArrayView text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return QByteArrayView(t, sqlite3_column_bytes(stmt_, i));
    }
    // Column i as JSON, as json_bytes::appendSqlValue writes the driver's value.
    void appendJson(QByteArray& out, int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL: out += "null"; break;
        case SQLITE_INTEGER: json_bytes::appendInteger(out, sqlite3_column_int64(stmt_, i)); break;
        case SQLITE_FLOAT: json_bytes::appendDouble(out, sqlite3_column_double(stmt_, i)); break;
        default: {
            const QByteArrayView t = text(i);
            json_bytes::appendUtf8String(out, t.data(), t.size());
        }
        }
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The shop's products as the catalogue sends them (the stock per shop and the
// totals of productWithStock), read in one query per table and written
// straight as JSON: 10,000 products are 7 MB, which QJsonObjects would take
// several times as long to build and serialise. The list is handed to
// `write` in pieces of about kPosPieceBytes as its rows are read, so that it
// is sent while it is made and never held whole (100,000 products are 74 MB,
// whose copies were most of the time).
constexpr qsizetype kPosPieceBytes = 256 * 1024;
// What a product's JSON takes beyond its texts: the names, figures and stock.
constexpr qsizetype kPosRowBytes = 768;

// One value of a product row as SQLite held it: a number, or the span of its
// text in the batch's arena (a blob's bytes are written as text, as
// PosNativeRows::appendJson writes them).
struct PosCell {
    // `type` says which of the other fields counts: `integer` for SQLITE_INTEGER, `real` for
    // SQLITE_FLOAT, `at` and `size` for text and blobs. The text is kept as an offset and not as a
    // pointer because the arena may move in memory while it grows.
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    qsizetype at = 0, size = 0;
};

// Rows of the catalogue copied as read, to be written as JSON elsewhere.
struct PosRowBatch {
    // Zero marks the batch whose first row opens the JSON array; the rows of later batches start
    // with a comma instead.
    int first = 0; // the index of its first row in the answer
    int rows = 0;
    // One flat list: the cell of row r and column c is at r * columns + c. With 40 columns, column
    // 5 of row 2 is cell 85. The column count is not stored here, so the code that fills a batch
    // and the code that reads it must use the same one.
    std::vector<PosCell> cells; // `columns` a row
    // Kept beside the cells, one per row, so that a product's stock, variants and expiry can be
    // looked up without searching its columns.
    std::vector<qint64> ids;
    std::vector<char> active;
    std::string arena;

    // Room for the cells of 341 rows (262144 / 768), about the number a batch reaches before
    // bytesAhead() closes it when its texts are short. Longer texts close it sooner, so the vector
    // seldom has to grow.
    PosRowBatch(int firstRow, int columns) : first(firstRow) {
        cells.reserve(size_t(columns) * size_t(kPosPieceBytes / kPosRowBytes));
        arena.reserve(size_t(kPosPieceBytes));
    }
    // Copies the statement's current row. SQLite's values last only until the next step, and the
    // batch is read on another thread while the statement has already moved on, so nothing in the
    // batch may point back into the statement.
    void add(const PosNativeRows& q, int columns, int idColumn, int activeColumn) {
        for (int i = 0; i < columns; ++i) {
            sqlite3_value* v = q.value(i);
            PosCell& c = cells.emplace_back();
            c.type = sqlite3_value_type(v);
            if (c.type == SQLITE_INTEGER) c.integer = sqlite3_value_int64(v);
            else if (c.type == SQLITE_FLOAT) c.real = sqlite3_value_double(v);
            else if (c.type != SQLITE_NULL) {
                // The text first: its length is the text's, as appendJson reads it.
                const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                // The offset is taken before the append, when the arena's end is still where this
                // text will begin.
                c.at = qsizetype(arena.size());
                c.size = sqlite3_value_bytes(v);
                arena.append(t, size_t(c.size));
            }
        }
        // Without an id column the row gets id 0, and without an is_active column it counts as
        // inactive. A null is_active reads as 0 and is inactive too.
        ids.push_back(idColumn >= 0 ? q.integer(idColumn) : 0);
        active.push_back(activeColumn >= 0 && q.integer(activeColumn) == 1);
        ++rows;
    }
    // About what its JSON will take: its texts, and the names and figures of each row.
    qsizetype bytesAhead() const { return qsizetype(arena.size()) + qsizetype(rows) * kPosRowBytes; }
    // The counterpart of PosNativeRows::appendJson for a copied cell; the two must keep writing a
    // value the same way. It reads the batch without changing it and appends to a buffer the
    // caller owns.
    void appendJson(QByteArray& out, const PosCell& c) const {
        switch (c.type) {
        case SQLITE_NULL: out += "null"; break;
        case SQLITE_INTEGER: json_bytes::appendInteger(out, c.integer); break;
        case SQLITE_FLOAT: json_bytes::appendDouble(out, c.real); break;
        default: json_bytes::appendUtf8String(out, arena.data() + c.at, c.size);
        }
    }
};

// Its own workers: a catalogue's pieces are written there, a few at a time,
// while its rows are read.
QThreadPool& posFormatPool() {
    // Made once, on first use, and not deleted afterwards. The thread count leaves one core for
    // the thread that reads the rows: a single core gives 0, raised to 1; four cores give 3;
    // sixteen are held at 3. Workers idle for ten seconds end, and the pool starts new ones when
    // needed.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
        p->setExpiryTimeout(10000);
        return p;
    }();
    return *pool;
}

// Pieces made on the workers, handed to `write` in the order they were
// asked for, as soon as each is made and those before it have gone. Nothing
// is left running when it goes (a piece reads what its maker holds).
class PosBatchWriter {
public:
    explicit PosBatchWriter(const ApiReply::BodyWriter& write) : write_(write) {}
    // A std::future that comes from a packaged_task does not wait when destroyed, unlike one from
    // std::async, so the wait is written out. After finish() the queue is empty and this costs
    // nothing; it matters when the writer is left early, by an exception for instance, while
    // workers still read the maker's local data.
    ~PosBatchWriter() {
        for (auto& f : running_) f.wait();
    }
    PosBatchWriter(const PosBatchWriter&) = delete;
    PosBatchWriter& operator=(const PosBatchWriter&) = delete;

    // Queues one piece and blocks when too many are unfinished. With 3 workers the limit is 6:
    // when 6 pieces wait, the oldest is sent before the new one enters. A slow receiver thus slows
    // the reading of the rows instead of letting pieces pile up in memory.
    void add(std::function<QByteArray()> make) {
        // Few in flight: the answer is not held whole while it waits for the workers.
        while (running_.size() >= size_t(2 * posFormatPool().maxThreadCount())) sendReady(true);
        // A packaged_task can be moved but not copied, so the pool's lambda holds it through a
        // shared pointer. The pointer also keeps the task alive until the worker is done with it,
        // after this function has returned.
        auto task = std::make_shared<std::packaged_task<QByteArray()>>(std::move(make));
        running_.push_back(task->get_future());
        posFormatPool().start([task] { (*task)(); });
        // Sends what is already finished, without waiting, so the answer advances while rows are
        // still being read.
        sendReady(false);
    }
    void finish() {
        while (!running_.empty()) sendReady(true);
    }

private:
    // With `wait`, blocks for the oldest piece, sends that one and returns. Without it, sends the
    // finished pieces at the head of the queue and stops at the first unfinished one: if piece 1
    // is ready but piece 0 is not, nothing goes out, which is what keeps the order. `write_` is
    // called here, on the thread that uses the writer, and not on the workers.
    void sendReady(bool wait) {
        while (!running_.empty()) {
            std::future<QByteArray>& next = running_.front();
            if (!wait && next.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            // The bytes are taken out before pop_front, because `next` refers to the element that
            // call destroys. An exception thrown while the piece was made is thrown again here.
            const QByteArray piece = next.get();
            running_.pop_front();
            write_(piece);
            if (wait) return;
        }
    }

    // A reference: the function given to the constructor must outlive the writer.
    const ApiReply::BodyWriter& write_;
    std::deque<std::future<QByteArray>> running_;
};

// With `since`, only the products that changed after that version.
void posWriteProducts(Database& db, qint64 eid, qint64 shopId, std::optional<qint64> since,
                      const ApiReply::BodyWriter& write) {
    using namespace json_bytes;
    // The stock rows in the table's own key order (product, then shop): read
    // so, they need neither a join nor a sort, which took half the time of a
    // large catalogue. Only rows of the tenant's shops count; each shop's
    // opening of its entry is written once.
    QHash<qint64, QByteArray> shopOpening;
    {
        // Inactive shops are included, so their stock is still listed. The hash is complete once
        // this block ends and must not be added to afterwards, since the stock entries below keep
        // pointers to its values. It also serves as the tenant filter for the stock rows, which
        // carry no condition on the enterprise when the whole catalogue is read.
        PosNativeRows shops(db, QStringLiteral("SELECT id, name FROM shops WHERE enterprise_id = ?"), {eid});
        while (shops.next()) {
            QByteArray& opening = shopOpening[shops.integer(0)];
            opening = "{\"shop_id\":";
            shops.appendJson(opening, 0);
            opening += ",\"shop_name\":";
            shops.appendJson(opening, 1);
            opening += ",\"quantity\":";
        }
    }
    // A quantity as the store holds it, written as appendJson writes it.
    struct PosStockEntry {
        // Points into shopOpening; the text ends with "quantity": so the number can follow
        // directly.
        const QByteArray* opening;
        int type;
        qint64 integer;
        double real;
        QByteArray other; // a value of another kind, as JSON (none is ever written)
    };
    // The slice of stockEntries that belongs to one product, `count` entries from `begin`, with
    // the total of the shop asked for. The slice covers the enterprise's other shops as well, so
    // `total` may be less than the sum of its entries.
    struct PosStockOfProduct {
        qsizetype begin = 0, count = 0;
        double total = 0;
    };
    std::vector<PosStockEntry> stockEntries;
    // Per product with stock, in id order as read: found by halving, which
    // costs less than a hash's scattered reads.
    std::vector<qint64> stockIds;
    // Runs parallel to stockIds: the product at stockIds[n] has its slice at stockOf[n], so both
    // must grow together.
    std::vector<PosStockOfProduct> stockOf;
    const qint64 after = since.value_or(0);
    // The condition from changedAfter takes two values, the enterprise and then the version, as
    // the binds of both queries using it show. Those lists have to change along with it.
    const QString changed = since ? QStringLiteral(" AND ") + pos_catalogue_changes::changedAfter(QStringLiteral("p.id")) : QString();
    {
        PosNativeRows q(db,
                        since ? QStringLiteral("SELECT product_id, shop_id, quantity FROM product_stock WHERE ") +
                                    pos_catalogue_changes::changedAfter(QStringLiteral("product_id")) +
                                    QStringLiteral(" ORDER BY product_id, shop_id")
                              : QStringLiteral("SELECT product_id, shop_id, quantity FROM product_stock ORDER BY product_id, shop_id"),
                        since ? std::initializer_list<qint64>{eid, after} : std::initializer_list<qint64>{});
        stockEntries.reserve(since ? 64 : 1024);
        // Points at the last element of stockOf. A push may move the vector, but the pointer is
        // set again right after each one, so it is not used while stale. The grouping relies on
        // the query's order: a product's rows must follow one another, or the same product would
        // get two slices.
        PosStockOfProduct* current = nullptr;
        qint64 currentId = 0;
        while (q.next()) {
            const auto shop = shopOpening.constFind(q.integer(1));
            if (shop == shopOpening.cend()) continue;
            const qint64 product = q.integer(0);
            if (!current || product != currentId) {
                stockIds.push_back(product);
                stockOf.push_back({qsizetype(stockEntries.size()), 0, 0});
                current = &stockOf.back();
                currentId = product;
            }
            PosStockEntry entry{&*shop, q.type(2), q.integer(2), q.real(2), {}};
            if (entry.type != SQLITE_INTEGER && entry.type != SQLITE_FLOAT) q.appendJson(entry.other, 2);
            stockEntries.push_back(std::move(entry));
            ++current->count;
            // Shop 1 holds 4 and shop 2 holds 6: when shop 2 is asked for, both entries are listed
            // but the total is 6. A shopId of zero or less adds up the enterprise's shops, here
            // 10. A null quantity is listed as null and adds nothing.
            if ((shopId <= 0 || shop.key() == shopId) && !q.isNull(2)) current->total += q.real(2);
        }
    }
    // The earliest expiry date among the lots that still hold stock; an emptied lot no longer
    // raises an alert. MIN skips null dates, and a product whose lots have none gets an empty
    // string here, which is written later as having no expiry.
    QHash<qint64, QString> nextExpiry;
    for (const QJsonValue& v : db.rows(QStringLiteral("SELECT product_id, MIN(expiry_date) AS next_expiry FROM product_lots "
                                                          "WHERE enterprise_id = ? AND quantity > 0 GROUP BY product_id"),
                                           {eid})) {
        const QJsonObject o = v.toObject();
        nextExpiry.insert(o.value("product_id").toInteger(), o.value("next_expiry").toString());
    }
    // The variants a variable product is sold as.
    QHash<qint64, QJsonArray> variantsOf;
    for (const QJsonValue& v : db.rows(QStringLiteral("SELECT id, product_id, name, sku, barcode, sale_price, stock_quantity, "
                                                          "attributes_label FROM product_variants WHERE enterprise_id = ? ORDER BY id"),
                                           {eid})) {
        QJsonObject o = v.toObject();
        // take() reads product_id and removes it from the object in one go, so the variant is
        // stored without the id its product already carries. The rows come by id, which fixes the
        // order in which a product's variants are sent.
        variantsOf[o.take("product_id").toInteger()].append(o);
    }
    // Read once, so that the products of one answer are all measured from the same day even if it
    // is made across midnight.
    const QDate today = QDate::currentDate();
    // arg() applies to the literal alone, so a percent sign inside productSelect() is left as it
    // is. With `since` there are three values: the enterprise for p.enterprise_id, then the
    // enterprise and version of the change condition. The rows come by name and not by id, so
    // stock is searched for by id instead of being read in step.
    PosNativeRows q(db, productSelect() + QStringLiteral("WHERE p.enterprise_id = ? AND p.is_active = 1%1 "
                                                            "ORDER BY p.name COLLATE NOCASE").arg(changed),
                    since ? std::initializer_list<qint64>{eid, eid, after} : std::initializer_list<qint64>{eid});
    // The columns written as read; the others are set below (enterprise_id left out).
    const QStringList replaced{QStringLiteral("enterprise_id"), QStringLiteral("is_active"), QStringLiteral("stock_by_shop"),
                               QStringLiteral("stock_quantity"), QStringLiteral("stock"), QStringLiteral("track_stock"),
                               QStringLiteral("stock_scope"), QStringLiteral("primary_image_url"),
                               QStringLiteral("next_expiry_date"), QStringLiteral("days_until_expiry"),
                               QStringLiteral("expiry_alert")};
    // Each copied column with its `"name":` written once.
    QList<QPair<int, QByteArray>> copied;
    // -1 means the query has no such column; the code below then uses id 0, inactive, and a null
    // primary image.
    int idColumn = -1, activeColumn = -1, imageColumn = -1;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString name = q.columnName(i);
        if (name == u"id") idColumn = i;
        if (name == u"is_active") activeColumn = i;
        if (name == u"image_url") imageColumn = i;
        // This test comes after the index look-ups because is_active is in the replaced list yet
        // its position is still needed. `id` and `image_url` are not replaced: they are copied
        // under their own names and also used for look-ups and for primary_image_url.
        if (replaced.contains(name)) continue;
        QByteArray key;
        appendString(key, name);
        key += ':';
        copied.append({i, key});
    }
    static const PosStockOfProduct noStock;
    // The rows are copied as read into batches, and each batch is written as
    // JSON on a worker while the next rows are read: writing the JSON costs
    // as much as reading the rows, and the two go on side by side (the
    // pieces still go out in the rows' order).
    const int columns = q.columnCount();
    // Turns one batch into a piece of the JSON array. It runs on several workers at once and
    // captures the local tables by reference, so those tables must be complete before the first
    // batch is queued, must not change afterwards, and must outlive the writer. Each call writes
    // only to its own `out`.
    const auto format = [&](const PosRowBatch& batch) {
        QByteArray out;
        out.reserve(qsizetype(batch.arena.size()) + qsizetype(batch.rows) * kPosRowBytes);
        for (int row = 0; row < batch.rows; ++row) {
            const PosCell* cells = batch.cells.data() + qsizetype(row) * columns;
            const auto cell = [&](int column) { batch.appendJson(out, cells[column]); };
            const qint64 id = batch.ids[size_t(row)];
            // A binary search, which needs stockIds in ascending order as the stock query delivers
            // them. With ids 3, 8 and 12, looking for 8 gives position 1 and so stockOf[1];
            // looking for 9 stops at 12, which is not equal, and the product is written with an
            // empty list and a total of 0.
            const auto found = std::lower_bound(stockIds.cbegin(), stockIds.cend(), id);
            const PosStockOfProduct& stock =
                found != stockIds.cend() && *found == id ? stockOf[size_t(found - stockIds.cbegin())] : noStock;
            // A product sold as variants holds its stock in them.
            const auto variants = variantsOf.constFind(id);
            double total = stock.total;
            // Two variants holding 3 and 2 give a total of 5, whatever product_stock says. Variant
            // stock is not kept per shop here, so this total does not depend on the shop asked
            // for, while stock_by_shop still lists the product's own rows.
            if (variants != variantsOf.cend()) {
                total = 0;
                for (const QJsonValue& v : *variants) total += v.toObject().value("stock_quantity").toDouble();
            }
            // Each row brings the separator that precedes it, so pieces can be sent one after the
            // other with nothing between them. Only row 0 of the batch that starts at 0 opens the
            // array.
            if (batch.first == 0 && row == 0) out += '[';
            else out += ',';
            out += '{';
            bool firstMember = true;
            // as_const stops the loop from detaching the shared list, which would copy or change
            // it while other workers read it.
            for (const auto& [column, key] : std::as_const(copied)) {
                if (!firstMember) out += ',';
                firstMember = false;
                out += key;
                cell(column);
            }
            if (!firstMember) out += ',';
            out += "\"stock_by_shop\":[";
            for (qsizetype i = 0; i < stock.count; ++i) {
                const PosStockEntry& entry = stockEntries[size_t(stock.begin + i)];
                if (i > 0) out += ',';
                out += *entry.opening;
                if (entry.type == SQLITE_INTEGER) appendInteger(out, entry.integer);
                else if (entry.type == SQLITE_FLOAT) appendDouble(out, entry.real);
                else out += entry.other;
                out += ",\"is_warehouse\":false}";
            }
            out += ']';
            out += ",\"stock_quantity\":";
            // stock_quantity drops the fraction and `stock` keeps it: a total of 2.75 is sent as 2
            // and 2.75.
            appendInteger(out, static_cast<qint64>(total));
            out += ",\"stock\":";
            appendDouble(out, total);
            out += ",\"track_stock\":true,\"stock_scope\":\"multi_shop\",\"is_active\":";
            out += batch.active[size_t(row)] ? "true" : "false";
            out += ",\"primary_image_url\":";
            if (imageColumn >= 0) cell(imageColumn);
            else out += "null";
            const auto next = nextExpiry.constFind(id);
            if (next != nextExpiry.cend() && !next->isEmpty()) {
                // Negative once the date has passed, so an expired lot also raises the alert: -3
                // and 30 give true, 31 gives false.
                const qint64 days = today.daysTo(QDate::fromString(*next, Qt::ISODate));
                out += ",\"next_expiry_date\":";
                appendString(out, *next);
                out += ",\"days_until_expiry\":";
                appendInteger(out, days);
                out += ",\"expiry_alert\":";
                out += days <= 30 ? "true" : "false";
            } else {
                out += ",\"expiry_alert\":false";
            }
            if (variants != variantsOf.cend()) {
                out += ",\"variants\":";
                out += QJsonDocument(*variants).toJson(QJsonDocument::Compact);
            }
            out += '}';
        }
        return out;
    };
    // Declared after the lambda and the tables it reads, and so destroyed before them. Its
    // destructor waits for the workers, which keeps them from reading locals that are gone; moving
    // this line above `format` would break that.
    PosBatchWriter writer(write);
    auto batch = std::make_shared<PosRowBatch>(0, columns);
    int rowsRead = 0;
    // Hands the current batch to a worker and opens the next. The move leaves `batch` null until
    // the following line replaces it. The row just read is already counted in rowsRead, so the new
    // batch starts at the right index: after rows 0 to 299 it begins at 300.
    const auto startBatch = [&] {
        writer.add([&format, ready = std::move(batch)] { return format(*ready); });
        batch = std::make_shared<PosRowBatch>(rowsRead, columns);
    };
    while (q.next()) {
        batch->add(q, columns, idColumn, activeColumn);
        ++rowsRead;
        // Tested after the row is added, so a piece may exceed the target by one row, and a single
        // very large row still makes a piece of its own.
        if (batch->bytesAhead() >= kPosPieceBytes) startBatch();
    }
    // When the last row has just closed a batch, the new one is empty and is not sent.
    if (batch->rows > 0) startBatch();
    // The pieces still in flight have to go out before the closing bracket. With no rows at all,
    // no piece has written the opening bracket either, so the line below writes both.
    writer.finish();
    write(rowsRead == 0 ? QByteArrayView("[]") : QByteArrayView("]"));
}

// The point of sale of one shop: one the employee is assigned to (the first
// when none is asked for).
ApiReply posData(BackendContext& ctx, const ApiRequest& req) {
    // Checks the employee and the shop, gathers the small tables at once, and leaves the products
    // to a stream that runs after this function has returned.
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const QJsonArray shops = assignedShopIds(ctx, *who);
    if (shops.isEmpty()) return ApiReply::fail(403, QStringLiteral("Aucune boutique ne vous est attribuée"));
    qint64 shopId = wire::integer(req.queryValue(QStringLiteral("shop_id")));
    if (shopId <= 0) shopId = shops.first().toInteger();
    // The shop id comes from the request, so it is looked up in the employee's own assignments; an
    // active shop of the same enterprise is still refused when the employee is not assigned to it.
    if (!shops.contains(QJsonValue(shopId))) return replies::forbidden();
    const qint64 eid = who->enterpriseId;

    const auto e = ctx.db.row(QStringLiteral("SELECT e.tax_settings, e.pos_hardware_settings, c.symbol FROM enterprises e "
                                             "LEFT JOIN currencies c ON c.id = e.default_currency_id WHERE e.id = ?"),
                              {eid});
    QJsonArray taxRates;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT id, name, rate, type, is_default FROM tax_rates WHERE "
                                                          "enterprise_id = ? ORDER BY rate DESC"),
                                           {eid})) {
        QJsonObject o = v.toObject();
        // SQLite stores the flag as 0 or 1; the client gets a JSON boolean, and a null becomes
        // false.
        o.insert("is_default", o.value("is_default").toInteger() == 1);
        taxRates.append(o);
    }
    QJsonArray shopRows;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT id, name, code, address, city, phone FROM shops WHERE "
                                                          "enterprise_id = ? AND is_active = 1 ORDER BY id"),
                                           {eid}))
        if (shops.contains(v.toObject().value("id"))) shopRows.append(v);
    // "changed_since": only the products changed after that version (a till's
    // kept copy catching up), with those no longer sold; every answer says the
    // version it holds everything up to, read before its products are.
    std::optional<qint64> since;
    // Being present is what counts: an empty or non-numeric "changed_since" is refused rather than
    // answered with the full catalogue. Zero is accepted and still asks for a list of changes.
    if (req.hasQuery(QStringLiteral("changed_since"))) {
        bool ok = false;
        const qint64 v = req.queryValue(QStringLiteral("changed_since")).trimmed().toLongLong(&ok);
        if (!ok || v < 0) return replies::invalid(QStringLiteral("Version de catalogue invalide"));
        since = v;
    }
    // Reading the version first means that a product changed between this line and the reading of
    // the products is sent now and again at the next catch-up. The other way round, a change could
    // fall before the stated version without having been sent, and the till would miss it.
    const qint64 version = pos_catalogue_changes::version(ctx);
    QJsonObject data{
        {"shop_id", shopId},
        {"catalogue_version", version},
        {"categories", ctx.db.rows(QStringLiteral("SELECT id, name FROM categories WHERE enterprise_id = ? ORDER BY name"), {eid})},
        {"shops", shopRows},
        {"currency_symbol", e ? e->value("symbol") : QJsonValue(QStringLiteral("€"))},
        {"tax_settings", e ? storedObject(e->value("tax_settings")) : QJsonObject{}},
        {"tax_rates", taxRates},
        {"pos_hardware_settings", e ? storedObject(e->value("pos_hardware_settings")) : QJsonObject{}},
    };
    if (since) {
        // The product query returns active products only, so one that was withdrawn would just be
        // absent from a list of changes. The till needs the removed ids to drop it from its copy.
        data.insert("changed_since", *since);
        data.insert("removed_product_ids", pos_catalogue_changes::goneSince(ctx, eid, *since));
    }
    // The answer of ApiReply::ok with the products written in place, first:
    // {"success":true,"data":{"products":[...],<the rest of data>}}.
    const QByteArray rest = QJsonDocument(data).toJson(QJsonDocument::Compact);
    // Worked through: {"shop_id":3} becomes ,"shop_id":3}} where the comma follows the products
    // array, the first closing brace ends "data" and the second ends the answer. This holds
    // because `data` is never empty; an empty object would leave a comma with nothing behind it.
    const QByteArray tail = ',' + rest.sliced(1) + '}'; // past its own "{"
    ApiReply reply;
    // Captures by value, since the request, the context and the locals above are gone when it
    // runs. The database is the one handed to it at that time, not ctx.db.
    reply.stream = [eid, shopId, since, tail](Database& db, const ApiReply::BodyWriter& write) {
        write(R"({"success":true,"data":{"products":)");
        posWriteProducts(db, eid, shopId, since, write);
        write(tail);
    };
    return reply;
}

// The tables come before the indexes and before the table that refers to them. total_amount is the
// value taken off the sale; refund_amount and debt_reduction say how it was settled. refund_amount
// may be null, in which case saleGivenBack counts the whole total_amount. The first index serves
// the sum of a sale's returns, the second the quantity already returned of a line.
const char* const kSaleReturnsSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS sale_returns (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        sale_id INTEGER NOT NULL REFERENCES sales(id), return_number TEXT, reason TEXT NOT NULL, notes TEXT,
        refund_method TEXT NOT NULL, restock INTEGER NOT NULL DEFAULT 1, total_amount REAL NOT NULL,
        employee_id INTEGER, created_at TEXT NOT NULL, refund_amount REAL, debt_reduction REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS sale_return_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        return_id INTEGER NOT NULL REFERENCES sale_returns(id), sale_item_id INTEGER NOT NULL REFERENCES sale_items(id),
        product_id INTEGER, quantity REAL NOT NULL, unit_refund REAL NOT NULL, line_total REAL NOT NULL))",
    R"(CREATE INDEX IF NOT EXISTS idx_sale_returns_sale ON sale_returns(enterprise_id, sale_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_sale_return_items_line ON sale_return_items(sale_item_id))",
};

// The reasons saleReturnCreate accepts, as they are stored. A request with another value is
// refused, so a new reason in the client has to be added here too.
const QStringList& saleReturnReasons() {
    static const QStringList r{QStringLiteral("customer_request"), QStringLiteral("defect"), QStringLiteral("wrong_item"),
                               QStringLiteral("other")};
    return r;
}

// Amounts kept to the cent, so sums of returns compare exactly with the sale.
double saleCents(double v) { return std::round(v * 100) / 100.0; }

QString saleLikePattern(const QString& q) {
    QString like = q;
    // The backslash is doubled first; done last, it would also double the ones added before % and
    // _. The text 5%_a becomes %5\%\_a%, which finds those characters literally. A query using the
    // pattern must say ESCAPE '\', or the added backslashes are searched for as text.
    like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + like + u'%';
}

// The shops whose sales the caller sees, as "(?, ?)" with its binds; "(NULL)" for none.
QString saleShopList(TenantScope& scope, QVariantList& binds) {
    // Appends its ids to `binds` at the moment of the call. The values bound before it must belong
    // to question marks that stand earlier in the SQL, and later ones must be added after it.
    const QList<qint64> shops = scope.allowedShops();
    // Comparing with IN (NULL) is never true, so a caller without shops gets no rows and the query
    // remains valid SQL.
    if (shops.isEmpty()) return QStringLiteral("(NULL)");
    QStringList marks;
    for (qint64 id : shops) {
        marks << QStringLiteral("?");
        binds << id;
    }
    return u'(' + marks.join(QStringLiteral(", ")) + u')';
}

// What was refunded of each sale: the sum of its recorded returns.
const QString kSaleRefunded = QStringLiteral("(SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r WHERE r.sale_id = s.id "
                                             "AND r.enterprise_id = s.enterprise_id)");

// The left join keeps the enterprise's row when it has no currency. A missing row, a missing
// currency and an empty symbol all end in the euro sign.
QJsonValue saleSymbol(BackendContext& ctx, qint64 eid) {
    const QString symbol = ctx.db.scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON "
                                                        "c.id = e.default_currency_id WHERE e.id = ?"),
                                         {eid})
                               .toString();
    return symbol.isEmpty() ? QStringLiteral("€") : symbol;
}

// A stable identifier per sale, so the receipt and the detail agree on it.
QString saleUuid(qint64 eid, const QString& number) {
    // A version 5 UUID is computed from its namespace and name, so nothing needs to be stored: the
    // same enterprise and number give the same result each time. The enterprise id is in the name
    // because two enterprises may use the same sale number. Changing the namespace or the format
    // would change the identifier of existing sales.
    return QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c9e52-3a0b-4d67-9a51-0c2b8e7d4f10}")),
                               QStringLiteral("%1/%2").arg(eid).arg(number))
        .toString(QUuid::WithoutBraces);
}

// One sale of the caller's enterprise and shops, with the figures the detail and the returns need.
std::optional<QJsonObject> saleRecord(BackendContext& ctx, TenantScope& scope, qint64 id) {
    // The values follow the question marks of the statement: the sale, the enterprise, then the
    // shops. The shop list is built in a statement of its own because it adds to `binds`, and C++
    // does not fix the order in which the arguments of one call are evaluated.
    QVariantList binds{id, scope.enterpriseId()};
    const QString shops = saleShopList(scope, binds);
    auto sale = ctx.db.row(
        QStringLiteral("SELECT s.id, s.number AS sale_number, s.subtotal, s.tax_amount AS tax_total, s.total, s.amount_paid, "
                       "s.change_amount, s.discount_type, s.discount_value, s.discount_amount AS discount_total, "
                       "s.payment_method, s.payment_status, s.status, s.source, s.created_at AS sold_at, s.created_at, "
                       "s.shop_id, sh.name AS shop_name, s.customer_id, c.first_name || ' ' || c.last_name AS customer_name, "
                       "c.phone AS customer_phone, c.email AS customer_email, c.balance AS customer_balance, s.employee_id, "
                       "e.first_name || ' ' || e.last_name AS employee_name, ") +
            kSaleRefunded +
            QStringLiteral(" AS refunded_total FROM sales s JOIN shops sh ON sh.id = s.shop_id "
                           "LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
                           "LEFT JOIN employees e ON e.id = s.employee_id AND e.enterprise_id = s.enterprise_id "
                           "WHERE s.id = ? AND s.enterprise_id = ? AND s.shop_id IN ") +
            shops,
        binds);
    // A sale that does not exist, one of another enterprise and one of a shop outside the caller's
    // list give the same empty result, so the answer does not reveal which it was.
    if (!sale) return std::nullopt;
    const double total = sale->value("total").toDouble(), refunded = saleCents(sale->value("refunded_total").toDouble());
    // A sale of 100 with 30 refunded and 50 paid has a net total of 70 and 20 still due. Had 100
    // been paid, 70 - 100 would be negative, and the amount due is held at 0. Rounding at each
    // step keeps binary remainders such as 0.000000001 from looking like a debt.
    const double net = saleCents(total - refunded);
    sale->insert("refunded_total", refunded);
    sale->insert("net_total", net);
    sale->insert("remaining_due", saleCents(qMax(0.0, net - sale->value("amount_paid").toDouble())));
    sale->insert("uuid", saleUuid(scope.enterpriseId(), sale->value("sale_number").toString()));
    return sale;
}

// The sale's lines with what was returned of each and the refund of one unit.
QJsonArray saleLines(TenantScope& scope, qint64 saleId) {
    QJsonArray out;
    const auto sums = scope.row(QStringLiteral("SELECT s.total, (SELECT COALESCE(SUM(i.line_total), 0) FROM sale_items i WHERE i.sale_id = s.id) "
                                               "AS lines FROM sales s WHERE s.id = ? AND s.enterprise_id = {tenant}"),
                                {saleId});
    const double linesTotal = sums ? sums->value("lines").toDouble() : 0;
    // Lines adding up to 200 on a sale of 180 give a share of 0.9, so a line of 60 for 3 units
    // refunds 60 * 0.9 / 3 = 18 a unit. When the lines add up to 0 the share stays 1, which avoids
    // a division by zero.
    const double share = linesTotal > 0 ? sums->value("total").toDouble() / linesTotal : 1.0;
    for (const QJsonValue& v : scope.rows(
             QStringLiteral("SELECT i.id, i.id AS sale_item_id, i.product_id, i.variant_id, i.product_name, p.sku, p.barcode, i.quantity, "
                            "i.unit_price, i.tax_rate, i.discount_amount, i.line_total, i.line_total AS total, "
                            "(SELECT COALESCE(SUM(ri.quantity), 0) FROM sale_return_items ri WHERE ri.sale_item_id = i.id AND "
                            "ri.enterprise_id = {tenant}) AS quantity_returned FROM sale_items i JOIN sales s ON s.id = i.sale_id "
                            "AND s.enterprise_id = {tenant} LEFT JOIN products p ON p.id = i.product_id AND p.enterprise_id = "
                            "{tenant} WHERE i.sale_id = ? ORDER BY i.id"),
             {saleId})) {
        QJsonObject line = v.toObject();
        const double qty = line.value("quantity").toDouble();
        // What the line was paid: its share of the sale's total, so that a
        // cart discount (or tax added on top) is spread over the lines.
        const double unit = qty > 0 ? line.value("line_total").toDouble() * share / qty : 0.0;
        // Rounding can lose a cent: a line of 10.00 for 3 units gives 3.33, and three times that
        // is 9.99. saleReturnCreate makes up the difference when the last goods come back.
        line.insert("unit_refund", saleCents(unit));
        // Held at zero, so a line returned slightly beyond its quantity, within the stock margin,
        // does not show a negative remainder.
        line.insert("quantity_remaining", qMax(0.0, qty - line.value("quantity_returned").toDouble()));
        out.append(line);
    }
    return out;
}

// saleRecord has to come first, as it is the step that checks the caller's shops. The lists of
// lines, payments and returns check the enterprise alone and would also answer for a sale of
// another shop.
ApiReply saleDetail(BackendContext& ctx, TenantScope& scope, qint64 id, const QJsonValue& symbol) {
    const auto sale = saleRecord(ctx, scope, id);
    if (!sale) return replies::notFound(QStringLiteral("Vente introuvable"));
    QJsonObject shown = *sale;
    shown.remove("customer_balance");
    return ApiReply::ok({{"currency_symbol", symbol},
                         {"sale", shown},
                         {"items", saleLines(scope, id)},
                         {"payments", scope.rows(QStringLiteral("SELECT p.id, p.method AS payment_method, p.amount, p.created_at AS "
                                                                "paid_at, p.reference FROM sale_payments p JOIN sales s ON s.id = "
                                                                "p.sale_id AND s.enterprise_id = {tenant} WHERE p.sale_id = ? ORDER BY p.id"),
                                                 {id})},
                         {"returns", scope.rows(QStringLiteral("SELECT id, return_number, refund_method, total_amount, created_at FROM "
                                                               "sale_returns WHERE enterprise_id = {tenant} AND sale_id = ? ORDER BY id"),
                                                {id})},
                         {"receipt", QJsonValue::Null}});
}

// Three answers on one route: a single sale with "id", the customer picker with "customer_search",
// otherwise the filtered list. The enterprise is taken from the employee's identity and not from
// the request.
ApiReply sales(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("sales.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const qint64 eid = who->enterpriseId;
    const QJsonValue symbol = saleSymbol(ctx, eid);
    if (req.hasQuery(QStringLiteral("id"))) return saleDetail(ctx, scope, wire::integer(req.queryValue(QStringLiteral("id"))), symbol);
    // The filters' customer picker searches as the user types.
    if (req.hasQuery(QStringLiteral("customer_search")))
        return ApiReply::ok({{"customers", customerSearch(scope, req.queryValue(QStringLiteral("customer_search")))}});

    // `where` and `binds` grow side by side. Parameters are matched by position, so each condition
    // added to the text must add its values right away and in the same order; the same pair is
    // then used for the figures and for the list.
    QVariantList binds{eid};
    QString where = QStringLiteral(" WHERE s.enterprise_id = ?");
    where += QStringLiteral(" AND s.shop_id IN ") + saleShopList(scope, binds);
    // The text before any filter is added. If `where` still equals it further down, no filter was
    // given and the kept figures of the shops can be used instead of a scan.
    const QString everySale = where;
    const auto text = [&](const char* key) { return req.queryValue(QString::fromLatin1(key)).trimmed(); };
    if (const QString q = text("q"); !q.isEmpty()) {
        // Used for the cashier's name alone; the sale number and the customer's name and phone go
        // through foldedSearch.
        const QString like = saleLikePattern(q);
        const FoldedSearch number = foldedSearch("sale_numbers", q);
        const FoldedSearch name = foldedSearch("customer_names", q);
        const FoldedSearch phone = foldedSearch("customer_phones", q);
        // One set of ids, each part read through its own index: the sale's
        // number, its customer's name or phone, its cashier's name.
        const auto byCustomer = [](const FoldedSearch& found) {
            return QStringLiteral("SELECT s2.id FROM sales s2 JOIN customers c2 ON c2.id = s2.customer_id AND "
                                  "c2.enterprise_id = s2.enterprise_id WHERE s2.enterprise_id = ? AND ") +
                   found.in(QStringLiteral("c2.id"));
        };
        where += QStringLiteral(" AND s.id IN (") + number.rows +
                 QStringLiteral(" UNION ") + byCustomer(name) + QStringLiteral(" UNION ") + byCustomer(phone) +
                 QStringLiteral(" UNION SELECT s3.id FROM sales s3 WHERE s3.enterprise_id = ? AND s3.employee_id IN "
                                "(SELECT id FROM employees WHERE enterprise_id = ? AND first_name || ' ' || last_name LIKE ? ESCAPE '\\'))");
        // In the order of the union: the number search; the enterprise and the name search; the
        // enterprise and the phone search; then, for the cashier, the enterprise of the sale, the
        // enterprise of the employee and the pattern. The ids found are still limited by the
        // enterprise and shop conditions already in `where`.
        binds << number.bind << eid << name.bind << eid << phone.bind << eid << eid << like;
    }
    // Each filter names its column here; the request gives only values.
    const struct { const char* key; const char* column; } equal[] = {
        {"status", "s.status"}, {"payment_status", "s.payment_status"}, {"payment_method", "s.payment_method"}, {"source", "s.source"}};
    for (const auto& f : equal)
        if (const QString v = text(f.key); !v.isEmpty()) {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(f.column));
            binds << v;
        }
    // These conditions are added to the list of allowed shops and do not replace it, so asking for
    // a shop outside that list gives an empty result. An id of zero or less filters nothing.
    const struct { const char* key; const char* column; } ids[] = {
        {"shop_id", "s.shop_id"}, {"customer_id", "s.customer_id"}, {"employee_id", "s.employee_id"}};
    for (const auto& f : ids)
        if (const qint64 v = wire::integer(text(f.key)); v > 0) {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(f.column));
            binds << v;
        }
    // date() drops the time of the sale, so both ends are whole days: a sale at 23:59 on the last
    // day is included. A date that cannot be read is ignored.
    if (const QDate from = QDate::fromString(text("date_from"), Qt::ISODate); from.isValid()) {
        where += QStringLiteral(" AND date(s.created_at) >= ?");
        binds << from.toString(Qt::ISODate);
    }
    if (const QDate to = QDate::fromString(text("date_to"), Qt::ISODate); to.isValid()) {
        where += QStringLiteral(" AND date(s.created_at) <= ?");
        binds << to.toString(Qt::ISODate);
    }
    // Totals read with "," or "."; an unreadable one filters nothing.
    const auto amount = [&](const char* key) -> std::optional<double> {
        const QString v = text(key).replace(u',', u'.');
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    };
    if (const auto v = amount("min_total")) {
        where += QStringLiteral(" AND s.total >= ?");
        binds << *v;
    }
    if (const auto v = amount("max_total")) {
        where += QStringLiteral(" AND s.total <= ?");
        binds << *v;
    }
    // Shared by the figures and the list, so the count and the rows cover the same sales. The left
    // joins keep sales without a customer or with an employee no longer on record. Each join
    // matches on an id, so a sale is not counted twice.
    const QString from = QStringLiteral(" FROM sales s JOIN shops sh ON sh.id = s.shop_id "
                                        "LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
                                        "LEFT JOIN employees e ON e.id = s.employee_id AND e.enterprise_id = s.enterprise_id");
    const qint64 page = qMax<qint64>(1, wire::integer(text("page"), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(text("per_page"), 20), 100);
    // Over every matching sale: kept between pages until a sale is written.
    QJsonObject statsJson = ctx.db.figures(Database::figuresKey({QStringLiteral("sales"), where}, binds),
                                           {QStringLiteral("sales"), QStringLiteral("customers"), QStringLiteral("shops"),
                                            QStringLiteral("employees")},
                                           [&] {
        // Every sale of the caller's shops: the kept figures, whatever their number.
        if (where == everySale) return saleListFigures(scope, scope.allowedShops());
        // The revenue counts the sales the figures count, net of their returns.
        return ctx.db.row(QStringLiteral("SELECT COUNT(*) AS total_sales, COALESCE(SUM(CASE WHEN ") + salefigures::counted() +
                              QStringLiteral(" THEN ") + salefigures::net() + QStringLiteral(" END), 0) AS total_amount, "
                                                 "COALESCE(AVG(s.total), 0) AS avg_amount, "
                                                 "COALESCE(SUM(s.status = 'completed'), 0) AS completed_count, "
                                                 "COALESCE(SUM(s.status = 'pending'), 0) AS pending_count, "
                                                 "COALESCE(SUM(s.status = 'cancelled'), 0) AS cancelled_count, "
                                                 "COALESCE(SUM(s.payment_status = 'paid'), 0) AS paid_count, "
                                                 "COALESCE(SUM(s.payment_status = 'partial'), 0) AS partial_count, "
                                                 "COALESCE(SUM(s.payment_status = 'unpaid'), 0) AS unpaid_count") +
                                      from + where,
                                  binds)
            .value_or(QJsonObject{});
    });
    // Amounts as numbers with two decimals; counts as whole numbers.
    for (const char* key : {"total_amount", "avg_amount"}) statsJson.insert(key, saleCents(statsJson.value(key).toDouble()));
    // The count comes from the figures, so no second counting query is needed. It gives the number
    // of pages and also helps choose how the list is sorted.
    const qint64 total = statsJson.value("total_sales").toInteger();
    QJsonArray list;
    // remaining_due follows the same rule as in saleRecord, worked out in SQL. The plus sign
    // before created_at changes no value but keeps SQLite from walking that column's index, so the
    // matches are sorted instead; sortTheMatches decides between the two. The id breaks ties,
    // without which sales of the same second could move between pages. Page 3 at 20 per page skips
    // 40 rows.
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT s.id, s.number AS sale_number, s.total, s.amount_paid, MAX(0, ROUND(s.total - ") +
                                                          kSaleRefunded + QStringLiteral(" - s.amount_paid, 2)) AS remaining_due, s.payment_method, s.payment_status, s.status, "
                                                          "s.source, s.created_at AS sold_at, s.created_at, s.shop_id, sh.name AS shop_name, "
                                                          "s.customer_id, c.first_name || ' ' || c.last_name AS customer_name, "
                                                          "s.employee_id, e.first_name || ' ' || e.last_name AS employee_name, "
                                                          "(SELECT COUNT(*) FROM sale_items i WHERE i.sale_id = s.id) AS items_count, ") +
                                               kSaleRefunded + QStringLiteral(" AS refunded_total") + from + where +
                                               (sortTheMatches(!text("q").isEmpty(), total)
                                                    ? QStringLiteral(" ORDER BY +s.created_at DESC, s.id DESC LIMIT ? OFFSET ?")
                                                    : QStringLiteral(" ORDER BY s.created_at DESC, s.id DESC LIMIT ? OFFSET ?")),
                                           binds + QVariantList{perPage, (page - 1) * perPage})) {
        QJsonObject sale = v.toObject();
        sale.insert("currency_symbol", symbol);
        list.append(sale);
    }
    // The number of pages is rounded up: 41 sales at 20 a page give (41 + 19) / 20 = 3. No sale
    // gives 0 pages.
    QJsonObject answer{
        {"currency_symbol", symbol},
        {"sales", list},
        {"stats", statsJson},
        {"pagination", QJsonObject{{"total", total}, {"page", page}, {"per_page", perPage},
                                   {"total_pages", (total + perPage - 1) / perPage}}},
    };
    if (text("meta") == u"1") {
        // A list of binds of its own: the main one already holds the values of the filters, which
        // this statement has no question marks for.
        QVariantList shopBinds{eid};
        const QString shops = saleShopList(scope, shopBinds);
        answer.insert("meta", QJsonObject{
            {"shops", ctx.db.rows(QStringLiteral("SELECT id, name FROM shops WHERE enterprise_id = ? AND id IN ") + shops +
                                      QStringLiteral(" ORDER BY id"),
                                  shopBinds)},
            {"employees", ctx.db.rows(QStringLiteral("SELECT id, first_name || ' ' || last_name AS name FROM employees WHERE "
                                                     "enterprise_id = ? ORDER BY last_name"), {eid})},
        });
    }
    return ApiReply::ok(answer);
}

// ---------------------------------------------------------------- returns

bool saleReturnable(const QString& status) { return status == u"completed" || status == u"partially_refunded"; }

// What the sale's returns gave back in money or credit so far (a return kept
// before the split was recorded gave back its whole amount).
double saleGivenBack(TenantScope& scope, qint64 saleId) {
    // A return worth 30 that took 20 off the debt and handed back 10 counts for 10 here, while the
    // sale's refunded total counts the full 30.
    return saleCents(scope.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(refund_amount, total_amount)), 0) FROM sale_returns "
                                                 "WHERE enterprise_id = {tenant} AND sale_id = ? AND refund_method <> 'no_refund'"),
                                  {saleId})
                         .toDouble());
}

// What the customer has paid and not yet had back: 50 paid and 20 given back leave 30. It is
// passed to money::settleReturn and also helps decide which refund methods are offered.
double salePaidNotGivenBack(TenantScope& scope, const QJsonObject& sale) {
    return qMax(0.0, saleCents(sale.value("amount_paid").toDouble() - saleGivenBack(scope, sale.value("id").toInteger())));
}

// Called both to list the methods for the return form and to check the one that is posted, so the
// two cannot disagree. The choice depends on whether the sale has a customer, what it still owes,
// and what was paid and not given back.
QStringList saleRefundMethods(TenantScope& scope, const QJsonObject& sale) {
    return money::refundMethods(sale.value("customer_id").toInteger() > 0, sale.value("remaining_due").toDouble(),
                                salePaidNotGivenBack(scope, sale));
}

// Fields are picked by name, so the customer's phone, email and balance, which the record also
// holds, do not go into the returns answer.
QJsonObject saleReturnSummary(const QJsonObject& sale) {
    QJsonObject s;
    for (const char* key : {"id", "sale_number", "status", "total", "refunded_total", "net_total", "remaining_due", "amount_paid",
                            "customer_id", "customer_name", "shop_id", "shop_name"})
        s.insert(key, sale.value(key));
    return s;
}

ApiReply saleReturnEligible(BackendContext& ctx, TenantScope& scope, qint64 saleId) {
    const auto sale = saleRecord(ctx, scope, saleId);
    if (!sale) return replies::notFound(QStringLiteral("Vente introuvable"));
    if (!saleReturnable(sale->value("status").toString()))
        return replies::invalid(QStringLiteral("Cette vente ne peut pas faire l'objet d'un retour"));
    QJsonArray items;
    for (const QJsonValue& v : saleLines(scope, saleId)) {
        const QJsonObject l = v.toObject();
        // Quantities are doubles, so a line fully returned in fractions may keep a tiny remainder.
        // Anything within the stock margin counts as nothing left.
        if (l.value("quantity_remaining").toDouble() <= kStockMargin) continue;
        items.append(QJsonObject{{"sale_item_id", l.value("id")},
                                 {"product_id", l.value("product_id")},
                                 {"product_name", l.value("product_name")},
                                 {"quantity_sold", l.value("quantity")},
                                 {"quantity_returned", l.value("quantity_returned")},
                                 {"quantity_remaining", l.value("quantity_remaining")},
                                 {"unit_refund", l.value("unit_refund")}});
    }
    return ApiReply::ok({{"sale", saleReturnSummary(*sale)},
                         {"items", items},
                         {"refund_methods", QJsonArray::fromStringList(saleRefundMethods(scope, *sale))},
                         {"currency_symbol", saleSymbol(ctx, scope.enterpriseId())}});
}

// One line of the request. saleItemId names the line of the sale and not the product, since a
// product may appear on several lines with different prices.
struct SaleReturnLine {
    qint64 saleItemId = 0;
    double quantity = 0;
};

// Records one return in one savepoint: the quantities still returnable are
// checked against the lines as they stand now, the sale's status moves by a
// conditional write, and the refund and the restock happen with it or not at
// all. A repeated post finds less (or nothing) left and is refused.
ApiReply saleReturnCreate(BackendContext& ctx, TenantScope& scope, const Identity& who, const QJsonObject& body) {
    // The request is checked in full before the first write, which is the change of the sale's
    // status. Later steps may still fail and simply return; undoing what they wrote is left to the
    // savepoint opened by saleReturns, so this function must not be called without one.
    const qint64 saleId = wire::integer(body.value("sale_id"));
    const auto sale = saleRecord(ctx, scope, saleId);
    if (!sale) return replies::notFound(QStringLiteral("Vente introuvable"));
    // Kept as read, because the conditional update below compares it with the status stored at
    // that time.
    const QString status = sale->value("status").toString();
    if (!saleReturnable(status)) return ApiReply::fail(409, QStringLiteral("Cette vente ne peut pas faire l'objet d'un retour"));
    const QString reason = wire::text(body.value("reason")).trimmed();
    if (!saleReturnReasons().contains(reason)) return replies::invalid(QStringLiteral("Motif de retour inconnu"));
    const QString method = wire::text(body.value("refund_method")).trimmed();
    if (!saleRefundMethods(scope, *sale).contains(method))
        return money::refuse(QStringLiteral("refund_method"), QStringLiteral("Mode de remboursement non proposé pour cette vente"));
    const bool restock = wire::flag(body.value("restock"), true);
    const QString notes = wire::text(body.value("notes")).trimmed().left(1000);

    QList<SaleReturnLine> asked;
    // A line may be named once. Each entry is compared on its own with what remains, so with 3
    // left, two entries of 2 would both pass and together return 4.
    QSet<qint64> seen;
    for (const QJsonValue& v : body.value("items").toArray()) {
        const QJsonObject o = v.toObject();
        const qint64 line = wire::integer(o.value("sale_item_id"));
        money::Check check;
        const auto qty = check.quantity(o.value("quantity"), QStringLiteral("items.quantity"), 0.0);
        if (!check.ok()) return check.refusal();
        if (line <= 0 || *qty <= 0) return money::refuse(QStringLiteral("items.quantity"), QStringLiteral("Quantité invalide"));
        if (seen.contains(line)) return replies::invalid(QStringLiteral("Ligne en double"));
        seen.insert(line);
        asked << SaleReturnLine{line, *qty};
    }
    if (asked.isEmpty()) return replies::invalid(QStringLiteral("Sélectionnez au moins un article à retourner"));

    // Read from the database and not taken from the request, so the quantities remaining and the
    // refund per unit do not depend on what the client sent.
    QHash<qint64, QJsonObject> lines;
    double leftAfter = 0;
    for (const QJsonValue& v : saleLines(scope, saleId)) lines.insert(v.toObject().value("id").toInteger(), v.toObject());
    double refund = 0;
    for (const SaleReturnLine& a : asked) {
        if (!lines.contains(a.saleItemId)) return replies::invalid(QStringLiteral("Article hors de cette vente"));
        const QJsonObject& l = lines[a.saleItemId];
        if (a.quantity > l.value("quantity_remaining").toDouble() + kStockMargin)
            return replies::invalid(QStringLiteral("Quantité supérieure au restant pour ") + l.value("product_name").toString());
        refund += a.quantity * l.value("unit_refund").toDouble();
    }
    // Goes through the lines of the sale, not just those asked for, because an untouched line
    // keeps the sale from being fully returned. With 3 and 2 sold, returning the 3 leaves 2, so
    // the sale becomes partially refunded.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        double back = 0;
        for (const SaleReturnLine& a : asked)
            if (a.saleItemId == it.key()) back = a.quantity;
        leftAfter += qMax(0.0, it->value("quantity_remaining").toDouble() - back);
    }
    refund = saleCents(refund);
    const double stillRefundable = saleCents(sale->value("total").toDouble() - sale->value("refunded_total").toDouble());
    // Rounding up can exceed the sale: 20.00 for 3 units gives 6.67 a unit, or 20.01 for all
    // three, which is capped at 20.00. Rounding down is handled below: 10.00 for 3 units gives
    // 9.99, and the last return is set to the 10.00 still refundable. After an earlier return of
    // 13.34 on the sale of 20.00, the last unit takes 6.66.
    refund = qMin(refund, qMax(0.0, stillRefundable));
    // The last of the goods takes what is left, so the returns add up to the sale to the cent.
    if (leftAfter <= kStockMargin) refund = qMax(0.0, stillRefundable);
    // The value of the goods comes off the sale; of it, what the sale still
    // owes comes off the debt, and only the rest is given back.
    const double recorded = method == u"no_refund" ? 0.0 : refund;
    // With "no_refund" both the recorded value and the settlement are zero: the goods come back
    // and the status moves, but the sale's net total, the debt and the drawer stay as they were.
    const money::ReturnSettlement settled = method == u"no_refund"
                                                ? money::ReturnSettlement{}
                                                : money::settleReturn(recorded, sale->value("remaining_due").toDouble(),
                                                                      salePaidNotGivenBack(scope, *sale));

    // The one write that decides: only a sale still in a returnable state moves on.
    const QString next = leftAfter <= kStockMargin ? QStringLiteral("refunded") : QStringLiteral("partially_refunded");
    // The status read earlier is part of the condition, so if another request moved the sale
    // meanwhile, no row matches and the return is refused. A second partial return writes the same
    // status again; SQLite still counts that as one changed row, so it passes.
    if (scope.change(QStringLiteral("UPDATE sales SET status = ? WHERE enterprise_id = {tenant} AND id = ? AND status = ?"),
                     {next, saleId, status}) != 1)
        return ApiReply::fail(409, QStringLiteral("La vente a changé entre-temps, rechargez-la"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const qint64 shopId = sale->value("shop_id").toInteger();
    // Cash handed back comes out of a drawer: the register the employee has
    // open in the sale's shop, else the one last opened there.
    QVariant drawer;
    // A cash return wholly absorbed by the debt hands nothing back and leaves `drawer` unset,
    // which is stored as null. The same happens when no register is open in the shop, and the
    // return is still recorded.
    if (method == u"cash" && settled.givenBack > 0) {
        const QJsonArray open = scope.select(QStringLiteral("pos_sessions"), QStringLiteral("shop_id = ? AND status = 'open'"), {shopId},
                                             QStringLiteral("id, employee_id"), QStringLiteral("ORDER BY opened_at DESC, id DESC"));
        for (const QJsonValue& v : open)
            if (v.toObject().value("employee_id").toInteger() == who.userId) drawer = v.toObject().value("id").toInteger();
        if (drawer.isNull() && !open.isEmpty()) drawer = open.first().toObject().value("id").toInteger();
    }
    // total_amount is what the sale's figures subtract; refund_amount and debt_reduction split it
    // into what was given back and what came off the debt. The return number is missing at this
    // point because it is built from the id this insert yields.
    const qint64 returnId = scope.insert(QStringLiteral("sale_returns"), {{"sale_id", saleId},
                                                                          {"pos_session_id", drawer},
                                                                          {"reason", reason},
                                                                          {"notes", notes},
                                                                          {"refund_method", method},
                                                                          {"restock", restock ? 1 : 0},
                                                                          {"total_amount", recorded},
                                                                          {"refund_amount", settled.givenBack},
                                                                          {"debt_reduction", settled.debtReduced},
                                                                          {"employee_id", who.userId},
                                                                          {"created_at", now}});
    if (returnId <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    // The id is padded to six digits, so return 42 ends in 000042. A longer id is written in full,
    // and the id keeps the numbers distinct whatever the year.
    const QString number = QStringLiteral("RET-%1-%2").arg(QDate::currentDate().year()).arg(returnId, 6, 10, QLatin1Char('0'));
    scope.update(QStringLiteral("sale_returns"), returnId, {{"return_number", number}});
    StockStore store(scope);
    // The line totals are the rounded unit refund times the quantity, without the adjustment made
    // to the return as a whole. Three units at 3.33 are stored as 9.99 here while the return says
    // 10.00; the refunded amounts of a sale are summed from the return and not from these lines.
    for (const SaleReturnLine& a : asked) {
        const QJsonObject& l = lines[a.saleItemId];
        const double unit = l.value("unit_refund").toDouble();
        const qint64 product = l.value("product_id").toInteger();
        if (scope.insert(QStringLiteral("sale_return_items"), {{"return_id", returnId},
                                                               {"sale_item_id", a.saleItemId},
                                                               {"product_id", product > 0 ? QVariant(product) : QVariant()},
                                                               {"quantity", a.quantity},
                                                               {"unit_refund", unit},
                                                               {"line_total", saleCents(unit * a.quantity)}}) <= 0)
            return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        QString error;
        // A product since deleted from the catalogue has no stock to go back to;
        // a variant goes back to the variant's own stock, where it was sold from.
        if (restock && product > 0 && scope.owns(QStringLiteral("products"), product)) {
            // A variant's stock is written directly and the product's shop stock is not touched. A
            // variant deleted since the sale matches no row, which is let through; a negative
            // result alone is treated as a failure.
            const qint64 variant = l.value("variant_id").toInteger();
            if (variant > 0) {
                if (scope.change(QStringLiteral("UPDATE product_variants SET stock_quantity = stock_quantity + ? WHERE id = ? AND "
                                                "product_id = ? AND enterprise_id = {tenant}"),
                                 {a.quantity, variant, product}) < 0)
                    return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
            } else if (!store.changeShop(product, shopId, std::nullopt, a.quantity, QStringLiteral("return"), number, reason, &error)) {
                return replies::invalid(error);
            }
        }
    }
    // The customer's balance takes the debt reduced and, for a credit, what
    // is given back (below zero it is owed to the customer), with its history.
    const qint64 customer = sale->value("customer_id").toInteger();
    const bool credited = method == u"store_credit" || method == u"reduce_debt";
    // With 20 taken off the debt and 10 given back, a store credit lowers the balance by 30, while
    // cash lowers it by 20, since the 10 left through the drawer.
    const double offBalance = saleCents(settled.debtReduced + (credited ? settled.givenBack : 0.0));
    if (customer > 0 && offBalance > 0) {
        // The subtraction is made by the database on the balance it holds at that moment, so a
        // change made since the sale was read is not overwritten. If the customer's row is gone,
        // no row changes and the whole return fails.
        if (scope.change(QStringLiteral("UPDATE customers SET balance = ROUND(balance - ?, 2) WHERE enterprise_id = {tenant} AND id = ?"),
                         {offBalance, customer}) != 1)
            return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        // Read back after the update, so the history shows the balance actually stored, rounding
        // included.
        const double after = scope.scalar(QStringLiteral("SELECT balance FROM customers WHERE id = ? AND enterprise_id = {tenant}"),
                                          {customer}).toDouble();
        const QString text = settled.givenBack > 0 && credited ? QStringLiteral("Avoir client — retour %1").arg(number)
                                                              : QStringLiteral("Retour %1 déduit de la dette").arg(number);
        if (scope.insert(QStringLiteral("customer_balance_history"),
                         {{"customer_id", customer}, {"type", QStringLiteral("payment")}, {"amount", offBalance}, {"balance_after", after},
                          {"description", text}, {"employee_id", who.userId}, {"created_at", now}}) <= 0)
            return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    }
    return ApiReply::ok({{"id", returnId}, {"return_number", number}, {"total_amount", recorded}, {"refund_amount", settled.givenBack},
                         {"debt_reduction", settled.debtReduced}, {"status", next}},
                        QStringLiteral("Retour enregistré"));
}

ApiReply saleReturnsList(BackendContext& ctx, TenantScope& scope, const ApiRequest& req) {
    // The same pairing as in the sales list: the enterprise, the allowed shops, then the search
    // values and at the end the page limits. The shops are those of the sales, since a return has
    // no shop of its own in this query.
    QVariantList binds{scope.enterpriseId()};
    QString where = QStringLiteral(" WHERE r.enterprise_id = ? AND s.shop_id IN ") + saleShopList(scope, binds);
    if (const QString q = req.queryValue(QStringLiteral("q")).trimmed(); !q.isEmpty()) {
        const QString like = saleLikePattern(q);
        const FoldedSearch name = foldedSearch("customer_names", q);
        const FoldedSearch phone = foldedSearch("customer_phones", q);
        where += QStringLiteral(" AND (r.return_number LIKE ? ESCAPE '\\' OR s.number LIKE ? ESCAPE '\\' OR ") +
                 name.in(QStringLiteral("c.id")) + QStringLiteral(" OR ") + phone.in(QStringLiteral("c.id")) + u')';
        // Two patterns for the return and sale numbers, then the name and phone searches, as the
        // question marks stand in the text. A sale without a customer can still be found by its
        // numbers.
        binds << like << like << name.bind << phone.bind;
    }
    const QString from = QStringLiteral(" FROM sale_returns r JOIN sales s ON s.id = r.sale_id AND s.enterprise_id = r.enterprise_id "
                                        "JOIN shops sh ON sh.id = s.shop_id LEFT JOIN customers c ON c.id = s.customer_id AND "
                                        "c.enterprise_id = s.enterprise_id");
    const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 100);
    // Counts with the same joins and conditions as the page below, so the total and the rows
    // agree.
    const qint64 total = ctx.db.scalar(QStringLiteral("SELECT COUNT(*)") + from + where, binds).toLongLong();
    const QJsonArray items = ctx.db.rows(
        QStringLiteral("SELECT r.id, r.return_number, r.sale_id, s.number AS sale_number, sh.name AS shop_name, r.total_amount, "
                       "r.refund_method, r.reason, r.restock, r.created_at, c.first_name || ' ' || c.last_name AS customer_name, "
                       "(SELECT COUNT(*) FROM sale_return_items ri WHERE ri.return_id = r.id) AS items_count") +
            from + where + QStringLiteral(" ORDER BY r.created_at DESC, r.id DESC LIMIT ? OFFSET ?"),
        binds + QVariantList{perPage, (page - 1) * perPage});
    // An empty list answers 1 page here, where the sales list answers 0.
    return ApiReply::ok({{"items", items},
                         {"page", page},
                         {"per_page", perPage},
                         {"total", total},
                         {"total_pages", qMax<qint64>(1, (total + perPage - 1) / perPage)},
                         {"currency_symbol", saleSymbol(ctx, scope.enterpriseId())}});
}

ApiReply saleReturns(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // Reading and recording need different rights: "sales.view" to look, "sales.cancel" to record
    // a return. The method is checked first because the right to ask for depends on it.
    const bool read = req.method == "GET";
    if (!read && req.method != "POST") return replies::methodNotAllowed();
    const auto who = ctx.requireEmployee(req, &failure, read ? QStringLiteral("sales.view") : QStringLiteral("sales.cancel"));
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (read) {
        if (req.hasQuery(QStringLiteral("sale_id")))
            return saleReturnEligible(ctx, scope, wire::integer(req.queryValue(QStringLiteral("sale_id"))));
        return saleReturnsList(ctx, scope, req);
    }
    if (!req.bodyIsValidJson()) return replies::badJson();
    // The route's transaction commits whatever the answer: a refused return
    // must leave nothing behind, so it runs in a savepoint of its own.
    WriteTransaction savepoint(ctx.db);
    ApiReply reply = saleReturnCreate(ctx, scope, *who, req.json());
    // Committed on status 200 only; with another status the savepoint ends uncommitted when it
    // goes out of scope. A commit that fails replaces the success answer, so the client is not
    // told of a return that was not kept.
    if (reply.status == 200 && !savepoint.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return reply;
}

} // namespace

// Returns already recorded in the demo: lines by SKU, restocked when asked.
bool loadDemoSaleReturns(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error) {
    // An enterprise key absent from the data gives an empty array, so the function returns true
    // having done nothing. Each entry writes the return, its lines and the sale's status; the
    // sales themselves must already be loaded.
    const QJsonArray returns = QJsonDocument::fromJson(QByteArray(demoDataFile("sales")))
                                   .object()
                                   .value("returns")
                                   .toObject()
                                   .value(enterpriseKey)
                                   .toArray();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    for (const QJsonValue& v : returns) {
        const QJsonObject r = v.toObject();
        const QJsonArray sale = scope.select(QStringLiteral("sales"), QStringLiteral("number = ?"), {r.value("sale").toString()},
                                             QStringLiteral("id, shop_id, total"));
        // A return naming an unknown sale stops the loading. The returns written before it are not
        // undone here, so that is up to the caller. `error` may be null.
        if (sale.isEmpty()) {
            if (error) *error = QStringLiteral("demo return of ") + r.value("sale").toString();
            return false;
        }
        const qint64 saleId = sale.first().toObject().value("id").toInteger();
        // Counted back from today, so the demo returns keep the same age whenever the data is
        // loaded.
        const QString at = QDateTime::currentDateTime().addDays(-r.value("days_ago").toInt()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The total starts at 0 because the lines need the return's id before they can be written,
        // and the total is known only after them. No refund_amount is given, so it stays null and
        // saleGivenBack counts the whole total.
        const qint64 id = scope.insert(QStringLiteral("sale_returns"), {{"sale_id", saleId},
                                                                        {"reason", r.value("reason").toString()},
                                                                        {"notes", r.value("notes").toString()},
                                                                        {"refund_method", r.value("method").toString()},
                                                                        {"restock", r.value("restock").toBool() ? 1 : 0},
                                                                        {"total_amount", 0.0},
                                                                        {"created_at", at}});
        // The comma expression sets the message and then gives false, so both branches return
        // false and the message is written only if the caller passed somewhere to put it.
        if (id <= 0) return error ? (*error = QStringLiteral("demo return"), false) : false;
        double total = 0;
        for (const QJsonValue& l : r.value("lines").toArray()) {
            const QJsonArray line = l.toArray();
            // Each entry of "lines" is a pair of SKU and quantity. The line is found through the
            // product's current SKU, so the product must exist in the catalogue; when a sale has
            // the same product on two lines, the first row returned is used.
            const QJsonArray item = scope.rows(QStringLiteral("SELECT i.id, i.product_id, i.quantity, i.line_total FROM sale_items i "
                                                              "JOIN sales s ON s.id = i.sale_id AND s.enterprise_id = {tenant} "
                                                              "JOIN products p ON p.id = i.product_id AND p.enterprise_id = {tenant} "
                                                              "WHERE i.sale_id = ? AND p.sku = ?"),
                                               {saleId, line.at(0).toString()});
            if (item.isEmpty()) return error ? (*error = QStringLiteral("demo return line"), false) : false;
            const QJsonObject i = item.first().toObject();
            const double qty = line.at(1).toDouble();
            // A line of 45 for 3 units gives 15 a unit, so 2 units returned add 30 to the total.
            const double unit = saleCents(i.value("line_total").toDouble() / i.value("quantity").toDouble());
            total += unit * qty;
            scope.insert(QStringLiteral("sale_return_items"), {{"return_id", id},
                                                               {"sale_item_id", i.value("id").toInteger()},
                                                               {"product_id", i.value("product_id").toInteger()},
                                                               {"quantity", qty},
                                                               {"unit_refund", unit},
                                                               {"line_total", saleCents(unit * qty)}});
        }
        scope.update(QStringLiteral("sale_returns"), id,
                     {{"total_amount", saleCents(total)},
                      {"return_number", QStringLiteral("RET-%1-%2").arg(QDate::currentDate().year()).arg(id, 6, 10, QLatin1Char('0'))}});
        // The status is set without comparing quantities, so the demo data should describe returns
        // that leave something on the sale.
        scope.run(QStringLiteral("UPDATE sales SET status = 'partially_refunded' WHERE enterprise_id = {tenant} AND id = ?"), {saleId});
    }
    return true;
}

namespace {
} // namespace

// Adds the tables this area needs and connects its three routes. The schema list is shared and
// outlives a call, so a statement already in it is skipped and registering a second time adds
// nothing twice. Order is kept, which puts sale_returns ahead of the table and indexes that depend
// on it.
void registerSalesRoutes(BackendContext& ctx) {
    for (const char* statement : kSaleReturnsSchema) {
        const QString s = QString::fromUtf8(statement);
        if (!Database::areaSchema().contains(s)) Database::areaSchema().append(s);
    }
    for (const QString& s : pos_catalogue_changes::schema())
        if (!Database::areaSchema().contains(s)) Database::areaSchema().append(s);
    ctx.route(QStringLiteral("pos-data"), posData);
    ctx.route(QStringLiteral("sales"), sales);
    ctx.route(QStringLiteral("sale-returns"), saleReturns);
}
