#include "services/pos/pos_catalogue.h"

#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <array>
#include <atomic>
#include <limits>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

constexpr qint64 kPosNoCategory = std::numeric_limits<qint64>::min();

namespace {
std::atomic<int> posLiveCatalogues{0};
// A catalogue of 100,000 products is some 150 MiB of small blocks, most of
// them made on the worker that decoded it, in that thread's malloc arena.
// Freed, they stay in the process; the next catalogue is decoded on another
// worker, in another arena, and the program then holds both. Handing the
// pages back once a large catalogue is gone keeps a reload at the size of
// one catalogue.
constexpr size_t kPosTrimAfterProducts = 5000;
} // namespace

// Counts the decoded catalogues alive; destroyed after every other member of
// the catalogue, so its memory is free by then.
struct PosCatalogueLife {
    bool counted = false;
    bool large = false;
    PosCatalogueLife() = default;
    PosCatalogueLife(const PosCatalogueLife&) = delete;
    PosCatalogueLife& operator=(const PosCatalogueLife&) = delete;
    ~PosCatalogueLife() {
        if (counted) --posLiveCatalogues;
#if defined(__GLIBC__)
        if (large) malloc_trim(0);
#endif
    }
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
    // Scan keys: the first product with each one.
    std::unordered_map<std::string, int> barcodes, skus, ids;
    std::unordered_map<qint64, int> byId;
    // The products whose stock differs from the one their text holds (a
    // variable product's is its variants' sum; a sale here takes from it):
    // their decoded map carries the record's figure.
    std::vector<quint8> stockMoved;

    ~PosCatalogueData() { life.large = records.size() >= kPosTrimAfterProducts; }
};

namespace {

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
int posCatalogueKeyIndex(std::string_view key) {
    for (int i = 0; i < kPosKeyCount; ++i)
        if (kPosCatalogueKeys[i] == key) return i;
    return -1;
}

// The grid's reading of a field as text: a text, or a number.
QString posCatalogueText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}
// The scan's reading: booleans count as their words too.
QString posCatalogueScanText(const QJsonValue& v) {
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return posCatalogueText(v);
}
// A figure that is a whole number an integer holds; a hostile one (1e300, a
// fraction) is not, and is read as the text it is, never cast.
std::optional<qint64> posWholeNumber(double d) {
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
    return static_cast<qint64>(d);
}
// An id compared as text: a whole number without its fraction.
QString posCatalogueIdText(const QJsonValue& v) {
    if (v.isDouble())
        if (const auto whole = posWholeNumber(v.toDouble())) return QString::number(*whole);
    return posCatalogueScanText(v);
}

// The same readings of a field.
QString posCatalogueText(const PosCatalogueField& f) { return f.isText ? f.string() : posCatalogueText(f.value); }

