// The result dialog: its two pages, their rows, the toggle between them and how it closes.
#include "game/table/ResultPlane.h"

#include <cmath>
#include <cstdio>

#include "common/session/GamePlayer.h"
#include "common/session/HallEvents.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/AnimationFiles.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/WinResult.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/CResultPlayerInfoItem.h"
#include "game/table/TableDelegates.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"
#include "game/rules/GameTable.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// The sheets onExit drops from the frame cache. The three animation sheets are loaded on demand by
// the CreateAni methods, so one dialog may have loaded just some of them.
constexpr const char* kSheets[] = {"game_rs_bai_ani.plist", "game_rs_win_ani.plist",
                                   "game_rs_ping_ani.plist", "game_resultplane.plist"};
// The names playOnce looks up in the animation cache, dropped from it in onExit. A name changed
// here has to change in the CreateAni methods as well.
constexpr const char* kAnimations[] = {"Result_Lose_Zi_Animation", "Result_Lose_YeZi_Animation",
                                       "Result_Win_Zi_Animation",  "Result_Win_Bg_Animation",
                                       "Result_Win_Pic_Animation", "Result_Ping_Zi_Animation"};
// Outcome codes that are tested by name; CreateBGAndRenWu treats any other value, such as 0, as a
// win.
constexpr int kLoss = 1;
constexpr int kDraw = 2;

void pressSound() { AudioEngine::shareAudioEngine()->playPressEffect(); }


}  // namespace

// The record is not taken here: until initWithResult sets it, the king and guard chairs read as -1
// and the own outcome as a draw.
ResultPlane::ResultPlane(OnDialogDismissListener* listener, CGameRuleManager* rules, bool stay,
                         bool secondLayout)
    : listener_(listener), rules_(rules), stay_(stay), secondLayout_(secondLayout) {}

ResultPlane::~ResultPlane() = default;

ResultPlane* ResultPlane::create(const _tagGAME_WIN_RESULT* record, CGameRuleManager* rules,
                                 OnDialogDismissListener* listener, bool stay, bool secondLayout) {
    auto* plane = new ResultPlane(listener, rules, stay, secondLayout);
    return engine::finishCreate(plane, plane->initWithResult(record));
}

// The order matters: ShowMyInfo does nothing without the record, the page needs the frames loaded
// before it, and CreateShowInfoBtn takes the toggle's place from the size of the finished page. A
// null record does not fail the initialisation; the dialog then has no page.
bool ResultPlane::initWithResult(const _tagGAME_WIN_RESULT* record) {
    if (!initWithColor(engine::Color4B{0, 0, 0, kShade})) return false;
    record_ = record;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("game_resultplane.plist");
    frames.addSpriteFramesWithFile("game_ren.plist");
    engine::TextureCache::setPVRImagesHavePremultipliedAlpha(true);
    ShowMyInfo();
    CreateShowInfoBtn();
    createBBSBroadCast();
    return true;
}

// --- closing -------------------------------------------------------------------------------------

bool ResultPlane::touchBegan(const engine::Touch&) { return true; }

// touchBegan claims every touch offered to the dialog, so lifting the finger anywhere closes it. A
// tap and OK give different codes only under the stay flag.
void ResultPlane::touchEnded(const engine::Touch&) { finish(stay_ ? kStayTap : kGoOn); }

void ResultPlane::menuSureCallback(engine::Ref*) {
    pressSound();
    finish(stay_ ? kStayOk : kGoOn);
}

// The form a ControlButton calls, with the event as second argument. It forwards, so the OK
// buttons of both pages close the dialog in the same way.
void ResultPlane::menuSureCallback(engine::Ref* sender, unsigned) { menuSureCallback(sender); }

// The listener hears once: the dialog leaves its parent at once.
void ResultPlane::finish(int code) {
    // Cleared before anything else runs, so a second call during the removal or the callback finds
    // no listener to tell.
    OnDialogDismissListener* listener = listener_;
    listener_ = nullptr;
    // Leaving the parent may drop the last reference; this one keeps the object alive until the
    // listener has returned.
    retain();
    removeFromParent();
    if (listener) listener->onDialogDissmiss(code);
    release();
}

// The actions are stopped before the animations and frames they play leave the shared caches.
void ResultPlane::onExit() {
    DialogBase::onExit();
    stopAllActions();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : kSheets) frames.removeSpriteFramesFromFile(sheet);
    for (const char* name : kAnimations) engine::AnimationCache::shared().removeAnimationByName(name);
}

// --- the pages ---------------------------------------------------------------------------------------

