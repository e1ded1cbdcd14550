#pragma once

#include <map>
#include <vector>

#include "game/framework/CardList.h"
#include "game/framework/RefVector.h"
#include "game/rules/CardTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"

namespace engine {
class Layer;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine
class CCard;
class CSKGameWinApp;
class CSkTable;
class NumberLabel;

// The view and controller of the cards on a table: the own hand as a row of card sprites that
// the player taps and drags, the deck of card backs the deal flies, the cards each chair last
// threw, the cards left per chair, and the hint search's state.
//
// The base is written for three seats (the own seat at the bottom, one at the upper left, one
// at the upper right); a game's manager replaces the deal, the layout and most of the touch
// handling and keeps the rest. It draws through the layer it is given (not owned), which must
// outlive it.
//
// Main thread only.
class CCardManager : public engine::Ref {
public:
    // Child tags of the layer.
    static constexpr int kLeftBackTag = 31;
    static constexpr int kRightBackTag = 32;
    static constexpr int kRightCountTag = 33;
    static constexpr int kLeftCountTag = 34;
    static constexpr int kHandBatchTag = 41;
    // Action tags of card moves.
    static constexpr int kLayoutMoveTag = 1024;
    static constexpr int kSelectionMoveTag = 1025;
    static constexpr float kLayoutMoveTime = 0.2f;
    static constexpr float kSelectionMoveTime = 0.1f;
    static constexpr float kRaise = 15;
    static constexpr float kDealMoveTime = 0.2f;
    // The type mask of every hint search.
    static constexpr int kHintTypes = UNITE_TYPES_UP_TO_4KING;

    static constexpr const char* kCardSheet = "game_card_all_new.plist";
    static constexpr const char* kCardTexture = "game_card_all_new.png";
    static constexpr const char* kHandBase = "game_handbase.png";
    static constexpr const char* kCardBack = "game_cardback.png";

    CCardManager(engine::Layer* layer, int handCapacity, int cardsInPlay, int chairs, int packs,
                 int keptBack, int cardWidth, int cardHeight, int thrownWidth, int thrownHeight,
                 int thrownInterval, int cardsPerChair);
    ~CCardManager() override;

    // --- building ------------------------------------------------------------------------
    virtual void init();
    virtual void createCards();
    virtual void reset();

    // --- thrown and other chairs' cards ----------------------------------------------------
    virtual void createThrowCards(int chair, const _tagUNITE_TYPE& unit);
    // Takes the first hand card of each id out of the hand and off the layer.
    virtual void removeThrowCards(const int* ids, int n);
    // -1: every chair.
    virtual void clearThrowCards(int chair);
    void clearOtherCards();
    virtual void createOtherCards(int chair, const _tagUNITE_TYPE& unit);
    void updateOtherCards(int chair, int n);
    int getRemaining(int chair) const;
    // The thrown batch of a chair (null when none or the chair is out of range).
    engine::SpriteBatchNode* getThrownBatch(int chair) const;
    void setThrownBatch(int chair, engine::SpriteBatchNode* batch);
    // Rejoining a running hand: the deal stopped, the opponents' backs shown and, while the
    // table waits for a throw, the standing unit redrawn at the chair.
    virtual void opeGameDXXW(int chair);

    // --- the hand -------------------------------------------------------------------------
    virtual void showSelfCards(const int* ids, int n);
    virtual void dealDone(const int* ids, int n);
    void setUserCards(const int* ids, int n);
    void setUserCardsAfterSort(const int* ids, int n);
    virtual void adjustPostionAfterThrow();
    void adjustPostionWhenDeal();
    // Where the hand row starts and how far its cards stand apart, for n cards.
    void computeCardinterval(int n, float& start, float& interval) const;
    float getHandRowY() const;
    float getCardWidth() const { return static_cast<float>(cardWidth_); }
    float getCardHeight() const { return static_cast<float>(cardHeight_); }
    const RefVector<CCard>& getHand() const { return hand_; }
    CardList getSelectedCards() const;
    // The ids (>= 0) of the hand, left to right, into out (hand-capacity slots); their number.
    int RUL_GetInHandCards(int* out) const;
    // Every hand card of every id other than -1.
    CardList getArrayByIDs(const int* ids, int n) const;
    void selectCards(const CardList& cards);
    void selectAICards(const CardList& cards);
    bool containsInAI(CCard* card, bool remove);
    bool containsArrayInAI(const CardList& cards) const;
    bool hasSelected(const CardList& cards) const;
    const RefVector<CCard>& getHintCards() const { return hintCards_; }

    // --- the deal (three seats) ------------------------------------------------------------
    virtual void beginDeal(float dt);
    // One step; true once the last card has left the deck.
    virtual bool dealCards(float dt);
    virtual void callback1(engine::Node* card, void* data);
    virtual void callback2(engine::Node* card, void* data);
    virtual void callback3(engine::Node* card, void* data);
    void hideBottom();
    void testDisplayFrame();
    void stopAllactionsWhenDeal();

