#include "l10n/app_localizations.h"

#include "core/locale/locale_controller.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/app_localizations_tr.h"

#include <stdexcept>

namespace {
const AppLocalizationsEn kEn;
const AppLocalizationsFr kFr;
const AppLocalizationsTr kTr;
} // namespace

// QLocale already maps deprecated language codes on construction.
bool AppLocalizations::isSupported(const QLocale& locale) {
    const auto l = locale.language();
    return l == QLocale::English || l == QLocale::French || l == QLocale::Turkish;
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::English: return kEn;
    case QLocale::French: return kFr;
    case QLocale::Turkish: return kTr;
    default: break;
    }
    throw std::invalid_argument(
        ("AppLocalizations.delegate failed to load unsupported locale \"" + locale.name() + "\".").toStdString());
}

const AppLocalizations& AppLocalizations::of(const QWidget*) {
    return lookupAppLocalizations(LocaleController::instance().locale());
}
