#pragma once

// One declared resource gives its endpoint file: list, detail, create,
// update, delete, extra actions, validation with JSON errors, and the table.
// See the README's "Adding a resource".
#include "backend_context.h"
#include "tenant_scope.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One column of a resource's table. Names and SQL are the code's own.
struct ResourceColumn {
    enum class Type { Text, Integer, Number, Flag, Date };
    QString name;
    Type type = Type::Text;
    bool required = false;  // a create needs it, an update may not empty it
    bool readOnly = false;  // never taken from a body
    bool unique = false;    // one per enterprise, case ignored
    QString references;     // a tenant table whose id this holds
    QString sqlDefault;     // SQL default, e.g. "0" or "'pièce'"
    int maxLength = 0;      // texts; 0 for none
    QString label;          // in error texts; the name when empty
    // Numbers and integers: no business stores a negative quantity or amount,
    // so the default range starts at 0; a column that may go below says so.
    double minimum = 0;
    double maximum = 1e12;
    bool whole = false;     // integers always; a number column may ask for it
    // A code read by scanners (a barcode): stored without the spaces typed
    // to group its digits, so that a scan finds it.
    bool code = false;

    static ResourceColumn text(const QString& name, int maxLength = 255);
    static ResourceColumn integer(const QString& name);
    static ResourceColumn number(const QString& name);
    static ResourceColumn flag(const QString& name, bool byDefault);
    static ResourceColumn date(const QString& name);
    static ResourceColumn reference(const QString& name, const QString& table);
    ResourceColumn& isRequired() { required = true; return *this; }
    ResourceColumn& isReadOnly() { readOnly = true; return *this; }
    ResourceColumn& isUnique() { unique = true; return *this; }
    ResourceColumn& defaultsTo(const QString& sql) { sqlDefault = sql; return *this; }
    ResourceColumn& labelled(const QString& text) { label = text; return *this; }
    ResourceColumn& within(double lo, double hi) { minimum = lo; maximum = hi; return *this; }
    ResourceColumn& wholeNumber() { whole = true; return *this; }
    ResourceColumn& isCode() { code = true; return *this; }
};

// What a list request asked for, once read and bounded.
struct ResourceListQuery {
    const ApiRequest* request = nullptr;
    qint64 page = 1;
    qint64 perPage = 20;
    QString search;
    QString from;        // " FROM <table> t <joins>"
    QString where;       // " WHERE t.enterprise_id = {tenant} AND ...": with from, the listed rows
    QVariantList binds;
    // Named SQL pieces of this request (set by the spec's prepare), pasted
    // where sorts, computed columns and filters write {name}.
    QHash<QString, QString> expressions;
    bool flag(const QString& key) const; // "1"/"true" in the query
    QString value(const QString& key) const;
    qint64 id(const QString& key) const; // an id above 0, else 0
};

// A filter: the request's value for `param` mapped to SQL of the code's own.
struct ResourceFilter {
    QString param;
    bool always = false; // also asked when the request does not send the param (value empty)
    // Returns the condition with "?" for its binds, or an empty text for no condition.
    std::function<QString(const QString& value, const ResourceListQuery& q, QVariantList& binds)> condition;

    static ResourceFilter equalsId(const QString& param, const QString& column);
    static ResourceFilter equalsText(const QString& param, const QString& column);
    // The value picks one of the fixed conditions; another value adds none.
    static ResourceFilter choice(const QString& param, const QList<QPair<QString, QString>>& conditions);
};

// The resource's fixed user-facing texts.
struct ResourceTexts {
    QString notFound = QStringLiteral("Ressource introuvable");
    QString created = QStringLiteral("Enregistré");
    QString updated = QStringLiteral("Enregistré");
    QString deleted = QStringLiteral("Supprimé");
    QString inUse = QStringLiteral("Suppression impossible : l'élément est utilisé");
    QString duplicate = QStringLiteral("Cette valeur existe déjà");
};

