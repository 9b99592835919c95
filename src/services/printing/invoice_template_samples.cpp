/*
 * Builds complete sample invoice pages, A4 or thermal ticket, as standalone HTML with inline CSS,
 * drawing every layout from one fixed set of client, lines and amounts.
 * buildSystemCompatibleInvoiceTemplateHtml is the entry: it settles texts, logo, colours, paper
 * width and layout key, then hands a SampleTexts and a checked theme to sampleA4Document or
 * sampleThermalDocument. Those pick body and CSS by key, swap the @A and @D marks for the accent
 * colours and wrap both in a document. Company name and fallback logo are read from the shared
 * ApiService on each call, so equal arguments can give different pages.
 */
#include "services/printing/invoice_template_samples.h"

#include "services/api/api_service.h"
#include "services/printing/invoice_template_contract.h"

#include <algorithm>
#include <cmath>

namespace {

// Both fallbacks go through invoiceTemplateEscape just like caller text, so they are written as
// plain text. An entity such as "&amp;" typed here would be escaped a second time and show up
// literally.
const QString kSampleDefaultFooter = QStringLiteral("Merci pour votre confiance — Corvanta");
const QString kSampleDefaultSignature = QStringLiteral("Signature / cachet");

// Amounts are ready-made display text, not numbers, so nothing here computes or formats them. The
// char16_t pointers let the table below be constexpr, and QString::fromUtf16 reads each one up to
// its terminating null.
struct SampleLine {
    const char16_t* name;
    const char16_t* qty;
    const char16_t* unit;
    const char16_t* total;
};
// The line totals 2 500 + 3 750 + 1 500 add up to 7 750, the grand total printed by the layouts,
// which is also 7 000 + 750 of tax. Those sums are literals inside each body, so a changed row
// means editing every layout. The names reach the HTML without escaping and must stay free of
// markup characters.
constexpr SampleLine kSampleLines[] = {
    {u"Produit démo Alpha", u"2", u"1 250,00", u"2 500,00"},
    {u"Produit démo Beta", u"1", u"3 750,00", u"3 750,00"},
    {u"Service conseil", u"1", u"1 500,00", u"1 500,00"},
};

// Pads to two digits so that a colour keeps its six-digit form: 5 gives "05" and 229 gives "E5".
// It expects 0 to 255, since the width is a minimum and a larger value would yield three digits.
QString sampleHex2(int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); }

// An empty source produces no tag at all, which is how a hidden logo disappears from a layout. The
// address is escaped here and not earlier, so callers pass it raw; the quotes and angle brackets
// of an inline SVG then cannot end the src attribute.
QString sampleLogoImg(const QString& src) {
    if (src.isEmpty()) return {};
    return QStringLiteral("<img src=\"%1\" alt=\"Logo\" class=\"logo\">").arg(invoiceTemplateEscape(src));
}

// The row cells are filled with the arg() overload that takes all values at once. It replaces the
// markers in a single pass, so a value is not searched for markers itself.
QString sampleA4Rows() {
    QString rows;
    for (const auto& l : kSampleLines) {
        rows += QStringLiteral("<tr><td class=\"item-name\">%1</td><td class=\"num\">%2</td><td class=\"num\">%3</td>"
                               "<td class=\"num\">%4</td></tr>")
                    .arg(QString::fromUtf16(l.name), QString::fromUtf16(l.qty), QString::fromUtf16(l.unit),
                         QString::fromUtf16(l.total));
    }
    // The "num" class on the numeric headings matters: ".lines .num" in the shared CSS is more
    // specific than the layouts' ".lines th", so these headings stay right-aligned above their
    // figures although the layouts set th to left.
    return QStringLiteral("<table class=\"lines\"><thead><tr><th>Description</th><th class=\"num\">Qté</th>"
                          "<th class=\"num\">P.U.</th><th class=\"num\">Total</th></tr></thead><tbody>") +
           rows + QStringLiteral("</tbody></table>");
}

// Leaves out the unit price, giving three columns instead of the four of the A4 table. The classes
// differ too (items, qty, total), because the thermal CSS styles its own set.
QString sampleTicketRows() {
    QString rows;
    for (const auto& l : kSampleLines) {
        rows += QStringLiteral("<tr><td>%1</td><td class=\"qty\">%2</td><td class=\"total\">%3</td></tr>")
                    .arg(QString::fromUtf16(l.name), QString::fromUtf16(l.qty), QString::fromUtf16(l.total));
    }
    return QStringLiteral("<table class=\"items\"><thead><tr><th>Article</th><th class=\"qty\">Qté</th>"
                          "<th class=\"total\">Total</th></tr></thead><tbody>") +
           rows + QStringLiteral("</tbody></table>");
}

// Publishes the accent under --cv-accent, the name parseInvoiceTemplateAccentArgb looks for first,
// so the colour can be read back from a finished page. No rule here uses var(): the layouts
// receive literal colours through sampleWithAccent, so changing only this variable recolours
// nothing.
QString sampleRoot(const ColorAccentTheme& t) {
    return QStringLiteral(":root{--cv-accent:%1;--cv-accent-dark:%2;}").arg(t.accentHex, t.accentDarkHex);
}

