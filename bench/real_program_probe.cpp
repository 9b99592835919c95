// The timing probe of bench_real_program, loaded by the corvanta program itself
// when CORVANTA_BENCH_PROBE names this library (src/host/host_program.cpp).
// It runs a cashier's and a manager's road inside the program's own event loop,
// through the widgets as a user reaches them (object names, class names, Qt's
// own types: nothing of the application is linked here), and writes what it
// measured as JSON to CORVANTA_BENCH_PROBE_OUT, then ends the program.
//
// The road: sign-in; every section from the dashboard by its side-panel entry
// (the dashboard from another section), then the product form from the
// products list; the till from the dashboard (tap to the whole catalogue
// searchable); the register opened; scans into carts of 0, 49 and 199 lines;
// then CORVANTA_BENCH_PROBE_SALES sales (20 by default), the first 20 with the
// longest UI stall from "Confirm" to the receipt shown, and the resident memory
// after the 20th and the last.
//
// UI-thread CPU is CLOCK_THREAD_CPUTIME_ID, a stall the longest gap between two
// turns of a 1 ms timer (bench_support.h), memory /proc/self/statm.
#include "bench_support.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <malloc.h>
#include <optional>
#include <time.h>
#include <unistd.h>

namespace {

QJsonObject report;
QJsonArray problems;
int seededProducts = 1000;

double residentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

QWidget* rootWindow() {
    QWidget* best = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!best || w->width() * w->height() > best->width() * best->height())) best = w;
    return best;
}

// The visible widget of that name, in any window.
QWidget* shown(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (top->objectName() == name) return top;
        for (QWidget* w : top->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
    }
    return nullptr;
}

QWidget* shownOfClass(const char* className) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

QWidget* waitShown(const QString& name, int ms = 30000) {
    QWidget* w = nullptr;
    benchWaitUntil([&] { return (w = shown(name)) != nullptr; }, ms);
    return w;
}

void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

bool tapWhenShown(const QString& name, int ms = 30000) {
    QWidget* w = waitShown(name, ms);
    if (w) tap(w);
    return w != nullptr;
}

// Until nothing has happened on the UI thread for `quietMs` (at most 10 s); what
// the pages left to delete later goes, as the program's own loop does.
// With CORVANTA_BENCH_PROBE_DEBUG set, what kept the loop busy when it never
// became quiet is written out (receiver class, event type, count).
class BusyCount : public QObject {
public:
    QMap<QString, int> seen;
    bool eventFilter(QObject* watched, QEvent* event) override {
        ++seen[QStringLiteral("%1 (%2) %3").arg(QLatin1String(watched->metaObject()->className()), watched->objectName()).arg(int(event->type()))];
        return false;
    }
};

void settle(int quietMs = 500) {
    static const bool debug = qEnvironmentVariableIsSet("CORVANTA_BENCH_PROBE_DEBUG");
    BusyCount busy;
    if (debug) qApp->installEventFilter(&busy);
    const auto start = BenchClock::now();
    auto calmSince = start;
    while (benchMsSince(start) < 10000 && benchMsSince(calmSince) < quietMs) {
        const auto turn = BenchClock::now();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (benchMsSince(turn) > 2) calmSince = BenchClock::now();
        QThread::msleep(1);
    }
    if (debug) {
        qApp->removeEventFilter(&busy);
        if (benchMsSince(calmSince) < quietMs)
            for (auto it = busy.seen.cbegin(); it != busy.seen.cend(); ++it)
                if (it.value() > 50) fprintf(stderr, "never quiet: %5d x %s\n", it.value(), qPrintable(it.key()));
    }
}

void problem(const QString& what) {
    problems.append(what);
    if (QWidget* root = rootWindow()) {
        static int shot = 0;
        root->grab().save(qEnvironmentVariable("CORVANTA_BENCH_PROBE_OUT") + QStringLiteral(".%1.png").arg(++shot));
    }
}

// A sheet or dialog left open is closed as a user would, with Escape.
void closeOpenSheets() {
    for (int i = 0; i < 3; ++i) {
        QWidget* route = shownOfClass("CorvantaModalRoute");
        if (!route) return;
        QTest::keyClick(route, Qt::Key_Escape);
        settle(200);
    }
}

