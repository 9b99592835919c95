/*
 * Stands in front of every registered route handler and refuses the writes that a support
 * operator's list of rules does not allow. The wrapper installed by guardSupportWrites identifies
 * the session, flattens the request into a SupportWriteRequest, finds the rule by route and
 * action, and lets that rule judge the body's keys and then its values. Checks run before the
 * handler, so they compare the body with the record as it still stands in the database. An
 * unlisted write is refused on the console, whereas in a support session a tenant route that no
 * rule names goes through. The same wrapper closes suspended or archived enterprises to their
 * employees, including at sign-in.
 */
#include "platform_support_policy.h"

#include "platform_route_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {

// The empty text a check returns when it has no objection; verdict tests it with isEmpty and turns
// it into nullopt.
const QString kMay;

QString lowerTrimmed(const QJsonValue& v) { return wire::text(v).trimmed().toLower(); }

// Reduces a stored permissions text to the rights it really grants, each as true:
// {"a":true,"b":0,"c":"1"} gives {"a":true,"c":true}. Text that is empty or not a JSON object
// gives no rights.
QJsonObject grantedRights(const QString& permissionsJson) {
    QJsonObject granted;
    const QJsonObject all = QJsonDocument::fromJson(permissionsJson.toUtf8()).object();
    // A right may be stored as true, 1 or "1". The string needs its own test because toInteger
    // does not convert strings and would give 0.
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.value().toBool() || it.value().toInteger() == 1 || it.value().toString() == u"1") granted.insert(it.key(), true);
    return granted;
}

// The ceiling for everything support may grant. With several matching roles the lowest id decides;
// with none the set is empty, so any granted right exceeds it.
QJsonObject managersRights(Database& db, qint64 enterpriseId) {
    return grantedRights(db.scalar(QStringLiteral("SELECT permissions FROM roles WHERE enterprise_id = ? AND slug = 'manager' "
                                                  "AND can_manage_roles = 0 ORDER BY id LIMIT 1"),
                                   {enterpriseId})
                             .toString());
}

// ---------------------------------------------------------------- an employee's account

// What support may write on an employee, through the console or through the
// shop's own employee routes: the profile, the shops and a role within the
// managers' rights; never the sign-in e-mail, a password or a PIN, and
// nothing of the role or activity of an employee who holds more than the
// managers do (an owner).
QString employeeWrite(BackendContext& ctx, qint64 enterpriseId, const SupportWriteRequest& w, bool creating) {
    const QJsonObject& b = w.body;
    // The value is read both as a flag and as an integer, and either reading is enough to refuse.
    // A form that sends the key switched off still passes.
    if (wire::flag(b.value("regenerate_password")) || wire::integer(b.value("regenerate_password")) == 1)
        return QStringLiteral("mot de passe d'un employé");
    // The mere presence of one of these keys refuses the write, even with an empty or null value.
    // This matters most for the employees-crud rules, which have no list of fields to stop the
    // keys earlier.
    for (const char* key : {"password", "password_hash", "pin_hash", "totp_secret"})
        if (b.contains(QLatin1String(key))) return QStringLiteral("identifiants d'un employé");
    // Unlike the keys above, a blank PIN passes, so a form may send its field unfilled.
    if (!wire::text(b.value("pin_code")).trimmed().isEmpty()) return QStringLiteral("code PIN d'un employé");
    // Zero or less is taken as no role asked for, and the role tests below are then skipped.
    const qint64 roleId = wire::integer(b.value("role_id"));
    if (creating) {
        // A new employee has no stored role to compare with, so only the requested one is judged.
        if (roleId > 0 && !supportRoleWithinManagers(ctx.db, enterpriseId, roleId)) return QStringLiteral("rôle au-delà des gérants");
        return kMay;
    }
    const auto stored = ctx.db.row(QStringLiteral("SELECT email, role_id, is_active FROM employees WHERE id = ? AND enterprise_id = ?"),
                                   {wire::integer(b.value("id")), enterpriseId});
    if (!stored) return kMay; // the route answers for an unknown employee
    // Compared without regard to case or outer blanks, so a form that sends back the stored
    // address passes and only a real change is refused.
    if (b.contains("email") && lowerTrimmed(b.value("email")) != stored->value("email").toString().trimmed().toLower())
        return QStringLiteral("email de connexion d'un employé");
    const qint64 storedRole = stored->value("role_id").toInteger();
    // A stored role that is not found in this enterprise also counts as above, since
    // supportRoleWithinManagers answers false for it.
    const bool above = !supportRoleWithinManagers(ctx.db, enterpriseId, storedRole);
    // A change needs both the old and the new role within the managers' rights. If an owner has
    // role 5, sending 5 again passes and sending 7 is refused, even when 7 is a modest role;
    // otherwise support could demote an owner.
    if (roleId > 0 && roleId != storedRole && (above || !supportRoleWithinManagers(ctx.db, enterpriseId, roleId)))
        return QStringLiteral("rôle au-delà des gérants");
    // Only a change of state is refused: an owner's form that sends back the stored activity with
    // a new phone number still passes.
    if (above && b.contains("is_active") && wire::flag(b.value("is_active"), true) != (stored->value("is_active").toInteger() == 1))
        return QStringLiteral("activité d'un compte au-delà des gérants");
    return kMay;
}

