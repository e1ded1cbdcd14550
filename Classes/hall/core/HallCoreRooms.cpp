// The road from the logon to a table: login and sign-up, the areas and the rooms of each,
// the room list, the current room and the addresses of its servers.
#include "Classes/hall/core/HallCore.h"

#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"

#include <map>

namespace {

constexpr int64_t kKeyStep = 1000;  // a taken room-list key moves on by this much
constexpr int64_t kLowestPort = 1;
constexpr int64_t kHighestPort = 65535;

// A room's stored port moved by the offset of one of its servers; -1, logged, when that is
// no port.
int64_t movedPort(IRoom& room, int stored, int64_t offset, const char* server) {
    // The sum is made in 64 bits, so a stored port near the int limit cannot wrap round into the
    // valid range.
    int64_t port = static_cast<int64_t>(stored) + offset;
    if (port >= kLowestPort && port <= kHighestPort) return port;
    platform::log("HallCore: room %d has no %s server (port %lld)", room.getRoomId(), server,
                  static_cast<long long>(port));
    return -1;
}

}  // namespace

void HallCore::login(const char* name, const char* password) {
    platform::log("HallCore::login");  // never the name or the password
    // Comes before the new logon is sent, so that logout() cannot undo anything the new logon sets
    // up.
    logout();
    core_->login(name, password);
}

void HallCore::signUp(const char* name, const char* password, int sex, int recommenderId,
                      int kind) {
    // Cleared before the request goes out, so a flag left by an earlier sign-up is not taken for
    // the outcome of this one.
    clearFlag(kSignedUp);
    // Written both ways, or an ordinary sign-up made after a quick one would still carry the quick
    // flag.
    if (kind == kQuickSignUpKind) {
        setFlag(kQuickSignUp);
    } else {
        clearFlag(kQuickSignUp);
    }
    core_->signUp(name, password, sex, recommenderId, kind);
}

void HallCore::queryUserGameInfo() {
    clearFlag(kGameInfoFresh);
    core_->queryUserGameInfo(core_->getUserId());
}

void HallCore::getFinished() {
    if (room_) {
        core_->getFinished(room_->getAreaId(), room_->getRoomId());
    } else {
        // With no current room the core is given area 0 and room -1.
        core_->getFinished(0, -1);
    }
}

// --- areas -------------------------------------------------------------------------------

void HallCore::setAreas(RefArray<IArea>* areas) {
    // The hall holds one reference to its list: the new list is retained and the old one released.
    // Passing the list already held changes nothing, and null leaves the hall without areas.
    if (areas == areas_) return;
    if (areas) areas->retain();
    if (areas_) areas_->release();
    areas_ = areas;
}

void HallCore::insertArea(IArea* area) {
    if (!areas_) setAreas(RefArray<IArea>::create());
    areas_->add(area);
}

IArea* HallCore::findAreaById(int id) const {
    // Ids are compared in list order, so with duplicates the first area wins. Callers must expect
    // null.
    if (!areas_) return nullptr;
    for (IArea* area : areas_->objects()) {
        if (area->getAreaId() == id) return area;
    }
    return nullptr;
}

IArea* HallCore::findAreaByName(const char* utf8Name) const {
    if (!areas_ || !utf8Name) return nullptr;
    for (IArea* area : areas_->objects()) {
        std::string name = area->getAreaName();
        // Area names are held in GBK, so each is converted before the byte-for-byte comparison
        // with the UTF-8 argument.
        if (Charset::convert(Charset::kGbkToUtf8, name.data(), static_cast<int>(name.size())) ==
            utf8Name) {
            return area;
        }
    }
    return nullptr;
}

// Starts the chain that loads the rooms. The new list must be in place and nextArea_ back at 0
// before the first request, since getRoomsFromNetwork() walks areas_ from that index.
int HallCore::onGetAreasSucceed(RefArray<IArea>* areas) {
    setAreas(areas);
    toScene(&HallScene::onGetAreasSucceed);
    nextArea_ = 0;
    roomsLoaded_ = false;
    getRoomsFromNetwork();
    return 0;
}