// Rows of a tenant child table listed with the detail: `column` holds the parent's id.
struct ResourceChild {
    QString key;      // answer key, e.g. "children"
    QString table;
    QString column;
    QString columns = QStringLiteral("*");
    QString order = QStringLiteral("id");
};

struct ResourceContext {
    BackendContext& ctx;
    const ApiRequest& request;
    const Identity& who;
    TenantScope& scope;
};

// An extra operation, chosen by a query key (e.g. "next_sku") on a method.
struct ResourceAction {
    QByteArray method = "GET";
    QString trigger;
    QString right; // empty: the resource's view right for GET, manage right otherwise
    std::function<ApiReply(ResourceContext&)> run;
};

struct ResourceSpec {
    QString file;   // endpoint file, "brands" for brands.php
    QString table;  // tenant table, aliased "t" in queries
    QString viewRight;                 // every read; empty: any employee
    QStringList alsoViewRights;        // any of these allows the reads too
    QString manageRight;               // every write; empty: the resource is read-only
    QList<ResourceColumn> columns;     // besides id and enterprise_id
    QList<QPair<QString, QString>> computed; // answer key, SQL over "t" (e.g. counts)
    QString joins;                     // extra FROM text; joined tables compare enterprise_id with t's
    QStringList search;                // columns searched with "q" (LIKE, wildcards escaped)
    const char* foldedSearch = nullptr; // or the folded texts kept for them (search_folding.h)
    QList<ResourceFilter> filters;
    QList<QPair<QString, QString>> sorts; // "sort" value, ORDER BY text; the first is the default
    QString softDelete;                // a flag column cleared on delete, rows without it hidden; empty: real delete
    QStringList indexes;               // extra indexed columns, "col" or "col1, col2"
    QString statsFlag;                 // stats only when this query flag is set; empty: always
    // The tables the list's count and stats read: when given, they are kept
    // between pages until one of these tables is written.
    QStringList figuresTables;
    std::function<void(ResourceListQuery&)> prepare; // fills the request's expressions
    int defaultPerPage = 20;
    int maxPerPage = 100;
    bool listPagination = true;        // send the pagination object with the list
    std::function<QJsonObject(ResourceContext&, const ResourceListQuery&)> stats;   // always sent when set
    // The number of matching rows when the resource keeps it (no count over the
    // table then); none: counted.
    std::function<std::optional<qint64>(ResourceContext&, const ResourceListQuery&)> keptCount;
    std::function<QJsonObject(ResourceContext&, const ResourceListQuery&)> meta;    // sent for meta=1
    std::function<void(ResourceContext&, QJsonObject& answer)> extras;              // list and detail top level
    std::function<QJsonObject(ResourceContext&, QJsonObject row)> present;          // each row as sent
    // A list's page as sent, all rows at once (what they read beside their row
    // in one query per table); none: each row through `present`.
    std::function<QJsonArray(ResourceContext&, const QJsonArray& rows)> presentPage;
    QList<ResourceChild> children;
    QList<ResourceAction> actions;
    // Checks a write beyond the columns' rules and may set stored values
    // (e.g. a stored picture); returns an error text for a 422.
    std::function<QString(ResourceContext&, const QJsonObject& body, std::optional<qint64> id, QVariantMap& values)>
        validate;
    ResourceTexts texts;
};

// The registered resources, in registration order; the contract tests walk them.
QList<ResourceSpec>& resourceRegistry();
// Registers the resource's route; its table is made by createResourceTables.
void registerResource(BackendContext& ctx, ResourceSpec spec);
// CREATE TABLE IF NOT EXISTS for each registered resource, then the columns
// and indexes a data folder made before them lacks.
bool createResourceTables(Database& db, QString* error);
bool createResourceTable(Database& db, const ResourceSpec& spec, QString* error);

// The handler behind every resource route.
ApiReply handleResource(const ResourceSpec& spec, BackendContext& ctx, const ApiRequest& request);

// "%text%" with the LIKE wildcards escaped, for "LIKE ? ESCAPE '\'".
QString resourceLikePattern(const QString& text);
