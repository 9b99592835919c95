/*
 * Ties the shared texts to the "fr" catalogue and French plural rules.
 */
#pragma once

#include "l10n/app_localizations.h"

class AppLocalizationsFr final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("fr"); }
    Language language() const override { return Language::French; }
};
