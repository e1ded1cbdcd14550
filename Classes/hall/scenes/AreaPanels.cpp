/*
 * Builds the cards of the room lists: one for a room, one for an area, and the button that keeps
 * scrolled-away cards from being pressed. Each card is a sprite with a button laid over it, and
 * the button carries the card as user data, so the action it triggers can tell which card was
 * meant. create and init lay out empty labels; setRoom or setArea then fills them from the hall's
 * data and may be called again to refresh them. Names arrive in GBK and are converted before they
 * are shown, and player counts are shown multiplied by six.
 */
#include "Classes/hall/scenes/AreaPanels.h"

#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/scenes/RoomFormat.h"
#include "common/config/RoomConfig.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color3B;
using engine::Vec2;

std::string utf8(const std::string& gbk) {
    return Charset::convert(Charset::kGbkToUtf8, gbk.c_str(), static_cast<int>(gbk.size()));
}

// The label starts empty and is attached at once; the position counts from the given parent, which
// is the card for most labels but the button for the room's caption.
engine::Label* label(engine::Node* parent, float size, Color3B colour, Vec2 anchor, Vec2 at, int z) {
    engine::Label* text = engine::Label::create("", "Arial", size);
    text->setColor(colour);
    text->setAnchorPoint(anchor);
    text->setPosition(at);
    parent->addChild(text, z);
    return text;
}

// Makes the button but doesn't attach it: the caller sets its size, anchor and position and adds
// it to the card. Null means the button could not be made, and both cards then fail their init.
template <class Button>
Button* cardButton(engine::Node* card, const std::string& picture, int priority, const void* target,
                   engine::Control::Action action, unsigned events) {
    auto* button = engine::createDefault<Button>();
    if (!button) return nullptr;
    button->setUserData(card);
    button->setTouchPriority(priority);
    button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(picture),
                                        engine::ControlState::Normal);
    button->setAdjustBackgroundImage(false);
    button->addActionForControlEvents(target, std::move(action), events);
    return button;
}

}  // namespace

// --- ScrollableButtonEx ----------------------------------------------------------------------

bool ScrollableButtonEx::touchBegan(const engine::Touch& touch) {
    // Each level is checked before the next is asked for, so a button outside such a list yields
    // null. The cast then fails as well, and the touch goes straight to the base class.
    engine::Node* view = getParent() && getParent()->getParent() ? getParent()->getParent()->getParent()
                                                                 : nullptr;
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(view)) {
        float scaleX = 1, scaleY = 1;
        for (engine::Node* node = getParent(); node; node = node->getParent()) {
            scaleX *= node->getScaleX();
            scaleY *= node->getScaleY();
        }
        Vec2 origin = scroll->convertToWorldSpace(Vec2(0, 0));
        engine::Size size = scroll->getViewSize();
        float width = size.width * scaleX, height = size.height * scaleY;
        // A mirrored ancestor makes the size negative, and a rectangle like that would contain no
        // point. With origin x 500 and width -400, the origin moves to 100 and the width becomes
        // 400, which covers the same strip.
        if (width < 0) origin.x += width, width = -width;
        if (height < 0) origin.y += height, height = -height;
        // A card scrolled out of the view still exists at its position, so without this test it
        // could be pressed through whatever is drawn there.
        if (!engine::Rect(origin.x, origin.y, width, height).containsPoint(touch.getLocation())) {
            return false;
        }
    }
    return ScrollableButton::touchBegan(touch);
}

// --- NewRoomPanel_Simple ---------------------------------------------------------------------

NewRoomPanel_Simple* NewRoomPanel_Simple::create(const std::string& picture, const void* target,
                                                 engine::Control::Action action, unsigned events) {
    auto* panel = new NewRoomPanel_Simple();
    return engine::finishCreate(panel, panel->init(picture, target, std::move(action), events));
}

