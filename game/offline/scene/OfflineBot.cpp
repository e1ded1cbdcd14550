#include "game/offline/scene/OfflineBot.h"

#include <algorithm>

#include "game/framework/CCard.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameTable.h"
#include "game/table/GameManager.h"
#include "game/rules/CardFunctions.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TouchDispatcher.h"

bool OfflineBot::press(int menu, int tag) {
    engine::MenuItem* item = game_->shownItem(menu, tag);
    if (item) item->activate();
    return item != nullptr;
}

std::string OfflineBot::step() {
    using G = SinglePlayerGame;
    if (game_->getChildByTag(G::kResultTag)) {
        return game_->pressResultOk() ? "result ok" : "";
    }
    if (press(G::kStartLayerTag, G::kStartTag)) return "start";
    if (!game_->isWaitingForPlayer()) return "";
    if (game_->shownItem(G::kCallMenuTag, G::kRangWeiTag) ||
        game_->shownItem(G::kCallMenuTag, G::kDengJiTag)) {
        return call();
    }
    if (press(G::kBaoMenuTag, G::kAnBaoTag)) return "an bao";
    if (press(G::kGeMingMenuTag, G::kNoGeMingTag)) return "no ge ming";
    if (!game_->shownItem(G::kPlayMenuTag, G::kHintItemTag)) return "";
    press(G::kPlayMenuTag, G::kHintItemTag);
    if (press(G::kPlayMenuTag, G::kThrowTag)) return "throw";
    if (press(G::kPlayMenuTag, G::kPassTag)) return "pass";
    GameManager* manager = game_->getGameManager();
    if (manager->getHand().size() == 0) return "";
    manager->selectAICardsEx({manager->getHand()[0]});
    game_->OPE_CheckSelect();
    return press(G::kPlayMenuTag, G::kThrowTag) ? "throw one" : "";
}

// As the computer player of chair 0 would: deng ji with its guard's cards, chosen by a tap on
// one of them, or rang wei.
std::string OfflineBot::call() {
    using G = SinglePlayerGame;
    const bool take = game_->playerWouldTakeThrone() || !game_->shownItem(G::kCallMenuTag, G::kRangWeiTag);
    if (!take) return press(G::kCallMenuTag, G::kRangWeiTag) ? "rang wei" : "";
    if (press(G::kCallMenuTag, G::kDengJiTag)) return "deng ji";
    const NPC* model = game_->playerModel();
    for (CCard* card : game_->getGameManager()->getHand()) {
        const int id = card->getId();
        if (SK_GetCardIndexEx(id, 0) != model->GetGuardRank() ||
            SK_GetCardShapeEx(id, 0) != model->GetGuardSuit() || card->isSelected()) {
            continue;
        }
        tap(card);
        return "choose the guard's cards";
    }
    return "";
}

// A tap on the card's top left corner, which no other hand card covers.
void OfflineBot::tap(CCard* card) {
    const engine::Size size = card->getContentSize();
    const engine::Vec2 at = card->getPosition() + engine::Vec2(12 - size.width / 2, size.height / 2 - 25);
    engine::TouchDispatcher::shared().touchBegan(kFinger, at);
    engine::TouchDispatcher::shared().touchEnded(kFinger, at);
}

std::vector<int> OfflineBot::sceneHand() const {
    std::vector<int> ids;
    for (CCard* card : game_->getGameManager()->getHand()) ids.push_back(card->getId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> OfflineBot::refereeHand() {
    std::vector<int> ids;
    CGameTable* table = CJudgement::GetInstance()->GetTable();
    if (!table) return ids;
    for (const SkCardEntry& entry : table->GetPublicInfo()->cards) {
        if (entry.status == SK_CARD_IN_HAND && entry.chair == 0) ids.push_back(entry.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}
