/*
 * Makes zero-terminated copies with a nothrow allocation, so a negative length or a lack of memory
 * gives null and not an exception.
 */
#include "Classes/network/MCMemory.h"

#include <cstring>
#include <new>

char* mc_memndup(const char* src, int length) {
    if (length < 0) return nullptr;
    char* copy = new (std::nothrow) char[static_cast<size_t>(length) + 1];
    if (!copy) return nullptr;
    if (length > 0) std::memcpy(copy, src, static_cast<size_t>(length));
    copy[length] = '\0';
    return copy;
}

char* mc_strdup(const char* text) {
    return mc_memndup(text, static_cast<int>(std::strlen(text)));
}
