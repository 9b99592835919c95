/*
 * Shows the team as a searchable, paged list and opens the detail sheet or the create form from
 * it. The constructor fills a TeamListSetup with callbacks and hands it to teamListScreen(), which
 * does the list work. The answer to page 1 stores the viewer's role and the filters in a shared
 * State; opening a card, the add button and openCreate() read them from there, so they depend on
 * that first answer. PlatformTeamRights::of(), the rule for who may do what, is defined here as
 * well and is used by the sheets.
 */
#include "superadmin/pages/team/platform_users_screen.h"

#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/pages/team/platform_team_rights.h"
#include "superadmin/pages/team/platform_user_sheets.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_role.h"
#include "superadmin/services/platform_team_api.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Derives the rights from the viewer's role and the is_self mark of the record. Without a record,
// as in the create checks here, only the role matters. A super administrator on their own record
// may edit, but not deactivate, reset or remove it.
PlatformTeamRights PlatformTeamRights::of(const std::optional<QString>& currentRole, const QJsonObject& record) {
    PlatformTeamRights r;
    const bool super = currentRole && *currentRole == u"super_admin";
    const bool own = teamIsTrue(record.value(u"is_self"));
    r.create = super;
    r.edit = super;
    r.toggleActive = r.resetPassword = r.remove = super && !own;
    // Does not depend on the role: a support viewer still gets the switch on someone else's
    // account, and PlatformUserForm::open() then disables it.
    r.activeSwitchShown = !own;
    r.roleLockedToSuperAdmin = own;
    return r;
}

// Held by shared_ptr because the list callbacks keep it too, so an answer that arrives after the
// screen is gone still has a valid place to write.
struct PlatformUsersScreen::State {
    std::optional<QString> currentRole;
    QJsonObject filters;
};

namespace {
RowCard platformUserCard(const QJsonObject& u) {
    RowCard c;
    c.title = teamText(u, u"name");
    c.subtitle = teamText(u, u"email") + QStringLiteral(" · Dernière connexion : ") +
                 teamText(u, u"last_login_label", QStringLiteral("—"));
    c.initials = PlatformUserAvatar::initialOf(u);
    const QString role = teamText(u, u"role");
    // Every role other than super_admin gets the info tone, including one this code does not know.
    c.badge = Status{teamText(u, u"role_label"), role == u"super_admin" ? Tone::accent : Tone::info};
    const QString status = teamText(u, u"status_key", QStringLiteral("active"));
    c.status = Status{teamText(u, u"status_label"), teamStatus().tone(status)};
    if (teamIsTrue(u.value(u"is_self"))) {
        c.trailing = QStringLiteral("Vous");
        c.trailingTone = Tone::accent;
        c.emphasised = true;
    }
    return c;
}
} // namespace

