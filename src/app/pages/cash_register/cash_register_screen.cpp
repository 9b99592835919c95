/*
 * Shows the register back office: a hero with totals, then an overview, a paged session history
 * and figures per shop under three tabs. load() fetches the overview for the current filters and
 * stores it; scheduleRebuild() then has rebuild() make the scrolled content anew from that stored
 * state. Filter choices, F5 and the session sheet's callback all go back through load(), while
 * tab, width and language changes just rebuild. The history is a separate list kept across
 * rebuilds, and historyStale_ records that it must reload when next shown. The tab bar lives
 * outside the scrolled content, so its position has to be set again after each rebuild, scroll or
 * resize.
 */
#include "app/pages/cash_register/cash_register_screen.h"

#include "app/registry/screen_registry.h"
#include "app/kit/charts.h"
#include "app/kit/filters.h"
#include "app/kit/list_screen.h"
#include "app/pages/cash_register/cash_register_format.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "app/pages/cash_register/cash_register_session_sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QJsonArray>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace {
using L = AppLocalizations;
using C = CorvantaColors;
using RegisterColors = CorvantaRegisterColors;
using RegisterMetrics = CorvantaRegisterMetrics;

// An empty name leaves the label without an object name, so pass one where the label has to be
// found later.
CorvantaText* registerScreenLabel(const QString& t, const QFont& f, QColor c, const QString& name = {}) {
    auto* w = new CorvantaText(t, f, c);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

// Wraps the content in the plain bordered surface that the stat cards and shop cards share; the
// content becomes a child of the returned box.
QWidget* card(QWidget* content, QMargins padding = {16, 14, 16, 14}) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), CorvantaKitRadii::card)
                                    .withBorder(C::color(C::line), 1)
                                    .withShadow(corvantaAlpha(C::ink, 0.05), 12, 3));
    box->setLayout(columnLayout({content}, 0, padding));
    return box;
}

// Returns the same widget it was given, so a chart can be named inside the call that builds its
// card.
QWidget* registerChart(QWidget* chart, const QString& name) {
    chart->setObjectName(name);
    return chart;
}

// Stacks the title row, an optional subtitle and the chart. An empty subtitle adds neither its
// label nor the small gap above it, so the chart moves up instead of leaving a blank line.
QWidget* chartCard(const QString& title, const QString& subtitle, QWidget* chart) {
    auto* col = columnLayout({rowLayout({corvantaIcon(LucideIcons::trendingUp, 18, C::color(C::indigo)),
                                         layoutItem(registerScreenLabel(title, corvantaTitleFont(CorvantaFontSize::lead, QFont::Bold), C::color(C::ink)), 1)},
                                        8)},
                             0);
    if (!subtitle.isEmpty()) {
        col->addSpacing(CorvantaSpace::xxs);
        col->addWidget(registerScreenLabel(subtitle, corvantaBodyFont(CorvantaFontSize::caption), C::color(C::slate)));
    }
    col->addSpacing(CorvantaSpace::smPlus);
    col->addWidget(chart);
    auto* box = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), CorvantaKitRadii::card)
                                    .withBorder(corvantaAlpha(C::indigo, 0.25), 1)
                                    .withShadow(corvantaAlpha(C::indigo, 0.08), 14, 4));
    box->setLayout(col);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus);
    return box;
}

// ---- tiles and cards

QWidget* sessionTile(const QString& name, const QString& title, const QString& subtitle, const QString& amount,
                     const QString& status, const std::optional<QString>& variance, bool offShop,
                     std::function<void()> onTap) {
    // Decides the tile's colours and its lock icon; any status other than "open" gets the closed
    // look. Whether the tile can be clicked is a separate matter and depends on onTap alone.
    const bool open = status == u"open";
    auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(C::color(C::surface), CorvantaKitRadii::tile)
                                        .withBorder(C::color(C::line), 1));
    tile->setObjectName(name);
    // An empty onTap makes a passive tile: no click, no keyboard focus, the plain arrow cursor
    // and, further down, no chevron. These have to change together, or the tile would promise an
    // action it doesn't have.
    tile->setTapEnabled(bool(onTap));
    tile->setFocusPolicy(onTap ? Qt::StrongFocus : Qt::NoFocus);
    tile->setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    tile->setProperty("open", open);
    tile->setProperty("tappable", bool(onTap));
    if (onTap) QObject::connect(tile, &CorvantaTapBox::clicked, tile, [onTap] { onTap(); });

    auto* iconBox = new CorvantaBox(CorvantaDecoration::filled(open ? C::color(RegisterColors::openSoft) : C::color(RegisterColors::closedSoft), 12));
    iconBox->setFixedSize(42, 42);
    iconBox->setLayout(columnLayout({layoutItem(corvantaIcon(open ? LucideIcons::lockOpen : LucideIcons::lock, 20,
                                                             open ? C::color(RegisterColors::openAccent) : C::color(C::slate)),
                                                0, Qt::AlignCenter)}));
    auto* titleRow = rowLayout({registerScreenLabel(title, corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold), C::color(C::ink), QStringLiteral("tileTitle"))}, 6);
    if (offShop) {
        auto* badge = new CorvantaBox(CorvantaDecoration::filled(C::color(RegisterColors::warningSoft), 6));
        badge->setObjectName(QStringLiteral("offShopBadge"));
        badge->setLayout(rowLayout({registerScreenLabel(QCoreApplication::translate("CashRegisterScreen", "Hors boutique"), corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold),
                                         C::color(RegisterColors::warning))},
                                   0, {6, 2, 6, 2}));
        titleRow->addWidget(badge);
    }
    titleRow->addStretch(1);
    auto* info = columnLayout({layoutHost(titleRow), layoutSpace(3),
                               registerScreenLabel(subtitle, corvantaBodyFont(CorvantaFontSize::caption), C::color(C::slate), QStringLiteral("tileSubtitle"))});
    // nullopt leaves the line out together with its gap. A string is shown as it comes, so the
    // caller formats the amount first.
    if (variance) {
        info->addSpacing(CorvantaSpace::hairline);
        info->addWidget(registerScreenLabel(QCoreApplication::translate("CashRegisterScreen", "Écart: ") + *variance, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold),
                             C::color(CorvantaKitColors::slateDark), QStringLiteral("tileVariance")));
    }
    auto* right = rowLayout({registerScreenLabel(amount, corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold), C::color(C::ink), QStringLiteral("tileAmount"))}, 4);
    if (onTap) right->addWidget(corvantaIcon(LucideIcons::chevronRight, 18, C::color(C::slateLight)));
    tile->setLayout(rowLayout({layoutItem(iconBox, 0, Qt::AlignTop), layoutItem(layoutHost(info), 1, Qt::AlignVCenter),
                               layoutItem(layoutHost(right), 0, Qt::AlignVCenter)},
                              12, {14, 12, 12, 12}));
    return tile;
}

