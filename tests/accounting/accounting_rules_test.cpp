// The accounting vocabulary and the rule that keeps an unbalanced entry out of the books.
#include "app/pages/accounting/accounting_labels.h"
#include "app/pages/accounting/expense_labels.h"
#include "app/pages/accounting/journal_entry_lines.h"
#include "core/locale/locale_controller.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// LocaleController is one shared instance, so a language chosen in one test would carry over into
// the next. TearDown also runs after a failed ASSERT, which is why the return to en_US sits here
// and not at the end of each test.
struct LabelsLanguage : ::testing::Test {
    void TearDown() override { LocaleController::instance().setFromApiCode("en_US", false); }
};
} // namespace

TEST_F(LabelsLanguage, LabelsFollowTheLanguageAndFallBackOnTheCode) {
    LocaleController::instance().setFromApiCode("fr_FR", false);
    const AppLocalizations& fr = AppLocalizations::current();
    EXPECT_EQ(AccountingLabels::accountTypeLabel(fr, QStringLiteral("asset")), "Actif");
    // The lookup is case-sensitive: "asset" is translated, while "Asset" matches no key and comes
    // back unchanged.
    EXPECT_EQ(AccountingLabels::accountTypeLabel(fr, QStringLiteral("Asset")), "Asset");
    EXPECT_EQ(AccountingLabels::accountTypeLabel(fr, std::nullopt), "—");
    LocaleController::instance().setFromApiCode("tr_TR", false);
    const AppLocalizations& tr = AppLocalizations::current();
    EXPECT_EQ(AccountingLabels::statusLabel(tr, QStringLiteral("posted")), "Gönderildi");
    EXPECT_EQ(AccountingLabels::statusLabel(tr, std::nullopt), "—");
    // Null and empty text differ here: null gives the dash, empty text stays empty.
    EXPECT_EQ(AccountingLabels::statusLabel(tr, QString()), QString()) << "the All row is never an entry's label";
    EXPECT_EQ(AccountingLabels::entryStatuses(tr).size(), 4);
    // The count of 4 above includes this first pair, whose key is empty.
    EXPECT_TRUE(AccountingLabels::entryStatuses(tr).first().first.isEmpty());
    EXPECT_EQ(AccountingLabels::journalTypes(tr).size(), 6);
    // An unknown type shares the colour of "general". Comparing the two calls leaves the colour
    // itself free to change.
    EXPECT_EQ(AccountingLabels::journalColor(QStringLiteral("general")), AccountingLabels::journalColor(QStringLiteral("zzz")));
    EXPECT_EQ(AccountingLabels::accountTypeColor(std::nullopt), 0xFF64748Bu);
}

TEST(AccountingLabelsAccount, PickerLabelTrimsMissingParts) {
    EXPECT_EQ(AccountingLabels::accountLabel(QJsonObject{{"code", "512"}, {"name", "Banque"}}), "512 — Banque");
    // Blanks are trimmed off the ends but the dash stays: a missing code leaves "— Banque", and
    // with both parts missing the dash stands alone.
    EXPECT_EQ(AccountingLabels::accountLabel(QJsonObject{{"name", "Banque"}}), "— Banque");
    EXPECT_EQ(AccountingLabels::accountLabel(QJsonObject{}), "—");
}

TEST(JournalEntryLines, SimpleEntryOfTwelveFiftyWithACommaGivesTwoBalancedLines) {
    // The simple input is the amount, the debited account, then the credited one. "12,50" must
    // come out as the number 12.5, and the padded description as "x" on both lines.
    const JournalLinesResult r = JournalEntryLines::build(false, {QStringLiteral("12,50"), 4, 7}, {}, QStringLiteral(" x "));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines[0].toObject(), (QJsonObject{{"account_id", 4}, {"debit", 12.5}, {"credit", 0}, {"description", "x"}}));
    EXPECT_EQ(r.lines[1].toObject(), (QJsonObject{{"account_id", 7}, {"debit", 0}, {"credit", 12.5}, {"description", "x"}}));
}

TEST(JournalEntryLines, OnlyBalancedEntriesFromTheVisibleModeAreSent) {
    // Each row holds an account id, the debit text, the credit text and a last text left empty
    // here. Simple input is left at its defaults where the rows alone matter.
    struct Case {
        const char* name;
        bool multi;
        JournalSimpleInput simple;
        QList<JournalLineInput> rows;
        bool sent;
    };
    // In binary doubles 0.1 + 0.2 is not exactly 0.3, so comparing raw sums would refuse the cents
    // case, while 10.01 against 10 shows that the tolerance must stay below one cent. The negative
    // case (-5 against -5) and the two-sided one (10 against 10) do balance, so a check on totals
    // alone would let them through; they need a rule for each line.
    const QList<Case> cases{
        {"100 against 90 is refused", true, {}, {{1, "100", "", ""}, {2, "", "90", ""}}, false},
        {"100 against 100 is sent", true, {}, {{1, "100", "", ""}, {2, "", "100", ""}}, true},
        {"cents add up exactly", true, {}, {{1, "0.1", "", ""}, {2, "0.2", "", ""}, {3, "", "0,3", ""}}, true},
        {"a difference of one cent is refused", true, {}, {{1, "10.01", "", ""}, {2, "", "10", ""}}, false},
        {"a negative side is refused", true, {}, {{1, "-5", "", ""}, {2, "", "-5", ""}}, false},
        {"both sides on one line are refused", true, {}, {{1, "5", "5", ""}, {2, "5", "5", ""}}, false},
        {"one row in multi-line mode is not turned into the hidden simple entry", true, {"50", 1, 2}, {{1, "50", "", ""}}, false},
        {"an unreadable amount is refused", false, {"abc", 1, 2}, {}, false},
        {"a zero amount is refused", false, {"0", 1, 2}, {}, false},
        {"a missing account is refused", false, {"10", 0, 2}, {}, false},
    };
    for (const Case& c : cases) {
        const JournalLinesResult r = JournalEntryLines::build(c.multi, c.simple, c.rows, {});
        EXPECT_EQ(r.error.isEmpty(), c.sent) << c.name;
        // A refusal must leave no lines behind, so a caller that overlooks the error has nothing
        // to send.
        if (!c.sent) EXPECT_TRUE(r.lines.isEmpty()) << c.name;
    }
}

TEST_F(LabelsLanguage, ExpenseCategoriesAreKeyedByTheirFrenchText) {
    // The list holds French text whatever the interface language, because that text is the key;
    // translation happens in categoryLabel.
    EXPECT_EQ(ExpenseLabels::categories().size(), 11);
    EXPECT_EQ(ExpenseLabels::categories().last(), "Autre");
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(ExpenseLabels::categoryLabel(AppLocalizations::current(), QStringLiteral("Électricité & eau")), "Electricity & water");
    EXPECT_EQ(ExpenseLabels::categoryLabel(AppLocalizations::current(), QStringLiteral("électricité & eau")), "électricité & eau")
        << "keys are exact texts";
    EXPECT_EQ(ExpenseLabels::categoryColor(QStringLiteral("Taxes & fiscalité")), 0xFFDC2626u);
    // A category with no colour of its own gets the same fallback that accountTypeColor gives for
    // null.
    EXPECT_EQ(ExpenseLabels::categoryColor(QStringLiteral("Cadeaux clients")), 0xFF64748Bu);
}
