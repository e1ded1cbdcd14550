// The climbing-game layer: the clock and trusteeship, the game's flow, the kick-off and the
// card-type animations.
#include <cstring>

#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/Toast.h"
#include "game/framework/AnimationFiles.h"
#include "game/framework/CCardManager.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/SKGameConnect.h"
#include "game/framework/SkGame.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

// --- the clock and automatic play ------------------------------------------------------------

Clock* SkGame::getClock() const {
    // The cast is unchecked, so the child under kClockTag must be a Clock; without such a child
    // the result is null, which the callers here test for.
    return static_cast<Clock*>(getChildByTag(kClockTag));
}

// Hands the turn to a chair and puts the clock beside that player. The chair is recorded before
// the clock is looked up, so the turn is kept even when the layer has no clock node. Negative
// seconds move and show the clock without starting it again.
void SkGame::GUI_MoveClock(int chair, int seconds) {
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = app->GetGameInfo();
    if (info) info->SetCurrentChairNO(chair);
    Clock* clock = getClock();
    if (!clock) return;
    if (seconds >= 0) {
        // The automatic play callback goes only with the own turn under trusteeship; for another
        // chair the clock gets null in its place.
        const bool autoPlay = trusteeship_ && chair == app->GetChairNO();
        clock->start(seconds, this, &SkGame::OPE_GameClockZero,
                     autoPlay ? &SkGame::opeAutoPlay : nullptr);
    }
    const engine::Size size = clock->getContentSize();
    const int index = RUL_GetDrawIndexByChairNO(chair);
    if (index == 1) {
        clock->setAnchorPoint(Vec2(0, 0));
        // The anchor is the lower left corner, so the clock's height is taken off as well: with a
        // height of 80 the corner lies 199 below the screen's top and the clock's upper edge 119
        // below it.
        clock->setPosition(VisibleRect::leftTop() + Vec2(111, -119 - size.height));
    } else if (index >= 2) {
        clock->setAnchorPoint(Vec2(0, 0));
        clock->setPosition(VisibleRect::rightTop() - Vec2(197, size.height + 119));
    } else if (index == 0) {
        clock->setAnchorPoint(Vec2(0.5f, 0.5f));
        const unsigned status = info ? info->GetStatus() : 0;
        engine::MenuItem* hint = playButton(kHintTag);
        if ((status & kPlayStage) && hint && cardManager_) {
            // The hint button's position is in its parent's space, so it goes through world space
            // into this layer's. A clock 60 wide beside a hint at x 400 is centred on 340, with
            // its right edge at 370. With cards 150 high and a clock 80 high its centre is 220
            // above the screen's bottom.
            const Vec2 at =
                convertToNodeSpace(hint->getParent()->convertToWorldSpace(hint->getPosition()));
            clock->setPosition(at.x - 30 - size.width / 2, VisibleRect::bottom().y + 5 +
                                                               cardManager_->getCardHeight() + 5 +
                                                               size.height / 2 + 20);
        }
        // Tested after the play stage, so the exchange place wins when both bits are set. The
        // clock's left edge comes to 770 from the screen's right and its upper edge to 290 above
        // the bottom, whatever its size.
        if (status & kExchangeStage) {
            clock->setPosition(VisibleRect::rightBottom() +
                               Vec2(size.width / 2 - 770, 290 - size.height / 2));
        }
    }
    // stopClock and NTF_GameWin hide the clock, so each move has to show it again.
    clock->setVisible(true);
}

// Counts the calls that come while the own play menu is showing under trusteeship, and plays
// through the same handler as a clock that has run out. With the threshold of 2 the first call
// raises the count to 1 and the second plays and sets it back to 0. A call that fails the
// conditions leaves the count as it is.
void SkGame::opeAutoPlay(Clock* clock) {
    CGameWinApp* app = GetGameWinApp();
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    if (app->IsLookOn() || !app->IsGameRunning() || !isOwnTurn() || !menu || !menu->isVisible() ||
        !trusteeship_) {
        return;
    }
    if (++autoPlayCount_ >= autoPlayThreshold_) {
        autoPlayCount_ = 0;
        OPE_GameClockZero(clock);
    }
}

// Takes away only the nodes that show trusteeship; the flag and the clock's callback are left to
// the callers.
void SkGame::removeTrusteeship() {
    if (engine::Node* animation = getChildByTag(kTrusteeshipAniTag)) {
        animation->stopAllActions();
        removeChild(animation);
    }
    removeChildByTag(kTrusteeshipTipTag);
}

void SkGame::removeAutoPlay() {
    // The animation node is the sign that automatic play is on: without it nothing changes,
    // trusteeship_ included. The test has to come before removeTrusteeship, which removes that
    // node.
    if (!getChildByTag(kTrusteeshipAniTag)) return;
    trusteeship_ = false;
    if (Clock* clock = getClock()) clock->clearTickCallback();
    removeTrusteeship();
}

