#pragma once

#include <QString>

struct sqlite3;

// Searches find a text whatever its case and accents: "demo" finds "Démo",
// "CAFE" finds "café". Both the stored text and the typed one are folded the
// same way before they are compared.
QString foldForSearch(const QString& text);

// LIKE with SQLite's wildcards ("%", "_", an optional ESCAPE character),
// comparing folded texts.
bool foldedLike(const QString& pattern, const QString& text, QChar escape = QChar());

// Replaces the connection's LIKE (both forms, with and without ESCAPE) by the
// folded one, so every search of the backend ignores case and accents.
bool installFoldedLike(sqlite3* db);

// The large lists (products, customers, sales, invoices) keep their searched
// texts folded in one full-text table per source, `search_fts_<source>`
// (rowid = the row's id), kept by triggers through the SQL function
// search_fold(text, ...), and indexed by trigrams: a search of three letters
// or more reads the index, not every row; a shorter one compares each row's
// folded text once, natively.
struct FoldedSearchSource {
    const char* source;
    const char* table;
    const char* columns;     // the columns whose change refreshes the text
    const char* expressions; // the texts searched, comma-separated, over NEW
};
extern const FoldedSearchSource kFoldedSearchSources[6];

// The rows of a source whose folded text holds the typed text, as a
// subquery of ids with its one bound value. The source is a name of the list
// above, never a request's.
struct FoldedSearch {
    QString rows; // "SELECT rowid FROM ... WHERE ..."
    QString bind;
    QString in(const QString& idExpression) const { return idExpression + QStringLiteral(" IN (") + rows + u')'; }
};
FoldedSearch foldedSearch(const char* source, const QString& typed);

// A search that matches few rows reads them by id and sorts them; walking the
// list's order instead would compare every row of a large list before the
// page is full (or never fills it). A search that matches many keeps the walk.
constexpr qint64 kFewSearchMatches = 5000;
inline bool sortTheMatches(bool searched, qint64 matched) { return searched && matched <= kFewSearchMatches; }
