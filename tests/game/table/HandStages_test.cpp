// The online table's hand stages on scripted notices and the virtual clock: what each stage
// shows and sends, the records byte by byte, the onlooker's silence, and the notices whose
// chairs or counts lie outside the table.
#include <algorithm>

#include "common/session/GameData.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameInfoEx.h"
#include "game/table/CMyNotify.h"
#include "game/table/GameManager.h"
#include "game/table/HandNotices.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/VisibleRect.h"
#include "tests/game/framework/FrameworkTest.h"
#include "tests/game/table/PlateBoxes.h"
#include "tests/game/table/SceneTest.h"

namespace {

using frameworktest::card;
using scenetest::SceneTest;

// Values for the room options that open() writes before it builds the scene. BieSan is the absence
// of the other bits, so it can't be tested for with a mask.
constexpr int kBieSan = 0;
constexpr int kWeiHai = 0x8;
constexpr int kBieLiu = 0x10;
constexpr int kQingDao = 0x20;

// Reads the index-th 32-bit word of a message body by copying it out, since the string's bytes
// need not be aligned. Index 11 reads bytes 44 to 47. The body must hold at least 4 * (index + 1)
// bytes, so tests that depend on a record's length assert its size first.
int word(const std::string& body, int index) {
    int32_t value = 0;
    std::memcpy(&value, body.data() + 4 * index, 4);
    return value;
}

// A test here puts the table into a stage with stage(), hand(), start() or standing(), hands it a
// notice through deliver() or presses a button's callback, moves the virtual clock with advance(),
// then reads what the client wrote with inner() or sentBodies(). Tests that open the table at
// chair 0 can use a chair's number as its seat.
class HandStagesTest : public SceneTest {
protected:
    // Options and players are set before build(), so the scene is made for that variant with all
    // seats filled. The audio player is reset last, so played() counts only sounds made after this
    // call. Sent messages are not cleared here: a test that opens the table twice and counts them
    // must clear client.sent itself.
    CGameScene* open(int options, int chair = 0) {
        table->hall.room.options = options;
        seatFive();
        CGameScene* made = build(chair);
        app()->GameRun();
        AudioEngine::setData = AudioEngine::SetData();  // sound on
        engine::AudioPlayer::shared().reset();
        return made;
    }
    // Wraps a record as a server notice and calls the notice handler directly, with no socket
    // between. The length is sizeof record, so a plain int32_t goes out as a four-byte notice. The
    // bytes belong to this call and are gone once it returns.
    template <class Record>
    void deliver(int id, const Record& record) {
        REQUEST request;
        request.nRequestID = id;
        request.nMsgType = 0;
        request.nDataLen = sizeof record;
        std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
        request.pData = bytes.data();
        _tagCONTEXT_HEAD head;
        head.nSessionId = 0;
        layer->getNotify()->OnNotifyReceived(&head, &request);
    }
    GameManager* manager() { return layer->getGameManager(); }
    _tagGAME_START_INFO& start() { return *layer->GetGameStartInfoEx(); }
    // Sets the status and the current chair directly, so nothing a notice would open, such as a
    // menu, appears by itself. SK_STATUS_PLAYING is added each time because SetStatus is given the
    // whole status.
    void stage(unsigned status, int current) {
        app()->GetGameInfo()->SetStatus(status | SK_STATUS_PLAYING);
        app()->GetGameInfo()->SetCurrentChairNO(current);
    }
    void hand(const std::vector<int>& ids) {
        manager()->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    }
    // The bodies of the inner game messages of the id the client wrote.
    std::vector<std::string> inner(int id) {
        // Game messages travel inside message 229510: word 2 of the outer body holds the inner id,
        // and the inner body starts after five words, at byte 20. An 88-byte answer is thus a
        // 108-byte outer body. The results keep the order of sending.
        std::vector<std::string> bodies;
        for (const auto& sent : client.sent) {
            if (sent.id == 229510 && word(sent.body, 2) == id) bodies.push_back(sent.body.substr(20));
        }
        return bodies;
    }
    // For messages sent under their own id, without the 229510 envelope. The body is returned
    // whole, so word numbers count from its first byte.
    std::vector<std::string> sentBodies(int id) {
        std::vector<std::string> bodies;
        for (const auto& sent : client.sent) {
            if (sent.id == id) bodies.push_back(sent.body);
        }
        return bodies;
    }
    // The slash ties the name to the start of a path component, while whatever follows the name is
    // free. A name that begins another sound's name would count both.
    int played(const std::string& name) {
        const auto& effects = engine::AudioPlayer::shared().getPlayedEffects();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](const std::string& path) {
            return path.find("/" + name) != std::string::npos;
        }));
    }
    bool visible(int tag) { return child(tag) && child(tag)->isVisible(); }
    void advance(double seconds) { engine::FrameDriver::advance(seconds); }
    // The unit's type and the 3 are fixed whatever cards are passed, so the ids alone tell the
    // throws apart. The place stays zero, which means the thrower has not finished; a test of the
    // last throw sets it afterwards.
    _tagCARDS_THROW throwOf(int chair, int next, std::vector<int> ids, int wait = 12) {
        _tagCARDS_THROW thrown{};
        thrown.chair = chair;
        thrown.nextChair = next;
        thrown.waitSeconds = wait;
        thrown.unite = frameworktest::unit(UNITE_TYPE_COUPLE, 3, ids);
        return thrown;
    }
    // With roundOver set, the next chair leads afresh instead of having to beat the standing unit.
    _tagCARDS_PASS passOf(int chair, int next, bool roundOver) {
        _tagCARDS_PASS pass{};
        pass.chair = chair;
        pass.nextChair = next;
        pass.roundOver = roundOver;
        pass.waitSeconds = 12;
        return pass;
    }
    // Puts a unit on the table as if the chair had thrown it, without the sounds, counts and
    // timers that a throw notice would bring.
    void standing(int chair, std::vector<int> ids) {
        _tagGAME_PUBLIC_INFO* pub = layer->GetPublicInfoEx();
        pub->standingChair = chair;
        pub->unite = frameworktest::unit(UNITE_TYPE_COUPLE, 3, ids);
    }
};

