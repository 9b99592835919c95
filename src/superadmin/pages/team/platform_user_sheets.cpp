/*
 * Builds the two modal sheets for a team account: one shows its facts and offers actions, the
 * other creates or edits it. The detail sheet keeps its state in a few fields and redraws from
 * them through render(), while load() fetches the record and runAction() posts a change and then
 * either loads again or closes. What it offers comes from PlatformTeamRights, worked out from the
 * viewer's role and the record on display. The form side is a set of static functions: form()
 * describes the fields, open() shows them and locks them by role, and a submit passes through
 * refusal() and then fields() before a request is posted.
 */
#include "superadmin/pages/team/platform_user_sheets.h"

#include "app/kit/form_sheet.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/team/platform_team_rights.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_team_api.h"
#include "app/kit/kit_card.h"
#include "superadmin/widgets/platform_status.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QPushButton* teamActionTile(const QString& name, const QString& label, QRgb color, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(42);
    // arg() fills in the two colours first, so themed() receives a complete style sheet in which
    // just the @ tokens are left to resolve.
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white;color:%1;border:1px solid %2;border-radius:12px;"
                                    "font-weight:700;text-align:left;padding:0 @space.mdPlus}")
                         .arg(teamColorCss(color), teamColorCss(color, 64))));
    return b;
}
} // namespace

// ================================================================ detail sheet

CorvantaModalRoute* PlatformUserDetailSheet::open(QWidget* from, qint64 userId, const QJsonObject& user,
                                                  const QJsonObject& filters, const std::optional<QString>& currentRole,
                                                  std::function<void()> onChanged,
                                                  std::function<void(std::optional<bool>)> done) {
    // The sheet needs its route because it closes itself through it after a deletion. The [=]
    // capture copies the arguments, so the factory does not depend on the caller's references
    // staying alive.
    return Sheet::open<bool>(
        from, Sheet::Kind::form,
        [=](CorvantaModalRoute* route) {
            return new PlatformUserDetailSheet(route, userId, user, filters, currentRole, onChanged);
        },
        std::move(done));
}

// Sets up the fixed frame, a header holder above a scrolling body, and starts the first load. Both
// holders live as long as the sheet; render() replaces only what is inside them.
PlatformUserDetailSheet::PlatformUserDetailSheet(CorvantaModalRoute* route, qint64 userId, const QJsonObject& user,
                                                 const QJsonObject& filters, const std::optional<QString>& currentRole,
                                                 std::function<void()> onChanged)
    : route_(route), userId_(userId), user_(user), filters_(filters), currentRole_(currentRole),
      onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("platformUserDetail"));
    setStyleSheet(CorvantaStyle::themed("#platformUserDetail{background:@surfacePage}"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    header_ = new QWidget(this);
    // Constructing a layout with a widget installs it there, which is why the pointer is not kept:
    // render() gets it back through layout().
    new QVBoxLayout(header_);
    header_->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(header_);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Created without a parent because setWidget() below gives it to the scroll area.
    body_ = new QWidget;
    new QVBoxLayout(body_);
    scroll->setWidget(body_);
    outer->addWidget(scroll, 1);
    setMinimumHeight(480);
    load();
}

// Fetches the record again and redraws twice, once with the progress ring and once with the
// answer. It runs at construction, after a saved edit and after each successful action other than
// a deletion.
void PlatformUserDetailSheet::load() {
    loading_ = true;
    error_.reset();
    render();
    // Numbers this request so that only the newest answer counts. If a second load starts while
    // the first is pending, generation_ is 2 when the answer carrying g = 1 arrives, and that
    // answer is dropped without touching loading_ or the record.
    const int g = ++generation_;
    PlatformUsersApi::instance().fetchDetail(userId_, this, [this, g](PlatformRead<PlatformUserDetailResult> r) {
        if (g != generation_) return;
        loading_ = false;
        if (r.data) loaded_ = r.data->user;
        else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            // On failure the record passed at opening becomes the shown one, so the facts and
            // actions can still be drawn below the error text.
            loaded_ = user_;
        }
        render();
    });
}

