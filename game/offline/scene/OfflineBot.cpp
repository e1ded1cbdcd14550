#include "game/offline/scene/OfflineBot.h"

#include <algorithm>

#include "game/framework/CCard.h"
#include "game/offline/Judgement.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameTable.h"
#include "game/table/GameManager.h"
#include "platform/engine/MenuItem.h"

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
    if (press(G::kCallMenuTag, G::kDengJiTag)) return "deng ji";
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
