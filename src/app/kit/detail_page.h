#pragma once

// The page of one record: an app bar (back, title, actions while a record is
// held), a loader (latest answer only; a failed load shows its text with
// Retry, never defaults), and a body built from the record with the helpers
// of DetailBody (hero, badges, info grid, field sections that hide empty
// values, lazily built tabs). Actions are busy-guarded: a second press while
// one runs does nothing. The page closes with a result (true: it changed
// data) that reaches whoever pushed it.
//
//   DetailPage<QJsonObject>::Setup s;
//   s.name = "brandDetail";
//   s.fallbackTitle = Tr3("BrandDetailScreen", "Marque");
//   s.loadError = Tr3("BrandDetailScreen", "Marque introuvable");
//   s.load = [id](QObject* rx, auto done) { BrandsApi::fetchBrandDetail(id, rx, done); };
//   s.title = [](const QJsonObject& b) { return b.value("name").toString(); };
//   s.build = [](DetailBody& body, const QJsonObject& b) { body.hero(...); body.grid(...); };
//   DetailPageBase::push(from, new DetailPage<QJsonObject>(std::move(s)), std::move(done));
//
// Object names: <name> (the page), <name>Back, <name>Title, <name>Spinner,
// <name>Error, <name>ErrorText, <name>Retry, <name>Body, <name>Action_<key>.

#include "app/kit/latest_request.h"
#include "app/kit/row_card.h"
#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CorvantaButton;
class CorvantaText;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// A label over a value, in the info grid or a field section.
struct DetailField {
    Tr3 label;
    QString value;
    bool keepEmpty = false; // shown even when the value is empty
};

// A small pill of the hero: an icon and a text in a colour.
struct DetailBadge {
    char32_t icon = 0;
    QString text;
    QRgb color = CorvantaRole::accent;
};

// One line of an info card: an icon in a tinted square, a caption in capitals
// over the value; or a widget of the screen's own (a banner) in its place.
struct DetailRow {
    QString name; // the row's object name; its value is "detailRowValue" inside it
    char32_t icon = 0;
    QString label;
    QString value;
    std::optional<QRgb> valueColor; // none: the text colour (the warning tone when highlighted)
    bool highlight = false;         // the warning tone for the icon and the value
    QWidget* widget = nullptr;      // shown in place of icon, caption and value
};

class DetailBody;

// A tab of the detail body: its content is built the first time the tab is shown.
struct DetailTab {
    QString key;
    Tr3 label;
    char32_t icon = 0;
    std::function<void(DetailBody& body)> build;
};

// Builds the body of a detail page, top to bottom. Every helper returns the
// widget it added so a screen can name it.
class DetailBody {
public:
    // `tabChoice` keeps the tab chosen per tab bar across builds of the body (none: the first tab each time).
    explicit DetailBody(QVBoxLayout* column, int width, QHash<QString, int>* tabChoice = nullptr)
        : column_(column), width_(width), tabChoice_(tabChoice) {}
    int width() const { return width_; }
    // A card with an optional picture band, the title, badges and a line of text.
    QWidget* hero(const QString& title, const QList<DetailBadge>& badges = {}, const QString& text = {},
                  QWidget* picture = nullptr);
    // Cells of label over value: two columns above 500 px of width, one at 500 and below.
    QWidget* grid(const QList<DetailField>& cells, double twoColumnRatio = 2.6, double oneColumnRatio = 3.2);
    // A titled card of "label : value" lines; lines with an empty value are left out,
    // and the card is left out when none remains.
    QWidget* section(const Tr3& title, const QList<DetailField>& lines);
    // A heading between cards: an icon and a title.
    QWidget* heading(char32_t icon, const QString& title);
    // A card of rows separated by thin lines.
    QWidget* rows(const QList<DetailRow>& rows);
    // A full-width action button.
    CorvantaButton* button(const QString& text, char32_t icon, QRgb color, std::function<void()> onClick);
    // A tab bar (KitTabBar, <name>Tabs, <name>Tab_<key>) over the tabs' pages
    // (<name>TabPage_<key>): only the chosen tab's page shows, and a page is
    // built the first time its tab is chosen. The choice survives a new build of
    // the body (a reload after a write, another width) on a detail page.
    QWidget* tabs(const QString& name, const QList<DetailTab>& tabs);
    void add(QWidget* widget);
    void space(int px);

private:
    QVBoxLayout* column_;
    int width_;
    QHash<QString, int>* tabChoice_ = nullptr;
};

