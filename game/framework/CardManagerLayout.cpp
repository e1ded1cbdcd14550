// The hand row, its layout and the three-seat deal.
#include <algorithm>
#include <cstdint>

#include "common/ui/NumberLabel.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr float kRowMargin = 7;  // the row's margin at each edge when it is squeezed
// How much of a card's width is shared with its neighbour in a row that is not squeezed.
constexpr float kCardOverlap = 9;

}  // namespace

// The height of the card centres: half a card above a gap of 5 from the bottom edge, measured on
// the centre back when it exists.
float CCardManager::getHandRowY() const {
    float backHeight = centreBack_ ? centreBack_->getContentSize().height : getCardHeight();
    return engine::VisibleRect::bottom().y + 5 + backHeight / 2;
}

// Gives the left edge of the first card and the step between cards; callers add half a card width
// to get centres. On a screen 960 wide with cards 100 wide, 10 cards need 910, which is within
// 946, so the step is 91 and the row starts at 25. 20 cards would need 1820, so the step shrinks
// to 846 / 19, about 44.5, and the last card ends at 953, 7 short of the edge. The test for n > 1
// also keeps the division away from zero.
void CCardManager::computeCardinterval(int n, float& start, float& interval) const {
    engine::Rect visible = engine::VisibleRect::rect();
    float width = visible.size.width;
    float card = getCardWidth();
    if (n > 1 && width - 2 * kRowMargin < n * (card - kCardOverlap)) {
        interval = (width - (card + 2 * kRowMargin)) / static_cast<float>(n - 1);
        start = visible.origin.x + kRowMargin;
    } else {
        interval = card - kCardOverlap;
        start = visible.origin.x + (width - n * (card - kCardOverlap)) / 2;
    }
}

// Places the cards at once, without a slide. The origin is set along with the position, as it
// records where the card rests when it is not raised.
void CCardManager::adjustPostionWhenDeal() {
    float start = 0, interval = 0;
    computeCardinterval(static_cast<int>(hand_.size()), start, interval);
    float y = getHandRowY();
    for (size_t i = 0; i < hand_.size(); ++i) {
        float x = start + static_cast<float>(i) * interval + getCardWidth() / 2;
        hand_[i]->setPosition(x, y);
        hand_[i]->setOrigin(x, y);
        hand_[i]->setVisible(true);
    }
}

void CCardManager::adjustPostionAfterThrow() {
    float start = 0, interval = 0;
    computeCardinterval(static_cast<int>(hand_.size()), start, interval);
    for (size_t i = 0; i < hand_.size(); ++i) {
        CCard* card = hand_[i];
        float x = start + static_cast<float>(i) * interval + getCardWidth() / 2;
        card->setOrigin(x, getHandRowY());
        // A slide still running from an earlier layout would pull the card towards its old place,
        // so it is stopped by its tag; other actions on the card go on.
        card->stopActionByTag(kLayoutMoveTag);
        // The slide changes x and keeps the card's present height, so a raised card stays raised
        // while the row closes up.
        engine::Action* move =
            engine::MoveTo::create(kLayoutMoveTime, Vec2(x, card->getPositionY()));
        move->setTag(kLayoutMoveTag);
        card->runAction(move);
    }
}

// Appends at the right end of the hand and does not position the card, so the caller lays out the
// row afterwards. Without the batch node nothing is added.
void CCardManager::addHandCard(int id) {
    engine::Node* batch = layer_->getChildByTag(kHandBatchTag);
    if (!batch) return;
    CCard* card = CCard::createWithID(id, kHandBase);
    batch->addChild(card, 2 * cardsInPlay_);
    hand_.push_back(card);
}

// Replaces the whole hand. Ids that are not cards are dropped by the sort, so the hand may be
// shorter than n. The hint cards are cleared with the old hand because they refer to its cards.
void CCardManager::showSelfCards(const int* ids, int n) {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    int sorted[SK_HAND_SLOTS];
    int count = sortCardByValue(ids, sorted, n);
    removeHand();
    hintCards_.clear();
    for (int i = 0; i < count; ++i) addHandCard(sorted[i]);
    adjustPostionWhenDeal();
    for (CCard* card : hand_) card->setSelected(false);
}

// Keeps the ids in the order given, one for each lap of the deal. callback3 reads them as the own
// cards land, so they must be set before the first one arrives.
void CCardManager::setUserCards(const int* ids, int n) {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    dealIds_.assign(ids, ids + n);
}

void CCardManager::dealDone(const int* ids, int n) {
    setUserCardsAfterSort(ids, n);
}

// Gives the existing sprites new ids in sorted order instead of building a new hand, so positions
// do not change. If the hand and the list differ in length, the extra entries of the longer one
// are left as they are.
void CCardManager::setUserCardsAfterSort(const int* ids, int n) {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    int sorted[SK_HAND_SLOTS];
    int count = sortCardByValue(ids, sorted, n);
    for (size_t i = 0; i < hand_.size() && static_cast<int>(i) < count; ++i) {
        hand_[i]->setId(sorted[i]);
    }
}

// --- the deal --------------------------------------------------------------------------------