bool NewRoomPanel_Simple::init(const std::string& picture, const void* target,
                               engine::Control::Action action, unsigned events) {
    // Without the shadow picture the card falls back to a plain sprite, so a missing picture costs
    // the decoration and not the room.
    if (!initWithSpriteFrameName("h_roompanel_shadow.png") && !engine::Sprite::init()) return false;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(picture);
    // The card takes the size of the button's picture; 560 x 150 stands in when the frame isn't
    // loaded, so the layout below still has a size to work with.
    engine::Size size = frame ? frame->getOriginalSize() : engine::Size(560, 150);
    setContentSize(size);
    button_ = cardButton<ScrollableButtonEx>(this, picture, kButtonPriority, target, std::move(action), events);
    if (!button_) return false;
    button_->setPreferredSize(size);
    button_->setAnchorPoint(Vec2(0, 0));
    button_->setPosition(7, 14);
    addChild(button_, 1);
    engine::Size box = button_->getContentSize();
    name_ = label(this, 34, Color3B{255, 229, 183}, Vec2(0, 0), Vec2(38, 75), 2);
    limit_ = label(this, 28, Color3B{136, 81, 12}, Vec2(1, 0.5f), Vec2(box.width - 20, 45), 2);
    // The caption is a child of the button, so it moves with it; the button stands at x 7, which
    // puts the caption at 7 + 30 = 37 on the card.
    caption_ = label(button_, 28, Color3B{136, 81, 12}, Vec2(0, 0), Vec2(30, 27), 2);
    caption_->setString(StringUtils::getStringById("HLS_ROOM_ONLINE_SUM_TITLE"));
    caption_->setTag(kCaptionTag);
    // Right of the caption, so that a wider caption does not run under the number.
    float after = 7 + 30 + caption_->getContentSize().width + 40;
    // The number is centred on this point. A caption 50 wide gives 127, so the minimum of 136
    // holds; one 80 wide gives 157. The place is worked out once, from the online caption; the
    // other caption that setRoom can set needs no room for it, as the number is hidden then.
    online_ = label(this, 28, Color3B{136, 81, 12}, Vec2(0.5f, 0), Vec2(std::max(136.f, after), 27), 2);
    // The flag stays null when its picture is missing, and the card is still valid; ShowGifIcon
    // tests for that.
    if ((activityFlag_ = engine::Sprite::createWithSpriteFrameName("room_activity_flag2.png"))) {
        activityFlag_->setAnchorPoint(Vec2(1, 1));
        activityFlag_->setPosition(box.width - 25, box.height - 2);
        activityFlag_->setVisible(false);
        addChild(activityFlag_, 5);
    }
    return true;
}

void NewRoomPanel_Simple::setRoom(IRoom* room) {
    if (!room) return;
    roomId_ = room->getRoomId();
    std::string name = room->getRoomName();
    // "Gold&3" becomes "Gold"; without an "&", find gives npos and the whole name stays. Cutting
    // before the conversion is sound, because the second byte of a GBK character is 0x40 or above
    // and so can't be mistaken for "&" (0x26).
    name = name.substr(0, name.find('&'));
    limit_->setString(roomformat::roomLimit(*room, true));
    name_->setString(utf8(name));
    // One answer drives the button, both numbers and the caption, and it is applied in both
    // directions, so a refresh can open a closed room or close an open one.
    bool available = roomformat::isAvailable(room->getOptions());
    button_->setEnabled(available);
    online_->setVisible(available);
    limit_->setVisible(available);
    caption_->setString(StringUtils::getStringById(available ? "HLS_ROOM_ONLINE_SUM_TITLE"
                                                             : "HLS_ROOM_JINGQINGQIDAI"));
    // Widened before the multiplication: 400,000,000 players times 6 is 2,400,000,000, more than a
    // 32-bit int can hold.
    online_->setString(std::to_string(int64_t{room->getUsersOnline()} * 6));
    ShowGifIcon(room->getGifID());
}

void NewRoomPanel_Simple::ShowGifIcon(int id) {
    if (id == NewRoomPanel::kActivityGif && activityFlag_) activityFlag_->setVisible(true);
}

// --- RoomAreaPanel ---------------------------------------------------------------------------

RoomAreaPanel* RoomAreaPanel::create(const std::string& normal, const std::string& name,
                                     const void* target, engine::Control::Action action,
                                     unsigned events) {
    auto* panel = new RoomAreaPanel();
    return engine::finishCreate(panel, panel->init(normal, name, target, std::move(action), events));
}

