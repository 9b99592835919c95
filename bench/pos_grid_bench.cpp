// The sale screen with a large catalogue, measured as a cashier sees it: the
// screen loads through its own requests from a local HTTP server (on its own
// thread), and every figure ends when the result has been painted.
//
//   build-bench/bin/bench_pos_grid [products] [rounds]
//
// A scan into the cart's window is given whole and up to the first frame that
// shows its line in the cart's view; BENCH_LONG_CART_SCANS=N scans N times into
// the 200-line cart. With 0 rounds only the scans into carts of 1, 50 and 200
// lines run, three each: `valgrind --tool=callgrind --collect-atstart=no` then counts those
// scans alone, one dump per cart length.
//
// Figures, in ms from the last byte of the point-of-sale answer leaving the
// server: first painted rows, fully searchable grid (every product indexed and
// the grid painted). Then the longest stall of the UI thread during the load,
// a scan (the keys of a code and Enter, as fast as a wedge sends them) to the
// cart line painted (25 a round, the last ones into a long cart), a typed key to the filtered grid painted, and the peak
// and settled resident memory of the process.
#include "bench_support.h"

#include "app/pages/pos/pos_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "services/api/api_service.h"
#if __has_include("services/pos/pos_catalogue.h")
#include "services/pos/pos_catalogue.h"
#endif
#include "services/pos/pos_cart_sync_service.h"
#include "services/secure_session_storage.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QPixmapCache>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <time.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {
// With BENCH_PERF_CONTROL naming perf's control fifo (`perf record -D -1
// --control fifo:FILE`), perf samples the scans alone, as callgrind counts them.
void perfCollect(bool on) {
    static QFile* control = [] {
        auto* f = new QFile(qEnvironmentVariable("BENCH_PERF_CONTROL"));
        if (!f->fileName().isEmpty() && !f->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) f->setFileName(QString());
        return f;
    }();
    if (control->isOpen()) control->write(on ? "enable\n" : "disable\n");
}
// Products shaped like the test backend's (the same keys and stock lists).
QByteArray benchAnswer(int count) {
    static const char* words[] = {"Chocolate", "Tea", "Coffee", "Rice", "Oil", "Water", "Honey", "Cookies",
                                  "Juice", "Salt", "Soap", "Milk", "Bread", "Pasta", "Sugar", "Flour"};
    QJsonArray products;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 %2 %3").arg(words[i % 16], words[(i / 16) % 16]).arg(i);
        const double stock = i % 40;
        QJsonObject p{{"id", i + 1},
                      {"name", name},
                      {"sku", QStringLiteral("SKU-%1").arg(i, 6, 10, QChar('0'))},
                      {"barcode", QStringLiteral("40%1").arg(i, 11, 10, QChar('0'))},
                      {"description", QStringLiteral("Description of %1").arg(name)},
                      {"type", "simple"},
                      {"product_type", "simple"},
                      {"category_id", i % 12 + 1},
                      {"category_name", QStringLiteral("Category %1").arg(i % 12 + 1)},
                      {"brand_id", i % 7 + 1},
                      {"brand_name", QStringLiteral("Brand %1").arg(i % 7 + 1)},
                      {"sale_price", 1.5 + (i % 97)},
                      {"purchase_price", 1},
                      {"cost_price", 1},
                      {"stock_min", 5},
                      {"stock_max", 100},
                      {"unit_name", "Pièce"},
                      {"unit_symbol", "u"},
                      {"unit_type", "unit"},
                      {"image_url", QJsonValue()},
                      {"is_active", true},
                      {"created_at", "2026-01-05 10:00:00"},
                      {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1},
                                                               {"shop_name", "Main"},
                                                               {"quantity", stock},
                                                               {"is_warehouse", false}}}},
                      {"stock_quantity", stock},
                      {"stock", stock},
                      {"track_stock", i % 3 == 0},
                      {"stock_scope", "multi_shop"},
                      {"primary_image_url", QJsonValue()},
                      {"expiry_alert", false}};
        products.append(p);
    }
    QJsonArray categories;
    for (int c = 1; c <= 12; ++c) categories.append(QJsonObject{{"id", c}, {"name", QStringLiteral("Category %1").arg(c)}});
    const QJsonObject data{{"products", products},
                           {"categories", categories},
                           {"customers", QJsonArray{}},
                           {"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Main"}}}},
                           {"currency_symbol", "€"},
                           {"tax_settings", QJsonObject{{"enabled", false}}},
                           {"tax_rates", QJsonArray{}},
                           {"pos_hardware_settings", QJsonObject{{"scanner", QJsonObject{{"input_mode", "both"}}}}}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// A keep-alive HTTP server on its own thread: the point-of-sale answer for
