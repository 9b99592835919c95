#pragma once

// The console's first section: the service-wide indicators, freshness
// banner, six indicator tiles, shortcuts, five chart cards and three lists
// of recent events. Every tile, shortcut and "Voir tout" switches the
// section through onSelect; nothing here opens a single record.
//
// A record page (loader, error with Retry, F5 and refresh, hero and figure
// strip for the two money figures); the rest is built anew from every answer.
// Object names: platformDashboard (with the record page's names),
// platformDashboardLive, platformDashboardAlertsChip, platformDashboardDonuts (the pair), platformKpi<i> (a tile,
// its value platformKpiValue), platformQuickAction, platformRevenueBadge,
// platformRecent<Payments|Alerts|Enterprises> with List (a card column), Empty and All.

#include "app/kit/record_page.h"
#include "superadmin/registry/platform_sections.h"
#include "superadmin/services/platform_dashboard_api.h"

#include <QPointer>
#include <optional>

class QBoxLayout;

// "12,3 k €": the revenue badge, or none when the total is not above 0.
std::optional<QString> platformRevenueBadge(const PlatformDashboardData& data);
// Whether the two donuts stand side by side at that available width.
inline bool platformDonutsSideBySide(int availableWidth) { return availableWidth >= 520; }

class PlatformDashboardScreen : public RecordPage {
    Q_OBJECT
public:
    explicit PlatformDashboardScreen(PlatformSelect onSelect, QWidget* parent = nullptr);

    const std::optional<QString>& error() const { return error_; }
    const std::optional<PlatformDashboardData>& data() const { return data_; }
    void load() { reload(); }

protected:
    void startLoad(int generation) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void go(PlatformSection section);
    QWidget* buildContent(const PlatformDashboardData& d);
    void placeDonuts();

    PlatformSelect onSelect_;
    std::optional<QString> error_;
    std::optional<PlatformDashboardData> data_;
    QPointer<QWidget> content_;
    QBoxLayout* donutRow_ = nullptr;
};
