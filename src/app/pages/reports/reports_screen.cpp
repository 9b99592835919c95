/*
 * Shows the reports dashboard in three tabs and reloads it when the period or shop changes. A load
 * fetches the report first and then its charts, one request per chart type, and each answer is
 * checked against a generation counter so that only the latest load counts. The filters being
 * asked for are kept apart from those of the figures on screen, so a failed reload leaves the old
 * report with its own period and offers a retry. A new report, new charts, a language change or a
 * crossed width limit marks the tabs stale, and a stale tab is rebuilt only when it is in view or
 * comes into view.
 */
#include "app/pages/reports/reports_screen.h"

#include "app/kit/filters.h"
#include "app/kit/load_state.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/status_table.h"
#include "app/kit/tab_bar.h"
#include "app/pages/reports/reports_labels.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

using R = CorvantaRole;

// The report's period and shop, chosen in a sheet on the kit's frame.
QWidget* reportsFiltersSheet(CorvantaModalRoute* route, const ReportsFilters& current, const ReportsMeta& meta) {
    SheetFrame::Options o;
    o.name = QStringLiteral("reportsFiltersSheet");
    o.title = Tr3("ReportsScreen", "Filtres des rapports");
    o.subtitle = Tr3("ReportsScreen", "Période et boutique — appliqués aux KPI, graphiques et PDF.");
    o.icon = LucideIcons::calendar;
    o.submitLabel = Tr3("ReportsScreen", "Appliquer les filtres");
    auto* frame = new SheetFrame(o, route);
    // The name the screen's tests and callers know the button by.
    frame->submitButton()->setObjectName(QStringLiteral("reportsFilterApply"));
    // The fields edit this copy, and the screen's own filters stay untouched until the sheet is
    // submitted. It is shared because the field callbacks outlive this function.
    auto state = std::make_shared<ReportsFilters>(current);
    // A report period lies in the past: the fields reach back ten years.
    auto look = [](const QString& label) {
        CorvantaDateField::Look l;
        l.label = label;
        l.firstDate = QDateTime(QDate::currentDate().addYears(-10), QTime(0, 0));
        l.lastDate = QDateTime(QDate::currentDate().addYears(1), QTime(23, 59));
        return l;
    };
    // Keeps a text only if it is a real calendar date: "2024-02-30" becomes empty, which leaves
    // that side of the period open.
    auto valid = [](const QString& text) { return QDate::fromString(text, Qt::ISODate).isValid() ? text : QString(); };
    auto* from = new CorvantaDateField(look(QCoreApplication::translate("ReportsScreen", "Date début")), valid(current.dateFrom),
                                       [state, valid](QString v) { state->dateFrom = valid(v.trimmed()); });
    from->setObjectName(QStringLiteral("reportsFilterFrom"));
    auto* to = new CorvantaDateField(look(QCoreApplication::translate("ReportsScreen", "Date fin")), valid(current.dateTo),
                                     [state, valid](QString v) { state->dateTo = valid(v.trimmed()); });
    to->setObjectName(QStringLiteral("reportsFilterTo"));
    // The starting dates are checked here too, since the callbacks report only later edits.
    // Otherwise an unreadable date would be submitted while its field stands empty.
    state->dateFrom = valid(current.dateFrom);
    state->dateTo = valid(current.dateTo);
    frame->addToBody({from, to});
    // With no shops known there is no choice to offer, and the shop id already in the filters is
    // passed on unchanged.
    if (!meta.shops.isEmpty()) {
        auto* shop = new QComboBox;
        shop->setObjectName(QStringLiteral("reportsFilterShop"));
        // Id 0 stands for all shops, the same value the presets leave in the filters. It is stored
        // as qint64 so that findData compares it with the shop ids as one type.
        shop->addItem(QCoreApplication::translate("ReportsScreen", "Toutes boutiques"), qint64(0));
        for (const QJsonObject& s : meta.shops) shop->addItem(ApiRead::textOr(s, QStringLiteral("name")), parseInt(s.value(u"id")));
        // findData gives -1 for an id that is not listed; the maximum turns that into row 0, all
        // shops.
        shop->setCurrentIndex(std::max(0, shop->findData(current.shopId)));
        QObject::connect(shop, &QComboBox::currentIndexChanged, frame, [state, shop] { state->shopId = shop->currentData().toLongLong(); });
        frame->addToBody({new QLabel(QCoreApplication::translate("ReportsScreen", "Boutique")), shop});
    }
    // Submitting is the only path here that hands filters back.
    QObject::connect(frame, &SheetFrame::submitRequested, frame, [frame, state] { frame->closeWith(*state); });
    return frame;
}

