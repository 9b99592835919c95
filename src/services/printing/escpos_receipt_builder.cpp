#include "services/printing/escpos_receipt_builder.h"

#include "services/api/api_service.h"
#include "services/printing/receipt_html_scanner.h"

#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <cmath>
#include <exception>

using detail::ReceiptHtmlPieces;
using detail::ReceiptHtmlScanner;
using detail::ReceiptItem;
using detail::ReceiptRow;

namespace {

using Scanner = ReceiptHtmlScanner;

QString trimmed(QStringView v) { return v.trimmed().toString(); }

// ---------------------------------------------------------------- extractors

// The text right after the first tag the predicate accepts (trimmed, non-empty).
template <typename Pred>
QString firstTextAfter(const Scanner& s, Pred pred) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).kind != Scanner::Kind::StartTag || !pred(i)) continue;
        const QString t = trimmed(s.textAfter(i));
        if (!t.isEmpty()) return t;
    }
    return {};
}

template <typename Pred>
QStringList allTextsAfter(const Scanner& s, Pred pred) {
    QStringList out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).kind != Scanner::Kind::StartTag || !pred(i)) continue;
        const QString t = trimmed(s.textAfter(i));
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

QString textByExactClass(const Scanner& s, QStringView cls) {
    return firstTextAfter(s, [&](qsizetype i) { return s.classEquals(i, cls); });
}

// Matching on a token range: skips one blank text token when present.
qsizetype skipBlank(const Scanner& s, qsizetype i) { return s.isBlankText(i) ? i + 1 : i; }

// Optional text token between an opening and a closing tag: its text or "".
qsizetype readInner(const Scanner& s, qsizetype i, QString* out) {
    if (s.isText(i)) {
        *out = trimmed(s.textOf(i));
        return i + 1;
    }
    out->clear();
    return i;
}

bool isSpanOrStrong(const Scanner& s, qsizetype i, bool start) {
    return start ? (s.isStart(i, u"span") || s.isStart(i, u"strong")) : (s.isEnd(i, u"span") || s.isEnd(i, u"strong"));
}

// A tag whose class begins with "row", then two span/strong cells. Returns
// the index after the match, or -1.
qsizetype matchRow(const Scanner& s, qsizetype i, qsizetype end, bool metaForm, ReceiptRow* row) {
    if (i >= end || s.at(i).kind != Scanner::Kind::StartTag || s.attrIndex(i, u"class") < 0) return -1;
    if (!s.classOf(i).startsWith(u"row", Qt::CaseInsensitive)) return -1;
    qsizetype p = skipBlank(s, i + 1);
    QString cells[2];
    for (int c = 0; c < 2; ++c) {
        if (c == 1) p = skipBlank(s, p);
        if (p >= end) return -1;
        if (metaForm) {
            if (!s.isStart(p, u"span") || (c == 0 && s.attrCount(p) != 0)) return -1;
        } else if (!isSpanOrStrong(s, p, true)) {
            return -1;
        }
        p = readInner(s, p + 1, &cells[c]);
        if (p >= end) return -1;
        if (metaForm ? !s.isEnd(p, u"span") : !isSpanOrStrong(s, p, false)) return -1;
        ++p;
    }
    row->label = cells[0];
    row->value = cells[1];
    return p;
}

QList<ReceiptRow> rowsIn(const Scanner& s, qsizetype begin, qsizetype end, bool metaForm) {
    QList<ReceiptRow> rows;
    for (qsizetype i = begin; i < end;) {
        ReceiptRow row;
        const qsizetype next = matchRow(s, i, end, metaForm, &row);
        if (next < 0) {
            ++i;
            continue;
        }
        if (!row.label.isEmpty() || !row.value.isEmpty()) rows.append(row);
        i = next;
    }
    return rows;
}

// The element whose class contains `cls`: the token range of its content up
// to the "</div>" that balances the divs opened inside it.
struct Range {
    qsizetype begin = -1, end = -1; // tokens
    qsizetype rawBegin = 0, rawEnd = 0;
    bool found() const { return begin >= 0; }
};

Range elementInnerByClass(const Scanner& s, QStringView cls) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!s.classContains(i, cls)) continue;
        int depth = 1;
        for (qsizetype j = i + 1; j < s.size(); ++j) {
            if (s.isStart(j, u"div")) {
                ++depth;
            } else if (s.isEnd(j, u"div")) {
                if (--depth == 0) return Range{i + 1, j, s.at(i).end, s.at(j).start};
            }
        }
        return {};
    }
    return {};
}

