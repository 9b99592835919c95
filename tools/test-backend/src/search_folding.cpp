#include "search_folding.h"

#include <sqlite3.h>

namespace {
constexpr QChar kFoldSeparator{0x1f};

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

// The folded form of every character below U+0250 (ASCII, Latin-1 and the
// Latin extensions: every letter of French and Turkish), made once with
// foldForSearch itself: a text made only of them folds character by
// character, without normalising the whole string for each row.
constexpr char16_t kTableEnd = 0x250;
const QString* latinFolds() {
    static const auto* table = [] {
        auto* t = new QString[kTableEnd];
        for (char16_t c = 0; c < kTableEnd; ++c) t[c] = foldForSearch(QString(QChar(c)));
        return t;
    }();
    return table;
}

// A row's text, folded into `out`; false when it holds a character the table
// does not have (it is then folded whole, as foldForSearch does).
bool foldLatin(const char* s, int n, QString& out) {
    const QString text = QString::fromUtf8(s, n);
    const QString* table = latinFolds();
    out.clear();
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= kTableEnd) return false;
        out += table[c.unicode()];
    }
    return true;
}

// The pattern of one LIKE, folded once for the whole statement (SQLite keeps
// it beside the statement's constant argument).
struct FoldedPattern {
    QString folded;
    QByteArray ascii; // the folded pattern when it is ASCII, for the byte path
    bool isAscii = false;
};

void dropFoldedPattern(void* p) { delete static_cast<FoldedPattern*>(p); }

void sqliteFoldedLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // LIKE(pattern, text[, escape]); NULL anywhere gives NULL, as SQLite's own.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    QChar escape;
    if (argc == 3) {
        const QString e =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])), sqlite3_value_bytes(argv[2]));
        if (e.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = e.at(0);
    }
    auto* pattern = static_cast<FoldedPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        if (!p || !text) return sqlite3_result_null(ctx);
        auto* made = new FoldedPattern;
        made->folded = foldForSearch(QString::fromUtf8(p, sqlite3_value_bytes(argv[0])));
        made->ascii = made->folded.toUtf8();
        made->isAscii = isAscii(made->ascii.constData(), int(made->ascii.size()));
        // SQLite may drop it at once (it then calls dropFoldedPattern): read it back.
        sqlite3_set_auxdata(ctx, 0, made, dropFoldedPattern);
        pattern = static_cast<FoldedPattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            FoldedPattern once;
            once.folded = foldForSearch(QString::fromUtf8(p, sqlite3_value_bytes(argv[0])));
            return sqlite3_result_int(ctx, foldedLike(once.folded, QString::fromUtf8(text, tn), escape));
        }
    }
    if (!text) return sqlite3_result_null(ctx);
    const bool asciiEscape = escape.isNull() || escape.unicode() < 0x80;
    if (pattern->isAscii && asciiEscape && isAscii(text, tn)) {
        const char esc = escape.isNull() ? '\0' : char(escape.unicode());
        return sqlite3_result_int(ctx, likeMatch<char>(pattern->ascii.constData(), pattern->ascii.size(), text, tn, esc,
                                                       !escape.isNull(), lowerAscii));
    }
    QString folded;
    if (!foldLatin(text, tn, folded)) folded = foldForSearch(QString::fromUtf8(text, tn));
    sqlite3_result_int(ctx, likeMatch<QChar>(pattern->folded.constData(), pattern->folded.size(), folded.constData(),
                                             folded.size(), escape, !escape.isNull(), same));
}
// search_fold(text, ...): each text folded, NULL and empty ones left out, joined by a unit
// separator so that a search never matches across two of them.
void sqliteSearchFold(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    QString folded;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        const int n = sqlite3_value_bytes(argv[i]);
        if (!text || n == 0) continue; // an empty text would put two separators side by side
        if (!foldLatin(text, n, folded)) folded = foldForSearch(QString::fromUtf8(text, n));
        if (!out.isEmpty()) out += kFoldSeparator;
        out += folded;
    }
    const QByteArray utf8 = out.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}
} // namespace

const FoldedSearchSource kFoldedSearchSources[6] = {
    {"products", "products", "name, sku, barcode", "NEW.name, NEW.sku, NEW.barcode"},
    {"customers", "customers", "first_name, last_name, email, phone, code, company",
     "NEW.first_name, NEW.last_name, NEW.email, NEW.phone, NEW.code, NEW.company, NEW.first_name || ' ' || NEW.last_name"},
    // A sale, a return or an invoice is found by its customer's name (and a sale by the phone).
    {"customer_names", "customers", "first_name, last_name", "NEW.first_name || ' ' || NEW.last_name"},
    {"customer_phones", "customers", "phone", "NEW.phone"},
    {"sale_numbers", "sales", "number", "NEW.number"},
    {"invoice_numbers", "invoices", "invoice_number", "NEW.invoice_number"},
};

FoldedSearch foldedSearch(const char* source, const QString& typed) {
    const QString table = QStringLiteral("search_fts_") + QLatin1String(source);
    const QString folded = foldForSearch(typed);
    const QString compared = QStringLiteral("SELECT rowid FROM %1 WHERE instr(folded, ?) > 0").arg(table);
    // The separator is never typed into a name; were it pasted, it would
    // match between two texts: it finds nothing.
    if (folded.contains(kFoldSeparator)) return {compared, QString(kFoldSeparator) + kFoldSeparator};
    // The trigram index finds any run of three characters or more (a quoted
    // phrase: the text as it stands, quotes doubled); below that it holds
    // nothing to look up, and each row is compared.
    if (folded.toUcs4().size() >= 3)
        return {QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(table),
                u'"' + QString(folded).replace(u'"', QStringLiteral("\"\"")) + u'"'};
    return {compared, folded};
}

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
           sqlite3_create_function(db, "like", 3, flags, nullptr, sqliteFoldedLike, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(db, "search_fold", -1, flags, nullptr, sqliteSearchFold, nullptr, nullptr) == SQLITE_OK;
}
