/*
 * Turns declared resource specs into database tables and HTTP endpoints. Registering a spec stores
 * it in a shared registry and routes its endpoint to one handler, while table creation later walks
 * that registry, so specs must be registered before the tables are made. For a request, the
 * handler checks the employee, the extra actions, the method, the rights and the body in that
 * order, then hands over to a per-request object that lists, shows, creates, updates or removes
 * rows. The SQL text comes from the spec; request values either go in as binds or pick among the
 * spec's own pieces. Reads and writes go through the tenant scope, and writes are validated column
 * by column before a transaction opens.
 */
#include "resource_engine.h"

#include "search_folding.h"

#include "checked_number.h"

#include <QDate>
#include <QDebug>
#include <QRegularExpression>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- declarations

ResourceColumn ResourceColumn::text(const QString& name, int maxLength) {
    ResourceColumn c;
    c.name = name;
    c.maxLength = maxLength;
    return c;
}
ResourceColumn ResourceColumn::integer(const QString& name) {
    ResourceColumn c;
    c.name = name;
    c.type = Type::Integer;
    c.whole = true;
    // 2^53 (9007199254740992) is the limit up to which a double holds each whole number exactly.
    // Values are checked as doubles before the cast to qint64, so a higher bound could let a
    // neighbouring number be stored. The minimum stays at the declared default of 0.
    c.maximum = double(qint64(1) << 53);
    return c;
}
ResourceColumn ResourceColumn::number(const QString& name) {
    ResourceColumn c;
    c.name = name;
    c.type = Type::Number;
    return c;
}
ResourceColumn ResourceColumn::flag(const QString& name, bool byDefault) {
    ResourceColumn c;
    c.name = name;
    c.type = Type::Flag;
    // The default also makes the column NOT NULL in resourceColumnDeclaration, so a flag is stored
    // as 0 or 1 and conditions such as "= 1" need no NULL case.
    c.sqlDefault = byDefault ? QStringLiteral("1") : QStringLiteral("0");
    return c;
}
ResourceColumn ResourceColumn::date(const QString& name) {
    ResourceColumn c;
    c.name = name;
    c.type = Type::Date;
    return c;
}
ResourceColumn ResourceColumn::reference(const QString& name, const QString& table) {
    ResourceColumn c;
    c.name = name;
    c.type = Type::Integer;
    // Naming the table has four effects: a REFERENCES clause, an index with enterprise_id, an
    // ownership check in readBody, and a refusal to remove a row of that table while this column
    // points at it.
    c.references = table;
    c.whole = true;
    c.maximum = double(qint64(1) << 53);
    return c;
}

bool ResourceListQuery::flag(const QString& key) const { return wire::flag(QJsonValue(value(key))); }
QString ResourceListQuery::value(const QString& key) const {
    // Without a request the value reads as empty, so flag() and id() can be called on a query
    // object that has none.
    return request ? request->queryValue(key).trimmed() : QString();
}
qint64 ResourceListQuery::id(const QString& key) const {
    const qint64 v = wire::integer(QJsonValue(value(key)));
    return v > 0 ? v : 0;
}

// The bind is added just when the condition is returned. A filter that pushed a bind and then gave
// an empty text would shift the later "?" values by one.
ResourceFilter ResourceFilter::equalsId(const QString& param, const QString& column) {
    return {param, false, [column](const QString& value, const ResourceListQuery&, QVariantList& binds) {
                const qint64 id = wire::integer(QJsonValue(value));
                if (id <= 0) return QString();
                binds << id;
                return column + QStringLiteral(" = ?");
            }};
}
ResourceFilter ResourceFilter::equalsText(const QString& param, const QString& column) {
    return {param, false, [column](const QString& value, const ResourceListQuery&, QVariantList& binds) {
                if (value.isEmpty()) return QString();
                binds << value;
                return column + QStringLiteral(" = ?");
            }};
}
ResourceFilter ResourceFilter::choice(const QString& param, const QList<QPair<QString, QString>>& conditions) {
    return {param, false, [conditions](const QString& value, const ResourceListQuery&, QVariantList&) {
                // An unknown value falls through to the empty text, which list() takes as no
                // condition: the request's value picks SQL but is never pasted into it.
                for (const auto& [key, sql] : conditions)
                    if (key == value) return sql;
                return QString();
            }};
}

