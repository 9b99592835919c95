/*
 * Shows the employee's security settings as a policy banner, a column of tappable tiles and an
 * authenticator card, and runs the dialogs and account requests behind them. The content is built
 * once from the values given to the constructor; a successful e-mail or authenticator change is
 * reported through onChanged_ instead of being written back here. Two flags keep operations apart:
 * flowRunning_ covers the e-mail and password flows from the tap to their end, busy_ covers a
 * request during which the spinner replaces the content. The flows are chains of callbacks, where
 * a sheet, a code request, a code dialog and the final call start one another. Since the panel can
 * disappear between two links, the callbacks hold it through a QPointer and test it first.
 */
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
#include "services/api/api_read.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

using R = CorvantaRole;

// Treats an absent error and an empty one alike, so the snack bar has a text to show even when the
// backend gave no reason.
QString securityError(const std::optional<QString>& error) {
    const QString e = error.value_or(QString());
    return e.isEmpty() ? QCoreApplication::translate("ProfileSecurityPanel", "Erreur") : e;
}

// Leaves the background at the default of Options unless success is set. Failures and the
// authenticator messages use the default look; the e-mail update passes true and gets the green
// one.
void securitySnack(QWidget* context, const QString& text, bool success = false) {
    CorvantaSnackBar::Options o;
    if (success) o.background = QColor(CorvantaPalette::materialGreen700);
    CorvantaSnackBar::show(context, text, o);
}

// Text that wraps in the body font. The colour is written as #rrggbb by QColor::name(), so an
// alpha part in the argument has no effect; a translucent text would need another format.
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
    // The given name is also the stem for the two labels: "profileChangeEmail" yields
    // "profileChangeEmailTitle" and "profileChangeEmailLine". Renaming a tile therefore renames
    // its labels too.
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
    // The tint normally colours the icon square alone. The danger tint also reaches the title,
    // which makes the account deletion stand out from the other tiles.
    auto* t = securityText(title, CorvantaFontSize::body, QFont::Bold, tint == CorvantaColors::danger ? tint : R::textPrimary, tile);
    t->setObjectName(name + QStringLiteral("Title"));
    auto* l = securityText(line, CorvantaFontSize::caption, QFont::Normal, R::textMuted, tile);
    l->setObjectName(name + QStringLiteral("Line"));
    texts->addWidget(t);
    texts->addWidget(l);
    // The stretch gives the texts the spare width, which pushes the chevron to the right edge and
    // lets long lines wrap.
    row->addLayout(texts, 1);
    row->addWidget(corvantaIcon(LucideIcons::chevronRight, 18, QColor(R::textSubtle), tile));
    return tile;
}

// The object name matters beyond styling: confirm2fa() finds the pending code input again by it.
CorvOtpPinInput* securityPin(const QString& name, QWidget* parent) {
    auto* pin = new CorvOtpPinInput(parent);
    pin->setObjectName(name);
    return pin;
}

} // namespace

bool changeEmailLooksValid(const QString& text) {
    const QString t = text.trimmed();
    // Exactly one "@" is required first, so the indexOf() below finds it and the domain cannot
    // contain another.
    if (t.count(u'@') != 1) return false;
    for (const QChar c : t)
        if (c.isSpace()) return false;
    const int at = t.indexOf(u'@');
    // Position 0 means nothing stands before the "@", as in "@b.fr".
    if (at < 1) return false;
    const QString domain = t.mid(at + 1);
    // A dot with at least one character on each side, further dots allowed.
    for (int i = 1; i + 1 < domain.size(); ++i)
        if (domain.at(i) == u'.') return true;
    return false;
}

// The employee, the policy and the pending state are stored before build() runs, since build()
// reads them from the members. An onChanged that is empty is accepted: callers of onChanged_ test
// it first.
ProfileSecurityPanel::ProfileSecurityPanel(const QJsonObject& employee, const SecurityPolicy& policy, bool twoFactorPending,
                                           const AccountDeleteInfo& deleteInfo, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), employee_(employee), policy_(policy), pending_(twoFactorPending), deleteInfo_(deleteInfo),
      onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("profileSecurityPanel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    col->addWidget(stack_);
    // The spinner must be added before build() adds the content: this order gives them the indices
    // 0 and 1 that setBusy() uses.
    auto* spinner = new QWidget(stack_);
    spinner->setObjectName(QStringLiteral("profileSecurityBusy"));
    auto* sc = new QVBoxLayout(spinner);
    sc->addWidget(new CorvantaProgressRing(32, 3, QColor(R::accent), spinner), 0, Qt::AlignCenter);
    spinner->setMinimumHeight(160);
    stack_->addWidget(spinner);
    build();
}

