// The lobby's area mode: a list of areas, and the rooms of the chosen one in two columns of a
// scroll view with a back button; the chosen area is kept by the hall core across lobbies.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/scenes/AreaPanels.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/ui/AudioEngine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/VisibleRect.h"

#include <cmath>

namespace {

using engine::Vec2;

constexpr float kAreaDelay = 0.05f;
constexpr float kPairGap = 100, kTripleGap = 30;
constexpr int kAreaRoomsZ = 1;
constexpr int kOfficialBannerTag = 123, kOfficialLabelTag = 124;

GameConfig& config() {
    return GameData::sharedGameData()->getConfig();
}

}  // namespace

// With an area already chosen this only schedules the work: the rooms are built in a later
// callback, which reopens the area by its remembered id.
void RoomScene::createAreaPanels() {
    if (hallCore_->getAreaChosen()) {
        return scheduleOnce(&RoomScene::delayedCreatingRoomPanelForArea, kAreaDelay);
    }
    createRoomAreasForArea();
}

void RoomScene::delayedCreatingRoomPanelForArea(float) {
    onAreaPanelClickedForArea(hallCore_->getChosenAreaId());
}

RoomAreaPanel* RoomScene::makeAreaPanel(IArea* area) {
    if (!area) return nullptr;
    bool offline = area->getAreaId() == HallCore::kOfflineRoomId;
    RoomAreaPanel* panel = RoomAreaPanel::create(
        "area_bk_default.png", "", this,
        [this](engine::Ref* sender, unsigned event) { onAreaPanelClickedForArea(sender, event); },
        engine::ControlEvent::TouchUpInside);
    if (panel) panel->setArea(area, offline);
    return panel;
}

// Forgets the chosen area first, so a lobby opened after this starts from the list. The previous
// layer and its cards go before new ones are built, even when there is no list to show.
void RoomScene::createRoomAreasForArea() {
    hallCore_->setChosenArea(false, 0);
    if (config().isOfflineSupport()) insertOfflineArea();
    areaPanels_.clear();
    // Balances the retain below; clearing the pointer keeps a second pass from releasing the list
    // again.
    if (tableAreas_) tableAreas_->release();
    tableAreas_ = nullptr;
    removeChildByTag(kRoomsTag);
    RefArray<IArea>* areas = hallCore_->getAreas();
    if (!areas) return;
    engine::Layer* layer = engine::Layer::create();
    Vec2 centre = engine::VisibleRect::center();
    size_t count = areas->size();
    if (count <= 3) {
        for (size_t i = 0; i < count; ++i) {
            RoomAreaPanel* panel = makeAreaPanel(areas->at(i));
            if (!panel) continue;
            float width = panel->getContentSize().width;
            if (count == 1) {
                panel->setPosition(centre);
            } else {
                // With centre.x 640, cards 300 wide and fx_ 1, two cards start at 640 - 50 - 300 =
                // 290 and at 690; three start at 640 - 30 - 150 - 300 = 160, then 490 and 820.
                // Both rows are centred on 640.
                float start = count == 2 ? centre.x - kPairGap / 2 - width
                                         : centre.x - kTripleGap - width * 0.5f * fx_ - width;
                float step = width + (count == 2 ? kPairGap : kTripleGap);
                panel->setAnchorPoint(Vec2(0, 0.5f));
                panel->setPosition(start + i * step, centre.y);
            }
            layer->addChild(panel, 2);
            areaPanels_.push_back(panel);
        }
    } else {
        // The list is kept past this call, so it needs its own reference until the next rebuild or
        // until an area's rooms replace the table.
        tableAreas_ = areas;
        tableAreas_->retain();
        addCardTable(layer, fx_, fy_);
    }
    addChild(layer, kRoomsZ, kRoomsTag);
}

void RoomScene::onAreaPanelClickedForArea(engine::Ref* sender, unsigned) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    auto* button = static_cast<engine::Node*>(sender);
    auto* panel = button ? static_cast<RoomAreaPanel*>(button->getUserData()) : nullptr;
    if (panel) onAreaPanelClickedForArea(panel->getAreaId());
}

void RoomScene::onAreaPanelClickedForArea(int areaId) {
    // Records the id but leaves the chosen flag as it was. The flag is set to true after the rooms
    // are built, so entering the offline room doesn't set it.
    hallCore_->setChosenArea(hallCore_->getAreaChosen(), areaId);
    if (areaId == HallCore::kOfflineRoomId && config().isOfflineSupport()) {
        return enterOfflineRoom(HallCore::kOfflineRoomId);
    }
    IArea* area = hallCore_->findAreaById(areaId);
    // An id that findAreaById can't find, perhaps a remembered one, falls back to the area list,
    // which also clears the choice.
    if (!area) return createRoomAreasForArea();
    showAreaFrame(false);
    createRoomPanelsMenuForArea(area);
    createRoomPanelsExForArea(area);
    hallCore_->setChosenArea(true, areaId);
}

// The area list shows the logo and banner over the lobby's picture; an area's rooms show on
// the plain background.
void RoomScene::showAreaFrame(bool areaList) {
    for (int tag : {int(kLogoTag), kOfficialBannerTag, kOfficialLabelTag}) {
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(areaList);
    }
    if (engine::Node* plain = getChildByTag(kPlainBackgroundTag)) plain->setVisible(!areaList);
    if (engine::Node* sound = getChildByTag(kSoundMenuTag)) sound->setVisible(areaList);
}

