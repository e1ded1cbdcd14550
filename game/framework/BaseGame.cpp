// The table base layer: building, the menu bar, chat, the back key and the message boxes.
#include "game/framework/BaseGame.h"

#include <algorithm>
#include <cstring>

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/BgLayer.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/Toast.h"
#include "common/ui/UnexpectionLayer.h"
#include "game/framework/AnimationFiles.h"
#include "game/framework/BaseGameListeners.h"
#include "game/framework/ChatPlane.h"
#include "game/framework/ChatTip.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/QuickPay.h"
#include "game/framework/SettingUpPlane.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr int kToUtf8 = 1;
constexpr int kArrowTag = 16;  // the derived scenes' bar toggle: 10 -> 16 -> 17
constexpr int kArrowToggleTag = 17;
constexpr float kBarMoveSeconds = 0.5f;
constexpr float kBarShift = 75;
constexpr engine::Color3B kSlowLabelColour{50, 30, 0};  // dark on the light board

void loadSheets() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("game_widgets.plist");
    frames.addSpriteFramesWithFile("game_btn.plist");
}

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

}  // namespace

// The notification centre and the quick pay are shared and do not belong to the table, so both
// must let go of it here; a later notice would otherwise reach a destroyed object. The quick pay
// may not exist, hence the check.
BaseGame::~BaseGame() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    if (QuickPay* pay = QuickPay::shared()) pay->forgetTable(this);
}

// --- building ------------------------------------------------------------------------------

bool BaseGame::init() {
    if (!Layer::init()) return false;
    // The sheets come first because the build steps below create their sprites by frame name.
    // createBase, createMenu and createChatTip are virtual, so a derived table's own versions run
    // here.
    loadSheets();
    createBase();
    createMenu();
    createSlowNetworkIndicator();
    createChatTip();
    createTradeWaiting();
    setBackKeyEnabled(true);
    return true;
}

// The layer is built hidden together with the table and stays its child under its own tag, so a
// payment only has to find it and show it.
void BaseGame::createTradeWaiting() {
    UnexpectionLayer* trade = UnexpectionLayer::create();
    trade->setLabelString(StringUtils::getStringById("G_CREATE_TRADE"));
    trade->setVisible(false);
    addChild(trade, kTradeWaitingZ, kTradeWaitingTag);
}

void BaseGame::onEnter() {
    Layer::onEnter();
}

void BaseGame::createBase() {
    addChild(BgLayer::create());
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("game_topbase.png");
    base->setAnchorPoint(Vec2(0.5f, 0));
    // The anchor is the bottom middle, so this puts the upper edge flush with the top of the
    // screen: with the top at 720 and a height of 80, y is 640 and the strip covers 640 to 720.
    base->setPosition(VisibleRect::center().x,
                      VisibleRect::top().y - base->getContentSize().height);
    addChild(base);
}

void BaseGame::createMenu() {
    // init has loaded the sheets already; loading them here as well lets this method work when it
    // is called on its own.
    loadSheets();
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("game_top.png");
    bar->setAnchorPoint(Vec2(0.5f, 0));
    const float barHeight = bar->getContentSize().height;
    bar->setPosition(VisibleRect::center().x, VisibleRect::top().y - barHeight);
    addChild(bar, kBarZ, kMenuBarTag);

    // One row for each button. The x is the left edge inside the bar, so the order of the rows is
    // not the order on screen: chat at 78 is leftmost and quit at 563 is rightmost. Only the two
    // buttons that darkMenu switches off have a dark picture and a tag of their own.
    struct Item {
        const char* normal;
        const char* light;
        const char* dark;
        void (BaseGame::*callback)(engine::Ref*);
        float x;
        int tag;
    };
    const Item items[] = {
        {"game_moneybox.png", "game_moneyboxlight.png", "game_moneyboxdark.png",
         &BaseGame::menuMoneyBoxCallback, 199, kMoneyBoxItemTag},
        {"game_trusteeship.png", "game_trusteeshiplight.png", "",
         &BaseGame::menuTrusteeshipCallback, 321, engine::Node::kInvalidTag},
        {"game_setting.png", "game_settinglight.png", "", &BaseGame::menuSettingCallback, 441,
         engine::Node::kInvalidTag},
        {"game_chat.png", "game_chatlight.png", "", &BaseGame::menuChatCallback, 78,
         engine::Node::kInvalidTag},
        {"game_quit.png", "game_quitlight.png", "game_quitdark.png", &BaseGame::menuQuitCallback,
         563, kQuitItemTag},
    };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const Item& item : items) {
        auto* button = engine::MenuItemImage::createWithFrameNames(
            item.normal, item.light, item.dark, engine::MenuItem::bind(this, item.callback));
        button->setAnchorPoint(Vec2(0, 0));
        // Leaves 11 between the upper edges of button and bar: with a bar 100 high and a button 60
        // high, y is 29 and the button ends at 89.
        button->setPosition(item.x, barHeight - 11 - button->getContentSize().height);
        menu->addChild(button, 0, item.tag);
    }
    // menuItem follows this same path, from the bar to the menu to the item, so a derived bar must
    // keep both tags for its items to be found.
    bar->addChild(menu, 0, kMenuTag);
}

