#pragma once

// The console's platform alerts: counters by type, search on Enter, read and
// severity chips, cards paged by 20, one alert's sheet (read marks, delete,
// the enterprise's page) and the creation sheet. "Tout lire" names what it
// marks: the type and severity filters, or every alert.

#include "app/kit/latest_request.h"
#include "superadmin/services/platform_support_api.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The question of "Tout lire" for the current filters (labels as the chips show them).
QString platformAlertsMarkAllText(const QString& typeLabel, const QString& severityLabel);
// The card's date: local "dd/MM/yyyy HH:mm", else the text cut to 10 characters.
QString platformAlertsCardDate(const QJsonValue& createdAt);

class PlatformAlertsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformAlertsScreen(QWidget* parent = nullptr);

    void load();
    void onScroll();
    bool isLoading() const { return loading_; }
    const QList<QJsonObject>& items() const { return items_; }
    void tapTypeTile(const QString& type);
    void tapUnreadTile();
    void markAllRead();
    void markOneRead(const QJsonObject& alert);
    void openAlert(const QJsonObject& alert);
    void openCreate();

private:
    void loadMore();
    void render();
    int totalPages() const;
    PlatformAlertsQuery query(int page) const;
    QString labelOf(const char* list, const QString& value) const;

    QLineEdit* search_;
    QScrollArea* scroll_;
    QLabel* unreadPill_;
    QPushButton* markAll_;
    QHBoxLayout *tiles_, *readChips_, *severityChips_;
    QVBoxLayout* body_;
    QList<QJsonObject> items_;
    QJsonObject stats_, pagination_, filters_;
    QString type_, severity_, read_;
    bool loading_ = true, loadingMore_ = false, markingAll_ = false, creating_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    LatestRequest latest_;
};
