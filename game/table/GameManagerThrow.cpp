// The cards each seat threw and the cards shown for other seats.
#include <algorithm>

#include "game/framework/CMySpriteCard.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

// Draws a unit of cards as rows in one batch and places it at a seat. unitBatch builds the batch
// and reports its rows, which the own seat needs for its height, while the other seats go through
// placeAtSeat. Thrown cards are handed to setThrownBatch and stay; cards shown through
// createOtherCards are not recorded and remove themselves after a while.
constexpr float kSeatGap = 60;
constexpr float kOwnThrowDrop = 140;
constexpr float kOwnShownRise = 180;

}  // namespace

// Gives null for a count out of range or an empty unit, and rows is then not set. The range check
// comes before the sort because ids holds just SK_HAND_SLOTS entries.
engine::SpriteBatchNode* GameManager::unitBatch(const _tagUNITE_TYPE& unit, int& rows) {
    if (unit.count < 0 || unit.count > SK_HAND_SLOTS) {
        platform::log("GameManager: a unit of %d cards is not drawn (a unit holds 0 to 64)",
                      unit.count);
        return nullptr;
    }
    int ids[SK_HAND_SLOTS];
    int count = sortThrowCards(unit, ids);
    if (count <= 0) return nullptr;
    auto* batch = engine::SpriteBatchNode::create(kCardTexture, static_cast<unsigned>(4 * count));
    float interval = static_cast<float>(thrownInterval_);
    float height = static_cast<float>(thrownHeight_);
    for (int i = 0; i < count; ++i) {
        CMySpriteCard* card = CMySpriteCard::createWithID(ids[i], kThrowBase, showHuangPai_);
        card->setAnchorPoint(Vec2(0, 0.5f));
        // With ten cards to a row, card 12 would stand in column 2 of row 1. Row 0 sits at half a
        // card's height and later rows go down from there, below the batch's origin.
        float x = interval * static_cast<float>(i % kTableRowCards);
        float y = height / 2 - kTableRowDrop * static_cast<float>(i / kTableRowCards);
        card->setPosition(x, y);
        SignalThrowBaoZiCard(card);
        batch->addChild(card);
    }
    // Rounded up: 25 cards at ten to a row make 3 rows.
    rows = (count + kTableRowCards - 1) / kTableRowCards;
    int columns = std::min(count, kTableRowCards);
    batch->setContentSize(
        engine::Size(interval * static_cast<float>(columns - 1) + static_cast<float>(thrownWidth_),
                     kTableRowDrop * static_cast<float>(rows - 1) + height));
    return batch;
}

// Seats 1 and 2 lay their cards right of their panel, seats 3 and 4 left of it, hanging from
// the panel's bottom edge plus the batch's height.
void GameManager::placeAtSeat(engine::SpriteBatchNode* batch, int seat) {
    engine::Rect at = panelRect(seat);
    float height = batch->getContentSize().height;
    if (seat == 1 || seat == 2) {
        batch->setAnchorPoint(Vec2(0, 1));
        // The top anchor and the added height cancel out, so the first row stands at the panel's
        // bottom edge whatever the number of rows, and further rows hang below it.
        batch->setPosition(at.maxX() + kSeatGap, at.minY() + height);
    } else {
        batch->setAnchorPoint(Vec2(1, 1));
        batch->setPosition(at.minX() - kSeatGap, at.minY() + height);
    }
}

void GameManager::createThrowCards(int seat, const _tagUNITE_TYPE& unit) {
    if (seat < 0 || seat >= kSeats) return;
    int rows = 0;
    engine::SpriteBatchNode* batch = unitBatch(unit, rows);
    if (!batch) return;
    int order = 1;
    if (seat == 0) {
        engine::Rect lower = panelRect(1), upper = panelRect(2);
        batch->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The block is centred kOwnThrowDrop below the middle of the gap between panels 1 and 2.
        // Since later rows reach below the origin, the added drops keep that centre fixed: for 3
        // rows the first lies one drop above it and the last one drop below.
        batch->setPosition(engine::VisibleRect::center().x,
                           (upper.minY() + lower.minY() + lower.size.height) / 2 - kOwnThrowDrop +
                               kTableRowDrop * static_cast<float>(rows - 1));
        order = 5;
    } else {
        placeAtSeat(batch, seat);
    }
    setThrownBatch(seat, batch);
    layer_->addChild(batch, order);
}

void GameManager::createOtherCards(int seat, const _tagUNITE_TYPE& unit, bool onTop) {
    if (seat < 0 || seat >= kSeats) return;
    int rows = 0;
    engine::SpriteBatchNode* batch = unitBatch(unit, rows);
    if (!batch) return;
    if (seat == 0) {
        batch->setAnchorPoint(Vec2(0.5f, 0));
        // Raised by one drop per extra row, so the lowest row's bottom edge stays kOwnShownRise
        // above the panel's bottom.
        batch->setPosition(
            engine::VisibleRect::center().x,
            panelRect(0).minY() + kOwnShownRise + kTableRowDrop * static_cast<float>(rows - 1));
    } else {
        placeAtSeat(batch, seat);
    }
    layer_->addChild(batch, onTop ? 4 : 1);
    batch->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kOtherCardsLife), engine::RemoveSelf::create()}));
}
