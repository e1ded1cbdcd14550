/*
 * Checks which sound file the game audio picks for a throw, an event or the music, by reading back
 * the paths and the music that the shared audio player recorded. A throw's path is built from the
 * sex, the voice language and the cards, and a beating throw goes through its own method with its
 * own set of voices. The audio object, player, settings and user defaults are shared by the whole
 * process, so the fixture resets them around each test. The remaining tests cover muting,
 * out-of-range card counts, the saved language and the unloading of voices.
 */
#include "game/framework/GameAudio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "common/session/GameData.h"
#include "platform/base/Clock.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/game/framework/FrameworkTest.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using engine::AudioPlayer;
using frameworktest::card;
using frameworktest::unit;

constexpr int kMale = 0, kFemale = 1;
// Suit 2 times 13 plus rank index 10 less 1 gives 35, the same id as card(10, 2).
constexpr int kGuard = 2 * 13 + 9;  // the jack of hearts

// A private store for the user defaults, a fresh player and game audio, a fixed clock.
class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before the defaults are reset, so that the store the tests use lies in
        // the temporary folder and not in a real one.
        engine::FileUtils::shared().setWritablePath(folder.path());
        engine::UserDefault::reset();
        AudioPlayer::shared().reset();
        // These settings are static and TearDown leaves them alone; the muting test ends with
        // saveEnergine still on, which would silence the tests after it.
        AudioEngine::setData = AudioEngine::SetData();
        GameAudio::purgeGameAudio();
        GameData::purgeGameData();
        platform::Clock::setFixed(1798000000);
    }
    void TearDown() override {
        // The audio goes first because purging it saves the language into the user defaults, which
        // must still point at the temporary folder then.
        GameAudio::purgeGameAudio();
        GameData::purgeGameData();
        AudioPlayer::shared().reset();
        engine::UserDefault::reset();
        engine::FileUtils::reset();
        platform::Clock::useSystem();
    }
    std::string lastPlayed() const {
        const auto& played = AudioPlayer::shared().getPlayedEffects();
        return played.empty() ? "" : played.back();
    }

    enginetest::TempFolder folder;
};

// One throw and the voices allowed for it. Where several variants exist the test accepts each of
// them, since it does not fix which one is picked.
struct VoiceCase {
    const char* what;
    _tagUNITE_TYPE unit;
    int sex;
    int language;
    bool beating;
    bool announce;
    std::set<std::string> paths;  // the voice is one of these, below "sound/android/"
};

