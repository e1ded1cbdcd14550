// The deal to the five seats, and the hand rebuilt at once on a rejoin or a hand check.
#include <algorithm>

#include "game/framework/CMyCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/table/GameManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

// Deals the deck one card per step to the five seats and builds the own hand as its cards land.
// beginDeal resets the counters, each dealCards call launches the next card and moves on by one
// seat, and the arrival callbacks count landings until the last one posts DealDone. The ids of the
// own cards must be stored through setUserCards before the landings, because the deck cards serve
// only as flying pictures. A rejoin or a hand check skips the flights and fills the hand straight
// from a table record.
constexpr float kFlightTime = 0.001f;
constexpr int kSpecialChairWord = 2008;  // + chair: a word of the table information

// The cards the table information lists, bounded by the deck.
int listedCards(CGameRuleManager* rules) {
    return std::clamp(rules ? rules->GetTotalCardsCount() : SK_MAX_CARDS, 0, SK_MAX_CARDS);
}

}  // namespace

// Empty entries are skipped and take up no hand slot: the ids 5, SK_CARD_NONE, 9 are stored as 5,
// 9. The landings at seat 0 then consume them in this order.
void GameManager::setUserCards(const int* ids, int n) {
    dealIds_.clear();
    n = std::clamp(n, 0, SK_MAX_CARDS);
    for (int i = 0; i < n && static_cast<int>(dealIds_.size()) < SK_HAND_SLOTS; ++i) {
        if (ids[i] != SK_CARD_NONE) dealIds_.push_back(ids[i]);
    }
}

// A total of 108 with 8 kept back gives 100, cut further if the deck holds fewer. The launch and
// the landing side both recompute this, so rules_, keptBack_ and deck_ must hold still during a
// deal, or the landing count would aim at another total.
int GameManager::cardsToDeal() const {
    int total = rules_ ? rules_->GetTotalCardsToDeal() : cardsInPlay_;
    return std::clamp(total - keptBack_, 0, static_cast<int>(deck_.size()));
}

void GameManager::beginDeal(float) {
    cardsArrived_ = 0;
    dealIndex_ = 0;
    // seatOf gives a negative number for a chair without a seat; the deal then starts at seat 0.
    firstSeat_ = std::max(seatOf(app()->GetGameInfo()->GetFirstCatch()), 0);
    dealSeat_ = firstSeat_;
    dealLap_ = 0;
    if (centreBack_) centreBack_->setVisible(false);
    hideRemainViews();
    for (int seat = 0; seat < kSeats; ++seat) {
        remaining_[seat] = rules_ ? rules_->GetChairCardsWhenDeal(seat) : cardsPerChair_;
    }
}

// Returns true once the last card is launched, not once it has landed; the end of the flights is
// told by DealDone. With 100 cards to deal, the hundredth call sends index 99 and returns true.
bool GameManager::dealCards(float) {
    int total = cardsToDeal();
    if (dealIndex_ >= total) {
        if (centreBack_) centreBack_->setVisible(false);
        return true;
    }
    CCard* card = deck_[static_cast<size_t>(dealIndex_)];
    card->setVisible(false);
    card->stopAllActions();
    Vec2 target;
    engine::CallFunc* arrived = nullptr;
    engine::Rect at = panelRect(dealSeat_);
    switch (dealSeat_) {
        case 0:
            target = Vec2(engine::VisibleRect::center().x, getHandRowY());
            arrived = engine::CallFunc::create(this, &GameManager::dealCardCallbackSelf, nullptr);
            break;
        case 1:
        case 2:
            // Seats 1 and 2 take their cards one panel width to the right of the panel's origin,
            // seats 3 and 4 one width to the left.
            target = at.origin + Vec2(at.size.width, 0);
            arrived =
                engine::CallFunc::create(this,
                                         dealSeat_ == 1 ? &GameManager::dealCardCallbackLeftBottom
                                                        : &GameManager::dealCardCallbackLeftTop,
                                         nullptr);
            break;
        default:
            target = at.origin - Vec2(at.size.width, 0);
            arrived =
                engine::CallFunc::create(this,
                                         dealSeat_ == 3 ? &GameManager::dealCardCallbackRigthTop
                                                        : &GameManager::dealCardCallbackRightBottom,
                                         nullptr);
            break;
    }
    card->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kFlightTime, target),
                                engine::ScaleTo::create(kFlightTime, 1)}),
         arrived}));
    // Moved on only after the target and callback were chosen for this card. With firstSeat_ 3 the
    // order is 3, 4, 0, 1, 2, then 3 again.
    dealSeat_ = (dealSeat_ + 1) % kSeats;
    ++dealIndex_;
    if (dealIndex_ < total) return false;
    if (centreBack_) centreBack_->setVisible(false);
    return true;
}

