// The offline table's views: the cloth, the logo and the top bar, the seat plates with their
// marks and ready icons, the information plane, pass marks, waiting and short tips, the table
// tip, the character animations of the call stage, the thrown-card count and the badges.
#include <algorithm>
#include <cstdio>

#include "common/session/HallEvents.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/scene/SceneAnimations.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CMyGameLogo.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/InfoPlane.h"
#include "game/table/TableFurniture.h"
#include "game/table/TableLayout.h"
#include "game/table/TableTips.h"
#include "common/ui/NumberLabel.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace {

// The figures at 7 are drawn over the entrance flash, the smoke and the short tips, which share
// layer 6, so a flash that is still playing stays behind its character.
constexpr int kTipZ = 6;
constexpr int kFigureZ = 7;
constexpr const char* kPlaceholderName = "玩家";

// A sprite of the frame at the point, added to the layer; null when the frame is missing.
engine::Sprite* addSprite(engine::Node* layer, const char* frame, Vec2 at, int z, int tag) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    layer->addChild(sprite, z, tag);
    return sprite;
}

// Clears whatever node holds the tag and does nothing when there is none. Callers run it before
// adding a node under the same tag, which keeps one node per tag and lets getChildByTag find the
// newest. Stopping the actions also drops steps that have not run yet, such as a figure's
// follow-up callback.
void removeTagged(engine::Node* layer, int tag) {
    if (engine::Node* node = layer->getChildByTag(tag)) {
        node->stopAllActions();
        layer->removeChild(node);
    }
}

using SceneAnimations::playOnce;

// Wait 2 s, fade out in 1 s: the short tips and the nothing-bigger tip.
engine::FiniteTimeAction* waitAndFade() {
    return engine::Sequence::create({engine::DelayTime::create(2), engine::FadeOut::create(1)});
}

}  // namespace

// --- the cloth, the logo and the top bar --------------------------------------------------------

void SinglePlayerGame::createBase() { TableFurniture::addClothAndLogo(this, kLogoTag); }

void SinglePlayerGame::createMenu() { CreateTopBase(); }

// The bar with the room logo and its menu: quit, the trusteeship item (disabled and hidden
// offline) with the rules item in its place, and the settings.
void SinglePlayerGame::CreateTopBase() {
    using engine::MenuItem;
    // The positions below index top.items in the order of these callbacks: 0 trusteeship, 1
    // settings, 2 quit, 3 rules. Changing the order here means changing the indexes there as well.
    TableFurniture::TopBar top = TableFurniture::addTopBar(
        this, kTopBarZ, kTopBarTag, rules_->GetRoomLogoStr(), kRoomLogoTag, kMenuTag,
        kTrusteeshipItemTag, kQuitItemTag,
        {MenuItem::bind(this, &SinglePlayerGame::menuTrusteeshipCallback),
         MenuItem::bind(this, &SinglePlayerGame::menuSettingCallback),
         MenuItem::bind(this, &SinglePlayerGame::menuQuitCallback),
         MenuItem::bind(this, &SinglePlayerGame::menuHelpButtonCallback)});
    if (!top.bar) return;
    const Size size = top.bar->getContentSize();
    MenuItem** placed = top.items.data();
    // The casts drop fractions so that the items sit on whole coordinates. With a bar 960 wide and
    // 75 high and a quit item 100 wide, y is 40 (from 40.5), quitX is 190, besideQuit is 340 and
    // the settings item goes to 585.
    const float y = static_cast<int>(size.height / 2 + 3);
    const float quitX = static_cast<int>(size.width / 2 - 290);
    const float besideQuit =
        static_cast<int>(quitX + (placed[2] ? placed[2]->getContentSize().width : 0) + 50);
    if (placed[2]) placed[2]->setPosition(quitX, y);
    if (placed[0]) {
        placed[0]->setPosition(besideQuit, y);
        // Items 0 and 3 share one place, so only one of them may be visible.
        placed[0]->setVisible(false);
    }
    if (placed[3]) placed[3]->setPosition(besideQuit, y);
    if (placed[1]) placed[1]->setPosition(static_cast<int>(size.width / 2 + 105), y);
    createCurrentTime();
}

