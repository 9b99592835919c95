// The signed-in employee's own account: profile, e-mailed codes, the
// authenticator, password change, sessions and devices, account deletion;
// and the password reset that works without a session.
#include "backend_context.h"
#include "media_store.h"
#include "secrets.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The four purposes a one-time code can have. The same texts arrive as "type" from the client in
// otpSend and otpVerify and are given to ctx.codes, so a code is issued and checked under one
// name; changing a text changes what the client must send. otpSend refuses password_reset, whose
// codes come from forgotPassword.
const QString kEmailChange = QStringLiteral("email_change");
const QString kPasswordChange = QStringLiteral("password_change");
const QString kAccountDelete = QStringLiteral("account_delete");
const QString kPasswordReset = QStringLiteral("password_reset");

// Formats in the server's local time zone, and ISODate adds no offset for local time: 0 becomes
// 1970-01-01T01:00:00 on a machine one hour ahead of UTC.
QString isoTime(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs).toString(Qt::ISODate); }

bool plausibleEmail(const QString& email) {
    static const QRegularExpression re(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return email.size() <= 254 && re.match(email).hasMatch();
}

// Adds the matches from both account tables, so an address used by a platform user counts as taken
// for an employee too. exceptEmployee leaves out that employee's own row, but applies to the
// employees table alone. The address is compared as given, which is why callers pass it
// lower-cased.
bool emailTaken(BackendContext& ctx, const QString& email, qint64 exceptEmployee) {
    return ctx.db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM employees WHERE email = ? AND id <> ?) + "
                                        "(SELECT COUNT(*) FROM platform_users WHERE email = ?)"),
                         {email, exceptEmployee, email})
               .toLongLong() > 0;
}

// Builds the enterprise's policy as a fresh object with a fixed set of keys, so anything else in
// the stored JSON is not passed on to the client. The handlers below read their rules from here,
// and profileRead sends the same object, so what is shown and what is enforced agree.
QJsonObject policyOf(BackendContext& ctx, qint64 enterpriseId) {
    // A missing enterprise, an empty column or malformed JSON all end as an empty object here, not
    // as an error. Every lookup below then yields an undefined value, and the second argument of
    // wire::flag is all that is left to decide the flag.
    const QJsonObject stored = QJsonDocument::fromJson(
        ctx.db.scalar(QStringLiteral("SELECT security_policy FROM enterprises WHERE id = ?"), {enterpriseId}).toString().toUtf8())
                                   .object();
    QJsonObject p;
    for (const char* key : {"login_otp_required", "email_change_otp_required", "password_change_otp_required",
                            "login_alert_email", "mfa_available"})
        p.insert(key, wire::flag(stored.value(key), true));
    // Kept out of the loop because it passes false where the other keys pass true: making the
    // authenticator compulsory has to be stated by the enterprise.
    p.insert("mfa_required", wire::flag(stored.value("mfa_required"), false));
    return p;
}

// Returns the first problem as text for the user, or an empty string when the password is
// acceptable, so callers test isEmpty(). Lengths count UTF-16 units: 7 is refused, 8 and 200 pass,
// 201 is refused. The confirmation is compared last, so a short password is reported as short even
// when the two differ.
QString passwordProblem(const QString& password, const QString& confirmation) {
    if (password.size() < 8) return QStringLiteral("Le mot de passe doit contenir au moins 8 caractères");
    if (password.size() > 200) return QStringLiteral("Mot de passe trop long");
    if (password != confirmation) return QStringLiteral("Les mots de passe ne correspondent pas");
    return {};
}

// Ends every session and remember token of the user, but those of keepDevice.
void signOutEverywhere(BackendContext& ctx, const QString& kind, qint64 userId, const QString& keepSessionDigest,
                       const QString& keepDevice) {
    // Empty texts, never NULL, so that "keep nothing" compares as unequal to everything.
    ctx.db.run(QStringLiteral("DELETE FROM sessions WHERE user_kind = ? AND user_id = ? AND id_digest <> ?"),
               {kind, userId, keepSessionDigest.isNull() ? QStringLiteral("") : keepSessionDigest});
    // Tokens are marked as revoked where sessions are deleted. The revoked_at IS NULL condition
    // keeps the time of an earlier revocation from being overwritten.
    ctx.db.run(QStringLiteral("UPDATE remember_tokens SET revoked_at = ? WHERE user_kind = ? AND user_id = ? AND "
                              "revoked_at IS NULL AND device_id <> ?"),
               {ctx.clock.nowSeconds(), kind, userId, keepDevice.isNull() ? QStringLiteral("") : keepDevice});
}

