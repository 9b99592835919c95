#include "app/kit/tr3.h"

#include "l10n/app_localizations.h"

QString Tr3::text() const { return AppLocalizations::current().pick(en, fr, tr); }
