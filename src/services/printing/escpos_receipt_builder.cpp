#include "services/printing/escpos_receipt_builder.h"

#include "services/api/api_service.h"
#include "services/printing/receipt_html_scanner.h"

#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <cmath>
#include <exception>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using detail::ReceiptHtmlPieces;
using detail::ReceiptHtmlScanner;
using detail::ReceiptItem;
using detail::ReceiptRow;

namespace {

using Scanner = ReceiptHtmlScanner;
using Tag = Scanner::Tag;

// ---------------------------------------------------------------- text helpers

// Whether the text, its ASCII capitals folded, holds the lower-case ASCII
// needle.
bool foldedContains(QStringView text, QLatin1StringView lowerNeedle) {
    const qsizetype n = lowerNeedle.size();
    for (qsizetype i = 0; i + n <= text.size(); ++i) {
        qsizetype k = 0;
        for (; k < n; ++k) {
            char16_t c = text[i + k].unicode();
            if (c >= u'A' && c <= u'Z') c += 32;
            if (c != lowerNeedle[k].unicode()) break;
        }
        if (k == n) return true;
    }
    return false;
}

// text.toLower().contains(needle) for the needles used here (ASCII letters
// without "i" or "k"): no other character lowercases to one of their letters.
bool lowerContains(QStringView text, QLatin1StringView lowerNeedle) { return foldedContains(text, lowerNeedle); }

// text.toUpper().contains(needle) for "TOTAL" and "TOPLAM": below U+1E00 only
// ASCII letters upper-case to their letters; above, ligatures such as U+FB05
// ("ST") do, so such a text takes Qt's own way.
bool upperContains(QStringView text, QLatin1StringView upperNeedle, QLatin1StringView lowerNeedle) {
    for (QChar c : text)
        if (c.unicode() >= 0x1E00) return text.toString().toUpper().contains(upperNeedle);
    return foldedContains(text, lowerNeedle);
}

bool namesTotal(QStringView label) { return upperContains(label, QLatin1StringView("TOTAL"), QLatin1StringView("total")); }

// ---------------------------------------------------------------- pieces as views

struct RowView {
    QStringView label, value;
};
struct ItemView {
    QStringView name, quantity, total;
};

// The pieces of a receipt as views into its HTML (the upper-cased table
// headers into the builder's own text); cleared, their vectors keep their room.
struct Pieces {
    QStringView layoutAttribute, title, compactMeta, grandTotal, badge, invoiceNumber, signature, qrNumber, qrCaption;
    QStringView tableHeaders[3];
    std::vector<QStringView> mutedLines, footerLines;
    std::vector<RowView> metaRows, totalRows;
    std::vector<ItemView> items;

    void clear() {
        layoutAttribute = title = compactMeta = grandTotal = badge = invoiceNumber = signature = qrNumber = qrCaption = {};
        for (QStringView& h : tableHeaders) h = {};
        mutedLines.clear();
        footerLines.clear();
        metaRows.clear();
        totalRows.clear();
        items.clear();
    }
};

// A receipt's texts upper-cased by the rules of its language, the interface's
// (a Turkish "Birim fiyatı" is "BİRİM FİYATI", not "BIRIM FIYATI").
QString receiptUpper(QStringView text) { return QLocale().toUpper(text.toString()); }

// The upper-case form of the table headers, kept while they and the
// language stay the same.
struct HeaderCache {
    QString raw[3], upper[3];
    QLocale::Language language[3] = {QLocale::AnyLanguage, QLocale::AnyLanguage, QLocale::AnyLanguage};
    QStringView upperOf(int k, QStringView header) {
        const QLocale::Language now = QLocale().language();
        if (raw[k].isNull() || QStringView(raw[k]) != header || language[k] != now) {
            raw[k] = header.toString();
            upper[k] = receiptUpper(header);
            language[k] = now;
        }
        return upper[k];
    }
};

enum ClassPart : unsigned { TotalBox = 1, TotalsCard = 2, Totals = 4, Title = 8, Amt = 16, RowClass = 32 };
// The classes matched whole, in the order they are tried.
enum ExactClass : int {
    NoExactClass = -1,
    BrandName, Brand, CenterMuted, Meta, Badge, Pill, TagClass, DocBadgeNumber, Foot, Thanks, Signature, QrNumber,
    QrCaption, Qty, TotalCell, ItemName, Num
};
// What a class says: the pieces its class contains (RowClass: it begins
// with "row"), and which of the classes matched whole it is.
struct ClassKind {
    unsigned parts = 0;
    int exact = NoExactClass;
};

// Scratch room of the reader: kept between receipts.
struct ReaderScratch {
    std::vector<QStringView> foot, thanks;
    std::vector<ClassKind> kinds; // by the scanner's class number
    // Tokens the later steps start from, found by the first pass: the start
    // tags whose class begins with "row", and the <tr> without attributes.
    std::vector<qsizetype> rowTags, itemRows;
};

// The euro sign ends many texts: spaces are told without Qt's table.
constexpr bool receiptSpace(char16_t c) { return escPosIsSpace(c); }

// QStringView::trimmed, the same spaces, with receiptSpace.
QStringView trimmedView(QStringView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && receiptSpace(v[b].unicode())) ++b;
    while (e > b && receiptSpace(v[e - 1].unicode())) --e;
    return v.mid(b, e - b);
}

// ---------------------------------------------------------------- extractors

class PieceReader {
public:
    PieceReader(const Scanner& s, Pieces& p, HeaderCache& headers, ReaderScratch& scratch)
        : s_(s), p_(p), headers_(headers), scratch_(scratch) {}

    void read() {
        p_.clear();
        classify();
        scan();
        readMetaRows();
        readTableHeaders();
        readTableItems();
        readTotalRows();
        for (qsizetype k = static_cast<qsizetype>(p_.totalRows.size()) - 1; k >= 0; --k) {
            // A Turkish receipt names its total "TOPLAM".
            const QStringView label = p_.totalRows[static_cast<size_t>(k)].label;
            if (namesTotal(label) || upperContains(label, QLatin1StringView("TOPLAM"), QLatin1StringView("toplam"))) {
                p_.grandTotal = p_.totalRows[static_cast<size_t>(k)].value;
                break;
            }
        }
        if (p_.grandTotal.isEmpty()) p_.grandTotal = amt_;
        p_.invoiceNumber = p_.badge.isEmpty() ? findInvoiceNumber(s_.source()) : p_.badge;
        for (const auto* list : {&scratch_.foot, &scratch_.thanks}) {
            bool full = false;
            for (QStringView f : *list) {
                if (f.size() < 1 || f.size() > 120 ||
                    std::find(p_.footerLines.begin(), p_.footerLines.end(), f) != p_.footerLines.end())
                    continue;
                p_.footerLines.push_back(f);
                if (p_.footerLines.size() == 3) {
                    full = true;
                    break;
                }
            }
            if (full) break;
        }
    }

private:
    // The text right after token i, trimmed.
    QStringView textAfter(qsizetype i) const { return trimmedView(s_.textAfter(i)); }