// Walks from the bar to its menu to the item and gives null as soon as one level is absent, so the
// callers test the result before using it.
engine::Node* SinglePlayerGame::topItem(int tag) const {
    engine::Node* bar = getChildByTag(kTopBarTag);
    engine::Node* menu = bar ? bar->getChildByTag(kMenuTag) : nullptr;
    return menu ? menu->getChildByTag(tag) : nullptr;
}

// The quit item is disabled during the deal and while the exit dialog is up.
void SinglePlayerGame::darkMenu(bool dark) {
    auto* quit = static_cast<engine::MenuItem*>(topItem(kQuitItemTag));
    // Passing false is a request, not a guarantee: the item stays disabled while dealing_ is set
    // or the exit dialog is still a child. Clear dealing_ or remove the dialog first, then call
    // this to enable quitting again.
    if (quit) quit->setEnabled(!dark && !dealing_ && !getChildByTag(kExitDialogTag));
}

void SinglePlayerGame::darkTuoguanMenu(bool dark) {
    if (auto* item = static_cast<engine::MenuItem*>(topItem(kTrusteeshipItemTag))) {
        item->setEnabled(!dark);
    }
}

// The tag check makes repeated calls harmless, since a second time plane is not added while one is
// present.
void SinglePlayerGame::createCurrentTime() {
    if (!getChildByTag(kTimePlaneTag)) addTimePlane();
}

// Puts the room's own picture back after ShowLaoHuaInTopBase has replaced it. Both reuse the one
// sprite under kRoomLogoTag, so they swap its frame instead of adding nodes.
void SinglePlayerGame::ShowRoomTypeInTopBase() {
    engine::Node* bar = getChildByTag(kTopBarTag);
    auto* logo = bar ? dynamic_cast<engine::Sprite*>(bar->getChildByTag(kRoomLogoTag)) : nullptr;
    if (!logo) return;
    logo->setDisplayFrameName(rules_->GetRoomLogoStr());
    // Anchoring at the top centre keeps the upper edge 10 below the bar's top whatever the height
    // of the new frame.
    logo->setAnchorPoint(Vec2(0.5f, 1));
    logo->setPosition(bar->getContentSize().width / 2 - 4, bar->getContentSize().height - 10);
}

// The soldier card stands in the room logo's place; in BieSan for 30 s.
void SinglePlayerGame::ShowLaoHuaInTopBase() {
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    // The -1 stands for no card to show and is caught by the range test below, which leaves the
    // logo as it is.
    const int card =
        rules_->IsShowLaoHuaOnInfoPlane() ? rules_->GetLaoHuaIdForShowInPlane(start->soldierCard) : -1;
    engine::Node* bar = getChildByTag(kTopBarTag);
    auto* logo = bar ? dynamic_cast<engine::Sprite*>(bar->getChildByTag(kRoomLogoTag)) : nullptr;
    if (!logo || card < 0 || card > 215) return;
    if (rules_->IsSupportQiangDu() && start->baoKind == 3) return;
    char frame[40];
    // The frame name is built from the card's shape and value: shape 2 with value 7 gives
    // laohua_2_7.png.
    std::snprintf(frame, sizeof frame, "laohua_%d_%d.png", SK_GetCardShapeEx(card, 0),
                  SK_GetCardValueEx(card, 0));
    logo->setDisplayFrameName(frame);
    logo->setAnchorPoint(Vec2(0.5f, 1));
    logo->setPosition(bar->getContentSize().width / 2 - 4, bar->getContentSize().height - 10);
    // The restore is queued only when the room options are 0. With other options nothing here
    // brings the room logo back, and the card stays until another call changes the picture.
    if (rules_->GetRoomOptions() == 0) {
        later("room-logo", OfflineDelays::kLaoHuaShown, [this] { ShowRoomTypeInTopBase(); });
    }
}

// The base score goes to the table logo whatever its value, while the card in the top bar is
// touched only for a base of at least 1.
void SinglePlayerGame::UpdateGameBaseInfo(bool open, int base) {
    if (auto* logo = dynamic_cast<CMyGameLogo*>(getChildByTag(kLogoTag))) {
        logo->UpdateBaseScoreAdLaoHuaInfo(base, open);
    }
    if (base >= 1) ShowLaoHuaInTopBase();
}