// Gives the device text that remember tokens are keyed by. With no such session the result is
// empty, and signOutEverywhere then has no device to spare.
QString deviceOfSession(BackendContext& ctx, const Identity& who) {
    return ctx.db.scalar(QStringLiteral("SELECT device_id FROM sessions WHERE id_digest = ?"), {who.sessionDigest}).toString();
}

// Works out what deleting this account would close. The owner role turns the scope into the whole
// enterprise; other roles close one employee. profileRead shows the result as a warning and
// accountDelete takes its scope from it, so the user is warned about the same scope that is
// carried out.
QJsonObject accountDeleteInfo(BackendContext& ctx, const Identity& who) {
    const bool owner = who.roleSlug == u"owner";
    const QString name = ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {who.enterpriseId}).toString();
    QJsonArray warnings;
    if (owner) {
        warnings.append(QStringLiteral("L'entreprise %1 et toutes ses boutiques seront fermées.").arg(name));
        warnings.append(QStringLiteral("Tous les employés perdront leur accès."));
    }
    warnings.append(QStringLiteral("Vos sessions et appareils seront déconnectés."));
    return {{"scope", owner ? QStringLiteral("enterprise") : QStringLiteral("employee")},
            {"enterprise_name", name},
            {"warnings", warnings}};
}

