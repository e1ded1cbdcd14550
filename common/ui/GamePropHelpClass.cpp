/*
 * Turns a popularity level into a star count and a picture for the last star, then draws them.
 * UpdateStarShow() runs the whole path: it computes both values, resets the row, then fills it, so
 * nothing of an earlier level remains.
 */
#include "common/ui/GamePropHelpClass.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

void CGamePropHelpClass::GetStarInfoForShow(int level, int& stars, int& status) {
    if (level < 0) {
        stars = 0;
    } else if (level == 1) {
        stars = 1;
        status = kGhost;
    } else if (level == 2) {
        stars = 0;
    } else if (level >= 18) {
        // Dividing by 3 would give 6 or more stars from here on, so the count stops at the row's
        // five.
        stars = kMaxStars;
        status = kStarThree;
    } else if (level >= 3) {
        // Level 3 gives one star with status 0, level 7 two stars with status 1, and level 17 five
        // stars with status 2.
        stars = level / 3;
        status = level % 3;
    }
    // Level 0 leaves both as they were.
}

const char* CGamePropHelpClass::StarFrame(int status) {
    switch (status) {
        case kStarOne: return "star1.png";
        case kStarTwo: return "star2.png";
        case kGhost: return "ghost.png";
        default: return "star3.png";
    }
}

void CGamePropHelpClass::ResetStarStatusInUI(engine::Node* node, int first, int last,
                                             const std::string& frame) {
    if (!node) return;
    for (int tag = first; tag <= last; ++tag) {
        auto* place = dynamic_cast<engine::Sprite*>(node->getChildByTag(tag));
        if (!place) continue;
        place->setDisplayFrameName(frame);
        place->removeAllChildren();
        // Shows again the places that a ghost hid in an earlier update.
        place->setVisible(true);
    }
}

namespace {

void addStar(engine::Node* place, const char* frame) {
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(frame);
    if (!star) return;
    const engine::Size size = place->getContentSize();
    star->setPosition(size.width / 2, size.height / 2);
    place->addChild(star);
}

}  // namespace

void CGamePropHelpClass::UpdateStarStatusInUI(engine::Node* node, int first, int last, int stars,
                                              int status) {
    if (!node || stars < 1) return;
    // All stars before the last are full. With first 10 and 3 stars, tags 10 and 11 get
    // "star3.png" and tag 12 is left for the status picture.
    for (int tag = first; tag <= first + stars - 2 && tag <= last; ++tag) {
        if (engine::Node* place = node->getChildByTag(tag)) addStar(place, "star3.png");
    }
    const int lastStar = first + stars - 1;
    auto* place = dynamic_cast<engine::Sprite*>(node->getChildByTag(lastStar));
    if (!place || lastStar > last) return;
    if (status != kGhost) {
        addStar(place, StarFrame(status));
        return;
    }
    // The ghost replaces the place's own frame instead of lying on it, and the places after it
    // disappear; ResetStarStatusInUI() undoes both.
    place->setDisplayFrameName("ghost.png");
    for (int tag = lastStar + 1; tag <= last; ++tag) {
        if (engine::Node* after = node->getChildByTag(tag)) after->setVisible(false);
    }
}

void CGamePropHelpClass::UpdateStarShow(engine::Node* node, int level, int first, int last,
                                        const std::string& frame) {
    // These starting values count: level 0 changes neither, so the row is reset and stays without
    // stars.
    int stars = 0, status = kStarOne;
    GetStarInfoForShow(level, stars, status);
    ResetStarStatusInUI(node, first, last, frame);
    UpdateStarStatusInUI(node, first, last, stars, status);
}
