/*
 * Builds an area from a bare id or a received record, and keeps its rooms in an array that it
 * retains on construction and releases on destruction.
 */
#include "Classes/hall/core/IArea.h"

#include "Classes/hall/core/IRoom.h"
#include "common/kit/RecordText.h"

IArea* IArea::create(int id) {
    _tagAREA record{};
    record.nAreaID = id;
    return create(record);
}

IArea* IArea::create(const _tagAREA& record) {
    return engine::autoreleased(new IArea(record));
}

IArea::IArea(const _tagAREA& record) : record_(record), rooms_(RefArray<IRoom>::create()) {
    rooms_->retain();
}

IArea::~IArea() {
    rooms_->release();
}

std::string IArea::getAreaName() const {
    return RecordText(record_.szAreaName);
}

void IArea::addRoom(IRoom* room) {
    rooms_->add(room);
}

// Appends to the rooms already held; a null array adds nothing.
void IArea::addRoom(const RefArray<IRoom>* rooms) {
    if (!rooms) return;
    for (IRoom* room : rooms->objects()) rooms_->add(room);
}
