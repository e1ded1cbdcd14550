// The stored accounts: both files, their weights, keys and check codes, and the files of
// another device.
#include "Classes/hall/core/UserData.h"

#include "Classes/hall/core/FieldCipher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The device is a plain member that the reader hands out afresh on each call. A test can therefore
// change the system ID or the common path halfway through and have the next UserData call see it.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::reset();
        engine::FileUtils::shared().setWritablePath(folder.path());
        engine::UserDefault::reset();
        device = {"356938035643809", "android-0a1b2c3d", "hall-unique-7",
                  folder.path() + "common.usl"};
        // The reader captures the fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        UserData::setDeviceReader([this] { return device; });
    }
    void TearDown() override {
        UserData::setDeviceReader({});
        engine::UserDefault::reset();
        engine::FileUtils::reset();
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Opening the stream for output empties the file first, so the bytes given become its whole
    // content.
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string own() const { return UserData::ownPath(); }
    std::string common() const { return device.commonUslPath; }
    // Reads the merged list of both files and keeps the filled part of the fixed array. The last
    // user's ID is handed back only to a caller that asks for it.
    std::vector<_tagUSERLIST_USER20> list(int* lastUser = nullptr) {
        _tagUSERLIST_USER20 entries[UserData::kMaxUsers];
        int count = -1, last = -1;
        UserData::getUserList20(count, last, entries);
        if (lastUser) *lastUser = last;
        return std::vector<_tagUSERLIST_USER20>(entries, entries + count);
    }
    static std::vector<std::string> names(const std::vector<_tagUSERLIST_USER20>& entries) {
        std::vector<std::string> out;
        for (const auto& entry : entries) out.push_back(entry.szUserName);
        return out;
    }

    enginetest::TempFolder folder;
    UserData::Device device;
};

TEST_F(UserDataTest, AccountsComeBackWithTheirPasswordsAndNothingIsStoredInTheClear) {
    UserData::saveUserList20("alice", 1001, true, "secret-one");
    UserData::saveUserList20("bob", 1002, false, "secret-two");
    int last = 0;
    std::vector<_tagUSERLIST_USER20> entries = list(&last);
    ASSERT_EQ(entries.size(), 2u);
    // The last user is the account saved most recently, even though its password is not
    // remembered.
    EXPECT_EQ(last, 1002);
    // The two are told apart by ID, because their order depends on weights that this test does not
    // fix.
    const _tagUSERLIST_USER20* alice = entries[0].nUserID == 1001 ? &entries[0] : &entries[1];
    const _tagUSERLIST_USER20* bob = alice == &entries[0] ? &entries[1] : &entries[0];
    EXPECT_STREQ(alice->szUserName, "alice");
    EXPECT_EQ(alice->nRemember, 1);
    EXPECT_STREQ(alice->szPassword, "secret-one");
    EXPECT_EQ(bob->nRemember, 0);
    // Bob was saved with a password but without the wish to remember it, so it comes back empty.
    EXPECT_STREQ(bob->szPassword, "");
    EXPECT_EQ(UserData::storedName(1002), "bob");
    EXPECT_EQ(UserData::storedName(5), "");
    for (const std::string& path : {own(), common()}) {
        std::string bytes = read(path);
        // One save writes to both files, so each holds the header and two records.
        EXPECT_EQ(bytes.size(), UserData::kHeaderSize + 2 * sizeof(_tagUSERLIST_USER20)) << path;
        // Names, passwords and the first device value must not be readable in the raw bytes of
        // either file.
        for (const char* plain : {"alice", "bob", "secret-one", "secret-two", "356938035643809"}) {
            EXPECT_EQ(bytes.find(plain), std::string::npos) << plain << " in " << path;
        }
    }
}

