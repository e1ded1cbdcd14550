#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "game/rules/GameTable.h"

// Sets the state that a finished hand leaves behind (king, guard, declaration kind, places,
// side, shut-outs), so that the exchanges and scores of the next hand can be tested one row at
// a time.
struct CGameTableTestAccess {
    static void SetRoles(CGameTable& table, int king, int guard, int baoKind) {
        table.m_king = king;
        table.m_guard = guard;
        table.m_baoKind = baoKind;
    }
    static void SetPlaces(CGameTable& table, std::initializer_list<int> places) {
        std::copy(places.begin(), places.end(), std::begin(table.m_places));
    }
    static void SetWinningSide(CGameTable& table, int side) { table.m_winningSide = side; }
    static void SetShutOut(CGameTable& table, int chair, int by) {
        table.m_shutOut[chair] = {1, by};
    }
    static void SetEndCode(CGameTable& table, int code) { table.m_endCode = code; }
};
