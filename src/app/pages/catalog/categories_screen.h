#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class QWidget;

struct CategoryRow {
    qint64 id = 0;
    QString name;
    QString description;
    QString imageUrl; // loadable, or empty
    qint64 products = 0;
    qint64 children = 0;
    bool root = true; // no parent_id
    QJsonObject map;
    static CategoryRow from(const QJsonObject& category);
};

// One level of the category tree (the roots when no parent is given), or the
// matches of every level while searching.
QWidget* makeCategoriesScreen(std::optional<qint64> parentId = std::nullopt, const QString& parentName = {},
                              QWidget* parent = nullptr);
// Installs the categories section, the subcategory and detail routes and the form.
void registerCategoriesScreens();
