// The local checks of what the user typed before a login, a sign-up, a password reset or a
// rename, and the key result that proves the safe-box password.
#include "Classes/hall/core/CoreImpl.h"

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

constexpr size_t kNameMin = 4, kNameMax = 16;
constexpr size_t kPasswordMin = 6, kPasswordMax = 16;
constexpr size_t kKeyPasswordMin = 8, kKeyPasswordMax = 16;
constexpr size_t kKeyGroup = 4;
constexpr size_t kGuessedWidth = 32;  // each entry is a 32-byte field
constexpr size_t kFewestDistinct = 3;
constexpr int kUtf8ToGbk = 2;  // any direction but GBK to UTF-8

// Easily guessed passwords, 6 to 10 characters each.
constexpr char kGuessed[][kGuessedWidth] = {
    "123456",   "654321",   "123123",     "112233",     "abc123",    "a123456",
    "qq123456", "12345678", "87654321",   "123456789",  "987654321", "1234567890",
    "password", "passw0rd", "qwerty",     "qwertyuiop", "asdfgh",    "zxcvbnm",
    "1qaz2wsx", "iloveyou", "woaini1314", "5201314",
};
static_assert(sizeof kGuessed / sizeof kGuessed[0] == 22, "twenty-two guessed passwords");

// Characters a login name may not hold.
constexpr const char* kLoginForbidden = " %*`'\"";
// Characters a new name may not hold (beside the control bytes 1 to 31).
constexpr const char* kSignUpForbidden = " !@#$%^~&*`'.,:;\"/\\|?<>()[]{}+-=";

bool holdsAny(const char* text, const char* characters) {
    for (const char* at = text; *at; ++at) {
        if (std::strchr(characters, *at)) return true;
    }
    return false;
}

std::string gbk(const char* utf8) {
    return Charset::convert(kUtf8ToGbk, utf8, static_cast<int>(std::strlen(utf8)));
}

// Reads up to `length` characters as atoi does: spaces, a sign, then leading digits.
int leadingNumber(const char* text, size_t length) {
    return std::atoi(std::string(text, length).c_str());
}

}  // namespace

int CoreImpl::refuse(const char* key, const char*& text) {
    checkText_ = StringUtils::getStringById(key);
    text = checkText_.c_str();
    return 0;
}

int CoreImpl::refuseFilled(const char* key, int low, int high, const char*& text) {
    checkText_ = fillString(key, {low, high});
    text = checkText_.c_str();
    return 0;
}

int CoreImpl::checkLoginName(const char* gbkName, const char* utf8Name, const char*& text) {
    if (!gbkName || !*gbkName) return refuse("HLS_NAMELEN_EMPTY", text);
    if (utf8Name && holdsAny(utf8Name, kLoginForbidden)) return refuse("HLS_CHECK_USERNAME", text);
    return 1;
}

int CoreImpl::checkSignUpName(const char* gbkName, const char* utf8Name, const char*& text) {
    std::string name = gbkName ? gbkName : "";
    if (name.size() < kNameMin || name.size() > kNameMax) {
        return refuseFilled("HLS_NAMELEN_LIMIT", kNameMin, kNameMax, text);
    }
    const char* typed = utf8Name ? utf8Name : "";
    bool control = false;
    for (const char* at = typed; *at; ++at) control |= *at >= 1 && *at <= 31;
    bool masked = false;
    for (const char* key : {"HLS_CHINESE_MASK1", "HLS_CHINESE_MASK2", "HLS_CHINESE_MASK3"}) {
        std::string mask = gbk(StringUtils::getStringById(key));
        masked |= !mask.empty() && name.find(mask) != std::string::npos;
    }
    if (control || masked || holdsAny(typed, kSignUpForbidden)) {
        return refuse("HLS_CHECK_USERNAME", text);
    }
    if (name.front() == '_' || name.back() == '_') return refuse("HLS_UNDERLINE_LIMIT", text);
    return 1;
}

int CoreImpl::checkPassword(const char* name, const char* password, const char*& text) {
    std::string typed = password ? password : "";
    std::string owner = name ? name : "";
    if (typed.size() < kPasswordMin || typed.size() > kPasswordMax) {
        return refuseFilled("HLS_PASSWORDLEN_LIMIT", kPasswordMin, kPasswordMax, text);
    }
    if (typed == owner) return refuse("HLS_PWD_SAME_USERNAME", text);
    if (owner.find(typed) != std::string::npos) return refuse("HLS_PWD_IN_USERNAME", text);
    for (const char* guessed : kGuessed) {
        if (typed == guessed) return refuse("HLS_GUESSED_PASSWORD", text);
    }
    if (std::set<char>(typed.begin(), typed.end()).size() < kFewestDistinct) {
        return refuse("HLS_GUESSED_PASSWORD", text);
    }
    return 1;
}

int CoreImpl::checkUserName(const char* name, const char* utf8Name, const char*& text, bool) {
    return checkSignUpName(name, utf8Name, text);
}

// The hall server checks the same sum; it proves little (letters count 0, so every password
// of letters alone gives the key's own sum), but it is what the server accepts. Never log it.
int CoreImpl::calculateKeyResult(int key, const char* password) {
    size_t length = password ? std::strlen(password) : 0;
    if (length < kKeyPasswordMin || length > kKeyPasswordMax) return -1;
    int sum = key / 10000 + key % 10000;
    for (size_t at = 0; at < length; at += kKeyGroup) {
        sum += leadingNumber(password + at, std::min(kKeyGroup, length - at));
    }
    return sum;
}
