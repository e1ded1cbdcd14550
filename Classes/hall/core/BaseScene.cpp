/*
 * Gives a hall scene its waiting layer and its single message dialog, and registers the scene with
 * the hall core while it is on stage. The back key passes through both before it reaches the
 * scene: a visible wait swallows it, and an open dialog uses it up. Connection trouble arrives
 * either as a time-out of the waiting layer or through processConnectError, and both ways end in
 * the same error dialog.
 */
#include "Classes/hall/core/BaseScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/ICore.h"
#include "common/text/StringUtils.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/UnexpectionLayer.h"

namespace {

constexpr int kContinueRegEvent = 79;

}  // namespace

BaseScene::BaseScene() : core_(ICore::sharedCore()), hallCore_(HallCore::sharedHallCore()) {}

bool BaseScene::init() {
    if (!engine::Layer::init()) return false;
    waiting_ = UnexpectionLayer::create(this);
    if (!waiting_) return false;
    waiting_->setPosition(engine::Vec2(0, 0));
    // From here the scene's child list keeps the layer alive and waiting_ is just a plain pointer
    // to it, so removing the child by its tag would leave waiting_ dangling.
    addChild(waiting_, kWaitingZ, kWaitingTag);
    setBackKeyEnabled(true);
    return true;
}

void BaseScene::onEnter() {
    engine::Layer::onEnter();
    hallCore_->setCurrentScene(this);
}

// A replacement's old scene leaves before the new one enters, so the new one stays current.
void BaseScene::onExit() {
    engine::Layer::onExit();
    hallCore_->setCurrentScene(nullptr);
}

void BaseScene::keyBackClicked() {
    if (isUnexpectionLayerVisible()) return;
    if (getChildByTag(kDialogTag)) return removeChildByTag(kDialogTag);
    onKeyBackClicked();
}

void BaseScene::showDialog(const char* text, OnPositiveClickListener* positive,
                           OnNegativeClickListener* negative) {
    // The old dialog goes first, so kDialogTag names at most one child and the back key closes the
    // right one. When create returns null, the old dialog is gone all the same.
    removeChildByTag(kDialogTag);
    InfoDialog* dialog = InfoDialog::create(text, positive, negative);
    if (!dialog) return;
    dialog->setPosition(engine::Vec2(0, 0));
    addChild(dialog, kDialogZ, kDialogTag);
}

void BaseScene::showWaitingProcess(float delay, float timeOut, int) {
    // waiting_ is null before init has run or when its create failed; showing and hiding then do
    // nothing, and the visibility test answers false.
    if (waiting_) waiting_->startUnexpectionAni(delay, timeOut);
}

void BaseScene::hideWaitingProcess() {
    if (waiting_) waiting_->stopUnexpectionAni();
}

bool BaseScene::isUnexpectionLayerVisible() const {
    return waiting_ && waiting_->isWaiting();
}

const char* BaseScene::getConnectErrorMsg() {
    return StringUtils::getStringById("HLS_DISCONNECTION");
}

// Makes no logout call of its own, unlike processConnectError. A scene changes the text of both
// dialogs by overriding getConnectErrorMsg.
void BaseScene::onUnexpectionListener() {
    core_->clearStatus();
    core_->disconnectClients();
    showDialog(getConnectErrorMsg(), ConnectErrorListener::create(this), nullptr);
}

void BaseScene::processConnectError() {
    hallCore_->logout();
    showDialog(getConnectErrorMsg(), ConnectErrorListener::create(this), nullptr);
}

void BaseScene::onConnectErrorPositiveClick() {
    HallInterface::startLoginScene();
}

void BaseScene::onContinueReg() {
    HallInterface::recordHallEvent(kContinueRegEvent);
    showDialog(StringUtils::getStringById("HLS_REG_SAME_MACHINE"), nullptr, nullptr);
}
