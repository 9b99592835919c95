#pragma once

// The vocabulary of the accounting screens: the backend's codes for account
// types, journal types and entry statuses, their labels in the interface
// language and their colours, so that a code reads the same everywhere.

#include "app/kit/tr3.h"
#include "l10n/app_localizations.h"

#include <functional>

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>
#include <optional>

class AccountingLabels {
public:
    AccountingLabels() = delete;
    using Pairs = QList<QPair<QString, QString>>; // (code, label)

    static Pairs accountTypes(const AppLocalizations& l10n);
    static Pairs journalTypes(const AppLocalizations& l10n);
    // The empty "All" row first: it stands for no status filter.
    static Pairs entryStatuses(const AppLocalizations& l10n);

    // The label of the code, the code itself when unknown, "—" when none.
    static QString accountTypeLabel(const AppLocalizations& l10n, const std::optional<QString>& code);
    static QString journalTypeLabel(const AppLocalizations& l10n, const std::optional<QString>& code);
    // Only the three real statuses: a missing status reads "—", never "All".
    static QString statusLabel(const AppLocalizations& l10n, const std::optional<QString>& code);

    static QRgb accountTypeColor(const std::optional<QString>& code);
    static QRgb journalColor(const std::optional<QString>& code);

    // A label for kit widgets that translate themselves: label(l10n) asked
    // again, in the language of the moment, each time it is shown.
    static Tr3 inEveryLanguage(const std::function<QString(const AppLocalizations&)>& label);

    // "code — name", trimmed.
    static QString accountLabel(const QJsonObject& account);
};
