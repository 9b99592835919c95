/*
 * Checks the console's help pages at two levels. The plain tests call static helpers directly:
 * contact rows, link building, form checks and the payload an article form sends. The HelpWidgets
 * tests script a backend answer first, then show the real screen or sheet and wait for its
 * requests and buttons. The role in that answer's stats, or the one handed to the sheet, decides
 * which write buttons appear. Loading is asynchronous, so a test waits for a row, a role or a
 * button before it reads the widgets.
 */
#include "superadmin/platform_fixture.h"
#include "core/config/env_config.h"
#include "superadmin/pages/operations/help_sheets.h"
#include "superadmin/pages/operations/platform_help_screen.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QPushButton>

namespace {

// With no settings the first row still has a value, and the third repeats the second. A
// support_url from the settings replaces the value of the last row, and technical_email gets a row
// of its own, found by key because its position is not fixed here.
TEST(HelpContacts, RowsFallBackOnTheSettingsAndDocsFollowTheSupportPage) {
    const auto rows = HelpContactSheet::rows({});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].title, "Email support");
    EXPECT_FALSE(rows[0].value.isEmpty());
    EXPECT_EQ(rows[1].title, "Site Corvanta");
    EXPECT_EQ(rows[2].value, rows[1].value);
    const auto withUrl = HelpContactSheet::rows(QJsonObject{{"support_url", "https://aide.corvanta.test"},
                                                            {"technical_email", "tech@corvanta.test"}});
    EXPECT_EQ(withUrl.last().value, "https://aide.corvanta.test");
    bool technical = false;
    for (const HelpContactRow& r : withUrl)
        if (r.key == "technical_email") {
            technical = true;
            EXPECT_EQ(r.copyLabel, "Email technique");
        }
    EXPECT_TRUE(technical);
}

TEST(HelpContacts, LinksAreBuiltOnlyFromACheckedAddressNumberOrWebPage) {
    EXPECT_EQ(HelpContactSheet::mailTo(" support@corvanta.test ")->toString(), "mailto:support@corvanta.test");
    // Each address breaks one rule: no @, no dot in the domain, an inner space, or extra text such
    // as ?subject= that would add parts to the mailto link. Only outer spaces are forgiven, as the
    // line above shows.
    for (const char* bad : {"", "support", "a@b", "x@y.fr?subject=hi", "a b@c.fr", "x@y.fr&body=1"})
        EXPECT_FALSE(HelpContactSheet::mailTo(QString::fromUtf8(bad))) << bad;
    // The spaces are dropped and the leading plus is kept, so "+33 1 84 80 00 00" becomes
    // tel:+33184800000.
    EXPECT_EQ(HelpContactSheet::telTo("+33 1 84 80 00 00")->toString(), "tel:+33184800000");
    for (const char* bad : {"", "appelez-nous", "+33;rm"}) EXPECT_FALSE(HelpContactSheet::telTo(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(HelpContactSheet::webPage("https://corvanta.com/support"));
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "ftp://corvanta.com", "corvanta.com", ""})
        EXPECT_FALSE(HelpContactSheet::webPage(QString::fromUtf8(bad))) << bad;
    // An empty address offers no link to open.
    const auto rows = HelpContactSheet::rows(QJsonObject{{"support_email", ""}});
    // A key that is present but empty stays empty; the fallback seen with no settings applies to
    // an absent key.
    EXPECT_EQ(rows[0].value, "");
    EXPECT_FALSE(rows[0].open);
}

