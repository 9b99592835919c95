#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Plain A4 PDFs of text lines, shared by the printable reports, the journal's
// export, the invoices and the console's billing invoices. The text is set in
// an embedded font that holds the French, English and Turkish letters (and
// "€", "–", "Œ"), so every reader shows it as written and can search it.

// A PDF of A4 pages whose content streams the caller writes, with the one
// font /F1:
//   PdfDocument doc;
//   doc.addPage("BT /F1 10 Tf 40 800 Td " + doc.text(u"Prix : 5 €") + " Tj ET");
//   reply.body = doc.bytes();
class PdfDocument {
public:
    // The string operand that shows this text in /F1 (for Tj).
    QByteArray text(const QString& text);
    void addPage(const QByteArray& content);
    QByteArray bytes() const;

private:
    QList<QByteArray> pages_;
    QMap<quint16, QString> used_;
};

// The lines, 10 pt, as many pages as they need.
QByteArray reportTextPdf(const QStringList& lines);
// The title at 16 pt on the first page, then the lines.
QByteArray textPdf(const QString& title, const QStringList& lines);

// The language a document is asked in: "en", "tr", else "fr".
QString documentLanguage(const QString& lang);
