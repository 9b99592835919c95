#pragma once

// The texts and looks of the alerts screen's cards: the quantity line of a
// product below its threshold or out of stock, the batch line and the days
// badge of a batch nearing its expiry date, and the section counts.

#include "app/kit/row_card.h"

#include <QJsonObject>
#include <QString>

enum class AlertKind { low, out, expiry };

QString alertKindKey(AlertKind kind); // "low", "out", "expiry"

// "Qty: 0 · Out of stock" for kind out whatever "qty" holds; else
// "Qty: q · Threshold: t", both rounded and grouped as in fr_FR.
QString alertQuantityLine(const QJsonObject& entry, AlertKind kind);
// The batch label and number, then the expiry date as dd/MM/yyyy ("—" when
// absent; a text that is no date as it came).
QString alertBatchLine(const QJsonObject& entry);
// "n day(s) left"; urgent (red) at 7 days or less.
QString alertDaysBadge(const QJsonObject& entry);
bool alertIsUrgent(const QJsonObject& entry);
// "1 alert" / "n alerts" in the interface language.
QString alertSectionCount(int count);
// The product an entry is about: "id" else "product_id" for low and out, "product_id" for expiry.
qint64 alertProductId(const QJsonObject& entry, AlertKind kind);

RowCard alertEntryCard(const QJsonObject& entry, AlertKind kind);
