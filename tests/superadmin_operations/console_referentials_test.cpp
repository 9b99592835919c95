/*
 * Checks the screen and form that manage currencies, countries, exchange rates and tax rates. The
 * form's static functions are tested along the path of an entry: starting values from a row or
 * from defaults, checks on the typed text, then the typed payload to send. The widget tests use a
 * scripted backend and follow tabs, row actions and a submitted form through to the recorded
 * requests. Answers must be registered before the action that needs them, and results are waited
 * for because requests are asynchronous.
 */
#include "superadmin/platform_fixture.h"
#include "superadmin/pages/operations/platform_referentials_screen.h"
#include "superadmin/pages/operations/referential_form_sheet.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"
#include "app/kit/form_sheet.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

namespace {
using V = ReferentialFormSheet::Values;

TEST(ReferentialForm, ChecksRefuseWhatWouldGoOutAsASilentDefault) {
    // One line of the table: the kind, whether a row is being created or edited, the typed texts,
    // and the expected message. No message means the entry is accepted.
    struct Case { ReferentialKind kind; bool creating; V values; std::optional<QString> problem; };
    const V currency{{"code", "EU"}, {"name", "Euro"}, {"decimal_places", "2"}, {"exchange_rate", "1"}};
    V words = currency;
    // Decimal places must be a whole number. Without the check, text such as "2.5" could end up as
    // a default the user never typed.
    words["decimal_places"] = "2.5";
    V badRate = currency;
    badRate["exchange_rate"] = "un";
    // A comma is accepted as the decimal mark, so "655,957" is a valid rate.
    const V fx{{"from_currency_id", "1"}, {"to_currency_id", "2"}, {"rate", "655,957"}, {"effective_date", "2026-05-21"}};
    V sameFx = fx;
    sameFx["to_currency_id"] = "1";
    V zeroFx = fx;
    zeroFx["rate"] = "0";
    const V tax{{"country_id", "3"}, {"name", "TVA"}, {"rate", "20"}};
    V bigTax = tax;
    bigTax["rate"] = "120";
    V wordTax = tax;
    wordTax["rate"] = "vingt";
    // The flag after the kind matters for codes: they are required on creation only. The edited
    // currency has no code and is refused for its blank name, and the edited country has none
    // either and is refused for its tax of 101.
    const QList<Case> cases{
        {ReferentialKind::currency, true, currency, std::nullopt},
        {ReferentialKind::currency, true, V{{"code", "E"}, {"name", "Euro"}}, QStringLiteral("Code ISO requis (ex. EUR)")},
        {ReferentialKind::currency, false, V{{"name", " "}}, QStringLiteral("Nom requis")},
        {ReferentialKind::currency, true, words, QStringLiteral("Décimales invalides")},
        {ReferentialKind::currency, true, badRate, QStringLiteral("Taux de référence invalide")},
        {ReferentialKind::country, true, V{{"code", "F"}, {"name", "France"}}, QStringLiteral("Code pays requis")},
        {ReferentialKind::country, false, V{{"name", "France"}, {"tax_rate", "101"}}, QStringLiteral("TVA invalide (0 à 100)")},
        {ReferentialKind::exchangeRate, true, fx, std::nullopt},
        {ReferentialKind::exchangeRate, true, sameFx, QStringLiteral("Devises source et cible distinctes")},
        {ReferentialKind::exchangeRate, true, zeroFx, QStringLiteral("Taux invalide")},
        {ReferentialKind::taxRate, true, V{{"name", "TVA"}, {"rate", "20"}}, QStringLiteral("Pays requis")},
        {ReferentialKind::taxRate, true, bigTax, QStringLiteral("Taux invalide (0 à 100)")},
        {ReferentialKind::taxRate, true, wordTax, QStringLiteral("Taux invalide (0 à 100)")},
        {ReferentialKind::taxRate, true, tax, std::nullopt}};
    // The index printed on failure counts from 0, so "case 3" is the currency with "2.5" decimal
    // places.
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ReferentialFormSheet::check(cases[i].kind, cases[i].creating, cases[i].values), cases[i].problem) << "case " << i;
}

