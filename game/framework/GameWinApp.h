#pragma once

#include <map>
#include <string>

#include "common/session/GamePlayer.h"
#include "common/session/SoloPlayer.h"
#include "game/framework/GameRecords.h"
#include "game/framework/Response.h"
#include "game/rules/WinResult.h"

class GameData;
class CGameInfoEx;

// The table state of a generic card table: who the user is and where they sit (read from the
// session data), what the room allows, the players at the table, and the one waited request.
// CSKGameWinApp adds the climbing game's hooks and CMyGameWinApp this game's five chairs.
//
// Records from the game server arrive with their length; a count or a chair they carry is
// bounded before it indexes anything, and a short record is left unread.
//
// Main thread only.
class CGameWinApp {
public:
    // Room configuration bits.
    static constexpr int kConfigRandomRoom = 1 << 1;
    static constexpr int kConfigCloakingRoom = 1 << 3;
    static constexpr int kConfigSoloRoom = 1 << 6;
    static constexpr int kConfigLeaveAlone = 1 << 7;
    static constexpr int kConfigEnterWhilePlaying = 1 << 12;
    static constexpr int kConfigDepositInGame = 1 << 24;
    static constexpr int kConfigBonusToGameRoom = 1 << 27;
    // Room option bits.
    static constexpr int kOptionPlayDeposit = 1 << 2;
    static constexpr int kOptionForbidDesert = 1 << 14;
    // Player flag bits.
    static constexpr int kPlayerMember = 1 << 0;
    static constexpr int kPlayerAdmin = 1 << 12;
    static constexpr int kPlayerSuperAdmin = 1 << 13;

    CGameWinApp();
    virtual ~CGameWinApp();
    CGameWinApp(const CGameWinApp&) = delete;
    CGameWinApp& operator=(const CGameWinApp&) = delete;

    // --- the game's run --------------------------------------------------------------------
    virtual bool IsGameRunning() const { return gameRunning_; }
    virtual int IsMatch() const { return 0; }
    virtual void GameRun() { gameRunning_ = true; }
    virtual void GameStop() { gameRunning_ = false; }
    void SetDXXW(int rejoin) { rejoin_ = rejoin; }
    int IsDXXW() const { return rejoin_; }
    void SetOfflineFlag(int flag) { offline_ = flag; }
    int GetOfflineFlag() const { return offline_; }
    void SetGameFlags(int flags) { gameFlags_ = flags; }
    int GetGameFlags() const { return gameFlags_; }
    Response* GetResponse() { return response_; }

    // --- titles ----------------------------------------------------------------------------
    virtual std::string getDepositLevel(int deposit) const;
    virtual std::string getScoreLevel(int score) const;
    // The ASCII key of the deposit's title.
    std::string getDepositLevelAlitas(int deposit) const;
    // Level name n of the session's list for 0 to 20; "" otherwise.
    std::string GetLevelByID(int level) const;

    // --- what the table holds ----------------------------------------------------------------
    virtual int GetTableChairCount() const = 0;
    virtual int GetUserConfig() const { return 0; }
    virtual GAME_ENTER_INFO* GetEnterInfo() { return nullptr; }
    virtual void* GetTableInfo() { return nullptr; }
    virtual CGameInfoEx* GetGameInfo() { return nullptr; }

    // --- entering ----------------------------------------------------------------------------
    virtual void OnEnterGameOK(const char* payload, int length);
    virtual void OnEnterGameDXXW(const char* payload, int length);
    virtual void OnEnterGameIDLE(const char* payload, int length);
    virtual void OnEnterMatchOK(const char*, int) {}
    virtual void OnEnterMatchNoSignUp(const char*, int) {}
    virtual void OnEnterMatchWashOut(const char*, int) {}
    virtual void OnEnterMatchFinished(const char*, int) {}
    virtual void OnEnterMatchLated(const char*, int) {}
    virtual void OnEnterMatchStarted(const char*, int) {}
    virtual void OnEnterMatchSystemCancel(const char*, int) {}
    virtual void OnEnterMatchSelfCancel(const char*, int) {}
    virtual void OnEnterMatchSignUpUnCheck(const char*, int) {}
    virtual void OnEnterMatchRejected(const char*, int) {}

    // --- players -----------------------------------------------------------------------------
    virtual void NTF_PlayerEnter(const _tagSOLO_PLAYER* player);
    virtual void NTF_PlayerAbort(const _tagGAME_ABORT* record);
    // The notice of length bytes: its header and its players.
    virtual void NTF_UserPosition(const _tagUser_Position* record, int length);
    virtual bool NTF_UserClothing(const _tagUser_Clothing* record);
    virtual bool NTF_UserBeMember(const _tagUser_Bemember* record);
    virtual std::string GetPortraitFolder() const { return std::string(); }
    virtual std::string GetCharacterFoloer() const { return std::string(); }
    // A hand's result updates the records of the players it names.
    virtual void NotifyGameWin(const _tagGAME_WIN* result);

