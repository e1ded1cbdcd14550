// Every request the hall client sends: a zeroed record of the request's size, filled by
// offset, sent on the hall or the room connection. Waited requests name the operation their
// answer is read with.
#include "Classes/hall/core/CoreImpl.h"

#include "Classes/hall/core/ICoreDelegate.h"
#include "common/config/BaseGameConfig.h"
#include "common/kit/PayloadReader.h"
#include "common/kit/RecordWriter.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"

#include <cstring>
#include <string>

namespace {

// Requests add their own bits to this one: getServerLists() sends 0x800 | 0x1 = 0x801 and
// getRooms() sends 0x802.
constexpr int kClientFlags = 0x800;
constexpr int kEmulatorFlag = 0x20;
constexpr int kReminderFlag = 0x4000;
constexpr size_t kTextWidth = 32;  // names, passwords and device texts
constexpr const char* kPlatform = "AND";
// Names the stored count that login() sends at offset 268, or 0 if none has been stored.
constexpr const char* kRunCountKey = "pavil_run_count";

// The hall's text fields of 30200.
constexpr size_t kHttpTextOffset = 76;
// The usual 30200 record is therefore 76 + 1024 = 1100 bytes; httpGetRequest() makes a longer one
// when the text does not fit.
constexpr size_t kHttpTextRoom = 1024;

// The scan stops after 32 characters, so a buffer filled to its full width gives 32 characters and
// needs no NUL within them.
std::string bufferText(const char* buffer) {
    return std::string(buffer, strnlen(buffer, kTextWidth));
}

}  // namespace

// The device texts, each from a zeroed 32-byte buffer.
struct CoreImpl::Device {
    // The extra byte stays zero when the delegate fills all 32, so the text still ends inside the
    // buffer. A getter that writes nothing leaves an empty text.
    char hardId[kTextWidth + 1] = {};
    char systemId[kTextWidth + 1] = {};
    char imei[kTextWidth + 1] = {};
    char imsi[kTextWidth + 1] = {};
    char sim[kTextWidth + 1] = {};
    char physAddr[kTextWidth + 1] = {};
};

// Asks the delegate anew on every call and keeps nothing between requests. Without a delegate all
// the texts are empty and the request is still built.
CoreImpl::Device CoreImpl::device() const {
    Device device;
    if (!delegate_) return device;
    delegate_->getHardId(device.hardId);
    delegate_->getSystemId(device.systemId);
    delegate_->getImei(device.imei);
    delegate_->getImsi(device.imsi);
    delegate_->getSimSerialNumber(device.sim);
    delegate_->getPhysAddr(device.physAddr);
    return device;
}

// A bit is added when the caller allows it and the delegate confirms it. On a simulator,
// quickSignup() gets 0x800 | 0x20 = 0x820, while login() starts from 0 and gets 0x20. enterRoom()
// allows the reminder bit alone, so it sends 0x800 or 0x4800.
int CoreImpl::clientFlags(int base, bool emulatorBit, bool reminderBit) const {
    int flags = base;
    if (emulatorBit && delegate_ && delegate_->isSimulator()) flags |= kEmulatorFlag;
    if (reminderBit && delegate_ && delegate_->remindUpdate()) flags |= kReminderFlag;
    return flags;
}

namespace {

int gameIdOf(BaseGameConfig* config) {
    return config ? config->getGameId() : 0;
}

void hallVersionOf(BaseGameConfig* config, int& major, int& minor, int& build) {
    // Callers pass uninitialised numbers, so these must be set even when there is no config.
    major = minor = build = 0;
    if (config) config->getHallVersion(major, minor, build);
}

}  // namespace

// --- the hall ----------------------------------------------------------------------------