// --- plates and ready icons ------------------------------------------------------------------

void SinglePlayerGame::createPlayer() {
    for (int index = 0; index < TableLayout::kSeats; ++index) {
        const bool own = index == 0;
        CMyPlayerPlane* seat =
            CMyPlayerPlane::create(kPlaceholderName, own ? 4567 : 12345, own ? 1 : 0, index);
        // A plate that could not be created leaves its seat empty. plate() then gives null for
        // that index, which is why the code below tests each plate before using it.
        if (!seat) continue;
        seat->setPosition(TableLayout::seatPlace(index, seat->getContentSize()));
        // The tag is the plate's only handle: plate() and createOneStartIcon() find the seat again
        // as kPlaneTag0 plus its draw index.
        addChild(seat, kMenuZ, kPlaneTag0 + index);
    }
}

// Takes a draw index, the position on screen with 0 for the player, not a chair number; convert
// chairs with RUL_GetDrawIndexByChairNO first. The range check keeps the lookup from reaching tags
// outside the plates.
CMyPlayerPlane* SinglePlayerGame::plate(int drawIndex) const {
    if (drawIndex < 0 || drawIndex >= TableLayout::kSeats) return nullptr;
    return dynamic_cast<CMyPlayerPlane*>(getChildByTag(kPlaneTag0 + drawIndex));
}

// Call this after createPlayer, because the icons of the other seats are placed from their plates
// and are skipped when a plate is absent. The player's own icon has a fixed place and does not
// depend on a plate.
void SinglePlayerGame::createStartIcon() {
    addSprite(this, "game_starticon.png", TableLayout::ownReadyIconPlace(), kMenuZ, kReadyTag0);
    // The icons start hidden but must exist: showPassTip and showGeMingTip read their positions
    // even when they are not visible.
    if (engine::Node* icon = getChildByTag(kReadyTag0)) icon->setVisible(false);
    for (int tag = kPlaneTag0 + 1; tag < kPlaneTag0 + TableLayout::kSeats; ++tag) {
        createOneStartIcon(tag);
    }
}

void SinglePlayerGame::createOneStartIcon(int plateTag) {
    engine::Node* seat = getChildByTag(plateTag);
    engine::Sprite* icon = seat ? engine::Sprite::createWithSpriteFrameName("game_starticon.png") : nullptr;
    if (!icon) return;
    icon->setPosition(TableLayout::readyIconPlace(plateTag - kPlaneTag0, seat->getPosition(),
                                                  seat->getContentSize(),
                                                  icon->getContentSize().width));
    icon->setVisible(false);
    // The pass and GeMing marks look this icon up as kReadyTag0 plus the draw index, so the offset
    // of 5 works only while kReadyTag0 equals kPlaneTag0 + 5.
    addChild(icon, kMenuZ, plateTag + 5);
}

// The plates' role marks follow the identities the table has revealed; a plate whose marks
// changed puffs smoke and shows its new picture.
void SinglePlayerGame::markPlates() {
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    for (int chair = 0; chair < SK_CHAIRS; ++chair) showPlateIdentity(chair, start->identities[chair]);
}

// Compares with the last identity shown for the chair and stops when it is the same, so repeated
// calls to markPlates do not replay the smoke.
void SinglePlayerGame::showPlateIdentity(int chair, int identity) {
    if (chair < 0 || chair >= SK_CHAIRS || shownIdentity_[chair] == identity) return;
    shownIdentity_[chair] = identity;
    markPlate(chair, identity);
}

// Redraws from the current start information without consulting or updating shownIdentity_, so a
// known identity puffs smoke again even if it has not changed. The chair must be a valid index, as
// it is not checked here.
void SinglePlayerGame::refreshPlate(int chair) {
    markPlate(chair, GetGameStartInfoEx()->identities[chair]);
}