    ClassKind classKindOf(qsizetype i) const {
        static const QStringView exactClasses[] = {u"brand-name", u"brand", u"center muted", u"meta", u"badge",
                                                   u"pill", u"tag", u"doc-badge-number", u"foot", u"thanks",
                                                   u"signature", u"qr-number", u"qr-caption", u"qty", u"total",
                                                   u"item-name", u"num"};
        ClassKind k;
        const struct {
            QStringView part;
            ClassPart bit;
        } parts[] = {{u"total-box", TotalBox}, {u"totals-card", TotalsCard}, {u"totals", Totals}, {u"title", Title}, {u"amt", Amt}};
        const Scanner::Token& t = s_.at(i);
        char16_t folded[64];
        if (t.classAscii && t.classLen <= int(std::size(folded))) {
            // An ASCII class folded once: the lower-case needles are then
            // found in it as they are (what the scanner's folding gives).
            const QStringView cls = s_.classOf(i);
            for (qsizetype c = 0; c < cls.size(); ++c) {
                const char16_t u = cls[c].unicode();
                folded[c] = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
            }
            const QStringView f(folded, cls.size());
            for (const auto& p : parts)
                if (f.contains(p.part)) k.parts |= p.bit;
            if (f.startsWith(u"row")) k.parts |= RowClass;
            for (int e = 0; e < int(std::size(exactClasses)); ++e)
                if (f == exactClasses[e]) {
                    k.exact = e;
                    break;
                }
            return k;
        }
        for (const auto& p : parts)
            if (s_.classContains(i, p.part)) k.parts |= p.bit;
        if (s_.classStartsWith(i, u"row")) k.parts |= RowClass;
        for (int e = 0; e < int(std::size(exactClasses)); ++e)
            if (s_.classEquals(i, exactClasses[e])) {
                k.exact = e;
                break;
            }
        return k;
    }
    // Each class text once: the tokens of a class share its number.
    void classify() {
        scratch_.kinds.resize(static_cast<size_t>(s_.classCount()));
        for (int id = 0; id < s_.classCount(); ++id) scratch_.kinds[static_cast<size_t>(id)] = classKindOf(s_.classFirst(id));
    }
    // The kind of the class of token i (nothing for a token without one).
    ClassKind kindOf(qsizetype i) const {
        const int id = s_.at(i).classId;
        return id < 0 ? ClassKind{} : scratch_.kinds[static_cast<size_t>(id)];
    }

    // One pass for every piece found by its class: the first non-empty text
    // after a tag of that class (or every one, for the lists), in document
    // order. It notes where the rows and the items' table may start.
    void scan() {
        QStringView brandName, brand, badges[4];
        scratch_.foot.clear();
        scratch_.thanks.clear();
        scratch_.rowTags.clear();
        scratch_.itemRows.clear();
        bool layoutFound = false;
        auto first = [&](QStringView& slot, qsizetype i) {
            if (!slot.isEmpty()) return;
            slot = textAfter(i);
        };
        for (qsizetype i = 0; i < s_.size(); ++i) {
            const Scanner::Token& t = s_.at(i);
            if (t.kind != Scanner::Kind::StartTag) continue;
            if (!layoutFound && t.attrCount > 0) {
                const auto v = s_.attr(i, u"data-cv-layout");
                if (v && !v->isEmpty()) {
                    p_.layoutAttribute = v->trimmed();
                    layoutFound = true;
                }
            }
            if (t.attrCount == 0) {
                if (t.tag == Tag::Tr) scratch_.itemRows.push_back(i);
                else if (t.tag == Tag::Thead && thead_ < 0) thead_ = i;
            }
            if (t.classId < 0) continue;
            const ClassKind k = scratch_.kinds[static_cast<size_t>(t.classId)];
            if (k.parts & RowClass) scratch_.rowTags.push_back(i);
            if (boxAt_[0] < 0 && (k.parts & TotalBox)) boxAt_[0] = i;
            if (boxAt_[1] < 0 && (k.parts & TotalsCard)) boxAt_[1] = i;
            if (boxAt_[2] < 0 && (k.parts & Totals)) boxAt_[2] = i;
            if (!s_.isText(i + 1)) continue; // every piece below is the text after its tag
            if (p_.title.isEmpty() && (k.parts & Title)) first(p_.title, i);
            if (amt_.isEmpty() && (k.parts & Amt)) first(amt_, i);
            switch (k.exact) {
            case BrandName: first(brandName, i); break;
            case Brand: first(brand, i); break;
            case CenterMuted: push(p_.mutedLines, i); break;
            case Meta: first(p_.compactMeta, i); break;
            case Badge: case Pill: case TagClass: case DocBadgeNumber: first(badges[k.exact - Badge], i); break;
            case Foot: push(scratch_.foot, i); break;
            case Thanks: push(scratch_.thanks, i); break;
            case Signature: first(p_.signature, i); break;
            case QrNumber: first(p_.qrNumber, i); break;
            case QrCaption: first(p_.qrCaption, i); break;
            default: break;
            }
        }
        if (p_.title.isEmpty()) p_.title = brandName;
        if (p_.title.isEmpty()) p_.title = brand;
        for (QStringView b : badges) {
            p_.badge = b;
            if (!p_.badge.isEmpty()) break;
        }
    }
    void push(std::vector<QStringView>& list, qsizetype i) {
        const QStringView t = textAfter(i);
        if (!t.isEmpty()) list.push_back(t);
    }

    // Matching on a token range: skips one blank text token when present.
    qsizetype skipBlank(qsizetype i) const { return s_.isBlankText(i) ? i + 1 : i; }

    // Optional text token between an opening and a closing tag: its text or "".
    qsizetype readInner(qsizetype i, QStringView* out) const {
        if (s_.isText(i)) {
            *out = trimmedView(s_.textOf(i));
            return i + 1;
        }
        *out = {};
        return i;
    }

    bool isSpanOrStrong(qsizetype i, bool start) const {
        return start ? (s_.isStart(i, Tag::Span) || s_.isStart(i, Tag::Strong))
                     : (s_.isEnd(i, Tag::Span) || s_.isEnd(i, Tag::Strong));
    }

    // From a row tag (one whose class begins with "row"), two span/strong
    // cells. Returns the index after the match, or -1.
    qsizetype matchRow(qsizetype i, qsizetype end, bool metaForm, RowView* row) const {
        if (i >= end) return -1;
        qsizetype p = skipBlank(i + 1);
        QStringView cells[2];
        for (int c = 0; c < 2; ++c) {
            if (c == 1) p = skipBlank(p);
            if (p >= end) return -1;
            if (metaForm) {
                if (!s_.isStart(p, Tag::Span) || (c == 0 && s_.attrCount(p) != 0)) return -1;
            } else if (!isSpanOrStrong(p, true)) {
                return -1;
            }
            p = readInner(p + 1, &cells[c]);
            if (p >= end) return -1;
            if (metaForm ? !s_.isEnd(p, Tag::Span) : !isSpanOrStrong(p, false)) return -1;
            ++p;
        }
        row->label = cells[0];
        row->value = cells[1];
        return p;
    }

