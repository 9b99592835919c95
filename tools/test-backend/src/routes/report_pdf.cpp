/*
 * Turns a title and lines of text into a complete PDF with an embedded TrueType font. The font is
 * parsed once and shared; page text is written as its glyph numbers, and every glyph used is
 * remembered in the document. Pages are collected first and the file is assembled last, because
 * the width table and the text map cover only the glyphs noted so far. All text must therefore be
 * encoded through the same PdfDocument before its bytes are taken.
 */
#include "report_pdf.h"

#include "pdf_font.h"

#include <QHash>
#include <QMap>
#include <QtEndian>
#include <algorithm>

namespace {

// What a PDF needs of a TrueType font: each character's glyph, each glyph's
// advance, and the font's vertical metrics (in thousandths of the size).
class PdfFont {
public:
    // Reads the tables straight from the file's bytes. If a required table is absent it stops
    // early, leaving the default metrics and no glyphs.
    explicit PdfFont(QByteArray ttf) : ttf_(std::move(ttf)) {
        // The table directory starts after a 12-byte header and has 16 bytes an entry: the tag
        // first, the table's offset at byte 8.
        const auto table = [this](const char* tag) -> qsizetype {
            const int count = u16(4);
            for (int i = 0; i < count; ++i)
                if (ttf_.mid(12 + 16 * i, 4) == tag) return qsizetype(u32(12 + 16 * i + 8));
            return -1;
        };
        const qsizetype head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"), cmap = table("cmap");
        if (head < 0 || hhea < 0 || hmtx < 0 || cmap < 0) return;
        // Must be read before any call to scaled, which divides by it; the minimum of 1 rules out
        // a division by zero.
        unitsPerEm_ = std::max(1, int(u16(head + 18)));
        for (int i = 0; i < 4; ++i) bbox_[i] = scaled(s16(head + 36 + 2 * i));
        ascent_ = scaled(s16(hhea + 4));
        descent_ = scaled(s16(hhea + 6));
        const int metrics = u16(hhea + 34);
        // An hmtx entry takes four bytes, of which only the first two, the advance, are kept.
        for (int g = 0; g < metrics; ++g) advances_.append(scaled(u16(hmtx + 4 * g)));
        // The Windows Unicode map, format 4 (the whole Basic Multilingual Plane).
        const int subtables = u16(cmap + 2);
        for (int i = 0; i < subtables; ++i) {
            if (u16(cmap + 4 + 8 * i) != 3 || u16(cmap + 6 + 8 * i) != 1) continue;
            const qsizetype sub = cmap + qsizetype(u32(cmap + 8 + 8 * i));
            if (u16(sub) != 4) continue;
            // Format 4 stores twice the segment count, hence the halving. Its four arrays follow
            // one another, with two bytes of padding after the end codes.
            const int segments = u16(sub + 6) / 2;
            const qsizetype ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                            offsets = deltas + 2 * segments;
            for (int s = 0; s < segments; ++s) {
                const int start = u16(starts + 2 * s), end = u16(ends + 2 * s), delta = s16(deltas + 2 * s);
                const int offset = u16(offsets + 2 * s);
                // c is an int so that it can pass 0xFFFF and end the loop; that code itself is
                // only the closing marker of the table.
                for (int c = start; c <= end && c != 0xFFFF; ++c) {
                    int glyph = 0;
                    if (offset == 0) glyph = (c + delta) & 0xFFFF;
                    else {
                        // A non-zero offset counts from its own position in the offsets array, so
                        // the address starts there and moves two bytes per character. The delta
                        // applies only to a non-zero entry, and the mask wraps the sum to 16 bits.
                        const int g = u16(offsets + 2 * s + offset + 2 * (c - start));
                        glyph = g ? (g + delta) & 0xFFFF : 0;
                    }
                    if (glyph) glyphs_.insert(char16_t(c), quint16(glyph));
                }
            }
        }
    }
    const QByteArray& file() const { return ttf_; }
    quint16 glyph(char16_t c) const { return glyphs_.value(c, 0); }
    // A font may list fewer advances than glyphs; the glyphs past the end share the last one.
    int advance(quint16 glyph) const {
        if (advances_.isEmpty()) return 500;
        return advances_.value(std::min<int>(glyph, int(advances_.size()) - 1));
    }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    const int* bbox() const { return bbox_; }

private:
    // These readers return 0 past the end of the data, so a truncated font gives zeros instead of
    // reading outside the buffer.
    int u16(qsizetype at) const { return at + 2 <= ttf_.size() ? qFromBigEndian<quint16>(ttf_.constData() + at) : 0; }
    int s16(qsizetype at) const { return at + 2 <= ttf_.size() ? qFromBigEndian<qint16>(ttf_.constData() + at) : 0; }
    quint32 u32(qsizetype at) const { return at + 4 <= ttf_.size() ? qFromBigEndian<quint32>(ttf_.constData() + at) : 0; }
    // With 2048 units to the em, 1024 units become 500.
    int scaled(int units) const { return units * 1000 / unitsPerEm_; }

