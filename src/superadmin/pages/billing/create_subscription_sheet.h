#pragma once

// Opens a subscription for an enterprise: enterprise, plan, status, cycle,
// an optional amount (empty: the plan's price, applied by the backend) and
// whether the owner is e-mailed. Built on the kit's form sheet (object names
// createSubscription_<key>, createSubscriptionSubmit; the plan tiles
// createSubscriptionPlan_<id>). Closes with true once created.

#include "services/api/api_action_result.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

struct FormSpec;

struct CreateSubscriptionSheet {
    // `context` shows the success text once created (none: no text).
    static FormSpec form(QWidget* context, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& plans,
                         qint64 preselected);
    static void open(QWidget* from, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& plans,
                     qint64 preselected, std::function<void(std::optional<bool>)> done);

    // The price of the plan for the cycle, when it has one above 0.
    static std::optional<double> planPrice(const QJsonObject& plan, const QString& cycle);
    // The fields of the creation; no "amount" when the text reads as no number.
    static QJsonObject fieldsFor(qint64 enterpriseId, qint64 planId, const QString& status, const QString& cycle,
                                 bool notifyOwner, const QString& amount);
    // The success text: the message, and the address the e-mail went to.
    static QString successText(const ApiActionResult& r);
};