// Gathers everything the account page shows in one reply. Each query is bound to the ids in the
// caller's identity, never to a value from the request.
ApiReply profileRead(BackendContext& ctx, const Identity& who) {
    const qint64 eid = who.enterpriseId;
    // The enterprise is part of the condition, and the inner join on roles means an employee
    // without a matching role gives no row, which is answered as not signed in. With several
    // shops, shop_name is the one with the lowest id.
    const auto employee = ctx.db.row(QStringLiteral("SELECT e.id, e.first_name, e.last_name, e.email, e.phone, e.avatar_url, e.is_active, "
                                                    "r.name AS role_name, r.slug AS role_slug, "
                                                    "(SELECT s.name FROM shops s JOIN employee_shops es ON es.shop_id = s.id "
                                                    " WHERE es.employee_id = e.id ORDER BY s.id LIMIT 1) AS shop_name, "
                                                    "CASE WHEN e.totp_secret IS NULL THEN 0 ELSE 1 END AS two_factor_enabled "
                                                    "FROM employees e JOIN roles r ON r.id = e.role_id "
                                                    "WHERE e.id = ? AND e.enterprise_id = ?"),
                                     {who.userId, eid});
    if (!employee) return replies::notAuthenticated();
    QJsonObject emp = *employee;
    // The SQL CASE yields 0 or 1; this turns it into a JSON boolean. The secret itself is not
    // selected, just whether there is one.
    emp.insert("two_factor_enabled", emp.value("two_factor_enabled").toInteger() == 1);
    // The LEFT JOIN keeps the enterprise in the result when it has no default currency.
    const auto enterprise = ctx.db.row(QStringLiteral("SELECT e.id, e.name, e.logo_url, c.symbol AS currency_symbol "
                                                      "FROM enterprises e LEFT JOIN currencies c ON c.id = e.default_currency_id "
                                                      "WHERE e.id = ?"),
                                       {eid});
    // The first day of the current month, as text: on the 17th of March 2030 it is "2030-03-01".
    // The digits 01 are not format letters, so they are copied as they stand.
    const QString monthStart = QDate::currentDate().toString(QStringLiteral("yyyy-MM-01"));
    // SUM over no rows is NULL in SQL, so COALESCE makes a month without sales read as 0.
    const auto kpis = ctx.db.row(QStringLiteral("SELECT COUNT(*) AS sales_count, COALESCE(SUM(total), 0) AS sales_total FROM sales "
                                                "WHERE enterprise_id = ? AND employee_id = ? AND created_at >= ?"),
                                 {eid, who.userId, monthStart});
    QJsonArray sessions;
    // The rowid goes out as "id" and is what revokeSession expects back as session_id. Sessions
    // that are not active or have expired are left out.
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT rowid AS id, id_digest, device_id, created_at, last_seen_at "
                                                          "FROM sessions WHERE user_kind = ? AND user_id = ? AND state = 'active' "
                                                          "AND expires_at > ? ORDER BY last_seen_at DESC"),
                                           {who.kind, who.userId, ctx.clock.nowSeconds()})) {
        QJsonObject s = v.toObject();
        // The digest is needed to recognise the session making this request, then removed on the
        // next line so that it does not leave the server.
        s.insert("is_current", s.value("id_digest").toString() == who.sessionDigest);
        s.remove("id_digest");
        // The client's own words for where and when the session is used.
        s.insert("user_agent", QStringLiteral("Corvanta · %1").arg(s.value("device_id").toString()));
        s.insert("ip_address", QStringLiteral("127.0.0.1"));
        // Must come before last_seen_at is replaced by text below: toInteger() on a string value
        // gives 0, and the display would show 1970.
        s.insert("last_activity_at_display",
                 QDateTime::fromSecsSinceEpoch(s.value("last_seen_at").toInteger()).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        s.insert("created_at", isoTime(s.value("created_at").toInteger()));
        s.insert("last_seen_at", isoTime(s.value("last_seen_at").toInteger()));
        sessions.append(s);
    }
    QJsonArray devices;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT id, device_id, platform, device_type, first_seen_at, "
                                                          "last_seen_at FROM devices WHERE user_kind = ? AND user_id = ? "
                                                          "ORDER BY last_seen_at DESC"),
                                           {who.kind, who.userId})) {
        QJsonObject d = v.toObject();
        d.insert("first_seen_at", isoTime(d.value("first_seen_at").toInteger()));
        d.insert("last_seen_at", isoTime(d.value("last_seen_at").toInteger()));
        // Copied after the conversion above, so both names carry the same ISO text and not the raw
        // seconds.
        d.insert("last_used_at", d.value("last_seen_at"));
        // A constant is enough because revokeDevice deletes the row: a device that is still listed
        // has not been removed.
        d.insert("is_active", 1);
        devices.append(d);
    }
    const QJsonArray shops = ctx.db.rows(QStringLiteral("SELECT s.id, s.name FROM shops s JOIN employee_shops es ON "
                                                        "es.shop_id = s.id WHERE es.employee_id = ? AND s.enterprise_id = ?"),
                                         {who.userId, eid});
    // The sale number and the creation time are each sent under two names with the same value. The
    // five most recent sales are taken, whatever the month.
    const QJsonArray recent = ctx.db.rows(QStringLiteral("SELECT id, number, number AS sale_number, total, payment_method, created_at, "
                                                         "created_at AS sold_at FROM sales "
                                                         "WHERE enterprise_id = ? AND employee_id = ? "
                                                         "ORDER BY created_at DESC LIMIT 5"),
                                          {eid, who.userId});
    // A pending secret means setup_2fa was called and confirm_2fa has not yet succeeded. The
    // secret is tested for presence and not sent.
    const bool pending = !ctx.db.scalar(QStringLiteral("SELECT totp_pending_secret FROM employees WHERE id = ?"), {who.userId})
                              .isNull();
    return ApiReply::ok({{"employee", emp},
                         {"enterprise", enterprise.value_or(QJsonObject{})},
                         {"assigned_shops", shops},
                         {"kpis", kpis.value_or(QJsonObject{})},
                         {"sessions", sessions},
                         {"recent_sales", recent},
                         {"currency_symbol", enterprise ? enterprise->value("currency_symbol") : QJsonValue(QStringLiteral("€"))},
                         {"security_policy", policyOf(ctx, eid)},
                         {"two_factor_pending", pending},
                         {"can_manage_roles", who.canManageRoles},
                         {"permissions", who.permissions},
                         {"role_slug", who.roleSlug},
                         {"devices", devices},
                         {"account_delete", accountDeleteInfo(ctx, who)}});
}

