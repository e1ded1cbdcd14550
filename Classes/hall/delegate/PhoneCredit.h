#pragma once

#include "common/session/Installable.h"

#include <string>

class IHuaFeiActRequest;

// The phone-credit connection and its broadcast servers, as the phone-credit screens reach
// them through the game delegate. The phone-credit folder installs it; until then every call
// does nothing and answers -1.
//
// Main thread only.
class PhoneCredit : public Installable<PhoneCredit> {
public:
    virtual int SendEnterActSvrInfo(bool wait) = 0;
    virtual int SendExchangeHuaFeiInfo(int amount, char* phone, bool wait) = 0;
    virtual int SendHuaFeiTicketLotteryInfo(bool wait) = 0;
    virtual int SendUserEnterActPageInfo(bool wait) = 0;
    // The listener of the connection's replies; null clears it.
    virtual void setListener(IHuaFeiActRequest* listener) = 0;
    virtual void setConnectPar(const std::string& host, const std::string& port) = 0;
    virtual int connect() = 0;
    // Drops the connection.
    virtual void release() = 0;
    virtual int addSvr(const std::string& host, const std::string& port) = 0;
    // Kind 1: a lottery win; 2: an exchange.
    virtual void SendHuaFeiActInfoBroadcast(int kind, int amount, bool wait) = 0;
    virtual void disconnectBroadcastSvr() = 0;

protected:
    ~PhoneCredit() = default;
};
