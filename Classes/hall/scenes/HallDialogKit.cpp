/*
 * Builds the pieces the hall's dialogs share and tests touches against a node. The functions keep
 * no state, and a missing sprite frame gives a null button or box, so a dialog loads its sheets
 * first and checks the result.
 */
#include "Classes/hall/scenes/HallDialogKit.h"

#include "common/text/StringUtils.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Touch.h"

namespace hallkit {

engine::MenuItemImage* titledButton(const char* normal, const char* selected, const char* key,
                                    float fontSize, engine::MenuItem::Callback callback) {
    engine::MenuItemImage* button =
        engine::MenuItemImage::createWithFrameNames(normal, selected, "", std::move(callback));
    if (!button) return nullptr;
    engine::Label* title =
        engine::Label::create(StringUtils::getStringById(key), "Arial", fontSize);
    // The title is a child of the button, so half the content size is its centre: 200 by 80 gives
    // (100, 40).
    engine::Size size = button->getContentSize();
    title->setPosition(size.width / 2, size.height / 2);
    button->addChild(title, 1);
    return button;
}

engine::EditBox* editBox(engine::Size size, int maxLength) {
    engine::Scale9Sprite* background =
        engine::Scale9Sprite::createWithSpriteFrameName("all_editbox.png");
    if (!background) return nullptr;
    engine::EditBox* box = engine::EditBox::create(size, background);
    if (!box) return nullptr;
    box->setMaxLength(maxLength);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setInputMode(engine::EditBox::InputMode::Numeric);
    box->setFontColor(engine::Color3B{0, 0, 0});
    return box;
}

engine::Label* addPanelTitle(engine::Node* parent, engine::Node* panel, const char* key) {
    engine::Label* title = engine::Label::create(StringUtils::getStringById(key), "Arial", 42);
    title->setColor(kTitleGold);
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The title hangs on the parent, so the panel's box must be in the parent's space. A box
    // ending at 600 puts the title's top at 575.
    engine::Rect box = panel->boundingBox();
    title->setPosition(box.midX(), box.maxY() - 25);
    parent->addChild(title, 1);
    return title;
}

// A bounding box is in the parent's space, so the touch is converted there; without a parent the
// node counts as not touched.
bool touchInside(const engine::Node* node, const engine::Touch& touch) {
    if (!node || !node->getParent()) return false;
    return node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(
        touch.getLocation()));
}

}  // namespace hallkit
