/*
 * Turns server records into enciphered list files and back, and picks one server from a stored
 * list. Saving drops records without an address, encodes the rest and replaces the writable file;
 * picking decodes the writable file, falls back to the bare file name and draws one entry at
 * random. encode and decode share the offsets below and the same key setting, so a layout change
 * has to be made in both. StoredFiles passes the core's calls on to these functions.
 */
#include "Classes/hall/core/ServerLists.h"

#include "Classes/hall/core/FieldCipher.h"
#include "Classes/hall/core/UserData.h"
#include "common/kit/RecordText.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr size_t kZeroBlockOffset = 132;
constexpr size_t kField = 32;
constexpr size_t kLongField = 64;

// Where each part of a server sits in a file record.
constexpr size_t kIdAt = 0, kPortAt = 4, kAgentAt = 8, kValueAt = 20;
// The texts lie back to back: 136 + 32 = 168, 168 + 32 = 200, 200 + 64 = 264, and the last ends at
// 328. The rest of the 392 bytes, like the gaps between the words, stays zero when encoded.
constexpr size_t kNameAt = 136, kAddressAt = 168, kText1At = 200, kText2At = 264;

// Words are copied bytewise, since a position in a byte buffer need not be aligned for an int32_t.
// They keep the machine's byte order.
void putWord(unsigned char* at, int32_t value) {
    std::memcpy(at, &value, 4);
}
int32_t wordAt(const unsigned char* at) {
    int32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

void encipherBytes(const FieldKey& key, const char* field, size_t width, unsigned char* out) {
    cipherField(key, reinterpret_cast<const unsigned char*>(field), width, out, true);
}
void decipherBytes(const FieldKey& key, const unsigned char* in, size_t width, char* field) {
    cipherField(key, in, width, reinterpret_cast<unsigned char*>(field), false);
}

bool usable(const _tagSERVER& server) {
    return server.szServerIP[0] != '\0';
}

std::optional<engine::Bytes> readCopy(const std::string& path) {
    return engine::FileUtils::shared().getFileData(path);
}

}  // namespace

std::vector<unsigned char> ServerLists::encode(int count, const _tagSERVER* records) {
    std::optional<FieldKey> key = fieldKeySetting(kKeySetting);
    if (!key) return {};
    // A null list or a count below 1 still gives a file, made of the header alone.
    size_t n = count > 0 && records ? static_cast<size_t>(count) : 0;
    std::vector<unsigned char> bytes(kHeaderSize + n * kRecordSize, 0);
    putWord(bytes.data(), static_cast<int32_t>(n));
    unsigned char zeros[kField] = {};
    cipherField(*key, zeros, kField, bytes.data() + kZeroBlockOffset, true);
    for (size_t i = 0; i < n; ++i) {
        const _tagSERVER& server = records[i];
        unsigned char* at = bytes.data() + kHeaderSize + i * kRecordSize;
        putWord(at + kIdAt, server.nServerID);
        putWord(at + kPortAt, server.nPort);
        putWord(at + kAgentAt, server.nAgentGroup);
        putWord(at + kValueAt, server.nValue);
        encipherBytes(*key, server.szName, kField, at + kNameAt);
        encipherBytes(*key, server.szServerIP, kField, at + kAddressAt);
        encipherBytes(*key, server.szText1, kLongField, at + kText1At);
        encipherBytes(*key, server.szText2, kLongField, at + kText2At);
    }
    return bytes;
}

