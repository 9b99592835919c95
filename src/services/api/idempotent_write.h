#pragma once

// Money writes that are safe to send again (payments, returns, transfers,
// new invoices).
//
// Each one carries an "Idempotency-Key" header. The backend records one write
// per key and answers a repeat of the key with the answer it gave first, so a
// write sent twice is recorded once. A key stands for one intent of the user
// (one submit of a sheet): every retry of that submit sends the same key while
// the write's outcome is unknown; once an answer is known the key is dropped
// and the next submit is a new write.
//
// When no answer arrives (the connection failed, was reset, or timed out, or
// the answer was cut short on the way) the write may or may not have been
// recorded, so it is never reported as failed on a guess: the backend is
// asked for the answer stored under the key
// (GET idempotency?key=…), a few times while it cannot answer.
//   - Found: that stored answer is the write's answer (read as if it had just
//     arrived), and the key is dropped.
//   - Not found: the write was not recorded; the result says so and the key is
//     kept, so that a retry racing a write still under way is never recorded
//     twice.
//   - Not verifiable either: the result says the outcome is unknown and the
//     key is kept for the retry.

#include "services/api/api_action_result.h"
#include "services/api/api_request.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The key of one money write the user asked for. Copies share the key: a
// sheet keeps one and hands it to every submit; the write drops it once its
// answer is known. A default one makes its key at the first use.
class MoneyWriteKey {
public:
    MoneyWriteKey() : key_(std::make_shared<QString>()) {}
    // The key of the write under way, made (a random UUID) at the first call.
    QString current();
    bool held() const { return !key_->isEmpty(); }
    // The key of the write under way, empty when none is.
    QString value() const { return *key_; }
    void drop() { key_->clear(); }

private:
    std::shared_ptr<QString> key_;
};

class IdempotentWrite {
public:
    // How the answer is read: as ApiService::actionWrite or as envelopeWrite does.
    enum class Reading { action, envelope };

    // Sends the write with the key's current value; `done` gets the answer
    // (the live one or the stored one) or a failure that says whether the
    // write was recorded, only while the receiver lives.
    static void send(ApiCall call, MoneyWriteKey key, Reading reading, WriteOptions options, QObject* receiver,
                     std::function<void(ApiActionResult)> done);

    // The answer the backend stored under a key.
    struct StoredAnswer {
        int status = 0;
        QJsonObject body;
    };
    // No value: the backend could not be asked; a value holding none: no
    // write was recorded under the key.
    using Lookup = std::optional<std::optional<StoredAnswer>>;
    static void lookup(const QString& key, QObject* receiver, std::function<void(Lookup)> done);

    // A stored or live answer read as the write reads it.
    static ApiActionResult read(const ApiResponse& response, Reading reading, const WriteOptions& options);

    // The texts of a lost answer, once the backend was asked.
    static QString notRecordedText();
    static QString unknownOutcomeText();

    static inline int writeTimeoutMs = 20000; // tests shorten these
    static inline int lookups = 3;
    static inline int lookupRetryMs = 1000;

private:
    static void resolveLost(const QString& key, Reading reading, WriteOptions options, int lookupsLeft,
                            MoneyWriteKey held, std::function<void(ApiActionResult)> deliver);
};
