/*
 * Builds the card sprites of a table, keeps the hand's selection and its hints in step, and tracks
 * what the chairs have thrown and still hold. init sizes the per-chair state and loads the card
 * sheet, and createCards then hangs the sprites on the layer, hidden. The selected flag of a card
 * decides its height: the selecting methods set the flag first and then let moveToRest slide the
 * card to the matching point. hintCards_ refers to sprites that also stand in hand_, so a card
 * leaving the hand has to leave both lists.
 */
#include "game/framework/CCardManager.h"

#include <algorithm>

#include "common/ui/NumberLabel.h"
#include "game/framework/CCard.h"
#include "game/framework/SKGameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/UniteOps.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr unsigned kHandBatchCapacity = 120;
constexpr float kDeckDrop = 213;

}  // namespace

CCardManager::CCardManager(engine::Layer* layer, int handCapacity, int cardsInPlay, int chairs,
                           int packs, int keptBack, int cardWidth, int cardHeight, int thrownWidth,
                           int thrownHeight, int thrownInterval, int cardsPerChair)
    : layer_(layer),
      handCapacity_(handCapacity),
      cardsInPlay_(cardsInPlay),
      chairs_(chairs),
      packs_(packs),
      keptBack_(keptBack),
      cardWidth_(cardWidth),
      cardHeight_(cardHeight),
      thrownWidth_(thrownWidth),
      thrownHeight_(thrownHeight),
      thrownInterval_(thrownInterval),
      cardsPerChair_(cardsPerChair) {
    ClearUnite(plainHint_);
    ClearUnite(bestHint_);
}

CCardManager::~CCardManager() = default;

// Has to run before a thrown batch is set: until then thrown_ is empty and setThrownBatch ignores
// every chair.
void CCardManager::init() {
    // The max with 0 matters because a negative count cast to size_t would become an enormous
    // reservation.
    deck_.reserve(static_cast<size_t>(std::max(cardsInPlay_, 0)));
    otherCards_.reserve(static_cast<size_t>(std::max(handCapacity_, 0)));
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCardSheet);
    thrown_.assign(static_cast<size_t>(std::max(chairs_, 0)), nullptr);
    resetReMind();
    touchMoved_ = false;
    for (int chair = 0; chair < chairs_; ++chair) remaining_[chair] = cardsPerChair_;
}

Vec2 CCardManager::leftTop() const {
    return engine::VisibleRect::leftTop();
}

Vec2 CCardManager::rightTop() const {
    return engine::VisibleRect::rightTop();
}

Vec2 CCardManager::deckPoint() const {
    return Vec2(engine::VisibleRect::center().x, engine::VisibleRect::top().y - kDeckDrop);
}

void CCardManager::createCards() {
    // The centre back and the deck share this batch, so their frames have to come from
    // kCardTexture.
    engine::SpriteBatchNode* batch =
        engine::SpriteBatchNode::create(kCardTexture, kHandBatchCapacity);
    layer_->addChild(batch, 2, kHandBatchTag);
    centreBack_ = engine::Sprite::createWithSpriteFrameName(kCardBack);
    centreBack_->setPosition(engine::VisibleRect::center());
    centreBack_->setVisible(false);
    batch->addChild(centreBack_);
    Vec2 deck = deckPoint();
    for (int i = 0; i < cardsInPlay_; ++i) {
        CCard* back = CCard::createWithSpriteFrame(1, 0, 0, kCardBack);
        back->setPosition(deck);
        back->setVisible(false);
        // Rising depths put each later back above the earlier ones: with 108 cards in play they
        // run from 108 to 215.
        batch->addChild(back, cardsInPlay_ + i);
        deck_.push_back(back);
    }
    // The anchor (0, 1) makes each position the node's top left corner, so the offsets below are
    // measured from the screen corners to that corner. The nodes start hidden; opeGameDXXW finds
    // the two backs again by tag.
    auto place = [this](engine::Node* node, Vec2 at, int tag) {
        node->setAnchorPoint(Vec2(0, 1));
        node->setPosition(at);
        node->setVisible(false);
        layer_->addChild(node, handCapacity_, tag);
    };
    place(engine::Sprite::createWithSpriteFrameName("game_smallback.png"),
          leftTop() + Vec2(11, -213), kLeftBackTag);
    place(engine::Sprite::createWithSpriteFrameName("game_smallback.png"),
          rightTop() - Vec2(97, 213), kRightBackTag);
    // The number's corner lies 36 to the right of its back (97 - 61) and 9 below it (222 - 213);
    // on the left side the shift is 38 and 9.
    place(NumberLabel::create("card_number.plist", "card_number.png", "card_"),
          rightTop() - Vec2(61, 222), kRightCountTag);
    place(NumberLabel::create("card_number.plist", "card_number.png", "card_"),
          leftTop() + Vec2(49, -222), kLeftCountTag);
}

