#include "app/pages/dashboard/dashboard_screen.h"

#include "app/kit/figure_tile.h"
#include "app/kit/side_scroll.h"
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
#include "core/platform/adaptive_layout.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <QCoreApplication>

namespace {
namespace DashColors {
constexpr QRgb indigo = CorvantaPalette::indigo600;
constexpr QRgb indigoMid = CorvantaPalette::indigo500;
constexpr QRgb violet = CorvantaPalette::violet600;
constexpr QRgb sky = CorvantaPalette::sky500;
constexpr QRgb red = CorvantaPalette::red500;
constexpr QRgb amber = CorvantaPalette::amber500;
constexpr QRgb green = CorvantaPalette::emerald500;
constexpr QRgb slate = CorvantaPalette::slate500;
constexpr QRgb ink = CorvantaPalette::slate900;
constexpr QRgb border = CorvantaPalette::slate200;
} // namespace DashColors


QString dashHex(QRgb c) { return QColor::fromRgba(c).name(); }
QString dashTint(QRgb c, double alpha) {
    QColor q = QColor::fromRgba(c);
    q.setAlphaF(float(alpha));
    return q.name(QColor::HexArgb);
}

// A frame that runs its action on a click or Enter/Space.
class DashTap : public QFrame {
public:
    explicit DashTap(std::function<void()> action, QWidget* parent = nullptr) : QFrame(parent), action_(std::move(action)) {
        if (action_) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
        }
    }
    bool tappable() const { return bool(action_); }
    void tap() {
        if (action_) action_();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && action_) {
            // The action may replace this widget: run it after the event.
            QMetaObject::invokeMethod(this, [this] { tap(); }, Qt::QueuedConnection);
            return;
        }
        QFrame::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && action_) return tap();
        QFrame::keyPressEvent(e);
    }

private:
    std::function<void()> action_;
};

QLabel* dashLabel(const QString& text, int px, QFont::Weight w, QRgb color, bool title = false) {
    auto* l = new QLabel(text);
    l->setFont(title ? corvantaTitleFont(px, w) : corvantaBodyFont(px, w));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(QColor::fromRgba(color).name(QColor::HexArgb)));
    return l;
}

QLabel* dashIcon(char32_t icon, int box, int px, QRgb color, const QString& background, int radius = 10) {
    auto* l = new QLabel(lucideGlyph(icon));
    l->setFixedSize(box, box);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(corvantaIconFont(px));
    l->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;border:none;")
                         .arg(QColor::fromRgba(color).name(QColor::HexArgb), background)
                         .arg(radius));
    return l;
}

// A row that scrolls sideways (below 640 px of content), as tall as its tiles.
QWidget* dashScrollRow(const QList<QWidget*>& items) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    for (QWidget* w : items) row->addWidget(w);
    row->addStretch();
    auto* area = new KitSideScroll;
    area->setWidget(inner);
    return area;
}

// Chips in wrapping rows of fixed-width tiles.
QWidget* dashWrapRow(const QList<QWidget*>& items, int tileWidth, int width) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(CorvantaSpace::smPlus);
    const int columns = std::max(1, (width + 10) / (tileWidth + 10));
    for (int i = 0; i < items.size(); ++i) grid->addWidget(items[i], i / columns, i % columns, Qt::AlignLeft);
    grid->setColumnStretch(columns, 1);
    return box;
}

QString dashCardCss(const QString& name, QRgb borderColor = DashColors::border) {
    return CorvantaStyle::themed(QStringLiteral("#%1{background:@white;border:1px solid %2;border-radius:16px;}")).arg(name, dashTint(borderColor, 1));
}

// On the gradient card the badge sits on white, elsewhere on a tint of its colour.
QWidget* dashEvolutionBadge(double pct, bool onGradient = false) {
    const bool up = DashboardFormat::evolutionIsUp(pct);
    const QRgb c = up ? DashColors::green : DashColors::red;
    auto* w = new QFrame;
    w->setObjectName(QStringLiteral("dashboardEvolution"));
    w->setStyleSheet(QStringLiteral("#dashboardEvolution{background:%1;border-radius:8px;}").arg(onGradient ? CorvantaStyle::themed(QStringLiteral("@white")) : dashTint(c, 0.15)));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(CorvantaSpace::s, CorvantaSpace::xxs, CorvantaSpace::s, CorvantaSpace::xxs);
    row->setSpacing(CorvantaSpace::hairline);
    row->addWidget(dashIcon(up ? LucideIcons::trendingUp : LucideIcons::trendingDown, 14, 12, c, QStringLiteral("transparent"), 0));
    auto* text = dashLabel(DashboardFormat::evolutionText(pct), 11, QFont::Bold, c);
    text->setObjectName(QStringLiteral("dashboardEvolutionText"));
    row->addWidget(text);
    return w;
}

struct DashKpi {
    QString label;
    QString value;
    char32_t icon;
    QRgb color;
};

// A figure card on the kit's figure tile: its icon, the value, its caption under it.
QWidget* dashKpiCard(const DashKpi& k) {
    using R = CorvantaRole;
    auto* card = new KitFigureTile({QStringLiteral("dashboardKpi"), 0, QMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md), false, true},
                                   nullptr);
    card->setDecoration(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
    card->show(ListKpi{Tr3::untranslated(k.label), k.value, k.icon, k.color});
    return card;
}

QWidget* dashKpiLayout(const QList<DashKpi>& defs, int width) {
    if (defs.isEmpty()) return nullptr;
    QList<QWidget*> cards;
    for (const DashKpi& k : defs) cards << dashKpiCard(k);
    if (width >= 640) return new AdaptiveWrapGrid(cards, 150, 10, 10);
    for (QWidget* c : cards) c->setFixedWidth(132);
    return dashScrollRow(cards);
}

