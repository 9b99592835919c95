#include "app/pages/profile/profile_security_panel.h"

#include "app/kit/form_sheet.h"
#include "app/kit/qr_code.h"
#include "app/kit/sheet.h"
#include "app/pages/profile/delete_account_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using R = CorvantaRole;

QString securityError(const std::optional<QString>& error) {
    const QString e = error.value_or(QString());
    return e.isEmpty() ? AppLocalizations::text(u"Error", u"Erreur", u"Hata") : e;
}

void securitySnack(QWidget* context, const QString& text, bool success = false) {
    CorvantaSnackBar::Options o;
    if (success) o.background = QColor(CorvantaPalette::materialGreen700);
    CorvantaSnackBar::show(context, text, o);
}

QLabel* securityText(const QString& text, int size, QFont::Weight weight, QRgb color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(corvantaBodyFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}

// A tappable card: a tinted square icon, a bold title, a grey line, a chevron.
CorvantaTapBox* securityTile(const QString& name, char32_t icon, QRgb tint, const QString& title, const QString& line,
                             QWidget* parent) {
    auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 16).withBorder(QColor(R::borderSubtle), 1),
                                    parent);
    tile->setObjectName(name);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    row->setSpacing(CorvantaSpace::md);
    auto* square = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(tint, 0.12), 12), tile);
    square->setFixedSize(40, 40);
    auto* sl = new QVBoxLayout(square);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(corvantaIcon(icon, 20, QColor(tint), square), 0, Qt::AlignCenter);
    row->addWidget(square);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    auto* t = securityText(title, 14, QFont::Bold, tint == CorvantaColors::danger ? tint : R::textPrimary, tile);
    t->setObjectName(name + QStringLiteral("Title"));
    auto* l = securityText(line, 12, QFont::Normal, R::textMuted, tile);
    l->setObjectName(name + QStringLiteral("Line"));
    texts->addWidget(t);
    texts->addWidget(l);
    row->addLayout(texts, 1);
    row->addWidget(corvantaIcon(LucideIcons::chevronRight, 18, QColor(R::textSubtle), tile));
    return tile;
}

CorvOtpPinInput* securityPin(const QString& name, QWidget* parent) {
    auto* pin = new CorvOtpPinInput(parent);
    pin->setObjectName(name);
    return pin;
}

} // namespace

bool changeEmailLooksValid(const QString& text) {
    const QString t = text.trimmed();
    if (t.count(u'@') != 1) return false;
    for (const QChar c : t)
        if (c.isSpace()) return false;
    const int at = t.indexOf(u'@');
    if (at < 1) return false;
    const QString domain = t.mid(at + 1);
    // A dot with at least one character on each side, further dots allowed.
    for (int i = 1; i + 1 < domain.size(); ++i)
        if (domain.at(i) == u'.') return true;
    return false;
}

ProfileSecurityPanel::ProfileSecurityPanel(const QJsonObject& employee, const SecurityPolicy& policy, bool twoFactorPending,
                                           const AccountDeleteInfo& deleteInfo, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), employee_(employee), policy_(policy), pending_(twoFactorPending), deleteInfo_(deleteInfo),
      onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("profileSecurityPanel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    col->addWidget(stack_);
    auto* spinner = new QWidget(stack_);
    spinner->setObjectName(QStringLiteral("profileSecurityBusy"));
    auto* sc = new QVBoxLayout(spinner);
    sc->addWidget(new CorvantaProgressRing(32, 3, QColor(R::accent), spinner), 0, Qt::AlignCenter);
    spinner->setMinimumHeight(160);
    stack_->addWidget(spinner);
    build();
}

bool ProfileSecurityPanel::twoFactorOn(const QJsonObject& employee) {
    return ApiRead::flag(employee.value(QStringLiteral("two_factor_enabled")));
}

QString ProfileSecurityPanel::email() const { return ApiRead::textOr(employee_, QStringLiteral("email")); }

void ProfileSecurityPanel::setBusy(bool busy) {
    busy_ = busy;
    stack_->setCurrentIndex(busy ? 0 : 1);
}

