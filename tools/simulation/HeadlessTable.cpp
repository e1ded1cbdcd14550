/*
 * Plays offline hands by standing in for the table scene between the referee and an event queue.
 * PlayHand starts the deal and then runs queued actions until the hand is over. An action calls
 * the referee or a player; the referee's notifications come back through the NTF_ methods, which
 * hash the record, update chair 0's hand and schedule the next step after the scene's delay. Calls
 * lead to declarations, and those to turns that reschedule themselves. m_over ends the loop, set
 * either by the result or by the first broken invariant.
 */
#include "tools/simulation/HeadlessTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/offline/Judgement.h"
#include "game/rules/Qop.h"
#include "platform/base/Log.h"
#include "tools/simulation/CardNames.h"
#include "tools/simulation/RecordHash.h"

namespace sim {

namespace {

constexpr double kDealAnimation = 3.2;  // the shuffle and deal animations, then 0.2 s
constexpr double kBuy3Pause = 2.5;
constexpr double kTributePause = 3.0;

// The log sink is a plain function: the hand being played counts the lines and shows them in
// its transcript.
HeadlessTable::Transcript* g_logTranscript = nullptr;
// Both pointers are set only while PlayHand runs and are null otherwise.
int* g_logLines = nullptr;

void CountLogLine(const char* line) {
    if (g_logLines) ++*g_logLines;
    // The pointer may be set while the transcript it points to is an empty function, so both are
    // tested before the call.
    if (g_logTranscript && *g_logTranscript) (*g_logTranscript)(std::string("  log: ") + line);
}

std::string Format(const char* format, int a, int b = 0, int c = 0) {
    char text[160];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}

}  // namespace

HeadlessTable::HeadlessTable(bool bieLiu, uint64_t hash)
    : m_bieLiu(bieLiu),
      m_hash(hash),
      m_standing(std::make_unique<_tagUNITE_TYPE>()) {}

HeadlessTable::~HeadlessTable() {
    CloseSession();
}

// The hash carries on from record to record and from hand to hand, so the order of notifications
// counts as much as their bytes. The tag keeps records of different kinds apart.
void HeadlessTable::Hash(char tag, const void* record, size_t bytes) {
    m_hash = HashRecord(m_hash, tag, record, bytes);
}

void HeadlessTable::Say(const std::string& line) {
    if (m_transcript) m_transcript(Stamp() + line);
}

std::string HeadlessTable::Stamp() const {
    char stamp[24];
    std::snprintf(stamp, sizeof(stamp), "[%7.1fs] ", m_events.Now());
    return stamp;
}

// Keeps only the first failure in the outcome, though later ones still reach the transcript.
// Setting m_over does not interrupt the running action: the loop in PlayHand stops once that
// action returns, so callers with more to do must return by themselves.
void HeadlessTable::Break(const std::string& what) {
    if (m_outcome.broken.empty()) m_outcome.broken = what;
    Say("BROKEN: " + what);
    m_over = true;
}

// Chair 0's player belongs to this table; the other chairs' players come from the referee.
NPC* HeadlessTable::PlayerAt(int chair) {
    return chair == 0 ? m_player.get() : CJudgement::GetInstance()->GetNPC(chair);
}

void HeadlessTable::OpenSession() {
    if (m_sessionOpen) return;
    m_sessionOpen = true;
    CJudgement* judge = CJudgement::GetInstance();
    // Chair 0's player must exist before the referee is given this table, because GetHandCount
    // uses m_player without a null test.
    m_player = std::make_unique<NPC>(*judge, 0, nullptr, -1, -1);
    judge->Initialize(this);
    judge->OnEnterGameOk();
}

void HeadlessTable::CloseSession() {
    if (!m_sessionOpen) return;
    m_sessionOpen = false;
    // Queued actions use the referee and chair 0's player, so they go first. The player was built
    // on a reference to the referee and is therefore reset before Release. A second call does
    // nothing, which lets the destructor follow an explicit close.
    m_events.Clear();
    CJudgement::GetInstance()->Destroy();
    m_player.reset();
    CJudgement::Release();
}

HandOutcome HeadlessTable::PlayHand() {
    OpenSession();
    m_outcome = HandOutcome();
    m_over = false;
    m_handRunning = false;
    m_events.Clear();
    g_logTranscript = &m_transcript;
    // Points into m_outcome, so the outcome is reset above before logging starts, and the pointer
    // is cleared before returning.
    g_logLines = &m_outcome.logLines;
    platform::setLogSink(CountLogLine);

    m_tableMoved = HandModelCheck::kEveryChair;
    // The players live as long as the session.
    for (int chair = 0; chair < SK_CHAIRS; ++chair) m_models[chair] = PlayerAt(chair)->GetHand();
    menuStartCallback(nullptr);
    int events = 0;
    while (!m_over) {
        // kNoTurn has every bit set. An event that leaves it in place marks all chairs for reading
        // from the table again, while a turn narrows it to the chairs it moved.
        m_turnMoved = kNoTurn;
        if (!m_events.RunNext()) break;
        m_tableMoved |= m_turnMoved;
        if (++events > kMaxEvents) Break(Format("more than %d scheduled actions", kMaxEvents));
        if (!m_over && m_cardsMoved) CheckModels();
    }
    // The loop also ends when the queue runs dry. Without a result or an earlier failure, that
    // means some step scheduled no successor.
    if (!m_over) Break("the hand stalled: nothing left to do before its end");

    platform::setLogSink(nullptr);
    g_logTranscript = nullptr;
    g_logLines = nullptr;
    return m_outcome;
}

void HeadlessTable::GetRandomNPCName(NpcNames& names, NpcSexes& sexes) {
    for (int i = 0; i < kComputerPlayers; ++i) {
        names[i] = "npc" + std::to_string(i + 1);
        sexes[i] = i % 2;
    }
}

int HeadlessTable::OnUpdatePlayerInfo(int, const std::string&, int, int, int chair) {
    return chair >= 1 && chair < SK_CHAIRS ? 1 : 0;
}

void HeadlessTable::menuStartCallback(void*) {
    // PlayHand makes the first call with m_handRunning false; any later call within the same hand
    // is a redeal. Events, moves and log lines keep counting across redeals.
    if (m_handRunning) {
        ++m_outcome.redeals;
        Say("every chair yielded: dealing again");
    }
    if (m_request == Request::Call) ++m_answers;  // a redeal answers the last yield
    m_handRunning = true;
    m_standingChair = -1;
    *m_standing = {};
    CJudgement::GetInstance()->StartDealCard();
}

void HeadlessTable::GameStop() {
    // Drops the steps still waiting. The action now running is already off the queue and finishes
    // normally.
    m_events.Clear();
}

void HeadlessTable::NTF_GameStart(_tagGAME_START_INFO* start) {
    Hash('S', start, sizeof(*start));
    m_cardsMoved = true;
    m_player->Ntf_GameStart(*start);
    if (m_transcript) {
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            const NPC* player = PlayerAt(chair);
            Say(Format("chair %d is dealt %d cards: ", chair, player->GetHandCardsCount()) +
                CardNames(player->GetHand(), SK_HAND_SLOTS));
        }
    }
    // The referee is told that the deal is over only after the pause, from the queue and not from
    // inside its own notification. The exchange and tribute steps below work the same way.
    m_events.Schedule(kDealAnimation, [] {
        _tagDealOver over = {};
        CJudgement::GetInstance()->OnDealOver(over);
    });
}

