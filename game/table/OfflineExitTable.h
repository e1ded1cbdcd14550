#pragma once

namespace engine {
class Ref;
}

// The offline table as its exit confirmation sees it: continuing the game or leaving it for the
// lobby. The offline table scene implements it; the dialog keeps it without owning it.
class OfflineExitTable {
public:
    virtual void menuContinueButtonCallback(engine::Ref* sender) = 0;
    virtual void menuExitButtonCallback(engine::Ref* sender) = 0;

protected:
    ~OfflineExitTable() = default;
};
