// The session kept in the system keyring across a restart of the real
// program: runs only inside the private D-Bus session with gnome-keyring that
// the tests_e2e_real_keyring ctest entry starts, in a throwaway home.
#include "e2e/e2e_fixture.h"

#include "services/secure_session_storage.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include "support/child_process.h"
#include <csignal>

namespace {
QString keyringTestRead(const QString& key) {
    std::optional<QString> value;
    bool done = false;
    QObject receiver;
    SecureSessionStorage::instance().read(key, &receiver, [&](std::optional<QString> v) {
        value = v;
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 10000);
    return value.value_or(QString());
}

// Files under `root` whose bytes contain `secret`.
QStringList keyringTestFilesHolding(const QString& root, const QByteArray& secret) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (it.fileInfo().size() > 64 * 1024 * 1024 || !f.open(QIODevice::ReadOnly)) continue;
        if (f.readAll().contains(secret)) out << path;
    }
    return out;
}

class KeyringSessionTest : public E2eFixture {};
} // namespace

TEST_F(KeyringSessionTest, SignedInSessionSurvivesARestartOfTheProgram) {
    if (qEnvironmentVariable("CORVANTA_REAL_KEYRING") != u"1") GTEST_SKIP() << "no private keyring session";
    SecureSessionStorage& store = SecureSessionStorage::instance();
    store.useKeyringForTesting(SecureSessionStorage::keyringService);

    // Sign in as a user would, then quit.
    startApp();
    submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
    ASSERT_NE(waitForHome(), nullptr);
    EXPECT_TRUE(store.isPersistent()) << "the keyring did not answer";
    QString cookie;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(cookie = keyringTestRead(SecureSessionStorage::apiCookieKey)).isEmpty(); },
                                10000));
    const QString token = keyringTestRead(SecureSessionStorage::apiRememberTokenKey);
    delete app;
    app = nullptr;

    // The real program starts again over the same keyring and lands signed in.
    QProcess program;
    child_process::endsWithTheTest(program);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "corvanta.session.info=true");
    env.insert("CORVANTA_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(backend.port()));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(CORVANTA_BIN_DIR "/corvanta"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray seen;
    for (int i = 0; i < 300 && !seen.contains("session check:"); ++i) {
        program.waitForReadyRead(100);
        seen += program.readAll();
        if (program.state() == QProcess::NotRunning) break;
    }
    child_process::signalWhileRunning(program, SIGTERM);
    program.waitForFinished(10000);
    seen += program.readAll();
    EXPECT_TRUE(seen.contains("session check: signed in")) << seen.toStdString();

    // The keyring holds the session; no file under the user's folders does.
    store.useKeyringForTesting(SecureSessionStorage::keyringService);
    EXPECT_EQ(keyringTestRead(SecureSessionStorage::apiCookieKey), cookie);
    const QByteArray sessionId = cookie.section(u'=', 1).toUtf8();
    ASSERT_GE(sessionId.size(), 8);
    for (const QString& root : {QDir::homePath(), testPreferencesDirectory()}) {
        EXPECT_EQ(keyringTestFilesHolding(root, sessionId), QStringList()) << root.toStdString();
        if (!token.isEmpty()) EXPECT_EQ(keyringTestFilesHolding(root, token.toUtf8()), QStringList()) << root.toStdString();
    }
    store.clearAllSessionSecrets();
    (void)keyringTestRead(SecureSessionStorage::apiCookieKey);
    store.useInMemoryStoreForTesting();
}