// --- the deal and the exchanges -----------------------------------------------------------------

TEST_F(HandStagesTest, AnOnlookerSeesTheHandButSendsNoDealOverHandCheckOrTribute) {
    // Both passes run the same steps, so the player's pass shows that each message is really due
    // and the onlooker's silence is not just a stage that never came.
    for (bool lookOn : {false, true}) {
        // Without this the second pass would still find the messages of the first.
        client.sent.clear();
        GameData::sharedGameData()->setLookOn(lookOn);
        open(kBieLiu);
        _tagGAME_START_INFO record{};
        record.chairCards = 41;
        for (int i = 0; i < 41; ++i) record.cards[i] = i;
        deliver(211040, record);
        // Thirty virtual seconds outlast the deal's animation; the deal-over message is due only
        // at its end.
        advance(30);
        EXPECT_FALSE(layer->isDealRunning());
        EXPECT_GT(manager()->GetIMHandCount(), 0) << "the deal is shown either way";
        EXPECT_EQ(sentBodies(19840341).size(), lookOn ? 0u : 1u) << "deal over, onlooker " << lookOn;
        layer->GameStartThrow(0);
        EXPECT_EQ(sentBodies(19840348).size(), lookOn ? 0u : 1u) << "hand check, onlooker " << lookOn;
        // A zeroed record names chair 0, the own chair, so both tributes call for an answer from
        // this client. The answers come after a delay, hence the five seconds that follow.
        deliver(19840345, _tagJinGong{});
        deliver(19840346, _tagJinGong{});
        advance(5);
        EXPECT_EQ(inner(19840345).size(), lookOn ? 0u : 1u) << "men gong, onlooker " << lookOn;
        EXPECT_EQ(inner(19840346).size(), lookOn ? 0u : 1u) << "ke gong, onlooker " << lookOn;
        if (!lookOn) {
            ASSERT_EQ(inner(19840345).front().size(), 4u);
            EXPECT_EQ(word(inner(19840345).front(), 0), 0) << "the own chair";
        }
    }
    // The flag lives in the shared game data and the loop ends with it set, so later tests would
    // otherwise run as onlookers.
    GameData::sharedGameData()->setLookOn(false);
}

