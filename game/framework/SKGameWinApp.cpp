/*
 * Reads the throw bit of the hand's start record; no record gives false.
 */
#include "game/framework/SKGameWinApp.h"

bool CSKGameWinApp::IsWaittingThrow() {
    _tagGAME_START_INFO* start = GetStartInfo();
    return start && (start->status & SK_STATUS_THROW);
}
