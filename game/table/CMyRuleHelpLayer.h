#pragma once

#include "platform/engine/Layer.h"

class CGameRuleManager;
class OnDialogDismissListener;

// The rules of the room's variant over the table, online and offline: a title and numbered
// sections (a subtitle and its text), all read from the string table under the keys the
// rule manager names ("<key>_<i>" for section i). Each section is laid out by its mode: 1 the
// text on the subtitle's line, 2 the text beside the subtitle, otherwise under it. A drag
// that began on the board scrolls the sections within their length. A touch that began off
// the board closes the panel; so does its close button. The offline table also shows a button
// that asks the listener to start the tutorial (code 3).
//
// Main thread only.
class CMyRuleHelpLayer : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 100;
    static constexpr int kTitleTag = 101;
    static constexpr int kMenuTag = 102;
    static constexpr int kCloseTag = 103;
    static constexpr int kTutorialTag = 104;
    static constexpr int kTouchPriority = -19998;
    static constexpr int kMenuPriority = -19999;
    static constexpr float kTextWidth = 650;
    static constexpr int kStartTutorial = 3;

    // Null without a rule manager or when the panel cannot be made. Neither is owned.
    static CMyRuleHelpLayer* create(OnDialogDismissListener* listener, CGameRuleManager* rules,
                                    bool showTutorialButton);
    bool init() override;
    // Stands the shown board in the middle of the screen, the given points low.
    void placeOverTable(float below);

    void menuCloseCallback(engine::Ref* sender);
    void menuGoToXsYdCallback(engine::Ref* sender);
    // How far the sections are scrolled up, 0 to their overflow.
    float getScroll() const { return scroll_; }
    int getSectionCount() const { return sections_; }

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

private:
    CMyRuleHelpLayer(OnDialogDismissListener* listener, CGameRuleManager* rules, bool tutorial)
        : rules_(rules), showTutorial_(tutorial), listener_(listener) {}
    void CreateRuleText();
    void close();

    CGameRuleManager* rules_;
    bool touchInside_ = false;
    engine::Vec2 lastTouch_;
    bool showTutorial_;
    OnDialogDismissListener* listener_;
    int sections_ = 0;
    float scroll_ = 0;
    float overflow_ = 0;  // how far the last text reaches below the board's lower margin
};