QScrollArea* reportsTabArea(const QString& name, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width and, with the horizontal bar off, scrolls only
    // downwards. The layouts therefore have to fit the width they are given.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

} // namespace

// The length of this list tells loadCharts when its answers are complete. They are gathered in a
// map by type, so each entry must be unique: a duplicate would keep the map one short and the
// charts would wait without end.
const QStringList& ReportsScreen::chartTypes() {
    static const QStringList types{"sales_daily",      "sales_monthly",   "purchases_monthly",  "expenses_monthly", "top_products_qty",
                                   "top_products_ca", "payments_breakdown", "invoices_status", "stock_status"};
    return types;
}

ReportsScreen::ReportsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportsScreen"));
    // Lets the screen take the keyboard focus, so that F5 reaches keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Each part made under the one it shows in: a tree built apart is styled
    // there and again, widget by widget, once moved in.
    root_ = new QStackedWidget(this);
    outer->addWidget(root_);
    // Until the first report arrives: the kit's spinner, or the error with Retry.
    loadState_ = new LoadStateView(QStringLiteral("reports"), root_);
    connect(loadState_, &LoadStateView::retryRequested, this, &ReportsScreen::load);
    root_->addWidget(loadState_);

    // The page is made in full but its tab areas stay empty; they are filled once there is a
    // report to draw.
    page_ = new QWidget(root_);
    auto* col = new QVBoxLayout(page_);
    col->setContentsMargins(0, CorvantaSpace::md, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    // The banner, the tab bar and the error line share the tabs' side inset.
    auto* header = new QWidget(page_);
    header_ = new QVBoxLayout(header);
    header_->setContentsMargins(CorvantaSpace::xl, 0, CorvantaSpace::xl, 0);
    header_->setSpacing(CorvantaSpace::smPlus);
    QWidget* hero = buildHero();
    hero->setParent(header);
    // The three labels are found by object name, and updateHero uses them without a null check. A
    // name changed in buildHero must be changed here as well.
    heroPeriod_ = hero->findChild<QLabel*>(QStringLiteral("reportsHeroPeriod"));
    heroShop_ = hero->findChild<QLabel*>(QStringLiteral("reportsHeroShop"));
    heroBusy_ = hero->findChild<QLabel*>(QStringLiteral("reportsHeroBusy"));
    tabs_ = new KitTabBar(QStringLiteral("reports"), {{QStringLiteral("overview"), Tr3("ReportsScreen", "Synthèse"), LucideIcons::chartPie},
                                                      {QStringLiteral("charts"), Tr3("ReportsScreen", "Graphiques"), LucideIcons::chartColumn},
                                                      {QStringLiteral("activity"), Tr3("ReportsScreen", "Activité"), LucideIcons::history}},
                          header);
    // Read out by the report it switches.
    tabs_->setAccessibleName(QCoreApplication::translate("ReportsScreen", "Rapports & Analyses"));
    reloadError_ = new CorvantaBox(CorvantaDecoration::filled(R::color(toneRoles(Tone::danger).bg), CorvantaShape::control), header);
    reloadError_->setObjectName(QStringLiteral("reportsReloadError"));
    {
        auto* r = new QHBoxLayout(reloadError_);
        reloadErrorText_ = new QLabel(reloadError_);
        reloadErrorText_->setObjectName(QStringLiteral("reportsReloadErrorText"));
        reloadErrorText_->setWordWrap(true);
        reloadErrorText_->setStyleSheet(QStringLiteral("color:%1;").arg(R::css(toneRoles(Tone::danger).fg)));
        auto* retry = new CorvantaButton(QCoreApplication::translate("ReportsScreen", "Réessayer"), CorvantaButton::Look::outlined, R::color(R::accent), reloadError_);
        retry->setObjectName(QStringLiteral("reportsReloadRetry"));
        connect(retry, &QPushButton::clicked, this, [this] {
            // After a failed reload the filters are back at those of the report on screen, so the
            // refused ones are restored first. Without that, Retry would fetch the old period
            // again. When there is no such request, the current filters are simply loaded again.
            if (!failedRequest_) return load();
            filters_ = failedRequest_->first;
            preset_ = failedRequest_->second;
            load();
        });
        r->addWidget(reloadErrorText_, 1);
        r->addWidget(retry);
    }
    reloadError_->hide();
    tabStack_ = new QStackedWidget(page_);
    // The order is that of the tab bar, and buildTab picks the page by the same index: 0 overview,
    // 1 charts, 2 activity. All three must change together.
    const QStringList names{QStringLiteral("reportsOverview"), QStringLiteral("reportsCharts"), QStringLiteral("reportsActivity")};
    for (int i = 0; i < 3; ++i) {
        tabAreas_[i] = reportsTabArea(names[i], tabStack_);
        tabStack_->addWidget(tabAreas_[i]);
    }
    // A tab out of date is built as it comes into view, before it is painted.
    connect(tabs_, &KitTabBar::currentChanged, this, [this](int index) {
        buildTab(index);
        tabStack_->setCurrentIndex(index);
    });
    header_->addWidget(hero);
    header_->addWidget(tabs_);
    header_->addWidget(reloadError_);
    col->addWidget(header);
    col->addWidget(tabStack_, 1);
    root_->addWidget(page_);
    // The first load waits for the first frame, and only if the screen still exists.
    QMetaObject::invokeMethod(this, &ReportsScreen::load, Qt::QueuedConnection);
    // There is neither a report nor an error yet, so this shows the spinner even though the load
    // has not started.
    showState();
}

