/*
 * Runs the hall and the room connection through the same code, each with its own Link that records
 * the waited request out and the queue behind it. A waited request goes from send to sendWaited,
 * and then either out through transmit or into the queue. Its answer enters at onDataReceived,
 * which frees the link, hands the message to dispatch and then lets sendNextHeld send one more.
 * Connection events take a separate path that resets the link and informs the delegate. A
 * repeating pulse goes out beside all this without taking the waited slot.
 */
#include "Classes/hall/core/CoreImpl.h"

#include "Classes/hall/core/HallStorage.h"
#include "Classes/hall/core/ICoreDelegate.h"
#include "Classes/hall/core/IPlayer.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "common/config/Settings.h"
#include "common/kit/RecordWriter.h"
#include "common/text/Charset.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Scheduler.h"

#include <cstring>

namespace {

CoreImpl* shared = nullptr;
// A function-local static is built on first use, so a maker can be set at any time, even during
// static initialisation.
CoreImpl::ClientMaker& clientMaker() {
    static CoreImpl::ClientMaker maker;
    return maker;
}

// The schedule is found again by this key together with the instance, so startPulse and stopPulse
// must use the same pair.
constexpr const char* kPulseKey = "CoreImpl::pulse";
constexpr float kLayerDelay = 1;
constexpr float kLayerTimeOut = 15;
constexpr float kLongLayerTimeOut = 25;  // for 30183

mc::MCClient* makeClient(const char* host, const char* port, mc::MCClientNotify* notify) {
    if (clientMaker()) return clientMaker()(host, port, notify);
    return mc::MCClientFactory::createClient(host, port, notify);
}

}  // namespace

CoreImpl* CoreImpl::sharedCoreImpl() {
    if (!shared) shared = new CoreImpl();  // the one reference, kept for the process
    return shared;
}

void CoreImpl::purgeCoreImpl() {
    if (!shared) return;
    // The connections go before the reference is released, because they were given this object as
    // their listener.
    shared->destroyClients();
    shared->release();
    shared = nullptr;
}

void CoreImpl::setClientMaker(ClientMaker maker) {
    clientMaker() = std::move(maker);
}

CoreImpl::~CoreImpl() {
    // The scheduled lambda captures this, so it must not outlive the object.
    stopPulse();
}

// Resets the player and logon records only; connections, held requests and the game info keep
// their state.
void CoreImpl::init(ICoreDelegate* delegate, BaseGameConfig* config) {
    delegate_ = delegate;
    config_ = config;
    player_ = {};
    logon_ = {};
}

// --- connections -------------------------------------------------------------------------

void CoreImpl::createHallClient() {
    // An existing client is kept, so a newly stored server takes effect only once destroyClients
    // has cleared this one.
    if (hall_.client) return;
    HallStorage::Server server;
    if (HallStorage* storage = HallStorage::shared()) server = storage->getHallSvr();
    agentGroup_ = server.agentGroup;
    if (server.host.empty()) server.host = Settings::shared().get(kHallHostSetting);
    if (server.host.empty()) platform::log("CoreImpl::createHallClient() no hall host is set");
    // A stored port of 0 means none: 30626 is used and the connection goes to 30626 + 1000 =
    // 31626.
    int basePort = server.port != 0 ? server.port : kHallBasePort;
    std::string port = std::to_string(basePort + kTcpPortOffset);
    hall_.client = makeClient(server.host.c_str(), port.c_str(), this);
}

void CoreImpl::connectRoom(const char* host, const char* port) {
    // Any earlier room is left first, so room_ starts empty. The waiting layer shown next belongs
    // to no request (operation 0) and is hidden by the connection event.
    destroyRoomClient();
    if (delegate_) delegate_->onShowWaitingProcess(0, kLayerDelay, kLayerTimeOut);
    room_.client = makeClient(host ? host : "", port ? port : "", this);
}

void CoreImpl::destroyRoomClient() {
    if (!room_.client) return;
    // Must come before forget, since send returns -1 once the link has no client.
    if (delegate_) leaveRoom(delegate_->getCurrentAreaId(), delegate_->getCurrentRoomId());
    forget(room_, true);
}

// Keeps the client objects, so a later createHallClient finds the hall client and returns at once.
// The waiting flag and session stay too; clearStatus resets those.
void CoreImpl::disconnectClients() {
    stopPulse();
    for (Link* link : {&hall_, &room_}) {
        dropHeld(*link);
        if (link->client) link->client->disconnect();
    }
}

