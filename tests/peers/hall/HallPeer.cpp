/*
 * Plays a hall server and a room server for a client, answering from accounts, areas and rooms
 * held in memory. onHall() and onRoom() take the same path: lock mutex_, refuse ids that are
 * unknown or belong to the other server, refuse short payloads, use up a scripted answer if one
 * waits, then switch on the request id. Logon, sign-up, money and room entry have methods of their
 * own, which run with mutex_ already held. Replies are laid out by byte offset with Record, and
 * requests are read with wordAt() and textAt().
 */
#include "tests/peers/hall/HallPeer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace peers {

namespace {

constexpr int kSucceeded = 10;
constexpr int kUnknownRequest = 10000;
constexpr int kChairAny = -1;

// A record written by offset: little-endian words and NUL-padded texts.
class Record {
public:
    explicit Record(size_t size) : bytes_(size, '\0') {}
    // A word that would not fit in the record is dropped without a sign, so a wrong size shows up
    // as a missing field. The bytes are copied in the machine's own order, which makes them
    // little-endian on a little-endian host.
    Record& word(size_t offset, int32_t value) {
        if (offset + 4 <= bytes_.size()) std::memcpy(&bytes_[offset], &value, 4);
        return *this;
    }
    // Longer values are cut to the width. A value that fills the field exactly leaves no closing
    // NUL; textAt() copes with that on the reading side.
    Record& text(size_t offset, size_t width, const std::string& value) {
        if (offset + width <= bytes_.size()) {
            std::memcpy(&bytes_[offset], value.data(), value.size() < width ? value.size() : width);
        }
        return *this;
    }
    // Adds bytes after the fixed part, so the record grows beyond the size it was made with.
    Record& append(const std::string& more) {
        bytes_ += more;
        return *this;
    }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

// Gives 0 when the word lies outside the payload, which a caller cannot tell from a real 0. The
// minimum sizes checked beforehand keep fixed fields within reach.
int32_t wordAt(const std::string& bytes, size_t offset) {
    int32_t value = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::string textAt(const std::string& bytes, size_t offset, size_t width) {
    if (offset >= bytes.size()) return "";
    std::string field = bytes.substr(offset, width);
    // With no NUL in the field, find() gives npos and the whole width is the text.
    return field.substr(0, field.find('\0'));
}

// Carries the request's session back, which ties the answer to its request.
void respond(Conversation& c, const PeerMessage& m, int id, const std::string& payload = {}) {
    c.send(id, m.session, &payload, false, 2);
}

// Session 0: a notice belongs to no request, even where it is sent because one arrived.
void notice(Conversation& c, int id, const std::string& payload) {
    c.send(id, 0, &payload, false, 1);
}

// What proves the safe-box password: the key's two halves and the password's digits read
// four at a time.
int keyResult(int key, const std::string& password) {
    if (password.size() < 8 || password.size() > 16) return -1;
    int sum = key / 10000 + key % 10000;
    for (size_t at = 0; at < password.size(); at += 4)
        sum += std::atoi(password.substr(at, 4).c_str());
    return sum;
}

// The size each request must have at least; unknown ids are not listed.
size_t minimumSize(int id) {
    static const std::map<int, size_t> sizes = {
        {30001, 0},   {30002, 64},  {30010, 32},  {30011, 36},  {30012, 32},  {30013, 64},
        {30014, 24},  {30015, 20},  {30016, 52},  {30100, 288}, {30101, 128}, {30120, 100},
        {30121, 352}, {30140, 352}, {30141, 316}, {30142, 216}, {30143, 72},  {30144, 148},
        {30160, 88},  {30161, 52},  {30162, 64},  {30163, 52},  {30164, 52},  {30165, 56},
        {30180, 104}, {30181, 112}, {30182, 76},  {30184, 104}, {30185, 112}, {30190, 88},
        {30191, 88},  {30200, 77},  {30210, 76},  {30500, 256}, {30501, 64},  {30520, 72},
        {30521, 64},  {30522, 60},  {30523, 80},  {30530, 72}};
    auto found = sizes.find(id);
    // SIZE_MAX marks an unknown id, because 0 is a real minimum: 30001 may come without a payload.
    return found == sizes.end() ? SIZE_MAX : found->second;
}

}  // namespace

// The peers read their lifetime from the member options_, as the parameter has been moved from by
// then. Members are built in the order of their declaration, so options_ has to be declared ahead
// of hall_ and room_.
HallPeer::HallPeer(HallWorld world, HallPeerOptions options)
    : options_(std::move(options)),
      world_(std::move(world)),
      hall_(Script{nullptr, [this](Conversation& c, const PeerMessage& m) { onHall(c, m); }},
            PeerOptions{options_.seconds, 0}),
      room_(Script{nullptr, [this](Conversation& c, const PeerMessage& m) { onRoom(c, m); }},
            PeerOptions{options_.seconds, 0}) {}

HallPeer::~HallPeer() {
    stop();
}

bool HallPeer::start(uint16_t hallPort, uint16_t roomPort) {
    // If the hall cannot listen, the room is not tried. If only the room fails, the hall keeps
    // running until stop().
    return hall_.start(hallPort) && room_.start(roomPort);
}

void HallPeer::stop() {
    std::vector<std::thread> kicks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The threads are taken out under the lock but joined after it: a kick works on a
        // conversation that may be inside a handler needing mutex_. Swapping also empties the
        // list, so the destructor's call after an explicit stop() joins nothing twice.
        kicks.swap(kicks_);
    }
    // Joined before hall_ stops, because the kicks still use it.
    for (std::thread& kick : kicks) kick.join();
    hall_.stop();
    room_.stop();
}

void HallPeer::pushToHall(int requestId, const std::string& payload) {
    hall_.forEach([&](Conversation& c) { notice(c, requestId, payload); });
}

void HallPeer::pushToRoom(int requestId, const std::string& payload) {
    room_.forEach([&](Conversation& c) { notice(c, requestId, payload); });
}

// Holds one answer for each request id, used once. A second call before the request arrives
// replaces the first. Hall and room share the table, so whichever gets the id first uses it up.
void HallPeer::scriptNext(int requestId, int answerId, const std::string& payload) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_[requestId] = {answerId, payload};
}