// Works on its own copy of the CSS. The match is case-sensitive, so "@media" and "@page" do not
// count as marks, and the order of the two replacements is free because a "#RRGGBB" value holds no
// "@". Only layout CSS is passed in, so an "@A" inside a company name or footer is left alone.
QString sampleWithAccent(QString text, const ColorAccentTheme& t) {
    return text.replace(QStringLiteral("@D"), t.accentDarkHex).replace(QStringLiteral("@A"), t.accentHex);
}

// The texts are escaped before they are stored here, except logo, which stays a raw address until
// sampleLogoImg escapes it. Escaping any of the others again would turn "&amp;" into "&amp;amp;".
struct SampleTexts {
    QString company;
    QString footer;
    QString signature;
    // Empty means that no logo is shown.
    QString logo;
    QString variant; // escaped
};

// Each branch supplies a body and the CSS written for that body's class names, so the two have to
// change together. The variant affects only the root attribute here; no A4 layout changes its look
// by it.
QString sampleA4Document(const ColorAccentTheme& theme, const SampleTexts& s, const QString& layout) {
    const QString lines = sampleA4Rows();
    const QString logo = sampleLogoImg(s.logo);
    // The joined form "footer · signature" serves the layouts with a single foot line; a4_split
    // and a4_header place the two texts separately and use s.footer and s.signature instead.
    const QString footLine = s.footer + QStringLiteral(" · ") + s.signature;
    QString key = layout;
    QString body;
    QString css;
    if (layout == u"a4_band") {
        // The markers are numbered to match the argument order: logo, company, table, foot. All
        // are filled in one pass, so a company called "Remise %3" prints as written; chained arg()
        // calls would put a later value into it.
        body = QStringLiteral("<div class=\"side\"></div><div class=\"main\"><div class=\"top\"><div>%1<p class=\"brand-name\">%2</p></div>"
                              "<div class=\"doc\"><div class=\"doc-label\">Facture</div><div class=\"doc-num\">FAC-PREVIEW-001</div>"
                              "<div>21/07/2026</div></div></div><div class=\"meta\"><div class=\"meta-card\"><div class=\"meta-label\">Client</div>"
                              "<div class=\"meta-value\">Client Démonstration</div></div><div class=\"meta-card\"><div class=\"meta-label\">Référence</div>"
                              "<div class=\"meta-value\">DEMO-2026</div></div></div>%3<div class=\"totals total-box\"><div class=\"row\"><span>Sous-total</span>"
                              "<strong>7 000,00</strong></div><div class=\"row\"><span>TVA</span><strong>750,00</strong></div>"
                              "<div class=\"row grand\"><span>Total TTC</span><strong>7 750,00</strong></div></div>"
                              "<div class=\"foot\">%4</div></div>")
                   .arg(logo, s.company, lines, footLine);
        // The side strip is an empty div, and it gets its height from the flex container: the page
        // is at least 277mm high and its children stretch to that. Without display:flex on .page
        // the strip would collapse to nothing.
        css = QStringLiteral(".page{display:flex;min-height:277mm;}.side{width:72px;background:linear-gradient(180deg,@A,@D);}"
                             ".main{flex:1;padding:28px;}.top{display:flex;justify-content:space-between;}.logo{width:64px;height:64px;}"
                             ".brand-name{font-weight:800;font-size:18px;}.doc-label{color:@A;font-weight:700;}.doc-num{font-weight:800;}"
                             ".meta{display:flex;gap:12px;margin:18px 0;}.meta-card{border-left:3px solid @A;padding:8px 12px;flex:1;}"
                             ".lines th{color:@A;border-bottom:2px solid @A;text-align:left;}.total-box{border:1px solid #e2e8f0;"
                             "background:#ffffff;border-radius:12px;padding:12px;margin-left:auto;width:260px;}"
                             ".row{display:flex;justify-content:space-between;}.grand{color:@A;border-top:2px solid @A;font-weight:800;}"
                             ".foot{color:#64748b;margin-top:18px;}");
    } else if (layout == u"a4_split") {
        // This body has five markers, because footer and signature sit in separate spans that the
        // flex rule on .foot pushes to opposite edges. Dropping an argument would leave "%5"
        // visible in the page.
        body = QStringLiteral("<div class=\"grid\"><div>%1<div class=\"brand-name\">%2</div><div class=\"muted\">Client Démonstration</div></div>"
                              "<div class=\"right\"><div class=\"invoice-title\">FACTURE</div><div class=\"meta-line\">N° FAC-PREVIEW-001</div>"
                              "<div class=\"meta-line\">21/07/2026</div></div></div>%3<div class=\"totals\"><div class=\"row\"><span>Sous-total</span>"
                              "<span>7 000,00</span></div><div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row grand\">"
                              "<span>Total TTC</span><span>7 750,00</span></div></div><div class=\"foot\"><span>%4</span><span>%5</span></div>")
                   .arg(logo, s.company, lines, s.footer, s.signature);
        css = QStringLiteral(".page{padding:28px;}.grid{display:grid;grid-template-columns:1.2fr 1fr;border-bottom:3px solid @A;"
                             "padding-bottom:14px;}.logo{width:70px;height:70px;}.brand-name{font-weight:800;font-size:18px;}"
                             ".muted{color:#64748b;}.right{text-align:right;}.invoice-title{color:@A;font-size:28px;font-weight:800;}"
                             ".lines th{background:#f1f5f9;text-align:left;}.totals{margin-left:auto;width:260px;}"
                             ".row{display:flex;justify-content:space-between;}.grand{border-top:2px solid #0f172a;color:@A;font-weight:800;}"
                             ".foot{display:flex;justify-content:space-between;border-top:1px solid #e2e8f0;color:#64748b;margin-top:18px;}");
    } else if (layout == u"a4_stripe") {
        // The stripe stands outside .inner, and .inner carries the padding. That lets the stripe
        // run across the whole page while the content keeps its margin; padding on .page would
        // inset both.
        body = QStringLiteral("<div class=\"stripe\"></div><div class=\"inner\"><div class=\"top\"><div class=\"brand-row\">%1"
                              "<div class=\"brand-name\">%2</div></div><div class=\"tag\">FAC-PREVIEW-001</div></div>"
                              "<div class=\"muted\">Client Démonstration · 21/07/2026</div>%3<div class=\"totals\"><div class=\"row\">"
                              "<span>Sous-total</span><span>7 000,00</span></div><div class=\"row\"><span>TVA</span><span>750,00</span></div>"
                              "<div class=\"row grand\"><span>Total TTC</span><span>7 750,00</span></div></div><div class=\"foot\">%4</div></div>")
                   .arg(logo, s.company, lines, footLine);
        css = QStringLiteral(".stripe{height:8px;background:@A;}.inner{padding:28px;}.top{display:flex;justify-content:space-between;}"
                             ".brand-row{display:flex;gap:12px;align-items:center;}.logo{width:56px;height:56px;}.brand-name{font-weight:800;}"
                             ".tag{background:#0f172a;color:#ffffff;padding:6px 12px;border-radius:8px;}.muted{color:#64748b;margin:12px 0;}"
                             ".lines th{background:#fafafa;color:@A;text-align:left;}.totals{margin-left:auto;width:260px;background:#0f172a;"
                             "color:#ffffff;border-radius:12px;padding:12px;}.row{display:flex;justify-content:space-between;}"
                             ".grand{color:@A;font-weight:800;}.foot{color:#64748b;margin-top:18px;}");
    } else if (layout == u"a4_minimal") {
        // There is no wrapper or full-width decoration in this layout, so the padding can sit
        // directly on .page.
        body = QStringLiteral("%1<p class=\"brand-name\">%2</p><h1 class=\"h1\">Facture</h1><div class=\"sub\">FAC-PREVIEW-001 · 21/07/2026 · "
                              "Client Démonstration</div>%3<div class=\"total-box totals\"><div class=\"row\"><span>Sous-total</span>"
                              "<span>7 000,00</span></div><div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row grand\">"
                              "<span>Total TTC</span><span>7 750,00</span></div></div><div class=\"foot\">%4</div>")
                   .arg(logo, s.company, lines, footLine);
        css = QStringLiteral(".page{padding:36px;}.logo{width:48px;height:48px;}.brand-name{color:#64748b;font-size:11px;"
                             "text-transform:uppercase;letter-spacing:3px;}.h1{font-size:28px;font-weight:300;margin:6px 0;}"
                             ".sub{color:#64748b;margin-bottom:16px;}.lines th{background:#f8fafc;text-align:left;}"
                             ".total-box{background:#f8fafc;border-radius:12px;padding:12px;margin-left:auto;width:260px;}"
                             ".row{display:flex;justify-content:space-between;}.grand{color:@A;font-weight:800;}.foot{color:#64748b;margin-top:18px;}");
    } else if (layout == u"a4_frame") {
        body = QStringLiteral("<div class=\"frame\"><div class=\"top\"><div>%1<div class=\"brand-name\">%2</div></div><div class=\"box\">Facture"
                              "<br><strong>FAC-PREVIEW-001</strong><br><small>21/07/2026</small></div></div><p><strong>Client</strong> · Client "
                              "Démonstration</p>%3<div class=\"totals\"><div class=\"row\"><span>Sous-total</span><span>7 000,00</span></div>"
                              "<div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row grand\"><span>Total TTC</span>"
                              "<span>7 750,00</span></div></div><div class=\"foot\">%4</div></div>")
                   .arg(logo, s.company, lines, footLine);
        // The shared border-box rule makes the 24px padding and the border count inside the 250mm.
        // An A4 sheet of 297mm less two 14mm margins leaves 269mm, so the empty frame fits on one
        // sheet; min-height still lets it grow with more rows.
        css = QStringLiteral(".frame{border:2px solid @A;min-height:250mm;padding:24px;}.top{display:flex;justify-content:space-between;}"
                             ".logo{width:60px;height:60px;}.brand-name{color:@A;font-weight:800;font-size:18px;}"
                             ".box{border:1px solid @A;border-radius:10px;padding:10px 14px;text-align:right;}small{color:#64748b;}"
                             ".lines th{background:@A;color:#ffffff;text-align:left;}.totals{border:2px solid @A;border-radius:10px;"
                             "padding:10px;margin-left:auto;width:260px;}.row{display:flex;justify-content:space-between;}"
                             ".grand{color:@A;font-weight:800;}.foot{color:#64748b;margin-top:18px;}");
    } else if (layout == u"a4_dark") {
        // As with the stripe layout, the coloured head lies outside the padded .content block and
        // therefore reaches the page edges.
        body = QStringLiteral("<div class=\"hero\"><div class=\"hero-top\"><div class=\"brand-row\">%1<div class=\"brand-name\">%2</div></div>"
                              "<div class=\"doc-num\">FAC-PREVIEW-001</div></div></div><div class=\"content\"><div class=\"meta\">"
                              "<span>Client Démonstration</span><span>21/07/2026</span></div>%3<div class=\"totals\"><div class=\"row\">"
                              "<span>Sous-total</span><span>7 000,00</span></div><div class=\"row\"><span>TVA</span><span>750,00</span></div>"
                              "<div class=\"row grand\"><span>Total TTC</span><span>7 750,00</span></div></div><div class=\"foot\">%4</div></div>")
                   .arg(logo, s.company, lines, footLine);
        // Relies on coming after the shared CSS. The .page rule replaces the white background, and
        // ".lines .item-name" has the same specificity as the shared rule that sets dark item
        // names, so it wins only by being later. Without it the names would be dark text on a dark
        // page.
        css = QStringLiteral(".page{background:#0f172a;color:#e2e8f0;}.hero{background:linear-gradient(135deg,@D,@A);color:#ffffff;"
                             "padding:28px;}.hero-top{display:flex;justify-content:space-between;}.brand-row{display:flex;gap:12px;}"
                             ".logo{width:64px;height:64px;background:#ffffff;border-radius:12px;}.brand-name{font-weight:800;font-size:18px;}"
                             ".content{padding:28px;}.meta{display:flex;justify-content:space-between;margin-bottom:14px;}"
                             ".lines th{color:@A;text-align:left;}.lines .item-name{color:#e2e8f0;}.totals{background:#1e293b;"
                             "border-radius:12px;padding:12px;margin-left:auto;width:260px;}.row{display:flex;justify-content:space-between;}"
                             ".grand{color:@A;font-weight:800;}.foot{color:#94a3b8;margin-top:18px;}");
    } else {
        // Reached for a4_header and for any key without a branch above. Rewriting key keeps
        // data-cv-layout in line with what is really drawn, so a layout added to the contract but
        // not here is labelled a4_header.
        key = QStringLiteral("a4_header");
        body = QStringLiteral("<div class=\"hero\"><div class=\"hero-top\"><div class=\"brand-block\">%1<p class=\"brand-name\">%2</p></div>"
                              "<div class=\"doc-badge\"><div class=\"doc-badge-label\">Document</div><div class=\"doc-badge-number\">"
                              "FAC-PREVIEW-001</div><div>Facture · 21/07/2026</div></div></div></div><div class=\"content\">"
                              "<div class=\"meta-grid\"><div class=\"meta-card\"><div class=\"meta-label\">Client</div><div class=\"meta-value\">"
                              "Client Démonstration</div></div><div class=\"meta-card\"><div class=\"meta-label\">Date</div>"
                              "<div class=\"meta-value\">21/07/2026</div></div></div>%3<div class=\"totals-card\"><div class=\"totals-row\">"
                              "<span>Sous-total</span><strong>7 000,00</strong></div><div class=\"totals-row\"><span>TVA</span>"
                              "<strong>750,00</strong></div><div class=\"totals-grand\"><span>Total TTC</span><span>7 750,00</span></div></div>"
                              "<div class=\"footer-row\"><div class=\"thanks\">%4</div><div class=\"signature\">%5</div></div></div>")
                   .arg(logo, s.company, lines, s.footer, s.signature);
        // The gradient runs from the accent to the dark shade at 55% and back. Its percent signs
        // are plain CSS, since this string never goes through arg(); adding a marker here would
        // mean checking each percent sign that a digit follows.
        css = QStringLiteral(".hero{background:linear-gradient(135deg,@A 0%,@D 55%,@A 100%);color:#ffffff;border-radius:0 0 24px 24px;"
                             "padding:28px;}.hero-top{display:flex;justify-content:space-between;}.logo{width:72px;height:72px;"
                             "background:#ffffff;border-radius:14px;}.brand-name{font-size:20px;font-weight:800;}"
                             ".doc-badge{background:rgba(255,255,255,.16);border-radius:14px;padding:12px 16px;text-align:right;}"
                             ".doc-badge-number{font-weight:800;}.content{padding:28px;}.meta-grid{display:flex;gap:12px;margin-bottom:18px;}"
                             ".meta-card{flex:1;background:#f8fafc;border-radius:12px;padding:10px 14px;}.meta-label{color:#64748b;font-size:11px;}"
                             ".meta-value{font-weight:700;}.lines th{color:@A;border-bottom:2px solid @A;text-align:left;}"
                             ".totals-card{margin-left:auto;width:280px;background:#f8fafc;border-radius:14px;padding:14px;}"
                             ".totals-row,.totals-grand{display:flex;justify-content:space-between;}.totals-grand{color:@A;font-weight:800;"
                             "font-size:16px;}.footer-row{display:flex;justify-content:space-between;color:#64748b;margin-top:24px;}");
    }
    // Placed before the layout CSS, so a layout overrides any rule of equal specificity simply by
    // repeating the selector. It holds no colour marks and is not passed through sampleWithAccent.
    const QString common = QStringLiteral(
        "@page{size:A4;margin:14mm 12mm;}@media print{body{-webkit-print-color-adjust:exact;print-color-adjust:exact;"
        "background:#ffffff;}.no-print{display:none;}.page{box-shadow:none;max-width:none;}}*{box-sizing:border-box;}"
        "body{font-family:Inter,-apple-system,'Segoe UI',Roboto,sans-serif;font-size:12px;line-height:1.5;color:#0f172a;"
        "background:#f1f5f9;margin:0;}.page{max-width:210mm;margin:0 auto;background:#ffffff;box-shadow:0 10px 30px rgba(15,23,42,.08);}"
        ".lines{width:100%;border-collapse:collapse;margin-bottom:18px;}.lines .num{text-align:right;white-space:nowrap;"
        "font-variant-numeric:tabular-nums;}.lines .item-name{font-weight:600;color:#1e293b;}");
    // The final arg() binds to the last literal only, not to the whole sum, so percent signs in
    // the CSS are never taken for markers. Body goes in as a value in a single pass, which leaves
    // the "%23" sequences of an inline SVG logo intact. The two root attributes are the ones
    // parseInvoiceTemplateLayout and parseInvoiceTemplateVariant read.
    return QStringLiteral("<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"UTF-8\"><meta name=\"viewport\" "
                          "content=\"width=device-width, initial-scale=1\"><meta name=\"corvanta-receipt-format\" content=\"a4\">"
                          "<title>Facture FAC-PREVIEW-001</title><style>") +
           sampleRoot(theme) + common + sampleWithAccent(css, theme) +
           QStringLiteral("</style></head><body><div class=\"page\" data-cv-layout=\"%1\" data-cv-variant=\"%2\">%3</div></body></html>")
               .arg(key, s.variant, body);
}

