/*
 * Keeps the table's copy of the hand up to date as notices arrive. A start record overwrites the
 * front of the table image, the end of the auction changes words in it, and a win raises the bout
 * count and stores the result. Ready bits live outside the image, so clearing the image leaves
 * them alone.
 */
#include "game/framework/GameInfoEx.h"

#include <cstring>

namespace {

bool isStatusChair(int chair) {
    return chair >= 0 && chair < SK_STATUS_WORDS;
}

}  // namespace

CGameInfoEx::CGameInfoEx() {
    std::memset(&table_, 0, sizeof table_);
    std::memset(&result_, 0, sizeof result_);
    std::memset(&enterInfo_, 0, sizeof enterInfo_);
}

bool CGameInfoEx::IsGamePlaying() const {
    return (start().status & SK_STATUS_PLAYING) != 0;
}

bool CGameInfoEx::IsChairReady(int chair) const {
    return isStatusChair(chair) && (chairStatus_[chair] & SK_CHAIR_READY) != 0;
}

void CGameInfoEx::SetChairReady(int chair, bool ready) {
    if (!isStatusChair(chair)) return;
    if (ready) {
        chairStatus_[chair] |= SK_CHAIR_READY;
    } else {
        chairStatus_[chair] &= ~SK_CHAIR_READY;
    }
}

// The count lives inside the image that is zeroed, so it has to be read first and written back
// afterwards.
void CGameInfoEx::ClearTableInfo(bool keepBouts) {
    int bouts = start().boutCount;
    std::memset(&table_, 0, sizeof table_);
    if (keepBouts) table_.start.boutCount = bouts;
}

void CGameInfoEx::NTF_StartGame(const _tagSTART_GAME* record) {
    if (record && record->chairNo >= 0 && record->chairNo < SK_CHAIRS) {
        SetChairReady(record->chairNo, true);
    }
}

void CGameInfoEx::ResetStatusWhenStart() {
    for (unsigned& status : chairStatus_) status &= ~SK_CHAIR_READY;
}

void CGameInfoEx::NTF_GameStart(const _tagGAME_START_INFO* start) {
    ResetStatusWhenStart();
    if (start) std::memcpy(&table_.start, start, sizeof table_.start);
    std::memset(&result_, 0, sizeof result_);
    // Set to -1 because 0 is a valid chair number.
    table_.pub.standingChair = -1;
}

// The bout is counted even when the result is null; the previous result then stays.
void CGameInfoEx::NTF_GameWin(const _tagGAME_WIN_RESULT* result) {
    ++table_.start.boutCount;
    if (result) std::memcpy(&result_, result, sizeof result_);
}

// Other status bits survive the change from auction to throw. Without a record the phase still
// changes, but banker and current chair keep their values.
void CGameInfoEx::NTF_AuctionFinished(const int* record) {
    table_.start.status = (table_.start.status & ~SK_STATUS_AUCTION) | SK_STATUS_THROW;
    if (record) {
        table_.start.banker = record[0];
        table_.start.currentChair = record[0];
    }
}
