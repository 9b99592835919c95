// The point-of-sale answer read piece by piece as it arrives gives what the
// whole answer gives, whatever the pieces, and hands over the first rows as
// soon as they are whole.
#include "services/pos/pos_catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// An answer with the texts that cut awkwardly: escapes (a quote, a
// backslash, \u escapes), multi-byte UTF-8, signed and exponent numbers,
// nested lists, blanks between tokens, members before and after the
// products at both levels.
QByteArray readerAnswer() {
    QByteArray bytes = R"({ "success" : true, "message":"ok \"fine\"",
 "data" : {"shop_id":1,
  "products" : [
   {"id":1,"name":"Thé \"vert\" \\ é","barcode":"4000000001","sku":"SKU-1","sale_price":-12.5e1,
    "stock":3,"category_id":1,"stock_by_shop":[{"shop_id":1,"quantity":3,"name":"[a]{b}"}]} ,
   {"id":"2","name":"\u00c7ay bardak \u2603","barcode":4000000002,"sku":"sku-a","track_stock":true,
    "stock":"0","listed_at_shop":false,"unit_symbol":" kg "},
   {"id":3,"name":"Sea salt","image_url":null,"primary_image_url":"img/3.png","expiry_alert":true,
    "days_until_expiry":3,"variants":[{"id":30,"name":"S","sale_price":1.25}]}
  ],
  "categories":[{"id":1,"name":"Café"}],"pos_hardware_settings":{"scanner":{"input_mode":"hid"}}},
 "tail":[1,2,{"x":null}]}
)";
    return bytes;
}

// Two reads agree: both fail, or both give the same answer, flags and products.
void expectSameRead(const std::optional<PosAnswerParts>& got, const std::optional<PosAnswerParts>& want,
                    const std::string& where) {
    ASSERT_EQ(got.has_value(), want.has_value()) << where;
    if (!want) return;
    EXPECT_EQ(got->answer, want->answer) << where;
    EXPECT_EQ(got->productsMalformed, want->productsMalformed) << where;
    ASSERT_EQ(got->products.has_value(), want->products.has_value()) << where;
    if (!want->products) return;
    const PosProductList& a = *got->products;
    const PosProductList& b = *want->products;
    ASSERT_EQ(a.size(), b.size()) << where;
    for (int i = 0; i < b.size(); ++i) {
        EXPECT_EQ(a.at(i), b.at(i)) << where << " product " << i;
        EXPECT_EQ(a.name(i), b.name(i)) << where;
        EXPECT_EQ(a.record(i).id, b.record(i).id) << where;
        EXPECT_EQ(a.record(i).salePrice, b.record(i).salePrice) << where;
        EXPECT_EQ(a.record(i).hidden, b.record(i).hidden) << where;
        EXPECT_EQ(a.unitLabel(i), b.unitLabel(i)) << where;
    }
    EXPECT_EQ(a.filter(QString(), std::nullopt), b.filter(QString(), std::nullopt)) << where;
    EXPECT_EQ(a.filter(QStringLiteral("çay"), std::nullopt), b.filter(QStringLiteral("çay"), std::nullopt)) << where;
    EXPECT_EQ(a.findExact(QStringLiteral("sku-a"), QStringLiteral("sku-a")), b.findExact(QStringLiteral("sku-a"), QStringLiteral("sku-a")))
        << where;
}

// The answer read in the given pieces (cut at each offset, in order).
std::optional<PosAnswerParts> readInPieces(const QByteArray& bytes, const std::vector<qsizetype>& cuts) {
    PosAnswerReader reader(0, {});
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.feed(bytes.mid(from, cut - from));
        from = cut;
    }
    reader.feed(bytes.mid(from));
    return reader.finish();
}

} // namespace

TEST(PosAnswerReaderTest, AnyCutGivesTheWholeAnswersRead) {
    const QByteArray bytes = readerAnswer();
    const auto whole = posDecodeAnswer(bytes, 0, {});
    ASSERT_TRUE(whole && whole->products);
    ASSERT_EQ(whole->products->size(), 3);
    EXPECT_EQ(whole->products->name(1), QStringLiteral("Çay bardak ☃"));
    EXPECT_EQ(whole->answer["tail"].toArray().size(), 3);
    // Two pieces cut at every byte: inside keys, strings, escapes, a UTF-8
    // character, numbers, between products and after the last brace.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut)
        expectSameRead(readInPieces(bytes, {cut}), whole, "cut at " + std::to_string(cut));
    // One byte at a time, and three pieces.
    std::vector<qsizetype> everyByte;
    for (qsizetype i = 1; i < bytes.size(); ++i) everyByte.push_back(i);
    expectSameRead(readInPieces(bytes, everyByte), whole, "byte by byte");
    for (qsizetype a = 1; a < bytes.size(); a += 37)
        for (qsizetype b = a + 1; b < bytes.size(); b += 53)
            expectSameRead(readInPieces(bytes, {a, b}), whole, "cuts at " + std::to_string(a) + "," + std::to_string(b));
}

