// The host's start-up, window and engine embedding, on a recording platform.
#include "host/host_program.h"
#include "host/host_window.h"
#include "host/native_plugins.h"
#include "host_fakes.h"
#include "services/platform/platform_channel_names.h"

#include <gtest/gtest.h>

namespace {

// Drives the window and runHost against a FakePlatform and a FakeEngine that write to one shared
// log, so a test can check the order of steps across both. The engine is reached through
// FakeEngine::current(), and each reset ties it to the log of one platform. A test that builds a
// platform per case must therefore reset the engine for that platform before opening a window.
// Messages are sent by hand through send(), while runHost tests act from the whileRunning hook.
// The window class registry and live window count are process-wide, so they must be back at their
// starting state after each run.
class HostProgramTest : public ::testing::Test {
protected:
    void SetUp() override { FakeEngine::reset(&platform.log); }
    FakeEngine& engine() { return FakeEngine::current(); }
    FakePlatform platform;
};

} // namespace

TEST_F(HostProgramTest, WindowIsScaledToTheMonitorAndTruncated) {
    struct Case {
        unsigned dpi;
        HostPoint origin;
        HostSize size;
    };
    // Sizes scale by dpi / 96 and drop the fraction. At 120 dpi the origin 10 becomes 12.5 and so
    // 12, while 1280 becomes exactly 1600.
    const Case cases[] = {
        {96, {10, 10}, {1280, 720}},
        {120, {12, 12}, {1600, 900}},
        {144, {15, 15}, {1920, 1080}},
        {168, {17, 17}, {2240, 1260}}, // 17.5 becomes 17, never 18
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        FakePlatform p;
        FakeEngine::reset(&p.log);
        p.dpi = c.dpi;
        // Declared after p, so the window is destroyed first in each round, while its platform and
        // log still exist.
        EngineWindow window(p, EngineProject::fromExecutableDirectory(p.exeDir));
        ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
        EXPECT_EQ(p.createdOrigin.x, c.origin.x);
        EXPECT_EQ(p.createdOrigin.y, c.origin.y);
        EXPECT_EQ(p.createdSize.width, c.size.width);
        EXPECT_EQ(p.createdSize.height, c.size.height);
        // The engine's view gets the client area, in physical pixels.
        EXPECT_EQ(engine().width, c.size.width - 16);
        // The frame takes a fixed 16 by 39 pixels here, whatever the dpi: at 120 dpi the view is
        // 1584 by 861.
        EXPECT_EQ(engine().height, c.size.height - 39);
    }
}

