#pragma once

// What the logistics pages still share: the push of a logistics page, the
// whole-list setup and answer of the lists
// (the kit's ListScreen with its page chrome), and the hub's page of a module
// this build does not hold. Record pages are the kit's RecordPage.
//
// Object names of the module page: the record page's with its name.

#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/kit/record_page.h"
#include "app/kit/record_list_model.h"
#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// Opens a logistics page over the window of `from`; its back button closes it.
void pushLogisticsPage(QWidget* from, QWidget* page, std::function<void()> onPopped = {});
// Closes the pushed logistics page holding `inside` (nothing when none holds it).
void popLogisticsPage(QWidget* inside);

// The framework list of a whole-list logistics page: no header of its own (a
// page turns on the chrome it wants), one load, search and chips on the
// records held, rows keyed by their "id".
ListScreen<QJsonObject>::Setup logisticsListSetup(const QString& name, const Tr3& searchHint, char32_t emptyIcon);
// A whole list's answer: the rows, or the error (a blank error text: `fallback`).
PageResult<QJsonObject> logisticsRows(const std::optional<QString>& error, const QList<QJsonObject>& rows,
                                      const QString& fallback = {});

// The list asking for a load and its generation then: whether the answer is
// still the latest (a record's page forgets its record only on the latest failure).
class LogisticsAsking {
public:
    explicit LogisticsAsking(QObject* receiver);
    bool isLatest() const;

private:
    QPointer<ListScreenBase> list_;
    int generation_ = 0;
};

// The hub's page of a module this build does not hold: the kit's record
// page with the module's hero and a content of its own, nothing to load.
class LogisticsModulePage : public RecordPage {
    Q_OBJECT
public:
    struct Config {
        QString name;                  // object-name prefix
        Tr3 title;
        Tr3 subtitle;
        CorvantaGradient gradient = CorvantaGradient::indigo();
        QColor accent = CorvantaRole::color(CorvantaRole::accent);
        Tr3 searchHint;                 // empty: no search field
        std::function<void()> onSearchChanged; // every edit
        Tr3 sectionTitle;
        Tr3 fabLabel;                   // with onFab: the floating button
        char32_t fabIcon = 0;
        std::function<void()> onFab;
        QWidget* content = nullptr;
        // Loads the record; done with an error text, or none on success.
        std::function<void(QObject* receiver, std::function<void(std::optional<QString> error)> done)> load;
    };
    // What the page shows besides its load: the section count and the statistics.
    struct State {
        bool loading = false;
        std::optional<QString> error;
        bool hasContent = false;
        int sectionCount = 0;
        QList<CorvantaStatItem> stats;
    };
    // Which of the three forms shows.
    enum class Form { spinner, error, full };

    explicit LogisticsModulePage(const Config& config, QWidget* parent = nullptr);
    void setState(const State& state);
    void setFabHidden(bool hidden) { setFloatingHidden(hidden); }
    Form form() const { return isLoading() && !hasRecord() ? Form::spinner : (!hasRecord() ? Form::error : Form::full); }
    CorvantaButton* fab() const { return floatingButton(); }
};
