#include "database.h"

#include "list_figures.h"
#include "place_figures.h"
#include "search_folding.h"

#include <QSqlDriver>
#include <sqlite3.h>

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

namespace {
// Tables of the shared reference data, then the tenants' data. Every tenant
// table carries enterprise_id so that each query can be scoped by it. The
// resources' own tables (brands, categories, products...) come from their
// declarations (createResourceTables), made before these.
const char* const kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS countries (id INTEGER PRIMARY KEY, name TEXT NOT NULL, code TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS currencies (id INTEGER PRIMARY KEY, code TEXT NOT NULL, symbol TEXT NOT NULL,
        name TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS sectors (key TEXT PRIMARY KEY, label TEXT NOT NULL, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS timezones (value TEXT PRIMARY KEY, label TEXT NOT NULL, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS enterprises (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL, legal_name TEXT, email TEXT, phone TEXT, website TEXT,
        address TEXT, city TEXT, postal_code TEXT, tax_number TEXT, registration_number TEXT,
        country_id INTEGER REFERENCES countries(id), default_currency_id INTEGER REFERENCES currencies(id),
        sector TEXT, timezone TEXT, locale TEXT NOT NULL DEFAULT 'fr_FR', logo_url TEXT,
        security_policy TEXT NOT NULL DEFAULT '{}', receipt_settings TEXT NOT NULL DEFAULT '{}',
        tax_settings TEXT NOT NULL DEFAULT '{}', pos_hardware_settings TEXT NOT NULL DEFAULT '{}',
        created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS shops (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), name TEXT NOT NULL,
        code TEXT, address TEXT, city TEXT, phone TEXT, is_active INTEGER NOT NULL DEFAULT 1,
        tax_enabled INTEGER NOT NULL DEFAULT 1, default_tax_rate_id INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS roles (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), slug TEXT NOT NULL,
        name TEXT NOT NULL, permissions TEXT NOT NULL DEFAULT '{}', can_manage_roles INTEGER NOT NULL DEFAULT 0,
        UNIQUE (enterprise_id, slug)))",
    R"(CREATE TABLE IF NOT EXISTS employees (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        role_id INTEGER NOT NULL REFERENCES roles(id), first_name TEXT NOT NULL, last_name TEXT NOT NULL,
        email TEXT NOT NULL UNIQUE COLLATE NOCASE, phone TEXT, password_hash TEXT NOT NULL,
        login_otp INTEGER NOT NULL DEFAULT 0, locale TEXT, is_active INTEGER NOT NULL DEFAULT 1, avatar_url TEXT,
        totp_secret TEXT, totp_pending_secret TEXT, totp_last_step INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS employee_shops (
        employee_id INTEGER NOT NULL REFERENCES employees(id), shop_id INTEGER NOT NULL REFERENCES shops(id),
        PRIMARY KEY (employee_id, shop_id)))",
    R"(CREATE TABLE IF NOT EXISTS platform_users (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE COLLATE NOCASE,
        role_slug TEXT NOT NULL, password_hash TEXT NOT NULL, login_otp INTEGER NOT NULL DEFAULT 0, locale TEXT,
        is_active INTEGER NOT NULL DEFAULT 1))",
    R"(CREATE TABLE IF NOT EXISTS tax_rates (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), name TEXT NOT NULL,
        rate REAL NOT NULL, type TEXT NOT NULL DEFAULT 'vat', is_default INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS product_stock (
        product_id INTEGER NOT NULL REFERENCES products(id), shop_id INTEGER NOT NULL REFERENCES shops(id),
        quantity REAL NOT NULL DEFAULT 0, PRIMARY KEY (product_id, shop_id)))",
    R"(CREATE TABLE IF NOT EXISTS product_lots (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        product_id INTEGER NOT NULL REFERENCES products(id), shop_id INTEGER NOT NULL REFERENCES shops(id),
        lot_number TEXT NOT NULL, expiry_date TEXT NOT NULL, quantity REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS alert_acks (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), type TEXT NOT NULL,
        product_id INTEGER, lot_id INTEGER, employee_id INTEGER, acknowledged_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS customers (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), first_name TEXT NOT NULL,
        last_name TEXT NOT NULL, company TEXT, phone TEXT, email TEXT, city TEXT, balance REAL NOT NULL DEFAULT 0,
        loyalty_points INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS sales (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        shop_id INTEGER NOT NULL REFERENCES shops(id), customer_id INTEGER REFERENCES customers(id),
        employee_id INTEGER REFERENCES employees(id), number TEXT NOT NULL, subtotal REAL NOT NULL DEFAULT 0,
        tax_amount REAL NOT NULL DEFAULT 0, total REAL NOT NULL, amount_paid REAL NOT NULL DEFAULT 0,
        payment_method TEXT NOT NULL, payment_status TEXT NOT NULL DEFAULT 'paid',
        status TEXT NOT NULL DEFAULT 'completed', source TEXT NOT NULL DEFAULT 'pos', created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS sale_items (
        id INTEGER PRIMARY KEY, sale_id INTEGER NOT NULL REFERENCES sales(id), product_id INTEGER REFERENCES products(id),
        product_name TEXT NOT NULL, quantity REAL NOT NULL, unit_price REAL NOT NULL, tax_rate REAL NOT NULL DEFAULT 0,
        line_total REAL NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS sale_payments (
        id INTEGER PRIMARY KEY, sale_id INTEGER NOT NULL REFERENCES sales(id), method TEXT NOT NULL,
        amount REAL NOT NULL, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS notifications (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        employee_id INTEGER NOT NULL REFERENCES employees(id), type TEXT NOT NULL, ui_type TEXT,
        title TEXT NOT NULL, message TEXT NOT NULL, data TEXT NOT NULL DEFAULT '{}', dedupe_key TEXT,
        created_at TEXT NOT NULL, read_at TEXT))",
    // The backend clock's offset (backend_clock.h).
    "CREATE TABLE IF NOT EXISTS backend_clock (id INTEGER PRIMARY KEY CHECK (id = 1), offset_seconds INTEGER NOT NULL DEFAULT 0)",
    R"(CREATE TABLE IF NOT EXISTS sessions (
        id_digest TEXT PRIMARY KEY, user_kind TEXT NOT NULL, user_id INTEGER NOT NULL, enterprise_id INTEGER,
        state TEXT NOT NULL, device_id TEXT, otp_digest TEXT, otp_expires_at INTEGER, otp_attempts INTEGER NOT NULL
        DEFAULT 0, created_at INTEGER NOT NULL, last_seen_at INTEGER NOT NULL, expires_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS remember_tokens (
        id INTEGER PRIMARY KEY, token_digest TEXT NOT NULL UNIQUE, user_kind TEXT NOT NULL, user_id INTEGER NOT NULL,
        device_id TEXT NOT NULL, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, last_used_at INTEGER,
        revoked_at INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS otp_codes (
        id INTEGER PRIMARY KEY, user_kind TEXT NOT NULL, user_id INTEGER NOT NULL, type TEXT NOT NULL, email TEXT,
        code_digest TEXT NOT NULL, expires_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0, used_at INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS devices (
        id INTEGER PRIMARY KEY, user_kind TEXT NOT NULL, user_id INTEGER NOT NULL, device_id TEXT NOT NULL,
        platform TEXT, device_type TEXT, first_seen_at INTEGER NOT NULL, last_seen_at INTEGER NOT NULL,
        UNIQUE (user_kind, user_id, device_id)))",
    R"(CREATE TABLE IF NOT EXISTS pos_sessions (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        shop_id INTEGER NOT NULL REFERENCES shops(id), employee_id INTEGER NOT NULL REFERENCES employees(id),
        status TEXT NOT NULL DEFAULT 'open', opening_cash REAL NOT NULL DEFAULT 0, closing_cash REAL,
        expected_cash REAL, cash_difference REAL, notes TEXT, opened_at TEXT NOT NULL, closed_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS pos_live_carts (
        session_id INTEGER PRIMARY KEY REFERENCES pos_sessions(id), enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        version INTEGER NOT NULL DEFAULT 0, device_id TEXT, cart TEXT, updated_at TEXT NOT NULL))",
    // One answer per Idempotency-Key and enterprise: a retried write is answered again, never written twice.
    R"(CREATE TABLE IF NOT EXISTS idempotency_keys (
        enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), key TEXT NOT NULL, route TEXT NOT NULL,
        status INTEGER NOT NULL, body TEXT NOT NULL, created_at TEXT NOT NULL, PRIMARY KEY (enterprise_id, key)))",
    R"(CREATE INDEX IF NOT EXISTS idx_products_enterprise ON products(enterprise_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_customers_enterprise ON customers(enterprise_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_sales_enterprise ON sales(enterprise_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_notifications_employee ON notifications(enterprise_id, employee_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_pos_sessions_shop ON pos_sessions(enterprise_id, shop_id, status))",
};

