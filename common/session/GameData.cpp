/*
 * Gathers what the game asks about the session behind one shared object. User, room and hall
 * values are read live from the session objects on each call, with a fallback while those do not
 * exist, whereas table players, visitors, popularity counts and level names are copies held here.
 * Player lookups scan those copies by user id or chair, so setTableNo and setChairNo write to the
 * session and to the user's own record together. Popularity sits in a fixed set of slots keyed by
 * user id, which the player removals also free. The hard id lives outside the object and survives
 * purgeGameData.
 */
#include "common/session/GameData.h"

#include <algorithm>
#include <cstring>

#include "common/text/Charset.h"
#include "common/jni/JniUtils.h"
#include "common/session/PayWrap.h"
#include "common/session/SessionCore.h"
#include "common/session/SessionHall.h"
#include "common/session/SessionPlayer.h"
#include "common/session/SessionRoom.h"
#include "platform/base/Log.h"

namespace {

GameData* instance = nullptr;

constexpr char kNoHardId[] = "0000000000000000000000000000000";  // 31 zeros
static_assert(sizeof(kNoHardId) == GameData::kHardIdLength + 1, "31 zeros");

// The device's hard id: worked out once, then kept for the life of the process.
char hardId[GameData::kHardIdLength + 1] = {};

// Where the hard id comes from, in order of preference.
void (*const kHardIdSources[])(char*) = {JniUtils_getWifiId, JniUtils_getImei, JniUtils_getImsi,
                                         JniUtils_getSimSerialNumber, JniUtils_getHallUniqueID};

// The table must stay in falling order, because getDepositLevelAlitas stops at the first bound
// reached. A deposit of 5000 misses 6400 and reaches 3200, giving "vicemanager"; the last bound of
// 0 catches 0 to 99.
struct DepositTitle {
    int atLeast;
    const char* key;
};
// Each bound is twice the next one; the first bound the deposit reaches gives the title.
constexpr DepositTitle kDepositTitles[] = {
    {26214400, "numberone"},   {13107200, "supersuper"},
    {6553600, "superrich"},    {3276800, "hugerich"},
    {1638400, "rich"},         {819200, "chairman"},
    {409600, "vicechairman"},  {204800, "director"},
    {102400, "ceo"},           {51200, "viceceo"},
    {25600, "generalmanager"}, {12800, "vicegeneral"},
    {6400, "manager"},         {3200, "vicemanager"},
    {1600, "officer"},         {800, "viceofficer"},
    {400, "formalworker"},     {200, "contractlabor"},
    {100, "casualworker"},     {0, "waitjob"},
};
constexpr const char* kNegativeDepositTitle = "liabilities";

// What an installed hall object answers, or the fallback while there is none.
template <class Object, class Result>
Result ask(Object* object, Result (Object::*read)(), Result fallback = Result()) {
    return object ? (object->*read)() : fallback;
}

// Null both when there is no hall and when the hall has no current room, so the room getters need
// a single check.
SessionRoom* currentRoom() {
    SessionHall* hall = SessionHall::shared();
    return hall ? hall->getCurrentRoom() : nullptr;
}

bool allZeros(const char* text, size_t length) {
    return std::all_of(text, text + length, [](char c) { return c == '0'; });
}

// Copies at most size - 1 bytes of the text; the field stays NUL-terminated.
void copyText(char* field, size_t size, const std::string& text) {
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// The text of a fixed field, which a server may fill without a terminator.
template <size_t Size>
std::string fieldText(const char (&field)[Size]) {
    return std::string(field, strnlen(field, Size));
}

std::string userName(const _tagGAMEPLAYER* player) {
    return player ? fieldText(player->szUserName) : std::string();
}

// A user "ann" with the nickname "Star" shows as "ann[Star]"; without a nickname the user name
// stands alone, with no empty brackets.
std::string displayName(const _tagGAMEPLAYER* player) {
    if (!player) return std::string();
    std::string nick = fieldText(player->szNickName);
    return nick.empty() ? userName(player) : userName(player) + "[" + nick + "]";
}

auto byUser(int userId) {
    return [userId](const _tagGAMEPLAYER& player) { return player.nUserID == userId; };
}

auto atChair(int chair) {
    return [chair](const _tagGAMEPLAYER& player) { return player.nChairNO == chair; };
}

// The first record of the list that matches, or null.
template <class Match>
const _tagGAMEPLAYER* firstOf(const std::vector<_tagGAMEPLAYER>& list, Match match) {
    auto found = std::find_if(list.begin(), list.end(), match);
    return found == list.end() ? nullptr : &*found;
}

// Builds a table record from the live session user. Fields not assigned here keep their initial
// values, among them nUnwelcome and nKnown, which isUnwelcome and isKnow read. The overload below
// fills the same fields from a server record, so a field added to one usually belongs in the other
// too.
_tagGAMEPLAYER recordOf(SessionPlayer& user) {
    _tagGAMEPLAYER record{};
    record.nUserID = user.getUserId();
    record.nUserType = user.getUserType();
    record.nStatus = user.getStatus();
    record.nTableNO = user.getTableNo();
    record.nChairNO = user.getChairNo();
    record.nNickSex = user.getNickSex();
    record.nPortrait = user.getPortrait();
    record.nNetSpeed = user.getNetSpeed();
    record.nClothingID = user.getClothingId();
    record.nDeposit = user.getDeposit();
    record.nPlayerLevel = user.getPlayerLevel();
    record.nScore = user.getScore();
    record.nBreakOff = user.getBreakOff();
    record.nWin = user.getWin();
    record.nLoss = user.getLoss();
    record.nStandOff = user.getStandOff();
    record.nBout = user.getBout();
    record.nTimeCost = user.getTimeCost();
    record.nTimeCostMinutes = record.nTimeCost / 60;
    copyText(record.szUserName, sizeof record.szUserName, user.getUserName());
    copyText(record.szNickName, sizeof record.szNickName, user.getNickName());
    return record;
}

_tagGAMEPLAYER recordOf(const _tagSOLO_PLAYER& solo) {
    _tagGAMEPLAYER record{};
    record.nUserID = solo.nUserID;
    record.nUserType = solo.nUserType;
    record.nStatus = solo.nStatus;
    record.nTableNO = solo.nTableNO;
    record.nChairNO = solo.nChairNO;
    record.nNickSex = solo.nNickSex;
    record.nPortrait = solo.nPortrait;
    record.nNetSpeed = solo.nNetSpeed;
    record.nClothingID = solo.nClothingID;
    record.nDeposit = solo.nDeposit;
    record.nPlayerLevel = solo.nPlayerLevel;
    record.nScore = solo.nScore;
    record.nBreakOff = solo.nBreakOff;
    record.nWin = solo.nWin;
    record.nLoss = solo.nLoss;
    record.nStandOff = solo.nStandOff;
    record.nBout = solo.nBout;
    record.nTimeCost = solo.nTimeCost;
    record.nTimeCostMinutes = solo.nTimeCost / 60;
    // The name goes through fieldText first, since the source field may have no terminator, and
    // copyText then guarantees one in the record.
    copyText(record.szUserName, sizeof record.szUserName, fieldText(solo.szUserName));
    copyText(record.szNickName, sizeof record.szNickName, fieldText(solo.szNickName));
    return record;
}

}  // namespace

// --- life ------------------------------------------------------------------------------------

GameData* GameData::sharedGameData() {
    if (!instance) instance = new GameData();
    return instance;
}

// Every pointer got from the old object, including player records and popularity slots, is dead
// after this. The next sharedGameData call builds a new object with empty lists.
void GameData::purgeGameData() {
    delete instance;
    instance = nullptr;
}

GameData::GameData() {
    JniUtils_setJavaClasses(config_.getMainClassName(), config_.getVersionInfoClassName());
    setPayWrap(PayWrap::create());
}

GameData::~GameData() {
    // Setting null drops the reference that setPayWrap took in the constructor.
    setPayWrap(nullptr);
}

void GameData::updateMemberInfo() {
    platform::log("to updateMemberInfo");
    if (SessionHall* hall = SessionHall::shared()) hall->updateMemberInfo();
    platform::log("sended updateMemberInfo");
}

// Holds one reference to the current wrap. The new wrap is retained before the old one is
// released, so it stays alive even if the old wrap held the last other reference to it. Setting
// the same wrap again changes no count.
void GameData::setPayWrap(PayWrap* wrap) {
    if (wrap == payWrap_) return;
    if (wrap) wrap->retain();
    if (payWrap_) payWrap_->release();
    payWrap_ = wrap;
}

// --- read from the hall ----------------------------------------------------------------------

int GameData::getUserId() const {
    return ask(SessionCore::shared(), &SessionCore::getUserId);
}

int GameData::getNickSex() const {
    return ask(SessionCore::shared(), &SessionCore::getNickSex);
}

int GameData::getTableNo() const {
    return ask(SessionCore::shared(), &SessionCore::getTableNo);
}

int GameData::getChairNo() const {
    return ask(SessionCore::shared(), &SessionCore::getChairNo);
}

int GameData::getRoomTokenID() const {
    return ask(SessionCore::shared(), &SessionCore::getRoomTokenID);
}

std::string GameData::getLastOperatePwd() const {
    return ask(SessionCore::shared(), &SessionCore::getLastPwd);
}

// The session is changed first and the user's own record follows, if there is one. Without a
// session core nothing is stored, so the two cannot drift apart here.
void GameData::setTableNo(int table) {
    SessionCore* core = SessionCore::shared();
    if (!core) return;
    core->setTableNo(table);
    if (_tagGAMEPLAYER* own = ownRecord()) own->nTableNO = table;
}

void GameData::setChairNo(int chair) {
    SessionCore* core = SessionCore::shared();
    if (!core) return;
    core->setChairNo(chair);
    // Without this, findAtChair would go on finding the user at the old chair.
    if (_tagGAMEPLAYER* own = ownRecord()) own->nChairNO = chair;
}

int GameData::getRoomId() const {
    // No room reads as -1 here, while the other numeric room getters fall back to 0.
    return ask(currentRoom(), &SessionRoom::getRoomId, -1);
}

int GameData::getRoomOptions() const {
    return ask(currentRoom(), &SessionRoom::getOptions);
}

int GameData::getRoomConfigs() const {
    return ask(currentRoom(), &SessionRoom::getConfigs);
}

int GameData::getGameOptions() const {
    return ask(currentRoom(), &SessionRoom::getGameOptions);
}

int GameData::getGameParam() const {
    return ask(currentRoom(), &SessionRoom::getGameParam);
}

int GameData::getGameData() const {
    return ask(currentRoom(), &SessionRoom::getGameData);
}

int GameData::getAreaId() const {
    return ask(currentRoom(), &SessionRoom::getAreaId);
}

int GameData::getRoomMinDeposit() const {
    return ask(currentRoom(), &SessionRoom::getMinDeposit);
}

int GameData::getRoomMaxDeposit() const {
    return ask(currentRoom(), &SessionRoom::getMaxDeposit);
}

std::string GameData::getRoomName() const {
    return ask(currentRoom(), &SessionRoom::getRoomName);
}

std::string GameData::getGameName() const {
    return ask(currentRoom(), &SessionRoom::getExeName);
}

std::string GameData::getGameIp() const {
    return ask(SessionHall::shared(), &SessionHall::getGameIp);
}

std::string GameData::getGamePort() const {
    return ask(SessionHall::shared(), &SessionHall::getGamePort);
}

// --- the table's players ---------------------------------------------------------------------

void GameData::fillGamePlayer() {
    tablePlayers_.clear();
    SessionCore* core = SessionCore::shared();
    if (!core) return;
    tablePlayers_.push_back(recordOf(*core->getCurPlayer()));
}

void GameData::addGamePlayerBySoloPlayer(const _tagSOLO_PLAYER* player) {
    if (!player) return;
    _tagGAMEPLAYER record = recordOf(*player);
    // A user already at the table has the whole record replaced, not merged, so the list keeps one
    // record per user and fields that the solo record does not supply go back to their initial
    // values.
    auto held = std::find_if(tablePlayers_.begin(), tablePlayers_.end(), byUser(record.nUserID));
    if (held != tablePlayers_.end()) {
        *held = record;
    } else {
        tablePlayers_.push_back(record);
    }
}

// Empties the list only; popularity slots of the players stay taken, unlike with the two remove
// methods.
void GameData::clearGamePlayer() {
    tablePlayers_.clear();
}

void GameData::removeGamePlayerByChairNo(int chair) {
    auto seated = std::find_if(tablePlayers_.begin(), tablePlayers_.end(), atChair(chair));
    if (seated == tablePlayers_.end()) return;
    // The user id is read from the record, so this must come before the erase, which ends or
    // shifts that record.
    freePopularity(seated->nUserID);
    tablePlayers_.erase(seated);
}

void GameData::removeGamePlayerByUserId(int userId) {
    auto seated = std::find_if(tablePlayers_.begin(), tablePlayers_.end(), byUser(userId));
    if (seated != tablePlayers_.end()) tablePlayers_.erase(seated);
    // Runs even when the user is not at the table, so the slot of a visitor is freed as well. The
    // visitor record itself stays.
    freePopularity(userId);
}

// Table players come before visitors, so a user in both lists is answered from the table record.
const _tagGAMEPLAYER* GameData::findByUser(int userId) const {
    const _tagGAMEPLAYER* player = firstOf(tablePlayers_, byUser(userId));
    return player ? player : firstOf(visitors_, byUser(userId));
}

// Searches the table list alone: a visitor's record also has a chair number, but must not pass for
// the player seated there.
const _tagGAMEPLAYER* GameData::findAtChair(int chair) const {
    return firstOf(tablePlayers_, atChair(chair));
}

// Null until the user is in one of the lists. The id comes from the session core, so the record is
// found again after fillGamePlayer rebuilds the list.
_tagGAMEPLAYER* GameData::ownRecord() {
    return getGamePlayerByUserID(getUserId());
}

// The pointer leads into a vector, so it holds only until players are next added, removed or
// cleared. Dropping const is allowed because this method is not const and the lists belong to the
// object.
_tagGAMEPLAYER* GameData::getGamePlayerByUserID(int userId) {
    return const_cast<_tagGAMEPLAYER*>(findByUser(userId));
}

int GameData::getPlayerIDByChairNO(int chair) const {
    const _tagGAMEPLAYER* player = findAtChair(chair);
    return player ? player->nUserID : -1;
}

int GameData::getChairNOByUserID(int userId) const {
    const _tagGAMEPLAYER* player = findByUser(userId);
    return player ? player->nChairNO : -1;
}

// Looks at the table only, so a visitor's deposit reads 0 even though findByUser would find the
// record. A result of 0 can therefore mean an empty deposit or an unknown player.
int GameData::getDepositByUserId(int userId) const {
    const _tagGAMEPLAYER* player = firstOf(tablePlayers_, byUser(userId));
    return player ? player->nDeposit : 0;
}

int GameData::getDepositByChairNO(int chair) const {
    const _tagGAMEPLAYER* player = findAtChair(chair);
    return player ? player->nDeposit : 0;
}

bool GameData::isTablePlayer(int userId) const {
    return firstOf(tablePlayers_, byUser(userId)) != nullptr;
}

// A user in both lists counts as a table player, in line with the order findByUser uses.
bool GameData::isVisitor(int userId) const {
    return !isTablePlayer(userId) && firstOf(visitors_, byUser(userId)) != nullptr;
}

bool GameData::isPlayerEnter(int chair) const {
    return findAtChair(chair) != nullptr;
}

int GameData::isUnwelcome(int userId) const {
    const _tagGAMEPLAYER* player = findByUser(userId);
    return player ? player->nUnwelcome : 0;
}

int GameData::isKnow(int userId) const {
    const _tagGAMEPLAYER* player = findByUser(userId);
    return player ? player->nKnown : 0;
}

std::string GameData::getUserNameByID(int userId) const {
    return userName(findByUser(userId));
}

std::string GameData::getUserNameByChairNO(int chair) const {
    return userName(findAtChair(chair));
}

std::string GameData::getPlayerNameByChairNO(int chair) const {
    return displayName(findAtChair(chair));
}

std::string GameData::getPlayerNameByUserID(int userId) const {
    return displayName(findByUser(userId));
}

// --- popularity ------------------------------------------------------------------------------

void GameData::SetPopularityInfo(const _tagGetPopularityInfoQuibOK* info) {
    if (!info || info->nUserID < 1) return;
    _tagGetPopularityInfoQuibOK* slot = GetPopularityInfo(info->nUserID);
    if (!slot) {
        auto free =
            std::find_if(std::begin(popularity_), std::end(popularity_),
                         [](const _tagGetPopularityInfoQuibOK& s) { return s.nUserID < 1; });
        if (free == std::end(popularity_)) return;
        slot = free;
    }
    // The info may be a pointer that GetPopularityInfo returned, in which case the slot already
    // holds the values.
    if (slot != info) *slot = *info;
}

// An id of 0 stands for the user's own. The own id is itself 0 while there is no session core, so
// the second check is needed to keep 0 from matching an unused slot. The pointer leads into the
// live slot, and changes through it are kept.
_tagGetPopularityInfoQuibOK* GameData::GetPopularityInfo(int userId) {
    if (userId == 0) userId = getUserId();
    if (userId < 1) return nullptr;
    for (_tagGetPopularityInfoQuibOK& slot : popularity_) {
        if (slot.nUserID == userId) return &slot;
    }
    return nullptr;
}

void GameData::UpdatePropCount(int userId, enPROP_INDEX kind, int count) {
    // Rejects 0 before the lookup, which would otherwise take it for the user's own id.
    if (userId < 1) return;
    _tagGetPopularityInfoQuibOK* slot = GetPopularityInfo(userId);
    if (!slot) return;
    if (kind == PROP_FLOWER) slot->nFlowerCount = count;
    if (kind == PROP_EGG) slot->nEggCount = count;
}

// Clearing the whole slot resets the id too, which is what makes SetPopularityInfo see it as free
// again.
void GameData::freePopularity(int userId) {
    for (_tagGetPopularityInfoQuibOK& slot : popularity_) {
        if (slot.nUserID == userId) slot = _tagGetPopularityInfoQuibOK{};
    }
}

// --- levels ----------------------------------------------------------------------------------

void GameData::onGetLevel(const char* text) {
    platform::log("GameData::onGetLevel");
    levelNames_.clear();
    if (!text) return;
    // Converted before the split because the second byte of a GBK character can equal the code of
    // '|', which would cut a character in two. In UTF-8 that byte can only be a real bar.
    std::string names = Charset::convert(Charset::kGbkToUtf8, text, static_cast<int>(strlen(text)));
    for (size_t start = 0, bar; (bar = names.find('|', start)) != std::string::npos;
         start = bar + 1) {
        levelNames_.push_back(names.substr(start, bar - start));
    }
}

// --- version check ---------------------------------------------------------------------------

void GameData::setVersionDescription(const char* description) {
    copyText(versionDescription_, sizeof versionDescription_, description ? description : "");
}

// --- device ----------------------------------------------------------------------------------

void GameData::getHardId(char* buffer) {
    if (hardId[0] == '\0' || std::strcmp(hardId, kNoHardId) == 0) {
        std::memcpy(hardId, kNoHardId, kHardIdLength);
        for (auto source : kHardIdSources) {
            char id[kHardIdLength + 1] = {};
            source(id);
            size_t length = strnlen(id, kHardIdLength);
            if (length > 0 && !allZeros(id, length)) {
                // Only the id's own length is copied, so a shorter one is filled up with the zeros
                // placed above: 15 characters are followed by 16 zeros.
                std::memcpy(hardId, id, length);
                break;
            }
        }
    }
    std::memcpy(buffer, hardId, kHardIdLength);
    platform::log("HardId:%s", hardId);
}

void GameData::forgetHardId() {
    // An empty first character makes the next getHardId call ask the sources again.
    std::memset(hardId, 0, sizeof hardId);
}

void GameData::getPhysAddr(char* buffer) {
    char wifi[kHardIdLength + 1] = {};
    JniUtils_getWifiId(wifi);
    // Copies at most kPhysAddrLength bytes and adds no terminator. With no wifi id the buffer is
    // left untouched, so callers should zero it first.
    size_t length = strnlen(wifi, kPhysAddrLength);
    std::memcpy(buffer, wifi, length);
    platform::log("PhysAddr:%.*s", static_cast<int>(length), wifi);
}

void GameData::getDepositLevelAlitas(int deposit, char* buffer) const {
    // Stays in place when no bound is reached, which happens only for a deposit below 0.
    const char* key = kNegativeDepositTitle;
    for (const DepositTitle& title : kDepositTitles) {
        if (deposit >= title.atLeast) {
            key = title.key;
            break;
        }
    }
    // The buffer needs at least 15 bytes: the longest key, "generalmanager", has 14 characters and
    // the terminator follows.
    std::strcpy(buffer, key);
}
