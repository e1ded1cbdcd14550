// The table base layer: seats, the back key, chat from the table, the slow-network indicator,
// resuming, the connection's dialogs and quitting.
#include <cstring>
#include <functional>

#include "common/text/Charset.h"
#include "common/text/TextFormat.h"
#include "common/ui/OnPositiveClickListener.h"
#include "game/framework/ChatPlane.h"
#include "game/framework/ChatTip.h"
#include "game/framework/SettingUpPlane.h"
#include "platform/engine/NotificationCenter.h"
#include "tests/game/framework/TableLayerTest.h"

namespace {

using tablelayertest::TableLayerTest;

class BaseGameTest : public TableLayerTest {
protected:
    // A chat record from the user: the kind at word 2, the text from byte 36.
    static std::string chat(int userId, int kind, const std::string& text) {
        // Words are four bytes, so word 2 starts at byte 8. The header words that are not set stay
        // zero, and no end mark is added: a caller that wants one puts it in the text.
        std::string record(36, '\0');
        std::memcpy(&record[0], &userId, 4);
        std::memcpy(&record[8], &kind, 4);
        return record + text;
    }
    void chatFrom(int userId, int kind, const std::string& text) {
        std::string record = chat(userId, kind, text);
        // The size covers header and text, including a zero the caller appended: "hi all" with its
        // zero gives 36 + 7 = 43 bytes.
        table->onChatFromTable(record.data(), static_cast<int>(record.size()));
    }
    // A missing or hidden bubble reads as empty, so text left in a hidden one does not count as
    // shown.
    std::string bubble(int tag) const {
        auto* tip = static_cast<ChatTip*>(table->getChildByTag(tag));
        return tip && tip->isVisible() ? tip->getLabel()->getString() : std::string();
    }
    int sent(int requestId) const {
        int n = 0;
        for (const auto& s : client->sent) n += s.id == requestId;
        return n;
    }
};

// Seats counted from the own chair, with the own chair at 0 and at 3: the draw index, the
// bubble of the seat (three in the base: 7 own, 9 left, 8 right) and the chair of the index.
TEST_F(BaseGameTest, SeatsCountFromTheOwnChair) {
    struct Case {
        int own, chair, drawIndex, bubble;
    };
    // The draw index is the distance from the own chair, wrapping after five seats: with the own
    // chair at 3, chair 0 gives (0 - 3 + 5) % 5 = 2. Chairs 5 and -1 lie outside the table and
    // give -1. A bubble of 0 means the seat has none.
    const Case cases[] = {
        {0, 0, 0, 7}, {0, 1, 1, 9}, {0, 2, 2, 8}, {0, 3, 3, 0}, {0, 4, 4, 0},  {3, 3, 0, 7},
        {3, 4, 1, 9}, {3, 0, 2, 8}, {3, 1, 3, 0}, {3, 2, 4, 0}, {0, 5, -1, 0}, {3, -1, -1, 0},
    };
    for (const Case& c : cases) {
        seatAt(c.own);
        SCOPED_TRACE("own chair " + std::to_string(c.own) + ", chair " + std::to_string(c.chair));
        EXPECT_EQ(table->RUL_GetDrawIndexByChairNO(c.chair), c.drawIndex);
        EXPECT_EQ(table->getChatTagByChair(c.chair), c.bubble);
        // Only a valid draw index can be turned back into its chair.
        if (c.drawIndex >= 0) {
            EXPECT_EQ(table->RUL_GetChairNOByDrawIndex(c.drawIndex), c.chair);
        }
    }
    EXPECT_EQ(table->RUL_GetChairNOByDrawIndex(5), -1);
    // The next chair is the one numbered one lower, so 0 wraps to 4, and the previous chair undoes
    // that step.
    EXPECT_EQ(table->RUL_GetNextChairNO(0), 4);
    EXPECT_EQ(table->RUL_GetPrevChairNO(4), 0);
}

TEST_F(BaseGameTest, TheBackKeyClicksTheBoxOrClosesTheTopPanelOrQuits) {
    struct Case {
        const char* name;
        std::function<void(BaseGame*)> open;
        int lobbyVisits;  // the box's listener went back to the lobby
        bool dialogLeft;  // a message box is still shown
        bool settingsLeft, chatLeft;
        int leaves;  // leave requests sent
    };
    const Case cases[] = {
        {"a box with OK only", [](BaseGame* t) { t->backToRoom(); }, 1, false, false, false, 0},
        {"a box without listeners quits", [](BaseGame* t) { t->showDialog("x", nullptr, nullptr); },
         0, true, false, false, 1},
        {"settings over chat",
         [](BaseGame* t) {
             // Both panels are opened, the settings last. One back key closes the settings and
             // leaves the chat, so a single key press never closes two.
             t->menuChatCallback(nullptr);
             t->menuSettingCallback(nullptr);
         },
         0, false, false, true, 0},
        {"nothing open", [](BaseGame*) {}, 0, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one table, so whatever the last one left open is removed first;
        // otherwise the back key would act on that instead.
        table->removeChildByTag(BaseGame::kDialogTag);
        table->removeChildByTag(BaseGame::kChatTag);
        table->removeChildByTag(BaseGame::kSettingTag);
        // A request still waiting for its answer would keep the leave request from being sent and
        // spoil the count.
        app->GetResponse()->setResponse(WAITING_NOTHING);
        gameHall.roomScenes = 0;
        client->sent.clear();
        c.open(table);
        table->keyBackClicked();
        EXPECT_EQ(gameHall.roomScenes, c.lobbyVisits);
        EXPECT_EQ(dialog() != nullptr, c.dialogLeft);
        EXPECT_EQ(table->getChildByTag(BaseGame::kSettingTag) != nullptr, c.settingsLeft);
        EXPECT_EQ(table->getChildByTag(BaseGame::kChatTag) != nullptr, c.chatLeft);
        EXPECT_EQ(sent(GR_LEAVE_GAME_EX), c.leaves);
    }
}

TEST_F(BaseGameTest, AChatFromTheTableShowsItsTextInTheSendersBubble) {
    struct Case {
        const char* name;
        int userId, kind;
        std::string text;
        int bubbleTag;  // 0: no bubble shows
        std::string shown;
    };
    // User 602 sits one seat on from the own chair and so speaks in bubble 9, 603 two seats on in
    // bubble 8, and 604 three seats on, where there is no bubble. The zero is appended by hand
    // because a std::string built from a literal drops it; the full field goes without one on
    // purpose.
    const Case cases[] = {
        {"after the prefix, up to the last carriage return", 602, 8,
         std::string("p<602>hello\r\nmore") + '\0', 9, "hello"},
        {"a text without '>' whole", 603, 8, std::string("hi all") + '\0', 8, "hi all"},
        {"the own chat in the own bubble", 501, 8, std::string("mine") + '\0', 7, "mine"},
        {"not a player at the table", 999, 8, std::string("x") + '\0', 0, ""},
        {"another kind", 602, 5, std::string("x") + '\0', 0, ""},
        // Regression: draw index 3 gave tag 0, the message box.
        {"a seat without a bubble", 604, 8, std::string("lost") + '\0', 0, ""},
        // Regression: 128 text bytes filled the buffer and left it without an end.
        {"a full text field", 602, 8, std::string(128, 'a') + "overflow", 9, std::string(128, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int tag : {7, 8, 9}) table->getChildByTag(tag)->setVisible(false);
        // The box is a witness: whatever the chat does, its text must still be "box" afterwards.
        table->showDialog("box", nullptr, nullptr);
        chatFrom(c.userId, c.kind, c.text);
        // All three bubbles are read, so a text that also appears at a wrong seat fails the case.
        for (int tag : {7, 8, 9}) EXPECT_EQ(bubble(tag), tag == c.bubbleTag ? c.shown : "");
        EXPECT_EQ(dialogText(), "box");
    }
    // Kind 2 goes to a toast instead of a bubble.
    chatFrom(602, 2, std::string("notice") + '\0');
    EXPECT_EQ(toastText(), "notice");
}

TEST_F(BaseGameTest, TheSlowNetworkIndicatorShowsAfterTwoSecondsAndDisconnectsAfterTwentyMore) {
    struct Case {
        double answeredAt;  // 0: never
        bool shownBeforeAnswer;
    };
    // The answer comes soon after the indicator shows, then one second before the limit of 2 + 20
    // = 22 s, and finally not at all.
    for (const Case& c : {Case{2.5, true}, Case{21, true}, Case{0, true}}) {
        SCOPED_TRACE(c.answeredAt);
        table->removeChildByTag(BaseGame::kDialogTag);
        client->disconnects = 0;
        app->GetResponse()->setResponse(WAITING_NOTHING);
        ASSERT_EQ(request->GC_GetTableInfo(), 1);
        advance(1.9);
        EXPECT_FALSE(shown(BaseGame::kSlowSpinnerTag));
        if (c.answeredAt > 0) {
            // The 1.9 s already passed are taken off, so the answer arrives at 2.5 s or 21 s after
            // the request.
            advance(c.answeredAt - 1.9);
            EXPECT_TRUE(shown(BaseGame::kSlowBoardTag) && shown(BaseGame::kSlowSpinnerTag));
            EXPECT_EQ(client->disconnects, 0);
            answer();
            EXPECT_FALSE(shown(BaseGame::kSlowBoardTag) || shown(BaseGame::kSlowSpinnerTag));
            // This runs well past the 22 s limit; a timer the answer had failed to stop would
            // disconnect here.
            advance(30);
            EXPECT_EQ(client->disconnects, 0);
            EXPECT_EQ(dialog(), nullptr);
        } else {
            // Brings the clock to 21.9 s, just under the limit; the next 0.2 s crosses it at 22.1
            // s.
            advance(21.9 - 1.9);
            EXPECT_EQ(client->disconnects, 0);
            advance(0.2);
            EXPECT_EQ(client->disconnects, 1);
            EXPECT_FALSE(shown(BaseGame::kSlowBoardTag));
            EXPECT_EQ(dialogText(), text("G_NETWORKSPEED_SLOW"));
            dialog()->getPositiveListener()->onPositiveClick();
            EXPECT_EQ(gameHall.roomScenes, 1);
        }
    }
}

TEST_F(BaseGameTest, EachResumeAsksForTheTableOnce) {
    table->resume();
    EXPECT_TRUE(table->isResumed());
    // The request is delayed: nothing has gone out after 0.3 s, and exactly one has after 0.5 s.
    advance(0.3);
    EXPECT_EQ(sent(GR_GET_TABLE_INFO), 0);
    advance(0.2);
    EXPECT_EQ(sent(GR_GET_TABLE_INFO), 1);
    answer();  // the table is still being rebuilt when the second resume comes
    // The resumed state lasts until the enter reply, so this call comes while it is still set. It
    // must nevertheless ask again, or the table would be rebuilt from the older answer.
    table->resume();
    advance(0.5);
    EXPECT_EQ(sent(GR_GET_TABLE_INFO), 2);
    table->onEnterGameOk();
    EXPECT_FALSE(table->isResumed());
}

TEST_F(BaseGameTest, EachConnectionEventShowsItsDialog) {
    struct Case {
        const char* name;
        std::function<void(BaseGame*)> event;
        const char* key;
        int lobby, login, disconnects;
    };
    // The lobby and login numbers count scene changes after OK is clicked, while the disconnect is
    // expected as soon as the event arrives, before any click.
    const Case cases[] = {
        {"error while no game runs", [](BaseGame* t) { t->backToRoom(); },
         "G_DISCONNECTION_NOPLAYING", 1, 0, 0},
        {"a later error", [](BaseGame* t) { t->reconnectionFailed(); }, "G_RECONNECTION_FAIELD", 0,
         1, 0},
        {"closed by the server", [](BaseGame* t) { t->backToLoginScene(); }, "G_DISCONNECTION", 0,
         1, 0},
        {"entering refused", [](BaseGame* t) { t->enterGameFailed(); }, "G_ENTERGAME_FAILED", 1, 0,
         1},
        {"table information refused", [](BaseGame* t) { t->RSP_GetTableInfoFailed(); },
         "G_NETWORKSPEED_SLOW", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameHall.roomScenes = gameHall.loginScenes = client->disconnects = 0;
        c.event(table);
        EXPECT_EQ(dialogText(), text(c.key));
        EXPECT_EQ(client->disconnects, c.disconnects);
        dialog()->getPositiveListener()->onPositiveClick();
        EXPECT_EQ(gameHall.roomScenes, c.lobby);
        EXPECT_EQ(gameHall.loginScenes, c.login);
    }
    // The first error while playing only shows the indicator; connecting again hides it.
    app->GameRun();
    // The last case's box has to go, or the check that the socket error opens no dialog could not
    // hold.
    table->removeChildByTag(BaseGame::kDialogTag);
    table->socketError();
    EXPECT_TRUE(shown(BaseGame::kSlowSpinnerTag));
    EXPECT_EQ(dialog(), nullptr);
    // The same call showed G_ENTERGAME_FAILED above; with a game running the player gets a
    // different text.
    table->enterGameFailed();
    EXPECT_EQ(dialogText(), text("G_ENTERGAME_FAILED_PLAYING"));
    // Sets up a pending enter request and a resumed table, so that the checks after the connect
    // prove it clears both along with the indicator.
    app->GetResponse()->setResponse(WAITING_ENTER_GAME);
    table->resume();
    table->socketConnect();
    EXPECT_FALSE(shown(BaseGame::kSlowSpinnerTag));
    EXPECT_FALSE(table->isResumed());
    EXPECT_EQ(app->GetResponse()->getResponse(), WAITING_NOTHING);
}

// Walks from the menu bar to the menu to the item by tag. No step is checked, so all three must
// exist when it is called.
engine::MenuItem* quitItem(BaseGame* table) {
    return static_cast<engine::MenuItem*>(table->getChildByTag(BaseGame::kMenuBarTag)
                                              ->getChildByTag(BaseGame::kMenuTag)
                                              ->getChildByTag(BaseGame::kQuitItemTag));
}

TEST_F(BaseGameTest, QuitDuringAGameOnlyWarns) {
    app->GameRun();
    table->menuQuitCallback(quitItem(table));
    EXPECT_EQ(toastText(), text("G_DISABLE_BACKTOROOM"));
    // No request goes out, so no reply would ever come to enable the item again; it has to stay
    // enabled.
    EXPECT_EQ(sent(GR_LEAVE_GAME_EX), 0);
    EXPECT_TRUE(quitItem(table)->isEnabled());
}

TEST_F(BaseGameTest, QuitLeavesAndTheItemComesBackWhenTheLeaveFails) {
    table->menuQuitCallback(quitItem(table));
    EXPECT_EQ(sent(GR_LEAVE_GAME_EX), 1);
    EXPECT_FALSE(quitItem(table)->isEnabled());
    table->leaveGameFailed();  // the server refused
    EXPECT_TRUE(quitItem(table)->isEnabled());
    // The second click works only because the refusal enabled the item; this time the server
    // agrees and the lobby opens.
    table->menuQuitCallback(quitItem(table));
    table->leaveGameOk();
    EXPECT_EQ(gameHall.roomScenes, 1);
}

// Regression: with another waited request pending the leave is not sent, and the quit item
// stayed disabled for good.
TEST_F(BaseGameTest, AQuitThatSendsNothingLeavesTheItemEnabled) {
    app->GetResponse()->setResponse(WAITING_START_GAME);
    table->menuQuitCallback(quitItem(table));
    EXPECT_EQ(sent(GR_LEAVE_GAME_EX), 0);
    EXPECT_TRUE(quitItem(table)->isEnabled());
}

TEST_F(BaseGameTest, ThePulseRunsEverySixtySecondsFromTheFirstEnterReply) {
    // Two full periods without an enter reply: the pulse must not start by itself.
    advance(120);
    EXPECT_EQ(sent(GR_GAME_PULSE), 0);
    table->onEnterGameOk();
    advance(59.9);
    EXPECT_EQ(sent(GR_GAME_PULSE), 0);
    // If this reply restarted the period, the first pulse would come at 59.9 + 60 = 119.9 s. It is
    // expected at 60 s, inside the next step, which ends at 60.1 s.
    table->OnEnterGameIDLE();  // a later reply keeps the phase
    advance(0.2);
    EXPECT_EQ(sent(GR_GAME_PULSE), 1);
    advance(60);
    EXPECT_EQ(sent(GR_GAME_PULSE), 2);
}

TEST_F(BaseGameTest, TrusteeshipFromTheMenuShowsItsAnimationAndTip) {
    // The qualified name calls the base version directly, even where the table under test
    // overrides it. The callback is a toggle, so the second call removes what the first one added.
    table->BaseGame::menuTrusteeshipCallback(nullptr);
    EXPECT_TRUE(table->isTrusteeship());
    ASSERT_NE(table->getChildByTag(BaseGame::kTrusteeshipAniTag), nullptr);
    EXPECT_NE(table->getChildByTag(BaseGame::kTrusteeshipTipTag), nullptr);
    table->BaseGame::menuTrusteeshipCallback(nullptr);
    EXPECT_FALSE(table->isTrusteeship());
    EXPECT_EQ(table->getChildByTag(BaseGame::kTrusteeshipAniTag), nullptr);
    EXPECT_EQ(table->getChildByTag(BaseGame::kTrusteeshipTipTag), nullptr);
}

TEST_F(BaseGameTest, AnAbortedGameAndALeavingPlayerAreTold) {
    // All words start at zero, so reserved8[0] marks this first abort as not forced and the text
    // names just the player.
    _tagGAME_ABORT abort{};
    abort.userId = 602;
    table->resume();
    app->GameRun();
    table->onGameAbort(&abort);
    EXPECT_FALSE(app->IsGameRunning());
    EXPECT_FALSE(table->isResumed());
    EXPECT_EQ(dialogText(), fillString("G_GAMEABORT", {"p"}));
    dialog()->getPositiveListener()->onPositiveClick();
    EXPECT_EQ(gameHall.roomScenes, 1);
    abort.reserved8[0] = 1;  // forced: the penalties in words 5 and 6, negative
    abort.reserved8[3] = -20;
    abort.reserved8[4] = -300;
    table->onGameAbort(&abort);
    // The text takes the penalties in the reverse of their order in the record, reserved8[4]
    // first, and without their signs: -300 and -20 become 300 and 20.
    EXPECT_EQ(dialogText(), fillString("G_GAMEABORT_FORCE", {"p", 300, 20}));
    abort.reserved8[4] = INT32_MIN;  // a server's word past what an int can negate
    table->onGameAbort(&abort);
    // Negating INT32_MIN gives 2147483648, one more than a 32-bit int can hold, so the value must
    // be widened before its sign is changed.
    EXPECT_EQ(dialogText(), fillString("G_GAMEABORT_FORCE", {"p", 2147483648LL, 20}));

    struct Case {
        const char* name;
        int userId;
        bool running;
        bool toast;
    };
    const Case cases[] = {
        {"another player between games", 602, false, true},
        {"during a game", 602, true, false},
        {"the own user", 501, false, false},
    };
    // The table number in the record counts from 0 and the one shown from 1, so 6 is told as 7.
    abort.tableNo = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a toast from the case before could be read as this one's.
        Toast::dismiss(table);
        c.running ? app->GameRun() : app->GameStop();
        abort.userId = c.userId;
        table->onPlayerAbort(&abort);
        EXPECT_EQ(toastText(), c.toast ? fillString("G_PLAYER_ABORT", {"p", 7}) : std::string());
    }
}

TEST_F(BaseGameTest, ALeaveRefusedAsTooFastSaysHowLongToWait) {
    table->menuQuitCallback(quitItem(table));
    // The refusal gives the quit item back, as a plain failure does, and its number goes into the
    // text unchanged.
    table->leaveGameTooFast(12);
    EXPECT_TRUE(quitItem(table)->isEnabled());
    EXPECT_EQ(dialogText(), fillString("G_NEED_WAIT_FOR_RANDOM", {12}));
}

TEST_F(BaseGameTest, ADepositChangeRefreshesThePlateOfAnEnteredPlayer) {
    struct Case {
        int chair, changed;
        bool refreshed;
    };
    // Only a record that is marked as changed and names a seated player refreshes a plate; chair 7
    // is beyond the five seats.
    for (const Case& c : {Case{2, 1, true}, Case{2, 0, false}, Case{7, 1, false}}) {
        table->calls.clear();
        // Five words: user, chair, the changed mark, an unused zero here, and the deposit. Chair 2
        // belongs to user 601 + 2 = 603.
        int32_t record[5] = {601 + c.chair, c.chair, c.changed, 0, 4321};
        table->onUserDepositEvent(reinterpret_cast<const char*>(record), sizeof record);
        EXPECT_EQ(table->called("plate " + std::to_string(c.chair)), c.refreshed);
        if (c.refreshed) {
            EXPECT_EQ(app->GetGamePlayerByUserID(601 + c.chair)->nDeposit, 4321);
        }
    }
}

TEST_F(BaseGameTest, ServerTextsAreShownAsUtf8) {
    const std::string gbk = Charset::convert(2, "余额不足", 12);
    table->ShowDialogInfo_UTF8(gbk.c_str());
    EXPECT_EQ(dialogText(), "余额不足");
    // The server's text has two bytes for each of these characters, so a length of 4 covers two of
    // them. The length must be applied before the conversion, since in UTF-8 each takes three
    // bytes.
    table->ShowToast_UTF8(gbk.data(), 4, 3);  // the first two characters
    EXPECT_EQ(toastText(), "余额");
}

TEST_F(BaseGameTest, TheBatteryObserverIsCalledWhileRegistered) {
    BaseGame::registerBatteryServer(table);
    engine::NotificationCenter::shared().postNotification("Battery");
    BaseGame::unregisterBatteryServer(table);
    // Posted again after the observer is gone: the count must stay at 1.
    engine::NotificationCenter::shared().postNotification("Battery");
    EXPECT_EQ(table->count("battery"), 1);
}

}  // namespace