void ProfileSecurityPanel::build() {
    auto* body = new QWidget(stack_);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);

    // The company's policy.
    auto* banner = new CorvantaBox(CorvantaDecoration::filled(QColor(R::accentSoft), 16), body);
    banner->setObjectName(QStringLiteral("profilePolicyBanner"));
    auto* bc = new QVBoxLayout(banner);
    bc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    bc->setSpacing(CorvantaSpace::sm);
    bc->addWidget(securityText(AppLocalizations::text(u"Company policy", u"Politique entreprise", u"Şirket politikası"), 13,
                               QFont::Bold, R::textPrimary, banner));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(CorvantaSpace::s);
    struct Chip {
        bool on;
        Tr3 text;
        bool accent;
    };
    const QList<Chip> list = {
        {policy_.loginOtpRequired, {u"OTP at sign-in", u"OTP à la connexion", u"Oturum açma sırasında OTP"}, false},
        {policy_.emailChangeOtpRequired, {u"Email OTP", u"Email OTP", u"OTP'ye e-posta gönder"}, false},
        {policy_.passwordChangeOtpRequired, {u"Password OTP", u"MDP OTP", u"Şifre OTP'si"}, false},
        {policy_.mfaAvailable, {u"MFA available", u"MFA dispo", u"MFA mevcut"}, false},
        {policy_.mfaRequired, {u"MFA required", u"MFA obligatoire", u"MFA gerekli"}, true},
    };
    int n = 0;
    for (const Chip& c : list) {
        if (!c.on) continue;
        auto* chip = new CorvantaBadge(c.text.text(), c.accent ? CorvantaPalette::color(CorvantaPalette::white) : QColor(R::textMuted),
                                       c.accent ? QColor(CorvantaColors::indigo) : CorvantaPalette::color(CorvantaPalette::white), banner);
        chip->setObjectName(QStringLiteral("profilePolicyChip%1").arg(n++));
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    bc->addLayout(chips);
    col->addWidget(banner);

    const QString emailLine = policy_.emailChangeOtpRequired
                                  ? AppLocalizations::text(u"OTP required on the new address", u"OTP obligatoire sur la nouvelle adresse",
                                                           u"Yeni adreste OTP gerekli")
                                  : AppLocalizations::text(u"No OTP verification", u"Sans vérification OTP", u"OTP doğrulaması yok");
    auto* emailTile = securityTile(QStringLiteral("profileChangeEmail"), LucideIcons::mail, CorvantaColors::indigo,
                                   AppLocalizations::text(u"Change email", u"Changer l'email", u"E-postayı değiştir"), emailLine, body);
    connect(emailTile, &CorvantaTapBox::clicked, this, &ProfileSecurityPanel::changeEmailFlow);
    col->addWidget(emailTile);
    const QString pwdLine = policy_.passwordChangeOtpRequired
                                ? AppLocalizations::text(u"Email OTP required", u"OTP par email requis", u"E-posta OTP'si gerekli")
                                : AppLocalizations::text(u"Direct", u"Direct", u"Doğrudan");
    auto* pwdTile = securityTile(QStringLiteral("profileChangePassword"), LucideIcons::key, CorvantaKitColors::violet,
                                 AppLocalizations::text(u"Change password", u"Changer le mot de passe", u"Şifreyi değiştir"),
                                 pwdLine, body);
    connect(pwdTile, &CorvantaTapBox::clicked, this, &ProfileSecurityPanel::changePassword);
    col->addWidget(pwdTile);
    auto* forgotTile = securityTile(QStringLiteral("profileForgotPassword"), LucideIcons::lock, CorvantaKitColors::sky,
                                    AppLocalizations::text(u"Forgot password", u"Mot de passe oublié", u"Şifremi unuttum"),
                                    AppLocalizations::text(u"Reset via email code", u"Réinitialisation par code email",
                                                           u"E-posta koduyla sıfırla"),
                                    body);
    connect(forgotTile, &CorvantaTapBox::clicked, this, [this] {
        const auto mail = ApiRead::text(employee_, QStringLiteral("email"));
        ScreenRegistry::open(this, Routes::forgotPassword, mail);
    });
    col->addWidget(forgotTile);

    // The authenticator card.
    const bool on = twoFactorOn(employee_);
    auto* mfa = new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 16)
                                    .withBorder(QColor(on ? CorvantaKitColors::emerald : R::borderSubtle), on ? 1.5 : 1),
                                body);
    mfa->setObjectName(QStringLiteral("profileMfaCard"));
    auto* mc = new QVBoxLayout(mfa);
    mc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    mc->setSpacing(CorvantaSpace::smPlus);
    auto* mrow = new QHBoxLayout;
    mrow->setSpacing(CorvantaSpace::md);
    mrow->addWidget(corvantaIcon(LucideIcons::shieldCheck, 22, QColor(on ? CorvantaKitColors::emerald : R::accent), mfa));
    auto* mt = new QVBoxLayout;
    mt->setSpacing(CorvantaSpace::xxs);
    mt->addWidget(securityText(AppLocalizations::text(u"Authenticator (MFA)", u"Authenticator (MFA)", u"Kimlik Doğrulayıcı (MFA)"),
                               14, QFont::Bold, R::textPrimary, mfa));
    QString state;
    if (on) state = AppLocalizations::text(u"Protection active", u"Protection active", u"Koruma etkin");
    else if (pending_) state = AppLocalizations::text(u"Complete activation", u"Finalisez l'activation", u"Etkinleştirmeyi tamamla");
    else if (policy_.mfaAvailable)
        state = AppLocalizations::text(u"Google Authenticator", u"Google Authenticator", u"Google Kimlik Doğrulayıcı");
    else state = AppLocalizations::text(u"Disabled by admin", u"Désactivé par l'admin", u"Yönetici tarafından devre dışı bırakıldı");
    auto* stateLabel = securityText(state, 12, QFont::Normal, R::textMuted, mfa);
    stateLabel->setObjectName(QStringLiteral("profileMfaState"));
    mt->addWidget(stateLabel);
    mrow->addLayout(mt, 1);
    auto* toggle = new QCheckBox(mfa);
    toggle->setObjectName(QStringLiteral("profileMfaSwitch"));
    toggle->setChecked(on);
    mrow->addWidget(toggle);
    mc->addLayout(mrow);
    connect(toggle, &QCheckBox::clicked, this, [this, toggle, on](bool checked) {
        // The switch shows the server's state; it only starts an operation.
        toggle->setChecked(on);
        if (!policy_.mfaAvailable || busy_) return;
        if (checked && !on) setup2fa();
        else if (!checked && on) disable2fa();
    });
    if (pending_ && !on) {
        mc->addWidget(securityText(AppLocalizations::text(u"Scan the QR code then enter the code:", u"Scannez le QR puis entrez le code :",
                                                          u"QR kodunu tarayın ve ardından kodu girin:"),
                                   12, QFont::Normal, R::textMuted, mfa));
        auto* pin = securityPin(QStringLiteral("profileMfaPendingCode"), mfa);
        pin->setOnCompleted([this](const QString& code) { confirm2fa(code); });
        mc->addWidget(pin);
    }
    col->addWidget(mfa);

    const QString delLine = deleteInfo_.deletesEnterprise()
                                ? AppLocalizations::text(u"Company + data · email OTP", u"Entreprise + données · OTP email",
                                                         u"Şirket + veriler · e-posta OTP")
                                : AppLocalizations::text(u"Account deactivation · email OTP", u"Désactivation du compte · OTP email",
                                                         u"Hesabın devre dışı bırakılması · e-posta OTP");
    auto* delTile = securityTile(QStringLiteral("profileSecurityDelete"), LucideIcons::trash, CorvantaColors::danger,
                                 AppLocalizations::text(u"Delete my account", u"Supprimer mon compte", u"Hesabımı sil"), delLine, body);
    connect(delTile, &CorvantaTapBox::clicked, this, [this] { DeleteAccountScreen::open(this, deleteInfo_, email()); });
    col->addWidget(delTile);
    stack_->addWidget(body);
    stack_->setCurrentWidget(body);
}