    // Calls `take` for every non-empty row in [begin, end) until it says
    // stop. Only a row tag starts a row; a row read is not looked into again.
    template <typename Take>
    void rowsIn(qsizetype begin, qsizetype end, bool metaForm, Take take) const {
        const std::vector<qsizetype>& rows = scratch_.rowTags;
        qsizetype from = begin;
        for (auto it = std::lower_bound(rows.begin(), rows.end(), begin); it != rows.end() && *it < end; ++it) {
            if (*it < from) continue;
            RowView row;
            const qsizetype next = matchRow(*it, end, metaForm, &row);
            if (next < 0) continue;
            if (!row.label.isEmpty() || !row.value.isEmpty()) {
                if (!take(row)) return;
            }
            from = next;
        }
    }

    // The element of the class: the token range of its content up to the
    // "</div>" that balances the divs opened inside it.
    struct Range {
        qsizetype begin = -1, end = -1; // tokens
        qsizetype rawBegin = 0, rawEnd = 0;
        bool found() const { return begin >= 0; }
    };
    Range elementInner(qsizetype i) const {
        if (i < 0) return {};
        int depth = 1;
        for (qsizetype j = i + 1; j < s_.size(); ++j) {
            if (s_.isStart(j, Tag::Div)) {
                ++depth;
            } else if (s_.isEnd(j, Tag::Div)) {
                if (--depth == 0) return Range{i + 1, j, s_.at(i).end, s_.at(j).start};
            }
        }
        return {};
    }

    void readMetaRows() {
        const Range box = elementInner(boxAt_[0]);
        auto take = [&](const RowView& row) {
            const QStringView l = row.label;
            if (lowerContains(l, QLatin1StringView("total")) || lowerContains(l, QLatin1StringView("tva")) ||
                lowerContains(l, QLatin1StringView("tax")) || lowerContains(l, QLatin1StringView("subtotal")))
                return true;
            p_.metaRows.push_back(row);
            return p_.metaRows.size() < 6; // six at most
        };
        if (box.found()) {
            rowsIn(0, box.begin, true, take);
            if (p_.metaRows.size() < 6) rowsIn(box.end, s_.size(), true, take);
        } else {
            rowsIn(0, s_.size(), true, take);
        }
    }

    // A cell: <tag ...>text</tag>, with an attribute check on the opening tag.
    template <typename Pred>
    qsizetype matchCell(qsizetype p, Tag tag, Pred openOk, QStringView* text) const {
        p = skipBlank(p);
        if (!s_.isStart(p, tag) || !openOk(p)) return -1;
        p = readInner(p + 1, text);
        if (!s_.isEnd(p, tag)) return -1;
        return p + 1;
    }

    void readTableHeaders() {
        static const QString fallback[3] = {QStringLiteral("ARTICLE"), QStringLiteral("QTE"), QStringLiteral("TOTAL")};
        for (int k = 0; k < 3; ++k) p_.tableHeaders[k] = fallback[k];
        if (thead_ < 0) return;
        auto any = [](qsizetype) { return true; };
        for (qsizetype i = thead_ + 1; i < s_.size(); ++i) {
            if (!s_.isStart(i, Tag::Th) || s_.attrCount(i) != 0) continue;
            QStringView h[3];
            qsizetype p = matchCell(i, Tag::Th, any, &h[0]);
            if (p >= 0) p = matchCell(p, Tag::Th, any, &h[1]);
            if (p >= 0) p = matchCell(p, Tag::Th, any, &h[2]);
            if (p < 0) continue;
            if (h[0].isEmpty()) return;
            for (int k = 0; k < 3; ++k) p_.tableHeaders[k] = headers_.upperOf(k, h[k]);
            return;
        }
    }

    void readTableItems() {
        auto onlyClass = [&](qsizetype p) {
            return s_.attrCount(p) == 0 || (s_.attrCount(p) == 1 && s_.at(p).classAttr == 0);
        };
        auto classIs = [&](ExactClass cls) {
            return [this, cls](qsizetype p) { return s_.attrCount(p) == 1 && kindOf(p).exact == cls; };
        };
        for (int form = 0; form < 2 && p_.items.empty(); ++form) {
            qsizetype after = -1; // the last item's </tr>: a row read is not looked into again
            for (const qsizetype i : scratch_.itemRows) {
                if (i <= after) continue;
                QStringView c[4];
                qsizetype p;
                if (form == 0) {
                    p = matchCell(i + 1, Tag::Td, onlyClass, &c[0]);
                    if (p >= 0) p = matchCell(p, Tag::Td, classIs(Qty), &c[1]);
                    if (p >= 0) p = matchCell(p, Tag::Td, classIs(TotalCell), &c[2]);
                } else {
                    p = matchCell(i + 1, Tag::Td, classIs(ItemName), &c[0]);
                    for (int k = 1; k < 4 && p >= 0; ++k) p = matchCell(p, Tag::Td, classIs(Num), &c[k]);
                    c[2] = c[3];
                }
                if (p < 0) continue;
                p = skipBlank(p);
                if (!s_.isEnd(p, Tag::Tr)) continue;
                p_.items.push_back(ItemView{c[0], c[1], c[2]});
                after = p;
            }
        }
    }

    void readTotalRows() {
        for (int k = 0; k < 3; ++k) {
            const Range r = elementInner(boxAt_[k]);
            if (!r.found() || s_.source().mid(r.rawBegin, r.rawEnd - r.rawBegin).trimmed().isEmpty()) continue;
            p_.totalRows.clear();
            rowsIn(r.begin, r.end, false, [&](const RowView& row) {
                p_.totalRows.push_back(row);
                return true;
            });
            if (p_.totalRows.size() >= 2 || (p_.totalRows.size() == 1 && k != 0)) return;
        }
        p_.totalRows.clear();
        // The total rows anywhere, one of each label.
        QSet<QString> seen;
        rowsIn(0, s_.size(), false, [&](const RowView& row) {
            const QString l = row.label.toString().toLower();
            const bool wanted = l.contains(QLatin1String("sous-total")) || l.contains(QLatin1String("subtotal")) ||
                                l == QLatin1String("tva") || l.contains(QLatin1String("tax")) ||
                                l.contains(QLatin1String("total")) || l.contains(QLatin1String("toplam"));
            if (wanted && !seen.contains(l)) {
                seen.insert(l);
                p_.totalRows.push_back(row);
            }
            return true;
        });
        if (!p_.totalRows.empty()) return;
        // A label or totals block followed by its amount.
        for (qsizetype i = 0; i < s_.size(); ++i) {
            if (!s_.hasClass(i)) continue;
            if (!(s_.classEquals(i, u"label") || s_.classStartsWith(i, u"totals"))) continue;
            for (qsizetype j = i + 1; j < s_.size(); ++j) {
                if (!s_.classEquals(j, u"amt")) continue;
                const QStringView v = textAfter(j);
                if (!v.isEmpty()) {
                    p_.totalRows.push_back(RowView{u"TOTAL", v});
                    return;
                }
            }
            break;
        }
        // A total line of two spans.
        for (qsizetype i = 0; i < s_.size(); ++i) {
            if (!s_.classContains(i, u"total-line")) continue;
            qsizetype p = skipBlank(i + 1);
            QStringView a, b;
            if (!s_.isStart(p, Tag::Span) || s_.attrCount(p) != 0) continue;
            p = readInner(p + 1, &a);
            if (!s_.isEnd(p, Tag::Span)) continue;
            p = skipBlank(p + 1);
            if (!s_.isStart(p, Tag::Span)) continue;
            p = readInner(p + 1, &b);
            if (!s_.isEnd(p, Tag::Span)) continue;
            p_.totalRows.push_back(RowView{a, b});
            return;
        }
    }