// Deactivating or reactivating an employee: within the managers' rights only.
QString employeeStanding(BackendContext& ctx, qint64 enterpriseId, const SupportWriteRequest& w) {
    // The enterprise is part of the condition, so an employee of another tenant is not found. As
    // in employeeWrite, an employee not found raises no objection here.
    const QVariant role = ctx.db.scalar(QStringLiteral("SELECT role_id FROM employees WHERE id = ? AND enterprise_id = ?"),
                                        {wire::integer(w.body.value("id")), enterpriseId});
    // Refused whatever the present state, because the request is itself a change of standing and
    // there is no unchanged value to let through.
    if (role.isValid() && !supportRoleWithinManagers(ctx.db, enterpriseId, role.toLongLong()))
        return QStringLiteral("activité d'un compte au-delà des gérants");
    return kMay;
}

// The keys verdict accepts for an employee on the console; any other key refuses the write before
// employeeWrite runs. Being listed is not a permission in itself: email, role_id, pin_code,
// is_active and regenerate_password are here so that their values reach employeeWrite, which can
// accept an unchanged or blank one.
const QStringList kConsoleEmployeeFields{
    "first_name", "last_name", "email",    "phone",          "role_id",        "default_shop_id", "salary",        "commission_rate",
    "hire_date",  "pin_code",  "is_active", "can_sell",      "can_manage_stock", "assign_shops",  "assigned_shops", "notify_email",
    "notify_changes", "regenerate_password", "avatar_url"};

// ---------------------------------------------------------------- settings

bool secretKeyName(const QString& key) { return platformSecretConfigKey(key); }
// The typed name is folded before the comparison, so " General" and "BRANDING" are both support's.
// A setting with no group counts as support's too.
bool supportGroup(const QString& typed) {
    const QString g = platformFoldedName(typed);
    return g.isEmpty() || g == u"general" || g == u"branding";
}
// All three conditions must hold: the sensitive flag is not 1, the group is support's and the key
// does not read like a secret. A row in the general group whose key contains "token" is therefore
// still refused.
bool supportSetting(const QJsonObject& row) {
    return row.value("is_sensitive").toInteger() != 1 && supportGroup(row.value("config_group").toString()) &&
           !secretKeyName(row.value("config_key").toString());
}

// Creation is judged on the body alone, an update on the stored row and the body, a bulk update on
// its group and then on each key. A missing group is accepted when creating one setting but
// refused in bulk.
QString configWrite(BackendContext& ctx, const SupportWriteRequest& w) {
    const QJsonObject& b = w.body;
    if (w.action == u"create") {
        if (!supportGroup(b.value("config_group").toString()) || secretKeyName(b.value("config_key").toString()))
            return QStringLiteral("paramètre secret");
        return kMay;
    }
    if (w.action == u"update") {
        const auto row = ctx.db.row(QStringLiteral("SELECT config_key, config_group, is_sensitive FROM platform_config WHERE id = ?"),
                                    {wire::integer(b.value("id"))});
        // The stored row is judged, not what the body says of it. Otherwise sending config_group
        // "general" with the id of a secret setting would be enough to reach it.
        if (row && !supportSetting(*row)) return QStringLiteral("paramètre secret");
        // The group the setting would move to is tested as well, so support cannot move one of its
        // own settings into a group it does not hold.
        if (b.contains("config_group") && !supportGroup(b.value("config_group").toString())) return QStringLiteral("paramètre secret");
        return kMay;
    }
    // bulk_update: a group of support's, and only its own keys.
    if (!supportGroup(b.value("group").toString()) || platformFoldedName(b.value("group").toString()).isEmpty())
        return QStringLiteral("paramètres secrets");
    const QJsonObject values = b.value("values").toObject();
    // One refused key refuses the whole batch, before the handler has written any of it.
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto row = ctx.db.row(QStringLiteral("SELECT config_key, config_group, is_sensitive FROM platform_config WHERE config_key = ?"),
                                    {it.key()});
        // The name is tested even when no row exists, since an unknown key has no stored group or
        // flag to judge.
        if ((row && !supportSetting(*row)) || secretKeyName(it.key())) return QStringLiteral("paramètre secret");
    }
    return kMay;
}

