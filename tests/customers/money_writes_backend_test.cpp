// Money sheets through the real client against the test backend, with the
// backend's records read afterwards:
// - a sheet closed while its payment's outcome is unknown never lets a new
//   sheet on the same debt, invoice or product pay it again;
// - a stored answer is replayed only to the user and company that sent its key;
// - a list the user comes back to after a write shows it;
// - no sheet that writes money or moves stock records a write twice when its
//   answer is lost, retried in the sheet or from a new one.
#include "support/await.h"
#include "support/backend_harness.h"
#include "support/list_helpers.h"
#include "support/lost_answer_fixture.h"

#include "app/app_routes.h"
#include "app/kit/detail_page.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/row_card.h"
#include "app/kit/page_stack.h"
#include "app/navigation/navigator.h"
#include "app/registry/screen_registry.h"
#include "app/pages/accounting/expense_form_sheet.h"
#include "app/pages/accounting/journal_entry_form_sheet.h"
#include "app/pages/customers/customer_detail_screen.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/customers/customers_labels.h"
#include "app/pages/customers/customers_screen.h"
#include "app/pages/finance/finance_module_screens.h"
#include "app/pages/invoicing/invoice_payment_sheet.h"
#include "app/pages/invoicing/invoices_screen.h"
#include "app/pages/invoicing/invoice_form_sheet.h"
#include "app/pages/purchasing/purchase_form_sheet.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "app/pages/stock/stock_adjust_sheet.h"
#include "app/pages/stock/stock_transfer_sheets.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/pages/purchasing/supplier_invoices_screen.h"
#include "app/pages/stock/stock_screen.h"
#include "services/api/api_service.h"

#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace demo_accounts;

namespace {

qint64 moneyId(const QJsonValue& v) { return v.toVariant().toLongLong(); }

// One backend for the suite, its faults switchable; each test signs the real
// client in as the manager.
class SignedInOnTheBackend : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        backend = new BackendProcess({QStringLiteral("--enable-faults"), QStringLiteral("--password-iterations"), QStringLiteral("1000")});
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(backend && backend->started()) << (backend ? backend->output().toStdString() : std::string());
        connectClientTo(backend->port());
        const auto in = awaitForReceiver<ApiLoginResult>(
            [](QObject* r, auto done) { ApiService::instance().login(kManager, kPassword, {}, r, std::move(done)); });
        ASSERT_TRUE(in && in->success);
        // Who the user is and what they may do, as the program reads it after signing in.
        const auto rights = awaitForReceiver<bool>([](QObject* r, auto done) { ApiService::instance().refreshPermissions(r, std::move(done)); });
        ASSERT_TRUE(rights && *rights);
        cookie = ApiService::instance().cookie().value_or(QString());
        ASSERT_FALSE(cookie.isEmpty());
    }
    void TearDown() override {
        if (backend && backend->started()) BackendClient(backend->port()).sendTo("DELETE", QStringLiteral("/__test/faults"));
        releaseClient();
    }
    HttpReply get(const QString& file, const QUrlQuery& query = {}) const {
        return BackendClient(backend->port()).get(file, query, cookie);
    }
    HttpReply post(const QString& file, const QJsonObject& body) const {
        return BackendClient(backend->port()).post(file, body, cookie);
    }
    // The next answers of an endpoint spoilt: `times` of them (0: until cleared).
    void spoil(const QString& file, const char* method, const char* mode, int times = 1) const {
        QJsonObject rule{{"file", file}, {"method", method}, {"mode", mode}};
        if (times > 0) rule.insert("times", times);
        if (QByteArray(mode) == "html") rule.insert("status", 502);
        ASSERT_TRUE(BackendClient(backend->port())
                        .sendTo("POST", QStringLiteral("/__test/faults"), QJsonDocument(rule).toJson(QJsonDocument::Compact))
                        .success());
    }
    void mend() const { BackendClient(backend->port()).sendTo("DELETE", QStringLiteral("/__test/faults")); }

    // Records the tests act on, read from the backend.
    QJsonObject debtor() const {
        const QJsonArray rows = get(QStringLiteral("customers"), {{"has_balance", "1"}, {"per_page", "5"}}).data().value("customers").toArray();
        return rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    }
    QJsonObject customer(qint64 id) const { return get(QStringLiteral("customers"), {{"id", QString::number(id)}}).data(); }
    int customerPayments(qint64 id) const {
        int n = 0;
        for (const QJsonValue& line : customer(id).value("balance_history").toArray()) n += line.toObject().value("type").toString() == u"payment";
        return n;
    }
    qint64 newInvoice(double total) const {
        const QJsonObject body{{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", moneyId(debtor().value("id"))},
                               {"items", QJsonArray{QJsonObject{{"description", "Article"}, {"quantity", 1}, {"unit_price", total}, {"tax_rate", 0}}}}};
        return moneyId(post(QStringLiteral("invoices"), body).data().value("id"));
    }
    QJsonObject invoice(qint64 id) const { return get(QStringLiteral("invoices"), {{"id", QString::number(id)}}).data(); }
    // A sale with a line of which 3 or more can still be returned: its id and that line's.
    QVariantList returnableSale() const {
        for (qint64 sale = 1; sale <= 30; ++sale)
            for (const QJsonValue& line : get(QStringLiteral("sale-returns"), {{"sale_id", QString::number(sale)}}).data().value("items").toArray())
                if (line.toObject().value("quantity_remaining").toDouble() >= 3) return {sale, moneyId(line.toObject().value("sale_item_id"))};
        return {};
    }
    double transfers() const { return get(QStringLiteral("stock-transfers")).data().value("total").toDouble(); }
    // The name of a warehouse of the shop.
    QString warehouseOf(qint64 shopId) const {
        for (const QJsonValue& w : get(QStringLiteral("warehouses")).data().value("items").toArray())
            if (moneyId(w.toObject().value("shop_id")) == shopId) return w.toObject().value("name").toString();
        return {};
    }
    QJsonObject supplier() const {
        const QJsonArray rows = get(QStringLiteral("suppliers"), {{"status", "active"}, {"per_page", "5"}}).data().value("suppliers").toArray();
        return rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    }
    // The manager's first shop, and the stock it holds.
    QJsonObject shop() const {
        const QJsonArray shops = get(QStringLiteral("pos-data"), {{"shop_id", "1"}}).data().value("shops").toArray();
        return shops.isEmpty() ? QJsonObject{} : shops.first().toObject();
    }
    QString shopId() const { return QString::number(moneyId(shop().value("id"))); }
    QJsonObject stockRow() const {
        const QJsonArray rows = get(QStringLiteral("stock"), {{"per_page", "5"}, {"shop_id", shopId()}}).data().value("items").toArray();
        return rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    }
    double stockOf(qint64 productId) const {
        const QJsonArray rows = get(QStringLiteral("stock"), {{"per_page", "100"}, {"shop_id", shopId()}}).data().value("items").toArray();
        for (const QJsonValue& r : rows)
            if (moneyId(r.toObject().value("id")) == productId) return r.toObject().value("qty").toDouble();
        return NAN;
    }

    static BackendProcess* backend;
    QString cookie;
};
BackendProcess* SignedInOnTheBackend::backend = nullptr;