bool posCatalogueAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool posCatalogueAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}
void posCatalogueAppendLower(QByteArray& out, const QString& s) {
    if (posCatalogueAscii(s)) {
        for (const QChar c : s) {
            const char ch = static_cast<char>(c.unicode());
            out.append(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch);
        }
        return;
    }
    out.append(s.toLower().toUtf8());
}
std::string posCatalogueUtf8(const QString& s) {
    if (posCatalogueAscii(s)) {
        std::string out(static_cast<size_t>(s.size()), '\0');
        for (qsizetype i = 0; i < s.size(); ++i) out[static_cast<size_t>(i)] = static_cast<char>(s[i].unicode());
        return out;
    }
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
bool posCatalogueBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0 || c == 0x202F; }
// A barcode or SKU as the scan compares it: lower case, without any blank
// (a code typed in groups, "376 0001 09990 4", is the code its digits make).
std::string posCatalogueScanKey(const QString& text) {
    QString bare;
    bare.reserve(text.size());
    for (const QChar c : text)
        if (!posCatalogueBlank(c.unicode()) && !c.isSpace()) bare.append(c);
    if (!posCatalogueAscii(bare)) return posCatalogueUtf8(bare.toLower());
    std::string key;
    key.reserve(static_cast<size_t>(bare.size()));
    for (const QChar q : bare) {
        const char c = static_cast<char>(q.unicode());
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    return key;
}

// A barcode or SKU into the search text: its scan key, so that a code is found by its digits.
void posCatalogueAppendCode(QByteArray& out, const std::string& key) {
    out.append(key.data(), static_cast<qsizetype>(key.size()));
}
// A barcode or SKU field as the scan compares it.
std::string posCatalogueScanKey(const PosCatalogueField& f) {
    if (!f.isText) return posCatalogueScanKey(posCatalogueScanText(f.value));
    if (!posCatalogueAscii(f.text)) return posCatalogueScanKey(f.string());
    std::string key;
    key.reserve(f.text.size());
    for (const char c : f.text) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    return key;
}
// What the variants of a variable product hold together: each one's
// "stock_quantity", else its "stock".
double posVariantsStock(const QJsonArray& variants) {
    double sum = 0;
    for (const QJsonValue& v : variants) {
        const QJsonObject variant = v.toObject();
        const QJsonValue q = variant.contains(u"stock_quantity") ? variant.value(u"stock_quantity") : variant.value(u"stock");
        sum += ProductsParse::decimal(q);
    }
    return sum;
}

// The id field as the scan compares it: a whole number as its digits.
std::string posCatalogueIdKey(const PosCatalogueField& f) {
    if (f.isText) return std::string(f.text);
    if (f.value.isDouble())
        if (const auto whole = posWholeNumber(f.value.toDouble())) return std::to_string(*whole);
    return posCatalogueUtf8(posCatalogueIdText(f.value));
}

} // namespace

// Builds the records, the search text and the scan index, product by product.
struct PosCatalogueBuilder {
    std::shared_ptr<PosCatalogueData> d = std::make_shared<PosCatalogueData>();
    // One shared copy of each unit label, by the texts it was made of.
    std::unordered_map<std::string, QString> units;

    explicit PosCatalogueBuilder(QByteArray raw, size_t expected = 0) {
        d->life.counted = true;
        ++posLiveCatalogues;
        d->raw = std::move(raw);
        d->records.reserve(expected);
        d->barcodes.reserve(expected);
        d->skus.reserve(expected);
        d->ids.reserve(expected);
        d->byId.reserve(expected);
    }

    QString unitLabel(const PosCatalogueField& symbol, const PosCatalogueField& name) {
        const auto part = [](const PosCatalogueField& f) -> std::optional<std::string> {
            if (f.isText) return 's' + std::string(f.text);
            if (f.value.isUndefined()) return std::string("u");
            if (f.value.isNull()) return std::string("n");
            return std::nullopt; // another kind: not kept
        };
        const auto a = part(symbol), b = part(name);
        if (!a || !b) return ProductsUnitHelper::unitLabel(symbol.qt(), name.qt());
        std::string key = *a + '\0' + *b;
        auto known = units.find(key);
        if (known == units.end())
            known = units.emplace(std::move(key), ProductsUnitHelper::unitLabel(symbol.qt(), name.qt())).first;
        return known->second;
    }

