#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "common/text/StringUtils.h"
#include "game/framework/CCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/scene/OfflineBot.h"
#include "game/offline/scene/OfflineAccount.h"
#include "game/offline/scene/OfflineTutorial.h"
#include "game/table/CMyChatPlane.h"
#include "game/table/CMyChatTip.h"
#include "game/table/CMyInfoDialog.h"
#include "game/table/CMyRuleHelpLayer.h"
#include "game/table/CMySettingUpPlane.h"
#include "game/table/CTimeInfoPlane.h"
#include "game/table/ChatFaces.h"
#include "game/table/InfoPlane.h"
#include "game/table/TableRegistry.h"
#include "common/text/Charset.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Label.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/game/offline/scene/OfflineSceneKit.h"
#define TABLE_TEST_DIR OFFLINE_SCENE_TEST_DIR
#include "tests/game/table/Screens.h"
#include "tests/game/table/TopBarBoxes.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using offlinekit::kFramesPerSecond;

class OfflineTable : public offlinekit::OfflineSceneTest {
protected:
    void TearDown() override {
        if (game) game->removeFromParent();
        game = nullptr;
        OfflineSceneTest::TearDown();
    }
    void open(int options) {
        table->hall.room.options = options;
        game = SinglePlayerGame::create();
        ASSERT_NE(game, nullptr);
        scene->addChild(game);
    }
    engine::MenuItem* item(int menu, int tag) const { return game->shownItem(menu, tag); }
    bool press(int menu, int tag) {
        engine::MenuItem* found = item(menu, tag);
        if (found) found->activate();
        return found != nullptr;
    }
    // The bot's step, with the player's hand checked whenever the player is due.
    void botStep() {
        OfflineBot bot(game);
        if (game->isWaitingForPlayer()) {
            EXPECT_EQ(bot.sceneHand(), OfflineBot::refereeHand()) << "hand " << game->handsPlayed();
        }
        bot.step();
    }
    // Plays until the number of hands is done; false when a hand overran its bound.
    bool playHands(int hands, int maxSecondsPerHand) {
        for (int hand = 0; hand < hands; ++hand) {
            const int before = game->handsPlayed();
            int frame = 0;
            while (game->handsPlayed() == before) {
                if (++frame > maxSecondsPerHand * kFramesPerSecond) return false;
                botStep();
                frames(1);
            }
            frames(kFramesPerSecond);  // the result plane shows
            EXPECT_NE(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
            EXPECT_TRUE(game->pressResultOk());
            EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
        }
        return true;
    }

    // Plays until the result plane shows; false when it overran the bound.
    bool playUntilResult(int maxSeconds) {
        for (int frame = 0; frame < maxSeconds * kFramesPerSecond; ++frame) {
            if (game->getChildByTag(SinglePlayerGame::kResultTag)) return true;
            botStep();
            frames(1);
        }
        return false;
    }
    engine::MenuItem* quitItem() const {
        engine::Node* bar = game->getChildByTag(SinglePlayerGame::kTopBarTag);
        engine::Node* menu = bar ? bar->getChildByTag(BaseGame::kMenuTag) : nullptr;
        return menu ? static_cast<engine::MenuItem*>(menu->getChildByTag(BaseGame::kQuitItemTag))
                    : nullptr;
    }
    static int& askedTutorial() {
        static int kind = 0;
        return kind;
    }

    SinglePlayerGame* game = nullptr;
};

TEST_F(OfflineTable, TheRoomOptionsChooseTheRulesWeiHaiFirst) {
    struct Case {
        int options;
        bool (*is)(CGameRuleManager*);
    };
    const Case cases[] = {
        {0, [](CGameRuleManager* r) { return dynamic_cast<CGameBieSanRuleManager*>(r) != nullptr; }},
        {0x4, [](CGameRuleManager* r) { return dynamic_cast<CGameBieSanRuleManager*>(r) != nullptr; }},
        {0x8, [](CGameRuleManager* r) { return dynamic_cast<CGameWeiHaiBieLiuRuleManager*>(r) != nullptr; }},
        {0x18, [](CGameRuleManager* r) { return dynamic_cast<CGameWeiHaiBieLiuRuleManager*>(r) != nullptr; }},
        {0x10, [](CGameRuleManager* r) { return dynamic_cast<CGameBieLiuRuleManager*>(r) != nullptr; }},
        {0x20, [](CGameRuleManager* r) { return dynamic_cast<CGameQingDaoBuBieRuleManager*>(r) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CGameRuleManager> rules(SinglePlayerGame::rulesForOptions(c.options));
        EXPECT_TRUE(c.is(rules.get())) << "options " << c.options;
    }
}

TEST_F(OfflineTable, TheComputerPlayersAreTwoBoysAndTwoGirlsWithDistinctNames) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    open(0);
    IOfflineTableScene::NpcNames names;
    IOfflineTableScene::NpcSexes sexes;
    for (int draw = 0; draw < 20; ++draw) {
        platform::Clock::advance(0.137);  // the draw is seeded from the time
        game->GetRandomNPCName(names, sexes);
        EXPECT_EQ(std::count(sexes.begin(), sexes.end(), 1), 2);
        std::vector<std::string> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (const std::string& name : names) EXPECT_EQ(name.find("G_NPCNAME"), std::string::npos);
    }
}

TEST_F(OfflineTable, ATapOnStartDealsAHand) {
    open(0);
    frames(1);
    engine::MenuItem* start = item(SkGame::kStartLayerTag, SkGame::kStartTag);
    ASSERT_NE(start, nullptr);
    enginetest::Fingers::tap(start->getParent()->convertToWorldSpace(start->getPosition()));
    frames(1);
    EXPECT_NE(game->GetGameStartInfoEx()->status & SK_STATUS_DEALT, 0u);
}

TEST_F(OfflineTable, NoCardTouchAndNoQuitFromTheDealToItsEnd) {
    open(0);
    frames(1);
    ASSERT_TRUE(press(SkGame::kStartLayerTag, SkGame::kStartTag));
    frames(kFramesPerSecond);
    ASSERT_FALSE(game->getGameManager()->getHand().empty());
    CCard* card = game->getGameManager()->getHand()[0];
    enginetest::Fingers::tap(card->getPosition());
    EXPECT_TRUE(game->getGameManager()->getSelectedCards().empty());
    game->onKeyBackClicked();
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kExitDialogTag), nullptr);
    EXPECT_FALSE(quitItem()->isEnabled());
    // Only start ever shows of the start menu, and it is gone while the hand runs.
    EXPECT_EQ(item(SkGame::kStartLayerTag, SkGame::kStartTag), nullptr);
}

