// Screenshots of the side panels open at the online table, drawn by the renderer as the host's
// --screenshot draws them.
#include <cstring>

#include "game/table/CMyChatPlane.h"
#include "game/table/CMyInfoDialog.h"
#include "game/table/CMyRuleHelpLayer.h"
#include "game/table/CResultBBsLayer.h"
#include "game/table/CTimeInfoPlane.h"
#include "game/table/MainActivityNatives.h"
#include "game/table/OfflineExitTable.h"
#include "platform/engine/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "tests/game/table/Screens.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

using screens::shoot;
using sidepanels::gbk;

// Adds an installed renderer to the side panel fixture, so that shoot() can draw the live scene.
// Most tests here take the same path: seat the players with fullTable(), open one panel through
// the layer's own menu callback, advance a frame, check the panel's tag and then shoot.
class SidePanelsScreenshot : public sidepanels::SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        render::Renderer::install();
        StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    }
    void TearDown() override {
        // The painter is set through a static call and would outlive this test, so it is cleared
        // before the base fixture takes the scene down.
        engine::RenderTexture::setPainter(nullptr);
        SidePanelTest::TearDown();
    }
    // Five players seated and shown, a hand running.
    void fullTable(int options = 0) {
        // The options are in the room before build(), so the scene is created under them.
        table->hall.room.options = options;
        const char* names[] = {"我自己", "小红", "老王", "阿强", "梅梅"};
        for (int chair = 0; chair < 5; ++chair) {
            const std::string name = gbk(names[chair]);
            _tagSOLO_PLAYER player = frameworkfakes::TableFixtureBase::soloPlayer(501 + chair, chair);
            std::memset(player.szUserName, 0, sizeof player.szUserName);
            // At most size - 1 bytes are copied, so the last zero of the memset stays as the
            // terminator. The names here take 4 or 6 bytes in GBK, two for each character.
            std::memcpy(player.szUserName, name.data(), std::min(name.size(), sizeof player.szUserName - 1));
            player.nNickSex = chair % 2;
            GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
        }
        ASSERT_NE(build(), nullptr);
        layer->OPE_UserPosition(nullptr);
        for (int chair = 0; chair < 5; ++chair) layer->updatePlayer(10041 + chair, chair);
        layer->onEnterGameOk();
        letSeatsSettle();
    }
    // Builds a chat record of 164 bytes and hands it straight to the layer: the sender's user id
    // at byte 0, the kind at byte 8 and the GBK text from byte 36, cut at 128 bytes. The bytes not
    // written stay zero.
    void say(int sender, const std::string& text) {
        std::string record(36 + 128, '\0');
        const int kind = BaseGame::kChatBubble;
        std::memcpy(&record[0], &sender, 4);
        std::memcpy(&record[8], &kind, 4);
        const std::string line = gbk(text);
        std::memcpy(&record[36], line.data(), std::min<size_t>(line.size(), 128));
        layer->onChatFromTable(record.data(), static_cast<int>(record.size()));
    }
};

TEST_F(SidePanelsScreenshot, TheChatPanelOfAKing) {
    fullTable();
    app()->GetGameInfo()->SetStatus(0x1);
    // The flag is set by hand on the first seat's panel, and before the chat panel is opened, so
    // the panel is created with it in place.
    layer->seatPanel(CGameScene::kFirstSeatTag)->king = true;
    say(501, "大家好！");  // the own bubble stays under the panel
    layer->menuMyChatCallback(nullptr);
    frames(1);
    ASSERT_NE(child(BaseGame::kChatTag), nullptr);
    shoot(scene, "scene_chat.png");
}