TEST(HelpArticleForm, ChecksFieldsAndThePublishedFlag) {
    // The role is judged even when title and content are fine, so a support user gets the role
    // message and not a field message. No value returned means the form may be sent.
    EXPECT_EQ(HelpArticleFormSheet::check("support", "T", "C"), QString("Réservé aux Super Admin"));
    EXPECT_EQ(HelpArticleFormSheet::check("super_admin", "  ", "C"), QString("Titre et contenu requis"));
    EXPECT_EQ(HelpArticleFormSheet::check("super_admin", "T", " "), QString("Titre et contenu requis"));
    EXPECT_FALSE(HelpArticleFormSheet::check("super_admin", "T", "C"));
    // Texts are trimmed and " 7 " becomes the number 7. A blank summary is still sent as an empty
    // string, whereas a blank slug is left out of the payload altogether.
    EXPECT_EQ(HelpArticleFormSheet::fields(" T ", " ", " C ", "faq", " 7 ", true, "  mon-slug "),
              (QJsonObject{{"title", "T"}, {"summary", ""}, {"content", "C"}, {"category", "faq"}, {"sort_order", 7},
                           {"is_published", true}, {"slug", "mon-slug"}}));
    // Unreadable input falls back: "abc" gives sort order 0 and an empty category gives "guide".
    const QJsonObject noSlug = HelpArticleFormSheet::fields("T", "", "C", "", "abc", false, "   ");
    EXPECT_FALSE(noSlug.contains("slug"));
    EXPECT_EQ(noSlug["sort_order"].toInt(), 0);
    EXPECT_EQ(noSlug["category"].toString(), "guide");
    // The published flag may arrive as a boolean, a number or a string, and all three forms must
    // open the form with the same state. A null counts as unpublished.
    for (const QJsonValue v : {QJsonValue(true), QJsonValue(1), QJsonValue("1")}) EXPECT_TRUE(HelpArticleFormSheet::openedPublished(v));
    for (const QJsonValue v : {QJsonValue(false), QJsonValue(0), QJsonValue("0"), QJsonValue()})
        EXPECT_FALSE(HelpArticleFormSheet::openedPublished(v));
}

class HelpWidgets : public PlatformFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before the session is signed in, as signedInAs belongs to it.
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
    }
    // Builds one list answer for a given role. The second category has an empty value on purpose,
    // so a test can check that no tile is made for it.
    static QJsonObject answer(const QString& role) {
        return {{"items", QJsonArray{QJsonObject{{"id", 1}, {"title", "Guide"}, {"category", "guide"}, {"is_published", 1}}}},
                {"stats", QJsonObject{{"current_role", role}, {"articles_total", 2}, {"articles_published", 1}}},
                {"filters", QJsonObject{{"categories", QJsonArray{QJsonObject{{"value", "faq"}, {"label", "FAQ"}},
                                                                 QJsonObject{{"value", ""}, {"label", "Vide"}}}}}}};
    }
};

