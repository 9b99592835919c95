#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

class QTranslator;

// One language choice of the picker.
struct UiLocaleOption {
    QString code;        // "fr_FR", "en_US", "tr_TR"
    QString label;       // the language's own name
    QString countryCode; // flag letters
    QString shortLabel;  // two capitals shown beside the name

    bool operator==(const UiLocaleOption&) const = default;
};

// The interface language of the whole process. French is the start value and
// the answer for every code it does not recognise.
class LocaleController : public QObject {
    Q_OBJECT
public:
    static LocaleController& instance();

    static const QList<UiLocaleOption>& options();
    static QString normalizeApiCode(const QString& code);
    static UiLocaleOption optionForCode(const QString& code);
    static UiLocaleOption currentOption();

    // Applies the language saved under "ui_locale", without saving it again.
    void load();
    void setFromApiCode(const QString& code, bool persist = true);

    QLocale locale() const { return locale_; }
    QString languageCode() const; // "fr", "en" or "tr"
    QString apiLocaleCode() const;

    // Test seam: back to French without notifying or saving.
    void resetForTesting();

    // Installs the catalogue of the current language (the French one holds its
    // plural forms); called when the language changes and once the
    // application object exists.
    void installTranslator();

signals:
    void localeChanged();

private:
    LocaleController();
    QLocale locale_;
    QTranslator* translator_ = nullptr;
    QTranslator* qtTranslator_ = nullptr; // Qt's own dialogs and buttons
};