// Columns added after the first release: a data folder made before them gets
// them on the next start.
struct AddedColumn { const char* table; const char* column; const char* declaration; };
const AddedColumn kAddedColumns[] = {
    {"sales", "pos_session_id", "INTEGER REFERENCES pos_sessions(id)"},
    {"sales", "discount_type", "TEXT NOT NULL DEFAULT 'none'"},
    {"sales", "discount_value", "REAL NOT NULL DEFAULT 0"},
    {"sales", "discount_amount", "REAL NOT NULL DEFAULT 0"},
    {"sales", "amount_tendered", "REAL NOT NULL DEFAULT 0"},
    {"sales", "change_amount", "REAL NOT NULL DEFAULT 0"},
    {"sales", "payment_reference", "TEXT"},
    {"sale_items", "variant_id", "INTEGER"},
    {"sale_items", "discount_percent", "REAL NOT NULL DEFAULT 0"},
    {"sale_items", "discount_amount", "REAL NOT NULL DEFAULT 0"},
    {"sale_payments", "reference", "TEXT"},
    {"sales", "idempotency_key", "TEXT"},
    // Whether a live invoice holds the sale, kept by triggers on invoices.
    {"sales", "invoiced", "INTEGER NOT NULL DEFAULT 0"},
    // The customer record of the customers screens.
    {"customers", "code", "TEXT"},
    {"customers", "address", "TEXT"},
    {"customers", "postal_code", "TEXT"},
    {"customers", "tax_number", "TEXT"},
    {"customers", "notes", "TEXT"},
    {"customers", "credit_limit", "REAL NOT NULL DEFAULT 0"},
    {"customers", "customer_group", "TEXT"},
    {"customers", "loyalty_card_qr", "TEXT"},
    {"customers", "birth_date", "TEXT"},
    {"customers", "shop_id", "INTEGER REFERENCES shops(id)"},
    {"customers", "country_id", "INTEGER REFERENCES countries(id)"},
    {"customers", "is_active", "INTEGER NOT NULL DEFAULT 1"},
    {"customers", "portal_enabled", "INTEGER NOT NULL DEFAULT 0"},
    {"customers", "deleted_at", "TEXT"},
    // The console's shared referentials: format and reference rate of a currency, a country's currency, phone code and VAT.
    {"currencies", "decimal_places", "INTEGER NOT NULL DEFAULT 2"},
    {"currencies", "thousands_separator", "TEXT NOT NULL DEFAULT ','"},
    {"currencies", "decimal_separator", "TEXT NOT NULL DEFAULT '.'"},
    {"currencies", "exchange_rate", "REAL NOT NULL DEFAULT 1"},
    {"currencies", "is_default", "INTEGER NOT NULL DEFAULT 0"},
    {"countries", "currency_id", "INTEGER REFERENCES currencies(id)"},
    {"countries", "phone_code", "TEXT"},
    {"countries", "tax_rate", "REAL NOT NULL DEFAULT 0"},
    {"countries", "is_active", "INTEGER NOT NULL DEFAULT 1"},
    // Shops as the organisation screens keep them: type, contact, default and maintenance.
    {"shops", "type", "TEXT NOT NULL DEFAULT 'boutique'"},
    {"shops", "postal_code", "TEXT"},
    {"shops", "email", "TEXT"},
    {"shops", "country_id", "INTEGER REFERENCES countries(id)"},
    {"shops", "timezone", "TEXT"},
    {"shops", "is_default", "INTEGER NOT NULL DEFAULT 0"},
    {"shops", "maintenance_mode", "INTEGER NOT NULL DEFAULT 0"},
    {"shops", "maintenance_reason", "TEXT"},
    {"shops", "settings", "TEXT"},
    {"shops", "created_at", "TEXT"},
    // Employees' HR record and global rights; the POS PIN only as a hash.
    {"employees", "salary", "REAL NOT NULL DEFAULT 0"},
    {"employees", "commission_rate", "REAL NOT NULL DEFAULT 0"},
    {"employees", "hire_date", "TEXT"},
    {"employees", "pin_hash", "TEXT"},
    {"employees", "default_shop_id", "INTEGER REFERENCES shops(id)"},
    {"employees", "can_sell", "INTEGER NOT NULL DEFAULT 1"},
    {"employees", "can_manage_stock", "INTEGER NOT NULL DEFAULT 0"},
    {"employees", "created_at", "TEXT"},
    {"employee_shops", "can_sell", "INTEGER NOT NULL DEFAULT 1"},
    {"employee_shops", "can_manage_stock", "INTEGER NOT NULL DEFAULT 0"},
    // The register whose drawer paid a cash refund back.
    {"sale_returns", "pos_session_id", "INTEGER"},
    // A return's value is split between the sale's debt and what is given back.
    {"sale_returns", "refund_amount", "REAL"},
    {"sale_returns", "debt_reduction", "REAL NOT NULL DEFAULT 0"},
    // A stored answer is replayed only to the employee who sent its key.
    {"idempotency_keys", "user_id", "INTEGER"},
};