TEST_F(HandStagesTest, AnAllEmptyBuyThreeStillAnswersTwoAndAHalfSecondsAfterThePost) {
    open(kBieSan);
    deliver(19840341, _tagBuy3{});
    EXPECT_TRUE(app()->GetGameInfo()->GetStatus() & SK_STATUS_BUY3);
    // The two steps close in on the delay: nothing at 2.4 seconds, the answer by 2.7.
    advance(2.4);
    EXPECT_TRUE(sentBodies(19840342).empty());
    advance(0.3);
    EXPECT_EQ(sentBodies(19840342).size(), 1u);
    EXPECT_EQ(played("Snd_MoveCard"), 0) << "no entry was used";
}

// --- the call -------------------------------------------------------------------------------------------

TEST_F(HandStagesTest, ADengJiWithNothingSelectableYieldsAtOnceWithTheEightyEightByteAnswer) {
    open(kBieSan);
    hand({card(3, 0), card(4, 1), card(6, 2), card(8, 3), card(10, 0)});  // no three alike
    _tagCALLBAO call{};
    call.chair = 0;
    // No chair has called before this one, so the notice opens the call and is not taken as a
    // yield.
    call.prevChair = -1;
    call.kind = SK_CALL_ENTER;
    deliver(19840343, call);
    const std::vector<std::string> sent = inner(19840343);
    ASSERT_EQ(sent.size(), 1u);
    const std::string& body = sent.front();
    // 88 bytes are 22 words; checking the size first makes the word reads below valid.
    ASSERT_EQ(body.size(), 88u);
    EXPECT_EQ(word(body, 0), 0) << "the own chair";
    EXPECT_EQ(word(body, 11), SK_CALL_RANGWEI) << "the step";
    EXPECT_EQ(word(body, 18), 0) << "the yield's value";
    for (int w : {1, 2, 12, 16, 17, 19}) EXPECT_EQ(word(body, w), 0) << "word " << w;
}

TEST_F(HandStagesTest, DengJiSendsAtMostFourRaisedCardsAndOnlyOnTheOwnTurn) {
    open(kBieSan);
    hand({card(7, 0), card(7, 0, 1), card(7, 0, 2), card(7, 0, 3), card(7, 0, 1), card(9, 1)});
    // The own chair is 0, so with chair 2 current the button's callback must write nothing even
    // when called directly.
    stage(SK_STATUS_CALL, 2);
    layer->menuBtnDengJiCallback(nullptr);
    EXPECT_TRUE(inner(19840343).empty()) << "not the own turn";
    stage(SK_STATUS_CALL, 0);
    // The whole hand of six is raised, two more than the answer can name. The copy keeps the order
    // given to selectCards(), and words 12 to 15 must hold its first four ids.
    CardList raised(manager()->getHand().begin(), manager()->getHand().end());
    manager()->selectCards(raised);
    layer->menuBtnDengJiCallback(nullptr);
    ASSERT_EQ(inner(19840343).size(), 1u);
    const std::string body = inner(19840343).front();
    EXPECT_EQ(word(body, 11), SK_CALL_DENGJI);
    EXPECT_EQ(word(body, 16), 4) << "at most four are named";
    for (int w = 12; w < 16; ++w) EXPECT_EQ(word(body, w), raised[w - 12]->getId()) << "word " << w;
}

TEST_F(HandStagesTest, ARedealAsksAgainAtTheActingChairWithTenSeconds) {
    struct Case {
        int chair;
        bool buttons;
    };
    // The stage starts at chair 3 in both cases, so the current chair read afterwards must come
    // from the notice. The clock is set for either chair, but the buttons open only for the own
    // one.
    for (const Case& c : {Case{0, true}, Case{2, false}}) {
        open(kBieLiu);
        stage(SK_STATUS_CALL, 3);
        _tagCALLBAO call{};
        call.chair = c.chair;
        call.kind = SK_CALL_CHONGKAI;
        deliver(19840343, call);
        EXPECT_EQ(visible(CGameScene::kDengJiMenuTag), c.buttons) << c.chair;
        EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), c.chair);
        EXPECT_EQ(layer->getClock()->getDigit(), 10);
    }
}

