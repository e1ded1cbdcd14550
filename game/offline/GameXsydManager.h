#pragma once

#include <cstddef>
#include <string>

#include "game/offline/XsydRow.h"
#include "game/offline/XsydStep.h"
#include "game/rules/HandRecords.h"
#include "game/rules/WinResult.h"

// A tutorial script: the whole content of one scripted hand. The tutorial scene asks it for
// the player's dealt cards, the buy-three exchange, one step at a time (every move of the
// other chairs, the hints, the pauses) and the final result.
//
// The step counter starts at 0 and only moves forward: every GetNextStep call advances it,
// also past the last step, where the kind is kXsydOver.
//
// Engine-free; main thread only.
class CGameXsydManager {
public:
    virtual ~CGameXsydManager() = default;

    // The player's dealt cards into ids (room for SK_HAND_SLOTS); their number.
    virtual int GetStartDealCards(int* ids);
    // Fills the step of the counter (the caller zeroed it, hint and hintSub -1) and advances
    // the counter; the step's kind, kXsydOver past the last step.
    virtual int GetNextStep(_tagXSYD_STEP_INFO& step);
    // The buy-three exchange into the record (the caller zeroed it).
    virtual void GetBuy3Data(_tagBuy3& buy3) = 0;
    // The result for the chair into the record (the caller zeroed it).
    virtual void GetWinResult(_tagGAME_WIN_RESULT& result, int chair) = 0;
    virtual int GetBaseScore() = 0;
    virtual int GetSoldierCardId() = 0;
    virtual float GetWaitTimeLong() = 0;
    virtual float GetWaitTimeShort() = 0;
    // The prefix of the hint keys ("G_TUTORIALS_BIE3_HINTS_").
    virtual std::string GetHintPrefix() = 0;
    // The chair of the king's guard in this hand (it throws the soldier card).
    virtual int GetGuardChair() = 0;

    int stepCounter() const { return counter_; }
    size_t stepCount() const { return tables_.count; }
    // The script's rows, for reading (tests and the scene's checks).
    const XsydRow* rows() const { return tables_.rows; }

protected:
    // A script's tables, which live as long as the program: the player's dealt cards and the
    // rows. clearsClockHidden: every step starts with the clock-hidden flag cleared as well.
    struct Tables {
        const int* startCards;
        int startCount;
        const XsydRow* rows;
        size_t count;
        bool clearsClockHidden;
    };
    explicit CGameXsydManager(const Tables& tables) : tables_(tables) {}

    // The words both scripts write into a result: the king, the guard, the sides (0 king,
    // 1 guard, 2 the others), the places, the player's result, the bao kind and the points.
    struct Outcome {
        int baoKind;
        int guard;
        int places[SK_CHAIRS];
        int points[SK_CHAIRS];
        int playerResult;
    };
    static void FillOutcome(const Outcome& outcome, _tagGAME_WIN_RESULT& result, int chair);

private:
    Tables tables_;
    int counter_ = 0;
};
