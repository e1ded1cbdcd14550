// Unpacks arbitrary bytes with the older packet format's packager, under each pair of methods
// (the first byte picks it). What unpacks must pack and unpack back to the same bytes.
#include "common/kit/CPackager.h"

#include "common/kit/CBuffer.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

namespace {

const unsigned char kKey[16] = {0xF, 0xA, 0xC, 0xE, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

std::string text(const CBuffer& buffer) {
    if (buffer.GetBufferLen() == 0) return {};
    return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferLen());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int cipher = data[0] & 1 ? 0x100 : 0;
    const int compression = data[0] & 2 ? 0x400 : 0;
    CPackager packager(kKey, 128, cipher, compression);
    CBuffer buffer;
    buffer.Write(data + 1, size - 1);
    if (packager.Package(buffer, CPackager::kUnpack) != 1) return 0;

    const std::string unpacked = text(buffer);
    fuzzsupport::require(packager.Package(buffer, CPackager::kPack) == 1, "pack what unpacked");
    fuzzsupport::require(packager.Package(buffer, CPackager::kUnpack) == 1, "unpack it again");
    fuzzsupport::require(text(buffer) == unpacked, "the same bytes after a round trip");
    return 0;
}
