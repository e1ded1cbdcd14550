/*
 * Renders the running scene off screen into a texture, writes it to a file and hands such a file
 * to the share SDK. save returns the path that share takes as its image, and an empty path means
 * there is no picture to share. logResult then turns the state of a share into a log line and a
 * hall event.
 */
#include "game/table/TableScreenShot.h"

#include "common/jni/JniUtils.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace TableScreenShot {

namespace {
constexpr int kStripZ = 100;
}

std::string folder() {
    std::string common = JniUtils_getCommonFilePath();
    return common.empty() ? engine::FileUtils::shared().getWritablePath() : common;
}

std::string save(engine::Node* holder) {
    engine::Director& director = engine::Director::shared();
    const engine::Size window = director.getWinSize();
    // A missing launcher picture gives no strip: the screenshot alone.
    engine::Sprite* launcher = engine::Sprite::createWithSpriteFrameName("ic_launcher.png");
    // The cast drops the fraction: a picture 320 high gives 213.5, so h is 213.
    const int h = launcher ? static_cast<int>(launcher->getContentSize().height * 854 / 1280) : 0;
    // Whole-number division again: 213 gives 106, so a window 720 high needs a texture 826 high.
    const float half = static_cast<float>(h / 2);
    engine::Scale9Sprite* strip =
        h > 0 ? engine::Scale9Sprite::createWithSpriteFrameName("ic_launcher.png",
                                                                engine::Rect(1, 1, 1232, 372))
              : nullptr;
    if (strip && holder) {
        strip->setPreferredSize(engine::Size(window.width, static_cast<float>(h)));
        // Anchored by its top left corner at height h, the strip spans 0 to h in the holder's
        // coordinates.
        strip->setAnchorPoint(engine::Vec2(0, 1));
        strip->setPosition(0, static_cast<float>(h));
        holder->addChild(strip, kStripZ);
    }
    engine::RenderTexture* texture = engine::RenderTexture::create(
        static_cast<unsigned>(window.width), static_cast<unsigned>(window.height + half));
    engine::Scene* running = director.getRunningScene();
    texture->begin();
    if (running) {
        // The scene is moved up by half only while it is visited, then put back at (0, 0); any
        // other position it had before is not restored.
        running->setPosition(0, half);
        texture->visit(running);
        running->setPosition(0, 0);
    }
    texture->end();
    // The strip remains a child of the holder, so it is hidden to keep it off the screen.
    if (strip) strip->setVisible(false);
    // The folder is joined without a separator, so its text must already end in one. The name is
    // fixed, so each save uses the same file.
    const std::string path = folder() + "screenshot.png";
    if (!texture->saveToFile(path)) {
        platform::log("TableScreenShot: %s was not written", path.c_str());
        return "";
    }
    return path;
}

void share(const std::string& path, share::ResultHandler handler) {
    share::ShareSDK::shared().shareContent(
        share::kWeChatTimeline,
        {{"title", StringUtils::getStringById("HLS_SHARE_TITLE")},
         {"content", StringUtils::getStringById("HLS_SHARE_WEIXINSESSION_CONTENT")},
         {"image", path},
         {"type", "1"}},
        std::move(handler));
}

void logResult(int state, const char* successEvent, const char* failureEvent) {
    if (state == share::kSuccess) {
        platform::log("分享成功");
        HallEvents::log(successEvent);
    } else if (state == share::kFail) {
        platform::log("分享失败");
        HallEvents::log(failureEvent);
    }
}

}  // namespace TableScreenShot
