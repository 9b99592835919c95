/*
 * Builds the HTML and CSS that an invoice template is stored as, and reads layout, variant and
 * accent back out of such text. buildInvoiceTemplateStoredHtmlCss is the way in: it normalises the
 * layout key to the A4 or ticket family, filters accent and variant, then lets storedA4 or
 * storedThermal assemble the markup. The three choices are written into the output itself, layout
 * and variant as data-cv attributes on the root element and the accent as the --cv-accent
 * variable, which is where the parse functions look for them. Double-brace names such as
 * {{company}} pass through unchanged as placeholders.
 */
#include "services/printing/invoice_template_contract.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Shared by the seven A4 layouts. What replaces {{lines}} lands straight inside tbody, so it has
// to be table rows, with four cells to line up with this header.
const QString kContractA4Lines = QStringLiteral(
    "<table class=\"lines\"><thead><tr><th>Description</th><th>Qté</th><th>P.U.</th><th>Total</th></tr></thead>"
    "<tbody>{{lines}}</tbody></table>");
// Five A4 layouts use this block; a4_minimal and a4_header bring their own totals. The CSS of
// those five finds the final row through its grand class.
const QString kContractA4Totals = QStringLiteral(
    "<table class=\"totals\"><tr><td>Sous-total</td><td>{{subtotal}}</td></tr><tr><td>TVA</td><td>{{tax}}</td></tr>"
    "<tr class=\"grand\"><td>Total TTC</td><td>{{total}}</td></tr></table>");
// Three columns, without a unit price, so rows made for the A4 table do not fit this one. The
// ticket CSS right-aligns the classes qty and total, and item cells need the same classes to
// follow their headers.
const QString kContractTicketItems = QStringLiteral(
    "<table class=\"items\"><thead><tr><th>Article</th><th class=\"qty\">Qté</th><th class=\"total\">Total</th></tr></thead>"
    "<tbody>{{lines}}</tbody></table>");
// Carries a dark text colour as well as the font, so it suits only layouts on a light page;
// a4_dark writes its own declarations.
const QString kContractA4Font = QStringLiteral("font-family:Inter,Helvetica,Arial,sans-serif;font-size:10pt;color:#0f172a;");
// Has to end with a semicolon, as the ticket rules put their own declarations straight after it:
// in ".receipt{%1padding:8px;}" two declarations would otherwise merge into one.
const QString kContractTicketFont = QStringLiteral("font-family:Inter,Helvetica,Arial,sans-serif;font-size:11px;");

// One arg() call with four values replaces the markers in a single pass, so a percent sign and
// digit inside the inner HTML is left alone; chained calls would search the inserted text again.
QString contractRoot(const QString& cls, const QString& layout, const QString& variant, const QString& inner) {
    return QStringLiteral("<div class=\"%1\" data-cv-layout=\"%2\" data-cv-variant=\"%3\">%4</div>")
        .arg(cls, layout, variant, inner);
}

// "@A" in a rule stands for the accent's literal value.
QString contractWithAccent(QString text, const QString& accent) { return text.replace(QStringLiteral("@A"), accent); }