// ---------------------------------------------------------------- communication

QString notYet(BackendContext& ctx, const QString& table, const QString& column, qint64 id, const QString& what) {
    // Table and column names cannot be bound as SQL parameters, so they are put into the text;
    // callers pass fixed literals, and only the id comes from the request. An unknown id counts 0
    // rows and raises no objection.
    const qint64 done = ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ? AND %2 IS NOT NULL AND %2 <> ''").arg(table, column),
                                      {id}).toLongLong();
    return done > 0 ? what : kMay;
}
QString announcementNotPublished(BackendContext& ctx, const SupportWriteRequest& w) {
    return notYet(ctx, QStringLiteral("platform_announcements"), QStringLiteral("published_at"), wire::integer(w.body.value("id")),
                  QStringLiteral("annonce publiée"));
}

// With neither fields nor check, verdict accepts any body: the route and action alone decide.
SupportWriteRule any(const char* route, const char* action) { return {QString::fromLatin1(route), QString::fromLatin1(action), {}, {}}; }

// On the console the body names the enterprise. The rules for a support session read
// "__enterprise" instead, which comes from the session.
qint64 bodyEnterprise(const SupportWriteRequest& w) { return wire::integer(w.body.value("enterprise_id")); }

} // namespace

QString platformFoldedName(const QString& name) {
    // "Smtp Pass" becomes "smtppass". Groups and keys are both compared in this form.
    QString t = name.toLower();
    // Every kind of blank, the no-break and zero-width ones included: a name
    // typed with one is the same name.
    t.removeIf([](QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; });
    return t;
}

bool platformSecretConfigKey(const QString& key) {
    // Matches anywhere in the folded key. Folding removes blanks but keeps underscores, hence the
    // optional ones: "API Key" becomes "apikey" and "api_key" stays as it is, and both match.
    static const QRegularExpression re(QStringLiteral("pass|secret|api_?key|token|private|credential|smtp_?auth"));
    return re.match(platformFoldedName(key)).hasMatch();
}

// A subset test: with managers holding {"stock"}, a set of {"stock","sales"} fails and an empty
// set passes. Only true and the number 1 count as granted here, so pass rights already normalised
// by grantedRights, which also understands "1".
bool supportRightsWithinManagers(Database& db, qint64 enterpriseId, const QJsonObject& granted) {
    const QJsonObject managers = managersRights(db, enterpriseId);
    for (auto it = granted.begin(); it != granted.end(); ++it)
        if ((it.value().toBool() || it.value().toInteger() == 1) && !managers.value(it.key()).toBool()) return false;
    return true;
}

bool supportRoleWithinManagers(Database& db, qint64 enterpriseId, qint64 roleId) {
    const auto role = db.row(QStringLiteral("SELECT slug, permissions, can_manage_roles FROM roles WHERE id = ? AND enterprise_id = ?"),
                             {roleId, enterpriseId});
    // A role that does not exist or belongs to another enterprise is refused, not ignored.
    if (!role) return false;
    // The owner's role is above the managers' whatever rights it lists.
    if (role->value("can_manage_roles").toInteger() == 1 || role->value("slug").toString() == u"owner") return false;
    return supportRightsWithinManagers(db, enterpriseId, grantedRights(role->value("permissions").toString()));
}

