/*
 * Expands a static table of categories, names and accent colours into the list of invoice template
 * presets, and answers lookups on that list by name or by category. catalogDefs derives family,
 * layout and type from an entry's position in its category, and buildCatalog has
 * buildInvoiceTemplateStoredHtmlCss render the definitions it keeps into HTML and CSS. The
 * finished list sits in a function-local static shared by the count, the grouping and the name
 * lookup. The starter HTML and CSS are separate literals that take nothing from the table.
 */
#include "services/printing/invoice_template_catalog.h"

#include "services/printing/invoice_template_contract.h"

namespace {

// The strings must be null-terminated, since QString::fromUtf16 is called without a length. A
// category has to fill its eight slots: catalogDefs loops to 8 regardless, and a slot left out
// would be zero-initialised into a nameless definition with colour 0.
struct CatalogCategory {
    const char16_t* key;
    const char16_t* label;
    struct Entry {
        const char16_t* name;
        // 0xAARRGGBB, as QColor::fromRgba expects; the leading FF makes the accent opaque.
        quint32 color;
    } entries[8];
};

// The definition table: fourteen categories of eight names with their accents.
const CatalogCategory kCatalogCategories[] = {
    {u"general", u"Général", {{u"Classic Pro", 0xFF4F46E5}, {u"Studio Clear", 0xFF0EA5E9}, {u"Noir Élégant", 0xFF111827},
                              {u"Soft Sand", 0xFFD97706}, {u"Graphite", 0xFF475569}, {u"Mint Clean", 0xFF059669},
                              {u"Violet Soft", 0xFF7C3AED}, {u"Coral Line", 0xFFF43F5E}}},
    {u"retail", u"Commerce détail", {{u"Boutique Front", 0xFF2563EB}, {u"Corner Shop", 0xFFEA580C}, {u"Retail Pulse", 0xFFDB2777},
                                     {u"Shelf Ticket", 0xFF0F766E}, {u"Promo Tag", 0xFFE11D48}, {u"Mall Light", 0xFF6366F1},
                                     {u"Counter 80", 0xFF1D4ED8}, {u"Cash Desk", 0xFFB45309}}},
    {u"restaurant", u"Restauration", {{u"Table Ticket", 0xFFB45309}, {u"Chef Note", 0xFF9A3412}, {u"Café Slip", 0xFF78350F},
                                      {u"Menu Check", 0xFFC2410C}, {u"Bistro 80", 0xFFEA580C}, {u"Cuisine Pro", 0xFFDC2626},
                                      {u"Service Note", 0xFFF97316}, {u"Bar Receipt", 0xFF92400E}}},
    {u"grocery", u"Alimentaire", {{u"Fresh Market", 0xFF16A34A}, {u"Green Basket", 0xFF15803D}, {u"Daily Mart", 0xFF65A30D},
                                  {u"Épicerie", 0xFF4D7C0F}, {u"Bio Line", 0xFF166534}, {u"Panier Local", 0xFF047857},
                                  {u"Super Ticket", 0xFF059669}, {u"Frais du jour", 0xFF10B981}}},
    {u"fashion", u"Mode & textile", {{u"Atelier Mode", 0xFFBE185D}, {u"Runway Soft", 0xFF9D174D}, {u"Look Book", 0xFF831843},
                                     {u"Tailor Tag", 0xFFA21CAF}, {u"Boutique Chic", 0xFFC026D3}, {u"Textile Pro", 0xFF7E22CE},
                                     {u"Fitting Note", 0xFFDB2777}, {u"Style Slip", 0xFFE11D48}}},
    {u"beauty", u"Beauté & salon", {{u"Salon Glow", 0xFFDB2777}, {u"Spa Soft", 0xFFF472B6}, {u"Beauty Desk", 0xFFEC4899},
                                    {u"Nail Bar", 0xFFF9A8D4}, {u"Care Ticket", 0xFFBE185D}, {u"Luxe Soft", 0xFF9F1239},
                                    {u"Studio Beauté", 0xFFEA580C}, {u"Glow Card", 0xFFFB7185}}},
    {u"pharmacy", u"Pharmacie", {{u"Pharmacie+", 0xFF059669}, {u"Ordonnance", 0xFF0D9488}, {u"Santé Slip", 0xFF14B8A6},
                                 {u"Green Cross", 0xFF10B981}, {u"Rx Ticket", 0xFF047857}, {u"Care Pharma", 0xFF0F766E},
                                 {u"Lab Note", 0xFF115E59}, {u"Dispensaire", 0xFF134E4A}}},
    {u"electronics", u"Électronique", {{u"Tech Desk", 0xFF2563EB}, {u"Gadget Slip", 0xFF1D4ED8}, {u"Device Pro", 0xFF1E40AF},
                                       {u"Byte Ticket", 0xFF0284C7}, {u"Circuit", 0xFF0369A1}, {u"Smart Store", 0xFF0EA5E9},
                                       {u"Repair Note", 0xFF3B82F6}, {u"Chip Card", 0xFF60A5FA}}},
    {u"services", u"Services pro", {{u"Conseil Pro", 0xFF4F46E5}, {u"Agency Bill", 0xFF4338CA}, {u"Studio Fee", 0xFF3730A3},
                                    {u"Mission Note", 0xFF6366F1}, {u"Retainer", 0xFF818CF8}, {u"Freelance", 0xFF7C3AED},
                                    {u"Audit Slip", 0xFF5B21B6}, {u"Support Pro", 0xFF8B5CF6}}},
    {u"construction", u"BTP & artisanat", {{u"Chantier", 0xFFEA580C}, {u"Artisan", 0xFFC2410C}, {u"Devis BTP", 0xFF9A3412},
                                           {u"Materiaux", 0xFFB45309}, {u"Atelier", 0xFFD97706}, {u"Ouvrage", 0xFFF59E0B},
                                           {u"Métiers", 0xFF92400E}, {u"Gros œuvre", 0xFF78350F}}},
    {u"healthcare", u"Santé", {{u"Clinique", 0xFF0EA5E9}, {u"Cabinet", 0xFF0284C7}, {u"Soins", 0xFF0369A1},
                               {u"Patient Note", 0xFF38BDF8}, {u"Médical", 0xFF7DD3FC}, {u"Labo", 0xFF06B6D4},
                               {u"Centre Santé", 0xFF0891B2}, {u"Consultation", 0xFF0E7490}}},
    {u"hospitality", u"Hôtellerie", {{u"Réception", 0xFF0F766E}, {u"Chambre", 0xFF115E59}, {u"Stay Bill", 0xFF134E4A},
                                     {u"Hotel Desk", 0xFF14B8A6}, {u"Guest Slip", 0xFF2DD4BF}, {u"Concierge", 0xFF5EEAD4},
                                     {u"Resort", 0xFF0991A8}, {u"Inn Ticket", 0xFF155E75}}},
    {u"automotive", u"Auto & garage", {{u"Garage", 0xFF1E293B}, {u"Atelier Auto", 0xFF334155}, {u"Service Auto", 0xFF475569},
                                       {u"Révision", 0xFF0EA5E9}, {u"Pneus+", 0xFF0369A1}, {u"Car Wash", 0xFF0284C7},
                                       {u"Mécano", 0xFFB45309}, {u"Fleet Note", 0xFFEA580C}}},
    {u"education", u"Éducation", {{u"Campus", 0xFF4F46E5}, {u"Cours", 0xFF6366F1}, {u"Formation", 0xFF4338CA},
                                  {u"École", 0xFF3730A3}, {u"Tuition", 0xFF7C3AED}, {u"Academy", 0xFF8B5CF6},
                                  {u"Mentor", 0xFFA78BFA}, {u"Classe", 0xFF818CF8}}},
};

// Upper bound on presets, not the size of the table: 14 categories of 8 make 112 definitions, and
// buildCatalog keeps indexes 0 to 99. Index 96 is the first automotive entry, so the cut falls
// after the fourth one, and the education entries produce no preset. Inserting or moving a
// category changes which designs are left out.
constexpr int kCatalogSize = 100;

struct CatalogDef {
    QString cat;
    quint32 color = 0;
    QString family;
    QString layout;
    QString name;
    QString tag;
    QString type;
};

// Derives everything but name, colour and category from the slot number j: slots 0, 2, 4 and 6 are
// thermal, 1 and 5 are A4, 3 and 7 are dual. Reordering the names inside a category therefore
// changes their layout and document type too.
QList<CatalogDef> catalogDefs() {
    static const QStringList types{QStringLiteral("invoice"), QStringLiteral("invoice"), QStringLiteral("invoice"),
                                   QStringLiteral("quote"), QStringLiteral("delivery_note")};
    QList<CatalogDef> defs;
    for (const auto& c : kCatalogCategories) {
        for (int j = 0; j < 8; ++j) {
            CatalogDef d;
            // Used by even slots only: 0, 2, 4, 6 give ticket_center, ticket_bold, ticket_mono
            // and, as 6 % 5 is 1, ticket_dense.
            const QString ticketLayout = invoiceTemplateTicketLayouts().at(j % 5);
            // Used by odd slots only: 1, 3, 5, 7 give a4_band, a4_stripe, a4_frame and, as 7 % 7
            // is 0, a4_header.
            const QString a4Layout = invoiceTemplateA4Layouts().at(j % 7);
            // The test for 3 modulo 4 has to come first, since slots 3 and 7 are odd and would
            // otherwise become "a4".
            d.family = j % 4 == 3 ? QStringLiteral("dual") : (j % 2 == 0 ? QStringLiteral("thermal") : QStringLiteral("a4"));
            d.layout = j % 2 == 0 ? ticketLayout : a4Layout;
            // The prefix follows the layout key and not the family, so a dual entry in slot 3
            // reads "A4 · a4 stripe". The layout is copied because replace() edits in place.
            d.tag = (d.layout.startsWith(u"ticket") ? QStringLiteral("Ticket 80 mm · ") : QStringLiteral("A4 · ")) +
                    QString(d.layout).replace(u'_', u' ');
            // Slot 3 is a quote and slot 4 a delivery note; slots 5 to 7 wrap to indexes 0 to 2
            // and are invoices again.
            d.type = types.at(j % 5);
            d.cat = QString::fromUtf16(c.key);
            d.name = QString::fromUtf16(c.entries[j].name);
            d.color = c.entries[j].color;
            defs << d;
        }
    }
    return defs;
}

QList<InvoiceTemplatePreset> buildCatalog() {
    static const QStringList variants{QStringLiteral("classic"), QStringLiteral("band"), QStringLiteral("stripe"),
                                      QStringLiteral("soft"), QStringLiteral("bold")};
    const QList<CatalogDef> defs = catalogDefs();
    QList<InvoiceTemplatePreset> presets;
    presets.reserve(kCatalogSize);
    for (int i = 0; i < kCatalogSize && i < defs.size(); ++i) {
        const CatalogDef& d = defs[i];
        InvoiceTemplatePreset p;
        p.accent = QColor::fromRgba(d.color);
        // Masking drops the alpha byte, and zero fill to six digits keeps leading zeros:
        // 0xFF059669 becomes "#059669", where an unpadded number would fail the check in
        // invoiceTemplateParsedHex.
        const QString hex = QStringLiteral("#%1").arg(d.color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
        // Counts over the whole list, not inside a category: slot 0 is "classic" in the first
        // category (i = 0) and "soft" in the second (8 % 5 = 3).
        p.variant = variants.at(i % 5);
        // A dual design counts as a ticket here, so its A4 key is mapped to a ticket one during
        // rendering. Slot 3 asks for a4_stripe and gets HTML marked ticket_mono, while p.layout
        // still says a4_stripe.
        const bool ticket = d.family != u"a4";
        const InvoiceTemplateStored stored = buildInvoiceTemplateStoredHtmlCss(hex, d.layout, p.variant, ticket);
        p.name = d.name;
        p.type = d.type;
        p.category = d.cat;
        p.format = d.family;
        p.layout = d.layout;
        p.description = InvoiceTemplateCategory::label(d.cat) + QStringLiteral(" · ") + d.tag;
        p.html = stored.html;
        p.css = stored.css;
        p.footerText = QStringLiteral("Merci pour votre confiance — Corvanta");
        presets << p;
    }
    return presets;
}

} // namespace

// Initialisation of a local static runs once even with concurrent first callers. The list is
// const, which lets invoiceTemplatePresetNamed hand out pointers into it.
const QList<InvoiceTemplatePreset>& invoiceTemplateCatalog() {
    static const QList<InvoiceTemplatePreset> catalog = buildCatalog();
    return catalog;
}

int invoiceTemplateCatalogCount() { return int(invoiceTemplateCatalog().size()); }

// Seeds one empty group per known category, which fixes the order of the result, then files the
// presets under their keys in catalog order. The groups hold copies, so callers can change them
// without touching the shared catalog.
QList<std::pair<QString, QList<InvoiceTemplatePreset>>> invoiceTemplatesGroupedByCategory() {
    QList<std::pair<QString, QList<InvoiceTemplatePreset>>> groups;
    for (const QString& key : InvoiceTemplateCategory::keys()) groups.append({key, {}});
    for (const InvoiceTemplatePreset& p : invoiceTemplateCatalog()) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == p.category; });
        if (it == groups.end()) {
            groups.append({p.category, {}});
            // append() may reallocate and invalidate iterators, so the one to the new group is
            // taken afresh.
            it = groups.end() - 1;
        }
        it->second.append(p);
    }
    // The cut at kCatalogSize can leave a category without presets; with the present table that is
    // education.
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const auto& g) { return g.second.isEmpty(); }), groups.end());
    return groups;
}

