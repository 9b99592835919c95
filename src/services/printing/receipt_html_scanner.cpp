#include "services/printing/receipt_html_scanner.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace detail {

namespace {
// What each ASCII character is to a tag: one load in place of a chain of comparisons.
enum : unsigned char { NameChar = 1, TagSpace = 2, AttrNameEnd = 4 };
struct AsciiClasses {
    unsigned char of[128] = {};
    constexpr AsciiClasses() {
        for (int u = 0; u < 128; ++u) {
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
                u == ':' || u == '.')
                of[u] |= NameChar;
            if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f') of[u] |= TagSpace | AttrNameEnd;
            if (u == '=' || u == '>' || u == '/') of[u] |= AttrNameEnd;
        }
    }
};
constexpr AsciiClasses kAscii;

bool isSpace(QChar c) { return c.unicode() < 0x80 && (kAscii.of[c.unicode()] & TagSpace); }
// Where an attribute's name ends: a space, "=", ">" or "/".
bool endsAttrName(char16_t u) { return u < 0x80 && (kAscii.of[u] & AttrNameEnd); }

bool isAscii(QStringView text) {
    char16_t any = 0;
    for (QChar c : text) any |= c.unicode();
    return any < 0x80;
}
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

// Both ASCII: byte-wise folding gives what Qt's Unicode folding gives.
bool asciiEqualsCi(QStringView a, QStringView b) {
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode())) return false;
    return true;
}

// The tag a name with a character above ASCII names, by Qt's folding
// (U+017F folds to "s"); ASCII names take tagOfAscii.
ReceiptHtmlScanner::Tag tagOf(QStringView name) {
    using Tag = ReceiptHtmlScanner::Tag;
    if (name.size() < 2 || name.size() > 6) return Tag::Other;
    static const struct {
        QStringView name;
        Tag tag;
    } known[] = {{u"div", Tag::Div}, {u"span", Tag::Span}, {u"strong", Tag::Strong}, {u"tr", Tag::Tr},
                 {u"td", Tag::Td},   {u"th", Tag::Th},     {u"thead", Tag::Thead},   {u"img", Tag::Img}};
    for (const auto& k : known)
        if (name.compare(k.name, Qt::CaseInsensitive) == 0) return k.tag;
    return Tag::Other;
}

// The first position from `from` holding `ch` (or, with High, a character
// above U+007F), eight characters at a time where SSE2 is there.
template <bool High>
qsizetype findFrom(const char16_t* s, qsizetype n, qsizetype from, char16_t ch) {
    qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi16(static_cast<short>(ch));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i hit = _mm_cmpeq_epi16(v, needle);
        if constexpr (High) hit = _mm_or_si128(hit, _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero), _mm_set1_epi16(-1)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return i + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
    }
#endif
    for (; i < n; ++i)
        if (s[i] == ch || (High && s[i] >= 0x80)) return i;
    return -1;
}

// findChar for what is usually a few characters away (an attribute's
// closing quote): those are read one by one before the wide search.
qsizetype findNear(const char16_t* s, qsizetype from, qsizetype n, char16_t ch) {
    const qsizetype near = qMin(n, from + 16);
    for (qsizetype i = from; i < near; ++i)
        if (s[i] == ch) return i;
    return findFrom<false>(s, n, near, ch);
}

// The first character of a tag's name: a letter.
bool startsName(char16_t c) {
    if (c < 0x80) return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
    return QChar(c).isLetter();
}

// A name's ASCII characters folded one a byte (c | 0x20 folds a letter and
// turns no other character of a name into one), as tagOfAscii reads it.
constexpr std::uint64_t nameKey(const char* name) {
    std::uint64_t key = 0;
    for (; *name; ++name) key = key << 8 | static_cast<unsigned char>(*name);
    return key;
}