// The first paint, after the clock starts, of a widget `accepts` takes, with
// the UI thread's CPU time until then.
class FirstPaint : public QObject {
public:
    std::function<bool(QWidget*)> accepts;
    double wallMs = -1, cpuMs = -1;
    void start() {
        wallMs = cpuMs = -1;
        t0_ = BenchClock::now();
        cpu0_ = benchThreadCpuMs();
        qApp->installEventFilter(this);
    }
    void stop() { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_ || wallMs >= 0 || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!accepts(w)) return false;
        inside_ = true;
        QCoreApplication::sendEvent(watched, event); // painted now, then the clock read
        inside_ = false;
        wallMs = benchMsSince(t0_);
        cpuMs = benchThreadCpuMs() - cpu0_;
        return true;
    }

private:
    bool inside_ = false;
    BenchClock::time_point t0_;
    double cpu0_ = 0;
};

bool within(QWidget* w, const char* name) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->objectName() == QLatin1String(name)) return true;
    return false;
}

QJsonObject opening(const FirstPaint& paint, double stall) {
    return QJsonObject{{"firstPaintMs", paint.wallMs}, {"cpuToPaintMs", paint.cpuMs}, {"stallMs", stall}};
}

// A tap on `tile`, timed to the first paint of what `accepts` takes, and the
// longest stall until the window is quiet.
QJsonObject timeTap(QWidget* tile, const std::function<bool(QWidget*)>& accepts) {
    FirstPaint paint;
    paint.accepts = accepts;
    BenchStallMeter stall;
    stall.start();
    paint.start();
    tap(tile);
    benchWaitUntil([&] { return paint.wallMs >= 0; }, 30000);
    settle();
    paint.stop();
    stall.stop();
    return opening(paint, stall.longest);
}

// The program's own prompts (the launch's install prompt, the rating prompt
// after some sales) are declined as soon as they show, as a cashier would.
class PromptWatch : public QObject {
public:
    int declined = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        const QString name = watched->objectName();
        if (name != QLatin1String("appReviewPromptNoThanks") && name != QLatin1String("installPromptClose")) return false;
        QPointer<QWidget> button(static_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, button] {
            if (button && button->isVisible()) ++declined, tap(button);
        });
        return false;
    }
};

// ------------------------------------------------------------------ the road

bool signIn() {
    auto* email = qobject_cast<QLineEdit*>(waitShown(QStringLiteral("loginEmail")));
    auto* password = qobject_cast<QLineEdit*>(waitShown(QStringLiteral("loginPassword")));
    if (!email || !password) return problem(QStringLiteral("the sign-in card was not shown")), false;
    // The welcome screen's carousel never rests: a fixed pause, not a quiet window.
    benchWaitUntil([] { return false; }, 300);
    email->setText(QStringLiteral("manager@demo.corvanta.test"));
    password->setText(QStringLiteral("demo-corvanta"));
    password->setFocus();
    const auto start = BenchClock::now();
    QTest::keyClick(password, Qt::Key_Return);
    if (!waitShown(QStringLiteral("sidebarPanel"), 60000)) return problem(QStringLiteral("the home was not shown")), false;
    report.insert("signInToHomeMs", benchMsSince(start));
    settle();
    closeOpenSheets();
    return true;
}

QList<QWidget*> sideTiles() {
    QList<QWidget*> tiles;
    QWidget* panel = shown(QStringLiteral("sidebarPanel"));
    if (!panel) return tiles;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("navTile_"))) tiles << w;
    std::sort(tiles.begin(), tiles.end(), [panel](QWidget* a, QWidget* b) {
        return a->mapTo(panel, QPoint()).y() < b->mapTo(panel, QPoint()).y();
    });
    return tiles;
}

// The side panel's entry of a section, scrolled into view.
QWidget* tileOf(const QString& section) {
    QWidget* tile = shown(QStringLiteral("navTile_") + section);
    if (!tile) {
        for (QWidget* t : sideTiles())
            if (t->objectName() == QStringLiteral("navTile_") + section) tile = t;
    }
    if (!tile) return nullptr;
    if (!tile->isVisible()) return nullptr;
    // Inside the panel's scroll area: brought into view as a user scrolls to it.
    for (QWidget* p = tile->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
            if (auto* scroll = qobject_cast<QScrollArea*>(area)) scroll->ensureWidgetVisible(tile);
            break;
        }
    return tile;
}

