/*
 * Runs the phases of an offline hand up to the play, between the rule table, the computer players
 * and the scene. Each phase step asks the table whether the next stage is due, passes a copy of
 * the table's record to the computer players where their hands change, and tells the scene last.
 * Initialize must succeed before a hand can be dealt; after Destroy the phase steps find no table
 * and do nothing. The call and declaration steps also keep the cursor and the last answer that
 * ProcessNPCGeMing uses to ask the players in turn.
 */
#include "game/offline/Judgement.h"

#include <cstring>

#include "platform/base/Log.h"

namespace {

CJudgement* g_instance = nullptr;

constexpr int kFirstComputerChair = 1;

}  // namespace

CJudgement* CJudgement::GetInstance() {
    if (!g_instance) g_instance = new CJudgement();
    return g_instance;
}

// Pointers from earlier GetInstance calls dangle after this. The next GetInstance makes a new
// referee, which needs Initialize again.
void CJudgement::Release() {
    delete g_instance;
    g_instance = nullptr;
}

// Returns 0 for a null scene, and 1 once the table and players are built. Calling it again
// replaces both.
int CJudgement::Initialize(IOfflineTableScene* scene) {
    m_scene = scene;
    if (!m_scene) return 0;
    m_table = std::make_unique<CGameTable>(
        0, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0, nullptr, 30, 4, 2, 3, 0, 1, SK_GetCardIndex,
        SK_GetCardShape, SK_GetCardValue, SK_GetCardScore, SK_GetCardPRI, SK_GetIndexPRI);
    m_table->SetRoomOptions(m_scene->IsThisBie3Room() ? 0 : CGameTable::kRoomBieLiu);
    m_table->CreateGameRuleManager();
    m_table->ResetMembers(1);
    m_players.clear();
    for (int chair = kFirstComputerChair; chair < SK_CHAIRS; ++chair) {
        m_players.push_back(std::make_unique<NPC>(*this, chair, nullptr, -1, -1));
    }
    m_declared = false;
    m_geMingCursor = kGeMingCursorStart;
    m_dealSerial = 0;
    return 1;
}

void CJudgement::OnEnterGameOk() {
    if (!m_table || !m_scene) return;
    m_table->ResetMembers(1);
    IOfflineTableScene::NpcNames names;
    IOfflineTableScene::NpcSexes sexes = {};
    m_scene->GetRandomNPCName(names, sexes);
    for (int chair = kFirstComputerChair; chair < SK_CHAIRS; ++chair) {
        // names and sexes have no entry for chair 0, so chair 1 reads index 0 and chair 4 reads
        // index 3.
        m_scene->OnUpdatePlayerInfo(chair, names[chair - 1], sexes[chair - 1], 0, chair);
    }
    m_scene->onEnterGameOk();
}

void CJudgement::Destroy() {
    m_table.reset();
    m_players.clear();
}

// The serial goes up and the last answer is cleared before anyone sees the new cards. The computer
// players get their records before the scene, so a scene that acts from inside its notification
// finds their hands already dealt.
int CJudgement::StartDealCard() {
    if (!m_table || !m_scene) return 0;
    m_declared = false;
    m_lastDeclaration = SK_MINGAN_REFUSED;
    ++m_dealSerial;
    m_table->StartDeal();
    _tagGAME_START_INFO starts[SK_CHAIRS];
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        std::memset(&starts[chair], 0, sizeof(starts[chair]));
        m_table->FillupGameStart(&starts[chair], sizeof(starts[chair]), chair, 0);
    }
    for (auto& player : m_players) player->Ntf_GameStart(starts[player->GetChair()]);
    m_scene->NTF_GameStart(&starts[0]);
    return 1;
}

// BieLiu has no exchanges and goes straight to the call. The return value is 1 on every path, so
// it does not tell whether the phase moved on.
int CJudgement::OnDealOver(_tagDealOver&) {
    if (!m_table) return 1;
    if (m_table->IsThisBie6Room()) {
        if (m_table->CalcDengJi()) OpenCallStage();
        return 1;
    }
    if (!m_table->CalcBuy3()) return 1;
    m_table->GetBuy3Data();
    _tagBuy3 buy3 = m_table->GetBuy3Record();
    for (auto& player : m_players) player->Ntf_BuyThree(buy3);
    m_scene->NTF_DealOverStartBuy3(&buy3);
    return 1;
}

// The first stage the table finds due is started and the later checks are not run: men gong, then
// ke gong, then the call. A repeated callback is stopped by the buy-three status bit.
int CJudgement::OnBuy3Over(_tagDealOver&) {
    if (!m_table || !(m_table->GetStatus() & SK_STATUS_BUY3)) return 1;
    if (m_table->CalcMenGong()) {
        StartMenGong();
    } else if (m_table->CalcKeGong()) {
        StartKeGong();
    } else if (m_table->CalcDengJi()) {
        OpenCallStage();
    }
    return 1;
}

int CJudgement::OnMenGong() {
    if (!m_table || !(m_table->GetStatus() & SK_STATUS_MENGONG)) return 1;
    if (m_table->CalcKeGong()) {
        StartKeGong();
    } else if (m_table->CalcDengJi()) {
        OpenCallStage();
    }
    return 1;
}

// CalcDengJi's result is the only gate here; no status bit is tested first.
int CJudgement::OnKeGong() {
    if (m_table && m_table->CalcDengJi()) OpenCallStage();
    return 1;
}

void CJudgement::StartMenGong() {
    m_table->InitMenGong();
    _tagJinGong gong = m_table->GetMenGongRecord();
    for (auto& player : m_players) player->Ntf_MengGong(gong);
    m_scene->NTF_MengGong(&gong);
}

