#pragma once

// Looks for a text across tenants, licence payments and platform invoices at
// once, 350 ms after the last change of the field, up to eight hits per area.
// A hit closes the sheet and switches the console to its area's section.
// The sheet frame's body: the field, the spinner, the message and one group
// of cards per area. Object names: platformGlobalSearchFrame (the frame),
// platformGlobalSearch, platformSearchField, platformSearchSpinner,
// platformSearchMessage, platformSearch<Enterprises|Payments|Invoices> (the
// hits, a card column) and its Group.

#include "app/kit/latest_request.h"
#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class CardColumn;
class CorvantaText;
class QLineEdit;
class QTimer;
class CorvantaModalRoute;

class PlatformGlobalSearchSheet : public QWidget {
    Q_OBJECT
public:
    PlatformGlobalSearchSheet(PlatformSelect onSelect, std::function<void()> close, QWidget* parent = nullptr);
    // Opens as a tall bottom sheet over the window of `from`.
    static CorvantaModalRoute* open(QWidget* from, PlatformSelect onSelect);

    static constexpr int debounceMs = 350;
    bool isLoading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }

private:
    void onTextChanged();
    void search();
    void closeAndGo(PlatformSection section);
    void render();

    PlatformSelect onSelect_;
    std::function<void()> close_;
    QLineEdit* field_;
    QTimer* timer_;
    QWidget* spinner_;
    CorvantaText* message_;
    struct Group {
        QWidget* group;
        CardColumn* hits;
        char32_t icon;
    };
    QList<Group> groups_;
    bool loading_ = false;
    std::optional<QString> error_;
    QList<QJsonObject> enterprises_, payments_, invoices_;
    LatestRequest latest_;
};
