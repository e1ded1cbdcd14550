// Screenshots of the online table waiting for a hand, drawn by the renderer as the host's
// --screenshot draws them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/text/Charset.h"
#include "game/framework/Clock.h"
#include "platform/base/Clock.h"
#include "platform/engine/RenderTexture.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/table/Screens.h"
#include "tests/game/table/SceneTest.h"

namespace {

using scenetest::SceneTest;

using screens::shoot;

// Draws real tables with the renderer in place and the wall clock held still, so that two runs
// give the same picture. Both are global, and TearDown undoes them for the tests that follow.
class SceneScreenshot : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        render::Renderer::install();
        platform::Clock::setFixed(1767225600);  // the top bar's time, the same in every run
    }
    void TearDown() override {
        // The painter is taken away while the engine is still up, before the base fixture drops
        // the scene and resets the caches.
        engine::RenderTexture::setPainter(nullptr);
        SceneTest::TearDown();
        platform::Clock::useSystem();
    }
    // The table after entering: four players (one with a long name), an empty seat, two of
    // them ready, the start layer with the kick-off clock running.
    void waitingTable() {
        ASSERT_NE(build(), nullptr);
        const char* names[] = {"我自己", "一个名字特别长的玩家", "小明", "老王"};
        // Stops at chair 3, which leaves chair 4 without a player and its seat 10045 hidden.
        for (int chair = 0; chair < 4; ++chair) {
            // The session keeps player names in GBK, so the literals are converted before they are
            // copied.
            const std::string gbk = Charset::convert(2, names[chair], std::strlen(names[chair]));
            _tagSOLO_PLAYER player{};
            player.nUserID = 501 + chair;
            player.nChairNO = chair;
            player.nTableNO = 7;
            // At most the field's size less one byte is copied; as the struct starts zeroed, the
            // last byte stays 0 and ends even a name that fills the field.
            std::memcpy(player.szUserName, gbk.data(), std::min(gbk.size(), sizeof player.szUserName - 1));
            player.nNickSex = chair % 2;
            GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
        }
        // With own chair 0, chairs 1 and 3 show their ready icons at 10047 and 10049. Statuses and
        // kick-off seconds are written before the calls below, which build the waiting table from
        // them.
        setStatus(1, 2);
        setStatus(3, 2);
        setEnterWord(CGameScene::kKickOffAt, 25);
        layer->OPE_UserPosition(nullptr);
        layer->updatePlayer(10041, 0);
        layer->showStartButton();
        layer->onEnterGameOk();
        letSeatsSettle();
    }
};

TEST_F(SceneScreenshot, TheTableWaitingForAHand) {
    waitingTable();
    EXPECT_FALSE(panel(10045)->isVisible()) << "chair 4 is empty";
    EXPECT_TRUE(child(10047)->isVisible());
    EXPECT_TRUE(child(10049)->isVisible());
    EXPECT_TRUE(layer->getClock()->isVisible());
    shoot(scene, "scene_waiting.png");
}

TEST_F(SceneScreenshot, TheInformationCardOfASeat) {
    waitingTable();
    // User 504 sits on chair 3, since ids run from 501, and with own chair 0 that is seat 10044,
    // the one tapped below. The pointer leads into the session, so the numbers set here are what
    // the table sees.
    _tagGAMEPLAYER* player = app()->GetGamePlayerByUserID(504);
    player->nWin = 12;
    player->nLoss = 7;
    player->nStandOff = 1;
    player->nScore = 1380;
    _tagGetPopularityInfoQuibOK popularity{};
    popularity.nUserID = 504;
    popularity.nPopularity[0] = 120;
    popularity.nPopularity[1] = 10;
    popularity.nPopularity[2] = 200;
    GameData::sharedGameData()->SetPopularityInfo(&popularity);
    engine::Node* seat = panel(10044);
    const engine::Size size = seat->getContentSize();
    // The middle of the seat is given in the seat's own coordinates and turned into world ones, in
    // which a touch is expressed.
    ASSERT_TRUE(layer->testClickPlayer(
        engine::Touch(1, seat->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)))));
    EXPECT_TRUE(layer->getInfoPlane()->isVisible());
    frames(1);
    shoot(scene, "scene_infocard.png");
}

}  // namespace
