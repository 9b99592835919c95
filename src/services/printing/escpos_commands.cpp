/*
 * Turns receipt text, rows, QR data and images into ESC/POS bytes. A code page maps each UTF-16
 * character to one printer byte, and forText or forHtml picks the page that lacks fewer of the
 * characters. The builder writes text with that page and remembers the last style it wrote, so it
 * emits only the differences. Its output must therefore reach the printer complete and in the
 * order it was built, starting with the initialize command. Text, rows and the start of a rule all
 * pass through writeColumn, which sets position, style and code table before the characters.
 */
#include "services/printing/escpos_commands.h"


#include <QStringDecoder>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <QVarLengthArray>
#include <cmath>

namespace {
// Keeps the low 8 bits of each value, so callers can pass plain integers and split larger numbers
// themselves.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(values.size()));
    for (int v : values) out.append(static_cast<char>(v & 0xFF));
    return out;
}

// Nearest integer, halves away from zero.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

// roundHalfAway for a column position (0 to a few hundred dots) without the
// library call: the fraction of a non-negative double below 2^31 is exact.
int roundDots(double v) {
    // The negated test also catches NaN, which fails both comparisons and must not reach the cast
    // below.
    if (!(v >= 0 && v < 2147483647.0)) return roundHalfAway(v);
    const int whole = static_cast<int>(v);
    // 2.5 gives whole 2 and a fraction of 0.5, so 3; 2.4 stays 2.
    return whole + (v - whole >= 0.5 ? 1 : 0);
}

// Longest payload of a QR symbol in byte mode at error correction level L.
constexpr qsizetype kQrMaxBytes = 2953;
} // namespace

// ---------------------------------------------------------------- code pages

EscPosCodePage::EscPosCodePage(QString name, int table, const char* codecName)
    : name_(std::move(name)), table_(table) {
    // Block 0 stands for every high byte without a mapping: a lookup there finds 0, which means
    // "no byte for this character".
    blocks_.emplace_back(); // the empty block
    blocks_.front().fill(0);
    // Two-level table: the high byte of the character picks a block and the low byte a slot in it.
    // U+20AC goes to slot 0xAC of the block for 0x20. A block is created when the first character
    // needs it.
    auto set = [this](char16_t ch, unsigned char byte) {
        unsigned char& block = blockOf_[ch >> 8];
        if (block == 0) {
            block = static_cast<unsigned char>(blocks_.size());
            blocks_.emplace_back();
            blocks_.back().fill(0);
        }
        unsigned char& slot = blocks_[block][ch & 0xFF];
        if (slot == 0) slot = byte; // the first byte of a character wins
    };
    // The printers' acute accent sits too high; an apostrophe reads better.
    set(u'\u00B4', '\'');
    // Decoding runs after the apostrophe was set, so a page's own byte for U+00B4 finds the slot
    // taken and is ignored.
    QStringDecoder decoder(codecName);
    // Bytes below 0x20 and 0x7F are left out, so line feeds and other control characters inside a
    // text have no byte and cannot act as printer commands.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) continue;
        const char c = static_cast<char>(b);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        if (decoded.size() != 1) continue;
        const QChar ch = decoded.at(0);
        // Bytes the page leaves undefined can decode to a control or replacement character;
        // mapping those would print an arbitrary glyph.
        if (ch.category() == QChar::Other_Control || ch == QChar::ReplacementCharacter || ch.isSurrogate()) continue;
        set(ch.unicode(), static_cast<unsigned char>(b));
    }
    // True only if each character from space to "~" encodes to its own value. writeColumn relies
    // on this to copy ASCII without a lookup.
    printsAscii_ = true;
    for (char16_t c = 0x20; c < 0x7F; ++c) printsAscii_ = printsAscii_ && byteOf(c) == c;
}

// The number 16 is what ESC t sends to select this table. The page is built on first use and lives
// until exit, so pointers to it may be kept.
const EscPosCodePage& EscPosCodePage::cp1252() {
    static const EscPosCodePage page(QStringLiteral("CP1252"), 16, "windows-1252");
    return page;
}

const EscPosCodePage& EscPosCodePage::cp857() {
    static const EscPosCodePage page(QStringLiteral("CP857"), 13, "IBM857");
    return page;
}