    // "FAC-" and its letters, digits and dashes, anywhere in the document:
    // found from its dash, which the search skips to without folding.
    static QStringView findInvoiceNumber(QStringView html) {
        auto isCodeChar = [](QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-'; };
        auto lower = [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z' ? char16_t(c.unicode() + 32) : c.unicode(); };
        for (qsizetype dash = detail::findChar(html, 3, u'-'); dash >= 0; dash = detail::findChar(html, dash + 1, u'-')) {
            if (lower(html[dash - 3]) != u'f' || lower(html[dash - 2]) != u'a' || lower(html[dash - 1]) != u'c') continue;
            qsizetype end = dash + 1;
            while (end < html.size() && isCodeChar(html.at(end))) ++end;
            if (end > dash + 1) return html.mid(dash - 3, end - dash + 3);
        }
        return {};
    }

    const Scanner& s_;
    Pieces& p_;
    HeaderCache& headers_;
    ReaderScratch& scratch_;
    qsizetype boxAt_[3] = {-1, -1, -1}; // first total-box, totals-card, totals
    qsizetype thead_ = -1;              // the first <thead> without attributes
    QStringView amt_;
};

} // namespace

namespace detail {

QString nearestPrintable(QChar c, const EscPosCodePage& codePage);

// receiptSafeText into `out` (its room kept), `decoded` holding the text
// with its entities replaced when it has any. One pass: markup, marks,
// controls and runs of spaces go as the text is copied. A text the cleaning
// leaves as it is comes back as it is (the view given), not copied.
namespace {
// Characters the cleaning below changes, other than controls, "<" and "&".
bool receiptTextMapped(char16_t c) {
    switch (c) {
    case 0x2014: case 0x2013: case 0x2212: case 0x2022: case 0x2026:
    case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x2018: case 0x2019: case 0x00A0:
        return true;
    default:
        return false;
    }
}

enum class CleanText { AsItIs, SpacesOnly, No };

// Whether the cleaning gives the text back as it is (characters the page
// prints, no markup, entity, mark or control, single spaces inside only), or
// the same with its no-break spaces as spaces (an amount and its currency).
CleanText receiptTextIsClean(QStringView t, const EscPosCodePage& codePage) {
    const qsizetype n = t.size();
    if (n == 0) return CleanText::AsItIs;
    if (!codePage.canEncode(u' ')) return CleanText::No;
    auto spaceLike = [](char16_t c) { return c == u' ' || c == 0xA0; };
    if (spaceLike(t[0].unicode()) || spaceLike(t[n - 1].unicode())) return CleanText::No;
    // On a page with all of ASCII, an ASCII character needs no look-up:
    // a letter, digit or sign other than "<" and "&" is taken as it is.
    const bool ascii = codePage.printsAscii();
    bool space = false, noBreak = false;
    qsizetype k = 0;
#if defined(__SSE2__)
    if (ascii) {
        // Eight characters at a time while they are printable ASCII other
        // than "<" and "&", spaces single.
        const __m128i spaces = _mm_set1_epi16(0x20), above = _mm_set1_epi16(0x7E);
        const __m128i lt = _mm_set1_epi16(u'<'), amp = _mm_set1_epi16(u'&');
        for (; k + 8 <= n; k += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.utf16() + k));
            // Signed compares: a character from U+8000 counts as below the space.
            const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(v, spaces), _mm_cmpgt_epi16(v, above)),
                                             _mm_or_si128(_mm_cmpeq_epi16(v, lt), _mm_cmpeq_epi16(v, amp)));
            if (_mm_movemask_epi8(bad) != 0) break;
            // Two mask bits a space; a space right after one (the group's
            // first after the last group's) is a run.
            const unsigned sp = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, spaces)));
            if ((sp & (sp << 2 | (space ? 3u : 0u))) != 0) return CleanText::No;
            space = (sp >> 14) != 0;
        }
    }
#endif
    for (; k < n; ++k) {
        const char16_t c = t[k].unicode();
        if (ascii && c > 0x20 && c < 0x7F && c != u'<' && c != u'&') {
            space = false;
            continue;
        }
        if (spaceLike(c)) {
            if (space) return CleanText::No;
            space = true;
            noBreak = noBreak || c == 0xA0;
            continue;
        }
        space = false;
        if (c < 0x80) {
            if (c < 0x20 || c == u'<' || c == u'&' || c == 0x7F || (!ascii && !codePage.canEncode(c))) return CleanText::No;
        } else if ((c < 0xA0) || QChar::isSurrogate(c) || receiptTextMapped(c) || !codePage.canEncode(c) ||
                   receiptSpace(c)) {
            return CleanText::No;
        }
    }
    return noBreak ? CleanText::SpacesOnly : CleanText::AsItIs;
}
} // namespace