void SinglePlayerGame::markPlate(int chair, int identity) {
    CMyPlayerPlane* seat = plate(RUL_GetDrawIndexByChairNO(chair));
    if (!seat) return;
    // The flags overlap: a lone king sets king, alone and guard together, a plain king sets only
    // king, and an unknown identity clears all four.
    seat->king = identity == SK_IDENTITY_KING || identity == SK_IDENTITY_KING_ALONE;
    seat->alone = identity == SK_IDENTITY_KING_ALONE;
    seat->guard = identity == SK_IDENTITY_GUARD || identity == SK_IDENTITY_KING_ALONE;
    seat->rebel = identity == SK_IDENTITY_OPPONENT;
    if (identity != SK_IDENTITY_UNKNOWN) OPE_SmokeIn(RUL_GetDrawIndexByChairNO(chair));
    // The flags must be set before this call for the redrawn plate to reflect them.
    seat->UpdatePlayer(sexOf(chair));
}

// Hides the marks on the plates but leaves shownIdentity_ as it was. A later markPlates with
// unchanged identities therefore skips those chairs, while refreshPlate marks them again.
void SinglePlayerGame::hideIdentify() {
    for (int index = 0; index < TableLayout::kSeats; ++index) {
        if (CMyPlayerPlane* seat = plate(index)) seat->hideIdentity();
    }
}

void SinglePlayerGame::AutoUpdataIdentify(float) {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) refreshPlate(chair);
}

void SinglePlayerGame::OPE_SmokeIn(int drawIndex) {
    CMyPlayerPlane* seat = plate(drawIndex);
    if (!seat) return;
    // The frames have to be in the shared cache before a sprite can be created by frame name, so
    // the load comes first. The other animations that load a plist keep the same order.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_persional_ani.plist");
    const Size size = seat->getContentSize();
    const Vec2 at = seat->getPosition() + Vec2(size.width / 2, size.height / 2 - 10);
    // The smoke gets no tag of its own because several plates can puff at once; each sprite
    // removes itself when its animation ends.
    engine::Sprite* smoke = addSprite(this, "ani_smoke0.png", at, kTipZ, engine::Node::kInvalidTag);
    if (!smoke) return;
    smoke->runAction(engine::Sequence::create({playOnce("game_smoke.plist"), engine::RemoveSelf::create()}));
}

// --- the information plane --------------------------------------------------------------------

void SinglePlayerGame::createInfoPlane() {
    // The plane may be absent, so later uses test infoPlane_ for null.
    infoPlane_ = TableFurniture::addInfoPlane(this, nullptr, kInfoPlaneZ);
}

void SinglePlayerGame::OPE_HideInfoPlane() {
    if (infoPlane_) infoPlane_->setVisible(false);
}

void SinglePlayerGame::planeDidTouched(int) {
    removeAutoPlay();
    OPE_HideInfoPlane();
}

// The plates in the order a touch tests them: the player's, then the right-hand seats, then
// the left-hand ones; the others only while someone sits there.
bool SinglePlayerGame::testClickPlayer(const engine::Touch& touch) {
    static const int kOrder[] = {0, 4, 3, 1, 2};
    for (int index : kOrder) {
        CMyPlayerPlane* seat = plate(index);
        // The first plate in the order that contains the touch wins, and an empty seat lets the
        // test go on to the next one.
        if (!seat || !seat->containsTouchLocation(touch) || (index != 0 && !seat->shown)) continue;
        // Without a plane there is nothing to open, but the tap did hit a plate and is still
        // reported as handled.
        if (!infoPlane_) return true;
        const int chair = RUL_GetChairNOByDrawIndex(index);
        const int userId = GetGameWinApp()->GetPlayerIDByChairNO(chair);
        if (infoPlane_->isVisible() && infoPlane_->getUserId() == userId) {
            OPE_HideInfoPlane();  // a second tap closes it
            return true;
        }
        infoPlane_->update(userId, chair);
        infoPlane_->setVisible(true);
        // Placed after update, so that the size used here is the one the plane has with the new
        // player's data.
        infoPlane_->setPosition(TableLayout::infoPlanePlace(
            index, seat->getPosition(), seat->getContentSize(), infoPlane_->getContentSize()));
        HallEvents::log("GAME_CLICK_PLAYERTOUXIANG");
        return true;
    }
    // A tap beside every plate closes the plane and returns false, so the caller knows that no
    // plate took it.
    OPE_HideInfoPlane();
    return false;
}

// --- pass marks --------------------------------------------------------------------------------

