// The online table's frame: its nodes, the rule variant, the delegate's pointers, seats by
// chair, the back key and quit, the kick-off countdown and the server tick.
#include <typeinfo>

#include "common/ui/Toast.h"
#include "game/framework/Clock.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/VisibleRect.h"
#include "tests/game/table/SceneTest.h"

namespace {

using scenetest::SceneTest;

// Each test calls build() before anything else: it drops the scene before it, adds the new one to
// the running scene and points its requests at the recording client. Until then layer is null. The
// ASSERT form ends the test when no scene could be made, so nothing below touches a null layer.
TEST_F(SceneTest, TheTableHoldsItsNodesAtTheirTagsAndDepths) {
    ASSERT_NE(build(), nullptr);
    struct Node {
        int tag;
        int z;
    };
    const Node nodes[] = {
        {4, 10000},     {5, 10000},     {6, 10001},     {7, 10000},     {18, 10},
        {20, 3},        {24, 3},        {28, 3},        {47, 0},        {49, 5},
        {51, 3},        {68, 3},        {10041, 3},     {10042, 3},     {10043, 3},
        {10044, 3},     {10045, 3},     {10046, 3},     {10047, 3},     {10048, 3},
        {10049, 3},     {10050, 3},     {10083, 3},     {10086, 3},     {10089, 3},
        {10099, 3},     {72, 2},
    };
    // A missing node ends the test here, since reading the depth of a null node would crash. A
    // wrong depth is only recorded, so one run reports all nodes at a wrong depth.
    for (const Node& node : nodes) {
        engine::Node* found = child(node.tag);
        ASSERT_NE(found, nullptr) << "tag " << node.tag;
        EXPECT_EQ(found->getZOrder(), node.z) << "tag " << node.tag;
    }
    ASSERT_NE(layer->getInfoPlane(), nullptr);
    EXPECT_EQ(layer->getInfoPlane()->getZOrder(), CGameScene::kInfoPlaneZ);
    // The lookup goes down level by level, because getChildByTag is asked of the direct parent:
    // node 49 holds menu 13, the menu holds items 12 and 59, and 77 hangs on node 49 itself,
    // beside the menu.
    engine::Node* menu = child(49)->getChildByTag(13);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->getChildByTag(12), nullptr);
    auto* trusteeship = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(59));
    ASSERT_NE(trusteeship, nullptr);
    EXPECT_FALSE(trusteeship->isEnabled());
    EXPECT_NE(child(49)->getChildByTag(77), nullptr);
    EXPECT_EQ(child(28)->getChildByTag(27), nullptr) << "a room that is not random";
}

// Three bits decide, tested in the order 0x8, 0x10, 0x20, and with none of them set the BieSan
// rules apply. So 0x18 (0x8 and 0x10) gives WeiHaiBieLiu, 0x30 (0x10 and 0x20) gives BieLiu, and
// 0x47 holds none of the three and falls through to BieSan, its other bits being ignored.
TEST_F(SceneTest, TheRoomOptionsChooseTheRuleVariantBitThreeFirst) {
    struct Case {
        int options;
        // A reference, because type_info cannot be copied; the object typeid names lives until the
        // program ends, so the table may hold it.
        const std::type_info& variant;
    };
    const Case cases[] = {
        {0, typeid(CGameBieSanRuleManager)},        {0x8, typeid(CGameWeiHaiBieLiuRuleManager)},
        {0x10, typeid(CGameBieLiuRuleManager)},     {0x18, typeid(CGameWeiHaiBieLiuRuleManager)},
        {0x20, typeid(CGameQingDaoBuBieRuleManager)}, {0x30, typeid(CGameBieLiuRuleManager)},
        {0x28, typeid(CGameWeiHaiBieLiuRuleManager)}, {0x47, typeid(CGameBieSanRuleManager)},
    };
    for (const Case& c : cases) {
        // The caller owns what makeRuleManager returns, and the unique_ptr deletes it after each
        // case. The typeid of the dereferenced pointer names the class really made, not the
        // declared base.
        std::unique_ptr<CGameRuleManager> rules(CGameScene::makeRuleManager(c.options));
        EXPECT_EQ(typeid(*rules), c.variant) << "options " << c.options;
    }
    // The room's options are set before build() so that the new scene finds them; this shows that
    // the scene makes the same choice from the room as the static function does from a plain
    // number.
    table->hall.room.options = 0x18;
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(typeid(*layer->getRuleManager()), typeid(CGameWeiHaiBieLiuRuleManager));
}

