#pragma once

// Looking at hall dialogs in tests: their labels and toasts, their menu items, taps on nodes,
// and screenshots through the renderer.

#include "common/ui/Toast.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/render/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace moneytest {

// The text a toast on a node shows; empty without one.
inline std::string toastText(engine::Node* on) {
    engine::Node* toast = on ? on->getChildByTag(Toast::kTag) : nullptr;
    if (!toast) return {};
    for (engine::Node* child : toast->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return {};
}

inline std::string labelText(engine::Node* parent, int tag) {
    auto* label = dynamic_cast<engine::Label*>(parent ? parent->getChildByTag(tag) : nullptr);
    return label ? label->getString() : "<no label " + std::to_string(tag) + ">";
}

// The menu items of a node's menus, in the order they were added.
inline std::vector<engine::MenuItem*> menuItems(engine::Node* node) {
    std::vector<engine::MenuItem*> items;
    for (engine::Node* child : node->getChildren()) {
        if (!dynamic_cast<engine::Menu*>(child)) continue;
        for (engine::Node* item : child->getChildren()) {
            if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item)) items.push_back(menuItem);
        }
    }
    return items;
}

// A tap in the middle of a node, on the screen.
inline void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Size size = node->getContentSize();
    enginetest::Fingers::tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

inline std::string shoot(engine::Scene* scene, const char* name) {
    return rendertest::writeScreen(*scene, HALL_TEST_DIR, name);
}

}  // namespace moneytest
