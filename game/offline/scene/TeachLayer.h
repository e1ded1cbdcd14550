#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Layer.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Label;
class Sprite;
}  // namespace engine
class OnDialogDismissListener;

// The tutorial's teaching overlay: it darkens the screen, shows a hint bubble with a text by
// key and opens a spotlight on the one control or group of cards the player is to touch next.
// A touch inside the spotlight goes on to the table below; every other touch is swallowed.
// Its exit button tells the listener (the tutorial scene) with code 4.
//
// Main thread only.
class TeachLayer : public engine::Layer {
public:
    static constexpr int kTag = 75;  // in the tutorial scene, z kZ
    static constexpr int kZ = 1000;
    static constexpr int kTouchPriority = -10130;
    static constexpr int kExitPriority = -10131;
    static constexpr int kExitCode = 4;
    enum Tag {
        kBubbleTag = 0,
        kGirlTag = 1,
        kHintTag = 2,
        kExitTag = 3,
        kHandTag = 4,
        kShadeTag = 5
    };

    static TeachLayer* create(OnDialogDismissListener* listener);
    ~TeachLayer() override;
    bool init() override;
    void onExit() override;

    // The bubble with the text of prefix + n (m = -1) or prefix + n + "_" + m; a negative n
    // hides the bubble.
    void showTeachHint(const char* prefix, int n, int m);
    void hideTeachHint();
    // The spotlight on a rectangle (world coordinates) for the node; on the node's bounding
    // box (the cover sprite centred on it as stencil); or, with no node, closed: the shade,
    // the hand and the bubble hidden.
    void setClippingNode(engine::Node* node, engine::Rect world);
    void setClippingNode(engine::Node* node);

    bool touchBegan(const engine::Touch& touch) override;

    // --- what a test reads -------------------------------------------------------------------
    bool isSpotlightOpen() const { return target_ != nullptr; }
    engine::Node* spotlightTarget() const { return target_; }
    engine::Rect spotlight() const { return spotlight_; }
    // The bubble's text when the bubble shows, else empty.
    std::string hintText() const;
    bool isHandShown() const;

private:
    explicit TeachLayer(OnDialogDismissListener* listener) : listener_(listener) {}
    void buildBubble();
    void open(engine::Node* node, engine::Rect world, engine::Vec2 handAt);
    void exitPressed();

    OnDialogDismissListener* listener_;
    engine::ClippingNode* clip_ = nullptr;
    engine::LayerColor* shade_ = nullptr;
    engine::Node* stencil_ = nullptr;
    engine::Sprite* cover_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Node* target_ = nullptr;  // not retained: a node of the scene below
    engine::Rect spotlight_;
};