bool RoomAreaPanel::init(const std::string& normal, const std::string& name, const void* target,
                         engine::Control::Action action, unsigned events) {
    if (!initWithSpriteFrameName(normal) && !engine::Sprite::init()) return false;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName("room_frame.png");
    // The card's size comes from the frame picture and not from the area's own, so cards with
    // different pictures line up; without the frame, the card keeps the size it has.
    engine::Size size = frame ? frame->getOriginalSize() : getContentSize();
    setContentSize(size);
    // A plain ScrollableButton, without the visible-rectangle test that the room cards' buttons
    // make.
    button_ = cardButton<ScrollableButton>(this, normal, kButtonPriority, target, std::move(action), events);
    if (!button_) return false;
    button_->setPreferredSize(size);
    button_->setAnchorPoint(Vec2(0.5f, 0));
    button_->setPosition(size.width / 2, 0);
    addChild(button_, 1);
    name_ = label(this, 30, Color3B{255, 187, 0}, Vec2(0.5f, 0.5f), Vec2(100, 38), 1);
    name_->setString(name);
    online_ = label(this, 18, Color3B{95, 210, 15}, Vec2(0.5f, 0.5f), Vec2(250, 35), 3);
    online_->setString("0");
    state_ = label(this, 18, Color3B{250, 220, 190}, Vec2(0.5f, 0.5f), Vec2(250, 65), 3);
    state_->setVisible(false);
    limit_ = label(this, 22, Color3B{250, 220, 190}, Vec2(0.5f, 0), Vec2(250, 60), 3);
    return true;
}

// An area without a room list counts as 0. Rooms with 10 and 15 players give 25 * 6 = 150.
int64_t RoomAreaPanel::shownOnline(IArea& area) {
    int64_t online = 0;
    if (RefArray<IRoom>* rooms = area.getRooms()) {
        for (IRoom* room : rooms->objects()) online += room->getUsersOnline();
    }
    return online * 6;
}

void RoomAreaPanel::setArea(IArea* area, bool isOffline) {
    if (!area) return;
    areaId_ = area->getAreaId();
    // Chosen first, because the name as shown is also the key by which the configuration picks the
    // background below.
    displayName_ = isOffline ? StringUtils::getStringById("HLS_ROOM_OFFLINE_AREA_TITLE")
                             : utf8(area->getAreaName());
    name_->setString(displayName_);
    const GameConfig::RoomConfig& rooms = GameData::sharedGameData()->getConfig().getRoomConfig();
    // When the configured picture isn't available, the button keeps the background it already has.
    if (auto* back = engine::Scale9Sprite::createWithSpriteFrameName(rooms.getRankBgImage(displayName_))) {
        button_->setBackgroundSpriteForState(back, engine::ControlState::Normal);
        // Set again after the change of background, so that the new picture is drawn at the card's
        // size and not at its own.
        button_->setPreferredSize(getContentSize());
    }
    int64_t shown = shownOnline(*area);
    // The text takes two numbers, the multiplied count and the real one: 150 and 25 for 25
    // players.
    online_->setString(fillString("HLS_ROOM_ONLINE_HUMANS", {static_cast<long long>(shown), static_cast<long long>(shown / 6)}));
    int64_t raw = shown / 6;
    // The state is looked up by the real count, not the multiplied one. The count is capped before
    // it is narrowed, since a larger sum would otherwise turn into an unrelated and possibly
    // negative number.
    state_->setString(rooms.getStateName(raw > INT32_MAX ? INT32_MAX : static_cast<int>(raw)));
    IRoom* first = area->getRooms() ? area->getRooms()->at(0) : nullptr;
    // The limit of the first room speaks for the whole area. The offline area, or one with no
    // first room, gets the text for no lower and no upper score.
    limit_->setString(first && !isOffline ? roomformat::roomLimit(*first, false)
                                          : roomformat::scoreLimit(roomformat::kNoLowerScore,
                                                                   roomformat::kNoUpperScore, false));
    online_->setVisible(!isOffline);
    // Offline the online number is hidden, so the limit moves down from 60 to 45; both values are
    // set on each call, so a card can change from one kind to the other.
    limit_->setPosition(250, isOffline ? 45 : 60);
}
