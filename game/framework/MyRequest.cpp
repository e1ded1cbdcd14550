/*
 * Builds this table's own requests and leaves the sending to the inherited helpers. The plain
 * notices differ only in their id, so they share one 16-byte key record.
 */
#include "game/framework/MyRequest.h"

#include "common/kit/RecordWriter.h"
#include "game/framework/MyGameWinApp.h"

namespace {

constexpr int kShortKeyBytes = 16;

}  // namespace

CGameWinApp* CMyRequest::GetGameWinApp() {
    return CMyGameWinApp::sharedGpGameWinApp();
}

int CMyRequest::GC_LeaveGameEx(int userId, int chair) {
    return sendLeaveGameEx(userId, chair) ? 1 : 0;
}

int CMyRequest::sendShortKey(int requestId) {
    RecordWriter record = tableKey(kShortKeyBytes);
    return sendPlain(requestId, record);
}

int CMyRequest::GR_SendDealOverMsg() {
    return sendShortKey(GR_DEAL_OVER);
}

int CMyRequest::GR_SendBuy3OverMsg() {
    return sendShortKey(GR_BUY3_OVER);
}

int CMyRequest::GR_CheckHandCard() {
    return sendShortKey(GR_CHECK_HAND_CARD);
}

int CMyRequest::GR_CheckOffLine() {
    return sendShortKey(GR_CHECK_OFFLINE);
}

int CMyRequest::GR_UserProp(const void* record) {
    // The wait is tested before anything is built. The caller's buffer must hold kUsePropBytes
    // readable bytes, because the copy takes that many without knowing the real size.
    if (!record || GetGameWinApp()->GetResponse()->isWaiting()) return 0;
    RecordWriter body(kUsePropBytes);
    body.bytes(0, record, kUsePropBytes);
    sendPlain(GR_USE_PROP, body);
    return 1;
}
