/*
 * Builds and fills a player's card: captioned value rows, popularity stars and two prop buttons
 * with stock counters. init creates the nodes once with placeholder texts and gives them tags;
 * later changes find them again by tag through setText. update chooses the user and writes the
 * game figures, then calls updatePopulatityInfo, which can also run alone when popularity data
 * changes. That method also stores whether the own user has flowers and eggs, and a later press on
 * a prop button decides by these flags.
 */
#include "game/table/InfoPlane.h"

#include <cstdio>

#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/GamePropHelpClass.h"
#include "common/ui/StandardButton.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/table/CFlowerEggTipDialog.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/SpriteFrameCache.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr engine::Color3B kTitleColour{49, 254, 216};
constexpr engine::Color3B kRowColour{7, 78, 74};
constexpr int kToUtf8 = 1;
constexpr float kLeft = 12;
constexpr float kValueGap = 10;

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

// Copies the kept record over a zeroed one, so a user without data reads as level 0 with no
// flowers and no eggs, and callers need no null check.
_tagGetPopularityInfoQuibOK popularityOf(int userId) {
    _tagGetPopularityInfoQuibOK record{};
    if (const _tagGetPopularityInfoQuibOK* kept =
            GameData::sharedGameData()->GetPopularityInfo(userId)) {
        record = *kept;
    }
    return record;
}

}  // namespace

// init adds children and is virtual, so it runs on the finished object and not from the
// constructor.
InfoPlane* InfoPlane::create(QuibPlayerInfoDelegate* delegate) {
    auto* plane = new InfoPlane(delegate);
    return engine::finishCreate(plane, plane->init());
}

CGameWinApp* InfoPlane::getGameWinApp() {
    return CMyGameWinApp::sharedGpGameWinApp();
}

bool InfoPlane::init() {
    // The picture must already be in the frame cache. Without it init fails here, before a child
    // is added, as the layout below is measured from the picture's size.
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::shared().spriteFrameByName("game_playerinfo.png");
    if (!frame || !initWithSpriteFrame(frame)) return false;
    const Size size = getContentSize();
    // The sample name gives the label a height to place it by; update puts the real name in its
    // place.
    engine::Label* name = engine::Label::create("六个字名字", "Arial", 30);
    name->setColor(kTitleColour);
    name->setPosition(size.width / 2, size.height - name->getContentSize().height / 2 - 15);
    addChild(name, 0, kNameTag);

    // The rows lie 35 units apart, measured down from the card's top edge. Each passes its own
    // caption and value tag, and update later writes to the value tag.
    addRow("G_INFO_SCORE", kScoreCaptionTag, kScoreTag, 72);
    addRow("G_INFO_SL", kRateCaptionTag, kRateTag, 107);
    addRow("G_INFO_WIN", kWinCaptionTag, kWinTag, 142);
    addRow("G_INFO_LOST", kLossCaptionTag, kLossTag, 177);
    addRow("G_INFO_PING", kDrawCaptionTag, kDrawTag, 212);

    engine::Label* stars = engine::Label::create(text("G_INFO_SW"), "Arial", 24);
    stars->setColor(kTitleColour);
    stars->setAnchorPoint(Vec2(0, 0.5f));
    stars->setPosition(kLeft, size.height - 247 - stars->getContentSize().height / 2);
    addChild(stars, 0, kStarCaptionTag);
    float x = kLeft + stars->getContentSize().width + 4;
    // Five star backgrounds take tags 12 to 16, each starting 4 units after the one before. If the
    // frame is missing the row stops, but the card is still created.
    for (int tag = kFirstStarTag; tag <= kLastStarTag; ++tag) {
        engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("gameinfo_star_bg.png");
        if (!back) break;
        back->setAnchorPoint(Vec2(0, 0.5f));
        back->setPosition(x, stars->getPositionY());
        addChild(back, 0, tag);
        x += back->getContentSize().width + 4;
    }
    engine::Label* popularity =
        engine::Label::create(fillString("G_INFO_SWLV", {0, 0}), "Arial", 22);
    popularity->setColor(kTitleColour);
    popularity->setAnchorPoint(Vec2(0, 0.5f));
    popularity->setPosition(kLeft, size.height - 282 - popularity->getContentSize().height / 2);
    addChild(popularity, 0, kPopularityTag);
    engine::Label* hint = engine::Label::create("", "Arial", 24);
    hint->setColor(kRowColour);
    hint->setAnchorPoint(Vec2(0, 0.5f));
    // The hint has no text yet, so half its font size of 24 serves for centring instead of a
    // measured height.
    hint->setPosition(kLeft, size.height - 322 - 12);
    addChild(hint, 0, kPropHintTag);

    addPropButton(kFlowerTag, "prop_flower.png", 0, &InfoPlane::onClickedFlower);
    addPropButton(kEggTag, "prop_egg.png", 1.5f, &InfoPlane::onClickedEgg);
    return true;
}

