#include "http_gzip.h"

#include <QList>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <zlib.h>

namespace http_gzip {

namespace {

// Its own workers: the server's pool hashes passwords, which may not wait behind a catalogue.
QThreadPool& deflatePool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
        p->setExpiryTimeout(10000);
        return p;
    }();
    return *pool;
}

// A run of the text as raw deflate blocks ended by a sync flush: not the
// last block, and byte-aligned, so that the next run's blocks may follow.
QByteArray deflateRun(const QByteArray& in) {
    z_stream zs{};
    // Level 1: the time to compress is time the answer is not on its way.
    if (deflateInit2(&zs, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    QByteArray out(qsizetype(deflateBound(&zs, uLong(in.size())) + 64), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    qsizetype used = 0;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        zs.avail_out = uInt(out.size() - used);
        deflate(&zs, Z_SYNC_FLUSH);
        used = out.size() - zs.avail_out;
        if (zs.avail_out > 0) break; // all of it is out
        out.resize(out.size() * 2);
    }
    deflateEnd(&zs);
    out.resize(used);
    return out;
}

void appendLittleEndian(QByteArray& to, quint32 v) {
    for (int i = 0; i < 4; ++i) to += char((v >> (8 * i)) & 0xff);
}

} // namespace

bool accepts(QByteArrayView acceptEncoding) {
    for (const QByteArray& item : acceptEncoding.toByteArray().split(',')) {
        const QList<QByteArray> parts = item.split(';');
        const QByteArray name = parts.first().trimmed().toLower();
        if (name != "gzip" && name != "*") continue;
        bool refused = false;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray p = parts[i].trimmed().toLower();
            if (p.startsWith("q=")) refused = p.mid(2).trimmed().toDouble() <= 0;
        }
        if (!refused) return true;
    }
    return false;
}

PieceStream::PieceStream(std::function<void(QByteArrayView)> out) : out_(std::move(out)) {}

PieceStream::~PieceStream() {
    // Nothing is sent any more, but no worker may outlive the text it reads.
    for (auto& f : running_) f.wait();
}

void PieceStream::write(QByteArrayView piece) {
    if (finished_ || piece.isEmpty()) return;
    run_ += piece;
    if (run_.size() >= kRunBytes) startRun();
    sendReady(false);
}

void PieceStream::startRun() {
    if (run_.isEmpty()) return;
    // Few runs in flight: the answer is not held whole while it waits for the workers.
    while (running_.size() >= size_t(2 * deflatePool().maxThreadCount())) sendReady(true);
    auto task = std::make_shared<std::packaged_task<Deflated()>>([in = std::move(run_)] {
        Deflated d;
        d.bytes = deflateRun(in);
        d.crc = crc32(0, reinterpret_cast<const Bytef*>(in.constData()), uInt(in.size()));
        d.size = in.size();
        return d;
    });
    run_ = QByteArray();
    run_.reserve(kRunBytes + 64 * 1024);
    running_.push_back(task->get_future());
    deflatePool().start([task] { (*task)(); });
}

void PieceStream::sendReady(bool wait) {
    while (!running_.empty()) {
        std::future<Deflated>& next = running_.front();
        if (!wait && next.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        const Deflated d = next.get();
        running_.pop_front();
        QByteArray piece;
        if (!started_) {
            started_ = true;
            // The member's head: deflate, no name, no time, unknown system.
            piece = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
        }
        piece += d.bytes;
        crc_ = crc32_combine(crc_, d.crc, z_off_t(d.size));
        size_ += quint32(d.size);
        out_(piece);
        if (wait) return; // one is enough to make room
    }
}

void PieceStream::finish() {
    if (finished_) return;
    startRun();
    while (!running_.empty()) sendReady(true);
    finished_ = true;
    QByteArray tail;
    if (!started_) tail = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // The last block: empty, fixed codes.
    tail += QByteArray("\x03\x00", 2);
    appendLittleEndian(tail, quint32(crc_));
    appendLittleEndian(tail, size_);
    out_(tail);
}

QByteArray compress(QByteArrayView body) {
    QByteArray out;
    PieceStream s([&out](QByteArrayView piece) { out += piece; });
    s.write(body);
    s.finish();
    return out;
}

} // namespace http_gzip
