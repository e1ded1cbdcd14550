/*
 * Turns bytes into hex text and makes decimal digits from the process-wide lrand48 generator,
 * which each random function reseeds before drawing. ZekCreateUniqueID joins both halves: it draws
 * digit characters and writes their hex form.
 */
#include "common/kit/PacketUtils.h"

#include "platform/base/Clock.h"

#include <cstdlib>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kMaxRandomBytes = 32;
constexpr int kMaxRandomNumbers = 8;
constexpr int kUniqueIdLength = 31;

void reseed() {
    srand48(static_cast<long>(platform::Clock::time()));
}

char randomDigit() {
    return static_cast<char>('0' + lrand48() % 10);
}

}  // namespace

std::string to_hex(const unsigned char* bytes, int n) {
    std::string text;
    ZekConvertHexToStr(bytes, n, text);
    return text;
}

void ZekConvertHexToStr(const unsigned char* bytes, int n, std::string& text) {
    if (n <= 0) return;
    text.reserve(text.size() + 2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 15];
    }
}

int ZekCreateRandomBytes(char* dest, int n) {
    if (n < 0 || n > kMaxRandomBytes) return 0;
    reseed();
    for (int i = 0; i < n; ++i) dest[i] = randomDigit();
    return 1;
}

int ZekCreateRandomNumbers(int* out, int n) {
    if (n < 0 || n > kMaxRandomNumbers) return 0;
    reseed();
    int value = 0;
    // Digits 0, 4, 2 give 42, so leading zeros vanish. Eight digits reach at most 99999999, which
    // fits an int, and n = 0 gives 0.
    for (int i = 0; i < n; ++i) value = value * 10 + (randomDigit() - '0');
    *out = value;
    return 1;
}

int ZekCreateUniqueID(char* dest) {
    char digits[kMaxRandomBytes];
    ZekCreateRandomBytes(digits, kMaxRandomBytes);
    std::string text;
    // The digit '7' is byte 0x37 and becomes "37". The 32 digits make 64 characters, of which the
    // first 31 are kept, so 15 of the digits show in the id.
    ZekConvertHexToStr(reinterpret_cast<const unsigned char*>(digits), kMaxRandomBytes, text);
    text.copy(dest, kUniqueIdLength);
    return 1;
}
