/*
 * Pins the exact bytes that EscPosCommandBuilder emits, from single commands up to text lines,
 * rows, QR codes and images. Expected streams are written as hex with quoted text, turned into
 * bytes by hexBytes and compared as hex dumps, so a mismatch prints readable bytes. The builder
 * remembers the style it last sent, so the tests call initialize() before styled output, and the
 * order of calls on one builder decides which commands appear.
 */
#include "escpos_test_util.h"
#include "services/printing/escpos_commands.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// Goes in wherever %1 stands: FS . leaves Kanji mode and ESC t 16 selects the code table. Rows
// repeat it for each column, so a run does not rely on the table left by the one before.
const char* kLine = "1C 2E 1B 74 10";
QByteArray line(const QString& body) { return hexBytes(body); }
} // namespace

TEST(EscPosCommands, InitCodeTableFeedCutAndDrawer) {
    EscPosCommandBuilder b(80);
    EXPECT_BYTES(b.initialize(), hexBytes("1B 40"));
    EXPECT_BYTES(b.selectCodeTable(), hexBytes("1B 74 10"));
    EXPECT_BYTES(EscPosCommandBuilder(58, EscPosCodePage::cp857()).selectCodeTable(), hexBytes("1B 74 0D"));
    EXPECT_BYTES(b.feed(3), hexBytes("1B 64 03"));
    EXPECT_BYTES(b.cut(), hexBytes("0A 0A 0A 0A 0A 1D 56 30"));
    // The argument is a connector pin and goes out as an ASCII digit: pin 2 becomes '0' (30), pin
    // 5 becomes '1' (31).
    EXPECT_BYTES(EscPosCommandBuilder::drawerKick(2), hexBytes("1B 70 30 33 30"));
    EXPECT_BYTES(EscPosCommandBuilder::drawerKick(5), hexBytes("1B 70 31 33 30"));
    EXPECT_BYTES(EscPosCommandBuilder::qrModel(2), hexBytes("1D 28 6B 04 00 31 41 32 00"));
}

TEST(EscPosCommands, TextLinesSendOnlyStyleChanges) {
    EscPosCommandBuilder b(58);
    b.initialize();
    // Only fields that differ from the state after initialize() are sent: centre, bold and size.
    // Reverse printing stays off, so GS B (1D 42) is absent.
    EXPECT_BYTES(b.text("Hi", {EscPosAlign::Center, true, false, true}),
                 line(QStringLiteral("1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 %1 'Hi' 0A").arg(kLine)));
    // Same style again: no style commands.
    EXPECT_BYTES(b.text("Hi", {EscPosAlign::Center, true, false, true}),
                 line(QStringLiteral("1B 24 00 00 %1 'Hi' 0A").arg(kLine)));
    // All four style fields change here, so four commands go out, including those that switch bold
    // and size back off.
    EXPECT_BYTES(b.text("x", {EscPosAlign::Right, false, true, false}),
                 line(QStringLiteral("1B 24 00 00 1B 61 32 1B 45 00 1D 42 01 1D 21 00 %1 'x' 0A").arg(kLine)));
    // The acute accent goes out as an apostrophe.
    b.initialize();
    // initialize() also resets the remembered style: the previous line was right-aligned and
    // reversed, yet this plain one needs no style command. The apostrophe is spelled 27 because
    // hexBytes treats a quote as a delimiter.
    EXPECT_BYTES(b.text(QString::fromUtf8("l\u00B4a")), line(QStringLiteral("1B 24 00 00 %1 6C 27 61 0A").arg(kLine)));
}

