#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <vector>

// QChar::isSpace without its table look-up: the separators of Unicode 14
// (Qt 6.4's tables) and the controls Qt counts as spaces.
constexpr bool escPosIsSpace(char16_t c) {
    if (c < 0x80) return c == u' ' || (c >= 0x09 && c <= 0x0D);
    if (c < 0x1680) return c == 0x85 || c == 0xA0;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// A character code table of the printer: the number the printer knows it by
// (ESC t n) and the byte of every character it can print.
class EscPosCodePage {
public:
    // Windows-1252 (table 16): Latin-1 plus the euro sign and typographic marks.
    static const EscPosCodePage& cp1252();
    // PC857 (table 13): Turkish.
    static const EscPosCodePage& cp857();
    // By profile name ("CP1252", "CP857"); null when unknown.
    static const EscPosCodePage* byName(const QString& name);
    // A receipt's pages: the page given first, and the other one for the
    // letters it lacks (ESC t switches inside the line, only where a letter
    // needs it). A text the first page holds goes out as on that page alone.
    static const EscPosCodePage& receipt(const EscPosCodePage& first = cp1252());
    // The receipt pages for this text, starting on Windows-1252 when it holds
    // every letter, else on the page that holds the most of them (1252 on a tie).
    static const EscPosCodePage& forText(QStringView text);
    // forText of the HTML's text with its markup left out (as removeMarkup
    // reads it), without copying the document.
    static const EscPosCodePage& forHtml(QStringView html);

    QString name() const { return name_; }
    // The table selected at the start of every line and column.
    int table() const { return table_; }
    // On this page or on the other page it switches to.
    bool canEncode(char16_t ch) const { return byteOf(ch) != 0 || (other_ && other_->byteOf(ch) != 0); }
    // Every character from U+0020 to U+007E is on the page, as its own byte.
    bool printsAscii() const { return printsAscii_; }
    // The character's byte on this page (not the other), 0 when the page lacks it.
    unsigned char byteOf(char16_t ch) const { return blocks_[blockOf_[ch >> 8]][ch & 0xFF]; }
    // The page switched to for the letters this one lacks; null for a single page.
    const EscPosCodePage* other() const { return other_; }
    // One byte per character on this page; characters it lacks are left out.
    QByteArray encode(QStringView text) const;
    void appendEncoded(QByteArray& out, QStringView text) const;
    // The size of encode(text).
    qsizetype encodedLength(QStringView text) const;
    // Characters of the text that print (on this page or the other).
    qsizetype printedLength(QStringView text) const;
    // The most bytes `n` characters take, table switches included.
    qsizetype byteRoom(qsizetype n) const { return other_ ? 4 * n : n; }
    // The text's bytes at `p`, the line starting on table(): an ESC t before
    // each character on the other page than the one in use. Returns the end.
    char* write(char* p, QStringView text) const;

private:
    EscPosCodePage(QString name, int table, const char* codecName);
    EscPosCodePage(const EscPosCodePage& first, const EscPosCodePage& other);
    QString name_;
    int table_ = 0;
    const EscPosCodePage* other_ = nullptr;
    bool printsAscii_ = false;
    // Bytes by character in blocks of 256; block 0, all zero, stands for every
    // block the page has no character in: a look-up is two loads, no hashing.
    std::array<unsigned char, 256> blockOf_{};
    std::vector<std::array<unsigned char, 256>> blocks_;
};

enum class EscPosAlign { Left, Center, Right };

struct EscPosStyle {
    EscPosAlign align = EscPosAlign::Left;
    bool bold = false;
    bool reverse = false;
    bool doubleHeight = false;

    bool operator==(const EscPosStyle&) const = default;
};

struct EscPosColumn {
    QString text;
    int width = 6; // twelfths of the line
    EscPosStyle style;
};

// A column of a row appended in place: the text is only looked at.
struct EscPosCell {
    QStringView text;
    int width = 6; // twelfths of the line
    EscPosStyle style;
    // Every character of the text is on the code page (cleaned text): its
    // length is its printed length, and nothing is looked up to find it.
    bool printable = false;
};

// The ESC/POS command layer: every command the receipts use, with the style
// the printer is in tracked so that only changes are sent.
class EscPosCommandBuilder {
public:
    explicit EscPosCommandBuilder(int paperProfileMm, const EscPosCodePage& codePage = EscPosCodePage::cp1252());

    int paperProfileMm() const { return paperMm_; }
    int dotsPerLine() const { return paperMm_ == 80 ? 576 : 384; }
    int charsPerLine() const { return paperMm_ == 80 ? 48 : 32; }
    const EscPosCodePage& codePage() const { return *codePage_; }
    static constexpr int kCharWidth = 12;
    static constexpr int kColumnGap = 5;

    // ESC @; the printer is back in the default style.
    QByteArray initialize();
    // ESC t n for the builder's code page.
    QByteArray selectCodeTable() const;
    // One text line: position 0, style changes, Kanji off, code table, text, LF.
    QByteArray text(const QString& text, const EscPosStyle& style = {});
    // A row of columns whose widths add up to 12; overflowing text continues
    // on further rows. Empty when the widths do not add up.
    QByteArray row(const QList<EscPosColumn>& columns);
    // The characters a column of `width` twelfths, `before` twelfths from the
    // left edge, holds on one row.
    int columnCapacity(int before, int width) const;
    // The character repeated over the whole line, as one text line.
    QByteArray rule(QChar ch);
    QByteArray feed(int lines) const;
    // Five line feeds and a full cut.
    QByteArray cut() const;
    // A centred QR code (module size, error correction, store, print); empty
    // when the data does not fit a QR symbol.
    QByteArray qrCode(const QByteArray& data, int moduleSize = 4);
    // GS ( k model selection, for printers that need it before the store.
    static QByteArray qrModel(int model);
    // Centred 24-dot bit-image bands; empty for an unusable image.
    QByteArray bitImage(const QImage& image);
    // A centred GS v 0 raster image; empty for an unusable image.
    QByteArray rasterImage(const QImage& image);
    // ESC p: drawer pin 2 (m = 0) or pin 5 (m = 1); 51 x 2 ms on, 48 x 2 ms off.
    static QByteArray drawerKick(int pin);

    // The style commands for a change to this style, then Kanji off and code table.
    QByteArray styleCommands(const EscPosStyle& style);

    // The same commands written at the end of `out`, which keeps its
    // capacity from one receipt to the next (a receipt is built in one buffer).
    void appendInitialize(QByteArray& out);
    void appendSelectCodeTable(QByteArray& out) const;
    void appendText(QByteArray& out, QStringView text, const EscPosStyle& style = {});
    // False, with nothing written, when the widths do not add up to 12.
    bool appendRow(QByteArray& out, const EscPosCell* cells, qsizetype count);
    // False, with nothing written, when the page lacks the character.
    bool appendRule(QByteArray& out, QChar ch);
    void appendFeed(QByteArray& out, int lines) const;
    void appendCut(QByteArray& out) const;
    // False, with nothing written, when the data does not fit a QR symbol.
    bool appendQrCode(QByteArray& out, QByteArrayView data, int moduleSize = 4);
    void appendStyleCommands(QByteArray& out, const EscPosStyle& style);

    // A pixel prints where its luminance is below this.
    static constexpr int kDotThreshold = 128;
    static bool isDot(QRgb pixel);

private:
    QByteArray position(int dots) const;
    // Position, style changes, Kanji off, code table and the encoded text,
    // written at `p` (room for kColumnCommandRoom bytes and the text); returns the end.
    char* writeColumn(char* p, int dots, const EscPosStyle& style, QStringView text);
    void appendColumn(QByteArray& out, int dots, const EscPosStyle& style, QStringView text);
    static constexpr qsizetype kColumnCommandRoom = 24;

    int paperMm_;
    const EscPosCodePage* codePage_;
    EscPosStyle current_;
};
