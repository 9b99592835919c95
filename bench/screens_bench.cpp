// The client's screens as a shop manager opens them, against the test backend
// in its own process seeded with that many products, customers and sales
// (each sale with its invoice and journal entry). The whole application runs:
// sign-in, the tenant home, then a tap on a drawer entry. The clock starts at
// the tap and stops at the first paint of the result:
//   - point of sale: the product grid painted with its first rows, and painted
//     searchable (the whole catalogue loaded), plus the peak resident memory
//     of the client;
//   - stock, products, sales, invoices: the list's first page painted;
// and for each, the longest stall of the UI thread from the tap until the
// screen has been quiet for half a second.
//
//   build-bench/bin/bench_screens [sizes...] [--rounds R] [--only label,label]
//   (default 1000 10000 100000, 5 rounds, every screen; --only sales,invoices
//   measures just those)
//   build-bench/bin/bench_screens --sections [sizes...] [--rounds R] [--only sales,stock]
//   (every section the manager may open, each from the dashboard by its
//   drawer entry, the dashboard from the profile: tap to the new page's first paint with the UI thread's CPU
//   time until then, and the longest stall of the UI thread from the tap
//   until the window has been quiet for half a second)
//
// The sizes are totals seeded into one data folder, smallest first. With
// BENCH_DEBUG set, every event the UI thread takes over 4 ms is written out.
#include "bench_backend.h"
#include "bench_sign_in.h"
#include "bench_support.h"

#include "app/app_home_screen.h"
#include "app/registry/app_permissions.h"
#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/pages/dashboard/dashboard_screen.h"
#include "app/pages/pos/pos_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/secure_session_storage.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <malloc.h>
#include <memory>

namespace {

QTextStream& screensBenchOut() {
    static QTextStream s(stdout);
    return s;
}

using ScreensBenchBackend = BenchTestBackend;

// What one opening measured; negative when it was not reached.
struct ScreensBenchOpening {
    double firstPaintMs = -1; // first rows painted
    double readyMs = -1;      // the result whole (the point of sale searchable; a list's first page)
    double stallMs = 0;
    double cpuToPaintMs = -1; // the UI thread's CPU time from the tap to that paint
};

// One screen the drawer opens, and how to tell its result is there.
struct ScreensBenchTarget {
    const char* label;
    AppSection section;
    const char* drawerTile;
    const char* listName; // a kit list's object name; none: the point of sale
};

class ScreensBench {
public:
    explicit ScreensBench(int rounds) : rounds_(rounds) {}

    bool signIn() {
        if (!(home_ = benchSignedInHome(app_))) return false;
        settle(); // the dashboard's requests
        return true;
    }
    void signOut() {
        PosCartSyncService::instance().stop();
        app_.reset();
        home_ = nullptr;
        QApplication::processEvents();
    }

    // Every round from the dashboard; the point of sale's kept catalogue is
    // forgotten before each, so each round loads it as a first visit does.
    std::vector<ScreensBenchOpening> measure(const ScreensBenchTarget& t) {
        std::vector<ScreensBenchOpening> all;
        for (int r = 0; r < rounds_; ++r) {
            home_->selectSection(AppSection::dashboard);
            PosScreen::forgetKeptCatalogueForTesting();
            awaitDashboard();
            settle();
            malloc_trim(0);
            benchResetPeakMemory();
            if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                fprintf(stderr, "round %d: %d point-of-sale catalogues alive, %.1f MiB resident\n", r,
                        PosProductList::liveCatalogues(), benchMemoryMiB("VmRSS:"));
            all.push_back(open(t));
            peakMiB = std::max(peakMiB, benchMemoryMiB("VmHWM:"));
        }
        return all;
    }
    // Once more with the point of sale's catalogue kept from the visit before.
    ScreensBenchOpening measureReturn(const ScreensBenchTarget& t) {
        home_->selectSection(AppSection::dashboard);
        awaitDashboard();
        settle();
        return open(t);
    }
    double peakMiB = 0;

