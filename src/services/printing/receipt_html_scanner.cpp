#include "services/printing/receipt_html_scanner.h"

namespace detail {

namespace {
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}
bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
} // namespace

qsizetype indexOfCi(QStringView haystack, QStringView needle, qsizetype from) {
    // QStringView::indexOf with a case-insensitive needle is linear (no
    // backtracking on partial matches beyond the needle's length).
    return haystack.indexOf(needle, from, Qt::CaseInsensitive);
}

bool containsCi(QStringView haystack, QStringView needle) { return indexOfCi(haystack, needle) >= 0; }

ReceiptHtmlScanner::ReceiptHtmlScanner(QStringView html) : html_(html) { tokenize(); }

void ReceiptHtmlScanner::tokenize() {
    const qsizetype n = html_.size();
    qsizetype pos = 0;
    qsizetype textStart = 0;
    auto flushText = [&](qsizetype upTo) {
        if (upTo > textStart) tokens_.push_back(Token{Kind::Text, textStart, upTo, 0, 0, 0, 0});
    };
    while (pos < n) {
        const qsizetype lt = html_.indexOf(u'<', pos);
        if (lt < 0) break;
        if (lt + 1 >= n) break;
        const QChar next = html_.at(lt + 1);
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
        if (nameAt >= n || !html_.at(nameAt).isLetter()) {
            pos = lt + 1; // a bare "<" stays text
            continue;
        }
        flushText(lt);
        pos = textStart = parseTag(lt);
    }
    flushText(n);
}

qsizetype ReceiptHtmlScanner::parseTag(qsizetype lt) {
    const qsizetype n = html_.size();
    Token t;
    t.start = lt;
    qsizetype p = lt + 1;
    if (html_.at(p) == u'/') {
        t.kind = Kind::EndTag;
        ++p;
    } else {
        t.kind = Kind::StartTag;
    }
    t.nameStart = p;
    while (p < n && isNameChar(html_.at(p))) ++p;
    t.nameLen = p - t.nameStart;
    t.attrBegin = static_cast<int>(attrs_.size());
    // Attributes: every step moves forward, so the loop is linear.
    while (p < n) {
        const QChar c = html_.at(p);
        if (c == u'>') {
            ++p;
            break;
        }
        if (isSpace(c) || c == u'/') {
            ++p;
            continue;
        }
        Attr a;
        a.nameStart = p;
        while (p < n && !isSpace(html_.at(p)) && html_.at(p) != u'=' && html_.at(p) != u'>' && html_.at(p) != u'/') ++p;
        a.nameLen = p - a.nameStart;
        if (a.nameLen == 0) { // a stray "=" or similar
            ++p;
            continue;
        }
        qsizetype q = p;
        while (q < n && isSpace(html_.at(q))) ++q;
        if (q < n && html_.at(q) == u'=') {
            ++q;
            while (q < n && isSpace(html_.at(q))) ++q;
            if (q < n && (html_.at(q) == u'"' || html_.at(q) == u'\'')) {
                const QChar quote = html_.at(q);
                const qsizetype close = html_.indexOf(quote, q + 1);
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
                while (q < n && !isSpace(html_.at(q)) && html_.at(q) != u'>') ++q;
                a.valueLen = q - a.valueStart;
                p = q;
            }
        }
        attrs_.push_back(a);
    }
    t.attrCount = static_cast<int>(attrs_.size()) - t.attrBegin;
    t.end = p;
    tokens_.push_back(t);
    return p;
}

bool ReceiptHtmlScanner::isStart(qsizetype i, QStringView tag) const {
    if (i < 0 || i >= size()) return false;
    const Token& t = at(i);
    return t.kind == Kind::StartTag && name(t).compare(tag, Qt::CaseInsensitive) == 0;
}

bool ReceiptHtmlScanner::isEnd(qsizetype i, QStringView tag) const {
    if (i < 0 || i >= size()) return false;
    const Token& t = at(i);
    return t.kind == Kind::EndTag && name(t).compare(tag, Qt::CaseInsensitive) == 0;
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
        if (html_.mid(a.nameStart, a.nameLen).compare(attrName, Qt::CaseInsensitive) == 0) return k;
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
    const auto v = attr(i, u"class");
    return v ? *v : QStringView();
}

bool ReceiptHtmlScanner::classContains(qsizetype i, QStringView part) const {
    return attrIndex(i, u"class") >= 0 && containsCi(classOf(i), part);
}

bool ReceiptHtmlScanner::classEquals(qsizetype i, QStringView value) const {
    return attrIndex(i, u"class") >= 0 && classOf(i).compare(value, Qt::CaseInsensitive) == 0;
}

QStringView ReceiptHtmlScanner::textOf(qsizetype i) const {
    if (!isText(i)) return {};
    const Token& t = at(i);
    return html_.mid(t.start, t.end - t.start);
}

QStringView ReceiptHtmlScanner::textAfter(qsizetype i) const {
    if (!isText(i + 1)) return {};
    const QStringView text = textOf(i + 1);
    const qsizetype lt = text.indexOf(u'<');
    return lt < 0 ? text : text.left(lt);
}

} // namespace detail
