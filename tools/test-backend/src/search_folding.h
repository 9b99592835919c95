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

// The large lists (products, customers, sales, invoices) keep their searched texts folded in
// one table, `search_text` (source, row_id, folded), kept by triggers through
// the SQL function search_fold(text, ...): a search then compares each row
// once, natively, instead of folding every column of every row per query.
// Sources and their expressions (over the table's NEW row).
struct FoldedSearchSource {
    const char* source;
    const char* table;
    const char* columns;     // the columns whose change refreshes the text
    const char* expressions; // the texts searched, comma-separated, over NEW
};
extern const FoldedSearchSource kFoldedSearchSources[6];

// "<idExpression> IN (rows of the source whose folded text holds the bound
// text)": one bound value, foldedSearchBind(typed). The source is a name of
// the list above, never a request's.
QString foldedSearchCondition(const char* source, const QString& idExpression);
QString foldedSearchBind(const QString& typed);
