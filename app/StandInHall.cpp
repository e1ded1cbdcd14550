/*
 * Shows the progress of the hall connection as a column of text labels. The hall's callbacks do
 * not edit single lines; they lead to refresh(), which rebuilds the whole text from the hall's
 * current state, so a repeated callback does no harm. One provider hands out a new scene of this
 * kind for both scenes the hall asks of it.
 */
#include "app/StandInHall.h"

#include <string>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/LaunchServices.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"

namespace app {
namespace {

constexpr float kTop = 640;
constexpr float kLineHeight = 44;
constexpr float kLeft = 120;

class StandInScenes final : public HallScenes {
public:
    engine::Scene* loadingScene() override { return StandInHallScene::scene(); }
    engine::Scene* roomScene(bool) override { return StandInHallScene::scene(); }
};

// The order of the tests matters: a lost connection wins over a logon or version check that is
// still flagged.
std::string connectionLine(const HallCore& hall) {
    if (hall.hasFlag(HallCore::kHallLost)) return "hall: connection lost";
    if (hall.hasFlag(HallCore::kLoggedOn)) return "hall: logged on";
    if (hall.hasFlag(HallCore::kVersionChecked)) return "hall: connected, version checked";
    return "hall: connecting";
}

}  // namespace

void StandInHallScene::install() {
    // Static, because the hall is given its address and may ask it for scenes long after this
    // call.
    static StandInScenes scenes;
    if (!HallScenes::shared()) HallScenes::install(&scenes);
}

engine::Scene* StandInHallScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (StandInHallScene* layer = create()) scene->addChild(layer);
    return scene;
}

StandInHallScene* StandInHallScene::create() {
    auto* layer = new StandInHallScene();
    return engine::finishCreate(layer, layer->init());
}

bool StandInHallScene::init() {
    if (!BaseScene::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(24, 60, 48, 255), 1280, 720), -1);
    // The labels are made once, empty, and later only get new text. Their centres go down from 640
    // in steps of 44, so the twelfth is at 640 - 11 * 44 = 156.
    for (int i = 0; i < kLines; ++i) {
        engine::Label* label = engine::Label::create("", "", i == 0 ? 36 : 28);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(engine::Vec2(kLeft, kTop - i * kLineHeight));
        addChild(label);
        labels_.push_back(label);
    }
    return true;
}

// As the lobby does, every time it is entered: out of the room the user came back from.
void StandInHallScene::onEnter() {
    BaseScene::onEnter();
    core_->destroyRoomClient();
    refresh();
}

void StandInHallScene::onCheckVersionSucceed() {
    refresh();
    core_->getAreas();
}

void StandInHallScene::processConnectError() {
    // The base class goes first, so the lines show the state it leaves.
    BaseScene::processConnectError();
    refresh();
}

std::vector<std::string> StandInHallScene::lines() const {
    std::vector<std::string> shown;
    for (engine::Label* label : labels_) {
        if (!label->getString().empty()) shown.push_back(label->getString());
    }
    return shown;
}

void StandInHallScene::refresh() {
    std::vector<std::string> text{connectionLine(*hallCore_)};
    RefArray<IArea>* areas = hallCore_->getAreas();
    if (areas) text.push_back("areas: " + std::to_string(areas->size()));
    if (areas && hallCore_->getRoomsLoaded()) {
        RefArray<IRoom>* rooms = hallCore_->getRooms();
        text.push_back("rooms: " + std::to_string(rooms->size()));
        for (IRoom* room : rooms->objects()) {
            // The state, areas and rooms lines take three of the 12 labels, so at most nine room
            // names are shown and the rest are left out.
            if (text.size() == labels_.size()) break;
            text.push_back("  " + room->getRoomName());
        }
    }
    // Labels beyond the text are emptied, or names from an earlier, longer list would stay on
    // screen.
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setString(i < text.size() ? text[i] : "");
    }
}

}  // namespace app
