// The hand's own operations at their smallest, as the time-outs and the rejoin call them: a
// throw of the selection, a pass, the automatic answers of the call and the declaration, and
// the views the end of a hand resets. The hand's full handlers (buttons, sounds, tips, the
// stage notices) build on these.
#include <algorithm>
#include <cstring>

#include "game/framework/CCard.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/framework/SKGameConnect.h"
#include "game/rules/HandRecords.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"

namespace {

constexpr int kIdentityKingAlone = 5;
constexpr int kIdentityKing = 1;
constexpr int kIdentityGuard = 2;
constexpr int kIdentityRebel = 3;

// 0 the king's side, 1 the rebels, -1 not known.
int sideOf(int identity) {
    // King, guard and lone king, 1, 2 and 5, count as one side; 3 is the other. Other values fall
    // through to -1.
    if (identity == kIdentityKing || identity == kIdentityGuard || identity == kIdentityKingAlone) {
        return 0;
    }
    return identity == kIdentityRebel ? 1 : -1;
}

}  // namespace

_tagGAME_PUBLIC_INFO* CGameScene::GetPublicInfo() {
    return CMyGameWinApp::sharedGpGameWinApp()->GetPublicInfo();
}

// Drops the message silently when there is no game connection of the right kind. Callers here pass
// the address of a local, so the body is valid for the length of this call. The connection takes
// the length before the body, the reverse of this method.
void CGameScene::sendGameMessage(int id, const void* body, int length) {
    if (auto* connect = dynamic_cast<CSKGameConnect*>(getGameConnect())) {
        connect->SendMsgToServer(id, length, body, false);
    }
}

// --- throws and passes --------------------------------------------------------------------------

int CGameScene::OPE_ThrowCard() {
    // Builds the request from the cards selected at this moment. Returns 1 when it was handed to
    // the connection and 0 when nothing was sent: no connection, an onlooker or an empty
    // selection. No rule is checked and the selection is not cleared here.
    CGameWinApp* app = GetGameWinApp();
    auto* connect = dynamic_cast<CSKGameConnect*>(getGameConnect());
    if (!connect || app->IsLookOn()) return 0;
    const CardList selected = cardManager_->getSelectedCards();
    if (selected.empty()) return 0;
    _tagCARDS_THROW thrown{};
    thrown.userId = app->GetUserID();
    thrown.roomId = app->GetRoomID();
    thrown.tableNo = app->GetTableNO();
    thrown.chair = app->GetChairNO();
    // Unused slots have to read as no card: the zeroes of the initialiser would look like card 0,
    // which is within the valid ids.
    std::fill(std::begin(thrown.unite.cards), std::end(thrown.unite.cards), SK_CARD_NONE);
    for (CCard* card : selected) {
        // count is both the next free slot and the number sent; cards beyond SK_HAND_SLOTS are
        // left out.
        if (thrown.unite.count == SK_HAND_SLOTS) break;
        thrown.unite.cards[thrown.unite.count++] = card->getId();
    }
    connect->ThrowCard(nullptr, &thrown);
    return 1;
}

// The selection is dropped before the pass goes out, unlike a throw, but it is kept when there is
// no connection or an onlooker asks.
void CGameScene::OPE_PassCard() {
    CGameWinApp* app = GetGameWinApp();
    auto* connect = dynamic_cast<CSKGameConnect*>(getGameConnect());
    if (!connect || app->IsLookOn()) return;
    OPE_UnSelectCard();
    _tagCARDS_PASS pass{};
    pass.userId = app->GetUserID();
    pass.roomId = app->GetRoomID();
    pass.chair = app->GetChairNO();
    pass.tableNo = app->GetTableNO();
    connect->PassCard(nullptr, &pass);
}

void CGameScene::OPE_UnSelectCard() { getGameManager()->OPE_UnSelectCards(); }

// True for another chair on the own side. Guard 2 and king 1 both map to 0 and match. Two unknown
// identities are both -1 and would match too, which is why side has to be 0 or more. The own chair
// does not count as a friend.
bool CGameScene::RUL_IsFriend(int chair) {
    CGameWinApp* app = GetGameWinApp();
    const int own = app->GetChairNO();
    const _tagGAME_START_INFO* start = CMyGameWinApp::sharedGpGameWinApp()->GetStartInfo();
    if (!start || chair < 0 || chair >= SK_CHAIRS || own < 0 || own >= SK_CHAIRS || chair == own) {
        return false;
    }
    const int side = sideOf(start->identities[own]);
    return side >= 0 && side == sideOf(start->identities[chair]);
}

// --- the call and the declaration ---------------------------------------------------------------

