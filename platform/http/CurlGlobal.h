#pragma once

namespace engine {

// libcurl's process-wide initialisation, done once by whoever asks first and never undone.
// Every user of libcurl calls it before making a handle.
//
// Safe to call from any thread.
void initCurlOnce();

}  // namespace engine