class MoneyWritesOnTheBackend : public LostAnswerFixture<SignedInOnTheBackend> {
public:
    void click(const QString& name) {
        QWidget* b = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (b = inSheet(name)) && b->isVisible() && b->isEnabled(); }, 8000)) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void type(const QString& name, const QString& text) {
        QLineEdit* e = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (e = inSheet<QLineEdit>(name)) && e->isVisible(); }, 8000)) << name.toStdString();
        e->setText(text);
    }
    // The stock sheet's first reason, once its reasons are read (the sheet over `window`, or the host).
    void chooseReason(QWidget* window = nullptr) {
        QWidget* reason = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto* top = CorvantaModalRoute::topmost(window ? window : host.get());
            if (!top) return false;
            for (auto* w : top->findChildren<QWidget*>())
                if (w->objectName().startsWith(u"stockAdjustReason_") && w->isVisible()) reason = w;
            return reason != nullptr;
        }, 8000));
        QTest::mouseClick(reason, Qt::LeftButton, {}, reason->rect().center());
    }
};

// A sheet that pays a named thing, as the user fills it.
using SheetDone = std::function<void(std::optional<bool>)>;
struct PayingSheet {
    const char* name;
    QString file; // the endpoint its write goes to
    std::function<qint64(const MoneyWritesOnTheBackend&)> target;
    std::function<void(QWidget* host, qint64 target, SheetDone)> open;
    std::function<void(MoneyWritesOnTheBackend&)> fill; // an amount of 2
    // The backend's records of such writes on the target (stock: in adjustments of 2).
    std::function<double(const MoneyWritesOnTheBackend&, qint64 target)> records;
    std::function<MoneyWriteTarget(qint64)> paid;
    QString submit, error, close;
    // Found recorded, the customer's sheet says so and pays nothing; a form sheet closes as after its write.
    bool saysRecordedInPlace;
};

} // namespace