TEST_F(HandStagesTest, DecliningARobMovesTheClockOutOfViewToTheNextChairWithItsSecondsAndFourMore) {
    open(kQingDao);
    int32_t seconds = 8;
    // The whole notice is one word, the seconds to decide in.
    deliver(19840351, seconds);
    ASSERT_TRUE(visible(CGameScene::kQiangDuMenuTag));
    EXPECT_EQ(layer->getClock()->getDigit(), 8);
    layer->menuBtnBuQiangCallback(nullptr);
    ASSERT_EQ(inner(19840351).size(), 1u);
    EXPECT_EQ(word(inner(19840351).front(), 0), 0) << "no rob";
    EXPECT_FALSE(visible(CGameScene::kQiangDuMenuTag));
    EXPECT_TRUE(visible(10102)) << "the wait picture";
    EXPECT_LT(layer->getClock()->getPosition().x, engine::VisibleRect::left().x) << "out of view";
    // The turn runs downwards round the table, so after chair 0 comes chair 4. The clock goes on
    // with the notice's 8 seconds and 4 more, which gives the 12 checked below.
    EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), 4) << "the next chair";
    EXPECT_EQ(layer->getClock()->getDigit(), 12);
}

TEST_F(HandStagesTest, AOnceOnlyYieldSettlesTheRolesAndStartsPlayOnePointTwoSecondsLater) {
    open(kWeiHai);
    hand({card(SK_INDEX_TEN, 1), card(9, 1), SK_CARD_HUANGPAI});
    stage(SK_STATUS_CALL, 0);
    _tagCALLBAO call{};
    // The own chair 0 is the yielder and chair 1 the taker. The yielder becomes guard, the taker
    // king, and the huang pai passes to the king, which leaves two of the three cards.
    call.chair = 1;
    call.prevChair = 0;
    call.kind = SK_CALL_RANGWEI;
    call.soldierCard = 100;
    deliver(19840343, call);
    EXPECT_EQ(manager()->GetIMHandCount(), 2) << "the huang pai left the hand";
    EXPECT_EQ(start().king, 1);
    EXPECT_EQ(start().guard, 0);
    EXPECT_EQ(start().soldierCard, 100);
    EXPECT_EQ(start().baoKind, 1);
    EXPECT_TRUE(app()->GetGameInfo()->GetStatus() & SK_STATUS_THROW);
    EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), 1) << "the king leads";
    // Play is already the status, but the hand check waits: none after 1.1 seconds, one after 1.3.
    // The check is the same message that GameStartThrow() writes.
    advance(1.1);
    EXPECT_TRUE(sentBodies(19840348).empty());
    advance(0.2);
    EXPECT_EQ(sentBodies(19840348).size(), 1u) << "the play stage began with the hand check";
}

// --- open or hidden bao and ge ming ------------------------------------------------------------------

TEST_F(HandStagesTest, AHiddenBaoHidesEverySideUntilTheSoldierCardShowsTheGuard) {
    open(kBieSan);
    hand({card(4, 0), card(5, 0)});
    start().king = 1;
    start().guard = 3;
    // The guard is known to the table from here on; what the test follows is when the identities
    // give it away.
    start().soldierCard = card(13, 2);
    stage(SK_STATUS_DECLARE, 3);
    _tagBAO_MING_AN hidden{};
    hidden.outcome = SK_MINGAN_HIDDEN;
    hidden.chair = 3;
    deliver(19840344, hidden);
    EXPECT_EQ(start().baoKind, 2);
    // The king's 1 stays open and the other four chairs read 4, the guard among them, so nothing
    // on the table tells chair 3 from the rebels.
    EXPECT_EQ(std::vector<int>(start().identities, start().identities + 5),
              (std::vector<int>{4, 1, 4, 4, 4}));
    advance(1);
    // Chair 3 throws exactly the soldier card set above. That turns its 4 into 2, the guard, and
    // the remaining 4s into 3, the rebels.
    deliver(221170, throwOf(3, 2, {card(13, 2)}));
    EXPECT_EQ(std::vector<int>(start().identities, start().identities + 5),
              (std::vector<int>{3, 1, 3, 2, 3}));
    EXPECT_EQ(played("Sound_baozi"), 1);
    EXPECT_TRUE(panel(10041 + 3)->guard) << "the guard's plate (chair 3, seat 3)";
    EXPECT_TRUE(panel(10041 + 1)->king);
    EXPECT_TRUE(panel(10041 + 0)->rebel);
}

