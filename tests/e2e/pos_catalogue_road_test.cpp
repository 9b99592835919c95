// The point of sale with a catalogue of a few thousand products, end to end
// against the local test backend in its own process: the answer is sent in
// pieces as it is made and read as it arrives; the manager sees the first
// rows, then every product, and the search finds one far down the list.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "services/api/api_service.h"
#include "services/api/pos_api.h"
#include "services/pos/pos_till_catalogue.h"
#include "services/products/products_parse.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <zlib.h>

namespace {

class PosCatalogueRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        ASSERT_TRUE(seeded.started()) << seeded.output().toStdString();
        qputenv("CORVANTA_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(seeded.port()));
    }
    // The products the backend sends the manager's shop, read straight from it.
    int productsSent() {
        BackendClient client(seeded.port());
        const HttpReply login = client.login(demo_accounts::kManager, demo_accounts::kPassword);
        const HttpReply reply = client.get(QStringLiteral("pos-data"), {}, login.sessionCookie());
        return int(reply.json.value("data").toObject().value("products").toArray().size());
    }

    // The manager signed in and the till's tile pressed: the screen, as soon as it exists.
    PosScreen* tillOfManager() {
        signInAsManager();
        auto* tile = waitFor<QWidget>("navTile_pos");
        if (!tile) return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        PosScreen* pos = nullptr;
        QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) != nullptr; }, 10000);
        return pos;
    }

    // On the register's sheet once it shows: 20 in the drawer, submitted; whether the register opened.
    bool openRegisterOnItsSheet() {
        auto* amount = waitFor<QLineEdit>("registerOpeningAmount", 10000);
        auto* submit = waitFor<QWidget>("registerOpenSubmit");
        if (!amount || !submit) return false;
        amount->selectAll();
        QTest::keyClicks(amount, "20");
        QTest::mouseClick(submit, Qt::LeftButton);
        return waitFor<QWidget>("posCloseRegister") != nullptr;
    }

    BackendProcess seeded{{QStringLiteral("--seed-products"), QStringLiteral("2500")}};
};

} // namespace

TEST_F(PosCatalogueRoadTest, FirstRowsThenTheWholeCatalogueAndASearchFarDownTheList) {
    const int sent = productsSent();
    ASSERT_GT(sent, 2500);
    PosScreen* pos = tillOfManager();
    ASSERT_NE(pos, nullptr);
    // Every row count the grid shows while the catalogue loads.
    QList<int> shown;
    QAbstractItemModel* model = pos->productGrid()->model();
    QObject::connect(model, &QAbstractItemModel::modelReset, pos, [&] { shown << model->rowCount(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->posData() && !pos->isLoading(); }, 30000));
    EXPECT_EQ(pos->posData()->products.size(), sent);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), PosApi::firstRowsCount) << "the first rows come before the rest";
    EXPECT_EQ(model->rowCount(), pos->posData()->products.filter(QString(), std::nullopt).size());

    // The grid finds a product near the end of the list by its code.
    auto* field = waitFor<QLineEdit>("posSearchField");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("BEN-002497"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == 1; }, 8000)) << model->rowCount();
    const int index = pos->posData()->products.filter(QStringLiteral("BEN-002497"), std::nullopt).value(0, -1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(pos->posData()->products.name(index), QStringLiteral("Article de test 002497"));
}

// "Ouvrir la caisse" pressed and a product tapped while only the first rows
// are shown (a slow catalogue): the register's sheet opens and the product is
// in the cart once the catalogue is in, neither is lost.
TEST_F(PosCatalogueRoadTest, PressesWhileTheFirstRowsShowAreNotLost) {
    PosScreen* pos = tillOfManager();
    ASSERT_NE(pos, nullptr);
    bool pressedEarly = false;
    QString tappedName;
    QAbstractItemModel* model = pos->productGrid()->model();
    QObject::connect(model, &QAbstractItemModel::modelReset, pos, [&] {
        if (pressedEarly || pos->posData() || model->rowCount() != PosApi::firstRowsCount) return;
        // The rows are in, the page shows them as this call returns: pressed
        // now, before the rest of the catalogue can come in whatever the machine.
        auto* open = app->findChild<QAbstractButton*>("posOpenRegister");
        if (!open) return;
        pressedEarly = true;
        open->click();
        const QModelIndex first = model->index(0, 0);
        tappedName = first.data(Qt::DisplayRole).toString();
        emit pos->productGrid()->clicked(first);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->posData() && !pos->isLoading(); }, 30000));
    ASSERT_TRUE(pressedEarly) << "the button was pressed while only the first rows were shown";
    ASSERT_TRUE(openRegisterOnItsSheet()) << "the press opened the register's sheet once the catalogue was in";
    ASSERT_TRUE(pos->registerSession().has_value());
    ASSERT_FALSE(tappedName.isEmpty());
    ASSERT_EQ(pos->cartState().cart.size(), 1) << "the product tapped early is in the cart";
    EXPECT_EQ(pos->cartState().cart.first().value(u"product_name").toString(), tappedName);
}