int CoreImpl::checkVersion() {
    int major, minor, build;
    hallVersionOf(config_, major, minor, build);
    RecordWriter record(64);
    record.word(0, major).word(4, minor).word(8, build).word(12, gameIdOf(config_));
    record.text(16, 4, kPlatform);
    // onVersionRecord() takes the matching time when the answer arrives.
    versionSentMicros_ = platform::Clock::microseconds();
    // The time is stamped even if there is no hall client, but then nothing is sent or held and
    // the caller gets -1.
    if (!hall_.client) return -1;
    // The bytes are copied into the held request, so it does not depend on the local record.
    // Operation 13 brings the answer to onVersionRecord().
    Held request{30002, {record.data(), record.data() + record.size()}, 13, true};
    // Every connect checks the version before anything held goes out.
    if (!hall_.waiting) return transmit(hall_, std::move(request));
    return sendWaited(hall_, std::move(request));
}

// Uses the same message id as getUpdateServer(), but with 1 instead of 3 at offset 4, and waits
// for no answer.
void CoreImpl::getServerLists() {
    RecordWriter record(32);
    record.word(0, gameIdOf(config_)).word(4, 1).word(12, agentGroup_);
    record.word(16, kClientFlags | 0x1);
    sendHallRequest(30010, record, false);
}

// The answer is read as operation 14: onServers() stores it as the download list and goes on to
// the update.
int CoreImpl::getUpdateServer() {
    RecordWriter record(32);
    record.word(0, gameIdOf(config_)).word(4, 3).word(12, agentGroup_).word(16, kClientFlags);
    return sendHallRequest(30010, record, true, 14);
}

int CoreImpl::getAreas() {
    int major = 0, minor = 0, build = 0;
    if (delegate_) delegate_->getVersionInfo(major, minor, build);
    RecordWriter record(36);
    record.word(0, gameIdOf(config_)).word(12, agentGroup_).word(16, kClientFlags);
    // Major goes in the upper half and minor in the lower: version 2.5 becomes 2 * 65536 + 5 =
    // 131077. Minor must stay below 65536 or it would spill into major. The numbers come from the
    // delegate here, not from the config as in login().
    record.word(20, (major << 16) | minor);
    return sendHallRequest(30011, record, true, 2);
}

// The answer is read as operation 3, and onRooms() puts the rooms in lay order.
int CoreImpl::getRooms(int areaId) {
    RecordWriter record(32);
    record.word(0, areaId).word(4, gameIdOf(config_)).word(8, agentGroup_);
    record.word(12, kClientFlags | 0x2);
    return sendHallRequest(30012, record, true, 3);
}

void CoreImpl::getDXXWRoom(int roomId) {
    RecordWriter record(64);
    record.word(0, agentGroup_).word(4, roomId).word(8, gameIdOf(config_));
    sendHallRequest(30013, record, false);
}

// The record grows with the ids: three of them make 24 + 12 = 36 bytes, with the ids at 24, 28 and
// 32.
void CoreImpl::getRoomUsers(int count, const int* roomIds) {
    // A null list or a count of zero or less sends a request with no ids, and ids beyond
    // kMaxRoomIds are left out. The record's size and the loop both use this limited number, so
    // they must not go back to count.
    int sent = roomIds && count > 0 ? (count < kMaxRoomIds ? count : kMaxRoomIds) : 0;
    RecordWriter record(24 + 4 * static_cast<size_t>(sent));
    record.word(0, agentGroup_).word(20, sent);
    for (int i = 0; i < sent; ++i) record.word(24 + 4 * static_cast<size_t>(i), roomIds[i]);
    sendHallRequest(30014, record, false);
}

void CoreImpl::getLevel() {
    RecordWriter record(20);
    record.word(0, gameIdOf(config_));
    sendHallRequest(30015, record, false);
}

// The answer comes to onAssistServers() as operation 38.
int CoreImpl::getAssistSvr() {
    RecordWriter record(52);
    record.word(0, gameIdOf(config_)).word(12, agentGroup_);
    return sendHallRequest(30016, record, true, 38);
}