// Sends at most one request per call; onGetRoomsSucceed() calls it again for the next area. With
// area ids 5, 0, 7 the first call asks for 5, the second skips 0 and asks for 7, and the third
// finishes. The index moves on before the request, so a reply continues with the following area. A
// missing list or a null entry also leads to the finish.
void HallCore::getRoomsFromNetwork() {
    while (areas_ && nextArea_ < areas_->size()) {
        IArea* area = areas_->at(nextArea_++);
        if (!area) break;
        if (area->getAreaId() != 0) {
            core_->getRooms(area->getAreaId());
            return;
        }
    }
    roomsLoaded_ = true;
    core_->getLevel();
    toScene(&HallScene::onGetRoomsFinished);
}

int HallCore::onGetRoomsSucceed(RefArray<IRoom>* rooms) {
    // The area is found from the first room, so the rooms of one reply are taken to share an area.
    // An empty reply or an unknown area adds nothing, but the chain still goes on.
    if (rooms && rooms->size() > 0) {
        if (IArea* area = findAreaById(rooms->at(0)->getAreaId())) area->addRoom(rooms);
    }
    getRoomsFromNetwork();
    return 0;
}

// --- rooms -------------------------------------------------------------------------------

IRoom* HallCore::getRoomById(int id) const {
    if (!areas_) return nullptr;
    for (IArea* area : areas_->objects()) {
        for (IRoom* room : area->getRooms()->objects()) {
            if (room->getRoomId() == id) return room;
        }
    }
    return nullptr;
}

void HallCore::setCurrentRoomById(int id) {
    IRoom* room = getRoomById(id);
    // Retained before the old room is released, because both may be the same object. An unknown id
    // leaves no current room.
    if (room) room->retain();
    if (room_) room_->release();
    room_ = room;
}

// Builds a new list sorted by lay order, with the offline rooms at the end; without areas it is
// empty, not null. Three rooms of order 10 get the keys 10, 1010 and 2010, so a room of order 500
// lands between the first and the second.
RefArray<IRoom>* HallCore::getRooms() const {
    RefArray<IRoom>* list = RefArray<IRoom>::create();
    if (!areas_) return list;
    std::map<int64_t, IRoom*> keyed;
    std::vector<IRoom*> offline;
    for (IArea* area : areas_->objects()) {
        for (IRoom* room : area->getRooms()->objects()) {
            if (room->getRoomId() == kOfflineRoomId) {
                offline.push_back(room);
                continue;
            }
            int64_t key = room->getLayOrder();
            while (keyed.count(key)) key += kKeyStep;
            keyed[key] = room;
        }
    }
    for (const auto& entry : keyed) list->add(entry.second);
    for (IRoom* room : offline) list->add(room);
    return list;
}

int HallCore::getUnitSalary() const {
    // The first room of the first area speaks for the whole hall; 1 is the fallback.
    IArea* first = areas_ ? areas_->at(0) : nullptr;
    IRoom* room = first ? first->getRooms()->at(0) : nullptr;
    return room ? room->getUnitSalary() : 1;
}

// --- the current room's servers ------------------------------------------------------------

int64_t HallCore::gameServerPort(IRoom& room) const {
    return movedPort(room, room.getGamePort(), kGamePortOffset, "game");
}

std::string HallCore::getRoomIp() const {
    return room_ ? room_->getGameIp() : "";
}

std::string HallCore::getGameIp() {
    return getRoomIp();
}

std::string HallCore::getRoomPort() {
    if (!room_) return "";
    // Tested before the offset is added: a stored 0 stands for the default port, which is returned
    // as it is.
    if (room_->getPort() == 0) return std::to_string(kDefaultRoomPort);
    int64_t port = movedPort(*room_, room_->getPort(), kRoomPortOffset, "room");
    if (port >= 0) return std::to_string(port);
    dialog("HLS_ROOM_NOT_EXIST");
    return "";
}

std::string HallCore::getGamePort() {
    if (!room_) return "";
    // Here a stored 0 has no default and takes the offset like other values. An empty result comes
    // with a dialog for a bad port, but without one when there is no current room.
    int64_t port = gameServerPort(*room_);
    if (port >= 0) return std::to_string(port);
    dialog("HLS_ROOM_NOT_EXIST");
    return "";
}
