/*
 * Builds the card nodes of the table and works out where the hand's cards stand. createCards lays
 * hidden nodes around the seat panels under fixed tags, and the later methods find them again by
 * tag, passing over one that is absent. For the hand, ids are sorted by the rules, makeHandCard
 * turns them into nodes, and handSpot gives each index its place from the size of the whole hand.
 * The panels must therefore exist before createCards, and createCards must run before a hand card
 * can be made.
 */
#include "game/table/GameManager.h"

#include <algorithm>
#include <cstdio>

#include "common/ui/NumberLabel.h"
#include "game/framework/CMyCard.h"
#include "game/framework/CMySpriteCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/table/GameManagerScene.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr unsigned kHandBatchCapacity = 240;
constexpr int kCentreBackOrder = 1000;
constexpr float kDeckDrop = 280;
constexpr float kSortMoveTime = 0.001f;
constexpr const char* kSmallBack = "game_smallback.png";
constexpr const char* kPlaceFrame = "game_winplace_0.png";

// A free function because the base class needs the number before rules_ is initialised; without
// rules the constructor's own argument counts.
int totalCards(CGameRuleManager* rules, int fallback) {
    return rules ? rules->GetTotalCardsCount() : fallback;
}

}  // namespace

GameManager::GameManager(engine::Layer* scene, CGameRuleManager* rules, int handCapacity,
                         int cardsInPlay, int chairs, int packs, int keptBack, int cardWidth,
                         int cardHeight, int thrownWidth, int thrownHeight, int thrownInterval,
                         int cardsPerChair)
    : CCardManager(scene, handCapacity, totalCards(rules, cardsInPlay), chairs, packs, keptBack,
                   cardWidth, cardHeight, thrownWidth, thrownHeight, thrownInterval, cardsPerChair),
      rules_(rules),
      table_(dynamic_cast<GameManagerScene*>(scene)) {}

GameManager::~GameManager() {
    for (auto* kind : {&buy3_, &mengGong_, &keGong_}) {
        // The loop goes by the vector's real size, so it does nothing when init() has not filled
        // the vectors.
        for (int seat = 0; seat < static_cast<int>(kind->size()); ++seat)
            clearExchange(*kind, seat);
    }
    proposals_.clear();
}

void GameManager::init() {
    CCardManager::init();
    buy3_.assign(kSeats, nullptr);
    mengGong_.assign(kSeats, nullptr);
    keGong_.assign(kSeats, nullptr);
}

CSKGameWinApp* GameManager::getGameWinApp() {
    return CMyGameWinApp::sharedGpGameWinApp();
}

CMyGameWinApp* GameManager::app() const {
    return CMyGameWinApp::sharedGpGameWinApp();
}

_tagGAME_START_INFO* GameManager::startInfo() const {
    return app()->GetStartInfo();
}

int GameManager::soldierCard() const {
    return startInfo()->soldierCard;
}

bool GameManager::soldierIsSpecial() const {
    return rules_ && rules_->GetSoliderPriAdd() > 0;
}

int GameManager::seatOf(int chair) const {
    if (chair < 0 || chair >= kSeats) return -1;
    int own = std::clamp(app()->GetChairNO(), 0, kSeats - 1);
    // Adding kSeats keeps the left side of % from going negative: with own chair 3, chair 1 gives
    // (1 - 3 + 5) % 5 = seat 3. The own chair is clamped first so that an odd value cannot push
    // the result outside 0..4.
    return (chair - own + kSeats) % kSeats;
}

engine::Node* GameManager::panel(int seat) const {
    if (seat < 0 || seat >= kSeats) return nullptr;
    return layer_->getChildByTag(kPanelTag + seat);
}

engine::Rect GameManager::panelRect(int seat) const {
    engine::Node* node = panel(seat);
    if (!node) return engine::Rect();
    // The panel's position is taken as its lower-left corner; a missing panel counts as an empty
    // rectangle.
    return engine::Rect(node->getPosition(), node->getContentSize());
}

// --- building ---------------------------------------------------------------------------------