// Saves just the fields present in the body. Accepted fields add a fragment to sets and a value to
// binds in step, so the nth placeholder matches the nth value: last_name and phone give "last_name
// = ?, phone = ?" with two values, followed by the two ids of the WHERE clause. Any refusal
// returns before the UPDATE, so the employee row is changed with all the fields or not at all.
ApiReply profileSave(BackendContext& ctx, const ApiRequest& req, const Identity& who, const QJsonObject& body) {
    QStringList sets;
    QVariantList binds;
    for (const char* key : {"first_name", "last_name"}) {
        // An absent key leaves the column alone, while a key that is present but blank is refused
        // below.
        if (!body.contains(key)) continue;
        const QString value = wire::text(body.value(key)).trimmed();
        if (value.isEmpty() || value.size() > 100) return replies::invalid(QStringLiteral("Le nom et le prénom sont requis"));
        sets << QString::fromLatin1(key) + QStringLiteral(" = ?");
        binds << value;
    }
    if (body.contains("phone")) {
        // A long number is cut to 40 characters and not refused; a blank one clears the column to
        // NULL.
        const QString phone = wire::text(body.value("phone")).trimmed().left(40);
        sets << QStringLiteral("phone = ?");
        binds << (phone.isEmpty() ? QVariant() : QVariant(phone));
    }
    if (body.contains("email")) {
        const QString email = wire::text(body.value("email")).trimmed().toLower();
        if (!plausibleEmail(email)) return replies::invalid(QStringLiteral("Adresse e-mail invalide"));
        // Sending back the current address is no change and needs no code. If it is the sole
        // field, sets stays empty and the request ends as having nothing to save.
        if (email != who.email.toLower()) {
            // With a code required, the code is checked first: only a free
            // address gets one, so whether an address is taken is not told
            // to someone who cannot receive mail there.
            if (policyOf(ctx, who.enterpriseId).value("email_change_otp_required").toBool()) {
                // The code is checked against the new address, the one otpSend issued it for, so a
                // code obtained for one address does not serve to switch to another. The final
                // true spends the code, where otpVerify passes false.
                const auto outcome = ctx.codes.check(who.kind, who.userId, kEmailChange,
                                                     wire::text(body.value("otp_code")), email, true);
                if (outcome != OneTimeCodes::Outcome::Accepted)
                    return ApiReply::fail(422, outcome == OneTimeCodes::Outcome::Missing
                                                   ? QStringLiteral("Un code de vérification est requis pour changer d'adresse")
                                                   : OneTimeCodes::errorText(outcome));
            }
            // Whether it is taken is an answer about an address: under the sign-up check's cap.
            if (auto refused = addressLookupRefusal(ctx, req, &who)) return *refused;
            // Still needed after an accepted code, since someone may have taken the address after
            // the code was sent. It is also the one such check when the policy asks for no code.
            if (emailTaken(ctx, email, who.userId)) return replies::invalid(QStringLiteral("Cette adresse e-mail est déjà utilisée"));
            sets << QStringLiteral("email = ?");
            binds << email;
        }
    }
    QString avatar;
    // An empty picture text counts as not sent, so it leaves the current avatar in place.
    if (body.contains("avatar_base64") && !wire::text(body.value("avatar_base64")).isEmpty()) {
        QString error;
        avatar = storeUploadedPicture(ctx, who.enterpriseId, QStringLiteral("avatar"), wire::text(body.value("avatar_base64")), &error);
        if (avatar.isEmpty()) return replies::invalid(error);
        sets << QStringLiteral("avatar_url = ?");
        binds << avatar;
    }
    // Without this, the statement below would have an empty SET list, which is not valid SQL.
    if (sets.isEmpty()) return replies::invalid(QStringLiteral("Aucune modification à enregistrer"));
    // These two must be added last, because their placeholders stand in the WHERE clause after all
    // those of the SET list.
    binds << who.userId << who.enterpriseId;
    // Column names come from the fixed lists above.
    ctx.db.run(QStringLiteral("UPDATE employees SET %1 WHERE id = ? AND enterprise_id = ?").arg(sets.join(u", ")), binds);
    QJsonObject answer{{"message", QStringLiteral("Profil enregistré")}};
    if (!avatar.isEmpty()) answer.insert("avatar_url", avatar);
    return ApiReply::okWith(answer);
}

// Hashing runs off the server thread (see ApiReply::later).
ApiReply changePassword(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    const QString hash = ctx.db.scalar(QStringLiteral("SELECT password_hash FROM employees WHERE id = ?"), {who.userId}).toString();
    const QString current = wire::text(body.value("current_password"));
    const QString next = wire::text(body.value("new_password"));
    const int iterations = ctx.config.passwordIterations;
    // The first function gets copies of plain values and no ctx, so the database is not touched
    // while hashing. The second one works with ctx and holds its own copies of who and body,
    // because the caller's variables are gone by the time it runs.
    return ApiReply::later(
        [current, hash, next, iterations] {
            // An empty string in place of the hash carries the result "current password wrong" to
            // the second function. The new password is hashed only once the current one has
            // matched.
            const bool ok = secrets::verifyPassword(current, hash);
            return QVariant(QStringList{ok ? secrets::hashPassword(next, iterations) : QString()});
        },
        [&ctx, who, body, next](const QVariant& hashed) {
            const QString nextHash = hashed.toStringList().value(0);
            if (nextHash.isEmpty()) return ApiReply::fail(422, QStringLiteral("Mot de passe actuel incorrect"));
            if (const QString problem = passwordProblem(next, wire::text(body.value("confirm_password"))); !problem.isEmpty())
                return replies::invalid(problem);
            // The code is spent last, after the current password and the new one have passed, so a
            // typing mistake in either does not cost the user the code.
            if (policyOf(ctx, who.enterpriseId).value("password_change_otp_required").toBool()) {
                const auto outcome =
                    ctx.codes.check(who.kind, who.userId, kPasswordChange, wire::text(body.value("otp_code")), {}, true);
                if (outcome != OneTimeCodes::Outcome::Accepted) return ApiReply::fail(422, OneTimeCodes::errorText(outcome));
            }
            ctx.db.run(QStringLiteral("UPDATE employees SET password_hash = ? WHERE id = ?"), {nextHash, who.userId});
            // Other sessions and devices sign in again; this one stays.
            signOutEverywhere(ctx, who.kind, who.userId, who.sessionDigest, deviceOfSession(ctx, who));
            return ApiReply::okWith({{"message", QStringLiteral("Mot de passe modifié")}});
        });
}