// Copies the maps of the first page but only points to the other one, which must outlive this
// object.
EscPosCodePage::EscPosCodePage(const EscPosCodePage& first, const EscPosCodePage& other)
    : name_(first.name_), table_(first.table_), other_(&other), printsAscii_(first.printsAscii_),
      blockOf_(first.blockOf_), blocks_(first.blocks_) {}

// Chooses by table number, so passing a page that is already a pair gives the same pair again. Any
// table other than that of CP857 leads to the pair starting with CP1252.
const EscPosCodePage& EscPosCodePage::receipt(const EscPosCodePage& first) {
    static const EscPosCodePage western(cp1252(), cp857());
    static const EscPosCodePage turkish(cp857(), cp1252());
    return first.table() == cp857().table() ? turkish : western;
}

// Expects the printer to be on this page's table at the start. A switch lasts until a character is
// missing from the page in use: "aşb" from CP1252 gives 61, 1B 74 0D, 9F, 62, with the "b" still
// on CP857. A character can thus take four bytes, and the caller must provide the room. The
// printer may be left on the other table afterwards.
char* EscPosCodePage::write(char* p, QStringView text) const {
    const EscPosCodePage* inUse = this;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        unsigned char b = inUse->byteOf(c);
        if (b == 0 && other_) {
            // The page not in use: this one, or the other.
            const EscPosCodePage* next = inUse == this ? other_ : this;
            b = next->byteOf(c);
            if (b != 0) {
                inUse = next;
                *p++ = 0x1B, *p++ = 0x74, *p++ = static_cast<char>(next->table() & 0xFF);
            }
        }
        *p = static_cast<char>(b);
        // Advances only past a real byte, so a character neither page has is overwritten by the
        // next one and vanishes from the output.
        p += b != 0;
    }
    return p;
}

// Counts printed characters, not bytes sent: the three bytes of a table switch take no width on
// paper and must not enter the column layout.
qsizetype EscPosCodePage::printedLength(QStringView text) const {
    if (!other_) return encodedLength(text);
    qsizetype n = 0;
    for (QChar ch : text) n += canEncode(ch.unicode());
    return n;
}

// Ignores case and surrounding blanks. The result is a single page that never switches; an unknown
// name gives null, which the caller must handle.
const EscPosCodePage* EscPosCodePage::byName(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("CP1252")) return &cp1252();
    if (n == QLatin1String("CP857")) return &cp857();
    return nullptr;
}

namespace {
// Characters of the text that each page lacks (spaces and ASCII never count).
struct CodePageMisses {
    qsizetype page1252 = 0, page857 = 0;
    void count(QStringView text) {
        const EscPosCodePage& a = EscPosCodePage::cp1252();
        const EscPosCodePage& b = EscPosCodePage::cp857();
        for (QChar ch : text) {
            if (ch.unicode() < 0x80 || escPosIsSpace(ch.unicode())) continue;
            page1252 += !a.canEncode(ch.unicode());
            page857 += !b.canEncode(ch.unicode());
        }
    }
    // Windows-1252 when it holds every letter or on a tie; the receipt
    // switches to the other page for what the first one lacks.
    const EscPosCodePage& best() const {
        // Misses of 3 for CP1252 and 1 for CP857 start with CP857; 2 and 2, or 0 and 5, start with
        // CP1252.
        return EscPosCodePage::receipt(page1252 != 0 && page857 < page1252 ? EscPosCodePage::cp857()
                                                                          : EscPosCodePage::cp1252());
    }
};

} // namespace

const EscPosCodePage& EscPosCodePage::forText(QStringView text) {
    CodePageMisses misses;
    misses.count(text);
    return misses.best();
}