bool goTo(const QString& section) {
    closeOpenSheets();
    QWidget* tile = tileOf(section);
    if (!tile) return false;
    tap(tile);
    settle();
    return true;
}

void sections() {
    QStringList names;
    for (QWidget* t : sideTiles()) names << t->objectName().mid(8);
    QJsonArray all;
    for (const QString& name : names) {
        if (name == QLatin1String("pos")) continue; // the till is timed on its own, first visit
        // The dashboard from the profile (shown again, it reloads), never from the till.
        QString from = QStringLiteral("dashboard");
        if (name == from)
            for (const QString& other : {QStringLiteral("profile"), names.value(names.size() - 1)})
                if (names.contains(other) && other != name) {
                    from = other;
                    break;
                }
        if (!goTo(from)) {
            problem(QStringLiteral("no side-panel entry %1").arg(from));
            continue;
        }
        closeOpenSheets();
        QWidget* tile = tileOf(name);
        if (!tile) {
            problem(QStringLiteral("no side-panel entry %1").arg(name));
            continue;
        }
        QJsonObject o = timeTap(tile, [](QWidget* w) { return within(w, "shellBody"); });
        o.insert("section", name);
        if (o.value("firstPaintMs").toDouble() < 0) problem(QStringLiteral("section %1 was not painted").arg(name));
        all.append(o);
    }
    report.insert("sections", all);

    // The product form, from the products list's "new product".
    if (!goTo(QStringLiteral("products"))) return problem(QStringLiteral("no products entry"));
    QWidget* create = waitShown(QStringLiteral("productsNew"), 30000);
    if (!create) return problem(QStringLiteral("no new-product button"));
    settle();
    QJsonObject form = timeTap(create, [](QWidget* w) { return within(w, "productFormScreen"); });
    report.insert("productForm", form);
    if (QWidget* back = shown(QStringLiteral("productFormBackArrow"))) tap(back), settle();
    closeOpenSheets();
}

// ------------------------------------------------------------------ the till

QPointer<QAbstractItemView> grid;
QPointer<QLineEdit> searchField;
QPointer<QLabel> cartCount;

int cartLines() {
    if (!cartCount) return -1;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const auto m = digits.match(cartCount->text());
    return m.hasMatch() ? m.captured(0).toInt() : 0;
}

// With BENCH_DEBUG: each stretch over `listedMs` between two turns of a 1 ms
// timer, with the events after which the loop went longest without
// delivering another (what held it), and the UI thread's CPU meanwhile.
class TurnLog : public QObject {
public:
    double listedMs = 8;
    void start() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        qApp->installEventFilter(this);
        begin();
        timer_.start();
    }
    void stop() {
        tick();
        timer_.stop();
        qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto now = BenchClock::now();
        note(now);
        last_ = now;
        lastWhat_ = QStringLiteral("%1(%2):%3").arg(QLatin1String(watched->metaObject()->className()), watched->objectName()).arg(int(event->type()));
        return false;
    }

