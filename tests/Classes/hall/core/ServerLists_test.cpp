// The stored server lists: their layout, the random pick, and lists that hold no server.
#include "Classes/hall/core/ServerLists.h"

#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The record starts zeroed, so a shorter host is followed by zeros. A host of 32 bytes or more
// fills all 32 copied bytes and gets no terminator, the case the last stored-address test relies
// on.
_tagSERVER server(const std::string& host, int port, int agent = 6) {
    _tagSERVER record{};
    std::memcpy(record.szServerIP, host.data(), std::min<size_t>(host.size(), 32));
    std::strcpy(record.szName, "hall");
    record.nPort = port;
    record.nAgentGroup = agent;
    return record;
}

// Each test gets two empty folders: the writable one, where received lists are saved, and the
// package one, which stands for the lists shipped with the program. Lookups go through FileUtils,
// so both paths are set before a list is touched.
class ServerListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::reset();
        engine::FileUtils::shared().setWritablePath(writable.path());
        engine::FileUtils::shared().setResourceRoot(package.path());
        // The pick depends on the clock. With the time held still, two calls in a row must choose
        // the same server.
        platform::Clock::setFixed(1700000000);
    }
    void TearDown() override {
        platform::Clock::useSystem();
        engine::FileUtils::reset();
    }
    // A file that is missing reads as an empty string, so the size checks fail plainly rather than
    // crash.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Writes an encoded list straight into the package folder. The save functions can't be used
    // for this, because they write to the writable folder.
    void packageList(const std::vector<_tagSERVER>& servers) {
        std::vector<unsigned char> bytes =
            ServerLists::encode(static_cast<int>(servers.size()), servers.data());
        std::ofstream(package.path() + ServerLists::kHallFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string writablePath() const { return writable.path() + ServerLists::kHallFile; }

    enginetest::TempFolder writable, package;
};

TEST_F(ServerListsTest, AListOfThreeServersIsOneFileAndOneOfThemIsPicked) {
    std::vector<_tagSERVER> servers = {server("10.0.0.1", 30626), server("10.0.0.2", 30627),
                                       server("10.0.0.3", 30628, 9)};
    ASSERT_TRUE(ServerLists::saveHallSvr(3, servers.data()));
    std::string bytes = read(writablePath());
    // The layout is a fixed part of 292 bytes and then 392 bytes for each server, here 292 + 1176
    // = 1468.
    EXPECT_EQ(bytes.size(), 292u + 3 * 392u);
    EXPECT_EQ(bytes.find("10.0.0."), std::string::npos) << "addresses are enciphered";
    HallStorage::Server picked = ServerLists::getHallSvr();
    HallStorage::Server again = ServerLists::getHallSvr();
    EXPECT_EQ(picked.host, again.host) << "the same clock picks the same";
    bool known = false;
    // Host, port and agent group must all match one record. The third server has group 9 while the
    // others have 6, so a pick that mixed fields of two records would be noticed.
    for (const _tagSERVER& s : servers) {
        known |= picked.host == s.szServerIP && picked.port == s.nPort &&
                 picked.agentGroup == s.nAgentGroup;
    }
    EXPECT_TRUE(known) << picked.host;
}

// Regression: an empty received list replaced the stored one, and the empty writable copy hid
// the package copy, so the hall was unreachable for good.
TEST_F(ServerListsTest, AListWithoutAServerReplacesNothingAndThePackageCopyStandsIn) {
    packageList({server("10.9.9.9", 30626)});
    EXPECT_EQ(ServerLists::getHallSvr().host, "10.9.9.9");
    // These records have ports but no host, and a record without a host does not count as a
    // server.
    _tagSERVER none[2] = {server("", 30626), server("", 1)};
    EXPECT_FALSE(ServerLists::saveHallSvr(0, nullptr));
    EXPECT_FALSE(ServerLists::saveHallSvr(2, none));
    // A refused save must leave no file behind, as a writable copy is looked at before the package
    // copy.
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(writablePath()));

    // A list of no servers is only the fixed part. It is written by hand because saveHallSvr
    // refuses such a list.
    std::vector<unsigned char> bare = ServerLists::encode(0, nullptr);  // as an older build wrote
    std::ofstream(writablePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bare.data()),
               static_cast<std::streamsize>(bare.size()));
    EXPECT_EQ(ServerLists::getHallSvr().host, "10.9.9.9");
    // One usable record is enough for the save to succeed. The record without a host is dropped
    // first, so the file has 684 bytes and the pick can only be 10.0.0.5.
    _tagSERVER mixed[2] = {server("", 1), server("10.0.0.5", 30700)};
    ASSERT_TRUE(ServerLists::saveHallSvr(2, mixed));
    EXPECT_EQ(read(writablePath()).size(), 292u + 392u) << "only the usable record";
    EXPECT_EQ(ServerLists::getHallSvr().host, "10.0.0.5");
}

TEST_F(ServerListsTest, NoListAtAllGivesNoHostAndAgentGroupSix) {
    HallStorage::Server none = ServerLists::getHallSvr();
    EXPECT_EQ(none.host, "");
    EXPECT_EQ(none.port, 0);
    EXPECT_EQ(none.agentGroup, 6);
    EXPECT_EQ(ServerLists::getDownloadSvr().host, "");
}

TEST_F(ServerListsTest, CutFilesGiveTheirWholeRecordsOnly) {
    std::vector<_tagSERVER> servers = {server("10.0.0.1", 1), server("10.0.0.2", 2)};
    std::vector<unsigned char> bytes = ServerLists::encode(2, servers.data());
    // Two records take 292 + 784 = 1076 bytes. One byte less leaves the second record incomplete,
    // so only the first is returned.
    EXPECT_EQ(ServerLists::decode(bytes.data(), bytes.size() - 1).size(), 1u);
    // One byte short of the fixed part: nothing can be read, and the result is an empty list, not
    // an error.
    EXPECT_EQ(ServerLists::decode(bytes.data(), 291).size(), 0u);
    EXPECT_EQ(ServerLists::decode(nullptr, 0).size(), 0u);
}

// Regression: an address that fills its 32 bytes was handed out without its end.
TEST_F(ServerListsTest, AnAddressFillingItsFieldComesBackWhole) {
    // The host fills the field to its last byte, so the reader has to stop at 32 bytes instead of
    // looking for a zero.
    std::string host(32, 'h');
    _tagSERVER record = server(host, 8080);
    ASSERT_TRUE(ServerLists::saveDownloadSvr(1, &record));
    HallStorage::Server download = ServerLists::getDownloadSvr();
    EXPECT_EQ(download.host, host);
    EXPECT_EQ(download.port, 8080);
}

}  // namespace

namespace {

TEST_F(ServerListsTest, ThePackagedListsNameTheStandInServers) {
    // The resource root moves to the package made by the build. The writable folder is still
    // empty, so the answers come from the packaged lists.
    engine::FileUtils::shared().setResourceRoot(QUIB_BINARY_DIR "/package");
    HallStorage::Server hallServer = ServerLists::getHallSvr();
    EXPECT_EQ(hallServer.host, "127.0.0.1");
    EXPECT_EQ(hallServer.port, 30626);
    EXPECT_EQ(hallServer.agentGroup, 6);
    EXPECT_EQ(ServerLists::getDownloadSvr().host, "127.0.0.1");
}

}  // namespace
