// The climbing-game layer: chairs, the play buttons, the selection check and the hand's touches.
#include "game/framework/SkGame.h"

#include "common/ui/AudioEngine.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/Qop.h"
#include "game/rules/SkTable.h"
#include "game/rules/TableImage.h"
#include "platform/engine/MenuItem.h"

namespace {

// The rule table a selection is checked on: four packs, hands of 64, no options.
class SelectionTable : public CSkTable {
public:
    SelectionTable()
        : CSkTable(0, -1, 1, 8, 0, 0, 3, SK_MAX_CARDS, SK_PACKS, SK_HAND_SLOTS, 0, 0, 0, 0, nullptr,
                   30, 4, 2, 400, 0, 100, SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue,
                   SK_GetCardScore, SK_GetCardPRI, SK_GetIndexPRI) {}
};

void hitSound() {
    GameAudio::shareGameAudio()->playEffect("Snd_HitCard", GameAudio::kNoVoiceFolder, false);
}

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

}  // namespace

SkGame::~SkGame() {
    if (cardManager_) cardManager_->release();
}

// Takes over the caller's reference without a retain of its own, and gives up the one held before.
// Each call must therefore bring a reference for this layer to keep; null just drops the old
// manager.
void SkGame::setCardManager(CCardManager* manager) {
    if (cardManager_) cardManager_->release();
    cardManager_ = manager;
}

// --- chairs ------------------------------------------------------------------------------------

int SkGame::RUL_GetNextChairNO(int chair) {
    const int chairs = GetGameWinApp()->GetTableChairCount();
    // Play goes down the chair numbers. Adding the count first keeps the result from going
    // negative: with 4 chairs, chair 0 is followed by 3. Without chairs the answer is -1.
    return chairs > 0 ? (chair + chairs - 1) % chairs : -1;
}

int SkGame::RUL_GetPrevChairNO(int chair) {
    const int chairs = GetGameWinApp()->GetTableChairCount();
    // The opposite step, upward: with 4 chairs, chair 3 is preceded by 0.
    return chairs > 0 ? (chair + 1) % chairs : -1;
}

int SkGame::RUL_GetChairNOByDrawIndex(int index) {
    const int chairs = GetGameWinApp()->GetTableChairCount();
    // Also turns away every index when the table has no chairs, so the remainder below never
    // divides by zero.
    if (index < 0 || index >= chairs) return -1;
    // Index 0 is the own chair and the rest count upward from it: at chair 3 of 4, index 2 is
    // chair 1.
    return (GetGameWinApp()->GetChairNO() + index) % chairs;
}

// --- the table's unit
// -----------------------------------------------------------------------------

const _tagUNITE_TYPE& SkGame::standingUnit() {
    // Static, so that the returned reference stays valid. In the other case it points into the
    // public information itself and changes along with it.
    static const _tagUNITE_TYPE kNone{};
    const _tagGAME_PUBLIC_INFO* info = GetPublicInfo();
    return info && info->standingChair != -1 ? info->unite : kNone;
}

bool SkGame::isLeading() {
    const _tagGAME_PUBLIC_INFO* info = GetPublicInfo();
    // No public information counts as leading, in line with standingUnit, which then gives the
    // empty unit.
    return !info || info->standingChair == -1;
}

bool SkGame::isOwnTurn() {
    CGameInfoEx* info = GetGameWinApp()->GetGameInfo();
    return info && info->GetCurrentChairNO() == GetGameWinApp()->GetChairNO();
}

