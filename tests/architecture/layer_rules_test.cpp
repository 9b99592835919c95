// The layer rules of docs/architecture.md over the include lines of src/.
#include "architecture/layer_rules.h"

#include <QLibraryInfo>
#include <QDir>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The path the compiler recorded for this file, minus the file name, architecture/ and tests/, is
// the directory that holds src/. Moving this file to another depth changes the number of
// parent_path() calls needed.
fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// Reads the names from the header directory of the Qt installation instead of keeping a list here,
// so new widget classes are covered without an edit. A directory that does not exist lists as
// empty and raises no error, so the caller has to check that known names were found.
std::set<std::string> qtWidgetsHeaders() {
    std::set<std::string> names;
    const QString base = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    for (const char* module : {"QtWidgets", "QtPrintSupport"}) {
        const QDir dir(base + QLatin1Char('/') + QLatin1String(module));
        for (const QString& name : dir.entryList(QDir::Files)) {
            // The class headers (QWidget, QPrintDialog); QPrinter and its info
            // only describe a printer and need no widget.
            if (!name.startsWith(QLatin1Char('Q')) || name.contains(QLatin1Char('.'))) continue;
            // The suffix test applies to QtPrintSupport alone: QPrintDialog and
            // QPrintPreviewWidget stay, QPrinter and QPrinterInfo drop out. Each QtWidgets name
            // that passed the test above is kept.
            if (QLatin1String(module) == QLatin1String("QtPrintSupport") && !name.endsWith(QLatin1String("Dialog")) &&
                !name.endsWith(QLatin1String("Widget")))
                continue;
            names.insert(name.toStdString());
        }
    }
    return names;
}

// Lines still waiting for their move, one "from -> to" a line; # starts a comment.
std::set<std::string> allowList() {
    std::set<std::string> keys;
    // If the file cannot be opened the first getline fails and the set stays empty, so every break
    // is then reported.
    std::ifstream in(fs::path(__FILE__).parent_path() / "layer_allowlist.txt");
    std::string line;
    while (std::getline(in, line)) {
        // The # counts in the first column only. Other lines are kept character for character and
        // must equal a Break::key, including the single spaces around the arrow.
        if (line.empty() || line[0] == '#') continue;
        keys.insert(line);
    }
    return keys;
}

}  // namespace

TEST(LayerRules, EveryIncludePointsDownOrSideways) {
    const auto widgets = qtWidgetsHeaders();
    // With an empty set no include would count as a Qt Widgets header and the widget rule would
    // pass without testing anything. The names cover both modules, QPrintDialog standing for
    // QtPrintSupport.
    ASSERT_TRUE(widgets.count("QWidget") && widgets.count("QApplication") && widgets.count("QPrintDialog"))
        << "Qt Widgets headers not found under " << QLibraryInfo::path(QLibraryInfo::HeadersPath).toStdString();
    // Guards the suffix filter: were QPrinter in the set, code below the kit that only describes a
    // printer would be reported.
    ASSERT_FALSE(widgets.count("QPrinter"));
    const auto allowed = allowList();
    // Holds the key of each break found, allowed or not, for the stale entry check at the end.
    std::set<std::string> seen;
    std::string report;
    for (const auto& b : layers::check(sourceRoot(), widgets)) {
        // Must come before the allow-list skip; after it, each allowed entry that is still broken
        // would look as if it were gone.
        seen.insert(b.key);
        // The key names the two files and no line number, so an entry stays valid when the include
        // moves within its file.
        if (allowed.count(b.key)) continue;
        // Breaks are gathered into one text so that a single run shows them all with their place
        // and reason.
        report += b.where + ": " + b.reason + "\n    " + b.line + "\n";
    }
    // An expectation, not an assertion, so the stale entries below are still listed when this one
    // fails.
    EXPECT_TRUE(report.empty()) << "Upward or sideways includes (docs/architecture.md, layers):\n" << report;
    // An entry whose break is gone leaves the list with it.
    for (const auto& key : allowed) EXPECT_TRUE(seen.count(key)) << "no longer broken, remove from the allow-list: " << key;
}