QStringView receiptSafeTextInto(QStringView input, const EscPosCodePage& codePage, QString& out, QString& decoded) {
    switch (receiptTextIsClean(input, codePage)) {
    case CleanText::AsItIs:
        return input;
    case CleanText::SpacesOnly:
    {
        out.resize(input.size());
        QChar* o = out.data();
        for (QChar c : input) *o++ = c.unicode() == 0xA0 ? QChar(u' ') : c;
        return out;
    }
    case CleanText::No:
        break;
    }
    QStringView t = input;
    if (findChar(t, 0, u'&') >= 0) {
        // One entity after the other, as the server's doubly escaped text
        // needs ("&amp;lt;" is "<" at the end).
        decoded.resize(0);
        decoded.append(input);
        decoded.replace(QLatin1String("&amp;"), QLatin1String("&"));
        decoded.replace(QLatin1String("&lt;"), QLatin1String("<"));
        decoded.replace(QLatin1String("&gt;"), QLatin1String(">"));
        decoded.replace(QLatin1String("&quot;"), QLatin1String("\""));
        decoded.replace(QLatin1String("&#39;"), QLatin1String("'"));
        decoded.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
        t = decoded;
    }
    const qsizetype n = t.size();
    // A character becomes at most three ("..." or "EUR").
    out.resize(3 * n);
    QChar* const begin = out.data();
    QChar* o = begin;
    bool inSpace = false;
    auto keep = [&](char16_t k) {
        if (k == u' ') {
            if (!inSpace) *o++ = QChar(k);
            inSpace = true;
        } else {
            *o++ = QChar(k);
            inSpace = false;
        }
    };
    // Keep what the code page prints, and the nearest letter it has for one
    // it lacks; controls never reach the printer, so a product name cannot
    // carry commands.
    auto printable = [&](char16_t u) {
        if (u == u'\t' || u == u'\n' || u == u'\r') {
            keep(u' ');
        } else if (u >= 32 && u != 127 && !(u >= 128 && u < 160) && !QChar::isSurrogate(u)) {
            if (codePage.canEncode(u)) keep(u);
            else
                for (QChar x : nearestPrintable(QChar(u), codePage)) keep(x.unicode());
        }
    };
    auto mapped = [&](char16_t c) {
        switch (c) {
        case 0x2014: case 0x2013: case 0x2212: case 0x2022: printable(u'-'); break;
        case 0x2026: printable(u'.'); printable(u'.'); printable(u'.'); break;
        case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: printable(u'"'); break;
        case 0x2018: case 0x2019: printable(u'\''); break;
        case 0x00A0: printable(u' '); break;
        default: printable(c);
        }
    };
    // "<" ... ">" with at least one character between goes, like <[^>]+>; a
    // "<" with no ">" after it keeps the rest as text.
    bool markup = true;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = t[i].unicode();
        if (c != u'<' || !markup) {
            mapped(c);
            ++i;
            continue;
        }
        const qsizetype close = t.indexOf(u'>', i + 1);
        if (close < 0) {
            markup = false;
            continue;
        }
        if (close == i + 1) {
            mapped(c);
            ++i;
            continue;
        }
        i = close + 1;
    }
    out.resize(o - begin);
    return trimmedView(out);
}

} // namespace detail

// ---------------------------------------------------------------- layouts

namespace {

enum class Layout { Center, Dense, Bold, Mono, Card };

QString layoutFor(const QString& attribute) {
    const QString v = attribute.trimmed();
    if (v.startsWith(QLatin1String("ticket_"))) return v;
    if (v == QLatin1String("a4_band") || v == QLatin1String("a4_frame") || v == QLatin1String("a4_dark") ||
        v == QLatin1String("a4_header"))
        return QStringLiteral("ticket_bold");
    if (v == QLatin1String("a4_minimal") || v == QLatin1String("a4_split")) return QStringLiteral("ticket_dense");
    if (v == QLatin1String("a4_stripe")) return QStringLiteral("ticket_mono");
    return QStringLiteral("ticket_center");
}

// The layout layoutFor names, read without copying the attribute.
Layout layoutKind(QStringView attribute) {
    const QStringView v = attribute.trimmed();
    if (v == u"ticket_bold" || v == u"a4_band" || v == u"a4_frame" || v == u"a4_dark" || v == u"a4_header")
        return Layout::Bold;
    if (v == u"ticket_dense" || v == u"a4_minimal" || v == u"a4_split") return Layout::Dense;
    if (v == u"ticket_mono" || v == u"a4_stripe") return Layout::Mono;
    if (v == u"ticket_card") return Layout::Card;
    return Layout::Center;
}

// The writer's texts: each role its own buffer, so that a text stays valid
// while the next one is cleaned. Kept by the builder between receipts.
struct WriterScratch {
    QString decoded, line, wrap, concat, upper;
    QString left, right, third; // a row's cells
    QString title, label, value, number;
    QByteArray qr;
};

class TicketWriter {
public:
    TicketWriter(int paperMm, const EscPosCodePage& page, const Pieces& pieces, WriterScratch& scratch, QByteArray& out)
        : b_(paperMm, page), page_(page), p_(pieces), x_(scratch), out_(out) {
        for (int w = 0; w <= 12; ++w) {
            rightCapacity_[w] = b_.columnCapacity(12 - w, w);
            leftCapacity_[w] = b_.columnCapacity(0, 12 - w);
        }
    }

    void run(Layout layout, const QByteArray& logo) {
        b_.appendInitialize(out_);
        b_.appendSelectCodeTable(out_);
        b_.appendText(out_, {});
        if (!logo.isEmpty()) {
            out_ += logo;
            // The logo leaves the printer centred; later lines only send changes.
            const qsizetype at = out_.size();
            b_.appendStyleCommands(out_, EscPosStyle{EscPosAlign::Center});
            out_.truncate(at);
            b_.appendFeed(out_, 1);
        }
        switch (layout) {
        case Layout::Bold: buildBold(); break;
        case Layout::Dense: buildDense(); break;
        case Layout::Mono: buildMono(); break;
        case Layout::Card: buildCard(); break;
        case Layout::Center: buildCenter(); break;
        }
        b_.appendFeed(out_, 2);
        b_.appendCut(out_);
    }

private:
    QStringView safe(QStringView t, QString& into) const {
        return detail::receiptSafeTextInto(t, page_, into, x_.decoded);
    }

    // `a`, then `b` (and `c`), in the concatenation buffer.
    QStringView joined(QStringView a, QStringView b, QStringView c = {}) {
        x_.concat.resize(0);
        x_.concat.append(a).append(b).append(c);
        return x_.concat;
    }

    void line(QStringView text, bool bold = false, bool center = false, bool large = false, bool reverse = false) {
        QStringView t = safe(text, x_.line);
        if (t.isEmpty()) {
            if (!reverse) return;
            t = u" ";
        }
        const EscPosStyle st{center ? EscPosAlign::Center : EscPosAlign::Left, bold, reverse, large && !reverse};
        // A line longer than the paper breaks between words, not where the
        // printer would cut it.
        wrapWords(t, b_.charsPerLine(), [&](QStringView part) {
            b_.appendText(out_, part, st);
            if (st.doubleHeight) b_.appendText(out_, {});
        });
    }

    // The text in lines of at most `width` characters, broken at spaces; a
    // word longer than a line is cut. Each line goes to `emit` in turn.
    template <typename Put>
    void wrapWords(QStringView text, int width, Put put) {
        if (text.size() <= width) {
            put(text);
            return;
        }
        QString& current = x_.wrap;
        current.resize(0);
        qsizetype i = 0;
        const qsizetype n = text.size();
        while (i < n) {
            while (i < n && text[i] == u' ') ++i;
            if (i >= n) break;
            qsizetype j = i;
            while (j < n && text[j] != u' ') ++j;
            QStringView word = text.mid(i, j - i);
            i = j;
            while (word.size() > width) {
                if (!current.isEmpty()) put(current);
                current.resize(0);
                put(word.left(width));
                word = word.mid(width);
            }
            if (current.isEmpty()) {
                current.append(word);
            } else if (current.size() + 1 + word.size() <= width) {
                current.append(u' ').append(word);
            } else {
                put(current);
                current.resize(0);
                current.append(word);
            }
        }
        if (!current.isEmpty()) put(current);
    }

