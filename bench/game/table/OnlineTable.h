/*
 * Sets up and takes down the online table that the benchmarks' own table types derive from. The
 * constructor starts a fresh director, seats the players before creating the game scene, then
 * connects the scene to a request object backed by a recording client. The destructor removes the
 * scene before resetting the director.
 */
#pragma once

#include "game/framework/MyRequest.h"
#include "game/table/CGameScene.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace benchtable {

inline void quiet(const char*) {}

// The online table of five seated players with its requests recorded, on a running scene,
// the log quiet.
struct OnlineTable {
    OnlineTable() {
        platform::setLogSink(quiet);
        engine::Director::shared().reset();
        stage = engine::Scene::create();
        engine::Director::shared().runWithScene(stage);
        table.hall.gameIp = "127.0.0.1";
        table.hall.gamePort = "1";
        table.seatFive();
        scene = CGameScene::create();
        stage->addChild(scene);
        request.setTableLayer(scene);
        scene->setGameConnect(&request);
        scene->OPE_UserPosition(nullptr);
    }
    ~OnlineTable() {
        scene->removeFromParent();
        engine::FrameDriver::frames(1);
        engine::Director::shared().reset();
        platform::setLogSink(nullptr);
    }
    frameworkfakes::TableFixtureBase table;
    frameworkfakes::RecordingClient client;
    // Keeps the client's address, so it is declared after the client and destroyed before it.
    CMyRequest request{&client};
    engine::Scene* stage = nullptr;
    CGameScene* scene = nullptr;
};

}  // namespace benchtable
