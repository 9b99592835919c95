// The public sign-up: the reference lists, the uniqueness checks and the
// registration of a new enterprise. None of these needs a session.
#include "backend_context.h"
#include "media_store.h"
#include "platform_route_support.h"
#include "secrets.h"
#include "tenant_scope.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// The owner of a new enterprise gets every right, as the demo owners do.
const QStringList kSignupOwnerPermissions = {
    "dashboard.view", "pos.access",        "sales.view",     "sales.cancel",    "purchases.view",
    "expenses.manage", "products.view",    "categories.manage", "brands.manage", "stock.view",
    "stock.manage",   "alerts.view",       "customers.view", "suppliers.view",  "invoices.view",
    "accounting.view", "reports.view",     "activity.view",  "boutiques.manage", "employees.view",
    "employees.manage", "support.view",    "settings.view",   "customers.manage",
};

// Dialling codes of the countries the backend offers, stored without the "+".
QString signupPhoneCode(const QString& countryCode) {
    // Built once, on the first call, then shared by later ones. The keys are upper case, which is
    // why the lookup folds its argument first: "fr" and "FR" both give "33".
    static const QHash<QString, QString> codes = {{"FR", "33"}, {"BE", "32"}, {"CH", "41"}, {"TR", "90"},
                                                  {"GB", "44"}, {"MA", "212"}, {"SN", "221"}, {"DE", "49"}};
    // A code outside the table gives an empty string, not an error, so signupCountries still lists
    // such a country, with an empty phone_code.
    return codes.value(countryCode.toUpper());
}

bool signupPlausibleEmail(const QString& email) {
    static const QRegularExpression re(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s.]+$)"));
    return email.size() <= 190 && re.match(email).hasMatch();
}

// Phone numbers compare on their digits, so "+33 6 12" and "+33612" are one number.
QString signupPhoneDigits(const QString& phone) {
    // The "+" is dropped along with spaces and punctuation, and the order of the digits is kept.
    // Text without any digit gives an empty string, which signupPhoneTaken treats as a case of its
    // own.
    QString digits;
    for (QChar c : phone)
        if (c.isDigit()) digits.append(c);
    return digits;
}

// Both sides are trimmed and folded to lower case, so " Acme " collides with a stored "acme".
bool signupNameTaken(BackendContext& ctx, const QString& name) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM enterprises WHERE lower(trim(name)) = lower(?)"),
                         {name.trimmed()})
               .toLongLong() > 0;
}

// An address counts as taken if an employee, a platform user or an enterprise holds it. The three
// counts are summed into one scalar, so the same value is bound three times, once for each
// placeholder.
bool signupEmailTaken(BackendContext& ctx, const QString& email) {
    const QString e = email.trimmed().toLower();
    return ctx.db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM employees WHERE lower(email) = ?) + "
                                        "(SELECT COUNT(*) FROM platform_users WHERE lower(email) = ?) + "
                                        "(SELECT COUNT(*) FROM enterprises WHERE lower(email) = ?)"),
                         {e, e, e})
               .toLongLong() > 0;
}

bool signupPhoneTaken(BackendContext& ctx, const QString& phone) {
    const QString digits = signupPhoneDigits(phone);
    // Without this return, a value with no digits would equal any stored phone that also has none,
    // and would be reported as taken.
    if (digits.isEmpty()) return false;
    // Few rows: compare in code rather than teach SQLite to strip characters.
    for (const char* sql : {"SELECT phone FROM enterprises WHERE phone IS NOT NULL",
                            "SELECT phone FROM employees WHERE phone IS NOT NULL"}) {
        for (const QJsonValue& v : ctx.db.rows(QString::fromLatin1(sql)))
            if (signupPhoneDigits(v.toObject().value("phone").toString()) == digits) return true;
    }
    return false;
}

// The body of a completed check, whether the value is free or not. Requests that could not be
// checked carry "error" instead of "message", with a 422 status.
QJsonObject signupAnswer(bool available, const QString& message) {
    return {{"available", available}, {"message", message}};
}