// Without a colour the value is written in ink; the variance card passes one to show the sign of
// its amount.
QWidget* statCard(const QString& name, const QString& label, const QString& value, char32_t icon, std::optional<QColor> color) {
    auto* body = layoutHost(columnLayout(
        {corvantaIcon(icon, 20, C::color(C::indigo)), layoutSpace(8),
         registerScreenLabel(value, corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold), color.value_or(C::color(C::ink)), QStringLiteral("statValue")),
         registerScreenLabel(label, corvantaBodyFont(CorvantaFontSize::caption), C::color(C::slate))}));
    QWidget* c = card(body);
    c->setObjectName(name);
    return c;
}

QWidget* heroChip(const QString& name, const QString& label, const QString& value, char32_t icon) {
    auto* chip = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaPalette::white, 0.14), 14));
    chip->setObjectName(name);
    auto* lab = registerScreenLabel(label, corvantaBodyFont(CorvantaFontSize::overline), corvantaAlpha(CorvantaPalette::white, 0.85));
    // The chips have a fixed width when the strip scrolls, so a long translated label is held to
    // one line instead of making its chip taller than the others.
    lab->setMaxLines(1);
    chip->setLayout(rowLayout({corvantaIcon(icon, 18, CorvantaPalette::color(CorvantaPalette::white)),
                               layoutItem(layoutHost(columnLayout(
                                              {registerScreenLabel(value, corvantaTitleFont(CorvantaFontSize::lead, QFont::Bold), CorvantaPalette::color(CorvantaPalette::white), QStringLiteral("chipValue")), lab})),
                                          1, Qt::AlignVCenter)},
                              8, {12, 6, 12, 6}));
    return chip;
}

// Builds the message and the retry button between two stretches, which keeps them in the middle of
// the page. rebuild() passes load() as the retry, so a click starts a new request and the page is
// replaced by the spinner at the rebuild that follows.
QWidget* errorView(const QString& message, std::function<void()> retry) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("cashErrorView"));
    auto* msg = registerScreenLabel(message, corvantaBodyFont(CorvantaFontSize::headline, QFont::DemiBold), C::color(C::ink), QStringLiteral("cashErrorMessage"));
    msg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* button = new CorvantaButton(QCoreApplication::translate("CashRegisterScreen", "Réessayer"), CorvantaButton::Look::filled,
                                      C::color(C::indigo));
    button->setObjectName(QStringLiteral("cashRetry"));
    QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
    host->setLayout(columnLayout({layoutStretch(), msg, layoutSpace(16), layoutItem(button, 0, Qt::AlignHCenter), layoutStretch()}, 0,
                                 {24, 24, 24, 24}));
    return host;
}

// Cells of a grid by width: 3 columns from 1280, 2 from 900, else 1.
int gridColumns(double width) {
    if (width >= RegisterMetrics::gridThreeColumnsFrom) return 3;
    if (width >= RegisterMetrics::gridTwoColumnsFrom) return 2;
    return 1;
}

// Lays the cells out in one column with singleGap between them, or in a grid whose cells share one
// fixed height. In a single column the cells keep their natural height, and innerWidth and ratio
// are not used. The cells become children of the returned host.
QWidget* grid(const QList<QWidget*>& cells, int columns, double innerWidth, double ratio, int singleGap) {
    auto* host = new QWidget;
    if (columns <= 1) {
        auto* col = columnLayout({}, singleGap);
        for (QWidget* c : cells) col->addWidget(c);
        host->setLayout(col);
        return host;
    }
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(CorvantaSpace::smPlus);
    // The gaps are taken off before the width is divided. At a screen width of 1280 the inset is
    // 24 on both sides, so innerWidth is 1232; three columns leave (1232 - 20) / 3 = 404 for each
    // cell, and a ratio of 2.2 gives a height of 184. The 10.0 here stands apart from the spacing
    // set on the layout, so a change to one calls for a look at the other.
    const double cellW = (innerWidth - 10.0 * (columns - 1)) / columns;
    // The floor of 80 keeps the text of a card readable when the computed height gets very small.
    const int cellH = std::max(80, int(std::lround(cellW / ratio)));
    for (int i = 0; i < cells.size(); ++i) {
        cells[i]->setFixedHeight(cellH);
        // Fills row by row: with three columns, the cell at index 4 goes to row 1, column 1.
        g->addWidget(cells[i], i / columns, i % columns);
    }
    // Equal stretch keeps the columns the same width, also when the last row isn't full or one
    // card has longer text.
    for (int c = 0; c < columns; ++c) g->setColumnStretch(c, 1);
    host->setLayout(g);
    return host;
}

} // namespace

// ---------------------------------------------------------------- screen

