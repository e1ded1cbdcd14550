/*
 * Common base of the chat panels, which build themselves from its protected helpers. A panel calls
 * initBoard first, since that loads the sprite sheet, then places its edit box and send button
 * relative to the returned board. Leaving the scene drops the sheet and its texture again, so each
 * panel loads them anew.
 */
#include "game/framework/ChatBoardLayer.h"

#include <cstring>

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "game/framework/GbkText.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

namespace {

constexpr const char* kSheet = "chat_widgets.plist";
constexpr const char* kTexture = "chat_widgets.png";
constexpr int kToGbk = 2;

}  // namespace

engine::Sprite* ChatBoardLayer::initBoard() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 127))) return nullptr;
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("chat_board.png");
    if (!board) return nullptr;
    board->setPosition(engine::VisibleRect::center());
    addChild(board, 0, kBoardTag);
    return board;
}

engine::EditBox* ChatBoardLayer::addEditBox(engine::Size size, float fontSize,
                                            engine::Color3B colour) {
    // A null box is passed back, and the caller has to fail its own init on it.
    engine::EditBox* box = engine::EditBox::create(
        size, engine::Scale9Sprite::createWithSpriteFrameName("chat_editbk.png"));
    if (!box) return nullptr;
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setFont("Arial", fontSize);
    box->setFontColor(colour);
    box->setPlaceHolder(StringUtils::getStringById("G_CHAT_EDIT"));
    box->setDelegate(this);
    // One below the layer's own priority of -129, so the controls are offered a touch before the
    // layer, which claims whatever reaches it.
    box->setTouchPriority(kControlPriority);
    addChild(box);
    return box;
}

void ChatBoardLayer::addSendButton(engine::MenuItem::Callback send, engine::Vec2 anchor,
                                   engine::Vec2 at) {
    auto* button = engine::MenuItemImage::createWithFrameNames("chat_send.png",
                                                               "chat_sendlight.png", "", send);
    if (!button) return;
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    engine::Menu* menu = engine::Menu::create(button, nullptr);
    // At the origin the menu's coordinates match the layer's, so the button position can be given
    // in layer coordinates.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kControlPriority);
    addChild(menu);
}

void ChatBoardLayer::onExit() {
    LayerColor::onExit();
    engine::TextureCache::shared().removeTextureForKey(kTexture);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
}

void ChatBoardLayer::close() {
    // A panel already detached is left alone, which makes a repeated close harmless.
    if (!getParent()) return;
    // The extra reference, given back through the autorelease pool, keeps the object alive after
    // the parent drops it, so a method that called close can still finish.
    retain();
    autorelease();
    removeFromParent();
}

void ChatBoardLayer::typedGbk(const std::string& typed, bool longText,
                              char (&buffer)[kBufferBytes]) {
    // Zeroing first supplies the terminator: even the longest cut, 250 bytes, leaves five zero
    // bytes of the 255.
    std::memset(buffer, 0, sizeof buffer);
    const std::string gbk = Charset::convert(kToGbk, typed.data(), static_cast<int>(typed.size()));
    // The cut falls on a whole character: if a two-byte character would fill bytes 60 and 61 of a
    // short text, 59 bytes are copied.
    std::memcpy(buffer, gbk.data(), gbkPrefix(gbk, longText ? kLongText : kShortText));
}

bool ChatBoardLayer::touchBegan(const engine::Touch&) {
    // Claiming the touch is what brings its end to touchEnded.
    return true;
}

void ChatBoardLayer::touchEnded(const engine::Touch& touch) {
    engine::Node* board = getChildByTag(kBoardTag);
    // The board's bounding box is in its parent's space, which is this layer, so the touch is
    // converted to that space before the test.
    if (board && !board->boundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) {
        close();
    }
}
