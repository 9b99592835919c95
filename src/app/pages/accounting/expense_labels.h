#pragma once

// The expense category vocabulary. A category's key is its French text,
// which is what is stored and sent; any other text is its own label.

#include "l10n/app_localizations.h"

#include <QRgb>
#include <QString>
#include <QStringList>

class ExpenseLabels {
public:
    ExpenseLabels() = delete;
    // The eleven built-in keys, in order; "Autre" last.
    static const QStringList& categories();
    static QString categoryLabel(const AppLocalizations& l10n, const QString& category);
    static QRgb categoryColor(const QString& category);
};
