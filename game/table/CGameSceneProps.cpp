// The online table's props: throwing a flower or an egg from the information card, the prop
// flying between the seats, the popularity level effects, the prop-received effect and the
// refreshes of the seats' popularity. The notices come on the game connection (the receiver
// keeps the session's popularity records before it calls the scene).
#include <algorithm>
#include <cstring>

#include "common/kit/PayloadReader.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/InfoPlane.h"
#include "game/table/PopularityNotice.h"
#include "game/table/TableHelpers.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

// Handles both directions of a prop throw at the table. A throw from the information card is
// checked, packed into a fixed record and sent on the game connection; nothing flies until the
// server's notice comes back. NTF_UsePropOK then turns user ids into chairs and starts the flight,
// which ends in the level effects at the two seats. Popularity values are not taken from the
// notices: these only say whose seat to refresh, and the values come from GameData. Chair numbers
// are turned into drawn seat indexes before a panel is looked up, and picture sheets are loaded
// before a sprite is made from them.
constexpr int kSeats = 5;
constexpr int kUsePropBytes = 76;
constexpr int kHardIdBytes = 32;
constexpr int kLevelUp = 1;
constexpr int kLevelDown = 2;
constexpr int kEffectVoice = 2;
constexpr int kAnimationFrames = 4;
constexpr float kAnimationFrameSeconds = 0.12f;

// Any other value is dropped before sending, so only these two props can go into a request.
bool isProp(int prop) { return prop == PROP_FLOWER || prop == PROP_EGG; }

// Any other value, 0 included, means the level stayed as it was and no effect is due.
bool isLevelChange(int change) { return change == kLevelUp || change == kLevelDown; }

// A prop animation of our picture set: frames "<name>0.png" ... "<name>3.png".
engine::Animation* propAnimation(const std::string& name) {
    // Four frames of 0.12 s make one pass last 0.48 s, which sets when the steps queued after it
    // begin.
    return frameAnimation(name, name, kAnimationFrames, kAnimationFrameSeconds);
}

// Starts on the animation's frame 0, so the right picture stands there before the animation runs.
// The frame is found by name, so its sheet must be loaded first; callers test the result for null.
engine::Sprite* propSprite(const std::string& animation) {
    return engine::Sprite::createWithSpriteFrameName(animation + "0.png");
}

// The heap record handed to the delayed level effect, freed by it.
struct LevelChange {
    // The table's chair number, not the drawn seat index; levelEffect converts it when the effect
    // is shown.
    int chair;
    // kLevelUp or kLevelDown; with any other value the record is freed and nothing is drawn.
    int change;
};

// Must run before propSprite or propAnimation, since both look their frames up by name.
void loadSheets() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("PopularityEggAnimation.plist");
    frames.addSpriteFramesWithFile("Popularity_Animation.plist");
}

}  // namespace

// --- throwing -------------------------------------------------------------------------------------

void CGameScene::OnUseProp(enPROP_INDEX prop, int userId) {
    OPE_HideInfoPlane();
    if (!isProp(prop)) return;
    // Throwing at oneself is refused here with a message that depends on the prop;
    // QuibUseFlowerEgg refuses it too, but silently.
    if (userId == GetGameWinApp()->GetUserID()) {
        const char* key = prop == PROP_EGG ? "G_INFO_EGG_SENDTOSELF" : "G_INFO_FLOWER_SENDTOSELF";
        Toast::show(StringUtils::getStringById(key), 2, this);
        return;
    }
    QuibUseFlowerEgg(prop, userId);
}