TEST_F(HandStagesTest, AnOpenBaoByTheKingAloneSetsKindThreeAndTheAloneMark) {
    open(kBieSan);
    // One chair as both king and guard is how the table records a king who plays alone; this is
    // what leads to kind 3 and not the kind of an ordinary open bao.
    start().king = start().guard = 2;
    stage(SK_STATUS_DECLARE, 2);
    _tagBAO_MING_AN open{};
    open.outcome = SK_MINGAN_OPEN;
    open.chair = 2;
    deliver(19840344, open);
    EXPECT_EQ(start().baoKind, 3);
    EXPECT_TRUE(panel(10041 + 2)->alone);
    EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), 2);
}

TEST_F(HandStagesTest, AGeMingByAnotherChairMarksItAndKeepsTheStage) {
    // Chair 2 is neither king nor guard, so its ge ming shows it as a rebel. The outcome is still
    // waiting, which is why the declaring stage must not give way to play.
    open(kBieLiu);
    start().king = 1;
    start().guard = 4;
    stage(SK_STATUS_DECLARE, 0);
    _tagBAO_MING_AN answer{};
    answer.outcome = SK_MINGAN_WAITING;
    answer.chair = 2;
    answer.isGeMing = 1;
    answer.geMing = 1;
    deliver(19840344, answer);
    EXPECT_EQ(start().identities[2], 3);
    EXPECT_TRUE(child(73)) << "the ge-ming tip at its seat";
    EXPECT_TRUE(panel(10041 + 2)->rebel);
    EXPECT_EQ(panel(10041 + 2)->geMingKind, 1);
    EXPECT_TRUE(app()->GetGameInfo()->GetStatus() & SK_STATUS_DECLARE) << "the stage goes on";
    EXPECT_FALSE(app()->GetGameInfo()->GetStatus() & SK_STATUS_THROW);
}

TEST_F(HandStagesTest, TheDeclarationAnswersAreThirtySixBytesAndTheTimeOutAnswerHasItsOwnWords) {
    // Opening at chair 3 makes word 1 tell: with chair 0 a forgotten chair word would pass as a
    // zero.
    open(kBieLiu, 3);
    stage(SK_STATUS_DECLARE, 3);
    layer->menuBtnMingBaoCallback(nullptr);
    layer->OPE_AutoNotGeMing();
    layer->menuBtnGeMingCallback(nullptr);
    // The three calls above are answered in order, so the bodies line up with the rows below. The
    // time-out answer differs from a plain refusal by 2 in word 0 and by 100 and 2 in words 5 and
    // 6.
    const std::vector<std::string> sent = inner(19840344);
    ASSERT_EQ(sent.size(), 3u);
    for (const std::string& body : sent) ASSERT_EQ(body.size(), 36u);
    // word:                     0  1  2  3  4  5    6  7  8
    const std::vector<int> open = {0, 3, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<int> timeOut = {2, 3, 0, 0, 0, 100, 2, 0, 0};
    const std::vector<int> geMing = {0, 3, 1, 1, 0, 0, 0, 0, 0};
    const std::vector<int>* expected[] = {&open, &timeOut, &geMing};
    for (int i = 0; i < 3; ++i) {
        for (int w = 0; w < 9; ++w) EXPECT_EQ(word(sent[i], w), (*expected[i])[w]) << i << " word " << w;
    }
}

// --- throws and passes ----------------------------------------------------------------------------

TEST_F(HandStagesTest, AHandSmallerThanTheUnitShowsTheTipAndPassesTwoSecondsLater) {
    open(kBieLiu);
    hand({card(9, 0), card(10, 1)});
    stage(SK_STATUS_THROW, 1);
    // Three cards stand against a hand of two, so no choice of cards can answer. The notice also
    // records chair 1 as the standing chair, which the pass must carry in word 4.
    deliver(221170, throwOf(1, 0, {card(7, 0), card(7, 1), card(7, 2)}));
    EXPECT_TRUE(child(35)) << "the no-bigger tip";
    // The tip shows at once, but the pass is held back: none at 1.9 seconds, one by 2.1.
    advance(1.9);
    EXPECT_TRUE(sentBodies(223000).empty());
    advance(0.2);
    const std::vector<std::string> passes = sentBodies(223000);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes.front().size(), 56u);
    // word:                      0 user 1 room 2 chair 3 table 4 standing, the rest 0
    const std::vector<int> expected = {501, 33, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int w = 0; w < 14; ++w) EXPECT_EQ(word(passes.front(), w), expected[w]) << "word " << w;
}