// Builds and switches by itself instead of relying on the tab bar's signal. If the signal has
// already done so, the second buildTab returns at once because the tab is no longer stale.
void ReportsScreen::setTab(int index) {
    tabs_->setCurrent(index);
    buildTab(index);
    tabStack_->setCurrentIndex(index);
}

void ReportsScreen::updateHero() {
    heroPeriod_->setText(ReportsLabels::periodLabel(filters_));
    const std::optional<QString> shop = shopLabel();
    const bool showShop = shop && !shop->isEmpty();
    heroShop_->setText(showShop ? *shop : QString());
    heroShop_->setVisible(showShop);
    // Stays visible from the start of a load until the last chart has answered, not just until the
    // report is there.
    heroBusy_->setVisible(loading_ || chartsLoading_);
}

int ReportsScreen::tab() const { return tabStack_->currentIndex(); }

// Before the first layout the width can be 0, and 1280 stands in for it. The fixed part is 24 from
// 960 up, 20 from 401 to 959 and 16 at 400 or less, on top of what detailSideInset gives.
int ReportsScreen::sideInset() const {
    const double w = width() > 0 ? width() : 1280;
    return int(detailSideInset(w)) + (w >= 960 ? 24 : w > 400 ? 20 : 16);
}

// No label when all shops are chosen, when the shop list has not arrived, when the id is not in it
// or when its name is not a string. The hero hides the shop line in each case.
std::optional<QString> ReportsScreen::shopLabel() const {
    if (filters_.shopId <= 0 || !meta_) return std::nullopt;
    for (const QJsonObject& s : meta_->shops) {
        if (parseInt(s.value(u"id")) != filters_.shopId) continue;
        if (!s.value(u"name").isString()) return std::nullopt;
        return s.value(u"name").toString();
    }
    return std::nullopt;
}