    QByteArray ttf_;
    int unitsPerEm_ = 1000;
    int bbox_[4] = {0, 0, 1000, 1000};
    int ascent_ = 800, descent_ = -200;
    QList<int> advances_;
    QHash<char16_t, quint16> glyphs_;
};

const PdfFont& pdfFont() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const PdfFont font(pdfFontBytes());
    return font;
}

QByteArray number(int n) { return QByteArray::number(n); }

// The PDF's objects, numbered from 1, and the file that holds them.
class PdfFile {
public:
    // Returns the object's number, its position plus one; since objects refer to each other by it,
    // they must never be removed or reordered.
    int add(const QByteArray& object) {
        objects_.append(object);
        return int(objects_.size());
    }
    // Fills in an object reserved earlier with an empty add, for content that depends on objects
    // added later.
    void set(int id, const QByteArray& object) { objects_[id - 1] = object; }
    int stream(const QByteArray& bytes, const QByteArray& extra = {}) {
        // zlib's stream, without the length qCompress puts in front.
        const QByteArray packed = qCompress(bytes).mid(4);
        return add("<< /Length " + number(int(packed.size())) + " /Filter /FlateDecode" + extra + " >>\nstream\n" + packed +
                   "\nendstream");
    }
    QByteArray bytes() const {
        QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        QList<qsizetype> offsets;
        for (int i = 0; i < objects_.size(); ++i) {
            // The cross-reference table needs the byte position of each object, so it is noted
            // just before the object is written.
            offsets << pdf.size();
            pdf += number(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
        }
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 " + number(int(objects_.size()) + 1) + "\n0000000000 65535 f \n";
        // Each entry must be exactly 20 bytes: ten digits, then ten more characters including the
        // space before the line end.
        for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size " + number(int(objects_.size()) + 1) + " /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";
        return pdf;
    }

private:
    QList<QByteArray> objects_;
};

} // namespace

// The text as the font's glyph numbers, in hexadecimal for Tj; the glyphs
// used are noted with their text, for the widths and the text map.
QByteArray PdfDocument::text(const QString& text) {
    QByteArray hex = "<";
    for (QChar c : text) {
        // Control characters, tabs included, and characters outside the Basic Multilingual Plane
        // are dropped.
        if (c.isSurrogate() || c.unicode() < 32) continue;
        const quint16 g = pdfFont().glyph(c.unicode());
        hex += QByteArray::number(g, 16).rightJustified(4, '0');
        // A character the font lacks is still written, as glyph 0000, but gets no width or text
        // entry.
        if (g) used_.insert(g, QString(c));
    }
    return hex + ">";
}

void PdfDocument::addPage(const QByteArray& content) { pages_.append(content); }