void GameManager::createCards() {
    auto* batch = engine::SpriteBatchNode::create(kCardTexture, kHandBatchCapacity);
    layer_->addChild(batch, 2, kHandBatchTag);
    Vec2 centre = engine::VisibleRect::center();
    centreBack_ = engine::Sprite::createWithSpriteFrameName(kCardBack);
    centreBack_->setPosition(centre + Vec2(0, 60));
    centreBack_->setVisible(false);
    batch->addChild(centreBack_, kCentreBackOrder);
    engine::Rect own = panelRect(0);
    float top = engine::VisibleRect::top().y;
    // Midway between two heights. With the top at 640, the centre at 320 and a panel 100 high
    // these are 465 and 288, so the deck lies at 376.5.
    float deckY = ((top - own.size.height - 75) + (centre.y - own.size.height / 2 + 18)) / 2;
    for (int i = 0; i < cardsInPlay_; ++i) {
        CMyCard* back = CMyCard::createWithSpriteFrame(1, 0, 0, kThrowBack, showHuangPai_);
        back->setAnchorPoint(Vec2(0.5f, 0.5f));
        back->setPosition(centre.x, deckY);
        back->setVisible(false);
        batch->addChild(back, cardsInPlay_ + i);
        deck_.push_back(back);
    }
    for (int tag = kPanelTag + 1; tag < kPanelTag + kSeats; ++tag) {
        // The offsets must match the tag constants: panel 10042 (seat 1) gives the small back
        // 10051, the count 10107 and the place 10056. Seat 0 gets only a place picture, made
        // below.
        CreateRemainCardAndWinPlace(tag, tag + 9, tag + 65, tag + 14);
    }
    auto* place = engine::Sprite::createWithSpriteFrameName(kPlaceFrame);
    place->setAnchorPoint(Vec2(0, 0));
    place->setPosition(own.origin + Vec2(own.size.width, 0));
    place->setVisible(false);
    layer_->addChild(place, 4, kPlaceTag);
}

void GameManager::CreateRemainCardAndWinPlace(int panelTag, int backTag, int numberTag,
                                              int placeTag) {
    engine::Node* seatPanel = layer_->getChildByTag(panelTag);
    if (!seatPanel) return;
    Vec2 at = seatPanel->getPosition();
    float width = seatPanel->getContentSize().width;
    // Seats 3 and 4 stand at the right, so their pieces go to the left of the panel. With a panel
    // 100 wide and a back 40 wide, x is -25 there and 125 for the other seats.
    bool right = backTag == kSmallBackTag + 3 || backTag == kSmallBackTag + 4;
    auto* back = engine::Sprite::createWithSpriteFrameName(kSmallBack);
    engine::Size size = back->getContentSize();
    float x = right ? -5 - size.width / 2 : width + 5 + size.width / 2;
    back->setAnchorPoint(Vec2(0.5f, 0.5f));
    back->setPosition(at + Vec2(x, size.height / 2 + 2));
    back->setVisible(false);
    layer_->addChild(back, 2, backTag);
    NumberLabel* count = NumberLabel::create("game_numandshareicon.plist",
                                             "game_numandshareicon.png", "card_leftnum_");
    if (count) {
        count->setAnchorPoint(Vec2(0.5f, 0.5f));
        count->setPosition(back->getPosition());
        count->setVisible(false);
        layer_->addChild(count, 3, numberTag);
    }
    auto* place = engine::Sprite::createWithSpriteFrameName(kPlaceFrame);
    place->setAnchorPoint(right ? Vec2(1, 0) : Vec2(0, 0));
    place->setPosition(right ? at : at + Vec2(width, 0));
    place->setVisible(false);
    layer_->addChild(place, 4, placeTag);
}

void GameManager::reset() {
    CCardManager::reset();
    ownDealIndex_ = 0;
    Vec2 deck(engine::VisibleRect::center().x, engine::VisibleRect::top().y - kDeckDrop);
    for (CCard* back : deck_) {
        back->setPosition(deck);
        back->setScale(1);
    }
    // Takes back the effect of OPE_UnShowHuangPaiCard for the cards made from now on.
    showHuangPai_ = 1;
}

// --- the hand's layout --------------------------------------------------------------------------

float GameManager::getHandRowY() const {
    // Cards are placed by their centre, hence half a height; before createCards has made the
    // centre back, the card height stands in for it.
    float backHeight = centreBack_ ? centreBack_->getContentSize().height : getCardHeight();
    return engine::VisibleRect::bottom().y + 10 + backHeight / 2;
}

