// The online table's seats: the five panels, who sits where, the smoke of a change, the
// information card of a tapped seat, the touches shared by the seats and the hand, and
// entering and getting ready.
#include <cstring>

#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/InfoPlane.h"
#include "game/table/TableFurniture.h"
#include "game/table/TableLayout.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr int kToUtf8 = 1;
// Panels, ready icons and the other per-seat tags are all reached as a first tag plus an index
// below this count. Index 0 is the player's own seat, so loops over the other seats start at 1.
constexpr int kSeats = GameManager::kSeats;
constexpr int kVoiceKind = 2;
constexpr const char* kPlaceholderName = "玩家";
constexpr unsigned kGameStatus = 0x1;
constexpr unsigned kDengJiStage = 0x200000;

// The seats in the order a touch tests them, with their log lines.
struct SeatTest {
    int drawIndex;
    const char* log;
};
// The first panel in this list that holds the touch wins, so where two panels overlap the earlier
// entry takes the tap.
constexpr SeatTest kSeatOrder[] = {
    {0, " click playerself zone"}, {4, " click player4 zone"}, {3, " click player3 zone"},
    {1, " click player1 zone"},    {2, " click player2 zone"},
};

}  // namespace

// --- the panels ------------------------------------------------------------------------------------

void CGameScene::createPlayer() {
    // A panel that cannot be made is skipped and its tag stays unused. Later calls look panels up
    // through seatPanel, get null for that seat and leave it alone.
    for (int index = 0; index < kSeats; ++index) {
        const bool own = index == 0;
        CMyPlayerPlane* panel =
            CMyPlayerPlane::create(kPlaceholderName, own ? 4567 : 12345, own ? 1 : 0, index);
        if (!panel) continue;
        panel->setPosition(TableLayout::seatPlace(index, panel->getContentSize()));
        addChild(panel, kSeatZ, kFirstSeatTag + index);
    }
}

// Turns a chair, the server's numbering, into the tag of a panel on this screen. Zero means no
// seat: the chair is outside the table or has no draw index. A chair drawn at index 3 gives
// kFirstSeatTag + 3.
int CGameScene::getPlayerTagByChair(int chair) {
    const int chairs = GetGameWinApp()->GetTableChairCount();
    if (chair < 0 || chair >= chairs) return 0;
    const int index = RUL_GetDrawIndexByChairNO(chair);
    return index < 0 ? 0 : kFirstSeatTag + index;
}

// Only the five seat tags name a panel: tag 0 (a chair outside the table) is the message box.
CMyPlayerPlane* CGameScene::seatPanel(int seatTag) const {
    if (seatTag < kFirstSeatTag || seatTag >= kFirstSeatTag + kSeats) return nullptr;
    // The cast also yields null when the tag has no child or the child is of another type, so
    // callers need only one null test.
    return dynamic_cast<CMyPlayerPlane*>(getChildByTag(seatTag));
}

void CGameScene::updatePlayer(int seatTag, int chair) { updatePlayer(seatTag, chair, true); }

// Goes from chair to user id to player record, then fills the panel. Without a record or a panel
// it returns before the smoke, so a seat that was not updated shows no change.
void CGameScene::updatePlayer(int seatTag, int chair, bool showRole) {
    CGameWinApp* app = GetGameWinApp();
    const _tagGAMEPLAYER* player = app->GetGamePlayerByUserID(app->GetPlayerIDByChairNO(chair));
    if (!player) {
        platform::log(" gameplayer is NULL,update uncomplete");
        return;
    }
    const std::string gbk = app->GetUserNameByChairNO(chair);
    // The name arrives in GBK while the panel's text is UTF-8, so it is converted before it is
    // handed on.
    const std::string name = Charset::convert(kToUtf8, gbk.data(), static_cast<int>(gbk.size()));
    CMyPlayerPlane* panel = seatPanel(seatTag);
    if (!panel) return;
    // The smoke is placed by chair but the panel was found by seatTag, so a caller must pass a tag
    // and a chair that belong to the same seat.
    OPE_SmokeIn(RUL_GetDrawIndexByChairNO(chair));
    panel->updateplayer_(name, player->nNickSex, player->nDeposit, showRole);
}

