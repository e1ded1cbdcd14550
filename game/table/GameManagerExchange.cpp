// The exchanges before the play: the cards given laid out at the giving seats, their flights
// to the receiving seats, the own hand's update and the HuangPai card's flight.
#include <algorithm>

#include "game/framework/CMyCard.h"
#include "game/framework/CMySpriteCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/VisibleRect.h"
#include "game/rules/GameTable.h"

using engine::Vec2;

namespace {

// Lays out the cards given before the play, flies them to their receivers and moves them between
// the seats' counts and the own hand. The create methods store one batch per seat in buy3_,
// mengGong_ or keGong_, and the later BuyCard3, DealMengGong and DealKeGong take the cards to fly
// from there. If a batch is absent the flight drops out, but counts, hand and the closing notice
// still follow. Records speak of chairs, while batches and panels go by seat, so seatOf stands
// between the two.
constexpr unsigned kExchangeCapacity = 29;
constexpr float kOwnRise = 210;
constexpr float kSeatGap = 60;
constexpr float kFadeTime = 2.5f;
constexpr float kKingDelay = 0.2f;
constexpr float kKingMove = 0.8f;
constexpr int kKingOrder = 203;

// Gives the first card with this id. A null batch or an unknown id gives null, which fly accepts,
// so callers need no check of their own.
SpriteCard* cardWithId(engine::SpriteBatchNode* batch, int id) {
    if (!batch) return nullptr;
    for (engine::Node* child : batch->getChildren()) {
        auto* card = dynamic_cast<SpriteCard*>(child);
        if (card && card->getId() == id) return card;
    }
    return nullptr;
}

// The delay of the k-th flagged record's first flight.
float firstDelay(int k) {
    // The first record flies after 1 s, the second after 1.8 s, the third after 2.6 s.
    return 0.8f * static_cast<float>(k) + 1;
}

// The tribute pairs (slot, card, receiver) of an entry that name a card and a chair.
struct Pair {
    int slot, card, receiver;
};

std::vector<Pair> pairsOf(const _tagJINGONG_ENTRY& entry, int slots) {
    std::vector<Pair> pairs;
    for (int j = 0; j < slots; ++j) {
        // Both card and receiver must be valid, otherwise the slot is left out. The slot number is
        // kept, so valid pairs in slots 0 and 2 come back as 0 and 2, not as 0 and 1.
        if (SK_IsCardId(entry.cards[j]) && CGameTable::IsChair(entry.receivers[j])) {
            pairs.push_back({j, entry.cards[j], entry.receivers[j]});
        }
    }
    return pairs;
}

void post(const char* name) {
    engine::NotificationCenter::shared().postNotification(name);
}

}  // namespace

// --- the batches ------------------------------------------------------------------------------

engine::SpriteBatchNode* GameManager::batchAt(const std::vector<engine::SpriteBatchNode*>& kind,
                                              int seat) {
    // A seat of -1, as seatOf gives for a chair without one, ends in null here, as does a seat
    // beyond the list.
    if (seat < 0 || seat >= static_cast<int>(kind.size())) return nullptr;
    return kind[static_cast<size_t>(seat)];
}

void GameManager::clearExchange(std::vector<engine::SpriteBatchNode*>& kind, int seat) {
    engine::SpriteBatchNode* batch = batchAt(kind, seat);
    if (!batch) return;
    // Leaving the parent drops the layer's hold, and release gives back the retain taken in
    // storeExchange. The entry is set to null so that a second clear finds nothing to release.
    batch->removeFromParent();
    batch->release();
    kind[static_cast<size_t>(seat)] = nullptr;
}

void GameManager::showExchange(std::vector<engine::SpriteBatchNode*>& kind, int seat, bool show) {
    if (engine::SpriteBatchNode* batch = batchAt(kind, seat)) batch->setVisible(show);
}

