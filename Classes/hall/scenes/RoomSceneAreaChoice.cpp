// The area mode's title and its drop box: a toggle beside the area's name opens a list of
// every area; choosing one shows its rooms in place, the offline area opens the offline table.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/IArea.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemLabel.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

#include <algorithm>

namespace {

using engine::Vec2;

constexpr int kToggleTag = 100;
constexpr float kItemHeight = 60;
constexpr float kBoxTopGap = 75;
constexpr float kToggleGap = 50, kToggleDrop = 30;

bool offlinePlay() {
    return GameData::sharedGameData()->getConfig().isOfflineSupport();
}

}  // namespace

// A null area gives an empty string. The offline area takes its title from the string table; other
// names are held as GBK and converted to UTF-8. areaChoiceClickedForArea finds an area by
// comparing this text, so the list and the lookup must both go through here.
std::string RoomScene::areaDisplayName(IArea* area) {
    if (!area) return {};
    if (area->getAreaId() == HallCore::kOfflineRoomId) {
        return StringUtils::getStringById("HLS_ROOM_OFFLINE_AREA_TITLE");
    }
    std::string gbk = area->getAreaName();
    return Charset::convert(Charset::kGbkToUtf8, gbk.c_str(), int(gbk.size()));
}

// Null until createAreaToggle has run, and again after backtoAreasForArea removes the menu, so
// callers test it. The cast is unchecked: kToggleTag must stay on a MenuItemToggle.
engine::MenuItemToggle* RoomScene::areaToggle() const {
    engine::Node* menu = getChildByTag(kAreaMenuTag);
    return menu ? static_cast<engine::MenuItemToggle*>(menu->getChildByTag(kToggleTag)) : nullptr;
}

void RoomScene::createAreaToggle() {
    if (getChildByTag(kAreaMenuTag)) return;
    auto* down = engine::MenuItemImage::createWithFrameNames("h_btn_down.png", "h_btn_down_push.png", "");
    auto* up = engine::MenuItemImage::createWithFrameNames("h_btn_up.png", "h_btn_up_push.png", "");
    if (!down || !up) return;
    // The order fixes the meaning of the selected index: 0 is the down picture, box closed; 1 is
    // the up picture, box open.
    auto* toggle = engine::MenuItemToggle::create(
        {down, up}, [this](engine::Ref* sender) { popupAreaChoiceForArea(sender); });
    toggle->setAnchorPoint(Vec2(1, 1));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2(0, 0));
    menu->addChild(toggle, 0, kToggleTag);
    addChild(menu, kFrameZ, kAreaMenuTag);
    placeAreaToggle();
}

// Beside the title, whatever its width.
void RoomScene::placeAreaToggle() {
    engine::MenuItemToggle* toggle = areaToggle();
    engine::Node* title = getChildByTag(kAreaTitleTag);
    engine::Node* label = title ? title->getChildByTag(kAreaTitleLabelTag) : nullptr;
    if (!toggle || !label) return;
    float width = label->getContentSize().width;
    // With a label 200 wide the offset from VisibleRect::top() is (200 / 2 + 50, -30) = (150,
    // -30). The toggle's top right corner goes there because of its (1, 1) anchor.
    toggle->setPosition(engine::VisibleRect::top() + Vec2(width / 2 + kToggleGap, -kToggleDrop));
}

// A press that finds index 1 and no box opens the list. Any other press leaves the box closed and
// puts the toggle back to 0.
void RoomScene::popupAreaChoiceForArea(engine::Ref*) {
    platform::log("HALL_Click_PopupArea");
    engine::MenuItemToggle* toggle = areaToggle();
    // Read before closeAreaChoice, which removes the node looked for here.
    bool open = getChildByTag(kAreaChoiceTag) != nullptr;
    // False keeps the index as the press left it; a reset to 0 here would make the test below
    // fail.
    closeAreaChoice(false);
    if (toggle && toggle->getSelectedIndex() == 1 && !open) createAreaChoiceForArea();
    else if (toggle) toggle->setSelectedIndex(0);
}

