#pragma once

// The help screen opened from the lobby, as the user gets there: the lobby's help button.

#include "Classes/hall/core/UserData.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/HelpScene.h"
#include "Classes/hall/scenes/LoginDialogs.h"
#include "common/ui/UnmovableTableView.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "tests/Classes/hall/scenes/LobbyTestKit.h"
#include "tests/platform/engine/Fingers.h"

namespace helptest {

// The help screen on the stage, or null.
inline HelpScene* help() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<HelpScene*>(child)) return layer;
    return nullptr;
}

inline engine::Node* findByTag(engine::Node* node, int tag) {
    if (node->getTag() == tag) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findByTag(child, tag)) return found;
    return nullptr;
}

inline engine::TableViewCell* tab(int index) {
    return help()->getTabTable()->cellAtIndex(index);
}

class HelpSceneTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        HallScreens::shared().help = &HelpScene::scene;
        HelpScene::install();
        UserData::setDeviceReader([this] {
            return UserData::Device{"IMEI-1", "SYS-4", "HALL-UNIQUE", accounts.path() + "common.usl"};
        });
    }
    void TearDown() override {
        UserData::setDeviceReader({});
        LobbyTest::TearDown();
    }
    // The lobby logged on, then its help button pressed: the help screen entered, no frame
    // run on it yet.
    void openFromLobby() {
        startHall();
        ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
        advance(6.1f);
        engine::Director::shared().step(0);
        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(waitForLogon());
        // The guest account the lobby made: its dialog closed first.
        ASSERT_TRUE(pumpUntil([] { return lobby()->getChildByTag(RoomScene::kQuickSignUpTag); }));
        advance(0.2f);
        auto* made = dynamic_cast<QuickSignupResultDialog*>(
            lobby()->getChildByTag(RoomScene::kQuickSignUpTag));
        ASSERT_NE(made, nullptr);
        tap(made->getPositiveButton());
        engine::Director::shared().step(0);
        engine::Node* button = findByTag(lobby(), RoomScene::kHelpTag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        tap(button);
        ASSERT_TRUE(pumpUntil([] { return help() != nullptr; }));
    }

    enginetest::TempFolder accounts;
    // A finger on the middle of a tab, then a frame.
    static void touchTab(int index) {
        engine::TableViewCell* cell = tab(index);
        ASSERT_NE(cell, nullptr);
        const engine::Size size = help()->tableCellSizeForIndex(help()->getTabTable(), index);
        enginetest::Fingers::tap(
            cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        engine::Director::shared().step(0);
    }
};

}  // namespace helptest
