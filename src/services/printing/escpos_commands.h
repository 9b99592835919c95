#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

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
    // The page that prints this text: Windows-1252 when it holds every
    // letter, else the page that holds the most of them (1252 on a tie).
    static const EscPosCodePage& forText(QStringView text);

    QString name() const { return name_; }
    int table() const { return table_; }
    bool canEncode(char16_t ch) const { return ch == u'\u00B4' || bytes_.contains(ch); }
    // One byte per character; characters the page lacks are left out.
    QByteArray encode(QStringView text) const;

private:
    EscPosCodePage(QString name, int table, const char* codecName);
    QString name_;
    int table_ = 0;
    QHash<char16_t, char> bytes_;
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

    // A pixel prints where its luminance is below this.
    static constexpr int kDotThreshold = 128;
    static bool isDot(QRgb pixel);

private:
    QByteArray position(int dots) const;
    QByteArray column(QStringView text, const EscPosStyle& style, int position);

    int paperMm_;
    const EscPosCodePage* codePage_;
    EscPosStyle current_;
};
