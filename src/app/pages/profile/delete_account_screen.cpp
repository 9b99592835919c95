/*
 * Shows what deleting an account will destroy, collects the required ticks and runs the deletion
 * behind an emailed code. The page is built once from a preview read beforehand, which decides
 * between the company and the employee wording. Confirming sends a code, opens the code dialog,
 * then sends the deletion with that code; each stage starts from the answer to the one before. The
 * busy flag, the error text and the ticked boxes are the shared state, and refresh turns them into
 * what the buttons and the error label show. Success leads to the welcome screen, while a failure
 * returns to the form.
 */
#include "app/pages/profile/delete_account_screen.h"

#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

using R = CorvantaRole;


CorvantaText* deleteText(const QString& text, TypeStyle style, QRgb color, QWidget* parent = nullptr) {
    return new CorvantaText(text, CorvantaType::font(style), R::color(color), parent);
}

// Used both for the first look and after each toggle, so unticking restores exactly the starting
// border: 1 wide in the subtle colour, against 1.5 in the danger colour when ticked.
CorvantaDecoration deleteCheckLook(bool on) {
    return CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::control)
        .withBorder(R::color(on ? R::statusDangerFg : R::borderSubtle), on ? 1.5 : 1);
}

// A confirmation row: red border once ticked, light grey before.
QCheckBox* deleteCheckRow(DetailBody& body, const QString& name, const QString& text) {
    auto* box = new CorvantaBox(deleteCheckLook(false));
    // The checkbox carries no text of its own because the sentence is a separate label beside it.
    // The accessible name gives screen readers that sentence, which they would otherwise miss.
    auto* check = new QCheckBox(box);
    check->setObjectName(name);
    check->setAccessibleName(text);
    auto* row = rowLayout({layoutItem(check, 0, Qt::AlignTop), layoutItem(deleteText(text, TypeStyle::label, R::textPrimary, box), 1)},
                          CorvantaSpace::sm, {CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus});
    box->setLayout(row);
    // The box is the context of the connection, so the lambda cannot run once the box it repaints
    // is gone.
    QObject::connect(check, &QCheckBox::toggled, box, [box](bool on) { box->setDecoration(deleteCheckLook(on)); });
    body.add(box);
    return check;
}

} // namespace

// Called while the base class is being constructed, before this class's own members exist. It may
// therefore store self in the callbacks but must not read or call anything on it here.
DetailPage<AccountDeleteInfo>::Setup DeleteAccountScreen::setup(DeleteAccountScreen* self, const AccountDeleteInfo& info) {
    Setup s;
    s.name = QStringLiteral("deleteAccountScreen");
    s.fallbackTitle = Tr3("DeleteAccountScreen", "Supprimer mon compte");
    s.maxWidth = 640;
    s.rebuildWidths = {}; // built once: the ticked boxes and a running deletion stay as they are
    // The preview was read before the page opened; the page shows it once it is built.
    s.load = [info](QObject* rx, std::function<void(std::optional<AccountDeleteInfo>)> done) {
        // The zero timer answers from the event loop, so done never runs inside the call to load.
        // That matters because build uses members that are ready only after the constructor. With
        // rx as context, the answer is dropped if rx is destroyed first. The preview is captured
        // by value since the caller's reference may have ended by then.
        QTimer::singleShot(0, rx, [info, done] { done(info); });
    };
    s.title = [](const AccountDeleteInfo&) { return QCoreApplication::translate("DeleteAccountScreen", "Supprimer mon compte"); };
    s.build = [self](DetailBody& body, const AccountDeleteInfo& i, DetailPage*) { self->build(body, i); };
    return s;
}

DeleteAccountScreen::DeleteAccountScreen(const AccountDeleteInfo& info, const QString& email)
    : DetailPage<AccountDeleteInfo>(setup(this, info)), email_(email) {}

