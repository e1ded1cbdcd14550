// The framework's notices: players, the table's messages and what the user is shown.
#include "game/framework/GameNotify.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "common/kit/PayloadReader.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/TableLayer.h"
#include "platform/base/Log.h"

namespace {

constexpr int kToastSeconds = 3;
// Server texts are treated as GBK and the format strings of the lottery messages are UTF-8. Parts
// are therefore converted to UTF-8 for filling, and the finished text goes back to GBK, the
// encoding in which unconverted server texts are shown.
constexpr int kToUtf8 = Charset::kGbkToUtf8;
constexpr int kToGbk = 2;
// Width of the prize text in GN_LOTTERY_DRAW: it starts at 32 and so ends at 48, where the code
// begins.
constexpr int kLotteryPrizeField = 16;
constexpr int kBroadcastSenderField = 32;
constexpr int kBroadcastLottery = 1;

// The least length of a notice, covering its fixed part. Where a text follows, the entry ends at
// the text's offset, so an empty text is accepted: GN_ERROR_INFO needs 16 bytes and its text
// starts at 16. A handler that reads further must raise its entry.
struct MinimumBytes {
    int id;
    int bytes;
};

// What each handler of the base reads of its notice.
constexpr MinimumBytes kBaseRecordBytes[] = {
    {GN_ERROR_INFO, 16},
    {GN_INPUTLIMIT_DAILY, 8},
    {GN_LEAVE_TOO_FAST, 4},
    {GN_GAME_ABORT, sizeof(_tagGAME_ABORT)},
    {GN_PLAYER_ABORT, sizeof(_tagGAME_ABORT)},
    {GN_PLAYER_ENTER, sizeof(_tagSOLO_PLAYER)},
    {GN_START_SOLO_TABLE, sizeof(_tagSOLO_TABLE)},
    {GN_DEPOSIT_NOT_ENOUGH, 4},
    {GN_SCORE_NOT_ENOUGH, 4},
    {GN_SCORE_TOO_HIGH, 4},
    {GN_USER_BOUT_TOO_HIGH, 16},
    {GN_TABLE_BOUT_TOO_HIGH, 12},
    {GN_CHAT_FROM_TABLE, 36},
    {GN_USER_CLOTHING, sizeof(_tagUser_Clothing)},
    {GN_USER_BEMEMBER, sizeof(_tagUser_Bemember)},
    {GN_USER_DEPOSIT_EVENT, 20},
    {GN_USER_POSITION, sizeof(_tagUser_Position)},
    {GN_LOTTERY_READ, 40},
    {GN_LOTTERY_WRITE, 24},
    {GN_LOTTERY_DRAW, 48},
    {GN_BROADCAST, 52},
};

std::string utf8(const std::string& gbk) {
    return Charset::convert(kToUtf8, gbk.data(), gbk.size());
}

std::string gbk(const std::string& utf8Text) {
    return Charset::convert(kToGbk, utf8Text.data(), utf8Text.size());
}

}  // namespace

// An id that is not listed gives 0, which holds() lets through without looking at the payload.
int CGameNotify::BaseRecordBytes(int requestId) {
    for (const MinimumBytes& entry : kBaseRecordBytes) {
        if (entry.id == requestId) return entry.bytes;
    }
    return 0;
}

// Fixed records are copied out of the payload into locals, so the pointer given to a handler is
// valid only during the call. The length was checked in OnNotifyReceived before this runs; calling
// it from elsewhere would skip that check.
bool CGameNotify::dispatchPlayers(REQUEST* request) {
    PayloadReader reader(request);
    const char* payload = request->pData;
    int length = request->nDataLen;
    switch (request->nRequestID) {
        case GN_GAME_ABORT: {
            _tagGAME_ABORT record = reader.record<_tagGAME_ABORT>();
            NTF_GameAbort(&record);
            return true;
        }
        case GN_PLAYER_ABORT: {
            _tagGAME_ABORT record = reader.record<_tagGAME_ABORT>();
            NTF_PlayerAbort(&record);
            return true;
        }
        case GN_PLAYER_ENTER: {
            _tagSOLO_PLAYER player = reader.record<_tagSOLO_PLAYER>();
            NTF_PlayerEnter(&player);
            return true;
        }
        case GN_USER_CLOTHING: {
            _tagUser_Clothing record = reader.record<_tagUser_Clothing>();
            NTF_UserClothing(&record);
            return true;
        }
        case GN_USER_BEMEMBER: {
            _tagUser_Bemember record = reader.record<_tagUser_Bemember>();
            NTF_UserBeMember(&record);
            return true;
        }
        case GN_USER_DEPOSIT_EVENT:
            NTF_UserDepositEvent(payload, length);
            return true;
        // No minimum is listed for this id, so the payload may be null and the length 0 when it
        // reaches the layer.
        case GN_CHAT_TO_TABLE:
            NTF_ChatToTable(payload, length);
            return true;
        case GN_CHAT_FROM_TABLE:
            NTF_ChatFromTable(payload, length);
            return true;
        case GN_DEPOSIT_NOT_ENOUGH:
            NTF_DepositNotEnough(reader.word(0));
            return true;
        case GN_SCORE_NOT_ENOUGH:
            NTF_ScoreNotEnough(reader.word(0));
            return true;
        case GN_SCORE_TOO_HIGH:
            NTF_ScoreTooHigh(reader.word(0));
            return true;
        // The bout count is the word at 12, hence the 16 bytes demanded for this id.
        case GN_USER_BOUT_TOO_HIGH:
            NTF_UserBoutTooHigh(reader.word(0), reader.word(12));
            return true;
        case GN_TABLE_BOUT_TOO_HIGH:
            NTF_TableBoutTooHigh(reader.word(8));
            return true;
        default:
            return false;
    }
}

