#pragma once

// The invoice template contract shared with the backend and the receipt
// printing pipeline: twelve layouts in two families, the root element's
// layout and variant attributes, the accent variable and the placeholders
// the backend fills. Pure text building; nothing here keeps state.

#include <QString>
#include <QStringList>
#include <optional>

// The layout families, in their fixed order (the catalogue picks by position).
const QStringList& invoiceTemplateA4Layouts();     // a4_header, a4_band, a4_split, a4_stripe, a4_minimal, a4_frame, a4_dark
const QStringList& invoiceTemplateTicketLayouts(); // ticket_center, ticket_dense, ticket_bold, ticket_card, ticket_mono

// A key of the wanted family: the trimmed key when it already is one, else
// its mapped counterpart, else the family's default (a4_header, ticket_center).
// Case-sensitive.
QString normalizeInvoiceTemplateLayout(const QString& layout, bool ticket);

// The first data-cv-layout / data-cv-variant value (single or double quotes),
// untrimmed; none when there is none.
std::optional<QString> parseInvoiceTemplateLayout(const QString& html);
std::optional<QString> parseInvoiceTemplateVariant(const QString& html);
// The accent as opaque ARGB: the --cv-accent colour, else the first six-digit
// background, border-color or color value, searched in the CSS then the HTML.
std::optional<quint32> parseInvoiceTemplateAccentArgb(const QString& css, const QString& html);

// "#RRGGBB" followed by the 12 % alpha byte "1f"; anything that is not six
// digits after the "#" comes back unchanged.
QString invoiceTemplateHexAlpha(const QString& accent);

// The accent as "#RRGGBB" when the text is exactly one, else none. Colours
// enter templates only through this.
std::optional<QString> invoiceTemplateParsedHex(const QString& accent);
// The design variant as it may stand in an attribute: letters, digits, "_"
// and "-" only.
QString invoiceTemplateSafeVariant(const QString& variant);

struct InvoiceTemplateStored {
    QString html;
    QString css;
};
// The stored template (HTML and CSS with placeholders) of a layout. An
// accent that is not #RRGGBB is written as the default #4F46E5.
InvoiceTemplateStored buildInvoiceTemplateStoredHtmlCss(const QString& accent, const QString& layout,
                                                        const QString& designVariant, bool ticket);

inline constexpr const char* kInvoiceTemplateDefaultAccent = "#4F46E5";
