/*
 * Maps quick chat in both directions. phraseKey turns a pressed button, with the speaker's sex,
 * role and voice, into a string table key, picking at random where a button has several phrases.
 * soundIndex takes a phrase's text and finds its sound number by comparing it with the table's
 * texts in a fixed order.
 */
#include "game/table/QuickChat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "game/framework/GameAudio.h"
#include "game/table/TableHelpers.h"
#include "platform/base/Clock.h"

namespace QuickChat {

namespace {

constexpr int kToGbk = 2;
constexpr int kFamilyNumbers = 13;  // 0 to 12 in each voice family

std::string format(const char* pattern, int number) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, number);
    return key;
}

// Any voice other than Mandarin uses the FANGYAN family.
const char* familyPattern(bool woman, int voice) {
    if (voice == GameAudio::kMandarin) {
        return woman ? "G_QUICKCHAT_WOMEN_PUTONG_%d" : "G_QUICKCHAT_MAN_PUTONG_%d";
    }
    return woman ? "G_QUICKCHAT_WOMEN_FANGYAN_%d" : "G_QUICKCHAT_MAN_FANGYAN_%d";
}

bool sameText(const char* gbkText, const std::string& key) {
    const char* text = StringUtils::getStringById(key);
    // A key without text matches nothing.
    if (!*text) return false;
    // The table's text is converted to GBK first, because the comparison is byte by byte.
    return Charset::convert(kToGbk, text, static_cast<int>(std::strlen(text))) == gbkText;
}

}  // namespace

int chooseOfTwo(int first, int second) {
    // Testing for non-zero also works for a negative random number, whose remainder is -1.
    return reseededRandom() % 2 ? second : first;
}

int chooseOfFour() {
    static constexpr int kNumbers[] = {0, 3, 4, 10};
    long remainder = reseededRandom() % 4;
    // In C++ the remainder takes the dividend's sign: -3 % 4 is -3, and adding 4 gives index 1, so
    // number 3.
    if (remainder < 0) remainder += 4;
    return kNumbers[remainder];
}

std::string phraseKey(int button, int sex, int role, int voice) {
    const bool woman = sex == kWoman;
    if (button == kRoleButton) {
        switch (role) {
            case kKing:
                return format(woman ? "G_QUICKCHAT_KING_WOMEN_%d" : "G_QUICKCHAT_KING_MAN_%d",
                              chooseOfTwo(0, 1));
            // The guard has one phrase, the same for both sexes.
            case kGuard: return format("G_QUICKCHAT_BAOZI_MAN_%d", 0);
            case kThirdGroup:
                return format(woman ? "G_QUICKCHAT_FANZEI_WOMEN_%d" : "G_QUICKCHAT_FANZEI_MAN_%d", 0);
            default: return "";
        }
    }
    const char* family = familyPattern(woman, voice);
    switch (button) {
        case 13: return format(family, chooseOfTwo(11, 12));
        case 14: return format(family, 2);
        case 15: return format(family, chooseOfFour());
        case 16: return format(family, chooseOfTwo(7, 8));
        case 17: return format(family, chooseOfTwo(5, 9));
        default: return "";
    }
}

// Numbers 0 and 1 are the king's, 2 the guard's, 3 the third group's, and 4 to 16 the voice
// family's; -1 means no match. Where texts are equal, the first in this order wins.
int soundIndex(const char* gbkText, int voice) {
    if (!gbkText || !*gbkText) return -1;
    for (const char* king : {"G_QUICKCHAT_KING_MAN_%d", "G_QUICKCHAT_KING_WOMEN_%d"}) {
        for (int n = 0; n < 2; ++n) {
            if (sameText(gbkText, format(king, n))) return n;
        }
    }
    if (sameText(gbkText, format("G_QUICKCHAT_BAOZI_MAN_%d", 0))) return 2;
    for (const char* third : {"G_QUICKCHAT_FANZEI_MAN_%d", "G_QUICKCHAT_FANZEI_WOMEN_%d"}) {
        if (sameText(gbkText, format(third, 0))) return 3;
    }
    // Both sexes share the numbers: phrase 12 gives 16 for a man and for a woman. The family
    // searched is the given voice's, so a text found just in the other family gives -1.
    for (bool woman : {false, true}) {
        for (int n = 0; n < kFamilyNumbers; ++n) {
            if (sameText(gbkText, format(familyPattern(woman, voice), n))) return n + 4;
        }
    }
    return -1;
}

}  // namespace QuickChat
