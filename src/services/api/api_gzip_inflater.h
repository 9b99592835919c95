#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

typedef struct z_stream_s z_stream;

// A gzip body inflated as it arrives, one piece after another, on one thread
// at a time (the catalogue's worker: the network layer would do it on the UI thread).
class ApiGzipInflater {
public:
    ApiGzipInflater();
    ~ApiGzipInflater();
    ApiGzipInflater(const ApiGzipInflater&) = delete;
    ApiGzipInflater& operator=(const ApiGzipInflater&) = delete;
    // The text the next compressed bytes hold, handed to `out` in pieces;
    // false once the bytes are not gzip. Bytes after the member are ignored.
    bool feed(const QByteArray& in, const std::function<void(const QByteArray&)>& out);
    // The member's end was read and checked.
    bool complete() const;

private:
    std::unique_ptr<z_stream> zs_;
    bool ok_ = false;
    bool ended_ = false;
};
