#pragma once

#include "services/pos/pos_catalogue.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What a scanned code resolves to at the point of sale.
struct PosScanResolveResult {
    std::optional<QJsonObject> product;
    std::optional<qint64> variantId;
    std::optional<QString> message;
    bool isSaleDocument = false;
    std::optional<qint64> saleId;
    // A code that only matches part of a product's name, barcode or SKU: it
    // becomes the search text instead of adding anything.
    std::optional<QString> searchText;
};

class PosScanHelper {
public:
    // Exact pass (barcode, then SKU, then id), then a fuzzy pass that answers
    // only when exactly one product contains the code.
    // The loaded catalogue answers from its index (hash lookups); a plain
    // list is indexed for the one call.
    static std::optional<QJsonObject> findProduct(const PosProductList& products, const QString& scanned);
    static std::optional<QJsonObject> findProduct(const QList<QJsonObject>& products, const QString& scanned);
    static std::optional<QJsonObject> findExactProduct(const QList<QJsonObject>& products, const QString& scanned);
    static std::optional<QJsonObject> findFuzzyProduct(const QList<QJsonObject>& products, const QString& scanned);
    // Positions in the catalogue, -1 for none.
    static int findExactIndex(const PosProductList& products, const QString& scanned);
    static int findFuzzyIndex(const PosProductList& products, const QString& scanned);

    // A keyboard-wedge code: only an exact match is added; a partial one
    // opens the search. May ask for the variant.
    static void resolveScannedCode(QWidget* context, const QString& currencySymbol, const PosProductList& products,
                                   const QString& code, std::function<void(PosScanResolveResult)> done);

    // The variant chooser: the chosen variant's id (0 when unreadable), none when dismissed.
    static void pickVariant(QWidget* context, const QString& title, const QJsonObject& product,
                            const QString& currencySymbol, std::function<void(std::optional<qint64>)> done);

};
