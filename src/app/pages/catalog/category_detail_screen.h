#pragma once

#include <functional>
#include <optional>

class QWidget;

// One category on a full page: image, name, counts, description, parent,
// slug, order, id and dates, with its subcategories, edit and delete.
// Completes with true when the category was deleted here. Texts are French
// in every language.
class CategoryDetailScreen {
public:
    CategoryDetailScreen() = delete;
    static void open(QWidget* context, qint64 categoryId, std::function<void(std::optional<bool>)> done = {});
    static QWidget* create(qint64 categoryId);
};
