#pragma once

// What the security and integration pages share: pushing a list page with
// its back button, the snack bars of their actions, and the "active" rule of
// their records (the number 1 or true only).

#include <QJsonValue>
#include <QString>
#include <functional>

class ListScreenBase;
class QWidget;

void pushSecurityListPage(QWidget* from, ListScreenBase* page, std::function<void()> closed = {});
// A green snack bar for a success, a red one for a failure.
void securitySnack(QWidget* context, const QString& text, bool success);
// Records are active only for the number 1 or the boolean true.
bool securityIsActive(const QJsonValue& value);
// "dd/MM/yyyy HH:mm"; "—" when absent or empty; the text itself when it does not parse.
QString securityFormatDate(const QJsonValue& value);
