#pragma once

// Label sheets: the A4 batches the backend generates, with their counters,
// search, detail sheet, print and share, and the sheet that composes a new
// batch from searched products.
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
class QTimer;
class QVBoxLayout;

class LabelBatchesScreen : public QWidget {
    Q_OBJECT
public:
    explicit LabelBatchesScreen(QWidget* parent = nullptr);
    static QString typeLabel(const QJsonValue& type);
    static Tone typeTone(const QJsonValue& type);
    // "dd/MM/yyyy HH:mm" of an ISO date and time (a space for the T), as it
    // stands when it does not parse, "—" when missing or empty.
    static QString formatDate(const QJsonValue& value);
    // The label count: the whole number of "items_count", 0 for 12.5 or "12.0".
    static qint64 labelCount(const QJsonObject& batch);
    static QList<QJsonObject> filter(const QList<QJsonObject>& batches, const QString& query);
    // The file a batch is shared as: its number, "labels" without one, "etiquettes" for an empty one.
    static QString shareFileName(const QJsonObject& batch);

    void load();
    void openDetail(const QJsonObject& batch);
    void openCreate();
    void printBatch(qint64 id, const QString& name);
    void shareBatch(qint64 id, const QString& name);
    bool isBusy() const { return busy_; }
    ListScreen<QJsonObject>* page() const { return list_; }
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void refresh();
    void setBusy(bool busy);
    QJsonObject templates_;
    bool busy_ = false;
    ListScreen<QJsonObject>* list_;
};

// Composes a batch: label type, layout, products picked from a search with
// 1 to 100 labels each; closes with true once the backend made it.
class CreateLabelBatchSheet : public QWidget {
    Q_OBJECT
public:
    struct Pick {
        qint64 productId = 0;
        QString name;
        QString sku;
        int quantity = 1;
    };
    CreateLabelBatchSheet(CorvantaModalRoute* route, const QJsonObject& templates);
    static CorvantaModalRoute* open(QWidget* context, const QJsonObject& templates, std::function<void(std::optional<bool>)> done);
    // The layouts offered: the backend's templates in their order, else the three defaults.
    static QList<QPair<QString, QString>> layouts(const QJsonObject& templates);

    void search(const QString& text);
    void toggle(const QJsonObject& product);
    void changeQuantity(qint64 productId, int delta);
    void remove(qint64 productId);
    void submit();
    const QList<Pick>& picks() const { return picks_; }
    QString labelType() const { return labelType_; }
    QString templateId() const { return templateId_; }
    void setLabelType(const QString& type);
    void setTemplate(const QString& id);

private:
    void rebuildPicks();
    void rebuildResults();
    void refreshControls();
    CorvantaModalRoute* route_;
    QList<QPair<QString, QString>> layouts_;
    QString labelType_ = QStringLiteral("price");
    QString templateId_ = QStringLiteral("a4_3x8");
    QList<Pick> picks_;
    QList<QJsonObject> results_;
    bool searching_ = false;
    bool submitting_ = false;
    int searchGeneration_ = 0;
    QLineEdit* searchField_;
    QTimer* debounce_;
    QList<QPair<QString, KitChip*>> typeChips_;
    QList<QPair<QString, KitChip*>> layoutChips_;
    CorvantaText* picksTitle_;
    QVBoxLayout* picksColumn_;
    QVBoxLayout* resultsColumn_;
    CorvantaText* error_;
    CorvantaButton* generate_;
};