std::vector<_tagSERVER> ServerLists::decode(const unsigned char* data, size_t size) {
    std::optional<FieldKey> key = fieldKeySetting(kKeySetting);
    std::vector<_tagSERVER> servers;
    if (!key || !data || size < kHeaderSize) return servers;
    // The count follows from the size, and a partial record at the end is dropped: 1100 bytes
    // leave 808 after the header, which is two records and 24 ignored bytes.
    size_t count = (size - kHeaderSize) / kRecordSize;  // the header's count is not used
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* at = data + kHeaderSize + i * kRecordSize;
        _tagSERVER server{};
        server.nServerID = wordAt(at + kIdAt);
        server.nPort = wordAt(at + kPortAt);
        server.nAgentGroup = wordAt(at + kAgentAt);
        server.nValue = wordAt(at + kValueAt);
        decipherBytes(*key, at + kNameAt, kField, server.szName);
        decipherBytes(*key, at + kAddressAt, kField, server.szServerIP);
        decipherBytes(*key, at + kText1At, kLongField, server.szText1);
        decipherBytes(*key, at + kText2At, kLongField, server.szText2);
        // The address can be tested only after deciphering, because in the file it is not plain
        // text.
        if (usable(server)) servers.push_back(server);
    }
    return servers;
}

HallStorage::Server ServerLists::pick(const char* file) {
    HallStorage::Server picked;
    std::vector<_tagSERVER> servers;
    std::string writable = engine::FileUtils::shared().getWritablePath() + file;
    // The writable copy comes first so that a received list wins. A file that is missing or
    // decodes to nothing leaves the vector empty, and the next path is tried.
    for (const std::string& path : {writable, std::string(file)}) {
        std::optional<engine::Bytes> data = readCopy(path);
        if (data) servers = decode(data->data(), data->size());
        if (!servers.empty()) break;
    }
    if (servers.empty()) return picked;
    srand48(platform::Clock::time());
    // The remainder keeps the index inside the list: a draw of 13 over 5 servers takes index 3.
    // Since each pick seeds anew from the seconds, two picks within one second start from the same
    // draw.
    const _tagSERVER& server = servers[static_cast<size_t>(lrand48()) % servers.size()];
    picked.host = RecordText(server.szServerIP);  // whole, even when it fills its field
    picked.port = server.nPort;
    picked.agentGroup = server.nAgentGroup;
    return picked;
}

HallStorage::Server ServerLists::getHallSvr() {
    return pick(kHallFile);
}

HallStorage::Server ServerLists::getDownloadSvr() {
    HallStorage::Server server = pick(kDownloadFile);
    // Replaces whatever group the picked record carried, so a download server reports the default
    // group even when its list names another.
    server.agentGroup = kDefaultAgentGroup;
    return server;
}

bool ServerLists::save(const char* file, int count, const _tagSERVER* records) {
    std::vector<_tagSERVER> kept;
    for (int i = 0; records && i < count; ++i) {
        // Filtering before encoding makes the stored count that of the usable servers. A null list
        // or a negative count keeps none and ends in the refusal below.
        if (usable(records[i])) kept.push_back(records[i]);
    }
    if (kept.empty()) {
        platform::log("ServerLists: a list of %s without a usable server replaces nothing", file);
        return false;
    }
    std::vector<unsigned char> bytes = encode(static_cast<int>(kept.size()), kept.data());
    // With a key, encode returns at least the header, so empty bytes can only mean that the key is
    // missing.
    if (bytes.empty()) {
        platform::log("ServerLists: no list key is set; %s is not written", file);
        return false;
    }
    std::string path = engine::FileUtils::shared().getWritablePath() + file;
    return replaceFile(path, bytes.data(), bytes.size());
}

bool ServerLists::saveHallSvr(int count, const _tagSERVER* records) {
    return save(kHallFile, count, records);
}

bool ServerLists::saveDownloadSvr(int count, const _tagSERVER* records) {
    return save(kDownloadFile, count, records);
}

// The HallStorage interface returns nothing, so a refused or failed save shows only in the log or
// as an unchanged file.
void StoredFiles::saveHallSvr(int count, const _tagSERVER* records) {
    ServerLists::saveHallSvr(count, records);
}

void StoredFiles::saveDownloadSvr(int count, const _tagSERVER* records) {
    ServerLists::saveDownloadSvr(count, records);
}

void StoredFiles::saveUserList20(const std::string& name, int userId, bool remember,
                                 const std::string& password) {
    UserData::saveUserList20(name.c_str(), userId, remember, password.c_str());
}
