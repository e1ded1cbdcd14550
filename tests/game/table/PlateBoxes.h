#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace plateboxes {

// A box of the node's space in world space.
inline engine::Rect inWorld(const engine::Node* node, const engine::Rect& box) {
    const engine::Vec2 from = node->convertToWorldSpace(box.origin);
    const engine::Vec2 to = node->convertToWorldSpace(engine::Vec2(box.maxX(), box.maxY()));
    return engine::Rect(std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                        std::abs(to.y - from.y));
}

// What a node shows on the screen: the boxes of its shown children in world space, or its own
// box when it has none.
inline std::vector<engine::Rect> drawnBoxes(const engine::Node* node) {
    std::vector<engine::Rect> boxes;
    for (const engine::Node* child : node->getChildren()) {
        if (child->isVisible()) boxes.push_back(inWorld(node, child->boundingBox()));
    }
    if (boxes.empty()) {
        const engine::Size size = node->getContentSize();
        boxes.push_back(inWorld(node, engine::Rect(0, 0, size.width, size.height)));
    }
    return boxes;
}

// Whether two boxes share more than their edges' pixel.
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() + 1 < b.maxX() && b.minX() + 1 < a.maxX() && a.minY() + 1 < b.maxY() &&
           b.minY() + 1 < a.maxY();
}

inline std::string describe(const engine::Rect& box) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g) %g x %g", box.minX(), box.minY(), box.size.width,
                  box.size.height);
    return text;
}

// The first of the boxes the box overlaps, described, or "" when it overlaps none.
inline std::string firstOverlap(const engine::Rect& box, const std::vector<engine::Rect>& boxes) {
    for (const engine::Rect& other : boxes) {
        if (overlap(box, other)) return describe(box) + " on " + describe(other);
    }
    return std::string();
}

}  // namespace plateboxes