SupportWriteRequest supportWriteOf(const ApiRequest& req) {
    SupportWriteRequest w;
    w.route = req.file;
    // A body that is not valid JSON leaves an empty object, so what follows sees only the query's
    // keys.
    if (req.bodyIsValidJson()) w.body = req.json();
    // The body wins over the query, and the first of two equal query keys wins over the second.
    // Query values arrive as strings: "?id=5" gives "5", which the rules read through the wire
    // helpers.
    for (const auto& [key, value] : req.query.queryItems(QUrl::FullyDecoded))
        if (!w.body.contains(key)) w.body.insert(key, value);
    w.action = wire::text(w.body.value("action"));
    // An action that is spelled out takes precedence; the method only fills in a missing one.
    if (w.action.isEmpty() && req.method == "DELETE") w.action = QStringLiteral("delete");
    return w;
}

bool supportIsConsoleRoute(const QString& route) { return route.startsWith(u"platform-"); }

// Built on the first call and kept for the life of the program, so pointers to its entries stay
// valid. Support is refused a console write whose route and action are not both here, so a new
// action needs an entry before support can use it.
const QList<SupportWriteRule>& supportConsoleWrites() {
    static const QList<SupportWriteRule> rules = [] {
        QList<SupportWriteRule> r;
        // Enterprises: status, details, shops. Not deleted for good, not their sign-in policy.
        for (const char* a : {"activate", "suspend", "soft_delete", "restore", "update", "shop_set_default", "shop_set_active",
                              "shop_set_maintenance"})
            r << any("platform-enterprises", a);
        // Employees: profile, shops, a role within the managers'; never a password or a sign-in e-mail.
        r << SupportWriteRule{QStringLiteral("platform-enterprise-employees"), QStringLiteral("create"), kConsoleEmployeeFields,
                              [](BackendContext& ctx, const SupportWriteRequest& w) { return employeeWrite(ctx, bodyEnterprise(w), w, true); }};
        // The same fields as for creation, but the false makes employeeWrite compare the body with
        // the stored employee.
        r << SupportWriteRule{QStringLiteral("platform-enterprise-employees"), QStringLiteral("update"), kConsoleEmployeeFields,
                              [](BackendContext& ctx, const SupportWriteRequest& w) { return employeeWrite(ctx, bodyEnterprise(w), w, false); }};
        // Limited by its keys alone: a title and a message, besides the action and the ids verdict
        // skips.
        r << SupportWriteRule{QStringLiteral("platform-enterprise-employees"), QStringLiteral("notify_email"), {"title", "message"}, {}};
        for (const char* a : {"mark_alert_read", "create_churn_alert"})
            r << any("platform-enterprise-health", a);
        for (const char* a : {"mark_read", "mark_unread", "delete", "mark_all_read", "create"}) r << any("platform-admin-alerts", a);
        // Billing: subscriptions, invoices, payments, promo codes (not their deletion). Never the plans.
        for (const char* a : {"create", "update", "cancel", "reactivate"}) r << any("platform-subscriptions", a);
        for (const char* a : {"create", "mark_sent", "send_email", "mark_paid", "mark_cancelled"}) r << any("platform-invoices", a);
        for (const char* a : {"create", "create_singpay", "mark_completed", "sync_status", "initiate_singpay", "mark_failed", "mark_refunded"})
            r << any("platform-payments", a);
        for (const char* a : {"create", "update", "toggle_active", "duplicate", "reset_usage"}) r << any("platform-promo-codes", a);
        // Announcements and campaigns: what the tenants were not yet shown may change or go.
        r << any("platform-announcements", "create") << any("platform-announcements", "duplicate");
        // These depend on the stored record: the same action is accepted before published_at is
        // filled and refused afterwards.
        for (const char* a : {"update", "toggle_active", "delete"})
            r << SupportWriteRule{QStringLiteral("platform-announcements"), QString::fromLatin1(a), {}, announcementNotPublished};
        r << any("platform-email-marketing", "send") << any("platform-push-marketing", "send");
        r << SupportWriteRule{QStringLiteral("platform-email-marketing"), QStringLiteral("delete"), {},
                              [](BackendContext& ctx, const SupportWriteRequest& w) {
                                  // A campaign may be deleted only while its sent_at is null or
                                  // empty.
                                  return notYet(ctx, QStringLiteral("platform_email_campaigns"), QStringLiteral("sent_at"),
                                                wire::integer(w.body.value("id")), QStringLiteral("campagne envoyée"));
                              }};
        r << SupportWriteRule{QStringLiteral("platform-push-marketing"), QStringLiteral("delete"), {},
                              [](BackendContext& ctx, const SupportWriteRequest& w) {
                                  return notYet(ctx, QStringLiteral("platform_push_campaigns"), QStringLiteral("sent_at"),
                                                wire::integer(w.body.value("id")), QStringLiteral("campagne envoyée"));
                              }};
        // Referentials: created and edited, not deleted.
        for (const char* a : {"create", "update", "toggle_active", "set_default", "import_activate_all", "activate_all"})
            r << any("platform-referentials", a);
        // Settings of the general and branding groups, no key named or flagged like a secret.
        for (const char* a : {"create", "update", "bulk_update"})
            r << SupportWriteRule{QStringLiteral("platform-config"), QString::fromLatin1(a), {}, configWrite};
        // Support sessions, tickets, the storage's figures, the operator's own profile and notifications.
        for (const char* a : {"start", "end", "force_end"}) r << any("platform-impersonation", a);
        for (const char* a : {"message", "status"}) r << any("platform-support", a);
        for (const char* a : {"recalc_all", "recalc_enterprise"}) r << any("platform-storage", a);
        for (const char* a : {"register_device", "update_profile", "change_password"}) r << any("platform-profile", a);
        for (const char* a : {"mark_read", "mark_all"}) r << any("platform-notifications", a);
        return r;
    }();
    return rules;
}

