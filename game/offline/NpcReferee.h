#pragma once

#include "game/rules/HandRecords.h"

class CGameTable;

// What a computer player sees of the referee that made it: the table it reads, the identities
// and hand counts of the chairs, and the four things it sends. The offline referee implements
// it and hands it to each player it makes; a stand-in game server reusing the players does the
// same.
//
// Main thread only; a player sends from inside the referee's own calls, so the referee is
// re-entered.
class INpcReferee {
public:
    virtual ~INpcReferee() = default;

    // ---- What a player reads ----

    // The referee's rule table; none before it is set up.
    virtual CGameTable* GetTable() const = 0;
    // The identity code the table records for chair 0-4, 0 for any other chair.
    virtual int GetIdentity(int chair) const = 0;
    // The cards the chair holds.
    virtual int GetHandCardsCount(int chair) const = 0;
    // Deals made so far; a player that sends a call step compares it before and after, to
    // leave a hand dealt during the step alone.
    virtual int GetDealSerial() const = 0;

    // ---- What a player sends (1 taken, 0 refused) ----

    // A throw is taken when it is a unit of the variant that beats the standing one; a refused
    // follow is answered with a pass for the thrower, so the turn moves on.
    virtual int ThrowCards(const _tagCARDS_THROW& thrown) = 0;
    virtual int PassCards(const _tagCARDS_PASS& pass) = 0;
    virtual int CallStep(_tagCALLBAO& step) = 0;
    virtual int Declare(_tagBAO_MING_AN& declaration) = 0;
};
