/*
 * Stores remembered accounts as enciphered records in two files, the application's own and a
 * common one whose path comes with the device's texts. The account functions first build Keys from
 * the settings and the device, and give up when a setting is missing. Saving fills a record for
 * each file, and writeRecord merges it in and rewrites that file whole. Listing reads the common
 * file before the own one and merges by name. Password keys differ between the files, so the
 * common flag has to match the path on each call.
 */
#include "Classes/hall/core/UserData.h"

#include "Classes/hall/core/FieldCipher.h"
#include "common/config/Settings.h"
#include "common/jni/JniUtils.h"
#include "common/kit/CEncrypter.h"
#include "common/kit/PacketUtils.h"
#include "common/text/Utf8.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr size_t kField = 32;
constexpr size_t kMarkOffset = 64;
constexpr size_t kLastNameOffset = 96;
// The first half goes into the password keys and the second into the name key.
constexpr size_t kHalf = 128;  // each half of the key table
constexpr size_t kTableSize = 2 * kHalf;
constexpr size_t kStartWords = 4;
constexpr unsigned char kPasswordFill = 0x20;

// An empty reader, the initial state, makes readDevice ask the JNI functions instead.
UserData::DeviceReader& deviceReader() {
    static UserData::DeviceReader reader;
    return reader;
}

