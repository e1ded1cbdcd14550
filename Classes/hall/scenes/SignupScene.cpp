/*
 * Builds the sign-up screen and carries a sign-up through its steps with the hall core. The check
 * button and the submit button both end in queryUserName, and checkingName_ tells the shared
 * answer handlers which of them asked. A submit goes from the agreement tick to the name check,
 * the hall's name query, the password checks and then signUp; a taken name leads back to an
 * emptied name box. The web view with the agreement lies outside the node tree, so its visibility
 * and lifetime are handled by hand.
 */
#include "Classes/hall/scenes/SignupScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/AccountForm.h"
#include "common/config/Settings.h"
#include "common/jni/JniUtils.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/CTopBar.h"
#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/ui/RadioMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"
#include "platform/engine/WebView.h"

using engine::VisibleRect;
using engine::Vec2;
namespace form = account_form;

namespace {

constexpr int kSignedUpEvent = 77;
constexpr int kNameTakenEvent = 82;

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

// The success dialog's OK.
class OnSignupOKClickListener : public OnPositiveClickListener {
public:
    static OnSignupOKClickListener* create(SignupScene* scene) {
        return engine::autoreleased(new OnSignupOKClickListener(scene));
    }
    void onPositiveClick() override { scene_->onSignUpOKClick(); }

private:
    explicit OnSignupOKClickListener(SignupScene* scene) : scene_(scene) {}
    // A plain pointer that holds no reference, so the listener must not be clicked after its scene
    // is gone.
    SignupScene* scene_;
};

// The agreement question's OK: ticks the agreement and submits again.
class MyOnPositiveClickListener : public OnPositiveClickListener {
public:
    static MyOnPositiveClickListener* create(SignupScene* scene) {
        return engine::autoreleased(new MyOnPositiveClickListener(scene));
    }
    void onPositiveClick() override {
        // Ticking comes first: menuSubmitCallback tests the toggle again and would otherwise put
        // the same question up once more instead of submitting.
        scene_->agreementToggle()->setSelectedIndex(SignupScene::kAgreementTicked);
        scene_->menuSubmitCallback(nullptr);
    }

private:
    explicit MyOnPositiveClickListener(SignupScene* scene) : scene_(scene) {}
    SignupScene* scene_;
};

engine::Label* addText(engine::Node* layer, const char* key, float size, engine::Color3B colour,
                       Vec2 at) {
    engine::Label* label = engine::Label::create(text(key), "Arial", size);
    label->setColor(colour);
    label->setPosition(at);
    layer->addChild(label);
    return label;
}

// The frame must already be in the frame cache, since the sprite is used straight away; init loads
// the sheets before its first call.
engine::Sprite* addPicture(engine::Node* batch, const char* frame, Vec2 anchor, Vec2 at) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    picture->setAnchorPoint(anchor);
    picture->setPosition(at);
    batch->addChild(picture);
    return picture;
}

}  // namespace

// --- building ----------------------------------------------------------------------------------

engine::Scene* SignupScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be built, the caller still gets a scene, only an empty one.
    if (SignupScene* layer = create()) scene->addChild(layer);
    return scene;
}

SignupScene* SignupScene::create() {
    auto* layer = new SignupScene();
    return engine::finishCreate(layer, layer->init());
}

SignupScene::~SignupScene() {
    // Balances the retain in buildWebView. web_ is still null when init failed before reaching
    // that step.
    if (web_) web_->release();
}

