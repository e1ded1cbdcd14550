// The table base layer's quick pay and the store's callbacks.
#include "common/kit/PayloadReader.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/ui/Toast.h"
#include "common/ui/UnexpectionLayer.h"
#include "game/framework/BaseGame.h"
#include "game/framework/GameHall.h"
#include "game/framework/QuickPay.h"
#include "game/framework/SkyPayPlane.h"

namespace {

constexpr int kChargeSceneShortfall = 150000;  // above it the charge scene opens
constexpr float kTradeTimeout = 15;
constexpr int kSkyPayZ = 10;
constexpr int kPayToast = 2;
// The store's request kinds that leave the trade waiting layer alone.
constexpr int kQuietKinds[] = {4, 5};

// Both store callbacks ask this, so a quiet request neither starts the waiting animation nor stops
// one that another trade is showing.
bool showsWaiting(int kind) {
    for (int quiet : kQuietKinds) {
        if (kind == quiet) return false;
    }
    return true;
}

}  // namespace

// Looked up by tag on each call; the result is null when no child has the tag or it is of another
// type, and the callers then do nothing.
UnexpectionLayer* BaseGame::tradeWaiting() const {
    return dynamic_cast<UnexpectionLayer*>(getChildByTag(kTradeWaitingTag));
}

void BaseGame::startTradeWaiting() {
    if (UnexpectionLayer* waiting = tradeWaiting()) waiting->startUnexpectionAni(0, kTradeTimeout);
}

void BaseGame::stopTradeWaiting() {
    if (UnexpectionLayer* waiting = tradeWaiting()) waiting->stopUnexpectionAni();
}

void BaseGame::onSkyPayNegativeClick() {
    _tagGAMEPLAYER* own = ownPlayer();
    int shortfall = SaturatedDifference(GameData::sharedGameData()->getRoomMinDeposit(),
                                        own ? own->nDeposit : 0);
    // With a room minimum of 200000, a deposit of 40000 leaves 160000 and opens the charge scene,
    // while 50000 leaves exactly 150000 and goes to quick pay. Without an own player quick pay is
    // offered too.
    if (own && shortfall > kChargeSceneShortfall) {
        if (GameHall* hall = GameHall::shared()) hall->startChargeScene();
        return;
    }
    onStartupSkyPay();
}

void BaseGame::onStartupSkyPay() {
    SkyPayPlane* plane = SkyPayPlane::create(this);
    if (!plane) return;
    plane->setPosition(0, 0);
    addChild(plane, kSkyPayZ);
}

void BaseGame::startSkyPay(int price) {
    // The waiting starts before the order is placed. If there is no quick pay, createTradeFailed
    // stops it again before showing its dialog.
    startTradeWaiting();
    if (QuickPay* pay = QuickPay::shared()) return pay->placeOrder(price, this);
    createTradeFailed(StringUtils::getStringById("G_SKYPAY_UNAVAILABLE"));
}

void BaseGame::createTradeSuccess() {
    stopTradeWaiting();
}

// Stops the waiting first, so the animation does not run on behind the dialog. A null text gives a
// dialog with an empty message.
void BaseGame::createTradeFailed(const char* text) {
    stopTradeWaiting();
    showDialog(text ? text : "", OnPositiveClickListener::create(), nullptr);
}

void BaseGame::skyPayMoveSaveDeposit(const char* text) {
    if (text) Toast::show(text, kPayToast, this);
}

// --- the store's callbacks ----------------------------------------------------------------------

void BaseGame::onRequestStart(int kind) {
    if (showsWaiting(kind)) startTradeWaiting();
}

void BaseGame::onRequestFinish(int kind) {
    if (showsWaiting(kind)) stopTradeWaiting();
}

// The three outcomes change nothing in this layer; the waiting animation is ended by
// onRequestFinish.
void BaseGame::onSuccess(const char*) {}
void BaseGame::onError(int, const char*) {}
void BaseGame::onCancel() {}
void BaseGame::onLayerRemoved() {
    setBackKeyEnabled(true);
}
