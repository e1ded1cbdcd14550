#pragma once

#include <string>

#include "platform/engine/Sprite.h"

// A card thrown on the table: the table sheet's smaller pictures. A negative id shows the card
// from its back ("game_throwcardback.png").
//
// Main thread only.
class SpriteCard : public engine::Sprite {
public:
    static constexpr const char* kBackFrame = "game_throwcardback.png";

    static SpriteCard* createWithID(int id, const char* baseFrame);
    // A table card without a face.
    static SpriteCard* createWithSpriteFrame(const char* baseFrame);

    virtual void showId();
    // Removes the old face; a card id composes the new one, a negative id shows the back.
    virtual void setId(int id);
    int getId() const { return id_; }

protected:
    SpriteCard() = default;
    bool initCard(int id, const char* baseFrame);
    // Shows the base frame again (after the back was shown).
    void showBase();

    int id_ = -1;
    std::string baseFrame_;
};