// Picks the body and rules for one A4 layout and wraps the body in a root with class page. The CSS
// is filled in two steps: arg() puts the shared font in where the layout uses it, then
// contractWithAccent swaps @A for the accent. The variant has no effect on the rules; it is only
// recorded on the root. A key outside the six named branches becomes a4_header.
InvoiceTemplateStored storedA4(const QString& layout, const QString& accent, const QString& variant) {
    QString inner;
    QString css;
    if (layout == u"a4_band") {
        // The div with class main opens in this literal and is closed by the last one, after the
        // footer, so the table and totals sit beside the coloured strip and not below it.
        inner = QStringLiteral(
                    "<div class=\"side\"></div><div class=\"main\"><div class=\"top\"><div><img class=\"logo\" src=\"{{logo_url}}\" alt=\"\">"
                    "<div class=\"brand\">{{company}}</div></div><div class=\"doc\"><div class=\"lbl\">Facture</div>"
                    "<div class=\"num\">{{invoice_number}}</div><div>{{date}}</div></div></div>"
                    "<div class=\"meta\"><div class=\"card\"><strong>Client</strong><br>{{customer}}</div></div>") +
                kContractA4Lines + kContractA4Totals + QStringLiteral("<div class=\"foot\">{{footer}}</div></div>");
        // The page is a flex row: side keeps its 18mm and main takes the rest. The percent sign in
        // width:100% is followed by no digit, so arg() leaves it alone and it needs no escaping.
        css = QStringLiteral(".page{display:flex;%1}.side{width:18mm;background:@A;}.main{flex:1;padding:18px;}"
                             ".top{display:flex;justify-content:space-between;}.logo{width:56px;height:56px;}"
                             ".brand{font-weight:800;font-size:14pt;}.lbl{color:@A;font-weight:700;}.num{font-weight:800;}"
                             ".card{border-left:3px solid @A;padding:8px 12px;margin:14px 0;}"
                             ".lines{width:100%;border-collapse:collapse;}.lines th{color:@A;border-bottom:2px solid @A;text-align:left;}"
                             ".totals{margin-left:auto;}.totals .grand td{color:@A;font-weight:800;}.foot{color:#64748b;margin-top:18px;}")
                  .arg(kContractA4Font);
    } else if (layout == u"a4_split") {
        inner = QStringLiteral(
                    "<div class=\"grid\"><div><img class=\"logo\" src=\"{{logo_url}}\" alt=\"\"><div class=\"brand\">{{company}}</div>"
                    "<div>{{customer}}</div></div><div class=\"right\"><div class=\"h\">FACTURE</div><div>{{invoice_number}}</div>"
                    "<div>{{date}}</div></div></div>") +
                kContractA4Lines + kContractA4Totals + QStringLiteral("<div class=\"foot\">{{footer}}</div>");
        css = QStringLiteral(".page{padding:18px;%1}.grid{display:flex;justify-content:space-between;border-bottom:3px solid @A;"
                             "padding-bottom:12px;}.right{text-align:right;}.h{color:@A;font-size:20pt;font-weight:800;}"
                             ".logo{width:60px;height:60px;}.brand{font-weight:800;}.lines{width:100%;border-collapse:collapse;}"
                             ".lines th{background:#f1f5f9;text-align:left;}.totals{margin-left:auto;}"
                             ".totals .grand td{border-top:2px solid #0f172a;color:@A;font-weight:800;}.foot{color:#64748b;}")
                  .arg(kContractA4Font);
    } else if (layout == u"a4_stripe") {
        inner = QStringLiteral(
                    "<div class=\"stripe\"></div><div class=\"inner\"><div class=\"top\"><div class=\"brand-row\">"
                    "<img class=\"logo\" src=\"{{logo_url}}\" alt=\"\"><div class=\"brand\">{{company}}</div></div>"
                    "<div class=\"tag\">{{invoice_number}}</div></div><div class=\"sub\">{{customer}} · {{date}}</div>") +
                kContractA4Lines + kContractA4Totals + QStringLiteral("<div class=\"foot\">{{footer}}</div></div>");
        // The page has no padding, so the strip runs edge to edge; the spacing is on inner, which
        // stays open until after the footer. Padding moved to the page would leave a gap around
        // the strip.
        css = QStringLiteral(".page{%1}.stripe{height:8px;background:@A;}.inner{padding:18px;}.top{display:flex;"
                             "justify-content:space-between;}.brand-row{display:flex;gap:10px;}.logo{width:48px;height:48px;}"
                             ".brand{font-weight:800;}.tag{background:#0f172a;color:#ffffff;padding:4px 10px;border-radius:8px;}"
                             ".sub{color:#64748b;margin:10px 0;}.lines{width:100%;border-collapse:collapse;}.lines th{color:@A;text-align:left;}"
                             ".totals{margin-left:auto;background:#0f172a;color:#ffffff;border-radius:10px;}"
                             ".totals .grand td{color:@A;font-weight:800;}.foot{color:#64748b;}")
                  .arg(kContractA4Font);
    } else if (layout == u"a4_minimal") {
        inner = QStringLiteral(
                    "<img class=\"logo\" src=\"{{logo_url}}\" alt=\"\"><div class=\"brand\">{{company}}</div><div class=\"h1\">Facture</div>"
                    "<div class=\"sub\">{{invoice_number}} · {{date}} · {{customer}}</div>") +
                kContractA4Lines +
                QStringLiteral("<div class=\"total-box totals\"><div class=\"row\"><span>Sous-total</span><span>{{subtotal}}</span></div>"
                               "<div class=\"row\"><span>TVA</span><span>{{tax}}</span></div><div class=\"row\"><span>Total TTC</span>"
                               "<span>{{total}}</span></div></div><div class=\"foot\">{{footer}}</div>");
        // The last-child rule picks out Total TTC as the third of three div rows. A row added
        // after it would take over the bold text, the line and the accent.
        css = QStringLiteral(".page{padding:24px;%1}.logo{width:40px;height:40px;}.brand{color:#64748b;font-size:8pt;"
                             "text-transform:uppercase;letter-spacing:3px;}.h1{font-size:24pt;font-weight:300;}.sub{color:#64748b;}"
                             ".lines{width:100%;border-collapse:collapse;}.lines th{background:#f8fafc;text-align:left;}"
                             ".total-box{margin-left:auto;width:240px;}.row{display:flex;justify-content:space-between;}"
                             ".row:last-child{font-weight:800;border-top:1px solid #0f172a;color:@A;}.foot{color:#64748b;}")
                  .arg(kContractA4Font);
    } else if (layout == u"a4_frame") {
        // The frame is closed only in the last literal, so its border surrounds everything down to
        // the footer.
        inner = QStringLiteral(
                    "<div class=\"frame\"><div class=\"top\"><div><img class=\"logo\" src=\"{{logo_url}}\" alt=\"\">"
                    "<div class=\"brand\">{{company}}</div></div><div class=\"box\">Facture<br><strong>{{invoice_number}}</strong><br>"
                    "{{date}}</div></div><div><strong>Client</strong> · {{customer}}</div>") +
                kContractA4Lines + kContractA4Totals + QStringLiteral("<div class=\"foot\">{{footer}}</div></div>");
        css = QStringLiteral(".page{%1}.frame{border:2px solid @A;padding:18px;}.top{display:flex;justify-content:space-between;}"
                             ".logo{width:56px;height:56px;}.brand{color:@A;font-weight:800;}.box{border:1px solid @A;"
                             "text-align:right;padding:8px 12px;}.lines{width:100%;border-collapse:collapse;}"
                             ".lines th{background:@A;color:#ffffff;text-align:left;}.totals{margin-left:auto;border:2px solid @A;}"
                             ".totals .grand td{color:@A;font-weight:800;}.foot{color:#64748b;}")
                  .arg(kContractA4Font);
    } else if (layout == u"a4_dark") {
        inner = QStringLiteral(
                    "<div class=\"hero\"><img class=\"logo\" src=\"{{logo_url}}\" alt=\"\"><div><div class=\"brand\">{{company}}</div>"
                    "<div>{{invoice_number}} · {{date}}</div></div></div><div class=\"content\"><div class=\"cust\">{{customer}}</div>") +
                kContractA4Lines + kContractA4Totals + QStringLiteral("<div class=\"foot\">{{footer}}</div></div>");
        // Does without kContractA4Font, whose text colour #0f172a equals this page's background
        // and would hide the text. No arg() call follows, so a %1 written here would reach the
        // stored CSS as it is.
        css = QStringLiteral(".page{font-family:Inter,Helvetica,Arial,sans-serif;font-size:10pt;background:#0f172a;color:#e2e8f0;}"
                             ".hero{background:@A;color:#ffffff;display:flex;gap:12px;padding:20px;}"
                             ".logo{width:56px;height:56px;background:#ffffff;border-radius:10px;}.brand{font-weight:800;font-size:14pt;}"
                             ".content{padding:18px;}.lines{width:100%;border-collapse:collapse;}.lines th{color:@A;text-align:left;}"
                             ".totals{margin-left:auto;background:#1e293b;border-radius:10px;}.totals .grand td{color:@A;font-weight:800;}"
                             ".foot{color:#94a3b8;}");
    } else {
        // a4_header, the family's default.
        inner = QStringLiteral(
                    "<div class=\"hero\" style=\"background:@A;color:#ffffff;border-radius:0 0 18px 18px;padding:20px 24px;\">"
                    "<img class=\"logo\" src=\"{{logo_url}}\" alt=\"\" style=\"width:64px;height:64px;background:#ffffff;border-radius:12px;\">"
                    "<div class=\"brand\">{{company}}</div><div>Facture {{invoice_number}} · {{date}}</div></div>"
                    "<div style=\"padding:16px 24px;\"><strong>Client</strong><br>{{customer}}</div>") +
                kContractA4Lines +
                QStringLiteral("<table style=\"width:220px;margin-left:auto;\"><tr><td>Sous-total</td><td style=\"text-align:right;\">"
                               "{{subtotal}}</td></tr><tr><td>TVA</td><td style=\"text-align:right;\">{{tax}}</td></tr>"
                               "<tr class=\"grand\"><td>Total TTC</td><td style=\"text-align:right;\">{{total}}</td></tr></table>"
                               "<div style=\"text-align:center;color:#64748b;\">{{footer}}</div>");
        css = QStringLiteral(".page{%1}.brand{font-size:16pt;font-weight:800;}.lines{width:100%;border-collapse:collapse;margin:0 24px;}"
                             ".lines th{color:@A;border-bottom:2px solid @A;text-align:left;}.grand td{color:@A;font-weight:800;}")
                  .arg(kContractA4Font);
        // Returns early because this layout's HTML also holds @A, in the hero's inline style, and
        // needs the accent put in. The key is written out instead of passing layout on, so an
        // unknown key is stored as a4_header.
        return {contractRoot(QStringLiteral("page"), QStringLiteral("a4_header"), variant, contractWithAccent(inner, accent)),
                QStringLiteral(":root{--cv-accent:%1;}").arg(accent) + contractWithAccent(css, accent)};
    }
    // For the six named layouts only the CSS goes through contractWithAccent; an @A added to their
    // HTML would stay there literally. The rules hold the accent's value itself, and the :root
    // variable is what parseInvoiceTemplateAccentArgb looks for first.
    return {contractRoot(QStringLiteral("page"), layout, variant, inner),
            QStringLiteral(":root{--cv-accent:%1;}").arg(accent) + contractWithAccent(css, accent)};
}

