#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "game/rules/CardKinds.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/HandRecords.h"
#include "game/rules/PositionSet.h"
#include "game/rules/SkTable.h"
#include "game/rules/TableImage.h"
#include "game/rules/WinResult.h"

// The table engine of one hand for five chairs under the room's rule variant: it deals, runs
// the exchanges (buy three, men gong, ke gong), the call and the declaration, records throws
// and passes, detects the end of the hand and computes places and points. The state of the
// hand is kept in the record layouts the game server uses (TableImage.h).
//
// It serves the offline referee, which owns one table for the whole game, and the table
// scenes, which build short-lived tables to classify and compare a selection with the game's
// own unit: a group of cards of one ordinary index, to which jokers, the soldier card and,
// when following, twos may be added. Construction is cheap: the 10,560-byte image is made on
// first use.
//
// Room options: 0x8 WeiHai BieLiu, 0x10 BieLiu, 0x20 QingDao BuBie, none of these BieSan. The
// phases branch on BieLiu (bit 0x10) or not.
//
// Everything a record brings in (chairs, counts, card ids) is checked before it indexes
// anything; a call step, throw or pass that does not fit the stage or the turn is refused.
//
// Main thread only.
class CGameTable : public CSkTable {
public:
    static constexpr unsigned kRoomWeiHaiBieLiu = 0x8;
    static constexpr unsigned kRoomBieLiu = 0x10;
    static constexpr unsigned kRoomQingDaoBuBie = 0x20;

    // A chair of the table (0 to 4).
    static bool IsChair(int chair) { return chair >= 0 && chair < SK_CHAIRS; }

    CGameTable(int, int, int, int, unsigned option, unsigned option2, int, int cardBound, int packs,
               int handCapacity, int rule4, int rule5, int rule6, int rule7, const int* ruleTable,
               int rule24, int rule26, int rule25, int rule27, int rule28, int rule29,
               SkCardFunction getCardIndex, SkCardFunction getCardShape,
               SkCardFunction getCardValue, SkCardFunction getCardScore, SkPriFunction getCardPri,
               SkPriFunction getIndexPri);
    ~CGameTable() override;

    // ---- The table, its image and the card table (GameTable.cpp) ----

    void CreateGameRuleManager();
    CGameRuleManager* GetRuleManager() const { return m_ruleManager.get(); }
    void ResetMembers(int full) override;
    bool IsThisBie6Room() const { return (m_roomOptions & kRoomBieLiu) != 0; }
    bool IsThisBie3Room() const { return !IsThisBie6Room(); }

    void ConstructGameData();
    _tagGAME_TABLE_INFO* GetTableInfo() {
        if (!m_image) ConstructGameData();
        return m_image.get();
    }
    _tagGAME_PUBLIC_INFO* GetPublicInfo() { return &GetTableInfo()->pub; }
    _tagGAME_PLAYER_INFO* GetPlayerInfo(int chair);  // null for a chair outside 0..4

    SkCardEntry* GetCard(int card) override;
    int GetInHandCard(int chair, int* out) override;
    bool GiveCard(int from, int to, int card);
    void PutThrowCardsToCost(int chair) override;
    void PutAllCardsToCost() override;
    void PutAllCardsToCost(int chair);
    int GetCardCount(const int* cards, int n) override;
    // Final, so the table's own calls at every turn go straight to the count.
    int HaveCards(int chair) final { return CSkTable::HaveCards(chair); }

    int GetNextChair(int chair) const { return SK_NextChair(chair); }
    int GetPrevChair(int chair) const { return SK_PrevChair(chair); }
    void SetCurrentChair(int chair) { m_currentChair = chair; }
    int GetCurrentChair() const { return m_currentChair; }
    void SetStatus(unsigned status) { m_status = status; }
    unsigned GetStatus() const { return m_status; }
    bool IsFriend(int a, int b) const;