void GameManager::ClearBuy3BatchByChairNo(int seat) {
    clearExchange(buy3_, seat);
}
void GameManager::ClearMengGongBatchByChairNo(int seat) {
    clearExchange(mengGong_, seat);
}
void GameManager::ClearKeGongBatchByChairNo(int seat) {
    clearExchange(keGong_, seat);
}
void GameManager::OPE_ShowBuy3BatchByChairNo(int seat, bool show) {
    showExchange(buy3_, seat, show);
}
void GameManager::OPE_ShowMengGongBatchByChairNo(int seat, bool show) {
    showExchange(mengGong_, seat, show);
}
void GameManager::OPE_ShowKeGongBatchByChairNo(int seat, bool show) {
    showExchange(keGong_, seat, show);
}

// Card i of the ids stands at its slot's place in the row.
engine::SpriteBatchNode* GameManager::exchangeBatch(const std::vector<int>& ids,
                                                    const std::vector<int>& slots) {
    // ids and slots run in parallel, so there must be a slot for each id. Callers pass at least
    // one card; with none, the width below would come out one interval short of a single card.
    auto* batch = engine::SpriteBatchNode::create(kCardTexture, kExchangeCapacity);
    float interval = static_cast<float>(thrownInterval_);
    for (size_t i = 0; i < ids.size(); ++i) {
        CMySpriteCard* card = CMySpriteCard::createWithID(ids[i], kThrowBase, showHuangPai_);
        card->setAnchorPoint(Vec2(0, 0.5f));
        card->setPosition(interval * static_cast<float>(slots[i]),
                          static_cast<float>(thrownHeight_) / 2);
        // The slot doubles as the child's tag, and flyTribute finds the card by it.
        batch->addChild(card, 0, slots[i]);
    }
    float n = static_cast<float>(ids.size());
    batch->setContentSize(engine::Size(interval * (n - 1) + static_cast<float>(thrownWidth_),
                                       static_cast<float>(thrownHeight_)));
    return batch;
}

// The batch needs its content size before it comes here, because placeAtSeat reads the height. The
// own row is centred, with its lower edge kOwnRise above the panel's bottom.
void GameManager::calcBatchPosition(int chair, engine::SpriteBatchNode* batch) {
    int seat = seatOf(chair);
    if (seat < 0 || !batch) return;
    if (seat == 0) {
        batch->setAnchorPoint(Vec2(0.5f, 0));
        batch->setPosition(engine::VisibleRect::center().x, panelRect(0).minY() + kOwnRise);
        return;
    }
    placeAtSeat(batch, seat);
}

void GameManager::storeExchange(std::vector<engine::SpriteBatchNode*>& kind, int baseTag, int chair,
                                engine::SpriteBatchNode* batch) {
    int seat = seatOf(chair);
    // Without a seat nothing is stored, and a batch already kept for another seat stays untouched.
    if (seat < 0) return;
    // The old batch goes first; overwriting the entry would lose the pointer that its release
    // needs.
    clearExchange(kind, seat);
    calcBatchPosition(chair, batch);
    layer_->addChild(batch, 1, baseTag + seat);
    // This hold keeps the stored pointer valid even if the layer drops its children. clearExchange
    // releases it once, so the two calls must stay paired.
    batch->retain();
    // kind must already have an entry for every seat, since this write does not check the size.
    kind[static_cast<size_t>(seat)] = batch;
    batch->setVisible(true);
}