const EscPosCodePage& EscPosCodePage::forHtml(QStringView html) {
    // The letters above ASCII that removeMarkup keeps ("<" ... ">" with at
    // least one character between goes, a "<" with no ">" after it keeps the
    // rest): a letter is inside markup when the last "<" or ">" before it is
    // a "<" and a ">" follows it somewhere. The letters are found eight
    // characters at a time; the way back to the last "<" or ">" stops where
    // the last letter's did, so each character is read back at most once.
    const char16_t* s = html.utf16();
    const qsizetype n = html.size();
    // Is -1 when there is no ">" at all; then no letter counts as markup.
    const qsizetype lastGt = html.lastIndexOf(u'>');
    const EscPosCodePage& a = cp1252();
    const EscPosCodePage& b = cp857();
    CodePageMisses misses;
    // Everything before this index has been searched, and lastMark holds the last "<" or ">" found
    // there. This works only because letters are visited in ascending order.
    qsizetype readBackTo = 0;
    char16_t lastMark = 0;
    auto letter = [&](qsizetype k) {
        for (qsizetype j = k - 1; j >= readBackTo; --j)
            if (s[j] == u'<' || s[j] == u'>') {
                lastMark = s[j];
                break;
            }
        readBackTo = k;
        // In "<i ş>" the letter at 3 follows "<" and the last ">" is at 4, so it is skipped. In
        // "<b>ş</b>" the last mark before it is ">", so it counts.
        if (lastMark == u'<' && lastGt > k) return;
        const char16_t c = s[k];
        if (escPosIsSpace(c)) return;
        misses.page1252 += !a.canEncode(c);
        misses.page857 += !b.canEncode(c);
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // A character ANDed with 0xFF80 is zero exactly when it is below 0x80.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Two mask bits a character: those of ASCII characters are set.
        unsigned mask = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero))) & 0xFFFFu;
        while (mask != 0) {
            // Halving the bit number gives the character: bits 6 and 7 belong to character 3. The
            // two lines below clear both of its bits, so it is visited once.
            letter(i + (__builtin_ctz(mask) >> 1));
            mask &= mask - 1;
            mask &= mask - 1;
        }
    }
#endif
    // Takes the last characters that do not fill a group of eight, or the whole text when SSE2 is
    // not available.
    for (; i < n; ++i)
        if (s[i] >= 0x80) letter(i);
    return misses.best();
}

// Uses this page alone: unlike write, it never switches tables, and characters the page lacks are
// dropped.
QByteArray EscPosCodePage::encode(QStringView text) const {
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

void EscPosCodePage::appendEncoded(QByteArray& out, QStringView text) const {
    const qsizetype at = out.size();
    // One byte per character is the upper limit here; the final resize cuts off what dropped
    // characters left unused.
    out.resize(at + text.size());
    char* p = out.data() + at;
    for (QChar ch : text) {
        const unsigned char b = byteOf(ch.unicode());
        *p = static_cast<char>(b);
        p += b != 0;
    }
    out.resize(p - out.constData());
}

// Equals the size of what encode returns for the same text.
qsizetype EscPosCodePage::encodedLength(QStringView text) const {
    qsizetype n = 0;
    for (QChar ch : text) n += byteOf(ch.unicode()) != 0;
    return n;
}

// ---------------------------------------------------------------- builder

EscPosCommandBuilder::EscPosCommandBuilder(int paperProfileMm, const EscPosCodePage& codePage)
    : paperMm_(paperProfileMm > 58 ? 80 : 58), codePage_(&codePage) {}

QByteArray EscPosCommandBuilder::initialize() {
    QByteArray out;
    appendInitialize(out);
    return out;
}

void EscPosCommandBuilder::appendInitialize(QByteArray& out) {
    // Must go together with the printer's reset. If bold stayed recorded here, the next bold text
    // would send no bold command although the printer had just cleared it.
    current_ = EscPosStyle{};
    out.append("\x1B\x40", 2);
}

QByteArray EscPosCommandBuilder::selectCodeTable() const { return bytes({0x1B, 0x74, codePage_->table()}); }

void EscPosCommandBuilder::appendSelectCodeTable(QByteArray& out) const {
    const char c[] = {0x1B, 0x74, static_cast<char>(codePage_->table() & 0xFF)};
    out.append(c, sizeof c);
}

namespace {
// The commands of a style change into `p` (at most 12 bytes), then Kanji off
// and the code table (5 bytes); returns the end.
char* writeStyle(char* p, const EscPosStyle& style, EscPosStyle& current, int table) {
    // Only attributes that differ from the current style are sent. Going from plain left to bold
    // centre gives 1B 61 31 1B 45 01.
    if (style.align != current.align) {
        *p++ = 0x1B, *p++ = 0x61;
        *p++ = style.align == EscPosAlign::Left ? 0x30 : style.align == EscPosAlign::Center ? 0x31 : 0x32;
    }
    if (style.bold != current.bold) *p++ = 0x1B, *p++ = 0x45, *p++ = style.bold ? 1 : 0;
    if (style.reverse != current.reverse) *p++ = 0x1D, *p++ = 0x42, *p++ = style.reverse ? 1 : 0;
    // The value 1 doubles the height only. The character width stays the same, so the column
    // arithmetic holds for every style.
    if (style.doubleHeight != current.doubleHeight) *p++ = 0x1D, *p++ = 0x21, *p++ = style.doubleHeight ? 1 : 0;
    // Recorded as if already printed, so the caller must send these bytes. The code table that
    // follows goes out even without a style change, because the previous text may have ended on
    // the other page.
    current = style;
    *p++ = 0x1C, *p++ = 0x2E, *p++ = 0x1B, *p++ = 0x74, *p++ = static_cast<char>(table & 0xFF);
    return p;
}
} // namespace

QByteArray EscPosCommandBuilder::styleCommands(const EscPosStyle& style) {
    QByteArray out;
    appendStyleCommands(out, style);
    return out;
}

void EscPosCommandBuilder::appendStyleCommands(QByteArray& out, const EscPosStyle& style) {
    // The longest output is 12 + 5 = 17 bytes.
    char buf[20];
    out.append(buf, writeStyle(buf, style, current_, codePage_->table()) - buf);
}

QByteArray EscPosCommandBuilder::position(int dots) const {
    // Negative positions become 0. The position goes out low byte first: 300 dots are 2C 01.
    const int p = qMax(0, dots);
    return bytes({0x1B, 0x24, p & 0xFF, (p >> 8) & 0xFF});
}

// Writes without bounds checks: `p` needs kColumnCommandRoom bytes plus the page's byteRoom for
// the text. Returns the end, and the caller trims its buffer to it.
char* EscPosCommandBuilder::writeColumn(char* p, int dots, const EscPosStyle& style, QStringView text) {
    const int d = qMax(0, dots);
    *p++ = 0x1B, *p++ = 0x24, *p++ = static_cast<char>(d & 0xFF), *p++ = static_cast<char>((d >> 8) & 0xFF);
    p = writeStyle(p, style, current_, codePage_->table());
    const bool ascii = codePage_->printsAscii();
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    qsizetype k = 0;
#if defined(__SSE2__)
    // Eight printable ASCII characters at a time are their own bytes (the
    // room holds the text's size: a full group is written only when it fits).
    if (ascii) {
        const __m128i below = _mm_set1_epi16(0x20), above = _mm_set1_epi16(0x7E);
        for (; k + 8 <= n; k += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + k));
            // Signed compares: a character from U+8000 counts as below the space.
            const __m128i out = _mm_or_si128(_mm_cmplt_epi16(v, below), _mm_cmpgt_epi16(v, above));
            // The first group holding anything but printable ASCII ends the fast path; the rest of
            // the text is handled character by character.
            if (_mm_movemask_epi8(out) != 0) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
            p += 8;
        }
    }