QList<ReceiptRow> extractTotalRows(const Scanner& s) {
    for (QStringView cls : {QStringView(u"total-box"), QStringView(u"totals-card"), QStringView(u"totals")}) {
        const Range r = elementInnerByClass(s, cls);
        if (!r.found() || s.source().mid(r.rawBegin, r.rawEnd - r.rawBegin).trimmed().isEmpty()) continue;
        const QList<ReceiptRow> rows = rowsIn(s, r.begin, r.end, false);
        if (rows.size() >= 2 || (rows.size() == 1 && cls != u"total-box")) return rows;
    }
    QList<ReceiptRow> kept;
    QSet<QString> seen;
    for (const ReceiptRow& row : rowsIn(s, 0, s.size(), false)) {
        const QString l = row.label.toLower();
        const bool wanted = l.contains(QLatin1String("sous-total")) || l.contains(QLatin1String("subtotal")) ||
                            l == QLatin1String("tva") || l.contains(QLatin1String("tax")) ||
                            l.contains(QLatin1String("total")) || l.contains(QLatin1String("toplam"));
        if (!wanted || seen.contains(l)) continue;
        seen.insert(l);
        kept.append(row);
    }
    if (!kept.isEmpty()) return kept;
    // A label or totals block followed by its amount.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.attrIndex(i, u"class") < 0) continue;
        if (!(s.classEquals(i, u"label") || s.classOf(i).startsWith(u"totals", Qt::CaseInsensitive))) continue;
        for (qsizetype j = i + 1; j < s.size(); ++j) {
            if (!s.classEquals(j, u"amt")) continue;
            const QString v = trimmed(s.textAfter(j));
            if (!v.isEmpty()) return {ReceiptRow{QStringLiteral("TOTAL"), v}};
        }
        break;
    }
    // A total line of two spans.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!s.classContains(i, u"total-line")) continue;
        qsizetype p = skipBlank(s, i + 1);
        QString a, b;
        if (!s.isStart(p, u"span") || s.attrCount(p) != 0) continue;
        p = readInner(s, p + 1, &a);
        if (!s.isEnd(p, u"span")) continue;
        p = skipBlank(s, p + 1);
        if (!s.isStart(p, u"span")) continue;
        p = readInner(s, p + 1, &b);
        if (!s.isEnd(p, u"span")) continue;
        return {ReceiptRow{a, b}};
    }
    return {};
}

QList<ReceiptRow> extractMetaRows(const Scanner& s) {
    const Range box = elementInnerByClass(s, u"total-box");
    QList<ReceiptRow> rows;
    auto take = [&](qsizetype begin, qsizetype end) {
        for (const ReceiptRow& row : rowsIn(s, begin, end, true)) {
            const QString l = row.label.toLower();
            if (l.contains(QLatin1String("total")) || l.contains(QLatin1String("tva")) ||
                l.contains(QLatin1String("tax")) || l.contains(QLatin1String("subtotal")))
                continue;
            rows.append(row);
        }
    };
    if (box.found()) {
        take(0, box.begin);
        take(box.end, s.size());
    } else {
        take(0, s.size());
    }
    return rows.mid(0, 6);
}

// A cell: <tag ...>text</tag>, with an attribute check on the opening tag.
template <typename Pred>
qsizetype matchCell(const Scanner& s, qsizetype p, QStringView tag, Pred openOk, QString* text) {
    p = skipBlank(s, p);
    if (!s.isStart(p, tag) || !openOk(p)) return -1;
    p = readInner(s, p + 1, text);
    if (!s.isEnd(p, tag)) return -1;
    return p + 1;
}

QStringList extractTableHeaders(const Scanner& s) {
    const QStringList fallback{QStringLiteral("ARTICLE"), QStringLiteral("QTE"), QStringLiteral("TOTAL")};
    qsizetype thead = -1;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.isStart(i, u"thead") && s.attrCount(i) == 0) {
            thead = i;
            break;
        }
    if (thead < 0) return fallback;
    auto any = [](qsizetype) { return true; };
    for (qsizetype i = thead + 1; i < s.size(); ++i) {
        if (!s.isStart(i, u"th") || s.attrCount(i) != 0) continue;
        QString h[3];
        qsizetype p = matchCell(s, i, u"th", any, &h[0]);
        if (p >= 0) p = matchCell(s, p, u"th", any, &h[1]);
        if (p >= 0) p = matchCell(s, p, u"th", any, &h[2]);
        if (p < 0) continue;
        if (h[0].isEmpty()) return fallback;
        return {h[0].toUpper(), h[1].toUpper(), h[2].toUpper()};
    }
    return fallback;
}