void GameManager::createAllBuyCards(const _tagBuy3* records) {
    if (!records) return platform::log("No BuyCards3Info,return!");
    std::vector<int> given[SK_CHAIRS];
    for (const _tagBUY3_ENTRY& entry : records->entries) {
        if (!entry.flag) continue;
        // Both chairs index the array given below, so a record with a bad chair is logged and
        // skipped before either is used.
        if (!CGameTable::IsChair(entry.buyer) || !CGameTable::IsChair(entry.seller)) {
            platform::log("GameManager: a buy-three record names chair %d or %d (0 to 4)",
                          entry.buyer, entry.seller);
            continue;
        }
        if (SK_IsCardId(entry.two)) given[entry.buyer] = {entry.two};
        // A seller's cards add up: one chair selling in two records lays out both threes, in slots
        // 0 and 1.
        if (SK_IsCardId(entry.three)) given[entry.seller].push_back(entry.three);
    }
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // A chair that gives nothing keeps whatever batch was stored for its seat before.
        if (given[chair].empty()) continue;
        std::vector<int> slots(given[chair].size());
        for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
        storeExchange(buy3_, kBuy3Tag, chair, exchangeBatch(given[chair], slots));
    }
}

// Looks at the first tribute slot only, while the other tribute uses all SK_TRIBUTE_SLOTS. The
// same limit is passed again for the flight and for the hand; if the three differed, cards would
// be shown that do not fly, or taken without having been shown.
void GameManager::createMengGongCards(const _tagJinGong* records) {
    layTribute(records, mengGong_, kMengGongTag, 1);
}

void GameManager::createKeGongCards(const _tagJinGong* records) {
    layTribute(records, keGong_, kKeGongTag, SK_TRIBUTE_SLOTS);
}

// Each giving chair's batch shows the cards of its pairs in their slots (gaps kept).
void GameManager::layTribute(const _tagJinGong* records,
                             std::vector<engine::SpriteBatchNode*>& kind, int baseTag, int slots) {
    if (!records) return platform::log("No JingGongCardsInfo,return!");
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // The index of the record is the giving chair; the receivers stand in the entry itself.
        const _tagJINGONG_ENTRY& entry = records->entries[chair];
        if (!entry.flag) continue;
        std::vector<int> ids, places;
        for (const Pair& pair : pairsOf(entry, slots)) {
            ids.push_back(pair.card);
            places.push_back(pair.slot);
        }
        // A flagged entry without a valid pair creates no batch, so exchangeBatch is not called
        // with an empty list.
        if (ids.empty()) continue;
        storeExchange(kind, baseTag, chair, exchangeBatch(ids, places));
    }
}

// --- the flights --------------------------------------------------------------------------------

Vec2 GameManager::flightStart(int seat, const engine::SpriteBatchNode* batch) const {
    // Undoes the anchors set by calcBatchPosition and placeAtSeat. Seats 1 and 2 are anchored top
    // left and seats 3 and 4 top right, so taking off the height, or width and height, gives the
    // batch's lower left corner. For seat 0 the point lies half a card left of the screen's
    // centre.
    Vec2 at = batch->getPosition();
    engine::Size size = batch->getContentSize();
    if (seat == 0) return at - Vec2(static_cast<float>(thrownWidth_) / 2, 0);
    if (seat == 1 || seat == 2) return at - Vec2(0, size.height);
    return at - Vec2(size.width, size.height);
}

// The matching point at the receiver. Callers use only the difference of target and start: from
// 100, 200 to 700, 500 a card moves by 600, 300 from wherever it stands, so cards of one row keep
// their spacing.
Vec2 GameManager::flightTarget(int seat) const {
    engine::Rect at = panelRect(seat);
    float half = static_cast<float>(thrownWidth_) / 2;
    if (seat == 0) return Vec2(engine::VisibleRect::center().x - half, at.minY() + kOwnRise);
    if (seat == 1 || seat == 2) return Vec2(at.maxX() + kSeatGap, at.minY());
    return Vec2(at.minX() - kSeatGap, at.minY());
}

void GameManager::fly(engine::Node* card, Vec2 by, float delay, float time) {
    if (!card) return;
    card->stopAllActions();
    card->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::Spawn::create(
             {engine::MoveBy::create(time, by), engine::FadeOut::create(kFadeTime)}),
         engine::Hide::create(),
         engine::CallFunc::create(this, &GameManager::flyCardCallback, nullptr)}));
}

// Nothing waits for the landing: counts and hand were already changed when the flight was
// launched.
void GameManager::flyCardCallback(engine::Node*, void*) {}

