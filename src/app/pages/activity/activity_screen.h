#pragma once

// The enterprise's activity journal: 25 entries a page with endless
// scrolling, the day's counters, a type filter, a free action search, a
// date-range filters sheet, each entry's detail, and the filtered journal
// as a PDF (downloaded with the session, opened from a local copy).

#include "app/kit/tr3.h"
#include "services/api/journal_api.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

template <class Row>
class RecordListModel;
class KitListView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

void registerActivityScreens();

class ActivityScreen : public QWidget {
    Q_OBJECT
public:
    explicit ActivityScreen(QWidget* parent = nullptr);
    ~ActivityScreen() override;

    const ActivityJournalFilters& filters() const { return filters_; }
    const ActivityJournalStats& stats() const { return stats_; }
    int entryCount() const { return int(entries_.size()); }
    const QList<QJsonObject>& entries() const { return entries_; }
    bool hasMore() const { return hasMore_; }
    bool isLoading() const { return loading_; }
    bool isLoadingMore() const { return loadingMore_; }
    // The time text of a tile: "dd/MM/yyyy HH:mm", the text when unreadable.
    static QString tileTime(const QJsonValue& createdAt);

    void load();
    void loadMore();
    void setType(const QString& type);
    void applyFilters(const ActivityJournalFilters& filters);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ActivityJournalFilters requestFilters() const;
    void showState();
    void onScroll();
    void openFilters();
    void openDetail(const QJsonObject& entry);
    void exportPdf();
    void updateChips();
    void fitGrid();

    // The screen's fixed texts, set again on a language change.
    struct TranslatedText {
        QPointer<QWidget> widget;
        Tr3 text;
        QString prefix;
        bool tooltip = false; // an icon button keeps its glyph and is named by its tooltip
    };
    void translated(QWidget* widget, Tr3 text, QString prefix = {});
    void translatedTooltip(QWidget* widget, Tr3 text);
    static void applyText(const TranslatedText& t);
    QList<TranslatedText> texts_;

    ActivityJournalFilters filters_;
    ActivityJournalStats stats_;
    QList<QJsonObject> entries_;
    int page_ = 1;
    bool hasMore_ = false;
    bool loading_ = true;
    bool loadingMore_ = false;
    bool exporting_ = false;
    bool detailLoading_ = false;
    int columns_ = 1;
    std::optional<QString> error_;
    int generation_ = 0;

    class QVBoxLayout* column_;
    QLineEdit* search_;
    QList<QPushButton*> chips_;
    QLabel* counters_[4];
    QStackedWidget* stack_;
    QLabel* errorText_;
    QLabel* emptyText_;
    KitListView* list_;
    RecordListModel<QJsonObject>* model_;
};