// Indexes and small tables that need the added columns, all in one place. A
// lookup on the foreign keys of sale lines and payments, the sessions' sales
// and the sales by date must not read every sale.
const char* const kIndexes[] = {
    R"(CREATE UNIQUE INDEX IF NOT EXISTS idx_sales_number ON sales(enterprise_id, number))",
    // One sale per key and enterprise: a repeated post finds the first sale.
    R"(CREATE UNIQUE INDEX IF NOT EXISTS idx_sales_idempotency ON sales(enterprise_id, idempotency_key)
        WHERE idempotency_key IS NOT NULL)",
    R"(CREATE INDEX IF NOT EXISTS idx_sale_items_sale ON sale_items(sale_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_sale_payments_sale ON sale_payments(sale_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_sales_session ON sales(pos_session_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_sales_created ON sales(enterprise_id, created_at))",
    // The last sale number per enterprise and year, so the next one is not found by reading them all.
    R"(CREATE TABLE IF NOT EXISTS sale_number_counters (
        enterprise_id INTEGER NOT NULL, prefix TEXT NOT NULL, last INTEGER NOT NULL, PRIMARY KEY (enterprise_id, prefix)))",
};
} // namespace

bool Database::openConnection(const QString& filePath, QString* error) {
    connectionName_ = QStringLiteral("backend-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(filePath);
    if (!db_.open()) {
        if (error) *error = db_.lastError().text();
        return false;
    }
    const QVariant handle = nativeHandle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 ||
        !installFoldedLike(*static_cast<sqlite3* const*>(handle.constData()))) {
        if (error) *error = QStringLiteral("could not install the search comparison");
        close();
        return false;
    }
    // A write whose triggers write further tables (kept quantities, alert
    // counts) keeps a statement journal; in a temporary file that costs
    // many times the write itself.
    run(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // The pages a list or the dashboard read stay at hand between requests
    // (the default keeps 2 MiB, a few thousand rows of a large store), and
    // reads go through the file's mapping instead of a copy into the cache.
    run(QStringLiteral("PRAGMA cache_size = -65536"));
    run(QStringLiteral("PRAGMA mmap_size = 268435456"));
    return true;
}

bool Database::open(const QString& filePath, QString* error) {
    if (!openConnection(filePath, error)) return false;
    run(QStringLiteral("PRAGMA foreign_keys = ON"));
    run(QStringLiteral("PRAGMA journal_mode = WAL"));
    // A committed sale survives a power cut, not only a crash of the process.
    run(QStringLiteral("PRAGMA synchronous = FULL")); // WithoutDiskWait (database.h) relaxes it for a moment
    return true;
}

bool Database::openToRead(const QString& filePath, QString* error) {
    if (!openConnection(filePath, error)) return false;
    // The writing connection keeps the file in WAL mode, where readers and
    // the writer do not wait for one another.
    run(QStringLiteral("PRAGMA query_only = ON"));
    return true;
}

QString Database::filePath() const {
    if (!db_.isOpen()) return {};
    const QString name = db_.databaseName();
    return name.isEmpty() || name.startsWith(u':') || name.startsWith(QStringLiteral("file:")) ? QString() : name;
}

void Database::close() {
    prepared_.clear();
    if (!db_.isValid()) return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

bool Database::migrate(QString* error) {
    for (const char* statement : kSchema) {
        QSqlQuery q(db_);
        if (!q.exec(QString::fromUtf8(statement))) {
            if (error) *error = q.lastError().text();
            return false;
        }
    }
    // Run before the areas' tables exist and again after: a column of an
    // area's table is added once that table is there.
    const auto addColumns = [&] {
        for (const AddedColumn& c : kAddedColumns) {
            // Table and column names come from the list above, never from a request.
            const QString table = QString::fromLatin1(c.table);
            const QStringList columns = columnsOf(table);
            if (columns.isEmpty() || columns.contains(QLatin1String(c.column))) continue;
            QSqlQuery q(db_);
            if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, QLatin1String(c.column), QLatin1String(c.declaration)))) {
                if (error) *error = q.lastError().text();
                return false;
            }
        }
        return true;
    };
    if (!addColumns()) return false;
    for (const char* statement : kIndexes) {
        QSqlQuery q(db_);
        if (!q.exec(QString::fromUtf8(statement))) {
            if (error) *error = q.lastError().text();
            return false;
        }
    }
    for (const QString& statement : areaSchema()) {
        QSqlQuery q(db_);
        if (!q.exec(statement)) {
            if (error) *error = q.lastError().text();
            return false;
        }
    }
    if (!addColumns()) return false;
    return prepareListReads(error);
}