    void add(const PosCatalogueFields& f, quint32 rawBegin, quint32 rawSize) {
        const int index = static_cast<int>(d->records.size());
        PosProductRecord r;
        r.id = ProductsParse::id(f[kPosKeyId].qt());
        r.name = posCatalogueText(f[kPosKeyName]);
        const PosCatalogueField& image = f[kPosKeyImage];
        if (image.isText) r.imageUrl = image.string();
        if (image.absent()) r.imageUrl = posCatalogueText(f[kPosKeyPrimaryImage]);
        r.unitLabel = unitLabel(f[kPosKeyUnitSymbol], f[kPosKeyUnitName]);
        r.salePrice = ProductsParse::decimal(f[kPosKeySalePrice].qt());
        r.stock = ProductsParse::decimal(f[kPosKeyStock].qt());
        // A variable product is sold as its variants: what it holds is theirs.
        bool stockMoved = false;
        if (const QJsonValue& variants = f[kPosKeyVariants].value;
            variants.isArray() && !variants.toArray().isEmpty() && posCatalogueText(f[kPosKeyType]) == u"variable") {
            r.stock = posVariantsStock(variants.toArray());
            stockMoved = true;
        }
        const PosCatalogueField& category = f[kPosKeyCategory];
        if (!category.absent()) r.categoryId = ProductsParse::id(category.qt());
        r.trackStock = ProductsParse::flag(f[kPosKeyTrackStock].qt());
        const QJsonValue& listed = f[kPosKeyListed].value;
        r.hidden = listed.isBool() && !listed.toBool() && r.trackStock;
        r.expiryAlert = f[kPosKeyExpiryAlert].value.isBool() && f[kPosKeyExpiryAlert].value.toBool();
        r.hasDaysUntilExpiry = f[kPosKeyExpiryDays].value.isDouble();
        r.daysUntilExpiry = f[kPosKeyExpiryDays].value.toDouble();
        r.rawBegin = rawBegin;
        r.rawSize = rawSize;

        d->searchStart.push_back(static_cast<quint32>(d->search.size()));
        posCatalogueAppendLower(d->search, r.name);
        d->nameEnd.push_back(static_cast<quint32>(d->search.size()));
        d->search.append('\x1F');
        std::string barcode = posCatalogueScanKey(f[kPosKeyBarcode]);
        std::string sku = posCatalogueScanKey(f[kPosKeySku]);
        posCatalogueAppendCode(d->search, barcode);
        d->search.append('\x1F');
        posCatalogueAppendCode(d->search, sku);
        d->search.append('\x1E');

        const auto remember = [index](std::unordered_map<std::string, int>& map, std::string key) {
            if (!key.empty()) map.try_emplace(std::move(key), index);
        };
        remember(d->barcodes, std::move(barcode));
        remember(d->skus, std::move(sku));
        remember(d->ids, posCatalogueIdKey(f[kPosKeyId]));
        d->byId.try_emplace(r.id, index);
        d->hidden.push_back(r.hidden ? 1 : 0);
        d->stockMoved.push_back(stockMoved ? 1 : 0);
        d->category.push_back(r.categoryId.value_or(kPosNoCategory));
        d->records.push_back(std::move(r));
    }

    PosProductList finish() {
        d->searchStart.push_back(static_cast<quint32>(d->search.size()));
        PosProductList list;
        list.d_ = std::move(d);
        return list;
    }
};

PosProductList::PosProductList() {
    static const std::shared_ptr<const PosCatalogueData> empty = [] {
        auto e = std::make_shared<PosCatalogueData>();
        e->searchStart.push_back(0);
        return e;
    }();
    d_ = empty;
}

PosProductList PosProductList::fromObjects(const QList<QJsonObject>& products) {
    QByteArray raw;
    std::vector<std::pair<quint32, quint32>> ranges;
    ranges.reserve(products.size());
    for (const QJsonObject& p : products) {
        const QByteArray text = QJsonDocument(p).toJson(QJsonDocument::Compact);
        ranges.emplace_back(static_cast<quint32>(raw.size()), static_cast<quint32>(text.size()));
        raw.append(text);
    }
    PosCatalogueBuilder builder(raw, static_cast<size_t>(products.size()));
    std::array<QByteArray, kPosKeyCount> texts;
    for (int i = 0; i < products.size(); ++i) {
        PosCatalogueFields f;
        for (int k = 0; k < kPosKeyCount; ++k) {
            const QJsonValue v =
                products[i].value(QLatin1String(kPosCatalogueKeys[k].data(), static_cast<qsizetype>(kPosCatalogueKeys[k].size())));
            if (!v.isString()) {
                f[k].value = v;
                continue;
            }
            texts[k] = v.toString().toUtf8();
            f[k].text = std::string_view(texts[k].constData(), static_cast<size_t>(texts[k].size()));
            f[k].isText = true;
        }
        builder.add(f, ranges[i].first, ranges[i].second);
    }
    return builder.finish();
}

int PosProductList::liveCatalogues() { return posLiveCatalogues.load(); }

int PosProductList::size() const { return static_cast<int>(d_->records.size()); }
const PosProductRecord& PosProductList::record(int index) const { return d_->records[static_cast<size_t>(index)]; }

