/*
 * Plays the tutorial through synthetic touches: step() asks due() whether the scene expects one,
 * takes the point from target() and sends it to the shared dispatcher. target() needs the overlay
 * to exist, which due() establishes, so check due() first.
 */
#include "game/offline/scene/TutorialStudent.h"

#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/TeachLayer.h"
#include "platform/engine/TouchDispatcher.h"

bool TutorialStudent::due() const {
    const TeachLayer* teach = game_->teachLayer();
    if (!teach || !teach->isSpotlightOpen()) return false;
    return game_->lastKind() < 0 || game_->waitsForPlayer();  // the start, or a waiting step
}

engine::Vec2 TutorialStudent::target() const {
    const engine::Rect spot = game_->teachLayer()->spotlight();
    if (game_->cardsClickable()) {
        for (CCard* card : game_->getCardManager()->getHand()) {
            if (card->isMaskShown() || !card->getParent()) continue;
            engine::Rect r = card->boundingBox();
            r.origin = card->getParent()->convertToWorldSpace(r.origin);
            // Near the left edge, so that a card overlapped from the right is still hit: a card
            // starting at x = 200 is touched at 212.
            const engine::Vec2 at(r.minX() + 12, r.midY());
            if (spot.containsPoint(at) && card->containsPoint(at)) return at;
        }
    }
    return engine::Vec2(spot.midX(), spot.midY());
}

bool TutorialStudent::step() {
    if (!due()) return false;
    const engine::Vec2 at = target();
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    touches.touchBegan(1, at);
    // Same id and point as the start, so the pair makes one complete tap.
    touches.touchEnded(1, at);
    return true;
}
