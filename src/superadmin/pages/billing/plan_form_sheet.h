#pragma once

// Creates or edits a plan: identity with a slug that follows the name until
// typed, two prices, quotas, features and the active switch, with a live
// card. Negative prices and quotas are refused under their fields. Closes
// with true once saved.

#include "services/api/api_action_result.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

struct FormSpec;
class FormValues;

QString billingSlugify(const QString& text);
// The saving of the yearly price against twelve months, when above 0.
std::optional<int> billingYearlySavingsPct(const QString& monthly, const QString& yearly);
QStringList billingParseFeatures(const QString& text);

struct PlanFormSheet {
    // The form of a new plan (none) or of `plan`; built on the kit's form sheet
    // (object names planForm_<key>, planFormSubmit).
    // `context` shows the success text once saved (none: no text).
    static FormSpec form(QWidget* context, const std::optional<QJsonObject>& plan);
    static void open(QWidget* from, const std::optional<QJsonObject>& plan, std::function<void(std::optional<bool>)> done);
    // The fields the save posts, or the error that stops it.
    static std::variant<QJsonObject, QString> fields(const FormValues& values);
    static QString initialPrice(const QJsonValue& v);
};