// Moves the authenticator through two columns: setup_2fa writes totp_pending_secret, confirm_2fa
// moves it to totp_secret, and disable_2fa clears both. Any action other than the first two is
// handled as disable_2fa, so profile must let no other name through.
ApiReply twoFactor(BackendContext& ctx, const Identity& who, const QString& action, const QJsonObject& body) {
    const auto row = ctx.db.row(QStringLiteral("SELECT totp_secret, totp_pending_secret, totp_last_step FROM employees WHERE id = ?"),
                                {who.userId});
    if (!row) return replies::notAuthenticated();
    const QString code = wire::text(body.value("totp_code"));
    if (action == u"setup_2fa") {
        if (!policyOf(ctx, who.enterpriseId).value("mfa_available").toBool())
            return replies::invalid(QStringLiteral("L'authentification à deux facteurs n'est pas disponible"));
        const QString secret = totp::newSecret();
        // totp_secret is left untouched, so an authenticator already in use stays in force until
        // the new one is confirmed. Calling setup again replaces the pending secret, and codes
        // from the earlier one can no longer confirm it.
        ctx.db.run(QStringLiteral("UPDATE employees SET totp_pending_secret = ? WHERE id = ?"), {secret, who.userId});
        return ApiReply::ok({{"secret", secret}, {"otpauth_url", totp::otpauthUrl(secret, who.email)}});
    }
    if (action == u"confirm_2fa") {
        const QString pending = row->value("totp_pending_secret").toString();
        if (pending.isEmpty()) return replies::invalid(QStringLiteral("Aucune configuration en cours"));
        // Proves that the user's application holds the new secret before it becomes the active
        // one. The bound is 0 because no step has been used with this secret yet, and a result of
        // 0 means that no step matched.
        const qint64 step = totp::matchingStep(pending, code, 0);
        if (step == 0) return ApiReply::fail(422, QStringLiteral("Code authenticator incorrect"));
        // One statement activates the secret, clears the pending one and records the matched step,
        // so the row is never left with just part of the change.
        ctx.db.run(QStringLiteral("UPDATE employees SET totp_secret = ?, totp_pending_secret = NULL, totp_last_step = ? WHERE id = ?"),
                   {pending, step, who.userId});
        return ApiReply::okWith({{"message", QStringLiteral("Authentification à deux facteurs activée")}});
    }
    // disable_2fa
    const QString secret = row->value("totp_secret").toString();
    // A setup that was started but not confirmed does not count as enabled, and is refused here.
    if (secret.isEmpty()) return replies::invalid(QStringLiteral("L'authentification à deux facteurs n'est pas activée"));
    if (policyOf(ctx, who.enterpriseId).value("mfa_required").toBool())
        return ApiReply::fail(403, QStringLiteral("L'authentification à deux facteurs est obligatoire"));
    if (totp::matchingStep(secret, code, row->value("totp_last_step").toInteger() - 1) == 0)
        return ApiReply::fail(422, QStringLiteral("Code authenticator incorrect"));
    ctx.db.run(QStringLiteral("UPDATE employees SET totp_secret = NULL, totp_pending_secret = NULL WHERE id = ?"), {who.userId});
    return ApiReply::okWith({{"message", QStringLiteral("Authentification à deux facteurs désactivée")}});
}

