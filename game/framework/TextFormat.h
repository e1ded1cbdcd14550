#pragma once

#include <string>

// A printf format of the string table ("G_CHANGETABLE_OK" ...) filled in.
std::string formatText(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
