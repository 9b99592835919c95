// The purchasing vocabulary and arithmetic: money and dates as orders show
// them, status labels and colours, the stock picture of a line, the order
// totals, how a product becomes a line, and what the supplier and receipt
// forms send.
#include "app/pages/purchasing/purchase_detail_screen.h"
#include "app/pages/purchasing/purchase_form_sheet.h"
#include "app/pages/purchasing/purchase_stock_snapshot.h"
#include "app/pages/purchasing/purchases_format.h"
#include "app/pages/purchasing/supplier_form_sheet.h"
#include "app/pages/purchasing/suppliers_labels.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// U+202F, the narrow no-break space that French number formatting can put between thousands. It
// looks like a plain space in a failure message, hence the named constant.
const QString kPurchasingNbsp = QStringLiteral("\u202F");

// Sets the interface language for one block. The reset sits in the destructor, so an ASSERT that
// leaves the test early still puts the shared controller back before the next test runs.
struct PurchasingLanguageScope {
    explicit PurchasingLanguageScope(const char* code) { LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false); }
    ~PurchasingLanguageScope() { LocaleController::instance().resetForTesting(); }
};
} // namespace

// The expected strings are the same for all three languages: comma decimals, grouped thousands,
// symbol after a space. An amount that followed the interface language would fail on the en_US
// pass.
TEST(PurchasesFormatTest, MoneyIsFrenchInEveryLanguage) {
    for (const char* language : {"fr_FR", "en_US", "tr_TR"}) {
        PurchasingLanguageScope scope(language);
        const QString m = PurchasesFormat::money(1234.5, QStringLiteral("€"));
        // Either grouping space passes, U+202F or U+00A0, because the locale data behind the
        // formatter may use one or the other. The space before the symbol is a plain one in both
        // strings.
        EXPECT_TRUE(m == QStringLiteral("1") + kPurchasingNbsp + QStringLiteral("234,50 €") || m == QStringLiteral("1\u00A0234,50 €"))
            << language << " " << m.toStdString();
        EXPECT_EQ(PurchasesFormat::money(0, QStringLiteral("€")), QStringLiteral("0,00 €")) << language;
    }
    // From here the loop's language scope has ended, so these amounts are formatted in the
    // controller's reset state.
    EXPECT_EQ(PurchasesFormat::money(12, QString()), QStringLiteral("12,00 ")) << "an empty symbol keeps the space";
    EXPECT_EQ(PurchasesFormat::money(-3.5, QStringLiteral("€")), QStringLiteral("-3,50 €"));
    // The compact form drops the decimals and rounds: 1234.5 becomes 1 235. Only the two ends are
    // compared, which leaves the grouping space free to be either kind.
    const QString compact = PurchasesFormat::moneyCompact(1234.5, QStringLiteral("€"));
    EXPECT_TRUE(compact.startsWith(u'1') && compact.endsWith(QStringLiteral("235 €"))) << compact.toStdString();
}

TEST(PurchasesFormatTest, DatesTable) {
    struct Case {
        QJsonValue in;
        QString dateOnly, dateTime;
    };
    // A time without an offset keeps its clock reading, and a date alone reads as midnight. An
    // offset is converted: 23:30 at +02:00 is 21:30 in UTC. Text that is no date comes back
    // unchanged, while empty and null give a dash.
    const QList<Case> cases{
        {QStringLiteral("2025-03-07 14:05:00"), "07/03/2025", "07/03/2025 14:05"},
        {QStringLiteral("2025-03-07T14:05"), "07/03/2025", "07/03/2025 14:05"},
        {QStringLiteral("2025-03-07"), "07/03/2025", "07/03/2025 00:00"},
        {QStringLiteral("2025-03-07T23:30:00+02:00"), "07/03/2025", "07/03/2025 21:30"}, // shown in UTC
        {QStringLiteral("2025-03-07T23:30:00Z"), "07/03/2025", "07/03/2025 23:30"},
        {QStringLiteral("tomorrow"), "tomorrow", "tomorrow"},
        {QStringLiteral(""), "—", "—"},
        {QJsonValue(QJsonValue::Null), "—", "—"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PurchasesFormat::dateOnly(c.in), c.dateOnly) << c.in.toString().toStdString();
        EXPECT_EQ(PurchasesFormat::dateTime(c.in), c.dateTime) << c.in.toString().toStdString();
    }
}

