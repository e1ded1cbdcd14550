/*
 * Checks protobuf_codec in both directions against zlib, OpenSSL and the protobuf parser. encode
 * hands a finished frame to the delegate, while decode takes stream chunks of any size, keeps an
 * incomplete frame for the next call and hands over each message once it is whole, so results are
 * read from the Recorder. A frame is a 4-byte big-endian length that counts the whole frame, a
 * 4-byte CRC-32 and a serialized zr::Request. Payloads are deflated first, then zero-padded to
 * 16-byte blocks and enciphered. Frames that fail to unpack are skipped, but an impossible length
 * ends the stream.
 */
#include "Classes/network/protobuf_codec.h"

#include "common/kit/CBuffer.h"
#include "common/config/Settings.h"
#include "platform/base/Log.h"
#include "proto/request.pb.h"

#include "tests/support/Oracles.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using zr::mobile_proxy::protobuf_codec;
using zr::mobile_proxy::protobuf_codec_delegate;

// Copies by length rather than up to a terminator, because frames and payloads contain zero bytes.
std::string text(const CBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferLen());
}

struct Delivery {
    int msgType, requestId, session;
    bool needEcho;
    // Separates a null payload from an empty one; payload is an empty string in both cases.
    bool hasPayload;
    std::string payload;
};

// Keeps what the codec hands over, and frees the buffers as the connection does.
class Recorder : public protobuf_codec_delegate {
public:
    int onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                bool needEcho) override {
        // The callback owns the buffer; for a message without payload the pointer is null, which
        // unique_ptr accepts.
        std::unique_ptr<CBuffer> owned(payload);
        decoded.push_back({msgType, requestId, session, needEcho, payload != nullptr,
                           payload ? text(*payload) : std::string()});
        return 1;
    }
    int onProtobufEncodeSuccess(CBuffer* frame) override {
        std::unique_ptr<CBuffer> owned(frame);
        frames.push_back(text(*frame));
        return 1;
    }

    // Both lists only grow, so a test that decodes repeatedly clears decoded before it counts
    // again.
    std::vector<Delivery> decoded;
    std::vector<std::string> frames;
};

// The test key of tests/settings.json, first 16 bytes (the part AES-128 uses).
const unsigned char kTestKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// OpenSSL's AES-128-ECB without padding, the oracle for the codec's cipher.
std::string openSslEcb(const std::string& input, bool encipher) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kTestKey, nullptr, encipher ? 1 : 0);
    // Without padding the input must be a whole number of 16-byte blocks, and deciphering returns
    // the zero fill too; callers cut it off by encrypt_len.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::string out(input.size() + 16, '\0');
    int n = 0, tail = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                     reinterpret_cast<const unsigned char*>(input.data()),
                     static_cast<int>(input.size()));
    // For whole blocks Update has already written everything and tail stays 0. The 16 spare bytes
    // in out keep &out[n] a valid position even then.
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[n]), &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// compress2 ends its stream with a final block and checksum, unlike the sync-flushed payloads of
// serverMessage, so the codec can be shown both forms.
std::string zlibFinishedStream(const std::string& input) {
    uLongf size = compressBound(input.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
              reinterpret_cast<const Bytef*>(input.data()), input.size(), Z_DEFAULT_COMPRESSION);
    // On return size holds the bytes really written, no longer the capacity.
    out.resize(size);
    return out;
}

// Most significant byte first: 20 becomes 00 00 00 14. The braces build the string from four
// chars, so leading zeros do not cut it short.
std::string beInt32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// Frames an envelope by hand, with zlib's CRC-32: the codec's framing is not trusted here.
std::string frameOf(const std::string& message) {
    // The added 8 covers the length and CRC fields themselves: a 12-byte message makes a frame of
    // length 20. The CRC is taken while its own field is still zero and only then written over it.
    std::string frame = beInt32(static_cast<uint32_t>(message.size() + 8)) + beInt32(0) + message;
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(frame.data()), frame.size());
    return frame.replace(4, 4, beInt32(static_cast<uint32_t>(crc)));
}

