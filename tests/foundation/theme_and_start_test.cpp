/*
 * These tests check the bundled fonts, the theme built from the tokens, the splash screen and the
 * root window, mostly by reading back resolved fonts, grabbed pixels and live child widgets. The
 * root window tests drive process-wide singletons: the locale controller, the session storage with
 * a replaceable backend, and a flag that limits the session notice to once per run. Because that
 * state outlives a test, those tests begin and end with an environment reset, and the notice tests
 * also clear the flag. Order matters within them: the failing backend goes in before the write or
 * the window that should provoke the notice.
 */
#include "app/corvanta_splash_screen.h"
#include "app/session_gate.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "core/locale/locale_controller.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "main.h"
#include "services/secure_session_storage.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QRawFont>
#include <QTest>
#include <gtest/gtest.h>

TEST(FontsTest, BundledFamiliesAreRegisteredAndResolve) {
    const QStringList families = registerCorvantaFonts();
    EXPECT_TRUE(families.contains("Outfit"));
    EXPECT_TRUE(families.contains("Plus Jakarta Sans"));

    // What a label really draws with, not what it asked for.
    QLabel body("Şirket ığüö");
    body.setFont(corvantaBodyFont(14));
    EXPECT_EQ(QFontInfo(body.font()).family(), "Plus Jakarta Sans");
    QLabel title("Corvanta");
    title.setFont(corvantaTitleFont(24, QFont::ExtraBold));
    EXPECT_EQ(QFontInfo(title.font()).family(), "Outfit");

    // Turkish letters come from the bundled face itself, not from a fallback.
    const QRawFont raw = QRawFont::fromFont(corvantaBodyFont(14));
    // QRawFont stands for one physical font and does no fallback merging, so a missing glyph shows
    // up here even when a label would draw the letter from another family.
    for (QChar c : QStringLiteral("ğĞıİşŞçÇöÖüÜ")) EXPECT_TRUE(raw.supportsCharacter(c)) << int(c.unicode());

    EXPECT_FALSE(corvantaIconFamily().isEmpty());
    EXPECT_TRUE(QRawFont::fromFont(corvantaIconFont(24)).supportsCharacter(static_cast<uint>(LucideIcons::store)));
}

TEST(ThemeTest, BuildIsStableAndCarriesTheTokens) {
    const CorvantaTheme a = buildCorvantaTheme();
    const CorvantaTheme b = buildCorvantaTheme();
    // Two independent builds must compare equal, so nothing that varies from call to call may
    // enter the theme.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.palette.color(QPalette::Window), CorvantaColors::color(CorvantaColors::pageBackground));
    EXPECT_EQ(a.scheme.surface, QColor(Qt::white));
    EXPECT_EQ(a.font.family(), "Plus Jakarta Sans");
    EXPECT_EQ(a.palette.color(QPalette::PlaceholderText), CorvantaColors::color(CorvantaColors::slateLight));
    // This matches the literal text of the style sheet, so a changed radius or even different
    // spacing around the colon makes it fail.
    EXPECT_TRUE(a.styleSheet.contains("border-radius: 14px"));
    EXPECT_EQ(CorvantaTheme::headingFont(CorvantaTheme::Heading::displayLarge).family(), "Outfit");
    EXPECT_EQ(CorvantaTheme::headingFont(CorvantaTheme::Heading::displayLarge).weight(), QFont::ExtraBold);
}

TEST(ThemeTest, FieldsTakeTheThemeLook) {
    QLineEdit field;
    field.setPlaceholderText("E-mail");
    field.resize(320, 52);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    const QImage img = field.grab().toImage();
    // The rounded corner leaves the very corner pixel unpainted by the border.
    EXPECT_NE(img.pixelColor(0, 0), CorvantaColors::color(CorvantaColors::line));
    saveScreenshot(&field, "theme_line_edit");
}

