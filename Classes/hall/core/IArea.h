#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "Classes/hall/core/RefArray.h"

#include <string>

class IRoom;

// One area of the hall with its rooms (each held by one reference).
//
// Main thread only.
class IArea : public engine::Ref {
public:
    // A zeroed record with this id and no rooms; autoreleased.
    static IArea* create(int id);
    // A copy of a received record; autoreleased.
    static IArea* create(const _tagAREA& record);
    ~IArea() override;

    int getAreaId() const { return record_.nAreaID; }
    int getAreaType() const { return record_.nAreaType; }
    int getSubType() const { return record_.nSubType; }
    int getStatus() const { return record_.nStatus; }
    int getLayOrder() const { return record_.nLayOrder; }
    int getOptions() const { return record_.nOptions; }
    int getFontColor() const { return record_.nFontColor; }
    int getIconId() const { return record_.nIconID; }
    int getGifId() const { return record_.nGifID; }
    int getGameId() const { return record_.nGameID; }
    int getServerId() const { return record_.nServerID; }
    std::string getAreaName() const;  // GBK

    RefArray<IRoom>* getRooms() const { return rooms_; }
    void addRoom(IRoom* room);
    void addRoom(const RefArray<IRoom>* rooms);

private:
    explicit IArea(const _tagAREA& record);

    _tagAREA record_;
    RefArray<IRoom>* rooms_;  // one reference held
};
