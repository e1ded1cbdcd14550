/*
 * Ties a node to one texture by remembering its key and a capacity. The texture itself is not
 * retained, so getTexture asks the cache on each call and its answer follows what the cache holds
 * at that moment.
 */
#include "platform/engine/SpriteBatchNode.h"

#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    if (file.empty()) return nullptr;
    return createWithTexture(TextureCache::shared().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    return finishCreate(batch, batch->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    // A null texture fails before its key is read, leaving the default capacity and an empty key.
    if (!texture) return false;
    textureKey_ = texture->getKey();
    capacity_ = capacity;
    return true;
}

Texture2D* SpriteBatchNode::getTexture() const {
    return TextureCache::shared().textureForKey(textureKey_);
}

}  // namespace engine