TEST_F(UserDataTest, ANinthAccountPushesOutTheLightestAndTheSameAccountIsKeptOnce) {
    for (int i = 1; i <= 8; ++i) {
        // The run count is set before each save because the save makes use of it: user3 is saved
        // at 0 and the others at 10. The two files therefore need not agree on which account is
        // the lightest.
        engine::UserDefault::shared().setIntegerForKey(UserData::kRunCountKey, i == 3 ? 0 : 10);
        UserData::saveUserList20(("user" + std::to_string(i)).c_str(), i, false, "");
    }
    engine::UserDefault::shared().setIntegerForKey(UserData::kRunCountKey, 10);
    // This updates the record user1 already has. The next save brings the ninth different account,
    // and that one needs room.
    UserData::saveUserList20("user1", 1, false, "");
    UserData::saveUserList20("user9", 9, false, "");
    // Ten saves of nine accounts still leave eight records in the own file.
    EXPECT_EQ(read(own()).size(), UserData::kHeaderSize + 8 * sizeof(_tagUSERLIST_USER20));
    std::vector<_tagUSERLIST_USER20> entries = list();
    ASSERT_EQ(entries.size(), 8u);
    std::vector<std::string> listed = names(entries);
    // The common file counts saves: user1 saved twice leads; the others were saved once and
    // keep their order; the lightest there was user2 (the first of equals), pushed out by user9.
    EXPECT_EQ(listed, (std::vector<std::string>{"user1", "user3", "user4", "user5", "user6",
                                                "user7", "user8", "user9"}));
    EXPECT_EQ(entries[0].nWeight2, 1) << "saved again once";
    EXPECT_EQ(entries[0].nWeight1, 2);
}

TEST_F(UserDataTest, AnAccountInBothFilesIsListedOnceWithTheCommonFilesData) {
    UserData::saveUserList20("alice", 1001, true, "common-pass");
    std::string commonPath = device.commonUslPath;
    // Without a common path the next two saves reach the own file only. Once the path is back,
    // alice is in both files with different passwords and carol is in the own file alone.
    device.commonUslPath = "";
    UserData::saveUserList20("alice", 1001, true, "own-pass");
    UserData::saveUserList20("carol", 1003, false, "");
    device.commonUslPath = commonPath;
    std::vector<_tagUSERLIST_USER20> entries = list();
    // Alice is listed from the common file first, then carol is added from the own file. Alice's
    // second record is dropped by its name, and its password with it.
    ASSERT_EQ(names(entries), (std::vector<std::string>{"alice", "carol"}));
    EXPECT_STREQ(entries[0].szPassword, "common-pass");
}

TEST_F(UserDataTest, AnAlteredCheckCodeForgetsThePassword) {
    UserData::saveUserList20("alice", 1001, true, "secret-one");
    // Both files are altered, since an intact record in either one could still supply the
    // password.
    for (const std::string& path : {own(), common()}) {
        std::string bytes = read(path);
        // Flips one bit in the first byte of the first record's check code, which lies just behind
        // the header. The account itself stays listed; only the password and the remember mark are
        // lost.
        bytes[UserData::kHeaderSize + offsetof(_tagUSERLIST_USER20, szCheckCode)] ^= 1;
        write(path, bytes);
    }
    std::vector<_tagUSERLIST_USER20> entries = list();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].nRemember, 0);
    EXPECT_STREQ(entries[0].szPassword, "");
}

TEST_F(UserDataTest, NotRememberingZeroesTheStoredPassword) {
    UserData::saveUserList20("alice", 1001, true, "secret-one");
    // The same password is passed again, but without remembering it. The save must overwrite the
    // earlier record rather than add a second one.
    UserData::saveUserList20("alice", 1001, false, "secret-one");
    for (const std::string& path : {own(), common()}) {
        std::string bytes = read(path);
        ASSERT_EQ(bytes.size(), UserData::kHeaderSize + sizeof(_tagUSERLIST_USER20));
        // The raw record is checked, not the decoded list, as a decoded password would look empty
        // even if its old bytes were still in the file.
        std::string record = bytes.substr(UserData::kHeaderSize);
        EXPECT_EQ(record.substr(offsetof(_tagUSERLIST_USER20, szRecordID), 32),
                  std::string(32, '\0'));
        EXPECT_EQ(record.substr(offsetof(_tagUSERLIST_USER20, szPassword), 64),
                  std::string(64, '\0'))
            << path;
    }
}