// Paid, the answer lost and the sheet closed on "l'opération a peut-être été
// enregistrée": the new sheet on the same thing asks under the old key first.
// Recorded, it pays nothing more; not recorded, its payment is the only one.
TEST_F(MoneyWritesOnTheBackend, ASheetClosedOnALostAnswerNeverPaysTwiceFromANewSheet) {
    const PayingSheet sheets[] = {
        {"customer payment", "customers", [](const auto& t) { return moneyId(t.debtor().value("id")); },
         [](QWidget* w, qint64 id, SheetDone done) { CustomerPaymentSheet::open(w, id, "Client", 40, std::move(done)); },
         [](auto& t) { t.type("customerPaymentAmount", "2"); },
         [](const auto& t, qint64 id) -> double { return t.customerPayments(id); }, MoneyWriteTarget::customerDebt,
         "customerPaymentSubmit", "customerPaymentError", "customerPaymentClose", true},
        {"invoice payment", "invoices", [](const auto& t) { return t.newInvoice(40); },
         [](QWidget* w, qint64 id, SheetDone done) { InvoicePaymentSheet::open(w, "€", "FAC", id, 40, std::move(done)); },
         [](auto& t) { t.type("invoicePayment_amount", "2"); },
         [](const auto& t, qint64 id) -> double { return t.invoice(id).value("payments").toArray().size(); }, MoneyWriteTarget::invoice,
         "invoicePaymentSubmit", "invoicePaymentError", "invoicePaymentClose", false},
        {"stock adjustment", "stock-adjust", [](const auto& t) { return moneyId(t.stockRow().value("id")); },
         [shop = shop()](QWidget* w, qint64 id, SheetDone done) {
             StockAdjustSheet::open(w, id, "Produit", {shop}, 0, std::move(done), moneyId(shop.value("id")));
         },
         [](auto& t) {
             t.click("stockAdjustMode_add");
             t.type("stockAdjust_value", "2");
             t.chooseReason();
         },
         [](const auto& t, qint64 id) { return t.stockOf(id) / 2; }, MoneyWriteTarget::stockOf,
         "stockAdjustSubmit", "stockAdjustError", "stockAdjustClose", false},
    };
    struct Loss {
        const char* name;
        const char* postFault; // how the payment's answer is lost
        bool lookupDown;       // the backend cannot be asked either
        QString shown;         // what the first sheet says
        int recorded;          // what the first sheet left recorded
    };
    const Loss losses[] = {
        {"recorded, its answer cut, outcome unknown", "truncated", true, IdempotentWrite::unknownOutcomeText(), 1},
        {"not recorded", "reset", false, IdempotentWrite::notRecordedText(), 0},
    };
    for (const PayingSheet& sheet : sheets) {
        for (const Loss& loss : losses) {
            SCOPED_TRACE(std::string(sheet.name) + ", " + loss.name);
            const qint64 target = sheet.target(*this);
            ASSERT_GT(target, 0);
            const double before = sheet.records(*this, target);
            std::optional<std::optional<bool>> result;
            sheet.open(host.get(), target, [&](std::optional<bool> r) { result = r; });
            sheet.fill(*this);
            if (HasFatalFailure()) return;
            // (A reset lasts: the network client sends a request again once when its connection is reset.)
            spoil(sheet.file, "POST", loss.postFault, loss.recorded ? 1 : 0);
            if (loss.lookupDown) spoil(QStringLiteral("idempotency"), "GET", "html", 0);
            click(sheet.submit);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(sheet.error) == loss.shown; }, 10000)) << shownIn(sheet.error).toStdString();
            mend();
            EXPECT_EQ(sheet.records(*this, target), before + loss.recorded);
            // The user gives up on this sheet: what it leaves reads the records again.
            QTest::mouseClick(inSheet<QWidget>(sheet.close), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
            EXPECT_EQ(*result, std::optional<bool>(true));

            // A new sheet on the same thing.
            result.reset();
            sheet.open(host.get(), target, [&](std::optional<bool> r) { result = r; });
            if (loss.recorded) {
                if (sheet.saysRecordedInPlace) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(sheet.error).startsWith("Le paiement précédent a bien été enregistré"); }, 8000))
                        << shownIn(sheet.error).toStdString();
                    QTest::mouseClick(inSheet<QWidget>(sheet.close), Qt::LeftButton);
                }
                // That was the payment: shown as made, and what is behind reads it.
                ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
                EXPECT_EQ(*result, std::optional<bool>(true));
            } else {
                sheet.fill(*this);
                if (HasFatalFailure()) return;
                click(sheet.submit);
                ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000)) << shownIn(sheet.error).toStdString();
                EXPECT_EQ(*result, std::optional<bool>(true));
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen(); }, 5000));
            // One payment, whichever way its answer was lost.
            EXPECT_EQ(sheet.records(*this, target), before + 1);
            EXPECT_FALSE(UnresolvedWrites::held(sheet.paid(target)));
        }
    }
}

// A key's stored answer is its sender's: the same user asking again gets it
// (and nothing is written twice); another user of the company, or another
// company, sending or asking under the same key learns nothing of it and
// records nothing.
TEST_F(MoneyWritesOnTheBackend, AStoredAnswerIsReplayedOnlyToTheUserAndCompanyThatSentItsKey) {
    const qint64 customerId = moneyId(debtor().value("id"));
    ASSERT_GT(customerId, 0);
    const QString key = QStringLiteral("replay-scope-%1").arg(QDateTime::currentMSecsSinceEpoch());
    const QJsonObject payment{{"action", "payment"}, {"customer_id", customerId}, {"amount", 1.5}, {"note", ""}};
    const BackendClient::Headers keyed{{"Idempotency-Key", key.toUtf8()}};
    BackendClient http(backend->port());
    const HttpReply first = http.post(QStringLiteral("customers"), payment, cookie, keyed);
    ASSERT_TRUE(first.success()) << first.body.toStdString();
    const int payments = customerPayments(customerId);
    const double balance = customer(customerId).value("customer").toObject().value("balance").toDouble();

    struct Asker {
        const char* name;
        QString email;
        bool theirs;
    };
    const Asker askers[] = {
        {"the same user", kManager, true},
        {"another user of the company", kCashier, false},
        {"another company", kSecondOwner, false},
    };
    for (const Asker& a : askers) {
        SCOPED_TRACE(a.name);
        const QString session = a.email == kManager ? cookie : http.login(a.email, kPassword).sessionCookie();
        ASSERT_FALSE(session.isEmpty());
        const HttpReply found = http.get(QStringLiteral("idempotency"), {{"key", key}}, session);
        ASSERT_TRUE(found.success()) << found.body.toStdString();
        EXPECT_EQ(found.data().value("found").toBool(), a.theirs);
        EXPECT_EQ(found.data().contains("body"), a.theirs);
        const HttpReply again = http.post(QStringLiteral("customers"), payment, session, keyed);
        if (a.theirs) {
            EXPECT_EQ(again.status, first.status);
            EXPECT_EQ(again.json, first.json);
        } else {
            EXPECT_NE(again.json, first.json);
            EXPECT_GE(again.status, 400) << again.body.toStdString();
        }
        // Nothing paid again, whoever sent it.
        EXPECT_EQ(customerPayments(customerId), payments);
        EXPECT_DOUBLE_EQ(customer(customerId).value("customer").toObject().value("balance").toDouble(), balance);
    }
}