// Follows the same scheme as sampleA4Document with a paper width added. The caller has already
// limited widthMm, and the value is written into the CSS without a further check.
QString sampleThermalDocument(const ColorAccentTheme& theme, const SampleTexts& s, const QString& layout, int widthMm) {
    const QString items = sampleTicketRows();
    const QString logo = sampleLogoImg(s.logo);
    QString key = layout;
    QString body;
    QString css;
    if (layout == u"ticket_dense") {
        // The company name stands directly under the logo, and number, date and client share one
        // line, which saves height compared with the row-per-field tickets.
        body = QStringLiteral("%1<div class=\"title\">%2</div><div class=\"meta\">FAC-PREVIEW-001 · 21/07/2026 · Client Démonstration</div>"
                              "<div class=\"divider\"></div>%3<div class=\"total-box cv-color-box\"><div class=\"row\"><span>Sous-total</span>"
                              "<span>7 000,00</span></div><div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row total-line\">"
                              "<span>TOTAL TTC</span><span class=\"amt\">7 750,00</span></div></div><div class=\"foot\">%4<br>%5</div>")
                   .arg(logo, s.company, items, s.footer, s.signature);
        css = QStringLiteral(".receipt{border:none;}.logo{width:48px;height:48px;}.title{font-weight:800;font-size:14px;}.meta{color:#6b7280;}"
                             ".divider{border-top:1px dashed #e5e7eb;margin:6px 0;}.items th{color:@A;border-bottom:1px solid @A;}"
                             ".total-box{background:#111827;color:#ffffff;border-radius:8px;border-top:3px solid @A;padding:8px;margin-top:8px;}"
                             ".total-line{font-weight:800;}.foot{text-align:center;color:#6b7280;margin-top:8px;}");
    } else if (layout == u"ticket_bold") {
        body = QStringLiteral("<div class=\"head cv-color-box\">%1<div class=\"title\">%2</div><div class=\"sub\">Ticket de caisse</div></div>"
                              "<div class=\"body\"><div class=\"center\"><span class=\"badge cv-color-box\">FAC-PREVIEW-001</span></div>"
                              "<div class=\"divider\"></div><div class=\"row\"><span>Date</span><span class=\"brand\">21/07/2026</span></div>"
                              "<div class=\"row\"><span>Client</span><span class=\"brand\">Client Démonstration</span></div><div class=\"divider\"></div>"
                              "%3<div class=\"total-box cv-color-box\"><div class=\"row\"><span>Sous-total</span><span>7 000,00</span></div>"
                              "<div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row grand\"><span>TOTAL</span>"
                              "<span>7 750,00</span></div></div></div><div class=\"foot\">%4<br>%5</div>")
                   .arg(logo, s.company, items, s.footer, s.signature);
        // ".body" here is the class of the inner div, not the body element. It holds the padding
        // so that the dark head, its sibling, can touch the receipt border.
        css = QStringLiteral(".receipt{border:2px solid @A;}.head{background:#111827;color:#ffffff;text-align:center;padding:10px;"
                             "border-bottom:3px solid @A;}.logo{width:64px;height:64px;background:#ffffff;border-radius:12px;}"
                             ".title{font-weight:800;font-size:15px;}.sub{opacity:.8;}.body{padding:8px;}.badge{background:#111827;color:#ffffff;"
                             "border:1px solid @A;border-radius:999px;padding:2px 10px;}.divider{border-top:1px dashed #e5e7eb;margin:6px 0;}"
                             ".items th{border-bottom:2px solid #111827;}.total-box{background:#111827;color:#ffffff;border:2px solid @A;"
                             "border-radius:10px;padding:8px;}.grand{font-weight:800;}.foot{text-align:center;color:#6b7280;padding:8px;}");
    } else if (layout == u"ticket_card") {
        body = QStringLiteral("<div class=\"card\"><div class=\"top\">%1<div><div class=\"title\">%2</div><span class=\"pill cv-color-box\">"
                              "FAC-PREVIEW-001</span></div></div><div class=\"row muted\"><span>21/07/2026</span><span>Client Démonstration</span>"
                              "</div><div class=\"divider\"></div>%3<div class=\"total-box cv-color-box\"><div class=\"row\"><span>Sous-total</span>"
                              "<span>7 000,00</span></div><div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row last\">"
                              "<span>TOTAL TTC</span><span>7 750,00</span></div></div><div class=\"foot\">%4 · %5</div></div>")
                   .arg(logo, s.company, items, s.footer, s.signature);
        // The pill's background is the accent at 12 % opacity, for example "#4F46E5" becoming
        // "#4F46E51f". It needs a marker of its own because @A gives only the opaque colour; arg()
        // fills it first and sampleWithAccent handles the remaining marks later.
        css = QStringLiteral(".card{background:#f8fafc;border:1px solid #e2e8f0;border-radius:16px;padding:10px;"
                             "box-shadow:0 4px 12px rgba(15,23,42,.06);}.top{display:flex;gap:8px;align-items:center;}.logo{width:56px;height:56px;}"
                             ".title{font-weight:800;}.pill{color:@A;background:%1;border-radius:999px;padding:2px 8px;}"
                             ".divider{border-top:1px dashed #cbd5e1;margin:6px 0;}.items th{color:#6b7280;}.total-box{background:#ffffff;"
                             "border:2px solid @A;border-radius:12px;padding:8px;}.last{font-size:14px;font-weight:800;color:@A;}"
                             ".foot{text-align:center;color:#6b7280;margin-top:8px;}")
                  .arg(invoiceTemplateHexAlpha(theme.accentHex));
    } else if (layout == u"ticket_mono") {
        // Prints only the grand total, without the subtotal and tax rows the other tickets have,
        // so a change to the sample amounts touches one figure here.
        body = QStringLiteral("%1<div class=\"title\">%2</div><div class=\"center muted\">*** FAC-PREVIEW-001 ***</div><div class=\"line\"></div>"
                              "<div class=\"row\"><span>DATE</span><span>21/07/2026</span></div><div class=\"row\"><span>CLIENT</span>"
                              "<span>Client Démonstration</span></div><div class=\"line\"></div>%3<div class=\"line\"></div>"
                              "<div class=\"total-box cv-color-box\"><div class=\"total\">TOTAL <span class=\"accent\">7 750,00</span></div></div>"
                              "<div class=\"foot\">%4<br>%5</div>")
                   .arg(logo, s.company, items, s.footer, s.signature);
        // The body rule replaces the shared sans-serif font and works only because layout CSS
        // follows the shared block. The accent is confined to the border of the total box.
        css = QStringLiteral("body{font-family:\"Courier New\",Courier,monospace;}.receipt{border-top:4px solid #0f172a;"
                             "border-bottom:4px solid #0f172a;padding:8px 0;}.logo{display:block;margin:0 auto;width:52px;height:52px;"
                             "filter:grayscale(100%);}.title{text-align:center;text-transform:uppercase;font-weight:800;}"
                             ".line{border-top:1px dashed #0f172a;margin:6px 0;}.total-box{background:#111827;color:#ffffff;text-align:center;"
                             "border:1px solid @A;padding:8px;}.total{font-weight:800;}.foot{text-align:center;margin-top:8px;}");
    } else {
        // The fallback ticket, and the one layout whose look depends on the variant. As in the A4
        // fallback, key is reset so that the root attribute names the layout actually drawn.
        key = QStringLiteral("ticket_center");
        // Compares the raw variant, case-sensitively: "bold" gets the hero block, "Bold" the plain
        // ticket. The escaped copy in SampleTexts is meant for the attribute.
        const bool hero = theme.designVariant == u"band" || theme.designVariant == u"bold";
        // Stays empty for the other variants, in which case arg() below simply removes the marker.
        // The @A inside these rules is resolved later by sampleWithAccent, once they are part of
        // the CSS.
        QString variantRule;
        if (theme.designVariant == u"soft") variantRule = QStringLiteral("background:#fafbfc;border-color:@A;");
        else if (theme.designVariant == u"stripe") variantRule = QStringLiteral("border-left:4px solid @A;border-radius:12px 14px 14px 12px;");
        QString head = QStringLiteral("<div class=\"center\">%1</div><div class=\"center title\">%2</div>").arg(logo, s.company);
        if (hero) head = QStringLiteral("<div class=\"receipt-hero cv-color-box\">") + head + QStringLiteral("</div>");
        // Here arg() applies to the literal alone and head is joined in front of the result.
        // Filling the joined text instead would also search the company name for markers.
        body = head + QStringLiteral("<div class=\"divider\"></div><div class=\"row\"><span>Facture</span><span class=\"brand\">FAC-PREVIEW-001</span>"
                                     "</div><div class=\"row\"><span>Date</span><span>21/07/2026</span></div><div class=\"row\"><span>Client</span>"
                                     "<span class=\"brand\">Client Démonstration</span></div><div class=\"divider\"></div>%1"
                                     "<div class=\"total-box cv-color-box\"><div class=\"row\"><span>Sous-total</span><span>7 000,00</span></div>"
                                     "<div class=\"row\"><span>TVA</span><span>750,00</span></div><div class=\"row\"><strong>TOTAL</strong>"
                                     "<strong>7 750,00</strong></div></div><div class=\"divider\"></div><div class=\"center\">%2</div>"
                                     "<div class=\"signature\">%3</div>")
                                  .arg(items, s.footer, s.signature);
        // The variant rule comes last in the .receipt block on purpose: its border colour, left
        // border and radius must follow the general border and border-radius declarations to
        // override them.
        css = QStringLiteral(".receipt{border:1px dashed #e5e7eb;border-radius:14px;padding:10px;box-sizing:border-box;%1}"
                             ".logo{width:72px;height:72px;}.title{font-weight:800;font-size:15px;}.divider{border-top:1px dashed #e5e7eb;"
                             "margin:6px 0;}.items th{color:@A;}.total-box{background:#111827;color:#ffffff;border-radius:12px;"
                             "border-left:4px solid @A;padding:8px;}.signature{text-align:center;color:#6b7280;margin-top:10px;}")
                  .arg(variantRule);
        // Uses the same flag as the wrapper div above, so the markup and its styling appear
        // together or not at all. The negative margin lets the hero reach 2px into the receipt's
        // 10px padding at the top and sides.
        if (hero) {
            css += QStringLiteral(".receipt-hero{background:linear-gradient(135deg,@A,@D);color:#ffffff;border-radius:12px;"
                                  "padding:12px 10px;margin:-2px -2px 8px;}.receipt-hero .title{color:#ffffff;}"
                                  ".receipt-hero .logo{border:2px solid rgba(255,255,255,.45);border-radius:14px;}");
        }
    }
    const QString w = QString::number(widthMm);
    // Both "%1mm" markers receive the width, so 80 gives "max-width:80mm" in the print rule and in
    // the general one. "100%;" survives arg() because no digit follows the percent sign. The
    // print-color-adjust rules matter because browsers may drop backgrounds when printing, and the
    // white text of the dark boxes would then vanish on white paper.
    const QString common =
        QStringLiteral("@media print{*{-webkit-print-color-adjust:exact;print-color-adjust:exact;}body{max-width:%1mm;font-size:11px;"
                       "padding:8px;}.no-print{display:none;}}@media screen{html,body{width:100%;margin:0;padding:0;background:#ffffff;}"
                       "body{font-size:13px;line-height:1.55;}}body{font-family:Inter,-apple-system,'Segoe UI',Roboto,sans-serif;"
                       "font-size:11px;line-height:1.45;max-width:%1mm;margin:0 auto;padding:8px;background:#ffffff;color:#111827;"
                       "-webkit-print-color-adjust:exact;print-color-adjust:exact;}.center{text-align:center;}.muted{color:#6b7280;"
                       "font-size:10px;}.row{display:flex;justify-content:space-between;gap:8px;align-items:baseline;}"
                       ".brand{font-weight:700;}.items{width:100%;border-collapse:collapse;margin-top:6px;}.items .qty,.items .total"
                       "{text-align:right;white-space:nowrap;}/* Boîtes colorées : toujours visibles à l’écran ET à l’impression "
                       "(thermique/PDF) */.cv-color-box,.total-box,.head,.badge,.pill,.total-line{-webkit-print-color-adjust:exact "
                       "!important;print-color-adjust:exact !important;}")
            .arg(w);
    // Assembled in the same order as the A4 page: root variables, shared CSS, then layout CSS. The
    // root element has the class "receipt", which the ticket layouts style in place of ".page".
    return QStringLiteral("<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"UTF-8\"><meta name=\"viewport\" "
                          "content=\"width=302, initial-scale=1\"><meta name=\"corvanta-receipt-format\" content=\"thermal\">"
                          "<title>Ticket FAC-PREVIEW-001</title><style>") +
           sampleRoot(theme) + common + sampleWithAccent(css, theme) +
           QStringLiteral("</style></head><body><div class=\"receipt\" data-cv-layout=\"%1\" data-cv-variant=\"%2\">%3</div></body></html>")
               .arg(key, s.variant, body);
}

} // namespace

