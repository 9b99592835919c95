/*
 * Serves the shared texts in one of three languages. A locale selects a constant object, and that
 * object's translate() compares its own code with the LocaleController's current one. On a match
 * the application's installed translators answer; otherwise a privately loaded catalogue does,
 * with the source text as last resort.
 */
#include "l10n/app_localizations.h"

#include "core/locale/locale_controller.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/app_localizations_tr.h"

#include <QTranslator>

#include <memory>
#include <stdexcept>
#include <QCoreApplication>

namespace {
const AppLocalizationsEn kEn;
const AppLocalizationsFr kFr;
const AppLocalizationsTr kTr;

// A language's catalogue of its own, beside the one installed for the
// interface; loaded once, read only afterwards.
const QTranslator* catalogueOf(const QString& code) {
    static const auto load = [](const char* c) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(QStringLiteral(":/i18n/corvanta_%1.qm").arg(QLatin1String(c)))) t.reset();
        return t;
    };
    // The first request outside the interface language loads all three catalogues together; one
    // that fails to load stays null and is not tried again.
    static const std::unique_ptr<QTranslator> en = load("en"), fr = load("fr"), tr = load("tr");
    if (code == u"en") return en.get();
    if (code == u"tr") return tr.get();
    return fr.get();
}
} // namespace

QString AppLocalizations::translate(const char* context, const char* source, const char* disambiguation, int n) const {
    const QString code = localeName();
    if (code == LocaleController::instance().languageCode())
        return QCoreApplication::translate(context, source, disambiguation, n);
    QString text;
    if (const QTranslator* t = catalogueOf(code)) text = t->translate(context, source, disambiguation, n);
    // A null string means the catalogue had no entry, or there was no catalogue.
    if (text.isNull()) text = QString::fromUtf8(source);
    // The plural count as QCoreApplication::translate fills it in.
    if (n >= 0) {
        // With n = 1234 in English, %Ln becomes "1,234" and %n "1234".
        text.replace(QLatin1String("%Ln"), QLocale(code).toString(n));
        text.replace(QLatin1String("%n"), QString::number(n));
    }
    return text;
}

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

// The widget is ignored. The controller's locale has to be a supported one, or the lookup throws.
const AppLocalizations& AppLocalizations::of(const QWidget*) {
    return lookupAppLocalizations(LocaleController::instance().locale());
}