// Rebuilds the header and body from loading_, error_, busy_ and the shown record. Code that
// changes one of these must call it again, since nothing is updated in place.
void PlatformUserDetailSheet::render() {
    const QJsonObject& u = shown();
    for (QWidget* holder : {header_, body_}) {
        // Empties the holder but keeps its layout. Taking an item out of a layout deletes neither
        // the item nor its widget, so both are deleted here; a stretch has no widget, and deleting
        // null does nothing.
        while (QLayoutItem* it = holder->layout()->takeAt(0)) {
            delete it->widget();
            delete it;
        }
    }
    QLabel *title = nullptr, *sub = nullptr;
    // The close handler holds a guarded pointer, so a click after the route has been destroyed
    // does nothing.
    QPointer<CorvantaModalRoute> route(route_);
    auto* band = teamSheetHeader(objectName(), 0, &title, &sub, [route] {
        if (route) route->closeWithoutValue();
    }, header_);
    auto* avatar = new PlatformUserAvatar(u, 52, band);
    avatar->setObjectName(QStringLiteral("platformUserDetailAvatar"));
    // Index 1 places the avatar after the first item of the band. The cast is unchecked:
    // teamSheetHeader() must return a band whose layout is a QVBoxLayout, and the chips below rely
    // on this too.
    static_cast<QVBoxLayout*>(band->layout())->insertWidget(1, avatar);
    title->setText(teamText(u, u"name"));
    sub->setText(teamText(u, u"email"));
    auto* chips = new QHBoxLayout;
    auto chip = [band, chips](const QString& text, const QString& bg, const QString& name) {
        auto* l = new QLabel(text, band);
        l->setObjectName(name);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@textOnAccent;background:%1;border-radius:8px;padding:@space.xxs @space.sm;font-size:@overline").arg(bg)));
        chips->addWidget(l);
    };
    chip(teamText(u, u"role_label"), CorvantaRole::css(CorvantaPalette::withAlpha(CorvantaPalette::white, 64).rgba()), QStringLiteral("platformUserDetailRole"));
    // A record without a status key is coloured as active, the same fallback the list cards use.
    chip(teamText(u, u"status_label"), teamColorCss(teamStatus().roles(teamText(u, u"status_key", QStringLiteral("active"))).fg, 90),
         QStringLiteral("platformUserDetailStatus"));
    if (teamIsTrue(u.value(u"is_self"))) chip(QStringLiteral("Vous"), CorvantaRole::css(CorvantaPalette::withAlpha(CorvantaPalette::white, 51).rgba()), QStringLiteral("platformUserDetailSelf"));
    chips->addStretch();
    static_cast<QVBoxLayout*>(band->layout())->addLayout(chips);
    header_->layout()->addWidget(band);

    auto* col = static_cast<QVBoxLayout*>(body_->layout());
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::smPlus);
    // Returning here leaves out the facts and the action buttons until the answer is in, so no
    // action can be started from a record that is being replaced.
    if (loading_) {
        col->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accentAlt), body_), 0, Qt::AlignCenter);
        col->addStretch();
        return;
    }
    // Unlike loading, an error does not end the drawing: the message goes on top and the rest
    // follows.
    if (error_) {
        auto* e = new QLabel(*error_, body_);
        e->setObjectName(QStringLiteral("platformUserDetailError"));
        e->setWordWrap(true);
        e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@materialRed700")));
        col->addWidget(e);
    }
    auto* card = new KitCard(body_, 14);
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    teamInfoRow(cl, QStringLiteral("Dernière connexion"), teamText(u, u"last_login_label", QStringLiteral("—")), 150, card);
    teamInfoRow(cl, QStringLiteral("Créé le"), platformDate(u.value(u"created_at")), 150, card,
                QStringLiteral("platformUserDetailCreated"));
    teamInfoRow(cl, QStringLiteral("Impersonations"), QString::number(teamInteger(u.value(u"impersonation_count"))), 150, card);
    teamInfoRow(cl, QStringLiteral("Annonces créées"), QString::number(teamInteger(u.value(u"announcements_count"))), 150, card);
    col->addWidget(card);

    // Rights follow the record on display. A super administrator looking at a colleague gets all
    // four tiles; on their own record toggleActive, resetPassword and remove are false, which
    // leaves only the edit tile.
    const PlatformTeamRights rights = PlatformTeamRights::of(currentRole_, u);
    // While an action is pending, the ring takes the place of the tiles. The facts above stay
    // visible.
    if (busy_) {
        col->addWidget(new CorvantaProgressRing(28, 3, QColor(CorvantaRole::accentAlt), body_), 0, Qt::AlignCenter);
    } else if (rights.edit) {
        auto* editB = teamActionTile(QStringLiteral("platformUserEdit"), QStringLiteral("Modifier"), CorvantaRole::accent, body_);
        connect(editB, &QPushButton::clicked, this, &PlatformUserDetailSheet::edit);
        col->addWidget(editB);
        if (rights.toggleActive) {
            // The flag changes only the label. Both cases post the same toggle_active action, and
            // the request does not carry the wanted state.
            const bool active = teamIsTrue(u.value(u"is_active"));
            auto* t = teamActionTile(QStringLiteral("platformUserToggle"),
                                     active ? QStringLiteral("Désactiver") : QStringLiteral("Activer"), CorvantaRole::markWarning, body_);
            connect(t, &QPushButton::clicked, this, [this] { runAction(QStringLiteral("toggle_active")); });
            col->addWidget(t);
        }
        if (rights.resetPassword) {
            auto* p = teamActionTile(QStringLiteral("platformUserReset"), QStringLiteral("Réinitialiser MDP"), CorvantaRole::accentMid, body_);
            connect(p, &QPushButton::clicked, this, &PlatformUserDetailSheet::resetPassword);
            col->addWidget(p);
        }
        if (rights.remove) {
            auto* d = teamActionTile(QStringLiteral("platformUserDelete"), QStringLiteral("Supprimer"), CorvantaRole::markDanger, body_);
            connect(d, &QPushButton::clicked, this, &PlatformUserDetailSheet::confirmDelete);
            col->addWidget(d);
        }
    }
    col->addStretch();
}

