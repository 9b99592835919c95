// The host's printing and keyring services from their own library, loaded on
// the first call of their channel as the program does.
#include "app_engine.h"
#include "host/embedded_engine.h"
#include "host/loaded_services.h"
#include "host_fakes.h"
#include "services/platform/platform_channels.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Calls the host services as the app does: PlatformChannels passes a method to a handler that
// loads a shared library and finds a named entry in it on the first call. The fixture creates an
// EmbeddedEngine on the real appEngineApi, so only the platform is a fake. A test first binds a
// channel with serve and then uses callService, which waits for the reply. The channels are one
// shared instance, reset before and after each test.
const QString kServicesLibrary = QStringLiteral(CORVANTA_BIN_DIR "/data/host_services.so");

// Runs the event loop until the reply arrives, for at most five seconds. An empty result means no
// reply at all, unlike a reply that carries an error.
std::optional<ChannelReply> callService(const QString& channel, const QString& method) {
    std::optional<ChannelReply> answer;
    QObject context;
    PlatformChannels::instance().invoke(channel, method, {}, &context, [&](const ChannelReply& r) { answer = r; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
}

// Linux lists the files mapped into the process here. The match is on part of the text, so a bare
// file name is enough; an unreadable list counts as not mapped.
bool isMappedHere(const QString& file) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(file);
}

class HostServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        PlatformChannels::instance().resetForTesting();
        FakeEngine::reset(nullptr);
        // Must be set before create, which gets the engine's functions through the platform.
        platform.entryPoint = &appEngineApi;
        engine = EmbeddedEngine::create(platform, EngineProject::fromExecutableDirectory(dir.path().toStdString()),
                                        1280, 720);
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        // The engine goes before the channels it registered handlers on are reset.
        engine.reset();
        PlatformChannels::instance().resetForTesting();
    }
    // A channel served from `library` through `entry`.
    void serve(const char* channel, const QString& library, const char* entry) {
        PluginRegistrar& registrar = engine->registrarForPlugin(channel);
        // Nothing is loaded yet, so binding a missing library succeeds and the failure appears
        // only in the replies.
        setMethodHandler(registrar, channel, loadedOnFirstCall(registrar, library, entry));
    }

    QTemporaryDir dir;
    FakePlatform platform;
    std::unique_ptr<EmbeddedEngine> engine;
};

} // namespace

TEST_F(HostServicesTest, TheLibraryIsLoadedOnTheFirstCallAndThenAnswers) {
    ASSERT_TRUE(QFile::exists(kServicesLibrary));
    serve("test/printing", kServicesLibrary, CORVANTA_PRINTING_HANDLER);
    serve("test/secure_storage", kServicesLibrary, CORVANTA_SECURE_STORAGE_HANDLER);
    // This process may have loaded it in an earlier test; the program has not
    // before its first call (HostProcessTest reads its maps).
    const auto info = callService("test/printing", "printingInfo");
    ASSERT_TRUE(info.has_value());
    ASSERT_TRUE(info->ok()) << info->errorMessage.toStdString();
    EXPECT_EQ(info->value.toMap().value("canPrint"), true);
    EXPECT_TRUE(isMappedHere(QStringLiteral("host_services.so")));
    // Both services come from it, each with its own answers.
    const auto noKey = callService("test/secure_storage", "write");
    ASSERT_TRUE(noKey.has_value());
    EXPECT_EQ(noKey->errorCode, "invalidArguments");
    EXPECT_EQ(callService("test/printing", "nothing")->status, ChannelReply::Status::notImplemented);
}

TEST_F(HostServicesTest, AMissingLibraryOrEntryAnswersUnavailableWithThePath) {
    const QString missing = dir.filePath("data/host_services.so");
    struct Case {
        const char* channel;
        QString library;
        const char* entry;
    };
    // The first case fails at loading the file, the second at finding the entry in a library that
    // does load. Callers see the same error code for both.
    const Case cases[] = {
        {"test/no_library", missing, CORVANTA_PRINTING_HANDLER},
        {"test/no_entry", kServicesLibrary, "corvanta_no_such_handler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        serve(c.channel, c.library, c.entry);
        // Every call, not only the first.
        for (int i = 0; i < 2; ++i) {
            const auto reply = callService(c.channel, "printingInfo");
            ASSERT_TRUE(reply.has_value());
            EXPECT_EQ(reply->errorCode, "unavailable");
            EXPECT_TRUE(reply->errorMessage.contains(c.library)) << reply->errorMessage.toStdString();
        }
    }
}
