/*
 * Judges sign-up fields one at a time and turns a finished draft into the registration JSON. The
 * keys from stepKeys are what localRule branches on, and localRule calls the email and website
 * tests itself. The last backend answer for a field is handed in by the caller, since no function
 * here stores one or touches the draft. Building the payload does not run the rules, so a draft
 * has to pass them first.
 */
#include "app/auth/signup_rules.h"


#include <QRegularExpression>
#include <QUrl>
#include <QCoreApplication>

namespace {

// Looked up on each call rather than kept in a static, so a newly installed translator takes
// effect at the next check.
QString signupRequiredText() {
    return QCoreApplication::translate("SignupRules", "Ce champ est requis");
}

QString signupMin2Text() {
    return QCoreApplication::translate("SignupRules", "Minimum 2 caractères");
}

// The rule of the company name and e-mail: a taken value fails with its
// stored message or the default, an available one is marked.
SignupRuleOutcome signupRemoteOutcome(std::optional<bool> remoteOk, const std::optional<QString>& fieldError,
                                      const QString& takenDefault) {
    // An absent answer is not a refusal: only a present false fails. An absent stored message and
    // an empty one both fall back to the default text.
    if (remoteOk && !*remoteOk) {
        const QString m = fieldError.value_or(QString());
        return {m.isEmpty() ? takenDefault : m, SignupFieldStatus::error};
    }
    // A false answer has already returned, so a value present here can only be true.
    return {std::nullopt, remoteOk ? SignupFieldStatus::success : SignupFieldStatus::neutral};
}

// Blank text leaves the key out instead of sending an empty string; " Paris " goes as "Paris".
void signupPutText(QJsonObject& o, const char* key, const QString& text) {
    const QString t = text.trimmed();
    if (!t.isEmpty()) o.insert(QLatin1String(key), t);
}

} // namespace

// Optional fields such as the phone and website are listed too, because they can fail once filled.
// Each string must match a branch of localRule, or the field passes unchecked.
QStringList SignupRules::stepKeys(int step) {
    switch (step) {
    case 1:
        return {"ent_name", "ent_email", "ent_sector", "ent_currency", "ent_phone", "ent_website"};
    case 3:
        return {"admin_first", "admin_last", "admin_email", "admin_password", "admin_password_confirm", "admin_phone"};
    case 4:
        return {"shop_name"};
    case 5:
        return {"terms"};
    default:
        return {};
    }
}

// Length and variety add up independently, so "aB1!" scores 3 without a length point. The score
// decides nothing in localRule, which has its own minimum of 8.
int SignupRules::pwdScore(const QString& password) {
    if (password.isEmpty()) return 0;
    int score = 0;
    bool lower = false, upper = false, digit = false, other = false;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        // Only ASCII ranges count as letters or digits, so "é" and a space both land in other.
        if (u >= 'a' && u <= 'z') lower = true;
        else if (u >= 'A' && u <= 'Z') upper = true;
        else if (u >= '0' && u <= '9') digit = true;
        else other = true;
    }
    if (password.size() >= 8) ++score;
    if (password.size() >= 12) ++score;
    if (lower && upper) ++score;
    if (digit) ++score;
    if (other) ++score;
    // Five points are possible: "Abcdefghij1!" has 12 characters and every kind, and is cut from 5
    // to 4.
    return qMin(score, 4);
}

bool SignupRules::isEmail(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return re.match(text.trimmed()).hasMatch();
}

int SignupRules::phoneDigits(const QString& text) {
    int n = 0;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') ++n;
    return n;
}

bool SignupRules::nameIsChecked(const QString& name) { return name.trimmed().size() >= 2; }

// "+33 6 12" holds five digits and stays below the threshold.
bool SignupRules::phoneIsChecked(const QString& phone) { return phoneDigits(phone.trimmed()) >= 6; }

