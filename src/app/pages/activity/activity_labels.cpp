#include "app/pages/activity/activity_labels.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <QJsonDocument>

namespace {
struct ActivityLabelTexts {
    const char16_t* en;
    const char16_t* fr;
    const char16_t* tr;
};

const QHash<QString, ActivityLabelTexts>& activityActionTable() {
    static const QHash<QString, ActivityLabelTexts> table = {
        {QStringLiteral("page_view"), {u"Page view", u"Visite de page", u"Sayfa görünümü"}},
        {QStringLiteral("login"), {u"Sign-in", u"Connexion", u"Oturum aç"}},
        {QStringLiteral("logout"), {u"Sign-out", u"Déconnexion", u"Oturumu kapat"}},
        {QStringLiteral("login_success"), {u"Sign-in successful", u"Connexion réussie", u"Oturum açma başarılı"}},
        {QStringLiteral("login_failed"), {u"Sign-in failed", u"Échec connexion", u"Oturum açma başarısız oldu"}},
        {QStringLiteral("login_error"), {u"Sign-in error", u"Erreur connexion", u"Oturum açma hatası"}},
        {QStringLiteral("inscription_success"), {u"Company registration", u"Inscription entreprise", u"Şirket kaydı"}},
        {QStringLiteral("inscription_failed"), {u"Registration failed", u"Échec inscription", u"Kayıt başarısız oldu"}},
        {QStringLiteral("registration"), {u"New registration", u"Nouvelle inscription", u"Yeni kayıt"}},
        {QStringLiteral("registration_failed"), {u"Registration failed", u"Échec inscription", u"Kayıt başarısız oldu"}},
        {QStringLiteral("password_reset_request"), {u"Password reset request", u"Demande réinitialisation", u"Şifre sıfırlama talebi"}},
        {QStringLiteral("password_reset"), {u"Password reset", u"Mot de passe réinitialisé", u"Şifre sıfırlama"}},
        {QStringLiteral("product_create"), {u"Product created", u"Produit créé", u"Ürün oluşturuldu"}},
        {QStringLiteral("product_update"), {u"Product updated", u"Produit modifié", u"Ürün güncellendi"}},
        {QStringLiteral("product_delete"), {u"Product deleted", u"Produit supprimé", u"Ürün silindi"}},
        {QStringLiteral("customer_create"), {u"Customer created", u"Client créé", u"Müşteri oluşturuldu"}},
        {QStringLiteral("customer_update"), {u"Customer updated", u"Client modifié", u"Müşteri güncellendi"}},
        {QStringLiteral("customer_delete"), {u"Customer deleted", u"Client supprimé", u"Müşteri silindi"}},
        {QStringLiteral("customer_payment"), {u"Customer payment", u"Paiement client", u"Müşteri ödemesi"}},
        {QStringLiteral("invoice_create"), {u"Invoice created", u"Facture créée", u"Fatura oluşturuldu"}},
        {QStringLiteral("invoice_update"), {u"Invoice updated", u"Facture modifiée", u"Fatura güncellendi"}},
        {QStringLiteral("invoice_delete"), {u"Invoice deleted", u"Facture supprimée", u"Fatura silindi"}},
        {QStringLiteral("invoice_payment"), {u"Invoice payment", u"Paiement facture", u"Fatura ödemesi"}},
        {QStringLiteral("invoice_generate_from_sale"), {u"Invoice from sale", u"Facture depuis vente", u"Satıştan fatura"}},
        {QStringLiteral("expense_create"), {u"Expense recorded", u"Dépense enregistrée", u"Gider kaydedildi"}},
        {QStringLiteral("journal_entry_create"), {u"Journal entry", u"Écriture comptable", u"Günlük girişi"}},
        {QStringLiteral("account_create"), {u"Account created", u"Compte créé", u"Hesap oluşturuldu"}},
        {QStringLiteral("account_update"), {u"Account updated", u"Compte modifié", u"Hesap güncellendi"}},
        {QStringLiteral("employee_create"), {u"Employee created", u"Employé créé", u"Çalışan oluşturuldu"}},
        {QStringLiteral("employee_update"), {u"Employee updated", u"Employé modifié", u"Çalışan güncellendi"}},
        {QStringLiteral("employee_delete"), {u"Employee deleted", u"Employé supprimé", u"Çalışan silindi"}},
        {QStringLiteral("employee_toggle"), {u"Employee enabled/disabled", u"Employé activé/désactivé", u"Çalışan etkin/devre dışı"}},
        {QStringLiteral("shop_create"), {u"Shop created", u"Boutique créée", u"Mağaza oluşturuldu"}},
        {QStringLiteral("shop_update"), {u"Shop updated", u"Boutique modifiée", u"Mağaza güncellendi"}},
        {QStringLiteral("shop_delete"), {u"Shop deleted", u"Boutique supprimée", u"Mağaza silindi"}},
        {QStringLiteral("shop_set_default"), {u"Default shop", u"Boutique par défaut", u"Varsayılan mağaza"}},
        {QStringLiteral("shop_maintenance"), {u"Shop maintenance", u"Maintenance boutique", u"Mağaza bakımı"}},
        {QStringLiteral("supplier_create"), {u"Supplier created", u"Fournisseur créé", u"Tedarikçi oluşturuldu"}},
        {QStringLiteral("supplier_update"), {u"Supplier updated", u"Fournisseur modifié", u"Tedarikçi güncellendi"}},
        {QStringLiteral("supplier_delete"), {u"Supplier deleted", u"Fournisseur supprimé", u"Tedarikçi silindi"}},
        {QStringLiteral("stock_adjust"), {u"Stock adjustment", u"Ajustement stock", u"Stok ayarı"}},
        {QStringLiteral("alert_ack"), {u"Alert acknowledged", u"Alerte acquittée", u"Uyarı onaylandı"}},
        {QStringLiteral("global_search"), {u"Global search", u"Recherche globale", u"Küresel arama"}},
        {QStringLiteral("support_ticket_create"), {u"Support ticket created", u"Ticket support créé", u"Destek bileti oluşturuldu"}},
        {QStringLiteral("support_ticket_update"), {u"Support ticket updated", u"Ticket support modifié", u"Destek bileti güncellendi"}},
        {QStringLiteral("support_ticket_status"), {u"Ticket status", u"Statut ticket", u"Bilet durumu"}},
        {QStringLiteral("support_message_create"), {u"Support message", u"Message support", u"Destek mesajı"}},
        {QStringLiteral("notification_mark_read"), {u"Notification read", u"Notification lue", u"Bildirim okundu"}},
        {QStringLiteral("notifications_mark_all"), {u"All notifications read", u"Notifications lues", u"Tüm bildirimler okundu"}},
        {QStringLiteral("activity_journal_pdf"), {u"Activity log PDF export", u"Export journal PDF", u"Etkinlik günlüğü PDF'sini dışa aktarma"}},
        {QStringLiteral("report_generate"), {u"Report generated", u"Rapport généré", u"Rapor oluşturuldu"}},
        {QStringLiteral("accounting_report"), {u"Accounting export", u"Export comptabilité", u"Muhasebe ihracatı"}},
    };
    return table;
}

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
    const auto it = activityActionTable().constFind(key);
    if (it == activityActionTable().cend()) return QString(key).replace(u'_', u' ');
    return AppLocalizations::text(it->en, it->fr, it->tr);
}

QString ActivityLabels::source(const QString& source) {
    return source == u"security" ? AppLocalizations::text(u"Security", u"Sécurité", u"Güvenlik")
                                 : AppLocalizations::text(u"Activity", u"Activité", u"Etkinlik");
}

QRgb ActivityLabels::sourceColor(const QString& source) { return source == u"security" ? CorvantaPalette::amber500 : CorvantaPalette::indigo500; }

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
        auto present = [&m](const char* key) {
            const QJsonValue v = m.value(QLatin1String(key));
            return !v.isNull() && !v.isUndefined();
        };
        if (present("page")) return AppLocalizations::text(u"Page: ", u"Page : ", u"Sayfa: ") + activityValueText(m.value(u"page"));
        if (present("name")) return activityValueText(m.value(u"name"));
        if (present("query")) return AppLocalizations::text(u"Search: ", u"Recherche : ", u"Arama: ") + activityValueText(m.value(u"query"));
        if (present("amount")) return AppLocalizations::text(u"Amount: ", u"Montant : ", u"Tutar: ") + activityValueText(m.value(u"amount"));
        QStringList parts;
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
        return text.size() <= 80 ? text : text.left(80) + QStringLiteral("…");
    }
    return {};
}