TEST(ReferentialForm, PayloadsReadCommasUpperCaseCodesAndFallBackOnBlankTexts) {
    const QJsonObject currency = ReferentialFormSheet::fields(
        ReferentialKind::currency, true,
        V{{"code", "xof"}, {"name", " Franc CFA "}, {"symbol", " "}, {"decimal_places", "0"}, {"thousands_separator", "  "},
          {"decimal_separator", ""}, {"exchange_rate", "0,5"}, {"is_default", "0"}},
        {});
    // Codes are upper-cased and names trimmed. A blank symbol takes the code, giving XOF, and
    // blank separators become a comma for thousands and a point for decimals. "0,5" is sent as the
    // number 0.5 and the flag "0" as false.
    EXPECT_EQ(currency, (QJsonObject{{"code", "XOF"}, {"name", "Franc CFA"}, {"symbol", "XOF"}, {"decimal_places", 0},
                                     {"thousands_separator", ","}, {"decimal_separator", "."}, {"exchange_rate", 0.5},
                                     {"is_default", false}}));
    // An edit sends no code, and an empty symbol falls back on the row's code.
    const QJsonObject edited = ReferentialFormSheet::fields(ReferentialKind::currency, false, V{{"name", "Euro"}, {"exchange_rate", "1"}},
                                                            QJsonObject{{"code", "EUR"}});
    EXPECT_FALSE(edited.contains("code"));
    EXPECT_EQ(edited["symbol"].toString(), "EUR");
    const QJsonObject fx = ReferentialFormSheet::fields(
        ReferentialKind::exchangeRate, true, V{{"from_currency_id", "1"}, {"to_currency_id", "4"}, {"rate", "655,957"},
                                               {"effective_date", " 2026-05-21 "}, {"source", ""}}, {});
    // Ids and rate leave as numbers although the form holds texts, the date is trimmed, and an
    // empty source becomes "manual".
    EXPECT_EQ(fx, (QJsonObject{{"from_currency_id", 1}, {"to_currency_id", 4}, {"rate", 655.957},
                               {"effective_date", "2026-05-21"}, {"source", "manual"}}));
    const QJsonObject country = ReferentialFormSheet::fields(ReferentialKind::country, true,
                                                             V{{"code", "sn"}, {"name", "Sénégal"}, {"tax_rate", "18"}, {"is_active", "1"}}, {});
    // isNull() is false for a key that is absent, so this demands that an unset currency be sent
    // as an explicit null.
    EXPECT_TRUE(country["currency_id"].isNull());
    EXPECT_EQ(country["code"].toString(), "SN");
}

TEST(ReferentialForm, AnEditStartsFromTheRowAndANewRateFromToday) {
    // The last argument is today's date, passed in so the result does not depend on the clock. A
    // new rate starts from it.
    const V fresh = ReferentialFormSheet::initialValues(ReferentialKind::exchangeRate, std::nullopt, "2026-12-15");
    EXPECT_EQ(fresh["effective_date"], "2026-12-15");
    EXPECT_EQ(fresh["source"], "manual");
    const V country = ReferentialFormSheet::initialValues(ReferentialKind::country, QJsonObject{{"code", "FR"}, {"name", "France"}}, "x");
    EXPECT_EQ(country["is_active"], "0"); // an absent flag starts off
    EXPECT_EQ(country["tax_rate"], "0");
    // The row's own date wins over the "x" passed as today, and its time part is cut off so that
    // only the day is edited.
    const V rate = ReferentialFormSheet::initialValues(ReferentialKind::exchangeRate,
                                                       QJsonObject{{"effective_date", "2026-05-21 00:00:00"}, {"rate", 1.5}}, "x");
    EXPECT_EQ(rate["effective_date"], "2026-05-21");
    EXPECT_EQ(rate["rate"], "1.5");
}

TEST(ReferentialCards, DeleteMessagesAndCardsFollowTheKind) {
    // The country message warns about linked taxes because deleting a country removes them too. An
    // exchange rate has no such effect and is named by its two codes.
    EXPECT_EQ(PlatformReferentialsScreen::deleteMessage(ReferentialKind::country, QJsonObject{{"name", "Maroc"}}),
              "Supprimer le pays Maroc ? Les taxes liées seront aussi supprimées.");
    EXPECT_EQ(PlatformReferentialsScreen::deleteMessage(ReferentialKind::exchangeRate, QJsonObject{{"from_code", "EUR"}, {"to_code", "USD"}}),
              "Supprimer le taux EUR → USD ?");
    const RowCard noSymbol = PlatformReferentialsScreen::card(ReferentialKind::currency, QJsonObject{{"code", "XOF"}, {"is_default", true}});
    // A currency without a symbol shows the generic currency sign. As it is already the default,
    // its card must not offer to make it so again.
    EXPECT_EQ(noSymbol.initials, "¤");
    EXPECT_EQ(noSymbol.status.label, "Par défaut");
    for (const CardAction& a : noSymbol.actions) EXPECT_NE(a.key, "set_default");
}

// Signs an operator in before each test, after the base fixture is ready.
class ReferentialsWidgets : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
    }
};