// Posts one action for this account. A failure redraws the tiles and shows the error; a success
// tells the owner through onChanged_ and then closes the sheet after a deletion or loads the
// record again.
void PlatformUserDetailSheet::runAction(const QString& action, const QJsonObject& fields) {
    // One action at a time: a call made during another action or a load is dropped silently, not
    // queued.
    if (busy_ || loading_) return;
    busy_ = true;
    render();
    PlatformActionArgs args;
    args.id = QJsonValue(userId_);
    args.fields = fields;
    PlatformUsersApi::instance().postAction(action, args, this, [this, action](ApiActionResult r) {
        // Cleared before either branch, because the redraws that follow read it; left true, the
        // ring would stay and the tiles would not come back.
        busy_ = false;
        if (!r.success) {
            render();
            teamErrorSnack(this, r.error.value_or(QStringLiteral("Erreur")));
            return;
        }
        if (onChanged_) onChanged_();
        // A deleted account has no record left to load, so the sheet closes with true instead of
        // refreshing.
        if (action == u"delete") {
            route_->close(true);
            return;
        }
        const QString text = r.message.value_or(QStringLiteral("OK"));
        load();
        QPointer<PlatformUserDetailSheet> self(this);
        // Two cases end in "OK": value_or() above covers a missing message, and this test covers
        // one that is present but empty.
        teamSnack(this, text.isEmpty() ? QStringLiteral("OK") : text);
    });
}

