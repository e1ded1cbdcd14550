/*
 * Guards libcurl's global set-up with a once flag.
 */
#include "platform/http/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

void initCurlOnce() {
    static std::once_flag once;
    // Concurrent first callers block here until initialisation returns.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace engine
