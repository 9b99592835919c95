// The status table: a stored code becomes a label and a tone, the tone's
// roles come from the theme, and the backend's own label wins.
#include "support/language_texts.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "core/locale/locale_controller.h"
#include "support/test_environment.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
// Checks how a stored status code turns into a label and a tone, then how the label follows the
// interface language and how each tone maps to theme roles. The first two tests read one shared
// table of three invoice codes; the last calls toneRoles without a table. The environment is reset
// around each test because the language test changes the LocaleController singleton, which would
// otherwise stay on Turkish for whatever runs next. French labels are expected until a test
// switches the language.
class StatusTableTest : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
};

// Built on the first call and then shared, so a label cannot be fixed at construction: the same
// object has to answer "Brouillon", then "Draft". "overdue" carries no text so that the fallback
// to the code can be tested.
const StatusTable& invoiceStatusTable() {
    static const StatusTable t{{{"paid", Tone::success, testTr3(u"Paid", u"Payée", u"Ödendi")},
                                {"overdue", Tone::danger},
                                {"draft", Tone::neutral, testTr3(u"Draft", u"Brouillon", u"Taslak")}},
                               Tone::info};
    return t;
}
} // namespace

TEST_F(StatusTableTest, CodesBecomeLabelsAndTonesWithTheSentLabelFirst) {
    struct Case {
        const char* code;
        const char* sent;
        Tone tone;
        const char* label;
    };
    const StatusTable& t = invoiceStatusTable();
    // A sent label made only of spaces counts as none: "paid" with three spaces still reads
    // "Payée", while "Réglée" replaces it.
    for (const Case& c : {Case{"paid", "", Tone::success, "Payée"}, Case{"paid", "Réglée", Tone::success, "Réglée"},
                          Case{"paid", "   ", Tone::success, "Payée"}, Case{"overdue", "", Tone::danger, "overdue"},
                          Case{"overdue", "En retard", Tone::danger, "En retard"},
                          // A code the table does not know: its fallback tone, shown as stored.
                          Case{"refunded", "", Tone::info, "refunded"}, Case{"", "", Tone::info, ""},
                          // Codes are matched exactly: a stored "PAID" is another code.
                          Case{"PAID", "", Tone::info, "PAID"}}) {
        const Status s = t.status(QString::fromUtf8(c.code), QString::fromUtf8(c.sent));
        EXPECT_EQ(s.tone, c.tone) << c.code << " / " << c.sent;
        EXPECT_EQ(s.label, QString::fromUtf8(c.label)) << c.code << " / " << c.sent;
    }
    EXPECT_TRUE(t.contains(u"draft"));
    EXPECT_FALSE(t.contains(u"refunded"));
}

TEST_F(StatusTableTest, KnownLabelsFollowTheInterfaceLanguage) {
    const StatusTable& t = invoiceStatusTable();
    EXPECT_EQ(t.label(u"draft"), "Brouillon");
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    EXPECT_EQ(t.label(u"draft"), "Draft");
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    EXPECT_EQ(t.label(u"paid"), QString::fromUtf8("Ödendi"));
    EXPECT_EQ(t.label(u"overdue"), "overdue") << "no known label: the code in every language";
}

TEST_F(StatusTableTest, EveryToneHasItsOwnThemeRoles) {
    using R = CorvantaRole;
    const QList<Tone> tones{Tone::neutral, Tone::accent, Tone::success, Tone::warning,
                            Tone::caution, Tone::danger, Tone::info};
    // A set drops duplicates, so a foreground shared by two of the seven tones would leave six
    // entries.
    QSet<QRgb> fgs;
    for (Tone tone : tones) {
        const ToneRoles r = toneRoles(tone);
        EXPECT_NE(r.fg, r.bg);
        fgs.insert(r.fg);
    }
    EXPECT_EQ(fgs.size(), tones.size()) << "two tones would read as one";
    EXPECT_EQ(toneRoles(Tone::danger).fg, R::statusDangerFg);
    EXPECT_EQ(toneRoles(Tone::caution).bg, R::statusCautionBg);
    EXPECT_EQ(toneRoles(Tone::neutral).fg, R::statusNeutralFg);
}
