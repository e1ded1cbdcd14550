// Whole hands of the online table against the stand-in game server on loopback. A bot plays
// chair 0 by touching the scene's buttons and cards: the hint and the throw on its turn (taps
// on the hand from the right when a lead finds nothing), deng ji or rang wei and open or
// hidden bao by the hand's number, ge ming in one hand only. The virtual clock stands still
// while the server owes the answer to a message the client wrote. Each hand runs on a fresh
// table; the stages of one hand of each variant are drawn into screens/.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/network/MCClient.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameInfoEx.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/SpriteBatchNode.h"
#include "tests/game/table/SceneTest.h"
#include "tests/game/table/Screens.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/Fingers.h"
#include "tools/simulation/CardNames.h"

namespace {

using scenetest::SceneTest;

constexpr int kBieLiu = 0x10;
constexpr double kHandSeconds = 900;  // virtual seconds a hand may take
constexpr int kMessageBound = 300;     // messages of the client in a hand: 41 cards, a few each

std::atomic<int> lastSession{0};
std::atomic<int> received{0};

// The client's log: the session of each message it wrote, and each frame it received.
void watchLog(const char* line) {
    int id = 0, session = 0, type = 0;
    // The connection's events have ids 0 to 4; the server's frames have their own.
    if (std::sscanf(line, "GameNotify ,coming nRequestID : %d, nMsgType:%d", &id, &type) == 2 &&
        id > mc::kEventClosed) {
        ++received;
    }
    if (std::sscanf(line, " sendRequest , nRequest = %d ,session =%d", &id, &session) == 2 ||
        std::sscanf(line, "sendRequest , nRequest = %d ,session =%d", &id, &session) == 2) {
        if (session > lastSession) lastSession = session;
    }
}

engine::Vec2 worldOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

bool shown(engine::Node* node) {
    if (!node) return false;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The hand as the server's transcript tells it: chair 0's cards by name and every chair's count,
// through the deal, buy three, the tributes, the yields and the throws. Chair 0's cards are
// not compared once it is shut out (the server then takes them).
class ServerView {
public:
    explicit ServerView(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) read(line);
    }
    std::multiset<std::string> names;
    int counts[5] = {};  // every chair's cards
    bool shutOut = false;

private:
    static std::vector<std::string> words(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string word; in >> word;) out.push_back(word);
        return out;
    }
    void add(const std::string& text) {
        for (const std::string& name : words(text)) names.insert(name);
    }
    void take(const std::string& text) {
        for (const std::string& name : words(text)) {
            auto found = names.find(name);
            if (found != names.end()) names.erase(found);
        }
    }
    static std::string after(const std::string& line, const std::string& marker) {
        const size_t at = line.find(marker);
        return at == std::string::npos ? std::string() : line.substr(at + marker.size());
    }
    static int countOf(const std::string& text) { return static_cast<int>(words(text).size()); }
    void read(const std::string& line) {
        int a = -1, b = -1;
        char one[8] = {}, two[8] = {};
        if (line.find(" is dealt: ") != std::string::npos &&
            std::sscanf(line.c_str(), " chair %d", &a) == 1 && a >= 1 && a < 5) {
            counts[a] = countOf(after(line, "is dealt: "));
        }
        if (line.find("; chair 0 is dealt: ") != std::string::npos) {
            counts[0] = countOf(after(line, "; chair 0 is dealt: "));
        }
        moveCounts(line);
        if (line.find("; chair 0 is dealt: ") != std::string::npos) {
            names.clear();
            shutOut = false;
            add(after(line, "; chair 0 is dealt: "));
        } else if (std::sscanf(line.c_str(), " buy three: chair %d buys from chair %d %7s for %7s",
                               &a, &b, one, two) == 4) {
            // A buyer without a two pays nothing back.
            const std::string paid = std::strcmp(two, "--") == 0 ? "" : two;
            if (a == 0) add(one), take(paid);
            if (b == 0) take(one), add(paid);
        } else if (std::sscanf(line.c_str(), " men gong: chair %d gives %7s to chair %d", &a, one,
                               &b) == 3 ||
                   std::sscanf(line.c_str(), " ke gong: chair %d gives %7s to chair %d", &a, one,
                               &b) == 3) {
            if (a == 0) take(one);
            if (b == 0) add(one);
        } else if (std::sscanf(line.c_str(), " chair %d yields the throne to chair %d", &a, &b) == 2) {
            const std::string handed = after(line, ", handing ") + " " + sim::CardName(215);
            if (a == 0) take(handed);
            if (b == 0) add(handed);
        } else if (line.rfind("   chair 0 throws ", 0) == 0) {
            std::string thrown = after(line, "chair 0 throws ");
            thrown = thrown.substr(0, thrown.find(" and goes out"));
            take(thrown);
        } else if (line.find("chair 0 is shut out") != std::string::npos) {
            shutOut = true;
        }
    }
    void moveCounts(const std::string& line) {
        int a = -1, b = -1, c = -1;
        char one[8] = {}, two[8] = {};
        auto valid = [](int chair) { return chair >= 0 && chair < 5; };
        if (std::sscanf(line.c_str(), " buy three: chair %d buys from chair %d %7s for %7s", &a, &b,
                        one, two) == 4 && valid(a) && valid(b)) {
            const int back = std::string(two) == "--" ? 0 : 1;
            counts[a] += 1 - back;
            counts[b] += back - 1;
        } else if ((std::sscanf(line.c_str(), " men gong: chair %d gives %7s to chair %d", &a, one, &b) == 3 ||
                    std::sscanf(line.c_str(), " ke gong: chair %d gives %7s to chair %d", &a, one, &b) == 3) &&
                   valid(a) && valid(b)) {
            --counts[a];
            ++counts[b];
        } else if (std::sscanf(line.c_str(), " chair %d yields the throne to chair %d", &a, &b) == 2 &&
                   valid(a) && valid(b)) {
            const int handed = countOf(after(line, ", handing ")) + 1;
            counts[a] -= handed;
            counts[b] += handed;
        } else if (line.find(" throws ") != std::string::npos &&
                   std::sscanf(line.c_str(), " chair %d", &c) == 1 && valid(c)) {
            std::string thrown = after(line, " throws ");
            counts[c] -= countOf(thrown.substr(0, thrown.find(" and goes out")));
        }
    }
};

