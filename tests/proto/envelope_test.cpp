/*
 * Checks the wire form of the request envelope through the generated protobuf classes: exact bytes
 * and a checksum for one message, a round trip of optional fields, and what happens when required
 * ones are absent. Each test builds its own messages, so they share no state.
 */
#include "proto/logon_user.pb.h"
#include "proto/request.pb.h"

#include "tests/support/Oracles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// The pulse (30001) without payload, session 1, no echo: the envelope bytes of the
// servers' sample frame, written in field-number order.
TEST(Envelope, PulseWithoutPayloadMatchesTheSampleFrame) {
    zr::Request request;
    request.set_version(1);
    request.set_session(1);
    request.set_need_echo(false);
    request.set_msg_type(1);
    request.set_request_id(30001);
    std::string bytes = request.SerializeAsString();
    // A false need_echo still takes its two bytes, 18 00, because it was set. 30001 is 234 * 128 +
    // 49, so its varint is B1 EA 01, low seven bits first.
    EXPECT_EQ(testsupport::spacedHex(bytes), "08 01 10 01 18 00 20 01 28 B1 EA 01");

    std::string frame(8, '\0');
    frame += bytes;
    // 8 header bytes and 12 of envelope make 20. The length must be in place before the checksum,
    // which covers the header too.
    frame[3] = static_cast<char>(frame.size());
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(frame.data()), frame.size());
    EXPECT_EQ(crc, 0x7BC527B4u);
}

TEST(Envelope, OptionalFieldsRoundTrip) {
    zr::Request request;
    request.set_version(1);
    request.set_session(7);
    request.set_need_echo(true);
    request.set_msg_type(1);
    request.set_request_id(221080);
    request.set_encrypt_method(0x100);
    request.set_encrypt_len(12);
    request.set_compress_method(0x400);
    request.set_compress_len(68);
    // The length is given because a plain C string would end at the leading zero byte.
    request.set_data(std::string("\0\1\2\3", 4));

    zr::Request back;
    ASSERT_TRUE(back.ParseFromString(request.SerializeAsString()));
    EXPECT_EQ(back.session(), 7);
    EXPECT_TRUE(back.need_echo());
    EXPECT_EQ(back.encrypt_method(), 0x100);
    EXPECT_EQ(back.compress_len(), 68);
    EXPECT_EQ(back.data(), std::string("\0\1\2\3", 4));
}

TEST(Envelope, MissingRequiredFieldStillParsesPartially) {
    zr::Request request;
    request.set_version(1);
    request.set_request_id(5);
    // The partial call skips the check for required fields, which are left unset here on purpose.
    std::string bytes = request.SerializePartialAsString();

    zr::Request back;
    EXPECT_FALSE(back.ParseFromString(bytes));
    EXPECT_TRUE(back.ParsePartialFromString(bytes));
    EXPECT_EQ(back.request_id(), 5);
}

TEST(Envelope, LogonRecordIsRegistered) {
    hall::logon_user logon;
    EXPECT_EQ(logon.GetTypeName(), "hall.logon_user");
    EXPECT_FALSE(logon.IsInitialized());
}

}  // namespace
