// The lobby as the start-up wires it: after the login against the stand-in hall each of its
// buttons opens its screen, the hall's safe-box and salary answers reach the lobby's dialogs,
// and the sign-up is reached from the login layer and left back to the lobby.
#include "Classes/hall/scenes/ActivityScene.h"
#include "Classes/hall/scenes/CheckInLayer.h"
#include "Classes/hall/scenes/DituiDialog.h"
#include "Classes/hall/scenes/ErweimaDialog.h"
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"
#include "Classes/hall/scenes/HallMoneyScreens.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "Classes/hall/scenes/HallWelfare.h"
#include "Classes/hall/scenes/HelpScene.h"
#include "Classes/hall/scenes/PlayerInfoScene.h"
#include "Classes/hall/scenes/ResetPwdScene.h"
#include "Classes/hall/scenes/SalaryDialog.h"
#include "Classes/hall/scenes/SignupScene.h"
#include "common/config/Settings.h"
#include "platform/engine/Control.h"
#include "platform/engine/Director.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/VisibleRect.h"
#include "platform/http/HttpClient.h"
#include "platform/share/ShareSDK.h"
#include "tests/Classes/hall/scenes/LobbyTestKit.h"
#include "tests/game/table/PlateBoxes.h"
#include "tests/peers/web/WebPeer.h"
#include "tools/pictures/Drawing.h"

namespace lobbytest {
namespace {

// The first child of the running scene of type T, or null.
template <typename T>
T* onStage() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

template <typename T>
T* child(int tag) {
    RoomScene* room = onStage<RoomScene>();
    return room ? dynamic_cast<T*>(room->getChildByTag(tag)) : nullptr;
}

class LobbyScreens : public LobbyTest {
protected:
    // Every promotion on, the activity service on loopback, then the lobby logged in as a
    // fresh guest with its account dialog put away and its relief check done.
    void SetUp() override {
        LobbyTest::SetUp();
        share::ShareSDK::shared().reset();
        ASSERT_TRUE(web.start());
        std::string base = web.base();
        Settings::shared().set(hallweb::kActivityBaseSetting, base);
        Settings::shared().set(hallweb::kWelfareBaseSetting, base.substr(0, base.size() - 1));
        configure([](Json::Value& m) {
            for (const char* feature : {"qrcode", "welfare", "checkin", "ditui", "activity",
                                        "safebox", "salary", "sharesdk"}) {
                m["utils"][feature]["support"] = 1;
            }
            m["utils"]["sharesdk"]["appkey"] = "fake-share-key";
        });
        ASSERT_NO_FATAL_FAILURE(toQuietLobby());
        // The background relief check: a guest without silver is told beside the button.
        ASSERT_TRUE(pumpUntil([] { return lobby()->welfare().noticeShown(); }));
    }
    void TearDown() override {
        engine::HttpClient::reset();
        web.stop();
        share::ShareSDK::shared().reset();
        LobbyTest::TearDown();
    }
    peers::WebPeer web{peers::WebPeerOptions{}};
};

struct ScreenCase {
    const char* button;
    void (*press)(RoomScene* lobby);
    bool (*opened)();
};

const ScreenCase kScreens[] = {
    {"head", [](RoomScene* l) { l->onHeaderClicked(nullptr, 0); },
     [] { return onStage<PlayerInfoScene>() != nullptr; }},
    {"modify now", [](RoomScene* l) { l->onModifyNow(); },
     [] { return onStage<PlayerInfoScene>() != nullptr; }},
    {"activity", [](RoomScene* l) { l->onActivityClicked(nullptr, 0); },
     [] { return onStage<ActivityScene>() != nullptr; }},
    {"safe box", [](RoomScene* l) { l->onSafeboxClicked(nullptr, 0); },
     [] {
         auto* plane = child<HallMoneyBoxPlane>(RoomScene::kSafeBoxTag);
         return plane && plane->getZOrder() == RoomScene::kSafeBoxZ;
     }},
    {"salary", [](RoomScene* l) { l->onSalaryClicked(nullptr, 0); },
     [] {
         auto* dialog = child<SalaryDialog>(RoomScene::kSalaryTag);
         return dialog && dialog->getZOrder() == RoomScene::kSalaryZ;
     }},
    {"share", [](RoomScene* l) { l->onShareClicked(nullptr); },
     [] { return child<ErweimaDialog>(RoomScene::kShareTag) != nullptr; }},
    {"check-in", [](RoomScene* l) { l->onCheckIn(nullptr); },
     [] { return child<CheckInLayer>(RoomScene::kCheckInTag) != nullptr; }},
    {"welfare", [](RoomScene* l) { l->onWelfareClicked(nullptr); },
     [] { return child<WelfareLayer>(RoomScene::kWelfareTag) != nullptr; }},
    {"present", [](RoomScene* l) { l->onPresent(nullptr); },
     [] { return child<dituiDialog>(RoomScene::kPresentTag) != nullptr; }},
    {"help", [](RoomScene* l) { l->onHelpClicked(nullptr, 0); },
     [] { return onStage<HelpScene>() != nullptr; }},
    // Last: it logs the hall out.
    {"lost password", [](RoomScene* l) { l->onLostPwdClicked("alice"); },
     [] { return onStage<ResetPwdScene>() != nullptr; }},
};

TEST_F(LobbyScreens, EachButtonOpensItsScreen) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.button);
        if (!lobby()) {  // the last screen replaced the lobby: a new one, as its back gives
            engine::Director::shared().replaceScene(RoomScene::scene(false));
            engine::Director::shared().step(0);
        }
        ASSERT_NE(lobby(), nullptr);
        c.press(lobby());
        EXPECT_TRUE(pumpUntil(c.opened));
        if (lobby()) {
            for (int tag : {int(RoomScene::kSafeBoxTag), int(RoomScene::kSalaryTag),
                            int(RoomScene::kShareTag), int(RoomScene::kCheckInTag),
                            int(RoomScene::kWelfareTag), int(RoomScene::kPresentTag)}) {
                lobby()->removeChildByTag(tag);
            }
        }
    }
}