QList<ReceiptItem> extractTableItems(const Scanner& s) {
    auto onlyClass = [&](qsizetype p) {
        return s.attrCount(p) == 0 || (s.attrCount(p) == 1 && s.attrIndex(p, u"class") == 0);
    };
    auto classIs = [&](QStringView cls) {
        return [&s, cls](qsizetype p) { return s.attrCount(p) == 1 && s.classEquals(p, cls); };
    };
    QList<ReceiptItem> items;
    for (int form = 0; form < 2 && items.isEmpty(); ++form) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (!s.isStart(i, u"tr") || s.attrCount(i) != 0) continue;
            QString c[4];
            qsizetype p;
            if (form == 0) {
                p = matchCell(s, i + 1, u"td", onlyClass, &c[0]);
                if (p >= 0) p = matchCell(s, p, u"td", classIs(u"qty"), &c[1]);
                if (p >= 0) p = matchCell(s, p, u"td", classIs(u"total"), &c[2]);
            } else {
                p = matchCell(s, i + 1, u"td", classIs(u"item-name"), &c[0]);
                for (int k = 1; k < 4 && p >= 0; ++k) p = matchCell(s, p, u"td", classIs(u"num"), &c[k]);
                c[2] = c[3];
            }
            if (p < 0) continue;
            p = skipBlank(s, p);
            if (!s.isEnd(p, u"tr")) continue;
            items.append(ReceiptItem{c[0], c[1], c[2]});
            i = p;
        }
    }
    return items;
}

// "FAC-" and its letters, digits and dashes, anywhere in the document.
QString findInvoiceNumber(QStringView html) {
    auto isCodeChar = [](QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-'; };
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = detail::indexOfCi(html, u"FAC-", from);
        if (at < 0) return {};
        qsizetype end = at + 4;
        while (end < html.size() && isCodeChar(html.at(end))) ++end;
        if (end > at + 4) return html.mid(at, end - at).toString();
        from = at + 1;
    }
}

} // namespace