// Fills in the fields that surround a payload; session 9 is the value that the decode tests look
// for later.
zr::Request envelope(int requestId) {
    zr::Request request;
    request.set_version(1);
    request.set_session(9);
    request.set_need_echo(false);
    request.set_msg_type(1);
    request.set_request_id(requestId);
    return request;
}

// A payload as a server sends it: deflated with a sync flush, then enciphered.
zr::Request serverMessage(int requestId, const std::string& payload) {
    zr::Request request = envelope(requestId);
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    // compressBound is sized for a finished stream from a single call; the 64 extra bytes leave
    // room for the flush marker, so one deflate call is enough.
    std::string compressed(compressBound(payload.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.data()));
    z.avail_in = static_cast<uInt>(payload.size());
    z.next_out = reinterpret_cast<Bytef*>(&compressed[0]);
    z.avail_out = static_cast<uInt>(compressed.size());
    // A sync flush puts out all the input on a byte boundary but writes no final block, so a
    // receiver must not wait for the end of the stream.
    deflate(&z, Z_SYNC_FLUSH);
    // avail_out is the room left unused, so the difference is the compressed length.
    compressed.resize(compressed.size() - z.avail_out);
    deflateEnd(&z);
    std::string padded = compressed;
    // Adds at least one zero byte: 15 bytes fill up to 16, but 16 grow to 32 and an empty input
    // becomes one block.
    padded.resize((compressed.size() / 16 + 1) * 16, '\0');
    request.set_compress_method(0x400);
    // compress_len is the size before deflating, encrypt_len the size after deflating but before
    // padding. Only the latter tells a receiver where the zeros begin.
    request.set_compress_len(static_cast<int>(payload.size()));
    request.set_encrypt_method(0x100);
    request.set_encrypt_len(static_cast<int>(compressed.size()));
    request.set_data(openSslEcb(padded, true));
    return request;
}

// Mixes what compresses badly with what compresses well: of every 96 bytes the first 32 are random
// and the other 64 cycle through A to G. The same length and seed give the same bytes, so a
// failure can be repeated.
std::string sample(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        s[i] = (i / 32) % 3 ? static_cast<char>('A' + i % 7) : static_cast<char>(random());
    }
    return s;
}

// A log sink that discards its lines, for tests that have frames dropped on purpose.
void quiet(const char*) {}

class ProtobufCodec : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp before the codec exists, and gtest then skips the test
        // body, so no test runs on a null codec.
        ASSERT_TRUE(
            Settings::shared().loadFile(std::string(QUIB_SOURCE_DIR) + "/tests/settings.json"));
        codec = std::make_unique<protobuf_codec>(&recorder);
    }
    void TearDown() override {
        // Removes the sink that some tests install; otherwise their silence would carry over to
        // the tests that follow.
        platform::setLogSink(nullptr);
        Settings::shared().reset();
    }

    // Takes a pointer so that a null payload can be told from an empty one: a null pointer passes
    // null data, while an empty string passes valid data with length 0. Also checks that a call
    // yields exactly one frame.
    std::string encoded(int requestId, const std::string* payload, int session = 1,
                        bool needEcho = false) {
        size_t before = recorder.frames.size();
        EXPECT_EQ(
            codec->encode(1, requestId, payload ? payload->data() : nullptr,
                          payload ? static_cast<int>(payload->size()) : 0, 1, session, needEcho),
            1);
        EXPECT_EQ(recorder.frames.size(), before + 1);
        return recorder.frames.back();
    }
    std::string encoded(int requestId, const std::string& payload, int session = 1) {
        return encoded(requestId, &payload, session);
    }

    // Skips the 8 bytes of length and CRC; what follows is the bare envelope.
    static zr::Request parsed(const std::string& frame) {
        zr::Request request;
        EXPECT_TRUE(request.ParseFromString(frame.substr(8)));
        return request;
    }

    // Declared before the codec, which is given its address, so the recorder is destroyed after
    // it.
    Recorder recorder;
    std::unique_ptr<protobuf_codec> codec;
};