// tagOf for an ASCII name of `len` characters, given by its key.
ReceiptHtmlScanner::Tag tagOfAscii(std::uint64_t key, qsizetype len) {
    using Tag = ReceiptHtmlScanner::Tag;
    if (len < 2 || len > 6) return Tag::Other;
    switch (key) {
    case nameKey("div"): return Tag::Div;
    case nameKey("span"): return Tag::Span;
    case nameKey("strong"): return Tag::Strong;
    case nameKey("tr"): return Tag::Tr;
    case nameKey("td"): return Tag::Td;
    case nameKey("th"): return Tag::Th;
    case nameKey("thead"): return Tag::Thead;
    case nameKey("img"): return Tag::Img;
    default: return Tag::Other;
    }
}
} // namespace

qsizetype findChar(QStringView text, qsizetype from, char16_t ch) {
    return findFrom<false>(text.utf16(), text.size(), from, ch);
}
qsizetype findCharOrNonAscii(QStringView text, qsizetype from, char16_t ch) {
    return findFrom<true>(text.utf16(), text.size(), from, ch);
}

bool equalsCi(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    if (isAscii(a) && isAscii(b)) return asciiEqualsCi(a, b);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype indexOfCi(QStringView haystack, QStringView needle, qsizetype from) {
    // QStringView::indexOf with a case-insensitive needle is linear (no
    // backtracking on partial matches beyond the needle's length); ASCII
    // text is searched without building its matcher.
    if (from < 0 || !isAscii(needle) || !isAscii(haystack)) return haystack.indexOf(needle, from, Qt::CaseInsensitive);
    const qsizetype n = needle.size();
    if (n == 0) return from <= haystack.size() ? from : -1;
    for (qsizetype i = from; i + n <= haystack.size(); ++i)
        if (asciiEqualsCi(haystack.mid(i, n), needle)) return i;
    return -1;
}

bool containsCi(QStringView haystack, QStringView needle) { return indexOfCi(haystack, needle) >= 0; }

ReceiptHtmlScanner::ReceiptHtmlScanner(QStringView html) { reset(html); }

void ReceiptHtmlScanner::reset(QStringView html) {
    html_ = html.size() > std::numeric_limits<int>::max() ? html.left(std::numeric_limits<int>::max()) : html;
    tokens_.clear();
    attrs_.clear();
    classFirst_.clear();
    for (RecentClass& r : recent_) r = RecentClass{};
    tokenize();
}

namespace {
// The five characters spell "class", in any case; a name with a letter
// above ASCII takes Qt's folding (U+017F folds to "s").
bool isClassName(const char16_t* c) {
    if ((c[0] | 0x20) == u'c' && (c[1] | 0x20) == u'l' && (c[2] | 0x20) == u'a' && (c[3] | 0x20) == u's' &&
        (c[4] | 0x20) == u's')
        return true;
    return (c[0] | c[1] | c[2] | c[3] | c[4]) >= 0x80 && equalsCi(QStringView(c, 5), u"class");
}
} // namespace

// Inlined into the tokenizer's loop: a receipt is mostly short tags, and a call
// for each cost about as much as reading one.
Q_ALWAYS_INLINE qsizetype ReceiptHtmlScanner::parseTag(qsizetype lt) {
    const char16_t* s = html_.utf16();
    const qsizetype n = html_.size();
    auto space = [&](qsizetype at) { return isSpace(QChar(s[at])); };
    Token& t = tokens_.emplace_back(); // nothing else is added to tokens_ while it is filled
    t.start = lt;
    qsizetype p = lt + 1;
    if (s[p] == u'/') {
        t.kind = Kind::EndTag;
        ++p;
    } else {
        t.kind = Kind::StartTag;
    }
    t.nameStart = p;
    // The name folded one character a byte, to tell the known tags by one
    // comparison; a name with a character above ASCII takes tagOf.
    std::uint64_t key = 0;
    bool ascii = true;
    while (p < n) {
        const char16_t c = s[p];
        if (c < 0x80) {
            if (!(kAscii.of[c] & NameChar)) break;
            key = key << 8 | (c | 0x20);
        } else {
            if (!QChar(c).isLetterOrNumber()) break;
            ascii = false;
        }
        ++p;
    }
    t.nameLen = p - t.nameStart;
    t.tag = ascii ? tagOfAscii(key, t.nameLen) : tagOf(QStringView(s + t.nameStart, t.nameLen));
    t.attrBegin = static_cast<int>(attrs_.size());
    // Attributes: every step moves forward, so the loop is linear.
    while (p < n) {
        const char16_t c = s[p];
        if (c == u'>') {
            ++p;
            break;
        }
        if (space(p) || c == u'/') {
            ++p;
            continue;
        }
        Attr a;
        a.nameStart = p;
        while (p < n && !endsAttrName(s[p])) ++p;
        a.nameLen = p - a.nameStart;
        if (a.nameLen == 0) { // a stray "=" or similar
            ++p;
            continue;
        }
        qsizetype q = p;
        while (q < n && space(q)) ++q;
        if (q < n && s[q] == u'=') {
            ++q;
            while (q < n && space(q)) ++q;
            if (q < n && (s[q] == u'"' || s[q] == u'\'')) {
                const qsizetype close = findNear(s, q + 1, n, s[q]);
                a.valueStart = q + 1;
                if (close < 0) {
                    a.valueLen = n - a.valueStart;
                    p = n;
                } else {
                    a.valueLen = close - a.valueStart;
                    p = close + 1;
                }
            } else {
                a.valueStart = q;
                while (q < n && !space(q) && s[q] != u'>') ++q;
                a.valueLen = q - a.valueStart;
                p = q;
            }
        }
        if (t.kind == Kind::StartTag && t.classAttr < 0 && a.nameLen == 5 && isClassName(s + a.nameStart)) {
            t.classAttr = static_cast<int>(attrs_.size()) - t.attrBegin;
            t.classStart = a.valueStart;
            t.classLen = a.valueLen;
            t.classAscii = isAscii(QStringView(s + a.valueStart, a.valueLen));
            t.classId = internClass(a.valueStart, a.valueLen);
        }
        attrs_.push_back(a);
    }
    t.attrCount = static_cast<int>(attrs_.size()) - t.attrBegin;
    t.end = p;
    return p;
}

void ReceiptHtmlScanner::tokenize() {
    const char16_t* s = html_.utf16();
    const qsizetype n = html_.size();
    qsizetype pos = 0;
    qsizetype textStart = 0;
    auto flushText = [&](qsizetype upTo) {
        if (upTo > textStart) {
            Token& t = tokens_.emplace_back();
            t.start = static_cast<int>(textStart);
            t.end = static_cast<int>(upTo);
        }
    };
    while (pos < n) {
        // Tags mostly follow one another: the next one is looked at first.
        const qsizetype lt = s[pos] == u'<' ? pos : findFrom<false>(s, n, pos + 1, u'<');
        if (lt < 0) break;
        if (lt + 1 >= n) break;
        const char16_t next = s[lt + 1];
        if (next == u'!' || next == u'?') {
            // Comments run to "-->", declarations and processing to ">".
            qsizetype close;
            if (html_.mid(lt, 4) == QLatin1String("<!--")) {
                close = html_.indexOf(QLatin1String("-->"), lt + 4);
                close = close < 0 ? n : close + 3;
            } else {
                close = html_.indexOf(u'>', lt + 2);
                close = close < 0 ? n : close + 1;
            }
            flushText(lt);
            pos = textStart = close;
            continue;
        }
        const bool isEndTag = next == u'/';
        const qsizetype nameAt = lt + (isEndTag ? 2 : 1);
        if (nameAt >= n || !startsName(s[nameAt])) {
            pos = lt + 1; // a bare "<" stays text
            continue;
        }
        flushText(lt);
        pos = textStart = parseTag(lt);
    }
    flushText(n);
}


int ReceiptHtmlScanner::internClass(int start, int len) {
    const char16_t* s = html_.utf16();
    // One slot a class, chosen by its length and its ends: a table's rows
    // find theirs at the first look.
    const unsigned hash = len == 0 ? 0u : static_cast<unsigned>(len) * 31u + s[start] + s[start + len - 1] * 7u;
    RecentClass& slot = recent_[hash % std::size(recent_)];
    if (slot.id >= 0 && slot.len == len) {
        int k = 0;
        while (k < len && s[slot.start + k] == s[start + k]) ++k;
        if (k == len) return slot.id;
    }
    const int id = static_cast<int>(classFirst_.size());
    classFirst_.push_back(static_cast<int>(tokens_.size()) - 1);
    slot = RecentClass{start, len, id};
    return id;
}

bool ReceiptHtmlScanner::isStart(qsizetype i, QStringView tag) const {
    if (i < 0 || i >= size()) return false;
    const Token& t = at(i);
    return t.kind == Kind::StartTag && equalsCi(name(t), tag);
}

bool ReceiptHtmlScanner::isEnd(qsizetype i, QStringView tag) const {
    if (i < 0 || i >= size()) return false;
    const Token& t = at(i);
    return t.kind == Kind::EndTag && equalsCi(name(t), tag);
}

bool ReceiptHtmlScanner::isBlankText(qsizetype i) const {
    if (!isText(i)) return false;
    for (QChar c : textOf(i))
        if (!c.isSpace()) return false;
    return true;
}

int ReceiptHtmlScanner::attrIndex(qsizetype i, QStringView attrName) const {
    if (i < 0 || i >= size()) return -1;
    const Token& t = at(i);
    if (t.kind != Kind::StartTag) return -1;
    for (int k = 0; k < t.attrCount; ++k) {
        const Attr& a = attrs_[static_cast<size_t>(t.attrBegin + k)];
        if (equalsCi(html_.mid(a.nameStart, a.nameLen), attrName)) return k;
    }
    return -1;
}

std::optional<QStringView> ReceiptHtmlScanner::attr(qsizetype i, QStringView attrName) const {
    const int k = attrIndex(i, attrName);
    if (k < 0) return std::nullopt;
    const Attr& a = attrs_[static_cast<size_t>(at(i).attrBegin + k)];
    return html_.mid(a.valueStart, a.valueLen);
}

QStringView ReceiptHtmlScanner::classOf(qsizetype i) const {
    if (!hasClass(i)) return {};
    const Token& t = at(i);
    return html_.mid(t.classStart, t.classLen);
}

bool ReceiptHtmlScanner::classContains(qsizetype i, QStringView part) const {
    return hasClass(i) && containsCi(classOf(i), part);
}

bool ReceiptHtmlScanner::classEquals(qsizetype i, QStringView value) const {
    if (!hasClass(i)) return false;
    const QStringView c = classOf(i);
    if (c.size() != value.size()) return false;
    return at(i).classAscii && isAscii(value) ? asciiEqualsCi(c, value) : c.compare(value, Qt::CaseInsensitive) == 0;
}

bool ReceiptHtmlScanner::classStartsWith(qsizetype i, QStringView prefix) const {
    if (!hasClass(i)) return false;
    const QStringView c = classOf(i);
    if (at(i).classAscii && isAscii(prefix)) return c.size() >= prefix.size() && asciiEqualsCi(c.left(prefix.size()), prefix);
    return c.startsWith(prefix, Qt::CaseInsensitive);
}

QStringView ReceiptHtmlScanner::textAfter(qsizetype i) const {
    if (!isText(i + 1)) return {};
    const QStringView text = textOf(i + 1);
    const qsizetype lt = findChar(text, 0, u'<');
    return lt < 0 ? text : text.left(lt);
}

} // namespace detail
