#pragma once

#include <cstdint>

// The version the game server or the hall requires, and how the app's version stands to it.
// The table's version check fills it and hands it to the hall; the hall's version record keeps
// the same four words first (the reply to 30002), so both read the state the same way.
struct _tagINTERNAL_VERSION {
    int32_t nMajorVer;
    int32_t nMinorVer;
    int32_t nBuildNO;
    // 1 app major lower, 2 app minor lower: an update is required; 3 app major higher, 4 app
    // minor higher: the server is being updated; 5 the build is lower while it must match
    // (checked by name); anything else: nothing to do.
    int32_t nVersionState;
};
static_assert(sizeof(_tagINTERNAL_VERSION) == 16, "internal version record");
