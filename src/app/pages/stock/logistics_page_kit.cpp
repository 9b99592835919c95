#include "app/pages/stock/logistics_page_kit.h"

#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {
const char* const kLogisticsPushedProperty = "logisticsPushedPage";

QColor logisticsInk() { return CorvantaRole::color(CorvantaRole::textPrimary); }
QColor logisticsMuted() { return CorvantaRole::color(CorvantaRole::textMuted); }

CorvantaDecoration logisticsCardLook(double radius = CorvantaShape::card) {
    CorvantaDecoration d = CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), radius);
    d.withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1).withShadow(CorvantaPalette::withAlpha(CorvantaPalette::slate900, 14), 12, 4);
    return d;
}

QWidget* logisticsPushedAncestor(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kLogisticsPushedProperty).toBool()) return w;
    return nullptr;
}

} // namespace

void pushLogisticsPage(QWidget* from, QWidget* page, std::function<void()> onPopped) {
    if (!page) return;
    page->setProperty(kLogisticsPushedProperty, true);
    PageStack::push(from, page, std::move(onPopped));
}

void popLogisticsPage(QWidget* inside) {
    if (QWidget* page = logisticsPushedAncestor(inside)) PageStack::pop(page);
}

// ---------------------------------------------------------------- hub tile

LogisticsHubTile::LogisticsHubTile(char32_t icon, const Tr3& title, const Tr3& subtitle, QColor accent,
                                   std::function<void()> onTap, QWidget* parent)
    : CorvantaTapBox(logisticsCardLook(18), parent), title_(title), subtitle_(subtitle) {
    auto* square = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accent.rgba(), 0.12), 14));
    square->setLayout(columnLayout({corvantaIcon(icon, 24, accent)}, 0, {12, 12, 12, 12}));
    square->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleText_ = new CorvantaText(title.text(), CorvantaType::font(TypeStyle::headline), logisticsInk());
    titleText_->setMaxLines(2);
    subtitleText_ = new CorvantaText(subtitle.text(), CorvantaType::font(TypeStyle::caption), logisticsMuted());
    subtitleText_->setMaxLines(3);
    auto* open = new CorvantaText(QCoreApplication::translate("LogisticsPageKit", "Ouvrir"), CorvantaType::font(TypeStyle::label), accent);
    open->setObjectName(QStringLiteral("logisticsHubTileOpen"));
    setLayout(columnLayout({layoutItem(square, 0, Qt::AlignLeft), layoutStretch(), layoutSpace(CorvantaSpace::sm), titleText_,
                            layoutSpace(4), subtitleText_, layoutSpace(CorvantaSpace::sm),
                            rowLayout({open, layoutSpace(4), corvantaIcon(LucideIcons::arrowRight, 14, accent), layoutStretch()})},
                           0, {16, 16, 16, 16}));
    connect(this, &CorvantaTapBox::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap(); // a light haptic tap has no desktop form
    });
}

void LogisticsHubTile::changeEvent(QEvent* e) {
    CorvantaTapBox::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        titleText_->setText(title_.text());
        subtitleText_->setText(subtitle_.text());
        if (auto* open = findChild<CorvantaText*>(QStringLiteral("logisticsHubTileOpen"))) open->setText(QCoreApplication::translate("LogisticsPageKit", "Ouvrir"));
    }
}

// ---------------------------------------------------------------- statistics

namespace {
QWidget* logisticsMiniStat(const CorvantaStatItem& item) {
    auto* tile = new CorvantaBox(logisticsCardLook());
    tile->setObjectName(QStringLiteral("miniStat"));
    auto* label = new CorvantaText(item.label, CorvantaType::font(TypeStyle::caption), logisticsMuted());
    label->setMaxLines(2);
    auto* value = new CorvantaText(item.value, CorvantaType::font(TypeStyle::title2), item.color);
    value->setObjectName(QStringLiteral("miniStatValue"));
    value->setMaxLines(1);
    tile->setLayout(columnLayout({label, layoutSpace(4), value}, 0, {14, 12, 14, 12}));
    return tile;
}
} // namespace

LogisticsStatsGrid::LogisticsStatsGrid(const QList<CorvantaStatItem>& items, double minTileWidth, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("statsGrid"));
    QList<QWidget*> tiles;
    for (const CorvantaStatItem& it : items) tiles << logisticsMiniStat(it);
    setLayout(columnLayout({new AdaptiveWrapGrid(tiles, minTileWidth, 10, 10)}));
}

// ---------------------------------------------------------------- module page

ListScreen<QJsonObject>::Setup logisticsListSetup(const QString& name, const Tr3& searchHint, char32_t emptyIcon) {
    ListScreen<QJsonObject>::Setup s;
    s.name = name;
    s.showHeader = false;
    s.wholeList = true;
    s.search = searchHint;
    s.emptyIcon = emptyIcon;
    s.id = [](const QJsonObject& o) { return ApiRead::wholeNumber(o.value("id")).value_or(0); };
    return s;
}

PageResult<QJsonObject> logisticsRows(const std::optional<QString>& error, const QList<QJsonObject>& rows, const QString& fallback) {
    PageResult<QJsonObject> page;
    if (error) page.error = error->isEmpty() && !fallback.isEmpty() ? fallback : *error;
    else page.rows = rows;
    return page;
}

LogisticsAsking::LogisticsAsking(QObject* receiver) : list_(qobject_cast<ListScreenBase*>(receiver)) {
    if (list_) generation_ = list_->controller()->generation();
}

bool LogisticsAsking::isLatest() const { return list_ && list_->controller()->generation() == generation_; }

namespace {
RecordPage::Setup logisticsModuleSetup(const LogisticsModulePage::Config& c) {
    RecordPage::Setup s;
    s.name = c.name;
    s.fallbackTitle = c.title;
    s.loadError = Tr3("LogisticsPageKit", "Chargement impossible.");
    s.heroTitle = c.title;
    s.heroSubtitle = c.subtitle;
    for (const QColor& colour : c.gradient.colors) s.heroColors << colour.rgba();
    s.accent = c.accent.rgba();
    s.search = c.searchHint;
    s.onSearch = c.onSearchChanged;
    s.sectionTitle = c.sectionTitle;
    if (!c.fabLabel.isEmpty() && c.onFab) s.floating = RecordPage::Floating{c.fabLabel, c.fabIcon, c.onFab};
    s.content = c.content;
    s.load = c.load;
    return s;
}
} // namespace

LogisticsModulePage::LogisticsModulePage(const Config& config, QWidget* parent) : RecordPage(logisticsModuleSetup(config), parent) {}

void LogisticsModulePage::setState(const State& state) {
    QList<ListKpi> figures;
    for (const CorvantaStatItem& it : state.stats) figures << ListKpi{Tr3::untranslated(it.label), it.value, 0, it.color.rgba()};
    setFigures(figures);
    setCount(state.sectionCount);
}