    int GetIndexByIndex(const int* cards, int n, int k) const;
    static int GetBit1Count(unsigned bits);
    int GetLayPri(const int* counts, int n);
    int GetLayPriEx(const int* indexes, int n);

    // ---- The game's unit (GameTableUnit.cpp) ----

    bool IsJoker(int card) override;
    bool IsJokerEx(int card) override;
    using CSkTable::PreDealCards;
    // Counts every card id 0..215 of the 64 slots into counts (16 slots), the soldier card
    // apart when its variant gives it a bonus; returns the number of cards.
    int PreDealCards(const int* cards, int n, int* counts, int countSlots);
    using CSkTable::GetUniteDetails;
    virtual bool GetUniteDetails(int chair, const int* cards, int n, _tagCARD_UNITE& list,
                                 int leading, unsigned typeMask);
    virtual void GetCardsCountEachtype(const int* cards, int n, _tagCARDSCOUNT_EACHTYPE* out);
    bool CalcCardType_Normal(const int* cards, int valid, _tagCARD_UNITE* list, int leading);
    bool GetCardType_Normal(const int* cards, const int* counts, _tagUNITE_TYPE& unit, int valid,
                            int soldierCard, int leading);
    // True when b beats a.
    bool CompareCards(const _tagUNITE_TYPE& a, const _tagUNITE_TYPE& b) override;
    // Whether the first n slots of cards may be thrown as the game's unit: the table reads them
    // as one and, when following, that unit beats the one standing in the public record. The
    // answer of GetUniteDetails (the normal type) and then, when following, CompareCards with
    // the public record's unit, without laying the unit; lay the one thrown with
    // GetUniteDetails.
    bool IsLegalUnite(int chair, const int* cards, int n, int leading) {
        return cards && CountedReadingInstalled() ? IsCountedUniteLegal(cards, n, leading)
                                                  : IsLaidUniteLegal(chair, cards, n, leading);
    }
    // IsLegalUnite of each of count candidates, the first sizes[i] slots of candidates[i], into
    // legal[i]: the answers the single calls give, the public record read once for all of them.
    void AreLegalUnites(int chair, const int* const* candidates, const int* sizes, int count,
                        int leading, bool* legal);
    bool GetBestUnitType(const _tagUNITE_TYPE& toBeat, _tagCARD_UNITE& list) override;
    bool GetBestUnitType(_tagCARD_UNITE& list) override;

    // ---- Deal (GameTableDeal.cpp) ----

    // Builds the room's deck, shuffles it with the time in milliseconds and deals it; 1, or 0
    // when the deck is not the variant's.
    int StartDeal();
    // The room's deck in id order (at least SK_MAX_CARDS slots); returns its size.
    int BuildDeck(int* deck) const;
    // Orders the cards by lrand48 keys drawn after srand48(seed), larger key first.
    static void ShuffleCards(int* cards, int n, long seed);
    // BieLiu: card 215 to position 0 and five sixes to positions 1 to 5.
    static void ArrangeBieLiuDeck(int* deck, int n);
    // Deals the deck in the order given, the banker to lead; false (nothing dealt) when it is
    // not a deck of the room's size with distinct card ids.
    bool DealDeck(const int* deck, int n, int banker);
    int CatchOneCard(int chair);
    int CalcBankerChairBefore();
    bool FillupGameStart(_tagGAME_START_INFO* record, int length, int chair, int noHand);

    // ---- Exchanges (GameTableExchange.cpp) ----

    bool CalcBuy3();
    void GetBuy3Data();
    const _tagBuy3& GetBuy3Record() const { return m_buy3; }
    bool CalcMenGong();
    void InitMenGong();
    const _tagJinGong& GetMenGongRecord() const { return m_menGong; }
    bool CalcKeGong();
    void InitKeGong();
    const _tagJinGong& GetKeGongRecord() const { return m_keGong; }
    void ResetTributeData();