void GameManager::computeCardinterval(int n, float& start, float& interval, bool centred) const {
    engine::Rect visible = engine::VisibleRect::rect();
    engine::Node* own = panel(0);
    float panelWidth = own ? own->getContentSize().width : 0;
    // The distance from the visible left edge to the right edge of the player's panel, cut to
    // whole pixels. The room below leaves this margin on both sides.
    float m = own ? static_cast<float>(
                        static_cast<int>(own->getPositionX() + panelWidth - visible.origin.x))
                  : 0;
    float width = visible.size.width;
    float room = width - 2 * m;
    // The spacing comes from a full row of 25, not from n, so short rows stand as close as long
    // ones. With a width of 1000 and a margin of 120 the room is 760 and the interval 738 / 24 =
    // 30.75.
    interval = (room - 22) / (kRowCards - 1);
    float span = interval * static_cast<float>(n - 1) + getCardWidth();
    float left = visible.origin.x + m;
    // Three cases, from roomy to tight. With those numbers and cards 100 wide, 10 cards span
    // 376.75 and start at 311.625 when not centred. A full row spans 838, more than the room, so
    // it gives up the right margin and starts at 120 + (880 - 838) / 2 = 141. A still wider row
    // starts 22 past the margin and runs on to the right.
    if (span <= room) {
        start = centred ? engine::VisibleRect::center().x + panelWidth / 2 - span / 2
                        : left + (room - span) / 2;
    } else if (span <= width - m) {
        start = left + ((width - m) - span) / 2;
    } else {
        start = left + 22;
    }
}

float GameManager::rowYOf(size_t i, size_t n) const {
    // The size is tested first because n - kRowCards is unsigned and would wrap for a shorter
    // hand.
    bool upper = n > kRowCards && i < n - kRowCards;
    return getHandRowY() + (upper ? kUpperRowRise : 0);
}

// The lower row holds the last 25 cards and the upper row the ones before them. With 30 cards,
// index 3 is column 3 of an upper row of 5, and index 12 is column 7 of the lower row. The start
// is a left edge, so half a card width is added to get the centre.
Vec2 GameManager::handSpot(size_t i, size_t n) const {
    float start = 0, interval = 0;
    size_t column = i;
    if (n <= kRowCards) {
        computeCardinterval(static_cast<int>(n), start, interval, false);
    } else if (i < n - kRowCards) {
        computeCardinterval(static_cast<int>(n - kRowCards), start, interval, true);
    } else {
        computeCardinterval(kRowCards, start, interval, false);
        column = i - (n - kRowCards);
    }
    float x = start + static_cast<float>(column) * interval + getCardWidth() / 2;
    return Vec2(x, rowYOf(i, n));
}

void GameManager::adjustPostionWhenDeal() {
    for (size_t i = 0; i < hand_.size(); ++i) {
        Vec2 spot = handSpot(i, hand_.size());
        hand_[i]->setPosition(spot);
        hand_[i]->setOrigin(spot.x, spot.y);
        hand_[i]->setVisible(true);
    }
}

void GameManager::adjustPostionAfterThrow() {
    for (size_t i = 0; i < hand_.size(); ++i) {
        CCard* card = hand_[i];
        Vec2 spot = handSpot(i, hand_.size());
        card->setOrigin(spot.x, spot.y);
        card->stopActionByTag(kLayoutMoveTag);
        card->stopActionByTag(kSelectionMoveTag);  // the new place wins over a rise or drop
        engine::Action* move =
            engine::MoveTo::create(kLayoutMoveTime, Vec2(spot.x, card->getPositionY()));
        move->setTag(kLayoutMoveTag);
        card->runAction(move);
        SignalHandBaoZiCard(card);
    }
}

// Sorts by handing the sorted ids to the existing nodes instead of reordering hand_. A node keeps
// its index but may become another card, so a CCard pointer kept from before the call may show a
// different id afterwards. This is also why the selection and the BaoZi mark are set anew for the
// cards.
void GameManager::OPE_SortHand() {
    int ids[SK_HAND_SLOTS];
    std::fill(ids, ids + SK_HAND_SLOTS, SK_CARD_NONE);
    int n = std::min(static_cast<int>(hand_.size()), SK_HAND_SLOTS);
    for (int i = 0; i < n; ++i) ids[i] = hand_[static_cast<size_t>(i)]->getId();
    int sorted[SK_HAND_SLOTS];
    sortCardByValue(ids, sorted, n);
    for (int i = 0; i < n; ++i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        auto* mine = dynamic_cast<CMyCard*>(card);
        if (mine && !showHuangPai_) mine->DoNotShowHuangPai();
        if (sorted[i] != SK_CARD_NONE) card->setId(sorted[i]);
        card->setSelected(false);
        Vec2 spot = handSpot(static_cast<size_t>(i), hand_.size());
        card->stopActionByTag(kLayoutMoveTag);
        card->stopActionByTag(kSelectionMoveTag);  // the new place wins over a rise or drop
        engine::Action* move = engine::MoveTo::create(kSortMoveTime, spot);
        move->setTag(kLayoutMoveTag);
        card->runAction(move);
        card->setOrigin(spot.x, spot.y);
        SignalHandBaoZiCard(card);
    }
}