// Feeds single edges to verdict() without reading src/, so the rules are tested even while the
// tree has no break of a given kind.
TEST(LayerRules, EdgesAreJudgedByLayerAreaAndApplication) {
    // An empty target together with widgets = true stands for an angle include of a Qt Widgets
    // header, which has no path under src/.
    struct Case {
        const char* from;
        const char* to;
        bool widgets;
        bool broken;
    };
    const Case cases[] = {
        // Down or sideways.
        {"src/app/pages/sales/a.cpp", "src/app/kit/list_screen.h", false, false},
        {"src/app/pages/sales/a.cpp", "src/app/pages/sales/b.h", false, false},
        {"src/app/pages/sales/a.cpp", "src/app/registry/screen_registry.h", false, false},
        {"src/app/app_routes.cpp", "src/app/pages/sales/b.h", false, false},
        {"src/app/app_routes.cpp", "src/superadmin/navigation/super_admin_home_screen.h", false, false},
        {"src/superadmin/pages/billing/a.cpp", "src/app/kit/list_screen.h", false, false},
        {"src/app/navigation/app_shell.cpp", "src/app/registry/screen_registry.h", false, false},
        {"src/core/platform/adaptive_layout.cpp", "", true, false},
        {"src/app/widgets/a.cpp", "", true, false},
        // Up.
        {"src/models/receipt_settings.cpp", "src/services/api/api_read.h", false, true},
        {"src/app/registry/screen_registry.h", "src/app/navigation/scan_flow.h", false, true},
        {"src/app/widgets/a.h", "src/app/navigation/scan_flow.h", false, true},
        {"src/app/app_home_screen.cpp", "src/app/app_routes.h", false, true},
        {"src/app/app_home_screen.cpp", "src/app/pages/stand_in_pages.h", false, true},
        {"src/superadmin/pages/team/a.cpp", "src/app/app_routes.h", false, true},
        {"src/services/notifications/a.cpp", "src/app/kit/sheet.h", false, true},
        // Qt Widgets below the kit.
        {"src/services/printing/print_platform.cpp", "", true, true},
        {"src/models/a.cpp", "", true, true},
        // Screens of other areas, the home and the shell, the console from the tenant side.
        {"src/app/pages/sales/a.cpp", "src/app/pages/customers/customer_detail_screen.h", false, true},
        {"src/app/pages/sales/a.cpp", "src/app/pages/customers/customer_form_sheet.h", false, true},
        {"src/app/pages/stand_in_pages.cpp", "src/app/pages/sales/sales_screen.h", false, true},
        {"src/superadmin/pages/billing/a.cpp", "src/app/pages/sales/sales_screen.h", false, true},
        {"src/app/pages/profile/a.cpp", "src/app/auth/forgot_password_screen.h", false, true},
        // A pages folder's shared helpers (labels, formats) are not screens.
        {"src/app/pages/logistics/a.cpp", "src/app/pages/stock/stock_format.h", false, false},
        {"src/superadmin/pages/platform_dashboard_screen.cpp", "src/superadmin/pages/platform_notifications_screen.h", false, true},
        {"src/app/pages/sales/a.cpp", "src/app/navigation/app_shell.h", false, true},
        {"src/superadmin/pages/team/a.cpp", "src/superadmin/navigation/platform_shell.h", false, true},
        {"src/app/pages/notifications/a.cpp", "src/superadmin/services/platform_api_client.h", false, true},
        {"src/services/a.cpp", "src/superadmin/services/platform_api_client.h", false, true},
    };
    for (const Case& c : cases) {
        const std::string why = layers::verdict(c.from, c.to, c.widgets);
        // verdict() answers with the reason, and an empty string means the edge is allowed. For
        // the receipt_settings.cpp row the reason must therefore be non-empty, since models lie
        // below the services.
        EXPECT_EQ(!why.empty(), c.broken) << c.from << " -> " << c.to << ": " << why;
    }
}
