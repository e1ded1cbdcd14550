/*
 * Inverts the forward table into rows indexed by a unit's high byte, giving a row of its own only
 * to a high byte that has characters.
 */
#include "common/text/Cp936ReverseTable.h"

#include "common/text/Cp936Table.h"

const Cp936ReverseTable& Cp936ReverseTable::shared() {
    static const Cp936ReverseTable table;
    return table;
}

Cp936ReverseTable::Cp936ReverseTable() {
    empty_.fill(kNoCode);
    rowOf_.fill(&empty_);
    for (int byte = 0; byte < kCp936LeadFirst; ++byte) {
        add(kCp936SingleByte[byte], static_cast<uint16_t>(byte));
    }
    for (int lead = 0; lead < kCp936LeadCount; ++lead) {
        for (int trail = 0; trail < kCp936TrailCount; ++trail) {
            int code = (lead + kCp936LeadFirst) << 8 | (trail + kCp936TrailFirst);
            add(kCp936DoubleByte[lead][trail], static_cast<uint16_t>(code));
        }
    }
}

// When several codes give the same unit, the last one added wins.
void Cp936ReverseTable::add(uint16_t unit, uint16_t code) {
    if (unit == kCp936Undefined) return;
    Row*& row = rowOf_[unit >> 8];
    // Copying empty_ on first use keeps the shared row all kNoCode, and heap rows stay put when
    // rows_ grows.
    if (row == &empty_) {
        rows_.push_back(std::make_unique<Row>(empty_));
        row = rows_.back().get();
    }
    (*row)[unit & 0xFF] = code;
}