// Closes another session of the same user. The id is the rowid listed by profileRead, and the
// lookup is limited to the caller's own kind and id, so a number belonging to someone else is
// answered as not found.
ApiReply revokeSession(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    const qint64 id = wire::integer(body.value("session_id"));
    const auto row = ctx.db.row(QStringLiteral("SELECT id_digest FROM sessions WHERE rowid = ? AND user_kind = ? AND user_id = ?"),
                                {id, who.kind, who.userId});
    if (!row) return replies::notFound(QStringLiteral("Session introuvable"));
    // The session making the request cannot be closed here; the user is pointed to signing out
    // instead.
    if (row->value("id_digest").toString() == who.sessionDigest)
        return replies::invalid(QStringLiteral("Utilisez la déconnexion pour fermer cette session"));
    ctx.db.run(QStringLiteral("DELETE FROM sessions WHERE rowid = ?"), {id});
    return ApiReply::okWith({{"message", QStringLiteral("Session fermée")}});
}

// The device_id in the body is the numeric id of the devices row, not the text of the same name
// that sessions and tokens carry. The lookup checks that the row belongs to the caller and
// supplies that text.
ApiReply revokeDevice(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    const qint64 id = wire::integer(body.value("device_id"));
    const auto row = ctx.db.row(QStringLiteral("SELECT device_id FROM devices WHERE id = ? AND user_kind = ? AND user_id = ?"),
                                {id, who.kind, who.userId});
    if (!row) return replies::notFound(QStringLiteral("Appareil introuvable"));
    const QString device = row->value("device_id").toString();
    // The device signs in again: its token and sessions go with it.
    ctx.db.run(QStringLiteral("UPDATE remember_tokens SET revoked_at = ? WHERE user_kind = ? AND user_id = ? AND device_id = ? "
                              "AND revoked_at IS NULL"),
               {ctx.clock.nowSeconds(), who.kind, who.userId, device});
    ctx.sessions.endSessionsOf(who.kind, who.userId, device);
    ctx.db.run(QStringLiteral("DELETE FROM devices WHERE id = ?"), {id});
    return ApiReply::okWith({{"message", QStringLiteral("Appareil retiré")}});
}

// One route for the whole account page. GET reads; POST is sorted by "action", and a POST without
// an action saves the profile fields. The identity is settled first, so every action below works
// on a signed-in employee.
ApiReply profile(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method == "GET") return profileRead(ctx, *who);
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action.isEmpty()) return profileSave(ctx, req, *who, body);
    if (action == u"register_device") return registerDevice(ctx, req, *who);
    if (action == u"change_password") return changePassword(ctx, *who, body);
    // The three names are listed in full because twoFactor takes anything it does not recognise as
    // a request to disable.
    if (action == u"setup_2fa" || action == u"confirm_2fa" || action == u"disable_2fa") return twoFactor(ctx, *who, action, body);
    if (action == u"revoke_session") return revokeSession(ctx, *who, body);
    if (action == u"revoke_device") return revokeDevice(ctx, *who, body);
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Sends a code to a signed-in employee. For an address change it goes to the new address, which
// proves that the user can read mail there; for the other two purposes it goes to the address of
// the account.
ApiReply otpSend(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "POST") return replies::methodNotAllowed();
    const QString type = wire::text(req.json().value("type"));
    QString email = wire::text(req.json().value("email")).trimmed().toLower();
    if (type != kEmailChange && type != kPasswordChange && type != kAccountDelete)
        return replies::invalid(QStringLiteral("Type de code inconnu"));
    if (type == kEmailChange) {
        if (!plausibleEmail(email)) return replies::invalid(QStringLiteral("Adresse e-mail invalide"));
    } else {
        // The address in the body is ignored here, so the code for a password change or a deletion
        // cannot be directed to another mailbox.
        email = who->email;
    }
    // The same answer whether or not the address belongs to someone, in this
    // enterprise or another: an address in use gets no code, so the change
    // cannot go through, and its owner is told instead.
    // The notice counts against the same cap as a code, and costs the same work.
    if (type == kEmailChange && emailTaken(ctx, email, who->userId)) {
        // Takes one request from the user's allowance without issuing a usable code. When the
        // allowance is used up, the reply is the same as in the branch below, with the same 15 *
        // 60 = 900.
        if (!ctx.codes.takeRequest(who->kind, who->userId, type))
            return replies::tooManyAttempts(QStringLiteral("Trop de codes demandés. Réessayez plus tard."), 15 * 60);
        ctx.codes.issueDecoy(type);
        QTextStream(stdout) << "[mail] To " << email << ": someone asked to use this address for another account."
                            << Qt::endl;
    } else if (ctx.codes.issue(who->kind, who->userId, type, email).isEmpty()) {
        return replies::tooManyAttempts(QStringLiteral("Trop de codes demandés. Réessayez plus tard."), 15 * 60);
    }
    return ApiReply::okWith({{"message", QStringLiteral("Un code a été envoyé à %1").arg(email)}});
}

