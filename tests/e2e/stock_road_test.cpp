// Stock end to end, against the local test backend in its own process: the
// demo manager sends 5 "Riz basmati 1 kg" from Boutique Centre to Boutique
// Gare, opens the transfer, receives it once, and finds the stock levels
// moved by exactly that much.
#include "e2e/e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/kit/record_list_model.h"
#include "app/widgets/corvanta_select_field.h"
#include "support/list_helpers.h"

#include <QPushButton>

namespace {
// Signs the manager in before the test body runs and reads stock figures from the list's model, so
// the test can compare quantities without depending on how a row is painted.
class StockRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        // A fatal failure in the base SetUp() returns from that function alone, so it has to be
        // checked here before signing in.
        if (HasFatalFailure()) return;
        signInAsManager();
    }
    // The quantity of the stock list's "Riz basmati 1 kg" line.
    QString rizQuantity(ListScreenBase* list) {
        // Returns an empty text while the list is loading, empty or without the product. That
        // matches no expected quantity, so a caller that polls simply tries again.
        if (!QTest::qWaitFor([&] { return !list->controller()->isLoading() && list->rowCount() > 0; }, 8000)) return {};
        for (int r = 0; r < list->rowCount(); ++r) {
            const RowCard c = list->view()->model()->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>();
            // The title is compared in full, since a search can also bring up other products with
            // a similar name.
            if (c.title == "Riz basmati 1 kg") return c.trailing;
        }
        return {};
    }
};
} // namespace

TEST_F(StockRoadTest, ATransferBetweenTwoShopsMovesTheStockOnceOnReceipt) {
    home->selectSection(AppSection::stockLogistics);
    auto* tile = waitFor<CorvantaTapBox>("logisticsHubTile_1");
    ASSERT_NE(tile, nullptr);
    emit tile->clicked();
    auto* page = waitFor<ListScreenBase>("transfersScreen");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading() && page->findChild<QWidget*>("transfersFab")->isVisible(); }, 8000));
    // Counted once the list has loaded, because the new transfer is later recognised by one row
    // more.
    const int before = page->rowCount();

    QTest::mouseClick(page->findChild<QWidget*>("transfersFab"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QWidget>("transferFormSheet") != nullptr; }, 5000));
    ASSERT_TRUE(choose("transferFormFrom", "Boutique Centre"));
    ASSERT_TRUE(choose("transferFormTo", "Boutique Gare"));
    auto* search = inTop<QLineEdit>("transferFormSearch");
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, "Riz basmati");
    // The form's route is remembered before Return is pressed; a different route on top afterwards
    // means that a picker has opened over it.
    CorvantaModalRoute* form = CorvantaModalRoute::topmost(app);
    QTest::keyClick(search, Qt::Key_Return);
    // Several products match: the picker lets the user choose the one meant.
    if (QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) != form; }, 3000)) {
        CorvantaModalRoute* picker = CorvantaModalRoute::topmost(app);
        for (auto* t : picker->findChildren<CorvantaTapBox*>())
            for (auto* text : t->findChildren<CorvantaText*>())
                if (text->text() == "Riz basmati 1 kg") emit t->clicked();
        // The form must be on top again before its quantity field is looked for in the topmost
        // route.
        ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == form; }, 5000));
    }
    QLineEdit* qty = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The field is found by the start of its name, whose ending is not fixed here. It appears
        // once the product has been added to the form.
        for (auto* e : CorvantaModalRoute::topmost(app)->findChildren<QLineEdit*>())
            if (e->objectName().startsWith("transferFormQty_")) qty = e;
        return qty != nullptr;
    }, 8000));
    // Selects what the field holds so that 5 replaces it; with a 1 already there, the keys could
    // make 15.
    qty->selectAll();
    QTest::keyClicks(qty, "5");
    QTest::mouseClick(inTop<QPushButton>("transferFormSave"), Qt::LeftButton);
    // The form closes when the transfer is saved. If it stays open, the error it shows becomes the
    // failure message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QWidget>("transferFormSheet") == nullptr; }, 8000))
        << inTop<CorvantaText>("transferFormError")->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->rowCount() == before + 1; }, 8000));

    // The newest transfer comes first: open it and receive it.
    clickRow(app->findChild<QListView*>("transfersList"), 0);
    auto* receive = waitFor<QPushButton>("transferDetailReceive");
    ASSERT_NE(receive, nullptr);
    QTest::mouseClick(receive, Qt::LeftButton);
    QTest::mouseClick(receive, Qt::LeftButton); // the second press sends nothing
    // The button disappearing shows that the receipt went through; the status figure is checked
    // next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !receive->isVisible(); }, 8000));
    auto* stats = waitFor<QWidget>("transferLinesKpis");
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto v = stats->findChildren<CorvantaText*>("listKpiValue");
        // The size is checked before the third figure is read, as the figures may not be built
        // yet.
        return v.size() == 4 && v[2]->text() == "Reçu";
    }, 8000));

    // Back to the hub, then the stock levels: 25 - 5 in Centre, 2 + 5 in Gare.
    for (const char* back : {"transferLinesBack", "transfersBack"}) {
        auto* b = waitFor<QWidget>(back);
        ASSERT_NE(b, nullptr) << back;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("transfersScreen") == nullptr; }, 5000));
    home->selectSection(AppSection::stock);
    auto* list = waitFor<ListScreenBase>("stockScreen");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
    auto* find = list->findChild<QLineEdit*>("stockSearch");
    ASSERT_NE(find, nullptr);
    find->setText("Riz basmati 1 kg");
    // Setting the text replaces the whole search at once, and Return then submits it.
    QTest::keyClick(find, Qt::Key_Return);
    // rizQuantity() waits for the list by itself, and this outer wait repeats it until the
    // filtered and reloaded list shows 20.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rizQuantity(list) == "20"; }, kBackendPatienceMs)) << rizQuantity(list).toStdString();
    auto* gare = waitFor<CorvantaTapBox>("stockShop_2");
    ASSERT_NE(gare, nullptr);
    emit gare->clicked();
    // Choosing the other shop reloads the list, so the 20 of the first shop may still be read for
    // a moment. A receipt counted twice would end at 2 + 10 = 12 instead of 7.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rizQuantity(list) == "7"; }, kBackendPatienceMs)) << rizQuantity(list).toStdString();
}
