/*
 * Sets up the push campaign list as a ListScreen driven by callbacks, with a hero line above it
 * that names the template count. Each fetch maps an API page to rows, and page 1 adds the filter
 * options and the counters. Those options serve twice: the hero line is rewritten from them when
 * the first page is shown, and the compose sheet receives them when it opens. A campaign sent, or
 * a change made in the detail sheet, reloads the list.
 */
#include "superadmin/pages/communication/platform_push_marketing_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/push_campaign_detail_sheet.h"
#include "superadmin/pages/communication/push_marketing_compose_sheet.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QPointer>
#include <QVBoxLayout>

// Builds the subtitle from a list of facts, so that an absent one leaves no stray separator. An
// audience "Tous", 120 pushes and 3 enterprises give "Tous · 120 push · 3 ent." followed by the
// date; an excerpt goes in front of it all.
RowCard PlatformPushMarketingScreen::card(const QJsonObject& c) {
    const QString status = commText(c, QStringLiteral("status"), QStringLiteral("sent"));
    RowCard r;
    r.title = commText(c, QStringLiteral("title"), QStringLiteral("Sans titre"));
    QStringList facts{commText(c, QStringLiteral("audience_label"), QStringLiteral("Audience")),
                      QStringLiteral("%1 push").arg(commInt(c.value(u"push_sent")))};
    // A count of zero, or a missing one that reads as zero, is left out instead of shown as "0
    // ent.".
    if (const qint64 n = commInt(c.value(u"enterprises_count")); n > 0) facts << QStringLiteral("%1 ent.").arg(n);
    const QJsonValue sentAt = c.value(u"sent_at");
    const QJsonValue when = sentAt.isUndefined() || sentAt.isNull() ? c.value(u"created_at") : sentAt;
    // The date is added when the chosen value reads as non-blank text, so a campaign with neither
    // date ends at the previous fact.
    if (!ApiRead::text(when).value_or(QString()).trimmed().isEmpty()) facts << platformDateTime(when);
    r.subtitle = facts.join(QStringLiteral(" · "));
    if (const QString excerpt = commText(c, QStringLiteral("message_excerpt")); !excerpt.isEmpty()) r.subtitle = excerpt + QStringLiteral(" — ") + r.subtitle;
    r.icon = LucideIcons::bellRing;
    r.status = PlatformStatus::emailCampaign().status(status, commText(c, QStringLiteral("status_label")));
    return r;
}

// Only an undefined or null count falls back to 200; a count of 0 in the answer is shown as 0.
QString PlatformPushMarketingScreen::heroLine(const QJsonObject& filters) {
    const QJsonValue n = filters.value(u"template_count");
    return (n.isUndefined() || n.isNull() ? QStringLiteral("200") : QString::number(commInt(n))) +
           QStringLiteral(" templates · FCM · ciblage avancé");
}

PlatformPushMarketingScreen::PlatformPushMarketingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformPushMarketingScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    QPointer<PlatformPushMarketingScreen> self(this);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("pushCampaigns");
    s.title = Tr3::untranslated(u"Push marketing");
    s.search = Tr3::untranslated(u"Rechercher une campagne…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::bellRing;
    s.emptyTitle = Tr3::untranslated(u"Aucune campagne push");
    s.emptyText = Tr3::untranslated(u"Créez votre première campagne avec 200+ templates.");
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouvelle campagne push"), LucideIcons::send, [self](ListScreenBase*) {
                                          if (self) self->openCompose();
                                      }};
    // The empty state has its own, shorter label, but leads to the same openCompose() and so to
    // the same guard against a second sheet.
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Composer"), LucideIcons::send, [self](ListScreenBase*) {
                                               if (self) self->openCompose();
                                           }};
    auto status = FilterSpec::fromMeta(QStringLiteral("status"), Tr3::untranslated(u"Statut"), QStringLiteral("statuses"),
                                       QStringLiteral("value"), QStringLiteral("label"));
    status.chips = true;
    s.filters = {status};
    // Captures nothing of the screen: the receiver comes from the list as rx, and the page number
    // is copied because the query is a reference that the answer may outlast.
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformPushMarketingApi::instance().fetchList(
            q.page, q.text, q.value(QStringLiteral("status")), rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
                if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
                PageResult<QJsonObject> out;
                out.rows = r.data->items;
                const qint64 pages = commInt(r.data->pagination.value(u"total_pages"));
                // With total_pages 2, page 1 has more and page 2 has none. A missing or zero total
                // is read as one page.
                out.hasMore = page < (pages > 0 ? pages : 1);
                if (page == 1) {
                    out.options = r.data->filters;
                    const QJsonObject& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {Tr3::untranslated(u"Campagnes"), QString::number(commInt(st.value(u"total_count"))), LucideIcons::megaphone, CorvantaRole::accentAlt},
                        {Tr3::untranslated(u"Push envoyées"), QString::number(commInt(st.value(u"push_total"))), LucideIcons::send, CorvantaRole::accentAlt},
                        {Tr3::untranslated(u"Entreprises"), QString::number(commInt(st.value(u"enterprises_total"))), LucideIcons::users, CorvantaRole::accentAlt}};
                }
                done(std::move(out));
            });
    };
    s.card = &PlatformPushMarketingScreen::card;
    s.id = [](const QJsonObject& c) { return commInt(c.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& c) {
        if (self) self->openDetail(c);
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    // No options exist at this point, so the line starts from an empty object and shows the
    // default 200 until a first page arrives.
    hero_ = new CorvantaText(heroLine({}), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted), list_);
    hero_->setObjectName(QStringLiteral("pushCampaignsHeroLine"));
    list_->addTopWidget(hero_);
    // Runs after a first page is shown, so the line follows the options of the latest reload too.
    connect(list_, &ListScreenBase::firstPageShown, this, [this] { hero_->setText(heroLine(list_->filterOptions())); });
    col->addWidget(list_);
}

void PlatformPushMarketingScreen::openCompose() {
    // Guards against two compose sheets, for instance from a double click. The completion callback
    // lowers the flag, so it has to run however the sheet closes.
    if (composing_) return;
    composing_ = true;
    QPointer<PlatformPushMarketingScreen> self(this);
    QPointer<ListScreenBase> list(list_);
    const QJsonObject& held = list_->filterOptions();
    // No options yet: the sheet opens at once and reads them.
    PushMarketingComposeSheet::open(
        list_, held.isEmpty() ? std::nullopt : std::optional<QJsonObject>(held),
        [self, list](std::optional<bool> sent) {
            if (self) self->composing_ = false;
            // An empty result or false means nothing was sent, and the list is not read again.
            if (list && sent.value_or(false)) list->reload();
        });
}

// The row is passed along, but the sheet identifies the campaign by its id. The list is held by a
// guarded pointer because the callback may run after it is gone.
void PlatformPushMarketingScreen::openDetail(const QJsonObject& item) {
    QPointer<ListScreenBase> list(list_);
    PushCampaignDetailSheet::open(list_, commInt(item.value(u"id")), item,
                                  [list] {
                                      if (list) list->reload();
                                  },
                                  list_->reloadWhenSaved());
}
