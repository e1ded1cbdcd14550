// The tips of the table's bottom line, online and offline. How many tips a family has is the
// text of its count key, so the string table alone changes the sets.
#include "game/table/TableTips.h"

#include <cstdlib>

#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "game/rules/GameRuleManager.h"
#include "platform/base/Clock.h"

namespace {

// A family's count: the integer value of its key's text (0 for a missing key).
int countOf(const char* key) {
    return std::atoi(StringUtils::getStringById(key));
}

struct Family {
    const char* key;  // a format of the tip number
    int count;
};

// The seasonal families the server time admits, in their order.
void seasonal(int serverTime, Family families[3]) {
    const bool first = serverTime >= 50217 && serverTime <= 50305;
    const bool second = serverTime >= 50219 && serverTime <= 50305;
    const bool third = serverTime >= 50305 && serverTime <= 50306;
    families[0] = {"G_TABLETIP_TIMETIP1_%d", first ? countOf("G_TABLETIP_TIMETIP1_COUNT") : 0};
    families[1] = {"G_TABLETIP_TIMETIP2_%d", second ? countOf("G_TABLETIP_TIMETIP2_COUNT") : 0};
    families[2] = {"G_TABLETIP_TIMETIP3_%d", third ? countOf("G_TABLETIP_TIMETIP3_COUNT") : 0};
}

// Draws one tip of the families by their counts; empty when they hold none.
std::string draw(const Family* families, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += families[i].count;
    if (total < 1) return std::string();
    srand48(static_cast<long>(platform::Clock::time()));
    int e = static_cast<int>(lrand48() % total);
    for (int i = 0; i < count; ++i) {
        if (e < families[i].count) {
            return StringUtils::getStringById(fillText("tip key", families[i].key, {e}));
        }
        e -= families[i].count;
    }
    return std::string();
}

}  // namespace

namespace TableTips {

std::string guizeAnshi(CGameRuleManager& rules, int serverTime) {
    const std::string rule = std::string(rules.GetGuiZeStr()) + "%d";
    Family families[5] = {{rule.c_str(), countOf(rules.GetGuiZeCountStr())},
                          {"G_TABLETIP_ANSHI_%d", countOf("G_TABLETIP_ANSHI_COUNT")}};
    seasonal(serverTime, families + 2);
    return draw(families, 5);
}

std::string yinDaoTiaoKan(int serverTime) {
    Family families[4] = {
        {"G_TABLETIP_YINDAOTIAOKAN_%d", countOf("G_TABLETIP_YINDAOTIAOKAN_COUNT")}};
    seasonal(serverTime, families + 1);
    return draw(families, 4);
}

}  // namespace TableTips
