/*
 * Turns a Base64 text into one cipher block, has the caller's function decrypt it and returns the
 * text up to its first zero byte.
 */
#include "Classes/hall/scenes/LaunchAccount.h"

#include "common/kit/Base64.h"

#include <cstring>

namespace launchaccount {

bool decipher(const std::string& base64, Decipher decrypt, std::string& out) {
    std::optional<std::string> bytes = base64Decode(base64);
    // The decrypt function receives no length, so the block size is checked before it runs.
    if (!bytes || bytes->size() != kBlock) return false;
    unsigned char plain[kBlock] = {};
    if (!decrypt(reinterpret_cast<const unsigned char*>(bytes->data()), plain)) return false;
    out.assign(reinterpret_cast<const char*>(plain), strnlen(reinterpret_cast<const char*>(plain), kBlock));
    return true;
}

}  // namespace launchaccount