void RoomScene::createRoomPanelsMenuForArea(IArea* area) {
    std::string name = areaDisplayName(area);
    // The title node is made once and then renamed for later areas, until backtoAreasForArea
    // removes it.
    if (!getChildByTag(kAreaTitleTag)) {
        engine::Node* node = engine::Node::create();
        node->setPosition(engine::VisibleRect::top() + Vec2(0, -50));
        auto* label = engine::Label::create(name, "Arial", 42);
        label->setColor(engine::Color3B{233, 209, 132});
        node->addChild(label, 0, kAreaTitleLabelTag);
        addChild(node, kAreaRoomsZ, kAreaTitleTag);
    }
    setAreaTitle(name);
    // Last, because the toggle is placed by the width of the label set above.
    createAreaToggle();
}

void RoomScene::createRoomPanelsExForArea(IArea* area) {
    std::string gbk = area->getAreaName();
    // Saves the area's own name, converted, and not the translated title that areaDisplayName
    // gives the offline area.
    engine::UserDefault::shared().setStringForKey(
        "area.name", Charset::convert(Charset::kGbkToUtf8, gbk.c_str(), int(gbk.size())));
    engine::UserDefault::shared().flush();
    removeChildByTag(kRoomsTag);  // the area list's layer, with its cards
    panels_.clear();
    areaPanels_.clear();
    if (tableAreas_) tableAreas_->release();
    tableAreas_ = nullptr;
    engine::Layer* layer = engine::Layer::create();
    addChild(layer, kAreaRoomsZ, kRoomsTag);
    if (!getChildByTag(kAreaBackTag)) {
        auto* back = engine::MenuItemImage::createWithFrameNames(
            "all_back_normal.png", "all_back_select.png", "", [this](engine::Ref*) {
                AudioEngine::shareAudioEngine()->playPressEffect();
                backtoAreasForArea();
            });
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(Vec2(0, 0));
        // A missing picture leaves an empty menu, which is still added, so the lookup by
        // kAreaBackTag below finds a node.
        if (back) {
            back->setAnchorPoint(Vec2(0.5f, 1));
            back->setPosition(engine::VisibleRect::left().x + 60, engine::VisibleRect::top().y - 18);
            menu->addChild(back);
        }
        addChild(menu, kAreaRoomsZ, kAreaBackTag);
    }
    getChildByTag(kAreaBackTag)->setVisible(true);

    engine::Size view(engine::VisibleRect::rect().size.width, 480 * fy_);
    engine::ScrollView* scroll = engine::ScrollView::create(view);
    if (!scroll) return;
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setPosition(engine::VisibleRect::left().x, engine::VisibleRect::center().y - 245 * fy_);
    layer->addChild(scroll);
    RefArray<IRoom>* rooms = area->getRooms();
    size_t count = rooms ? rooms->size() : 0;
    float cardHeight = 0, cardWidth = 0;
    std::vector<NewRoomPanel_Simple*> cards;
    for (size_t i = 0; i < count; ++i) {
        auto* card = NewRoomPanel_Simple::create(
            "room_bk_simple.png", this,
            [this](engine::Ref* sender, unsigned event) {
                closeAreaChoice(true);
                onRoomPanelClicked(sender, event);
            },
            engine::ControlEvent::TouchUpInside);
        if (!card) continue;
        card->setRoom(rooms->at(i));
        cardHeight = card->getContentSize().height;
        cardWidth = card->getContentSize().width;
        cards.push_back(card);
    }
    // Two cards to a row, rounded up: 7 cards 150 high make 4 rows, 600 in all. The next line
    // raises a short list to the view's height, so that its rows still start at the top.
    float rowsHeight = std::ceil(count / 2.0f) * cardHeight;
    float contentHeight = std::max(rowsHeight, view.height);
    // Equal gaps at the left, middle and right: a view 1280 wide with cards of 520 gives 240 / 3 =
    // 80, so the columns start at 80 and 680.
    float left = (view.width - 2 * cardWidth) / 3;
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->setAnchorPoint(Vec2(0, 1));
        // y grows upwards, so rows count down from the content's top: with the height of 600
        // above, card 4 is in column 0 of row 2, its top at 600 - 300 = 300.
        cards[i]->setPosition(left + (i % 2) * (cardWidth + left), contentHeight - (i / 2) * cardHeight);
        scroll->getContainer()->addChild(cards[i]);
    }
    scroll->setContentSize(engine::Size(view.width, contentHeight));
    // Starts the view at the first row: a view of 480 over content of 600 gives -120, and equal
    // heights give 0.
    scroll->setContentOffset(Vec2(0, view.height - contentHeight));
}

// The toggle's menu goes with the rest, so closeAreaChoice has nothing to unselect.
// createRoomAreasForArea then forgets the chosen area and builds the list under the tag just
// freed.
void RoomScene::backtoAreasForArea() {
    for (int tag : {int(kAreaBackTag), int(kRoomsTag), int(kAreaMenuTag), int(kAreaTitleTag)}) {
        removeChildByTag(tag);
    }
    closeAreaChoice(false);
    panels_.clear();
    createRoomAreasForArea();
    showAreaFrame(true);
}
