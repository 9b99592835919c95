/*
 * These tests check promo codes from their text helpers and cards up to the list, the detail sheet
 * and the edit form. Sheets are opened over a bare host widget or from the list screen, with a
 * fake backend answering one path: a GET brings the list or a single coupon, a POST carries a
 * change. A sheet starts from the row it is given and then reads the coupon itself, so several
 * tests give the two different contents to see which one is used. Waits stand between an action
 * and its check because the replies arrive through the event loop.
 */
#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"
#include "app/kit/chip.h"
#include "app/kit/form_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/widgets/platform_status.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Reads and writes share this path. Checks for "nothing written" therefore look at the last body
// and not just at the number of requests.
const QString kPromoPath = QStringLiteral("/api/platform-promo-codes.php");

// Covers the usage line and the generated codes, without widgets.
TEST(PromoTexts, UsageLinesAndGeneratedCodes) {
    // With no limit in the row the total is shown as ∞ and nothing is said of what remains.
    EXPECT_EQ(billingPromoUsage(QJsonObject{{"usage_count", 3}}), "3 / ∞");
    EXPECT_EQ(billingPromoUsage(QJsonObject{{"usage_count", 3}, {"usage_limit", 100}, {"usages_remaining", 97}}), "3 / 100 (97 restant)");
    // The remaining count is taken from the row and not worked out: without it the line says 0,
    // although 100 - 3 would be 97.
    EXPECT_EQ(billingPromoUsage(QJsonObject{{"usage_count", 3}, {"usage_limit", 100}}), "3 / 100 (0 restant)");
    // The anchors make the whole code match: the prefix, then exactly eight capitals or digits.
    const QRegularExpression shape(QStringLiteral("^CORV-[A-Z0-9]{8}$"));
    QSet<QString> seen;
    // Eight characters out of 36 give about 2.8 million million codes, so a repeat among 50 random
    // draws is practically excluded and would point to a generator that restarts.
    for (int i = 0; i < 50; ++i) {
        const QString code = billingGeneratePromoCode();
        EXPECT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
        seen << code;
    }
    EXPECT_EQ(seen.size(), 50); // made back to back, still all different
}

// Adds the filter options to the shared billing fixture.
class PromoWidgets : public BillingWidgets {
protected:
    // One option of each kind, used both in the list's reply and as the choices handed to the
    // sheets. Enterprise 9 is the one company offered; the last test relies on 31 not being among
    // them.
    static QJsonObject filters() {
        return QJsonObject{{"flags", QJsonArray{QJsonObject{{"value", "active"}, {"label", "Actifs"}}}},
                           {"types", QJsonArray{QJsonObject{{"value", "fixed"}, {"label", "Montant fixe"}}}},
                           {"enterprises", QJsonArray{QJsonObject{{"id", 9}, {"name", "Acme"}}}}};
    }
};

