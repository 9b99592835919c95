/*
 * Turns the text of the form's line and amount fields into numbers, and the lines into totals and
 * request items. Drafts come from a product, a stored item or an empty line, and keep their
 * numbers as text until a calculation reads them. Both the totals and the items take their tax
 * from lineTaxCents, so the two agree as long as they are given the same lines and the same
 * discount text. No state is kept between calls.
 */
#include "app/pages/invoicing/invoice_form_lines.h"

#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QJsonValue>
#include <cmath>

double InvoiceFormMath::decimal(const QString& text) { return strictDecimal(text).value_or(0.0); }

std::optional<double> InvoiceFormMath::strictDecimal(const QString& text) {
    bool ok = false;
    // Works on a copy because replace changes the string in place. Each comma becomes a point, so
    // "12,5" reads as 12.5, while "1,234.5" becomes "1.234.5" and is refused.
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString InvoiceFormMath::shortDecimal(double value) {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". A whole number gets
    // ".0", but an exponent form such as "1e+15" is left alone, since ".0" after it would not
    // parse.
    QString t = QString::number(value, 'g', 15);
    if (!t.contains(u'.') && !t.contains(u'e')) t += QStringLiteral(".0");
    return t;
}

QString InvoiceFormMath::twoDecimals(double value) { return Money::number(value, Money::Style::plain); }

InvoiceLineDraft InvoiceLineDraft::freeLine() { return InvoiceLineDraft{}; }

InvoiceLineDraft InvoiceLineDraft::fromProduct(const QJsonObject& product) {
    InvoiceLineDraft l;
    l.productId = ProductsParse::id(product.value(u"id"));
    const QString name = product.value(u"name").toString();
    l.description = product.value(u"name").isString() ? name : QStringLiteral("Article");
    // A null selling price falls back to "price"; a selling price of 0 is kept.
    const QJsonValue price = product.contains(u"selling_price") && !product.value(u"selling_price").isNull()
                                 ? product.value(u"selling_price") : product.value(u"price");
    l.unitPrice = InvoiceFormMath::shortDecimal(ProductsParse::decimal(price));
    // The product's own rate when the options carry it, so a document with lines can carry tax.
    l.taxRate = InvoiceFormMath::shortDecimal(ProductsParse::decimal(product.value(u"tax_rate")));
    return l;
}

InvoiceLineDraft InvoiceLineDraft::fromItem(const QJsonObject& item) {
    InvoiceLineDraft l;
    const QJsonValue p = item.value(u"product_id");
    if (!p.isUndefined() && !p.isNull()) l.productId = ProductsParse::integer(p);
    if (item.value(u"description").isString()) l.description = item.value(u"description").toString();
    else if (item.value(u"product_name").isString()) l.description = item.value(u"product_name").toString();
    else l.description = QStringLiteral("Article");
    l.quantity = InvoiceFormMath::shortDecimal(ProductsParse::decimal(item.value(u"quantity")));
    l.unitPrice = InvoiceFormMath::shortDecimal(ProductsParse::decimal(item.value(u"unit_price")));
    l.taxRate = InvoiceFormMath::shortDecimal(ProductsParse::decimal(item.value(u"tax_rate")));
    return l;
}

double InvoiceLineDraft::quantityValue() const { return InvoiceFormMath::decimal(quantity); }
double InvoiceLineDraft::unitPriceValue() const { return InvoiceFormMath::decimal(unitPrice); }
double InvoiceLineDraft::taxRateValue() const { return qBound(0.0, InvoiceFormMath::decimal(taxRate), 100.0); }
qint64 InvoiceLineDraft::totalCents() const { return Money::cents(quantityValue() * unitPriceValue()); }

// Three lines of 10.00 at 20 % with a discount of 1.00 get shares of 33, 33 and 34 cents. Their
// taxes are 193.4, 193.4 and 193.2, each rounded to 193, so the document's tax is 5.79 and not a
// rounding of the whole.
QList<qint64> InvoiceFormMath::lineTaxCents(const QList<InvoiceLineDraft>& lines, qint64 discountCents) {
    qint64 subtotal = 0;
    for (const InvoiceLineDraft& l : lines) subtotal += l.totalCents();
    QList<qint64> out;
    qint64 spread = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const qint64 lineTotal = lines[i].totalCents();
        qint64 share = 0;
        // Lines that sum to 0 give no proportion to share by, and the division would fail; their
        // shares stay 0.
        if (subtotal != 0) {
            // The last line takes what the rounding left, so the shares add up to the discount.
            share = i + 1 == lines.size() ? discountCents - spread
                                          : std::llround(double(discountCents) * double(lineTotal) / double(subtotal));
        }
        spread += share;
        out << std::llround(double(lineTotal - share) * lines[i].taxRateValue() / 100.0);
    }
    return out;
}

InvoiceAmounts InvoiceFormMath::recalc(const QList<InvoiceLineDraft>& lines, const InvoiceAmounts& typed) {
    // Starts from the typed amounts so that the discount text comes back exactly as entered.
    InvoiceAmounts out = typed;
    const qint64 discount = Money::cents(decimal(typed.discount));
    qint64 subtotal = 0, tax = 0;
    if (!lines.isEmpty()) {
        for (const InvoiceLineDraft& l : lines) subtotal += l.totalCents();
        for (qint64 t : lineTaxCents(lines, discount)) tax += t;
        out.subtotal = Money::plainCents(subtotal);
        out.tax = Money::plainCents(tax);
    } else {
        subtotal = Money::cents(decimal(typed.subtotal));
        tax = Money::cents(decimal(typed.tax));
    }
    out.total = Money::plainCents(subtotal - discount + tax);
    return out;
}

QJsonArray InvoiceFormMath::itemsJson(const QList<InvoiceLineDraft>& lines, const QString& discountText) {
    // Holds one entry per line in the same order, which the index below relies on.
    const QList<qint64> taxes = lineTaxCents(lines, Money::cents(decimal(discountText)));
    QJsonArray items;
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLineDraft& l = lines[i];
        QJsonObject o;
        if (l.productId && *l.productId > 0) o.insert(QStringLiteral("product_id"), *l.productId);
        o.insert(QStringLiteral("description"), l.description.trimmed());
        o.insert(QStringLiteral("quantity"), l.quantityValue());
        o.insert(QStringLiteral("unit_price"), l.unitPriceValue());
        o.insert(QStringLiteral("tax_rate"), l.taxRateValue());
        o.insert(QStringLiteral("tax_amount"), Money::fromCents(taxes[i]));
        // The line's amount before discount and tax; only "tax_amount" reflects the discount.
        o.insert(QStringLiteral("total"), Money::fromCents(l.totalCents()));
        items.append(o);
    }
    return items;
}