ApiReply signupCurrencies(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "GET") return replies::methodNotAllowed();
    QJsonArray out;
    for (const QJsonValue& v :
         ctx.db.rows(QStringLiteral("SELECT id, code, name, symbol FROM currencies ORDER BY id"))) {
        QJsonObject c = v.toObject();
        // The default is picked by currency code and not by id, so it does not depend on the order
        // in which the table was filled. It is sent as 1 or 0, not as a JSON boolean.
        c.insert("is_default", c.value("code").toString() == u"EUR" ? 1 : 0);
        out.append(c);
    }
    // The body is set by hand because the top level here is a bare JSON array, whereas the other
    // replies in this file pass an object to ApiReply::json.
    ApiReply r;
    r.body = QJsonDocument(out).toJson(QJsonDocument::Compact);
    return r;
}

ApiReply signupCountries(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "GET") return replies::methodNotAllowed();
    QJsonArray out;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT id, name, code FROM countries ORDER BY name"))) {
        QJsonObject c = v.toObject();
        // Added to the row on its way out: the query reads no dialling code, it comes from the
        // table in signupPhoneCode.
        c.insert("phone_code", signupPhoneCode(c.value("code").toString()));
        out.append(c);
    }
    ApiReply r;
    r.body = QJsonDocument(out).toJson(QJsonDocument::Compact);
    return r;
}

ApiReply signupCheckUnique(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "GET") return replies::methodNotAllowed();
    const QString type = req.queryValue(QStringLiteral("type"));
    // Trimmed before the empty test, so a value of blanks is refused as missing. Anything past 200
    // characters is cut off before the comparison.
    const QString value = req.queryValue(QStringLiteral("value")).trimmed().left(200);
    if (value.isEmpty()) return ApiReply::json({{"available", false}, {"error", QStringLiteral("Valeur requise")}}, 422);
    // Whether a name or a phone is taken says who is a customer here: a
    // person typing, not a list, with the e-mail check's limit.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The prefix keeps this count apart from the "check-email:" one, although both live in
    // ctx.addressLookups: using up one does not use up the other for the same peer. An empty value
    // was answered above and costs nothing, but an unknown type is refused below, after the take,
    // and does count.
    const QString key = QStringLiteral("check-unique:") + req.peer;
    if (!ctx.addressLookups.take(key, now))
        return replies::tooManyAttempts(QStringLiteral("Trop de vérifications. Réessayez dans un instant."),
                                        ctx.addressLookups.waitFor(key, now));
    if (type == u"enterprise_name") {
        return signupNameTaken(ctx, value)
                   ? ApiReply::json(signupAnswer(false, QStringLiteral("Ce nom d'entreprise est déjà utilisé")))
                   : ApiReply::json(signupAnswer(true, QStringLiteral("Nom disponible")));
    }
    if (type == u"phone") {
        return signupPhoneTaken(ctx, value)
                   ? ApiReply::json(signupAnswer(false, QStringLiteral("Ce numéro est déjà utilisé")))
                   : ApiReply::json(signupAnswer(true, QStringLiteral("Numéro disponible")));
    }
    return ApiReply::json({{"available", false}, {"error", QStringLiteral("Type de vérification inconnu")}}, 422);
}

ApiReply signupCheckEmail(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "GET") return replies::methodNotAllowed();
    const QString email = req.queryValue(QStringLiteral("email")).trimmed().toLower();
    // Tested before the limit is touched, so a half-typed address gets its 422 without using up an
    // attempt.
    if (!signupPlausibleEmail(email))
        return ApiReply::json({{"available", false}, {"error", QStringLiteral("Adresse e-mail invalide")}}, 422);
    if (auto refused = addressLookupRefusal(ctx, req)) return *refused;
    return signupEmailTaken(ctx, email)
               ? ApiReply::json(signupAnswer(false, QStringLiteral("Cette adresse e-mail est déjà utilisée")))
               : ApiReply::json(signupAnswer(true, QStringLiteral("Adresse disponible")));
}

ApiReply signupRefused(const QString& error) {
    return ApiReply::json({{"success", false}, {"error", error}}, 422);
}

// What the registration needs, read and checked before any password is hashed.
struct SignupRequest {
    // The three sections as the client sent them. Fields read from here later must be trimmed and
    // converted again, as signupCreate does.
    QJsonObject enterprise, admin, shop;
    // Already normalised by signupProblem: the name is trimmed, the address is trimmed and
    // lower-cased, and the password is kept exactly as typed.
    QString name, adminEmail, password;
};

