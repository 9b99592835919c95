#pragma once

// The sign-up wizard's rules, apart from its widgets: the local check of each
// field, the password score, which values the backend is asked about, the
// registration body and the logo's data URL.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The mark of one field of the wizard.
enum class SignupFieldStatus { neutral, checking, success, error };

// Everything the wizard's five steps hold.
struct SignupDraft {
    // Step 1.
    QString entName, entLegalName, entEmail, entPhone, entWebsite, entTaxNumber, entRegistrationNumber;
    std::optional<QString> sector;
    std::optional<qint64> currencyId;
    QString timezone = QStringLiteral("Europe/Paris");
    QString locale = QStringLiteral("fr_FR");
    std::optional<QString> logoDataUrl;
    // Step 2.
    QString hqAddress, hqCity, hqPostalCode;
    std::optional<qint64> countryId;
    // Step 3.
    QString adminFirst, adminLast, adminEmail, adminPhone, adminPassword, adminPasswordConfirm;
    // Step 4.
    QString shopName, shopAddress, shopCity, shopPostalCode;
    bool sameAddress = true;
    std::optional<qint64> shopCountryId;
    // Step 5.
    bool termsAccepted = false;
};

// The outcome of one field's local rule: a message (the rule failed) or the
// mark to show.
struct SignupRuleOutcome {
    std::optional<QString> message;
    SignupFieldStatus mark = SignupFieldStatus::neutral;
};

class SignupRules {
public:
    SignupRules() = delete;

    // The field keys each step checks on "Continue", in order (none for step 2).
    static QStringList stepKeys(int step);
    // 0 to 4: one point each for 8 characters, 12 characters, both cases,
    // a digit, a character that is not an ASCII letter or digit.
    static int pwdScore(const QString& password);
    static bool isEmail(const QString& text);
    // The digits of a phone number, signs and spaces aside.
    static int phoneDigits(const QString& text);
    // Whether the backend is asked about a value: a company name of two
    // characters, a phone number of six digits.
    static bool nameIsChecked(const QString& name);
    static bool phoneIsChecked(const QString& phone);
    // A website as typed is valid when, with https:// in front of a text
    // without a scheme, it reads as an address with a host.
    static bool websiteIsValid(const QString& website);
    // The local rule of a key; remoteOk is the last backend answer for it
    // (none: no answer since the last change), fieldError its stored message.
    static SignupRuleOutcome localRule(const QString& key, const SignupDraft& draft, std::optional<bool> remoteOk,
                                       const std::optional<QString>& fieldError);
    // The registration request ("entreprise", "administrateur", "boutique", "terms").
    static QJsonObject payload(const SignupDraft& draft);
    static QJsonObject shopPayload(const SignupDraft& draft);
    // "image/png", "image/gif", "image/webp" by the file's extension, else "image/jpeg".
    static QString mediaTypeOf(const QString& fileName);
    static constexpr qint64 maxLogoBytes = 2097152;
    // The logo as a data URL; none when the file is over 2 MiB.
    static std::optional<QString> logoDataUrl(const QByteArray& bytes, const QString& fileName);
    // The label of a sector key ("retail", "pharmacy"...); an unknown key as it is.
    static QString sectorLabel(const QString& key);
    // The shop name a company name suggests, or none while it is too short.
    static std::optional<QString> suggestedShopName(const QString& companyName);
};