const QList<SupportWriteRule>& supportTenantAccountWrites() {
    static const QList<SupportWriteRule> rules = [] {
        QList<SupportWriteRule> r;
        // Makes the check for creating or updating. The flag is captured by value because the
        // returned check outlives this builder.
        const auto scoped = [](bool creating) {
            return [creating](BackendContext& ctx, const SupportWriteRequest& w) {
                return employeeWrite(ctx, wire::integer(w.body.value("__enterprise")), w, creating);
            };
        };
        // No list of fields, so the body's keys are not limited here and employeeWrite alone
        // judges the values.
        r << SupportWriteRule{QStringLiteral("employees-crud"), QStringLiteral("create"), {}, scoped(true)};
        r << SupportWriteRule{QStringLiteral("employees-crud"), QStringLiteral("update"), {}, scoped(false)};
        for (const char* a : {"toggle_active", "delete"})
            r << SupportWriteRule{QStringLiteral("employees-crud"), QString::fromLatin1(a), {},
                                  [](BackendContext& ctx, const SupportWriteRequest& w) {
                                      return employeeStanding(ctx, wire::integer(w.body.value("__enterprise")), w);
                                  }};
        r << any("employees-crud", "patch_rights_global") << any("employees-crud", "patch_shop_access");
        // A role's rights: none beyond the managers'.
        r << SupportWriteRule{QStringLiteral("roles"), QString(), {"role_id", "permissions"},
                              [](BackendContext& ctx, const SupportWriteRequest& w) {
                                  // This rule has an empty action, so it matches only a write that
                                  // names none. A DELETE on the same route becomes "delete", finds
                                  // no rule and is refused.
                                  const qint64 enterprise = wire::integer(w.body.value("__enterprise"));
                                  const QVariant stored = ctx.db.scalar(QStringLiteral("SELECT permissions FROM roles WHERE id = ? AND enterprise_id = ?"),
                                                                        {wire::integer(w.body.value("role_id")), enterprise});
                                  // The rights are judged as they would stand after the write,
                                  // starting from the stored ones, so rights the body does not
                                  // mention still count. Stored {a, b} with a false and c true
                                  // sent gives {b, c}, and both must be the managers'.
                                  QJsonObject after = grantedRights(stored.toString());
                                  const QJsonObject sent = w.body.value("permissions").toObject();
                                  for (auto it = sent.begin(); it != sent.end(); ++it) {
                                      const QJsonValue v = it.value();
                                      // Accepts true, 1 and "1" like grantedRights; any other
                                      // value takes the right away.
                                      if (v.isBool() ? v.toBool() : (v.isDouble() ? v.toDouble() == 1 : v.toString() == u"1")) after.insert(it.key(), true);
                                      else after.remove(it.key());
                                  }
                                  return supportRightsWithinManagers(ctx.db, enterprise, after) ? kMay : QStringLiteral("droits au-delà des gérants");
                              }};
        // The enterprise's settings, not its sign-in policy.
        r << SupportWriteRule{QStringLiteral("parametres-entreprise"), QString(), {},
                              [](BackendContext&, const SupportWriteRequest& w) {
                                  // Presence alone refuses the write, even when the policy sent
                                  // equals the stored one.
                                  return w.body.contains("security_policy") ? QStringLiteral("politique de connexion") : kMay;
                              }};
        // The employee's own profile: not its sign-in e-mail, password or second factor.
        r << SupportWriteRule{QStringLiteral("profil"), QString(), {},
                              [](BackendContext& ctx, const SupportWriteRequest& w) {
                                  // "__employee" is put in by guardSupportWrites from the session,
                                  // so the row is that of the employee the session stands for,
                                  // whatever id the body carries.
                                  const QString stored = ctx.db.scalar(QStringLiteral("SELECT email FROM employees WHERE id = ?"),
                                                                       {wire::integer(w.body.value("__employee"))}).toString();
                                  if (w.body.contains("email") && lowerTrimmed(w.body.value("email")) != stored.trimmed().toLower())
                                      return QStringLiteral("email de connexion d'un employé");
                                  return kMay;
                              }};
        for (const char* a : {"register_device", "revoke_session", "revoke_device"}) r << any("profil", a);
        return r;
    }();
    return rules;
}

