#include "app/pages/pos/pos_product_grid.h"
#include "app/pages/pos/pos_scan_helper.h"
#include "services/pos/pos_catalogue.h"
#include "services/pos/pos_till_catalogue.h"
#include "app/widgets/corvanta_box.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
QJsonObject catalogueObj(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Products with the shapes the backend sends: ids and codes as numbers or
// texts, escaped and non-ASCII text, a product hidden at the shop.
QList<QJsonObject> catalogueProducts() {
    return {catalogueObj(R"({"id":1,"name":"Espresso beans","barcode":"4000000001","sku":"SKU-1","sale_price":"12,5",
                            "category_id":1,"stock_by_shop":[{"shop_id":1,"quantity":3}]})"),
            catalogueObj(R"({"id":"2","name":"Thé \"vert\" é","barcode":4000000002,"sku":"sku-a","category_id":"2",
                            "track_stock":1,"stock":"4","unit_symbol":" kg "})"),
            catalogueObj(R"({"id":3,"name":"Sea salt","barcode":" SKU-A ","sku":null,"track_stock":true,"stock":0,
                            "listed_at_shop":false})"),
            catalogueObj(R"({"id":12,"name":"ÇAY bardak","barcode":"","sku":"TR-9","image_url":null,
                            "primary_image_url":"img/12.png","expiry_alert":true,"days_until_expiry":3})"),
            catalogueObj(R"({"id":12.5,"name":"Espresso cups","sku":"CUPS","listed_at_shop":false})")};
}

QByteArray catalogueAnswer(const QList<QJsonObject>& products, const char* tail = "") {
    QJsonArray list;
    for (const auto& p : products) list.append(p);
    QByteArray bytes = R"({"success":true,"data":{"shop_id":1,"products":)" + QJsonDocument(list).toJson() +
                       R"(,"categories":[{"id":1,"name":"Café"}]}})" + tail;
    bytes.reserve(bytes.size() + 64);
    return bytes;
}
} // namespace

TEST(PosCatalogueTest, AnswerDecodedFromItsBytesKeepsEveryProductAsSent) {
    const auto products = catalogueProducts();
    int firstRowsCalls = 0;
    const auto parts = posDecodeAnswer(catalogueAnswer(products), 2, [&](const PosProductList& rows) {
        ++firstRowsCalls;
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.at(1), products[1]);
    });
    ASSERT_TRUE(parts);
    EXPECT_EQ(firstRowsCalls, 1);
    ASSERT_TRUE(parts->products);
    const PosProductList& list = *parts->products;
    ASSERT_EQ(list.size(), products.size());
    for (int i = 0; i < products.size(); ++i) EXPECT_EQ(list.at(i), products[i]) << i;
    // Everything but the products, as Qt JSON.
    EXPECT_EQ(parts->answer["success"], true);
    EXPECT_EQ(parts->answer["data"].toObject()["categories"].toArray().at(0)["name"], "Café");
    EXPECT_FALSE(parts->answer["data"].toObject().contains("products"));

    // The records read the fields as the grid did.
    const PosProductRecord& p2 = list.record(1);
    EXPECT_EQ(p2.id, 2);
    EXPECT_EQ(list.name(1), QStringLiteral("Thé \"vert\" é"));
    EXPECT_EQ(p2.categoryId, 2);
    EXPECT_TRUE(p2.trackStock);
    EXPECT_EQ(p2.stock, 4);
    EXPECT_EQ(list.unitLabel(1), "kg");
    EXPECT_EQ(list.record(0).salePrice, 12.5);
    EXPECT_FALSE(list.record(0).categoryId.has_value() && *list.record(0).categoryId != 1);
    EXPECT_TRUE(list.record(2).hidden);
    EXPECT_FALSE(list.record(4).hidden); // not tracked: listed anyway
    EXPECT_EQ(list.imageUrl(3), "img/12.png");
    EXPECT_TRUE(list.record(3).expiryAlert);
    EXPECT_EQ(list.record(3).daysUntilExpiry, 3);

    // The same list built from the maps gives the same records.
    const PosProductList built = PosProductList::fromObjects(products);
    for (int i = 0; i < products.size(); ++i) {
        EXPECT_EQ(built.name(i), list.name(i));
        EXPECT_EQ(built.record(i).hidden, list.record(i).hidden);
        EXPECT_EQ(built.at(i), products[i]);
    }
}