// Answers for the record it is given, not for the stored employee_, so the caller decides which
// state it asks about.
bool ProfileSecurityPanel::twoFactorOn(const QJsonObject& employee) {
    return ApiRead::flag(employee.value(QStringLiteral("two_factor_enabled")));
}

QString ProfileSecurityPanel::email() const { return ApiRead::textOr(employee_, QStringLiteral("email")); }

// Sets the flag that the operations test and swaps the visible page together, so the two cannot
// disagree. Index 0 is the spinner and 1 the content; another page inserted before them, or a
// second build(), would break this mapping.
void ProfileSecurityPanel::setBusy(bool busy) {
    busy_ = busy;
    stack_->setCurrentIndex(busy ? 0 : 1);
}

// Reads the policy, the employee and the pending state once and turns them into fixed widgets.
// Changing a member later does not alter what is displayed; that takes a new panel.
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
    bc->addWidget(securityText(QCoreApplication::translate("ProfileSecurityPanel", "Politique entreprise"), CorvantaFontSize::label,
                               QFont::Bold, R::textPrimary, banner));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(CorvantaSpace::s);
    // One possible badge of the banner: "on" decides whether it appears, "accent" gives it the
    // indigo and white colours instead of the muted ones.
    struct Chip {
        bool on;
        Tr3 text;
        bool accent;
    };
    const QList<Chip> list = {
        {policy_.loginOtpRequired, Tr3("ProfileSecurityPanel", "OTP à la connexion"), false},
        {policy_.emailChangeOtpRequired, Tr3("ProfileSecurityPanel", "Email OTP"), false},
        {policy_.passwordChangeOtpRequired, Tr3("ProfileSecurityPanel", "MDP OTP"), false},
        {policy_.mfaAvailable, Tr3("ProfileSecurityPanel", "MFA dispo"), false},
        {policy_.mfaRequired, Tr3("ProfileSecurityPanel", "MFA obligatoire"), true},
    };
    // Counts the badges shown, not the entries of the list, so the object names have no gaps. With
    // just "Email OTP" and "MFA obligatoire" on, the names end in 0 and 1, not in 1 and 4.
    int n = 0;
    for (const Chip& c : list) {
        if (!c.on) continue;
        auto* chip = new CorvantaBadge(c.text.text(), c.accent ? CorvantaPalette::color(CorvantaPalette::white) : QColor(R::textMuted),
                                       c.accent ? QColor(CorvantaColors::indigo) : CorvantaPalette::color(CorvantaPalette::white), banner);
        chip->setObjectName(QStringLiteral("profilePolicyChip%1").arg(n++));
        chips->addWidget(chip);
    }
    // Takes up the remaining width and keeps the badges together at the start of the row.
    chips->addStretch(1);
    bc->addLayout(chips);
    col->addWidget(banner);

    const QString emailLine = policy_.emailChangeOtpRequired
                                  ? QCoreApplication::translate("ProfileSecurityPanel", "OTP obligatoire sur la nouvelle adresse")
                                  : QCoreApplication::translate("ProfileSecurityPanel", "Sans vérification OTP");
    auto* emailTile = securityTile(QStringLiteral("profileChangeEmail"), LucideIcons::mail, CorvantaColors::indigo,
                                   QCoreApplication::translate("ProfileSecurityPanel", "Changer l'email"), emailLine, body);
    connect(emailTile, &CorvantaTapBox::clicked, this, &ProfileSecurityPanel::changeEmailFlow);
    col->addWidget(emailTile);
    const QString pwdLine = policy_.passwordChangeOtpRequired
                                ? QCoreApplication::translate("ProfileSecurityPanel", "OTP par email requis")
                                : QCoreApplication::translate("ProfileSecurityPanel", "Direct");
    auto* pwdTile = securityTile(QStringLiteral("profileChangePassword"), LucideIcons::key, CorvantaKitColors::violet,
                                 QCoreApplication::translate("ProfileSecurityPanel", "Changer le mot de passe"),
                                 pwdLine, body);
    connect(pwdTile, &CorvantaTapBox::clicked, this, &ProfileSecurityPanel::changePassword);
    col->addWidget(pwdTile);
    auto* forgotTile = securityTile(QStringLiteral("profileForgotPassword"), LucideIcons::lock, CorvantaKitColors::sky,
                                    QCoreApplication::translate("ProfileSecurityPanel", "Mot de passe oublié"),
                                    QCoreApplication::translate("ProfileSecurityPanel", "Réinitialisation par code email"),
                                    body);
    // The address is read at the tap and goes to the forgotten-password route as its argument.
    // This path leaves the panel's own flow flags alone.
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
    mt->addWidget(securityText(QCoreApplication::translate("ProfileSecurityPanel", "Authenticator (MFA)"),
                               CorvantaFontSize::body, QFont::Bold, R::textPrimary, mfa));
    // The order of the tests matters. An active authenticator wins over a pending setup, and both
    // win over the policy: with a pending setup and mfaAvailable false, the line still asks to
    // finish the activation.
    QString state;
    if (on) state = QCoreApplication::translate("ProfileSecurityPanel", "Protection active");
    else if (pending_) state = QCoreApplication::translate("ProfileSecurityPanel", "Finalisez l'activation");
    else if (policy_.mfaAvailable)
        state = QCoreApplication::translate("ProfileSecurityPanel", "Google Authenticator");
    else state = QCoreApplication::translate("ProfileSecurityPanel", "Désactivé par l'admin");
    auto* stateLabel = securityText(state, CorvantaFontSize::caption, QFont::Normal, R::textMuted, mfa);
    stateLabel->setObjectName(QStringLiteral("profileMfaState"));
    mt->addWidget(stateLabel);
    mrow->addLayout(mt, 1);
    auto* toggle = new QCheckBox(mfa);
    toggle->setObjectName(QStringLiteral("profileMfaSwitch"));
    toggle->setChecked(on);
    mrow->addWidget(toggle);
    mc->addLayout(mrow);
    // Uses clicked and not toggled because clicked is not emitted by setChecked(), so putting the
    // switch back below does not call this handler again. "checked" is the state the tap asked for
    // and "on" the one the card was built with. Example: with on false, a tap gives checked true,
    // the switch returns to off and setup2fa() starts.
    connect(toggle, &QCheckBox::clicked, this, [this, toggle, on](bool checked) {
        // The switch shows the server's state; it only starts an operation.
        toggle->setChecked(on);
        // The policy blocks both directions: when MFA is not available, the switch neither starts
        // a setup nor turns an active authenticator off.
        if (!policy_.mfaAvailable || busy_) return;
        if (checked && !on) setup2fa();
        else if (!checked && on) disable2fa();
    });
    // A setup that was begun but not confirmed can be finished here with a code, without asking
    // the server for a new setup. Once the authenticator is on, this input is left out even if
    // pending_ is set.
    if (pending_ && !on) {
        mc->addWidget(securityText(QCoreApplication::translate("ProfileSecurityPanel", "Scannez le QR puis entrez le code :"),
                                   CorvantaFontSize::caption, QFont::Normal, R::textMuted, mfa));
        auto* pin = securityPin(QStringLiteral("profileMfaPendingCode"), mfa);
        // Capturing the bare this is enough here, as the input is a descendant of the panel and is
        // destroyed with it.
        pin->setOnCompleted([this](const QString& code) { confirm2fa(code); });
        mc->addWidget(pin);
    }
    col->addWidget(mfa);

    const QString delLine = deleteInfo_.deletesEnterprise()
                                ? QCoreApplication::translate("ProfileSecurityPanel", "Entreprise + données · OTP email")
                                : QCoreApplication::translate("ProfileSecurityPanel", "Désactivation du compte · OTP email");
    auto* delTile = securityTile(QStringLiteral("profileSecurityDelete"), LucideIcons::trash, CorvantaColors::danger,
                                 QCoreApplication::translate("ProfileSecurityPanel", "Supprimer mon compte"), delLine, body);
    // The deletion has its own screen; the panel passes on what will be deleted and the current
    // address, read at the moment of the tap.
    connect(delTile, &CorvantaTapBox::clicked, this, [this] { DeleteAccountScreen::open(this, deleteInfo_, email()); });
    col->addWidget(delTile);
    stack_->addWidget(body);
    // A stacked widget shows the first page it receives, which is the spinner, so the content has
    // to be selected explicitly.
    stack_->setCurrentWidget(body);
}