// Returns the first problem found as a message for the user, or an empty string when the request
// is acceptable. It fills out as it goes, so after a refusal the struct may be only partly set and
// must not be used.
QString signupProblem(BackendContext& ctx, const QJsonObject& body, SignupRequest* out) {
    if (!wire::flag(body.value("terms"))) return QStringLiteral("Vous devez accepter les conditions d'utilisation");
    // toObject() gives an empty object when a section is absent or of another type, so a missing
    // section needs no test of its own: it fails on its first required field below.
    out->enterprise = body.value("entreprise").toObject();
    out->admin = body.value("administrateur").toObject();
    out->shop = body.value("boutique").toObject();
    const auto t = [](const QJsonObject& o, const char* key) { return wire::text(o.value(QLatin1String(key))).trimmed(); };
    out->name = t(out->enterprise, "name");
    if (out->name.isEmpty() || out->name.size() > 150) return QStringLiteral("Le nom de l'entreprise est requis");
    if (!signupPlausibleEmail(t(out->enterprise, "email").toLower())) return QStringLiteral("E-mail de l'entreprise invalide");
    const qint64 currency = wire::integer(out->enterprise.value("default_currency_id"));
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM currencies WHERE id = ?"), {currency}).toLongLong() == 0)
        return QStringLiteral("Devise invalide");
    // The country is optional for both sections: absent or null is skipped, but an id that is
    // given must exist in the table.
    for (const QJsonObject* o : {&out->enterprise, &out->shop}) {
        if (!o->contains("country_id") || o->value("country_id").isNull()) continue;
        const qint64 country = wire::integer(o->value("country_id"));
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM countries WHERE id = ?"), {country}).toLongLong() == 0)
            return QStringLiteral("Pays invalide");
    }
    if (t(out->admin, "first_name").isEmpty() || t(out->admin, "last_name").isEmpty() ||
        t(out->admin, "first_name").size() > 100 || t(out->admin, "last_name").size() > 100)
        return QStringLiteral("Le nom et le prénom de l'administrateur sont requis");
    out->adminEmail = t(out->admin, "email").toLower();
    if (!signupPlausibleEmail(out->adminEmail)) return QStringLiteral("E-mail de l'administrateur invalide");
    // Not trimmed, unlike the other fields: spaces at either end are part of the password and
    // count towards its length, which must be 8 to 200.
    out->password = wire::text(out->admin.value("password"));
    if (out->password.size() < 8) return QStringLiteral("Le mot de passe doit contenir au moins 8 caractères");
    if (out->password.size() > 200) return QStringLiteral("Mot de passe trop long");
    if (out->password != wire::text(out->admin.value("password_confirm")))
        return QStringLiteral("Les mots de passe ne correspondent pas");
    const QString shopName = t(out->shop, "name");
    if (shopName.isEmpty() || shopName.size() > 150) return QStringLiteral("Le nom de la boutique est requis");
    return {};
}

// Checked again inside the transaction: a name or address taken since the
// wizard's checks refuses the registration.
QString signupTakenProblem(BackendContext& ctx, const SignupRequest& s) {
    // Used twice for one registration: by signupRegister before the hashing and by signupCreate
    // after it. The first match decides the message.
    if (signupNameTaken(ctx, s.name)) return QStringLiteral("Ce nom d'entreprise est déjà utilisé");
    if (signupEmailTaken(ctx, s.adminEmail)) return QStringLiteral("L'e-mail de l'administrateur est déjà utilisé");
    const QString companyEmail = wire::text(s.enterprise.value("email")).trimmed().toLower();
    // The company may share its owner's address. When the two are equal, the check above has
    // already covered it, so a second query would add nothing.
    if (companyEmail != s.adminEmail && signupEmailTaken(ctx, companyEmail))
        return QStringLiteral("L'e-mail de l'entreprise est déjà utilisé");
    // Each phone is compared with stored rows, not with the other one, so the same new number may
    // be given for the company and its owner. A blank phone is skipped because the field is
    // optional.
    for (const QJsonObject* o : {&s.enterprise, &s.admin}) {
        const QString phone = wire::text(o->value("phone")).trimmed();
        if (!phone.isEmpty() && signupPhoneTaken(ctx, phone)) return QStringLiteral("Ce numéro est déjà utilisé");
    }
    return {};
}

// Turns a missing or blank field into an empty QVariant rather than an empty string, and cuts
// longer text to 255 characters. Suited to optional columns; required ones are bound directly,
// after signupProblem has checked them.
QVariant signupOptional(const QJsonObject& o, const char* key) {
    const QString v = wire::text(o.value(QLatin1String(key))).trimmed();
    return v.isEmpty() ? QVariant() : QVariant(v.left(255));
}

