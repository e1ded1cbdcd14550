#include "game/table/CMyMenuItemSprite.h"

#include "game/table/SpriteCopies.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"

namespace {

// An empty name becomes null, which is what makes the tinting and grey fallbacks apply to that
// state.
engine::Node* frameSprite(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
}

// Returns null when the sprite yields no image, so callers must test the result. The greying
// changes the image's pixels before the new sprite is made from them, leaving the source sprite as
// it was.
engine::Sprite* copyOf(engine::Sprite* sprite, bool grey) {
    engine::Image* image = SpriteToImage(sprite, true);
    if (!image) return nullptr;
    if (grey) GreyPixels(image->getData());
    engine::Sprite* copy = SpriteOfImage(image);
    copy->setFlipX(sprite->isFlipX());
    copy->setFlipY(sprite->isFlipY());
    copy->setAnchorPoint(sprite->getAnchorPoint());
    copy->setPosition(sprite->getPosition());
    return copy;
}

}  // namespace

engine::Sprite* CopySprite(engine::Sprite* sprite) {
    return copyOf(sprite, false);
}

engine::Sprite* grayWithSprite(engine::Sprite* sprite) {
    return copyOf(sprite, true);
}

CMyMenuItemSprite* CMyMenuItemSprite::create(engine::Node* normal, engine::Node* pressed,
                                             engine::Node* disabled, Callback release,
                                             Callback press) {
    auto* item = new CMyMenuItemSprite();
    return engine::finishCreate(
        item, item->init(normal, pressed, disabled, std::move(release), std::move(press)));
}

CMyMenuItemSprite* CMyMenuItemSprite::create(const std::string& normal, const std::string& pressed,
                                             const std::string& disabled, Callback release,
                                             Callback press) {
    return create(frameSprite(normal), frameSprite(pressed), frameSprite(disabled),
                  std::move(release), std::move(press));
}

CMyMenuItemSprite* CMyMenuItemSprite::create(const std::string& normal, Callback release,
                                             Callback press) {
    return create(normal, "", "", std::move(release), std::move(press));
}

CMyMenuItemSprite* CMyMenuItemSprite::create(engine::Node* normal, Callback release,
                                             Callback press) {
    return create(normal, nullptr, nullptr, std::move(release), std::move(press));
}

bool CMyMenuItemSprite::init(engine::Node* normal, engine::Node* pressed, engine::Node* disabled,
                             Callback release, Callback press) {
    if (!initWithNormalSprite(normal, pressed, disabled, std::move(release))) return false;
    press_ = std::move(press);
    return true;
}

void CMyMenuItemSprite::activate() {
    // The release callback has already run in selected, so activating again at the end of the
    // touch would run it twice.
    if (press_) return;
    MenuItemSprite::activate();
}

void CMyMenuItemSprite::selected() {
    MenuItemSprite::selected();
    if (!getSelectedImage() && getNormalImage()) {
        getNormalImage()->setColor(engine::Color3B{kPressedTint, kPressedTint, kPressedTint});
    }
    // The base version is called by name because this class's own activate returns at once when
    // press_ is set.
    if (press_) MenuItemSprite::activate();
}

void CMyMenuItemSprite::unselected() {
    MenuItemSprite::unselected();
    if (!getSelectedImage() && getNormalImage()) {
        // White undoes the pressed tint; a different colour given to the normal picture is not
        // restored.
        getNormalImage()->setColor(engine::Color3B{255, 255, 255});
    }
    // A disabled item does not run the callback. setSelected(false) also comes through here and so
    // runs it, just as setSelected(true) runs the release callback.
    if (isEnabled() && press_) {
        // The callback may drop the last reference to this item or replace press_ through
        // setTarget. The guard and the local copy keep both alive until it returns.
        engine::RefGuard keep(this);
        Callback press = press_;
        press(this);
    }
}

void CMyMenuItemSprite::setEnabled(bool enabled) {
    // The grey copy is made at the first disabling and reused afterwards. It has to exist before
    // the base call below, which switches the state.
    if (!enabled && !getDisabledImage()) {
        if (auto* normal = dynamic_cast<engine::Sprite*>(getNormalImage())) {
            setDisabledImage(grayWithSprite(normal));
        }
    }
    MenuItemSprite::setEnabled(enabled);
}

void CMyMenuItemSprite::setButtonInfoWithSpriteFrameName(const std::string& frame, bool centred) {
    setButtonInfoWithSprite(
        frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame), centred);
}

void CMyMenuItemSprite::setButtonInfoWithSprite(engine::Sprite* sprite, bool centred) {
    struct State {
        engine::Node* picture;
        bool grey;
    };
    // A node can have one parent, so each picture gets its own copy, grey on the disabled one. The
    // old info picture is removed first, which makes repeated calls replace it and a null sprite
    // simply clear it.
    for (State state : {State{getNormalImage(), false}, State{getSelectedImage(), false},
                        State{getDisabledImage(), true}}) {
        if (!state.picture) continue;
        state.picture->removeChildByTag(kInfoTag);
        if (!sprite) continue;
        engine::Sprite* copy = state.grey ? grayWithSprite(sprite) : CopySprite(sprite);
        if (!copy) continue;
        // On a picture of 200 by 80 the copy goes to (100, 40). Without centring it keeps the
        // position copied from the source sprite.
        if (centred) {
            engine::Size size = state.picture->getContentSize();
            copy->setPosition(size.width / 2, size.height / 2);
        }
        state.picture->addChild(copy, 0, kInfoTag);
    }
}

// Both callbacks are replaced together: passing a null press turns a two-edge item back into an
// ordinary button.
void CMyMenuItemSprite::setTarget(Callback release, Callback press) {
    setCallback(std::move(release));
    press_ = std::move(press);
}

void CMyMenuItemSprite::setSelected(bool selected) {
    if (selected) {
        this->selected();
    } else {
        unselected();
    }
}