QJsonObject PosProductList::at(int index) const {
    const PosProductRecord& r = record(index);
    QJsonObject product = QJsonDocument::fromJson(QByteArray::fromRawData(d_->raw.constData() + r.rawBegin, r.rawSize)).object();
    if (stockMoved(index)) product.insert(QStringLiteral("stock"), r.stock);
    return product;
}

bool PosProductList::stockMoved(int index) const { return d_->stockMoved[static_cast<size_t>(index)] != 0; }

bool PosProductList::sameAs(const PosProductList& other) const {
    if (d_ == other.d_) return true;
    if (d_->raw != other.d_->raw || d_->records.size() != other.d_->records.size()) return false;
    for (size_t i = 0; i < d_->records.size(); ++i)
        if (d_->records[i].stock != other.d_->records[i].stock) return false;
    return true;
}

double PosProductList::takeStock(qint64 id, double quantity) {
    const int index = indexOfId(id);
    if (index < 0) return 0;
    auto& data = const_cast<PosCatalogueData&>(*d_);
    data.records[static_cast<size_t>(index)].stock -= quantity;
    data.stockMoved[static_cast<size_t>(index)] = 1;
    return data.records[static_cast<size_t>(index)].stock;
}

int PosProductList::indexOfId(qint64 id) const {
    const auto it = d_->byId.find(id);
    return it == d_->byId.end() ? -1 : it->second;
}

int PosProductList::findExact(const QString& raw, const QString& query) const {
    if (raw.isEmpty()) return -1;
    int best = -1;
    const auto consider = [&best](const std::unordered_map<std::string, int>& map, const std::string& key) {
        if (key.empty()) return;
        const auto it = map.find(key);
        if (it != map.end() && (best < 0 || it->second < best)) best = it->second;
    };
    const std::string key = posCatalogueScanKey(query);
    const std::string rawKey = posCatalogueScanKey(raw);
    consider(d_->barcodes, key);
    consider(d_->barcodes, rawKey);
    consider(d_->skus, key);
    consider(d_->skus, rawKey);
    consider(d_->ids, posCatalogueUtf8(query));
    consider(d_->ids, posCatalogueUtf8(raw));
    return best;
}

namespace {
// The products whose search text holds `needle`, in order; `accept` may
// refuse a hit (by its position), `enough` stops the search early.
template <class Accept, class Hit>
void posCatalogueFind(const PosCatalogueData& d, const QByteArray& needle, Accept accept, Hit hit) {
    if (needle.isEmpty()) return;
    const std::string_view hay(d.search.constData(), static_cast<size_t>(d.search.size()));
    const std::string_view pin(needle.constData(), static_cast<size_t>(needle.size()));
    size_t from = 0;
    // Hits come in order: the product holding one is found by walking on from
    // the last one (a short step when hits are dense, one pass over the
    // starts in all when they are sparse).
    size_t product = 0;
    const size_t products = d.searchStart.size() - 1;
    while (from < hay.size()) {
        const size_t pos = hay.find(pin, from);
        if (pos == std::string_view::npos) return;
        while (product + 1 < products && d.searchStart[product + 1] <= pos) ++product;
        if (accept(static_cast<int>(product), pos)) {
            if (!hit(static_cast<int>(product))) return;
            from = d.searchStart[product + 1]; // the next product
        } else {
            from = pos + 1;
        }
    }
}
} // namespace

int PosProductList::findFuzzy(const QString& raw, const QString& query) const {
    const QString key = query.trimmed().toLower();
    if (raw.isEmpty() || key.isEmpty()) return -1;
    const QByteArray keyBytes = key.toUtf8();
    std::vector<int> found;
    const auto any = [](int, size_t) { return true; };
    const auto collect = [&found](int product) {
        if (std::find(found.begin(), found.end(), product) == found.end()) found.push_back(product);
        return found.size() < 2;
    };
    posCatalogueFind(*d_, keyBytes, any, collect);
    if (found.size() < 2 && key.size() >= 3) {
        const QByteArray rawBytes = raw.toLower().toUtf8();
        const auto inName = [this, &rawBytes](int product, size_t pos) {
            return pos + static_cast<size_t>(rawBytes.size()) <= d_->nameEnd[static_cast<size_t>(product)];
        };
        posCatalogueFind(*d_, rawBytes, inName, collect);
    }
    return found.size() == 1 ? found.front() : -1;
}