// Ticket counterpart of storedA4, with the root class receipt. Here too the arg() values go in
// before the accent, and the variant is only recorded on the root.
InvoiceTemplateStored storedThermal(const QString& layout, const QString& accent, const QString& variant) {
    QString inner;
    QString css;
    // The key written to the root. It follows layout unless the last branch is taken, which sets
    // ticket_center so that the attribute names the design really produced.
    QString key = layout;
    if (layout == u"ticket_dense") {
        inner = QStringLiteral("<img class=\"logo\" src=\"{{logo_url}}\" alt=\"Logo\"><div class=\"title\">{{company}}</div>"
                               "<div class=\"meta\">{{invoice_number}} · {{date}} · {{customer}}</div><div class=\"divider\"></div>") +
                kContractTicketItems +
                QStringLiteral("<div class=\"total-box cv-color-box\"><div class=\"row\"><span>Sous-total</span><span>{{subtotal}}</span></div>"
                               "<div class=\"row\"><span>TVA</span><span>{{tax}}</span></div><div class=\"row total-line\">"
                               "<span>TOTAL TTC</span><span class=\"amt\">{{total}}</span></div></div><div class=\"foot\">{{footer}}</div>");
        // A digit typed directly after %1 would be read as part of the marker, so a property name
        // has to follow it.
        css = QStringLiteral(".receipt{%1padding:8px;}.logo{width:48px;height:48px;}.title{font-weight:800;font-size:14px;}"
                             ".meta{color:#6b7280;}.divider{border-top:1px dashed #e5e7eb;margin:6px 0;}.items{width:100%;}"
                             ".items th{color:@A;border-bottom:1px solid @A;}.qty,.total{text-align:right;}"
                             ".total-box{background:@A;color:#ffffff;border-radius:8px;padding:8px;}.row{display:flex;"
                             "justify-content:space-between;}.total-line{font-weight:800;}.foot{text-align:center;color:#6b7280;}")
                  .arg(kContractTicketFont);
    } else if (layout == u"ticket_bold") {
        inner = QStringLiteral("<div class=\"head\"><img class=\"logo\" src=\"{{logo_url}}\" alt=\"Logo\"><div class=\"title\">{{company}}</div></div>"
                               "<div class=\"body\"><div class=\"center\"><span class=\"badge\">{{invoice_number}}</span></div>"
                               "<div class=\"row\"><span>Date</span><span>{{date}}</span></div><div class=\"row\"><span>Client</span>"
                               "<span>{{customer}}</span></div>") +
                kContractTicketItems +
                QStringLiteral("<div class=\"total-box\"><div class=\"row\"><span>Sous-total</span><span>{{subtotal}}</span></div>"
                               "<div class=\"row\"><span>TVA</span><span>{{tax}}</span></div><div class=\"row grand\"><span>TOTAL</span>"
                               "<span>{{total}}</span></div></div></div><div class=\"foot\">{{footer}}</div>");
        // The receipt has a border but no padding, so the coloured head meets the border. The
        // footer stands outside body, which is closed right after the total box, and so has a
        // padding of its own.
        css = QStringLiteral(".receipt{%1border:2px solid @A;}.head{background:@A;color:#ffffff;text-align:center;padding:10px;}"
                             ".logo{width:64px;height:64px;background:#ffffff;border-radius:12px;}.title{font-weight:800;font-size:15px;}"
                             ".body{padding:8px;}.center{text-align:center;}.badge{background:@A;color:#ffffff;padding:2px 10px;"
                             "border-radius:999px;}.row{display:flex;justify-content:space-between;}.items{width:100%;}"
                             ".items th{color:@A;border-bottom:2px solid @A;}.qty,.total{text-align:right;}"
                             ".total-box{background:@A;color:#ffffff;padding:8px;border-radius:8px;}.grand{font-weight:800;}"
                             ".foot{text-align:center;color:#6b7280;padding:6px;}")
                  .arg(kContractTicketFont);
    } else if (layout == u"ticket_card") {
        inner = QStringLiteral("<div class=\"top\"><img class=\"logo\" src=\"{{logo_url}}\" alt=\"Logo\"><div><div class=\"title\">{{company}}</div>"
                               "<span class=\"pill\">{{invoice_number}}</span></div></div><div class=\"row muted\"><span>{{date}}</span>"
                               "<span>{{customer}}</span></div><div class=\"divider\"></div>") +
                kContractTicketItems +
                QStringLiteral("<div class=\"total-box\"><div class=\"row\"><span>Sous-total</span><span>{{subtotal}}</span></div>"
                               "<div class=\"row\"><span>TVA</span><span>{{tax}}</span></div><div class=\"row\"><span>TOTAL TTC</span>"
                               "<span>{{total}}</span></div></div><div class=\"foot\">{{footer}}</div>");
        // %2 is the accent with an alpha byte: for #4F46E5 the pill's background is #4F46E51f. The
        // last-child rule is limited to total-box, because the date and customer line uses the
        // class row as well.
        css = QStringLiteral(".receipt{%1background:#f8fafc;border:1px solid #e2e8f0;border-radius:16px;padding:10px;}"
                             ".top{display:flex;gap:8px;}.logo{width:56px;height:56px;}.title{font-weight:800;}"
                             ".pill{color:@A;background:%2;padding:2px 8px;border-radius:999px;}.row{display:flex;"
                             "justify-content:space-between;}.muted{color:#6b7280;}.divider{border-top:1px dashed #cbd5e1;margin:6px 0;}"
                             ".items{width:100%;}.items th{color:#6b7280;}.qty,.total{text-align:right;}"
                             ".total-box{background:#ffffff;border:1px solid @A;border-radius:12px;padding:8px;}"
                             ".total-box .row:last-child{font-size:14px;font-weight:800;color:@A;}.foot{text-align:center;color:#6b7280;}")
                  .arg(kContractTicketFont, invoiceTemplateHexAlpha(accent));
    } else if (layout == u"ticket_mono") {
        // Only the grand total is printed: this layout has no placeholder for subtotal or tax.
        inner = QStringLiteral("<img class=\"logo\" src=\"{{logo_url}}\" alt=\"Logo\"><div class=\"title\">{{company}}</div>"
                               "<div class=\"center muted\">*** {{invoice_number}} ***</div><div class=\"line\"></div>"
                               "<div class=\"row\"><span>DATE</span><span>{{date}}</span></div><div class=\"row\"><span>CLIENT</span>"
                               "<span>{{customer}}</span></div><div class=\"line\"></div>") +
                kContractTicketItems +
                QStringLiteral("<div class=\"line\"></div><div class=\"total\">TOTAL <span class=\"accent\">{{total}}</span></div>"
                               "<div class=\"foot\">{{footer}}</div>");
        // The class total serves both the item column and the TOTAL line, so the line is
        // right-aligned by the column's rule and the column gets the line's bold weight. Changing
        // either rule affects both.
        css = QStringLiteral(".receipt{font-family:\"Courier New\",Courier,monospace;font-size:11px;border-top:4px solid #0f172a;"
                             "border-bottom:4px solid #0f172a;padding:8px;}.logo{display:block;margin:0 auto;width:52px;height:52px;"
                             "filter:grayscale(100%);}.title{text-align:center;text-transform:uppercase;font-weight:800;}"
                             ".center{text-align:center;}.muted{color:#6b7280;}.line{border-top:1px dashed #0f172a;margin:6px 0;}"
                             ".row{display:flex;justify-content:space-between;}.items{width:100%;}.qty,.total{text-align:right;}"
                             ".total{font-weight:800;}.accent{color:@A;}.foot{text-align:center;}");
    } else {
        // Reached for ticket_center itself and for a key the branches above do not know.
        key = QStringLiteral("ticket_center");
        inner = QStringLiteral("<div class=\"center\"><img class=\"logo\" src=\"{{logo_url}}\" alt=\"Logo\"></div>"
                               "<div class=\"center title\">{{company}}</div><div class=\"divider\"></div>"
                               "<div class=\"row\"><span>Facture</span><span class=\"brand\">{{invoice_number}}</span></div>"
                               "<div class=\"row\"><span>Date</span><span>{{date}}</span></div>"
                               "<div class=\"row\"><span>Client</span><span class=\"brand\">{{customer}}</span></div><div class=\"divider\"></div>") +
                kContractTicketItems +
                QStringLiteral("<div class=\"total-box\"><div class=\"row\"><span>Sous-total</span><span>{{subtotal}}</span></div>"
                               "<div class=\"row\"><span>TVA</span><span>{{tax}}</span></div><div class=\"row\"><strong>TOTAL</strong>"
                               "<strong>{{total}}</strong></div></div><div class=\"divider\"></div><div class=\"center\">{{footer}}</div>");
        css = QStringLiteral(".receipt{%1border:1px dashed #e5e7eb;border-radius:14px;padding:10px;}.center{text-align:center;}"
                             ".logo{width:72px;height:72px;}.title{font-weight:800;font-size:15px;}.divider{border-top:1px dashed #e5e7eb;"
                             "margin:6px 0;}.row{display:flex;justify-content:space-between;}.brand{font-weight:700;}.items{width:100%;}"
                             ".items th{color:@A;}.qty,.total{text-align:right;}.total-box{background:@A;color:#ffffff;border-radius:12px;"
                             "padding:8px;}")
                  .arg(kContractTicketFont);
    }
    // No ticket layout has @A in its HTML, so only the CSS gets the accent.
    return {contractRoot(QStringLiteral("receipt"), key, variant, inner),
            QStringLiteral(":root{--cv-accent:%1;}").arg(accent) + contractWithAccent(css, accent)};
}

