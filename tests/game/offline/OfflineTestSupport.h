/*
 * Lets a test drive the offline referee without a real scene and inspect what it announced.
 * RefereeTest::Bind creates a RecordingScene, gives it to the CJudgement singleton and keeps the
 * table; each notification then lands in the scene's lists, in order, for the test to read. Hands
 * and units are built from ids made by Card, SmallJoker and BigJoker. Bind must come before any
 * use of judge or table, and TearDown undoes the global state it set.
 */
#pragma once

// A recording stand-in for the offline table scene, card ids by name and a fixture that binds
// the referee to the stand-in for one test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/offline/Judgement.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

// The tests' seam into the table: the state a hand reaches, set directly.
struct CGameTableTestAccess {
    // Writes straight into the table's array, so the chair must be a real seat and no notification
    // follows.
    static void SetIdentity(CGameTable& table, int chair, int identity) {
        table.m_identities[chair] = identity;
    }
};

namespace offline_test {

// Card ids: pack * 54 + suit * 13 + index - 1 (index 1 the two .. 13 the ace); 52 and 53 of a
// pack are its small and big joker.
enum Suit { kDiamond = 0, kClub = 1, kHeart = 2, kSpade = 3 };
constexpr int Card(int suit, int index, int pack = 0) {
    // The four of hearts in the third pack is 2 * 54 + 2 * 13 + 3 - 1 = 136.
    return pack * SK_CARDS_PER_PACK + suit * 13 + index - 1;
}
constexpr int SmallJoker(int pack) {
    return pack * SK_CARDS_PER_PACK + 52;
}
constexpr int BigJoker(int pack) {
    return pack * SK_CARDS_PER_PACK + 53;
}
// These are index numbers and not strengths: the two has the lowest one, yet in play it ranks
// above the ace.
constexpr int kTwo = 1, kThree = 2, kFour = 3, kFive = 4, kSix = 5, kSeven = 6, kEight = 7,
              kNine = 8, kTen = 9, kJack = 10, kQueen = 11, kKing = 12, kAce = 13;

// Copies each call, declaration, throw and pass it is given, so a test can read them after the
// referee's own structures have changed.
class RecordingScene : public IOfflineTableScene {
public:
    explicit RecordingScene(bool bieLiu) : m_bieLiu(bieLiu) {}

    std::vector<std::string> notices;  // one name per notification, in order
    std::vector<_tagCALLBAO> calls;
    std::vector<_tagBAO_MING_AN> declarations;
    std::vector<_tagCARDS_THROW> throws;
    std::vector<_tagCARDS_PASS> passes;
    int starts = 0;
    int playerCards = 0;

    bool IsThisBie3Room() override { return !m_bieLiu; }
    int GetHandCount() override { return playerCards; }
    void GetRandomNPCName(NpcNames& names, NpcSexes& sexes) override {
        for (int i = 0; i < kComputerPlayers; ++i) {
            names[i] = "npc";
            sexes[i] = i % 2;
        }
    }
    int OnUpdatePlayerInfo(int, const std::string&, int, int, int) override { return 1; }
    void onEnterGameOk() override { notices.push_back("onEnterGameOk"); }
    void NTF_GameStart(_tagGAME_START_INFO* start) override {
        ++starts;
        // Remembered because GetHandCount has to answer with the size of the last hand dealt to
        // the player.
        playerCards = start->chairCards;
        notices.push_back("GameStart");
    }
    void NTF_DealOverStartBuy3(_tagBuy3*) override { notices.push_back("Buy3"); }
    void NTF_MengGong(_tagJinGong*) override { notices.push_back("MengGong"); }
    void NTF_KeGong(_tagJinGong*) override { notices.push_back("KeGong"); }
    void NTF_CallBao(_tagCALLBAO* call) override {
        calls.push_back(*call);
        notices.push_back("CallBao");
    }
    void NTF_CallBao_Bie6(_tagCALLBAO* call) override {
        // Both modes share one list, and only the name in notices tells which of them was used.
        calls.push_back(*call);
        notices.push_back("CallBao_Bie6");
    }
    void NTF_MingAn(_tagBAO_MING_AN* declaration) override {
        declarations.push_back(*declaration);
        notices.push_back("MingAn");
    }
    void NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) override {
        declarations.push_back(*declaration);
        notices.push_back("MingAn_Bie6");
    }
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override {
        throws.push_back(*thrown);
        notices.push_back("CardsThrow");
    }
    void NTF_CardsPass(_tagCARDS_PASS* pass) override {
        passes.push_back(*pass);
        notices.push_back("CardsPass");
    }
    void NTF_GameWin(_tagGAME_WIN_RESULT*) override { notices.push_back("GameWin"); }
    void restartGame(bool) override { notices.push_back("restartGame"); }
    void menuStartCallback(void*) override {
        notices.push_back("menuStartCallback");
        // Deals at once, inside the callback, so a restart runs through without anyone pressing a
        // button.
        CJudgement::GetInstance()->StartDealCard();
    }
    void GameStop() override { notices.push_back("GameStop"); }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(notices.begin(), notices.end(), name));
    }

