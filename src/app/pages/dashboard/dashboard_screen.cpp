/*
 * Fetches the dashboard's figures and lays them out as one scrolling page, limited to the sections
 * the user may access. load() asks for the data, showState() picks placeholder, error or content,
 * and rebuildContent() makes a whole new page from last_. The list sections are added by
 * buildLists() after the first paint, or at once when a section is toggled. builtKey_ records the
 * layout the page was made for, and clearing it forces a rebuild. generation_ makes sure only the
 * newest request's answer is applied.
 */
#include "app/pages/dashboard/dashboard_screen.h"

#include "app/kit/figure_tile.h"
#include "app/kit/flow_box.h"
#include "app/kit/kit_card.h"
#include "app/kit/load_state.h"
#include "app/kit/scroll_column.h"
#include "app/kit/side_scroll.h"
#include "app/kit/skeleton.h"
#include "app/kit/trend_bars.h"
#include "app/registry/app_permissions.h"
#include "app/navigation/scan_flow.h"
#include "app/pages/activity/activity_labels.h"
#include "app/pages/dashboard/dashboard_format.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "core/json/api_read.h"
#include "core/platform/adaptive_layout.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
using R = CorvantaRole;
using Size = CorvantaFontSize;

namespace DashColors {
constexpr QRgb indigo = CorvantaPalette::indigo600;
constexpr QRgb violet = CorvantaPalette::violet600;
constexpr QRgb sky = CorvantaPalette::sky500;
constexpr QRgb red = CorvantaPalette::red500;
constexpr QRgb amber = CorvantaPalette::amber500;
constexpr QRgb green = CorvantaPalette::emerald500;
constexpr QRgb slate = CorvantaPalette::slate500;
constexpr QRgb white = CorvantaPalette::white;
} // namespace DashColors

QLabel* dashLabel(const QString& text, int px, QFont::Weight w, QRgb colour, bool title = false) {
    return kitLabel(text, title ? corvantaTitleFont(px, w) : corvantaBodyFont(px, w), R::color(colour));
}

// A glyph on a square tinted with its colour.
QWidget* dashTile(char32_t icon, QRgb colour, int side, double tint = 0.12) {
    return new KitIconTile(icon, R::color(colour), corvantaAlpha(colour, tint), side);
}

QLabel* dashChevron(char32_t icon = LucideIcons::chevronRight, int px = Size::headline) {
    return corvantaIcon(icon, px, R::color(R::textMuted));
}

// A card; with a tap it runs it after the event, since the tap may rebuild the page that holds the card.
KitCard* dashCard(const QString& name, std::function<void()> tap = {}, int radius = CorvantaShape::card) {
    auto* card = new KitCard(nullptr, radius);
    card->setObjectName(name);
    // The card is the context of the queued call, so if it is deleted before the event loop gets
    // there, Qt drops the tap with it. A card without a tap gets no handler.
    if (tap)
        card->setOnTap([card, tap = std::move(tap)] { QMetaObject::invokeMethod(card, tap, Qt::QueuedConnection); });
    return card;
}

void dashFill(CorvantaBox* box, QColor fill, int radius, std::optional<QColor> border = std::nullopt) {
    auto d = CorvantaDecoration::filled(fill, radius);
    if (border) d.withBorder(*border, 1);
    box->setDecoration(d);
}

// A small rounded pill holding its widgets in a row.
CorvantaBox* dashPill(QColor fill, int radius, const QMargins& margins, std::initializer_list<LayoutItem> items) {
    auto* pill = new CorvantaBox(CorvantaDecoration::filled(fill, radius));
    // This must stay a horizontal row: the featured card casts the pill's layout back to
    // QHBoxLayout to append its evolution badge.
    pill->setLayout(rowLayout(items, CorvantaSpace::hairline, margins));
    return pill;
}

// A row that scrolls sideways (below 640 px of content), as tall as its tiles.
QWidget* dashScrollRow(const QList<QWidget*>& items) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    for (QWidget* w : items) row->addWidget(w);
    // The closing stretch takes the spare width, so a few tiles stay together on the left instead
    // of spreading out.
    row->addStretch();
    auto* area = new KitSideScroll;
    area->setWidget(inner);
    return area;
}

// Tiles in wrapping rows.
QWidget* dashWrapRow(const QList<QWidget*>& items) {
    auto* flow = new KitFlowBox(CorvantaSpace::smPlus, CorvantaSpace::smPlus);
    for (QWidget* w : items) flow->addItem(w);
    return flow;
}

// On the gradient card the badge sits on white, elsewhere on a tint of its colour.
QWidget* dashEvolutionBadge(double pct, bool onGradient = false) {
    // One test drives the colour and the arrow, and it uses the unrounded value as the text's sign
    // does, so the three agree. Zero counts as up.
    const bool up = DashboardFormat::evolutionIsUp(pct);
    const QRgb c = up ? DashColors::green : DashColors::red;
    auto* text = dashLabel(DashboardFormat::evolutionText(pct), Size::overline, QFont::Bold, c);
    text->setObjectName(QStringLiteral("dashboardEvolutionText"));
    auto* badge = dashPill(onGradient ? R::color(DashColors::white) : corvantaAlpha(c, 0.15), CorvantaKitRadii::badge,
                           {CorvantaSpace::s, CorvantaSpace::xxs, CorvantaSpace::s, CorvantaSpace::xxs},
                           {corvantaIcon(up ? LucideIcons::trendingUp : LucideIcons::trendingDown, Size::caption, R::color(c)), text});
    badge->setObjectName(QStringLiteral("dashboardEvolution"));
    return badge;
}

// One indicator of the figure strips. The value arrives already formatted, and the order of the
// fields matters because the callers fill them by position.
struct DashKpi {
    QString label;
    QString value;
    char32_t icon;
    QRgb color;
};

// A figure card on the kit's figure tile: its icon, the value, its caption under it.
QWidget* dashKpiCard(const DashKpi& k) {
    auto* card = new KitFigureTile({QStringLiteral("dashboardKpi"), 0, QMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md), false, true},
                                   nullptr);
    card->setDecoration(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
    // The label has already been through tr() at the caller, hence the untranslated wrapper.
    card->show(ListKpi{Tr3::untranslated(k.label), k.value, k.icon, k.color});
    return card;
}

// Chooses between a wrapping grid and a sideways strip by the content width. It returns null for
// an empty list, so a caller whose list can be empty must test the result before using it.
QWidget* dashKpiLayout(const QList<DashKpi>& defs, int width) {
    if (defs.isEmpty()) return nullptr;
    QList<QWidget*> cards;
    for (const DashKpi& k : defs) cards << dashKpiCard(k);
    if (width >= 640) return new AdaptiveWrapGrid(cards, 150, CorvantaSpace::smPlus, CorvantaSpace::smPlus);
    // In the scrolling strip each card needs a width of its own; in the grid above the width is
    // left to the grid.
    for (QWidget* c : cards) c->setFixedWidth(132);
    return dashScrollRow(cards);
}