void DeleteAccountScreen::build(DetailBody& body, const AccountDeleteInfo& info) {
    // This one answer picks the message, the default warnings, the wording of the second box and
    // whether a third box exists.
    const bool company = info.deletesEnterprise();
    const QString name = info.enterpriseName;

    auto* header = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusDangerBg), CorvantaShape::hero)
                                       .withBorder(corvantaAlpha(R::statusDangerFg, 0.25), 1));
    // The name is joined with + rather than put in through arg, so a name containing "%1" appears
    // as it was given.
    const QString message = company ? QCoreApplication::translate("DeleteAccountScreen", "Vous allez supprimer l'entreprise « ") + name + QCoreApplication::translate("DeleteAccountScreen", " » et votre compte administrateur.")
                                    : QCoreApplication::translate("DeleteAccountScreen", "Vous allez supprimer uniquement votre compte employé Corvanta.");
    auto* hm = deleteText(message, TypeStyle::label, R::textPrimary, header);
    hm->setObjectName(QStringLiteral("deleteAccountMessage"));
    header->setLayout(rowLayout({layoutItem(corvantaIcon(LucideIcons::triangleAlert, 26, R::color(R::statusDangerFg), header), 0, Qt::AlignTop),
                                 layoutItem(layoutHost(columnLayout({deleteText(QCoreApplication::translate("DeleteAccountScreen", "Action définitive"), TypeStyle::headline, R::statusDangerFg, header), hm},
                                                                    CorvantaSpace::xs)),
                                            1)},
                                CorvantaSpace::md, {CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus}));
    body.add(header);

    body.add(sheetHeading(QCoreApplication::translate("DeleteAccountScreen", "Ce qui sera perdu")));
    auto* lost = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(corvantaAlpha(R::statusDangerFg, 0.25), 1));
    lost->setObjectName(QStringLiteral("deleteAccountWarnings"));
    auto* lc = columnLayout({}, CorvantaSpace::sm, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md});
    QStringList warnings = info.warnings;
    // The defaults replace an empty list only. A preview with even one warning shows just its own,
    // with no default added.
    if (warnings.isEmpty())
        warnings = company ? QStringList{QCoreApplication::translate("DeleteAccountScreen", "L'entreprise et toutes les données seront archivées."), QCoreApplication::translate("DeleteAccountScreen", "Tous les employés perdront l'accès.")}
                           : QStringList{QCoreApplication::translate("DeleteAccountScreen", "Votre accès personnel sera désactivé."),
                                         QCoreApplication::translate("DeleteAccountScreen", "Les données de l'entreprise restent pour les autres utilisateurs.")};
    for (const QString& w : warnings)
        lc->addLayout(rowLayout({layoutItem(corvantaIcon(LucideIcons::circleAlert, 14, R::color(R::statusDangerFg), lost), 0, Qt::AlignTop),
                                 layoutItem(deleteText(w, TypeStyle::label, R::textPrimary, lost), 1)},
                                CorvantaSpace::sm));
    lost->setLayout(lc);
    body.add(lost);

    body.add(sheetHeading(QCoreApplication::translate("DeleteAccountScreen", "Confirmations obligatoires")));
    irreversible_ = deleteCheckRow(body, QStringLiteral("deleteConfirmIrreversible"), QCoreApplication::translate("DeleteAccountScreen", "Je comprends que cette action est irréversible."));
    dataLoss_ = deleteCheckRow(
        body, QStringLiteral("deleteConfirmDataLoss"),
        company ? QCoreApplication::translate("DeleteAccountScreen", "J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.")
                : QCoreApplication::translate("DeleteAccountScreen", "J'accepte de perdre mon accès et mes données personnelles liées à ce compte."));
    // For an employee account this pointer stays null, and the rest of the class reads null as
    // "not required".
    if (company)
        enterpriseLoss_ = deleteCheckRow(body, QStringLiteral("deleteConfirmEnterpriseLoss"),
                                         QCoreApplication::translate("DeleteAccountScreen", "Je confirme la suppression de l'entreprise « ") + name + QCoreApplication::translate("DeleteAccountScreen", " » pour tous les utilisateurs."));
    // The list may hold the null third box, hence the test. Each tick calls refresh, which is what
    // enables the confirm button once the last required box is ticked.
    for (QCheckBox* c : {irreversible_, dataLoss_, enterpriseLoss_})
        if (c) connect(c, &QCheckBox::toggled, this, &DeleteAccountScreen::refresh);

    auto* notice = sheetNote(QCoreApplication::translate("DeleteAccountScreen", "Après validation, un code à 6 chiffres sera envoyé à ") + email_ +
                             QCoreApplication::translate("DeleteAccountScreen", ". La suppression n'aura lieu qu'après saisie du code."));
    notice->setObjectName(QStringLiteral("deleteAccountNotice"));
    body.add(notice);
    // Label and confirm button start without text, since refresh supplies it from the current
    // state.
    errorLabel_ = deleteText(QString(), TypeStyle::bodyStrong, R::statusDangerFg);
    errorLabel_->setObjectName(QStringLiteral("deleteAccountError"));
    body.add(errorLabel_);
    confirm_ = new CorvantaButton(QString(), CorvantaButton::Look::filled, R::color(R::statusDangerFg));
    confirm_->setObjectName(QStringLiteral("deleteAccountConfirm"));
    confirm_->setMetrics(50, 14);
    confirm_->setLeadingIcon(LucideIcons::trash);
    body.add(confirm_);
    cancel_ = new CorvantaButton(QCoreApplication::translate("DeleteAccountScreen", "Annuler"), CorvantaButton::Look::ghost, R::color(R::textMuted));
    cancel_->setObjectName(QStringLiteral("deleteAccountCancel"));
    body.add(layoutHost(rowLayout({layoutStretch(), cancel_, layoutStretch()})));
    connect(confirm_, &QPushButton::clicked, this, &DeleteAccountScreen::startDeletion);
    // Closing is possible at any time; a late answer is then dropped.
    connect(cancel_, &QPushButton::clicked, this, &DeleteAccountScreen::close);
    // Must stay after the error label and both buttons are created, because refresh uses all
    // three. It hides the empty error label and disables the confirm button until the boxes are
    // ticked.
    refresh();
}

