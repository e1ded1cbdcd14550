#pragma once

#include <list>
#include <vector>

#include "game/framework/CCardManager.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/HandRecords.h"

namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine
class CMyCard;
class CMyGameWinApp;
class CMySpriteCard;
class GameManagerScene;
struct _tagGAME_START_INFO;

// A proposal of the automatic choice: 64 card ids, -1 after the cards.
struct _tagREMAINLIST {
    int cards[SK_HAND_SLOTS];
};

// The card view of this game's five-seat table, shared by the online and the offline table
// scene. Seats are chairs as the screen shows them, (chair - own chair + 5) % 5: 0 the player
// at the bottom, 1 lower left, 2 upper left, 3 upper right, 4 lower right. The scene holds the
// five seat panels (tags 10041 + seat) before `createCards`; the manager lays out around them:
// the hand (two rows beyond 25 cards), the deal to the five seats, the cards each seat threw
// or showed, the exchanges' cards and their flights, the remaining counts and the finishing
// places. It also chooses cards for the hint and the automatic play and handles the hand's
// taps and drags under this game's rules.
//
// What it asks of the scene beyond the layer (the ten-left voice) the scene offers by also
// being a GameManagerScene; a layer that is not one hears nothing.
//
// Records from the game server are bounded before they index anything: a unit's count to
// 0..64 (one outside draws nothing and is logged), chairs to 0..4 and card ids to 0..215.
//
// Main thread only.
class GameManager : public CCardManager {
public:
    // Scene children.
    static constexpr int kPanelTag = 10041;      // + seat
    static constexpr int kSmallBackTag = 10050;  // + seat 1..4
    static constexpr int kPlaceTag = 10055;      // + seat
    static constexpr int kBuy3Tag = 10067;       // + seat
    static constexpr int kMengGongTag = 10073;   // + seat
    static constexpr int kKeGongTag = 10078;     // + seat
    static constexpr int kRemainTag = 10106;     // + seat 1..4
    static constexpr int kSeats = 5;
    static constexpr int kRowCards = 25;  // cards of a full hand row
    static constexpr float kUpperRowRise = 76;
    static constexpr float kTableRowDrop = 45;  // between rows of thrown cards
    static constexpr int kTableRowCards = 8;
    static constexpr float kOtherCardsLife = 2;
    static constexpr const char* kThrowBase = "game_throwbase.png";
    static constexpr const char* kThrowBack = "game_throwcardback.png";

    // The cards-in-play argument gives way to the rule manager's total card count.
    GameManager(engine::Layer* scene, CGameRuleManager* rules, int handCapacity, int cardsInPlay,
                int chairs, int packs, int keptBack, int cardWidth, int cardHeight, int thrownWidth,
                int thrownHeight, int thrownInterval, int cardsPerChair);
    ~GameManager() override;

    // --- building (GameManager.cpp) ---------------------------------------------------------
    void init() override;
    void createCards() override;
    void reset() override;
    virtual void CreateRemainCardAndWinPlace(int panelTag, int backTag, int numberTag,
                                             int placeTag);
    CSKGameWinApp* getGameWinApp() override;

    // --- the hand's layout ------------------------------------------------------------------
    // Where a row of n cards starts and how far apart they stand.
    void computeCardinterval(int n, float& start, float& interval, bool centred) const;
    float getHandRowY() const;
    // Every hand card at once on its row, its origin set, shown.
    void adjustPostionWhenDeal();
    void adjustPostionAfterThrow() override;
    void OPE_SortHand();
    void showSelfCards(const int* ids, int n) override;
    void OPE_AddCardByID(const int* ids, int n);
    void OPE_RemoveCardByID(const CardList& cards);
    int GetIMHandCount() const { return static_cast<int>(hand_.size()); }
    void sortCardByValue(const int* src, int* dst, int n);
    int sortForThree_Double(int* ids, int n);
    // The unit's ids in the order they are shown, into out (64 slots); their number.
    int sortThrowCards(const _tagUNITE_TYPE& unit, int* out);
    void SignalHandBaoZiCard(CCard* card);
    void SignalThrowBaoZiCard(CMySpriteCard* card);
    bool IsMyHasHuangPai() const;
    bool IsMyHasBaoPai() const;
    void OPE_UnShowHuangPaiCard();
    bool isShowHuangPai() const { return showHuangPai_ != 0; }

    // --- places and counts ------------------------------------------------------------------
    void OPE_ShowWinPlace(int seat, int place);
    void OPE_HideWinPlace();
    // The remaining count of the seat when it lies in 1..64, else -1.
    int GetCardsNum(int seat) const;
    virtual void updateOtherCardsCount(int seat, int n);
    void updateOtherCards(int seat, int n);

    // --- thrown and shown cards (GameManagerThrow.cpp) ---------------------------------------
    void createThrowCards(int seat, const _tagUNITE_TYPE& unit) override;
    using CCardManager::createOtherCards;
    virtual void createOtherCards(int seat, const _tagUNITE_TYPE& unit, bool onTop);