void CCardManager::removeHand() {
    for (CCard* card : hand_) card->removeFromParent();
    hand_.clear();
}

// Returns the table to its state before a deal, keeping the deck sprites for reuse. The thrown
// batches and the remaining counts are not touched here.
void CCardManager::reset() {
    touchMoved_ = false;
    touchBegin_ = -1;
    hintCards_.clear();
    // The pointer is null until createCards has run, so a reset before that is allowed.
    if (centreBack_) centreBack_->setVisible(false);
    removeHand();
    Vec2 deck = deckPoint();
    for (CCard* back : deck_) back->setPosition(deck);
    clearOtherCards();
    resetReMind();
}

// --- thrown and other chairs' cards -----------------------------------------------------------

void CCardManager::createThrowCards(int, const _tagUNITE_TYPE&) {}

void CCardManager::createOtherCards(int, const _tagUNITE_TYPE&) {}

// Ids without a matching hand card are skipped. The count is bounded to SK_HAND_SLOTS, and a
// negative one removes nothing.
void CCardManager::removeThrowCards(const int* ids, int n) {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    std::vector<CCard*> removed;
    for (int i = 0; i < n; ++i) {
        // Cards already taken are passed over, so a repeated id takes a further sprite: ids 7, 7
        // remove two cards of id 7 if the hand has them, or just the one it has.
        auto found = std::find_if(hand_.begin(), hand_.end(), [&](CCard* card) {
            return card->getId() == ids[i] &&
                   std::find(removed.begin(), removed.end(), card) == removed.end();
        });
        if (found == hand_.end()) continue;
        (*found)->removeFromParent();
        removed.push_back(*found);
    }
    for (CCard* card : removed) {
        hintCards_.erase(card);
        hand_.erase(card);
    }
}

engine::SpriteBatchNode* CCardManager::getThrownBatch(int chair) const {
    if (chair < 0 || chair >= static_cast<int>(thrown_.size())) return nullptr;
    return thrown_[static_cast<size_t>(chair)];
}

// Only stores the pointer; adding the batch to the layer is left to the caller. The chair's former
// batch is taken off first, as its pointer is about to be lost.
void CCardManager::setThrownBatch(int chair, engine::SpriteBatchNode* batch) {
    if (chair < 0 || chair >= static_cast<int>(thrown_.size())) return;
    clearThrowCards(chair);
    thrown_[static_cast<size_t>(chair)] = batch;
}

void CCardManager::clearThrowCards(int chair) {
    for (size_t i = 0; i < thrown_.size(); ++i) {
        if (chair != -1 && static_cast<int>(i) != chair) continue;
        if (thrown_[i]) thrown_[i]->removeFromParent();
        // Cleared so that getThrownBatch cannot hand out a batch that has left the layer.
        thrown_[i] = nullptr;
    }
}

void CCardManager::clearOtherCards() {
    for (engine::Sprite* card : otherCards_) card->removeFromParent();
    otherCards_.clear();
}

int CCardManager::getRemaining(int chair) const {
    // A lookup with find leaves the map unchanged; a chair without an entry counts as 0.
    auto found = remaining_.find(chair);
    return found == remaining_.end() ? 0 : found->second;
}

// Chair 1 has the left label and any other number gets the right one. The result is null before
// createCards has added the labels.
NumberLabel* CCardManager::countLabel(int chair) const {
    return static_cast<NumberLabel*>(
        layer_->getChildByTag(chair == 1 ? kLeftCountTag : kRightCountTag));
}

void CCardManager::updateOtherCards(int chair, int n) {
    // The new count is stored even if no label exists or it falls below zero. With 10 left and n =
    // 4, 6 is stored and shown; with 3 left and n = 4, -1 is stored and the label is hidden. Zero
    // is still shown.
    int left = remaining_[chair] -= n;
    NumberLabel* label = countLabel(chair);
    if (!label) return;
    label->setVisible(left >= 0);
    if (left >= 0) label->setNumber(left);
}

// --- the hand's cards ------------------------------------------------------------------------

