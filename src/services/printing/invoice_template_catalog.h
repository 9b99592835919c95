#pragma once

// The gallery of ready-made invoice template designs: 100 presets built from
// a compact definition table the first time the list is read, then kept for
// the life of the process.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct InvoiceTemplatePreset {
    QString name;        // identifies the preset (matched by name, case aside)
    QString description; // category label + " · " + tag
    QColor accent;
    QString type;        // "invoice", "quote", "delivery_note"
    QString html;
    QString css;
    QString category;
    QString format;      // "thermal", "a4", "dual"
    QString layout;      // the definition's key, not normalised
    QString variant;
    QString footerText;
};

const QList<InvoiceTemplatePreset>& invoiceTemplateCatalog();
int invoiceTemplateCatalogCount();
// The first preset whose name matches, case aside; null when none does.
const InvoiceTemplatePreset* invoiceTemplatePresetNamed(const QString& name);
// The design a template made from scratch starts from.
QString invoiceTemplateStarterHtml();
QString invoiceTemplateStarterCss();
// Category key -> its presets, in the categories' fixed order; empty ones left out.
QList<std::pair<QString, QList<InvoiceTemplatePreset>>> invoiceTemplatesGroupedByCategory();

namespace InvoiceTemplateCategory {
// The fourteen keys in their fixed order.
const QStringList& keys();
// The French label; "Général" for a key outside the table.
QString label(const QString& key);
} // namespace InvoiceTemplateCategory