// Board, label and spinner are all children of the table and not of the board. Each is therefore
// placed from the screen's centre and the board's size, and each has to be shown and hidden by
// itself.
void BaseGame::createSlowNetworkIndicator() {
    const Vec2 centre = VisibleRect::center();
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("loading_board.png");
    board->setPosition(centre);
    board->setVisible(false);
    addChild(board, kSlowZ, kSlowBoardTag);
    const engine::Size boardSize = board->getContentSize();
    engine::Label* label =
        engine::Label::create(StringUtils::getStringById("G_UNEXPECTION_TIP"), "Arial", 30);
    label->setColor(kSlowLabelColour);
    label->setAnchorPoint(Vec2(0, 0.5f));
    // Starts the text 70 inside the board's left edge: for a board 400 wide the offset is 70 - 200
    // = -130 from the centre, while the board begins at -200.
    label->setPosition(centre + Vec2(70 - boardSize.width / 2, 0));
    label->setVisible(false);
    addChild(label, kSlowZ, kSlowLabelTag);
    engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName("loading_1.png");
    const engine::Size spinnerSize = spinner->getContentSize();
    spinner->setPosition(centre + Vec2(boardSize.width / 2 - 139 + spinnerSize.width / 2,
                                       107 - boardSize.height / 2));
    spinner->setVisible(false);
    addChild(spinner, kSlowZ + 1, kSlowSpinnerTag);
}

void BaseGame::createChatTip() {
    const Vec2 places[] = {VisibleRect::leftTop() + Vec2(100, -316),
                           VisibleRect::rightTop() - Vec2(398, 201),
                           VisibleRect::leftTop() + Vec2(100, -201)};
    // Runs parallel to the places above, so both must keep the same order: own, right, left. The
    // own bubble hangs 115 lower than the left one, at the same distance from the left edge.
    const int tags[] = {kOwnBubbleTag, kRightBubbleTag, kLeftBubbleTag};
    for (int i = 0; i < 3; ++i) {
        ChatTip* tip = ChatTip::create("game_chatTip.png");
        if (!tip) continue;
        tip->setAnchorPoint(Vec2(0, 1));
        tip->setPosition(places[i]);
        addChild(tip, kBubbleZ, tags[i]);
    }
}

// --- seats and chat --------------------------------------------------------------------------

int BaseGame::getPlayerTagByChair(int) {
    return 0;
}

// Walks round the table from the own chair and counts the steps. With three chairs and the own
// chair 2, the walk visits 2, 0, 1, so chair 1 has draw index 2. A chair that the walk does not
// meet, or a table without chairs, gives -1.
int BaseGame::RUL_GetDrawIndexByChairNO(int chair) {
    CGameWinApp* app = GetGameWinApp();
    const int chairs = app->GetTableChairCount();
    if (chairs <= 0) return -1;
    int seat = app->GetChairNO();
    for (int index = 0; index < chairs; ++index) {
        if (seat == chair) return index;
        seat = (seat + 1) % chairs;
    }
    return -1;
}

// The left bubble belongs to draw index 1 and the right one to 2, although their tags run the
// other way. An unknown chair arrives as -1 and ends in the default, whose 0 equals kDialogTag, so
// a caller must check the tag before using it.
int BaseGame::getChatTagByChair(int chair) {
    switch (RUL_GetDrawIndexByChairNO(chair)) {
        case 0:
            return kOwnBubbleTag;
        case 1:
            return kLeftBubbleTag;
        case 2:
            return kRightBubbleTag;
        default:
            return 0;
    }
}

void BaseGame::chatToTable(const char* text) {
    if (connect_ && text) connect_->GC_ChatToTableEx(text);
}

void BaseGame::onChatToTable(const char*, int) {
    GetGameWinApp();  // the table does not echo its own chat
}

