// The climbing-game layer: the clock's place, trusteeship, the kick-off, the selection check,
// the hint and the end of a hand.
#include "game/framework/GameInfoEx.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/UniteOps.h"
#include "platform/engine/VisibleRect.h"
#include "tests/game/framework/FrameworkTest.h"
#include "tests/game/framework/TableLayerTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using frameworktest::card;
using frameworktest::unit;
using tablelayertest::TableLayerTest;

// A single's value: its rank's priority (the two above the ace).
int rank(int id) {
    return SK_GetIndexPRI(SK_GetCardIndex(id, 0), 1, 0);
}

// Puts the table into a chosen point of play. playStage() makes the current chair the leader by
// clearing the standing chair, so following() must come after it; called the other way round, the
// standing unit would no longer count.
class SkGameTest : public TableLayerTest {
protected:
    void playStage(int currentChair) {
        app->GameRun();
        app->GetGameInfo()->SetStatus(SkGame::kPlayStage);
        app->GetGameInfo()->SetCurrentChairNO(currentChair);
        // -1 means that nobody's cards are to be beaten, which the layer treats as leading.
        app->GetPublicInfo()->standingChair = -1;
    }
    // The unit of `standing` lies on the table.
    void following(const _tagUNITE_TYPE& standing) {
        // Chair 2 is not the own chair 0, so the own player has to beat this unit or pass.
        app->GetPublicInfo()->standingChair = 2;
        app->GetPublicInfo()->unite = standing;
    }
    CardList cards(const std::vector<int>& ids) {
        CardList list;
        for (int id : ids) list.push_back(handCard(id));
        return list;
    }
    // An empty list is allowed and passes a count of 0, which the hint test uses to empty the
    // hand.
    void show(const std::vector<int>& ids) {
        table->getCardManager()->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    }
    // Each comparison adds 0 or 1 to the count. The list keeps growing through a test, so a loop
    // that expects a fresh count must clear it first.
    int sent(int requestId) const {
        int n = 0;
        for (const auto& s : client->sent) n += s.id == requestId;
        return n;
    }
};

// Where the clock stands for each chair, with the own chair at 0 and at 3 (a 1280 x 720
// screen, the hint button at x 640, hand cards 173 high).
TEST_F(SkGameTest, TheClockStandsAtTheSeatOfTheChair) {
    enum Seat { kOwn, kLowerLeft, kRight };
    struct Case {
        int own, chair;
        Seat seat;
    };
    // The seat depends on the distance from the own chair, counted round five chairs: (chair - own
    // + 5) % 5. 0 is the own seat, 1 the lower left, and 2 to 4 the right. With own chair 3, chair
    // 4 gives 1 and chair 0 gives 2.
    const Case cases[] = {
        {0, 0, kOwn},   {3, 3, kOwn},   {0, 1, kLowerLeft}, {3, 4, kLowerLeft}, {0, 2, kRight},
        {0, 3, kRight}, {0, 4, kRight}, {3, 0, kRight},     {3, 1, kRight},     {3, 2, kRight},
    };
    // The expected places below are worked out for this width, so any other screen stops the test
    // here and does not fail ten cases one by one.
    ASSERT_EQ(engine::VisibleRect::rect().size.width, 1280);
    const engine::Size size = table->getClock()->getContentSize();
    for (const Case& c : cases) {
        SCOPED_TRACE("own chair " + std::to_string(c.own) + ", chair " + std::to_string(c.chair));
        seatAt(c.own);
        playStage(c.chair);
        table->GUI_MoveClock(c.chair, 15);
        Clock* clock = table->getClock();
        EXPECT_TRUE(clock->isVisible());
        EXPECT_EQ(app->GetGameInfo()->GetCurrentChairNO(), c.chair);
        engine::Vec2 at;
        switch (c.seat) {
            case kOwn:  // its centre left of the hint button, above the hand
                // The constants add up to x = 610 less half the clock's width, and y = 203 plus
                // half its height.
                at = {640 - 30 - size.width / 2, 5 + 173 + 5 + size.height / 2 + 20};
                break;
            case kLowerLeft:  // its bottom-left corner
                // Subtracting the clock's height puts its top edge at 601, and the right seat uses
                // the same height at x 1083.
                at = {111, 720 - 119 - size.height};
                break;
            case kRight:
                at = {1280 - 197, 720 - size.height - 119};
                break;
        }
        EXPECT_FLOAT_EQ(clock->getPositionX(), at.x);
        EXPECT_FLOAT_EQ(clock->getPositionY(), at.y);
    }
}