QString resourceLikePattern(const QString& text) {
    QString escaped = text;
    // The backslash has to be doubled first, or it would double the ones added for the wildcards.
    // For example "50%_a" becomes "50\%\_a", and the pattern returned is "%50\%\_a%".
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// ---------------------------------------------------------------- registry and schema

QList<ResourceSpec>& resourceRegistry() {
    // A local static is built at the first call, so the list exists whichever code registers
    // first. Callers get the list itself, not a copy.
    static QList<ResourceSpec> all;
    return all;
}

// A second registration of the same file takes the first one's place in the list, so the registry
// keeps one spec per file and its order. The route keeps its own copy of the spec: changing a
// registry entry later alters what the table creation and remove() see, not what the route runs.
void registerResource(BackendContext& ctx, ResourceSpec spec) {
    QList<ResourceSpec>& all = resourceRegistry();
    // Copied out because the spec is moved into the lambda in the same call that passes the file
    // name.
    const QString file = spec.file;
    bool replaced = false;
    for (ResourceSpec& existing : all)
        if (existing.file == file) {
            existing = spec;
            replaced = true;
        }
    if (!replaced) all.append(spec);
    ctx.route(file, [spec = std::move(spec)](BackendContext& c, const ApiRequest& r) { return handleResource(spec, c, r); });
}

namespace {

// Flags are stored as 0 or 1, and dates as ISO text (2024-05-17), whose text order is also the
// date order.
QString resourceSqlType(const ResourceColumn& c) {
    switch (c.type) {
    case ResourceColumn::Type::Integer:
    case ResourceColumn::Type::Flag: return QStringLiteral("INTEGER");
    case ResourceColumn::Type::Number: return QStringLiteral("REAL");
    case ResourceColumn::Type::Text:
    case ResourceColumn::Type::Date: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// A column added to an existing table may only be NOT NULL with a default.
QString resourceColumnDeclaration(const ResourceColumn& c, bool added) {
    QString d = c.name + u' ' + resourceSqlType(c);
    // A required column without a default is NOT NULL in a new table but nullable when added to an
    // old one, whose rows have no value for it. There, readBody alone enforces the requirement. A
    // number with default "0" gives "stock REAL NOT NULL DEFAULT 0" in both cases.
    const bool notNull = !c.sqlDefault.isEmpty() || (c.required && !added);
    if (notNull) d += QStringLiteral(" NOT NULL");
    if (!c.sqlDefault.isEmpty()) d += QStringLiteral(" DEFAULT ") + c.sqlDefault;
    if (!c.references.isEmpty()) d += QStringLiteral(" REFERENCES ") + c.references + QStringLiteral("(id)");
    return d;
}

bool resourceSchemaRun(Database& db, const QString& sql, QString* error) {
    QSqlQuery q = db.exec(sql);
    if (q.isActive()) return true;
    if (error) *error = QStringLiteral("cannot run: ") + sql;
    return false;
}

} // namespace

// The steps run as table, then missing columns, then indexes, since an index may name a column
// that was just added. It stops at the first failure with the SQL in *error. It can be run again
// at each start, as each step leaves alone what is already there.
bool createResourceTable(Database& db, const ResourceSpec& spec, QString* error) {
    QStringList declarations{QStringLiteral("id INTEGER PRIMARY KEY"),
                             QStringLiteral("enterprise_id INTEGER NOT NULL REFERENCES enterprises(id)")};
    for (const ResourceColumn& c : spec.columns) declarations << resourceColumnDeclaration(c, false);
    if (!resourceSchemaRun(db, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + spec.table + QStringLiteral(" (") +
                                   declarations.join(QStringLiteral(", ")) + u')',
                           error))
        return false;
    // A data folder made before a column was declared gets it now.
    const QStringList present = db.columnsOf(spec.table);
    for (const ResourceColumn& c : spec.columns)
        if (!present.contains(c.name) &&
            !resourceSchemaRun(db, QStringLiteral("ALTER TABLE ") + spec.table + QStringLiteral(" ADD COLUMN ") +
                                       resourceColumnDeclaration(c, true),
                               error))
            return false;
    QStringList indexed{QStringLiteral("enterprise_id")};
    // Each index starts with enterprise_id because the list, detail and reference queries are
    // limited to one enterprise first.
    for (const ResourceColumn& c : spec.columns)
        if (!c.references.isEmpty()) indexed << QStringLiteral("enterprise_id, ") + c.name;
    for (const QString& cols : spec.indexes) indexed << QStringLiteral("enterprise_id, ") + cols;
    for (const QString& cols : indexed) {
        // The name is built from the columns, with each run of other characters turned into one
        // underscore: "enterprise_id, brand_id" on products gives
        // idx_products_enterprise_id_brand_id. IF NOT EXISTS goes by this name, so a different
        // column list makes a new index and leaves the old one in place.
        QString name = QStringLiteral("idx_") + spec.table + u'_' + (cols == u"enterprise_id" ? QStringLiteral("enterprise") : cols);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        if (!resourceSchemaRun(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ") + name + QStringLiteral(" ON ") + spec.table +
                                       u'(' + cols + u')',
                               error))
            return false;
    }
    return true;
}

bool createResourceTables(Database& db, QString* error) {
    for (const ResourceSpec& spec : resourceRegistry())
        if (!createResourceTable(db, spec, error)) return false;
    return true;
}

// ---------------------------------------------------------------- the handler

namespace {

ApiReply resourceInvalid(const QString& field, const QString& error) {
    return ApiReply::fail(422, error, {{"field", field}});
}

QString resourceLabel(const ResourceColumn& c) { return c.label.isEmpty() ? c.name : c.label; }

// With 15 significant digits the default maximum reads 1000000000000 in the error text; the usual
// 6 would print 1e+12.
QString resourceNumberText(double v) { return QString::number(v, 'g', 15); }

// The column's number in *out, or the refusal naming the field: not a number,
// a fraction where a whole number is asked, or outside the column's range.
std::optional<ApiReply> resourceNumberRefused(const ResourceColumn& c, const QJsonValue& v, double* out) {
    const QString label = resourceLabel(c);
    // Read first with a very wide range, so that a value that is no number and a number out of the
    // column's range get different messages. With a range of 0 to 10, "abc" is invalid, while 12
    // is told the bounds.
    const std::optional<double> any = wire::readNumber(v, wire::NumberRange::between(-1e300, 1e300));
    if (!any) return resourceInvalid(c.name, QStringLiteral("Valeur invalide pour « %1 »").arg(label));
    if (c.whole && *any != std::floor(*any))
        return resourceInvalid(c.name, QStringLiteral("« %1 » : nombre entier attendu").arg(label));
    if (!wire::readNumber(v, wire::NumberRange::between(c.minimum, c.maximum)))
        return resourceInvalid(c.name, QStringLiteral("« %1 » : valeur comprise entre %2 et %3 attendue")
                                           .arg(label, resourceNumberText(c.minimum), resourceNumberText(c.maximum)));
    *out = *any;
    return std::nullopt;
}

// A {name} without an expression stays as written. The pieces are replaced in hash order, which is
// not fixed, so one expression must not rely on another being expanded inside it.
QString resourceExpand(QString sql, const ResourceListQuery& q) {
    for (auto it = q.expressions.cbegin(); it != q.expressions.cend(); ++it)
        sql.replace(u'{' + it.key() + u'}', it.value());
    return sql;
}

// A plain column gets the main table's alias, so that it stays unambiguous beside the joins:
// "name" becomes "t.name". A text with a dot or a parenthesis is already qualified or an
// expression and is kept.
QString resourceQualified(const QString& column) {
    return column.contains(u'.') || column.contains(u'(') ? column : QStringLiteral("t.") + column;
}

// An empty right means that any employee passes. That is why handleResource has to refuse writes
// on a resource without a manage right before it asks here.
bool resourceRightGranted(const Identity& who, const QString& right, const QStringList& alternatives = {}) {
    if (right.isEmpty()) return true;
    if (who.can(right)) return true;
    for (const QString& other : alternatives)
        if (who.can(other)) return true;
    return false;
}

// Serves one request. It holds references to the spec and the context, so it must not outlive the
// handler call that made them.
class ResourceRun {
public:
    ResourceRun(const ResourceSpec& spec, ResourceContext& rc) : spec_(spec), rc_(rc) {
        // The request is set before prepare runs, because prepare may read the query to choose its
        // expressions. Both come before any SQL is built, since the computed columns, filters and
        // sorts paste those expressions.
        query_.request = &rc.request;
        if (spec_.prepare) spec_.prepare(query_);
    }

    ApiReply list();
    ApiReply detail(qint64 id);
    ApiReply create();
    ApiReply update();
    ApiReply remove();

private:
    QString selectList() const;
    QString from() const { return QStringLiteral(" FROM ") + spec_.table + QStringLiteral(" t ") + spec_.joins; }
    QString baseWhere() const;
    std::optional<QJsonObject> fetch(qint64 id);
    QJsonObject presented(QJsonObject row);
    // Reads the body's columns into values; a reply when a field does not validate.
    std::optional<ApiReply> readBody(std::optional<qint64> id, QVariantMap& values);
    qint64 idOfRequest() const;

    const ResourceSpec& spec_;
    ResourceContext& rc_;
    ResourceListQuery query_;
};

QString ResourceRun::selectList() const {
    QStringList cols{QStringLiteral("t.id")};
    for (const ResourceColumn& c : spec_.columns) cols << QStringLiteral("t.") + c.name;
    // The alias becomes the key in the answer's row. Computed SQL cannot hold a "?": the binds
    // passed with the query belong to the WHERE and to LIMIT and OFFSET, and this text stands
    // before them.
    for (const auto& [key, sql] : spec_.computed) cols << resourceExpand(sql, query_) + QStringLiteral(" AS ") + key;
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "));
}

// Shared by the list and by fetch(), so a soft-deleted row is missing from the list and also
// answers as not found to a detail, an update or a second delete.
QString ResourceRun::baseWhere() const {
    QString where = QStringLiteral(" WHERE t.enterprise_id = {tenant}");
    if (!spec_.softDelete.isEmpty()) where += QStringLiteral(" AND t.") + spec_.softDelete + QStringLiteral(" = 1");
    return where;
}

QJsonObject ResourceRun::presented(QJsonObject row) {
    if (spec_.present) return spec_.present(rc_, std::move(row));
    return row;
}

// The body's id wins over the query's, so a DELETE can send either. An id at or under 0 is left to
// fetch(), which finds nothing for it.
qint64 ResourceRun::idOfRequest() const {
    const qint64 fromBody = wire::integer(rc_.request.json().value(QStringLiteral("id")));
    if (fromBody > 0) return fromBody;
    return wire::integer(QJsonValue(rc_.request.queryValue(QStringLiteral("id"))));
}

ApiReply ResourceRun::list() {
    const ApiRequest& req = rc_.request;
    // Page 0, negative or text reads as the first page; per_page stays within the resource's bound.
    query_.page = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("page"))), 1), 1000000);
    query_.perPage = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("per_page"))), spec_.defaultPerPage),
                                   spec_.maxPerPage);
    query_.search = req.queryValue(QStringLiteral("q")).trimmed();

    QString where = baseWhere();
    // The binds must be appended in the order their "?" appear in the WHERE: the search first,
    // then the filters in the spec's order.
    QVariantList binds;
    // Folded search takes precedence: when a spec declares both, the LIKE columns are not used.
    if (!query_.search.isEmpty() && spec_.foldedSearch) {
        const FoldedSearch found = foldedSearch(spec_.foldedSearch, query_.search);
        where += QStringLiteral(" AND ") + found.in(QStringLiteral("t.id"));
        binds << found.bind;
    } else if (!query_.search.isEmpty() && !spec_.search.isEmpty()) {
        QStringList any;
        for (const QString& column : spec_.search) {
            any << resourceQualified(column) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            binds << resourceLikePattern(query_.search);
        }
        where += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + u')';
    }
    for (const ResourceFilter& f : spec_.filters) {
        if (!f.always && !req.hasQuery(f.param)) continue;
        const QString condition = f.condition(req.queryValue(f.param).trimmed(), query_, binds);
        if (!condition.isEmpty()) where += QStringLiteral(" AND (") + resourceExpand(condition, query_) + u')';
    }
    // Set once the filters are done, so that the stats, kept count and meta functions can query
    // exactly the listed rows. Filters run before this and find these three still empty.
    query_.from = from();
    query_.where = where;
    query_.binds = binds;

    // ORDER BY only from the resource's own table; anything else is the default order.
    QString order = spec_.sorts.isEmpty() ? QStringLiteral("t.id") : spec_.sorts.first().second;
    const QString asked = req.queryValue(QStringLiteral("sort"));
    for (const auto& [key, sql] : spec_.sorts)
        if (key == asked) order = sql;
    // The id breaks ties. Without it, rows equal on the sort could change order between two
    // queries, and a row might show on two pages or on none.
    order = resourceExpand(order, query_) + QStringLiteral(", t.id");

    TenantScope& scope = rc_.scope;
    // The count and the figures go over every matching row: kept between the
    // pages of the same list until the table is written again.
    const bool withStats = spec_.stats && (spec_.statsFlag.isEmpty() || query_.flag(spec_.statsFlag));
    // Put in a lambda so that the kept figures can skip the work altogether. It captures local
    // variables by reference and is run before list() returns.
    const auto countAndStats = [&] {
        const std::optional<qint64> kept = spec_.keptCount ? spec_.keptCount(rc_, query_) : std::nullopt;
        QJsonObject o{{"total", kept ? *kept : scope.scalar(QStringLiteral("SELECT COUNT(*)") + from() + where, binds).toLongLong()}};
        if (withStats) o.insert("stats", spec_.stats(rc_, query_));
        return o;
    };
    QJsonObject figures;
    if (!spec_.figuresTables.isEmpty()) {
        // Keyed by everything the figures read, the caller included (figures may
        // count only the shops the employee works in).
        QStringList key{spec_.file, QString::number(scope.enterpriseId()), rc_.who.kind, QString::number(rc_.who.userId), where,
                        QDate::currentDate().toString(Qt::ISODate), withStats ? QStringLiteral("stats") : QString()};
        // A hash gives its keys in no fixed order. Sorting them makes the same request build the
        // same key; otherwise kept figures would be missed. The date in the key keeps yesterday's
        // figures from answering today.
        QStringList names = query_.expressions.keys();
        names.sort();
        for (const QString& name : names) key << name << query_.expressions.value(name);
        figures = rc_.ctx.db.figures(Database::figuresKey(key, binds), spec_.figuresTables, countAndStats);
    } else {
        figures = countAndStats();
    }
    const qint64 total = figures.value("total").toInteger();
    // The limit and offset binds come after those of the WHERE. Page 3 with 20 rows per page skips
    // (3 - 1) * 20 = 40 rows.
    const QJsonArray rows = scope.rows(selectList() + from() + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT ? OFFSET ?"),
                                       binds + QVariantList{query_.perPage, (query_.page - 1) * query_.perPage});
    QJsonArray data;
    if (spec_.presentPage) {
        data = spec_.presentPage(rc_, rows);
    } else {
        for (const QJsonValue& v : rows) data.append(presented(v.toObject()));
    }

    QJsonObject answer{{"data", data}};
    // The page count is rounded up: 41 rows at 20 per page give (41 + 19) / 20 = 3. An empty list
    // still reports one page.
    if (spec_.listPagination)
        answer.insert("pagination", QJsonObject{{"total", total},
                                                {"page", query_.page},
                                                {"per_page", query_.perPage},
                                                {"total_pages", qMax<qint64>(1, (total + query_.perPage - 1) / query_.perPage)}});
    if (withStats) answer.insert("stats", figures.value("stats").toObject());
    if (spec_.meta && query_.flag(QStringLiteral("meta"))) answer.insert("meta", spec_.meta(rc_, query_));
    if (spec_.extras) spec_.extras(rc_, answer);
    return ApiReply::okWith(answer);
}

