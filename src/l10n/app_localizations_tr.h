/*
 * Ties the shared texts to the "tr" catalogue and Turkish plural rules.
 */
#pragma once

#include "l10n/app_localizations.h"

class AppLocalizationsTr final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("tr"); }
    Language language() const override { return Language::Turkish; }
};