const QStringList& supportTenantReservedRoutes() {
    static const QStringList routes{QStringLiteral("account-delete"), QStringLiteral("api-keys"), QStringLiteral("ip-whitelist")};
    return routes;
}

namespace {

// The rule of the list for a write, and whether the list names the route at all.
const SupportWriteRule* ruleFor(const QList<SupportWriteRule>& rules, const SupportWriteRequest& w, bool* routeNamed) {
    *routeNamed = false;
    for (const SupportWriteRule& r : rules) {
        // A route may have several entries, so the search goes on after an action that differs. A
        // null result with routeNamed true means the route is known but the action is not allowed.
        if (r.route != w.route) continue;
        *routeNamed = true;
        if (r.action == w.action) return &r;
    }
    return nullptr;
}

// Returns nullopt when the write may go on. Keys are tested before the check runs, so a key
// outside the list costs no query.
std::optional<QString> verdict(BackendContext& ctx, const SupportWriteRule& rule, const SupportWriteRequest& w) {
    if (!rule.fields.isEmpty())
        for (auto it = w.body.begin(); it != w.body.end(); ++it) {
            const QString& k = it.key();
            // These keys choose the action and the record, and the "__" ones carry the session's
            // identity, so no rule has to list them.
            if (k == u"action" || k == u"id" || k == u"enterprise_id" || k.startsWith(u"__")) continue;
            if (!rule.fields.contains(k)) return QStringLiteral("champ « %1 »").arg(k);
        }
    if (rule.check)
        if (QString why = rule.check(ctx, w); !why.isEmpty()) return why;
    return std::nullopt;
}

} // namespace

std::optional<QString> supportRefusalOnConsole(BackendContext& ctx, const SupportWriteRequest& w) {
    bool named = false;
    const SupportWriteRule* rule = ruleFor(supportConsoleWrites(), w, &named);
    // The refusal names the route and action for the journal, for example "platform-promo-codes
    // delete".
    if (!rule) return w.action.isEmpty() ? w.route : w.route + u' ' + w.action;
    return verdict(ctx, *rule, w);
}

std::optional<QString> supportRefusalInSession(BackendContext& ctx, const SupportWriteRequest& sent, qint64 enterpriseId) {
    // Tested before any rule, so no action on these routes can be allowed by an entry in the list.
    if (supportTenantReservedRoutes().contains(sent.route)) return sent.route;
    SupportWriteRequest w = sent;
    // insert replaces a value the body may already hold under this name, so the checks work with
    // the session's enterprise. It goes into a copy, and the handler never sees it.
    w.body.insert(QStringLiteral("__enterprise"), enterpriseId);
    bool named = false;
    const SupportWriteRule* rule = ruleFor(supportTenantAccountWrites(), w, &named);
    if (!named) return std::nullopt; // the employee's own rights decide
    if (!rule) return w.action.isEmpty() ? w.route : w.route + u' ' + w.action;
    return verdict(ctx, *rule, w);
}

