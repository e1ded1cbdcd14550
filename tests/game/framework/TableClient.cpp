/*
 * Plays chair 0 of a table by itself over a loopback connection. Incoming messages first update
 * the app's state and then the layer, which keeps the hand in step with the notices and answers
 * with the moves the game waits for. Outgoing requests pass through a wrapper that notes the
 * sessions of the waited ones, and the receiver notes the sessions that were answered, so the
 * difference shows what is still open. The layer puts off its next start request until no reply is
 * awaited.
 */
#include "tests/game/framework/TableClient.h"

#include <algorithm>

#include "Classes/network/MCClientImpl.h"
#include "common/kit/PayloadReader.h"
#include "game/rules/CardFunctions.h"
#include "platform/engine/Director.h"
#include "tests/peers/Frames.h"

namespace tableclient {

namespace {

constexpr int kHandStart = 211040;
constexpr int kHandEnd = 211080;
constexpr int kBuy3 = 19840341;
constexpr int kCall = 19840343;
constexpr int kMenGong = 19840345;
constexpr int kKeGong = 19840346;

// The rank order of a card: twos and jokers above the ace.
int priority(int card) {
    return SK_GetIndexPRI(SK_GetCardIndex(card, 0), 1, 0);
}

// Copies a record only if the body holds all of it. On false the record is left as it was, and the
// callers drop the notice before they have changed any state.
template <class Record>
bool readWhole(const REQUEST* request, Record& record) {
    PayloadReader reader(request);
    if (!reader.holds(0, sizeof record)) return false;
    record = reader.record<Record>();
    return true;
}

}  // namespace

// --- the layer ---------------------------------------------------------------------------------

void PlayingLayer::add(int card) {
    // Ids that are no card, such as unused slots in a record, are skipped, and so is a card
    // already held. A notice that repeats a card therefore can't double it.
    if (SK_IsCardId(card) && std::find(hand_.begin(), hand_.end(), card) == hand_.end()) {
        hand_.push_back(card);
    }
}

void PlayingLayer::remove(int card) {
    // A card that isn't in the hand changes nothing, so callers may remove without looking first.
    hand_.erase(std::remove(hand_.begin(), hand_.end(), card), hand_.end());
}

void PlayingLayer::onEnterGameOk() {
    FakeLayer::onEnterGameOk();
    // Only notes that a start is wanted. The request itself goes out from afterMessage(), once the
    // message has been handled and no reply is awaited.
    startDue_ = true;
}

void PlayingLayer::OnEnterGameDXXW() {
    FakeLayer::OnEnterGameDXXW();
    // The hand is rebuilt from the table image the app holds, so that image must be filled before
    // this runs.
    auto* image = static_cast<_tagGAME_TABLE_INFO*>(client_.app->GetTableInfo());
    hand_.clear();
    for (int card : image->start.cards) add(card);
}

void PlayingLayer::NTF_StartGame(const _tagSTART_GAME* record) {
    FakeLayer::NTF_StartGame(record);
    Response* response = client_.app->GetResponse();
    // Only the own chair's start ends the wait, and only if a start was awaited; another player's
    // start leaves it in place. Until the wait is cleared, afterMessage() sends nothing.
    if (record->chairNo == 0 && response->getResponse() == WAITING_START_GAME) {
        response->setResponse(WAITING_NOTHING);
    }
}

void PlayingLayer::onGameStart(const _tagGAME_START_INFO& start) {
    hand_.clear();
    for (int card : start.cards) add(card);
    // -1 stands for no cards to beat. The deal is reported as over only after the hand is
    // complete.
    standing_ = -1;
    client_.request().GR_SendDealOverMsg();
}

void PlayingLayer::onBuy3(const _tagBuy3& buy3) {
    for (const _tagBUY3_ENTRY& entry : buy3.entries) {
        if (!entry.flag) continue;
        // The buyer takes the three and gives the two; the seller does the reverse. Trades between
        // other chairs don't touch this hand.
        if (entry.buyer == 0) {
            add(entry.three);
            remove(entry.two);
        } else if (entry.seller == 0) {
            remove(entry.three);
            add(entry.two);
        }
    }
    // Sent even if no entry concerned chair 0.
    client_.request().GR_SendBuy3OverMsg();
}

void PlayingLayer::onTribute(int innerId, const _tagJinGong& gong) {
    for (int giver = 0; giver < SK_CHAIRS; ++giver) {
        const _tagJINGONG_ENTRY& entry = gong.entries[giver];
        if (!entry.flag) continue;
        for (int k = 0; k < SK_TRIBUTE_SLOTS; ++k) {
            // Giving comes before receiving, so a card that chair 0 gave and also receives ends up
            // in the hand.
            if (giver == 0) remove(entry.cards[k]);
            if (entry.receivers[k] == 0) add(entry.cards[k]);
        }
    }
    // The answer is a zero word of four bytes under the id the notice came with, so one method
    // serves both tribute notices.
    int32_t word = 0;
    client_.request().SendMsgToServer(innerId, sizeof word, &word, false);
}

void PlayingLayer::afterMessage() {
    if (!startDue_ || client_.app->GetResponse()->isWaiting()) return;
    // The flag is cleared before sending, so a message handled during the request can't start the
    // game twice.
    startDue_ = false;
    client_.request().GC_StartGameEx();
}

void PlayingLayer::onCall(const _tagCALLBAO& call) {
    if (call.kind != SK_CALL_RANGWEI) return;
    // The count comes from the message and is used as an index limit, so it is held within the
    // bundle: -1 becomes 0, and a count that is too large becomes the number of slots.
    const int handed = std::clamp(call.bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
    // The bundle and SK_CARD_HUANGPAI move together from the previous chair to the new one. If
    // chair 0 is neither of them, its hand stays as it is.
    if (call.prevChair == 0) {
        for (int i = 0; i < handed; ++i) remove(call.bundle[i]);
        remove(SK_CARD_HUANGPAI);
    } else if (call.chair == 0) {
        for (int i = 0; i < handed; ++i) add(call.bundle[i]);
        add(SK_CARD_HUANGPAI);
    }
}

void PlayingLayer::onGameWin() {
    hand_.clear();
    client_.boutCounts.push_back(client_.app->GetGameInfo()->GetBoutCount());
    // With two hands wanted, the first result gives 1 < 2 and asks for another start; the second
    // gives 2 and the client stops asking.
    if (++client_.results < client_.handsWanted) startDue_ = true;
}

void PlayingLayer::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    FakeLayer::NTF_CardsThrow(thrown);
    if (thrown->chair == 0) {
        // Stops at the hand's size as well, in case the record's count is larger than its card
        // array.
        for (int i = 0; i < thrown->unite.count && i < SK_HAND_SLOTS; ++i) remove(thrown->unite.cards[i]);
    }
    // Must run before standing_ is overwritten: it asks whether chair 0 held the table before this
    // throw.
    if (thrown->shutOut && standing_ == 0) hand_.clear();
    standing_ = thrown->chair;
    // This player never tries to beat a throw; it passes as soon as its turn follows another
    // chair's cards.
    if (playing_ && thrown->nextChair == 0 && thrown->chair != 0) pass();
}

void PlayingLayer::NTF_CardsPass(_tagCARDS_PASS* pass) {
    FakeLayer::NTF_CardsPass(pass);
    if (pass->roundOver) standing_ = -1;
    if (!playing_ || pass->nextChair != 0) return;
    // If nobody stands, or the turn has come back to its own cards, chair 0 must lead; otherwise
    // it passes again.
    if (standing_ == -1 || standing_ == 0) {
        lead();
    } else {
        // The parameter has the same name as the method and hides it, so the call needs this->.
        this->pass();
    }
}

// A throw or pass record of chair 0, before its cards.
template <class Move>
Move PlayingLayer::ownMove() const {
    // The braces set every field to zero, and lead() counts on that when it raises the card count
    // from 0.
    Move move{};
    move.userId = client_.app->GetUserID();
    move.roomId = client_.app->GetRoomID();
    move.tableNo = client_.app->GetTableNO();
    move.chair = 0;
    move.nextChair = SK_NextChair(0);
    return move;
}

// The cards of the lowest rank in the hand, all of them.
void PlayingLayer::lead() {
    if (hand_.empty()) return;
    int lowest = priority(*std::min_element(hand_.begin(), hand_.end(), [](int a, int b) {
        return priority(a) < priority(b);
    }));
    _tagCARDS_THROW thrown = ownMove<_tagCARDS_THROW>();
    // Slots after the last card must read SK_CARD_NONE, so all are filled before the cards go in.
    std::fill(std::begin(thrown.unite.cards), std::end(thrown.unite.cards), SK_CARD_NONE);
    // From a hand of 3 3 5 2 this picks both threes, since the two ranks above the five. The cards
    // stay in hand_ until the throw comes back as a notice, so a refused throw loses nothing.
    for (int card : hand_) {
        if (priority(card) == lowest && thrown.unite.count < SK_HAND_SLOTS) {
            thrown.unite.cards[thrown.unite.count++] = card;
        }
    }
    ++client_.movesSent;
    client_.request().ThrowCard(nullptr, &thrown);
}

void PlayingLayer::pass() {
    _tagCARDS_PASS record = ownMove<_tagCARDS_PASS>();
    ++client_.movesSent;
    client_.request().PassCard(nullptr, &record);
}

// --- the receiver -------------------------------------------------------------------------------

void PlayingNotify::onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) {
    // These three ids and message type 2 count as replies. Type 2 is counted as a refusal as well,
    // so a refused request still counts as answered.
    bool reply = request->nRequestID == 10 || request->nRequestID == 210210 ||
                 request->nRequestID == 210220 || request->nMsgType == 2;
    if (reply && head->nSessionId > 0) client_.answered.insert(head->nSessionId);
    if (request->nMsgType == 2) ++client_.refusals;
    CSKGameNotify::onDataReceived(client, head, request);
    // Runs after the base class has handled the message, because that may end the wait that holds
    // back a due start.
    client_.layer.afterMessage();
}