#endif
    // Only ASCII has been copied so far, so the printer is still on the table selected above, as
    // write expects.
    if (codePage_->other()) return codePage_->write(p, text.mid(k));
    for (; k < n; ++k) {
        const char16_t c = u[k];
        const unsigned char b = ascii && c >= 0x20 && c < 0x7F ? static_cast<unsigned char>(c) : codePage_->byteOf(c);
        *p = static_cast<char>(b);
        p += b != 0;
    }
    return p;
}

void EscPosCommandBuilder::appendColumn(QByteArray& out, int dots, const EscPosStyle& style, QStringView text) {
    // Grows the buffer to the worst case, writes into it directly, then shrinks it to the bytes
    // used.
    const qsizetype at = out.size();
    out.resize(at + kColumnCommandRoom + codePage_->byteRoom(text.size()));
    out.resize(writeColumn(out.data() + at, dots, style, text) - out.constData());
}

QByteArray EscPosCommandBuilder::text(const QString& text, const EscPosStyle& style) {
    QByteArray out;
    appendText(out, text, style);
    return out;
}

void EscPosCommandBuilder::appendText(QByteArray& out, QStringView text, const EscPosStyle& style) {
    const qsizetype at = out.size();
    // The extra byte is for the line feed.
    out.resize(at + kColumnCommandRoom + codePage_->byteRoom(text.size()) + 1);
    char* p = writeColumn(out.data() + at, 0, style, text);
    *p++ = '\n';
    out.resize(p - out.constData());
}

// The result of appendRow is not passed on: columns that do not add up to twelve twelfths give an
// empty array.
QByteArray EscPosCommandBuilder::row(const QList<EscPosColumn>& columns) {
    QVarLengthArray<EscPosCell, 12> cells;
    for (const auto& c : columns) cells.append(EscPosCell{c.text, c.width, c.style});
    QByteArray out;
    appendRow(out, cells.constData(), cells.size());
    return out;
}

