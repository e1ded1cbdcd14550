/*
 * Checks chair numbers and card counts in hand notices before a handler indexes with them. fits
 * asks badWord, which picks the bounds by the notice id and has outside test them against the
 * payload. The index of the first failing word travels back up, and fits turns it into a log line
 * and a refusal.
 */
#include "game/table/HandNotices.h"

#include "common/kit/PayloadReader.h"
#include "game/rules/CardTypes.h"
#include "game/rules/HandRecords.h"
#include "platform/base/Log.h"

namespace handnotices {

namespace {

constexpr int kGameStart = 211040;
constexpr int kCardsThrow = 221170;
constexpr int kCardsPass = 223100;
constexpr int kCallBao = 19840343;
constexpr int kMingAn = 19840344;
constexpr int kNoChair = -1;

// A 32-bit word's index in the payload and the values it may have, both ends included.
struct Bound {
    int word;
    int low;
    int high;
};

// The words a notice's handler indexes with, and their ranges.
int outside(const PayloadReader& reader, std::initializer_list<Bound> bounds) {
    for (const Bound& bound : bounds) {
        // The reader takes byte offsets, four to a word: word 19 starts at byte 76.
        if (!reader.holds(4 * bound.word, 4)) continue;
        const int value = reader.word(4 * bound.word);
        if (value < bound.low || value > bound.high) return bound.word;
    }
    return -1;
}

}  // namespace

int badWord(const REQUEST* request) {
    const PayloadReader reader(request);
    constexpr int last = SK_CHAIRS - 1;
    switch (request->nRequestID) {
        // A count may equal the number of slots, while a chair must stay one below the number of
        // chairs.
        case kGameStart: return outside(reader, {{19, 0, SK_HAND_SLOTS}});
        case kCardsThrow: return outside(reader, {{3, 0, last}, {5, 0, last}, {15, 0, SK_HAND_SLOTS}});
        case kCardsPass: return outside(reader, {{2, 0, last}, {4, 0, last}});
        case kCallBao: {
            const int kind = reader.word(4 * 11);
            // A yield names the yielder, deng ji the guard; other steps may name none.
            const bool named = kind == SK_CALL_RANGWEI || kind == SK_CALL_DENGJI;
            // With word 1 at -1, a yield is refused and the result is 1, while a step that need
            // not name a chair passes.
            return outside(reader, {{0, 0, last},
                                    {1, named ? 0 : kNoChair, last},
                                    {2, 0, SK_CALL_BUNDLE_SLOTS}});
        }
        case kMingAn: return outside(reader, {{1, 0, last}});
        default: return -1;
    }
}

bool fits(const REQUEST* request) {
    const int word = badWord(request);
    // 0 is a real word index, so a fit is told by a negative result.
    if (word < 0) return true;
    platform::log("CMyNotify: notice %d dropped: word %d out of range", request->nRequestID, word);
    return false;
}

}  // namespace handnotices