// The caller holds mutex_. Both callers ask only after the size check, so a refused request does
// not use the answer up.
bool HallPeer::answerScripted(Conversation& c, const PeerMessage& m) {
    auto found = scripted_.find(m.requestId);
    if (found == scripted_.end()) return false;
    // Copied out, because erasing the entry would leave a reference to it dangling.
    Scripted answer = found->second;
    scripted_.erase(found);
    respond(c, m, answer.answerId, answer.payload);
    return true;
}

void HallPeer::refuse(Conversation& c, const PeerMessage& m, const char* why) {
    std::fprintf(stderr, "hall_peer: request %d (%zu bytes) refused: %s\n", m.requestId,
                 m.payload.size(), why);
    respond(c, m, kUnknownRequest);
}

// --- the hall ----------------------------------------------------------------------------

void HallPeer::onHall(Conversation& c, const PeerMessage& m) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (options_.verbose) std::fprintf(stderr, "hall_peer: hall %d\n", m.requestId);
    size_t need = minimumSize(m.requestId);
    // Ids from 30500 are in the size table but belong to the room, so the hall treats them as
    // unknown.
    if (need == SIZE_MAX || m.requestId >= 30500) return refuse(c, m, "unknown");
    if (m.payload.size() < need) return refuse(c, m, "short");
    if (answerScripted(c, m)) return;
    const std::string& p = m.payload;
    switch (m.requestId) {
        case 30002:
            respond(c, m, kSucceeded,
                    Record(164)
                        .word(0, 2)
                        .word(4, 6)
                        .word(8, 40)
                        .word(12, options_.versionState)
                        .str());
            return;
        // A 3 in the second word asks for the download server; anything else asks for the hall
        // itself. An empty download host gives a list of count 0 with no entry.
        case 30010: {
            bool download = wordAt(p, 4) == 3;
            std::string host = download ? options_.downloadHost : "127.0.0.1";
            int port = download ? options_.downloadPort : hallBasePort();
            int count = host.empty() ? 0 : 1;
            Record list(20 + 236 * count);
            list.word(0, count);
            if (count)
                list.word(20, 1).text(20 + 40, 32, host).word(20 + 204, 6).word(20 + 212, port);
            if (download) {
                respond(c, m, kSucceeded, list.str());
            } else {
                // The hall's address goes out as a notice, while the download list above answers
                // the request itself.
                notice(c, 80691, list.str());
            }
            return;
        }
        case 30011: {
            // A head of 16 bytes, then 108 for each area: the first starts at 16, the second at
            // 124.
            Record areas(16 + 108 * world_.areas.size());
            areas.word(0, static_cast<int>(world_.areas.size()));
            size_t at = 16;
            for (const HallArea& area : world_.areas) {
                areas.word(at, area.id).word(at + 16, area.id).text(at + 44, 64, area.name);
                at += 108;
            }
            respond(c, m, kSucceeded, areas.str());
            return;
        }
        case 30012: {
            const HallArea* area = world_.area(wordAt(p, 0));
            // An unknown area is answered with success and an empty list, not with an error.
            size_t count = area ? area->rooms.size() : 0;
            Record rooms(16 + 420 * count);
            rooms.word(0, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                const HallRoom& room = area->rooms[i];
                size_t at = 16 + 420 * i;
                rooms.word(at, room.id).word(at + 16, room.layOrder).word(at + 20, room.options);
                // Ports are sent less a fixed amount, 1000 for the room and 20000 for the game: a
                // game port of 30000 goes out as 10000.
                rooms.word(at + 52, area->id).word(at + 56, roomPort() - 1000);
                rooms.word(at + 60, options_.gamePort - 20000).word(at + 84, 50).word(at + 88, 5);
                // The 17 * (i + 1) only makes the rooms differ: 17, 34, 51 and so on.
                rooms.word(at + 92, 17 * (i + 1)).word(at + 112, room.minDeposit);
                rooms.text(at + 196, 32, room.name).text(at + 228, 32, options_.gameHost);
                rooms.text(at + 356, 32, "quib");
            }
            respond(c, m, kSucceeded, rooms.str());
            return;
        }
        case 30014: {
            int count = wordAt(p, 20);
            // The negative count is ruled out before the cast, which would turn it into a huge
            // size. Three ids need 24 + 12 = 36 bytes. A request that falls short gets no answer
            // at all.
            if (count < 0 || p.size() < 24 + 4 * static_cast<size_t>(count)) return;
            Record users(20 + 8 * count);
            users.word(0, count);
            for (int i = 0; i < count; ++i) {
                users.word(20 + 8 * i, wordAt(p, 24 + 4 * i)).word(24 + 8 * i, 10 + i);
            }
            notice(c, 80702, users.str());
            return;
        }
        case 30015:
            // One zero word, the levels text as it stands and a closing NUL, so the length follows
            // the text.
            notice(c, 80703, Record(4).append(world_.levels).append(std::string(1, '\0')).str());
            return;
        case 30016: {
            int count = options_.assistHost.empty() ? 0 : 1;
            Record list(20 + 124 * count);
            list.word(0, count);
            if (count)
                list.word(20 + 24, options_.assistPort).text(20 + 28, 96, options_.assistHost);
            respond(c, m, kSucceeded, list.str());
            return;
        }
        case 30100:
            onLogon(c, m);
            return;
        case 30121:
            respond(c, m, kSucceeded,
                    Record(280).word(0, wordAt(p, 0)).text(8, 64, "fake-sign").str());
            return;
        case 30120:
            // Each request draws a new key for the user and replaces the one before. Case 30180 in
            // onMoney() checks the proof against the latest key.
            keys_[wordAt(p, 4)] = ++nextKey_;
            respond(c, m, kSucceeded, Record(4).word(0, nextKey_).str());
            return;
        case 30140:
            onSignUp(c, m);
            return;
        case 30141: {
            HallAccount* account = world_.account(textAt(p, 28, 32));
            if (!account) return respond(c, m, 1000);
            std::string hardId = textAt(p, 124, 32);
            // An account bound to no device accepts a reset from any; a bound one only from its
            // own.
            if (!account->boundHardId.empty() && account->boundHardId != hardId) {
                return respond(c, m, 60027);
            }
            account->password = textAt(p, 76, 32);
            respond(c, m, kSucceeded);
            return;
        }
        case 30142: {
            HallAccount guest;
            // The number is used up although no account is made yet. Signing up draws another, so
            // the digits in the guest's name are not the user id it ends up with.
            guest.userId = ++nextUserId_;
            guest.name = "guest~" + std::to_string(guest.userId);  // a generated name: renaming is offered
            guest.password = "pw" + std::to_string(guest.userId);
            // Only proposed: the client signs the name up next (30140).
            respond(c, m, kSucceeded,
                    Record(96).text(0, 32, guest.name).text(32, 64, guest.password).str());
            return;
        }
        case 30143:
        case 30191:
            respond(c, m, kSucceeded);
            return;
        case 30144:
            if (world_.account(textAt(p, 44, 32))) return respond(c, m, 1001);
            respond(c, m, kSucceeded);
            return;
        case 30160:
            // Tells whether the account exists. The case above, 30144, asks the opposite and
            // succeeds when the name is free.
            respond(c, m, world_.account(textAt(p, 8, 32)) ? kSucceeded : 1000);
            return;
        case 30161:
        case 30162:
        case 30163:
        case 30165:
        case 30180:
        case 30181:
        case 30182:
        case 30190:
        case 30210:
            onMoney(c, m);
            return;
        default:  // recorded only: 30001, 30013, 30101, 30164, 30184, 30185, 30200
            return;
    }
}