TEST_F(LobbyScreens, TheHallsSafeBoxAndSalaryAnswersReachTheLobbysDialogsOrTheReliefDecision) {
    lobby()->onSafeboxClicked(nullptr, 0);
    auto* plane = child<HallMoneyBoxPlane>(RoomScene::kSafeBoxTag);
    ASSERT_NE(plane, nullptr);
    // The safe deposit's answer (30161) lands on the shown plane, not on the relief decision;
    // without the plane it is the decision's, which, with the day's check spent, hides the
    // relief notice the background check showed.
    lobby()->onQuerySafeDepositSucceed(4321, 0);
    EXPECT_EQ(plane->boxDeposit(), 4321);
    EXPECT_TRUE(lobby()->welfare().noticeShown());
    lobby()->removeChildByTag(RoomScene::kSafeBoxTag);
    lobby()->onQueryBackDepositSucceed(0);
    EXPECT_FALSE(lobby()->welfare().noticeShown());
    lobby()->onSafeboxClicked(nullptr, 0);
    plane = child<HallMoneyBoxPlane>(RoomScene::kSafeBoxTag);
    ASSERT_NE(plane, nullptr);
    lobby()->onSalaryClicked(nullptr, 0);
    auto* salary = child<SalaryDialog>(RoomScene::kSalaryTag);
    ASSERT_NE(salary, nullptr);
    // The stand-in hall's salary waiting is 120.
    EXPECT_TRUE(pumpUntil([&] { return salary->salaryDeposit() == 120; }));
    lobby()->onTakeSalaryDepositSucceed();
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kSalaryTag), nullptr);
    EXPECT_EQ(child<HallMoneyBoxPlane>(RoomScene::kSafeBoxTag), plane) << "one plane only";
    // A save succeeded: the plane goes.
    lobby()->onTransferSafeDepositSucceed();
    EXPECT_EQ(lobby()->getChildByTag(RoomScene::kSafeBoxTag), nullptr);
}

