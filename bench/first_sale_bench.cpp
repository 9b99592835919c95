// The till's sales as a cashier rings them up, against the test backend in its
// own process seeded with that many products, customers and sales, the
// optional modules (the web view among them) installed as on a shop's machine:
// a scan, the payment sheet, "Confirm", and the success sheet with the
// receipt's preview. For each sale the clock runs from the confirmation until
// the preview has shown the receipt and the screen has been quiet for half a
// second; the figure is the longest stall of the UI thread in that time (one
// frame is 16.7 ms). Going back to the till ("New sale") is timed the same
// way, so that work merely put off until the sheet closes is still seen. The
// first sale is given apart: it is the one that used to start a web engine.
// Then the client's resident and peak memory after the sales.
// BENCH_EXIT_AFTER_SALES=1 ends the program right after the sales of the first
// size, nothing freed, for a heap profiler to list what the sales left alive.
//
// With more sales the growth of the heap and of the number of widgets a sale
// (from the 20th sale on, once caches have filled) is given too.
//
//   build-bench/bin/bench_first_sale [sizes...] [--sales N]
//   (default 1000 10000 100000, 20 sales)
#include "bench_backend.h"
#include "bench_sign_in.h"
#include "bench_support.h"

#include "app/app_home_screen.h"
#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/pages/pos/pos_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/secure_session_storage.h"

#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

class FirstSaleBench {
public:
    bool openTill() {
        AppHomeScreen* home = benchSignedInHome(app_);
        if (!home) return false;
        settle();
        home->selectSection(AppSection::pos);
        if (!benchWaitUntil([&] { return (pos_ = app_->findChild<PosScreen*>()) && pos_->isVisible() && pos_->posData() && !pos_->isLoading(); },
                            120000))
            return false;
        settle();
        if (!visible(QStringLiteral("posCloseRegister"))) {
            if (!clickWhenShown(QStringLiteral("posOpenRegister"))) return false;
            QLineEdit* amount = nullptr;
            if (!benchWaitUntil([&] { return (amount = app_->findChild<QLineEdit*>(QStringLiteral("registerOpeningAmount"))) && amount->isVisible(); }))
                return false;
            amount->selectAll();
            QTest::keyClicks(amount, QStringLiteral("50"));
            if (!clickWhenShown(QStringLiteral("registerOpenSubmit"))) return false;
            if (!benchWaitUntil([&] { return visible(QStringLiteral("posCloseRegister")); }, 20000)) return false;
        }
        settle();
        return true;
    }

    // One sale; the longest stall from the confirmation to the receipt shown, or -1.
    double sell() {
        auto* field = app_->findChild<QLineEdit*>(QStringLiteral("posSearchField"));
        if (!field) return fail("no search field");
        // The clicks below reach their widgets whatever covers them: a sale rung
        // up under a dialog is one no cashier could ring up.
        if (CorvantaModalRoute::topmost(pos_->window())) return fail("a dialog stands over the till");
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("3760001000016"));
        QTest::keyClick(field, Qt::Key_Return);
        if (!benchWaitUntil([&] { return pos_->cartState().cart.size() == 1; }, 20000)) return fail("the scan reached no cart");
        if (!clickWhenShown(QStringLiteral("posCheckout"))) return fail("no checkout button");
        if (!clickWhenShown(QStringLiteral("payMethod_cash"))) return fail("no cash tile");
        auto* confirm = shown(QStringLiteral("confirmPayment"));
        if (!confirm) return fail("no confirm button");
        settle();
        BenchStallMeter stall;
        mark("confirm");
        const auto confirmed = BenchClock::now();
        const double cpuAtConfirm = benchThreadCpuMs();
        lastToSheet = -1;
        stall.start();
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
        ThermalReceiptPreview* preview = nullptr;
        // Looked for in the open sheet only: a search of the whole window between
        // events would be counted as the program's own stall.
        const bool shownReceipt = benchWaitUntil([&] {
            CorvantaModalRoute* route = CorvantaModalRoute::topmost(pos_->window());
            auto* sheet = route ? route->findChild<QWidget*>(QStringLiteral("posSaleSuccessSheet")) : nullptr;
            if (sheet && !sheet->isVisible()) sheet = nullptr;
            if (sheet && lastToSheet < 0) {
                lastToSheet = benchMsSince(confirmed);
                mark("success sheet shown");
            }
            preview = sheet ? sheet->findChild<ThermalReceiptPreview*>() : nullptr;
            return preview && !preview->isLoading();
        }, 60000);
        lastToReceipt = benchMsSince(confirmed);
        lastCpuToReceipt = benchThreadCpuMs() - cpuAtConfirm;
        mark("receipt shown");
        settle();
        stall.stop();
        mark("quiet");
        if (!shownReceipt) return fail("no receipt shown");
        if (preview->hasFailed()) return fail("the receipt preview failed");
        // Back to the till, timed too: work put off until the sheet closes still holds the cashier.
        auto* next = shown(QStringLiteral("successNewSale"));
        if (!next) return fail("no new sale button");
        BenchStallMeter back;
        mark("new sale");
        back.start();
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        benchWaitUntil([&] {
            CorvantaModalRoute* route = CorvantaModalRoute::topmost(pos_->window());
            return !route || !route->findChild<QWidget*>(QStringLiteral("posSaleSuccessSheet"));
        }, 10000);
        settle();
        back.stop();
        lastBackToTill = back.longest;
        return stall.longest;
    }

    double lastBackToTill = 0; // the longest stall from "New sale" until the till is quiet
    double lastToSheet = 0;    // from the confirmation to the success sheet shown, ms of the clock
    double lastToReceipt = 0;  // from the confirmation to the receipt shown in it
    double lastCpuToReceipt = 0; // the UI thread's CPU time in that while (less moved by the machine's load)
    QString failedStep;        // where the last sale that did not complete stopped

    void close() {
        PosCartSyncService::instance().stop();
        app_.reset();
        QApplication::processEvents();
    }

