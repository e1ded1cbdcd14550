// The lobby's room list: the offline room, the cards for one, two, three or more rooms, and
// entering a room online or offline.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/scenes/AreaPanels.h"
#include "Classes/hall/scenes/HallMoneyScreens.h"
#include "Classes/hall/scenes/RoomFormat.h"
#include "Classes/hall/scenes/RoomPanels.h"
#include "common/config/RoomConfig.h"
#include "common/session/GameData.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/MyTableView.h"
#include "common/ui/Toast.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/VisibleRect.h"

#include <cstring>

namespace {

using engine::Vec2;

constexpr int kOfflineLayOrder = 1 << 30;
constexpr int kOfflineMaxDeposit = 100000000;
constexpr int kQuickStartEvent = 5;
constexpr int kPanelZ = 2;
// Measured from the centre to each card, so two cards stand 100 apart.
constexpr float kPairGap = 50;
constexpr float kTripleGap = 30;

GameConfig& config() {
    return GameData::sharedGameData()->getConfig();
}

// The tests run in order and the first match decides: a room with both the first and the second
// option is logged under the first name. The last name covers rooms with none of the three.
const char* roomClickEvent(int options) {
    if (options & roomformat::kWeiHai) return "event_game_weihairoomclick";
    if (options & roomformat::kQingDao) return "event_game_qingdaoroomclick";
    if (options & roomformat::kBieLiu) return "HALL_Click_Bie6";
    return "HALL_Click_Bie3";
}

}  // namespace

void RoomScene::onCheckVersionSucceed() {
    // Keeps a second version answer from sending the request again while the first is out. The
    // flag is reset when the rooms arrive, when a login starts and after a connection error.
    if (areasRequested_) return;
    areasRequested_ = true;
    core_->getAreas();
}

void RoomScene::onGetRoomsFinished() {
    areasRequested_ = false;
    if (config().isAreaPanelSupport()) {
        createAreaPanels();
    } else {
        removeChildByTag(kRoomsTag);
        createRoomPanels();
    }
    // The cards are shown before any login, and what follows depends on how far the session is.
    // Not logged on: start the automatic login. Logged on with stale information: query it.
    // Otherwise refresh the labels and run the update check.
    if (!hallCore_->hasFlag(HallCore::kLoggedOn)) {
        startLogin(false);
    } else if (!hallCore_->hasFlag(HallCore::kGameInfoFresh)) {
        hallCore_->queryUserGameInfo();
    } else {
        onQueryUserGameInfo();
    }
}

// Can be called on each rebuild of the list: the area is looked up before one is created, and an
// area that already has a room is left alone, so the offline room is not added twice.
void RoomScene::insertOfflineArea() {
    IArea* area = hallCore_->findAreaById(HallCore::kOfflineRoomId);
    if (!area) {
        area = IArea::create(HallCore::kOfflineRoomId);
        hallCore_->insertArea(area);
    }
    if (area->getRooms() && area->getRooms()->size() > 0) return;
    IRoom* room = IRoom::create(HallCore::kOfflineRoomId);
    room->setLayOrder(kOfflineLayOrder);
    room->setMinDeposit(0);
    room->setMaxDeposit(kOfflineMaxDeposit);
    // Added to the options already set, so the others survive.
    if (config().isOfflineDeposit()) room->setOptions(room->getOptions() | roomformat::kDepositRoom);
    std::string name = Charset::convert(0, StringUtils::getStringById("HLS_ROOM_OFFLINE"),
                                        static_cast<int>(std::strlen(StringUtils::getStringById("HLS_ROOM_OFFLINE"))));
    // Passed with its byte length, taken after the conversion, because the converted name can
    // differ in length from the original.
    room->setRoomName(name.data(), static_cast<int>(name.size()));
    area->addRoom(room);
}

void RoomScene::createRoomPanels() {
    // Comes before the cards are built, since those are made from the hall core's list of rooms.
    if (config().isOfflineSupport()) insertOfflineArea();
    createNewRoomPanels(fx_, fy_);
    // Fills the cards the line above created; until then they have no room.
    setNewRoomPanels();
}