// The text of a chat record: after its first '>' when it has one, up to its last carriage
// return when it has one, within the 128 bytes from byte 36 and the record.
void BaseGame::onChatFromTable(const char* record, int length) {
    // This check also covers the three words read below, which take 12 bytes. A record of exactly
    // 36 bytes passes and has an empty text.
    if (!record || length < kChatTextAt) return;
    int32_t words[3];
    // Copied rather than read through a cast, since a byte buffer need not be aligned for 32-bit
    // integers. The first word is the sender's user id and the third the kind of chat.
    std::memcpy(words, record, sizeof words);
    const int userId = words[0], kind = words[2];
    char text[kChatTextBytes + 1] = {};  // one more for the end of the text
    // Limits the copy by both the record and the field: a record of 40 bytes gives 4, one of 200
    // bytes gives 128 and not 164. The zeroed extra byte of the buffer then always ends the text.
    const int stored = std::min(length - kChatTextAt, kChatTextBytes);
    const char* from = record + kChatTextAt;
    const void* prefix = std::memchr(from, '>', stored);
    // For "bob>hi\r\n" the '>' is at 3, so 4 bytes are skipped, the 4 bytes "hi\r\n" are copied,
    // and the cut at the carriage return leaves "hi".
    const int skipped = prefix ? static_cast<const char*>(prefix) - from + 1 : 0;
    std::memcpy(text, from + skipped, stored - skipped);
    if (char* end = std::strrchr(text, '\r')) *end = '\0';
    const std::string shown = Charset::convert(kToUtf8, text, std::strlen(text));

    CGameWinApp* app = GetGameWinApp();
    // A toast is shown whoever sent it, but a bubble needs a sender who sits at this table,
    // because its place comes from the sender's chair.
    if (kind == kChatToast) {
        Toast::show(shown.c_str(), Toast::kShort, this);
    } else if (kind == kChatBubble && app->IsTablePlayer(userId)) {
        const int tag = userId == app->GetUserID()
                            ? kOwnBubbleTag
                            : getChatTagByChair(app->GetChairNOByUserID(userId));
        // Only the three bubbles: tag 0 is the message box, not a bubble.
        if (tag < kOwnBubbleTag || tag > kLeftBubbleTag) return;
        if (auto* tip = static_cast<ChatTip*>(getChildByTag(tag))) tip->show(shown);
    }
}

void BaseGame::menuChatCallback(engine::Ref*) {
    CGameWinApp* app = GetGameWinApp();
    const int me = app->GetUserID();
    ChatPlane* chat = ChatPlane::create(app->IsAdmin(me), app->IsMember(me), 9);
    if (!chat) return;
    chat->setPosition(0, 0);
    addChild(chat, kPanelZ, kChatTag);
    chat->setDelegate(this);
}

// --- the menu bar ----------------------------------------------------------------------------

engine::Node* BaseGame::menuItem(int tag) const {
    engine::Node* bar = getChildByTag(kMenuBarTag);
    engine::Node* menu = bar ? bar->getChildByTag(kMenuTag) : nullptr;
    return menu ? menu->getChildByTag(tag) : nullptr;
}

void BaseGame::menuSettingCallback(engine::Ref*) {
    // Opening the settings ends a running trusteeship, together with its animation.
    removeAutoPlay();
    if (SettingUpPlane* plane =
            SettingUpPlane::create(AudioEngine::shareAudioEngine(), SettingUpPlane::kTableMode)) {
        plane->setPosition(0, 0);
        addChild(plane, kPanelZ, kSettingTag);
    }
    pressSound();
}

void BaseGame::menuTrusteeshipCallback(engine::Ref*) {
    const bool wasOn = trusteeship_;
    // The flag changes before the animation starts, so an override of TgAnimation already sees the
    // new state.
    trusteeship_ = !trusteeship_;
    if (wasOn) {
        if (engine::Node* animation = getChildByTag(kTrusteeshipAniTag)) {
            animation->stopAllActions();
            removeChild(animation);
            removeChildByTag(kTrusteeshipTipTag);
        }
    } else {
        TgAnimation();
    }
    pressSound();
}

// Stacks the animation on top of the tip, both with their right edge 50 inside the screen: a tip
// 40 high stands at 203 above the bottom and the sprite at 243. When the animation cannot be
// loaded, the sprite stays on its first frame.
void BaseGame::TgAnimation() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_tg.plist");
    engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("game_tg_tip.png");
    tip->setAnchorPoint(Vec2(1, 0));
    tip->setPosition(VisibleRect::right().x - 50, VisibleRect::bottom().y + 203);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("game_tg_1.png");
    sprite->setAnchorPoint(Vec2(1, 0));
    sprite->setPosition(VisibleRect::right().x - 50,
                        tip->getPositionY() + tip->getContentSize().height);
    addChild(sprite, kBarZ, kTrusteeshipAniTag);
    addChild(tip, kBarZ, kTrusteeshipTipTag);
    if (engine::Animation* animation = AnimationFiles::load("game_tg_animation.plist")) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
}

