#include "services/api/api_gzip_inflater.h"

#include <zlib.h>

ApiGzipInflater::ApiGzipInflater() : zs_(std::make_unique<z_stream>()) {
    // 16 + the largest window: a gzip member.
    ok_ = inflateInit2(zs_.get(), 16 + MAX_WBITS) == Z_OK;
}

ApiGzipInflater::~ApiGzipInflater() {
    if (ok_) inflateEnd(zs_.get());
}

bool ApiGzipInflater::feed(const QByteArray& in, const std::function<void(const QByteArray&)>& out) {
    if (!ok_) return false;
    if (ended_) return true; // what follows the member is not part of the body
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    zs_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs_->avail_in = uInt(in.size());
    for (;;) {
        QByteArray text(kPiece, Qt::Uninitialized);
        zs_->next_out = reinterpret_cast<Bytef*>(text.data());
        zs_->avail_out = uInt(text.size());
        const int r = inflate(zs_.get(), Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
            inflateEnd(zs_.get());
            ok_ = false;
            return false;
        }
        ended_ = r == Z_STREAM_END;
        const bool full = zs_->avail_out == 0;
        text.resize(text.size() - qsizetype(zs_->avail_out));
        if (!text.isEmpty()) out(text);
        // A full piece may leave text inside: read on even without new bytes.
        if (ended_ || (!full && zs_->avail_in == 0)) break;
    }
    return true;
}

bool ApiGzipInflater::complete() const { return ok_ && ended_; }
