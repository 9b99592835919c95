#pragma once

// The page of one record that is a page of its own rather than a few cards:
// a detail page (DetailPageBase: the loader with its spinner, its error with
// Retry, the latest answer only, back) whose body is built once
// and kept across loads: a hero on a gradient, a figure strip, a search field
// and chip rows over the record's lines, a section title with its count, and
// the screen's own content. What the user typed and chose there survives a
// reload. A figure's icon and value wear its colour. The bar holds the
// record's title and refresh (F5 too; none on a page with nothing to load);
// the section's count pill shows from the first setCount; a floating primary
// action sits at the bottom right while a record is held.
//
//   RecordPage::Setup s;
//   s.name = "stockCountDetail";
//   s.fallbackTitle = Tr3("StockCountsScreen", "Inventaire");
//   s.loadError = Tr3("StockCountsScreen", "Inventaire introuvable");
//   s.heroColors = {CorvantaPalette::sky700, CorvantaPalette::sky500};
//   s.search = Tr3("StockCountsScreen", "Rechercher un produit…");
//   s.onSearch = [this] { refresh(); };
//   s.sectionTitle = Tr3("StockCountsScreen", "Lignes");
//   s.content = lines;
//   s.load = [this](QObject* rx, auto done) { Api::fetch(id, rx, [done](R r) { ...; done(r.error); }); };
//   auto* page = new RecordPage(std::move(s));
//   page->setHero(title, subtitle);  page->setFigures({...});  page->setCount(n);
//
// Object names: the detail page's (<name>, <name>Back, <name>Title,
// <name>Spinner, <name>Error, <name>ErrorText, <name>Retry, <name>Body,
// <name>Action_refresh), <name>Hero, <name>Figures (tiles "recordFigure",
// values "recordFigureValue"), <name>Search, <name>SectionTitle, <name>Count,
// <name>Fab.
//
// RecordRows are the rows of such a page: the one card delegate over a
// model, as tall as its rows so the page scrolls as one, or an empty block.
//
// The implementation sits in detail_page.cpp, beside the page it grows.

#include "app/kit/card_delegate.h"
#include "app/kit/detail_page.h"
#include "app/kit/list_query.h"
#include "app/kit/record_list_model.h"
#include "app/kit/tr3.h"

#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class KitHero;
class QHBoxLayout;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

class RecordPage : public DetailPageBase {
    Q_OBJECT
public:
    struct Floating {
        Tr3 label;
        char32_t icon = 0;
        std::function<void()> run;
    };
    struct Setup : DetailPageBase::Config {
        Tr3 heroTitle;                      // the hero's first texts (setHero changes them)
        Tr3 heroSubtitle;
        QList<QRgb> heroColors;             // the hero's gradient; empty: indigo to violet
        QRgb accent = CorvantaRole::accent; // the count pill and the floating button
        Tr3 search;                         // the search hint; empty: no search field
        std::function<void()> onSearch;     // every edit and Enter; with searchOnEnter, Enter only
        bool searchOnEnter = false;         // a search that asks the backend
        QList<QWidget*> chipRows;           // each in its own sideways-scrolling row
        Tr3 sectionTitle;                   // empty: no section title nor count
        std::optional<Floating> floating;
        QWidget* content = nullptr;
        // Loads the record; done with an error text (an empty one: loadError),
        // or none on success. None: nothing to load, the page shows at once.
        std::function<void(QObject* receiver, std::function<void(std::optional<QString> error)> done)> load;
        // Off: the first load waits for reload() (a derived page whose load
        // needs its own members calls it once they are built).
        bool loadAtOnce = true;
    };
    explicit RecordPage(Setup setup, QWidget* parent = nullptr);
    ~RecordPage() override;

    void setHero(const Tr3& title, const Tr3& subtitle);
    // The figure strip (hidden when empty); tiles are kept and updated.
    void setFigures(const QList<ListKpi>& figures);
    void setSectionTitle(const Tr3& title);
    void setCount(int count);
    // Keeps the floating button hidden (no new record while one runs, say).
    void setFloatingHidden(bool hidden);
    // A chip row under those of the setup (a page that builds its chips after the page).
    void addChipRow(QWidget* row);
    // Swaps the content under the section title (the old one is hidden, not deleted).
    void setContent(QWidget* content);
    QString searchText() const;
    QLineEdit* searchField() const { return search_; }
    CorvantaButton* floatingButton() const { return floating_; }
    const QList<ListKpi>& figures() const { return figures_; }
    int count() const { return count_; }
    // The text of the error shown, or empty.
    QString errorText() const;

protected:
    // A derived page's own load ends here (the detail page's loaded(), and
    // the floating button following the record held).
    void finishLoad(int generation, bool ok);
    void startLoad(int generation) override;
    void buildBody(DetailBody& body) override;
    QString recordTitle() const override;
    void runAction(const QString& key, std::function<void()> finished) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refreshHero();
    void retranslate();
    void placeFloating();
    void refreshFloating();
    Setup setup_;
    QWidget* column_;
    QVBoxLayout* heroSlot_;
    KitHero* hero_ = nullptr;
    QWidget* figureStrip_;
    QHBoxLayout* figureRow_;
    QList<ListKpi> figures_;
    QLineEdit* search_ = nullptr;
    QVBoxLayout* chipSlot_;
    QWidget* sectionRow_ = nullptr;
    class CorvantaText* sectionTitle_ = nullptr;
    class CorvantaText* countText_ = nullptr;
    QWidget* countPill_ = nullptr;
    int count_ = 0;
    QVBoxLayout* contentSlot_;
    QWidget* content_ = nullptr;
    CorvantaButton* floating_ = nullptr;
    bool floatingHidden_ = false;
};

class RecordRows : public QWidget {
    Q_OBJECT
public:
    // Object names: <name>Rows (this), <name>List (the rows), <name>Empty.
    RecordRows(const QString& name, std::function<RowCard(const QJsonObject&)> card,
               std::function<void(const QJsonObject&)> open, char32_t emptyIcon, QWidget* parent = nullptr);
    void setRecords(const QList<QJsonObject>& records);
    // The empty block's text and optional button (kept when unchanged).
    void setEmpty(const QString& message, const QString& actionLabel = {}, std::function<void()> action = {});
    const QList<QJsonObject>& records() const { return model_->rows(); }
    KitListView* view() const { return view_; }
    RecordListModel<QJsonObject>* model() const { return model_; }

private:
    QString name_;
    char32_t emptyIcon_;
    QString emptyMessage_;
    QString emptyAction_;
    RecordListModel<QJsonObject>* model_;
    KitListView* view_;
    QStackedWidget* stack_;
    QVBoxLayout* emptySlot_;
    QWidget* empty_ = nullptr;
    std::function<void()> onEmptyAction_;
};

// A card list as tall as its rows (no scroll bar of its own), for a list
// inside a page that scrolls as a whole.
class FittedListView : public KitListView {
    Q_OBJECT
public:
    explicit FittedListView(const QString& objectName, QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
