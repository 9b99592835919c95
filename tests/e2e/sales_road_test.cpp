// Sales end to end, against the local test backend in its own process: the
// demo manager finds a sale, returns one bottle of olive oil to card with
// restock, sees the refund and the new status on the sale, finds the return
// first in the returns list, and one more bottle in Boutique Centre's stock.
#include "e2e/e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/kit/record_list_model.h"
#include "app/widgets/corvanta_box.h"
#include "support/list_helpers.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace {
// Measures a return by its effect on stock: the quantity is read before, the return is made from
// the sale's page, and the quantity is read again by the same path. stockOfCentre() opens the
// stock section, picks the shop and searches for the product; quantityOf() then reads the number
// from the list. Both must run in that order, as quantityOf() takes whatever list it finds. In
// between, the test follows the refund through the sale's page and the returns list, and goes back
// before it changes section.
class SalesRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        // A fatal failure in the base SetUp does not stop this function by itself, so the sign-in
        // is skipped here.
        if (HasFatalFailure()) return;
        signInAsManager();
    }
    // Compares whole texts at any depth below the widget, which must not be null. Hidden labels
    // count as well.
    static bool shows(QWidget* w, const QString& text) {
        for (auto* t : w->findChildren<CorvantaText*>())
            if (t->text() == text) return true;
        return false;
    }
    // The stock list's trailing quantity of the product, in the shop chosen.
    QString quantityOf(ListScreenBase* list, const QString& product) {
        // An empty string means that no rows came or that the product is not among them. It
        // differs from "0", so the caller can tell missing stock from none.
        if (!QTest::qWaitFor([&] { return !list->controller()->isLoading() && list->rowCount() > 0; }, 8000)) return {};
        for (int r = 0; r < list->rowCount(); ++r) {
            const RowCard c = list->view()->model()->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>();
            if (c.title == product) return c.trailing;
        }
        return {};
    }
    ListScreenBase* stockOfCentre() {
        home->selectSection(AppSection::stock);
        auto* list = waitFor<ListScreenBase>("stockScreen");
        // The first load has to finish before the shop is chosen, so that its answer does not
        // arrive after the choice.
        if (!list || !QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000)) return nullptr;
        auto* centre = waitFor<CorvantaTapBox>("stockShop_1");
        if (!centre) return nullptr;
        // The signal is emitted directly, so the choice does not depend on where the box lies or
        // whether it is scrolled into view.
        emit centre->clicked();
        auto* find = list->findChild<QLineEdit*>("stockSearch");
        // setText replaces the search left from the first call; typed keys would be added to it on
        // the second.
        find->setText("Huile d'olive 75 cl");
        QTest::keyClick(find, Qt::Key_Return);
        // Gives the new load time to start. Otherwise quantityOf() could find the list idle and
        // read the rows from before the search.
        QTest::qWait(50);
        return list;
    }
};
} // namespace

TEST_F(SalesRoadTest, AReturnRefundsTheSaleAndRestocksTheShopOnce) {
    ListScreenBase* stock = stockOfCentre();
    ASSERT_NE(stock, nullptr);
    const QString before = quantityOf(stock, "Huile d'olive 75 cl");
    // Without a starting quantity the comparison at the end would mean nothing, so the test stops
    // here.
    ASSERT_FALSE(before.isEmpty());

    home->selectSection(AppSection::sales);
    auto* list = waitFor<ListScreenBase>("salesScreen");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading() && list->rowCount() > 0; }, 8000));
    auto* search = list->findChild<QLineEdit*>("salesSearch");
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, "VTE-2026-000102");
    QTest::keyClick(search, Qt::Key_Return);
    // Waiting for this exact list of titles needs no pause after Return: the rows from before the
    // search do not match it. It also makes row 0 the right sale to click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading() && rowTitles(list->view()) == QStringList{"VTE-2026-000102"}; }, 8000));
    clickRow(list->view(), 0);

    auto* ret = waitFor<QPushButton>("saleAction_return");
    ASSERT_NE(ret, nullptr);
    QTest::mouseClick(ret, Qt::LeftButton);
    QWidget* oil = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (auto* sheet = inTop<QWidget>("saleReturnSheet"))
            for (auto* line : sheet->findChildren<QWidget*>())
                if (line->objectName().startsWith("saleReturnLine_") && shows(line, "Huile d'olive 75 cl")) oil = line;
        return oil != nullptr;
    }, 8000));
    // The button is searched inside the oil line, so another line's plus is not pressed. One press
    // must mean one bottle, on which the refund of 8,90 and the stock check rely.
    QTest::mouseClick(oil->findChild<QToolButton*>("saleReturnPlus"), Qt::LeftButton);
    auto* card = inTop<CorvantaTapBox>("saleReturnMethod_card");
    ASSERT_NE(card, nullptr);
    emit card->clicked();
    // Restock must be on without the test touching it; the extra bottle at the end depends on it.
    EXPECT_TRUE(inTop<QCheckBox>("saleReturnRestock")->isChecked());
    auto* submit = inTop<QPushButton>("saleReturnSubmit");
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QPushButton>("confirmButton") != nullptr; }, 4000));
    QTest::mouseClick(inTop<QPushButton>("confirmButton"), Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton); // a second press sends nothing
    // The sheet closing is the sign that the return went through, so the sale's page is read only
    // after this.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QWidget>("saleReturnSheet") == nullptr; }, 8000));

    // The sale again: what came back and its new status.
    auto* returned = waitFor<CorvantaText>("saleDetailReturnsLine");
    ASSERT_NE(returned, nullptr);
    EXPECT_TRUE(returned->text().contains("8,90")) << returned->text().toStdString();
    // The status is polled, because the page may show the old one until the sale is loaded again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(app->findChild<QWidget*>("saleDetailHero"), "Partiellement remboursée"); }, 5000));

    // The returns list has it first, its amount written one way in every language.
    auto* history = waitFor<QToolButton>("saleDetailAction_returns");
    ASSERT_NE(history, nullptr);
    QTest::mouseClick(history, Qt::LeftButton);
    auto* returns = waitFor<ListScreenBase>("saleReturnsScreen");
    ASSERT_NE(returns, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !returns->controller()->isLoading() && returns->rowCount() > 0; }, 8000));
    const RowCard first = returns->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    // The return is recognised by the number of the sale it belongs to, which the card carries in
    // its subtitle.
    EXPECT_TRUE(first.subtitle.contains("VTE-2026-000102")) << first.subtitle.toStdString();
    EXPECT_TRUE(first.footStart.startsWith("8.90")) << first.footStart.toStdString();

    // The pages are left from the top one down: the returns list lies over the sale. waitFor()
    // also covers the moment until the second button can be reached.
    for (const char* back : {"saleReturnsBack", "saleDetailBack"}) {
        auto* b = waitFor<QWidget>(back);
        ASSERT_NE(b, nullptr) << back;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("saleDetail") == nullptr; }, 5000));
    stock = stockOfCentre();
    ASSERT_NE(stock, nullptr);
    // If the stock was "12", "13" is expected. A second return sent by the repeated press would
    // give "14", and a return without restock would leave "12".
    EXPECT_EQ(quantityOf(stock, "Huile d'olive 75 cl"), QString::number(before.toInt() + 1));
}