// ---------------------------------------------------------------- e-mail

void ProfileSecurityPanel::changeEmailFlow() {
    // A second tap is ignored while an e-mail or password flow is open or a request is running.
    // Both flows share this flag, so they cannot overlap.
    if (flowRunning_ || busy_) return;
    // From here on, each way out has to call endFlow() as long as the panel exists: a dismissed
    // form, a policy without code, a failed send, a cancelled dialog and the answer to the save.
    // An exit added without it would leave the flag set and the tiles for e-mail and password
    // dead.
    flowRunning_ = true;
    FormSpec f;
    f.name = QStringLiteral("changeEmailForm");
    f.title = Tr3("ProfileSecurityPanel", "Nouvel email");
    f.subtitle = Tr3("ProfileSecurityPanel", "Un code OTP sera envoyé à cette adresse.");
    f.icon = LucideIcons::mail;
    f.submitLabel = Tr3("ProfileSecurityPanel", "Continuer");
    FieldSpec field = FieldSpec::text(QStringLiteral("email"), Tr3("ProfileSecurityPanel", "Email")).from(email());
    field.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (changeEmailLooksValid(v.toString())) return std::nullopt;
        return Tr3("ProfileSecurityPanel", "Email invalide");
    };
    f.fields = {field};
    f.submit = [](const FormValues& v, QObject*, FormSpec::Done done) {
        // Nothing is sent yet: the sheet hands the address back.
        ApiActionResult r;
        // A success built locally lets the sheet close as after a real request; the address in
        // data comes back as "result" in the callback below.
        r.success = true;
        r.data = QJsonObject{{QStringLiteral("email"), v.text(QStringLiteral("email"))}};
        done(r);
    };
    // The sheet, the dialog and the requests can outlast the panel, for example when the page is
    // built again. The QPointer then becomes null and the callbacks stop before touching a member.
    QPointer<ProfileSecurityPanel> self(this);
    FormSheet::openForRecord(this, std::move(f), [self](std::optional<QJsonObject> result) {
        if (!self) return;
        // A dismissed sheet brings no result and ends as an empty address, so a single test covers
        // both cases.
        const QString next = result ? result->value(QStringLiteral("email")).toString() : QString();
        if (next.isEmpty()) return self->endFlow();
        // Without the code policy the address is not sent to the server: the flow ends here and
        // the employee is referred to the administrator.
        if (!self->policy_.emailChangeOtpRequired) {
            self->endFlow();
            return securitySnack(self, QCoreApplication::translate("ProfileSecurityPanel", "Changement email : contactez l'administrateur"));
        }
        // The code goes to the new address, which shows that the employee can read it. The same
        // purpose and address are used for this send, for the resend and for the verification;
        // change them together.
        AccountApi::sendProfileOtp(QStringLiteral("email_change"), next, self, [self, next](ApiActionResult sent) {
            if (!self) return;
            if (!sent.success) {
                self->endFlow();
                const QString e = sent.error.value_or(QString());
                return securitySnack(self, e.isEmpty() ? QCoreApplication::translate("ProfileSecurityPanel", "Impossible d'envoyer le code")
                                                       : e);
            }
            // The first code is already on its way when the dialog opens. The first callback sends
            // another one, the second checks what was typed, and the last receives the accepted
            // code, or nothing when the dialog is given up.
            OtpCodeDialog::show(
                self,
                [next](QObject* rx, std::function<void(bool)> done) {
                    // Just the outcome reaches the dialog; the error text of a failed resend is
                    // dropped here.
                    AccountApi::sendProfileOtp(QStringLiteral("email_change"), next, rx,
                                               [done](ApiActionResult r) { done(r.success); });
                },
                [next](const QString& code, QObject* rx, std::function<void(std::optional<QString>)> done) {
                    AccountApi::verifyOtpCode(code, next, QStringLiteral("email_change"), rx, done);
                },
                next, QCoreApplication::translate("ProfileSecurityPanel", "Code envoyé à votre nouvelle adresse."),
                QCoreApplication::translate("ProfileSecurityPanel", "Confirmer le nouvel email"),
                [self, next](std::optional<QString> code) {
                    if (!self) return;
                    if (!code) return self->endFlow();
                    // The spinner starts with the save itself. Until then the flow flag alone
                    // holds back a second tap.
                    self->setBusy(true);
                    // The name and phone are sent along with their stored values, so the address
                    // is the only field with a new value. The code goes with it again, although
                    // the dialog has already had it verified.
                    const QJsonObject body{{"first_name", ApiRead::textOr(self->employee_, QStringLiteral("first_name"))},
                                           {"last_name", ApiRead::textOr(self->employee_, QStringLiteral("last_name"))},
                                           {"email", next},
                                           {"phone", ApiRead::textOr(self->employee_, QStringLiteral("phone"))},
                                           {"otp_code", *code}};
                    AccountApi::saveProfile(body, self, [self](SaveProfileResult r) {
                        if (!self) return;
                        // The content returns and the flow ends before the outcome is looked at,
                        // so success and failure both leave the panel usable.
                        self->setBusy(false);
                        self->endFlow();
                        if (!r.success) return securitySnack(self, securityError(r.error));
                        securitySnack(self, QCoreApplication::translate("ProfileSecurityPanel", "Email mis à jour"), true);
                        // Stays last: the owner's callback may rebuild the page and take this
                        // panel with it, so nothing may use self afterwards.
                        if (self->onChanged_) self->onChanged_();
                    });
                });
        });
    });
}

