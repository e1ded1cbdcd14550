#pragma once

#include <array>

#include "platform/engine/MenuItem.h"

class InfoPlane;
class QuibPlayerInfoDelegate;

// The furniture the online and the offline table share: the cloth with the game logo, the
// top bar with the room logo and its menu, and the hidden information plane.
//
// Main thread only.
namespace TableFurniture {

// The cloth sized to the visible area and the logo above the middle (tag logoTag).
void addClothAndLogo(engine::Node* layer, int logoTag);

// What the top bar's four items call.
struct TopBarActions {
    engine::MenuItem::Callback trusteeship, settings, quit, rules;
};
enum TopBarItem { kTrusteeship, kSettings, kQuit, kRules };

// The bar at the top centre with the room logo (logoTag) and a menu (menuTag) of the four
// items, the trusteeship item disabled; the items by TopBarItem, each null when it cannot be
// made, anchored at their left middle for the scene to place. Null bar: nothing was added.
struct TopBar {
    engine::Node* bar = nullptr;
    std::array<engine::MenuItem*, 4> items{};
};
TopBar addTopBar(engine::Node* layer, int z, int tag, const char* roomLogo, int logoTag,
                 int menuTag, int trusteeshipTag, int quitTag, TopBarActions actions);

// The information plane, hidden at the centre, anchored at its lower left corner.
InfoPlane* addInfoPlane(engine::Node* layer, QuibPlayerInfoDelegate* delegate, int z);

}  // namespace TableFurniture
