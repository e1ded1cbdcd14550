#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/offline/NPC.h"
#include "game/offline/NpcPacing.h"
#include "game/offline/OfflineTableScene.h"
#include "tools/simulation/EventQueue.h"
#include "tools/simulation/HandModelCheck.h"

namespace sim {

// What one simulated hand leaves behind.
struct HandOutcome {
    bool finished = false;
    std::string broken;  // the first invariant the hand broke; empty when none
    int redeals = 0;
    int moves = 0;    // throws and passes
    int baoKind = 0;  // SK_BAO_...
    int geMing = 0;   // 1 when a BieLiu revolt succeeded
    int menGong = 0;  // 1 when the hand had a men gong
    int keGong = 0;   // 1 when the hand had a ke gong
    int points[5] = {};
    int places[5] = {};
    int logLines = 0;  // lines the referee, the table or the players logged
};

// The offline table scene without an engine: it takes the referee's notifications, applies
// them to chair 0's hand as the scene does, plays chair 0 with the computer-player code, and
// schedules every delay of the scene on the virtual clock (the computer players' through
// NpcPacing). While the hand runs it checks its invariants: a bound of moves, one answer to
// every request, every computer player's hand equal to the table's after every step that
// dealt, threw or passed (a step between, an exchange or the call, is seen by the next), every
// throw a unit that beats the one it follows, points that sum to zero, places 1 to 5 and dealt
// hands that partition the deck.
//
// Every record the referee sends is folded into a running FNV-1a hash; a transcript sink, when
// set, receives the hand as readable lines with card names.
class HeadlessTable : public IOfflineTableScene {
public:
    static constexpr int kMaxMoves = 1500;
    static constexpr int kMaxEvents = 20000;

    using Transcript = std::function<void(const std::string& line)>;
    // Receives how long each turn took, from the request to its answer, in nanoseconds.
    using TurnTimer = std::function<void(int64_t nanoseconds)>;

    HeadlessTable(bool bieLiu, uint64_t hash);
    ~HeadlessTable() override;

    // A session binds the referee's process-wide instance to this table (Initialize, then
    // OnEnterGameOk) for hands played one after the other, as the offline game plays them:
    // the table carries the last hand's result into the next one's tributes; chair 0's player
    // is made for the session's referee. CloseSession destroys and releases the referee.
    void OpenSession();
    void CloseSession();
    // Plays the next hand of the session.
    HandOutcome PlayHand();
    uint64_t Hash() const { return m_hash; }
    void SetTranscript(Transcript transcript) { m_transcript = std::move(transcript); }
    void SetTurnTimer(TurnTimer timer) { m_turnTimer = std::move(timer); }

    // IOfflineTableScene.
    bool IsThisBie3Room() override { return !m_bieLiu; }
    int GetHandCount() override { return m_player->GetHandCardsCount(); }
    void GetRandomNPCName(NpcNames& names, NpcSexes& sexes) override;
    int OnUpdatePlayerInfo(int userId, const std::string& name, int sex, int extra,
                           int chair) override;
    void onEnterGameOk() override {}
    void NTF_GameStart(_tagGAME_START_INFO* start) override;
    void NTF_DealOverStartBuy3(_tagBuy3* buy3) override;
    void NTF_MengGong(_tagJinGong* gong) override;
    void NTF_KeGong(_tagJinGong* gong) override;
    void NTF_CallBao(_tagCALLBAO* call) override;
    void NTF_CallBao_Bie6(_tagCALLBAO* call) override;
    void NTF_MingAn(_tagBAO_MING_AN* declaration) override;
    void NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) override;
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override;
    void NTF_CardsPass(_tagCARDS_PASS* pass) override;
    void NTF_GameWin(_tagGAME_WIN_RESULT* result) override;
    void restartGame(bool) override {}
    void menuStartCallback(void* sender) override;
    void GameStop() override;

private:
    enum class Request { None, Call, Declaration, Turn };

    void Hash(char tag, const void* record, size_t bytes);
    void Say(const std::string& line);
    void Break(const std::string& what);
    NPC* PlayerAt(int chair);

    void SayTribute(const char* name, const _tagJinGong& gong);
    void OnCallStep(_tagCALLBAO& call);
    void ScheduleDeclarations(int guard, int king);
    void StartThrow(int outcome);
    void ScheduleTurn();
    void Ask(Request request, int chair, const std::function<int()>& action);
    void Answered(Request request, int chair);
    void MovedInTurn(unsigned chairs);
    void CheckModels();
    void CheckThrow(const _tagCARDS_THROW& thrown);
    void CheckResult(const _tagGAME_WIN_RESULT& result);
    std::string Stamp() const;

    bool m_bieLiu;
    uint64_t m_hash;
    EventQueue m_events;
    HandModelCheck m_modelCheck;
    std::unique_ptr<NPC> m_player;  // chair 0, played by the computer-player code, per session
    const int* m_models[SK_CHAIRS] = {};  // each player's hand slots, as the hand began
    NpcPacing m_pacing;
    Transcript m_transcript;
    TurnTimer m_turnTimer;
    HandOutcome m_outcome;
    bool m_handRunning = false;
    bool m_sessionOpen = false;
    bool m_over = false;
    bool m_cardsMoved = false;  // a deal, throw or pass since the last check of the hands
    // The chairs (bit c: chair c) whose cards the table may have moved since the last check.
    // The table moves held cards when it deals, on an exchange, on a yield, on a throw (the
    // thrower's) and on a shut-out (the standing chair's): within a turn only the last two,
    // which the throw's record tells. Any other event may have moved every chair's.
    unsigned m_tableMoved = HandModelCheck::kEveryChair;
    static constexpr unsigned kNoTurn = ~0u;
    unsigned m_turnMoved = kNoTurn;  // what the event running moved, when it is a turn
    Request m_request = Request::None;
    int m_requestChair = -1;
    int m_answers = 0;
    int m_standingChair = -1;
    std::unique_ptr<_tagUNITE_TYPE> m_standing;
};

}  // namespace sim
