#pragma once

#include "app/kit/latest_request.h"
#include "app/kit/row_card.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaText;
template <class Row>
class ListScreen;

// One hit as the page shows it.
struct SearchHitView {
    QString type;                  // display label ("Produit", "Client"...)
    QString title;
    QString subtitle;
    std::optional<QString> entity; // machine key ("product", "sale"...)
    int id = 0;
    std::optional<QString> meta;
    std::optional<QString> imageUrl;
    std::optional<double> salePrice;
};

struct SearchAnswerView {
    bool scan = false;
    QList<SearchHitView> hits;
    std::optional<QString> currencySymbol;
};

// Runs one global search; the answer or an error text reaches `done` only
// while `receiver` lives.
using GlobalSearchRunner = std::function<void(const QString& query, bool scan, int limit, QObject* receiver,
                                              std::function<void(std::optional<SearchAnswerView>, std::optional<QString>)> done)>;

namespace detail {
// The backend's global search, as the page uses it.
GlobalSearchRunner globalSearchRunner();
} // namespace detail

// The global search page: a hero, the raw scanned code when there is one,
// and the hits as a framework list (object names "results…": resultsSearch,
// resultsList, resultsRetry, resultsEmptyText...). The first hit of a scan is
// drawn as the best match. A search typed in the field is a plain search.
class SearchResultsScreen : public QWidget {
    Q_OBJECT
public:
    SearchResultsScreen(const QString& query, bool scan, std::optional<QString> scanSourceLabel,
                        std::optional<QString> rawScannedValue, QWidget* parent = nullptr);
    // Pushes the page; onClosed runs when it has been closed.
    static void open(QWidget* context, const QString& query, bool scan, std::optional<QString> scanSourceLabel = std::nullopt,
                     std::optional<QString> rawScannedValue = std::nullopt, std::function<void()> onClosed = {});
    // Test seam: the search the page runs (the backend's global search by default).
    static void setRunnerForTesting(GlobalSearchRunner runner);
    static GlobalSearchRunner defaultRunner();

    // Searches for the text; `scan` none keeps the current mode.
    void runSearch(const QString& text, std::optional<bool> scan = std::nullopt);
    void openHit(const SearchHitView& hit);

    bool isLoading() const;
    std::optional<QString> errorText() const;
    const QList<SearchHitView>& hits() const;
    bool scanFlag() const { return scan_; }
    QString lastQuery() const { return lastQuery_; }
    QString currencySymbol() const { return currency_; }
    ListScreen<SearchHitView>* list() const { return list_; }
    // The raw-code banner text ("" when there is none).
    QString rawBannerText() const;
    static Tone toneForType(const QString& type);
    static char32_t iconForType(const QString& type);
    static RowCard cardFor(const SearchHitView& hit, const QString& currencySymbol, bool bestMatch);

protected:
    void changeEvent(QEvent* e) override;

private:
    QWidget* buildHero();
    void refreshHero();
    std::optional<QString> scanSourceLabel_;
    std::optional<QString> rawScannedValue_;
    QString lastQuery_;
    bool scan_ = false;
    QString currency_;
    // Only the latest search's answer changes the mode and the symbol.
    LatestRequest latest_;
    ListScreen<SearchHitView>* list_ = nullptr;
    QWidget* scanPill_ = nullptr;
    CorvantaText* pillText_ = nullptr;
    CorvantaText* title_ = nullptr;
    CorvantaText* subtitle_ = nullptr;
};