QVector<int> PosProductList::filter(const QString& query, std::optional<qint64> categoryId) const {
    QVector<int> rows;
    const quint8* hidden = d_->hidden.data();
    const qint64* category = d_->category.data();
    const qint64 wanted = categoryId.value_or(kPosNoCategory);
    const bool anyCategory = !categoryId;
    const auto keep = [=](int i) { return !hidden[i] && (anyCategory || category[i] == wanted); };
    const QByteArray q = query.trimmed().toLower().toUtf8();
    if (q.isEmpty()) {
        rows.reserve(size());
        for (int i = 0; i < size(); ++i)
            if (keep(i)) rows.append(i);
        return rows;
    }
    posCatalogueFind(*d_, q, [](int, size_t) { return true; }, [&](int product) {
        if (keep(product)) rows.append(product);
        return true;
    });
    return rows;
}

// ---- Decoding an answer

namespace {
namespace posjson = simdjson::ondemand;

QJsonValue posCatalogueQtValue(posjson::value v) {
    switch (v.type().value()) {
    case posjson::json_type::string: {
        const std::string_view s = v.get_string().value();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case posjson::json_type::number:
        switch (v.get_number_type().value()) {
        case posjson::number_type::signed_integer: return QJsonValue(static_cast<qint64>(v.get_int64().value()));
        case posjson::number_type::unsigned_integer: return static_cast<double>(v.get_uint64().value());
        default: return v.get_double().value();
        }
    case posjson::json_type::boolean: return bool(v.get_bool().value());
    case posjson::json_type::null: (void)v.is_null(); return QJsonValue(QJsonValue::Null);
    case posjson::json_type::object: {
        posjson::object o = v.get_object().value();
        const std::string_view raw = o.raw_json().value();
        return QJsonDocument::fromJson(QByteArray(raw.data(), static_cast<qsizetype>(raw.size()))).object();
    }
    case posjson::json_type::array: {
        posjson::array a = v.get_array().value();
        const std::string_view raw = a.raw_json().value();
        return QJsonDocument::fromJson(QByteArray(raw.data(), static_cast<qsizetype>(raw.size()))).array();
    }
    }
    return {};
}

// How far a look at the text got: done, stopped at the end of what has
// arrived (more is coming), or not JSON as the answer must be.
enum class PosSkim { ok, more, bad };

// A light walk over the answer's text: keys, and the extent of each value,
// without building any index of it. Only each product is handed to the JSON
// reader, one at a time, so the reader's working memory is that of one
// product instead of several times the whole answer. `final`: the text is
// whole, so its end is the end of the answer rather than of what arrived.
struct PosCatalogueSkim {
    const char* p;
    const char* end;
    bool final;

    PosSkim atEnd() const { return final ? PosSkim::bad : PosSkim::more; }
    // Past the blanks, at a character (in `c`).
    PosSkim peek(char& c) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
        if (p >= end) return atEnd();
        c = *p;
        return PosSkim::ok;
    }
    // From an opening quote to past the closing one.
    PosSkim skipString() {
        ++p;
        while (p < end) {
            const char c = *p++;
            if (c == '\\') {
                if (p >= end) return atEnd();
                ++p;
            } else if (c == '"') {
                return PosSkim::ok;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return PosSkim::bad;
            }
        }
        return atEnd();
    }
    // Past one value, blanks before it included; its text ends at p.
    PosSkim skipValue() {
        char first = 0;
        if (const PosSkim r = peek(first); r != PosSkim::ok) return r;
        if (first == '"') return skipString();
        if (first == '{' || first == '[') {
            int depth = 0;
            while (p < end) {
                const char c = *p;
                if (c == '"') {
                    if (const PosSkim r = skipString(); r != PosSkim::ok) return r;
                    continue;
                }
                ++p;
                if (c == '{' || c == '[') ++depth;
                else if ((c == '}' || c == ']') && --depth == 0) return PosSkim::ok;
            }
            return atEnd();
        }
        const char* from = p;
        while (p < end && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') ++p;
        // A number or word that reaches the end of what arrived may go on.
        if (p >= end && !final) return PosSkim::more;
        return p > from ? PosSkim::ok : PosSkim::bad;
    }
    // A member's key and its colon.
    PosSkim key(QString& out) {
        char c = 0;
        if (const PosSkim r = peek(c); r != PosSkim::ok) return r;
        if (c != '"') return PosSkim::bad;
        const char* from = p;
        if (const PosSkim r = skipString(); r != PosSkim::ok) return r;
        const char* to = p;
        if (const PosSkim r = peek(c); r != PosSkim::ok) return r;
        if (c != ':') return PosSkim::bad;
        ++p;
        const QByteArrayView raw(from, to - from);
        if (!raw.contains('\\')) {
            out = QString::fromUtf8(raw.data() + 1, raw.size() - 2);
            return PosSkim::ok;
        }
        const QJsonDocument doc = QJsonDocument::fromJson("[" + raw.toByteArray() + "]");
        if (!doc.isArray() || !doc.array().at(0).isString()) return PosSkim::bad;
        out = doc.array().at(0).toString();
        return PosSkim::ok;
    }
};

// The room a text has after its bytes (none for raw data).
qsizetype posCatalogueRoomAfter(const QByteArray& text) { return const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd(); }

// One value's text read as Qt JSON; none when it is not JSON.
std::optional<QJsonValue> posCatalogueQtValueOf(const char* from, const char* to) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson("[" + QByteArray(from, to - from) + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    return doc.array().at(0);
}
} // namespace

// Where the reader is in the answer
// {"success":…,"data":{…,"products":[{…},…],…},…}: what comes next.
enum class PosAnswerStep {
    open, topFirst, topKey, topValue, topNext, dataFirst, dataKey, dataValue, dataNext, productsOther,
    productsFirst, product, productsNext, productsSkip, end
};

struct PosAnswerReader::State {
    int firstRowsCount = 0;
    std::function<void(const PosProductList&)> firstRows;
    QByteArray text;         // what has arrived
    qsizetype pos = 0;       // read up to here
    qsizetype retryAt = 0;   // a long value still arriving is looked at again from this size on
    PosAnswerStep step = PosAnswerStep::open;
    QString key;             // the member whose value comes next
    qsizetype productsFrom = 0;
    QJsonObject answer, data;
    std::optional<PosCatalogueBuilder> list, early, products;
    int count = 0;
    bool productsMalformed = false;
    bool failed = false;
    posjson::parser parser;