// Tried last, and OnNotifyReceived ignores its result, so an id that no dispatcher knows is
// dropped without a log line.
bool CGameNotify::dispatchShows(REQUEST* request) {
    PayloadReader reader(request);
    const char* payload = request->pData;
    int length = request->nDataLen;
    switch (request->nRequestID) {
        case GN_ERROR_INFO:
            NTF_ErrorInfo(payload, length);
            return true;
        case GN_INPUTLIMIT_DAILY:
            NTF_InputLimitDaily(reader.word(0), reader.word(4));
            return true;
        case GN_LOTTERY_READ:
            NTF_LotteryRead(payload, length);
            return true;
        case GN_LOTTERY_WRITE:
            NTF_LotteryWrite(payload, length);
            return true;
        case GN_LOTTERY_DRAW:
            NTF_LotteryDraw(payload, length);
            return true;
        case GN_BROADCAST:
            NTF_BroadCast(payload, length);
            return true;
        case GN_CALL_PLAYER:
            NTF_CallPlayer();
            return true;
        case GN_ENTER_MATCH_ERROR:
            NTF_EnterMatchError();
            return true;
        case GN_LOOKON_ABORT:
            NTF_LookOnAbort();
            return true;
        case GN_LOOKON_ENTER:
            NTF_LookOnEnter();
            return true;
        case GN_ALL_STANDBY:
            NTF_AllStandBy();
            return true;
        case GN_OUT_OF_OPEN_TIME:
            NTF_OutOfOpenTime();
            return true;
        case GN_GAME_UNABLE_TO_CONTINUE:
            NTF_GameUnableToContinue();
            return true;
        case GN_MATCH_UNABLE_TO_CONTINUE:
            NTF_MatchUnableToContinue();
            return true;
        case GN_KICKOFF_IDLE_PLAYER:
            NTF_KickOffIdlePlayer();
            return true;
        default:
            return false;  // the match family and unknown ids: nothing to do
    }
}

void CGameNotify::NTF_ChatToTable(const char* record, int length) {
    if (layer_) layer_->onChatToTable(record, length);
}

void CGameNotify::NTF_ChatFromTable(const char* record, int length) {
    if (layer_) layer_->onChatFromTable(record, length);
}

void CGameNotify::NTF_GameAbort(const _tagGAME_ABORT* record) {
    platform::log(" NTF_GameAbort ,chairno = %d", record->chairNo);
    // An abort that names the user's own chair is logged but not passed to the layer.
    if (record->chairNo != GetGameWinApp()->GetChairNO() && layer_) layer_->onGameAbort(record);
}

void CGameNotify::NTF_PlayerEnter(const _tagSOLO_PLAYER* player) {
    GetGameWinApp()->NTF_PlayerEnter(player);
}

void CGameNotify::NTF_PlayerAbort(const _tagGAME_ABORT* record) {
    if (layer_) layer_->onPlayerAbort(record);
}

void CGameNotify::NTF_UserDepositEvent(const char* record, int length) {
    if (layer_) layer_->onUserDepositEvent(record, length);
}