// With trusteeship the callback comes at seconds 2, 4 and so on to 14, seven times, and once more
// when the 15 seconds run out, which makes 8. Without it only the end counts, which makes 1.
TEST_F(SkGameTest, TrusteeshipPlaysAtTheClocksSecondTick) {
    for (bool trusteeship : {true, false}) {
        SCOPED_TRACE(trusteeship ? "trusteeship" : "no trusteeship");
        table->calls.clear();
        playStage(0);
        table->getChildByTag(SkGame::kPlayMenuTag)->setVisible(true);
        if (trusteeship) table->BaseGame::menuTrusteeshipCallback(nullptr);
        table->GUI_MoveClock(0, 15);
        // The extra 0.05 s keeps each check clear of a tick's exact moment: the checks fall at
        // 1.05, 2.05 and 15.05 seconds.
        advance(1.05);
        EXPECT_EQ(table->count("clockZero"), 0);
        advance(1);
        EXPECT_EQ(table->count("clockZero"), trusteeship ? 1 : 0);
        advance(13);
        EXPECT_EQ(table->count("clockZero"),
                  trusteeship ? 7 + 1 : 1);  // every second tick, then the end
        // Stopping the clock ends trusteeship too. The second round relies on this, since it never
        // switches trusteeship off itself.
        table->stopClock();
        EXPECT_FALSE(table->isTrusteeship());
        EXPECT_EQ(table->getChildByTag(BaseGame::kTrusteeshipAniTag), nullptr);
        EXPECT_FALSE(table->getClock()->isVisible());
    }
}

TEST_F(SkGameTest, ATouchOrTheHintEndsTrusteeship) {
    playStage(0);
    table->BaseGame::menuTrusteeshipCallback(nullptr);
    table->GUI_MoveClock(0, 15);
    EXPECT_TRUE(table->getClock()->hasTickCallback());
    // The tap touches no button in particular; leaving trusteeship must also take the clock's tick
    // callback away, or the clock would go on playing for the player.
    enginetest::Fingers::tap(engine::Vec2(10, 10));
    EXPECT_FALSE(table->isTrusteeship());
    EXPECT_FALSE(table->getClock()->hasTickCallback());
    EXPECT_EQ(table->getChildByTag(BaseGame::kTrusteeshipTipTag), nullptr);
}

// Entering a table arms the kick-off: 120 s without a game warn, 3 s more leave, unless a
// game starts in between.
TEST_F(SkGameTest, TheKickOffLeavesUnlessAGameStartsWithinThreeSeconds) {
    for (bool gameStarts : {true, false}) {
        SCOPED_TRACE(gameStarts ? "a game starts" : "no game");
        // Both rounds share one table and one client, so the sent list, the game state, the
        // waiting response and the start layer are put back before the table is entered again.
        client->sent.clear();
        app->GameStop();
        app->GetResponse()->setResponse(WAITING_NOTHING);
        table->getChildByTag(SkGame::kStartLayerTag)->setVisible(false);
        table->onEnterGameOk();
        EXPECT_TRUE(shown(SkGame::kStartLayerTag));
        // The checks bracket each limit: nothing at 119.9 s, the warning at 120.1 s, the game
        // start at 122.6 s while the 3 seconds still run, and the leave request looked for at
        // 123.2 s.
        advance(119.9);
        EXPECT_EQ(toastText(), "");
        advance(0.2);
        EXPECT_EQ(toastText(), text("G_START_KICKOFF"));
        advance(2.5);
        if (gameStarts) app->GameRun();
        advance(0.6);
        EXPECT_EQ(sent(GR_LEAVE_GAME_EX), gameStarts ? 0 : 1);
        // Without this the warning of the first round could still be showing when the second one
        // expects an empty toast at 119.9 s.
        Toast::dismiss(table);
    }
}

TEST_F(SkGameTest, ARandomTableCancelsTheKickOff) {
    table->onEnterGameOk();
    table->askRandomTableOk();
    // 130 s lies beyond both the warning at 120 s and the leaving at 123 s, so neither step may
    // have survived the request for a random table.
    advance(130);
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(sent(GR_LEAVE_GAME_EX), 0);
}

TEST_F(SkGameTest, TheSelectionCheckLeadingAndFollowing) {
    // The first argument of card() is an index and not the face value: 1 is the two, 2 the three,
    // and so on to 13 for the ace.
    const int three = card(2), three2 = card(2, 1), four = card(3), four2 = card(3, 2),
              five = card(4), six = card(5), seven = card(6), ace = card(13), two = card(1);
    show({three, three2, four, four2, five, six, seven, ace, two});
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool onTable;  // a single four lies on the table
        bool expected;
    };
    const Case cases[] = {
        {"two different singles", {three, ace}, false, false},
        {"a pair when leading", {four, four2}, false, true},
        {"a straight when leading", {three, four, five, six, seven}, false, true},
        {"nothing", {}, false, false},
        {"a higher single when following", {ace}, true, true},
        {"a lower single when following", {three}, true, false},
        {"a pair on a single", {three, three2}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the standing unit of the case before, so a leading case that comes after a
        // following one would still lead.
        playStage(0);
        // The rank must come from rank(), the scale the check compares on. Against a single four
        // the ace is higher and passes, the three is lower and fails, and a pair fails by its
        // kind.
        if (c.onTable) following(unit(UNITE_TYPE_SINGLE, rank(four), {four2}));
        EXPECT_EQ(table->OPE_CheckSelect(cards(c.selected)), c.expected);
    }
}