PlatformUsersScreen::PlatformUsersScreen(QWidget* parent) : QWidget(parent), state_(std::make_shared<State>()) {
    setObjectName(QStringLiteral("platformUsersScreen"));
    auto state = state_;
    QPointer<PlatformUsersScreen> self(this);
    TeamListSetup s;
    s.config.name = QStringLiteral("platformUsers");
    s.config.title = Tr3::untranslated(u"Équipe propriétaire");
    s.config.subtitle = Tr3::untranslated(u"Super Admin & support");
    s.config.search = Tr3::untranslated(u"Nom, email…");
    s.config.pageSize = 30;
    s.config.emptyIcon = LucideIcons::users;
    s.config.emptyTitle = Tr3::untranslated(u"Aucun membre");
    s.config.loadError = Tr3::untranslated(u"Erreur serveur");
    // The team's writes are super administrators': support is not offered a new member.
    if (platformIsSuperAdmin())
        s.config.create = ListScreenBase::Create{Tr3::untranslated(u"Nouveau membre"), LucideIcons::userPlus,
                                                 [self](ListScreenBase*) {
                                                     if (self) self->openCreate();
                                                 }};
    s.chips = {{QStringLiteral("flag"), QStringLiteral("flags"), false, CorvantaRole::accentAlt, false},
               {QStringLiteral("role"), QStringLiteral("roles"), false, CorvantaRole::accentAlt, true}};
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        PlatformUsersApi::instance().fetchList(
            page, q.text, q.value(QStringLiteral("role")), q.value(QStringLiteral("flag")), rx,
            [state, page, done](PlatformRead<PlatformUsersListResult> r) {
                // Repacks the team answer into the general list result that teamPageOf() takes;
                // the role has no place there and goes to State.
                PlatformRead<PlatformListResult> list;
                list.error = r.error;
                if (r.data) {
                    list.data = PlatformListResult{r.data->items, r.data->pagination, r.data->stats, r.data->filters};
                    // Only page 1 refreshes the role and filters. Scrolling on to page 2 leaves
                    // them alone, and so does a failed request.
                    if (page == 1) {
                        state->currentRole = r.data->currentRole;
                        state->filters = r.data->filters;
                    }
                }
                done(teamPageOf(list, page, [](const QJsonObject& st) {
                    return QList<ListKpi>{{Tr3::untranslated(u"Total"), teamCount(st, u"total_count"), LucideIcons::users, CorvantaRole::accentAlt},
                                          {Tr3::untranslated(u"Actifs"), teamCount(st, u"active_count"), LucideIcons::userCheck, CorvantaRole::markSuccess},
                                          {Tr3::untranslated(u"Super"), teamCount(st, u"super_admin_count"), LucideIcons::shieldCheck, CorvantaRole::accent},
                                          {Tr3::untranslated(u"Support"), teamCount(st, u"support_count"), LucideIcons::headset, CorvantaRole::accentMid}};
                }));
            });
    };
    s.card = &platformUserCard;
    // Reads State at the moment of the click, so the sheet gets the role and filters of the latest
    // first page.
    s.open = [state](ListScreenBase* list, const QJsonObject& row) {
        QPointer<ListScreenBase> l(list);
        PlatformUserDetailSheet::open(
            list, teamInteger(row.value(u"id")), row, state->filters, state->currentRole,
            [l] {
                // The sheet may report a change after the list has been destroyed, so the pointer
                // is checked first.
                if (l) l->reload();
            },
            [l](std::optional<bool> changed) {
                if (l && changed.value_or(false)) l->reload();
            });
    };
    list_ = teamListScreen(std::move(s), this);
    auto* add = new QPushButton(QStringLiteral("Ajouter un membre"), this);
    add->setObjectName(QStringLiteral("platformUsersAdd"));
    // Hidden until a first page is shown, because the role is unknown before then.
    add->setVisible(false);
    connect(add, &QPushButton::clicked, this, &PlatformUsersScreen::openCreate);
    list_->addEmptyWidget(add);
    // Worked out again with each first page, so a changed role shows or hides the button. Using
    // the button as context ends the connection when it is destroyed.
    connect(list_, &ListScreenBase::firstPageShown, add, [add, state] {
        add->setVisible(PlatformTeamRights::of(state->currentRole).create);
    });
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

const std::optional<QString>& PlatformUsersScreen::currentRole() const { return state_->currentRole; }

void PlatformUsersScreen::openCreate() {
    // Checked here as well because the list's own create entry depends on platformIsSuperAdmin().
    // If it is used before page 1 has answered, currentRole is still empty and the form is
    // refused.
    if (!PlatformTeamRights::of(state_->currentRole).create) {
        teamSnack(this, QStringLiteral("Action réservée aux Super Admin"));
        return;
    }
    QPointer<ListScreenBase> l(list_);
    PlatformUserForm::open(this, state_->filters, std::nullopt, state_->currentRole, [l](std::optional<bool> saved) {
        // Only a completed save reloads the list; a cancelled form gives no value and changes
        // nothing.
        if (l && saved.value_or(false)) l->reload();
    });
}
