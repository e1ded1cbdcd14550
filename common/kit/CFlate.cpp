#include "common/kit/CFlate.h"

#include "common/kit/CBuffer.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Runs one call of deflate or inflate over the current input, appending what the window
// receives and repeating while the window comes back full. Returns zlib's last status.
template <typename Step>
int drain(z_stream& stream, unsigned char* window, size_t windowSize, CBuffer& out, Step step) {
    int status;
    do {
        stream.next_out = window;
        stream.avail_out = static_cast<uInt>(windowSize);
        status = step(stream);
        if (status == Z_OK || status == Z_STREAM_END) {
            out.Write(window, windowSize - stream.avail_out);
        }
    } while (status == Z_OK && stream.avail_out == 0);
    return status;
}

// zlib's deflate state takes about 270 KB: setting one up for every message costs more than
// compressing a small record. Each thread keeps one and resets it before each use, which
// gives the same stream as a new one. An unfinished stream needs no ending between uses.
class DeflateState {
public:
    DeflateState() { ready_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~DeflateState() {
        if (ready_) deflateEnd(&stream_);
    }
    DeflateState(const DeflateState&) = delete;
    DeflateState& operator=(const DeflateState&) = delete;

    // A fresh stream, or null when zlib could not make one.
    z_stream* fresh() { return ready_ && deflateReset(&stream_) == Z_OK ? &stream_ : nullptr; }

private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

bool CFlate::Deflate(CBuffer& out, CBuffer& in) {
    bool done = deflateBytes(in.GetBuffer(), in.GetBufferLen(), out);
    in.Delete(in.GetBufferLen());
    return done;
}

bool CFlate::Inflate(CBuffer& out, CBuffer& in) {
    bool done = inflateBytes(in.GetBuffer(), in.GetBufferLen(), out);
    in.Delete(in.GetBufferLen());
    return done;
}

int CFlate::ZekCompressZip(const unsigned char* src, size_t n, CBuffer& out) {
    return deflateBytes(src, n, out) ? 1 : 0;
}

int CFlate::ZekDecompressZip(const unsigned char* src, size_t n, CBuffer& out) {
    return inflateBytes(src, n, out) ? 1 : 0;
}

bool CFlate::deflateBytes(const unsigned char* src, size_t n, CBuffer& out) {
    out.ClearBuffer();
    if (n == 0) return true;
    thread_local DeflateState state;
    z_stream* stream = state.fresh();
    if (stream == nullptr) return false;
    unsigned char window[kDeflateWindow];
    bool done = true;
    for (size_t offset = 0; offset < n && done; offset += kDeflatePiece) {
        stream->next_in = const_cast<unsigned char*>(src + offset);
        stream->avail_in = static_cast<uInt>(std::min(kDeflatePiece, n - offset));
        int status = drain(*stream, window, sizeof window, out,
                           [](z_stream& s) { return deflate(&s, Z_SYNC_FLUSH); });
        // A full window that turned out to be the last leaves deflate nothing to do.
        done = status == Z_OK || status == Z_BUF_ERROR;
    }
    // The stream stays unfinished: the peer reads it as a series of sync-flushed pieces.
    return done;
}

bool CFlate::inflateBytes(const unsigned char* src, size_t n, CBuffer& out) {
    out.ClearBuffer();
    if (n == 0) return true;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // The window is large and used once per call: keep it off the stack.
    CBuffer window;
    window.ReAllocateBuffer(kInflateWindow);
    int status = Z_OK;
    for (size_t offset = 0; offset < n; offset += kInflatePiece) {
        stream.next_in = const_cast<unsigned char*>(src + offset);
        stream.avail_in = static_cast<uInt>(std::min(kInflatePiece, n - offset));
        status = drain(stream, window.GetBuffer(), kInflateWindow, out,
                       [](z_stream& s) { return inflate(&s, Z_SYNC_FLUSH); });
        // The end of a finished stream keeps its output; anything after it is ignored.
        // Z_BUF_ERROR only says that this piece left nothing more to produce.
        if (status != Z_OK && status != Z_BUF_ERROR) break;
        // A piece inflates to 4 MiB at the most, so the bound is passed by no more than that.
        if (out.GetBufferLen() > kMaxInflatedLength) {
            status = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    return status == Z_OK || status == Z_BUF_ERROR || status == Z_STREAM_END;
}
