/*
 * Builds the lobby's fixed parts (frame, player head, bottom bar, top row) and decides what
 * happens on entering it, on the back key and on a button press. init() draws everything once;
 * onEnter() then follows the hall core's flags to show rooms, fetch areas or log in. A press that
 * comes too early is stored by buttonClickable() and replayed by onWaitingButton(). Two timers
 * refresh the room user counts and the pay activity. The sound switch and the Java entry at the
 * end share one routine that sets the volumes and the stored silence flag.
 */
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/LobbyLayout.h"
#include "Classes/hall/scenes/RoomPanels.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/CTopBar.h"
#include "common/ui/CUnTouchedLayer.h"
#include "common/ui/StandardButton.h"
#include "platform/base/Log.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"
#include "platform/http/HttpClient.h"

#include <jni.h>

namespace {

using engine::Vec2;

constexpr unsigned kUpInside = engine::ControlEvent::TouchUpInside;
constexpr float kConnectTimeout = 10, kReadTimeout = 15;
// Notification names. An observer is matched by this text, so the poster must use exactly the same
// string.
constexpr const char* kSafeBoxNotice = "RoomScene::onSafeBoxClick";
constexpr const char* kQuiteNotice = "RoomScene::onQuiteClick";

GameConfig& config() {
    return GameData::sharedGameData()->getConfig();
}

// Null when the frame cannot be made; callers test for it, so a missing picture costs one element
// and not the whole lobby.
engine::Sprite* frameSprite(const char* name, Vec2 anchor, Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

// Silent: both volumes 0; else the stored ones. The flag follows; the caller saves.
void applySilence(bool silent) {
    engine::AudioPlayer& player = engine::AudioPlayer::shared();
    // The stored volumes are only read here, never overwritten with 0, so leaving silence brings
    // back the user's own levels.
    player.setBackgroundMusicVolume(silent ? 0 : float(AudioEngine::setData.backgroundVol));
    player.setEffectsVolume(silent ? 0 : float(AudioEngine::setData.gameVol));
    AudioEngine::setData.silenceMode = silent ? 1 : 0;
}

engine::MenuItemImage* menuImage(const char* normal, const char* pressed,
                                 engine::MenuItem::Callback callback) {
    return engine::MenuItemImage::createWithFrameNames(normal, pressed, "", std::move(callback));
}

}  // namespace

// The wait grows with the count: 0 gives 5, 1 gives 30, and from 2 on it stays at 600.
float RoomScene::payActivityInterval(int calls) {
    return calls <= 0 ? 5 : calls == 1 ? 30 : 600;
}

RoomScene::RoomScene() = default;

RoomScene::~RoomScene() {
    // Both lists are held for the table views that read them and are null until such a view was
    // built, hence the tests.
    if (tableRooms_) tableRooms_->release();
    if (tableAreas_) tableAreas_->release();
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("room_new.plist");
    engine::TextureCache::shared().removeTextureForKey("room_new.png");
}

engine::Scene* RoomScene::scene(bool login) {
    RoomScene* layer = create(login);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

RoomScene* RoomScene::create(bool login) {
    auto* scene = new RoomScene();
    return engine::finishCreate(scene, scene->init(login));
}

// The order matters: the scale factors are needed by buildBottomBar(), and buildFrame() loads the
// sprite sheets from which the later steps take their frames.
bool RoomScene::init(bool) {
    if (!BaseScene::init()) return false;
    setBackKeyEnabled(true);
    engine::Size visible = engine::Director::shared().getVisibleSize();
    // Scale against a 1280 by 720 layout. A visible width of 1920 gives fx_ = 1.5, which moves the
    // bottom bar's offset from 425 to 637.5.
    fx_ = visible.width / 1280;
    fy_ = visible.height / 720;
    buildFrame();
    buildHead();
    // Only the plain layout with offline support gets its room list this early, before
    // EnterRoomScene() has asked for any areas.
    if (!config().isAreaPanelSupport() && config().isOfflineSupport()) createRoomPanels();
    buildBottomBar();
    buildTopRow();
    // The first run comes only after a full interval; EnterRoomScene() calls the method directly
    // so that the counts do not start out stale.
    schedule(&RoomScene::updateRoomUserNumbers, kUserCountSeconds);
    getAnnouncement();
    HallInterface::logEvent("scene_room", nullptr);
    // The client is shared, so these limits also hold for requests made through it outside the
    // lobby.
    engine::HttpClient& http = engine::HttpClient::shared();
    http.setTimeoutForConnect(kConnectTimeout);
    http.setTimeoutForRead(kReadTimeout);
    return true;
}

void RoomScene::buildFrame() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("room_new.plist");
    frames.addSpriteFramesWithFile("base_all.plist");
    Vec2 centre = engine::VisibleRect::center();
    if (auto* ground = frameSprite("room_bg.png", Vec2(0.5f, 0.5f), centre)) addChild(ground);
    // Added hidden and reached later through its tag, as no member keeps it.
    if (auto* plain = frameSprite("all_background.jpg", Vec2(0.5f, 0.5f), centre)) {
        plain->setVisible(false);
        addChild(plain, 0, kPlainBackgroundTag);
    }
    Vec2 leftBottom = engine::VisibleRect::leftBottom();
    Vec2 rightBottom = engine::VisibleRect::rightBottom();
    engine::Node* frame = engine::Node::create();
    addChild(frame, kFrameZ);
    engine::Sprite* base = frameSprite("room_bottombase.png", Vec2(0, 0), leftBottom);
    engine::Sprite* leftLine = frameSprite("room_bottombaseleftline.png", Vec2(0, 0), leftBottom);
    engine::Sprite* corner = frameSprite("room_bottomrightcorner.png", Vec2(1, 0), rightBottom);
    for (engine::Sprite* sprite : {base, leftLine}) {
        if (sprite) frame->addChild(sprite);
    }
    if (corner) frame->addChild(corner, 1);
    // The middle line is stretched over the gap between the left line and the right corner; a
    // missing neighbour counts as width 0. With the gap running from 100 to 1100 and a picture 10
    // wide, the scale is 100. The width test avoids a division by zero.
    float from = leftBottom.x + (leftLine ? leftLine->getContentSize().width : 0);
    float to = rightBottom.x - (corner ? corner->getContentSize().width : 0);
    if (auto* line = frameSprite("room_bottombaseline.png", Vec2(0, 0), Vec2(from, leftBottom.y))) {
        float width = line->getContentSize().width;
        if (width > 0) line->setScaleX((to - from) / width);
        frame->addChild(line);
    }
    if (CTopBar* top = CTopBar::create()) addChild(top, kFrameZ);
    if (auto* logo = frameSprite("room_toplogo.png", Vec2(0.5f, 1), engine::VisibleRect::top())) {
        addChild(logo, kFrameZ, kLogoTag);
    }
}

void RoomScene::buildHead() {
    Vec2 leftBottom = engine::VisibleRect::leftBottom();
    // Both 0 and -1 select the man's picture; every other value selects the woman's.
    const char* picture = core_->getNickSex() != 0 && core_->getNickSex() != -1 ? "room_woman.png"
                                                                                 : "room_man.png";
    head_ = engine::Sprite::createWithSpriteFrameName(picture);
    // The size drives the position of everything around the head, so a missing picture falls back
    // to 90 by 90. The centre is then 85 right of and 54 above the lower left corner (45 + 40 and
    // 45 + 9).
    engine::Size size = head_ ? head_->getContentSize() : engine::Size(90, 90);
    Vec2 at(leftBottom.x + size.width / 2 + 40, leftBottom.y + size.height / 2 + 9);
    // At the origin, the menu lets its items be placed in the lobby's own coordinates.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2(0, 0));
    addChild(menu, kBarZ);
    if (auto* item = menuImage(picture, picture, [this](engine::Ref* s) { onHeaderClicked(s, 0); })) {
        item->setPosition(at);
        menu->addChild(item);
        if (auto* mark = frameSprite("room_head_set.png", Vec2(0, 0), Vec2(0, 0))) item->addChild(mark, 3);
    }
    int major = 0, minor = 0, build = 0;
    HallDevice::shared().getVersionInfo(major, minor, build);
    auto* version = engine::Label::create(fillString("HLS_VERSION", {major, minor}), "Arial", 25);
    version->setAnchorPoint(Vec2(0.5f, 0));
    version->setPosition(at.x, at.y + size.height / 2 + 15);
    addChild(version, kNameZ);
    auto* limit = engine::Label::create(StringUtils::getStringById("HLS_ROOM_LIMIT_POINT"), "Arial", 20);
    limit->setColor(engine::Color3B{255, 234, 0});
    limit->setAnchorPoint(Vec2(0, 0.5f));
    limit->setPosition(at.x + size.width + 30, leftBottom.y + 74);
    addChild(limit, kNameZ);

    // A stored name alone is not enough: without the logged-on flag the label shows the "not
    // logged in" text. The name is held in GBK while labels take UTF-8, so it is converted first.
    bool named = hallCore_->hasFlag(HallCore::kLoggedOn) && !core_->getLastGbName().empty();
    std::string gbk = core_->getLastGbName();
    std::string text = named ? Charset::convert(Charset::kGbkToUtf8, gbk.c_str(), int(gbk.size()))
                             : StringUtils::getStringById("HLS_NOT_LOGIN");
    name_ = engine::Label::create(text, "Arial", 25);
    name_->setColor(engine::Color3B{250, 220, 190});
    // Anchored at its top, so the label's own height is added to the position below. With the hint
    // ending at 84 and a name 30 high, the top lands at 116 and the bottom at 86, 2 above the
    // hint.
    name_->setAnchorPoint(Vec2(0, 1));
    float left = at.x + size.width / 2 + 4;
    // Just above the entry hint, whose line the name would otherwise cross.
    name_->setPosition(left, limit->boundingBox().maxY() + 2 + name_->getContentSize().height);
    addChild(name_, kNameZ, kNameTag);
    // The label starts empty and deposit_ stays null when the game has no deposits, so code that
    // fills it has to test the pointer; the same goes for score_ below. The offset of 55 leaves
    // room for the silver icon.
    if (config().isDepositGame()) {
        deposit_ = engine::Label::create("", "Arial", 20);
        deposit_->setAnchorPoint(Vec2(0, 0.5f));
        deposit_->setPosition(left + 55, at.y - 8);
        if (auto* panel = frameSprite("room_playerinfobg.png", Vec2(0, 0.5f), Vec2(left, at.y - 8))) {
            addChild(panel, kBarZ);
            if (auto* silver = frameSprite("room_silver.png", Vec2(0, 0.5f), Vec2(8, panel->getContentSize().height / 2))) {
                panel->addChild(silver);
            }
        }
        addChild(deposit_, kBarZ);
    }
    if (config().isScoreGame()) {
        score_ = engine::Label::create("", "Arial", 20);
        score_->setAnchorPoint(Vec2(0, 0.5f));
        score_->setPosition(left + 55, at.y - 40);
        addChild(score_, kNameZ);
    }
}

// Salary, safe box, video, activity, task, rank list, store, game centre and help, each on
// when configured; beyond four the last ones go into the "more" pop-up.
void RoomScene::buildBottomBar() {
    // One button of the bar. The order of the table is the order on screen, and a negative tag
    // means that none is set.
    struct Row {
        const char* picture;
        bool shown;
        void (RoomScene::*action)(engine::Ref*, unsigned);
        int tag;
    };
    const Row rows[] = {
        {"room_salary_normal.png", config().isSalarySupport(), &RoomScene::onSalaryClicked, -1},
        {"room_safebox_normal.png", config().isSafeBoxSupport(), &RoomScene::onSafeboxClicked, -1},
        {"room_activity_normal.png", config().isActivitySupport(), &RoomScene::onActivityClicked, -1},
        {"room_task_normal.png", config().isTaskSupport(), &RoomScene::onTaskClicked, -1},
        {"room_ranklist_normal.png", config().isRanklistSupport(), &RoomScene::onRanklistClicked, -1},
        {"room_pay_normal.png", config().isPaySupport(), &RoomScene::onPayClicked, -1},
        {"room_help_normal.png", true, &RoomScene::onHelpClicked, kHelpTag},
    };
    constexpr int kAlwaysInBar = 3;  // salary, safe box, activity (the video and game centre are not built)
    // The layout depends on how many buttons are shown, so they are counted before any is placed.
    int n = 0;
    for (const Row& row : rows) n += row.shown ? 1 : 0;
    lobbylayout::Bar layout = lobbylayout::bar(n, fx_);
    bar_ = engine::Layer::create();
    bar_->setPosition(engine::VisibleRect::left().x + 425 * fx_, 0);
    addChild(bar_, kBarZ);
    float y = engine::VisibleRect::bottom().y + 5;
    if (layout.popup) {
        popup_ = CUnTouchedLayer::create();
        popup_->setPosition(0, 130);
        popup_->setVisible(false);
        addChild(popup_, kPopupZ);
        // Three buttons stay in the bar and the others go into the pop-up. With 7 shown and a step
        // of 100, the background is 4 * 100 + 47 = 447 wide. It is anchored on its right edge and
        // so grows to the left.
        float width = (n - 3) * layout.step + 47;
        if (auto* back = engine::Scale9Sprite::createWithSpriteFrameName("room_more_bg1.png")) {
            back->setContentSize(engine::Size(width, 160));
            back->setAnchorPoint(Vec2(1, 0));
            back->setPosition(engine::VisibleRect::right().x - 210, 0);
            popup_->addChild(back);
            if (auto* tip = frameSprite("room_more_bg2.png", Vec2(1, 1), back->getPosition() + Vec2(-60, 5))) {
                popup_->addChild(tip);
            }
        }
        // The "more" button takes the fourth position, which is why only three real buttons remain
        // in the bar.
        if (auto* more = standardButtonWithTitle("room_more_normal.png", "room_more_normal.png",
                                                 nullptr, this, &RoomScene::onMoreButtonClicked,
                                                 kUpInside, kLoginPriority)) {
            more->setAnchorPoint(Vec2(0.5f, 0));
            more->setPosition(layout.x[3], y);
            bar_->addChild(more, 5);
        }
    }
    // Counts placed buttons, not table rows, so a button that is switched off or cannot be made
    // leaves no gap.
    int slot = 0;
    for (size_t row = 0; row < std::size(rows); ++row) {
        if (!rows[row].shown) continue;
        engine::Node* button = barButton(rows[row].picture, rows[row].action);
        if (!button) continue;
        if (rows[row].tag >= 0) button->setTag(rows[row].tag);
        // With the salary off, safe box, activity and task fill slots 0 to 2 and stay in the bar;
        // the rank list gets slot 3 and is the first one in the pop-up.
        if (layout.popup && row >= kAlwaysInBar && slot > 2) {
            // The background is added to the pop-up before the buttons, so the first child's left
            // edge is where they are measured from. Slot 4 then uses layout.x[1]. Adding another
            // child ahead of it would shift them.
            float left = popup_->getChildren().empty()
                             ? 0
                             : popup_->getChildren().front()->boundingBox().minX();
            button->setPosition(left + layout.x[slot - 3], 80);
            popup_->addChild(button);
        } else {
            button->setAnchorPoint(Vec2(0.5f, 0));
            // The index is capped so that a slot past the last position cannot read beyond the
            // array.
            button->setPosition(layout.x[std::min(slot, lobbylayout::kBarSlots - 1)], y);
            bar_->addChild(button);
            // Activity is the third row, so its slot is at most 2 and it never moves to the
            // pop-up; the badge can therefore always be a child of the bar.
            if (rows[row].action == &RoomScene::onActivityClicked) {
                createActivityBadge(bar_, Vec2(button->getPositionX(), y - 5));
            }
        }
        ++slot;
    }
}

engine::Node* RoomScene::barButton(const char* picture,
                                   void (RoomScene::*action)(engine::Ref*, unsigned)) {
    return standardButtonWithTitle(picture, picture, nullptr, this, action, kUpInside, kBarPriority);
}

// The sound switch, the settings and, when configured, switch user; the start button.
void RoomScene::buildTopRow() {
    Vec2 top = engine::VisibleRect::top();
    Vec2 left(engine::VisibleRect::left().x + 60, top.y - 18);
    Vec2 right(engine::VisibleRect::right().x - 60, top.y - 18);
    bool switchUser = config().isPostLoginSupport();
    const GameConfig& c = config();
    // Number of elements the row is spaced for; each flag adds 1 when on. With check-in and
    // welfare on, the other two off and the launcher in use, it is 3 + 2 + 1 = 6.
    int m = 3 + c.isQrcodeSupport() + c.isCheckinSupport() + c.isWelfareSupport() +
            c.isDituiSupport() + (c.isNolauncher() ? 0 : 1);
    // No callbacks here: the toggle that wraps both pictures handles the press.
    auto* silent = menuImage("room_silence_normal.png", "room_silence_press.png", nullptr);
    auto* loud = menuImage("room_unsilence_normal.png", "room_unsilence_press.png", nullptr);
    float step = (loud ? loud->getContentSize().width : 60) + 60;
    engine::Menu* soundMenu = engine::Menu::create();
    soundMenu->setPosition(Vec2(0, 0));
    addChild(soundMenu, kSoundZ, kSoundMenuTag);
    if (silent && loud) {
        // Index 0 is loud and 1 is silent. onQuite() and the observer in EnterRoomScene() rely on
        // this order. When either picture is missing, sound_ stays null.
        sound_ = engine::MenuItemToggle::create({loud, silent}, [this](engine::Ref* s) { onQuite(s); });
        sound_->setSelectedIndex(AudioEngine::setData.silenceMode ? 1 : 0);
        sound_->setAnchorPoint(Vec2(0.5f, 1));
        sound_->setPosition(lobbylayout::topRow(0, m, left, right, step));
        soundMenu->addChild(sound_, 0, kSoundToggleTag);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2(0, 0));
    addChild(menu, kFrameZ);
    buildPromotionButtons(menu, m, left, right, step);
    if (switchUser) {
        if (auto* item = menuImage("room_switchuser_normal.png", "room_switchuser_press.png",
                                   [this](engine::Ref* s) { onSwitchUser(s); })) {
            item->setAnchorPoint(Vec2(0.5f, 1));
            item->setPosition(right - Vec2(step, 0));
            // Hidden, yet it keeps its place: the settings button below is positioned by
            // switchUser alone.
            item->setVisible(!config().isNolauncher());
            menu->addChild(item);
        }
    }
    if (auto* item = menuImage("room_setting_normal.png", "room_setting_press.png",
                               [this](engine::Ref* s) { onSettingClicked(s); })) {
        item->setAnchorPoint(Vec2(0.5f, 1));
        // With right.x = 1220 and a step of 120, switch user sits at 1100 and settings at 1220;
        // without switch user, settings takes 1100.
        item->setPosition(switchUser ? right : right - Vec2(step, 0));
        menu->addChild(item);
    }
    if (auto* start = standardButtonWithTitle("room_startgame_normal.png", "room_startgame_press.png",
                                              nullptr, this, &RoomScene::onStartGameClicked,
                                              kUpInside, kBarPriority)) {
        start->setZoomOnTouchDown(false);
        start->setAnchorPoint(Vec2(1, 0));
        start->setPosition(engine::VisibleRect::right().x - 35, engine::VisibleRect::bottom().y + 27);
        addChild(start, kFrameZ);
    }
}

// --- entering and leaving ----------------------------------------------------------------

void RoomScene::onEnter() {
    BaseScene::onEnter();
    // A due update replaces the normal entry altogether: no login, area fetch or observers. The
    // music starts either way.
    if (hallCore_->needUpdateHall()) {
        hallCore_->gotoUpdate();
    } else {
        EnterRoomScene();
    }
    AudioEngine::shareAudioEngine()->startBackgroundMusic();
}

// The branches are tried in order and at most one runs. A reset password forces a login even when
// rooms are loaded; loaded rooms are shown without asking again; areasRequested_ keeps this method
// from fetching the areas twice in one lobby.
void RoomScene::EnterRoomScene() {
    core_->destroyRoomClient();
    updateRoomUserNumbers(0);
    // Called directly, this also starts the chain of timers, since each call schedules the next.
    getPayActivity(0);
    if (hallCore_->hasFlag(HallCore::kPasswordReset)) {
        startLogin(false);
    } else if (hallCore_->getRoomsLoaded()) {
        onGetRoomsFinished();
    } else if (hallCore_->hasFlag(HallCore::kVersionChecked) && !areasRequested_ &&
               !hallCore_->getOfflineFlag()) {
        areasRequested_ = true;
        core_->getAreas();
    } else if (!hallCore_->hasFlag(HallCore::kLoggedOn)) {
        startLogin(false);
    }
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, kSafeBoxNotice, [this](engine::Ref*) { enterAfterTakeOut_ = false; });
    // Brings the switch in line with the stored flag when the setting was changed elsewhere; it
    // touches neither volumes nor music.
    centre.addObserver(this, kQuiteNotice, [this](engine::Ref*) {
        if (sound_) sound_->setSelectedIndex(AudioEngine::setData.silenceMode ? 1 : 0);
    });
    hallCore_->CheckVolumeEnable();
}

