/*
 * Frees and deep-copies the payload a REQUEST owns; ZekCopyRequest overwrites dest without freeing
 * the payload it held, so clear it first.
 */
#include "common/kit/Request.h"

#include <cstring>

void ZekClearRequest(REQUEST* request) {
    if (request == nullptr) return;
    delete[] request->pData;
    request->pData = nullptr;
}

void ZekCopyRequest(REQUEST* dest, const REQUEST* src) {
    *dest = *src;
    dest->pData = nullptr;
    if (src->nDataLen > 0 && src->pData != nullptr) {
        dest->pData = new char[src->nDataLen];
        std::memcpy(dest->pData, src->pData, src->nDataLen);
    }
}
