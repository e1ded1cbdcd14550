/*
 * Wraps a received or zeroed room record in an autoreleased object and turns its fixed-width texts
 * into strings. Both create overloads end in the same private constructor.
 */
#include "Classes/hall/core/IRoom.h"

#include "common/kit/RecordText.h"

#include <cstring>

IRoom* IRoom::create(int id) {
    _tagROOM record{};
    record.nRoomID = id;
    return create(record);
}

IRoom* IRoom::create(const _tagROOM& record) {
    return engine::autoreleased(new IRoom(record));
}

std::string IRoom::getRoomName() {
    return RecordText(record_.szRoomName);
}

std::string IRoom::getGameIp() const {
    return RecordText(record_.szGameIP);
}

std::string IRoom::getPassword() const {
    return RecordText(record_.szPassword);
}

std::string IRoom::getWWW() const {
    return RecordText(record_.szWWW);
}

std::string IRoom::getExeName() {
    return RecordText(record_.szExeName);
}

void IRoom::setRoomName(const char* name, int length) {
    // A null name or a length below 1 gives count 0, which leaves the room with an empty name.
    size_t count = name && length > 0 ? static_cast<size_t>(length) : 0;
    if (count > sizeof record_.szRoomName) count = sizeof record_.szRoomName;
    if (count) count = strnlen(name, count);  // never past the caller's text
    // Clearing the whole field first keeps the tail of a longer old name from showing behind a
    // shorter new one.
    std::memset(record_.szRoomName, 0, sizeof record_.szRoomName);
    if (count) std::memcpy(record_.szRoomName, name, count);
}
