/*
 * Starts the host, runs it until its window closes and returns the exit code. runHost settles the
 * console first, then gathers the project settings and arguments, opens the engine window and
 * enters the message loop. The UTF-8 helpers turn the platform's UTF-16 arguments into the form
 * the project takes.
 */
#include "host/host_program.h"

#include "host/embedded_engine.h"
#include "host/host_window.h"

#include <cstdlib>
#include <iostream>

namespace {

// The lead byte carries the top bits and each later byte six more: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

std::string wideToUtf8(const char16_t* text) {
    if (!text) return {};
    std::string out;
    for (const char16_t* p = text; *p; ++p) {
        const char16_t c = *p;
        if (isHighSurrogate(c)) {
            // Reading p[1] stays within the text: at its end this is the terminator, which is no
            // low surrogate.
            if (!isLowSurrogate(p[1])) return {};
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00));
            ++p;
        } else if (isLowSurrogate(c)) {
            return {};
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

std::vector<std::string> commandLineArgumentsUtf8(HostPlatform& platform) {
    const std::vector<std::u16string> arguments = platform.commandLine();
    std::vector<std::string> result;
    // An argument that cannot be converted stays as an empty string, so the later ones keep their
    // positions.
    for (std::size_t i = 1; i < arguments.size(); ++i) result.push_back(wideToUtf8(arguments[i].c_str()));
    return result;
}

bool attachOrOpenConsole(HostPlatform& platform) {
    if (!platform.allocateConsole()) return false;
    // The console has to exist by now. If a stream cannot be reopened on it, a copy of standard
    // output's descriptor is tried instead.
    if (!platform.reopenStandardStream(StandardStream::output))
        platform.duplicateStandardOutputTo(StandardStream::output);
    if (!platform.reopenStandardStream(StandardStream::error))
        platform.duplicateStandardOutputTo(StandardStream::error);
    std::ios::sync_with_stdio(true);
    return true;
}

int runHost(HostPlatform& platform) {
    bool consoleOpened = false;
    // A console of its own is opened only when the parent has none to share and a debugger is
    // attached.
    if (!platform.attachParentConsole() && platform.debuggerPresent()) consoleOpened = attachOrOpenConsole(platform);

    platform.initializeCom();

    EngineProject project = EngineProject::fromExecutableDirectory(platform.executableDirectory());
    project.arguments = commandLineArgumentsUtf8(platform);
    project.consoleOpened = consoleOpened;

    EngineWindow window(platform, project);
    if (!window.open(u"Corvanta", HostPoint{10, 10}, HostSize{1280, 720})) return 1;
    // Set only after a successful open, so the teardown of a window that failed to open posts no
    // quit request.
    window.setQuitWhenClosed(true);
    // A timing probe (bench/real_program_probe.cpp) runs inside this loop when
    // CORVANTA_BENCH_PROBE names it; without the variable nothing is loaded.
    if (const char* probe = std::getenv("CORVANTA_BENCH_PROBE"); probe && *probe)
        if (void* library = platform.loadLibrary(probe))
            if (auto start = reinterpret_cast<void (*)()>(platform.librarySymbol(library, "corvanta_bench_probe_start"))) start();
    // Blocks here until the destruction of the window posts the quit request.
    platform.runMessageLoop();

    platform.uninitializeCom();
    return 0;
}
