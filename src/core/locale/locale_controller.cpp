#include "core/locale/locale_controller.h"

#include "core/prefs/preferences.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const QString kPrefKey = QStringLiteral("ui_locale");

QLocale localeForApiCode(const QString& normalized) {
    if (normalized == u"en_US") return QLocale(QLocale::English, QLocale::UnitedStates);
    if (normalized == u"tr_TR") return QLocale(QLocale::Turkish, QLocale::Turkey);
    return QLocale(QLocale::French, QLocale::France);
}
} // namespace

LocaleController& LocaleController::instance() {
    static LocaleController controller;
    return controller;
}

// The interface language is the formats' language from the first moment: a
// French interface never formats numbers and dates by the system's locale.
LocaleController::LocaleController() : locale_(QLocale::French, QLocale::France) { QLocale::setDefault(locale_); }

const QList<UiLocaleOption>& LocaleController::options() {
    static const QList<UiLocaleOption> list{
        {QStringLiteral("fr_FR"), QStringLiteral("Français"), QStringLiteral("FR"), QStringLiteral("FR")},
        {QStringLiteral("en_US"), QStringLiteral("English"), QStringLiteral("US"), QStringLiteral("EN")},
        {QStringLiteral("tr_TR"), QStringLiteral("Türkçe"), QStringLiteral("TR"), QStringLiteral("TR")},
    };
    return list;
}

QString LocaleController::normalizeApiCode(const QString& code) {
    const QString c = code.trimmed().toLower();
    if (c.startsWith(u"en")) return QStringLiteral("en_US");
    if (c.startsWith(u"tr")) return QStringLiteral("tr_TR");
    return QStringLiteral("fr_FR");
}

UiLocaleOption LocaleController::optionForCode(const QString& code) {
    const auto& list = options();
    for (const auto& o : list)
        if (o.code == code) return o;
    const QString prefix = code.section(u'_', 0, 0).toLower();
    for (const auto& o : list)
        if (o.code.toLower().startsWith(prefix)) return o;
    return list.first();
}

UiLocaleOption LocaleController::currentOption() { return optionForCode(instance().apiLocaleCode()); }

QString LocaleController::languageCode() const {
    switch (locale_.language()) {
    case QLocale::English: return QStringLiteral("en");
    case QLocale::Turkish: return QStringLiteral("tr");
    default: return QStringLiteral("fr");
    }
}

QString LocaleController::apiLocaleCode() const {
    const QString lang = languageCode();
    if (lang == u"en") return QStringLiteral("en_US");
    if (lang == u"tr") return QStringLiteral("tr_TR");
    return QStringLiteral("fr_FR");
}

void LocaleController::load() {
    const auto saved = Preferences::instance().getString(kPrefKey);
    if (saved && !saved->isEmpty()) setFromApiCode(*saved, false);
    else QLocale::setDefault(locale_);
    if (!translator_) installTranslator();
}

void LocaleController::installTranslator() {
    if (!QCoreApplication::instance()) return;
    if (translator_) QCoreApplication::removeTranslator(translator_);
    else translator_ = new QTranslator(this);
    // The catalogues are built into the program (qt_add_translations): a
    // missing one means French source texts, never an empty interface.
    if (translator_->load(QStringLiteral(":/i18n/corvanta_%1.qm").arg(languageCode())))
        QCoreApplication::installTranslator(translator_);
    // Qt's own texts (the print, file and colour dialogs, standard buttons)
    // in the same language, from the system's catalogues when installed.
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_);
    else qtTranslator_ = new QTranslator(this);
    if (languageCode() != u"en" &&
        qtTranslator_->load(QStringLiteral("qtbase_%1").arg(languageCode()), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator_);
}

void LocaleController::setFromApiCode(const QString& code, bool persist) {
    const QString normalized = normalizeApiCode(code);
    const QLocale next = localeForApiCode(normalized);
    if (next == locale_) {
        // Same language: nothing to announce, but the formats still follow it
        // (something else may have set Qt's default since).
        if (QLocale() != locale_) QLocale::setDefault(locale_);
        return;
    }
    locale_ = next;
    // Date and number formats follow the interface language from here on.
    QLocale::setDefault(locale_);
    // Stored first: the choice holds whatever the interface does with the change.
    if (persist) Preferences::instance().setString(kPrefKey, normalized);
    installTranslator();
    emit localeChanged();
}

void LocaleController::resetForTesting() {
    const bool wasFrench = locale_.language() == QLocale::French;
    locale_ = QLocale(QLocale::French, QLocale::France);
    QLocale::setDefault(locale_);
    if (!wasFrench || !translator_) installTranslator();
}
