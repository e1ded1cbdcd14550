#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "common/kit/RecordText.h"

#include <string>

// Plain views over a logon record and an enter-room record. The hall reads these fields
// through ICore; the views are kept for callers that hold a record.
class ILogonSucceed {
public:
    explicit ILogonSucceed(const _tagLOGON_SUCCEED* record) : record_(record) {}

    int getUserId() const { return record_->nUserID; }
    int getNickSex() const { return record_->nNickSex; }
    int getPortrait() const { return record_->nPortrait; }
    int getUserType() const { return record_->nUserType; }
    int getClothingId() const { return record_->nClothingID; }
    int getRegisterGroup() const { return record_->nRegisterGroup; }
    int getDownloadGroup() const { return record_->nDownloadGroup; }
    int getAgentGroupId() const { return record_->nAgentGroupID; }
    int getExpiration() const { return record_->nExpiration; }
    int getPlayRoom() const { return record_->nPlayRoom; }
    std::string getNickName() const { return RecordText(record_->szNickName); }
    std::string getUniqueId() const { return RecordText(record_->szUniqueID); }

private:
    const _tagLOGON_SUCCEED* record_;
};

class IEnterRoomOk {
public:
    explicit IEnterRoomOk(const _tagENTER_ROOM_OK* record) : record_(record) {}

    int getRoomTokenId() const { return record_->nRoomTokenID; }

private:
    const _tagENTER_ROOM_OK* record_;
};