// Runs rows through the static card() and compares the texts and the border with what each row
// should give.
TEST(PromoCards, TargetUsageAndBorderFollowTheRow) {
    struct Case {
        QJsonObject row;
        QString subtitle, trailing;
        Tone border;
    };
    // The border depends on validity first: an invalid code is neutral even with an active status
    // key, a valid global one is success and a valid targeted one accent. A targeted row with no
    // company name falls back to "Ciblé", and without a discount label the separator goes too.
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

// Uses the list as an operator would: copies a code, combines two filters, takes one off and
// searches.
TEST_F(PromoWidgets, ChipsFilterIndependentlyAndTheCopyActionCopiesTheCode) {
    // The reply holds rows, totals and filter options together; the chips clicked below carry the
    // values of those options.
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
    // The second row is used, so copying the first row's code by mistake would show up in the
    // clipboard.
    ASSERT_TRUE(clickRowAction(list->view(), 1, "copy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "X");
    EXPECT_EQ(CorvantaSnackBar::current(&screen)->text(), "Code X copié");
    // The chip is waited for before the click, since findChild would otherwise hand a null widget
    // to mouseClick.
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<QWidget*>("promoCodesChip_active"), 5000);
    QTest::mouseClick(screen.findChild<QWidget*>("promoCodesChip_active"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    QTest::mouseClick(screen.findChild<QWidget*>("promoCodesChip_type_fixed"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    // Both choices end up in one query, with the type ahead of the flag although the flag was
    // clicked first: the order of the parameters is fixed, not that of the clicks.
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

// Opens the same coupon twice, once with a failed read and once with a good one, and compares the
// actions offered.
TEST_F(PromoWidgets, AFailedReadShowsTheErrorOverTheRowAndItsActions) {
    // The row says active and never used, while the coupon read below says inactive with 3 uses.
    // The actions thus reveal which of the two the sheet goes by.
    const QJsonObject row{{"id", 4}, {"code", "PRINTEMPS10"}, {"usage_count", 0}, {"is_active", 1}, {"description", "Offre & co"}};
    QWidget host;
    host.resize(800, 600);
    host.show();
    // One way the read can end, with what the sheet must then offer.
    struct Case {
        FakeResponse answer;
        QString title;
        bool error;
        QStringList actions;
    };
    const QJsonObject read{{"id", 4}, {"code", "PRINTEMPS10"}, {"usage_count", 3}, {"is_active", 0}, {"discount_label", "-10 €"},
                           {"usage_limit", 100}, {"usages_remaining", 97}};
    // After the failure the row decides: "Désactiver" is offered and there are no uses to reset.
    // After the good read the coupon decides: "Activer" is offered, and the reset appears because
    // of the 3 uses.
    for (const Case& c : {Case{FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500), "PRINTEMPS10", true,
                               {"Copier le code", "Modifier", "Désactiver", "Dupliquer", "Supprimer"}},
                          Case{ok(QJsonObject{{"promo", read}}), "PRINTEMPS10", false,
                               {"Copier le code", "Modifier", "Activer", "Dupliquer", "Réinitialiser usages", "Supprimer"}}}) {
        backend.on("GET", kPromoPath, c.answer);
        // No callback is passed for the closing, which the sheet has to accept, since it is closed
        // below.
        PromoCodeDetailSheet::open(&host, 4, row, filters(), [] {}, nullptr);
        auto* sheet = billingTopSheet<PromoCodeDetailSheet>(&host);
        ASSERT_TRUE(sheet);
        // This holds in the failed case as well, so for this sheet it tells that the read is over,
        // not that it succeeded.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->recordRead(), 5000);
        EXPECT_EQ(sheet->findChild<QWidget*>("promoDetailReadError") != nullptr, c.error);
        EXPECT_EQ(sheet->actions(), c.actions);
        QStringList shown;
        // The buttons really built are compared too, in order, so the list returned by actions()
        // and the sheet's contents cannot drift apart.
        for (QPushButton* b : sheet->findChildren<QPushButton*>("promoAction")) shown << b->property("actionLabel").toString();
        EXPECT_EQ(shown, c.actions);
        if (!c.error) {
            // The usage line is checked after the good read alone, since its figures come from the
            // coupon read.
            QStringList lines;
            for (const CorvantaText* t : sheet->findChildren<CorvantaText*>()) lines << t->text();
            EXPECT_TRUE(lines.contains("Utilisations : 3 / 100 (97 restant)")) << lines.join(" | ").toStdString();
        }
        saveScreenshot(&host, c.error ? "billing_promo_detail_error_800" : "billing_promo_detail_800");
        if (!c.error) {
            host.resize(1280, 720);
            // Lets the pending resize and layout events run, so the picture shows the sheet laid
            // out at the new size.
            QApplication::processEvents();
            saveScreenshot(&host, "billing_promo_detail_1280");
            host.resize(800, 600);
        }
        // The host serves both passes, so the sheet has to be gone before the next one opens;
        // otherwise the lookup of the top sheet could find the old one.
        billingTopRoute(&host)->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(!billingTopRoute(&host), 5000);
    }
}

// The body of a save, from the form's values as typed.
TEST(PromoForm, TheSaveBodyFollowsTheRules) {
    // Starts from the values of a blank form, adds a valid code and amount, then applies the
    // changes. A case therefore names just what it is about, and a refusal comes from that change.
    // Amounts are strings because that is how a field holds them.
    const auto values = [](std::initializer_list<std::pair<const char*, QJsonValue>> changes) {
        QJsonObject start = PromoCodeFormSheet::valuesOf(std::nullopt);
        start.insert("code", "PRINTEMPS");
        start.insert("value", "10");
        for (const auto& [key, v] : changes) start.insert(QLatin1String(key), v);
        FormValues out;
        for (auto it = start.begin(); it != start.end(); ++it) out.set(it.key(), it.value());
        return out;
    };
    // A case expects either an error text, with the key and expected value left unused, or a body
    // in which one key is checked.
    struct Case {
        const char* what;
        FormValues values;
        bool edit;
        std::optional<QString> error;
        const char* key; // the key checked in the body
        QJsonValue expected;
    };
    // The blank form is a percentage, so "100,01" reads as 100.01 and is refused while "100"
    // passes; a fixed amount of 150 has no such ceiling. Optional fields left blank, or ruled out
    // by another choice, are sent as null, not as 0 or an empty text. An unreadable minimum
    // purchase is the exception and becomes 0.
    const Case cases[] = {
        {"zero", values({{"value", "0"}}), false, "Valeur de remise requise", "", {}},
        {"not a number", values({{"value", "abc"}}), false, "Valeur de remise requise", "", {}},
        {"above 100 %", values({{"value", "100,01"}}), false, "Pourcentage max 100 %", "", {}},
        {"100 %", values({{"value", "100"}}), false, std::nullopt, "value", 100.0},
        {"a comma", values({{"value", "12,5"}}), false, std::nullopt, "value", 12.5},
        {"fixed above 100", values({{"type", "fixed"}, {"value", "150"}}), false, std::nullopt, "value", 150.0},
        {"capitals", values({{"code", " ab2x "}}), false, std::nullopt, "code", "AB2X"},
        {"an edit never blanks its code", values({{"code", " "}}), true, "Le code est requis", "", {}},
        {"a cap under percentage", values({{"max_discount", "50"}}), false, std::nullopt, "max_discount", 50.0},
        {"no cap for a fixed amount", values({{"type", "fixed"}, {"max_discount", "50"}}), false, std::nullopt, "max_discount", QJsonValue::Null},
        {"global forgets the tenant", values({{"global", true}, {"enterprise_id", 9}}), false, std::nullopt, "enterprise_id", QJsonValue::Null},
        {"a tenant", values({{"global", false}, {"enterprise_id", 9}}), false, std::nullopt, "enterprise_id", 9},
        {"unlimited ignores the hidden limit", values({{"unlimited", true}, {"usage_limit", "5"}}), false, std::nullopt, "usage_limit", QJsonValue::Null},
        {"an empty limit", values({{"unlimited", false}, {"usage_limit", ""}}), false, std::nullopt, "usage_limit", QJsonValue::Null},
        {"a limit", values({{"unlimited", false}, {"usage_limit", "5"}}), false, std::nullopt, "usage_limit", 5},
        {"no start date", values({{"valid_from", " "}}), false, std::nullopt, "valid_from", QJsonValue::Null},
        {"a date sent as typed", values({{"valid_until", "2025-13-45"}}), false, std::nullopt, "valid_until", "2025-13-45"},
        {"an unreadable minimum", values({{"min_purchase", "x"}}), false, std::nullopt, "min_purchase", 0.0},
    };
    for (const Case& c : cases) {
        // The result is a variant: a QString is the message of a refusal, a QJsonObject is the
        // body to post. No widget is needed to get it.
        const auto body = PromoCodeFormSheet::fields(c.values, c.edit);
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<QString>(body)) << c.what;
            EXPECT_EQ(std::get<QString>(body), *c.error) << c.what;
            // There is no body to look into after a refusal, and std::get for the other type would
            // throw.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<QJsonObject>(body)) << c.what;
        // A missing key reads as undefined, which is not equal to null in Qt's JSON. The cases
        // expecting null therefore also require the key to be present in the body.
        EXPECT_EQ(std::get<QJsonObject>(body).value(QLatin1String(c.key)), c.expected) << c.what;
    }
    // A new coupon without a code gets one made up.
    const auto made = std::get<QJsonObject>(PromoCodeFormSheet::fields(values({{"code", ""}}), false));
    // A blank code is refused in an edit, as the case above shows, yet here it is filled in,
    // because the last argument of fields() says this is a new coupon.
    EXPECT_TRUE(QRegularExpression("^CORV-[A-Z0-9]{8}$").match(made.value("code").toString()).hasMatch());
}

// Goes through a new coupon's form from top to bottom, checking what each choice shows or hides,
// then saves and reads the body.
TEST_F(PromoWidgets, TheFormShowsWhatTheChoicesAskForAndPostsThem) {
    // No GET reply is needed: a form opened without a coupon has nothing to read.
    backend.on("POST", kPromoPath, ok(QJsonObject{}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    // Stays empty until the form reports its end, so it doubles as the signal that the save is
    // over.
    std::optional<bool> saved;
    PromoCodeFormSheet::open(&host, filters(), std::nullopt, [&](std::optional<bool> r) { saved = r; });
    auto* sheet = billingTopSheet<FormSheet>(&host);
    ASSERT_TRUE(sheet);
    auto* code = sheet->findChild<QLineEdit*>("promoForm_codeInput");
    auto* value = sheet->findChild<QLineEdit*>("promoForm_value");
    auto* cap = sheet->findChild<QLineEdit*>("promoForm_max_discount");
    auto* limit = sheet->findChild<QLineEdit*>("promoForm_usage_limit");
    auto* tenant = sheet->findChild<QWidget*>("promoForm_enterprise_id");
    auto* global = sheet->findChild<QCheckBox*>("promoForm_global");
    auto* unlimited = sheet->findChild<QCheckBox*>("promoForm_unlimited");
    auto* preview = sheet->findChild<QLabel*>("promoForm_preview");
    // Stops here if a field was renamed or not built, before one of these pointers is used.
    ASSERT_TRUE(code && value && cap && limit && tenant && global && unlimited && preview);
    // Four sections, each heading above its first field.
    int above = -1;
    // The position of the previous heading is carried along, so the loop proves the order of the
    // sections as well as each heading standing above its field.
    for (const auto& [heading, first] : {std::pair{"promoForm_codeHeading", "promoForm_codeInput"}, std::pair{"promoForm_discountHeading", "promoFormType_percentage"},
                                         std::pair{"promoForm_validityHeading", "promoForm_valid_from"}, std::pair{"promoForm_targetHeading", "promoForm_global"}}) {
        QWidget* h = sheet->findChild<QWidget*>(heading);
        QWidget* f = sheet->findChild<QWidget*>(first);
        ASSERT_TRUE(h && f) << heading;
        // Headings and fields may sit in different parents; positions mapped to the sheet can be
        // compared with each other.
        const int y = h->mapTo(sheet, QPoint()).y();
        EXPECT_GT(y, above) << heading;
        EXPECT_LT(y, f->mapTo(sheet, QPoint()).y()) << heading;
        above = y;
    }
    // The validity's start and end stand side by side, each half the line.
    {
        auto* from = sheet->findChild<QWidget*>("promoForm_valid_from");
        auto* until = sheet->findChild<QWidget*>("promoForm_valid_until");
        ASSERT_TRUE(from && until);
        // Both rectangles are put in the sheet's coordinates for the same reason.
        const QRect f(from->mapTo(sheet, QPoint()), from->size()), u(until->mapTo(sheet, QPoint()), until->size());
        EXPECT_EQ(f.top(), u.top());
        EXPECT_LE(f.right(), u.left());
        // Two pixels of tolerance leave room for an odd width that does not split evenly.
        EXPECT_NEAR(f.width(), u.width(), 2);
    }
    // Only letters, digits, "_" and "-", in capitals.
    QTest::keyClicks(code, "ab 2x-");
    // The blank is dropped and the letters are raised, so "ab 2x-" leaves "AB2X-" in the field.
    EXPECT_EQ(code->text(), "AB2X-");
    // The validator is asked directly, with variables because validate() takes its text and
    // position by reference. "É" is a capital letter but not one from A to Z. Invalid, unlike
    // Intermediate, makes QLineEdit refuse the input.
    QString accented = QStringLiteral("ÉTÉ");
    int pos = 0;
    EXPECT_EQ(code->validator()->validate(accented, pos), QValidator::Invalid);
    // A code without an amount is not enough for a preview; it appears once 15 is typed.
    EXPECT_FALSE(preview->isVisible());
    QTest::keyClicks(value, "15");
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->text().contains("AB2X-")) << preview->text().toStdString();
    EXPECT_TRUE(preview->text().contains("Remise 15 %")) << preview->text().toStdString();
    // The cap belongs to a percentage; a fixed amount relabels the value.
    EXPECT_TRUE(cap->isVisible());
    // The form opens on the percentage type, so this label is there before any chip is clicked.
    EXPECT_EQ(value->accessibleName(), "Valeur (%)");
    QTest::mouseClick(sheet->findChild<QWidget*>("promoFormType_fixed"), Qt::LeftButton);
    EXPECT_FALSE(cap->isVisible());
    EXPECT_EQ(value->accessibleName(), "Montant (€)");
    // The amount typed earlier survives the change of type, and the preview follows with the new
    // unit.
    EXPECT_TRUE(preview->text().contains("Remise 15 €")) << preview->text().toStdString();
    // The tenant picker shows while the code is not global; global again forgets the tenant.
    EXPECT_FALSE(tenant->isVisible());
    // A new coupon starts as global, so the first click unticks the box and brings up the picker.
    global->click();
    EXPECT_TRUE(tenant->isVisible());
    // The company is set through the form's value and not by driving the picker; the preview has
    // to follow that as well.
    sheet->setValue("enterprise_id", 9);
    EXPECT_TRUE(preview->text().contains("Réservé à une entreprise"));
    global->click();
    EXPECT_FALSE(tenant->isVisible());
    // The company is dropped from the form's values at once, not merely left out of the body. The
    // next click proves it, as the picker comes back empty.
    EXPECT_TRUE(sheet->value("enterprise_id").isNull());
    global->click();
    EXPECT_TRUE(sheet->value("enterprise_id").isNull()) << "shown again with no tenant chosen";
    sheet->setValue("enterprise_id", 9);
    // The limit shows while uses are limited.
    EXPECT_FALSE(limit->isVisible());
    // A new coupon also starts as unlimited, so this click unticks the box and reveals the limit.
    unlimited->click();
    EXPECT_TRUE(limit->isVisible());
    QTest::keyClicks(limit, "100");
    saveScreenshot(&host, "billing_promo_form_1280");
    sheet->findChild<QPushButton*>("promoFormSubmit")->click();
    // The form calls back when the save has ended; the posted body is read after that.
    QTRY_VERIFY_WITH_TIMEOUT(saved.has_value(), 5000);
    const QJsonObject body = lastBodyOf(kPromoPath);
    EXPECT_EQ(body.value("action"), "create");
    EXPECT_EQ(body.value("code"), "AB2X-");
    EXPECT_EQ(body.value("type"), "fixed");
    // What was typed as "15" leaves as a number, and so does the limit of 100 below.
    EXPECT_EQ(body.value("value"), 15.0);
    EXPECT_EQ(body.value("enterprise_id"), 9);
    EXPECT_EQ(body.value("usage_limit"), 100);
    // The key is null because the type is now a fixed amount, for which a cap has no meaning.
    EXPECT_TRUE(body.value("max_discount").isNull());
}

// Starts an edit with a failed read, checks that nothing can be saved, then retries and checks how
// the stored coupon fills the form.
TEST_F(PromoWidgets, AnEditIsOfferedOnlyOverTheCouponReadAndNeverBlanksItsCode) {
    QWidget host;
    host.resize(800, 600);
    host.show();
    // The row says "fixed" while the coupon read below says "bundle", so the type checked later
    // can only have come from the read.
    const QJsonObject row{{"id", 4}, {"code", "PRINTEMPS10"}, {"type", "fixed"}, {"value", 10}};
    // The coupon as read: a type of its own, switched off, no limit, a timestamp.
    const QJsonObject read{{"id", 4}, {"code", "PRINTEMPS10"}, {"type", "bundle"}, {"value", 10}, {"is_active", 0},
                           {"valid_until", "2025-06-30 23:59:59"}, {"max_discount", 5}};
    backend.on("GET", kPromoPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500));
    PromoCodeFormSheet::open(&host, filters(), row, nullptr);
    auto* sheet = billingTopSheet<FormSheet>(&host);
    ASSERT_TRUE(sheet);
    auto* retry = sheet->findChild<QPushButton*>("promoFormLoadRetry");
    auto* submit = sheet->findChild<QPushButton*>("promoFormSubmit");
    ASSERT_TRUE(retry && submit);
    // The retry button becoming visible marks the end of the failed read.
    QTRY_VERIFY_WITH_TIMEOUT(retry->isVisible(), 5000);
    EXPECT_FALSE(submit->isVisible()) << "no Save over a coupon that was not read";
    // Calls submit() directly, since a hidden button alone would not stop a save started some
    // other way.
    sheet->submit();
    // There is no event to wait for when nothing should happen, so the short pause gives an
    // unwanted request time to reach the backend.
    QTest::qWait(20);
    // The one request counted is the failed read itself.
    EXPECT_TRUE(backend.requestsTo(kPromoPath).size() == 1 && lastBodyOf(kPromoPath).isEmpty()) << "nothing written";
    saveScreenshot(&host, "billing_promo_form_load_error_800");
    // The reply is replaced before the retry is clicked, so the second read gets the coupon.
    backend.on("GET", kPromoPath, ok(QJsonObject{{"promo", read}}));
    retry->click();
    QTRY_VERIFY_WITH_TIMEOUT(sheet->recordRead(), 5000);
    EXPECT_TRUE(submit->isVisible());
    // The stored timestamp is cut to its date, "2025-06-30 23:59:59" to "2025-06-30".
    EXPECT_EQ(sheet->findChild<QLineEdit*>("promoForm_valid_until")->text(), "2025-06-30");
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("promoForm_is_active")->isChecked());
    // The coupon read has no usage limit, which ticks "unlimited" and keeps the limit field
    // hidden.
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("promoForm_unlimited")->isChecked());
    EXPECT_FALSE(sheet->findChild<QLineEdit*>("promoForm_usage_limit")->isVisible());
    // A type of its own: no chip, labelled as an amount, no cap, sent back unchanged.
    EXPECT_FALSE(static_cast<KitChip*>(sheet->findChild<QWidget*>("promoFormType_percentage"))->isSelected());
    EXPECT_FALSE(static_cast<KitChip*>(sheet->findChild<QWidget*>("promoFormType_fixed"))->isSelected());
    EXPECT_EQ(sheet->findChild<QLineEdit*>("promoForm_value")->accessibleName(), "Montant (€)");
    EXPECT_FALSE(sheet->findChild<QLineEdit*>("promoForm_max_discount")->isVisible());
    // The unknown type is kept in the form's values as it was read, not replaced by one of the two
    // that have a chip.
    EXPECT_EQ(sheet->value("type"), "bundle");
    EXPECT_FALSE(sheet->findChild<QWidget*>("promoFormGenerate")) << "a stored code is not regenerated";
    // For a new coupon a blank code would be made up; here it must be refused, or the stored code
    // would be lost.
    sheet->findChild<QLineEdit*>("promoForm_codeInput")->clear();
    submit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isSaving(), 5000);
    EXPECT_EQ(sheet->errorText(), "Le code est requis");
    // The refusal happens in the form, so no body was posted during the whole test.
    EXPECT_TRUE(lastBodyOf(kPromoPath).isEmpty());
}

// Deletes a coupon that the backend refuses to delete, and checks that the sheet is still there
// and says why.
TEST_F(PromoWidgets, AFailedDeleteKeepsTheSheet) {
    QWidget host;
    host.resize(1280, 720);
    host.show();
    // Inactive with 2 uses, which is what puts "Activer" and the reset among the actions.
    const QJsonObject promo{{"id", 4}, {"code", "PRINTEMPS10"}, {"type", "fixed"}, {"value", 10}, {"is_active", 0}, {"usage_count", 2},
                            {"valid_until", "2025-06-30 23:59:59"}};
    // The read returns the same coupon as the row, so the list of actions is the same before and
    // after it, and the check below need not wait.
    backend.on("GET", kPromoPath, ok(QJsonObject{{"promo", promo}}));
    backend.on("POST", kPromoPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code utilisé par des factures"}}, 409));
    // Two levels: the outer optional tells whether the sheet closed at all, the inner one holds
    // what it closed with, which may itself be empty.
    std::optional<std::optional<bool>> closed;
    PromoCodeDetailSheet::open(&host, 4, promo, filters(), [] {}, [&](std::optional<bool> r) { closed = r; });
    auto* sheet = billingTopSheet<PromoCodeDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->actions(), (QStringList{"Copier le code", "Modifier", "Activer", "Dupliquer", "Réinitialiser usages", "Supprimer"}));
    sheet->press("Supprimer");
    // Pressing the action only asks; the confirmation dialog has a button with the same label, and
    // that one sends the request.
    ASSERT_TRUE(billingPressDialog(&host, "Supprimer"));
    // Both conditions are needed: the body shows that the request went out, and no longer being
    // busy shows that its reply was handled.
    QTRY_VERIFY_WITH_TIMEOUT(!lastBodyOf(kPromoPath).isEmpty() && !sheet->isBusy(), 5000);
    EXPECT_EQ(lastBodyOf(kPromoPath), (QJsonObject{{"action", "delete"}, {"id", 4}}));
    EXPECT_FALSE(closed.has_value());
    // Comparing the pointers shows that it is the very same sheet, not one closed and opened
    // again.
    EXPECT_EQ(billingTopSheet<PromoCodeDetailSheet>(&host), sheet);
    // The text is the error of the 409 reply, passed on to the operator as the backend worded it.
    EXPECT_EQ(CorvantaSnackBar::current(&host)->text(), "Code utilisé par des factures");
}

// Saved unchanged, an edit sends back what was read: a code meant for one
// company keeps its company, whether the company is among those offered or
// not, and whichever form the answer gave its id in; a global code stays global.
TEST_F(PromoWidgets, AnEditSavedUnchangedKeepsTheCodesTarget) {
    struct Case {
        const char* what;
        QJsonValue target; // as the backend gives it
        QJsonValue sent;   // what the save must send back
    };
    // Company 31 is missing from the options, so a form that kept just what its picker can show
    // would lose it. The id given as text must go out as the number 9: in JSON "9" and 9 are not
    // equal.
    const Case cases[] = {
        {"a company among those offered", 9, 9},
        {"a company not offered", 31, 31},
        {"the id as a text", "9", 9},
        {"a global code", QJsonValue::Null, QJsonValue::Null},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure below, which would otherwise be hard to place
        // in the loop.
        SCOPED_TRACE(c.what);
        // The backend is the same for all passes; without this the body of the previous save could
        // be taken for the one under test.
        backend.clearRequests();
        backend.on("POST", kPromoPath, ok(QJsonObject{}));
        QWidget host;
        host.resize(1280, 720);
        host.show();
        // The global flag follows from the target: set when there is no company, cleared
        // otherwise.
        QJsonObject read{{"id", 4}, {"code", "ETE25"}, {"type", "percentage"}, {"value", 25}, {"is_active", 1},
                         {"is_global", c.target.isNull() ? 1 : 0}};
        read.insert("enterprise_id", c.target);
        backend.on("GET", kPromoPath, ok(QJsonObject{{"promo", read}}));
        std::optional<bool> saved;
        // The row passed in has no target, so the form has to take it from the coupon it reads.
        PromoCodeFormSheet::open(&host, filters(), QJsonObject{{"id", 4}, {"code", "ETE25"}}, [&](std::optional<bool> r) { saved = r; });
        auto* sheet = billingTopSheet<FormSheet>(&host);
        ASSERT_TRUE(sheet);
        // Saving has to wait for the read, because an edit offers no save before the coupon has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->recordRead(), 5000);
        EXPECT_EQ(sheet->findChild<QCheckBox*>("promoForm_global")->isChecked(), c.sent.isNull());
        sheet->findChild<QPushButton*>("promoFormSubmit")->click();
        QTRY_VERIFY_WITH_TIMEOUT(saved.has_value(), 5000);
        const QJsonObject body = lastBodyOf(kPromoPath);
        EXPECT_EQ(body.value("action"), "update");
        // The whole body is printed on failure, since the target alone would not show what else
        // the form made of the coupon.
        EXPECT_EQ(body.value("enterprise_id"), c.sent) << QJsonDocument(body).toJson().toStdString();
    }
}

} // namespace
