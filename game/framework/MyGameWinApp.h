#pragma once

#include <memory>

#include "game/framework/GameInfoEx.h"
#include "game/framework/SKGameWinApp.h"

// The table state of this game: five chairs, the game information it owns and the waited
// request. One per process while a table scene lives: made on first use, purged by the table
// scene that used it.
//
// Main thread only.
class CMyGameWinApp : public CSKGameWinApp {
public:
    static constexpr int kChairs = 5;

    static CMyGameWinApp* sharedGpGameWinApp();
    static void purgeGpGameWinApp();

    ~CMyGameWinApp() override;

    int GetTableChairCount() const override { return kChairs; }
    CGameInfoEx* GetGameInfo() override { return &info_; }
    GAME_ENTER_INFO* GetEnterInfo() override { return info_.GetEnterInfo(); }
    void* GetTableInfo() override { return info_.GetGameTableInfo(); }
    _tagGAME_START_INFO* GetStartInfo() override { return info_.GetGameStartInfo(); }
    _tagGAME_PUBLIC_INFO* GetPublicInfo() override { return &info_.GetGameTableInfo()->pub; }
    _tagGAME_PUBLIC_INFO* GetPublicInfoEx() { return GetPublicInfo(); }
    _tagGAME_PLAYER_INFO* GetPlayerInfo(int chair) override;
    int GetThrowWait() override { return info_.GetThrowWait(); }
    int GetCurrentRank() override { return info_.GetCurrentRank(); }

    // The enter reply: the enter information, then the players when they follow.
    void OnEnterGameOK(const char* payload, int length) override;
    // The rejoin reply: the table image, then the players when they follow.
    void OnEnterGameDXXW(const char* payload, int length) override;
    void NTF_UserPosition(const _tagUser_Position* record, int length) override;
    void NotifyGameWin(const _tagGAME_WIN* result) override;

    virtual int IsSilence() const { return 0; }
    virtual void CreateArrageTable() {}
    virtual void DisBandTable() {}
    virtual int IsRejectPassSound() const { return 0; }
    // The hall asks for the user's game information again.
    virtual void NeedUpdateHallData();

    // The offline table's five players.
    void SetSingleGamePlayer(const _tagGAMEPLAYER* players);
    // Zeroes the table image; with keepBouts the bout count survives.
    void clearGameTableInfo(bool keepBouts);
    void SetUseBigUI(bool big) { bigUI_ = big; }
    bool IsUseBigUI() const { return bigUI_; }

private:
    CMyGameWinApp();

    CGameInfoEx info_;
    bool bigUI_ = false;
    std::unique_ptr<Response> ownResponse_;
};