namespace {
// Each list's sort and filters, so that a page is read from the index in
// order and stops after its rows (no scan of the table, no sort of it).
const char* const kListIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_products_list ON products(enterprise_id, is_active, name, id)",
    "CREATE INDEX IF NOT EXISTS idx_products_names ON products(enterprise_id, is_active, name COLLATE NOCASE, id)",
    "CREATE INDEX IF NOT EXISTS idx_product_lots_product ON product_lots(product_id, shop_id, expiry_date)",
    // The lots nearest their expiry, read from the lots' side rather than through every product.
    "CREATE INDEX IF NOT EXISTS idx_product_lots_expiry ON product_lots(enterprise_id, expiry_date)",
    "CREATE INDEX IF NOT EXISTS idx_enterprise_stock_product ON enterprise_stock(product_id)",
    "CREATE INDEX IF NOT EXISTS idx_customers_list ON customers(enterprise_id, last_name COLLATE NOCASE, "
    "first_name COLLATE NOCASE, id)",
    "CREATE INDEX IF NOT EXISTS idx_customers_balance ON customers(enterprise_id, balance DESC, id)",
    // A customer found by e-mail (the demo extras, the portal) without a walk over the enterprise's customers.
    "CREATE INDEX IF NOT EXISTS idx_customers_email ON customers(enterprise_id, email)",
    "CREATE INDEX IF NOT EXISTS idx_sales_customer ON sales(enterprise_id, customer_id, created_at)",
    // A search of the sales finds them by their cashier, the invoices by their customer.
    "CREATE INDEX IF NOT EXISTS idx_sales_employee ON sales(enterprise_id, employee_id)",
    "CREATE INDEX IF NOT EXISTS idx_invoices_customer ON invoices(enterprise_id, customer_id)",
    "CREATE INDEX IF NOT EXISTS idx_sale_payments_created ON sale_payments(created_at)",
    "CREATE INDEX IF NOT EXISTS idx_sale_returns_sale ON sale_returns(sale_id)",
    "CREATE INDEX IF NOT EXISTS idx_invoices_list ON invoices(enterprise_id, issue_date, id)",
    // The dashboard's overdue documents: only the open ones are walked.
    "CREATE INDEX IF NOT EXISTS idx_invoices_open ON invoices(enterprise_id, due_date) WHERE status NOT IN ('paid', 'cancelled', 'draft')",
};
// The tables whose whole-table figures are kept between pages.
const char* const kCountedTables[] = {"products", "product_stock", "product_lots", "enterprise_stock", "customers", "sales",
                                      "sale_items", "sale_payments", "invoices", "categories", "brands", "shops", "employees",
                                      "alert_acks"};
} // namespace

// Each product's stock over every shop, kept by triggers as product_stock is
// written, so that whole-catalogue figures join one row per product instead
// of summing its shops for every product on every count.
const char* const kProductQuantityRefresh =
    "INSERT OR REPLACE INTO product_quantities (product_id, quantity) SELECT %1.product_id, COALESCE(SUM(quantity), 0) "
    "FROM product_stock WHERE product_id = %1.product_id;";
const char* const kProductQuantityTriggers[][3] = {
    {"insert", "INSERT", "NEW"}, {"update", "UPDATE", "NEW OLD"}, {"delete", "DELETE", "OLD"}};