// Flies the three from seller to buyer and the two back, then books the trade. The closing notice
// goes out at once, while the cards are still in the air, and also when there is no record.
void GameManager::BuyCard3(const _tagBuy3* records) {
    if (records) {
        int k = 0;
        for (const _tagBUY3_ENTRY& entry : records->entries) {
            if (!entry.flag || !CGameTable::IsChair(entry.buyer) || !CGameTable::IsChair(entry.seller)) continue;
            int sellerSeat = seatOf(entry.seller), buyerSeat = seatOf(entry.buyer);
            if (engine::SpriteBatchNode* sold = batchAt(buy3_, sellerSeat)) {
                Vec2 start = flightStart(sellerSeat, sold);
                Vec2 target = flightTarget(buyerSeat);
                // The buyer's card takes the same path reversed, hence start - target. Its delay
                // grows by a full second per record: for the second record the three leaves after
                // 1.8 s and the two after 2 s.
                fly(cardWithId(sold, entry.three), target - start, firstDelay(k), 0.8f);
                fly(cardWithId(batchAt(buy3_, buyerSeat), entry.two), start - target,
                    static_cast<float>(k) + 1, 1);
            }
            // The booking stands outside the batch check, so the counts are right even when there
            // was nothing to fly.
            if (SK_IsCardId(entry.three)) countMove(entry.seller, entry.buyer);
            if (SK_IsCardId(entry.two)) countMove(entry.buyer, entry.seller);
            // Only records that passed the checks count, so skipped ones leave no pause between
            // the flights.
            ++k;
        }
        updateHandsCardAfterBuy3(records);
    }
    post("Buy3Over");
}

void GameManager::DealMengGong(const _tagJinGong* records) {
    if (records) {
        flyTribute(*records, mengGong_, 1);
        // The hand changes while the flights are still running; they use the batch's own sprites
        // and do not depend on the hand cards.
        updateHandsCardAfterMengGong(records);
    }
    post("MengGongOver");
}

void GameManager::DealKeGong(const _tagJinGong* records) {
    if (records) {
        flyTribute(*records, keGong_, SK_TRIBUTE_SLOTS);
        updateHandsCardAfterKeGong(records);
    }
    post("KeGongOver");
}

// Every card of a giver's batch flies to the seat of its receiver, the k-th flagged giver's
// after 0.8 k + 1 s; each is counted from the giver's seat to the receiver's.
void GameManager::flyTribute(const _tagJinGong& records,
                             const std::vector<engine::SpriteBatchNode*>& kind, int slots) {
    int k = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const _tagJINGONG_ENTRY& entry = records.entries[chair];
        if (!entry.flag) continue;
        int seat = seatOf(chair);
        engine::SpriteBatchNode* batch = batchAt(kind, seat);
        for (const Pair& pair : pairsOf(entry, slots)) {
            if (batch) {
                Vec2 by = flightTarget(seatOf(pair.receiver)) - flightStart(seat, batch);
                fly(batch->getChildByTag(pair.slot), by, firstDelay(k), 0.8f);
            }
            countMove(chair, pair.receiver);
        }
        // Counts every flagged giver, even one without a valid pair, whose 0.8 s then pass with no
        // flight.
        ++k;
    }
}

// One card changed hands: the seats' remaining counts follow it. A buyer who pays nothing back
// and every tribute move a card one way only.
void GameManager::countMove(int from, int to) {
    // The number tells how many cards leave the seat, so the receiver gets -1.
    updateOtherCardsCount(seatOf(from), 1);
    updateOtherCardsCount(seatOf(to), -1);
}

// --- the own hand -------------------------------------------------------------------------------

