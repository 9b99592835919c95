/*
 * Shows support tickets as a paged list under a banner and a row of counters, with a search and a
 * status filter. Each fetch sends the page, search text and status to the support API and turns
 * its answer into rows, a flag for further pages and, for the first page, new counter values.
 * Opening a row shows the ticket's sheet, and changes reported from there reload the list, which
 * refreshes the counters too.
 */
#include "superadmin/pages/platform_support_tickets_screen.h"

#include "app/theme/corvanta_roles.h"

#include "app/theme/lucide_icons.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/pages/team/platform_support_ticket_sheet.h"
#include "superadmin/services/platform_support_api.h"
#include "app/kit/kit_card.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

// "closed" and any unknown status share the slate colour.
QRgb PlatformSupportTicketsScreen::statusColor(const QString& status) {
    if (status == u"open") return CorvantaPalette::sky500;
    if (status == u"in_progress") return CorvantaPalette::amber500;
    if (status == u"waiting") return CorvantaPalette::violet500;
    if (status == u"resolved") return CorvantaPalette::emerald500;
    return CorvantaPalette::slate500;
}

// "2024-05-01 10:30:00" becomes "2024-05-01T10:30:00" and shows as "01/05/2024 10:30". Null or
// absent gives the dash, whereas an empty text comes back empty.
QString PlatformSupportTicketsScreen::formatDate(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull()) return QStringLiteral("—");
    const QString text = platformValueText(value);
    QString t = text.trimmed();
    t.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        // A text that can be read only as a day is given midnight, so it shows "00:00" as its
        // time.
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    // The wall-clock time as written: no zone conversion.
    return dt.isValid() ? QStringLiteral("%1 %2").arg(dt.date().toString(QStringLiteral("dd/MM/yyyy")), dt.time().toString(QStringLiteral("HH:mm")))
                        : text;
}

RowCard PlatformSupportTicketsScreen::card(const QJsonObject& t) {
    RowCard c;
    // A ticket without a status is treated as open, for the badge's colour and, if "status_label"
    // is missing too, for its text.
    const QString status = platformText(t, "status", QStringLiteral("open"));
    c.title = platformText(t, "ticket_number") + QStringLiteral("  ") + platformText(t, "subject");
    QStringList who{platformText(t, "enterprise_name"), platformText(t, "employee_name")};
    const QString priority = platformText(t, "priority_label");
    // The last update is preferred; a missing or null "updated_at" falls back to the creation
    // date.
    const QJsonValue date = t.contains(QLatin1String("updated_at")) && !t.value(QLatin1String("updated_at")).isNull()
                                ? t.value(QLatin1String("updated_at"))
                                : t.value(QLatin1String("created_at"));
    // The separator belongs to the priority, so a ticket without one shows the date alone on the
    // second line.
    c.subtitle = who.join(QStringLiteral(" • ")) + QStringLiteral("\n") + (priority.isEmpty() ? QString() : priority + QStringLiteral(" • ")) +
                 formatDate(date);
    c.icon = LucideIcons::lifeBuoy;
    const QString label = platformText(t, "status_label", status);
    // The colour follows the raw status and the text follows the label, so a reworded label cannot
    // change the colour. "waiting" and "closed" both end up neutral.
    c.status = status == u"resolved"      ? Status::success(label)
               : status == u"in_progress" ? Status::warning(label)
               : status == u"open"        ? Status::info(label)
                                          : Status::neutral(label);
    return c;
}

