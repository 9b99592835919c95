// The reports' pure functions and labels.
#include "app/pages/reports/reports_labels.h"
#include "core/locale/locale_controller.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Checks how ReportsLabels turns filters, statuses, margins and stored times into what the reports
// display. Period labels and presets are worked out from their arguments alone, with the current
// day passed in so results don't depend on the clock. The status and payment method labels also
// depend on the language held by the LocaleController singleton, so a language is set before they
// are compared, and it stays set for whatever runs next. A recurring rule is that a code with no
// label comes back as it was sent, so an unexpected status still shows something readable.
TEST(ReportsLabels, PeriodLabel) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "", "Toute la période"},
        {"2026-01-01", "2026-01-31", "2026-01-01 → 2026-01-31"},
        {"", "2026-01-31", "Jusqu'au 2026-01-31"},
        {"2026-01-01", "", "Depuis 2026-01-01"},
    };
    for (const auto& [from, to, label] : cases) {
        ReportsFilters f;
        f.dateFrom = QString::fromLatin1(from);
        f.dateTo = QString::fromLatin1(to);
        // The expected label goes through fromUtf8 because accents and the arrow lie outside
        // ASCII; the dates are plain digits, so Latin-1 is enough for them.
        EXPECT_EQ(ReportsLabels::periodLabel(f), QString::fromUtf8(label));
    }
}

// Going back 7 × 24 hours from midnight on 30 March would land at 23:00 on 22 March in a zone that
// had just lost an hour, one date too early.
TEST(ReportsLabels, PresetsAreCalendarDays) {
    // The day after the spring change of time: still 7 and 30 calendar days back.
    const QDate today(2026, 3, 30);
    EXPECT_EQ(ReportsLabels::filtersForPreset("7d", today).dateFrom, "2026-03-23");
    // The end date is the current day itself, so "7d" covers eight dates, 23 to 30 March, both
    // included.
    EXPECT_EQ(ReportsLabels::filtersForPreset("7d", today).dateTo, "2026-03-30");
    // March gives 29 days back to the 1st, and the thirtieth falls on 28 February, 2026 not being
    // a leap year.
    EXPECT_EQ(ReportsLabels::filtersForPreset("30d", today).dateFrom, "2026-02-28");
    // On the first of a month the range shrinks to a single day, with the start equal to the end
    // and not in the month before.
    EXPECT_EQ(ReportsLabels::filtersForPreset("month", QDate(2026, 5, 1)).dateFrom, "2026-05-01");
    EXPECT_EQ(ReportsLabels::filtersForPreset("month", QDate(2026, 5, 1)).dateTo, "2026-05-01");
    // An unknown key behaves like "all" and leaves the dates open; "custom" gives none either,
    // since a preset has no dates of its own to offer there.
    for (const char* key : {"all", "custom", "nope"}) {
        const ReportsFilters f = ReportsLabels::filtersForPreset(key, today);
        EXPECT_TRUE(f.dateFrom.isEmpty() && f.dateTo.isEmpty()) << key;
        // A preset comes back with no shop, so a caller that wants to keep the chosen shop has to
        // put it back.
        EXPECT_EQ(f.shopId, 0);
    }
}