TEST_F(HostProgramTest, TitleBarFollowsTheAppsThemeChoice) {
    struct Case {
        std::optional<std::uint32_t> value;
        std::optional<bool> dark;
    };
    // Zero means dark and any other number light, so 2 behaves like 1. With no stored value the
    // title bar is left alone rather than set to light.
    const Case cases[] = {{0u, true}, {1u, false}, {2u, false}, {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        FakePlatform p;
        FakeEngine::reset(&p.log);
        p.appsUseLightTheme = c.value;
        EngineWindow window(p, EngineProject::fromExecutableDirectory(p.exeDir));
        ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
        EXPECT_EQ(p.darkMode, c.dark);
        // Counts the calls as well as the result, so a missing value must cause no call and a
        // present one exactly one.
        EXPECT_EQ(p.darkModeSets, c.value ? 1 : 0);
        // Set before the window can ever be seen.
        if (c.value) EXPECT_LT(logIndex(p.log, *c.dark ? "theme.dark" : "theme.light"), logIndex(p.log, "engine.create"));
    }

    // Switching to light while running turns the dark bar off at the next colorization message.
    FakeEngine::reset(&platform.log); // the loop's platforms and their logs are gone
    platform.appsUseLightTheme = 0u;
    EngineWindow window(platform, EngineProject::fromExecutableDirectory(platform.exeDir));
    ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
    EXPECT_EQ(platform.darkMode, true);
    platform.appsUseLightTheme = 1u;
    // Zero means the window handled the message itself; an empty answer would mean default
    // handling.
    EXPECT_EQ(platform.send(HostMessageKind::colorizationChanged), 0);
    EXPECT_EQ(platform.darkMode, false);
}

TEST(HostArgumentsTest, WideTextBecomesUtf8OrNothing) {
    struct Case {
        const char16_t* wide;
        std::string utf8;
    };
    // Text converts completely or not at all: the valid "a" before a lone surrogate is dropped
    // too. The pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in UTF-8.
    // One literal is split in two because the hex escape would otherwise take in the letter b that
    // follows it.
    const Case cases[] = {
        {u"\u00e9", "\xC3\xA9"},
        {u"abc", "abc"},
        {u"", ""},
        {nullptr, ""},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"}, // a pair is one code point
        {u"a\xD800", ""},                       // high surrogate at the end
        {u"\xD800x", ""},                       // high surrogate without its pair
        {u"a\xDC00" u"b", ""},                  // low surrogate alone
        {u"\u20ac", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) EXPECT_EQ(wideToUtf8(c.wide), c.utf8);
}

TEST_F(HostProgramTest, ArgumentsLoseTheProgramPathAndKeepTheirOrder) {
    // Arguments that are empty or cannot be converted keep their place as empty strings. The lone
    // surrogate becomes the second "", so "--last" is still fourth and nothing shifts.
    platform.commandLineText = {u"C:\\Corvanta\\corvanta.exe", u"\u00e9", u"", u"\xD800", u"--last"};
    EXPECT_EQ(commandLineArgumentsUtf8(platform), (std::vector<std::string>{"\xC3\xA9", "", "", "--last"}));
    platform.commandLineText = {u"C:\\Corvanta\\corvanta.exe"};
    EXPECT_TRUE(commandLineArgumentsUtf8(platform).empty());
    platform.commandLineText = {}; // the command line could not be split
    EXPECT_TRUE(commandLineArgumentsUtf8(platform).empty());
}

TEST_F(HostProgramTest, StartsHiddenShowsAtTheFirstFrameAndEndsWithZeroWhenClosed) {
    platform.commandLineText = {u"corvanta", u"\u00e9", u"x"};
    // Both flags start at the opposite of what is expected, so the test fails if the hook never
    // runs.
    bool visibleBeforeFrame = true;
    bool shownAfterFrame = false;
    // Runs inside the message loop, after start-up is complete, which is the only point where the
    // hidden window and the first frame can be observed separately.
    platform.whileRunning = [&](FakePlatform& p) {
        visibleBeforeFrame = p.visible;
        FakeEngine::current().presentFrame();
        shownAfterFrame = p.visible;
        FakeEngine::current().presentFrame(); // the callback runs once only
        p.userCloses();
    };
    EXPECT_EQ(runHost(platform), 0);

    EXPECT_FALSE(visibleBeforeFrame);
    EXPECT_TRUE(shownAfterFrame);
    EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "window.show"), 1);
    EXPECT_TRUE(platform.quitPosted);
    EXPECT_TRUE(engine().destroyed);
    // The window is shown only by a frame, so start-up has to ask for one itself. Without this
    // request a hidden window could wait for ever.
    EXPECT_EQ(engine().redraws, 1);

    // The project: beside the executable, never the working directory.
    EXPECT_EQ(platform.loadedLibrary, "/opt/corvanta/data/app.so");
    EXPECT_EQ(engine().appLibraryPath, "/opt/corvanta/data/app.so");
    EXPECT_EQ(engine().icuDataPath, "/opt/corvanta/data/icudtl.dat");
    EXPECT_EQ(engine().assetsPath, "/opt/corvanta/data/assets");
    // The program name "corvanta" is gone, and the engine receives the rest as UTF-8.
    EXPECT_EQ(engine().arguments, (std::vector<std::string>{"\xC3\xA9", "x"}));

    // The order of start-up and shut-down.
    const std::vector<std::string> steps{"console.attach", "com.init",       "window.create",  "engine.create",
                                         "child.attach",   "engine.frameCallback", "engine.redraw", "loop.start",
                                         "window.show",    "engine.destroy", "quit",           "loop.end",
                                         "com.uninit"};
    // logIndex gives -1 for an entry that is absent. Starting from -1 with a strict comparison
    // makes a missing step fail as well as one out of order; other entries may lie between the
    // steps.
    int previous = -1;
    for (const std::string& step : steps) {
        const int at = logIndex(platform.log, step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    // The class goes once the last window object is gone.
    EXPECT_FALSE(WindowClassRegistry::instance().registered);
    EXPECT_FALSE(platform.classRegistered);
    EXPECT_EQ(liveWin32WindowCount(), 0);
}

TEST_F(HostProgramTest, EngineOrViewMissingEndsWithOneAndShowsNothing) {
    struct Case {
        const char* what;
        // Called after the engine is reset, because three of the cases set their fault on the
        // engine that is current at that moment.
        std::function<void(FakePlatform&)> arrange;
    };
    const Case cases[] = {
        {"library missing", [](FakePlatform& p) { p.libraryLoads = false; }},
        {"no entry point", [](FakePlatform& p) { p.hasEntry = false; }},
        {"other interface version", [](FakePlatform&) { FakeEngine::current().abiVersion = 1; }},
        {"engine cannot start", [](FakePlatform&) { FakeEngine::current().createFails = true; }},
        {"no view", [](FakePlatform&) { FakeEngine::current().viewMissing = true; }},
        {"no window", [](FakePlatform& p) { p.windowCreates = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform p;
        FakeEngine::reset(&p.log);
        c.arrange(p);
        EXPECT_EQ(runHost(p), 1);
        // A failed start returns 1 without entering the loop, so there is no quit message to wait
        // for and none may be posted when the window is destroyed.
        EXPECT_FALSE(p.loopRan);
        EXPECT_EQ(logIndex(p.log, "window.show"), -1);
        EXPECT_FALSE(p.windowAlive); // made hidden, then destroyed
        // Plugins are registered only once engine and view are both there, so none of these
        // failures leaves a registrar behind.
        EXPECT_TRUE(FakeEngine::current().registrars.empty());
        EXPECT_FALSE(p.quitPosted);
        EXPECT_EQ(liveWin32WindowCount(), 0);
        EXPECT_FALSE(WindowClassRegistry::instance().registered);
        // Some cases fail before an engine exists. Where one was created, as it must be before its
        // view can be found missing, it has to be destroyed again.
        if (FakeEngine::current().created) EXPECT_TRUE(FakeEngine::current().destroyed);
    }
}

TEST_F(HostProgramTest, PluginsRegisterInOrderOnTheirChannels) {
    EngineWindow window(platform, EngineProject::fromExecutableDirectory(platform.exeDir));
    ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
    EXPECT_EQ(engine().registrars,
              (std::vector<std::string>{"file_selector", "messaging_core", "secure_storage", "permission_handler",
                                        "bluetooth_thermal_printing", "printing", "share", "url_launcher"}));
    // The expected names are the app's own constants, in the same order as the registrars above,
    // so a channel name changed on the host side alone fails here.
    EXPECT_EQ(engine().channels,
              (std::vector<std::string>{PlatformChannelNames::fileSelector, PlatformChannelNames::messagingCore,
                                        PlatformChannelNames::secureStorage, PlatformChannelNames::permissionHandler,
                                        PlatformChannelNames::bluetoothThermalPrinting, PlatformChannelNames::printing,
                                        PlatformChannelNames::share, PlatformChannelNames::urlLauncher}));
    // Registered before the view is attached and the first frame asked for.
    EXPECT_LT(logIndex(platform.log, "engine.registrar url_launcher"), logIndex(platform.log, "child.attach"));
}

TEST_F(HostProgramTest, ConsoleIsOpenedOnlyUnderADebuggerWithoutOne) {
    struct Case {
        bool parent, debugger, allocates, reopens;
        std::vector<std::string> expected;
        int resyncs;
    };
    // Attaching to the parent's console is tried first every time. A new console is allocated only
    // if that fails and a debugger is present, and the streams are touched only if the allocation
    // works. A stream that cannot be reopened has its descriptor duplicated instead, 1 for stdout
    // and 2 for stderr. The engine resyncs its output once after both streams, whichever way they
    // were connected.
    const Case cases[] = {
        {true, true, true, true, {"console.attach"}, 0},
        {false, false, true, true, {"console.attach"}, 0},
        {false, true, false, true, {"console.attach", "console.alloc"}, 0},
        {false, true, true, true, {"console.attach", "console.alloc", "console.reopen stdout", "console.reopen stderr"}, 1},
        {false, true, true, false,
         {"console.attach", "console.alloc", "console.reopen stdout", "console.dup 1", "console.reopen stderr",
          "console.dup 2"},
         1},
    };
    for (const Case& c : cases) {
        FakePlatform p;
        FakeEngine::reset(&p.log);
        p.parentConsole = c.parent;
        p.debugger = c.debugger;
        p.consoleAllocates = c.allocates;
        p.streamsReopen = c.reopens;
        p.whileRunning = [](FakePlatform& fp) { fp.userCloses(); };
        // The exit code stays 0 in every case: having no console does not stop the program.
        EXPECT_EQ(runHost(p), 0);
        std::vector<std::string> console;
        for (const std::string& e : p.log)
            if (e.rfind("console.", 0) == 0) console.push_back(e);
        EXPECT_EQ(console, c.expected);
        EXPECT_EQ(FakeEngine::current().resyncs, c.resyncs);
    }
}

TEST_F(HostProgramTest, WindowMessagesKeepTheViewFittedFocusedAndScaled) {
    EngineWindow window(platform, EngineProject::fromExecutableDirectory(platform.exeDir));
    ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
    EXPECT_EQ(platform.childParent, platform.window());
    EXPECT_EQ(platform.focused, FakeEngine::viewHandle());

    // Cleared so that the activate message below has to give the focus back to the view.
    platform.focused = nullptr;
    platform.createdSize = {1000, 600}; // the user resized the window
    EXPECT_EQ(platform.send(HostMessageKind::size), 0);
    EXPECT_EQ(platform.lastMove.width(), 1000 - 16);
    EXPECT_EQ(platform.lastMove.height(), 600 - 39);

    EXPECT_EQ(platform.send(HostMessageKind::activate), 0);
    EXPECT_EQ(platform.focused, FakeEngine::viewHandle());

    // The edges are left, top, right and bottom, hence the sums. The window takes this rectangle
    // as it is, without scaling it again.
    const HostRect suggested{40, 50, 40 + 1600, 50 + 900};
    EXPECT_EQ(platform.send(HostMessageKind::dpiChanged, suggested), 0);
    EXPECT_EQ(platform.lastWindowRect.left, 40);
    EXPECT_EQ(platform.lastWindowRect.width(), 1600);
    EXPECT_EQ(platform.lastWindowRect.height(), 900);

    // A font change reloads the engine's fonts and still gets the default handling.
    EXPECT_EQ(platform.send(HostMessageKind::fontChange), std::nullopt);
    EXPECT_EQ(engine().fontReloads, 1);
    EXPECT_EQ(platform.send(HostMessageKind::other), std::nullopt);

    // What the engine takes is not handled again.
    engine().handlesMessages = 7;
    platform.createdSize = {800, 500};
    EXPECT_EQ(platform.send(HostMessageKind::size), 7);
    // Still 984 from the earlier resize; fitting the view to the new 800 would have given 784. The
    // engine's answer 7 is passed on and the window's own handling is skipped.
    EXPECT_EQ(platform.lastMove.width(), 1000 - 16);
    EXPECT_EQ(platform.send(HostMessageKind::fontChange), 7);
    EXPECT_EQ(engine().fontReloads, 1);
}

TEST_F(HostProgramTest, OpeningAgainReplacesTheEarlierWindowAndEngine) {
    EngineWindow window(platform, EngineProject::fromExecutableDirectory(platform.exeDir));
    ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
    engine().destroyed = false;
    ASSERT_TRUE(window.open(u"Corvanta", {10, 10}, {1280, 720}));
    // Exactly one of each: the first window and engine are gone, while the second pair lives until
    // the window object ends.
    EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "window.destroy"), 1);
    EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "engine.destroy"), 1);
    EXPECT_TRUE(platform.windowAlive);
    EXPECT_NE(window.engine(), nullptr);
}
