// The table base layer's safe box, its deposit dialogs and relief money.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/kit/PayloadReader.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/DepositNotDlg.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/ui/Toast.h"
#include "game/framework/BaseGame.h"
#include "game/framework/BaseGameListeners.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MoneyBoxPlane.h"
#include "game/framework/SafeBoxTexts.h"
#include "platform/engine/Ref.h"

namespace {

constexpr int kLookReplyBytes = 32;
constexpr int kKeyReplyBytes = 24;
constexpr int kDepositDialogZ = 1000;
constexpr int kReliefToast = 2;

// The sum is made in 64 bits and then clamped, so a balance stops at the limit instead of
// wrapping: 2147483000 plus 1000 gives 2147483647.
int32_t clampedSum(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

}  // namespace

// --- the plane ----------------------------------------------------------------------------------

_tagGAMEPLAYER* BaseGame::ownPlayer() {
    CGameWinApp* app = GetGameWinApp();
    return app ? app->GetGamePlayerByUserID(app->GetUserID()) : nullptr;
}

MoneyBoxPlane* BaseGame::shownMoneyBox() const {
    return dynamic_cast<MoneyBoxPlane*>(getChildByTag(kMoneyBoxTag));
}

void BaseGame::refreshOwnPlate() {
    int chair = GetGameWinApp()->GetChairNO();
    updatePlayer(getPlayerTagByChair(chair), chair);
}

// The plane opens at once with the player's known deposit, or 0 without a player, and the look
// request then fetches the box's own figures. The answer arrives in onNotify, which finds the
// plane by kMoneyBoxTag, so it has to be added under that tag.
void BaseGame::openMoneyBox(int shortfall, int excess) {
    _tagGAMEPLAYER* own = ownPlayer();
    MoneyBoxPlane* plane =
        MoneyBoxPlane::create(0, own ? own->nDeposit : 0, shortfall, excess, this);
    if (!plane) return;  // no hall to make it: nothing to ask the server for
    plane->setPosition(0, 0);
    addChild(plane, kPanelZ, kMoneyBoxTag);
    if (connect_) connect_->GC_LookSafeDeposit();
}

void BaseGame::menuMoneyBoxCallback(engine::Ref*) {
    removeAutoPlay();
    // Opened from the menu there is no amount to make up or put away, so both are 0.
    openMoneyBox(0, 0);
    AudioEngine::shareAudioEngine()->playPressEffect();
}

void BaseGame::startupMoneyBox(int shortfall, int excess) {
    stopUnexpectionAni();
    // An open box goes first; otherwise two children would share the tag and later answers could
    // reach the old one.
    removeChildByTag(kMoneyBoxTag);
    openMoneyBox(shortfall, excess);
}

void BaseGame::onDepositLimitPositiveClick(int amount) {
    if (MoneyBoxPlane* plane = shownMoneyBox()) plane->updateEditDeposit(amount);
}

void BaseGame::updatePlaneSalary(int amount) {
    if (MoneyBoxPlane* plane = shownMoneyBox()) plane->updatePlaneSalary(amount);
}

// --- what the plane asks ------------------------------------------------------------------------

void BaseGame::onQueryDeposit() {
    if (connect_) connect_->GC_LookSafeDeposit();
}

void BaseGame::onTransferDeposit(int amount) {
    if (connect_) connect_->GC_SaveDeposit(amount);
}

void BaseGame::onMoveSaveDeposit(int amount, int keyResult) {
    if (connect_) connect_->GC_TakeSafeDeposit(amount, keyResult);
}

void BaseGame::onGetRndKey() {
    if (connect_) connect_->GC_TakeRndKey();
}

// Changes only the local record and sends nothing. Direction 0 adds, 1 subtracts, and another
// value leaves the deposit as it is. The result is the new balance, or 0 without an own player.
int BaseGame::onUpdateDeposit(int amount, int direction) {
    _tagGAMEPLAYER* own = ownPlayer();
    if (!own) return 0;
    if (direction == 0) own->nDeposit = clampedSum(own->nDeposit, amount);
    // Widened before the minus sign, because the negative of the smallest int does not fit in an
    // int.
    if (direction == 1) own->nDeposit = clampedSum(own->nDeposit, -static_cast<int64_t>(amount));
    return own->nDeposit;
}

// --- the server's answers -----------------------------------------------------------------------

void BaseGame::onNotify(const REQUEST* request, int waiting) {
    PayloadReader reply(request);
    MoneyBoxPlane* plane = shownMoneyBox();
    engine::RefGuard keep(plane);  // a plane that closes itself goes at the end of the frame
    // The player may have closed the box before the answer came. The plane's update is then
    // dropped, but the waiting state is still cleared so the request counts as finished.
    switch (waiting) {
        case WAITING_LOOK_SAFE_DEPOSIT:
        case WAITING_LOOK_BACK_DEPOSIT:
            if (!reply.holds(0, kLookReplyBytes)) return shortSafeBoxReply();
            if (plane) plane->updateBoxDeposit(reply.word(4), reply.word(8));
            return clearWaiting();
        case WAITING_TAKE_SAFE_DEPOSIT:
        case WAITING_TAKE_BACK_DEPOSIT:
            if (plane) plane->updateMoveDeposit();
            clearWaiting();
            // The plate is redrawn last, so that it picks up a deposit changed while the plane
            // handled the answer.
            return refreshOwnPlate();
        case WAITING_SAVE_DEPOSIT:
        case WAITING_SAVE_BACK_DEPOSIT:
            if (plane) plane->updateTransferDeposit();
            clearWaiting();
            return refreshOwnPlate();
        case WAITING_TAKE_RNDKEY:
            if (!reply.holds(0, kKeyReplyBytes)) return shortSafeBoxReply();
            // Cleared before the plane gets the key, because moveDeposit may go on to send the
            // take request through onMoveSaveDeposit, and clearing afterwards would wipe that
            // request's waiting state.
            clearWaiting();
            if (plane) plane->moveDeposit(reply.word(4));
            return;
        default:
            return;
    }
}

// A reply shorter than what it must hold fails its request.
void BaseGame::shortSafeBoxReply() {
    // Ends the request before the dialog, so an armed unexpectCallback no longer takes it for a
    // slow one.
    clearWaiting();
    showDialog(StringUtils::getStringById(safeboxtexts::kOperateFailed),
               OnPositiveClickListener::create(), nullptr);
}

void BaseGame::safeBoxFailed(int code, const char* payload, int length) {
    // The message depends on which request was pending, so the waiting state must still be set
    // when this runs. An empty text means there is nothing to tell and no dialog appears.
    int waiting = GetGameWinApp()->GetResponse()->getResponse();
    std::string text = safeboxtexts::FailureText(code, waiting, payload, length, *GetGameWinApp());
    if (!text.empty()) showDialog(text, OnPositiveClickListener::create(), nullptr);
}

// --- a deposit outside the room's range
// -----------------------------------------------------------

void BaseGame::onStartFailed(int shortfall, int excess) {
    GameMoveSafeBoxDeposit* toTheBox = GameMoveSafeBoxDeposit::create(this, shortfall, excess);
    // A shortfall below 1 means the deposit is too high: with 0 and 5000 the text names 5000 and
    // refusing leaves the table. With a shortfall of 3000 the other dialog names 3000 and refusing
    // leads to paying. Confirming opens the safe box in both cases.
    if (shortfall < 1) {
        showDialog(fillString("G_MOVEDEPOSIT_TOOHIGHT", {excess}), toTheBox,
                   GameNegativeSafeBoxDeposit::create(this));
        return;
    }
    // This dialog is added by hand and not through showDialog, so the one already under the tag
    // has to be removed here.
    removeChildByTag(kDialogTag);
    std::string text = fillString("G_MOVEDEPOSIT_NOTENOUGH", {shortfall});
    DepositNotDlg* dialog =
        DepositNotDlg::create(text.c_str(), toTheBox, GameStartupSkyPay::create(this));
    if (!dialog) return;
    dialog->setPosition(0, 0);
    addChild(dialog, kDepositDialogZ, kDialogTag);
}

// --- relief money -------------------------------------------------------------------------------

void BaseGame::OnAfterGetWelConfig(int ok, int, const char* payload, int length) {
    if (ok) {
        // Zeroed first, so a payload shorter than the buffer leaves zeros behind it and not the
        // rest of an earlier configuration; a longer one is cut to the buffer's size. On failure
        // the stored configuration stays untouched and the payload is used for the message
        // instead.
        std::memset(welfareConfig_, 0, sizeof welfareConfig_);
        if (payload && length > 0) {
            std::memcpy(welfareConfig_, payload,
                        std::min<size_t>(static_cast<size_t>(length), sizeof welfareConfig_));
        }
        return;
    }
    std::string text =
        safeboxtexts::ServerText(payload, length, safeboxtexts::kWelfareConfigFailed);
    Toast::show(text.c_str(), kReliefToast, this);
}

void BaseGame::OnAfterApplyWel(int ok, int, int, const char* payload, int length) {
    if (!ok) {
        std::string text =
            safeboxtexts::ServerText(payload, length, safeboxtexts::kWelfareApplyFailed);
        Toast::show(text.c_str(), kReliefToast, this);
        return;
    }
    int amount = PayloadReader(payload, length).word(0);
    // A success without a positive amount is reported as a failure, and the balance stays as it
    // was.
    if (amount <= 0) {
        Toast::show(safeboxtexts::kWelfareApplyFailed, kReliefToast, this);
        return;
    }
    // The deposit is raised before the plate is refreshed, so the redraw can show the new balance.
    if (_tagGAMEPLAYER* own = ownPlayer()) own->nDeposit = clampedSum(own->nDeposit, amount);
    refreshOwnPlate();
    showDialog(safeboxtexts::WelfareGranted(amount), OnPositiveClickListener::create(), nullptr);
}