CashRegisterScreen::CashRegisterScreen(std::function<void()> onOpenPos, QWidget* parent)
    : QWidget(parent), onOpenPos_(std::move(onOpenPos)) {
    // Builds the fixed frame once: spinner, error and content pages in stack_, and inside the
    // content page a second stack for the scroll area and the history. What the frame shows is
    // made later by rebuild(). load() comes last because its rebuild uses the pages, the scroll
    // area and the tab bar created here.
    setObjectName(QStringLiteral("cashRegisterScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, C::color(C::pageBackground));
    setPalette(pal);

    stack_ = new QStackedLayout(this);
    spinnerPage_ = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(36, 3.5, C::color(C::indigo)), 0,
                                                                        Qt::AlignCenter),
                                            layoutStretch()}));
    spinnerPage_->setObjectName(QStringLiteral("cashSpinner"));
    errorPage_ = new QWidget;
    // An empty layout for now; rebuild() puts a fresh error view in it each time it has a message
    // to show.
    errorPage_->setLayout(columnLayout({}));
    contentPage_ = new QWidget;
    contentPage_->setObjectName(QStringLiteral("cashContent"));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("cashScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // The history is a paged list of its own under the pinned tab bar.
    historyPage_ = new QWidget;
    historyPage_->setObjectName(QStringLiteral("historyTab"));
    historyPage_->setLayout(columnLayout({}));
    contentStack_ = new QStackedLayout(contentPage_);
    contentStack_->addWidget(scroll_);
    contentStack_->addWidget(historyPage_);
    stack_->addWidget(spinnerPage_);
    stack_->addWidget(errorPage_);
    stack_->addWidget(contentPage_);

    // The tab bar floats over the scroll area: it scrolls with the hero until
    // it reaches the top, then stays pinned there.
    tabs_ = new QTabBar(contentPage_);
    // The bar is a child of contentPage_ but belongs to no layout, so it has no place of its own
    // until placeTabBar() sets its geometry.
    tabs_->setObjectName(QStringLiteral("cashTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setAutoFillBackground(true);
    tabs_->setFont(corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold));
    tabs_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QTabBar { background: @white; } QTabBar::tab { padding: @space.md @space.lgPlus; color: @slate500; border: none;"
        " border-bottom: 2px solid transparent; background: @white; } QTabBar::tab:selected { color: @indigo600;"
        " border-bottom: 2px solid @indigo600; }")));
    tabs_->addTab(QCoreApplication::translate("CashRegisterScreen", "Vue d'ensemble"));
    tabs_->addTab(QCoreApplication::translate("CashRegisterScreen", "Historique"));
    tabs_->addTab(QCoreApplication::translate("CashRegisterScreen", "Par boutique"));
    // Connected after the tabs are added, because QTabBar already emits currentChanged when its
    // first tab goes in. Connected earlier, onTabChanged() would run in the middle of
    // construction.
    connect(tabs_, &QTabBar::currentChanged, this, [this] { onTabChanged(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTabBar(); });
    // Stays hidden until rebuild() has an overview to show; placeTabBar() does nothing while it is
    // hidden.
    tabs_->hide();

    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] { load(); });

    load();
}

int CashRegisterScreen::currentTab() const { return tabs_->currentIndex(); }
void CashRegisterScreen::setCurrentTab(int index) { tabs_->setCurrentIndex(index); }

// Counts the history pages loaded so far, and is 0 until the history tab has been shown once,
// since history_ doesn't exist before that.
int CashRegisterScreen::page() const { return history_ ? history_->controller()->loadedPages() : 0; }
bool CashRegisterScreen::isListLoading() const { return history_ && history_->controller()->isLoading(); }
const QList<QJsonObject>& CashRegisterScreen::sessions() const {
    // The function returns a reference, so the empty answer needs a list that outlives the call.
    static const QList<QJsonObject> none;
    return history_ ? history_->model()->rows() : none;
}

// Uses the currency symbol of the last overview that loaded, so amounts built before a reload with
// another symbol change at the next rebuild.
QString CashRegisterScreen::fmtMoney(const QJsonValue& value) const {
    return Money::text(value, Money::Style::report, currencySymbol_);
}
QString CashRegisterScreen::fmtDate(const QJsonValue& value) const { return CashRegisterFormat::dateTime(value); }

// Falls back to the window's width while the screen itself has none, and to 0 without a window.
// The layout choices in rebuild() all start from this number.
double CashRegisterScreen::layoutWidth() const {
    const double w = width();
    if (std::isfinite(w) && w > 0) return w;
    return window() ? window()->width() : 0;
}

// Starts a request for the current filters. The state changes first, so the rebuild scheduled here
// sees loading_ set and the old error gone: the spinner appears if there is no overview yet,
// otherwise the present figures stay up until the answer comes. The second argument is true until
// a meta_ has been stored; later loads pass false and keep the one they have.
void CashRegisterScreen::load() {
    loading_ = true;
    error_.reset();
    scheduleRebuild();
    const int generation = overviewRequest_.start();
    CashRegisterApi::fetchCashRegisterOverview(filters_, !meta_.has_value(), this, [this, generation](CashRegisterOverviewFetch r) {
        // F5, new filters or the session sheet can start another load while one is still running.
        // An answer that is no longer current stops here, before it can overwrite newer figures or
        // clear loading_ for the request still on its way.
        if (!overviewRequest_.isCurrent(generation)) return;
        loading_ = false;
        if (!r.error && r.data) {
            overview_ = r.data;
            currencySymbol_ = r.data->currencySymbol;
            // Replaced only when the answer brings one; an overview without it must not wipe the
            // shop list the filters sheet needs.
            if (r.data->meta) meta_ = r.data->meta;
            // A visible history reloads at once. A hidden one is just marked, which saves a
            // request until the tab is opened, and one that was never built needs neither.
            if (history_ && currentTab() == historyTab) {
                historyStale_ = false;
                history_->reload();
            } else if (history_) {
                historyStale_ = true;
            }
        } else {
            // An answer with neither an error nor data also lands here and gets the general
            // message, so error_ is set after every failure. rebuild() relies on this to leave the
            // spinner.
            error_ = r.error ? *r.error
                             : QCoreApplication::translate("CashRegisterScreen", "Impossible de charger la caisse.");
        }
        scheduleRebuild();
    });
}