namespace {
// Products of every shape the backend sends, over and over, in a list of
// several of the reader's pieces: accents and escapes, codes as texts with
// blanks and as numbers, ids as numbers and as texts ("007"), variable
// products, empty and null fields, and codes and ids that come again in a
// later piece (the first product keeps them).
QList<QJsonObject> catalogueOfEveryShape() {
    QList<QJsonObject> out;
    const QString filler = QStringLiteral("Récolte \"tardive\" \\ ñ ş ğ ı İ — ").repeated(24);
    qsizetype bytes = 0;
    for (int i = 0; bytes < 5 * PosAnswerReader::pieceBytes; ++i) {
        const QString n = QString::number(i);
        switch (i % 6) {
        case 0:
            out.append(QJsonObject{{"id", i + 1}, {"name", "Café crème n°" + n}, {"barcode", "376 0001 " + n},
                                   {"sku", "CAF-" + n}, {"sale_price", "2,5"}, {"category_id", 1}, {"track_stock", true},
                                   {"stock", 5}, {"unit_symbol", "kg"}, {"image_url", "/img/" + n + ".png"}, {"description", filler}});
            break;
        case 1:
            out.append(QJsonObject{{"id", QString::number(i + 1)}, {"name", "Thé \"vert\" \\ " + n}, {"barcode", 4000000000.0 + i},
                                   {"sku", QJsonValue()}, {"category_id", "2"}, {"unit_name", "pièce"}, {"description", filler},
                                   {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 3}}}}});
            break;
        case 2:
            out.append(QJsonObject{{"id", i + 1}, {"name", ""}, {"barcode", ""}, {"sku", ""}, {"image_url", QJsonValue()},
                                   {"primary_image_url", "img/p" + n + ".png"}, {"unit_symbol", ""}, {"description", filler}});
            break;
        case 3:
            out.append(QJsonObject{{"id", i + 1}, {"name", "T-shirt ÇAY " + n}, {"type", "variable"}, {"barcode", "VAR-" + n},
                                   {"track_stock", 1}, {"description", filler},
                                   {"variants", QJsonArray{QJsonObject{{"id", 1}, {"stock_quantity", 2}}, QJsonObject{{"id", 2}, {"stock", "3"}}}}});
            break;
        case 4:
            out.append(QJsonObject{{"id", "00" + QString::number(i + 1)}, {"name", "Ürün " + n}, {"sku", "TR " + n},
                                   {"listed_at_shop", false}, {"track_stock", "1"}, {"stock", 0}, {"expiry_alert", true},
                                   {"days_until_expiry", 3}, {"description", filler}});
            break;
        default:
            // The first product's codes and id, and a name without a text.
            out.append(QJsonObject{{"id", 1}, {"name", 12.5}, {"barcode", "3760001 0"}, {"sku", "caf-0"}, {"description", filler}});
        }
        bytes += QJsonDocument(out.last()).toJson(QJsonDocument::Compact).size();
    }
    return out;
}
} // namespace