// Null when the menu or the button is not there, which callers have to check.
engine::MenuItem* SkGame::playButton(int tag) const {
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    return menu ? static_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

// --- selection
// ------------------------------------------------------------------------------------

int SkGame::cardIds(const CardList& cards, int* ids) {
    // Prepares every slot first, so those beyond the last card are marked as unused. The array
    // must have room for SK_HAND_SLOTS ids; cards beyond that number are left out.
    QopInitChairCards(ids, SK_HAND_SLOTS);
    int n = 0;
    for (CCard* card : cards) {
        if (n == SK_HAND_SLOTS) break;
        ids[n++] = card->getId();
    }
    return n;
}

// The cards must first form a unit of the types in kSelectTypes. That is enough for a lead;
// otherwise one of the candidates must also beat the standing unit. Someone looking on can never
// play.
bool SkGame::OPE_CheckSelect(const CardList& cards) {
    CGameWinApp* app = GetGameWinApp();
    if (app->IsLookOn()) return false;
    int ids[SK_HAND_SLOTS];
    cardIds(cards, ids);
    SelectionTable table;
    _tagCARD_UNITE candidates{};
    if (!table.GetUniteDetails(app->GetChairNO(), ids, SK_HAND_SLOTS, candidates, kSelectTypes)) {
        return false;
    }
    if (isLeading()) return true;
    return table.GetBestUnitType(standingUnit(), candidates);
}

void SkGame::OPE_ShowButtons() {
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = app->GetGameInfo();
    // Outside the play stage nothing is touched, so the buttons stay as they were.
    if (!info || !(info->GetStatus() & kPlayStage)) return;
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    if (!isOwnTurn() || app->IsLookOn()) {
        if (menu) menu->setVisible(false);
        return;
    }
    if (menu) menu->setVisible(true);
    OPE_CheckSelect();
    if (engine::MenuItem* hint = playButton(kHintTag)) hint->setEnabled(true);
    engine::MenuItem* pass = playButton(kPassTag);
    if (isLeading()) {
        // The leader has nothing to pass on and must play.
        if (pass) pass->setEnabled(false);
    } else {
        // The tip only informs: the pass button is enabled either way, and the player still
        // decides.
        if (cardManager_ && cardManager_->havenoBigger(standingUnit())) showNoBiggerTip();
        if (pass) pass->setEnabled(true);
    }
    if (engine::Node* clock = getChildByTag(kClockTag)) clock->setVisible(true);
}

void SkGame::OPE_HideButtons() {
    for (int tag : {int(kPlayMenuTag), int(kClockTag)}) {
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(false);
    }
    if (engine::Node* tip = getChildByTag(kTipTag)) {
        // The tip's actions are stopped before it is removed, so none of them goes on with a node
        // that has left the layer.
        tip->stopAllActions();
        removeChild(tip);
    }
}

// Greys out the three buttons without hiding them, unlike OPE_HideButtons.
void SkGame::enableFalseButton() {
    for (int tag : {int(kThrowTag), int(kPassTag), int(kHintTag)}) {
        if (engine::MenuItem* button = playButton(tag)) button->setEnabled(false);
    }
}

void SkGame::changeEnable(float) {
    engine::Node* layer = getChildByTag(kStartLayerTag);
    if (!layer) return;
    engine::Node* start = layer->getChildByTag(kStartTag);
    auto* change = static_cast<engine::MenuItem*>(layer->getChildByTag(kChangeTag));
    if (change) change->setEnabled(true);
    // The change button is shown only beside a visible start button; otherwise it is enabled but
    // keeps its visibility.
    if (change && start && start->isVisible()) change->setVisible(true);
}

void SkGame::OPE_ClearTable(int chair) {
    if (cardManager_) cardManager_->clearThrowCards(chair);
}

// --- the buttons --------------------------------------------------------------------------------

void SkGame::menuPassCallback(engine::Ref*) {
    removeAutoPlay();
    OPE_PassCard();
    pressSound();
}

// Passes without the press sound and without removeAutoPlay, which belong to a press by the
// player.
void SkGame::opeAutoPass(float) {
    OPE_PassCard();
}

// If the whole hand can be led as one unit, that is the hint, as it plays out every card at once.
// Only otherwise is smallestUnit called. An empty list means no valid hint. The card manager must
// be set.
CardList SkGame::leadingHint(const std::function<CardList()>& smallestUnit) {
    CardList whole(cardManager_->getHand().begin(), cardManager_->getHand().end());
    if (!whole.empty() && OPE_CheckSelect(whole)) return whole;
    CardList smallest = smallestUnit();
    return !smallest.empty() && OPE_CheckSelect(smallest) ? smallest : CardList();
}

void SkGame::menuHelperCallback(engine::Ref*) {
    removeAutoPlay();
    pressSound();
    if (!cardManager_) return;
    CardList chosen;
    if (isLeading()) {
        chosen = leadingHint([this] { return cardManager_->opeSeclectMinUnite(); });
        if (chosen.empty()) return;
    } else {
        // When following, finding nothing that beats the table passes the turn at once, while a
        // lead without a hint just returns, since a leader cannot pass.
        chosen = cardManager_->OnReMind(standingUnit());
        if (chosen.empty() || !OPE_CheckSelect(chosen)) {
            OPE_PassCard();
            return;
        }
    }
    cardManager_->selectCards(chosen);
    OPE_CheckSelect();
    hitSound();
}

void SkGame::menuPeiCallback(engine::Ref*) {
    removeAutoPlay();
    CGameWinApp* app = GetGameWinApp();
    Response* response = app->GetResponse();
    // Another table is asked for only between games, with no request still waiting for its answer,
    // and in a random room.
    if (!app->IsGameRunning() && !(response && response->isWaiting()) && app->IsRandomRoom() &&
        connect_) {
        connect_->GC_AskReRandomTable();
    }
    pressSound();
}

// A touch on the own turn picks cards the smart way (a lead's first cards, or what beats the
// table); otherwise, or when that picks nothing, it is a click on one card.
void SkGame::touchEnded(const engine::Touch& touch) {
    removeAutoPlay();
    if (!cardManager_) return;
    if (isOwnTurn()) {
        CardList picked = isLeading() ? cardManager_->opeSelectFirstCards(touch)
                                      : cardManager_->opeTouchEnded(standingUnit(), touch);
        // An empty pick falls through to the single-card click below.
        if (!picked.empty()) {
            cardManager_->selectAICards(picked);
            hitSound();
            // Both ways out clear the moved marks and check the selection again, so the next touch
            // starts fresh.
            cardManager_->clearTouchMoved();
            OPE_CheckSelect();
            return;
        }
    }
    if (cardManager_->testClickCard(touch, standingUnit())) hitSound();
    cardManager_->clearTouchMoved();
    OPE_CheckSelect();
}
