#pragma once

#include <QJsonObject>
#include <QString>

class QWidget;

// A brand as the list shows it; the map stays as received for the form.
struct BrandRow {
    qint64 id = 0;
    QString name;
    QString logoUrl;  // loadable, or empty
    qint64 products = 0;
    QJsonObject map;
    static BrandRow from(const QJsonObject& brand);
};

// The brands section: the list with its counters and search, creating,
// editing, opening and deleting brands.
QWidget* makeBrandsScreen(QWidget* parent = nullptr);
// Installs the brands section, its detail route and its form.
void registerBrandsScreens();
