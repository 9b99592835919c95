#pragma once

// The operator team (section platformUsers): counters, a search on Enter,
// flag and role chips from the answer, operator cards paged by 30, the
// detail sheet of a card and, for a super administrator, the create form.

#include <QJsonObject>
#include <QWidget>
#include <optional>

template <class Row>
class ListScreen;

class PlatformUsersScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformUsersScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    const std::optional<QString>& currentRole() const;
    // The create gate: the form for a super administrator, else a refusal.
    void openCreate();

private:
    struct State;
    std::shared_ptr<State> state_;
    ListScreen<QJsonObject>* list_;
};
