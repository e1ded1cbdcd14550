#pragma once

#include <string>

namespace peers {

// The repository's fake settings (tests/settings.json), which clients and peers share.
std::string testSettingsPath();
// Loads them into Settings::shared(); false when the file cannot be read.
bool loadTestSettings();

}  // namespace peers