// Uses the same columns, joins and conditions as the list, so a row of another enterprise looks
// the same as one that does not exist. Update and remove call it first to answer 404 before they
// do anything else.
std::optional<QJsonObject> ResourceRun::fetch(qint64 id) {
    if (id <= 0) return std::nullopt;
    return rc_.scope.row(selectList() + from() + baseWhere() + QStringLiteral(" AND t.id = ?"), {id});
}

ApiReply ResourceRun::detail(qint64 id) {
    const auto row = fetch(id);
    if (!row) return replies::notFound(spec_.texts.notFound);
    QJsonObject data = presented(*row);
    // Children are read after the parent was found for this enterprise. For a child table without
    // enterprise_id, that earlier check is what ties the rows to the tenant.
    for (const ResourceChild& child : spec_.children) {
        // The parent is the enterprise's own; a child table without enterprise_id hangs off it.
        const QString tail = QStringLiteral("ORDER BY ") + child.order;
        data.insert(child.key,
                    TenantScope::isTenantTable(rc_.ctx.db, child.table)
                        ? rc_.scope.select(child.table, child.column + QStringLiteral(" = ?"), {id}, child.columns, tail)
                        : rc_.ctx.db.rows(QStringLiteral("SELECT ") + child.columns + QStringLiteral(" FROM ") + child.table +
                                              QStringLiteral(" WHERE ") + child.column + QStringLiteral(" = ? ") + tail,
                                          {id}));
    }
    QJsonObject answer{{"data", data}};
    if (spec_.extras) spec_.extras(rc_, answer);
    return ApiReply::okWith(answer);
}