// Builds the history list on the first visit to its tab and keeps it from then on. Later visits
// reload it only when historyStale_ says that the overview or the filters have moved on since.
void CashRegisterScreen::showHistory() {
    if (history_) {
        if (historyStale_) history_->reload();
        historyStale_ = false;
        return;
    }
    historyStale_ = false;
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("history");
    s.showHeader = false;
    s.emptyIcon = LucideIcons::inbox;
    s.emptyTitle = Tr3("CashRegisterScreen", "Aucune session sur cette période");
    s.loadError = Tr3("CashRegisterScreen", "Impossible de charger les sessions.");
    s.id = [](const QJsonObject& o) { return ProductsParse::id(o.value(u"id")); };
    s.card = [this](const QJsonObject& o) { return sessionCard(o); };
    s.open = [this](ListScreenBase*, const QJsonObject& o) {
        const qint64 id = ProductsParse::id(o.value(u"id"));
        // A row without a usable id opens nothing; sessionCard() uses the same test for its
        // chevron, so the two must stay in step.
        if (id >= 1) openSession(id);
    };
    // Reads filters_ at the moment of each fetch, not when the list is built, so a plain reload()
    // is enough to follow new filters. The page number is copied into the callback because q is a
    // reference and the answer may come after it is gone.
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        CashRegisterApi::fetchCashRegisterSessions(filters_, q.page, rx, [done, page = q.page](CashRegisterSessionsResult r) {
            if (r.error) return done(PageResult<QJsonObject>::failure(*r.error));
            PageResult<QJsonObject> out;
            out.rows = r.items;
            // With 3 pages, page 2 has more and page 3 has not. pageCount() never goes below 1, so
            // a total of 0 gives no more rows after page 1 and the list stops asking.
            out.hasMore = page < CashRegisterFormat::pageCount(r.pagination.value(u"pages"));
            done(out);
        });
    };
    history_ = new ListScreen<QJsonObject>(std::move(s));
    // Created under partsParent(), the list's own parent for added parts. The button opens the
    // same sheet as the one in the hero, which is scrolled content and not visible over this tab.
    auto* filters = new CorvantaButton(QCoreApplication::translate("CashRegisterScreen", "Filtres"), CorvantaButton::Look::outlined,
                                       CorvantaRole::color(CorvantaRole::accent), history_->partsParent());
    filters->setObjectName(QStringLiteral("historyFiltersButton"));
    filters->setLeadingIcon(LucideIcons::slidersHorizontal, 16);
    connect(filters, &QPushButton::clicked, this, [this] { openFilters(); });
    history_->addTopWidget(layoutHost(rowLayout({layoutStretch(), filters}), history_->partsParent()));
    // The screen's F5 reloads the overview and, after it, the history.
    for (auto* shortcut : history_->findChildren<QShortcut*>()) shortcut->setEnabled(false);
    historyPage_->layout()->addWidget(history_);
}

// Turns one session into a history row. The title takes the first text that isn't empty:
// scope_label, then shop_name, then the general word for a shop. A closed session ends its
// subtitle with the closing time and the variance, while one that isn't closed says it is in
// progress and has no variance.
RowCard CashRegisterScreen::sessionCard(const QJsonObject& s) const {
    const AppLocalizations& l10n = L::current();
    const QString status = ApiRead::textOr(s, QStringLiteral("status"));
    const bool closed = status == u"closed";
    RowCard c;
    c.title = ApiRead::textOr(s, QStringLiteral("scope_label"));
    if (c.title.isEmpty()) c.title = ApiRead::textOr(s, QStringLiteral("shop_name"));
    if (c.title.isEmpty()) c.title = l10n.shopTypeStore();
    QString cashier = ApiRead::textOr(s, QStringLiteral("employee_name"));
    if (cashier.isEmpty()) cashier = QStringLiteral("—");
    const QString end = closed ? fmtDate(s.value(u"closed_at")) : l10n.purchaseStatusInProgress();
    c.subtitle = cashier + QStringLiteral(" · ") + fmtDate(s.value(u"opened_at")) + QStringLiteral(" → ") + end;
    if (closed)
        c.subtitle += QStringLiteral(" · ") + QCoreApplication::translate("CashRegisterScreen", "Écart: ") + fmtMoney(s.value(u"cash_difference"));
    c.trailing = fmtMoney(s.value(u"total_sales"));
    c.icon = status == u"open" ? LucideIcons::lockOpen : LucideIcons::lock;
    // A row has room for one status, and off-shop is tested first: an open session outside the
    // shop shows the warning, not the green label. The lock icon still tells that it is open.
    if (ApiRead::isTrue(s.value(u"is_off_shop"))) c.status = Status::warning(QCoreApplication::translate("CashRegisterScreen", "Hors boutique"));
    else if (status == u"open") c.status = Status::success(QCoreApplication::translate("CashRegisterScreen", "Ouverte"));
    c.chevron = ProductsParse::id(s.value(u"id")) >= 1;
    return c;
}

void CashRegisterScreen::onTabChanged() {
    // The list must exist, and reload if it is stale, before the rebuild brings its page to the
    // front.
    if (currentTab() == historyTab) showHistory();
    scheduleRebuild();
}