private:
    void note(BenchClock::time_point now) {
        const double gap = benchMsBetween(last_, now);
        if (gap < 1) return;
        gaps_.push_back({gap, lastWhat_});
        std::sort(gaps_.begin(), gaps_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (gaps_.size() > 4) gaps_.resize(4);
    }
    void begin() {
        t0_ = last_ = BenchClock::now();
        cpu0_ = benchThreadCpuMs();
        lastWhat_ = QStringLiteral("(tick)");
        gaps_.clear();
    }
    void tick() {
        const auto now = BenchClock::now();
        note(now);
        const double ms = benchMsBetween(t0_, now);
        if (ms > listedMs) {
            fprintf(stderr, "  [%9.1f ms] held %.1f ms (CPU %.1f):", benchMsSinceStart(), ms, benchThreadCpuMs() - cpu0_);
            for (const auto& [gap, what] : gaps_) fprintf(stderr, " %.1f after %s;", gap, qPrintable(what));
            fprintf(stderr, "\n");
        }
        begin();
    }
    QTimer timer_;
    BenchClock::time_point t0_, last_;
    double cpu0_ = 0;
    QString lastWhat_;
    std::vector<std::pair<double, QString>> gaps_;
};

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool openTill() {
    if (!goTo(QStringLiteral("dashboard"))) return problem(QStringLiteral("no dashboard entry")), false;
    QWidget* tile = tileOf(QStringLiteral("pos"));
    if (!tile) return problem(QStringLiteral("no till entry")), false;
    // The grid's paints: its first rows, then the whole catalogue in it.
    struct GridPaints : QObject {
        double firstRowsMs = -1, searchableMs = -1;
        bool inside = false;
        BenchClock::time_point t0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Paint || inside || searchableMs >= 0 || !watched->isWidgetType()) return false;
            auto* view = qobject_cast<QAbstractItemView*>(static_cast<QWidget*>(watched)->parentWidget());
            if (!view || view->objectName() != QLatin1String("posProductGrid") || !view->model()) return false;
            const int rows = view->model()->rowCount();
            inside = true;
            QCoreApplication::sendEvent(watched, event); // painted now, then the clock read
            inside = false;
            if (rows > 0 && firstRowsMs < 0) firstRowsMs = benchMsSince(t0);
            if (rows >= seededProducts && searchableMs < 0) searchableMs = benchMsSince(t0);
            grid = view;
            return true;
        }
    } paints;
    BenchStallMeter stall;
    stall.start();
    TurnLog turns;
    if (qEnvironmentVariableIsSet("BENCH_DEBUG")) turns.start();
    paints.t0 = BenchClock::now();
    qApp->installEventFilter(&paints);
    tap(tile);
    const double tappedAt = monotonicSeconds();
    benchWaitUntil([&] { return paints.searchableMs >= 0; }, 120000);
    settle();
    qApp->removeEventFilter(&paints);
    stall.stop();
    if (qEnvironmentVariableIsSet("BENCH_DEBUG")) turns.stop();
    // The window to read a profile in (perf record -k CLOCK_MONOTONIC, perf report --time).
    if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
        fprintf(stderr, "till: tapped at %.6f, quiet at %.6f (CLOCK_MONOTONIC s)\n", tappedAt, monotonicSeconds());
    report.insert("till", QJsonObject{{"firstRowsMs", paints.firstRowsMs},
                                      {"searchableMs", paints.searchableMs},
                                      {"stallMs", stall.longest},
                                      {"rows", grid && grid->model() ? grid->model()->rowCount() : -1}});
    if (paints.searchableMs < 0) return problem(QStringLiteral("the catalogue was not shown whole")), false;

    if (!shown(QStringLiteral("posCloseRegister"))) {
        if (!tapWhenShown(QStringLiteral("posOpenRegister"))) return problem(QStringLiteral("no register button")), false;
        auto* amount = qobject_cast<QLineEdit*>(waitShown(QStringLiteral("registerOpeningAmount")));
        if (!amount) return problem(QStringLiteral("no opening amount")), false;
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("50"));
        if (!tapWhenShown(QStringLiteral("registerOpenSubmit"))) return problem(QStringLiteral("no register submit")), false;
        if (!waitShown(QStringLiteral("posCloseRegister"), 30000)) return problem(QStringLiteral("the register did not open")), false;
    }
    settle();
    searchField = qobject_cast<QLineEdit*>(shown(QStringLiteral("posSearchField")));
    cartCount = qobject_cast<QLabel*>(shown(QStringLiteral("posCartCount")));
    if (!searchField || !cartCount) return problem(QStringLiteral("no search field or cart count")), false;
    return true;
}