// pos-data, an open register session, an empty live cart for the rest.
class BenchServer : public QObject {
public:
    explicit BenchServer(QByteArray answer) : answer_(std::move(answer)) {}
    void start() {
        server_ = new QTcpServer(this);
        server_->listen(QHostAddress::LocalHost, 0);
        port = server_->serverPort();
        connect(server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                    buffer->append(s->readAll());
                    serve(s, *buffer);
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port = 0;

private:
    void serve(QTcpSocket* s, QByteArray& buffer) {
        for (;;) {
            const int end = buffer.indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n'))
                if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            if (buffer.size() < end + 4 + length) return;
            buffer.remove(0, end + 4 + length);
            const QByteArray path = head.split(' ').value(1);
            QByteArray body = R"({"success":true,"data":null})";
            bool big = false;
            if (path.startsWith("/api/pos-data.php")) body = answer_, big = true;
            else if (path.startsWith("/api/pos-sessions.php")) body = R"({"success":true,"data":{"id":1,"shop_id":1}})";
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\n\r\n");
            s->write(body);
            if (big) {
                while (s->bytesToWrite() > 0) s->waitForBytesWritten(1000);
                // The client reads when its answer left: the clock is the system's monotonic one.
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(BenchClock::now().time_since_epoch());
                QTextStream(stdout) << "sent " << ns.count() << Qt::endl;
            }
        }
    }
    QByteArray answer_;
    QTcpServer* server_ = nullptr;
};

// How many of benchAnswer's products a typed query lists.
int benchMatches(int count, const QString& query) {
    static const char* words[] = {"Chocolate", "Tea", "Coffee", "Rice", "Oil", "Water", "Honey", "Cookies",
                                  "Juice", "Salt", "Soap", "Milk", "Bread", "Pasta", "Sugar", "Flour"};
    const QString q = query.trimmed().toLower();
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("%1 %2 %3").arg(words[i % 16], words[(i / 16) % 16]).arg(i).toLower() + u'\x1f' +
                             QStringLiteral("40%1").arg(i, 11, 10, QChar('0')) + u'\x1f' +
                             QStringLiteral("sku-%1").arg(i, 6, 10, QChar('0'));
        if (text.contains(q)) ++n;
    }
    return n;
}

// The window's frames: each update of the window (every widget that changed
// painted, then flushed) is delivered now, and `painted` told after it.
class BenchFrameProbe : public QObject {
public:
    std::function<void()> painted;
    // UI-thread CPU spent painting frames and laying widgets out (BENCH_DEBUG).
    double paintMs = 0, layoutMs = 0;
    // Widgets painted, by class and name (BENCH_DEBUG).
    QMap<QString, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && debug_)
            ++paints[QString::fromLatin1(watched->metaObject()->className()) + u' ' + watched->objectName()];
        if (event->type() == QEvent::LayoutRequest && !inside_) {
            inside_ = true;
            const double start = benchThreadCpuMs();
            QCoreApplication::sendEvent(watched, event);
            layoutMs += benchThreadCpuMs() - start;
            inside_ = false;
            return true;
        }
        if (event->type() != QEvent::UpdateRequest || inside_ || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        inside_ = true;
        const double start = benchThreadCpuMs();
        QCoreApplication::sendEvent(watched, event);
        paintMs += benchThreadCpuMs() - start;
        inside_ = false;
        if (painted) painted();
        return true;
    }

private:
    bool inside_ = false;
    const bool debug_ = qEnvironmentVariableIsSet("BENCH_DEBUG");
};

// Keys carry the time they were sent, as a device's do: a scan's keys are
// read as one burst however slowly they are handled (under valgrind too).
void postKey(QWidget* target, int key, const QString& text) {
    static const BenchClock::time_point origin = BenchClock::now();
    const auto sent = ulong(std::chrono::duration_cast<std::chrono::milliseconds>(BenchClock::now() - origin).count()) + 1;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
        event->setTimestamp(sent);
        QCoreApplication::postEvent(target, event);
    }
}
int keyOf(QChar c) {
    if (c.isDigit()) return Qt::Key_0 + c.digitValue();
    if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
    return c == u' ' ? Qt::Key_Space : Qt::Key_Minus;
}
} // namespace

