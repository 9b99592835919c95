/*
 * Builds the support ticket list by filling a Setup for the generic list screen, then adds the PDF
 * button and the tutorial section to the finished screen. The list asks fetch for a page, fetch
 * turns its query into SupportFilters, and the reply is converted into rows, a total and, on the
 * first page, counters. Rows are drawn by supportTicketCard and open the ticket page, whose
 * closing reloads the list. The total is shared between the fetch and the count text, so it must
 * be written before the page is handed over. The same screen serves as a section and as a pushed
 * page.
 */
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
#include "services/api/api_read.h"
#include "services/api/support_api.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <QCoreApplication>

namespace {

// A missing key or a value that ApiRead cannot read as text gives an empty string, so a card can
// be built from an incomplete record.
QString supportRowText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

// The fallback replaces an absent or null value only. An empty string stays empty and is then
// shown as the dash, so a record without "status" reads "Ouvert" but one with "" reads "—".
QString supportRowWord(const QJsonObject& o, const char* key, const char* fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return QString::fromLatin1(fallback);
    return ApiRead::text(v).value_or(QString());
}

// The names "status" and "priority" are the keys that fetch reads from the query, so they must be
// changed in both places. Labels come from SupportLabels, which keeps the sheet in step with the
// chips on the cards.
QList<FilterSpec> supportSheetFilters() {
    const auto statusWord = [](const char* s) { return FilterOption{QString::fromLatin1(s), SupportLabels::statusWords(QString::fromLatin1(s))}; };
    const auto priorityWord = [](const char* s) {
        return FilterOption{QString::fromLatin1(s), SupportLabels::priorityWords(QString::fromLatin1(s))};
    };
    return {FilterSpec::choice(QStringLiteral("status"), Tr3("SupportScreen", "Statut"),
                               {statusWord("open"), statusWord("in_progress"), statusWord("resolved"), statusWord("closed")}, false),
            FilterSpec::choice(QStringLiteral("priority"), Tr3("SupportScreen", "Priorité"),
                               {priorityWord("low"), priorityWord("medium"), priorityWord("high"), priorityWord("urgent")}, false)};
}

} // namespace

// A missing, unreadable or negative id becomes 0, while the full record is kept for the card to
// read.
SupportTicketRow SupportTicketRow::from(const QJsonObject& record) {
    return {qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0)), record};
}

// Tries ISO first, then the plain "yyyy-MM-dd HH:mm:ss" form. A time with an offset is moved to
// local time: "2024-03-05T14:30:00Z" on a machine at UTC+1 gives "05/03/24 15:30".
QString supportListDate(const QJsonValue& createdAt) {
    if (createdAt.isNull() || createdAt.isUndefined()) return {};
    const QString text = ApiRead::text(createdAt).value_or(QString());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    // This form carries no offset, so Qt takes it as local time and the conversion below leaves
    // the hour as it is.
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return text;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
}

// The defaults "open" and "medium" match those of the ticket page, so a record without these
// values looks the same in both places.
RowCard supportTicketCard(const SupportTicketRow& row) {
    const QString status = supportRowWord(row.record, "status", "open");
    const QString priority = supportRowWord(row.record, "priority", "medium");
    RowCard c;
    c.title = supportRowText(row.record, "ticket_number");
    c.subtitle = supportRowText(row.record, "subject");
    c.icon = LucideIcons::lifeBuoy;
    c.status = SupportLabels::statuses().status(status);
    c.badge = SupportLabels::priorities().status(priority);
    c.trailing = supportListDate(row.record.value(u"created_at"));
    return c;
}