// Keeps the name and password for later use: onLogon() turns loginName_ into lastName_ if the
// server accepts it, while lastPassword_ changes at once. Null arguments are sent as empty texts.
int CoreImpl::login(const char* name, const char* password) {
    loginName_ = name ? name : "";
    lastPassword_ = password ? password : "";
    Device ids = device();
    int major, minor, build;
    hallVersionOf(config_, major, minor, build);
    RecordWriter record(288);
    record.word(12, agentGroup_).word(16, 1).word(28, clientFlags(0, true, false));
    record.text(40, kTextWidth, loginName_).text(72, kTextWidth, lastPassword_);
    record.text(104, kTextWidth, bufferText(ids.hardId));
    record.text(136, kTextWidth, bufferText(ids.systemId));
    record.text(168, kTextWidth, bufferText(ids.imei));
    record.word(252, delegate_ ? delegate_->getSysVer() : 0).word(260, build);
    record.word(264, networkDelay());
    record.word(268, engine::UserDefault::shared().getIntegerForKey(kRunCountKey, 0));
    // The hall version is split: major and minor share this word, packed as in getAreas(), and the
    // build went in at offset 260.
    record.word(272, gameIdOf(config_)).word(276, (major << 16) | minor);
    record.word(280, delegate_ ? delegate_->getRecommenderID() : 0);
    return sendHallRequest(30100, record, true, 1);
}

void CoreImpl::logoff() {
    Device ids = device();
    RecordWriter record(128);
    record.word(0, getUserId()).word(8, agentGroup_);
    record.text(24, kTextWidth, bufferText(ids.hardId));
    record.text(56, kTextWidth, bufferText(ids.systemId));
    record.text(88, kTextWidth, bufferText(ids.imei));
    sendHallRequest(30101, record, false);
}

// Sends the last name, which is set by a successful logon, a sign-up, a reset or a renaming, so
// one of these should come first.
int CoreImpl::getRndKey() {
    RecordWriter record(100);
    record.word(0, 1).word(4, getUserId()).text(8, kTextWidth, lastName_);
    // The temporary Device lives until the statement ends, and bufferText() copies out of it
    // before that.
    record.text(40, kTextWidth, bufferText(device().hardId)).word(76, kClientFlags);
    return sendHallRequest(30120, record, true, 12);
}

// Takes the activation record that onActivation() received and sends parts of it back. The answer,
// operation 30, goes to onWebSign().
int CoreImpl::getWebSign(const char* activation, int length) {
    PayloadReader record(activation, length);
    RecordWriter request(352);
    request.word(0, record.word(0));
    // The 32 bytes from offset 8 end at 40, so a shorter record leaves this field zero instead of
    // being read past its end.
    if (record.holds(40)) request.bytes(4, record.at(8), 32);
    request.text(36, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30121, request, true, 30);
}

// Stores the name and password before the answer arrives, because onSignedUp() saves lastPassword_
// with the new user. Here kind is the starting value of the flags, to which the simulator bit may
// be added.
int CoreImpl::signUp(const char* name, const char* password, int sex, int recommenderId, int kind) {
    lastName_ = name ? name : "";
    lastPassword_ = password ? password : "";
    Device ids = device();
    RecordWriter record(352);
    record.word(0, agentGroup_).word(16, sex).word(28, clientFlags(kind, true, false));
    record.word(44, delegate_ ? delegate_->getSysVer() : 0);
    // These two fields are 48 bytes wide, not kTextWidth: the name takes 52 to 99 and the password
    // 100 to 147, directly before the hardware id at 148.
    record.text(52, 48, lastName_).text(100, 48, lastPassword_);
    record.text(148, kTextWidth, bufferText(ids.hardId));
    record.text(180, kTextWidth, bufferText(ids.systemId));
    record.text(212, kTextWidth, bufferText(ids.imei));
    record.text(244, kTextWidth, bufferText(ids.imsi));
    record.text(276, kTextWidth, bufferText(ids.sim));
    record.word(316, recommenderId).word(320, gameIdOf(config_));
    return sendHallRequest(30140, record, true, 15);
}

