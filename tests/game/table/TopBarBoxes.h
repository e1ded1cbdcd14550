#pragma once

#include <string>
#include <vector>

#include "game/rules/CardTypes.h"
#include "platform/engine/Node.h"
#include "platform/engine/SpriteBatchNode.h"
#include "tests/game/table/PlateBoxes.h"

// Whether the top bar of a table scene leaves the thrown cards readable and holds its own
// pieces: every box in world space.
namespace topbarboxes {

using plateboxes::describe;
using plateboxes::inWorld;

// The top of a thrown card that holds its rank and small suit.
constexpr float kIndexHeight = 40;

// A unit of the first `count` cards of the packs, for laying out a throw of that size.
inline _tagUNITE_TYPE cardsOf(int count) {
    _tagUNITE_TYPE unit{};
    unit.count = count;
    for (int i = 0; i < SK_HAND_SLOTS; ++i) unit.cards[i] = i < count ? i : -1;
    return unit;
}

// A node's own box in world space.
inline engine::Rect worldBox(const engine::Node* node) {
    return inWorld(node->getParent(), node->boundingBox());
}

// The index corners of the cards a batch shows.
inline std::vector<engine::Rect> indexCorners(const engine::Node* batch) {
    std::vector<engine::Rect> corners;
    for (const engine::Node* card : batch->getChildren()) {
        const engine::Rect box = inWorld(batch, card->boundingBox());
        corners.emplace_back(box.minX(), box.maxY() - kIndexHeight, box.size.width, kIndexHeight);
    }
    return corners;
}

// The first box that does not lie inside the outer one, described, or "".
inline std::string firstOutside(const std::vector<engine::Rect>& boxes, const engine::Rect& outer) {
    for (const engine::Rect& box : boxes) {
        if (box.minX() < outer.minX() || box.maxX() > outer.maxX() || box.minY() < outer.minY() ||
            box.maxY() > outer.maxY()) {
            return describe(box) + " outside " + describe(outer);
        }
    }
    return std::string();
}

// The first two boxes that overlap, described, or "".
inline std::string firstPairOverlapping(const std::vector<engine::Rect>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<engine::Rect> later(boxes.begin() + i + 1, boxes.end());
        const std::string found = plateboxes::firstOverlap(boxes[i], later);
        if (!found.empty()) return found;
    }
    return std::string();
}

// The boxes of the bar's shown items: the room logo (a child of the bar) and the items of
// its menu.
inline std::vector<engine::Rect> barItems(const engine::Node* bar, int logoTag, int menuTag) {
    std::vector<engine::Rect> boxes;
    if (const engine::Node* logo = bar->getChildByTag(logoTag)) boxes.push_back(worldBox(logo));
    if (const engine::Node* menu = bar->getChildByTag(menuTag)) {
        for (const engine::Node* item : menu->getChildren()) {
            if (item->isVisible()) boxes.push_back(worldBox(item));
        }
    }
    return boxes;
}

}  // namespace topbarboxes