// Opens the sheet with the present filters filled in and applies the choice when it closes. Before
// a meta_ has arrived the sheet still opens, with an empty shop list; the period and status don't
// depend on it.
void CashRegisterScreen::openFilters() {
    const ReportsMeta meta = meta_.value_or(ReportsMeta{});
    QJsonArray shops;
    for (const QJsonObject& shop : meta.shops) shops.append(shop);
    FilterValues values;
    values.set(QStringLiteral("date_from"), filters_.dateFrom);
    values.set(QStringLiteral("date_to"), filters_.dateTo);
    // A shopId of 0 means no shop is chosen. It is left out here, and a missing choice is turned
    // back into 0 when the sheet answers.
    if (filters_.shopId > 0) values.set(QStringLiteral("shop_id"), QString::number(filters_.shopId));
    values.set(QStringLiteral("status"), filters_.status);
    const QList<FilterSpec> specs{
        FilterSpec::dateRange(QStringLiteral("date_from"), QStringLiteral("date_to"), Tr3("CashRegisterScreen", "Période")),
        FilterSpec::fromMeta(QStringLiteral("shop_id"), Tr3("CashRegisterScreen", "Boutique"), QStringLiteral("shops")),
        FilterSpec::choice(QStringLiteral("status"), Tr3("CashRegisterScreen", "Statut"),
                           {{QStringLiteral("open"), Tr3("CashRegisterScreen", "Ouvertes")},
                            {QStringLiteral("closed"), Tr3("CashRegisterScreen", "Fermées")}},
                           false)};
    // The shops go in under the key "shops", the same one the shop_id filter names as its source;
    // renaming one side alone would leave its list empty.
    FiltersSheet::open(this, QStringLiteral("cash"), specs, values, QJsonObject{{QStringLiteral("shops"), shops}},
                       [self = QPointer<CashRegisterScreen>(this)](std::optional<FilterValues> chosen) {
                           // The screen can be destroyed while the sheet is open, hence the weak
                           // pointer. No value means the sheet was left without a choice, and
                           // filters and figures stay as they are.
                           if (!self || !chosen) return;
                           // A short-lived query that holds the chosen values, used for its id()
                           // reading of shop_id; without a valid id the filter falls back to 0.
                           ListQuery q;
                           q.filters = *chosen;
                           self->filters_ = CashRegisterFilters{chosen->value(QStringLiteral("date_from")),
                                                                chosen->value(QStringLiteral("date_to")),
                                                                q.id(QStringLiteral("shop_id")).value_or(0),
                                                                chosen->value(QStringLiteral("status"))};
                           // The history follows the new filters once the overview has answered, or when next shown.
                           self->historyStale_ = self->history_ != nullptr;
                           self->load();
                       });
}

// Does nothing until an overview has loaded, since the report types come from it. The period and
// the shop carry over to the reports; the status filter does not.
void CashRegisterScreen::openPdf() {
    if (!overview_) return;
    ReportsFilters filters;
    filters.dateFrom = filters_.dateFrom;
    filters.dateTo = filters_.dateTo;
    filters.shopId = filters_.shopId;
    ReportPdfSheet::open(this, overview_->pdfTypes, filters);
}

void CashRegisterScreen::openSession(qint64 id) {
    // The callback is held by the sheet and may run after the screen is gone, so it goes through a
    // weak pointer. It reloads the overview, and the history follows from there.
    const QPointer<CashRegisterScreen> self(this);
    CashRegisterSessionSheet::open(this, currencySymbol_, id, [self] {
        if (self) self->load();
    });
}

void CashRegisterScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Columns, insets and chart heights depend on the width alone, so a change of height skips the
    // costly rebuild and just has the tab bar placed again.
    if (e->oldSize().width() != e->size().width()) scheduleRebuild();
    placeTabBar();
}

// The tab texts are written once in the constructor, so they are set again here, in the same order
// as the tabs. The hero and the tab bodies get their new texts from the rebuild, which creates
// them afresh.
void CashRegisterScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        tabs_->setTabText(0, QCoreApplication::translate("CashRegisterScreen", "Vue d'ensemble"));
        tabs_->setTabText(1, QCoreApplication::translate("CashRegisterScreen", "Historique"));
        tabs_->setTabText(2, QCoreApplication::translate("CashRegisterScreen", "Par boutique"));
        scheduleRebuild();
    }
}

// Gathers several requests into one rebuild on the next turn of the event loop: a load and a
// resize in the same turn cost a single pass. The delay also keeps a click handler from having its
// own button replaced while it is still running.
void CashRegisterScreen::scheduleRebuild() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work starts, so a request made during rebuild() gets a pass of its
        // own instead of being lost. The timer is tied to this object and doesn't fire after its
        // destruction.
        rebuildPending_ = false;
        rebuild();
    });
}

// Picks the page to show and builds its content from the stored state. Without an overview that is
// the spinner or the error view. Once one has loaded, the content page stays in front and each
// later rebuild swaps the scrolled part as a whole.
void CashRegisterScreen::rebuild() {
    if (!overview_) {
        tabs_->hide();
        // The spinner also covers the moment when nothing is loading and no error is known; below
        // this test error_ is sure to hold a text.
        if (loading_ || !error_) {
            stack_->setCurrentWidget(spinnerPage_);
            return;
        }
        QLayout* l = errorPage_->layout();
        // takeAt() hands the layout item to the caller, so it is deleted here. Its widget goes
        // through deleteLater(), since it may be the error view whose retry button started all
        // this.
        while (QLayoutItem* item = l->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        l->addWidget(errorView(*error_, [this] { load(); }));
        stack_->setCurrentWidget(errorPage_);
        return;
    }
    const double width = layoutWidth();
    // The margin grows with the screen: 24 from 960, 20 above 400, 16 up to 400. The tab builders
    // take it off twice to get their usable width.
    const int inset = width >= 960 ? 24 : width > 400 ? 20 : 16;
    const bool compact = width < RegisterMetrics::heroCompactBelow;
    // Read before the content is swapped, because the new widget can reset the scroll bar's range
    // and position.
    const int scrollValue = scroll_->verticalScrollBar()->value();

    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("cashInner"));
    QWidget* hero = buildHero(*overview_, compact, width);
    // An empty strip that reserves the tab bar's height between hero and body. Its position tells
    // placeTabBar() where the floating bar belongs, so it must be created again with each new
    // content.
    tabSlot_ = new QWidget;
    tabSlot_->setFixedHeight(tabs_->sizeHint().height());
    QWidget* body = currentTab() == shopsTab ? buildShopsTab(width, inset) : buildOverviewTab(width, inset);
    inner->setLayout(columnLayout({layoutHost(columnLayout({hero}, 0, {inset, inset, inset, 12})), tabSlot_, body, layoutStretch()}));
    // Taking the old content out first allows a delayed delete. setWidget() would destroy it on
    // the spot, along with a widget that may still be handling an event.
    QWidget* old = scroll_->takeWidget();
    if (old) old->deleteLater();
    scroll_->setWidget(inner);
    stack_->setCurrentWidget(contentPage_);
    contentStack_->setCurrentWidget(currentTab() == historyTab ? historyPage_ : static_cast<QWidget*>(scroll_));
    // Leaves room for the bar pinned above the history; without this margin it would cover the top
    // of the list.
    historyPage_->layout()->setContentsMargins(0, tabs_->sizeHint().height(), 0, 0);
    tabs_->setUsesScrollButtons(width < RegisterMetrics::tabsScrollBelow);
    // Has to come before placeTabBar(), which returns at once for a hidden bar.
    tabs_->show();
    tabs_->raise();
    // The new content needs its real height before the old position is restored, or the scroll bar
    // would cut the value to a range that is too short. If the new content is shorter, the value
    // ends at its maximum.
    inner->adjustSize();
    scroll_->verticalScrollBar()->setValue(scrollValue);
    placeTabBar();
}