TEST_F(SceneTest, TheSceneIsTheDelegatesTableWhileItLives) {
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(registry.online, layer);
    EXPECT_EQ(registry.current, static_cast<BaseGame*>(layer));
    // After the layer is removed both pointers must be null, or the delegate would go on pointing
    // at a destroyed table.
    drop();
    EXPECT_EQ(registry.online, nullptr);
    EXPECT_EQ(registry.current, nullptr);
}

// Draw index, seat tag and place of every chair, with the own chair 0 and 3.
TEST_F(SceneTest, EveryChairHasItsSeat) {
    struct Case {
        int own;
        int seats[5];  // the seat tag of chairs 0..4
    };
    // Seats run on from the own chair: the draw index is (chair - own + 5) % 5 and the tag 10041
    // plus that index. With own chair 3, chair 0 gives (0 - 3 + 5) % 5 = 2, hence 10043, and the
    // own chair itself lands on 10041.
    const Case cases[] = {
        {0, {10041, 10042, 10043, 10044, 10045}},
        {3, {10043, 10044, 10045, 10041, 10042}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(build(c.own), nullptr);
        for (int chair = 0; chair < 5; ++chair) {
            EXPECT_EQ(layer->getPlayerTagByChair(chair), c.seats[chair]) << c.own << "/" << chair;
            EXPECT_EQ(layer->RUL_GetDrawIndexByChairNO(chair), c.seats[chair] - 10041);
        }
        // Chairs just below and just above the range give 0, which is no seat's tag; callers have
        // to check for it before they look up a node.
        EXPECT_EQ(layer->getPlayerTagByChair(-1), 0);
        EXPECT_EQ(layer->getPlayerTagByChair(5), 0);
    }
    // These places are read from the last scene built, with own chair 3: a seat's place belongs to
    // its tag, whoever sits there. The position is taken as the panel's lower left corner, so
    // seats at the top and right subtract the panel's own size to keep 35 below the upper edge and
    // 27 from the right one.
    const engine::Size size = panel(10041)->getContentSize();
    const engine::Rect visible = engine::VisibleRect::rect();
    EXPECT_EQ(panel(10041)->getPosition(), engine::Vec2(visible.minX() + 27, visible.minY() + 15));
    EXPECT_EQ(panel(10043)->getPosition(),
              engine::Vec2(visible.minX() + 27, visible.maxY() - size.height - 35));
    EXPECT_EQ(panel(10045)->getPosition(),
              engine::Vec2(visible.maxX() - 27 - size.width,
                           visible.midY() - size.height / 2 + 25));
}

// Tag 0 is the message box: a chair outside the table touches no node.
TEST_F(SceneTest, SeatOperationsOutsideTheTableTouchNoNode) {
    ASSERT_NE(build(), nullptr);
    seatFive();
    // Puts a real node at tag 0, the value the seat lookup gives for a chair outside the table. An
    // operation that used that value unchecked would hit this box.
    layer->showDialog("box", nullptr, nullptr);
    engine::Node* box = child(0);
    ASSERT_NE(box, nullptr);
    _tagGAME_ABORT abort{};
    // Chair 7 lies outside 0 to 4, while table 7 is the session's own, so the notice cannot be
    // passed over as another table's.
    abort.chairNo = 7;
    abort.tableNo = 7;
    layer->NTF_PlayerAbort(&abort);
    layer->updatePlayer(0, 7);
    layer->OPE_SmokeIn(-10041);
    // The same pointer shows that the box was neither removed nor replaced; the visibility check
    // shows that it was not hidden either.
    EXPECT_EQ(child(0), box);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(SceneTest, TheBackKeyClosesTheTopmostPanelFirst) {
    ASSERT_NE(build(), nullptr);
    // Plain colour layers stand in for the panels, so the back key must find them by tag alone.
    // All share depth 90, and the one opened first can be closed first: the order result,
    // settings, chat comes from the tags, not from depth or age.
    auto open = [&](int tag) { layer->addChild(engine::LayerColor::create(), 90, tag); };
    open(CGameScene::kResultTag);
    open(BaseGame::kSettingTag);
    layer->onKeyBackClicked();
    EXPECT_EQ(child(CGameScene::kResultTag), nullptr);
    EXPECT_NE(child(BaseGame::kSettingTag), nullptr);
    open(BaseGame::kChatTag);
    layer->onKeyBackClicked();
    EXPECT_EQ(child(BaseGame::kSettingTag), nullptr);
    EXPECT_NE(child(BaseGame::kChatTag), nullptr);
    layer->onKeyBackClicked();
    EXPECT_EQ(child(BaseGame::kChatTag), nullptr);
    // The three presses so far each closed one panel and asked for nothing; only a press that
    // finds no panel may send the leave request.
    EXPECT_EQ(scenetest::sentCount(client, 201125), 0);
    layer->onKeyBackClicked();  // nothing open: quit
    EXPECT_EQ(scenetest::sentCount(client, 201125), 1);
}

TEST_F(SceneTest, QuitDuringAGameKeepsTheItemAndSendsNothing) {
    ASSERT_NE(build(), nullptr);
    auto* quit = static_cast<engine::MenuItem*>(layer->topMenuItem(BaseGame::kQuitItemTag));
    // While a game runs the press is answered with a toast on the table, and the item stays usable
    // because no reply will come to give it back.
    app()->GameRun();
    layer->menuQuitCallback(quit);
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_EQ(scenetest::sentCount(client, 201125), 0);
    EXPECT_NE(layer->getChildByTag(Toast::kTag), nullptr);

    app()->GameStop();
    layer->menuQuitCallback(quit);
    EXPECT_EQ(scenetest::sentCount(client, 201125), 1);
    EXPECT_FALSE(quit->isEnabled()) << "until the reply";
    // The refusal gives the item back but does not end the wait for a response, which is why the
    // next press still finds a request pending.
    layer->leaveGameFailed();
    EXPECT_TRUE(quit->isEnabled());

    // A leave refused because another request is pending gives the item back at once.
    layer->menuQuitCallback(quit);
    EXPECT_EQ(scenetest::sentCount(client, 201125), 1);
    EXPECT_TRUE(quit->isEnabled());
}

TEST_F(SceneTest, TheKickOffTimeDependsOnHowManyOthersAreReady) {
    struct Case {
        int othersReady;
        int fewer, all;
        int expected;
    };
    // The second number applies while fewer than four others are ready, the third once all four
    // are: 3 ready with 30 and 10 gives 30, 4 ready gives 10. A 0 in the word that applies means
    // no countdown, whatever the other word holds.
    const Case cases[] = {{3, 30, 10, 30}, {4, 30, 10, 10}, {4, 30, 0, 0}, {0, 0, 10, 0}};
    for (const Case& c : cases) {
        ASSERT_NE(build(), nullptr);
        for (int chair = 1; chair <= c.othersReady; ++chair) setStatus(chair, 2);
        setEnterWord(CGameScene::kKickOffAt, c.fewer);
        setEnterWord(CGameScene::kKickOffAllReadyAt, c.all);
        layer->showStartButton();
        EXPECT_EQ(layer->GetOtherReadyNum(), c.othersReady);
        // Works out the seconds from the ready count and the two words; CreateKickOffTimer then
        // starts the clock with them, so the two calls must keep this order.
        layer->OPE_GetKickOffTime();
        EXPECT_EQ(layer->getKickOffSeconds(), c.expected);
        layer->CreateKickOffTimer();
        Clock* clock = layer->getClock();
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->isVisible(), c.expected > 0) << c.othersReady << " ready";
        // Without a countdown there is nothing to run out, and the second advance below would get
        // a negative time, 0 - 3 + 0.5.
        if (c.expected == 0) continue;
        engine::FrameDriver::advance(3);
        EXPECT_EQ(layer->getKickOffLeft(), c.expected - 3);
        // For 30 this passes 27.5 s after the first 3, half a second beyond the end, so the last
        // second has surely been counted.
        engine::FrameDriver::advance(c.expected - 3 + 0.5);
        EXPECT_EQ(scenetest::sentCount(client, 201125), 1) << "the unready player leaves";
        // The client outlives the scenes, so its record is emptied for the next case to count from
        // zero.
        client.sent.clear();
    }
}

TEST_F(SceneTest, TheServerTickSendsOnCountsThreeThirteenTwentyThree) {
    ASSERT_NE(build(), nullptr);
    layer->startServerTick();
    std::vector<int> ticks;
    // One second at a time, so that the tick count read after a new message is the count it was
    // sent on; one jump of 25 s would show only the last.
    for (int second = 1; second <= 25; ++second) {
        engine::FrameDriver::advance(1);
        std::vector<int> inner = scenetest::innerMessages(client);
        // The client's record is never cleared here, so the total grows: a tick is new when there
        // are more of them than counts noted. At second 13 that is 2 against 1.
        if (static_cast<int>(std::count(inner.begin(), inner.end(), GR_TABLE_TICK)) >
            static_cast<int>(ticks.size())) {
            ticks.push_back(layer->getTickCount());
        }
    }
    EXPECT_EQ(ticks, (std::vector<int>{3, 13, 23}));
    layer->stopServerTick();
    // Another 20 s would have passed counts 33 and 43, so a total still at 3 shows that the timer
    // has stopped.
    engine::FrameDriver::advance(20);
    std::vector<int> inner = scenetest::innerMessages(client);
    EXPECT_EQ(std::count(inner.begin(), inner.end(), GR_TABLE_TICK), 3) << "no tick while a clock runs";
}

TEST_F(SceneTest, StartAndChangeTableSendTheirRequests) {
    ASSERT_NE(build(), nullptr);
    layer->showStartButton();
    auto* change = static_cast<engine::MenuItem*>(layer->startButton(SkGame::kChangeTag));
    layer->menuChangeCallback(change);
    EXPECT_EQ(scenetest::sentCount(client, 201300), 1);
    EXPECT_FALSE(change->isEnabled());
    // The recording client never replies, so the test ends the wait itself; otherwise the start
    // request further down would meet a pending one.
    app()->GetResponse()->setResponse(WAITING_NOTHING);
    engine::FrameDriver::advance(CGameScene::kChangeTableSeconds + 0.5);
    EXPECT_TRUE(change->isEnabled());
    layer->menuStartCallback(nullptr);
    EXPECT_EQ(scenetest::sentCount(client, 201165), 1);
    EXPECT_FALSE(layer->startButton(SkGame::kStartTag)->isVisible());
}

TEST_F(SceneTest, LowPowerWritesTheStoredSettings) {
    // A static function, so no table is built. The values are read back under the literal key
    // names, which must match letter for letter, or the store would answer with a default.
    CGameScene::LowPower();
    engine::UserDefault& store = engine::UserDefault::shared();
    EXPECT_FLOAT_EQ(store.getFloatForKey("background_vol"), 0.5f);
    EXPECT_FLOAT_EQ(store.getFloatForKey("game_vol"), 0.5f);
    EXPECT_EQ(store.getIntegerForKey("save_energine"), 1);
    EXPECT_EQ(store.getIntegerForKey("silence_mode"), 1);
    EXPECT_EQ(store.getIntegerForKey("screen_bright"), 182);
}

}  // namespace
