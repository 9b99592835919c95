// Enter on the sign-in card to the tenant home painted, with a backend that
// answers at once (a local HTTP server on its own thread, so serving costs the
// UI thread nothing). The whole application runs as at start-up: the session
// check says "signed out", the welcome page shows, the credentials are typed,
// Enter is pressed, and the clock stops at the first paint of the home.
//
//   build-bench/bin/bench_sign_in [rounds] [--trace]
//
// With --trace, the last round prints what happened when: each request as it
// reached the server, every paint of the welcome page and of the home.
#include "bench_support.h"

#include "app/app_home_screen.h"
#include "app/auth/auth_welcome_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/secure_session_storage.h"
#include "support/fake_backend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLineEdit>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// A trace entry. ns counts from the start of signInBenchClock in main, not from Enter; the
// printout subtracts the round's own start.
struct SignInBenchEvent {
    qint64 ns;
    QString what;
};

// The request handlers on the server thread and the UI thread both add to the trace, so it is
// locked while entries are added, cleared or printed.
QMutex signInBenchLock;
std::vector<SignInBenchEvent> signInBenchTrace;
QElapsedTimer signInBenchClock;

// Reads the clock with the lock already held, so entries from the two threads stand in the vector
// in time order.
void signInBenchNote(const QString& what) {
    QMutexLocker lock(&signInBenchLock);
    signInBenchTrace.push_back({signInBenchClock.nsecsElapsed(), what});
}

// The answers of a shop manager's sign-in, each noted when asked for.
void signInBenchScript(FakeBackend& backend, bool& signedIn) {
    // The handler keeps its own copies of path and make, because it runs long after this function
    // has returned. signedIn is captured by reference instead, so main's variable has to outlive
    // the backend.
    auto answer = [&backend](const QByteArray& method, const QString& path, std::function<FakeResponse()> make) {
        backend.on(method, path, [path, make](const RecordedRequest& r) {
            signInBenchNote(QStringLiteral("server: %1 %2").arg(QString::fromLatin1(r.method), path));
            return make();
        });
    };
    // Flips the flag that auth-me reads: the same session check answers "signed out" before this
    // request and "manager" after it.
    answer("POST", "/api/login.php", [&signedIn] {
        signedIn = true;
        return FakeResponse::json(QJsonObject{{"success", true}, {"user_type", "employee"}, {"role_slug", "manager"}})
            .withHeader("Set-Cookie", "PHPSESSID=bench1; path=/; HttpOnly");
    });
    answer("GET", "/api/auth-me.php", [&signedIn] {
        if (!signedIn) return FakeResponse::json(QJsonObject{{"logged_in", false}});
        return FakeResponse::json(QJsonObject{{"logged_in", true},
                                              {"user_type", "employee"},
                                              {"enterprise_name", "Boutique Lumière"},
                                              {"enterprise_id", 12},
                                              {"employee_id", 34},
                                              {"role_slug", "manager"},
                                              {"permissions", QJsonObject{{"dashboard.view", true}}}});
    });
    answer("GET", "/api/notifications-crud.php", [] {
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", 0}}}});
    });
    answer("GET", "/api/parametres-entreprise.php",
           [] { return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{}}}); });
    answer("POST", "/api/profil.php", [] { return FakeResponse::json(QJsonObject{{"success", true}}); });
    // Requests without a script still succeed at once, with an empty list, and the "(unscripted)"
    // mark shows in the trace which ones they were.
    backend.onUnmatched([](const RecordedRequest& r) {
        signInBenchNote(QStringLiteral("server: %1 %2 (unscripted)").arg(QString::fromLatin1(r.method), r.path));
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonArray()}});
    });
}

// Notes paints of the welcome page and of the home, and the first home paint.
class SignInBenchPaints : public QObject {
public:
    // Stays at -1 until a home paint is seen; main reads a negative value as a failed round.
    qint64 homePaintedNs = -1;
    int welcomePaints = 0;
    bool armed = false;
    // Called once, from inside the first home paint, so it should do little more than end a wait.
    std::function<void()> reached;
    // Installed on the application, so it sees a paint before the widget handles it: the time
    // noted is the arrival of the paint event. Returning false on each path lets the event go on
    // to its widget.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!armed || e->type() != QEvent::Paint) return false;
        // Paint events go to the individual child widgets, so the walk climbs the parents until it
        // meets one of the two pages. A paint of a label deep in the home counts as the home's;
        // one outside both pages is ignored.
        for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
            if (qobject_cast<AppHomeScreen*>(w)) {
                if (homePaintedNs < 0) {
                    homePaintedNs = signInBenchClock.nsecsElapsed();
                    signInBenchNote(QStringLiteral("paint: home (first, %1)").arg(o->metaObject()->className()));
                    if (reached) reached();
                }
                return false;
            }
            if (qobject_cast<AuthWelcomeScreen*>(w)) {
                ++welcomePaints;
                signInBenchNote(QStringLiteral("paint: welcome %1").arg(o->metaObject()->className()));
                return false;
            }
        }
        return false;
    }
};

