#pragma once

// Support sessions (section impersonation): counters, a search on Enter,
// flag chips, sessions paged by 20, a session's sheet, and the start of a new
// session in a tenant employee's account.

#include <QJsonObject>
#include <QWidget>
#include <memory>

template <class Row>
class ListScreen;

class PlatformImpersonationScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformImpersonationScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    void openStart();

private:
    struct State;
    std::shared_ptr<State> state_;
    ListScreen<QJsonObject>* list_;
};
