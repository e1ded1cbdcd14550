/*
 * Runs one card table with the offline referee behind it and one client at chair 0. Client calls
 * check that chair 0 owes that answer, pass it to the referee and then pump the event queue; the
 * referee calls back through the NTF_ methods, which send the notice, update the model of chair
 * 0's hand and either owe chair 0 the next stage or schedule a computer player's step. due_ holds
 * the single stage chair 0 is asked for, and dueToken_ makes older time-outs void. enter() must
 * come before any hand; startHand() sees to that itself.
 */
#include "tests/peers/game/PeerTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/offline/Judgement.h"
#include "platform/base/Log.h"
#include "tools/simulation/CardNames.h"

namespace peers {

namespace {

// Counted within one run of pump(), not over the whole hand: the count starts again whenever the
// client's answer sets the queue going.
constexpr int kMaxTurnsAHand = 3000;  // a hand that takes more has stalled
constexpr unsigned kSelectionTypes = 0x81767;  // the unit types a player may throw

enum NoticeId {
    kGameStart = 211040,
    kGameWin = 211080,
    kCardsThrow = 221170,
    kCardsPass = 223100,
    kBuy3 = 19840341,
    kCallBao = 19840343,
    kMingAn = 19840344,
    kMenGong = 19840345,
    kKeGong = 19840346,
};

CJudgement* judge() {
    return CJudgement::GetInstance();
}

// Text beyond 159 characters is cut. A pattern with a single number ignores b, so callers may
// leave it out.
std::string format(const char* pattern, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

PeerTable::PeerTable(bool bieLiu, double seatTimeout)
    : bieLiu_(bieLiu), seatTimeout_(seatTimeout) {}

// A table that was never entered has not initialised the referee, so there is nothing to take
// down.
PeerTable::~PeerTable() {
    if (!opened_) return;
    judge()->Destroy();
    CJudgement::Release();
}

void PeerTable::say(const std::string& line) {
    if (hooks_.say) hooks_.say(line);
}

// Later calls do nothing, so it can stand in front of every start. The model of chair 0's hand is
// made before the referee is given this scene, because the notices use player_ without a null
// check.
void PeerTable::enter() {
    if (opened_) return;
    opened_ = true;
    player_ = std::make_unique<NPC>(*judge(), 0, nullptr, -1, -1);
    judge()->Initialize(this);
    judge()->OnEnterGameOk();
}

// Before enter() the image is all zero bytes but has its full size, so the client can read it
// either way.
std::string PeerTable::tableImage() {
    _tagGAME_TABLE_INFO image;
    std::memset(&image, 0, sizeof image);
    if (opened_ && judge()->GetTable()) {
        image = *judge()->GetTable()->GetTableInfo();
        judge()->GetTable()->FillupGameStart(&image.start, sizeof image.start, 0, 0);
        // The peer's own count replaces the referee's. With two hands finished it gives 3 while
        // the third runs and 2 between hands.
        image.start.boutCount = bouts_ + (handRunning_ ? 1 : 0);
    }
    return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

std::string PeerTable::checkCards() {
    _tagCHECK_CARD check;
    // Entries that stay unused must read as "no card", so all are filled in before the held cards
    // are packed in from the front.
    for (_tagCHECK_CARD_ENTRY& entry : check.entries) entry = {SK_CARD_NONE, 0, SK_CARD_NONE};
    if (opened_ && judge()->GetTable()) {
        int filled = 0;
        for (const SkCardEntry& card : judge()->GetTable()->GetPublicInfo()->cards) {
            if (card.status != SK_CARD_IN_HAND) continue;
            check.entries[filled++] = {card.id, 0, card.chair};
        }
    }
    return std::string(reinterpret_cast<const char*>(&check), sizeof check);
}

void PeerTable::GetRandomNPCName(NpcNames& names, NpcSexes& sexes) {
    for (int i = 0; i < kComputerPlayers; ++i) {
        names[i] = "npc" + std::to_string(i + 1);
        sexes[i] = i % 2;
    }
}

int PeerTable::OnUpdatePlayerInfo(int, const std::string&, int, int, int chair) {
    return chair >= 1 && chair < SK_CHAIRS ? 1 : 0;
}

// --- chair 0's dues ----------------------------------------------------------------------------

// A seat time-out of 0 plays chair 0 on the virtual clock, as the computer players are
// played; a longer one waits for the client in real time.
void PeerTable::owe(Due due) {
    // A negative time-out takes neither branch: chair 0 then waits until the client answers. The
    // new token makes any time-out still running for an earlier due harmless when it fires.
    // Nothing is pumped here, so with a time-out of 0 the seat is played once a caller pumps.
    due_ = due;
    int token = ++dueToken_;
    if (seatTimeout_ == 0) {
        events_.Schedule(0, [this, token] { playSeat(token); });
    } else if (seatTimeout_ > 0 && hooks_.after) {
        hooks_.after(seatTimeout_, [this, token] { playSeat(token); });
    }
}

// Owing the same stage again draws a new token, so the wait begun for the previous client no
// longer counts.
void PeerTable::rearmSeat() {
    if (due_ == Due::kNothing) return;
    owe(due_);
    pump();
}

// Tells whether the answer is the one awaited, and takes the due away if so. A late, repeated or
// premature answer leaves the state alone. The token stays: a time-out that fires afterwards finds
// kNothing, or a newer token.
bool PeerTable::settle(Due due) {
    if (due_ != due) return false;
    due_ = Due::kNothing;
    return true;
}

void PeerTable::pump() {
    // Actions run from the queue can end in pump() again, as playSeat() does. The inner call
    // returns at once and the outer loop picks up whatever was scheduled, so events never nest.
    if (pumping_) return;
    pumping_ = true;
    int turns = 0;
    while (events_.RunNext()) {
        if (++turns > kMaxTurnsAHand) {
            platform::log("game_peer: the hand stalled after %d steps", turns);
            // Emptying the queue is what ends the loop: the 3001st step trips the limit and
            // RunNext() then finds nothing.
            events_.Clear();
        }
    }
    pumping_ = false;
}

// The client let chair 0's stage wait: the computer-player code answers for it.
void PeerTable::playSeat(int token) {
    if (token != dueToken_ || due_ == Due::kNothing) return;
    Due due = due_;
    // Cleared before the referee is called, since the call can owe the next stage at once and
    // clearing it afterwards would wipe that out.
    due_ = Due::kNothing;
    say("chair 0 waited too long: the computer plays it");
    _tagDealOver over = {};
    switch (due) {
        case Due::kDealOver: judge()->OnDealOver(over); break;
        case Due::kBuy3Over: judge()->OnBuy3Over(over); break;
        case Due::kMenGong: judge()->OnMenGong(); break;
        case Due::kKeGong: judge()->OnKeGong(); break;
        case Due::kCall:
            // lastCall_ is the step that asked chair 0. The decision stays inside seatPacing_
            // between the two calls, which is why chair 0 has a pacing object apart from the
            // computer players'. A negative delay means there is nothing to act on.
            if (seatPacing_.DecideCall(*player_, lastCall_) >= 0) seatPacing_.ActOnCall();
            break;
        case Due::kDeclaration: player_->Ntf_ShowHide(); break;
        case Due::kTurn: {
            const _tagGAME_PUBLIC_INFO& pub = *judge()->GetTable()->GetPublicInfo();
            player_->Ntf_ThrowCards(pub.unite, pub.standingChair, pub);
            // The throw and pass notices schedule no turn, so the chain has to be taken up again
            // here, unless the move ended the hand or already left chair 0 something to do.
            if (handRunning_ && due_ == Due::kNothing) scheduleTurn(NpcPacing::kComputerTurnDelay);
            break;
        }
        case Due::kNothing: break;
    }
    pump();
}

// --- what the client sends -----------------------------------------------------------------

void PeerTable::startHand() {
    enter();
    // A start during a hand must stop here: menuStartCallback() takes a call in a running hand as
    // the referee's redeal and would end it.
    if (handRunning_) return;
    menuStartCallback(nullptr);
    pump();
}

bool PeerTable::dealOver() {
    // Settled before the referee is told, because OnDealOver() can bring on the next notice, which
    // owes a stage of its own. The three methods below follow the same order.
    if (!settle(Due::kDealOver)) return false;
    _tagDealOver over = {};
    judge()->OnDealOver(over);
    pump();
    return true;
}

bool PeerTable::buy3Over() {
    if (!settle(Due::kBuy3Over)) return false;
    _tagDealOver over = {};
    judge()->OnBuy3Over(over);
    pump();
    return true;
}

bool PeerTable::menGongOver() {
    if (!settle(Due::kMenGong)) return false;
    judge()->OnMenGong();
    pump();
    return true;
}

bool PeerTable::keGongOver() {
    if (!settle(Due::kKeGong)) return false;
    judge()->OnKeGong();
    pump();
    return true;
}

bool PeerTable::call(_tagCALLBAO step) {
    if (step.chair != 0 || !settle(Due::kCall)) return false;
    // When the last chair yields, the referee calls menuStartCallback(), and endByRedeal() raises
    // bouts_ before OnCallBodyGuard() returns. Without the comparison a refused-looking return
    // would owe a call in a hand that is over.
    const int bouts = bouts_;
    bool taken = judge()->OnCallBodyGuard(step) || bouts_ != bouts;  // a yield may end the hand
    if (!taken) owe(Due::kCall);
    pump();
    return taken;
}

// The client's time-out answer to ge ming has words of its own (0 = 2, 5 = 100, 6 = 2); the
// server reads it as a no.
bool PeerTable::declare(_tagBAO_MING_AN declaration) {
    if (declaration.chair != 0 || !settle(Due::kDeclaration)) return false;
    if (declaration.isGeMing == 0 && declaration.outcome == 2 && declaration.yesChairs[0] == 100) {
        declaration = _tagBAO_MING_AN{};
        declaration.isGeMing = 1;
        declaration.geMing = 2;
    }
    bool taken = judge()->OnShowHide(declaration) != 0;
    // A refused declaration leaves chair 0 asked as before, but with its time-out started afresh.
    if (!taken) owe(Due::kDeclaration);
    pump();
    return taken;
}

// The table reads the client's cards as a unit itself, and it must beat the standing one: the
// referee takes the unit a request names on trust.
bool PeerTable::judgeUnit(_tagCARDS_THROW& thrown) {
    CGameTable* table = judge()->GetTable();
    const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    const int count = thrown.unite.count;
    // The count comes from the client and is used later as a length, so it must lie within a hand
    // before anything reads the cards.
    if (count < 1 || count > SK_HAND_SLOTS) return false;
    const bool leading = pub.standingChair == -1;
    _tagCARD_UNITE candidates = {};
    if (!table->GetUniteDetails(0, thrown.unite.cards, SK_HAND_SLOTS, candidates, leading ? 1 : 0,
                                kSelectionTypes)) {
        return false;
    }
    // When leading, the best reading of the cards is enough; otherwise the choice is made against
    // the unit on the table.
    bool best = leading ? table->GetBestUnitType(candidates)
                        : table->GetBestUnitType(pub.unite, candidates);
    // If no best type is found against the standing unit, the first reading is still compared with
    // it directly, and only that one is kept.
    if (!best && !leading && candidates.count >= 1) {
        best = table->CompareCards(pub.unite, candidates.unites[0]);
        candidates.count = 1;
    }
    // The unit must use exactly as many cards as were sent: five cards of which only four form the
    // unit are refused.
    if (!best || candidates.count < 1 || candidates.unites[0].count != count) return false;
    // The table's reading replaces the client's, so the type and values the client named never
    // reach the referee.
    thrown.unite = candidates.unites[0];
    return true;
}

bool PeerTable::throwCards(_tagCARDS_THROW thrown) {
    // The due is only looked at here, not settled. A refused throw or pass leaves chair 0 on turn
    // with its time-out still running, and the client may try again.
    if (thrown.chair != 0 || due_ != Due::kTurn) return false;
    if (!judgeUnit(thrown)) {
        say("chair 0's cards are no unit that may be thrown now");
        return false;
    }
    return playTurn(judge()->OnThrowCards(thrown));
}

bool PeerTable::passCards(const _tagCARDS_PASS& pass) {
    if (pass.chair != 0 || due_ != Due::kTurn) return false;
    return playTurn(judge()->OnPassCards(pass));
}

// Chair 0's move was made (or refused): the next chair's turn follows.
bool PeerTable::playTurn(int accepted) {
    if (!accepted) return false;
    due_ = Due::kNothing;
    // A move that ends the hand has already gone through NTF_GameWin, which cleared handRunning_,
    // so no turn follows it.
    if (handRunning_) scheduleTurn(NpcPacing::kComputerTurnDelay);
    pump();
    return true;
}

// --- the referee's notices ---------------------------------------------------------------------

void PeerTable::menuStartCallback(void*) {
    if (handRunning_) return endByRedeal();
    handRunning_ = true;
    due_ = Due::kNothing;
    standingChair_ = -1;
    judge()->StartDealCard();
}

// Every chair yielded. The referee would deal again at once; the game server tells the table
// the call's last step (chong kai) and ends the hand with a result whose end code says so. The
// next start request deals the new hand.
void PeerTable::endByRedeal() {
    CGameTable* table = judge()->GetTable();
    // A copy, so the call's last step stays the same through the notices and the result built from
    // it.
    const _tagCALLBAO call = table->GetCallRecord();
    send(kCallBao, call);
    say(format("chair %d yields too: every chair yielded, the hand ends", call.prevChair));
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    std::memset(result.get(), 0, sizeof *result);
    table->FillupGameWin(result.get(), sizeof *result, call.chair);
    NTF_GameWin(result.get());
}

void PeerTable::NTF_GameStart(_tagGAME_START_INFO* start) {
    player_->Ntf_GameStart(*start);
    say(format("hand %d starts; chair 0 is dealt: ", bouts_ + 1) +
        sim::CardNames(start->cards, SK_HAND_SLOTS));
    for (int chair = 1; chair < SK_CHAIRS; ++chair) {
        const NPC* npc = judge()->GetNPC(chair);
        if (npc) say(format("chair %d is dealt: ", chair) + sim::CardNames(npc->GetHand(), SK_HAND_SLOTS));
    }
    // The count is changed in a copy, leaving the referee's own record as it was.
    _tagGAME_START_INFO notice = *start;
    notice.boutCount = bouts_ + 1;  // the server counts the hands of its table
    send(kGameStart, notice);
    owe(Due::kDealOver);
}

void PeerTable::NTF_DealOverStartBuy3(_tagBuy3* buy3) {
    player_->Ntf_BuyThree(*buy3);
    for (const _tagBUY3_ENTRY& entry : buy3->entries) {
        if (!entry.flag) continue;
        say(format("buy three: chair %d buys from chair %d ", entry.buyer, entry.seller) +
            sim::CardName(entry.three) + " for " + sim::CardName(entry.two));
    }
    send(kBuy3, *buy3);
    owe(Due::kBuy3Over);
}

void PeerTable::NTF_MengGong(_tagJinGong* gong) {
    player_->Ntf_MengGong(*gong);
    sayTribute("men gong", *gong);
    send(kMenGong, *gong);
    owe(Due::kMenGong);
}

void PeerTable::NTF_KeGong(_tagJinGong* gong) {
    player_->Ntf_KeGong(*gong);
    sayTribute("ke gong", *gong);
    send(kKeGong, *gong);
    owe(Due::kKeGong);
}

void PeerTable::sayTribute(const char* name, const _tagJinGong& gong) {
    for (int giver = 0; giver < SK_CHAIRS; ++giver) {
        const _tagJINGONG_ENTRY& entry = gong.entries[giver];
        if (!entry.flag) continue;
        for (int k = 0; k < SK_TRIBUTE_SLOTS; ++k) {
            if (entry.cards[k] == SK_CARD_NONE) continue;
            say(std::string(name) + format(": chair %d gives ", giver) + sim::CardName(entry.cards[k]) +
                format(" to chair %d", entry.receivers[k]));
        }
    }
}

// Chair 0's hand follows the yields; the chair due is asked (chair 0: the client).
void PeerTable::onCallStep(const _tagCALLBAO& call) {
    send(kCallBao, call);
    if (call.kind == SK_CALL_RANGWEI) {
        // The count is used as an array length below, so it is held to the slots the bundle has.
        const int handed = std::clamp(call.bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
        say(format("chair %d yields the throne to chair %d, handing ", call.prevChair, call.chair) +
            sim::CardNames(call.bundle, handed));
        if (call.prevChair == 0) {
            player_->RemoveCardsFromHand(call.bundle, handed);
            player_->RemoveCardFromHand(SK_CARD_HUANGPAI);
        } else if (call.chair == 0 && !player_->HasCard(SK_CARD_HUANGPAI)) {
            player_->AddCardsToHand(call.bundle, handed);
            player_->AddCardToHand(SK_CARD_HUANGPAI);
        }
    }
    // Identities are worked out after the cards have moved, since the yield changes who holds
    // them.
    judge()->RefreshIdentity();
    player_->UpdateIdentity();
    if (call.kind == SK_CALL_DENGJI) {
        say(format("chair %d is king; the guard is chair %d", call.chair, call.prevChair));
        scheduleDeclarations(call.prevChair, call.chair);
        return;
    }
    if (call.kind != SK_CALL_ENTER && call.kind != SK_CALL_RANGWEI) return;
    if (call.chair == 0) {
        lastCall_ = call;
        return owe(Due::kCall);
    }
    NPC* due = judge()->GetNPC(call.chair);
    if (!due) return;
    const double delay = pacing_.DecideCall(*due, call);
    // The decision waits in pacing_ until the event acts on it. A negative delay schedules
    // nothing.
    if (delay >= 0) events_.Schedule(delay, [this] { pacing_.ActOnCall(); });
}

// Without bieLiu_ only the guard declares. With it, chair 0 is asked unless it is king, while the
// computer players' answers start at the same moment on the virtual clock.
void PeerTable::scheduleDeclarations(int guard, int king) {
    if (!bieLiu_) {
        events_.Schedule(NpcPacing::kDeclareAfterDengJi, [this, guard] {
            if (guard == 0) return owe(Due::kDeclaration);
            NpcPacing::DealNPCShowHide(false, judge()->GetNPC(guard));
        });
        return;
    }
    if (king != 0) {
        events_.Schedule(NpcPacing::kDeclareAfterDengJi, [this] { owe(Due::kDeclaration); });
    }
    events_.Schedule(NpcPacing::kDeclareAfterDengJi,
                     [] { NpcPacing::DealNPCShowHide(true, nullptr); });
}

void PeerTable::NTF_MingAn(_tagBAO_MING_AN* declaration) {
    send(kMingAn, *declaration);
    say(format("chair %d declares ", declaration->chair) +
        (declaration->outcome == SK_MINGAN_OPEN ? "open bao" : "hidden bao"));
    settle(Due::kDeclaration);
    events_.Schedule(NpcPacing::ThrowStartDelay(false, declaration->outcome),
                     [this] { scheduleTurn(0); });
}

void PeerTable::NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) {
    send(kMingAn, *declaration);
    static const char* const kOutcomes[] = {"?", "open bao", "hidden bao", "waits for answers",
                                            "open by ge ming"};
    say(format("chair %d answers: ", declaration->chair) +
        kOutcomes[std::clamp(declaration->outcome, 0, 4)]);
    if (declaration->outcome == SK_MINGAN_WAITING) {
        // Chair 0's due is left standing here: it may still answer while the computer players give
        // theirs one at a time.
        events_.Schedule(NpcPacing::kNextGeMingAnswer,
                         [] { NpcPacing::DealNPCShowHide(true, nullptr); });
        return;
    }
    settle(Due::kDeclaration);  // the outcome no longer waits for chair 0's answer
    events_.Schedule(NpcPacing::ThrowStartDelay(true, declaration->outcome),
                     [this] { scheduleTurn(0); });
}

// The chair to act moves one tick after its clock starts; chair 0 waits for the client.
void PeerTable::scheduleTurn(double delay) {
    events_.Schedule(delay + NpcPacing::kComputerTurnDelay, [this] {
        // The hand can end between scheduling and running. If chair 0 is already on turn, asking
        // again would only restart its time-out.
        if (!handRunning_ || due_ == Due::kTurn) return;
        const int chair = judge()->GetTable()->GetCurrentChair();
        if (chair == 0) return owe(Due::kTurn);
        judge()->OnNPCThrowCards();
        // Computer turns keep themselves going: each schedules the next until the hand ends or
        // chair 0 is due. From there playTurn() or playSeat() takes the chain up again.
        if (handRunning_) scheduleTurn(0);
    });
}

void PeerTable::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    send(kCardsThrow, *thrown);
    if (thrown->chair == 0) player_->RemoveCardsFromHand(thrown->unite.cards, thrown->unite.count);
    say(format("chair %d throws ", thrown->chair) +
        sim::CardNames(thrown->unite.cards, thrown->unite.count) +
        (thrown->place ? format(" and goes out, place %d", thrown->place) : ""));
    // The chair shut out is the one whose unit was standing before this throw. When that is chair
    // 0, the cards left in its model are removed as well.
    if (thrown->shutOut && standingChair_ == 0) {
        int cards[SK_HAND_SLOTS];
        player_->RemoveCardsFromHand(cards, player_->GetHandCards(cards));
    }
    if (thrown->shutOut) {
        say(format("chair %d is shut out, place %d", standingChair_, thrown->shutPlace));
    }
    // Must come last: the lines above still need the previous standing chair.
    standingChair_ = thrown->chair;
}

void PeerTable::NTF_CardsPass(_tagCARDS_PASS* pass) {
    send(kCardsPass, *pass);
    say(format("chair %d passes", pass->chair) +
        (pass->roundOver ? format("; chair %d leads", pass->nextChair) : ""));
    if (pass->roundOver) standingChair_ = -1;
}

// Ends a hand, whether it was played out or every chair yielded. The number is written before
// bouts_ rises, so the first result carries 1.
void PeerTable::NTF_GameWin(_tagGAME_WIN_RESULT* result) {
    result->gameWin.boutCount = bouts_ + 1;
    send(kGameWin, *result);
    handRunning_ = false;
    due_ = Due::kNothing;
    // Clearing the queue drops events on the virtual clock only. A real-time wait handed to
    // hooks_.after still fires, and the new token makes it do nothing.
    ++dueToken_;
    ++bouts_;
    events_.Clear();
    std::string line = "result: places";
    for (int chair = 0; chair < SK_CHAIRS; ++chair) line += " " + std::to_string(result->places[chair]);
    line += ", points";
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        line += " " + std::to_string(result->gameWin.points[chair]);
    }
    say(line);
}

}  // namespace peers