// Sends the throw and draws nothing itself. The checks of OnUseProp are repeated because this
// method can also be called directly.
void CGameScene::QuibUseFlowerEgg(enPROP_INDEX prop, int userId) {
    OPE_HideInfoPlane();
    CGameWinApp* app = GetGameWinApp();
    if (!isProp(prop) || userId == app->GetUserID()) return;
    if (infoPlane_) {
        // The prop buttons stay disabled until the timer calls SetEnableUseProp, which limits how
        // fast throws can follow one another. The timer runs whether or not the send below
        // succeeds.
        infoPlane_->SetDisableUseProp();
        scheduleOnce(&CGameScene::SetEnableUseProp, kPropButtonsSeconds);
    }
    // Zeroed first because the fields do not fill it: four words take bytes 0 to 15, the hard id
    // bytes 16 to 47, and the last 28 of the 76 bytes go out as zeros.
    char record[kUsePropBytes] = {};
    const int32_t words[] = {app->GetGameID(), app->GetUserID(), userId, prop};
    std::memcpy(record, words, sizeof words);
    // One byte longer than the field, so a full 32-character id still has its terminator here;
    // only the 32 bytes are copied into the record.
    char hardId[kHardIdBytes + 1] = {};
    GameData::sharedGameData()->getHardId(hardId);
    std::memcpy(record + sizeof words, hardId, kHardIdBytes);
    // The cast gives null when there is no connection or it is of another type. Both cases end in
    // the same busy message as a request that returns 0.
    auto* request = dynamic_cast<CMyRequest*>(getGameConnect());
    if (!request || request->GR_UserProp(record) == 0) {
        Toast::show(StringUtils::getStringById("G_INFO_PROP_SEVETRBUSY"), 2, this);
    }
}

void CGameScene::SetEnableUseProp(float) {
    // The card is tested again because it may have gone between the throw and this timer.
    if (infoPlane_) infoPlane_->SetEnableUseProp();
}

// --- a prop was used --------------------------------------------------------------------------------

// +0 sender, +4 prop, +24 the sender's level change, +28 target, +44 the target's. The
// receiver checks 44 bytes, the target's values: a record that ends there has no target
// change (read as 0), rather than one read past its end.
void CGameScene::NTF_UsePropOK(const char* record, int length) {
    if (!record) return;
    const PayloadReader reader(record, length);
    CGameWinApp* app = GetGameWinApp();
    const int sender = reader.word(0), target = reader.word(28);
    const int senderChange = reader.word(24), targetChange = reader.word(44);
    // A negative chair means that user does not sit at this table; the branches below depend on
    // it.
    const int s = app->GetChairNOByUserID(sender), t = app->GetChairNOByUserID(target);
    // Used when only one of the two players is seated: no flight is possible, so the effect is
    // shown at once instead of after the landing.
    auto levelEffect = [this](int chair, int change) {
        if (change == kLevelDown) ShowPopularityLevelDownAni(chair);
        else if (change == kLevelUp) ShowPopularityLevelUpAni(chair);
    };
    if (s < 0) {
        if (t >= 0) levelEffect(t, targetChange);
        return;
    }
    if (t < 0) return levelEffect(s, senderChange);
    OPE_HideInfoPlane();
    // With both seated, the level changes travel with the flight so that their effects wait until
    // the prop has landed. The seats' popularity is refreshed right away below, before the flight
    // is over.
    ShowPopularityAni(reader.word(4), s, t, senderChange, targetChange);
    if (isLevelChange(senderChange)) UpdatePopularityInfo(sender);
    if (isLevelChange(targetChange)) UpdatePopularityInfo(target);
}

void CGameScene::ShowPopularityAni(int prop, int fromChair, int toChair, int fromChange,
                                   int toChange) {
    const int from = RUL_GetDrawIndexByChairNO(fromChair), to = RUL_GetDrawIndexByChairNO(toChair);
    // The index is added to kFirstSeatTag, so a value outside 0 to 4 could pick a node that is not
    // a seat panel.
    if (from < 0 || from >= kSeats || to < 0 || to >= kSeats) return;
    engine::Node* fromPanel = getChildByTag(kFirstSeatTag + from);
    engine::Node* toPanel = getChildByTag(kFirstSeatTag + to);
    if (!fromPanel || !toPanel) return;
    // Takes the panel's position as its lower left corner and aims 10 below the middle. A panel at
    // (100, 200) sized 80 by 120 gives (140, 250).
    auto centre = [](engine::Node* panel) {
        const engine::Size size = panel->getContentSize();
        return panel->getPosition() + Vec2(size.width / 2, size.height / 2 - 10);
    };
    loadSheets();
    const char* animation = prop == PROP_EGG ? "EggAni" : prop == PROP_FLOWER ? "FlowerAni" : nullptr;
    if (!animation) return;
    GameAudio::shareGameAudio()->playEffect(prop == PROP_EGG ? "quib_use_egg" : "quib_use_flower",
                                            kEffectVoice, false);
    engine::Sprite* sprite = propSprite(animation);
    if (!sprite) return;
    sprite->setPosition(centre(fromPanel));
    addChild(sprite, kPropFlightZ);
    // The records are made when the steps run, so a flight cut short leaves none behind.
    const LevelChange fromData{isLevelChange(fromChange) ? fromChair : 0,
                               isLevelChange(fromChange) ? fromChange : 0};
    // Passed on unfiltered, unlike the sender's; ShowPopularityLevelChangeAni ignores values that
    // are no level change.
    const LevelChange toData{toChair, toChange};
    // The lambda keeps its own copy of the data, because the locals of this method are gone when
    // the step runs.
    auto effectOf = [this](LevelChange data) {
        return engine::CallFunc::create(
            [this, data] { ShowPopularityLevelChangeAni(nullptr, new LevelChange(data)); });
    };
    // The flight takes 0.5 s and the animation 0.48 s, so the level effects start about a second
    // after the notice. Hide comes before them so that the prop does not cover them, and
    // RemoveSelf is last because the steps run on this sprite.
    sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, centre(toPanel)), engine::Animate::create(propAnimation(animation)),
         engine::Hide::create(),
         effectOf(fromData), effectOf(toData),
         engine::RemoveSelf::create()}));
}

