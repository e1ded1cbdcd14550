// The lobby's top-row promotions: the invitation (share), relief money (welfare), the daily
// check-in and the promoter's present, placed among the row's other elements.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/HallMoneyScreens.h"
#include "Classes/hall/scenes/LobbyLayout.h"
#include "common/session/GameData.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Clock.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/UserDefault.h"

namespace {

using engine::Vec2;

// May return null when the item cannot be made, so callers test it. The anchor at the middle of
// the top edge lets buttons of different heights line up along the top.
engine::MenuItemImage* topButton(engine::Menu* menu, const char* normal, const char* pressed,
                                 engine::MenuItem::Callback callback) {
    auto* item = engine::MenuItemImage::createWithFrameNames(normal, pressed, "", std::move(callback));
    if (!item) return nullptr;
    item->setAnchorPoint(Vec2(0.5f, 1));
    menu->addChild(item, 1);
    return item;
}

// While the invitation is new today the share button glitters.
bool shareIsNew() {
    engine::UserDefault& store = engine::UserDefault::shared();
    // On a day other than the stored one the invitation counts as new again. This function does
    // not update the stored day. Both reads of "firstopen" default to new, so a first start
    // glitters too.
    if (store.getStringForKey("lastopendate", "00000000") !=
        checkInDayKey(platform::Clock::localTime())) {
        store.setIntegerForKey("firstopen", 1);
        store.flush();
    }
    return store.getIntegerForKey("firstopen", 1) == 1;
}

}  // namespace

// k is the next free position in the row and m goes to the layout unchanged. With share and
// check-in enabled but not welfare, share gets position 1 and check-in 2. The present stands
// outside this count.
void RoomScene::buildPromotionButtons(engine::Menu* menu, int m, Vec2 left, Vec2 right, float step) {
    const GameConfig& c = GameData::sharedGameData()->getConfig();
    int k = 1;  // the sound toggle is element 0
    auto place = [&](engine::Node* item) {
        if (item) item->setPosition(lobbylayout::topRow(k, m, left, right, step));
        // Counts up even for a null item, so a button that could not be made leaves a gap and the
        // others keep their places.
        ++k;
    };
    if (c.isQrcodeSupport()) {
        auto* share = topButton(menu, "room_share_normal.png", "room_share_press.png",
                                [this](engine::Ref* s) { onShareClicked(s); });
        place(share);
        if (share) share->setTag(kShareButtonTag);
        if (share && shareIsNew()) {
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile("room_button_blingbling.plist");
            if (auto* glitter = engine::Sprite::createWithSpriteFrameName("room_qrcode0.png")) {
                // Needs the share button's final position, so it comes after place. The button
                // hangs from its top edge, hence half the height is subtracted: for a height of 60
                // the glitter lies 29 below that edge.
                glitter->setPosition(share->getPosition() +
                                     Vec2(2, 1 - share->getContentSize().height / 2));
                addChild(glitter, 10, kShareGlitterTag);
                shareGlitter_ = glitter;
            }
        }
    }
    if (c.isWelfareSupport()) {
        auto* button = topButton(menu, "room_welfare_button_up.png", "room_welfare_button_down.png",
                                 [this](engine::Ref* s) { onWelfareClicked(s); });
        place(button);
        welfare_.setWelfareButton(button);
    }
    if (c.isCheckinSupport()) {
        // k is 3 here only if share and welfare both took a position. It has to be read before
        // place moves it on. Only in this layout is the check-in button kept, to take turns with
        // the present.
        bool remembered = k == 3 && c.isDituiSupport();
        auto* button = topButton(menu, "room_qiandao_normal.png", "room_qiandao_press.png",
                                 [this](engine::Ref* s) { onCheckIn(s); });
        place(button);
        if (remembered) checkInButton_ = button;
    }
    if (c.isDituiSupport()) {
        presentButton_ = topButton(menu, "present_nomal.png", "present_press.png",
                                   [this](engine::Ref* s) { onPresent(s); });
        // A stored 0, which is also the default, means the present has not been claimed yet.
        bool open = engine::UserDefault::shared().getIntegerForKey(hallpresent::kClaimedKey, 0) == 0;
        if (presentButton_) {
            // A fixed place two steps left of the right end: right = (1200, 700) and step = 100
            // give (1000, 700).
            presentButton_->setPosition(right - Vec2(2 * step, 0));
            presentButton_->setVisible(open);
        }
        // The two are shown in turn: the present until it is claimed, the check-in afterwards.
        if (checkInButton_) checkInButton_->setVisible(!open);
    }
}

void RoomScene::onShareClicked(engine::Ref*) {
    hideMorePlanet();
    hallshare::onShareClicked(this, shareGlitter_);
    // Comes after the share call, which is still handed the glitter, and stays hidden until the
    // row is built again.
    if (shareGlitter_) shareGlitter_->setVisible(false);
}

void RoomScene::onWelfareClicked(engine::Ref*) {
    hideMorePlanet();
    // If the gate refuses the click, nothing is opened here. The 0 stands where the room list
    // passes a room id.
    if (!buttonClickable(kGateWelfare, 0)) return;
    welfare_.onWelfareClicked();
}

void RoomScene::onCheckIn(engine::Ref*) {
    hideMorePlanet();
    if (!buttonClickable(kGateCheckIn, 0)) return;
    hallcheckin::onCheckIn(this);
}

void RoomScene::onPresent(engine::Ref*) {
    // Both buttons are passed along because they take turns in the row; checkInButton_ can be
    // null.
    hallpresent::onPresent(this, presentButton_, checkInButton_);
}
