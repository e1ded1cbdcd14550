// The table's money flows over a recording connection: the safe-box plane and its answers,
// the deposit dialogs, quick pay, the store's callbacks and relief money.
#include <cstring>
#include <string>

#include "common/ui/DepositNotDlg.h"
#include "common/ui/UnexpectionLayer.h"
#include "game/framework/SkyPayPlane.h"
#include "platform/engine/Menu.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/game/framework/MoneyFakes.h"
#include "tests/game/framework/TableLayerTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using moneyfakes::FakeMoneyBoxPlane;
using tablelayertest::TableLayerTest;

// User 501's game deposit at the start of every test here. Expectations are written relative to
// it, so that a take of 3000 reads as kOwnDeposit + 3000.
constexpr int kOwnDeposit = 10000;

// Packs the values as 32-bit words in the host's byte order with nothing between them, so
// words({5000, 2000}) is an 8-byte payload.
std::string words(std::initializer_list<int32_t> values) {
    std::string bytes(values.size() * 4, '\0');
    std::memcpy(&bytes[0], values.begin(), bytes.size());
    return bytes;
}

// Drives the table through its own callbacks and looks at the result in three places: the requests
// the client recorded, the waiting state of the response, and the plane, dialog or toast now under
// the table.
class MoneyFlowsTest : public TableLayerTest {
protected:
    // The base has to set up first, since own() finds its player through the app. Both room flags
    // are needed before the deposit may move; AMoveWhereTheDepositCannotMoveSendsNothing takes
    // them away one at a time.
    void SetUp() override {
        TableLayerTest::SetUp();
        own()->nDeposit = kOwnDeposit;
        hall.room.options = CGameWinApp::kOptionPlayDeposit;
        hall.room.configs = CGameWinApp::kConfigDepositInGame;
    }
    _tagGAMEPLAYER* own() { return app->GetGamePlayerByUserID(501); }
    // Looked up again on each call, so the result follows the plane as it opens and closes. Null
    // means that no fake plane is shown.
    FakeMoneyBoxPlane* plane() const {
        return dynamic_cast<FakeMoneyBoxPlane*>(table->getChildByTag(BaseGame::kMoneyBoxTag));
    }
    // Searches by type instead of by tag and gives null once the plane has closed, which is how
    // the tests see it close.
    SkyPayPlane* skyPay() const {
        for (engine::Node* child : table->getChildren()) {
            if (auto* pay = dynamic_cast<SkyPayPlane*>(child)) return pay;
        }
        return nullptr;
    }
    // The layer may still be a child when its waiting is over, so being present is not enough. The
    // cast relies on kTradeWaitingTag being used for this layer type alone.
    bool tradeWaiting() const {
        auto* layer =
            static_cast<UnexpectionLayer*>(table->getChildByTag(BaseGame::kTradeWaitingTag));
        return layer && layer->isWaiting();
    }
    // Gives 0 before the first request, so a comparison with a request id fails plainly instead of
    // reading an empty list.
    int lastSent() const { return client->sent.empty() ? 0 : client->sent.back().id; }
    // The waited reply to the last request, as the notify chain hands it to the layer.
    void reply(const std::string& payload) {
        // The current waiting state goes along as the second argument and decides how the payload
        // is read, so the request has to be made before reply() is called. The payload is not
        // copied here; a temporary string lives until the call returns.
        REQUEST request{};
        request.nRequestID = 10;
        request.pData = const_cast<char*>(payload.data());
        request.nDataLen = static_cast<int>(payload.size());
        table->onNotify(&request, app->GetResponse()->getResponse());
    }
    // The quick-pay plane's pay button of an offer.
    engine::MenuItem* offerButton(int tag) const {
        // Looks only into the first menu found and needs the plane to be open. An unknown tag
        // gives null.
        for (engine::Node* child : skyPay()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag));
            }
        }
        return nullptr;
    }
    // Reads direct children only, in child order, so a test can compare the whole list of texts at
    // once.
    std::vector<std::string> labelsOf(engine::Node* node) const {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child))
                texts.push_back(label->getString());
        }
        return texts;
    }

    // Has to live as long as the test: the table opens its planes at different moments, and each
    // one must be a fake that is noted in FakeMoneyBoxPlane::made.
    moneyfakes::PlaneFactory planes;
};