// Only a field marked in error wears the danger border, whatever its kind.
TEST(ThemeTest, OnlyAFieldInErrorHasTheDangerBorder) {
    const QColor danger = CorvantaColors::color(CorvantaColors::danger);
    // Samples the first column at half height, clear of the rounded corners: a field 60 px high is
    // read at (0, 30).
    const auto leftEdge = [](QWidget* w) { return w->grab().toImage().pixelColor(0, w->height() / 2); };
    const auto near = [](QColor a, QColor b) {
        // Adds up the three channel differences so a blended border still counts as a match. Off
        // by 13 on each channel gives 39 and passes; off by 14 gives 42 and does not.
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
    };
    QLineEdit line;
    QPlainTextEdit text;
    // The casts give the braced list a single element type; two different pointer types would not
    // deduce.
    for (QWidget* field : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&text)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->resize(320, 60);
        field->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(field));
        EXPECT_FALSE(near(leftEdge(field), danger)) << leftEdge(field).name().toStdString();
        field->setProperty("error", true);
        // Qt does not re-evaluate property selectors in a style sheet when a dynamic property
        // changes. Unpolishing and polishing again applies the rule that matches the new value.
        field->style()->unpolish(field);
        field->style()->polish(field);
        EXPECT_TRUE(near(leftEdge(field), danger)) << leftEdge(field).name().toStdString();
    }
}

TEST(SplashTest, FallsBackToGlyphAndAnimatesWhileShown) {
    // The path is static and must be set before the splash is constructed. It is put back at the
    // end so that later splashes load the usual logo.
    CorvantaSplashScreen::setLogoPathForTesting(":/images/does-not-exist.png");
    CorvantaSplashScreen splash;
    EXPECT_TRUE(splash.showsFallbackGlyph());
    splash.resize(1280, 720);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    auto* ring = splash.findChild<CorvantaProgressRing*>("splashProgress");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isAnimating());
    EXPECT_EQ(ring->size(), QSize(28, 28));
    auto* logo = splash.findChild<QLabel*>("splashLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(splash.findChildren<QLabel*>().size() == 1);
    EXPECT_EQ(splash.grab().toImage().pixelColor(5, 5), CorvantaColors::color(CorvantaColors::splashBackground));
    saveScreenshot(&splash, "splash_1280x720");
    splash.hide();
    // Read straight after hide() with no event loop turn between, so the ring has to stop
    // synchronously.
    EXPECT_FALSE(ring->isAnimating());
    CorvantaSplashScreen::setLogoPathForTesting(":/images/logo.png");
}

TEST(RootTest, LanguageChangeKeepsTheHomeAndRetranslates) {
    resetTestEnvironment();
    int made = 0;
    // Counts the language events that reach the home widget, then passes them on so QLabel still
    // handles them.
    struct Probe : QLabel {
        int changes = 0;
        void changeEvent(QEvent* e) override {
            if (e->type() == QEvent::LanguageChange) ++changes;
            QLabel::changeEvent(e);
        }
    };
    Probe* probe = nullptr;
    // The factory writes to locals by reference, so they are declared before the window and
    // outlive it.
    CorvantaApp app([&](QWidget* parent) {
        ++made;
        probe = new Probe;
        probe->setParent(parent);
        return probe;
    });
    EXPECT_EQ(app.windowTitle(), "Corvanta");
    LocaleController::instance().setFromApiCode("en_US", false);
    LocaleController::instance().setFromApiCode("tr_TR", false);
    // One factory call and an unchanged pointer together show that the home was kept, not rebuilt,
    // across both switches.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(app.home(), probe);
    // A lower bound of one event per switch; extra deliveries are tolerated.
    EXPECT_GE(probe->changes, 2);
    resetTestEnvironment();
}

namespace {
// A keyring that never answers, as on a desktop without one.
class RootTestNoKeyring : public SecretBackend {
public:
    // Calls back before returning, with an unavailable status and an empty value.
    void read(const QString&, std::function<void(Status, QString)> done) override { done(Status::unavailable, {}); }
    void write(const QString&, const QString&, std::function<void(Status)> done) override { done(Status::unavailable); }
    void remove(const QString&, std::function<void(Status)> done) override { done(Status::unavailable); }
    // Claims persistence although read, write and remove all report unavailable.
    bool persistent() const override { return true; }
};

void rootTestWriteSecret() {
    bool done = false;
    SecureSessionStorage::instance().write(SecureSessionStorage::apiCookieKey, QStringLiteral("PHPSESSID=x"), nullptr,
                                           [&](bool) { done = true; });
    // Runs the event loop until the write calls back, for up to 3000 ms. The macro returns from
    // the enclosing function on failure, which is why this helper returns void.
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
}
} // namespace

