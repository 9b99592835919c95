#pragma once

// What the billing back office's pages and sheets share beyond the kit: the
// value texts of the backend's records (as sent, short dates, amounts typed
// with a comma), the yes/no question and a label-value line of a detail sheet.

#include "app/theme/corvanta_roles.h"
#include "superadmin/services/platform_billing_api.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPushButton>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>
#include <variant>

class CorvantaModalRoute;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace BillingText {
// A value as its JSON text: 1200, 12.5, 1200.0, a text unchanged; "" when absent or null.
QString asSent(const QJsonValue& value);
// The date part of a backend date: "—" when absent, the first 10 characters, or the whole text when shorter.
QString dateShort(const QJsonValue& value);
// A text member, `fallback` when absent, null or not a text.
QString text(const QJsonObject& o, const char* key, const QString& fallback = {});
// A typed amount: every "," read as ".", blanks around ignored; none when it is no finite number.
std::optional<double> typedAmount(const QString& typed);
// The amount rounded to cents (halves away from zero), as the double nearest to that decimal.
double cents(double amount);
// Two decimals with "." (29.00).
QString twoDecimals(double v);
// No decimals, no grouping, halves away from zero, followed by " €" (1235 €).
QString wholeEuros(double v);
QList<QJsonObject> objects(const QJsonValue& list);
// Whether a list answer holds pages after `page` ("total_pages" missing or below 1: none).
bool hasMore(const QJsonObject& pagination, int page);
}

// Asks a yes/no question; `yes` runs only on the confirming button.
void billingConfirm(QWidget* context, const QString& title, const QString& message, const QString& cancel,
                    const QString& confirm, bool destructive, std::function<void()> yes);

QLabel* billingRowLine(const QString& label, const QString& value, int labelWidth, QWidget* parent);
