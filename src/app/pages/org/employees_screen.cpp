/*
 * Builds the staff page: a tab bar over a stack that holds a paged, filterable list and, once its
 * tab is chosen, a column of bar charts. The constructor hands the list a set of callbacks that
 * share one state object; the fetch callback leaves the form choices, PDF types and total there,
 * and the create, open, count and PDF handlers read them later. Chart answers take their own path:
 * requested at construction, stored by type, and drawn as soon as both the answer and its widget
 * exist. Switching an employee on or off ends in a reload of the list.
 */
#include "app/pages/org/employees_screen.h"

#include "app/kit/charts.h"
#include "app/kit/list_screen.h"
#include "app/kit/tab_bar.h"
#include "app/pages/org/employee_detail_screen.h"
#include "app/pages/org/employee_form_sheet.h"
#include "app/pages/org/shop_detail_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "services/api/api_read.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

// A missing or null part counts as empty and the outer trim removes the joining space: "Ana" with
// a null last name gives "Ana ", then "Ana". With neither name the result is empty.
QString EmployeesScreen::displayName(const QJsonObject& e) {
    const auto part = [&](const char* key) {
        const QJsonValue v = e.value(QLatin1String(key));
        return v.isNull() || v.isUndefined() ? QString() : ApiRead::text(v).value_or(QString());
    };
    return (part("first_name") + u' ' + part("last_name")).trimmed();
}

// Both the card's status and the direction of the toggle rest on this one test, so they cannot
// disagree for the same row.
bool EmployeesScreen::isActive(const QJsonObject& e) {
    return ApiRead::flag(e.value(u"is_active"));
}

namespace {

constexpr int kEmployeesChartHeight = 140;

// Works from the row alone. The "toggle" key set here must stay the same as the one the list's
// action callback compares against.
RowCard employeesCard(const QJsonObject& e, bool manage) {
    RowCard c;
    c.title = EmployeesScreen::displayName(e);
    QStringList line;
    // An empty or null e-mail is left out of the list rather than added blank, so the join leaves
    // no leading separator.
    if (const QString m = ApiRead::text(e.value(u"email")).value_or(QString()); !m.isEmpty() && !e.value(u"email").isNull()) line << m;
    // The first non-empty string wins, so shop_name hides shops_label. With shop_name "" and
    // shops_label "Lyon, Paris", the subtitle ends in "Lyon, Paris".
    for (const char* key : {"shop_name", "shops_label"})
        if (const QJsonValue v = e.value(QLatin1String(key)); v.isString() && !v.toString().isEmpty()) {
            line << v.toString();
            break;
        }
    c.subtitle = line.join(QStringLiteral(" · "));
    const bool active = EmployeesScreen::isActive(e);
    c.status = active ? Status::success(QCoreApplication::translate("EmployeesScreen", "Actif")) : Status::neutral(QCoreApplication::translate("EmployeesScreen", "Inactif"));
    if (e.contains(u"role_name") && !e.value(u"role_name").isNull()) c.badge = Status::info(ApiRead::text(e.value(u"role_name")).value_or(QString()));
    c.initials = shop_detail::initials(c.title).left(1);
    // The label and tone describe what a click will do, not the current state: an active employee
    // gets "Désactiver" in the danger tone.
    if (manage)
        c.actions = {CardAction{QStringLiteral("toggle"), LucideIcons::power,
                                active ? QCoreApplication::translate("EmployeesScreen", "Désactiver") : QCoreApplication::translate("EmployeesScreen", "Activer"),
                                active ? Tone::danger : Tone::success}};
    return c;
}

// Any key not matched above the last line gets the commissions title, so a type added to
// employeesChartTypes needs its own branch here.
Tr3 employeesChartTitle(const QString& type) {
    if (type == u"roles") return Tr3("EmployeesScreen", "Employés par rôle");
    if (type == u"shops") return Tr3("EmployeesScreen", "Employés par boutique");
    if (type == u"sales") return Tr3("EmployeesScreen", "Ventes par employé (30 j)");
    return Tr3("EmployeesScreen", "Commissions par employé");
}

// The order here is the order of the cards on the charts page. Each key is also the type sent in
// the request, the key of both chart hashes and the suffix of the chart's object name.
const QStringList& employeesChartTypes() {
    static const QStringList types{QStringLiteral("roles"), QStringLiteral("shops"), QStringLiteral("sales"), QStringLiteral("commissions")};
    return types;
}

} // namespace

