/*
 * Plays chair 0 by looking up which menu items are shown and activating them. A step goes from
 * what lies on top of the table down to the play: result, start, call, declarations, then a throw
 * or pass. For the play, a temporary NPC is given the referee's hand and the last unit on the
 * table, and its decision is caught by a referee that plays nothing. The chosen ids are then
 * turned into the scene's own cards, selected, checked and thrown through the button. No decision
 * is remembered between steps, so step() can be called again after an empty answer.
 */
#include "game/offline/scene/OfflineBot.h"

#include <algorithm>

#include "game/framework/CCard.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/NpcReferee.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameTable.h"
#include "game/rules/TableImage.h"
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
    // An open result ends the step here even when its OK cannot be pressed, so nothing beneath it
    // is touched.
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
    // The hint item serves as the sign of the player's turn to play; without it no throw or pass
    // is tried.
    if (!game_->shownItem(G::kPlayMenuTag, G::kHintItemTag)) return "";
    if (const std::string played = playAsTheComputerWould(); !played.empty()) return played;
    // The result of the hint press is not looked at: whether the throw item is enabled afterwards
    // tells if its cards can go.
    press(G::kPlayMenuTag, G::kHintItemTag);
    if (press(G::kPlayMenuTag, G::kThrowTag)) return "throw";
    if (press(G::kPlayMenuTag, G::kPassTag)) return "pass";
    GameManager* manager = game_->getGameManager();
    if (manager->getHand().size() == 0) return "";
    manager->selectAICardsEx({manager->getHand()[0]});
    game_->OPE_CheckSelect();
    return press(G::kPlayMenuTag, G::kThrowTag) ? "throw one" : "";
}

namespace {

// The referee as a computer player sees it, keeping what the player sends instead of taking
// it: the player's turn decided and nothing played.
class DecidingReferee : public INpcReferee {
public:
    explicit DecidingReferee(CJudgement& judge) : judge_(judge) {}
    CGameTable* GetTable() const override { return judge_.GetTable(); }
    int GetIdentity(int chair) const override { return judge_.GetIdentity(chair); }
    int GetHandCardsCount(int chair) const override { return judge_.GetHandCardsCount(chair); }
    int GetDealSerial() const override { return judge_.GetDealSerial(); }
    int ThrowCards(const _tagCARDS_THROW& thrown) override {
        // Bounds the copy to the hand's slots; a negative count gives an empty list, which reads
        // as no throw.
        const int n = std::clamp(thrown.unite.count, 0, SK_HAND_SLOTS);
        cards.assign(thrown.unite.cards, thrown.unite.cards + n);
        return 0;
    }
    // The comma sets the flag and then answers 0, as a throw does; the decision itself is read
    // from `passed`.
    int PassCards(const _tagCARDS_PASS&) override { return passed = true, 0; }
    int CallStep(_tagCALLBAO&) override { return 0; }
    int Declare(_tagBAO_MING_AN&) override { return 0; }

    std::vector<int> cards;
    bool passed = false;

private:
    CJudgement& judge_;
};

}  // namespace

// The turn as the computer player of chair 0 would play it: its cards selected and thrown, or
// a pass; "" when it would do neither or the table would not take its cards.
std::string OfflineBot::playAsTheComputerWould() {
    using G = SinglePlayerGame;
    CJudgement* judge = CJudgement::GetInstance();
    CGameTable* table = judge->GetTable();
    if (!table) return "";
    DecidingReferee referee(*judge);
    // A new model for each decision holds no cards from an earlier turn. The hand goes in before
    // the identity is worked out, and both before the model is asked to play.
    NPC model(referee, 0, nullptr, -1, -1);
    const std::vector<int> hand = refereeHand();
    model.AddCardsToHand(hand.data(), static_cast<int>(hand.size()));
    model.UpdateIdentity();
    const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    // Replays the table's last unit as if it had just been thrown. The model answers through
    // `referee` during this call, so the flag and the cards are read straight after it.
    model.Ntf_ThrowCards(pub.unite, pub.standingChair, pub);
    if (referee.passed) return press(G::kPlayMenuTag, G::kPassTag) ? "pass as the computer would" : "";
    if (referee.cards.empty()) return "";
    CardList chosen;
    for (int id : referee.cards) {
        for (CCard* card : game_->getGameManager()->getHand()) {
            // Each card is taken once. For ids 12, 12 and two cards of id 12 in hand, the second
            // search skips the card already chosen and finds the other.
            if (card->getId() == id && std::find(chosen.begin(), chosen.end(), card) == chosen.end()) {
                chosen.push_back(card);
                break;
            }
        }
    }
    game_->getGameManager()->selectAICardsEx(chosen);
    game_->OPE_CheckSelect();
    return press(G::kPlayMenuTag, G::kThrowTag) ? "throw as the computer would" : "";
}

// As the computer player of chair 0 would: deng ji with its guard's cards, chosen by a tap on
// one of them, or rang wei.
std::string OfflineBot::call() {
    using G = SinglePlayerGame;
    // Without a rang wei item there is nothing to decline with, so the throne is taken whatever
    // the model prefers.
    const bool take = game_->playerWouldTakeThrone() || !game_->shownItem(G::kCallMenuTag, G::kRangWeiTag);
    if (!take) return press(G::kCallMenuTag, G::kRangWeiTag) ? "rang wei" : "";
    // While deng ji cannot be pressed, the loop below taps one of the guard's cards; a later step
    // then tries the button again.
    if (press(G::kCallMenuTag, G::kDengJiTag)) return "deng ji";
    const NPC* model = game_->playerModel();
    for (CCard* card : game_->getGameManager()->getHand()) {
        const int id = card->getId();
        // Cards already selected are passed over, so a repeated step taps a further card of the
        // guard's rank and suit.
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
    // For a card 128 by 173 the offset from its position is (-52, 61.5): 12 in from the left edge
    // and 25 below the top when the position is the centre.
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

// Empty while the referee has no table. Sorted like sceneHand(), so the two lists can be compared
// directly whatever order the cards lie in.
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
