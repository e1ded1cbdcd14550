/*
 * Plays the server side of one card table. An incoming message is checked against a list of ids
 * and sizes, then goes to the table, the safe box or a small handler that builds its answer by
 * byte offset. What the table reports comes back through hooks and is queued while the message or
 * timer is served, so the client gets the reply before the notices it caused. The state outlives a
 * connection, which lets a client that was cut off rejoin a running hand.
 */
#include "tests/peers/game/GameServer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "tests/peers/game/GameBytes.h"
#include "tests/peers/game/GameTranscript.h"
#include "tests/peers/game/PeerSafeBox.h"
#include "tests/peers/game/PeerTable.h"

namespace peers {

namespace {

constexpr int kReply = 10;
constexpr int kRefusal = 10100;
constexpr int kRefusalType = 2;
constexpr int kChairs = 5;
constexpr int kPlayerBytes = 136;
constexpr int kEnterInfoBytes = 1096;
constexpr int kListHeaderBytes = 60;
constexpr int kPositionHeaderBytes = 68;
constexpr int kVersionReplyBytes = 28;
constexpr int kGameMsgHeaderBytes = 20;
constexpr int kThrowHeadBytes = 64;
constexpr int kMaxThrowCards = 64;
constexpr int kStartDeposit = 10000;
constexpr int kChatHeadBytes = 36;
constexpr int kChatTextAt = 48;
constexpr int kChatTextBytes = 128;
constexpr int kChatBubble = 8;
constexpr int kUsePropOkBytes = 48;
constexpr double kCutDelay = 0.05;  // seconds between message K and the reset

// The bytes of each request the server serves; 0: any length, checked by its handler.
struct Expected {
    int id;
    int bytes;
};
// An id must stand here as well as in serve() or PeerSafeBox, or it is refused as unknown. A
// nonzero size must match exactly: a 201140 of 31 bytes is refused.
constexpr Expected kExpected[] = {
    {300001, 48},  {201140, 32},   {201165, 32},   {19840341, 16}, {19840342, 16},
    {223000, 56},  {19840348, 16}, {201125, 96},   {201302, 32},   {201300, 32},
    {201020, 16},  {201160, 32},   {201211, 128},  {300050, 40},   {300051, 40},
    {19840340, 16}, {200110, 0},   {229510, 0},    {221080, 0},    {200040, 76},
    {200043, 76},  {200044, 76},   {200041, 112},  {200042, 112},  {200045, 112},
    {200046, 112}, {214010, 320},  {214001, 136},  {401007, 76},
};

// The -1 for an unknown id must stay apart from 0, which means a known request whose handler
// checks the length.
int expectedBytes(int id) {
    for (const Expected& e : kExpected) {
        if (e.id == id) return e.bytes;
    }
    return -1;
}

// One instance serves successive connections, so the table, the box and the user id carry over
// when the client reconnects. The hooks and timers hold a raw this, so the object must stay where
// it was built.
class GameServer {
public:
    explicit GameServer(const GameServerOptions& options)
        : options_(options),
          table_(options.bieLiu, options.seatTimeout),
          safeBox_(options.box, options.boxPassword, kStartDeposit) {
        PeerTable::Hooks hooks;
        hooks.notify = [this](int id, const std::string& payload) { notice(id, payload); };
        // A timer belongs to the conversation being served when the table asks for it; with none
        // current it is not set. When it fires, Serving makes that conversation current again, so
        // the action's notices can be sent.
        hooks.after = [this](double seconds, std::function<void()> action) {
            if (!current_) return;
            Conversation* conversation = current_;
            conversation->after(seconds, [this, conversation, action](Conversation&) {
                Serving serving(this, conversation);
                action();
            });
        };
        hooks.say = [this](const std::string& line) { say("   " + line); };
        table_.setHooks(hooks);
    }

    void onMessage(Conversation& conversation, const PeerMessage& message) {
        if (conversation.id() != cutFrom_) dropping_ = false;  // a client that came back
        say(describeRequest(message.requestId, message.session, message.payload));
        if (message.requestId == 201165 && !cutDone_) counting_ = true;
        {
            Serving serving(this, &conversation);
            if (!dropping_) tally();
            serve(message);
        }
        // With --verbose: the reply and every notice the message caused have been written.
        if (options_.verbose) {
            std::printf("served %d\n", message.session);
            std::fflush(stdout);
        }
    }

private:
    // Sets the conversation that notices go to while a message or a timer is served; the
    // notices, and the lines of the hand that go with them, wait for the reply.
    struct Serving {
        Serving(GameServer* server, Conversation* conversation) : server_(server) {
            server_->current_ = conversation;
            server_->holding_ = true;
        }
        ~Serving() {
            // The order matters: with holding_ still set, say() would queue the lines again
            // instead of printing them, and flush() needs current_ to send the notices.
            server_->holding_ = false;
            server_->flush();
            server_->current_ = nullptr;
        }
        GameServer* server_;
    };

