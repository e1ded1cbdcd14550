// The codec's encode and decode beside the same work done directly: protobuf, zlib's deflate
// or inflate with a sync flush (on streams kept from message to message), OpenSSL's
// AES-128-ECB and zlib's CRC-32.
#include "Classes/network/protobuf_codec.h"
#include "bench/RatioReporter.h"
#include "common/kit/CBuffer.h"
#include "common/config/Settings.h"
#include "proto/request.pb.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using zr::mobile_proxy::protobuf_codec;
using zr::mobile_proxy::protobuf_codec_delegate;

// These are the same sixteen bytes that useTestKey spells out in hex. The two must stay equal,
// because Decode_reference uses this key to decrypt frames that the codec enciphered under the
// setting.
const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Like a packed record: little-endian words, mostly small numbers and zeros.
std::string record(size_t n) {
    // The fixed seed makes every call with the same size return the same bytes, so the codec and
    // the reference compress identical input.
    std::mt19937 random(42);
    std::string bytes(n, '\0');
    // Only every fourth byte is set, to a value from 0 to 63. With n = 64 that makes 16 random
    // bytes among 48 zeros.
    for (size_t i = 0; i < n; i += 4) bytes[i] = static_cast<char>(random() % 64);
    return bytes;
}

// Stands in for the codec's owner: it takes ownership of each buffer handed to it and deletes it,
// so long runs do not pile up memory. Only encoded frames are kept, for encodedFrame to read back.
class Sink : public protobuf_codec_delegate {
public:
    int onProtobufDecodeSuccess(int, CBuffer* payload, int, int, bool) override {
        benchmark::DoNotOptimize(payload->GetBuffer());
        delete payload;
        return 1;
    }
    int onProtobufEncodeSuccess(CBuffer* frame) override {
        // The bytes must be copied before the frame is deleted. The copy is part of the time
        // Encode_ours measures.
        last.assign(reinterpret_cast<char*>(frame->GetBuffer()), frame->GetBufferLen());
        delete frame;
        return 1;
    }
    std::string last;
};

void useTestKey() {
    std::string hex = "000102030405060708090a0b0c0d0e0f";
    // The value is 256 characters long: 32 hex digits of key followed by 224 zeros. The setting is
    // shared by the process, and the benchmarks here write it before they construct a codec.
    Settings::shared().set("codec_key", hex + std::string(224, '0'));
}

// The reference keeps one deflate and one inflate stream and resets each before a message,
// as the codec keeps its deflate state: setting a stream up costs more than a small message.
class Streams {
public:
    Streams() {
        deflateInit(&deflater_, Z_DEFAULT_COMPRESSION);
        inflateInit(&inflater_);
    }
    ~Streams() {
        deflateEnd(&deflater_);
        inflateEnd(&inflater_);
    }
    // A zlib state belongs to one z_stream, and a copy would make two destructors end the same
    // state.
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;

    std::string deflateSync(const std::string& input) {
        // The reset drops the previous message's history but keeps the allocated state, so each
        // output can be inflated without the messages before it.
        deflateReset(&deflater_);
        // deflateBound covers a stream finished in one call. A sync flush adds an empty stored
        // block instead, and the 16 extra bytes leave room for it.
        std::string out(deflateBound(&deflater_, input.size()) + 16, '\0');
        run(deflater_, input, out, [](z_stream& z) { return deflate(&z, Z_SYNC_FLUSH); });
        return out;
    }

    std::string inflateSync(const std::string& input, size_t expected) {
        inflateReset(&inflater_);
        std::string out(expected + 64, '\0');
        run(inflater_, input, out, [](z_stream& z) { return inflate(&z, Z_SYNC_FLUSH); });
        return out;
    }

private:
    // Makes a single zlib call over the whole input, so the caller must size the output for the
    // complete result beforehand. The output is then cut to what was written: a 100-byte buffer
    // with 30 bytes left over becomes 70 bytes long.
    template <typename Step>
    static void run(z_stream& z, const std::string& input, std::string& out, Step step) {
        // zlib declares next_in without const by default but does not write through it, so the
        // cast leaves the input intact.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        z.avail_in = static_cast<uInt>(input.size());
        z.next_out = reinterpret_cast<Bytef*>(&out[0]);
        z.avail_out = static_cast<uInt>(out.size());
        step(z);
        out.resize(out.size() - z.avail_out);
    }

    // Zeroed members matter here: deflateInit and inflateInit read the allocator fields, and null
    // selects zlib's default allocator.
    z_stream deflater_{};
    z_stream inflater_{};
};

// The input must be a whole number of 16-byte blocks, since padding is off; the output then has
// the same length and no final call is needed. Setting the key on each call puts the key schedule
// into the reference's time for every message.
std::string aes(EVP_CIPHER_CTX* ctx, const std::string& input, bool encipher) {
    EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kKey, nullptr, encipher ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::string out(input.size(), '\0');
    int n = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                     reinterpret_cast<const unsigned char*>(input.data()),
                     static_cast<int>(input.size()));
    return out;
}