TEST_F(HandStagesTest, ANewLeadWithAOneUnitHandThrowsItAtOnce) {
    open(kBieSan);
    hand({card(8, 0), card(8, 1)});
    stage(SK_STATUS_THROW, 1);
    standing(3, {card(5, 0)});
    // The round ends with this pass and chair 0 leads, so the standing five no longer matters. The
    // pair of the hand forms one unit, and it goes out without a touch or a wait.
    deliver(223100, passOf(1, 0, true));
    const std::vector<std::string> throws = sentBodies(221080);
    ASSERT_EQ(throws.size(), 1u);
    const std::string& body = throws.front();
    // The head is 16 words and each card adds one, so two cards make 72 bytes and their ids sit in
    // words 16 and 17.
    ASSERT_EQ(body.size(), 64u + 4 * 2) << "the head and two cards";
    EXPECT_EQ(word(body, 0), 501) << "user";
    EXPECT_EQ(word(body, 1), 33) << "room";
    EXPECT_EQ(word(body, 2), 7) << "table";
    EXPECT_EQ(word(body, 3), 0) << "chair";
    EXPECT_EQ(word(body, 5), 4) << "the next chair";
    EXPECT_EQ(word(body, 15), 2) << "the unit's count";
    std::vector<int> ids = {word(body, 16), word(body, 17)};
    // The order of the cards within the unit is not part of the rule, so the ids are sorted before
    // they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{card(8, 0), card(8, 1)}));
}

TEST_F(HandStagesTest, TheTenLeftVoicePlaysOncePerSeatAndNeverForTheOwnSeat) {
    open(kBieLiu);
    hand(std::vector<int>{card(2, 0), card(3, 0), card(4, 0), card(5, 0), card(6, 0), card(7, 0),
                          card(8, 0), card(9, 0), card(10, 0), card(11, 0), card(12, 0), card(13, 0),
                          card(13, 1)});
    // The second argument is the number of cards to take off, so removing all but 14 leaves 14
    // whatever the variant deals. The four cards thrown next bring the seat to exactly ten.
    manager()->updateOtherCardsCount(1, manager()->getRemaining(1) - 14);  // seat 1 holds 14
    stage(SK_STATUS_THROW, 1);
    deliver(221170, throwOf(1, 0, {card(4, 1), card(4, 2), card(4, 3), card(4, 0, 1)}));
    EXPECT_EQ(played("game_remainten"), 1) << "seat 1 came down to ten";
    EXPECT_TRUE(visible(GameManager::kRemainTag + 1));
    deliver(223100, passOf(0, 4, false));
    // From ten down to nine: the seat is still within the voice's range, so only the memory of
    // having played it keeps it silent.
    deliver(221170, throwOf(1, 0, {card(9, 3, 1)}));
    EXPECT_EQ(played("game_remainten"), 1) << "once a hand";
    stage(SK_STATUS_THROW, 0);
    // Counting all effects from here shows that the own throw adds exactly one sound, not merely
    // that the ten-left voice is missing.
    const size_t before = engine::AudioPlayer::shared().getPlayedEffects().size();
    deliver(221170, throwOf(0, 4, {card(2, 0), card(3, 0), card(4, 0), card(5, 0)}));
    EXPECT_EQ(played("game_remainten"), 1) << "never for the own seat";
    // 13 - 4 = 9 left: the throw sounds, no card-type voice.
    EXPECT_EQ(engine::AudioPlayer::shared().getPlayedEffects().size(), before + 1);
    // Two throws by chair 1 and one by the own chair.
    EXPECT_EQ(played("Snd_Throw"), 3);
}