// Makes an empty card for both layouts; the caller has to give it a room with setRoom. A release
// inside the card ends in onRoomPanelClicked.
NewRoomPanel* RoomScene::makePanel() {
    const std::string& background = config().getRoomConfig().getDefaultRankBg();
    return NewRoomPanel::create(
        background, background, this,
        [this](engine::Ref* sender, unsigned event) { onRoomPanelClicked(sender, event); },
        engine::ControlEvent::TouchUpInside);
}

void RoomScene::createNewRoomPanels(float fx, float fy) {
    RefArray<IRoom>* rooms = hallCore_->getRooms();
    // These are plain pointers to children of the old layer, so the list is emptied before that
    // layer is removed.
    panels_.clear();
    // Balances the retain made when the previous card table was built.
    if (tableRooms_) tableRooms_->release();
    tableRooms_ = nullptr;
    removeChildByTag(kRoomsTag);
    if (rooms->size() == 0) {
        // An empty list is reported only once the rooms have been loaded; before that it just
        // means the answer is still on its way.
        if (hallCore_->getRoomsLoaded()) {
            Toast::show(StringUtils::getStringById("HLS_HALL_NO_ROOMS"), Toast::kShort, this);
        }
        return;
    }
    engine::Layer* layer = engine::Layer::create();
    Vec2 centre = engine::VisibleRect::center();
    size_t count = rooms->size();
    if (count <= 3) {
        for (size_t i = 0; i < count; ++i) {
            NewRoomPanel* panel = makePanel();
            if (!panel) continue;
            float width = panel->getContentSize().width;
            if (count == 1) {
                panel->setAnchorPoint(Vec2(0.5f, 0.5f));
                panel->setPosition(centre);
            } else if (count == 2) {
                // The left card is anchored at its right edge and the right card at its left edge,
                // so the gap between them is the same for every card width.
                panel->setAnchorPoint(Vec2(i == 0 ? 1.f : 0.f, 0.5f));
                panel->setPosition(centre.x + (i == 0 ? -kPairGap : kPairGap), centre.y);
            } else {
                // Half the middle card plus the gap: with a width of 400 and fx = 1 the offset is
                // 230. The middle card ends 200 from the centre, which leaves 30 free on either
                // side.
                float offset = width * 0.5f * fx + kTripleGap;
                panel->setAnchorPoint(Vec2(i == 0 ? 1.f : i == 1 ? 0.5f : 0.f, 0.5f));
                panel->setPosition(centre.x + (i == 0 ? -offset : i == 1 ? 0 : offset), centre.y);
            }
            layer->addChild(panel, kPanelZ);
            panels_.push_back(panel);
        }
    } else {
        // The view reads the list it was built from, whatever the hall core does meanwhile.
        tableRooms_ = rooms;
        // Must come before addCardTable: its reloadData asks for the number of cells at once and
        // would get 0 without the list.
        tableRooms_->retain();
        addCardTable(layer, fx, fy);
    }
    addChild(layer, kRoomsZ, kRoomsTag);
}

// Four cards or more: a horizontal table view over the visible area, filled at once.
void RoomScene::addCardTable(engine::Layer* layer, float fx, float fy) {
    MyTableView* table = MyTableView::create(this, engine::Size(1280 * fx, 720 * fy));
    if (!table) return;
    // Direction, delegate and position are set before reloadData, so the first cells are already
    // laid out horizontally with the delegate's sizes.
    table->setDirection(engine::ScrollView::Direction::Horizontal);
    table->setDelegate(this);
    table->setPosition(engine::VisibleRect::leftBottom());
    table->reloadData();
    layer->addChild(table);
}

void RoomScene::setNewRoomPanels() {
    RefArray<IRoom>* rooms = hallCore_->getRooms();
    // With four rooms or more panels_ is empty and this loop does nothing; the table fills its own
    // cells in tableCellAtIndex.
    for (size_t i = 0; i < panels_.size(); ++i) {
        IRoom* room = rooms->at(i);
        if (room) {
            panels_[i]->setRoom(room);
        } else {
            panels_[i]->setVisible(false);
        }
    }
}

