/*
 * Runs the picture generator into temporary folders and compares what it writes with the
 * catalogue, with the set in the build tree and with the resources' frame list. Whole sets are
 * compared through one digest of names and bytes, single pictures by reading them back with cairo.
 * The last test uses small catalogues of its own to check which old files a run removes and which
 * rows it refuses.
 */
#include "tools/pictures/Generator.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/kit/Md5.h"
#include "tests/platform/engine/TempFolder.h"
#include "tests/tools/PictureSet.h"

namespace {

using picturetest::projectCatalogue;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as empty
// text, with no error raised here.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// MD5 over the folder's files in name order: each name, then its bytes.
std::string digestOf(const std::string& folder) {
    // A directory is listed in no fixed order; the map sorts by name, so equal folders give equal
    // digests.
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        files[item.path().filename().string()] = readFile(item.path().string());
    }
    MD5_CTX md5;
    ZekMD5Init(&md5, nullptr);
    for (const auto& [name, bytes] : files) {
        // The extra byte is the name's closing zero. It parts name from content: without it, a
        // file "a" holding "bc" would hash like a file "ab" holding "c".
        ZekMD5Update(&md5, reinterpret_cast<const unsigned char*>(name.c_str()),
                     static_cast<unsigned>(name.size() + 1));
        ZekMD5Update(&md5, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned>(bytes.size()));
    }
    ZekMD5Final(&md5);
    // Each call writes two digits and a zero that the next call overwrites; the last zero lands at
    // index 32, hence 33 bytes.
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", md5.digest[i]);
    return std::string(hex, 32) + " over " + std::to_string(files.size()) + " files";
}

TEST(GeneratorTest, TheSetIsTheSameBytesOnEveryRunAndAsTheBuildDrewIt) {
    enginetest::TempFolder first, second;
    std::string error;
    // Two separate folders, so the second run can't pass by finding the first one's files.
    ASSERT_TRUE(pictures::generate(projectCatalogue(), first.path(), error)) << error;
    ASSERT_TRUE(pictures::generate(projectCatalogue(), second.path(), error)) << error;
    std::string digest = digestOf(first.path());
    std::printf("picture set: %s\n", digest.c_str());
    EXPECT_EQ(digestOf(second.path()), digest);
    EXPECT_EQ(digestOf(picturetest::buildPictures()), digest)
        << "the build tree's set is out of date with the catalogue or the generator";
}

// Every drawn picture has the catalogue's size; the sizes file lists every row, drawn or not;
// the resources' frames.json agrees with the catalogue on every name both list.
TEST(GeneratorTest, PicturesSizesFileAndFramesJsonAgreeWithTheCatalogue) {
    const std::string folder = picturetest::buildPictures();
    Json::Value sizes, frames;
    Json::CharReaderBuilder builder;
    std::string errors;
    // The names are joined to the folder without a separator, so the folder's path has to end in a
    // slash.
    std::istringstream sizesText(readFile(folder + pictures::kSizesFile));
    ASSERT_TRUE(Json::parseFromStream(builder, sizesText, &sizes, &errors)) << errors;
    std::istringstream framesText(readFile(std::string(QUIB_SOURCE_DIR) + "/assets/frames.json"));
    ASSERT_TRUE(Json::parseFromStream(builder, framesText, &frames, &errors)) << errors;
    for (const pictures::Entry& entry : projectCatalogue().entries()) {
        // Looking up a missing name yields a null value, which the array check turns into a
        // failure before the numbers are read.
        const Json::Value& listed = sizes["frames"][entry.name];
        ASSERT_TRUE(listed.isArray()) << entry.name;
        EXPECT_EQ(listed[0].asInt(), entry.width) << entry.name;
        EXPECT_EQ(listed[1].asInt(), entry.height) << entry.name;
        const Json::Value& shipped = frames["frames"][entry.name];
        // A name that frames.json lacks is null here and is skipped: the catalogue may list more
        // than it does.
        if (shipped.isArray()) {
            EXPECT_EQ(shipped[0].asInt(), entry.width) << entry.name << " in frames.json";
            EXPECT_EQ(shipped[1].asInt(), entry.height) << entry.name << " in frames.json";
        }
        // Placed after the size checks, since a row that isn't drawn must still be in the sizes
        // file but has no picture to open.
        if (!entry.isDrawn()) continue;
        cairo_surface_t* png = cairo_image_surface_create_from_png((folder + entry.name).c_str());
        // On failure cairo returns a surface in an error state, not null, so the size calls and
        // the destroy still work and the loop goes on to the next picture.
        EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << entry.name;
        EXPECT_EQ(cairo_image_surface_get_width(png), entry.width) << entry.name;
        EXPECT_EQ(cairo_image_surface_get_height(png), entry.height) << entry.name;
        cairo_surface_destroy(png);
    }
}

TEST(GeneratorTest, StalePicturesGoAndAnUnknownKindFails) {
    enginetest::TempFolder folder;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the generator runs.
    std::ofstream(folder.path() + "gone.png") << "an old picture";
    std::ofstream(folder.path() + "gone.jpg") << "an old picture";
    std::ofstream(folder.path() + "notes.txt") << "not a picture";
    pictures::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse(
        "kept.png base 10x12 ffffff\nplain.jpg felt 16x9 203040\nlater.png none 8x8 -\n", {},
        error));
    // This folder doesn't exist yet, so the generator has to create it. It lies inside the folder
    // filled next, whose clearing must not reach into it, as the check of set/kept.png shows.
    ASSERT_TRUE(pictures::generate(catalogue, folder.path() + "set", error)) << error;
    ASSERT_TRUE(pictures::generate(catalogue, folder.path(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "kept.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "gone.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "gone.jpg"));
    // Cairo's loader reads PNG data whatever the file is called, so success here proves the
    // format.
    cairo_surface_t* plain =
        cairo_image_surface_create_from_png((folder.path() + "plain.jpg").c_str());
    EXPECT_EQ(cairo_surface_status(plain), CAIRO_STATUS_SUCCESS) << "a .jpg name is drawn as a PNG";
    cairo_surface_destroy(plain);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "later.png"));
    // Clearing goes by extension: a file that is neither .png nor .jpg stays, though the catalogue
    // doesn't list it.
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "set/kept.png"));

    // The parser accepts any word as a kind; an unknown one is refused only when the picture is to
    // be drawn.
    ASSERT_TRUE(catalogue.parse("odd.png sketch 10x10 ffffff\n", {}, error));
    EXPECT_FALSE(pictures::generate(catalogue, folder.path(), error));
    EXPECT_EQ(error, "odd.png: no drawing of the kind sketch");
    // These names also pass the parser and are refused by the generator. The first would land in
    // the parent folder, which the check after the loop looks at.
    for (const char* name : {"../up.png", "photo.gif"}) {
        ASSERT_TRUE(catalogue.parse(std::string(name) + " base 10x10 ffffff\n", {}, error));
        EXPECT_FALSE(pictures::generate(catalogue, folder.path(), error)) << name;
        EXPECT_EQ(error,
                  std::string(name) + ": a picture is a .png or .jpg file name without a folder");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "../up.png"));
}

}  // namespace
