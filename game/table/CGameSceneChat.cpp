// The online table's chat: the seats' bubbles, the chat panel with faces and quick phrases,
// and what arrives from the table (faces played at the sender's seat, quick phrases spoken,
// lines shown as a toast or in the sender's bubble).
#include <algorithm>
#include <cstring>

#include "common/kit/PayloadReader.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyChatPlane.h"
#include "game/table/CMyChatTip.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/ChatFaces.h"
#include "game/table/InfoPlane.h"
#include "game/table/QuickChat.h"
#include "game/table/TableHelpers.h"
#include "platform/base/Clock.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr int kToUtf8 = 1;
// This bounds both the seat tags and the draw indexes, so a valid draw index runs from 0, the own
// seat, to 4.
constexpr int kSeats = 5;
constexpr int kBubbleFirstSeatOffset = 9987;  // seat tag - this = bubble tag (54 to 58)
// With kFaceFrames at four, an animation built here lasts 4 x 0.15 = 0.6 seconds.
constexpr float kFaceFrameSeconds = 0.15f;
constexpr int kFaceFrames = 4;

// The face's animation, made once from its frames when the file does not give one.
engine::Animation* faceAnimation(int face) {
    return frameAnimation(ChatFaces::animationName(face),
                          std::string("face_") + ChatFaces::face(face).stem, kFaceFrames,
                          kFaceFrameSeconds);
}

}  // namespace

// --- the bubbles ----------------------------------------------------------------------------------

// One bubble a seat beside the base layer's three, made with the seats.
void CGameScene::CreateMyChatTip() {
    for (int seat = kFirstSeatTag; seat < kFirstSeatTag + kSeats; ++seat) CreateOneChatTip(seat);
}

// A seat without a panel gets no bubble. The lookups in onChatFromTable and OPE_ShowChatMsg then
// find nothing under its tag and skip the line.
void CGameScene::CreateOneChatTip(int seatTag) {
    engine::Node* panel = getChildByTag(seatTag);
    if (!panel) return;
    // Draw indexes 3 and 4 are the right-hand seats; OPE_ShowFaceMsg makes the same split, so the
    // two must change together.
    const bool flip = seatTag == kFirstSeatTag + 3 || seatTag == kFirstSeatTag + 4;
    CMyChatTip* tip = CMyChatTip::create("game_chatTip.png", flip);
    if (!tip) return;
    // The anchor lies on the edge nearest the seat, so the x set below holds whatever the bubble's
    // width.
    tip->setAnchorPoint(flip ? Vec2(1, 0.5f) : Vec2(0, 0.5f));
    const engine::Size size = panel->getContentSize();
    // The rise is added to the middle of the panel. For a panel at y 200 and 160 high, the own
    // bubble stands at 200 + 80 + 100 = 380, another seat's at 320.
    const float rise = seatTag == kFirstSeatTag ? 100 : 40;
    // A right-hand seat's bubble ends at the seat's left edge, pointing at it.
    const float x = flip ? panel->getPositionX() : panel->getPositionX() + size.width;
    tip->setPosition(x, panel->getPositionY() + size.height / 2 + rise);
    // The tag must equal kFirstBubbleTag plus the draw index, because that is how arriving chat
    // finds the bubble.
    addChild(tip, kBubbleZ, seatTag - kBubbleFirstSeatOffset);
}

// --- the panel ------------------------------------------------------------------------------------