// The kind is kept with the id because employees and platform users live in separate tables, so
// the id alone does not say whose account it is.
struct ResetAccount { QString kind; qint64 id = 0; };
// Both tables are always read, so that a known address costs what an unknown one does.
std::optional<ResetAccount> accountByEmail(BackendContext& ctx, const QString& email) {
    // Both queries ask for is_active = 1, so an account closed by accountDelete is treated like an
    // unknown address and cannot be reopened through a password reset.
    const QVariant employee = ctx.db.scalar(QStringLiteral("SELECT id FROM employees WHERE email = ? AND is_active = 1"), {email});
    const QVariant operatorId = ctx.db.scalar(QStringLiteral("SELECT id FROM platform_users WHERE email = ? AND is_active = 1"), {email});
    // If an address is in both tables, the employee account wins.
    if (employee.isValid()) return ResetAccount{QString::fromLatin1(kEmployeeKind), employee.toLongLong()};
    if (operatorId.isValid()) return ResetAccount{QString::fromLatin1(kPlatformKind), operatorId.toLongLong()};
    return std::nullopt;
}

// The check of a reset code, with the same work for an unknown address (on
// the decoy code, which no address matches).
OneTimeCodes::Outcome resetCodeCheck(BackendContext& ctx, const std::optional<ResetAccount>& account, const QString& code,
                                     const QString& email, bool consume) {
    if (account) return ctx.codes.check(account->kind, account->id, kPasswordReset, code, email, consume);
    // The result is dropped on purpose: with no account the outcome is Missing whatever the check
    // says. resetPassword relies on this when it reads account after an accepted code.
    ctx.codes.check(QStringLiteral("none"), 0, kPasswordReset, code, email, false);
    return OneTimeCodes::Outcome::Missing;
}

// Lets the client test a code before sending the form that uses it. Both checks pass false for
// consume, so the code remains for the request that spends it: profile, reset-password or
// account-delete. A reset code needs no session, the other three purposes do.
ApiReply otpVerify(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString type = wire::text(body.value("type"));
    const QString code = wire::text(body.value("code"));
    const QString email = wire::text(body.value("email")).trimmed().toLower();
    OneTimeCodes::Outcome outcome = OneTimeCodes::Outcome::Missing;
    if (type == kPasswordReset) {
        outcome = resetCodeCheck(ctx, accountByEmail(ctx, email), code, email, false);
    } else if (type == kEmailChange || type == kPasswordChange || type == kAccountDelete) {
        ApiReply failure;
        const auto who = ctx.requireEmployee(req, &failure);
        if (!who) return failure;
        outcome = ctx.codes.check(who->kind, who->userId, type, code, email, false);
    } else {
        return replies::invalid(QStringLiteral("Type de code inconnu"));
    }
    if (outcome != OneTimeCodes::Outcome::Accepted)
        // A reset code is refused in the same words whatever the reason, so
        // that a known address answers as an unknown one does.
        return ApiReply::fail(422, type == kPasswordReset ? OneTimeCodes::errorText(OneTimeCodes::Outcome::Wrong)
                                                          : OneTimeCodes::errorText(outcome));
    return ApiReply::okWith({{"message", QStringLiteral("Code vérifié")}});
}

ApiReply forgotPassword(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    const QString email = wire::text(req.json().value("email")).trimmed().toLower();
    // This refusal depends on the text alone, so it tells nothing about whether an account exists.
    if (!plausibleEmail(email)) return replies::invalid(QStringLiteral("Adresse e-mail invalide"));
    // The same answer whether the address is known or not.
    // An unknown address, or a known one past its cap, stores the decoy code: the same work either way.
    const auto account = accountByEmail(ctx, email);
    // The order of the test matters: account is read only when it has a value, and an empty result
    // from issue means that no code was given out. Both cases then store the decoy.
    if (!account || ctx.codes.issue(account->kind, account->id, kPasswordReset, email).isEmpty()) ctx.codes.issueDecoy(kPasswordReset);
    return ApiReply::okWith({{"message", QStringLiteral("Si un compte existe pour cette adresse, un code vous a été envoyé.")}});
}