// The chair is validated before anything changes, so a dropped notice leaves the waiting state,
// the session and the table untouched.
void CGameNotify::NTF_UserPosition(const char* record, int length) {
    PayloadReader reader(record, length);
    int chair = reader.word(offsetof(_tagUser_Position, chairNo));
    if (chair < 0 || chair >= GetGameWinApp()->GetTableChairCount()) {
        platform::log("GameNotify: notice %d dropped: chair %d outside the table", GN_USER_POSITION,
                      chair);
        return;
    }
    setWaiting(WAITING_NOTHING);
    // The session gets its chair and table numbers first, so code reached through the two calls
    // below already sees the new seat.
    GameData* session = GameData::sharedGameData();
    session->setChairNo(chair);
    session->setTableNo(reader.word(offsetof(_tagUser_Position, tableNo)));
    std::vector<char> copy(record, record + length);  // aligned for the table state
    // Points into the local copy, which is gone when this method returns; neither receiver may
    // keep the pointer.
    auto* position = reinterpret_cast<const _tagUser_Position*>(copy.data());
    GetGameWinApp()->NTF_UserPosition(position, length);
    if (layer_) layer_->onUserPosition(position);
}

void CGameNotify::NTF_UserClothing(const _tagUser_Clothing* record) {
    GetGameWinApp()->NTF_UserClothing(record);
}

void CGameNotify::NTF_UserBeMember(const _tagUser_Bemember* record) {
    GetGameWinApp()->NTF_UserBeMember(record);
}

// The notice is a header, then playerCount player records, then the start record, so the place of
// the start record depends on the count. All three parts are checked before the table is reset; a
// bad notice changes nothing.
void CGameNotify::NTF_StartSoloTable(const char* record, int length) {
    PayloadReader reader(record, length);
    int count = reader.word(offsetof(_tagSOLO_TABLE, playerCount));
    int chairs = GetGameWinApp()->GetTableChairCount();
    // The count comes from the message and is multiplied below, so it is limited to the chairs of
    // the table first. With 4 chairs, a count of 3 puts the start record after the header and
    // three players; a count of 5 or -1 is dropped.
    bool counted = count >= 0 && count <= chairs;
    int startAt = sizeof(_tagSOLO_TABLE) + (counted ? count : 0) * sizeof(_tagSOLO_PLAYER);
    if (!counted || !reader.holds(startAt, sizeof(_tagGAME_START_INFO))) {
        platform::log("GameNotify: notice %d dropped: %d players in %d bytes", GN_START_SOLO_TABLE,
                      count, length);
        return;
    }
    std::vector<char> copy(record, record + length);
    // Players are seated first, then the layer is told, and the start of the hand comes last, so
    // NTF_GameStartSolo finds the new table in place.
    GetGameWinApp()->resetDataBySoloTable(reinterpret_cast<const _tagSOLO_TABLE*>(copy.data()),
                                          length);
    if (layer_) layer_->OnStartSoloTable();
    _tagGAME_START_INFO start = reader.record<_tagGAME_START_INFO>(startAt);
    NTF_GameStartSolo(&start);
}

void CGameNotify::NTF_ErrorInfo(const char* record, int length) {
    // The text begins at 16 and is passed on without conversion. Its length goes along with the
    // pointer.
    std::string text = PayloadReader(record, length).text(16);
    if (layer_) layer_->ShowToast_UTF8(text.c_str(), text.size(), kToastSeconds);
}

// Shared by the limits that name only a player. The converted name is held in a local because
// fillString receives a bare pointer into it.
void CGameNotify::showPlayerLimit(const char* key, int userId) {
    std::string name = utf8(GetGameWinApp()->GetUserNameByID(userId));
    std::string text = fillString(key, {name.c_str()});
    if (layer_) layer_->showDialog(text, TableLayer::DialogListener::kGameStartedError, 0);
}

void CGameNotify::NTF_DepositNotEnough(int userId) {
    showPlayerLimit("G_DEPOSIT_NOTENOUGH", userId);
}

void CGameNotify::NTF_ScoreNotEnough(int userId) {
    showPlayerLimit("G_SCORE_NOTENOUGH", userId);
}

void CGameNotify::NTF_ScoreTooHigh(int userId) {
    showPlayerLimit("G_SCORE_TOOHIGH", userId);
}

// Has its own body instead of using showPlayerLimit because the text takes the bout count as a
// second value.
void CGameNotify::NTF_UserBoutTooHigh(int userId, int bouts) {
    std::string name = utf8(GetGameWinApp()->GetUserNameByID(userId));
    std::string text = fillString("G_USERBOUT_TOOHIGH", {name.c_str(), bouts});
    if (layer_) layer_->showDialog(text, TableLayer::DialogListener::kGameStartedError, 0);
}

void CGameNotify::NTF_TableBoutTooHigh(int bouts) {
    std::string text = fillString("G_TABLEBOUT_TOOHIGH", {bouts});
    if (layer_) layer_->showDialog(text, TableLayer::DialogListener::kGameStartedError, 0);
}