void SinglePlayerGame::showPassTip(int chair) {
    if (chair < 0 || chair >= SK_CHAIRS) return;
    // Removing the chair's earlier mark first keeps a repeated pass from stacking two pictures.
    hidePassTip(chair);
    const int index = RUL_GetDrawIndexByChairNO(chair);
    engine::Node* icon = getChildByTag(kReadyTag0 + index);
    if (!icon) return;
    // The place follows the draw index, while the tag follows the chair, so hidePassTip needs only
    // the chair. The player's mark is centred 120 above the ready icon's height; the others cover
    // their seat's icon.
    const Vec2 at = index == 0 ? Vec2(VisibleRect::center().x, icon->getPositionY() + 120)
                               : icon->getPosition();
    addSprite(this, "game_passpic.png", at, 5, kPassMarkTag0 + chair);
}

void SinglePlayerGame::hidePassTip(int chair) {
    if (chair >= 0 && chair < SK_CHAIRS) removeTagged(this, kPassMarkTag0 + chair);
}

void SinglePlayerGame::clearPassMarks() {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) hidePassTip(chair);
}

// --- the table tip -----------------------------------------------------------------------------

void SinglePlayerGame::CreateUpTableTip() {
    engine::Label* label = engine::Label::create(GetTableTipGuizeAnshi(), "Arial", 28);
    label->setColor(engine::Color3B{79, 228, 209});
    label->setPosition(VisibleRect::bottom() + Vec2(0, 40));
    addChild(label, 0, kTableTipTag);
    schedule(&SinglePlayerGame::ChangeTableTips, OfflineDelays::kTableTipChange);
}

// Serves both as the timer callback and as a direct refresh from OPE_ShowUpTableTip; the elapsed
// time is ignored. The text depends on whether a game is running at that moment.
void SinglePlayerGame::ChangeTableTips(float) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTableTipTag));
    if (!label) return;
    label->setString(GetGameWinApp()->IsGameRunning() ? GetTableTipYinDaoTiaoKan()
                                                      : GetTableTipGuizeAnshi());
}

void SinglePlayerGame::OPE_ShowUpTableTip(bool show) {
    // Stopping the timer before anything else means that hiding leaves none running and showing
    // twice does not depend on how a second schedule is treated.
    unschedule(&SinglePlayerGame::ChangeTableTips);
    engine::Node* label = getChildByTag(kTableTipTag);
    if (!label) return;
    if (show) {
        // Refreshes at once, as the timer would otherwise leave the old text up for a whole
        // interval.
        ChangeTableTips(0);
        schedule(&SinglePlayerGame::ChangeTableTips, OfflineDelays::kTableTipChange);
    }
    label->setVisible(show);
}

std::string SinglePlayerGame::GetTableTipGuizeAnshi() {
    return TableTips::guizeAnshi(*rules_, GetGameWinApp()->GetGameInfo()->GetSvrTime());
}

std::string SinglePlayerGame::GetTableTipYinDaoTiaoKan() {
    return TableTips::yinDaoTiaoKan(GetGameWinApp()->GetGameInfo()->GetSvrTime());
}

// --- waiting tips and short tips -------------------------------------------------------------

void SinglePlayerGame::OPE_ShowWaitAni(int tag, const char* frame, int z, bool show) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (!show) {
        removeTagged(this, tag);
        return;
    }
    engine::Node* shown = getChildByTag(tag);
    // A tip already on view is left alone so that its dots do not start over. A hidden one is
    // removed below and built anew.
    if (shown && shown->isVisible()) return;
    removeTagged(this, tag);
    frames.addSpriteFramesWithFile("waitting_ani.plist");
    engine::Sprite* tip = addSprite(this, frame, VisibleRect::center() - Vec2(0, 80), z, tag);
    if (!tip) return;
    if (engine::Sprite* dots = engine::Sprite::createWithSpriteFrameName("arragep_1.png")) {
        // The dots hang by their top left corner from the middle of the tip's right edge. As a
        // child of the tip they move and disappear with it, so removing the tip's tag is enough to
        // clear both.
        dots->setAnchorPoint(Vec2(0, 1));
        dots->setPosition(tip->getContentSize().width, tip->getContentSize().height / 2);
        tip->addChild(dots);
        // When the animation cannot be built the dots simply stay still.
        if (engine::Animation* animation = SceneAnimations::animationOf("waitpoint_animation.plist")) {
            dots->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    }
}

