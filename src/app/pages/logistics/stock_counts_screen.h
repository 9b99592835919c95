#pragma once

// Physical stock counts: the sessions with their counters, chips and search,
// the form that starts one, and one count whose counted quantities are typed,
// saved and closed.
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/record_page.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class CorvantaButton;
class CorvantaText;
class KitChip;
class QLineEdit;
class QVBoxLayout;

class StockCountsScreen : public QWidget {
    Q_OBJECT
public:
    explicit StockCountsScreen(QWidget* parent = nullptr);
    // The records of `status` ("all" or empty: every one) whose texts hold the query.
    static QList<QJsonObject> filter(const QList<QJsonObject>& items, const QString& status, const QString& query);
    static Tone statusTone(const QJsonValue& status);
    static FormSpec startForm(const QList<QJsonObject>& shops);
    void load();
    void start();
    ListScreen<QJsonObject>* page() const { return list_; }
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void refresh();
    QList<QJsonObject> shops_;
    ListScreen<QJsonObject>* list_;
};

// One count: the kit's record page (its hero, figures, the search over the
// lines, the lines and their buttons), pushed by open().
class StockCountDetailScreen : public RecordPage {
    Q_OBJECT
public:
    explicit StockCountDetailScreen(qint64 id, QWidget* parent = nullptr);
    static void open(QWidget* from, qint64 id, std::function<void()> closed = {});
    // The counted figure typed for a line ("," or "." as the decimal mark), or none.
    static std::optional<double> counted(const QString& text);
    void load(std::function<void()> then = {});
    // Sends every line's counted quantity; done(true) after a successful save and its reload.
    void save(std::function<void(bool saved)> done = {});
    // Asks, saves, and closes the count only when the save went through.
    void complete();
    bool isSaving() const { return saving_; }
    bool isEditable() const;
    QLineEdit* countedField(qint64 lineId) const { return fields_.value(lineId); }

protected:
    void startLoad(int generation) override;

private:
    static RecordPage::Setup setupFor(StockCountDetailScreen* screen);
    void refresh();
    void rebuildLines();
    void refreshLine(qint64 lineId);
    void completeConfirmed();
    qint64 id_;
    std::optional<QJsonObject> count_;
    QList<QJsonObject> lines_;
    QHash<qint64, QLineEdit*> fields_;
    QHash<qint64, QWidget*> cards_;
    std::function<void()> afterLoad_;
    bool saving_ = false;
    bool built_ = false;
    QWidget* linesHost_;
    QVBoxLayout* linesColumn_;
    CorvantaText* empty_;
    QWidget* buttons_;
    CorvantaButton* save_;
    CorvantaButton* close_;
};
