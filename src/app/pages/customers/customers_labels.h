#pragma once

// How a customer record, as the backend sends it, is named and counted as
// active, and the options of the customer filters (status and credit).

#include "app/kit/filters.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class AppLocalizations;

class CustomersLabels {
public:
    CustomersLabels() = delete;

    // "first_name last_name", trimmed; empty when neither is given.
    static QString fullName(const QJsonObject& customer);
    // One rule for every screen and for the form's starting switch: a set
    // "deleted_at" is inactive; a missing "is_active" is active; else true,
    // 1 (after truncation), "1" and "true" are active, anything else is not.
    static bool isActive(const QJsonObject& customer);
    // Up to two capital initials of the display name, "?" without one.
    static QString initials(const QString& displayName);

    // (value, label) in the catalogue's language: "" all, "active", "inactive".
    static QList<QPair<QString, QString>> statusOptions(const AppLocalizations& l10n);
    // "" all, "1" with credit, "0" without.
    static QList<QPair<QString, QString>> creditOptions(const AppLocalizations& l10n);
    // The same options for the kit's filters (the empty "all" left out: the kit adds it).
    static QList<FilterOption> statusFilterOptions();
    static QList<FilterOption> creditFilterOptions();
    // The label of the empty "all" entry of both lists.
    static Tr3 allLabel();
};