// The alpha byte of argb is ignored; the variant is stored as given and escaped only when a page
// is built.
ColorAccentTheme ColorAccentTheme::fromAccent(quint32 argb, const QString& designVariant) {
    ColorAccentTheme t;
    const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
    t.accentHex = u'#' + sampleHex2(r) + sampleHex2(g) + sampleHex2(b);
    // Darkens each channel to 72 % and rounds it. For #4F46E5 the channels 79, 70 and 229 become
    // 57, 50 and 165, which gives #3932A5.
    auto dark = [](int v) { return std::clamp(int(std::round(v * 0.72)), 0, 255); };
    t.accentDarkHex = u'#' + sampleHex2(dark(r)) + sampleHex2(dark(g)) + sampleHex2(dark(b));
    t.designVariant = designVariant;
    return t;
}

// The ampersand has to go first: replaced last, it would also hit the entities just written and
// turn "&lt;" into "&amp;lt;". Call it exactly once per text. Single quotes pass unchanged, so a
// value placed in an attribute needs double quotes around it, as the builders here use.
QString invoiceTemplateEscape(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    return out;
}

// A self-contained image that needs no request. In a data URI a bare "#" would start the fragment,
// so the colours and the gradient reference write it as "%23". Its colours are fixed and do not
// follow the chosen accent.
QString invoiceTemplateMonogram() {
    return QStringLiteral(
        "data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160' viewBox='0 0 160 160'>"
        "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='%234F46E5'/>"
        "<stop offset='1' stop-color='%230EA5E9'/></linearGradient></defs><rect width='160' height='160' rx='36' fill='url(%23g)'/>"
        "<text x='80' y='96' text-anchor='middle' font-family='Helvetica,Arial,sans-serif' font-size='54' font-weight='700' "
        "fill='white'>C</text></svg>");
}