QByteArray PdfDocument::bytes() const {
    const PdfFont& font = pdfFont();
    PdfFile pdf;
    // The order of these three calls fixes the numbers: the catalog is 1, as the trailer expects,
    // the page tree 2 and the font 3.
    pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.add(QByteArray()); // the pages, once they are known
    const int fontId = pdf.add(QByteArray());
    QByteArray kids;
    // A document without pages still gets one blank page.
    const QList<QByteArray> pages = pages_.isEmpty() ? QList<QByteArray>{QByteArray()} : pages_;
    for (const QByteArray& content : pages) {
        const int contentId = pdf.stream(content);
        const int page = pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 " +
                                 number(fontId) + " 0 R >> >> /Contents " + number(contentId) + " 0 R >>");
        kids += number(page) + " 0 R ";
    }
    pdf.set(2, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + number(int(pages.size())) + " >>");

    // The font: a Type 0 font over the embedded TrueType, glyph numbers as
    // character codes, its widths, and the text each glyph stands for.
    const int file = pdf.stream(font.file(), " /Length1 " + number(int(font.file().size())));
    const int* b = font.bbox();
    const int descriptor = pdf.add("<< /Type /FontDescriptor /FontName /PlusJakartaSans /Flags 32 /FontBBox [" + number(b[0]) + " " +
                                   number(b[1]) + " " + number(b[2]) + " " + number(b[3]) + "] /ItalicAngle 0 /Ascent " +
                                   number(font.ascent()) + " /Descent " + number(font.descent()) +
                                   " /CapHeight " + number(font.ascent()) + " /StemV 80 /FontFile2 " + number(file) + " 0 R >>");
    QByteArray widths;
    QByteArray map;
    for (auto it = used_.cbegin(); it != used_.cend(); ++it) {
        // Only used glyphs are listed; the rest fall back to the default width of 500.
        widths += number(it.key()) + " [" + number(font.advance(it.key())) + "] ";
        QByteArray utf16;
        for (QChar c : it.value()) utf16 += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        map += "<" + QByteArray::number(it.key(), 16).rightJustified(4, '0') + "> <" + utf16 + ">\n";
    }
    const int cid = pdf.add("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /PlusJakartaSans /CIDSystemInfo << /Registry (Adobe) "
                            "/Ordering (Identity) /Supplement 0 >> /FontDescriptor " + number(descriptor) +
                            " 0 R /CIDToGIDMap /Identity /DW 500 /W [" + widths + "] >>");
    const QByteArray cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
                            "/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                            "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
                            number(int(used_.size())) + " beginbfchar\n" + map +
                            "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
    const int toUnicode = pdf.stream(cmap);
    pdf.set(fontId, "<< /Type /Font /Subtype /Type0 /BaseFont /PlusJakartaSans /Encoding /Identity-H /DescendantFonts [" +
                        number(cid) + " 0 R] /ToUnicode " + number(toUnicode) + " 0 R >>");
    return pdf.bytes();
}

namespace {

// Fills page after page from one running index. The loop tests at its end, so an empty list still
// gives a page.
QByteArray linesPdf(const QString& title, const QStringList& lines) {
    PdfDocument doc;
    const bool titled = !title.isEmpty();
    qsizetype next = 0;
    bool first = true;
    do {
        QByteArray content;
        // The title takes the room of four lines on the first page only: 60 lines under a title
        // split into 54 and 6.
        int perPage = 58;
        if (first && titled) {
            content += "BT /F1 16 Tf 40 796 Td " + doc.text(title) + " Tj ET\n";
            perPage = 54;
        }
        content += "BT /F1 10 Tf 14 TL 40 " + number(first && titled ? 764 : 800) + " Td\n";
        for (int i = 0; i < perPage && next < lines.size(); ++i, ++next) content += doc.text(lines[next]) + " Tj T*\n";
        content += "ET";
        doc.addPage(content);
        first = false;
    } while (next < lines.size());
    return doc.bytes();
}

} // namespace

QByteArray reportTextPdf(const QStringList& lines) { return linesPdf(QString(), lines); }

QByteArray textPdf(const QString& title, const QStringList& lines) { return linesPdf(title, lines); }

// Keeps the first two letters in lower case, so en-US gives en; anything but en or tr, empty text
// included, gives fr.
QString documentLanguage(const QString& lang) {
    const QString l = lang.trimmed().left(2).toLower();
    return l == u"en" || l == u"tr" ? l : QStringLiteral("fr");
}
