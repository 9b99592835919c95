#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QValidator>

namespace {

const QString kPromoPath = QStringLiteral("/api/platform-promo-codes.php");

TEST(PromoTexts, UsageLinesAndGeneratedCodes) {
    EXPECT_EQ(billingPromoUsage(QJsonObject{{"usage_count", 3}}), "3 / ∞");
    EXPECT_EQ(billingPromoUsage(QJsonObject{{"usage_count", 3}, {"usage_limit", 100}, {"usages_remaining", 97}}), "3 / 100 (97 restant)");
    EXPECT_EQ(billingPromoUsage(QJsonObject{{"usage_count", 3}, {"usage_limit", 100}}), "3 / 100 (0 restant)");
    const QRegularExpression shape(QStringLiteral("^CORV-[A-Z0-9]{8}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString code = billingGeneratePromoCode();
        EXPECT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
        seen << code;
    }
    EXPECT_EQ(seen.size(), 50); // made back to back, still all different
}

class PromoWidgets : public BillingWidgets {
protected:
    static QJsonObject filters() {
        return QJsonObject{{"flags", QJsonArray{QJsonObject{{"value", "active"}, {"label", "Actifs"}}}},
                           {"types", QJsonArray{QJsonObject{{"value", "fixed"}, {"label", "Montant fixe"}}}},
                           {"enterprises", QJsonArray{QJsonObject{{"id", 9}, {"name", "Acme"}}}}};
    }
};

TEST_F(PromoWidgets, ChipsToggleIndependentlyAndCardsShowTargetAndUsage) {
    backend.on("GET", kPromoPath,
               ok(page(QJsonArray{QJsonObject{{"id", 1}, {"code", "BIENVENUE20"}, {"is_global", true}, {"enterprise_name", "Acme"},
                                              {"usage_limit", 100}, {"usage_count", 3}},
                                  QJsonObject{{"id", 2}, {"code", "X"}, {"is_global", false}}},
                       {}, filters())));
    PlatformPromoCodesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    auto* first = screen.findChild<BillingCard*>("promoCard_1");
    EXPECT_EQ(first->findChild<QLabel*>("promoTarget")->text(), "Global");
    EXPECT_EQ(first->findChild<QLabel*>("promoUsage")->text(), "3 / 100 utilisations");
    auto* second = screen.findChild<BillingCard*>("promoCard_2");
    EXPECT_EQ(second->findChild<QLabel*>("promoTarget")->text(), "Ciblé");
    EXPECT_FALSE(second->findChild<QLabel*>("promoUsage"));
    second->findChild<QToolButton*>("promoCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "X");
    EXPECT_EQ(CorvantaSnackBar::current(&screen)->text(), "Code X copié");
    screen.findChild<QPushButton*>("promoFlag_active")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    screen.findChild<QPushButton*>("promoType_fixed")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPromoPath), "page=1&per_page=20&type=fixed&flag=active");
    screen.findChild<QPushButton*>("promoType_fixed")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPromoPath), "page=1&per_page=20&flag=active");
}

