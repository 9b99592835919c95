#pragma once

// The inside of a decoded point-of-sale catalogue, shared by the units that
// build it (pos_catalogue_build.cpp), query it (pos_catalogue.cpp) and read
// it from an answer (pos_catalogue_reader.cpp). Not for use elsewhere.
#include "services/pos/pos_catalogue.h"

#include <QHash>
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

// Products by a key the catalogue's own data holds (a scan code read back
// from the search text, an id from the records): each slot keeps the key's
// hash and the product. Eight bytes a slot, half of them free, where a map
// of strings took some seventy a product. The first product with a key is
// the one kept.
class PosCodeIndex {
public:
    // `same(product)`: whether that product's key is the one added.
    template <class Same>
    void add(quint32 h, int index, const Same& same) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        for (size_t at = h & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.product == 0) {
                slot = {h, index + 1};
                ++used_;
                return;
            }
            if (slot.hash == h && same(slot.product - 1)) return;
        }
    }
    // The product with that key, or -1.
    template <class Same>
    int find(quint32 h, const Same& same) const {
        if (slots_.empty()) return -1;
        for (size_t at = h & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            if (slot.product == 0) return -1;
            if (slot.hash == h && same(slot.product - 1)) return slot.product - 1;
        }
    }
    // A scan code: none for an empty one.
    template <class KeyOf>
    void add(std::string_view key, int index, const KeyOf& keyOf) {
        if (!key.empty()) add(hash(key), index, [&](int i) { return keyOf(i) == key; });
    }
    template <class KeyOf>
    int find(std::string_view key, const KeyOf& keyOf) const {
        return key.empty() ? -1 : find(hash(key), [&](int i) { return keyOf(i) == key; });
    }
    static quint32 hash(std::string_view key) { return static_cast<quint32>(std::hash<std::string_view>{}(key)); }
    static quint32 hash(qint64 id) {
        const auto u = static_cast<quint64>(id) * 0x9E3779B97F4A7C15ull;
        return static_cast<quint32>(u >> 32);
    }
    void reserve(size_t keys);
    size_t bytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        quint32 hash = 0;
        qint32 product = 0; // the product's index + 1; 0: free
    };
    void grow(size_t atLeast = 0);
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

struct PosCatalogueData {
    PosCatalogueLife life; // first: outlives the members below
    QByteArray raw; // the text the records' JSON ranges point into
    std::vector<PosProductRecord> records;
    // The names and pictures that are not their bytes in `raw` (escaped, or
    // not sent as text), as UTF-8; and the unit labels, each once.
    QByteArray texts;
    std::vector<QString> units;
    // Per product: name, 0x1F, barcode, 0x1F, SKU, 0x1E; lower case, UTF-8.
    QByteArray search;
    std::vector<quint32> searchStart; // one per product, and the end
    std::vector<quint32> nameEnd;
    // What the grid's filter reads of each product, packed: unlisted, and the
    // category (kPosNoCategory for none).
    std::vector<quint8> hidden;
    std::vector<qint64> category;
    // Scan keys: the first product with each one. Barcodes and SKUs are read
    // from the search text, ids from the records.
    PosCodeIndex barcodes, skus, byId;
    // The ids whose text, as the scan compares it, is not the id's own digits
    // ("007", "A-12"): the first product with each. Most catalogues have none.
    std::unordered_map<std::string, int> otherIds;
    // The products whose stock differs from the one their text holds (a
    // variable product's is its variants' sum; a sale here takes from it):
    // their decoded map carries the record's figure.
    std::vector<quint8> stockMoved;

    ~PosCatalogueData();
    // The product's barcode and SKU as the scan compares them, from the search text.
    std::string_view barcodeKey(int index) const;
    std::string_view skuKey(int index) const;
    // The first product with that id, or -1.
    int indexOfId(qint64 id) const;
    // The first product whose id, as the scan compares it, is that text, or -1.
    int indexOfIdText(const std::string& key) const;
    // The product's id as the scan compares it.
    std::string idKey(int index) const;
    QString text(PosCatalogueSpan span) const;
    std::string_view bytes(PosCatalogueSpan span) const;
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
    qint64 rawAt = -1; // where the text's bytes are in the product's JSON text (none: escaped there)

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

// Builds the records, the search text and the scan index, product by
// product; or one piece of a catalogue decoded on its own (`indexed` false:
// no scan index, not counted as a catalogue), then appended to the whole.
struct PosCatalogueBuilder {
    std::shared_ptr<PosCatalogueData> d = std::make_shared<PosCatalogueData>();
    bool indexed = true;
    // One shared copy of each unit label, by the texts it was made of and by itself.
    std::unordered_map<std::string, quint32> unitsByParts;
    QHash<QString, quint32> unitsByLabel;

    explicit PosCatalogueBuilder(QByteArray raw, size_t expected = 0, bool indexed = true);
    quint32 unitLabel(const PosCatalogueField& symbol, const PosCatalogueField& name);
    quint32 unitIndex(const QString& label);
    // A product read from its fields, its text at rawBegin in the raw text.
    void add(const PosCatalogueFields& f, quint32 rawBegin, quint32 rawSize);
    // A product of another catalogue as it was built there: its text is
    // appended to this one's raw text, nothing of it is read again.
    void copy(const PosCatalogueData& from, int index);
    // The products of a piece built on its own, whose JSON ranges already
    // point into this one's raw text, after the products here.
    void append(const PosCatalogueData& piece);
    // The piece's last product is whole (its codes can be read back).
    void seal();
    PosProductList finish();

private:
    PosCatalogueSpan keepText(std::string_view text, qint64 rawAt);
    void indexProduct(int product, std::string_view barcode, std::string_view sku);
};