void HeadlessTable::NTF_DealOverStartBuy3(_tagBuy3* buy3) {
    Hash('B', buy3, sizeof(*buy3));
    m_player->Ntf_BuyThree(*buy3);
    for (const _tagBUY3_ENTRY& entry : buy3->entries) {
        if (!entry.flag) continue;
        Say(Format("buy three: chair %d buys from chair %d", entry.buyer, entry.seller) + " " +
            CardName(entry.three) + " for " + CardName(entry.two));
    }
    m_events.Schedule(kBuy3Pause, [] {
        _tagDealOver over = {};
        CJudgement::GetInstance()->OnBuy3Over(over);
    });
}

void HeadlessTable::NTF_MengGong(_tagJinGong* gong) {
    Hash('M', gong, sizeof(*gong));
    m_player->Ntf_MengGong(*gong);
    m_outcome.menGong = 1;
    SayTribute("men gong", *gong);
    m_events.Schedule(kTributePause, [] { CJudgement::GetInstance()->OnMenGong(); });
}

void HeadlessTable::NTF_KeGong(_tagJinGong* gong) {
    Hash('K', gong, sizeof(*gong));
    m_player->Ntf_KeGong(*gong);
    m_outcome.keGong = 1;
    SayTribute("ke gong", *gong);
    m_events.Schedule(kTributePause, [] { CJudgement::GetInstance()->OnKeGong(); });
}