// Returns the first match's captured text, so when several elements carry the attribute the
// earliest one wins; in HTML built here that is the root. The pattern must have a capture group.
std::optional<QString> contractAttribute(const QString& html, const QRegularExpression& re) {
    const auto m = re.match(html);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

} // namespace

// The order counts: catalogDefs picks from this list by index, so reordering or inserting keys
// gives presets other layouts. A key added here also needs a branch in storedA4, or it is drawn as
// a4_header.
const QStringList& invoiceTemplateA4Layouts() {
    static const QStringList keys{QStringLiteral("a4_header"), QStringLiteral("a4_band"), QStringLiteral("a4_split"),
                                  QStringLiteral("a4_stripe"), QStringLiteral("a4_minimal"), QStringLiteral("a4_frame"),
                                  QStringLiteral("a4_dark")};
    return keys;
}

// Indexed by position in catalogDefs as well, modulo 5: a sixth key would not be reached there,
// and with fewer than five at() would run out of range.
const QStringList& invoiceTemplateTicketLayouts() {
    static const QStringList keys{QStringLiteral("ticket_center"), QStringLiteral("ticket_dense"), QStringLiteral("ticket_bold"),
                                  QStringLiteral("ticket_card"), QStringLiteral("ticket_mono")};
    return keys;
}

