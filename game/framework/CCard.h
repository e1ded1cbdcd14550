#pragma once

#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

// A card of the own hand: a sprite of the card sheet that knows its card id, composes its face
// from the sheet's small pictures (CardFace.h), remembers its resting point in the hand row and
// whether it is raised, and carries a drag mask (child tag 0, hidden) shown while a drag passes
// over it. An id of -1 is a card shown from its back.
//
// Main thread only.
class CCard : public engine::Sprite {
public:
    static constexpr const char* kMaskFrame = "game_mask.png";

    // A hand card from the base frame, its face composed.
    static CCard* createWithID(int id, const char* baseFrame);
    // A card without id (-1) at a slot and a resting point; no face.
    static CCard* createWithSpriteFrame(int slot, float x, float y, const char* baseFrame);

    // Composes the face of the id.
    virtual void showId();
    virtual void setId(int id);
    int getId() const { return id_; }
    int getSlot() const { return slot_; }

    void setOrigin(float x, float y);
    engine::Vec2 getOrigin() const { return engine::Vec2(originX_, originY_); }
    bool isSelected() const { return selected_ != 0; }
    void setSelected(bool selected) { selected_ = selected ? 1 : 0; }

    void showMask(bool visible);
    bool isMaskShown() const;
    // Whether the touch lies on the card (its content rectangle about its anchor).
    bool containsTouchLocation(const engine::Touch& touch) const;
    bool containsPoint(engine::Vec2 world) const;
    // Removes the face and shows the frame instead.
    void coverCardWithSpriteFrame(const char* frame);

    // "%s%d%s" of the prefix of the id's suit (prefixes in diamond, club, heart, spade order,
    // then the jokers), the face value and ".png".
    static std::string getCardTextureName(int id, const char** prefixes);

protected:
    CCard() = default;
    bool initCard(int slot, float x, float y, int id, const char* baseFrame);

    float originX_ = 0;
    float originY_ = 0;
    int slot_ = 0;
    int id_ = -1;
    unsigned char selected_ = 0;
    unsigned char spare_ = 0;
};
