// Props at the table: throwing a flower or an egg, the prop flying between seats, the level
// effects, the refreshes and the prop-received effect.
#include <cstring>

#include "common/ui/Toast.h"
#include "game/table/InfoPlane.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

// _tagQuibUsePropOK: +0 sender, +4 prop, +24 sender's change, +28 target, +44 target's change.
std::string usedRecord(int sender, int prop, int senderChange, int target, int targetChange) {
    // The last word starts at byte 44 and takes four bytes, so 48 is the exact length of the
    // record. The bytes that no put() writes, 8 to 23 and 32 to 43, stay zero.
    std::string record(48, '\0');
    // Copying bytes instead of casting the buffer to an int pointer works at any alignment. There
    // is no bounds check, so an offset above 44 would write past the string.
    auto put = [&](int at, int32_t value) { std::memcpy(&record[at], &value, 4); };
    put(0, sender);
    put(4, prop);
    put(24, senderChange);
    put(28, target);
    put(44, targetChange);
    return record;
}

class PropsTest : public sidepanels::SidePanelTest {
protected:
    // The players are seated before the layer is built, so every test starts with users 501 to 505
    // at chairs 0 to 4. 501 is the own user. A failed build ends here, and the test body does not
    // run.
    void SetUp() override {
        SidePanelTest::SetUp();
        seatFive();
        ASSERT_NE(build(), nullptr);
    }
    void used(int sender, int prop, int senderChange, int target, int targetChange) {
        // The bytes belong to this local string, so the pointer handed to the notice is good only
        // until used() returns.
        const std::string record = usedRecord(sender, prop, senderChange, target, targetChange);
        layer->NTF_UsePropOK(record.data(), static_cast<int>(record.size()));
    }
    // The sprites the scene shows for props: the flight and the level effects (z 10000).
    std::vector<std::string> propSprites() const {
        std::vector<std::string> frames;
        for (engine::Node* node : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            // Z order alone is not enough to pick out the effects. A sprite at the same height
            // that carries a tag is left out, and so is a child that is not a sprite. The names
            // come back in child order, which matters when a list is compared whole.
            if (sprite && node->getZOrder() == CGameScene::kPropFlightZ && node->getTag() == engine::Node::kInvalidTag) {
                frames.push_back(sprite->getDisplayFrameName());
            }
        }
        return frames;
    }
    std::string toastText() const {
        auto* toast = child(Toast::kTag);
        // An empty result means either no toast or a toast without a label. A test that needs to
        // know there is no toast therefore looks up the tag itself.
        if (!toast) return "";
        for (engine::Node* node : toast->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
        }
        return "";
    }
};

TEST_F(PropsTest, AFlowerAtOneselfWarnsFromTheCardAndIsIgnoredByTheThrowingRoad) {
    layer->OnUseProp(PROP_FLOWER, 501);
    EXPECT_EQ(toastText(), StringUtils::getStringById("G_INFO_FLOWER_SENDTOSELF"));
    // The first toast has to go before the second throw, or toastText() could read the flower's
    // text again and the egg's check would prove nothing.
    layer->removeChildByTag(Toast::kTag);
    layer->OnUseProp(PROP_EGG, 501);
    EXPECT_EQ(toastText(), StringUtils::getStringById("G_INFO_EGG_SENDTOSELF"));
    layer->removeChildByTag(Toast::kTag);
    // The same target through the other entry: no toast this time, so the warning belongs to
    // OnUseProp alone.
    layer->QuibUseFlowerEgg(PROP_FLOWER, 501);
    EXPECT_EQ(child(Toast::kTag), nullptr);
    // Here the target is another player, so the value 3 is what keeps this call from sending, not
    // the rule about oneself.
    layer->OnUseProp(static_cast<enPROP_INDEX>(3), 502);
    EXPECT_EQ(scenetest::sentCount(client, 401007), 0) << "nothing sent for any of them";
}

TEST_F(PropsTest, AThrowSendsItsRecordAndRestsTheButtonsTenSeconds) {
    layer->QuibUseFlowerEgg(PROP_EGG, 503);
    ASSERT_EQ(scenetest::sentCount(client, 401007), 1);
    // This reference points into the client's list, so it is read completely before the second
    // throw, which could add to that list.
    const auto& sent = client.sent.back();
    ASSERT_EQ(sent.body.size(), 76u);
    int32_t words[4];
    // The four words fill bytes 0 to 15, which is why the id is looked for from byte 16. Word 0 is
    // left unchecked.
    std::memcpy(words, sent.body.data(), sizeof words);
    EXPECT_EQ(words[1], 501);
    EXPECT_EQ(words[2], 503);
    EXPECT_EQ(words[3], PROP_EGG);
    // The first zero at 31 says that the 32-byte field is filled up to its terminator. A shorter
    // id would give a smaller number, and an unterminated one npos.
    EXPECT_EQ(std::string(sent.body.data() + 16, 32).find('\0'), 31u) << "the 31-character hard id";

    // While a waited request is pending the request object refuses: the toast, buttons resting.
    app()->GetResponse()->wait(9, 1);
    layer->QuibUseFlowerEgg(PROP_FLOWER, 502);
    // The one message is still the egg from above, so the refused flower added nothing.
    EXPECT_EQ(scenetest::sentCount(client, 401007), 1);
    EXPECT_EQ(toastText(), StringUtils::getStringById("G_INFO_PROP_SEVETRBUSY"));
}