// Each active product's place among the stock alerts, kept by triggers from
// its row, its kept quantity and its acknowledgements: `short` when its stock
// over every shop is at or under its minimum (the dashboard's low-stock list,
// in the order it shows), `kind` 1 when low and 2 when out of stock and not
// acknowledged. Each enterprise's low and out counts follow the kinds, so the
// alert count reads one row instead of counting the catalogue.
// A product's columns of product_alert_state, read from its rows ("p", "pq").
const char* const kAlertStateColumns =
    "p.enterprise_id, COALESCE(pq.quantity, 0), p.name, "
    "COALESCE(p.is_active = 1 AND COALESCE(pq.quantity, 0) <= p.stock_min, 0), "
    "CASE WHEN p.is_active = 1 THEN CASE "
    "WHEN COALESCE(pq.quantity, 0) <= 0 THEN CASE WHEN EXISTS (SELECT 1 FROM alert_acks a WHERE a.enterprise_id = p.enterprise_id "
    "AND a.product_id = p.id AND a.type = 'out' AND a.lot_id IS NULL) THEN 0 ELSE 2 END "
    "WHEN COALESCE(pq.quantity, 0) <= p.stock_min THEN CASE WHEN EXISTS (SELECT 1 FROM alert_acks a WHERE a.enterprise_id = p.enterprise_id "
    "AND a.product_id = p.id AND a.type = 'low' AND a.lot_id IS NULL) THEN 0 ELSE 1 END "
    "ELSE 0 END ELSE 0 END";
// The rows of the products whose ids are %1, updated or added. No conflict
// clause: inside a trigger the outer statement's (the kept quantities' REPLACE)
// would win, and a replaced row would leave the counts behind.
static QString alertStateRefresh(const QString& ids) {
    const QString columns = QString::fromLatin1(kAlertStateColumns);
    return QStringLiteral("UPDATE product_alert_state SET (enterprise_id, quantity, name, short, kind) = (SELECT %1 FROM products p "
                          "LEFT JOIN product_quantities pq ON pq.product_id = p.id WHERE p.id = product_alert_state.product_id) "
                          "WHERE product_id IN (%2) AND EXISTS (SELECT 1 FROM products e WHERE e.id = product_alert_state.product_id); "
                          "INSERT INTO product_alert_state (product_id, enterprise_id, quantity, name, short, kind) SELECT p.id, %1 "
                          "FROM products p LEFT JOIN product_quantities pq ON pq.product_id = p.id WHERE p.id IN (%2) "
                          "AND NOT EXISTS (SELECT 1 FROM product_alert_state x WHERE x.product_id = p.id);")
        .arg(columns, ids);
}
// name, table, event, the ids of the products the written row refreshes.
const char* const kAlertStateTriggers[][4] = {
    {"quantity_insert", "product_quantities", "INSERT", "NEW.product_id"},
    {"quantity_update", "product_quantities", "UPDATE", "OLD.product_id, NEW.product_id"},
    {"quantity_delete", "product_quantities", "DELETE", "OLD.product_id"},
    {"product_insert", "products", "INSERT", "NEW.id"},
    {"product_update", "products", "UPDATE OF id, enterprise_id, name, is_active, stock_min", "NEW.id"},
    {"ack_insert", "alert_acks", "INSERT", "NEW.product_id"},
    {"ack_update", "alert_acks", "UPDATE", "OLD.product_id, NEW.product_id"},
    {"ack_delete", "alert_acks", "DELETE", "OLD.product_id"},
};

// Each sale's `invoiced`: whether a live invoice of its enterprise holds it
// (type 'invoice', not cancelled). The invoice form offers the newest sales
// that none holds; read through the index of the unheld ones, that costs the
// hundred rows it shows instead of a walk over every invoiced sale.
const char* const kSaleHeld = "(EXISTS (SELECT 1 FROM invoices i WHERE i.enterprise_id = sales.enterprise_id AND i.sale_id = sales.id "
                              "AND i.type = 'invoice' AND i.status <> 'cancelled'))";
// The sale of the invoice row %2, written only when its flag changes.
const char* const kSaleInvoicedRefresh = "UPDATE sales SET invoiced = %1 WHERE id = %2.sale_id AND invoiced IS NOT %1;";
// name, event, the rows whose sale is refreshed.
const char* const kSaleInvoicedTriggers[][3] = {{"insert", "INSERT", "NEW"},
                                                {"update", "UPDATE OF sale_id, enterprise_id, type, status", "OLD NEW"},
                                                {"delete", "DELETE", "OLD"}};

namespace {
bool prepareInvoicedSales(QSqlQuery& q, bool fill) {
    if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sales_uninvoiced ON sales(enterprise_id, created_at) "
                               "WHERE invoiced = 0 AND status IN ('completed', 'partially_refunded')")))
        return false;
    for (const auto& [name, event, rows] : kSaleInvoicedTriggers) {
        QString body;
        for (const QString& row : QString::fromLatin1(rows).split(u' '))
            body += QString::fromLatin1(kSaleInvoicedRefresh).arg(QLatin1String(kSaleHeld), row) + u' ';
        if (!q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS sale_invoiced_%1 AFTER %2 ON invoices BEGIN %3END")
                        .arg(QLatin1String(name), QLatin1String(event), body)))
            return false;
    }
    // A store made before the flag: every sale once; the triggers keep it from then on.
    return !fill || q.exec(QStringLiteral("UPDATE sales SET invoiced = 1 WHERE %1").arg(QLatin1String(kSaleHeld)));
}

