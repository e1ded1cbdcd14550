#pragma once

#include <string>
#include <variant>
#include <vector>

// Fills the placeholders of a text from the string table: each "%s" or "%d" takes the next
// argument in order (a text or a number, whichever the argument is), "%%" is a percent sign.
// Missing arguments leave nothing; any other '%' stays as it is. The texts are the package's,
// so a text whose placeholders do not match its arguments still gives a harmless line.
std::string formatKeyText(const std::string& pattern,
                          const std::vector<std::variant<std::string, int>>& arguments);
