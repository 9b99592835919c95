/*
 * Answers questions about a built catalogue by position, the index that its parallel tables have
 * in common. Exact codes and ids go through hash indexes, while typed text is searched as bytes in
 * one block that joins each product's name, barcode and SKU, with offsets leading a hit back to
 * its product. Strings are made on request, and a product's whole map is decoded from its JSON
 * text only when asked for. Copies share the data, so stock taken through one shows in the others.
 */
#include "services/pos/pos_catalogue_data.h"

#include <QJsonDocument>
#include <algorithm>

// The queries of a built catalogue: a product, its stock, the scan's and the grid's look-ups.
int PosProductList::liveCatalogues() { return posLiveCatalogueCount().load(); }

int PosProductList::size() const { return static_cast<int>(d_->records.size()); }
// The index is not checked: it must be from 0 to size() - 1, so a -1 from a look-up has to be
// caught first.
const PosProductRecord& PosProductList::record(int index) const { return d_->records[static_cast<size_t>(index)]; }
QString PosProductList::name(int index) const { return d_->text(record(index).name); }
QString PosProductList::imageUrl(int index) const { return d_->text(record(index).image); }
QString PosProductList::unitLabel(int index) const { return d_->units[record(index).unit]; }

QJsonObject PosProductList::at(int index) const {
    const PosProductRecord& r = record(index);
    // fromRawData copies nothing, but the text is parsed anew on each call, so this costs far more
    // than record().
    QJsonObject product = QJsonDocument::fromJson(QByteArray::fromRawData(d_->raw.constData() + r.rawBegin, r.rawSize)).object();
    // The text keeps the stock it arrived with, so the stock left after a sale, or the sum over a
    // variable product's variants, is put over it here.
    if (stockMoved(index)) product.insert(QStringLiteral("stock"), r.stock);
    return product;
}

bool PosProductList::stockMoved(int index) const { return d_->stockMoved[static_cast<size_t>(index)] != 0; }

bool PosProductList::sameAs(const PosProductList& other) const {
    if (d_ == other.d_) return true;
    if (d_->raw != other.d_->raw || d_->records.size() != other.d_->records.size()) return false;
    // Sales change the records but not the text, so equal text does not settle the stock.
    for (size_t i = 0; i < d_->records.size(); ++i)
        if (d_->records[i].stock != other.d_->records[i].stock) return false;
    return true;
}

double PosProductList::takeStock(qint64 id, double quantity) {
    const int index = indexOfId(id);
    // An unknown id gives 0, the same as a product sold out. There is no floor below: a stock of 2
    // less 3 gives -1.
    if (index < 0) return 0;
    auto& data = const_cast<PosCatalogueData&>(*d_);
    data.records[static_cast<size_t>(index)].stock -= quantity;
    data.stockMoved[static_cast<size_t>(index)] = 1;
    return data.records[static_cast<size_t>(index)].stock;
}

int PosProductList::indexOfId(qint64 id) const { return d_->indexOfId(id); }

int PosProductList::findExact(const QString& raw, const QString& query) const {
    if (raw.isEmpty()) return -1;
    int best = -1;
    // The earliest position wins over the kind of match: a barcode hit at 40 gives way to an SKU
    // hit at 12.
    const auto take = [&best](int found) {
        if (found >= 0 && (best < 0 || found < best)) best = found;
    };
    const PosCatalogueData& d = *d_;
    const auto barcodeOf = [&d](int i) { return d.barcodeKey(i); };
    const auto skuOf = [&d](int i) { return d.skuKey(i); };
    const std::string key = posCatalogueScanKey(query);
    const std::string rawKey = posCatalogueScanKey(raw);
    take(d.barcodes.find(key, barcodeOf));
    take(d.barcodes.find(rawKey, barcodeOf));
    take(d.skus.find(key, skuOf));
    take(d.skus.find(rawKey, skuOf));
    take(d.indexOfIdText(posCatalogueUtf8(query)));
    take(d.indexOfIdText(posCatalogueUtf8(raw)));
    return best;
}

namespace {
// The products whose search text holds `needle`, in order; `accept` may
// refuse a hit (by its position), `enough` stops the search early.
template <class Accept, class Hit>
void posCatalogueFind(const PosCatalogueData& d, const QByteArray& needle, Accept accept, Hit hit) {
    // An empty needle would match everywhere, so filter() handles an empty query itself.
    if (needle.isEmpty()) return;
    const std::string_view hay(d.search.constData(), static_cast<size_t>(d.search.size()));
    const std::string_view pin(needle.constData(), static_cast<size_t>(needle.size()));
    size_t from = 0;
    // Hits come in order: the product holding one is found by walking on from
    // the last one (a short step when hits are dense, one pass over the
    // starts in all when they are sparse).
    size_t product = 0;
    // searchStart holds one closing entry past the last product, so product + 1 is a valid index
    // for the last one too.
    const size_t products = d.searchStart.size() - 1;
    while (from < hay.size()) {
        const size_t pos = hay.find(pin, from);
        if (pos == std::string_view::npos) return;
        while (product + 1 < products && d.searchStart[product + 1] <= pos) ++product;
        if (accept(static_cast<int>(product), pos)) {
            if (!hit(static_cast<int>(product))) return;
            from = d.searchStart[product + 1]; // the next product
        } else {
            // One byte on, not one product: the same product may hold a later hit that is
            // accepted.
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
    // Two different products already make the answer ambiguous, so the search stops there. The
    // list is checked because both passes may report the same product.
    const auto collect = [&found](int product) {
        if (std::find(found.begin(), found.end(), product) == found.end()) found.push_back(product);
        return found.size() < 2;
    };
    posCatalogueFind(*d_, keyBytes, any, collect);
    if (found.size() < 2 && key.size() >= 3) {
        const QByteArray rawBytes = raw.toLower().toUtf8();
        const auto inName = [this, &rawBytes](int product, size_t pos) {
            // The whole hit must lie in the name: with the name ending at 112, a key of 4 bytes
            // passes at 108 and fails at 109.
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
    // Each product is reported once and in order, so the rows need no sorting.
    posCatalogueFind(*d_, q, [](int, size_t) { return true; }, [&](int product) {
        if (keep(product)) rows.append(product);
        return true;
    });
    return rows;
}
