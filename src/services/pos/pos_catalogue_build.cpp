#include "services/pos/pos_catalogue_data.h"

#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// A catalogue of 100,000 products is some 150 MiB of small blocks, most of
// them made on the worker that decoded it, in that thread's malloc arena.
// Freed, they stay in the process; the next catalogue is decoded on another
// worker, in another arena, and the program then holds both. Handing the
// pages back once a large catalogue is gone keeps a reload at the size of
// one catalogue.
constexpr size_t kPosTrimAfterProducts = 5000;
} // namespace

std::atomic<int>& posLiveCatalogueCount() {
    static std::atomic<int> count{0};
    return count;
}

PosCatalogueLife::~PosCatalogueLife() {
    if (counted) --posLiveCatalogueCount();
#if defined(__GLIBC__)
    if (large) malloc_trim(0);
#endif
}

// A piece of a catalogue (not counted) goes once appended to the whole: its
// memory is not handed back on its own.
PosCatalogueData::~PosCatalogueData() { life.large = life.counted && records.size() >= kPosTrimAfterProducts; }

void PosCodeIndex::reserve(size_t keys) {
    if (keys * 2 > slots_.size()) grow(keys * 2);
}

void PosCodeIndex::grow(size_t atLeast) {
    size_t size = std::max<size_t>(16, slots_.size() * 2);
    while (size < atLeast) size *= 2;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    for (const Slot& slot : old) {
        if (slot.product == 0) continue;
        size_t at = slot.hash & (size - 1);
        while (slots_[at].product != 0) at = (at + 1) & (size - 1);
        slots_[at] = slot;
    }
}

// The codes follow the name in the search text: 0x1F, barcode, 0x1F, SKU, 0x1E.
std::string_view PosCatalogueData::barcodeKey(int index) const {
    const auto i = static_cast<size_t>(index);
    const char* codes = search.constData() + nameEnd[i] + 1;
    const char* last = search.constData() + searchStart[i + 1] - 1;
    return {codes, static_cast<size_t>(std::find(codes, last, '\x1F') - codes)};
}

std::string_view PosCatalogueData::skuKey(int index) const {
    const auto i = static_cast<size_t>(index);
    const char* codes = search.constData() + nameEnd[i] + 1;
    const char* last = search.constData() + searchStart[i + 1] - 1;
    const char* between = std::find(codes, last, '\x1F');
    const char* from = between < last ? between + 1 : last;
    return {from, static_cast<size_t>(last - from)};
}

int PosCatalogueData::indexOfId(qint64 id) const {
    return byId.find(PosCodeIndex::hash(id), [this, id](int i) { return records[static_cast<size_t>(i)].id == id; });
}

namespace {
// The id whose own digits the text is ("12"; not "012", "+12" or "12.0").
std::optional<qint64> posCatalogueDigitsId(const std::string& key) {
    if (key.empty() || key.size() > 20) return std::nullopt;
    qint64 id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size() || std::to_string(id) != key) return std::nullopt;
    return id;
}
} // namespace

int PosCatalogueData::indexOfIdText(const std::string& key) const {
    if (key.empty()) return -1;
    const auto other = otherIds.find(key);
    int found = other == otherIds.end() ? -1 : other->second;
    const auto id = posCatalogueDigitsId(key);
    if (!id) return found;
    // The first product of that id, unless its id was sent otherwise ("012"):
    // then the first one sent as these digits.
    for (int i = indexOfId(*id); i >= 0 && static_cast<size_t>(i) < records.size() && (found < 0 || i < found); ++i) {
        const PosProductRecord& r = records[static_cast<size_t>(i)];
        if (r.id == *id && r.idIsDigits) return i;
    }
    return found;
}