// A status without a translation, here "returned", is shown as received instead of being hidden;
// null gives the dash.
TEST(PurchasesLabelsTest, StatusesColoursAndOptions) {
    PurchasingLanguageScope fr("fr_FR");
    const AppLocalizations& l = AppLocalizations::current();
    EXPECT_EQ(PurchasesLabels::status(l, QStringLiteral("in_progress")), "En cours");
    EXPECT_EQ(PurchasesLabels::status(l, QStringLiteral("received")), "Reçu");
    EXPECT_EQ(PurchasesLabels::status(l, QStringLiteral("returned")), "returned");
    EXPECT_EQ(PurchasesLabels::status(l, QJsonValue(QJsonValue::Null)), "—");
    // The neutral pair, as ARGB values. Both "open" and a null status must land on it, so a badge
    // has colours whatever the backend sends.
    const PurchaseStatusColors draft{0xFF64748B, 0xFFF1F5F9};
    EXPECT_EQ(PurchasesLabels::statusColors(QStringLiteral("open")), draft);
    EXPECT_EQ(PurchasesLabels::statusColors(QJsonValue(QJsonValue::Null)), draft);
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(PurchasesLabels::statusColors(QStringLiteral("cancelled")), (PurchaseStatusColors{0xFFEF4444, 0xFFFEE2E2}));
    const auto options = PurchasesLabels::statusOptions(l);
    // ASSERT, not EXPECT: first() and last() below must not run on an empty list. The first option
    // carries an empty key, which stands for no status filter.
    ASSERT_EQ(options.size(), 6);
    EXPECT_EQ(options.first(), qMakePair(QString(), QStringLiteral("Tous")));
    EXPECT_EQ(options.last().first, "cancelled");
}

TEST(PurchaseStockSnapshotTest, ShopsGlobalStockAndThresholds) {
    // Shop 7 has an empty name on purpose, to exercise the fallback label further down.
    const QList<QJsonObject> shops{{{"id", 3}, {"name", "Centre"}}, {{"id", 7}, {"name", ""}}};
    // Shop 3 only: no global row; another shop has none of it.
    const auto atThree = PurchaseStockSnapshot::fromProduct(
        {{"track_stock", 1}, {"stock_quantity", 5}, {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 3}, {"quantity", 5}}}}});
    QStringList labels;
    // With no shop chosen, the rows are the total and then the shops holding stock. Shop 7 holds
    // none and gets no row, and an ordered quantity of 0 adds no "Après commande" row.
    for (const auto& r : atThree.infoRows(std::nullopt, shops, 0)) labels << r.label + u'=' + r.value;
    EXPECT_EQ(labels, (QStringList{"Stock total=5", "Stock Centre=5"}));
    // With a shop chosen, its row appears even when it holds nothing. Shop 7 is missing from the
    // breakdown, so it reads 0, in red.
    const auto seven = atThree.infoRows(7, shops, 0);
    EXPECT_EQ(seven[1].label, "Stock boutique") << "a shop without a name";
    EXPECT_EQ(seven[1].value, "0");
    EXPECT_EQ(seven[1].color, 0xFFDC2626u);

    // No breakdown: the whole stock is global, and any shop sees it.
    const auto global = PurchaseStockSnapshot::fromProduct({{"track_stock", true}, {"stock_quantity", 2.5}});
    // Shop 9 appears in no list at all; without a breakdown the answer is still the whole 2.5.
    EXPECT_EQ(global.qtyAtShop(9), 2.5);
    labels.clear();
    // The last argument is the quantity being ordered: 2.5 in stock plus 3 gives the 5.5 of the
    // last row.
    for (const auto& r : global.infoRows(std::nullopt, shops, 3)) labels << r.label + u'=' + r.value;
    EXPECT_EQ(labels, (QStringList{"Stock total=2.5", "Stock global=2.5", "Après commande=5.5"}));

    // The threshold only with the alert on.
    struct Case {
        bool alert;
        double q;
        QString label;
    };
    // The threshold of 4 is inclusive: 4 is low, 4.5 is not. Zero reads as out of stock rather
    // than low, and with the alert off the same 4 counts as in stock.
    for (const Case& c : QList<Case>{{true, 4, "Stock bas"}, {true, 4.5, "En stock"}, {true, 0, "Rupture"}, {false, 4, "En stock"}}) {
        const auto s = PurchaseStockSnapshot::fromProduct({{"track_stock", 1}, {"stock_min", 4}, {"alert_stock", c.alert}});
        EXPECT_EQ(s.statusLabel(c.q), c.label) << c.alert << " " << c.q;
        // The threshold row is shown whether or not the alert is on; the alert only changes the
        // label.
        EXPECT_EQ(s.infoRows(std::nullopt, {}, 0).last().label, "Seuil alerte");
    }

    // Untracked: one row, nothing at any shop.
    const auto untracked = PurchaseStockSnapshot::fromProduct({{"track_stock", false}, {"stock_quantity", 8}});
    // Neither the stock of 8 nor the 2 being ordered shows up once tracking is off; the single row
    // replaces the whole picture.
    EXPECT_EQ(untracked.infoRows(std::nullopt, shops, 2), (QList<PurchaseStockRow>{{0xFF64748Bu, "Suivi stock", "Désactivé"}}));
    EXPECT_EQ(untracked.qtyAtShop(3), 0);
    EXPECT_EQ(untracked.statusLabel(8), "Stock non suivi");
}