// The new name and password replace the remembered ones at once, whatever the server answers.
// Bytes between the fields, such as 60 to 75 after the name, stay zero.
int CoreImpl::resetPassword(const char* name, const char* password) {
    lastName_ = name ? name : "";
    lastPassword_ = password ? password : "";
    Device ids = device();
    RecordWriter record(316);
    record.word(0, agentGroup_).text(28, kTextWidth, lastName_);
    record.text(76, kTextWidth, lastPassword_);
    record.text(124, kTextWidth, bufferText(ids.hardId));
    record.text(156, kTextWidth, bufferText(ids.systemId));
    record.text(188, kTextWidth, bufferText(ids.imei));
    record.text(220, kTextWidth, bufferText(ids.imsi));
    record.text(252, kTextWidth, bufferText(ids.sim));
    record.word(284, gameIdOf(config_));
    return sendHallRequest(30141, record, true, 27);
}

// Sends no name or password; both come back in the answer to operation 34.
int CoreImpl::quickSignup() {
    Device ids = device();
    RecordWriter record(216);
    record.word(0, agentGroup_).word(4, gameIdOf(config_));
    record.word(8, delegate_ ? delegate_->getRecommenderID() : 0);
    record.word(16, clientFlags(kClientFlags, true, false));
    record.text(84, kTextWidth, bufferText(ids.hardId));
    record.text(116, kTextWidth, bufferText(ids.systemId));
    record.text(148, kTextWidth, bufferText(ids.imei));
    return sendHallRequest(30142, record, true, 34);
}

// The nickname is taken from logon_, which onLogon() fills, so this request belongs after a
// successful logon.
int CoreImpl::regNickInfo(int sex) {
    RecordWriter record(72);
    record.word(0, getUserId()).text(4, 16, RecordText(logon_.szNickName)).word(20, sex);
    record.text(24, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30143, record, true, 35);
}

int CoreImpl::modifyUserName(int userId, const char* name) {
    // Copied first, because the same text is needed again for lastName_ after the request has been
    // built.
    std::string newName = name ? name : "";
    RecordWriter record(148);
    record.word(0, agentGroup_).word(4, gameIdOf(config_)).word(8, userId);
    record.text(44, kTextWidth, newName).text(76, kTextWidth, bufferText(device().hardId));
    int session = sendHallRequest(30144, record, true, 24);
    // Set whatever sendHallRequest() returned, and before the server has answered.
    lastName_ = newName;
    return session;
}

int CoreImpl::queryUserName(const char* name) {
    RecordWriter record(88);
    record.word(0, agentGroup_).text(8, kTextWidth, name ? name : "");
    record.text(40, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30160, record, true, 16);
}

int CoreImpl::querySafeDeposit(int userId) {
    RecordWriter record(52);
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30161, record, true, 6);
}

// The answer to operation 18 is copied into gameInfo_ before the delegate is told.
int CoreImpl::queryUserGameInfo(int userId) {
    RecordWriter record(64);
    record.word(0, userId).word(4, gameIdOf(config_)).word(8, kClientFlags);
    record.text(16, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30162, record, true, 18);
}

int CoreImpl::querySalaryDeposit(int userId) {
    RecordWriter record(52);
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId));
    record.word(40, gameIdOf(config_));
    return sendHallRequest(30163, record, true, 19);
}

// Has the same layout as querySalaryDeposit(), so the message id and the operation are what tell
// the two apart. The session is not returned to the caller.
void CoreImpl::queryBackDeposit(int userId) {
    RecordWriter record(52);
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId));
    record.word(40, gameIdOf(config_));
    sendHallRequest(30164, record, true, 7);
}

int CoreImpl::queryMember(int userId) {
    RecordWriter record(56);
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30165, record, true, 17);
}