    // --- exchanges (GameManagerExchange.cpp) ------------------------------------------------
    void createAllBuyCards(const _tagBuy3* records);
    void createMengGongCards(const _tagJinGong* records);
    void createKeGongCards(const _tagJinGong* records);
    void BuyCard3(const _tagBuy3* records);
    void DealMengGong(const _tagJinGong* records);
    void DealKeGong(const _tagJinGong* records);
    void updateHandsCardAfterBuy3(const _tagBuy3* records);
    void updateHandsCardAfterMengGong(const _tagJinGong* records);
    void updateHandsCardAfterKeGong(const _tagJinGong* records);
    void calcBatchPosition(int chair, engine::SpriteBatchNode* batch);
    void ClearBuy3BatchByChairNo(int seat);
    void ClearMengGongBatchByChairNo(int seat);
    void ClearKeGongBatchByChairNo(int seat);
    void OPE_ShowBuy3BatchByChairNo(int seat, bool show);
    void OPE_ShowMengGongBatchByChairNo(int seat, bool show);
    void OPE_ShowKeGongBatchByChairNo(int seat, bool show);
    engine::SpriteBatchNode* getBuy3Batch(int seat) const { return batchAt(buy3_, seat); }
    engine::SpriteBatchNode* getMengGongBatch(int seat) const { return batchAt(mengGong_, seat); }
    engine::SpriteBatchNode* getKeGongBatch(int seat) const { return batchAt(keGong_, seat); }
    void flyCardCallback(engine::Node* node, void* data);
    // The HuangPai card's flight between two of the six points (0..5).
    void AddKingCardMovie(int from, int to);
    void GetKingCardMoviePosition(engine::Vec2* points, float dx, float dy) const;

    // --- automatic choice (GameManagerChoice.cpp) --------------------------------------------
    // The next answer to the public unit (the argument is not read); empty when nobody threw.
    CardList OnMyReMindEx(const _tagUNITE_TYPE& unit);
    int havenoBigger(const _tagUNITE_TYPE& unit) override;
    int OPE_MyBuildCard(const int* hand, int n, int* out, int outN, const _tagUNITE_TYPE& unit);
    virtual CardList opeSeclectMinUnite();
    void selectAICardsEx(const CardList& cards);
    void OPE_UnSelectCards();
    void reSetRemain();
    void clearRemainList() { proposals_.clear(); }
    size_t getRemainListSize() const { return proposals_.size(); }
    int OPE_RemainCard_DelCard(int id, int* hand, int* out, int& at, int n);
    int OPE_RemainCard_DelCardIndex(int index, int* counts, int* hand, int* out, int& at, int n);
    int OPE_RemainCard_DelCardIndexExceptSolidCard(int index, int* counts, int* hand, int* out,
                                                   int& at, int n, int soldier);
    _tagCARDSCOUNT_EACHTYPE OPE_GetCardsCountInType(const int* ids, int n);
    int PreDealCards(const int* hand, int n, int* counts, int slots);

    // --- the deal and rejoin (GameManagerDeal.cpp) ------------------------------------------
    void setUserCards(const int* ids, int n);
    void beginDeal(float dt) override;
    bool dealCards(float dt) override;
    void dealCardCallbackSelf(engine::Node* card, void* data);
    void dealCardCallbackLeftBottom(engine::Node* card, void* data);
    void dealCardCallbackLeftTop(engine::Node* card, void* data);
    void dealCardCallbackRigthTop(engine::Node* card, void* data);
    void dealCardCallbackRightBottom(engine::Node* card, void* data);
    void dealDone(const int* ids, int n) override;
    void opeGameDXXW(int seat) override;
    void CheckSelfCards(const _tagCHECK_CARD* record);
    int cardsToDeal() const;

    // --- touches (GameManagerTouch.cpp) -----------------------------------------------------
    void testTouchMoved(const engine::Touch& touch, bool ignore) override;
    bool testTouchEnd(const engine::Touch& touch, const _tagUNITE_TYPE& unit) override;
    CardList opeSelectFirstCards(const engine::Touch& touch) override;
    CardList opeSelectFirstCardsWithoutMove(const engine::Touch& touch, CCard* card) override;
    CardList opeTouchEnded(const _tagUNITE_TYPE& unit, const engine::Touch& touch) override;
    CardList opeSelectNoneFirstThrowCardsWithOutMove(int index, const _tagUNITE_TYPE& unit,
                                                     const engine::Touch& touch);
    CardList opeSelectDengJiCard(const engine::Touch& touch);
    CardList opeSelectCardsWhenDengji(const engine::Touch& touch, CCard* card);
    void OPE_UpdataGrayCards();
    int OPE_GreyCardForDengJi(int& out);
    void OPE_UnGrayCard();
    int GetCardIDNumsForGreyCard(int id) const;
    static bool isSelectable(const CCard* card);

