#pragma once

#include <string>

#include "common/session/PopularityInfo.h"
#include "game/framework/PlaneDelegate.h"

// The small faces the table's views call back through. The online and the offline table
// scenes implement them; the views keep them without owning them.

// A table dialog (the result plane, the rule-help layer) closed with this code.
class OnDialogDismissListener {
public:
    virtual void onDialogDissmiss(int code) = 0;

protected:
    ~OnDialogDismissListener() = default;
};

// The chat panel's line to the table, and its warning that the user types too fast.
class QuibChatDelegate {
public:
    virtual void QuibchatToTable(const std::string& text, long lastSendTime) = 0;
    virtual void QuibChatTooQuick() = 0;

protected:
    ~QuibChatDelegate() = default;
};

// The information card's prop buttons: using a prop on oneself, throwing one at a player.
class QuibPlayerInfoDelegate {
public:
    virtual void OnUseProp(enPROP_INDEX prop, int userId) = 0;
    virtual void QuibUseFlowerEgg(enPROP_INDEX prop, int userId) = 0;

protected:
    ~QuibPlayerInfoDelegate() = default;
};
