#pragma once

// Goods received notes: the list with its counters, chips and search, the
// receipt of a sent or partly received purchase order (order, then the
// received quantities), and one receipt's page with its validation.
#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class CorvantaButton;
class CorvantaModalRoute;
class CorvantaText;
class KitChip;
class QLineEdit;
template <typename T>
class CorvantaSelectField;

class GrnScreen : public QWidget {
    Q_OBJECT
public:
    explicit GrnScreen(QWidget* parent = nullptr);
    // The records of `status` ("all" or empty: every one) whose texts hold the query.
    static QList<QJsonObject> filter(const QList<QJsonObject>& items, const QString& status, const QString& query);
    static Tone statusTone(const QJsonValue& status);
    void load();
    // The creation: eligible purchase orders first, then the quantities.
    void create();
    void openCreateLines(qint64 purchaseOrderId);
    ListScreen<QJsonObject>* page() const { return list_; }
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void refresh();
    bool choosing_ = false;
    ListScreen<QJsonObject>* list_;
};

// The received quantities of an order's open lines, and the receiving warehouse.
class GrnCreateSheet : public QWidget {
    Q_OBJECT
public:
    struct Line {
        qint64 purchaseOrderItemId = 0;
        QString productName;
        qint64 expected = 0;
        QLineEdit* received = nullptr;
    };
    GrnCreateSheet(CorvantaModalRoute* route, qint64 purchaseOrderId, const QString& orderNumber,
                   const QList<QJsonObject>& lines, const QList<QJsonObject>& warehouses);
    // Opens the sheet; done(true) after a receipt was created.
    static CorvantaModalRoute* open(QWidget* context, qint64 purchaseOrderId, const QString& orderNumber,
                                    const QList<QJsonObject>& lines, const QList<QJsonObject>& warehouses,
                                    std::function<void(std::optional<bool>)> done);
    void save();
    bool isSaving() const { return saving_; }

private:
    CorvantaModalRoute* route_;
    qint64 purchaseOrderId_;
    QList<Line> lines_;
    std::optional<qint64> warehouseId_;
    bool saving_ = false;
    CorvantaText* error_;
    CorvantaButton* submit_;
};

class GrnDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit GrnDetailScreen(qint64 id, QWidget* parent = nullptr);
    static void open(QWidget* from, qint64 id, std::function<void()> closed = {});
    void load(std::function<void()> then = {});
    // Validates the draft receipt once the user confirmed.
    void complete();
    bool isCompleting() const { return completing_; }
    const std::optional<QJsonObject>& receipt() const { return receipt_; }
    ListScreen<QJsonObject>* page() const { return lines_; }

private:
    void refresh();
    void validateConfirmed();
    void offerPutaway(qint64 listId);
    qint64 id_;
    std::optional<QJsonObject> receipt_;
    std::optional<QJsonObject> putaway_;
    std::function<void()> afterLoad_;
    bool completing_ = false;
    CorvantaButton* validate_;
    CorvantaButton* openPutaway_;
    ListScreen<QJsonObject>* lines_ = nullptr;
};