// The snapshot is built once, before any language is set, so its label has to be looked up at each
// call and not stored when the product is read.
TEST(PurchaseStockSnapshotTest, AnEmptyStockReadsInTheInterfaceLanguage) {
    const auto s = PurchaseStockSnapshot::fromProduct({{"track_stock", 1}, {"stock_quantity", 0}});
    for (const auto& [code, shown] : {std::pair{"en_US", "Out of stock"}, std::pair{"tr_TR", "Stokta yok"}}) {
        PurchasingLanguageScope language(code);
        EXPECT_EQ(s.statusLabel(0), QString::fromUtf8(shown)) << code;
    }
}

TEST(PurchaseOrderTest, LinesTotalsAndChecks) {
    auto line = PurchaseLineDraft::fromProduct({{"id", 4}, {"name", "Riz"}, {"cost_price", 10}, {"tax_rate", 20}});
    // fromProduct returns an optional; the test stops here rather than dereference an empty one.
    ASSERT_TRUE(line);
    line->quantity = 3;
    // 3 × 10 is 30 before tax, 20 % of it is 6, so the line comes to 36 with tax. The order totals
    // below split the same figures.
    EXPECT_DOUBLE_EQ(line->lineTotal(), 36.0);
    const auto totals = PurchaseOrderTotals::of({*line});
    EXPECT_DOUBLE_EQ(totals.subtotal, 30);
    EXPECT_DOUBLE_EQ(totals.tax, 6);
    EXPECT_DOUBLE_EQ(totals.total, 36);

    // Exercises the fallbacks together: the id under its other key and as text, a negative cost,
    // the default tax rate and a missing name.
    const auto cheap = PurchaseLineDraft::fromProduct({{"product_id", "9"}, {"cost_price", -5}, {"default_tax_rate", 18}});
    ASSERT_TRUE(cheap);
    EXPECT_EQ(cheap->productId, 9);
    EXPECT_EQ(cheap->unitCost, 0) << "a negative cost becomes 0";
    EXPECT_EQ(cheap->taxRate, 18) << "the default rate when the product has none";
    EXPECT_EQ(cheap->name, "Produit");
    // An id of 0 identifies no product, so no line is made even though there is a name.
    EXPECT_FALSE(PurchaseLineDraft::fromProduct({{"id", 0}, {"name", "x"}}));

    // Two bad lines with different names, so that the message shows which of them was picked.
    auto zero = *line;
    zero.quantity = 0;
    auto second = zero;
    second.productId = 5;
    second.name = "Miel";
    // The checks run in a fixed order: supplier, then at least one line, then each line's values.
    // The first failure is returned as the message, and an empty optional means the order can be
    // sent.
    EXPECT_EQ(PurchaseFormSheet::check(std::nullopt, {*line}), QStringLiteral("Choisissez un fournisseur"));
    EXPECT_EQ(PurchaseFormSheet::check(2, {}), QStringLiteral("Ajoutez au moins un produit"));
    EXPECT_EQ(PurchaseFormSheet::check(2, {zero, second}), QStringLiteral("Quantité invalide pour « Riz »")) << "only the first is named";
    auto negative = *line;
    negative.unitCost = -1;
    EXPECT_EQ(PurchaseFormSheet::check(2, {negative}), QStringLiteral("Coût unitaire invalide pour « Riz »"));
    EXPECT_FALSE(PurchaseFormSheet::check(2, {*line}));

    struct Field {
        QString text;
        double bound, value;
    };
    // Typed text becomes a number capped at the bound, so 150 with a bound of 100 gives 100. A
    // comma or a point marks the decimals, and empty or unreadable text counts as 0.
    for (const Field& f : QList<Field>{{"150", 100, 100}, {"12,5", 100, 12.5}, {"", 999999, 0}, {"abc", 100, 0}, {"2.5", 999999, 2.5}})
        EXPECT_EQ(PurchaseFormSheet::fieldValue(f.text, f.bound), f.value) << f.text.toStdString();
    EXPECT_EQ(PurchaseFormSheet::fieldText(1), "1");
    EXPECT_EQ(PurchaseFormSheet::fieldText(2.5), "2.5");
}

