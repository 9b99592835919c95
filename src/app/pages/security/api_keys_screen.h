#pragma once

// The enterprise's API keys: their state and scopes, a new key (its whole
// value shown once, in a dialog, and kept nowhere else), the key test against
// the ping endpoint, and revocation. French in every interface language.
//
// Object names: apiKeys* (the list), apiKeyForm* (the creation sheet),
// apiKeyRaw (the new key's text in its dialog).

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QStringList>

struct ApiKeyRow {
    qint64 id = 0;
    QJsonObject record;
    static ApiKeyRow from(const QJsonObject& record);
};

// What a key's card shows.
struct ApiKeyCardParts {
    QString title;
    QString subtitle;
    QStringList badges; // state, expiry, first three scopes, "+N"
    bool active = false;
};
ApiKeyCardParts apiKeyCardParts(const QJsonObject& key);
// The label of a scope, or the scope itself when it has none.
QString apiKeyScopeLabel(const QString& scope);
// "scopes", or "permissions" when "scopes" is absent.
QStringList apiKeyScopesOf(const QJsonObject& key);

ListScreen<ApiKeyRow>* createApiKeysScreen();
// The creation form; done receives the new key's whole value (empty when the
// backend sent none back).
FormSpec apiKeyFormSpec();
// Shows a new key once, with "Copier", "Tester" and "Fermer"; closed runs when it goes.
void showNewApiKeyDialog(QWidget* context, const QString& rawKey, std::function<void()> closed);
