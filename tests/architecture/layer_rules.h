#pragma once

// The include graph of src/ against the layers of docs/architecture.md:
// every quoted include must point to the same layer or one below it, a screen
// never includes another area's screen, the tenant application never includes
// the console, and nothing under the services (nor models, core, l10n) uses
// Qt Widgets.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace layers {

// Ranks from the bottom: base (models, core, l10n) 1 ... root 7; 0 outside src/.
int rankOf(const std::string& path);
std::string layerName(int rank);
// The screen area of a page file ("app/pages/sales"), empty outside the pages layer.
std::string areaOf(const std::string& path);

struct Break {
    std::string where;   // "src/app/x.cpp:12"
    std::string line;    // the include line
    std::string reason;
    // "src/app/x.cpp -> src/app/y.h", the form the allow-list holds.
    std::string key;
};

// One include edge, both ends relative to the source root ("src/...").
// widgetsHeader: an angle include of a Qt Widgets header.
std::string verdict(const std::string& from, const std::string& to, bool widgetsHeader);

std::vector<Break> check(const std::filesystem::path& root, const std::set<std::string>& qtWidgetsHeaders);

}  // namespace layers