TEST_F(MoneyFlowsTest, TheButtonOpensThePlaneAndLooksIntoTheBox) {
    table->menuMoneyBoxCallback(nullptr);
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(plane()->getZOrder(), BaseGame::kPanelZ);
    ASSERT_EQ(FakeMoneyBoxPlane::made.size(), 1u);
    EXPECT_EQ(FakeMoneyBoxPlane::made[0].kind, 0);
    EXPECT_EQ(FakeMoneyBoxPlane::made[0].deposit, kOwnDeposit);
    EXPECT_EQ(FakeMoneyBoxPlane::made[0].shortfall, 0);
    EXPECT_EQ(lastSent(), GR_LOOK_SAFE_DEPOSIT);
    EXPECT_EQ(app->GetResponse()->getResponse(), WAITING_LOOK_SAFE_DEPOSIT);
    // The second word is the box deposit and a 1 in the third asks for the password. Eight words
    // make 32 bytes, the length that the next test undercuts by one.
    reply(words({501, 70000, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(plane()->boxDeposit, 70000);
    EXPECT_TRUE(plane()->needsPassword);
    EXPECT_EQ(app->GetResponse()->getResponse(), WAITING_NOTHING);
}

// Regression: a look or key reply shorter than its words was read past its end.
TEST_F(MoneyFlowsTest, AShortReplyFailsItsRequest) {
    table->menuMoneyBoxCallback(nullptr);
    // One byte less than the eight words of a look reply. The plane must not be given a deposit,
    // yet the wait has to end, or the table would stay blocked.
    reply(std::string(31, '\0'));
    EXPECT_EQ(plane()->boxDepositsShown, 0);
    EXPECT_EQ(app->GetResponse()->getResponse(), WAITING_NOTHING);
    EXPECT_EQ(dialogText(), text("G_SAFEBOX_OPERATE_FAILD"));

    // Without this the second dialogText() could read the dialog of the first failure and prove
    // nothing.
    table->removeChildByTag(BaseGame::kDialogTag);
    // With a password the take needs two steps: first a key is requested, and only its reply lets
    // the take itself go out.
    plane()->needsPassword = true;
    plane()->take(100, "pw");
    ASSERT_EQ(app->GetResponse()->getResponse(), WAITING_TAKE_RNDKEY);
    size_t sent = client->sent.size();
    // 23 bytes hold five whole words and three bytes of a sixth.
    reply(std::string(23, '\0'));
    EXPECT_EQ(client->sent.size(), sent) << "no take without a key";
    EXPECT_EQ(app->GetResponse()->getResponse(), WAITING_NOTHING);
    EXPECT_EQ(dialogText(), text("G_SAFEBOX_OPERATE_FAILD"));
}

TEST_F(MoneyFlowsTest, MovesChangeTheGameDepositAndThePlate) {
    table->menuMoneyBoxCallback(nullptr);
    reply(words({501, 70000, 0, 0, 0, 0, 0, 0}));
    plane()->take(3000);
    EXPECT_EQ(lastSent(), GR_TAKE_SAFE_DEPOSIT);
    // The amount asked for stands at 20. The word at 24 is 0 in this take, which was given no
    // password.
    EXPECT_EQ(client->word(20), 3000);
    EXPECT_EQ(client->word(24), 0);
    // The success reply is empty, so the new game deposit comes from the amount that was asked
    // for: 10000 + 3000 = 13000.
    reply({});
    EXPECT_EQ(plane(), nullptr) << "the plane closes after a move";
    EXPECT_EQ(own()->nDeposit, kOwnDeposit + 3000);
    EXPECT_EQ(table->count("plate 0"), 1);
    EXPECT_EQ(toastText(), text("HLS_OPERATE_SUCCEED"));

    table->menuMoneyBoxCallback(nullptr);
    // The box now reports 70000 - 3000. Saving 5000 then brings the game deposit from 13000 down
    // to 8000.
    reply(words({501, 67000, 0, 0, 0, 0, 0, 0}));
    plane()->save(5000);
    EXPECT_EQ(lastSent(), GR_SAVE_DEPOSIT);
    reply({});
    EXPECT_EQ(own()->nDeposit, kOwnDeposit + 3000 - 5000);
    EXPECT_EQ(table->count("plate 0"), 2);
}

// The second argument chooses the direction and the result is the new deposit: 10000 + 500 =
// 10500, then 10500 - 800 = 9700. The 2 is neither direction, so 9700 stays.
TEST_F(MoneyFlowsTest, UpdateDepositAddsSubtractsOrLeaves) {
    EXPECT_EQ(table->onUpdateDeposit(500, 0), kOwnDeposit + 500);
    EXPECT_EQ(table->onUpdateDeposit(800, 1), kOwnDeposit - 300);
    EXPECT_EQ(table->onUpdateDeposit(800, 2), kOwnDeposit - 300);
    // With no player left there is no deposit to change, and the call answers 0.
    GameData::sharedGameData()->clearGamePlayer();
    EXPECT_EQ(table->onUpdateDeposit(500, 0), 0);
}

// A room that keeps the deposit out of the game (no config bit 24, or not played for deposit)
// gets 60017 and nothing goes out.
TEST_F(MoneyFlowsTest, AMoveWhereTheDepositCannotMoveSendsNothing) {
    for (bool playDeposit : {true, false}) {
        SCOPED_TRACE(playDeposit ? "room without config bit 24" : "room not for deposit");
        // Each pass withdraws exactly one of the two conditions and keeps the other, so either one
        // alone has to be enough to stop the move.
        hall.room.options = playDeposit ? CGameWinApp::kOptionPlayDeposit : 0;
        hall.room.configs = playDeposit ? 0 : CGameWinApp::kConfigDepositInGame;
        size_t sent = client->sent.size();
        table->onTransferDeposit(100);
        table->onMoveSaveDeposit(100, 0);
        EXPECT_EQ(client->sent.size(), sent);
        EXPECT_EQ(dialogText(), text("G_SAFEBOX_NO_THIS_FUNCTION"));
        table->removeChildByTag(BaseGame::kDialogTag);
    }
}

TEST_F(MoneyFlowsTest, AFailureShowsItsTextByTheWaitingState) {
    // Sets the waiting state without sending anything. The same code 60005 is then reported under
    // two states, which shows that the state decides whether a text appears.
    app->GetResponse()->wait(3, WAITING_LOOK_SAFE_DEPOSIT);
    table->safeBoxFailed(60005, nullptr, 0);
    EXPECT_EQ(table->getChildByTag(BaseGame::kDialogTag), nullptr) << "looking: nothing shown";
    app->GetResponse()->wait(3, WAITING_SAVE_DEPOSIT);
    table->safeBoxFailed(60005, nullptr, 0);
    EXPECT_EQ(dialogText(), text("G_SAFEBOX_TRANSFER_NOTENOUGH"));
    // The payload gives the amount held and the amount that must stay. The text names their
    // difference, 5000 - 2000 = 3000, as what can be moved.
    std::string gift = words({5000, 2000});
    table->safeBoxFailed(60092, gift.data(), static_cast<int>(gift.size()));
    EXPECT_NE(dialogText().find("转出3000两。(至少保留2000两)"), std::string::npos);
}

// Regression: the daily-limit dialog can outlive the plane, and the salary comes at any time.
TEST_F(MoneyFlowsTest, LimitAndSalaryGoToAShownPlaneOnly) {
    // No plane is open yet. Both calls have to pass without effect and must not create one.
    table->onDepositLimitPositiveClick(4000);
    table->updatePlaneSalary(300);
    EXPECT_EQ(table->getChildByTag(BaseGame::kMoneyBoxTag), nullptr);
    table->menuMoneyBoxCallback(nullptr);
    reply(words({501, 2500, 0, 0, 0, 0, 0, 0}));
    // 4000 is asked for but the box holds 2500, so the edit field gets the smaller of the two.
    table->onDepositLimitPositiveClick(4000);
    table->updatePlaneSalary(300);
    EXPECT_EQ(plane()->editAmount, 2500) << "capped at the box deposit";
    EXPECT_EQ(plane()->salary, 300);
}

TEST_F(MoneyFlowsTest, TooLowOffersTheBoxOrQuickPay) {
    // 12000 against the own 10000 leaves the same 2000 short that is passed to onStartFailed, so
    // the room and the dialog agree.
    hall.room.minDeposit = 12000;
    table->onStartFailed(2000, 0);
    auto* dialog = dynamic_cast<DepositNotDlg*>(table->getChildByTag(BaseGame::kDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 1000);
    EXPECT_EQ(dialogText(), "您的银子不够开始游戏，还差2000两，是否从保险箱取出？");
    dialog->onPositiveClick(nullptr, 0);
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(FakeMoneyBoxPlane::made.back().shortfall, 2000);
    EXPECT_EQ(FakeMoneyBoxPlane::made.back().excess, 0);
    EXPECT_EQ(lastSent(), GR_LOOK_SAFE_DEPOSIT);

    // Clears away the first answer's plane, so that the second dialog's other button is tried on a
    // table without it.
    table->removeChildByTag(BaseGame::kMoneyBoxTag);
    table->onStartFailed(2000, 0);
    static_cast<DepositNotDlg*>(table->getChildByTag(BaseGame::kDialogTag))
        ->onNegativeClick(nullptr, 0);
    EXPECT_NE(skyPay(), nullptr) << "the pay button opens quick pay";
}

TEST_F(MoneyFlowsTest, TooHighOffersTheBoxOrLeaving) {
    table->onStartFailed(0, 5000);
    auto* dialog = dynamic_cast<InfoDialog*>(table->getChildByTag(BaseGame::kDialogTag));
    ASSERT_NE(dialog, nullptr);
    // Too much money brings the plain dialog, not the too-low one whose second button opens quick
    // pay.
    EXPECT_EQ(dynamic_cast<DepositNotDlg*>(dialog), nullptr);
    EXPECT_EQ(dialogText(), "您的银子超出了房间上限5000两，是否存入保险箱？");
    dialog->onPositiveClick(nullptr, 0);
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(FakeMoneyBoxPlane::made.back().shortfall, 0);
    EXPECT_EQ(FakeMoneyBoxPlane::made.back().excess, 5000);

    // The plane's look request was never answered. Its wait is ended here so that the leave
    // request starts with nothing pending.
    app->GetResponse()->setResponse(WAITING_NOTHING);
    table->onStartFailed(0, 5000);
    static_cast<InfoDialog*>(table->getChildByTag(BaseGame::kDialogTag))
        ->onNegativeClick(nullptr, 0);
    EXPECT_EQ(lastSent(), GR_LEAVE_GAME_EX) << "cancel leaves the table";
}

// Up to 150000 short the plane offers quick pay; beyond, the charge scene opens.
TEST_F(MoneyFlowsTest, TheShortfallChoosesQuickPayOrTheChargeScene) {
    // The two values sit on either side of the limit: 150000 still gets quick pay, and 150001 is
    // the first to get the charge scene. The scene count adds up over the passes, so the order
    // matters.
    for (int shortfall : {150000, 150001}) {
        hall.room.minDeposit = kOwnDeposit + shortfall;
        table->onSkyPayNegativeClick();
        EXPECT_EQ(skyPay() != nullptr, shortfall == 150000) << shortfall;
        EXPECT_EQ(gameHall.chargeScenes, shortfall == 150000 ? 0 : 1) << shortfall;
        // A plane left over from the first pass would make the second look as if quick pay had
        // opened again.
        if (SkyPayPlane* pay = skyPay()) pay->removeFromParent();
    }
}

TEST_F(MoneyFlowsTest, TheOffersShowTheirPricesAndPayThem) {
    const int tags[] = {1200, 1210, 1220, 1230, 7};
    const int prices[] = {2, 6, 10, 15, 2};  // 1200 pays the default, as any other tag
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SkyPayPlane::priceOfTag(tags[i]), prices[i]) << tags[i];

    table->onStartupSkyPay();
    ASSERT_NE(skyPay(), nullptr);
    EXPECT_EQ(skyPay()->getZOrder(), 10);
    // Its buttons are asked before the plane, which takes what they leave.
    EXPECT_EQ(skyPay()->getTouchPriority(), -129);
    // The smaller number is asked first, so -130 comes before the plane's -129.
    EXPECT_EQ(static_cast<engine::Menu*>(offerButton(1200)->getParent())->getTouchPriority(), -130);
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded(SkyPayPlane::kSheet));
    // The title comes first, then a price and an amount for each offer in table order.
    EXPECT_EQ(labelsOf(skyPay()),
              (std::vector<std::string>{text("G_TRADE_COMPLETED"), "2元", "2万两银子", "6元",
                                        "6万两银子", "10元", "10万两银子", "15元", "15万两银子"}));
    moneyfakes::FakeQuickPay store;
    for (const SkyPayPlane::Offer& offer : SkyPayPlane::kOfferTable) {
        // Choosing a price closes the plane, so every pass after the first has to open it again.
        if (!skyPay()) table->onStartupSkyPay();
        engine::MenuItem* button = offerButton(offer.tag);
        ASSERT_NE(button, nullptr) << offer.tag;
        // Touches arrive in world coordinates, so a point inside the button is converted before
        // the tap.
        enginetest::Fingers::tap(button->convertToWorldSpace(engine::Vec2(20, 20)));
        EXPECT_EQ(skyPay(), nullptr) << "a price chosen closes the plane";
        EXPECT_TRUE(tradeWaiting());
        store.succeed();
        EXPECT_FALSE(tradeWaiting());
    }
    // The store keeps every price it was asked for, so this checks the order and also that no tap
    // paid twice.
    EXPECT_EQ(store.prices, (std::vector<int>{2, 6, 10, 15}));
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded(SkyPayPlane::kSheet))
        << "the plane's sheet goes with it";
}

TEST_F(MoneyFlowsTest, TouchesOnAndOffTheBoard) {
    moneyfakes::FakeQuickPay store;
    table->onStartupSkyPay();
    engine::Node* board = skyPay()->getChildByTag(SkyPayPlane::kBoardTag);
    // A copy, so it can still be used for the last tap, after this board has gone and another
    // plane has opened in the same place.
    engine::Rect box = board->boundingBox();
    enginetest::Fingers::tap(engine::Vec2(box.minX() + 10, box.minY() + 10));
    EXPECT_NE(skyPay(), nullptr) << "on the board, outside the offers";
    EXPECT_TRUE(store.prices.empty());

    // The offers' places on the board, from the plane's centre.
    engine::Vec2 centre = skyPay()->convertToWorldSpaceAR(engine::Vec2(0, 0));
    for (const SkyPayPlane::Offer& offer : SkyPayPlane::kOfferTable) {
        if (!skyPay()) table->onStartupSkyPay();
        // The offers' places are measured from the plane's centre. The added 54 and 100 bring the
        // tap inside the place instead of onto its edge.
        enginetest::Fingers::tap(centre +
                                 engine::Vec2(offer.touchX + 54, SkyPayPlane::kTouchY + 100));
        EXPECT_EQ(skyPay(), nullptr) << offer.tag;
        store.succeed();  // the trade waiting layer takes every touch until then
    }
    EXPECT_EQ(store.prices, (std::vector<int>{2, 6, 10, 15}));

    table->onStartupSkyPay();
    // Five to the left of the board at half its height: the tap closes the plane without choosing
    // an offer.
    enginetest::Fingers::tap(engine::Vec2(box.minX() - 5, box.midY()));
    EXPECT_EQ(skyPay(), nullptr) << "outside the board";
    EXPECT_EQ(store.prices.size(), 4u) << "closing pays nothing";
}

TEST_F(MoneyFlowsTest, AFailedTradeShowsTheStoresText) {
    moneyfakes::FakeQuickPay store;
    table->startSkyPay(6);
    EXPECT_TRUE(tradeWaiting());
    store.fail("no credit");
    EXPECT_FALSE(tradeWaiting());
    EXPECT_EQ(dialogText(), "no credit");
}

// Regression: quick pay placed no order and left the waiting layer for its whole time-out.
TEST_F(MoneyFlowsTest, QuickPayWithoutAStoreSaysSoAtOnce) {
    // No FakeQuickPay exists in this test, so there is nobody to take the order and no answer
    // would ever end a wait.
    table->startSkyPay(2);
    EXPECT_FALSE(tradeWaiting());
    EXPECT_EQ(dialogText(), text("G_SKYPAY_UNAVAILABLE"));
    // If the text were missing, the comparison above would hold with both sides empty.
    EXPECT_STRNE(text("G_SKYPAY_UNAVAILABLE").c_str(), "");
}

TEST_F(MoneyFlowsTest, TheStoresRequestsShowTheWaitingLayerButKinds4And5) {
    for (int kind : {0, 1, 2, 3, 4, 5, 6}) {
        table->onRequestStart(kind);
        EXPECT_EQ(tradeWaiting(), kind != 4 && kind != 5) << kind;
        // Kind 1 puts the layer up in any case, so the finish of each kind meets a shown layer:
        // kinds 4 and 5 must leave it, the others take it down.
        table->onRequestStart(1);
        table->onRequestFinish(kind);
        EXPECT_EQ(tradeWaiting(), kind == 4 || kind == 5) << kind;
        // Takes the layer down after kinds 4 and 5, so that the next pass starts without one.
        table->onRequestFinish(1);
    }
    table->onRequestStart(1);
    advance(15.1);
    EXPECT_FALSE(tradeWaiting()) << "the waiting layer times out after 15 s";
    table->skyPayMoveSaveDeposit("moved");
    EXPECT_EQ(toastText(), "moved");
}

TEST_F(MoneyFlowsTest, ReliefMoney) {
    // The first argument reports success, but an amount of 0 is still told as a failure and opens
    // no dialog.
    std::string amount = words({0});
    table->OnAfterApplyWel(1, 0, 0, amount.data(), 4);
    EXPECT_EQ(toastText(), "领取银子失败!") << "nothing granted";
    EXPECT_EQ(table->getChildByTag(BaseGame::kDialogTag), nullptr);

    amount = words({1500});
    table->OnAfterApplyWel(1, 0, 0, amount.data(), 4);
    EXPECT_EQ(own()->nDeposit, kOwnDeposit + 1500);
    EXPECT_EQ(table->count("plate 0"), 1);
    EXPECT_EQ(dialogText(), "已赠送银子1500两到游戏中!");

    // Longer than a toast takes: of the 300 characters the first 255 are shown. A failure without
    // any text falls back to a fixed one.
    std::string longText(300, 'y');
    table->OnAfterApplyWel(0, 0, 0, longText.data(), 300);
    EXPECT_EQ(toastText(), std::string(255, 'y'));
    table->OnAfterApplyWel(0, 0, 0, nullptr, 0);
    EXPECT_EQ(toastText(), "领取银子失败!");
    table->OnAfterGetWelConfig(0, 0, nullptr, 0);
    EXPECT_EQ(toastText(), "获取低保活动配置失败!");
    table->OnAfterGetWelConfig(0, 0, longText.data(), 300);
    EXPECT_EQ(toastText(), std::string(255, 'y'));
    std::string config(200, 'c');
    // The toast of the failure before would otherwise still be there, and the empty text below
    // could not show that a configuration adds none.
    table->removeChildByTag(Toast::kTag);
    table->OnAfterGetWelConfig(1, 0, config.data(), 200);
    EXPECT_EQ(toastText(), "") << "a configuration shows nothing";
}

}  // namespace
