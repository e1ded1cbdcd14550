#pragma once

#include "common/session/Installable.h"

struct _tagASSIST_SERVER;
namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The game's scenes as the game delegate makes them. The table scenes' folders install their
// factories at start-up; until one is installed the delegate's call does nothing (null).
//
// Main thread only.
class TableScenes : public Installable<TableScenes> {
public:
    // A new scene holding the online table layer.
    virtual engine::Scene* onlineScene() = 0;
    // A new scene holding the offline table against the computer players.
    virtual engine::Scene* offlineScene() = 0;
    // A new settings plane, with no table behind it.
    virtual engine::Layer* settingLayer() = 0;

protected:
    ~TableScenes() = default;
};

// The online table as the delegate's hooks act on it while it runs. The online table layer
// implements it and registers itself with the delegate while it exists.
class OnlineTable {
public:
    // Drops the game connection.
    virtual void disconnect() = 0;
    // A message box whose OK leaves the table for the login screen.
    virtual void showKickedOffDialog(const char* text) = 0;
    // A toast on the table (UTF-8) for a duration code of `Toast`.
    virtual void showToast(const char* text, int duration) = 0;
    virtual void updatePlaneSalary(int amount) = 0;
    virtual void onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) = 0;

protected:
    ~OnlineTable() = default;
};

// Any table scene while it runs: paused and resumed with the application.
class RunningTable {
public:
    virtual void pause() = 0;
    virtual void resume() = 0;

protected:
    ~RunningTable() = default;
};