TEST_F(ReferentialsWidgets, ATabAsksForItsResourceWithTheSearchAndADoubleToggleSendsOnce) {
    const QJsonObject country{{"id", 5}, {"code", "MA"}, {"name", "Maroc"}, {"is_active", false}};
    backend.on("GET", "/api/platform-referentials.php",
               ok(QJsonObject{{"items", QJsonArray{country}}, {"stats", QJsonObject{{"countries_count", 6}, {"countries_active", 5}}}}));
    PlatformReferentialsScreen screen;
    screen.resize(1000, 700);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    screen.list()->setSearchText("  ma ");
    // Changing tab keeps the search text, sends it trimmed as q=ma and asks for page 1 of the new
    // resource.
    screen.setKind(ReferentialKind::country);
    QTRY_COMPARE_WITH_TIMEOUT(platformRawQuery(backend.last()), QByteArray("resource=countries&page=1&per_page=30&q=ma"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    // The answer is delayed on purpose so that the second toggle arrives while the first is still
    // under way. With an immediate answer the guard against double sending might not be exercised.
    backend.on("POST", "/api/platform-referentials.php", FakeResponse::json(QJsonObject{{"success", true}}).after(200));
    // This counts reads and writes to the path together, so it is taken once the list has loaded;
    // the toggle then adds one post and one reload, hence the wait for two more.
    const int before = backend.countOf("/api/platform-referentials.php");
    screen.runAction(country, "toggle_active");
    screen.runAction(country, "toggle_active");
    // The post, then the reload it asks for.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/platform-referentials.php") >= before + 2, 5000);
    // A second post would switch the country back to its former state, so exactly one must have
    // been sent.
    int posts = 0;
    for (const RecordedRequest& r : backend.requests())
        if (r.method == "POST") {
            ++posts;
            EXPECT_EQ(r.json(), (QJsonObject{{"action", "toggle_active"}, {"id", 5}, {"resource", "countries"}}));
        }
    EXPECT_EQ(posts, 1);
}

} // namespace

TEST_F(ReferentialsWidgets, TheHeroAddButtonIsReadable) {
    backend.on("GET", "/api/platform-referentials.php", ok(QJsonObject{{"items", QJsonArray{}}, {"stats", QJsonObject{}}}));
    PlatformReferentialsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    auto* add = screen.findChild<QPushButton*>("referentialsAdd");
    ASSERT_NE(add, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(add->isVisible(), 5000);
    // The button is measured against white, the colour its text is read in; more than half of the
    // measured share must contrast with it.
    EXPECT_GT(contrastShareAcross(add, Qt::white), 0.5);
    saveScreenshot(screen.findChild<QWidget*>("referentialsHero"), "console_referentials_hero");
}

TEST_F(ReferentialsWidgets, ATaxRateSaysUnderItsFieldWhenItIsOutOfRangeAndTakesACommaDecimal) {
    backend.on("POST", "/api/platform-referentials.php", FakeResponse::json(QJsonObject{{"success", true}}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    const QJsonObject options{{"countries", QJsonArray{QJsonObject{{"id", 3}, {"code", "FR"}, {"name", "France"}}}}};
    // Passing no row opens the form for a creation, and the options supply the countries that can
    // be chosen.
    ReferentialFormSheet::open(&host, ReferentialKind::taxRate, options, std::nullopt, [](std::optional<bool>) {});
    FormSheet* sheet = nullptr;
    // The sheet is searched from the host's window, and the search is repeated until the sheet
    // exists.
    QTRY_VERIFY_WITH_TIMEOUT((sheet = host.window()->findChild<FormSheet*>()) != nullptr, 5000);
    // Country and name are filled in validly first, so the rate is the only field left that can
    // block the submission.
    sheet->setValue("country_id", 3);
    auto* name = sheet->findChild<QLineEdit*>("referentialForm_name");
    auto* rate = sheet->findChild<QLineEdit*>("referentialForm_rate");
    ASSERT_TRUE(name && rate);
    QTest::keyClicks(name, "TVA 2");
    auto* submit = sheet->findChild<QPushButton*>("referentialFormSubmit");
    // Counts the writes recorded so far; each comparison adds 1 for a POST and 0 otherwise.
    const auto posts = [&] {
        int n = 0;
        for (const RecordedRequest& r : backend.requests()) n += r.method == "POST";
        return n;
    };
    // Covers a number above 100, a word and an empty field. Each must show its message under the
    // field and send nothing, so the count stays at 0 through all three rounds.
    for (const char* wrong : {"120", "vingt", ""}) {
        SCOPED_TRACE(wrong);
        rate->setText(QString::fromUtf8(wrong));
        submit->click();
        // Lets pending events run, so that the message can appear and a request sent by mistake
        // has a chance to be recorded.
        QApplication::processEvents();
        auto* error = sheet->findChild<QWidget*>("referentialForm_rateError");
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible()) << "said under the field";
        EXPECT_EQ(posts(), 0);
    }
    // The same open form is corrected and sent again, which also shows that earlier refusals do
    // not block a valid entry.
    rate->setText("5,5");
    submit->click();
    QTRY_COMPARE_WITH_TIMEOUT(posts(), 1, 5000);
    // "5,5" must leave as the number 5.5, and the chosen country as the number 3.
    for (const RecordedRequest& r : backend.requests())
        if (r.method == "POST") {
            EXPECT_EQ(r.json().value("rate").toDouble(), 5.5);
            EXPECT_EQ(r.json().value("country_id").toInt(), 3);
        }
}
