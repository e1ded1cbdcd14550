/*
 * Turns a fixed table of frame ranges into cached animations. A load goes through the rows of the
 * asked file, spells out the frame names from each row's format and numbers, and adds what the
 * cache does not yet hold under the row's name. The first matching row gives the result, so the
 * order of rows within one file matters.
 */
#include "game/framework/AnimationFiles.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/AnimationCache.h"

namespace {

struct File {
    const char* file;
    const char* name;
    const char* frame;  // a format of the frame number
    int first, last;
    float delay;
};

constexpr File kFiles[] = {
    {"game_tg_animation.plist", "game_tg_animaion", "game_tg_%d.png", 1, 4, 0.2f},
    {"game_feiji_animation.plist", "game_feiji_animaion", "game_feiji%d.png", 0, 5, 1.0f / 6},
    {"game_bomb_animation.plist", "game_bomb_animaion", "game_bomb_%d.png", 0, 5, 0.1f},
    // The result dialog's outcome animations, one file for all six.
    {"game_result_animation.plist", "Result_Win_Zi_Animation", "result_win_zi_%d.png", 0, 3, 0.15f},
    {"game_result_animation.plist", "Result_Win_Pic_Animation", "result_win_pic_%d.png", 0, 3, 0.2f},
    {"game_result_animation.plist", "Result_Win_Bg_Animation", "result_win_bg_%d.png", 0, 3, 0.2f},
    {"game_result_animation.plist", "Result_Lose_Zi_Animation", "result_lose_zi_%d.png", 0, 3, 0.15f},
    {"game_result_animation.plist", "Result_Lose_YeZi_Animation", "result_lose_yezi_%d.png", 0, 5,
     0.2f},
    {"game_result_animation.plist", "Result_Ping_Zi_Animation", "result_ping_zi_%d.png", 0, 3, 0.15f},
};

}  // namespace

engine::Animation* AnimationFiles::load(const char* file) {
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    engine::Animation* first = nullptr;
    for (const File& entry : kFiles) {
        if (std::strcmp(entry.file, file) != 0) continue;
        if (!cache.animationByName(entry.name)) {
            std::vector<std::string> frames;
            // Both ends count: 1 to 4 with "game_tg_%d.png" gives four frames, game_tg_1.png to
            // game_tg_4.png.
            for (int i = entry.first; i <= entry.last; ++i) {
                char name[64];
                std::snprintf(name, sizeof name, entry.frame, i);
                frames.push_back(name);
            }
            cache.addAnimation(engine::Animation::create(frames, entry.delay), entry.name);
        }
        // Later rows of the file are still cached but leave the result alone: for the result
        // dialog's file it stays Result_Win_Zi_Animation.
        if (!first) first = cache.animationByName(entry.name);
    }
    if (!first) platform::log("AnimationFiles: no animation file %s", file);
    return first;
}