    int GetBuyCardUsedCard(int chair);
    int Get3Card(int chair);
    bool IsHaveBuy3(int card) const;
    bool IsHaveMenGong(int card) const;
    int GetMenGongCard(int chair);
    static void InitMenData(_tagJinGong& record);
    static void InitKeData(_tagJinGong& record);
    int Get2Card(int chair, const int* excluded);
    void GetMingBaoKeGong();
    void GetAnBaoKeGong();
    void GetMingDuKeGong();
    void GetAnDuKeGong();

    // ---- Call and declaration (GameTableCall.cpp) ----

    bool CalcDengJi();
    void InitCallBao();
    // 2 redeal, 1 king found, 0 step taken or ignored, -1 not this chair's turn.
    int OnCallBao(const _tagCALLBAO* record);
    const _tagCALLBAO& GetCallRecord() const { return m_callBao; }
    // SK_MINGAN_...: -1 refused, 1 open, 2 hidden, 3 waiting for more answers, 4 open by ge ming.
    int OnCallMingAn(const _tagBAO_MING_AN* record);
    int GetRang2Card(int chair);
    bool IsCardHaveRang(int card) const;
    int GetGeMingCount() const;
    int GetBaoZiMingAnCount() const;
    int GetCallBaoAndGeMingCount() const;
    bool IsCurrentStatusEndWithAnBao() const;

    // ---- Play, end of hand and scoring (GameTablePlay.cpp, GameTableScore.cpp) ----

    // 0, or -1 when refused: a chair out of turn or outside the play stage, a unit whose count is
    // not 1..64, or cards the chair does not hold. The record's card slots after the count are
    // cleared to -1, so that the unit it carries and the one standing on the table are the cards
    // thrown.
    int ThrowCards(_tagCARDS_THROW* record);
    // 1 when the hand is over, else 0; -1 (nothing changed) after a refused throw.
    int CalcWinOnThrow(_tagCARDS_THROW* record) override;
    int OnPass(_tagCARDS_PASS* record);
    // 0; -1 (nothing changed) for a pass from a chair out of turn or when no chair is to act.
    int CalcWinOnPass(_tagCARDS_PASS* record) override;
    bool IsWin();
    bool IsWinBie3();
    bool IsWinBie6();
    void FillWinPlace(int exceptKing);
    void CalcPlace();
    int FillupGameWin(_tagGAME_WIN_RESULT* record, int length, int chair);
    void CalcWinPoints(_tagGAME_WIN_RESULT* record, int chair, int* points);
    static int FillWinPlaceScores(int place);
    void CalcResultDiffs(_tagGAME_WIN_RESULT* record, int chair, const int* points, int* scoreDiffs,
                         int* depositDiffs);

    // ---- Plain state ----

    // The users write the room options (then CreateGameRuleManager) and, online, the soldier
    // card after construction.
    void SetRoomOptions(unsigned options) { m_roomOptions = options; }
    unsigned GetRoomOptions() const { return m_roomOptions; }
    void SetSoldierCard(int card) { m_soldierCard = card; }
    int GetSoldierCard() const { return m_soldierCard; }
    int GetBoutCount() const { return m_boutCount; }
    int GetKing() const { return m_king; }
    int GetGuard() const { return m_guard; }
    int GetBanker() const { return m_banker; }
    int GetBaoKind() const { return m_baoKind; }
    void SetBaoKind(int kind) { m_baoKind = kind; }
    int GetIdentity(int chair) const;
    int GetPlace(int chair) const;
    int GetWinStreak(int chair) const;
    int GetEndCode() const { return m_endCode; }
    int GetWinningSide() const { return m_winningSide; }
    int GetHuangPaiHolder() const { return m_huangPaiHolder; }
    int GetThreesHeld(int chair) const;
    bool IsShutOut(int chair) const;
    int GetShutOutBy(int chair) const;

private:
    friend struct CGameTableTestAccess;  // tests set up the state a finished hand leaves

    struct ShutOut {
        int flag;   // 1 when the chair was shut out
        int chair;  // the chair that shut it out
    };

