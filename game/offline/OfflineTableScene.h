#pragma once

#include <array>
#include <string>

#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"
#include "game/rules/WinResult.h"

// What the offline referee needs of its table scene: the notifications that the online
// notification chain makes on a table scene, the redeal road and the few queries the referee
// and the computer players ask. The offline table scene implements it; the headless
// simulation implements it with a scripted stand-in.
//
// The records are the referee's own, valid only during the call.
//
// Main thread only.

// The scene's word that its deal animation is over (user id, room id, table number, chair).
struct _tagDealOver {
    int userId;
    int roomId;
    int tableNo;
    int chair;
};
static_assert(sizeof(_tagDealOver) == 16, "deal-over layout");

class IOfflineTableScene {
public:
    static constexpr int kComputerPlayers = 4;
    using NpcNames = std::array<std::string, kComputerPlayers>;
    using NpcSexes = std::array<int, kComputerPlayers>;

    virtual ~IOfflineTableScene() = default;

    // Room options: true unless the room names BieLiu (0x10) or WeiHai BieLiu (0x8).
    virtual bool IsThisBie3Room() = 0;
    // The player's (chair 0's) card count.
    virtual int GetHandCount() = 0;

    // Entering the table.
    virtual void GetRandomNPCName(NpcNames& names, NpcSexes& sexes) = 0;
    virtual int OnUpdatePlayerInfo(int userId, const std::string& name, int sex, int extra,
                                   int chair) = 0;
    virtual void onEnterGameOk() = 0;

    // The phases of a hand, in the order the referee reports them.
    virtual void NTF_GameStart(_tagGAME_START_INFO* start) = 0;
    virtual void NTF_DealOverStartBuy3(_tagBuy3* buy3) = 0;
    virtual void NTF_MengGong(_tagJinGong* gong) = 0;
    virtual void NTF_KeGong(_tagJinGong* gong) = 0;
    virtual void NTF_CallBao(_tagCALLBAO* call) = 0;
    virtual void NTF_CallBao_Bie6(_tagCALLBAO* call) = 0;
    virtual void NTF_MingAn(_tagBAO_MING_AN* declaration) = 0;
    virtual void NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) = 0;
    virtual void NTF_CardsThrow(_tagCARDS_THROW* thrown) = 0;
    virtual void NTF_CardsPass(_tagCARDS_PASS* pass) = 0;
    virtual void NTF_GameWin(_tagGAME_WIN_RESULT* result) = 0;

    // The redeal road: stop the game at the scene's table state, reset the table and start a
    // new hand at once. (The scene's table state is its own: one object answers the table
    // layer and the referee alike.)
    virtual void GameStop() = 0;
    virtual void restartGame(bool showStart) = 0;
    virtual void menuStartCallback(void* sender) = 0;
};