// Walks the declared columns, not the body, so unknown and read-only keys are ignored. No id means
// a create. The first refusal ends the reading and may leave values half filled, so callers drop
// it then.
std::optional<ApiReply> ResourceRun::readBody(std::optional<qint64> id, QVariantMap& values) {
    const QJsonObject body = rc_.request.json();
    for (const ResourceColumn& c : spec_.columns) {
        if (c.readOnly) continue;
        const QString label = resourceLabel(c);
        // A field left out of an update stays out of values and keeps what is stored, so a partial
        // body is enough. On a create, it is refused if required.
        if (!body.contains(c.name)) {
            if (c.required && !id) return resourceInvalid(c.name, QStringLiteral("Le champ « %1 » est obligatoire").arg(label));
            continue;
        }
        const QJsonValue v = body.value(c.name);
        // Null and blank text both count as emptying the field. A flag then becomes 0, a column
        // with a default is left out, and the others are set to NULL.
        const bool empty = v.isNull() || v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty());
        if (empty) {
            if (c.required) return resourceInvalid(c.name, QStringLiteral("Le champ « %1 » est obligatoire").arg(label));
            if (c.type == ResourceColumn::Type::Flag) values.insert(c.name, 0);
            else if (!c.sqlDefault.isEmpty()) continue; // a NOT NULL column keeps its value
            else values.insert(c.name, QVariant());
            continue;
        }
        const QString wrong = QStringLiteral("Valeur invalide pour « %1 »").arg(label);
        switch (c.type) {
        case ResourceColumn::Type::Text: {
            if (!v.isString() && !v.isDouble()) return resourceInvalid(c.name, wrong);
            QString text = wire::text(v).trimmed();
            // Spaces go before the length is checked, so "3 017620 422003" counts as 13
            // characters, not 15. The text was not blank, so something remains.
            if (c.code) text.removeIf([](QChar ch) { return ch.isSpace(); });
            if (c.maxLength > 0 && text.size() > c.maxLength)
                return resourceInvalid(c.name, QStringLiteral("« %1 » : %2 caractères au plus").arg(label).arg(c.maxLength));
            values.insert(c.name, text);
            break;
        }
        case ResourceColumn::Type::Integer: {
            if (!c.references.isEmpty()) {
                // Any id that is no whole number above 0 names nothing.
                const std::optional<qint64> id = wire::readInteger(v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
                if (!id) return resourceInvalid(c.name, wrong);
                const qint64 n = *id;
                // Zero means no reference, as a form sends for an empty choice, and is stored as
                // NULL instead of being looked up.
                if (n == 0) {
                    if (c.required) return resourceInvalid(c.name, QStringLiteral("Le champ « %1 » est obligatoire").arg(label));
                    values.insert(c.name, QVariant());
                    break;
                }
                // Another enterprise's id is unknown here, exactly like one that does not exist.
                if (n < 0 || !rc_.scope.owns(c.references, n))
                    return resourceInvalid(c.name, QStringLiteral("« %1 » : élément introuvable").arg(label));
                values.insert(c.name, n);
                break;
            }
            double n = 0;
            if (auto refused = resourceNumberRefused(c, v, &n)) return refused;
            values.insert(c.name, static_cast<qint64>(n)); // whole and within ±2^53: checked
            break;
        }
        case ResourceColumn::Type::Number: {
            double d = 0;
            if (auto refused = resourceNumberRefused(c, v, &d)) return refused;
            values.insert(c.name, d);
            break;
        }
        case ResourceColumn::Type::Flag: values.insert(c.name, wire::flag(v) ? 1 : 0); break;
        case ResourceColumn::Type::Date: {
            // The first ten characters are the date, so "2024-05-17T10:30:00" is stored as
            // "2024-05-17". An impossible day such as 2024-02-30 is refused.
            const QDate d = QDate::fromString(wire::text(v).trimmed().left(10), Qt::ISODate);
            if (!d.isValid()) return resourceInvalid(c.name, wrong);
            values.insert(c.name, d.toString(Qt::ISODate));
            break;
        }
        }
        // NULL is exempt, so many rows may leave a unique column empty. An update leaves out its
        // own row by id; a create passes 0, which create() never accepts as a row's id. Where the
        // resource has soft delete, a deleted row frees its value.
        if (c.unique && values.value(c.name).isValid()) {
            const qint64 clash = rc_.scope.count(spec_.table, QStringLiteral("lower(") + c.name + QStringLiteral(") = lower(?) AND id <> ?") +
                                                     (spec_.softDelete.isEmpty() ? QString() : QStringLiteral(" AND ") + spec_.softDelete + QStringLiteral(" = 1")),
                                                 {values.value(c.name), id.value_or(0)});
            if (clash > 0) return resourceInvalid(c.name, spec_.texts.duplicate);
        }
    }
    // Runs after the columns, so it sees values already converted and checked. What it sets itself
    // does not go through the column rules again.
    if (spec_.validate) {
        const QString error = spec_.validate(rc_, body, id, values);
        if (!error.isEmpty()) return ApiReply::fail(422, error);
    }
    return std::nullopt;
}