void RoomScene::onExit() {
    // The observers capture this lobby, so they must be gone once it leaves the stage;
    // EnterRoomScene() adds them again.
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseScene::onExit();
}

// --- the back key ------------------------------------------------------------------------

void RoomScene::onKeyBackClicked() {
    // One press closes one thing, in the order of these checks, and quitting comes last. An open
    // lottery swallows the key without closing.
    if (getChildByTag(kLotteryTag)) return;
    for (int tag : {int(kTrainSelectTag), int(kNewerTrainTag), int(kStoreTag), int(kQuickSignUpTag)}) {
        if (getChildByTag(tag)) return removeChildByTag(tag);
    }
    // Hidden and not removed, because popup_ is used again by the "more" button.
    if (popup_ && popup_->isVisible()) return popup_->setVisible(false);
    for (int tag : {int(kPresentTag), int(kSalaryTag)}) {
        if (getChildByTag(tag)) return removeChildByTag(tag);
    }
    if (getChildByTag(kSafeBoxTag)) {
        // Closing the safe box by hand also drops the plan to enter a room after taking money out.
        enterAfterTakeOut_ = false;
        return removeChildByTag(kSafeBoxTag);
    }
    for (int tag : {int(kSettingsTag), int(kLoginTag), int(kShareTag), int(kCheckInTag)}) {
        if (getChildByTag(tag)) return removeChildByTag(tag);
    }
    engine::Node* areaBack = getChildByTag(kAreaBackTag);
    if (config().isAreaPanelSupport() && areaBack && areaBack->isVisible()) return backtoAreasForArea();
    OnQuitGame();
}