// The offset is the distance from the card's top to the caption's top edge. Both labels are
// anchored at their left middle, so a longer value grows to the right and leaves the caption
// alone.
void InfoPlane::addRow(const char* key, int captionTag, int valueTag, float offset) {
    const float top = getContentSize().height - offset;
    engine::Label* caption = engine::Label::create(text(key), "Arial", 24);
    caption->setColor(kRowColour);
    caption->setAnchorPoint(Vec2(0, 0.5f));
    caption->setPosition(kLeft, top - caption->getContentSize().height / 2);
    addChild(caption, 0, captionTag);
    engine::Label* value = engine::Label::create(" ", "Arial", 24);
    value->setColor(kRowColour);
    value->setAnchorPoint(Vec2(0, 0.5f));
    // The caption's width is measured once, here: a caption 60 wide puts the value at 12 + 60 + 10
    // = 82. Changing the caption's text later would not move the value.
    value->setPosition(kLeft + caption->getContentSize().width + kValueGap,
                       caption->getPositionY());
    addChild(value, 0, valueTag);
}

// The button sits at its own width's half (the flower) or 1.5 widths further (the egg).
void InfoPlane::addPropButton(int tag, const char* picture, float shift,
                              void (InfoPlane::*action)(engine::Ref*, unsigned)) {
    engine::ControlButton* button =
        standardButtonWithTitle("game_flowreggbg.png", "game_flowreggbg.png", nullptr, this, action,
                                engine::ControlEvent::TouchUpInside, kButtonPriority);
    if (!button) return;
    button->setAdjustBackgroundImage(false);
    const Size size = button->getContentSize();
    button->setAnchorPoint(Vec2(0, 0.5f));
    // For a button 100 wide, the flower's left edge is at 50 and the egg's at 50 + 150 = 200,
    // which leaves a gap of 50 between them.
    button->setPosition(size.width / 2 + shift * size.width,
                        getContentSize().height - 342 - size.height / 2);
    addChild(button, 0, tag);
    engine::Sprite* prop = engine::Sprite::createWithSpriteFrameName(picture);
    // Without the prop picture or the counter's background the button stays and can be pressed; it
    // just has no counter, and setText then finds nothing to write to.
    if (!prop) return;
    prop->setPosition(size.width / 2, size.height / 2);
    // Each part is a child of the part before and has the next tag: flower button 21, picture 22,
    // background 23, count 24. setText walks down these steps, so the tags must stay consecutive
    // and match kFlowerCountTag and kEggCountTag.
    button->addChild(prop, 1, tag + 1);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("numbers_bg.png");
    if (!back) return;
    back->setAnchorPoint(Vec2(1, 0));
    back->setPosition(prop->getContentSize().width, 0);
    prop->addChild(back, 0, tag + 2);
    engine::Label* count = engine::Label::create("0", "Arial", 24);
    count->setColor(engine::Color3B{255, 255, 255});
    count->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(count, 0, tag + 3);
}

// Tries the card's own children first, then the path inside a prop button. A tag that leads to no
// label is ignored, so callers need not know whether a node was built.
void InfoPlane::setText(int tag, const std::string& value) {
    engine::Node* node = getChildByTag(tag);
    if (!node) {
        // The counts sit inside their buttons.
        const int button = tag == kFlowerCountTag ? kFlowerTag : kEggTag;
        engine::Node* at = getChildByTag(button);
        // For tag 24 this goes from button 21 through 22 and 23 to 24, and ends with null when a
        // step is missing. For a missing tag below the buttons' own the loop does not run, and the
        // button itself fails the label cast below.
        for (int inner = button + 1; at && inner <= tag; ++inner) at = at->getChildByTag(inner);
        node = at;
    }
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(value);
}

std::string InfoPlane::winRateText(int wins, int losses, int draws) {
    const int games = wins + losses + draws;
    // Draws count as games played, and the test keeps zero games from dividing. One win, one loss
    // and one draw give 0.33333, which becomes 33.338 after the added half step and prints as
    // 33.34%.
    const float rate = games < 1 ? 0.0f : static_cast<float>(wins) / games;
    char line[32];
    // In single precision, as the rate is kept: no games show 0.00.
    std::snprintf(line, sizeof line, "%.2f%%", static_cast<double>((rate + 0.00005f) * 100.0f));
    return line;
}