// The sprite decides, not the flag: without a sprite nothing changes, so the call can be made at
// any time, as the settings button does.
void BaseGame::removeAutoPlay() {
    engine::Node* animation = getChildByTag(kTrusteeshipAniTag);
    if (!animation) return;
    trusteeship_ = false;
    animation->stopAllActions();
    removeChild(animation);
    removeChildByTag(kTrusteeshipTipTag);
}

void BaseGame::menuQuitCallback(engine::Ref* sender) {
    pressSound();
    // During a running game the request is refused before the item is disabled, so the player can
    // press it again later.
    if (GetGameWinApp()->IsGameRunning()) {
        Toast::show(StringUtils::getStringById("G_DISABLE_BACKTOROOM"), 2, this);
        return;
    }
    // Must come before leaveGame, which may enable the item again at once when no leave is
    // waiting; the other order would leave it dead. The back key passes null, which the cast lets
    // through without disabling anything.
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
    leaveGame();
}

// The leave is a waited request: while another one is pending nothing is sent, and the quit
// item comes back at once instead of waiting for a reply that will not come.
void BaseGame::leaveGame() {
    CGameWinApp* app = GetGameWinApp();
    if (connect_) connect_->GC_LeaveGameEx(app->GetUserID(), app->GetChairNO());
    Response* response = app->GetResponse();
    // Without a connection nothing was sent either, so that case also ends here unless a leave is
    // already waiting.
    if (!response || response->getResponse() != WAITING_LEAVE_GAME) leaveGameFailed();
}

void BaseGame::leaveGameOk() {
    stopUnexpectionAni();
    goToLobby();
}

void BaseGame::leaveGameFailed() {
    if (auto* quit = static_cast<engine::MenuItem*>(menuItem(kQuitItemTag))) quit->setEnabled(true);
}

// Switches the safe box and quit items together; the other buttons of the bar stay usable. An item
// that a derived bar does not have is passed over.
void BaseGame::darkMenu(bool dark) {
    for (int tag : {kMoneyBoxItemTag, kQuitItemTag}) {
        if (auto* item = static_cast<engine::MenuItem*>(menuItem(tag))) item->setEnabled(!dark);
    }
}

void BaseGame::menuArrowCallback(engine::Ref* sender) {
    auto* toggle = static_cast<engine::MenuItemToggle*>(sender);
    engine::Node* bar = getChildByTag(kMenuBarTag);
    if (!toggle || !bar) return;
    const float x = VisibleRect::center().x - kBarShift;
    const float top = VisibleRect::top().y;
    // Index 1 stands for a lowered bar and 0 for a raised one. With the top at 720 and a bar 100
    // high, lowered is y 620 and raised is y 720, where the bar's lower edge meets the top of the
    // screen and nothing of it shows.
    if (toggle->getSelectedIndex() == 1) {
        platform::log(" click down arrow");
        bar->runAction(
            engine::MoveTo::create(kBarMoveSeconds, Vec2(x, top - bar->getContentSize().height)));
    } else {
        platform::log(" click up arrow");
        bar->runAction(engine::MoveTo::create(kBarMoveSeconds, Vec2(x, top)));
    }
    pressSound();
}

void BaseGame::pickupMenuBar(bool up) {
    engine::Node* bar = getChildByTag(kMenuBarTag);
    engine::Node* holder = bar ? bar->getChildByTag(kArrowTag) : nullptr;
    auto* toggle =
        holder ? static_cast<engine::MenuItemToggle*>(holder->getChildByTag(kArrowToggleTag))
               : nullptr;
    // The menu built here has no such toggle, so the call does nothing until a derived table adds
    // one under the two arrow tags.
    if (!toggle) return;
    const float x = VisibleRect::center().x - kBarShift;
    const float top = VisibleRect::top().y;
    if (up && toggle->getSelectedIndex() == 1) {
        platform::log(" BaseGame::pickupMenuBar");
        bar->runAction(engine::MoveTo::create(kBarMoveSeconds, Vec2(x, top)));
        // Records the new state, so asking for the same direction again starts no second move.
        // menuArrowCallback reads the same index.
        toggle->setSelectedIndex(0);
    } else if (!up && toggle->getSelectedIndex() == 0) {
        bar->runAction(
            engine::MoveTo::create(kBarMoveSeconds, Vec2(x, top - bar->getContentSize().height)));
        toggle->setSelectedIndex(1);
    }
}

