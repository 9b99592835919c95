#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The sale grid's products. Search keys are prepared once when the data
// arrives, so a filter pass over 10,000 products is a few milliseconds.
class PosProductModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ProductRole = Qt::UserRole + 1, ProductIdRole };
    explicit PosProductModel(QObject* parent = nullptr);

    void setProducts(const QList<QJsonObject>& products);
    // Search text (trimmed, case ignored) and category; none shows all.
    void setFilter(const QString& query, std::optional<qint64> categoryId);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const QJsonObject& productAt(int row) const { return products_[rows_[row]]; }
    int totalCount() const { return static_cast<int>(products_.size()); }
    // Stock left after the cart, for tracked products.
    void setAvailability(std::function<double(qint64 productId)> available) { available_ = std::move(available); }
    std::optional<double> availableFor(const QJsonObject& product) const;
    void availabilityChanged();

private:
    struct Prepared {
        QString haystack; // name, barcode and sku in lower case
        std::optional<qint64> categoryId;
        bool hidden = false;
    };
    QList<QJsonObject> products_;
    QVector<Prepared> prepared_;
    QVector<int> rows_;
    std::function<double(qint64)> available_;
};

// Loads product pictures on demand, only for the cards being painted.
class PosImageCache : public QObject {
    Q_OBJECT
public:
    explicit PosImageCache(QObject* parent = nullptr);
    // The picture when loaded; starts loading otherwise. `failed` tells a broken address.
    const QPixmap* pixmap(const QString& url, bool* failed = nullptr);

signals:
    void loaded();

private:
    void pump();
    QNetworkAccessManager* net_;
    QHash<QString, QPixmap> cache_;
    QSet<QString> failed_;
    QSet<QString> inFlight_;
    QList<QString> queue_;
};

// Paints one product card (picture, stock and expiry badges, name, stock line, price).
class PosProductDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PosProductDelegate(PosProductModel* model, PosImageCache* images, QObject* parent = nullptr);
    void setCurrencySymbol(const QString& s) { symbol_ = s; }
    void setSpacing(int s) { spacing_ = s; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setTileSize(QSize s) { tile_ = s; }
    static bool isOutOfStock(const QJsonObject& product, std::optional<double> available);

private:
    PosProductModel* model_;
    PosImageCache* images_;
    QString symbol_;
    int spacing_ = 12;
    QSize tile_{160, 200};
};

// Texts of a product card, shared with the cart line.
QString posStockLabel(std::optional<double> available, const std::optional<QString>& unit, double stock);
QString posExpiryBadge(const QJsonValue& daysUntilExpiry);
QString posCardPrice(const QJsonObject& product, const QString& symbol);