void CGameScene::OPE_SmokeIn(int drawIndex) {
    // The frames must be in the cache before PlaySmokeInAni runs, because it makes its sprite and
    // its animation from frame names.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_persional_ani.plist");
    CMyPlayerPlane* panel = seatPanel(kFirstSeatTag + drawIndex);
    if (!panel) return;
    const Size size = panel->getContentSize();
    // Half the panel's size is added to its position to reach the middle, then the point is
    // lowered by 10.
    PlaySmokeInAni(panel->getPosition() + Vec2(size.width / 2, size.height / 2 - 10));
}

void CGameScene::PlaySmokeInAni(Vec2 point) {
    engine::Sprite* smoke = engine::Sprite::createWithSpriteFrameName("ani_smoke0.png");
    if (!smoke) return;
    smoke->setPosition(point);
    addChild(smoke, 6);
    std::vector<std::string> frames;
    for (int i = 0; i <= 5; ++i) frames.push_back("ani_smoke" + std::to_string(i) + ".png");
    // Six frames at 0.1 s each run for 0.6 s. RemoveSelf comes last in the sequence, so each smoke
    // sprite leaves the scene by itself and repeated changes do not pile up children.
    smoke->runAction(engine::Sequence::create(
        {engine::Animate::create(engine::Animation::create(frames, 0.1f)),
         engine::RemoveSelf::create()}));
}

// The record is not read: the seats are rebuilt from what the app already holds, so that state
// must be up to date before this call. The player's own seat is left as it is.
void CGameScene::OPE_UserPosition(const _tagUser_Position*) {
    CGameWinApp* app = GetGameWinApp();
    const int own = app->GetChairNO();
    for (int chair = 0; chair < kSeats; ++chair) {
        if (chair == own) continue;
        const int seatTag = getPlayerTagByChair(chair);
        if (seatTag == 0) continue;
        // The icon is hidden before the chair is looked at and shown again only for a seated
        // player who is ready, so a seat that was emptied or retaken cannot keep the former
        // player's mark.
        setReadyIcon(seatTag + 5, false);
        // A user id of -1 marks an empty chair. Its panel is cleared rather than updated, and no
        // smoke is played for it.
        if (app->GetPlayerIDByChairNO(chair) == -1) {
            if (CMyPlayerPlane* panel = seatPanel(seatTag)) panel->clearplayer_();
            continue;
        }
        updatePlayer(seatTag, chair);
        if (isReady(chair)) setReadyIcon(seatTag + 5, true);
    }
    RSP_AskNewTable();
    OPE_HideInfoPlane();
}

void CGameScene::NTF_PlayerAbort(const _tagGAME_ABORT* record) {
    if (!record) return;
    platform::log("%d chairno has left", record->chairNo);
    CGameWinApp* app = GetGameWinApp();
    // The player's own departure, a watcher's view and records of another table change nothing
    // here.
    if (record->chairNo == app->GetChairNO() || app->IsLookOn() ||
        record->tableNo != app->GetTableNO()) {
        return;
    }
    const int seatTag = getPlayerTagByChair(record->chairNo);
    CMyPlayerPlane* panel = seatPanel(seatTag);
    if (!panel) return;
    panel->clearplayer_();
    OPE_SmokeIn(seatTag - kFirstSeatTag);
    // One departure hides the icons of all four other seats, not just those of the seat that was
    // left: four tags for each of the indexes 1 to 4.
    for (int index = 1; index < kSeats; ++index) {
        for (int tag : {kFirstReadyTag + index, GameManager::kSmallBackTag + index,
                        GameManager::kPlaceTag + index, GameManager::kRemainTag + index}) {
            setReadyIcon(tag, false);
        }
    }
    // The card closes only if it shows the player who left; a card open on someone else stays.
    if (infoPlane_ && infoPlane_->isVisible() &&
        infoPlane_->getUserId() == record->userId) {
        infoPlane_->setVisible(false);
    }
}

