#pragma once

// The small vocabulary of the supplier screens. The list, the detail and the
// form read "is_active" through the one isActive, so they never disagree.
#include "app/kit/filters.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class AppLocalizations;

class SuppliersLabels {
public:
    SuppliersLabels() = delete;
    // Inactive when "deleted_at" is set; active without "is_active"; else its flag (1, "1", true...).
    static bool isActive(const QJsonObject& supplier);
    static QString statusLabel(const AppLocalizations& l10n, const QJsonObject& supplier);
    static QString displayName(const AppLocalizations& l10n, const QJsonObject& supplier);
    // "contact_name", else "contact_person", else empty.
    static QString contact(const QJsonObject& supplier);
    // Up to two capitals of the display name; "?" for an empty name or the "—" of a nameless record.
    static QString initials(const QString& displayName);
    // (value, label): "" all, "1" with, "0" without.
    static QList<QPair<QString, QString>> emailOptions(const AppLocalizations& l10n);
    static QList<QPair<QString, QString>> phoneOptions(const AppLocalizations& l10n);
    // The same options for the kit's filters (the empty "all" left out: the kit adds it, labelled allLabel).
    static QList<FilterOption> emailFilterOptions();
    static QList<FilterOption> phoneFilterOptions();
    static Tr3 allLabel();
};
