#pragma once

// An answer body sent gzip-compressed while it is made, as a web server in
// front of the service compresses what the client accepts.
#include <QByteArray>
#include <QByteArrayView>
#include <deque>
#include <functional>
#include <future>

namespace http_gzip {

// Whether an Accept-Encoding value takes gzip (named without a q of 0, or "*").
bool accepts(QByteArrayView acceptEncoding);

// One gzip member made of the pieces given to write(), in order. The text is
// cut into runs of about kRunBytes, each deflated apart on a pool of workers
// and ended on a byte boundary, so that the runs' outputs follow one another
// as one stream: a large body is compressed on several cores while it is
// still being made. What is compressed goes to `out` on the calling thread.
class PieceStream {
public:
    static constexpr qsizetype kRunBytes = 256 * 1024;

    explicit PieceStream(std::function<void(QByteArrayView)> out);
    ~PieceStream();
    PieceStream(const PieceStream&) = delete;
    PieceStream& operator=(const PieceStream&) = delete;

    void write(QByteArrayView piece);
    // The rest, the last block and the trailer; nothing may be written after.
    void finish();

private:
    struct Deflated {
        QByteArray bytes;
        unsigned long crc = 0;
        qsizetype size = 0;
    };
    void startRun();
    void sendReady(bool wait);

    std::function<void(QByteArrayView)> out_;
    QByteArray run_;
    std::deque<std::future<Deflated>> running_;
    unsigned long crc_ = 0;
    quint32 size_ = 0; // modulo 2^32, as the trailer holds it
    bool started_ = false;
    bool finished_ = false;
};

// The whole of `body` as one gzip member (tests, small bodies).
QByteArray compress(QByteArrayView body);

} // namespace http_gzip