    // --- seats ------------------------------------------------------------------------------
    int seatOf(int chair) const;
    engine::Node* panel(int seat) const;

private:
    // The automatic choice's position between presses.
    struct SearchState {
        int active;        // the last proposal came from the remain search
        int value;         // the value to exceed when the search continues
        int sameDone;      // the exact-size stage has run out
        int biggerDone;    // the larger-group stage has run out
        int presserClass;  // 1..4: special cards tried in the mixed stage
        int presserCount;  // unit cards the special cards cover in the mixed stage
        int bigOption, smallOption, twosOption;
    };
    // A search's working copies: the hand's per-index counts and its ids.
    struct Work {
        int counts[SK_INDEX_SLOTS];
        int hand[SK_HAND_SLOTS];
    };

    CMyGameWinApp* app() const;
    _tagGAME_START_INFO* startInfo() const;
    int soldierCard() const;
    bool soldierIsSpecial() const;
    bool isSpecialForTap(int id) const;
    engine::Rect panelRect(int seat) const;
    float rowYOf(size_t i, size_t n) const;
    engine::Vec2 handSpot(size_t i, size_t n) const;
    CMyCard* makeHandCard(int id);
    void addDealtCard(int id);
    void layoutAfterExchange();
    // A batch of table cards for a unit; rows of 8 beyond 8 cards. Null for no card or a count
    // outside 0..64.
    engine::SpriteBatchNode* unitBatch(const _tagUNITE_TYPE& unit, int& rows);
    void placeAtSeat(engine::SpriteBatchNode* batch, int seat);
    engine::SpriteBatchNode* exchangeBatch(const std::vector<int>& ids,
                                           const std::vector<int>& slots);
    void layTribute(const _tagJinGong* records, std::vector<engine::SpriteBatchNode*>& kind,
                    int baseTag, int slots);
    void flyTribute(const _tagJinGong& records, const std::vector<engine::SpriteBatchNode*>& kind,
                    int slots);
    void takeTribute(const _tagJinGong* records, int slots);
    void countMove(int fromChair, int toChair);
    void storeExchange(std::vector<engine::SpriteBatchNode*>& kind, int baseTag, int chair,
                       engine::SpriteBatchNode* batch);
    static engine::SpriteBatchNode* batchAt(const std::vector<engine::SpriteBatchNode*>& kind,
                                            int seat);
    void clearExchange(std::vector<engine::SpriteBatchNode*>& kind, int seat);
    void showExchange(std::vector<engine::SpriteBatchNode*>& kind, int seat, bool show);
    engine::Vec2 flightStart(int seat, const engine::SpriteBatchNode* batch) const;
    engine::Vec2 flightTarget(int seat) const;
    void fly(engine::Node* card, engine::Vec2 by, float delay, float time);
    void dealArrived(engine::Node* card);
    void refreshRemain(int seat);
    void hideRemainViews();
    engine::Node* tapTarget(const engine::Touch& touch);
    void hideDragMasks();
    CardList groupOf(int index, bool leaveOutSoldier) const;
    int greyHandForDengJi();

    // The automatic choice's stages.
    bool findRemainCards(const Work& work, int* out, const _tagUNITE_TYPE& unit, int i, int j,
                         int k);
    bool pressJoker(Work& work, int* out, _tagUNITE_TYPE& unit, int i, int j, int k, int& at,
                    int& remaining);
    bool pressSoldier(Work& work, int* out, _tagUNITE_TYPE& unit, int s, int j, int& at);
    bool pressBigJokers(Work& work, int* out, _tagUNITE_TYPE& unit, int b, int i, int& at);
    bool pressSmallJokers(Work& work, int* out, _tagUNITE_TYPE& unit, int m, int j, int& at);
    bool pressTwos(Work& work, int* out, _tagUNITE_TYPE& unit, int t, int k, int& at);
    int OPE_SelectRemain(Work& work, int* out, const _tagUNITE_TYPE& unit, int at);
    int OPE_SelectRemain1(Work& work, int* out, const _tagUNITE_TYPE& unit, int at);
    bool mixedGroups(Work& work, int* out, const _tagUNITE_TYPE& unit, int at, int fromCount,
                     int fromClass, int firstValue);
    bool pureGroups(Work& work, int* out, const _tagUNITE_TYPE& unit, int at, int fromClass,
                    int firstValue);
    bool remainSameCount(Work& work, int* out, int value, int n, int& at);
    bool remainBigSameCount(Work& work, int* out, int value, int n, int at);
    bool OPE_RemainCardJoker(Work& work, int* out, int value, int n, int kind, bool twos, int at);
    bool IsHaveRemained(const int* out);
    bool tryCombinations(const Work& work, int* out, const _tagUNITE_TYPE& unit, int i0, int j0,
                         int k0);
    void resetAfterFailure(const _tagUNITE_TYPE& unit);

    int ownDealIndex_ = 0;
    // Children of the layer by seat, retained: a flight's call-back may keep the manager alive
    // past the layer.
    std::vector<engine::SpriteBatchNode*> buy3_;
    std::vector<engine::SpriteBatchNode*> mengGong_;
    std::vector<engine::SpriteBatchNode*> keGong_;
    SearchState remain_{};
    std::list<_tagREMAINLIST> proposals_;
    unsigned char showHuangPai_ = 1;
    CGameRuleManager* rules_;  // the scene's; not owned
    GameManagerScene* table_;  // the scene, when it listens; not owned
};
