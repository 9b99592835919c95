/*
 * Turns raw journal fields into what the user reads. Static lookups take the action key or the
 * source text and give a label, a colour or an icon; the action table is the one thing kept
 * between calls. detailsPreview() works on a whole entry and settles for the first part that has
 * something to say, from the description down to the leading fields of new_values. Unknown input
 * does not fail: it ends in a default or an empty text. The cards and the detail sheet share these
 * lookups, so an entry reads alike in both.
 */
#include "app/pages/activity/activity_labels.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"

#include <QHash>
#include <QJsonDocument>
#include <QCoreApplication>

namespace {
// Filled on the first call and shared afterwards. The entries hold the French source and its
// context; text() is called at each lookup, so the label follows the language in force then. Two
// keys may share a label, as inscription_failed and registration_failed do, but a key belongs here
// just once, since the hash keeps one value per key.
const QHash<QString, Tr3>& activityActionTable() {
    static const QHash<QString, Tr3> table = {
        {QStringLiteral("page_view"), Tr3("ActivityLabels", "Visite de page")},
        {QStringLiteral("login"), Tr3("ActivityLabels", "Connexion")},
        {QStringLiteral("logout"), Tr3("ActivityLabels", "Déconnexion")},
        {QStringLiteral("login_success"), Tr3("ActivityLabels", "Connexion réussie")},
        {QStringLiteral("login_failed"), Tr3("ActivityLabels", "Échec connexion")},
        {QStringLiteral("login_error"), Tr3("ActivityLabels", "Erreur connexion")},
        {QStringLiteral("inscription_success"), Tr3("ActivityLabels", "Inscription entreprise")},
        {QStringLiteral("inscription_failed"), Tr3("ActivityLabels", "Échec inscription")},
        {QStringLiteral("registration"), Tr3("ActivityLabels", "Nouvelle inscription")},
        {QStringLiteral("registration_failed"), Tr3("ActivityLabels", "Échec inscription")},
        {QStringLiteral("password_reset_request"), Tr3("ActivityLabels", "Demande réinitialisation")},
        {QStringLiteral("password_reset"), Tr3("ActivityLabels", "Mot de passe réinitialisé")},
        {QStringLiteral("product_create"), Tr3("ActivityLabels", "Produit créé")},
        {QStringLiteral("product_update"), Tr3("ActivityLabels", "Produit modifié")},
        {QStringLiteral("product_delete"), Tr3("ActivityLabels", "Produit supprimé")},
        {QStringLiteral("customer_create"), Tr3("ActivityLabels", "Client créé")},
        {QStringLiteral("customer_update"), Tr3("ActivityLabels", "Client modifié")},
        {QStringLiteral("customer_delete"), Tr3("ActivityLabels", "Client supprimé")},
        {QStringLiteral("customer_payment"), Tr3("ActivityLabels", "Paiement client")},
        {QStringLiteral("invoice_create"), Tr3("ActivityLabels", "Facture créée")},
        {QStringLiteral("invoice_update"), Tr3("ActivityLabels", "Facture modifiée")},
        {QStringLiteral("invoice_delete"), Tr3("ActivityLabels", "Facture supprimée")},
        {QStringLiteral("invoice_payment"), Tr3("ActivityLabels", "Paiement facture")},
        {QStringLiteral("invoice_generate_from_sale"), Tr3("ActivityLabels", "Facture depuis vente")},
        {QStringLiteral("expense_create"), Tr3("ActivityLabels", "Dépense enregistrée")},
        {QStringLiteral("journal_entry_create"), Tr3("ActivityLabels", "Écriture comptable")},
        {QStringLiteral("account_create"), Tr3("ActivityLabels", "Compte créé")},
        {QStringLiteral("account_update"), Tr3("ActivityLabels", "Compte modifié")},
        {QStringLiteral("employee_create"), Tr3("ActivityLabels", "Employé créé")},
        {QStringLiteral("employee_update"), Tr3("ActivityLabels", "Employé modifié")},
        {QStringLiteral("employee_delete"), Tr3("ActivityLabels", "Employé supprimé")},
        {QStringLiteral("employee_toggle"), Tr3("ActivityLabels", "Employé activé/désactivé")},
        {QStringLiteral("shop_create"), Tr3("ActivityLabels", "Boutique créée")},
        {QStringLiteral("shop_update"), Tr3("ActivityLabels", "Boutique modifiée")},
        {QStringLiteral("shop_delete"), Tr3("ActivityLabels", "Boutique supprimée")},
        {QStringLiteral("shop_set_default"), Tr3("ActivityLabels", "Boutique par défaut")},
        {QStringLiteral("shop_maintenance"), Tr3("ActivityLabels", "Maintenance boutique")},
        {QStringLiteral("supplier_create"), Tr3("ActivityLabels", "Fournisseur créé")},
        {QStringLiteral("supplier_update"), Tr3("ActivityLabels", "Fournisseur modifié")},
        {QStringLiteral("supplier_delete"), Tr3("ActivityLabels", "Fournisseur supprimé")},
        {QStringLiteral("stock_adjust"), Tr3("ActivityLabels", "Ajustement stock")},
        {QStringLiteral("alert_ack"), Tr3("ActivityLabels", "Alerte acquittée")},
        {QStringLiteral("global_search"), Tr3("ActivityLabels", "Recherche globale")},
        {QStringLiteral("support_ticket_create"), Tr3("ActivityLabels", "Ticket support créé")},
        {QStringLiteral("support_ticket_update"), Tr3("ActivityLabels", "Ticket support modifié")},
        {QStringLiteral("support_ticket_status"), Tr3("ActivityLabels", "Statut ticket")},
        {QStringLiteral("support_message_create"), Tr3("ActivityLabels", "Message support")},
        {QStringLiteral("notification_mark_read"), Tr3("ActivityLabels", "Notification lue")},
        {QStringLiteral("notifications_mark_all"), Tr3("ActivityLabels", "Notifications lues")},
        {QStringLiteral("activity_journal_pdf"), Tr3("ActivityLabels", "Export journal PDF")},
        {QStringLiteral("report_generate"), Tr3("ActivityLabels", "Rapport généré")},
        {QStringLiteral("accounting_report"), Tr3("ActivityLabels", "Export comptabilité")},
    };
    return table;
}

// Objects and arrays are written as compact JSON, so the result fits the one line of a card. Null
// gives an empty text, which detailsPreview() skips. Numbers keep 15 significant digits: 1500
// reads "1500" and 12.5 reads "12.5".
QString activityValueText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isObject()) return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray()) return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return {};
}
} // namespace