QString PosCatalogueData::text(PosCatalogueSpan span) const {
    const std::string_view b = bytes(span);
    return b.empty() ? QString() : QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

std::string_view PosCatalogueData::bytes(PosCatalogueSpan span) const {
    const QByteArray& from = span.own ? texts : raw;
    return {from.constData() + span.at, span.size};
}

int posCatalogueKeyIndex(std::string_view key) {
    for (int i = 0; i < kPosKeyCount; ++i)
        if (kPosCatalogueKeys[i] == key) return i;
    return -1;
}

namespace {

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
} // namespace

std::string posCatalogueUtf8(const QString& s) {
    if (posCatalogueAscii(s)) {
        std::string out(static_cast<size_t>(s.size()), '\0');
        for (qsizetype i = 0; i < s.size(); ++i) out[static_cast<size_t>(i)] = static_cast<char>(s[i].unicode());
        return out;
    }
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
namespace {
bool posCatalogueBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0 || c == 0x202F; }
} // namespace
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

namespace {
// A barcode or SKU into the search text: its scan key, so that a code is found
// by its digits.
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
        const QJsonValue q =
            variant.contains(u"stock_quantity") ? variant.value(u"stock_quantity") : variant.value(u"stock");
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

std::string PosCatalogueData::idKey(int index) const {
    const PosProductRecord& r = records[static_cast<size_t>(index)];
    if (r.idIsDigits) return std::to_string(r.id);
    // Rare: read again from the product's text.
    const QJsonObject product = QJsonDocument::fromJson(QByteArray::fromRawData(raw.constData() + r.rawBegin, r.rawSize)).object();
    PosCatalogueField f;
    f.value = product.value(u"id");
    return f.value.isString() ? posCatalogueUtf8(f.value.toString()) : posCatalogueIdKey(f);
}

// ---- Building a catalogue

PosCatalogueBuilder::PosCatalogueBuilder(QByteArray raw, size_t expected, bool indexed) : indexed(indexed) {
    if (indexed) {
        d->life.counted = true;
        ++posLiveCatalogueCount();
        d->barcodes.reserve(expected);
        d->skus.reserve(expected);
        d->byId.reserve(expected);
    }
    d->raw = std::move(raw);
    d->records.reserve(expected);
}

quint32 PosCatalogueBuilder::unitIndex(const QString& label) {
    auto known = unitsByLabel.constFind(label);
    if (known == unitsByLabel.constEnd()) {
        known = unitsByLabel.insert(label, static_cast<quint32>(d->units.size()));
        d->units.push_back(label);
    }
    return *known;
}

quint32 PosCatalogueBuilder::unitLabel(const PosCatalogueField& symbol, const PosCatalogueField& name) {
    const auto part = [](const PosCatalogueField& f) -> std::optional<std::string> {
        if (f.isText) return 's' + std::string(f.text);
        if (f.value.isUndefined()) return std::string("u");
        if (f.value.isNull()) return std::string("n");
        return std::nullopt; // another kind: not kept
    };
    const auto a = part(symbol), b = part(name);
    if (!a || !b) return unitIndex(ProductsUnitHelper::unitLabel(symbol.qt(), name.qt()));
    std::string key = *a + '\0' + *b;
    auto known = unitsByParts.find(key);
    if (known == unitsByParts.end())
        known = unitsByParts.emplace(std::move(key), unitIndex(ProductsUnitHelper::unitLabel(symbol.qt(), name.qt()))).first;
    return known->second;
}

PosCatalogueSpan PosCatalogueBuilder::keepText(std::string_view text, qint64 rawAt) {
    PosCatalogueSpan span;
    span.size = static_cast<quint32>(text.size());
    if (text.empty()) return span;
    if (rawAt >= 0) {
        span.at = static_cast<quint32>(rawAt);
        return span;
    }
    span.own = 1;
    span.at = static_cast<quint32>(d->texts.size());
    d->texts.append(text.data(), static_cast<qsizetype>(text.size()));
    return span;
}

namespace {
// A field read as the grid reads it, as UTF-8: a text's bytes (with where
// they lie in the product's text), a number's digits.
struct PosCatalogueFieldText {
    std::string_view text;
    qint64 rawAt = -1;
    QByteArray made;
};
PosCatalogueFieldText posCatalogueFieldText(const PosCatalogueField& f) {
    PosCatalogueFieldText out;
    if (f.isText) {
        out.text = f.text;
        out.rawAt = f.rawAt;
        return out;
    }
    out.made = posCatalogueText(f.value).toUtf8();
    out.text = std::string_view(out.made.constData(), static_cast<size_t>(out.made.size()));
    return out;
}
void posCatalogueAppendLower(QByteArray& out, std::string_view s) {
    if (posCatalogueAscii(s)) {
        for (const char ch : s) out.append(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch);
        return;
    }
    out.append(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toUtf8());
}
} // namespace

void PosCatalogueBuilder::add(const PosCatalogueFields& f, quint32 rawBegin, quint32 rawSize) {
    const int index = static_cast<int>(d->records.size());
    PosProductRecord r;
    r.id = ProductsParse::id(f[kPosKeyId].qt());
    const auto inRaw = [rawBegin](const PosCatalogueFieldText& t) { return t.rawAt >= 0 ? rawBegin + t.rawAt : -1; };
    const PosCatalogueFieldText name = posCatalogueFieldText(f[kPosKeyName]);
    r.name = keepText(name.text, inRaw(name));
    const PosCatalogueField& image = f[kPosKeyImage];
    if (image.isText) r.image = keepText(image.text, image.rawAt >= 0 ? rawBegin + image.rawAt : -1);
    if (image.absent()) {
        const PosCatalogueFieldText primary = posCatalogueFieldText(f[kPosKeyPrimaryImage]);
        r.image = keepText(primary.text, inRaw(primary));
    }
    r.unit = unitLabel(f[kPosKeyUnitSymbol], f[kPosKeyUnitName]);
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
    std::string id = posCatalogueIdKey(f[kPosKeyId]);
    r.idIsDigits = !id.empty() && id == std::to_string(r.id);
    if (!r.idIsDigits && !id.empty()) d->otherIds.try_emplace(std::move(id), index);

    d->searchStart.push_back(static_cast<quint32>(d->search.size()));
    posCatalogueAppendLower(d->search, name.text);
    d->nameEnd.push_back(static_cast<quint32>(d->search.size()));
    d->search.append('\x1F');
    std::string barcode = posCatalogueScanKey(f[kPosKeyBarcode]);
    std::string sku = posCatalogueScanKey(f[kPosKeySku]);
    posCatalogueAppendCode(d->search, barcode);
    d->search.append('\x1F');
    posCatalogueAppendCode(d->search, sku);
    d->search.append('\x1E');

    d->hidden.push_back(r.hidden ? 1 : 0);
    d->stockMoved.push_back(stockMoved ? 1 : 0);
    d->category.push_back(r.categoryId.value_or(kPosNoCategory));
    d->records.push_back(r);
    indexProduct(index, barcode, sku);
}

void PosCatalogueBuilder::indexProduct(int product, std::string_view barcode, std::string_view sku) {
    if (!indexed) return;
    const PosCatalogueData& data = *d;
    d->barcodes.add(barcode, product, [&data](int i) { return data.barcodeKey(i); });
    d->skus.add(sku, product, [&data](int i) { return data.skuKey(i); });
    const qint64 id = data.records[static_cast<size_t>(product)].id;
    d->byId.add(PosCodeIndex::hash(id), product, [&data, id](int i) { return data.records[static_cast<size_t>(i)].id == id; });
}

void PosCatalogueBuilder::seal() { d->searchStart.push_back(static_cast<quint32>(d->search.size())); }

PosProductList PosCatalogueBuilder::finish() {
    seal();
    // A catalogue read as it arrives does not know its size beforehand: each
    // table grew by doubling and kept up to half again of room it will never
    // use, for as long as the catalogue lives.
    d->records.shrink_to_fit();
    d->search.squeeze();
    d->texts.squeeze();
    d->searchStart.shrink_to_fit();
    d->nameEnd.shrink_to_fit();
    d->hidden.shrink_to_fit();
    d->category.shrink_to_fit();
    d->stockMoved.shrink_to_fit();
    PosProductList list;
    list.d_ = std::move(d);
    return list;
}

void PosCatalogueBuilder::append(const PosCatalogueData& piece) {
    const auto first = static_cast<int>(d->records.size());
    const auto searchBase = static_cast<quint32>(d->search.size());
    const auto textsBase = static_cast<quint32>(d->texts.size());
    d->texts.append(piece.texts);
    d->search.append(piece.search);
    std::vector<quint32> units(piece.units.size());
    for (size_t u = 0; u < piece.units.size(); ++u) units[u] = unitIndex(piece.units[u]);
    const size_t n = piece.records.size();
    for (size_t i = 0; i < n; ++i) {
        PosProductRecord r = piece.records[i];
        if (r.name.own) r.name.at += textsBase;
        if (r.image.own) r.image.at += textsBase;
        r.unit = units[r.unit];
        d->records.push_back(r);
        d->searchStart.push_back(searchBase + piece.searchStart[i]);
        d->nameEnd.push_back(searchBase + piece.nameEnd[i]);
    }
    d->hidden.insert(d->hidden.end(), piece.hidden.begin(), piece.hidden.end());
    d->stockMoved.insert(d->stockMoved.end(), piece.stockMoved.begin(), piece.stockMoved.end());
    d->category.insert(d->category.end(), piece.category.begin(), piece.category.end());
    for (const auto& [key, at] : piece.otherIds) d->otherIds.try_emplace(key, first + at);
    for (size_t i = 0; i < n; ++i)
        indexProduct(first + static_cast<int>(i), piece.barcodeKey(static_cast<int>(i)), piece.skuKey(static_cast<int>(i)));
}

void PosCatalogueBuilder::copy(const PosCatalogueData& from, int index) {
    const auto i = static_cast<size_t>(index);
    const int to = static_cast<int>(d->records.size());
    PosProductRecord r = from.records[i];
    r.rawBegin = static_cast<quint32>(d->raw.size());
    d->raw.append(from.raw.constData() + from.records[i].rawBegin, static_cast<qsizetype>(from.records[i].rawSize));
    // Texts in the product's JSON move with it; the others are copied.
    const auto moved = [&](PosCatalogueSpan span) {
        if (span.size == 0) return span;
        if (!span.own) {
            span.at = span.at - from.records[i].rawBegin + r.rawBegin;
            return span;
        }
        const std::string_view b = from.bytes(span);
        return keepText(b, -1);
    };
    r.name = moved(r.name);
    r.image = moved(r.image);
    r.unit = unitIndex(from.units[r.unit]);
    const quint32 begin = from.searchStart[i], end = from.searchStart[i + 1];
    const auto start = static_cast<quint32>(d->search.size());
    d->searchStart.push_back(start);
    d->search.append(from.search.constData() + begin, static_cast<qsizetype>(end - begin));
    d->nameEnd.push_back(start + (from.nameEnd[i] - begin));
    if (!r.idIsDigits)
        if (std::string id = from.idKey(index); !id.empty()) d->otherIds.try_emplace(std::move(id), to);
    d->hidden.push_back(from.hidden[i]);
    d->stockMoved.push_back(from.stockMoved[i]);
    d->category.push_back(from.category[i]);
    d->records.push_back(r);
    indexProduct(to, from.barcodeKey(index), from.skuKey(index));
}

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
            const QJsonValue v = products[i].value(
                QLatin1String(kPosCatalogueKeys[k].data(), static_cast<qsizetype>(kPosCatalogueKeys[k].size())));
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

PosProductList PosProductList::withChanges(const PosProductList& changed, const QList<qint64>& removed) const {
    const PosCatalogueData& kept = *d_;
    const PosCatalogueData& fresh = *changed.d_;
    const QSet<qint64> gone(removed.cbegin(), removed.cend());
    std::vector<quint8> placed(fresh.records.size(), 0);
    PosCatalogueBuilder builder(QByteArray(), kept.records.size() + fresh.records.size());
    builder.d->raw.reserve(kept.raw.size() + fresh.raw.size());
    builder.d->search.reserve(kept.search.size() + fresh.search.size());
    for (size_t i = 0; i < kept.records.size(); ++i) {
        const qint64 id = kept.records[i].id;
        if (const int now = fresh.indexOfId(id); now >= 0) {
            // Changed: the product as it is now, where it was.
            if (!std::exchange(placed[static_cast<size_t>(now)], 1)) builder.copy(fresh, now);
            continue;
        }
        if (!gone.contains(id)) builder.copy(kept, static_cast<int>(i));
    }
    // New products come last.
    for (size_t j = 0; j < fresh.records.size(); ++j)
        if (!placed[j]) builder.copy(fresh, static_cast<int>(j));
    return builder.finish();
}
