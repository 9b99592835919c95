#pragma once

// The console's first section: the service-wide indicators, freshness
// banner, six indicator tiles, shortcuts, five chart cards and three lists
// of recent events. Every tile, shortcut and "Voir tout" switches the
// section through onSelect; nothing here opens a single record.

#include "app/kit/latest_request.h"
#include "superadmin/registry/platform_sections.h"
#include "superadmin/services/platform_dashboard_api.h"

#include <QWidget>

class QScrollArea;
class QStackedLayout;

// "12,3 k €": the revenue badge, or none when the total is not above 0.
std::optional<QString> platformRevenueBadge(const PlatformDashboardData& data);
// The first 10 characters of a timestamp, the whole of a shorter text, "—" for none.
QString platformShortDate(const std::optional<QString>& value);
// Whether the two donuts stand side by side at that available width.
inline bool platformDonutsSideBySide(int availableWidth) { return availableWidth >= 520; }

class PlatformDashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformDashboardScreen(PlatformSelect onSelect, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<PlatformDashboardData>& data() const { return data_; }
    void load();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void go(PlatformSection section);
    void render();
    QWidget* buildContent(const PlatformDashboardData& d);
    QWidget* buildError(const QString& text);

    PlatformSelect onSelect_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<PlatformDashboardData> data_;
    QStackedLayout* stack_;
    QWidget* spinner_;
    QWidget* view_ = nullptr;
    class QBoxLayout* donutRow_ = nullptr;
    LatestRequest latest_;
};