// The number in a single's file name is the rank index plus one: queen 11 gives 12, ace 13 gives
// 14, big joker 15 gives 16. Special voices come before it: the guard card has its own, and card
// 215 has one only when announced, otherwise sounding like another big joker. For beating throws,
// a lone two and a pair of small jokers keep named voices, while the other beating rows expect one
// of the "big" ones.
TEST_F(GameAudioTest, EachThrowHasItsVoice) {
    // Even single cards are passed as this type. The last row uses another type to show that it
    // yields an empty file name.
    const int G = UNITE_TYPE_COUPLE;  // the game's one kind of unit
    // clang-format off
    const VoiceCase cases[] = {
        {"guard card, female Mandarin", unit(G, 8, {kGuard}), kFemale, 1, false, true,
         {"FemaleSound/putong/throwbaopai_0", "FemaleSound/putong/throwbaopai_1"}},
        {"guard card, male dialect", unit(G, 8, {kGuard}), kMale, 0, false, true,
         {"MaleSound/fangyan/throwbaopai"}},
        {"single big joker lead, male", unit(G, 22, {card(15)}), kMale, 0, false, true,
         {"MaleSound/fangyan/single/16"}},
        {"single big joker lead, female dialect", unit(G, 22, {card(15, 0, 2)}), kFemale, 0, false,
         true, {"FemaleSound/fangyan/single/16_0", "FemaleSound/fangyan/single/16_1"}},
        {"single big joker lead, female Mandarin", unit(G, 22, {card(15)}), kFemale, 1, false, true,
         {"FemaleSound/putong/single/16"}},
        {"single big joker beating", unit(G, 22, {card(15)}), kMale, 1, true, true,
         {"MaleSound/putong/big_0", "MaleSound/putong/big_1", "MaleSound/putong/big_2"}},
        {"pair of big jokers lead", unit(G, 22, {card(15), card(15, 0, 1)}), kMale, 1, false, true,
         {"MaleSound/putong/bringbigking"}},
        {"pair of small jokers beating", unit(G, 21, {card(14), card(14, 0, 3)}), kFemale, 0, true,
         true, {"FemaleSound/fangyan/bringsmallking"}},
        {"single two beating", unit(G, 20, {card(1, 3)}), kMale, 0, true, true,
         {"MaleSound/fangyan/bringtwo"}},
        {"single two lead", unit(G, 20, {card(1, 3)}), kMale, 0, false, true,
         {"MaleSound/fangyan/single/2"}},
        {"pair of twos beating", unit(G, 20, {card(1, 3), card(1, 2)}), kMale, 0, true, true,
         {"MaleSound/fangyan/big_0", "MaleSound/fangyan/big_1", "MaleSound/fangyan/big_2"}},
        {"queen, male Mandarin", unit(G, 11, {card(11, 1)}), kMale, 1, false, true,
         {"MaleSound/putong/single/12_0", "MaleSound/putong/single/12_1"}},
        {"queen, female", unit(G, 11, {card(11, 1)}), kFemale, 0, false, true,
         {"FemaleSound/fangyan/single/12"}},
        {"ace, female dialect", unit(G, 13, {card(13, 1)}), kFemale, 0, false, true,
         {"FemaleSound/fangyan/single/14_0", "FemaleSound/fangyan/single/14_1"}},
        {"four nines", unit(G, 8, {card(8), card(8, 1), card(8, 2), card(8, 3)}), kFemale, 1, false,
         true, {"FemaleSound/putong/4zhang"}},
        {"the king's card announced", unit(G, 22, {215}), kMale, 0, false, true,
         {"MaleSound/fangyan/throwhuangpai"}},
        {"the king's card unannounced", unit(G, 22, {215}), kMale, 0, false, false,
         {"MaleSound/fangyan/single/16"}},
        {"the king's card unannounced, beating", unit(G, 22, {215, card(9)}), kMale, 0, true, false,
         {"MaleSound/fangyan/big_0", "MaleSound/fangyan/big_1", "MaleSound/fangyan/big_2"}},
        {"not the game's unit: no name", unit(UNITE_TYPE_SINGLE, 5, {card(5)}), kMale, 0, false, true,
         {"MaleSound/fangyan/"}},
    };
    // clang-format on
    GameAudio* audio = GameAudio::shareGameAudio();
    for (const VoiceCase& c : cases) {
        // Set for each row because the audio object is shared and would keep the previous row's
        // language; 0 is the fangyan folder and 1 the putong folder.
        audio->setLanguage(c.language);
        unsigned id = c.beating ? audio->playeBiggerEffect(c.unit, c.sex, kGuard, c.announce)
                                : audio->playEffect(c.unit, c.sex, kGuard, c.announce);
        // Id 0 is what a muted call returns, so a nonzero id shows that the player was reached,
        // even for the row without a name.
        EXPECT_NE(id, 0u) << c.what;
        std::string path = lastPlayed();
        // The substr calls further down cut at fixed offsets, so the prefix and the ending are
        // asserted first. An empty path stops here, before size() - 4 could wrap around.
        ASSERT_EQ(path.substr(0, 14), "sound/android/") << c.what;
        ASSERT_EQ(path.substr(path.size() - 4), ".ogg") << c.what;
        // Strips 14 characters in front and 4 behind, 18 together:
        // "sound/android/FemaleSound/putong/4zhang.ogg" has 43, leaving the 25 of
        // "FemaleSound/putong/4zhang".
        EXPECT_EQ(c.paths.count(path.substr(14, path.size() - 18)), 1u) << c.what << ": " << path;
    }
}

TEST_F(GameAudioTest, CountsFromAPeerAreBoundedBeforeTheyIndexTheCards) {
    GameAudio* audio = GameAudio::shareGameAudio();
    _tagUNITE_TYPE hostile = unit(UNITE_TYPE_COUPLE, 8, {card(8), card(8, 1)});
    // Only the count is changed; the two cards stay in place. Both a huge and a negative count
    // must give no name, without the cards being read at such an index.
    hostile.count = 1 << 30;
    EXPECT_EQ(audio->getTeShuPaiSoundName(hostile, kMale, kGuard, false, true), "");
    hostile.count = -4;
    EXPECT_EQ(audio->getTeShuPaiSoundName(hostile, kMale, kGuard, false, true), "");
    // The count is still -4 here. Playing goes on with the empty name, which leaves a bare ".ogg"
    // in the folder of the default language.
    audio->playEffect(hostile, kMale, kGuard, true);
    EXPECT_EQ(lastPlayed(), "sound/android/MaleSound/fangyan/.ogg");
}

