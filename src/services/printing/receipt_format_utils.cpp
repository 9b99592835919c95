#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_settings_cache.h"

#include <QPageSize>
#include <QRegularExpression>

QPageLayout ReceiptPageFormat::pageLayout() const {
    const QPageSize size(sizePt, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, marginsPt, QPageLayout::Point);
}

ReceiptPageFormat a4PageFormat() {
    const double m = 20 * kPointsPerMm;
    return {QSizeF(210 * kPointsPerMm, 297 * kPointsPerMm), QMarginsF(m, m, m, m)};
}

ReceiptPageFormat thermalReceiptPrintFormat(int widthMm, double heightMm) {
    const double m = 2 * kPointsPerMm;
    return {QSizeF(qBound(58, widthMm, 80) * kPointsPerMm, heightMm * kPointsPerMm), QMarginsF(m, m, m, m)};
}

ReceiptOutputFormat receiptFormatFromHtml(const QString& html) {
    const QString lower = html.toLower();
    if (lower.contains(QLatin1String("corvanta-receipt-format")) && lower.contains(QLatin1String("content=\"a4\"")))
        return ReceiptOutputFormat::a4;
    if (lower.contains(QLatin1String("class=\"page\"")) && lower.contains(QLatin1String("doc-badge")))
        return ReceiptOutputFormat::a4;
    return ReceiptOutputFormat::thermal;
}

bool receiptHtmlIsA4(const QString& html) { return receiptFormatFromHtml(html) == ReceiptOutputFormat::a4; }

bool receiptPreviewIsA4Format(const std::optional<QString>& html, const std::optional<ReceiptSettings>& settings) {
    if (html && !html->trimmed().isEmpty()) {
        const QString lower = html->trimmed().toLower();
        if (lower.contains(QLatin1String("receipt")) || lower.contains(QLatin1String("class=\"page\"")))
            return receiptHtmlIsA4(*html);
    }
    const ReceiptSettings s = settings ? *settings : cachedReceiptSettings().value_or(ReceiptSettings{});
    return s.format == ReceiptOutputFormat::a4;
}

bool saleReceiptUsesThermal(const std::optional<QString>& html, const std::optional<ReceiptSettings>& settings) {
    return !receiptPreviewIsA4Format(html, settings);
}

bool receiptUsesEscPos(const std::optional<QString>& html, const std::optional<ReceiptSettings>& settings) {
    return saleReceiptUsesThermal(html, settings);
}

double estimateReceiptHeightMm(const QString& html) {
    const qsizetype rows = html.count(QLatin1String("<tr>"), Qt::CaseInsensitive);
    double height = rows >= 2 ? 130.0 + 7.0 * static_cast<double>(rows - 1) : 130.0;
    if (html.contains(QLatin1String("qr-block")) || html.contains(QLatin1String("qr-img"))) height += 45;
    return qBound(180.0, height, 420.0);
}

std::optional<int> receiptHtmlPaperWidthMm(const QString& html) {
    static const QRegularExpression width(QStringLiteral("(?<![-\\w])width\\s*:\\s*(\\d+)\\s*mm"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = width.match(html);
    if (!m.hasMatch()) return std::nullopt;
    const int mm = m.captured(1).toInt();
    if (mm < 48 || mm > 80) return std::nullopt;
    return mm;
}

ReceiptPageFormat receiptPageFormatFor(const QString& html, const ReceiptSettings& settings) {
    if (receiptFormatFromHtml(html) == ReceiptOutputFormat::a4) return a4PageFormat();
    return thermalReceiptPrintFormat(settings.widthMm, estimateReceiptHeightMm(html));
}

QString receiptHtmlForRichText(const QString& html) {
    static const QRegularExpression row(
        // The cell texts never reach into another div, so a row of another
        // shape is left alone instead of being joined to the next one.
        QStringLiteral("<div\\s+class\\s*=\\s*([\"'])(row(?:\\s[^\"']*)?)\\1\\s*>\\s*"
                       "<(span|strong|b)\\b([^>]*)>((?:(?!</?div\\b).)*?)</\\3>\\s*"
                       "<(span|strong|b)\\b([^>]*)>((?:(?!</?div\\b).)*?)</\\6>\\s*</div>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A table of the receipt's own (the items: name, quantity, total) shrinks
    // to its content in the rich-text engine and sets its cells edge to edge,
    // so "2" and "9,20 €" would read "29,20 €": give it the full width and
    // room around each cell.
    static const QRegularExpression bareTable(QStringLiteral("<table\\b(?![^>]*\\bcellpadding\\b)([^>]*)>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.replace(bareTable, QStringLiteral("<table\\1 width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">"));
    // A short value (a ticket number, a date and time, an amount) stays on one
    // line beside its label: on 58 mm paper "T-2026-000123" broke at its
    // hyphens and the date before its time. The label takes the rest and
    // wraps; a long value (a name, an address) wraps as text does.
    constexpr qsizetype kOneLineValue = 24;
    QString rows;
    rows.reserve(out.size() + out.size() / 4);
    qsizetype done = 0;
    for (auto it = row.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        rows += QStringView(out).mid(done, m.capturedStart() - done);
        const QString value = m.captured(8);
        QString shown = value;
        shown.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        const bool oneLine = shown.trimmed().size() <= kOneLineValue;
        rows += QStringLiteral("<table class=\"%1\" width=\"100%\" cellspacing=\"0\" cellpadding=\"1\"><tr>"
                               "<td><%2%3>%4</%2></td>"
                               "<td align=\"right\"%5><%6%7>%8</%6></td></tr></table>")
                    .arg(m.captured(2), m.captured(3), m.captured(4), m.captured(5),
                         oneLine ? QStringLiteral(" style=\"white-space: nowrap\"") : QString(), m.captured(6),
                         m.captured(7), value);
        done = m.capturedEnd();
    }
    rows += QStringView(out).mid(done);
    return rows;
}