bool prepareAlertCounts(QSqlQuery& q, bool fill) {
    const char* const statements[] = {
        "CREATE TABLE IF NOT EXISTS product_alert_state (product_id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, "
        "quantity REAL NOT NULL, name TEXT, short INTEGER NOT NULL, kind INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS idx_product_alert_state_short ON product_alert_state(enterprise_id, short, quantity, name)",
        "CREATE TABLE IF NOT EXISTS enterprise_alert_counts (enterprise_id INTEGER PRIMARY KEY, low_count INTEGER NOT NULL DEFAULT 0, "
        "out_count INTEGER NOT NULL DEFAULT 0)",
        // The counts follow every change of a product's kind.
        "CREATE TRIGGER IF NOT EXISTS alert_count_insert AFTER INSERT ON product_alert_state BEGIN "
        "INSERT INTO enterprise_alert_counts (enterprise_id) SELECT NEW.enterprise_id WHERE NOT EXISTS "
        "(SELECT 1 FROM enterprise_alert_counts WHERE enterprise_id = NEW.enterprise_id); "
        "UPDATE enterprise_alert_counts SET low_count = low_count + (NEW.kind = 1), out_count = out_count + (NEW.kind = 2) "
        "WHERE enterprise_id = NEW.enterprise_id; END",
        "CREATE TRIGGER IF NOT EXISTS alert_count_update AFTER UPDATE OF enterprise_id, kind ON product_alert_state BEGIN "
        "UPDATE enterprise_alert_counts SET low_count = low_count - (OLD.kind = 1), out_count = out_count - (OLD.kind = 2) "
        "WHERE enterprise_id = OLD.enterprise_id; "
        "INSERT INTO enterprise_alert_counts (enterprise_id) SELECT NEW.enterprise_id WHERE NOT EXISTS "
        "(SELECT 1 FROM enterprise_alert_counts WHERE enterprise_id = NEW.enterprise_id); "
        "UPDATE enterprise_alert_counts SET low_count = low_count + (NEW.kind = 1), out_count = out_count + (NEW.kind = 2) "
        "WHERE enterprise_id = NEW.enterprise_id; END",
        "CREATE TRIGGER IF NOT EXISTS alert_count_delete AFTER DELETE ON product_alert_state BEGIN "
        "UPDATE enterprise_alert_counts SET low_count = low_count - (OLD.kind = 1), out_count = out_count - (OLD.kind = 2) "
        "WHERE enterprise_id = OLD.enterprise_id; END",
        "CREATE TRIGGER IF NOT EXISTS alert_state_product_delete AFTER DELETE ON products BEGIN "
        "DELETE FROM product_alert_state WHERE product_id = OLD.id; END",
        // A product whose id changed leaves its old row.
        "CREATE TRIGGER IF NOT EXISTS alert_state_product_renumber AFTER UPDATE OF id ON products WHEN OLD.id <> NEW.id BEGIN "
        "DELETE FROM product_alert_state WHERE product_id = OLD.id; END",
    };
    for (const char* statement : statements)
        if (!q.exec(QString::fromUtf8(statement))) return false;
    for (const auto& [name, table, event, products] : kAlertStateTriggers) {
        if (!q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS alert_state_%1 AFTER %2 ON %3 BEGIN %4 END")
                        .arg(QLatin1String(name), QLatin1String(event), QLatin1String(table),
                             alertStateRefresh(QLatin1String(products)))))
            return false;
    }
    // A store made before the table: every product once; the triggers keep them from then on.
    return !fill || q.exec(QStringLiteral("INSERT INTO product_alert_state (product_id, enterprise_id, quantity, name, short, kind) "
                                          "SELECT p.id, %1 FROM products p LEFT JOIN product_quantities pq ON pq.product_id = p.id")
                               .arg(QLatin1String(kAlertStateColumns)));
}
// The folded texts of the large lists' searches (search_folding.h). A source
// whose triggers are new (a store made before them) is filled once. A store
// from before the trigram tables kept every source in one plain table
// (`search_text`, triggers search_<source>_*): its triggers go first, or
// every write of a searched row would fail once the table is gone.
bool prepareFoldedSearch(Database& db, QSqlQuery& q) {
    for (const FoldedSearchSource& s : kFoldedSearchSources)
        for (const char* event : {"insert", "update", "delete"})
            if (!q.exec(QStringLiteral("DROP TRIGGER IF EXISTS search_%1_%2").arg(QLatin1String(s.source), QLatin1String(event))))
                return false;
    if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS search_text"))) return false;
    for (const FoldedSearchSource& s : kFoldedSearchSources) {
        const QString source = QLatin1String(s.source), table = QLatin1String(s.table);
        if (db.columnsOf(table).isEmpty()) continue;
        const QString fts = QStringLiteral("search_fts_") + source;
        if (!q.exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(folded, tokenize = 'trigram')").arg(fts)))
            return false;
        const bool fill = !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = '%1_insert'")
                                         .arg(fts))
                               .isValid();
        const QString expressions = QLatin1String(s.expressions);
        const QString write = QStringLiteral("INSERT OR REPLACE INTO %1 (rowid, folded) VALUES (NEW.id, search_fold(%2)); ")
                                  .arg(fts, expressions);
        const QString drop = QStringLiteral("DELETE FROM %1 WHERE rowid = OLD.id; ").arg(fts);
        const QString triggers[] = {
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON %2 BEGIN %3END").arg(fts, table, write),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF id, %2 ON %3 BEGIN %4%5END")
                .arg(fts, QLatin1String(s.columns), table, drop, write),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON %2 BEGIN %3END").arg(fts, table, drop),
        };
        for (const QString& sql : triggers)
            if (!q.exec(sql)) return false;
        if (fill) {
            QString rows = expressions;
            rows.replace(QStringLiteral("NEW."), QString());
            if (!q.exec(QStringLiteral("DELETE FROM %1").arg(fts)) ||
                !q.exec(QStringLiteral("INSERT INTO %1 (rowid, folded) SELECT id, search_fold(%2) FROM %3").arg(fts, rows, table)))
                return false;
        }
    }
    return true;
}
} // namespace