// Takes mutex_ itself, so it must not be called from the request handlers, which already hold it.
// Negative amounts take money away, and an unknown user id changes nothing.
void HallPeer::grant(int userId, int deposit, int score) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (HallAccount& account : world_.accounts) {
        if (account.userId != userId) continue;
        account.deposit += deposit;
        account.score += score;
    }
}

// The order of the checks decides which code a client sees: a locked account or a foreign device
// is reported before the password is looked at, and activation is asked for only after the right
// one.
void HallPeer::onLogon(Conversation& c, const PeerMessage& m) {
    const std::string& p = m.payload;
    std::string name = textAt(p, 40, 32), password = textAt(p, 72, 32);
    HallAccount* account = world_.account(name);
    if (!account) return respond(c, m, 1000);
    if (account->locked) return respond(c, m, 60100);
    if (!account->boundHardId.empty() && account->boundHardId != textAt(p, 104, 32)) {
        return respond(c, m, 60027);
    }
    if (account->password != password) {
        // The first two wrong passwords give 1020, the third and later ones 60029. The account is
        // not locked by this: the right password still works and clears the count.
        int wrong = ++wrongPasswords_[name];
        return respond(c, m, wrong >= 3 ? 60029 : 1020);
    }
    wrongPasswords_.erase(name);
    if (account->activate) {
        Record activation(136);
        // This value has exactly 32 characters, so it fills its field with no closing NUL.
        activation.word(0, account->userId).text(8, 32, "ACTIVATION-VALUE-0123456789abcde");
        activation.text(40, 96, "http://127.0.0.1/activate");
        return respond(c, m, 60081, activation.str());
    }
    auto earlier = logons_.find(name);
    // Logging on again over the same conversation must not kick it, hence the comparison of ids.
    if (earlier != logons_.end() && earlier->second != c.id()) kickEarlierLogon(earlier->second);
    logons_[name] = c.id();
    Record logon(104);
    logon.word(0, account->userId).word(8, 3).word(12, 0).text(40, 16, name);
    logon.text(56, 32, "UNIQUE-" + std::to_string(account->userId));
    respond(c, m, 60090, logon.str());
}

