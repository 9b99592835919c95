// The console's screens show the backend's dates as the billing screens do
// ("16/12/2026", "16/12/2026 20:34"), in every interface language, and a value
// that is no date as it came.
#include "superadmin/platform_fixture.h"

#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "superadmin/pages/alerts/platform_alerts_screen.h"
#include "superadmin/pages/communication/announcement_detail_sheet.h"
#include "superadmin/pages/communication/push_campaign_detail_sheet.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/operations/help_sheets.h"
#include "support/screenshot.h"
#include "support/shown_text.h"

#include <QScrollArea>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the dates test with an operator signed in and modal animations off. The language and the
// animation switch are shared by the whole process, so TearDown puts both back for whatever test
// runs next.
class ConsoleDates : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
        CorvantaModalRoute::setAnimationsEnabled(false);
    }
    void TearDown() override {
        LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
        CorvantaModalRoute::setAnimationsEnabled(true);
        PlatformFixture::TearDown();
    }
};

// Every text the labels and kit texts under `root` show.
QStringList shownTexts(const QWidget* root) {
    QStringList out = labelsShownText(root);
    // findChildren goes down the whole tree and does not skip hidden widgets, so a kit text counts
    // even when hidden. Kit texts follow the labels, which need not be their order on the screen.
    for (const CorvantaText* t : root->findChildren<CorvantaText*>()) out << t->text();
    return out;
}

// Scrolls the first text showing `part` into view, for the screenshot.
void scrollTo(QWidget* root, const QString& part) {
    QList<QWidget*> candidates;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (labelShownText(l).contains(part)) candidates << l;
    for (CorvantaText* t : root->findChildren<CorvantaText*>())
        if (t->text().contains(part)) candidates << t;
    if (candidates.isEmpty()) return;
    // Climbs from the text to the nearest QScrollArea above it and moves that one; an outer area
    // around it stays as it is. With no area on the way up, nothing happens.
    for (QWidget* w = candidates.first()->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(candidates.first());
            return;
        }
}

// Gives back the whole text and not a bool, so a failed check can print what was shown. No match
// gives a null QString, which compares equal to QString().
QString anyShown(const QStringList& texts, const QString& part) {
    for (const QString& t : texts)
        if (t.contains(part)) return t;
    return {};
}