TEST_F(OfflineTable, TheBotPlaysWholeHandsOfBothVariantsInARow) {
    for (int options : {0, 0x10}) {
        SCOPED_TRACE(options);
        open(options);
        frames(1);
        EXPECT_TRUE(playHands(3, 900));
        EXPECT_EQ(game->handsPlayed(), 3);
        game->removeFromParent();
        game = nullptr;
        frames(1);
    }
}

// Each animation's end reaches the referee after its pause: the status leaves the stage that
// many frames after the card manager's notification, never at once.
TEST_F(OfflineTable, TheRefereeHearsOfEachAnimationAfterItsPause) {
    struct Case {
        const char* notification;
        unsigned stage;
        float delay;
    };
    const Case cases[] = {
        {"DealDone", SK_STATUS_DEALT, OfflineDelays::kAfterDeal},
        {"Buy3Over", SK_STATUS_BUY3, OfflineDelays::kAfterBuy3},
        {"MengGongOver", SK_STATUS_MENGONG, OfflineDelays::kAfterTribute},
        {"KeGongOver", SK_STATUS_KEGONG, OfflineDelays::kAfterTribute},
    };
    open(0);
    frames(1);
    std::map<std::string, uint64_t> posted;
    std::map<std::string, std::vector<int>> waits;  // frames from the post to the stage's end
    for (const Case& c : cases) {
        const std::string name = c.notification;
        engine::NotificationCenter::shared().addObserver(
            this, name, [this, name, &posted](engine::Ref*) { posted[name] = frame(); });
    }
    unsigned status = 0;
    for (int step = 0; step < 3 * 900 * kFramesPerSecond && game->handsPlayed() < 3; ++step) {
        botStep();
        if (game->getChildByTag(SinglePlayerGame::kResultTag)) game->pressResultOk();
        frames(1);
        const unsigned now = CJudgement::GetInstance()->GetTable()->GetStatus();
        for (const Case& c : cases) {
            auto at = posted.find(c.notification);
            if ((status & c.stage) && !(now & c.stage) && at != posted.end()) {
                waits[c.notification].push_back(static_cast<int>(frame() - at->second));
                posted.erase(at);
            }
        }
        status = now;
    }
    engine::NotificationCenter::shared().removeAllObservers(this);
    for (const Case& c : cases) {
        for (int wait : waits[c.notification]) {
            EXPECT_NEAR(wait, c.delay * kFramesPerSecond, 1) << c.notification;
        }
    }
    EXPECT_FALSE(waits["DealDone"].empty());
    EXPECT_FALSE(waits["Buy3Over"].empty());
}

