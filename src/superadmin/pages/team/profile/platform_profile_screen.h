#pragma once

// The signed-in operator's own account (section profile): identity, the edit
// sheet, three counters, running support sessions, shortcuts to other
// sections, recent actions and sessions, the password sheet and sign-out.

#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

struct FormSpec;

class CorvantaModalRoute;
struct FormSpec;
class QVBoxLayout;

class PlatformProfileScreen : public QWidget {
    Q_OBJECT
public:
    PlatformProfileScreen(PlatformSelect onSelect, std::function<void()> onLogout, QWidget* parent = nullptr);
    struct Shortcut {
        QString label;
        PlatformSection section;
    };
    // "Équipe propriétaire" only for a super administrator, last.
    static QList<Shortcut> shortcuts(const QString& role);
    // The first three entries unless expanded or there are three or fewer.
    static int visibleCount(int total, bool expanded) { return expanded || total <= 3 ? total : 3; }
    // "N entrée" with an "s" from two on.
    static QString entriesText(int n);
    void load();
    bool isLoading() const { return loading_; }
    const QJsonObject& user() const { return user_; }
    void openEdit();
    void openPassword();
    void copyEmail();

private:
    void render();
    QWidget* collapsible(const QString& name, const QString& title, const QList<QJsonObject>& entries, bool* expanded,
                         const QString& emptyText, bool impersonations);
    PlatformSelect onSelect_;
    std::function<void()> onLogout_;
    bool loading_ = true;
    std::optional<QString> error_;
    QJsonObject user_, stats_;
    QList<QJsonObject> activity_, impersonations_;
    bool activityExpanded_ = false, impersonationsExpanded_ = false;
    int generation_ = 0;
    QVBoxLayout* column_;
};

// The operator's name and e-mail; completes with true after a save.
struct ProfileEditSheet {
    static CorvantaModalRoute* open(QWidget* from, const QJsonObject& user, std::function<void(std::optional<bool>)> done);
    // The form the sheet shows.
    static FormSpec form(const QJsonObject& user);
    // "Nom requis", "Email invalide" or none.
    static std::optional<QString> refusal(const QString& name, const QString& email);
};

// The operator's own password, proven with the current one; completes with
// true after a change. The texts leave the sheet only in the request.
struct ProfilePasswordSheet {
    static CorvantaModalRoute* open(QWidget* from, std::function<void(std::optional<bool>)> done);
    static FormSpec form();
    static std::optional<QString> refusal(const QString& current, const QString& next, const QString& confirm);
};
