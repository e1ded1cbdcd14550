#pragma once

#include <string>

// The titles a score or a deposit earns, shown beside the player: UTF-8, whole.
std::string ScoreLevelTitle(int score);
std::string DepositLevelTitle(int deposit);