// A catalogue large enough to be decoded by several workers gives, read
// whole or in any pieces, read again, or built from its maps, the same rows,
// the same texts and the same answers to every search and scan.
TEST(PosCatalogueTest, ALargeCatalogueReadAnyWayGivesTheSameRowsAndSearches) {
    const QList<QJsonObject> products = catalogueOfEveryShape();
    const QByteArray answer = catalogueAnswer(products);
    ASSERT_GT(answer.size(), 4 * PosAnswerReader::pieceBytes);
    const PosProductList built = PosProductList::fromObjects(products);
    const auto readInCuts = [&](qsizetype cut) {
        PosAnswerReader reader(0, {});
        for (qsizetype at = 0; at < answer.size(); at += cut) reader.feed(answer.mid(at, cut));
        auto parts = reader.finish();
        return parts && parts->products ? *parts->products : PosProductList();
    };
    const PosProductList reads[] = {posDecodeAnswer(answer, 0, {})->products.value_or(PosProductList()), readInCuts(7001),
                                    readInCuts(1 << 20)};
    for (const PosProductList& read : reads) {
        ASSERT_EQ(read.size(), products.size());
        for (int i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read.at(i), built.at(i)) << i;
            ASSERT_EQ(read.name(i), built.name(i)) << i;
            ASSERT_EQ(read.imageUrl(i), built.imageUrl(i)) << i;
            ASSERT_EQ(read.unitLabel(i), built.unitLabel(i)) << i;
            const PosProductRecord &a = read.record(i), &b = built.record(i);
            ASSERT_TRUE(a.id == b.id && a.salePrice == b.salePrice && a.stock == b.stock && a.categoryId == b.categoryId &&
                        a.trackStock == b.trackStock && a.hidden == b.hidden && a.expiryAlert == b.expiryAlert &&
                        a.daysUntilExpiry == b.daysUntilExpiry)
                << i;
        }
        for (const char* q : {"", "café crème n°1", "ÇAY", "thé \"vert\" \\ 1", "3760001", "var-", "ürün", "12.5", "zzz"})
            for (const std::optional<qint64> category : {std::optional<qint64>(), std::optional<qint64>(1)})
                EXPECT_EQ(read.filter(QString::fromUtf8(q), category), built.filter(QString::fromUtf8(q), category)) << q;
        int lastVariable = 0;
        for (int i = 0; i < products.size(); ++i)
            if (i % 6 == 3) lastVariable = i;
        struct Scan {
            QString code;
            int expected;
        };
        const Scan scans[] = {
            {"3760001 0", 0},          // again in every sixth product: the first keeps it
            {"CAF-0", 0},
            {"1", 0},                  // an id again later
            {"2", 1},                  // an id sent as text
            {"005", 4},                // an id sent as "005": not 5
            {"5", -1},
            {"4000000007", 7},         // a number barcode
            {QStringLiteral("VAR-%1").arg(lastVariable), lastVariable}, // in the last piece
        };
        for (const Scan& c : scans) {
            EXPECT_EQ(PosScanHelper::findExactIndex(read, c.code), c.expected) << qPrintable(c.code);
            EXPECT_EQ(PosScanHelper::findExactIndex(read, c.code), PosScanHelper::findExactIndex(built, c.code)) << qPrintable(c.code);
            EXPECT_EQ(PosScanHelper::findFuzzyIndex(read, c.code), PosScanHelper::findFuzzyIndex(built, c.code)) << qPrintable(c.code);
        }
    }
}

TEST(PosCatalogueTest, MalformedAnswersFail) {
    struct Case {
        QByteArray bytes;
        bool decoded;
        bool productsMalformed;
    };
    const Case cases[] = {
        {"not json", false, false},
        {"[1,2]", false, false},
        {R"({"success":true,"data":{"products":[]}} trailing)", false, false},
        {R"({"success":true,"data":{"products":{"id":1}}})", true, true},
        {R"({"success":true,"data":{"products":[{"id":1},2],"pos_hardware_settings":{"scanner":{}}}})", true, true},
        {R"({"success":true,"data":{"products":null}})", true, false},
    };
    for (const auto& c : cases) {
        const auto parts = posDecodeAnswer(c.bytes, 0, {});
        ASSERT_EQ(parts.has_value(), c.decoded) << c.bytes.constData();
        if (!parts) continue;
        EXPECT_EQ(parts->productsMalformed, c.productsMalformed) << c.bytes.constData();
    }
    // A malformed list still lets the hardware settings after it be read.
    const auto parts = posDecodeAnswer(cases[4].bytes, 0, {});
    EXPECT_TRUE(parts->answer["data"].toObject().contains("pos_hardware_settings"));
}

