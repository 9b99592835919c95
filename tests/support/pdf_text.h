#pragma once

// A PDF read back as a reader shows it, through poppler's tools
// (scripts/install-deps installs poppler-utils): its text, each word with its
// height, and its fonts.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include "support/child_process.h"
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace pdf_text {

// The tool's output for the PDF given on its input ("-" as the file).
inline QString run(const QString& tool, QStringList arguments, const QByteArray& pdf) {
    QProcess p;
    child_process::endsWithTheTest(p);
    p.start(tool, arguments);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << tool.toStdString() << " is missing: scripts/install-deps installs poppler-utils";
        return {};
    }
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString text(const QByteArray& pdf) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")}, pdf); }

struct Word {
    QString text;
    double height = 0; // in points: the font's size times its line box
};
inline QList<Word> words(const QByteArray& pdf) {
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> out;
    auto it = word.globalMatch(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-"), QStringLiteral("-")}, pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        out.append({m.captured(5), m.captured(4).toDouble() - m.captured(2).toDouble()});
    }
    return out;
}
// The height of the first word that reads so, or 0 when there is none.
inline double heightOf(const QList<Word>& all, const QString& text) {
    for (const Word& w : all)
        if (w.text == text) return w.height;
    return 0;
}

// pdffonts' table, one font a line: name, type, encoding, embedded (yes/no), ...
inline QStringList fonts(const QByteArray& pdf) {
    return run(QStringLiteral("pdffonts"), {QStringLiteral("-")}, pdf).split(u'\n', Qt::SkipEmptyParts).mid(2);
}

} // namespace pdf_text
