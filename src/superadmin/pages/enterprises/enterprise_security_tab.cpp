/*
 * Builds a settings panel for one enterprise's security policy from a table of switches and saves
 * it through the platform API. The policy's JSON fills the panel, and the save step turns the form
 * back into a policy. policy_ is replaced only when that save succeeds. The panel's finished
 * signal then brings the snack for a single switch and the owner's changed_ callback. Users who
 * are not super administrators get the same switches, disabled.
 */
#include "superadmin/pages/enterprises/enterprise_security_tab.h"

#include "app/kit/settings_panel.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/services/platform_role.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
struct EntSecurityRow {
    const char* key;
    const char* title;
    const char* subtitle;
};
// Each key is both the field's name and the key in the policy's JSON, so it has to match what
// SecurityPolicy reads and writes. The rows are added to the panel in this order.
const EntSecurityRow kEntSecurityRows[] = {
    {"login_otp_required", "OTP à la connexion", "Code email obligatoire"},
    {"email_change_otp_required", "OTP changement email", "Vérification sur la nouvelle adresse"},
    {"password_change_otp_required", "OTP changement mot de passe", "Code email avant modification"},
    {"login_alert_email", "Alerte connexion par email", "Notification à chaque connexion"},
    {"mfa_available", "MFA disponible", "Google Authenticator pour les employés"},
    {"mfa_required", "MFA obligatoire", "Connexion impossible sans Authenticator"},
};
bool entSecurityFlag(const FormValues& v, const char* key) { return v.value(QLatin1String(key)).toBool(); }
} // namespace

EnterpriseSecurityTab::EnterpriseSecurityTab(qint64 enterpriseId, const QString& name, const SecurityPolicy& policy,
                                             std::function<void()> changed, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), policy_(policy), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("enterpriseSecurityTab"));
    SettingsSpec s;
    s.name = QStringLiteral("security");
    s.embedded = true;
    s.icon = LucideIcons::shieldCheck;
    s.title = Tr3::untranslated(u"Politique de sécurité");
    s.subtitle = Tr3::untranslated(name + QStringLiteral(" — identique aux réglages Paramètres → Sécurité de l’app entreprise."));
    s.fieldPrefix = s.name;
    s.messageName = QStringLiteral("securityMessage");
    s.showRevert = false;
    s.values = policy_.toJson();
    for (const EntSecurityRow& row : kEntSecurityRows) {
        FieldSpec f = FieldSpec::toggle(QLatin1String(row.key), Tr3::untranslated(QString::fromUtf8(row.title)));
        f.hint = Tr3::untranslated(QString::fromUtf8(row.subtitle));
        s.fields << f;
    }
    // Required only while offered; no longer offered: no longer required.
    s.enabledWhen.insert(QStringLiteral("mfa_required"), [](const FormValues& v) { return entSecurityFlag(v, "mfa_available"); });
    // The company's sign-in policy is a super administrator's to change: support reads it.
    if (!platformIsSuperAdmin()) {
        // Must come after the mfa_required rule above: inserting under the same key replaces it.
        // Otherwise that switch would stay usable for support whenever mfa_available is on.
        for (const EntSecurityRow& row : kEntSecurityRows)
            s.enabledWhen.insert(QLatin1String(row.key), [](const FormValues&) { return false; });
        s.ownSave = false;
        s.subtitle = Tr3::untranslated(name + QStringLiteral(" — réservé aux Super Admin."));
    }
    s.changed = [](SettingsPanel& panel, const QString& key) {
        // With both switches on, turning mfa_available off sets mfa_required to false. Turning it
        // on again doesn't bring the requirement back. Setting mfa_required can't loop here,
        // because the key no longer matches.
        if (key == u"mfa_available" && !entSecurityFlag(panel.values(), "mfa_available")) panel.setValue(QStringLiteral("mfa_required"), false);
    };
    // Each switch is saved the moment it is flipped; the button sends the whole policy again.
    s.applyEach = true;
    s.saveWhenClean = true;
    s.answerMessageWins = true;
    s.saveLabel = Tr3::untranslated(u"Enregistrer la politique");
    s.saveIcon = LucideIcons::save;
    s.savedText = Tr3::untranslated(u"Politique enregistrée");
    s.failureText = Tr3::untranslated(u"Échec sauvegarde");
    s.appliedText = [](const QString& key) {
        // Finds the switch's title for the message, as in "MFA disponible appliqué". An unknown
        // key gives an empty text.
        for (const EntSecurityRow& row : kEntSecurityRows)
            if (key == QLatin1String(row.key)) return QString::fromUtf8(row.title) + QStringLiteral(" appliqué");
        return QString();
    };
    QPointer<EnterpriseSecurityTab> self(this);
    s.save = [self](const FormValues& v, QObject* receiver, FormSpec::Done done) {
        if (!self) return;
        // The whole form is sent even for one flipped switch, so the policy is replaced as a unit.
        const SecurityPolicy next = SecurityPolicy::fromJson(v.body());
        PlatformEnterprisesApi::instance().saveSecurityPolicy(self->id_, next, receiver, [self, next, done](ApiActionResult r) {
            // A failed save leaves policy_ alone, so policy() keeps returning the last one
            // accepted. done is called in both cases, even if the tab has gone meanwhile.
            if (self && r.success) self->policy_ = next;
            done(r);
        });
    };
    panel_ = new SettingsPanel(std::move(s));
    connect(panel_, &SettingsPanel::finished, this, [this](const QString& key, bool success, const QString& message) {
        // A switch applied at once is also said over the page.
        if (!key.isEmpty()) {
            // Only a result that carries a switch's key gets a snack here.
            if (success) Snack::success(this, message);
            else Snack::failure(this, message);
        }
        // Runs after a successful save with or without a key. The test is needed because calling
        // an empty std::function throws.
        if (success && changed_) changed_();
    });
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(panel_);
}

bool EnterpriseSecurityTab::isSaving() const { return panel_->isSaving(); }