TEST(PosCatalogueTest, ScanLookupFollowsTheListOrderAndItsComparisons) {
    const PosProductList list = PosProductList::fromObjects(catalogueProducts());
    struct Case {
        const char* code;
        int expected; // position, -1 for none
    };
    const Case exact[] = {
        {"4000000001", 0},
        {"  4000000002 ", 1}, // a number barcode, blanks around the code
        {"SKU-1", 0},
        {"sku-a", 1},          // the SKU of product 2 comes before the barcode of product 3
        {"tr-9", 3},
        {"12", 3},             // id as text, exactly
        {"012", -1},           // no trimming or number reading of ids
        {"2", 1},              // an id sent as a text
        {"12.5", 4},
        {"", -1},
        {"999", -1},
    };
    for (const auto& c : exact) EXPECT_EQ(PosScanHelper::findExactIndex(list, c.code), c.expected) << c.code;
    const Case fuzzy[] = {
        {"espresso", -1}, // two names
        {"beans", 0},
        {"çay", 3},       // case folded beyond ASCII
        {"vert\" é", 1},
        {"00000000", -1}, // inside two barcodes
        {"cups", 4},
        {"zz", -1},
    };
    for (const auto& c : fuzzy) EXPECT_EQ(PosScanHelper::findFuzzyIndex(list, c.code), c.expected) << c.code;
    // The list form gives the same answers as the catalogue.
    EXPECT_EQ(PosScanHelper::findProduct(catalogueProducts(), "sku-a")->value("id"), "2");
}