void CJudgement::StartKeGong() {
    m_table->InitKeGong();
    _tagJinGong gong = m_table->GetKeGongRecord();
    for (auto& player : m_players) player->Ntf_KeGong(gong);
    m_scene->NTF_KeGong(&gong);
}

// Only the scene hears that the call is open; the computer players are not notified from here.
void CJudgement::OpenCallStage() {
    m_table->InitCallBao();
    _tagCALLBAO call = m_table->GetCallRecord();
    if (m_table->IsThisBie6Room()) {
        m_scene->NTF_CallBao_Bie6(&call);
    } else {
        m_scene->NTF_CallBao(&call);
    }
}

int CJudgement::OnCallBodyGuard(_tagCALLBAO& step) {
    if (!m_table || !m_scene) return 0;
    m_geMingCursor = kGeMingCursorStart;
    // The table's record replaces the step in the notice, so this chair's own yield answer is
    // saved first and put back into the copy.
    const int yieldValue = step.yieldValue;
    const int rc = m_table->OnCallBao(&step);
    _tagCALLBAO copy = m_table->GetCallRecord();
    copy.yieldValue = yieldValue;
    // The table ended the call without a game: the hand is dropped and the scene restarts. The 0
    // returned here does not mean a refused step.
    if (rc == 2) {
        m_table->SetBaoKind(SK_BAO_NONE);
        m_scene->GameStop();
        m_scene->restartGame(false);
        m_scene->menuStartCallback(nullptr);
        return 0;
    }
    if (rc == -1) {
        platform::log("Err Call Chair when dengji or rangwei [%d]", step.chair);
        return 0;
    }
    if (m_table->IsThisBie6Room()) {
        m_scene->NTF_CallBao_Bie6(&copy);
    } else {
        m_scene->NTF_CallBao(&copy);
    }
    return 1;
}

int CJudgement::OnShowHide(_tagBAO_MING_AN& declaration) {
    if (!m_table || !m_scene || !(m_table->GetStatus() & SK_STATUS_DECLARE)) return 1;
    const int outcome = m_table->OnCallMingAn(&declaration);
    // Stored before the refusal test, because ProcessNPCGeMing reads it to learn whether the
    // player it asked was refused.
    m_lastDeclaration = outcome;
    if (outcome == SK_MINGAN_REFUSED) {
        platform::log("CJudgement::OnShowHide() refused: chair %d", declaration.chair);
        return 0;
    }
    if (!m_table->IsThisBie6Room()) {
        // In BieSan the scene is told the chair's own declaration, not the table's outcome code.
        declaration.outcome = declaration.declaration;
        m_scene->NTF_MingAn(&declaration);
        return 1;
    }
    if (ReportBieLiuOutcome(declaration, outcome)) m_scene->NTF_MingAn_Bie6(&declaration);
    return 1;
}

// Fills the BieLiu notice; false when nothing is to be reported: once an outcome of the hand
// was reported, later answers are applied to the table but stay silent.
bool CJudgement::ReportBieLiuOutcome(_tagBAO_MING_AN& declaration, int outcome) {
    if (m_declared) return false;
    // Waiting does not set m_declared, so it can be reported for several answers before the final
    // outcome.
    if (outcome == SK_MINGAN_WAITING) {
        declaration.outcome = SK_MINGAN_WAITING;
        return true;
    }
    m_declared = true;
    declaration.outcome = outcome;
    declaration.yesChairs[0] = -1;
    declaration.yesChairs[2] = -1;
    if (outcome != SK_MINGAN_HIDDEN) return true;
    // A hidden outcome leaves exactly the chairs that answered yes revealed as opponents.
    int filled = 0;
    for (int chair = 0; chair < SK_CHAIRS && filled < 4; ++chair) {
        if (m_table->GetIdentity(chair) == SK_IDENTITY_OPPONENT) {
            // Entries are packed from index 0 as 100 plus the chair: opponents 1 and 3 give 101
            // and 103. The loop stops after four entries.
            declaration.yesChairs[filled++] = 100 + chair;
        }
    }
    return true;
}

int CJudgement::ProcessNPCGeMing() {
    if (!m_table) return 0;
    // A refused answer is reported to nobody, so nothing would ask the next player: move on
    // to it here.
    while (NPC* player = GetNPC(m_geMingCursor)) {
        // Moved on before the player is asked, so a call made from inside the answer goes to the
        // next player. If chair 2 is king, the first call asks chair 1 and the next skips 2 and
        // asks 3. Past the last player GetNPC gives null and the result is 0.
        ++m_geMingCursor;
        if (m_table->GetIdentity(player->GetChair()) == SK_IDENTITY_KING) continue;
        player->Ntf_ShowHide();
        if (m_lastDeclaration != SK_MINGAN_REFUSED) return 1;
    }
    return 0;
}

NPC* CJudgement::GetNPC(int chair) const {
    for (const auto& player : m_players) {
        if (player->GetChair() == chair) return player.get();
    }
    return nullptr;
}

int CJudgement::GetIdentity(int chair) const {
    if (!m_table || chair < 0 || chair >= SK_CHAIRS) return 0;
    return m_table->GetIdentity(chair);
}

int CJudgement::GetHandCardsCount(int chair) const {
    if (const NPC* player = GetNPC(chair)) return player->GetHandCardsCount();
    // A chair without a computer player, chair 0 included, gets the scene's own hand count.
    return m_scene ? m_scene->GetHandCount() : 0;
}

void CJudgement::RefreshIdentity() {
    for (auto& player : m_players) player->UpdateIdentity();
}
