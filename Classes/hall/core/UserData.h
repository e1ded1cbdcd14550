#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One stored account (192 bytes). On disk the record id, the name and the password are
// enciphered; in the list handed to the scenes the name (UTF-8) and the password are plain,
// each ending inside its field, and the check code is zero.
struct _tagUSERLIST_USER20 {
    int32_t nUserID;
    int32_t nRemember;  // 0 or 1
    int32_t nWeight1;   // own file: the run count at the last save; common file: the saves
    int32_t nWeight2;   // saves after the first
    char reserved0[16];
    char szRecordID[32];
    char szUserName[32];
    char szPassword[32];
    char szCheckCode[32];  // 32 hexadecimal digits, no terminator
    char reserved1[32];
};
static_assert(sizeof(_tagUSERLIST_USER20) == 192, "account record");
static_assert(offsetof(_tagUSERLIST_USER20, szUserName) == 64, "name");
static_assert(offsetof(_tagUSERLIST_USER20, szCheckCode) == 128, "check code");

// The accounts remembered on the device, up to eight, for the login screen: in the
// application's own file "dlpw_an.usl" in the writable folder and in a common file that
// sibling applications of the platform share (its path comes from the Java side). Both files
// are a 128-byte header (a device mark and the last user name) and 192-byte records; names
// and passwords are enciphered with keys made from the device's identity and the
// "account_key_table" setting, and a remembered password carries a check code (MD5 from the
// "account_md5_start" words). A file of another device, or one too short for its header, is
// skipped, never deleted. No name, password or key is logged.
//
// Main thread only.
class UserData {
public:
    static constexpr const char* kOwnFile = "dlpw_an.usl";
    static constexpr size_t kHeaderSize = 128;
    static constexpr size_t kMaxUsers = 8;
    static constexpr const char* kRunCountKey = "pavil_run_count";
    static constexpr const char* kTableSetting = "account_key_table";  // 256 bytes
    static constexpr const char* kStartSetting = "account_md5_start";  // 16 bytes, 4 words
    static constexpr const char* kLauncherSetting = "launcher_key";    // 128 bytes

    // What the keys are made of, from the Java side.
    struct Device {
        std::string imei;
        std::string systemId;
        std::string hallUniqueId;
        std::string commonUslPath;  // "" when the platform has no common file
    };
    using DeviceReader = std::function<Device()>;
    // Tests: where the identity comes from (empty: the Java side).
    static void setDeviceReader(DeviceReader reader);

    // Stores or updates the account (UTF-8 name) in the own file, then in the common file;
    // without `remember` no record id, password or check code is stored.
    static void saveUserList20(const char* name, int userId, bool remember, const char* password);
    // Up to eight accounts, the common file's first; lastUser gets the id of the last user
    // (0 when none is listed). `list` has room for kMaxUsers records.
    static void getUserList20(int& count, int& lastUser, _tagUSERLIST_USER20* list);
    static std::vector<_tagUSERLIST_USER20> getUserList20();
    // Removes the account from the common file, then from the own file.
    static void deleteUser(const char* name);
    // The stored name of the account with that user id; "" when none is stored.
    static std::string storedName(int userId);

    // The launcher's hand-over: a 32-byte value deciphered with the launcher key into the 32
    // bytes of `out`, whose last byte is always 0 (a text ends inside). False when the key is
    // not set.
    static bool decryptInfoFromVmo(const unsigned char* value, unsigned char* out);
    // A 32-byte value deciphered with the device's name key, the same way.
    static bool decryptName(const unsigned char* value, unsigned char* out);

    // The path of the own file.
    static std::string ownPath();
};