int ResultPlane::ownChair() const { return CMyGameWinApp::sharedGpGameWinApp()->GetChairNO(); }

// Without a record the answer is -1, so callers check the chair with IsChair before they look up a
// player or build a row.
int ResultPlane::kingChair() const { return record_ ? record_->king : -1; }

int ResultPlane::guardChair() const { return record_ ? record_->guard : -1; }

bool ResultPlane::isAloneLayout() const {
    return record_ && (record_->baoKind == 3 || record_->baoKind == 4);
}

// Without rules or a record the answer is a draw, the one outcome that reads the same from both
// sides.
int ResultPlane::GetMyWinOrLose() const {
    return rules_ && record_ ? rules_->GetPlayerWinOrLose(record_, ownChair()) : kDraw;
}

// The result becomes part of the portrait's file name, so a value is always needed: a bad chair,
// such as the -1 of a side without players, and a chair whose player is unknown both give 1.
int ResultPlane::sexOf(int chair) const {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    if (!CGameTable::IsChair(chair)) return 1;
    const _tagGAMEPLAYER* player = app->GetGamePlayerByUserID(app->GetPlayerIDByChairNO(chair));
    return player ? player->nNickSex : 1;
}

// A page is built on its first showing and afterwards only hidden and shown, so switching back
// neither rebuilds the rows nor starts the outcome animation again.
void ResultPlane::ShowMyInfo() {
    if (!record_) return;
    if (engine::Node* other = getChildByTag(kOtherPageTag)) other->setVisible(false);
    if (!getChildByTag(kOwnPageTag)) CreateMyInfo();
    if (engine::Node* own = getChildByTag(kOwnPageTag)) own->setVisible(true);
}

void ResultPlane::ShowOtherPlayerInfo() {
    if (!record_) return;
    if (engine::Node* own = getChildByTag(kOwnPageTag)) own->setVisible(false);
    if (!getChildByTag(kOtherPageTag)) CreateOtherPlayerInfo();
    if (engine::Node* other = getChildByTag(kOtherPageTag)) other->setVisible(true);
}

// Picks the side a page shows, then lists its chairs. With king 2 and guard 4, a player at chair 2
// or 4 gets chair 2 at index 2 and chair 4 at index 1 on the own page, and chairs 0, 1 and 3 at
// indexes 1, 2 and 3 on the other. For a player at chair 0 the two pages swap.
std::vector<ResultPlane::Row> ResultPlane::rowsOf(bool ownPage) const {
    const int own = ownChair();
    const int king = kingChair();
    const int guard = guardChair();
    std::vector<Row> rows;
    // Numbers the chairs left after the king in rising order. The guard is skipped only in the
    // pair layout; in the alone layout a chair recorded as guard is listed with the others.
    auto others = [&](bool skipGuard) {
        int index = 0;
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            if (chair == king || (skipGuard && chair == guard)) continue;
            rows.push_back({chair, ++index});
        }
    };
    // The king takes the higher index, which puts its row above the guard's.
    auto kingSide = [&](bool withGuard) {
        if (!withGuard) {
            rows.push_back({king, 1});
            return;
        }
        rows.push_back({king, 2});
        rows.push_back({guard, 1});
    };
    if (isAloneLayout()) {
        // The own page of the king is its own; everybody else's is the four others'.
        if ((own == king) == ownPage) {
            kingSide(false);
        } else {
            others(false);
        }
    } else {
        // Comparing the two flags covers all four cases: the king's side is listed for its own
        // member on the own page and for an opponent on the other page.
        const bool kingsMan = own == king || own == guard;
        if (kingsMan == ownPage) {
            kingSide(true);
        } else {
            others(true);
        }
    }
    return rows;
}

// The total is known only once the whole list is made, and each row needs it, because the gap and
// the starting height depend on it.
void ResultPlane::addRows(engine::Node* page, bool ownPage, int outcome) {
    const std::vector<Row> rows = rowsOf(ownPage);
    const int total = static_cast<int>(rows.size());
    for (const Row& row : rows) createPlayerInfo(page, row.chair, outcome, total, row.index);
}

