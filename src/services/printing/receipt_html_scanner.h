#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace detail {

// A flat, linear tokenizer for receipt HTML. It builds no tree and never
// backtracks, so a huge or hostile document costs one pass; the receipt
// extractors match short token sequences on top of it. The tag names the
// extractors look for and every tag's class are resolved once, while
// scanning; a scanner kept and reset keeps its token storage.
class ReceiptHtmlScanner {
public:
    enum class Kind { Text, StartTag, EndTag };
    // The tag names the receipt extractors match (case-insensitively).
    enum class Tag : unsigned char { Other, Div, Span, Strong, Tr, Td, Th, Thead, Img };

    // Positions are ints: a document is read up to its first 2^31 - 1
    // characters, and the tokens stay small (a receipt has thousands).
    struct Attr {
        int nameStart = 0, nameLen = 0;
        int valueStart = 0, valueLen = 0;
    };

    struct Token {
        Kind kind = Kind::Text;
        int start = 0, end = 0; // raw range in the source, end exclusive
        int nameStart = 0, nameLen = 0;
        int attrBegin = 0, attrCount = 0;
        Tag tag = Tag::Other;
        bool classAscii = true;
        int classAttr = -1; // position of the first class attribute, or -1
        int classStart = 0, classLen = 0;
        // The same number for the same class text (as written), counted from
        // 0 in the document; -1 without a class. A class seen again long
        // after may take a new number: a number is never shared by two texts.
        int classId = -1;
    };

    ReceiptHtmlScanner() = default;
    explicit ReceiptHtmlScanner(QStringView html);
    // Scans another document, keeping the storage of the last one.
    void reset(QStringView html);

    QStringView source() const { return html_; }
    const std::vector<Token>& tokens() const { return tokens_; }
    qsizetype size() const { return static_cast<qsizetype>(tokens_.size()); }
    const Token& at(qsizetype i) const { return tokens_[static_cast<size_t>(i)]; }

    QStringView name(const Token& t) const { return html_.mid(t.nameStart, t.nameLen); }
    bool isStart(qsizetype i, QStringView tag) const;
    bool isEnd(qsizetype i, QStringView tag) const;
    bool isStart(qsizetype i, Tag tag) const {
        return i >= 0 && i < size() && at(i).kind == Kind::StartTag && at(i).tag == tag;
    }
    bool isEnd(qsizetype i, Tag tag) const {
        return i >= 0 && i < size() && at(i).kind == Kind::EndTag && at(i).tag == tag;
    }
    bool isText(qsizetype i) const { return i >= 0 && i < size() && at(i).kind == Kind::Text; }
    bool isBlankText(qsizetype i) const;
    // Position of the attribute among the tag's attributes, or -1.
    int attrIndex(qsizetype i, QStringView attrName) const;
    std::optional<QStringView> attr(qsizetype i, QStringView attrName) const;
    int attrCount(qsizetype i) const { return at(i).attrCount; }
    // How many class numbers the document has, and the first token of each.
    int classCount() const { return static_cast<int>(classFirst_.size()); }
    qsizetype classFirst(int id) const { return classFirst_[static_cast<size_t>(id)]; }
    // A start tag with a class attribute.
    bool hasClass(qsizetype i) const { return i >= 0 && i < size() && at(i).classAttr >= 0; }
    QStringView classOf(qsizetype i) const;
    bool classContains(qsizetype i, QStringView part) const;
    bool classEquals(qsizetype i, QStringView value) const;
    bool classStartsWith(qsizetype i, QStringView prefix) const;

    // The text right after token i up to the next "<" (empty when a tag follows).
    QStringView textAfter(qsizetype i) const;
    QStringView textOf(qsizetype i) const {
        if (!isText(i)) return {};
        const Token& t = at(i);
        return QStringView(html_.utf16() + t.start, t.end - t.start);
    }

private:
    void tokenize();
    qsizetype parseTag(qsizetype lt);
    // The class number of the text at [start, start + len), for the token being filled.
    int internClass(int start, int len);

    QStringView html_;
    std::vector<Token> tokens_;
    std::vector<Attr> attrs_;
    std::vector<int> classFirst_;
    // Classes numbered lately, by a hash of their text: a table's rows repeat theirs.
    struct RecentClass {
        int start = 0, len = 0, id = -1;
    };
    RecentClass recent_[16];
};

// Case-insensitive search of a Latin needle; linear in the haystack.
qsizetype indexOfCi(QStringView haystack, QStringView needle, qsizetype from = 0);
bool containsCi(QStringView haystack, QStringView needle);
// QStringView's case-insensitive equality, with a short way for ASCII text.
bool equalsCi(QStringView a, QStringView b);
// The first position at or after `from` holding `ch` (or, for the second, a
// character above U+007F), or -1: QStringView::indexOf without its set-up,
// which costs more than the search on the short runs between tags.
qsizetype findChar(QStringView text, qsizetype from, char16_t ch);
qsizetype findCharOrNonAscii(QStringView text, qsizetype from, char16_t ch);

} // namespace detail