// ---------------------------------------------------------------- password

void ProfileSecurityPanel::changePassword() {
    // Same entry rule as the e-mail flow. The flag set next is cleared when the password form
    // closes, or earlier when the code step fails or is cancelled.
    if (flowRunning_ || busy_) return;
    flowRunning_ = true;
    // Without the code policy the form opens at once; the empty string stands for "no code" in the
    // form and in the request.
    if (!policy_.passwordChangeOtpRequired) return passwordForm(QString());
    QPointer<ProfileSecurityPanel> self(this);
    // No address is given for this send, unlike in the e-mail flow. The dialog below verifies
    // against the employee's stored address.
    AccountApi::sendProfileOtp(QStringLiteral("password_change"), QString(), this, [self](ApiActionResult sent) {
        if (!self) return;
        if (!sent.success) {
            self->endFlow();
            const QString e = sent.error.value_or(QString());
            return securitySnack(self, e.isEmpty() ? QCoreApplication::translate("ProfileSecurityPanel", "Erreur OTP") : e);
        }
        // Copied before the dialog opens, so the verification callback can work without reaching
        // back into the panel.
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
            mail, QCoreApplication::translate("ProfileSecurityPanel", "Vérifiez votre boîte mail."),
            QCoreApplication::translate("ProfileSecurityPanel", "Code de sécurité"), [self](std::optional<QString> code) {
                if (!self) return;
                if (!code) return self->endFlow();
                // The flow goes on in the form, which carries the code to the server and calls
                // endFlow() when it closes.
                self->passwordForm(*code);
            });
    });
}