TEST_F(PropsTest, UsedPropNoticesFlyBetweenSeatedPlayersOrShowOnlyTheLevelEffect) {
    struct Case {
        const char* name;
        // A change of 1 raises the level, 2 lowers it and 0 leaves it. An effect needs its player
        // seated: with sender 999 and target 504, the sender's 1 is dropped and only the target's
        // 2 shows.
        int sender, senderChange, target, targetChange;
        std::vector<std::string> sprites;  // right after the notice
        std::vector<std::string> sounds;   // after the flight
    };
    const Case cases[] = {
        {"both seated, no level change", 502, 0, 504, 0, {"FlowerAni0.png"}, {"quib_use_flower"}},
        {"sender gone, target down", 999, 1, 504, 2, {"LevelDownAni0.png"}, {"quib_popularity_level_down"}},
        {"target gone, sender up", 503, 1, 998, 2, {"LevelUpAni0.png"}, {"quib_popularity_level_up"}},
        {"both gone", 997, 1, 998, 1, {}, {}},
        {"both seated, both change", 502, 1, 505, 2, {"FlowerAni0.png"},
         {"quib_use_flower", "quib_popularity_level_up", "quib_popularity_level_down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh layer and an empty sound log, so sprites or sounds left from the
        // case before cannot satisfy this one.
        ASSERT_NE(build(), nullptr);
        engine::AudioPlayer::shared().reset();
        used(c.sender, PROP_FLOWER, c.senderChange, c.target, c.targetChange);
        // When both are seated only the flower is there at first, even if both levels change. The
        // level sounds of the last case are checked after the flight.
        EXPECT_EQ(propSprites(), c.sprites);
        engine::FrameDriver::advance(3);
        for (const std::string& sound : c.sounds) EXPECT_TRUE(playedWith(sound)) << sound;
        // The loop above finds missing sounds but not extra ones. The count does, and for "both
        // gone" it is the only check on sound.
        EXPECT_EQ(played().size(), c.sounds.size());
        EXPECT_TRUE(propSprites().empty()) << "every effect removes itself";
    }
}

// The fault: the receiver checks 44 bytes, the target's level change lies at byte 44.
TEST_F(PropsTest, RegressionAUsedPropRecordOfFortyFourBytesIsReadWithinIt) {
    // The cut takes away just the word at byte 44. Sender 999 has no seat, so nothing flies and
    // the target's level effect is the one sprite that could appear.
    const std::string record = usedRecord(999, PROP_FLOWER, 0, 504, 2).substr(0, 44);
    layer->NTF_UsePropOK(record.data(), 44);
    EXPECT_TRUE(propSprites().empty()) << "no target change in the record: no effect";
    const std::string whole = usedRecord(999, PROP_FLOWER, 0, 504, 2);
    // The same notice at full length does show the effect, so the empty list above came from the
    // length and not from the users chosen.
    layer->NTF_UsePropOK(whole.data(), 48);
    EXPECT_EQ(propSprites(), std::vector<std::string>{"LevelDownAni0.png"});
}

TEST_F(PropsTest, AReceivedPropShowsOnlyForTheOwnUserAndLeavesWithItsAnimation) {
    std::string record(12, '\0');
    int32_t words[] = {502, PROP_FLOWER};
    std::memcpy(&record[0], words, sizeof words);
    // User 502 is seated but is not the own user, so the notice has to stay silent. The same
    // buffer is then rewritten for 501.
    layer->NTF_UpdateUserPropInfo(record.data(), 12);
    EXPECT_FALSE(playedWith("quib_get_prop"));
    words[0] = 501;
    std::memcpy(&record[0], words, sizeof words);
    layer->NTF_UpdateUserPropInfo(record.data(), 12);
    EXPECT_TRUE(playedWith("quib_get_prop"));
    auto containers = [&] {
        int n = 0;
        // The comparison adds 1 or 0 for each child, so this counts the nodes at that z order
        // whatever their type.
        for (engine::Node* node : layer->getChildren()) n += node->getZOrder() == CGameScene::kPropGetZ;
        return n;
    };
    EXPECT_EQ(containers(), 1);
    engine::FrameDriver::advance(1);
    EXPECT_EQ(containers(), 0);
}

TEST_F(PropsTest, PopularityNoticesRefreshTheSeatsOfUsersAtTheTable) {
    _tagGetPopularityInfoQuibOK popularity{};
    popularity.nUserID = 503;
    popularity.nPopularity[0] = 77;
    // The notice below carries user ids and no values, so the popularity has to be in GameData
    // before it arrives.
    GameData::sharedGameData()->SetPopularityInfo(&popularity);
    // A count word and two entries of 32 bytes make 68 bytes. The five entries claimed by the
    // count would need 164, so the length has to limit the reading.
    std::string record(4 + 2 * 32, '\0');
    const int32_t head = 5;  // more than the record holds: two are read
    std::memcpy(&record[0], &head, 4);
    const int32_t users[] = {503, 999};
    std::memcpy(&record[4], &users[0], 4);
    // The second entry begins at 4 + 32 = 36. Its user 999 has no seat, so the notice also has to
    // get past an id with no panel to refresh.
    std::memcpy(&record[36], &users[1], 4);
    // Storing the popularity does not draw the stars by itself, so their appearance below is the
    // work of the notice. User 503 sits at chair 2, whose panel is 10041 + 2.
    EXPECT_EQ(layer->seatPanel(10043)->getChildByTag(CMyPlayerPlane::kStarBackTag), nullptr);
    layer->NTF_PopularityInfo(record.data(), static_cast<int>(record.size()));
    EXPECT_NE(layer->seatPanel(10043)->getChildByTag(CMyPlayerPlane::kStarBackTag), nullptr)
        << "chair 2's seat shows the stars of its popularity";
}

}  // namespace
