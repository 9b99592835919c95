#pragma once

#include "app/kit/form_sheet.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

// Creates a category (no map) or edits one: name, parent, description, slug,
// display order and image. Completes with true after a successful save, no
// value when closed. Texts are French in every language.
class CategoryFormSheet {
public:
    CategoryFormSheet() = delete;
    // candidates: the parent choices (root categories, less the edited one);
    // defaultParentId: the preset parent when creating.
    static FormSpec form(const QList<QJsonObject>& candidates, const std::optional<QJsonObject>& category,
                         std::optional<qint64> defaultParentId = std::nullopt);
    static CorvantaModalRoute* open(QWidget* context, const QList<QJsonObject>& candidates,
                                    const std::optional<QJsonObject>& category, std::optional<qint64> defaultParentId,
                                    std::function<void(std::optional<bool>)> onResult);
};

// Lower case; every run of characters outside a-z and 0-9 becomes one "-";
// one "-" at each end is removed. Accented letters count as separators.
QString categorySlugify(const QString& name);
