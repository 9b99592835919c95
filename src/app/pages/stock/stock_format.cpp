/*
 * Writes stock quantities as French text and reads typed ones back, treating a value that is not
 * finite as 0 when writing and as unreadable when parsing.
 */
#include "app/pages/stock/stock_format.h"

#include <QLocale>
#include <cmath>

namespace {
const QLocale& stockFrenchLocale() {
    static const QLocale fr(QLocale::French, QLocale::France);
    return fr;
}
} // namespace

QString StockFormat::quantity(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) rounded = 0; // no "-0"
    int shown = 0;
    // Looks for the fewest decimals that still show the rounded value: 2.5 fails with 0 and passes
    // with 1, giving "2,5". The tolerance absorbs binary rounding errors.
    for (int d = 0; d <= decimals; ++d) {
        const double s = std::pow(10.0, d);
        if (std::fabs(std::round(rounded * s) - rounded * s) < 1e-6) {
            shown = d;
            break;
        }
        shown = decimals;
    }
    return stockFrenchLocale().toString(rounded, 'f', shown);
}

QString StockFormat::whole(double value) {
    if (!std::isfinite(value)) value = 0;
    double r = std::round(value);
    if (r == 0) r = 0;
    return stockFrenchLocale().toString(r, 'f', 0);
}

std::optional<double> StockFormat::parse(const QString& text) {
    QString t = text.trimmed();
    t.remove(u' ');
    // No-break and narrow no-break spaces, the grouping marks of French numbers, go too, so a
    // pasted "1 234,5" reads as 1234.5.
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    t.replace(u',', u'.');
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    // Text with two marks, such as "1,234.5", has become "1.234.5" by now and fails here.
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