void HeadlessTable::SayTribute(const char* name, const _tagJinGong& gong) {
    if (!m_transcript) return;
    for (int giver = 0; giver < SK_CHAIRS; ++giver) {
        const _tagJINGONG_ENTRY& entry = gong.entries[giver];
        if (!entry.flag) continue;
        for (int k = 0; k < SK_TRIBUTE_SLOTS; ++k) {
            // A giver may fill only some of the tribute slots; each filled slot k has its own
            // receiver at the same position.
            if (entry.cards[k] == SK_CARD_NONE) continue;
            Say(std::string(name) + Format(": chair %d gives ", giver) + CardName(entry.cards[k]) +
                Format(" to chair %d", entry.receivers[k]));
        }
    }
}

void HeadlessTable::NTF_CallBao(_tagCALLBAO* call) {
    Hash('C', call, sizeof(*call));
    OnCallStep(*call);
}

void HeadlessTable::NTF_CallBao_Bie6(_tagCALLBAO* call) {
    Hash('c', call, sizeof(*call));
    OnCallStep(*call);
}

// Chair 0's hand follows the yields as the scene's does; the chair due is asked at once and
// acts after its pause.
void HeadlessTable::OnCallStep(_tagCALLBAO& call) {
    CJudgement* judge = CJudgement::GetInstance();
    if (call.kind == SK_CALL_RANGWEI) {
        Answered(Request::Call, call.prevChair);
        Say(Format("chair %d yields the throne to chair %d", call.prevChair, call.chair));
        // Bounds the count to the bundle's array before cards are read from it.
        const int handed = std::clamp(call.bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
        if (call.prevChair == 0) {
            m_player->RemoveCardsFromHand(call.bundle, handed);
            m_player->RemoveCardFromHand(SK_CARD_HUANGPAI);
        } else if (call.chair == 0 && !m_player->HasCard(SK_CARD_HUANGPAI)) {
            m_player->AddCardsToHand(call.bundle, handed);
            m_player->AddCardToHand(SK_CARD_HUANGPAI);
        }
    }
    judge->RefreshIdentity();
    m_player->UpdateIdentity();
    if (call.kind == SK_CALL_DENGJI) {
        Answered(Request::Call, call.chair);
        Say(Format("chair %d is king; the guard is chair %d", call.chair, call.prevChair) +
            ", soldier card " + CardName(call.soldierCard));
        // The king is settled, so no further call is scheduled. In this step chair is the king and
        // prevChair the guard.
        ScheduleDeclarations(call.prevChair, call.chair);
        return;
    }
    if (call.kind != SK_CALL_ENTER && call.kind != SK_CALL_RANGWEI) return;
    NPC* due = PlayerAt(call.chair);
    if (!due) return Break(Format("call step names chair %d", call.chair));
    const double delay = m_pacing.DecideCall(*due, call);
    // A negative delay means no decision was made for the chair, and there is nothing to act on
    // later.
    if (delay < 0) return Break(Format("chair %d is due but was not asked", call.chair));
    // The action runs after this method has returned, so it captures the chair by value and not
    // the reference to the record.
    const int chair = call.chair;
    m_events.Schedule(delay, [this, chair] {
        Ask(Request::Call, chair, [this] { return m_pacing.ActOnCall(); });
    });
}

void HeadlessTable::ScheduleDeclarations(int guard, int king) {
    const bool bieLiu = m_bieLiu;
    // Here the guard alone declares. In the other mode chair 0 answers unless it is king, and the
    // computer players answer too.
    if (!bieLiu) {
        m_events.Schedule(NpcPacing::kDeclareAfterDengJi, [this, guard] {
            Ask(Request::Declaration, guard,
                [this, guard] { return NpcPacing::DealNPCShowHide(false, PlayerAt(guard)); });
        });
        return;
    }
    if (king != 0) {
        // The player answers with the buttons: here the same computer-player code does.
        m_events.Schedule(NpcPacing::kDeclareAfterDengJi, [this] {
            Ask(Request::Declaration, 0, [this] { return m_player->Ntf_ShowHide(); });
        });
    }
    // Has the same delay as chair 0's answer above; equal times run in scheduling order, so chair
    // 0 answers first. Chair -1 names no particular chair, as the pacing code picks who answers.
    m_events.Schedule(NpcPacing::kDeclareAfterDengJi, [this] {
        Ask(Request::Declaration, -1, [] { return NpcPacing::DealNPCShowHide(true, nullptr); });
    });
}

void HeadlessTable::NTF_MingAn(_tagBAO_MING_AN* declaration) {
    Hash('D', declaration, sizeof(*declaration));
    Answered(Request::Declaration, declaration->chair);
    Say(Format("chair %d declares ", declaration->chair) +
        (declaration->outcome == SK_MINGAN_OPEN ? "open bao" : "hidden bao"));
    StartThrow(declaration->outcome);
}

void HeadlessTable::NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) {
    Hash('d', declaration, sizeof(*declaration));
    Answered(Request::Declaration, declaration->chair);
    static const char* const kOutcomes[] = {"?", "open bao", "hidden bao", "waits for answers",
                                            "open by ge ming"};
    // Clamped for the text only: -1 reads as "?" and 9 as the last entry. The tests below use the
    // value as received.
    const int outcome = std::clamp(declaration->outcome, 0, 4);
    Say(Format("chair %d answers: ", declaration->chair) + kOutcomes[outcome]);
    // Play does not start while answers are awaited; another answer is scheduled instead.
    if (declaration->outcome == SK_MINGAN_WAITING) {
        m_events.Schedule(NpcPacing::kNextGeMingAnswer, [this] {
            Ask(Request::Declaration, -1, [] { return NpcPacing::DealNPCShowHide(true, nullptr); });
        });
        return;
    }
    if (declaration->outcome == SK_MINGAN_OPEN_BY_GEMING) m_outcome.geMing = 1;
    StartThrow(declaration->outcome);
}