// --- the information card ---------------------------------------------------------------------------

void CGameScene::createInfoPlane() {
    infoPlane_ = TableFurniture::addInfoPlane(this, this, kInfoPlaneZ);
}

void CGameScene::OPE_HideInfoPlane() {
    if (infoPlane_ && infoPlane_->isVisible()) infoPlane_->setVisible(false);
}

void CGameScene::planeDidTouched(int) {
    removeAutoPlay();
    OPE_HideInfoPlane();
}

// Returns true when the touch was used up, which keeps touchEnded from passing it to the hand. A
// tap on a seat opens its card, a second tap on the same seat closes it, a tap on the card leaves
// it open, and a tap elsewhere closes it and returns false.
bool CGameScene::testClickPlayer(const engine::Touch& touch) {
    CGameWinApp* app = GetGameWinApp();
    const SeatTest* matched = nullptr;
    CMyPlayerPlane* panel = nullptr;
    for (const SeatTest& seat : kSeatOrder) {
        CMyPlayerPlane* candidate = seatPanel(kFirstSeatTag + seat.drawIndex);
        if (!candidate || !candidate->containsTouchLocation(touch)) continue;
        // Another seat answers only while its panel's shown flag is set; the player's own seat
        // answers regardless.
        if (seat.drawIndex != 0 && !candidate->shown) continue;
        matched = &seat;
        panel = candidate;
        break;
    }
    if (matched && infoPlane_) {
        const int chair = RUL_GetChairNOByDrawIndex(matched->drawIndex);
        const int userId = app->GetPlayerIDByChairNO(chair);
        // Users are compared, not seats, so a tap on a seat whose occupant has changed refreshes
        // the card instead of closing it.
        const bool showing = infoPlane_->isVisible() && infoPlane_->getUserId() == userId;
        platform::log("%s", matched->log);
        GameAudio::shareGameAudio()->playEffect("Snd_playerinfol", kVoiceKind, false);
        HallEvents::log("GAME_CLICK_PLAYERTOUXIANG");
        if (!showing) {
            infoPlane_->update(userId, chair);
            infoPlane_->setVisible(true);
            infoPlane_->setPosition(TableLayout::infoPlanePlace(
                matched->drawIndex, panel->getPosition(), panel->getContentSize(),
                infoPlane_->getContentSize()));
            return true;
        }
    }
    // This also covers a repeated tap on a seat where the card overlaps the panel: the card is
    // kept, because the touch lies on it.
    if (infoPlane_ && infoPlane_->isVisible() && infoPlane_->containsTouchLocation(touch)) {
        return true;
    }
    OPE_HideInfoPlane();
    return matched != nullptr;
}

// --- touches -----------------------------------------------------------------------------------------

bool CGameScene::touchBegan(const engine::Touch& touch) {
    // The lock skips only the marking of cards. The touch is still accepted, since touchEnded
    // tests the seats and the card even while the hand is locked.
    if (!touchLocked_ && cardManager_) cardManager_->testBeganMask(touch);
    return true;
}

void CGameScene::touchMoved(const engine::Touch& touch) {
    if (cardManager_) cardManager_->testTouchMoved(touch, touchLocked_);
}

// The order decides who owns the touch: first the seats and the card, then the lock, then the
// hand. Testing the lock earlier would make the seats deaf whenever the hand is locked.
void CGameScene::touchEnded(const engine::Touch& touch) {
    removeAutoPlay();
    if (testClickPlayer(touch)) return;
    if (touchLocked_) {
        platform::log("CGameScene: the hand is locked, the touch is not the hand's");
        return;
    }
    CGameInfoEx* info = GetGameWinApp()->GetGameInfo();
    // Needs both the player's own turn and the stage bit in the status. Without game info the
    // touch takes the ordinary path through the base class.
    const bool dengJi = info && isOwnTurn() && (info->GetStatus() & kDengJiStage);
    if (!dengJi) {
        SkGame::touchEnded(touch);
        return;
    }
    CardList picked = getGameManager()->opeSelectDengJiCard(touch);
    if (!picked.empty()) {
        getGameManager()->selectAICardsEx(picked);
        GameAudio::shareGameAudio()->playEffect("Snd_HitCard", kVoiceKind, false);
    }
    // This branch does not reach SkGame::touchEnded, so it ends the drag marking and rechecks the
    // selection itself, even when no card was picked.
    cardManager_->clearTouchMoved();
    OPE_CheckSelect();
}

