#include "app/pages/profile/delete_account_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

using R = CorvantaRole;

QLabel* deleteText(const QString& text, int size, QFont::Weight weight, QRgb color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(corvantaBodyFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}

// A confirmation row: red border once ticked, light grey before.
QCheckBox* deleteCheckRow(const QString& name, const QString& text, QVBoxLayout* col, QWidget* parent) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 14).withBorder(QColor(R::borderSubtle), 1), parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    auto* check = new QCheckBox(box);
    check->setObjectName(name);
    auto* label = deleteText(text, 13, QFont::Normal, R::textPrimary, box);
    row->addWidget(check, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    QObject::connect(check, &QCheckBox::toggled, box, [box](bool on) {
        box->setDecoration(CorvantaDecoration::filled(QColor(R::surfaceCard), 14)
                               .withBorder(QColor(on ? CorvantaColors::danger : R::borderSubtle), on ? 1.5 : 1));
    });
    col->addWidget(box);
    return check;
}

} // namespace

DeleteAccountScreen::DeleteAccountScreen(const AccountDeleteInfo& info, const QString& email, QWidget* parent)
    : QWidget(parent), info_(info), email_(email) {
    setObjectName(QStringLiteral("deleteAccountScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(R::surfacePage));
    setPalette(pal);
    const bool company = info_.deletesEnterprise();
    const QString name = info_.enterpriseName;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("deleteAccountClose"));
    closeButton->setAutoRaise(true);
    closeButton->setFont(corvantaIconFont(20));
    closeButton->setText(lucideGlyph(LucideIcons::x));
    auto* title = new QLabel(QCoreApplication::translate("DeleteAccountScreen", "Supprimer mon compte"), this);
    title->setFont(corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold));
    bar->addWidget(closeButton);
    bar->addWidget(title, 1);
    root->addLayout(bar);
    // Closing is possible at any time; a late answer is then dropped.
    connect(closeButton, &QToolButton::clicked, this, &DeleteAccountScreen::close);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::xl);
    auto* holder = new QWidget(content);
    holder->setMaximumWidth(640);
    outer->addStretch(1);
    outer->addWidget(holder, 100);
    outer->addStretch(1);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::md);

    auto* header = new CorvantaBox(CorvantaDecoration::filled(QColor(R::statusDangerBg), 18).withBorder(QColor(CorvantaAuthColors::errorBorder), 1),
                                   holder);
    auto* hc = new QHBoxLayout(header);
    hc->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus);
    hc->setSpacing(CorvantaSpace::md);
    hc->addWidget(corvantaIcon(LucideIcons::triangleAlert, 26, QColor(CorvantaColors::danger), header), 0, Qt::AlignTop);
    auto* ht = new QVBoxLayout;
    ht->addWidget(deleteText(QCoreApplication::translate("DeleteAccountScreen", "Action définitive"), 15, QFont::Bold,
                             R::statusDangerFg, header));
    const QString message =
        company ? QCoreApplication::translate("DeleteAccountScreen", "Vous allez supprimer l'entreprise « ") + name +
                      QCoreApplication::translate("DeleteAccountScreen", " » et votre compte administrateur.")
                : QCoreApplication::translate("DeleteAccountScreen", "Vous allez supprimer uniquement votre compte employé Corvanta.");
    auto* hm = deleteText(message, 13, QFont::Normal, R::textPrimary, header);
    hm->setObjectName(QStringLiteral("deleteAccountMessage"));
    ht->addWidget(hm);
    hc->addLayout(ht, 1);
    col->addWidget(header);

    col->addWidget(deleteText(QCoreApplication::translate("DeleteAccountScreen", "Ce qui sera perdu"), 14, QFont::Bold,
                              R::textPrimary, holder));
    auto* lost = new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 16).withBorder(QColor(CorvantaAuthColors::errorBorder), 1),
                                 holder);
    lost->setObjectName(QStringLiteral("deleteAccountWarnings"));
    auto* lc = new QVBoxLayout(lost);
    lc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    lc->setSpacing(CorvantaSpace::sm);
    QStringList warnings = info_.warnings;
    if (warnings.isEmpty())
        warnings = company ? QStringList{QCoreApplication::translate("DeleteAccountScreen", "L'entreprise et toutes les données seront archivées."),
                                         QCoreApplication::translate("DeleteAccountScreen", "Tous les employés perdront l'accès.")}
                           : QStringList{QCoreApplication::translate("DeleteAccountScreen", "Votre accès personnel sera désactivé."),
                                         QCoreApplication::translate("DeleteAccountScreen", "Les données de l'entreprise restent pour les autres utilisateurs.")};
    for (const QString& w : warnings) {
        auto* row = new QHBoxLayout;
        row->setSpacing(CorvantaSpace::sm);
        row->addWidget(corvantaIcon(LucideIcons::circleAlert, 14, QColor(CorvantaColors::danger), lost), 0, Qt::AlignTop);
        row->addWidget(deleteText(w, 13, QFont::Normal, R::textPrimary, lost), 1);
        lc->addLayout(row);
    }
    col->addWidget(lost);

    col->addWidget(deleteText(QCoreApplication::translate("DeleteAccountScreen", "Confirmations obligatoires"), 14,
                              QFont::Bold, R::textPrimary, holder));
    irreversible_ = deleteCheckRow(QStringLiteral("deleteConfirmIrreversible"),
                                   QCoreApplication::translate("DeleteAccountScreen", "Je comprends que cette action est irréversible."),
                                   col, holder);
    dataLoss_ = deleteCheckRow(
        QStringLiteral("deleteConfirmDataLoss"),
        company ? QCoreApplication::translate("DeleteAccountScreen", "J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.")
                : QCoreApplication::translate("DeleteAccountScreen", "J'accepte de perdre mon accès et mes données personnelles liées à ce compte."),
        col, holder);
    if (company)
        enterpriseLoss_ = deleteCheckRow(
            QStringLiteral("deleteConfirmEnterpriseLoss"),
            QCoreApplication::translate("DeleteAccountScreen", "Je confirme la suppression de l'entreprise « ") +
                name +
                QCoreApplication::translate("DeleteAccountScreen", " » pour tous les utilisateurs."),
            col, holder);
    for (QCheckBox* c : {irreversible_, dataLoss_, enterpriseLoss_})
        if (c) connect(c, &QCheckBox::toggled, this, &DeleteAccountScreen::refresh);

    auto* notice = deleteText(QCoreApplication::translate("DeleteAccountScreen", "Après validation, un code à 6 chiffres sera envoyé à ") +
                                  email_ +
                                  QCoreApplication::translate("DeleteAccountScreen", ". La suppression n'aura lieu qu'après saisie du code."),
                              12, QFont::Normal, R::textMuted, holder);
    notice->setObjectName(QStringLiteral("deleteAccountNotice"));
    col->addWidget(notice);
    errorLabel_ = deleteText(QString(), 13, QFont::DemiBold, CorvantaAuthColors::errorText, holder);
    errorLabel_->setObjectName(QStringLiteral("deleteAccountError"));
    col->addWidget(errorLabel_);
    confirm_ = new CorvantaButton(QString(), CorvantaButton::Look::filled, QColor(CorvantaColors::danger), holder);
    confirm_->setObjectName(QStringLiteral("deleteAccountConfirm"));
    confirm_->setMetrics(50, 14);
    confirm_->setLeadingIcon(LucideIcons::trash);
    col->addWidget(confirm_);
    cancel_ = new QPushButton(QCoreApplication::translate("DeleteAccountScreen", "Annuler"), holder);
    cancel_->setObjectName(QStringLiteral("deleteAccountCancel"));
    cancel_->setFlat(true);
    col->addWidget(cancel_, 0, Qt::AlignHCenter);
    col->addStretch(1);
    connect(confirm_, &QPushButton::clicked, this, &DeleteAccountScreen::startDeletion);
    connect(cancel_, &QPushButton::clicked, this, &DeleteAccountScreen::close);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
    refresh();
}

