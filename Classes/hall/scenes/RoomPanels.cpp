/*
 * Builds a room's card as a sprite whose whole face is one button, with labels and badges placed
 * over it, and fills it from a room. init creates the parts once; setRoom then rewrites their
 * texts, background and enabled state, and can be called again for another room. The button is
 * required and the pictures are optional, so code that touches a picture later tests its pointer
 * first. Texts and entry rules come from roomformat, and backgrounds partly from the room config.
 */
#include "Classes/hall/scenes/RoomPanels.h"

#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/scenes/RoomFormat.h"
#include "common/config/RoomConfig.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/TextFormat.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Compared with the room's name as delivered, in GBK, so it must stay in that encoding and not be
// converted.
const char* const kSingleHandRoom = "\xb5\xa5\xbe\xd6\xb7\xbf";  // GBK of the single-hand room
const Vec2 kNameAt(100, 35);
constexpr float kNameMargin = 10;  // between a name and the card's left edge

std::string utf8(const std::string& gbk) {
    return Charset::convert(Charset::kGbkToUtf8, gbk.c_str(), static_cast<int>(gbk.size()));
}

engine::Label* label(engine::Node* parent, float size, Color3B colour, Vec2 at, int z = 1) {
    engine::Label* text = engine::Label::create("", "Arial", size);
    text->setColor(colour);
    text->setPosition(at);
    parent->addChild(text, z);
    return text;
}

const GameConfig::RoomConfig& roomConfig() {
    return GameData::sharedGameData()->getConfig().getRoomConfig();
}

}  // namespace

NewRoomPanel* NewRoomPanel::create(const std::string& normal, const std::string& pressed,
                                   const void* target, engine::Control::Action action,
                                   unsigned events) {
    auto* panel = new NewRoomPanel();
    return engine::finishCreate(panel, panel->init(normal, pressed, target, std::move(action), events));
}

bool NewRoomPanel::init(const std::string& normal, const std::string& pressed, const void* target,
                        engine::Control::Action action, unsigned events) {
    if (!engine::Sprite::init()) return false;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName("room_frame.png");
    // Without the frame picture the card still gets a usable size, 380 by 540.
    engine::Size size = frame ? frame->getOriginalSize() : engine::Size(380, 540);
    // Must come before standardButton, which takes the button's preferred size from the panel's
    // content size.
    setContentSize(size);
    button_ = standardButton(normal, pressed, target, std::move(action), events);
    if (!button_) return false;
    button_->setAnchorPoint(Vec2(0.5f, 0));
    button_->setPosition(size.width / 2, 0);
    addChild(button_, 0);
    frame_ = engine::Sprite::createWithSpriteFrameName("room_frame.png");
    if (frame_) {
        frame_->setAnchorPoint(Vec2(0.5f, 0));
        // frame_ is a child of the button, so its place is measured in the button's box, not the
        // panel's.
        frame_->setPosition(button_->getContentSize().width / 2, 0);
        frame_->setVisible(false);
        button_->addChild(frame_, 2);
    }
    name_ = label(this, 32, Color3B{255, 230, 152}, kNameAt);
    online_ = label(this, 18, Color3B{95, 210, 15}, Vec2(250, 40));
    // Starts hidden, like doubleScore_; setRoom fills both texts but doesn't show them.
    online_->setVisible(false);
    limit_ = label(this, 18, Color3B{250, 220, 190}, Vec2(250, 43));
    doubleScore_ = label(this, 18, Color3B{95, 210, 15}, Vec2(240, 0));
    doubleScore_->setVisible(false);
    Vec2 corner(getPositionX() + 20, getPositionY() + size.height - 18);
    if ((variant_ = engine::Sprite::createWithSpriteFrameName("room_bie3.png"))) {
        variant_->setAnchorPoint(Vec2(0, 1));
        variant_->setPosition(corner);
        addChild(variant_, 1);
    }
    if ((bout_ = engine::Sprite::createWithSpriteFrameName("room_bout_danju.png"))) {
        bout_->setAnchorPoint(Vec2(0, 1));
        // Placed 55 to the right of the variant badge, with the same top edge.
        bout_->setPosition(corner + Vec2(55, 0));
        bout_->setVisible(false);
        addChild(bout_, 1);
    }
    if ((activityFlag_ = engine::Sprite::createWithSpriteFrameName("room_activity_flag.png"))) {
        engine::Size box = button_->getContentSize();
        activityFlag_->setAnchorPoint(Vec2(1, 1));
        // The anchor is the flag's top right corner, which ends 25 inside the button's right edge
        // and 5 below its top.
        activityFlag_->setPosition(box.width - 25, box.height - 5);
        activityFlag_->setVisible(false);
        button_->addChild(activityFlag_, 5);
    }
    return true;
}

