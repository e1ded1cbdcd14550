#include "common/config/SimpleFileOperator.h"

#include "common/config/FileTextCipher.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

#include <json/reader.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// True when no part of a relative name leads out of the folder it is joined to.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        size_t end = slash == std::string::npos ? name.size() : slash;
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// The full path of a name in the writable folder, or an empty text when it is refused.
std::string writablePathFor(const std::string& fileName) {
    if (!staysInside(fileName)) return std::string();
    return engine::FileUtils::shared().getWritablePath() + fileName;
}

void writeFile(const char* fileName, const char* data, size_t length) {
    std::string path = writablePathFor(fileName ? fileName : "");
    if (path.empty()) return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(data, 1, length, file);
    std::fclose(file);
}

std::string textOf(const std::optional<engine::Bytes>& data) {
    return std::string(data->begin(), data->end());
}

}  // namespace

void SimpleFileOperator::saveToFile(const char* fileName, const char* text) {
    if (!text) return;
    writeFile(fileName, text, std::strlen(text));
}

void SimpleFileOperator::saveToFile(const char* fileName, const Json::Value& value) {
    std::string text = value.toStyledString();
    writeFile(fileName, text.data(), text.size());
}

std::string SimpleFileOperator::loadFromFile(const char* fileName) {
    if (!fileName) return std::string();
    engine::FileUtils& files = engine::FileUtils::shared();
    std::optional<engine::Bytes> data = files.getFileData(fileName);
    if (data) return textOf(data);
    platform::log("get data from resource folder failed, try to read from buffer .");
    std::string path = writablePathFor(fileName);
    if (path.empty()) return std::string();
    data = files.getFileData(path);
    return data ? textOf(data) : std::string();
}

Json::Value SimpleFileOperator::loadJsonFromString(const std::string& text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
        return Json::Value();
    }
    return value.isObject() || value.isArray() ? value : Json::Value();
}

Json::Value SimpleFileOperator::loadJsonFromFile(const char* fileName) {
    return loadJsonFromString(loadFromFile(fileName));
}

std::string SimpleFileOperator::encryptString(const std::string& text, const std::string&) {
    std::optional<std::string> enciphered = FileTextCipher::encipher(text);
    if (!enciphered) {
        platform::log(
            "SimpleFileOperator::encryptString() has no \"%s\" setting; nothing is "
            "kept. Set a key of 32, 48 or 64 hex digits.",
            FileTextCipher::kKeySetting);
        return std::string();
    }
    return *enciphered;
}

std::string SimpleFileOperator::decryptString(const std::string& text, const std::string&) {
    if (!FileTextCipher::isEnciphered(text)) return text;
    std::optional<std::string> plain = FileTextCipher::decipher(text);
    if (!plain) {
        platform::log(
            "SimpleFileOperator::decryptString() cannot decipher the text; it is "
            "dropped.");
        return std::string();
    }
    return *plain;
}