// The back key: nothing while the exit dialog is up (its buttons decide), the result closes
// as its own button would, an open panel closes, and with no hand the table is left.
TEST_F(OfflineTable, TheBackKeyClosesWhatIsOnTopInTurn) {
    open(0);
    frames(1);
    CMyGameWinApp::sharedGpGameWinApp()->GameRun();  // during a hand the dialog asks first
    game->onKeyBackClicked();
    engine::Node* dialog = game->getChildByTag(SinglePlayerGame::kExitDialogTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), SinglePlayerGame::kExitDialogZ);
    game->onKeyBackClicked();
    EXPECT_NE(game->getChildByTag(SinglePlayerGame::kExitDialogTag), nullptr);
    game->menuContinueButtonCallback(nullptr);
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kExitDialogTag), nullptr);
    EXPECT_TRUE(quitItem()->isEnabled());
    CMyGameWinApp::sharedGpGameWinApp()->GameStop();

    game->menuSettingCallback(nullptr);
    ASSERT_NE(game->getChildByTag(BaseGame::kSettingTag), nullptr);
    game->onKeyBackClicked();
    EXPECT_EQ(game->getChildByTag(BaseGame::kSettingTag), nullptr);
    EXPECT_EQ(table->gameHall.roomScenes, 0);
    game->onKeyBackClicked();
    EXPECT_EQ(table->gameHall.roomScenes, 1);
}

TEST_F(OfflineTable, TheBackKeyOnTheResultLeadsToTheStartButton) {
    open(0);
    frames(1);
    ASSERT_TRUE(press(SkGame::kStartLayerTag, SkGame::kStartTag));
    ASSERT_TRUE(playUntilResult(900));
    game->onKeyBackClicked();
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
    EXPECT_NE(item(SkGame::kStartLayerTag, SkGame::kStartTag), nullptr);
}

// The framework's end of hand already hands the result to the table state: one bout a hand.
// No pass mark of the hand stays beside the result.
TEST_F(OfflineTable, TheResultReachesTheTableStateOnce) {
    open(0);
    frames(1);
    ASSERT_TRUE(press(SkGame::kStartLayerTag, SkGame::kStartTag));
    ASSERT_TRUE(playUntilResult(900));
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kPassMarkTag0 + chair), nullptr) << chair;
    }
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const _tagGAMEPLAYER* player =
            table->app->GetGamePlayerByUserID(table->app->GetPlayerIDByChairNO(chair));
        ASSERT_NE(player, nullptr) << chair;
        EXPECT_EQ(player->nBout, 1) << chair;
    }
}

