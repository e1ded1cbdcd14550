/*
 * Chooses the sound name for a table event or a thrown unit of cards and hands it to AudioEngine.
 * A throw takes its folders from voiceFolders, then asks getTeShuPaiSoundName for a special card.
 * When that gives an empty name, a lead falls back to the card or the count, and a beating throw
 * to one of three general voices. playCardVoice collects the names played until unloadCardEffect
 * unloads them.
 */
#include "game/framework/GameAudio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/session/GameData.h"
#include "game/rules/CardFunctions.h"
#include "platform/base/Clock.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/UserDefault.h"

namespace {

constexpr const char* kTableMusic = "BG.mp3";
constexpr const char* kBaoZiMusic = "sound/Sound_baozi.mp3";
constexpr int kRank = SK_INDEX_TWO;  // the two ranks above the ace
constexpr int kMostCountedCards = 16;
constexpr int kIndexQueen = 11;

// A seed fixes the numbers lrand48 gives, so two throws at the same clock value pick the same
// variant.
void reseedFromClock() {
    srand48(static_cast<long>(platform::Clock::time()));
}

std::string format(const char* pattern, int a, int b = 0) {
    char text[AudioEngine::kComposedNameLength];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The special cards a unit holds; each card counts once, in this order of tests.
struct SpecialCards {
    int king = 0;
    int guard = 0;
    int bigJokers = 0;
    int smallJokers = 0;
    int twos = 0;
};

// The first matching test counts the card: SK_CARD_HUANGPAI counts as king even when it is also
// the guard card, and a guard card that is a two is not added to the twos.
SpecialCards countSpecials(const _tagUNITE_TYPE& unit, int guardCard) {
    SpecialCards found;
    // The clamp keeps the slot index between 0 and SK_HAND_SLOTS - 1, whatever count the unit
    // carries.
    int count = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    for (int i = 0; i < count; ++i) {
        int card = unit.cards[i];
        if (!SK_IsCardId(card)) continue;
        int priority = SK_GetCardPRIEx(card, kRank, 0);
        if (card == SK_CARD_HUANGPAI) {
            ++found.king;
        } else if (card == guardCard) {
            ++found.guard;
        } else if (priority == SK_PRI_BIG_JOKER) {
            ++found.bigJokers;
        } else if (priority == SK_PRI_SMALL_JOKER) {
            ++found.smallJokers;
        } else if (priority == SK_PRI_RANK) {
            ++found.twos;
        }
    }
    return found;
}

}  // namespace

GameAudio* GameAudio::instance_ = nullptr;

GameAudio* GameAudio::shareGameAudio() {
    if (!instance_) {
        instance_ = new GameAudio();
        instance_->loadSetting();
    }
    return instance_;
}

void GameAudio::purgeGameAudio() {
    if (!instance_) return;
    instance_->clean();
    delete instance_;
    instance_ = nullptr;
}

void GameAudio::loadSetting() {
    AudioEngine::loadSetting();
    if (GameData::sharedGameData()->getConfig().isDeleteSoundPuTong()) {
        language_ = kDialect;
    } else {
        language_ = engine::UserDefault::shared().getIntegerForKey(kLanguageKey, kDialect);
    }
}

void GameAudio::saveSetting() {
    AudioEngine::saveSetting();
    engine::UserDefault::shared().setIntegerForKey(kLanguageKey, language_);
    engine::UserDefault::shared().flush();
}

void GameAudio::clean() {
    saveSetting();
    unLoadBackground();
}

// startBaoZiMusic plays through the same player that is asked here, so the table music does not
// start while that track runs.
void GameAudio::startBackgroundMusic() {
    if (!isBackgroundMusicPlaying()) AudioEngine::startBackgroundMusic(kTableMusic);
}

bool GameAudio::isBackgroundMusicPlaying() const {
    return engine::AudioPlayer::shared().isBackgroundMusicPlaying();
}

void GameAudio::startBaoZiMusic() {
    if (isMuted() || isBackgroundMusicPlaying()) return;
    engine::AudioPlayer::shared().playBackgroundMusic(kBaoZiMusic, false);
}

void GameAudio::stopAllEffects() {
    engine::AudioPlayer::shared().stopAllEffects();
}

std::string GameAudio::voiceFolders(int sex) const {
    std::string folders = sex == 1 ? "FemaleSound/" : "MaleSound/";
    return folders + (language_ == kMandarin ? "putong/" : "fangyan/");
}

unsigned GameAudio::playEffect(const char* name, int sex, bool loop) {
    if (isMuted() || !name) return 0;
    std::string composed = sex == kNoVoiceFolder ? name : voiceFolders(sex) + name;
    // This only shortens: a name that fits keeps its length, and a longer one loses its end to
    // leave room for the terminator.
    composed.resize(std::min<size_t>(composed.size(), kComposedNameLength - 1));
    return AudioEngine::playEffect(composed.c_str(), loop);
}

unsigned GameAudio::playCardVoice(const std::string& name) {
    cardVoices_.insert(name);
    return AudioEngine::playEffect(name.c_str(), false);
}

// The order of the tests is the precedence: a unit with the guard card and a big joker is
// announced by the guard card. With announceKing false, a king is passed over and the later tests
// decide.
std::string GameAudio::getTeShuPaiSoundName(const _tagUNITE_TYPE& unit, int sex, int guardCard,
                                            bool singleCard, bool announceKing) const {
    SpecialCards found = countSpecials(unit, guardCard);
    bool oneCard = unit.count == 1;
    if (announceKing && found.king) return "throwhuangpai";
    if (found.guard) {
        if (sex == 1 && language_ == kMandarin) return format("throwbaopai_%d", lrand48() % 2);
        return "throwbaopai";
    }
    // A lone joker gives no special name, so a lead names it by its index and a beating throw uses
    // a big_ voice.
    if (found.bigJokers) return oneCard ? "" : "bringbigking";
    if (found.smallJokers) return oneCard ? "" : "bringsmallking";
    if (singleCard && found.twos) return "bringtwo";
    return "";
}

unsigned GameAudio::playEffect(const _tagUNITE_TYPE& unit, int sex, int guardCard,
                               bool announceKing) {
    if (isMuted()) return 0;
    std::string name = voiceFolders(sex);
    // The seed comes before the special name, since the guard voice for sex 1 in Mandarin also
    // draws from lrand48.
    reseedFromClock();
    // Passing false leaves a lone two to its single/ voice; playeBiggerEffect passes true for one
    // card, so there it becomes bringtwo.
    std::string special = unit.type == UNITE_TYPE_COUPLE
                              ? getTeShuPaiSoundName(unit, sex, guardCard, false, announceKing)
                              : "";
    if (!special.empty()) {
        name += special;
    } else if (unit.type == UNITE_TYPE_COUPLE && unit.count == 1) {
        // The number in the name is the index plus one: a queen, index 11, gives single/12_0 or
        // single/12_1 for a male speaker and single/12 for sex 1.
        int index = SK_GetCardIndexEx(unit.cards[0], 0);
        bool femaleVariants = sex == 1 && language_ == kDialect &&
                              (index == SK_INDEX_ACE || index == SK_INDEX_BIG_JOKER);
        bool maleVariants = sex != 1 && index == kIndexQueen;
        if (femaleVariants || maleVariants) {
            name += format("single/%d_%d", index + 1, static_cast<int>(lrand48() % 2));
        } else {
            name += format("single/%d", index + 1);
        }
    } else if (unit.type == UNITE_TYPE_COUPLE && unit.count >= 2 &&
               unit.count <= kMostCountedCards) {
        name += format("%dzhang", unit.count);
    }
    return playCardVoice(name);
}

unsigned GameAudio::playeBiggerEffect(const _tagUNITE_TYPE& unit, int sex, int guardCard,
                                      bool announceKing) {
    if (isMuted()) return 0;
    std::string name = voiceFolders(sex);
    std::string special = getTeShuPaiSoundName(unit, sex, guardCard, unit.count == 1, announceKing);
    if (!special.empty()) {
        name += special;
    } else {
        reseedFromClock();
        name += format("big_%d", static_cast<int>(lrand48() % 3));
    }
    return playCardVoice(name);
}

void GameAudio::unloadCardEffect() {
    for (const std::string& name : cardVoices_) unloadEffect(name.c_str());
    cardVoices_.clear();
}