namespace detail {

ReceiptHtmlPieces extractReceiptPieces(const QString& html) {
    const Scanner s(html);
    ReceiptHtmlPieces p;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const auto v = s.attr(i, u"data-cv-layout");
        if (v && !v->isEmpty()) {
            p.layoutAttribute = trimmed(*v);
            break;
        }
    }
    p.title = firstTextAfter(s, [&](qsizetype i) { return s.classContains(i, u"title"); });
    if (p.title.isEmpty()) p.title = textByExactClass(s, u"brand-name");
    if (p.title.isEmpty()) p.title = textByExactClass(s, u"brand");
    p.mutedLines = allTextsAfter(s, [&](qsizetype i) { return s.classEquals(i, u"center muted"); });
    p.metaRows = extractMetaRows(s);
    p.compactMeta = textByExactClass(s, u"meta");
    p.tableHeaders = extractTableHeaders(s);
    p.items = extractTableItems(s);
    p.totalRows = extractTotalRows(s);
    for (qsizetype k = p.totalRows.size() - 1; k >= 0; --k) {
        if (p.totalRows.at(k).label.toUpper().contains(QLatin1String("TOTAL"))) {
            p.grandTotal = p.totalRows.at(k).value;
            break;
        }
    }
    if (p.grandTotal.isEmpty()) p.grandTotal = firstTextAfter(s, [&](qsizetype i) { return s.classContains(i, u"amt"); });
    for (QStringView cls : {QStringView(u"badge"), QStringView(u"pill"), QStringView(u"tag"), QStringView(u"doc-badge-number")}) {
        p.badge = textByExactClass(s, cls);
        if (!p.badge.isEmpty()) break;
    }
    p.invoiceNumber = p.badge.isEmpty() ? findInvoiceNumber(html) : p.badge;
    QStringList footers = allTextsAfter(s, [&](qsizetype i) { return s.classEquals(i, u"foot"); });
    footers += allTextsAfter(s, [&](qsizetype i) { return s.classEquals(i, u"thanks"); });
    for (const QString& f : footers) {
        if (f.size() < 1 || f.size() > 120 || p.footerLines.contains(f)) continue;
        p.footerLines.append(f);
        if (p.footerLines.size() == 3) break;
    }
    p.signature = textByExactClass(s, u"signature");
    p.qrNumber = textByExactClass(s, u"qr-number");
    p.qrCaption = textByExactClass(s, u"qr-caption");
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
    QString t = input;
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#39;"), QLatin1String("'"));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    QString mapped;
    mapped.reserve(t.size());
    for (QChar c : std::as_const(t)) {
        switch (c.unicode()) {
        case 0x2014: case 0x2013: case 0x2212: case 0x2022: mapped.append(u'-'); break;
        case 0x2026: mapped.append(QLatin1String("...")); break;
        case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: mapped.append(u'"'); break;
        case 0x2018: case 0x2019: mapped.append(u'\''); break;
        case 0x00A0: mapped.append(u' '); break;
        default: mapped.append(c);
        }
    }
    const QString stripped = removeMarkup(mapped);
    // Keep what the code page prints, and the nearest letter it has for one it
    // lacks; controls never reach the printer, so a product name cannot carry
    // commands.
    QString kept;
    kept.reserve(stripped.size());
    for (QChar c : stripped) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r') {
            kept.append(u' ');
        } else if (u >= 32 && u != 127 && !(u >= 128 && u < 160) && !c.isSurrogate()) {
            if (codePage.canEncode(u)) kept.append(c);
            else kept.append(nearestPrintable(c, codePage));
        }
    }
    QString out;
    out.reserve(kept.size());
    bool inSpace = false;
    for (QChar c : std::as_const(kept)) {
        if (c == u' ') {
            if (!inSpace) out.append(c);
            inSpace = true;
        } else {
            out.append(c);
            inSpace = false;
        }
    }
    return out.trimmed();
}

} // namespace detail

// ---------------------------------------------------------------- layouts

namespace {

QString truncate(const QString& text, int n) { return text.size() > n ? text.left(n) : text; }

class TicketWriter {
public:
    TicketWriter(int paperMm, const EscPosCodePage& page, const ReceiptHtmlPieces& pieces)
        : b_(paperMm, page), page_(page), p_(pieces) {}

    QByteArray run(const QString& layout, const QByteArray& logo) {
        out_ += b_.initialize();
        out_ += b_.selectCodeTable();
        out_ += b_.text(QString());
        if (!logo.isEmpty()) {
            out_ += logo;
            // The logo leaves the printer centred; later lines only send changes.
            b_.styleCommands(EscPosStyle{EscPosAlign::Center});
            out_ += b_.feed(1);
        }
        if (layout == QLatin1String("ticket_bold")) buildBold();
        else if (layout == QLatin1String("ticket_dense")) buildDense();
        else if (layout == QLatin1String("ticket_mono")) buildMono();
        else if (layout == QLatin1String("ticket_card")) buildCard();
        else buildCenter();
        out_ += b_.feed(2);
        out_ += b_.cut();
        return out_;
    }

private:
    QString safe(const QString& t) const { return detail::receiptSafeText(t, page_); }

    void line(const QString& text, bool bold = false, bool center = false, bool large = false, bool reverse = false) {
        QString t = safe(text);
        if (t.isEmpty()) {
            if (!reverse) return;
            t = QStringLiteral(" ");
        }
        EscPosStyle st{center ? EscPosAlign::Center : EscPosAlign::Left, bold, reverse, large && !reverse};
        // A line longer than the paper breaks between words, not where the
        // printer would cut it.
        for (const QString& part : wrapWords(t, b_.charsPerLine())) {
            out_ += b_.text(part, st);
            if (st.doubleHeight) out_ += b_.text(QString());
        }
    }

    // The text in lines of at most `width` characters, broken at spaces; a
    // word longer than a line is cut.
    static QStringList wrapWords(const QString& text, int width) {
        if (text.size() <= width) return {text};
        QStringList lines;
        QString current;
        for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
            while (word.size() > width) {
                if (!current.isEmpty()) lines << current;
                current.clear();
                lines << word.left(width);
                word = word.mid(width);
            }
            if (current.isEmpty()) current = word;
            else if (current.size() + 1 + word.size() <= width) current += u' ' + word;
            else {
                lines << current;
                current = word;
            }
        }
        if (!current.isEmpty()) lines << current;
        return lines;
    }