// Opens the form on the record now shown. The form may finish after this sheet is gone, hence the
// guarded pointer; a cancelled form gives no value and is treated like false, so nothing is
// reported or reloaded.
void PlatformUserDetailSheet::edit() {
    QPointer<PlatformUserDetailSheet> self(this);
    PlatformUserForm::open(this, filters_, shown(), currentRole_, [self](std::optional<bool> saved) {
        if (!self || !saved.value_or(false)) return;
        if (self->onChanged_) self->onChanged_();
        self->load();
    });
}

// Asks for the new password twice in a dialog. The dialog checks the entries itself and closes
// with the password as its value, which is then posted through runAction().
void PlatformUserDetailSheet::resetPassword() {
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    auto* first = new QLineEdit(content);
    first->setObjectName(QStringLiteral("platformUserResetPassword"));
    first->setEchoMode(QLineEdit::Password);
    first->setPlaceholderText(QStringLiteral("Nouveau mot de passe (8+ car.)"));
    auto* second = new QLineEdit(content);
    second->setObjectName(QStringLiteral("platformUserResetConfirm"));
    second->setEchoMode(QLineEdit::Password);
    second->setPlaceholderText(QStringLiteral("Confirmer"));
    col->addWidget(new QLabel(QStringLiteral("Nouveau mot de passe (8+ car.)"), content));
    col->addWidget(first);
    col->addWidget(new QLabel(QStringLiteral("Confirmer"), content));
    col->addWidget(second);
    QPointer<PlatformUserDetailSheet> self(this);
    // The dialog's button handler reads the fields later, so it holds guarded pointers and gives
    // up if either field no longer exists.
    QPointer<QLineEdit> f(first), s(second);
    showCorvantaModernDialog<QString>(
        this, QStringLiteral("Réinitialiser le mot de passe"), content,
        {CorvantaDialogAction{QStringLiteral("Annuler"), [](CorvantaModalRoute* r) { r->closeWithoutValue(); }},
         CorvantaDialogAction{QStringLiteral("Réinitialiser"),
                              [f, s](CorvantaModalRoute* r) {
                                  if (!f || !s) return;
                                  // Both checks return before close(), so the dialog stays open
                                  // for another try. Length comes first: two different entries of
                                  // 7 characters get the length message, and two different entries
                                  // of 8 get the mismatch message.
                                  if (f->text().size() < 8) return teamSnack(r, QStringLiteral("8 caractères minimum"));
                                  if (f->text() != s->text()) return teamSnack(r, QStringLiteral("Mots de passe différents"));
                                  r->close(f->text());
                              },
                              true}},
        LucideIcons::keyRound,
        [self](std::optional<QString> password) {
            // Cancelling delivers no password, so no request is made.
            if (self && password) self->runAction(QStringLiteral("reset_password"), {{"password", *password}});
        });
}

void PlatformUserDetailSheet::confirmDelete() {
    const QJsonObject& u = shown();
    QPointer<PlatformUserDetailSheet> self(this);
    CorvantaConfirmOptions o;
    // The two-argument arg() replaces both markers in one pass, so a name that happens to contain
    // "%2" is printed as it is.
    o.message = QStringLiteral("%1 (%2) sera définitivement supprimé.").arg(teamText(u, u"name"), teamText(u, u"email"));
    o.cancelLabel = QStringLiteral("Annuler");
    o.destructive = true;
    showCorvantaConfirmDialog(this, QStringLiteral("Supprimer ce membre ?"), QStringLiteral("Supprimer"),
                              [self](std::optional<bool> yes) {
                                  // Only an explicit yes deletes; a dialog closed without an
                                  // answer counts as no.
                                  if (self && yes.value_or(false)) self->runAction(QStringLiteral("delete"));
                              },
                              o);
}

// ================================================================ form sheet

