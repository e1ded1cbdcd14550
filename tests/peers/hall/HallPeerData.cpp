#include "tests/peers/hall/HallPeerData.h"

#include <json/json.h>

#include <fstream>
#include <sstream>

namespace peers {

HallWorld HallWorld::standard() {
    HallWorld world;
    // Values follow the declaration order of HallAccount and stop at safePassword; the member
    // fields and salary keep their defaults. A field inserted earlier in the struct shifts every
    // value after it.
    world.accounts = {
        {"alice", "secret1", 1001, 50000, 120000, 10, "", false, false, "12345678"},
        {"bob", "secret2", 1002, 8000, 0, 0, "BOUND-DEVICE", false, false, "12345678"},
        {"carol", "secret3", 1003, 10, 0, 0, "", false, false, "12345678"},
        {"dave", "secret4", 1004, 3000, 9000, 0, "", false, false, ""},  // no safe-box password
    };
    // Raised before each use, so rooms get 101 to 106 without a gap or repeat across areas, while
    // the areas are 10, 11 and 12.
    int roomId = 100;
    const char* names[] = {"BieSan", "BieLiu", "QingDao"};
    for (int a = 0; a < 3; ++a) {
        HallArea area{10 + a, names[a], {}};
        for (int r = 0; r < 2; ++r) {
            HallRoom room;
            room.id = ++roomId;
            room.name = std::string(names[a]) + (r ? " master" : " novice");
            room.layOrder = 2 - r;  // arrives out of order
            // Carol's 10 silver is below both minimums, while bob's 8000 is enough for either.
            room.minDeposit = r ? 1000 : 100;
            room.hidden = a == 2 && r == 1;  // "QingDao master"
            room.options = a == 1 ? 0x10 : a == 2 ? 0x20 : 0;  // the variant of the area
            area.rooms.push_back(room);
        }
        world.areas.push_back(area);
    }
    return world;
}

namespace {

// On failure the error names the path, whether the file would not open or would not parse.
bool parse(const std::string& path, Json::Value& root, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    Json::CharReaderBuilder builder;
    if (!Json::parseFromStream(builder, file, &root, &error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool HallWorld::loadAccounts(const std::string& path, std::string& error) {
    Json::Value root;
    if (!parse(path, root, error) || !root.isArray()) {
        // An error still empty here means the JSON parsed but has the wrong shape, so a parser
        // message is not overwritten.
        if (error.empty()) error = path + ": not a list of accounts";
        return false;
    }
    accounts.clear();
    for (const Json::Value& entry : root) {
        HallAccount account;
        // An absent key reads as null, which converts to an empty string, 0 or false, so an entry
        // may leave out what it does not need.
        account.name = entry["name"].asString();
        account.password = entry["password"].asString();
        account.userId = entry["userId"].asInt();
        account.deposit = entry["deposit"].asInt();
        account.safeDeposit = entry["safeDeposit"].asInt();
        account.score = entry["score"].asInt();
        account.memberFlags = entry["memberFlags"].asInt();
        account.memberStart = entry["memberStart"].asInt();
        account.memberEnd = entry["memberEnd"].asInt();
        account.boundHardId = entry["boundHardId"].asString();
        account.locked = entry["locked"].asBool();
        account.activate = entry["activate"].asBool();
        // Only a string replaces the default: leaving the key out keeps "12345678", while "" gives
        // an account without a safe-box password.
        if (entry["safePassword"].isString())
            account.safePassword = entry["safePassword"].asString();
        accounts.push_back(account);
    }
    return true;
}

bool HallWorld::loadRooms(const std::string& path, std::string& error) {
    Json::Value root;
    if (!parse(path, root, error) || !root["areas"].isArray()) {
        if (error.empty()) error = path + ": no \"areas\" list";
        return false;
    }
    areas.clear();
    for (const Json::Value& entry : root["areas"]) {
        HallArea area{entry["id"].asInt(), entry["name"].asString(), {}};
        // An area without "rooms" gives no passes here and is kept with an empty list.
        for (const Json::Value& item : entry["rooms"]) {
            HallRoom room;
            room.id = item["id"].asInt();
            room.name = item["name"].asString();
            room.layOrder = item["layOrder"].asInt();
            room.minDeposit = item["minDeposit"].asInt();
            room.maxDeposit = item["maxDeposit"].asInt();
            room.seated = item["seated"].asBool();
            room.options = item["options"].asInt();
            room.hidden = item["hidden"].asBool();
            room.full = item["full"].asBool();
            room.exeMajor = item["exeMajor"].asInt();
            room.exeMinor = item["exeMinor"].asInt();
            room.exeBuild = item["exeBuild"].asInt();
            area.rooms.push_back(room);
        }
        areas.push_back(area);
    }
    // Optional, unlike the areas: without it the present level names stay.
    if (root["levels"].isString()) levels = root["levels"].asString();
    return true;
}

// The match is exact and the first one wins. The pointer is writable, so a change through it
// alters the world itself; null when the name is unknown.
HallAccount* HallWorld::account(const std::string& name) {
    for (HallAccount& account : accounts) {
        if (account.name == name) return &account;
    }
    return nullptr;
}

// Looks through every area, so room ids have to be unique in the whole world, not just in their
// area. In the standard world 104 is found in the second area, as "BieLiu master".
const HallRoom* HallWorld::room(int roomId) const {
    for (const HallArea& area : areas) {
        for (const HallRoom& room : area.rooms) {
            if (room.id == roomId) return &room;
        }
    }
    return nullptr;
}

const HallArea* HallWorld::area(int areaId) const {
    for (const HallArea& area : areas) {
        if (area.id == areaId) return &area;
    }
    return nullptr;
}

}  // namespace peers