DeleteAccountScreen* DeleteAccountScreen::open(QWidget* context, const AccountDeleteInfo& info, const QString& email) {
    auto* screen = new DeleteAccountScreen(info, email);
    DetailPageBase::push(context, screen);
    return screen;
}

DeleteAccountScreen::ToWelcome& DeleteAccountScreen::toWelcome() {
    // Starts empty and has to be assigned elsewhere before a deletion succeeds. While it is empty,
    // a successful deletion opens no welcome screen and shows no success message.
    static ToWelcome go;
    return go;
}

bool DeleteAccountScreen::allRequiredChecked() const {
    // Null boxes give false, so nothing counts as confirmed before the page is built. An employee
    // needs two ticks, a company administrator three.
    return irreversible_ && dataLoss_ && irreversible_->isChecked() && dataLoss_->isChecked() &&
           (!enterpriseLoss_ || enterpriseLoss_->isChecked());
}

void DeleteAccountScreen::close() { finish(std::nullopt); }

// Redraws everything from error_, busy_ and the ticks, so code that changes one of them calls this
// afterwards instead of touching the widgets.
void DeleteAccountScreen::refresh() {
    // The confirm button stands for the whole form: before build has made it, there is nothing to
    // update.
    if (!confirm_) return;
    errorLabel_->setText(error_.value_or(QString()));
    // Visibility follows whether an error is set, not whether it has text, so an empty error
    // string would show a blank line.
    errorLabel_->setVisible(error_.has_value());
    confirm_->setText(busy_ ? QCoreApplication::translate("DeleteAccountScreen", "Suppression en cours…")
                            : QCoreApplication::translate("DeleteAccountScreen", "Confirmer et recevoir le code"));
    confirm_->setBusy(busy_);
    confirm_->setEnabled(allRequiredChecked() && !busy_);
    cancel_->setEnabled(!busy_);
}