// The outcome comes back through the argument and the panel is found again by its tag. If the
// panel could not be made, the method ends before it adds a row or a button.
void ResultPlane::CreateMyInfo() {
    if (!record_) return;
    removeChildByTag(kOwnPageTag);
    int outcome = 0;
    CreateMyBGAndRenWu(outcome);
    engine::Node* page = getChildByTag(kOwnPageTag);
    if (!page) return;
    addRows(page, true, outcome);
    // The stay flag is kept: an onlooker's or a held table's dialog still says so on closing.
    engine::Scale9Sprite* normal =
        engine::Scale9Sprite::createWithSpriteFrameName("game_rs_btn_queding1.png");
    engine::Scale9Sprite* pressed =
        engine::Scale9Sprite::createWithSpriteFrameName("game_rs_btn_queding2.png");
    engine::ControlButton* ok = normal ? engine::ControlButton::create(normal) : nullptr;
    if (!ok) return;
    if (pressed) ok->setBackgroundSpriteForState(pressed, engine::ControlState::Highlighted);
    ok->setAdjustBackgroundImage(false);
    // One below the dialog's own priority, so the button is asked first; otherwise the dialog
    // would claim the touch and close as if by a tap.
    ok->setTouchPriority(getTouchPriority() - 1);
    ok->addTargetWithActionForControlEvents(this, &ResultPlane::menuSureCallback,
                                            engine::ControlEvent::TouchUpInside);
    ok->setAnchorPoint(Vec2(0.5f, 0));
    // The button is a child of the dialog, not of the page, so its height is worked out from the
    // panel's centre: half the panel down, then 83 up from the bottom edge.
    ok->setPosition(VisibleRect::center().x,
                    page->getPositionY() - page->getContentSize().height / 2 + 83);
    addChild(ok, 1, kOwnOkTag);
}

void ResultPlane::CreateOtherPlayerInfo() {
    if (!record_) return;
    removeChildByTag(kOtherPageTag);
    int outcome = 0;
    CreateOtherBGAndRenWu(outcome);
    engine::Node* page = getChildByTag(kOtherPageTag);
    if (!page) return;
    addRows(page, false, outcome);
    auto frame = [](const char* name) { return engine::Sprite::createWithSpriteFrameName(name); };
    // menuSureCallback is overloaded, so the cast names the form with one argument that a menu
    // item calls.
    engine::MenuItemSprite* ok = engine::MenuItemSprite::create(
        frame("game_rs_btn_queding1.png"), frame("game_rs_btn_queding2.png"),
        frame("game_rs_btn_queding3.png"),
        engine::MenuItem::bind(this, static_cast<void (ResultPlane::*)(engine::Ref*)>(
                                         &ResultPlane::menuSureCallback)));
    if (!ok) return;
    ok->setAnchorPoint(Vec2(0.5f, 0));
    // Here the button hangs in the page through its menu, so 83 counts directly from the panel's
    // bottom edge, and the button is hidden together with the page.
    ok->setPosition(page->getContentSize().width / 2, 83);
    engine::Menu* menu = engine::Menu::create(ok, nullptr);
    menu->setPosition(0, 0);
    menu->setTouchPriority(getTouchPriority() - 1);
    page->addChild(menu, 1, kOtherOkMenuTag);
}

// The outcome is passed back because CreateMyInfo hands it on to each row.
void ResultPlane::CreateMyBGAndRenWu(int& outcome) {
    const int own = ownChair();
    const bool kingSide = own == kingChair() || own == guardChair();
    outcome = GetMyWinOrLose();
    CreateBGAndRenWu(outcome, kingSide, kOwnPageTag, sexOf(kingChair()));
}

// Reads the record without a check of its own and relies on the one at the start of
// CreateOtherPlayerInfo.
void ResultPlane::CreateOtherBGAndRenWu(int& outcome) {
    const int own = ownChair();
    const bool ownKingSide = own == kingChair() || own == guardChair();
    const int mine = GetMyWinOrLose();
    // One side's win is the other's loss: 0 becomes 1, 1 becomes 0, and a draw stays 2.
    outcome = mine == 1 ? 0 : mine == 0 ? 1 : mine;
    // The other side's best-placed player.
    int best = -1;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const int side = record_->sides[chair];
        const bool theirs = ownKingSide ? side == SK_SIDE_OTHER
                                        : side == SK_SIDE_KING || side == SK_SIDE_GUARD;
        // A lower place is better, and the strict comparison leaves a tie with the lower chair:
        // places 3, 1 and 1 at chairs 0, 1 and 3 pick chair 1. With nobody on that side best stays
        // -1.
        if (theirs && (best < 0 || record_->places[chair] < record_->places[best])) best = chair;
    }
    CreateBGAndRenWu(outcome, false, kOtherPageTag, sexOf(best));
}

