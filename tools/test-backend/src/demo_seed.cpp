/*
 * Fills a new store with demo content: reference lists, two enterprises, a platform operator and
 * the console's data. seedDemoData runs it all in one transaction, and a Seeder carries the
 * connection, the settings and a shared ok flag through the steps. Reference rows come first
 * because the enterprises point to them by id; within an enterprise, shops, roles and employees
 * come before the data files, which look them up, and notifications come last. Once ok is false
 * the platform loaders are skipped and everything is rolled back. Printing the sign-ins is
 * separate and only reads the configuration.
 */
#include "demo_seed.h"

#include "backend_config.h"
#include "database.h"
#include "demo_data.h"
#include "secrets.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

namespace {

// The full set of permission keys a role's JSON is built from. A right granted to a role but
// absent from this list is silently left out, so a new permission has to be added here first.
const QStringList kAllPermissions = {
    "dashboard.view", "pos.access",        "sales.view",     "sales.cancel",    "purchases.view",
    "expenses.manage", "products.view",    "categories.manage", "brands.manage", "stock.view",
    "stock.manage",   "alerts.view",       "customers.view", "suppliers.view",  "invoices.view",
    "accounting.view", "reports.view",     "activity.view",  "boutiques.manage", "employees.view",
    "employees.manage", "support.view",    "settings.view",   "hardware.printer",
    "products.manage", "products.delete", "customers.manage",
    "invoices.manage",
    "purchases.manage", "suppliers.manage",
    "accounting.manage",
};

// Writes each known permission with true or false instead of listing only the granted ones: for
// the cashier role, "pos.access" is true and "stock.manage" is false.
QString permissionsJson(const QStringList& granted) {
    QJsonObject o;
    for (const QString& key : kAllPermissions) o.insert(key, granted.contains(key));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Local time of day on the day that many days back. For a first start at 07:00, today's 08:30
// would lie ahead, so it becomes now minus 300 + 60 * 38 = 2580 seconds, or 06:17. In the same
// case 09:00 gives 300 + 60 * 9 = 840 seconds back, or 06:46, so a notification's reading time
// still follows its creation time.
QString daysAgo(int days, int hour = 10, int minute = 0) {
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime t = now.addDays(-days);
    t.setTime(QTime(hour, minute));
    // Nothing seeded lies in the future, whatever the hour of the first start.
    if (t > now) t = now.addSecs(-300 - 60 * (hour + minute));
    return t.toString(Qt::ISODate);
}

// Shared state of one seeding run. ok starts true and is only ever set to false, so the steps need
// not check each insert: one test at the end decides whether the transaction is kept. The
// references mean the store and the configuration have to outlive it.
struct Seeder {
    Database& db;
    const BackendConfig& cfg;
    bool ok = true;

    // A failure returns -1 and the run goes on, so later inserts may bind that -1 as a parent id.
    // Those rows do not last, because the cleared flag leads to a rollback.
    qint64 add(const QString& sql, const QVariantList& binds) {
        const qint64 id = db.insert(sql, binds);
        if (id < 0) ok = false;
        return id;
    }

    // Takes the twenty values in exactly the order of the columns below; they are bound by
    // position, so a value added or moved in one place has to be added or moved in the other and
    // in both callers.
    qint64 enterprise(const QVariantList& v) {
        return add(QStringLiteral("INSERT INTO enterprises (name, legal_name, email, phone, website, address, city, "
                                  "postal_code, tax_number, registration_number, country_id, default_currency_id, "
                                  "sector, timezone, locale, security_policy, receipt_settings, tax_settings, "
                                  "pos_hardware_settings, created_at) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   v);
    }
    qint64 shop(qint64 e, const QString& name, const QString& code, const QString& address, const QString& city,
                const QString& phone) {
        return add(QStringLiteral("INSERT INTO shops (enterprise_id, name, code, address, city, phone) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {e, name, code, address, city, phone});
    }
    // Stores the granted list as the full JSON map from permissionsJson. manageRoles is a column
    // of its own and not one of the permissions in that map.
    qint64 role(qint64 e, const QString& slug, const QString& name, const QStringList& granted, bool manageRoles) {
        return add(QStringLiteral("INSERT INTO roles (enterprise_id, slug, name, permissions, can_manage_roles) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {e, slug, name, permissionsJson(granted), manageRoles ? 1 : 0});
    }
    // Every demo employee gets the configured demo password, hashed anew for each one, so a higher
    // iteration count lengthens the seeding. The row is inserted before its shop links, which need
    // its id; an empty list makes an employee with no shop.
    qint64 employee(qint64 e, qint64 role, const QString& first, const QString& last, const char* email,
                    const QString& phone, bool loginOtp, const QList<qint64>& shops) {
        const qint64 id = add(QStringLiteral("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, "
                                             "email, phone, password_hash, login_otp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {e, role, first, last, QString::fromLatin1(email), phone,
                               secrets::hashPassword(cfg.demoPassword, cfg.passwordIterations), loginOtp ? 1 : 0});
        for (qint64 s : shops)
            add(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id) VALUES (?, ?)"), {id, s});
        return id;
    }
    // The enterprise's catalogue, customers and sales from the data files.
    bool dataFiles(qint64 e, const QString& key, const QHash<QString, qint64>& shops, QList<qint64>* productIds) {
        QString error;
        // Spreads sales over opening hours at a quarter past: 3 days ago gives 12:15, 7 days ago
        // 16:15, and 8 days ago starts again at 09:15.
        const auto when = [](int ago) { return daysAgo(ago, 9 + ago % 8, 15); };
        // One loader per line, each area's own: a later one runs only if the
        // earlier ones loaded.
        bool loaded = loadDemoCatalogue(db, e, key, shops, productIds, &error);
        // Customers date from 90 days ago and their ids are not needed, hence the null. They load
        // before the sales, which find them by e-mail.
        loaded = loaded && loadDemoCustomers(db, e, key, daysAgo(90), nullptr, &error);
        // Needs the products, the customers and the employees; the callers insert the employees
        // before calling dataFiles.
        loaded = loaded && loadDemoSales(db, e, key, shops, when, &error);
        loaded = loaded && loadDemoProductEditor(db, e, key, shops, &error);
        loaded = loaded && loadDemoStock(db, e, key, shops, &error);
        loaded = loaded && loadDemoLogistics(db, e, key, shops, &error);
        loaded = loaded && loadDemoSettings(db, e, key, shops, &error);
        loaded = loaded && loadDemoInvoices(db, e, key, shops, &error);
        loaded = loaded && loadDemoReports(db, e, key, when, &error);
        loaded = loaded && loadDemoPurchasing(db, e, key, shops, &error);
        loaded = loaded && loadDemoNotifications(db, e, key, &error);
        loaded = loaded && loadDemoAccounting(db, e, key, shops, &error);
        loaded = loaded && loadDemoFinance(db, e, key, shops, &error);
        loaded = loaded && loadDemoOrg(db, e, key, shops, &error);
        loaded = loaded && loadDemoHr(db, e, key, &error);
        loaded = loaded && loadDemoSector(db, e, key, &error);
        loaded = loaded && loadDemoSupport(db, e, key, when, &error);
        loaded = loaded && loadDemoSecurity(db, e, key, when, &error);
        if (loaded) return true;
        // The loader's own reason is printed here, because seedDemoData only reports in general
        // terms and refers back to the messages above.
        qWarning().noquote() << "Demo data:" << error;
        ok = false;
        return false;
    }
    // type fills both the type and ui_type columns. Times are stored with a space instead of the T
    // between date and time. A read notification is marked read at 09:00, half an hour after it
    // was created; an unread one has a NULL read_at.
    void notification(qint64 e, qint64 employee, const QString& type, const QString& title, const QString& message,
                      const QJsonObject& data, int ago, bool read) {
        add(QStringLiteral("INSERT INTO notifications (enterprise_id, employee_id, type, ui_type, title, message, "
                           "data, created_at, read_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e, employee, type, type, title, message, json(data), daysAgo(ago, 8, 30).replace(u'T', u' '),
             read ? QVariant(daysAgo(ago, 9, 0).replace(u'T', u' ')) : QVariant()});
    }
};

// Fills the lists the enterprises choose from. The order of countries and currencies matters: in
// empty tables SQLite numbers rows from 1, and the enterprises refer to France as 1, Belgique as 2
// and EUR as 1. Add new entries at the end, or those references change meaning.
void seedReference(Seeder& s) {
    const QList<QStringList> countries = {{"France", "FR"}, {"Belgique", "BE"}, {"Suisse", "CH"},
                                          {"Türkiye", "TR"}, {"Royaume-Uni", "GB"}, {"Maroc", "MA"}};
    for (const auto& c : countries) s.add(QStringLiteral("INSERT INTO countries (name, code) VALUES (?, ?)"), {c[0], c[1]});
    const QList<QStringList> currencies = {{"EUR", "€", "Euro"},           {"TRY", "₺", "Livre turque"},
                                           {"USD", "$", "Dollar américain"}, {"GBP", "£", "Livre sterling"},
                                           {"CHF", "CHF", "Franc suisse"},   {"MAD", "DH", "Dirham marocain"}};
    for (const auto& c : currencies)
        s.add(QStringLiteral("INSERT INTO currencies (code, symbol, name) VALUES (?, ?, ?)"), {c[0], c[1], c[2]});
    const QList<QStringList> sectors = {{"retail", "Commerce de détail"}, {"grocery", "Alimentation"},
                                        {"pharmacy", "Pharmacie"},        {"restaurant", "Restauration"},
                                        {"wholesale", "Commerce de gros"}, {"manufacturing", "Production"}};
    // The index is stored as the position, starting at 0, so the order written above is kept in
    // the table and does not depend on ids or labels.
    for (int i = 0; i < sectors.size(); ++i)
        s.add(QStringLiteral("INSERT INTO sectors (key, label, position) VALUES (?, ?, ?)"),
              {sectors[i][0], sectors[i][1], i});
    const QList<QStringList> zones = {{"Europe/Paris", "Europe/Paris (UTC+1)"},
                                      {"Europe/Brussels", "Europe/Bruxelles (UTC+1)"},
                                      {"Europe/Istanbul", "Europe/Istanbul (UTC+3)"},
                                      {"Europe/London", "Europe/Londres (UTC+0)"},
                                      {"Africa/Casablanca", "Afrique/Casablanca (UTC+1)"},
                                      {"UTC", "UTC"}};
    for (int i = 0; i < zones.size(); ++i)
        s.add(QStringLiteral("INSERT INTO timezones (value, label, position) VALUES (?, ?, ?)"),
              {zones[i][0], zones[i][1], i});
}

// Shared by both enterprises. It does not require a sign-in code of everyone; the code step is
// switched on for a single employee through the login_otp column instead.
const QJsonObject kDemoPolicy{{"login_otp_required", false},        {"email_change_otp_required", true},
                              {"password_change_otp_required", true}, {"login_alert_email", false},
                              {"mfa_available", true},              {"mfa_required", false}};
// Receipt settings shared by both enterprises; each gets its own copy as JSON text in its row, so
// changing one later leaves the other alone.
const QJsonObject kReceipt{{"format", "thermal"},       {"width_mm", 80},          {"footer_message", "Merci de votre visite !"},
                           {"signature_text", ""},      {"qr_caption", "Scannez pour retrouver votre ticket"},
                           {"show_logo", true},         {"show_qr", true},         {"show_tax_number", true},
                           {"show_phone", true},        {"show_email", false},     {"show_website", true},
                           {"show_legal_name", true}};
// Point-of-sale defaults for both enterprises, with the scanner and the cash drawer as nested
// objects. The drawer starts disabled, so its pin and port are only preset values.
const QJsonObject kHardware{
    {"scanner", QJsonObject{{"input_mode", "hid"}, {"symbology", "barcode"}, {"auto_add_to_cart", true},
                            {"focus_search_on_scan", true}}},
    {"cash_drawer", QJsonObject{{"enabled", false}, {"open_on", "cash"}, {"drawer_pin", 2}, {"network_host", ""},
                                {"network_port", 9100}}}};

// Builds the main demo enterprise, with two shops, three roles and four employees who differ in
// rights, shops and sign-in steps. Each insert returns the id the next ones need, which fixes the
// order of the steps.
void seedDemoEnterprise(Seeder& s) {
    // The two 1s are the country and the currency, France and EUR, by their place in the lists of
    // seedReference.
    const qint64 e = s.enterprise({"Maison Corvanta Démo", "Maison Corvanta Démo SAS", "contact@demo.corvanta.test",
                                   "+33 1 23 45 67 89", "https://demo.corvanta.test", "12 rue des Artisans", "Paris",
                                   "75011", "FR40123456789", "123 456 789 RCS Paris", 1, 1, "retail", "Europe/Paris",
                                   "fr_FR", json(kDemoPolicy), json(kReceipt),
                                   json({{"enabled", true}, {"prices_include_tax", true}, {"show_tax_on_receipt", true},
                                         {"show_tax_breakdown", true}}),
                                   json(kHardware), daysAgo(400)});
    // The shop ids are kept for the employees' links and, with their codes, for the data files.
    const qint64 centre = s.shop(e, "Boutique Centre", "CTR", "12 rue des Artisans", "Paris", "+33 1 23 45 67 89");
    const qint64 gare = s.shop(e, "Boutique Gare", "GAR", "3 place de la Gare", "Lyon", "+33 4 78 00 11 22");

    // Only this rate is marked as the default; its id is kept for the settings update below.
    const qint64 vat20 = s.add(QStringLiteral("INSERT INTO tax_rates (enterprise_id, name, rate, type, is_default) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {e, "TVA 20 %", 20.0, "vat", 1});
    s.add(QStringLiteral("INSERT INTO tax_rates (enterprise_id, name, rate, type, is_default) VALUES (?, ?, ?, ?, ?)"),
          {e, "TVA 10 %", 10.0, "vat", 0});
    s.add(QStringLiteral("INSERT INTO tax_rates (enterprise_id, name, rate, type, is_default) VALUES (?, ?, ?, ?, ?)"),
          {e, "TVA 5,5 %", 5.5, "vat", 0});
    // The rate needs the enterprise's id and the settings need the rate's id, so the enterprise is
    // inserted without this member and json_set adds it afterwards, leaving the other tax settings
    // untouched.
    s.db.run(QStringLiteral("UPDATE enterprises SET tax_settings = json_set(tax_settings, '$.default_tax_rate_id', ?) "
                            "WHERE id = ?"),
             {vat20, e});

    // Names every key now in kAllPermissions, so the manager differs from the owner only by not
    // managing roles. Since the list is written out, a permission added there stays false for
    // managers until it is added here too.
    const QStringList managerRights = {"dashboard.view", "pos.access",     "sales.view",     "sales.cancel",
                                       "purchases.view", "expenses.manage", "products.view", "categories.manage",
                                       "brands.manage",  "stock.view",     "stock.manage",   "alerts.view",
                                       "customers.view", "suppliers.view", "invoices.view",  "reports.view",
                                       "activity.view",  "boutiques.manage", "employees.view", "employees.manage", "support.view",
                                       "settings.view",  "hardware.printer", "products.manage", "products.delete",
                                       "customers.manage", "invoices.manage",
                                       "purchases.manage", "suppliers.manage",
                                       "accounting.view", "accounting.manage"};
    const qint64 owner = s.role(e, "owner", "Propriétaire", kAllPermissions, true);
    const qint64 manager = s.role(e, "manager", "Gérant", managerRights, false);
    // Four rights, enough to sell and to look up sales, customers and products; the rest are
    // written as false.
    const qint64 cashier =
        s.role(e, "cashier", "Caissier", {"pos.access", "sales.view", "customers.view", "products.view"}, false);

    // The only employee here with login_otp set, which gives the demo one account that goes
    // through the code step. The employees have to exist before the data files load, because sales
    // name them by e-mail.
    const qint64 camille =
        s.employee(e, owner, "Camille", "Martin", demo::kOwnerEmail, "+33 6 11 22 33 44", true, {centre, gare});
    const qint64 yanis =
        s.employee(e, manager, "Yanis", "Bernard", demo::kManagerEmail, "+33 6 22 33 44 55", false, {centre, gare});
    const qint64 ines = s.employee(e, cashier, "Inès", "Moreau", demo::kCashierEmail, "+33 6 33 44 55 66", false, {centre});
    // The empty list leaves this cashier without a shop, so that case can be tried as well.
    const qint64 lina = s.employee(e, cashier, "Lina", "Petit", demo::kUnassignedEmail, "+33 6 44 55 66 77", false, {});

    QList<qint64> productIds;
    // The keys are the shop codes used inside the data files; stock under a code that is not in
    // this map fails the load. On failure the notifications are skipped, as dataFiles has already
    // cleared ok and the rows will be undone.
    if (!s.dataFiles(e, QStringLiteral("demo"), {{"CTR", centre}, {"GAR", gare}}, &productIds)) return;
    // The out-of-stock notification below names the fourth product of the file.
    const qint64 outOfStock = productIds.value(3);

    // All four employees get an old, read welcome and an unread sale dated today, so each account
    // shows both states. For today's entry daysAgo moves the time back when the store is first
    // started before 08:30.
    for (qint64 who : {camille, yanis, ines, lina}) {
        s.notification(e, who, "system", "Bienvenue sur Corvanta",
                       "Votre espace de démonstration est prêt. Bonne découverte !", {}, 6, true);
        s.notification(e, who, "sale", "Nouvelle vente", "La vente VTE-2026-000101 a été encaissée.",
                       {{"invoice_number", "VTE-2026-000101"}}, 0, false);
    }
    // Only the owner and the manager get these. The product's id comes from the loaded file, but
    // its name, SKU and amounts are typed here, so a change to the fourth product or its place has
    // to be repeated in this text.
    for (qint64 who : {camille, yanis}) {
        s.notification(e, who, "stock", "Rupture de stock", "Thé vert 20 sachets est en rupture dans vos boutiques.",
                       {{"route", "product_detail"}, {"route_params", QJsonObject{{"product_id", outOfStock}}},
                        {"product_name", "Thé vert 20 sachets"}, {"sku", "BOI-004"}, {"qty", 0}, {"stock_min", 6}},
                       1, false);
        s.notification(e, who, "security", "Nouvelle connexion", "Une connexion à votre compte a eu lieu depuis un nouvel appareil.",
                       {}, 3, false);
    }
}

// A second, smaller enterprise beside the first, with its own shop, tax rate, role and employee,
// so that data of two tenants exists side by side. Country 2 is Belgique, and the currency is
// again EUR.
void seedSecondEnterprise(Seeder& s) {
    const qint64 e = s.enterprise({"Atelier Second", "Atelier Second SARL", "contact@second.corvanta.test",
                                   "+32 2 000 00 00", "", "5 avenue Louise", "Bruxelles", "1050", "BE0123456789", "",
                                   2, 1, "restaurant", "Europe/Brussels", "fr_FR", json(kDemoPolicy), json(kReceipt),
                                   json({{"enabled", true}, {"prices_include_tax", true}, {"show_tax_on_receipt", true},
                                         {"show_tax_breakdown", false}}),
                                   json(kHardware), daysAgo(100)});
    const qint64 shop = s.shop(e, "Atelier Louise", "LOU", "5 avenue Louise", "Bruxelles", "+32 2 000 00 00");
    s.add(QStringLiteral("INSERT INTO tax_rates (enterprise_id, name, rate, type, is_default) VALUES (?, ?, ?, ?, ?)"),
          {e, "TVA 21 %", 21.0, "vat", 1});
    const qint64 owner = s.role(e, "owner", "Propriétaire", kAllPermissions, true);
    const qint64 boss = s.employee(e, owner, "Lucas", "Janssens", demo::kSecondOwnerEmail, "+32 470 00 00 00", false, {shop});
    // The key "second" selects this enterprise's part of each data file. Product ids are not asked
    // for, because no notification here names a product.
    if (!s.dataFiles(e, QStringLiteral("second"), {{"LOU", shop}}, nullptr)) return;
    s.notification(e, boss, "system", "Bienvenue", "Votre atelier est prêt.", {}, 2, false);
}

} // namespace

// Expects empty tables, since the enterprises rely on reference ids that start at 1. Returns true
// only when ok held to the end and the commit succeeded; error may be null.
bool seedDemoData(Database& db, const BackendConfig& config, QString* error) {
    Seeder s{db, config};
    // One transaction around everything means a failed run leaves no half-filled store, and SQLite
    // does not have to commit each insert separately, which would be far slower. If a transaction
    // is already open, this becomes a savepoint inside it.
    db.transaction();
    seedReference(s);
    seedDemoEnterprise(s);
    seedSecondEnterprise(s);
    // Operators live in platform_users, apart from the enterprises' employees, and use the
    // operator password instead of the demo one.
    s.add(QStringLiteral("INSERT INTO platform_users (name, email, role_slug, password_hash) VALUES (?, ?, ?, ?)"),
          {"Opérateur Corvanta", QString::fromLatin1(demo::kOperatorEmail), "super_admin",
           secrets::hashPassword(config.operatorPassword, config.passwordIterations)});
    // The console's data describes the enterprises seeded above, so it comes after them. Each
    // loader runs only while ok is true, so the first failure skips the rest.
    if (s.ok && !seedPlatformDemoData(db, config)) s.ok = false;
    if (s.ok && !loadDemoPlatformEnterprises(db, config)) s.ok = false;
    if (s.ok && !loadDemoPlatformBilling(db)) s.ok = false;
    if (s.ok && !seedPlatformOperationsDemoData(db)) s.ok = false;
    if (s.ok && !loadDemoPlatformTeam(db, config)) s.ok = false;
    if (s.ok && !loadDemoPlatformCommunication(db)) s.ok = false;
    if (!s.ok) {
        // Undoes everything since transaction(), including the reference rows. The message stays
        // general because the cause was logged where it happened.
        db.rollback();
        if (error) *error = QStringLiteral("an insert failed (see the messages above)");
        return false;
    }
    return db.commit();
}

// Writes the accounts to try, one per line. created only changes the heading: for a data folder
// that already existed, it says the passwords date from its creation, since the ones configured
// now may differ from those stored.
void printDemoAccounts(QTextStream& out, const BackendConfig& config, bool created) {
    // Prints a password only when it equals the built-in default; otherwise it names the option
    // that set it, as in "(as given by --demo-password)", so a password somebody chose does not
    // end up in the terminal or a log.
    const auto shown = [](const QString& value, const char* fallback, const char* flag) {
        return value == QLatin1String(fallback) ? QStringLiteral("\"%1\" (default)").arg(value)
                                                : QStringLiteral("(as given by %1)").arg(QLatin1String(flag));
    };
    const QString demoPw = shown(config.demoPassword, demo::kDefaultDemoPassword, "--demo-password");
    const QString opPw = shown(config.operatorPassword, demo::kDefaultOperatorPassword, "--operator-password");
    out << "Demo sign-ins" << (created ? "" : " (passwords as set when the data folder was created)") << ":" << Qt::endl
        << "  " << demo::kManagerEmail << "   manager, both shops        password " << demoPw << Qt::endl
        << "  " << demo::kCashierEmail << "   cashier, Boutique Centre   password " << demoPw << Qt::endl
        << "  " << demo::kOwnerEmail << "     owner, e-mailed code step  password " << demoPw
        << " (the code is printed here)" << Qt::endl
        << "  " << demo::kUnassignedEmail << " cashier without a shop  password " << demoPw << Qt::endl
        << "  " << demo::kSecondOwnerEmail << "   owner of a second enterprise password " << demoPw << Qt::endl
        << "  " << demo::kOperatorEmail << "        platform operator (super_admin) password " << opPw << Qt::endl
        << "  " << demo::kSupportEmail << "         platform operator (support)     password " << opPw << Qt::endl;
}
