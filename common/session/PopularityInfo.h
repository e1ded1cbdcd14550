#pragma once

#include <cstdint>

// Prop kinds; other values are ignored everywhere.
enum enPROP_INDEX {
    PROP_FLOWER = 1,
    PROP_EGG = 2,
};

// The hall's popularity record of one user (56 bytes). A slot of the session whose user id is
// below 1 is free.
struct _tagGetPopularityInfoQuibOK {
    int32_t nUserID;
    int32_t nFlowerCount;
    int32_t nEggCount;
    int32_t nPopularity[3];  // points, level, points of the next level (the table writes them)
    int32_t nReserved[8];    // carried as received
};
static_assert(sizeof(_tagGetPopularityInfoQuibOK) == 56, "the popularity record is 56 bytes");
