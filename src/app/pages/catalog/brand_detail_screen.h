#pragma once

#include <functional>
#include <optional>

class QWidget;

// One brand on a page of its own: logo, name, linked products, id and dates,
// with edit and delete. Completes with true when the brand was deleted here.
// Texts are French in every language.
class BrandDetailScreen {
public:
    BrandDetailScreen() = delete;
    static void open(QWidget* context, qint64 brandId, std::function<void(std::optional<bool>)> done = {});
    static QWidget* create(qint64 brandId);
};

// "dd/MM/yyyy HH:mm" of an ISO-8601 date and time (blank or "T" between
// them, a date alone at midnight), as written; a text that does not read is
// returned unchanged.
QString catalogueDateText(const QString& value);
