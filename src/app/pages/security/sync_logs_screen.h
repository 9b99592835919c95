#pragma once

// The offline point-of-sale synchronisation log: each synchronisation with
// its kind, records, device and status, a retry of a failed one, and a full
// synchronisation on request. Object names: syncLogs*.

#include "app/kit/list_screen.h"

#include <QJsonObject>

struct SyncLogRow {
    qint64 id = 0;
    QJsonObject record;
    static SyncLogRow from(const QJsonObject& record);
};

RowCard syncLogCard(const SyncLogRow& row);
ListScreen<SyncLogRow>* createSyncLogsScreen();
