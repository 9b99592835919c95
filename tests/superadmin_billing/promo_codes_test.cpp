#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/widgets/platform_status.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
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

TEST(PromoCards, TargetUsageAndBorderFollowTheRow) {
    struct Case {
        QJsonObject row;
        QString subtitle, trailing;
        Tone border;
    };
    const Case cases[] = {
        // Global wins over a named tenant; the uses show only with a limit.
        {QJsonObject{{"code", "BIENVENUE20"}, {"discount_label", "-20 %"}, {"is_global", true}, {"enterprise_name", "Acme"},
                     {"usage_limit", 100}, {"usage_count", 3}, {"status_key", "active"}, {"is_valid", true}},
         "-20 % · Global", "3 / 100 utilisations", Tone::success},
        {QJsonObject{{"code", "X"}, {"is_global", false}, {"is_valid", false}, {"status_key", "active"}}, "Ciblé", "", Tone::neutral},
        {QJsonObject{{"code", "Y"}, {"enterprise_name", "Fleurs & Co"}, {"is_valid", true}}, "Fleurs & Co", "", Tone::accent},
    };
    for (const Case& c : cases) {
        const RowCard card = PlatformPromoCodesScreen::card(c.row);
        EXPECT_EQ(card.title, c.row.value("code").toString());
        EXPECT_EQ(card.subtitle, c.subtitle) << card.title.toStdString();
        EXPECT_EQ(card.trailing, c.trailing) << card.title.toStdString();
        EXPECT_EQ(card.borderTone, c.border) << card.title.toStdString();
    }
    // A row without a status key reads as inactive.
    EXPECT_EQ(PlatformPromoCodesScreen::card(QJsonObject{{"code", "Z"}}).status.tone, PlatformStatus::promo().tone(u"inactive"));
}

TEST_F(PromoWidgets, ChipsFilterIndependentlyAndTheCopyActionCopiesTheCode) {
    backend.on("GET", kPromoPath,
               ok(page(QJsonArray{QJsonObject{{"id", 1}, {"code", "BIENVENUE20"}, {"is_global", true}},
                                  QJsonObject{{"id", 2}, {"code", "X"}, {"is_global", false}}},
                       QJsonObject{{"total_count", 2}, {"total_usages", 7}}, filters())));
    PlatformPromoCodesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    ListScreenBase* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"BIENVENUE20", "X"}));
    ASSERT_TRUE(clickRowAction(list->view(), 1, "copy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "X");
    EXPECT_EQ(CorvantaSnackBar::current(&screen)->text(), "Code X copié");
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<QWidget*>("promoCodesChip_active"), 5000);
    QTest::mouseClick(screen.findChild<QWidget*>("promoCodesChip_active"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    QTest::mouseClick(screen.findChild<QWidget*>("promoCodesChip_type_fixed"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPromoPath), "page=1&per_page=20&type=fixed&flag=active");
    // Back to every type: the flag chosen stays.
    QTest::mouseClick(screen.findChild<QWidget*>("promoCodesChip_type_all"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPromoPath), "page=1&per_page=20&flag=active");
    // A search of blanks alone asks for no text.
    list->search("   ");
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPromoPath), "page=1&per_page=20&flag=active");
    saveScreenshot(&screen, "billing_promo_codes_list_1280");
}

TEST_F(PromoWidgets, AFailedReadShowsTheErrorOverTheRowAndItsActions) {
    const QJsonObject row{{"id", 4}, {"code", "PRINTEMPS10"}, {"usage_count", 0}, {"is_active", 1}, {"description", "Offre & co"}};
    QWidget host;
    host.resize(800, 600);
    host.show();
    struct Case {
        FakeResponse answer;
        QString title;
        bool error;
        QStringList actions;
    };
    const QJsonObject read{{"id", 4}, {"code", "PRINTEMPS10"}, {"usage_count", 3}, {"is_active", 0}, {"discount_label", "-10 €"},
                           {"usage_limit", 100}, {"usages_remaining", 97}};
    for (const Case& c : {Case{FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500), "PRINTEMPS10", true,
                               {"Copier le code", "Modifier", "Désactiver", "Dupliquer", "Supprimer"}},
                          Case{ok(QJsonObject{{"promo", read}}), "PRINTEMPS10", false,
                               {"Copier le code", "Modifier", "Activer", "Dupliquer", "Réinitialiser usages", "Supprimer"}}}) {
        backend.on("GET", kPromoPath, c.answer);
        PromoCodeDetailSheet::open(&host, 4, row, filters(), [] {}, nullptr);
        auto* sheet = billingTopSheet<PromoCodeDetailSheet>(&host);
        ASSERT_TRUE(sheet);
        QTRY_VERIFY_WITH_TIMEOUT(sheet->recordRead(), 5000);
        EXPECT_EQ(sheet->findChild<QWidget*>("promoDetailReadError") != nullptr, c.error);
        EXPECT_EQ(sheet->actions(), c.actions);
        QStringList shown;
        for (QPushButton* b : sheet->findChildren<QPushButton*>("promoAction")) shown << b->property("actionLabel").toString();
        EXPECT_EQ(shown, c.actions);
        if (!c.error) {
            const auto* uses = sheet->findChild<QLabel*>("row_Utilisations");
            ASSERT_TRUE(uses);
            EXPECT_EQ(uses->property("rowValue").toString(), "3 / 100 (97 restant)");
        }
        saveScreenshot(&host, c.error ? "billing_promo_detail_error_800" : "billing_promo_detail_800");
        if (!c.error) {
            host.resize(1280, 720);
            QApplication::processEvents();
            saveScreenshot(&host, "billing_promo_detail_1280");
            host.resize(800, 600);
        }
        billingTopRoute(&host)->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(!billingTopRoute(&host), 5000);
    }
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