    // The solo-table notice of length bytes: own chair, table and players.
    void resetDataBySoloTable(const _tagSOLO_TABLE* record, int length);
    void SetSoloPlayerByGamePlayer(_tagSOLO_PLAYER* solo, const _tagGAMEPLAYER* player) const;
    void SetGamePlayerBySoloPlayer(_tagGAMEPLAYER* player, const _tagSOLO_PLAYER* solo) const;
    // Chair names for the hand that starts.
    void NotifyGameStart();
    std::string getUserName(int chair) const;

    // --- the session, one to one -------------------------------------------------------------
    int GetUserID() const;
    int GetChairNO() const;
    int GetRoomID() const;
    int GetTableNO() const;
    int GetAreaID() const;
    bool IsLookOn() const;
    int GetRoomOptions() const;
    int GetRoomConfigs() const;
    int GetGameOptions() const;
    int GetGameParam() const;
    int GetGameData() const;
    int GetRoomTokenID() const;
    std::string GetGamePort() const;
    std::string GetGameIP() const;
    std::string GetRoomName() const;
    std::string GetGameName() const;
    _tagGAMEPLAYER* GetGamePlayerByUserID(int userId);
    int GetPlayerIDByChairNO(int chair) const;
    int GetDepositByChairNO(int chair) const;
    int GetChairNOByUserID(int userId) const;
    std::string GetUserNameByChairNO(int chair) const;
    std::string GetPlayerNameByChairNO(int chair) const;
    std::string GetUserNameByID(int userId) const;
    std::string GetPlayerNameByUserID(int userId) const;
    int IsUnwelcome(int userId) const;
    int IsKnow(int userId) const;
    bool IsVisitor(int userId) const;
    bool IsTablePlayer(int userId) const;
    bool IsPlayerEnter(int chair) const;
    int GetGameID() const;
    bool IsDiTuiSupport() const;

    // --- room and player bits ----------------------------------------------------------------
    bool IsRandomRoom() const { return GetRoomConfigs() & kConfigRandomRoom; }
    bool IsCloakingRoom() const { return GetRoomConfigs() & kConfigCloakingRoom; }
    bool IsSoloRoom() const { return GetRoomConfigs() & kConfigSoloRoom; }
    bool IsLeaveAlone() const { return GetRoomConfigs() & kConfigLeaveAlone; }
    bool IsBonusToGameRoom() const { return GetRoomConfigs() & kConfigBonusToGameRoom; }
    bool IsPlayDeposit() const { return GetRoomOptions() & kOptionPlayDeposit; }
    bool IsForbidDesert() const { return GetRoomOptions() & kOptionForbidDesert; }
    bool IsMember(int userId);
    bool IsAdmin(int userId);
    bool IsSuperAdmin(int userId);
    // A seated player in a deposit room that lets deposit move during the game.
    bool IsTakeDepositInGame() const;
    bool IsAllowAskExit();

    // --- fixed answers -------------------------------------------------------------------------
    int GetPosition() const { return 0; }
    int IsReEnter() const { return 0; }
    int IsKnow2(int) const { return 0; }
    int IsFriend(int) const { return 0; }
    int GetPortraitByUserID(int) const { return 0; }
    int IsMatchWaitingStart() const { return 0; }
    int IsMatchStart() const { return 0; }
    int IsMatchPlaying() const { return 0; }
    int IsMatchEnd() const { return 0; }
    int IsLikeRemaind() const { return 0; }
    int IsUnlikeTip() const { return 0; }
    std::string GetExeName() const { return exeName_; }
    int GetSCR() const { return 0; }
    int GetVerMajor() const { return 0; }
    int GetVerMinor() const { return 0; }
    void SetGamePort(const std::string&) {}
    void InitAppSet() {}
    void ReadGameSet() {}
    void FreshGameSet() {}
    void SaveGameSet() {}
    void FreshScores() {}
    void EraseBkgnd() {}
    int GetAdvHeaderCol() const { return 0; }
    int GetAdvTextCol() const { return 0; }
    int GetAdvBkCol() const { return 0; }
    int GetAdvGridCol() const { return 0; }
    int GetPVHeaderCol() const { return 0; }
    int GetPVTextCol() const { return 0; }
    int GetTitleTextCol() const { return 0; }

protected:
    // Replaces the session's player list by the players of a reply or notice: a header at
    // headerAt whose word at +countAt is the count, the players right after it. A count beyond
    // the chairs or the payload leaves the list untouched (logged under what).
    bool ReplacePlayers(const char* payload, int length, int headerAt, int headerBytes,
                        int countAt, const char* what);
    void ReplacePlayers(const _tagSOLO_PLAYER* players, int count);

    GameData* gameData_ = nullptr;  // not owned
    Response* response_ = nullptr;  // owned by the concrete table state

private:
    std::string exeName_;
    int gameFlags_ = 0;
    int soloTableNo_ = 0;
    int rejoin_ = 0;
    bool gameRunning_ = false;
    int offline_ = 0;
    std::map<int, std::string> chairNames_;
};