// ---------------------------------------------------------------- e-mail

void ProfileSecurityPanel::changeEmailFlow() {
    if (flowRunning_ || busy_) return;
    flowRunning_ = true;
    FormSpec f;
    f.name = QStringLiteral("changeEmailForm");
    f.title = Tr3(u"New email", u"Nouvel email", u"Yeni e-posta");
    f.subtitle = Tr3(u"An OTP code will be sent to this address.", u"Un code OTP sera envoyé à cette adresse.",
                     u"Bu adrese bir OTP kodu gönderilecektir.");
    f.icon = LucideIcons::mail;
    f.submitLabel = Tr3(u"Continue", u"Continuer", u"Devam et");
    FieldSpec field = FieldSpec::text(QStringLiteral("email"), Tr3(u"Email", u"Email", u"E-posta")).from(email());
    field.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (changeEmailLooksValid(v.toString())) return std::nullopt;
        return Tr3(u"Invalid email", u"Email invalide", u"Geçersiz e-posta");
    };
    f.fields = {field};
    f.submit = [](const FormValues& v, QObject*, FormSpec::Done done) {
        // Nothing is sent yet: the sheet hands the address back.
        ApiActionResult r;
        r.success = true;
        r.data = QJsonObject{{QStringLiteral("email"), v.text(QStringLiteral("email"))}};
        done(r);
    };
    QPointer<ProfileSecurityPanel> self(this);
    FormSheet::openForRecord(this, std::move(f), [self](std::optional<QJsonObject> result) {
        if (!self) return;
        const QString next = result ? result->value(QStringLiteral("email")).toString() : QString();
        if (next.isEmpty()) return self->endFlow();
        if (!self->policy_.emailChangeOtpRequired) {
            self->endFlow();
            return securitySnack(self, AppLocalizations::text(u"Email change: contact your administrator",
                                                              u"Changement email : contactez l'administrateur",
                                                              u"E-posta değişikliği: yöneticinizle iletişime geçin"));
        }
        AccountApi::sendProfileOtp(QStringLiteral("email_change"), next, self, [self, next](ApiActionResult sent) {
            if (!self) return;
            if (!sent.success) {
                self->endFlow();
                const QString e = sent.error.value_or(QString());
                return securitySnack(self, e.isEmpty() ? AppLocalizations::text(u"Unable to send the code", u"Impossible d'envoyer le code",
                                                                                u"Kod gönderilemiyor")
                                                       : e);
            }
            OtpCodeDialog::show(
                self,
                [next](QObject* rx, std::function<void(bool)> done) {
                    AccountApi::sendProfileOtp(QStringLiteral("email_change"), next, rx,
                                               [done](ApiActionResult r) { done(r.success); });
                },
                [next](const QString& code, QObject* rx, std::function<void(std::optional<QString>)> done) {
                    AccountApi::verifyOtpCode(code, next, QStringLiteral("email_change"), rx, done);
                },
                next, AppLocalizations::text(u"Code sent to your new address.", u"Code envoyé à votre nouvelle adresse.",
                                             u"Kod yeni adresinize gönderildi."),
                AppLocalizations::text(u"Confirm new email", u"Confirmer le nouvel email", u"Yeni e-postayı onaylayın"),
                [self, next](std::optional<QString> code) {
                    if (!self) return;
                    if (!code) return self->endFlow();
                    self->setBusy(true);
                    const QJsonObject body{{"first_name", ApiRead::textOr(self->employee_, QStringLiteral("first_name"))},
                                           {"last_name", ApiRead::textOr(self->employee_, QStringLiteral("last_name"))},
                                           {"email", next},
                                           {"phone", ApiRead::textOr(self->employee_, QStringLiteral("phone"))},
                                           {"otp_code", *code}};
                    AccountApi::saveProfile(body, self, [self](SaveProfileResult r) {
                        if (!self) return;
                        self->setBusy(false);
                        self->endFlow();
                        if (!r.success) return securitySnack(self, securityError(r.error));
                        securitySnack(self, AppLocalizations::text(u"Email updated", u"Email mis à jour", u"E-posta güncellendi"), true);
                        if (self->onChanged_) self->onChanged_();
                    });
                });
        });
    });
}

