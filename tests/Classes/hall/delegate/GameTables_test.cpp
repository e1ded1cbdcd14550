// The offline table's own name comes from the hall's stored account list.
#include "Classes/hall/delegate/GameTables.h"

#include <gtest/gtest.h>

#include "Classes/hall/core/UserData.h"
#include "game/offline/scene/OfflineAccount.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

// Saves two accounts through UserData and looks them up by ID through OfflineAccount. That only
// works between install(), which puts the hall's lookup in place, and uninstall(), which takes it
// away again.
TEST(GameTablesTest, TheOfflineTableNamesThePlayerAsTheStoredAccountListDoes) {
    ASSERT_TRUE(peers::loadTestSettings());
    enginetest::TempFolder folder;
    engine::FileUtils::reset();
    engine::FileUtils::shared().setWritablePath(folder.path());
    engine::UserDefault::reset();
    // The reader refers to the local folder, so it must be replaced before the test returns.
    UserData::setDeviceReader([&] {
        return UserData::Device{"356938035643809", "android-0a1b2c3d", "hall-unique-7",
                                folder.path() + "common.usl"};
    });
    UserData::saveUserList20("阿福", 1001, true, "secret1");
    UserData::saveUserList20("bob", 1002, false, "");

    game_tables::install();
    ASSERT_NE(OfflineAccount::shared(), nullptr);
    // A name outside ASCII has to survive the storing and reading unchanged.
    EXPECT_EQ(OfflineAccount::shared()->storedNickname(1001), "阿福");
    EXPECT_EQ(OfflineAccount::shared()->storedNickname(1002), "bob");
    // An unknown ID gives an empty name, not a failure.
    EXPECT_EQ(OfflineAccount::shared()->storedNickname(7), "") << "an account not listed";
    game_tables::uninstall();
    EXPECT_EQ(OfflineAccount::shared(), nullptr);

    // These settings are shared by the whole program and would otherwise reach later tests.
    UserData::setDeviceReader({});
    engine::UserDefault::reset();
    engine::FileUtils::reset();
}

}  // namespace