TEST_F(OfflineTable, AResultLeftAloneClosesAfterFifteenSeconds) {
    open(0);
    frames(1);
    ASSERT_TRUE(press(SkGame::kStartLayerTag, SkGame::kStartTag));
    ASSERT_TRUE(playUntilResult(900));
    frames(static_cast<int>(OfflineDelays::kResultClose * kFramesPerSecond) - kFramesPerSecond);
    EXPECT_NE(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
    frames(kFramesPerSecond + 1);
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
    EXPECT_NE(item(SkGame::kStartLayerTag, SkGame::kStartTag), nullptr);
}

// Codes 0 to 2 set the table again; code 3 asks the tutorial's factory for the table's
// variant and keeps the shared sheet loaded.
TEST_F(OfflineTable, TheDismissCodesSetTheTableOrOpenTheTutorial) {
    struct Case {
        int code;
        int options;
        int tutorial;  // the kind asked of the factory, 0 none
    };
    const Case cases[] = {{0, 0, 0},   {1, 0, 0},    {2, 0, 0},   {3, 0, 1},
                          {3, 0x4, 1}, {3, 0x10, 2}, {3, 0x8, 0}, {3, 0x18, 0}, {3, 0x20, 0}};
    OfflineTutorial::registerFactory([](int kind) -> engine::Scene* {
        askedTutorial() = kind;
        return nullptr;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " options " << c.options);
        open(c.options);
        frames(1);
        askedTutorial() = 0;
        game->onDialogDissmiss(c.code);
        EXPECT_EQ(askedTutorial(), c.tutorial);
        EXPECT_EQ(game->releasesSheets(), c.code != 3);
        game->removeFromParent();
        game = nullptr;
    }
    OfflineTutorial::registerFactory(nullptr);
}

TEST_F(OfflineTable, AClockForAChairOffTheTableIsIgnored) {
    open(0);
    frames(1);
    for (int chair : {-1, 5, 1000}) {
        game->GUI_MoveClock(chair, 30);
        EXPECT_FALSE(game->getChildByTag(SkGame::kClockTag)->isVisible()) << chair;
    }
}

TEST_F(OfflineTable, AYieldHandsOverAtMostEightCards) {
    open(0);
    frames(1);
    std::vector<int> hand;
    for (int i = 0; i < 20; ++i) hand.push_back(i);
    game->getGameManager()->showSelfCards(hand.data(), static_cast<int>(hand.size()));
    _tagCALLBAO call{};
    call.kind = SK_CALL_RANGWEI;
    call.prevChair = 0;
    call.chair = 4;
    call.bundleCount = 99;  // out of range: the eight slots at most
    for (int i = 0; i < SK_CALL_BUNDLE_SLOTS; ++i) call.bundle[i] = i;
    game->NTF_CallBao(&call);
    EXPECT_EQ(game->GetHandCount(), 12);
}

TEST_F(OfflineTable, AShutOutPlayerLosesItsLastCardFromTheHandToo) {
    open(0);
    frames(1);
    const int last = 40;
    game->getGameManager()->showSelfCards(&last, 1);
    game->playerModel()->AddCardToHand(last);
    game->GetPublicInfo()->standingChair = 0;
    _tagCARDS_THROW thrown{};
    thrown.chair = 1;
    thrown.shutOut = 1;
    thrown.unite.count = 1;
    thrown.unite.cards[0] = 41;
    game->NTF_CardsThrow(&thrown);
    EXPECT_EQ(game->GetHandCount(), 0);
    EXPECT_EQ(game->playerModel()->GetHandCardsCount(), 0);
}

}  // namespace
namespace {

// A hint's selection moved the cards towards their old places; the hand laid out after the
// throw must win, or the cards after a gap stand apart at the right edge.
TEST_F(OfflineTable, AfterAThrowTheHandClosesUpInOneEvenRow) {
    open(0);
    frames(1);
    GameManager* manager = nullptr;
    for (int f = 0; f < 300 * kFramesPerSecond; ++f) {
        botStep();
        frames(1);
        manager = game->getGameManager();
        if (game->isWaitingForPlayer() && (game->GetGameStartInfoEx()->status & SK_STATUS_THROW) &&
            manager->getHand().size() < GameManager::kRowCards - 3) {
            break;
        }
    }
    frames(kFramesPerSecond / 2);
    const auto& hand = manager->getHand();
    ASSERT_GE(hand.size(), 3u);
    const float step = hand[1]->getPositionX() - hand[0]->getPositionX();
    for (size_t i = 1; i < hand.size(); ++i) {
        EXPECT_NEAR(hand[i]->getPositionX() - hand[i - 1]->getPositionX(), step, 1) << "card " << i;
        EXPECT_FLOAT_EQ(hand[i]->getPositionY(), hand[0]->getPositionY()) << "card " << i;
    }
}

}  // namespace