ApiReply resetPassword(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString email = wire::text(body.value("email")).trimmed().toLower();
    const QString next = wire::text(body.value("new_password"));
    // Checked before the code, so a new password that is refused does not use up the code.
    if (const QString problem = passwordProblem(next, wire::text(body.value("confirm_password"))); !problem.isEmpty())
        return replies::invalid(problem);
    const auto account = accountByEmail(ctx, email);
    const auto outcome = resetCodeCheck(ctx, account, wire::text(body.value("code")), email, true);
    // The same words whatever the reason: a known address answers as an unknown one.
    if (outcome != OneTimeCodes::Outcome::Accepted)
        return ApiReply::fail(422, OneTimeCodes::errorText(OneTimeCodes::Outcome::Wrong));
    // account has a value here, because resetCodeCheck returns Missing without one and the line
    // above has then already replied. The table name is one of two literals and is put into the
    // SQL text below, where a placeholder cannot stand for a table.
    const QString table = account->kind == QLatin1String(kEmployeeKind) ? QStringLiteral("employees") : QStringLiteral("platform_users");
    const int iterations = ctx.config.passwordIterations;
    // The table, kind and id are copied into the second function, since account no longer exists
    // when the hash is ready.
    return ApiReply::later([next, iterations] { return QVariant(secrets::hashPassword(next, iterations)); },
                           [&ctx, table, kind = account->kind, id = account->id](const QVariant& hash) {
        ctx.db.run(QStringLiteral("UPDATE %1 SET password_hash = ? WHERE id = ?").arg(table), {hash.toString(), id});
        // Whoever knew the old password is signed out everywhere.
        signOutEverywhere(ctx, kind, id, QString(), QString());
        return ApiReply::okWith({{"message", QStringLiteral("Mot de passe réinitialisé. Vous pouvez vous connecter.")}});
    });
}

// Closes accounts by switching them off: rows stay in the table with is_active = 0, and their
// sessions and remember tokens end. For an owner this covers every employee of the enterprise, the
// owner included.
ApiReply accountDelete(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const bool wholeEnterprise = accountDeleteInfo(ctx, *who).value("scope").toString() == u"enterprise";
    // Each confirmation must be the JSON value true; 1, "true" or a missing key is refused. The
    // owner has one more to give. This comes before the code check, so an incomplete form does not
    // spend the code.
    if (body.value("confirm_irreversible") != QJsonValue(true) || body.value("confirm_data_loss") != QJsonValue(true) ||
        (wholeEnterprise && body.value("confirm_enterprise_loss") != QJsonValue(true)))
        return replies::invalid(QStringLiteral("Toutes les confirmations sont requises"));
    const auto outcome = ctx.codes.check(who->kind, who->userId, kAccountDelete, wire::text(body.value("otp_code")), {}, true);
    if (outcome != OneTimeCodes::Outcome::Accepted) return ApiReply::fail(422, OneTimeCodes::errorText(outcome));
    // Both cases give a list of objects with an "id", so the loop below serves one employee or the
    // whole enterprise alike.
    const QJsonArray closed = wholeEnterprise
                                  ? ctx.db.rows(QStringLiteral("SELECT id FROM employees WHERE enterprise_id = ?"), {who->enterpriseId})
                                  : QJsonArray{QJsonObject{{"id", who->userId}}};
    // Opened after the checks so that it covers just the writes. The accounts are closed together:
    // success is reported only once commit has succeeded.
    Database::Transaction write(ctx.db);
    for (const QJsonValue& v : closed) {
        const qint64 id = v.toObject().value("id").toInteger();
        ctx.db.run(QStringLiteral("UPDATE employees SET is_active = 0 WHERE id = ? AND enterprise_id = ?"), {id, who->enterpriseId});
        // who->kind fits every id in the list, as they are all employees. The two null texts spare
        // no session and no device, so the caller is signed out as well.
        signOutEverywhere(ctx, who->kind, id, QString(), QString());
    }
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Suppression impossible : rien n'a été enregistré"));
    return ApiReply::okWith({{"message", wholeEnterprise ? QStringLiteral("Entreprise et comptes fermés")
                                                         : QStringLiteral("Compte supprimé")}});
}

} // namespace

// Binds the handlers to their route names, which are part of what the client calls. Sign-in is not
// checked here: each handler that needs it calls requireEmployee itself, and forgot-password and
// reset-password do without. A new route has to make that check on its own.
void registerAccountRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("profil"), profile);
    ctx.route(QStringLiteral("otp-send"), otpSend);
    ctx.route(QStringLiteral("otp-verify"), otpVerify);
    ctx.route(QStringLiteral("forgot-password"), forgotPassword);
    ctx.route(QStringLiteral("reset-password"), resetPassword);
    ctx.route(QStringLiteral("account-delete"), accountDelete);
}