// Describes the form without opening it. The code is copied into the submit callback, because that
// runs long after this method has returned.
FormSpec ProfileSecurityPanel::passwordFormSpec(const QString& code) {
    FormSpec f;
    f.name = QStringLiteral("passwordForm");
    f.title = Tr3("ProfileSecurityPanel", "Nouveau mot de passe");
    // The subtitle says that the e-mail code was validated, so it is left out when no code was
    // asked for.
    if (!code.isEmpty())
        f.subtitle = Tr3("ProfileSecurityPanel", "Code email validé · finalisez le changement");
    f.icon = LucideIcons::key;
    f.submitLabel = Tr3("ProfileSecurityPanel", "Mettre à jour");
    // No check of its own: the backend's words are shown.
    f.fields = {FieldSpec::password(QStringLiteral("current_password"), Tr3("ProfileSecurityPanel", "Mot de passe actuel")),
                FieldSpec::password(QStringLiteral("new_password"), Tr3("ProfileSecurityPanel", "Nouveau mot de passe")),
                FieldSpec::password(QStringLiteral("confirm_password"), Tr3("ProfileSecurityPanel", "Confirmer"))};
    // The confirmation is sent along with the new password instead of being compared here, so a
    // mismatch comes back as a backend error.
    f.submit = [code](const FormValues& v, QObject* rx, FormSpec::Done done) {
        AccountApi::changeProfilePassword(v.text(QStringLiteral("current_password")), v.text(QStringLiteral("new_password")),
                                          v.text(QStringLiteral("confirm_password")), code, rx, std::move(done));
    };
    f.successText = Tr3("ProfileSecurityPanel", "Mot de passe mis à jour");
    return f;
}

