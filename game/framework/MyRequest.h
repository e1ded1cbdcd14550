#pragma once

#include "game/framework/SKGameConnect.h"

// This game's inner game messages (inside 229510) and its own requests.
enum MyRequestId {
    GR_USE_PROP = 401007,
    GR_CHECK_OFFLINE = 19840340,
    GR_DEAL_OVER = 19840341,
    GR_BUY3_OVER = 19840342,
    GR_CALL_BAO = 19840343,
    GR_MING_AN = 19840344,
    GR_MENGONG_OVER = 19840345,
    GR_KEGONG_OVER = 19840346,
    GR_CHECK_HAND_CARD = 19840348,
    GR_PLAYER_OFFLINE_BACK = 19840325,
    GR_TABLE_TICK = 19840327,
    GR_QIANGDU = 19840351,
};

// The request object of this game's table, over the table state singleton.
class CMyRequest : public CSKGameConnect {
public:
    static constexpr int kUsePropBytes = 76;

    using CSKGameConnect::CSKGameConnect;

    CGameWinApp* GetGameWinApp() override;
    // 1 when sent, 0 when refused.
    int GC_LeaveGameEx(int userId, int chair) override;

    int GR_SendDealOverMsg();
    int GR_SendBuy3OverMsg();
    int GR_CheckHandCard();
    int GR_CheckOffLine();
    // The scene's 76-byte use-prop record, refused while a request is pending.
    int GR_UserProp(const void* record);

private:
    int sendShortKey(int requestId);
};