QString ActivityLabels::action(const QString& key) {
    if (key.isEmpty()) return QStringLiteral("—");
    // Both calls return the same static table; an iterator can only be compared with the end of
    // the container it came from.
    const auto it = activityActionTable().constFind(key);
    // The key is copied because replace() works in place. An action missing from the table stays
    // readable: "tax_close" becomes "tax close".
    if (it == activityActionTable().cend()) return QString(key).replace(u'_', u' ');
    return it->text();
}

QString ActivityLabels::source(const QString& source) {
    // "security" is the one value told apart; whatever else comes in, even an empty text, reads as
    // general activity.
    return source == u"security" ? QCoreApplication::translate("ActivityLabels", "Sécurité")
                                 : QCoreApplication::translate("ActivityLabels", "Activité");
}

// Same split as in source(), so label and colour agree. The detail sheet uses this colour for its
// badge, full for the glyph and as a light tint behind it.
QRgb ActivityLabels::sourceColor(const QString& source) { return source == u"security" ? CorvantaPalette::amber500 : CorvantaPalette::indigo500; }

// The first match wins, so the order counts. A security entry gets the shield even for
// "login_failed"; an action naming both product and stock gets the package. The tests look for
// parts of the key and are case-sensitive: "invoice_payment" gives the receipt, while
// "supplier_create" matches none and gets the history icon.
char32_t ActivityLabels::iconFor(const QString& action, const QString& source) {
    if (source == u"security") return LucideIcons::shield;
    if (action.contains(u"login") || action.contains(u"logout")) return LucideIcons::logIn;
    if (action.contains(u"product")) return LucideIcons::package;
    if (action.contains(u"customer")) return LucideIcons::users;
    if (action.contains(u"invoice")) return LucideIcons::receipt;
    if (action.contains(u"page_view")) return LucideIcons::eye;
    if (action.contains(u"search")) return LucideIcons::search;
    if (action.contains(u"stock")) return LucideIcons::warehouse;
    return LucideIcons::history;
}

QString ActivityLabels::detailsPreview(const QJsonObject& entry) {
    const QJsonValue description = entry.value(u"description");
    if (!description.isNull() && !description.isUndefined()) {
        const QString text = activityValueText(description);
        if (!text.isEmpty()) return text;
    }
    const QJsonValue values = entry.value(u"new_values");
    if (values.isObject()) {
        const QJsonObject m = values.toObject();
        // Null counts as absent, so {"page":null,"name":"Stylo"} passes over the page and reads
        // "Stylo".
        auto present = [&m](const char* key) {
            const QJsonValue v = m.value(QLatin1String(key));
            return !v.isNull() && !v.isUndefined();
        };
        // One telling field is enough, and the order of these tests ranks them: an object with
        // both name and amount shows just the name.
        if (present("page")) return QCoreApplication::translate("ActivityLabels", "Page : ") + activityValueText(m.value(u"page"));
        if (present("name")) return activityValueText(m.value(u"name"));
        if (present("query")) return QCoreApplication::translate("ActivityLabels", "Recherche : ") + activityValueText(m.value(u"query"));
        if (present("amount")) return QCoreApplication::translate("ActivityLabels", "Montant : ") + activityValueText(m.value(u"amount"));
        QStringList parts;
        // With none of those fields, up to three pairs are joined in the order of QJsonObject,
        // which sorts its keys. Null and empty values are passed over without using up a place:
        // {"a":1,"b":null,"c":"","d":true,"e":2,"f":3} gives "a: 1 • d: true • e: 2".
        for (auto it = m.begin(); it != m.end() && parts.size() < 3; ++it) {
            if (it->isNull()) continue;
            const QString text = activityValueText(*it);
            if (text.isEmpty()) continue;
            parts << it.key() + QStringLiteral(": ") + text;
        }
        return parts.join(QStringLiteral(" • "));
    }
    if (values.isString()) {
        const QString text = values.toString();
        if (text.isEmpty()) return {};
        // Exactly 80 characters pass whole; 81 or more are cut to 80 and get the ellipsis.
        return text.size() <= 80 ? text : text.left(80) + QStringLiteral("…");
    }
    // Numbers, booleans, arrays and a missing new_values end here; journalCard() leaves an empty
    // preview out of its subtitle.
    return {};
}