// The relief notice hangs under the welfare button: its panel (the picture below its clear top)
// and its text cover no button of the lobby.
TEST_F(LobbyScreens, TheReliefNoticeCoversNoButton) {
    engine::Node* notice = lobby()->getChildByTag(HallWelfare::kNoticeTag);
    ASSERT_NE(notice, nullptr);
    engine::Rect panel = notice->boundingBox();
    panel.size.height *= 1 - pictures::kNoticeClearShare;
    ASSERT_EQ(notice->getChildrenCount(), 1u);
    const engine::Node* text = notice->getChildren().front();
    const engine::Vec2 textLow = notice->convertToWorldSpace(text->boundingBox().origin);
    EXPECT_GE(textLow.y, panel.minY());
    EXPECT_LE(textLow.y + text->boundingBox().size.height, panel.maxY()) << "the text on its panel";
    int buttons = 0;
    for (engine::Node* node : lobby()->getChildren()) {
        if (!dynamic_cast<engine::Menu*>(node) || !node->isVisible()) continue;
        for (engine::Node* item : node->getChildren()) {
            if (!item->isVisible()) continue;
            const engine::Rect box = item->boundingBox();
            const engine::Vec2 low = node->convertToWorldSpace(box.origin);
            const engine::Rect world(low, box.size);
            ++buttons;
            EXPECT_FALSE(panel.minX() < world.maxX() && world.minX() < panel.maxX() &&
                         panel.minY() < world.maxY() && world.minY() < panel.maxY())
                << "the notice's panel on the button at (" << world.minX() << ", " << world.minY() << ")";
        }
    }
    EXPECT_GT(buttons, 4);
}

// The boxes, in world space, of the shown buttons (menu items and controls) under a node.
void shownButtons(const engine::Node* node, std::vector<engine::Rect>& boxes) {
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<const engine::MenuItem*>(child) ||
            dynamic_cast<const engine::Control*>(child)) {
            boxes.push_back(plateboxes::inWorld(node, child->boundingBox()));
        } else {
            shownButtons(child, boxes);
        }
    }
}

// The bar's buttons, the top row and the start button in the corner: none stands on another.
TEST_F(LobbyScreens, NoButtonOfTheLobbyStandsOnAnother) {
    std::vector<engine::Rect> boxes;
    shownButtons(lobby(), boxes);
    ASSERT_GT(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<engine::Rect> others(boxes.begin() + i + 1, boxes.end());
        EXPECT_EQ(plateboxes::firstOverlap(boxes[i], others), "");
    }
}

TEST_F(LobbyScreens, TheShareButtonOfTheTopRowSharesThroughThePlatformsSdk) {
    EXPECT_TRUE(share::ShareSDK::shared().isOpen()) << "opened at launch with the configured key";
    engine::Node* glitter = lobby()->getChildByTag(RoomScene::kShareGlitterTag);
    ASSERT_NE(glitter, nullptr) << "a new invitation glitters";
    // The row's element 1, one step (the sound toggle's width and 60) right of the toggle.
    engine::Node* button = nullptr;
    for (engine::Node* node : lobby()->getChildren()) {
        if (dynamic_cast<engine::Menu*>(node) && node->getChildByTag(RoomScene::kShareButtonTag)) {
            button = node->getChildByTag(RoomScene::kShareButtonTag);
        }
    }
    ASSERT_NE(button, nullptr);
    engine::Node* sound = lobby()->getChildByTag(RoomScene::kSoundMenuTag)->getChildByTag(RoomScene::kSoundToggleTag);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(button->getPosition().x,
                    sound->getPosition().x + sound->getContentSize().width + 60);
    EXPECT_FLOAT_EQ(button->getPosition().y, engine::VisibleRect::top().y - 18);
    shoot("hall_lobby_top_row.png");
    static_cast<engine::MenuItem*>(button)->activate();
    engine::Director::shared().step(0);
    auto* dialog = child<ErweimaDialog>(RoomScene::kShareTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(glitter->isVisible());
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("firstopen", 1), 0);
    dialog->onSharebyWeixinSession(nullptr);
    advance(0.2f);  // the share starts a moment after the press
    ASSERT_TRUE(pumpUntil([] { return !share::ShareSDK::shared().shares().empty(); }));
    EXPECT_EQ(share::ShareSDK::shared().shares()[0].platform, share::kWeChatSession);
}

TEST_F(LobbyScreens, TheSignUpOpensFromTheLoginLayerAndItsBackReturnsToTheLobby) {
    RoomScene* room = lobby();
    room->switchUser();
    ASSERT_NE(room->getChildByTag(RoomScene::kLoginTag), nullptr);
    room->onSignUpClicked();
    engine::Director::shared().step(0);
    auto* signUp = onStage<SignupScene>();
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(room->getChildByTag(RoomScene::kLoginTag), nullptr) << "the form goes";
    signUp->menuBackCallBack(nullptr);
    engine::Director::shared().step(0);
    EXPECT_EQ(lobby(), room);
}

}  // namespace
}  // namespace lobbytest
