/*
 * Shows one of up to three child pictures according to the item's enabled and selected state. The
 * picture setters go through replace, which swaps the child, and every change of picture or state
 * ends in updateImages, which sets the visibility anew.
 */
#include "platform/engine/MenuItemSprite.h"

namespace engine {

namespace {
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    return finishCreate(
        item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          Callback callback) {
    // Only the normal picture is required, as it stands in for the others when they are null.
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to the member itself, so assigning it updates the item. A null image
// empties the slot, and the image already there is left alone.
void MenuItemSprite::replace(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image, 0, tag);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image, kNormalTag);
    // The normal picture alone sets the size, so the item's box stays the same when another
    // picture shows.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(selected_, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(disabled_, image, kDisabledTag);
}

Node* MenuItemSprite::getShownImage() const {
    // Disabled outranks selected: a disabled item that is also selected shows the disabled
    // picture, or the normal one if there is none.
    if (!isEnabled() && disabled_) return disabled_;
    if (isEnabled() && isSelected() && selected_) return selected_;
    return normal_;
}

void MenuItemSprite::updateImages() {
    Node* shown = getShownImage();
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The base must store the new state first, because updateImages reads it back.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace engine