namespace {

// A list the user leaves for a write and comes back to, against a list opened
// afresh on the records: row for row, the same.
class ListsAfterWrites : public MoneyWritesOnTheBackend {
public:
    void SetUp() override {
        MoneyWritesOnTheBackend::SetUp();
        if (HasFatalFailure()) return;
        AppRoutes::registerTenantScreens();
    }
    void TearDown() override {
        nav.reset();
        MoneyWritesOnTheBackend::TearDown();
    }
    static bool loaded(ListScreenBase* list) {
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 10000);
    }
    // What the list shows of the row titled so, empty when it shows no such row.
    static QString shownRow(ListScreenBase* list, const QString& title) {
        QAbstractItemModel* model = list->view()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const RowCard card = model->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>();
            if (card.title == title) return card.accessibleText();
        }
        return {};
    }
    static int rowOf(ListScreenBase* list, const QString& title) {
        QAbstractItemModel* model = list->view()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>().title == title) return r;
        return -1;
    }
    template <class T = QWidget>
    T* onTop(const QString& name) const {
        if (auto* r = CorvantaModalRoute::topmost(nav.get())) return r->findChild<T*>(name);
        return nullptr;
    }
    // A press on a part of the sheet on top, or else of the page shown.
    void press(const QString& name) {
        QWidget* b = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            b = onTop(name);
            if (!b)
                for (auto* w : nav->findChildren<QWidget*>(name))
                    if (w->isVisible()) b = w;
            return b && b->isVisible() && b->isEnabled();
        }, 10000)) << name.toStdString() << (b ? (b->isVisible() ? " disabled" : " hidden") : " missing");
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    QString shownOn(const QString& name) const {
        auto* t = onTop<CorvantaText>(name);
        return t && t->isVisible() ? t->text() : QString();
    }
    void typeOnTop(const QString& name, const QString& text) {
        QLineEdit* e = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (e = onTop<QLineEdit>(name)) && e->isVisible(); }, 8000)) << name.toStdString();
        e->setText(text);
    }
    bool sheetGone() const {
        return QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(nav.get()) == nullptr; }, 10000);
    }
    // Back from the page pushed over the list.
    void back() {
        DetailPageBase* page = nullptr;
        for (auto* p : nav->findChildren<DetailPageBase*>())
            if (p->isVisible()) page = p;
        ASSERT_NE(page, nullptr);
        PageStack::pop(page);
    }
    std::unique_ptr<Navigator> nav;
};

struct ListAfterWrite {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QString(ListsAfterWrites&)> title; // of the row the write changes
    std::function<void(ListsAfterWrites&, ListScreenBase* list, int row)> write; // from the list, back to it
};

} // namespace

TEST_F(ListsAfterWrites, AListComesBackShowingTheWriteMadeFromIt) {
    const QJsonObject owing = debtor();
    const QJsonObject stocked = stockRow();
    const qint64 invoiceId = newInvoice(30);
    ASSERT_GT(invoiceId, 0);
    const QString invoiceNumber = invoice(invoiceId).value("invoice").toObject().value("invoice_number").toString();
    const ListAfterWrite lists[] = {
        {"the debts list, two payments from the customer's page", [] { return makeDebtsScreen(); },
         [&](auto&) { return CustomersLabels::fullName(owing); },
         [](auto& t, ListScreenBase* list, int row) {
             clickRow(list->view(), row);
             for (int paid = 0; paid < 2; ++paid) {
                 t.press("customerDetailCollect");
                 t.typeOnTop("customerPaymentAmount", "1");
                 t.press("customerPaymentSubmit");
                 ASSERT_TRUE(t.sheetGone());
             }
             t.back();
         }},
        {"the invoices list, a payment from the invoice's page", [] { return makeInvoicesScreen(); },
         [&](auto&) { return invoiceNumber; },
         [](auto& t, ListScreenBase* list, int row) {
             clickRow(list->view(), row);
             t.press("invoiceDetailPay");
             t.typeOnTop("invoicePayment_amount", "5");
             t.press("invoicePaymentSubmit");
             ASSERT_TRUE(t.sheetGone());
             t.back();
         }},
        {"the stock list, an adjustment whose answer was lost", [] { return makeStockScreen(); },
         [&](auto&) { return stocked.value("name").toString(); },
         [](auto& t, ListScreenBase* list, int row) {
             ASSERT_TRUE(clickRowAction(list->view(), row, QStringLiteral("adjust")));
             t.press("stockAdjustMode_add");
             t.typeOnTop("stockAdjust_value", "3");
             t.chooseReason(t.nav.get());
             if (::testing::Test::HasFatalFailure()) return;
             t.spoil(QStringLiteral("stock-adjust"), "POST", "truncated");
             t.spoil(QStringLiteral("idempotency"), "GET", "html", 0);
             t.press("stockAdjustSubmit");
             ASSERT_TRUE(QTest::qWaitFor([&] { return t.shownOn("stockAdjustError") == IdempotentWrite::unknownOutcomeText(); }, 10000));
             t.mend();
             t.press("stockAdjustCancel");
             ASSERT_TRUE(t.sheetGone());
         }},
    };
    for (const ListAfterWrite& c : lists) {
        SCOPED_TRACE(c.name);
        nav = std::make_unique<Navigator>();
        nav->resize(1280, 720);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        auto* list = qobject_cast<ListScreenBase*>(c.make());
        ASSERT_NE(list, nullptr);
        nav->push(list);
        ASSERT_TRUE(loaded(list));
        const QString title = c.title(*this);
        const int row = rowOf(list, title);
        ASSERT_GE(row, 0) << title.toStdString();
        const QString before = shownRow(list, title);
        c.write(*this, list, row);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 8000));
        // What a list opened now on the records shows.
        std::unique_ptr<QWidget> freshWidget(c.make());
        auto* fresh = qobject_cast<ListScreenBase*>(freshWidget.get());
        ASSERT_TRUE(loaded(fresh));
        const QString records = shownRow(fresh, title);
        EXPECT_NE(records, before) << "the write shows in the row";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading() && shownRow(list, title) == records; }, 8000))
            << shownRow(list, title).toStdString() << "\n" << records.toStdString();
    }
}