std::optional<Identity> supportSessionOperator(BackendContext& ctx, const QString& sessionDigest) {
    if (sessionDigest.isEmpty()) return std::nullopt;
    // Only a log entry that has not ended counts, the latest if there are several. Once ended_at
    // is set, the session no longer counts as support's.
    const QVariant op = ctx.db.scalar(QStringLiteral("SELECT platform_user_id FROM platform_impersonation_logs WHERE session_digest = ? "
                                                     "AND ended_at IS NULL ORDER BY id DESC LIMIT 1"),
                                      {sessionDigest});
    if (!op.isValid() || op.isNull()) return std::nullopt;
    return ctx.sessions.loadUser(QString::fromLatin1(kPlatformKind), op.toLongLong());
}

QString tenantStanding(BackendContext& ctx, qint64 enterpriseId) {
    const auto row = ctx.db.row(QStringLiteral("SELECT subscription_status, is_deleted FROM platform_enterprise_accounts WHERE enterprise_id = ?"),
                                {enterpriseId});
    // An enterprise without an account row is treated as open.
    if (!row) return {};
    // Tested before the suspension, so an account both archived and suspended is reported as
    // archived.
    if (row->value("is_deleted").toInteger() == 1) return QStringLiteral("Ce compte entreprise est archivé : contactez le support.");
    if (row->value("subscription_status").toString() == u"suspended")
        return QStringLiteral("Ce compte entreprise est suspendu : contactez le support.");
    return {};
}

namespace {

// A sign-in that opened a session for an enterprise suspended or archived:
// the session ends there and the answer says why (the password was right,
// so telling it reveals nothing).
ApiReply closedTenantSignIn(BackendContext& ctx, ApiReply reply) {
    // The session cookie does not exist until the deferred work has finished, so the test is
    // chained after the original continuation. The call repeats itself if that continuation defers
    // again. The context is held by pointer and must outlive the work.
    if (reply.deferred) {
        const auto next = reply.deferred;
        BackendContext* c = &ctx;
        return ApiReply::later(next->work, [c, next](const QVariant& result) { return closedTenantSignIn(*c, next->then(result)); });
    }
    for (const auto& [name, value] : reply.headers) {
        // The '=' is part of the comparison, so a cookie whose name merely begins with the
        // session's is not mistaken for it.
        if (name.compare("set-cookie", Qt::CaseInsensitive) != 0 || !value.startsWith(QByteArray(kSessionCookieName) + '=')) continue;
        // Keeps the value without its attributes: "name=abc; Path=/" gives "abc".
        const QString raw = QString::fromLatin1(value.mid(qsizetype(strlen(kSessionCookieName)) + 1).split(';').first());
        // identify reads a request, and the incoming one does not yet carry the new cookie, so a
        // request holding only that cookie is made up.
        ApiRequest probe;
        probe.headers.insert("cookie", QByteArray(kSessionCookieName) + '=' + raw.toLatin1());
        const auto who = ctx.sessions.identify(probe);
        if (!who || !who->isEmployee()) continue;
        if (const QString closed = tenantStanding(ctx, who->enterpriseId); !closed.isEmpty()) {
            // Ended on the server too: clearing the cookie alone would leave a session that still
            // works for whoever kept its value.
            ctx.sessions.endSession(raw);
            return ApiReply::fail(403, closed).withHeader("Set-Cookie", SessionManager::clearedCookieHeader());
        }
    }
    return reply;
}

} // namespace

