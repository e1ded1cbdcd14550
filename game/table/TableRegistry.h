#pragma once

#include "common/session/Installable.h"

class BaseGame;
class CGameScene;

// The game delegate's two table pointers: the online table scene (which gets the assist
// servers) and the current table layer (which gets the background and foreground). The hall
// core's delegate installs itself here; the online scene sets both to itself while it lives.
//
// Main thread only.
class TableRegistry : public Installable<TableRegistry> {
public:
    virtual void setOnlineTable(CGameScene* scene) = 0;
    virtual void setCurrentTable(BaseGame* layer) = 0;

protected:
    ~TableRegistry() = default;  // owned by the hall core
};