TEST(PosCatalogueTest, GridFilterMatchesNameBarcodeOrSkuAndHidesUnlistedStock) {
    const PosProductList list = PosProductList::fromObjects(catalogueProducts());
    struct Case {
        const char* query;
        std::optional<qint64> category;
        QVector<int> rows;
    };
    const Case cases[] = {
        {"", std::nullopt, {0, 1, 3, 4}}, // product 3 tracks stock and is not listed
        {"  ESPRESSO ", std::nullopt, {0, 4}},
        {"sku", std::nullopt, {0, 1}},  // product 3's barcode holds it, but it is hidden
        {"çay b", std::nullopt, {3}},   // blanks inside the query count
        {"400000000", std::nullopt, {0, 1}},
        {"", 2, {1}},
        {"espresso", 2, {}},
        {"tea", std::nullopt, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(list.filter(c.query, c.category), c.rows) << c.query;
}

// The grid keeps the rows of one-key searches (a scanner's first key): what
// it shows is still the catalogue's own answer, for each category, in either
// case, and after the catalogue changed under it.
TEST(PosCatalogueTest, GridShowsTheCataloguesRowsForOneKeySearchesAcrossCategoriesAndNewProducts) {
    const PosProductList first = PosProductList::fromObjects(catalogueProducts());
    QList<QJsonObject> changed = catalogueProducts();
    changed[0]["name"] = "Green tea";
    changed[0]["category_id"] = 2;
    changed.append(catalogueObj(R"({"id":30,"name":"Earl grey","barcode":"4000000030","category_id":2})"));
    const PosProductList second = PosProductList::fromObjects(changed);
    PosProductModel model;
    const auto shown = [&] {
        QVector<qint64> ids;
        for (int row = 0; row < model.rowCount(); ++row) ids.append(model.recordAt(row).id);
        return ids;
    };
    const auto expected = [](const PosProductList& list, const QString& query, std::optional<qint64> category) {
        QVector<qint64> ids;
        for (const int i : list.filter(query, category)) ids.append(list.record(i).id);
        return ids;
    };
    const struct {
        const char* query;
        std::optional<qint64> category;
    } searches[] = {{"e", std::nullopt}, {"e", 2}, {" E ", std::nullopt}, {"", std::nullopt}, {"e", 2}, {"4", 1}, {"4", std::nullopt}};
    for (const PosProductList* list : {&first, &second}) {
        model.setProducts(*list);
        for (const auto& s : searches) {
            SCOPED_TRACE(std::string(s.query) + " in " + (s.category ? std::to_string(*s.category) : "all") + ", list " +
                         std::to_string(list->size()));
            model.setFilter(QString::fromUtf8(s.query), s.category);
            EXPECT_EQ(shown(), expected(*list, QString::fromUtf8(s.query), s.category));
        }
    }
    EXPECT_NE(expected(first, "e", 2), expected(second, "e", 2)) << "the change shows in the one-key search";
}

// The till's variant picker shows each variant at the price its cart line
// takes: its own, or the product's when it has none.
TEST(PosCatalogueTest, VariantPickerShowsThePriceTheCartTakes) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    const QJsonObject product = catalogueObj(R"({"id":7,"name":"T-shirt","sale_price":9,
        "variants":[{"id":70,"name":"S","sale_price":11},{"id":71,"name":"M","sale_price":null},{"id":72,"name":"L"},
        {"id":73,"name":"XL","sale_price":0}]})");
    std::optional<qint64> chosen;
    PosScanHelper::pickVariant(&window, QStringLiteral("T-shirt"), product, QStringLiteral("€"),
                               [&chosen](std::optional<qint64> id) { chosen = id; });
    QStringList prices;
    QTRY_COMPARE(window.findChildren<CorvantaText*>(QStringLiteral("posVariantPrice")).size(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* row = window.findChild<QWidget*>(QStringLiteral("posVariantRow%1").arg(i));
        ASSERT_NE(row, nullptr);
        prices << row->findChild<CorvantaText*>(QStringLiteral("posVariantPrice"))->text();
    }
    EXPECT_TRUE(prices.at(0).startsWith(QStringLiteral("11"))) << prices.join(" | ").toStdString();
    EXPECT_TRUE(prices.at(1).startsWith(QStringLiteral("9"))) << prices.join(" | ").toStdString();
    EXPECT_TRUE(prices.at(2).startsWith(QStringLiteral("9"))) << prices.join(" | ").toStdString();
    EXPECT_TRUE(prices.at(3).startsWith(QStringLiteral("9"))) << prices.join(" | ").toStdString();
}

// Copies share one catalogue; it is gone with its last copy.
TEST(PosCatalogueTest, CatalogueIsCountedOnceAndGoesWithItsLastCopy) {
    const int before = PosProductList::liveCatalogues();
    {
        auto parts = posDecodeAnswer(catalogueAnswer(catalogueProducts()), 0, {});
        ASSERT_TRUE(parts && parts->products);
        const PosProductList copy = *parts->products;
        EXPECT_EQ(PosProductList::liveCatalogues(), before + 1);
        parts.reset();
        EXPECT_EQ(PosProductList::liveCatalogues(), before + 1) << "a copy still holds it";
        EXPECT_EQ(copy.size(), catalogueProducts().size());
    }
    EXPECT_EQ(PosProductList::liveCatalogues(), before);
    const PosProductList empty;
    EXPECT_EQ(PosProductList::liveCatalogues(), before) << "the empty list is no catalogue";
}

// A large catalogue decoded on a worker, which then goes on with other work
// (here one small block that outlives the catalogue), is handed over whole and
// is gone with its last copy: nothing the worker keeps holds it. (How much of
// its memory leaves the process is bench_pos_catalogue_memory's figure.)
TEST(PosCatalogueTest, LargeCatalogueDecodedOnAWorkerIsReleasedWithItsLastCopy) {
    QByteArray answer = R"({"success":true,"data":{"products":[)";
    constexpr int kProducts = 3000;
    for (int i = 0; i < kProducts; ++i) {
        if (i) answer += ',';
        answer += QStringLiteral(R"({"id":%1,"name":"Product number %1 of the large shop","barcode":"40%2",)"
                                 R"("sku":"SKU-%1","sale_price":1.5,"unit_symbol":"kg","image_url":"/img/products/%1.png"})")
                      .arg(i)
                      .arg(i, 11, 10, QChar('0'))
                      .toUtf8();
    }
    answer += "]}}";
    const int before = PosProductList::liveCatalogues();
    std::optional<PosProductList> list;
    std::unique_ptr<char[]> laterWork;
    std::thread worker([&] {
        auto parts = posDecodeAnswer(answer, 0, {});
        if (parts && parts->products) list = std::move(parts->products);
        laterWork = std::make_unique<char[]>(64);
    });
    worker.join();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), kProducts);
    EXPECT_EQ(list->record(kProducts - 1).id, kProducts - 1);
    EXPECT_EQ(PosScanHelper::findExactIndex(*list, QStringLiteral("4000000002999")), kProducts - 1);
    EXPECT_EQ(PosProductList::liveCatalogues(), before + 1) << "the worker's copy is the only one";
    list.reset();
    EXPECT_EQ(PosProductList::liveCatalogues(), before);
}