void GameManager::addDealtCard(int id) {
    // An invalid id or a full hand is passed over silently. The new card stands in the middle of
    // the hand row until layoutAfterExchange runs, so that call has to follow.
    if (!SK_IsCardId(id) || static_cast<int>(hand_.size()) >= handCapacity_) return;
    if (CMyCard* card = makeHandCard(id)) {
        card->setPosition(engine::VisibleRect::center().x, getHandRowY() + 10);
        card->setVisible(true);
    }
}

void GameManager::layoutAfterExchange() {
    OPE_SortHand();
    adjustPostionWhenDeal();
}

void GameManager::updateHandsCardAfterBuy3(const _tagBuy3* records) {
    // A looker-on's hand is left alone; the seat counts were already moved by BuyCard3.
    if (!records || app()->IsLookOn()) return;
    int own = app()->GetChairNO();
    for (const _tagBUY3_ENTRY& entry : records->entries) {
        if (!entry.flag) continue;
        if (entry.buyer == own) {
            // The card given goes out before the new one comes in. In the other order a hand at
            // handCapacity_ would refuse the new card.
            removeThrowCards(&entry.two, 1);
            addDealtCard(entry.three);
        } else if (entry.seller == own) {
            removeThrowCards(&entry.three, 1);
            addDealtCard(entry.two);
        }
    }
    layoutAfterExchange();
}

void GameManager::updateHandsCardAfterMengGong(const _tagJinGong* records) {
    takeTribute(records, 1);
}

void GameManager::updateHandsCardAfterKeGong(const _tagJinGong* records) {
    takeTribute(records, SK_TRIBUTE_SLOTS);
}

// As giver the hand loses every card it gives; as receiver of a pair it takes the card.
void GameManager::takeTribute(const _tagJinGong* records, int slots) {
    if (!records || app()->IsLookOn()) return;
    int own = app()->GetChairNO();
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const _tagJINGONG_ENTRY& entry = records->entries[chair];
        if (!entry.flag) continue;
        for (const Pair& pair : pairsOf(entry, slots)) {
            // Two separate tests, because giver and receiver are checked on their own: over all
            // the chairs, the own chair may both lose a card and gain others.
            if (chair == own) removeThrowCards(&pair.card, 1);
            if (pair.receiver == own) addDealtCard(pair.card);
        }
    }
    layoutAfterExchange();
}

// --- the HuangPai card's flight
// -------------------------------------------------------------------

void GameManager::GetKingCardMoviePosition(Vec2* points, float dx, float dy) const {
    // points must have room for six entries: 0 to 4 are the seats, 5 is a spot 100 above the
    // screen's centre. Side seats use the panel's middle height, moved outwards by dx and down by
    // dy.
    float centreX = engine::VisibleRect::center().x;
    points[0] = Vec2(centreX, panelRect(0).minY() + kOwnRise - dy);
    for (int seat = 1; seat < kSeats; ++seat) {
        engine::Rect at = panelRect(seat);
        float x = seat <= 2 ? at.maxX() + dx : at.minX() - dx;
        points[seat] = Vec2(x, at.minY() + at.size.height / 2 - dy);
    }
    points[5] = Vec2(centreX, engine::VisibleRect::center().y + 100);
}

// from and to are indices into those six points, so 5 to 2 flies from the centre to seat 2.
// Anything outside 0 to 5 does nothing.
void GameManager::AddKingCardMovie(int from, int to) {
    if (from < 0 || from > 5 || to < 0 || to > 5) return;
    Vec2 points[6];
    GetKingCardMoviePosition(points, kSeatGap, 28);
    CMySpriteCard* card = CMySpriteCard::createWithID(SK_CARD_HUANGPAI, kThrowBase, true);
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setPosition(points[from]);
    layer_->addChild(card, kKingOrder);
    // After 0.2 s of rest and 0.8 s of flight the card removes itself; no pointer to it is kept,
    // so there is nothing to clear later.
    card->runAction(
        engine::Sequence::create({engine::DelayTime::create(kKingDelay),
                                  engine::MoveBy::create(kKingMove, points[to] - points[from]),
                                  engine::RemoveSelf::create()}));
}
