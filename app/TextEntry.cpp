/*
 * Routes keyboard input to an edit box by searching the running scene's node tree anew on each
 * call. No box is remembered between calls, so none can be left dangling when a scene goes away.
 */
#include "app/TextEntry.h"

#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Scene.h"

namespace app {

namespace {

engine::EditBox* findEditing(engine::Node* node) {
    engine::EditBox* found = nullptr;
    for (engine::Node* child : node->getChildren()) {
        // No early exit: a later child replaces an earlier find, and a find among the children
        // wins over the node itself.
        if (engine::EditBox* inside = findEditing(child)) found = inside;
    }
    if (found) return found;
    auto* box = dynamic_cast<engine::EditBox*>(node);
    return box && box->isEditing() ? box : nullptr;
}

}  // namespace

engine::EditBox* TextEntry::focused() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene ? findEditing(scene) : nullptr;
}

void TextEntry::type(const std::string& utf8) {
    if (engine::EditBox* box = focused()) box->typeText(utf8);
}

void TextEntry::erase() {
    if (engine::EditBox* box = focused()) box->deleteBackward();
}

void TextEntry::enter() {
    if (engine::EditBox* box = focused()) box->pressReturn();
}

}  // namespace app