// Runs the chain of code, dialog and deletion. busy_ stays true from here across all three and is
// cleared when sending fails, when the dialog is left without a code, or when the deletion is
// answered.
void DeleteAccountScreen::startDeletion() {
    // Checked again here although the button is disabled in these cases, so another caller cannot
    // start a second run or skip a tick.
    if (!allRequiredChecked() || busy_) return;
    busy_ = true;
    error_.reset();
    refresh();
    // The answers arrive later, when the screen may have been destroyed. The QPointer then reads
    // null, and each callback tests it before touching a member.
    QPointer<DeleteAccountScreen> self(this);
    AccountApi::sendProfileOtp(QStringLiteral("account_delete"), QString(), this, [self](ApiActionResult sent) {
        if (!self) return;
        if (!sent.success) {
            self->busy_ = false;
            const QString e = sent.error.value_or(QString());
            // An empty error is replaced by a default sentence, so the label that refresh makes
            // visible has something to say.
            self->error_ = e.isEmpty() ? QCoreApplication::translate("DeleteAccountScreen", "Impossible d'envoyer le code par email")
                                       : e;
            return self->refresh();
        }
        // The address in the server's answer wins over the one given to the constructor, which
        // serves when the answer has no data or no email. The dialog shows this address and the
        // code is checked against it.
        const QString address = sent.data ? ApiRead::text(*sent.data, QStringLiteral("email")).value_or(self->email_) : self->email_;
        OtpCodeDialog::show(
            self,
            [](QObject* rx, std::function<void(bool)> done) {
                // Asking for another code repeats the first request with the same purpose. Only
                // success or failure goes back to the dialog, and the address settled above is
                // kept.
                AccountApi::sendProfileOtp(QStringLiteral("account_delete"), QString(), rx,
                                           [done](ApiActionResult r) { done(r.success); });
            },
            [address](const QString& code, QObject* rx, std::function<void(std::optional<QString>)> done) {
                // The purpose has to match the one the code was requested with, so change these
                // strings together.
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
                // Without a third box this is false, so an employee's request never claims consent
                // to delete the company.
                const bool enterprise = self->enterpriseLoss_ && self->enterpriseLoss_->isChecked();
                // The ticks are read now, after the dialog, not copied when the button was
                // clicked. The code is known to hold a value because the empty case returned
                // above.
                AccountApi::deleteAccount(self->irreversible_->isChecked(), self->dataLoss_->isChecked(), enterprise, *code, self,
                                          [self](ApiActionResult r) {
                                              if (!self) return;
                                              // A failure goes on to refresh, which makes the form
                                              // usable for another try with the ticks kept.
                                              // Success does not refresh, so the buttons stay
                                              // disabled while the welcome screen takes over.
                                              self->busy_ = false;
                                              if (!r.success) {
                                                  const QString e = r.error.value_or(QString());
                                                  self->error_ = e.isEmpty() ? QCoreApplication::translate("DeleteAccountScreen", "Suppression impossible")
                                                                             : e;
                                                  return self->refresh();
                                              }
                                              const QString m = r.message.value_or(QString());
                                              // The text is settled before the welcome screen is
                                              // opened, so nothing needs to be read from this
                                              // screen afterwards.
                                              const QString text = m.isEmpty() ? QCoreApplication::translate("DeleteAccountScreen", "Compte supprimé")
                                                                               : m;
                                              // The session is gone: nothing before the welcome screen stays reachable.
                                              QWidget* welcome = toWelcome() ? toWelcome()(self) : nullptr;
                                              // The message is shown on the returned welcome
                                              // widget, not on this screen, which is being left.
                                              if (welcome) Snack::success(welcome, text);
                                          });
            });
    });
}
