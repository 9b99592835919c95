// The point of sale with a catalogue of a few thousand products, end to end
// against the local test backend in its own process: the answer is sent in
// pieces as it is made and read as it arrives; the manager sees the first
// rows, then every product, and the search finds one far down the list.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "services/api/pos_api.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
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
    EXPECT_EQ(pos->posData()->products.record(index).name, QStringLiteral("Article de test 002497"));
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
    auto* amount = waitFor<QLineEdit>("registerOpeningAmount", 10000);
    ASSERT_NE(amount, nullptr) << "the press opened the register's sheet once the catalogue was in";
    amount->selectAll();
    QTest::keyClicks(amount, "20");
    auto* submit = waitFor<QWidget>("registerOpenSubmit");
    ASSERT_NE(submit, nullptr);
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
    ASSERT_TRUE(pos->registerSession().has_value());
    ASSERT_FALSE(tappedName.isEmpty());
    ASSERT_EQ(pos->cartState().cart.size(), 1) << "the product tapped early is in the cart";
    EXPECT_EQ(pos->cartState().cart.first().value(u"product_name").toString(), tappedName);
}