namespace {
// columnCapacity for every column of the twelfths grid, for 384 and 576 dots.
// With the dot where a column starts, and where one ends, by twelfths.
struct ColumnCapacities {
    // Indexed by paper, twelfths before the column and twelfths of width. Combinations reaching
    // beyond 12 stay 0 and are not looked up.
    int of[2][13][13] = {};
    double start[2][13] = {}, end[2][13] = {};
    ColumnCapacities() {
        for (int paper = 0; paper < 2; ++paper) {
            const double dots = paper == 1 ? 576 : 384;
            for (int t = 0; t <= 12; ++t) {
                // The first column starts at dot 0, later ones one dot before their grid line: at
                // 384 dots, twelfth 6 gives 6 * 32 - 1 = 191.
                start[paper][t] = t == 0 ? 0.0 : t * dots / 12.0 - 1.0;
                end[paper][t] = t * dots / 12.0 - 1.0 - EscPosCommandBuilder::kColumnGap;
            }
            for (int before = 0; before <= 12; ++before)
                for (int width = 0; before + width <= 12; ++width) {
                    const double start = before == 0 ? 0.0 : before * dots / 12.0 - 1.0;
                    const double end = (before + width) * dots / 12.0 - 1.0 - EscPosCommandBuilder::kColumnGap;
                    // A capacity of at least 1 guarantees that appendRow moves forward on each
                    // pass and its loop ends.
                    of[paper][before][width] =
                        qMax(1, static_cast<int>(std::floor((end - start) / EscPosCommandBuilder::kCharWidth)));
                }
        }
    }
};
const ColumnCapacities kColumnCapacities;
} // namespace

// Lays out one logical row, wrapping each column on its own over as many printed lines as the
// longest needs. Returns false, with nothing appended, unless every width is at least 1 and they
// add up to 12.
bool EscPosCommandBuilder::appendRow(QByteArray& out, const EscPosCell* cells, qsizetype count) {
    int total = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (cells[i].width < 1) return false;
        total += cells[i].width;
    }
    // Widths of at least 1 adding up to 12: twelve columns at most.
    if (total != 12 || count == 0) return false;

    const int paper = paperMm_ == 80 ? 1 : 0;

    // Left uninitialised past `count` (cleared, they cost more than the row).
    const QChar* pendingData[12];
    // These point into the cells' own text, which must stay alive and unchanged during the call.
    qsizetype pendingSize[12];
    for (qsizetype i = 0; i < count; ++i) {
        pendingData[i] = cells[i].text.data();
        pendingSize[i] = cells[i].text.size();
    }
    // Each pass prints what fits and keeps the rest for the next row; every
    // pass consumes at least one character of an overflowing column.
    qsizetype textRoom = 0;
    // Measured once on the full texts. What is pending only shrinks, so this is enough room for
    // every pass.
    for (qsizetype i = 0; i < count; ++i) textRoom += codePage_->byteRoom(cells[i].text.size());
    for (;;) {
        bool overflow = false;
        int before = 0;
        // One pass is one write: its commands, its text and the line feed.
        const qsizetype at = out.size();
        out.resize(at + count * kColumnCommandRoom + textRoom + 1);
        char* p = out.data() + at;
        for (qsizetype i = 0; i < count; ++i) {
            const EscPosCell& c = cells[i];
            // With widths 8 and 4 at 576 dots, the second column starts at 8 * 48 - 1 = 383.
            const double start = kColumnCapacities.start[paper][before];
            const double end = kColumnCapacities.end[paper][before + c.width];
            before += c.width;
            const int capacity = kColumnCapacities.of[paper][before - c.width][c.width];
            QStringView shown(pendingData[i], pendingSize[i]);
            qsizetype shownBytes = c.printable ? shown.size() : codePage_->printedLength(shown);
            QStringView remainder;
            if (shownBytes > capacity) {
                // Characters and printed bytes are one to one: show the text
                // up to its capacity-th printable character, broken at the
                // last space within it when there is one (a word, a number
                // and its unit stay whole), and keep the rest.
                qsizetype consumed = 0, kept = 0, breakAt = -1, keptAtBreak = 0;
                while (consumed < shown.size()) {
                    const char16_t u = shown.at(consumed).unicode();
                    const bool prints = c.printable || codePage_->canEncode(u);
                    // Noted before the capacity test, so a space just past the limit still counts
                    // as a break: "12345 kg" at capacity 5 prints "12345" and keeps "kg". Leading
                    // spaces are no break, as nothing would be printed before them.
                    if (u == u' ' && kept > 0) breakAt = consumed, keptAtBreak = kept;
                    // Characters without a byte take no room, so they are still consumed when the
                    // column is already full.
                    if (prints && kept == capacity) break;
                    kept += prints;
                    ++consumed;
                }
                if (breakAt > 0) {
                    // The space at the break is dropped, so the next line does not start with a
                    // blank.
                    remainder = shown.mid(breakAt + 1);
                    shown = shown.left(breakAt);
                    shownBytes = keptAtBreak;
                } else {
                    // No usable space: the word is cut at the capacity.
                    remainder = shown.mid(consumed);
                    shown = shown.left(consumed);
                    shownBytes = capacity;
                }
                overflow = true;
            }
            // A column that fitted leaves an empty remainder and prints as blank on later passes
            // while others continue.
            pendingData[i] = remainder.data();
            pendingSize[i] = remainder.size();
            const double len = static_cast<double>(shownBytes) * kCharWidth;
            double pos = start;
            if (c.style.align == EscPosAlign::Right) pos = end - len;
            else if (c.style.align == EscPosAlign::Center) pos = start + (end - start) / 2.0 - len / 2.0;
            // Text wider than its column area could otherwise start left of the paper.
            if (pos < 0) pos = 0;
            p = writeColumn(p, roundDots(pos), c.style, shown);
        }
        *p++ = '\n';
        out.resize(p - out.constData());
        if (!overflow) break;
    }
    return true;
}