// A catalogue read as it arrives, piece by piece, grows its tables as it
// goes; once whole it holds what its products need, not the room the growth
// left, and its names, scan codes and ids are read from its own text and
// records, not kept twice.
TEST(PosCatalogueTest, CatalogueReadPieceByPieceHoldsNoRoomItsGrowthLeft) {
#if defined(__GLIBC__)
    constexpr int kProducts = 20000;
    QByteArray answer = R"({"success":true,"data":{"products":[)";
    for (int i = 0; i < kProducts; ++i) {
        if (i) answer += ',';
        answer += QStringLiteral(R"({"id":%1,"name":"Product %1","barcode":"40%2","sku":"S%1","sale_price":1.5})")
                      .arg(i)
                      .arg(i, 11, 10, QChar('0'))
                      .toUtf8();
    }
    answer += "]}}";
    const auto heapInUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd);
    };
    const double before = heapInUse();
    std::optional<PosProductList> list;
    {
        PosAnswerReader reader(0, {});
        for (qsizetype at = 0; at < answer.size(); at += 16384) reader.feed(answer.mid(at, 16384));
        auto parts = reader.finish();
        ASSERT_TRUE(parts && parts->products);
        list = std::move(parts->products);
    }
    ASSERT_EQ(list->size(), kProducts);
    const double perProduct = (heapInUse() - before) / kProducts;
    // Each product: its text (some 90 bytes), its record, its search keys and
    // its scan keys: some 310 bytes, its name read from its text. Some 520
    // while each record held its name, picture and unit as texts of their own
    // and each id was also a string in a map, some 630 while the tables kept
    // their growth's room, some 620 while each barcode and SKU was a string
    // of its own in a map, some 730 with both.
    EXPECT_LT(perProduct, 360) << "bytes held per product";
#endif
}

// A code is its characters without blanks, however it was typed in the back
// office or scanned; a variable product holds what its variants hold.
TEST(PosCatalogueTest, CodesMatchWithoutBlanksAndAVariableProductHoldsItsVariantsStock) {
    const QList<QJsonObject> products{
        catalogueObj(R"({"id":1,"name":"Beurre doux","barcode":"376 0001 09990 4","sku":"BD 250","track_stock":true,"stock":3})"),
        catalogueObj(R"({"id":2,"name":"T-shirt","type":"variable","track_stock":true,"stock":0,"variants":[
                         {"id":21,"name":"S","stock_quantity":10},{"id":22,"name":"M","stock_quantity":"5"}]})"),
        catalogueObj(R"({"id":3,"name":"Mug","type":"simple","track_stock":true,"stock":4,"variants":[{"id":31,"stock_quantity":9}]})")};
    // Read from an answer's bytes and built from maps: the same figures.
    const auto parts = posDecodeAnswer(catalogueAnswer(products), 0, {});
    ASSERT_TRUE(parts && parts->products);
    for (const PosProductList& list : {*parts->products, PosProductList::fromObjects(products)}) {
        for (const char* code : {"3760001099904", "376 0001 09990 4", " 3760001 099904 ", "bd250", "BD 250"})
            EXPECT_EQ(PosScanHelper::findExactIndex(list, code), 0) << code;
        EXPECT_EQ(list.filter("37600010", std::nullopt), QVector<int>{0});
        EXPECT_EQ(list.record(1).stock, 15);
        EXPECT_EQ(list.at(1)["stock"], 15); // what the cart line and the stock guards read
        EXPECT_EQ(list.record(2).stock, 4); // a simple product's own stock, whatever it lists
        EXPECT_EQ(list.at(2)["stock"], 4);
    }
}

// A sale here takes from the stock of every copy of the catalogue at once.
TEST(PosCatalogueTest, StockTakenBySaleIsSeenByEveryCopy) {
    PosProductList list = PosProductList::fromObjects(
        {catalogueObj(R"({"id":1,"name":"Beurre doux","track_stock":true,"stock":3})"), catalogueObj(R"({"id":2,"name":"Pain"})")});
    const PosProductList kept = list;
    EXPECT_FALSE(kept.stockMoved(0));
    EXPECT_EQ(list.takeStock(1, 2), 1);
    EXPECT_EQ(list.takeStock(99, 1), 0); // not in the catalogue: nothing
    EXPECT_EQ(kept.record(0).stock, 1);
    EXPECT_EQ(kept.at(0)["stock"], 1);
    EXPECT_EQ(kept.at(1), catalogueObj(R"({"id":2,"name":"Pain"})"));
}

