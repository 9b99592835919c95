#include "search_folding.h"

#include <sqlite3.h>

namespace {
bool isAscii(const char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
QChar same(QChar c) { return c; }

// The classic two-pointer match with one backtrack point per "%": linear in
// practice, never exponential.
template <typename Unit, typename Fold>
bool likeMatch(const Unit* p, qsizetype pn, const Unit* t, qsizetype tn, Unit escape, bool hasEscape, Fold fold) {
    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < tn) {
        if (pi < pn) {
            Unit pc = p[pi];
            if (hasEscape && pc == escape && pi + 1 < pn) {
                if (fold(p[pi + 1]) == fold(t[ti])) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == Unit(u'%')) {
                starP = pi++;
                starT = ti;
                continue;
            } else if (pc == Unit(u'_') || fold(pc) == fold(t[ti])) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0) return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < pn && p[pi] == Unit(u'%')) ++pi;
    return pi == pn;
}

void sqliteFoldedLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // LIKE(pattern, text[, escape]); NULL anywhere gives NULL, as SQLite's own.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    QString escape;
    if (argc == 3) {
        escape = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])), sqlite3_value_bytes(argv[2]));
        if (escape.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    }
    if (!pattern || !text) return sqlite3_result_null(ctx);
    const bool asciiEscape = escape.isEmpty() || escape.at(0).unicode() < 0x80;
    if (asciiEscape && isAscii(pattern, pn) && isAscii(text, tn)) {
        const char esc = escape.isEmpty() ? '\0' : char(escape.at(0).unicode());
        return sqlite3_result_int(ctx, likeMatch<char>(pattern, pn, text, tn, esc, !escape.isEmpty(), lowerAscii));
    }
    sqlite3_result_int(ctx, foldedLike(QString::fromUtf8(pattern, pn), QString::fromUtf8(text, tn),
                                       escape.isEmpty() ? QChar() : escape.at(0)));
}
} // namespace

QString foldForSearch(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        // The Turkish dotless i folds like i, so "kasik" finds "kaşık".
        if (c == QChar(0x0131)) c = u'i';
        out.append(c);
    }
    return out.toCaseFolded();
}

bool foldedLike(const QString& pattern, const QString& text, QChar escape) {
    const QString p = foldForSearch(pattern);
    const QString t = foldForSearch(text);
    return likeMatch<QChar>(p.constData(), p.size(), t.constData(), t.size(), escape, !escape.isNull(), same);
}

bool installFoldedLike(sqlite3* db) {
    if (!db) return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(db, "like", 2, flags, nullptr, sqliteFoldedLike, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(db, "like", 3, flags, nullptr, sqliteFoldedLike, nullptr, nullptr) == SQLITE_OK;
}
