#pragma once

#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/session/GamePlayer.h"
#include "common/session/PopularityInfo.h"
#include "common/session/SoloPlayer.h"

class PayWrap;

// The game's one view of the session, shared by the hall and the table.
//
// The logged-on user, the current room, the table and the chair are not copied here: every
// call reads them from the hall (SessionCore, SessionHall), and answers as for a user who is
// not logged on and no current room while the hall has installed nothing. What the session
// keeps itself is what the table needs and the hall has no place for: the players of the
// table, the level names, the popularity records of up to eight users, the result of the
// version check, the device's hard id and the store's pay wrapper. It owns the configuration.
//
// Main thread only.
class GameData {
public:
    static constexpr int kPopularitySlots = 8;
    static constexpr size_t kHardIdLength = 31;
    static constexpr size_t kPhysAddrLength = 17;  // "aa:bb:cc:dd:ee:ff"
    static constexpr size_t kVersionDescriptionSize = 512;

    // The one instance, made on first use; purging deletes it (the next use makes a new one).
    static GameData* sharedGameData();
    static void purgeGameData();

    virtual ~GameData();

    virtual void updateMemberInfo();
    virtual void resetLoginDatas() {}
    virtual PayWrap* getPayWrap() { return payWrap_; }
    // Holds one reference to the new wrapper and gives up the old one's.
    virtual void setPayWrap(PayWrap* wrap);

    GameConfig& getConfig() { return config_; }

    // --- read from the hall on every call ------------------------------------------------
    int getUserId() const;
    int getNickSex() const;
    int getTableNo() const;
    int getChairNo() const;
    int getRoomTokenID() const;
    // The password of the last login; only the store asks for it. Never log it.
    std::string getLastOperatePwd() const;
    // Also written into the logged-on user's own record when the table lists the user.
    void setTableNo(int table);
    void setChairNo(int chair);

    // The current room's values: -1 (id), 0 or "" when no room is current.
    int getRoomId() const;
    int getRoomOptions() const;
    int getRoomConfigs() const;
    int getGameOptions() const;
    int getGameParam() const;
    int getGameData() const;
    int getAreaId() const;
    int getRoomMinDeposit() const;
    int getRoomMaxDeposit() const;
    std::string getRoomName() const;
    std::string getGameName() const;  // the room's executable name
    std::string getGameIp() const;
    std::string getGamePort() const;  // the room's game port plus 20000, as decimal text

    // --- the table's players -------------------------------------------------------------
    // The table players become the logged-on user alone.
    void fillGamePlayer();
    // Adds the game server's record, or replaces the entry already held for that user.
    void addGamePlayerBySoloPlayer(const _tagSOLO_PLAYER* player);
    void clearGamePlayer();
    // Both also free the popularity slots of the removed user.
    void removeGamePlayerByChairNo(int chair);
    void removeGamePlayerByUserId(int userId);  // frees the user's slots even when not seated

    // Lookups by user search the table players, then the onlookers. Record pointers stay
    // valid until the next change of the player list.
    _tagGAMEPLAYER* getGamePlayerByUserID(int userId);
    const std::vector<_tagGAMEPLAYER>& getGamePlayers() const { return tablePlayers_; }
    int getPlayerIDByChairNO(int chair) const;  // -1 when nobody sits there
    int getChairNOByUserID(int userId) const;   // -1 when not found
    int getDepositByUserId(int userId) const;   // 0 when not found
    int getDepositByChairNO(int chair) const;   // 0 when not found
    bool isTablePlayer(int userId) const;
    bool isVisitor(int userId) const;
    bool isPlayerEnter(int chair) const;
    int isUnwelcome(int userId) const;
    int isKnow(int userId) const;
    std::string getUserNameByID(int userId) const;
    std::string getUserNameByChairNO(int chair) const;
    // "name" or "name[nick]", in the record's code page (GBK); "" when not found.
    std::string getPlayerNameByChairNO(int chair) const;
    std::string getPlayerNameByUserID(int userId) const;
    bool isLookOn() const { return lookOn_; }
    void setLookOn(bool lookOn) { lookOn_ = lookOn; }

    // --- popularity ----------------------------------------------------------------------
    // Into the slot of that user, else the first free one; dropped when all eight are taken.
    void SetPopularityInfo(const _tagGetPopularityInfoQuibOK* info);
    // User 0 is the logged-on user; null when no slot holds the user.
    _tagGetPopularityInfoQuibOK* GetPopularityInfo(int userId);
    void UpdatePropCount(int userId, enPROP_INDEX kind, int count);

    // --- levels --------------------------------------------------------------------------
    // Replaces the level names with the pieces of the GBK text that end with "|".
    void onGetLevel(const char* text);
    // Entry i is the UTF-8 name of player level i.
    const std::vector<std::string>& getLevelNames() const { return levelNames_; }

    // --- version check -------------------------------------------------------------------
    int getVersionState() const { return versionState_; }  // 2: an update is required
    void setVersionState(int state) { versionState_ = state; }
    const std::string& getVersionNumber() const { return versionNumber_; }
    void setVersionNumber(const std::string& version) { versionNumber_ = version; }
    int getUpdateWay() const { return updateWay_; }
    void setUpdateWay(int way) { updateWay_ = way; }
    bool getUpdateOverlook() const { return updateOverlook_; }
    void setUpdateOverlook(bool overlook) { updateOverlook_ = overlook; }
    const char* getVersionDescription() const { return versionDescription_; }
    // Keeps at most 511 characters.
    void setVersionDescription(const char* description);

    // --- device --------------------------------------------------------------------------
    // Writes the 31 characters of the hard id (no terminator: pass a zeroed buffer of 32).
    void getHardId(char* buffer);
    // Writes the Wi-Fi id, at most 17 characters (no terminator: pass a zeroed buffer of 32).
    void getPhysAddr(char* buffer);
    // Copies the title key of a deposit with its terminator (at most 16 bytes).
    void getDepositLevelAlitas(int deposit, char* buffer) const;
    // Tests: the next getHardId works the id out again.
    static void forgetHardId();

private:
    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    const _tagGAMEPLAYER* findByUser(int userId) const;  // players, then onlookers
    const _tagGAMEPLAYER* findAtChair(int chair) const;  // players only
    _tagGAMEPLAYER* ownRecord();
    void freePopularity(int userId);

    std::vector<_tagGAMEPLAYER> tablePlayers_;
    std::vector<_tagGAMEPLAYER> visitors_;  // nothing adds onlookers yet
    std::vector<std::string> levelNames_;
    bool lookOn_ = false;
    GameConfig config_;
    PayWrap* payWrap_ = nullptr;  // one reference held
    int versionState_ = 0;
    std::string versionNumber_;
    int updateWay_ = 0;
    bool updateOverlook_ = false;
    char versionDescription_[kVersionDescriptionSize] = {};
    _tagGetPopularityInfoQuibOK popularity_[kPopularitySlots] = {};
};
