/*
 * Folds an array of per-chair words into one answer. The three table-wide questions share
 * QopGetOptionAllTrue and differ only in the bit they pass, so a single chair without the bit
 * makes them false. With no words, the all-chairs tests are true and QopGetOptionOneTrue is false.
 */
#include "game/rules/Qop.h"

namespace {

constexpr unsigned kReady = 0x2;
constexpr unsigned kNeedDeposit = 0x4;
constexpr unsigned kForbidDesert = 0x4000;

}  // namespace

bool QopTellAllBreak(const unsigned* words, int n) {
    for (int i = 0; i < n; ++i) {
        if (words[i] == 0) return false;
    }
    return true;
}

int QopGetStartCount(const unsigned* words, int n) {
    int ready = 0;
    for (int i = 0; i < n; ++i) ready += (words[i] & kReady) ? 1 : 0;
    return ready;
}

bool QopGetOptionAllTrue(const unsigned* words, int n, unsigned mask) {
    for (int i = 0; i < n; ++i) {
        if ((words[i] & mask) != mask) return false;
    }
    return true;
}

bool QopGetOptionOneTrue(const unsigned* words, int n, unsigned mask) {
    for (int i = 0; i < n; ++i) {
        // One word must carry every bit of the mask; bits spread over several chairs do not add
        // up.
        if ((words[i] & mask) == mask) return true;
    }
    return false;
}

bool QopGetTableEqual(const unsigned* words, int n) {
    return QopGetOptionAllTrue(words, n, kReady);
}

bool QopGetNeedDeposit(const unsigned* words, int n) {
    return QopGetOptionAllTrue(words, n, kNeedDeposit);
}

bool QopGetForbidDesert(const unsigned* words, int n) {
    return QopGetOptionAllTrue(words, n, kForbidDesert);
}
