#pragma once

#include "platform/engine/Layer.h"

class NumberLabel;

// The game's logo on the table cloth with, under it during a hand, the table's base score and
// the multiplier of the bao declaration (2 open, 1 hidden). The strip is child 0 of the layer;
// in it the base-score caption is child 1, the open and hidden captions children 3 and 4.
//
// Main thread only.
class CMyGameLogo : public engine::Layer {
public:
    static constexpr int kStripTag = 0;
    static constexpr int kBaseCaptionTag = 1;
    static constexpr int kOpenCaptionTag = 3;
    static constexpr int kHiddenCaptionTag = 4;

    static CMyGameLogo* create();
    ~CMyGameLogo() override;
    bool init() override;

    // A score below 1 hides the strip whatever the declaration.
    void UpdateBaseScoreAdLaoHuaInfo(int score, bool open);
    void HideAllChildren();

    NumberLabel* getJiChuFen() const { return jiChuFen_; }
    void setJiChuFen(NumberLabel* digits);
    NumberLabel* getMingAnDaFanBei() const { return mingAnDaFanBei_; }
    void setMingAnDaFanBei(NumberLabel* digits);

private:
    NumberLabel* jiChuFen_ = nullptr;        // retained
    NumberLabel* mingAnDaFanBei_ = nullptr;  // retained
};
