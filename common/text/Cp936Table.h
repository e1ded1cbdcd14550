#pragma once

#include <cstdint>

// The code page 936 (GBK) table, generated from iconv's CP936 by scripts/gen_cp936_table.py.
// Every entry is a UCS-2 code unit; kCp936Undefined marks a byte or pair the code page lacks.
constexpr uint16_t kCp936Undefined = 0xFFFE;

constexpr int kCp936LeadFirst = 0x81;
constexpr int kCp936LeadLast = 0xFE;
constexpr int kCp936TrailFirst = 0x40;
constexpr int kCp936TrailLast = 0xFE;
constexpr int kCp936LeadCount = kCp936LeadLast - kCp936LeadFirst + 1;
constexpr int kCp936TrailCount = kCp936TrailLast - kCp936TrailFirst + 1;

// The character of each byte below the first lead byte; the lead bytes and 0xFF are undefined.
extern const uint16_t kCp936SingleByte[256];
// The character of each lead and trail pair, indexed from the first lead and the first trail.
extern const uint16_t kCp936DoubleByte[kCp936LeadCount][kCp936TrailCount];