void CGameScene::menuBtnBuQiangCallback(engine::Ref*) {
    // The answer is a single word of 0 under GR_QIANGDU. The menu is hidden first, so it takes no
    // second press.
    if (engine::Node* menu = getChildByTag(kQiangDuMenuTag)) menu->setVisible(false);
    const int32_t decline = 0;
    sendGameMessage(GR_QIANGDU, &decline, sizeof decline);
}

// The selected cards become the named ones, at most SK_CALL_NAMED_SLOTS of them, and namedCount
// says how many slots are filled. With nothing selected the call still goes out, with 0 named
// cards.
void CGameScene::menuBtnDengJiCallback(engine::Ref*) {
    OPE_ShowDengJiButton(false);
    _tagCALLBAO call{};
    call.chair = GetGameWinApp()->GetChairNO();
    call.kind = SK_CALL_DENGJI;
    std::fill(std::begin(call.bundle), std::end(call.bundle), SK_CARD_NONE);
    std::fill(std::begin(call.named), std::end(call.named), SK_CARD_NONE);
    for (CCard* card : cardManager_->getSelectedCards()) {
        if (call.namedCount == SK_CALL_NAMED_SLOTS) break;
        call.named[call.namedCount++] = card->getId();
    }
    sendGameMessage(GR_CALL_BAO, &call, sizeof call);
}

// Uses the same GR_CALL_BAO message as menuBtnDengJiCallback: kind tells the two apart, value
// travels as yieldValue and no card is named.
void CGameScene::OPE_AutoRangWei(int value) {
    OPE_ShowDengJiButton(false);
    _tagCALLBAO call{};
    call.chair = GetGameWinApp()->GetChairNO();
    call.kind = SK_CALL_RANGWEI;
    call.yieldValue = value;
    std::fill(std::begin(call.bundle), std::end(call.bundle), SK_CARD_NONE);
    std::fill(std::begin(call.named), std::end(call.named), SK_CARD_NONE);
    sendGameMessage(GR_CALL_BAO, &call, sizeof call);
}

void CGameScene::OPE_AutoAnBao() {
    if (engine::Node* menu = getChildByTag(kMingBaoMenuTag)) menu->setVisible(false);
    _tagBAO_MING_AN answer{};
    answer.chair = GetGameWinApp()->GetChairNO();
    answer.declaration = SK_MINGAN_HIDDEN;
    // -1 marks an unused entry, since 0 is a chair number.
    std::fill(std::begin(answer.yesChairs), std::end(answer.yesChairs), -1);
    sendGameMessage(GR_MING_AN, &answer, sizeof answer);
}

// Travels as GR_MING_AN like the hidden declaration; isGeMing is 1 here and stays 0 there, which
// tells the two answers apart.
void CGameScene::OPE_AutoNotGeMing() {
    if (engine::Node* menu = getChildByTag(kGeMingMenuTag)) menu->setVisible(false);
    _tagBAO_MING_AN answer{};
    answer.chair = GetGameWinApp()->GetChairNO();
    answer.isGeMing = 1;
    answer.geMing = 2;
    std::fill(std::begin(answer.yesChairs), std::end(answer.yesChairs), -1);
    sendGameMessage(GR_MING_AN, &answer, sizeof answer);
}

void CGameScene::OPE_ShowDengJiButton(bool show) {
    if (engine::Node* menu = getChildByTag(kDengJiMenuTag)) menu->setVisible(show);
}

// --- the views a hand leaves behind -------------------------------------------------------------

void CGameScene::HideCardsRemainCounts() {
    // Starts at 1, so a count under the tag of seat 0 is not touched.
    for (int seat = 1; seat < GameManager::kSeats; ++seat) {
        if (engine::Node* count = getChildByTag(GameManager::kRemainTag + seat)) {
            count->setVisible(false);
        }
    }
}

void CGameScene::ResetPlayerMenStatus() {
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + seat)) {
            plate->shutOut = false;
            plate->RemoveAllTears();
        }
    }
}

void CGameScene::hideIdentify() {
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + seat)) {
            plate->ResetPlayerStatus();
            plate->alone = false;
            plate->geMingBadge = false;
            plate->geMingKind = 0;
            plate->hideIdentity();
        }
    }
}

void CGameScene::OPE_ShowBanker(int chair, bool show) {
    if (chair < 0 || chair >= GameManager::kSeats) return;
    if (CMyPlayerPlane* plate = seatPanel(getPlayerTagByChair(chair))) plate->shown = show;
}

void CGameScene::UpdateGameBaseInfo(bool open, int base) {
    platform::log("CGameScene::UpdateGameBaseInfo open %d base %d", open ? 1 : 0, base);
}
