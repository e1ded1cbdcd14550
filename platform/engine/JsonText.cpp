/*
 * Runs a jsoncpp parse inside a try block, so a thrown fault and a false return leave by the same
 * path.
 */
#include "platform/engine/JsonText.h"

#include <json/reader.h>

#include <exception>
#include <memory>

namespace engine {

bool parseJson(const char* begin, const char* end, Json::Value& value, std::string* error) {
    value = Json::Value();
    std::string errors;
    bool parsed = false;
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        parsed = reader->parse(begin, end, &value, &errors);
    } catch (const std::exception& thrown) {
        errors = thrown.what();
    }
    // A failed parse may already have filled part of the value.
    if (!parsed) value = Json::Value();
    // Written on success too, which overwrites an old message in the caller's string.
    if (error) *error = std::move(errors);
    return parsed;
}

bool parseJson(const std::string& text, Json::Value& value, std::string* error) {
    return parseJson(text.data(), text.data() + text.size(), value, error);
}

}  // namespace engine