void SinglePlayerGame::OPE_ShowWaitDengji(bool show) {
    OPE_ShowWaitAni(kWaitDengJiTag, "wait_dengji.png", 0, show);
}
void SinglePlayerGame::OPE_ShowWaitShowBaoZi(bool show) {
    OPE_ShowWaitAni(kWaitBaoZiTag, "wait_show_baozi.png", 0, show);
}
void SinglePlayerGame::OPE_ShowWaitGeMingAndMingAn(bool show) {
    OPE_ShowWaitAni(kWaitGeMingTag, "wait_show_GeMingAndMingAn.png", 0, show);
}
void SinglePlayerGame::showDealBuyThreeTip(bool show) {
    OPE_ShowWaitAni(kWaitBuy3Tag, "wait_system_autobuy3.png", 0, show);
}
void SinglePlayerGame::showDealTributeTip(bool show) {
    OPE_ShowWaitAni(kWaitTributeTag, "wait_system_autotribute.png", 0, show);
}

// A repeated tip replaces the earlier one and starts its three seconds again. The faded sprite is
// not removed by its own action; it stays as a transparent child until the tag is cleared.
void SinglePlayerGame::OPE_ShowTipsAni(int tag, const char* frame) {
    removeTagged(this, tag);
    if (engine::Sprite* tip = addSprite(this, frame, VisibleRect::center() + Vec2(0, 30), kTipZ, tag)) {
        tip->runAction(waitAndFade());
    }
}

void SinglePlayerGame::showBaoziBaoluTip() { OPE_ShowTipsAni(kBaoLuTipTag, "game_baozi_baolu.png"); }
void SinglePlayerGame::ShowBaoziYinshengTip() {
    OPE_ShowTipsAni(kYinShengTipTag, "game_baozi_yinsheng.png");
}
void SinglePlayerGame::showGeMingSuccessTip() {
    OPE_ShowTipsAni(kGeMingSuccessTipTag, "geming_success_tip.png");
}

void SinglePlayerGame::showGeMingTip(int chair) {
    // Cleared before the chair is checked, so a call with an invalid chair such as -1 just takes
    // the mark away. One tag serves the whole table: a new mark replaces the one at another seat.
    removeTagged(this, kGeMingMarkTag);
    if (chair < 0 || chair >= SK_CHAIRS) return;
    const int index = RUL_GetDrawIndexByChairNO(chair);
    engine::Node* icon = getChildByTag(kReadyTag0 + index);
    if (!icon) return;
    const Vec2 at = index == 0 ? Vec2(VisibleRect::center().x, icon->getPositionY() + 200)
                               : icon->getPosition();
    engine::Sprite* mark = addSprite(this, "pic_GeMing_tip.png", at, 5, kGeMingMarkTag);
    if (!mark) return;
    // The mark pops to 1.3 and back in 0.2 s, holds for 0.6 s, then swells again and fades over
    // 0.9 s, 1.7 s in all.
    mark->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1),
         engine::DelayTime::create(0.6f), engine::ScaleTo::create(0.1f, 1.3f),
         engine::FadeOut::create(0.8f)}));
}

void SinglePlayerGame::showNoBiggerTip() {
    removeTagged(this, kTipTag);
    engine::Sprite* tip = addSprite(this, "game_biggertip.png", VisibleRect::bottom() + Vec2(0, 10),
                                    kTipZ, kTipTag);
    if (!tip) return;
    // With the anchor at the bottom centre the whole picture stands above the point, 10 from the
    // lower edge of the screen.
    tip->setAnchorPoint(Vec2(0.5f, 0));
    tip->runAction(waitAndFade());
}

// --- the character animations of the call stage -------------------------------------------

