// Test entry point: a QApplication on the offscreen platform, preferences in a
// temporary folder, the bundled fonts and the theme applied as at start-up.
#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "support/child_process.h"
#include "support/test_environment.h"

#include "app/theme/corvanta_fonts.h"
#include "core/platform/optional_module.h"
#include "app/theme/corvanta_theme.h"
#include "core/prefs/preferences.h"
#include "services/secure_session_storage.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QStandardPaths>
#include <QtPlugin>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The document, Bluetooth and barcode modules, linked in.
Q_IMPORT_PLUGIN(QtPdfDocumentsPlugin)
Q_IMPORT_PLUGIN(QtBluetoothPrintersPlugin)
Q_IMPORT_PLUGIN(ZXingBarcodePlugin)

namespace {
QTemporaryDir* tempDir = nullptr;

// No test sees what the one before it set in a process-wide slot, nor a
// window it left open: a page or sheet still shown after its test would be
// the one the next test finds by name (and a page that answers the next
// test's requests). What a test leaves shown is hidden and deleted as it ends.
class StartStateListener : public ::testing::EmptyTestEventListener {
    QList<QPointer<QWidget>> shownAtStart_;

    void OnTestStart(const ::testing::TestInfo&) override {
        resetTestEnvironment();
        shownAtStart_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shownAtStart_.append(w);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !shownAtStart_.contains(w)) left.append(w);
        for (const QPointer<QWidget>& w : left) {
            if (!w) continue;
            w->hide();
            w->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
} // namespace

QString testPreferencesDirectory() { return tempDir ? tempDir->path() : QString(); }

void useOptionalModules() {
    // Read once, when the web engine starts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-gpu-compositing --no-zygote");
    OptionalModule::setEnabledForTesting(true);
}

bool webEngineRuns() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

int main(int argc, char** argv) {
    child_process::endWithTheRunner();
    // Offscreen, unless a test started this process on an X display of its own.
    if (!qEnvironmentVariableIsSet("CORVANTA_TEST_ON_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // As the host does, nothing sets up shared GL contexts before the web view is opened.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("CorvantaTests"));
    QApplication::setApplicationName(QStringLiteral("CorvantaTests"));
    QTemporaryDir dir;
    tempDir = &dir;
    Preferences::instance().resetForTesting(dir.path());
    // Session secrets stay in memory in every test process: no test touches the
    // user's keyring (the keyring test picks its own service explicitly).
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    registerCorvantaFonts();
    applyCorvantaTheme(app, buildCorvantaTheme());
    AppReviewService::instance().autoPromptsEnabled = false;
    DesktopInstallPromptService::instance().launchPromptEnabled = false;
    OptionalModule::setEnabledForTesting(false);
    // What every test starts from: the state right now, put back before each
    // test. It is taken before GoogleTest reads the tests, whose value
    // generators may register screens (and with them the sheets they open):
    // one area's generator must not become another area's start.
    keepStartState();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartStateListener);
    const int rc = RUN_ALL_TESTS();
    tempDir = nullptr;
    return rc;
}
