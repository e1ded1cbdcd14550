#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "Classes/hall/core/HallStorage.h"

#include <string>
#include <vector>

// The stored server lists: "GameHall.hsl" (hall servers) and "Download.hsl" (download
// servers). Both ship in the package; a list the hall sends replaces the copy in the writable
// folder. A list file is a 292-byte header (the count, and at 132 the encipherment of 32 zero
// bytes) and 392-byte records whose texts are enciphered with the "server_list_key" setting.
//
// A record without an address is no server: reading skips it, a list with none is never
// written, and a writable copy with none gives way to the package copy.
//
// Main thread only.
class ServerLists {
public:
    static constexpr const char* kHallFile = "GameHall.hsl";
    static constexpr const char* kDownloadFile = "Download.hsl";
    static constexpr const char* kKeySetting = "server_list_key";
    static constexpr size_t kHeaderSize = 292;
    static constexpr size_t kRecordSize = 392;
    static constexpr int kDefaultAgentGroup = 6;

    // One server picked at random (the generator seeded with the clock's seconds); an empty
    // host, port 0 and agent group 6 when no list has one.
    static HallStorage::Server getHallSvr();
    static HallStorage::Server getDownloadSvr();
    // False when nothing was written (no usable record, no key, or the file cannot be made).
    static bool saveHallSvr(int count, const _tagSERVER* records);
    static bool saveDownloadSvr(int count, const _tagSERVER* records);
    static void removeHallSvr() {}
    static void removeDownloadSvr() {}

    // The file's bytes for the records, and the usable servers of a file's bytes (the reader
    // the fuzzer feeds). Empty without the key.
    static std::vector<unsigned char> encode(int count, const _tagSERVER* records);
    static std::vector<_tagSERVER> decode(const unsigned char* data, size_t size);

private:
    static HallStorage::Server pick(const char* file);
    static bool save(const char* file, int count, const _tagSERVER* records);
};

// The files behind the core's stored lists and accounts.
class StoredFiles : public HallStorage {
public:
    Server getHallSvr() override { return ServerLists::getHallSvr(); }
    Server getDownloadSvr() override { return ServerLists::getDownloadSvr(); }
    void saveHallSvr(int count, const _tagSERVER* records) override;
    void saveDownloadSvr(int count, const _tagSERVER* records) override;
    void saveUserList20(const std::string& name, int userId, bool remember,
                        const std::string& password) override;
};
