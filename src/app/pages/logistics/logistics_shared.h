#pragma once

// What the receiving, put-away, count, warehouse, reorder and label screens
// share besides the page kit: the local search over loaded records, the
// active flag, the result toast and the body of a whole-list page.

#include "app/kit/list_screen.h"
#include "app/kit/record_list_model.h"
#include "app/kit/row_card.h"

#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class LogisticsCardList;
class QStackedWidget;
class QVBoxLayout;

// A logistics list page on the kit: pushed (back bar), a hero in the page's
// colours, one load with search and chips on the records held, rows keyed by
// their "id"; the screen adds its fetch, card, chips, figures and actions.
ListScreen<QJsonObject>::Setup logisticsPageSetup(const QString& name, const Tr3& title, const Tr3& subtitle,
                                                 QList<QRgb> heroColors, const Tr3& searchHint, char32_t emptyIcon);
// The one status chip row of a logistics list ("status"), and whether a record passes it.
FilterSpec logisticsStatusChips(const Tr3& label, QList<FilterOption> statuses);
QString logisticsStatusChosen(const FilterValues& filters);

// The text values among `keys` (numbers and missing values left out), joined
// by single spaces and lower-cased; with numbersToo numbers count as text.
QString logisticsSearchText(const QJsonObject& record, const QStringList& keys, bool numbersToo = false);
// Whether the trimmed, lower-cased query is empty or inside that text.
bool logisticsMatches(const QJsonObject& record, const QStringList& keys, const QString& query, bool numbersToo = false);
// Active only for the number 1 or true: the text "1" is not active.
bool logisticsIsActive(const QJsonValue& value);
// The value's text read as a whole number; 0 when it is none.
qint64 logisticsWhole(const QJsonValue& value);
// The text of a value as sent ("" when missing or null).
QString logisticsRaw(const QJsonValue& value);
// Side margin of a page's cards: 20 above 400, else 16.
int logisticsSideMargin(int width);
// A floating message, green on success and red on failure.
void logisticsToast(QWidget* context, const QString& text, bool success);
// Asks a question; `yes` runs only when the user confirmed.
void logisticsConfirm(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                      bool destructive, std::function<void()> yes, const QString& cancelLabel = {});

// The content of a whole-list page: the painted cards of the records, or an
// empty state with its text and optional button.
class LogisticsRecordList : public QWidget {
    Q_OBJECT
public:
    LogisticsRecordList(const QString& name, std::function<RowCard(const QJsonObject&)> card,
                        std::function<void(const QJsonObject&)> open, char32_t emptyIcon, QWidget* parent = nullptr);
    void setRecords(const QList<QJsonObject>& records);
    void setEmpty(const QString& message, const QString& actionLabel = {}, std::function<void()> action = {});
    const QList<QJsonObject>& records() const { return model_->rows(); }
    LogisticsCardList* view() const { return view_; }
    RecordListModel<QJsonObject>* model() const { return model_; }

private:
    QString name_;
    char32_t emptyIcon_;
    QString emptyMessage_;
    QString emptyAction_;
    RecordListModel<QJsonObject>* model_;
    LogisticsCardList* view_;
    QStackedWidget* stack_;
    QVBoxLayout* emptySlot_;
    QWidget* empty_ = nullptr;
    std::function<void()> onEmptyAction_;
};
