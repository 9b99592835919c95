#pragma once

// What the receiving, put-away, count, warehouse, reorder and label screens
// share besides the page kit: the local search over loaded records, the
// active flag and the confirmation. Values are read with
// ApiRead.

#include "app/kit/list_screen.h"
#include "app/kit/row_card.h"

#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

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
// Asks a question; `yes` runs only when the user confirmed.
void logisticsConfirm(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                      bool destructive, std::function<void()> yes, const QString& cancelLabel = {});
