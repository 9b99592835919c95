#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kInvoicesPath = QStringLiteral("/api/platform-invoices.php");

TEST(InvoiceRules, ActionsByStatusDueDatesAndCreationFields) {
    const QStringList pdfAndCopy{"Voir le PDF", "Copier le n° facture"};
    EXPECT_EQ(billingInvoiceActions("draft"),
              (QStringList{"Voir le PDF", "Marquer envoyée", "Envoyer par email", "Annuler la facture", "Copier le n° facture"}));
    for (const char* s : {"sent", "overdue"})
        EXPECT_EQ(billingInvoiceActions(s),
                  (QStringList{"Voir le PDF", "Marquer payée", "Renvoyer par email", "Annuler la facture", "Copier le n° facture"}));
    for (const char* s : {"paid", "cancelled"}) EXPECT_EQ(billingInvoiceActions(s), pdfAndCopy) << s;
    EXPECT_EQ(billingInvoiceActions(""), (QStringList{"Voir le PDF", "Annuler la facture", "Copier le n° facture"}));
    EXPECT_EQ(billingInvoiceDueDate(QDate(2026, 1, 31)), "2026-03-02");
    EXPECT_EQ(billingInvoiceDueDate(QDate(2028, 1, 31)), "2028-03-01");
    EXPECT_EQ(std::get<QString>(CreateInvoiceSheet::fieldsFor(std::nullopt, "10", "0", "draft", "", std::nullopt, std::nullopt)),
              "Sélectionnez une entreprise");
    for (const char* amount : {"0", "-4", "abc", ""})
        EXPECT_EQ(std::get<QString>(CreateInvoiceSheet::fieldsFor(9, amount, "0", "draft", "", std::nullopt, std::nullopt)),
                  "Montant HT requis") << amount;
    const auto noTax = std::get<QJsonObject>(CreateInvoiceSheet::fieldsFor(9, "10,10", "x", "draft", " 2026-01-01 ", 1, 4));
    EXPECT_EQ(noTax, (QJsonObject{{"enterprise_id", 9}, {"amount", 10.1}, {"tax_amount", 0}, {"total_amount", 10.1}, {"status", "draft"},
                                  {"due_date", "2026-01-01"}, {"currency_id", 1}, {"subscription_id", 4}}));
}

class InvoicesWidgets : public BillingWidgets {};

TEST_F(InvoicesWidgets, StatsRoundToWholeEurosAndTheSelectedChipClearsTheFilter) {
    backend.on("GET", kInvoicesPath,
               ok(page(QJsonArray{QJsonObject{{"id", 3}, {"invoice_number", "FAC-1"}, {"status", "overdue"}, {"due_date", "2025-06-30 10:00:00"}}},
                       QJsonObject{{"revenue_paid", 1234.5}},
                       QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "paid"}, {"label", "Payée"}}}}})));
    PlatformInvoicesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(screen.findChild<QPushButton*>("invoicesStat_paid")->property("statValue").toString(), "1235 €");
    EXPECT_EQ(screen.findChild<QPushButton*>("invoicesStat_outstanding")->property("statValue").toString(), "0 €");
    EXPECT_EQ(screen.findChild<QLabel*>("invoiceDue")->text(), "Éch. 2025-06-30");
    EXPECT_EQ(screen.findChild<BillingCard*>("invoiceCard_3")->borderColor(), QColor(0xFFFECACA));
    screen.findChild<QPushButton*>("invoicesStatus_paid")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kInvoicesPath), "page=1&per_page=20&status=paid");
    screen.findChild<QPushButton*>("invoicesStatus_paid")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kInvoicesPath), "page=1&per_page=20");
}

