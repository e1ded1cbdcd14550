/*
 * Checks the picture sizes that FrameSizes reads from JSON files. useFile writes such a file,
 * points FileUtils at the temporary folders and resets FrameSizes; the file is then loaded at the
 * next use, and its complaints land in a LogCapture. A size is taken from the resources' list,
 * then from the generated list, then from the default.
 */
#include "platform/engine/FrameSizes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using namespace engine;
using enginetest::LogCapture;

class FrameSizesTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        // The temporary folders vanish with the fixture, so FileUtils must stop pointing at them.
        FileUtils::reset();
        EngineTest::TearDown();
    }
    void useFile(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder.path() + FrameSizes::kFileName) << text;
        FileUtils::shared().setResourceRoot(folder.path());
        FileUtils::shared().setPicturesFolder(pictures.path());
        // Sizes loaded earlier are kept until this reset.
        FrameSizes::shared().reset();
    }
    enginetest::TempFolder folder;
    enginetest::TempFolder pictures;
};

TEST_F(FrameSizesTest, TheFileGivesSizesAndTheDefault) {
    useFile(
        R"({"default": [10, 20], "frames": {"a.png": [30, 40], "bad.png": [1], "neg.png": [-1, 5]}})");
    // Must be in place before the first sizeOf, which loads the file and writes the log lines.
    LogCapture log;
    FrameSizes& sizes = FrameSizes::shared();
    EXPECT_EQ(sizes.sizeOf("a.png"), Size(30, 40));
    EXPECT_EQ(sizes.sizeOf("other.png"), Size(10, 20));
    EXPECT_EQ(sizes.sizeOf("bad.png"), Size(10, 20));
    EXPECT_EQ(sizes.sizeOf("neg.png"), Size(10, 20));
    EXPECT_TRUE(sizes.isListed("a.png"));
    EXPECT_FALSE(sizes.isListed("bad.png"));
    // An entry with one number or a negative one counts as not listed and falls back to the
    // default; asking for it again logs nothing more.
    EXPECT_EQ(log.lines.size(), 2u);  // each broken entry, once
}

TEST_F(FrameSizesTest, ABrokenOrMissingFileLeavesTheBuiltInDefault) {
    // 1200 open brackets pass the JSON library's depth limit, where it throws; the caller must
    // still see just a logged failure. "[1, 2]" is valid JSON but not an object.
    const std::string tooDeep = R"({"frames": )" + std::string(1200, '[');
    for (const std::string& text : {std::string("not json"), std::string("[1, 2]"), tooDeep}) {
        useFile(text);
        // A fresh capture in each round keeps the count at one line per text.
        LogCapture log;
        EXPECT_EQ(FrameSizes::shared().sizeOf("a.png"), Size(64, 64)) << text;
        EXPECT_EQ(log.lines.size(), 1u) << text;
    }
    FileUtils::shared().setResourceRoot(folder.path() + "nowhere/");
    FrameSizes::shared().reset();
    LogCapture log;
    EXPECT_EQ(FrameSizes::shared().sizeOf("a.png"), Size(64, 64));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(FrameSizesTest, TheGeneratedSetSizesWhatTheResourcesDoNotList) {
    // Both files must be there before the next use loads them. The generated default of 1 x 1 must
    // have no effect.
    std::ofstream(pictures.path() + FrameSizes::kGeneratedFileName)
        << R"({"default": [1, 1], "frames": {"a.png": [5, 5], "drawn.png": [128, 173]}})";
    useFile(R"({"default": [10, 20], "frames": {"a.png": [30, 40]}})");
    FrameSizes& sizes = FrameSizes::shared();
    EXPECT_EQ(sizes.sizeOf("a.png"), Size(30, 40)) << "the resources' own size comes first";
    EXPECT_EQ(sizes.sizeOf("drawn.png"), Size(128, 173));
    EXPECT_EQ(sizes.sizeOf("other.png"), Size(10, 20)) << "the default is the resources'";
}

TEST_F(FrameSizesTest, TheShippedFileListsTheKnownPictures) {
    EXPECT_EQ(FrameSizes::shared().sizeOf("game_background_table.png"), Size(1280, 720));
    EXPECT_EQ(FrameSizes::shared().sizeOf("all_dialog2.png"), Size(198, 198));
}

}  // namespace