// Puts the bar over its slot, or at the top edge once the slot has scrolled past it. Runs on each
// scroll step, so it changes the geometry and the shadow and builds nothing else.
void CashRegisterScreen::placeTabBar() {
    if (!tabSlot_ || !tabs_->isVisible()) return;
    // Over the history the bar stays pinned: the list scrolls under it.
    const int slotY = currentTab() == historyTab ? 0 : tabSlot_->y() - scroll_->verticalScrollBar()->value();
    const bool pinned = slotY <= 0;
    // With the slot at 300 and the view scrolled by 120 the bar sits at 180; scrolled by 350 the
    // slot would be at -50, so the bar stays at 0 and counts as pinned.
    tabs_->setGeometry(0, std::max(0, slotY), scroll_->viewport()->width(), tabSlot_->height());
    tabs_->setProperty("pinned", pinned);
    // The shadow appears only while content passes under the bar. Testing for an existing effect
    // avoids a new one at each scroll step, and setting a null effect deletes the old one.
    if (pinned && !tabs_->graphicsEffect()) {
        auto* shadow = new QGraphicsDropShadowEffect(tabs_);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 2);
        shadow->setColor(corvantaAlpha(C::ink, 0.12));
        tabs_->setGraphicsEffect(shadow);
    } else if (!pinned && tabs_->graphicsEffect()) {
        tabs_->setGraphicsEffect(nullptr);
    }
    // The bar shares its parent with the scroll area and the history page, so it is brought to the
    // front again in case one of them was raised above it.
    tabs_->raise();
}

// Builds the coloured header: title with filter and PDF buttons, the sales total, three chips and
// the button to the point of sale. compact shrinks the title and the amount, while width alone
// decides how the chips are laid out.
QWidget* CashRegisterScreen::buildHero(const CashRegisterOverviewResult& overview, bool compact, double width) {
    const CashRegisterStats& s = overview.stats;
    auto* hero = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaKitRadii::hero)
                                     .withGradient(CorvantaGradient::of({RegisterColors::heroStart, RegisterColors::heroEnd}))
                                     .withShadow(QColor::fromRgba(CorvantaKitColors::heroShadow), 20, 8));
    hero->setObjectName(QStringLiteral("cashHero"));
    auto iconButton = [](char32_t icon, const QString& name, const QString& tip) {
        auto* b = corvantaIconButton(icon, 18, CorvantaPalette::color(CorvantaPalette::white), 38, corvantaAlpha(CorvantaPalette::white, 0.16), 12);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    auto* filters = iconButton(LucideIcons::slidersHorizontal, QStringLiteral("cashFiltersButton"),
                               QCoreApplication::translate("CashRegisterScreen", "Filtres"));
    connect(filters, &QToolButton::clicked, this, [this] { openFilters(); });
    auto* pdf = iconButton(LucideIcons::fileText, QStringLiteral("cashPdfButton"), QCoreApplication::translate("CashRegisterScreen", "Rapport PDF"));
    connect(pdf, &QToolButton::clicked, this, [this] { openPdf(); });
    auto* title = registerScreenLabel(QCoreApplication::translate("CashRegisterScreen", "Caisse & sessions"),
                       corvantaTitleFont(compact ? CorvantaFontSize::title3 : CorvantaFontSize::title2, QFont::Bold), CorvantaPalette::color(CorvantaPalette::white));
    auto* col = columnLayout({rowLayout({corvantaIcon(LucideIcons::calculator, 22, CorvantaPalette::color(CorvantaPalette::white)), layoutItem(title, 1, Qt::AlignVCenter),
                                         filters, pdf},
                                        10)},
                             0, {20, 18, 20, 18});
    col->addSpacing(CorvantaSpace::mdPlus);
    col->addWidget(registerScreenLabel(fmtMoney(s.totalSales), corvantaTitleFont(compact ? CorvantaFontSize::heroAmount : CorvantaFontSize::display, QFont::ExtraBold), CorvantaPalette::color(CorvantaPalette::white),
                        QStringLiteral("cashHeroAmount")));
    // With 12 sales and 3 closed sessions the line ends in "12 ventes · 3 fermées". The
    // placeholders let a translation change the order of the two numbers.
    col->addWidget(registerScreenLabel(QCoreApplication::translate("CashRegisterScreen", "CA sessions · %1 ventes · %2 fermées")
                            .arg(s.totalSalesCount)
                            .arg(s.sessionsClosed),
                        corvantaBodyFont(CorvantaFontSize::label), corvantaAlpha(CorvantaPalette::white, 0.85), QStringLiteral("cashHeroLine")));
    col->addSpacing(CorvantaSpace::mdPlus);
    const QList<QWidget*> chips{
        heroChip(QStringLiteral("heroChipOpen"), QCoreApplication::translate("CashRegisterScreen", "Ouvertes"), QString::number(s.sessionsOpen), LucideIcons::lockOpen),
        heroChip(QStringLiteral("heroChipPositive"), QCoreApplication::translate("CashRegisterScreen", "Écarts +"),
                 QString::number(s.cashDifferencePositive), LucideIcons::trendingUp),
        heroChip(QStringLiteral("heroChipNegative"), QCoreApplication::translate("CashRegisterScreen", "Écarts −"),
                 QString::number(s.cashDifferenceNegative), LucideIcons::scale)};
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("heroChips"));
    // Wide enough, the three chips share the row equally and nothing scrolls. Below that width
    // they go into a horizontal scroll area of fixed height.
    if (width >= RegisterMetrics::heroChipsRowFrom) {
        auto* row = rowLayout({}, RegisterMetrics::heroChipGap);
        for (QWidget* c : chips) row->addWidget(c, 1);
        strip->setLayout(row);
        strip->setProperty("scrolls", false);
        col->addWidget(strip);
    } else {
        auto* row = rowLayout({}, RegisterMetrics::heroChipGap);
        for (QWidget* c : chips) {
            // A fixed width makes the row overflow and scroll on a narrow screen instead of
            // squeezing the chips until their text no longer fits.
            c->setFixedWidth(RegisterMetrics::heroChipWidth);
            row->addWidget(c);
        }
        // Takes up the spare room when the view is wider than the chips, which keeps them together
        // on the left.
        row->addStretch(1);
        strip->setLayout(row);
        strip->setAttribute(Qt::WA_TranslucentBackground);
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("heroChipsScroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setFixedHeight(RegisterMetrics::heroChipStripHeight);
        area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        area->viewport()->setAutoFillBackground(false);
        area->setWidget(strip);
        area->setWidgetResizable(true);
        strip->setProperty("scrolls", true);
        col->addWidget(area);
    }
    col->addSpacing(CorvantaSpace::mdPlus);
    auto* openPos = new CorvantaButton(QCoreApplication::translate("CashRegisterScreen", "Ouvrir le POS"), CorvantaButton::Look::tonal, CorvantaPalette::color(CorvantaPalette::white));
    openPos->setObjectName(QStringLiteral("cashOpenPos"));
    openPos->setLeadingIcon(LucideIcons::shoppingBag);
    connect(openPos, &QPushButton::clicked, this, [this] {
        // The callback is optional, and calling an empty std::function throws.
        if (onOpenPos_) onOpenPos_();
    });
    col->addWidget(openPos, 0, Qt::AlignLeft);
    hero->setLayout(col);
    return hero;
}