// Regression: a file of another device, or a short one, was deleted when read.
TEST_F(UserDataTest, FilesOfAnotherDeviceAreSkippedNeverDeleted) {
    UserData::saveUserList20("alice", 1001, true, "secret-one");
    std::string ownBefore = read(own()), commonBefore = read(common());
    // The reader now reports a different system ID, so files written a moment ago no longer belong
    // to this device.
    device.systemId = "another-device";
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(read(own()), ownBefore);
    EXPECT_EQ(read(common()), commonBefore);

    // A save treats the files differently: the common file may still serve its other device and is
    // not written, while the own file is replaced. Alice is therefore gone from the own file and
    // dave is its only account.
    UserData::saveUserList20("dave", 1004, false, "");
    EXPECT_EQ(read(common()), commonBefore) << "the common file is left alone";
    EXPECT_EQ(names(list()), (std::vector<std::string>{"dave"})) << "the own file started afresh";

    // Fifty bytes that are no account file at all get the same treatment: they are skipped when
    // listing and left as they are.
    write(common(), std::string(50, 'x'));
    EXPECT_EQ(names(list()), (std::vector<std::string>{"dave"}));
    EXPECT_EQ(read(common()), std::string(50, 'x'));
}

// Regression: a name of 32 bytes was handed out without its end.
TEST_F(UserDataTest, NamesEndInsideTheirFieldAtAWholeCharacter) {
    // Each of the eleven characters takes three bytes. The field has 32 bytes and one is needed
    // for the end, which leaves 31; cutting there would split the eleventh character, so ten
    // characters or 30 bytes are kept.
    std::string name = "一二三四五六七八九十壹";  // 33 bytes
    UserData::saveUserList20(name.c_str(), 7, true, "password-16chars");
    std::vector<_tagUSERLIST_USER20> entries = list();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::string(entries[0].szUserName), name.substr(0, 30));
    EXPECT_STREQ(entries[0].szPassword, "password-16chars");
    // The caller passes the full 33 bytes, yet the stored name has 30. The deletion must shorten
    // its argument the same way to find the record.
    UserData::deleteUser(name.c_str());
    EXPECT_TRUE(list().empty());
    // With its last account gone the file remains, reduced to its header.
    EXPECT_EQ(read(own()).size(), UserData::kHeaderSize);
}

TEST_F(UserDataTest, DeletingRemovesTheAccountFromBothFiles) {
    UserData::saveUserList20("alice", 1001, true, "secret-one");
    UserData::saveUserList20("bob", 1002, true, "secret-two");
    UserData::deleteUser("alice");
    // The list merges both files, so alice would still show up if she had been removed from only
    // one.
    EXPECT_EQ(names(list()), (std::vector<std::string>{"bob"}));
    EXPECT_EQ(read(common()).size(), UserData::kHeaderSize + sizeof(_tagUSERLIST_USER20));
}

TEST_F(UserDataTest, TheLaunchersValueIsDecipheredWithItsKey) {
    std::optional<FieldKey> key = fieldKeySetting(UserData::kLauncherSetting);
    ASSERT_TRUE(key);
    unsigned char value[32];
    // The test enciphers with the same key setting that the deciphering reads, so the value is
    // like one handed over by the launcher.
    encipherText(*key, "launcher-name", 32, value);
    unsigned char out[32];
    ASSERT_TRUE(UserData::decryptInfoFromVmo(value, out));
    EXPECT_STREQ(reinterpret_cast<char*>(out), "launcher-name");
    // Text that fills all 32 bytes leaves no room for an end. The last character gives way to the
    // terminator, so 31 come back.
    encipherText(*key, std::string(32, 'n'), 32, value);
    ASSERT_TRUE(UserData::decryptInfoFromVmo(value, out));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), std::string(31, 'n')) << "ends inside";
}

}  // namespace
