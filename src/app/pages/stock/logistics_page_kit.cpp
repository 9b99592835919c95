/*
 * Opens and closes logistics pages, prepares a list's setup and result, tells whether a list's
 * answer is still current, and feeds a module page. An opened page carries a marker property,
 * which is how closing finds it again from a widget inside it. The module page hands its
 * configuration to RecordPage at construction and later passes on only figures and a count.
 */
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

// The walk starts at the widget itself, so passing the pushed page works as well as passing a
// child; the nearest marked one wins.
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

// ---------------------------------------------------------------- module page

ListScreen<QJsonObject>::Setup logisticsListSetup(const QString& name, const Tr3& searchHint, char32_t emptyIcon) {
    ListScreen<QJsonObject>::Setup s;
    s.name = name;
    s.showHeader = false;
    s.wholeList = true;
    s.search = searchHint;
    s.emptyIcon = emptyIcon;
    // Records without a whole-number id all get 0 and so share one key.
    s.id = [](const QJsonObject& o) { return ApiRead::wholeNumber(o.value("id")).value_or(0); };
    return s;
}

PageResult<QJsonObject> logisticsRows(const std::optional<QString>& error, const QList<QJsonObject>& rows, const QString& fallback) {
    PageResult<QJsonObject> page;
    // An empty error with the fallback "Hors ligne" gives "Hors ligne"; with an empty fallback the
    // error stays set, only blank.
    if (error) page.error = error->isEmpty() && !fallback.isEmpty() ? fallback : *error;
    else page.rows = rows;
    return page;
}

// Has to be built when the load is asked for, because isLatest() compares the generation taken
// here with the later one.
LogisticsAsking::LogisticsAsking(QObject* receiver) : list_(qobject_cast<ListScreenBase*>(receiver)) {
    if (list_) generation_ = list_->controller()->generation();
}

// Also false when the receiver was no list or has since been destroyed, as list_ is then null.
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
    // A label without an action, or an action without a label, gives no floating button.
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