bool SignupRules::websiteIsValid(const QString& website) {
    const QString t = website.trimmed();
    if (t.isEmpty()) return true;
    // Without a scheme, "example.com" would parse as a relative path with no host, hence the
    // prefix. Strict mode rejects malformed text that the tolerant default would try to repair.
    const QUrl url(t.contains(QStringLiteral("://")) ? t : QStringLiteral("https://") + t, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

// Local tests run before the backend answer is read, so a stale approval cannot hide a malformed
// value. Every error carries a message and the other marks carry none.
SignupRuleOutcome SignupRules::localRule(const QString& key, const SignupDraft& d, std::optional<bool> remoteOk,
                                         const std::optional<QString>& fieldError) {
    using S = SignupFieldStatus;
    if (key == u"ent_name") {
        const QString v = d.entName.trimmed();
        if (v.isEmpty()) return {signupRequiredText(), S::error};
        if (v.size() < 2) return {signupMin2Text(), S::error};
        if (v.size() > 200)
            return {QCoreApplication::translate("SignupRules", "Maximum 200 caractères"),
                    S::error};
        return signupRemoteOutcome(remoteOk, fieldError,
                                   QCoreApplication::translate("SignupRules", "Nom déjà utilisé"));
    }
    if (key == u"ent_email" || key == u"admin_email") {
        const QString v = (key == u"ent_email" ? d.entEmail : d.adminEmail).trimmed();
        if (v.isEmpty()) return {signupRequiredText(), S::error};
        if (!isEmail(v)) return {QCoreApplication::translate("SignupRules", "Email invalide"), S::error};
        return signupRemoteOutcome(remoteOk, fieldError,
                                   key == u"ent_email"
                                       ? QCoreApplication::translate("SignupRules", "Email déjà utilisé")
                                       : QCoreApplication::translate("SignupRules", "Cet email est déjà utilisé"));
    }
    if (key == u"ent_sector") {
        if (!d.sector || d.sector->isEmpty())
            return {QCoreApplication::translate("SignupRules", "Sélectionnez un secteur"), S::error};
        return {};
    }
    if (key == u"ent_currency") {
        // Ids count from 1, so 0 or a negative id is treated as no choice.
        if (!d.currencyId || *d.currencyId < 1)
            return {QCoreApplication::translate("SignupRules", "Sélectionnez une devise"), S::error};
        return {};
    }
    if (key == u"ent_phone" || key == u"admin_phone") {
        const QString v = (key == u"ent_phone" ? d.entPhone : d.adminPhone).trimmed();
        // Leaving before remoteOk is read lets a cleared phone pass even if its former value was
        // refused.
        if (v.isEmpty()) return {};
        // The length limit applies to the company phone only, and no minimum of digits is set for
        // either.
        if (key == u"ent_phone" && v.size() > 30)
            return {QCoreApplication::translate("SignupRules", "Maximum 30 caractères"),
                    S::error};
        if (remoteOk && !*remoteOk) {
            const QString m = fieldError.value_or(QString());
            return {m.isEmpty() ? QCoreApplication::translate("SignupRules", "Valeur déjà utilisée")
                                : m,
                    S::error};
        }
        return {std::nullopt, remoteOk ? S::success : S::neutral};
    }
    if (key == u"ent_website") {
        if (!websiteIsValid(d.entWebsite))
            return {QCoreApplication::translate("SignupRules", "URL invalide"), S::error};
        return {};
    }
    if (key == u"admin_first" || key == u"admin_last") {
        if ((key == u"admin_first" ? d.adminFirst : d.adminLast).trimmed().isEmpty()) return {signupRequiredText(), S::error};
        return {};
    }
    if (key == u"admin_password") {
        if (d.adminPassword.isEmpty()) return {signupRequiredText(), S::error};
        // Passwords are measured untrimmed, and payload sends them the same way, so leading and
        // trailing spaces count.
        if (d.adminPassword.size() < 8)
            return {QCoreApplication::translate("SignupRules", "Minimum 8 caractères"), S::error};
        return {std::nullopt, S::success};
    }
    if (key == u"admin_password_confirm") {
        if (d.adminPasswordConfirm.isEmpty()) return {signupRequiredText(), S::error};
        // This result depends on two fields: after a change to the password, an earlier success
        // for the confirmation no longer holds.
        if (d.adminPasswordConfirm != d.adminPassword)
            return {QCoreApplication::translate("SignupRules", "Les mots de passe ne correspondent pas"),
                    S::error};
        return {std::nullopt, S::success};
    }
    if (key == u"shop_name") {
        const QString v = d.shopName.trimmed();
        if (v.isEmpty()) return {signupRequiredText(), S::error};
        if (v.size() < 2) return {signupMin2Text(), S::error};
        return {std::nullopt, S::success};
    }
    if (key == u"terms") {
        if (!d.termsAccepted)
            return {QCoreApplication::translate("SignupRules", "Vous devez accepter les conditions."),
                    S::error};
        return {};
    }
    // An unknown key passes as neutral.
    return {};
}

QJsonObject SignupRules::shopPayload(const SignupDraft& d) {
    QJsonObject shop{{"name", d.shopName.trimmed()}};
    // Entries typed in the shop's own boxes are ignored while it shares the head office's address.
    signupPutText(shop, "address", d.sameAddress ? d.hqAddress : d.shopAddress);
    signupPutText(shop, "city", d.sameAddress ? d.hqCity : d.shopCity);
    signupPutText(shop, "postal_code", d.sameAddress ? d.hqPostalCode : d.shopPostalCode);
    // With a shared address, a missing head office country leaves country_id out; the shop's own
    // choice is not used instead.
    const std::optional<qint64> country = d.sameAddress ? d.countryId : d.shopCountryId;
    if (country) shop.insert("country_id", *country);
    return shop;
}

QJsonObject SignupRules::payload(const SignupDraft& d) {
    QJsonObject ent{{"name", d.entName.trimmed()}, {"email", d.entEmail.trimmed()}};
    signupPutText(ent, "legal_name", d.entLegalName);
    signupPutText(ent, "phone", d.entPhone);
    signupPutText(ent, "address", d.hqAddress);
    signupPutText(ent, "city", d.hqCity);
    signupPutText(ent, "postal_code", d.hqPostalCode);
    if (d.countryId) ent.insert("country_id", *d.countryId);
    // Sector and currency are sent as JSON null when unset, unlike country_id, whose key is
    // dropped.
    ent.insert("sector", d.sector ? QJsonValue(*d.sector) : QJsonValue());
    ent.insert("default_currency_id", d.currencyId ? QJsonValue(*d.currencyId) : QJsonValue());
    // The website goes as typed: no scheme is added.
    if (!d.entWebsite.trimmed().isEmpty()) ent.insert("website", d.entWebsite);
    signupPutText(ent, "tax_number", d.entTaxNumber);
    signupPutText(ent, "registration_number", d.entRegistrationNumber);
    ent.insert("timezone", d.timezone);
    ent.insert("locale", d.locale);
    if (d.logoDataUrl) ent.insert("logo_base64", *d.logoDataUrl);

    QJsonObject admin{{"first_name", d.adminFirst.trimmed()},
                      {"last_name", d.adminLast.trimmed()},
                      {"email", d.adminEmail.trimmed()},
                      {"password", d.adminPassword},
                      {"password_confirm", d.adminPasswordConfirm}};
    signupPutText(admin, "phone", d.adminPhone);
    return {{"entreprise", ent}, {"administrateur", admin}, {"boutique", shopPayload(d)}, {"terms", d.termsAccepted}};
}

// Judged by the name alone, never the content: "logo.PNG" gives image/png, and a name without a
// dot gives image/jpeg.
QString SignupRules::mediaTypeOf(const QString& fileName) {
    const int dot = fileName.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (ext == u"png") return QStringLiteral("image/png");
    if (ext == u"gif") return QStringLiteral("image/gif");
    if (ext == u"webp") return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

std::optional<QString> SignupRules::logoDataUrl(const QByteArray& bytes, const QString& fileName) {
    // The limit applies to the raw bytes, and exactly 2097152 still passes. Base64 then grows that
    // to 2796204 characters.
    if (bytes.size() > maxLogoBytes) return std::nullopt;
    return QStringLiteral("data:") + mediaTypeOf(fileName) + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> SignupRules::suggestedShopName(const QString& companyName) {
    const QString n = companyName.trimmed();
    if (n.size() < 2) return std::nullopt;
    // " Nova " suggests "Nova - Siège"; a translation has to keep the %1 for the name to appear.
    return QCoreApplication::translate("SignupRules", "%1 - Siège").arg(n);
}

// Keys match exactly, case included, so "Retail" comes back unchanged.
QString SignupRules::sectorLabel(const QString& key) {
    if (key == u"retail") return QCoreApplication::translate("SignupRules", "Commerce de détail");
    if (key == u"pharmacy") return QCoreApplication::translate("SignupRules", "Pharmacie");
    if (key == u"service") return QCoreApplication::translate("SignupRules", "Services");
    if (key == u"restaurant") return QCoreApplication::translate("SignupRules", "Restauration");
    if (key == u"wholesale") return QCoreApplication::translate("SignupRules", "Commerce de gros");
    if (key == u"manufacturing") return QCoreApplication::translate("SignupRules", "Production");
    if (key == u"other") return QCoreApplication::translate("SignupRules", "Autre");
    return key;
}
