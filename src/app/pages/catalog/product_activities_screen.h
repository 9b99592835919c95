#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The timeline of one product: sales, stock movements, purchases, transfers and
// edits, filtered on the client by source. Its texts are French in every language.
class ProductActivitiesScreen {
public:
    ProductActivitiesScreen() = delete;
    static QWidget* create(qint64 productId, const std::optional<QString>& productName);
    static void open(QWidget* context, qint64 productId, const std::optional<QString>& productName, std::function<void()> closed = {});
    // An event's key: its "id" as text; without one, its place in the whole answer.
    static QString eventKey(const QJsonObject& event, int indexInAnswer);
    // The text "Copier" puts on the clipboard: a map indented by two spaces, else the value as text.
    static QString detailsText(const QJsonValue& details);
    // The sale an event belongs to, or 0.
    static qint64 saleIdOf(const QJsonObject& event);
    // "dd MMM yyyy • HH:mm" in French, the raw text when unreadable, "—" when missing.
    static QString dateText(const QJsonValue& occurredAt);
};
