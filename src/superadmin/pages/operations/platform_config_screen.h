#pragma once

// The service's configuration keys: a header with the group's "Configurer"
// button and "Nouveau paramètre", four counters, the server's note on .env
// overrides, a search sent on Enter, one chip per group, and cards paged by
// 40 (stale answers dropped). The key and group sheets reload the filters
// and then page 1 when they saved; a delete is confirmed first. Embedded by
// the console settings page, which gives it its surroundings.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class QLabel;
class CorvantaButton;
class QPushButton;

class PlatformConfigScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformConfigScreen(QWidget* parent = nullptr);

    // The label of a group value ("mail" gives "Email / SMTP"); an unknown one is itself.
    static QString groupLabel(const QString& group);
    ListScreen<QJsonObject>* list() const { return list_; }
    const QJsonObject& filters() const { return filters_; }
    QString currentGroup() const;

    void openCreate();
    void openEdit(const QJsonObject& entry);
    void openGroupEdit(const QString& group);
    void confirmDelete(const QJsonObject& entry);
    // The filter options, then page 1.
    void refreshAll();

private:
    void loadFilters(std::function<void()> then = {});
    void showHeaderState();
    ListScreen<QJsonObject>* list_ = nullptr;
    CorvantaButton* groupButton_;
    QLabel* envNote_;
    QJsonObject filters_;
};
