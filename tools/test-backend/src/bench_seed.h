#pragma once

#include <QString>

class Database;

// Extra rows for benchmarks, in the demo enterprise: products (with stock in
// every shop), customers and completed sales, each sale with its paid invoice
// and its entry in the activity journal. Each count is a total: rows
// seeded by an earlier start count, so the same flags twice seed nothing more.
struct BenchSeedCounts {
    int products = 0;
    int customers = 0;
    int sales = 0;
    bool any() const { return products > 0 || customers > 0 || sales > 0; }
};

// One transaction with prepared statements; false (and *error) on a failure,
// which leaves the database as it was.
bool seedBenchmarkData(Database& db, const BenchSeedCounts& counts, QString* error);