struct HandPlan {
    int options;     // room options: 0 BieSan, 0x10 BieLiu
    int number;      // the hand's number: even deng ji and open bao, odd rang wei and hidden
    bool geMing;     // the one hand where chair 0 answers ge ming
    const char* start;  // the server's start time: the deal
    const char* screens;  // the folder of the stages' screenshots, or null
    std::vector<std::string> stages;  // the pictures the hand draws there
    int redeals = 0;                  // deals that every chair yields before the hand is played
};

// Names a plan in the test's listing (and so in CTest's).
void PrintTo(const HandPlan& plan, std::ostream* out) {
    *out << (plan.options & kBieLiu ? "BieLiu" : "BieSan") << " hand " << plan.number << " from "
         << plan.start << (plan.geMing ? ", ge ming" : "")
         << (plan.redeals ? ", dealt again after every chair yields" : "");
}

class HandOnlineTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(peers::loadTestSettings());
        lastSession = 0;
        received = 0;
        platform::Clock::setFixed(1767225600);  // the client's wall clock moves with its frames
        platform::setLogSink(&watchLog);
    }
    void TearDown() override {
        platform::setLogSink(nullptr);
        drop();
        platform::Clock::useSystem();
        if (peer) peer->stop();
        SceneTest::TearDown();
    }

    void open(const HandPlan& plan) {
        plan_ = plan;
        peer = peers::PeerProcess::start(
            std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
            {"--seconds", "300", "--variant", plan.options & kBieLiu ? "bieliu" : "biesan",
             "--start", std::getenv("HAND_START") ? std::getenv("HAND_START") : plan.start,
             "--verbose"});
        ASSERT_NE(peer, nullptr) << "game_peer did not start";
        table->hall.gamePort = peer->portText();
        table->hall.room.options = plan.options;
        GameData::sharedGameData()->fillGamePlayer();
        ASSERT_NE(adopt(CGameScene::create()), nullptr);
        ASSERT_TRUE(peers::pumpUntil([&] { return panel(10045) && panel(10045)->isVisible(); }))
            << "the table never entered";
    }

    // The server has served every message the client wrote, and the client has received
    // every frame the server wrote.
    bool served() {
        const int session = lastSession;
        if (session == confirmed_) return true;  // nothing is owed until the client writes again
        const std::string line = "served " + std::to_string(session);
        bool done = session == 0;
        int written = 0;
        for (const std::string& printed : peer->lines()) {
            done = done || printed == line;
            written += printed.rfind("-> ", 0) == 0;
        }
        if (!done || received != written) return false;
        confirmed_ = session;
        return true;
    }
    void settle() {
        ASSERT_TRUE(peers::pumpUntil([&] { return served(); })) << "no answer: received " << received;
    }

    // A touch and its frame; what the frame wrote is answered before the next.
    void tap(engine::Node* node) {
        enginetest::Fingers::tap(worldOf(node));
        frames(1);
        settle();
    }
    engine::MenuItem* item(int menu, int tag) { return layer->menuButton(menu, tag); }
    bool menuShown(int menu) { return layer->getChildByTag(menu) && layer->getChildByTag(menu)->isVisible(); }

    void shoot(const char* name) {
        if (!plan_.screens || shot_[name]) return;
        shot_[name] = true;
        std::filesystem::create_directories(std::string(TABLE_TEST_DIR "/screens/") + plan_.screens);
        screens::shoot(scene, (std::string(plan_.screens) + "/" + name).c_str());
    }

    // Whenever chair 0 is due, the server waits for it: the client's hand is the one the
    // transcript gives.
    void checkOwnCards() {
        ServerView expected(peer->lines());
        if (expected.shutOut) return;
        std::multiset<std::string> held;
        for (CCard* card : layer->getGameManager()->getHand()) held.insert(sim::CardName(card->getId()));
        EXPECT_EQ(held, expected.names) << "the hand differs from the server's";
        for (int chair = 1; chair < 5; ++chair) {
            EXPECT_EQ(layer->getGameManager()->getRemaining(chair), expected.counts[chair])
                << "the count of chair " << chair << " (seat " << chair << ")";
        }
        ++checks_;
    }

    // One move of the bot when something is due; true when it acted.
    bool act() {
        GameManager* manager = layer->getGameManager();
        const bool due = menuShown(CGameScene::kDengJiMenuTag) || menuShown(CGameScene::kMingBaoMenuTag) ||
                         menuShown(CGameScene::kGeMingMenuTag) || menuShown(CGameScene::kDeclarePlayTag);
        if (due) checkOwnCards();
        if (menuShown(CGameScene::kDengJiMenuTag)) {
            engine::MenuItem* take = item(CGameScene::kDengJiMenuTag, 10084);
            engine::MenuItem* yield = item(CGameScene::kDengJiMenuTag, 10085);
            const bool wantYield = plan_.number % 2 == 1 && yield->isEnabled();
            if (!wantYield && !take->isEnabled()) {
                for (CCard* card : manager->getHand()) {
                    if (!GameManager::isSelectable(card)) continue;
                    tap(card);
                    break;
                }
            }
            shoot("03_call.png");
            tap(wantYield || !take->isEnabled() ? yield : take);
            return true;
        }
        if (menuShown(CGameScene::kMingBaoMenuTag)) {
            tap(item(CGameScene::kMingBaoMenuTag, plan_.number % 2 == 0 ? 10090 : 10091));
            return true;
        }
        if (menuShown(CGameScene::kGeMingMenuTag)) {
            if (plan_.screens) shoot("04_geming.png");
            tap(item(CGameScene::kGeMingMenuTag, plan_.geMing ? 10100 : 10101));
            return true;
        }
        if (!menuShown(CGameScene::kDeclarePlayTag)) return false;
        engine::MenuItem* thrown = item(CGameScene::kDeclarePlayTag, SkGame::kThrowTag);
        tap(item(CGameScene::kDeclarePlayTag, CGameScene::kHintItemTag));
        if (!menuShown(CGameScene::kDeclarePlayTag)) return true;  // the hint passed
        // A tap runs a frame, and a notice in it may rebuild the hand: read it again each time.
        for (size_t k = 1; !thrown->isEnabled(); ++k) {
            std::vector<CCard*> hand(manager->getHand().begin(), manager->getHand().end());
            if (k > hand.size()) break;
            tap(hand[hand.size() - k]);
        }
        if (thrown->isEnabled()) {
            ++throws_;
            tap(thrown);
        } else {
            tap(item(CGameScene::kDeclarePlayTag, SkGame::kPassTag));
        }
        return true;
    }

    void watchStages() {
        CGameInfoEx* info = app()->GetGameInfo();
        const unsigned status = info->GetStatus();
        if (layer->isDealRunning() && ++dealFrames_ == 72) shoot("01_deal.png");
        if ((status & SK_STATUS_BUY3) && ++exchangeFrames_ == 24) shoot("02_exchange.png");
        if (layer->getChildByTag(65) && layer->getChildByTag(65)->getOpacity() > 200) shoot("04_bao.png");
        // Thrown cards at another seat, a pass picture, and a thrown count or (where the rule
        // shows them) remaining counts.
        bool thrownElsewhere = false, remaining = !(plan_.options & kBieLiu);
        for (int seat = 1; seat < 5; ++seat) {
            thrownElsewhere = thrownElsewhere || shown(layer->getGameManager()->getThrownBatch(seat));
            remaining = remaining || shown(layer->getChildByTag(GameManager::kRemainTag + seat));
        }
        const bool counted = shown(layer->getChildByTag(10096));

        const bool play = (status & SK_STATUS_THROW) && layer->getChildByTag(36) && thrownElsewhere &&
                          remaining && (counted || plan_.options & kBieLiu);
        if (play && plan_.screens && !shot_["05_play.png"]) {
            // Chair 0 looks at the table for a fifth of a second: the hand's cards come to rest.
            for (int frame = 0; frame < 12; ++frame) {
                frames(1);
                settle();
            }
            shoot("05_play.png");
        }
        for (int seat = 0; seat < 5; ++seat) {
            engine::Node* place = layer->getChildByTag(GameManager::kPlaceTag + seat);
            if (place && place->isVisible()) shoot("06_finish.png");
        }
    }

    void start() {
        tap(layer->startButton(SkGame::kStartTag));
        ASSERT_TRUE(peers::pumpUntil([&] { return app()->IsGameRunning(); })) << "no hand";
    }

    // The hand from the start button to its result. When every chair yields, the server ends
    // the hand with a result of its own that opens no dialog; the start button deals again.
    void playHand() {
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_NO_FATAL_FAILURE(start());
        // One frame at a time: an answer owed to the client arrives before the next frame.
        for (int frame = 0; frame < kHandSeconds * 60; ++frame) {
            ASSERT_NO_FATAL_FAILURE(settle());
            if (!app()->IsGameRunning()) {
                if (app()->GetGameInfo()->GetGameWin()->endCode != SK_END_REDEAL) return;
                ASSERT_FALSE(layer->getChildByTag(CGameScene::kResultTag))
                    << "a redeal opened the result";
                if (!shown(layer->startButton(SkGame::kStartTag))) {
                    frames(1);
                    continue;
                }
                ++redeals_;
                ASSERT_NO_FATAL_FAILURE(start());
                continue;
            }
            watchStages();
            if (act()) continue;
            frames(1);
        }
        FAIL() << "the hand did not end in " << kHandSeconds << " s";
    }

    int linesWith(const std::string& word) {
        const std::vector<std::string> lines = peer->lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(word) != std::string::npos;
        }));
    }
    // The points of the peer's last result line.
    std::vector<int> points() {
        const std::vector<std::string> lines = peer->lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            const std::string& line = *it;
            const size_t at = line.find("points");
            if (line.find("result:") == std::string::npos || at == std::string::npos) continue;
            std::vector<int> values(5);
            std::sscanf(line.c_str() + at, "points %d %d %d %d %d", &values[0], &values[1],
                        &values[2], &values[3], &values[4]);
            return values;
        }
        return {};
    }
    size_t transcriptHash() {
        size_t hash = 0;
        for (const std::string& line : peer->lines()) hash = hash * 1000003u ^ std::hash<std::string>()(line);
        return hash;
    }

    void checkHand() {
        if (const char* dump = std::getenv("HAND_TRANSCRIPT")) {
            if (FILE* out = std::fopen(dump, "w")) {
                for (const std::string& line : peer->lines()) std::fprintf(out, "%s\n", line.c_str());
                std::fclose(out);
            }
        }
        EXPECT_EQ(linesWith("211080"), 1 + redeals_) << "the hand ended with its result";
        EXPECT_EQ(redeals_, plan_.redeals) << "hands that every chair yielded";
        EXPECT_LT(lastSession, kMessageBound) << "messages the client wrote in one hand";
        EXPECT_EQ(linesWith("refused"), 0) << "a message of the client was refused";
        EXPECT_FALSE(app()->GetResponse()->isWaiting()) << "a waited request stayed open";
        const std::vector<int> values = points();
        ASSERT_EQ(values.size(), 5u);
        int sum = 0;
        for (int value : values) sum += value;
        EXPECT_EQ(sum, 0);
        EXPECT_GT(throws_, 0) << "chair 0 never threw";
        EXPECT_GT(checks_, 0) << "the hand was never compared";
        for (const std::string& stage : plan_.stages) {
            EXPECT_TRUE(shot_[stage + ".png"]) << "the hand never showed the stage " << stage;
        }
    }

    std::unique_ptr<peers::PeerProcess> peer;
    HandPlan plan_{};
    std::map<std::string, bool> shot_;
    int dealFrames_ = 0;
    int exchangeFrames_ = 0;
    int throws_ = 0;
    int checks_ = 0;
    int redeals_ = 0;
    int confirmed_ = 0;
};