    void run(bool final);
    PosSkim step1(PosCatalogueSkim& s);
    void readProduct(const char* begin, const char* end);
    void endProducts();
};

void PosAnswerReader::State::readProduct(const char* begin, const char* end) {
    const auto size = static_cast<size_t>(end - begin);
    // The reader may look past the map: the rest of the text's room is its padding.
    const auto room = static_cast<size_t>(text.constData() + text.size() + posCatalogueRoomAfter(text) - begin);
    posjson::document element = parser.iterate(begin, size, room);
    PosCatalogueFields f;
    for (posjson::field field : element.get_object()) {
        const int k = posCatalogueKeyIndex(field.unescaped_key());
        if (k < 0) continue;
        posjson::value v = field.value();
        f[k] = PosCatalogueField();
        if (v.type().value() == posjson::json_type::string) {
            f[k].text = v.get_string().value();
            f[k].isText = true;
        } else {
            f[k].value = posCatalogueQtValue(v);
        }
    }
    list->add(f, static_cast<quint32>(begin - text.constData()), static_cast<quint32>(size));
    if (!early) return;
    // The first rows keep a copy of their own text only, not of the whole answer.
    const auto earlyBegin = static_cast<quint32>(early->d->raw.size());
    early->d->raw.append(begin, static_cast<qsizetype>(size));
    early->add(f, earlyBegin, static_cast<quint32>(size));
    if (++count == firstRowsCount) {
        firstRows(early->finish());
        early.reset();
    }
}

void PosAnswerReader::State::endProducts() {
    if (early && count > 0) firstRows(early->finish());
    early.reset();
    products = std::move(list);
    list.reset();
}

PosSkim PosAnswerReader::State::step1(PosCatalogueSkim& s) {
    using Step = PosAnswerStep;
    char c = 0;
    // A plain value: kept as Qt JSON in `into`.
    const auto plainValue = [&](QJsonObject* into) {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        const char* from = s.p;
        if (const PosSkim r = s.skipValue(); r != PosSkim::ok) return r;
        const auto value = posCatalogueQtValueOf(from, s.p);
        if (!value) return PosSkim::bad;
        if (into) into->insert(key, *value);
        else if (!value->isNull()) productsMalformed = true; // "products" of another kind
        return PosSkim::ok;
    };
    // The separator after a member: `next` after a comma, `close` after the brace.
    const auto separator = [&](char closing, Step next, auto close) {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c == ',') step = next;
        else if (c == closing) close();
        else return PosSkim::bad;
        ++s.p;
        return PosSkim::ok;
    };
    switch (step) {
    case Step::open:
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c != '{') return PosSkim::bad;
        ++s.p;
        step = Step::topFirst;
        return PosSkim::ok;
    case Step::topFirst:
    case Step::dataFirst: {
        const bool top = step == Step::topFirst;
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c != '}') {
            step = top ? Step::topKey : Step::dataKey;
            return PosSkim::ok;
        }
        ++s.p;
        if (!top) answer.insert(key, data);
        step = top ? Step::end : Step::topNext;
        return PosSkim::ok;
    }
    case Step::topKey: {
        if (const PosSkim r = s.key(key); r != PosSkim::ok) return r;
        step = Step::topValue;
        if (key != u"data") return PosSkim::ok;
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c == '{') {
            ++s.p;
            data = QJsonObject();
            step = Step::dataFirst;
        }
        return PosSkim::ok;
    }
    case Step::topValue:
        if (const PosSkim r = plainValue(&answer); r != PosSkim::ok) return r;
        step = Step::topNext;
        return PosSkim::ok;
    case Step::topNext: return separator('}', Step::topKey, [&] { step = Step::end; });
    case Step::dataKey: {
        if (const PosSkim r = s.key(key); r != PosSkim::ok) return r;
        step = Step::dataValue;
        if (key != u"products") return PosSkim::ok;
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        step = Step::productsOther;
        if (c != '[') return PosSkim::ok;
        productsFrom = s.p - text.constData();
        ++s.p;
        list.emplace(QByteArray());
        if (firstRows && firstRowsCount > 0) early.emplace(QByteArray());
        count = 0;
        step = Step::productsFirst;
        return PosSkim::ok;
    }
    case Step::dataValue:
    case Step::productsOther:
        if (const PosSkim r = plainValue(step == Step::dataValue ? &data : nullptr); r != PosSkim::ok) return r;
        step = Step::dataNext;
        return PosSkim::ok;
    case Step::dataNext:
        return separator('}', Step::dataKey, [&] {
            answer.insert(QStringLiteral("data"), data);
            step = Step::topNext;
        });
    case Step::productsFirst:
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c != ']') {
            step = Step::product;
            return PosSkim::ok;
        }
        ++s.p;
        endProducts();
        step = Step::dataNext;
        return PosSkim::ok;
    case Step::product: {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        const char* begin = s.p;
        const PosSkim r = c == '{' ? s.skipValue() : PosSkim::bad;
        if (r == PosSkim::more) return r;
        if (r == PosSkim::bad) {
            // Not a list of maps: the read fails, but the other entries are
            // still read (the hardware settings count even then).
            s.p = begin;
            step = Step::productsSkip;
            return PosSkim::ok;
        }
        readProduct(begin, s.p);
        step = Step::productsNext;
        return PosSkim::ok;
    }
    case Step::productsNext: {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c == ',' || c == ']') {
            ++s.p;
            if (c == ']') endProducts();
            step = c == ',' ? Step::product : Step::dataNext;
        } else {
            step = Step::productsSkip;
        }
        return PosSkim::ok;
    }
    case Step::productsSkip:
        productsMalformed = true;
        s.p = text.constData() + productsFrom;
        if (const PosSkim r = s.skipValue(); r != PosSkim::ok) return r;
        list.reset();
        early.reset();
        step = Step::dataNext;
        return PosSkim::ok;
    case Step::end:
        // Nothing but blanks after the answer's object.
        if (const PosSkim r = s.peek(c); r == PosSkim::more || r == PosSkim::ok) return r == PosSkim::ok ? PosSkim::bad : r;
        return PosSkim::ok;
    }
    return PosSkim::bad;
}