// The server runs in a process of its own, so that its copies of the answer
// count in neither the client's memory nor its threads.
int benchServe(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchServer server(benchAnswer(QString(argv[2]).toInt()));
    server.start();
    QTextStream(stdout) << "port " << server.port << Qt::endl;
    return app.exec();
}

int main(int argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]) == "--serve") return benchServe(argc, argv);
    // Offscreen unless asked for another platform (scripts/bench runs xcb on a private Xvfb too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApp app(argc, argv);
    registerCorvantaFonts();
    // The program's palette, font, style sheet and screen-reader names: the frame the cashier sees.
    applyCorvantaTheme(app, buildCorvantaTheme());
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    const int count = argc > 1 ? QString(argv[1]).toInt() : 10000;
    const int rounds = argc > 2 ? QString(argv[2]).toInt() : 5;
    QTextStream out(stdout);

    QProcess serverProcess;
    serverProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), QString::number(count)});
    serverProcess.waitForReadyRead(60000);
    const QByteArray portLine = serverProcess.readLine().trimmed();
    qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:" + portLine.mid(5));
    std::optional<BenchClock::time_point> sentAt;
    QObject::connect(&serverProcess, &QProcess::readyReadStandardOutput, [&] {
        while (serverProcess.canReadLine()) {
            const QByteArray line = serverProcess.readLine().trimmed();
            if (line.startsWith("sent "))
                sentAt = BenchClock::time_point(std::chrono::duration_cast<BenchClock::duration>(
                    std::chrono::nanoseconds(line.mid(5).toLongLong())));
        }
    });
    malloc_trim(0);
    const double baseline = benchMemoryMiB("VmRSS:");

    // Scans a round: the cart grows to that many lines, so that the figure
    // shows whether a line costs more in a long cart.
    constexpr int kScansPerRound = 25, kLongCart = 20;
    std::vector<double> firstRows, searchable, stalls, scans, longCartScans, typed;
    double peak = 0, settled = 0;
    for (int r = 0; r < rounds; ++r) {
        sentAt.reset();
        // Each round loads the catalogue: the one kept from the round before would answer at once.
        PosScreen::forgetKeptCatalogueForTesting();
        if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
            fprintf(stderr, "round %d: %d catalogues alive, %.1f MiB resident, peak so far %.1f MiB\n", r,
                    PosProductList::liveCatalogues(), benchMemoryMiB("VmRSS:"), benchMemoryMiB("VmHWM:"));
        BenchStallMeter stall;
        BenchPaintProbe probe;
        auto screen = std::make_unique<PosScreen>(std::nullopt, [] {});
        screen->resize(1280, 720);
        screen->show();
        QAbstractItemView* grid = screen->productGrid();
        // The grid's cards, and the cart's line count, which every added line changes.
        grid->viewport()->installEventFilter(&probe);
        if (auto* cartCount = screen->findChild<QWidget*>(QStringLiteral("posCartCount"))) cartCount->installEventFilter(&probe);
        std::optional<BenchClock::time_point> firstAt, searchableAt;
        bool rowsShown = false, fullShown = false;
        probe.ready = [&] {
            if (!grid->isVisible() || grid->model()->rowCount() == 0) return false;
            rowsShown = true;
            fullShown = screen->posData() && !screen->isLoading();
            return true;
        };
        probe.painted = [&] {
            if (rowsShown && !firstAt) firstAt = BenchClock::now();
            if (fullShown && !searchableAt) searchableAt = BenchClock::now();
        };
        // The screen's own first frame (skeleton, styles) is not part of the load.
        QApplication::processEvents();
        stall.start();
        benchWaitUntil([&] { return searchableAt && sentAt; });
        stall.stop();
        const auto since = [&](const std::optional<BenchClock::time_point>& t) {
            return t && sentAt ? std::chrono::duration<double, std::milli>(*t - *sentAt).count() : -1.0;
        };
        const double firstMs = since(firstAt), searchableMs = since(searchableAt);
        firstRows.push_back(firstMs);
        searchable.push_back(searchableMs);
        stalls.push_back(stall.longest);
        benchWaitUntil([] { return false; }, 300); // the cart restore and first live-cart pull settle
        peak = std::max(peak, benchMemoryMiB("VmHWM:"));
        if (r == 0) {
            malloc_trim(0);
            settled = benchMemoryMiB("VmRSS:");
        }

        // Scans: the keys of a barcode and Enter arrive at once, as from a wedge.
        QLineEdit* field = screen->findChild<QLineEdit*>(QStringLiteral("posSearchField"));
        screen->newSale(); // the cart kept from the round before
        benchWaitUntil([] { return false; }, 100);
        field->setFocus();
        for (int s = 0; s < kScansPerRound; ++s) {
            int productIndex = (count - 1) * (s + 1) / (kScansPerRound + 1);
            if (productIndex % 3 == 0 && productIndex % 40 == 0) ++productIndex; // tracked and out of stock: not sold
            const QString code = QStringLiteral("40%1").arg(productIndex, 11, 10, QChar('0'));
            const auto lines = screen->cartState().cart.size();
            double scanMs = -1;
            const auto start = BenchClock::now();
            // The first frame painted once the cart holds the new line.
            probe.ready = [&] { return screen->cartState().cart.size() > lines; };
            probe.painted = [&] {
                if (scanMs < 0) scanMs = benchMsSince(start);
            };
            for (const QChar c : code) postKey(field, keyOf(c), QString(c));
            postKey(field, Qt::Key_Return, QStringLiteral("\r"));
            benchWaitUntil([&] { return scanMs >= 0; }, 5000);
            if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                fprintf(stderr, "scan %d: %.2f ms field [%s] lines %d visible %d\n", s, scanMs, qPrintable(field->text()),
                        int(screen->cartState().cart.size()), int(screen->isVisible()));
            scans.push_back(scanMs);
            if (s >= kLongCart) longCartScans.push_back(scanMs);
            benchWaitUntil([] { return false; }, 120);
        }

        // Typed keys: one key at a time, with a person's pause between them.
        field->clear();
        benchWaitUntil([] { return false; }, 150);
        const QString query = QStringLiteral("salt 12");
        for (int i = 0; i < query.size(); ++i) {
            const int before = grid->model()->rowCount();
            const int expected = benchMatches(count, query.left(i + 1));
            double keyMs = -1;
            const auto start = BenchClock::now();
            if (expected == before) { // nothing to show: the key is typed, not timed
                postKey(field, keyOf(query[i]), QString(query[i]));
                benchWaitUntil([] { return false; }, 150);
                continue;
            }
            probe.ready = [&] { return grid->model()->rowCount() == expected; };
            probe.painted = [&] {
                if (keyMs < 0) keyMs = benchMsSince(start);
            };
            postKey(field, keyOf(query[i]), QString(query[i]));
            benchWaitUntil([&] { return keyMs >= 0; }, 3000);
            typed.push_back(keyMs);
            benchWaitUntil([] { return false; }, 150);
        }
        probe.ready = nullptr;
        PosCartSyncService::instance().stop();
        screen.reset();
        benchWaitUntil([] { return false; }, 100);
    }
    // A scan as the whole frame the cashier sees: from the scanner's keys to
    // the window painted with the new line, in UI-thread CPU time, into a
    // cart of 0, 49 and 199 lines (the scan adds the 1st, 50th, 200th).
    struct FrameFigure {
        int lines;
        std::vector<double> cpu, toFrame; // the whole scan, and its part up to the first frame with the line
    };
    std::vector<FrameFigure> frames{{1, {}}, {50, {}}, {200, {}}};
    double cartMemoryBefore = 0, cartMemoryFull = 0, cartMemoryEmptied = 0, cartMemoryEmptiedAsLeft = 0;
    {
        PosScreen::forgetKeptCatalogueForTesting();
        auto screen = std::make_unique<PosScreen>(std::nullopt, [] {});
        screen->resize(1280, 720);
        screen->show();
        benchWaitUntil([&] { return screen->posData() && !screen->isLoading(); });
        benchWaitUntil([] { return false; }, 300);
        QLineEdit* field = screen->findChild<QLineEdit*>(QStringLiteral("posSearchField"));
        BenchFrameProbe frame;
        qApp->installEventFilter(&frame);
        const PosProductList& products = screen->posData()->products;
        // Products sold freely (stock not tracked), spread over the catalogue.
        std::vector<int> untracked;
        for (int i = 1; i < count && int(untracked.size()) < 260; i += std::max(1, count / 300))
            if (!products.record(i).trackStock) untracked.push_back(i);
        // The live-cart push included, and the tiles let go (this loop is no
        // exec(): what deleteLater() hands back is deleted here, as the program's loop does).
        const auto settle = [] {
            benchWaitUntil([] { return false; }, 450);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto fillTo = [&](int lines) {
            while (int(screen->cartState().cart.size()) < lines)
                screen->addToCart(products.at(untracked[screen->cartState().cart.size()]));
            settle();
        };
        malloc_trim(0);
        cartMemoryBefore = benchMemoryMiB("VmRSS:");
        for (FrameFigure& f : frames) {
            screen->newSale();
            fillTo(f.lines - 1);
            // BENCH_LONG_CART_SCANS=N scans N times into the 200-line cart (for a profiler).
            const int scansHere = f.lines == 200 && qEnvironmentVariableIsSet("BENCH_LONG_CART_SCANS")
                                      ? qEnvironmentVariableIntValue("BENCH_LONG_CART_SCANS")
                                      : std::max(3, rounds);
            for (int r = 0; r < scansHere; ++r) {
                const int index = untracked[static_cast<size_t>(f.lines - 1)];
                const QString code = QStringLiteral("40%1").arg(index, 11, 10, QChar('0'));
                const auto lines = screen->cartState().cart.size();
                bool done = false;
                double start = 0, framedAt = 0;
                // The frame is the first one that shows the new line within the cart's view.
                QWidget* panel = screen->findChild<QWidget*>(QStringLiteral("posCartPanel"));
                auto* cartArea = panel->findChild<QScrollArea*>();
                frame.painted = [&] {
                    const double now = benchThreadCpuMs();
                    if (done || screen->cartState().cart.size() <= lines) return;
                    auto* tile = cartArea->widget()->findChild<QWidget*>(QStringLiteral("posCartLine%1").arg(lines));
                    if (!tile || !tile->isVisible()) return;
                    const QRect shown(tile->mapTo(cartArea->viewport(), QPoint(0, 0)), tile->size());
                    if (!cartArea->viewport()->rect().intersects(shown)) return;
                    done = true;
                    framedAt = now;
                };
                field->setFocus();
                if (auto* area = screen->findChild<QWidget*>(QStringLiteral("posCartPanel"))->findChild<QAbstractScrollArea*>(); area && qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    fprintf(stderr, "  before: scroll %d of %d\n", area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
                frame.paintMs = frame.layoutMs = 0;
                frame.paints.clear();
                // Under `valgrind --tool=callgrind --collect-atstart=no` only the scans are counted.
                CALLGRIND_TOGGLE_COLLECT;
                perfCollect(true);
                start = benchThreadCpuMs();
                for (const QChar c : code) postKey(field, keyOf(c), QString(c));
                postKey(field, Qt::Key_Return, QStringLiteral("\r"));
                benchWaitUntil([&] { return done; }, 5000);
                // What the scan left to run at once (posted events, zero timers,
                // a second frame) is part of its frame too.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                f.cpu.push_back(benchThreadCpuMs() - start);
                f.toFrame.push_back(framedAt - start);
                perfCollect(false);
                CALLGRIND_TOGGLE_COLLECT;
                if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    fprintf(stderr, "line %d: %.2f ms, of which painting %.2f, layout requests %.2f\n", f.lines, f.cpu.back(),
                            frame.paintMs, frame.layoutMs);
                if (auto* area = screen->findChild<QWidget*>(QStringLiteral("posCartPanel"))->findChild<QAbstractScrollArea*>(); area && qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    fprintf(stderr, "  scroll %d of %d\n", area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
                if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    for (auto it = frame.paints.cbegin(); it != frame.paints.cend(); ++it)
                        fprintf(stderr, "  painted %dx %s\n", it.value(), qPrintable(it.key()));
                frame.painted = nullptr;
                settle();
                screen->removeLine(int(screen->cartState().cart.size()) - 1);
                settle();
            }
            CALLGRIND_DUMP_STATS_AT(qPrintable(QStringLiteral("scans at line %1").arg(f.lines)));
            if (f.lines == 200) {
                fillTo(200);
                malloc_trim(0);
                cartMemoryFull = benchMemoryMiB("VmRSS:");
                if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    fprintf(stderr, "full: %d widgets under the screen\n", int(screen->findChildren<QWidget*>().size()));
                screen->newSale();
                settle();
                benchWaitUntil([] { return false; }, 200);
                // As the program finds it, then once the allocator was asked for what it holds unused.
                cartMemoryEmptiedAsLeft = benchMemoryMiB("VmRSS:");
                malloc_trim(0);
                cartMemoryEmptied = benchMemoryMiB("VmRSS:");
                if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    fprintf(stderr, "emptied: %d widgets under the screen, pixmap cache %d KiB\n",
                            int(screen->findChildren<QWidget*>().size()), QPixmapCache::cacheLimit());
            }
        }
        qApp->removeEventFilter(&frame);
        PosCartSyncService::instance().stop();
        screen.reset();
        benchWaitUntil([] { return false; }, 100);
    }
    QString decodeLine;
#if __has_include("services/pos/pos_catalogue.h")
    if (rounds > 0) {
        // The worker's share: decoding the answer's bytes into the catalogue.
        QByteArray bytes = benchAnswer(count);
        bytes.reserve(bytes.size() + 64);
        std::vector<double> decode;
        double decodePeak = 0;
        for (int r = 0; r < 3; ++r) {
            malloc_trim(0);
            benchResetPeakMemory();
            const double before = benchMemoryMiB("VmRSS:");
            const auto start = BenchClock::now();
            const auto parts = posDecodeAnswer(bytes, 0, {});
            decode.push_back(benchMsSince(start));
            decodePeak = std::max(decodePeak, benchMemoryMiB("VmHWM:") - before);
            if (qEnvironmentVariableIsSet("BENCH_DEBUG") && parts && parts->products) {
                const auto t = BenchClock::now();
                const auto rows = parts->products->filter(QStringLiteral("4"), std::nullopt);
                fprintf(stderr, "filter '4': %d rows in %.2f ms\n", int(rows.size()), benchMsSince(t));
                const auto t2 = BenchClock::now();
                const auto all = parts->products->filter(QString(), std::nullopt);
                fprintf(stderr, "filter '': %d rows in %.2f ms\n", int(all.size()), benchMsSince(t2));
            }
        }
        decodeLine = "decoding the answer off the UI thread: " + QString::number(benchMedian(decode)) + " ms, " +
                     QString::number(decodePeak, 'f', 1) + " MiB at most beside the answer";
    }
#endif
    out << "products " << count << ", answer " << QString::number(benchAnswer(count).size() / 1048576.0, 'f', 1)
        << " MiB, " << rounds << " rounds (medians, worst in brackets)\n";
    out << "  answer to first painted rows:   " << benchMedian(firstRows) << " ms (" << benchWorst(firstRows) << ")\n";
    out << "  answer to fully searchable grid: " << benchMedian(searchable) << " ms (" << benchWorst(searchable) << ")\n";
    out << "  longest UI stall during load:    " << benchMedian(stalls) << " ms (" << benchWorst(stalls) << ")\n";
    out << "  scan to painted cart line:       " << benchMedian(scans) << " ms (" << benchWorst(scans) << ")\n";
    out << "  the same, cart of " << kLongCart << "+ lines:    " << benchMedian(longCartScans) << " ms ("
        << benchWorst(longCartScans) << ")\n";
    out << "  typed key to painted grid:       " << benchMedian(typed) << " ms (" << benchWorst(typed) << ")\n";
    for (const FrameFigure& f : frames)
        out << "  scan to painted window, line " << f.lines << ": " << benchMedian(f.cpu) << " ms UI-thread CPU ("
            << benchWorst(f.cpu) << "): " << benchMedian(f.toFrame) << " to the frame (" << benchWorst(f.toFrame)
            << "), " << benchMedian(f.cpu) - benchMedian(f.toFrame) << " after it\n";
    out << "  cart memory: " << (cartMemoryFull - cartMemoryBefore) * 1024 / 200 << " KiB a line with 200 lines, "
        << (cartMemoryEmptiedAsLeft - cartMemoryBefore) * 1024 << " KiB kept once emptied ("
        << (cartMemoryEmptied - cartMemoryBefore) * 1024 << " once the allocator is trimmed)\n";
    if (!decodeLine.isEmpty()) out << "  " << decodeLine << "\n";
    out << "  memory: before loading " << baseline << " MiB, peak " << peak << " MiB, settled with the screen loaded "
        << settled << " MiB\n";
    serverProcess.kill();
    serverProcess.waitForFinished();
    return 0;
}