// The trend's bars: one per day, today's standing out, the amount above a bar that has one.
QWidget* dashTrendBars(const QList<QJsonObject>& entries) {
    QStringList labels;
    QList<double> values;
    int today = -1;
    const QString todayDate = QDate::currentDate().toString(Qt::ISODate);
    for (const QJsonObject& e : entries) {
        if (e.value(u"date").toString() == todayDate && today < 0) today = int(values.size());
        labels << e.value(u"label").toString();
        values << ProductsParse::decimal(e.value(u"ca"));
    }
    auto* bars = new KitTrendBars(labels, values, today, [](double v) { return DashboardFormat::formatCompactMoney(v); });
    bars->setObjectName(QStringLiteral("dashboardTrendBars"));
    return bars;
}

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
    auto* tile = new DashTap(r.action);
    tile->setObjectName(QStringLiteral("dashboardRow"));
    tile->setStyleSheet(r.action ? CorvantaStyle::themed(QStringLiteral("#dashboardRow{background:@slate50;border-radius:12px;}"))
                                 : QStringLiteral("#dashboardRow{background:transparent;}"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::s, CorvantaSpace::sm, CorvantaSpace::s);
    row->setSpacing(CorvantaSpace::smPlus);
    row->addWidget(dashIcon(r.icon, 42, 18, r.accent, dashTint(r.accent, 0.12), 12));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    auto* title = dashLabel(r.title, 13, QFont::Bold, DashColors::ink);
    title->setObjectName(QStringLiteral("dashboardRowTitle"));
    texts->addWidget(title);
    auto* subLine = new QHBoxLayout;
    auto* sub = dashLabel(r.subtitle, 11, QFont::Normal, DashColors::slate);
    sub->setObjectName(QStringLiteral("dashboardRowSubtitle"));
    sub->setMinimumWidth(10);
    subLine->addWidget(sub, 1);
    if (!r.badge.isEmpty()) {
        auto* badge = dashLabel(r.badge, 10, QFont::Bold, CorvantaPalette::amber700);
        badge->setStyleSheet(badge->styleSheet() + CorvantaStyle::themed(QStringLiteral("background:@amber100;border-radius:6px;padding:@space.xxs @space.s;")));
        subLine->addWidget(badge);
    }
    texts->addLayout(subLine);
    row->addLayout(texts, 1);
    auto* right = new QVBoxLayout;
    auto* value = dashLabel(r.value, 13, QFont::Bold, r.valueColor);
    value->setObjectName(QStringLiteral("dashboardRowValue"));
    value->setAlignment(Qt::AlignRight);
    right->addWidget(value);
    if (r.action) {
        auto* chevron = dashIcon(LucideIcons::chevronRight, 16, 12, DashColors::slate, QStringLiteral("transparent"), 0);
        chevron->setObjectName(QStringLiteral("dashboardRowChevron"));
        right->addWidget(chevron, 0, Qt::AlignRight);
    }
    row->addLayout(right);
    return tile;
}

