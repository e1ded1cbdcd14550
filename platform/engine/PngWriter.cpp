/*
 * Packs RGBA pixels into a PNG held in memory: the rows, each led by a filter byte, are compressed
 * with zlib and laid out as signature, header, one data chunk and end chunk. Failure gives an
 * empty vector, which write() turns into false before it opens the file.
 */
#include "platform/engine/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

void putWord(std::vector<uint8_t>& out, uint32_t word) {
    // High byte first, as PNG wants: 258 gives 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum covers type and data but not the
    // length.
    putWord(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putWord(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(const std::vector<uint8_t>& rgba, unsigned width,
                                       unsigned height) {
    // A 2 x 3 picture has rows of 8 bytes, must come as exactly 24 bytes and makes (8 + 1) * 3 =
    // 27 raw ones.
    size_t row = static_cast<size_t>(width) * 4;
    if (width == 0 || height == 0 || rgba.size() != row * height) return {};
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * height);
    for (unsigned y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
    }
    // Goes into compress2() as the capacity and comes back as the size used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putWord(header, width);
    putWord(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

bool PngWriter::write(const std::string& path, const std::vector<uint8_t>& rgba, unsigned width,
                      unsigned height) {
    std::vector<uint8_t> png = encode(rgba, width, height);
    if (png.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    return std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
}

}  // namespace engine