TEST_F(ProtobufCodec, PulseWithoutPayloadIsTheSampleFrame) {
    // The frame is 20 bytes, hence 14 in hex at the front. The envelope ends with 28 B1 EA 01,
    // field 5 as a varint: 0x31 + 0x6A * 128 + 1 * 16384 = 30001. No compression, cipher or data
    // field appears, which is how a null payload looks on the wire.
    std::string frame = encoded(30001, nullptr, 1, false);
    EXPECT_EQ(testsupport::spacedHex(frame),
              "00 00 00 14 7B C5 27 B4 08 01 10 01 18 00 20 01 28 B1 EA 01");

    ASSERT_EQ(codec->decode(frame.data(), static_cast<int>(frame.size())), 0);
    ASSERT_EQ(recorder.decoded.size(), 1u);
    const Delivery& d = recorder.decoded[0];
    EXPECT_EQ(d.requestId, 30001);
    EXPECT_EQ(d.session, 1);
    EXPECT_EQ(d.msgType, 1);
    EXPECT_FALSE(d.needEcho);
    EXPECT_FALSE(d.hasPayload);
}

TEST_F(ProtobufCodec, PayloadIsDeflatedThenEncipheredAsZlibAndOpenSslRead) {
    std::string payload = sample(3000, 1);
    std::string frame = encoded(221080, payload, 7);
    // The length field counts its own four bytes, so it equals the size of the whole frame.
    EXPECT_EQ(frame.substr(0, 4), beInt32(static_cast<uint32_t>(frame.size())));
    EXPECT_EQ(frame, frameOf(frame.substr(8))) << "the CRC covers the frame with its field zero";

    zr::Request request = parsed(frame);
    EXPECT_EQ(request.session(), 7);
    EXPECT_EQ(request.request_id(), 221080);
    EXPECT_EQ(request.compress_method(), 0x400);
    EXPECT_EQ(request.compress_len(), 3000);
    EXPECT_EQ(request.encrypt_method(), 0x100);
    ASSERT_EQ(request.data().size() % 16, 0u);
    // Strictly less, because at least one byte of padding follows the compressed data even when
    // that already fills its blocks.
    ASSERT_LT(static_cast<size_t>(request.encrypt_len()), request.data().size());
    // Undoes the steps in reverse: decipher all the blocks, cut the padding at encrypt_len, then
    // inflate.
    std::string compressed = openSslEcb(request.data(), false).substr(0, request.encrypt_len());
    EXPECT_EQ(testsupport::inflateWithZlib(compressed), payload);
}

TEST_F(ProtobufCodec, RoundTripsPayloadsOfEverySize) {
    // The sizes lie on and around the 16-byte block, just past deflate's 32 KiB window, and well
    // above it, where output has to be gathered over several steps if buffers are small.
    for (size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{64},
                     size_t{32 * 1024 + 1}, size_t{100 * 1024}}) {
        std::string payload = sample(n, static_cast<unsigned>(n));
        std::string frame = encoded(100 + static_cast<int>(n), payload, 3);
        // Leaves only this size's message in the list, so the count of 1 below holds on every
        // turn.
        recorder.decoded.clear();
        ASSERT_EQ(codec->decode(frame.data(), static_cast<int>(frame.size())), 0);
        ASSERT_EQ(recorder.decoded.size(), 1u) << n;
        EXPECT_TRUE(recorder.decoded[0].hasPayload) << n;
        EXPECT_EQ(recorder.decoded[0].payload, payload) << n;
        EXPECT_EQ(recorder.decoded[0].requestId, 100 + static_cast<int>(n));
    }
}

