#pragma once

// What happens by the clock: one timer runs every job in turn; each job asks
// the database for the work due at the scheduler's time and does it in a way
// that cannot be done twice (the row it handles is marked in the same write),
// so a restart neither skips what fell due while the backend was down (the
// first run comes at start) nor repeats what was done before.
//
// Its time is the backend's clock (backend_clock.h), which tests move with
// POST /__test/clock {"advance_seconds": n} when the backend runs with
// --enable-faults; the answer reports what each job did ("run": false moves the
// clock without running them). Sessions expire by the same clock.

#include "http_types.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;
struct BackendContext;

class BackendScheduler : public QObject {
    Q_OBJECT
public:
    // A job returns how many items of work it did.
    using Job = std::function<int(BackendContext&, const QDateTime& now)>;

    BackendScheduler(BackendContext& ctx, int intervalMs, QObject* parent = nullptr);

    void addJob(const QString& name, Job job);
    // Runs every job once at the scheduler's time: {"<job>": done, ...}.
    QJsonObject runDue();
    // Runs once now, then at every interval.
    void start();

    QDateTime now() const;

    // The test switch: GET tells the time, POST moves it and runs what fell due.
    ApiReply clockAdmin(const ApiRequest& request);

private:
    BackendContext& ctx_;
    QTimer* timer_;
    QList<QPair<QString, Job>> jobs_;
};

// The jobs, each in its area's file.
int publishDueAnnouncements(BackendContext& ctx, const QDateTime& now);   // platform_communication_routes.cpp
int issueDueRecurringDocuments(BackendContext& ctx, const QDateTime& now); // invoices_routes.cpp
int markOverdueSubscriptions(BackendContext& ctx, const QDateTime& now);   // platform_billing_routes.cpp

// The scheduler with every job of the backend.
void addBackendJobs(BackendScheduler& scheduler);