namespace {

// Tens at the table's spacing keep both digits and the suit readable.
TEST_F(OfflineTable, ScreenshotOfThrownTensAndTheWaitingTips) {
    open(0);
    frames(1);
    _tagUNITE_TYPE unit{};
    const int tens[] = {8, 8 + 54, 8 + 108, 8 + 13, 8 + 26};  // the tens of the packs' suits
    unit.count = 5;
    for (int i = 0; i < unit.count; ++i) unit.cards[i] = tens[i];
    for (int seat = 0; seat < 5; ++seat) game->getGameManager()->createThrowCards(seat, unit);
    game->showThrowCardsCount(2, 5);
    game->OPE_ShowWaitDengji(true);
    game->showPassTip(1);
    frames(5);
    screens::shoot(scene, "offline_thrown_tens.png");
}

}  // namespace

namespace {

struct FakeAccount : OfflineAccount {
    FakeAccount() { OfflineAccount::install(this); }
    ~FakeAccount() { OfflineAccount::install(nullptr); }
    std::string storedNickname(int) override { return nickname; }
    std::string nickname;
};

struct FakeRegistry : TableRegistry {
    FakeRegistry() { TableRegistry::install(this); }
    ~FakeRegistry() { TableRegistry::install(nullptr); }
    void setOnlineTable(CGameScene*) override {}
    void setCurrentTable(BaseGame* layer) override { current = layer; }
    BaseGame* current = nullptr;
};

std::string utf8(const std::string& gbk) {
    return Charset::convert(Charset::kGbkToUtf8, gbk.data(), static_cast<int>(gbk.size()));
}

std::string utf8ToGbk(const std::string& text) {
    return Charset::convert(0, text.data(), static_cast<int>(text.size()));
}

std::string bubbleText(SinglePlayerGame* game, int drawIndex) {
    auto* tip = dynamic_cast<CMyChatTip*>(game->getChildByTag(SinglePlayerGame::kBubbleTag0 + drawIndex));
    return tip && tip->isVisible() ? tip->getTextLabel()->getString() : std::string();
}

// A name longer than the record's 32 bytes is cut at a whole GBK character, ending inside.
TEST_F(OfflineTable, ThePlayersNameIsCutAtAWholeCharacterInItsRecord) {
    FakeAccount account;
    account.nickname = "一二三四五六七八九十一二三四五六七";  // 17 characters, 34 bytes in GBK
    open(0);
    frames(1);
    const _tagGAMEPLAYER* me = table->app->GetGamePlayerByUserID(table->app->GetUserID());
    ASSERT_NE(me, nullptr);
    const std::string stored(me->szUserName, strnlen(me->szUserName, sizeof me->szUserName));
    EXPECT_EQ(stored.size(), 30u);  // 15 whole characters and the end of the text
    EXPECT_EQ(utf8(stored), "一二三四五六七八九十一二三四五");
}

// The player's lines: at once in the own bubble, cut at a whole character inside 62 bytes,
// after a name and '>' only the text, a face as its animation, and 3 s apart.
TEST_F(OfflineTable, ThePlayersChatShowsAtTheOwnSeatThreeSecondsApart) {
    open(0);
    frames(1);
    const std::string longLine = std::string(61, 'a') + "\xd6\xd0";  // a GBK character at 61
    game->chatToTable(longLine.c_str());
    EXPECT_EQ(bubbleText(game, 0), std::string(61, 'a'));
    game->chatToTable("too soon");
    EXPECT_EQ(bubbleText(game, 0), std::string(61, 'a'));
    platform::Clock::advance(3);
    game->QuibchatToTable("me>hello", 1234);
    EXPECT_EQ(bubbleText(game, 0), "hello");
    EXPECT_EQ(game->getChatStyle(), 1234);
    platform::Clock::advance(3);
    game->chatToTable(ChatFaces::face(1).code.c_str());
    EXPECT_EQ(bubbleText(game, 0), "hello");
    EXPECT_NE(game->getChildByTag(SinglePlayerGame::kFaceTag0), nullptr);
}

// The tutorial is built, and takes the current-table slot, before the director lets this
// table go: the table then leaves the slot and the table state alone.
TEST_F(OfflineTable, ALaterTableKeepsTheSlotAndTheTableState) {
    FakeRegistry registry;
    open(0);
    frames(1);
    EXPECT_EQ(registry.current, game);
    SinglePlayerGame* tutorial = SinglePlayerGame::create();
    tutorial->retain();
    EXPECT_EQ(registry.current, tutorial);
    CMyGameWinApp::sharedGpGameWinApp()->GameRun();
    game->removeFromParent();
    game = nullptr;
    frames(1);
    EXPECT_EQ(registry.current, tutorial);
    EXPECT_TRUE(CMyGameWinApp::sharedGpGameWinApp()->IsGameRunning());  // not purged
    tutorial->release();
    frames(1);
    EXPECT_EQ(registry.current, nullptr);
    EXPECT_FALSE(CMyGameWinApp::sharedGpGameWinApp()->IsGameRunning());  // a new table state
}

// The rule button works during the deal: leaving then stops the looping deal sound.
TEST_F(OfflineTable, LeavingDuringTheDealStopsItsSound) {
    auto looping = [] {
        int count = 0;
        for (const auto& [id, effect] : engine::AudioPlayer::shared().getPlayingEffects()) {
            count += effect.loop ? 1 : 0;
        }
        return count;
    };
    open(0);
    frames(1);
    ASSERT_TRUE(press(SkGame::kStartLayerTag, SkGame::kStartTag));
    frames(kFramesPerSecond);  // the shuffle, then the deal
    ASSERT_EQ(looping(), 1);
    game->removeFromParent();
    game = nullptr;
    frames(1);
    EXPECT_EQ(looping(), 0);
}

TEST_F(OfflineTable, TheTenCardsLeftVoicePlaysOnceASeatAndHand) {
    open(0x10);  // BieLiu shows the badges
    frames(1);
    auto voices = [] {
        const auto& played = engine::AudioPlayer::shared().getPlayedEffects();
        return std::count_if(played.begin(), played.end(), [](const std::string& path) {
            return path.find("game_remainten_") != std::string::npos;
        });
    };
    const auto before = voices();
    for (int count : {10, 9, 8}) game->UpdateOtherCardsCountInUI(1, count);
    game->UpdateOtherCardsCountInUI(2, 7);
    EXPECT_EQ(voices() - before, 2);
    game->restartGame(true);
    game->UpdateOtherCardsCountInUI(1, 5);
    EXPECT_EQ(voices() - before, 3);
}

// A tap on a plate shows its information and selects no card; a second tap hides it.
TEST_F(OfflineTable, APlateTapTogglesTheInformationPlane) {
    open(0);
    frames(1);
    auto* plate = game->getChildByTag(SinglePlayerGame::kPlaneTag0 + 2);
    ASSERT_NE(plate, nullptr);
    const engine::Vec2 centre = plate->getPosition() +
                                engine::Vec2(plate->getContentSize().width / 2,
                                             plate->getContentSize().height / 2);
    auto infoShown = [this] {
        for (engine::Node* child : game->getChildren()) {
            if (dynamic_cast<InfoPlane*>(child)) return child->isVisible();
        }
        return false;
    };
    enginetest::Fingers::tap(centre);
    EXPECT_TRUE(infoShown());
    EXPECT_TRUE(game->getGameManager()->getSelectedCards().empty());
    enginetest::Fingers::tap(centre);
    EXPECT_FALSE(infoShown());
}

// The table's own top bar: the room logo, quit, and the trusteeship item disabled and hidden.
TEST_F(OfflineTable, TheTopBarHoldsTheRoomLogoQuitAndAHiddenTrusteeship) {
    open(0);
    frames(1);
    EXPECT_EQ(game->getChildByTag(BaseGame::kMenuBarTag), nullptr);
    engine::Node* bar = game->getChildByTag(SinglePlayerGame::kTopBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getZOrder(), SinglePlayerGame::kTopBarZ);
    EXPECT_NE(bar->getChildByTag(SinglePlayerGame::kRoomLogoTag), nullptr);
    engine::Node* menu = bar->getChildByTag(BaseGame::kMenuTag);
    ASSERT_NE(menu, nullptr);
    auto* trusteeship =
        static_cast<engine::MenuItem*>(menu->getChildByTag(SinglePlayerGame::kTrusteeshipItemTag));
    ASSERT_NE(trusteeship, nullptr);
    EXPECT_FALSE(trusteeship->isEnabled());
    EXPECT_FALSE(trusteeship->isVisible());
    EXPECT_TRUE(quitItem()->isEnabled());
}

// The top seats' throws of one row and of two show their rank and suit below the bar; the
// bar holds the room logo, its shown items and the status bar (battery and clock) apart.
TEST_F(OfflineTable, TheTopBarLeavesTheTopSeatsThrowsReadableAndHoldsItsPiecesApart) {
    using namespace topbarboxes;
    open(0);
    frames(1);
    const engine::Node* bar = game->getChildByTag(SinglePlayerGame::kTopBarTag);
    auto* status = dynamic_cast<CTimeInfoPlane*>(game->getChildByTag(SinglePlayerGame::kTimePlaneTag));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(status, nullptr);
    const engine::Rect barBox = worldBox(bar);
    EXPECT_EQ(firstCoveredIndex(game->getGameManager(), barBox), "");
    std::vector<engine::Rect> pieces =
        barItems(bar, SinglePlayerGame::kRoomLogoTag, BaseGame::kMenuTag);
    EXPECT_EQ(pieces.size(), 4u) << "the logo, quit, rules and settings";
    const engine::Rect clock = inWorld(status, status->getClock()->boundingBox());
    pieces.push_back(clock);
    for (const engine::Rect& box : plateboxes::drawnBoxes(status)) {
        if (!(box.origin == clock.origin)) pieces.push_back(box);
    }
    EXPECT_EQ(firstOutside(pieces, barBox), "");
    // The battery's fill lies on its frame: every piece but those two apart.
    EXPECT_EQ(firstPairOverlapping({pieces.begin(), pieces.end() - 1}), "");
}

}  // namespace

