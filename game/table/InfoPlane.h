#pragma once

#include "game/table/TableDelegates.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

class CGameWinApp;
namespace engine {
class ControlButton;
}

// The card a tapped seat opens, online and offline: the player's name, score, win rate,
// wins, losses and draws, the popularity level with its stars, and the flower and egg
// buttons with the own user's stock. A prop button on another player's card throws the prop
// at that player through the delegate (or, without stock, shows how to get some); on the own
// card it offers to use the prop.
//
// Main thread only.
class InfoPlane : public engine::Sprite {
public:
    enum Tag {
        kRateCaptionTag = 0,
        kScoreCaptionTag = 1,
        kWinCaptionTag = 2,
        kLossCaptionTag = 3,
        kNameTag = 4,
        kRateTag = 5,
        kWinTag = 6,
        kScoreTag = 7,
        kLossTag = 8,
        kDrawCaptionTag = 9,
        kDrawTag = 10,
        kStarCaptionTag = 11,
        kFirstStarTag = 12,
        kLastStarTag = 16,
        kPopularityTag = 19,
        kPropHintTag = 20,
        kFlowerTag = 21,
        kFlowerCountTag = 24,
        kEggTag = 25,
        kEggCountTag = 28,
    };
    static constexpr int kTipZ = 1004;
    static constexpr int kButtonPriority = -127;

    static InfoPlane* create(QuibPlayerInfoDelegate* delegate);
    bool init() override;

    CGameWinApp* getGameWinApp();
    void update(int userId, int value);
    int getUserId() const { return userId_; }
    void updatePopulatityInfo();
    void onClickedFlower(engine::Ref* sender, unsigned event);
    void onClickedEgg(engine::Ref* sender, unsigned event);
    void SetDisableUseProp();
    void SetEnableUseProp();
    bool containsTouchLocation(const engine::Touch& touch) const;
    // "%.2f%%" of the win rate, rounded up by half a hundredth of a percent.
    static std::string winRateText(int wins, int losses, int draws);

private:
    explicit InfoPlane(QuibPlayerInfoDelegate* delegate) : delegate_(delegate) {}
    void addRow(const char* key, int captionTag, int valueTag, float offset);
    void addPropButton(int tag, const char* picture, float x,
                       void (InfoPlane::*action)(engine::Ref*, unsigned));
    void setText(int tag, const std::string& text);
    void usePropButton(enPROP_INDEX prop);
    void tintProps(bool enabled);

    int value_ = 0;  // given to update, not read here
    QuibPlayerInfoDelegate* delegate_ = nullptr;
    int userId_ = -1;
    bool hasFlowers_ = false;
    bool hasEggs_ = false;
};
