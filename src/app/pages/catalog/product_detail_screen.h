#pragma once

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// One product of the catalogue: pictures, summary with margin, the size of its
// history, and the cards of its stock, lots, classification, prices, codes,
// description and options.
class ProductDetailScreen {
public:
    ProductDetailScreen() = delete;
    static QWidget* create(qint64 productId);
    // Pushes the page; done receives true when the product was deleted or changed.
    static void open(QWidget* context, qint64 productId, std::function<void(std::optional<bool>)> done = {});
    // The picture addresses as sent: the map entries of "images" when it is a
    // list (even an empty one), else "primary_image_url".
    static QStringList pictureUrls(const QJsonObject& product);
};
