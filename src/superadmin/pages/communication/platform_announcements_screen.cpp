/*
 * Sets up the announcements list by filling one ListScreen setup with texts, filters and
 * callbacks, then handing it over. The fetch callback turns the service's answer into rows, a
 * further-pages flag and, on page one, filter options and key figures. The other callbacks draw a
 * card, copy its text or open the create and detail sheets. Those sheets receive the list's
 * current filter options and callbacks that reload the list.
 */
#include "superadmin/pages/communication/platform_announcements_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "superadmin/pages/communication/announcement_detail_sheet.h"
#include "superadmin/pages/communication/announcement_form_sheet.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Whether a list answer holds further pages.
bool commAnnouncementsHaveMore(const QJsonObject& pagination, int page) {
    // A total of zero or less counts as one page, so page 1 then has nothing after it. With a
    // total of 3, page 2 gives true and page 3 gives false.
    const qint64 total = commInt(pagination.value(u"total_pages"));
    return page < (total > 0 ? total : 1);
}
} // namespace

// Draws one announcement. Missing fields fall back to type "info" and status "inactive". A live
// card takes its type's tone as border; a neutral tone is replaced by the accent so that the card
// still stands out.
RowCard PlatformAnnouncementsScreen::card(const QJsonObject& a) {
    const QString type = commText(a, QStringLiteral("type"), QStringLiteral("info"));
    RowCard c;
    c.title = commText(a, QStringLiteral("title"));
    const QString target = commText(a, QStringLiteral("target_label"));
    const QString excerpt = commText(a, QStringLiteral("message_excerpt"));
    // The separator appears only when there is a target label in front of it.
    c.subtitle = target.isEmpty() ? excerpt : target + QStringLiteral(" · ") + excerpt;
    c.icon = commTypeIcon(type);
    const QString key = commText(a, QStringLiteral("status_key"), QStringLiteral("inactive"));
    c.status = PlatformStatus::announcement().status(key, commText(a, QStringLiteral("status_label")));
    // Only the flag true marks a card live.
    if (a.value(u"is_live").isBool() && a.value(u"is_live").toBool()) c.borderTone = PlatformStatus::announcementType().tone(type) == Tone::neutral ? Tone::accent : PlatformStatus::announcementType().tone(type);
    // The key "copy" is what the action callback in the constructor tests for, so both must change
    // together.
    c.actions = {CardAction{QStringLiteral("copy"), LucideIcons::copy, QStringLiteral("Copier le texte"), Tone::neutral}};
    c.chevron = false;
    return c;
}

// Prefers the excerpt, the same text the card shows, and takes the full message only when there is
// no excerpt.
QString PlatformAnnouncementsScreen::copyText(const QJsonObject& a) {
    return commText(a, QStringLiteral("message_excerpt"), commText(a, QStringLiteral("message")));
}

PlatformAnnouncementsScreen::PlatformAnnouncementsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformAnnouncementsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("announcements");
    s.title = Tr3::untranslated(u"Annonces système");
    s.subtitle = Tr3::untranslated(u"Communication globale");
    s.search = Tr3::untranslated(u"Titre, message…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::megaphone;
    s.emptyTitle = Tr3::untranslated(u"Aucune annonce");
    s.emptyText = Tr3::untranslated(u"Publiez des messages maintenance, info ou urgent.");
    // The callbacks live inside the list, so they hold a guarded pointer that turns null once the
    // screen is destroyed, and they test it before use.
    QPointer<PlatformAnnouncementsScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouvelle annonce"), LucideIcons::megaphone, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    // Copied from s.create, so it has to come after that assignment; the empty list then offers
    // the same button.
    s.emptyAction = s.create;
    // The flag and type chips come from the answer's options.
    auto flag = FilterSpec::fromMeta(QStringLiteral("flag"), Tr3::untranslated(u"Statut"), QStringLiteral("flags"),
                                     QStringLiteral("value"), QStringLiteral("label"));
    auto kind = FilterSpec::fromMeta(QStringLiteral("type"), Tr3::untranslated(u"Type"), QStringLiteral("types"),
                                     QStringLiteral("value"), QStringLiteral("label"));
    flag.chips = kind.chips = true;
    // The names "flag" and "type" given to these filters are the keys the fetch callback reads
    // from the query.
    s.filters = {flag, kind};
    // Captures nothing of the screen. The page number is copied into the answer's handler because
    // q is only a reference and may be gone when the answer arrives.
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformAnnouncementsApi::instance().fetchList(
            q.page, q.text, q.value(QStringLiteral("type")), q.value(QStringLiteral("flag")), rx,
            [done, page = q.page](PlatformRead<PlatformAnnouncementsListResult> r) {
                // A failure ends here with the service's message, or an empty one if it gave none.
                if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
                PageResult<QJsonObject> out;
                out.rows = r.data->items;
                out.hasMore = commAnnouncementsHaveMore(r.data->pagination, page);
                // Only the first page carries filter options and key figures; later pages leave
                // both unset and add rows.
                if (page == 1) {
                    out.options = r.data->filters;
                    const QJsonObject& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {Tr3::untranslated(u"Total"), QString::number(commInt(st.value(u"total_count"))), LucideIcons::megaphone, CorvantaPalette::violet500},
                        {Tr3::untranslated(u"En ligne"), QString::number(commInt(st.value(u"live_count"))), LucideIcons::radio, CorvantaRole::markSuccess},
                        {Tr3::untranslated(u"Programmées"), QString::number(commInt(st.value(u"scheduled_count"))), LucideIcons::clock, CorvantaRole::markInfo},
                        {Tr3::untranslated(u"Urgentes"), QString::number(commInt(st.value(u"urgent_count"))), LucideIcons::octagonAlert, CorvantaRole::markDanger}};
                }
                done(std::move(out));
            });
    };
    s.card = &PlatformAnnouncementsScreen::card;
    s.id = [](const QJsonObject& a) { return commInt(a.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& a) {
        if (self) self->openDetail(a);
    };
    s.action = [](ListScreenBase* list, const QJsonObject& a, const QString& key) {
        if (key != u"copy") return;
        QApplication::clipboard()->setText(copyText(a));
        CorvantaSnackBar::show(list, QStringLiteral("Texte copié"));
    };
    // The setup is moved into the list, so nothing may read s after this line. The screen is the
    // list's parent and deletes it.
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

// std::nullopt stands for "no existing announcement", and the list's own callback reloads it after
// a save.
void PlatformAnnouncementsScreen::openCreate() {
    AnnouncementFormSheet::open(list_, list_->filterOptions(), std::nullopt, list_->reloadWhenSaved());
}

// Passes the row already loaded along with its id. The sheet gets two callbacks: a plain reload,
// and the one for a save. The first checks a guarded pointer, since the list may be destroyed
// before the sheet calls back.
void PlatformAnnouncementsScreen::openDetail(const QJsonObject& item) {
    QPointer<ListScreenBase> list(list_);
    AnnouncementDetailSheet::open(list_, commInt(item.value(u"id")), item, list_->filterOptions(),
                                  [list] {
                                      if (list) list->reload();
                                  },
                                  list_->reloadWhenSaved());
}
