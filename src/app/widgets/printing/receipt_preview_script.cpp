/*
 * Builds the JavaScript that gives a receipt page its screen look, with the style sheet and
 * viewport text inserted as quoted literals. The injected style element's id makes a second run
 * stop at once.
 */
#include "app/widgets/printing/receipt_preview_script.h"

#include "services/printing/receipt_preview_html.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A text as a JavaScript string literal.
QString jsString(const QString& text) {
    // JSON quotes and escapes the text inside a one-item array, then the two brackets are cut off:
    // ["a\"b"] leaves "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
} // namespace

QString receiptPreviewStyleScript(bool a4) {
    // Both values go into one arg() call, so a "%2" inside the styles is not taken for a
    // placeholder.
    return QStringLiteral(
               "(function(){"
               "if(document.getElementById('corvanta-receipt-preview'))return;"
               "var h=document.head||document.documentElement;"
               "var s=document.createElement('style');s.id='corvanta-receipt-preview';s.textContent=%1;h.appendChild(s);"
               "if(!document.querySelector('meta[name=\"viewport\"]')){"
               "var m=document.createElement('meta');m.name='viewport';m.content=%2;h.appendChild(m);}"
               "document.documentElement.style.overflow='visible';"
               "if(document.body)document.body.style.overflow='visible';"
               "})()")
        .arg(jsString(a4 ? receiptPreviewA4Styles() : receiptPreviewThermalStyles()),
             jsString(QString::fromLatin1(kReceiptPreviewViewport)));
}