// Tries the given address, then the enterprise logo, then the monogram; blank text counts as
// missing. An empty result therefore means only that the logo is switched off.
QString resolveInvoiceTemplateLogoUrl(const std::optional<QString>& logoUrl, bool showLogo) {
    if (!showLogo) return {};
    QString address = logoUrl.value_or(QString()).trimmed();
    if (address.isEmpty()) address = ApiService::instance().enterpriseLogoUrl.value_or(QString()).trimmed();
    if (address.isEmpty()) return invoiceTemplateMonogram();
    // Inline images carry their own content and are returned as they are; only other addresses go
    // through resolveAssetUrl. The test is case-sensitive.
    if (address.startsWith(u"data:")) return address;
    const QString resolved = ApiService::resolveAssetUrl(address).trimmed();
    // An address that resolves to nothing ends at the monogram too, so a page with the logo
    // switched on always has an image source.
    return resolved.isEmpty() ? invoiceTemplateMonogram() : resolved;
}

QString resolveInvoiceTemplateCompany() {
    const QString name = ApiService::instance().enterpriseName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Corvanta Demo") : name;
}

// Prepares every input before choosing a builder, because the builders paste what they get
// straight into HTML and CSS. Optional texts that are missing or blank after trimming take the
// defaults.
QString buildSystemCompatibleInvoiceTemplateHtml(const std::optional<QString>& footerText, InvoiceTemplatePreviewFormat format,
                                                 const QString& layout, const std::optional<QString>& logoUrl, bool showLogo,
                                                 const std::optional<QString>& signatureText, const ColorAccentTheme& theme,
                                                 int paperWidthMm) {
    SampleTexts s;
    s.company = invoiceTemplateEscape(resolveInvoiceTemplateCompany());
    s.logo = resolveInvoiceTemplateLogoUrl(logoUrl, showLogo);
    const QString footer = footerText.value_or(QString()).trimmed();
    s.footer = invoiceTemplateEscape(footer.isEmpty() ? kSampleDefaultFooter : footer);
    const QString signature = signatureText.value_or(QString()).trimmed();
    s.signature = invoiceTemplateEscape(signature.isEmpty() ? kSampleDefaultSignature : signature);
    // The variant enters an attribute: escaped like every other outside text.
    s.variant = invoiceTemplateEscape(theme.designVariant);
    // Colours come from the theme's parsed hex values only.
    ColorAccentTheme safe = theme;
    // The builders write these values into the style block unescaped, so each must be exactly
    // "#RRGGBB" by now. The two are checked separately: a valid accent keeps its colour even when
    // the dark shade falls back. The fallback pair matches, as #3932A5 is what fromAccent derives
    // from #4F46E5.
    safe.accentHex = invoiceTemplateParsedHex(theme.accentHex).value_or(QString::fromLatin1(kInvoiceTemplateDefaultAccent));
    safe.accentDarkHex = invoiceTemplateParsedHex(theme.accentDarkHex).value_or(QStringLiteral("#3932A5"));
    // Keeps the ticket between 58 and 80 mm: 40 becomes 58 and 100 becomes 80. The A4 path does
    // not use it.
    const int width = std::clamp(paperWidthMm, 58, 80);
    const bool ticket = format == InvoiceTemplatePreviewFormat::thermal;
    // After this the key belongs to the family of the chosen format, so an A4 key passed with the
    // thermal format is mapped to a ticket layout instead of reaching the wrong builder.
    const QString key = normalizeInvoiceTemplateLayout(layout, ticket);
    return ticket ? sampleThermalDocument(safe, s, key, width) : sampleA4Document(safe, s, key);
}