// Builds an 8-byte header, a big-endian length and then a big-endian CRC-32, in front of the
// serialized request. The length counts the header too.
std::string frameOf(const zr::Request& request) {
    std::string frame(8, '\0');
    frame += request.SerializeAsString();
    uint32_t length = static_cast<uint32_t>(frame.size());
    // A frame of 300 bytes (0x12C) starts with 00 00 01 2C.
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>(length >> (24 - 8 * i));
    // The checksum covers the whole frame with the length already written and its own four bytes
    // still zero. A reader has to zero those bytes again before checking, as Decode_reference
    // does.
    uint32_t crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(frame.data()), frame.size()));
    for (int i = 0; i < 4; ++i) frame[4 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return frame;
}

void Encode_ours(benchmark::State& state) {
    useTestKey();
    Sink sink;
    protobuf_codec codec(&sink);
    std::string payload = record(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Encode_reference puts the same 221080, 7 and true into its request, so both sides carry
        // matching fields.
        codec.encode(1, 221080, payload.data(), static_cast<int>(payload.size()), 1, 7, true);
    }
    // Throughput counts payload bytes before compression, on both sides, so the figures can be
    // compared.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Encode_reference(benchmark::State& state) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Streams streams;
    std::string payload = record(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string compressed = streams.deflateSync(payload);
        std::string padded = compressed;
        // Padding adds between 1 and 16 zero bytes, even to a length that is already a multiple of
        // 16: 30 becomes 32, and 32 becomes 48.
        padded.resize((compressed.size() / 16 + 1) * 16, '\0');
        zr::Request request;
        request.set_version(1);
        request.set_session(7);
        request.set_need_echo(true);
        request.set_msg_type(1);
        request.set_request_id(221080);
        request.set_compress_method(0x400);
        request.set_compress_len(static_cast<int>(payload.size()));
        request.set_encrypt_method(0x100);
        // This is the length before padding. The zero padding does not record its own size, so the
        // decoder needs this number to cut it off.
        request.set_encrypt_len(static_cast<int>(compressed.size()));
        request.set_data(aes(ctx, padded, true));
        benchmark::DoNotOptimize(frameOf(request));
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Returns one frame made by the codec itself, so both decode benchmarks and Reassemble work on its
// real output. It relies on the sink having been called by the time encode returns.
std::string encodedFrame(size_t n) {
    useTestKey();
    Sink sink;
    protobuf_codec codec(&sink);
    std::string payload = record(n);
    codec.encode(1, 221170, payload.data(), static_cast<int>(payload.size()), 1, 7, true);
    return sink.last;
}

void Decode_ours(benchmark::State& state) {
    std::string frame = encodedFrame(static_cast<size_t>(state.range(0)));
    Sink sink;
    protobuf_codec codec(&sink);
    for (auto _ : state) codec.decode(frame.data(), static_cast<int>(frame.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Decode_reference(benchmark::State& state) {
    std::string frame = encodedFrame(static_cast<size_t>(state.range(0)));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Streams streams;
    for (auto _ : state) {
        // The checksum field is cleared below, so each iteration works on a fresh copy and leaves
        // the frame intact for the next.
        std::string copy = frame;
        uint32_t stored = 0;
        // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite
        // the higher bits already gathered.
        for (int i = 4; i < 8; ++i) stored = (stored << 8) | static_cast<unsigned char>(copy[i]);
        copy.replace(4, 4, 4, '\0');
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(copy.data()), copy.size()));
        zr::Request request;
        request.ParsePartialFromArray(copy.data() + 8, static_cast<int>(copy.size() - 8));
        std::string plain = aes(ctx, request.data(), false);
        // Drops the zero padding, for example from 48 bytes back to 32, before inflating.
        plain.resize(static_cast<size_t>(request.encrypt_len()));
        std::string payload = streams.inflateSync(plain, static_cast<size_t>(request.compress_len()));
        benchmark::DoNotOptimize(payload.data());
        benchmark::DoNotOptimize(crc == stored);
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A large frame as the worker hands it over: in reads of at most 2,047 bytes.
void Reassemble(benchmark::State& state) {
    std::string frame = encodedFrame(static_cast<size_t>(state.range(0)));
    Sink sink;
    protobuf_codec codec(&sink);
    for (auto _ : state) {
        // A frame of 5,000 bytes arrives as reads of 2,047, 2,047 and 906 bytes. The codec has to
        // keep the partial frame between the calls.
        for (size_t offset = 0; offset < frame.size(); offset += 2047) {
            size_t n = std::min<size_t>(2047, frame.size() - offset);
            codec.decode(frame.data() + offset, static_cast<int>(n));
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Reassemble)->Arg(100 * 1024)->Arg(1024 * 1024);

// The names matter: RatioReporter pairs "Encode/ours/64" with "Encode/reference/64", so both sides
// need the same arguments. Reassemble has no such partner and appears only in the console report.
BENCHMARK(Encode_ours)->Name("Encode/ours")->Arg(64)->Arg(1024)->Arg(10240);
BENCHMARK(Encode_reference)->Name("Encode/reference")->Arg(64)->Arg(1024)->Arg(10240);
BENCHMARK(Decode_ours)->Name("Decode/ours")->Arg(64)->Arg(1024)->Arg(10240);
BENCHMARK(Decode_reference)->Name("Decode/reference")->Arg(64)->Arg(1024)->Arg(10240);

}  // namespace

int main(int argc, char** argv) {
    return quib::bench::runWithRatios(argc, argv);
}