QWidget* dashEmptyInline(const QString& text, char32_t icon) {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("dashboardEmpty"));
    box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#dashboardEmpty{background:@slate50;border:1px solid @slate200;border-radius:12px;}")));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus);
    col->addWidget(dashIcon(icon, 24, 18, CorvantaPalette::slate400, QStringLiteral("transparent"), 0), 0, Qt::AlignHCenter);
    auto* l = dashLabel(text, 12, QFont::Normal, DashColors::slate);
    l->setObjectName(QStringLiteral("dashboardEmptyText"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    col->addWidget(l);
    return box;
}

QString dashTextOf(const QJsonObject& row, const char* key) {
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return QStringLiteral("—");
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

// ---------------------------------------------------------------- screen

QString DashboardScreen::countLine(int count) {
    return count == 1 ? QString::number(count) + QCoreApplication::translate("DashboardScreen", " élément")
                      : QString::number(count) + QCoreApplication::translate("DashboardScreen", " éléments");
}

double DashboardScreen::trendBarHeight(double ca, double scale) { return KitTrendBars::barHeight(ca, scale); }

DashboardScreen::DashboardScreen(std::function<void(AppSection)> onNavigate, QWidget* parent)
    : QWidget(parent), onNavigate_(std::move(onNavigate)) {
    setObjectName(QStringLiteral("dashboardScreen"));
    setFocusPolicy(Qt::StrongFocus);
    open_ = {{QStringLiteral("sales"), true},   {QStringLiteral("activity"), false}, {QStringLiteral("stock"), true},
             {QStringLiteral("expiry"), false}, {QStringLiteral("invoices"), true},  {QStringLiteral("debts"), true}};
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    root->addWidget(stack_);

    // Static placeholders, no animation.
    skeleton_ = new QWidget;
    skeleton_->setObjectName(QStringLiteral("dashboardSkeleton"));
    {
        auto* col = new QVBoxLayout(skeleton_);
        col->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::md);
        auto block = [](int w, int h) {
            auto* b = new QFrame;
            b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@slate200;border-radius:12px;")));
            b->setFixedHeight(h);
            if (w > 0) b->setFixedWidth(w);
            return b;
        };
        col->addWidget(block(180, 28));
        col->addWidget(block(220, 16));
        col->addWidget(block(0, 88));
        col->addWidget(block(0, 160));
        auto* pair = new QHBoxLayout;
        pair->setSpacing(CorvantaSpace::smPlus);
        pair->addWidget(block(0, 108));
        pair->addWidget(block(0, 108));
        col->addLayout(pair);
        col->addWidget(block(0, 140));
        col->addStretch();
    }
    stack_->addWidget(skeleton_);

    errorView_ = new QWidget;
    errorView_->setObjectName(QStringLiteral("dashboardError"));
    {
        auto* col = new QVBoxLayout(errorView_);
        col->addStretch();
        col->addWidget(dashIcon(LucideIcons::cloudOff, 64, 40, CorvantaPalette::slate400, QStringLiteral("transparent"), 0), 0, Qt::AlignHCenter);
        errorTitle_ = dashLabel({}, 17, QFont::Bold, DashColors::ink, true);
        errorTitle_->setAlignment(Qt::AlignCenter);
        errorMessage_ = dashLabel({}, 13, QFont::Normal, DashColors::slate);
        errorMessage_->setObjectName(QStringLiteral("dashboardErrorMessage"));
        errorMessage_->setAlignment(Qt::AlignCenter);
        errorMessage_->setWordWrap(true);
        col->addWidget(errorTitle_);
        col->addWidget(errorMessage_);
        auto* retry = new QPushButton;
        retry->setObjectName(QStringLiteral("dashboardRetry"));
        retry->setText(QCoreApplication::translate("DashboardScreen", "Réessayer"));
        connect(retry, &QPushButton::clicked, this, &DashboardScreen::refresh);
        col->addWidget(retry, 0, Qt::AlignHCenter);
        col->addStretch();
    }
    stack_->addWidget(errorView_);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("dashboardContent"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack_->addWidget(scroll_);
    refresh();
}

void DashboardScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window coming back from the task bar is no new showing of the section.
    if (e->spontaneous()) return;
    if (!shownOnce_) {
        shownOnce_ = true;
        return;
    }
    // What it shows may be older than a load still running: a new one, whose answer alone is applied.
    load();
}

void DashboardScreen::refresh() {
    if (loading_) return; // one refresh at a time
    load();
}

void DashboardScreen::load() {
    loading_ = true;
    const int generation = ++generation_;
    showState();
    ReportsApi::fetchDashboardWithError(this, [this, generation](FetchResult<DashboardData> r) {
        if (generation != generation_) return;
        loading_ = false;
        if (r.data) {
            last_ = std::move(*r.data);
            failure_.reset();
            builtKey_.clear();
        } else {
            failure_ = r.error.value_or(QString());
            // The content's state goes with it; the next content starts from the defaults.
            open_ = {{QStringLiteral("sales"), true},   {QStringLiteral("activity"), false}, {QStringLiteral("stock"), true},
                     {QStringLiteral("expiry"), false}, {QStringLiteral("invoices"), true},  {QStringLiteral("debts"), true}};
            secondaryOpen_ = false;
            builtKey_.clear();
        }
        showState();
    });
}

void DashboardScreen::showState() {
    if (loading_) {
        if (last_) {
            if (builtKey_.isEmpty()) rebuildContent();
            stack_->setCurrentWidget(scroll_);
        } else {
            stack_->setCurrentWidget(skeleton_);
        }
        return;
    }
    if (failure_) {
        errorTitle_->setText(QCoreApplication::translate("DashboardScreen", "Impossible de charger le tableau de bord"));
        errorMessage_->setText(!failure_->isEmpty() ? *failure_
                                                    : QCoreApplication::translate("DashboardScreen", "Vérifiez votre connexion ou tirez pour réessayer."));
        stack_->setCurrentWidget(errorView_);
        return;
    }
    if (last_) {
        if (builtKey_ != layoutKey()) rebuildContent();
        stack_->setCurrentWidget(scroll_);
    }
}

int DashboardScreen::contentWidth() const {
    const int w = width() > 0 ? width() : (window() ? window()->width() : 0);
    // Framed by the shell on wide windows: no side margins there.
    const bool expanded = AdaptiveLayout::isExpanded(this);
    const int side = expanded ? 0 : std::clamp(w, 16, 24);
    return std::max(0, w - 2 * side);
}

QString DashboardScreen::layoutKey() const {
    const int w = contentWidth();
    return QStringLiteral("%1-%2-%3-%4").arg(w >= 900).arg(w >= 640).arg(AdaptiveLayout::isExpanded(this)).arg(w / 150);
}

void DashboardScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (last_ && !failure_ && builtKey_ != layoutKey()) rebuildContent();
}

void DashboardScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange && last_) {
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
    if (onNavigate_) onNavigate_(section);
}

void DashboardScreen::toggleSection(const QString& key) {
    open_[key] = !isSectionOpen(key);
    builtKey_.clear();
    const int scrollY = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
    rebuildContent();
    if (scroll_->verticalScrollBar()) scroll_->verticalScrollBar()->setValue(scrollY);
}