TEST_F(GameAudioTest, SilenceAndEnergySavingMuteEveryVoice) {
    GameAudio* audio = GameAudio::shareGameAudio();
    for (int mode : {0, 1}) {
        // Exactly one switch is on in each round, so each is shown to mute on its own.
        AudioEngine::setData.silenceMode = mode == 0;
        AudioEngine::setData.saveEnergine = mode == 1;
        _tagUNITE_TYPE single = unit(UNITE_TYPE_COUPLE, 5, {card(5)});
        EXPECT_EQ(audio->playEffect(single, kMale, kGuard, true), 0u);
        EXPECT_EQ(audio->playeBiggerEffect(single, kMale, kGuard, true), 0u);
        EXPECT_EQ(audio->playEffect("Snd_pu", kMale, false), 0u);
        audio->startBackgroundMusic();
        audio->startBaoZiMusic();
    }
    // Checked after both rounds: the player's record adds up, so a single sound from either round
    // would show.
    EXPECT_TRUE(AudioPlayer::shared().getPlayedEffects().empty());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(GameAudioTest, EventVoicesAndMusic) {
    GameAudio* audio = GameAudio::shareGameAudio();
    audio->setLanguage(GameAudio::kMandarin);
    audio->playEffect("Snd_pu", kFemale, false);
    EXPECT_EQ(lastPlayed(), "sound/android/FemaleSound/putong/Snd_pu.ogg");
    // With kNoVoiceFolder in place of a sex, both the sex and the language folder drop out of the
    // path.
    audio->playEffect("Snd_pu", GameAudio::kNoVoiceFolder, true);
    EXPECT_EQ(lastPlayed(), "sound/android/Snd_pu.ogg");

    audio->startBaoZiMusic();
    EXPECT_EQ(AudioPlayer::shared().getBackgroundMusic(), "sound/Sound_baozi.mp3");
    EXPECT_FALSE(AudioPlayer::shared().isBackgroundMusicLooping());
    audio->startBackgroundMusic();  // music plays already: nothing changes
    EXPECT_EQ(AudioPlayer::shared().getBackgroundMusic(), "sound/Sound_baozi.mp3");
    // The music has to be stopped first, or the next start would be ignored like the one above.
    AudioPlayer::shared().stopBackgroundMusic(true);
    audio->startBackgroundMusic();
    EXPECT_EQ(AudioPlayer::shared().getBackgroundMusic(), "sound/BG.mp3");
    EXPECT_TRUE(AudioPlayer::shared().isBackgroundMusicLooping());
    // The same rule the other way round: the looping background music is not replaced either.
    audio->startBaoZiMusic();
    EXPECT_EQ(AudioPlayer::shared().getBackgroundMusic(), "sound/BG.mp3");
}

TEST_F(GameAudioTest, TheVoiceLanguageIsStoredUnlessTheMandarinSoundsAreRemoved) {
    GameAudio::shareGameAudio()->setLanguage(GameAudio::kMandarin);
    // The purge is what writes the language, so the store is read only after it, and the next
    // shareGameAudio has to load the value again.
    GameAudio::purgeGameAudio();  // saves
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("yuyin", 0), 1);
    EXPECT_EQ(GameAudio::shareGameAudio()->getLanguage(), GameAudio::kMandarin);
    // Drops the object that holds Mandarin, so that the one created after the configuration is
    // loaded has to decide anew.
    GameAudio::purgeGameAudio();

    enginetest::TempFolder resources;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // loadConfigure reads it.
    std::ofstream(resources.path() + "mconfig.json")
        << R"({"mconfig": {"appversioninfo": {"isDeleteSoundPuTong": 1}}})";
    engine::FileUtils::shared().setResourceRoot(resources.path());
    GameData::sharedGameData()->getConfig().loadConfigure();
    GameAudio* audio = GameAudio::shareGameAudio();
    // The store still holds 1 from the first half, so the dialect here comes from the
    // configuration overruling the saved choice.
    EXPECT_EQ(audio->getLanguage(), GameAudio::kDialect);
    // Plays a pair as well, to show that the path follows the language and not just the getter.
    audio->playEffect(unit(UNITE_TYPE_COUPLE, 4, {card(4), card(4, 1)}), kFemale, kGuard, true);
    EXPECT_EQ(lastPlayed(), "sound/android/FemaleSound/fangyan/2zhang.ogg");
}

TEST_F(GameAudioTest, UnloadingLetsGoOfTheCardVoicesPlayedSinceTheLastUnload) {
    GameAudio* audio = GameAudio::shareGameAudio();
    // One card voice through each of the two throw methods, then an event voice by name; the
    // unload must find the first two and leave the third.
    audio->playEffect(unit(UNITE_TYPE_COUPLE, 4, {card(4), card(4, 1)}), kMale, kGuard, true);
    audio->playeBiggerEffect(unit(UNITE_TYPE_COUPLE, 20, {card(1)}), kFemale, kGuard, true);
    audio->playEffect("Snd_pu", kMale, false);
    const std::string pair = "sound/android/MaleSound/fangyan/2zhang.ogg";
    const std::string two = "sound/android/FemaleSound/fangyan/bringtwo.ogg";
    const std::string event = "sound/android/MaleSound/fangyan/Snd_pu.ogg";
    AudioPlayer& player = AudioPlayer::shared();
    // Without this, the checks after the unload would also pass if the voices had never been
    // loaded.
    ASSERT_TRUE(player.isEffectLoaded(pair) && player.isEffectLoaded(two));
    audio->unloadCardEffect();
    EXPECT_FALSE(player.isEffectLoaded(pair));
    EXPECT_FALSE(player.isEffectLoaded(two));
    EXPECT_TRUE(player.isEffectLoaded(event));  // not a card voice
}

}  // namespace
