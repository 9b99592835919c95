#pragma once

// The enterprise's warehouses: counters, a search, status and type chips, a
// card per warehouse opening its detail, and the creation form.
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/record_page.h"
#include "app/kit/tr3.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class KitChip;

class WarehousesScreen : public QWidget {
    Q_OBJECT
public:
    explicit WarehousesScreen(QWidget* parent = nullptr);

    // The warehouse types with their labels; "all" first, the filter value.
    static QList<QPair<QString, Tr3>> typeOptions();
    // The label of a type; a missing or unknown type is "Local".
    static QString typeLabel(const QJsonValue& type);
    static QRgb typeColor(const QJsonValue& type);
    static QList<QJsonObject> filter(const QList<QJsonObject>& items, const QString& status, const QString& type,
                                     const QString& query);
    // The creation form with the known shops (no shop field without any).
    static FormSpec createForm(const QList<QJsonObject>& shops);

    void load();
    ListScreen<QJsonObject>* page() const { return list_; }
    const QList<QJsonObject>& shops() const { return shops_; }

    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void refresh();
    void create();
    void open(const QJsonObject& warehouse);
    QList<QJsonObject> shops_;
    QString type_ = QStringLiteral("all");
    QString status_ = QStringLiteral("all");
    ListScreen<QJsonObject>* list_;
    QList<QPair<QString, KitChip*>> statusChips_;
    QList<QPair<QString, KitChip*>> typeChips_;
};

// One warehouse: summary, counters, its bins and its stock lines in two tabs,
// the bin forms and the warehouse's edit form. Texts are French everywhere.
class WarehouseDetailScreen : public RecordPage {
    Q_OBJECT
public:
    WarehouseDetailScreen(qint64 id, QList<QJsonObject> shops, QWidget* parent = nullptr);
    // Pushes the page; closed runs when it has been closed.
    static void open(QWidget* from, qint64 id, const QList<QJsonObject>& shops, std::function<void()> closed = {});

    static FormSpec binForm(qint64 warehouseId, const std::optional<QJsonObject>& bin);
    static FormSpec editForm(const QJsonObject& warehouse, const QList<QJsonObject>& shops);
    // "Références" and "Unités stock": the warehouse's counters, else from its lines.
    static qint64 productCount(const QJsonObject& warehouse, const QList<QJsonObject>& lines);
    static qint64 stockUnits(const QJsonObject& warehouse, const QList<QJsonObject>& lines);

    void load();
    int tab() const { return tab_; }
    void setTab(int tab);
    const std::optional<QJsonObject>& warehouse() const { return warehouse_; }
    const QList<QJsonObject>& shops() const { return shops_; }

protected:
    void startLoad(int generation) override;

private:
    static RecordPage::Setup setupFor(WarehouseDetailScreen* screen);
    void refresh();
    void addBin();
    void editBin(const QJsonObject& bin);
    void editWarehouse();
    qint64 id_;
    std::optional<QJsonObject> warehouse_;
    QList<QJsonObject> bins_;
    QList<QJsonObject> lines_;
    QList<QJsonObject> shops_;
    int tab_ = 0;
    bool built_ = false;
    QWidget* summary_;
    class CorvantaText* summaryLine_;
    class QHBoxLayout* badges_;
    RecordRows* binRows_;
    RecordRows* lineRows_;
    class QStackedWidget* tabs_;
    KitChip* binTab_;
    KitChip* stockTab_;
};