// Runs on a thread of its own because the caller is inside a handler with mutex_ held, and the
// earlier conversation may be waiting for that lock. The thread is kept in kicks_ for stop() to
// join. The list is guarded by mutex_, which the logon path already holds.
void HallPeer::kickEarlierLogon(int conversationId) {
    kicks_.emplace_back([this, conversationId] {
        hall_.with(conversationId, [](Conversation& old) { notice(old, 80103, {}); });
    });
}

void HallPeer::onSignUp(Conversation& c, const PeerMessage& m) {
    const std::string& p = m.payload;
    std::string name = textAt(p, 52, 48), hardId = textAt(p, 148, 32);
    if (world_.account(name)) return respond(c, m, 1001);
    // Matches "admin" anywhere in the name, in lower case only.
    if (name.find("admin") != std::string::npos) return respond(c, m, 60020);
    // One sign-up for each device id. An empty id counts like any other, so only the first client
    // without one gets through.
    for (const std::string& device : signedUpDevices_) {
        if (device == hardId) return respond(c, m, 60013);
    }
    // Recorded once every check has passed, so a refused name does not use up the device.
    signedUpDevices_.push_back(hardId);
    HallAccount account;
    account.name = name;
    account.password = textAt(p, 100, 48);
    account.boundHardId = hardId;  // a reset is taken only from this device
    account.userId = ++nextUserId_;
    // Growing the list can move the accounts, so a HallAccount pointer taken earlier must not be
    // used after this.
    world_.accounts.push_back(account);
    // A finished sign-up is answered with 39001, not with the usual kSucceeded.
    respond(c, m, 39001, Record(4).word(0, account.userId).str());
}

