#pragma once

#include <string>
#include <vector>

class CCard;
class SinglePlayerGame;

// Plays chair 0 of an offline table through its buttons and taps, as a person with the mouse
// would: start; in the call the choice the computer player of chair 0 would make (deng ji
// with a tap on its guard's cards, or rang wei); an bao, no ge ming; in the play the cards
// that computer player would throw (selected, then the throw button) or its pass, and where
// the table would not take them the hint's cards, else a pass, else (leading) the first card
// alone; the result closes with its OK. The desktop host's --bot and the scene's tests drive
// a table with it.
//
// Main thread only.
class OfflineBot {
public:
    explicit OfflineBot(SinglePlayerGame* game) : game_(game) {}

    // One look at the table; presses at most one button. Returns what it pressed ("" none).
    std::string step();
    // Chair 0's cards on screen and at the referee's table, each sorted.
    std::vector<int> sceneHand() const;
    static std::vector<int> refereeHand();

private:
    static constexpr int kFinger = 7;
    bool press(int menu, int tag);
    std::string call();
    std::string playAsTheComputerWould();
    void tap(CCard* card);

    SinglePlayerGame* game_;
};
