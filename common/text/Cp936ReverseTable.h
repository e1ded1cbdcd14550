#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The GBK code of every UCS-2 unit, made once from the code page 936 table: looked up by the
// unit's high byte and then its low byte; rows without any character share one row.
class Cp936ReverseTable {
public:
    static constexpr uint16_t kNoCode = 0xFFFF;  // never a GBK code: the page lacks the unit

    // Built on first use (thread-safe), kept for the process.
    static const Cp936ReverseTable& shared();

    // A byte below 0x100 or a pair (lead byte high); kNoCode when the page lacks the unit.
    uint16_t code(uint16_t unit) const { return (*rowOf_[unit >> 8])[unit & 0xFF]; }

private:
    using Row = std::array<uint16_t, 256>;

    Cp936ReverseTable();
    void add(uint16_t unit, uint16_t code);

    Row empty_;
    std::array<Row*, 256> rowOf_;
    std::vector<std::unique_ptr<Row>> rows_;
};
