// The session store: entries, the one-time move of legacy plain entries, the
// erasure at sign-out, and life without a keyring.
#include "api_fixture.h"

#include "core/prefs/preferences.h"

#include <QFile>
#include <QSignalSpy>

namespace {
using S = SecureSessionStorage;

// A keyring that never answers, or that answers but refuses deletes.
class BrokenBackend : public SecretBackend {
public:
    explicit BrokenBackend(Status status) : status_(status) {}
    void read(const QString&, std::function<void(Status, QString)> done) override { done(status_, {}); }
    void write(const QString&, const QString&, std::function<void(Status)> done) override { done(status_); }
    void remove(const QString& key, std::function<void(Status)> done) override {
        removed << key;
        done(status_);
    }
    bool persistent() const override { return true; }
    QStringList removed;

private:
    Status status_;
};

// A keyring that outlives the store objects made over it (as the system's
// outlives the program) and counts what it was asked.
struct KeyringState {
    QHash<QString, QString> values;
    QStringList asked; // "read key", "write key", "remove key"
};
class CountingKeyring : public SecretBackend {
public:
    explicit CountingKeyring(std::shared_ptr<KeyringState> state) : state_(std::move(state)) {}
    void read(const QString& key, std::function<void(Status, QString)> done) override {
        state_->asked << "read " + key;
        if (!state_->values.contains(key)) return done(Status::notFound, {});
        done(Status::ok, state_->values.value(key));
    }
    void write(const QString& key, const QString& value, std::function<void(Status)> done) override {
        state_->asked << "write " + key;
        state_->values.insert(key, value);
        done(Status::ok);
    }
    void remove(const QString& key, std::function<void(Status)> done) override {
        state_->asked << "remove " + key;
        state_->values.remove(key);
        done(Status::ok);
    }
    bool persistent() const override { return true; }

private:
    std::shared_ptr<KeyringState> state_;
};

QString prefsText() {
    QFile f(Preferences::instance().filePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
};

TEST_F(SessionStoreTest, EmptyWritesRemoveAndEveryKeyIsSeparate) {
    storeSecret(S::apiCookieKey, "PHPSESSID=1");
    storeSecret(S::posCartKey, R"({"lines":[]})");
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=1"));
    storeSecret(S::apiCookieKey, "");
    EXPECT_FALSE(storedSecret(S::apiCookieKey).has_value());
    EXPECT_EQ(storedSecret(S::posCartKey), QString(R"({"lines":[]})"));
    awaitResult<bool>([](auto cb) { S::instance().clearPosCart(nullptr, cb); });
    EXPECT_FALSE(storedSecret(S::posCartKey).has_value());
}

TEST_F(SessionStoreTest, ClearAllLeavesNoneOfTheFiveKeys) {
    for (const QString& key : S::keys()) storeSecret(key, "v-" + key);
    const auto ok = awaitResult<bool>([](auto cb) { S::instance().clearAllSessionSecrets(nullptr, cb); });
    EXPECT_EQ(ok, true);
    for (const QString& key : S::keys()) EXPECT_FALSE(storedSecret(key).has_value()) << key.toStdString();
}

TEST_F(SessionStoreTest, ClearAllTriesEveryDeleteTokenFirst) {
    auto backend = std::make_unique<BrokenBackend>(SecretBackend::Status::failed);
    auto* raw = backend.get();
    S::instance().setBackendForTesting(std::move(backend));
    const auto ok = awaitResult<bool>([](auto cb) { S::instance().clearAllSessionSecrets(nullptr, cb); });
    EXPECT_EQ(ok, false);
    EXPECT_EQ(raw->removed, QStringList({S::apiRememberTokenKey, S::apiCookieKey, S::portalCookieKey, S::apiUserTypeKey,
                                         S::posCartKey}));
}

TEST_F(SessionStoreTest, BareLegacyEntriesMoveOnceAndLeaveNoPlainCopy) {
    Preferences& prefs = Preferences::instance();
    prefs.setString(S::apiRememberTokenKey, "tok-legacy");
    prefs.setString(S::apiCookieKey, ""); // an empty bare entry stays where it is
    // Two reads at the first start both see the moved value.
    auto a = std::make_shared<std::optional<QString>>();
    auto b = std::make_shared<std::optional<QString>>();
    int done = 0;
    S::instance().read(S::apiRememberTokenKey, nullptr, [&, a](auto v) { *a = v; ++done; });
    S::instance().read(S::apiRememberTokenKey, nullptr, [&, b](auto v) { *b = v; ++done; });
    (void)QTest::qWaitFor([&] { return done == 2; }, 3000);
    EXPECT_EQ(*a, QString("tok-legacy"));
    EXPECT_EQ(*b, QString("tok-legacy"));
    EXPECT_FALSE(prefs.contains(S::apiRememberTokenKey));
    EXPECT_TRUE(prefs.contains(S::apiCookieKey));
    EXPECT_EQ(prefs.getBool(S::migratedFlagKey), true);
    EXPECT_FALSE(prefsText().contains("tok-legacy"));

    // A second start finds the flag and moves no bare entry again.
    prefs.setString(S::apiUserTypeKey, "employee");
    S::instance().resetForTesting();
    EXPECT_FALSE(storedSecret(S::apiUserTypeKey).has_value());
    EXPECT_EQ(prefs.getString(S::apiUserTypeKey), QString("employee"));
}

TEST_F(SessionStoreTest, PrefixedLegacyEntriesMoveAndBareOnesWin) {
    Preferences& prefs = Preferences::instance();
    prefs.setString(S::legacyPrefix + S::apiCookieKey, "PHPSESSID=plain");
    prefs.setString(S::apiUserTypeKey, "platform_user");
    prefs.setString(S::legacyPrefix + S::apiUserTypeKey, "employee");
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=plain"));
    EXPECT_EQ(storedSecret(S::apiUserTypeKey), QString("platform_user"));
    for (const QString& k : {S::legacyPrefix + S::apiCookieKey, S::apiUserTypeKey, S::legacyPrefix + S::apiUserTypeKey})
        EXPECT_FALSE(prefs.contains(k)) << k.toStdString();

    // With the flag already set, the prefixed form still moves.
    S::instance().resetForTesting();
    prefs.setString(S::legacyPrefix + S::portalCookieKey, "portal=1");
    EXPECT_EQ(storedSecret(S::portalCookieKey), QString("portal=1"));
    EXPECT_FALSE(prefs.contains(S::legacyPrefix + S::portalCookieKey));
}

TEST_F(SessionStoreTest, WithoutAKeyringSecretsStayInMemoryAndTheUserIsTold) {
    S::instance().setBackendForTesting(std::make_unique<BrokenBackend>(SecretBackend::Status::unavailable));
    EXPECT_TRUE(S::instance().isPersistent());
    QSignalSpy told(&S::instance(), &S::sessionPersistenceUnavailable);
    storeSecret(S::apiRememberTokenKey, "tok-mem");
    EXPECT_EQ(told.count(), 1);
    EXPECT_FALSE(S::instance().isPersistent());
    EXPECT_EQ(storedSecret(S::apiRememberTokenKey), QString("tok-mem"));
    EXPECT_FALSE(prefsText().contains("tok-mem")); // never a plain-text copy
}

// A key the keyring was seen not to hold is not asked for again at the next
// start (a signed-out start loads no keyring), until the program writes it;
// what another program put there since is not looked for. A keyring that did
// not answer, or a value found, leaves the key to be asked again.
TEST_F(SessionStoreTest, AKeyTheKeyringLackedIsNotAskedForAgainUntilWritten) {
    auto keyring = std::make_shared<KeyringState>();
    const auto restart = [&] {
        keyring->asked.clear();
        S::instance().setBackendForTesting(std::make_unique<CountingKeyring>(keyring));
    };
    restart();
    EXPECT_FALSE(storedSecret(S::apiCookieKey).has_value());
    EXPECT_EQ(keyring->asked, QStringList{"read " + S::apiCookieKey});

    // The next start answers from the list, asking nothing; the list holds no value.
    restart();
    EXPECT_FALSE(storedSecret(S::apiCookieKey).has_value());
    EXPECT_EQ(keyring->asked, QStringList());
    EXPECT_EQ(Preferences::instance().getStringList(S::absentKeysKey), QStringList{S::apiCookieKey});

    // Signed in: written, then read from the keyring at every start.
    storeSecret(S::apiCookieKey, "PHPSESSID=kept");
    restart();
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=kept"));
    restart();
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=kept"));
    EXPECT_EQ(keyring->asked, QStringList{"read " + S::apiCookieKey});
    EXPECT_FALSE(prefsText().contains("PHPSESSID"));

    // Signed out: every key erased, and the start after it asks for none of them.
    EXPECT_EQ(awaitResult<bool>([](auto cb) { S::instance().clearAllSessionSecrets(nullptr, cb); }), true);
    restart();
    for (const QString& key : S::keys()) EXPECT_FALSE(storedSecret(key).has_value()) << key.toStdString();
    EXPECT_EQ(keyring->asked, QStringList());

    // A keyring that does not answer marks nothing.
    Preferences::instance().remove(S::absentKeysKey);
    S::instance().setBackendForTesting(std::make_unique<BrokenBackend>(SecretBackend::Status::unavailable));
    EXPECT_FALSE(storedSecret(S::apiRememberTokenKey).has_value());
    EXPECT_FALSE(Preferences::instance().contains(S::absentKeysKey));
}

// Runs only inside the private D-Bus session with gnome-keyring that the
// tests_api_keyring ctest entry starts.
TEST(SessionStoreKeyring, RealKeyringKeepsAndErasesEntries) {
    if (qEnvironmentVariable("CORVANTA_REAL_KEYRING") != u"1") GTEST_SKIP() << "no private keyring session";
    resetTestEnvironment();
    S& store = S::instance();
    store.useKeyringForTesting(QStringLiteral("Corvanta session tests"));
    QSignalSpy told(&store, &S::sessionPersistenceUnavailable);
    storeSecret(S::apiCookieKey, "PHPSESSID=kr1");
    storeSecret(S::apiRememberTokenKey, "tok-kr");
    EXPECT_EQ(told.count(), 0) << "the keyring did not answer";
    EXPECT_TRUE(store.isPersistent());

    // A new store object over the same keyring, as after a restart.
    store.useKeyringForTesting(QStringLiteral("Corvanta session tests"));
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=kr1"));
    EXPECT_EQ(storedSecret(S::apiRememberTokenKey), QString("tok-kr"));
    storeSecret(S::apiCookieKey, "");
    EXPECT_FALSE(storedSecret(S::apiCookieKey).has_value());
    EXPECT_EQ(awaitResult<bool>([&](auto cb) { store.clearAllSessionSecrets(nullptr, cb); }), true);
    EXPECT_FALSE(storedSecret(S::apiRememberTokenKey).has_value());
    EXPECT_EQ(told.count(), 0);
    store.useInMemoryStoreForTesting();
}