// Stopping the clock also ends trusteeship, and does so even when there is no clock node.
// NTF_GameWin stops the clock by itself and leaves trusteeship_ alone.
void SkGame::stopClock() {
    if (Clock* clock = getClock()) {
        clock->stop(true);
        clock->setVisible(false);
        clock->clearTickCallback();
    }
    trusteeship_ = false;
    removeTrusteeship();
}

// --- the game's flow ---------------------------------------------------------------------------

void SkGame::refreshPlates() {
    // Goes over each chair number, taken or not, so an updatePlayer override has to cope with an
    // empty chair.
    const int chairs = GetGameWinApp()->GetTableChairCount();
    for (int chair = 0; chair < chairs; ++chair) updatePlayer(getPlayerTagByChair(chair), chair);
}

// Sets up the table after entering. Onlookers get the plates only. A random room entered afresh
// shows the wait for a table unless a game is running, and gets neither start layer nor kick-off.
// In the other cases the start layer is shown and the kick-off timer may start.
void SkGame::onEnterGameOk() {
    BaseGame::onEnterGameOk();
    refreshPlates();
    CGameWinApp* app = GetGameWinApp();
    if (app->IsLookOn()) return;
    if (app->IsRandomRoom() && !app->IsReEnter()) {
        if (!app->IsGameRunning()) showWaitArrangeTable();
        return;
    }
    if (engine::Node* start = getChildByTag(kStartLayerTag)) start->setVisible(true);
    startupKickoff();
}

void SkGame::OnEnterGameDXXW() {
    BaseGame::OnEnterGameDXXW();
    OPE_DXXW();
}

void SkGame::OnEnterGameIDLE() {
    BaseGame::OnEnterGameIDLE();
}

void SkGame::onUserPosition(const _tagUser_Position* record) {
    BaseGame::onUserPosition(record);
    OPE_UserPosition(record);
}

void SkGame::OnStartSoloTable() {
    refreshPlates();
}

void SkGame::NTF_PlayerEnter(const _tagSOLO_PLAYER* player) {
    if (!player) return;
    const int chair = player->nChairNO;
    // The chair comes from a notice, so it is checked before use: at a table of three, 0 to 2
    // pass, while -1 and 3 are dropped.
    if (chair < 0 || chair >= GetGameWinApp()->GetTableChairCount()) return;
    updatePlayer(getPlayerTagByChair(chair), chair);
}

void SkGame::NTF_GameWin(const _tagGAME_WIN* record) {
    CGameWinApp* app = GetGameWinApp();
    app->NotifyGameWin(record);
    Response* response = app->GetResponse();
    // A finished game ends the wait for an answer, except on a resumed table that is still waiting
    // for its table info; clearing that state would lose track of the request.
    if (response && !(resumed_ && response->getResponse() == WAITING_GET_TABLE_INFO)) {
        response->setResponse(WAITING_NOTHING);
    }
    if (Clock* clock = getClock()) {
        clock->stop(true);
        clock->setVisible(false);
    }
    darkMenu(false);
    AudioEngine::shareAudioEngine()->pauseBackgroundMusic();
    handRunning_ = 0;
    // handArea_ is an array member, so sizeof gives all 324 bytes; were it made a pointer, this
    // would clear only the first few.
    std::memset(handArea_, 0, sizeof handArea_);
}

void SkGame::RSP_GetTableInfoFailed() {
    platform::log("SkGame::RSP_GetTableInfoFailed");
    clearWaiting();
    getTableInfoFailed();
}

// Sends only with flag 0 and over a CSKGameConnect. With another flag, no connection or one of
// another type the message is dropped, and the caller is not told.
void SkGame::REQ_SendMsgToServer(int id, int length, const void* data, int flag) {
    if (flag != 0) return;
    if (auto* connect = dynamic_cast<CSKGameConnect*>(connect_)) {
        connect->SendMsgToServer(id, length, data, false);
    }
}

// --- the kick-off ------------------------------------------------------------------------------

void SkGame::startupKickoff() {
    engine::Node* layer = getChildByTag(kStartLayerTag);
    engine::Node* start = layer ? layer->getChildByTag(kStartTag) : nullptr;
    // The timer depends on the start button itself being visible, not just on its layer being
    // there. A player who never gets ready is warned after 120 seconds and leaves 3 seconds later,
    // 123 in all.
    if (start && start->isVisible()) scheduleOnce(&SkGame::kickoff, kKickoffSeconds);
}

