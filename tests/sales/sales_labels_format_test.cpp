// What a sale's codes, times and amounts read as: the labels in three
// languages, our own ISO reader (shown in local time), the card's and the
// detail's money, and the return sheet's rules for methods and quantities.
#include "app/pages/sales/sale_detail_screen.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "app/pages/sales/sales_format.h"
#include "app/pages/sales/sales_labels.h"
#include "app/pages/sales/sales_screen.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <ctime>

namespace {

// The shown hour depends on the process's time zone, so it is fixed to Paris for the length of a
// test and put back afterwards.
class SalesValues : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        oldTz_ = qgetenv("TZ");
        qputenv("TZ", "Europe/Paris");
        // The C library keeps its own copy of the zone; without this call it could go on using the
        // one read before TZ changed.
        tzset();
    }
    void TearDown() override {
        // The locale controller is shared by the whole process, so a language chosen here would
        // leak into the tests that follow.
        LocaleController::instance().setFromApiCode("fr_FR", false);
        // qgetenv gives an empty array for an unset variable as well as an empty one; both end up
        // unset here.
        if (oldTz_.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", oldTz_);
        tzset();
    }
    static void language(const char* code) { LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false); }
    QByteArray oldTz_;
};

TEST_F(SalesValues, DateTimeReadsIsoWithOrWithoutSeparatorsAndShowsLocalTime) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A text without an offset is taken as local time and keeps its hour; one with an offset is
    // converted. In the summer case 08:00 at -01:30 is 09:30 UTC, which Paris shows as 11:30. Text
    // that is not a real date, such as 30 February, comes back as typed, up to sixteen characters,
    // and an empty one becomes a dash.
    const Case cases[] = {
        {"2024-03-05 09:07:00", "05/03/2024 · 09:07"},
        {"2024-03-05", "05/03/2024 · 00:00"},
        {"2024-03-05T23:30:00+02:00", "05/03/2024 · 22:30"}, // 21:30 UTC is 22:30 in Paris
        {"2024-03-05T08:00:00Z", "05/03/2024 · 09:00"},
        {"2024-07-05T08:00:00-0130", "05/07/2024 · 11:30"}, // summer time
        {"20240305", "05/03/2024 · 00:00"},
        {"20240305T0907", "05/03/2024 · 09:07"},
        {"2024-03-05T09:07:33.250", "05/03/2024 · 09:07"},
        {"hier 10h", "hier 10h"},
        {"05/03/2024 09:07", "05/03/2024 09:07"},         // sixteen characters, whole
        {"2024-03-05 09:07:33 +0000 UTC", "2024-03-05 09:07"}, // cut to sixteen
        {"2024-02-30", "2024-02-30"},
        {"", "—"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SalesFormat::dateTime(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
    }
    // The short form puts a plain space where the long form has a dot, and also hands back text it
    // cannot read.
    EXPECT_EQ(SalesFormat::shortDateTime(QStringLiteral("2024-03-05 09:07:00")), "05/03/2024 09:07");
    EXPECT_EQ(SalesFormat::shortDateTime(QStringLiteral("yesterday")), "yesterday");
}

TEST_F(SalesValues, LabelsInEachLanguageAndCodesOutsideTheTablesUnchanged) {
    struct Case {
        const char* lang;
        QString status, payment, method, orange, partlyRefunded;
    };
    const Case cases[] = {
        {"en_US", "Completed", "Unpaid", "Bank transfer", "Orange Money", "Partly refunded"},
        {"fr_FR", "Terminée", "Impayée", "Virement", "Orange Money", "Partiellement remboursée"},
        {"tr_TR", "Tamamlandı", "Ödenmemiş", "Banka havalesi", "Orange Money", "Kısmen iade edildi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        language(c.lang);
        const AppLocalizations& l = AppLocalizations::current();
        EXPECT_EQ(SalesLabels::statusLabel(l, "completed"), c.status);
        EXPECT_EQ(SalesLabels::paymentStatusLabel(l, "unpaid"), c.payment);
        EXPECT_EQ(SalesLabels::paymentMethodLabel(l, "bank_transfer"), c.method);
        EXPECT_EQ(SalesLabels::paymentMethodLabel(l, "orange_money"), c.orange);
        // The lookup is case-sensitive: a code in capitals is outside the table and is shown as it
        // came.
        EXPECT_EQ(SalesLabels::statusLabel(l, "COMPLETED"), "COMPLETED");
        EXPECT_EQ(SalesLabels::statusLabel(l, "partially_refunded"), c.partlyRefunded);
        EXPECT_EQ(SalesLabels::statusLabel(l, "partly"), "partly");
        EXPECT_EQ(SalesLabels::paymentMethodLabel(l, "wire"), "wire");
        // An empty code gives a dash, so the label never leaves a blank.
        EXPECT_EQ(SalesLabels::paymentStatusLabel(l, QString()), "—");
    }
}

TEST_F(SalesValues, CardMoneyIsFrenchInEveryLanguageWithTheSalesOwnSymbol) {
    // Asked of QLocale, not typed, because the French separator is a special space that looks like
    // an ordinary one in the source and would make a comparison fail for no visible reason.
    const QString frenchGroup = QLocale(QLocale::French, QLocale::France).groupSeparator();
    for (const char* lang : {"en_US", "fr_FR", "tr_TR"}) {
        SCOPED_TRACE(lang);
        language(lang);
        EXPECT_EQ(SalesListParts::cardMoney({{"total", 1234.5}, {"currency_symbol", "F CFA"}}), "1" + frenchGroup + "234,50 F CFA");
        EXPECT_EQ(SalesListParts::cardMoney({{"total", 12}}), "12,00 €"); // no symbol of its own: the euro
        // A missing total counts as zero and still takes the sale's symbol.
        EXPECT_EQ(SalesListParts::cardMoney({{"currency_symbol", "$"}}), "0,00 $");
        // Statistics are rounded to whole units, the half going up: 1234.5 reads 1 235.
        EXPECT_EQ(SalesListParts::statMoney(1234.5, "€"), "1" + frenchGroup + "235 €");
    }
    language("fr_FR");
    // With no options loaded yet there is no name to look up, so the chip falls back to the id.
    EXPECT_EQ(SalesListParts::shopChipLabel(std::nullopt, 12), "Boutique : #12");
    language("en_US");
    SalesFilterMeta meta;
    // Shop 4 is in the options but has a null name, and shop 12 is not there at all; both must end
    // in the id form.
    meta.shops = {QJsonObject{{"id", 3}, {"name", "Gare"}}, QJsonObject{{"id", 4}, {"name", QJsonValue::Null}}};
    EXPECT_EQ(SalesListParts::shopChipLabel(meta, 3), "Shop: Gare");
    EXPECT_EQ(SalesListParts::shopChipLabel(meta, 4), "Shop: #4");
    EXPECT_EQ(SalesListParts::shopChipLabel(meta, 12), "Shop: #12");
}

TEST_F(SalesValues, TotalsFilterOnlyWhenTheyReadAsNumbers) {
    struct Case {
        const char* typed;
        std::optional<QString> sent;
    };
    // A decimal comma is sent as a dot and outer spaces are dropped. Nullopt means the parameter
    // is not sent, which is the result for blank text as well as for text that is no number, like
    // one with two commas.
    const Case cases[] = {{"12,5", "12.5"}, {"12.5", "12.5"}, {" 40 ", "40"}, {"", std::nullopt}, {"  ", std::nullopt},
                          {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SalesFilters::totalQueryValue(QString::fromUtf8(c.typed)), c.sent);
    }
    SalesFilters f;
    f.minTotal = "abc";
    f.maxTotal = "99,9";
    // The unreadable minimum drops out alone; the valid maximum is still sent.
    EXPECT_EQ(f.toQuery().encoded(), "max_total=99.9");
    // A search text by itself does not count as an active filter, whereas a single date does.
    EXPECT_FALSE(SalesListParts::hasActiveFilters(SalesFilters{"only a search"}));
    SalesFilters dates;
    dates.dateFrom = "2024-03-07";
    EXPECT_TRUE(SalesListParts::hasActiveFilters(dates));
}

TEST_F(SalesValues, DetailAmountsDeriveNetAndDue) {
    language("fr_FR");
    // The net is 100 - 30 = 70, and what is due is that net less the payment: 70 - 50 = 20. Taking
    // the payment from the total would give 50.
    const auto a = SaleDetailScreen::amountsOf({{"total", 100}, {"refunded_total", 30}, {"amount_paid", 50}});
    EXPECT_DOUBLE_EQ(a.net, 70);
    EXPECT_DOUBLE_EQ(a.remaining, 20);
    EXPECT_TRUE(a.showsReturns());
    EXPECT_TRUE(a.showsDue());
    language("en_US");
    // The words follow the language but the amounts keep the French comma, as on the cards. The
    // sign is the typographic minus, not a hyphen.
    EXPECT_EQ(SaleDetailScreen::returnsLine(a, "€"), QString::fromUtf8("Returns: −30,00 € · Net: 70,00 €"));
    // One cent is too little to show the returns line; the same holds for the amount due further
    // down.
    EXPECT_FALSE(SaleDetailScreen::amountsOf({{"total", 10}, {"refunded_total", 0.01}}).showsReturns());
    // Paid more than the net: nothing is due, never a negative amount.
    EXPECT_DOUBLE_EQ(SaleDetailScreen::amountsOf({{"total", 100}, {"refunded_total", 30}, {"amount_paid", 100}}).remaining, 0);
    // The backend's own figures win, even as text.
    const auto sent = SaleDetailScreen::amountsOf({{"total", 100}, {"net_total", "80"}, {"remaining_due", 0.01}});
    EXPECT_DOUBLE_EQ(sent.net, 80);
    EXPECT_FALSE(sent.showsDue());
    // The width is not simply proportional: 345 at 960 would make about 719 at 2000, where the
    // panel gets 440. With the flag set, the same 960 gives 680.
    EXPECT_EQ(SaleDetailScreen::sidePanelWidth(960, false), 345);
    EXPECT_EQ(SaleDetailScreen::sidePanelWidth(2000, false), 440);
    EXPECT_EQ(SaleDetailScreen::sidePanelWidth(960, true), 680);
}

TEST_F(SalesValues, ContactAddressesCarryTheValueAsTheirPathOnly) {
    // Read as part of a URL, the question mark would start a query and its cc would add a
    // recipient to the mail. Kept in the path, it is just odd text in the address.
    const QUrl mail = SaleDetailScreen::contactUrl("mailto", "ana@example.test?cc=boss@example.test&body=x");
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_TRUE(mail.query().isEmpty());
    EXPECT_EQ(mail.path(), "ana@example.test?cc=boss@example.test&body=x");
    const QUrl tel = SaleDetailScreen::contactUrl("tel", " +33 6 70 00 00 01 ");
    // Outer spaces are trimmed, while those between the digits stay and are encoded as %20.
    EXPECT_EQ(tel.toString(QUrl::FullyEncoded), "tel:+33%206%2070%2000%2000%2001");
    EXPECT_TRUE(SaleDetailScreen::contactUrl("tel", "1#2").fragment().isEmpty());
}

TEST_F(SalesValues, ReturnMethodsAndQuantities) {
    struct MethodCase {
        QJsonObject data;
        QStringList offered;
        QString chosen;
    };
    // A missing list and an empty one both fall back to cash. Cash is preselected wherever it
    // stands in the list; without it the first method is.
    const MethodCase methods[] = {
        {{}, {"cash"}, "cash"},
        {{{"refund_methods", QJsonArray{}}}, {"cash"}, "cash"},
        {{{"refund_methods", QJsonArray{"card", "store_credit"}}}, {"card", "store_credit"}, "card"},
        {{{"refund_methods", QJsonArray{"store_credit", "cash"}}}, {"store_credit", "cash"}, "cash"},
    };
    for (const MethodCase& m : methods) {
        EXPECT_EQ(SaleReturnFormSheet::offeredMethods(m.data), m.offered);
        EXPECT_EQ(SaleReturnFormSheet::initialMethod(m.offered), m.chosen);
    }
    // Steps of one within 0 .. remaining; a line with nothing left stays at 0.
    struct QtyCase {
        double value, remaining, kept;
    };
    // The limit itself must not go below zero: with -2 remaining, a plain minimum would keep -2,
    // but the result has to be 0. A fraction within the range, such as 1.5 of 2.5, is not rounded.
    const QtyCase quantities[] = {{3.5, 2.5, 2.5}, {1.5, 2.5, 1.5}, {2.5 + 1, 2.5, 2.5}, {-1, 2.5, 0}, {1, 0, 0}, {1, -2, 0}, {0, -2, 0}};
    for (const QtyCase& q : quantities) {
        SCOPED_TRACE(q.value);
        EXPECT_DOUBLE_EQ(SaleReturnFormSheet::clampQuantity(q.value, q.remaining), q.kept);
    }
    // The second line carries its id and price as text, and must still match the numeric key 5 in
    // the quantities.
    const QList<QJsonObject> lines{{{"sale_item_id", 4}, {"unit_refund", 8.9}}, {{"sale_item_id", "5"}, {"unit_refund", "2"}}};
    const QMap<qint64, double> qty{{4, 2}, {5, 0}};
    // 2 x 8.9 for the first line plus 0 x 2 for the second.
    EXPECT_DOUBLE_EQ(SaleReturnFormSheet::refundPreview(lines, qty, "card"), 17.8);
    EXPECT_DOUBLE_EQ(SaleReturnFormSheet::refundPreview(lines, qty, "no_refund"), 0);
    // A line with quantity zero is left out of the payload, so one item remains out of two.
    const auto items = SaleReturnFormSheet::payloadItems(lines, qty);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first(), (QJsonObject{{"sale_item_id", 4}, {"quantity", 2.0}}));
    language("fr_FR");
    // Without a symbol there is no trailing space either.
    EXPECT_EQ(SaleReturnFormSheet::fmt(12.5, QString()), "12,50");
    EXPECT_EQ(SaleReturnFormSheet::fmt(0, "€"), "0,00 €");
    language("en_US");
    // Unlike the card's money, this one follows the language: a dot in English and a comma in
    // French.
    EXPECT_EQ(SaleReturnFormSheet::fmt(12.5, "€"), "12.50 €");
    EXPECT_EQ(SaleReturnFormSheet::refundLabel("store_credit"), "Store credit");
    EXPECT_EQ(SaleReturnFormSheet::refundLabel("voucher"), "Voucher"); // an ordinary payment method
}

} // namespace