void CCardManager::beginDeal(float) {
    dealIndex_ = dealLap_ = dealSeat_ = cardsArrived_ = 0;
    firstSeat_ = 0;
    if (centreBack_) centreBack_->setVisible(true);
    for (int tag : {kRightCountTag, kLeftCountTag, kLeftBackTag, kRightBackTag}) {
        if (engine::Node* node = layer_->getChildByTag(tag)) node->setVisible(true);
    }
    for (auto& entry : remaining_) entry.second = cardsPerChair_;
}

// Sends off one card per call and returns true once the last has left, which is before it has
// landed. The kept-back cards are not dealt: with 108 cards in play and 9 kept back, 99 cards fly,
// 33 to each seat.
bool CCardManager::dealCards(float) {
    int dealt = cardsInPlay_ - keptBack_;
    if (dealIndex_ >= dealt || dealIndex_ >= static_cast<int>(deck_.size())) {
        if (centreBack_) centreBack_->setVisible(false);
        return true;
    }
    CCard* card = deck_[static_cast<size_t>(dealIndex_++)];
    card->setVisible(true);
    // The flight carries its lap: the own card that lands is the one of the lap it left in.
    void* lap = reinterpret_cast<void*>(static_cast<intptr_t>(dealLap_));
    Vec2 target;
    engine::CallFunc* arrived = nullptr;
    if (dealSeat_ == 2) {
        target = rightTop() - Vec2(97, 213);
        arrived = engine::CallFunc::create(this, &CCardManager::callback1, lap);
    } else if (dealSeat_ == 1) {
        target = leftTop() + Vec2(97, -213);
        arrived = engine::CallFunc::create(this, &CCardManager::callback2, lap);
    } else {
        target = Vec2(engine::VisibleRect::center().x, getHandRowY());
        arrived = engine::CallFunc::create(this, &CCardManager::callback3, lap);
    }
    card->runAction(
        engine::Sequence::create({engine::MoveTo::create(kDealMoveTime, target), arrived}));
    // The turn goes 0, 2, 1 and back to 0: own seat, right, left. The lap rises after the current
    // card has taken its number, so the first three cards carry lap 0 and the next three lap 1.
    dealSeat_ = dealSeat_ == 0 ? 2 : dealSeat_ - 1;
    if (dealSeat_ == firstSeat_) ++dealLap_;
    bool last = dealIndex_ >= dealt;
    if (last && centreBack_) centreBack_->setVisible(false);
    return last;
}

namespace {

// The cast is unchecked, so the node under a count tag has to be a NumberLabel.
void showCount(engine::Node* label, int count) {
    if (!label) return;
    label->setVisible(true);
    static_cast<NumberLabel*>(label)->setNumber(count);
}

}  // namespace

namespace {

// The pointer is just a carrier for the lap number packed in dealCards and must not be
// dereferenced.
int lapOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

// A card has reached the right seat. Laps count from 0, so lap + 1 is the number of cards that
// seat now has.
void CCardManager::callback1(engine::Node* card, void* data) {
    card->setVisible(false);
    showCount(layer_->getChildByTag(kRightCountTag), lapOf(data) + 1);
    countArrival();
}

void CCardManager::callback2(engine::Node* card, void* data) {
    card->setVisible(false);
    showCount(layer_->getChildByTag(kLeftCountTag), lapOf(data) + 1);
    countArrival();
}

// The flying card is only a back: it is hidden on landing, and a new hand card is made from the id
// of its lap. Even when dealIds_ has no entry for the lap the arrival is counted, because DealDone
// depends on the total.
void CCardManager::callback3(engine::Node* card, void* data) {
    card->setVisible(false);
    int lap = lapOf(data);
    if (lap >= 0 && lap < static_cast<int>(dealIds_.size())) {
        addHandCard(dealIds_[static_cast<size_t>(lap)]);
    }
    adjustPostionWhenDeal();
    countArrival();
}

void CCardManager::countArrival() {
    // The equality makes the notice go out once per deal, when the last card lands rather than
    // when it leaves.
    if (++cardsArrived_ == cardsInPlay_ - keptBack_) {
        engine::NotificationCenter::shared().postNotification("DealDone");
    }
}

void CCardManager::hideBottom() {
    // The kept-back cards are the tail of the deck, where dealCards does not reach: with 108 cards
    // and 9 kept back, positions 99 to 107. The lower bound of 0 covers a deck shorter than that.
    int first = std::max(0, static_cast<int>(deck_.size()) - keptBack_);
    for (size_t i = static_cast<size_t>(first); i < deck_.size(); ++i) deck_[i]->setVisible(false);
}

void CCardManager::testDisplayFrame() {
    if (!centreBack_) return;
    centreBack_->setDisplayFrameName("club1.png");
    centreBack_->setVisible(true);
}

// Stopping a flight also drops the arrival call at its end, so the stopped cards add nothing to
// the hand or to the arrival count.
void CCardManager::stopAllactionsWhenDeal() {
    for (CCard* card : deck_) {
        card->stopAllActions();
        card->setVisible(false);
    }
    for (CCard* card : hand_) {
        if (card->numberOfRunningActions() > 0) card->stopAllActions();
    }
}
