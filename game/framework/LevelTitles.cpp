/*
 * Both title functions walk a table of lower bounds from high to low through one shared template
 * and return the first title whose bound the value reaches. The rows must stay in descending
 * order, because a smaller bound placed earlier would hide those after it.
 */
#include "game/framework/LevelTitles.h"

namespace {

struct Title {
    int atLeast;
    const char* title;
};

// The first bound the value reaches, testing from the top, gives the title.
constexpr Title kScoreTitles[] = {
    {433200, "首富"}, {343200, "超级富豪"}, {258200, "大富豪"}, {178200, "富豪"},
    {103200, "大财主"}, {68200, "财主"}, {51950, "土豪"}, {36950, "士绅"},
    {23200, "乡绅"}, {10700, "员外"}, {6200, "地主"}, {4600, "保长"},
    {3200, "甲长"}, {2000, "小地主"}, {1000, "富农"}, {500, "中农"},
    {300, "贫农"}, {150, "佃户"}, {50, "长工"},
};
constexpr const char* kLowestScoreTitle = "短工";

// The same bounds as the session's title keys (GameData::getDepositLevelAlitas).
constexpr Title kDepositTitles[] = {
    {26214400, "世界首富"}, {13107200, "超级大富豪"}, {6553600, "超级富豪"},
    {3276800, "大富豪"}, {1638400, "富豪"}, {819200, "董事长"},
    {409600, "副董事长"}, {204800, "董事"}, {102400, "总裁"},
    {51200, "副总裁"}, {25600, "总经理"}, {12800, "副总经理"},
    {6400, "经理"}, {3200, "副经理"}, {1600, "主管"},
    {800, "副主管"}, {400, "正式工"}, {200, "合同工"},
    {100, "临时工"}, {0, "待业"},
};
constexpr const char* kNegativeDepositTitle = "负债";

// N is deduced from the array, so tables of different lengths share the loop. A score of 5000
// misses 6200, reaches 4600 and gives 保长; a score of 49 reaches no bound and gives `below`.
template <size_t N>
std::string titleFor(const Title (&titles)[N], int value, const char* below) {
    for (const Title& title : titles) {
        if (value >= title.atLeast) return title.title;
    }
    return below;
}

}  // namespace

std::string ScoreLevelTitle(int score) {
    return titleFor(kScoreTitles, score, kLowestScoreTitle);
}

std::string DepositLevelTitle(int deposit) {
    return titleFor(kDepositTitles, deposit, kNegativeDepositTitle);
}