// Needs a loaded overview, which rebuild() makes sure of before calling. It is also built while
// the history is in front, so the scroll area behind it keeps valid content and a slot for the tab
// bar.
QWidget* CashRegisterScreen::buildOverviewTab(double width, int inset) {
    const CashRegisterOverviewResult& o = *overview_;
    auto* col = columnLayout({}, 12, {inset, inset, inset, inset});
    // Without open sessions the heading is left out too, and the tab starts with the trend chart.
    if (!o.openSessions.isEmpty()) {
        col->addWidget(registerScreenLabel(QCoreApplication::translate("CashRegisterScreen", "Caisses ouvertes", "Open registers"), corvantaTitleFont(CorvantaFontSize::title3, QFont::Bold),
                            C::color(C::ink), QStringLiteral("openRegistersHeading")));
        for (int i = 0; i < o.openSessions.size(); ++i) {
            const QJsonObject& s = o.openSessions[i];
            QString title = ApiRead::textOr(s, QStringLiteral("scope_label"));
            if (title.isEmpty()) title = ApiRead::textOr(s, QStringLiteral("shop_name"));
            if (title.isEmpty()) title = QCoreApplication::translate("CashRegisterScreen", "Boutique");
            QString cashier = ApiRead::textOr(s, QStringLiteral("employee_name"));
            if (cashier.isEmpty()) cashier = QStringLiteral("—");
            const QString since = fmtDate(s.value(u"opened_at"));
            const QString subtitle = QCoreApplication::translate("CashRegisterScreen", "%1 · depuis %2").arg(cashier, since);
            const qint64 id = ProductsParse::id(s.value(u"id"));
            // Stays empty for a session without a valid id, which makes the tile passive instead
            // of opening a sheet for nothing.
            std::function<void()> tap;
            if (id >= 1) tap = [this, id] { openSession(id); };
            col->addWidget(sessionTile(QStringLiteral("openSession%1").arg(i), title, subtitle, fmtMoney(s.value(u"total_sales")),
                                       QStringLiteral("open"), std::nullopt, ApiRead::isTrue(s.value(u"is_off_shop")), tap));
        }
    }
    QStringList labels;
    QList<double> values;
    for (const QJsonObject& d : o.chartDays) {
        // Label and value are added as a pair, so both lists keep the same length and order. A
        // date that can't be read gives an empty label, but its amount stays on the line.
        labels << CashRegisterFormat::chartDay(d.value(u"date"));
        values << ProductsParse::decimal(d.value(u"total_sales"));
    }
    col->addWidget(chartCard(QCoreApplication::translate("CashRegisterScreen", "Évolution du CA caisse"),
                             QCoreApplication::translate("CashRegisterScreen", "Sessions fermées (30 derniers jours si aucun filtre)"),
                             registerChart(new KitLineChart(labels, values, RegisterColors::chartLine, RegisterMetrics::lineChartHeight,
                                                            Tr3("CashRegisterScreen", "Aucune donnée")),
                                           QStringLiteral("cashTrendChart"))));
    // Compares the room left inside both margins, not the screen width: at 700 with an inset of 20
    // that is 660. Below the limit the two cards are stacked.
    const bool row = width - 2 * inset >= RegisterMetrics::statCardsRowFrom;
    auto* stats = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    stats->setSpacing(CorvantaSpace::smPlus);
    stats->setContentsMargins(0, 0, 0, 0);
    stats->addWidget(statCard(QStringLiteral("statOpeningFloat"), QCoreApplication::translate("CashRegisterScreen", "Fonds ouverture"),
                              fmtMoney(o.stats.openingCashSum), LucideIcons::wallet, std::nullopt),
                     1);
    // A sum of exactly zero takes the same colour as a surplus; only a shortfall is shown in the
    // negative one.
    stats->addWidget(statCard(QStringLiteral("statVariance"), QCoreApplication::translate("CashRegisterScreen", "Écart cumulé"),
                              fmtMoney(o.stats.cashDifferenceSum), LucideIcons::scale,
                              C::color(o.stats.cashDifferenceSum >= 0 ? RegisterColors::openAccent : RegisterColors::negative)),
                     1);
    col->addLayout(stats);
    auto* host = layoutHost(col);
    host->setObjectName(QStringLiteral("overviewTab"));
    return host;
}