// The register opened in the shop whose stock the catalogue holds (the
// backend's choice when the till opened without a register): only what
// changed is asked for, the whole catalogue is not read again and the grid
// stays as it was laid out.
TEST_F(PosCatalogueRoadTest, ARegisterOpenedInTheCataloguesShopReadsOnlyWhatChanged) {
    PosScreen* pos = tillOfManager();
    ASSERT_NE(pos, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->posData() && !pos->isLoading(); }, 30000));
    ASSERT_FALSE(pos->registerSession().has_value());
    const double stockBefore = pos->posData()->products.record(0).stock;
    // The catalogue's reads the client finishes from now on.
    auto* client = ApiService::instance().findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(client, nullptr);
    QList<QUrl> reads;
    QObject::connect(client, &QNetworkAccessManager::finished, pos, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith(u"pos-data.php")) reads << reply->url();
    });
    int resets = 0;
    QObject::connect(pos->productGrid()->model(), &QAbstractItemModel::modelReset, pos, [&] { ++resets; });

    auto* open = waitFor<QAbstractButton>("posOpenRegister");
    ASSERT_NE(open, nullptr);
    open->click();
    ASSERT_TRUE(openRegisterOnItsSheet());
    const qint64 shop = ProductsParse::id(pos->registerSession()->value(u"shop_id"));
    // The answer taken: the catalogue is kept for the register's shop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return PosTillCatalogue::current(PosTillCatalogue::keyFor(shop)).has_value(); }, 15000))
        << "the register's shop was not read";
    ASSERT_EQ(reads.size(), 1);
    EXPECT_TRUE(QUrlQuery(reads.first()).hasQueryItem("changed_since")) << "the whole catalogue was read again";
    EXPECT_EQ(QUrlQuery(reads.first()).queryItemValue("shop_id").toLongLong(), shop);
    EXPECT_EQ(resets, 0) << "the grid was laid out again";
    EXPECT_EQ(pos->posData()->products.record(0).stock, stockBefore);
}

// The catalogue asked compressed comes as one gzip member (the backend
// compresses it in runs on several workers) whose text is, byte for byte, the
// answer asked plain: the client, which asks for it so, reads the same catalogue.
TEST_F(PosCatalogueRoadTest, TheCompressedCatalogueIsThePlainOneByteForByte) {
    BackendClient client(seeded.port());
    const HttpReply login = client.login(demo_accounts::kManager, demo_accounts::kPassword);
    const HttpReply plain = client.get(QStringLiteral("pos-data"), {}, login.sessionCookie(), {{"Accept-Encoding", "identity"}});
    const HttpReply packed = client.get(QStringLiteral("pos-data"), {}, login.sessionCookie(), {{"Accept-Encoding", "gzip"}});
    ASSERT_EQ(plain.status, 200);
    ASSERT_EQ(packed.status, 200);
    ASSERT_GT(plain.body.size(), 1 << 20) << "more than one run of the compressor";
    ASSERT_TRUE(packed.body.startsWith("\x1f\x8b")) << "not gzip";
    EXPECT_LT(packed.body.size(), plain.body.size() / 4);
    // Inflated here as one member: it must end where the body ends.
    z_stream zs{};
    ASSERT_EQ(inflateInit2(&zs, 16 + MAX_WBITS), Z_OK);
    QByteArray text(plain.body.size() + 1024, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.body.constData()));
    zs.avail_in = uInt(packed.body.size());
    zs.next_out = reinterpret_cast<Bytef*>(text.data());
    zs.avail_out = uInt(text.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(zs.avail_in, 0u);
    text.resize(text.size() - qsizetype(zs.avail_out));
    inflateEnd(&zs);
    EXPECT_TRUE(text == plain.body) << "inflated " << text.size() << " bytes, plain " << plain.body.size();

    // The client's own read of it (compressed, inflated on its worker) holds every product sent.
    signInAsManager();
    const auto products = plain.json.value("data").toObject().value("products").toArray();
    std::optional<std::optional<PosData>> data;
    PosApi::fetchPosData(std::nullopt, app, [&](std::optional<PosData> d) { data = std::move(d); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.has_value(); }, 30000));
    ASSERT_TRUE(data->has_value());
    ASSERT_EQ((*data)->products.size(), products.size());
    for (const int i : {0, int(products.size() / 2), int(products.size() - 1)})
        EXPECT_EQ((*data)->products.at(i), products.at(i).toObject()) << i;
}