PlatformSupportTicketsScreen::PlatformSupportTicketsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformSupportTicketsScreen"));
    auto s = ListScreen<QJsonObject>::Setup{};
    // Assigns only the base part of the setup and overwrites all of it, so this has to come before
    // any field of that part is set individually.
    static_cast<ListScreenBase::Config&>(s) =
        platformListConfig(QStringLiteral("platformTickets"), QStringLiteral("Sujet, n° ticket, entreprise…"), LucideIcons::lifeBuoy,
                           QStringLiteral("Aucun ticket"), QStringLiteral("Les demandes créées dans l'app apparaîtront ici."));
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3::untranslated(u"Statut"),
                                    {{QStringLiteral("open"), Tr3::untranslated(u"Ouverts")},
                                     {QStringLiteral("in_progress"), Tr3::untranslated(u"En cours")},
                                     {QStringLiteral("waiting"), Tr3::untranslated(u"En attente")},
                                     {QStringLiteral("resolved"), Tr3::untranslated(u"Résolus")},
                                     {QStringLiteral("closed"), Tr3::untranslated(u"Fermés")}})};
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        // list_ is null until the ListScreen constructor has returned, so a fetch made during it
        // uses the query's own text. After that the search box is read directly.
        const QString text = list_ ? list_->searchText().trimmed() : q.text;
        // With no status chosen, the API is asked for "all" rather than given an empty value.
        const QString status = q.value(QStringLiteral("status")).isEmpty() ? QStringLiteral("all") : q.value(QStringLiteral("status"));
        QPointer<PlatformSupportTicketsScreen> self(this);
        PlatformSupportApi::instance().fetchList(page, text, status, rx, [self, done, page](PlatformRead<PlatformSupportListResult> r) {
            // done is called on failure as well, so the list gets an answer either way; "Erreur"
            // stands in when the API gives no message.
            if (!r.data) return done(PageResult<QJsonObject>::failure(r.error.value_or(QStringLiteral("Erreur"))));
            // Counters are taken from page 1 only, so scrolling further leaves them alone while a
            // reload renews them. The page may be gone by now, hence the check on self.
            if (self && page == 1) self->showStats(r.data->stats);
            PageResult<QJsonObject> out;
            out.rows = r.data->items;
            const qint64 total = platformInt(r.data->pagination.value(QLatin1String("total_pages")));
            // With 3 pages in total, pages 1 and 2 have more and page 3 does not. A total of 0 is
            // treated as 1, so the first page is then also the last.
            out.hasMore = page < (total > 0 ? total : 1);
            done(std::move(out));
        });
    };
    s.card = card;
    s.id = [](const QJsonObject& t) { return platformInt(t.value(QLatin1String("id"))); };
    s.open = [this](ListScreenBase*, const QJsonObject& t) { openDetail(t); };

    auto* hero = kitGradientBox(CorvantaShape::hero, false, nullptr);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* title = new QLabel(QStringLiteral("Tickets support"), hero);
    title->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.title2;font-weight:800")));
    auto* sub = new QLabel(QStringLiteral("Répondre aux demandes clients — emails automatiques"), hero);
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white/220")));
    hl->addWidget(title);
    hl->addWidget(sub);

    auto* statsRow = new QWidget;
    auto* sr = new QHBoxLayout(statsRow);
    sr->setContentsMargins(0, 0, 0, 0);
    // Each key names a counter in the API's stats and also ends the label's object name, as in
    // "platformTicketsStat_open". A tile added here is filled by showStats() without further
    // changes, provided the stats carry its key.
    const QList<std::tuple<QString, QString, QRgb>> tiles{{"total", "Total", CorvantaPalette::indigo500}, {"open", "Ouverts", CorvantaPalette::sky500},
                                                          {"in_progress", "En cours", CorvantaPalette::amber500}, {"resolved", "Résolus", CorvantaPalette::emerald500}};
    for (const auto& [key, label, color] : tiles) {
        auto* tile = new KitCard(statsRow, 14);
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
        auto* v = new QLabel(QStringLiteral("0"), tile);
        v->setObjectName(QStringLiteral("platformTicketsStat_") + key);
        // showStats() reads this property back to find the label's counter.
        v->setProperty("statKey", key);
        v->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;font-size:@font.title3;color:%1").arg(QColor(color).name())));
        auto* l = new QLabel(label, tile);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
        tl->addWidget(v);
        tl->addWidget(l);
        statValues_ << v;
        sr->addWidget(tile, 1);
    }
    list_ = new ListScreen<QJsonObject>(std::move(s));
    list_->addTopWidget(hero);
    list_->addTopWidget(statsRow);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

// Labels are matched by key, not position, so the order of the tiles is free. With "open" at 4 in
// the stats, the "Ouverts" tile shows 4.
void PlatformSupportTicketsScreen::showStats(const QJsonObject& stats) {
    for (QLabel* v : statValues_) v->setText(QString::number(platformInt(stats.value(v->property("statKey").toString()))));
}

void PlatformSupportTicketsScreen::openDetail(const QJsonObject& ticket) {
    const qint64 id = platformInt(ticket.value(QLatin1String("id")));
    // Without a positive id there is no ticket to ask for, so the tap is ignored.
    if (id <= 0) return;
    // The sheet's callback may outlive this page, so it holds a guarded pointer rather than this.
    QPointer<PlatformSupportTicketsScreen> self(this);
    // The sheet reports each accepted change while it stays open: the list follows.
    PlatformSupportTicketDetailSheet::open(this, id, ticket, [self] {
        if (self) self->list_->reload();
    }, {});
}