ApiReply signupCreate(BackendContext& ctx, const SignupRequest& s, const QString& passwordHash) {
    // Opened before the check below so that the check and the inserts belong to one transaction.
    // Each early return leaves it uncommitted; commit() is reached in the final condition, once
    // the other steps have succeeded.
    WriteTransaction write(ctx.db);
    if (const QString taken = signupTakenProblem(ctx, s); !taken.isEmpty()) return signupRefused(taken);
    const QJsonObject& e = s.enterprise;
    const QString locale = wire::text(e.value("locale")).trimmed();
    QJsonObject permissions;
    // Stored as a JSON object whose keys are the rights and whose values are true, such as
    // {"pos.access":true}.
    for (const QString& key : kSignupOwnerPermissions) permissions.insert(key, true);
    const QVariant country = e.contains("country_id") && !e.value("country_id").isNull()
                                 ? QVariant(wire::integer(e.value("country_id")))
                                 : QVariant();
    // The enterprise goes first because the role, shop and employee rows all carry its id. The
    // values must stay in the order of the sixteen columns. The locale is reduced to three choices
    // by its prefix: "en-GB" becomes en_US, "tr" becomes tr_TR, and anything else, including an
    // empty value, becomes fr_FR.
    const qint64 enterpriseId = ctx.db.insert(
        QStringLiteral("INSERT INTO enterprises (name, legal_name, email, phone, website, address, city, postal_code, "
                       "tax_number, registration_number, country_id, default_currency_id, sector, timezone, locale, "
                       "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {s.name, signupOptional(e, "legal_name"), wire::text(e.value("email")).trimmed().toLower(),
         signupOptional(e, "phone"), signupOptional(e, "website"), signupOptional(e, "address"),
         signupOptional(e, "city"), signupOptional(e, "postal_code"), signupOptional(e, "tax_number"),
         signupOptional(e, "registration_number"), country, wire::integer(e.value("default_currency_id")),
         signupOptional(e, "sector"), signupOptional(e, "timezone"),
         locale.startsWith(u"en") ? QStringLiteral("en_US") : locale.startsWith(u"tr") ? QStringLiteral("tr_TR")
                                                                                        : QStringLiteral("fr_FR"),
         QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    // Tested at once, unlike the later ids, because the logo is stored under this one.
    if (enterpriseId <= 0) return ApiReply::json({{"success", false}, {"error", QStringLiteral("Enregistrement impossible")}}, 500);
    // The logo waits until the row exists, since storing it takes the enterprise id; the path is
    // then written back with an UPDATE. An empty path means the picture was refused, and that
    // gives up the whole registration with the reason from storeUploadedPicture.
    if (const QString logo = wire::text(e.value("logo_base64")); !logo.isEmpty()) {
        QString error;
        const QString path = storeUploadedPicture(ctx, enterpriseId, QStringLiteral("logo"), logo, &error);
        if (path.isEmpty()) return signupRefused(error);
        ctx.db.run(QStringLiteral("UPDATE enterprises SET logo_url = ? WHERE id = ?"), {path, enterpriseId});
    }
    const qint64 role = ctx.db.insert(
        QStringLiteral("INSERT INTO roles (enterprise_id, slug, name, permissions, can_manage_roles) VALUES (?, 'owner', "
                       "'Propriétaire', ?, 1)"),
        {enterpriseId, QString::fromUtf8(QJsonDocument(permissions).toJson(QJsonDocument::Compact))});
    const QJsonObject& sh = s.shop;
    const qint64 shop = ctx.db.insert(
        QStringLiteral("INSERT INTO shops (enterprise_id, name, address, city) VALUES (?, ?, ?, ?)"),
        {enterpriseId, wire::text(sh.value("name")).trimmed(), signupOptional(sh, "address"), signupOptional(sh, "city")});
    // Needs the role's id, so it comes after that insert. The locale is kept here as sent, not
    // reduced to the three values used for the enterprise.
    const qint64 admin = ctx.db.insert(
        QStringLiteral("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, phone, "
                       "password_hash, locale) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {enterpriseId, role, wire::text(s.admin.value("first_name")).trimmed(),
         wire::text(s.admin.value("last_name")).trimmed(), s.adminEmail, signupOptional(s.admin, "phone"),
         passwordHash, locale.isEmpty() ? QVariant() : QVariant(locale)});
    // The order of the operands matters: || stops at the first failure, so the employee is linked
    // to the shop only when all three ids are valid, and the commit is tried last, after the
    // enrolment has succeeded.
    if (role <= 0 || shop <= 0 || admin <= 0 ||
        !ctx.db.run(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id) VALUES (?, ?)"), {admin, shop}) ||
        !platformEnrolEnterprise(ctx.db, enterpriseId) || !write.commit())
        return ApiReply::json({{"success", false}, {"error", QStringLiteral("Enregistrement impossible")}}, 500);
    // Sent after the commit, so operators are not told of a registration that was given up. Its
    // result is not looked at and does not change the reply.
    platformNotifyOperators(ctx.db, QStringLiteral("signup"), QStringLiteral("Nouvelle inscription : %1").arg(s.name),
                            wire::text(e.value("email")).trimmed().toLower(),
                            {{"route", "platform_enterprise"}, {"route_params", QJsonObject{{"enterprise_id", QString::number(enterpriseId)}}}});
    // No session is opened here: the new owner still has to log in, as the message says.
    return ApiReply::json({{"success", true},
                           {"message", QStringLiteral("Inscription réussie ! Connectez-vous avec votre email.")},
                           {"enterprise_id", enterpriseId}});
}

// Steps run from cheap to costly: JSON, field checks, rate limit, taken names, then hashing. A
// request with a field error is refused before it counts against the limit, while one refused for
// a taken name has already counted.
ApiReply signupRegister(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return ApiReply::json({{"success", false}, {"error", QStringLiteral("JSON invalide")}}, 400);
    // Shared because the continuation below runs after this function has returned and still needs
    // the request.
    auto s = std::make_shared<SignupRequest>();
    if (const QString problem = signupProblem(ctx, req.json(), s.get()); !problem.isEmpty()) return signupRefused(problem);
    // Its answer tells whether the addresses are known: the e-mail check's cap holds for it too.
    if (auto refused = addressLookupRefusal(ctx, req)) return *refused;
    // Refuse a taken name before spending the hashing time; the creation checks again.
    if (const QString taken = signupTakenProblem(ctx, *s); !taken.isEmpty()) return signupRefused(taken);
    const int iterations = ctx.config.passwordIterations;
    const QString password = s->password;
    // The first lambda gets its own copies of the password and iteration count and touches neither
    // ctx nor the request. Its result is handed to the second as hash, and only there are rows
    // written. ctx is captured by reference, so it must outlive the pending reply.
    return ApiReply::later([password, iterations] { return QVariant(secrets::hashPassword(password, iterations)); },
                           [&ctx, s](const QVariant& hash) { return signupCreate(ctx, *s, hash.toString()); });
}

} // namespace

// Returns a ready refusal, or nullopt when the caller may go on, in which case the attempt has
// already been counted. Call it once for each request. With who set, the attempt counts against
// the account as well as the peer, so changing address does not reset the account's count.
std::optional<ApiReply> addressLookupRefusal(BackendContext& ctx, const ApiRequest& request, const Identity* who) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QStringList keys{QStringLiteral("check-email:") + request.peer};
    if (who) keys << QStringLiteral("check-email:%1:%2").arg(who->kind).arg(who->userId);
    // Both must have room before either counts, so that a refusal costs nothing.
    qint64 wait = 0;
    // The longest wait wins: with 0 seconds for the peer and 40 for the account, the caller is
    // told 40.
    for (const QString& key : keys) wait = qMax(wait, ctx.addressLookups.waitFor(key, now));
    if (wait > 0) return replies::tooManyAttempts(QStringLiteral("Trop de vérifications. Réessayez dans un instant."), wait);
    // The results need no test: with the same now, both keys were just found to have no wait.
    for (const QString& key : keys) ctx.addressLookups.take(key, now);
    return std::nullopt;
}

// Routes are registered by name alone, so each handler checks the HTTP method itself and a new one
// must do the same.
void registerSignupRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("currencies"), signupCurrencies);
    ctx.route(QStringLiteral("countries"), signupCountries);
    ctx.route(QStringLiteral("check-unique"), signupCheckUnique);
    ctx.route(QStringLiteral("check-email"), signupCheckEmail);
    ctx.route(QStringLiteral("inscription"), signupRegister);
}
