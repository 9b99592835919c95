#include "services/api/api_stream.h"

#include "services/api/api_gzip_inflater.h"

#include <QCoreApplication>
#include <QMutex>
#include <QNetworkReply>
#include <QThreadPool>
#include <atomic>
#include <deque>

namespace {

constexpr qint64 kApiStreamWindow = qint64(8) << 20;

// Work run on the worker pool one piece at a time, in the order it was
// posted, without holding a worker while nothing is waiting.
class ApiStreamStrand : public std::enable_shared_from_this<ApiStreamStrand> {
public:
    void post(std::function<void()> work) {
        QMutexLocker lock(&mutex_);
        waiting_.push_back(std::move(work));
        if (running_) return;
        running_ = true;
        QThreadPool::globalInstance()->start([self = shared_from_this()] { self->drain(); });
    }

private:
    void drain() {
        for (;;) {
            std::function<void()> work;
            {
                QMutexLocker lock(&mutex_);
                if (waiting_.empty()) {
                    running_ = false;
                    return;
                }
                work = std::move(waiting_.front());
                waiting_.pop_front();
            }
            work();
        }
    }
    QMutex mutex_;
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;
};

} // namespace

bool ApiStream::asksCompressed(const ApiCall& call) {
    for (const auto& [name, value] : call.extraHeaders)
        if (name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0) return value.contains("gzip");
    return false;
}

void ApiStream::toUiThread(std::function<void()> work) {
    // The application object lives as long as any receiver could.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void ApiStream::run(const ApiCall& call, NullableVariant variant, QObject* receiver,
                    std::function<void(const QByteArray&)> bytes, std::function<void(bool whole)> ended) {
    auto strand = std::make_shared<ApiStreamStrand>();
    QPointer<QObject> guard(receiver);
    const bool had = receiver != nullptr;
    auto end = [strand, ended = std::move(ended)](bool whole) { strand->post([ended, whole] { ended(whole); }); };
    ApiService& api = ApiService::instance();
    api.loadCookie(&api, [=, &api] {
        if (had && !guard) return;
        if (!hasFlag(variant, NullableVariant::noSessionTest) && !api.hasSessionCookie()) return end(false);
        // A body in another character set than UTF-8 is gathered and re-encoded once at the end.
        struct Arrival {
            std::optional<bool> utf8;
            QByteArray other;
            QByteArray contentType;
            std::shared_ptr<ApiGzipInflater> inflater; // set with the head, before any piece is posted
            std::shared_ptr<ApiStreamStrand> inflating;
        };
        auto arrival = std::make_shared<Arrival>();
        // A call that asks for a compressed answer inflates it itself, here
        // on the worker: the network layer would inflate it on the UI thread,
        // tens of megabytes of the till's catalogue at once.
        const bool inflates = asksCompressed(call);
        auto broken = std::make_shared<std::atomic<bool>>(false);
        // Flow control: while the worker has more than kApiStreamWindow bytes
        // still to read, nothing more is taken from the reply, whose own
        // buffer then fills and holds the transfer back. The answer is so
        // never held whole in pieces waiting for the worker; the worker asks
        // for more once it has caught up.
        struct Flow {
            std::atomic<qint64> waiting{0};  // bytes handed to the worker, not yet read by it
            std::atomic<bool> held{false};   // a read was put off
            QPointer<QNetworkReply> reply;
            std::function<void(QNetworkReply*)> read;
        };
        auto flow = std::make_shared<Flow>();
        flow->read = [=, flowRef = std::weak_ptr<Flow>(flow)](QNetworkReply* reply) {
            const auto flow = flowRef.lock();
            if (!flow) return;
            // Nobody waits for the answer any more: stop receiving it.
            if (had && !guard) return reply->abort();
            flow->reply = reply;
            if (!arrival->utf8) {
                ApiResponse head;
                head.contentType = reply->rawHeader("Content-Type");
                arrival->utf8 = head.bodyIsUtf8();
                arrival->contentType = head.contentType;
                if (inflates && reply->rawHeader("Content-Encoding").trimmed().toLower() == "gzip") {
                    arrival->inflater = std::make_shared<ApiGzipInflater>();
                    arrival->inflating = std::make_shared<ApiStreamStrand>();
                }
            }
            // Compressed bytes count for the text they hold (about ten times as
            // much), and are taken a quarter of a megabyte at a time: the text
            // waiting for the worker stays a few megabytes.
            const qint64 window = arrival->inflater ? kApiStreamWindow / 8 : kApiStreamWindow;
            const bool bySteps = arrival->inflater && *arrival->utf8;
            for (;;) {
                if (!reply->isFinished() && flow->waiting.load() > window) {
                    flow->held = true;
                    // The worker may have caught up meanwhile; one of the two goes on.
                    if (flow->waiting.load() > window / 2 || !flow->held.exchange(false)) return;
                }
                QByteArray piece = bySteps ? reply->read(kApiStreamWindow / 32) : reply->readAll();
                if (piece.isEmpty()) return;
                if (!*arrival->utf8) {
                    arrival->other += piece;
                    return;
                }
                const qint64 size = piece.size();
                flow->waiting += size;
                // Once read, room is made for more.
                auto taken = [flow, size, window] {
                    const qint64 left = flow->waiting -= size;
                    if (left <= window / 2 && flow->held.exchange(false))
                        ApiStream::toUiThread([flow] {
                            if (flow->reply) flow->read(flow->reply);
                        });
                };
                if (!bySteps) {
                    strand->post([bytes, taken, piece = std::move(piece)] {
                        bytes(piece);
                        taken();
                    });
                    return;
                }
                // Inflated on a worker of its own, ahead of the one that reads the text.
                arrival->inflating->post([strand, bytes, inflater = arrival->inflater, broken, taken, piece = std::move(piece)] {
                    auto text = std::make_shared<QList<QByteArray>>();
                    if (!*broken && !inflater->feed(piece, [&text](const QByteArray& t) { text->append(t); })) *broken = true;
                    strand->post([bytes, text, taken] {
                        for (const QByteArray& t : *text) bytes(t);
                        taken();
                    });
                });
            }
        };
        apiSendStreamed(call, &api, [flow](QNetworkReply* reply) { flow->read(reply); }, [=](const ApiResponse& r) {
            if (r.transportFailed) return end(false);
            if (hasFlag(variant, NullableVariant::statusTest) && r.status >= 400) return end(false);
            if (arrival->utf8 && !*arrival->utf8) {
                ApiResponse whole;
                whole.contentType = arrival->contentType;
                whole.bytes = std::move(arrival->other);
                if (const auto inflater = arrival->inflater) {
                    QByteArray text;
                    if (!inflater->feed(whole.bytes, [&text](const QByteArray& piece) { text += piece; })) return end(false);
                    whole.bytes = std::move(text);
                }
                strand->post([bytes, text = whole.body().toUtf8()] { bytes(text); });
            }
            // A compressed answer cut short or not gzip is no answer.
            if (const auto inflater = arrival->inflater)
                return arrival->inflating->post([end, inflater, broken] { end(!*broken && inflater->complete()); });
            end(true);
        });
    });
}