namespace {

// The rows of a list the backend answers: its array, under `key` in "data" or as "data".
int rowsIn(const HttpReply& reply, const char* key = nullptr) {
    const QJsonValue data = reply.json.value("data");
    if (data.isArray()) return int(data.toArray().size());
    return int(data.toObject().value(QLatin1String(key)).toArray().size());
}

// (With the routes the sheets are opened through, as the lists have them.)
class EveryMoneyWrite : public ListsAfterWrites {
public:
    void TearDown() override {
        page.reset();
        ListsAfterWrites::TearDown();
    }
    // A page over the host, from which its sheet opens.
    void show(QWidget* widget) {
        page.reset(widget);
        page->setParent(host.get());
        page->resize(host->size());
        page->show();
        // Its create action needs what the page reads first.
        if (auto* list = qobject_cast<ListScreenBase*>(widget))
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 10000));
    }
    void pressOnPage(const QString& name) {
        QWidget* b = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (auto* w : page->findChildren<QWidget*>(name))
                if (w->isVisible() && w->isEnabled()) b = w;
            return b != nullptr;
        }, 10000)) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void submitWith(const QString& submit, bool confirm) {
        click(submit);
        if (confirm) click(QStringLiteral("confirmButton"));
    }
    // An option of a select field of the sheet, by its label.
    void choose(const QString& field, const QString& label) {
        CorvantaSelectFieldBase* f = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (f = inSheet<CorvantaSelectFieldBase>(field)) && f->isVisible(); }, 8000)) << field.toStdString();
        CorvantaModalRoute* sheet = CorvantaModalRoute::topmost(host.get());
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        pickOption(sheet, label);
    }
    // The option so labelled of the picker opened over `sheet`.
    void pickOption(CorvantaModalRoute* sheet, const QString& label) {
        CorvantaTapBox* option = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto* picker = CorvantaModalRoute::topmost(host.get());
            if (!picker || picker == sheet) return false;
            for (auto* t : picker->findChildren<CorvantaTapBox*>())
                for (auto* text : t->findChildren<CorvantaText*>())
                    if (text->text() == label && t->isVisible()) option = t;
            return option != nullptr;
        }, 8000)) << label.toStdString();
        emit option->clicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(host.get()) == sheet; }, 8000));
    }
    // The quantity of the sheet's line (the one input named so), once the line shows.
    void typeInLine(const QString& prefix, const QString& text) {
        QLineEdit* qty = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (auto* sheet = CorvantaModalRoute::topmost(host.get()))
                for (auto* e : sheet->findChildren<QLineEdit*>())
                    if (e->objectName().startsWith(prefix)) qty = e;
            return qty != nullptr;
        }, 8000)) << prefix.toStdString();
        qty->setText(text);
    }
    QList<QJsonObject> shops() const {
        QList<QJsonObject> all;
        for (const QJsonValue& s : get(QStringLiteral("pos-data"), {{"shop_id", "1"}}).data().value("shops").toArray()) all << s.toObject();
        return all;
    }
    // A product searched in the sheet's search field, Enter pressed.
    void search(const QString& field, const QString& text) {
        type(field, text);
        QTest::keyClick(inSheet<QLineEdit>(field), Qt::Key_Return);
    }
    // The text of the snack bar over the host, empty when none shows.
    QString snack() const {
        auto* bar = CorvantaSnackBar::current(host.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    // A customer's loyalty movements the backend holds.
    int pointsChanges(qint64 customerId) const {
        int n = 0;
        for (const QJsonValue& m : get(QStringLiteral("loyalty")).data().value("transactions").toArray())
            n += moneyId(m.toObject().value("customer_id")) == customerId;
        return n;
    }
    // The points sheet's balance: the one it shows, and `more` on top.
    void typeMorePoints(int more) {
        QLineEdit* e = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (e = inSheet<QLineEdit>("customerPointsValue")) && e->isVisible(); }, 8000));
        e->setText(QString::number(e->text().toLongLong() + more));
    }
    // What the cases' rows reach of the sheet over the host.
    QWidget* over() const { return host.get(); }
    template <class T>
    T* onSheet(const QString& name) const {
        return inSheet<T>(name);
    }
    bool anySheet() const { return sheetOpen(); }
    std::unique_ptr<QWidget> page;
};