// Returns a key of the family that ticket selects, whatever comes in: a key of that family is
// kept, one of the other is mapped to a counterpart, and the rest gets the default. Spaces around
// the key are trimmed, but case must match. The mapping is not reversible: ticket_bold becomes
// a4_header, and a4_header becomes ticket_card.
QString normalizeInvoiceTemplateLayout(const QString& layout, bool ticket) {
    const QString key = layout.trimmed();
    if (ticket) {
        if (invoiceTemplateTicketLayouts().contains(key)) return key;
        // Seven A4 keys share four targets. ticket_center is not among them, so a result of
        // ticket_center means that it was asked for or that the key was empty or unknown.
        static const QHash<QString, QString> toTicket{
            {QStringLiteral("a4_header"), QStringLiteral("ticket_card")}, {QStringLiteral("a4_band"), QStringLiteral("ticket_bold")},
            {QStringLiteral("a4_split"), QStringLiteral("ticket_dense")}, {QStringLiteral("a4_stripe"), QStringLiteral("ticket_mono")},
            {QStringLiteral("a4_minimal"), QStringLiteral("ticket_dense")}, {QStringLiteral("a4_frame"), QStringLiteral("ticket_bold")},
            {QStringLiteral("a4_dark"), QStringLiteral("ticket_bold")}};
        return toTicket.value(key, QStringLiteral("ticket_center"));
    }
    if (invoiceTemplateA4Layouts().contains(key)) return key;
    static const QHash<QString, QString> toA4{
        {QStringLiteral("ticket_center"), QStringLiteral("a4_split")}, {QStringLiteral("ticket_dense"), QStringLiteral("a4_minimal")},
        {QStringLiteral("ticket_bold"), QStringLiteral("a4_header")}, {QStringLiteral("ticket_card"), QStringLiteral("a4_header")},
        {QStringLiteral("ticket_mono"), QStringLiteral("a4_stripe")}};
    return toA4.value(key, QStringLiteral("a4_header"));
}

