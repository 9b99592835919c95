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
