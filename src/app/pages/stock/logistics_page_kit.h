#pragma once

// What the logistics record pages that are not lists still share (a stock
// count, a warehouse, the full inventory, the hub's modules): the module page
// scaffold and the hub's pieces. The lists of these areas are the kit's
// ListScreen with its page chrome (logisticsListSetup gives the whole-list
// setup they start from). The page keeps no state stack of its own.
//
// A record's page hands its load (c.load): a framework DetailPage runs it and
// shows the spinner, or the error with Retry; the hero, statistics, search,
// chip rows, section title and content are its body.
//
//   c.load = [this](QObject* rx, auto done) { Api::fetch(id, rx, [done](R r) { ...; done(r.error); }); };
//   c.content = lines;  page_ = new LogisticsModulePage(c);  page_->setState({.sectionCount = n, .stats = ...});
//
// Object names: <name>Page, <name>Back, <name>Refresh, <name>Search, <name>Fab,
// <name>Count, <name>Stats, <name>Hero; a record's page adds the detail page's
// <name>Detail, <name>DetailSpinner, <name>DetailError, <name>DetailErrorText, <name>DetailRetry.

#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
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

class DetailPageBase;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class CorvantaProgressRing;

// Opens a logistics page over the window of `from`; its back button closes it.
void pushLogisticsPage(QWidget* from, QWidget* page, std::function<void()> onPopped = {});
// Closes the pushed logistics page holding `inside` (nothing when none holds it).
void popLogisticsPage(QWidget* inside);

// The horizontal inset of every row of a module page at a width: the centred
// detail inset plus 24 from 960, 20 above 400, else 16.
int logisticsRowInset(double width);

class LogisticsHubTile : public CorvantaTapBox {
    Q_OBJECT
public:
    LogisticsHubTile(char32_t icon, const Tr3& title, const Tr3& subtitle, QColor accent, std::function<void()> onTap,
                     QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    Tr3 title_, subtitle_;
    CorvantaText* titleText_;
    CorvantaText* subtitleText_;
};

// The white rounded search field: each edit calls onChanged, Enter onSubmitted.
class LogisticsSearchField : public CorvantaBox {
    Q_OBJECT
public:
    LogisticsSearchField(const Tr3& hint, std::function<void()> onChanged, std::function<void()> onSubmitted,
                         QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    QString text() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    Tr3 hint_;
    QLineEdit* edit_;
};

class LogisticsFab : public CorvantaTapBox {
    Q_OBJECT
public:
    LogisticsFab(const Tr3& label, char32_t icon, const CorvantaGradient& gradient, std::function<void()> onTap,
                 QWidget* parent = nullptr);
    void setLabel(const Tr3& label);

protected:
    void changeEvent(QEvent* e) override;

private:
    Tr3 label_;
    CorvantaText* text_;
};

class LogisticsMiniStat : public CorvantaBox {
    Q_OBJECT
public:
    explicit LogisticsMiniStat(const CorvantaStatItem& item, QWidget* parent = nullptr);
};

// One mini stat per item, at least 150 wide, 10 apart.
class LogisticsStatsGrid : public QWidget {
    Q_OBJECT
public:
    explicit LogisticsStatsGrid(const QList<CorvantaStatItem>& items, double minTileWidth = 150,
                                QWidget* parent = nullptr);
};

// The rows of a whole-list logistics screen: the one card delegate over a
// model, as tall as its rows so the page scrolls as one.
class LogisticsCardList : public KitListView {
    Q_OBJECT
public:
    explicit LogisticsCardList(const QString& objectName, QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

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

class LogisticsModulePage : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString name;                  // object-name prefix
        Tr3 title;
        Tr3 subtitle;
        CorvantaGradient gradient = CorvantaGradient::indigo();
        QColor accent = CorvantaRole::color(CorvantaRole::accent);
        Tr3 searchHint;                 // empty: no search field
        std::function<void()> onSearchChanged; // every edit, and Enter unless onSearchSubmitted is given
        std::function<void()> onSearchSubmitted; // Enter only (a search that asks the backend)
        QList<QWidget*> filterRows;     // each in a KitChipRow
        Tr3 sectionTitle;
        Tr3 fabLabel;                   // with onFab: the floating button
        char32_t fabIcon = 0;
        std::function<void()> onFab;
        QWidget* content = nullptr;     // its own content (lines, tabs, empty state)
        // Loads the record; done with an error text, or none on success.
        std::function<void(QObject* receiver, std::function<void(std::optional<QString> error)> done)> load;
    };
    // What the page shows; loading, error and hasContent follow the framework
    // page below, a screen hands over the section count and the statistics.
    struct State {
        bool loading = false;
        std::optional<QString> error;
        bool hasContent = false;
        int sectionCount = 0;
        QList<CorvantaStatItem> stats;
    };
    // Which of the three forms shows, and what the full form's content row shows.
    enum class Form { spinner, error, full };
    enum class Body { spinner, error, content };

    explicit LogisticsModulePage(Config config, QWidget* parent = nullptr);
    // The section count and the statistics.
    void setState(const State& state);
    // Loads again (the refresh button and F5 do).
    void reload();
    // The statistics grid (nothing when empty).
    void setStats(const QList<CorvantaStatItem>& stats);
    // Keeps the floating button hidden (no new record while one runs).
    void setFabHidden(bool hidden);
    const State& state() const { return state_; }
    Form form() const { return form_; }
    Body body() const { return body_; }
    QString searchText() const;
    LogisticsSearchField* searchField() const { return search_; }
    LogisticsFab* fab() const { return fab_; }
    // New hero texts (a detail page learns its title from its load).
    void setTexts(const Tr3& title, const Tr3& subtitle);
    // Swaps the fixed content (a screen with two bodies, say).
    void setContent(QWidget* content);
    // The hero's texts and the section title, for pages named by their record.
    void setHeader(const Tr3& title, const Tr3& subtitle);
    void setSectionTitle(const Tr3& title);
    // The text of the error view in force, or empty.
    QString errorText() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildTopBar(QMargins margins);
    void buildFrame(); // the page's background and floating button
    void refreshForm();
    void placeFab();
    void retranslate();
    Config config_;
    State state_;
    Form form_ = Form::full;
    Body body_ = Body::content;
    DetailPageBase* detail_ = nullptr;
    bool fabHidden_ = false;
    QWidget* topBar_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* back_ = nullptr;
    QVBoxLayout* heroSlot_ = nullptr;
    QWidget* hero_ = nullptr;
    QVBoxLayout* statsSlot_ = nullptr;
    QWidget* stats_ = nullptr;
    LogisticsSearchField* search_ = nullptr;
    CorvantaText* sectionTitle_ = nullptr;
    CorvantaText* sectionCount_ = nullptr;
    QVBoxLayout* contentSlot_ = nullptr;
    QWidget* content_ = nullptr;
    LogisticsFab* fab_ = nullptr;
};