void InfoPlane::update(int userId, int value) {
    // Stored before the lookup, because updatePopulatityInfo and the prop buttons work from this
    // id and not from an argument.
    userId_ = userId;
    value_ = value;
    CGameWinApp* app = getGameWinApp();
    const _tagGAMEPLAYER* player = app->GetGamePlayerByUserID(userId);
    if (!player) {
        platform::log(" %d 's player is NULL", userId);
        for (int tag = kNameTag; tag <= kLossTag; ++tag) setText(tag, " ");
        return;
    }
    setText(kRateTag, winRateText(player->nWin, player->nLoss, player->nStandOff));
    setText(kWinTag, std::to_string(player->nWin));
    setText(kLossTag, std::to_string(player->nLoss));
    setText(kDrawTag, std::to_string(player->nStandOff));
    const std::string gbk = app->GetUserNameByID(userId);
    // The name's bytes are converted to UTF-8, the encoding the label is given; the length is
    // passed explicitly.
    setText(kNameTag, Charset::convert(kToUtf8, gbk.data(), static_cast<int>(gbk.size())));
    setText(kScoreTag, std::to_string(player->nScore));
    updatePopulatityInfo();
}

// Mixes two users: the stars and the level belong to the player on the card, the prop counts to
// the own user. It relies on the id that update stored.
void InfoPlane::updatePopulatityInfo() {
    const int ownId = getGameWinApp()->GetUserID();
    const bool own = userId_ == ownId;
    setText(kPropHintTag, text(own ? "G_INFO_PROP_IN_SELF" : "G_INFO_PROP_IN_OTHER"));
    const _tagGetPopularityInfoQuibOK shown = popularityOf(userId_);
    const int level = shown.nPopularity[1];
    CGamePropHelpClass::UpdateStarShow(this, level, kFirstStarTag, kLastStarTag + 2,
                                       "gameinfo_star_bg.png");
    // At the top level a fixed text replaces the line with the two numbers.
    if (CGamePropHelpClass::IsPopularityTopLevel(level)) {
        setText(kPopularityTag,
                text(own ? "G_INFO_SHENGWANG_TOPLEVEL" : "G_INFO_SHENGWANG_TOPLEVEL_OTHER"));
    } else {
        setText(kPopularityTag,
                fillString("G_INFO_SWLV", {shown.nPopularity[0], shown.nPopularity[2]}));
    }
    const _tagGetPopularityInfoQuibOK mine = popularityOf(ownId);
    // usePropButton reads these flags, not the counters or the kept record, so a change in stock
    // has no effect on a press until this method runs again.
    hasFlowers_ = mine.nFlowerCount > 0;
    hasEggs_ = mine.nEggCount > 0;
    setText(kFlowerCountTag, std::to_string(mine.nFlowerCount));
    setText(kEggCountTag, std::to_string(mine.nEggCount));
}

// The press sound comes first, so it is heard even when there is no delegate and nothing else
// follows.
void InfoPlane::usePropButton(enPROP_INDEX prop) {
    GameAudio::shareGameAudio()->playPressEffect();
    if (!delegate_) return;
    const int ownId = getGameWinApp()->GetUserID();
    // On the own card the delegate is called whatever the stock; the stock matters just for a
    // throw at another player.
    if (userId_ == ownId) {
        delegate_->OnUseProp(prop, ownId);
        return;
    }
    const bool stock = prop == PROP_FLOWER ? hasFlowers_ : hasEggs_;
    if (stock) {
        delegate_->QuibUseFlowerEgg(prop, userId_);
    } else if (getParent()) {
        if (CFlowerEggTipDialog* tip = CFlowerEggTipDialog::create(prop)) {
            getParent()->addChild(tip, kTipZ);
        }
    }
}

void InfoPlane::onClickedFlower(engine::Ref*, unsigned) {
    usePropButton(PROP_FLOWER);
}

void InfoPlane::onClickedEgg(engine::Ref*, unsigned) {
    usePropButton(PROP_EGG);
}

// Switches both the touch handling and the look: white leaves the pictures' colours as they are,
// 175 darkens them. A button that could not be built is skipped.
void InfoPlane::tintProps(bool enabled) {
    const engine::Color3B tint =
        enabled ? engine::Color3B{255, 255, 255} : engine::Color3B{175, 175, 175};
    for (int tag : {kFlowerTag, kEggTag}) {
        auto* button = dynamic_cast<engine::ControlButton*>(getChildByTag(tag));
        if (!button) continue;
        button->setEnabled(enabled);
        button->setColor(tint);
    }
}

void InfoPlane::SetDisableUseProp() {
    tintProps(false);
}

void InfoPlane::SetEnableUseProp() {
    tintProps(true);
}

bool InfoPlane::containsTouchLocation(const engine::Touch& touch) const {
    const Size size = getContentSize();
    const Vec2 at = convertToNodeSpaceAR(touch.getLocation());
    return engine::Rect(0, 0, size.width, size.height).containsPoint(at);
}
