/*
 * Shows the check-in dialog from the shared record and carries a claim from the button to the
 * answer. The status text, the cells and the claim button are laid out once, in init, so a later
 * change of the record doesn't redraw them. A press on the claim button sends the request and puts
 * up the lobby's waiting layer; the answer's body goes on to the hallcheckin flow. The refused
 * view is built over the same frame by showSorry. The dialog takes every touch itself and passes
 * one finger at a time to its menu.
 */
#include "Classes/hall/scenes/CheckInLayer.h"

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/CheckInCell.h"
#include "Classes/hall/scenes/HallCheckIn.h"
#include "Classes/hall/scenes/HallDialogKit.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"
#include "platform/http/HttpResponse.h"

using engine::Vec2;

namespace {

constexpr engine::Color3B kStatusBrown{50, 31, 0};
constexpr engine::Color3B kSorryPale{247, 255, 191};
constexpr int kBackgroundTag = 1;
constexpr int kSorryTag = 9;

// The empty third name means that these buttons have no picture for a disabled state.
engine::MenuItemImage* pictureButton(const char* normal, const char* pressed,
                                     engine::MenuItem::Callback callback) {
    return engine::MenuItemImage::createWithFrameNames(normal, pressed, "", std::move(callback));
}

}  // namespace

CheckInLayer* CheckInLayer::create(BaseScene* lobby) {
    auto* layer = new CheckInLayer(lobby);
    return engine::finishCreate(layer, layer->init());
}

bool CheckInLayer::init() {
    if (!initWithColor(hallkit::kVeil)) return false;
    // The sheets come first, since the build steps below look up their pictures by frame name.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("checkin.plist");
    frames.addSpriteFramesWithFile("h_info_dialog.plist");
    if (!buildFrame()) return false;
    const CheckIn& record = CheckIn::shared();
    buildCells(record);
    // Has to succeed before the dialog is used: it sets menu_, which the touch handlers and
    // showSorry use without a null check.
    return buildButtons(record);
}

bool CheckInLayer::buildFrame() {
    addChild(engine::SpriteBatchNode::create("checkin.png", 29), 1, 1);
    const Vec2 centre = engine::VisibleRect::center();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("h_titledialog_bg.png");
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("checkin_bg_title.png");
    const engine::Size bandFrame = engine::FrameSizes::shared().sizeOf("checkin_bg.png");
    // The inner rectangle leaves a border of 21 on each side that keeps its shape when the band is
    // stretched; a frame of 60 by 60 would have a stretchable middle of 18 by 18.
    engine::Scale9Sprite* band = engine::Scale9Sprite::createWithSpriteFrameName(
        "checkin_bg.png", engine::Rect(21, 21, bandFrame.width - 42, bandFrame.height - 42));
    if (!background || !title || !band) return false;
    background->setPosition(centre);
    addChild(background, 0, kBackgroundTag);
    const float height = background->getContentSize().height;
    // The top edge lies 5.5/11 of the height above the centre, so the title sits just inside it:
    // for a height of 550 it is at 250, with the edge at 275.
    title->setPosition(centre + Vec2(0, height * 5 / 11));
    addChild(title, 0);
    band->setPreferredSize(engine::Size(864, 282));
    band->setPosition(centre + Vec2(0, -20));
    addChild(band, 0);
    const CheckIn& record = CheckIn::shared();
    engine::Label* status = engine::Label::create(
        StringUtils::getStringById(checkInStatusKey(record.status)), "Arial", 33);
    status->setColor(kStatusBrown);
    status->setAnchorPoint(Vec2(0, 1));
    status->setPosition(background->boundingBox().minX() + 50, centre.y + 180);
    addChild(status, 1);
    return true;
}

void CheckInLayer::buildCells(const CheckIn& record) {
    const CheckInPage page = checkInPage(record);
    const Vec2 centre = engine::VisibleRect::center();
    for (int i = 0; i < page.count; ++i) {
        const Reward& reward = record.rewards[page.first + i];
        // A claimed reward counts as claimed even when it is today's, so isRewarded is tested
        // first.
        int state = reward.isRewarded ? CCheckInCell::kClaimed
                    : reward.isCheck  ? CCheckInCell::kToClaim
                                      : CCheckInCell::kNotYet;
        CCheckInCell* cell =
            CCheckInCell::create(page.firstDay + i, reward.silverNum, reward.type, state);
        if (!cell) continue;
        cell->setAnchorPoint(Vec2(0.5f, 0));
        // Cells are 170 apart with the third one on the centre line: i = 0 gives -2.5 * 170 + 85 =
        // -340, i = 2 gives 0 and i = 4 gives 340. A page with fewer days fills from the left.
        cell->setPosition(centre.x + (i - 2.5f) * 170 + 85, centre.y - 135);
        // Tags run from 2 to 6 for a full page. A sixth cell would take 7, the number of
        // kClaimTag, and would be missed by the loop in showSorry.
        addChild(cell, 0, kFirstCellTag + i);
    }
}

