#pragma once

// The console's tenant list: four counters, a search sent on Enter or the
// refresh button, status and sector chips from the answer, cards paged by 20
// as the scroll nears the end, and the detail page, after which a change
// reloads from page 1.

#include "app/kit/latest_request.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;

class EnterprisesScreen : public QWidget {
    Q_OBJECT
public:
    explicit EnterprisesScreen(QWidget* parent = nullptr);

    void load();
    bool isLoading() const { return loading_; }
    bool isLoadingMore() const { return loadingMore_; }
    int page() const { return page_; }
    const QList<QJsonObject>& items() const { return items_; }
    const std::optional<QString>& error() const { return error_; }
    // The next page when the scroll is within 240 px of the end.
    void onScroll();

private:
    void loadMore();
    void render();
    void renderOptions();
    void openDetail(const QJsonObject& item);
    QWidget* card(const QJsonObject& item);
    int totalPages() const;

    QLineEdit* search_;
    QScrollArea* scroll_;
    QVBoxLayout* body_;
    QHBoxLayout* statsRow_;
    QWidget* statusRow_;
    QWidget* sectorRow_;
    QList<QJsonObject> items_;
    QJsonObject stats_, pagination_;
    QList<QJsonObject> statuses_, sectors_;
    QString status_, sector_;
    bool loading_ = true;
    bool loadingMore_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    LatestRequest latest_;
};