    void hr(QChar c = u'-') {
        b_.appendText(out_, {});
        if (!b_.appendRule(out_, c)) line(QString(32, c), false, true);
    }

    // Cleaned text holds only characters of the code page: one byte each.
    static qsizetype printedLength(QStringView cleaned) { return cleaned.size(); }

    void safeRow(QStringView left, QStringView right, bool bold = false, bool rightBold = false) {
        // The label whole: a long one continues on further rows, broken between words.
        const QStringView l = safe(left, x_.left);
        const QStringView r = safe(right, x_.right);
        if (l.isEmpty() && r.isEmpty()) return;
        const EscPosStyle labelStyle{EscPosAlign::Left, bold};
        const EscPosStyle valueStyle{EscPosAlign::Right, bold || rightBold};
        // The value is never split (a date, a name, an amount and its sign):
        // when half the line is too narrow for it, it takes the label's room,
        // or a row of its own under the label.
        const qsizetype rLength = printedLength(r);
        int valueWidth = 6;
        while (valueWidth < 11 && rLength > rightCapacity_[valueWidth]) ++valueWidth;
        const bool fits = rLength <= rightCapacity_[valueWidth] && printedLength(l) <= leftCapacity_[valueWidth];
        if (valueWidth > 6 && !fits) {
            if (!l.isEmpty()) {
                const EscPosCell whole{l, 12, labelStyle, true};
                b_.appendRow(out_, &whole, 1);
            }
            const EscPosCell whole{r, 12, valueStyle, true};
            b_.appendRow(out_, &whole, 1);
            return;
        }
        if (!fits) valueWidth = 6;
        const EscPosCell cells[] = {
            {l.isEmpty() ? QStringView(u" ") : l, 12 - valueWidth, labelStyle, true},
            {r.isEmpty() ? QStringView(u" ") : r, valueWidth, valueStyle, true},
        };
        if (!b_.appendRow(out_, cells, 2)) line(joined(l, u"  ", r));
    }

    // Widths of the quantity and total columns, in twelfths, wide enough for
    // the row's quantity and total (a row that fits prints as it always did).
    struct ItemColumns {
        int quantity = 2, total = 3;
    };
    void widen(ItemColumns& w, QStringView quantity, QStringView total) const {
        const qsizetype q = printedLength(quantity), t = printedLength(total);
        while (w.total < kWidestTotal && t > rightCapacity_[w.total]) ++w.total;
        while (w.quantity < 3 && q > b_.columnCapacity(12 - w.total - w.quantity, w.quantity)) ++w.quantity;
    }
    static constexpr int kWidestTotal = 6;

    void safeRow3(QStringView a, QStringView bb, QStringView c, bool bold = false) {
        // The item's name whole (continued on further rows when long, broken
        // between words), its quantity and its total never cut.
        const QStringView x = safe(a, x_.left), y = safe(bb, x_.right), z = safe(c, x_.third);
        ItemColumns w;
        widen(w, y, z);
        auto orSpace = [](QStringView t) { return t.isEmpty() ? QStringView(u" ") : t; };
        const EscPosStyle totalStyle{EscPosAlign::Right, bold};
        // An amount wider than the widest total column takes a row of its own.
        const bool ownRow = printedLength(z) > rightCapacity_[w.total];
        const EscPosCell cells[] = {
            {orSpace(x), 12 - w.quantity - w.total, {EscPosAlign::Left, bold}, true},
            {orSpace(y), w.quantity, {EscPosAlign::Center, bold}, true},
            {ownRow ? QStringView(u" ") : orSpace(z), w.total, totalStyle, true},
        };
        if (!b_.appendRow(out_, cells, 3)) {
            x_.concat.resize(0);
            x_.concat.append(x).append(u"  ").append(y).append(u"  ").append(z);
            line(x_.concat);
            return;
        }
        if (ownRow) {
            const EscPosCell whole{z, 12, totalStyle, true};
            b_.appendRow(out_, &whole, 1);
        }
    }

    void emitTitle(bool large, bool left = false) {
        const QStringView t = safe(p_.title, x_.title);
        if (t.isEmpty()) return;
        line(t, true, !left, large);
    }
    void emitMuted() {
        for (QStringView m : p_.mutedLines) line(m, false, true);
    }
    void emitMeta() {
        for (const RowView& r : p_.metaRows) safeRow(r.label, r.value, false, true);
    }
    void emitItems() {
        if (p_.items.empty()) return;
        safeRow3(p_.tableHeaders[0], p_.tableHeaders[1], p_.tableHeaders[2], true);
        for (const ItemView& it : p_.items) safeRow3(it.name, it.quantity, it.total);
    }
    void emitTotals(bool reverseTotal = false) {
        for (const RowView& r : p_.totalRows) {
            const QStringView label = safe(r.label, x_.label), value = safe(r.value, x_.value);
            const bool grand = namesTotal(label) ||
                               upperContains(label, QLatin1StringView("TOPLAM"), QLatin1StringView("toplam"));
            if (reverseTotal && grand) {
                // Label and amount on one reversed line when they fit; else
                // the amount on a line of its own, never broken at its spaces.
                if (label.size() + 2 + value.size() <= b_.charsPerLine()) {
                    line(joined(label, u"  ", value), true, true, false, true);
                } else {
                    line(label, true, true, false, true);
                    line(value, true, true, false, true);
                }
            } else {
                safeRow(label, value, grand);
            }
        }
    }
    void emitFooter() {
        for (QStringView f : p_.footerLines) line(f, false, true);
        line(p_.signature, false, true);
        const QStringView number = safe(p_.qrNumber, x_.number);
        if (number.isEmpty()) return;
        hr(u'-');
        line(p_.qrCaption, true, true);
        x_.qr.resize(0);
        page_.appendEncoded(x_.qr, number);
        if (!b_.appendQrCode(out_, x_.qr)) line(number, false, true);
        line(number, false, true);
    }
    QStringView number() { return safe(p_.badge.isEmpty() ? p_.invoiceNumber : p_.badge, x_.number); }