namespace {

// A countdown given to the player decides when it runs out: while following, the first
// time-out in a row passes.
TEST_F(OfflineTable, TheFirstTimeOutInARowWhileFollowingPasses) {
    open(0);
    frames(1);
    bool following = false;
    for (int f = 0; f < 300 * kFramesPerSecond && !following; ++f) {
        botStep();
        frames(1);
        following = game->isWaitingForPlayer() &&
                    (game->GetGameStartInfoEx()->status & SK_STATUS_THROW) &&
                    game->GetPublicInfo()->standingChair != -1 &&
                    !game->RUL_IsFriend(game->GetPublicInfo()->standingChair) &&
                    !game->getChildByTag(SkGame::kTipTag);
    }
    ASSERT_TRUE(following);
    const size_t hand = game->getGameManager()->getHand().size();
    game->GUI_MoveClock(0, 1);
    frames(kFramesPerSecond + 2);
    EXPECT_FALSE(game->isWaitingForPlayer());
    EXPECT_NE(game->getChildByTag(SinglePlayerGame::kPassMarkTag0), nullptr);  // chair 0 passed
    EXPECT_EQ(game->getGameManager()->getHand().size(), hand);
}

}  // namespace

namespace {

// The panels over the table are the table's own: the exit dialog (its buttons call this
// table), the rule help with its tutorial button, the chat panel and bubbles, settings and the
// status bar.
TEST_F(OfflineTable, ThePanelsOverTheTableAreTheTablesOwn) {
    render::Renderer::install();
    open(0);
    frames(1);
    EXPECT_NE(dynamic_cast<CTimeInfoPlane*>(game->getChildByTag(SinglePlayerGame::kTimePlaneTag)), nullptr);

    CMyGameWinApp::sharedGpGameWinApp()->GameRun();
    game->menuQuitCallback(nullptr);
    auto* dialog = dynamic_cast<CMyInfoDialog*>(game->getChildByTag(SinglePlayerGame::kExitDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessage()->getString(), StringUtils::getStringById("G_SINGLEGAME_EXIT_TIP"));
    screens::shoot(scene, "offline_exit_dialog.png");
    dialog->menuContinueButtonCallback(nullptr);
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kExitDialogTag), nullptr);
    CMyGameWinApp::sharedGpGameWinApp()->GameStop();

