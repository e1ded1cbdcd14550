#include "platform/engine/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& key, Size size) {
    return autoreleased(new Texture2D(key, size));
}

}  // namespace engine
