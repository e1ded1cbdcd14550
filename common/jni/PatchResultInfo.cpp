/*
 * Builds the patch outcome object, whose zeroed path buffer keeps strncpy's shortened copy
 * terminated.
 */
#include "common/jni/PatchResultInfo.h"

#include <cstring>

PatchResultInfo* PatchResultInfo::create(int32_t result, const char* path) {
    auto* info = new PatchResultInfo();
    info->result = result;
    if (path) std::strncpy(info->path, path, kPathSize - 1);
    return engine::finishCreate(info, true);
}
