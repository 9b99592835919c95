#pragma once

#include "models/receipt_settings.h" // TaxSettings
#include "services/pos/pos_catalogue.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>
#include <memory>
#include <optional>
#include <unordered_map>

// The sale being built at the point of sale and everything computed from it.
// Amounts are doubles, never rounded here; only texts round.
struct PosCartState {
    QList<QJsonObject> cart;
    QString discountType = QStringLiteral("none"); // "none", "percentage", "fixed"
    double discountValue = 0;
    std::optional<qint64> selectedCustomerId;
    std::optional<qint64> selectedShopId;
    QString promoCode;
    qint64 loyaltyRedeemPoints = 0;
    bool isWholesale = false;
    std::optional<qint64> prescriptionId;
    std::optional<qint64> resumedSaleId;
    // The reference the sale is posted under, made at its first checkout and
    // kept (with the stored cart, across restarts) until the sale is recorded,
    // so that a retry after a lost answer can never record it twice. It holds
    // for the sale content it was made for (saleReferenceDigest).
    QString saleReference;
    QString saleReferenceDigest;
    // How this cart stands with the register session's live cart, kept with
    // the stored cart (never sent in the live cart): the session and version
    // it last matched, and whether a change of it was not pushed yet. A
    // restart decides by them which of the two carts is the newer.
    std::optional<qint64> liveSessionId;
    qint64 liveVersion = 0;
    bool unpushedChange = false;

    QString saleType() const { return isWholesale ? QStringLiteral("wholesale") : QStringLiteral("retail"); }
    // The stored-cart record (session store and live cart share its keys).
    QJsonObject toStoredJson() const;
    // Emptied after a completed or held sale: customer, shop, sale type and
    // prescription stay.
    void resetAfterSale();
    // A digest of what is being sold (lines, discount, customer, shop, resumed sale).
    QString contentDigest() const;
    // The reference for this content: the kept one while the content is the
    // one it was made for, else a new one (kept from then on).
    QString ensureSaleReference(const std::function<QString()>& make);
};

// The kept cart's text: toStoredJson() (with `extra` keys added) written
// compact, each line's text kept from the write before while the line stays
// the same, so that a change of one line writes one line, whatever the length
// of the cart. The text is the one QJsonDocument writes for the whole record.
class PosCartStoredText {
public:
    QByteArray write(const PosCartState& state, const QJsonObject& extra = {});

private:
    struct Line {
        QJsonObject line;
        QByteArray text;
    };
    std::vector<Line> lines_;
};

// The loaded catalogue and tax configuration the cart is priced against.
class PosPricing {
public:
    PosPricing() = default;
    PosPricing(QList<QJsonObject> products, TaxSettings tax, QList<QJsonObject> taxRates, bool taxDataLoaded = true);
    PosPricing(PosProductList products, TaxSettings tax, QList<QJsonObject> taxRates, bool taxDataLoaded = true);

    const PosProductList& products() const { return products_; }
    const TaxSettings& taxSettings() const { return tax_; }
    bool loaded() const { return loaded_; }
    // The first product with that id, if loaded.
    const QJsonObject* product(qint64 id) const;
    // How many products' maps are held decoded.
    int decodedProducts() const { return decoded_ ? int(decoded_->size()) : 0; }
    // The decoded maps go, once the cart is empty: the next ones asked for are
    // decoded again. Kept, a day of sales across the catalogue would keep every
    // product sold decoded (some 3 KiB each) until the catalogue is read anew.
    void forgetDecoded();

    // The unit price a sale takes: a quantity price, else the variant's own
    // price, else the wholesale price of a wholesale sale, else the product's.
    double resolveUnitPrice(const QJsonObject& product, std::optional<qint64> variantId, double quantity,
                            bool wholesale) const;
    // The price a variant was given, when it has one: a number (or a number
    // sent as text) above 0. None without a variant, for a variant the product
    // does not have, and for a price that is absent, blank, unreadable or 0
    // (the product form sends 0 for a variant price left blank), so that such
    // a variant sells at the product's price instead of for nothing.
    static std::optional<double> variantOwnPrice(const QJsonObject& product, std::optional<qint64> variantId);
    // The price a unit is listed at, before quantity and wholesale prices: the
    // variant's own price, else the product's sale price (0 when none). The
    // variant pickers and scanned lines show it.
    static double listedUnitPrice(const QJsonObject& product, std::optional<qint64> variantId);
    double defaultTaxRate() const;
    // The tax of one line on its own base (no cart discount).
    double lineTax(const QJsonObject& line) const { return lineTaxOnBase(line, lineBase(line)); }
    double lineTaxOnBase(const QJsonObject& line, double base) const;
    // Stock left for a product after the cart's lines (one line may be left out).
    double availableStock(const QList<QJsonObject>& cart, qint64 productId, int skipIndex = -1) const;
    // For every line, availableStock(cart, the line's product, the line): the
    // same figures in one pass over the cart, for views that show each line.
    QVector<double> availableStockOfLines(const QList<QJsonObject>& cart) const;