void SinglePlayerGame::OPE_ShowChuChangAnimation(int chair) {
    if (chair < 0 || chair > 5) return;
    removeTagged(this, kChuChangTag);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Animation_ChuChang.plist");
    engine::Sprite* flash = addSprite(this, "Animation_ChuChang_0.png",
                                      VisibleRect::center() + Vec2(0, 80), kTipZ, kChuChangTag);
    if (!flash) return;
    flash->runAction(engine::Sequence::create(
        {playOnce("ChuChang_Animation.plist"), engine::DelayTime::create(0.05f),
         engine::Hide::create(), engine::RemoveSelf::create()}));
}

namespace {

// The figure's entrance: from scale 0.7 and transparent, in over 0.4 s, a second on show,
// out in 0.2 s; then the follow-up when there is one.
void enter(engine::Sprite* figure, engine::FiniteTimeAction* then) {
    figure->setScale(0.7f);
    figure->setOpacity(0);
    // The steps add up to 1.75 s (0.15 + 0.4 + 0.5 + 0.5 + 0.2), after which the figure is hidden
    // but stays attached under its tag.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(0.15f), engine::FadeIn::create(0.4f),
        engine::DelayTime::create(0.5f),  engine::DelayTime::create(0.5f),
        engine::FadeOut::create(0.2f),    engine::Hide::create()};
    // The follow-up comes last, so it runs once the figure is out of sight. If the figure is
    // removed earlier, its actions stop and the follow-up does not run.
    if (then) steps.push_back(then);
    figure->runAction(engine::Sequence::create(steps));
}

}  // namespace

// The entrance flash, then the chair's figure (a man's or a woman's) with its follow-up; null
// when the chair is off the table.
engine::Sprite* SinglePlayerGame::showFigure(int chair, int tag, const Figure& figures, float rise,
                                             engine::FiniteTimeAction* then) {
    if (chair < 0 || chair > 5) return nullptr;
    OPE_ShowChuChangAnimation(chair);
    removeTagged(this, tag);
    // A nonzero sexOf picks the second frame name of the pair, zero the first.
    const char* frame = sexOf(chair) ? figures.woman : figures.man;
    engine::Sprite* figure =
        addSprite(this, frame, VisibleRect::center() + Vec2(0, rise), kFigureZ, tag);
    if (figure) enter(figure, then);
    return figure;
}

void SinglePlayerGame::OPE_ShowDengJiAnimation(int chair) {
    // The banner depends on the figure: with a chair off the table or no figure frame, it is not
    // shown either.
    if (!showFigure(chair, kDengJiFigureTag, {"game_ren_huang_xiao_0.png", "game_ren_huang_xiao_1.png"}, 70, nullptr)) return;
    removeTagged(this, kDengJiBannerTag);
    if (engine::Sprite* banner = addSprite(this, "Animation_ChuChang_long0.png",
                                           VisibleRect::center() + Vec2(0, 80), kTipZ,
                                           kDengJiBannerTag)) {
        banner->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2f), playOnce("ChuChang_Animation_Long.plist"),
             engine::DelayTime::create(0.05f), engine::Hide::create()}));
    }
}

void SinglePlayerGame::OPE_ShowGeMingAnimation(int chair) {
    showFigure(chair, kGeMingFigureTag, {"game_ren_fan_xiao_0.png", "game_ren_fan_xiao_1.png"}, 60,
               engine::CallFunc::create([this] { showGeMingSuccessTip(); }));
}

