/*
 * Checks how FileUtils finds, reads, makes and removes files, using real files in temporary
 * folders. The fixture puts the same file name into several folders with different text, so the
 * text read back tells which folder won. A name is looked up in the search paths in order, then in
 * the resource root, then in the pictures folder, while an absolute path is used as given.
 * FileUtils is one shared object that keeps its settings, so it is reset around the tests, and the
 * last two rely on a reset to find the root anew.
 */
#include "platform/engine/FileUtils.h"

#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using engine::Bytes;
using engine::FileUtils;

void writeFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends and zero bytes exactly as the test gives them.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this helper, not the test that called it; it also needs the
    // function to return void.
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string text(const std::optional<Bytes>& data) {
    return data ? std::string(data->begin(), data->end()) : std::string("<none>");
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::reset();
        // Must follow the reset, which would drop the root again.
        files.setResourceRoot(root.path());
        // Makes pavil on the way to its subfolder. The folders must exist before writeFile runs,
        // since fopen makes none.
        ASSERT_TRUE(files.createDirectory(root.path() + "pavil/854x480"));
        ASSERT_TRUE(files.createDirectory(root.path() + "game"));
        writeFile(root.path() + "mconfig.json", "root");
        writeFile(root.path() + "pavil/bg.png", "pavil");
        writeFile(root.path() + "game/bg.png", "game");
        writeFile(root.path() + "game/card.png", "game card");
        writeFile(root.path() + "pavil/854x480/card.png", "small card");
    }
    void TearDown() override { FileUtils::reset(); }

    enginetest::TempFolder root;
    // Bound before SetUp calls reset, so reset has to clear the shared object in place for this
    // reference to stay good.
    FileUtils& files = FileUtils::shared();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    // card.png lies in game and in pavil/854x480; game is listed earlier and wins. Paths are
    // accepted with or without the closing slash.
    files.setSearchPaths({"pavil", "game", "pavil/854x480/"});
    EXPECT_EQ(files.fullPathForFilename("bg.png"), root.path() + "pavil/bg.png");
    EXPECT_EQ(files.fullPathForFilename("card.png"), root.path() + "game/card.png");
    EXPECT_EQ(files.fullPathForFilename("mconfig.json"), root.path() + "mconfig.json");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("pavil"), "") << "a folder is not a file";

    files.setSearchPaths({"pavil/854x480"});
    files.addSearchPath("game");
    // Stored paths get their closing slash, so a file name can be appended directly, and an added
    // path goes to the end of the order.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"pavil/854x480/", "game/"}));
    EXPECT_EQ(text(files.getFileData("card.png")), "small card");
    EXPECT_EQ(text(files.getFileData("bg.png")), "game");
}