// Builds the panel that serves as the page, and puts the portrait and the title inside it. The tag
// decides which page it becomes; without the panel's frame nothing is added, and the callers
// notice that by looking the tag up. A draw shares the win's panel but has its own title.
void ResultPlane::CreateBGAndRenWu(int outcome, bool kingSide, int tag, int sex) {
    const char* side = kingSide ? "huang" : "fan";
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(
        outcome == kLoss ? "game_rs_bg_bai.png" : "game_rs_bg_sheng.png");
    if (!panel) return;
    panel->setPosition(VisibleRect::center());
    addChild(panel, 0, tag);
    char portraitName[64];
    // For example, side "huang" and sex 1 give "game_ren_huang_xiao_1.png".
    std::snprintf(portraitName, sizeof portraitName, "game_ren_%s_%s_%d.png", side, "xiao", sex);
    engine::Sprite* portrait = engine::Sprite::createWithSpriteFrameName(portraitName);
    if (portrait && outcome == kLoss) {
        // The returned sprite takes the portrait's place, which is why it is tested again before
        // it is added.
        portrait = CHelpClass().graylightWithSprite(portrait, false, portraitName);
    }
    const engine::Size size = panel->getContentSize();
    if (portrait) {
        portrait->setPosition(140, 244);
        panel->addChild(portrait, 1, kPortraitTag);
    }
    const char* titleName = outcome == kLoss   ? "game_tip_bai.png"
                            : outcome == kDraw ? "game_tip_ping.png"
                                               : "game_tip_sheng.png";
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(titleName)) {
        title->setAnchorPoint(Vec2(0.5f, 1));
        // The anchor is the title's top edge, so a title 100 high starts 10 above the panel: 50
        // for half its height, less 40.
        title->setPosition(size.width / 2, size.height + title->getContentSize().height / 2 - 40);
        panel->addChild(title, 2, kTitleTag);
    }
    // The animations find the panel and the title by their tags, so they can start only after both
    // are in place.
    if (outcome == kLoss) {
        CreateAniLose(tag);
    } else if (outcome == kDraw) {
        CreateAniPing(tag);
    } else {
        CreateAniWin(tag);
    }
}

// --- rows ------------------------------------------------------------------------------------------

int ResultPlane::rowGap(int total) {
    // The more rows a page has, the closer they stand; a single row needs no gap.
    switch (total) {
        case 2: return 40;
        case 3: return 20;
        case 4: return 6;
        default: return 0;
    }
}

// Centres the stack of rows on y 330, the first index lowest. Four rows 90 high with gap 6 start
// at 330 - 135 - 9 = 186 and go on at 282, 378 and 474. Truncating keeps the rows on whole units
// when the height is odd: two rows 91 high start at 264, not 264.5.
float ResultPlane::rowY(int total, int index, float h) {
    const int g = rowGap(total);
    const float base = std::trunc(330 - (total - 1) * h / 2 - (g * (total - 1)) / 2);
    return std::trunc(base + (index - 1) * h + g * (index - 1));
}

void ResultPlane::createPlayerInfo(engine::Node* page, int chair, int outcome, int total,
                                   int index) {
    // A chair outside the table, such as a guard of -1, is logged and left out. The total still
    // counts it, so the other rows keep their places.
    if (!CGameTable::IsChair(chair)) {
        platform::log("ResultPlane: no row for chair %d of the result", chair);
        return;
    }
    CResultPlayerInfoItem* row = CResultPlayerInfoItem::create(record_, chair, outcome);
    if (!row) return;
    row->setAnchorPoint(Vec2(0, 0.5f));
    page->addChild(row, 1);
    // The indexes from rowsOf do not exceed the total; a larger one would leave the row added but
    // without a place.
    if (index > total) return;
    row->setPosition(240, rowY(total, index, row->getContentSize().height));
}

// --- the toggle ----------------------------------------------------------------------------------

void ResultPlane::CreateShowInfoBtn() {
    // Both states use the same picture, so the button looks no different while it is held.
    auto item = [](const char* name) {
        return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(name),
                                              engine::Sprite::createWithSpriteFrameName(name));
    };
    engine::MenuItemSprite* first = item("game_rs_btn_change1.png");
    engine::MenuItemSprite* second = item("game_rs_btn_change2.png");
    if (!first || !second) return;
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
        {first, second}, engine::MenuItem::bind(this, &ResultPlane::menuShowOtherInfoCallback));
    // The toggle belongs to the dialog and stays when the pages change, so its place by the
    // panel's upper right corner is worked out in the dialog's coordinates. Without a page the
    // size is zero and the offsets count from the centre.
    engine::Node* page = getChildByTag(kOwnPageTag);
    const engine::Size size = page ? page->getContentSize() : engine::Size();
    const Vec2 centre = VisibleRect::center();
    toggle->setAnchorPoint(Vec2(1, 1));
    toggle->setPosition(centre.x + size.width / 2 - 24, centre.y + size.height / 2 - 80);
    // Index 1 stands for the own page, which is the one showing now. It has to match the test in
    // menuShowOtherInfoCallback.
    toggle->setSelectedIndex(1);
    engine::Menu* menu = engine::Menu::create(toggle, nullptr);
    menu->setPosition(0, 0);
    menu->setTouchPriority(getTouchPriority() - 1);
    toggle->setTag(kToggleTag);
    addChild(menu, kToggleZ, kToggleMenuTag);
}