std::optional<QString> PlatformUserForm::refusal(bool createMode, const std::optional<QString>& currentRole,
                                                 const Input& in) {
    // An absent role counts as not being a super administrator. The role is tested before the
    // input, and the first test that fails decides the message.
    const bool super = currentRole && *currentRole == u"super_admin";
    if (createMode && !super) return QStringLiteral("Seuls les Super Admin peuvent ajouter des membres");
    if (!createMode && !super) return QStringLiteral("Seuls les Super Admin peuvent modifier");
    // Tested after trimming, as fields() trims too: a name made of spaces would otherwise be sent
    // empty.
    if (in.name.trimmed().isEmpty()) return QStringLiteral("Nom requis");
    if (in.email.trimmed().isEmpty()) return QStringLiteral("Email requis");
    // A new account must have a password. In an edit an empty one means no change, so both
    // password checks are skipped; a typed one of 7 characters is refused and one of 8 goes on to
    // the comparison.
    if (createMode || !in.password.isEmpty()) {
        if (in.password.size() < 8) return QStringLiteral("Mot de passe : 8 caractères minimum");
        if (in.password != in.confirm) return QStringLiteral("Les mots de passe ne correspondent pas");
    }
    return std::nullopt;
}

// Builds the same keys for create and edit. Name and email are trimmed and the email is
// lowercased, while the password is sent exactly as typed.
QJsonObject PlatformUserForm::fields(bool, const Input& in) {
    QJsonObject f{{"name", in.name.trimmed()},
                  {"email", in.email.trimmed().toLower()},
                  {"role", in.role},
                  {"is_active", in.active}};
    // The key is left out when nothing was typed, so an edit does not send an empty password.
    if (!in.password.isEmpty()) f.insert(QStringLiteral("password"), in.password);
    return f;
}

namespace {
// The role segments: one button per choice of the answer's roles.
FormFieldEditor teamRoleEditor(const QList<QJsonObject>& roles, const QString& initial, bool lockedToSuper, bool enabled) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Shared ownership lets the click handlers and the value reader work on the same choice after
    // this function has returned.
    auto value = std::make_shared<QString>(initial);
    auto buttons = std::make_shared<QList<QPair<QString, QPushButton*>>>();
    // Sets each button from the shared value, which keeps the choice exclusive without a button
    // group. The list is captured through its pointer, so buttons added later are included.
    auto restyle = [value, buttons] {
        for (const auto& [v, b] : *buttons) {
            const bool sel = v == *value;
            b->setChecked(sel);
            b->setStyleSheet(CorvantaStyle::themed(sel ? "QPushButton{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 @accentAlt,stop:1 @accent);"
                                   "color:@textOnAccent;font-weight:700;border:none;border-radius:10px;padding:@space.sm}"
                                 : "QPushButton{background:@surfaceCard;color:@textBody;border:1px solid @borderSubtle;border-radius:10px;padding:@space.sm}"));
        }
    };
    for (const QJsonObject& o : roles) {
        const QString v = teamText(o, u"value");
        auto* b = new QPushButton(teamText(o, u"label", v), box);
        b->setObjectName(QStringLiteral("platformUserFormRole_") + v);
        b->setCheckable(true);
        // On one's own record the other roles are disabled and faded, so a super administrator
        // cannot give up that role here. When enabled is false, the buttons are disabled but not
        // faded by this branch.
        const bool locked = lockedToSuper && v != u"super_admin";
        b->setEnabled(enabled && !locked);
        if (locked) {
            auto* fx = new QGraphicsOpacityEffect(b);
            fx->setOpacity(0.45);
            b->setGraphicsEffect(fx);
        }
        QObject::connect(b, &QPushButton::clicked, box, [value, v, restyle] {
            *value = v;
            // A checkable button flips its own state on a click, so clicking the chosen one would
            // uncheck it; restyling sets it back.
            restyle();
        });
        buttons->append({v, b});
        row->addWidget(b, 1);
    }
    // Shows the initial choice once the buttons exist. If the initial role is not in the list, no
    // button is marked, yet the editor still returns that role.
    restyle();
    FormFieldEditor e;
    e.widget = box;
    e.value = [value] { return QJsonValue(*value); };
    return e;
}
} // namespace