// --- the back key ------------------------------------------------------------------------------

void BaseGame::keyBackClicked() {
    // The message box gets the key before any panel, but only if it has a listener. The negative
    // one is preferred, and just one of the two is told. A box without listeners leaves the key to
    // onKeyBackClicked.
    auto* dialog = dynamic_cast<InfoDialog*>(getChildByTag(kDialogTag));
    if (dialog && (dialog->getNegativeListener() || dialog->getPositiveListener())) {
        dialog->retain();  // a listener may replace the box
        if (OnNegativeClickListener* negative = dialog->getNegativeListener()) {
            negative->onNegativeClick();
        } else {
            dialog->getPositiveListener()->onPositiveClick();
        }
        // Removes this very box and not whatever has the dialog tag, so a new box that the
        // listener has put up stays. The release pairs with the retain above and must come last.
        dialog->removeFromParent();
        dialog->release();
        return;
    }
    onKeyBackClicked();
}

void BaseGame::onKeyBackClicked() {
    // One press closes one panel, in this order; only when none is open does the key act as the
    // quit button.
    for (int tag : {kSettingTag, kMoneyBoxTag, kChatTag}) {
        if (getChildByTag(tag)) return removeChildByTag(tag);
    }
    menuQuitCallback(nullptr);
}

// --- message boxes and toasts ------------------------------------------------------------------

void BaseGame::showDialog(const std::string& text, OnPositiveClickListener* positive,
                          OnNegativeClickListener* negative) {
    // Keeps at most one child under the dialog tag, which keyBackClicked relies on when it looks
    // the box up. The old box goes even if the new one cannot be created.
    removeChildByTag(kDialogTag);
    if (InfoDialog* dialog = InfoDialog::create(text.c_str(), positive, negative)) {
        dialog->setPosition(0, 0);
        addChild(dialog, kDialogZ, kDialogTag);
    }
}

// Lets callers name a reaction instead of building a listener object. The value matters only for
// the daily deposit limit, whose listener carries it; the other cases ignore it.
void BaseGame::showDialog(const std::string& text, DialogListener listener, int value) {
    switch (listener) {
        case DialogListener::kGameStartedError:
            return showDialog(text, GameStartedErrorListener::create(this), nullptr);
        case DialogListener::kDepositLimitDaily:
            return showDialog(text, GameDepositLimitDaily::create(this, value), nullptr);
        case DialogListener::kNone:
            return showDialog(text, nullptr, nullptr);
    }
}

void BaseGame::showDialogKey(const char* key, OnPositiveClickListener* positive) {
    showDialog(StringUtils::getStringById(key), positive, nullptr);
}

void BaseGame::ShowDialogInfo_UTF8(const char* text) {
    if (!text) return;
    // The plain positive listener also makes the box answer the back key, since keyBackClicked
    // passes over a box without listeners.
    showDialog(Charset::convert(kToUtf8, text, std::strlen(text)),
               OnPositiveClickListener::create(), nullptr);
}

// Takes the length from the caller instead of searching for the end of the text, so a piece of a
// longer buffer can be shown.
void BaseGame::ShowToast_UTF8(const char* text, int length, int duration) {
    if (!text || length < 0) return;
    Toast::show(Charset::convert(kToUtf8, text, length).c_str(), duration, this);
}

// --- observers -----------------------------------------------------------------------------------

void BaseGame::registerBatteryServer(BaseGame* observer) {
    // Battery is virtual, so the pointer to the base method still runs the derived table's
    // version; the one here does nothing. The same holds for Wifi below.
    engine::NotificationCenter::shared().addObserver(observer, &BaseGame::Battery, "Battery");
}

void BaseGame::registerWifiServer(BaseGame* observer) {
    engine::NotificationCenter::shared().addObserver(observer, &BaseGame::Wifi, "Wifi");
}

// Ends this one notice while the table lives on; the destructor drops whatever is still
// registered.
void BaseGame::unregisterBatteryServer(BaseGame* observer) {
    engine::NotificationCenter::shared().removeObserver(observer, "Battery");
}

void BaseGame::unregisterWifiServer(BaseGame* observer) {
    engine::NotificationCenter::shared().removeObserver(observer, "Wifi");
}