TEST(PurchaseDetailTest, QuantitiesAndReceiptLines) {
    // A fraction is shown with two decimals, a whole quantity with none.
    EXPECT_EQ(PurchaseDetailScreen::quantityText(2.5), "2.50");
    EXPECT_EQ(PurchaseDetailScreen::quantityText(3), "3");
    // Quantities are paired with lines by position. The id and the expected quantity are copied as
    // they came, so "12" and "4" stay text, and only quantity_received is added.
    const QJsonArray items = PurchaseDetailScreen::grnItems(
        {{{"purchase_order_item_id", 11}, {"quantity_expected", 10}}, {{"purchase_order_item_id", "12"}, {"quantity_expected", "4"}}}, {10, 1.5});
    EXPECT_EQ(items, (QJsonArray{QJsonObject{{"purchase_order_item_id", 11}, {"quantity_expected", 10}, {"quantity_received", 10}},
                                 QJsonObject{{"purchase_order_item_id", "12"}, {"quantity_expected", "4"}, {"quantity_received", 1.5}}}));
}

TEST(SuppliersLabelsTest, OneReadingOfTheActiveFlag) {
    struct Case {
        QJsonObject supplier;
        bool active;
    };
    // A missing flag means active, but an explicit null means inactive. A filled deleted_at wins
    // over an active flag, while an empty one changes nothing.
    const QList<Case> cases{{{}, true},
                            {{{"is_active", 1}}, true},
                            {{{"is_active", "1"}}, true},
                            {{{"is_active", true}}, true},
                            {{{"is_active", 0}}, false},
                            {{{"is_active", QJsonValue::Null}}, false},
                            {{{"is_active", 1}, {"deleted_at", "2026-01-02"}}, false},
                            {{{"is_active", 1}, {"deleted_at", ""}}, true}};
    for (const Case& c : cases) EXPECT_EQ(SuppliersLabels::isActive(c.supplier), c.active) << QJsonDocument(c.supplier).toJson().toStdString();
    const AppLocalizations& l = AppLocalizations::current();
    EXPECT_EQ(SuppliersLabels::displayName(l, {{"name", "   "}}), "—");
    EXPECT_EQ(SuppliersLabels::contact({{"contact_person", "Ana"}}), "Ana");
    // The first choice has an empty key in both lists, the one that filters nothing.
    EXPECT_TRUE(SuppliersLabels::emailOptions(l).first().first.isEmpty());
    EXPECT_TRUE(SuppliersLabels::phoneOptions(l).first().first.isEmpty());
}

TEST(SuppliersLabelsTest, InitialsOfTheDisplayName) {
    const AppLocalizations& l = AppLocalizations::current();
    // The first letters of the first two words, in capitals: "grossiste du nord" gives GD, not GN.
    // Repeated spaces make no empty word, and a single word gives a single letter.
    const QList<std::pair<QJsonObject, QString>> cases{{{{"name", "Clairval SA"}}, "CS"},
                                                       {{{"name", "grossiste du nord"}}, "GD"},
                                                       {{{"name", " bois  nord "}}, "BN"},
                                                       {{{"name", "émeraude"}}, "É"},
                                                       {{{"name", "   "}}, "?"},
                                                       {{}, "?"}};
    // The initials are taken from the display name, so a blank or missing name arrives as the dash
    // and comes out as "?".
    for (const auto& [supplier, initials] : cases)
        EXPECT_EQ(SuppliersLabels::initials(SuppliersLabels::displayName(l, supplier)), initials)
            << supplier.value("name").toString().toStdString();
}

TEST(SupplierFormTest, PayloadTermsIdsAndFlag) {
    struct Case {
        QJsonValue terms;
        qint64 sent;
    };
    // Terms that are empty or unreadable fall back to 30 days, and padded text is trimmed and read
    // as a number. A real 0 must survive, since it means payment at once and not "not filled in".
    for (const Case& c : QList<Case>{{QString(), 30}, {QStringLiteral("abc"), 30}, {QStringLiteral(" 45 "), 45}, {qint64(0), 0}}) {
        const QJsonObject body = SupplierFormSheet::payload({{"name", " Clairval "}, {"payment_terms", c.terms}, {"is_active", true}});
        EXPECT_EQ(body.value("payment_terms").toInteger(), c.sent) << c.terms.toString().toStdString();
        EXPECT_EQ(body.value("name"), "Clairval");
        EXPECT_EQ(body.value("is_active"), 1);
    }
    // An id that is null or 0 is left out of the body altogether instead of being sent as an empty
    // choice. The flag goes out as 1 or 0, not as a boolean.
    const QJsonObject none = SupplierFormSheet::payload({{"country_id", QJsonValue::Null}, {"currency_id", 0}, {"is_active", false}});
    EXPECT_FALSE(none.contains("country_id"));
    EXPECT_FALSE(none.contains("currency_id"));
    EXPECT_EQ(none.value("is_active"), 0);
    EXPECT_EQ(SupplierFormSheet::payload({{"country_id", 3}}).value("country_id"), 3);
}