// Accepts either quote character and returns the value as stored, without trimming it or checking
// it against the known keys; normalizeInvoiceTemplateLayout does that. An empty attribute gives
// nothing, the same as a missing one.
std::optional<QString> parseInvoiceTemplateLayout(const QString& html) {
    static const QRegularExpression re(QStringLiteral("data-cv-layout=[\"']([^\"']+)[\"']"));
    return contractAttribute(html, re);
}

// An empty variant, which invoiceTemplateSafeVariant can produce, is written as an empty attribute
// and comes back from here as nothing.
std::optional<QString> parseInvoiceTemplateVariant(const QString& html) {
    static const QRegularExpression re(QStringLiteral("data-cv-variant=[\"']([^\"']+)[\"']"));
    return contractAttribute(html, re);
}

// Searches the whole text for the --cv-accent variable before falling back to the first plain
// colour property, so the variable wins even when it comes later. In the fallback a CSS rule wins
// over an inline style, because the CSS is placed ahead of the HTML.
std::optional<quint32> parseInvoiceTemplateAccentArgb(const QString& css, const QString& html) {
    const QString text = css + u'\n' + html;
    static const QRegularExpression variable(QStringLiteral("--cv-accent:\\s*#([0-9a-fA-F]{6})(?![0-9a-fA-F])"));
    // The lookahead turns down longer hex values, so the tint #4F46E51f of ticket_card is not
    // taken for an accent. The # must follow the colon, spaces aside, so a shorthand such as
    // border:2px solid #4F46E5 does not count.
    static const QRegularExpression property(
        QStringLiteral("(?:background|border-color|color):\\s*#([0-9a-fA-F]{6})(?![0-9a-fA-F])"));
    auto m = variable.match(text);
    if (!m.hasMatch()) m = property.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // The pattern guarantees six hex digits, so the conversion needs no check. The OR makes the
    // colour opaque: #4F46E5 gives 0xFF4F46E5.
    return 0xFF000000u | m.captured(1).toUInt(nullptr, 16);
}

