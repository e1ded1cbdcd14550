/*
 * Pins the word offsets of the records exchanged with peers and the state of a fresh table image.
 * The record tests set named fields and read them back by raw word position, so inserting or
 * reordering a member fails here even though the code still compiles. The image test starts from a
 * dirty buffer and checks its markers and zeros.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"
#include "game/rules/WinResult.h"

namespace {

// Word n of a record, read from its bytes as a peer would.
template <typename Record>
int wordAt(const Record& record, int n) {
    int word = 0;
    // Copying the bytes reads a word at any offset without a cast that breaks aliasing rules.
    std::memcpy(&word, reinterpret_cast<const char*>(&record) + 4 * n, sizeof(word));
    return word;
}

TEST(HandRecords, ThrowRequestCarriesTheHeadAndOneWordPerCard) {
    _tagCARDS_THROW thrown{};
    thrown.unite.count = 3;
    thrown.unite.cards[2] = 77;
    EXPECT_EQ(SK_ThrowWireBytes(3), 76);  // words 0..15 and three ids
    EXPECT_EQ(wordAt(thrown, 15), 3);
    // Ids start at word 16, so cards[2] lands on word 18.
    EXPECT_EQ(wordAt(thrown, 18), 77);
}

TEST(HandRecords, FieldsSitAtTheirWords) {
    _tagCALLBAO call{};
    call.kind = SK_CALL_DENGJI;
    call.soldierCard = 120;
    EXPECT_EQ(wordAt(call, 11), 2);
    EXPECT_EQ(wordAt(call, 17), 120);

    _tagJinGong tribute{};
    tribute.entries[1].cards[0] = 33;
    EXPECT_EQ(wordAt(tribute, 17 + 9), 33);

    _tagGAME_WIN_RESULT result{};
    result.streaks[4] = 2;
    result.gameWin.skipMask = 0x5;
    EXPECT_EQ(wordAt(result, 789), 2);
    EXPECT_EQ(wordAt(result, 105), 5);
}

TEST(TableImage, FreshImageIsZeroSaveItsMarkers) {
    auto image = std::make_unique<_tagGAME_TABLE_INFO>();
    // The filler makes any checked field the initialiser fails to write show up as nonzero
    // garbage.
    std::memset(image.get(), 0x5a, sizeof(*image));
    SK_InitGameTableInfo(image.get());

    const int publicWord = 764 / 4;
    EXPECT_EQ(wordAt(*image, publicWord + 0), -1);
    EXPECT_EQ(wordAt(*image, publicWord + 70), 1);
    EXPECT_EQ(wordAt(*image, publicWord + 2395), 1);
    for (int slot = 0; slot < SK_HAND_SLOTS; ++slot) EXPECT_EQ(image->start.cards[slot], -1);
    for (const auto& thrown : image->pub.thrownCards) {
        for (int id : thrown) EXPECT_EQ(id, -1);
    }
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // Nine words per chair: the 12 sits at word 2592 for chair 0 and 2601 for chair 1.
        EXPECT_EQ(wordAt(*image, 10364 / 4 + 9 * chair + 1), 12);
        EXPECT_EQ(image->pub.passes[chair], 0);
    }
    EXPECT_EQ(image->pub.unite.type, 0);
    EXPECT_EQ(image->pub.dealt, 0);
    EXPECT_EQ(image->start.status, 0u);
}

}  // namespace