    void buildCenter() {
        emitTitle(true);
        emitMuted();
        hr();
        emitMeta();
        hr();
        emitItems();
        hr();
        emitTotals();
        hr();
        emitFooter();
    }
    void buildDense() {
        emitTitle(false, true);
        line(p_.compactMeta);
        hr();
        emitItems();
        emitTotals(true);
        b_.appendFeed(out_, 1);
        emitFooter();
    }
    void buildBold() {
        const QStringView title = safe(p_.title, x_.title);
        line(title.isEmpty() ? QStringView(u"Corvanta") : title, true, true, true, true);
        line(u"TICKET CAISSE", true, true, false, true);
        b_.appendFeed(out_, 1);
        const QStringView n = number();
        if (!n.isEmpty()) line(joined(u"*** ", n, u" ***"), true, true);
        hr(u'=');
        emitMeta();
        hr(u'=');
        emitItems();
        b_.appendFeed(out_, 1);
        emitTotals(true);
        b_.appendFeed(out_, 1);
        emitFooter();
    }
    void buildCard() {
        static const QString border = QStringLiteral("+") + QString(30, u'-') + QStringLiteral("+");
        line(border, false, true);
        emitTitle(true);
        const QStringView n = number();
        if (!n.isEmpty()) line(joined(u"[ ", n, u" ]"), true, true, false, true);
        line(border, false, true);
        emitMeta();
        hr();
        emitItems();
        b_.appendFeed(out_, 1);
        emitTotals(true);
        line(border, false, true);
        emitFooter();
    }
    void buildMono() {
        static const QString dashes(32, u'-'), equals(32, u'=');
        const QStringView title = safe(p_.title, x_.title);
        x_.upper = receiptUpper(title.isEmpty() ? QStringView(u"CORVANTA") : title);
        line(x_.upper, true, true);
        const QStringView n = safe(p_.invoiceNumber, x_.number);
        if (!n.isEmpty()) line(joined(u"*** ", n, u" ***"), false, true);
        line(dashes, false, true);
        emitMeta();
        line(dashes, false, true);
        emitItems();
        line(equals, false, true);
        const QStringView total = safe(p_.grandTotal, x_.value);
        line(joined(u"TOTAL  ", total), true, true, false, true);
        line(equals, false, true);
        emitFooter();
    }

    EscPosCommandBuilder b_;
    const EscPosCodePage& page_;
    const Pieces& p_;
    WriterScratch& x_;
    QByteArray& out_;
    // columnCapacity of a right column of w twelfths, and of the left one beside it.
    int rightCapacity_[13], leftCapacity_[13];
};

QHash<QString, QByteArray>& logoCache() {
    static QHash<QString, QByteArray> cache;
    // A shop's logo is tenant data: it goes with the signed-in user.
    static const int registration = ApiService::registerTenantCacheClear([] { cache.clear(); });
    (void)registration;
    return cache;
}

} // namespace

// Everything a builder keeps from one receipt to the next.
struct EscPosReceiptBuilder::State {
    Scanner scanner;
    Pieces pieces;
    HeaderCache headers;
    ReaderScratch reader;
    WriterScratch writer;
    QByteArray out;

    void read(QStringView html) {
        scanner.reset(html);
        PieceReader(scanner, pieces, headers, reader).read();
    }
};

EscPosReceiptBuilder::EscPosReceiptBuilder() : state_(std::make_unique<State>()) {}
EscPosReceiptBuilder::~EscPosReceiptBuilder() = default;

namespace detail {

ReceiptHtmlPieces extractReceiptPieces(const QString& html) {
    EscPosReceiptBuilder::State st;
    st.read(html);
    const Pieces& v = st.pieces;
    auto strings = [](const std::vector<QStringView>& views) {
        QStringList out;
        for (QStringView s : views) out.append(s.toString());
        return out;
    };
    auto rows = [](const std::vector<RowView>& views) {
        QList<ReceiptRow> out;
        for (const RowView& r : views) out.append(ReceiptRow{r.label.toString(), r.value.toString()});
        return out;
    };
    ReceiptHtmlPieces p;
    p.layoutAttribute = v.layoutAttribute.toString();
    p.title = v.title.toString();
    p.mutedLines = strings(v.mutedLines);
    p.metaRows = rows(v.metaRows);
    p.compactMeta = v.compactMeta.toString();
    p.tableHeaders = {v.tableHeaders[0].toString(), v.tableHeaders[1].toString(), v.tableHeaders[2].toString()};
    for (const ItemView& it : v.items) p.items.append(ReceiptItem{it.name.toString(), it.quantity.toString(), it.total.toString()});
    p.totalRows = rows(v.totalRows);
    p.grandTotal = v.grandTotal.toString();
    p.badge = v.badge.toString();
    p.invoiceNumber = v.invoiceNumber.toString();
    p.footerLines = strings(v.footerLines);
    p.signature = v.signature.toString();
    p.qrNumber = v.qrNumber.toString();
    p.qrCaption = v.qrCaption.toString();
    return p;
}

QString removeMarkup(const QString& text) {
    // "<" ... ">" with at least one character between, like <[^>]+>, in one pass.
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'<') {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'>', i + 1);
        if (close < 0) {
            out.append(QStringView(text).mid(i));
            break;
        }
        if (close == i + 1) {
            out.append(c);
            ++i;
            continue;
        }
        i = close + 1;
    }
    return out;
}

QString nearestPrintable(QChar c, const EscPosCodePage& codePage) {
    auto printable = [&](const QString& t) {
        for (QChar x : t)
            if (!codePage.canEncode(x.unicode())) return false;
        return true;
    };
    QString nearest;
    switch (c.unicode()) {
    case 0x0131: nearest = QStringLiteral("i"); break; // dotless i
    case 0x0152: nearest = QStringLiteral("OE"); break;
    case 0x0153: nearest = QStringLiteral("oe"); break;
    case 0x20AC: nearest = QStringLiteral("EUR"); break;
    default: {
        // An accented letter without its accent: Ş S, ğ g, İ I.
        const QString parts = c.decomposition();
        if (!parts.isEmpty() && parts.at(0).isLetter()) nearest = parts.at(0);
    }
    }
    return !nearest.isEmpty() && printable(nearest) ? nearest : QString();
}

QString receiptSafeText(const QString& input, const EscPosCodePage& codePage) {
    QString out, decoded;
    const QStringView v = receiptSafeTextInto(input, codePage, out, decoded);
    return v.toString();
}

} // namespace detail

QString EscPosReceiptBuilder::detectLayout(const QString& html) {
    return layoutFor(detail::extractReceiptPieces(html).layoutAttribute);
}

