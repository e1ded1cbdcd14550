#pragma once

#include <string>

class CGameWinApp;

// The texts of the safe box and relief money at the table, in UTF-8.
namespace safeboxtexts {

// The payload bytes a failure code reads (0: none).
int FailurePayloadBytes(int code);

// The message of a failed safe-box request: by the failure code, the waiting state it
// failed in and the failure's payload. Empty when nothing is shown (60005 while looking at
// the box). A payload shorter than its code reads gives "G_SAFEBOX_OPERATE_FAILD".
std::string FailureText(int code, int waiting, const char* payload, int length,
                        const CGameWinApp& app);

// A GBK text of the server, at most 255 bytes of it, in UTF-8; the fallback (UTF-8) when
// the length is 0 or less.
std::string ServerText(const char* gbk, int length, const char* fallback);

// The message of relief money granted to the game deposit.
std::string WelfareGranted(int amount);

constexpr const char* kOperateFailed = "G_SAFEBOX_OPERATE_FAILD";  // a string key
constexpr const char* kWelfareConfigFailed = "获取低保活动配置失败!";
constexpr const char* kWelfareApplyFailed = "领取银子失败!";

}  // namespace safeboxtexts
