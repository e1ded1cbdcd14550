#pragma once

#include "common/ui/ScrollableButton.h"
#include "platform/engine/Control.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

#include <string>

class IRoom;

// The cards of the lobby's room list. A card is a sprite holding a button whose action is
// the lobby's (its user data is the card), the room's name, its entry limit and, hidden, its
// players online.
//
// Main thread only.
class RoomPanel : public engine::Sprite {
public:
    int getRoomId() const { return roomId_; }
    virtual void setRoom(IRoom*) {}
    virtual void ShowGifIcon(int) {}

protected:
    int roomId_ = -1;
    engine::Sprite* activityFlag_ = nullptr;
};

// A room in the plain layout.
class NewRoomPanel : public RoomPanel {
public:
    static constexpr int kButtonPriority = -129;
    static constexpr int kActivityGif = 3;
    static NewRoomPanel* create(const std::string& normal, const std::string& pressed,
                                const void* target, engine::Control::Action action,
                                unsigned events);

    void setRoom(IRoom* room) override;
    void ShowGifIcon(int id) override;
    void setRoomRank(const std::string& name, const std::string& background);
    void setDepositLimit(int minDeposit);
    void setScoreLimit(int minScore, int maxScore);
    void setRoomState(const char*) {}

    ScrollableButton* getButton() const { return button_; }
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getLimitLabel() const { return limit_; }
    engine::Label* getOnlineLabel() const { return online_; }
    engine::Sprite* getVariantIcon() const { return variant_; }
    engine::Sprite* getActivityFlag() const { return activityFlag_; }
    // The background picture of the room's card.
    static std::string backgroundFor(IRoom& room, const std::string& displayName);

private:
    bool init(const std::string& normal, const std::string& pressed, const void* target,
              engine::Control::Action action, unsigned events);
    using engine::Sprite::init;
    ScrollableButton* standardButton(const std::string& normal, const std::string& pressed,
                                     const void* target, engine::Control::Action action,
                                     unsigned events);

    ScrollableButton* button_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* limit_ = nullptr;
    engine::Label* online_ = nullptr;
    engine::Label* doubleScore_ = nullptr;
    engine::Sprite* variant_ = nullptr;
    engine::Sprite* bout_ = nullptr;
};