std::optional<QByteArray> EscPosReceiptBuilder::encode(QStringView html, int paperWidthMm, const QByteArray& logoBytes,
                                                       const EscPosCodePage& codePage) {
    const int profile = paperWidthMm > 58 ? 80 : 58;
    State& st = *state_;
    // The last stream still held by its reader keeps that buffer; this one
    // starts a buffer of the same room.
    auto freshOutput = [&] {
        const qsizetype room = qMax(st.out.capacity(), html.size() + logoBytes.size());
        if (st.out.isDetached()) st.out.resize(0);
        else st.out = QByteArray();
        st.out.reserve(room);
    };
    try {
        st.read(html);
        const Layout layout = layoutKind(st.pieces.layoutAttribute);
        try {
            freshOutput();
            TicketWriter(profile, codePage, st.pieces, st.writer, st.out).run(layout, logoBytes);
        } catch (const std::exception&) {
            // A layout that failed is printed again in the plain centre layout.
            freshOutput();
            TicketWriter(profile, codePage, st.pieces, st.writer, st.out).run(Layout::Center, logoBytes);
        }
        return st.out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> EscPosReceiptBuilder::build(const QString& html, int paperWidthMm, const QByteArray& logoBytes,
                                                      const EscPosCodePage& codePage) {
    EscPosReceiptBuilder builder;
    return builder.encode(html, paperWidthMm, logoBytes, codePage);
}

namespace {
using BuildStep = std::function<std::optional<QByteArray>(const QString&, int, const QByteArray&, const EscPosCodePage&)>;

void buildWhenLogoKnown(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher, int paperWidthMm,
                        QObject* context, std::function<void(std::optional<QByteArray>)> done,
                        const EscPosCodePage& codePage, BuildStep build) {
    const int profile = paperWidthMm > 58 ? 80 : 58;
    const EscPosCodePage* page = &codePage;
    QPointer<QObject> guard(context);
    EscPosReceiptBuilder::loadLogoRasterBytes(
        html, apiBaseUrl, std::move(fetcher), profile, codePage, context,
        [html, profile, page, guard, done, build](std::optional<QByteArray> logo) {
            if (!guard) return;
            done(build(html, profile, logo.value_or(QByteArray()), *page));
        });
}
} // namespace

void EscPosReceiptBuilder::fromHtml(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher,
                                    int paperWidthMm, QObject* context,
                                    std::function<void(std::optional<QByteArray>)> done, const EscPosCodePage& codePage) {
    buildWhenLogoKnown(html, apiBaseUrl, std::move(fetcher), paperWidthMm, context, std::move(done), codePage,
                       &EscPosReceiptBuilder::build);
}

void EscPosReceiptBuilder::encodeHtml(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher,
                                      int paperWidthMm, QObject* context,
                                      std::function<void(std::optional<QByteArray>)> done,
                                      const EscPosCodePage& codePage) {
    buildWhenLogoKnown(html, apiBaseUrl, std::move(fetcher), paperWidthMm, context, std::move(done), codePage,
                       [this](const QString& h, int paper, const QByteArray& logo, const EscPosCodePage& page) {
                           return encode(h, paper, logo, page);
                       });
}

void EscPosReceiptBuilder::clearLogoRasterCache() { logoCache().clear(); }
int EscPosReceiptBuilder::logoRasterCacheSize() { return static_cast<int>(logoCache().size()); }

void EscPosReceiptBuilder::loadLogoRasterBytes(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher,
                                               int paperProfileMm, const EscPosCodePage& codePage, QObject* context,
                                               std::function<void(std::optional<QByteArray>)> done) {
    QPointer<QObject> guard(context);
    auto finish = [guard, done](std::optional<QByteArray> bytes) {
        if (guard) done(std::move(bytes));
    };
    auto later = [context, finish](std::optional<QByteArray> bytes) {
        QTimer::singleShot(0, context, [finish, bytes] { finish(bytes); });
    };
    const auto src = detail::extractLogoSrc(html);
    if (!src || !fetcher) {
        later(std::nullopt);
        return;
    }
    const QString url = detail::resolveAssetUrl(*src, apiBaseUrl);
    QString key = url + QLatin1Char('|') + QString::number(paperProfileMm);
    if (codePage.table() != EscPosCodePage::cp1252().table()) key += QLatin1Char('|') + codePage.name();
    const auto hit = logoCache().constFind(key);
    if (hit != logoCache().constEnd()) {
        later(hit.value());
        return;
    }
    const EscPosCodePage* page = &codePage;
    fetcher(QUrl(url), context, [finish, key, paperProfileMm, page](std::optional<QByteArray> bytes) {
        if (!bytes || bytes->isEmpty()) {
            finish(std::nullopt);
            return;
        }
        const QByteArray raster = detail::logoRasterFromBytes(*bytes, paperProfileMm, *page);
        if (raster.isEmpty()) {
            finish(std::nullopt);
            return;
        }
        logoCache().insert(key, raster);
        finish(raster);
    });
}

// ---------------------------------------------------------------- logo

namespace detail {

std::optional<QString> extractLogoSrc(const QString& html) {
    const Scanner s(html);
    auto accepted = [](const QString& v) {
        if (v.isEmpty() || v.startsWith(QLatin1String("data:"))) return false;
        return v.startsWith(QLatin1String("http")) || v.contains(QLatin1String("media.php")) ||
               v.contains(QLatin1String("storage/"));
    };
    // Class before src, then src before class; the first image of each order counts.
    for (int order = 0; order < 2; ++order) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (!s.isStart(i, u"img")) continue;
            const int cls = s.attrIndex(i, u"class");
            const int src = s.attrIndex(i, u"src");
            if (cls < 0 || src < 0 || !containsCi(s.classOf(i), u"logo")) continue;
            if ((order == 0) != (cls < src)) continue;
            const QString v = s.attr(i, u"src")->trimmed().toString();
            if (accepted(v)) return v;
            break;
        }
    }
    return std::nullopt;
}

QString resolveAssetUrl(const QString& address, const QString& apiBaseUrl) {
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"))) return address;
    if (address.startsWith(QLatin1String("//"))) return QStringLiteral("https:") + address;
    QString base = apiBaseUrl;
    while (base.endsWith(u'/')) base.chop(1);
    return address.startsWith(u'/') ? base + address : base + QLatin1Char('/') + address;
}

QImage flattenOnWhite(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    painter.end();
    return out;
}

QImage resizeLogo(const QImage& image, int paperProfileMm) {
    const int maxW = paperProfileMm == 80 ? 340 : 260;
    const int maxH = paperProfileMm == 80 ? 220 : 180;
    const int w = image.width(), h = image.height();
    if (w <= 1 || h <= 1) return image;
    const double scale = qBound(0.0, static_cast<double>(maxW) / w, 1.0);
    int newW = qBound(2, static_cast<int>(std::lround(w * scale)), maxW);
    int newH = static_cast<int>(std::lround(static_cast<double>(newW) / w * h));
    if (newH > maxH) {
        newW = qBound(2, static_cast<int>(std::lround(static_cast<double>(w) * maxH / h)), maxW);
        newH = maxH;
    }
    if (newH < 2) newH = 2;
    if (newW == w && newH == h) return image;
    return image.scaled(newW, newH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray logoRasterFromBytes(const QByteArray& bytes, int paperProfileMm, const EscPosCodePage& codePage) {
    // A logo too large to be a logo, or one that is not an image, is left out.
    if (bytes.isEmpty() || bytes.size() > kMaxLogoBytes) return {};
    QImage image;
    if (!image.loadFromData(bytes) || image.width() <= 1 || image.height() <= 1) return {};
    const QImage ready = resizeLogo(flattenOnWhite(image), paperProfileMm);
    if (ready.width() <= 1 || ready.height() <= 1) return {};
    EscPosCommandBuilder b(paperProfileMm, codePage);
    QByteArray out = b.bitImage(ready);
    if (out.isEmpty()) out = EscPosCommandBuilder(paperProfileMm, codePage).rasterImage(ready);
    return out;
}

} // namespace detail