    // A section's page from the dashboard (the dashboard from the profile:
    // shown again, it reloads and builds its answer), as many times as there
    // are rounds.
    std::vector<ScreensBenchOpening> measureSection(AppSection section) {
        std::vector<ScreensBenchOpening> all;
        const QString tile = QStringLiteral("navTile_") + toString(section).mid(11);
        const AppSection from = section == AppSection::dashboard ? AppSection::profile : AppSection::dashboard;
        for (int r = 0; r < rounds_; ++r) {
            home_->selectSection(from);
            awaitDashboard();
            settle();
            ScreensBenchOpening o;
            BenchPaintProbe probe;
            BenchStallMeter stall;
            QPointer<QWidget> page;
            probe.target = [&](QWidget* w) {
                QWidget* p = home_->currentSection() == section ? home_->currentPage() : nullptr;
                return p && (w == p || p->isAncestorOf(w));
            };
            probe.ready = [] { return true; };
            BenchClock::time_point start;
            double cpuStart = 0;
            probe.painted = [&] {
                if (o.firstPaintMs >= 0) return;
                o.firstPaintMs = o.readyMs = benchMsSince(start);
                o.cpuToPaintMs = benchThreadCpuMs() - cpuStart;
            };
            qApp->installEventFilter(&probe);
            stall.start();
            start = BenchClock::now();
            cpuStart = benchThreadCpuMs();
            auto* entry = app_->findChild<QWidget*>(tile);
            if (entry && entry->isVisible()) QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
            else home_->selectSection(section);
            benchWaitUntil([&] { return o.firstPaintMs >= 0; }, 30000);
            settle();
            stall.stop();
            qApp->removeEventFilter(&probe);
            o.stallMs = stall.longest;
            all.push_back(o);
        }
        return all;
    }

private:
    ScreensBenchOpening open(const ScreensBenchTarget& t) {
        ScreensBenchOpening o;
        BenchPaintProbe probe;
        BenchStallMeter stall;
        QPointer<QWidget> screen;
        const auto findScreen = [&]() -> QWidget* {
            if (!screen) {
                if (t.listName) screen = app_->findChild<ListScreenBase*>(QString::fromLatin1(t.listName));
                else screen = app_->findChild<PosScreen*>();
            }
            return screen && screen->isVisible() ? screen.data() : nullptr;
        };
        const auto viewportOf = [&](QWidget* s) -> QWidget* {
            if (auto* pos = qobject_cast<PosScreen*>(s)) return pos->productGrid() ? pos->productGrid()->viewport() : nullptr;
            if (auto* list = qobject_cast<ListScreenBase*>(s)) return list->view() ? list->view()->viewport() : nullptr;
            return nullptr;
        };
        bool rowsShown = false, wholeShown = false;
        probe.target = [&](QWidget* w) {
            QWidget* s = findScreen();
            return s && w == viewportOf(s);
        };
        probe.ready = [&] {
            QWidget* s = findScreen();
            rowsShown = wholeShown = false;
            if (auto* pos = qobject_cast<PosScreen*>(s)) {
                rowsShown = pos->productGrid()->isVisible() && pos->productGrid()->model()->rowCount() > 0;
                wholeShown = rowsShown && pos->posData() && !pos->isLoading();
            } else if (auto* list = qobject_cast<ListScreenBase*>(s)) {
                rowsShown = list->rowCount() > 0;
                wholeShown = rowsShown && !list->controller()->isLoading();
            }
            return rowsShown;
        };
        BenchClock::time_point start;
        probe.painted = [&] {
            if (rowsShown && o.firstPaintMs < 0) o.firstPaintMs = benchMsSince(start);
            if (wholeShown && o.readyMs < 0) o.readyMs = benchMsSince(start);
        };
        qApp->installEventFilter(&probe);
        stall.start();
        start = BenchClock::now();
        tap(t);
        benchWaitUntil([&] { return o.readyMs >= 0; }, 60000);
        settle();
        stall.stop();
        qApp->removeEventFilter(&probe);
        o.stallMs = stall.longest;
        return o;
    }
    // The drawer's entry when the side panel shows it, else what it does.
    void tap(const ScreensBenchTarget& t) {
        auto* tile = app_->findChild<QWidget*>(QString::fromLatin1(t.drawerTile));
        if (tile && tile->isVisible()) QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        else home_->selectSection(t.section);
    }
    // The dashboard reloads at each visit: its answer (slower than half a
    // second at 100k) would otherwise land inside the next opening measured.
    void awaitDashboard() {
        benchWaitUntil([&] {
            auto* board = app_->findChild<DashboardScreen*>();
            return !board || !board->isVisible() || !board->isLoading();
        }, 30000);
    }
    // Until nothing has happened on the UI thread for half a second (at most 10 s).
    void settle() {
        const auto start = BenchClock::now();
        auto calmSince = start;
        while (benchMsSince(start) < 10000 && benchMsSince(calmSince) < 500) {
            const auto turn = BenchClock::now();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            // What the pages left deleted later goes, as the application's own loop does.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (benchMsSince(turn) > 2) calmSince = BenchClock::now(); // a turn that did work
            QThread::msleep(1);
        }
    }