void PlayingNotify::OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) {
    // Outdated notices are dropped first, so they can change neither the app nor the hand. Below,
    // return marks a notice that is finished here, while break hands it on to the base class.
    if (discardOutdateNotify(request->nRequestID)) return;
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    PlayingLayer& layer = client_.layer;
    switch (request->nRequestID) {
        case kHandStart: {
            _tagGAME_START_INFO start;
            if (!readWhole(request, start)) return;
            // The app and the game information change before the layer is told, since the layer
            // answers at once and its requests should go out from the new state.
            app->GameRun();
            app->NotifyGameStart();
            app->GetGameInfo()->NTF_GameStart(&start);
            return layer.onGameStart(start);
        }
        case kHandEnd: {
            auto result = std::make_unique<_tagGAME_WIN_RESULT>();
            if (!readWhole(request, *result)) return;
            app->GameStop();
            // Must come before onGameWin(), which reads the bout count from the game information.
            app->GetGameInfo()->NTF_GameWin(result.get());
            app->NotifyGameWin(&result->gameWin);
            return layer.onGameWin();
        }
        case kBuy3: {
            _tagBuy3 buy3;
            if (readWhole(request, buy3)) layer.onBuy3(buy3);
            return;
        }
        // Both notices carry the same record; the id goes along because the answer has to use it.
        case kMenGong:
        case kKeGong: {
            _tagJinGong gong;
            if (readWhole(request, gong)) layer.onTribute(request->nRequestID, gong);
            return;
        }
        case kCall: {
            _tagCALLBAO call;
            if (readWhole(request, call)) layer.onCall(call);
            return;
        }
        case 10:
            // The table information answers: its image is the table's now.
            if (isWaitedSession(head) && waiting() == WAITING_GET_TABLE_INFO) {
                PayloadReader reader(request);
                *static_cast<_tagGAME_TABLE_INFO*>(app->GetTableInfo()) =
                    reader.record<_tagGAME_TABLE_INFO>();
            }
            break;
        default:
            break;
    }
    CSKGameNotify::OnNotifyReceived(head, request);
}