TEST_F(InvoicesWidgets, CreationPostsExactAmountsThenTheEmailAndAFailedEmailIsSaid) {
    backend.on("GET", kInvoicesPath, ok(page(QJsonArray{})));
    backend.on("GET", "/api/platform-enterprises.php", ok(page(QJsonArray{QJsonObject{{"id", 9}, {"name", "Acme"}}})));
    backend.on("POST", kInvoicesPath, [](const RecordedRequest& r) {
        if (r.json().value("action") == "create") return FakeResponse::json(QJsonObject{{"success", true}, {"id", 77}});
        return FakeResponse::json(QJsonObject{{"success", false}, {"error", "SMTP indisponible"}}, 502);
    });
    PlatformInvoicesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    screen.findChild<QPushButton*>("invoicesEmptyCreate")->click();
    auto* sheet = billingTopSheet<CreateInvoiceSheet>(&screen);
    ASSERT_TRUE(sheet);
    sheet->chooseEnterprise(9);
    sheet->findChild<QLineEdit*>("createInvoice_amount")->setText("120,50");
    sheet->findChild<QLineEdit*>("createInvoice_tax_amount")->setText("24,1");
    EXPECT_EQ(sheet->totalText(), "Total TTC : 144.60 €");
    sheet->findChild<QLineEdit*>("createInvoice_due_date")->setText("2026-02-01");
    sheet->setStatus("sent");
    sheet->findChild<QCheckBox*>("createInvoiceSendEmail")->setChecked(true);
    sheet->findChild<QCheckBox*>("createInvoiceNotify")->setChecked(false);
    sheet->findChild<QPushButton*>("createInvoiceSubmit")->click();
    sheet->findChild<QPushButton*>("createInvoiceSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!billingTopSheet<CreateInvoiceSheet>(&screen), 5000);
    const auto posts = backend.requestsTo(kInvoicesPath);
    QList<QJsonObject> bodies;
    QByteArray createdRaw;
    for (const auto& r : posts)
        if (r.method == "POST") {
            if (bodies.isEmpty()) createdRaw = r.body;
            bodies << r.json();
        }
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0], (QJsonObject{{"action", "create"}, {"enterprise_id", 9}, {"amount", 120.5}, {"tax_amount", 24.1},
                                      {"total_amount", 144.6}, {"status", "sent"}, {"due_date", "2026-02-01"}}));
    // On the wire the total is the cents value, not a float sum.
    EXPECT_TRUE(createdRaw.contains("\"total_amount\":144.6"));
    EXPECT_FALSE(createdRaw.contains("144.6000"));
    EXPECT_EQ(bodies[1], (QJsonObject{{"action", "send_email"}, {"id", 77}, {"notify_owner", false}}));
    auto* snack = CorvantaSnackBar::current(&screen);
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->text(), "Facture créée, envoi email échoué : SMTP indisponible");
}

TEST_F(InvoicesWidgets, DetailCancelIsAskedAndCopyTakesTheNumber) {
    backend.on("GET", kInvoicesPath, [](const RecordedRequest& r) {
        if (r.queryValue("id") == "3")
            return ok(QJsonObject{{"invoice", QJsonObject{{"id", 3}, {"invoice_number", "FAC-SAAS-00003"}, {"status", "sent"}, {"days_overdue", 3}}}});
        return ok(QJsonObject{{"items", QJsonArray{}}});
    });
    backend.on("POST", kInvoicesPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Facture annulée"}}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    int changed = 0;
    InvoiceDetailSheet::open(&host, 3, QJsonObject{{"id", 3}, {"status", "draft"}}, [&] { ++changed; });
    auto* sheet = billingTopSheet<InvoiceDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<QLabel*>("invoiceOverdue"), 5000);
    EXPECT_EQ(sheet->findChild<QLabel*>("invoiceOverdue")->text(), "En retard de 3 jour(s)");
    auto pressAction = [&](const QString& label) {
        for (QPushButton* b : sheet->findChildren<QPushButton*>("invoiceAction"))
            if (b->text() == label) return b->click(), true;
        return false;
    };
    ASSERT_TRUE(pressAction("Copier le n° facture"));
    EXPECT_EQ(QApplication::clipboard()->text(), "FAC-SAAS-00003");
    ASSERT_TRUE(pressAction("Annuler la facture"));
    ASSERT_TRUE(billingPressDialog(&host, "Non"));
    EXPECT_TRUE(lastBodyOf(kInvoicesPath).isEmpty());
    ASSERT_TRUE(pressAction("Annuler la facture"));
    ASSERT_TRUE(billingPressDialog(&host, "Annuler la facture"));
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    EXPECT_EQ(lastBodyOf(kInvoicesPath), (QJsonObject{{"action", "mark_cancelled"}, {"id", 3}}));
}

} // namespace
