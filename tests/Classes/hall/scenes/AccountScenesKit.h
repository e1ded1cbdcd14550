/*
 * Runs an account screen against a hall peer on the same machine and gives tests the means to
 * operate it. The fixture starts the peer, builds fresh cores, puts a lobby scene at the bottom of
 * the stack and waits until the lobby hears that the version check succeeded. A test then pushes
 * its screen over the lobby, taps and types through the helpers, and waits for dialogs or for the
 * lobby's return. Network answers arrive only while events are pumped, so the waiting helpers pump
 * until a condition holds or the wait gives up.
 */
#pragma once

// The account screens against the stand-in hall over loopback: a real hall core and core, a
// lobby stand-in under the screen pushed over it, fingers and a keyboard, and screenshots.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "common/session/SessionCore.h"
#include "common/session/SessionHall.h"
#include "common/text/StringUtils.h"
#include "common/ui/InfoDialog.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/HallPurge.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/engine/TempFolder.h"
#include "tests/platform/render/Screenshot.h"

namespace accountkit {

// The lobby's part under the account screens: whenever it enters after a sign-up or a reset,
// it logs in with the account the core holds, as the lobby does.
class LobbyStandIn : public BaseScene {
public:
    // Events in the order they came. The list is never emptied, so waiting for an event that was
    // heard before succeeds at once.
    std::vector<std::string> heard;
    static LobbyStandIn* create() { return engine::createDefault<LobbyStandIn>(); }
    void onEnter() override {
        BaseScene::onEnter();
        // On the first entry neither flag is set and nothing is sent. After a sign-up or a reset,
        // returning to the lobby triggers the login.
        const bool again = hallCore_->hasFlag(HallCore::kSignedUp) ||
                           hallCore_->hasFlag(HallCore::kPasswordReset);
        if (!again) return;
        // Cleared before the login, so entering the lobby again later doesn't log in a second
        // time.
        hallCore_->clearFlag(HallCore::kSignedUp | HallCore::kPasswordReset);
        hallCore_->login(core_->getLastUtf8Name().c_str(), core_->getLastPwd().c_str());
    }
    void onCheckVersionSucceed() override { heard.push_back("version"); }
    void onLogonSucceed() override { heard.push_back("logon"); }
};

class AccountScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::reset();
        engine::FileUtils::shared().setWritablePath(writable.path());
        engine::UserDefault::reset();
        engine::Director::shared().reset();
        engine::Director::shared().setFrameSize(engine::Size(1280, 720));
        StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
        render::Renderer::install();
        peers::HallWorld world = peers::HallWorld::standard();
        // Accounts and rooms must be changed here, since the world is moved into the peer on the
        // next line.
        adjustWorld(world);
        hall = std::make_unique<peers::HallPeer>(std::move(world), peers::HallPeerOptions{});
        ASSERT_TRUE(hall->start());
        // The port is asked for once the peer has started, and the stored list then leads the hall
        // core to it.
        storage.hall = {"127.0.0.1", hall->hallBasePort(), 6};
        // Cores left by an earlier test are removed first, so the shared accessors below build new
        // ones.
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        hallCore = HallCore::sharedHallCore();
        hallCore->init(nullptr);
        core = CoreImpl::sharedCoreImpl();
        core->init(hallCore, &config);
        SessionCore::install(ICore::sharedCore());
        SessionHall::install(hallCore);
        lobby = LobbyStandIn::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(lobby);
        // The lobby has to be on stage before the client is created, because it is the one that
        // must hear the version answer.
        engine::Director::shared().runWithScene(scene);
        core->createHallClient();
        ASSERT_TRUE(heardInLobby("version"));
    }
    void TearDown() override {
        // Takes the test's scenes off the stage while the cores still exist; the step carries out
        // the change before the purge.
        engine::Director::shared().replaceScene(engine::Scene::create());
        engine::Director::shared().step(0);
        SessionCore::install(nullptr);
        SessionHall::install(nullptr);
        EXPECT_TRUE(hallfakes::purgeCoreAndHall());
        engine::Director::shared().reset();
        engine::FileUtils::reset();
    }

    // The stand-in hall's accounts and rooms, before it starts.
    virtual void adjustWorld(peers::HallWorld&) {}

    // Pushes the screen's scene and lets it enter; its layer.
    template <class Screen>
    Screen* push(engine::Scene* scene) {
        engine::Director::shared().pushScene(scene);
        engine::Director::shared().step(0);
        // The screen must be the first child of its scene and of the type asked for, as the cast
        // does not check it.
        return static_cast<Screen*>(scene->getChildren().front());
    }
    bool heardInLobby(const std::string& event) {
        bool seen = peers::pumpUntil([&] {
            return std::find(lobby->heard.begin(), lobby->heard.end(), event) != lobby->heard.end();
        });
        if (!seen) ADD_FAILURE() << "the lobby never heard " << event;
        return seen;
    }
    bool lobbyIsBack() {
        return peers::pumpUntil([&] {
            // Both have to agree: the director shows the lobby's scene again, and the hall core
            // treats the lobby as its current scene. Either can come before the other.
            return engine::Director::shared().getRunningScene() == lobby->getParent() &&
                   hallCore->getCurrentScene() == lobby;
        });
    }

    // --- the user's hands -------------------------------------------------------------------
    static engine::Vec2 centreOf(const engine::Node* node) {
        // The middle of the node's own area, turned into world coordinates, where taps are aimed.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void tap(const engine::Node* node) {
        enginetest::Fingers::tap(centreOf(node));
        engine::Director::shared().step(0);
    }
    // Taps the box, types the text over what it held and presses return.
    static void type(engine::EditBox* box, const std::string& text) {
        // Typing needs the keyboard, which only a tap on the box opens. The old text is then
        // deleted from its end until the box is empty.
        tap(box);
        EXPECT_TRUE(box->isEditing()) << "the tap did not open the keyboard";
        while (!box->getText().empty()) box->deleteBackward();
        box->typeText(text);
        box->pressReturn();
        engine::Director::shared().step(0);
    }
    // The message dialog of a layer (tag 2), once it shows.
    static InfoDialog* dialogOf(engine::Node* layer) {
        InfoDialog* dialog = nullptr;
        peers::pumpUntil([&] {
            // The tag alone is not enough: a child with tag 2 of another type is not taken for the
            // dialog, and the wait goes on. Null is returned if none shows in time.
            return (dialog = dynamic_cast<InfoDialog*>(layer->getChildByTag(2))) != nullptr;
        });
        return dialog;
    }
    static std::string dialogText(engine::Node* layer) {
        InfoDialog* dialog = dialogOf(layer);
        // The placeholder makes a failed text comparison say that no dialog came, instead of
        // crashing.
        return dialog ? dialog->getTextLabel()->getString() : "(no dialog)";
    }
    static void pressOk(engine::Node* layer) {
        InfoDialog* dialog = dialogOf(layer);
        // This ends only pressOk; the calling test records the failure and carries on.
        ASSERT_NE(dialog, nullptr);
        tap(dialog->getOkButton());
    }
    static std::string text(const char* key) { return StringUtils::getStringById(key); }

    static void shoot(const char* name) {
        rendertest::writeScreen(*engine::Director::shared().getRunningScene(), HALL_TEST_DIR, name);
    }

    enginetest::TempFolder writable;
    std::unique_ptr<peers::HallPeer> hall;
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    HallCore* hallCore = nullptr;
    CoreImpl* core = nullptr;
    LobbyStandIn* lobby = nullptr;
};

}  // namespace accountkit
