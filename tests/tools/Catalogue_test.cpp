/*
 * Feeds short catalogue texts to the parser and checks either the entries or the error message
 * that comes out. Good rows are read back through the entry list and by name; a bad row must make
 * the parse return false and fill in the error string. Both tests resolve @ labels against the
 * same constant string table.
 */
#include "tools/pictures/Catalogue.h"

#include <gtest/gtest.h>

namespace {

using pictures::Catalogue;

const Catalogue::Strings kStrings = {{"G_START", "开始"}};

TEST(CatalogueTest, RowsExpandTheirRangeAndLabels) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse("# a comment\n"
                                "\n"
                                "red_{1..13}.png   rank  26x38  c81e1e       {rank}\n"
                                "place_{0..4}.png  icon  56x56  e6b428,5a3a1e80 {n+1}\n"
                                "start.png  caption  120x44  -  @G_START\n"
                                "later.png  none     40x20   -  -\n",
                                kStrings, error))
        << error;
    // A range includes both its ends, so 1..13 gives 13 entries and 0..4 gives 5. The two plain
    // rows give one each, the comment and the blank line none.
    ASSERT_EQ(catalogue.entries().size(), 13u + 5u + 2u);
    struct Case {
        const char* name;
        const char* label;
        int width, height, index;
    };
    // The rank label runs one ahead of the index: 1 reads 2, 9 reads 10, 10 reads J and 13 reads
    // A. A name without a range has index 0.
    const Case cases[] = {
        {"red_1.png", "2", 26, 38, 1},    {"red_9.png", "10", 26, 38, 9},
        {"red_10.png", "J", 26, 38, 10},  {"red_13.png", "A", 26, 38, 13},
        {"place_0.png", "1", 56, 56, 0},  {"place_4.png", "5", 56, 56, 4},
        {"start.png", "开始", 120, 44, 0}, {"later.png", "", 40, 20, 0},
    };
    for (const Case& c : cases) {
        const pictures::Entry* entry = catalogue.find(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->label, c.label) << c.name;
        EXPECT_EQ(entry->width, c.width) << c.name;
        EXPECT_EQ(entry->height, c.height) << c.name;
        EXPECT_EQ(entry->index, c.index) << c.name;
    }
    const pictures::Entry* place = catalogue.find("place_2.png");
    ASSERT_EQ(place->colours.size(), 2u);
    // The last pair of an eight-digit colour is its alpha: 5a3a1e80 gives 0x80.
    EXPECT_EQ(place->colours[1].a, 0x80);
    // Each entry keeps the ends of its row's range beside its own index.
    EXPECT_EQ(place->first, 0);
    EXPECT_EQ(place->last, 4);
    EXPECT_FALSE(catalogue.find("later.png")->isDrawn());
    EXPECT_EQ(catalogue.find("red_14.png"), nullptr);
}

TEST(CatalogueTest, ABadRowNamesItsLineAndFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"a.png base", "line 1: a row needs a name, a kind, a size and colours"},
        {"a.png base 12 fff", "line 1: bad size 12"},
        {"a.png base 0x5 ffffff", "line 1: bad size 0x5"},
        {"a.png base 99999x5 ffffff", "line 1: bad size 99999x5"},
        {"a.png base 5x5 fffff", "line 1: bad colours fffff"},
        {"a.png base 5x5 ffffff,zz0000", "line 1: bad colours ffffff,zz0000"},
        {"a_{3..1}.png base 5x5 ffffff", "line 1: bad range in a_{3..1}.png"},
        {"a_{1..2}_{1..2}.png base 5x5 ffffff", "line 1: bad range in a_{1..2}_{1..2}.png"},
        {"a_{0..5000}.png base 5x5 ffffff", "line 1: bad range in a_{0..5000}.png"},
        {"a_{1.2}.png base 5x5 ffffff", "line 1: bad range in a_{1.2}.png"},
        {"b.png base 5x5 ffffff @NO_KEY", "line 1: no string NO_KEY"},
        {"b.png base 5x5 ffffff\n\nb.png base 5x5 ffffff", "line 3: the name b.png is listed twice"},
    };
    for (const Case& c : cases) {
        Catalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.parse(c.text, kStrings, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