unsigned RoomScene::numberOfCellsInTableView(engine::TableView*) {
    // Areas take precedence over rooms, as they do in tableCellAtIndex. Both methods must choose
    // the same list, or an index could lie beyond the end of the other one.
    if (tableAreas_) return static_cast<unsigned>(tableAreas_->size());
    return tableRooms_ ? static_cast<unsigned>(tableRooms_->size()) : 0;
}

engine::Size RoomScene::cellSizeForTable(engine::TableView*) {
    return engine::Size(kPanelCellWidth, 720 * fy_);
}

engine::TableViewCell* RoomScene::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Returns a cell that has scrolled out of view, or null if there is none to reuse.
    engine::TableViewCell* cell = table->dequeueCell();
    if (tableAreas_) {  // an area cell is built once and not refilled
        if (cell) return cell;
        cell = engine::TableViewCell::create();
        if (RoomAreaPanel* panel = makeAreaPanel(tableAreas_->at(idx))) {
            panel->setAnchorPoint(Vec2(0, 0.5f));
            panel->setPosition(50, 360 * fy_);
            cell->addChild(panel, 0, kCellPanelTag);
        }
        return cell;
    }
    NewRoomPanel* panel = nullptr;
    if (cell) {
        // The cast relies on this tag being given to nothing but a NewRoomPanel in room cells. The
        // result is null if the card could not be made when the cell was built.
        panel = static_cast<NewRoomPanel*>(cell->getChildByTag(kCellPanelTag));
    } else {
        cell = engine::TableViewCell::create();
        panel = makePanel();
        if (panel) {
            panel->setAnchorPoint(Vec2(0, 0.5f));
            panel->setPosition(10, 360 * fy_);
            cell->addChild(panel, 0, kCellPanelTag);
        }
    }
    // Also needed for a reused cell, which would otherwise go on showing the room of its earlier
    // index.
    if (panel && tableRooms_) panel->setRoom(tableRooms_->at(idx));
    return cell;
}

void RoomScene::onRoomPanelClicked(engine::Ref* sender, unsigned) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    auto* button = static_cast<engine::Node*>(sender);
    // The button carries its card as untyped user data, so this cast is right only while a
    // RoomPanel pointer is what was stored there.
    auto* panel = button ? static_cast<RoomPanel*>(button->getUserData()) : nullptr;
    if (!panel) return;
    int roomId = panel->getRoomId();
    // Tested before buttonClickable, so the offline room opens without passing that gate.
    if (roomId == HallCore::kOfflineRoomId && config().isOfflineSupport()) {
        return enterOfflineRoom(roomId);
    }
    if (!buttonClickable(kGateRoom, roomId)) return;
    if (IRoom* room = hallCore_->getRoomById(roomId)) {
        HallInterface::logEvent(roomClickEvent(room->getOptions()), nullptr);
    }
    enterRoom(roomId);
}

// Stops without connecting if the room is unknown or has no port, and roomEntering_ then keeps its
// value. Clearing enterAfterTakeOut_ at the start makes sure a withdrawal leads into a room once
// and not again after the next transfer.
void RoomScene::enterRoom(int roomId) {
    enterAfterTakeOut_ = false;
    hallCore_->resetTicketData();
    // Has to come before the address is read: getRoomIp and getRoomPort take no id and answer for
    // the current room.
    hallCore_->setCurrentRoomById(roomId);
    if (!hallCore_->getCurrentRoomObject()) return;  // no room: no address to connect to
    std::string port = hallCore_->getRoomPort();
    if (port.empty()) return;
    core_->connectRoom(hallCore_->getRoomIp().c_str(), port.c_str());
    roomEntering_ = true;
    tableStartRequested_ = false;
}

