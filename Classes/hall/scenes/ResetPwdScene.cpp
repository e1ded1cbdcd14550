/*
 * Lets the player type an account name and a new password, checks both through the hall core and
 * asks it for the reset. Leaving the password box runs an early check that only informs; the
 * submit button runs the checks that decide. A success comes back through onResetPasswordSucceed,
 * which raises the password-reset flag and shows a dialog whose OK records the event and pops the
 * screen. Back, the back key and a connection error's OK pop it without a reset. The pictures'
 * sheet is loaded in init and dropped in onExit.
 */
#include "Classes/hall/scenes/ResetPwdScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/AccountForm.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/OnPositiveClickListener.h"
#include "platform/engine/Director.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using engine::VisibleRect;
using engine::Vec2;
namespace form = account_form;

namespace {

constexpr int kReplaySubmit = 27;
constexpr int kBackMenuPriority = -131;

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

void addPicture(engine::Node* batch, const char* frame, Vec2 at) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    picture->setAnchorPoint(Vec2(0, 1));
    picture->setPosition(at);
    batch->addChild(picture);
}

}  // namespace

engine::Scene* ResetPwdScene::scene(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    // When create gives null the caller still gets a scene, only without the layer.
    if (ResetPwdScene* layer = create(name)) scene->addChild(layer);
    return scene;
}

ResetPwdScene* ResetPwdScene::create(const std::string& name) {
    auto* layer = new ResetPwdScene();
    return engine::finishCreate(layer, layer->init(name));
}

