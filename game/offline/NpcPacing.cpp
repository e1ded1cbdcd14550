/*
 * Holds one computer player's answer to a call between asking and acting: DecideCall stores the
 * player with its answer and returns the delay, and ActOnCall later carries that answer out. The
 * static functions keep no state.
 */
#include "game/offline/NpcPacing.h"

#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"

double NpcPacing::ThrowStartDelay(bool bieLiu, int outcome) {
    if (bieLiu) return outcome == SK_MINGAN_HIDDEN ? 1.0 : 1.2;
    return outcome == SK_MINGAN_OPEN ? 1.0 : 0.5;
}

double NpcPacing::DecideCall(NPC& player, const _tagCALLBAO& record) {
    if (record.chair != player.GetChair()) {
        m_player = nullptr;
        return -1.0;
    }
    m_player = &player;
    m_takes = player.Ntf_CallBodyGuard(record) != 0;
    return m_takes ? kTakeThroneDelay : kYieldDelay;
}

int NpcPacing::ActOnCall() {
    NPC* player = m_player;
    if (!player) return 0;
    // Cleared before the player acts, because its step can lead to the next DecideCall, whose
    // pending player must survive.
    m_player = nullptr;
    return m_takes ? player->BeKing() : player->GiveUpBeKing();
}

int NpcPacing::PendingChair() const {
    return m_player ? m_player->GetChair() : -1;
}

int NpcPacing::DealNPCShowHide(bool bieLiu, NPC* guard) {
    if (bieLiu) return CJudgement::GetInstance()->ProcessNPCGeMing();
    return guard ? guard->Ntf_ShowHide() : 0;
}