// No connection is made. The room becomes the current one and the game's own offline scene, if it
// supplies one, replaces the lobby.
void RoomScene::enterOfflineRoom(int roomId) {
    roomEntering_ = true;
    tableStartRequested_ = false;
    enterAfterTakeOut_ = false;
    hallCore_->setCurrentRoomById(roomId);
    GameDelegate* delegate = hallCore_->gameDelegate();
    engine::Scene* scene = delegate ? delegate->getOfflineScene() : nullptr;
    if (scene) engine::Director::shared().replaceScene(scene);
}

void RoomScene::startGameScene() {
    AudioEngine::shareAudioEngine()->stopBackgroundMusic();
    tableStartRequested_ = true;
    GameDelegate* delegate = hallCore_->gameDelegate();
    // The game is started only while a room is being entered. The request itself is noted in
    // either case.
    if (roomEntering_ && delegate) delegate->onStart();
}

void RoomScene::onStartGameClicked(engine::Ref*, unsigned) {
    HallEvents::record(kQuickStartEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    RefArray<IRoom>* rooms = hallCore_->getRooms();
    GameDelegate* delegate = hallCore_->gameDelegate();
    if (rooms->size() == 0 || !delegate) return;
    // The game chooses the room. If it picks the offline room while that is switched off, the
    // click has no further effect.
    int id = delegate->GetQuickStartRoomID(rooms);
    if (id == HallCore::kOfflineRoomId) {
        if (config().isOfflineSupport()) enterOfflineRoom(id);
        return;
    }
    enterRoom(id);
}

void RoomScene::onNeedDXXWPositiveClick(int roomId) {
    IRoom* room = hallCore_->getRoomById(roomId);
    if (!room) return;
    hallCore_->setCurrentRoomById(roomId);
    std::string port = hallCore_->getRoomPort();
    if (port.empty()) return;
    core_->connectRoom(hallCore_->getRoomIp().c_str(), port.c_str());
    // Unlike enterRoom, this also sends the request to enter directly after the connection
    // request, with the area and game version taken from the room.
    core_->enterRoom(room->getAreaId(), room->getRoomId(), room->getGameVid());
    roomEntering_ = true;
    tableStartRequested_ = false;
}

void RoomScene::onMoveDepositPositiveClick(int amount) {
    HallEvents::record(75);
    // Tells onMoveSafeDepositSucceed to go on into the current room once the money has been taken
    // out.
    enterAfterTakeOut_ = true;
    HallInterface::logEvent("dne_safe_box", nullptr);
    takeOutHint_ = amount;
    // One hint is set and the other cleared, so the box does not suggest an amount left over from
    // an earlier transfer in the opposite direction.
    saveInHint_ = 0;
    IUserGameInfo* info = core_->getUserGameInfo();
    popupSaveBox(0, info ? info->getDeposit() : 0, takeOutHint_, saveInHint_);
    // The box is already open at this point; the safe's content is requested afterwards.
    core_->querySafeDeposit(core_->getUserId());
}

// The counterpart of onMoveDepositPositiveClick: the amount is suggested for saving instead of
// taking out, and no room entry is requested.
void RoomScene::onTransferDepositPositiveClick(int amount) {
    takeOutHint_ = 0;
    saveInHint_ = amount;
    IUserGameInfo* info = core_->getUserGameInfo();
    popupSaveBox(0, info ? info->getDeposit() : 0, takeOutHint_, saveInHint_);
    core_->querySafeDeposit(core_->getUserId());
}

void RoomScene::onMoveSafeDepositSucceed() {
    hallmoney::onMoveSucceeded(this);
    // The labels are refreshed before a possible room entry, so they show the moved money even if
    // the connection is not made.
    onQueryUserGameInfo();
    if (!enterAfterTakeOut_) return;
    IRoom* room = hallCore_->getCurrentRoomObject();
    // enterRoom clears enterAfterTakeOut_, so the next transfer does not enter the room again.
    if (room) enterRoom(room->getRoomId());
}

void RoomScene::onMoveBackDepositSucceed() {
    onMoveSafeDepositSucceed();
}