class WholeHands : public HandOnlineTest, public ::testing::WithParamInterface<HandPlan> {};

TEST_P(WholeHands, TheHandRunsFromTheDealToItsResult) {
    ASSERT_NO_FATAL_FAILURE(open(GetParam()));
    ASSERT_NO_FATAL_FAILURE(playHand());
    checkHand();
}

INSTANTIATE_TEST_SUITE_P(
    BothVariants, WholeHands,
    ::testing::Values(HandPlan{0, 0, false, "1767225645", "hand_biesan",
                               {"01_deal", "02_exchange", "03_call", "04_bao", "05_play", "06_finish"}},
                      HandPlan{0, 1, false, "1767225608", nullptr, {}},
                      HandPlan{kBieLiu, 0, false, "1767225600", nullptr, {}},
                      HandPlan{kBieLiu, 1, true, "1767225602", "hand_bieliu",
                               {"01_deal", "03_call", "04_geming", "05_play", "06_finish"}},
                      // Regression: the server dealt again by a hand start in the middle of the
                      // hand, and the table kept the cards of the deal every chair had yielded.
                      HandPlan{0, 1, false, "1767225638", nullptr, {}, 1},
                      HandPlan{0, 1, false, "1767225656", nullptr, {}, 1},
                      // Regression: chair 2 buys a three and has no two to pay back; the table
                      // left chairs 2 and 3 at the counts of the deal.
                      HandPlan{0, 0, false, "1767225691", nullptr, {}},
                      // Chair 3 buys chair 0's three and pays nothing back.
                      HandPlan{0, 0, false, "1767225764", nullptr, {}}));

TEST_F(HandOnlineTest, TwoRunsFromOneStartTimeWriteTheSameMessages) {
    size_t hashes[2] = {};
    for (size_t& hash : hashes) {
        ASSERT_NO_FATAL_FAILURE(open(HandPlan{0, 0, false, "1767225600", nullptr, {}}));
        ASSERT_NO_FATAL_FAILURE(playHand());
        hash = transcriptHash();
        if (const char* dump = std::getenv("HAND_TRANSCRIPT")) {
            if (FILE* out = std::fopen((std::string(dump) + std::to_string(&hash - hashes)).c_str(), "w")) {
                for (const std::string& line : peer->lines()) std::fprintf(out, "%s\n", line.c_str());
                std::fclose(out);
            }
        }
        drop();
        peer->stop();
        peer.reset();
        lastSession = 0;
        received = 0;
        confirmed_ = 0;
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