// The seeded products' barcodes (EAN-13, "2" and the number on 11 digits),
// among those with stock in every shop, spread over the catalogue.
QString seededBarcode(qint64 n) {
    const QString twelve = QStringLiteral("2%1").arg(n, 11, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += twelve[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return twelve + QString::number((10 - sum % 10) % 10);
}
QList<qint64> allStockedProducts() {
    QList<qint64> all;
    for (qint64 n = 1; n <= seededProducts; ++n)
        if ((n * 7) % 60 >= 12 && (n * 7) % 60 <= 48) all << n;
    return all;
}
QList<qint64> stockedProducts(int wanted) {
    const QList<qint64> all = allStockedProducts();
    QList<qint64> out;
    for (int i = 0; i < wanted && !all.isEmpty(); ++i) out << all[qsizetype((qint64(i) * 7919) % all.size())];
    return out;
}

// A scanner's keys, each with the time it was sent, as a wedge sends them.
void postScan(const QString& code) {
    static const auto origin = BenchClock::now();
    const auto sent = ulong(std::chrono::duration_cast<std::chrono::milliseconds>(BenchClock::now() - origin).count()) + 1;
    const auto post = [&](int key, const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* e = new QKeyEvent(type, key, Qt::NoModifier, text);
            e->setTimestamp(sent);
            QCoreApplication::postEvent(searchField, e);
        }
    };
    for (const QChar c : code) post(Qt::Key_0 + c.digitValue(), QString(c));
    post(Qt::Key_Return, QStringLiteral("\r"));
}

// The program's passing messages (snack bars, gone after a few seconds),
// kept from the start of each scan.
class MessageWatch : public QObject {
public:
    QStringList shown;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("snackBar"))
            shown << static_cast<QWidget*>(watched)->accessibleName();
        return false;
    }
};
MessageWatch* messages = nullptr;

// What the till showed when a scan did not add its line: the field, the
// focus, the sheets open and the message shown, to tell a scan lost on its
// way from one the till refused.
QString tillState() {
    QStringList parts;
    parts << QStringLiteral("field \"%1\"").arg(searchField ? searchField->text() : QStringLiteral("(gone)"));
    QWidget* focus = QApplication::focusWidget();
    parts << QStringLiteral("focus %1 (%2)").arg(focus ? focus->objectName() : QStringLiteral("none"),
                                                 QLatin1String(focus ? focus->metaObject()->className() : ""));
    parts << QStringLiteral("active window %1").arg(QApplication::activeWindow() ? QStringLiteral("yes") : QStringLiteral("none"));
    parts << QStringLiteral("cart \"%1\"").arg(cartCount ? cartCount->text() : QStringLiteral("(gone)"));
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible()) continue;
        if (w->inherits("CorvantaModalRoute")) {
            QStringList names;
            for (QWidget* c : w->findChildren<QWidget*>())
                if (c->objectName().endsWith(QLatin1String("Sheet")) || c->objectName().endsWith(QLatin1String("Dialog"))) names << c->objectName();
            parts << QStringLiteral("sheet open [%1]").arg(names.join(u','));
        }
    }
    if (messages && !messages->shown.isEmpty())
        parts << QStringLiteral("messages shown [%1]").arg(messages->shown.join(QStringLiteral(" | ")));
    return parts.join(QStringLiteral("; "));
}

bool scanUnmeasured(const QString& code) {
    const int before = cartLines();
    if (messages) messages->shown.clear();
    searchField->setFocus();
    postScan(code);
    return benchWaitUntil([&] { return cartLines() > before; }, 20000);
}

// The window's frames: `painted` told after each update of a window.
class FrameProbe : public QObject {
public:
    std::function<void()> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || inside_ || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        inside_ = true;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        if (painted) painted();
        return true;
    }

private:
    bool inside_ = false;
};

// The program's own loop for that long, sleeping when idle as the program's
// does (a polling wait would spend the UI thread's time itself).
void runLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
constexpr int kAfterFrameMs = 300;

void clearCart() {
    if (QWidget* clear = shown(QStringLiteral("posClearCart")); clear && clear->isEnabled()) tap(clear);
    benchWaitUntil([] { return cartLines() == 0; }, 10000);
}