private:
    // Where the sale stopped, and what stood over the till then.
    double fail(const char* step) {
        failedStep = QString::fromLatin1(step);
        for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(pos_->window())) {
            QStringList names;
            for (QWidget* w : r->findChildren<QWidget*>())
                if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_")) names << w->objectName();
            failedStep += QStringLiteral("; open: ") + r->objectName() + QStringLiteral(" [") + names.mid(0, 4).join(u' ') + u']';
        }
        return -1;
    }
    // With BENCH_DEBUG, where a sale's steps fall among the slow events written out.
    static void mark(const char* step) {
        static const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
        if (debug) fprintf(stderr, "  [%9.1f ms] -- %s\n", benchMsSinceStart(), step);
    }
    QWidget* shown(const QString& name) const {
        auto* w = app_->findChild<QWidget*>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    bool visible(const QString& name) const { return shown(name) != nullptr; }
    bool clickWhenShown(const QString& name) {
        QWidget* w = nullptr;
        if (!benchWaitUntil([&] { return (w = shown(name)) != nullptr; }, 20000)) return false;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    // Until nothing has happened on the UI thread for half a second (at most 10 s).
    static void settle() {
        const auto start = BenchClock::now();
        auto calmSince = start;
        while (benchMsSince(start) < 10000 && benchMsSince(calmSince) < 500) {
            const auto turn = BenchClock::now();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (benchMsSince(turn) > 2) calmSince = BenchClock::now();
            QThread::msleep(1);
        }
    }

    std::unique_ptr<CorvantaApp> app_;
    PosScreen* pos_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless asked for another platform (scripts/bench runs xcb on a private Xvfb too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    BenchApp app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("CorvantaBench"));
    QApplication::setApplicationName(QStringLiteral("CorvantaBench"));
    QList<int> sizes;
    int sales = 20;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sales") && i + 1 < args.size()) sales = std::max(1, args[++i].toInt());
        else if (args[i].toInt() > 0) sizes << args[i].toInt();
    }
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000};
    std::sort(sizes.begin(), sizes.end());

    QTemporaryDir prefs, data;
    Preferences::instance().resetForTesting(prefs.path());
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    // A shop's machine that has answered the program's prompts: the install
    // prompt today, the rating prompt for good. Unanswered, the rating prompt
    // comes a minute in, between two customers (the till is free then), and
    // the next scan meets it instead of the till.
    DesktopInstallPromptService::instance().markShownToday();
    AppReviewService::instance().markUserRated();
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
    // Sheets fade in and out as on a shop's machine: their frames are part of the stall.
    CorvantaModalRoute::setAnimationsEnabled(true);
    registerCorvantaFonts();
    applyCorvantaTheme(app, buildCorvantaTheme());

    QTextStream out(stdout);
    for (int n : sizes) {
        BenchTestBackend backend(data.path(), n);
        if (!backend.port) return 1;
        qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:" + QByteArray::number(backend.port));
        FirstSaleBench bench;
        if (!bench.openTill()) {
            out << "opening the till failed at " << n << Qt::endl;
            return 1;
        }
        std::vector<double> later, backToTill, toSheet, toReceipt, cpuToReceipt;
        double first = -1;
        // The heap in use and the widgets alive, once the first sales filled what is kept for good.
        constexpr int kWarmSales = 20;
        const auto heapKiB = [] { return double(mallinfo2().uordblks) / 1024; };
        double heapWarm = 0, heapEnd = 0;
        qsizetype widgetsWarm = 0, widgetsEnd = 0;
        for (int i = 0; i < sales; ++i) {
            const double stall = bench.sell();
            if (stall < 0) {
                out << "sale " << i + 1 << " did not complete at " << n << " (" << bench.failedStep << ")" << Qt::endl;
                return 1;
            }
            if (i == 0) first = stall;
            else later.push_back(stall);
            backToTill.push_back(bench.lastBackToTill);
            toSheet.push_back(bench.lastToSheet);
            toReceipt.push_back(bench.lastToReceipt);
            cpuToReceipt.push_back(bench.lastCpuToReceipt);
            if (i + 1 == kWarmSales || i + 1 == sales) {
                (i + 1 == kWarmSales ? heapWarm : heapEnd) = heapKiB();
                (i + 1 == kWarmSales ? widgetsWarm : widgetsEnd) = QApplication::allWidgets().size();
            }
            if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                fprintf(stderr, "sale %d: heap %.0f KiB, %d widgets, %.1f MiB resident\n", i + 1, heapKiB(),
                        int(QApplication::allWidgets().size()), benchMemoryMiB("VmRSS:"));
        }
        // Under a heap profiler (heaptrack), what is alive after the sales is what it reports as never
        // freed: two runs with different numbers of sales, compared, show what a sale keeps.
        if (qEnvironmentVariableIsSet("BENCH_EXIT_AFTER_SALES")) {
            out.flush();
            std::_Exit(0);
        }
        out << "== " << n << " products (" << backend.seedLine << "), " << sales << " sales" << Qt::endl;
        // The first sale is sent as the till has just opened: it waited for what the backend was still sending.
        if (!toSheet.empty())
            out << "  first sale: longest UI stall " << QString::number(first, 'f', 1) << " ms; Confirm to the success sheet shown "
                << QString::number(toSheet.front(), 'f', 0) << " ms, to the receipt " << QString::number(toReceipt.front(), 'f', 0)
                << " ms" << Qt::endl;
        if (!later.empty())
            out << "  later sales: longest UI stall " << QString::number(benchMedian(later), 'f', 1) << " ms median ("
                << QString::number(benchWorst(later), 'f', 1) << " worst)" << Qt::endl;
        // The clock's time, the network's round trips included: a sheet that waits with the UI idle shows here.
        out << "  Confirm to the success sheet shown: " << QString::number(benchMedian(toSheet), 'f', 0) << " ms median ("
            << QString::number(benchWorst(toSheet), 'f', 0) << " worst); to the receipt shown: "
            << QString::number(benchMedian(toReceipt), 'f', 0) << " ms median (" << QString::number(benchWorst(toReceipt), 'f', 0)
            << " worst)" << Qt::endl;
        out << "  UI-thread CPU from Confirm to the receipt shown: " << QString::number(benchMedian(cpuToReceipt), 'f', 1)
            << " ms median (" << QString::number(benchWorst(cpuToReceipt), 'f', 1) << " worst)" << Qt::endl;
        out << "  back to the till (\"New sale\"): longest UI stall " << QString::number(benchMedian(backToTill), 'f', 1)
            << " ms median (" << QString::number(benchWorst(backToTill), 'f', 1) << " worst)" << Qt::endl;
        if (sales > kWarmSales)
            out << "  from sale " << kWarmSales << " to " << sales << ": heap "
                << QString::number((heapEnd - heapWarm) / (sales - kWarmSales), 'f', 2) << " KiB a sale, widgets "
                << QString::number(double(widgetsEnd - widgetsWarm) / (sales - kWarmSales), 'f', 2) << " a sale" << Qt::endl;
        out << "  client memory after the sales: " << QString::number(benchMemoryMiB("VmRSS:"), 'f', 0) << " MiB resident, "
            << QString::number(benchMemoryMiB("VmHWM:"), 'f', 0) << " MiB peak" << Qt::endl;
        bench.close();
    }
    return 0;
}