TEST(EscPosCommands, CodePagesEncodeTheirOwnLetters) {
    // Windows-1252 keeps the euro sign and French letters; Turkish dotless i is not on it.
    EXPECT_BYTES(EscPosCodePage::cp1252().encode(u"\u20AC \u00E9\u00E8\u00E7\u0153 \u0131"), hexBytes("80 20 E9 E8 E7 9C 20"));
    // PC857 prints every Turkish letter.
    EXPECT_BYTES(EscPosCodePage::cp857().encode(u"\u011F\u0131\u015F\u0130\u015E\u011E\u00E7\u00F6\u00FC"),
                 hexBytes("A7 8D 9F 98 9E A6 87 94 81"));
    EXPECT_TRUE(EscPosCodePage::cp857().canEncode(u'\u0131'));
    EXPECT_FALSE(EscPosCodePage::cp1252().canEncode(u'\u0131'));
    // Comparing addresses shows that the lookup returns the shared page object and not a copy.
    EXPECT_EQ(EscPosCodePage::byName("cp857"), &EscPosCodePage::cp857());
    EXPECT_EQ(EscPosCodePage::byName("CP9999"), nullptr);
}

// ESC $ takes the start dot, low byte first, so the builder has to work back from a column's
// anchor using 12 dots a character. 'BB' ending at dot 378 starts at 378 - 24 = 354 = 0x0162. The
// centred '12' starts at 252.5 - 12 = 240.5, rounded to 241 = 0xF1.
TEST(EscPosCommands, RowPositionsOnTheTwelfthsGrid) {
    struct Case {
        int paper;
        QList<EscPosColumn> columns;
        QString expected;
    };
    const QList<Case> cases{
        // 6 + 6 on 58 mm: left at 0, right column ends at dot 378.
        {58, {{"A", 6, {EscPosAlign::Left}}, {"BB", 6, {EscPosAlign::Right}}},
         QStringLiteral("1B 24 00 00 %1 'A' 1B 24 62 01 1B 61 32 %1 'BB' 0A")},
        // 6 + 6 on 80 mm: right column ends at dot 570.
        {80, {{"A", 6, {EscPosAlign::Left}}, {"BB", 6, {EscPosAlign::Right}}},
         QStringLiteral("1B 24 00 00 %1 'A' 1B 24 22 02 1B 61 32 %1 'BB' 0A")},
        // 7 + 2 + 3 on 58 mm: the centred column sits around dot 252.5 (rounded half up).
        {58, {{"N", 7, {EscPosAlign::Left}}, {"12", 2, {EscPosAlign::Center}}, {"9", 3, {EscPosAlign::Right}}},
         QStringLiteral("1B 24 00 00 %1 'N' 1B 24 F1 00 1B 61 31 %1 '12' 1B 24 6E 01 1B 61 32 %1 '9' 0A")},
        // 7 + 2 + 3 on 80 mm.
        {80, {{"N", 7, {EscPosAlign::Left}}, {"12", 2, {EscPosAlign::Center}}, {"9", 3, {EscPosAlign::Right}}},
         QStringLiteral("1B 24 00 00 %1 'N' 1B 24 71 01 1B 61 31 %1 '12' 1B 24 2E 02 1B 61 32 %1 '9' 0A")},
    };
    for (const Case& c : cases) {
        // A fresh builder for each case keeps the style of one row from hiding commands in the
        // next.
        EscPosCommandBuilder b(c.paper);
        b.initialize();
        EXPECT_BYTES(b.row(c.columns), line(c.expected.arg(kLine))) << c.paper;
    }
}

TEST(EscPosCommands, RowOverflowContinuesOnTheNextRow) {
    EscPosCommandBuilder b(58);
    b.initialize();
    // 58 mm, 7 + 2 + 3: the first column holds 18 characters.
    const QString name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"); // 22
    const QByteArray bytes = b.row({{name, 7, {EscPosAlign::Left}}, {"1", 2, {EscPosAlign::Center}}, {"5", 3, {EscPosAlign::Right}}});
    const QString first = QStringLiteral("1B 24 00 00 %1 'ABCDEFGHIJKLMNOPQR' 1B 24 F7 00 1B 61 31 %1 '1' 1B 24 6E 01 1B 61 32 %1 '5' 0A");
    // The continuation: remainder in column 1, empty columns still positioned.
    const QString second = QStringLiteral("1B 24 00 00 1B 61 30 %1 'STUV' 1B 24 FD 00 1B 61 31 %1 1B 24 7A 01 1B 61 32 %1 0A");
    EXPECT_BYTES(bytes, line((first + " " + second).arg(kLine)));
    EXPECT_TRUE(b.row({{"x", 5}, {"y", 5}}).isEmpty()) << "widths must add up to 12";
}