// The trend's bars: one per day, today's standing out, the amount above a bar that has one.
QWidget* dashTrendBars(const QList<QJsonObject>& entries) {
    QStringList labels;
    QList<double> values;
    // Stays -1 when no entry carries today's date, which leaves the chart without a highlighted
    // day.
    int today = -1;
    const QString todayDate = QDate::currentDate().toString(Qt::ISODate);
    for (const QJsonObject& e : entries) {
        // The index is taken before this entry's value is appended, so after three earlier entries
        // it is 3, the place this one is about to get. If a date comes twice, the first one wins.
        if (ApiRead::textOr(e, QStringLiteral("date")) == todayDate && today < 0) today = int(values.size());
        // Label and value are appended together for each entry, even when a field is missing, so
        // both lists keep the same length and index.
        labels << ApiRead::textOr(e, QStringLiteral("label"));
        values << ProductsParse::decimal(e.value(u"ca"));
    }
    auto* bars = new KitTrendBars(labels, values, today, [](double v) { return DashboardFormat::formatCompactMoney(v); });
    bars->setObjectName(QStringLiteral("dashboardTrendBars"));
    return bars;
}

// What one line of a list section shows. The row builders fill it by position, so a new field
// belongs at the end or each builder has to change. An empty badge draws no pill, and an empty
// action makes a plain row that does not answer taps.
struct DashRow {
    char32_t icon;
    QString title;
    QString subtitle;
    QString value;
    QRgb accent;
    QRgb valueColor = DashColors::indigo;
    QString badge;
    std::function<void()> action;
};

QWidget* dashRowTile(const DashRow& r) {
    // A row with an action has a light fill and answers taps; one without is plain.
    auto* tile = dashCard(QStringLiteral("dashboardRow"), r.action, CorvantaKitRadii::pill);
    dashFill(tile, r.action ? R::color(R::surfaceHover) : QColor(Qt::transparent), CorvantaKitRadii::pill);
    auto* title = dashLabel(r.title, Size::label, QFont::Bold, R::textPrimary);
    title->setObjectName(QStringLiteral("dashboardRowTitle"));
    auto* sub = dashLabel(r.subtitle, Size::overline, QFont::Normal, R::textMuted);
    sub->setObjectName(QStringLiteral("dashboardRowSubtitle"));
    // An explicit minimum replaces the one a label takes from its text, so a long subtitle can be
    // squeezed instead of pushing the badge and the value out of the row.
    sub->setMinimumWidth(CorvantaSpace::smPlus);
    auto* subLine = rowLayout({layoutItem(sub, 1)}, CorvantaSpace::s);
    if (!r.badge.isEmpty()) {
        auto* badge = dashPill(R::color(CorvantaPalette::amber100), CorvantaKitRadii::badge,
                               {CorvantaSpace::s, CorvantaSpace::xxs, CorvantaSpace::s, CorvantaSpace::xxs},
                               {dashLabel(r.badge, Size::micro, QFont::Bold, CorvantaPalette::amber700)});
        subLine->addWidget(badge);
    }
    auto* value = dashLabel(r.value, Size::label, QFont::Bold, r.valueColor);
    value->setObjectName(QStringLiteral("dashboardRowValue"));
    value->setAlignment(Qt::AlignRight);
    auto* right = columnLayout({value});
    // The chevron follows the same test as the fill, so only a row that leads somewhere looks as
    // if it does.
    if (r.action) {
        auto* chevron = dashChevron(LucideIcons::chevronRight, Size::caption);
        chevron->setObjectName(QStringLiteral("dashboardRowChevron"));
        right->addWidget(chevron, 0, Qt::AlignRight);
    }
    tile->setLayout(rowLayout({dashTile(r.icon, r.accent, 42), LayoutItem(columnLayout({title, subLine}, CorvantaSpace::xxs), 1), right},
                              CorvantaSpace::smPlus, {CorvantaSpace::sm, CorvantaSpace::s, CorvantaSpace::sm, CorvantaSpace::s}));
    return tile;
}

QWidget* dashEmptyInline(const QString& text, char32_t icon) {
    auto* box = dashCard(QStringLiteral("dashboardEmpty"), {}, CorvantaKitRadii::pill);
    dashFill(box, R::color(R::surfaceHover), CorvantaKitRadii::pill, R::color(R::borderSubtle));
    auto* l = dashLabel(text, Size::caption, QFont::Normal, R::textMuted);
    l->setObjectName(QStringLiteral("dashboardEmptyText"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    box->setLayout(columnLayout({layoutItem(corvantaIcon(icon, Size::figure, R::color(CorvantaPalette::slate400)), 0, Qt::AlignHCenter), l}, CorvantaSpace::s,
                                {CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus}));
    return box;
}

// A text field of a row, "—" when it has none.
QString dashTextOf(const QJsonObject& row, const char* key) {
    return ApiRead::text(row, QString::fromLatin1(key)).value_or(QStringLiteral("—"));
}

// A link in a colour: the secondary indicators' toggle, a section's "See all".
CorvantaButton* dashLink(const QString& text, const QString& name, QRgb colour) {
    auto* link = new CorvantaButton(text, CorvantaButton::Look::ghost, R::color(colour));
    link->setObjectName(name);
    link->setMetrics(32, CorvantaKitRadii::chip, Size::label, QFont::DemiBold);
    return link;
}

} // namespace

// ---------------------------------------------------------------- screen

QString DashboardScreen::countLine(int count) {
    // The translated part starts with its own space, so the number is simply put in front: 1 gives
    // "1 élément", 3 gives "3 éléments".
    return count == 1 ? QString::number(count) + QCoreApplication::translate("DashboardScreen", " élément")
                      : QString::number(count) + QCoreApplication::translate("DashboardScreen", " éléments");
}

double DashboardScreen::trendBarHeight(double ca, double scale) { return KitTrendBars::barHeight(ca, scale); }

namespace {
// The sections open at the start. The keys must match those given to the sections in buildLists(),
// since toggling and drawing look the state up by key. The constructor uses this map, and so does
// a failed load to reset the page.
QHash<QString, bool> dashDefaultOpen() {
    return {{QStringLiteral("sales"), true},   {QStringLiteral("activity"), false}, {QStringLiteral("stock"), true},
            {QStringLiteral("expiry"), false}, {QStringLiteral("invoices"), true},  {QStringLiteral("debts"), true}};
}
} // namespace

DashboardScreen::DashboardScreen(std::function<void(AppSection)> onNavigate, QWidget* parent)
    : QWidget(parent), onNavigate_(std::move(onNavigate)) {
    setObjectName(QStringLiteral("dashboardScreen"));
    // Key presses reach a widget only when it or a child has the focus, and F5 is handled in
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    open_ = dashDefaultOpen();
    // Each part made in the widget it shows in, so none is styled again when moved in.
    stack_ = new QStackedWidget(this);
    setLayout(columnLayout({stack_}));

    // Static placeholders in the page's shape, no animation; the error is the page's own "could not load".
    state_ = new LoadStateView(QStringLiteral("dashboard"), stack_);
    state_->setLoadingView(new KitSkeleton({{{180, 28}}, {{220, 16}}, {{0, 88}}, {{0, 160}}, {{0, 108}, {0, 108}}, {{0, 140}}}));
    state_->setErrorTitle(Tr3("DashboardScreen", "Impossible de charger le tableau de bord"));
    state_->setErrorIcon(LucideIcons::cloudOff, R::color(CorvantaPalette::slate400));
    // Retry goes through refresh(), so pressing it during a running load starts nothing new.
    connect(state_, &LoadStateView::retryRequested, this, &DashboardScreen::refresh);
    stack_->addWidget(state_);

    // The content is rebuilt on each answer and width; the area stays.
    scroll_ = new KitScrollColumn(new QWidget, stack_);
    scroll_->setObjectName(QStringLiteral("dashboardContent"));
    stack_->addWidget(scroll_);
    // The first request leaves before the page is visible. Its answer may therefore come while
    // nothing can be built, a case rebuildContent() and the first showEvent() handle between them.
    refresh();
}

void DashboardScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window coming back from the task bar is no new showing of the section.
    if (e->spontaneous()) return;
    // The constructor has already started a load, so the first showing only displays what there
    // is. Later showings fall through to a new load.
    if (!shownOnce_) {
        shownOnce_ = true;
        showState(); // an answer that came before the first showing is built now
        return;
    }
    // What it shows may be older than a load still running: a new one, whose answer alone is applied.
    load();
}