// --- the gate ----------------------------------------------------------------------------

bool RoomScene::buttonClickable(int button, int roomId) {
    // The gate checks update, version, rooms and login in this order. The first two refuse the
    // press for good; the last two start what is missing and hold the press for onWaitingButton().
    if (hallCore_->needUpdateHall()) {
        hallCore_->gotoUpdate();
        return false;
    }
    if (core_->needWaitVersion()) {
        showDialog(StringUtils::getStringById("HLS_VERSION_UPDATING"), nullptr, nullptr);
        platform::log("buttonClickable:versionCanGoHead:false");
        return false;
    }
    if (!hallCore_->getRoomsLoaded()) {
        core_->getAreas();
        showPending(button, roomId);
        return false;
    }
    if (hallCore_->hasFlag(HallCore::kHallLost) || !hallCore_->hasFlag(HallCore::kLoggedOn)) {
        startLogin(false);
        showPending(button, roomId);
        return false;
    }
    // Passing the gate discards an older held press, which would otherwise be replayed later on
    // top of this one.
    pendingButton_ = kGateNone;
    return true;
}

// There is a single slot, so a newer press replaces the held one. The room id matters only for
// kGateRoom.
void RoomScene::showPending(int button, int roomId) {
    pendingButton_ = button;
    pendingRoomId_ = roomId;
    platform::log("buttonClickable:networkCanGoHead:false");
}