TEST(EscPosCommands, RuleFillsTheLine) {
    EscPosCommandBuilder b58(58), b80(80);
    b58.initialize();
    b80.initialize();
    // 32 characters of 12 dots make 384 dots on 58 mm paper, and 48 make 576 on 80 mm.
    EXPECT_BYTES(b58.rule('='), line(QStringLiteral("1B 24 00 00 %1 '%2' 0A").arg(kLine, QString(32, '='))));
    EXPECT_BYTES(b80.rule('-'), line(QStringLiteral("1B 24 00 00 %1 '%2' 0A").arg(kLine, QString(48, '-'))));
}

TEST(EscPosCommands, QrCodeStoresWithATwoByteLength) {
    EscPosCommandBuilder b(80);
    b.initialize();
    // The stored length counts three header bytes besides the data: 4 + 3 = 07. Size and error
    // correction are set before the data is stored, and the print command (51) comes last.
    EXPECT_BYTES(b.qrCode("V-12"), line(QStringLiteral("1B 61 31 %1 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
                                                      "1D 28 6B 07 00 31 50 30 'V-12' 1D 28 6B 03 00 31 51 30")
                                             .arg(kLine)));
    // 300 bytes: pL pH = 303 = 0x012F, not a length cut to one byte.
    const QByteArray longData(300, 'A');
    const QByteArray q = b.qrCode(longData);
    EXPECT_TRUE(q.contains(hexBytes("1D 28 6B 2F 01 31 50 30") + longData));
    EXPECT_TRUE(b.qrCode(QByteArray(3000, 'A')).isEmpty()) << "too long for any QR symbol";
    EXPECT_TRUE(b.qrCode({}).isEmpty());
}

TEST(EscPosCommands, BitImageAndRasterEncodings) {
    // 3 x 2 image: column 0 black, column 1 white, column 2 black on the top row only.
    QImage img(3, 2, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the white fill is what makes the unset column
    // blank.
    img.fill(Qt::white);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    img.setPixel(0, 1, qRgb(0, 0, 0));
    img.setPixel(2, 0, qRgb(100, 100, 100)); // luminance 100: a dot
    img.setPixel(2, 1, qRgb(128, 128, 128)); // luminance 128: no dot
    EscPosCommandBuilder b(80);
    b.initialize();
    // Each column is three bytes, top dot in the highest bit: two black rows give C0, one gives
    // 80. Line spacing is set to 0 so that bands touch, and 1B 32 restores the default.
    EXPECT_BYTES(b.bitImage(img), line(QStringLiteral("1B 61 31 %1 1B 33 00 1B 2A 21 03 00 C0 00 00 00 00 00 80 00 00 0A 1B 32")
                                           .arg(kLine)));
    EscPosCommandBuilder r(80);
    r.initialize();
    // Raster data runs by rows instead: one byte per row, two rows. Dots 0 and 2 give A0, dot 0
    // alone gives 80.
    EXPECT_BYTES(r.rasterImage(img), line(QStringLiteral("1B 61 31 %1 1D 76 30 00 01 00 02 00 A0 80").arg(kLine)));

    // 24 rows: one more band of blank dots follows (height / 24 + 1 bands).
    QImage tall(1, 24, QImage::Format_RGB32);
    tall.fill(Qt::black);
    EscPosCommandBuilder t(58);
    t.initialize();
    EXPECT_BYTES(t.bitImage(tall), line(QStringLiteral("1B 61 31 %1 1B 33 00 1B 2A 21 01 00 FF FF FF 0A 1B 2A 21 01 00 00 00 00 0A 1B 32")
                                            .arg(kLine)));
}
