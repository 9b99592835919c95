#pragma once

#include "app/kit/tile_paint.h"
#include "services/pos/pos_catalogue.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QListView>
#include <QPersistentModelIndex>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>
#include <optional>


// The sale grid's products: the catalogue's compact records. Search keys are
// prepared with the catalogue, so a filter pass over 100,000 products is a
// search through one block of text.
class PosProductModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ProductIdRole = Qt::UserRole + 1 };
    explicit PosProductModel(QObject* parent = nullptr);

    void setProducts(const PosProductList& products);
    // Search text (trimmed, case ignored) and category; none shows all.
    void setFilter(const QString& query, std::optional<qint64> categoryId);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const PosProductRecord& recordAt(int row) const { return products_.record(rows_[row]); }
    QString nameAt(int row) const { return products_.name(rows_[row]); }
    QString imageUrlAt(int row) const { return products_.imageUrl(rows_[row]); }
    QString unitLabelAt(int row) const { return products_.unitLabel(rows_[row]); }
    // The product's whole map (decoded from its text).
    QJsonObject productAt(int row) const { return products_.at(rows_[row]); }
    int totalCount() const { return products_.size(); }
    // Stock left after the cart, for tracked products: the record's stock less
    // the cart's lines of the product (no product is decoded to paint its card).
    void setCart(std::function<const QList<QJsonObject>&()> cart) { cart_ = std::move(cart); }
    std::optional<double> availableFor(const PosProductRecord& product) const;
    void availabilityChanged();

signals:
    void availabilityUpdated();

private:
    QVector<int> rowsFor(const QString& query, std::optional<qint64> categoryId);
    PosProductList products_;
    QVector<int> rows_;
    QHash<qint64, QVector<int>> unfiltered_; // rows without a search text, by category
    // Rows of one-character searches, by text and category: a scanner's first
    // key (the same digit on every code) is a pass over every product, which
    // a typed key must show at once but need not repeat.
    QHash<std::pair<QString, qint64>, QVector<int>> firstKeys_;
    QString query_;
    std::optional<qint64> categoryId_;
    std::function<const QList<QJsonObject>&()> cart_;
};

// Paints one product card (picture, stock and expiry badges, name, stock line, price).
class PosProductDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Pictures come from the client's one picture cache (KitImageCache).
    PosProductDelegate(PosProductModel* model, QObject* parent = nullptr);
    void setCurrencySymbol(const QString& s) { symbol_ = s; }
    void setSpacing(int s) { spacing_ = s; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setTileSize(QSize s) { tile_ = s; }
    static bool isOutOfStock(const PosProductRecord& product, std::optional<double> available);
    // How many cards are kept painted.
    qsizetype keptCards() const { return tiles_.count(); }
    // Draws the cards' fonts once off screen (once per run), so that the first
    // frame with products does not also load and rasterise them.
    static void prepareGlyphs();

private:
    PosProductModel* model_;
    QString symbol_;
    int spacing_ = 12;
    QSize tile_{160, 200};
    // The cards shown last, as images: a sheet opening over the till repaints
    // the whole grid, which then costs a copy per card.
    mutable KitTileCache tiles_;
};

// The sale grid: cards of one size, row after row, placed by arithmetic. A
// list view lays every card out again whenever the rows change (100,000 of
// them after a search is emptied); here a card's place is its row number, so
// a change of rows costs what the visible cards cost. A list view still, for
// screen readers and the keyboard.
class PosProductGridView : public QListView {
    Q_OBJECT
public:
    explicit PosProductGridView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    QSize cell() const;
    int columns() const;
    int count() const;
    QRect cellOf(int row) const; // in the content's coordinates
    QPersistentModelIndex hovered_;
};

// Texts of a product card, shared with the cart line.
QString posStockLabel(std::optional<double> available, const std::optional<QString>& unit, double stock);
QString posExpiryBadge(const QJsonValue& daysUntilExpiry);
QString posCardPrice(double salePrice, const QString& symbol);
