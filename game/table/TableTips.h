#pragma once

#include <string>

class CGameRuleManager;

// The two pickers of the table tip, each drawing one tip at random (the generator seeded with
// the time in seconds) by the counts of its families; "" when the families hold none. The
// server time opens the three seasonal families.
namespace TableTips {

// A rule tip of the table's rules or a secret tip, while the table waits.
std::string guizeAnshi(CGameRuleManager& rules, int serverTime);
// A guidance tip, while a hand runs.
std::string yinDaoTiaoKan(int serverTime);

}  // namespace TableTips
