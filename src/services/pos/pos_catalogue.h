#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

// Where a text of a product lies: in the product's own JSON text when its
// bytes are the text (no escape), else in the catalogue's own block of texts.
struct PosCatalogueSpan {
    quint32 at = 0;
    quint32 size : 31 = 0;
    quint32 own : 1 = 0; // in the catalogue's texts, not its JSON text
};

// One product of the point of sale as the grid, the search and the stock
// guards read it, worked out once when the catalogue is decoded. The product's
// whole map stays available as the JSON text it arrived in; its name, picture
// and unit are read through PosProductList (name(), imageUrl(), unitLabel()),
// never copied per product.
struct PosProductRecord {
    qint64 id = 0;           // "id" read as an identifier
    double salePrice = 0;    // "sale_price" read tolerantly
    double stock = 0;        // "stock" read tolerantly; a variable product's variants' sum
    double daysUntilExpiry = 0;
    std::optional<qint64> categoryId; // absent or null: none
    quint32 rawBegin = 0, rawSize = 0; // the product's JSON text in the answer
    PosCatalogueSpan name;   // "name" as text
    PosCatalogueSpan image;  // "image_url", else "primary_image_url" (as sent, not resolved)
    quint32 unit = 0;        // the catalogue's unit label: the symbol, else the name, else "u"
    bool hasDaysUntilExpiry = false;  // "days_until_expiry" is a number
    bool trackStock = false;          // "track_stock" read as a flag
    bool hidden = false;              // not listed at the shop while tracking stock
    bool expiryAlert = false;         // "expiry_alert" is exactly true
    bool idIsDigits = false;          // "id" as the scan compares it is the id's own digits
};

struct PosCatalogueData;

// The loaded products of the point of sale: compact records, the search keys
// (name, barcode and SKU in lower case, codes without blanks, one block of text) and the index of
// codes a scan looks up, all built once, off the UI thread when decoded from
// an answer. Copies share the same data, which changes only by takeStock.
class PosProductList {
public:
    PosProductList();
    // The list of these maps (tests, small lists built in code).
    static PosProductList fromObjects(const QList<QJsonObject>& products);

    // How many built catalogues are alive in the program (copies share one).
    static int liveCatalogues();

    int size() const;
    bool isEmpty() const { return size() == 0; }
    const PosProductRecord& record(int index) const;
    // The product's name, picture address and unit label.
    QString name(int index) const;
    QString imageUrl(int index) const;
    QString unitLabel(int index) const;
    // The product's whole map, decoded from its text.
    QJsonObject at(int index) const;
    QJsonObject operator[](int index) const { return at(index); }
    QJsonObject first() const { return at(0); }
    // The first product with that id, or -1.
    int indexOfId(qint64 id) const;
    // Whether the product's stock is no longer the one its text holds (then
    // at() carries the record's).
    bool stockMoved(int index) const;
    // Takes a quantity sold here from the stock of the first product with
    // that id, for every copy of this list (they share it); the stock left.
    // The UI thread's only: the one change a built list takes.
    double takeStock(qint64 id, double quantity);
    // Whether the two lists say the same: the same text and the same stock
    // (a catalogue read again that changed nothing need not be shown again).
    bool sameAs(const PosProductList& other) const;
    // This list brought up to date with what changed since it was read: each
    // product of `changed` takes the place its earlier self had (a new one
    // comes last), each of `removed` goes, every other is carried over as it
    // was built (its stock taken by sales here included), not read again.
    PosProductList withChanges(const PosProductList& changed, const QList<qint64>& removed) const;

    // The scan lookup's exact pass, given the trimmed scanned text and the
    // query read from it: the first product, in list order, whose barcode or
    // SKU (blanks and case ignored) equals either, or whose id as text equals
    // either exactly; -1 for none. Hash lookups only.
    int findExact(const QString& raw, const QString& query) const;
    // The fuzzy pass: the one product whose name, barcode or SKU contains the
    // query's key (or whose name contains the raw key, for a key of 3
    // characters or more); -1 for none or several.
    int findFuzzy(const QString& raw, const QString& query) const;
    // The grid's products, in list order: listed ones whose name, barcode or
    // SKU contains the query (trimmed, case ignored), of the category when one is given.
    QVector<int> filter(const QString& query, std::optional<qint64> categoryId) const;

private:
    friend struct PosCatalogueBuilder;
    std::shared_ptr<const PosCatalogueData> d_;
};

// A point-of-sale answer read straight from its bytes: the products into a
// PosProductList, everything else (the envelope and the other data entries)
// as Qt JSON, the products entry left out. None when the bytes are not one
// JSON object. `firstRows` is called (on the decoding thread) with the first
// products once they are read, before the answer is known to be a success.
struct PosAnswerParts {
    QJsonObject answer;
    std::optional<PosProductList> products; // none: the data held no "products"
    bool productsMalformed = false;         // "products" is not a list of maps
};
// The same read as the bytes arrive, piece by piece in order: each product
// is decoded once it is whole, so the first rows are ready while the rest is
// on its way and the list is complete as soon as the last byte is in. What
// `finish` gives equals posDecodeAnswer of the whole text. One thread at a time.
// A large list is decoded by a few workers side by side, in runs of products
// of about `pieceBytes` of text, put together in the answer's order.
class PosAnswerReader {
public:
    static constexpr qsizetype pieceBytes = qsizetype(512) << 10;
    PosAnswerReader(int firstRowsCount, std::function<void(const PosProductList&)> firstRows);
    ~PosAnswerReader();
    PosAnswerReader(const PosAnswerReader&) = delete;
    PosAnswerReader& operator=(const PosAnswerReader&) = delete;
    // The next bytes of the answer.
    void feed(const QByteArray& bytes);
    // The answer is whole: its parts, or none as posDecodeAnswer gives none.
    std::optional<PosAnswerParts> finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};
std::optional<PosAnswerParts> posDecodeAnswer(const QByteArray& bytes, int firstRowsCount,
                                              const std::function<void(const PosProductList&)>& firstRows);
