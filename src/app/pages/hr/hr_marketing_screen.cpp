#include "app/pages/hr/hr_marketing_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

struct HrTile {
    QString key;
    Tr3 title;
    Tr3 subtitle;
    char32_t icon;
    QRgb color;
};

QList<HrTile> hrTiles() {
    return {{QStringLiteral("time"), Tr3("HrMarketingScreen", "Pointage"), Tr3("HrMarketingScreen", "Entrée / sortie"),
             LucideIcons::clock, CorvantaPalette::indigo600},
            {QStringLiteral("leave"), Tr3("HrMarketingScreen", "Congés"), Tr3("HrMarketingScreen", "Demandes & validation"),
             LucideIcons::calendar, CorvantaPalette::sky500},
            {QStringLiteral("commissions"), Tr3("HrMarketingScreen", "Commissions"),
             Tr3("HrMarketingScreen", "Suivi & paiements"), LucideIcons::percent, CorvantaPalette::amber500},
            {QStringLiteral("loyalty"), Tr3("HrMarketingScreen", "Fidélité"), Tr3("HrMarketingScreen", "Programme clients"),
             LucideIcons::gift, CorvantaPalette::violet600},
            {QStringLiteral("campaigns"), Tr3("HrMarketingScreen", "Campagnes"), Tr3("HrMarketingScreen", "SMS & email"),
             LucideIcons::megaphone, CorvantaPalette::emerald500}};
}

QWidget* hrTilesColumn(std::function<void(const QString&)> opened) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    for (const HrTile& t : hrTiles()) {
        auto* b = new CorvantaButton(t.title.text() + QStringLiteral("  —  ") + t.subtitle.text(), CorvantaButton::Look::tonal, QColor::fromRgba(t.color));
        b->setObjectName(QStringLiteral("hrTile_") + t.key);
        b->setLeadingIcon(t.icon, 20);
        b->setMetrics(56, 16, CorvantaFontSize::headline);
        QObject::connect(b, &QPushButton::clicked, b, [opened, key = t.key] { opened(key); });
        col->addWidget(b);
    }
    return w;
}

QWidget* hrWithBack(QWidget* content, const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name + QStringLiteral("Page"));
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                                    CorvantaRole::color(CorvantaRole::surfacePage), 10);
    back->setObjectName(name + QStringLiteral("Back"));
    QPointer<QWidget> self(page);
    QObject::connect(back, &QToolButton::clicked, page, [self] {
        if (self) PageStack::pop(self);
    });
    page->setLayout(columnLayout({layoutHost(rowLayout({back, layoutStretch()}, 0, {16, 12, 16, 0})), layoutItem(content, 1)}));
    return page;
}

} // namespace

HrMarketingScreen::HrMarketingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hrMarketing"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lgPlus, CorvantaSpace::xl, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::md);
    auto* title = new QLabel(QCoreApplication::translate("HrMarketingScreen", "RH & Marketing"));
    title->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:800;").arg(CorvantaFontSize::heroTitle));
    auto* sub = new QLabel(QCoreApplication::translate("HrMarketingScreen", "Pointage, congés, commissions et campagnes"));
    sub->setWordWrap(true);
    col->addWidget(title);
    col->addWidget(sub);
    QPointer<HrMarketingScreen> self(this);
    col->addWidget(hrTilesColumn([self](const QString& key) {
        if (self) openTool(self, key);
    }));
    col->addStretch(1);
}

void HrMarketingScreen::openSheet(QWidget* context) {
    QPointer<QWidget> from(context);
    Sheet::open<QString>(context, Sheet::Kind::picker, [](CorvantaModalRoute* route) -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("hrMarketingSheet"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        auto* title = new QLabel(QCoreApplication::translate("HrMarketingScreen", "RH & Marketing"));
        title->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:800;").arg(CorvantaFontSize::figure));
        col->addWidget(title);
        col->addWidget(hrTilesColumn([route](const QString& key) { route->close(key); }));
        return w;
    }, std::function<void(std::optional<QString>)>([from](std::optional<QString> key) {
        // The sheet is closed before the tool opens over the screen below it.
        if (from && key) openTool(from, *key);
    }));
}

void HrMarketingScreen::openTool(QWidget* from, const QString& key) {
    if (key == u"loyalty") {
        ScreenRegistry::open(from, Routes::loyalty);
        return;
    }
    QWidget* content = nullptr;
    if (key == u"time") content = hr_tools::timeEntries();
    else if (key == u"leave") content = hr_tools::leaveRequests();
    else if (key == u"commissions") content = hr_tools::commissions();
    else if (key == u"campaigns") content = hr_tools::campaigns();
    if (!content) return;
    PageStack::push(from, hrWithBack(content, content->objectName()));
}

void registerHrScreens() {
    ScreenRegistry::section(AppSection::hrMarketing, [](const SectionContext&) -> QWidget* { return new HrMarketingScreen; });
    ScreenRegistry::form(QStringLiteral("campaignForm"), [] { return hr_tools::campaignFormSpec(); });
}