// Combinations within the grid come from the table; others are computed with the same formula.
int EscPosCommandBuilder::columnCapacity(int before, int width) const {
    if (before >= 0 && width >= 0 && before + width <= 12) return kColumnCapacities.of[paperMm_ == 80 ? 1 : 0][before][width];
    const double dots = dotsPerLine();
    const double start = before == 0 ? 0.0 : before * dots / 12.0 - 1.0;
    const double end = (before + width) * dots / 12.0 - 1.0 - kColumnGap;
    return qMax(1, static_cast<int>(std::floor((end - start) / kCharWidth)));
}

QByteArray EscPosCommandBuilder::rule(QChar ch) {
    QByteArray out;
    appendRule(out, ch);
    return out;
}

bool EscPosCommandBuilder::appendRule(QByteArray& out, QChar ch) {
    const QChar c = ch.isNull() ? QChar(u'-') : ch;
    // Asks this page only, since the byte is repeated below without any table switch. A character
    // it lacks returns false before anything is appended.
    const unsigned char byte = codePage_->byteOf(c.unicode());
    if (byte == 0) return false;
    // The empty column moves to dot 0, restores the plain style and selects the code table that
    // the repeated byte belongs to.
    appendColumn(out, 0, EscPosStyle{}, {});
    out.append(charsPerLine(), static_cast<char>(byte));
    out.append('\n');
    return true;
}

// The count is a single byte, so it is limited to 0 to 255.
QByteArray EscPosCommandBuilder::feed(int lines) const { return bytes({0x1B, 0x64, qBound(0, lines, 255)}); }

void EscPosCommandBuilder::appendFeed(QByteArray& out, int lines) const {
    const char c[] = {0x1B, 0x64, static_cast<char>(qBound(0, lines, 255))};
    out.append(c, sizeof c);
}

QByteArray EscPosCommandBuilder::cut() const {
    QByteArray out;
    appendCut(out);
    return out;
}

// The five line feeds move the last printed lines past the blade before GS V cuts.
void EscPosCommandBuilder::appendCut(QByteArray& out) const { out.append("\n\n\n\n\n\x1D\x56\x30", 8); }

// Any number other than 1 selects model 2.
QByteArray EscPosCommandBuilder::qrModel(int model) {
    return bytes({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x41, model == 1 ? 0x31 : 0x32, 0x00});
}

QByteArray EscPosCommandBuilder::qrCode(const QByteArray& data, int moduleSize) {
    QByteArray out;
    appendQrCode(out, data, moduleSize);
    return out;
}