void scans(int rounds) {
    // A cart of 200 lines needs as many products (a product scanned again adds to its line).
    if (allStockedProducts().size() < 200)
        return problem(QStringLiteral("scans into 200 lines need 200 stocked products: seed 330 or more"));
    const QList<qint64> products = stockedProducts(200 * rounds + 10);
    QJsonArray figures;
    struct Figure {
        int lines;
        QJsonArray toFrame, after, wall, idle;
    };
    std::vector<Figure> all{{1, {}, {}, {}, {}}, {50, {}, {}, {}, {}}, {200, {}, {}, {}, {}}};
    FrameProbe frame;
    qApp->installEventFilter(&frame);
    int next = 0;
    for (int r = 0; r < rounds; ++r) {
        clearCart();
        settle(300);
        for (Figure& f : all) {
            while (cartLines() >= 0 && cartLines() < f.lines - 1)
                if (!scanUnmeasured(seededBarcode(products[next++ % products.size()]))) {
                    qApp->removeEventFilter(&frame);
                    clearCart();
                    return problem(QStringLiteral("a scan did not add its line: %1").arg(tillState()));
                }
            settle(300);
            // The loop's own work when nothing is asked of it, over as long a
            // window as the one after the scan: what "after the frame" holds anyway.
            const double idleCpu0 = benchThreadCpuMs();
            runLoopFor(kAfterFrameMs);
            const double idle = benchThreadCpuMs() - idleCpu0;
            const int before = cartLines();
            double toFrame = -1, wall = -1;
            QEventLoop untilFrame;
            const auto t0 = BenchClock::now();
            const double cpu0 = benchThreadCpuMs();
            frame.painted = [&] {
                if (toFrame >= 0 || cartLines() <= before) return;
                toFrame = benchThreadCpuMs() - cpu0, wall = benchMsSince(t0);
                untilFrame.quit();
            };
            searchField->setFocus();
            postScan(seededBarcode(products[next++ % products.size()]));
            QTimer::singleShot(20000, &untilFrame, &QEventLoop::quit);
            untilFrame.exec();
            frame.painted = nullptr;
            // What the scan left to run once its frame was shown (posted events,
            // timers, the live cart's push) in the next moments.
            const double cpuAtFrame = benchThreadCpuMs();
            runLoopFor(kAfterFrameMs);
            const double after = toFrame >= 0 ? benchThreadCpuMs() - cpuAtFrame : -1;
            settle(300);
            f.toFrame.append(toFrame);
            f.after.append(after);
            f.wall.append(wall);
            f.idle.append(idle);
            if (toFrame < 0) problem(QStringLiteral("the scan into line %1 was not painted").arg(f.lines));
        }
    }
    qApp->removeEventFilter(&frame);
    for (const Figure& f : all)
        figures.append(QJsonObject{{"lines", f.lines}, {"cpuToFrameMs", f.toFrame}, {"cpuAfterFrameMs", f.after}, {"wallToFrameMs", f.wall},
                                   {"cpuIdleSameTimeMs", f.idle}});
    report.insert("scans", figures);
    clearCart();
    settle();
}

// The receipt of the sale just confirmed, shown in the success sheet.
class ReceiptWatch : public QObject {
public:
    QPointer<QWidget> preview, overlay;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("thermalReceiptPreview") &&
            within(static_cast<QWidget*>(watched), "posSaleSuccessSheet")) {
            preview = static_cast<QWidget*>(watched);
            overlay = preview->findChild<QWidget*>(QStringLiteral("thermalReceiptLoading"));
        }
        return false;
    }
    bool shownReceipt() const { return preview && preview->isVisible() && overlay && overlay->isHidden(); }
};

// One sale of one product; the longest stall from "Confirm" to the receipt
// shown and the window quiet (-1 when the sale did not complete).
double sell(const QString& code, bool measured) {
    if (!scanUnmeasured(code))
        return problem(QStringLiteral("the sale's scan (%1) did not add its line: %2").arg(code, tillState())), -1;
    if (!tapWhenShown(QStringLiteral("posCheckout")) || !tapWhenShown(QStringLiteral("payMethod_cash")))
        return problem(QStringLiteral("no checkout or cash payment")), -1;
    QWidget* confirm = waitShown(QStringLiteral("confirmPayment"));
    if (!confirm) return problem(QStringLiteral("no confirm button")), -1;
    if (measured) settle();
    ReceiptWatch watch;
    qApp->installEventFilter(&watch);
    BenchStallMeter stall;
    stall.start();
    tap(confirm);
    const bool ok = benchWaitUntil([&] { return watch.shownReceipt(); }, 60000);
    if (measured) settle();
    stall.stop();
    qApp->removeEventFilter(&watch);
    if (!ok) return problem(QStringLiteral("the receipt was not shown")), -1;
    if (!tapWhenShown(QStringLiteral("successNewSale"), 10000)) return problem(QStringLiteral("no new-sale button")), -1;
    benchWaitUntil([] { return !shown(QStringLiteral("posSaleSuccessSheet")); }, 10000);
    settle(measured ? 500 : 50);
    return stall.longest;
}

