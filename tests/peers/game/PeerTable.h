#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/offline/NPC.h"
#include "game/offline/NpcPacing.h"
#include "game/offline/OfflineTableScene.h"
#include "tools/simulation/EventQueue.h"

namespace peers {

// The scene's side of the offline referee, for the stand-in game server: it takes the
// referee's notifications, hands each to the client as the game server's notice, paces the
// computer players (chairs 1 to 4) on a virtual clock and waits for the client wherever
// chair 0 is due. When the client lets a stage wait longer than the seat time-out, chair 0 is
// played with the computer-player code, which a model of chair 0's hand keeps in step. Where
// the referee deals again at once because every chair yielded, the table speaks as the game
// server: the chong kai step and a result of its own end the hand, and the next start deals.
//
// One per process (the referee is process-wide). Runs on the peer's thread only.
class PeerTable : public IOfflineTableScene {
public:
    // What chair 0 owes the table.
    enum class Due { kNothing, kDealOver, kBuy3Over, kMenGong, kKeGong, kCall, kDeclaration, kTurn };

    struct Hooks {
        // A notice to the client: its id and payload.
        std::function<void(int id, const std::string& payload)> notify;
        // Runs the action after this many seconds of real time (while the client is there).
        std::function<void(double seconds, std::function<void()> action)> after;
        // One line of the transcript (with --verbose).
        std::function<void(const std::string& line)> say;
    };

    PeerTable(bool bieLiu, double seatTimeout);
    ~PeerTable() override;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // The table is made when the first client enters; a hand runs between start and result.
    void enter();
    bool handRunning() const { return handRunning_; }
    int bouts() const { return bouts_; }
    Due due() const { return due_; }
    // Chair 0's image of the table: the public part and chair 0's start record.
    std::string tableImage();
    // The card check: every card in a hand with its holder.
    std::string checkCards();

    // What the client sends for chair 0; false when the table refuses it.
    void startHand();
    bool dealOver();
    bool buy3Over();
    bool menGongOver();
    bool keGongOver();
    bool call(_tagCALLBAO step);
    bool declare(_tagBAO_MING_AN declaration);
    bool throwCards(_tagCARDS_THROW thrown);
    bool passCards(const _tagCARDS_PASS& pass);
    // A new client arrived while chair 0 was due: its wait starts again.
    void rearmSeat();

    // IOfflineTableScene.
    bool IsThisBie3Room() override { return !bieLiu_; }
    int GetHandCount() override { return player_ ? player_->GetHandCardsCount() : 0; }
    void GetRandomNPCName(NpcNames& names, NpcSexes& sexes) override;
    int OnUpdatePlayerInfo(int, const std::string&, int, int, int chair) override;
    void onEnterGameOk() override {}
    void NTF_GameStart(_tagGAME_START_INFO* start) override;
    void NTF_DealOverStartBuy3(_tagBuy3* buy3) override;
    void NTF_MengGong(_tagJinGong* gong) override;
    void NTF_KeGong(_tagJinGong* gong) override;
    void NTF_CallBao(_tagCALLBAO* call) override { onCallStep(*call); }
    void NTF_CallBao_Bie6(_tagCALLBAO* call) override { onCallStep(*call); }
    void NTF_MingAn(_tagBAO_MING_AN* declaration) override;
    void NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) override;
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override;
    void NTF_CardsPass(_tagCARDS_PASS* pass) override;
    void NTF_GameWin(_tagGAME_WIN_RESULT* result) override;
    void restartGame(bool) override {}
    void menuStartCallback(void*) override;
    void GameStop() override { events_.Clear(); }

private:
    template <class Record>
    void send(int id, const Record& record) {
        if (hooks_.notify) {
            hooks_.notify(id, std::string(reinterpret_cast<const char*>(&record), sizeof record));
        }
    }
    void say(const std::string& line);
    void owe(Due due);
    bool settle(Due due);
    void playSeat(int token);
    void pump();
    bool judgeUnit(_tagCARDS_THROW& thrown);
    bool playTurn(int accepted);
    void onCallStep(const _tagCALLBAO& call);
    void endByRedeal();
    void sayTribute(const char* name, const _tagJinGong& gong);
    void scheduleDeclarations(int guard, int king);
    void scheduleTurn(double delay);

    bool bieLiu_;
    double seatTimeout_;  // negative: chair 0 waits for the client for ever
    Hooks hooks_;
    sim::EventQueue events_;
    std::unique_ptr<NPC> player_;  // chair 0's hand, kept in step with the table (made on entering)
    NpcPacing pacing_;   // the computer players' call decisions
    NpcPacing seatPacing_;
    bool opened_ = false;
    bool handRunning_ = false;
    bool pumping_ = false;
    int bouts_ = 0;
    Due due_ = Due::kNothing;
    int dueToken_ = 0;
    int standingChair_ = -1;
    _tagCALLBAO lastCall_{};
};

}  // namespace peers