void ProfileSecurityPanel::passwordForm(const QString& code) {
    FormSpec f = passwordFormSpec(code);
    QPointer<ProfileSecurityPanel> self(this);
    // The result is ignored on purpose: a saved password and a dismissed form both end the flow.
    // The success text belongs to the form, and onChanged_ is not called for a password.
    FormSheet::open(this, std::move(f), [self](std::optional<bool>) {
        if (self) self->endFlow();
    });
}

// ---------------------------------------------------------------- authenticator

void ProfileSecurityPanel::setup2fa() {
    // First step of the activation: asks the server for the key, then opens the sheet that
    // displays it and checks a code. The authenticator is not on until that code is confirmed.
    if (busy_) return;
    setBusy(true);
    QPointer<ProfileSecurityPanel> self(this);
    AccountApi::setupProfile2fa(this, [self](ProfileTwoFactorSetup r) {
        if (!self) return;
        // The request is over, so the content comes back before the sheet opens; the sheet makes
        // its own confirmation call and does not use busy_.
        self->setBusy(false);
        if (!r.data) return securitySnack(self, securityError(r.error));
        const QString uri = ApiRead::textOr(*r.data, QStringLiteral("otpauth_url"));
        const QString secret = ApiRead::textOr(*r.data, QStringLiteral("secret"));
        // Closing the sheet without a confirmed code brings no value, and onChanged_ is then not
        // called. Testing "done" before "*done" keeps the empty optional from being read.
        openMfaSetupSheet(self, uri, secret, [self](std::optional<bool> done) {
            if (self && done && *done && self->onChanged_) self->onChanged_();
        });
    });
}

void ProfileSecurityPanel::confirm2fa(const QString& code) {
    // Confirms the code typed into the card of a pending setup. The setup sheet has its own input
    // and calls the same request without passing through here.
    if (busy_) return;
    setBusy(true);
    QPointer<ProfileSecurityPanel> self(this);
    AccountApi::confirmProfile2fa(code, this, [self](ApiActionResult r) {
        if (!self) return;
        self->setBusy(false);
        if (!r.success) {
            securitySnack(self, securityError(r.error));
            // The refused code is removed so that the next one can be typed. The input is looked
            // up by name because it exists only in the pending state and is not kept as a member.
            if (auto* pin = self->findChild<CorvOtpPinInput*>(QStringLiteral("profileMfaPendingCode"))) pin->clear();
            return;
        }
        securitySnack(self, QCoreApplication::translate("ProfileSecurityPanel", "MFA activée"));
        if (self->onChanged_) self->onChanged_();
    });
}

void ProfileSecurityPanel::disable2fa() {
    // Asks for a current code first and sends the request afterwards, so the panel is not marked
    // busy while the sheet is open.
    if (busy_) return;
    QPointer<ProfileSecurityPanel> self(this);
    openTotpConfirmSheet(this, QCoreApplication::translate("ProfileSecurityPanel", "Désactiver la MFA"),
                         QCoreApplication::translate("ProfileSecurityPanel", "Saisissez le code Google Authenticator."),
                         [self](std::optional<QString> code) {
                             // busy_ is tested a second time because another operation may have
                             // started between opening the sheet and entering the code.
                             if (!self || !code || self->busy_) return;
                             self->setBusy(true);
                             AccountApi::disableProfile2fa(*code, self, [self](ApiActionResult r) {
                                 if (!self) return;
                                 self->setBusy(false);
                                 // The sheet has closed by now, so after a refused code the
                                 // employee starts again from the switch.
                                 if (!r.success) return securitySnack(self, securityError(r.error));
                                 securitySnack(self, QCoreApplication::translate("ProfileSecurityPanel", "MFA désactivée"));
                                 if (self->onChanged_) self->onChanged_();
                             });
                         });
}