// Operation 8 also selects the error callbacks for this request under ids 60005, 60029, 1000 and
// 1011, so the number must change in all these places or in none.
int CoreImpl::moveSaveDeposit(int amount, int keyResult) {
    RecordWriter record(104);
    record.word(0, getUserId()).word(4, gameIdOf(config_)).word(12, amount).word(16, keyResult);
    record.text(24, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30180, record, true, 8);
}

int CoreImpl::transferSafeDeposit(int amount) {
    RecordWriter record(112);
    record.word(0, getUserId()).word(4, gameIdOf(config_)).word(20, amount);
    record.text(32, kTextWidth, bufferText(device().hardId)).word(80, 1);
    return sendHallRequest(30181, record, true, 10);
}

int CoreImpl::takeSalaryDeposit(int userId, int amount) {
    RecordWriter record(76);
    record.word(0, userId).word(4, gameIdOf(config_)).word(12, amount);
    record.text(16, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30182, record, true, 26);
}

// Has the layout of moveSaveDeposit(), with the word at 16 left zero because no key is sent.
int CoreImpl::moveBackDeposit(int amount) {
    RecordWriter record(104);
    record.word(0, getUserId()).word(4, gameIdOf(config_)).word(12, amount);
    record.text(24, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30184, record, true, 9);
}

void CoreImpl::transferBackDeposit(int amount) {
    RecordWriter record(112);
    // The game id goes in twice, at 4 and at 8; transferSafeDeposit() leaves the second word zero.
    record.word(0, getUserId()).word(4, gameIdOf(config_)).word(8, gameIdOf(config_));
    record.word(20, amount).text(32, kTextWidth, bufferText(device().hardId)).word(80, 1);
    sendHallRequest(30185, record, true, 11);
}

int CoreImpl::queryWealth(int userId) {
    RecordWriter record(88);
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId));
    return sendHallRequest(30190, record, true, 20);
}

int CoreImpl::exchangeWealth(int userId, double amount) {
    RecordWriter record(88);
    // The amount is a double and takes bytes 40 to 47, after the hardware id, which ends at 36.
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId)).real(40, amount);
    return sendHallRequest(30191, record, true, 25);
}

// The caller chooses the operation, and with it the way the answer is read.
void CoreImpl::httpGetRequest(int kind, const char* text, int operation) {
    std::string body = text ? text : "";
    size_t withNul = body.size() + 1;
    // A text of up to 1023 characters fits the fixed room with its NUL and gives 1100 bytes. One
    // of 1024 needs 1025 bytes, and the record becomes 1024 + 77 = 1101, exactly the 76 before the
    // text plus the text and its NUL.
    size_t size = withNul <= kHttpTextRoom ? kHttpTextOffset + kHttpTextRoom : body.size() + 77;
    RecordWriter record(size);
    record.word(0, kind).text(8, kTextWidth, bufferText(device().hardId));
    // Both the length word and the copy include the closing NUL.
    record.word(40, static_cast<int32_t>(withNul)).bytes(kHttpTextOffset, body.c_str(), withNul);
    sendHallRequest(30200, record, true, operation);
}

int CoreImpl::updateUserSpecifyInfo(int userId, int kind) {
    RecordWriter record(76);
    record.word(0, userId).text(4, kTextWidth, bufferText(device().hardId)).word(40, kind);
    return sendHallRequest(30210, record, true, 36);
}

// --- the room ----------------------------------------------------------------------------