// ---------------------------------------------------------------- password

void ProfileSecurityPanel::changePassword() {
    if (flowRunning_ || busy_) return;
    flowRunning_ = true;
    if (!policy_.passwordChangeOtpRequired) return passwordForm(QString());
    QPointer<ProfileSecurityPanel> self(this);
    AccountApi::sendProfileOtp(QStringLiteral("password_change"), QString(), this, [self](ApiActionResult sent) {
        if (!self) return;
        if (!sent.success) {
            self->endFlow();
            const QString e = sent.error.value_or(QString());
            return securitySnack(self, e.isEmpty() ? AppLocalizations::text(u"OTP error", u"Erreur OTP", u"OTP hatası") : e);
        }
        const QString mail = self->email();
        OtpCodeDialog::show(
            self,
            [](QObject* rx, std::function<void(bool)> done) {
                AccountApi::sendProfileOtp(QStringLiteral("password_change"), QString(), rx,
                                           [done](ApiActionResult r) { done(r.success); });
            },
            [mail](const QString& code, QObject* rx, std::function<void(std::optional<QString>)> done) {
                AccountApi::verifyOtpCode(code, mail, QStringLiteral("password_change"), rx, done);
            },
            mail, AppLocalizations::text(u"Check your inbox.", u"Vérifiez votre boîte mail.", u"Gelen kutunuzu kontrol edin."),
            AppLocalizations::text(u"Security code", u"Code de sécurité", u"Güvenlik kodu"), [self](std::optional<QString> code) {
                if (!self) return;
                if (!code) return self->endFlow();
                self->passwordForm(*code);
            });
    });
}