// The entry for the button, F5 and the error view's retry. Showing the page again calls load()
// directly, which starts a new request even while one is running.
void DashboardScreen::refresh() {
    if (loading_) return; // one refresh at a time
    load();
}

void DashboardScreen::load() {
    // Set before showState() below, which reads it to choose between the placeholder and the
    // content already held.
    loading_ = true;
    const int generation = ++generation_;
    showState();
    ReportsApi::fetchDashboardWithError(this, [this, generation](FetchResult<DashboardData> r) {
        // With requests 3 and 4 both out, the answer to 3 finds generation_ at 4 and is dropped.
        // It also leaves loading_ set, because request 4 is still running.
        if (generation != generation_) return;
        loading_ = false;
        if (r.data) {
            // Replacing the data invalidates references into the old lists, so nothing built for
            // the page may keep a pointer into last_.
            last_ = std::move(*r.data);
            failure_.reset();
            builtKey_.clear();
        } else {
            // The optional is filled even when the server gave no text: being set means "failed",
            // and showState() supplies a sentence for an empty one. last_ is kept, but the failure
            // is tested first and hides it.
            failure_ = r.error.value_or(QString());
            // The content's state goes with it; the next content starts from the defaults.
            open_ = dashDefaultOpen();
            secondaryOpen_ = false;
            builtKey_.clear();
        }
        showState();
    });
}

// Chooses the visible view from loading_, failure_ and last_, in that order. Each change to one of
// them is followed by a call here. With none of them set the view stays as it was.
void DashboardScreen::showState() {
    if (loading_) {
        // Data already held stays on screen while a newer answer is awaited; the placeholder
        // appears only when there is nothing to show. After a failure this also brings the earlier
        // content back during the retry.
        if (last_) {
            // Only a cleared key causes a build here, so starting a refresh does not rebuild a
            // page that is already in place.
            if (builtKey_.isEmpty()) rebuildContent();
            stack_->setCurrentWidget(scroll_);
        } else {
            state_->showLoading();
            stack_->setCurrentWidget(state_);
        }
        return;
    }
    if (failure_) {
        state_->showError(!failure_->isEmpty() ? *failure_
                                               : QCoreApplication::translate("DashboardScreen", "Vérifiez votre connexion ou tirez pour réessayer."));
        stack_->setCurrentWidget(state_);
        return;
    }
    if (last_) {
        // Covers a cleared key, after new data or a language change, as well as a width that asks
        // for another arrangement.
        if (builtKey_ != layoutKey()) rebuildContent();
        stack_->setCurrentWidget(scroll_);
    }
}
int DashboardScreen::contentWidth() const {
    // Before the first layout the widget may have no width of its own; the window's then serves as
    // an estimate, and 0 when that is missing too.
    const int w = width() > 0 ? width() : (window() ? window()->width() : 0);
    // Framed by the shell on wide windows: no side margins there.
    const bool expanded = AdaptiveLayout::isExpanded(this);
    // From 24 px upwards the clamp gives 24, so a page 700 px wide that is not expanded has 652 px
    // of content. rebuildContent() computes the same margin for its column, and the two must stay
    // in step.
    const int side = expanded ? 0 : std::clamp(w, 16, 24);
    return std::max(0, w - 2 * side);
}

// Names the arrangement for the present width: the two breakpoints, the expanded state and the
// number of whole 150 px steps. An expanded page with 1000 px of content gives "1-1-1-6". At 1040
// px the key is the same and the layouts just stretch, while 1050 px gives step 7 and a rebuild.
QString DashboardScreen::layoutKey() const {
    const int w = contentWidth();
    return QStringLiteral("%1-%2-%3-%4").arg(w >= 900).arg(w >= 640).arg(AdaptiveLayout::isExpanded(this)).arg(w / 150);
}

void DashboardScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Resize events come in quick succession while a window is dragged; comparing keys keeps the
    // costly rebuild to the moments when the arrangement changes. While an error is held there is
    // no content to adapt.
    if (last_ && !failure_ && builtKey_ != layoutKey()) rebuildContent();
}

void DashboardScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        // The texts were translated when the widgets were made, so a new language needs new
        // widgets. If the page is hidden the key stays empty, and the build happens at the next
        // showing.
        builtKey_.clear();
        showState();
    }
    QWidget::changeEvent(e);
}

void DashboardScreen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) return refresh();
    QWidget::keyPressEvent(e);
}

void DashboardScreen::go(AppSection section) {
    // The navigation callback is optional; without one a tap on a section does nothing.
    if (onNavigate_) onNavigate_(section);
}