bool SignupScene::init() {
    if (!BaseScene::init()) return false;
    setBackKeyEnabled(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("signup.plist");
    frames.addSpriteFramesWithFile("base_all.plist");
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("signup.png", 29);
    if (!batch) return false;
    addChild(batch, 1);
    form::addGround(this, "HLS_SIGNUP_TITLE");
    // The form comes before the buttons because buildButtons lines the check button up with
    // nameBox_.
    buildForm();
    const float k = form::heightFactor();
    const Vec2 centre = VisibleRect::center();
    const float top = VisibleRect::top().y;
    // Vertical offsets scale with k while horizontal ones are fixed. The two sexes use the same
    // layout 214 apart: picture, caption and radio button sit at -172, -126 and -100 from the
    // centre for the man, and at 42, 88 and 114 for the woman. Their shared height of 395 * k is
    // also computed in buildForm and buildChoices, so change all three together.
    addPicture(batch, "signup_man.png", Vec2(0, 0.5f), Vec2(centre.x - 172, top - 395 * k));
    addPicture(batch, "signup_woman.png", Vec2(0, 0.5f), Vec2(centre.x + 42, top - 395 * k));
    engine::Sprite* read =
        addPicture(batch, "signup_readed.png", Vec2(0, 1), Vec2(centre.x - 210, top - 495 * k));
    read->setScale(0.7f);
    buildChoices();
    buildButtons();
    buildWebView();
    HallInterface::logEvent("scene_regist", nullptr);
    return true;
}

void SignupScene::buildForm() {
    const float k = form::heightFactor();
    const Vec2 centre = VisibleRect::center();
    const float top = VisibleRect::top().y;
    nameBox_ = form::makeBox("HLS_SIGNUP_NAME_HINT", false, this);
    nameBox_->setPosition(Vec2(centre.x - 176, top - 200 * k));
    // editBoxReturn tells the two boxes apart by these tags alone.
    addChild(nameBox_, 1, kNameBoxTag);
    passwordBox_ = form::makeBox("HLS_SIGNUP_PWD1_HINT", true, this);
    passwordBox_->setPosition(Vec2(centre.x - 176, top - 300 * k));
    addChild(passwordBox_, 1, kPasswordBoxTag);
    form::addLabel(this, "HLS_LOGIN_USERID", Vec2(centre.x - 189, nameBox_->getPosition().y));
    form::addLabel(this, "HLS_LOGIN_PASSWORD", Vec2(centre.x - 189, passwordBox_->getPosition().y));
    const float sexY = top - 395 * k;
    addText(this, "HLS_PLAYERINFO_MAN", 32, engine::Color3B{60, 160, 48},
            Vec2(centre.x - 126, sexY));
    addText(this, "HLS_PLAYERINFO_WOMAN", 32, engine::Color3B{225, 59, 55},
            Vec2(centre.x + 88, sexY));
}

void SignupScene::buildChoices() {
    const float k = form::heightFactor();
    const Vec2 centre = VisibleRect::center();
    const float sexY = VisibleRect::top().y - 395 * k;
    auto radio = [this](engine::Ref* sender) { radioCheck(sender); };
    man_ = engine::MenuItemImage::createWithFrameNames("all_radio_unselect.png",
                                                       "all_radio_select.png", "", radio);
    woman_ = engine::MenuItemImage::createWithFrameNames("all_radio_unselect.png",
                                                         "all_radio_select.png", "", radio);
    man_->setAnchorPoint(Vec2(0, 0.5f));
    woman_->setAnchorPoint(Vec2(0, 0.5f));
    man_->setPosition(Vec2(centre.x - 100, sexY));
    woman_->setPosition(Vec2(centre.x + 114, sexY));
    sex_ = RadioMenu::create(man_, woman_, nullptr);
    sex_->setPosition(Vec2(0, 0));
    // sex() reads the choice recorded here, so the man is the default. The selected() call that
    // follows sets the item's own state, as no tap has done so yet.
    sex_->setSelectedItem_(man_);
    man_->selected();
    addChild(sex_, 1);
}

void SignupScene::buildButtons() {
    const float k = form::heightFactor();
    const Vec2 centre = VisibleRect::center();
    const float top = VisibleRect::top().y;
    engine::MenuItem* submit = form::textButton(
        "button_submit_up.png", "button_submit_sel.png", "HLS_SIGNUP_SUBMIT", 32,
        [this](engine::Ref* sender) { menuSubmitCallback(sender); });
    submit->setAnchorPoint(Vec2(0.5f, 0));
    submit->setPosition(Vec2(centre.x, VisibleRect::bottom().y + 50));
    engine::MenuItem* check = form::textButton(
        "button_edit_normal.png", "button_edit_select.png", "HLS_SIGNUP_VALIDATENAME", 20,
        [this](engine::Ref* sender) { menuCheckUserName(sender); });
    check->setAnchorPoint(Vec2(0, 0.5f));
    check->setPosition(Vec2(centre.x + 191, nameBox_->getPosition().y));
    engine::MenuItem* privacy = engine::MenuItemImage::createWithFrameNames(
        "signup_privacy_normal.png", "signup_privacy_select.png", "",
        [this](engine::Ref* sender) { menuPrivacyCallback(sender); });
    // The same scale and height as the signup_readed.png picture placed in init, so the sentence
    // and its link stay in line.
    privacy->setScale(0.7f);
    privacy->setAnchorPoint(Vec2(0, 1));
    privacy->setPosition(Vec2(centre.x, top - 495 * k));
    // The order of the two items gives the toggle's index its meaning: 0 is kAgreementUnticked and
    // 1 is kAgreementTicked. Swapping them would turn the test in menuSubmitCallback around.
    agreement_ = engine::MenuItemToggle::create(
        {engine::MenuItemImage::createWithFrameNames("all_check_unselect.png", "all_check_unselect.png"),
         engine::MenuItemImage::createWithFrameNames("all_check_select.png", "all_check_select.png")},
        [this](engine::Ref* sender) { menuPrivacyCheckCallback(sender); });
    agreement_->setSelectedIndex(kAgreementTicked);
    agreement_->setAnchorPoint(Vec2(0, 1));
    agreement_->setPosition(Vec2(centre.x - 250, top - 505 * k));
    engine::MenuItem* back = engine::MenuItemImage::createWithFrameNames(
        "all_back_normal.png", "all_back_select.png", "",
        [this](engine::Ref* sender) { menuBackCallBack(sender); });
    back->setAnchorPoint(Vec2(0, 1));
    back->setPosition(Vec2(VisibleRect::left().x + 30, top - 5));
    submit_ = submit, check_ = check, privacy_ = privacy, back_ = back;
    engine::Menu* menu = engine::Menu::createWithArray({submit, check, privacy, agreement_, back});
    // With the menu at the origin, the items' positions count in the layer's own coordinates.
    menu->setPosition(Vec2(0, 0));
    addChild(menu, 1);
}

// Below the top bar, over the whole width, in frame pixels.
void SignupScene::buildWebView() {
    engine::Director& director = engine::Director::shared();
    const engine::Size frame = director.getFrameSize();
    // The bar's height is in design units but the web view's rectangle is in frame pixels. If the
    // frame is twice as high as the design, scaleY is 2, and a bar of 80 units takes 160 pixels
    // off the view's height.
    const float scaleY = frame.height / form::kDesignHeight;
    const float barHeight = CTopBar::GetTopBarHeight() * scaleY;
    web_ = engine::WebView::create();
    // The view is never added as a child, so this reference is what keeps it for the screen until
    // the destructor releases it.
    web_->retain();
    web_->setRect(engine::Rect(0, barHeight, frame.width, frame.height - barHeight));
    // Visibility doubles as the record of whether the agreement is open; onKeyBackClicked and
    // processConnectError both read it.
    web_->setVisible(false);
}

void SignupScene::onExit() {
    BaseScene::onExit();
    // Drops the artwork used for this screen; base_all.plist, also loaded in init, stays in the
    // cache.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("signup.plist");
    engine::TextureCache::shared().removeTextureForKey("signup.png");
}

// --- what the user does -------------------------------------------------------------------------

int SignupScene::sex() const {
    // Anything other than man_ being selected, including no radio menu at all, counts as kWoman.
    return sex_ && sex_->getSelectedItem_() == man_ ? kMan : kWoman;
}

std::string SignupScene::agreementUrl() {
    // The path begins with a slash, so a setting that ends with one would give a double slash.
    return Settings::shared().get(kUserSiteSetting) + kAgreementPath;
}

// Runs on the device without asking the hall. The core gets the name both in GBK and as typed, and
// on failure supplies the message shown here. Callers must stop when it returns false, since the
// player has already been told.
bool SignupScene::nameChecked() {
    const char* failure = nullptr;
    const std::string typed = nameBox_->getText();
    if (core_->checkSignUpName(form::gbk(typed).c_str(), typed.c_str(), failure)) return true;
    showDialog(failure, nullptr, nullptr);
    return false;
}

void SignupScene::menuCheckUserName(engine::Ref*) {
    pressSound();
    if (!nameChecked()) return;
    // Set only once the name has passed the device's check, and before the query goes out, so that
    // the answer finds the flag in place.
    checkingName_ = true;
    core_->queryUserName(form::gbk(nameBox_->getText()).c_str());
}

void SignupScene::menuSubmitCallback(engine::Ref*) {
    HallInterface::logEvent("button_regist_submit", nullptr);
    pressSound();
    if (agreement_->getSelectedIndex() == kAgreementTicked) return onSignupSubmit();
    showDialog(text("HLS_SURE_PRIVACY"), MyOnPositiveClickListener::create(this),
               OnNegativeClickListener::create());
}

// Asks only whether the name is free. The sign-up itself goes on in onQueryUserNameObjectNotExsit,
// where the password is checked as well.
void SignupScene::onSignupSubmit() {
    if (!nameChecked()) return;
    core_->queryUserName(form::gbk(nameBox_->getText()).c_str());
}

void SignupScene::menuPrivacyCallback(engine::Ref*) {
    pressSound();
    const std::string url = agreementUrl();
    // Without a web view the agreement opens in the device's browser instead.
    if (!web_) return JniUtils_openBrowser(url.c_str());
    web_->setVisible(true);
    web_->loadURL(url);
}

// Only makes the sound; the tick itself is read from the toggle when the player submits.
void SignupScene::menuPrivacyCheckCallback(engine::Ref*) {
    pressSound();
}

void SignupScene::radioCheck(engine::Ref*) {
    pressSound();
}

void SignupScene::menuBackCallBack(engine::Ref*) {
    pressSound();
    onKeyBackClicked();
}

void SignupScene::onKeyBackClicked() {
    // The first back closes an open agreement and stays on the screen; the next one leaves it. The
    // back button on the screen takes this path too.
    if (web_ && web_->isVisible()) return web_->setVisible(false);
    pop();
}

void SignupScene::editBoxReturn(engine::EditBox* box) {
    if (box->getTag() == kNameBoxTag) {
        // The result is ignored because this is only early feedback; checking and submitting both
        // test the name again.
        nameChecked();
        return;
    }
    if (box->getTag() != kPasswordBoxTag) return;
    const char* failure = nullptr;
    const std::string name = form::gbk(nameBox_->getText());
    if (!core_->checkPassword1(name.c_str(), passwordBox_->getText().c_str(), failure)) {
        return showDialog(failure, nullptr, nullptr);
    }
    // Reached only when the core accepted the password, so at most one dialog opens. This failure
    // empties the box, whereas a refusal by the core leaves the text for the player to correct.
    if (!form::isAsciiPassword(passwordBox_->getText())) {
        showDialog(text("HLS_SIGNUP_PWD_CANNOT_INPUT"), nullptr, nullptr);
        passwordBox_->setText("");
    }
}

void SignupScene::pop() {
    engine::Director::shared().popScene();
}

// --- the hall's answers --------------------------------------------------------------------------

void SignupScene::showDialog(const char* message, OnPositiveClickListener* positive,
                             OnNegativeClickListener* negative) {
    form::showDialog(this, message, positive, negative);
}

void SignupScene::processConnectError() {
    // Hidden first, so that the web view no longer covers the screen below the top bar when the
    // base class handles the error.
    if (web_ && web_->isVisible()) web_->setVisible(false);
    BaseScene::processConnectError();
}

void SignupScene::onCheckVersionSucceed() {
    if (pendingAction_ == 15) menuSubmitCallback(nullptr);
    if (pendingAction_ == 16) menuCheckUserName(nullptr);
}

// A successful query means the name was found and is therefore taken, whether a check or a submit
// asked. Clearing the flag keeps the next submit's answer from being read as a check.
void SignupScene::onQueryUserNameSucceed() {
    checkingName_ = false;
    onUserNameExit();
}

void SignupScene::onUserNameExit() {
    // The message quotes the name, so it is built before the box is emptied.
    showDialog(fillString("HLS_USERNAME_EXIST", {nameBox_->getText()}).c_str(), nullptr,
               nullptr);
    nameBox_->setText("");
}

// A free name: the answer to a name check, or the submit's way on to the sign-up. The password
// is held to the letters-and-digits rule here too, whether or not its box ended with return.
void SignupScene::onQueryUserNameObjectNotExsit() {
    // A plain check ends here with the good news; neither the password nor signUp is touched.
    if (checkingName_) {
        checkingName_ = false;
        return showDialog(text("HLS_CHECK_USER_NAME"), nullptr, nullptr);
    }
    const std::string name = form::gbk(nameBox_->getText());
    const std::string& password = passwordBox_->getText();
    const char* failure = nullptr;
    if (!core_->checkPassword(name.c_str(), password.c_str(), failure)) {
        return showDialog(failure, nullptr, nullptr);
    }
    if (!form::isAsciiPassword(password)) {
        showDialog(text("HLS_SIGNUP_PWD_CANNOT_INPUT"), nullptr, nullptr);
        passwordBox_->setText("");
        return;
    }
    // The name can still be refused at this point, for instance when it was taken after the query;
    // that answer arrives in onSignUpObjectExist.
    core_->signUp(name.c_str(), password.c_str(), sex(), JniUtils_getRecommenderID(), 0);
}

void SignupScene::onRegUserOk() {
    HallInterface::recordHallEvent(kSignedUpEvent);
    // The logout is requested before the dialog goes up. The screen stays until the player presses
    // OK, which pops it through onSignUpOKClick.
    hallCore_->logout();
    showDialog(text("HLS_SINGUP_SUCCEED"), OnSignupOKClickListener::create(this), nullptr);
}

void SignupScene::onSignUpObjectExist() {
    HallInterface::recordHallEvent(kNameTakenEvent);
    onUserNameExit();
}