// Appends a card without giving it a place; the caller must position it or lay out the hand. Its
// order lies above the deck backs: with 216 cards in play those use 216 to 431 and a hand card
// 432. Returns null when the batch does not exist yet.
CMyCard* GameManager::makeHandCard(int id) {
    engine::Node* batch = layer_->getChildByTag(kHandBatchTag);
    if (!batch) return nullptr;
    CMyCard* card = CMyCard::createWithID(id, kHandBase, showHuangPai_);
    batch->addChild(card, 2 * cardsInPlay_);
    hand_.push_back(card);
    return card;
}

void GameManager::showSelfCards(const int* ids, int n) {
    if (centreBack_) centreBack_->setVisible(false);
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    int sorted[SK_HAND_SLOTS];
    sortCardByValue(ids, sorted, n);
    removeHand();
    // The hints refer to cards of the old hand, so they go with it.
    hintCards_.clear();
    for (int i = 0; i < n; ++i) {
        if (sorted[i] >= 0) makeHandCard(sorted[i]);
    }
    // Runs after the loop because a card's spot depends on the final size of the hand.
    adjustPostionWhenDeal();
    for (CCard* card : hand_) card->setSelected(false);
}

void GameManager::OPE_AddCardByID(const int* ids, int n) {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    Vec2 at(engine::VisibleRect::center().x, getHandRowY() + 10);
    // Stops quietly at the hand's capacity and skips invalid ids, so fewer than n cards may be
    // added. They join the end of the hand and wait just above the row's middle until a layout or
    // sort moves them.
    for (int i = 0; i < n && static_cast<int>(hand_.size()) < handCapacity_; ++i) {
        if (!SK_IsCardId(ids[i])) continue;
        if (CMyCard* card = makeHandCard(ids[i])) {
            card->setPosition(at);
            card->setVisible(true);
        }
    }
}

// The list must not be hand_ or hintCards_ itself, since the loop erases from both.
void GameManager::OPE_RemoveCardByID(const CardList& cards) {
    for (CCard* card : cards) {
        hintCards_.erase(card);
        hand_.erase(card);
    }
}

void GameManager::sortCardByValue(const int* src, int* dst, int n) {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    if (!rules_) {
        CCardManager::sortCardByValue(src, dst, n);
        return;
    }
    rules_->SortCardByValue(src, dst, n, soldierCard());
}

int GameManager::sortForThree_Double(int* ids, int n) {
    return sortCardByNum(ids, n) ? 1 : 0;
}

int GameManager::sortThrowCards(const _tagUNITE_TYPE& unit, int* out) {
    int count = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    std::fill(out, out + SK_HAND_SLOTS, SK_CARD_NONE);
    std::copy(unit.cards, unit.cards + count, out);
    // A run of three-couples keeps the order sortForThree_Double gives it; if that reports
    // failure, the normal value sort below is used.
    if (unit.type == UNITE_TYPE_THREE_COUPLE && sortForThree_Double(out, count)) return count;
    int sorted[SK_HAND_SLOTS];
    sortCardByValue(out, sorted, count);
    std::copy(sorted, sorted + count, out);
    // Counts valid ids only, so the result can be smaller than the unit's count.
    return static_cast<int>(std::count_if(out, out + count, SK_IsCardId));
}

void GameManager::SignalHandBaoZiCard(CCard* card) {
    auto* mine = dynamic_cast<CMyCard*>(card);
    if (!mine) return;
    // The test for >= 0 keeps a card with a negative id from matching an equally negative soldier
    // card. The mark must also be cleared, because sorting can give a marked node another id.
    if (mine->getId() >= 0 && mine->getId() == soldierCard()) {
        mine->SignByBaoZi(rules_ && rules_->GetBaoZiFlagIsBig());
    } else {
        mine->ClearBaoZi();
    }
}