    static double lineBase(const QJsonObject& line);
    double subtotal(const PosCartState& s) const;
    double discountTotal(const PosCartState& s) const;
    double taxTotal(const PosCartState& s) const;
    double total(const PosCartState& s) const;
    // The four figures above in one pass over the cart, to the same last bit.
    // Kept for the cart they were worked out for: every part of the till that
    // shows a figure asks again after each change, and the next change of the
    // lines or the discount works them out anew.
    struct Totals {
        double subtotal = 0, discount = 0, tax = 0, total = 0;
    };
    Totals totals(const PosCartState& s) const;

    // The minimum allowed unit price of a line: cost, or a higher positive minimum sale price.
    static double minAllowedPrice(const QJsonObject& line);

private:
    static double discountOn(const PosCartState& s, double subtotal);
    double taxOn(const PosCartState& s, double subtotal, double discount) const;
    PosProductList products_;
    TaxSettings tax_;
    QList<QJsonObject> taxRates_;
    bool loaded_ = false;
    // The maps of the products asked for, decoded from the catalogue on demand
    // (stable addresses; shared by copies of the same pricing).
    std::shared_ptr<std::unordered_map<qint64, QJsonObject>> decoded_;
    // The last totals and what they were worked out from. The lines kept share
    // the cart's: a cart changed in any way (which copies its shared lines
    // first) holds other lines than these, and gets its totals worked out.
    struct TotalsOf {
        QList<QJsonObject> cart;
        QString discountType;
        double discountValue = 0;
        Totals totals;
        bool known = false;
    };
    mutable TotalsOf lastTotals_;
    // The rate each product is taxed at (its own, else the default), as read once.
    mutable std::unordered_map<qint64, double> taxRateOf_;
    double taxRateOf(qint64 productId) const;
    Totals computeTotals(const PosCartState& s) const;
};

namespace PosCart {
// A number typed in the cart (price, discount). "," and "." both serve as the
// decimal mark; spaces, and the other mark when both appear, group thousands
// ("1 234,5", "1.234,5", "1,234.5"). None when empty or unreadable: a caller
// refuses it and never takes it as 0.
std::optional<double> parseTypedNumber(const QString& text);
// The integer reading of identifiers at the point of sale (ProductsParse.id).
qint64 readInt(const QJsonValue& v);
std::optional<qint64> readId(const QJsonValue& v); // none below 1

int findLine(const QList<QJsonObject>& cart, qint64 productId, std::optional<qint64> variantId);
// The line _addToCart appends.
QJsonObject newLine(const QJsonObject& product, std::optional<qint64> variantId, double quantity, double unitPrice);

// The sale payload.
struct SaleArgs {
    qint64 shopId = 0;
    std::optional<qint64> sessionId;
    QString paymentMethod = QStringLiteral("cash");
    double amountPaid = 0;
    std::optional<QString> paymentReference;
    std::optional<QJsonArray> payments;
    bool isHold = false;
    bool isCredit = false;
    std::optional<qint64> resumedSaleId;
};
QJsonObject salePayload(const PosCartState& s, const SaleArgs& args);

// A held sale's item as a cart line (prices as held, no stock guard).
QJsonObject resumedLine(const QJsonObject& item, const QJsonObject* product);
// The cart lines of the session store's record, rebuilt against the loaded products.
QList<QJsonObject> restoredLines(const QJsonArray& saved, const PosPricing& pricing);
// The cart lines of a pulled live cart, rebuilt against the loaded products.
QList<QJsonObject> remoteLines(const QJsonValue& cart, const PosPricing& pricing);
// Applies the session store's record (cart, discount, customer, resumed sale, shop).
void applyStored(PosCartState& s, const QJsonObject& stored, const PosPricing& pricing);
// Applies a pulled live cart: all ten fields.
void applyRemote(PosCartState& s, const QJsonObject& payload, const PosPricing& pricing);
} // namespace PosCart