namespace InvoiceTemplateCategory {
const QStringList& keys() {
    static const QStringList list = [] {
        QStringList k;
        for (const auto& c : kCatalogCategories) k << QString::fromUtf16(c.key);
        return k;
    }();
    return list;
}

// Matches the key exactly, case included. The fallback equals the first category's label, so the
// answer does not tell whether a key exists.
QString label(const QString& key) {
    for (const auto& c : kCatalogCategories) {
        if (key == QString::fromUtf16(c.key)) return QString::fromUtf16(c.label);
    }
    return QStringLiteral("Général");
}
} // namespace InvoiceTemplateCategory

// The starting design of a template made from scratch: a French document
// (lang "fr") the enterprise edits and prints for its customers.
QString invoiceTemplateStarterHtml() {
    // The root carries no data-cv-layout or data-cv-variant attribute, so
    // parseInvoiceTemplateLayout and parseInvoiceTemplateVariant find nothing in this design.
    return QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"UTF-8\">\n<title>Facture {{invoice_number}}</title>\n</head>\n<body>\n"
        "<header class=\"header\">\n<div class=\"company\">{{company}}</div>\n<div class=\"meta\">\n"
        "<div><strong>N°</strong> {{invoice_number}}</div>\n<div><strong>Date</strong> {{date}}</div>\n</div>\n</header>\n"
        "<section class=\"customer\">\n<h2>Client</h2>\n<p>{{customer}}</p>\n</section>\n"
        "<section class=\"lines\">\n<table>\n<thead><tr><th>Désignation</th><th>Qté</th><th>P.U.</th><th>Total</th></tr></thead>\n"
        "<tbody><tr><td class=\"right\" colspan=\"3\">Total TTC</td><td class=\"right\"><strong>{{total}}</strong></td></tr></tbody>\n"
        "</table>\n</section>\n<footer class=\"footer\"><p>Merci pour votre confiance.</p></footer>\n</body>\n</html>\n");
}

