#pragma once

namespace engine {

// The engine's objects belong to the main thread: the thread that first uses the director,
// the scheduler, the action manager, the touch dispatcher or the autorelease pool. Their entry
// points call `assertMainThread`, which logs the caller and aborts when another thread calls
// (a worker must hand its results to the main thread instead).
void assertMainThread(const char* caller);

}  // namespace engine
