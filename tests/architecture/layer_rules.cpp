/*
 * Checks the #include lines under src against a table of layers and returns those that break a
 * rule. check() walks the files, resolves each include to a path from the root and asks verdict(),
 * which ranks both ends by path prefix, then applies the rules on ranks, on tenant and console,
 * and on page areas. The rules match text, so paths must use forward slashes and start at the
 * root. A path that matches no prefix has rank 0 and is exempt at either end.
 */
#include "architecture/layer_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace layers {

namespace {

struct Layer {
    // Matched as plain text: a trailing slash covers a folder, a trailing dot the header and the
    // source of one file.
    const char* prefix;
    // Runs from 1 at the bottom to 7 at the root; 0 is kept for paths outside the table.
    int rank;
};

// Longest prefix wins. The console's folders sit beside the tenant's on the
// same ranks.
constexpr Layer kLayers[] = {
    {"src/main.", 7},
    {"src/app_engine.", 7},
    {"src/app/app_routes.", 7},
    {"src/app/session_gate.", 7},
    {"src/superadmin/platform_screens.", 7},
    {"src/app/pages/", 6},
    {"src/app/auth/", 6},
    {"src/app/lifecycle/", 6},
    {"src/app/corvanta_splash_screen.", 6},
    {"src/superadmin/pages/", 6},
    {"src/app/navigation/", 5},
    {"src/app/app_home_screen.", 5},
    {"src/superadmin/navigation/", 5},
    {"src/app/registry/", 4},
    {"src/superadmin/registry/", 4},
    {"src/app/kit/", 3},
    {"src/app/widgets/", 3},
    {"src/app/theme/", 3},
    {"src/superadmin/widgets/", 3},
    {"src/services/", 2},
    {"src/superadmin/services/", 2},
    {"src/models/", 1},
    {"src/core/", 1},
    {"src/l10n/", 1},
    // The interfaces the modules implement.
    {"src/plugins/camera_feed.h", 1},
    {"src/plugins/preview_web_engine.h", 1},
    {"src/plugins/pdf_documents.h", 1},
    {"src/plugins/bluetooth_printers.h", 1},
    {"src/plugins/barcode_codec.h", 1},
    {"src/host/engine_api.h", 1},
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Measuring a window is the one use of Qt Widgets allowed below the kit.
bool widgetsAllowedBelowKit(const std::string& path) {
    return startsWith(path, "src/core/platform/adaptive_breakpoint.") ||
           startsWith(path, "src/core/platform/adaptive_layout.");
}

// What frames the pages: the home, the shell, the drawer, the navigator. Pages
// reach sections, routes and hooks through the registry instead. The console's
// navigation folder holds only its home, shell and push links.
bool isHomeOrShell(const std::string& path) {
    return startsWith(path, "src/app/app_home_screen.") || startsWith(path, "src/app/navigation/app_shell.") ||
           startsWith(path, "src/app/navigation/app_drawer.") || startsWith(path, "src/app/navigation/navigator.") ||
           startsWith(path, "src/superadmin/navigation/");
}

// A screen, sheet, pushed page or viewer, by its file's name; the helpers a
// pages folder shares (labels, formats, cards) are not screens.
bool isScreen(const std::string& path) {
    // The word must end the file's name: help_screen.h matches, help_screen_labels.h does not.
    static const std::regex screen(R"(_(screen|screens|sheet|page|pages|viewer|dialog)\.(h|cpp)$)");
    return std::regex_search(path, screen);
}

}  // namespace

// Only a longer match replaces the one found, so the table's order does not matter.
// src/app/kit/x.h gives 3; src/app/x.h matches nothing and gives 0, so a new folder needs an entry
// before the rules apply to it.
int rankOf(const std::string& path) {
    int rank = 0;
    size_t best = 0;
    for (const Layer& layer : kLayers) {
        const std::string prefix = layer.prefix;
        if (prefix.size() > best && startsWith(path, prefix)) {
            best = prefix.size();
            rank = layer.rank;
        }
    }
    return rank;
}

std::string layerName(int rank) {
    // Indexed by rank, so the order must follow the numbers in the layer table.
    static const char* names[] = {"outside", "models/core/l10n", "services", "kit/widgets",
                                  "registry", "navigation", "pages", "root"};
    return rank >= 0 && rank <= 7 ? names[rank] : "?";
}

// src/app/pages/help/help_screen.h gives src/app/pages/help. src/app/pages/x_screen.cpp gives
// src/app/pages/x_screen, the same as its header. Ranks other than 6 have no area.
std::string areaOf(const std::string& path) {
    if (rankOf(path) != 6) return {};
    // src/app/pages/<area>/..., src/superadmin/pages/<area>/...; a file right
    // under a pages folder is a screen of its own.
    for (const std::string base : {"src/app/pages/", "src/superadmin/pages/"}) {
        if (!startsWith(path, base)) continue;
        const std::string rest = path.substr(base.size());
        const auto slash = rest.find('/');
        if (slash != std::string::npos) return base + rest.substr(0, slash);
        const auto dot = rest.find('.');
        return base + rest.substr(0, dot);
    }
    // auth, lifecycle, the splash: one area per folder or file.
    const auto slash = path.find('/', std::string("src/app/").size());
    // The search began past src/app/, so src/app/auth/signup_screen.h gives src/app/auth; the
    // splash has no further slash and falls through to its path without the extension.
    if (slash != std::string::npos) return path.substr(0, slash);
    return path.substr(0, path.find('.'));
}

// Returns the first broken rule, or an empty string when the include is allowed. For a Qt Widgets
// header only the including file counts and the target path is ignored.
std::string verdict(const std::string& from, const std::string& to, bool widgetsHeader) {
    const int fromRank = rankOf(from);
    if (fromRank == 0) return {};
    if (widgetsHeader) {
        if (fromRank <= 2 && !widgetsAllowedBelowKit(from)) return "Qt Widgets used in " + layerName(fromRank);
        return {};
    }
    const int toRank = rankOf(to);
    if (toRank == 0) return {};
    // A service (2) that includes a widget (3) breaks this; the reverse, or an equal rank, does
    // not.
    if (toRank > fromRank) return layerName(fromRank) + " includes " + layerName(toRank);
    const bool fromConsole = startsWith(from, "src/superadmin/");
    const bool toConsole = startsWith(to, "src/superadmin/");
    // One direction only: console files may include tenant code, and the root may join the two.
    if (!fromConsole && toConsole && fromRank < 7) return "tenant application includes the console";
    if (fromRank == 6 && toRank == 6 && isScreen(to) && areaOf(from) != areaOf(to))
        return "screen includes another area's screen";
    // The home and the shell rank 5, below a page, so the rank comparison alone would let this
    // through.
    if (fromRank == 6 && isHomeOrShell(to)) return "screen includes the home or the shell";
    return {};
}

std::vector<Break> check(const fs::path& root, const std::set<std::string>& qtWidgetsHeaders) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Break> breaks;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string from = fs::relative(file, root).generic_string();
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.find("include") == std::string::npos) continue;
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            const std::string target = m[2].str();
            std::string to;
            bool widgets = false;
            if (m[1].str() == "<") {
                std::string name = target;
                // The comma puts both assignments under the if; 10 is the length of "QtWidgets/".
                if (startsWith(name, "QtWidgets/")) name = name.substr(10), widgets = true;
                widgets = widgets || qtWidgetsHeaders.count(name) > 0;
                if (!widgets) continue;
            } else if (fs::exists(root / "src" / target)) {
                to = "src/" + target;
            } else if (fs::exists(file.parent_path() / target)) {
                // Resolves any ".." so that the prefixes can match: ../kit/x.h included from
                // src/app/widgets becomes src/app/kit/x.h.
                to = fs::relative(fs::weakly_canonical(file.parent_path() / target), root).generic_string();
            } else {
                continue;  // generated (moc, ui) or outside the tree
            }
            const std::string why = verdict(from, to, widgets);
            if (why.empty()) continue;
            // The last field names the two ends without a line number, so it stays the same when
            // lines move.
            breaks.push_back({from + ":" + std::to_string(number), line, why,
                              from + " -> " + (widgets ? "<" + target + ">" : to)});
        }
    }
    return breaks;
}

}  // namespace layers
