/*
 * Turns a score into a level by scaling one fixed threshold table by the unit, then reads the base
 * score at the same position in the second table. Both tables must therefore stay aligned, with
 * thresholds ascending.
 */
#include <algorithm>
#include <cstdint>

#include "game/rules/Qop.h"

const int QOP_LEVEL_THRESHOLDS[QOP_LEVELS] = {0,     10,    30,    60,    100,   200,  400,
                                              640,   920,   1240,  2140,  4640,  7390, 10390,
                                              13640, 20640, 35640, 51640, 68640, 86640};
const int QOP_LEVEL_BASE_SCORES[QOP_LEVELS] = {1,  2,  3,  4,  5,  10,  12,  14,  16,  18,
                                               50, 55, 60, 65, 70, 150, 160, 170, 180, 190};

// Searches from the top, so the highest threshold reached wins: score 500 with unit 5 reaches 100
// x 5 but not 200 x 5, giving level 4.
int QopCalcLevelOnScore(int score, int unit) {
    if (score <= 0) return 0;
    for (int level = QOP_LEVELS - 1; level > 0; --level) {
        // Widened because a unit of 30000 times 86640 exceeds an int.
        if (score >= static_cast<int64_t>(unit) * QOP_LEVEL_THRESHOLDS[level]) return level;
    }
    return 0;
}

QopBaseScore QopCalcBaseScore(const int* scores, int, int n, int unit) {
    int lowest = n > 0 ? *std::min_element(scores, scores + n) : 0;
    int level = QopCalcLevelOnScore(lowest, unit);
    return {lowest, level, QOP_LEVEL_BASE_SCORES[level]};
}
