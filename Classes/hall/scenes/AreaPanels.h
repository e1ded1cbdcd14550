#pragma once

#include "Classes/hall/scenes/RoomPanels.h"

class IArea;

// A ScrollableButton that takes a touch only inside the visible rectangle of the scroll view
// three levels above it (button, card, scroll container, scroll view).
class ScrollableButtonEx : public ScrollableButton {
public:
    static ScrollableButtonEx* create() { return engine::createDefault<ScrollableButtonEx>(); }
    bool touchBegan(const engine::Touch& touch) override;
};

// A room inside an area: its name cut at its first "&", its limit and six times its players
// online; an unavailable room shows "coming soon" and no numbers.
class NewRoomPanel_Simple : public RoomPanel {
public:
    static constexpr int kButtonPriority = -127;
    static constexpr int kCaptionTag = 1000;
    static NewRoomPanel_Simple* create(const std::string& picture, const void* target,
                                       engine::Control::Action action, unsigned events);
    void setRoom(IRoom* room) override;
    void ShowGifIcon(int id) override;
    ScrollableButtonEx* getButton() const { return button_; }
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getOnlineLabel() const { return online_; }
    engine::Label* getLimitLabel() const { return limit_; }

private:
    bool init(const std::string& picture, const void* target, engine::Control::Action action,
              unsigned events);
    using engine::Sprite::init;

    ScrollableButtonEx* button_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* limit_ = nullptr;
    engine::Label* online_ = nullptr;
    engine::Label* caption_ = nullptr;
};

// An area: its name (or the offline area's title), six times the players online of its rooms,
// and the limit of its first room.
class RoomAreaPanel : public engine::Sprite {
public:
    static constexpr int kButtonPriority = -127;
    static RoomAreaPanel* create(const std::string& normal, const std::string& name,
                                 const void* target, engine::Control::Action action,
                                 unsigned events);
    void setArea(IArea* area, bool isOffline);
    int getAreaId() const { return areaId_; }
    const std::string& getDisplayName() const { return displayName_; }
    ScrollableButton* getButton() const { return button_; }
    engine::Label* getOnlineLabel() const { return online_; }
    engine::Label* getLimitLabel() const { return limit_; }
    // Six times the players online of the area's rooms, summed without overflow.
    static int64_t shownOnline(IArea& area);

private:
    bool init(const std::string& normal, const std::string& name, const void* target,
              engine::Control::Action action, unsigned events);
    using engine::Sprite::init;

    int areaId_ = 0;
    std::string displayName_;
    ScrollableButton* button_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* online_ = nullptr;
    engine::Label* state_ = nullptr;
    engine::Label* limit_ = nullptr;
};