ListScreen<SupportTicketRow>* createSupportScreen(QWidget* parent) {
    // Held by shared pointer because the fetch and count lambdas outlive this function: one writes
    // the number, the other reads it.
    auto total = std::make_shared<qint64>(0);
    ListScreen<SupportTicketRow>::Setup s;
    s.name = QStringLiteral("support");
    s.title = Tr3("SupportScreen", "Support");
    s.subtitle = Tr3("SupportScreen", "Tickets, échanges et suivi.");
    s.search = Tr3("SupportScreen", "Sujet, numéro de ticket…");
    s.searchOnType = false;
    s.pageSize = SupportApi::perPage;
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("SupportScreen", "Statut"),
                                    {{QStringLiteral("open"), Tr3("SupportScreen", "Ouverts")},
                                     {QStringLiteral("in_progress"), Tr3("SupportScreen", "En cours")},
                                     {QStringLiteral("resolved"), Tr3("SupportScreen", "Résolus")}})};
    // The sheet starts from the list's current filter values, so a status picked on a chip is
    // already set when it opens.
    s.openFilters = [](ListScreenBase* list) {
        QPointer<ListScreenBase> guard(list);
        FiltersSheet::open(list, QStringLiteral("supportFilters"), supportSheetFilters(), list->filterValues(), {},
                           [guard](std::optional<FilterValues> values) {
                               // The list may be gone by the time the sheet answers, and an empty
                               // answer leaves the filters as they were.
                               if (guard && values) guard->setFilterValues(*values);
                           });
    };
    s.emptyIcon = LucideIcons::lifeBuoy;
    s.emptyTitle = Tr3("SupportScreen", "Aucun ticket");
    s.loadError = Tr3("SupportScreen", "Impossible de charger le support.");
    s.listHeader = Tr3("SupportScreen", "Tickets");
    // Shows the total reported by the server, not the number of rows loaded: with 30 tickets and
    // 12 of them loaded, the text says 30.
    s.countText = [total] {
        return QCoreApplication::translate("SupportScreen", "%1 ticket(s)").arg(*total);
    };
    // Shared by the header button and the empty-list button, so both open the same form and reload
    // the list in the same way.
    const auto create = [](ListScreenBase* list) { SupportTicketFormSheet::openCreate(list, list->reloadWhenSaved()); };
    s.create = ListScreenBase::Create{Tr3("SupportScreen", "Nouveau"), LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{Tr3("SupportScreen", "Nouveau ticket"), LucideIcons::plus, create};
    s.fetch = [total](const ListQuery& q, QObject* rx, PageDone<SupportTicketRow> done) {
        SupportFilters f;
        f.q = q.text;
        f.status = q.value(QStringLiteral("status"));
        f.priority = q.value(QStringLiteral("priority"));
        // Copied because the reply comes after this call and the query is only held by reference.
        const int page = q.page;
        SupportApi::fetchSupportListWithError(f, page, rx, [done, total, page](FetchResult<SupportListResult> r) {
            PageResult<SupportTicketRow> out = pageFrom(r, &SupportListResult::tickets, SupportTicketRow::from);
            // A failed load skips this block, so the count keeps the last total received.
            if (r.data) {
                *total = r.data->pagination.total;
                // The counters come with a full load only.
                if (page == 1) {
                    // These figures come from the reply's own stats and are not counted from the
                    // rows of the page.
                    const SupportStats& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {Tr3("SupportScreen", "Total"), QString::number(st.total), LucideIcons::layers, CorvantaPalette::indigo600},
                        {Tr3("SupportScreen", "Ouverts"), QString::number(st.open), LucideIcons::inbox, CorvantaPalette::sky500},
                        {Tr3("SupportScreen", "En cours"), QString::number(st.inProgress), LucideIcons::clock, CorvantaPalette::amber500},
                        {Tr3("SupportScreen", "Résolus"), QString::number(st.resolved), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                        {Tr3("SupportScreen", "Urgents"), QString::number(st.urgent), LucideIcons::alertTriangle, CorvantaPalette::red500}};
                }
            }
            // Called last, once the total and the counters are set, because it hands the page over
            // by move.
            done(std::move(out));
        });
    };
    s.card = supportTicketCard;
    s.id = [](const SupportTicketRow& r) { return r.id; };
    s.open = [](ListScreenBase* list, const SupportTicketRow& row) {
        // The callback runs when the ticket page closes, by which time the list may have been
        // destroyed.
        QPointer<ListScreenBase> guard(list);
        SupportTicketDetailScreen::open(list, row.id, [guard] {
            if (guard) guard->reload();
        });
    };
    // The setup is moved into the screen here, so list settings belong above this line. What
    // follows needs the screen itself, such as partsParent().
    auto* screen = new ListScreen<SupportTicketRow>(std::move(s), parent);

    auto* pdf = new CorvantaButton({}, CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::indigo600), screen->partsParent());
    pdf->setObjectName(QStringLiteral("supportPdf"));
    pdf->setLeadingIcon(LucideIcons::fileText, 18);
    pdf->setToolTip(QStringLiteral("PDF"));
    pdf->setMetrics(48, 14);
    // The screen is the context object, so Qt drops the connection when it is destroyed. The
    // labels are translated at each click and so follow the language in use then.
    QObject::connect(pdf, &QPushButton::clicked, screen, [screen] {
        const QList<QJsonObject> types{
            {{"id", "tickets"}, {"label", QCoreApplication::translate("SupportScreen", "Export tickets PDF")}},
            {{"id", "messages"}, {"label", QCoreApplication::translate("SupportScreen", "Export messages PDF")}}};
        // The chosen id, "tickets" or "messages", is passed on to build the report URL. The
        // sheet's filters are not used.
        ReportPdfSheet::open(screen, types, {}, [](const QString& type, const ReportsFilters&) { return SupportApi::supportReportUrl(type); });
    });
    screen->addSearchRowWidget(pdf);
    screen->addTopWidget(new TutorialVideoSection(Tr3("SupportScreen", "Résolvez la plupart des questions avant d'ouvrir un ticket."),
                                                  false, screen->partsParent()));
    return screen;
}

void openSupportPage(QWidget* from, std::function<void()> closed) {
    pushSecurityListPage(from, createSupportScreen(), std::move(closed));
}

// Connects the support desk to the registry in three ways: the section, the blank ticket form and
// the route that opens a ticket by its id.
void registerSupportScreens() {
    ScreenRegistry::section(AppSection::support, [](const SectionContext& ctx) -> QWidget* { return createSupportScreen(ctx.parent); });
    ScreenRegistry::form(QStringLiteral("supportTicketForm"), [] { return SupportTicketFormSheet::form(std::nullopt); });
    ScreenRegistry::route(Routes::supportTicketDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              // The ticket page yields no value, so the route reports an empty
                              // result on closing, if a callback was given.
                              SupportTicketDetailScreen::open(from, id, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
