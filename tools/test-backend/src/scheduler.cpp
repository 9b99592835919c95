/*
 * Runs the added jobs one after another, each in its own database transaction, on a timer or when
 * the test clock is moved. start() runs them once before arming the timer, so jobs must be added
 * earlier to take part in that first run.
 */
#include "scheduler.h"

#include "backend_context.h"

#include <QTimer>

BackendScheduler::BackendScheduler(BackendContext& ctx, int intervalMs, QObject* parent)
    : QObject(parent), ctx_(ctx), timer_(new QTimer(this)) {
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, [this] { runDue(); });
}

void BackendScheduler::addJob(const QString& name, Job job) { jobs_.append({name, std::move(job)}); }

QJsonObject BackendScheduler::runDue() {
    // Read once, so every job of this run works with the same time.
    const QDateTime at = now();
    QJsonObject done;
    for (const auto& [name, job] : jobs_) {
        // One job's failure rolls its own work back and leaves the others to run.
        int n = 0;
        Database::Transaction write(ctx_.db);
        try {
            const qint64 failedBefore = ctx_.db.failedWrites();
            n = job(ctx_, at);
            // A failed write need not throw, so the failure counter is compared too. When it has
            // moved, commit() is skipped, the transaction ends uncommitted and the job reports 0.
            if (ctx_.db.failedWrites() != failedBefore || !write.commit()) n = 0;
        } catch (...) {
            n = 0;
        }
        done.insert(name, n);
        if (n > 0) qInfo().noquote() << "scheduler:" << name << n;
    }
    return done;
}

void BackendScheduler::start() {
    runDue();
    timer_->start();
}

QDateTime BackendScheduler::now() const { return ctx_.clock.now(); }

ApiReply BackendScheduler::clockAdmin(const ApiRequest& request) {
    const auto nowText = [this] { return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    if (request.method == "GET") return ApiReply::ok({{"now", nowText()}});
    if (request.method != "POST") return replies::methodNotAllowed();
    if (!request.bodyIsValidJson()) return replies::badJson();
    // A missing value reads as 0, so posting an empty object runs the jobs at the present time.
    const qint64 seconds = request.json().value("advance_seconds").toInteger();
    if (seconds < 0) return replies::invalid(QStringLiteral("The clock only moves forward"));
    ctx_.clock.advance(seconds);
    // "run": false moves the clock alone, as if the time had passed while the backend was stopped.
    if (!request.json().value("run").toBool(true)) return ApiReply::ok({{"now", nowText()}});
    return ApiReply::ok({{"now", nowText()}, {"done", runDue()}});
}

void addBackendJobs(BackendScheduler& scheduler) {
    scheduler.addJob(QStringLiteral("announcements"), publishDueAnnouncements);
    scheduler.addJob(QStringLiteral("recurring_documents"), issueDueRecurringDocuments);
    scheduler.addJob(QStringLiteral("overdue_subscriptions"), markOverdueSubscriptions);
}