void RoomScene::onWaitingButton() {
    int button = pendingButton_;
    // Cleared before the handler runs: a handler that goes through the gate again may store a new
    // press, and clearing afterwards would lose it. The handlers get a null sender here, so they
    // must not rely on it. A gate id without a case is not replayed.
    pendingButton_ = kGateNone;
    switch (button) {
        case kGatePlayerInfo: return onHeaderClicked(nullptr, 0);
        case kGateSalary: return onSalaryClicked(nullptr, 0);
        case kGateSafeBox: return onSafeboxClicked(nullptr, 0);
        case kGateActivity: return onActivityClicked(nullptr, 0);
        case kGateStore: return onPayClicked(nullptr, 0);
        case kGateRoom: return enterRoom(pendingRoomId_);
        case kGateTask: return onTaskClicked(nullptr, 0);
        case kGateRankList: return onRanklistClicked(nullptr, 0);
        default: return;
    }
}

// --- the timers --------------------------------------------------------------------------

void RoomScene::updateRoomUserNumbers(float) {
    if (hallCore_->getOfflineFlag()) return;
    RefArray<IRoom>* rooms = hallCore_->getRooms();
    std::vector<int> ids;
    for (IRoom* room : rooms->objects()) {
        // The offline room is left out before the limit is tested, so it does not use up one of
        // the 256 places. Rooms beyond the limit are not asked for.
        if (room->getRoomId() == HallCore::kOfflineRoomId) continue;
        if (ids.size() == kMaxUserCountRooms) break;
        ids.push_back(room->getRoomId());
    }
    if (ids.empty()) return;
    core_->getRoomUsers(static_cast<int>(ids.size()), ids.data());
}