// --- entering and getting ready ------------------------------------------------------------------------

void CGameScene::onEnterGameOk() {
    SkGame::onEnterGameOk();
    CGameWinApp* app = GetGameWinApp();
    if (app->GetEnterInfo()) {
        const int own = app->GetChairNO();
        for (int k = 1; k < kSeats; ++k) {
            // k counts seats onward from the player's own, wrapping at five: with own chair 3, k =
            // 4 is chair 2.
            if (isReady((own + k) % kSeats)) setReadyIcon(kFirstReadyTag + k, true);
        }
    }
    GameAudio::shareGameAudio()->startBackgroundMusic();
    // A watcher has no seat to get ready in, so no kick-off countdown is started for one.
    if (!app->IsLookOn()) {
        OPE_GetKickOffTime();
        CreateKickOffTimer();
    }
    OPE_ShowChatMenu();
}

// Handles one chair becoming ready. The player's own chair changes the buttons and stops the
// countdown, another chair gets its icon, and both then have the ready bit stored in the enter
// info.
void CGameScene::NTF_StartGame(const _tagSTART_GAME* record) {
    if (!record) return;
    CGameWinApp* app = GetGameWinApp();
    const int chair = record->chairNo;
    const int chairs = app->GetTableChairCount();
    if (chair < 0 || chair >= chairs) return;
    const int own = app->GetChairNO();
    if (chair == own) {
        if (Response* response = app->GetResponse()) response->setResponse(WAITING_NOTHING);
        setReadyIcon(kFirstReadyTag, true);
        if (engine::Node* start = startButton(kStartTag)) start->setVisible(false);
        cancleKickoff();
        // The start button gives way to one for finding another table, chosen by room kind and set
        // half its width to the right of the screen's centre.
        if (engine::Node* other = startButton(app->IsRandomRoom() ? static_cast<int>(kReRandomTag) : static_cast<int>(kChangeTag))) {
            other->setPositionX(VisibleRect::center().x + other->getContentSize().width / 2);
            other->setVisible(true);
        }
    } else {
        if (cardManager_) cardManager_->clearOtherCards();
        // Adding chairs keeps the remainder from going negative: chair 1 seen from own chair 3 at
        // a table of five is (1 - 3 + 5) % 5 = 3.
        const int k = (chair - own + chairs) % chairs;
        setReadyIcon(kFirstReadyTag + k, true);
    }
    if (GAME_ENTER_INFO* enter = app->GetEnterInfo()) {
        // The status words lie four bytes apart, one per chair. They are copied in and out with
        // memcpy, so no alignment is assumed, and the bit is or-ed in so the chair's other flags
        // survive.
        char* word = reinterpret_cast<char*>(enter) + kEnterStatusAt + 4 * chair;
        int32_t status = 0;
        std::memcpy(&status, word, 4);
        status |= static_cast<int32_t>(kReadyBit);
        std::memcpy(word, &status, 4);
    }
    engine::Node* layer = getChildByTag(kStartLayerTag);
    engine::Node* start = startButton(kStartTag);
    CGameInfoEx* info = app->GetGameInfo();
    // Missing game info counts as no game running.
    const bool idle = !info || !(info->GetStatus() & kGameStatus);
    // The countdown restarts only when this player is the last one missing: the start button is
    // still showing, the four others are ready and no game runs.
    if (layer && layer->isVisible() && start && start->isVisible() &&
        GetOtherReadyNum() == kSeats - 1 && idle) {
        OPE_GetKickOffTime();
        CreateKickOffTimer();
    }
}