std::string javaText(void (*getter)(char*)) {
    // Zeroed beforehand, so a getter that writes nothing gives an empty text.
    char buffer[kField] = {};
    getter(buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

UserData::Device readDevice() {
    if (deviceReader()) return deviceReader()();
    return {javaText(JniUtils_getImei), javaText(JniUtils_getSystemId),
            javaText(JniUtils_getHallUniqueID), JniUtils_getCommonUslPath()};
}

// At most 31 bytes, cut at a whole UTF-8 character, so that a field always ends inside.
std::string bounded(const std::string& text) {
    // A three-byte character starting at byte 30 would cross the limit of 31, so the text is cut
    // to 30 bytes.
    return utf8::cutAtCharacter(text, kField - 1);
}

// Adds a text bytewise (modulo 256) from byte 0 of the key, as far as both reach.
void add(FieldKey& key, const std::string& text) {
    for (size_t i = 0; i < text.size() && i < key.size(); ++i) {
        // The sum wraps within a byte: 200 + 100 is stored as 44. Text beyond the key's end is
        // ignored.
        key[i] = static_cast<unsigned char>(key[i] + static_cast<unsigned char>(text[i]));
    }
}
// Reads as many bytes as the key has, so the caller must supply at least that many.
void add(FieldKey& key, const unsigned char* bytes) {
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(key[i] + bytes[i]);
}

// The keys of one device, made from the settings; nothing when a setting is missing.
struct Keys {
    UserData::Device device;
    std::vector<unsigned char> table;  // 256 bytes
    unsigned int start[kStartWords];
    FieldKey name;

    static std::optional<Keys> make() {
        Keys keys;
        keys.table = Settings::shared().getBytes(UserData::kTableSetting);
        std::vector<unsigned char> start = Settings::shared().getBytes(UserData::kStartSetting);
        // Both sizes have to match exactly, because the code below copies and adds fixed amounts
        // without looking at them again.
        if (keys.table.size() != kTableSize || start.size() != sizeof keys.start) {
            platform::log("UserData: the account settings are missing; nothing is stored");
            return std::nullopt;
        }
        std::memcpy(keys.start, start.data(), sizeof keys.start);
        keys.device = readDevice();
        keys.name.fill(0);
        std::string imei = keys.device.imei;
        // The text is repeated to cover at least 128 bytes: 15 characters are taken nine times,
        // giving 135, and add stops at the key's end. Without the check, an empty text would loop
        // for ever.
        if (!imei.empty()) {
            std::string repeated;
            while (repeated.size() < kHalf) repeated += imei;
            add(keys.name, repeated);
        }
        // No record id or file flag enters the name key, so one name enciphers alike in both files
        // and can be looked up by its bytes.
        add(keys.name, keys.table.data() + kHalf);
        return keys;
    }

    // The record id makes the key specific to one record. For the common file the imei goes in
    // twice and hallUniqueId not at all, so a password must be deciphered with the flag it was
    // enciphered with. The additions commute, so their order does not matter.
    FieldKey password(const std::string& recordId, bool common) const {
        FieldKey key;
        key.fill(kPasswordFill);
        add(key, device.systemId);
        add(key, common ? device.imei : device.hallUniqueId);
        add(key, device.imei);
        add(key, recordId);
        add(key, table.data());
        return key;
    }

    std::string checkCode(const std::string& recordId, const std::string& password) const {
        std::string text = recordId + device.imei + password;
        char hex[kField];
        int length = kField;
        CEncrypter().EncodePassword(start, text.data(), static_cast<unsigned int>(text.size()), hex,
                                    length);
        // The code fills all 32 characters and has no terminator, hence the explicit length.
        return std::string(hex, kField);
    }

    // Depends on both systemId and, through the name key, the imei; a change in either makes
    // existing files count as another device's.
    void mark(unsigned char* out) const { encipherText(name, device.systemId, kField, out); }
};

unsigned char* bytes(char* field) {
    return reinterpret_cast<unsigned char*>(field);
}
const unsigned char* bytes(const char* field) {
    return reinterpret_cast<const unsigned char*>(field);
}

struct UslFile {
    std::vector<unsigned char> header = std::vector<unsigned char>(UserData::kHeaderSize, 0);
    std::vector<_tagUSERLIST_USER20> records;
};

// Missing and unusable are kept apart for writeRecord: it may create a missing common file but
// must not overwrite an unusable one.
enum class FileState { kMissing, kUnusable, kReadable };

// Whole records only; a file too short for its header or of another device is unusable.
FileState readFile(const std::string& path, const Keys& keys, UslFile& file) {
    std::optional<engine::Bytes> data = engine::FileUtils::shared().getFileData(path);
    // An empty file counts as missing, so even the common one may be started anew.
    if (!data || data->empty()) return FileState::kMissing;
    if (data->size() < UserData::kHeaderSize) return FileState::kUnusable;
    unsigned char mark[kField];
    keys.mark(mark);
    if (std::memcmp(data->data() + kMarkOffset, mark, kField) != 0) return FileState::kUnusable;
    file.header.assign(data->begin(), data->begin() + UserData::kHeaderSize);
    // Bytes after the last whole record are left out here, and so vanish at the next write.
    size_t count = (data->size() - UserData::kHeaderSize) / sizeof(_tagUSERLIST_USER20);
    file.records.resize(count);
    if (count) {
        std::memcpy(file.records.data(), data->data() + UserData::kHeaderSize,
                    count * sizeof(_tagUSERLIST_USER20));
    }
    return FileState::kReadable;
}

bool writeFile(const std::string& path, const UslFile& file) {
    std::vector<unsigned char> bytes = file.header;
    const auto* records = reinterpret_cast<const unsigned char*>(file.records.data());
    bytes.insert(bytes.end(), records, records + file.records.size() * sizeof(_tagUSERLIST_USER20));
    return replaceFile(path, bytes.data(), bytes.size());
}

// Compares enciphered names, so both must come from the same name key and from names cut by
// bounded.
bool sameName(const _tagUSERLIST_USER20& a, const _tagUSERLIST_USER20& b) {
    return std::memcmp(a.szUserName, b.szUserName, kField) == 0;
}

// Writes the record into the file: in place of the same name, else after the others, pushing
// out the lightest when eight are stored.
void writeRecord(const std::string& path, const Keys& keys, _tagUSERLIST_USER20 record,
                 bool common) {
    if (path.empty()) return;
    UslFile file;
    FileState state = readFile(path, keys, file);
    if (state == FileState::kUnusable && common) {
        platform::log("UserData: the common file is of another device; it is left alone");
        return;
    }
    // A missing file, or an own file that cannot be used, starts with no records and a zeroed
    // header carrying this device's mark.
    if (state != FileState::kReadable) {
        file = UslFile();
        keys.mark(file.header.data() + kMarkOffset);
    }
    // The header remembers the name saved last, which getUserList20 later turns into the last
    // user's id.
    std::memcpy(file.header.data() + kLastNameOffset, record.szUserName, kField);
    int runCount = engine::UserDefault::shared().getIntegerForKey(UserData::kRunCountKey, 0);
    auto same = std::find_if(file.records.begin(), file.records.end(),
                             [&](const _tagUSERLIST_USER20& r) { return sameName(r, record); });
    if (same != file.records.end()) {
        // In the common file the first weight counts saves: 1 for a new name, then 2, 3 and so on.
        // In the own file it is the run count at the last save. The second weight counts repeated
        // saves from 0 in both.
        record.nWeight1 = common ? same->nWeight1 + 1 : runCount;
        record.nWeight2 = same->nWeight2 + 1;
        *same = record;
    } else {
        record.nWeight1 = common ? 1 : runCount;
        record.nWeight2 = 0;
        if (file.records.size() >= UserData::kMaxUsers) {
            auto lightest =
                std::min_element(file.records.begin(), file.records.end(),
                                 [](const _tagUSERLIST_USER20& a, const _tagUSERLIST_USER20& b) {
                                     // The first weight decides and the second breaks ties: of (3,
                                     // 0), (2, 5) and (2, 1), the last is pushed out. This runs
                                     // only for a new name, so saving a known one costs no other
                                     // account its place.
                                     return a.nWeight1 != b.nWeight1 ? a.nWeight1 < b.nWeight1
                                                                     : a.nWeight2 < b.nWeight2;
                                 });
            file.records.erase(lightest);
        }
        file.records.push_back(record);
    }
    if (!writeFile(path, file)) platform::log("UserData: an account file cannot be written");
}

// Fills the record id, the password and its check code for one file.
void remember(const Keys& keys, _tagUSERLIST_USER20& record, const std::string& password,
              bool common) {
    // Each call asks for an id of its own, so the records of the two files do not share one.
    char id[kField] = {};
    ZekCreateUniqueID(id);
    std::string recordId(id, strnlen(id, kField));
    encipherText(keys.name, recordId, kField, bytes(record.szRecordID));
    encipherText(keys.password(recordId, common), password, kField, bytes(record.szPassword));
    // The code covers the plain id and password; plainEntry recomputes it from the deciphered
    // texts and compares.
    std::string code = keys.checkCode(recordId, password);
    std::memcpy(record.szCheckCode, code.data(), kField);
}

// The plain entry of a stored record: the name, and the password when its check code holds.
_tagUSERLIST_USER20 plainEntry(const Keys& keys, const _tagUSERLIST_USER20& stored,
                               const std::string& name, bool common) {
    _tagUSERLIST_USER20 entry{};
    entry.nUserID = stored.nUserID;
    entry.nWeight1 = stored.nWeight1;
    entry.nWeight2 = stored.nWeight2;
    // One byte less than the field is copied into a zeroed entry, so the name keeps its
    // terminator.
    std::strncpy(entry.szUserName, name.c_str(), kField - 1);
    // Without the remember flag the id, password and code were never filled, and the entry goes
    // out with the name and numbers alone.
    if (stored.nRemember != 1) return entry;
    std::string recordId = decipherText(keys.name, bytes(stored.szRecordID), kField);
    std::string password =
        bounded(decipherText(keys.password(recordId, common), bytes(stored.szPassword), kField));
    // The password is bounded here as it was before saving; otherwise the two codes would be made
    // from different texts.
    if (std::memcmp(keys.checkCode(recordId, password).data(), stored.szCheckCode, kField) != 0) {
        return entry;  // altered: the password is not remembered
    }
    entry.nRemember = 1;
    std::strncpy(entry.szPassword, password.c_str(), kField - 1);
    return entry;
}

struct Listing {
    std::vector<_tagUSERLIST_USER20> entries;
    std::string lastName;  // of the file read last that names one
};

void sortByWeight(std::vector<_tagUSERLIST_USER20>::iterator from,
                  std::vector<_tagUSERLIST_USER20>::iterator to) {
    std::stable_sort(from, to, [](const _tagUSERLIST_USER20& a, const _tagUSERLIST_USER20& b) {
        // Heaviest first; the stable sort leaves equal weights in file order.
        return a.nWeight1 != b.nWeight1 ? a.nWeight1 > b.nWeight1 : a.nWeight2 > b.nWeight2;
    });
}

void listFile(const std::string& path, const Keys& keys, bool common, Listing& listing) {
    UslFile file;
    if (path.empty() || readFile(path, keys, file) != FileState::kReadable) return;
    std::string lastName = decipherText(keys.name, file.header.data() + kLastNameOffset, kField);
    // A file without a last name leaves the earlier one standing, so a caller that needs to tell
    // the files apart must clear it in between.
    if (!lastName.empty()) listing.lastName = bounded(lastName);
    size_t first = listing.entries.size();
    for (const _tagUSERLIST_USER20& stored : file.records) {
        // The limit covers both files together: if the first supplies six accounts, the second can
        // add two. A name already listed keeps the entry of the file read first.
        if (listing.entries.size() >= UserData::kMaxUsers) break;
        std::string name = bounded(decipherText(keys.name, bytes(stored.szUserName), kField));
        bool listed =
            std::any_of(listing.entries.begin(), listing.entries.end(),
                        [&](const _tagUSERLIST_USER20& e) { return name == e.szUserName; });
        if (!listed) listing.entries.push_back(plainEntry(keys, stored, name, common));
    }
    // Sorts only what this file added. The files weigh by different measures, run counts and save
    // counts, so their entries are not mixed.
    sortByWeight(listing.entries.begin() + static_cast<std::ptrdiff_t>(first),
                 listing.entries.end());
}

// Into a 32-byte buffer whose last byte stays 0, so that the text always ends inside it.
bool decipherValue(const FieldKey& key, const unsigned char* value, unsigned char* out) {
    cipherField(key, value, kField, out, false);
    out[kField - 1] = 0;
    return true;
}

}  // namespace

void UserData::setDeviceReader(DeviceReader reader) {
    deviceReader() = std::move(reader);
}

std::string UserData::ownPath() {
    return engine::FileUtils::shared().getWritablePath() + kOwnFile;
}

void UserData::saveUserList20(const char* name, int userId, bool remember, const char* password) {
    std::optional<Keys> keys = Keys::make();
    if (!keys || !name) return;
    // A null password is stored as an empty one.
    std::string pass = password ? bounded(password) : "";
    _tagUSERLIST_USER20 record{};
    encipherText(keys->name, bounded(name), kField, bytes(record.szUserName));
    record.nUserID = userId;
    record.nRemember = remember ? 1 : 0;
    if (remember) ::remember(*keys, record, pass, false);
    writeRecord(ownPath(), *keys, record, false);
    // Replaces the id, password and code in the same record with those for the common file. This
    // must follow the own file's write, which needs the values of its own key.
    if (remember) ::remember(*keys, record, pass, true);
    writeRecord(keys->device.commonUslPath, *keys, record, true);
}

std::vector<_tagUSERLIST_USER20> UserData::getUserList20() {
    std::optional<Keys> keys = Keys::make();
    if (!keys) return {};
    Listing listing;
    listFile(keys->device.commonUslPath, *keys, true, listing);
    listFile(ownPath(), *keys, false, listing);
    return listing.entries;
}

void UserData::getUserList20(int& count, int& lastUser, _tagUSERLIST_USER20* list) {
    // Set before any return, so the caller reads zeros when the keys or the list are missing.
    count = 0;
    lastUser = 0;
    std::optional<Keys> keys = Keys::make();
    if (!keys || !list) return;
    Listing listing;
    listFile(keys->device.commonUslPath, *keys, true, listing);
    // Taken aside and cleared before the own file is read, so that a name found there is known to
    // be its own.
    std::string commonLast = listing.lastName;
    listing.lastName.clear();
    listFile(ownPath(), *keys, false, listing);
    // The own file's last user first: it is this application's.
    for (const std::string& last : {listing.lastName, commonLast}) {
        // The common file's name is tried only while no id is found, for instance when the own
        // file's last user has been deleted. An entry with id 0 counts as not found.
        if (last.empty() || lastUser) continue;
        for (const _tagUSERLIST_USER20& entry : listing.entries) {
            if (last == entry.szUserName) lastUser = entry.nUserID;
        }
    }
    count = static_cast<int>(listing.entries.size());
    // The caller's array needs room for kMaxUsers entries, the most a listing can hold.
    std::copy(listing.entries.begin(), listing.entries.end(), list);
}

std::string UserData::storedName(int userId) {
    // The first match wins in listing order, so a common entry comes before one of the own file.
    for (const _tagUSERLIST_USER20& entry : getUserList20()) {
        if (entry.nUserID != userId) continue;
        return std::string(entry.szUserName, strnlen(entry.szUserName, sizeof entry.szUserName));
    }
    return "";
}

void UserData::deleteUser(const char* name) {
    std::optional<Keys> keys = Keys::make();
    if (!keys || !name) return;
    _tagUSERLIST_USER20 target{};
    // Only the name is filled in, as sameName looks at nothing else.
    encipherText(keys->name, bounded(name), kField, bytes(target.szUserName));
    for (const std::string& path : {keys->device.commonUslPath, ownPath()}) {
        UslFile file;
        if (path.empty() || readFile(path, *keys, file) != FileState::kReadable) continue;
        auto same = std::find_if(file.records.begin(), file.records.end(),
                                 [&](const _tagUSERLIST_USER20& r) { return sameName(r, target); });
        // Each file is handled by itself: one without the name is not rewritten, and the other is
        // still searched. The last name in the header stays, but then matches no listed entry
        // unless the other file still supplies it.
        if (same == file.records.end()) continue;
        file.records.erase(same);
        if (!writeFile(path, file)) platform::log("UserData: an account file cannot be written");
    }
}

// Uses a key setting of its own, so it works without the account settings or the device's texts.
// Both pointers must reach 32 bytes, and false leaves the output untouched.
bool UserData::decryptInfoFromVmo(const unsigned char* value, unsigned char* out) {
    std::optional<FieldKey> key = fieldKeySetting(kLauncherSetting);
    if (!key || !value || !out) return false;
    return decipherValue(*key, value, out);
}

// Deciphers with this device's name key, so it reads names as the account files store them.
bool UserData::decryptName(const unsigned char* value, unsigned char* out) {
    std::optional<Keys> keys = Keys::make();
    if (!keys || !value || !out) return false;
    return decipherValue(keys->name, value, out);
}