int CoreImpl::enterRoom(int areaId, int roomId, int gameVid) {
    // Cleared until onEnterRoom() confirms the new room, so leaveRoom() sends nothing in between.
    inRoom_ = false;
    Device ids = device();
    int major = 0, minor = 0, build = 0;
    if (delegate_) delegate_->getVersionInfo(major, minor, build);
    engine::Size frame = engine::Director::shared().getFrameSize();
    RecordWriter record(256);
    record.word(0, getUserId()).word(4, areaId).word(8, gameIdOf(config_)).word(12, gameVid);
    record.word(16, roomId).word(24, major).word(28, minor);
    record.word(40, clientFlags(kClientFlags, false, true));
    record.text(44, kTextWidth, bufferText(ids.hardId));
    record.text(76, kTextWidth, bufferText(ids.systemId));
    record.text(108, kTextWidth, bufferText(ids.imei));
    // Copied as raw bytes from the logon record, so a logon must have come first. The next field
    // starts at 172, which leaves 32 bytes for this one.
    record.bytes(140, logon_.szUniqueID, sizeof logon_.szUniqueID);
    record.text(172, 16, bufferText(ids.physAddr));
    int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
    // Width goes in the lower half and height in the upper: 1080 by 1920 becomes 0x07800438. The
    // mask keeps a wide value out of the height's half.
    record.word(188, (width & 0xffff) | (height << 16)).word(240, build);
    return sendRoomRequest(30500, record, true, 4);
}

// Does nothing unless onEnterRoom() has confirmed a room. The request is not waited for, and
// inRoom_ is not cleared here.
void CoreImpl::leaveRoom(int areaId, int roomId) {
    if (!inRoom_) return;
    RecordWriter record(64);
    record.word(0, getUserId()).word(4, areaId).word(8, gameIdOf(config_)).word(12, roomId);
    record.text(16, kTextWidth, bufferText(device().hardId));
    sendRoomRequest(30501, record, false);
}

// onEnterRoom() passes -1 as the chair for a player without a seat. The current table comes from
// player_, which must therefore be filled first. The answer goes to onTable() as operation 28.
int CoreImpl::getNewTable(int areaId, int roomId, int chair) {
    RecordWriter record(72);
    record.word(0, getUserId()).word(4, roomId).word(8, areaId).word(12, gameIdOf(config_));
    record.word(16, player_.nTableNO).word(20, chair).word(36, -200000);
    return sendRoomRequest(30520, record, true, 28, false);
}

// The answer goes to onTable() as operation 29, which must hold 16 bytes where operation 28 needs
// 12.
int CoreImpl::askEnterGame(int roomId) {
    RecordWriter record(64);
    record.word(0, getUserId()).word(4, roomId).word(8, gameIdOf(config_));
    record.word(20, networkDelay());
    return sendRoomRequest(30521, record, true, 29, false);
}

void CoreImpl::refreshMember(int userId, int roomId, int kind) {
    RecordWriter record(60);
    record.word(0, userId).word(4, roomId).word(8, kind);
    record.text(12, kTextWidth, bufferText(device().hardId));
    sendRoomRequest(30522, record, false);
}

// Goes out on the room connection, but its answer, operation 37, makes getUpdateServer() send the
// next request on the hall connection.
int CoreImpl::checkGameVersion() {
    RecordWriter record(80);
    record.word(0, getUserId()).word(4, gameIdOf(config_));
    record.word(8, delegate_ ? delegate_->getCurrentRoomId() : 0).word(12, 16);
    return sendRoomRequest(30523, record, true, 37);
}

// Sends nothing unless the player is playing and there is a room client.
void CoreImpl::getFinished(int areaId, int roomId) {
    if (player_.nStatus != kStatusPlaying || !room_.client) return;
    RecordWriter record(72);
    record.word(0, getUserId()).word(4, roomId).word(8, areaId).word(12, gameIdOf(config_));
    record.word(16, player_.nTableNO).word(20, player_.nChairNO);
    record.text(24, kTextWidth, bufferText(device().hardId));
    int session = sendRoomRequest(30530, record, false);
    // Its answer ends nothing: it takes the session but names no operation.
    if (session > 0 && !room_.waiting) {
        room_.session = session;
        // With operation 0, a reply of id 10 is not read as the answer to an earlier request;
        // dispatchById() goes directly to its text.
        room_.operation = 0;
    }
}