// Appends the alpha byte 1f, 31 of 255 or about 12 percent; CSS puts alpha last, unlike Qt's
// #AARRGGBB. If removing the first # does not leave six characters, the input comes back
// unchanged, so #abc stays opaque. Only the length is tested, not that the characters are hex
// digits.
QString invoiceTemplateHexAlpha(const QString& accent) {
    QString digits = accent;
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0) digits.remove(hash, 1);
    if (digits.size() != 6) return accent;
    return u'#' + digits + QStringLiteral("1f");
}

// Takes exactly # and six hex digits after trimming: " #4f46e5 " gives "#4F46E5", while "#fff" and
// "4f46e5" give nothing.
std::optional<QString> invoiceTemplateParsedHex(const QString& accent) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString t = accent.trimmed();
    if (!hex.match(t).hasMatch()) return std::nullopt;
    return t.toUpper();
}

// Drops unsuitable characters instead of rejecting the text, so "soft 2!" becomes "soft2" and the
// result can be empty. The value goes inside a quoted HTML attribute, which a quote would end
// early. QChar::isLetter would be no substitute for the ranges, as it also accepts accented
// letters.
QString invoiceTemplateSafeVariant(const QString& variant) {
    QString out;
    for (QChar c : variant) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-')
            out.append(c);
    }
    return out;
}

// Bad input changes the design but does not make the call fail: an accent that is not #RRGGBB is
// replaced by the default. With ticket set, an A4 key is converted, so "a4_band" gives ticket_bold
// markup.
InvoiceTemplateStored buildInvoiceTemplateStoredHtmlCss(const QString& accent, const QString& layout,
                                                        const QString& designVariant, bool ticket) {
    // Has to come before the choice of builder: each builder knows only its own family's keys and
    // would draw a foreign one as its default design, not as the mapped counterpart.
    const QString key = normalizeInvoiceTemplateLayout(layout, ticket);
    // Only a parsed #RRGGBB reaches the CSS, and only safe characters the attribute.
    const QString colour = invoiceTemplateParsedHex(accent).value_or(QString::fromLatin1(kInvoiceTemplateDefaultAccent));
    const QString variant = invoiceTemplateSafeVariant(designVariant);
    if (ticket || key.startsWith(u"ticket_")) return storedThermal(key, colour, variant);
    return storedA4(key, colour, variant);
}