void RoomScene::getPayActivity(float) {
    // The interval is taken before the count goes up: the first call waits 5, the second 30 and
    // later ones 600.
    float interval = payActivityInterval(payActivityCalls_);
    ++payActivityCalls_;
    schedule(&RoomScene::getPayActivity, interval, kRepeatForever, interval);
    // Once the badge is visible there is nothing left to find out, so the timer goes on without
    // sending requests.
    if (activityBadge_ && !activityBadge_->isVisible()) checkPayActivity();
}

// --- the sound switch --------------------------------------------------------------------

void RoomScene::onQuite(engine::Ref*) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    // Started before the volumes change, so the click plays at the level from before the switch.
    audio->playPressEffect();
    // The toggle has already moved on when its callback runs, so the index is the new state.
    // Without a toggle the sound counts as on.
    bool silent = sound_ && sound_->getSelectedIndex() == 1;
    // Volumes come first, so that music started below is heard at the restored level.
    applySilence(silent);
    if (silent) {
        audio->stopBackgroundMusic();
    } else {
        audio->startBackgroundMusic();
    }
    audio->saveSetting();
}

void RoomScene::hideMorePlanet() {
    if (popup_) popup_->setVisible(false);
}

void RoomScene::onMoreButtonClicked(engine::Ref*, unsigned) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (popup_) popup_->setVisible(!popup_->isVisible());
}

// The Java side's sound switch: only the audio settings are touched.
extern "C" JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_setVolumeEnable(
    JNIEnv*, jobject, jboolean enabled) {
    platform::log("Java_com_qelmo_mobile_common_CommonActivity_setVolumeEnable called");
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    // The Java flag means "sound on" and the helper takes "silent", hence the negation: true
    // stores silence mode 0 and restores the volumes. Unlike onQuite(), this neither starts nor
    // stops the music.
    applySilence(!enabled);
    platform::log(enabled ? "volume enabled by jni" : "volume disabled by jni");
    audio->saveSetting();
    platform::log("Java_com_qelmo_mobile_common_CommonActivity_setVolumeEnable end");
}