// A kept catalogue brought up to date with what changed: a changed product
// takes its place anew (found by its new code, not its old one), a removed one
// goes, a new one comes last, and every other is as it was, stock taken by a
// sale here included; the kept copy itself is left as it was.
TEST(PosCatalogueTest, ChangesReadSinceAKeptCopyReplaceOnlyWhatChanged) {
    PosProductList kept = PosProductList::fromObjects(catalogueProducts());
    kept.takeStock(2, 1); // a sale here: 3 left of 4
    const QList<QJsonObject> changed{
        catalogueObj(R"({"id":1,"name":"Espresso beans dark","barcode":"4000000099","sku":"SKU-1","sale_price":13,"stock":8,"track_stock":true})"),
        catalogueObj(R"({"id":40,"name":"Oat milk","barcode":"4000000040","sale_price":2})")};
    const PosProductList merged = kept.withChanges(PosProductList::fromObjects(changed), {3, 777});

    QList<qint64> ids;
    for (int i = 0; i < merged.size(); ++i) ids << merged.record(i).id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 12, 12, 40}));
    EXPECT_EQ(merged.at(0), changed[0]);
    EXPECT_EQ(merged.record(0).stock, 8);
    EXPECT_EQ(merged.record(1).stock, 3) << "the stock a sale here took stays taken";
    EXPECT_EQ(merged.at(1).value("stock").toDouble(), 3);
    for (int i : {2, 3}) EXPECT_EQ(merged.at(i), catalogueProducts()[i + 1]);
    EXPECT_EQ(merged.at(4), changed[1]);
    // Every look-up reads the new list.
    const struct {
        const char* scanned;
        int found; // index in the merged list, -1 for none
    } scans[] = {{"4000000099", 0}, {"4000000001", -1}, {"SKU-1", 0}, {"4000000002", 1}, {"tr-9", 2}, {"4000000040", 4},
                 {"3", -1}, {"40", 4}, {"12", 2}};
    for (const auto& s : scans)
        EXPECT_EQ(merged.findExact(QString::fromUtf8(s.scanned), QString::fromUtf8(s.scanned)), s.found) << s.scanned;
    EXPECT_EQ(merged.indexOfId(3), -1);
    EXPECT_EQ(merged.indexOfId(40), 4);
    EXPECT_EQ(merged.filter(QStringLiteral("dark"), std::nullopt), QVector<int>{0});
    EXPECT_EQ(merged.filter(QStringLiteral("espresso"), std::nullopt), (QVector<int>{0, 3}));
    EXPECT_TRUE(merged.record(3).hidden == false && merged.record(2).expiryAlert);
    EXPECT_EQ(merged.filter(QString(), 2), QVector<int>{1});
    // The kept copy is untouched; nothing changed gives the same products.
    EXPECT_EQ(kept.size(), 5);
    EXPECT_EQ(kept.name(0), QStringLiteral("Espresso beans"));
    EXPECT_TRUE(kept.withChanges(PosProductList(), {}).sameAs(kept));
}

// A sale put on hold takes nothing from the till's stock (the backend takes
// none until it is paid); a recorded sale takes its tracked lines at once.
TEST(PosCatalogueTest, AHeldSaleLeavesTheStockAndARecordedOneTakesIt) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "recorded");
        PosProductList products = PosProductList::fromObjects(
            {catalogueObj(R"({"id":2,"track_stock":true,"stock":4})"), catalogueObj(R"({"id":5,"stock":9})")});
        const PosProductList kept = products; // the copy kept for coming back
        PosTillCatalogue::saleRecorded({products, {catalogueObj(R"({"product_id":2,"quantity":3})"),
                                                   catalogueObj(R"({"product_id":5,"quantity":1})")}},
                                       held);
        EXPECT_EQ(kept.record(0).stock, held ? 4 : 1);
        EXPECT_EQ(kept.record(1).stock, 9); // not tracked
    }
}