EmployeesScreen::EmployeesScreen(QWidget* parent) : QWidget(parent), state_(std::make_shared<EmployeesListState>()) {
    setObjectName(QStringLiteral("employees"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new KitTabBar(QStringLiteral("employees"), {KitTab{QStringLiteral("list"), Tr3("EmployeesScreen", "Liste"), LucideIcons::list},
                                                        KitTab{QStringLiteral("analytics"), Tr3("EmployeesScreen", "Analyses"), LucideIcons::chartColumn}}, this);
    // Read out by the page it switches.
    tabs_->setAccessibleName(QCoreApplication::translate("EmployeesScreen", "Employés"));
    // The tabs line up with the page's content below them.
    tabs_->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::xs, CorvantaSpace::lgPlus, 0);
    column->addWidget(tabs_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("employeesPages"));
    column->addWidget(pages_, 1);

    // The list's callbacks copy this shared pointer, so the state stays valid for as long as one
    // of them is held, independently of the screen.
    auto state = state_;
    QPointer<EmployeesScreen> self(this);
    // Read once: the create button and the card actions keep this answer for the life of the
    // screen.
    const bool manage = ApiService::instance().hasPermission(QStringLiteral("employees.manage"));
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("employees");
    s.grid = true;
    s.title = Tr3("EmployeesScreen", "Employés");
    s.subtitle = Tr3("EmployeesScreen", "Rôles, affectations et performance.");
    s.search = Tr3("EmployeesScreen", "Nom, email, téléphone…");
    s.searchOnType = false;
    s.pageSize = 12;
    s.listHeader = Tr3("EmployeesScreen", "Équipe");
    s.countText = [state] { return QString::number(state->total); };
    s.emptyIcon = LucideIcons::users;
    s.emptyTitle = Tr3("EmployeesScreen", "Aucun employé");
    s.loadError = Tr3("EmployeesScreen", "Impossible de charger les employés.");
    // The choice keys are read back in the fetch below, and "roles" and "shops" are also the keys
    // of the options object it fills; rename them together.
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("EmployeesScreen", "Statut"),
                                    {{QStringLiteral("active"), Tr3("EmployeesScreen", "Actifs")},
                                     {QStringLiteral("inactive"), Tr3("EmployeesScreen", "Inactifs")}}),
                 FilterSpec::fromMeta(QStringLiteral("role_id"), Tr3("EmployeesScreen", "Rôle"), QStringLiteral("roles")),
                 FilterSpec::fromMeta(QStringLiteral("shop_id"), Tr3("EmployeesScreen", "Boutique"), QStringLiteral("shops"))};
    // Adding someone hands out rights: only for those who may manage employees.
    if (manage)
        s.create = ListScreenBase::Create{Tr3("EmployeesScreen", "Nouveau"), LucideIcons::userPlus, [state](ListScreenBase* list) {
                                              // Until the first answer has brought the meta, the
                                              // form opens with an empty one.
                                              EmployeeFormSheet::open(list, state->meta.value_or(EmployeesMeta{}), list->reloadWhenSaved());
                                          }};
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        EmployeesFilters f;
        f.q = q.text;
        // No status chosen is sent as "all", and a role or shop not chosen as 0.
        f.status = q.value(QStringLiteral("status")).isEmpty() ? QStringLiteral("all") : q.value(QStringLiteral("status"));
        f.roleId = q.id(QStringLiteral("role_id")).value_or(0);
        f.shopId = q.id(QStringLiteral("shop_id")).value_or(0);
        // The meta is asked for with page 1 only, and only while none is stored. If that first
        // load fails, the next load of page 1 asks again.
        EmployeesApi::fetchEmployeesListWithError(f, q.page, q.page == 1 && !state->meta, rx, [state, done, page = q.page](FetchResult<EmployeesListResult> r) {
            auto out = pageFrom(r, &EmployeesListResult::employees, [](const QJsonObject& o) { return o; });
            if (r.data) {
                // With 3 pages in total, page 2 reports more to come and page 3 does not.
                out.hasMore = page < r.data->pagination.totalPages;
                // An answer without meta must not wipe the stored one, because later requests no
                // longer ask for it.
                if (r.data->meta) state->meta = r.data->meta;
                if (state->meta) {
                    QJsonArray roles, shops;
                    for (const QJsonObject& o : state->meta->roles) roles << o;
                    for (const QJsonObject& o : state->meta->shops) shops << o;
                    out.options = QJsonObject{{"roles", roles}, {"shops", shops}};
                }
                // The total, the counters and the PDF types come from page 1 alone; loading
                // further pages leaves them as they are.
                if (page == 1) {
                    state->pdfTypes = r.data->pdfTypes;
                    state->total = r.data->pagination.total;
                    const EmployeesStats& st = r.data->stats;
                    out.kpis = QList<ListKpi>{{Tr3("EmployeesScreen", "Total"), QString::number(st.total), LucideIcons::users, CorvantaPalette::indigo600},
                                              {Tr3("EmployeesScreen", "Actifs"), QString::number(st.active), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                                              {Tr3("EmployeesScreen", "Inactifs"), QString::number(st.inactive), LucideIcons::circleSlash, CorvantaPalette::slate400},
                                              {Tr3("EmployeesScreen", "Rôles"), QString::number(st.rolesCount), LucideIcons::keyRound, CorvantaPalette::violet600}};
                }
            }
            // Reached on failure too: the result then goes on just as pageFrom made it from the
            // failed answer.
            done(std::move(out));
        });
    };
    s.card = [manage](const QJsonObject& e) { return employeesCard(e, manage); };
    s.id = [](const QJsonObject& e) { return parseInt(e.value(u"id")); };
    s.open = [state](ListScreenBase* list, const QJsonObject& e) {
        const qint64 id = parseInt(e.value(u"id"));
        // A row whose id does not parse to 1 or more opens nothing.
        if (id >= 1) EmployeeDetailScreen::open(list, state->meta, id, list->reloadWhenSaved());
    };
    s.action = [self](ListScreenBase*, const QJsonObject& e, const QString& key) {
        if (self && key == u"toggle") self->toggleActive(e);
    };
    // Made in its stack: a built list moved in would be styled again, widget by widget.
    auto* list = new ListScreen<QJsonObject>(std::move(s), pages_);
    list_ = list;
    auto* pdf = new CorvantaButton(QStringLiteral("PDF"), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent), list->partsParent());
    pdf->setObjectName(QStringLiteral("employeesPdf"));
    pdf->setLeadingIcon(LucideIcons::fileText);
    connect(pdf, &QPushButton::clicked, this, [this] {
        // Empty until page 1 has answered, so an earlier click does nothing.
        if (state_->pdfTypes.isEmpty()) return;
        // The export address depends on the chosen type alone; the list's filters are not passed
        // on.
        ReportPdfSheet::open(this, state_->pdfTypes, ReportsFilters{},
                             [](const QString& type, const ReportsFilters&) { return EmployeesApi::employeesPdfUrl(type); });
    });
    list->addSearchRowWidget(pdf);
    auto* hr = new CorvantaButton(QCoreApplication::translate("EmployeesScreen", "RH & Marketing"), CorvantaButton::Look::tonal,
                                  CorvantaPalette::color(CorvantaPalette::violet600), list->partsParent());
    hr->setObjectName(QStringLiteral("employeesHr"));
    hr->setLeadingIcon(LucideIcons::megaphone);
    connect(hr, &QPushButton::clicked, this, [this] { ScreenRegistry::open(this, Routes::hrMarketing); });
    list->addSearchRowWidget(hr);
    // Must be the first page added: the tab index is used directly as the stack index, so the list
    // has to be 0 and the charts 1.
    pages_->addWidget(list);
    connect(tabs_, &KitTabBar::currentChanged, this, [this](int index) {
        // The analytics page is built the first time it is chosen; the charts load from the start.
        if (index == 1 && pages_->count() < 2) buildCharts();
        // Comes after the build, since index 1 does not exist in the stack before it.
        pages_->setCurrentIndex(index);
    });
    tabs_->setCurrent(0);
    loadCharts();
}