bool ResetPwdScene::init(const std::string& name) {
    if (!BaseScene::init()) return false;
    setBackKeyEnabled(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets must be loaded before the pictures and buttons below, which look up their frames
    // by name.
    for (const char* sheet : {"base_all.plist", "pwd_reset.plist", "signup.plist"})
        frames.addSpriteFramesWithFile(sheet);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("pwd_reset.png", 29);
    if (!batch) return false;
    addChild(batch, 1);
    form::addGround(this, "HLS_SIGNUP_RESETPASSWORD");
    // The frame's height over the design's scaled one: the visible height over the design's.
    const float k = form::heightFactor();
    const Vec2 centre = VisibleRect::center();
    // Vertical offsets are mostly multiplied by k while horizontal ones stay fixed. With k = 1.1
    // the name box's top lies 209 above the centre instead of 190, and its left edge stays at
    // centre.x - 176.
    addPicture(batch, "reset_more_static.png", Vec2(centre.x - 228, centre.y - 279 * k));
    addPicture(batch, "reset_explain.png", Vec2(centre.x - 189, centre.y));
    form::addLabel(this, "HLS_LOGIN_USERID", Vec2(centre.x - 189, centre.y + 160 * k));
    form::addLabel(this, "HLS_LOGIN_PASSWORD", Vec2(centre.x - 189, centre.y + 33 * k));
    nameBox_ = form::makeBox("HLS_SIGNUP_NAME_HINT", false, this);
    nameBox_->setAnchorPoint(Vec2(0, 1));
    nameBox_->setPosition(Vec2(centre.x - 176, centre.y + 190 * k));
    nameBox_->setText(name);
    addChild(nameBox_, 1);
    passwordBox_ = form::makeBox("HLS_SIGNUP_PWD1_HINT", true, this);
    passwordBox_->setAnchorPoint(Vec2(0, 1));
    passwordBox_->setPosition(Vec2(centre.x - 176, centre.y + 65 * k));
    // editBoxReturn tells the two boxes apart by this tag; the name box has none set here.
    addChild(passwordBox_, 1, kPasswordBoxTag);
    buildButtons(k);
    HallInterface::logEvent("event_resetpwd", nullptr);
    return true;
}

void ResetPwdScene::buildButtons(float k) {
    const Vec2 centre = VisibleRect::center();
    engine::MenuItem* submit = form::textButton(
        "button_submit_up.png", "button_submit_sel.png", "HLS_SIGNUP_SUBMIT", 32,
        [this](engine::Ref* sender) { menuSubmitCallback(sender); });
    submit->setAnchorPoint(Vec2(0.5f, 1));
    submit->setPosition(Vec2(centre.x, centre.y - 144 * k));
    engine::MenuItem* support = engine::MenuItemImage::createWithFrameNames(
        "reset_support_normal.png", "reset_support_select.png", "",
        [this](engine::Ref* sender) { menuSupportCallback(sender); });
    support->setAnchorPoint(Vec2(0, 1));
    support->setPosition(Vec2(centre.x + 83, centre.y - 279 * k));
    // Plain pointers for the accessors; the menu below holds the items as its children.
    submit_ = submit, support_ = support;
    engine::Menu* menu = engine::Menu::createWithArray({submit, support});
    // With the menu at the origin, the items' positions count from the screen's own corner, as
    // computed above.
    menu->setPosition(Vec2(0, 0));
    addChild(menu, 1);
    engine::MenuItem* back = engine::MenuItemImage::createWithFrameNames(
        "all_back_normal.png", "all_back_select.png", "",
        [this](engine::Ref* sender) { menuBackCallBack(sender); });
    back->setAnchorPoint(Vec2(0, 1));
    back->setPosition(Vec2(VisibleRect::left().x + 30, VisibleRect::top().y - 5));
    engine::Menu* backMenu = engine::Menu::createWithArray({back});
    backMenu->setPosition(Vec2(0, 0));
    // The priority belongs to a whole menu, so the back button has one to itself and submit and
    // support keep the default.
    backMenu->setTouchPriority(kBackMenuPriority);
    addChild(backMenu, 1);
}

void ResetPwdScene::onExit() {
    BaseScene::onExit();
    // Only the pwd_reset frames and texture are dropped; base_all and signup, also loaded by init,
    // stay cached.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("pwd_reset.plist");
    engine::TextureCache::shared().removeTextureForKey("pwd_reset.png");
}

// Lets a passed check through without reading failure; otherwise failure is the dialog's text, so
// it must have been filled by the check that failed.
bool ResetPwdScene::passes(bool checked, const char* failure) {
    if (checked) return true;
    showDialog(failure, OnPositiveClickListener::create(), nullptr);
    return false;
}

void ResetPwdScene::menuSubmitCallback(engine::Ref*) {
    HallInterface::logEvent("event_resetpwd_submit", nullptr);
    pressSound();
    const std::string typed = nameBox_->getText();
    const std::string name = form::gbk(typed);
    const std::string& password = passwordBox_->getText();
    const char* failure = nullptr;
    // The && stops at the first failed check, so a bad name leaves the password unchecked and one
    // dialog is shown, with the name's message. The name check takes both the GBK form and the
    // text as typed; the password check and the reset take the GBK form.
    const bool checked = core_->checkLoginName(name.c_str(), typed.c_str(), failure) &&
                         core_->checkPassword(name.c_str(), password.c_str(), failure);
    if (!passes(checked, failure)) return;
    // Cleared before the request, so a flag left by an earlier reset can't stand for this one;
    // onResetPasswordSucceed sets it again.
    hallCore_->clearFlag(HallCore::kPasswordReset);
    core_->resetPassword(name.c_str(), password.c_str());
}

// The lobby below gives way to the help screen, which then leads to the lobby.
void ResetPwdScene::menuSupportCallback(engine::Ref*) {
    pressSound();
    pop();
    // helpScene is static, so nothing of this screen is read after the pop. The pop comes first so
    // that the replacement takes the place of the scene below, not of this one.
    if (helpScene) engine::Director::shared().replaceScene(helpScene(0));
}

void ResetPwdScene::menuBackCallBack(engine::Ref*) {
    pressSound();
    pop();
}

void ResetPwdScene::editBoxReturn(engine::EditBox* box) {
    // Leaving the name box checks nothing, as the password may not be typed yet.
    if (box->getTag() != kPasswordBoxTag) return;
    const std::string name = form::gbk(nameBox_->getText());
    const char* failure = nullptr;
    const bool checked = core_->checkPassword1(name.c_str(), passwordBox_->getText().c_str(), failure);
    // The result is dropped on purpose: the dialog is all this check does, and menuSubmitCallback
    // checks again for itself.
    passes(checked, failure);
}

void ResetPwdScene::showDialog(const char* text, OnPositiveClickListener* positive,
                               OnNegativeClickListener* negative) {
    form::showDialog(this, text, positive, negative);
}

// No child of this screen has the tag 4 the back key would close first.
void ResetPwdScene::onKeyBackClicked() {
    constexpr int kSupportPictureTag = 4;
    if (getChildByTag(kSupportPictureTag)) return removeChildByTag(kSupportPictureTag);
    pop();
}

void ResetPwdScene::onCheckVersionSucceed() {
    if (pendingAction_ == kReplaySubmit) menuSubmitCallback(nullptr);
}

void ResetPwdScene::onResetPasswordSucceed() {
    HallInterface::logEvent("event_resetpwd_succee", nullptr);
    // Set when the reset succeeds, before the dialog, so the flag is already up when the OK pops
    // this screen.
    hallCore_->setFlag(HallCore::kPasswordReset);
    showDialog(StringUtils::getStringById("HLS_RESET_PWD_SUCCEED"), ResetPwdSucceed::create(this),
               nullptr);
}

void ResetPwdScene::onResetPwdSucceed() {
    // Recorded at the dialog's OK, not when the reset itself succeeds.
    HallInterface::recordHallEvent(kSucceededEvent);
    pop();
}

void ResetPwdScene::pop() {
    engine::Director::shared().popScene();
}
