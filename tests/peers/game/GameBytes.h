#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace peers {

// A record the stand-in game server writes or reads by byte offset: little-endian 32-bit
// words and fixed text fields, as the protocol lays them out.
class GameBytes {
public:
    explicit GameBytes(size_t size) : bytes_(size, '\0') {}
    explicit GameBytes(std::string bytes) : bytes_(std::move(bytes)) {}

    GameBytes& word(size_t offset, int32_t value) {
        if (offset + 4 <= bytes_.size()) std::memcpy(&bytes_[offset], &value, 4);
        return *this;
    }
    GameBytes& text(size_t offset, const std::string& value, size_t field) {
        size_t length = std::min(value.size(), field - 1);
        if (offset + length <= bytes_.size()) std::memcpy(&bytes_[offset], value.data(), length);
        return *this;
    }
    GameBytes& append(const std::string& more) {
        bytes_ += more;
        return *this;
    }
    int32_t wordAt(size_t offset) const {
        int32_t value = 0;
        if (offset + 4 <= bytes_.size()) std::memcpy(&value, &bytes_[offset], 4);
        return value;
    }
    const std::string& str() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

}  // namespace peers
