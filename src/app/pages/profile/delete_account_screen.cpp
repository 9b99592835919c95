#include "app/pages/profile/delete_account_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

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
    auto* title = new QLabel(AppLocalizations::text(u"Delete my account", u"Supprimer mon compte", u"Hesabımı sil"), this);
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
    ht->addWidget(deleteText(AppLocalizations::text(u"Permanent action", u"Action définitive", u"Kalıcı eylem"), 15, QFont::Bold,
                             R::statusDangerFg, header));
    const QString message =
        company ? AppLocalizations::text(u"You are about to delete the company « ", u"Vous allez supprimer l'entreprise « ", u"« ") + name +
                      AppLocalizations::text(u" » and your administrator account.", u" » et votre compte administrateur.",
                                             u" » şirketini ve yönetici hesabınızı silmek üzeresiniz.")
                : AppLocalizations::text(u"You are about to delete only your Corvanta employee account.",
                                         u"Vous allez supprimer uniquement votre compte employé Corvanta.",
                                         u"Yalnızca Corvanta çalışan hesabınızı silmek üzeresiniz.");
    auto* hm = deleteText(message, 13, QFont::Normal, R::textPrimary, header);
    hm->setObjectName(QStringLiteral("deleteAccountMessage"));
    ht->addWidget(hm);
    hc->addLayout(ht, 1);
    col->addWidget(header);

    col->addWidget(deleteText(AppLocalizations::text(u"What will be lost", u"Ce qui sera perdu", u"Ne kaybolacak"), 14, QFont::Bold,
                              R::textPrimary, holder));
    auto* lost = new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 16).withBorder(QColor(CorvantaAuthColors::errorBorder), 1),
                                 holder);
    lost->setObjectName(QStringLiteral("deleteAccountWarnings"));
    auto* lc = new QVBoxLayout(lost);
    lc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    lc->setSpacing(CorvantaSpace::sm);
    QStringList warnings = info_.warnings;
    if (warnings.isEmpty())
        warnings = company ? QStringList{AppLocalizations::text(u"The company and all data will be archived.",
                                                                u"L'entreprise et toutes les données seront archivées.",
                                                                u"Şirket ve tüm veriler arşivlenecektir."),
                                         AppLocalizations::text(u"All employees will lose access.", u"Tous les employés perdront l'accès.",
                                                                u"Tüm çalışanlar erişimi kaybedecek.")}
                           : QStringList{AppLocalizations::text(u"Your personal access will be disabled.",
                                                                u"Votre accès personnel sera désactivé.",
                                                                u"Kişisel erişiminiz devre dışı bırakılacak."),
                                         AppLocalizations::text(u"Company data remains for other users.",
                                                                u"Les données de l'entreprise restent pour les autres utilisateurs.",
                                                                u"Şirket verileri diğer kullanıcılar için kalır.")};
    for (const QString& w : warnings) {
        auto* row = new QHBoxLayout;
        row->setSpacing(CorvantaSpace::sm);
        row->addWidget(corvantaIcon(LucideIcons::circleAlert, 14, QColor(CorvantaColors::danger), lost), 0, Qt::AlignTop);
        row->addWidget(deleteText(w, 13, QFont::Normal, R::textPrimary, lost), 1);
        lc->addLayout(row);
    }
    col->addWidget(lost);

    col->addWidget(deleteText(AppLocalizations::text(u"Required confirmations", u"Confirmations obligatoires", u"Gerekli onaylar"), 14,
                              QFont::Bold, R::textPrimary, holder));
    irreversible_ = deleteCheckRow(QStringLiteral("deleteConfirmIrreversible"),
                                   AppLocalizations::text(u"I understand this action is irreversible.",
                                                          u"Je comprends que cette action est irréversible.",
                                                          u"Bu eylemin geri döndürülemez olduğunu anlıyorum."),
                                   col, holder);
    dataLoss_ = deleteCheckRow(
        QStringLiteral("deleteConfirmDataLoss"),
        company ? AppLocalizations::text(
                      u"I accept losing all my data, my company's data, shops, sales, customers, employees, and files.",
                      u"J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.",
                      u"Tüm verilerimi, şirketimin verilerini, mağazalarını, satışlarını, müşterilerini, çalışanlarını ve dosyalarını kaybetmeyi kabul ediyorum.")
                : AppLocalizations::text(u"I accept losing my access and personal data linked to this account.",
                                         u"J'accepte de perdre mon accès et mes données personnelles liées à ce compte.",
                                         u"Bu hesaba bağlı erişimimi ve kişisel verilerimi kaybetmeyi kabul ediyorum."),
        col, holder);
    if (company)
        enterpriseLoss_ = deleteCheckRow(
            QStringLiteral("deleteConfirmEnterpriseLoss"),
            AppLocalizations::text(u"I confirm deletion of the company « ", u"Je confirme la suppression de l'entreprise « ",
                                   u"Tüm kullanıcılar için « ") +
                name +
                AppLocalizations::text(u" » for all users.", u" » pour tous les utilisateurs.", u" » şirketinin silinmesini onaylıyorum."),
            col, holder);
    for (QCheckBox* c : {irreversible_, dataLoss_, enterpriseLoss_})
        if (c) connect(c, &QCheckBox::toggled, this, &DeleteAccountScreen::refresh);

    auto* notice = deleteText(AppLocalizations::text(u"After confirmation, a 6-digit code will be sent to ",
                                                     u"Après validation, un code à 6 chiffres sera envoyé à ", u"Onaylandıktan sonra ") +
                                  email_ +
                                  AppLocalizations::text(u". Deletion only happens after you enter the code.",
                                                         u". La suppression n'aura lieu qu'après saisie du code.",
                                                         u" numarasına 6 haneli bir kod gönderilecektir. Silme işlemi yalnızca kodu girdikten sonra gerçekleşir."),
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
    cancel_ = new QPushButton(AppLocalizations::text(u"Cancel", u"Annuler", u"İptal"), holder);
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
    confirm_->setText(busy_ ? AppLocalizations::text(u"Deleting…", u"Suppression en cours…", u"Siliniyor…")
                            : AppLocalizations::text(u"Confirm and receive code", u"Confirmer et recevoir le code",
                                                     u"Kodu onaylayın ve alın"));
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
            self->error_ = e.isEmpty() ? AppLocalizations::text(u"Unable to send the code by email", u"Impossible d'envoyer le code par email",
                                                                u"Kod e-postayla gönderilemiyor")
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
            AppLocalizations::text(u"Enter the code sent to your email address.", u"Saisissez le code envoyé à votre adresse email.",
                                   u"E-posta adresinize gönderilen kodu girin."),
            AppLocalizations::text(u"Confirm deletion", u"Confirmer la suppression", u"Silmeyi onayla"),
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
                                                  self->error_ = e.isEmpty() ? AppLocalizations::text(u"Unable to delete account",
                                                                                                      u"Suppression impossible",
                                                                                                      u"Hesap silinemiyor")
                                                                             : e;
                                                  return self->refresh();
                                              }
                                              const QString m = r.message.value_or(QString());
                                              const QString text = m.isEmpty() ? AppLocalizations::text(u"Account deleted", u"Compte supprimé",
                                                                                                        u"Hesap silindi")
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
