#include "platform/render/NodeKinds.h"

#include "platform/engine/Node.h"
#include "platform/render/Painter.h"

namespace render {

void drawContent(const engine::Node&, Painter&) {}

void clipChildren(const engine::Node&, cairo_t*) {}

}  // namespace render