void HallPeer::onMoney(Conversation& c, const PeerMessage& m) {
    const std::string& p = m.payload;
    HallAccount* account = nullptr;
    for (HallAccount& each : world_.accounts) {
        // Every money request carries the user id in its first word, so one lookup serves all the
        // cases.
        if (each.userId == wordAt(p, 0)) account = &each;
    }
    if (!account) return respond(c, m, 1000);
    switch (m.requestId) {
        case 30161:
            return respond(
                c, m, kSucceeded,
                Record(12)
                    .word(4, account->safeDeposit)
                    .word(8, account->safePassword.empty() ? 0 : 1)  // a password asked
                    .str());
        case 30162: {
            Record info(92);
            info.word(0, account->userId).word(8, account->deposit).word(16, account->score);
            info.word(28, 7).word(32, 3).word(40, 10).word(44, 3600);
            return respond(c, m, kSucceeded, info.str());
        }
        case 30163:
            return respond(c, m, kSucceeded, Record(12).word(8, account->salary).str());
        case 30165:
            return respond(c, m, kSucceeded,
                           Record(36)
                               .word(4, account->memberFlags)
                               .word(12, account->memberStart)
                               .word(16, account->memberEnd)
                               .str());
        case 30180: {
            int amount = wordAt(p, 12);
            auto key = keys_.find(account->userId);
            // Without a safe-box password the proof word must be 0. With one, the client must have
            // asked for a key (30120) and sent the matching keyResult(); no key means no proof.
            bool proven = account->safePassword.empty()
                              ? wordAt(p, 16) == 0
                              : key != keys_.end() &&
                                    wordAt(p, 16) == keyResult(key->second, account->safePassword);
            if (!proven) return respond(c, m, 1011);
            if (amount > account->safeDeposit) return respond(c, m, 60005);
            account->safeDeposit -= amount;
            account->deposit += amount;
            return respond(c, m, kSucceeded);
        }
        case 30181: {
            int amount = wordAt(p, 20);
            // Tested before the limit: a player holding 500 who asks to store 2000000 is told
            // 60005, not 60092. The limit's answer carries both the amount and the most that one
            // request may move.
            if (amount > account->deposit) return respond(c, m, 60005);
            if (amount > 1000000)
                return respond(c, m, 60092, Record(8).word(0, amount).word(4, 1000000).str());
            account->deposit -= amount;
            account->safeDeposit += amount;
            return respond(c, m, kSucceeded);
        }
        case 30182: {
            int amount = wordAt(p, 12);
            // From 1 up to the whole salary; what is taken goes to the deposit, not to the safe
            // box.
            if (amount < 1 || amount > account->salary) return respond(c, m, 60005);
            account->salary -= amount;
            account->deposit += amount;
            return respond(c, m, kSucceeded);
        }
        case 30190: {
            Record wealth(56);
            double value = 12.5;
            // Record writes only words and texts, so the eight bytes of the double are put in by
            // hand: 8 bytes before, 8 for the value and 40 after make up the 56.
            std::string bytes(reinterpret_cast<const char*>(&value), 8);
            return respond(c, m, kSucceeded,
                           wealth.str().substr(0, 8) + bytes + wealth.str().substr(16));
        }
        default:  // 30210
            return respond(c, m, kSucceeded, Record(48).word(4, 1).word(8, 2).word(12, 3).str());
    }
}