// drawn.png lies in the pictures folder alone and shows that it is searched; card.png lies in game
// too and shows that it is searched last.
TEST_F(FileUtilsTest, ThePicturesFolderIsLookedInAfterTheRoot) {
    enginetest::TempFolder pictures;
    writeFile(pictures.path() + "drawn.png", "drawn");
    writeFile(pictures.path() + "card.png", "drawn card");
    files.setSearchPaths({"game"});
    files.setPicturesFolder(pictures.path());
    EXPECT_EQ(text(files.getFileData("drawn.png")), "drawn");
    EXPECT_EQ(text(files.getFileData("card.png")), "game card") << "the resources come first";
    files.setPicturesFolder("");
    EXPECT_EQ(files.fullPathForFilename("drawn.png"), "") << "an empty folder is not looked in";
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    enginetest::TempFolder other;
    writeFile(other.path() + "extra.json", "extra");
    // An absolute search path is not put below the resource root.
    files.setSearchPaths({other.path()});
    EXPECT_EQ(files.fullPathForFilename("extra.json"), other.path() + "extra.json");
    EXPECT_EQ(files.fullPathForFilename(other.path() + "extra.json"), other.path() + "extra.json");
    EXPECT_EQ(text(files.getFileData(other.path() + "extra.json")), "extra");
    EXPECT_EQ(files.getFileData(other.path() + "none.json"), std::nullopt);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytes) {
    // The length is needed because the text starts with a zero byte, at which a plain C string
    // would end.
    std::string binary("\x00\x01\xff\r\n", 5);
    binary += std::string(100000, 'x');
    writeFile(root.path() + "blob.bin", binary);
    EXPECT_EQ(text(files.getFileData("blob.bin")), binary);

    writeFile(root.path() + "empty.txt", "");
    std::optional<Bytes> empty = files.getFileData("empty.txt");
    ASSERT_TRUE(empty.has_value()) << "an empty file is read, not missing";
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, WritableFolderExistsRemoveAndMakeDirectory) {
    enginetest::TempFolder writable;
    // The path is given without a closing slash and comes back with one, so the test can append
    // names to it.
    files.setWritablePath(writable.path() + "data");
    const std::string folder = files.getWritablePath();
    EXPECT_EQ(folder, writable.path() + "data/");

    const std::string records = folder + ".checkinRecord/2026/";
    // Makes the missing parent folder .checkinRecord too, not just the last folder of the path.
    EXPECT_TRUE(files.createDirectory(records));
    EXPECT_TRUE(files.createDirectory(records)) << "an existing folder is fine";
    writeFile(records + "checkinRecord_7.json", "{}");
    EXPECT_TRUE(files.isFileExist(records + "checkinRecord_7.json"));
    EXPECT_TRUE(files.removeFile(records + "checkinRecord_7.json"));
    EXPECT_FALSE(files.isFileExist(records + "checkinRecord_7.json"));
    // The file is already gone, so a second removal reports false.
    EXPECT_FALSE(files.removeFile(records + "checkinRecord_7.json"));

    writeFile(folder + "plain", "");
    EXPECT_FALSE(files.createDirectory(folder + "plain/sub")) << "a file is in the way";
    EXPECT_FALSE(files.createDirectory(""));
}

TEST(FileUtilsDefaults, ResourceRootComesFromTheEnvironment) {
    // The test runner points QUIB_ASSETS at the repository's assets folder.
    FileUtils::reset();
    const char* assets = std::getenv("QUIB_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::string expected = assets;
    // The root ends in a slash whether or not the variable does.
    if (expected.back() != '/') expected += '/';
    EXPECT_EQ(FileUtils::shared().getResourceRoot(), expected);
}

TEST(FileUtilsDefaults, WithoutTheEnvironmentTheAssetsAboveTheExecutableAreUsed) {
    // The test binary sits below the repository, whose assets folder is the nearest one.
    const std::string source = QUIB_SOURCE_DIR;
    // rfind from position 0 can match only at the start, so this is a prefix test. The added slash
    // keeps a folder such as "quib-build" from counting as inside "quib".
    if (std::string(QUIB_BINARY_DIR).rfind(source + "/", 0) != 0) {
        GTEST_SKIP() << "the build tree is outside the repository";
    }
    // Copied into a string, as the pointer from getenv need not outlive the unsetenv.
    const std::string saved = std::getenv("QUIB_ASSETS") ? std::getenv("QUIB_ASSETS") : "";
    ::unsetenv("QUIB_ASSETS");
    // Has to come after the variable is removed: the reset is what makes the root be found again.
    FileUtils::reset();
    const std::string root = FileUtils::shared().getResourceRoot();
    ::setenv("QUIB_ASSETS", saved.c_str(), 1);
    // The root was kept in a local, so the environment is put back and FileUtils reset before the
    // checks; later tests see the usual root.
    FileUtils::reset();
    EXPECT_EQ(root, source + "/assets/");
    EXPECT_TRUE(FileUtils::shared().isFileExist(root + "mconfig.json"));
}

}  // namespace