void GameManager::dealArrived(engine::Node* card) {
    card->setVisible(false);
    if (dealSeat_ == firstSeat_) ++dealLap_;
    // The test is for equality, so just the landing that completes the total posts, and a deal is
    // announced once.
    if (++cardsArrived_ == cardsToDeal()) {
        engine::NotificationCenter::shared().postNotification("DealDone");
    }
}

void GameManager::dealCardCallbackSelf(engine::Node* card, void*) {
    card->setVisible(false);
    if (ownDealIndex_ < static_cast<int>(dealIds_.size())) {
        // The hand card is made new from the stored id. The index moves on even if no card could
        // be made, so one bad id does not block those after it.
        if (CMyCard* own = makeHandCard(dealIds_[static_cast<size_t>(ownDealIndex_)])) {
            own->setVisible(false);
            own->setPosition(engine::VisibleRect::center().x, getHandRowY());
        }
        ++ownDealIndex_;
    }
    // Sorting and layout come before dealArrived, so on the last landing the hand is in order when
    // DealDone goes out.
    OPE_SortHand();
    adjustPostionWhenDeal();
    dealArrived(card);
}

void GameManager::dealCardCallbackLeftBottom(engine::Node* card, void*) {
    dealArrived(card);
}
void GameManager::dealCardCallbackLeftTop(engine::Node* card, void*) {
    dealArrived(card);
}
void GameManager::dealCardCallbackRigthTop(engine::Node* card, void*) {
    dealArrived(card);
}
void GameManager::dealCardCallbackRightBottom(engine::Node* card, void*) {
    dealArrived(card);
}

void GameManager::dealDone(const int*, int) {}

// Rebuilds hand and seat counts in one step from the public card list. With no game running, it
// does no more than clear the hints.
void GameManager::opeGameDXXW(int seat) {
    hintCards_.clear();
    CMyGameWinApp* table = app();
    if (!table->IsGameRunning()) return;
    stopAllactionsWhenDeal();
    hideRemainViews();
    _tagGAME_PUBLIC_INFO* pub = table->GetPublicInfo();
    if (table->IsWaittingThrow()) {
        clearThrowCards(-1);
        createThrowCards(seat, pub->unite);
    }
    int own = table->GetChairNO();
    // The table information is read as an array of int words with one flag per chair: chair 3 has
    // word 2011. The range check on own comes first, as it guards the index.
    const int* words = reinterpret_cast<const int*>(table->GetTableInfo());
    bool special = rules_ && rules_->HasSpecialCard() && own >= 0 && own < kSeats &&
                   words[kSpecialChairWord + own] != 0;
    int counts[kSeats] = {};
    int ids[SK_HAND_SLOTS];
    int n = 0;
    for (int i = 0; i < listedCards(rules_); ++i) {
        const SkCardEntry& entry = pub->cards[i];
        int holder = seatOf(entry.chair);
        bool held = entry.status == SK_CARD_IN_HAND && holder >= 0;
        // A special card of the own chair stays in the hand although its status is already gone.
        bool kept = special && entry.status == SK_CARD_GONE && entry.chair == own &&
                    SK_IsCardId(entry.id) &&
                    SK_GetCardIndexEx(entry.id, 0) == rules_->GetSpecialCardIndex();
        if (!held && !kept) continue;
        // Cards of other seats count even when their id is not valid; the id is needed only to
        // show a card in the own hand.
        ++counts[held ? holder : 0];
        if (entry.chair == own && SK_IsCardId(entry.id) && n < SK_HAND_SLOTS) ids[n++] = entry.id;
    }
    showSelfCards(ids, n);
    OPE_UpdataGrayCards();
    OPE_SortHand();
    for (int s = 0; s < kSeats; ++s) {
        remaining_[s] = counts[s];
        updateOtherCards(s, 0);
    }
}

// A null record leaves the hand as it is. The seats' remaining counts are not touched here.
void GameManager::CheckSelfCards(const _tagCHECK_CARD* record) {
    if (!record) return;
    int own = app()->GetChairNO();
    int ids[SK_HAND_SLOTS];
    int n = 0;
    for (int i = 0; i < listedCards(rules_); ++i) {
        const _tagCHECK_CARD_ENTRY& entry = record->entries[i];
        if (!SK_IsCardId(entry.card) || seatOf(entry.chair) < 0) continue;
        if (entry.chair == own && n < SK_HAND_SLOTS) ids[n++] = entry.card;
    }
    showSelfCards(ids, n);
    OPE_SortHand();
}
