#pragma once

#include "app/kit/tr3.h"
#include "core/locale/locale_controller.h"

#include <QString>
#include <QStringView>

// The one of three texts that belongs to the current interface language: what
// a test expects a screen to show in English, French or Turkish.
inline QString inLanguage(QStringView en, QStringView fr, QStringView tr) {
    const QString lang = LocaleController::instance().languageCode();
    return (lang == u"en" ? en : lang == u"tr" ? tr : fr).toString();
}
inline QString inLanguage(const char* en, const char* fr, const char* tr) {
    return inLanguage(QString::fromUtf8(en), QString::fromUtf8(fr), QString::fromUtf8(tr));
}

// A kit text made up for a test, different in each language, so a test sees
// a kit widget follow a language change without a catalogue entry.
inline Tr3 testTr3(QStringView en, QStringView fr, QStringView tr) {
    return Tr3::computed([e = en.toString(), f = fr.toString(), t = tr.toString()] { return inLanguage(e, f, t); });
}