// The sender and the receiver agree on a payload of zero bytes that is not null: nothing
// compressed, both lengths 0, one block of enciphered zeros; it comes back empty, not null.
TEST_F(ProtobufCodec, ZeroBytePayloadIsOneBlockOfZerosAndComesBackEmpty) {
    std::string empty;
    std::string frame = encoded(5, empty);
    zr::Request request = parsed(frame);
    EXPECT_EQ(request.compress_method(), 0x400);
    EXPECT_EQ(request.compress_len(), 0);
    EXPECT_EQ(request.encrypt_method(), 0x100);
    EXPECT_EQ(request.encrypt_len(), 0);
    // Even with nothing to encipher the rule of at least one padding byte applies: (0 / 16 + 1) *
    // 16 gives one block of 16 zeros.
    EXPECT_EQ(request.data(), openSslEcb(std::string(16, '\0'), true));

    codec->decode(frame.data(), static_cast<int>(frame.size()));
    ASSERT_EQ(recorder.decoded.size(), 1u);
    EXPECT_TRUE(recorder.decoded[0].hasPayload);
    EXPECT_EQ(recorder.decoded[0].payload, "");
}

TEST_F(ProtobufCodec, ExactBlockOfCompressedBytesGetsAnExtraBlock) {
    // The compressed length cannot be chosen directly, so payloads grow byte by byte until one
    // compresses to a multiple of 16. The first hit settles the test.
    for (size_t n = 1; n < 400; ++n) {
        std::string payload = sample(n, 99);
        zr::Request request = parsed(encoded(1, payload));
        if (request.encrypt_len() % 16 != 0) continue;
        // For example, 32 compressed bytes must travel as 48, the last block being all padding.
        EXPECT_EQ(request.data().size(), static_cast<size_t>(request.encrypt_len()) + 16);
        return;
    }
    // Reached only if no length from 1 to 399 hit a block edge; failing here keeps the test from
    // passing without having checked anything.
    FAIL() << "no payload compressed to a whole number of blocks";
}

TEST_F(ProtobufCodec, ReassemblesAcrossEverySplitOfTheStream) {
    // With the null payload sent as the second frame, the stream holds a short, an absent, a
    // longer and an empty payload, so splits fall into each kind of frame.
    const std::string payloads[] = {"first", sample(700, 2), ""};
    std::string stream = encoded(1, payloads[0], 1) + encoded(2, nullptr, 2) +
                         encoded(3, payloads[1], 3) + encoded(4, payloads[2], 4);
    // Sessions 1 to 4 identify the frames and prove their order. The list is cleared at the end so
    // that the next way of cutting the stream starts from zero.
    auto check = [&](const std::string& where) {
        ASSERT_EQ(recorder.decoded.size(), 4u) << where;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(recorder.decoded[i].session, i + 1) << where;
        EXPECT_EQ(recorder.decoded[0].payload, payloads[0]) << where;
        EXPECT_FALSE(recorder.decoded[1].hasPayload) << where;
        EXPECT_EQ(recorder.decoded[2].payload, payloads[1]) << where;
        EXPECT_TRUE(recorder.decoded[3].hasPayload) << where;
        recorder.decoded.clear();
    };

    codec->decode(stream.data(), static_cast<int>(stream.size()));
    check("all frames in one chunk");
    // Both ends are included: at split 0 the first chunk is empty and at stream.size() the second
    // is, so a chunk of no bytes must change nothing.
    for (size_t split = 0; split <= stream.size(); ++split) {
        codec->decode(stream.data(), static_cast<int>(split));
        // All four frames are complete after this call, which leaves nothing buffered that could
        // upset the next split.
        codec->decode(stream.data() + split, static_cast<int>(stream.size() - split));
        check("split at " + std::to_string(split));
    }
    for (size_t i = 0; i < stream.size(); ++i) codec->decode(stream.data() + i, 1);
    check("one byte at a time");
}

