#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;
class CorvantaText;
class QScrollArea;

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

// The global search page: hits as cards, an editable search, and the product
// or sale page behind a hit.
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

    void runSearch(const QString& text, std::optional<bool> scan = std::nullopt);
    void openHit(const SearchHitView& hit);

    bool isLoading() const { return loading_; }
    std::optional<QString> errorText() const { return error_; }
    const QList<SearchHitView>& hits() const { return hits_; }
    bool scanFlag() const { return scan_; }
    QString lastQuery() const { return lastQuery_; }
    QString currencySymbol() const { return currency_; }
    // The raw-code banner text ("" when there is none).
    QString rawBannerText() const;
    static QRgb colorForType(const QString& type);
    static char32_t iconForType(const QString& type);
    static QString formatPrice(double value, const QString& currencySymbol);

private:
    void rebuild();
    void rebuildContent();
    QWidget* buildHero();
    QWidget* buildResultCard(const SearchHitView& hit, bool highlighted);
    std::optional<QString> scanSourceLabel_;
    std::optional<QString> rawScannedValue_;
    QList<SearchHitView> hits_;
    bool loading_ = true;
    std::optional<QString> error_;
    QString lastQuery_;
    bool scan_ = false;
    QString currency_;
    int generation_ = 0;
    QLineEdit* field_ = nullptr;
    QWidget* heroHost_ = nullptr;
    QWidget* bannerHost_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};