ScrollableButton* NewRoomPanel::standardButton(const std::string& normal, const std::string& pressed,
                                               const void* target, engine::Control::Action action,
                                               unsigned events) {
    auto* button = engine::createDefault<ScrollableButton>();
    if (!button) return nullptr;
    // Leads from the button back to its panel, for code that is handed only the button. It is a
    // plain pointer, good only while the panel lives.
    button->setUserData(this);
    button->setTouchPriority(kButtonPriority);
    button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(normal),
                                        engine::ControlState::Normal);
    button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(pressed),
                                        engine::ControlState::Highlighted);
    // With adjusting off the background keeps the preferred size set next, the card's, and doesn't
    // shrink to a title.
    button->setAdjustBackgroundImage(false);
    button->setPreferredSize(getContentSize());
    button->addActionForControlEvents(target, std::move(action), events);
    return button;
}

std::string NewRoomPanel::backgroundFor(IRoom& room, const std::string& displayName) {
    int options = room.getOptions();
    // The order decides when several bits are set: kWeiHai wins over everything, and kBieLiu rules
    // out the single-hand picture even if the name matches. What remains is looked up in the
    // config by the converted name, not the GBK one.
    if (options & roomformat::kWeiHai) return "room_bk_weihaibieliu.png";
    if (!(options & roomformat::kBieLiu) && room.getRoomName() == kSingleHandRoom) {
        return "room_bk_danjichang.png";
    }
    return roomConfig().getRankBgImage(displayName);
}

void NewRoomPanel::setRoom(IRoom* room) {
    // A null room leaves the card as it was.
    if (!room) return;
    roomId_ = room->getRoomId();
    std::string name = utf8(room->getRoomName());
    // The name is converted once and serves both as the label's text and as the key for the
    // background.
    setRoomRank(name, backgroundFor(*room, name));
    limit_->setString(roomformat::roomLimit(*room, false));
    online_->setString(fillString("HLS_ROOM_ONLINE_SUM", {room->getUsersOnline()}));
    doubleScore_->setString(fillString("HLS_ROOM_DOUBLE_SCORE", {}));
    // A closed room, or one with more than one variant bit, still shows its card but can't be
    // pressed.
    button_->setEnabled(roomformat::isAvailable(room->getOptions()));
    if (variant_) {
        int options = room->getOptions();
        // The last picture also covers a room with only kQingDao or with no variant bit.
        variant_->setDisplayFrameName(options & roomformat::kWeiHai  ? "room_weihai.png"
                                      : options & roomformat::kBieLiu ? "room_bie6.png"
                                                                      : "room_bie3.png");
    }
    ShowGifIcon(room->getGifID());
}

void NewRoomPanel::setRoomRank(const std::string& name, const std::string& background) {
    // Each state gets a sprite of its own, since a node can have only one parent. A background
    // whose frame isn't found leaves that state's former picture in place.
    for (engine::ControlState state : {engine::ControlState::Normal, engine::ControlState::Highlighted}) {
        if (auto* sprite = engine::Scale9Sprite::createWithSpriteFrameName(background)) {
            button_->setBackgroundSpriteForState(sprite, state);
        }
    }
    // Set again after the swap so that the new sprites take the card's size too.
    button_->setPreferredSize(getContentSize());
    name_->setString(name);
    // The name stands centred at its place: a longer one is drawn smaller, inside the card.
    const float room = 2 * (kNameAt.x - kNameMargin);
    const float width = name_->getContentSize().width;
    // The room is 2 * (100 - 10) = 180, so a name 240 wide is drawn at 0.75. The 1 for a name that
    // fits also undoes the scale of a longer one before it.
    name_->setScale(width > room ? room / width : 1);
}

void NewRoomPanel::setDepositLimit(int minDeposit) {
    // Replaces the limit setRoom wrote, until the next setRoom; setScoreLimit does the same. Both
    // use the full card's wording, not the "2" texts.
    limit_->setString(roomformat::depositLimit(minDeposit, false));
}

void NewRoomPanel::setScoreLimit(int minScore, int maxScore) {
    limit_->setString(roomformat::scoreLimit(minScore, maxScore, false));
}

void NewRoomPanel::ShowGifIcon(int id) {
    if (id == kActivityGif && activityFlag_) activityFlag_->setVisible(true);
}