// Takes ownership of data, which must be a LevelChange made with new and not used by the caller
// afterwards. The node argument is unused.
void CGameScene::ShowPopularityLevelChangeAni(engine::Node*, void* data) {
    auto* change = static_cast<LevelChange*>(data);
    if (!change) return;
    if (change->change == kLevelUp) ShowPopularityLevelUpAni(change->chair);
    else if (change->change == kLevelDown) ShowPopularityLevelDownAni(change->chair);
    delete change;
}

namespace {

// The level effect at a seat: its animation once, then gone, with its sound.
void levelEffect(CGameScene* scene, int chair, bool up) {
    const int d = scene->RUL_GetDrawIndexByChairNO(chair);
    if (d < 0 || d >= kSeats) return;
    engine::Node* panel = scene->getChildByTag(CGameScene::kFirstSeatTag + d);
    if (!panel) return;
    const engine::Size size = panel->getContentSize();
    // The down effect sits 20 lower than the up effect: in a panel 120 high, up is placed at 60 -
    // 30 = 30 and down at 60 - 50 = 10 above the panel's position.
    const Vec2 point = panel->getPosition() + Vec2(size.width / 2, size.height / 2 - (up ? 30 : 50));
    loadSheets();
    const char* name = up ? "LevelUpAni" : "LevelDownAni";
    if (engine::Sprite* sprite = propSprite(name)) {
        sprite->setPosition(point);
        scene->addChild(sprite, CGameScene::kPropFlightZ);
        sprite->runAction(engine::Sequence::create(
            {engine::Animate::create(propAnimation(name)), engine::RemoveSelf::create()}));
    }
    // Outside the sprite test, so the sound plays even when the picture could not be made.
    GameAudio::shareGameAudio()->playEffect(
        up ? "quib_popularity_level_up" : "quib_popularity_level_down", kEffectVoice, false);
}

}  // namespace

void CGameScene::ShowPopularityLevelUpAni(int chair) { levelEffect(this, chair, true); }

void CGameScene::ShowPopularityLevelDownAni(int chair) { levelEffect(this, chair, false); }

// --- popularity refreshes ---------------------------------------------------------------------------

void CGameScene::NTF_PopularityInfo(const char* record, int length) {
    if (!record) return;
    const PayloadReader reader(record, length);
    const int count = popularitynotice::entries(reader);
    const int me = GetGameWinApp()->GetUserID();
    // -1 stands for no visible card, which also keeps the loop below from touching a null
    // infoPlane_.
    const int shown = infoPlane_ && infoPlane_->isVisible() ? infoPlane_->getUserId() : -1;
    bool refreshed = false;
    for (int i = 0; i < count; ++i) {
        const int user = reader.word(popularitynotice::entryAt(i));
        // The card is redrawn once at most, however many entries match. An entry for the own user
        // counts as well as one for the user on the card.
        if (!refreshed && shown != -1 && (user == shown || user == me)) {
            infoPlane_->updatePopulatityInfo();
            refreshed = true;
        }
    }
    // Seats are refreshed for every entry; ids that are not at this table drop out in
    // UpdatePopularityInfo.
    for (int i = 0; i < count; ++i) {
        UpdatePopularityInfo(reader.word(popularitynotice::entryAt(i)));
    }
}

