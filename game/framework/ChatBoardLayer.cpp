#include "game/framework/ChatBoardLayer.h"

#include <cstring>

#include "common/text/Charset.h"
#include "game/framework/GbkText.h"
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

void ChatBoardLayer::onExit() {
    LayerColor::onExit();
    engine::TextureCache::shared().removeTextureForKey(kTexture);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
}

void ChatBoardLayer::close() {
    if (!getParent()) return;
    retain();
    autorelease();
    removeFromParent();
}

void ChatBoardLayer::typedGbk(const std::string& typed, bool longText,
                              char (&buffer)[kBufferBytes]) {
    std::memset(buffer, 0, sizeof buffer);
    const std::string gbk = Charset::convert(kToGbk, typed.data(), static_cast<int>(typed.size()));
    std::memcpy(buffer, gbk.data(), gbkPrefix(gbk, longText ? kLongText : kShortText));
}

bool ChatBoardLayer::touchBegan(const engine::Touch&) {
    return true;
}

void ChatBoardLayer::touchEnded(const engine::Touch& touch) {
    engine::Node* board = getChildByTag(kBoardTag);
    if (board && !board->boundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) {
        close();
    }
}
