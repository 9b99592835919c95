/*
 * Fills a TeamListSetup with texts, a fetch, a card builder and an open handler, and lets
 * teamListScreen turn it into the session list. Fetches go through PlatformImpersonationApi, and
 * the answer for page 1 also leaves its filters in the shared State. openStart hands those filters
 * to the start sheet, so before a first successful answer the sheet receives an empty object.
 */
#include "superadmin/pages/team/platform_impersonation_screen.h"

#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/pages/team/impersonation_sheets.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_impersonation_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Held by shared_ptr and captured by the fetch closures, so an answer still has a valid place to
// write its filters whatever the lifetime of the screen.
struct PlatformImpersonationScreen::State {
    QJsonObject filters;
};

namespace {
RowCard impersonationCard(const QJsonObject& s) {
    RowCard c;
    c.title = teamText(s, u"enterprise_name");
    // When it started, and for how long it ran.
    QString when = platformDateTime(s.value(u"started_at"));
    // The separator is added together with the duration, so a session without a duration label
    // ends at its start time with no dangling dot.
    if (const QString lasted = teamText(s, u"duration_label"); !lasted.isEmpty()) when += QStringLiteral(" · ") + lasted;
    c.subtitle = teamText(s, u"employee_name") + QStringLiteral(" — ") + teamText(s, u"platform_user_name", QStringLiteral("Admin")) +
                 QStringLiteral(" · ") + when;
    c.icon = LucideIcons::userCheck;
    // A session without a status key is shown as "ended".
    const QString key = teamText(s, u"status_key", QStringLiteral("ended"));
    c.status = PlatformStatus::impersonation().status(key, teamText(s, u"status_label"));
    // The green border follows is_active and not the status key, so the two are read
    // independently.
    if (teamIsTrue(s.value(u"is_active"))) c.borderTone = Tone::success;
    return c;
}
} // namespace

PlatformImpersonationScreen::PlatformImpersonationScreen(QWidget* parent)
    : QWidget(parent), state_(std::make_shared<State>()) {
    setObjectName(QStringLiteral("platformImpersonationScreen"));
    auto state = state_;
    // The create action is stored in the list's configuration; the QPointer turns it into a no-op
    // once the screen is gone.
    QPointer<PlatformImpersonationScreen> self(this);
    TeamListSetup s;
    s.config.name = QStringLiteral("impersonation");
    s.config.title = Tr3::untranslated(u"Impersonation");
    s.config.subtitle = Tr3::untranslated(u"Connexion en tant que client");
    s.config.search = Tr3::untranslated(u"Entreprise, employé, admin, motif…");
    s.config.pageSize = 20;
    s.config.emptyIcon = LucideIcons::userCheck;
    s.config.emptyTitle = Tr3::untranslated(u"Aucune session");
    s.config.emptyText = Tr3::untranslated(u"Le journal enregistre chaque connexion support en compte client.");
    s.config.loadError = Tr3::untranslated(u"Erreur");
    s.config.create = ListScreenBase::Create{Tr3::untranslated(u"Se connecter en tant que client"), LucideIcons::logIn,
                                             [self](ListScreenBase*) {
                                                 if (self) self->openStart();
                                             }};
    // The name "flag" is the one the fetch below reads with q.value, so both must change together.
    s.chips = {{QStringLiteral("flag"), QStringLiteral("flags"), false, CorvantaRole::accent, false}};
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        PlatformImpersonationApi::instance().fetchList(
            page, q.text, q.value(QStringLiteral("flag")), rx, [state, page, done](PlatformRead<PlatformListResult> r) {
                // Later pages and failed reads leave the filters as the last good first page set
                // them.
                if (r.data && page == 1) state->filters = r.data->filters;
                done(teamPageOf(r, page, [](const QJsonObject& st) {
                    return QList<ListKpi>{{Tr3::untranslated(u"Total"), teamCount(st, u"total_count"), LucideIcons::users, CorvantaRole::accentMid},
                                          {Tr3::untranslated(u"En cours"), teamCount(st, u"active_count"), LucideIcons::activity, CorvantaRole::markSuccess},
                                          {Tr3::untranslated(u"Aujourd'hui"), teamCount(st, u"ended_today_count"), LucideIcons::calendar, CorvantaRole::markInfo},
                                          {Tr3::untranslated(u"7 jours"), teamCount(st, u"last_7_days_count"), LucideIcons::history, CorvantaRole::accentAlt}};
                }));
            });
    };
    s.card = &impersonationCard;
    s.open = [](ListScreenBase* list, const QJsonObject& row) {
        // The sheet's callback may run after the list is destroyed, hence the guarded pointer
        // before reload.
        QPointer<ListScreenBase> l(list);
        ImpersonationDetailSheet::open(list, teamInteger(row.value(u"id")), row, [l] {
            if (l) l->reload();
        });
    };
    list_ = teamListScreen(std::move(s), this);
    // Offers the same start action as the header's create button, inside the list's empty state.
    auto* again = new QPushButton(QStringLiteral("Nouvelle connexion"), this);
    again->setObjectName(QStringLiteral("impersonationEmptyStart"));
    connect(again, &QPushButton::clicked, this, &PlatformImpersonationScreen::openStart);
    list_->addEmptyWidget(again);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

void PlatformImpersonationScreen::openStart() {
    ImpersonationStartSheet::openAndEnter(this, state_->filters);
}