void RoomScene::closeAreaChoice(bool unselect) {
    removeChildByTag(kAreaChoiceTag);
    areaChoices_.clear();
    if (engine::MenuItemToggle* toggle = areaToggle(); toggle && unselect) {
        toggle->setSelectedIndex(0);
    }
}

void RoomScene::createAreaChoiceForArea() {
    platform::log("HALL_Click_AreaChoice");
    RefArray<IArea>* areas = hallCore_->getAreas();
    size_t count = areas ? areas->size() : 0;
    if (count == 0) return;
    auto* box = engine::Scale9Sprite::createWithSpriteFrameName("area_down_box_bg.png");
    if (!box) return;
    engine::Size picture = box->getOriginalSize();
    // The picture already has room for one item, so each further one adds 60: with a picture 80
    // high and 4 areas, 240 - 60 + 80 = 260.
    engine::Size size(picture.width, kItemHeight * count - kItemHeight + picture.height);
    box->setContentSize(size);
    box->setAnchorPoint(Vec2(0.5f, 1));
    box->setPosition(engine::VisibleRect::center().x, engine::VisibleRect::top().y - kBoxTopGap);

    // Items fill the box from its top, centred in the picture's own margins.
    float top = size.height - (picture.height - kItemHeight) / 2;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2(0, 0));
    box->addChild(menu, 1);
    for (size_t i = 0; i < count; ++i) {
        std::string name = areaDisplayName(areas->at(i));
        auto* label = engine::Label::create(name, "Arial", 30);
        auto* item = engine::MenuItemLabel::create(
            label, [this](engine::Ref* sender) { areaChoiceClickedForArea(sender); });
        item->setContentSize(engine::Size(size.width, kItemHeight));
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(size.width / 2, kItemHeight / 2);
        item->setAnchorPoint(Vec2(0.5f, 1));
        // In that 260 box top is 260 - 10 = 250, so items start at 250, 190, 130 and 70, and the
        // last ends at 10, the same margin as above.
        float y = top - kItemHeight * i;
        item->setPosition(size.width / 2, y);
        menu->addChild(item);
        areaChoices_.push_back(name);
        if (i + 1 == count) continue;
        if (auto* line = engine::Sprite::createWithSpriteFrameName("area_down_box_line.png")) {
            line->setScaleX(size.width / std::max(1.0f, line->getContentSize().width));
            line->setPosition(size.width / 2, y - kItemHeight);
            box->addChild(line, 2);
        }
    }
    addChild(box, kFrameZ, kAreaChoiceTag);
}

void RoomScene::areaChoiceClickedForArea(engine::Ref* sender) {
    auto* item = static_cast<engine::MenuItemLabel*>(sender);
    auto* label = item ? static_cast<engine::Label*>(item->getLabel()) : nullptr;
    if (!label) return;
    // Copied here because closeAreaChoice removes the box holding this label before the text is
    // used for the title.
    std::string text = label->getString();
    // Must come before the search: the loop would also match the offline area's title and show its
    // rooms in place.
    if (offlinePlay() && text == StringUtils::getStringById("HLS_ROOM_OFFLINE_AREA_TITLE")) {
        closeAreaChoice(true);
        return enterOfflineRoom(HallCore::kOfflineRoomId);
    }
    RefArray<IArea>* areas = hallCore_->getAreas();
    for (size_t i = 0; areas && i < areas->size(); ++i) {
        IArea* area = areas->at(i);
        // With two areas of the same name the first one wins.
        if (!area || areaDisplayName(area) != text) continue;
        platform::log("areaChoiceClickedForArea , %s", text.c_str());
        closeAreaChoice(true);
        setAreaTitle(text);
        // Remembers the choice, so that createAreaPanels reopens this area and not the list.
        hallCore_->setChosenArea(true, area->getAreaId());
        return createRoomPanelsExForArea(area);
    }
}

void RoomScene::setAreaTitle(const std::string& name) {
    engine::Node* title = getChildByTag(kAreaTitleTag);
    auto* label = title ? static_cast<engine::Label*>(title->getChildByTag(kAreaTitleLabelTag)) : nullptr;
    if (label) label->setString(name);
    // After setString, since the new text changes the width the toggle is placed by. For the first
    // title there is no toggle yet, and this call does nothing.
    placeAreaToggle();
}
