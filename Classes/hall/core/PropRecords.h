#pragma once

#include <cstdint>

// The prop client's records that reach the hall core, as the assist server sends them; only
// the words the hall reads are named.

// A rewarded-video task.
struct _tagMoraviTask {
    int32_t nUserID;
    int32_t nReserved0;
    uint8_t bValid;  // the task can be done
    uint8_t reserved1[3];
    int32_t nSeconds;  // until the next video
};
static_assert(sizeof(_tagMoraviTask) == 16, "video task");

// A video's award.
struct _tagMoraviAward {
    int32_t nUserID;
    int32_t nReserved0;
    uint8_t bValid;  // the task was valid
    uint8_t reserved1[3];
    int32_t nSeconds;    // until the next video
    uint8_t bSucceeded;  // 0: the system failed
    uint8_t reserved2[3];
    int32_t nCount;  // props owned now
    int32_t nKind;   // 1 flower, else egg
};
static_assert(sizeof(_tagMoraviAward) == 28, "video award");

// A bought prop.
struct tagBUY_PROP_OK {
    int32_t nUserID;
    int32_t nReserved0[2];
    int32_t nKind;  // 1 flower, else egg
    int32_t nReserved1;
    int32_t nCount;  // props owned now
};
static_assert(sizeof(tagBUY_PROP_OK) == 24, "bought prop");