QString invoiceTemplateStarterCss() {
    return QStringLiteral(
        "body { font-family: system-ui, sans-serif; color: #0f172a; margin: 32px; }\n"
        ".header { display: flex; justify-content: space-between; border-bottom: 2px solid #6366f1; padding-bottom: 16px; margin-bottom: 24px; }\n"
        ".company { font-size: 22px; font-weight: 800; color: #4338ca; }\n"
        ".meta { text-align: right; font-size: 13px; color: #64748b; }\n"
        ".customer h2 { font-size: 14px; text-transform: uppercase; color: #64748b; margin-bottom: 6px; }\n"
        "table { width: 100%; border-collapse: collapse; margin-top: 16px; }\n"
        "th, td { padding: 10px 8px; border-bottom: 1px solid #e2e8f0; }\n"
        "th { text-align: left; font-size: 12px; color: #64748b; text-transform: uppercase; }\n"
        ".right { text-align: right; }\n"
        ".footer { margin-top: 32px; font-size: 12px; color: #94a3b8; text-align: center; }\n");
}

// Lower-cases both sides, so "classic pro" finds "Classic Pro"; surrounding spaces are not trimmed
// and prevent a match. The pointer aims into the static catalog, so callers must not delete it.
const InvoiceTemplatePreset* invoiceTemplatePresetNamed(const QString& name) {
    const QString key = name.toLower();
    for (const InvoiceTemplatePreset& p : invoiceTemplateCatalog())
        if (p.name.toLower() == key) return &p;
    return nullptr;
}