void sales(int count) {
    constexpr int kMeasured = 20;
    const QList<qint64> products = stockedProducts(count);
    QJsonArray stalls;
    double rssAt20 = 0, heapAt20 = 0;
    int done = 0;
    for (int i = 0; i < count; ++i) {
        const double stall = sell(seededBarcode(products[i % products.size()]), i < kMeasured);
        if (stall < 0) break;
        ++done;
        if (i < kMeasured) stalls.append(stall);
        if (i + 1 == kMeasured) rssAt20 = residentMiB(), heapAt20 = double(mallinfo2().uordblks) / 1024;
    }
    report.insert("saleStallsMs", stalls);
    report.insert("sales", done);
    report.insert("rssAfter20SalesMiB", rssAt20);
    if (done > kMeasured) {
        report.insert("rssPerSaleKiB", (residentMiB() - rssAt20) * 1024 / (done - kMeasured));
        report.insert("heapPerSaleKiB", (double(mallinfo2().uordblks) / 1024 - heapAt20) / (done - kMeasured));
    }
    report.insert("rssAtEndMiB", residentMiB());
    // What the resident figure is made of: the allocator's blocks in use, the
    // freed ones it still holds, and what is left once those are handed back.
    const struct mallinfo2 heap = mallinfo2();
    report.insert("heapInUseAtEndMiB", double(heap.uordblks + heap.hblkhd) / 1048576.0);
    report.insert("heapFreeHeldAtEndMiB", double(heap.fordblks) / 1048576.0);
    malloc_trim(0);
    report.insert("rssAtEndTrimmedMiB", residentMiB());
}

void finish() {
    report.insert("problems", problems);
    QFile out(qEnvironmentVariable("CORVANTA_BENCH_PROBE_OUT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(QJsonDocument(report).toJson());
    out.close();
    QCoreApplication::exit(problems.isEmpty() ? 0 : 3);
}

void road() {
    seededProducts = std::max(1, qEnvironmentVariableIntValue("CORVANTA_BENCH_PROBE_SIZE"));
    const int sales = qEnvironmentVariableIsSet("CORVANTA_BENCH_PROBE_SALES") ? qEnvironmentVariableIntValue("CORVANTA_BENCH_PROBE_SALES") : 20;
    const int rounds = qEnvironmentVariableIsSet("CORVANTA_BENCH_PROBE_ROUNDS") ? qEnvironmentVariableIntValue("CORVANTA_BENCH_PROBE_ROUNDS") : 3;
    PromptWatch prompts;
    qApp->installEventFilter(&prompts);
    MessageWatch watchMessages;
    messages = &watchMessages;
    qApp->installEventFilter(&watchMessages);
    const auto began = BenchClock::now();
    QJsonObject steps; // how long each part of the road took, to see where a run's time goes
    const auto step = [&](const char* name) { steps.insert(QLatin1String(name), benchMsSince(began)); report.insert("roadMs", steps); };
    if (!signIn()) return finish();
    step("signedIn");
    if (!qEnvironmentVariableIsSet("CORVANTA_BENCH_PROBE_NO_SECTIONS")) sections();
    step("sections");
    if (!openTill()) return finish();
    step("till");
    if (rounds > 0) scans(rounds);
    step("scans");
    if (sales > 0) ::sales(sales);
    step("sales");
    report.insert("promptsDeclined", prompts.declined);
    finish();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void corvanta_bench_probe_start() {
    // On the program's loop once it runs: the window is open, nothing painted yet.
    QTimer::singleShot(0, qApp, [] { road(); });
}
