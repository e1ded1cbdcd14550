/*
 * Carries the play of a hand from one throw or pass to the next until it is won. A throw is first
 * read as a unit and compared with the standing one, then applied to the table, and only then
 * reported to the scene. Computer players enter through OnNPCThrowCards and answer from inside
 * that call by way of ThrowCards or PassCards. A winning move is reported as a move first and as a
 * result afterwards.
 */
#include <algorithm>
#include <cstring>

#include "game/offline/Judgement.h"
#include "game/rules/Qop.h"
#include "platform/base/Log.h"

int CJudgement::OnThrowCards(const _tagCARDS_THROW& thrown) {
    if (!m_table || !m_scene || !IsUnitOfTheVariant(thrown)) return 0;
    _tagCARDS_THROW copy;
    std::memcpy(&copy, &thrown, sizeof(copy));
    // Read before the table takes the throw, because ClearHand below needs the chair that was
    // standing until now.
    const int standing = m_table->GetPublicInfo()->standingChair;
    if (m_table->ThrowCards(&copy) != 0) return 0;  // the table logged why
    const int won = m_table->CalcWinOnThrow(&copy);
    if (won < 0) return 0;
    if (won) m_table->CalcPlace();
    // A chair shut out with its last card loses it to the table.
    if (copy.shutOut) ClearHand(standing);
    // The notice carries the waiting time of the chair that plays next, not of the thrower.
    if (const _tagGAME_PLAYER_INFO* next = m_table->GetPlayerInfo(copy.nextChair)) {
        copy.waitSeconds = next->throwWait;
    }
    m_scene->NTF_CardsThrow(&copy);
    if (won) OnGameWin(copy.chair, 1);
    return 1;
}

int CJudgement::ThrowCards(const _tagCARDS_THROW& thrown) {
    if (OnThrowCards(thrown)) return 1;
    const _tagGAME_PUBLIC_INFO* pub = m_table ? m_table->GetPublicInfo() : nullptr;
    // A refused follow becomes a pass so that the turn can move on. A refused lead has no standing
    // unit to pass on, so nothing is sent. The result is 0 in both cases, even if the pass was
    // accepted.
    if (pub && pub->standingChair != -1) {
        _tagCARDS_PASS pass;
        std::memset(&pass, 0, sizeof(pass));
        pass.chair = thrown.chair;
        pass.nextChair = SK_NextChair(thrown.chair);
        OnPassCards(pass);
    }
    return 0;
}

// The table reads the thrown cards as the unit the record names; a follow beats the standing
// unit by the variant's comparison. The table itself checks the turn, the count and the cards
// held.
bool CJudgement::IsUnitOfTheVariant(const _tagCARDS_THROW& thrown) const {
    const _tagGAME_PUBLIC_INFO* pub = m_table->GetPublicInfo();
    const _tagUNITE_TYPE& unit = thrown.unite;
    // A count outside 1 to SK_HAND_SLOTS is not judged here but left to the table's own count
    // check; returning early also keeps the copy below inside the array.
    if (!pub || unit.count < 1 || unit.count > SK_HAND_SLOTS) return true;
    int cards[SK_HAND_SLOTS];
    QopInitChairCards(cards, SK_HAND_SLOTS);
    std::copy(unit.cards, unit.cards + unit.count, cards);
    const bool leading = pub->standingChair == -1;
    _tagCARD_UNITE read = {};
    // The declared count and value must match what the table reads. Five cards declared with value
    // 9 but read as value 7 are refused.
    if (!m_table->GetUniteDetails(thrown.chair, cards, SK_HAND_SLOTS, read, leading ? 1 : 0,
                                  UNITE_TYPE_COUPLE) ||
        read.unites[0].count != unit.count || read.unites[0].value != unit.value) {
        platform::log("CJudgement::OnThrowCards() refused: chair %d, %d cards are no unit "
                      "of value %d",
                      thrown.chair, unit.count, unit.value);
        return false;
    }
    if (!leading && !m_table->CompareCards(pub->unite, read.unites[0])) {
        platform::log("CJudgement::OnThrowCards() refused: chair %d, %d cards do not beat "
                      "chair %d's %d",
                      thrown.chair, unit.count, pub->standingChair, pub->unite.count);
        return false;
    }
    return true;
}

int CJudgement::OnPassCards(const _tagCARDS_PASS& pass) {
    if (!m_table || !m_scene) return 0;
    // The table's OnPass puts it in the play stage whatever stage it was in: a pass outside
    // the play stage must not reach it.
    if (!(m_table->GetStatus() & SK_STATUS_THROW)) {
        platform::log("CJudgement::OnPassCards() refused: chair %d, not the play stage",
                      pass.chair);
        return 0;
    }
    _tagCARDS_PASS copy;
    std::memcpy(&copy, &pass, sizeof(copy));
    m_table->OnPass(&copy);
    const int won = m_table->CalcWinOnPass(&copy);
    if (won < 0) return 0;  // the table logged why
    if (won) m_table->CalcPlace();
    if (const _tagGAME_PLAYER_INFO* next = m_table->GetPlayerInfo(copy.nextChair)) {
        copy.waitSeconds = next->throwWait;
    }
    m_scene->NTF_CardsPass(&copy);
    if (won) OnGameWin(copy.chair, 1);
    return 1;
}

// Chair 0 has no computer player, so nothing happens for it here. The cards are copied out first
// because removing them changes the hand being read.
void CJudgement::ClearHand(int chair) {
    NPC* player = GetNPC(chair);
    if (!player) return;
    int cards[SK_HAND_SLOTS];
    const int count = player->GetHandCards(cards);
    player->RemoveCardsFromHand(cards, count);
}

void CJudgement::OnGameWin(int chair, int) {
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    std::memset(result.get(), 0, sizeof(*result));
    m_table->FillupGameWin(result.get(), sizeof(*result), chair);
    m_scene->NTF_GameWin(result.get());
    // The reset waits until the scene has been told. The pointer is tested again because a Destroy
    // call from inside the notification would have released the table.
    if (m_table) m_table->ResetMembers(0);
}

// Returns 0 when the current chair has no computer player, as on chair 0's turn. Otherwise the
// player's move has been applied and reported by the time its result comes back.
int CJudgement::OnNPCThrowCards() {
    if (!m_table) return 0;
    NPC* player = GetNPC(m_table->GetCurrentChair());
    if (!player) return 0;
    const _tagGAME_PUBLIC_INFO& pub = *m_table->GetPublicInfo();
    return player->Ntf_ThrowCards(pub.unite, pub.standingChair, pub);
}