void CGameScene::menuMyChatCallback(engine::Ref*) {
    HallEvents::log("GAME_CLICK_CHAT");
    OPE_HideInfoPlane();
    CGameWinApp* app = GetGameWinApp();
    const int me = app->GetUserID();
    const _tagGAMEPLAYER* own = app->GetGamePlayerByUserID(me);
    const int sex = own ? own->nNickSex : 0;
    // The role stays kNoRole unless status bit 0x1 is set and the own panel carries a mark. King
    // is tested first, then guard, then rebel, and the first match wins.
    int role = QuickChat::kNoRole;
    CGameInfoEx* info = app->GetGameInfo();
    CMyPlayerPlane* panel = seatPanel(kFirstSeatTag);
    if (info && (info->GetStatus() & 0x1) && panel) {
        if (panel->king) role = QuickChat::kKing;
        else if (panel->guard) role = QuickChat::kGuard;
        else if (panel->rebel) role = QuickChat::kThirdGroup;
    }
    // A new panel is made on each opening, so the last send time lives in the scene: it is handed
    // in here and QuibchatToTable stores it back.
    CMyChatPlane* chat = CMyChatPlane::create(false, app->IsMember(me), sex, role, lastChatSendTime_);
    if (!chat) return;
    chat->setPosition(0, 0);
    chat->setDelegate(this);
    addChild(chat, kPanelZ, kChatTag);
    CMyChatTip::restackAll(this);
    GameAudio::shareGameAudio()->playEffect("Snd_playerinfol", 2, false);
}

// The panel calls this as its delegate, with the time it counts as the last send.
void CGameScene::QuibchatToTable(const std::string& text, long lastSendTime) {
    lastChatSendTime_ = lastSendTime;
    chatToTable(text.c_str());
}

void CGameScene::QuibChatTooQuick() {
    Toast::show(StringUtils::getStringById("G_CHAT_TOO_QUICK"), 2, this);
}

// --- what arrives -----------------------------------------------------------------------------------

// The record: word 0 the sender, word 2 the kind, the text from byte 36 (at most 128 bytes,
// read within the record and ended, whether or not it carries its own end).
void CGameScene::onChatFromTable(const char* record, int length) {
    // Dropping a record that ends before the text field also guarantees that the two words read
    // below lie inside it.
    if (!record || length < kChatTextAt) return;
    const PayloadReader reader(record, length);
    const int sender = reader.word(0);
    // word() takes a byte offset: word 2, at four bytes a word, starts at byte 8.
    const int kind = reader.word(8);
    CGameWinApp* app = GetGameWinApp();
    // Own lines that come back too soon after the last accepted one are dropped whole, with their
    // faces and voices. The time is stored just for accepted lines, so dropped ones do not
    // lengthen the wait: after one at second 100, the next passes from 100 + kOwnEchoSeconds.
    if (sender == app->GetUserID()) {
        const int now = static_cast<int>(platform::Clock::time());
        if (now - lastOwnChatShown_ < kOwnEchoSeconds) return;
        lastOwnChatShown_ = now;
    }
    std::string text = reader.text(kChatTextAt, kChatTextBytes);
    // What stands before the first '>' is cut, then everything from the last '\r'. "Ann>a>b\r\n"
    // becomes "a>b"; a text with neither mark stays whole.
    const size_t prefix = text.find('>');
    if (prefix != std::string::npos) text.erase(0, prefix + 1);
    const size_t end = text.rfind('\r');
    if (end != std::string::npos) text.erase(end);

    int face = -1;
    // A face ends the handling here, so its text reaches neither toast nor bubble, whatever the
    // kind.
    if (IsFaceMsg(text.c_str(), face)) return OPE_ShowFaceMsg(sender, face);
    int sound = -1;
    // A quick phrase is spoken and its text still shown. Both lookups use the text as it arrived;
    // the conversion below serves the display alone.
    if (IsQuickChat(text.c_str(), sender, sound)) PlayQuickChatEffect(sender, sound);
    const std::string shown = Charset::convert(kToUtf8, text.data(), static_cast<int>(text.size()));
    if (kind == kChatToast) {
        Toast::show(shown.c_str(), Toast::kShort, this);
    } else if (kind == kChatBubble) {
        // The sender's chair is turned into a position as this player sees the table. A sender
        // without a seat here, or a seat without a bubble, shows nothing.
        const int d = RUL_GetDrawIndexByChairNO(app->GetChairNOByUserID(sender));
        auto* tip = d >= 0 && d < kSeats ? dynamic_cast<CMyChatTip*>(getChildByTag(kFirstBubbleTag + d))
                                         : nullptr;
        if (tip) tip->show(shown);
    }
}