// Goes through the tab bar rather than the stack, so that the currentChanged handler can build the
// charts page before showing it.
void EmployeesScreen::showTab(int index) { tabs_->setCurrent(index); }

int EmployeesScreen::currentTab() const { return tabs_->current(); }

// Meant to run once, which the page count check in the tab handler ensures; a second run would add
// another page and replace the pointers in charts_.
void EmployeesScreen::buildCharts() {
    auto* scroll = new QScrollArea(pages_);
    scroll->setObjectName(QStringLiteral("employeesCharts"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(CorvantaSpacing::lg + CorvantaSpacing::xs, CorvantaSpacing::lg, CorvantaSpacing::lg + CorvantaSpacing::xs, CorvantaSpacing::xl);
    for (const QString& type : employeesChartTypes()) {
        auto* chart = new KitBarChart({}, {}, CorvantaRole::accent, kEmployeesChartHeight, Tr3("EmployeesScreen", "Aucune donnée"));
        chart->setObjectName(QStringLiteral("employeesChart_") + type);
        // Registered before showChart, which finds the widget through this hash. That call draws
        // an answer that arrived before the page was built.
        charts_.insert(type, chart);
        showChart(type);
        col->addWidget(new ReportChartCard(employeesChartTitle(type), chart, CorvantaRole::accent, LucideIcons::chartColumn));
    }
    col->addStretch(1);
    scroll->setWidget(inner);
    pages_->addWidget(scroll);
}

// Called from both sides, when the widget is made and when an answer arrives. If the widget does
// not exist yet it returns, and the answer waits in chartData_.
void EmployeesScreen::showChart(const QString& type) {
    KitBarChart* chart = charts_.value(type);
    if (!chart) return;
    // For a type not answered yet, operator[] adds an empty entry, so pending and failed requests
    // both show the empty chart.
    const std::optional<ReportChartData>& r = chartData_[type];
    if (r) chart->setData(r->labels, r->values);
    else chart->setData({}, {});
}

// Each call starts a new generation and outdates the answers still on their way. If a second call
// raises the counter from 1 to 2, a late answer carrying 1 is dropped and cannot overwrite newer
// data.
void EmployeesScreen::loadCharts() {
    const int generation = ++chartsGeneration_;
    QPointer<EmployeesScreen> self(this);
    for (const QString& type : employeesChartTypes())
        EmployeesApi::fetchEmployeesChart(type, this, [self, type, generation](std::optional<ReportChartData> r) {
            if (!self || generation != self->chartsGeneration_) return;
            // A failed answer is stored as well, so it clears the figures of an earlier load.
            self->chartData_[type] = std::move(r);
            self->showChart(type);
        });
}

// The new state is the opposite of the one in the row passed in, not of a fresh read. Activation
// is sent at once; deactivation waits for the dialog.
void EmployeesScreen::toggleActive(const QJsonObject& employee) {
    const qint64 id = parseInt(employee.value(u"id"));
    if (id < 1) return;
    const bool next = !isActive(employee);
    QPointer<EmployeesScreen> self(this);
    // Also runs from the dialog's callback, when the screen may already be gone, hence the check
    // on self before the request and again in its answer.
    const auto send = [self, id, next] {
        if (!self) return;
        EmployeesApi::toggleEmployeeActive(id, next, self, [self](ApiActionResult r) {
            if (!self) return;
            // The card is not changed locally; the new status shows once the list has been read
            // again.
            if (r.success) return self->list_->reload();
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                                   {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
        });
    };
    if (next) return send();
    // Deactivating closes the employee's sessions: asked first.
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("EmployeesScreen", "L'employé ne pourra plus se connecter.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    showCorvantaConfirmDialog(this, QCoreApplication::translate("EmployeesScreen", "Désactiver cet employé ?"),
                              QCoreApplication::translate("EmployeesScreen", "Désactiver"),
                              [send](std::optional<bool> yes) {
                                  // An empty answer counts as a no, just like false: nothing is
                                  // sent.
                                  if (yes && *yes) send();
                              },
                              o);
}