void ResultPlane::menuShowOtherInfoCallback(engine::Ref* sender) {
    pressSound();
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // The toggle has already moved on when it calls, so the index names the page to show: the
    // first tap goes from 1 to 0 and brings up the other side.
    if (toggle && toggle->getSelectedIndex() == 1) {
        HallEvents::log("GAME_RESULT_SHOWMYINFO");
        ShowMyInfo();
    } else {
        HallEvents::log("GAME_RESULT_SHOWOTHERINFO");
        ShowOtherPlayerInfo();
    }
}

// --- outcome animations --------------------------------------------------------------------------

engine::Sprite* ResultPlane::playOnce(engine::Node* parent, const char* firstFrame,
                                      const char* animation, int tag, Vec2 at, bool hideAfter,
                                      int z) {
    // The first frame makes the sprite, so its sheet has to be loaded before this call. The null
    // result covers a missing parent as well as a missing frame.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(firstFrame);
    if (!parent || !sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z, tag);
    AnimationFiles::load("game_result_animation.plist");
    engine::Animation* frames = engine::AnimationCache::shared().animationByName(animation);
    // Without the animation the sprite stays and shows its first frame.
    if (!frames) return sprite;
    std::vector<engine::FiniteTimeAction*> steps{engine::Animate::create(frames)};
    // Hiding leaves the sprite in its parent; it goes when the page does.
    if (hideAfter) steps.push_back(engine::Hide::create());
    sprite->runAction(engine::Sequence::create(steps));
    return sprite;
}

// Loads its sheet first, since playOnce needs the first frames. The title's effect is a child of
// the title and uses the title's own coordinates; the other two are children of the panel.
void ResultPlane::CreateAniWin(int tag) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_rs_win_ani.plist");
    engine::Node* panel = getChildByTag(tag);
    engine::Node* title = panel ? panel->getChildByTag(kTitleTag) : nullptr;
    if (!title) return;
    const engine::Size size = title->getContentSize();
    playOnce(title, "result_win_zi_0.png", "Result_Win_Zi_Animation", kTitleAniTag,
             Vec2(size.width / 2, size.height / 2), true);
    // The title is anchored at its top edge, so half its height down is its centre.
    const Vec2 under(title->getPositionX(), title->getPositionY() - size.height / 2);
    // The title has z 2 in the panel: this effect at 3 plays in front of it, the next one at 1
    // behind it.
    playOnce(panel, "result_win_pic_0.png", "Result_Win_Pic_Animation", kPictureAniTag, under, true,
             3);
    playOnce(panel, "result_win_bg_0.png", "Result_Win_Bg_Animation", kBackAniTag, under, true, 1);
}

// The title's animation is not hidden at the end, so its last frame stays on the title, while the
// second effect disappears once it has played.
void ResultPlane::CreateAniLose(int tag) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_rs_bai_ani.plist");
    engine::Node* panel = getChildByTag(tag);
    engine::Node* title = panel ? panel->getChildByTag(kTitleTag) : nullptr;
    if (!title) return;
    const engine::Size size = title->getContentSize();
    playOnce(title, "result_lose_zi_0.png", "Result_Lose_Zi_Animation", kTitleAniTag,
             Vec2(size.width / 2, size.height / 2), false);
    // A full height below the title's top edge is its bottom edge, so this effect is centred
    // there.
    playOnce(panel, "result_lose_yezi_0.png", "Result_Lose_YeZi_Animation", kPictureAniTag,
             Vec2(title->getPositionX(), title->getPositionY() - size.height), true, 3);
}

// A draw animates the title alone, and the last frame stays.
void ResultPlane::CreateAniPing(int tag) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_rs_ping_ani.plist");
    engine::Node* panel = getChildByTag(tag);
    engine::Node* title = panel ? panel->getChildByTag(kTitleTag) : nullptr;
    if (!title) return;
    const engine::Size size = title->getContentSize();
    playOnce(title, "result_ping_zi_0.png", "Result_Ping_Zi_Animation", kTitleAniTag,
             Vec2(size.width / 2, size.height / 2), false);
}