// Shows the key as a QR code and as text, then confirms the first code itself. The sheet closes
// with true after the server has accepted a code; its header button closes it without a value. The
// key and address are copied into the builder, so the caller's strings need not live on.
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
            // The route may be gone when the close button or a late answer wants it, hence the
            // guarded pointer in place of the bare one.
            QPointer<CorvantaModalRoute> guard(route);
            col->addWidget(corvantaSheetHeader(QCoreApplication::translate("ProfileSecurityPanel", "Configurer MFA"),
                                               QCoreApplication::translate("ProfileSecurityPanel", "Google Authenticator · Microsoft Authenticator"),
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
            // A null image, when no QR code could be rendered, is replaced by an icon of the same
            // size area. The manual key below then remains the way to set up the authenticator,
            // provided the server sent one.
            if (!image.isNull()) {
                qr->setPixmap(QPixmap::fromImage(image));
            } else {
                qr->setFont(corvantaIconFont(48));
                qr->setText(lucideGlyph(LucideIcons::qrCode));
                qr->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: %1; color: %2; border-radius: @radius.button;"))
                                      .arg(QColor(R::surfaceSunken).name(), QColor(R::textSubtle).name()));
            }
            col->addWidget(qr, 0, Qt::AlignHCenter);
            if (!secret.isEmpty()) {
                col->addWidget(securityText(QCoreApplication::translate("ProfileSecurityPanel", "Clé manuelle"), CorvantaFontSize::caption,
                                            QFont::Bold, R::textMuted, w));
                auto* key = new QLabel(secret, w);
                key->setObjectName(QStringLiteral("mfaManualKey"));
                // Labels are not selectable by default; this lets the key be copied into an
                // authenticator instead of being typed.
                key->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                key->setFont(QFont(QStringLiteral("monospace"), 13));
                key->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: %1; border-radius: @radius.chip; padding: @space.sm;").arg(QColor(R::surfaceSunken).name())));
                col->addWidget(key);
            }
            col->addWidget(securityText(QCoreApplication::translate("ProfileSecurityPanel", "Scannez le QR puis saisissez le code à 6 chiffres :"),
                                        CorvantaFontSize::label, QFont::Normal, R::textPrimary, w));
            auto* pin = securityPin(QStringLiteral("mfaCode"), w);
            col->addWidget(pin);
            // Runs when the input reports a complete code, so there is no confirm button. w and
            // pin are bare pointers, which is why the answer tests guard before using them. On
            // success the sheet closes and the function returns; on failure the sheet stays open
            // with an empty input for another try.
            pin->setOnCompleted([w, pin, guard](const QString& code) {
                AccountApi::confirmProfile2fa(code, w, [w, pin, guard](ApiActionResult r) {
                    if (!guard) return;
                    // The type given to close() matches the one in Sheet::open<bool>; if the
                    // result type changes, both have to change.
                    if (r.success) return guard->close<bool>(true);
                    securitySnack(w, securityError(r.error));
                    pin->clear();
                });
            });
            return w;
        },
        std::move(done));
}

// Collects a code and hands it to done without checking it: the caller sends it to the server. A
// sheet closed without a code gives the caller an empty optional, which disable2fa() takes as a
// cancellation.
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
            auto* m = securityText(message, CorvantaFontSize::label, QFont::Normal, R::textMuted, w);
            m->setAlignment(Qt::AlignCenter);
            col->addWidget(m);
            auto* pin = securityPin(QStringLiteral("totpCode"), w);
            col->addWidget(pin);
            QPointer<CorvantaModalRoute> guard(route);
            // Closes as soon as the code is complete and passes it on as the result, so the sheet
            // is no longer there to show an error from the request that follows.
            pin->setOnCompleted([guard](const QString& code) {
                if (guard) guard->close<QString>(code);
            });
            return w;
        },
        std::move(done));
}
