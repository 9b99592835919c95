// A cashier's day from the keyboard alone, through the real client against the
// local test backend: sign in, open the register, sell, pay, start the next
// sale, close the register. Not one mouse event reaches the program; every
// step is Tab (or the till's keys) and Enter, Space or typing. The backend's
// records are read afterwards.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "app/pages/pos/pos_widgets.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
const QString kKeyboardWaterCode = QStringLiteral("3760001000016"); // "Eau minérale 1,5 L" at 0.90

// Counts what the pointer did, to show it did nothing.
class KeyboardRoadPointerWatch : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: case QEvent::Wheel:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

class KeyboardRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        qApp->installEventFilter(&pointer);
    }
    void TearDown() override {
        qApp->removeEventFilter(&pointer);
        E2eFixture::TearDown();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString focusedName() { return focused() ? focused()->objectName() : QString(); }
    // Tab until the named control has the focus, as a cashier does; false when
    // a whole round of the focus chain never reaches it.
    bool tabTo(const QString& name, int ms = kBackendPatienceMs) {
        return QTest::qWaitFor([&] {
            QWidget* target = CorvantaModalRoute::topmost(app) ? CorvantaModalRoute::topmost(app)->findChild<QWidget*>(name) : nullptr;
            if (!target) target = app->findChild<QWidget*>(name);
            if (!target || !target->isVisible() || !target->isEnabled()) return false;
            for (int i = 0; i < 300 && focused() != target; ++i) QTest::keyClick(focused() ? focused() : app, Qt::Key_Tab);
            return focused() == target;
        }, ms);
    }
    // What stands in the way of a control Tab does not reach.
    std::string state(const QString& name) {
        QWidget* w = CorvantaModalRoute::topmost(app) ? CorvantaModalRoute::topmost(app)->findChild<QWidget*>(name) : nullptr;
        if (!w) w = app->findChild<QWidget*>(name);
        QStringList texts = textsOf(CorvantaModalRoute::topmost(app));
        return (w ? QStringLiteral("visible %1 enabled %2 focus policy %3").arg(w->isVisible()).arg(w->isEnabled()).arg(int(w->focusPolicy()))
                  : QStringLiteral("absent")).toStdString() +
               " focus " + focusedName().toStdString() + " " + (focused() ? focused()->metaObject()->className() : "") + " in " + (focused() && focused()->parentWidget() ? focused()->parentWidget()->objectName().toStdString() : std::string()) + " | " + texts.join(" | ").toStdString();
    }
    void press(Qt::Key key) { QTest::keyClick(focused() ? focused() : app, key); }
    void type(const QString& text) {
        ASSERT_NE(focused(), nullptr);
        if (auto* field = qobject_cast<QLineEdit*>(focused())) field->selectAll();
        QTest::keyClicks(focused(), text);
    }
    bool sheetGone(const QString& name, int ms = 15000) {
        return QTest::qWaitFor([&] { return app->findChild<QWidget*>(name) == nullptr; }, ms);
    }
    HttpReply get(const QString& file, const QUrlQuery& query = {}) {
        if (!client) client = std::make_unique<BackendClient>(backend.port());
        return client->get(file, query, ApiService::instance().cookie().value_or(QString()));
    }

    KeyboardRoadPointerWatch pointer;
    std::unique_ptr<BackendClient> client;
};
} // namespace

TEST_F(KeyboardRoadTest, SignInOpenSellPayNextSaleAndCloseWithNoMouse) {
    startApp();
    // Sign in: the e-mail, Tab, the password, Enter.
    ASSERT_TRUE(tabTo("loginEmail")) << focusedName().toStdString();
    type(demo_accounts::kCashier);
    ASSERT_TRUE(tabTo("loginPassword"));
    type(demo_accounts::kPassword);
    press(Qt::Key_Return);
    ASSERT_NE(waitForHome(), nullptr);

    // The sidebar's entry of the till, Enter.
    ASSERT_TRUE(tabTo("navTile_pos"));
    press(Qt::Key_Return);
    PosScreen* pos = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) && pos->isVisible() && !pos->isLoading(); }, 15000));

    // "Ouvrir la caisse" answers Enter; the opening cash, then the sheet's submit by Enter.
    ASSERT_TRUE(tabTo("posOpenRegister"));
    press(Qt::Key_Return);
    ASSERT_TRUE(tabTo("registerOpeningAmount"));
    type(QStringLiteral("20"));
    ASSERT_TRUE(tabTo("registerOpenSubmit"));
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone("posOpenRegisterSheet"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->registerSession().has_value(); }, 10000));
    const qint64 sessionId = pos->registerSession()->value(u"id").toInteger();

    // Sell: the code in the search field, Enter.
    ASSERT_TRUE(tabTo("posSearchField"));
    type(kKeyboardWaterCode);
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.size() == 1; }, 10000));

    // A key typed at a focused button is that button's or nobody's: "5" at
    // "Encaisser" adds nothing and leaves the search alone.
    ASSERT_TRUE(tabTo("posCheckout"));
    EXPECT_TRUE(focused()->toolTip().contains(PosTillKeys::pay().toString(QKeySequence::NativeText))) << focused()->toolTip().toStdString();
    press(Qt::Key_5);
    EXPECT_EQ(pos->cartState().cart.size(), 1);
    EXPECT_EQ(focusedName(), QStringLiteral("posCheckout"));

    // Pay: Enter on "Encaisser", cash by Space, 5 received, Enter on the confirmation.
    press(Qt::Key_Return);
    ASSERT_TRUE(tabTo("payMethod_cash"));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo("paymentAmount"));
    type(QStringLiteral("5"));
    ASSERT_TRUE(tabTo("confirmPayment"));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("posSaleSuccessSheet") != nullptr; }, 15000));

    // The next sale from the success sheet, by Enter on its button.
    ASSERT_TRUE(tabTo("successNewSale"));
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone("posSaleSuccessSheet"));
    EXPECT_TRUE(pos->cartState().cart.isEmpty());

    // The next sale is sold and held with the till's key (F9), without a button.
    ASSERT_TRUE(tabTo("posSearchField"));
    type(kKeyboardWaterCode);
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.size() == 1; }, 10000));
    QTest::keyClick(focused(), Qt::Key_F9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.isEmpty(); }, 10000));

    // Close the register: Enter on "Fermer la caisse", the counted cash, Enter.
    ASSERT_TRUE(tabTo("posCloseRegister"));
    press(Qt::Key_Return);
    ASSERT_TRUE(tabTo("registerCounted"));
    type(QStringLiteral("20,90"));
    ASSERT_TRUE(tabTo("registerCloseSubmit")) << state("registerCloseSubmit");
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone("posCloseRegisterSheet"));

    EXPECT_EQ(pointer.events, 0) << "the road used the pointer";

    // The backend's records: one sale of 0.90 paid in cash with 4.10 given back,
    // one held, and the session closed with the cash counted.
    const QJsonObject closed = get(QStringLiteral("pos-cash-register"), {{"action", "detail"}, {"id", QString::number(sessionId)}}).data();
    const QJsonObject record = closed.value("session").toObject().isEmpty() ? closed : closed.value("session").toObject();
    EXPECT_EQ(record.value("status").toString(), "closed") << QJsonDocument(closed).toJson().toStdString();
    EXPECT_NEAR(record.value("expected_cash").toDouble(), 20.90, 0.001) << QJsonDocument(closed).toJson().toStdString();
    EXPECT_NEAR(record.value("cash_difference").toDouble(), 0.0, 0.001);
}