    void hr(const QString& ch = QStringLiteral("-")) {
        const QChar c = ch.isEmpty() ? QChar(u'-') : ch.at(0);
        out_ += b_.text(QString());
        const QByteArray r = b_.rule(c);
        if (r.isEmpty()) line(QString(32, c), false, true);
        else out_ += r;
    }

    qsizetype printedLength(const QString& t) const { return page_.encode(t).size(); }

    void safeRow(const QString& left, const QString& right, bool bold = false, bool rightBold = false) {
        const QString l = truncate(safe(left), 20);
        const QString r = safe(right);
        if (l.isEmpty() && r.isEmpty()) return;
        const EscPosStyle labelStyle{EscPosAlign::Left, bold};
        const EscPosStyle valueStyle{EscPosAlign::Right, bold || rightBold};
        // The value is never split (a date, a name, an amount and its sign):
        // when half the line is too narrow for it, it takes the label's room,
        // or a row of its own under the label.
        int valueWidth = 6;
        while (valueWidth < 11 && printedLength(r) > b_.columnCapacity(12 - valueWidth, valueWidth)) ++valueWidth;
        const bool fits = printedLength(r) <= b_.columnCapacity(12 - valueWidth, valueWidth) &&
                          printedLength(l) <= b_.columnCapacity(0, 12 - valueWidth);
        if (valueWidth > 6 && !fits) {
            if (!l.isEmpty()) out_ += b_.row({{l, 12, labelStyle}});
            out_ += b_.row({{r, 12, valueStyle}});
            return;
        }
        if (!fits) valueWidth = 6;
        const QByteArray row = b_.row({
            {l.isEmpty() ? QStringLiteral(" ") : l, 12 - valueWidth, labelStyle},
            {r.isEmpty() ? QStringLiteral(" ") : r, valueWidth, valueStyle},
        });
        if (row.isEmpty()) line(l + QStringLiteral("  ") + r);
        else out_ += row;
    }

    void safeRow3(const QString& a, const QString& bb, const QString& c, bool bold = false) {
        // The item's name whole (continued on further rows when long), its
        // quantity and its total never split.
        const QString x = safe(a), y = truncate(safe(bb), 4), z = truncate(safe(c), 10);
        auto orSpace = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
        int totalWidth = 3;
        while (totalWidth < 5 && printedLength(z) > b_.columnCapacity(12 - totalWidth, totalWidth)) ++totalWidth;
        const QByteArray row = b_.row({
            {orSpace(x), 10 - totalWidth, {EscPosAlign::Left, bold}},
            {orSpace(y), 2, {EscPosAlign::Center, bold}},
            {orSpace(z), totalWidth, {EscPosAlign::Right, bold}},
        });
        if (row.isEmpty()) line(x + QStringLiteral("  ") + y + QStringLiteral("  ") + z);
        else out_ += row;
    }