TEST(RootTest, UserIsToldOnceWhenTheSessionCannotBeKept) {
    resetTestEnvironment();
    CorvantaApp::resetSessionNoticeForTesting();
    // Fixes the language, since the wording checked below is English.
    LocaleController::instance().setFromApiCode("en_US", false);
    CorvantaApp app([](QWidget* parent) { return new QLabel(parent); });
    app.resize(800, 600);
    // The keyring gives up before the window is on screen: the notice waits for it.
    SecureSessionStorage::instance().setBackendForTesting(std::make_unique<RootTestNoKeyring>());
    rootTestWriteSecret();
    EXPECT_EQ(CorvantaSnackBar::current(&app), nullptr);
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaSnackBar::current(&app) != nullptr, 3000);
    const QString expected = AppLocalizations::current().sessionNotKeptNotice();
    // Pins the start of the text itself, so the comparison that follows cannot pass on two equally
    // wrong strings.
    EXPECT_TRUE(expected.startsWith("No secure keyring")) << expected.toStdString();
    EXPECT_EQ(CorvantaSnackBar::current(&app)->text(), expected);
    EXPECT_GE(CorvantaSnackBar::current(&app)->durationMs(), 8000);

    // Once per run: a later fallback says nothing more.
    CorvantaSnackBar::current(&app)->hide();
    // A fresh failing backend and another write repeat the conditions of the first notice, this
    // time without clearing the flag.
    SecureSessionStorage::instance().setBackendForTesting(std::make_unique<RootTestNoKeyring>());
    rootTestWriteSecret();
    // An absence cannot be waited for, so the event loop runs briefly to give a queued notice its
    // chance to appear.
    QTest::qWait(50);
    EXPECT_EQ(CorvantaSnackBar::current(&app), nullptr);

    // A working keyring (here the in-memory stand-in) tells nothing.
    CorvantaApp::resetSessionNoticeForTesting();
    // The flag was cleared just above, so silence here comes from the working store and not from
    // the once-per-run rule.
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    rootTestWriteSecret();
    QTest::qWait(50);
    EXPECT_EQ(CorvantaSnackBar::current(&app), nullptr);
    resetTestEnvironment();
}

// The notice comes once the sign-in card is on screen: shown over the splash,
// it was built and painted before the card and delayed it.
TEST(RootTest, TheSessionNoticeWaitsForTheSignInCard) {
    resetTestEnvironment();
    CorvantaApp::resetSessionNoticeForTesting();
    SecureSessionStorage::instance().setBackendForTesting(std::make_unique<RootTestNoKeyring>());
    CorvantaApp app;
    app.resize(1280, 720);
    auto* gate = app.findChild<SessionGate*>();
    ASSERT_NE(gate, nullptr);
    struct Watch : QObject {
        SessionGate* gate = nullptr;
        int shown = 0;
        bool overTheSplash = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && qobject_cast<CorvantaSnackBar*>(o)) {
                ++shown;
                // Sticky: once a bar is shown with no page up, or with the splash still current, a
                // later well-timed one cannot clear it.
                overTheSplash = overTheSplash || !gate->pageShown() || qobject_cast<CorvantaSplashScreen*>(gate->current());
            }
            // Returning false lets the event go on to its receiver, so watching changes nothing.
            return false;
        }
    } watch;
    watch.gate = gate;
    // Installed on the application before the window is shown, so it sees the bar's Show event
    // whenever the bar is created and whatever its parent.
    qApp->installEventFilter(&watch);
    app.show();
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaSnackBar::current(&app) != nullptr, 8000);
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(CorvantaSnackBar::current(&app)->text(), AppLocalizations::current().sessionNotKeptNotice());
    EXPECT_EQ(watch.shown, 1);
    EXPECT_FALSE(watch.overTheSplash) << "the notice came before the sign-in card";
    EXPECT_TRUE(gate->answered());
    resetTestEnvironment();
}
