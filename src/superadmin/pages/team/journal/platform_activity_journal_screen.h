#pragma once

// The platform's audit journal (section platformActivity): counters, a
// search on Enter, flag and type chips, advanced filters (dates as typed and
// an enterprise), entries paged by 25, and one entry's sheet.

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

#include "superadmin/services/platform_team_api.h"

template <class Row>
class ListScreen;
class CorvantaModalRoute;

class PlatformActivityJournalScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformActivityJournalScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    void openFilters();

private:
    struct State;
    std::shared_ptr<State> state_;
    ListScreen<QJsonObject>* list_;
};

// One journal entry: who did what, from where, and its values as JSON.
class PlatformLogDetailSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QString& source, const QJsonObject& row);
    PlatformLogDetailSheet(CorvantaModalRoute* route, qint64 id, const QString& source, const QJsonObject& row);
    void copyJson();

private:
    void load();
    void render();
    CorvantaModalRoute* route_;
    qint64 id_;
    QString source_;
    QJsonObject row_;
    std::optional<QJsonObject> loaded_;
    std::optional<PlatformJournalValues> values_;
    bool loading_ = true;
    std::optional<QString> error_;
    QWidget* content_;
};
