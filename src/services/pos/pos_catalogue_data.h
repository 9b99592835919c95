#pragma once

// The inside of a decoded point-of-sale catalogue, shared by the units that
// build it (pos_catalogue_build.cpp), query it (pos_catalogue.cpp) and read
// it from an answer (pos_catalogue_reader.cpp). Not for use elsewhere.
#include "services/pos/pos_catalogue.h"

#include <QJsonValue>
#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr qint64 kPosNoCategory = std::numeric_limits<qint64>::min();

// How many decoded catalogues are alive in the program.
std::atomic<int>& posLiveCatalogueCount();

// Counts the decoded catalogues alive; destroyed after every other member of
// the catalogue, so its memory is free by then.
struct PosCatalogueLife {
    bool counted = false;
    bool large = false;
    PosCatalogueLife() = default;
    PosCatalogueLife(const PosCatalogueLife&) = delete;
    PosCatalogueLife& operator=(const PosCatalogueLife&) = delete;
    ~PosCatalogueLife();
};

// A scan code's products by the code, for codes the catalogue's own text
// holds: each slot keeps the code's hash and the product, the code itself is
// read back from that text. Eight bytes a slot, half of them free, where a
// map of strings took some seventy a product. The first product with a code
// is the one kept.
class PosCodeIndex {
public:
    template <class KeyOf>
    void add(std::string_view key, int index, const KeyOf& keyOf) {
        if (key.empty()) return;
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const quint32 h = hash(key);
        for (size_t at = h & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.product == 0) {
                slot = {h, index + 1};
                ++used_;
                return;
            }
            if (slot.hash == h && keyOf(slot.product - 1) == key) return;
        }
    }
    // The product with that code, or -1.
    template <class KeyOf>
    int find(std::string_view key, const KeyOf& keyOf) const {
        if (key.empty() || slots_.empty()) return -1;
        const quint32 h = hash(key);
        for (size_t at = h & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            if (slot.product == 0) return -1;
            if (slot.hash == h && keyOf(slot.product - 1) == key) return slot.product - 1;
        }
    }
    void reserve(size_t keys);
    size_t bytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        quint32 hash = 0;
        qint32 product = 0; // the product's index + 1; 0: free
    };
    static quint32 hash(std::string_view key) { return static_cast<quint32>(std::hash<std::string_view>{}(key)); }
    void grow(size_t atLeast = 0);
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

struct PosCatalogueData {
    PosCatalogueLife life; // first: outlives the members below
    QByteArray raw; // the text the records' JSON ranges point into
    std::vector<PosProductRecord> records;
    // Per product: name, 0x1F, barcode, 0x1F, SKU, 0x1E; lower case, UTF-8.
    QByteArray search;
    std::vector<quint32> searchStart; // one per product, and the end
    std::vector<quint32> nameEnd;
    // What the grid's filter reads of each product, packed: unlisted, and the
    // category (kPosNoCategory for none).
    std::vector<quint8> hidden;
    std::vector<qint64> category;
    // Scan keys: the first product with each one. Barcodes and SKUs are read
    // from the search text.
    PosCodeIndex barcodes, skus;
    std::unordered_map<std::string, int> ids;
    std::unordered_map<qint64, int> byId;
    // The products whose stock differs from the one their text holds (a
    // variable product's is its variants' sum; a sale here takes from it):
    // their decoded map carries the record's figure.
    std::vector<quint8> stockMoved;

    ~PosCatalogueData();
    // The product's barcode and SKU as the scan compares them, from the search text.
    std::string_view barcodeKey(int index) const;
    std::string_view skuKey(int index) const;
};


// The fields a record is made of, as Qt JSON values (undefined when absent).
enum PosCatalogueKey {
    kPosKeyId, kPosKeyName, kPosKeyBarcode, kPosKeySku, kPosKeySalePrice, kPosKeyStock, kPosKeyCategory,
    kPosKeyTrackStock, kPosKeyListed, kPosKeyExpiryAlert, kPosKeyExpiryDays, kPosKeyImage, kPosKeyPrimaryImage,
    kPosKeyUnitSymbol, kPosKeyUnitName, kPosKeyType, kPosKeyVariants, kPosKeyCount
};
constexpr std::array<std::string_view, kPosKeyCount> kPosCatalogueKeys = {
    "id", "name", "barcode", "sku", "sale_price", "stock", "category_id", "track_stock", "listed_at_shop",
    "expiry_alert", "days_until_expiry", "image_url", "primary_image_url", "unit_symbol", "unit_name", "type", "variants"};
// One field of a product: a text as its UTF-8 bytes (which live as long as
// the product is read), anything else as Qt JSON (undefined when absent).
// Most fields are texts: reading them from their bytes spares a QString and
// a Qt JSON value each.
struct PosCatalogueField {
    QJsonValue value = QJsonValue(QJsonValue::Undefined);
    std::string_view text;
    bool isText = false;

    QString string() const { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
    QJsonValue qt() const { return isText ? QJsonValue(string()) : value; }
    bool absent() const { return !isText && (value.isUndefined() || value.isNull()); }
};
using PosCatalogueFields = std::array<PosCatalogueField, kPosKeyCount>;
// The key's index in kPosCatalogueKeys, or -1.
int posCatalogueKeyIndex(std::string_view key);
// A barcode or SKU as the scan compares it: lower case, without any blank.
std::string posCatalogueScanKey(const QString& text);
// The text as UTF-8.
std::string posCatalogueUtf8(const QString& s);

// Builds the records, the search text and the scan index, product by product.
struct PosCatalogueBuilder {
    std::shared_ptr<PosCatalogueData> d = std::make_shared<PosCatalogueData>();
    // One shared copy of each unit label, by the texts it was made of.
    std::unordered_map<std::string, QString> units;

    explicit PosCatalogueBuilder(QByteArray raw, size_t expected = 0);
    QString unitLabel(const PosCatalogueField& symbol, const PosCatalogueField& name);
    // A product read from its fields, its text at rawBegin in the raw text.
    void add(const PosCatalogueFields& f, quint32 rawBegin, quint32 rawSize);
    // A product of another catalogue as it was built there: its text is
    // appended to this one's raw text, nothing of it is read again.
    void copy(const PosCatalogueData& from, int index);
    PosProductList finish();
};