    void emitTitle(bool large, bool left = false) {
        const QString t = safe(p_.title);
        if (t.isEmpty()) return;
        line(t, true, !left, large);
    }
    void emitMuted() {
        for (const QString& m : p_.mutedLines) line(m, false, true);
    }
    void emitMeta() {
        for (const ReceiptRow& r : p_.metaRows) safeRow(r.label, r.value, false, true);
    }
    void emitItems() {
        if (p_.items.isEmpty()) return;
        const QStringList& h = p_.tableHeaders;
        safeRow3(h.value(0), h.value(1), h.value(2), true);
        for (const ReceiptItem& it : p_.items) safeRow3(it.name, it.quantity, it.total);
    }
    void emitTotals(bool reverseTotal = false) {
        for (const ReceiptRow& r : p_.totalRows) {
            const QString label = safe(r.label), value = safe(r.value);
            const QString upper = label.toUpper();
            const bool grand = upper.contains(QLatin1String("TOTAL")) || upper.contains(QLatin1String("TOPLAM"));
            if (reverseTotal && grand) line(label + QStringLiteral("  ") + value, true, true, false, true);
            else safeRow(label, value, grand);
        }
    }
    void emitFooter() {
        for (const QString& f : p_.footerLines) line(f, false, true);
        line(p_.signature, false, true);
        const QString number = safe(p_.qrNumber);
        if (number.isEmpty()) return;
        hr(QStringLiteral("-"));
        line(p_.qrCaption, true, true);
        const QByteArray qr = b_.qrCode(page_.encode(number));
        if (qr.isEmpty()) line(number, false, true);
        else out_ += qr;
        line(number, false, true);
    }
    QString number() const { return safe(p_.badge.isEmpty() ? p_.invoiceNumber : p_.badge); }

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
        out_ += b_.feed(1);
        emitFooter();
    }
    void buildBold() {
        const QString title = safe(p_.title);
        line(title.isEmpty() ? QStringLiteral("Corvanta") : title, true, true, true, true);
        line(QStringLiteral("TICKET CAISSE"), true, true, false, true);
        out_ += b_.feed(1);
        const QString n = number();
        if (!n.isEmpty()) line(QStringLiteral("*** ") + n + QStringLiteral(" ***"), true, true);
        hr(QStringLiteral("="));
        emitMeta();
        hr(QStringLiteral("="));
        emitItems();
        out_ += b_.feed(1);
        emitTotals(true);
        out_ += b_.feed(1);
        emitFooter();
    }
    void buildCard() {
        const QString border = QStringLiteral("+") + QString(30, u'-') + QStringLiteral("+");
        line(border, false, true);
        emitTitle(true);
        const QString n = number();
        if (!n.isEmpty()) line(QStringLiteral("[ ") + n + QStringLiteral(" ]"), true, true, false, true);
        line(border, false, true);
        emitMeta();
        hr();
        emitItems();
        out_ += b_.feed(1);
        emitTotals(true);
        line(border, false, true);
        emitFooter();
    }
    void buildMono() {
        const QString title = safe(p_.title);
        line((title.isEmpty() ? QStringLiteral("CORVANTA") : title).toUpper(), true, true);
        const QString n = safe(p_.invoiceNumber);
        if (!n.isEmpty()) line(QStringLiteral("*** ") + n + QStringLiteral(" ***"), false, true);
        line(QString(32, u'-'), false, true);
        emitMeta();
        line(QString(32, u'-'), false, true);
        emitItems();
        line(QString(32, u'='), false, true);
        line(QStringLiteral("TOTAL  ") + safe(p_.grandTotal), true, true, false, true);
        line(QString(32, u'='), false, true);
        emitFooter();
    }

    EscPosCommandBuilder b_;
    const EscPosCodePage& page_;
    const ReceiptHtmlPieces& p_;
    QByteArray out_;
};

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

QHash<QString, QByteArray>& logoCache() {
    static QHash<QString, QByteArray> cache;
    // A shop's logo is tenant data: it goes with the signed-in user.
    static const int registration = ApiService::registerTenantCacheClear([] { cache.clear(); });
    (void)registration;
    return cache;
}

} // namespace

QString EscPosReceiptBuilder::detectLayout(const QString& html) {
    return layoutFor(detail::extractReceiptPieces(html).layoutAttribute);
}

std::optional<QByteArray> EscPosReceiptBuilder::build(const QString& html, int paperWidthMm, const QByteArray& logoBytes,
                                                      const EscPosCodePage& codePage) {
    const int profile = paperWidthMm > 58 ? 80 : 58;
    try {
        const ReceiptHtmlPieces pieces = detail::extractReceiptPieces(html);
        try {
            return TicketWriter(profile, codePage, pieces).run(layoutFor(pieces.layoutAttribute), logoBytes);
        } catch (const std::exception&) {
            // A layout that failed is printed again in the plain centre layout.
            return TicketWriter(profile, codePage, pieces).run(QStringLiteral("ticket_center"), logoBytes);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void EscPosReceiptBuilder::fromHtml(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher,
                                    int paperWidthMm, QObject* context,
                                    std::function<void(std::optional<QByteArray>)> done, const EscPosCodePage& codePage) {
    const int profile = paperWidthMm > 58 ? 80 : 58;
    const EscPosCodePage* page = &codePage;
    QPointer<QObject> guard(context);
    loadLogoRasterBytes(html, apiBaseUrl, std::move(fetcher), profile, codePage, context,
                        [html, profile, page, guard, done](std::optional<QByteArray> logo) {
                            if (!guard) return;
                            done(build(html, profile, logo.value_or(QByteArray()), *page));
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