bool CheckInLayer::buildButtons(const CheckIn& record) {
    const Vec2 centre = engine::VisibleRect::center();
    engine::MenuItemImage* close =
        pictureButton("h_dialog_close_normal.png", "h_dialog_close_press.png",
                      engine::MenuItem::bind(this, &CheckInLayer::menuCloseCallback));
    engine::MenuItemImage* claim =
        pictureButton("checkin_btn_normal.png", "checkin_btn_press.png",
                      engine::MenuItem::bind(this, &CheckInLayer::menuReceiveCallback));
    if (!close || !claim) return false;
    close->setAnchorPoint(Vec2(1, 1));
    close->setPosition(centre + Vec2(470, 305));
    claim->setPosition(centre - Vec2(0, 220));
    // Only status 1 offers a claim. The button is added either way and merely hidden otherwise.
    claim->setVisible(record.status == 1);
    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    menu_->addChild(close);
    menu_->addChild(claim, 0, kClaimTag);
    addChild(menu_, 1, kMenuTag);
    return true;
}

// --- the claim -----------------------------------------------------------------------------

void CheckInLayer::menuReceiveCallback(engine::Ref*) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    addCheckIn();
}

void CheckInLayer::addCheckIn() {
    // The request holds a bare pointer to the dialog, and the player may close it meanwhile; this
    // reference keeps it valid and is paired with the release in the callback.
    retain();  // until the answer
    hallcheckin::sendClaim([this](const engine::HttpResponse& response) {
        // The release comes last because it may destroy the dialog; nothing in the callback may
        // touch a member after it.
        onAddCheckInCompleted(response);
        release();
    });
    if (lobby_) lobby_->showWaitingProcess(1, 15, 0);
}

void CheckInLayer::onAddCheckInCompleted(const engine::HttpResponse& response) {
    if (lobby_ && isRunning()) lobby_->hideWaitingProcess();
    // A dialog that has left the scene drops the answer, whether it succeeded or not.
    if (!isRunning()) return;
    if (!response.isSucceed()) {
        platform::log("CheckInLayer::onAddCheckInCompleted failed, error code: %ld, tag:%s",
                      response.getResponseCode(), response.getTag().c_str());
        return;
    }
    const std::vector<char>& body = response.getResponseData();
    if (body.empty()) return;
    // The body is a plain run of bytes without a terminator, so the string is built from its two
    // ends.
    hallcheckin::onClaimAnswered(lobby_, this, std::string(body.begin(), body.end()));
}

// The frame, the title, the status text and the close button stay. The OK button takes the place
// of the removed claim button, and a missing picture costs only that picture, not the text. A null
// text is shown as empty.
void CheckInLayer::showSorry(const char* text) {
    for (int tag = kFirstCellTag; tag < kFirstCellTag + 5; ++tag) removeChildByTag(tag);
    menu_->removeChildByTag(kClaimTag);
    const Vec2 centre = engine::VisibleRect::center();
    if (engine::Sprite* sorry = engine::Sprite::createWithSpriteFrameName("checkin_sorry.png")) {
        sorry->setAnchorPoint(Vec2(0, 1));
        sorry->setPosition(centre + Vec2(-81, 116));
        addChild(sorry, 1, kSorryTag);
    }
    engine::Label* label = engine::Label::create(text ? text : "", "Arial", 32);
    label->setAnchorPoint(Vec2(0.5f, 1));
    label->setPosition(centre + Vec2(0, -69));
    label->setColor(kSorryPale);
    addChild(label, 1);
    if (engine::MenuItemImage* ok =
            pictureButton("checkin_ok_normal.png", "checkin_ok_press.png",
                          engine::MenuItem::bind(this, &CheckInLayer::menuOkCallback))) {
        ok->setPosition(centre - Vec2(0, 220));
        menu_->addChild(ok);
    }
    sorry_ = true;
}

void CheckInLayer::menuCloseCallback(engine::Ref*) {
    // The call comes from a menu item that the dialog owns, so removal could destroy both while
    // they are still in use; the guard delays that to the end of this function.
    engine::RefGuard keep(this);
    AudioEngine::shareAudioEngine()->playPressEffect();
    removeFromParent();
}

void CheckInLayer::menuOkCallback(engine::Ref* sender) {
    menuCloseCallback(sender);
}

// --- touches: every one is the dialog's, handed to its menu --------------------------------

bool CheckInLayer::touchBegan(const engine::Touch& touch) {
    if (held_ >= 0) return true;  // taken, not passed on
    if (menu_->touchBegan(touch)) held_ = touch.getId();
    return true;
}

void CheckInLayer::touchMoved(const engine::Touch& touch) {
    if (touch.getId() == held_) menu_->touchMoved(touch);
}

void CheckInLayer::touchEnded(const engine::Touch& touch) {
    // The menu may run the close callback inside touchEnded, and menu_ is a child of this dialog;
    // the guard in that callback ends too early to cover the return through here.
    engine::RefGuard keep(this);
    if (touch.getId() != held_) return;
    // Cleared before the menu is called, so the dialog is ready for a new touch whatever the
    // callback does.
    held_ = -1;
    menu_->touchEnded(touch);
}

void CheckInLayer::touchCancelled(const engine::Touch& touch) {
    if (touch.getId() != held_) return;
    held_ = -1;
    menu_->touchCancelled(touch);
}