// --- the room ----------------------------------------------------------------------------

void HallPeer::onRoom(Conversation& c, const PeerMessage& m) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (options_.verbose) std::fprintf(stderr, "hall_peer: room %d\n", m.requestId);
    size_t need = minimumSize(m.requestId);
    // 30001 is the one id below 30500 that the room accepts, since both servers get it.
    if (need == SIZE_MAX || (m.requestId != 30001 && m.requestId < 30500)) {
        return refuse(c, m, "unknown");
    }
    if (m.payload.size() < need) return refuse(c, m, "short");
    if (answerScripted(c, m)) return;
    switch (m.requestId) {
        case 30500:
            onEnterRoom(c, m);
            return;
        case 30520:
            // Chair 0: where the game server seats its client.
            respond(c, m, kSucceeded, Record(44).word(4, 1).word(8, 0).str());
            return;
        case 30521:
            respond(c, m, kSucceeded, Record(16).word(4, 2).word(8, 0).str());
            return;
        case 30523:
            respond(c, m, kSucceeded, Record(48).word(4, 3).word(8, 1).word(12, 7).str());
            return;
        default:  // recorded only: 30001, 30501, 30522, 30530
            return;
    }
}

void HallPeer::onEnterRoom(Conversation& c, const PeerMessage& m) {
    const std::string& p = m.payload;
    const HallRoom* room = world_.room(wordAt(p, 16));
    if (!room) return respond(c, m, 60040);
    if (room->full) return respond(c, m, 60009);
    int major = wordAt(p, 24), minor = wordAt(p, 28), build = wordAt(p, 240);
    // Versions compare part by part, each with a code of its own. If the room wants 2.5.10, then
    // 1.9.99 gives 60065, 2.4.20 gives 60057 and 2.5.9 gives 60077, while 2.6.1 enters because its
    // higher minor number settles it before the build counts.
    if (major < room->exeMajor) return respond(c, m, 60065);
    if (major == room->exeMajor && minor < room->exeMinor) return respond(c, m, 60057);
    if (major == room->exeMajor && minor == room->exeMinor && build < room->exeBuild) {
        return respond(c, m, 60077);
    }
    HallAccount* account = nullptr;
    for (HallAccount& each : world_.accounts) {
        if (each.userId == wordAt(p, 0)) account = &each;
    }
    if (!account) return respond(c, m, 60039);
    if (account->deposit < room->minDeposit) {
        return respond(c, m, 60005,
                       Record(8).word(0, account->deposit).word(4, room->minDeposit).str());
    }
    // A maximum of 0 means no upper limit. A deposit equal to either bound is let in, and both
    // refusals send the deposit along with the bound it missed.
    if (room->maxDeposit > 0 && account->deposit > room->maxDeposit) {
        return respond(c, m, 60030,
                       Record(8).word(0, account->deposit).word(4, room->maxDeposit).str());
    }
    // A head of 40 bytes and one player record of 128; offsets written as 40 + n lie inside that
    // record.
    Record enter(40 + 128);
    enter.word(12, 900000 + room->id);
    enter.word(40, account->userId).word(48, 14).word(52, room->hidden ? -1 : 1);
    enter.word(56, room->seated ? 0 : kChairAny).text(40 + 36, 32, account->name);
    enter.word(40 + 84, account->deposit).word(40 + 92, account->score);
    // A hidden room still lets the player in with the full record, but under a different code and
    // with -1 in the word at 52.
    respond(c, m, room->hidden ? 69996 : 70000, enter.str());
}

}  // namespace peers
