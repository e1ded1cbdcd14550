#pragma once

#include <json/value.h>

#include <string>

namespace engine {

// The one way every reader of this code base parses a JSON text. jsoncpp reports most faults
// by its return value but throws on others (a document nested past its depth limit, a number
// it cannot hold): here both are a parse failure, so that a damaged file never ends the
// process. On failure the value is left null and the error says why.
//
// Safe to call from any thread.
bool parseJson(const char* begin, const char* end, Json::Value& value,
               std::string* error = nullptr);
bool parseJson(const std::string& text, Json::Value& value, std::string* error = nullptr);

}  // namespace engine