void CGameScene::NTF_PopularityInfoOnePlayer(const char* record, int length) {
    if (!record) return;
    const int user = PayloadReader(record, length).word(0);
    const bool shown = infoPlane_ && infoPlane_->isVisible();
    if (shown && (user == infoPlane_->getUserId() || user == GetGameWinApp()->GetUserID())) {
        infoPlane_->updatePopulatityInfo();
    }
    UpdatePopularityInfo(user);
}

void CGameScene::UpdatePopularityInfo(int userId) {
    // Filters out ids that name no user, such as the 0 read from a record that is too short.
    if (userId < 1) return;
    const int chair = GetGameWinApp()->GetChairNOByUserID(userId);
    if (chair < 0) return;
    CMyPlayerPlane* panel = seatPanel(getPlayerTagByChair(chair));
    if (panel) panel->UpdatePopularityInfo(GameData::sharedGameData()->GetPopularityInfo(userId));
}

// --- a prop was received ----------------------------------------------------------------------------

void CGameScene::NTF_UpdateUserPropInfo(const char* record, int length) {
    if (!record) return;
    const PayloadReader reader(record, length);
    // Done before the user is checked, so a notice about another player closes the card too.
    OPE_HideInfoPlane();
    if (reader.word(0) != GetGameWinApp()->GetUserID()) return;
    ShowGetPropAni(reader.word(4));
    GameAudio::shareGameAudio()->playEffect("quib_get_prop", kEffectVoice, false);
}

void CGameScene::ShowGetPropAni(int prop) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("PopularityPropGet.plist");
    frames.addSpriteFramesWithFile("floweregg.plist");
    // The board's frame gives the container its size even when the board itself is not drawn, so
    // without it nothing is shown.
    engine::SpriteFrame* board = frames.spriteFrameByName("game_prop_bg.png");
    if (!board) return;
    engine::Node* container = engine::Node::create();
    const engine::Size size = board->getOriginalSize();
    container->setContentSize(size);
    container->setAnchorPoint(Vec2(0.5f, 0.5f));
    container->setPosition(engine::VisibleRect::center());
    addChild(container, kPropGetZ);
    engine::Node* result = getChildByTag(kResultTag);
    // The board is drawn as a background only while the result dialog is visible; otherwise the
    // content appears straight over the table.
    if (result && result->isVisible()) {
        if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("game_prop_bg.png")) {
            background->setAnchorPoint(Vec2(0, 0));
            background->setPosition(0, 0);
            container->addChild(background);
        }
    }
    engine::Sprite* content = engine::Sprite::createWithSpriteFrameName("game_prop_content.png");
    if (!content) return;
    content->setAnchorPoint(Vec2(0.5f, 0));
    content->setPosition(size.width / 2, 20);
    container->addChild(content);
    const float contentHeight = content->getContentSize().height;
    content->runAction(engine::MoveBy::create(0.5f, Vec2(0, contentHeight / 2)));
    loadSheets();
    engine::Sprite* glow = propSprite("PropGetAni");
    if (!glow) return;
    glow->setAnchorPoint(Vec2(0.5f, 0));
    // Placed on the content's upper edge as it stands before the slide: with a content height of
    // 60, the glow's foot is at 20 + 60 = 80.
    glow->setPosition(size.width / 2, content->getPositionY() + contentHeight);
    container->addChild(glow);
    glow->runAction(engine::Sequence::create(
        {engine::Animate::create(propAnimation("PropGetAni")),
         engine::CallFunc::create(this, &CGameScene::PropGetAnimationCallback),
         engine::DelayTime::create(2)}));
    const char* picture = prop == PROP_FLOWER ? "prop_flower.png" : prop == PROP_EGG ? "prop_egg.png" : nullptr;
    // An unknown prop still gets the content and the glow, just no icon.
    if (!picture) return;
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(picture)) {
        icon->setPosition(size.width / 2, glow->getPositionY() + glow->getContentSize().height / 2);
        icon->setScale(1.3f);
        container->addChild(icon);
    }
}

void CGameScene::PropGetAnimationCallback(engine::Node* node) {
    // The node is the glow and its parent the container, so removing the parent takes the board,
    // content, glow and icon away together.
    if (node && node->getParent()) node->getParent()->removeFromParent();
}
