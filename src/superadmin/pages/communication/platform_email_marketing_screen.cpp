/*
 * Fills a ListScreen Setup with texts and callbacks and hands it over; the list screen then calls
 * back for pages, cards, ids and opening. A fetch turns page, search text and status into an API
 * read and the answer into rows, and page 1 also brings the filter options and the counters. The
 * options the list holds are passed on to the compose sheet, so a loaded page spares it that read.
 * A campaign sent from the compose sheet, or a change reported by the detail sheet, reloads the
 * list.
 */
#include "superadmin/pages/communication/platform_email_marketing_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/email_campaign_detail_sheet.h"
#include "superadmin/pages/communication/email_marketing_compose_sheet.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QPointer>
#include <QVBoxLayout>

// Uses no widget state, so the Setup can take it as a plain function pointer. A campaign without a
// status is treated as "sent", which also gives it the green border below.
RowCard PlatformEmailMarketingScreen::card(const QJsonObject& c) {
    const QString status = commText(c, QStringLiteral("status"), QStringLiteral("sent"));
    RowCard r;
    r.title = commText(c, QStringLiteral("subject"));
    // The two counts go in before the template label, so a "%" sequence in the label cannot be
    // taken for a placeholder. With 48 sent, 50 recipients and the label "Promo", the line reads
    // "48/50 envoyés · Promo", then the excerpt if there is one.
    r.subtitle = QStringLiteral("%1/%2 envoyés · %3")
                     .arg(commInt(c.value(u"sent_count")))
                     .arg(commInt(c.value(u"recipients_count")))
                     .arg(commText(c, QStringLiteral("template_label")));
    if (const QString excerpt = commText(c, QStringLiteral("body_excerpt")); !excerpt.isEmpty()) r.subtitle += QStringLiteral(" — ") + excerpt;
    r.icon = LucideIcons::mail;
    r.status = PlatformStatus::emailCampaign().status(status, commText(c, QStringLiteral("status_label")));
    const QJsonValue sentAt = c.value(u"sent_at");
    // A campaign not yet sent has no sent_at and is dated by its creation. The fallback tests for
    // undefined or null, not for an empty text.
    r.trailing = platformDate(sentAt.isUndefined() || sentAt.isNull() ? c.value(u"created_at") : sentAt);
    if (status == u"sent") r.borderTone = Tone::success;
    return r;
}

PlatformEmailMarketingScreen::PlatformEmailMarketingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformEmailMarketingScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // The callbacks stored in the Setup hold this guarded pointer and check it, so one that runs
    // after the screen is gone does nothing.
    QPointer<PlatformEmailMarketingScreen> self(this);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("emailCampaigns");
    s.title = Tr3::untranslated(u"Email marketing");
    s.subtitle = Tr3::untranslated(u"Campagnes de masse & templates pro");
    s.search = Tr3::untranslated(u"Sujet, template, contenu…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::mail;
    s.emptyTitle = Tr3::untranslated(u"Aucune campagne");
    s.emptyText = Tr3::untranslated(u"10 templates professionnels · envoi par liste d'emails séparés par des virgules.");
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouvelle campagne"), LucideIcons::send, [self](ListScreenBase*) {
                                          if (self) self->openCompose();
                                      }};
    s.emptyAction = s.create;
    auto status = FilterSpec::fromMeta(QStringLiteral("status"), Tr3::untranslated(u"Statut"), QStringLiteral("statuses"),
                                       QStringLiteral("value"), QStringLiteral("label"));
    status.chips = true;
    s.filters = {status};
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformEmailMarketingApi::instance().fetchList(
            q.page, q.text, q.value(QStringLiteral("status")), rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
                if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
                PageResult<QJsonObject> out;
                out.rows = r.data->items;
                const qint64 pages = commInt(r.data->pagination.value(u"total_pages"));
                // With total_pages 3, page 2 has more and page 3 has none. A missing or zero total
                // counts as one page, so loading ends after page 1.
                out.hasMore = page < (pages > 0 ? pages : 1);
                // Options and counters are filled in for the first page; later pages carry rows
                // and hasMore alone.
                if (page == 1) {
                    out.options = r.data->filters;
                    const QJsonObject& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {Tr3::untranslated(u"Campagnes"), QString::number(commInt(st.value(u"total_count"))), LucideIcons::mail, CorvantaRole::accentAlt},
                        {Tr3::untranslated(u"Envoyées"), QString::number(commInt(st.value(u"sent_count"))), LucideIcons::circleCheck, CorvantaRole::markSuccess},
                        {Tr3::untranslated(u"Partielles"), QString::number(commInt(st.value(u"partial_count"))), LucideIcons::triangleAlert, CorvantaRole::markWarning},
                        {Tr3::untranslated(u"Emails"), QString::number(commInt(st.value(u"recipients_total"))), LucideIcons::users, CorvantaRole::markInfo}};
                }
                done(std::move(out));
            });
    };
    s.card = &PlatformEmailMarketingScreen::card;
    s.id = [](const QJsonObject& c) { return commInt(c.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& c) {
        if (self) self->openDetail(c);
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

void PlatformEmailMarketingScreen::openCompose() {
    // One compose sheet at a time: the flag goes up before the sheet opens and comes down in its
    // completion callback, whether or not anything was sent.
    if (composing_) return;
    composing_ = true;
    QPointer<PlatformEmailMarketingScreen> self(this);
    QPointer<ListScreenBase> list(list_);
    const QJsonObject& held = list_->filterOptions();
    // No options yet: the sheet opens at once and reads them.
    EmailMarketingComposeSheet::open(
        list_, held.isEmpty() ? std::nullopt : std::optional<QJsonObject>(held),
        [self, list](std::optional<bool> sent) {
            if (self) self->composing_ = false;
            // Closing without a result gives an empty optional, which counts as not sent and
            // leaves the list as it is.
            if (list && sent.value_or(false)) list->reload();
        });
}

void PlatformEmailMarketingScreen::openDetail(const QJsonObject& item) {
    QPointer<ListScreenBase> list(list_);
    // The list is guarded on its own, since the detail sheet's callback uses the list and not the
    // screen.
    EmailCampaignDetailSheet::open(list_, commInt(item.value(u"id")), item,
                                   [list] {
                                       if (list) list->reload();
                                   },
                                   list_->reloadWhenSaved());
}