void ReportsScreen::load() {
    loading_ = true;
    error_.reset();
    // Each load takes a new number, and answers compare theirs with the current one. Two quick
    // changes of period thus end with the second, whichever answer comes first.
    const int generation = ++generation_;
    // Copied because the user may change the filters while the request is under way; the answer
    // must be recorded with what was really asked.
    const ReportsFilters requested = filters_;
    const QString requestedPreset = preset_;
    // With a report on screen this keeps the page and only marks the hero busy; without one it
    // shows the spinner.
    showState();
    QPointer<ReportsScreen> self(this);
    // The shop list is asked for only until one has been received. The weak pointer lets an answer
    // that arrives after the screen is gone be ignored.
    ReportsApi::fetchReportsDashboardWithError(requested, !meta_.has_value(), this, [self, generation, requested, requestedPreset](FetchResult<ReportsDashboardResult> r) {
        if (!self || generation != self->generation_) return; // a later load replaced this one
        self->loading_ = false;
        if (!r.data) {
            // The charts of an earlier load were dropped with it.
            self->chartsLoading_ = false;
            self->error_ = r.error.value_or(QCoreApplication::translate("ReportsScreen", "Impossible de charger les rapports."));
            if (self->report_) {
                // The hero keeps naming the period and shop of the figures on screen.
                self->failedRequest_ = std::make_pair(requested, requestedPreset);
                // Example: 30 days are on screen and 7 days fail. The filters return to 30 days,
                // and the 7 stay in failedRequest_ for Retry.
                self->filters_ = self->shownFilters_;
                self->preset_ = self->shownPreset_;
            }
            self->showState();
            return;
        }
        self->failedRequest_.reset();
        self->report_ = std::move(*r.data);
        self->shownFilters_ = requested;
        self->shownPreset_ = requestedPreset;
        self->currency_ = self->report_->currencySymbol;
        // Later answers may come without the shop list, since it is no longer asked for, so the
        // one already held is kept.
        if (self->report_->meta) self->meta_ = self->report_->meta;
        // -1 is no real width class. It tells showState below that the tabs have to be rebuilt for
        // the new report.
        self->builtWidthClass_ = -1;
        // The charts are asked for now: the tabs are built once, already
        // waiting for them, not once without and again with.
        self->chartsLoading_ = true;
        self->showState();
        self->loadCharts(generation, requested);
    });
}

void ReportsScreen::loadCharts(int generation, const ReportsFilters& filters) {
    chartsLoading_ = true;
    // One map shared by the callbacks of this load. The charts on screen are not touched until it
    // is full, so old and new ones never mix.
    auto answers = std::make_shared<QMap<QString, std::optional<ReportChartData>>>();
    QPointer<ReportsScreen> self(this);
    for (const QString& type : chartTypes()) {
        ReportsApi::fetchReportChart(type, filters, this, [self, generation, answers, type](std::optional<ReportChartData> chart) {
            if (!self || generation != self->generation_) return;
            // A chart that failed is stored as an empty entry and still counts, so one failure
            // does not hold back the others.
            answers->insert(type, std::move(chart));
            if (answers->size() < chartTypes().size()) return;
            // All nine together, in one change.
            self->charts_ = *answers;
            self->chartsLoading_ = false;
            self->builtWidthClass_ = -1;
            self->rebuildTabs();
        });
    }
}

void ReportsScreen::applyPeriodPreset(const QString& key) {
    // Only opens the sheet: the current preset and filters stay in force until the user applies
    // something.
    if (key == u"custom") return openFilters();
    // The preset's filters start with shop 0, so the chosen shop is carried across by hand.
    // Otherwise changing the period would silently go back to all shops.
    const qint64 shop = filters_.shopId;
    preset_ = key;
    filters_ = ReportsLabels::filtersForPreset(key);
    filters_.shopId = shop;
    load();
}

void ReportsScreen::applyFilters(const ReportsFilters& filters) {
    filters_ = filters;
    // Set before load, which records the preset along with the request. Filters from the sheet
    // count as custom even when their dates equal a preset's.
    preset_ = QStringLiteral("custom");
    load();
}

void ReportsScreen::openFilters() {
    // If no shop list has arrived, an empty one is passed and the sheet leaves the shop field out.
    const ReportsMeta meta = meta_.value_or(ReportsMeta{});
    Sheet::open<ReportsFilters>(
        this, Sheet::Kind::form, 640, [f = filters_, meta](CorvantaModalRoute* route) { return reportsFiltersSheet(route, f, meta); },
        [this](std::optional<ReportsFilters> result) {
            if (result) applyFilters(*result);
            else showPresetOnChips(); // "Personnalisé" dismissed: the chips show the period still on screen
        });
}

void ReportsScreen::showPresetOnChips() {
    // The chips do not exist until they have been built, and then there is nothing to correct.
    if (!periodChips_) return;
    FilterValues v;
    v.set(QStringLiteral("period"), preset_);
    periodChips_->setValues(v);
}

void ReportsScreen::openPdf() {
    if (!report_) return;
    // Uses the filters of the report on screen, not those being loaded, so the PDF covers the same
    // period and shop as the figures the user sees.
    ReportPdfSheet::open(this, report_->pdfTypes, shownFilters_);
}