DeleteAccountScreen* DeleteAccountScreen::open(QWidget* context, const AccountDeleteInfo& info, const QString& email) {
    auto* screen = new DeleteAccountScreen(info, email);
    PageStack::push(context, screen);
    return screen;
}

DeleteAccountScreen::ToWelcome& DeleteAccountScreen::toWelcome() {
    static ToWelcome go;
    return go;
}

bool DeleteAccountScreen::allRequiredChecked() const {
    return irreversible_->isChecked() && dataLoss_->isChecked() && (!enterpriseLoss_ || enterpriseLoss_->isChecked());
}

void DeleteAccountScreen::close() { PageStack::pop(this); }

void DeleteAccountScreen::refresh() {
    errorLabel_->setText(error_.value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
    confirm_->setText(busy_ ? QCoreApplication::translate("DeleteAccountScreen", "Suppression en cours…")
                            : QCoreApplication::translate("DeleteAccountScreen", "Confirmer et recevoir le code"));
    confirm_->setBusy(busy_);
    confirm_->setEnabled(allRequiredChecked() && !busy_);
    cancel_->setEnabled(!busy_);
}

void DeleteAccountScreen::startDeletion() {
    if (!allRequiredChecked() || busy_) return;
    busy_ = true;
    error_.reset();
    refresh();
    QPointer<DeleteAccountScreen> self(this);
    AccountApi::sendProfileOtp(QStringLiteral("account_delete"), QString(), this, [self](ApiActionResult sent) {
        if (!self) return;
        if (!sent.success) {
            self->busy_ = false;
            const QString e = sent.error.value_or(QString());
            self->error_ = e.isEmpty() ? QCoreApplication::translate("DeleteAccountScreen", "Impossible d'envoyer le code par email")
                                       : e;
            return self->refresh();
        }
        const QString address = sent.data ? ApiRead::text(*sent.data, QStringLiteral("email")).value_or(self->email_) : self->email_;
        OtpCodeDialog::show(
            self,
            [](QObject* rx, std::function<void(bool)> done) {
                AccountApi::sendProfileOtp(QStringLiteral("account_delete"), QString(), rx,
                                           [done](ApiActionResult r) { done(r.success); });
            },
            [address](const QString& code, QObject* rx, std::function<void(std::optional<QString>)> done) {
                AccountApi::verifyOtpCode(code, address, QStringLiteral("account_delete"), rx, done);
            },
            address,
            QCoreApplication::translate("DeleteAccountScreen", "Saisissez le code envoyé à votre adresse email."),
            QCoreApplication::translate("DeleteAccountScreen", "Confirmer la suppression"),
            [self](std::optional<QString> code) {
                if (!self) return;
                if (!code) {
                    // Left without a code: nothing is sent, no error, the boxes stay ticked.
                    self->busy_ = false;
                    return self->refresh();
                }
                const bool enterprise = self->enterpriseLoss_ && self->enterpriseLoss_->isChecked();
                AccountApi::deleteAccount(self->irreversible_->isChecked(), self->dataLoss_->isChecked(), enterprise, *code, self,
                                          [self](ApiActionResult r) {
                                              if (!self) return;
                                              self->busy_ = false;
                                              if (!r.success) {
                                                  const QString e = r.error.value_or(QString());
                                                  self->error_ = e.isEmpty() ? QCoreApplication::translate("DeleteAccountScreen", "Suppression impossible")
                                                                             : e;
                                                  return self->refresh();
                                              }
                                              const QString m = r.message.value_or(QString());
                                              const QString text = m.isEmpty() ? QCoreApplication::translate("DeleteAccountScreen", "Compte supprimé")
                                                                               : m;
                                              // The session is gone: nothing before the welcome screen stays reachable.
                                              QWidget* welcome = toWelcome() ? toWelcome()(self) : nullptr;
                                              if (welcome)
                                                  CorvantaSnackBar::show(welcome, text,
                                                                         {CorvantaSnackBar::standardDurationMs,
                                                                          QColor(CorvantaKitColors::emeraldDeep)});
                                          });
            });
    });
}
