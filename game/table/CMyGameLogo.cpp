/*
 * Builds a logo layer once in init and afterwards only changes numbers and visibility on it. The
 * captions and both number labels hang on the strip sprite, so hiding the strip hides them
 * together while the logo stays. UpdateBaseScoreAdLaoHuaInfo relies on init having succeeded,
 * because it uses the tagged captions and the two retained labels without testing them.
 */
#include "game/table/CMyGameLogo.h"

#include "common/ui/NumberLabel.h"
#include "platform/engine/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr float kCaptionLeft = 30;
constexpr float kDigitsGap = 4;
constexpr float kDeclarationGap = 40;
constexpr float kDigitsDrop = 2;

NumberLabel* digits() {
    return NumberLabel::create("game_widgets.plist", "game_widgets.png", "game_info_num");
}

// The new label is retained before the old one is released, so setting the label already held
// cannot free it in between. Passing null just gives up the slot, as the destructor does.
void keep(NumberLabel*& slot, NumberLabel* digits) {
    if (digits) digits->retain();
    if (slot) slot->release();
    slot = digits;
}

// This is the right edge only for a node anchored at its left side, which place sets up, so call
// it after place.
float rightOf(const engine::Node* node) {
    return node->getPositionX() + node->getContentSize().width;
}

}  // namespace

CMyGameLogo* CMyGameLogo::create() {
    return engine::createDefault<CMyGameLogo>();
}

CMyGameLogo::~CMyGameLogo() {
    keep(jiChuFen_, nullptr);
    keep(mingAnDaFanBei_, nullptr);
}

void CMyGameLogo::setJiChuFen(NumberLabel* label) {
    keep(jiChuFen_, label);
}

void CMyGameLogo::setMingAnDaFanBei(NumberLabel* label) {
    keep(mingAnDaFanBei_, label);
}

bool CMyGameLogo::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_widgets.plist");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_btn.plist");
    auto* logo = engine::Sprite::createWithSpriteFrameName("game_logo.png");
    logo->setAnchorPoint(Vec2(0, 0));
    logo->setPosition(0, 0);
    addChild(logo);
    setContentSize(logo->getContentSize());
    auto* strip = engine::Sprite::createWithSpriteFrameName("game_logo_tiao.png");
    strip->setAnchorPoint(Vec2(0, 0));
    strip->setPosition(0, 0);
    addChild(strip, 0, kStripTag);
    float middle = strip->getContentSize().height / 2;
    auto place = [strip](engine::Node* item, float x, float y, int tag) {
        item->setAnchorPoint(Vec2(0, 0.5f));
        item->setPosition(x, y);
        strip->addChild(item, 0, tag);
    };
    auto* caption = engine::Sprite::createWithSpriteFrameName("game_info_jichufen.png");
    place(caption, kCaptionLeft, middle, kBaseCaptionTag);
    setJiChuFen(digits());
    jiChuFen_->setNumber(1);
    place(jiChuFen_, rightOf(caption) + kDigitsGap, middle - kDigitsDrop,
          engine::Node::kInvalidTag);
    // Positions are worked out once, while the base score shows 1. A later, longer number does not
    // move the captions and grows into this gap.
    float declarationX = rightOf(jiChuFen_) + kDeclarationGap;
    auto* open = engine::Sprite::createWithSpriteFrameName("game_info_mingda.png");
    place(open, declarationX, middle, kOpenCaptionTag);
    // Both captions stand at the same x because UpdateBaseScoreAdLaoHuaInfo shows one and hides
    // the other.
    auto* hidden = engine::Sprite::createWithSpriteFrameName("game_info_anda.png");
    place(hidden, declarationX, middle, kHiddenCaptionTag);
    setMingAnDaFanBei(digits());
    mingAnDaFanBei_->setNumber(1);
    place(mingAnDaFanBei_, rightOf(open) + kDigitsGap, middle - kDigitsDrop,
          engine::Node::kInvalidTag);
    HideAllChildren();
    return true;
}

void CMyGameLogo::HideAllChildren() {
    if (engine::Node* strip = getChildByTag(kStripTag)) strip->setVisible(false);
}

void CMyGameLogo::UpdateBaseScoreAdLaoHuaInfo(int score, bool open) {
    engine::Node* strip = getChildByTag(kStripTag);
    if (!strip) return;
    strip->getChildByTag(kOpenCaptionTag)->setVisible(open);
    strip->getChildByTag(kHiddenCaptionTag)->setVisible(!open);
    mingAnDaFanBei_->setNumber(open ? 2 : 1);
    mingAnDaFanBei_->setVisible(true);
    // With score 0 and open true, the open caption and the 2 are set but the strip is hidden, and
    // the base score keeps its former number.
    if (score < 1) return HideAllChildren();
    jiChuFen_->setNumber(score);
    strip->setVisible(true);
}