    bool IsKingAlone() const { return m_king >= 0 && m_king == m_guard; }
    int SoldierOrNone() const { return m_soldierApart ? m_soldierCard : SK_CARD_NONE; }

    // A selection read in one walk (GameTableRead.cpp): its card ids in slot order with their
    // indexes (-1 for the soldier card when it is SoldierOrNone(), or outside 0..15) and which of
    // them are jokers; the counts by index and the kinds, as PreDealCards and
    // GetCardsCountEachtype count them.
    struct Selection {
        int ids[SK_HAND_SLOTS];
        int indexes[SK_HAND_SLOTS];
        uint64_t jokers;  // bit i: ids[i] is a joker
        int n;
        int counts[SK_INDEX_SLOTS];
        _tagCARDSCOUNT_EACHTYPE kinds;
    };
    bool IsJokerCard(int card) const;
    _tagCARDSCOUNT_EACHTYPE CountKinds(const int* cards, int n) const;
    void ReadSelection(const int* cards, int n, Selection& out) const;
    bool ReadNormal(const Selection& selection, int valid, _tagCARD_UNITE* list, int leading);
    bool LayNormal(const Selection& selection, const int* counts, _tagUNITE_TYPE& unit, int valid,
                   int soldierCard, int leading);
    int LayByIndex(const Selection& selection, int leftOut, const int* counts,
                   int* unitCards) const;
    // The same reading from counts while the default card functions are installed
    // (GameTableCountedRead.cpp).
    struct CountedSelection;
    static bool CountedReadingInstalled() {
        constexpr auto relaxed = std::memory_order_relaxed;
        return FP_SK_GetCardIndex.load(relaxed) == &SK_GetCardIndex &&
               FP_SK_GetCardShape.load(relaxed) == &SK_GetCardShape &&
               FP_SK_GetIndexPRI.load(relaxed) == &SK_GetIndexPRI;
    }
    void CountSelection(const int* cards, int n, CountedSelection& out) const;
    void CountJoker(int card, int index, CountedSelection& out) const;
    bool ReadCounted(const int* cards, int n, _tagCARD_UNITE& list, int leading);
    bool LayCounted(CountedSelection& selection, _tagUNITE_TYPE& unit, int leading) const;
    SkKindTally UnitKinds(const _tagUNITE_TYPE& unit) const;
    // The kinds of a unit read last by StandingKinds, with the words they were read from: its
    // count, its card slots and the soldier card counted apart.
    struct KeptKinds {
        bool read = false;
        int apart = SK_CARD_NONE;
        int count = 0;
        int cards[SK_HAND_SLOTS] = {};
        SkKindTally kinds;
    };
    // UnitKinds of the unit, read again only when its count or a card slot differs from the
    // words last read (the public record may be written from outside between two checks).
    SkKindTally StandingKinds(const _tagUNITE_TYPE& unit);
    bool IsCountedUniteLegal(const int* cards, int n, int leading);
    // The value of the unit the cards make and its kinds into kinds, or -1 when they make none.
    int CountedUnitValue(const int* cards, int n, int leading, SkKindTally& kinds) const;
    bool IsLaidUniteLegal(int chair, const int* cards, int n, int leading);
    bool BeatsByKinds(int valueA, SkKindTally kindsA, int valueB, SkKindTally kindsB);
    // The rule manager's answers with what it was asked, each pair of kinds in a slot of its
    // own: its comparisons are functions of the two units' kinds alone, and the candidates of a
    // hand ask the same few pairs again and again.
    static constexpr int kRuleAnswerSlots = 16;
    struct RuleAnswer {
        const CGameRuleManager* manager = nullptr;
        uint64_t a = 0;  // SkKindTally words
        uint64_t b = 0;
        bool beats = false;
    };
    bool RuleManagerBeats(SkKindTally kindsA, SkKindTally kindsB);
    void MakeRuleManager(int roomKind);
    void InitImage();
    void CountIndexMissing();
    void FillHandBlock();
    void TakeFromHand(int chair, int card);
    void AddToHand(int chair, int card);
    void RevealIdentities();
    void RevealOnGoingOut(int chair);
    void CloseDeclaration(bool open);
    int OnRangWei(int chair);
    int OnDengJi(const _tagCALLBAO& record);
    int DengJiGuardBie3(const _tagCALLBAO& record);
    int OnMingAnBie3(const _tagBAO_MING_AN& record);
    int OnMingAnBie6(const _tagBAO_MING_AN& record);
    bool ThrowFits(const _tagCARDS_THROW& record);
    void ShutOutStanding(_tagCARDS_THROW& record, int thrower);
    int MoveTurnPastEmpty(int chair);
    void EndRound(_tagCARDS_PASS& record, int standing);
    int OutCount() const;
    int ShutCount() const;
    bool IsOut(int chair) { return HaveCards(chair) == 0; }
    void SetPlace(int chair, int place);
    void GiveTribute(_tagJinGong& record, int giver, int twos, const int* receivers, int cycle,
                     int& gift);
    int KeGongReceivers(int* receivers);
    struct KeGongGiver {
        int chair;
        int twos;  // the most twos the chair gives
    };
    void GiveKeGongToKingSide(int twos);
    void GiveKeGongToOtherSide(std::initializer_list<KeGongGiver> givers);
    void ScoreBie3(_tagGAME_WIN_RESULT* record, int* points);
    void ScoreBie6(int* points);
    void ScoreAlone(int* points, int kingGain, bool drawAtSecond);
    void WriteRolesAndResults(_tagGAME_WIN_RESULT* record, const int* points);
    void UpdateWinStreaks();

