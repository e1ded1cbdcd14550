#pragma once

#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

// The plate of one seat: a head frame with the player's head picture (a woman's for a
// non-zero sex), the name under it, cut to the width of a six-character name with an
// ellipsis after a longer one, and an identity badge that takes the head picture's place with
// a card-flip (0.3 s narrowing, 0.3 s widening).
//
// Main thread only.
class CPlayerPlane : public engine::Layer {
public:
    static constexpr int kFrameTag = 0;
    static constexpr int kHeadTag = 1;  // in the frame
    static constexpr int kNameTag = 2;
    static constexpr int kBadgeTag = 3;  // in the frame
    static constexpr float kFontSize = 20;
    static constexpr float kFlipSeconds = 0.3f;
    // The name that sets the width of the name box.
    static constexpr const char* kSampleName = "六个字的名字";

    static CPlayerPlane* create(const std::string& name, int value, int sex);
    bool init() override;

    virtual void updateplayer_(const std::string& name, int sex, int value);
    virtual void clearplayer_();
    virtual void initPlayer(const std::string& name, int value, int sex);
    virtual bool containsTouchLocation(const engine::Touch& touch) const;

    void showIdentity(const std::string& frame, const std::string& unused = std::string());
    void hideIdentity();
    void identityCallback(engine::Node* node, void* target);

    engine::Sprite* getHead() const;
    engine::Sprite* getBadge() const { return badge_; }
    engine::Label* getNameLabel() const;
    engine::Label* getEllipsis() const { return ellipsis_; }

private:
    static const char* headFrame(int sex) { return sex ? "game_woman.png" : "game_man.png"; }

    int value_ = 0;  // given at creation, not read by the plate
    int sex_ = 1;
    engine::Sprite* badge_ = nullptr;    // a child of the frame, made on first show
    engine::Label* ellipsis_ = nullptr;  // a child
};