std::optional<QString> platformNumberProblem(const QJsonObject& body) {
    static const QSet<QString> numeric{
        "id", "enterprise_id", "employee_id", "plan_id", "role_id", "shop_id", "default_shop_id", "currency_id", "country_id",
        "from_currency_id", "to_currency_id", "subscription_id", "subscription_plan_id", "alert_id", "amount", "tax_amount",
        "tax_rate", "rate", "exchange_rate", "price_monthly", "price_yearly", "max_shops", "max_employees", "max_products",
        "usage_limit", "value", "min_purchase", "max_discount", "sort_order", "decimal_places", "salary", "commission_rate",
        "storage_used_bytes"};
    // Looks at top-level keys only and stops at the first bad one.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!numeric.contains(it.key())) continue;
        const QJsonValue v = it.value();
        if (v.isDouble() || v.isNull() || v.isUndefined()) continue;
        if (v.isString()) {
            QString t = v.toString().trimmed();
            // A blank field counts as not filled in, like null, and is left to the handler.
            if (t.isEmpty()) continue;
            // A decimal comma is accepted: "12,5" is read as 12.5. "1,200.50" becomes "1.200.50"
            // and is refused.
            t.replace(u',', u'.');
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (ok && std::isfinite(d)) continue;
        }
        // Booleans, arrays and objects end up here as well as unreadable texts.
        return QStringLiteral("« %1 » doit être un nombre").arg(it.key());
    }
    return std::nullopt;
}

void guardSupportWrites(BackendContext& ctx) {
    // Only handlers already in the table are wrapped, and a second call would wrap them again and
    // journal nothing new but repeat every test.
    for (auto it = ctx.routes.begin(); it != ctx.routes.end(); ++it) {
        // The initialiser copies the original handler before the assignment replaces it, so inner
        // is the route's own handler and not this wrapper.
        it.value() = [inner = it.value(), route = it.key()](BackendContext& c, const ApiRequest& req) -> ApiReply {
            const auto who = c.sessions.identify(req);
            // A suspended or archived enterprise is closed to its staff (not to a support session):
            // no sign-in, no page, no write; signing out stays open.
            if (route == u"login" || route == u"otp-verify" || route == u"session-restore") return closedTenantSignIn(c, inner(c, req));
            if (who && who->isEmployee() && route != u"logout") {
                const QString closed = tenantStanding(c, who->enterpriseId);
                // The support session is looked up only when the enterprise is closed, which
                // spares open tenants that query. This also covers reads, since it comes before
                // the GET test below.
                if (!closed.isEmpty() && !supportSessionOperator(c, who->sessionDigest)) return ApiReply::fail(403, closed);
            }
            if (req.method == "GET" || req.method == "HEAD" || req.method == "OPTIONS") return inner(c, req);
            // Without a session there is no operator to judge, so the handler gives its own
            // answer.
            if (!who) return inner(c, req);
            SupportWriteRequest w = supportWriteOf(req);
            std::optional<QString> refused;
            qint64 operatorId = 0, enterpriseId = 0;
            if (who->isPlatform() && !platformIsSuperAdmin(*who) && supportIsConsoleRoute(req.file)) {
                refused = supportRefusalOnConsole(c, w);
                operatorId = who->userId;
                // On platform-enterprises the record is the enterprise itself, so its number is in
                // "id"; the other console routes name it in "enterprise_id".
                enterpriseId = req.file == u"platform-enterprises" ? wire::integer(w.body.value("id")) : wire::integer(w.body.value("enterprise_id"));
            } else if (who->isEmployee()) {
                const auto op = supportSessionOperator(c, who->sessionDigest);
                // An employee session with no operator behind it, or with a super administrator,
                // skips the list and goes on to the handler.
                if (op && !platformIsSuperAdmin(*op) && !supportIsConsoleRoute(req.file)) {
                    // Must come before supportRefusalInSession, which adds the enterprise but not
                    // the employee; the rule for the profile reads both the body and this key.
                    w.body.insert(QStringLiteral("__employee"), who->userId);
                    refused = supportRefusalInSession(c, w, who->enterpriseId);
                    operatorId = op->userId;
                    enterpriseId = who->enterpriseId;
                }
            }
            // Reached by super administrators as well: the list does not bind them, but the test
            // on numbers does.
            if (!refused) {
                // A number the console's forms send is one, or the write is refused whole.
                if (who->isPlatform() && supportIsConsoleRoute(req.file))
                    if (const auto bad = platformNumberProblem(w.body)) return replies::invalid(*bad);
                return inner(c, req);
            }
            // The handler is not called on this path: the attempt is recorded with its reason,
            // while the operator receives only the general refusal.
            platformJournalRefusedWrite(c, req, operatorId, enterpriseId, w.route, w.action, *refused);
            return platformReservedToSuperAdmin();
        };
    }
}