void PosAnswerReader::State::run(bool final) {
    // A long value other than a product (one that is not a list of maps,
    // say) is walked again only once the text has doubled since the last
    // look, so that its arrival in many pieces costs no more than twice.
    if (!final && text.size() < retryAt) return;
    for (;;) {
        if (failed) return;
        if (step == PosAnswerStep::end && pos == text.size() && !final) return;
        const char* base = text.constData();
        PosCatalogueSkim s{base + pos, base + text.size(), final};
        const PosAnswerStep was = step;
        const PosSkim r = step1(s);
        if (r == PosSkim::bad) {
            failed = true;
            return;
        }
        if (r == PosSkim::more) {
            step = was;
            const bool longValue = was == PosAnswerStep::topValue || was == PosAnswerStep::dataValue ||
                                   was == PosAnswerStep::productsOther || was == PosAnswerStep::productsSkip;
            const qsizetype from = was == PosAnswerStep::productsSkip ? productsFrom : pos;
            retryAt = longValue ? from + 2 * (text.size() - from) : 0;
            return;
        }
        retryAt = 0;
        pos = s.p - base;
        if (step == PosAnswerStep::end && final && was == PosAnswerStep::end) return;
    }
}

PosAnswerReader::PosAnswerReader(int firstRowsCount, std::function<void(const PosProductList&)> firstRows)
    : s_(std::make_unique<State>()) {
    s_->firstRowsCount = firstRowsCount;
    s_->firstRows = std::move(firstRows);
}

