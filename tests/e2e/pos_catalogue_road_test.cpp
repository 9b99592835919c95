// The point of sale with a catalogue of a few thousand products, end to end
// against the local test backend in its own process: the answer is sent in
// pieces as it is made and read as it arrives; the manager sees the first
// rows, then every product, and the search finds one far down the list.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "services/api/pos_api.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonDocument>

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

    BackendProcess seeded{{QStringLiteral("--seed-products"), QStringLiteral("2500")}};
};

} // namespace

TEST_F(PosCatalogueRoadTest, FirstRowsThenTheWholeCatalogueAndASearchFarDownTheList) {
    const int sent = productsSent();
    ASSERT_GT(sent, 2500);
    signInAsManager();

    auto* tile = waitFor<QWidget>("navTile_pos");
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    PosScreen* pos = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) != nullptr; }, 10000));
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
    EXPECT_EQ(pos->posData()->products.record(index).name, QStringLiteral("Article de test 002497"));
}
