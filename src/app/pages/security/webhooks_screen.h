#pragma once

// The enterprise's outbound webhooks: each endpoint with its state and
// events, a new one (its signing secret shown once, in a dialog, and kept
// nowhere else), a test call, enabling and disabling, deletion after a
// question, and the delivery log. French in every interface language.
//
// Object names: webhooks* (the list), webhookForm* (the creation sheet),
// webhookSecret (the secret's text), webhookDeliveries* (the log sheet).

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QStringList>

struct WebhookRow {
    qint64 id = 0;
    QJsonObject record;
    static WebhookRow from(const QJsonObject& record);
};

// The events of a webhook: the list's texts, or "sale.created" for anything else.
QStringList webhookEvents(const QJsonValue& value);
QString webhookEventLabel(const QString& key);
// Whether the address may be sent: "https://" with a host.
bool webhookUrlIsAcceptable(const QString& url);
// One delivery's detail line: status, "HTTP n", "essai n", the error.
QString webhookDeliveryLine(const QJsonObject& delivery);

ListScreen<WebhookRow>* createWebhooksScreen();
FormSpec webhookFormSpec();
void showWebhookSecretDialog(QWidget* context, const QString& secret, std::function<void()> closed);
// The delivery log of one webhook, or of all of them for 0.
void openWebhookDeliveries(QWidget* context, qint64 webhookId);