ApiReply ResourceRun::create() {
    QVariantMap values;
    if (auto failure = readBody(std::nullopt, values)) return *failure;
    WriteTransaction write(rc_.ctx.db);
    const qint64 id = rc_.scope.insert(spec_.table, values);
    if (id <= 0 || !write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    // The row is read back after the commit, so the answer also carries the defaults and the
    // computed columns that the body did not send.
    return ApiReply::ok(presented(fetch(id).value_or(QJsonObject{})), spec_.texts.created);
}

// The row is looked up before the body is validated, so an unknown id answers 404 even when the
// fields are wrong too. The id is then passed on to keep the unique check from clashing with the
// row itself.
ApiReply ResourceRun::update() {
    const qint64 id = idOfRequest();
    if (!fetch(id)) return replies::notFound(spec_.texts.notFound);
    QVariantMap values;
    if (auto failure = readBody(id, values)) return *failure;
    WriteTransaction write(rc_.ctx.db);
    if (!rc_.scope.update(spec_.table, id, values)) return replies::notFound(spec_.texts.notFound);
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::ok(presented(fetch(id).value_or(QJsonObject{})), spec_.texts.updated);
}

// The search for references covers the whole registry, this resource included, so a parent with
// children in its own table is kept. It runs for soft deletes as well, and adds no soft-delete
// condition of its own on the pointing rows.
ApiReply ResourceRun::remove() {
    const qint64 id = idOfRequest();
    if (!fetch(id)) return replies::notFound(spec_.texts.notFound);
    // Rows of any resource that point here keep the row alive.
    for (const ResourceSpec& other : resourceRegistry())
        for (const ResourceColumn& c : other.columns)
            if (c.references == spec_.table && rc_.scope.count(other.table, c.name + QStringLiteral(" = ?"), {id}) > 0)
                return ApiReply::fail(409, spec_.texts.inUse);
    WriteTransaction write(rc_.ctx.db);
    const bool done = spec_.softDelete.isEmpty() ? rc_.scope.remove(spec_.table, id)
                                                 : rc_.scope.update(spec_.table, id, {{spec_.softDelete, 0}});
    // The row was there a moment ago: a refusal now is a table outside the
    // resources that still points at it.
    if (!done) return ApiReply::fail(409, spec_.texts.inUse);
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Suppression impossible"));
    return ApiReply::okWith({{"message", spec_.texts.deleted}});
}

} // namespace

