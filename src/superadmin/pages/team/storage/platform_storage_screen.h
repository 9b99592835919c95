#pragma once

// Storage by tenant (section storageQuota): platform-wide counters, a
// search on Enter, flag chips, tenants by usage paged by 30, the recompute of
// every counter, and one tenant's files sheet.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

template <class Row>
class ListScreen;
class CorvantaModalRoute;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TeamOptionChips;

class PlatformStorageScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformStorageScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    void recalcAll();
    // The share of the quota as shown: rounded, halves away from zero, and " %".
    static QString percentText(const QJsonValue& percent);
    // The bar's fill, kept within 0 and 1.
    static double fill(const QJsonValue& percent);

private:
    struct State;
    std::shared_ptr<State> state_;
    ListScreen<QJsonObject>* list_;
};

// One tenant's stored files: usage, the counter's recompute, a search and
// entity-type chips, 40 files a page behind "Charger plus", and deletion.
class StorageEnterpriseDetailSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* from, qint64 enterpriseId, const QJsonObject& row, const QJsonObject& filters,
                                    std::function<void()> onChanged);
    StorageEnterpriseDetailSheet(CorvantaModalRoute* route, qint64 enterpriseId, const QJsonObject& row,
                                 const QJsonObject& filters, std::function<void()> onChanged);
    // A picture: an "image/" type, or a path holding ".png" or ".jpg" (exact case).
    static bool isPicture(const QJsonObject& file);
    void load();
    void loadMore();
    void recalc();
    void confirmDelete(const QJsonObject& file);
    int fileCount() const { return int(files_.size()); }

private:
    void renderTop();
    void renderFiles();
    void runAction(const QString& action, std::optional<qint64> id, std::optional<qint64> enterpriseId, const QString& fallback);
    CorvantaModalRoute* route_;
    qint64 enterpriseId_;
    QJsonObject enterprise_, filters_;
    std::function<void()> onChanged_;
    QList<QJsonObject> files_;
    QJsonObject pagination_;
    QString entityType_;
    bool loading_ = true, loadingMore_ = false, busy_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    int generation_ = 0;
    QWidget* top_;
    QLineEdit* search_;
    TeamOptionChips* chips_;
    QVBoxLayout* files_box_;
    QPushButton* recalc_;
};
