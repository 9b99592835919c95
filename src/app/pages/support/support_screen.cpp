#include "app/pages/support/support_screen.h"

#include "app/kit/page_stack.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/pages/security/security_page_support.h"
#include "app/pages/support/support_labels.h"
#include "app/pages/support/support_ticket_detail_screen.h"
#include "app/pages/support/support_ticket_form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/support_api.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

QString supportRowText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

QString supportRowWord(const QJsonObject& o, const char* key, const char* fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return QString::fromLatin1(fallback);
    return ApiRead::text(v).value_or(QString());
}

QList<FilterSpec> supportSheetFilters() {
    const auto statusWord = [](const char* s) { return FilterOption{QString::fromLatin1(s), SupportLabels::statusWords(QString::fromLatin1(s))}; };
    const auto priorityWord = [](const char* s) {
        return FilterOption{QString::fromLatin1(s), SupportLabels::priorityWords(QString::fromLatin1(s))};
    };
    return {FilterSpec::choice(QStringLiteral("status"), {u"Status", u"Statut", u"Durum"},
                               {statusWord("open"), statusWord("in_progress"), statusWord("resolved"), statusWord("closed")}, false),
            FilterSpec::choice(QStringLiteral("priority"), {u"Priority", u"Priorité", u"Öncelik"},
                               {priorityWord("low"), priorityWord("medium"), priorityWord("high"), priorityWord("urgent")}, false)};
}

} // namespace

SupportTicketRow SupportTicketRow::from(const QJsonObject& record) {
    return {qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0)), record};
}

QString supportListDate(const QJsonValue& createdAt) {
    if (createdAt.isNull() || createdAt.isUndefined()) return {};
    const QString text = ApiRead::text(createdAt).value_or(QString());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return text;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
}

RowCard supportTicketCard(const SupportTicketRow& row) {
    const AppLocalizations& l = AppLocalizations::current();
    const QString status = supportRowWord(row.record, "status", "open");
    const QString priority = supportRowWord(row.record, "priority", "medium");
    RowCard c;
    c.title = supportRowText(row.record, "ticket_number");
    c.subtitle = supportRowText(row.record, "subject");
    c.icon = LucideIcons::lifeBuoy;
    c.status = Status{SupportLabels::status(l, status), SupportLabels::statusTone(status)};
    c.badge = Status{SupportLabels::priority(l, priority), SupportLabels::priorityTone(priority)};
    c.trailing = supportListDate(row.record.value(u"created_at"));
    return c;
}