TEST_F(SidePanelsScreenshot, BubblesAFaceTheBroadcastBarAFlowerAndTheChargingStatusBar) {
    fullTable();
    // The broadcast record has 28 bytes, with the name from byte 4, the kind at 20 and the amount
    // at 24. That leaves 16 bytes for the name, of which this one uses 6.
    const std::string broadcast = [] {
        std::string record(28, '\0');
        const std::string name = gbk("幸运星");
        std::memcpy(&record[4], name.data(), name.size());
        const int kind = 2, amount = 30;
        std::memcpy(&record[20], &kind, 4);
        std::memcpy(&record[24], &amount, 4);
        return record;
    }();
    layer->NTF_HuaFeiBroadcast(broadcast.data(), static_cast<int>(broadcast.size()));
    app()->GetResponse()->setResponse(WAITING_NOTHING);
    engine::FrameDriver::advance(9);  // the broadcast half-way across its bar
    layer->stopUnexpectionAni();
    const char* lines[] = {"大家好！", "快点出牌吧", "这把牌好难打", "我来了", "加油加油"};
    // The bubbles come after the nine seconds above, so they are only a quarter of a second old in
    // the picture.
    for (int chair = 0; chair < 5; ++chair) say(501 + chair, lines[chair]);
    // Sent as ordinary chat text, yet it shows a face: user 503 sits at chair 2, hence the check
    // of kFirstFaceTag + 2 below.
    say(503, "#坏笑");
    // The prop record names the user at byte 0, the prop at 4 and the target at 28. Here 502 at
    // chair 1 throws the flower to 504 at chair 3.
    std::string used(48, '\0');
    const int32_t sender = 502, prop = PROP_FLOWER, target = 504;
    std::memcpy(&used[0], &sender, 4);
    std::memcpy(&used[4], &prop, 4);
    std::memcpy(&used[28], &target, 4);
    layer->NTF_UsePropOK(used.data(), static_cast<int>(used.size()));
    Java_com_qelmo_mobile_quib_MainActivity_batteryChangeNotify(nullptr, nullptr, 40, CTimeInfoPlane::kCharging);
    engine::FrameDriver::advance(0.25);  // the flower half-way, the bar scrolling
    auto* bar = dynamic_cast<CResultBBsLayer*>(child(CGameScene::kBroadcastTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NE(child(CGameScene::kFirstFaceTag + 2), nullptr);
    shoot(scene, "scene_social.png");
}

TEST_F(SidePanelsScreenshot, TheSharingPanel) {
    // The key begins with the own user id, 501. The count is stored before the table is built, so
    // it is there whenever the panel reads it.
    engine::UserDefault::shared().setIntegerForKey("501_lianshengcount", 7);
    fullTable();
    layer->menuShareCallback(nullptr);
    frames(1);
    ASSERT_NE(child(CGameScene::kShareTag), nullptr);
    shoot(scene, "scene_share.png");
}

TEST_F(SidePanelsScreenshot, TheSettingsPanel) {
    fullTable();
    layer->menuSettingCallback(nullptr);
    frames(1);
    ASSERT_NE(child(BaseGame::kSettingTag), nullptr);
    shoot(scene, "scene_settings.png");
}

TEST_F(SidePanelsScreenshot, TheRuleHelpOfBieLiu) {
    // Option 0x10 selects the Bie Liu table, whose rules the help then shows.
    fullTable(0x10);
    layer->menuHelpButtonCallback(nullptr);
    frames(1);
    ASSERT_NE(child(CGameScene::kRuleHelpLayerTag), nullptr);
    shoot(scene, "scene_rulehelp.png");
}

// Gives the dialog an object to report to, with both callbacks empty, so that a press would change
// nothing.
struct Offline : OfflineExitTable {
    void menuContinueButtonCallback(engine::Ref*) override {}
    void menuExitButtonCallback(engine::Ref*) override {}
};

TEST_F(SidePanelsScreenshot, TheExitDialog) {
    fullTable();
    Offline offline;
    CMyInfoDialog* dialog = CMyInfoDialog::create(&offline, "确定要退出单机游戏吗？退出后本局不保存。", nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    // The dialog is added by hand, not through a menu callback. Order 100 draws it over the
    // layer's children of lower order.
    layer->addChild(dialog, 100, CMyInfoDialog::kDialogTag);
    frames(1);
    shoot(scene, "scene_exit_dialog.png");
}

}  // namespace