// Times every event the UI thread handles; with --trace the long ones are noted.
class SignInBenchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool tracing = false;
    std::map<QString, qint64> paintNs;
    // How many traced events are being delivered right now; above 0, an event was sent from within
    // the handling of another.
    int depth = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!tracing) return QApplication::notify(receiver, event);
        // Nested events other than paints are passed on untimed, as their time is already inside
        // the outer event's. Nested paints are timed one by one, to show which widgets the outer
        // event spent it on.
        if (depth > 0) {
            if (event->type() != QEvent::Paint) return QApplication::notify(receiver, event);
            const qint64 p0 = signInBenchClock.nsecsElapsed();
            const bool r = QApplication::notify(receiver, event);
            // Inclusive of nested paints (a graphics effect paints its widget's children).
            const QString who = QString::fromLatin1(receiver->metaObject()->className()) + " " + receiver->objectName() +
                                " <" + (receiver->parent() ? receiver->parent()->metaObject()->className() : "") + ">";
            const qint64 dt = signInBenchClock.nsecsElapsed() - p0;
            // Widgets with the same class, object name and parent class share one total, so two
            // unnamed labels in the same kind of parent add up in a single entry.
            paintNs[who] += dt;
            if (dt > 1'000'000) signInBenchNote(QStringLiteral("  painting %1 took %2 ms").arg(who).arg(dt / 1e6, 0, 'f', 2));
            return r;
        }
        const int type = event->type();
        // Type and class name are copied before delivery, since handling the event may delete the
        // receiver.
        const QString name = receiver->metaObject()->className();
        const qint64 t0 = signInBenchClock.nsecsElapsed();
        ++depth;
        const bool r = QApplication::notify(receiver, event);
        --depth;
        const qint64 dt = signInBenchClock.nsecsElapsed() - t0;
        // Events over 0.2 ms are noted; queued calls and timers are noted however short, as they
        // show what set the work going.
        if (dt > 200000 || type == QEvent::MetaCall || type == QEvent::Timer)
            signInBenchNote(QStringLiteral("event %1 to %2 took %3 ms (from %4)").arg(type).arg(name).arg(dt / 1e6, 0, 'f', 2).arg((t0 - signInBenchTrace.front().ns) / 1e6, 0, 'f', 2));
        return r;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless asked for another platform (scripts/bench runs xcb on a private Xvfb too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Points QStandardPaths at its separate test locations, away from the user's real settings and
    // data.
    QStandardPaths::setTestModeEnabled(true);
    SignInBenchApp app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("CorvantaBench"));
    QApplication::setApplicationName(QStringLiteral("CorvantaBench"));
    int rounds = 9;
    bool trace = false;
    // Anything other than --trace is taken as the round count; text that is no number converts to
    // 0 and is raised to 1 round.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--trace") trace = true;
        else rounds = std::max(1, QByteArray(argv[i]).toInt());
    }
    QTemporaryDir dir;
    Preferences::instance().resetForTesting(dir.path());
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    registerCorvantaFonts();
    applyCorvantaTheme(app, buildCorvantaTheme());

    QThread serverThread;
    serverThread.start();
    FakeBackend* backend = nullptr;
    bool signedIn = false;
    // Has no work of its own: living on the server thread, it makes the calls invoked on it run
    // there.
    auto* starter = new QObject;
    starter->moveToThread(&serverThread);
    // Builds the backend on the thread that will serve it. The call blocks until the lambda is
    // done, so backend is set and started when its address is read below.
    QMetaObject::invokeMethod(
        starter,
        [&] {
            backend = new FakeBackend;
            signInBenchScript(*backend, signedIn);
            backend->start();
        },
        Qt::BlockingQueuedConnection);
    qputenv("CORVANTA_API_BASE_URL", backend->baseUrl().toString().toUtf8());

    QTextStream out(stdout);
    std::vector<double> enterToHome, welcomeRepaints;
    // Started once for all rounds; each round subtracts its own start from the readings.
    signInBenchClock.start();
    for (int round = 0; round < rounds; ++round) {
        // The round before left this true; without the reset the start-up check would answer
        // "logged in" and no welcome page would show.
        signedIn = false;
        ApiService::resetForTesting();
        SecureSessionStorage::instance().resetForTesting();
        ScreenRegistry::resetForTesting();
        auto* root = new CorvantaApp;
        root->resize(1280, 720);
        root->show();
        (void)QTest::qWaitForWindowExposed(root);
        // The page appears after the session check has been answered, so the password field is
        // polled for, up to 5 seconds.
        if (!QTest::qWaitFor([&] { return root->findChild<QLineEdit*>(QStringLiteral("loginPassword")); }, 5000)) {
            out << "the welcome page did not show\n";
            return 1;
        }
        QTest::qWait(50);
        // Looked up after the pause, so the pointers are to the fields present now.
        auto* email = root->findChild<QLineEdit*>(QStringLiteral("loginEmail"));
        auto* password = root->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
        email->setText(QStringLiteral("amina@lumiere.fr"));
        password->setText(QStringLiteral("pw"));
        password->setFocus();
        QApplication::processEvents();

        SignInBenchPaints paints;
        qApp->installEventFilter(&paints);
        {
            QMutexLocker lock(&signInBenchLock);
            signInBenchTrace.clear();
        }
        // Armed after the typing and the processEvents above, so the repaints those caused are not
        // counted as paints after Enter.
        paints.armed = true;
        app.tracing = trace;
        app.paintNs.clear();
        const qint64 start = signInBenchClock.nsecsElapsed();
        // Noted before the key is sent: SignInBenchApp::notify gives its "from" times relative to
        // the first trace entry, which must exist by then.
        signInBenchNote(QStringLiteral("Enter"));
        QTest::keyClick(password, Qt::Key_Return);
        // A real event loop, as the program runs: QTest's waits sleep between rounds of events.
        {
            QEventLoop loop;
            paints.reached = [&loop] { loop.quit(); };
            // Ends the wait if the home is never painted. With the loop as its context, the timer
            // dies with it and cannot fire into a later round.
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
            // The callback refers to the loop, which is destroyed at the end of this block; a
            // first home paint arriving after a timeout must not call it.
            paints.reached = nullptr;
        }
        const bool painted = paints.homePaintedNs >= 0;
        qApp->removeEventFilter(&paints);
        app.tracing = false;
        if (!painted) {
            out << "the home was not painted\n";
            return 1;
        }
        // Nanoseconds to milliseconds: a start at 2,000,000 and a paint at 47,500,000 give 45.5
        // ms.
        enterToHome.push_back((paints.homePaintedNs - start) / 1e6);
        welcomeRepaints.push_back(paints.welcomePaints);
        // The trace and the paint totals are cleared at each round, so what is printed belongs to
        // the last one alone.
        if (trace && round == rounds - 1) {
            QMutexLocker lock(&signInBenchLock);
            for (const auto& e : signInBenchTrace)
                out << QString::asprintf("  %8.2f ms  ", (e.ns - start) / 1e6) << e.what << "\n";
            out << "  paint time by widget class (ms, own paintEvent; children are painted separately):\n";
            for (const auto& [name, ns] : app.paintNs) out << QString::asprintf("    %8.2f  ", ns / 1e6) << name << "\n";
        }
        // Let what the home sends in the background finish before the next round.
        QTest::qWait(300);
        // Takes the whole window down, then lets the events still posted run before the next round
        // builds a new one.
        delete root;
        QApplication::processEvents();
    }
    // With at least one round, and failed rounds leaving main early, the vectors are not empty
    // here. The first round is also given by itself, as first-time work in the process falls into
    // it.
    out << "Enter to home painted, " << rounds << " rounds: median " << benchMedian(enterToHome)
        << " ms [min " << *std::min_element(enterToHome.begin(), enterToHome.end()) << ", max "
        << *std::max_element(enterToHome.begin(), enterToHome.end()) << "], first round " << enterToHome.front()
        << " ms; welcome paints after Enter (median) " << benchMedian(welcomeRepaints) << "\n";
    // Deletes both objects on the thread they live on. This has to come before quit(): once that
    // thread's event loop has ended, the blocking call would wait forever.
    QMetaObject::invokeMethod(
        starter,
        [&] {
            delete backend;
            delete starter;
        },
        Qt::BlockingQueuedConnection);
    serverThread.quit();
    // A QThread must have finished before it is destroyed, which happens when main returns.
    serverThread.wait();
    return 0;
}