TEST(PosAnswerReaderTest, BrokenAnswersFailOrFlagTheProductsAlikeInPieces) {
    const QByteArray cases[] = {
        "not json",
        "[1,2]",
        R"({"success":true,"data":{"products":[]}} trailing)",
        R"({"success":true,"data":{"products":{"id":1}}})",
        R"({"success":true,"data":{"products":[{"id":1},2],"pos_hardware_settings":{"scanner":{}}}})",
        R"({"success":true,"data":{"products":[{"id":1}{"id":2}],"shops":[]}})",
        R"({"success":true,"data":{"products":null}})",
        R"({"success":true,"data":{"products":[{"id":tru}]}})",
        R"({"success":true,"data":{"products":[{"id":1,"name":"cut)",
        R"({"success":true,"data":{"products":[{"id":1}]})",
        R"({"success":true,"data":{"products":[{"id":1}],"shop_id":12)",
        R"({"success":true,"count":12)",
        R"({"success":true,"count":12})",
        R"({"success":true,"data":{"products":[{"id":1,"name":"a\u0001b"}]}})",
        "{\"success\":true,\"data\":{\"products\":[{\"id\":1,\"name\":\"a\x01b\"}]}}",
        R"(  )",
    };
    for (const QByteArray& bytes : cases) {
        const auto whole = posDecodeAnswer(bytes, 0, {});
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut)
            expectSameRead(readInPieces(bytes, {cut}), whole, bytes.toStdString() + " cut at " + std::to_string(cut));
    }
    // The cases the catalogue's reading already fixed, kept as they were.
    EXPECT_FALSE(posDecodeAnswer(cases[2], 0, {}));
    EXPECT_TRUE(posDecodeAnswer(cases[4], 0, {})->productsMalformed);
    EXPECT_TRUE(posDecodeAnswer(cases[4], 0, {})->answer["data"].toObject().contains("pos_hardware_settings"));
    EXPECT_FALSE(posDecodeAnswer(cases[8], 0, {}));
    EXPECT_TRUE(posDecodeAnswer(cases[12], 0, {}));
}

TEST(PosAnswerReaderTest, FirstRowsComeOnceTheyAreWholeBeforeTheRestArrives) {
    const QByteArray bytes = readerAnswer();
    const auto whole = posDecodeAnswer(bytes, 0, {});
    // The second product ends at the brace before " ,\n   {\"id\":\"2\"" ... find it.
    const qsizetype secondEnd = bytes.indexOf(R"("unit_symbol":" kg "})") + qsizetype(strlen(R"("unit_symbol":" kg "})"));
    ASSERT_GT(secondEnd, 0);
    std::vector<PosProductList> seen;
    PosAnswerReader reader(2, [&seen](const PosProductList& rows) { seen.push_back(rows); });
    reader.feed(bytes.left(secondEnd - 1));
    EXPECT_TRUE(seen.empty()); // the second product is not whole yet
    reader.feed(bytes.mid(secondEnd - 1, 1));
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].size(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(seen[0].at(i), whole->products->at(i));
    EXPECT_EQ(seen[0].name(1), whole->products->name(1));
    reader.feed(bytes.mid(secondEnd));
    expectSameRead(reader.finish(), whole, "after the first rows");
    EXPECT_EQ(seen.size(), 1u);

    // Fewer products than asked for: they come when the list ends.
    seen.clear();
    PosAnswerReader few(10, [&seen](const PosProductList& rows) { seen.push_back(rows); });
    const qsizetype listEnd = bytes.indexOf("\n  ],");
    few.feed(bytes.left(listEnd));
    EXPECT_TRUE(seen.empty());
    few.feed(bytes.mid(listEnd));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].size(), 3);
    EXPECT_TRUE(few.finish());
}

TEST(PosAnswerReaderTest, HostileFiguresAreReadNeverCast) {
    // Figures no integer holds, as ids, stock and prices: read without
    // undefined behaviour (the build stops on it), the product findable by
    // what its id says, the others untouched.
    const QByteArray bytes = R"({"success":true,"data":{"products":[
        {"id":1e300,"name":"a","stock":1e300,"sale_price":-1.7e308,"track_stock":true},
        {"id":-9.3e18,"name":"b","stock":-1e300,"sale_price":1e308},
        {"id":12.5,"name":"c","stock":3,"variants":[{"id":1e19,"stock":1e300}],"type":"variable"},
        {"id":7,"name":"d","stock":2,"sale_price":1.5}]}})";
    const auto read = posDecodeAnswer(bytes, 0, {});
    ASSERT_TRUE(read && read->products);
    ASSERT_EQ(read->products->size(), 4);
    EXPECT_EQ(read->products->name(3), "d");
    EXPECT_DOUBLE_EQ(read->products->record(3).salePrice, 1.5);
    EXPECT_EQ(read->products->findExact(QStringLiteral("7"), QStringLiteral("7")), 3);
    for (qsizetype cut = 0; cut <= bytes.size(); cut += 7)
        expectSameRead(readInPieces(bytes, {cut}), read, "cut at " + std::to_string(cut));
}
