#pragma once

#include <memory>
#include <vector>

#include "game/offline/NPC.h"
#include "game/offline/NpcReferee.h"
#include "game/offline/OfflineTableScene.h"
#include "game/rules/GameTable.h"

// The referee of the offline game. With no game server, the offline table scene (chair 0)
// and the four computer players (chairs 1-4) hand every action to it; it applies each to its
// own rule table and answers at once through the scene's notifications, with the records the
// online notifications carry. It decides nothing about strategy: it sequences the phases of a
// hand, lets the table judge, keeps the computer players' hands in step with every exchange
// and reports each outcome in a fixed order.
//
// Phases: deal, then (BieSan) buy three, men gong, ke gong; the call; the declaration (BieLiu
// with its ge-ming answers); the play until the hand is over. Late or repeated scene callbacks
// are harmless: each phase step checks the table's status first.
//
// Only steps the table accepts are reported: a refused call step, declaration, throw or pass
// is logged and answered with 0, and nothing reaches the scene. The referee reads every throw
// itself before the table takes it: a lead must be a unit of the variant, a follow one that
// beats the standing unit by the variant's comparison. A computer player's refused follow is
// answered with a pass for it.
//
// Each computer player it makes reaches it through the small interface INpcReferee: what a
// player reads and the four things it sends. The process-wide instance is the scene's entry
// point. Main thread only; the computer players answer from inside the referee's calls, so it
// is re-entered (a player's throw runs inside OnNPCThrowCards).
class CJudgement final : public INpcReferee {
public:
    static CJudgement* GetInstance();
    static void Release();

    int Initialize(IOfflineTableScene* scene);
    void OnEnterGameOk();
    void Destroy();

    // ---- The phases (Judgement.cpp) ----

    int StartDealCard();
    int OnDealOver(_tagDealOver& dealOver);
    int OnBuy3Over(_tagDealOver& dealOver);
    int OnMenGong();
    int OnKeGong();
    int OnCallBodyGuard(_tagCALLBAO& step);
    int OnShowHide(_tagBAO_MING_AN& declaration);
    int ProcessNPCGeMing();

    // ---- The play (JudgementPlay.cpp) ----

    int OnThrowCards(const _tagCARDS_THROW& thrown);
    int OnPassCards(const _tagCARDS_PASS& pass);
    int OnNPCThrowCards();

    // ---- Queries ----

    NPC* GetNPC(int chair) const;
    int GetIdentity(int chair) const override;
    int GetHandCardsCount(int chair) const override;
    void RefreshIdentity();
    CGameTable* GetTable() const override { return m_table.get(); }
    // Deals made since Initialize.
    int GetDealSerial() const override { return m_dealSerial; }

    static constexpr int kGeMingCursorStart = 1;

private:
    CJudgement() = default;

    // What the computer players send: the scene's actions under the players' names.
    int ThrowCards(const _tagCARDS_THROW& thrown) override;
    int PassCards(const _tagCARDS_PASS& pass) override { return OnPassCards(pass); }
    int CallStep(_tagCALLBAO& step) override { return OnCallBodyGuard(step); }
    int Declare(_tagBAO_MING_AN& declaration) override { return OnShowHide(declaration); }

    bool IsUnitOfTheVariant(const _tagCARDS_THROW& thrown) const;
    void OpenCallStage();
    void StartMenGong();
    void StartKeGong();
    bool ReportBieLiuOutcome(_tagBAO_MING_AN& declaration, int outcome);
    void OnGameWin(int chair, int);
    void ClearHand(int chair);

    IOfflineTableScene* m_scene = nullptr;
    std::unique_ptr<CGameTable> m_table;
    std::vector<std::unique_ptr<NPC>> m_players;  // chairs 1..4
    bool m_declared = false;  // a BieLiu declaration outcome was reported in this hand
    int m_geMingCursor = kGeMingCursorStart;
    int m_dealSerial = 0;
    int m_lastDeclaration = SK_MINGAN_REFUSED;  // the table's answer to the last declaration
};