TEST_F(ConsoleDates, ScreensShowBackendDatesAsTheConsoleWritesThemInEveryLanguage) {
    // Date and time are parted by a space here and by a T in the alerts reply, so both spellings
    // are put through the screens.
    const QString when = QStringLiteral("2026-12-16 20:34:00");
    // The second alert's created_at is no date and must come out unchanged. The alerts case waits
    // for exactly two items, so adding one here means changing that count too.
    backend.on("GET", "/api/platform-admin-alerts.php",
               ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"type", "inactive"}, {"title", "Inactive"}, {"is_read", 0},
                                                               {"created_at", "2026-12-16T20:34:00"}},
                                                   QJsonObject{{"id", 2}, {"type", "inactive"}, {"title", "Ancienne"}, {"is_read", 1},
                                                               {"created_at", "hier soir"}}}},
                              {"stats", QJsonObject{{"unread", 1}}}}));
    backend.on("GET", "/api/platform-announcements.php",
               ok(QJsonObject{{"announcement", QJsonObject{{"id", 4}, {"title", "Maintenance"}, {"message", "Coupure"}, {"is_active", 1},
                                                           {"starts_at", "2026-12-16"}, {"created_at", when},
                                                           {"updated_at", "bientôt"}}}}));
    backend.on("GET", "/api/platform-push-marketing.php",
               ok(QJsonObject{{"campaign", QJsonObject{{"id", 8}, {"title", "Soldes"}, {"status", "sent"}, {"sent_at", when}}}}));
    backend.on("GET", "/api/platform-help.php",
               ok(QJsonObject{{"article", QJsonObject{{"id", 3}, {"title", "Guide"}, {"content", "Ouvrir la caisse."},
                                                      {"author_name", "Léa"}, {"updated_at", when}}}}));
    backend.on("GET", "/api/platform-enterprises.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"subscription_status", "trial"},
                                                         {"trial_ends_at", "2026-12-30"}, {"created_at", when}}}}));

    // Each screen: how it is built over `host`, and what it then shows.
    struct Case {
        const char* name;
        std::function<QStringList(QWidget* host)> shown;
        // Parts of texts, not whole ones: "16/12/2026" is also found in "16/12/2026 20:34". The
        // first entry doubles as the text scrolled to for the screenshot, so the list must not be
        // empty.
        QStringList expected;
    };
    // Reads the whole window again on each poll until a text contains `ready`. After 5 seconds it
    // returns the last reading anyway, and the caller's checks then run on that.
    const auto sheetTexts = [](QWidget* host, const char* ready) {
        QStringList texts;
        (void)QTest::qWaitFor([&] {
            texts = shownTexts(host->window());
            return !anyShown(texts, QString::fromLatin1(ready)).isEmpty();
        }, 5000);
        return texts;
    };
    const Case cases[] = {
        {"alerts",
         [](QWidget* host) {
             auto* screen = new PlatformAlertsScreen(host);
             screen->resize(host->size());
             screen->show();
             (void)QTest::qWaitFor([&] { return !screen->isLoading() && screen->items().size() == 2; }, 5000);
             QStringList texts;
             // card() builds the subtitle from the item itself, so the check does not depend on
             // which rows the list has drawn.
             for (const QJsonObject& a : screen->items()) texts << PlatformAlertsScreen::card(a).subtitle;
             return texts;
         },
         {"16/12/2026 20:34", "hier soir"}},
        {"announcement",
         [&](QWidget* host) {
             // The record passed in holds just an id, so "Coupure" on the screen means the
             // backend's reply has been shown.
             AnnouncementDetailSheet::open(host, 4, QJsonObject{{"id", 4}}, {}, [] {}, [](std::optional<bool>) {});
             return sheetTexts(host, "Coupure");
         },
         {"16/12/2026", "bientôt"}},
        {"push_campaign",
         [&](QWidget* host) {
             PushCampaignDetailSheet::open(host, 8, QJsonObject{{"id", 8}}, [] {}, [](std::optional<bool>) {});
             return sheetTexts(host, "Soldes");
         },
         {"16/12/2026 20:34"}},
        {"help_article",
         [&](QWidget* host) {
             HelpArticleDetailSheet::open(host, 3, QJsonObject{{"id", 3}}, {}, {}, {}, QStringLiteral("super_admin"), {},
                                          [](std::optional<bool>) {});
             return sheetTexts(host, "Léa");
         },
         {"MAJ 16/12/2026"}},
        {"enterprise_detail",
         [](QWidget* host) {
             auto* page = new EnterpriseDetailScreen(7, host);
             page->resize(host->size());
             page->show();
             (void)QTest::qWaitFor([&] { return page->detail().has_value() && !page->isLoading(); }, 5000);
             QCoreApplication::processEvents();
             return shownTexts(page);
         },
         {"16/12/2026", "30/12/2026"}},
    };
    // The language is set before a screen is built, so each of the 15 combinations (three
    // languages, five screens) is built from scratch in its own language.
    for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        for (const Case& c : cases) {
            // A new host for each case keeps one screen's texts out of the next one's search. It
            // also owns the alerts and enterprise pages, which are deleted with it at the end of
            // the round.
            QWidget host;
            host.resize(1280, 720);
            host.show();
            (void)QTest::qWaitForWindowExposed(&host);
            const QStringList texts = c.shown(&host);
            for (const QString& e : c.expected)
                EXPECT_FALSE(anyShown(texts, e).isEmpty()) << c.name << ' ' << lang << ": " << e.toStdString() << " in "
                                                           << texts.join(" | ").toStdString();
            // The real dates in the replies all start with "2026-12-", so one left in the
            // backend's form is caught here. Comparing with an empty string, and not calling
            // isEmpty(), makes the failure print the offending text.
            EXPECT_EQ(anyShown(texts, QStringLiteral("2026-12-")), QString()) << c.name << ' ' << lang << ": an ISO date is shown";
            scrollTo(host.window(), c.expected.first());
            QCoreApplication::processEvents();
            saveScreenshot(host.window(), QStringLiteral("console_dates_%1_%2").arg(QString::fromLatin1(c.name), QString::fromLatin1(lang).left(2)));
        }
    }
}

} // namespace