ListScreen<SupportTicketRow>* createSupportScreen() {
    auto total = std::make_shared<qint64>(0);
    ListScreen<SupportTicketRow>::Setup s;
    s.name = QStringLiteral("support");
    s.title = {u"Support", u"Support", u"Destek"};
    s.subtitle = {u"Tickets, messages and tracking.", u"Tickets, échanges et suivi.", u"Biletler, mesajlar ve takip."};
    s.search = {u"Subject, ticket number…", u"Sujet, numéro de ticket…", u"Konu, bilet numarası…"};
    s.searchOnType = false;
    s.pageSize = SupportApi::perPage;
    s.filters = {FilterSpec::choice(QStringLiteral("status"), {u"Status", u"Statut", u"Durum"},
                                    {{QStringLiteral("open"), {u"Open", u"Ouverts", u"Açık"}},
                                     {QStringLiteral("in_progress"), {u"In progress", u"En cours", u"Devam ediyor"}},
                                     {QStringLiteral("resolved"), {u"Resolved", u"Résolus", u"Çözüldü"}}})};
    s.openFilters = [](ListScreenBase* list) {
        QPointer<ListScreenBase> guard(list);
        FiltersSheet::open(list, QStringLiteral("supportFilters"), supportSheetFilters(), list->filterValues(), {},
                           [guard](std::optional<FilterValues> values) {
                               if (guard && values) guard->setFilterValues(*values);
                           });
    };
    s.emptyIcon = LucideIcons::lifeBuoy;
    s.emptyTitle = {u"No tickets", u"Aucun ticket", u"Bilet yok"};
    s.loadError = {u"Unable to load support.", u"Impossible de charger le support.", u"Destek yüklenemiyor."};
    s.listHeader = {u"Tickets", u"Tickets", u"Biletler"};
    s.countText = [total] {
        return AppLocalizations::text(u"%1 ticket(s)", u"%1 ticket(s)", u"%1 bilet(ler)").arg(*total);
    };
    const auto create = [](ListScreenBase* list) { SupportTicketFormSheet::openCreate(list, list->reloadWhenSaved()); };
    s.create = ListScreenBase::Create{{u"New", u"Nouveau", u"Yeni"}, LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{{u"New ticket", u"Nouveau ticket", u"Yeni bilet"}, LucideIcons::plus, create};
    s.fetch = [total](const ListQuery& q, QObject* rx, PageDone<SupportTicketRow> done) {
        SupportFilters f;
        f.q = q.text;
        f.status = q.value(QStringLiteral("status"));
        f.priority = q.value(QStringLiteral("priority"));
        const int page = q.page;
        SupportApi::fetchSupportListWithError(f, page, rx, [done, total, page](FetchResult<SupportListResult> r) {
            PageResult<SupportTicketRow> out = pageFrom(r, &SupportListResult::tickets, SupportTicketRow::from);
            if (r.data) {
                *total = r.data->pagination.total;
                // The counters come with a full load only.
                if (page == 1) {
                    const SupportStats& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {{u"Total", u"Total", u"Toplam"}, QString::number(st.total), LucideIcons::layers, CorvantaPalette::indigo600},
                        {{u"Open", u"Ouverts", u"Açık"}, QString::number(st.open), LucideIcons::inbox, CorvantaPalette::sky500},
                        {{u"In progress", u"En cours", u"Devam ediyor"}, QString::number(st.inProgress), LucideIcons::clock, CorvantaPalette::amber500},
                        {{u"Resolved", u"Résolus", u"Çözüldü"}, QString::number(st.resolved), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                        {{u"Urgent", u"Urgents", u"Acil"}, QString::number(st.urgent), LucideIcons::alertTriangle, CorvantaPalette::red500}};
                }
            }
            done(std::move(out));
        });
    };
    s.card = supportTicketCard;
    s.id = [](const SupportTicketRow& r) { return r.id; };
    s.open = [](ListScreenBase* list, const SupportTicketRow& row) {
        QPointer<ListScreenBase> guard(list);
        SupportTicketDetailScreen::open(list, row.id, [guard] {
            if (guard) guard->reload();
        });
    };
    auto* screen = new ListScreen<SupportTicketRow>(std::move(s));

    auto* pdf = new CorvantaButton({}, CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::indigo600), screen);
    pdf->setObjectName(QStringLiteral("supportPdf"));
    pdf->setLeadingIcon(LucideIcons::fileText, 18);
    pdf->setToolTip(QStringLiteral("PDF"));
    pdf->setMetrics(48, 14);
    QObject::connect(pdf, &QPushButton::clicked, screen, [screen] {
        const QList<QJsonObject> types{
            {{"id", "tickets"}, {"label", AppLocalizations::text(u"Export tickets PDF", u"Export tickets PDF", u"Biletleri PDF olarak dışa aktar")}},
            {{"id", "messages"}, {"label", AppLocalizations::text(u"Export messages PDF", u"Export messages PDF", u"İletileri PDF olarak dışa aktar")}}};
        ReportPdfSheet::open(screen, types, {}, [](const QString& type, const ReportsFilters&) { return SupportApi::supportReportUrl(type); });
    });
    screen->addSearchRowWidget(pdf);
    screen->addTopWidget(new TutorialVideoSection({u"Resolve most questions before opening a ticket.",
                                                   u"Résolvez la plupart des questions avant d'ouvrir un ticket.",
                                                   u"Bilet açmadan önce çoğu soruyu çözün."},
                                                  false, screen));
    return screen;
}

void openSupportPage(QWidget* from, std::function<void()> closed) {
    pushSecurityListPage(from, createSupportScreen(), std::move(closed));
}

void registerSupportScreens() {
    ScreenRegistry::section(AppSection::support, [](const SectionContext&) -> QWidget* { return createSupportScreen(); });
    ScreenRegistry::form(QStringLiteral("supportTicketForm"), [] { return SupportTicketFormSheet::form(std::nullopt); });
    ScreenRegistry::route(Routes::supportTicketDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              SupportTicketDetailScreen::open(from, id, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
