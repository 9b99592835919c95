#pragma once

// Sample documents: a template layout filled with fixed demonstration data,
// the enterprise's name and logo and the receipt settings' footer and
// signature, in the template's accent. They have the shape of the system's
// own receipts and invoices, so the printing pipeline treats them alike.

#include <QString>
#include <optional>

enum class InvoiceTemplatePreviewFormat { thermal, a4 };

struct ColorAccentTheme {
    QString accentHex;     // "#RRGGBB"
    QString accentDarkHex; // each channel x 0.72
    QString designVariant;

    static ColorAccentTheme fromAccent(quint32 argb, const QString& designVariant);
};

// "&", "<", ">" and the double quote as entities; single quotes stay.
QString invoiceTemplateEscape(const QString& text);
// The image source of the sample: empty when the logo is hidden; the given
// address, else the enterprise's; a data: address as it is; others through
// the backend's asset resolution; the built-in monogram when none is left.
QString resolveInvoiceTemplateLogoUrl(const std::optional<QString>& logoUrl, bool showLogo);
QString invoiceTemplateMonogram();
// The enterprise's name, else "Corvanta Demo".
QString resolveInvoiceTemplateCompany();

QString buildSystemCompatibleInvoiceTemplateHtml(const std::optional<QString>& footerText, InvoiceTemplatePreviewFormat format,
                                                 const QString& layout, const std::optional<QString>& logoUrl, bool showLogo,
                                                 const std::optional<QString>& signatureText, const ColorAccentTheme& theme,
                                                 int paperWidthMm);