    void say(const std::string& line) {
        if (!options_.verbose) return;
        // Held lines join the queue of the notices under id 0, so the transcript keeps the order
        // in which things happened.
        if (holding_) return pending_.push_back({0, {}, line});
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    // Notices wait until the message's reply has gone out.
    void notice(int id, const std::string& payload) {
        pending_.push_back({id, payload, options_.verbose ? describeNotice(id, 0, payload) : ""});
    }

    void flush() {
        std::vector<Pending> pending;
        pending.swap(pending_);
        for (const Pending& item : pending) {
            // The line is printed even when its notice is dropped after a cut, so the transcript
            // still shows what the table did.
            if (!item.line.empty()) say(item.line);
            if (!item.id || !current_ || dropping_) continue;
            current_->notify(item.id, item.payload);
            tally();
            if (item.id == 211080) counting_ = false;  // the hand's result ends the count
        }
    }

    void reply(const PeerMessage& to, const std::string& payload = {}, int id = kReply) {
        if (dropping_) return;
        if (options_.verbose) std::printf("%s\n", describeNotice(id, to.session, payload).c_str());
        current_->send(id, to.session, &payload);
        tally();
    }

    // One more message of the hand; at the cut the connection is reset, as a lost network
    // leaves it (a graceful close is the server ending the session), and nothing more goes
    // to it.
    void tally() {
        if (!counting_ || cutDone_ || options_.cutAfter <= 0 || !current_) return;
        // With cutAfter 3 the start request is message 1, its reply 2 and the first ready notice
        // 3. That notice is still sent, then the cut is set up and the notices queued behind it
        // are dropped.
        if (++handMessages_ < options_.cutAfter) return;
        cutDone_ = true;
        // This stops reply() and flush() from sending at once, although the connection stays open
        // until the delayed reset.
        dropping_ = true;
        cutFrom_ = current_->id();
        std::printf("cut after message %d of the hand\n", handMessages_);
        std::fflush(stdout);
        // Message K goes out first: the loopback writes it well within the delay.
        current_->after(kCutDelay, [](Conversation& conversation) { conversation.reset(); });
    }

    void refuse(const PeerMessage& to, const char* why) {
        platform::log("game_peer: request %d (%zu bytes) refused: %s", to.requestId,
                      to.payload.size(), why);
        if (!to.needEcho) return;
        if (options_.verbose) {
            std::printf("%s\n", describeNotice(kRefusal, to.session, {}, kRefusalType).c_str());
        }
        current_->send(kRefusal, to.session, nullptr, false, kRefusalType);
    }

    // Chair 0 is the client, with the deposit the safe box holds for it now, so a take or save
    // shows in the next record. Chairs 1 to 4 are users 9001 to 9004 with a fixed deposit.
    std::string player(int chair) const {
        GameBytes record(kPlayerBytes);
        record.word(0, chair == 0 ? userId_ : 9000 + chair)
            .word(12, tableNo_)
            .word(16, chair)
            .text(36, chair == 0 ? "player" : "npc" + std::to_string(chair), 32)
            .word(84, chair == 0 ? safeBox_.deposit() : kStartDeposit)
            .word(112, table_.bouts());
        return record.str();
    }

    // With the 60-byte header that enter() asks for, five records of 136 bytes give 60 + 680 = 740
    // bytes.
    std::string players(int headerBytes) const {
        GameBytes list(headerBytes);
        list.word(8, kChairs);
        for (int chair = 0; chair < kChairs; ++chair) list.append(player(chair));
        return list.str();
    }

    std::string position() const {
        GameBytes header(kPositionHeaderBytes);
        header.word(0, userId_).word(8, tableNo_).word(12, 0).word(16, kChairs);
        for (int chair = 0; chair < kChairs; ++chair) header.append(player(chair));
        return header.str();
    }

    // The size check comes before the dispatch, so handlers of fixed-size requests can read their
    // offsets without checking again. A request that passes it but has no case below gets no
    // reply.
    void serve(const PeerMessage& m) {
        int expected = expectedBytes(m.requestId);
        if (expected < 0) return refuse(m, "unknown request");
        if (expected > 0 && static_cast<int>(m.payload.size()) != expected) {
            return refuse(m, "not the request's size");
        }
        GameBytes body(m.payload);
        if (PeerSafeBox::serves(m.requestId)) return safeBox(m);
        switch (m.requestId) {
            case 300001: return reply(m, std::string(kVersionReplyBytes, '\0'));
            case 200110: return enter(m, body);
            case 201140: return reply(m, table_.tableImage());
            case 201165: return start(m);
            case 19840341: table_.dealOver(); return;
            case 19840342: table_.buy3Over(); return;
            case 229510: return gameMessage(m, body);
            case 221080: return throwCards(m, body);
            case 223000: return passCards(m);
            case 19840348: notice(19840348, table_.checkCards()); return;
            case 201125: return reply(m);
            case 201302:
                reply(m);
                // The number changes before position() is built, so the notice names the new
                // table.
                ++tableNo_;
                notice(211700, position());
                return;
            case 201300: notice(211700, position()); return;
            case 201211: return chat(body);
            case 401007: return useProp(body);
            default: return;  // recorded only
        }
    }

    // The table hears the line as a bubble from its sender: 36 bytes of head (sender, kind 8)
    // and the request's text (from byte 48, up to 80 bytes) in a 128-byte field.
    void chat(const GameBytes& body) {
        GameBytes line(kChatHeadBytes + kChatTextBytes);
        line.word(0, body.wordAt(0)).word(8, kChatBubble);
        // serve() has already checked for 128 bytes, so substr(48) cannot throw. Without a zero
        // byte in the text, find() gives npos and all 80 bytes are taken.
        const std::string text = body.str().substr(kChatTextAt);
        line.text(kChatHeadBytes, text.substr(0, text.find('\0')), kChatTextBytes);
        notice(211200, line.str());
    }

    // A prop thrown: the used-prop notice to the table (48 bytes), the thrower's level up, and
    // the prop-received notice when it lands on the client.
    void useProp(const GameBytes& body) {
        const int sender = body.wordAt(4), target = body.wordAt(8), prop = body.wordAt(12);
        if (prop != 1 && prop != 2) return;
        GameBytes used(kUsePropOkBytes);
        used.word(0, sender).word(4, prop).word(24, 1).word(28, target).word(44, 0);
        notice(401007, used.str());
        if (target != userId_) return;
        GameBytes received(12);
        received.word(0, target).word(4, prop);
        notice(401011, received.str());
    }

    // A failure carries its own code as the message id, so it is sent here rather than through
    // refuse(), whose id is fixed.
    void safeBox(const PeerMessage& m) {
        PeerSafeBox::Answer answer = safeBox_.answer(m.requestId, m.payload, userId_);
        if (!answer.failed) return reply(m, answer.payload);
        if (options_.verbose) {
            std::printf("%s\n", describeNotice(answer.id, m.session, {}, kRefusalType).c_str());
        }
        current_->send(answer.id, m.session, nullptr, false, kRefusalType);
    }

    // Two request lengths are accepted. A table number of zero or less keeps the current one. A
    // waiting table answers with 1096 + 740 = 1836 bytes under the usual reply id; a running hand
    // sends the table image and the same list under 210210.
    void enter(const PeerMessage& m, const GameBytes& body) {
        if (m.payload.size() != 108 && m.payload.size() != 244) {
            return refuse(m, "not the request's size");
        }
        userId_ = body.wordAt(0);
        if (body.wordAt(16) > 0) tableNo_ = body.wordAt(16);
        table_.enter();
        if (!table_.handRunning()) {
            return reply(m, enterInfo() + players(kListHeaderBytes));
        }
        reply(m, table_.tableImage() + players(kListHeaderBytes), 210210);
        // The new conversation is current here, so a timer the table asks for is tied to it and
        // not to the old connection.
        table_.rearmSeat();
    }

    // Each ready chair gets the value 2 in its own word: readyOthers 2 fills the words at bytes 24
    // and 28. A number above 4 stops at the last chair.
    std::string enterInfo() const {
        GameBytes info(kEnterInfoBytes);
        for (int chair = 1; chair <= options_.readyOthers && chair < kChairs; ++chair) {
            info.word(20 + 4 * chair, 2);
        }
        info.word(1080, options_.kickOff).word(1084, options_.kickOffAllReady);
        return info.str();
    }

    void start(const PeerMessage& m) {
        reply(m);
        // A start during a running hand is acknowledged and otherwise ignored.
        if (table_.handRunning()) return;
        for (int chair = 0; chair < kChairs; ++chair) {
            GameBytes ready(16);
            ready.word(0, chair == 0 ? userId_ : 9000 + chair).word(8, tableNo_).word(12, chair);
            notice(201160, ready.str());
        }
        table_.startHand();
    }

    // The inner id is at byte 8 and the inner length at byte 16 of a 20-byte header, so an inner
    // message of 4 bytes makes 24 in all. Words past the end of a short payload read as 0, which
    // is why they can be read before the size check. A wrong total is refused, while a wrong inner
    // size is only logged.
    void gameMessage(const PeerMessage& m, const GameBytes& body) {
        int inner = body.wordAt(8);
        int length = body.wordAt(16);
        if (m.payload.size() < kGameMsgHeaderBytes || length < 0 ||
            m.payload.size() != static_cast<size_t>(kGameMsgHeaderBytes + length)) {
            return refuse(m, "game message length does not match");
        }
        const char* inside = m.payload.data() + kGameMsgHeaderBytes;
        auto holds = [&](size_t bytes) {
            if (static_cast<size_t>(length) == bytes) return true;
            platform::log("game_peer: game message %d of %d bytes, %zu expected", inner, length,
                          bytes);
            return false;
        };
        switch (inner) {
            case 19840345: if (holds(4)) table_.menGongOver(); return;
            case 19840346: if (holds(4)) table_.keGongOver(); return;
            case 19840343:
                if (holds(sizeof(_tagCALLBAO))) table_.call(record<_tagCALLBAO>(inside, length));
                return;
            case 19840344:
                if (holds(sizeof(_tagBAO_MING_AN))) {
                    table_.declare(record<_tagBAO_MING_AN>(inside, length));
                }
                return;
            case 19840325: case 19840327: case 19840351: return;  // recorded only
            default: platform::log("game_peer: unknown game message %d", inner);
        }
    }

    // Copies into a zeroed local, so a short input leaves the rest zero, a longer one is cut at
    // the record's size, and data needs no alignment.
    template <class Record>
    static Record record(const char* data, size_t length) {
        Record value;
        std::memset(&value, 0, sizeof value);
        std::memcpy(&value, data, std::min(length, sizeof value));
        return value;
    }

    // The request is 64 bytes plus 4 for each card, so a throw of two cards must be 72 bytes.
    void throwCards(const PeerMessage& m, const GameBytes& body) {
        int count = body.wordAt(offsetof(_tagCARDS_THROW, unite.count));
        if (m.payload.size() < kThrowHeadBytes || count < 0 || count > kMaxThrowCards ||
            m.payload.size() != static_cast<size_t>(kThrowHeadBytes + 4 * count)) {
            return refuse(m, "throw size does not match its card count");
        }
        _tagCARDS_THROW thrown = record<_tagCARDS_THROW>(m.payload.data(), m.payload.size());
        // For a short throw, record() leaves zeros or sent bytes in the slots past the count; they
        // are marked empty before the table sees them.
        for (int i = count; i < SK_HAND_SLOTS; ++i) thrown.unite.cards[i] = SK_CARD_NONE;
        // Notices the table raises in this call are already queued, yet they go out after the
        // reply below.
        if (!table_.throwCards(thrown)) return refuse(m, "the table refused the throw");
        reply(m);
    }

    void passCards(const PeerMessage& m) {
        _tagCARDS_PASS pass = record<_tagCARDS_PASS>(m.payload.data(), m.payload.size());
        if (!table_.passCards(pass)) return refuse(m, "the table refused the pass");
        reply(m);
    }

    GameServerOptions options_;
    PeerTable table_;
    PeerSafeBox safeBox_;
    // Borrowed, and set only while a Serving is alive; null between messages and timers.
    Conversation* current_ = nullptr;
    struct Pending {
        int id;  // 0: a line alone
        std::string payload;
        std::string line;
    };
    std::vector<Pending> pending_;
    bool holding_ = false;
    // The cut: messages of the first hand so far, and the closed conversation.
    bool counting_ = false;
    // Stays set after the cut, so a server cuts only once and later hands run through.
    bool cutDone_ = false;
    bool dropping_ = false;
    int handMessages_ = 0;
    int cutFrom_ = -1;  // its id
    int userId_ = 0;
    int tableNo_ = 1;
};

}  // namespace

// Each call makes a separate server, which lives as long as some copy of the callback shares it.
Script gameServerScript(const GameServerOptions& options) {
    auto server = std::make_shared<GameServer>(options);
    Script script;
    script.onMessage = [server](Conversation& conversation, const PeerMessage& message) {
        server->onMessage(conversation, message);
    };
    return script;
}

}  // namespace peers