TEST_F(SkGameTest, TheHintPassesWhenNothingBeatsTheTable) {
    const int three = card(2), five = card(4);
    show({three, five});
    playStage(0);
    // A two ranks above the ace, so neither the three nor the five can beat it and the hint turns
    // into a pass.
    following(unit(UNITE_TYPE_SINGLE, rank(card(1)), {card(1)}));
    table->menuHelperCallback(nullptr);
    EXPECT_EQ(table->count("pass"), 1);
    // Now a three lies on the table. The own three only equals it, so the hint must raise the
    // five; the pass count stays at 1.
    following(unit(UNITE_TYPE_SINGLE, rank(three), {card(2, 3)}));
    table->menuHelperCallback(nullptr);
    EXPECT_EQ(frameworktest::idsOf(table->getCardManager()->getSelectedCards()),
              std::vector<int>{five});
    show({});
    // A leader has nothing to pass on, so even an empty hand must not add a second pass.
    app->GetPublicInfo()->standingChair = -1;
    table->menuHelperCallback(nullptr);  // leading with an empty hand
    EXPECT_EQ(table->count("pass"), 1);
}

TEST_F(SkGameTest, ThePlayButtonsShowOnTheOwnTurnOfThePlayStage) {
    struct Case {
        unsigned status;
        int current;
        bool leading, menuShown, passEnabled;
    };
    // A leader sees the menu but can't pass, a follower can, and on another chair's turn the menu
    // stays away.
    const Case cases[] = {
        {SkGame::kPlayStage, 0, true, true, false},
        {SkGame::kPlayStage, 0, false, true, true},
        {SkGame::kPlayStage, 2, true, false, false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite of what is expected, so the check fails if OPE_ShowButtons()
        // does nothing.
        table->getChildByTag(SkGame::kPlayMenuTag)->setVisible(!c.menuShown);
        playStage(c.current);
        app->GetGameInfo()->SetStatus(c.status);
        if (!c.leading) following(unit(UNITE_TYPE_SINGLE, rank(card(3)), {card(3)}));
        table->OPE_ShowButtons();
        EXPECT_EQ(shown(SkGame::kPlayMenuTag), c.menuShown);
        auto* pass = static_cast<engine::MenuItem*>(
            table->getChildByTag(SkGame::kPlayMenuTag)->getChildByTag(SkGame::kPassTag));
        // The pass button's state only matters while its menu is visible, so the third case leaves
        // it unchecked.
        if (c.menuShown) {
            EXPECT_EQ(pass->isEnabled(), c.passEnabled);
        }
    }
    table->OPE_HideButtons();
    EXPECT_FALSE(shown(SkGame::kPlayMenuTag) || shown(SkGame::kClockTag));
}

TEST_F(SkGameTest, AGameEndKeepsTheAwaitedTableInformationWhileResuming) {
    _tagGAME_WIN result{};
    // The plain case must run first, because resume() changes the table and the loop does not undo
    // it.
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "not resumed");
        if (resumed) table->resume();
        app->GetResponse()->setResponse(WAITING_GET_TABLE_INFO);
        table->setHandRunning(true);
        // One used slot is enough to show whether the end of the hand clears the hand area.
        table->getHandArea()[7] = 1;
        table->GUI_MoveClock(0, 15);
        table->NTF_GameWin(&result);
        // A hand's end normally drops the outstanding wait and leaves 0. After a resume the table
        // information is still on its way, so its wait has to survive.
        EXPECT_EQ(app->GetResponse()->getResponse(), resumed ? WAITING_GET_TABLE_INFO : 0);
        EXPECT_FALSE(table->getClock()->isVisible());
        EXPECT_FALSE(table->isHandRunning());
        EXPECT_EQ(table->getHandArea()[7], 0);
    }
}

// The same message is given twice and only the last argument differs. With 1 nothing reaches the
// client; with 0 exactly one request does.
TEST_F(SkGameTest, GameMessagesGoOutOnlyWithFlagZero) {
    table->REQ_SendMsgToServer(Clock::kServerTickMessage, 0, nullptr, 1);
    EXPECT_EQ(sent(GR_SENDMSG_TO_SERVER), 0);
    table->REQ_SendMsgToServer(Clock::kServerTickMessage, 0, nullptr, 0);
    EXPECT_EQ(sent(GR_SENDMSG_TO_SERVER), 1);
}

}  // namespace