bool EscPosCommandBuilder::appendQrCode(QByteArray& out, QByteArrayView data, int moduleSize) {
    // Checked before the style command, so a refused call leaves both the output and the
    // remembered style unchanged.
    if (data.isEmpty() || data.size() > kQrMaxBytes) return false;
    appendStyleCommands(out, EscPosStyle{EscPosAlign::Center});
    // The store length is two bytes, low first: long data is not cut short.
    const qsizetype len = data.size() + 3;
    // Order matters: module size and error correction level L are set, then the data is stored,
    // and the print command after it uses all three. The length includes the three bytes 31 50 30,
    // so 300 bytes of data give 303, sent as 2F 01.
    const char head[] = {0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, static_cast<char>(qBound(1, moduleSize, 16)),
                         0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, 0x30,
                         0x1D, 0x28, 0x6B, static_cast<char>(len & 0xFF), static_cast<char>((len >> 8) & 0xFF), 0x31, 0x50, 0x30};
    out.append(head, sizeof head);
    out.append(data);
    out.append("\x1D\x28\x6B\x03\x00\x31\x51\x30", 8);
    return true;
}

// Weights the channels by perceived brightness and ignores alpha; pixels darker than the threshold
// are printed.
bool EscPosCommandBuilder::isDot(QRgb pixel) {
    const int lum = roundHalfAway(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel));
    return lum < kDotThreshold;
}

QByteArray EscPosCommandBuilder::bitImage(const QImage& source) {
    // The width is sent in two bytes, so anything above 0xFFFF is refused before the remembered
    // style changes.
    if (source.isNull() || source.width() < 1 || source.width() > 0xFFFF) return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out = styleCommands(EscPosStyle{EscPosAlign::Center});
    // Line spacing 0 makes the bands join without white stripes. The ESC 2 at the end restores the
    // default spacing for the text that follows.
    out += bytes({0x1B, 0x33, 0x00});
    // Each band covers 24 rows. A height of 50 gives 3 bands, the last with 2 image rows and 22
    // blank ones.
    const int bands = h / 24 + 1;
    out.reserve(out.size() + bands * (6 + 3 * w) + 2);
    for (int band = 0; band < bands; ++band) {
        out += bytes({0x1B, 0x2A, 0x21, w & 0xFF, (w >> 8) & 0xFF});
        for (int x = 0; x < w; ++x) {
            // Data runs column by column: three bytes from top to bottom, the highest bit being
            // the topmost dot. The printer expects exactly 3 * w bytes after the command.
            for (int part = 0; part < 3; ++part) {
                int byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = band * 24 + part * 8 + bit;
                    // Rows below the image stay white, and the height test keeps pixel() inside
                    // the image.
                    if (y < h && isDot(image.pixel(x, y))) byte |= 0x80 >> bit;
                }
                out.append(static_cast<char>(byte));
            }
        }
        out.append('\n');
    }
    out += bytes({0x1B, 0x32});
    return out;
}

QByteArray EscPosCommandBuilder::rasterImage(const QImage& source) {
    if (source.isNull() || source.width() < 1) return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Rows are padded to whole bytes: 100 pixels need 13 bytes, and the 4 spare bits stay white.
    const int rowBytes = (w + 7) / 8;
    // Both sizes travel as two bytes, low first.
    if (rowBytes > 0xFFFF || h > 0xFFFF) return {};
    QByteArray out = styleCommands(EscPosStyle{EscPosAlign::Center});
    out += bytes({0x1D, 0x76, 0x30, 0x00, rowBytes & 0xFF, (rowBytes >> 8) & 0xFF, h & 0xFF, (h >> 8) & 0xFF});
    out.reserve(out.size() + rowBytes * h);
    // Unlike bitImage, the data runs row by row, with the highest bit as the leftmost dot, under a
    // single command for the whole picture.
    for (int y = 0; y < h; ++y) {
        for (int xb = 0; xb < rowBytes; ++xb) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = xb * 8 + bit;
                if (x < w && isDot(image.pixel(x, y))) byte |= 0x80 >> bit;
            }
            out.append(static_cast<char>(byte));
        }
    }
    return out;
}

// Pin 5 selects the second connector line; any other value selects the first. The last two bytes
// are the pulse's on and off times.
QByteArray EscPosCommandBuilder::drawerKick(int pin) { return bytes({0x1B, 0x70, pin == 5 ? 0x31 : 0x30, 0x33, 0x30}); }