TEST_F(PromoWidgets, FormRulesForValuesCodesCapsAndTargets) {
    QWidget host;
    host.resize(1280, 720);
    host.show();
    PromoCodeFormSheet::open(&host, filters(), std::nullopt, nullptr);
    auto* sheet = billingTopSheet<PromoCodeFormSheet>(&host);
    ASSERT_TRUE(sheet);
    auto* code = sheet->findChild<QLineEdit*>("promoForm_code");
    auto* value = sheet->findChild<QLineEdit*>("promoForm_value");
    struct Case { const char* type; const char* value; std::optional<QString> error; };
    for (const Case& c : {Case{"percentage", "0", "Valeur de remise requise"}, Case{"percentage", "abc", "Valeur de remise requise"},
                          Case{"percentage", "100,01", "Pourcentage max 100 %"}, Case{"percentage", "100", std::nullopt},
                          Case{"fixed", "150", std::nullopt}}) {
        sheet->setType(c.type);
        value->setText(c.value);
        const auto f = sheet->fields();
        if (c.error) EXPECT_EQ(std::get<QString>(f), *c.error) << c.value;
        else EXPECT_TRUE(std::holds_alternative<QJsonObject>(f)) << c.value;
    }
    // An empty code is generated before posting; a typed one goes out in capitals without blanks.
    code->clear();
    sheet->setType("percentage");
    value->setText("12,5");
    sheet->findChild<QLineEdit*>("promoForm_max_discount")->setText("50");
    auto f = std::get<QJsonObject>(sheet->fields());
    EXPECT_TRUE(QRegularExpression("^CORV-[A-Z0-9]{8}$").match(f.value("code").toString()).hasMatch());
    EXPECT_EQ(f.value("value").toDouble(), 12.5);
    EXPECT_EQ(f.value("max_discount").toDouble(), 50.0);
    code->clear();
    QTest::keyClicks(code, "ab 2x-");
    EXPECT_EQ(code->text(), "AB2X-");
    QString accented = QStringLiteral("ÉTÉ");
    int pos = 0;
    EXPECT_EQ(code->validator()->validate(accented, pos), QValidator::Invalid);
    // A fixed amount has no cap, even when one was typed under percentage.
    sheet->setType("fixed");
    f = std::get<QJsonObject>(sheet->fields());
    EXPECT_TRUE(f.value("max_discount").isNull());
    sheet->findChild<QCheckBox*>("promoFormGlobal")->setChecked(false);
    sheet->chooseEnterprise(9);
    EXPECT_EQ(std::get<QJsonObject>(sheet->fields()).value("enterprise_id").toInteger(), 9);
    sheet->findChild<QCheckBox*>("promoFormGlobal")->setChecked(true);
    EXPECT_TRUE(std::get<QJsonObject>(sheet->fields()).value("enterprise_id").isNull());
    EXPECT_TRUE(std::get<QJsonObject>(sheet->fields()).value("usage_limit").isNull());
}

TEST_F(PromoWidgets, AnEditWithAnEmptyCodeIsRefusedAndAFailedDeleteKeepsTheSheet) {
    QWidget host;
    host.resize(1280, 720);
    host.show();
    const QJsonObject promo{{"id", 4}, {"code", "PRINTEMPS10"}, {"type", "fixed"}, {"value", 10}, {"is_active", 0}, {"usage_count", 2},
                            {"valid_until", "2025-06-30 23:59:59"}};
    PromoCodeFormSheet::open(&host, filters(), promo, nullptr);
    auto* form = billingTopSheet<PromoCodeFormSheet>(&host);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->findChild<QLineEdit*>("promoForm_valid_until")->text(), "2025-06-30");
    EXPECT_FALSE(form->findChild<QCheckBox*>("promoFormActive")->isChecked());
    form->findChild<QLineEdit*>("promoForm_code")->clear();
    EXPECT_EQ(std::get<QString>(form->fields()), "Le code est requis");
    billingTopRoute(&host)->closeWithoutValue();

    backend.on("GET", kPromoPath, ok(QJsonObject{{"promo", promo}}));
    backend.on("POST", kPromoPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code utilisé par des factures"}}, 409));
    std::optional<std::optional<bool>> closed;
    PromoCodeDetailSheet::open(&host, 4, promo, filters(), [] {}, [&](std::optional<bool> r) { closed = r; });
    auto* sheet = billingTopSheet<PromoCodeDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->actions(), (QStringList{"Copier le code", "Modifier", "Activer", "Dupliquer", "Réinitialiser usages", "Supprimer"}));
    sheet->press("Supprimer");
    ASSERT_TRUE(billingPressDialog(&host, "Supprimer"));
    QTRY_VERIFY_WITH_TIMEOUT(!lastBodyOf(kPromoPath).isEmpty() && !sheet->isBusy(), 5000);
    EXPECT_EQ(lastBodyOf(kPromoPath), (QJsonObject{{"action", "delete"}, {"id", 4}}));
    EXPECT_FALSE(closed.has_value());
    EXPECT_EQ(billingTopSheet<PromoCodeDetailSheet>(&host), sheet);
    EXPECT_EQ(CorvantaSnackBar::current(&host)->text(), "Code utilisé par des factures");
}

} // namespace
