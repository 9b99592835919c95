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