TEST(ReportsLabels, TonesMarginsAndLabels) {
    const std::pair<const char*, Tone> tones[] = {
        {"PAID", Tone::success},    {"completed", Tone::success}, {"partial", Tone::warning},
        {"pending", Tone::warning}, {"overdue", Tone::danger},    {"cancelled", Tone::danger},
        {"refunded", Tone::neutral}, {"", Tone::neutral}};
    // "PAID" in capitals must still be a success, and a status outside the known ones falls back
    // to neutral.
    for (const auto& [status, tone] : tones) EXPECT_EQ(ReportsLabels::paymentStatusTone(QString::fromLatin1(status)), tone) << status;
    EXPECT_EQ(ReportsLabels::paymentStatusTone(std::nullopt), Tone::neutral);
    // A zero base gives 0 instead of a division by zero.
    EXPECT_EQ(ReportsLabels::marginPercent(100, 0), 0);
    // 1500 over 100 would be 1500 %, held at 999; the next line checks the same limit below zero.
    EXPECT_EQ(ReportsLabels::marginPercent(1500, 100), 999);
    EXPECT_EQ(ReportsLabels::marginPercent(-5000, 100), -999);

    LocaleController::instance().setFromApiCode("fr_FR", false);
    EXPECT_EQ(ReportsLabels::invoiceStatus("draft"), "Brouillon");
    // Invoice statuses are matched with their case. French makes this visible: a match would read
    // "Brouillon", whereas in English both outcomes look alike.
    EXPECT_EQ(ReportsLabels::invoiceStatus("Draft"), "Draft");
    EXPECT_EQ(ReportsLabels::invoiceStatus(""), "—");
    EXPECT_EQ(ReportsLabels::paymentMethodLabel("cash"), "Espèces");
    EXPECT_EQ(ReportsLabels::paymentMethodLabel("card"), "Carte");
    EXPECT_EQ(ReportsLabels::paymentMethodLabel("credit"), "credit");
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(ReportsLabels::paymentStatusLabel(QStringLiteral("PAID")), "Paid");
    EXPECT_EQ(ReportsLabels::paymentStatusLabel(QStringLiteral("refunded")), "refunded");
    EXPECT_EQ(ReportsLabels::paymentStatusLabel(std::nullopt), "—");
    // A null QString is still a value inside the optional, so it gives an empty text, unlike
    // nullopt just above, which gives the dash.
    EXPECT_EQ(ReportsLabels::paymentStatusLabel(QString()), "");
    // A purchase's stored status reads as its label in the interface's language.
    EXPECT_EQ(ReportsLabels::purchaseStatus(QStringLiteral("received")).label, "Received");
    EXPECT_EQ(ReportsLabels::purchaseStatus(QStringLiteral("received")).tone, Tone::info);
    EXPECT_EQ(ReportsLabels::purchaseStatus(QStringLiteral("returned")).label, "returned");
    EXPECT_EQ(ReportsLabels::purchaseStatus(QJsonValue()).label, "—");
    EXPECT_EQ(ReportsLabels::purchaseStatus(QJsonValue(3)).label, "3") << "a status sent as a number reads as its text";
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(ReportsLabels::purchaseStatus(QStringLiteral("partial")).label,
              QCoreApplication::translate("PurchasesFormat", "Partiel"));
    // translate returns its source text when no translation is found, so the check above would
    // also pass without Turkish loaded; this one rules that out.
    EXPECT_NE(ReportsLabels::purchaseStatus(QStringLiteral("partial")).label, "Partiel");
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(ReportsLabels::dateTime(QStringLiteral("2026-03-05 14:07:00")), "05/03/2026 · 14:07");
    // A date without a time is read as midnight.
    EXPECT_EQ(ReportsLabels::dateTime(QStringLiteral("2026-03-05")), "05/03/2026 · 00:00");
    // The trailing Z causes no shift to local time: 14:07 stays 14:07.
    EXPECT_EQ(ReportsLabels::dateTime(QStringLiteral("2026-03-05T14:07:00Z")), "05/03/2026 · 14:07");
    // Text that can't be read as a date is shown as it came.
    EXPECT_EQ(ReportsLabels::dateTime(QStringLiteral("hier")), "hier");
    EXPECT_EQ(ReportsLabels::dateTime(QString()), "—");
}

// The invoice and payment status labels in the three languages, as the system words them.
TEST(ReportsLabels, StatusLabelsInEachLanguage) {
    struct Case {
        const char* status;
        bool invoice; // else a sale's payment status
        const char* fr;
        const char* en;
        const char* tr;
    };
    // Invoice and payment wordings differ in French ("Payé" against "Payée", "Partiel" against
    // "Partielle"), so the same code appears once for each function.
    const Case cases[] = {
        {"draft", true, "Brouillon", "Draft", "Taslak"},
        {"sent", true, "Envoyé", "Sent", "Gönderildi"},
        {"viewed", true, "Vu", "Viewed", "Görüntülendi"},
        {"paid", true, "Payé", "Paid", "Ücretli"},
        {"partial", true, "Partiel", "Partial", "Kısmi"},
        {"overdue", true, "En retard", "Overdue", "vadesi geçmiş"},
        {"cancelled", true, "Annulé", "Cancelled", "İptal edildi"},
        {"Draft", true, "Draft", "Draft", "Draft"},
        {"", true, "—", "—", "—"},
        {"PAID", false, "Payée", "Paid", "Ücretli"},
        {"unpaid", false, "Impayée", "Unpaid", "ödenmemiş"},
        {"partial", false, "Partielle", "Partial", "Kısmi"},
        {"pending", false, "En attente", "Pending", "Beklemede"},
        {"completed", false, "Terminée", "Completed", "Tamamlandı"},
        {"cancelled", false, "Annulée", "Cancelled", "İptal edildi"},
        {"Refunded", false, "Refunded", "Refunded", "Refunded"},
    };
    // Each language is paired with a pointer to the matching member of Case, and c.*text below
    // reads that column, so one loop serves the three languages.
    for (const auto& [code, text] : {std::pair{"fr_FR", &Case::fr}, std::pair{"en_US", &Case::en}, std::pair{"tr_TR", &Case::tr}}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false);
        for (const Case& c : cases) {
            const QString status = QString::fromUtf8(c.status);
            const QString shown = c.invoice ? ReportsLabels::invoiceStatus(status) : ReportsLabels::paymentStatusLabel(status);
            EXPECT_EQ(shown, QString::fromUtf8(c.*text)) << code << " " << c.status;
        }
    }
    // The language outlives the test, so French is put back for tests that compare French texts.
    LocaleController::instance().setFromApiCode("fr_FR", false);
}