// Puts the current state on screen and can be called after any change. Without a report the load
// view fills the screen; with one the page stays, and an error only adds a line above the tabs.
// The tabs are rebuilt only if marked with -1, so starting a reload or failing one leaves them as
// they are.
void ReportsScreen::showState() {
    if (!report_) {
        if (loading_ || !error_) loadState_->showLoading();
        else loadState_->showError(*error_);
        root_->setCurrentWidget(loadState_);
        return;
    }
    updateHero();
    reloadError_->setVisible(error_.has_value());
    if (error_) reloadErrorText_->setText(*error_);
    root_->setCurrentWidget(page_);
    if (builtWidthClass_ < 0) rebuildTabs();
}

void ReportsScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Going from 1000 to 980 wide stays in class 2 and only moves the margins; going to 900 falls
    // into class 1 and rebuilds. These limits must equal those in rebuildTabs, or the class would
    // not match and each resize would rebuild.
    const int cls = width() >= 960 ? 2 : width() > 400 ? 1 : 0;
    if (report_ && cls != builtWidthClass_) return rebuildTabs();
    // The same layout, the inset of the new width.
    const int inset = sideInset();
    header_->setContentsMargins(inset, 0, inset, 0);
    // A tab that has not been opened yet has no widget, hence the checks; it takes the inset of
    // the day it is built.
    for (QScrollArea* area : tabAreas_)
        if (area->widget() && area->widget()->layout()) area->widget()->layout()->setContentsMargins(inset, CorvantaSpace::sm, inset, CorvantaSpace::xxl);
}

void ReportsScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) tabs_->setAccessibleName(QCoreApplication::translate("ReportsScreen", "Rapports & Analyses"));
    // The tab pages get their texts when they are built, so a new language means building them
    // again. Without a report there are none.
    if (e->type() == QEvent::LanguageChange && report_) rebuildTabs();
    QWidget::changeEvent(e);
}

void ReportsScreen::keyPressEvent(QKeyEvent* e) {
    // Asks for the current filters again, also while a load is running, whose answer is then
    // dropped.
    if (e->key() == Qt::Key_F5) return load();
    QWidget::keyPressEvent(e);
}

void ReportsScreen::rebuildTabs() {
    if (!report_) return;
    updateHero();
    // Recorded before the build, which clears the -1 mark and lets resizeEvent tell whether the
    // layout still fits the width.
    builtWidthClass_ = width() >= 960 ? 2 : width() > 400 ? 1 : 0;
    const int inset = sideInset();
    header_->setContentsMargins(inset, 0, inset, 0);
    // Only the tab in view is built now; the others when they are first
    // shown, so a first frame pays for one tab, not three.
    for (bool& stale : staleTabs_) stale = true;
    buildTab(tabStack_->currentIndex());
}

void ReportsScreen::buildTab(int index) {
    // Cheap to call at any time: without a report, for an index out of range or for a tab already
    // up to date it does nothing.
    if (!report_ || index < 0 || index >= 3 || !staleTabs_[index]) return;
    staleTabs_[index] = false;
    // Made in its area, it takes the place of the one before, which goes at
    // once: taken out first, that tree would be styled again just to be
    // deleted, and the new one again when moved in. No rebuild runs inside a
    // tab's own event (the activity chips queue theirs).
    const int inset = sideInset();
    QScrollArea* area = tabAreas_[index];
    // Read before the page is replaced and put back after, so a rebuild does not throw the reader
    // to the top. If the new page is shorter, the scroll bar limits the value to its own range.
    const int y = area->verticalScrollBar()->value();
    QWidget* page = index == 0 ? buildOverview(inset, area->viewport()) : index == 1 ? buildCharts(inset, area->viewport()) : buildActivity(inset, area->viewport());
    // The scroll area takes ownership of the new page and deletes the previous one, so pointers
    // into the old page must not be used after this.
    area->setWidget(page);
    area->verticalScrollBar()->setValue(y);
}

// Registers a factory, not a screen: each call of it makes a new ReportsScreen, owned by the
// parent in the context.
void registerReportsScreens() {
    ScreenRegistry::section(AppSection::reports, [](const SectionContext& ctx) -> QWidget* { return new ReportsScreen(ctx.parent); });
}
