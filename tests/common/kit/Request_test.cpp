/*
 * Checks who owns a request's payload: ZekCopyRequest duplicates the bytes into a new block, and
 * ZekClearRequest releases one request's block without touching the other's.
 */
#include "common/kit/Request.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Request, CopyOwnsItsPayloadAndClearFreesIt) {
    REQUEST source;
    source.nMsgType = 1;
    source.nRequestID = 221170;
    source.nDataLen = 5;
    // Allocated with new[], since ZekClearRequest takes over freeing it.
    source.pData = new char[5];
    std::memcpy(source.pData, "cards", 5);

    REQUEST copy;
    ZekCopyRequest(&copy, &source);
    EXPECT_EQ(copy.nMsgType, 1);
    EXPECT_EQ(copy.nRequestID, 221170);
    EXPECT_EQ(copy.nDataLen, 5);
    ASSERT_NE(copy.pData, nullptr);
    EXPECT_NE(copy.pData, source.pData);
    EXPECT_EQ(std::memcmp(copy.pData, "cards", 5), 0);

    ZekClearRequest(&source);
    EXPECT_EQ(source.pData, nullptr);
    EXPECT_EQ(std::memcmp(copy.pData, "cards", 5), 0);  // still its own
    ZekClearRequest(&copy);
    ZekClearRequest(nullptr);
}

TEST(Request, CopyOfAnEmptyPayloadHasNoBlock) {
    REQUEST event;
    event.nMsgType = 1;
    event.nRequestID = 3;
    REQUEST copy;
    // The old pointer must be overwritten, not freed: it points at a stack object here.
    copy.pData = reinterpret_cast<char*>(&event);  // any stale value is replaced
    ZekCopyRequest(&copy, &event);
    EXPECT_EQ(copy.pData, nullptr);
    EXPECT_EQ(copy.nRequestID, 3);
}

}  // namespace
