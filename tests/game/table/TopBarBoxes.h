#pragma once

#include <string>
#include <vector>

#include "game/rules/CardTypes.h"
#include "game/table/GameManager.h"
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

// Throws one full row (8 cards) and two rows (16) at each top seat (draw indices 2 and 3) and
// gives the first index corner the bar covers, described with the throw, or "".
inline std::string firstCoveredIndex(GameManager* manager, const engine::Rect& bar) {
    for (int cards : {8, 16}) {
        for (int seat : {2, 3}) {
            manager->clearThrowCards(seat);
            manager->createThrowCards(seat, cardsOf(cards));
            const std::string throw_ =
                std::to_string(cards) + " cards at seat " + std::to_string(seat);
            const engine::SpriteBatchNode* batch = manager->getThrownBatch(seat);
            if (!batch) return "no batch for " + throw_;
            const std::vector<engine::Rect> corners = indexCorners(batch);
            if (corners.size() != static_cast<size_t>(cards)) return "cards missing from " + throw_;
            const std::string covered = plateboxes::firstOverlap(bar, corners);
            if (!covered.empty()) return covered + ", " + throw_;
        }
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
