#pragma once

#include "game/rules/HandRecords.h"

class NPC;

// When the computer players decide, and who: the offline table scene and the headless
// simulation both schedule their delays from here, so they run the same road.
//
// Call stage: when a step makes a computer chair due, the scene asks that chair at once
// (DecideCall, which may take the handed-over cards into its hand) and acts on the answer
// after the returned delay (ActOnCall): 2 s to take the throne, 1 s to yield. Only one
// decision is pending at a time: the next step comes from that decision.
//
// Declaration: 3 s after the deng ji the guard declares (BieSan) or the ge-ming round starts
// (BieLiu); in BieLiu each answer reported asks the next computer player 1 s later. The throw
// begins after the outcome's pause.
//
// Turns: a computer chair moves 1 s after its clock starts.
//
// Main thread only.
class NpcPacing {
public:
    static constexpr double kTakeThroneDelay = 2.0;
    static constexpr double kYieldDelay = 1.0;
    static constexpr double kDeclareAfterDengJi = 3.0;
    static constexpr double kNextGeMingAnswer = 1.0;
    static constexpr double kComputerTurnDelay = 1.0;

    // The pause between a reported declaration outcome (SK_MINGAN_...) and the first throw.
    static double ThrowStartDelay(bool bieLiu, int outcome);

    // Asks the due player whether it takes the throne and keeps its answer; returns the delay
    // after which ActOnCall is due. A record addressed to another chair leaves nothing pending
    // and returns a negative delay.
    double DecideCall(NPC& player, const _tagCALLBAO& record);
    // The pending player takes the throne or yields; 0 when nothing was pending.
    int ActOnCall();
    bool HasPending() const { return m_player != nullptr; }
    int PendingChair() const;
    bool PendingTakes() const { return m_takes; }

    // The declaration due after the deng ji or after a reported ge-ming answer: the BieSan
    // guard's (when it is a computer player), or the next BieLiu ge-ming answer.
    static int DealNPCShowHide(bool bieLiu, NPC* guard);

private:
    NPC* m_player = nullptr;
    bool m_takes = false;
};
