// Screenshots of the hand's end and of a rebuilt hand, drawn by the renderer as the host's
// --screenshot draws them: the result dialog's two pages, a table rebuilt mid-play, and
// trusteeship on the own turn.
#include <cstring>

#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "game/framework/Clock.h"
#include "game/table/CMyNotify.h"
#include "game/table/CResultPlayerInfoItem.h"
#include "game/table/ResultPlane.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "tests/game/table/HandImage.h"
#include "tests/game/table/Screens.h"

namespace {

using scenetest::SceneTest;
using screens::shoot;
using namespace handimage;

class SceneEndScreenshot : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        render::Renderer::install();
    }
    // The table of the room options with its five players seated, their entrances played.
    void seated(unsigned options = 0) {
        table->hall.room.options = static_cast<int>(options);
        ASSERT_NE(build(), nullptr);
        const char* names[] = {"我自己", "八个字的玩家名字", "小明", "老王", "阿芳"};
        for (int chair = 0; chair < 5; ++chair) {
            const std::string gbk = Charset::convert(2, names[chair], std::strlen(names[chair]));
            _tagSOLO_PLAYER player{};
            player.nUserID = 501 + chair;
            player.nChairNO = chair;
            player.nTableNO = 7;
            std::memcpy(player.szUserName, gbk.data(),
                        std::min(gbk.size(), sizeof player.szUserName - 1));
            player.nNickSex = chair % 2;
            GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
        }
        layer->OPE_UserPosition(nullptr);
        app()->NotifyGameStart();
        app()->GetResponse()->setResponse(WAITING_NOTHING);  // the start is answered
        engine::FrameDriver::advance(3);
    }
    void TearDown() override {
        engine::RenderTexture::setPainter(nullptr);
        SceneTest::TearDown();
    }
    // A pair hand won by the king (the own chair 0) and its guard (chair 2).
    ResultPlane* wonPairHand() {
        seated();
        _tagGAME_WIN_RESULT r{};
        r.baoKind = 1;
        r.king = 0;
        r.guard = 2;
        const int places[] = {1, 4, 2, 5, 3};
        const int scores[] = {60, -20, 30, -40, -30};
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            const bool kings = chair == 0 || chair == 2;
            r.sides[chair] = chair == 0 ? SK_SIDE_KING : kings ? SK_SIDE_GUARD : SK_SIDE_OTHER;
            r.places[chair] = places[chair];
            r.results[chair] = kings ? SK_RESULT_WON : SK_RESULT_LOST;
            r.gameWin.scoreDiffs[chair] = scores[chair];
        }
        app()->GameRun();
        layer->getNotify()->NTF_GameWin(&r);
        engine::FrameDriver::advance(0.6);
        return dynamic_cast<ResultPlane*>(child(CGameScene::kResultTag));
    }
};

TEST_F(SceneEndScreenshot, TheResultDialogsTwoPages) {
    ResultPlane* plane = wonPairHand();
    ASSERT_NE(plane, nullptr);
    engine::FrameDriver::advance(2);  // the title animations have played
    ASSERT_EQ(child(CGameScene::kResultTag), plane);
    ASSERT_NE(plane->getChildByTag(ResultPlane::kToggleMenuTag), nullptr);
    shoot(scene, "scene_result.png");
    auto* toggle = dynamic_cast<engine::MenuItem*>(
        plane->getChildByTag(ResultPlane::kToggleMenuTag)->getChildByTag(ResultPlane::kToggleTag));
    ASSERT_NE(toggle, nullptr);
    toggle->activate();
    engine::FrameDriver::advance(2);
    EXPECT_TRUE(plane->getChildByTag(ResultPlane::kOtherPageTag)->isVisible());
    shoot(scene, "scene_result_other.png");
}

TEST_F(SceneEndScreenshot, ATableRebuiltMidPlay) {
    seated(CGameTable::kRoomBieLiu);  // a rule that shows the others' counts
    Image image;
    image.hands[0] = {kFour, kSix, kSix + kSecond, kNine, kNine + kSecond, kKing, 12, 13 + 54, 40,
                      41, 42, 95, 96, 150};
    for (int chair = 1; chair < SK_CHAIRS; ++chair) {
        for (int i = 0; i < 2 + 3 * chair; ++i) image.hands[chair].push_back(60 + 12 * chair + i);
    }
    image.hands[4].clear();
    image.places[4] = 1;
    image.current = 0;
    image.standing = 1;
    image.standingCards = {kFive + kSecond, kFive + 2 * kSecond};
    image.thrown = 1;
    image.elapsed = 9;
    install(layer, image);
    layer->OPE_DXXW();
    EXPECT_EQ(layer->getClock()->getDigit(), 21);
    engine::FrameDriver::advance(1);  // the plates' smoke has gone
    EXPECT_EQ(layer->getClock()->getDigit(), 20);
    shoot(scene, "scene_rejoin.png");
}

TEST_F(SceneEndScreenshot, TrusteeshipOnTheOwnTurn) {
    seated();
    runStage(layer, SK_TABLE_PLAY, {kFour, kSix, kSix + kSecond, kNine, kKing, 12, 40, 41});
    // What the hand's start does: the waiting views go, trusteeship is offered.
    layer->OPE_ShowRuleHelpButton(false);
    layer->OPE_ShowUpTableTip(false);
    layer->darkTuoguanMenu(false);
    layer->GUI_MoveClock(0, 20);
    layer->OPE_ShowButtons();  // the play row at the clock
    layer->menuTrusteeshipCallback(nullptr);
    ASSERT_TRUE(layer->isTrusteeship());
    engine::FrameDriver::advance(0.5);
    shoot(scene, "scene_trusteeship.png");
}

}  // namespace