CardList CCardManager::getSelectedCards() const {
    CardList selected;
    for (CCard* card : hand_) {
        if (card->isSelected()) selected.push_back(card);
    }
    return selected;
}

int CCardManager::RUL_GetInHandCards(int* out) const {
    int n = 0;
    for (CCard* card : hand_) {
        // Stops at the hand capacity, which is the size out must have, even if more sprites stand
        // in the row.
        if (n >= handCapacity_) break;
        if (card->getId() >= 0) out[n++] = card->getId();
    }
    return n;
}

// The result follows the order of ids, and hand order within one id. An id given twice adds its
// cards twice.
CardList CCardManager::getArrayByIDs(const int* ids, int n) const {
    CardList cards;
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    for (int i = 0; i < n; ++i) {
        if (ids[i] == SK_CARD_NONE) continue;
        for (CCard* card : hand_) {
            if (card->getId() == ids[i]) cards.push_back(card);
        }
    }
    return cards;
}

// The target is computed from the stored origin, not from the present position, so repeated calls
// do not add up: an origin at y 100 gives 115 when selected and 100 otherwise.
void CCardManager::moveToRest(CCard* card) {
    Vec2 rest = card->getOrigin() + Vec2(0, card->isSelected() ? kRaise : 0);
    // A selection move still under way is stopped first, or two moves would pull the card to
    // different heights. A layout move has another tag and goes on.
    card->stopActionByTag(kSelectionMoveTag);
    engine::Action* move = engine::MoveTo::create(kSelectionMoveTime, rest);
    move->setTag(kSelectionMoveTag);
    card->runAction(move);
}

void CCardManager::dropCard(CCard* card) {
    card->setSelected(false);
    // A dropped card no longer belongs to the hint, which keeps containsArrayInAI from matching a
    // hint the player has broken up.
    hintCards_.erase(card);
    moveToRest(card);
}

void CCardManager::raiseCard(CCard* card) {
    card->setSelected(true);
    moveToRest(card);
}

// Replaces the whole selection: hand cards outside the list are lowered. selectAICards, by
// contrast, only adds to it.
void CCardManager::selectCards(const CardList& cards) {
    for (CCard* card : hand_) {
        card->setSelected(std::find(cards.begin(), cards.end(), card) != cards.end());
        moveToRest(card);
    }
}

void CCardManager::selectAICards(const CardList& cards) {
    for (CCard* card : cards) {
        card->showMask(false);
        if (!card->isSelected()) raiseCard(card);
    }
}

// Compares card indexes, not sprites, so another card with the same index also counts. With remove
// set, the hint card that matched is taken out, which need not be the one passed in.
bool CCardManager::containsInAI(CCard* card, bool remove) {
    int index = SK_GetCardIndex(card->getId(), 0);
    auto found = std::find_if(hintCards_.begin(), hintCards_.end(), [index](CCard* hint) {
        return SK_GetCardIndex(hint->getId(), 0) == index;
    });
    if (found == hintCards_.end()) return false;
    if (remove) hintCards_.erase(*found);
    return true;
}

// Compares the sprites themselves, in any order. Two empty lists match, whereas hasSelected is
// false for an empty list.
bool CCardManager::containsArrayInAI(const CardList& cards) const {
    if (cards.size() != hintCards_.size()) return false;
    return std::all_of(cards.begin(), cards.end(),
                       [this](CCard* card) { return hintCards_.contains(card); });
}

bool CCardManager::hasSelected(const CardList& cards) const {
    return !cards.empty() &&
           std::all_of(cards.begin(), cards.end(), [](CCard* card) { return card->isSelected(); });
}

void CCardManager::opeGameDXXW(int chair) {
    hintCards_.clear();
    CSKGameWinApp* app = getGameWinApp();
    if (!app || !app->IsGameRunning()) return;
    // The deal is stopped before the backs appear, so that its remaining steps do not run into the
    // rejoined hand.
    stopAllactionsWhenDeal();
    for (int tag : {kLeftBackTag, kRightBackTag}) {
        if (engine::Node* back = layer_->getChildByTag(tag)) back->setVisible(true);
    }
    _tagGAME_PUBLIC_INFO* standing = app->GetPublicInfo();
    if (!app->IsWaittingThrow() || !standing) return;
    // Old units go from every chair before the standing one is drawn. createThrowCards is empty in
    // this class, so the drawing comes from an override.
    clearThrowCards(-1);
    createThrowCards(chair, standing->unite);
}