CorvantaModalRoute* PlatformUserForm::open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& user,
                                           const std::optional<QString>& currentRole,
                                           std::function<void(std::optional<bool>)> done) {
    CorvantaModalRoute* route = FormSheet::open(from, form(filters, user, currentRole), std::move(done));
    // Only a super administrator changes an account: for anyone else the fields
    // show disabled (the eye buttons still unmask) and no save is offered.
    if (route && !(currentRole && *currentRole == u"super_admin") && route->content()) {
        for (QLineEdit* e : route->content()->findChildren<QLineEdit*>()) e->setEnabled(false);
        // Role segments are push buttons, so this loop passes over them; form() has already built
        // them disabled for this viewer.
        for (QAbstractButton* b : route->content()->findChildren<QAbstractButton*>())
            if (qobject_cast<QCheckBox*>(b)) b->setEnabled(false);
        if (QWidget* submit = route->content()->findChild<QWidget*>(QStringLiteral("platformUserFormSubmit"))) submit->hide();
    }
    return route;
}

FormSpec PlatformUserForm::form(const QJsonObject& filters, const std::optional<QJsonObject>& user,
                                const std::optional<QString>& currentRole) {
    const bool create = !user.has_value();
    // Creating works on an empty record, so the id and rights lookups below need no separate
    // branch.
    const QJsonObject record = user.value_or(QJsonObject{});
    const PlatformTeamRights rights = PlatformTeamRights::of(currentRole, record);
    const bool super = currentRole && *currentRole == u"super_admin";
    const qint64 id = teamInteger(record.value(u"id"));
    // A new member starts as active support. In an edit, support is used only when the record has
    // no role text.
    const QString role = create ? QStringLiteral("support") : teamText(record, u"role", QStringLiteral("support"));
    const bool active = create ? true : teamIsTrue(record.value(u"is_active"));
    QList<QJsonObject> roles;
    for (const QJsonValue& v : filters.value(u"roles").toArray())
        if (v.isObject()) roles << v.toObject();

    FormSpec f;
    f.name = QStringLiteral("platformUserForm");
    f.title = (create ? Tr3::untranslated(u"Nouveau membre") : Tr3::untranslated(u"Modifier le membre"));
    f.subtitle = Tr3::untranslated(u"Équipe propriétaire");
    f.icon = LucideIcons::userCog;
    f.accent = CorvantaRole::accentAlt;
    f.submitLabel = (create ? Tr3::untranslated(u"Ajouter à l'équipe") : Tr3::untranslated(u"Enregistrer"));
    f.successText = (create ? Tr3::untranslated(u"Membre créé") : Tr3::untranslated(u"Mis à jour"));
    // A line of text among the fields, sending nothing (named platformUserForm_<key> by the form).
    const auto line = [](const char* key, const QString& text, const char* style) {
        // The style is captured as a bare pointer and read when the editor is built, so callers
        // must pass string literals.
        return FieldSpec::customField(QLatin1String(key), [text, style](FormSheet*) {
            auto* l = new QLabel(text);
            l->setWordWrap(true);
            l->setStyleSheet(CorvantaStyle::themed(style));
            FormFieldEditor e;
            e.widget = l;
            e.value = [] { return QJsonValue(QJsonValue::Undefined); };
            return e;
        });
    };
    // Any other role reads the account under a banner; the sheet locks its fields once open.
    if (!super)
        f.fields << line("readOnly", QStringLiteral("Lecture seule — rôle support"),
                         "background:@amber100;color:@amber800;font-weight:700;border-radius:10px;padding:@space.sm");
    f.fields << FieldSpec::text(QStringLiteral("name"), Tr3::untranslated(u"Nom complet"), Tr3::untranslated(u"Ex. Camille Martin"))
                    .from(create ? QJsonValue() : QJsonValue(teamText(record, u"name")))
                    .require(Tr3::untranslated(u"Nom requis"))
             << FieldSpec::text(QStringLiteral("email"), Tr3::untranslated(u"Email"), Tr3::untranslated(u"prenom.nom@corvanta.test"))
                    .from(create ? QJsonValue() : QJsonValue(teamText(record, u"email")))
                    .require(Tr3::untranslated(u"Email requis"));
    f.fields << FieldSpec::heading(QStringLiteral("roleHeading"), Tr3::untranslated(u"Rôle & accès"));
    f.fields << FieldSpec::customField(QStringLiteral("role"), [roles, role, rights, super](FormSheet*) {
        return teamRoleEditor(roles, role, rights.roleLockedToSuperAdmin, super);
    });
    if (rights.activeSwitchShown)
        f.fields << FieldSpec::toggle(QStringLiteral("is_active"), Tr3::untranslated(u"Compte actif")).from(active);
    f.fields << FieldSpec::heading(QStringLiteral("passwordHeading"), create ? Tr3::untranslated(u"Mot de passe")
                                                                             : Tr3::untranslated(u"Nouveau mot de passe (optionnel)"));
    // The eight-character rule is said under the field; an edit may leave it empty.
    FieldSpec password = FieldSpec::password(QStringLiteral("password"),
                                             (create ? Tr3::untranslated(u"Mot de passe") : Tr3::untranslated(u"Nouveau mot de passe")));
    // Accepts an empty field, since an edit allows it and creation adds require() below. Lengths 1
    // to 7 are refused; whether the two entries match is checked at submit by refusal().
    password.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        const QString typed = v.toString();
        if (typed.isEmpty() || typed.size() >= 8) return std::nullopt;
        return Tr3::untranslated(u"Mot de passe : 8 caractères minimum");
    };
    FieldSpec confirm = FieldSpec::password(QStringLiteral("confirm"), Tr3::untranslated(u"Confirmer"));
    // These marks must be set before the specs are added to f.fields, which stores copies.
    if (create) {
        password.require(Tr3::untranslated(u"Mot de passe : 8 caractères minimum"));
        confirm.require(Tr3::untranslated(u"Les mots de passe ne correspondent pas"));
    }
    // Each has its eye; either shows or hides both.
    f.fields << password.withEye(QStringLiteral("passwords")) << confirm.withEye(QStringLiteral("passwords"));
    if (!create) f.fields << line("passwordNote", QStringLiteral("Laissez vide pour conserver le mot de passe actuel."), "color:@textMuted");
    // Runs when the form is submitted, after this function has returned, so everything it needs is
    // captured by value.
    f.submit = [create, currentRole, id, active, rights](const FormValues& v, QObject* rx, FormSpec::Done doneWrite) {
        Input in;
        in.name = v.text(QStringLiteral("name"));
        in.email = v.text(QStringLiteral("email"));
        in.password = v.text(QStringLiteral("password"));
        in.confirm = v.text(QStringLiteral("confirm"));
        in.role = v.text(QStringLiteral("role"));
        if (in.role.isEmpty()) in.role = QStringLiteral("support");
        // The own record keeps its active flag: the switch is not offered there.
        in.active = rights.activeSwitchShown ? v.flag(QStringLiteral("is_active")) : active;
        // A local refusal goes through the same callback as a server failure, so the form handles
        // both alike, and no request is sent.
        if (const auto no = refusal(create, currentRole, in)) return doneWrite(ApiActionResult::failure(*no));
        PlatformActionArgs args;
        // Only an update carries an id; a new account has none yet.
        if (!create) args.id = QJsonValue(id);
        args.fields = fields(create, in);
        PlatformUsersApi::instance().postAction(create ? QStringLiteral("create") : QStringLiteral("update"), args, rx,
                                                std::move(doneWrite));
    };
    return f;
}