void SkGame::kickoff(float) {
    if (GetGameWinApp()->IsGameRunning()) return;
    Toast::show(StringUtils::getStringById("G_START_KICKOFF"), Toast::kShort, this);
    scheduleOnce(&SkGame::kickoffToRoom, kKickoffLeaveSeconds);
}

void SkGame::kickoffToRoom(float) {
    CGameWinApp* app = GetGameWinApp();
    // Checked again because a game may have begun, or the connection gone, in the 3 seconds since
    // the warning.
    if (app->IsGameRunning() || !connect_) return;
    connect_->GC_LeaveGameEx(app->GetUserID(), app->GetChairNO());
}

// Either step may be the one pending, so both are taken off the schedule.
void SkGame::cancleKickoff() {
    unschedule(&SkGame::kickoff);
    unschedule(&SkGame::kickoffToRoom);
}

// --- card-type animations ------------------------------------------------------------------------

void SkGame::createFeiJiAni() {
    engine::Sprite* plane = engine::Sprite::createWithSpriteFrameName("game_feiji0.png");
    plane->setAnchorPoint(Vec2(1, 0.5f));
    // The anchor is the plane's right edge, so it starts wholly inside the screen's right side
    // and, once that edge reaches the left side, has flown wholly out of view.
    plane->setPosition(VisibleRect::right().x, VisibleRect::center().y);
    addChild(plane, kAnimationZ, kPlaneTag);
    engine::Animation* animation = AnimationFiles::load("game_feiji_animation.plist");
    // The effect's id is kept so that feijiCallback can stop the sound when the flight ends.
    planeEffect_ =
        GameAudio::shareGameAudio()->playEffect("Snd_feiji", GameAudio::kNoVoiceFolder, false);
    std::vector<engine::FiniteTimeAction*> flight{engine::EaseIn::create(
        engine::MoveTo::create(1, Vec2(VisibleRect::left().x, VisibleRect::center().y)), 1)};
    if (animation) flight.push_back(engine::Animate::create(animation));
    // The flight and the picture frames run side by side, and the callback that removes the plane
    // waits for both. Without a loaded animation the plane still flies, as a still picture.
    plane->runAction(engine::Sequence::create(
        {engine::Spawn::create(flight), engine::CallFunc::create(this, &SkGame::feijiCallback)}));
}

void SkGame::createBombAni(Vec2 point) {
    engine::Sprite* bomb = engine::Sprite::createWithSpriteFrameName("game_bomb_0.png");
    bomb->setAnchorPoint(Vec2(0.5f, 0));
    bomb->setPosition(point);
    addChild(bomb, kAnimationZ, kBombTag);
    std::vector<engine::FiniteTimeAction*> steps;
    if (engine::Animation* animation = AnimationFiles::load("game_bomb_animation.plist")) {
        steps.push_back(engine::Animate::create(animation));
    }
    // The callback is always the last step; when the animation does not load it is the only one,
    // and the bomb is removed at once.
    steps.push_back(engine::CallFunc::create(this, &SkGame::feijiCallback));
    bomb->runAction(engine::Sequence::create(steps));
}

void SkGame::createNormalTypeAni(const char* frame, Vec2 point) {
    engine::Sprite* type = engine::Sprite::createWithSpriteFrameName(frame);
    type->setAnchorPoint(Vec2(0.5f, 0));
    type->setPosition(point);
    addChild(type, kAnimationZ, kCardTypeTag);
    type->runAction(engine::FadeOut::create(1.5f));
}

// Ends both the plane and the bomb. The tag tells them apart, so a bomb that ends does not cut off
// the plane's sound; a planeEffect_ of 0 means there is none to stop.
void SkGame::feijiCallback(engine::Node* node) {
    if (node && node->getTag() == kPlaneTag && planeEffect_) {
        GameAudio::shareGameAudio()->stopEffect(planeEffect_);
        planeEffect_ = 0;
    }
    if (node) node->removeFromParent();
}

void SkGame::clearCardTypeAnimation() {
    // The plane is not in this list: it goes by its own callback, which also stops its sound.
    for (int tag : {int(kCardTypeTag), int(kBombTag)}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->stopAllActions();
            removeChild(node);
        }
    }
}

void SkGame::removeCache() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : {"game_widgets.plist", "game_card_all_new.plist", "card_number.plist",
                              "game_cardtype_ani.plist"}) {
        frames.removeSpriteFramesFromFile(sheet);
    }
    engine::TextureCache::shared().removeTextureForKey("card_number.png");
    engine::TextureCache::shared().removeTextureForKey("game_widgets.png");
    engine::AnimationCache::shared().removeAnimationByName("game_feiji_animaion");
    engine::AnimationCache::shared().removeAnimationByName("game_bomb_animaion");
}

void SkGame::onExit() {
    BaseGame::onExit();
    // removeCache is virtual, so a scene's override runs here too.
    removeCache();
}
