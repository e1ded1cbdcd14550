/*
 * Keeps one lazily made map of texts that lookups by key or result code go through. Table files
 * are read whole, parsed as XML and copied into the map, so neither the file bytes nor the
 * document has to outlive a load. A text that is found is returned as a pointer into the map and
 * dies with it at a purge.
 */
#include "common/text/StringUtils.h"

#include "platform/engine/FileUtils.h"

#include <tinyxml2.h>

#include <utility>

StringUtils* StringUtils::shared_ = nullptr;

namespace {

struct ReturnCodeKey {
    int code;
    const char* key;
};

// The hall server's result codes that have a text of their own.
constexpr ReturnCodeKey kReturnCodeKeys[] = {
    {1000, "HLS_OBJECT_NOT_EXIST"}, {1001, "HLS_OBJECT_EXIST"},      {1010, "HLS_PROCESS_FAILED"},
    {1011, "HLS_INVALID_PARAM"},    {1020, "HLS_PASSWORD_WRONG"},    {10000, "HLS_REQUEST_UNKNOWN"},
    {10100, "HLS_OPERATE_FAILED"},  {60017, "HLS_NO_THIS_FUNCTION"}, {60019, "HLS_SYSTEM_LOCKED"},
    {60021, "HLS_SIMPLE_PASSWORD"}, {60023, "HLS_CONNECT_DISABLE"},  {60027, "HLS_HARDID_MISMATCH"},
    {60035, "HLS_NO_PERMISSION"},   {60038, "HLS_PWDLEN_INVALID"},   {60039, "HLS_NEED_LOGON"},
    {60040, "HLS_ROOM_NOT_EXIST"},  {60043, "HLS_NAMELEN_INVALID"},  {60050, "HLS_ROOM_CLOSED"},
    {60060, "HLS_INVALID_IDCARD"},  {60061, "HLS_INVALID_TRUENAME"}, {60078, "HLS_ROOM_NOT_OPENED"},
    {60087, "HLS_SERVICE_BUSY"},    {60101, "HLS_USER_FORBIDDEN"},   {80900, "HLS_MATCH_NOTREADY"},
};

}  // namespace

StringUtils* StringUtils::sharedStringUtils() {
    if (!shared_) {
        shared_ = new StringUtils();
        shared_->loadString(kHallStrings);
    }
    return shared_;
}

const char* StringUtils::getStringById(const std::string& key) {
    return sharedStringUtils()->valueForKey(key, "");
}

// A listed code whose key has no text gives "", so null means only that the code is not listed.
const char* StringUtils::getReturnString(int code) {
    for (const ReturnCodeKey& entry : kReturnCodeKeys) {
        if (entry.code == code) return getStringById(entry.key);
    }
    return nullptr;
}

// Everything merged since creation goes too; the next lookup reloads the hall's file alone, so
// other files must be loaded again.
void StringUtils::purgeStringUtils() {
    delete shared_;
    shared_ = nullptr;
}

// Map nodes do not move when keys are added, so a returned pointer survives later loads; fallback
// is handed back as it is.
const char* StringUtils::valueForKey(const std::string& key, const char* fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? fallback : it->second.c_str();
}

void StringUtils::loadString(const std::string& fileName) {
    std::optional<engine::Bytes> data = engine::FileUtils::shared().getFileData(fileName);
    if (!data || data->empty()) return;
    loadStringData(reinterpret_cast<const char*>(data->data()), data->size());
}

void StringUtils::loadStringData(const char* data, size_t length) {
    tinyxml2::XMLDocument document;
    if (document.Parse(data, length) != tinyxml2::XML_SUCCESS) return;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) return;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement("string"); entry;
         entry = entry->NextSiblingElement("string")) {
        const char* key = entry->Attribute("name");
        const tinyxml2::XMLNode* content = entry->FirstChild();
        // Only the first child node counts, so an element that opens with a nested tag or a
        // comment is skipped.
        if (!key || !content || !content->ToText()) continue;
        strings_.emplace(key, content->Value());
    }
}