    int m_soldierCard = SK_CARD_NONE;  // 214 in BieLiu rooms; BieSan: found on deng ji
    unsigned m_roomOptions = 0;
    unsigned m_status = 0;
    int m_baoKind = SK_BAO_NONE;
    int m_currentChair = -1;
    int m_banker = -1;
    int m_king = -1;
    int m_guard = -1;
    int m_boutCount = 0;
    int m_huangPaiHolder = -1;
    int m_threesHeld[SK_CHAIRS] = {};
    int m_indexMissing[SK_INDEX_SLOTS] = {};
    _tagBuy3 m_buy3 = {};
    _tagCALLBAO m_callBao = {};
    ShutOut m_shutOut[SK_CHAIRS] = {};
    int m_standingBeforeLast = -1;
    int m_baseScore = 1;
    int m_baseDeposit = 0;
    int m_places[SK_CHAIRS] = {};
    int m_winStreaks[SK_CHAIRS] = {};
    _tagJinGong m_menGong = {};
    _tagJinGong m_keGong = {};
    int m_endCode = -1;
    int m_winningSide = -1;
    int m_identities[SK_CHAIRS] = {};
    int m_geMingCounts[SK_CHAIRS] = {};
    int m_guardDeclaration = 0;
    int m_geMingAnswers[SK_CHAIRS] = {};
    std::unique_ptr<_tagGAME_TABLE_INFO> m_image;
    // Kept as cards move, so that a hand is read without a walk over the whole card table (valid
    // while the image exists): the card-table position of each dealt id, -1 for the others, and
    // per chair the positions of the cards it holds or has on the table. The entries' status
    // decides; the sets say where to look.
    int m_positionOf[SK_MAX_CARDS] = {};
    PositionSet m_chairCards[SK_CHAIRS];
    std::unique_ptr<CGameRuleManager> m_ruleManager;
    bool m_soldierApart = false;   // the rule manager gives the soldier card a bonus
    bool m_throwAccepted = false;  // the last ThrowCards was taken; CalcWinOnThrow consumes it
    KeptKinds m_standingKinds;     // of the public record's unit, for IsLegalUnite
    RuleAnswer m_ruleAnswers[kRuleAnswerSlots];
};
