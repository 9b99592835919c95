#pragma once

// Put-away lists: the lists made by validated receipts, and one list whose
// lines are put into bins (a tap), moved to another bin (a long press or the
// context menu), then completed.
#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class CorvantaButton;
class KitChip;
class QTimer;

class PutawayScreen : public QWidget {
    Q_OBJECT
public:
    explicit PutawayScreen(QWidget* parent = nullptr);
    // The records of `status` ("all" or empty: every one) whose texts hold the query.
    static QList<QJsonObject> filter(const QList<QJsonObject>& items, const QString& status, const QString& query);
    static Tone statusTone(const QJsonValue& status);
    void load();
    ListScreen<QJsonObject>* page() const { return list_; }
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void refresh();
    ListScreen<QJsonObject>* list_;
};

class PutawayDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit PutawayDetailScreen(qint64 id, QWidget* parent = nullptr);
    static void open(QWidget* from, qint64 id, std::function<void()> closed = {});
    void load();
    // One action of the list ("start", "put_item", "reassign_bin", "complete").
    void action(const QString& action, std::optional<qint64> binId = std::nullopt, std::optional<qint64> itemId = std::nullopt);
    void tapLine(int row);
    void changeBin(int row);
    bool isBusy() const { return busy_; }
    bool isActive() const;
    ListScreen<QJsonObject>* page() const { return rows_; }
    static bool isPutAway(const QJsonObject& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    qint64 id_;
    std::optional<QJsonObject> list_;
    QList<QJsonObject> bins_;
    std::optional<QJsonObject> progress_;
    bool busy_ = false;
    CorvantaButton* start_;
    CorvantaButton* complete_;
    ListScreen<QJsonObject>* rows_ = nullptr;
    QTimer* hold_;
    int heldRow_ = -1;
    bool holdFired_ = false;
};