TEST_F(HelpWidgets, SupportSeesNoNewArticleAndACategoryTileFiltersAndClears) {
    backend.on("GET", "/api/platform-help.php", ok(answer("support")));
    PlatformHelpScreen screen;
    screen.resize(1000, 700);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    // The button exists for support too and is merely hidden, so the test checks visibility and
    // not presence.
    EXPECT_FALSE(screen.findChild<QPushButton*>("platformHelpCreate")->isVisible());
    EXPECT_EQ(PlatformHelpScreen::card(QJsonObject{{"is_published", 1}}).status.label, "Brouillon");
    QPushButton* faq = nullptr;
    // The lookup sits inside the waited condition, so it is repeated until the tile has been built
    // and shown.
    QTRY_VERIFY_WITH_TIMEOUT((faq = screen.findChild<QPushButton*>("platformHelpCategory_faq")) && faq->isVisible(), 5000);
    EXPECT_FALSE(screen.findChild<QPushButton*>("platformHelpCategory_"));
    faq->click();
    QTRY_COMPARE_WITH_TIMEOUT(platformRawQuery(backend.last()), QByteArray("page=1&per_page=30&category=faq"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    // The tile is looked up again after the reload, since the earlier pointer may belong to a
    // widget that has been replaced.
    QTRY_VERIFY_WITH_TIMEOUT((faq = screen.findChild<QPushButton*>("platformHelpCategory_faq")) && faq->isVisible(), 5000);
    faq->click();
    // A second click on the active tile removes the category from the query instead of sending an
    // empty one.
    QTRY_COMPARE_WITH_TIMEOUT(platformRawQuery(backend.last()), QByteArray("page=1&per_page=30"), 5000);
}

TEST_F(HelpWidgets, ASuperAdminGetsNewArticleOnceTheFirstLoadSucceeded) {
    backend.on("GET", "/api/platform-help.php", ok(answer("super_admin")));
    PlatformHelpScreen screen;
    screen.show();
    // The role comes from current_role in the answer, so the screen cannot know it before the
    // first load ends.
    QTRY_VERIFY_WITH_TIMEOUT(screen.isSuperAdmin(), 5000);
    EXPECT_TRUE(screen.findChild<QPushButton*>("platformHelpCreate")->isVisible());
}

TEST_F(HelpWidgets, TheArticleSheetOffersItsWritesToSuperAdministratorsOnly) {
    const QJsonObject article{{"id", 1}, {"title", "Guide"}, {"category", "guide"}, {"is_published", 1},
                              {"content", "Ouvrir la caisse, puis compter le fond."}};
    backend.on("GET", "/api/platform-help.php", ok(QJsonObject{{"article", article}}));
    struct Case {
        const char* role;
        bool writes;
    };
    // Each role gets its own host window, so a button found under it cannot come from the other
    // role's sheet.
    for (const Case& c : {Case{"support", false}, Case{"super_admin", true}}) {
        QWidget host;
        host.resize(1000, 700);
        host.show();
        std::optional<std::optional<bool>> done;
        HelpArticleDetailSheet::open(&host, 1, article, {}, {}, {}, QString::fromLatin1(c.role), {},
                                     [&](std::optional<bool> r) { done = r; });
        QTRY_VERIFY_WITH_TIMEOUT(host.window()->findChild<QPushButton*>("helpArticleCopy") != nullptr, 5000);
        EXPECT_TRUE(host.window()->findChild<QPushButton*>("helpArticleContact")) << c.role;
        // Unlike the list's create button, these are not built at all for a role that may not
        // write, so presence is compared.
        for (const char* name : {"helpArticleEdit", "helpArticleToggle", "helpArticleDelete"})
            EXPECT_EQ(host.window()->findChild<QPushButton*>(name) != nullptr, c.writes) << c.role << " " << name;
        saveScreenshot(&host, QStringLiteral("console_help_article_") + QString::fromLatin1(c.role));
    }
}

} // namespace

namespace {
TEST_F(HelpWidgets, TheHeroButtonsAreReadableAndShowTheirAmpersand) {
    backend.on("GET", "/api/platform-help.php", ok(answer("super_admin")));
    PlatformHelpScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.isSuperAdmin(), 5000);
    auto* contacts = screen.findChild<QPushButton*>("platformHelpContacts");
    auto* create = screen.findChild<QPushButton*>("platformHelpCreate");
    ASSERT_TRUE(contacts && create);
    // Qt reads a single ampersand in a button's text as a shortcut mark, so the check is on the
    // text as displayed and not on the raw string.
    EXPECT_EQ(shownButtonText(contacts->text()), "Support & contacts");
    EXPECT_GT(contrastShareAcross(create, Qt::white), 0.5) << "the new-article button stands out from its white text";
    saveScreenshot(screen.findChild<QWidget*>("platformHelpHero"), "console_help_hero");
    // The whole page as the operator sees it: nothing drawn over the hero's buttons.
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        screen.resize(size);
        // A resize is followed by posted layout events; several rounds let nested layouts settle
        // before the picture is taken and positions are read.
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        saveScreenshot(&screen, QStringLiteral("console_help_page_%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_EQ(layoutFaults(&screen), QStringList()) << layoutFaults(&screen).join("\n").toStdString();
        // Both corners are mapped to the screen's coordinates, because positions relative to
        // different parents could not be compared.
        const QRect a(contacts->mapTo(&screen, QPoint(0, 0)), contacts->size());
        const QRect b(create->mapTo(&screen, QPoint(0, 0)), create->size());
        EXPECT_FALSE(a.intersects(b)) << "the two buttons overlap";
    }
}
} // namespace
