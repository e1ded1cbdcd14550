#pragma once

#include "Classes/hall/scenes/HallShare.h"
#include "common/ui/DialogBase.h"

#include <string>

namespace engine {
class Menu;
}

// The lobby's invitation dialog: the QR code of the game's download page, a short text, and
// buttons that share an invitation to a WeChat chat, the WeChat timeline, and SMS or Sina
// Weibo (by the configuration's switch). A share starts at most every 1.5 s.
//
// Main thread only.
class ErweimaDialog : public DialogBase {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kQrTag = 2;
    static constexpr int kMenuTag = 3;
    // The buttons in the menu.
    static constexpr int kWeChatTag = 11;
    static constexpr int kTimelineTag = 12;
    static constexpr int kSmsTag = 13;
    static constexpr int kWeiboTag = 14;
    static constexpr float kStepDelay = 0.1f;
    static constexpr float kRecovery = 1.5f;
    static constexpr int kQrLimit = 1024;  // the largest side of a QR picture taken

    static ErweimaDialog* create();

    void onSharebyWeixinSession(engine::Ref* sender);
    void onSharebyWeixinTimeline(engine::Ref* sender);
    void onSharebySMS(engine::Ref* sender);
    void onSharebySinaWeibo(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void keyBackClicked() override { menuCloseCallback(nullptr); }
    void popWeixinSession(float);
    void popWeixinTimeline(float);
    void popSMS(float);
    void popSinaWeibo(float);
    void shareRecovery(float);
    bool shareAllowed() const { return allowed_; }
    void onExit() override;

    // The download link: the download page, with the recommender's own under the promoter.
    static std::string downloadLink();
    // The QR picture shown: the promoter's file when it is a PNG within the limits, else the
    // packaged one.
    static std::string qrPicture();
    // Whether a file is a PNG whose sides lie within 1..kQrLimit.
    static bool usableQrFile(const std::string& path);
    // The share picture of a packaged picture, made once in the shared folder (the writable
    // folder when there is none); its path, empty when it cannot be made.
    static std::string sharePicture(const char* picture, const char* suffix);
    // One of the counted invitation titles, at random.
    static std::string invitationTitle();

private:
    ErweimaDialog() = default;
    bool init() override;
    bool buildButtons(engine::Node* background);
    void startShare(void (ErweimaDialog::*step)(float));
    void share(int platform, hallshare::Content content, int success, int failure);

    bool allowed_ = true;
};
