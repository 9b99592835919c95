#pragma once

#include "services/api/api_service.h"

#include <QByteArray>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

// Sends one request as ApiService::send does (the same headers, cookie and
// origin rules), except that the body is not collected: `read` is called on
// this thread with the reply each time bytes arrive, and once more before
// `done`, which gets the answer without its bytes.
void apiSendStreamed(const ApiCall& call, QObject* receiver, std::function<void(QNetworkReply*)> read,
                     std::function<void(const ApiResponse&)> done);

namespace ApiStream {

// Whether the call asks for a compressed answer itself ("Accept-Encoding"
// with gzip): run() then inflates a gzip answer on the worker.
bool asksCompressed(const ApiCall& call);

// What reads a streamed answer: `feed` gets its bytes in order as they
// arrive, then `finish` is called once they are all in. Both run on a worker
// thread (never the UI thread), one call at a time; either may hand partial
// values to `partial`.
template <class T>
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual void feed(const QByteArray& bytes, const std::function<void(T)>& partial) = 0;
    virtual std::optional<T> finish(const std::function<void(T)>& partial) = 0;
};

// The untyped part of fetchDecoded: the bytes reach `bytes` and the end
// reaches `ended` (true: the answer is whole and passed the variant's
// tests), both on the worker, in order.
void run(const ApiCall& call, NullableVariant variant, QObject* receiver, std::function<void(const QByteArray&)> bytes,
         std::function<void(bool whole)> ended);
// Work posted to the UI thread.
void toUiThread(std::function<void()> work);

// A quiet read of a large answer decoded while it arrives, as
// ApiService::nullableFetchDecoded decodes it once it has arrived: the same
// transport, status and session tests, results and partial values back on
// this thread only while the receiver lives. A decoder that throws fails the read.
template <class T>
void fetchDecoded(const ApiCall& call, std::shared_ptr<Decoder<T>> decoder, QObject* receiver,
                  std::function<void(std::optional<T>)> done, std::function<void(T)> partial = {},
                  NullableVariant variant = NullableVariant::standard) {
    QPointer<QObject> guard(receiver);
    const bool had = receiver != nullptr;
    auto alive = [guard, had] { return !had || guard; };
    std::function<void(T)> relay;
    if (partial)
        relay = [alive, partial](T value) {
            toUiThread([alive, partial, value = std::move(value)] {
                if (alive()) partial(value);
            });
        };
    auto broken = std::make_shared<bool>(false); // only touched on the worker
    run(
        call, variant, receiver,
        [decoder, relay, broken](const QByteArray& bytes) {
            if (*broken) return;
            try {
                decoder->feed(bytes, relay);
            } catch (...) {
                *broken = true;
            }
        },
        [decoder, relay, broken, alive, done = std::move(done)](bool whole) {
            std::optional<T> value;
            if (whole && !*broken) {
                try {
                    value = decoder->finish(relay);
                } catch (...) {
                    value.reset();
                }
            }
            toUiThread([alive, done, value = std::move(value)]() mutable {
                if (alive() && done) done(std::move(value));
            });
        });
}

} // namespace ApiStream
