// The table layer drawn by the renderer: the menu bar, three bubbles, the slow-network
// indicator, trusteeship, the play menu and the clock at the own seat, a 41-card hand and two
// plates; then the chat panel and the settings panel over it.
#include <cstdio>
#include <cstring>

#include "common/text/Charset.h"
#include "game/framework/CPlayerPlane.h"
#include "game/framework/ChatTip.h"
#include "game/framework/GameInfoEx.h"
#include "tests/game/framework/TableLayerTest.h"
#include "tests/platform/render/Screenshot.h"

namespace {

using engine::Vec2;
using tablelayertest::TableLayerTest;

class TableLayerScreenshot : public TableLayerTest {
protected:
    void chat(int userId, const char* text) {
        std::string record(36, '\0');
        const int kind = BaseGame::kChatBubble;
        std::memcpy(&record[0], &userId, 4);
        std::memcpy(&record[8], &kind, 4);
        record += Charset::convert(2, text, std::strlen(text));
        record.push_back('\0');
        table->onChatFromTable(record.data(), static_cast<int>(record.size()));
    }
    // Renders the scene to screens/<name>.png and prints the path.
    std::string shoot(const char* name) {
        return rendertest::writeScreen(*scene, FRAMEWORK_TEST_DIR, std::string(name) + ".png");
    }
    CPlayerPlane* plate(const char* name, int sex, Vec2 at) {
        CPlayerPlane* plane = CPlayerPlane::create(name, 0, sex);
        plane->setPosition(at);
        table->addChild(plane, 4);
        plane->updateplayer_(name, sex, 0);
        return plane;
    }
};

TEST_F(TableLayerScreenshot, TheTableTheChatAndTheSettings) {
    app->GameRun();
    app->GetGameInfo()->SetStatus(SkGame::kPlayStage);
    app->GetGameInfo()->SetCurrentChairNO(0);
    app->GetPublicInfo()->standingChair = -1;
    std::vector<int> dealt;
    for (int i = 0; i < 41; ++i) dealt.push_back((i * 53 + 7) % SK_MAX_CARDS);
    table->getCardManager()->showSelfCards(dealt.data(), static_cast<int>(dealt.size()));
    table->OPE_ShowButtons();
    table->BaseGame::menuTrusteeshipCallback(nullptr);
    table->GUI_MoveClock(0, 15);
    chat(501, "我先出了，大家加油！");
    chat(602, "快点出牌吧");
    chat(603, "好牌！");
    table->unexpectionAni();
    plate("一个很长很长的名字", 1, Vec2(10, 530));
    CPlayerPlane* king = plate("皇上", 0, Vec2(1166, 530));
    king->showIdentity("game_ren_huang_xiao_0.png");
    advance(0.8);  // the flip, the raised cards
    shoot("table_layer");

    // The panels alone over the table: the bubbles have gone, the network answered.
    table->stopUnexpectionAni();
    advance(ChatTip::kShowSeconds);
    table->menuChatCallback(nullptr);
    frames(1);
    shoot("table_chat");
    table->removeChildByTag(BaseGame::kChatTag);

    table->menuSettingCallback(nullptr);
    frames(1);
    shoot("table_settings");
}

}  // namespace