TEST_F(ProtobufCodec, FrameSplitOverThreeChunksArrivesWithItsLastByte) {
    std::string frame = encoded(8, sample(200, 3));
    size_t third = frame.size() / 3;
    codec->decode(frame.data(), static_cast<int>(third));
    codec->decode(frame.data() + third, static_cast<int>(third));
    EXPECT_TRUE(recorder.decoded.empty());
    // Stops one byte short of the end: for a frame of 100 bytes the chunks are 33, 33 and 33, and
    // a single byte remains.
    codec->decode(frame.data() + 2 * third, static_cast<int>(frame.size() - 2 * third - 1));
    EXPECT_TRUE(recorder.decoded.empty());
    codec->decode(frame.data() + frame.size() - 1, 1);
    EXPECT_EQ(recorder.decoded.size(), 1u);
}

TEST_F(ProtobufCodec, FlippedBitDropsOnlyItsFrame) {
    platform::setLogSink(quiet);
    // The intact neighbours show both that decoding reaches the damaged frame and that it picks up
    // again right behind it.
    std::string before = encoded(1, "before"), middle = encoded(2, sample(100, 4)),
                after = encoded(3, "after");
    // Every bit after the length field: the CRC catches it, the framing holds.
    for (size_t bit = 32; bit < middle.size() * 8; ++bit) {
        std::string damaged = middle;
        // Bit 37, for example, is mask 0x20 in byte 4. Bits 32 to 63 lie in the CRC field itself,
        // so damage to the stored checksum is covered as well.
        damaged[bit / 8] ^= static_cast<char>(1 << (bit % 8));
        std::string stream = before + damaged + after;
        recorder.decoded.clear();
        // A dropped frame is not a broken stream, so the result stays 0.
        ASSERT_EQ(codec->decode(stream.data(), static_cast<int>(stream.size())), 0);
        ASSERT_EQ(recorder.decoded.size(), 2u) << "bit " << bit;
        EXPECT_EQ(recorder.decoded[0].payload, "before");
        EXPECT_EQ(recorder.decoded[1].payload, "after");
    }
}

// Frames whose CRC is right but whose envelope cannot be honoured are dropped one by one.
TEST_F(ProtobufCodec, FramesThatDoNotUnpackAreDroppedAndTheStreamGoesOn) {
    platform::setLogSink(quiet);
    struct Case {
        const char* what;
        std::string message;
    };
    // Takes the request by value, so each case starts from an undamaged copy of good and differs
    // from it only by its own change. Partial serialization does not insist on required fields.
    auto with = [](zr::Request r, auto change) {
        change(r);
        return r.SerializePartialAsString();
    };
    const zr::Request good = serverMessage(60090, sample(90, 5));
    const Case cases[] = {
        {"unknown cipher", with(good, [](zr::Request& r) { r.set_encrypt_method(0x200); })},
        {"unknown compression", with(good, [](zr::Request& r) { r.set_compress_method(0x800); })},
        {"negative plaintext length", with(good, [](zr::Request& r) { r.set_encrypt_len(-1); })},
        {"plaintext longer than the blocks",
         with(good,
              [](zr::Request& r) { r.set_encrypt_len(static_cast<int>(r.data().size()) + 1); })},
        {"huge plaintext length",
         with(good, [](zr::Request& r) { r.set_encrypt_len(0x7FFFFFFF); })},
        {"nothing to decipher", with(good, [](zr::Request& r) { r.set_data(""); })},
        {"damaged deflate stream", with(good,
                                        [](zr::Request& r) {
                                            // With the cipher step switched off, these bytes reach
                                            // the inflater as they stand, so it is the inflater
                                            // that has to refuse them.
                                            r.clear_encrypt_method();
                                            r.set_data("\x78\x9C\xFF\xFF\xFF\xFF");
                                        })},
    };
    // Placed behind every bad frame; its delivery as the only message proves that the bad one was
    // skipped by its exact length.
    const std::string next = frameOf(serverMessage(60091, "next").SerializeAsString());
    for (const Case& c : cases) {
        std::string stream = frameOf(c.message) + next;
        recorder.decoded.clear();
        ASSERT_EQ(codec->decode(stream.data(), static_cast<int>(stream.size())), 0) << c.what;
        ASSERT_EQ(recorder.decoded.size(), 1u) << c.what;
        EXPECT_EQ(recorder.decoded[0].requestId, 60091) << c.what;
        EXPECT_EQ(recorder.decoded[0].payload, "next") << c.what;
    }
}