void GameManager::SignalThrowBaoZiCard(CMySpriteCard* card) {
    if (!card) return;
    if (card->getId() >= 0 && card->getId() == soldierCard()) {
        card->SignByBaoZi(rules_ && rules_->GetBaoZiFlagIsBig());
    } else {
        card->ClearBaoZi();
    }
}

bool GameManager::IsMyHasHuangPai() const {
    return std::any_of(hand_.begin(), hand_.end(),
                       [](CCard* card) { return card->getId() == SK_CARD_HUANGPAI; });
}

bool GameManager::IsMyHasBaoPai() const {
    int soldier = soldierCard();
    return soldier >= 0 && std::any_of(hand_.begin(), hand_.end(),
                                       [soldier](CCard* card) { return card->getId() == soldier; });
}

void GameManager::OPE_UnShowHuangPaiCard() {
    // The flag covers cards made later; those already in the hand are told one by one below.
    showHuangPai_ = 0;
    for (CCard* card : hand_) {
        auto* mine = dynamic_cast<CMyCard*>(card);
        if (!mine || mine->getId() != SK_CARD_HUANGPAI) continue;
        mine->DoNotShowHuangPai();
        mine->setId(SK_CARD_HUANGPAI);
    }
}

// --- places and counts
// ----------------------------------------------------------------------------

void GameManager::OPE_ShowWinPlace(int seat, int place) {
    if (seat < 0 || seat >= kSeats || place < 1 || place > kSeats) return;
    auto* picture = static_cast<engine::Sprite*>(layer_->getChildByTag(kPlaceTag + seat));
    if (!picture) return;
    char frame[32];
    // Places count from 1 but frames from 0: place 1 shows "game_winplace_0.png".
    std::snprintf(frame, sizeof frame, "game_winplace_%d.png", place - 1);
    picture->setDisplayFrameName(frame);
    picture->setVisible(true);
}

void GameManager::OPE_HideWinPlace() {
    for (int seat = 0; seat < kSeats; ++seat) {
        if (engine::Node* picture = layer_->getChildByTag(kPlaceTag + seat)) {
            picture->setVisible(false);
        }
    }
}

int GameManager::GetCardsNum(int seat) const {
    int count = getRemaining(seat);
    return count >= 1 && count <= SK_HAND_SLOTS ? count : -1;
}

// Changes the number without touching the views, unlike updateOtherCards. The seat must be a valid
// index of remaining_, and n is the number of cards taken away.
void GameManager::updateOtherCardsCount(int seat, int n) {
    remaining_[seat] -= n;
}

void GameManager::updateOtherCards(int seat, int n) {
    remaining_[seat] -= n;
    refreshRemain(seat);
}

void GameManager::refreshRemain(int seat) {
    bool listed = seat >= 1 && seat < kSeats;
    engine::Node* label = layer_->getChildByTag(listed ? kRemainTag + seat : kRemainTag + 4);
    engine::Node* back = layer_->getChildByTag(listed ? kSmallBackTag + seat : kSmallBackTag + 4);
    int fewest = 0, most = 0;
    int count = getRemaining(seat);
    // ShowRemainCards must be called before the limits are compared, and the order of the && terms
    // sees to that. With limits of 1 and 10, a count of 10 is shown and 11 is hidden; 0 is hidden
    // whatever the limits are.
    bool shown = rules_ && rules_->ShowRemainCards(fewest, most) && count > 0 && count <= most &&
                 count >= fewest;
    if (label) {
        label->setVisible(shown);
        if (shown) static_cast<NumberLabel*>(label)->setNumber(count);
    }
    if (back) back->setVisible(shown);
    // Asked for at each refresh that shows the count, not just when it first appears.
    if (shown && table_) table_->PlayRemainTenCardsSound(seat);
}

void GameManager::hideRemainViews() {
    // Starts at 1 because the player's own seat has neither a count nor a small back.
    for (int seat = 1; seat < kSeats; ++seat) {
        for (int tag : {kRemainTag + seat, kSmallBackTag + seat}) {
            if (engine::Node* node = layer_->getChildByTag(tag)) node->setVisible(false);
        }
    }
}
