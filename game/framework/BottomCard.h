#pragma once

#include "platform/engine/Sprite.h"

// A small card of the bottom-card displays, with the face of its id.
//
// Main thread only.
class BottomCard : public engine::Sprite {
public:
    static BottomCard* createWithID(int id, const char* baseFrame);

    virtual void showId();
    int getId() const { return id_; }

private:
    BottomCard() = default;

    int id_ = -1;
};