bool Database::prepareListReads(QString* error) {
    const auto fail = [&](const QSqlQuery& q) {
        if (error) *error = q.lastError().text();
        return false;
    };
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS table_versions (name TEXT PRIMARY KEY, version INTEGER NOT NULL DEFAULT 0)")))
        return fail(q);
    for (const char* statement : kListIndexes) {
        const QString sql = QString::fromUtf8(statement);
        // A table of an area that is not built in this program has no index to make.
        const QString table = sql.section(QLatin1String(" ON "), 1).section(u'(', 0, 0);
        if (columnsOf(table).isEmpty()) continue;
        if (!q.exec(sql)) return fail(q);
    }
    if (!columnsOf(QStringLiteral("product_stock")).isEmpty()) {
        const bool created = columnsOf(QStringLiteral("product_quantities")).isEmpty();
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS product_quantities (product_id INTEGER PRIMARY KEY, quantity REAL NOT NULL DEFAULT 0)")))
            return fail(q);
        // A store made before the table: its stock so far, once; the triggers keep it from then on.
        if (created && !q.exec(QStringLiteral("INSERT OR REPLACE INTO product_quantities (product_id, quantity) "
                                              "SELECT product_id, COALESCE(SUM(quantity), 0) FROM product_stock GROUP BY product_id")))
            return fail(q);
        for (const auto& [name, event, rows] : kProductQuantityTriggers) {
            QString body;
            for (const QString& row : QString::fromLatin1(rows).split(u' ')) body += QString::fromLatin1(kProductQuantityRefresh).arg(row) + u' ';
            if (!q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS product_quantity_%1 AFTER %2 ON product_stock BEGIN %3END")
                            .arg(QLatin1String(name), QLatin1String(event), body)))
                return fail(q);
        }
        const bool fillPlaces = columnsOf(QStringLiteral("product_place_state")).isEmpty();
        if (!preparePlaceFigures(q, fillPlaces)) return fail(q);
        if (!columnsOf(QStringLiteral("alert_acks")).isEmpty()) {
            const bool fill = columnsOf(QStringLiteral("product_alert_state")).isEmpty();
            if (!prepareAlertCounts(q, fill)) return fail(q);
        }
    }
    if (!columnsOf(QStringLiteral("invoices")).isEmpty()) {
        const bool fill = !scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'sale_invoiced_insert'")).isValid();
        if (!prepareInvoicedSales(q, fill)) return fail(q);
    }
    if (!prepareListFigures(*this, q)) return fail(q);
    if (!prepareFoldedSearch(*this, q)) return fail(q);
    for (const char* name : kCountedTables) {
        // The names are the list above, never a request's.
        const QString table = QString::fromLatin1(name);
        if (columnsOf(table).isEmpty()) continue;
        if (!q.exec(QStringLiteral("INSERT OR IGNORE INTO table_versions (name, version) VALUES ('%1', 0)").arg(table))) return fail(q);
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            if (!q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS version_%1_%2 AFTER %3 ON %1 BEGIN UPDATE table_versions SET "
                                       "version = version + 1 WHERE name = '%1'; END")
                            .arg(table, QString::fromLatin1(event).toLower(), QLatin1String(event))))
                return fail(q);
        }
    }
    return true;
}

qint64 Database::versionOf(const QStringList& tables) {
    QStringList marks;
    QVariantList binds;
    for (const QString& t : tables) {
        marks << QStringLiteral("?");
        binds << t;
    }
    return scalar(QStringLiteral("SELECT COALESCE(SUM(version), 0) FROM table_versions WHERE name IN (") + marks.join(u',') +
                      QStringLiteral(")"),
                  binds)
        .toLongLong();
}

QJsonObject Database::figures(const QString& key, const QStringList& tables, const std::function<QJsonObject()>& compute) {
    const qint64 version = versionOf(tables);
    if (const auto it = figures_.constFind(key); it != figures_.cend() && it->version == version) return it->figures;
    const QJsonObject computed = compute();
    // Bounded: many different searches must not grow the process.
    if (figures_.size() >= 512 && !figures_.contains(key)) figures_.clear();
    figures_.insert(key, Figures{version, computed});
    return computed;
}

QString Database::figuresKey(QStringList parts, const QVariantList& binds) {
    for (const QVariant& b : binds) parts << b.toString();
    return parts.join(QChar(0x1f));
}


QStringList& Database::areaSchema() {
    static QStringList statements;
    return statements;
}

bool Database::isEmpty() { return scalar(QStringLiteral("SELECT COUNT(*) FROM enterprises")).toLongLong() == 0; }

namespace {
bool writesTables(const QString& sql) {
    static const char* const verbs[] = {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "ALTER", "DROP"};
    const QString head = sql.trimmed().left(8);
    for (const char* verb : verbs)
        if (head.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
    return false;
}

// SQLite's primary result codes of a store that cannot keep what it is given.
bool isStorageError(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_CANTOPEN);
}
} // namespace

void Database::noteFailure(const QSqlError& error) {
    ++failed_;
    storageFailure_ = isStorageError(error);
    if (storageFailure_) ++failedWrites_;
}

bool Database::refusedByFullDisk(const QString& sql) {
    if (!diskFull_ && writesBeforeFull_ < 0) return false;
    if (!writesTables(sql)) return false;
    if (!diskFull_) {
        if (writesBeforeFull_-- > 0) return false;
        writesBeforeFull_ = -1;
        diskFull_ = fullLasting_;
    }
    qWarning().noquote() << "SQL failed: database or disk is full (simulated) in" << sql.simplified();
    ++failed_;
    ++failedWrites_;
    storageFailure_ = true;
    return true;
}