void SinglePlayerGame::OPE_ShowBaoZiAnimation(int chair, int kind) {
    showFigure(chair, kBaoZiFigureTag, {"game_ren_bao_xiao_0.png", "game_ren_bao_xiao_1.png"}, 70,
               engine::CallFunc::create([this, kind] {
                   // The kind travels inside the pointer argument as a plain integer and is read
                   // back the same way. It is not an address and must not be dereferenced.
                   ShowBaoZiTipCallback(getChildByTag(kBaoZiFigureTag),
                                        reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
               }));
}

// Only kind 1 brings up a tip; for other values the figure's exit ends the show.
void SinglePlayerGame::ShowBaoZiTipCallback(engine::Node*, void* data) {
    if (reinterpret_cast<intptr_t>(data) == 1) showBaoziBaoluTip();
}

// --- counts --------------------------------------------------------------------------------------

// The thrown-card count beside the seat's thrown cards, for more than three cards.
void SinglePlayerGame::showThrowCardsCount(int drawIndex, int count) {
    // For three cards or fewer the call returns without clearing an earlier count, which runs out
    // through its own fade.
    if (drawIndex < 0 || drawIndex >= TableLayout::kSeats || count <= 3) return;
    engine::Node* thrown = getGameManager()->getThrownBatch(drawIndex);
    if (!thrown) return;
    const Vec2 at = thrown->getPosition();
    const Size size = thrown->getContentSize();
    // The player's count rises with the rows of eight: 20 cards give (20 + 7) / 8 = 3 rows, so it
    // stands 2 * 45 + 100 = 190 above the batch, and 175 after the shift below. Seats 1 and 2 have
    // it to the right of their cards, the later seats to the left.
    Vec2 p = drawIndex == 0 ? Vec2(at.x, at.y + ((count + 7) / 8 - 1) * 45 + 100)
             : drawIndex < 3 ? Vec2(at.x + size.width + 50, at.y - size.height / 2)
                             : Vec2(at.x - size.width - 55, at.y - size.height / 2);
    p.y -= 15;
    // The two labels swell to 1.5, settle back, wait and fade. The number waits 0.05 s less than
    // the picture, so they end after about 1.03 s and 1.08 s.
    auto pulse = [](float wait) {
        return engine::Sequence::create(
            {engine::ScaleTo::create(0.08f, 1.5f), engine::DelayTime::create(0.1f),
             engine::ScaleTo::create(0.1f, 1), engine::DelayTime::create(wait),
             engine::FadeOut::create(0.1f), engine::Hide::create()});
    };
    removeTagged(this, kThrowCountPictureTag);
    if (engine::Sprite* picture = addSprite(this, "Throw_Zhang.png", p + Vec2(3, 0), 2,
                                            kThrowCountPictureTag)) {
        picture->setAnchorPoint(Vec2(0, 0));
        picture->runAction(pulse(0.7f));
    }
    removeTagged(this, kThrowCountNumberTag);
    if (NumberLabel* number = NumberLabel::create("game_numandshareicon.plist",
                                                  "game_numandshareicon.png", "Throw_Number_")) {
        number->setNumber(count);
        // The number is anchored at its right edge 3 left of the point and the picture at its left
        // edge 3 right of it, so more digits grow outward and do not run into the picture.
        number->setAnchorPoint(Vec2(1, 0));
        number->setPosition(p - Vec2(3, 0));
        addChild(number, 2, kThrowCountNumberTag);
        number->runAction(pulse(0.65f));
    }
    removeTagged(this, kThrowBurstTag);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("throwcount_animation.plist");
    if (engine::Sprite* burst = addSprite(this, "pzdh_1.png", p + Vec2(0, 25), kTipZ, kThrowBurstTag)) {
        // The 0.1 s delay starts the burst's frames just after the labels have reached full size
        // at 0.08 s.
        burst->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f),
                                                   playOnce("CardCount_animation.plist"),
                                                   engine::Hide::create()}));
    }
}

// The badge of a seat's remaining cards where the rules show them, with the ten-left voice.
void SinglePlayerGame::UpdateOtherCardsCountInUI(int drawIndex, int count) {
    // Draw index 0, the player's own seat, has no badge handled here.
    if (drawIndex < 1 || drawIndex > 4) return;
    engine::Node* number = getChildByTag(GameManager::kRemainTag + drawIndex);
    engine::Node* back = getChildByTag(GameManager::kSmallBackTag + drawIndex);
    int low = 0, high = 0;
    // The rules call comes first because it supplies low and high, which the comparisons after it
    // read. With a range of 1 to 10, a count of 10 shows the badge and 11 hides it; a count of 0
    // hides it even if the range begins at 0.
    const bool shows = rules_->ShowRemainCards(low, high) && count > 0 && count >= low && count <= high;
    for (engine::Node* node : {number, back}) {
        // The number and the card back behind it change together, and either may be absent.
        if (node) node->setVisible(shows);
    }
    if (!shows) return;
    if (auto* digits = dynamic_cast<NumberLabel*>(number)) digits->setNumber(count);
    // Reached only when the badge is on view, so a seat whose count the rules keep hidden does not
    // give it away by voice.
    PlayRemainTenCardsSound(drawIndex);
}
