/*
 * Ties the shared texts to the "en" catalogue and English plural rules.
 */
#pragma once

#include "l10n/app_localizations.h"

class AppLocalizationsEn final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("en"); }
    Language language() const override { return Language::English; }
};