FormSpec ProfileSecurityPanel::passwordFormSpec(const QString& code) {
    FormSpec f;
    f.name = QStringLiteral("passwordForm");
    f.title = Tr3(u"New password", u"Nouveau mot de passe", u"Yeni şifre");
    if (!code.isEmpty())
        f.subtitle = Tr3(u"Email code verified · finalize the change", u"Code email validé · finalisez le changement",
                         u"E-posta kodu doğrulandı · değişikliği sonlandır");
    f.icon = LucideIcons::key;
    f.submitLabel = Tr3(u"Update", u"Mettre à jour", u"Güncelleme");
    // No check of its own: the backend's words are shown.
    f.fields = {FieldSpec::password(QStringLiteral("current_password"), Tr3(u"Current password", u"Mot de passe actuel", u"Mevcut şifre")),
                FieldSpec::password(QStringLiteral("new_password"), Tr3(u"New password", u"Nouveau mot de passe", u"Yeni şifre")),
                FieldSpec::password(QStringLiteral("confirm_password"), Tr3(u"Confirm", u"Confirmer", u"Onayla"))};
    f.submit = [code](const FormValues& v, QObject* rx, FormSpec::Done done) {
        AccountApi::changeProfilePassword(v.text(QStringLiteral("current_password")), v.text(QStringLiteral("new_password")),
                                          v.text(QStringLiteral("confirm_password")), code, rx, std::move(done));
    };
    f.successText = Tr3(u"Password updated", u"Mot de passe mis à jour", u"Şifre güncellendi");
    return f;
}

void ProfileSecurityPanel::passwordForm(const QString& code) {
    FormSpec f = passwordFormSpec(code);
    QPointer<ProfileSecurityPanel> self(this);
    FormSheet::open(this, std::move(f), [self](std::optional<bool>) {
        if (self) self->endFlow();
    });
}

// ---------------------------------------------------------------- authenticator

void ProfileSecurityPanel::setup2fa() {
    if (busy_) return;
    setBusy(true);
    QPointer<ProfileSecurityPanel> self(this);
    AccountApi::setupProfile2fa(this, [self](ProfileTwoFactorSetup r) {
        if (!self) return;
        self->setBusy(false);
        if (!r.data) return securitySnack(self, securityError(r.error));
        const QString uri = ApiRead::textOr(*r.data, QStringLiteral("otpauth_url"));
        const QString secret = ApiRead::textOr(*r.data, QStringLiteral("secret"));
        openMfaSetupSheet(self, uri, secret, [self](std::optional<bool> done) {
            if (self && done && *done && self->onChanged_) self->onChanged_();
        });
    });
}

void ProfileSecurityPanel::confirm2fa(const QString& code) {
    if (busy_) return;
    setBusy(true);
    QPointer<ProfileSecurityPanel> self(this);
    AccountApi::confirmProfile2fa(code, this, [self](ApiActionResult r) {
        if (!self) return;
        self->setBusy(false);
        if (!r.success) {
            securitySnack(self, securityError(r.error));
            if (auto* pin = self->findChild<CorvOtpPinInput*>(QStringLiteral("profileMfaPendingCode"))) pin->clear();
            return;
        }
        securitySnack(self, AppLocalizations::text(u"MFA enabled", u"MFA activée", u"MFA etkin"));
        if (self->onChanged_) self->onChanged_();
    });
}

void ProfileSecurityPanel::disable2fa() {
    if (busy_) return;
    QPointer<ProfileSecurityPanel> self(this);
    openTotpConfirmSheet(this, AppLocalizations::text(u"Disable MFA", u"Désactiver la MFA", u"MFA'yı devre dışı bırak"),
                         AppLocalizations::text(u"Enter your Google Authenticator code.", u"Saisissez le code Google Authenticator.",
                                                u"Google Authenticator kodunuzu girin."),
                         [self](std::optional<QString> code) {
                             if (!self || !code || self->busy_) return;
                             self->setBusy(true);
                             AccountApi::disableProfile2fa(*code, self, [self](ApiActionResult r) {
                                 if (!self) return;
                                 self->setBusy(false);
                                 if (!r.success) return securitySnack(self, securityError(r.error));
                                 securitySnack(self, AppLocalizations::text(u"MFA disabled", u"MFA désactivée", u"MFA devre dışı"));
                                 if (self->onChanged_) self->onChanged_();
                             });
                         });
}

