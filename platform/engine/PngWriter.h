#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA pixels (rows top to bottom, 4 bytes a pixel) as a PNG file.
//
// Safe to call from any thread.
class PngWriter {
public:
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& rgba, unsigned width,
                                       unsigned height);
    static bool write(const std::string& path, const std::vector<uint8_t>& rgba, unsigned width,
                      unsigned height);
};

}  // namespace engine
