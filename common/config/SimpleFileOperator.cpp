/*
 * Reads and writes whole files, and keeps enciphered ones in the current form. Writes, and reads
 * that fall back to the writable folder, get their path from writablePathFor, which holds the name
 * check in one place. loadEncryptedFile joins the rest: it loads, deciphers if needed, enciphers
 * again and saves. Failures come back as empty texts or null values, so callers can't tell a
 * missing file from an empty one.
 */
#include "common/config/SimpleFileOperator.h"

#include "common/config/FileTextCipher.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// True when no part of a relative name leads out of the folder it is joined to.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound is inclusive so that the part after a trailing slash is examined too. Whole parts
    // are compared: "a/../b" is refused, while "a..b" passes.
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
    // A null name turns into an empty one, which staysInside refuses.
    std::string path = writablePathFor(fileName ? fileName : "");
    if (path.empty()) return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(data, 1, length, file);
    std::fclose(file);
}

// The caller must have checked that data holds a value; it is dereferenced here without a test.
std::string textOf(const std::optional<engine::Bytes>& data) {
    return std::string(data->begin(), data->end());
}

}  // namespace

void SimpleFileOperator::saveToFile(const char* fileName, const char* text) {
    // Returns before the file is opened, so a null text leaves an existing file as it was, whereas
    // an empty text truncates it.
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
    // The package is asked first, so a saved file is not read back while the package has one of
    // the same name. An empty package file counts as found.
    std::optional<engine::Bytes> data = files.getFileData(fileName);
    if (data) return textOf(data);
    platform::log("get data from resource folder failed, try to read from buffer .");
    std::string path = writablePathFor(fileName);
    if (path.empty()) return std::string();
    data = files.getFileData(path);
    return data ? textOf(data) : std::string();
}

Json::Value SimpleFileOperator::loadJsonFromString(const std::string& text) {
    Json::Value value;
    if (!engine::parseJson(text, value)) return Json::Value();
    // A bare scalar such as 5 may parse, but it is turned into a null value as well, so callers
    // only meet objects and arrays.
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
    // Nothing stored is no error, so it passes through without a log entry.
    if (text.empty()) return text;
    std::optional<std::string> plain;
    if (FileTextCipher::isEnciphered(text)) {
        plain = FileTextCipher::decipher(text);
    } else if (FileTextCipher::isOldForm(text)) {
        plain = FileTextCipher::decipherOld(text);
        if (plain) {
            platform::log(
                "SimpleFileOperator::decryptString() read a text of the older form; store "
                "it again to give it an integrity check.");
        }
    } else {
        platform::log(
            "SimpleFileOperator::decryptString() the text is not enciphered; it is dropped "
            "(loadEncryptedFile migrates an older clear file).");
        return std::string();
    }
    if (!plain) {
        platform::log(
            "SimpleFileOperator::decryptString() the text is damaged or was made under "
            "another \"%s\"; it is dropped.",
            FileTextCipher::kKeySetting);
        return std::string();
    }
    return *plain;
}

std::string SimpleFileOperator::loadEncryptedFile(const char* fileName) {
    std::string stored = loadFromFile(fileName);
    // A null fileName also ends here, because loadFromFile answers it with an empty text; below
    // this line the name is not null.
    if (stored.empty()) return stored;
    if (FileTextCipher::isEnciphered(stored)) return decryptString(stored, "");
    std::string text;
    if (FileTextCipher::isOldForm(stored)) {
        text = decryptString(stored, "");
        // A text that could not be deciphered leaves the file untouched: going on would overwrite
        // it with an enciphered empty text.
        if (text.empty()) return text;
    } else {
        text = std::move(stored);
    }
    std::string migrated = encryptString(text, "");
    if (migrated.empty()) {
        // No key to encipher with: the old file is deleted, yet its text is still returned to the
        // caller this one time.
        std::string path = writablePathFor(fileName);
        if (!path.empty()) std::remove(path.c_str());
    } else {
        saveToFile(fileName, migrated.c_str());
    }
    platform::log("SimpleFileOperator::loadEncryptedFile() %s was of an older form: %s", fileName,
                  migrated.empty() ? "removed" : "rewritten");
    return text;
}
