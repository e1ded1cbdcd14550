#pragma once

// What the card manager asks of the table scene it draws on, beyond the layer: both table
// scenes implement it.
class GameManagerScene {
public:
    virtual ~GameManagerScene() = default;

    // A seat's remaining count was shown and lies in the rule's range (the ten-left voice).
    virtual void PlayRemainTenCardsSound(int seat) = 0;
};
