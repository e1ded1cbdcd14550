#pragma once

#include <string>
#include <vector>

namespace peers {

// The stand-in hall's fake world: accounts, areas with their rooms, and the level names.
struct HallAccount {
    std::string name;  // GBK, as the client sends it
    std::string password;
    int userId = 0;
    int deposit = 0;      // silver in hand
    int safeDeposit = 0;  // in the safe box
    int score = 0;
    std::string boundHardId;  // when set, only this device may log on
    bool locked = false;
    bool activate = false;                  // the logon asks for activation (60081)
    std::string safePassword = "12345678";  // proves itself by the key result of 30180
    int memberFlags = 0;  // bit 0: a member, between the dates (YYYYMMDD)
    int memberStart = 0;
    int memberEnd = 0;
    int salary = 120;  // waiting to be collected (30163); 30182 pays it into the deposit
};

struct HallRoom {
    int id = 0;
    std::string name;
    int layOrder = 0;
    int minDeposit = 0;
    int maxDeposit = 0;  // 0: no limit; above it the entry gets 60030
    int options = 0;
    bool seated = false;  // the entry gives a table and chair 0 at once
    bool hidden = false;  // entered as a hidden room (69996, no table)
    bool full = false;
    int exeMajor = 0;  // an entry with an older application version gets 60065 / 60057 / 60077
    int exeMinor = 0;
    int exeBuild = 0;
};

struct HallArea {
    int id = 0;
    std::string name;
    std::vector<HallRoom> rooms;
};

struct HallWorld {
    std::vector<HallAccount> accounts;
    std::vector<HallArea> areas;
    std::string levels = "Novice|Player|Expert|Master|";

    // Three areas of two rooms ("QingDao master" a hidden one) and three accounts
    // ("alice"/"secret1", "bob"/"secret2" bound to the device "BOUND-DEVICE", "carol"/"secret3"
    // with a low deposit).
    static HallWorld standard();
    // Replaces accounts or areas from JSON files; false (and a message) when one cannot be read.
    bool loadAccounts(const std::string& path, std::string& error);
    bool loadRooms(const std::string& path, std::string& error);

    HallAccount* account(const std::string& name);
    const HallRoom* room(int roomId) const;
    const HallArea* area(int areaId) const;
};

}  // namespace peers
