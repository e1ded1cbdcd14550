#pragma once

#include <string>

#include "platform/engine/LayerColor.h"
#include "platform/share/ShareSDK.h"

class NumberLabel;

// The modal invitation to share the game on the WeChat timeline, online and offline: the
// player's winning streak with a matching encouragement, and two buttons, one sharing the
// game's logo with the download link, one a screenshot of the table. Each button works once;
// its share goes out 0.1 s after the press and the panel closes. Any touch elsewhere closes
// it too.
//
// The streak is the user default "<user id>_lianshengcount" that the tables keep at each
// result.
//
// Main thread only.
class CShareLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuPriority = -130;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kMenuTag = 2;
    static constexpr int kFriendButtonTag = 3;
    static constexpr int kScreenShotButtonTag = 4;
    static constexpr int kFirstLineTag = 5;   // the one text, or the text before the digits
    static constexpr int kSecondLineTag = 6;
    static constexpr int kDigitsTag = 7;
    static constexpr int kAfterTextTag = 8;
    static constexpr int kPlatform = share::kWeChatTimeline;

    // With the promotion flag the link carries the recommender id; with the no-streak flag the
    // streak is not read.
    static CShareLayer* create(bool promotion, bool noStreak);
    ~CShareLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    NumberLabel* getLianShengCount() const { return streakLabel_; }
    void setLianShengCount(NumberLabel* label);
    const std::string& getShareTitle() const { return title_; }
    // The number of the second line's key "G_SHARE_TIP2_%d" for a streak.
    static int secondLineIndex(int streak);
    // The logo's file and the screenshot's file.
    static std::string logoPath();
    const std::string& getScreenShotPath() const { return screenShotPath_; }

    void menuShareFriendareaCallback(engine::Ref* sender);
    void menuShareWxScreenShot(engine::Ref* sender);
    void popWeixiTimeline(float dt);
    void startScreenShot(float dt);
    void ShareToWX();
    static void shareLayerWeixinTimelineShareResultHandler(int state, int platform,
                                                           const share::Content& user,
                                                           const share::Content& error);
    static void shareLayerWeixinSessionShareResultHandler(int state, int platform,
                                                          const share::Content& user,
                                                          const share::Content& error);

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

private:
    CShareLayer(bool promotion, bool noStreak) : promotion_(promotion), noStreak_(noStreak) {}
    using engine::LayerColor::init;
    void addLines(engine::Node* background);
    void addButtons(engine::Node* background);
    void close();

    NumberLabel* streakLabel_ = nullptr;  // retained
    std::string title_;
    bool promotion_;
    bool noStreak_;
    std::string screenShotPath_;
};