int CountingRequest::ProcessRequest(const char* text, int requestId, int length, char* body,
                                    bool wait) {
    int session = CMyRequest::ProcessRequest(text, requestId, length, body, wait);
    // Only a waited request that got a positive session is noted; anything else would look
    // unanswered for ever, since the receiver records no session of 0 or less.
    if (wait && session > 0) owner_.waited.insert(session);
    return session;
}

// --- the client -------------------------------------------------------------------------------

TableClient::TableClient(const std::string& port, int hands) : handsWanted(hands) {
    GameData::sharedGameData()->fillGamePlayer();
    client_ = mc::MCClientFactory::createClient("127.0.0.1", port.c_str(), &notify);
    static_cast<MCClientImpl*>(client_)->retain();  // to see the worker let go of it
    request_ = std::make_unique<CountingRequest>(client_, *this);
    request_->setTableLayer(&layer);
    // A plain pointer to the request; request_ owns it and frees it in the destructor.
    layer.connect = request_.get();
    notify.setTableLayer(&layer);
}

TableClient::~TableClient() {
    auto* impl = static_cast<MCClientImpl*>(client_);
    request_.reset();  // destroys the connection
    // The worker may still hold the client for a moment after the connection is gone. Waiting
    // until the extra reference is the last one keeps notify and layer, members of this object,
    // alive until then.
    peers::pumpUntil([impl] { return impl->referenceCount() == 1; });
    impl->release();
}

// Waited sessions less the answered ones: with 3, 4 and 5 waited and 3 and 5 answered, the result
// is 4. An empty list means that every waited request got its reply.
std::vector<int> TableClient::unanswered() const {
    std::vector<int> open;
    for (int session : waited) {
        if (!answered.count(session)) open.push_back(session);
    }
    return open;
}

}  // namespace tableclient
