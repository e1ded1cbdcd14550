#pragma once

// The one log call: printf-style, no levels or tags. Messages begin with the class or
// function they come from ("HallCore::onHallSocketError()"). Passwords, keys and signatures
// are never logged.
//
// Safe to call from any thread.
namespace platform {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests: where the lines go. A null sink restores standard error.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

}  // namespace platform