void Database::simulateFullDisk(int writesLeft, bool lasting) {
    writesBeforeFull_ = writesLeft;
    fullLasting_ = lasting;
    diskFull_ = false;
    if (writesLeft < 0) return;
    if (writesLeft == 0 && lasting) diskFull_ = true;
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db_);
    if (refusedByFullDisk(sql)) return q;
    if (!q.prepare(sql)) {
        qWarning().noquote() << "SQL prepare failed:" << q.lastError().text() << "in" << sql.simplified();
        noteFailure(q.lastError());
        return q;
    }
    if (observer_) observer_(sql, binds);
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) {
        qWarning().noquote() << "SQL failed:" << q.lastError().text() << "in" << sql.simplified();
        noteFailure(q.lastError());
    }
    return q;
}

QSqlQuery Database::execForwardOnly(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (refusedByFullDisk(sql)) return q;
    if (!q.prepare(sql)) {
        qWarning().noquote() << "SQL prepare failed:" << q.lastError().text() << "in" << sql.simplified();
        noteFailure(q.lastError());
        return q;
    }
    if (observer_) observer_(sql, binds);
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) {
        qWarning().noquote() << "SQL failed:" << q.lastError().text() << "in" << sql.simplified();
        noteFailure(q.lastError());
    }
    return q;
}

QVariant Database::nativeHandle() const { return db_.isOpen() && db_.driver() ? db_.driver()->handle() : QVariant(); }

bool Database::run(const QString& sql, const QVariantList& binds) { return exec(sql, binds).isActive(); }

QVariant Database::scalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = readPrepared(sql, binds);
    const QVariant value = q.isActive() && q.next() ? q.value(0) : QVariant();
    keepPrepared(sql, std::move(q));
    return value;
}

QSqlQuery Database::readPrepared(const QString& sql, const QVariantList& binds) {
    if (refusedByFullDisk(sql)) return QSqlQuery(db_);
    QSqlQuery q(db_);
    // Taken out while it runs: a read of the same text meanwhile gets one of its own.
    if (const auto kept = prepared_.find(sql); kept != prepared_.end()) {
        q = std::move(kept.value());
        prepared_.erase(kept);
    } else {
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            qWarning().noquote() << "SQL prepare failed:" << q.lastError().text() << "in" << sql.simplified();
            noteFailure(q.lastError());
            return q;
        }
    }
    if (observer_) observer_(sql, binds);
    for (qsizetype i = 0; i < binds.size(); ++i) q.bindValue(int(i), binds.at(i));
    if (!q.exec()) {
        qWarning().noquote() << "SQL failed:" << q.lastError().text() << "in" << sql.simplified();
        noteFailure(q.lastError());
    }
    return q;
}

void Database::keepPrepared(const QString& sql, QSqlQuery&& q) {
    // One that could not be prepared or run is not kept: the next run prepares it again.
    if (q.lastQuery().isEmpty() || q.lastError().isValid()) return;
    // Reset, it holds nothing of the store while it waits.
    q.finish();
    if (prepared_.size() >= kPreparedKept) prepared_.clear();
    prepared_.insert(sql, std::move(q));
}

QJsonValue Database::toJson(const QVariant& value) {
    if (value.isNull()) return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QJsonValue(value.toLongLong());
    case QMetaType::Double: return QJsonValue(value.toDouble());
    case QMetaType::Bool: return QJsonValue(value.toBool());
    default: return QJsonValue(value.toString());
    }
}

QJsonArray Database::rows(const QString& sql, const QVariantList& binds) {
    QJsonArray out;
    QSqlQuery q = readPrepared(sql, binds);
    if (q.isActive()) {
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
        while (q.next()) {
            QJsonObject o;
            for (int i = 0; i < names.size(); ++i) o.insert(names.at(i), toJson(q.value(i)));
            out.append(o);
        }
    }
    keepPrepared(sql, std::move(q));
    return out;
}

std::optional<QJsonObject> Database::row(const QString& sql, const QVariantList& binds) {
    const QJsonArray all = rows(sql, binds);
    if (all.isEmpty()) return std::nullopt;
    return all.first().toObject();
}

qint64 Database::insert(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = exec(sql, binds);
    if (!q.isActive()) return -1;
    return q.lastInsertId().toLongLong();
}

QSqlQuery Database::prepare(const QString& sql) {
    QSqlQuery q(db_);
    if (!q.prepare(sql))
        qWarning().noquote() << "SQL prepare failed:" << q.lastError().text() << "in" << sql.simplified();
    return q;
}

QStringList Database::columnsOf(const QString& table) {
    QStringList out;
    // PRAGMA takes no bound values; table names are the code's own.
    QSqlQuery info(db_);
    info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.next()) out << info.value(1).toString();
    return out;
}

bool Database::transaction() {
    const bool ok = depth_ == 0 ? db_.transaction() : run(QStringLiteral("SAVEPOINT nested_%1").arg(depth_));
    if (ok) ++depth_;
    return ok;
}

bool Database::transaction(const std::function<bool()>& work) {
    if (!transaction()) return false;
    if (!work()) {
        rollback();
        return false;
    }
    return commit();
}

bool Database::commit() {
    if (depth_ <= 0) return false;
    --depth_;
    if (depth_ > 0) return run(QStringLiteral("RELEASE nested_%1").arg(depth_));
    if (diskFull_) {
        qWarning() << "SQL commit failed: database or disk is full (simulated)";
        ++failed_;
        storageFailure_ = true;
    } else if (db_.commit()) {
        return true;
    } else {
        qWarning().noquote() << "SQL commit failed:" << db_.lastError().text();
        noteFailure(db_.lastError());
    }
    db_.rollback();
    return false;
}

void Database::rollback() {
    if (depth_ <= 0) return;
    --depth_;
    if (depth_ == 0) {
        db_.rollback();
        return;
    }
    run(QStringLiteral("ROLLBACK TO nested_%1").arg(depth_));
    run(QStringLiteral("RELEASE nested_%1").arg(depth_));
}