void DashboardScreen::rebuildContent() {
    if (!last_) return;
    const DashboardData& d = *last_;
    const QString sym = d.currencySymbol;
    const QJsonObject& k = d.kpis;
    const int w = contentWidth();
    const bool expanded = AdaptiveLayout::isExpanded(this);
    builtKey_ = layoutKey();
    const bool showTrend = canAccessSection(AppSection::sales) && !d.caTrend7d.isEmpty();
    const bool showDebts = canAccessSection(AppSection::debts) || canAccessSection(AppSection::customers);
    const double outstanding = ProductsParse::decimal(k.value(u"encours_clients"));
    QPointer<DashboardScreen> self(this);
    auto goTo = [self](AppSection s) {
        return [self, s] {
            if (self) self->go(s);
        };
    };

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("dashboardPage"));
    page->setStyleSheet(QStringLiteral("#dashboardPage{background:%1;}").arg(CorvantaRole::css(CorvantaRole::surfacePage)));
    auto* col = new QVBoxLayout(page);
    const int side = expanded ? 0 : std::clamp(width(), 16, 24);
    col->setContentsMargins(side, 8, side, 28);
    col->setSpacing(0);
    auto gap = [col](int h) { col->addSpacing(h); };

    // The desktop's pull to refresh: a button (and F5).
    {
        auto* top = new QHBoxLayout;
        top->addStretch();
        auto* again = new QPushButton(lucideGlyph(LucideIcons::refreshCw));
        again->setObjectName(QStringLiteral("dashboardRefresh"));
        again->setFont(corvantaIconFont(16));
        again->setFlat(true);
        again->setCursor(Qt::PointingHandCursor);
        again->setToolTip(QCoreApplication::translate("DashboardScreen", "Actualiser"));
        again->setEnabled(!loading_);
        connect(again, &QPushButton::clicked, this, [self] {
            if (self) self->refresh();
        });
        top->addWidget(again);
        col->addLayout(top);
    }
    // 1. Quick actions.
    {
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
            chips << Chip{"pos", QCoreApplication::translate("DashboardScreen", "Caisse POS"), LucideIcons::shoppingCart, DashColors::indigo, true, goTo(AppSection::pos)};
        if (canAccessSection(AppSection::sales))
            chips << Chip{"sales", QCoreApplication::translate("DashboardScreen", "Ventes"), LucideIcons::receipt, DashColors::sky, false, goTo(AppSection::sales)};
        if (canAccessSection(AppSection::products))
            chips << Chip{"products", QCoreApplication::translate("DashboardScreen", "Produits"), LucideIcons::package, DashColors::violet, false, goTo(AppSection::products)};
        if (showDebts) {
            QString label = QCoreApplication::translate("DashboardScreen", "Dettes");
            if (outstanding > 0) label += u'\n' + DashboardFormat::formatCompactMoney(outstanding);
            chips << Chip{"debts", label, LucideIcons::wallet, outstanding > 0 ? DashColors::red : DashColors::slate, false, goTo(AppSection::debts)};
        }
        if (canAccessSection(AppSection::pos) || canAccessSection(AppSection::products))
            chips << Chip{"scan", QCoreApplication::translate("DashboardScreen", "Scanner"), LucideIcons::scanLine, DashColors::green, false, [self] {
                              if (!self) return;
                              // The shell's scan: an installed scanner page, else the scan flow.
                              if (!ScreenRegistry::openIfInstalled(self, Routes::generalScan, NoArg{})) ScanFlow::start(self);
                          }};
        if (d.totalAlertes > 0 && canAccessSection(AppSection::alerts)) {
            const QString n = QString::number(d.totalAlertes);
            chips << Chip{"alerts",
                          d.totalAlertes == 1 ? n + QCoreApplication::translate("DashboardScreen", " alerte") : n + QCoreApplication::translate("DashboardScreen", " alertes"),
                          LucideIcons::triangleAlert, DashColors::amber, false, goTo(AppSection::alerts)};
        }
        if (!chips.isEmpty()) {
            QList<QWidget*> tiles;
            for (const Chip& c : chips) {
                auto* t = new DashTap(c.action);
                t->setObjectName(QStringLiteral("dashboardQuick_") + c.id);
                t->setFixedSize(92, 88);
                t->setStyleSheet(c.highlighted
                                     ? CorvantaStyle::themed(QStringLiteral("#%1{border-radius:16px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @indigo600,stop:0.5 @indigo500,stop:1 @violet600);}")).arg(t->objectName())
                                     : CorvantaStyle::themed(QStringLiteral("#%1{border-radius:16px;background:@white;border:1px solid @slate200;}")).arg(t->objectName()));
                auto* v = new QVBoxLayout(t);
                v->setContentsMargins(CorvantaSpace::xs, CorvantaSpace::sm, CorvantaSpace::xs, CorvantaSpace::s);
                v->setSpacing(CorvantaSpace::xs);
                v->addWidget(dashIcon(c.icon, 28, 20, c.highlighted ? CorvantaPalette::white : c.color, QStringLiteral("transparent"), 0), 0, Qt::AlignHCenter);
                auto* l = dashLabel(c.label, 11, QFont::DemiBold, c.highlighted ? CorvantaPalette::white : DashColors::ink);
                l->setObjectName(QStringLiteral("dashboardQuickLabel"));
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                l->setWordWrap(true);
                v->addWidget(l, 1);
                tiles << t;
            }
            col->addWidget(w >= 640 ? dashWrapRow(tiles, 92, w) : dashScrollRow(tiles));
            gap(14);
        }
    }

    // 2. Headline: featured card, debts, trend.
    QWidget* featured = nullptr;
    {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("dashboardFeatured"));
        card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#dashboardFeatured{border-radius:20px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @indigo600,stop:1 @violet600);}")));
        auto* v = new QVBoxLayout(card);
        v->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg);
        v->setSpacing(CorvantaSpace::s);
        auto* top = new QHBoxLayout;
        top->addWidget(dashIcon(LucideIcons::trendingUp, 32, 20, CorvantaPalette::white, CorvantaStyle::themed(QStringLiteral("@white/0.16"))));
        top->addStretch();
        auto* pill = new QFrame;
        pill->setObjectName(QStringLiteral("dashboardFeaturedPill"));
        pill->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#dashboardFeaturedPill{background:@white/0.18;border-radius:12px;}")));
        auto* pr = new QHBoxLayout(pill);
        pr->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::xs, CorvantaSpace::s, CorvantaSpace::xs);
        pr->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "CA du mois"), 11, QFont::DemiBold, CorvantaPalette::white));
        if (const auto evo = d.evolutionCaMoisPct()) pr->addWidget(dashEvolutionBadge(*evo, true));
        top->addWidget(pill);
        v->addLayout(top);
        auto* amount = dashLabel(DashboardFormat::currency(k.value(u"ca_mois"), sym), 30, QFont::ExtraBold, CorvantaPalette::white, true);
        amount->setObjectName(QStringLiteral("dashboardMonthRevenue"));
        v->addWidget(amount);
        v->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Chiffre d'affaires mensuel (ventes terminées)"),
                               12, QFont::Normal, CorvantaPalette::whiteA90));
        v->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Encaissé ce mois : ") +
                                   DashboardFormat::currency(k.value(u"encaissements_mois"), sym),
                               12, QFont::Medium, CorvantaPalette::whiteA90));
        auto* stats = new QHBoxLayout;
        auto mini = [&](const QString& value, const QString& label, const QString& name) {
            auto* box = new QVBoxLayout;
            auto* vl = dashLabel(value, 15, QFont::Bold, CorvantaPalette::white, true);
            vl->setObjectName(name);
            vl->setAlignment(Qt::AlignCenter);
            auto* ll = dashLabel(label, 10, QFont::Normal, CorvantaPalette::whiteA80);
            ll->setAlignment(Qt::AlignCenter);
            box->addWidget(vl);
            box->addWidget(ll);
            stats->addLayout(box, 1);
        };
        auto rule = [&] {
            auto* r = new QFrame;
            r->setFixedWidth(1);
            r->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@white/0.3;")));
            stats->addWidget(r);
        };
        mini(DashboardFormat::currency(k.value(u"ca_jour"), sym), QCoreApplication::translate("DashboardScreen", "Aujourd'hui"), QStringLiteral("dashboardTodayRevenue"));
        rule();
        mini(DashboardFormat::intText(k.value(u"ventes_jour")), QCoreApplication::translate("DashboardScreen", "Ventes jour"), QStringLiteral("dashboardTodaySales"));
        rule();
        mini(sym, QCoreApplication::translate("DashboardScreen", "Devise"), QStringLiteral("dashboardCurrency"));
        v->addSpacing(CorvantaSpace::s);
        v->addLayout(stats);
        featured = card;
    }
    QWidget* debtsCard = nullptr;
    if (showDebts) {
        const double collected = ProductsParse::decimal(k.value(u"encaissements_mois"));
        const qint64 debtors = parseInt(k.value(u"nb_clients_dette"));
        auto* card = new DashTap(goTo(AppSection::debts));
        card->setObjectName(QStringLiteral("dashboardDebtsCard"));
        card->setStyleSheet(dashCardCss(QStringLiteral("dashboardDebtsCard")) +
                            QStringLiteral("#dashboardDebtsCard{border-color:%1;}").arg(outstanding > 0 ? dashTint(DashColors::red, 0.35) : CorvantaStyle::themed(QStringLiteral("@slate200"))));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        row->addWidget(dashIcon(LucideIcons::wallet, 40, 20, DashColors::red, dashTint(DashColors::red, 0.12), 12));
        auto* texts = new QVBoxLayout;
        texts->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Dettes clients (données réelles)"),
                                   12, QFont::DemiBold, DashColors::slate));
        auto* bal = dashLabel(DashboardFormat::currency(QJsonValue(outstanding), sym), 20, QFont::Bold, outstanding > 0 ? DashColors::red : DashColors::ink, true);
        bal->setObjectName(QStringLiteral("dashboardDebtsAmount"));
        texts->addWidget(bal);
        auto* line = dashLabel(QString::number(debtors) +
                                   (debtors == 1 ? QCoreApplication::translate("DashboardScreen", " client • Encaissé ce mois : ")
                                                 : QCoreApplication::translate("DashboardScreen", " clients • Encaissé ce mois : ")) +
                                   DashboardFormat::currency(QJsonValue(collected), sym),
                               11, QFont::Normal, DashColors::slate);
        line->setObjectName(QStringLiteral("dashboardDebtsLine"));
        line->setWordWrap(true);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        row->addWidget(dashIcon(LucideIcons::chevronRight, 20, 16, DashColors::slate, QStringLiteral("transparent"), 0));
        debtsCard = card;
    }
    QWidget* trend = nullptr;
    if (showTrend) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("dashboardTrend"));
        card->setStyleSheet(dashCardCss(QStringLiteral("dashboardTrend")));
        auto* v = new QVBoxLayout(card);
        v->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus);
        v->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Évolution CA (7 jours)"), 15, QFont::Bold, DashColors::ink, true));
        const auto day = d.evolutionCaJourPct();
        const auto month = d.evolutionCaMoisPct();
        if (day || month) {
            v->addSpacing(CorvantaSpace::sm);
            auto* badges = new QHBoxLayout;
            badges->addStretch();
            badges->setSpacing(CorvantaSpace::smPlus);
            if (day) {
                badges->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Jour"), 11, QFont::Medium, DashColors::slate));
                badges->addWidget(dashEvolutionBadge(*day));
            }
            if (month) {
                badges->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Mois"), 11, QFont::Medium, DashColors::slate));
                badges->addWidget(dashEvolutionBadge(*month));
            }
            v->addLayout(badges);
        }
        v->addSpacing(CorvantaSpace::md);
        v->addWidget(dashTrendBars(d.caTrend7d));
        trend = card;
    }
    if (w >= 900 && showTrend && expanded) {
        auto* row = new QHBoxLayout;
        row->setSpacing(CorvantaSpace::md);
        auto* left = new QVBoxLayout;
        left->setSpacing(CorvantaSpace::md);
        left->addWidget(featured);
        if (debtsCard) left->addWidget(debtsCard);
        left->addStretch();
        row->addLayout(left, 3);
        row->addWidget(trend, 2, Qt::AlignTop);
        col->addLayout(row);
    } else {
        col->addWidget(featured);
        if (debtsCard) {
            gap(12);
            col->addWidget(debtsCard);
        }
        if (trend) {
            gap(12);
            col->addWidget(trend);
        }
    }
    gap(14);

    // 3-4. Indicators.
    {
        QList<DashKpi> primary;
        if (showDebts) primary << DashKpi{QCoreApplication::translate("DashboardScreen", "Dettes"), DashboardFormat::currency(k.value(u"encours_clients"), sym), LucideIcons::wallet, DashColors::red};
        if (canAccessSection(AppSection::sales)) {
            primary << DashKpi{QCoreApplication::translate("DashboardScreen", "Ventes mois"), DashboardFormat::intText(k.value(u"ventes_mois")), LucideIcons::receipt, DashColors::indigo};
            primary << DashKpi{QCoreApplication::translate("DashboardScreen", "CA jour"), DashboardFormat::currency(k.value(u"ca_jour"), sym), LucideIcons::banknote, DashColors::sky};
        }
        if (canAccessSection(AppSection::products))
            primary << DashKpi{QCoreApplication::translate("DashboardScreen", "Produits"), DashboardFormat::intText(k.value(u"nb_produits")), LucideIcons::package, DashColors::violet};
        if (canAccessSection(AppSection::customers))
            primary << DashKpi{QCoreApplication::translate("DashboardScreen", "Clients"), DashboardFormat::intText(k.value(u"nb_clients")), LucideIcons::users, DashColors::amber};
        if (outstanding <= 0 && canAccessSection(AppSection::sales))
            primary << DashKpi{QCoreApplication::translate("DashboardScreen", "Encaissé"), DashboardFormat::currency(k.value(u"encaissements_mois"), sym), LucideIcons::circleCheck, DashColors::green};
        if (QWidget* strip = dashKpiLayout(primary, w)) {
            strip->setObjectName(QStringLiteral("dashboardPrimaryKpis"));
            col->addWidget(strip);
        }
        gap(10);
        auto* link = new QPushButton(secondaryOpen_ ? QCoreApplication::translate("DashboardScreen", "Masquer les détails")
                                                    : QCoreApplication::translate("DashboardScreen", "Voir plus d'indicateurs"));
        link->setObjectName(QStringLiteral("dashboardSecondaryToggle"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{color:@indigo600;font-weight:600;border:none;background:transparent;}")));
        connect(link, &QPushButton::clicked, this, [self] {
            if (!self) return;
            self->secondaryOpen_ = !self->secondaryOpen_;
            self->builtKey_.clear();
            QMetaObject::invokeMethod(self, [self] { if (self) self->rebuildContent(); }, Qt::QueuedConnection);
        });
        col->addWidget(link, 0, Qt::AlignHCenter);
        if (secondaryOpen_) {
            QList<DashKpi> more;
            if (canAccessSection(AppSection::sales)) {
                more << DashKpi{QCoreApplication::translate("DashboardScreen", "CA mois -1"), DashboardFormat::currency(k.value(u"ca_mois_precedent"), sym), LucideIcons::calendar, DashColors::slate};
                more << DashKpi{QCoreApplication::translate("DashboardScreen", "Encaissé mois"), DashboardFormat::currency(k.value(u"encaissements_mois"), sym), LucideIcons::coins, DashColors::green};
            }
            if (showDebts)
                more << DashKpi{QCoreApplication::translate("DashboardScreen", "Clients dette"), DashboardFormat::intText(k.value(u"nb_clients_dette")), LucideIcons::userRound, DashColors::red};
            more << DashKpi{QCoreApplication::translate("DashboardScreen", "Boutiques"), DashboardFormat::intText(k.value(u"nb_boutiques")), LucideIcons::store, DashColors::violet};
            more << DashKpi{QCoreApplication::translate("DashboardScreen", "Employés"), DashboardFormat::intText(k.value(u"nb_employes")), LucideIcons::users, DashColors::slate};
            if (canAccessSection(AppSection::invoices))
                more << DashKpi{QCoreApplication::translate("DashboardScreen", "Fact. impayées"), DashboardFormat::intText(k.value(u"nb_factures_impayees")), LucideIcons::fileText, DashColors::amber};
            gap(8);
            QWidget* grid = dashKpiLayout(more, w);
            grid->setObjectName(QStringLiteral("dashboardSecondaryKpis"));
            col->addWidget(grid);
        }
    }

    // 5. Alert summary.
    if (d.totalAlertes > 0 && canAccessSection(AppSection::alerts)) {
        gap(14);
        auto* card = new DashTap(goTo(AppSection::alerts));
        card->setObjectName(QStringLiteral("dashboardAlertSummary"));
        card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#dashboardAlertSummary{background:@amber50;border:1px solid %1;border-radius:16px;}")).arg(dashTint(DashColors::amber, 0.4)));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        row->addWidget(dashIcon(LucideIcons::triangleAlert, 40, 20, DashColors::amber, dashTint(DashColors::amber, 0.15), 12));
        auto* texts = new QVBoxLayout;
        const QString n = QString::number(d.totalAlertes);
        auto* title = dashLabel(n + (d.totalAlertes == 1 ? QCoreApplication::translate("DashboardScreen", " alerte à traiter")
                                                           : QCoreApplication::translate("DashboardScreen", " alertes à traiter")),
                                14, QFont::Bold, DashColors::ink);
        title->setObjectName(QStringLiteral("dashboardAlertTitle"));
        texts->addWidget(title);
        texts->addWidget(dashLabel(QCoreApplication::translate("DashboardScreen", "Stock, expiration ou factures"), 11, QFont::Normal, DashColors::slate));
        row->addLayout(texts, 1);
        row->addWidget(dashIcon(LucideIcons::chevronRight, 20, 16, DashColors::slate, QStringLiteral("transparent"), 0));
        col->addWidget(card);
    }

    // 6. The list sections.
    gap(20);
    struct Section {
        QString key;
        QString title;
        char32_t icon;
        QRgb accent;
        const QList<QJsonObject>* rows;
        bool seeAllAlways;
        AppSection target;
        std::function<DashRow(const QJsonObject&)> row;
        QString empty;
        char32_t emptyIcon;
    };
    auto saleRow = [self, sym](const QJsonObject& r) {
        const qint64 id = parseInt(r.value(u"id"));
        DashRow row{LucideIcons::receipt, QCoreApplication::translate("DashboardScreen", "Vente ") + dashTextOf(r, "sale_number"), dashTextOf(r, "shop_name"),
                    DashboardFormat::currency(r.value(u"total"), sym), DashColors::sky};
        if (id >= 1) row.action = [self, id] { if (self) ScreenRegistry::open(self, Routes::saleDetail, id); };
        return row;
    };
    auto activityRow = [](const QJsonObject& r) {
        return DashRow{ActivityLabels::iconFor(r.value(u"act").toString(), r.value(u"src").toString()),
                       ActivityLabels::action(r.value(u"act").toString()), DashboardFormat::fullName(r),
                       DashboardFormat::dateShort(r.value(u"created_at")), DashColors::violet};
    };
    auto stockRow = [goTo](const QJsonObject& r) {
        DashRow row{LucideIcons::package, dashTextOf(r, "name"), QStringLiteral("SKU ") + dashTextOf(r, "sku"),
                    QCoreApplication::translate("DashboardScreen", "Qty ") + DashboardFormat::quantity(r.value(u"qty")), DashColors::red, DashColors::red};
        row.action = goTo(AppSection::stock);
        return row;
    };
    auto expiryRow = [self, goTo](const QJsonObject& r) {
        const qint64 id = parseInt(r.value(u"product_id"));
        DashRow row{LucideIcons::hourglass, dashTextOf(r, "product_name"), QStringLiteral("Lot ") + dashTextOf(r, "lot_number"),
                    DashboardFormat::dateShort(r.value(u"expiry_date")), DashColors::amber, DashColors::amber};
        row.action = id >= 1 ? std::function<void()>([self, id] { if (self) ScreenRegistry::open(self, Routes::productDetail, id); })
                             : std::function<void()>(goTo(AppSection::alerts));
        return row;
    };
    auto debtRow = [self, sym, goTo](const QJsonObject& r) {
        const qint64 id = parseInt(r.value(u"id"));
        QString name = (r.value(u"first_name").toString() + u' ' + r.value(u"last_name").toString()).trimmed();
        if (name.isEmpty()) name = QCoreApplication::translate("DashboardScreen", "Client");
        DashRow row{LucideIcons::userRound, name, dashTextOf(r, "phone"), DashboardFormat::currency(r.value(u"balance"), sym), DashColors::red, DashColors::red};
        row.action = id >= 1 ? std::function<void()>([self, id] { if (self) ScreenRegistry::open(self, Routes::customerDetail, id); })
                             : std::function<void()>(goTo(AppSection::debts));
        return row;
    };
    auto invoiceRow = [self, sym, goTo](const QJsonObject& r) {
        const qint64 id = parseInt(r.value(u"id"));
        DashRow row{LucideIcons::fileText, QCoreApplication::translate("DashboardScreen", "Facture ") + dashTextOf(r, "invoice_number"),
                    QCoreApplication::translate("DashboardScreen", "Échéance ") + DashboardFormat::dateShort(r.value(u"due_date")),
                    DashboardFormat::currency(r.value(u"total"), sym), DashColors::indigo, DashColors::indigo,
                    QCoreApplication::translate("DashboardScreen", "En attente")};
        row.action = id >= 1 ? std::function<void()>([self, id] { if (self) ScreenRegistry::open(self, Routes::invoiceDetail, id); })
                             : std::function<void()>(goTo(AppSection::invoices));
        return row;
    };
    QList<Section> sections;
    if (canAccessSection(AppSection::sales))
        sections << Section{"sales", QCoreApplication::translate("DashboardScreen", "Dernières ventes"), LucideIcons::receipt, DashColors::sky, &d.recentSales, false,
                            AppSection::sales, saleRow, QCoreApplication::translate("DashboardScreen", "Aucune vente récente."), LucideIcons::receipt};
    if (canAccessSection(AppSection::activity))
        sections << Section{"activity", QCoreApplication::translate("DashboardScreen", "Activité récente"), LucideIcons::history, DashColors::violet, &d.recentActivity, false,
                            AppSection::activity, activityRow, QCoreApplication::translate("DashboardScreen", "Aucune activité récente."), LucideIcons::history};
    if (canAccessSection(AppSection::alerts) || canAccessSection(AppSection::stock))
        sections << Section{"stock", QCoreApplication::translate("DashboardScreen", "Alertes stock"), LucideIcons::package, DashColors::red, &d.stockAlerts, false,
                            AppSection::alerts, stockRow, QCoreApplication::translate("DashboardScreen", "Aucune alerte stock."), LucideIcons::package};
    if (canAccessSection(AppSection::alerts))
        sections << Section{"expiry", QCoreApplication::translate("DashboardScreen", "Alertes expiration"), LucideIcons::hourglass, DashColors::amber, &d.expiryAlerts, false,
                            AppSection::alerts, expiryRow, QCoreApplication::translate("DashboardScreen", "Aucune alerte expiration."), LucideIcons::hourglass};
    if (showDebts)
        sections << Section{"debts", QCoreApplication::translate("DashboardScreen", "Dettes clients"), LucideIcons::wallet, DashColors::red, &d.customerDebts, true,
                            AppSection::debts, debtRow, {}, LucideIcons::wallet};
    if (canAccessSection(AppSection::invoices))
        sections << Section{"invoices", QCoreApplication::translate("DashboardScreen", "Factures en attente"), LucideIcons::fileText, DashColors::indigo, &d.overdueInvoices, false,
                            AppSection::invoices, invoiceRow, QCoreApplication::translate("DashboardScreen", "Aucune facture en attente."), LucideIcons::fileText};
    for (int si = 0; si < sections.size(); ++si) {
        const Section& s = sections[si];
        const bool isOpen = isSectionOpen(s.key);
        const int count = int(s.rows->size());
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("dashboardSection_") + s.key);
        card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#%1{background:@white;border-radius:16px;border:1px solid %2;}"))
                                .arg(card->objectName(), isOpen ? dashTint(s.accent, 0.35) : CorvantaStyle::themed(QStringLiteral("@slate200"))));
        auto* v = new QVBoxLayout(card);
        v->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::md);
        v->setSpacing(CorvantaSpace::s);
        const QString key = s.key;
        auto* header = new DashTap([self, key] {
            if (self) self->toggleSection(key);
        });
        header->setObjectName(QStringLiteral("dashboardSectionToggle_") + s.key);
        auto* hr = new QHBoxLayout(header);
        hr->setContentsMargins(0, 0, 0, 0);
        hr->addWidget(dashIcon(s.icon, 34, 17, s.accent, dashTint(s.accent, 0.12)));
        auto* ht = new QVBoxLayout;
        ht->setSpacing(0);
        ht->addWidget(dashLabel(s.title, 14, QFont::Bold, DashColors::ink));
        if (count > 0) {
            auto* cl = dashLabel(countLine(count), 11, QFont::Normal, DashColors::slate);
            cl->setObjectName(QStringLiteral("dashboardSectionCount"));
            ht->addWidget(cl);
        }
        hr->addLayout(ht, 1);
        if (s.seeAllAlways || count > 0) {
            auto* seeAll = new QPushButton(QCoreApplication::translate("DashboardScreen", "Tout voir"));
            seeAll->setObjectName(QStringLiteral("dashboardSeeAll_") + s.key);
            seeAll->setFlat(true);
            seeAll->setCursor(Qt::PointingHandCursor);
            seeAll->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;background:transparent;}").arg(dashHex(s.accent)));
            const AppSection target = s.target;
            connect(seeAll, &QPushButton::clicked, this, [self, target] {
                if (self) self->go(target);
            });
            hr->addWidget(seeAll);
        }
        hr->addWidget(dashIcon(isOpen ? LucideIcons::chevronUp : LucideIcons::chevronDown, 20, 16, DashColors::slate, QStringLiteral("transparent"), 0));
        v->addWidget(header);
        if (isOpen) {
            if (s.rows->isEmpty()) {
                if (s.key == u"debts") {
                    const qint64 debtors = parseInt(k.value(u"nb_clients_dette"));
                    const QString text = outstanding <= 0
                                             ? QCoreApplication::translate("DashboardScreen", "Aucune dette client enregistrée.")
                                             : QCoreApplication::translate("DashboardScreen", "Encours total : ") +
                                                   DashboardFormat::currency(QJsonValue(outstanding), sym) + QStringLiteral(" (") + QString::number(debtors) +
                                                   (debtors == 1 ? QCoreApplication::translate("DashboardScreen", " client)") : QCoreApplication::translate("DashboardScreen", " clients)"));
                    auto* box = new QLabel(text);
                    box->setObjectName(QStringLiteral("dashboardDebtsSummary"));
                    box->setWordWrap(true);
                    box->setStyleSheet(outstanding > 0 ? CorvantaStyle::themed(QStringLiteral("background:@amber100;color:@amber800;border-radius:12px;padding:@space.smPlus;"))
                                                       : CorvantaStyle::themed(QStringLiteral("background:@slate100;color:@slate600;border-radius:12px;padding:@space.smPlus;")));
                    v->addWidget(box);
                } else {
                    v->addWidget(dashEmptyInline(s.empty, s.emptyIcon));
                }
            } else {
                for (const QJsonObject& r : *s.rows) v->addWidget(dashRowTile(s.row(r)));
            }
        }
        col->addWidget(card);
        if (si + 1 < sections.size()) gap(12);
    }
    col->addStretch();
    QWidget* old = scroll_->takeWidget();
    scroll_->setWidget(page);
    if (old) old->deleteLater();
}

void registerDashboardScreens() {
    ScreenRegistry::section(AppSection::dashboard, [](const SectionContext& ctx) -> QWidget* {
        return new DashboardScreen(ctx.navigate);
    });
}