CorvantaModalRoute* ProfileSecurityPanel::openMfaSetupSheet(QWidget* context, const QString& keyUri, const QString& secret,
                                                            std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(
        context, Sheet::Kind::form,
        [keyUri, secret](CorvantaModalRoute* route) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("mfaSetupSheet"));
            auto* col = new QVBoxLayout(w);
            col->setContentsMargins(CorvantaSpace::lgPlus, 0, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
            col->setSpacing(CorvantaSpace::md);
            QPointer<CorvantaModalRoute> guard(route);
            col->addWidget(corvantaSheetHeader(AppLocalizations::text(u"Set up MFA", u"Configurer MFA", u"MFA'yı ayarlama"),
                                               AppLocalizations::text(u"Google Authenticator · Microsoft Authenticator",
                                                                      u"Google Authenticator · Microsoft Authenticator",
                                                                      u"Google Kimlik Doğrulayıcı · Microsoft Kimlik Doğrulayıcı"),
                                               LucideIcons::shieldCheck,
                                               [guard] {
                                                   if (guard) guard->closeWithoutValue();
                                               },
                                               std::nullopt));
            auto* qr = new QLabel(w);
            qr->setObjectName(QStringLiteral("mfaQrCode"));
            qr->setFixedSize(200, 200);
            qr->setAlignment(Qt::AlignCenter);
            const QImage image = KitQrCode::render(keyUri);
            if (!image.isNull()) {
                qr->setPixmap(QPixmap::fromImage(image));
            } else {
                qr->setFont(corvantaIconFont(48));
                qr->setText(lucideGlyph(LucideIcons::qrCode));
                qr->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 16px;")
                                      .arg(QColor(R::surfaceSunken).name(), QColor(R::textSubtle).name()));
            }
            col->addWidget(qr, 0, Qt::AlignHCenter);
            if (!secret.isEmpty()) {
                col->addWidget(securityText(AppLocalizations::text(u"Manual key", u"Clé manuelle", u"Manuel anahtar"), 12,
                                            QFont::Bold, R::textMuted, w));
                auto* key = new QLabel(secret, w);
                key->setObjectName(QStringLiteral("mfaManualKey"));
                key->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                key->setFont(QFont(QStringLiteral("monospace"), 13));
                key->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; padding: 8px;").arg(QColor(R::surfaceSunken).name()));
                col->addWidget(key);
            }
            col->addWidget(securityText(AppLocalizations::text(u"Scan the QR code then enter the 6-digit code:",
                                                               u"Scannez le QR puis saisissez le code à 6 chiffres :",
                                                               u"QR kodunu tarayın ve ardından 6 haneli kodu girin:"),
                                        13, QFont::Normal, R::textPrimary, w));
            auto* pin = securityPin(QStringLiteral("mfaCode"), w);
            col->addWidget(pin);
            pin->setOnCompleted([w, pin, guard](const QString& code) {
                AccountApi::confirmProfile2fa(code, w, [w, pin, guard](ApiActionResult r) {
                    if (!guard) return;
                    if (r.success) return guard->close<bool>(true);
                    securitySnack(w, securityError(r.error));
                    pin->clear();
                });
            });
            return w;
        },
        std::move(done));
}

CorvantaModalRoute* ProfileSecurityPanel::openTotpConfirmSheet(QWidget* context, const QString& title, const QString& message,
                                                               std::function<void(std::optional<QString>)> done) {
    return Sheet::open<QString>(
        context, Sheet::Kind::confirm,
        [title, message](CorvantaModalRoute* route) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("totpConfirmSheet"));
            auto* col = new QVBoxLayout(w);
            col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
            col->setSpacing(CorvantaSpace::md);
            auto* t = new QLabel(title, w);
            t->setFont(corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold));
            t->setAlignment(Qt::AlignCenter);
            col->addWidget(t);
            auto* m = securityText(message, 13, QFont::Normal, R::textMuted, w);
            m->setAlignment(Qt::AlignCenter);
            col->addWidget(m);
            auto* pin = securityPin(QStringLiteral("totpCode"), w);
            col->addWidget(pin);
            QPointer<CorvantaModalRoute> guard(route);
            pin->setOnCompleted([guard](const QString& code) {
                if (guard) guard->close<QString>(code);
            });
            return w;
        },
        std::move(done));
}