private:
    bool m_bieLiu;
};

// Binds the referee to a recording scene for one test, the clock fixed.
class RefereeTest : public ::testing::Test {
protected:
    void Bind(bool bieLiu, int64_t seconds = 1700000000) {
        // Clock and log are replaced before the referee starts, so its start already sees the
        // fixed time and logs nothing.
        platform::Clock::setFixed(seconds, 0);
        platform::setLogSink([](const char*) {});
        scene = std::make_unique<RecordingScene>(bieLiu);
        judge = CJudgement::GetInstance();
        ASSERT_EQ(judge->Initialize(scene.get()), 1);
        judge->OnEnterGameOk();
        table = judge->GetTable();
    }
    void TearDown() override {
        // The referee is torn down while the scene still exists; the fixture frees the scene only
        // afterwards, so the referee's pointer to it stays valid throughout.
        CJudgement::GetInstance()->Destroy();
        CJudgement::Release();
        platform::setLogSink(nullptr);
        platform::Clock::useSystem();
    }

    // Gives a computer player exactly these cards.
    static void SetHand(NPC& npc, const std::vector<int>& cards) {
        _tagGAME_START_INFO start;
        std::memset(&start, 0, sizeof(start));
        // Fills every slot with the empty mark first, because the zeros left by memset would read
        // as twos of diamonds. The list may hold at most SK_HAND_SLOTS cards.
        QopInitChairCards(start.cards, SK_HAND_SLOTS);
        std::copy(cards.begin(), cards.end(), start.cards);
        start.chairCards = static_cast<int>(cards.size());
        npc.Ntf_GameStart(start);
    }

    static std::vector<int> Cards(const int* cards) {
        std::vector<int> out;
        // Always reads SK_HAND_SLOTS entries, so a shorter array must not be passed. Holes are
        // skipped and the rest sorted, which makes the result independent of slot order.
        for (int i = 0; i < SK_HAND_SLOTS; ++i) {
            if (cards[i] != SK_CARD_NONE) out.push_back(cards[i]);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    static _tagUNITE_TYPE Unit(const std::vector<int>& cards, int value) {
        _tagUNITE_TYPE unit = {};
        unit.type = UNITE_TYPE_COUPLE;
        unit.mask = UNITE_TYPE_COUPLE;
        // The caller states the value and it is not checked against the cards; the joker tests
        // pass 21 for small jokers and 22 for big ones.
        unit.value = value;
        QopInitChairCards(unit.cards, SK_HAND_SLOTS);
        std::copy(cards.begin(), cards.end(), unit.cards);
        unit.count = static_cast<int>(cards.size());
        return unit;
    }

    // The fixture owns the scene, while judge and table are borrowed and valid only between Bind
    // and TearDown.
    std::unique_ptr<RecordingScene> scene;
    CJudgement* judge = nullptr;
    CGameTable* table = nullptr;
};

}  // namespace offline_test