// The face is written even when the answer is false; it is then negative and must not be used.
bool CGameScene::IsFaceMsg(const char* text, int& face) const {
    face = ChatFaces::find(text);
    return face >= 0;
}

void CGameScene::OPE_ShowFaceMsg(int senderId, int face) {
    // The sheet is loaded before PlayFaceAni asks for the face's first frame by name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("chat_widgets.plist");
    const int d = RUL_GetDrawIndexByChairNO(GetGameWinApp()->GetChairNOByUserID(senderId));
    if (d < 0 || d >= kSeats) return;
    engine::Node* panel = getChildByTag(kFirstSeatTag + d);
    if (!panel) return;
    const engine::Size size = panel->getContentSize();
    const bool right = d == 3 || d == 4;
    // The face is shifted 20 sideways from the panel's middle, to the right at left-hand seats and
    // to the left at right-hand ones, and 10 down. On a 120 by 160 panel the offset is (80, 70) or
    // (40, 70).
    const Vec2 offset(size.width / 2 + (right ? -20 : 20), size.height / 2 - 10);
    PlayFaceAni(panel->getPosition() + offset, face, d);
}

// The tag is fixed per seat, so a seat shows one face at a time and a new one replaces one still
// playing.
void CGameScene::PlayFaceAni(Vec2 point, int face, int drawIndex) {
    if (face < 0 || face >= ChatFaces::kCount) return;
    if (engine::Node* earlier = getChildByTag(kFirstFaceTag + drawIndex)) {
        earlier->stopAllActions();
        removeChild(earlier);
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(ChatFaces::firstFrame(face));
    if (!sprite) return;
    sprite->setPosition(point);
    addChild(sprite, kFaceZ, kFirstFaceTag + drawIndex);
    // The animation's frames must be in the cache before faceAnimation builds from them.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("facemsg_ani.plist");
    engine::Animation* animation = faceAnimation(face);
    if (!animation) return;
    // The sprite removes itself after the last frame, which frees the seat's face tag.
    sprite->runAction(engine::Sequence::create(
        {engine::Animate::create(animation), engine::RemoveSelf::create()}));
}

// The sender must be a known player, since the voice is chosen by that player's sex. On false the
// index is negative.
bool CGameScene::IsQuickChat(const char* text, int senderId, int& index) {
    index = -1;
    if (!GetGameWinApp()->GetGamePlayerByUserID(senderId)) return false;
    // The phrase is matched for the language the game audio is set to.
    index = QuickChat::soundIndex(text, GameAudio::shareGameAudio()->getLanguage());
    return index >= 0;
}

void CGameScene::PlayQuickChatEffect(int senderId, int index) {
    // kLastSound is itself a valid index. Index 3 plays "quick/quickchat_3" in the sender's voice.
    if (index < 0 || index > QuickChat::kLastSound) return;
    const _tagGAMEPLAYER* player = GetGameWinApp()->GetGamePlayerByUserID(senderId);
    if (!player) return;
    srand48(static_cast<long>(platform::Clock::time()));
    const std::string name = "quick/quickchat_" + std::to_string(index);
    GameAudio::shareGameAudio()->playEffect(name.c_str(), player->nNickSex, false);
}

// Shows the text as given, with no charset conversion, so the caller passes it ready for display.
// An empty text leaves the bubble as it is.
void CGameScene::OPE_ShowChatMsg(const std::string& text, int drawIndex) {
    if (drawIndex < 0 || drawIndex >= kSeats || text.empty()) return;
    if (auto* tip = dynamic_cast<CMyChatTip*>(getChildByTag(kFirstBubbleTag + drawIndex))) {
        tip->show(text);
    }
}