    // --- touches ---------------------------------------------------------------------------
    virtual void testBeganMask(const engine::Touch& touch);
    virtual void testTouchMoved(const engine::Touch& touch, bool ignore);
    // True when a card rose or dropped.
    virtual bool testTouchEnd(const engine::Touch& touch, const _tagUNITE_TYPE& unit);
    virtual bool testClickCard(const engine::Touch& touch, const _tagUNITE_TYPE& unit);
    virtual CardList opeTouchEnded(const _tagUNITE_TYPE& unit, const engine::Touch& touch);
    virtual CardList opeSelectCouple(int id, int count, const _tagUNITE_TYPE& unit);
    virtual CardList opeSelectThree(int id, int count, const _tagUNITE_TYPE& unit);
    virtual CardList opeSelectFirstCards(const engine::Touch& touch);
    virtual CardList opeSelectFirstCardsWithMove(const engine::Touch& touch);
    virtual CardList opeSelectFirstCardsWithoutMove(const engine::Touch& touch, CCard* card);
    bool touchInvalidZone(const engine::Touch& touch) const;
    bool isTouchMoved() const { return touchMoved_; }
    void clearTouchMoved() { touchMoved_ = false; }
    int getTouchBegin() const { return touchBegin_; }
    static bool includeAbtSingle(const int* counts, int from, int to);
    static bool includeAbtCouple(int* counts, int from, int to);
    static void swap(int& a, int& b);

    // --- hints -----------------------------------------------------------------------------
    // Finds in the hand the lowest unit of the type of `toBeat` (any type when it is empty)
    // that beats it, into `result` (left as `toBeat` when none does); 1 found, 0 none.
    virtual int OPE_BulidCard(const int* hand, int handCount, int* out, int outCount,
                              _tagUNITE_TYPE toBeat, _tagUNITE_TYPE& result, int typeMask,
                              int jokerFlag);
    virtual CardList OnReMind(const _tagUNITE_TYPE& unit);
    virtual CardList OnBestReMind(const _tagUNITE_TYPE& unit);
    virtual CardList OnReMind2(const _tagUNITE_TYPE& unit);
    virtual int havenoBigger(const _tagUNITE_TYPE& unit);
    void resetReMind();
    CardList opeSeclectMinUnite();
    const _tagUNITE_TYPE& getPlainHint() const { return plainHint_; }
    const _tagUNITE_TYPE& getBestHint() const { return bestHint_; }

    // --- sorting ---------------------------------------------------------------------------
    // The hand order: big jokers, small jokers, the twos, then the aces down to the threes;
    // within a rank spades, hearts, clubs, diamonds; within a suit pack order. Writes the ids
    // of src that are cards to dst and fills the rest of dst's n slots with -1; a repeated id
    // takes a free slot of its rank and suit and is dropped when none is left. dst may be src;
    // n is bounded to 0..216. Returns how many ids were written.
    static int sortCardByValue(const int* src, int* dst, int n);
    // A three-with-pair of five cards: the triple, then the pair, each by suit from 5 (the
    // jokers) down to 0. False (ids as they were) unless the five are a triple and a pair.
    static bool sortCardByNum(int* ids, int n);
    // A thrown unit in the order it is shown, into out (64 slots, -1 after the cards): a
    // three-with-pair in sortCardByNum order, else hand order with a straight's twos moved to
    // its end. The unit's count is bounded to 0..64. Returns the count.
    static int sortThrowCards(const _tagUNITE_TYPE& unit, int* out);

    // --- what a game's manager supplies ----------------------------------------------------
    virtual CSKGameWinApp* getGameWinApp() { return nullptr; }
    virtual CSkTable* getTable() { return nullptr; }

protected:
    // The hand sprite under a point, from the right; -1 when none.
    int cardIndexAt(engine::Vec2 world) const;
    // Moves a card to its resting point, raised when selected (a selection move).
    void moveToRest(CCard* card);
    void dropCard(CCard* card);
    void raiseCard(CCard* card);
    void removeHand();
    void addHandCard(int id);
    // A dealt card has arrived; "DealDone" after the last.
    void countArrival();
    // The hand's ids and their per-index counts.
    int readHand(int* ids, int* counts) const;
    int currentRank();
    void setHintCards(const CardList& cards);
    CardList takeFromRight(int low, int high, int* need, const CardList& taken) const;
    static CardList firstStraight(const CardList& cards);
    CardList completeRun(CCard* held, CCard* tapped);
    CardList extendStraight(CCard* first, CCard* second, CCard* tapped);
    engine::Vec2 leftTop() const;
    engine::Vec2 rightTop() const;
    engine::Vec2 deckPoint() const;
    NumberLabel* countLabel(int chair) const;

    std::vector<engine::SpriteBatchNode*> thrown_;  // children of the layer
    RefVector<CCard> hand_;
    RefVector<CCard> deck_;
    engine::Sprite* centreBack_ = nullptr;  // a child of the layer
    RefVector<engine::Sprite> otherCards_;
    RefVector<CCard> hintCards_;
    std::map<int, int> remaining_;
    std::vector<int> dealIds_;
    int dealIndex_ = 0;
    int firstSeat_ = 0;
    int dealLap_ = 0;
    int dealSeat_ = 0;
    int cardsArrived_ = 0;
    int touchBegin_ = -1;
    int touchTap_ = -1;
    bool touchMoved_ = false;
    _tagUNITE_TYPE plainHint_;
    _tagUNITE_TYPE bestHint_;
    engine::Layer* layer_;
    int handCapacity_;
    int cardsInPlay_;
    int chairs_;
    int packs_;
    int keptBack_;
    int cardWidth_;
    int cardHeight_;
    int thrownWidth_;
    int thrownHeight_;
    int thrownInterval_;
    int cardsPerChair_;
};