// Such envelopes were once dropped: a method field holding other bits beside its method's,
// and an envelope cut short, which is delivered with the whole fields before the cut.
TEST_F(ProtobufCodec, MethodsWithOtherBitsAndEnvelopesCutShortAreDelivered) {
    platform::setLogSink(quiet);
    struct Case {
        const char* what;
        std::string message;
        int requestId;
        int session;
        bool hasPayload;
    };
    const std::string payload = sample(90, 7);
    zr::Request otherBits = serverMessage(60092, payload);
    // The values become 0x301 and 0x406, which still contain the method bits 0x100 and 0x400. A
    // comparison for equality would reject them; a test of the single bit accepts them.
    otherBits.set_encrypt_method(0x300 | 0x1);
    otherBits.set_compress_method(0x404 | 0x2);
    // The data field comes last in the envelope, so dropping one byte cuts the payload short while
    // the ids before it stay whole.
    const std::string whole = serverMessage(60093, payload).SerializeAsString();
    // An envelope without data, to which the cases append the start of one more field. 0x52 is the
    // tag of field 10 (10 * 8 + 2) and 0x30 that of field 6 (6 * 8 + 0). The bytes 80 and FF have
    // the top bit set, which announces a further varint byte that never comes.
    const std::string ids = envelope(60094).SerializeAsString();
    const Case cases[] = {
        {"methods with other bits", otherBits.SerializeAsString(), 60092, 9, true},
        {"cut inside field 10", whole.substr(0, whole.size() - 1), 60093, 9, false},
        {"cut after field 10's tag", ids + "\x52", 60094, 9, false},
        {"cut inside field 10's length", ids + std::string("\x52\x80", 2), 60094, 9, false},
        {"cut inside a varint", ids + std::string("\x30\xFF", 2), 60094, 9, false},
        {"cut inside the first field", std::string("\x08\x81", 2), 0, 0, false},
    };
    const std::string next = frameOf(serverMessage(60095, "next").SerializeAsString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string stream = frameOf(c.message) + next;
        recorder.decoded.clear();
        ASSERT_EQ(codec->decode(stream.data(), static_cast<int>(stream.size())), 0);
        // Both frames count here: the odd one is delivered too, not skipped as in the test before.
        ASSERT_EQ(recorder.decoded.size(), 2u);
        EXPECT_EQ(recorder.decoded[0].requestId, c.requestId);
        EXPECT_EQ(recorder.decoded[0].session, c.session);
        EXPECT_EQ(recorder.decoded[0].hasPayload, c.hasPayload);
        if (c.hasPayload) {
            EXPECT_EQ(recorder.decoded[0].payload, payload);
        }
        EXPECT_EQ(recorder.decoded[1].payload, "next");
    }
}

