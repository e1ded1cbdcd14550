#pragma once

// What the fuzzers share: a silent log, a folder of their own for the files a reader takes,
// and a stop that libFuzzer reports as a crash.

#include "common/text/Utf8.h"
#include "platform/base/Log.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzsupport {

inline void quiet(const char*) {}

inline void silenceTheLog() {
    platform::setLogSink(quiet);
}

// A fresh folder, ending in "/", removed at exit: under TMPDIR when it is set, else in memory
// (/dev/shm) where there is such a folder, since readers of files are run on every input.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        if (!base) base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/quib-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        static std::string removeCommand = "rm -rf '" + pattern + "'";
        std::atexit([] { (void)std::system(removeCommand.c_str()); });
        return pattern + "/";
    }();
    return folder;
}

inline void writeFile(const std::string& path, const void* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

inline bool validUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size();) {
        uint32_t codePoint = 0;
        int length = utf8::decode(bytes + at, text.size() - at, &codePoint);
        if (length == 0) return false;
        at += static_cast<size_t>(length);
    }
    return true;
}

// A property the reader must keep: a broken one stops the run with the input saved.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport
