#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// "1B 40 'abc' 0A" -> bytes; quoted parts are Latin-1 text.
inline QByteArray hexBytes(const QString& text) {
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u' ') {
            ++i;
            continue;
        }
        if (c == u'\'') {
            const qsizetype close = text.indexOf(u'\'', i + 1);
            out += text.mid(i + 1, close - i - 1).toLatin1();
            i = close + 1;
            continue;
        }
        out.append(static_cast<char>(text.mid(i, 2).toInt(nullptr, 16)));
        i += 2;
    }
    return out;
}

// Readable form for failure messages.
inline std::string hexDump(const QByteArray& bytes) { return bytes.toHex(' ').toUpper().toStdString(); }

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(hexDump(actual), hexDump(expected))

#include <QStringDecoder>
#include <vector>

// What a receipt printer makes of an ESC/POS stream: the printed lines, each
// as the texts of its columns (a new column at every ESC $), decoded through
// the code table selected when each byte arrives (ESC t; 0, PC437, after ESC @).
// An unknown command makes `error` say where.
struct DecodedReceipt {
    std::vector<QStringList> lines;
    QString error;
    int tableSwitches = 0; // ESC t seen with another table than the one in use

    // Every column of every line, one a line, columns apart by " | ".
    QString text() const {
        QStringList out;
        for (const QStringList& l : lines) out += l.join(QStringLiteral(" | "));
        return out.join(u'\n');
    }
    // Every column's text, in order.
    QStringList cells() const {
        QStringList out;
        for (const QStringList& l : lines)
            for (const QString& c : l)
                if (!c.trimmed().isEmpty()) out += c;
        return out;
    }
};

inline DecodedReceipt decodeEscPos(const QByteArray& b) {
    DecodedReceipt r;
    int table = 0;
    QStringList line;
    QString cell;
    bool inCell = false;
    auto flushCell = [&] {
        if (inCell) line += cell;
        cell.clear();
        inCell = false;
    };
    auto endLine = [&] {
        flushCell();
        r.lines.push_back(line);
        line.clear();
    };
    auto decodeByte = [&](unsigned char c) {
        const char ch = static_cast<char>(c);
        const char* codec = table == 16 ? "windows-1252" : table == 13 ? "IBM857" : "IBM437";
        QStringDecoder d(codec);
        cell += d.decode(QByteArrayView(&ch, 1));
        inCell = true;
    };
    const qsizetype n = b.size();
    auto at = [&](qsizetype i) { return i < n ? static_cast<unsigned char>(b.at(i)) : 0u; };
    for (qsizetype i = 0; i < n && r.error.isEmpty();) {
        const unsigned char c = at(i);
        if (c == 0x0A) { endLine(); ++i; continue; }
        if (c >= 0x20) { decodeByte(c); ++i; continue; }
        const unsigned char d = at(i + 1);
        if (c == 0x1B) {
            switch (d) {
            case 0x40: table = 0; i += 2; continue;
            case 0x74:
                if (at(i + 2) != table) ++r.tableSwitches;
                table = at(i + 2); i += 3; continue;
            case 0x24: flushCell(); i += 4; continue;
            case 0x61: case 0x45: case 0x33: i += 3; continue;
            case 0x32: i += 2; continue;
            case 0x64: for (unsigned k = 0; k < at(i + 2); ++k) endLine(); i += 3; continue;
            case 0x70: i += 5; continue;
            case 0x2A: {
                const int w = at(i + 3) + 256 * at(i + 4);
                i += 5 + (at(i + 2) >= 32 ? 3 : 1) * w;
                continue;
            }
            default: break;
            }
        } else if (c == 0x1C && d == 0x2E) {
            i += 2;
            continue;
        } else if (c == 0x1D) {
            switch (d) {
            case 0x42: case 0x21: i += 3; continue;
            case 0x56: i += 3; continue;
            case 0x28: i += 5 + at(i + 3) + 256 * at(i + 4); continue;
            case 0x76: i += 8 + (at(i + 4) + 256 * at(i + 5)) * (at(i + 6) + 256 * at(i + 7)); continue;
            default: break;
            }
        }
        r.error = QStringLiteral("unknown command %1 %2 at byte %3").arg(c, 2, 16, QLatin1Char('0')).arg(d, 2, 16, QLatin1Char('0')).arg(i);
    }
    if (inCell || !line.isEmpty()) endLine();
    return r;
}