void CGameNotify::NTF_InputLimitDaily(int used, int limit) {
    if (!layer_) return;
    // Both numbers come from the server, and a plain subtraction could overflow for extreme
    // values. With limit 1000 and 400 used, 600 remain and are offered in the dialog; with 1000
    // used, 0 remain and the user is told to come back tomorrow.
    int remaining = SaturatedDifference(limit, used);
    if (remaining < 1) {
        layer_->showDialog(fillString("G_INPUTLIMIT_TOMORROW", {limit}),
                           TableLayer::DialogListener::kNone, 0);
    } else {
        // The remaining amount is passed twice: once for the text and once as the value that goes
        // with the listener.
        layer_->showDialog(fillString("G_INPUTLIMIT_DAILY", {limit, remaining}),
                           TableLayer::DialogListener::kDepositLimitDaily, remaining);
    }
}

void CGameNotify::NTF_LotteryDraw(const char* record, int length) {
    if (!layer_) return;
    PayloadReader draw(record, length);
    std::string prize = draw.text(32, kLotteryPrizeField);
    // A negative word 4, or zero in both words 4 and 8, means there are no draw figures to print.
    // The prize field is then shown alone, just as it came.
    if (draw.word(4) < 0 || (draw.word(4) == 0 && draw.word(8) == 0)) {
        layer_->ShowDialogInfo_UTF8(prize.c_str());
        return;
    }
    std::string code = draw.text(48);
    // Without a code, word 8 is printed directly after the prize name; with one, the code takes
    // its place and word 8 is not shown. The other figures are the same in both: remaining,
    // played, hands per draw, maximum, used. The strings made by utf8() live until the whole
    // initialisation ends, so their pointers hold while fillText runs.
    std::string text =
        code.empty()
            ? fillText("lottery",
                       "抽中%s%d\r\n剩余：%d, 已玩：%d,\r\n%d局一抽, \r\n最大：%d, 已用：%d",
                       {utf8(prize).c_str(), draw.word(8), draw.word(12), draw.word(20),
                        draw.word(24), draw.word(28), draw.word(16)})
            : fillText("lottery",
                       "抽中%s, 代号%s\r\n剩余：%d, 已玩：%d,\r\n%d局一抽, \r\n最大：%d, 已用：%d",
                       {utf8(prize).c_str(), utf8(code).c_str(), draw.word(12), draw.word(20),
                        draw.word(24), draw.word(28), draw.word(16)});
    layer_->ShowDialogInfo_UTF8(gbk(text).c_str());
}

// A message from the server wins; the figures are put into words only when it is empty. Words 4,
// 8, 12, 16 and 20 holding 2, 7, 5, 10 and 8 read as 2 remaining, 7 played, one draw per 5 hands,
// maximum 10, used 8.
void CGameNotify::NTF_LotteryRead(const char* record, int length) {
    if (!layer_) return;
    PayloadReader read(record, length);
    std::string message = read.text(40);
    if (message.empty()) {
        message = gbk(
            fillText("lottery", "剩余：%d, 已玩：%d, %d局一抽, 最大：%d, 已用：%d",
                     {read.word(4), read.word(8), read.word(12), read.word(16), read.word(20)}));
    }
    layer_->ShowToast_UTF8(message.c_str(), message.size(), kToastSeconds);
}

void CGameNotify::NTF_LotteryWrite(const char* record, int length) {
    if (!layer_) return;
    PayloadReader write(record, length);
    std::string message = write.text(24);
    if (message.empty()) {
        // The sentence is the one of NTF_LotteryRead, but this record keeps its words in another
        // order: remaining at 12, played at 16, hands per draw at 8, maximum at 4, used at 20. The
        // offsets of one handler must not be copied to the other.
        message = gbk(fillText(
            "lottery", "剩余：%d, 已玩：%d, %d局一抽, 最大：%d, 已用：%d",
            {write.word(12), write.word(16), write.word(8), write.word(4), write.word(20)}));
    }
    layer_->ShowToast_UTF8(message.c_str(), message.size(), kToastSeconds);
}

void CGameNotify::NTF_BroadCast(const char* record, int length) {
    PayloadReader broadcast(record, length);
    // Broadcasts of another kind are dropped silently; only the lottery kind has a text here.
    if (!layer_ || broadcast.word(16) != kBroadcastLottery) return;
    // The sender field starts at 20 and is 32 bytes wide, so it ends at 52, where the message
    // begins. Reading it with its width keeps a sender that fills the field from running into the
    // message.
    std::string sender = utf8(broadcast.text(20, kBroadcastSenderField));
    std::string message = utf8(broadcast.text(52));
    std::string text =
        gbk(fillText("lottery", "[抽奖广播]来自:%s,信息:%s", {sender.c_str(), message.c_str()}));
    layer_->ShowToast_UTF8(text.c_str(), text.size(), kToastSeconds);
}
