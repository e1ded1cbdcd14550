/*
 * Formats each message into a stack buffer and passes it to the installed sink, or to standard
 * error when there is none.
 */
#include "platform/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace platform {

namespace {
std::atomic<LogSink> currentSink{nullptr};
}

void log(const char* format, ...) {
    // vsnprintf cuts longer messages to 2047 characters and the closing null.
    char line[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Loaded once, so a sink cleared by another thread meanwhile cannot turn the call into one on
    // null.
    if (LogSink sink = currentSink.load()) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

void setLogSink(LogSink sink) { currentSink.store(sink); }

}  // namespace platform