    int rounds_;
    std::unique_ptr<CorvantaApp> app_;
    AppHomeScreen* home_ = nullptr;
};

QString screensBenchFigure(const std::vector<ScreensBenchOpening>& all, double ScreensBenchOpening::*field) {
    std::vector<double> v;
    for (const auto& o : all) v.push_back(o.*field);
    if (std::any_of(v.begin(), v.end(), [](double x) { return x < 0; })) return QStringLiteral("not reached");
    return QStringLiteral("%1 ms (%2)").arg(benchMedian(v), 0, 'f', 1).arg(benchWorst(v), 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless asked for another platform (scripts/bench runs xcb on a private Xvfb too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    BenchApp app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("CorvantaBench"));
    QApplication::setApplicationName(QStringLiteral("CorvantaBench"));
    QList<int> sizes;
    int rounds = 5;
    QStringList only;
    bool sections = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size()) only = args[++i].split(u',');
        else if (args[i] == QLatin1String("--sections")) sections = true;
        else if (args[i].toInt() > 0) sizes << args[i].toInt();
    }
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000};
    std::sort(sizes.begin(), sizes.end());

    QTemporaryDir prefs, data;
    Preferences::instance().resetForTesting(prefs.path());
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    // The launch's install prompt already seen today: a dialog left open over
    // the page would be painted in every frame measured (and no user taps the
    // drawer through it).
    DesktopInstallPromptService::instance().markShownToday();
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
    CorvantaModalRoute::setAnimationsEnabled(false);
    registerCorvantaFonts();
    applyCorvantaTheme(app, buildCorvantaTheme());

    const QList<ScreensBenchTarget> targets = {
        {"point of sale", AppSection::pos, "navTile_pos", nullptr},
        {"stock", AppSection::stock, "navTile_stock", "stockScreen"},
        {"products", AppSection::products, "navTile_products", "productsScreen"},
        {"sales", AppSection::sales, "navTile_sales", "salesScreen"},
        {"invoices", AppSection::invoices, "navTile_invoices", "invoicesScreen"},
    };
    QTextStream& out = screensBenchOut();
    for (int n : sizes) {
        ScreensBenchBackend backend(data.path(), n);
        if (!backend.port) return 1;
        qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:" + QByteArray::number(backend.port));
        ScreensBench bench(rounds);
        if (!bench.signIn()) {
            out << "signing in failed at " << n << Qt::endl;
            return 1;
        }
        out << "== " << n << " products, customers and sales (" << backend.seedLine << "), " << rounds
            << " rounds: medians, worst in brackets" << Qt::endl;
        if (sections) {
            std::vector<double> worst;
            for (int i = 0; i < kAppSectionCount; ++i) {
                const auto section = static_cast<AppSection>(i);
                if (!canAccessSection(section)) continue;
                if (!only.isEmpty() && !only.contains(toString(section).mid(11))) continue;
                const auto all = bench.measureSection(section);
                for (const auto& o : all) worst.push_back(o.stallMs);
                out << "  " << toString(section).mid(11).leftJustified(17) << " tap to the page's first paint "
                    << screensBenchFigure(all, &ScreensBenchOpening::firstPaintMs) << " (UI CPU "
                    << screensBenchFigure(all, &ScreensBenchOpening::cpuToPaintMs) << "); longest UI stall "
                    << screensBenchFigure(all, &ScreensBenchOpening::stallMs) << Qt::endl;
            }
            out << "  every section: longest UI stall median " << QString::number(benchMedian(worst), 'f', 1)
                << " ms, worst " << QString::number(benchWorst(worst), 'f', 1) << " ms (goal: <= 16.7 ms)" << Qt::endl;
            bench.signOut();
            continue;
        }
        for (const ScreensBenchTarget& t : targets) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(t.label))) continue;
            const auto all = bench.measure(t);
            out << "  " << QString::fromLatin1(t.label).leftJustified(14) << " tap to first rows painted "
                << screensBenchFigure(all, &ScreensBenchOpening::firstPaintMs) << ", to "
                << (t.listName ? "the first page" : "the searchable grid") << " painted "
                << screensBenchFigure(all, &ScreensBenchOpening::readyMs) << "; longest UI stall "
                << screensBenchFigure(all, &ScreensBenchOpening::stallMs) << Qt::endl;
            if (!t.listName) {
                const ScreensBenchOpening again = bench.measureReturn(t);
                out << "                 again with the catalogue kept: " << QString::number(again.readyMs, 'f', 1)
                    << " ms; client peak memory " << QString::number(bench.peakMiB, 'f', 0) << " MiB" << Qt::endl;
            }
        }
        bench.signOut();
    }
    return 0;
}