void HeadlessTable::StartThrow(int outcome) {
    m_events.Schedule(NpcPacing::ThrowStartDelay(m_bieLiu, outcome), [this] { ScheduleTurn(); });
}

// The chair to act moves one tick after its clock starts.
void HeadlessTable::ScheduleTurn() {
    m_events.Schedule(NpcPacing::kComputerTurnDelay, [this] {
        CJudgement* judge = CJudgement::GetInstance();
        // The chair is read when the action fires, not when it is scheduled, because the previous
        // turn decides who is due.
        const int chair = judge->GetTable()->GetCurrentChair();
        Ask(Request::Turn, chair, [this, judge, chair] {
            if (chair != 0) return judge->OnNPCThrowCards();
            const _tagGAME_PUBLIC_INFO& pub = *judge->GetTable()->GetPublicInfo();
            return m_player->Ntf_ThrowCards(pub.unite, pub.standingChair, pub);
        });
        // Each turn queues the next one, so exactly one chain of turns runs until the result or a
        // failure sets m_over.
        if (!m_over) ScheduleTurn();
    });
}

void HeadlessTable::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    Hash('T', thrown, sizeof(*thrown));
    m_cardsMoved = true;
    // A plain throw by chair 3 marks only bit 3, the value 8. A shut-out also takes cards from the
    // standing chair, so then every chair is marked.
    const bool one = !thrown->shutOut && CGameTable::IsChair(thrown->chair);
    MovedInTurn(one ? 1u << thrown->chair : HandModelCheck::kEveryChair);
    Answered(Request::Turn, thrown->chair);
    ++m_outcome.moves;
    if (thrown->chair == 0) m_player->RemoveCardsFromHand(thrown->unite.cards, thrown->unite.count);
    if (m_transcript) {
        Say(Format("chair %d throws ", thrown->chair) +
            CardNames(thrown->unite.cards, thrown->unite.count) +
            (thrown->place ? Format(" and goes out, place %d", thrown->place) : ""));
    }
    // Checked while m_standing still holds the unit this throw follows; it is replaced further
    // down.
    CheckThrow(*thrown);
    // m_standingChair still names the previous thrower here, the one shut out. If that is chair 0,
    // its whole hand is emptied to follow the table.
    if (thrown->shutOut && m_standingChair == 0) {
        int cards[SK_HAND_SLOTS];
        m_player->RemoveCardsFromHand(cards, m_player->GetHandCards(cards));
    }
    if (thrown->shutOut && m_transcript) {
        Say(Format("chair %d is shut out, place %d", m_standingChair, thrown->shutPlace));
    }
    m_standingChair = thrown->chair;
    *m_standing = thrown->unite;
    if (m_outcome.moves > kMaxMoves) return Break(Format("more than %d moves", kMaxMoves));
}

