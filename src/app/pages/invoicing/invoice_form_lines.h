#pragma once

// The lines of the invoice form and the totals computed from them, kept apart
// from the widgets so that the arithmetic is tested on its own. Amounts are
// counted in whole cents: the discount is spread over the lines by amount and
// each line's tax is taken on what remains of it, so the tax, the lines' tax
// amounts and the total always agree.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

struct InvoiceLineDraft {
    std::optional<qint64> productId;
    QString description;
    QString quantity = QStringLiteral("1.0"); // as typed, "," or "." as decimal mark
    QString unitPrice = QStringLiteral("0.0");
    QString taxRate = QStringLiteral("0.0");  // percent, 0 to 100

    static InvoiceLineDraft freeLine();
    // A catalogue product: its name, price ("selling_price", else "price") and "tax_rate" when it has one.
    static InvoiceLineDraft fromProduct(const QJsonObject& product);
    // A stored line of an edited document.
    static InvoiceLineDraft fromItem(const QJsonObject& item);

    double quantityValue() const;
    double unitPriceValue() const;
    double taxRateValue() const; // clamped to 0..100
    qint64 totalCents() const;   // quantity × unit price, to the cent
};

// The four amount fields of the form, as typed.
struct InvoiceAmounts {
    QString subtotal = QStringLiteral("0");
    QString discount = QStringLiteral("0");
    QString tax = QStringLiteral("0");
    QString total = QStringLiteral("0");
};

namespace InvoiceFormMath {
// "," read as "."; 0 when the text is not a number.
double decimal(const QString& text);
// None when the text is not a finite number.
std::optional<double> strictDecimal(const QString& text);
// The shortest form with at least one decimal: 1.0, 2.5, 120.0.
QString shortDecimal(double value);
// Fixed two decimals with a point, no grouping: 1234.50, -5.00.
QString twoDecimals(double value);
// Each line's tax in cents, after its share of the discount.
QList<qint64> lineTaxCents(const QList<InvoiceLineDraft>& lines, qint64 discountCents);
// The amounts after "Recalculer": with lines, subtotal and tax become the
// lines' sums; without, the typed subtotal and tax stay. The total is always
// subtotal − discount + tax.
InvoiceAmounts recalc(const QList<InvoiceLineDraft>& lines, const InvoiceAmounts& typed);
// The payload's "items": one object per line with its tax after the discount share.
QJsonArray itemsJson(const QList<InvoiceLineDraft>& lines, const QString& discountText);
} // namespace InvoiceFormMath