PosAnswerReader::~PosAnswerReader() = default;

void PosAnswerReader::feed(const QByteArray& bytes) {
    State& s = *s_;
    if (s.failed || bytes.isEmpty()) return;
    // The JSON reader looks a little past the end of what it reads. A whole
    // answer with that room after it is read in place, not copied. Past a
    // megabyte the text's room grows in large steps, which the allocator
    // maps on their own: later growth moves no bytes and room not yet written
    // costs no memory (growing by doubling copies left each smaller room
    // behind, tens of megabytes for 100,000 products).
    constexpr auto padding = static_cast<qsizetype>(simdjson::SIMDJSON_PADDING);
    constexpr qsizetype largeRoom = qsizetype(64) << 20;
    if (s.text.isEmpty() && posCatalogueRoomAfter(bytes) >= padding) {
        s.text = bytes;
    } else {
        const qsizetype needed = s.text.size() + bytes.size() + padding;
        if (posCatalogueRoomAfter(s.text) < bytes.size() + padding)
            s.text.reserve(needed > (qsizetype(1) << 20) ? std::max(2 * needed, largeRoom) : 2 * needed);
        s.text.append(bytes);
    }
    try {
        s.run(false);
    } catch (const simdjson::simdjson_error&) {
        s.failed = true;
    }
}

std::optional<PosAnswerParts> PosAnswerReader::finish() {
    State& s = *s_;
    try {
        if (!s.failed) s.run(true);
    } catch (const simdjson::simdjson_error&) {
        s.failed = true;
    }
    if (s.failed || s.step != PosAnswerStep::end) return std::nullopt;
    PosAnswerParts parts;
    parts.answer = std::move(s.answer);
    parts.productsMalformed = s.productsMalformed;
    if (s.products) {
        if (s.text.isDetached()) s.text.squeeze();
        s.products->d->raw = std::move(s.text);
        parts.products = s.products->finish();
    }
    return parts;
}

std::optional<PosAnswerParts> posDecodeAnswer(const QByteArray& bytes, int firstRowsCount,
                                              const std::function<void(const PosProductList&)>& firstRows) {
    PosAnswerReader reader(firstRowsCount, firstRows);
    reader.feed(bytes);
    return reader.finish();
}