void HeadlessTable::NTF_CardsPass(_tagCARDS_PASS* pass) {
    Hash('P', pass, sizeof(*pass));
    m_cardsMoved = true;
    // A pass moves no cards, so no table hand needs reading for it, but m_cardsMoved still has the
    // models compared.
    MovedInTurn(0);
    Answered(Request::Turn, pass->chair);
    ++m_outcome.moves;
    if (m_transcript) {
        Say(Format("chair %d passes", pass->chair) +
            (pass->roundOver ? Format("; chair %d leads", pass->nextChair) : ""));
    }
    // With the round over, the next throw leads and has no unit to beat.
    if (pass->roundOver) {
        m_standingChair = -1;
        *m_standing = {};
    }
    if (m_outcome.moves > kMaxMoves) return Break(Format("more than %d moves", kMaxMoves));
}

void HeadlessTable::NTF_GameWin(_tagGAME_WIN_RESULT* result) {
    Hash('W', result, sizeof(*result));
    // Stops both the loop in PlayHand and the chain of turns.
    m_over = true;
    // Says only that a result arrived. Break leaves it alone, so a hand can be finished and broken
    // at once.
    m_outcome.finished = true;
    m_outcome.baoKind = result->baoKind;
    std::copy(result->gameWin.points, result->gameWin.points + SK_CHAIRS, m_outcome.points);
    std::copy(result->places, result->places + SK_CHAIRS, m_outcome.places);
    std::string line = "result: places";
    for (int chair = 0; chair < SK_CHAIRS; ++chair)
        line += " " + std::to_string(result->places[chair]);
    line += ", points";
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        line += " " + std::to_string(result->gameWin.points[chair]);
    }
    Say(line);
    CheckResult(*result);
}

}  // namespace sim
