#include "superadmin/pages/enterprises/enterprise_security_tab.h"

#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/widgets/platform_widgets.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct EntSecurityRow {
    const char* title;
    const char* subtitle;
    bool SecurityPolicy::*flag;
};
const EntSecurityRow kEntSecurityRows[] = {
    {"OTP à la connexion", "Code email obligatoire", &SecurityPolicy::loginOtpRequired},
    {"OTP changement email", "Vérification sur la nouvelle adresse", &SecurityPolicy::emailChangeOtpRequired},
    {"OTP changement mot de passe", "Code email avant modification", &SecurityPolicy::passwordChangeOtpRequired},
    {"Alerte connexion par email", "Notification à chaque connexion", &SecurityPolicy::loginAlertEmail},
    {"MFA disponible", "Google Authenticator pour les employés", &SecurityPolicy::mfaAvailable},
    {"MFA obligatoire", "Connexion impossible sans Authenticator", &SecurityPolicy::mfaRequired},
};
} // namespace

EnterpriseSecurityTab::EnterpriseSecurityTab(qint64 enterpriseId, const QString& name, const SecurityPolicy& policy,
                                             std::function<void()> changed, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), policy_(policy), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("enterpriseSecurityTab"));
    // The detail page scrolls; the tab is as tall as its content.
    QWidget* content = this;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* head = new QWidget(content);
    head->setObjectName(QStringLiteral("securityHead"));
    head->setStyleSheet(CorvantaStyle::themed("#securityHead{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @accentSoft,stop:1 @sky100);border-radius:16px}"));
    auto* hl = new QVBoxLayout(head);
    hl->addWidget(sheetHeading(QStringLiteral("🛡 Politique de sécurité"), head));
    hl->addWidget(new QLabel(name, head));
    auto* note = new QLabel(QStringLiteral("Identique aux réglages Paramètres → Sécurité de l’app entreprise."), head);
    note->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
    note->setWordWrap(true);
    hl->addWidget(note);
    col->addWidget(head);
    messageBox_ = new QLabel(content);
    messageBox_->setObjectName(QStringLiteral("securityMessage"));
    messageBox_->setWordWrap(true);
    col->addWidget(messageBox_);
    int i = 0;
    for (const EntSecurityRow& row : kEntSecurityRows) {
        auto* card = new PlatformWhiteCard(content, 14);
        auto* rl = new QHBoxLayout(card);
        rl->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
        auto* texts = new QVBoxLayout;
        auto* t = new QLabel(QString::fromUtf8(row.title), card);
        t->setStyleSheet("font-weight:700");
        auto* s = new QLabel(QString::fromUtf8(row.subtitle), card);
        s->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
        texts->addWidget(t);
        texts->addWidget(s);
        rl->addLayout(texts, 1);
        auto* sw = new QCheckBox(card);
        sw->setObjectName(QStringLiteral("securitySwitch%1").arg(i));
        sw->setAccessibleName(QString::fromUtf8(row.title));
        connect(sw, &QCheckBox::clicked, this, [this, i](bool on) { flip(i, on); });
        rl->addWidget(sw);
        switches_ << sw;
        col->addWidget(card);
        ++i;
    }
    saveButton_ = new CorvantaButton(QStringLiteral("Enregistrer la politique"), CorvantaButton::Look::filled,
                                     CorvantaRole::color(CorvantaRole::accent), content);
    saveButton_->setObjectName(QStringLiteral("securitySaveAll"));
    connect(saveButton_, &QPushButton::clicked, this, &EnterpriseSecurityTab::saveAll);
    col->addWidget(saveButton_);
    refresh();
}

void EnterpriseSecurityTab::refresh() {
    for (int i = 0; i < switches_.size(); ++i) {
        switches_[i]->setChecked(policy_.*kEntSecurityRows[i].flag);
        switches_[i]->setEnabled(!saving_ && (i != 5 || policy_.mfaAvailable));
    }
    messageBox_->setVisible(!message_.isEmpty());
    messageBox_->setText(message_);
    messageBox_->setStyleSheet(CorvantaStyle::themed(succeeded_.value_or(false)
                                   ? "background:@statusSuccessBg;border:1px solid @emerald500;color:@statusSuccessFg;border-radius:10px;padding:@space.sm"
                                   : "background:@statusDangerBg;border:1px solid @markDanger;color:@red700;border-radius:10px;padding:@space.sm"));
    saveButton_->setEnabled(!saving_);
    saveButton_->setText(saving_ ? QStringLiteral("Enregistrement…") : QStringLiteral("Enregistrer la politique"));
}

void EnterpriseSecurityTab::flip(int row, bool on) {
    if (saving_ || row < 0 || row >= 6) return refresh();
    SecurityPolicy next = policy_;
    next.*kEntSecurityRows[row].flag = on;
    if (row == 4 && !on) next.mfaRequired = false;
    apply(next, QString::fromUtf8(kEntSecurityRows[row].title));
}

void EnterpriseSecurityTab::apply(const SecurityPolicy& next, const QString& title) {
    if (saving_) return;
    const SecurityPolicy before = policy_;
    policy_ = next;
    saving_ = true;
    message_.clear();
    refresh();
    QPointer<EnterpriseSecurityTab> self(this);
    PlatformEnterprisesApi::instance().saveSecurityPolicy(id_, next, this, [self, before, title](ApiActionResult r) {
        if (!self) return;
        const QString text = r.success ? title + QStringLiteral(" appliqué")
                                       : (r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Échec sauvegarde"));
        self->saving_ = false;
        self->succeeded_ = r.success;
        self->message_ = text;
        if (!r.success) self->policy_ = before;
        self->refresh();
        if (r.success) Snack::success(self, text);
        else Snack::failure(self, text);
        if (r.success && self->changed_) self->changed_();
    });
}

void EnterpriseSecurityTab::saveAll() {
    if (saving_) return;
    saving_ = true;
    message_.clear();
    refresh();
    QPointer<EnterpriseSecurityTab> self(this);
    PlatformEnterprisesApi::instance().saveSecurityPolicy(id_, policy_, this, [self](ApiActionResult r) {
        if (!self) return;
        self->saving_ = false;
        self->succeeded_ = r.success;
        self->message_ = r.success ? (r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Politique enregistrée"))
                                   : (r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        self->refresh();
        if (r.success && self->changed_) self->changed_();
    });
}