TEST_F(HandStagesTest, ThePassPictureGoesWithTheNextThrowAndWithTheHand) {
    open(kBieLiu);
    hand({card(9, 0), card(10, 1), card(11, 1)});
    // Only chairs 1 to 4 become due in this test, so the own chair never has to answer and no
    // automatic move of its own disturbs the picture.
    stage(SK_STATUS_THROW, 1);
    standing(4, {card(5, 0)});
    deliver(223100, passOf(1, 2, false));
    ASSERT_TRUE(child(36));
    deliver(221170, throwOf(2, 3, {card(6, 0)}));
    EXPECT_FALSE(child(36));
    deliver(223100, passOf(3, 4, false));
    ASSERT_TRUE(child(36));
    _tagGAME_WIN_RESULT result{};
    // The result goes straight to its handler, which must clear the picture although no further
    // throw comes.
    layer->getNotify()->NTF_GameWin(&result);
    EXPECT_FALSE(child(36)) << "a pass picture left over the result";
}

// A pass picture stands beside its seat's plate, on no plate.
TEST_F(HandStagesTest, ThePassPictureStandsClearOfEveryPlate) {
    open(kBieLiu);
    for (int chair = 0; chair < 5; ++chair) {
        layer->showPassTip(chair);
        ASSERT_TRUE(child(36)) << chair;
        // Both the picture and the plates' drawn boxes are compared in world coordinates, since
        // their nodes have different parents. An empty string from firstOverlap() means that no
        // box is touched.
        const engine::Rect pass = plateboxes::inWorld(layer, child(36)->boundingBox());
        for (int seat = CGameScene::kFirstSeatTag; seat < CGameScene::kFirstSeatTag + 5; ++seat) {
            ASSERT_TRUE(child(seat)) << seat;
            EXPECT_EQ(plateboxes::firstOverlap(pass, plateboxes::drawnBoxes(child(seat))), "")
                << "chair " << chair << ", plate " << seat;
        }
    }
}

// Trusteeship can be asked for from the start of the hand until the own chair has finished.
TEST_F(HandStagesTest, TheTrusteeshipItemIsEnabledFromTheStartUntilTheOwnChairFinishes) {
    open(kBieLiu);
    auto* item =
        dynamic_cast<engine::MenuItem*>(layer->topMenuItem(CGameScene::kTrusteeshipItemTag));
    ASSERT_NE(item, nullptr);
    // The item is switched beforehand so that the check after the deal tests what the start notice
    // does, not how the scene happened to be built.
    layer->darkTuoguanMenu(true);
    _tagGAME_START_INFO record{};
    record.chairCards = 2;
    record.cards[0] = card(9, 0);
    record.cards[1] = card(10, 1);
    deliver(211040, record);
    EXPECT_TRUE(item->isEnabled()) << "the hand started";
    advance(30);
    // The deal has run out by now; the hand is set again to the two cards that the last throw will
    // take.
    hand({card(9, 0), card(10, 1)});
    stage(SK_STATUS_THROW, 0);
    deliver(221170, throwOf(1, 0, {card(5, 0)}));
    EXPECT_TRUE(item->isEnabled()) << "another chair's throw";
    _tagCARDS_THROW last = throwOf(0, 1, {card(9, 0), card(10, 1)});
    // A place marks the thrower as finished. Here it comes with the throw of both remaining cards,
    // and only then is the item disabled.
    last.place = 1;
    deliver(221170, last);
    EXPECT_FALSE(item->isEnabled()) << "the own chair finished";
}

// --- faults ------------------------------------------------------------------------------------------------