// Needs a loaded overview, like the overview tab. Without shops it returns early with a short
// text, so neither an empty chart nor an empty grid is built.
QWidget* CashRegisterScreen::buildShopsTab(double width, int inset) {
    const QList<QJsonObject>& perShop = overview_->perShop;
    auto* col = columnLayout({}, 12, {inset, inset, inset, 24});
    auto* host = layoutHost(col);
    host->setObjectName(QStringLiteral("shopsTab"));
    if (perShop.isEmpty()) {
        col->addSpacing(CorvantaSpace::xxxl);
        col->addWidget(registerScreenLabel(QCoreApplication::translate("CashRegisterScreen", "Aucune donnée par boutique"),
                            corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold), C::color(C::slate), QStringLiteral("shopsEmptyText")),
                       0, Qt::AlignHCenter);
        return host;
    }
    QStringList labels;
    QList<double> values;
    for (const QJsonObject& s : perShop) {
        // A shop without a name is kept and shown as a dash, here and on its card, so that its
        // sales aren't missing from the chart.
        const QString name = ApiRead::textOr(s, QStringLiteral("shop_name"));
        labels << (name.isEmpty() ? QStringLiteral("—") : name);
        values << ProductsParse::decimal(s.value(u"total_sales"));
    }
    col->addWidget(chartCard(QCoreApplication::translate("CashRegisterScreen", "CA par boutique"), {},
                             registerChart(new KitBarChart(labels, values, RegisterColors::chartBar,
                                                           width >= RegisterMetrics::gridTwoColumnsFrom ? RegisterMetrics::barChartHeight : RegisterMetrics::barChartCompactHeight,
                                                           Tr3("CashRegisterScreen", "Aucune donnée sur la période")),
                                           QStringLiteral("cashShopChart"))));
    const AppLocalizations& l10n = L::current();
    QList<QWidget*> cards;
    for (int i = 0; i < perShop.size(); ++i) {
        const QJsonObject& s = perShop[i];
        auto* avatar = new CorvantaBox(CorvantaDecoration::filled(C::color(RegisterColors::indigoSoft), 20));
        avatar->setFixedSize(40, 40);
        avatar->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::store, 18, C::color(C::indigo)), 0, Qt::AlignCenter)}));
        auto* amount = registerScreenLabel(fmtMoney(s.value(u"total_sales")), corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold), C::color(C::ink), QStringLiteral("shopAmount"));
        amount->setMaxLines(1);
        amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* variance = registerScreenLabel(l10n.cashRegVariance(fmtMoney(s.value(u"cash_difference_sum"))), corvantaBodyFont(CorvantaFontSize::overline), C::color(C::slate),
                              QStringLiteral("shopVariance"));
        variance->setMaxLines(1);
        variance->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* right = layoutHost(columnLayout({amount, variance}));
        // The same fixed width on each card lines the amounts up from one card to the next,
        // however long the shop names are.
        right->setFixedWidth(RegisterMetrics::shopAmountColumn);
        const QString name = ApiRead::textOr(s, QStringLiteral("shop_name"));
        auto* body = layoutHost(rowLayout(
            {avatar,
             layoutItem(layoutHost(columnLayout(
                            {registerScreenLabel(name.isEmpty() ? QStringLiteral("—") : name, corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold), C::color(C::ink),
                                  QStringLiteral("shopName")),
                             registerScreenLabel(l10n.cashRegShopSessionsSummary(int(ProductsParse::integer(s.value(u"sessions_count"))),
                                                                  int(ProductsParse::integer(s.value(u"open_count")))),
                                  corvantaBodyFont(CorvantaFontSize::caption), C::color(C::slate), QStringLiteral("shopSummary"))})),
                        1, Qt::AlignVCenter),
             layoutItem(right, 0, Qt::AlignVCenter)},
            12));
        QWidget* c = card(body, {14, 12, 14, 12});
        c->setObjectName(QStringLiteral("shopCard%1").arg(i));
        cards << c;
    }
    // The column count follows the full screen width, while the cells are sized from the width
    // inside the margins. Three columns use the flatter ratio of 2.2, two use 1.9; a single column
    // ignores the ratio and spaces its cards by 10.
    const int columns = gridColumns(width);
    col->addWidget(grid(cards, columns, width - 2 * inset, columns == 3 ? 2.2 : 1.9, 10));
    return host;
}

// Registers the function that creates this screen for its section. navigate is copied out because
// the context is a reference that the button's callback may outlive, and it is tested before use
// since it can be empty.
void registerCashRegisterPages() {
    ScreenRegistry::section(AppSection::cashRegister, [](const SectionContext& context) -> QWidget* {
        const auto navigate = context.navigate;
        return new CashRegisterScreen([navigate] {
            if (navigate) navigate(AppSection::pos);
        }, context.parent);
    });
}
