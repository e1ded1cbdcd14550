#pragma once

#include <set>
#include <string>

#include "common/ui/AudioEngine.h"
#include "game/rules/CardTypes.h"

// The table's sounds: the voice that announces each throw, the voices of table events, the
// table music and the music played while the guard is being found. It shares the audio
// engine's settings record and adds the language of the voices (user default "yuyin": 1
// Mandarin, any other value the dialect).
//
// Voices are "sound/android/" + sex folder ("FemaleSound/" for sex 1, else "MaleSound/") +
// language folder ("putong/" or "fangyan/") + name + ".ogg". Silence or energy saving mute
// them all.
//
// Main thread only.
class GameAudio : public AudioEngine {
public:
    static constexpr const char* kLanguageKey = "yuyin";
    static constexpr int kMandarin = 1;
    static constexpr int kDialect = 0;
    static constexpr int kNoVoiceFolder = 2;  // a sex that takes the name as it stands

    static GameAudio* shareGameAudio();
    // Saves the settings, lets the music go and deletes the singleton.
    static void purgeGameAudio();

    void loadSetting();
    void saveSetting();
    void clean();

    int getLanguage() const { return language_; }
    void setLanguage(int language) { language_ = language; }

    void startBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const;
    void startBaoZiMusic();
    void stopAllEffects();

    // An event voice in the speaker's folders (sex 2: the name alone); 0 while muted.
    unsigned playEffect(const char* name, int sex, bool loop);
    // The voice of a lead: the special card, the single card or the count of cards.
    unsigned playEffect(const _tagUNITE_TYPE& unit, int sex, int guardCard, bool announceKing);
    // The voice of a throw that beats the one on the table.
    unsigned playeBiggerEffect(const _tagUNITE_TYPE& unit, int sex, int guardCard,
                               bool announceKing);
    // The special-card voice of a unit, or "" when it has none.
    std::string getTeShuPaiSoundName(const _tagUNITE_TYPE& unit, int sex, int guardCard,
                                     bool singleCard, bool announceKing) const;
    // Unloads the card voices played since the last unload.
    void unloadCardEffect();

private:
    GameAudio() = default;
    // The sex and language folders of a speaker.
    std::string voiceFolders(int sex) const;
    // Plays a card voice and keeps its name for unloadCardEffect.
    unsigned playCardVoice(const std::string& name);

    static GameAudio* instance_;
    int language_ = kDialect;
    std::set<std::string> cardVoices_;
};