// Regression: the hint passed the turn when the check refused its first proposal, though a
// later proposal beats the table.
TEST_F(HandStagesTest, TheHintSkipsAProposalTheCheckRefusesForOneItAccepts) {
    open(kBieLiu);
    // The six must go last in BieLiu: with three more cards the six alone is refused.
    hand({card(5, 0), card(9, 1), card(10, 2), card(11, 3)});
    stage(SK_STATUS_THROW, 0);
    standing(2, {card(4, 0)});
    layer->menuReMindCallback(nullptr);
    EXPECT_TRUE(sentBodies(223000).empty()) << "the hint passed";
    // The accepted proposal is left raised in the hand, not thrown, so it can be read back here
    // and put through the same check the throw button relies on.
    const CardList raised = manager()->getSelectedCards();
    ASSERT_FALSE(raised.empty());
    EXPECT_NE(SK_GetCardIndexEx(raised.front()->getId(), 0), 5) << "the refused six";
    EXPECT_TRUE(layer->OPE_CheckSelect(raised));
}

// Regression: the bu-chu pass set word 10; the pass record names word 12.
TEST_F(HandStagesTest, ABuChuPassMarksWordTwelve) {
    open(kBieLiu);
    stage(SK_STATUS_THROW, 0);
    standing(2, {card(4, 0)});
    // This pass goes out at once, so the clock need not move. Checking words 12 and 10 together
    // shows that the mark sits in one place only.
    layer->OPE_BuChuCard();
    ASSERT_EQ(sentBodies(223000).size(), 1u);
    EXPECT_EQ(word(sentBodies(223000).front(), 12), 1);
    EXPECT_EQ(word(sentBodies(223000).front(), 10), 0);
}

// Regression: chairs and counts of the hand's notices indexed the seats and the hand unchecked.
TEST_F(HandStagesTest, NoticesWithAChairOrCountOutsideTheTableAreDroppedNamingTheWord) {
    struct Case {
        int id;
        int wordAt;
        int value;
        int bad;  // the word named, -1 when the notice fits
    };
    // Each row changes one word of an otherwise zero record, and most limits are tried from both
    // sides: 64 cards fit and 65 do not. A -1 is refused as the acting chair but accepted as a
    // throw's next chair or a call's previous chair, where it means none.
    const Case cases[] = {
        {211040, 19, 64, -1},       {211040, 19, 65, 19},      {211040, 19, -1, 19},
        {221170, 3, 5, 3},          {221170, 5, 5, 5},         {221170, 5, -1, 5},
        {221170, 15, 65, 15},       {221170, 15, 64, -1},      {223100, 2, 5, 2},
        {223100, 4, 7, 4},          {19840343, 0, 5, 0},       {19840343, 1, 5, 1},
        {19840343, 2, 9, 2},        {19840343, 2, 8, -1},      {19840343, 1, -1, -1},
        {19840344, 1, -1, 1},       {19840344, 1, 4, -1},
    };
    for (const Case& c : cases) {
        // Zero is a valid chair and a valid count, so the changed word is the only one that can be
        // named. 80 words reach past every index in the table.
        std::vector<int32_t> record(80, 0);
        record[c.wordAt] = c.value;
        REQUEST request;
        request.nRequestID = c.id;
        request.nDataLen = static_cast<int>(record.size() * 4);
        request.pData = reinterpret_cast<char*>(record.data());
        EXPECT_EQ(handnotices::badWord(&request), c.bad) << c.id << " word " << c.wordAt << " = " << c.value;
    }
    // A yield names its yielder: none is no yield.
    std::vector<int32_t> yield(22, 0);
    // The same -1 in word 1 fits in the table above, because there word 11 is zero. With a yield
    // in word 11 the previous chair is the one that hands over cards, so it must be a real one.
    yield[1] = -1;
    yield[11] = SK_CALL_RANGWEI;
    REQUEST request;
    request.nRequestID = 19840343;
    request.nDataLen = 88;
    request.pData = reinterpret_cast<char*>(yield.data());
    EXPECT_EQ(handnotices::badWord(&request), 1);

    open(kBieLiu);
    stage(SK_STATUS_THROW, 1);
    // Clearing the standing chair to -1 first lets the check tell the outcomes apart: a throw that
    // got through would have left chair 1 there. Next chair 9 is the word that stops it.
    layer->OPE_ResetPublicInfo();
    deliver(221170, throwOf(1, 9, {card(6, 0)}));
    EXPECT_EQ(layer->GetPublicInfoEx()->standingChair, -1) << "the throw was dropped";
}

}  // namespace