TEST_F(ProtobufCodec, ReadsWhatTheServersSend) {
    std::string payload = sample(5000, 6);
    std::string stream = frameOf(serverMessage(221170, payload).SerializeAsString());

    // Fields 6 and 8 each mark their own step; a plain payload and a finished zlib stream
    // (its last output used to be lost) are read too.
    zr::Request plain = envelope(1);
    // No method is set, so the data must be handed over untouched.
    plain.set_data("raw bytes");
    zr::Request finished = envelope(2);
    // Compressed but not enciphered, and with compress_len left unset, so the inflated size has to
    // come from the stream itself.
    finished.set_compress_method(0x400);
    finished.set_data(zlibFinishedStream(payload));
    // A server that leaves out a required field is still heard.
    zr::Request partial;
    // Only the id is set. Partial serialization is needed to write it, as the ordinary call
    // expects the required fields.
    partial.set_request_id(3);
    stream += frameOf(plain.SerializeAsString()) + frameOf(finished.SerializeAsString()) +
              frameOf(partial.SerializePartialAsString());

    ASSERT_EQ(codec->decode(stream.data(), static_cast<int>(stream.size())), 0);
    ASSERT_EQ(recorder.decoded.size(), 4u);
    EXPECT_EQ(recorder.decoded[0].requestId, 221170);
    EXPECT_EQ(recorder.decoded[0].session, 9);
    EXPECT_EQ(recorder.decoded[0].payload, payload);
    EXPECT_EQ(recorder.decoded[1].payload, "raw bytes");
    EXPECT_EQ(recorder.decoded[2].payload, payload);
    EXPECT_EQ(recorder.decoded[3].requestId, 3);
    EXPECT_FALSE(recorder.decoded[3].hasPayload);
}

// A length that cannot be a frame used to loop for ever (below 8) or to grow the buffer
// without limit (huge): the stream is reported broken after the frames before it.
TEST_F(ProtobufCodec, ImpossibleFrameLengthBreaksTheStreamAfterEarlierFrames) {
    platform::setLogSink(quiet);
    const std::string good = encoded(1, "good");
    // The first three are shorter than the 8 bytes that every frame has; the last two exceed the
    // limit, one by a single byte and the other with all bits set, which read as a signed number
    // would be -1.
    for (uint32_t length : {0u, 4u, 7u, protobuf_codec::kMaxFrameLength + 1, 0xFFFFFFFFu}) {
        std::string stream = good + beInt32(length) + "rest of a broken stream";
        recorder.decoded.clear();
        EXPECT_EQ(codec->decode(stream.data(), static_cast<int>(stream.size())),
                  protobuf_codec::kStreamBroken)
            << length;
        // The good frame in front is delivered although the call as a whole reports a broken
        // stream.
        ASSERT_EQ(recorder.decoded.size(), 1u) << length;
        EXPECT_EQ(recorder.decoded[0].payload, "good");

        // Nothing of the broken stream is kept: the next stream starts clean.
        EXPECT_EQ(codec->decode(good.data(), static_cast<int>(good.size())), 0) << length;
        // One message from before the break and one from this call.
        EXPECT_EQ(recorder.decoded.size(), 2u) << length;
    }
    // The length alone is enough to tell: no need to wait for the body.
    std::string head = beInt32(protobuf_codec::kMaxFrameLength + 1);
    EXPECT_EQ(codec->decode(head.data(), 4), protobuf_codec::kStreamBroken);
}

TEST_F(ProtobufCodec, ResetForgetsAPartialFrame) {
    std::string frame = encoded(1, "whole");
    // These are the 8 header bytes and 2 of the envelope, enough for the codec to know the length
    // and wait for the rest.
    codec->decode(frame.data(), 10);
    // Without this, the next call's bytes would be joined to the 10 held back, and the frame put
    // together from both would be wrong.
    codec->reset();
    codec->decode(frame.data(), static_cast<int>(frame.size()));
    ASSERT_EQ(recorder.decoded.size(), 1u);
    EXPECT_EQ(recorder.decoded[0].payload, "whole");
}

TEST_F(ProtobufCodec, NegativeLengthEncodesNothing) {
    // Refused with 0, where a successful encode returns 1, and the delegate is not called.
    EXPECT_EQ(codec->encode(1, 5, "x", -1, 1, 1, false), 0);
    EXPECT_TRUE(recorder.frames.empty());
}

}  // namespace