void CoreImpl::destroyClients() {
    stopPulse();
    forget(hall_, true);
    forget(room_, true);
}

void CoreImpl::clearStatus() {
    for (Link* link : {&hall_, &room_}) {
        link->session = 0;
        link->operation = 0;
        link->waiting = false;  // what was out is no longer awaited
        dropHeld(*link);
    }
}

void CoreImpl::forget(Link& link, bool destroy) {
    if (link.client && destroy) link.client->destroy();
    // Assigning a fresh Link clears the session, the flag and the queue together, without the log
    // line of dropHeld. A message still arriving from the old client then matches no link.
    link = Link{};
}

CoreImpl::Link* CoreImpl::linkOf(mc::MCClient* client) {
    // The null test matters: without it a null client would match a link that has no connection.
    if (client && client == hall_.client) return &hall_;
    if (client && client == room_.client) return &room_;
    return nullptr;
}

void CoreImpl::onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) {
    if (!request) return;
    Link* link = linkOf(client);
    int id = request->nRequestID;
    bool event =
        request->nMsgType == 1 && (id == mc::kEventConnected || id == mc::kEventError ||
                                   id == mc::kEventClosed || id == mc::kEventOutcomeUnknown);
    if (event) {
        if (link) onConnectionEvent(*link, id);
        return;
    }
    int session = head ? head->nSessionId : 0;
    // All four conditions must hold. With session 7 out, a response carrying 6 is late: it leaves
    // the link waiting and the layer up. A missing head counts as session 0.
    bool answers = link && request->nMsgType == 2 && link->waiting && session == link->session;
    int operation = 0;
    if (answers) {
        // Cleared before dispatch so that a handler can send its own waited request at once when
        // nothing is held; otherwise that request joins the end of the queue.
        link->waiting = false;
        operation = link->operation;
        if (delegate_) delegate_->onHideWaitingProcess();
    } else if (request->nMsgType == 2) {
        // Late: whatever it answered is no longer awaited.
        platform::log("CoreImpl: a late response %d (session %d, awaited %d) only shows its text",
                      id, session, link ? link->session : 0);
        fallback(id);
        return;
    }
    // Notifications come through here with operation 0. A message from an unknown client counts as
    // coming from the hall.
    dispatch(link == &room_, id, operation, request->pData, request->nDataLen);
    // If a handler has already sent a request or destroyed the connection, sendNextHeld sees that
    // and does nothing. The link itself is a member, so the pointer stays good.
    if (answers) sendNextHeld(*link);
}

void CoreImpl::onConnectionEvent(Link& link, int event) {
    bool isHall = &link == &hall_;
    if (event == mc::kEventConnected) {
        link.waiting = false;
        startPulse();
        if (!delegate_) return;
        delegate_->onHideWaitingProcess();
        if (isHall) {
            delegate_->resetRemindUpdate();
            checkVersion();
        } else {
            delegate_->onRoomSocketConnected();
        }
        return;
    }
    // Error, close and unknown outcome are treated alike. With the flag cleared, a response to the
    // lost request would count as late.
    link.waiting = false;
    dropHeld(link);
    if (!delegate_) return;
    delegate_->onHideWaitingProcess();
    if (isHall) {
        delegate_->onHallSocketError();
    } else {
        delegate_->onRoomSocketError();
    }
}

// --- the pulse ---------------------------------------------------------------------------

void CoreImpl::startPulse() {
    engine::Scheduler::shared().schedule(
        this, kPulseKey, [this](float) { pulse(); }, kPulseSeconds);
}

void CoreImpl::stopPulse() {
    engine::Scheduler::shared().unschedule(this, kPulseKey);
}

void CoreImpl::pulse() {
    RecordWriter none(0);
    // Sent unwaited, so a pulse neither delays a waited request nor is held behind one. The hall's
    // has no body; the room's carries the user id at 0 and the room id at 4.
    sendHallRequest(30001, none, false);
    if (!room_.client) return;
    RecordWriter roomPulse(8);
    roomPulse.word(0, getUserId()).word(4, delegate_ ? delegate_->getCurrentRoomId() : 0);
    sendRoomRequest(30001, roomPulse, false);
}

// --- sending -----------------------------------------------------------------------------

int CoreImpl::sendHallRequest(int requestId, RecordWriter& record, bool waited, int operation) {
    return send(hall_, requestId, record, waited, operation, true);
}

int CoreImpl::sendRoomRequest(int requestId, RecordWriter& record, bool waited, int operation,
                              bool showLayer) {
    return send(room_, requestId, record, waited, operation, showLayer);
}

