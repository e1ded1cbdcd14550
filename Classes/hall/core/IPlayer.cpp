/*
 * Reads the record's two name fields out as strings through RecordText.
 */
#include "Classes/hall/core/IPlayer.h"

#include "common/kit/RecordText.h"

std::string IPlayer::getUserName() {
    return RecordText(record_.szUserName);
}

std::string IPlayer::getNickName() {
    return RecordText(record_.szNickName);
}