std::function<void()> DashboardScreen::goTo(AppSection section) {
    // The returned function is kept by cards and run from the event loop, possibly after this
    // screen has gone, so it holds a guarded pointer instead of this.
    return [self = QPointer<DashboardScreen>(this), section] {
        if (self) self->go(section);
    };
}

// Flips one section and rebuilds the page at once, keeping the reader's place in it.
void DashboardScreen::toggleSection(const QString& key) {
    open_[key] = !isSectionOpen(key);
    builtKey_.clear();
    // Read before the rebuild, which swaps in a new page. A scroll bar limits a value to its
    // range, so the position can only be put back if the new page already has its lists; that is
    // what the true passed below is for.
    const int scrollY = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
    rebuildContent(true);
    if (scroll_->verticalScrollBar()) scroll_->verticalScrollBar()->setValue(scrollY);
}


// Makes the page anew from last_ and puts it in place of the old one; nothing of the former page
// is reused. Everything above the lists is built here, and listsNow decides whether buildLists()
// runs at once or after the first paint.
void DashboardScreen::rebuildContent(bool listsNow) {
    if (!last_) return;
    // Hidden (the user is on another page): the answer is kept and built when the page is shown again, so it
    // never costs the opening of the page the user went to.
    if (!isVisible()) {
        // An empty key equals no layout key, so the next showState() on a visible page builds the
        // content.
        builtKey_.clear();
        return;
    }
    const DashboardData& d = *last_;
    const QString sym = d.currencySymbol;
    const QJsonObject& k = d.kpis;
    const int w = contentWidth();
    const bool expanded = AdaptiveLayout::isExpanded(this);
    // Recorded before the widgets are made, so a resize that arrives with the same arrangement
    // does not start another build.
    builtKey_ = layoutKey();
    // The trend needs both the right to see sales and at least one day of data; the side-by-side
    // layout further down depends on the same flag.
    const bool showTrend = canAccessSection(AppSection::sales) && !d.caTrend7d.isEmpty();
    // Either right is enough to see the debts. buildLists() repeats this test for its own section,
    // so a change here belongs there too.
    const bool showDebts = canAccessSection(AppSection::debts) || canAccessSection(AppSection::customers);
    // The amount owed steers several parts: the debts chip's second line and colour, the debts
    // card's outline, and whether the cashed-in indicator appears among the main ones.
    const double outstanding = ProductsParse::decimal(k.value(u"encours_clients"));
    QPointer<DashboardScreen> self(this);

    // Made where it shows, in place of the page before it: nothing is moved.
    auto* page = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfacePage), 0), scroll_->bodyParent());
    page->setObjectName(QStringLiteral("dashboardPage"));
    // Same rule as in contentWidth(), so the width used to choose the arrangement is the width the
    // column really has.
    const int side = expanded ? 0 : std::clamp(width(), 16, 24);
    auto* col = columnLayout({}, 0, {side, CorvantaSpace::sm, side, CorvantaSpace::xl + CorvantaSpace::xs});
    page->setLayout(col);
    auto gap = [col](int h) { col->addSpacing(h); };

    // The desktop's pull to refresh: a button (and F5).
    {
        auto* again = corvantaIconButton(LucideIcons::refreshCw, Size::lead, R::color(R::accent), 28, Qt::transparent, CorvantaKitRadii::chip);
        again->setObjectName(QStringLiteral("dashboardRefresh"));
        again->setToolTip(tr("Actualiser"));
        // A page built while a load runs gets a disabled button. The answer clears the key and the
        // page is rebuilt, which makes an enabled one. On a page built earlier the button stays
        // enabled, and refresh() ignores the click.
        again->setEnabled(!loading_);
        connect(again, &QToolButton::clicked, this, [self] {
            if (self) self->refresh();
        });
        col->addLayout(rowLayout({layoutStretch(), again}));
    }
    // 1. Quick actions.
    {
        // One quick action. The id ends up in the tile's object name, as in dashboardQuick_pos, so
        // changing it changes that name.
        struct Chip {
            QString id;
            QString label;
            char32_t icon;
            QRgb color;
            bool highlighted;
            std::function<void()> action;
        };
        QList<Chip> chips;
        if (canAccessSection(AppSection::pos))
            chips << Chip{"pos", tr("Caisse POS"), LucideIcons::shoppingCart, DashColors::indigo, true, goTo(AppSection::pos)};
        if (canAccessSection(AppSection::sales))
            chips << Chip{"sales", tr("Ventes"), LucideIcons::receipt, DashColors::sky, false, goTo(AppSection::sales)};
        if (canAccessSection(AppSection::products))
            chips << Chip{"products", tr("Produits"), LucideIcons::package, DashColors::violet, false, goTo(AppSection::products)};
        if (showDebts) {
            QString label = tr("Dettes");
            // The amount goes on a second line and only when something is owed: 12500 makes the
            // label "Dettes" with "12.5k" under it.
            if (outstanding > 0) label += u'\n' + DashboardFormat::formatCompactMoney(outstanding);
            chips << Chip{"debts", label, LucideIcons::wallet, outstanding > 0 ? DashColors::red : DashColors::slate, false, goTo(AppSection::debts)};
        }
        // Scanning serves both selling and looking up products, so either right brings the tile.
        if (canAccessSection(AppSection::pos) || canAccessSection(AppSection::products))
            chips << Chip{"scan", tr("Scanner"), LucideIcons::scanLine, DashColors::green, false, [self] {
                              if (!self) return;
                              // The shell's scan: an installed scanner page, else the scan flow.
                              if (!ScreenRegistry::openIfInstalled(self, Routes::generalScan, NoArg{})) ScanFlow::start(self);
                          }};
        // The tile needs a count above 0 as well as the right to see alerts; with nothing to
        // handle it is left out. The alert summary further down applies the same test.
        if (d.totalAlertes > 0 && canAccessSection(AppSection::alerts)) {
            const QString n = QString::number(d.totalAlertes);
            chips << Chip{"alerts", d.totalAlertes == 1 ? n + tr(" alerte") : n + tr(" alertes"), LucideIcons::triangleAlert, DashColors::amber, false,
                          goTo(AppSection::alerts)};
        }
        // With no accessible section neither the row nor the space after it is added.
        if (!chips.isEmpty()) {
            QList<QWidget*> tiles;
            for (const Chip& c : chips) {
                auto* t = dashCard(QStringLiteral("dashboardQuick_") + c.id, c.action);
                if (c.highlighted) {
                    CorvantaDecoration brand;
                    brand.corners = CorvantaCorners::all(CorvantaShape::card);
                    brand.gradient = CorvantaGradient::of({DashColors::indigo, CorvantaPalette::indigo500, DashColors::violet});
                    t->setDecoration(brand);
                }
                // A fixed size keeps the tiles equal whatever their label, which wraps inside and
                // may take two lines.
                t->setFixedSize(92, 88);
                // The highlighted tile has the gradient behind it, so its icon and label turn
                // white; the others show their own colour on the icon only.
                const QRgb fg = c.highlighted ? DashColors::white : c.color;
                auto* l = dashLabel(c.label, Size::overline, QFont::DemiBold, c.highlighted ? DashColors::white : R::textPrimary);
                l->setObjectName(QStringLiteral("dashboardQuickLabel"));
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                l->setWordWrap(true);
                t->setLayout(columnLayout({layoutItem(corvantaIcon(c.icon, Size::title2, R::color(fg)), 0, Qt::AlignHCenter), layoutItem(l, 1)},
                                          CorvantaSpace::xs, {CorvantaSpace::xs, CorvantaSpace::sm, CorvantaSpace::xs, CorvantaSpace::s}));
                tiles << t;
            }
            col->addWidget(w >= 640 ? dashWrapRow(tiles) : dashScrollRow(tiles));
            gap(CorvantaSpace::mdPlus);
        }
    }

    // 2. Headline: featured card, debts, trend.
    QWidget* featured = nullptr;
    {
        auto* card = kitGradientBox(CorvantaShape::hero);
        card->setObjectName(QStringLiteral("dashboardFeatured"));
        auto* pill = dashPill(corvantaAlpha(DashColors::white, 0.18), CorvantaShape::pill,
                              {CorvantaSpace::smPlus, CorvantaSpace::xs, CorvantaSpace::s, CorvantaSpace::xs},
                              {dashLabel(tr("CA du mois"), Size::overline, QFont::DemiBold, DashColors::white)});
        pill->setObjectName(QStringLiteral("dashboardFeaturedPill"));
        // The month's change may be unknown, and then the pill keeps its label alone. The cast
        // relies on dashPill() giving its box a horizontal row.
        if (const auto evo = d.evolutionCaMoisPct()) static_cast<QHBoxLayout*>(pill->layout())->addWidget(dashEvolutionBadge(*evo, true));
        auto* amount = dashLabel(DashboardFormat::currency(k.value(u"ca_mois"), sym), Size::bigAmount, QFont::ExtraBold, DashColors::white, true);
        amount->setObjectName(QStringLiteral("dashboardMonthRevenue"));
        auto* stats = new QHBoxLayout;
        // Adds one figure with its caption to the stats row. Each gets the same stretch, so the
        // three share the width evenly, with the thin rules between them.
        auto mini = [&](const QString& value, const QString& label, const QString& name) {
            auto* vl = dashLabel(value, Size::headline, QFont::Bold, DashColors::white, true);
            vl->setObjectName(name);
            vl->setAlignment(Qt::AlignCenter);
            auto* ll = dashLabel(label, Size::micro, QFont::Normal, CorvantaPalette::whiteA80);
            ll->setAlignment(Qt::AlignCenter);
            stats->addLayout(columnLayout({vl, ll}, CorvantaSpace::s), 1);
        };
        auto rule = [&] {
            auto* r = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(DashColors::white, 0.3), 0));
            r->setFixedWidth(1);
            stats->addWidget(r);
        };
        mini(DashboardFormat::currency(k.value(u"ca_jour"), sym), tr("Aujourd'hui"), QStringLiteral("dashboardTodayRevenue"));
        rule();
        mini(DashboardFormat::intText(k.value(u"ventes_jour")), tr("Ventes jour"), QStringLiteral("dashboardTodaySales"));
        rule();
        // The third figure is the currency symbol itself, not an amount.
        mini(sym, tr("Devise"), QStringLiteral("dashboardCurrency"));
        card->setLayout(columnLayout(
            {rowLayout({new KitIconTile(LucideIcons::trendingUp, R::color(DashColors::white), corvantaAlpha(DashColors::white, 0.16), 32), layoutStretch(), pill}),
             amount, dashLabel(tr("Chiffre d'affaires mensuel (ventes terminées)"), Size::caption, QFont::Normal, CorvantaPalette::whiteA90),
             dashLabel(tr("Encaissé ce mois : ") + DashboardFormat::currency(k.value(u"encaissements_mois"), sym), Size::caption, QFont::Medium,
                       CorvantaPalette::whiteA90),
             layoutSpace(CorvantaSpace::s), stats},
            CorvantaSpace::s, {CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg}));
        featured = card;
    }
    QWidget* debtsCard = nullptr;
    if (showDebts) {
        const double collected = ProductsParse::decimal(k.value(u"encaissements_mois"));
        const qint64 debtors = parseInt(k.value(u"nb_clients_dette"));
        auto* card = dashCard(QStringLiteral("dashboardDebtsCard"), goTo(AppSection::debts));
        // The red outline, like the red amount below, appears only when something is owed.
        if (outstanding > 0) card->setOutline(corvantaAlpha(DashColors::red, 0.35), 1);
        // The number already parsed is wrapped in a JSON value again so that it goes through the
        // same formatter as the other amounts.
        auto* bal = dashLabel(DashboardFormat::currency(QJsonValue(outstanding), sym), Size::title2, QFont::Bold, outstanding > 0 ? DashColors::red : R::textPrimary, true);
        bal->setObjectName(QStringLiteral("dashboardDebtsAmount"));
        // The whole phrase after the number is chosen by the count, which lets a translation
        // change more than the noun: 1 takes the singular text, 0 and 2 the plural one.
        auto* line = dashLabel(QString::number(debtors) + (debtors == 1 ? tr(" client • Encaissé ce mois : ") : tr(" clients • Encaissé ce mois : ")) +
                                   DashboardFormat::currency(QJsonValue(collected), sym),
                               Size::overline, QFont::Normal, R::textMuted);
        line->setObjectName(QStringLiteral("dashboardDebtsLine"));
        line->setWordWrap(true);
        card->setLayout(rowLayout({dashTile(LucideIcons::wallet, DashColors::red, 40),
                                   LayoutItem(columnLayout({dashLabel(tr("Dettes clients (données réelles)"), Size::caption, QFont::DemiBold, R::textMuted), bal, line}, CorvantaSpace::s), 1),
                                   dashChevron()},
                                  CorvantaSpace::smPlus, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
        debtsCard = card;
    }
    QWidget* trend = nullptr;
    if (showTrend) {
        auto* card = dashCard(QStringLiteral("dashboardTrend"));
        auto* v = columnLayout({dashLabel(tr("Évolution CA (7 jours)"), Size::headline, QFont::Bold, R::textPrimary, true)}, CorvantaSpace::s,
                               {CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus});
        const auto day = d.evolutionCaJourPct();
        const auto month = d.evolutionCaMoisPct();
        // The row of badges exists only when at least one comparison is known, and each badge is
        // added on its own. The stretch put in first pushes them to the right.
        if (day || month) {
            v->addSpacing(CorvantaSpace::sm);
            auto* badges = rowLayout({layoutStretch()}, CorvantaSpace::smPlus);
            const auto badge = [&](const QString& label, double pct) {
                badges->addWidget(dashLabel(label, Size::overline, QFont::Medium, R::textMuted));
                badges->addWidget(dashEvolutionBadge(pct));
            };
            if (day) badge(tr("Jour"), *day);
            if (month) badge(tr("Mois"), *month);
            v->addLayout(badges);
        }
        v->addSpacing(CorvantaSpace::md);
        v->addWidget(dashTrendBars(d.caTrend7d));
        card->setLayout(v);
        trend = card;
    }
    // Two columns need the width, a trend to fill the second one and the expanded layout. At 950
    // px without a trend the cards are stacked, as an empty column would waste two fifths of the
    // row.
    if (w >= 900 && showTrend && expanded) {
        auto* left = columnLayout({featured}, CorvantaSpace::md);
        if (debtsCard) left->addWidget(debtsCard);
        // Keeps the left cards at the top at their natural height when the trend beside them is
        // taller.
        left->addStretch();
        col->addLayout(rowLayout({LayoutItem(left, 3), layoutItem(trend, 2, Qt::AlignTop)}, CorvantaSpace::md));
    } else {
        col->addWidget(featured);
        if (debtsCard) {
            gap(CorvantaSpace::md);
            col->addWidget(debtsCard);
        }
        if (trend) {
            gap(CorvantaSpace::md);
            col->addWidget(trend);
        }
    }
    gap(CorvantaSpace::mdPlus);

    // 3-4. Indicators.
    {
        QList<DashKpi> primary;
        if (showDebts) primary << DashKpi{tr("Dettes"), DashboardFormat::currency(k.value(u"encours_clients"), sym), LucideIcons::wallet, DashColors::red};
        if (canAccessSection(AppSection::sales)) {
            primary << DashKpi{tr("Ventes mois"), DashboardFormat::intText(k.value(u"ventes_mois")), LucideIcons::receipt, DashColors::indigo};
            primary << DashKpi{tr("CA jour"), DashboardFormat::currency(k.value(u"ca_jour"), sym), LucideIcons::banknote, DashColors::sky};
        }
        if (canAccessSection(AppSection::products))
            primary << DashKpi{tr("Produits"), DashboardFormat::intText(k.value(u"nb_produits")), LucideIcons::package, DashColors::violet};
        if (canAccessSection(AppSection::customers))
            primary << DashKpi{tr("Clients"), DashboardFormat::intText(k.value(u"nb_clients")), LucideIcons::users, DashColors::amber};
        // Shown only when nothing is owed; the amount cashed in this month is otherwise on the
        // debts card, when the user may see that one.
        if (outstanding <= 0 && canAccessSection(AppSection::sales))
            primary << DashKpi{tr("Encaissé"), DashboardFormat::currency(k.value(u"encaissements_mois"), sym), LucideIcons::circleCheck, DashColors::green};
        // The list is empty for a user without any of these rights, and then dashKpiLayout()
        // returns null and no strip is added.
        if (QWidget* strip = dashKpiLayout(primary, w)) {
            strip->setObjectName(QStringLiteral("dashboardPrimaryKpis"));
            col->addWidget(strip);
        }
        gap(CorvantaSpace::smPlus);
        auto* link = dashLink(secondaryOpen_ ? tr("Masquer les détails") : tr("Voir plus d'indicateurs"), QStringLiteral("dashboardSecondaryToggle"), DashColors::indigo);
        connect(link, &QPushButton::clicked, this, [self] {
            if (!self) return;
            self->secondaryOpen_ = !self->secondaryOpen_;
            // Should the page be hidden before the queued rebuild runs, the empty key still makes
            // the next showing build it with the new state.
            self->builtKey_.clear();
            // Queued because the rebuild replaces the page that holds this link, while the link is
            // still delivering its click.
            QMetaObject::invokeMethod(self, [self] { if (self) self->rebuildContent(); }, Qt::QueuedConnection);
        });
        col->addWidget(link, 0, Qt::AlignHCenter);
        if (secondaryOpen_) {
            QList<DashKpi> more;
            if (canAccessSection(AppSection::sales)) {
                more << DashKpi{tr("CA mois -1"), DashboardFormat::currency(k.value(u"ca_mois_precedent"), sym), LucideIcons::calendar, DashColors::slate};
                more << DashKpi{tr("Encaissé mois"), DashboardFormat::currency(k.value(u"encaissements_mois"), sym), LucideIcons::coins, DashColors::green};
            }
            if (showDebts) more << DashKpi{tr("Clients dette"), DashboardFormat::intText(k.value(u"nb_clients_dette")), LucideIcons::userRound, DashColors::red};
            more << DashKpi{tr("Boutiques"), DashboardFormat::intText(k.value(u"nb_boutiques")), LucideIcons::store, DashColors::violet};
            more << DashKpi{tr("Employés"), DashboardFormat::intText(k.value(u"nb_employes")), LucideIcons::users, DashColors::slate};
            if (canAccessSection(AppSection::invoices))
                more << DashKpi{tr("Fact. impayées"), DashboardFormat::intText(k.value(u"nb_factures_impayees")), LucideIcons::fileText, DashColors::amber};
            gap(CorvantaSpace::sm);
            // No null test is needed: the shops and employees figures are added without a
            // condition, so the list has at least two entries.
            QWidget* grid = dashKpiLayout(more, w);
            grid->setObjectName(QStringLiteral("dashboardSecondaryKpis"));
            col->addWidget(grid);
        }
    }

    // 5. Alert summary.
    if (d.totalAlertes > 0 && canAccessSection(AppSection::alerts)) {
        gap(CorvantaSpace::mdPlus);
        auto* card = dashCard(QStringLiteral("dashboardAlertSummary"), goTo(AppSection::alerts));
        // Called after dashCard() to replace the card's plain look with the amber fill and border.
        dashFill(card, R::color(CorvantaPalette::amber50), CorvantaShape::card, corvantaAlpha(DashColors::amber, 0.4));
        const QString n = QString::number(d.totalAlertes);
        // As on the tile above, exactly 1 takes the singular text.
        auto* title = dashLabel(n + (d.totalAlertes == 1 ? tr(" alerte à traiter") : tr(" alertes à traiter")), Size::body, QFont::Bold, R::textPrimary);
        title->setObjectName(QStringLiteral("dashboardAlertTitle"));
        card->setLayout(rowLayout({dashTile(LucideIcons::triangleAlert, DashColors::amber, 40, 0.15),
                                   LayoutItem(columnLayout({title, dashLabel(tr("Stock, expiration ou factures"), Size::overline, QFont::Normal, R::textMuted)}, CorvantaSpace::s), 1),
                                   dashChevron()},
                                  CorvantaSpace::smPlus, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
        col->addWidget(card);
    }

    // 6. The list sections, below the fold: in their own column, built once
    // the rest has been painted (a toggle builds them at once, so the page
    // keeps its length and its scroll position).
    gap(CorvantaSpace::lgPlus);
    // Left empty here. Whether its layout is empty is also how the delayed build knows that the
    // lists are still to be made.
    auto* lists = new QWidget(page);
    lists->setObjectName(QStringLiteral("dashboardLists"));
    auto* listsColumn = columnLayout({}, 0);
    lists->setLayout(listsColumn);
    col->addWidget(lists);
    col->addStretch();
    // The old page is deleted later, not now, because this call may come from an event of one of
    // its own widgets, such as a section's header.
    if (QWidget* old = scroll_->replaceContent(page)) old->deleteLater();
    // Set once the new page is in place; eventFilter() compares against this widget's parent to
    // recognise the current page.
    lists_ = lists;
    if (listsNow) {
        buildLists(listsColumn);
        return;
    }
    // The page's first paint starts the delayed build, so the upper part is on screen before the
    // work on the lists begins.
    page->installEventFilter(this);
}

bool DashboardScreen::eventFilter(QObject* watched, QEvent* e) {
    // The parent of lists_ is the page built last, so a late paint of an earlier page does not
    // match and is let through.
    if (e->type() == QEvent::Paint && lists_ && watched == lists_->parent()) {
        // Removed at the first paint, since each later repaint would otherwise schedule the build
        // again.
        watched->removeEventFilter(this);
        // A zero timer lets the current paint finish first; adding widgets in the middle of it
        // would change the layout being drawn.
        QTimer::singleShot(0, this, [self = QPointer<DashboardScreen>(this), lists = lists_] {
            // By the time the timer fires, a toggle or a new answer may have replaced the page.
            // The captured widget is therefore tested again, and only an empty layout is filled,
            // so no list is built twice.
            if (self && lists && lists->layout() && lists->layout()->isEmpty())
                self->buildLists(static_cast<QVBoxLayout*>(lists->layout()));
        });
    }
    return QWidget::eventFilter(watched, e);
}

// Fills the given column with one card per accessible section, each with a header that toggles it
// and, when open, its rows or a text for an empty list.
void DashboardScreen::buildLists(QVBoxLayout* col) {
    if (!last_) return;
    const DashboardData& d = *last_;
    const QString sym = d.currencySymbol;
    const QJsonObject& k = d.kpis;
    const bool showDebts = canAccessSection(AppSection::debts) || canAccessSection(AppSection::customers);
    const double outstanding = ProductsParse::decimal(k.value(u"encours_clients"));
    QPointer<DashboardScreen> self(this);
    auto gap = [col](int h) { col->addSpacing(h); };
    struct Section {
        QString key;
        QString title;
        char32_t icon;
        QRgb accent;
        // Points into last_, which the next answer replaces, so it is good only during this call.
        // The actions made below copy the ids and keys they need instead of keeping it.
        const QList<QJsonObject>* rows;
        // Set for the debts alone: their total can be above zero while the list of debtors is
        // empty, and the link should then still be offered.
        bool seeAllAlways;
        AppSection target;
        std::function<DashRow(const QJsonObject&)> row;
        // Left empty for the debts, which write their own summary when they have no rows.
        QString empty;
    };
    // A row that opens a record when its id is 1 or more, else the section's list (none: no action).
    const auto openOr = [this, self](const QJsonObject& r, const char* idKey, auto route, std::optional<AppSection> fallback) -> std::function<void()> {
        const qint64 id = parseInt(r.value(QString::fromLatin1(idKey)));
        // Keeps the id and the route, not the record, since the tap can come after the data has
        // been replaced.
        if (id >= 1) return [self, id, route] { if (self) ScreenRegistry::open(self, route, id); };
        if (fallback) return goTo(*fallback);
        return {};
    };
    auto saleRow = [sym, openOr](const QJsonObject& r) {
        DashRow row{LucideIcons::receipt, tr("Vente ") + dashTextOf(r, "sale_number"), dashTextOf(r, "shop_name"),
                    DashboardFormat::currency(r.value(u"total"), sym), DashColors::sky};
        // No fallback here, so a sale without a usable id becomes a plain row that cannot be
        // tapped.
        row.action = openOr(r, "id", Routes::saleDetail, std::nullopt);
        return row;
    };
    auto activityRow = [](const QJsonObject& r) {
        const QString act = ApiRead::textOr(r, QStringLiteral("act"));
        // No action is set, which makes the activity rows plain text lines.
        return DashRow{ActivityLabels::iconFor(act, ApiRead::textOr(r, QStringLiteral("src"))), ActivityLabels::action(act), DashboardFormat::fullName(r),
                       DashboardFormat::dateShort(r.value(u"created_at")), DashColors::violet};
    };
    auto stockRow = [this](const QJsonObject& r) {
        DashRow row{LucideIcons::package, dashTextOf(r, "name"), QStringLiteral("SKU ") + dashTextOf(r, "sku"),
                    tr("Qty ") + DashboardFormat::quantity(r.value(u"qty")), DashColors::red, DashColors::red};
        // These rows do not open a record of their own; a tap leads to the stock section, while
        // the header's link leads to the alerts.
        row.action = goTo(AppSection::stock);
        return row;
    };
    auto expiryRow = [openOr](const QJsonObject& r) {
        DashRow row{LucideIcons::hourglass, dashTextOf(r, "product_name"), QStringLiteral("Lot ") + dashTextOf(r, "lot_number"),
                    DashboardFormat::dateShort(r.value(u"expiry_date")), DashColors::amber, DashColors::amber};
        // The row is a lot, but what opens is its product, so the id comes from product_id;
        // without a usable one the tap goes to the alerts.
        row.action = openOr(r, "product_id", Routes::productDetail, AppSection::alerts);
        return row;
    };
    auto debtRow = [sym, openOr](const QJsonObject& r) {
        QString name = (ApiRead::textOr(r, QStringLiteral("first_name")) + u' ' + ApiRead::textOr(r, QStringLiteral("last_name"))).trimmed();
        // A generic word takes the place of a missing name here; DashboardFormat::fullName() would
        // turn to the e-mail instead.
        if (name.isEmpty()) name = tr("Client");
        DashRow row{LucideIcons::userRound, name, dashTextOf(r, "phone"), DashboardFormat::currency(r.value(u"balance"), sym), DashColors::red, DashColors::red};
        row.action = openOr(r, "id", Routes::customerDetail, AppSection::debts);
        return row;
    };
    auto invoiceRow = [sym, openOr](const QJsonObject& r) {
        DashRow row{LucideIcons::fileText, tr("Facture ") + dashTextOf(r, "invoice_number"), tr("Échéance ") + DashboardFormat::dateShort(r.value(u"due_date")),
                    DashboardFormat::currency(r.value(u"total"), sym), DashColors::indigo, DashColors::indigo, tr("En attente")};
        row.action = openOr(r, "id", Routes::invoiceDetail, AppSection::invoices);
        return row;
    };
    // The order of these additions is the order on the page. A section the user may not access is
    // left out entirely, its header included.
    QList<Section> sections;
    if (canAccessSection(AppSection::sales))
        sections << Section{"sales", tr("Dernières ventes"), LucideIcons::receipt, DashColors::sky, &d.recentSales, false, AppSection::sales, saleRow,
                            tr("Aucune vente récente.")};
    if (canAccessSection(AppSection::activity))
        sections << Section{"activity", tr("Activité récente"), LucideIcons::history, DashColors::violet, &d.recentActivity, false, AppSection::activity, activityRow,
                            tr("Aucune activité récente.")};
    // Either right shows the low-stock list, whereas the expiry list below needs the right to the
    // alerts.
    if (canAccessSection(AppSection::alerts) || canAccessSection(AppSection::stock))
        sections << Section{"stock", tr("Alertes stock"), LucideIcons::package, DashColors::red, &d.stockAlerts, false, AppSection::alerts, stockRow,
                            tr("Aucune alerte stock.")};
    if (canAccessSection(AppSection::alerts))
        sections << Section{"expiry", tr("Alertes expiration"), LucideIcons::hourglass, DashColors::amber, &d.expiryAlerts, false, AppSection::alerts, expiryRow,
                            tr("Aucune alerte expiration.")};
    if (showDebts)
        sections << Section{"debts", tr("Dettes clients"), LucideIcons::wallet, DashColors::red, &d.customerDebts, true, AppSection::debts, debtRow, {}};
    if (canAccessSection(AppSection::invoices))
        sections << Section{"invoices", tr("Factures en attente"), LucideIcons::fileText, DashColors::indigo, &d.overdueInvoices, false, AppSection::invoices, invoiceRow,
                            tr("Aucune facture en attente.")};
    for (int si = 0; si < sections.size(); ++si) {
        const Section& s = sections[si];
        const bool isOpen = isSectionOpen(s.key);
        const int count = int(s.rows->size());
        auto* card = dashCard(QStringLiteral("dashboardSection_") + s.key);
        if (isOpen) card->setOutline(corvantaAlpha(s.accent, 0.35), 1);
        auto* v = columnLayout({}, CorvantaSpace::s, {CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::md});
        card->setLayout(v);
        // Copied because the header's tap runs long after the local list of sections is gone.
        const QString key = s.key;
        auto* header = dashCard(QStringLiteral("dashboardSectionToggle_") + s.key, [self, key] {
            if (self) self->toggleSection(key);
        });
        // Clears the look a card starts with, so the header blends into the section's card and
        // only adds the tap.
        header->setDecoration({});
        auto* titles = columnLayout({dashLabel(s.title, Size::body, QFont::Bold, R::textPrimary)});
        if (count > 0) {
            auto* cl = dashLabel(countLine(count), Size::overline, QFont::Normal, R::textMuted);
            cl->setObjectName(QStringLiteral("dashboardSectionCount"));
            titles->addWidget(cl);
        }
        auto* hr = rowLayout({dashTile(s.icon, s.accent, 34), LayoutItem(titles, 1)}, CorvantaSpace::s);
        if (s.seeAllAlways || count > 0) {
            auto* seeAll = dashLink(tr("Tout voir"), QStringLiteral("dashboardSeeAll_") + s.key, s.accent);
            // Copied for the same reason as the key above.
            const AppSection target = s.target;
            connect(seeAll, &QPushButton::clicked, this, [self, target] {
                if (self) self->go(target);
            });
            hr->addWidget(seeAll);
        }
        hr->addWidget(dashChevron(isOpen ? LucideIcons::chevronUp : LucideIcons::chevronDown, Size::lead));
        header->setLayout(hr);
        v->addWidget(header);
        // A closed section keeps only its header and its rows are not made at all; opening it goes
        // through toggleSection(), which rebuilds the page.
        if (isOpen) {
            if (!s.rows->isEmpty()) {
                for (const QJsonObject& r : *s.rows) v->addWidget(dashRowTile(s.row(r)));
            } else if (s.key == u"debts") {
                const qint64 debtors = parseInt(k.value(u"nb_clients_dette"));
                // Without rows the total decides the text: 1500 owed by 2 customers reads "Encours
                // total : 1500 € (2 clients)" when the symbol is €, and 0 or less says there is no
                // debt. The colours of the line and its box follow the same test.
                const QString text = outstanding <= 0 ? tr("Aucune dette client enregistrée.")
                                                      : tr("Encours total : ") + DashboardFormat::currency(QJsonValue(outstanding), sym) + QStringLiteral(" (") +
                                                            QString::number(debtors) + (debtors == 1 ? tr(" client)") : tr(" clients)"));
                auto* line = dashLabel(text, Size::label, QFont::Normal, outstanding > 0 ? CorvantaPalette::amber800 : CorvantaPalette::slate600);
                line->setObjectName(QStringLiteral("dashboardDebtsSummary"));
                line->setWordWrap(true);
                auto* box = new CorvantaBox(CorvantaDecoration::filled(R::color(outstanding > 0 ? CorvantaPalette::amber100 : CorvantaPalette::slate100), CorvantaKitRadii::pill));
                box->setLayout(columnLayout({line}, 0, {CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus}));
                v->addWidget(box);
            } else {
                v->addWidget(dashEmptyInline(s.empty, s.icon));
            }
        }
        col->addWidget(card);
        // Space goes between the cards only, not after the last one.
        if (si + 1 < sections.size()) gap(CorvantaSpace::md);
    }
}

// Hands the registry a factory for the dashboard section. The screen is made when the factory is
// called, and it receives its navigation callback and its parent from the context given then.
void registerDashboardScreens() {
    ScreenRegistry::section(AppSection::dashboard, [](const SectionContext& ctx) -> QWidget* {
        return new DashboardScreen(ctx.navigate, ctx.parent);
    });
}