int CoreImpl::send(Link& link, int requestId, RecordWriter& record, bool waited, int operation,
                   bool showLayer) {
    if (!link.client) return -1;
    if (waited) {
        // The bytes are copied because the request may be sent long after the caller's record is
        // gone.
        return sendWaited(
            link,
            {requestId, {record.data(), record.data() + record.size()}, operation, showLayer});
    }
    return link.client->sendRequest(requestId, record.size() ? record.data() : nullptr,
                                    record.size(), false);
}

int CoreImpl::sendWaited(Link& link, Held request) {
    // The queue is tested as well as the flag, so a new request can't overtake those already held.
    // With one out and eight held, the next gets -1; a held one gets 0.
    if (!link.waiting && link.held.empty()) return transmit(link, std::move(request));
    if (link.held.size() >= kMaxHeld) {
        platform::log("CoreImpl: request %d dropped: %zu waited requests are held already",
                      request.requestId, link.held.size());
        return -1;
    }
    link.held.push_back(std::move(request));
    return 0;
}

int CoreImpl::transmit(Link& link, Held request) {
    bool isHall = &link == &hall_;
    int size = static_cast<int>(request.bytes.size());
    int session = link.client->sendRequest(request.requestId, size ? request.bytes.data() : nullptr,
                                           size, true);
    if (session == -1) {
        if (!isHall) return -1;  // the room's layer times out on its own
        if (delegate_) {
            delegate_->onMsgSendFailed(request.operation);
            delegate_->onShowWaitingProcess(0, kLayerDelay, kLayerTimeOut);
        }
        // Sent after the reconnection's version check (which every connect sends itself).
        if (request.requestId != 30002) link.held.push_front(std::move(request));
        link.client->reconnection(1);
        return 0;
    }
    // The link is filled in before the delegate is called, so the delegate already sees this
    // operation as pending.
    link.waiting = true;
    link.session = session;
    link.operation = request.operation;
    if (request.showLayer && delegate_) {
        float timeOut = request.requestId == 30183 ? kLongLayerTimeOut : kLayerTimeOut;
        delegate_->onShowWaitingProcess(request.operation, kLayerDelay, timeOut);
    }
    return session;
}

void CoreImpl::sendNextHeld(Link& link) {
    if (link.waiting || link.held.empty() || !link.client) return;
    Held next = std::move(link.held.front());
    link.held.pop_front();
    transmit(link, std::move(next));
}

void CoreImpl::dropHeld(Link& link) {
    if (!link.held.empty()) {
        platform::log("CoreImpl: %zu held requests dropped", link.held.size());
    }
    link.held.clear();
}

// --- session state -----------------------------------------------------------------------

IUserGameInfo* CoreImpl::getUserGameInfo() const {
    return IUserGameInfo::create(gameInfo_);
}

void CoreImpl::updateUserGameInfo(IUserGameInfo* info) {
    if (!info) return;
    // Only the deposit and the score are taken back; other changes made to info are ignored.
    gameInfo_.nDeposit = info->getDeposit();
    gameInfo_.nScore = info->getScore();
}

IPlayer* CoreImpl::getCurPlayer() const {
    return IPlayer::create(player_);
}

std::string CoreImpl::getUniqueID() const {
    return RecordText(logon_.szUniqueID);
}

std::string CoreImpl::getLastUtf8Name() const {
    // Names are kept in GBK, as they were set, and converted on each call; the length passed is in
    // bytes.
    return Charset::convert(Charset::kGbkToUtf8, lastName_.data(),
                            static_cast<int>(lastName_.size()));
}

std::string CoreImpl::getLastLoginUtf8Name() const {
    return Charset::convert(Charset::kGbkToUtf8, loginName_.data(),
                            static_cast<int>(loginName_.size()));
}

int CoreImpl::networkDelay() const {
    // Microseconds to whole milliseconds: sent at 2,000,000 and answered at 2,045,000 gives 45. A
    // send stamp later than the last answer gives a negative difference, returned as 0.
    int64_t delay = (versionAnsweredMicros_ - versionSentMicros_) / 1000;
    return delay > 0 ? static_cast<int>(delay) : 0;
}

int CoreImpl::onUpdateDeposit(int amount, int direction) {
    // Direction 0 adds and any other value subtracts: from 500, an amount of 200 gives 700 with 0
    // and 300 with 1. This changes the local record only.
    gameInfo_.nDeposit += direction == 0 ? amount : -amount;
    return gameInfo_.nDeposit;
}