// Every sheet that writes money or moves stock, as the user fills it, with the
// backend's records of such writes.
struct MoneyWrite {
    const char* name;
    QString file; // the endpoint its write goes to
    std::function<QVariant(EveryMoneyWrite&)> target; // what the cases write on, read once
    std::function<void(EveryMoneyWrite&, const QVariant& target, SheetDone)> open;
    std::function<void(EveryMoneyWrite&, const QVariant& target)> fill;
    // The records of such writes the backend holds (for the target).
    std::function<double(EveryMoneyWrite&, const QVariant& target)> records;
    QString submit, error;
    // How a new sheet goes on after the write left was found recorded.
    enum class After { submitted, saysSoInPlace, closesItself } after = After::submitted;
    bool confirm = false;  // the submit asks to confirm first
    bool reports = true;   // the sheet's completion reaches the test (not a page's own)
    // The sheet closes as it submits and the page tells the write's outcome in
    // its snack bar: there is no sheet to press again in, only a new one.
    bool toldInSnack = false;
};

} // namespace

// Each write, its answer lost (recorded, the backend not reachable to ask):
// retried in the same sheet, or the sheet closed and a new one opened and
// submitted, the backend holds exactly one more record of it.
TEST_F(EveryMoneyWrite, ALostAnswerNeverRecordsAWriteTwice) {
    const QJsonObject accountingMeta = get(QStringLiteral("expenses"), {{"meta", "1"}, {"per_page", "1"}}).data().value("meta").toObject();
    const MoneyWrite writes[] = {
        {"customer payment", "customers", [](auto& t) { return QVariant(moneyId(t.debtor().value("id"))); },
         [](auto& t, const QVariant& id, SheetDone done) { CustomerPaymentSheet::open(t.over(), id.toLongLong(), "Client", 40, std::move(done)); },
         [](auto& t, const QVariant&) { t.type("customerPaymentAmount", "2"); },
         [](auto& t, const QVariant& id) -> double { return t.customerPayments(id.toLongLong()); },
         "customerPaymentSubmit", "customerPaymentError", MoneyWrite::After::saysSoInPlace},
        {"invoice payment", "invoices", [](auto& t) { return QVariant(t.newInvoice(40)); },
         [](auto& t, const QVariant& id, SheetDone done) { InvoicePaymentSheet::open(t.over(), "€", "FAC", id.toLongLong(), 40, std::move(done)); },
         [](auto& t, const QVariant&) { t.type("invoicePayment_amount", "2"); },
         [](auto& t, const QVariant& id) -> double { return t.invoice(id.toLongLong()).value("payments").toArray().size(); },
         "invoicePaymentSubmit", "invoicePaymentError", MoneyWrite::After::closesItself},
        // The backend adds the change it is sent: a change of the balance shown, 5 more.
        {"loyalty points", "loyalty", [](auto& t) { return QVariant(moneyId(t.debtor().value("id"))); },
         [](auto& t, const QVariant& id, SheetDone) {
             t.show(new CustomerDetailScreen(id.toLongLong(), std::nullopt));
             t.pressOnPage(QStringLiteral("customerKpi_points"));
         },
         [](auto& t, const QVariant&) { t.typeMorePoints(5); },
         [](auto& t, const QVariant& id) -> double { return t.pointsChanges(id.toLongLong()); },
         "customerPointsSave", {}, MoneyWrite::After::submitted, false, false, true},
        {"stock adjustment", "stock-adjust", [](auto& t) { return QVariant(moneyId(t.stockRow().value("id"))); },
         [](auto& t, const QVariant& id, SheetDone done) {
             const QJsonObject shop = t.shop();
             StockAdjustSheet::open(t.over(), id.toLongLong(), "Produit", {shop}, 0, std::move(done), moneyId(shop.value("id")));
         },
         [](auto& t, const QVariant&) {
             t.click("stockAdjustMode_add");
             t.type("stockAdjust_value", "2");
             t.chooseReason();
         },
         [](auto& t, const QVariant& id) { return t.stockOf(id.toLongLong()) / 2; },
         "stockAdjustSubmit", "stockAdjustError", MoneyWrite::After::closesItself},
        {"expense", "expenses", [](auto&) { return QVariant(); },
         [accountingMeta](auto& t, const QVariant&, SheetDone done) {
             ExpenseFormSheet::open(t.over(), AccountingMeta::fromJson(accountingMeta), std::nullopt, std::move(done));
         },
         [](auto& t, const QVariant&) { t.type("expenseForm_amount", "2"); },
         [](auto& t, const QVariant&) -> double { return rowsIn(t.get(QStringLiteral("expenses"), {{"per_page", "100"}}), "items"); },
         "expenseFormSubmit", "expenseFormError"},
        {"supplier invoice", "supplier-invoices", [](auto& t) { return QVariant(moneyId(t.supplier().value("id"))); },
         [](auto& t, const QVariant&, SheetDone) {
             t.show(SupplierInvoicesScreen::create(false));
             t.pressOnPage(QStringLiteral("supplierInvoicesCreate"));
         },
         [](auto& t, const QVariant& id) {
             ASSERT_TRUE(QTest::qWaitFor([&] { return t.anySheet(); }, 8000));
             FormSheet::of(CorvantaModalRoute::topmost(t.over()))->setValue(QStringLiteral("supplier_id"), id.toLongLong());
             t.type("supplierInvoiceForm_invoice_number", QStringLiteral("FA-%1").arg(QDateTime::currentMSecsSinceEpoch()));
             t.type("supplierInvoiceForm_amount", "2");
         },
         [](auto& t, const QVariant& id) -> double {
             return rowsIn(t.get(QStringLiteral("supplier-invoices"), {{"supplier_id", id.toString()}, {"per_page", "100"}}));
         },
         "supplierInvoiceFormSubmit", "supplierInvoiceFormError", MoneyWrite::After::submitted, false, false},
        {"supplier payment", "supplier-payments", [](auto& t) { return QVariant(moneyId(t.supplier().value("id"))); },
         [](auto& t, const QVariant&, SheetDone) {
             t.show(SupplierPaymentsScreen::create());
             t.pressOnPage(QStringLiteral("supplierPaymentsCreate"));
         },
         [](auto& t, const QVariant& id) {
             QComboBox* supplier = nullptr;
             ASSERT_TRUE(QTest::qWaitFor([&] { return (supplier = t.template onSheet<QComboBox>("supplierPaymentForm_supplier_id")) != nullptr; }, 8000));
             supplier->setCurrentIndex(supplier->findData(id.toLongLong()));
             t.type("supplierPaymentForm_amount", "2");
         },
         [](auto& t, const QVariant& id) -> double {
             return rowsIn(t.get(QStringLiteral("supplier-payments"), {{"supplier_id", id.toString()}, {"per_page", "100"}}));
         },
         "supplierPaymentFormSubmit", "supplierPaymentFormError", MoneyWrite::After::submitted, false, false},
        {"new invoice", "invoices", [](auto&) { return QVariant(); },
         [](auto& t, const QVariant&, SheetDone done) { InvoiceFormSheet::open(t.over(), InvoicesMeta{}, std::nullopt, {}, std::move(done)); },
         [](auto& t, const QVariant&) { t.type("invoiceForm_total", "2"); },
         [](auto& t, const QVariant&) -> double {
             return t.get(QStringLiteral("invoices"), {{"per_page", "1"}}).data().value("pagination").toObject().value("total").toDouble();
         },
         "invoiceFormSubmit", "invoiceFormError"},
        {"sale return", "sale-returns", [](auto& t) { return QVariant(t.returnableSale()); },
         [](auto& t, const QVariant& sale, SheetDone done) { SaleReturnFormSheet::open(t.over(), sale.toList().at(0).toLongLong(), std::move(done)); },
         [](auto& t, const QVariant& sale) {
             QWidget* line = nullptr;
             ASSERT_TRUE(QTest::qWaitFor([&] { return (line = t.template onSheet<QWidget>(QStringLiteral("saleReturnLine_") + sale.toList().at(1).toString())); }, 8000));
             for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
             QTest::mouseClick(line->findChild<QToolButton*>("saleReturnPlus"), Qt::LeftButton);
         },
         [](auto& t, const QVariant& sale) -> double {
             int n = 0;
             for (const QJsonValue& r : t.get(QStringLiteral("sale-returns"), {{"per_page", "100"}}).data().value("items").toArray())
                 n += moneyId(r.toObject().value("sale_id")) == sale.toList().at(0).toLongLong();
             return n;
         },
         "saleReturnSubmit", "saleReturnError", MoneyWrite::After::submitted, true},
        {"stock transfer", "stock-transfers", [](auto& t) { return QVariant(t.stockRow().value("name").toString()); },
         [](auto& t, const QVariant&, SheetDone done) {
             StockTransferSheets::openTransferForm(t.over(), t.shops(), {}, std::move(done));
         },
         [](auto& t, const QVariant& product) {
             t.choose("transferFormFrom", "Boutique Centre");
             t.choose("transferFormTo", "Boutique Gare");
             t.search("transferFormSearch", product.toString());
             t.typeInLine("transferFormQty_", "1");
         },
         [](auto& t, const QVariant&) { return t.transfers(); }, "transferFormSave", "transferFormError"},
        {"internal move", "stock-transfers", [](auto& t) { return QVariant(t.stockRow().value("name").toString()); },
         [](auto& t, const QVariant&, SheetDone done) {
             QList<QJsonObject> warehouses;
             for (const QJsonValue& w : t.get(QStringLiteral("warehouses")).data().value("items").toArray()) warehouses << w.toObject();
             StockTransferSheets::openInternalMove(t.over(), t.shops(), warehouses, std::move(done));
         },
         [](auto& t, const QVariant& product) {
             t.choose("internalMoveShop", "Boutique Centre");
             t.choose("internalMoveTo", t.warehouseOf(1));
             t.search("internalMoveSearch", product.toString());
             t.typeInLine("internalMoveQty_", "1");
         },
         [](auto& t, const QVariant&) { return t.transfers(); }, "internalMoveSave", "internalMoveError"},
        {"stock assignment", "stock-transfers", [](auto& t) { return QVariant(moneyId(t.stockRow().value("id"))); },
         [](auto& t, const QVariant& product, SheetDone done) {
             ScreenRegistry::open(t.over(), Routes::productStockTransfer, product.toLongLong(), std::move(done));
         },
         [](auto& t, const QVariant& product) { t.typeInLine(QStringLiteral("transferQty_") + product.toString(), "1"); },
         [](auto& t, const QVariant&) { return t.transfers(); }, "transferSubmit", "transferError"},
        {"journal entry", "accounting", [](auto&) { return QVariant(); },
         [](auto& t, const QVariant&, SheetDone done) {
             const QJsonObject books = t.get(QStringLiteral("accounting"), {{"page", "1"}}).data();
             QList<QJsonObject> accounts;
             for (const QJsonValue& a : books.value("accounts").toArray()) accounts << a.toObject();
             JournalEntryFormSheet::open(t.over(), accounts, AccountingMeta{}, std::move(done));
         },
         [](auto& t, const QVariant&) { t.type("journalEntryAmount", "2"); },
         [](auto& t, const QVariant&) -> double {
             return t.get(QStringLiteral("accounting"), {{"page", "1"}}).data().value("pagination").toObject().value("total").toDouble();
         },
         "journalEntryFormSubmit", "journalEntryFormError"},
        {"purchase order", "purchases-crud", [](auto& t) { return QVariant(t.stockRow().value("name").toString()); },
         [](auto& t, const QVariant&, SheetDone done) {
             const QJsonObject meta = t.get(QStringLiteral("purchases"), {{"meta", "1"}, {"per_page", "1"}}).data().value("meta").toObject();
             PurchaseFormSheet::openCreate(t.over(), QStringLiteral("€"), PurchasesMeta::fromJson(meta), std::move(done));
         },
         [](auto& t, const QVariant& product) {
             CorvantaModalRoute* sheet = CorvantaModalRoute::topmost(t.over());
             t.click("selectFieldBox");
             t.pickOption(sheet, "Clairval SA");
             t.search("purchaseFormSearch", product.toString());
             t.click("purchaseFormResult_0");
         },
         [](auto& t, const QVariant&) -> double {
             return t.get(QStringLiteral("purchases"), {{"per_page", "1"}}).data().value("pagination").toObject().value("total").toDouble();
         },
         "purchaseFormSubmit", "purchaseFormError"},
    };
    enum class Then { retriedInTheSheet, closedAndSubmittedAnew };
    for (const MoneyWrite& w : writes) {
        const QVariant target = w.target(*this);
        // What the write told the user: in its sheet, or in the page's snack bar.
        const auto told = [&] { return w.toldInSnack ? snack() : shownIn(w.error); };
        for (const Then then : {Then::retriedInTheSheet, Then::closedAndSubmittedAnew}) {
            if (w.toldInSnack && then == Then::retriedInTheSheet) continue; // its sheet is gone
            SCOPED_TRACE(std::string(w.name) + (then == Then::retriedInTheSheet ? ", retried in the same sheet" : ", a new sheet"));
            const double before = w.records(*this, target);
            std::optional<std::optional<bool>> result;
            w.open(*this, target, [&](std::optional<bool> r) { result = r; });
            w.fill(*this, target);
            if (HasFatalFailure()) return;
            // Recorded, its answer cut, and the backend cannot be asked: the outcome is unknown.
            spoil(w.file, "POST", "truncated", 1);
            spoil(QStringLiteral("idempotency"), "GET", "html", 0);
            submitWith(w.submit, w.confirm);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(QTest::qWaitFor([&] { return told() == IdempotentWrite::unknownOutcomeText(); }, 10000))
                << told().toStdString();
            mend();
            EXPECT_EQ(w.records(*this, target), before + 1);
            if (then == Then::retriedInTheSheet) {
                submitWith(w.submit, w.confirm);
                if (HasFatalFailure()) return;
            } else {
                // The user gives up on this sheet: what it leaves reads the records again.
                if (!w.toldInSnack) CorvantaModalRoute::topmost(host.get())->closeWithoutValue();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen(); }, 5000));
                if (w.reports) {
                    ASSERT_TRUE(result.has_value());
                    EXPECT_EQ(*result, std::optional<bool>(true));
                }
                result.reset();
                w.open(*this, target, [&](std::optional<bool> r) { result = r; });
                switch (w.after) {
                case MoneyWrite::After::submitted:
                    w.fill(*this, target);
                    if (HasFatalFailure()) return;
                    submitWith(w.submit, w.confirm);
                    if (HasFatalFailure()) return;
                    break;
                case MoneyWrite::After::saysSoInPlace:
                    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(w.error).startsWith("Le paiement précédent a bien été enregistré"); }, 8000))
                        << shownIn(w.error).toStdString();
                    CorvantaModalRoute::topmost(host.get())->closeWithoutValue();
                    break;
                case MoneyWrite::After::closesItself: break;
                }
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen(); }, 8000)) << shownIn(w.error).toStdString();
            // The page's write has answered once its snack tells anything but the unknown outcome.
            if (w.toldInSnack)
                ASSERT_TRUE(QTest::qWaitFor([&] { return !told().isEmpty() && told() != IdempotentWrite::unknownOutcomeText(); }, 10000));
            if (w.reports) {
                ASSERT_TRUE(result.has_value());
                EXPECT_EQ(*result, std::optional<bool>(true));
            }
            // One record, whichever way the user came back.
            EXPECT_EQ(w.records(*this, target), before + 1);
            page.reset();
        }
    }
}