ApiReply handleResource(const ResourceSpec& spec, BackendContext& ctx, const ApiRequest& request) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(request, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    ResourceContext rc{ctx, request, *who, scope};
    const bool read = request.method == "GET";

    // Actions come before the general method and rights checks, so a resource without a manage
    // right can still offer one. The first action whose method and query key both match answers
    // the request.
    for (const ResourceAction& action : spec.actions) {
        if (action.method != request.method || !request.hasQuery(action.trigger)) continue;
        const QString right = !action.right.isEmpty() ? action.right : read ? spec.viewRight : spec.manageRight;
        // The alternative view rights count just for a GET action that names no right of its own;
        // an explicit right must be held itself.
        if (!resourceRightGranted(*who, right, read && action.right.isEmpty() ? spec.alsoViewRights : QStringList{}))
            return replies::forbidden();
        if (!read && !request.bodyIsValidJson()) return replies::badJson();
        return action.run(rc);
    }

    if (!read && request.method != "POST" && request.method != "PUT" && request.method != "DELETE")
        return replies::methodNotAllowed();
    // Must stand before the rights check, where an empty manage right would be granted to any
    // employee.
    if (!read && spec.manageRight.isEmpty()) return replies::methodNotAllowed();
    if (!resourceRightGranted(*who, read ? spec.viewRight : spec.manageRight, read ? spec.alsoViewRights : QStringList{}))
        return replies::forbidden();
    if (!read && !request.bodyIsValidJson()) return replies::badJson();

    // Built after the refusals, so the spec's prepare does not run for a request that is turned
    // away.
    ResourceRun run(spec, rc);
    if (read) {
        // The key's presence decides, not its value: an id of 0 leads to a 404 and not to the
        // whole list.
        if (request.hasQuery(QStringLiteral("id")))
            return run.detail(wire::integer(QJsonValue(request.queryValue(QStringLiteral("id")))));
        return run.list();
    }
    if (request.method == "POST") return run.create();
    if (request.method == "PUT") return run.update();
    // DELETE is the one method left here, since the others were answered or refused above.
    return run.remove();
}