    game->menuHelpButtonCallback(nullptr);
    auto* help = dynamic_cast<CMyRuleHelpLayer*>(game->getChildByTag(SinglePlayerGame::kRuleHelpTag));
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->getChildByTag(CMyRuleHelpLayer::kMenuTag)->getChildByTag(CMyRuleHelpLayer::kTutorialTag),
              nullptr);
    screens::shoot(scene, "offline_rule_help.png");
    game->menuHelpButtonCallback(nullptr);  // a second press closes it
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kRuleHelpTag), nullptr);

    game->menuMyChatCallback(nullptr);
    EXPECT_NE(dynamic_cast<CMyChatPlane*>(game->getChildByTag(BaseGame::kChatTag)), nullptr);
    game->chatToTable(utf8ToGbk("大家好").c_str());
    frames(1);
    screens::shoot(scene, "offline_chat.png");
    game->onKeyBackClicked();
    EXPECT_EQ(game->getChildByTag(BaseGame::kChatTag), nullptr);

    game->menuSettingCallback(nullptr);
    EXPECT_NE(dynamic_cast<CMySettingUpPlane*>(game->getChildByTag(BaseGame::kSettingTag)), nullptr);
    game->onKeyBackClicked();

    CMyGameWinApp::sharedGpGameWinApp()->GameRun();
    game->menuQuitCallback(nullptr);
    static_cast<CMyInfoDialog*>(game->getChildByTag(SinglePlayerGame::kExitDialogTag))
        ->menuExitButtonCallback(nullptr);
    EXPECT_EQ(table->gameHall.roomScenes, 1);
    EXPECT_EQ(game->getChildByTag(SinglePlayerGame::kExitDialogTag), nullptr);
    engine::RenderTexture::setPainter(nullptr);
}

}  // namespace
