#pragma once

#include <optional>
#include <string>

// Base64 of RFC 4648: "A"-"Z", "a"-"z", "0"-"9", "+", "/", groups of four characters, "="
// padding.
std::string base64Encode(const unsigned char* bytes, int length);
// The bytes of a padded Base64 text; nothing when the text is not one.
std::optional<std::string> base64Decode(const std::string& text);