class DetailPageBase : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString name;
        Tr3 fallbackTitle;   // while no record is held or it has no title
        Tr3 loadError;       // the text of any failed load
        int maxWidth = 880;  // the body's width on wide windows
        bool showBack = true; // off for a section page, which nothing was pushed over
        // Off for a page whose body opens on a header of its own (a hero with
        // the title): the bar, with its title, shows only with a failed load's
        // error, so that the title is never shown twice.
        bool barWithRecord = true;
        QList<int> rebuildWidths{500}; // the body is built again when its width crosses one of these
        // A side panel at the right of the body while a record is held and the
        // page is at least sideFrom wide (0: never); it is made anew each time
        // the page widens past sideFrom, and goes when it narrows below.
        int sideFrom = 0;
        std::function<int(int pageWidth)> sideWidth; // the panel's fixed width (none: its own)
    };
    explicit DetailPageBase(const Config& config, QWidget* parent = nullptr);

    // Pushes the page over `from`; done receives the page's result when it closes.
    static void push(QWidget* from, DetailPageBase* page, std::function<void(std::optional<bool>)> done = {});
    // Closes the page with a result.
    void finish(std::optional<bool> result);
    // The page changed data (a write from it succeeded): it closes with true.
    void markChanged() { *result_ = true; }
    void reload();
    // The text the next failed load shows in place of loadError (the answer's
    // own error); cleared by every reload.
    void setLoadErrorDetail(const QString& text) { errorDetail_ = text; }
    // Builds the body again from the held record, without a load (the page's
    // own state changed: a new language, another layout).
    void rebuildBody();
    // A fixed bar under the body (a save bar); the page shows and hides it.
    void setFooter(QWidget* footer);
    // Chooses a tab of the body's tab bar `name` (DetailBody::tabs), now or when the body is built.
    void chooseTab(const QString& name, int index);
    bool isLoading() const { return loading_; }
    bool hasRecord() const { return held_; }
    std::optional<bool> result() const { return *result_; }
    const Config& config() const { return config_; }
    QWidget* sideWidget() const { return side_; }

protected:
    struct ActionButton {
        QString key;
        char32_t icon;
        Tone tone;
        Tr3 tooltip;
    };
    void setActions(const QList<ActionButton>& actions);
    // Whether an action is offered for the held record (a cancelled document
    // offers no edit); asked whenever the bar is refreshed.
    virtual bool actionShown(const QString& key) const { return !key.isEmpty(); }
    // Derived pages: start the load; call loaded() with the answer.
    virtual void startLoad(int generation) = 0;
    virtual void buildBody(DetailBody& body) = 0;
    virtual QString recordTitle() const = 0;
    virtual void runAction(const QString& key, std::function<void()> finished) = 0;
    // The side panel for the record held (none by default).
    virtual QWidget* buildSide() { return nullptr; }
    void loaded(int generation, bool ok);
    bool isLatest(int generation) const { return latest_.isCurrent(generation); }
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    void refreshSide();
    int bodyWidth() const;
    void refreshBar();
    QString recordTitleSafe() const { return recordTitle(); }
    Config config_;
    LatestRequest latest_;
    bool loading_ = false;
    bool held_ = false;
    bool actionRunning_ = false;
    int builtWidth_ = 0;
    // Shared with the opener's callback, which runs while the page is destroyed.
    std::shared_ptr<std::optional<bool>> result_ = std::make_shared<std::optional<bool>>();
    QString errorDetail_;
    CorvantaText* title_;
    QWidget* bar_ = nullptr;
    QHBoxLayout* actionsRow_;
    QList<QToolButton*> actionButtons_;
    QStackedWidget* stack_;
    QHBoxLayout* contentRow_ = nullptr;
    QPointer<QWidget> side_;
    QWidget* spinner_;
    QWidget* error_;
    CorvantaText* errorText_;
    CorvantaButton* retry_;
    QScrollArea* scroll_;
    QWidget* body_ = nullptr;
    QPointer<QWidget> holder_; // the body's fixed-width column
    QHash<QString, int> tabChoice_;
};

template <class Record>
class DetailPage : public DetailPageBase {
public:
    struct Action {
        QString key;
        char32_t icon = 0;
        Tone tone = Tone::neutral;
        Tr3 tooltip;
        // Runs the action; call finished when it is over (the guard lifts).
        std::function<void(DetailPage* page, const Record& record, std::function<void()> finished)> run;
        // Whether the record offers the action; none: always.
        std::function<bool(const Record& record)> shown;
    };
    struct Setup : DetailPageBase::Config {
        std::function<void(QObject* receiver, std::function<void(std::optional<Record>)> done)> load;
        std::function<QString(const Record&)> title;
        std::function<void(DetailBody& body, const Record& record, DetailPage* page)> build;
        QList<Action> actions;
        // The side panel (Config::sideFrom).
        std::function<QWidget*(const Record& record, DetailPage* page)> side;
    };
    explicit DetailPage(Setup setup, QWidget* parent = nullptr) : DetailPageBase(setup, parent), setup_(std::move(setup)) {
        QList<ActionButton> buttons;
        for (const Action& a : setup_.actions) buttons << ActionButton{a.key, a.icon, a.tone, a.tooltip};
        setActions(buttons);
        reload();
    }
    const std::optional<Record>& record() const { return record_; }

protected:
    void startLoad(int generation) override {
        if (!setup_.load) return loaded(generation, false);
        setup_.load(this, [this, generation](std::optional<Record> r) {
            // Only the latest load's answer is applied; a failed one clears the record.
            if (!isLatest(generation)) return;
            record_ = std::move(r);
            loaded(generation, record_.has_value());
        });
    }
    void buildBody(DetailBody& body) override {
        if (setup_.build && record_) setup_.build(body, *record_, this);
    }
    QString recordTitle() const override { return record_ && setup_.title ? setup_.title(*record_) : QString(); }
    bool actionShown(const QString& key) const override {
        for (const Action& a : setup_.actions)
            if (a.key == key) return !a.shown || (record_ && a.shown(*record_));
        return true;
    }
    QWidget* buildSide() override { return record_ && setup_.side ? setup_.side(*record_, this) : nullptr; }
    void runAction(const QString& key, std::function<void()> finished) override {
        for (const Action& a : setup_.actions)
            if (a.key == key && a.run && record_) return a.run(this, *record_, std::move(finished));
        finished();
    }

private:
    Setup setup_;
    std::optional<Record> record_;
};
